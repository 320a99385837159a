// Geodetic header texts and whole header blocks from the reference EPSG
// database, checked against hand-computed texts and golden files.

#include "UkooaTestSupport.h"

#include "epsgdb/CoordOp_EPSG_DAO.h"
#include "epsgdb/CoordRefSys_EPSG_DAO.h"
#include "epsgdb/EPSGDataPaths.h"
#include "epsgdb/EPSG_DB.h"
#include "epsg/model/CoordOp.h"
#include "epsg/model/CoordOpParmVal.h"
#include "epsg/model/CoordRefSys.h"
#include "foundation/AppDefinitions.h"
#include "foundation/NumberFormat.h"
#include "geodesy/projections/ProjectionFactory.h"
#include "support/TempFolder.h"
#include "support/TestPaths.h"
#include "ukooa/P698Reader.h"
#include "ukooa/UkooaFileBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

using Domain::UkooaFileBuilderBase;
using Domain::UkooaGeodeticsEPSG;
using Domain::UkooaGeodeticsStrings;
using Domain::EPSG::CoordOp;
using Domain::EPSG::CoordOpParmVal;
using Domain::EPSG::CoordRefSys;
using Domain::EPSG::EPSG_DB;
using Domain::EPSG::Projection;
using UkooaTest::BuilderFile;

// Checks the geodetic part of the headers with CRSs and operations from the reference EPSG
// database. The fixture opens the database once per suite into a static pointer, and each test is
// skipped when it can't be used. Tests turn EPSG codes into builder input, which holds plain
// pointers to objects of the database and of the fixture, so it must not outlive them. From there
// they compare single texts, read a written P6/98 file back with the program's reader, or compare
// whole header blocks with golden files.
class UkooaGeodetics : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        const std::string path = Domain::EPSG::referenceDBPath(TestSupport::referenceDatabasesFolder());
        // With the error code, a missing folder makes is_regular_file return false instead of
        // throwing, so db stays null and the tests are skipped.
        std::error_code ec;
        if (std::filesystem::is_regular_file(path, ec))
            db = EPSG_DB::openReferenceDB(path, "").release();
    }
    static void TearDownTestSuite()
    {
        delete db;
        // The golden header suite derives from this fixture and uses the same static pointer.
        // Without the reset, a later suite that finds no database file would test a deleted
        // object.
        db = nullptr;
    }
    void SetUp() override
    {
        // The null check has to come first. A skip in SetUp keeps the test body from running, so
        // the tests use db without checking it again.
        if (!db || db->hasError())
            GTEST_SKIP() << "no reference EPSG database (the test test_home_setup builds it)";
    }

    CoordRefSys* crs(int code) { return db->coordRefSysDAO().getByCode(code); }
    CoordOp* operation(int code) { return db->coordOpDAO().getByCode(code); }

    // The geodetic input of a projected CRS from the database.
    UkooaGeodeticsEPSG geodetics(int projectedCode, int operationCode = 0)
    {
        CoordRefSys* projected = crs(projectedCode);
        EXPECT_NE(projected, nullptr);
        std::string reason;
        // The fixture owns the projection and the input gets a plain pointer to it. A test may
        // call this several times: when the vector grows, the unique pointers move but the
        // projections stay where they are.
        projections.push_back(Domain::EPSG::createProjection(projected, reason));
        EXPECT_NE(projections.back(), nullptr) << reason;
        UkooaGeodeticsEPSG g;
        g.surveyCRS = projected->baseCRS;
        g.projectedCRS = projected;
        g.projection = projections.back().get();
        // Code 0 stands for no operation. Otherwise the same operation serves twice, as the
        // survey's shift to WGS 84 and as an entry in the list the comments describe.
        if (operationCode) {
            g.surveyToWGS84 = operation(operationCode);
            g.operations.push_back(g.surveyToWGS84);
        }
        return g;
    }

    // The texts come straight from a P1/90 builder without any record being written. They hold the
    // forms of the other formats too, such as spsForm.
    UkooaGeodeticsStrings texts(const UkooaGeodeticsEPSG& g)
    {
        BuilderFile file(0);
        return static_cast<UkooaFileBuilderBase&>(file.builder()).geodeticsStrings(g);
    }

    // A bin grid operation with the given values of 8733 to 8742; a NaN
    // leaves the parameter out.
    const CoordOp* binGrid(const std::array<double, 10>& values)
    {
        auto op = std::make_unique<CoordOp>();
        op->code = 42001;
        op->name = "bin grid";
        op->coordOpType = 1;
        op->methodCode = 9666;
        for (int k = 0; k < 10; ++k) {
            if (std::isnan(values[static_cast<std::size_t>(k)]))
                continue;
            auto value = std::make_unique<CoordOpParmVal>();
            // The array follows the parameter codes: index 0 is 8733 and index 9 is 8742.
            value->parameterCode = 8733 + k;
            value->value = values[static_cast<std::size_t>(k)];
            // The operation takes its plain pointer before the move, since value is null
            // afterwards. The fixture's vector then keeps the parameter value alive for as long as
            // the operation refers to it.
            op->parameterValues.push_back(value.get());
            parameterValues.push_back(std::move(value));
        }
        binGrids.push_back(std::move(op));
        // Moving the unique pointer into the vector doesn't move the operation, so this pointer
        // stays good until the fixture is destroyed at the end of the test.
        return binGrids.back().get();
    }

    static EPSG_DB* db;
    // These three vectors own what the builder input only points to. They belong to one test,
    // while the database is shared by the whole suite.
    std::vector<std::unique_ptr<Projection>> projections;
    std::vector<std::unique_ptr<CoordOp>> binGrids;
    std::vector<std::unique_ptr<CoordOpParmVal>> parameterValues;
};

