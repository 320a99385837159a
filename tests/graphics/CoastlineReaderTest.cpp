#include "graphics/CoastlineReader.h"

#include "epsgdb/EPSGDataPaths.h"
#include "epsgdb/EPSG_DB.h"
#include "epsg/model/CoordOp.h"
#include "foundation/AppDefinitions.h"
#include "geodesy/moduledata/EPSG_ModuleData.h"
#include "geodesy/projections/Projection.h"
#include "geodesy/transformations/CoordinateTransformation.h"
#include "support/TempFolder.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>
#include <shapefil.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

using TestSupport::TempFolder;

namespace {

using Ring = std::vector<std::pair<double, double>>;  // longitude, latitude

// A level-1 file set as GSHHS ships it (polygons, WGS 84 ".prj"), named in
// lower case: one record per entry, each a list of rings.
void writeCoastlines(const std::string& folder, const std::vector<std::vector<Ring>>& records)
{
    const std::string base = folder + "/gshhs_i_l1";
    SHPHandle h = SHPCreate((base + ".shp").c_str(), SHPT_POLYGON);
    ASSERT_NE(h, nullptr);
    for (const std::vector<Ring>& rings : records) {
        std::vector<int> starts;
        std::vector<double> x, y;
        for (const Ring& ring : rings) {
            starts.push_back(static_cast<int>(x.size()));
            for (const auto& [lon, lat] : ring) {
                x.push_back(lon);
                y.push_back(lat);
            }
        }
        SHPObject* obj = SHPCreateObject(SHPT_POLYGON, -1, static_cast<int>(starts.size()), starts.data(), nullptr,
                                         static_cast<int>(x.size()), x.data(), y.data(), nullptr, nullptr);
        SHPWriteObject(h, -1, obj);
        SHPDestroyObject(obj);
    }
    SHPClose(h);
    DBFHandle dbf = DBFCreate((base + ".dbf").c_str());
    DBFAddField(dbf, "id", FTInteger, 10, 0);
    for (std::size_t i = 0; i < records.size(); ++i)
        DBFWriteIntegerAttribute(dbf, static_cast<int>(i), 0, static_cast<int>(i));
    DBFClose(dbf);
    TestSupport::writeBytes(base + ".prj",
                            "GEOGCS[\"GCS_WGS_1984\",DATUM[\"D_WGS_1984\",SPHEROID[\"WGS_1984\",6378137.0,"
                            "298.257223563]],PRIMEM[\"Greenwich\",0.0],UNIT[\"Degree\",0.0174532925199433]]");
}

Ring box(double lon1, double lat1, double lon2, double lat2, bool clockwise)
{
    Ring r = {{lon1, lat1}, {lon1, lat2}, {lon2, lat2}, {lon2, lat1}, {lon1, lat1}};
    if (!clockwise)
        std::reverse(r.begin(), r.end());
    return r;
}

// The fixture: two islands inside the window (both orientations), one far
// outside, a ring crossing the window's east edge, a ring with a hole, and
// a "continent" from 0 to 170 degrees east reaching into the window.
std::vector<std::vector<Ring>> fixture()
{
    const Ring continent = {{0, 40}, {0, 53.5}, {2.4, 53.5}, {2.4, 53.1}, {170, 53.1}, {170, 40}, {0, 40}};
    return {
        {box(2.9, 54.4, 3.1, 54.6, true)},
        {box(3.4, 55.4, 3.6, 55.6, false)},
        {box(10, 60, 11, 61, true)},
        {box(3.8, 54.0, 4.3, 54.2, true)},
        {box(2.2, 53.2, 2.6, 53.6, true), box(2.3, 53.3, 2.5, 53.5, false)},
        {continent},
    };
}

// ED50 / UTM zone 31N from the reference database, with "ED50 to WGS 84
// (1)" (EPSG:1133) run from WGS 84.
class CoastlineReaderTest : public testing::Test {
protected:
    void SetUp() override
    {
        const std::string folder = TestSupport::referenceDatabasesFolder();
        if (!std::filesystem::exists(Domain::EPSG::referenceDBPath(folder)))
            GTEST_SKIP() << "no reference EPSG database";
        module = Domain::EPSG::EPSG_ModuleData::onReference(23031, folder);
        ASSERT_TRUE(module->ready()) << module->errorsText();
        const Domain::EPSG::CoordOp* op = module->referenceDB->coordOpDAO().getByCode(1133);
        ASSERT_NE(op, nullptr);
        std::string reason;
        options.transformation = Domain::EPSG::CoordinateTransformation::create(op, true, reason, folder);
        ASSERT_TRUE(options.transformation) << reason;
        options.projection = module->projection.get();
        options.databaseFolder = dir.str();
        options.detailLevel = 0;
        options.extent = App::MapExtent(2.0, 4.0, 53.0, 56.0);
        std::filesystem::create_directories(dir.path("Maps"));
        writeCoastlines(dir.path("Maps"), fixture());
    }

