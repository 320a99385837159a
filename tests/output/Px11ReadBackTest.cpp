// Every P1/11 and P6/11 file that a run writes, in each format revision,
// for a 3D, a 2D and an OBN survey, a bin grid turned by 37.5 degrees and
// the files of a secondary CRS, read back by the program's own Px11
// reader with its integrity checks and the set-up's databases: no record
// with a message and no finding, and the check tool passes it. Only the
// notice that a units dictionary is not installed may stay, as the set-up
// does not install one.

#include "RealRunFixture.h"
#include "epsgbuiltin/EPSG_DB_Populator.h"
#include "foundation/StringUtils.h"
#include "px/reader/ReaderTestSupport.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace px11_read_back_test {

using real_run_test::RealRunTest;

// The record messages and integrity findings of a reading, one text each.
class Findings : public PxReaderTest::RecordingObserver {
public:
    void recordReported(const Domain::PxRecord& record) override
    {
        RecordingObserver::recordReported(record);
        const std::string where = "line " + std::to_string(record.getLineNumber()) + ": ";
        if (!record.isValid())
            texts.push_back(where + "invalid record " + std::string(record.getLine()));
        for (const auto& list :
             {record.newMandatoryMessages(), record.newReferenceMessages(), record.newVariantMessages()})
            for (const std::string& message : list)
                texts.push_back(where + message);
    }
    void integrityErrorsFound(const std::vector<Domain::PxRecordErrors>& errors) override
    {
        RecordingObserver::integrityErrorsFound(errors);
        for (const Domain::PxRecordErrors& e : errors)
            for (const Domain::PxRecordError& error : e.errors) {
                const bool noDictionary =
                    error.level == 2 && error.text.find("dictionary is not installed") != std::string::npos;
                if (!noDictionary)
                    texts.push_back("line " + std::to_string(e.lineNumber) + ": " + error.text);
            }
    }
    std::vector<std::string> texts;
};

// What the reader finds in the file; empty when it reads clean.
std::vector<std::string> findings(const std::string& path)
{
    Findings observer;
    Domain::Px11Reader reader(path, Domain::Px11CheckSwitches(), TestSupport::referenceDatabasesFolder(), &observer);
    PxReaderTest::runToEnd(reader);
    if (observer.reported.size() > observer.texts.size())
        observer.texts.push_back(std::to_string(observer.reported.size()) + " records reported");
    if (observer.finalStats.linesRead < 50)
        observer.texts.push_back("only " + std::to_string(observer.finalStats.linesRead) + " lines read");
    return observer.texts;
}

TEST_F(RealRunTest, EveryPx11FileOfARunReadsBackClean)
{
    Domain::EPSG::installBuiltInRowsPopulator();
    struct Kind {
        std::string name;
        int recordType;  // objects named as physical positions: CMP, source, target
        std::function<void(RealRunTest&)> setUp;
        bool binned;
        bool secondaryCRS = false;  // also the files of WGS 84 / UTM zone 31N
    };
    const std::vector<Kind> kinds = {
        {"3D", 0, [](RealRunTest& t) { t.setPerimeter(); }, true},
        {"2D", 3,
         [](RealRunTest& t) {
             t.set2DLines("L1,450000,5500000,0\nL1,450000,5504010,0\n"
                          "L2,450500,5500000,0\nL2,451000,5503000,0\n");
         },
         false},
        {"OBN", 1, [](RealRunTest& t) { t.setOBN(); }, true},
        // Bin grid corners off the whole bins, and a grid whose J bearing in
        // the secondary CRS lies just west of north.
        {"3D rotated", 0,
         [](RealRunTest& t) {
             t.setPerimeter();
             t.project.bin_grid.orientation = 37.5;
             t.project.geometry.line_direction = 37.5;
         },
         true},
        {"3D secondary CRS", 0, [](RealRunTest& t) { t.setPerimeter(); }, true, true},
    };
    for (const Kind& kind : kinds)
        for (const std::int32_t revision : {0, 1, 2}) {
            SCOPED_TRACE(kind.name + " revision " + std::to_string(revision));
            makeProject(kind.name + std::to_string(revision));
            fillPxHeader();
            project.shot_points.record_type = kind.recordType;
            OutputParms& out = project.output;
            out.output_sail_lines_p111 = out.output_cmp_lines_p111 = out.output_bin_definition_p611 = true;
            out.output_sail_lines_p111_format_version = out.output_cmp_lines_p111_format_version =
                out.output_bin_definition_p611_format_version = revision;
            out.cmp_line_file_name_suffix = "CMP";
            kind.setUp(*this);
            if (kind.secondaryCRS)
                runWithSecondaryCRS(32631, 1133);
            else
                run();
            if (HasFatalFailure())
                return;
            // Every Px11 file of the run, of each pass.
            std::vector<std::string> files;
            for (const char* pattern : {"*.P111", "*.P611"})
                for (const Utils::FileAttr& f : Utils::listFileAttrs(Utils::directoryName(root()), pattern))
                    files.push_back(f.entryPath);
            EXPECT_EQ(files.size(), (kind.binned ? 3u : 1u) * (kind.secondaryCRS ? 2u : 1u));
            for (const std::string& path : files) {
                ASSERT_TRUE(std::filesystem::exists(path)) << path;
                EXPECT_EQ(findings(path), std::vector<std::string>{}) << path;
                // The check tool passes the file, though it prints the
                // notices (once per kind: it reads the file the same way).
                if (revision == 2) {
                    const TestSupport::ToolResult check = TestSupport::runTool(
                        {TestSupport::testPath("px11check-tool"), path, "--databases", TestSupport::referenceDatabasesFolder()});
                    EXPECT_EQ(check.exitCode, 0) << check.out;
                    const bool dictionary = std::filesystem::exists(
                        std::filesystem::path(TestSupport::referenceDatabasesFolder()) / "UOM" / "poscUnits22.xml");
                    if (!dictionary && path.ends_with(".P111")) {
                        EXPECT_NE(check.out.find("Notice: "), std::string::npos) << path;
                    }
                }
            }
        }
}

