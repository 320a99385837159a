// A whole drawing for ED50 / UTM zone 31N from the reference EPSG database:
// survey entities on two layers (one switched off) and the map sheet, kept
// as tests/data/dxf/golden_map.dxf and checked with GDAL's ogrinfo, ezdxf
// and PROJ's cs2cs.
//
// Regenerate the golden file with MARVOLEN_UPDATE_GOLDEN=1 and review it
// against the layout tables of the writer and the sheet.

#include "dxf/DXFFileReader.h"
#include "dxf/DXFMapWriter.h"

#include "support/TestPaths.h"
#include "DxfPairs.h"
#include "ToolRun.h"
#include "epsgdb/CoordOp_EPSG_DAO.h"
#include "epsgdb/CoordRefSys_EPSG_DAO.h"
#include "epsgdb/EPSGDataPaths.h"
#include "epsgdb/EPSG_DB.h"
#include "epsg/model/CoordOp.h"
#include "epsg/model/CoordRefSys.h"
#include "foundation/AppInfo.h"
#include "geodesy/projections/Projection.h"
#include "geodesy/projections/ProjectionFactory.h"
#include "geodesy/projections/TM_Projection.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace {

using namespace App;
using DxfTest::Entity;

// Four of the tests read this stored file rather than a fresh drawing, so a change in the writers
// reaches them only after the golden file has been regenerated.
const std::string kGolden = TestSupport::testDataDir() + "/dxf/golden_map.dxf";
// One degree in radians (pi / 180). Arc angles and the arguments of the projection's forward() are
// in radians, while labels and cs2cs output are in degrees.
constexpr double kDeg = 0.017453292519943295;

