// Whole runs writing P1/11 and P6/11 files, read back line by line by the
// record classes and checked against the run's P1/90 and SPS files, PROJ's
// cs2cs and cct, and a bin grid worked out by hand.

#include "RealRunFixture.h"
#include "Px11TestSupport.h"
#include "epsgbuiltin/EPSG_DB_Populator.h"
#include "foundation/StreamWriter.h"
#include "px/header/Px11Export.h"
#include "px/reader/ReaderTestSupport.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>

namespace px11_real_run_test {

using real_run_test::RealRunTest;

struct Revisions {
    std::int32_t sail;
    std::int32_t cmp;
    std::int32_t binGrid;
};

struct Shot {
    double sp;
    double E;
    double N;
};

double number(std::string_view text) { return std::stod(std::string(text)); }

// Every N1,1 and M1 position inside the HC,0,3,0 box.
void expectInsideExtent(const Px11Test::ReadFile& f)
{
    ASSERT_EQ(f.header.hc.geographicExtent.size(), 1u);
    const auto& box = f.header.hc.geographicExtent[0];
    const auto inside = [&](const Domain::Px11::Variant& lat, const Domain::Px11::Variant& lon) {
        const double a = number(lat.getText());
        const double b = number(lon.getText());
        EXPECT_TRUE(a >= box.boundingBoxSouthernmostLatitude && a <= box.boundingBoxNorthernmostLatitude &&
                    b >= box.boundingBoxWesternmostLongitude && b <= box.boundingBoxEasternmostLongitude)
            << a << " " << b;
    };
    for (const auto& p : f.n11)
        inside(p.crsBCoordinate1, p.crsBCoordinate2);
    for (const auto& p : f.m1)
        inside(p.crsBCoordinate1, p.crsBCoordinate2);
}

// N1,1 against the P1/90 shot records of the same lines (same order, SP
// and position to the P1/90's decimal) and, as sets, the SPS shot numbers.
void expectSameShots(const Px11Test::ReadFile& f, const std::string& p190Path, const std::string& spsPath)
{
    const std::vector<std::string> p190 = OutputTest::recordsOf(OutputTest::readLines(p190Path), "CSVZ");
    ASSERT_EQ(f.n11.size(), p190.size());
    for (std::size_t k = 0; k < p190.size(); ++k) {
        const auto& p = f.n11[k];
        EXPECT_EQ(std::round(number(p.preplotPointNumber.getText())), number(p190[k].substr(19, 6))) << p190[k];
        EXPECT_NEAR(number(p.crsACoordinate1.getText()), number(p190[k].substr(46, 9)), 0.0501) << p190[k];
        EXPECT_NEAR(number(p.crsACoordinate2.getText()), number(p190[k].substr(55, 9)), 0.0501) << p190[k];
    }
    std::multiset<double> fromSPS;
    for (const std::string& s : OutputTest::recordsOf(OutputTest::readLines(spsPath), "S"))
        fromSPS.insert(number(s.substr(11, 10)));
    std::multiset<double> fromP111;
    for (const auto& p : f.n11)
        fromP111.insert(number(p.preplotPointNumber.getText()));
    EXPECT_EQ(fromP111, fromSPS);
}

// M1 nodes (exact to 3 decimals) through cs2cs within 1e-8 degrees; N1,1
// latitudes and longitudes back to the grid within their E and N rounding
// (5 mm) plus 1e-8 degrees.
void expectPositionsAgreeWithPROJ(const Px11Test::ReadFile& f)
{
    std::string grid;
    for (const auto& p : f.m1)
        grid.append(p.crsACoordinate1.getText()).append(" ").append(p.crsACoordinate2.getText()).append("\n");
    const auto geographic =
        real_run_test::runPROJ({"/usr/bin/cs2cs", "-f", "%.12f", "EPSG:23031", "EPSG:4230"}, grid);
    ASSERT_EQ(geographic.size(), f.m1.size());
    for (std::size_t k = 0; k < f.m1.size(); ++k) {
        EXPECT_NEAR(number(f.m1[k].crsBCoordinate1.getText()), geographic[k][0], 1e-8) << k;
        EXPECT_NEAR(number(f.m1[k].crsBCoordinate2.getText()), geographic[k][1], 1e-8) << k;
    }
    std::string latLon;
    for (const auto& p : f.n11)
        latLon.append(p.crsBCoordinate1.getText()).append(" ").append(p.crsBCoordinate2.getText()).append("\n");
    const auto back = real_run_test::runPROJ({"/usr/bin/cs2cs", "-f", "%.4f", "EPSG:4230", "EPSG:23031"}, latLon);
    ASSERT_EQ(back.size(), f.n11.size());
    for (std::size_t k = 0; k < f.n11.size(); ++k) {
        EXPECT_NEAR(number(f.n11[k].crsACoordinate1.getText()), back[k][0], 0.0065) << k;
        EXPECT_NEAR(number(f.n11[k].crsACoordinate2.getText()), back[k][1], 0.0065) << k;
    }
}

// The header lines of a file: all before the first M1 or N1 record, without
// the file identification (its file name differs).
std::vector<std::string> headerLines(const Px11Test::ReadFile& f)
{
    std::vector<std::string> out;
    for (std::size_t k = 1; k < f.lines.size(); ++k) {
        if (f.lines[k].rfind("M1,", 0) == 0 || f.lines[k].rfind("N1,", 0) == 0)
            break;
        out.push_back(f.lines[k]);
    }
    return out;
}

// The five check points against the bin grid worked out from its own
// parameters (bearing 0, scale 1: E = E0 + (I - I0) wI, N = N0 + (J - J0) wJ),
// then cs2cs to ED50 and cct EPSG:1133 to WGS 84, within 1e-8 degrees.
void expectCheckPointsByHand(const Px11Test::ReadFile& f)
{
    std::map<std::int32_t, double> parameter;
    for (const auto& p : f.header.hc.transformationParameterDetails)
        parameter[p.coordinateOperationParameterCode] = number(p.parameterValue.getText());
    ASSERT_EQ(parameter.count(8740), 1u);
    ASSERT_EQ(parameter[8740], 0.0) << "bin grid bearing";
    ASSERT_EQ(parameter[8737], 1.0) << "bin grid scale";
    ASSERT_EQ(parameter[8741], 1.0);
    ASSERT_EQ(parameter[8742], 1.0);
    const auto& points = f.header.hc.examplePointConversion;
    ASSERT_EQ(points.size(), 20u);
    std::string grid;
    std::vector<std::pair<double, double>> byHand;
    for (std::size_t k = 0; k < points.size(); k += 4) {
        EXPECT_EQ(points[k].pointNumber, static_cast<int>(k / 4) + 1);
        EXPECT_EQ(points[k + 3].pointNumber, points[k].pointNumber);
        const double I = number(points[k].coordinate1.getText());
        const double J = number(points[k].coordinate2.getText());
        const double E = parameter[8735] + (I - parameter[8733]) * parameter[8738];
        const double N = parameter[8736] + (J - parameter[8734]) * parameter[8739];
        EXPECT_NEAR(number(points[k + 1].coordinate1.getText()), E, 0.005);
        EXPECT_NEAR(number(points[k + 1].coordinate2.getText()), N, 0.005);
        grid += Utils::formatFixed(E, 6) + " " + Utils::formatFixed(N, 6) + "\n";
    }
    const auto ed50 = real_run_test::runPROJ({"/usr/bin/cs2cs", "-f", "%.12f", "EPSG:23031", "EPSG:4230"}, grid);
    ASSERT_EQ(ed50.size(), 5u);
    std::string input;
    for (std::size_t k = 0; k < 5; ++k) {
        EXPECT_NEAR(number(points[4 * k + 2].coordinate1.getText()), ed50[k][0], 1e-8) << k;
        EXPECT_NEAR(number(points[4 * k + 2].coordinate2.getText()), ed50[k][1], 1e-8) << k;
        input += Utils::formatFixed(ed50[k][0], 12) + " " + Utils::formatFixed(ed50[k][1], 12) + " 0 0\n";
    }
    const auto wgs84 = real_run_test::runPROJ({"/usr/bin/cct", "-d", "12", "EPSG:1133"}, input);
    ASSERT_EQ(wgs84.size(), 5u);
    for (std::size_t k = 0; k < 5; ++k) {
        EXPECT_NEAR(number(points[4 * k + 3].coordinate1.getText()), wgs84[k][0], 1e-8) << k;
        EXPECT_NEAR(number(points[4 * k + 3].coordinate2.getText()), wgs84[k][1], 1e-8) << k;
    }
}

}  // namespace px11_real_run_test

