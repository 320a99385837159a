#pragma once

// A usage of the current EPSG data model (epsg_usage): ties an object of any
// table to one extent and one scope. A usage has no name.

#include <string>
#include <vector>

#include "epsg/model/Entity.h"

namespace Domain::EPSG {

class Usage : public Entity {
public:
    Usage();

    int getCode() const override { return code; }
    void setCode(int value) override { code = value; }
    std::string getName() const override { return std::string(); }
    void setName(const std::string& /*value*/) override {}
    void describe(std::vector<std::string>& lines, int depth) const override;
    void copyFrom(const Entity& other) override;

    // Columns of epsg_usage.
    int code = 0;
    std::string objectTableName;
    int objectCode = 0;
    int extentCode = 0;
    int scopeCode = 0;
};

}  // namespace Domain::EPSG
