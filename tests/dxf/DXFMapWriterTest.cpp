/*
 * Checks the sheet geometry, graticules, info panel and scale bars of DXFMapWriter by writing real
 * DXF files and reading them back. Most tests pass a parameter set and a callback to drawn, which
 * opens a file, runs the callback on a map writer, closes the file and returns its entities;
 * ofKind and textsOf then narrow these down by type, layer and text. Corner positions and error
 * texts have to be checked inside the callback, because the map writer is gone once drawn returns.
 * The static helpers for intervals, labels and bar lengths are called directly, without a file.
 * Entities keep the order of the file, and many checks index into that order.
 */
#include "dxf/DXFMapWriter.h"

#include "DxfPairs.h"
#include "geodesy/support/ProjectionTestSupport.h"
#include "foundation/AppInfo.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace App;
using DxfTest::Entity;

// Radians in one degree. The geographic helpers take and return radians, so the tests write
// degrees and multiply by this.
constexpr double kDeg = 0.017453292519943295;

// Runs body on a map writer over an open file and gives the entities
// written.
std::vector<Entity> drawn(const DxfMapParms& parms, DXF_Vertex ll, DXF_Vertex ur,
                          const std::function<void(DXFMapWriter&)>& body)
{
    // Declared first and so destroyed last: the folder outlives both writers and is still there
    // when the return statement reads the file.
    TestSupport::TempFolder folder;
    const std::string path = folder.path("m.dxf");
    DXFFileWriter writer;
    // An EXPECT and not an ASSERT, since the ASSERT macros return without a value and cannot stand
    // in a function that returns a vector.
    EXPECT_TRUE(writer.open(path, ll, ur));
    DXFMapWriter map(writer, parms, ll, ur);
    // A fixed clock makes the date on the panel predictable. Noon UTC falls on the same calendar
    // day in any time zone less than twelve hours away.
    map.setClock([] { return std::time_t(1709640000); });  // 2024-03-05 12:00 UTC
    body(map);
    // Closing has to come before the read below, so that the bytes on disk are the finished file.
    EXPECT_TRUE(writer.close());
    return DxfTest::entitiesOf(TestSupport::bytesOf(path));
}

// Picks entities by type and, unless layer is empty, by exact layer name (group 8). The order of
// the file is kept, which the tests rely on when they use indices such as texts[10].
std::vector<Entity> ofKind(const std::vector<Entity>& all, const std::string& kind, const std::string& layer = "")
{
    std::vector<Entity> out;
    for (const Entity& e : all)
        if (e.kind() == kind && (layer.empty() || e.value(8) == layer))
            out.push_back(e);
    return out;
}

// The contents (group 1) of the TEXT entities on every layer, in the order written.
std::vector<std::string> textsOf(const std::vector<Entity>& all)
{
    std::vector<std::string> out;
    for (const Entity& e : ofKind(all, "TEXT"))
        out.push_back(e.value(1));
    return out;
}

// Default parameters with the four drawing switches off, so that a test turns on just what it
// looks at. The switches matter to writeMap; tests that call writeProjectedGraticule or
// writeInfoPanel directly expect output although the switch is off.
DxfMapParms nothingDrawn()
{
    DxfMapParms p;
    p.drawFrame = p.drawGeographicGraticule = p.drawProjectedGraticule = p.drawInfoPanel = false;
    return p;
}