namespace px11_real_run_test {

TEST_F(RealRunTest, Px11FilesOfEverySurveyKindReadBack)
{
    struct Case {
        std::string kind;
        std::function<void(RealRunTest&)> setUp;
        Revisions revisions;
        bool binned;
    };
    const std::vector<Case> cases = {
        {"3D", [](RealRunTest& t) { t.setPerimeter(); }, {2, 2, 0}, true},
        {"4D base",
         [](RealRunTest& t) {
             t.setPerimeter();
             t.project.general.is_4d_base = true;
         },
         {0, 1, 2},
         true},
        {"2D",
         [](RealRunTest& t) {
             t.set2DLines("L1,450000,5500000,0\nL1,450000,5510010,0\n"
                          "L2,450500,5500000,0\nL2,450500,5505000,0\n"
                          "L2,451000,5509000,0\n");
         },
         {1, 1, 1},
         false},
        {"OBN",
         [](RealRunTest& t) {
             // A source exclusion in the middle of the survey.
             t.setPerimeter();
             PreplotPolygonParms exclusion;
             static_cast<Domain::ExdatParms&>(exclusion) = t.project.geometry.polyfile_parms;
             t.setOBN();
             exclusion.type = POLYGON_TYPE_EXCLUSION;
             exclusion.target = POLYGON_TARGET_SOURCE;
             exclusion.DataFilePath = t.polygonFile("source_exclusion.csv", real_run_test::EXCLUSION);
             t.project.obn.excl_polyfile_parms_obn = {exclusion};
             // Sources without offsets, so the SPS shots meet the exclusion
             // where the P1/11 shots do.
             t.project.vessel.sources = {{1, 0.0, 0.0}, {2, 0.0, 0.0}};
         },
         {2, 0, 1},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        makeProject(c.kind.substr(0, 2));
        fillPxHeader();
        OutputParms& out = project.output;
        out.output_sail_lines_p111 = out.output_cmp_lines_p111 = out.output_bin_definition_p611 = true;
        out.output_sail_lines_p190 = out.output_sps_s = true;
        out.output_sail_lines_p111_format_version = c.revisions.sail;
        out.output_cmp_lines_p111_format_version = c.revisions.cmp;
        out.output_bin_definition_p611_format_version = c.revisions.binGrid;
        out.cmp_line_file_name_suffix = "CMP";
        project.info.header_client_comment = {"Client comment, with a comma", "two\nlines"};
        c.setUp(*this);
        run();
        if (HasFatalFailure())
            return;
        EXPECT_EQ(log.find("not written"), std::string::npos) << log;
        const Px11Test::ReadFile sail = Px11Test::readPx11File(root() + ".P111", c.revisions.sail);
        ASSERT_GT(sail.n11.size(), 100u);
        expectSameShots(sail, root() + ".P190", root() + ".S");
        expectPositionsAgreeWithPROJ(sail);
        expectInsideExtent(sail);
        if (c.kind == "OBN") {
            // No shot inside the source exclusion, though lines cross it.
            const auto inside = [](double E, double N) { return E > 501500 && E < 502500 && N > 5703000 && N < 5704000; };
            for (const auto& p : sail.n11)
                EXPECT_FALSE(inside(number(p.crsACoordinate1.getText()), number(p.crsACoordinate2.getText())));
            const auto crossing = std::count_if(sail.n11.begin(), sail.n11.end(), [](const auto& p) {
                const double E = number(p.crsACoordinate1.getText());
                return E > 501500 && E < 502500;
            });
            EXPECT_GT(crossing, 0);
        }
        if (!c.binned) {
            EXPECT_FALSE(std::filesystem::exists(root() + ".CMP.P111"));
            EXPECT_FALSE(std::filesystem::exists(root() + ".P611"));
            continue;
        }
        const Px11Test::ReadFile cmp = Px11Test::readPx11File(root() + ".CMP.P111", c.revisions.cmp);
        EXPECT_EQ(cmp.n11.size() > 100u, c.kind != "OBN");  // an OBN run has no CMP lines
        expectInsideExtent(cmp);
        if (c.revisions.sail == c.revisions.cmp) {
            EXPECT_EQ(headerLines(sail), headerLines(cmp));
        }
        const Px11Test::ReadFile binGrid = Px11Test::readPx11File(root() + ".P611", c.revisions.binGrid);
        EXPECT_FALSE(binGrid.m6.empty());
        EXPECT_EQ(binGrid.header.p6.binGridAttributes.size(), 6u);
        if (c.kind == "3D")
            expectCheckPointsByHand(binGrid);
    }
}

// The P6/11 bin grid file of a 3D run, revisions 1.1 and 2.0, given a bin
// node record type on the projected CRS and the bin grid and B6 nodes at
// its example points, read by the Px11 reader with the default checks and
// the set-up's databases: no record reported, no integrity entry, and the
// header read (CRSs, units, example points, bin grid attributes,
// perimeters) writes the file's lines again.
TEST_F(RealRunTest, P611ReadBackByThePx11Reader)
{
    Domain::EPSG::installBuiltInRowsPopulator();
    for (const std::int32_t revision : {1, 2}) {
        SCOPED_TRACE(revision);
        makeProject("rev" + std::to_string(revision));
        setPerimeter();
        project.info.project_id = "NS-24";
        project.info.client = "Client Co";
        project.output.output_bin_definition_p611 = true;
        project.output.output_bin_definition_p611_format_version = revision;
        run();
        if (HasFatalFailure())
            return;
        const std::vector<std::string> written = OutputTest::readLines(root() + ".P611");
        ASSERT_GT(written.size(), 10u);

        // CRS numbers by type code, and the example points' coordinates.
        std::map<std::string, std::string> crsOfType;
        std::map<std::string, std::map<std::string, std::string>> points;  // point, CRS: "c1,c2"
        for (const std::string& line : written) {
            const std::vector<std::string> f = Utils::split(line, ',');
            if (line.rfind("HC,1,4,0,", 0) == 0 && f.size() > 7)
                crsOfType[f[7]] = f[5];
            if (line.rfind("HC,1,9,0,", 0) == 0 && f.size() > 9)
                points[f[5]][f[7]] = f[8] + "," + f[9];
        }
        const std::string projected = crsOfType["1"];
        const std::string binGrid = crsOfType["6"];
        ASSERT_FALSE(projected.empty() || binGrid.empty());
        const std::string type = "H6,1,0,0,Bin Node Position Record Definition,1," + projected + "," + binGrid + ",0";
        std::vector<std::string> lines = written;
        const auto startsWith = [](const char* prefix) {
            return [prefix](const std::string& line) { return line.rfind(prefix, 0) == 0; };
        };
        const auto firstM6 = std::find_if(lines.begin(), lines.end(), startsWith("M6,"));
        ASSERT_NE(firstM6, lines.end());
        lines.insert(firstM6, type);
        std::size_t nodes = 0;
        for (auto& [point, coordinates] : points) {
            ASSERT_TRUE(coordinates.count(projected) && coordinates.count(binGrid)) << point;
            lines.push_back("B6,1,1," + coordinates[projected] + ",," + coordinates[binGrid] + ",,");
            ++nodes;
        }
        EXPECT_EQ(nodes, 5u);
        const std::string path = folder.path("nodes.p611");
        {
            std::ofstream out(path, std::ios::binary);
            for (const std::string& line : lines)
                out << line << "\r\n";
        }

        PxReaderTest::RecordingObserver observer;
        Domain::Px11Reader reader(path, Domain::Px11CheckSwitches(), TestSupport::referenceDatabasesFolder(), &observer);
        PxReaderTest::runToEnd(reader);
        for (const PxReaderTest::Reported& r : observer.reported)
            ADD_FAILURE() << "reported line " << r.line << ": " << r.text;
        for (const Domain::PxRecordErrors& e : observer.errorEntries)
            for (const Domain::PxRecordError& error : e.errors)
                ADD_FAILURE() << "line " << e.lineNumber << ": " << error.text;
        EXPECT_EQ(observer.finalStats.formatRevision, revision);
        const Domain::Px11Header& header = reader.getHeader();
        EXPECT_EQ(observer.finalStats.positionDataRecords,
                  static_cast<std::int64_t>(header.p6.surveyPerimeterPositions.size() + nodes));
        EXPECT_EQ(header.p6.binGridAttributes.size(), 6u);
        EXPECT_FALSE(header.p6.surveyPerimeterPositions.empty());
        ASSERT_EQ(header.p6.binNodePositionRecordTypeDefinitions.size(), 1u);

        // The header written again; the record type added here taken out.
        const std::string againPath = folder.path("again.p611");
        {
            App::TextStreamWriter out(againPath);
            const Domain::Px11Export e(againPath, revision);
            ASSERT_TRUE(e.writeFileIdentification(out, Domain::Px11FileKind::P6) && e.writeHeader(header.hc, out)
                        && e.writeP6HeaderGroup(header.p6, out) && e.writeComments(header.hc, out)
                        && e.writeP6SurveyPerimeterPositions(header.p6.surveyPerimeterPositions, out) && out.close());
        }
        std::vector<std::string> reread = OutputTest::readLines(againPath);
        const auto typeLine = std::find_if(reread.begin(), reread.end(), startsWith("H6,1,0,0,"));
        ASSERT_NE(typeLine, reread.end());
        reread.erase(typeLine);
        ASSERT_EQ(reread.size(), written.size());
        // Past the identification line, which carries the time of writing.
        for (std::size_t k = 1; k < written.size(); ++k)
            EXPECT_EQ(reread[k], written[k]);
    }
}

// A P1/11 or P6/11 file must define WGS 84 and relate its positions to it,
// and its reader refuses one that cannot. None is written for ED50 / UTM
// zone 31N in a project whose EPSG file holds no transformation to WGS 84,
// nor for Lisbon (Lisbon) / Portuguese National Grid, whose transformation
// (EPSG 5838) is a chain through Lisbon on Greenwich, which the header
// cannot describe; the run warns of each file, naming it, the datum and the
// transformation, and writes the other files.
TEST_F(RealRunTest, Px11FilesAreNotWrittenWithoutATransformationToWGS84)
{
    struct Case {
        std::int32_t crs;
        std::int32_t operation;
        coord_struct corner;
        std::string why;
    };
    const std::string relate = ", which the file must give to relate its positions to WGS 84.\n";
    const Case cases[] = {
        {23031, 0, {500000, 5700000}, "the project has no transformation from ED50 to WGS 84" + relate},
        {20790, 5838, {211000, 281000},
         "its header cannot describe Lisbon (Lisbon) to WGS 84 (2), the project's transformation from Lisbon "
         "(Lisbon) to WGS 84" + relate},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.crs);
        makeProject(std::to_string(c.crs));
        crsCode = c.crs;
        project.geodetic.selected_crs_code = c.crs;
        withoutWGS84Operation = true;
        setPerimeterAt(c.corner);
        fillPxHeader();
        OutputParms& out = project.output;
        out.output_sail_lines_p111 = out.output_cmp_lines_p111 = out.output_bin_definition_p611 = true;
        out.output_sail_lines_p190 = true;
        out.output_seisintel = false;
        out.cmp_line_file_name_suffix = "CMP";
        writeGeodeticFile(c.crs, c.operation);
        const TestSupport::ToolResult r = runAsIs();
        ASSERT_TRUE(r.ran);
        EXPECT_EQ(r.exitCode, 1);
        const std::string why = " not written: " + c.why;
        EXPECT_EQ(r.err, "survey_V1.P111" + why + "survey_V1.CMP.P111" + why + "survey_V1.P611" + why);
        for (const char* suffix : {".P111", ".CMP.P111", ".P611"})
            EXPECT_FALSE(std::filesystem::exists(root() + suffix)) << suffix;
        for (const char* suffix : {".P190", ".CMP.P190", ".S"})
            EXPECT_TRUE(std::filesystem::exists(root() + suffix)) << suffix;
    }
}

TEST_F(RealRunTest, P111InUSSurveyFeetGivesItsUnitsInMetres)
{
    crsCode = 2263;
    project.geodetic.selected_crs_code = 2263;
    set2DLines("L1,1000000,200000,0\nL1,1000000,230000,0\n");
    project.output.output_seisintel = false;
    project.output.output_sail_lines_p111 = true;
    project.output.output_sail_lines_p111_format_version = 2;
    fillPxHeader();
    // NAD83 to WGS 84 (1), which the P1/11 must give.
    writeGeodeticFile(crsCode, 1188);
    run();
    if (HasFatalFailure())
        return;
    const Px11Test::ReadFile f = Px11Test::readPx11File(root() + ".P111", 2);
    const auto& units = f.header.hc.unitsofMeasureDefinition;
    const auto named = [&](const std::string& name) {
        return std::find_if(units.begin(), units.end(), [&](const auto& u) { return u.unitName == name; });
    };
    const auto length = named("units");
    const auto area = named("square units");
    ASSERT_NE(length, units.end());
    ASSERT_NE(area, units.end());
    const double foot = 1200.0 / 3937.0;
    EXPECT_NEAR(length->conversionFactorB, foot, 1e-15);
    EXPECT_NEAR(area->conversionFactorB, foot * foot, 1e-14);  // as printed
    for (const auto& a : f.header.p1.n1PreplotRecordTypeAttributes)
        if (a.attributeReferenceNumber == 97) {
            EXPECT_EQ(a.attributeUnits, length->unitNumber);
        }
}

}  // namespace px11_real_run_test