// SetUp() opens the database, looks up the CRS and builds the projection; parms() describes the
// sheet from them, and write() draws the survey entities and then the sheet around them. The tests
// either write a new drawing in a temporary folder or inspect the stored one with
// DxfTest::entitiesOf and outside tools. A skip in SetUp() also skips the tests that need nothing
// but the stored file.
class GoldenDrawing : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::string dbPath = Domain::EPSG::referenceDBPath(TestSupport::referenceDatabasesFolder());
        if (!std::filesystem::exists(dbPath))
            GTEST_SKIP() << "no reference EPSG database at " << dbPath;
        db_ = Domain::EPSG::EPSG_DB::openReferenceDB(dbPath, TestSupport::referenceDatabasesFolder());
        ASSERT_FALSE(db_->hasError());
        // The code is checked first because crs_ is dereferenced in parms() and handed to the
        // projection without a further test.
        ASSERT_TRUE(db_->coordRefSysDAO().exists(23031));
        crs_ = db_->coordRefSysDAO().getByCode(23031);
        std::string reason;
        // A failed creation gives an empty pointer and leaves its explanation in reason, which the
        // assertion prints.
        projection_ = Domain::EPSG::createProjection(crs_, reason);
        ASSERT_TRUE(projection_) << reason;
    }

    DxfMapParms parms() const
    {
        DxfMapParms p;
        p.title = "PREPLOT MAP";
        // The escapes are the UTF-8 bytes of an accented e. A hex escape runs on for as long as
        // hex digits follow, so a letter from a to f or a digit directly after one would be
        // swallowed; the t and the blank here end it.
        p.generalInfo = {{"Client", "North Sea Exploration"}, {"Survey", "Block 2/5 \xC3\xA9t\xC3\xA9 2024"}};
        p.versionNumber = "4";
        p.versionDescription = "Final preplot";
        p.unitName = "metre";
        p.projectionSummary = crs_->projectionSummary();
        // The transformation is optional: without code 1133 in the database the list stays as
        // constructed and the drawing is still written.
        if (db_->coordOpDAO().exists(1133))
            p.transformations = {db_->coordOpDAO().getByCode(1133)->transformationSummary()};
        // The parameters hold a bare pointer, and the fixture keeps ownership. The projection has
        // to outlive the map writer that uses it.
        p.projection = projection_.get();
        return p;
    }

    // Writes the drawing; with updateViewport the final sheet becomes the
    // viewport.
    void write(const std::string& path, bool updateViewport, DXF_Vertex* sheetLL = nullptr,
               DXF_Vertex* sheetUR = nullptr) const
    {
        // The survey area is 40 km wide and 50 km high. The map writer starts from these corners
        // and reports the corners of the finished sheet through lowerLeft() and upperRight().
        const DXF_Vertex ll{420000, 6180000, 0};
        const DXF_Vertex ur{460000, 6230000, 0};
        DXFFileWriter w;
        w.addLayer({"Survey", 3});
        // In DXF a negative layer colour means that the layer is switched off, so this is colour
        // 7, hidden. The GDAL and ezdxf tests both depend on the sign.
        w.addLayer({"Binning_Grid", -7});
        // Both layers are added before the file is opened. A failed assertion in this helper
        // returns only from write(), so the calling test runs on and fails again at its next check
        // of the file.
        ASSERT_TRUE(w.open(path, ll, ur));
        // Entities that set no layer or colour of their own take these, so the point below lands
        // on Survey in colour 3 while the polygon overrides the colour with 1.
        w.setDefaults({"Survey", 3, ""});
        DXF_Point point;
        point.x = 440000;
        point.y = 6205000;
        w.writePoint(point);
        DXF_Polyline line;
        line.vertices = {{425000, 6185000, 0}, {455000, 6185000, 0}, {455000, 6225000, 0}};
        w.writePolyline(line);
        DXF_Polyline polygon;
        // Flag 1 closes the polyline: four vertices make the whole rectangle, with no repeated
        // first corner.
        polygon.flags = 1;
        polygon.colour = 1;
        polygon.vertices = {{430000, 6190000, 0}, {450000, 6190000, 0}, {450000, 6220000, 0}, {430000, 6220000, 0}};
        w.writePolyline(polygon);
        DXF_Circle circle;
        circle.x = 440000;
        circle.y = 6205000;
        circle.radius = 2500;
        w.writeCircle(circle);
        DXF_Arc arc;
        arc.x = 440000;
        arc.y = 6205000;
        arc.radius = 5000;
        arc.startAngle = 0.0;
        // The arc's angles are passed in radians, so the quarter circle ends at 90 * kDeg, about
        // 1.5708.
        arc.endAngle = 90 * kDeg;
        w.writeArc(arc);
        DXF_Text text;
        // The writer is given UTF-8, here an accented e and a degree sign in four bytes. The file
        // holds them as the two bytes E9 B0, which SheetContent looks for, and ogrinfo prints them
        // as UTF-8 again.
        text.text = "\xC3\xA9\xC2\xB0";
        text.height = 500;
        text.rotation = 15;
        text.x = 441000;
        text.y = 6206000;
        w.writeText(text);
        // From here on the defaults put entities on the hidden layer, in colour 5 instead of the
        // layer's own 7. That is why ogrinfo reports a blue pen for the grid.
        w.setDefaults({"Binning_Grid", 5, ""});
        DXF_Polyline grid;
        grid.flags = 1;
        grid.vertices = {{432000, 6192000, 0}, {448000, 6192000, 0}, {448000, 6218000, 0}, {432000, 6218000, 0}};
        w.writePolyline(grid);

        DXFMapWriter map(w, parms(), ll, ur);
        // A fixed clock keeps the printed date the same on every run, without which the byte
        // comparison would fail from one day to the next.
        map.setClock([] { return std::time_t(1709640000); });  // 05 Mar 2024, 12:00 UTC
        map.writeMap();
        EXPECT_FALSE(map.hasErrors()) << map.errorsText();
        // The sheet's corners are final only after writeMap(), and the viewport has to be
        // rewritten while the file is still open.
        if (updateViewport)
            w.updateViewport(map.lowerLeft(), map.upperRight());
        if (sheetLL)
            *sheetLL = map.lowerLeft();
        if (sheetUR)
            *sheetUR = map.upperRight();
        ASSERT_TRUE(w.close()) << w.errorsText();
    }

    std::unique_ptr<Domain::EPSG::EPSG_DB> db_;
    Domain::EPSG::CoordRefSys* crs_ = nullptr;
    std::unique_ptr<Domain::EPSG::Projection> projection_;
};