TEST(DXFMapSheet, MarginsAspectLimitAndGrowth)
{
    // First case: the margin is (0 + 100) / 40 = 2.5 on each side, giving 5 x 105, and the short
    // side is then raised to 105 / 1.5 = 70. Second case: 5000 / 40 = 125 a side gives 3250 x
    // 2250, a ratio of 1.44, which is within the limit and stays. A sheet without extent stays a
    // point.
    const struct {
        DXF_Vertex ll, ur;
        double w, h;       // after margins and the aspect limit
        double cx, cy;     // centre kept
    } cases[] = {
        {{0, 0, 0}, {0, 100, 0}, 70, 105, 0, 50},
        {{0, 0, 0}, {3000, 2000, 0}, 3250, 2250, 1500, 1000},
        {{5, 5, 0}, {5, 5, 0}, 0, 0, 5, 5},
    };
    for (const auto& c : cases) {
        drawn(nothingDrawn(), c.ll, c.ur, [&](DXFMapWriter& m) {
            // The order matters. Limiting the first case before adding margins would give 66.67 x
            // 100, and then 75 x 108.33 instead of 70 x 105.
            m.applyMargins();
            m.limitAspectRatio();
            EXPECT_NEAR(m.upperRight().x - m.lowerLeft().x, c.w, 1e-9);
            EXPECT_NEAR(m.upperRight().y - m.lowerLeft().y, c.h, 1e-9);
            EXPECT_NEAR((m.upperRight().x + m.lowerLeft().x) / 2, c.cx, 1e-9);
            EXPECT_NEAR((m.upperRight().y + m.lowerLeft().y) / 2, c.cy, 1e-9);
        });
    }
    // 3000 x 2000: every edge grows by 225 more; nothing drawn.
    const auto entities = drawn(nothingDrawn(), {0, 0, 0}, {3000, 2000, 0}, [](DXFMapWriter& m) {
        // The margins move the lower left corner from 0 to -125 and the growth takes it on to
        // -350. Both happen even though every part of the drawing is switched off.
        m.writeMap();
        EXPECT_NEAR(m.lowerLeft().x, -125 - 225, 1e-9);
        EXPECT_NEAR(m.upperRight().y, 2125 + 225, 1e-9);
        EXPECT_FALSE(m.hasErrors());
    });
    EXPECT_TRUE(entities.empty());
    // Margins below (w + h) / 40 have no effect; larger ones win.
    DxfMapParms margins = nothingDrawn();
    // The smallest margin here is 125, so 100 on the left gives way to it, while 300 at the top
    // replaces it: 2000 + 300 = 2300.
    margins.leftMargin = 100;
    margins.topMargin = 300;
    drawn(margins, {0, 0, 0}, {3000, 2000, 0}, [](DXFMapWriter& m) {
        m.applyMargins();
        EXPECT_EQ(m.lowerLeft().x, -125);
        EXPECT_EQ(m.upperRight().y, 2300);
    });
}

TEST(DXFMapSheet, FramesAndFooter)
{
    DxfMapParms parms = nothingDrawn();
    parms.drawProjectedGraticule = true;
    parms.drawFrame = true;
    const auto all = drawn(parms, {0, 0, 0}, {3000, 2000, 0}, [](DXFMapWriter& m) { m.writeMap(); });
    const auto borders = ofKind(all, "POLYLINE", "Border");
    // A fatal check, because the lines below index into the list.
    ASSERT_EQ(borders.size(), 1u);
    EXPECT_EQ(borders[0].value(62), "252");
    // Group 70 with the value 1 marks a closed polyline, so the frame needs no repeated first
    // vertex.
    EXPECT_EQ(borders[0].value(70), "1");
    ASSERT_EQ(ofKind(all, "POLYLINE", "Info").size(), 1u);
    const auto footer = ofKind(all, "TEXT", "Info");
    ASSERT_EQ(footer.size(), 1u);
    EXPECT_EQ(footer[0].value(1), "ZELK Limited - " + Utils::productAndVersion());
    // The final sheet is 3700 x 2700: height 15, hanging 7 below ymin.
    EXPECT_EQ(footer[0].value(40), "15");
    // Vertical alignment 3 is "top": the insertion point is the upper edge of the text, and the
    // footer hangs down from it outside the sheet.
    EXPECT_EQ(footer[0].value(73), "3");
    EXPECT_EQ(footer[0].real(10), -350);
    EXPECT_EQ(footer[0].real(20), -350 - 7);
    EXPECT_EQ(footer[0].value(7), "<none>");

    // No graticule: no border; no frame but a panel: one Info frame from
    // the panel and no footer.
    DxfMapParms panelOnly = nothingDrawn();
    panelOnly.drawInfoPanel = true;
    const auto p = drawn(panelOnly, {0, 0, 0}, {3000, 2000, 0}, [](DXFMapWriter& m) { m.writeMap(); });
    EXPECT_TRUE(ofKind(p, "POLYLINE", "Border").empty());
    const auto frames = ofKind(p, "POLYLINE", "Info");
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(frames[0].value(70), "1");
    for (const std::string& t : textsOf(p))
        EXPECT_EQ(t.find("ZELK Limited"), std::string::npos);
}

