#pragma once

// An ellipsoid (epsg_ellipsoid) and the derived constants that projections,
// datum transformations and geodesics read.
//
// The definition is the semi-major axis with either the inverse flattening
// or the semi-minor axis, in the ellipsoid's length unit (0 means not
// given). computeConstants completes the missing value, writes it back in
// that unit, marks it as computed and fixes the constants (in metres) until
// initConstants clears them. A definition is refused when a value is not
// finite, an axis is not positive, the semi-minor axis exceeds the
// semi-major axis, or the inverse flattening is neither 0 (sphere) nor
// above 1.

#include <string>
#include <vector>

#include "epsg/model/Entity.h"
#include "epsg/model/UnitCodes.h"

namespace Domain::EPSG {

class UOM;

class Ellipsoid : public Entity {
public:
    Ellipsoid();

    int getCode() const override { return code; }
    void setCode(int value) override { code = value; }
    std::string getName() const override { return name; }
    void setName(const std::string& value) override { name = value; }
    // Code, name, the three definition values in the ellipsoid's unit and,
    // when attached, the unit.
    void describe(std::vector<std::string>& lines, int depth) const override;
    // Every field from code to e1, flags and constants included, so a copy
    // of a computed ellipsoid is computed too; not the unit.
    void copyFrom(const Entity& other) override;
    void visitReferences(std::vector<IntegrityError>& list, int depth) const override;
    // "UOM is missing" when no unit is attached.
    void validate() override;

    // Completes the definition and computes the constants once; true when
    // they are ready. False without a unit, with fewer than two defining
    // values, or for a definition that describes no ellipsoid (the values
    // this call derived are then set back to 0).
    bool computeConstants();
    // Clears the computed flags and the constants; the definition stays.
    void initConstants();

    bool isSemiMajorAxisComputed() const { return semiMajorAxisComputed_; }
    bool isSemiMinorAxisComputed() const { return semiMinorAxisComputed_; }
    bool isInverseFlatteningComputed() const { return inverseFlatteningComputed_; }
    bool constantsReady() const { return constantsReady_; }

    // Columns of epsg_ellipsoid.
    int code = 0;
    std::string name;
    double semiMajorAxis = 0.0;  // in the unit; 0: not given
    int uomCode = UnitCode::METRE;          // unit of both axes
    double inverseFlattening = 0.0;  // 0: not given
    double semiMinorAxis = 0.0;      // in the unit; 0: not given
    bool ellipsoidShape = false;     // stored and copied only

    // Derived constants, valid after a successful computeConstants.
    double a = 0.0;     // semi-major axis, metres
    double b = 0.0;     // semi-minor axis, metres
    double f = 0.0;     // flattening
    double invF = 0.0;  // inverse flattening (0 for a sphere)
    double e = 0.0;     // first eccentricity
    double e2 = 0.0;    // first eccentricity squared
    double ep2 = 0.0;   // second eccentricity squared
    double n = 0.0;     // f / (2 - f); 0 for a sphere
    double e1 = 0.0;    // (1 - sqrt(1 - e2)) / (1 + sqrt(1 - e2))

    // Resolved from uomCode; not owned.
    UOM* uom = nullptr;

private:
    void resetDerivedDefinition();

    bool semiMajorAxisComputed_ = false;
    bool semiMinorAxisComputed_ = false;
    bool inverseFlatteningComputed_ = false;
    bool constantsReady_ = false;
};

}  // namespace Domain::EPSG
