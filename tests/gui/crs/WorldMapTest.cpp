#include "gui/crs/WorldMap.h"

#include "CrsTestSupport.h"
#include "epsg/model/CoordRefSys.h"
#include "geodesy/projections/ProjectionFactory.h"
#include "gui/crs/DictionaryFormRules.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <shapefil.h>

#include <filesystem>

namespace WorldMapTest {

// A level-1 coastline file with one square island from 0 to 30 degrees
// east and 0 to 30 degrees north, as the plot reads it from "Maps".
void writeIsland(const std::string& databasesFolder)
{
    std::filesystem::create_directories(std::filesystem::path(databasesFolder) / "Maps");
    const std::string base = databasesFolder + "/Maps/GSHHS_i_L1";
    SHPHandle shp = SHPCreate((base + ".shp").c_str(), SHPT_POLYGON);
    ASSERT_NE(shp, nullptr);
    double x[] = {0, 0, 30, 30, 0};
    double y[] = {0, 30, 30, 0, 0};
    SHPObject* ring = SHPCreateSimpleObject(SHPT_POLYGON, 5, x, y, nullptr);
    SHPWriteObject(shp, -1, ring);
    SHPDestroyObject(ring);
    SHPClose(shp);
    DBFHandle dbf = DBFCreate((base + ".dbf").c_str());
    DBFAddField(dbf, "id", FTInteger, 10, 0);
    DBFWriteIntegerAttribute(dbf, 0, 0, 1);
    DBFClose(dbf);
    TestSupport::writeBytes(base + ".prj",
                            "GEOGCS[\"GCS_WGS_1984\",DATUM[\"D_WGS_1984\",SPHEROID[\"WGS_1984\",6378137.0,"
                            "298.257223563]],PRIMEM[\"Greenwich\",0.0],UNIT[\"Degree\",0.0174532925199433]]");
}

TEST(WorldMap, SeaGraticuleAndCoastlines)
{
    REQUIRE_DATA_FOLDER(data);
    auto reference = data.openReference();
    std::string reason;
    auto mercator = Domain::EPSG::createProjection(reference->coordRefSysDAO().getByCode(3395), reason);
    ASSERT_NE(mercator, nullptr) << reason;

    const QImage bare = Gui::buildWorldMap(*mercator, data.path());
    ASSERT_EQ(bare.size(), QSize(Gui::kWorldMapWidth, Gui::kWorldMapHeight));
    const QColor sea = bare.pixelColor(330, 240);
    // Greenwich and the equator are graticule lines through the centre.
    EXPECT_NE(bare.pixelColor(320, 100), sea);
    EXPECT_NE(bare.pixelColor(100, 259), sea);

    writeIsland(data.path());
    const QImage island = Gui::buildWorldMap(*mercator, data.path());
    // 10 and 20 degrees east and north lie on the island (off the 15-degree
    // lines); 45 degrees east and the south-west stay sea.
    EXPECT_NE(island.pixelColor(337, 241), sea);
    EXPECT_EQ(island.pixelColor(337, 241), island.pixelColor(355, 223));
    EXPECT_EQ(island.pixelColor(400, 245), sea);
    EXPECT_EQ(island.pixelColor(300, 280), sea);
}

}  // namespace WorldMapTest