    TempFolder dir;
    std::unique_ptr<Domain::EPSG::EPSG_ModuleData> module;
    App::Coastlines::parms_struct options;
};

bool hasVertex(const App::GraphicsFileReader& reader, double e, double n, double tolerance)
{
    for (const App::GR_Polygon& p : reader.polygons)
        for (const App::GR_Point& v : p.points)
            if (std::fabs(v.x - e) <= tolerance && std::fabs(v.y - n) <= tolerance)
                return true;
    return false;
}

TEST_F(CoastlineReaderTest, ShoresOfTheWindowInTheDisplayCRS)
{
    options.drawLimitsBorder = true;
    auto reader = App::createCoastlinesReader(options);
    ASSERT_TRUE(reader->read()) << reader->errorsText();
    // The far island is skipped; every other ring, the hole included, stays.
    EXPECT_EQ(reader->polygons.size(), 6u);

    // The window's rectangle: the extreme eastings and northings of its
    // corners (cs2cs +proj=longlat +datum=WGS84 +to +proj=utm +zone=31
    // +ellps=intl +towgs84=-87,-98,-121).
    const double minE = 432983.4123, maxE = 567203.1392, minN = 5872949.4425, maxN = 6206744.0105;
    ASSERT_EQ(reader->lines.size(), 1u);
    ASSERT_EQ(reader->lines[0].points.size(), 5u);
    EXPECT_NEAR(reader->lines[0].points[0].x, minE, 1e-3);
    EXPECT_NEAR(reader->lines[0].points[2].x, maxE, 1e-3);
    EXPECT_NEAR(reader->lines[0].points[0].y, minN, 1e-3);
    EXPECT_NEAR(reader->lines[0].points[2].y, maxN, 1e-3);

    // The rectangle as the reader computed it.
    const double east = reader->lines[0].points[2].x;
    const double west = reader->lines[0].points[0].x;
    const double south = reader->lines[0].points[0].y;
    const double north = reader->lines[0].points[2].y;

    // Vertices as cs2cs gives them, within a millimetre.
    EXPECT_TRUE(hasVertex(*reader, 493601.2840, 6028244.0928, 1e-3));  // 2.9E 54.4N
    EXPECT_TRUE(hasVertex(*reader, 506553.6463, 6050498.1699, 1e-3));  // 3.1E 54.6N
    // Nothing outside the rectangle, nothing from the far side.
    for (const App::GR_Polygon& p : reader->polygons) {
        for (const App::GR_Point& v : p.points) {
            EXPECT_GE(v.x, west - 1e-6);
            EXPECT_LE(v.x, east + 1e-6);
            EXPECT_GE(v.y, south - 1e-6);
            EXPECT_LE(v.y, north + 1e-6);
            EXPECT_FALSE(v.hasZ);
        }
    }
    // The ring across the east edge is cut there.
    int onEastEdge = 0;
    for (const App::GR_Point& v : reader->polygons[2].points)
        onEastEdge += std::fabs(v.x - east) < 1e-6 ? 1 : 0;
    EXPECT_EQ(onEastEdge, 2);
}

TEST_F(CoastlineReaderTest, MissingFileAndUnknownLevel)
{
    options.detailLevel = 1;
    App::GraphicsFileReaderCoastlines reader(options);
    const std::string expected = (std::filesystem::path(dir.str()) / "Maps" / "GSHHS_h_L1.shp").string();
    EXPECT_EQ(reader.coastlinePath(), expected);
    EXPECT_FALSE(reader.read());
    EXPECT_EQ(reader.errors(), std::vector<std::string>{"Coastline file not found: " + expected});

    options.detailLevel = 3;
    App::GraphicsFileReaderCoastlines none(options);
    EXPECT_EQ(none.coastlinePath(), "");
    EXPECT_FALSE(none.read());
    EXPECT_TRUE(none.polygons.empty());
}

TEST_F(CoastlineReaderTest, WithoutAValidWindowNothingIsClipped)
{
    options.extent = App::MapExtent(2.0, 4.0, 54.0, 54.0);
    App::GraphicsFileReaderCoastlines reader(options);
    ASSERT_TRUE(reader.read());
    EXPECT_EQ(reader.polygons.size(), 7u);  // the far island and the whole continent too
    EXPECT_TRUE(reader.lines.empty());
}

}  // namespace
