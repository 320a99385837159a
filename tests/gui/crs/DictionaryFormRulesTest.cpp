/*
 * Checks the plain rules behind the dictionary forms: reading numbers from text fields, telling
 * real edits from rounding, turning extents into map rectangles, and deciding which values define
 * an ellipsoid, a datum epoch or a unit factor. Most tests walk a table whose rows hold the inputs
 * next to the expected results, with SCOPED_TRACE identifying the row that failed. The World
 * Mercator test alone opens the reference database; the others work on literals.
 */
#include "gui/crs/DictionaryFormRules.h"

#include "CrsTestSupport.h"
#include "epsg/model/CoordRefSys.h"
#include "epsg/model/Datum.h"
#include "geodesy/projections/ProjectionFactory.h"

#include <gtest/gtest.h>

#include <cmath>

namespace DictionaryFormRulesTest {

using Gui::EllipsoidFields;
using Gui::EllipsoidShown;
using Gui::EllipsoidValues;
using Gui::MapRect;

}  // namespace DictionaryFormRulesTest

namespace Gui {
// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stand in the namespace of
// MapRect. Elsewhere a failed comparison would not use it and the corners would be hard to read.
void PrintTo(const MapRect& r, std::ostream* os)
{
    *os << "(" << r.left << ", " << r.top << ")-(" << r.right << ", " << r.bottom << ")";
}
}  // namespace Gui