// The first argument is the requested interval, followed by the two extents. A request counts only
// above 1000: exactly 1000 is ignored and gives the same 2500 as 0, while 1000.5 is used as it is.
// A zero extent yields 1,000,000 and not 0, so stepping by the result still moves forward.
TEST(DXFMapGraticules, ProjectedInterval)
{
    EXPECT_EQ(DXFMapWriter::projectedInterval(0, 20000, 15000), 2500);
    EXPECT_EQ(DXFMapWriter::projectedInterval(1000, 20000, 15000), 2500);
    EXPECT_EQ(DXFMapWriter::projectedInterval(1000.5, 20000, 15000), 1000.5);
    EXPECT_EQ(DXFMapWriter::projectedInterval(0, 2600, 2600), 500);
    EXPECT_EQ(DXFMapWriter::projectedInterval(0, 0, 100), 1000000);
}

TEST(DXFMapGraticules, ProjectedGridLinesAndLabels)
{
    // xmin 501,200 with an interval of 500: the first line at 501,500.
    DxfMapParms parms = nothingDrawn();
    // The sheet is 2500 wide and 2600 high. The northing 6000000 lies exactly on the lower edge
    // and still gets a line, whereas firstGraticuleValue skips a value that equals the minimum.
    const auto all = drawn(parms, {501200, 6000000, 0}, {503700, 6002600, 0},
                           [](DXFMapWriter& m) { m.writeProjectedGraticule(); });
    const auto lines = ofKind(all, "POLYLINE", "Projected Graticule");
    const auto texts = ofKind(all, "TEXT", "Projected Graticule");
    ASSERT_EQ(lines.size(), 5u + 6u);  // eastings 501500 .. 503500, northings 6000000 .. 6002500
    // Each line has a label at both ends. The five eastings come first and take texts 0 to 9, so
    // the northings start at index 10.
    EXPECT_EQ(texts.size(), 2u * lines.size());
    EXPECT_EQ(texts[0].value(1), "501500");
    EXPECT_EQ(texts[0].value(73), "3");
    EXPECT_EQ(texts[0].real(20), 6000000 - 5);  // height 10, half 5
    // Labels are aligned away from the sheet: top (3) below it, bottom (1) above it, and in group
    // 72 right (2) on its left side and left (0) on its right side. The text therefore grows
    // outwards and does not cover the map.
    EXPECT_EQ(texts[1].value(73), "1");
    EXPECT_EQ(texts[1].real(20), 6002600 + 5);
    EXPECT_EQ(texts[10].value(1), "6000000");
    EXPECT_EQ(texts[10].value(72), "2");
    EXPECT_EQ(texts[11].value(72), "0");
    EXPECT_EQ(texts[11].real(10), 503700 + 5);

    // Below zero the first line must still be rounded into the sheet: from -1200 it is -1000,
    // where rounding away from zero would give -1500, outside the left edge.
    const auto negative = drawn(parms, {-1200, 0, 0}, {1300, 2500, 0},
                                [](DXFMapWriter& m) { m.writeProjectedGraticule(); });
    EXPECT_EQ(ofKind(negative, "TEXT")[0].value(1), "-1000");
}