EPSG_DB* UkooaGeodetics::db = nullptr;

TEST_F(UkooaGeodetics, ED50UtmTexts)
{
    const UkooaGeodeticsStrings t = texts(geodetics(23031, 1133));
    EXPECT_EQ(t.surveyDatumName, "ED50");
    // Datum and ellipsoid names are cut or filled to 12 characters, hence "Internationa". The
    // datum line is the datum name followed by the ellipsoid line.
    EXPECT_EQ(t.surveyDatumLine, "ED50        Internationa 6378388.000 297.0000000");
    EXPECT_EQ(t.surveyEllipsoidLine, "Internationa 6378388.000 297.0000000");
    // Without a plot CRS the plot datum is the survey datum, so its shift is the same and the
    // shift between the two is zero.
    EXPECT_EQ(t.plotDatumLine, t.surveyDatumLine);
    // The fields stand side by side with no separator: six columns for each translation here and
    // eight in the SPS form. A value that fills its field touches the one before it, as in "
    // -98.0-121.0".
    EXPECT_EQ(t.surveyShift.p190Form, " -87.0 -98.0-121.0 0.000 0.000 0.000 0.0000000");
    EXPECT_EQ(t.surveyShift.spsForm, " -87.000 -98.000-121.000 0.000 0.000 0.000 0.000");
    EXPECT_EQ(t.plotShift.p190Form, t.surveyShift.p190Form);
    EXPECT_EQ(t.surveyToPlotShift.p190Form, "   0.0   0.0   0.0 0.000 0.000 0.000 0.0000000");
    EXPECT_FALSE(t.shiftMissing);
    EXPECT_EQ(t.projectionTypeLine, "001 UTM North");
    EXPECT_EQ(t.projectionZone, "31N");
    EXPECT_EQ(t.standardParallels, "");
    // An angle takes 12 characters: three for degrees, two for minutes, six for seconds and the
    // letter. The zero-filled form has the same layout, so 3 degrees become 003, 00 and 00.000.
    EXPECT_EQ(t.centralMeridian, "  3 0 0.000E");
    EXPECT_EQ(t.centralMeridianZeroFilled, "0030000.000E");
    EXPECT_EQ(t.gridOriginLatLon, "  0 0 0.000N  3 0 0.000E");
    EXPECT_EQ(t.gridOriginLatLonZeroFilled, "0000000.000N0030000.000E");
    EXPECT_EQ(t.gridOriginLatLonSpaced, "   0 0 0.000N    3 0 0.000E");
    // Easting and northing take 11 columns each, followed by their letter.
    EXPECT_EQ(t.gridOriginEN, "  500000.00E       0.00N");
    EXPECT_EQ(t.gridOriginENSpaced, "   500000.00E         0.00N");
    EXPECT_EQ(t.scaleFactor, "0.9996000000");
    EXPECT_EQ(t.initialLineBearing, "");
    EXPECT_EQ(t.gridUnitsLine, "1Metres                   1.000000000000");
    EXPECT_EQ(t.gridUnitFactorText, "    1.00000000");
    EXPECT_EQ(t.heightUnitsLine, "1METRES                   1.000000000000");
}

