/*
 * Pins how a unit is found for an operation parameter and how a unit is sorted into a kind such as
 * length, angle or a rate of either. The first test asks by method and parameter together and
 * checks the answer against the lookup by parameter alone. The second builds bare units and
 * derives their kind from the stored columns.
 */
#include "epsg/model/ParameterUnits.h"

#include "epsg/model/EPSGCodes.h"
#include "epsg/model/EPSGDefinitions.h"
#include "epsg/model/UOM.h"

#include <gtest/gtest.h>

namespace {

using namespace Domain::EPSG;

// The same parameter can need different units: 8617 starts in 9001 as a length under method 1063,
// but in 9102 as an angle under 9651. Parameter and unit codes are separate number series, so 1042
// appears as both in one row without the two being related.
TEST(ParameterUnits, EachParameterStartsInAUnitOfTheKindItsMethodReads)
{
    struct Case {
        int method;
        int parameter;
        int unit;
        UnitKind kind;
    };
    const Case cases[] = {
        // time-dependent Helmert: rates and the reference epoch
        {1054, 1040, 1042, UnitKind::LengthRate},
        {1057, 1042, 1042, UnitKind::LengthRate},
        {1053, 1043, 1043, UnitKind::AngleRate},
        {1056, 1045, 1043, UnitKind::AngleRate},
        {1055, 1046, 1041, UnitKind::ScaleRate},
        {1058, 1047, 1029, UnitKind::Time},
        // the evaluation point: a geocentric position, or a latitude and longitude
        {1063, 8617, 9001, UnitKind::Length},
        {9636, 8618, 9001, UnitKind::Length},
        {1061, 8667, 9001, UnitKind::Length},
        {9651, 8617, 9102, UnitKind::Angle},
        {9651, 8618, 9102, UnitKind::Angle},
        {9651, 8696, 9201, UnitKind::Scale},
        {9651, 8716, 9203, UnitKind::Scale},
        {9651, 8726, 9203, UnitKind::Scale},
        {9829, 8832, 9102, UnitKind::Angle},
        {9830, 8833, 9102, UnitKind::Angle},
        // what the code alone tells stays as it was
        {1054, 8605, 9001, UnitKind::Length},
        {1054, 8608, 9104, UnitKind::Angle},
        {1054, 8611, 9202, UnitKind::Scale},
        {9807, 8801, 9108, UnitKind::Angle},
        {9812, 8813, 9107, UnitKind::Angle},
        {9666, 8733, 1024, UnitKind::Scale},
        {9666, 8740, 9102, UnitKind::Angle},
        // files take no unit
        {9615, 8656, 0, UnitKind::None},
        {9613, 8657, 0, UnitKind::None},
        {9807, 0, 0, UnitKind::None},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(methodParameterUnitCode(c.method, c.parameter), c.unit) << c.method << " " << c.parameter;
        EXPECT_EQ(methodParameterUnitKind(c.method, c.parameter), c.kind) << c.method << " " << c.parameter;
        // Zero means the parameter code alone does not settle the unit. Where it does settle it,
        // the lookup by method has to return the same unit, so the method may fill a gap but not
        // override.
        const int byCode = parameterUnitCode(c.parameter);
        if (byCode != 0) {
            EXPECT_EQ(byCode, c.unit) << "the code's own unit is kept: " << c.parameter;
        }
    }
}

// Type alone is not enough: 9001 and 1042 are both lengths, yet target 9001 gives Length and
// target 1026 gives LengthRate. Unit 1026 is its own target and is still a rate.
TEST(ParameterUnits, AUnitsKindFollowsItsTypeAndBase)
{
    struct Case {
        int code;
        UOMType type;
        int target;
        UnitKind kind;
    };
    const Case cases[] = {
        {9001, UOMType::Length, 9001, UnitKind::Length},
        {1042, UOMType::Length, 1026, UnitKind::LengthRate},
        {1026, UOMType::Length, 1026, UnitKind::LengthRate},
        {9107, UOMType::Angle, 9102, UnitKind::Angle},
        {1043, UOMType::Angle, 1035, UnitKind::AngleRate},
        {9202, UOMType::Scale, 9201, UnitKind::Scale},
        {1041, UOMType::Scale, 1036, UnitKind::ScaleRate},
        {1029, UOMType::Time, 1040, UnitKind::Time},
        {1, UOMType::Other, 1, UnitKind::None},
    };
    for (const Case& c : cases) {
        // Just code, type and target are filled in; the kind has to follow from these without
        // conversion factors or a linked target unit.
        UOM unit;
        unit.code = c.code;
        unit.type = static_cast<int>(c.type);
        unit.targetUOMCode = c.target;
        EXPECT_EQ(unitKind(unit), c.kind) << c.code;
    }
    EXPECT_STREQ(unitKindText(UnitKind::AngleRate), "angle per time");
    EXPECT_STREQ(unitKindText(UnitKind::None), "");
}

}  // namespace
