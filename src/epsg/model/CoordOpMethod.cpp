/*
 * Answers yes-or-no questions about an operation method from its code, writes its description
 * lines and copies its stored columns. The tests look at nothing but the code, so they work before
 * the parameter list is resolved, and a changed code changes their answers at once.
 */
#include "epsg/model/CoordOpMethod.h"

#include "epsg/model/CoordOpParm.h"
#include "epsg/model/MethodCodes.h"
#include "epsg/model/SupportedMethods.h"

namespace Domain::EPSG {

CoordOpMethod::CoordOpMethod() : Entity(EntityType::CoordOpMethod) {}

void CoordOpMethod::describe(std::vector<std::string>& lines, int depth) const {
    const char* const label = "Coordinate Operation Method";
    lines.push_back(describeLine(depth, label, "code,", std::to_string(code)));
    lines.push_back(describeLine(depth, label, "name,", name));
    lines.push_back(describeLine(depth, label, "is reversible,", reverseOp ? "Yes" : "No"));
    // Counts the resolved list, so a method whose parameters have not been attached reports 0.
    lines.push_back(describeLine(depth, label, "number of parameters,",
                                 std::to_string(parameters.size())));
}

void CoordOpMethod::copyFrom(const Entity& other) {
    // A cast to a reference throws std::bad_cast for another entity type, before any field has
    // changed. The parameter list keeps its old entries even though the code below may change.
    const auto& o = dynamic_cast<const CoordOpMethod&>(other);
    code = o.code;
    name = o.name;
    reverseOp = o.reverseOp;
    formula = o.formula;
    example = o.example;
}

bool CoordOpMethod::isGeocentricMethod() const {
    switch (code) {
        case MethodCode::GEOCENTRIC_TRANSLATIONS_GEOCENTRIC:
        case MethodCode::GEOCENTRIC_TRANSLATIONS_GEOG3D:
        case MethodCode::POSITION_VECTOR_TRANSFORMATION_GEOG3D:
        case MethodCode::COORDINATE_FRAME_ROTATION_GEOG3D:
        case MethodCode::GEOCENTRIC_TRANSLATIONS_GEOG2D:
        case MethodCode::POSITION_VECTOR_TRANSFORMATION_GEOG2D:
        case MethodCode::COORDINATE_FRAME_ROTATION_GEOG2D:
            return true;
        default:
            return false;
    }
}

bool CoordOpMethod::isPolynomial4() const {
    return code == MethodCode::REVERSIBLE_POLYNOMIAL_OF_DEGREE_4;
}

bool CoordOpMethod::isBinGridMethod() const {
    return isBinGridTransformationMethod(code);
}

}  // namespace Domain::EPSG