TEST_F(UkooaGeodetics, ShiftsAndUnits)
{
    // WGS 84 without plot CRS: zeros everywhere.
    const UkooaGeodeticsStrings w = texts(geodetics(32631));
    EXPECT_EQ(w.surveyShift.p190Form, "   0.0   0.0   0.0 0.000 0.000 0.000 0.0000000");
    EXPECT_EQ(w.plotShift.p190Form, w.surveyShift.p190Form);
    EXPECT_EQ(w.surveyToPlotShift.p190Form, w.surveyShift.p190Form);
    EXPECT_EQ(w.plotDatumLine, w.surveyDatumLine);
    EXPECT_FALSE(w.shiftMissing);

    // No operation: not available.
    const UkooaGeodeticsStrings none = texts(geodetics(23031));
    EXPECT_EQ(none.surveyShift.p190Form, "N/A");
    EXPECT_EQ(none.surveyShift.spsForm, "N/A");
    EXPECT_EQ(none.surveyToPlotShift.p190Form, "N/A");
    EXPECT_TRUE(none.shiftMissing);

    // Stored from WGS 84 to ED50: all seven values change sign.
    UkooaGeodeticsEPSG g = geodetics(23031, 1311);
    const UkooaGeodeticsStrings forward = texts(g);
    CoordOp reversed;
    // Builds the same operation with source and target exchanged. Method and parameter values are
    // set explicitly, so that the direction is what differs between the two texts.
    reversed.copyFrom(*g.surveyToWGS84);
    reversed.method = g.surveyToWGS84->method;
    reversed.parameterValues = g.surveyToWGS84->parameterValues;
    reversed.sourceCRS = crs(4326);
    // Has to be read before g.surveyToWGS84 is pointed at the reversed operation, since it takes
    // the source CRS of the original.
    reversed.targetCRS = g.surveyToWGS84->sourceCRS;
    g.surveyToWGS84 = &reversed;
    const UkooaGeodeticsStrings backward = texts(g);
    std::array<double, 7> values{};
    EXPECT_EQ(UkooaFileBuilderBase::shiftStrings(true, false, values).p190Form,
              "   0.0   0.0   0.0 0.000 0.000 0.000 0.0000000");
    EXPECT_NE(forward.surveyShift.p190Form, backward.surveyShift.p190Form);
    // Negating twice gives the forward text back.
    values = {1.5, -2.5, 3.0, 1e-6, -2e-6, 3e-6, 0.5};
    // The second argument asks for the opposite signs, and the call changes the caller's array as
    // well: values[0] is -1.5 afterwards.
    const auto negated = UkooaFileBuilderBase::shiftStrings(true, true, values);
    EXPECT_EQ(negated.p190Form, "  -1.5   2.5  -3.0-0.206 0.413-0.619-0.5000000");
    EXPECT_EQ(values[0], -1.5);

    // Plot datum WGS 84 beside an ED50 survey.
    g = geodetics(23031, 1133);
    g.plotCRS = crs(4326);
    const UkooaGeodeticsStrings plot = texts(g);
    EXPECT_EQ(plot.plotShift.p190Form, "   0.0   0.0   0.0 0.000 0.000 0.000 0.0000000");
    // With WGS 84 as the plot datum, the way from survey to plot is the survey's own shift to WGS
    // 84.
    EXPECT_EQ(plot.surveyToPlotShift.p190Form, " -87.0 -98.0-121.0 0.000 0.000 0.000 0.0000000");
    EXPECT_NE(plot.plotDatumLine, plot.surveyDatumLine);

    // Grid units.
    g.gridUnitFactor = 0.3048;
    EXPECT_EQ(texts(g).gridUnitsLine, "2Non-Metric               0.304800000000");
    g.gridUnitsScaled = true;
    // Centimetres decide the units line, 0.01 in place of 0.3048, while the grid origin is still
    // scaled by the grid unit factor: 500000 x 0.3048 = 152400.
    g.gridUnitsCentimetres = true;
    const UkooaGeodeticsStrings cm = texts(g);
    EXPECT_EQ(cm.gridUnitsLine, "2Centimetres              0.010000000000");
    EXPECT_EQ(cm.gridOriginEN, "  152400.00E       0.00N");  // scaled by the grid unit factor
    // Height units have their own factor and name and don't depend on the grid units.
    g.heightUnitFactor = 0.3048;
    g.heightUnitName = "FEET";
    EXPECT_EQ(texts(g).heightUnitsLine, "2FEET                     0.304800000000");
}

