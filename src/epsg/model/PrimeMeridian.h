#pragma once

// A prime meridian (epsg_primemeridian): its longitude east of Greenwich in
// its own angle unit. Consumers take the longitude in radians through the
// unit (UOM::toBase).

#include <string>
#include <vector>

#include "epsg/model/Entity.h"

namespace Domain::EPSG {

class UOM;

class PrimeMeridian : public Entity {
public:
    PrimeMeridian();

    int getCode() const override { return code; }
    void setCode(int value) override { code = value; }
    std::string getName() const override { return name; }
    void setName(const std::string& value) override { name = value; }
    // Code, name, longitude in its unit and, when attached, the unit.
    void describe(std::vector<std::string>& lines, int depth) const override;
    // Code, name, longitude and unit code; not the unit.
    void copyFrom(const Entity& other) override;
    void visitReferences(std::vector<IntegrityError>& list, int depth) const override;
    // "UOM is missing" when no unit is attached.
    void validate() override;

    // Columns of epsg_primemeridian.
    int code = 0;
    std::string name;
    double greenwichLongitude = 0.0;  // in the unit
    int uomCode = 0;

    // Resolved from uomCode; not owned.
    UOM* uom = nullptr;
};

}  // namespace Domain::EPSG