// The footer names the program's version; the rest must match byte for byte.
std::string withoutVersion(std::string bytes)
{
    // Replaces the text between the footer's prefix and the end of its line, so that a line ending
    // in "4.2" and one ending in "4.3" both end in "<version>". Only the first footer is changed,
    // and bytes without one come back as they were. If no line end follows, end is npos and
    // replace() cuts the huge count down to the rest of the string.
    const std::string footer = "ZELK Limited - ";
    const std::size_t at = bytes.find(footer);
    if (at != std::string::npos) {
        const std::size_t end = bytes.find("\r\n", at);
        bytes.replace(at, end - at, footer + "<version>");
    }
    return bytes;
}

TEST_F(GoldenDrawing, MatchesTheReviewedFile)
{
    TestSupport::TempFolder folder;
    const std::string path = folder.path("golden_map.dxf");
    write(path, true);
    const std::string bytes = TestSupport::bytesOf(path);
    // Only the variable's presence counts, so even an empty value or 0 rewrites the golden file.
    // The comparison below then sets the new bytes against themselves and proves nothing; the
    // change has to be judged by reading the file.
    if (std::getenv("MARVOLEN_UPDATE_GOLDEN"))
        TestSupport::writeBytes(kGolden, bytes);
    ASSERT_TRUE(std::filesystem::exists(kGolden));
    EXPECT_EQ(withoutVersion(bytes), withoutVersion(TestSupport::bytesOf(kGolden)));

    // The viewport rewrite leaves the size unchanged.
    const std::string plain = folder.path("plain.dxf");
    write(plain, false);
    EXPECT_EQ(std::filesystem::file_size(plain), std::filesystem::file_size(path));
    // The same size alone would also hold if the viewport had never been rewritten, so the
    // contents have to differ.
    EXPECT_NE(TestSupport::bytesOf(plain), bytes);
}

TEST_F(GoldenDrawing, SheetContent)
{
    const std::vector<Entity> all = DxfTest::entitiesOf(TestSupport::bytesOf(kGolden));
    std::map<std::string, int> perLayer;
    std::map<std::string, int> colours;
    std::vector<std::string> texts;
    for (const Entity& e : all) {
        ++perLayer[e.value(8)];
        // The key joins layer and colour, for example "Projected Graticule 252". Layer names may
        // contain blanks, so the loop below splits at the last one.
        ++colours[e.value(8) + " " + e.value(62)];
        if (e.kind() == "TEXT")
            texts.push_back(e.value(1));
    }
    // The six are the point, the open line, the polygon, the circle, the arc and the text; a
    // polyline counts once, whatever its number of vertices.
    EXPECT_EQ(perLayer["Survey"], 6);
    EXPECT_EQ(perLayer["Binning_Grid"], 1);
    EXPECT_EQ(perLayer["Border"], 1);
    EXPECT_GT(perLayer["Projected Graticule"], 10);
    EXPECT_GT(perLayer["Geographic Graticule"], 10);
    EXPECT_GT(perLayer["Info"], 30);
    for (const auto& [layerColour, count] : colours) {
        const std::string layer = layerColour.substr(0, layerColour.rfind(' '));
        // The survey layers carry their own colours. On the sheet's layers each entity has to be
        // grey 252, so one stray colour there fails the test.
        if (layer != "Survey" && layer != "Binning_Grid") {
            EXPECT_EQ(layerColour, layer + " 252");
        }
    }
    const auto has = [&texts](const std::string& t) { return std::find(texts.begin(), texts.end(), t) != texts.end(); };
    EXPECT_TRUE(has("\xE9\xB0"));
    EXPECT_TRUE(has("CRS: 23031 ED50 / UTM zone 31N"));
    // The datum may be listed under either code, so both spellings are accepted.
    EXPECT_TRUE(has("230 European Datum 1950") || has("6230 European Datum 1950"));
    EXPECT_TRUE(has("7022 International 1924"));
    EXPECT_TRUE(has("6378388.000"));
    EXPECT_TRUE(has("297.000"));
    EXPECT_TRUE(has("9807 Transverse Mercator"));
    EXPECT_TRUE(has("05 Mar 2024"));
    EXPECT_TRUE(has("Version 4: Final preplot"));
    EXPECT_TRUE(has("Kilometres"));
    EXPECT_TRUE(has("Nautical Miles"));
    EXPECT_TRUE(has("002\xB0 00' 00\" E"));
}

