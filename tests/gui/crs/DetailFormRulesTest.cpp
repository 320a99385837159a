/*
 * Checks the rules behind the detail forms as plain functions, with no window and no database.
 * Units, parameters and stored values are built by hand with just the fields the rules are given,
 * then passed in with the text a user would type. The tests cover which panels and references
 * belong to a CRS kind, how a parameter's text is converted and validated, and when a grid row
 * equals the stored value. Most of them walk a table of inputs and expected results, so a new case
 * is usually a new row.
 */
#include "gui/crs/DetailFormRules.h"

#include "epsg/model/CoordOpParm.h"
#include "epsg/model/CoordOpParmVal.h"
#include "epsg/model/UOM.h"

#include <gtest/gtest.h>

namespace DetailFormRulesTest {

// A value times b / c is the value in the target unit: 10 with b = 0.3048 and c = 1 becomes 3.048.
// Codes 9001 and 9101 are their own targets.
Domain::EPSG::UOM unit(int code, double b, double c)
{
    Domain::EPSG::UOM u;
    u.code = code;
    u.factorB = b;
    u.factorC = c;
    u.targetUOMCode = code == 9001 || code == 9101 ? code : 9101;
    return u;
}

// Only the code is set; it is what tells the parameters in these tests apart.
Domain::EPSG::CoordOpParm parameter(int code)
{
    Domain::EPSG::CoordOpParm p;
    p.code = code;
    return p;
}

TEST(DetailFormRules, PanelsAndReferencesFollowTheCRSKind)
{
    using Domain::EPSG::CRSKind;
    // An empty combo has index -1, which matches no enumerator. The rules must still answer, and
    // the last row expects the same panels and filter as for Engineering.
    const auto none = static_cast<CRSKind>(-1);  // an empty kind combo
    struct Row {
        CRSKind kind;
        bool coordSys, datum, projection, compound;
        int coordSysFilter;
    } rows[] = {
        {CRSKind::Compound, false, false, false, true, 0},
        {CRSKind::Engineering, true, true, false, false, 0},
        {CRSKind::Geocentric, true, true, false, false, 0},
        {CRSKind::Geographic2D, true, true, false, false, 22},
        {CRSKind::Geographic3D, true, true, false, false, 23},
        {CRSKind::Image, true, true, false, false, 0},
        {CRSKind::Projected, true, false, true, false, 21},
        {CRSKind::Vertical, true, true, false, false, 24},
        {none, true, true, false, false, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.kind));
        const Gui::CRSKindPanels panels = Gui::crsKindPanels(row.kind);
        EXPECT_EQ(panels.coordSys, row.coordSys);
        EXPECT_EQ(panels.datum, row.datum);
        EXPECT_EQ(panels.projection, row.projection);
        EXPECT_EQ(panels.compound, row.compound);
        EXPECT_EQ(Gui::coordSysFilterForCRSKind(row.kind), row.coordSysFilter);
    }

    // All six references are filled in, so each 0 expected below proves that one was dropped.
    // Projected loses datum 6230 but keeps base CRS 4230 and projection 16031; Compound keeps only
    // its two parts, 23031 and 5701.
    const Gui::CRSReferences selected{4400, 6230, 4230, 16031, 23031, 5701};
    struct Saved {
        CRSKind kind;
        Gui::CRSReferences expected;
    } saved[] = {
        {CRSKind::Projected, {4400, 0, 4230, 16031, 0, 0}},
        {CRSKind::Geographic2D, {4400, 6230, 0, 0, 0, 0}},
        {CRSKind::Compound, {0, 0, 0, 0, 23031, 5701}},
        {CRSKind::Vertical, {4400, 6230, 0, 0, 0, 0}},
    };
    for (const Saved& s : saved)
        EXPECT_EQ(Gui::savedCRSReferences(s.kind, selected), s.expected) << static_cast<int>(s.kind);
}

