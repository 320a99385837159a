#pragma once

// An operation method (epsg_coordoperationmethod): a map projection, a datum
// transformation or a bin-grid conversion, with its reverse flag, formula,
// example and the ordered list of parameters it takes. The parameters are
// resolved by the data access in the usage's sort order and are not owned.

#include <string>
#include <vector>

#include "epsg/model/Entity.h"

namespace Domain::EPSG {

class CoordOpParm;

class CoordOpMethod : public Entity {
public:
    CoordOpMethod();

    int getCode() const override { return code; }
    void setCode(int value) override { code = value; }
    std::string getName() const override { return name; }
    void setName(const std::string& value) override { name = value; }
    // Code, name, "is reversible" (Yes/No) and the number of parameters.
    void describe(std::vector<std::string>& lines, int depth) const override;
    // The stored columns; the parameter list is not copied.
    void copyFrom(const Entity& other) override;

    // The Helmert-family methods whose seven parameters an operation reads:
    // 1031, 1035, 1037, 1038, 9603, 9606, 9607.
    bool isGeocentricMethod() const;
    // Reversible polynomial of degree 4 (9651).
    bool isPolynomial4() const;
    // The two seismic bin-grid methods (9666, 1049).
    bool isBinGridMethod() const;

    // Columns of epsg_coordoperationmethod.
    int code = 0;
    std::string name;
    bool reverseOp = false;  // the method can be run backwards
    std::string formula;
    std::string example;

    // Resolved in the usage's sort order; not owned.
    std::vector<CoordOpParm*> parameters;
};

}  // namespace Domain::EPSG
