/*
 * Completes an ellipsoid's definition from two given values and derives the constants from it.
 * computeConstants does the work once and then answers from constantsReady_, so after a change to
 * an axis, the flattening or the unit, initConstants must run before the constants follow. The
 * computed flags record which value was derived, so that a refused definition can be put back to
 * what was given.
 */
#include "epsg/model/Ellipsoid.h"

#include "epsg/model/ParameterDomain.h"
#include "epsg/model/UOM.h"
#include "foundation/NumberFormat.h"

#include <cmath>

namespace Domain::EPSG {

namespace {
const char* const kLabel = "Ellipsoid";
}

Ellipsoid::Ellipsoid() : Entity(EntityType::Ellipsoid)
{
    initConstants();
}

void Ellipsoid::describe(std::vector<std::string>& lines, int depth) const
{
    lines.push_back(describeLine(depth, kLabel, "code,", std::to_string(code)));
    lines.push_back(describeLine(depth, kLabel, "name,", name));
    lines.push_back(describeLine(depth, kLabel, "semi major axis,", Utils::floatToStr(semiMajorAxis)));
    lines.push_back(
        describeLine(depth, kLabel, "inverse flattening,", Utils::floatToStr(inverseFlattening)));
    lines.push_back(describeLine(depth, kLabel, "semi minor axis,", Utils::floatToStr(semiMinorAxis)));
    // The value holds a comma itself, so the line gets one more field:
    // "0,Ellipsoid,UOM,9001,metre".
    if (uom != nullptr)
        lines.push_back(describeLine(depth, kLabel, "UOM,", uom->nameWithCode(",")));
}

void Ellipsoid::copyFrom(const Entity& other)
{
    // The cast throws before any field is written, so an entity of another class leaves this one
    // unchanged.
    const auto& o = dynamic_cast<const Ellipsoid&>(other);
    code = o.code;
    name = o.name;
    semiMajorAxis = o.semiMajorAxis;
    uomCode = o.uomCode;
    inverseFlattening = o.inverseFlattening;
    semiMinorAxis = o.semiMinorAxis;
    ellipsoidShape = o.ellipsoidShape;
    semiMajorAxisComputed_ = o.semiMajorAxisComputed_;
    semiMinorAxisComputed_ = o.semiMinorAxisComputed_;
    inverseFlatteningComputed_ = o.inverseFlatteningComputed_;
    constantsReady_ = o.constantsReady_;
    a = o.a;
    b = o.b;
    f = o.f;
    invF = o.invF;
    e = o.e;
    e2 = o.e2;
    ep2 = o.ep2;
    n = o.n;
    e1 = o.e1;
}

void Ellipsoid::visitReferences(std::vector<IntegrityError>& list, int depth) const
{
    visitReference(uom, list, depth);
}

// Errors are appended to those already listed; without clearIntegrityErrors in between, a second
// call lists them twice.
void Ellipsoid::validate()
{
    if (uom == nullptr)
        addIntegrityError("UOM is missing");
    const std::string problem = ellipsoidFigureProblem(*this);
    if (!problem.empty())
        addIntegrityError(problem);
}

void Ellipsoid::initConstants()
{
    semiMajorAxisComputed_ = false;
    semiMinorAxisComputed_ = false;
    inverseFlatteningComputed_ = false;
    constantsReady_ = false;
    a = b = f = invF = e = e2 = ep2 = n = e1 = 0.0;
}

// The flags must be read before initConstants clears them.
void Ellipsoid::resetDerivedDefinition()
{
    if (semiMajorAxisComputed_)
        semiMajorAxis = 0.0;
    if (semiMinorAxisComputed_)
        semiMinorAxis = 0.0;
    if (inverseFlatteningComputed_)
        inverseFlattening = 0.0;
    initConstants();
}

bool Ellipsoid::computeConstants()
{
    if (uom == nullptr)
        return false;
    if (constantsReady_)
        return true;

    a = uom->toBase(semiMajorAxis);
    b = uom->toBase(semiMinorAxis);
    invF = inverseFlattening;
    semiMajorAxisComputed_ = false;
    semiMinorAxisComputed_ = false;
    inverseFlatteningComputed_ = false;

    // NaN differs from 0, so it counts as given here and is refused by the finite check below.
    const int given = (a != 0.0) + (b != 0.0) + (invF != 0.0);
    if (given < 2)
        return false;

    // Checked before any division: 1 - f must stay positive and an axis
    // may not be negative.
    const bool inputsUsable = std::isfinite(a) && std::isfinite(b) && std::isfinite(invF) &&
                              a >= 0.0 && b >= 0.0 && (invF == 0.0 || invF > 1.0);
    // The flags were cleared above, so this reset only zeroes the constants and leaves the
    // definition as given.
    if (!inputsUsable) {
        resetDerivedDefinition();
        return false;
    }

    // With a = 6378137 m and invF = 298.257223563, f is about 0.00335281 and b becomes about
    // 6356752.314 m. If all three values are given, neither axis is derived.
    if (invF != 0.0) {
        f = 1.0 / invF;
        if (a == 0.0) {
            a = b / (1.0 - f);
            semiMajorAxis = uom->fromBase(a);
            semiMajorAxisComputed_ = true;
        } else if (b == 0.0) {
            b = a * (1.0 - f);
            semiMinorAxis = uom->fromBase(b);
            semiMinorAxisComputed_ = true;
        }
    } else {
        // Both axes given (two values are).
        if (a == b) {
            // Handled apart because 1 / f would divide by zero.
            f = 0.0;  // sphere: the inverse flattening stays 0
        } else {
            f = 1.0 - b / a;
            invF = 1.0 / f;
        }
        inverseFlattening = invF;
        inverseFlatteningComputed_ = true;
    }

    // Catches what only shows after the derivation. Axes a = 1 and b = 2 pass the first check but
    // give f = -1 and fail b <= a; the derived inverse flattening then goes back to 0.
    if (!(std::isfinite(a) && std::isfinite(b) && a > 0.0 && b > 0.0 && b <= a &&
          (invF == 0.0 || invF > 1.0))) {
        resetDerivedDefinition();
        return false;
    }

    // The check b <= a above keeps e2 from being negative, so its root is real.
    e2 = (a * a - b * b) / (a * a);
    e = std::sqrt(e2);
    ep2 = e2 / (1.0 - e2);
    n = f / (2.0 - f);
    // This root equals b / a, so e1 matches n up to rounding when f agrees with the axes.
    const double root = std::sqrt(1.0 - e2);
    e1 = (1.0 - root) / (root + 1.0);
    constantsReady_ = true;
    return true;
}

}  // namespace Domain::EPSG
