/*
 * Chooses the unit a parameter's value starts in and classifies units by what they measure. The
 * unit lookup rules out file parameters, then asks parameterUnitCode, and turns to the local
 * switch only when that gives 0. A parameter's kind follows from the chosen unit code through a
 * small table, whereas the kind of a UOM record comes from its type and base unit. Both routes end
 * in the same enum, so their results can be compared.
 */
#include "epsg/model/ParameterUnits.h"

#include "epsg/model/CoordOpParm.h"
#include "epsg/model/EPSGCodes.h"
#include "epsg/model/EPSGDefinitions.h"
#include "epsg/model/ParameterCodes.h"
#include "epsg/model/SupportedMethods.h"
#include "epsg/model/UOM.h"
#include "epsg/model/UnitCodes.h"

#include <array>
#include <utility>

namespace Domain::EPSG {

namespace {

namespace P = ParameterCode;

// The kind of every unit a parameter starts with.
constexpr std::array<std::pair<int, UnitKind>, 13> kDefaultUnitKinds{{
    {UnitCode::METRE, UnitKind::Length},
    {UnitCode::DEGREE, UnitKind::Angle},
    {UnitCode::ARC_SECOND, UnitKind::Angle},
    {UnitCode::DEGREE_MINUTE_SECOND, UnitKind::Angle},
    {UnitCode::DEGREE_MINUTE_SECOND_HEMISPHERE, UnitKind::Angle},
    {UnitCode::UNITY, UnitKind::Scale},
    {UnitCode::PARTS_PER_MILLION, UnitKind::Scale},
    {UnitCode::COEFFICIENT, UnitKind::Scale},
    {UnitCode::BIN, UnitKind::Scale},
    {UnitCode::YEAR, UnitKind::Time},
    {UnitCode::METRES_PER_YEAR, UnitKind::LengthRate},
    {UnitCode::ARC_SECONDS_PER_YEAR, UnitKind::AngleRate},
    {UnitCode::PARTS_PER_MILLION_PER_YEAR, UnitKind::ScaleRate},
}};

// The parameters parameterUnitCode leaves without a unit.
int completedUnitCode(int methodCode, int parameterCode)
{
    // The method matters only for ordinates 1 and 2 of the evaluation point; the other cases
    // depend on the parameter alone.
    switch (parameterCode) {
    case P::RATE_OF_CHANGE_OF_X_AXIS_TRANSLATION:
    case P::RATE_OF_CHANGE_OF_Y_AXIS_TRANSLATION:
    case P::RATE_OF_CHANGE_OF_Z_AXIS_TRANSLATION:
        return UnitCode::METRES_PER_YEAR;
    case P::RATE_OF_CHANGE_OF_X_AXIS_ROTATION:
    case P::RATE_OF_CHANGE_OF_Y_AXIS_ROTATION:
    case P::RATE_OF_CHANGE_OF_Z_AXIS_ROTATION:
        return UnitCode::ARC_SECONDS_PER_YEAR;
    case P::RATE_OF_CHANGE_OF_SCALE_DIFFERENCE:
        return UnitCode::PARTS_PER_MILLION_PER_YEAR;
    case P::PARAMETER_REFERENCE_EPOCH:
        return UnitCode::YEAR;
    case P::ORDINATE_1_OF_EVALUATION_POINT:
    case P::ORDINATE_2_OF_EVALUATION_POINT: {
        // A polynomial's evaluation point is a latitude and longitude,
        // Molodensky-Badekas' a geocentric position.
        const MethodInfo* method = methodInfo(methodCode);
        // methodInfo gives null for a method not in its table, so the pointer is tested before the
        // family is read. Such a method gets metres, like the non-polynomial ones.
        return method != nullptr && method->family == MethodFamily::Polynomial4 ? UnitCode::DEGREE
                                                                                : UnitCode::METRE;
    }
    case P::ORDINATE_3_OF_EVALUATION_POINT:
        return UnitCode::METRE;
    case P::SCALING_FACTOR_FOR_COORD_DIFFERENCES:
        return UnitCode::UNITY;
    case P::AU1V0:
    case P::AU0V1:
    case P::AU2V0:
    case P::AU1V1:
    case P::AU0V2:
    case P::AU3V0:
    case P::AU2V1:
    case P::AU1V2:
    case P::BU1V0:
    case P::BU0V1:
    case P::BU2V0:
        return UnitCode::COEFFICIENT;
    case P::LATITUDE_OF_STANDARD_PARALLEL:
    case P::LONGITUDE_OF_ORIGIN:
        return UnitCode::DEGREE;
    default:
        return 0;
    }
}

}  // namespace

int methodParameterUnitCode(int methodCode, int parameterCode)
{
    // A temporary parameter carrying nothing but the code, built to ask isFileParameter. The
    // question comes first so that a file parameter gets 0 whatever the unit rules say.
    CoordOpParm parameter;
    parameter.code = parameterCode;
    if (parameter.isFileParameter())
        return 0;
    const int code = parameterUnitCode(parameterCode);
    // A nonzero answer from parameterUnitCode wins, so a case in completedUnitCode takes effect
    // only for parameters it leaves at 0.
    return code != 0 ? code : completedUnitCode(methodCode, parameterCode);
}

UnitKind methodParameterUnitKind(int methodCode, int parameterCode)
{
    const int code = methodParameterUnitCode(methodCode, parameterCode);
    // A unit code without a row ends as None, so a new default unit returned above also needs a
    // row in kDefaultUnitKinds.
    for (const auto& [unit, kind] : kDefaultUnitKinds) {
        if (unit == code)
            return kind;
    }
    return UnitKind::None;
}

UnitKind unitKind(const UOM& unit)
{
    // A rate shares its type with the plain unit and is told apart by its base unit. A Length unit
    // that converts to metre per second is a LengthRate; the comparison with unit.code covers the
    // base unit itself.
    const auto rate = [&unit](int perSecond) { return unit.targetUOMCode == perSecond || unit.code == perSecond; };
    switch (static_cast<UOMType>(unit.type)) {
    case UOMType::Length:
        return rate(UnitCode::METRE_PER_SECOND) ? UnitKind::LengthRate : UnitKind::Length;
    case UOMType::Angle:
        return rate(UnitCode::RADIAN_PER_SECOND) ? UnitKind::AngleRate : UnitKind::Angle;
    case UOMType::Scale:
        return rate(UnitCode::UNITY_PER_SECOND) ? UnitKind::ScaleRate : UnitKind::Scale;
    case UOMType::Time:
        return UnitKind::Time;
    default:
        return UnitKind::None;
    }
}

// Returns string literals, which the caller must not free, and never null.
const char* unitKindText(UnitKind kind)
{
    switch (kind) {
    case UnitKind::Length:
        return "length";
    case UnitKind::Angle:
        return "angle";
    case UnitKind::Scale:
        return "scale";
    case UnitKind::Time:
        return "time";
    case UnitKind::LengthRate:
        return "length per time";
    case UnitKind::AngleRate:
        return "angle per time";
    case UnitKind::ScaleRate:
        return "scale per time";
    default:
        return "";
    }
}

}  // namespace Domain::EPSG