TEST(DXFMapGraticules, GeographicIntervalsAndFirstValues)
{
    // Longitudes 2.3 to 4.1, latitudes 55.9 to 57.2: 15' from 2.5 and 56.
    const double n = std::max((4.1 - 2.3) / 5, (57.2 - 55.9) / 5) * kDeg;
    // A fifth of the extents is 0.36 and 0.26 degrees. The larger one, 0.36, comes down to the
    // next step of the sequence, 0.25.
    const double i = DXFMapWriter::geographicInterval(n);
    EXPECT_NEAR(i, 0.25 * kDeg, 1e-15);
    EXPECT_NEAR(DXFMapWriter::firstGraticuleValue(2.3 * kDeg, i), 2.5 * kDeg, 1e-12);
    EXPECT_NEAR(DXFMapWriter::firstGraticuleValue(55.9 * kDeg, i), 56.0 * kDeg, 1e-12);
    // A value exactly on the minimum is not used.
    EXPECT_NEAR(DXFMapWriter::firstGraticuleValue(56.0 * kDeg, 0.25 * kDeg), 56.25 * kDeg, 1e-12);
    // 3.3 to 16.3 and 50 to 55: 2.5 degrees, from 5.
    const double i2 = DXFMapWriter::geographicInterval(2.6 * kDeg);
    EXPECT_NEAR(i2, 2.5 * kDeg, 1e-15);
    EXPECT_NEAR(DXFMapWriter::firstGraticuleValue(3.3 * kDeg, i2), 5 * kDeg, 1e-12);
    // The steps run from 10 degrees down to half a minute. Each is tried a tiny factor too large,
    // so that rounding in the conversion to radians cannot push the value below its step and
    // select the next smaller one.
    const double sequence[] = {10, 5, 2.5, 1, 0.5, 0.25, 1.0 / 6, 1.0 / 12, 1.0 / 24, 1.0 / 60, 1.0 / 120};
    for (const double degrees : sequence)
        EXPECT_NEAR(DXFMapWriter::geographicInterval(degrees * kDeg * 1.0000001), degrees * kDeg, 1e-12) << degrees;
}

