#pragma once

// A coordinate system (epsg_coordinatesystem): its type and dimension, with
// its axes attached by their order (axis 1 is the first coordinate). The
// data access attaches the axes; they are not owned.

#include <string>
#include <vector>

#include "epsg/model/Entity.h"

namespace Domain::EPSG {

class CoordAxis;

class CoordSys : public Entity {
public:
    CoordSys();

    int getCode() const override { return code; }
    void setCode(int value) override { code = value; }
    std::string getName() const override { return name; }
    void setName(const std::string& value) override { name = value; }
    void describe(std::vector<std::string>& lines, int depth) const override;
    void copyFrom(const Entity& other) override;
    void visitReferences(std::vector<IntegrityError>& list, int depth) const override;
    // Each of the first three axes the dimension calls for must be attached.
    void validate() override;

    // Columns of epsg_coordinatesystem.
    int code = 0;
    std::string name;
    int coordSysType = 0;  // CoordSysType
    int dimension = 0;

    // The axes with order 1, 2 and 3; not owned.
    CoordAxis* axis1 = nullptr;
    CoordAxis* axis2 = nullptr;
    CoordAxis* axis3 = nullptr;
};

}  // namespace Domain::EPSG