TEST_F(UkooaGeodetics, ProjectionKinds)
{
    // UTM South by its false northing.
    EXPECT_EQ(texts(geodetics(32761 - 30)).projectionTypeLine, "002 UTM South");  // 32731 UTM zone 31S
    EXPECT_EQ(texts(geodetics(32731)).projectionZone, "31S");

    // Lambert conic conformal (2SP): both parallels, 24 characters.
    const UkooaGeodeticsStrings lcc = texts(geodetics(2154));
    EXPECT_EQ(lcc.projectionTypeLine, "006 Lambert conic 2 parallels");
    EXPECT_EQ(lcc.projectionZone, "N/A");
    EXPECT_EQ(lcc.standardParallels, " 49 0 0.000N 44 0 0.000N");
    EXPECT_EQ(lcc.standardParallelsZeroFilled, "0490000.000N0440000.000N");
    EXPECT_EQ(lcc.centralMeridian, "  3 0 0.000E");
    // 46 degrees 30 minutes: minutes fill both of their columns and run into the degrees.
    EXPECT_EQ(lcc.gridOriginLatLon, " 4630 0.000N  3 0 0.000E");
    EXPECT_EQ(lcc.gridOriginEN, "  700000.00E 6600000.00N");

    // Lambert conic conformal (1SP): the latitude of origin as the parallel.
    const UkooaGeodeticsStrings lcc1 = texts(geodetics(27572));
    EXPECT_EQ(lcc1.projectionTypeLine, "005 Lambert conic 1 parallel");
    // 52 grads x 0.9 = 46.8 degrees, which is 46 degrees 48 minutes.
    EXPECT_EQ(lcc1.standardParallels, " 4648 0.000N");  // 52 grads

    // Polar stereographic: no central meridian, a scale factor.
    const UkooaGeodeticsStrings ps = texts(geodetics(3031));
    EXPECT_EQ(ps.projectionTypeLine, "010 Stereographic");
    EXPECT_EQ(ps.centralMeridian, "");
    EXPECT_EQ(ps.scaleFactor, "1.0000000000");

    // Mercator and TM other than UTM.
    EXPECT_EQ(texts(geodetics(3395)).projectionTypeLine, "007 Mercator");
    // A transverse Mercator that isn't UTM gets its own type and no zone.
    const UkooaGeodeticsStrings tm = texts(geodetics(2193));
    EXPECT_EQ(tm.projectionTypeLine, "003 TM North Oriented");
    EXPECT_EQ(tm.projectionZone, "N/A");

    // Hotine oblique Mercator variant A: false easting and northing as
    // origin, the initial line and skew angles.
    const UkooaGeodeticsStrings om = texts(geodetics(3375));
    EXPECT_EQ(om.projectionTypeLine, "009 Skew Orthomorphic");
    EXPECT_EQ(om.gridOriginEN, "  804671.00E       0.00N");
    // 323 01 32.86728 and 323 07 48.3685 as stored (sexagesimal DMS).
    EXPECT_EQ(om.initialLineBearing, "323 132.8673");
    EXPECT_EQ(om.initialLineBearingZeroFilled, "3230132.8673");
    // The second angle is written as what it lacks to a full circle: 360 degrees less 323 07
    // 48.3685 is 36 52 11.6315.
    EXPECT_EQ(om.skewAngle, " 365211.6315");
    EXPECT_EQ(om.skewAngleZeroFilled, "0365211.6315");
    EXPECT_EQ(om.scaleFactor, "0.9998400000");

    // No projected CRS.
    UkooaGeodeticsEPSG empty;
    const UkooaGeodeticsStrings e = texts(empty);
    EXPECT_EQ(e.projectionTypeLine, "012 Other");
    EXPECT_EQ(e.projectionZone, "N/A");
    EXPECT_EQ(e.scaleFactor, "");
    EXPECT_EQ(e.surveyDatumLine, "");
}