TEST(DXFMapGraticules, Labels)
{
    // Longitudes have three degree digits and latitudes two, and zero counts as north or east.
    // 357.5 becomes 360 - 357.5 = 2.5 west. The last case shows the carry: 56 degrees 59.9999999
    // minutes must read 57 00 00 and not 56 59 60. The degree sign is two bytes of UTF-8 here, and
    // the blank after it ends the hex escape, which would otherwise swallow the digits that
    // follow.
    const struct {
        double degrees;
        Utils::AngleAxis axis;
        const char* text;
    } cases[] = {
        {3.5, Utils::AngleAxis::Longitude, "003\xC2\xB0 30' 00\" E"},
        {-56.25, Utils::AngleAxis::Latitude, "56\xC2\xB0 15' 00\" S"},
        {0.0, Utils::AngleAxis::Latitude, "00\xC2\xB0 00' 00\" N"},
        {0.0, Utils::AngleAxis::Longitude, "000\xC2\xB0 00' 00\" E"},
        {357.5, Utils::AngleAxis::Longitude, "002\xC2\xB0 30' 00\" W"},  // above 180: the western longitude
        {56.0 + 59.9999999 / 60, Utils::AngleAxis::Latitude, "57\xC2\xB0 00' 00\" N"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DXFMapWriter::graticuleLabel(c.degrees * kDeg, c.axis), c.text) << c.degrees;
}

TEST(DXFMapGraticules, NoProjection)
{
    // The default parameters hold no projection. writeMap records the message, leaves out the
    // geographic graticule and carries on with the rest, as the projected lines checked below
    // show.
    DxfMapParms parms;
    const auto all = drawn(parms, {0, 0, 0}, {3000, 2000, 0}, [](DXFMapWriter& m) {
        m.writeMap();
        EXPECT_EQ(m.errorsText(), "No projection found, unable to output geographic graticule\n");
    });
    EXPECT_TRUE(ofKind(all, "POLYLINE", "Geographic Graticule").empty());
    EXPECT_FALSE(ofKind(all, "POLYLINE", "Projected Graticule").empty());
}

TEST(DXFMapPanel, SizesSidesAndRows)
{
    DxfMapParms parms = nothingDrawn();
    parms.title = "PREPLOT MAP";
    parms.generalInfo = {{"Client", "Someone"}, {"", "no label"}};
    parms.versionNumber = "3";
    parms.versionDescription = "final";
    // The domain suffix in brackets is there to be removed: the panel is expected to show "CRS:
    // 4326 WGS 84 ", with the blank before the bracket left in place.
    parms.projectionSummary.crs = {4326, "WGS 84 (geog2d domain)"};
    parms.projectionSummary.datum = {6326, "World Geodetic System 1984"};
    parms.projectionSummary.spheroid.ellipsoid = {7030, "WGS 84"};
    parms.projectionSummary.spheroid.semiMajorAxis = 6378137.0;
    parms.projectionSummary.spheroid.inverseFlattening = 298.257223563;
    parms.projectionSummary.method = {9807, "Transverse Mercator"};
    parms.projectionSummary.parameters = {{{8801, "Latitude of natural origin"}, "0", 9102}};
    Domain::TransformationSummary step;
    step.operation = {1133, "ED50 to WGS 84 (1)"};
    step.method = {9603, "Geocentric translations"};
    step.parameters = {{{8605, "X-axis translation"}, "-87", 9001}};
    parms.transformations = {step};

    // 10,000 x 20,000: on the right, D = 4545.45..., L 142, S 111.
    const auto right = drawn(parms, {0, 0, 0}, {10000, 20000, 0}, [](DXFMapWriter& m) {
        // The sheet itself grows to make room: the right edge moves out by D and the lower edge
        // stays where it was.
        m.writeInfoPanel();
        EXPECT_NEAR(m.upperRight().x, 10000 + 10000 / 2.2, 1e-9);
        EXPECT_EQ(m.lowerLeft().y, 0);
    });
    const auto texts = ofKind(right, "TEXT");
    // Looks texts up by content. emplace keeps the first of several equal texts, and at throws for
    // a missing one, which fails the test.
    std::map<std::string, Entity> byText;
    for (const Entity& t : texts)
        byText.emplace(t.value(1), t);
    EXPECT_EQ(byText.at("PREPLOT MAP").value(40), "284");
    EXPECT_EQ(byText.at("PREPLOT MAP").value(7), "INFO");
    EXPECT_EQ(byText.at("Client:").value(40), "142");
    EXPECT_EQ(byText.at("05 Mar 2024").value(40), "213");
    EXPECT_EQ(byText.at("Version 3: final").value(40), "142");
    EXPECT_EQ(byText.at("CRS: 4326 WGS 84 ").value(40), "213");
    EXPECT_EQ(byText.at("Geodetic Datum").value(40), "142");
    EXPECT_EQ(byText.at("Datum:").value(40), "111");
    EXPECT_EQ(byText.count("no label"), 1u);
    EXPECT_EQ(byText.count(":"), 0u);  // an empty label writes only the value
    // Ellipsoid values are written with three decimals, so 298.257223563 appears as 298.257.
    // Parameter values such as -87 keep the text they were given.
    EXPECT_EQ(byText.at("6378137.000").value(40), "111");
    EXPECT_EQ(byText.count("298.257"), 1u);
    EXPECT_EQ(byText.count("1133 ED50 to WGS 84 (1)"), 1u);
    EXPECT_EQ(byText.count("-87"), 1u);
    EXPECT_EQ(byText.count("Metres"), 1u);
    EXPECT_EQ(byText.count("Kilometres"), 1u);
    EXPECT_EQ(byText.count("Nautical Miles"), 1u);
    // Layout on the right: title at T - 6L, rows 2L apart, value column D / 3.5 on.
    const double x1 = 10000 + (10000 + 10000 / 2.2) / 20;
    // x1 lies a twentieth of the widened sheet, 14545.45 / 20 = 727.27, inside the panel's left
    // edge at 10000. The values start D / 3.5 = 1298.70 further right. The date stands 6L below
    // the second general row, at 20000 - 20 * 142 = 17160.
    EXPECT_NEAR(byText.at("PREPLOT MAP").real(10), x1, 1e-5);
    EXPECT_NEAR(byText.at("PREPLOT MAP").real(20), 20000 - 6 * 142, 1e-6);
    EXPECT_NEAR(byText.at("Client:").real(20), 20000 - 12 * 142, 1e-6);
    EXPECT_NEAR(byText.at("Someone").real(10), x1 + 10000 / 2.2 / 3.5, 1e-5);
    EXPECT_NEAR(byText.at("05 Mar 2024").real(20), 20000 - 14 * 142 - 6 * 142, 1e-6);

    // A square sheet gets the panel below.
    drawn(parms, {0, 0, 0}, {1000, 1000, 0}, [](DXFMapWriter& m) {
        m.writeInfoPanel();
        EXPECT_EQ(m.upperRight().x, 1000);
        EXPECT_NEAR(m.lowerLeft().y, -1000 / 4.5, 1e-9);
    });
    // A sheet 100 high: L = S = 1.
    const auto tiny = drawn(parms, {0, 0, 0}, {50, 100, 0}, [](DXFMapWriter& m) { m.writeInfoPanel(); });
    // Text heights have a floor of 1, so labels on a very small sheet do not shrink to nothing.
    for (const Entity& t : ofKind(tiny, "TEXT"))
        if (t.value(1) == "Datum:" || t.value(1) == "Geodetic Datum") {
            EXPECT_EQ(t.value(40), "1");
        }
}

// The panel texts fill a running list of places, so leaving out the datum rows shifts what
// follows. The test draws the panel with and without a datum name and compares positions between
// the two runs, which needs no layout numbers.
TEST(DXFMapPanel, EmptyDatumNameMovesTheLaterTextsUp)
{
    DxfMapParms parms = nothingDrawn();
    parms.projectionSummary.datum = {6326, "World Geodetic System 1984"};
    Domain::TransformationSummary step;
    step.operation = {1133, "ED50 to WGS 84 (1)"};
    step.method = {9603, "Geocentric translations"};
    parms.transformations = {step};
    parms.projectionSummary.parameters = {{{8801, "Latitude of natural origin"}, "0", 9102}};
    parms.showVersion = false;
    // Sheet below: label x and y of each text, by text.
    const auto places = [&](const DxfMapParms& p) {
        std::map<std::string, std::pair<double, double>> at;
        for (const Entity& t : ofKind(drawn(p, {0, 0, 0}, {3000, 1000, 0}, [](DXFMapWriter& m) { m.writeInfoPanel(); }),
                                      "TEXT"))
            at.emplace(t.value(1), std::pair{t.real(10), t.real(20)});
        return at;
    };
    const auto withDatum = places(parms);
    DxfMapParms noDatum = parms;
    // The code 6326 stays set; an empty name alone is enough to drop the datum and spheroid rows.
    noDatum.projectionSummary.datum.name.clear();
    const auto without = places(noDatum);
    EXPECT_EQ(without.count("Datum:"), 0u);
    EXPECT_EQ(without.count("Spheroid:"), 0u);
    // The transformation rows start right below the heading, where the datum
    // rows were.
    EXPECT_EQ(without.at("Transformation:"), withDatum.at("Datum:"));
    // The first four projection texts take the last four datum block rows (the
    // third column), the parameters the projection block's first rows.
    EXPECT_EQ(without.at("Map Projection"), withDatum.at("Semi-major axis:"));
    EXPECT_EQ(without.at("Grid to metric conv:"), withDatum.at("Method:"));
    EXPECT_EQ(without.at("Latitude of natural origin:"), withDatum.at("Map Projection"));
    // The version slot stays empty; the CRS line keeps its place.
    DxfMapParms withVersion = parms;
    // The other runs have the version line off. An equal place for the CRS line with it on shows
    // that the row is reserved either way.
    withVersion.showVersion = true;
    EXPECT_EQ(places(withVersion).at("CRS: "), withDatum.at("CRS: "));
}

TEST(DXFMapPanel, EntityAndDateTexts)
{
    // The domain suffix goes in either letter case, and the code stands in front of the name. For
    // 33001 the name is shown alone.
    EXPECT_EQ(DXFMapWriter::entityText({4326, "WGS 84 (geog2d domain)"}), "4326 WGS 84 ");
    EXPECT_EQ(DXFMapWriter::entityText({4979, "WGS 84 (Geog3D Domain)"}), "4979 WGS 84 ");
    EXPECT_EQ(DXFMapWriter::entityText({33001, "My grid"}), "My grid");
    EXPECT_EQ(DXFMapWriter::dateText(1709640000), "05 Mar 2024");
}

// The result is the longest round length that fits once multiplied by the unit. 7000 / 1.852 is
// about 3780 and gives 2500; with the foot grid the unit is about 6.076, 7000 / 6.076 is about
// 1152 and gives 1000. With no room or negative room the answer is 1, so a bar never has zero
// length.
TEST(DXFMapScaleBars, Lengths)
{
    const double feet = 0.3048006096;
    const struct {
        double available, unit, length;
    } cases[] = {
        {7000, 1, 5000}, {7000, 1.852, 2500}, {3000, 1, 2500}, {0, 1, 1}, {-5, 1.852, 1},
        {7000, 1.852 / feet, 1000},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DXFMapWriter::scaleBarLength(c.available, c.unit), c.length) << c.available << " " << c.unit;
}

TEST(DXFMapScaleBars, KilometreAndNauticalMileBars)
{
    DxfMapParms parms = nothingDrawn();
    const auto all = drawn(parms, {0, 0, 0}, {10, 10, 0}, [](DXFMapWriter& m) {
        // The bars are given as two corners in grid units. 5000 m makes five whole kilometres;
        // 4630 / 1852 = 2.5 nautical miles gives steps of 0.50, and so labels with two decimals.
        m.writeKilometreBar({0, 0, 0}, {5000, 83.33, 0}, 142, 111);
        m.writeNauticalMileBar({0, -166.66, 0}, {4630, -83.33, 0}, 142, 111);
    });
    const auto texts = textsOf(all);
    EXPECT_EQ(texts, (std::vector<std::string>{"Kilometres", "0", "1", "2", "3", "4", "5", "Nautical Miles", "0.00",
                                               "0.50", "1.00", "1.50", "2.00", "2.50"}));
    const auto lines = ofKind(all, "POLYLINE");
    // Six polylines for each bar: index 0 and index 6 are the outlines, drawn with width 0, and
    // the ones after them are the fills, whose width (group 40) covers the height of the box.
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines[0].value(70), "1");
    EXPECT_EQ(lines[1].value(40), "83.330000");  // fills as wide as the box
    EXPECT_EQ(lines[1].real(10, 1), 0);
    EXPECT_EQ(lines[1].real(10, 2), 200);
    EXPECT_EQ(lines[4].real(10, 1), 2000);
    EXPECT_EQ(lines[6].value(40), "0.000000");

    // A feet grid: the unit name with " x 1000", values in thousands of feet.
    DxfMapParms feet = nothingDrawn();
    feet.metricUnits = false;
    feet.gridToMetricFactor = 0.3048006096;
    feet.unitName = "US survey foot";
    const auto f = drawn(feet, {0, 0, 0}, {10, 10, 0}, [](DXFMapWriter& m) {
        // On a foot grid the corners are in feet. The nautical-mile bar below is 1.852 /
        // 0.3048006096 * 1000, about 6076 ft, so its last label must be 1.00.
        m.writeKilometreBar({0, 0, 0}, {2500, 41.66, 0}, 142, 111);
        m.writeNauticalMileBar({0, -83.33, 0}, {1.852 / 0.3048006096 * 1000, -41.66, 0}, 142, 111);
    });
    const auto ft = textsOf(f);
    // A 2,500 ft bar is labelled 0 to 2.50 thousand feet, not in metres
    // turned into feet a second time.
    EXPECT_EQ(ft[0], "US survey foot x 1000");
    EXPECT_EQ(std::vector<std::string>(ft.begin() + 1, ft.begin() + 7),
              (std::vector<std::string>{"0.00", "0.50", "1.00", "1.50", "2.00", "2.50"}));
    EXPECT_EQ(ft.back(), "1.00");
}

