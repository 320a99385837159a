#include "graphicsbase/EPSGGraphicsFileCoordConverter.h"

#include "epsgdb/CoordOp_EPSG_DAO.h"
#include "epsgdb/EPSGDataPaths.h"
#include "epsgdb/EPSG_DB.h"
#include "epsg/model/CoordRefSys.h"
#include "foundation/AppDefinitions.h"
#include "geodesy/moduledata/EPSG_ModuleData.h"
#include "geodesy/projections/Projection.h"
#include "geodesy/transformations/CoordinateTransformation.h"
#include "graphics/GraphicsFileReaders.h"
#include "support/TempFolder.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

namespace {

// The display side of a conversion: a projected CRS of the reference
// database and, when asked, an operation of it run from WGS 84.
struct ConverterDisplay {
    std::unique_ptr<Domain::EPSG::EPSG_ModuleData> module;
    std::shared_ptr<Domain::EPSG::CoordinateTransformation> fromWGS84;
    std::string error;

    ConverterDisplay(int crsCode, int operationCode)
    {
        const std::string folder = TestSupport::referenceDatabasesFolder();
        module = Domain::EPSG::EPSG_ModuleData::onReference(crsCode, folder);
        if (!module->ready()) {
            error = module->errorsText();
            return;
        }
        if (operationCode != 0) {
            const Domain::EPSG::CoordOp* op = module->referenceDB->coordOpDAO().getByCode(operationCode);
            if (op == nullptr) {
                error = "no operation " + std::to_string(operationCode);
                return;
            }
            fromWGS84 = Domain::EPSG::CoordinateTransformation::create(op, true, error, folder);
        }
    }