TEST_F(GoldenDrawing, GdalOpensEveryEntity)
{
    const std::string ogrinfo = DxfTest::systemTool("ogrinfo");
    if (ogrinfo.empty())
        GTEST_SKIP() << "ogrinfo (gdal-bin) is not installed";
    const DxfTest::ToolResult r = DxfTest::runTool({ogrinfo, "-al", "-q", kGolden});
    ASSERT_TRUE(r.ran);
    EXPECT_EQ(r.exitCode, 0);
    // Warnings go to the error stream and need not change the exit code, so the stream has to be
    // empty as well.
    EXPECT_EQ(r.err, "");
    // One feature per entity (a POLYLINE with its vertices is one).
    const std::vector<Entity> all = DxfTest::entitiesOf(TestSupport::bytesOf(kGolden));
    std::size_t features = 0;
    // Each search starts one character past the last hit; starting at the hit itself would find it
    // again without end.
    for (std::size_t at = r.out.find("OGRFeature("); at != std::string::npos; at = r.out.find("OGRFeature(", at + 1))
        ++features;
    EXPECT_EQ(features, all.size());
    // Geometry, layer, colour and text of the survey entities.
    const std::string out = r.out;
    EXPECT_NE(out.find("POINT Z (440000 6205000 0)"), std::string::npos);
    EXPECT_NE(out.find("LINESTRING Z (425000 6185000 0,455000 6185000 0,455000 6225000 0)"), std::string::npos);
    EXPECT_NE(out.find("Text (String) = \xC3\xA9\xC2\xB0"), std::string::npos);
    EXPECT_NE(out.find("Layer (String) = Binning_Grid"), std::string::npos);
    EXPECT_NE(out.find("Layer (String) = Geographic Graticule"), std::string::npos);
    EXPECT_NE(out.find("PEN(c:#ff0000"), std::string::npos);   // the polygon's colour 1
    EXPECT_NE(out.find("PEN(c:#00ff00"), std::string::npos);   // layer Survey, colour 3
    EXPECT_NE(out.find("PEN(c:#989898)"), std::string::npos);  // the sheet's grey 252
    // The switched-off layer is hidden: its features carry a transparent pen.
    const std::size_t grid = out.find("Layer (String) = Binning_Grid");
    const std::size_t style = out.find("Style = ", grid);
    ASSERT_NE(style, std::string::npos);
    // The last two hex digits are the opacity: 0000ff is the blue of colour 5, and 00 makes it
    // invisible.
    EXPECT_EQ(out.substr(style, out.find('\n', style) - style), "Style = PEN(c:#0000ff00)");
}

