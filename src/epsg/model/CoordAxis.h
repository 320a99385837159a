#pragma once

// One axis of a coordinate system (epsg_coordinateaxis): orientation,
// abbreviation, unit and position. The axis name and the unit are resolved
// by the data access from their codes and are not owned.

#include <string>
#include <vector>

#include "epsg/model/Entity.h"

namespace Domain::EPSG {

class CoordAxisName;
class UOM;

class CoordAxis : public Entity {
public:
    CoordAxis();

    int getCode() const override { return code; }
    void setCode(int value) override { code = value; }
    // The axis name's name; empty while the axis name is not resolved.
    std::string getName() const override;
    // Renames the shared axis-name entity (every axis using it sees the new
    // name); does nothing while the axis name is not resolved.
    void setName(const std::string& value) override;
    void describe(std::vector<std::string>& lines, int depth) const override;
    void copyFrom(const Entity& other) override;
    void visitReferences(std::vector<IntegrityError>& list, int depth) const override;
    void validate() override;

    // The axis name contains "north" / "longitude", ignoring case.
    bool isNorthAxis() const;
    bool isLongitudeAxis() const;

    // Columns of epsg_coordinateaxis (the table has no metadata columns).
    int code = 0;
    int coordSysCode = 0;
    int axisNameCode = 0;
    std::string orientation;
    std::string abbreviation;
    int uomCode = 0;
    int order = 0;  // position in the coordinate system, from 1

    // Resolved references, not owned.
    CoordAxisName* axisName = nullptr;
    UOM* uom = nullptr;
};

}  // namespace Domain::EPSG
