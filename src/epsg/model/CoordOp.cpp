#include "epsg/model/CoordOp.h"

#include "epsg/model/Area.h"
#include "epsg/model/CoordOpMethod.h"
#include "epsg/model/CoordOpParm.h"
#include "epsg/model/CoordOpParmVal.h"
#include "epsg/model/CoordRefSys.h"
#include "epsg/model/Extent.h"
#include "epsg/model/MethodCodes.h"
#include "epsg/model/ParameterCodes.h"
#include "epsg/model/ParameterDomain.h"
#include "epsg/model/ParameterNames.h"
#include "epsg/model/Scope.h"
#include "epsg/model/UOM.h"
#include "epsg/model/UnitCodes.h"
#include "foundation/AppDefinitions.h"

namespace Domain::EPSG {

namespace {

// A Helmert value whose unit was not resolved: the units datum shifts are
// published in, converted by code; any other code leaves the value as it
// stands.
double helmertValueToBase(const CoordOpParmVal& value) {
    if (value.uom != nullptr) {
        return value.uom->toBase(value.value);
    }
    constexpr double arcSecond = PI / 648000.0;
    switch (value.uomCode) {
        case UnitCode::MILLIMETRE:
            return value.value * 1e-3;
        case UnitCode::DEGREE:
            return value.value * DEG_TO_RAD;
        case UnitCode::ARC_SECOND:
            return value.value * arcSecond;
        case UnitCode::MILLIARC_SECOND:
            return value.value * arcSecond * 1e-3;
        case UnitCode::PARTS_PER_MILLION:
            return value.value * 1e-6;
        case UnitCode::PARTS_PER_BILLION:
            return value.value * 1e-9;
        default:  // metre, radian, unity and anything unknown
            return value.value;
    }
}

// Position of a polynomial coefficient in the A or B row, -1 when the code
// is not one.
int coefficientIndex(int code, bool& rowB) {
    namespace P = ParameterCode;
    static constexpr int aCodes[15] = {P::A0,    P::AU1V0, P::AU0V1, P::AU2V0, P::AU1V1,
                                       P::AU0V2, P::AU3V0, P::AU2V1, P::AU1V2, P::AU0V3,
                                       P::AU4V0, P::AU3V1, P::AU2V2, P::AU1V3, P::AU0V4};
    static constexpr int bCodes[15] = {P::B0,    P::BU1V0, P::BU0V1, P::BU2V0, P::BU1V1,
                                       P::BU0V2, P::BU3V0, P::BU2V1, P::BU1V2, P::BU0V3,
                                       P::BU4V0, P::BU3V1, P::BU2V2, P::BU1V3, P::BU0V4};
    for (int i = 0; i < 15; ++i) {
        if (aCodes[i] == code) {
            rowB = false;
            return i;
        }
        if (bCodes[i] == code) {
            rowB = true;
            return i;
        }
    }
    return -1;
}

// The text of the first value of the parameter, empty when there is none.
// The value of that parameter with its unit into the summary; nothing
// without one.
void fillValue(const std::vector<CoordOpParmVal*>& values, int parameterCode, Domain::ParmSummary& item) {
    for (const CoordOpParmVal* value : values) {
        if (value != nullptr && value->parameterCode == parameterCode) {
            item.value = value->valueText();
            item.unitCode = value->uomCode;
            if (value->uom != nullptr) {
                item.unitName = value->uom->name;
            }
            return;
        }
    }
}

}  // namespace

CoordOp::CoordOp() : Entity(EntityType::CoordOp) {}

void CoordOp::describe(std::vector<std::string>& lines, int depth) const {
    const char* const label = "Coordinate Operation";
    lines.push_back(describeLine(depth, label, "code,", std::to_string(code)));
    lines.push_back(describeLine(depth, label, "name,", name));
    lines.push_back(describeLine(depth, label, "type,", coordOpTypeName(coordOpType)));
    if (sourceCRS != nullptr) {
        lines.push_back(describeLine(depth, label, "source CRS,", sourceCRS->getName()));
    }
    if (targetCRS != nullptr) {
        lines.push_back(describeLine(depth, label, "target CRS,", targetCRS->getName()));
    }
    if (method != nullptr) {
        lines.push_back(describeLine(depth, label, "method,", method->getName()));
    }
    if (area != nullptr) {
        area->describe(lines, depth + 1);
    }
    if (extent != nullptr) {
        extent->describe(lines, depth + 1);
    }
    for (const CoordOp* step : steps) {
        if (step != nullptr) {
            step->describe(lines, depth + 1);
        }
    }
    if (method == nullptr) {
        return;
    }
    // Values and method parameters are paired by position, not by code.
    for (std::size_t i = 0; i < parameterValues.size() && i < method->parameters.size(); ++i) {
        const CoordOpParmVal* value = parameterValues[i];
        const CoordOpParm* parm = method->parameters[i];
        std::string text;
        if (parm != nullptr) {
            text = std::to_string(parm->code) + " " + parm->name + " " + parm->formatValue(value);
        }
        if (value != nullptr && value->uom != nullptr) {
            text += " " + value->uom->getName();
        }
        lines.push_back(describeLine(depth, label, "parameter,", text));
        if (value != nullptr) {
            value->describe(lines, depth + 1);
        }
    }
}

void CoordOp::copyFrom(const Entity& other) {
    const auto& o = dynamic_cast<const CoordOp&>(other);
    code = o.code;
    name = o.name;
    coordOpType = o.coordOpType;
    sourceCRSCode = o.sourceCRSCode;
    targetCRSCode = o.targetCRSCode;
    coordTfmVersion = o.coordTfmVersion;
    coordOpVariant = o.coordOpVariant;
    areaOfUseCode = o.areaOfUseCode;
    scope = o.scope;
    accuracy = o.accuracy;
    methodCode = o.methodCode;
    uomCodeSourceCoordDiff = o.uomCodeSourceCoordDiff;
    uomCodeTargetCoordDiff = o.uomCodeTargetCoordDiff;
    showOperation = o.showOperation;
}

void CoordOp::visitReferences(std::vector<IntegrityError>& list, int depth) const {
    visitReference(sourceCRS, list, depth);
    visitReference(targetCRS, list, depth);
    visitReference(area, list, depth);
    visitReference(extent, list, depth);
    visitReference(method, list, depth);
    visitReference(sourceCoordDiffUOM, list, depth);
    visitReference(targetCoordDiffUOM, list, depth);
    for (const CoordOp* step : steps) {
        visitReference(step, list, depth);
    }
}

void CoordOp::validate() {
    if (!isConcatenated() && method == nullptr) {
        addIntegrityError("coordinate operation method is missing");
    }
    if (isTransformation()) {
        if (sourceCRS == nullptr) {
            addIntegrityError("source CRS is missing");
        }
        if (targetCRS == nullptr) {
            addIntegrityError("target CRS is missing");
        }
    }
    for (const CoordOpParmVal* value : parameterValues) {
        if (value == nullptr)
            continue;
        std::string name = parameterName(value->parameterCode);
        if (method != nullptr) {
            for (const CoordOpParm* parameter : method->parameters) {
                if (parameter != nullptr && parameter->code == value->parameterCode)
                    name = parameter->name;
            }
        }
        const std::string problem = parameterValueDomainProblem(*value, name);
        if (!problem.empty())
            addIntegrityError(problem);
    }
}

// Method "Geographic3D to 2D conversion" is listed with the transformations.
bool CoordOp::isConversion() const {
    return coordOpType == static_cast<int>(CoordOpType::Conversion) &&
           methodCode != MethodCode::GEOGRAPHIC3D_TO_2D_CONVERSION;
}

bool CoordOp::isTransformation() const {
    return coordOpType == static_cast<int>(CoordOpType::Transformation) ||
           methodCode == MethodCode::GEOGRAPHIC3D_TO_2D_CONVERSION;
}

bool CoordOp::isConcatenated() const {
    return coordOpType == static_cast<int>(CoordOpType::ConcatenatedOperation);
}

bool CoordOp::isReversible() const {
    if (isConcatenated()) {
        for (const CoordOp* step : steps) {
            if (step == nullptr || step->method == nullptr || !step->method->reverseOp) {
                return false;
            }
        }
        return true;
    }
    return method != nullptr && method->reverseOp;
}

CoordOpLink CoordOp::link() const {
    return CoordOpLink{code, sourceCRSCode, targetCRSCode, isReversible()};
}

bool CoordOp::matchesFilter(int filterCode) const {
    switch (filterCode) {
        case 0:
            return true;
        case 1:
            return isConversion();
        case 2:
            return isTransformation();
        case 3:
            return isConcatenated();
        case 4:
            return isTransformation() || isConcatenated();
        default:
            return false;
    }
}

std::string CoordOp::scopeText() const {
    return scopeEntity != nullptr ? scopeEntity->getName() : scope;
}

Domain::SevenParameterValues CoordOp::helmertParameters() const {
    Domain::SevenParameterValues result;
    if (method == nullptr || !method->isGeocentricMethod()) {
        return result;
    }
    for (const CoordOpParmVal* value : parameterValues) {
        if (value == nullptr) {
            continue;
        }
        double* target = nullptr;
        switch (value->parameterCode) {
            case 8605: target = &result.dX; break;
            case 8606: target = &result.dY; break;
            case 8607: target = &result.dZ; break;
            case 8608: target = &result.rX; break;
            case 8609: target = &result.rY; break;
            case 8610: target = &result.rZ; break;
            case 8611: target = &result.dS; break;
            default: break;
        }
        if (target != nullptr) {
            *target = helmertValueToBase(*value);
        }
    }
    return result;
}

Domain::PolynomialCoefficients CoordOp::polynomialParameters() const {
    Domain::PolynomialCoefficients result;
    if (method == nullptr || !method->isPolynomial4()) {
        return result;
    }
    for (const CoordOpParmVal* value : parameterValues) {
        if (value == nullptr) {
            continue;
        }
        bool rowB = false;
        const int index = coefficientIndex(value->parameterCode, rowB);
        if (index >= 0) {
            (rowB ? result.B : result.A)[static_cast<std::size_t>(index)] = value->value;
        }
    }
    return result;
}

Domain::BinGridDefinition CoordOp::binGridDefinition() const {
    Domain::BinGridDefinition result;
    if (method == nullptr || !method->isBinGridMethod()) {
        return result;
    }
    for (const CoordOpParmVal* value : parameterValues) {
        if (value == nullptr) {
            continue;
        }
        const double v = value->value;
        switch (value->parameterCode) {
            case 8733: result.originI = v; break;
            case 8734: result.originJ = v; break;
            case 8735: result.originEasting = v; break;
            case 8736: result.originNorthing = v; break;
            case 8737: result.scaleFactor = v; break;
            case 8738: result.binWidthI = v; break;
            case 8739: result.binWidthJ = v; break;
            case 8740: result.bearingJ = v; break;
            case 8741: result.nodeIncrementI = v; break;
            case 8742: result.nodeIncrementJ = v; break;
            default: break;
        }
    }
    return result;
}

Domain::TransformationSummary CoordOp::transformationSummary() const {
    Domain::TransformationSummary result;
    result.operation.code = code;
    result.operation.name = name;
    if (isConcatenated()) {
        result.method.name = "<concatenated>";
        return result;
    }
    if (method == nullptr) {
        return result;
    }
    result.method.code = method->code;
    result.method.name = method->name;
    for (const CoordOpParm* parm : method->parameters) {
        Domain::ParmSummary item;
        if (parm != nullptr) {
            item.parameter.code = parm->code;
            item.parameter.name = parm->name;
            fillValue(parameterValues, parm->code, item);
        }
        result.parameters.push_back(item);
    }
    return result;
}

}  // namespace Domain::EPSG