TEST_F(UkooaGeodetics, TransformationDescription)
{
    UkooaGeodeticsEPSG g = geodetics(23031);
    // The list holds a null entry, a repeated operation and a conversion on purpose. Only the
    // first 1311 may be described.
    g.operations = {operation(1311), nullptr, operation(1311), operation(16031), operation(1133)};
    BuilderFile file(1);
    file.builder().writeGeodeticRecords(g);
    std::vector<std::string> comments;
    // Keeps the comment records alone, without their four-character prefix. Filling blanks remain
    // at the end, so the checks below compare just the start of each text.
    for (const std::string& line : file.lines())
        if (line.compare(0, 4, "H26 ") == 0)
            comments.push_back(line.substr(4));
    // One comment names the survey datum and four describe the transformation: its title, the
    // rotation convention, the column headings and the values right-aligned beneath them.
    ASSERT_EQ(comments.size(), 5u);
    EXPECT_EQ(comments[0].substr(0, 20), "Survey datum is ED50");
    EXPECT_EQ(comments[1].substr(0, 41), "Datum transformation from ED50 to WGS 84:");
    EXPECT_EQ(comments[2].substr(0, 21), "Rotation convention: ");
    EXPECT_EQ(comments[3].substr(0, 52), "    dX     dY     dZ    rX\"    rY\"    rZ\" scale(ppm)");
    EXPECT_EQ(comments[4].substr(0, 52), " -89.5  -93.8 -123.1  0.000  0.000 -0.156  1.2000000");
    // The second 1311, the conversion and 1133 (same source and target)
    // add nothing.
}