TEST_F(GoldenDrawing, EzdxfReadsAndAuditsIt)
{
    const std::string python = DxfTest::pythonWithEzdxf();
    if (python.empty())
        GTEST_SKIP() << "python3 with ezdxf (python3-ezdxf) is not installed";
    // The script prints the version, the number of problems and the number of entities first,
    // because the test reads them in that order; the layer lines are searched as text. Fixes are
    // added to the errors so that a defect ezdxf repairs while auditing counts as well.
    const char* script = R"PY(
import sys, collections, ezdxf
doc = ezdxf.readfile(sys.argv[1])
auditor = doc.audit()
print(doc.dxfversion)
print(len(auditor.errors) + len(auditor.fixes))
print(len(doc.modelspace()))
for layer in doc.layers:
    print("LAYER", layer.dxf.name, layer.dxf.color, layer.is_off())
)PY";
    const DxfTest::ToolResult r = DxfTest::runTool({python, "-c", script, kGolden});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::istringstream in(r.out);
    std::string version;
    // With no output at all, reading the version fails first and leaves this at -1, so a silent
    // script cannot pass for zero errors.
    int errors = -1;
    std::size_t entities = 0;
    in >> version >> errors >> entities;
    // AC1009 is the version mark of an R12 file.
    EXPECT_EQ(version, "AC1009");
    EXPECT_EQ(errors, 0) << r.out;
    EXPECT_EQ(entities, DxfTest::entitiesOf(TestSupport::bytesOf(kGolden)).size());
    EXPECT_NE(r.out.find("LAYER Binning_Grid -7 True"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("LAYER Survey 3 False"), std::string::npos) << r.out;
    // Recovering, as a CAD QC does, repairs nothing (an R12 file has no
    // OBJECTS section, for one).
    const DxfTest::ToolResult recovered = TestSupport::ezdxfRecover(kGolden);
    ASSERT_EQ(recovered.exitCode, 0) << recovered.err;
    EXPECT_EQ(recovered.out, "");
}

// Each graticule tick starts on the meridian or parallel its label names,
// within 0.1 m, by PROJ's cs2cs (EPSG:23031 to ED50 latitude, longitude):
//   cs2cs -f %.10f EPSG:23031 EPSG:4230
TEST_F(GoldenDrawing, TicksLieOnTheirMeridianOrParallel)
{
    const std::string cs2cs = DxfTest::systemTool("cs2cs");
    if (cs2cs.empty())
        GTEST_SKIP() << "cs2cs (proj-bin) is not installed";
    const std::vector<Entity> all = DxfTest::entitiesOf(TestSupport::bytesOf(kGolden));
    struct Label {
        double x, y, value;  // value in degrees, signed
        int edge;            // 0 top, 1 bottom, 2 right, 3 left
    };
    std::vector<Label> labels;
    std::vector<std::pair<double, double>> tickStarts;
    for (const Entity& e : all) {
        if (e.value(8) != "Geographic Graticule")
            continue;
        if (e.kind() == "TEXT") {
            int d = 0, m = 0, s = 0;
            char h = ' ';
            const std::string t = e.value(1);
            // Reads a label such as 002\xB0 00' 00" E into 2, 0, 0 and E, giving 2.0 degrees; 30
            // minutes would add 0.5. All four fields must be read, so a change of label format
            // fails here instead of yielding a wrong value.
            ASSERT_EQ(std::sscanf(t.c_str(), "%d\xB0 %d' %d\" %c", &d, &m, &s, &h), 4) << t;
            double v = d + m / 60.0 + s / 3600.0;
            if (h == 'S' || h == 'W')
                v = -v;
            // The edge follows from the text's alignment. A longitude label with vertical
            // alignment 1 stands on its insertion point, above the top edge; a latitude label with
            // horizontal alignment 0 runs rightwards from it, beyond the right edge.
            const int edge = (h == 'E' || h == 'W') ? (e.value(73) == "1" ? 0 : 1) : (e.value(72) == "0" ? 2 : 3);
            labels.push_back({e.real(10), e.real(20), v, edge});
        }
    }
    // Without a minimum, a sheet with no graticule labels would pass the comparison loop
    // unchecked.
    ASSERT_GE(labels.size(), 8u);
    // A tick is the polyline after its label's ... the two are written tick
    // first: the polyline right before each label.
    for (std::size_t i = 1; i < all.size(); ++i)
        if (all[i].kind() == "TEXT" && all[i].value(8) == "Geographic Graticule")
            tickStarts.emplace_back(all[i - 1].real(10, 1), all[i - 1].real(20, 1));
    ASSERT_EQ(tickStarts.size(), labels.size());
    std::string input;
    for (const auto& p : tickStarts) {
        char line[80];
        std::snprintf(line, sizeof line, "%.3f %.3f\n", p.first, p.second);
        input += line;
    }
    // The tool answers line by line in input order, latitude before longitude, which lets the loop
    // below read its output alongside the labels.
    const DxfTest::ToolResult r = DxfTest::runTool({cs2cs, "-f", "%.10f", "EPSG:23031", "EPSG:4230"}, input);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::istringstream out(r.out);
    for (const Label& label : labels) {
        double lat = 0, lon = 0, z = 0;
        ASSERT_TRUE(out >> lat >> lon >> z);
        // A label at the top or bottom names a meridian, so only the longitude is compared; one at
        // the sides names a parallel, and only the latitude counts.
        const bool meridian = label.edge <= 1;
        // Turns the small angular difference into metres on a sphere with the ellipsoid's
        // semi-major axis, which is close enough for a limit of 0.1 m. For latitude, 0.000001
        // degrees is about 0.11 m and fails; for longitude the cosine shrinks it, at 56 degrees
        // north to about 0.06 m.
        const double metres = meridian ? (lon - label.value) * kDeg * 6378388.0 * std::cos(lat * kDeg)
                                       : (lat - label.value) * kDeg * 6378388.0;
        EXPECT_LT(std::fabs(metres), 0.1) << "label " << label.value << " edge " << label.edge;
    }
}