namespace DictionaryFormRulesTest {

using Gui::EllipsoidFields;
using Gui::EllipsoidShown;
using Gui::EllipsoidValues;
using Gui::MapRect;

// Radians in one degree, passed along with the extents because these are written in degrees.
constexpr double kDegree = 0.017453292519943295;

// Blanks around a number are ignored, but a decimal comma or letters make the whole text
// unreadable, and unreadable or empty text counts as 0. So 0 alone does not tell an empty field
// from a typed zero; isNumberText does. "1e3" reads as 1000 yet is no integer text.
TEST(DictionaryFormRules, FieldNumbers)
{
    struct Row {
        const char* text;
        bool number;
        bool integer;
        double value;
    } rows[] = {
        {"", false, false, 0.0},       {"   ", false, false, 0.0}, {" 12 ", true, true, 12.0},
        {"1e3", true, false, 1000.0},  {"2.5", true, false, 2.5},  {"abc", false, false, 0.0},
        {"1,5", false, false, 0.0},    {"-7", true, true, -7.0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(Gui::isNumberText(row.text), row.number);
        EXPECT_EQ(Gui::isIntegerText(row.text), row.integer);
        EXPECT_DOUBLE_EQ(Gui::fieldNumber(row.text), row.value);
    }
    // The first text is 5e-7 off the stored axis and counts as unchanged, the second is 2e-6 off
    // and counts as an edit. Unit factors are far smaller numbers and have a tolerance of their
    // own.
    EXPECT_FALSE(Gui::numberEdited("6378137.0000005", 6378137.0, Gui::kSemiMajorAxisTolerance));
    EXPECT_TRUE(Gui::numberEdited("6378137.000002", 6378137.0, Gui::kSemiMajorAxisTolerance));
    EXPECT_FALSE(Gui::numberEdited("0.3048000000001", 0.3048, Gui::kUnitFactorTolerance));
}

// Metres are divided by the pixel size, cut to whole pixels and counted from the centre, y
// downwards; then right and bottom grow by 2. For 125000 that is 2 pixels: left 320 - 2 = 318,
// right 320 + 2 + 2 = 324. Rounding down instead would move the left edge for -62499 to 319. In
// the crossing row 18924313 gives 302 pixels, hence the inner edges 622 and 18.
TEST(DictionaryFormRules, ExtentRectanglesFromProjectedCorners)
{
    // 640 x 518 pixels of 62,500 m: the centre is (320, 259).
    struct Row {
        double x1, y1, x2, y2;
        std::vector<MapRect> boxes;
    } rows[] = {
        // A point: 2 x 2 pixels.
        {0, 0, 0, 0, {{320, 259, 322, 261}}},
        // Cut towards zero on both sides of the centre.
        {-62499, 62499, 62499, -62499, {{320, 259, 322, 261}}},
        {-125000, 125000, 125000, -125000, {{318, 257, 324, 263}}},
        // East left of west: crosses 180 degrees; only the bottom grows.
        {18924313, 1000000, -18924313, -1000000, {{0, 243, 18, 277}, {622, 243, 640, 277}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.x1);
        EXPECT_EQ(Gui::extentMapRects(row.x1, row.y1, row.x2, row.y2, Gui::kWorldMapWidth, Gui::kWorldMapHeight),
                  row.boxes);
    }
    // A map without width has no room for a rectangle, so the result is an empty list.
    EXPECT_TRUE(Gui::extentMapRects(0, 0, 0, 0, 0, 518).empty());
}

TEST(DictionaryFormRules, ExtentRectanglesOnWorldMercator)
{
    REQUIRE_DATA_FOLDER(data);
    auto reference = data.openReference();
    std::string reason;
    auto mercator = Domain::EPSG::createProjection(reference->coordRefSysDAO().getByCode(3395), reason);
    // Must be an ASSERT: the lambda below dereferences the projection.
    ASSERT_NE(mercator, nullptr) << reason;
    // Takes north, west, south, east, the order in which the extent is built.
    auto boxes = [&](double north, double west, double south, double east) {
        return Gui::extentMapRects(*mercator, {north, west, south, east}, kDegree, Gui::kWorldMapWidth,
                                   Gui::kWorldMapHeight);
    };
    // printf -- "60 -10\n50 2\n" | cs2cs EPSG:4326 EPSG:3395 gives
    // -1113194.91 8362698.55 and 222638.98 6413524.59: pixels 303, 126 and
    // 323, 157 before the 2-pixel growth.
    EXPECT_EQ(boxes(60, -10, 50, 2), (std::vector<MapRect>{{303, 126, 325, 159}}));
    // Latitudes are limited to 80 degrees either way before projecting, as Mercator has no finite
    // y at the pole. Both calls must therefore give the same rectangle.
    EXPECT_EQ(boxes(85, -10, -90, 2), boxes(80, -10, -80, 2));
    // West 170 and east -170 enclose the 180 degree meridian: one rectangle starts at the left
    // edge of the map, the other ends at the right edge, with a gap between them.
    const auto across = boxes(10, 170, -10, -170);
    ASSERT_EQ(across.size(), 2u);
    EXPECT_EQ(across[0].left, 0);
    EXPECT_EQ(across[1].right, Gui::kWorldMapWidth);
    EXPECT_GT(across[1].left, across[0].right);
    const auto point = boxes(45, 7, 45, 7);
    ASSERT_EQ(point.size(), 1u);
    EXPECT_EQ(point[0].right - point[0].left, 2);
    EXPECT_EQ(point[0].bottom - point[0].top, 2);
    EXPECT_DOUBLE_EQ(Gui::clampLatitude(85), 80);
    EXPECT_DOUBLE_EQ(Gui::clampLatitude(-90), -80);
    EXPECT_DOUBLE_EQ(Gui::clampLatitude(-45.5), -45.5);
}

// The stored result keeps a and one of 1/f and b; a 0 marks the value left out. The value that was
// not derived stays the defining one until the derived one is typed over. If both are edited the
// defining one wins, as in the row with 298 and 6356000, and if 1/f is emptied b takes over.
TEST(DictionaryFormRules, EllipsoidDefinitionFollowsTheEditedField)
{
    // International 1924 (a, 1/f) shows b derived; Clarke 1866 (a, b) shows
    // 1/f derived; a sphere shows no inverse flattening, marked derived.
    const EllipsoidShown byInvF{{6378388, 297, 6356911.94612795}, false, true};
    const EllipsoidShown byB{{6378206.4, 294.978698213898, 6356583.8}, true, false};
    const EllipsoidShown sphere{{6371007, 0, 6371007}, true, false};
    const EllipsoidShown fresh{};
    struct Row {
        const char* what;
        // Refers to the constants above, which have to outlive the table.
        const EllipsoidShown& shown;
        EllipsoidFields fields;
        bool edited;
        EllipsoidValues stored;
    } rows[] = {
        {"a,f unchanged", byInvF, {"6378388", "297", "6356911.94612795"}, false, {6378388, 297, 0}},
        {"a,f derived b typed over", byInvF, {"6378388", "297", "6356912"}, true, {6378388, 0, 6356912}},
        {"a,f b within tolerance", byInvF, {"6378388", "297", "6356911.9461284"}, false, {6378388, 297, 0}},
        {"a,f 1/f edited", byInvF, {"6378388", "298", "6356911.94612795"}, true, {6378388, 298, 0}},
        {"a,f both edited", byInvF, {"6378388", "298", "6356000"}, true, {6378388, 298, 0}},
        {"a,f 1/f emptied", byInvF, {"6378388", "", "6356911.94612795"}, true, {6378388, 0, 6356911.94612795}},
        {"a,b unchanged", byB, {"6378206.4", "294.978698213898", "6356583.8"}, false, {6378206.4, 0, 6356583.8}},
        {"a,b b edited", byB, {"6378206.4", "294.978698213898", "6356584"}, true, {6378206.4, 0, 6356584}},
        {"a,b derived 1/f typed over", byB, {"6378206.4", "295", "6356583.8"}, true, {6378206.4, 295, 0}},
        {"a,b a edited", byB, {"6378207", "294.978698213898", "6356583.8"}, true, {6378207, 0, 6356583.8}},
        {"sphere unchanged", sphere, {"6371007", "", "6371007"}, false, {6371007, 0, 6371007}},
        {"new record", fresh, {"6378137", "298.257223563", ""}, true, {6378137, 298.257223563, 0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(Gui::ellipsoidFieldsEdited(row.shown, row.fields), row.edited);
        EXPECT_EQ(Gui::ellipsoidDefinition(row.shown, row.fields), row.stored);
    }
    // The semi-major axis: 5e-7 is no edit, 2e-6 is one.
    EXPECT_FALSE(Gui::ellipsoidFieldsEdited(byInvF, {"6378388.0000005", "297", "6356911.94612795"}));
    EXPECT_TRUE(Gui::ellipsoidFieldsEdited(byInvF, {"6378388.000002", "297", "6356911.94612795"}));
}

TEST(DictionaryFormRules, DatumEpochAndEllipsoidRows)
{
    // Among the types 0 to 5 just 0, 3 and 4 have an ellipsoid.
    for (int type = 0; type <= 5; ++type)
        EXPECT_EQ(Gui::datumHasEllipsoid(type), type == 0 || type == 3 || type == 4) << type;

    Domain::EPSG::Datum dynamic;
    dynamic.datumType = 4;
    dynamic.frameReferenceEpoch = 2010;
    dynamic.publicationDate = "2016-01-01";
    EXPECT_EQ(Gui::datumEpochText(dynamic), "2010");
    // The last argument picks the field written: 2 the frame reference epoch, 1 the publication
    // date, 0 the realization epoch. The other fields must keep their values, which the checks
    // after each call confirm.
    Gui::applyDatumEpochText(dynamic, " 2015.5 ", 2);
    EXPECT_DOUBLE_EQ(dynamic.frameReferenceEpoch, 2015.5);
    EXPECT_EQ(dynamic.publicationDate, "2016-01-01");

    Domain::EPSG::Datum geodetic;
    geodetic.realizationEpoch = "1980";
    EXPECT_EQ(Gui::datumEpochText(geodetic), "1980");
    Gui::applyDatumEpochText(geodetic, "1980", 1);
    EXPECT_EQ(geodetic.publicationDate, "1980");
    EXPECT_EQ(Gui::datumEpochText(geodetic), "1980");
    Gui::applyDatumEpochText(geodetic, "1984", 0);
    EXPECT_EQ(geodetic.realizationEpoch, "1984");
    EXPECT_EQ(geodetic.publicationDate, "1980");

    // An epoch of 0 stands for none and is shown as empty text.
    EXPECT_EQ(Gui::anchorEpochText(0), "");
    EXPECT_EQ(Gui::anchorEpochText(1990.5), "1990.5");
}

// The conversion is b / c with 15 significant digits, so 1 / 3 ends after fifteen threes. A b of 0
// is valid with any c tried here, even 0, but gives no conversion text. Empty text is thus no sign
// of invalid factors; ask unitFactorsValid.
TEST(DictionaryFormRules, UnitConversionAndFactors)
{
    struct Row {
        const char* b;
        const char* c;
        const char* conversion;
        bool valid;
    } rows[] = {
        {"0.3048", "1", "0.3048", true},
        {"0.3048", "2", "0.1524", true},
        {"1", " 3 ", "0.333333333333333", true},
        {"1", "", "", false},
        {"1", "   ", "", false},
        {"0", "5", "", true},
        {"0", "0", "", true},
        {"1", "0", "", false},
        {"1", "abc", "", false},
        {"x", "1", "", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.b) + " / " + row.c);
        EXPECT_EQ(Gui::unitConversionText(row.b, row.c), row.conversion);
        EXPECT_EQ(Gui::unitFactorsValid(row.b, row.c), row.valid);
    }
}

}  // namespace DictionaryFormRulesTest