TEST(DXFMapScaleBars, PlacesWithinThePanel)
{
    // Panel below a 10,000-wide square sheet: A = 0.9 * w4 = 0.9 * 1400 = 1260,
    // so the kilometre bar is 1000 long and the nautical-mile bar 500 * 1.852.
    DxfMapParms parms = nothingDrawn();
    const auto all = drawn(parms, {0, 0, 0}, {10000, 10000, 0}, [](DXFMapWriter& m) { m.writeInfoPanel(); });
    std::vector<Entity> boxes;
    // Closed polylines are the outlines; the fills are open and drop out here, which leaves three
    // boxes in drawing order.
    for (const Entity& e : ofKind(all, "POLYLINE", "Info"))
        if (e.value(70) == "1")
            boxes.push_back(e);
    ASSERT_EQ(boxes.size(), 3u);  // frame, kilometre box, nautical-mile box
    const double x0 = 8500;
    // The panel is 10000 / 4.5 = 2222.22 high and the bar starts two thirds of the way up, at
    // -740.74. The box is a sixtieth of its length high, 16.67, and the nautical-mile box starts
    // two such heights lower, at -774.07.
    const double y0 = -10000 / 4.5 + 2 * (10000 / 4.5) / 3;
    EXPECT_NEAR(boxes[1].real(10, 1), x0, 1e-6);
    EXPECT_NEAR(boxes[1].real(20, 1), y0, 1e-6);
    EXPECT_NEAR(boxes[1].real(10, 3), x0 + 1000, 1e-6);
    const double r = 1000.0 / 60;
    EXPECT_NEAR(boxes[1].real(20, 2), y0 + r, 1e-6);
    EXPECT_NEAR(boxes[2].real(20, 1), y0 - 2 * r, 1e-6);
    EXPECT_NEAR(boxes[2].real(10, 3), x0 + 500 * 1.852, 1e-6);
}

}  // namespace

