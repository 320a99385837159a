#pragma once

// The value of one operation parameter as entered in an editor.

#include <string>
#include <utility>

namespace Domain::EPSG {

struct ParmOptions {
    std::string value;  // a number, or a file name for grid-file parameters
    int uomCode = 0;    // EPSG unit of the value

    ParmOptions() = default;
    ParmOptions(std::string valueText, int unitCode) : value(std::move(valueText)), uomCode(unitCode) {}
};

}  // namespace Domain::EPSG
