#include "gui/crs/WorldMap.h"

#include "CrsTestSupport.h"
#include "epsg/model/CoordRefSys.h"
#include "geodesy/projections/ProjectionFactory.h"
#include "gui/crs/DictionaryFormRules.h"
#include "support/TempFolder.h"

#include <QApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>

#include <gtest/gtest.h>
#include <shapefil.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>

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

// The map's projection, World Mercator, from the reference database, which
// it reads its ellipsoid from: the database lives as long as the projection.
struct WorldMercator {
    std::unique_ptr<Domain::EPSG::EPSG_DB> reference;
    std::unique_ptr<Domain::EPSG::Projection> projection;

    explicit WorldMercator(CrsTest::DataFolder& data) : reference(data.openReference())
    {
        std::string reason;
        projection = Domain::EPSG::createProjection(reference->coordRefSysDAO().getByCode(3395), reason);
    }
};

TEST(WorldMap, SeaGraticuleAndCoastlines)
{
    REQUIRE_DATA_FOLDER(data);
    const WorldMercator world(data);
    const auto& mercator = world.projection;
    ASSERT_NE(mercator, nullptr);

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

// The labels go on at the size the map is shown, in the font given: at
// the picture's own size all of them, on a map shrunk to half only those
// with room, the equator's and Greenwich's among them; each one whole
// inside the map, none touching another, at the font's full height.
TEST(WorldMap, LabelsAtTheFontsSizeWithinTheMapShown)
{
    REQUIRE_DATA_FOLDER(data);
    const WorldMercator world(data);
    const auto& mercator = world.projection;
    ASSERT_NE(mercator, nullptr);
    const std::vector<Gui::WorldMapLabel> labels = Gui::worldMapLabels(*mercator);
    ASSERT_EQ(labels.size(), 22u);  // 150 W to 150 E by 30, 75 S to 75 N by 15

    QFont font = QApplication::font();
    font.setPointSize(9);
    const double lineHeight = QFontMetricsF(font).height();
    for (const QSize size : {QSize(Gui::kWorldMapWidth, Gui::kWorldMapHeight), QSize(320, 259), QSize(200, 162)}) {
        QImage shown(size, QImage::Format_RGB32);
        shown.fill(Qt::white);
        QPainter painter(&shown);
        const std::vector<QRectF> boxes = Gui::paintWorldMapLabels(painter, labels, size, font);
        painter.end();
        if (size.width() == Gui::kWorldMapWidth) {
            EXPECT_EQ(boxes.size(), labels.size());
        }
        ASSERT_GE(boxes.size(), 2u) << size.width();
        // Greenwich's at the foot of its line, the equator's on its line.
        EXPECT_TRUE(std::any_of(boxes.begin(), boxes.end(), [&](const QRectF& box) {
            return std::abs(box.center().x() - size.width() / 2.0) < 2.0 && box.bottom() == size.height();
        })) << size.width();
        EXPECT_TRUE(std::any_of(boxes.begin(), boxes.end(), [&](const QRectF& box) {
            return box.left() == 0.0 && std::abs(box.bottom() - size.height() / 2.0) < 2.0;
        })) << size.width();
        const QRectF map(0.0, 0.0, size.width(), size.height());
        for (std::size_t a = 0; a < boxes.size(); ++a) {
            EXPECT_TRUE(map.contains(boxes[a])) << size.width() << " label " << a;
            EXPECT_GE(boxes[a].height(), lineHeight - 0.01) << size.width();
            for (std::size_t b = a + 1; b < boxes.size(); ++b)
                EXPECT_FALSE(boxes[a].intersects(boxes[b])) << size.width() << " labels " << a << ", " << b;
        }
    }
}

}  // namespace WorldMapTest