TEST(DetailFormRules, ParameterTextsInTheirUnits)
{
    // For the angles, b / c is pi / 180. Units 9108 and 9110 carry the same factors as 9102
    // although their texts are written differently, so the code, not the factors, tells how to
    // read a text.
    const auto metre = unit(9001, 1, 1);
    const auto foot = unit(9002, 0.3048, 1);
    const auto degree = unit(9102, 3.14159265358979, 180);
    const auto dmsh = unit(9108, 3.14159265358979, 180);
    const auto sexagesimal = unit(9110, 3.14159265358979, 180);
    const auto zero = unit(9999, 0, 1);
    const auto latitude = parameter(8801);
    const auto evaluationPoint = parameter(8617);
    const auto scale = parameter(8805);

    // A latitude from DDD.MMSSsss to degrees; back again.
    EXPECT_EQ(Gui::changeParameterUnit(&latitude, "52.3", sexagesimal, degree).value_or("refused"), "52.50000000");
    // Evaluation points refuse degree minutes seconds hemisphere either way.
    EXPECT_FALSE(Gui::changeParameterUnit(&evaluationPoint, "52.5", degree, dmsh).has_value());
    EXPECT_FALSE(Gui::changeParameterUnit(&evaluationPoint, "52.5", dmsh, degree).has_value());
    // A value in a unit without factors cannot be converted.
    EXPECT_FALSE(Gui::changeParameterUnit(&scale, "1", zero, metre).has_value());
    // 10 × 0.3048 / 1 gives 3.048. value_or turns a refusal into a word that cannot equal the
    // expected number, so a refused conversion fails here too.
    EXPECT_EQ(Gui::changeParameterUnit(&scale, "10", foot, metre).value_or("refused"), "3.048");
    // Without a parameter the text comes back untouched, even when it is no number.
    EXPECT_EQ(Gui::changeParameterUnit(nullptr, "abc", foot, metre).value_or("refused"), "abc");

    // Blanks around a number are allowed, but a blank text is not, and a comma is no decimal sign.
    // Degrees, minutes, seconds and hemisphere are valid in unit 9108, though a hemisphere letter
    // alone is not. A null unit still accepts plain numbers.
    struct Valid {
        const char* text;
        const Domain::EPSG::UOM* unit;
        bool valid;
    } texts[] = {
        {"0.9996", nullptr, true}, {"  500000 ", &metre, true}, {"", &metre, false},   {"   ", nullptr, false},
        {"abc", &metre, false},    {"12,5", nullptr, false},    {"52.5", &degree, true}, {"52 30 00 N", &dmsh, true},
        {"N", &dmsh, false},
    };
    for (const Valid& v : texts)
        EXPECT_EQ(Gui::isValidParameterText(v.text, v.unit), v.valid) << '"' << v.text << '"';

    EXPECT_DOUBLE_EQ(Gui::parameterTolerance(9102), 1e-8);
    EXPECT_DOUBLE_EQ(Gui::parameterTolerance(9122), 1e-8);
    EXPECT_DOUBLE_EQ(Gui::parameterTolerance(9001), 1e-9);
    // Text that is no number reads as 0.0, the same as a typed zero, so the value alone does not
    // tell the two apart.
    EXPECT_DOUBLE_EQ(Gui::parameterValueFromText("no number", nullptr), 0.0);
}

TEST(DetailFormRules, GridRowsCompareWithTheStoredValue)
{
    const auto degree = unit(9102, 3.14159265358979, 180);
    const auto metre = unit(9001, 1, 1);
    Domain::EPSG::CoordOpParmVal stored;
    stored.value = 52.5;
    stored.uomCode = 9102;
    const auto latitude = parameter(8801);
    struct Row {
        const char* text;
        const Domain::EPSG::UOM* unit;
        bool matches;
    } rows[] = {
        {"52.500000005", &degree, true},  // within 1e-8 for degrees
        {"52.50000002", &degree, false},
        {"52.5", &metre, false},  // another unit
        {"52.5", nullptr, false},
    };
    // The unit must match as well as the value. 52.500000005 is 5e-9 away from 52.5 and within
    // 1e-8, while 52.50000002 is 2e-8 away and counts as changed.
    for (const Row& row : rows)
        EXPECT_EQ(Gui::parameterRowMatches(latitude, stored, row.text, row.unit), row.matches) << row.text;

    // Metres use the tighter 1e-9: 0.1000000005 is off by 5e-10 and matches, 0.100000002 is off by
    // 2e-9 and does not.
    Domain::EPSG::CoordOpParmVal metres;
    metres.value = 0.1;
    metres.uomCode = 9001;
    EXPECT_TRUE(Gui::parameterRowMatches(parameter(8605), metres, "0.1000000005", &metre));
    EXPECT_FALSE(Gui::parameterRowMatches(parameter(8605), metres, "0.100000002", &metre));

    // A file parameter is compared by its file name, with no unit, and upper and lower case count
    // as different.
    Domain::EPSG::CoordOpParmVal file;
    file.fileRef = "ntv2_0.gsb";
    const auto gridFile = parameter(8656);
    EXPECT_TRUE(Gui::parameterRowMatches(gridFile, file, "ntv2_0.gsb", nullptr));
    EXPECT_FALSE(Gui::parameterRowMatches(gridFile, file, "NTV2_0.gsb", nullptr));
}

}  // namespace DetailFormRulesTest