namespace {

// Checks that graticule positions are converted to the grid's own unit, by comparing labels and
// one cross with independently computed coordinates in feet.
TEST(DXFMapGraticules, GeographicGraticuleOnAFootGrid)
{
    using namespace ProjectionTest;
    const auto crs = californiaZone5Feet();
    auto projection = crs->create();
    ASSERT_TRUE(projection);
    DxfMapParms parms = nothingDrawn();
    // parms holds a plain pointer here, so the projection object above has to stay alive until
    // drawn has returned.
    parms.projection = projection.get();
    std::string errors;
    const auto all = drawn(parms, {6380000, 1860000, 0}, {6440000, 1920000, 0}, [&](DXFMapWriter& m) {
        m.writeGeographicGraticule();
        // Copied out because the map writer that holds the error text does not outlive the call.
        errors = m.errorsText();
    });
    EXPECT_EQ(errors, "");

    // Every position is in US feet, where cs2cs puts the meridian or the
    // parallel of the label on the sheet's edge; labels stand 720 ft (two
    // text heights) off the edge.
    const struct {
        const char* text;
        double x;
        double y;
    } labels[] = {
        {"118\xB0 26' 00\" W", 6430742.784, 1920000.0 + 720.0},
        {"118\xB0 26' 00\" W", 6430484.119, 1860000.0 - 720.0},
        {"118\xB0 25' 00\" W", 6435778.377, 1920000.0 + 720.0},
        {"118\xB0 25' 00\" W", 6435529.661, 1860000.0 - 720.0},
        {"34\xB0 07' 00\" N", 6380000.0 - 1440.0, 1865381.790},
        {"34\xB0 07' 00\" N", 6440000.0 + 1440.0, 1865082.683},
        {"34\xB0 16' 00\" N", 6380000.0 - 1440.0, 1919970.498},
        {"34\xB0 16' 00\" N", 6440000.0 + 1440.0, 1919670.854},
    };
    const auto texts = ofKind(all, "TEXT", "Geographic Graticule");
    for (const auto& l : labels) {
        // Text alone would not tell the two ends of a line apart, so the position must match as
        // well, within 0.06 ft.
        const auto at = std::find_if(texts.begin(), texts.end(), [&](const Entity& t) {
            return t.value(1) == l.text && std::fabs(t.real(10) - l.x) < 0.06 && std::fabs(t.real(20) - l.y) < 0.06;
        });
        EXPECT_NE(at, texts.end()) << l.text << " at " << l.x << " " << l.y;
    }

    // The cross of 34 07 N, 118 26 W is centred where cs2cs puts the point.
    const auto lines = ofKind(all, "POLYLINE", "Geographic Graticule");
    // The midpoint of the first two vertices of an arm is the centre of the cross, so finding one
    // arm with the right midpoint is enough.
    const auto cross = std::find_if(lines.begin(), lines.end(), [](const Entity& p) {
        return std::fabs((p.real(10, 1) + p.real(10, 2)) / 2 - 6430506.201) < 0.1
            && std::fabs((p.real(20, 1) + p.real(20, 2)) / 2 - 1865122.130) < 0.1;
    });
    EXPECT_NE(cross, lines.end());
}

}  // namespace