// A projection that cannot convert east of 2.2 degrees: the label passes
// stop at the first failure with one error text, the crosses west of it
// are still drawn and the sheet is completed.
class FailingEastTM : public Domain::EPSG::TM_Projection {
public:
    using TM_Projection::TM_Projection;
    bool forward(double lat, double lon, double& easting, double& northing, bool withScaleAndConvergence,
                 double& convergence, double& scale) const override
    {
        // The longitude arrives in radians. The survey area runs from about 1.7 to 2.36 degrees
        // east, so the limit falls inside it and conversions both succeed and fail within one
        // sheet.
        if (lon > 2.2 * kDeg)
            return false;
        return TM_Projection::forward(lat, lon, easting, northing, withScaleAndConvergence, convergence, scale);
    }
};

TEST_F(GoldenDrawing, ConversionFailuresEndTheLabelPasses)
{
    FailingEastTM failing(crs_);
    // The projection is constructed directly here, so the test calls setUp() itself and checks for
    // errors before the map writer uses it.
    failing.setUp();
    ASSERT_FALSE(failing.hasError()) << failing.errorText();
    DxfMapParms p = parms();
    // Replaces the fixture's working projection with the local one, which is declared before the
    // map writer and so outlives it.
    p.projection = &failing;
    p.drawProjectedGraticule = false;
    TestSupport::TempFolder folder;
    const std::string path = folder.path("f.dxf");
    DXFFileWriter w;
    ASSERT_TRUE(w.open(path, {420000, 6180000, 0}, {460000, 6230000, 0}));
    DXFMapWriter map(w, p, {420000, 6180000, 0}, {460000, 6230000, 0});
    map.writeMap();
    // The whole text is compared, so a second message from another failed conversion would show up
    // as a difference.
    EXPECT_EQ(map.errorsText(),
              "Error when performing geodetic conversion, please check parameters.\n DXF file may be invalid.\n");
    ASSERT_TRUE(w.close());
    const std::vector<Entity> all = DxfTest::entitiesOf(TestSupport::bytesOf(path));
    int labels = 0;
    int segments = 0;
    for (const Entity& e : all) {
        if (e.value(8) != "Geographic Graticule")
            continue;
        if (e.kind() == "TEXT")
            ++labels;
        else
            ++segments;
    }
    EXPECT_GT(labels, 0);
    // Each label comes with one tick, so ticks alone give as many segments as labels. With 5
    // labels at least 11 segments are needed, of which 6 or more must belong to crosses.
    EXPECT_GT(segments, 2 * labels);  // crosses west of 2.2 degrees
    // Fewer labels than the whole sheet has; the panel is still drawn.
    const std::vector<Entity> whole = DxfTest::entitiesOf(TestSupport::bytesOf(kGolden));
    const auto graticuleLabels = std::count_if(whole.begin(), whole.end(), [](const Entity& e) {
        return e.kind() == "TEXT" && e.value(8) == "Geographic Graticule";
    });
    // The stored drawing has the same extents and a working projection, which makes its label
    // count the measure for an uninterrupted pass.
    EXPECT_LT(labels, graticuleLabels);
    EXPECT_TRUE(std::any_of(all.begin(), all.end(),
                            [](const Entity& e) { return e.kind() == "TEXT" && e.value(1) == "Nautical Miles"; }));
}