// Lambert grids whose projection parameters the dataset gives in
// sexagesimal degrees (unit 9110): Lambert-93 and NAD83 / Texas South
// Central in metres. The files read back clean (a parameter is the
// dataset's number, "046.30000000" its 46.3; the coordinate system carries
// the name of the reference database), and a reader of another program
// gets PROJ's angles from the HC,1,5,2 values by the format's rule for
// "Sexagesimal DMS" (data type 29): DDD.MMSSsss, degrees before the point,
// then two digits of minutes and the seconds.
TEST_F(RealRunTest, LambertGridsWithSexagesimalParametersReadBackClean)
{
    Domain::EPSG::installBuiltInRowsPopulator();
    struct Grid {
        std::int32_t code;
        std::int32_t toWGS84;
        coord_struct corner;
        std::map<std::int32_t, std::string> projKeys;  // parameter code: PROJ key
    };
    const std::vector<Grid> grids = {
        {2154, 1671, {700000, 6600000}, {{8821, "lat_0"}, {8822, "lon_0"}, {8823, "lat_1"}, {8824, "lat_2"}}},
        {32140, 1188, {600000, 4000000}, {{8821, "lat_0"}, {8822, "lon_0"}, {8823, "lat_1"}, {8824, "lat_2"}}},
    };
    for (const Grid& grid : grids) {
        SCOPED_TRACE(grid.code);
        makeProject(std::to_string(grid.code));
        crsCode = grid.code;
        project.geodetic.selected_crs_code = grid.code;
        fillPxHeader();
        setPerimeterAt(grid.corner);
        writeGeodeticFile();
        {
            using namespace Domain::EPSG;
            std::unique_ptr<EPSG_DB> reference =
                EPSG_DB::openReferenceDB(referenceDBPath(TestSupport::referenceDatabasesFolder()), "");
            std::unique_ptr<EPSG_DB> gpf = EPSG_DB::openWorkingDB(project.gpfPath(), "", false);
            ASSERT_EQ(Importer(reference.get(), gpf.get()).importEntity(grid.toWGS84, EntityType::CoordOp),
                      grid.toWGS84);
        }
        OutputParms& out = project.output;
        out.output_sail_lines_p111 = out.output_bin_definition_p611 = true;
        out.output_sail_lines_p111_format_version = out.output_bin_definition_p611_format_version = 2;
        run();
        if (HasFatalFailure())
            return;
        for (const char* suffix : {".P111", ".P611"}) {
            const std::string path = root() + suffix;
            EXPECT_EQ(findings(path), std::vector<std::string>{}) << path;
            const TestSupport::ToolResult check = TestSupport::runTool(
                {TestSupport::testPath("px11check-tool"), path, "--databases", TestSupport::referenceDatabasesFolder()});
            EXPECT_EQ(check.exitCode, 0) << check.out;
            EXPECT_EQ(check.out.find("Parameter Value"), std::string::npos) << check.out;
            EXPECT_EQ(check.out.find("Coordinate System Name"), std::string::npos) << check.out;
        }

        // PROJ's angles in degrees, "+lat_0=46.5 ..."
        const TestSupport::ToolResult info = TestSupport::runTool(
            {TestSupport::systemTool("projinfo"), "-o", "PROJ", "-q", "EPSG:" + std::to_string(grid.code)});
        ASSERT_EQ(info.exitCode, 0) << info.err;
        const auto projValue = [&](const std::string& key) {
            const std::size_t at = info.out.find("+" + key + "=");
            return at == std::string::npos ? NAN : std::stod(info.out.substr(at + key.size() + 2));
        };
        // The values as another program reads them: the unit record's data
        // type, then the field's text by the rule of that type.
        std::map<std::int32_t, std::string> dataTypes;  // unit number: data type field
        for (const std::string& line : OutputTest::readLines(root() + ".P111"))
            if (line.rfind("HC,1,1,0,", 0) == 0) {
                const std::vector<std::string> f = Utils::split(line, ',');
                dataTypes[std::stoi(f.at(5))] = f.at(8);
            }
        int checked = 0;
        for (const std::string& line : OutputTest::readLines(root() + ".P111")) {
            if (line.rfind("HC,1,5,2,", 0) != 0)
                continue;
            const std::vector<std::string> f = Utils::split(line, ',');
            const std::int32_t parameter = std::stoi(f.at(6));
            if (!grid.projKeys.contains(parameter))
                continue;
            SCOPED_TRACE(line);
            EXPECT_EQ(dataTypes[std::stoi(f.at(8))], "29");
            const std::string text = f.at(7);
            const bool negative = text.front() == '-';
            const std::string digits = negative ? text.substr(1) : text;
            const std::size_t point = digits.find('.');
            ASSERT_NE(point, std::string::npos);
            const std::string fraction = digits.substr(point + 1) + "0000";
            const double degrees = std::stod(digits.substr(0, point)) + std::stod(fraction.substr(0, 2)) / 60.0 +
                                   std::stod(fraction.substr(2, 2) + "." + fraction.substr(4)) / 3600.0;
            EXPECT_NEAR(negative ? -degrees : degrees, projValue(grid.projKeys.at(parameter)), 1e-9);
            ++checked;
        }
        EXPECT_EQ(checked, 4);
    }
}