// The P6/98 builder's header, with node, extent and perimeter records
// written the way the output writer writes them, read back.
TEST_F(UkooaGeodetics, P698RoundTrip)
{
    struct Case {
        int projected;
        std::array<double, 10> grid;
        std::array<double, 2> parallels;  // degrees
    } cases[] = {
        {23031, {1, 1, 456789.25, 6123456.75, 0.9996123, 25, 12.5, 30.123456789, 2, 4}, {}},
        {2154, {101, 1001, 700000.5, 6600000.25, 1, 6.25, 6.25, 359.99, 1, 1}, {49, 44}},
        // Katanga Lambert: southern parallels with minutes (6 30 S, 11 30 S),
        // so the second parallel's columns show in its minutes and letter.
        {4415, {1, 1, 500000.5, 500000.25, 1, 12.5, 12.5, 10, 1, 1}, {-6.5, -11.5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.projected);
        TestSupport::TempFolder folder;
        const std::string path = folder.path("grid.p6");
        {
            // The builder writes through this writer, so the writer is made first. Both are gone
            // at the end of the block, before the reader opens the file.
            auto writer = App::newTextStreamWriter(path);
            auto builder = Domain::createUkooaFileBuilder(4, *writer, {});
            Domain::UkooaHeader h;
            h.surveyName = "ROUND TRIP";
            h.geodetics = geodetics(c.projected);
            h.geodetics.binGridOperation = binGrid(c.grid);
            builder->writeHeader(h);
            builder->writeHeaderRecord("H1400", "First node",
                                       Utils::formatFixedWidth(1, 11, 4) + " " + Utils::formatFixedWidth(1, 11, 4) + " " + Utils::formatFixedWidth(456789.25, 12, 2) +
                                           Utils::formatFixedWidth(6123456.75, 12, 2));
            // Two pairs of first and last number. The reader returns them in another order: the
            // 1800 written last comes first in binExtent and the 2400 comes third.
            builder->writeHeaderRecord("H2300", "Bin grid extent",
                                       Utils::formatFixedWidth(1, 11, 1) + " " + Utils::formatFixedWidth(2400, 11, 1) + " " + Utils::formatFixedWidth(1, 11, 1) + " " +
                                           Utils::formatFixedWidth(1800, 11, 1));
            // The record announces four nodes but only one follows. The reader has to return the
            // one node it finds.
            builder->writeHeaderRecord("H3101", "Full fold perimeter", "4");
            builder->writeHeaderRecord("H3201", "Node", Utils::formatFixedWidth(10, 11, 4) + " " + Utils::formatFixedWidth(20, 11, 4) + " " +
                                                            Utils::formatFixedWidth(460000.5, 12, 2) + Utils::formatFixedWidth(6125000.25, 12, 2));
            builder->writeEPSGRecords(h.geodetics);
            // Closing shows whether everything reached the file. A failure ends the test here,
            // before a partial file is read.
            ASSERT_TRUE(writer->close());
        }
        Domain::P698Reader reader(path);
        ASSERT_TRUE(reader.read());
        const Domain::P698Header& h = reader.header;
        const Domain::BinGridDefinition& b = h.binGridDefinition;
        EXPECT_TRUE(h.hasBinGridDefinition());
        // Coordinates and bin widths have decimals that are exact in binary and fit their fields,
        // so they are compared exactly. Scale factor and bearing may lose digits in the text and
        // get a tolerance; 5e-11 is half a unit of the tenth decimal.
        EXPECT_EQ(b.originI, c.grid[0]);
        EXPECT_EQ(b.originJ, c.grid[1]);
        EXPECT_EQ(b.originEasting, c.grid[2]);
        EXPECT_EQ(b.originNorthing, c.grid[3]);
        EXPECT_NEAR(b.scaleFactor, c.grid[4], 5e-11);
        EXPECT_EQ(b.binWidthI, c.grid[5]);
        EXPECT_EQ(b.binWidthJ, c.grid[6]);
        EXPECT_NEAR(b.bearingJ, c.grid[7], 1e-6);
        EXPECT_EQ(b.nodeIncrementI, c.grid[8]);
        EXPECT_EQ(b.nodeIncrementJ, c.grid[9]);
        EXPECT_TRUE(h.hasExtent());
        EXPECT_EQ(h.binExtent, (std::array<double, 4>{1800, 1, 2400, 1}));
        EXPECT_TRUE(h.hasFirstNode);
        EXPECT_EQ(h.firstNode.northing, 6123456.75);
        EXPECT_EQ(h.surveyName, "ROUND TRIP");
        // One node is asserted before the first one is read, since indexing an empty list is
        // undefined.
        ASSERT_EQ(reader.perimeterNodes[1].at(1).size(), 1u);
        EXPECT_EQ(reader.perimeterNodes[1].at(1)[0].easting, 460000.5);
        EXPECT_EQ(h.epsgProjectedCrsCode, c.projected);
        // Kinds 1 and 6 are the numbers the header's type texts begin with, "001 UTM North" and
        // "006 Lambert conic 2 parallels".
        if (c.projected == 23031) {
            EXPECT_EQ(h.projection.kind, 1);
            EXPECT_EQ(h.projection.zone, 31);
            EXPECT_EQ(h.projection.name, "UTM North zone 31");
            EXPECT_EQ(h.projection.falseEasting, 500000.0);
            EXPECT_EQ(h.projection.scaleFactor, 0.9996);
            EXPECT_NEAR(h.projection.longitudeOfOrigin, 3 * M_PI / 180, 1e-15);
            EXPECT_EQ(h.datum.name, "ED50");
            EXPECT_EQ(h.datum.semiMajorAxis, 6378388.0);
            EXPECT_EQ(h.projection.linearUnitFactor, 1.0);
        } else {
            EXPECT_EQ(h.projection.kind, 6);
            // The reader gives angles in radians, with southern latitudes negative: 6 30 S comes
            // back as -6.5 degrees in radians.
            EXPECT_NEAR(h.projection.standardParallel1, c.parallels[0] * M_PI / 180, 1e-15);
            EXPECT_NEAR(h.projection.standardParallel2, c.parallels[1] * M_PI / 180, 1e-15);
            if (c.projected == 2154) {
                EXPECT_NEAR(h.projection.latitudeOfOrigin, 46.5 * M_PI / 180, 1e-15);
                EXPECT_EQ(h.projection.falseNorthing, 6600000.0);
            }
        }
    }
}

// A datum shift whose values are too wide for their fields at their
// decimals (GCGD59 to WGS 84 (2), a scale difference of -13.925 ppm, and
// translations past a thousand metres) keeps every field in its columns
// with the decimals they hold, in the P1/90 H1401 and the SPS H14 records:
// each record 80 columns, nothing cut and nothing warned of.
TEST_F(UkooaGeodetics, WideDatumShiftValuesKeepTheirFields)
{
    const UkooaGeodeticsEPSG cayman = geodetics(3356, 6142);
    // The scale field is 10 columns wide, and -13.9250000 would need 11, so one decimal is
    // dropped. In the six columns of the SPS form only -13.92 fits.
    EXPECT_EQ(texts(cayman).surveyShift.p190Form, "-179.5 -69.4 -27.6 7.862-8.163-6.042-13.925000");
    EXPECT_EQ(texts(cayman).surveyShift.spsForm, "-179.483 -69.379 -27.584 7.862-8.163-6.042-13.92");
    std::array<double, 7> values = {-1234.5678, 12345.25, -3.0, 0.0, 0.0, 0.0, 123.25};
    const Domain::ParmStringsRot7 wide = UkooaFileBuilderBase::shiftStrings(true, false, values);
    // -1234.6 and 12345.3 need seven characters in a field of six, so both lose their decimal. The
    // eight SPS columns still hold two decimals of each.
    EXPECT_EQ(wide.p190Form, " -1235 12345  -3.0 0.000 0.000 0.000123.250000");
    EXPECT_EQ(wide.spsForm, "-1234.5712345.25  -3.000 0.000 0.000 0.000123.25");

    struct Record {
        int kind;
        const char* id;
        // Columns count from 1 and both ends belong to the field. P1/90 has six fields of six and
        // one of ten, SPS three of eight and four of six.
        std::vector<std::pair<int, int>> fields;  // first and last column
    } records[] = {
        {0, "H1401", {{33, 38}, {39, 44}, {45, 50}, {51, 56}, {57, 62}, {63, 68}, {69, 78}}},
        {2, "H14 ", {{33, 40}, {41, 48}, {49, 56}, {57, 62}, {63, 68}, {69, 74}, {75, 80}}},
    };
    // Metres, seconds of arc and ppm, in the order of the fields.
    const std::array<double, 7> expected = {-179.483, -69.379, -27.584, 7.862, -8.163, -6.042, -13.925};
    for (const Record& r : records) {
        SCOPED_TRACE(r.id);
        BuilderFile file(r.kind);
        file.builder().writeGeodeticRecords(cayman);
        bool found = false;
        for (const std::string& line : file.lines()) {
            EXPECT_EQ(line.size(), 80u) << line;
            // Tests whether the line starts with the id. The found flag makes the test fail if no
            // line does, since otherwise nothing would have been compared.
            if (line.rfind(r.id, 0) != 0)
                continue;
            found = true;
            for (std::size_t k = 0; k < 7; ++k) {
                const auto [first, last] = r.fields[k];
                const std::string text = UkooaTest::columns(line, static_cast<std::size_t>(first),
                                                            static_cast<std::size_t>(last));
                // Within half the last digit the field holds.
                const std::size_t point = text.find('.');
                // A whole number may be off by 0.5 and a text with one decimal by 0.05.
                const double half = point == std::string::npos
                                        ? 0.5
                                        : 0.5 * std::pow(10.0, -static_cast<double>(text.size() - point - 1));
                // -13.92 is off by exactly half of its last digit, 0.005, so the small extra
                // allows for binary rounding.
                EXPECT_NEAR(std::stod(text), expected[k], half + 1e-9) << k << " \"" << text << "\" of " << line;
            }
        }
        EXPECT_TRUE(found);
        // Dropping decimals to fit is not a cut, so it must not leave a warning.
        EXPECT_FALSE(file.builder().hasErrorsOrWarnings()) << file.builder().messagesText();
    }
}

// Bin grid values too wide for their P6/98 fields at their decimals keep
// their columns with fewer decimals: the program's P6/98 reader reads each
// of them, and the ones after them in the same record, back to the
// decimals written.
TEST_F(UkooaGeodetics, WideBinGridValuesReadBackFromTheirColumns)
{
    TestSupport::TempFolder folder;
    const std::string path = folder.path("wide.p6");
    {
        auto writer = App::newTextStreamWriter(path);
        auto builder = Domain::createUkooaFileBuilder(4, *writer, {});
        Domain::UkooaHeader h;
        h.geodetics = geodetics(3031);
        // Each wide value shares its record with an ordinary one behind it or before it. If it
        // spilled over its field, the neighbour would be read wrongly.
        h.geodetics.binGridOperation =
            binGrid({1234567.25, 7.5, -123456789.25, -1898006.75, 1, 12345.678, 6.25, 30, 123456.7891, 1});
        builder->writeHeader(h);
        ASSERT_TRUE(writer->close());
        EXPECT_FALSE(builder->hasErrorsOrWarnings()) << builder->messagesText();
    }
    Domain::P698Reader reader(path);
    ASSERT_TRUE(reader.read());
    const Domain::BinGridDefinition& b = reader.header.binGridDefinition;
    EXPECT_NEAR(b.originI, 1234567.25, 0.0005);
    EXPECT_EQ(b.originJ, 7.5);
    EXPECT_NEAR(b.originEasting, -123456789.25, 0.05 + 1e-6);
    EXPECT_EQ(b.originNorthing, -1898006.75);
    EXPECT_NEAR(b.binWidthI, 12345.678, 0.005);
    EXPECT_EQ(b.binWidthJ, 6.25);
    EXPECT_NEAR(b.nodeIncrementI, 123456.7891, 0.05);
    EXPECT_EQ(b.nodeIncrementJ, 1.0);
}

// Golden header blocks: every format from the same two CRSs.
struct GoldenCase {
    const char* file;
    int kind;
    int projected;
    // 0 for the WGS 84 cases, which need no datum shift.
    int operation;
};

// Adds a parameter to the fixture above, including its skip when the database is missing. It is a
// suite of its own, so the database is opened again for it.
class UkooaGoldenHeaders : public UkooaGeodetics, public ::testing::WithParamInterface<GoldenCase> {};

TEST_P(UkooaGoldenHeaders, MatchTheCheckedInFile)
{
    const GoldenCase& c = GetParam();
    Domain::UkooaHeader h;
    h.surveyName = "NORTH FIELD 3D";
    h.surveyArea = "NORTH SEA BLOCK 16/7";
    h.surveyDetails = "3D PREPLOT";
    h.surveyDate = "MARCH 2024";
    // Only the P1/90 header is given no tape version.
    h.tapeVersion = c.kind == 0 ? "" : "PREPLOT";
    h.lineSequenceNumber = 7;
    h.client = "CLIENT";
    h.geophysicalContractor = "CONTRACTOR";
    h.positioningContractor = "POSITIONING";
    h.positioningProcessing = "PROCESSING";
    h.positioningSystem = "SYSTEM";
    h.coordinateLocation = "CENTRE OF SOURCE";
    h.clockTime = "GMT";
    h.fieldComputerSystems = "NONE";
    h.receiverGroupsPerShot = 0;
    h.offsets = {{"SOURCE TO VESSEL REF", 1, 1, -150.0, 12.5}};
    h.geodetics = geodetics(c.projected, c.operation);
    h.geodetics.verticalDatumText1 = "MEAN SEA LEVEL";
    h.geodetics.verticalDatumText2 = "";
    h.geodetics.geodeticComments = {"Survey datum from the project"};
    // The same bin grid goes to all formats, whatever each of them makes of it.
    h.geodetics.binGridOperation = binGrid({1, 1, 456789.25, 6123456.75, 1, 25, 12.5, 30.5, 1, 1});
    h.binGridDescriptor = "NORTH FIELD BIN GRID";
    h.comments = {"End of header"};
    UkooaTest::BuilderFile file(c.kind);
    file.builder().writeHeader(h);
    file.builder().writeEPSGRecords(h.geodetics);
    const std::string bytes = file.bytes();

    const std::string golden = TestSupport::testDataDir() + "/ukooa/" + c.file;
    // With this variable set, the run writes the golden file and skips the comparison, so it
    // proves nothing about the output. Compare the changed files with the old ones before keeping
    // them.
    if (std::getenv("MARVOLEN_UPDATE_GOLDEN")) {
        // Binary mode keeps CR LF and the Windows-1252 bytes as the builder wrote them. The
        // temporary stream is closed at the end of the statement.
        std::ofstream(golden, std::ios::binary) << bytes;
        GTEST_SKIP() << "written " << golden;
    }
    EXPECT_EQ(bytes, TestSupport::bytesOf(golden)) << golden;
    // A golden file written with a wrong line length would still match itself, so the 80 columns
    // are checked separately.
    for (const std::string& line : file.lines())
        EXPECT_EQ(line.size(), 80u) << line;
}

// The four kinds the factory knows, each once for ED50 with its operation and once for WGS 84
// without.
INSTANTIATE_TEST_SUITE_P(Formats, UkooaGoldenHeaders,
                         ::testing::Values(GoldenCase{"ed50_utm31.p190", 0, 23031, 1133},
                                           GoldenCase{"wgs84_utm31.p190", 0, 32631, 0},
                                           GoldenCase{"ed50_utm31_1990.sps", 1, 23031, 1133},
                                           GoldenCase{"wgs84_utm31_1990.sps", 1, 32631, 0},
                                           GoldenCase{"ed50_utm31_21.sps", 2, 23031, 1133},
                                           GoldenCase{"wgs84_utm31_21.sps", 2, 32631, 0},
                                           GoldenCase{"ed50_utm31.p698", 4, 23031, 1133},
                                           GoldenCase{"wgs84_utm31.p698", 4, 32631, 0}),
                         [](const auto& info) {
                             // GoogleTest doesn't accept a dot in a parameter name, so
                             // "ed50_utm31.p190" becomes "ed50_utm31_p190". The names must still
                             // differ from each other after that.
                             std::string name = info.param.file;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });

}  // namespace