    std::unique_ptr<App::EPSGGraphicsFileCoordConverter> converter(bool geographic = false) const
    {
        return std::make_unique<App::EPSGGraphicsFileCoordConverter>(
            geographic ? nullptr : module->projection.get(), fromWGS84, TestSupport::referenceDatabasesFolder());
    }
};

std::string converterFixture(const std::string& name)
{
    return TestSupport::testDataDir() + "/graphics/" + name;
}

class EPSGGraphicsFileCoordConverterTest : public testing::Test {
protected:
    void SetUp() override
    {
        if (!std::filesystem::exists(Domain::EPSG::referenceDBPath(TestSupport::referenceDatabasesFolder())))
            GTEST_SKIP() << "no reference EPSG database";
        App::installGraphicsReaders();
    }
};

// Shapefiles made by ogr2ogr (the ED50 one with TOWGS84 added to its ".prj"),
// read into another CRS; expected values from cs2cs:
//   +proj=longlat +datum=WGS84 +to +proj=utm +zone=31 +ellps=intl +towgs84=-87,-98,-121
//   +proj=utm +zone=31 +ellps=intl +towgs84=-87,-98,-121 +to +proj=utm +zone=31 +datum=WGS84
//   EPSG:2263 EPSG:32618
TEST_F(EPSGGraphicsFileCoordConverterTest, ShapefilesIntoTheDisplayCRSAsCs2cs)
{
    struct Case {
        const char* file;
        int displayCRS;
        int operation;  // run from WGS 84; 0 none
        bool geographic;  // display in degrees
        double x, y, tolerance;
    };
    const Case cases[] = {
        {"wgs84_point.shp", 23031, 1133, false, 467515.126, 6011664.773, 1e-3},
        {"ed50_utm31_point.shp", 32631, 0, false, 467422.049, 6011452.729, 1e-3},
        {"ny_ftus_point.shp", 32618, 0, false, 589261.435, 4507725.591, 1e-3},
        // The ED50 point was rounded to the millimetre.
        {"ed50_utm31_point.shp", 32631, 0, true, 2.5, 54.25, 1e-7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " into " + std::to_string(c.displayCRS));
        ConverterDisplay display(c.displayCRS, c.operation);
        ASSERT_TRUE(display.error.empty()) << display.error;
        auto reader = App::createGraphicsFileReader(converterFixture(c.file));
        ASSERT_NE(reader, nullptr);
        reader->setCoordConverter(display.converter(c.geographic));
        ASSERT_TRUE(reader->read()) << reader->errorsText();
        ASSERT_EQ(reader->points.size(), 1u);
        EXPECT_NEAR(reader->points[0].x, c.x, c.tolerance);
        EXPECT_NEAR(reader->points[0].y, c.y, c.tolerance);
    }
}

TEST_F(EPSGGraphicsFileCoordConverterTest, PolylineVerticesAndPreparedSteps)
{
    ConverterDisplay display(23031, 1133);
    ASSERT_TRUE(display.error.empty()) << display.error;
    auto reader = App::createGraphicsFileReader(converterFixture("wgs84_line.shp"));
    auto converter = display.converter();
    App::EPSGGraphicsFileCoordConverter* raw = converter.get();
    reader->setCoordConverter(std::move(converter));
    ASSERT_TRUE(reader->read()) << reader->errorsText();
    // A WGS 84 file CRS needs no shift of its own; only the display's.
    EXPECT_TRUE(raw->ready);
    EXPECT_FALSE(raw->hasFileToWGS84());
    EXPECT_EQ(raw->fileProjection(), nullptr);
    ASSERT_EQ(reader->polylines.size(), 1u);
    ASSERT_EQ(reader->polylines[0].parts.size(), 1u);
    const std::vector<App::GR_Point>& v = reader->polylines[0].parts[0].points;
    ASSERT_EQ(v.size(), 3u);
    const double expected[3][2] = {{460952.2978, 6006152.3638}, {467515.126, 6011664.773}, {474062.2497, 6017186.5114}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(v[i].x, expected[i][0], 1e-3) << i;
        EXPECT_NEAR(v[i].y, expected[i][1], 1e-3) << i;
    }

    // A projected file CRS with a shift has both.
    auto ed50 = App::createGraphicsFileReader(converterFixture("ed50_utm31_point.shp"));
    auto second = display.converter();
    raw = second.get();
    ed50->setCoordConverter(std::move(second));
    ASSERT_TRUE(ed50->read()) << ed50->errorsText();
    EXPECT_TRUE(raw->hasFileToWGS84());
    EXPECT_NE(raw->fileProjection(), nullptr);
    // ED50 -> WGS 84 by the file's shift, back to ED50 by 1133: the same
    // three translations, so the point comes back.
    EXPECT_NEAR(ed50->points[0].x, 467515.126, 1e-3);
    EXPECT_NEAR(ed50->points[0].y, 6011664.773, 1e-3);
}

// With the display's datum known (ED50 with the shift of EPSG 1133): a file
// on it is not shifted, with the same shift in its ".prj" or none (as GDAL
// writes ED50), and keeps its coordinates exactly; a file on a
// datum without a shift is converted as if on WGS 84, unless survey input
// asks for a known shift.
TEST_F(EPSGGraphicsFileCoordConverterTest, AFileOnTheDisplayDatumIsNotShifted)
{
    ConverterDisplay display(23031, 1133);
    ASSERT_TRUE(display.error.empty()) << display.error;
    Domain::ProjectionSummary datum = display.module->projectCRS->projectionSummary();
    datum.toWgs84.dX = -87.0;
    datum.toWgs84.dY = -98.0;
    datum.toWgs84.dZ = -121.0;
    TestSupport::TempFolder dir;
    const std::string withShift = TestSupport::bytesOf(converterFixture("ed50_utm31_point.prj"));
    std::string noShift = withShift;
    noShift.erase(noShift.find(",TOWGS84["), std::string(",TOWGS84[-87,-98,-121,0,0,0,0]").size());
    std::string clarke = noShift;
    clarke.replace(clarke.find("SPHEROID[\"International_1924\",6378388.0,297.0]"),
                   std::string("SPHEROID[\"International_1924\",6378388.0,297.0]").size(),
                   "SPHEROID[\"Clarke_1866\",6378206.4,294.978698213898]");
    struct Case {
        const char* label;
        std::string prj;
        bool requireShift;
        bool converted;
        bool onDatum;
    };
    const Case cases[] = {
        {"its shift", withShift, false, true, true},
        {"no shift", noShift, true, true, true},
        {"another ellipsoid", clarke, false, true, false},
        {"another ellipsoid, a shift required", clarke, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string name = "p" + std::to_string(&c - cases);
        for (const char* ext : {".shp", ".shx", ".dbf"})
            std::filesystem::copy_file(converterFixture(std::string("ed50_utm31_point") + ext), dir.path(name + ext));
        TestSupport::writeBytes(dir.path(name + ".prj"), c.prj);
        auto reader = App::createGraphicsFileReader(dir.path(name + ".shp"));
        auto converter = display.converter();
        converter->setDisplayDatum(datum);
        converter->requireDatumShift = c.requireShift;
        App::EPSGGraphicsFileCoordConverter* raw = converter.get();
        reader->setCoordConverter(std::move(converter));
        EXPECT_EQ(reader->read(), c.converted) << reader->errorsText();
        EXPECT_EQ(raw->onDisplayDatum(), c.onDatum);
        if (c.onDatum) {
            EXPECT_FALSE(raw->hasFileToWGS84());
            EXPECT_EQ(reader->points[0].x, 467515.126);
            EXPECT_EQ(reader->points[0].y, 6011664.773);
        } else if (!c.converted) {
            EXPECT_EQ(reader->errors().at(0), "Coordinates have not been converted");
            EXPECT_EQ(reader->errors().at(1), "its datum \"D_European_1950\" is not the project's and the file gives "
                                              "no shift from it to WGS 84 (no TOWGS84 in its \".prj\")");
            EXPECT_EQ(reader->points[0].x, 467515.126);
        } else {
            EXPECT_GT(std::hypot(reader->points[0].x - 467515.126, reader->points[0].y - 6011664.773), 1.0);
        }
    }
}

// One converter shared by a shapefile, then a DXF, then a CSV: only the
// shapefile declares a CRS, the others stay as in their files.
TEST_F(EPSGGraphicsFileCoordConverterTest, SharedConverterLeavesFilesWithoutCRS)
{
    ConverterDisplay display(23031, 1133);
    ASSERT_TRUE(display.error.empty()) << display.error;
    auto shared = display.converter();
    TestSupport::TempFolder dir;
    const std::string dxf = dir.path("drawing.dxf");
    TestSupport::writeBytes(dxf, "0\r\nSECTION\r\n2\r\nENTITIES\r\n0\r\nPOINT\r\n8\r\n0\r\n10\r\n2.5\r\n20\r\n54.25\r\n"
                                 "0\r\nENDSEC\r\n0\r\nEOF\r\n");
    const std::string csv = dir.path("outline.csv");
    TestSupport::writeBytes(csv, "2.5,54.25\r\n2.6,54.3\r\n");

    auto shp = App::createGraphicsFileReader(converterFixture("wgs84_point.shp"));
    shp->setCoordConverter(shared.get(), false);
    ASSERT_TRUE(shp->read()) << shp->errorsText();
    EXPECT_NEAR(shp->points[0].x, 467515.126, 1e-3);

    auto drawing = App::createGraphicsFileReader(dxf);
    drawing->setCoordConverter(shared.get(), false);
    ASSERT_TRUE(drawing->read()) << drawing->errorsText();
    ASSERT_EQ(drawing->points.size(), 1u);
    EXPECT_EQ(drawing->points[0].x, 2.5);
    EXPECT_EQ(drawing->points[0].y, 54.25);

    auto outline = App::createGraphicsFileReader(csv);
    outline->setCoordConverter(shared.get(), false);
    ASSERT_TRUE(outline->read()) << outline->errorsText();
    ASSERT_EQ(outline->polygons.size(), 1u);
    ASSERT_EQ(outline->polygons[0].points.size(), 2u);
    EXPECT_EQ(outline->polygons[0].points[1].x, 2.6);
    EXPECT_EQ(outline->polygons[0].points[1].y, 54.3);
}

TEST_F(EPSGGraphicsFileCoordConverterTest, FilesThatCannotBeConverted)
{
    ConverterDisplay display(23031, 1133);
    ASSERT_TRUE(display.error.empty()) << display.error;
    TestSupport::TempFolder dir;
    const auto copySet = [&](const std::string& from, const std::string& to, bool withPrj) {
        for (const char* ext : {".shp", ".shx", ".dbf"})
            std::filesystem::copy_file(converterFixture(from + ext), dir.path(to + ext));
        if (withPrj)
            std::filesystem::copy_file(converterFixture(from + ".prj"), dir.path(to + ".prj"));
    };

    // No ".prj": the file is in the display CRS already.
    copySet("wgs84_point", "bare", false);
    auto bare = App::createGraphicsFileReader(dir.path("bare.shp"));
    bare->setCoordConverter(display.converter());
    EXPECT_TRUE(bare->read()) << bare->errorsText();
    EXPECT_EQ(bare->points[0].x, 2.5);
    EXPECT_EQ(bare->points[0].y, 54.25);

    // A projection nobody knows: not converted, and said so with the reason.
    copySet("ed50_utm31_point", "unknown", false);
    std::string prj = TestSupport::bytesOf(converterFixture("ed50_utm31_point.prj"));
    prj.replace(prj.find("Transverse_Mercator"), 19, "Made_Up_Projection");
    TestSupport::writeBytes(dir.path("unknown.prj"), prj);
    auto unknown = App::createGraphicsFileReader(dir.path("unknown.shp"));
    unknown->setCoordConverter(display.converter());
    EXPECT_FALSE(unknown->read());
    ASSERT_GE(unknown->errors().size(), 2u);
    EXPECT_EQ(unknown->errors()[0], "Coordinates have not been converted");
    EXPECT_FALSE(unknown->errors()[1].empty());
    EXPECT_EQ(unknown->points[0].x, 467515.126);

    // A converter never prepared, or prepared without a CRS, converts nothing.
    App::EPSGGraphicsFileCoordConverter idle(display.module->projection.get(), nullptr, TestSupport::referenceDatabasesFolder());
    double x = 1.0, y = 2.0;
    EXPECT_FALSE(idle.convertPoint(x, y));
    idle.prepare();
    EXPECT_FALSE(idle.ready);
    EXPECT_FALSE(idle.convertPoint(x, y));
    EXPECT_EQ(x, 1.0);
    EXPECT_EQ(y, 2.0);
}

// An ogr2ogr line file whose second record has no shape: the lines are
// converted, the null record stays an empty entry, and every line keeps
// its own attribute row, also after its parts are merged into lines.
TEST_F(EPSGGraphicsFileCoordConverterTest, NullRecordKeepsAttributesInStep)
{
    ConverterDisplay display(23031, 1133);
    ASSERT_TRUE(display.error.empty()) << display.error;
    auto reader = App::createGraphicsFileReader(converterFixture("null_line.shp"));
    reader->setCoordConverter(display.converter());
    ASSERT_TRUE(reader->read()) << reader->errorsText();
    ASSERT_EQ(reader->polylines.size(), 3u);
    EXPECT_TRUE(reader->polylines[1].parts.empty());
    ASSERT_EQ(reader->polylines[2].parts.size(), 1u);
    ASSERT_EQ(reader->polylines[2].parts[0].points.size(), 3u);
    // cs2cs +proj=longlat +datum=WGS84 +to +proj=utm +zone=31 +ellps=intl
    // +towgs84=-87,-98,-121 of 3 55.
    EXPECT_NEAR(reader->polylines[2].parts[0].points[0].x, 500093.2757, 1e-3);
    EXPECT_NEAR(reader->polylines[2].parts[0].points[0].y, 6095003.9658, 1e-3);
    ASSERT_TRUE(reader->openAttributeTable());
    std::vector<std::string> fields;
    reader->attributeFieldNames(fields);
    const auto field = std::find(fields.begin(), fields.end(), "name") - fields.begin();
    ASSERT_LT(static_cast<std::size_t>(field), fields.size());
    const char* const names[] = {"First", "Nothing", "Third \xC3\xA9"};
    for (int i = 0; i < 3; ++i) {
        std::string value;
        ASSERT_TRUE(reader->readStringAttribute(i, static_cast<int>(field), value)) << i;
        EXPECT_EQ(value, names[i]) << i;
    }
    reader->mergePolylineParts();
    ASSERT_EQ(reader->lines.size(), 3u);
    std::string third;
    ASSERT_TRUE(reader->readStringAttribute(2, static_cast<int>(field), third));
    EXPECT_EQ(third, names[2]);
}

}  // namespace
