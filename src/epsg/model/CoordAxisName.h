#pragma once

// The name of a coordinate axis (epsg_coordinateaxisname), such as Easting
// or Geodetic latitude, shared by many axes.

#include <string>
#include <vector>

#include "epsg/model/Entity.h"

namespace Domain::EPSG {

class CoordAxisName : public Entity {
public:
    CoordAxisName();

    int getCode() const override { return code; }
    void setCode(int value) override { code = value; }
    std::string getName() const override { return name; }
    void setName(const std::string& value) override { name = value; }
    // An axis name adds no lines to a description.
    void describe(std::vector<std::string>& lines, int depth) const override;
    void copyFrom(const Entity& other) override;

    int code = 0;
    std::string name;
    std::string description;
};

}  // namespace Domain::EPSG