// The crosses of the geographic graticule lie along the meridian and the
// parallel through them, also for a projection that is not conformal:
// DHDN / Soldner Berlin (Cassini-Soldner), each cross's first arm against
// the meridian's grid bearing by PROJ's cs2cs (the CRS's axes are northing,
// easting):
//   cs2cs -f %.10f EPSG:3068 EPSG:4314, then back with the latitude raised.
TEST(GraticuleCrosses, FollowTheMeridianOnACassiniGrid)
{
    const std::string cs2cs = DxfTest::systemTool("cs2cs");
    if (cs2cs.empty())
        GTEST_SKIP() << "cs2cs (proj-bin) is not installed";
    const std::string dbPath = Domain::EPSG::referenceDBPath(TestSupport::referenceDatabasesFolder());
    if (!std::filesystem::exists(dbPath))
        GTEST_SKIP() << "no reference EPSG database at " << dbPath;
    auto db = Domain::EPSG::EPSG_DB::openReferenceDB(dbPath, TestSupport::referenceDatabasesFolder());
    ASSERT_FALSE(db->hasError());
    ASSERT_TRUE(db->coordRefSysDAO().exists(3068));
    const Domain::EPSG::CoordRefSys* crs = db->coordRefSysDAO().getByCode(3068);
    std::string reason;
    auto projection = Domain::EPSG::createProjection(crs, reason);
    ASSERT_TRUE(projection) << reason;

    DxfMapParms p;
    p.unitName = "metre";
    p.projectionSummary = crs->projectionSummary();
    p.projection = projection.get();
    p.drawProjectedGraticule = false;
    // The area is 140 km wide and 100 km high, enough for the meridians to turn noticeably away
    // from grid north towards its sides. Negative coordinates are ordinary values here.
    const DXF_Vertex ll{-30000, -40000, 0};
    const DXF_Vertex ur{110000, 60000, 0};
    TestSupport::TempFolder folder;
    const std::string path = folder.path("cassini.dxf");
    DXFFileWriter w;
    ASSERT_TRUE(w.open(path, ll, ur));
    DXFMapWriter map(w, p, ll, ur);
    map.writeMap();
    EXPECT_FALSE(map.hasErrors()) << map.errorsText();
    ASSERT_TRUE(w.close());

    // A cross is two segments of one midpoint, written one after the other.
    struct Arm {
        double x1, y1, x2, y2;
    };
    std::vector<Arm> arms;
    for (const Entity& e : DxfTest::entitiesOf(TestSupport::bytesOf(path))) {
        // Indices 1 and 2 are the two vertices of a segment; index 0 is the point in the
        // POLYLINE's own record.
        if (e.value(8) == "Geographic Graticule" && e.kind() != "TEXT")
            arms.push_back({e.real(10, 1), e.real(20, 1), e.real(10, 2), e.real(20, 2)});
    }
    std::vector<Arm> first;
    for (std::size_t i = 1; i < arms.size(); ++i) {
        const Arm& a = arms[i - 1];
        const Arm& b = arms[i];
        // Compares sums of end points, that is, twice the midpoints, so 0.3 allows the midpoints
        // to differ by 0.15 in each axis. This tells the two arms of a cross from the ticks, which
        // have no partner with the same middle.
        if (std::fabs((a.x1 + a.x2) - (b.x1 + b.x2)) < 0.3 && std::fabs((a.y1 + a.y2) - (b.y1 + b.y2)) < 0.3) {
            first.push_back(a);
            // Steps past the second arm. With segments A B C D forming two crosses, A and B pair
            // at i = 1 and the next comparison is C with D at i = 3, never B with C.
            ++i;
        }
    }
    ASSERT_GE(first.size(), 4u);
    std::string centres;
    for (const Arm& a : first) {
        char line[80];
        // The northing goes first, as the CRS's axis order demands; swapped values would still
        // convert, but to another place.
        std::snprintf(line, sizeof line, "%.3f %.3f\n", (a.y1 + a.y2) / 2, (a.x1 + a.x2) / 2);
        centres += line;
    }
    const DxfTest::ToolResult geog = DxfTest::runTool({cs2cs, "-f", "%.10f", "EPSG:3068", "EPSG:4314"}, centres);
    ASSERT_EQ(geog.exitCode, 0) << geog.err;
    std::istringstream in(geog.out);
    std::string north;
    for (std::size_t i = 0; i < first.size(); ++i) {
        double lat = 0, lon = 0, z = 0;
        ASSERT_TRUE(in >> lat >> lon >> z);
        char line[80];
        // Raising the latitude by 0.001 degrees moves the point about 111 m north along its
        // meridian. Back in the grid, the line from the centre to that point shows the meridian's
        // direction.
        std::snprintf(line, sizeof line, "%.10f %.10f\n", lat + 0.001, lon);
        north += line;
    }
    const DxfTest::ToolResult grid = DxfTest::runTool({cs2cs, "-f", "%.4f", "EPSG:4314", "EPSG:3068"}, north);
    ASSERT_EQ(grid.exitCode, 0) << grid.err;
    std::istringstream out(grid.out);
    double largest = 0.0;
    for (const Arm& a : first) {
        double x = 0, y = 0, z = 0;
        // The output is in axis order again, so y is read before x.
        ASSERT_TRUE(out >> y >> x >> z);
        const double cx = (a.x1 + a.x2) / 2;
        const double cy = (a.y1 + a.y2) / 2;
        // With the easting difference as first argument, atan2 gives a bearing clockwise from grid
        // north: 0.5 m east over 111 m north is about 0.0045 radians.
        const double meridian = std::atan2(x - cx, y - cy);
        // Taken from the second end to the first, because the arm is expected to start at its
        // northern end; an arm drawn the other way round would be off by pi.
        const double arm = std::atan2(a.x1 - a.x2, a.y1 - a.y2);
        // The tolerance is about 0.01 degrees. Rounding the centre to a millimetre shifts a
        // bearing over 111 m by only some 0.000005 radians, far below it.
        EXPECT_NEAR(arm, meridian, 2e-4) << "cross at " << cx << " " << cy;
        largest = std::max(largest, std::fabs(meridian));
    }
    // If no meridian leaned, arms drawn straight along grid north would pass too. The required
    // lean is 25 times the tolerance, so such arms are caught.
    EXPECT_GT(largest, 0.005);  // the sheet reaches where the meridians lean
}

}  // namespace