// A 3D survey on NAD83 / New York Long Island in US survey feet, its
// offsets and separations in feet: the P1/11 declares its objects' offsets
// in the foot (HC,2,0,0 names the foot's unit record), the offsets are the
// project's, the source separation is the distance between its sources
// on that record, and the file reads back clean, the source separation
// check among the checks.
TEST_F(RealRunTest, FootOffsetsAreDeclaredInFeet)
{
    Domain::EPSG::installBuiltInRowsPopulator();
    crsCode = 2263;
    project.geodetic.selected_crs_code = 2263;
    fillPxHeader();
    setPerimeterAt({1000000, 200000});
    project.vessel.sources = {{1, -82.5, -600.0}, {2, 82.5, -600.0}};
    OutputParms& out = project.output;
    out.output_sail_lines_p111 = true;
    out.output_sail_lines_p111_format_version = 2;
    // NAD83 to WGS 84 (1).
    writeGeodeticFile(crsCode, 1188);
    run();
    if (HasFatalFailure())
        return;
    const std::string path = root() + ".P111";
    std::map<std::string, std::string> unitNames;  // by unit number
    std::string offsetUnit;
    std::vector<std::string> across;
    std::string separation;
    for (const std::string& line : OutputTest::readLines(path)) {
        const std::vector<std::string> f = Utils::split(line, ',');
        if (line.rfind("HC,1,1,0,", 0) == 0)
            unitNames[f.at(5)] = f.at(6);
        else if (line.rfind("HC,2,0,0,", 0) == 0)
            offsetUnit = f.at(8) + "," + f.at(9);
        else if (line.rfind("HC,2,3,0,", 0) == 0 && f.at(7) == "4")
            across.push_back(f.at(12));
        else if (line.rfind("H1,4,0,1,", 0) == 0 && f.at(6) == "26")
            separation = f.at(7) + "," + unitNames[f.at(8)];
    }
    const auto foot = std::find_if(unitNames.begin(), unitNames.end(),
                                   [](const auto& unit) { return unit.second == "US survey foot"; });
    ASSERT_NE(foot, unitNames.end());
    EXPECT_EQ(offsetUnit, foot->first + ",US survey foot");
    EXPECT_EQ(across, (std::vector<std::string>{"-82.5", "82.5"}));
    EXPECT_EQ(separation, "165.0,US survey foot");
    EXPECT_EQ(findings(path), std::vector<std::string>{}) << path;
}

}  // namespace px11_read_back_test
