/*
 * Runs the preplot pass on a snapshot of two short sail lines and checks what it returns, logs,
 * stores and writes. A pass takes a pointer to the snapshot and a group of settings: the first
 * asks for output files, the third for storage, and the fourth is the database path. Output files
 * come from a factory shared by the whole process, so a test that installs one relies on TearDown
 * to remove it. Separate tests cover the sail line separation, the exception guard and the search
 * for a hires run.
 */
#include "preplot/PreplotProcess.h"

#include "PreplotTestSupport.h"
#include "geodesy/moduledata/MultiCRSSelectionEPSGParms.h"
#include "preplot/PreplotData.h"
#include "preplot/PreplotOutputFiles.h"
#include "preplot/PreplotProcessor.h"

#include <gtest/gtest.h>

#include <stdexcept>

using PreplotTest::lineProject;
using PreplotTest::MemoryLog;
using PreplotTest::waypointLine;

namespace {

class PassTest : public ::testing::Test {
protected:
    PassTest() : data(folder.path("survey.mvprj"), "")
    {
        data.project = lineProject(folder);
        data.sailLines = {waypointLine(1, "1", {{0, 0}, {0, 1000}}), waypointLine(2, "2", {{100, 0}, {100, 1000}})};
    }
    // The factories set by the tests hold references to local counters, so one left in place would
    // refer to a dead variable in the next test.
    void TearDown() override { Domain::PreplotOutputFiles::setFactory(nullptr); }

    // Members are built in this order: the folder comes first because the constructor of data
    // takes a path inside it.
    TestSupport::TempFolder folder;
    MemoryLog log;
    Domain::PreplotData data;
};

class ThrowingProcessor : public Domain::PreplotProcessor {
public:
    bool compute() override { throw std::runtime_error("domain error"); }
};

// The pass creates the driver itself through the factory, so the count lives in the test and is
// reached by reference. The warning shows that messages of the driver reach the pass.
class CountingOutputFiles : public Domain::PreplotOutputFiles {
public:
    explicit CountingOutputFiles(int& count) : count(count) {}
    void writeAll() override
    {
        ++count;
        addWarning("written");
    }
    int& count;
};

// Mode 1 takes the manual value as it stands, zero included. In mode 0 the expected values equal
// the offset spacing times the number of offsets: 25 x 4 = 100 and 75 x 2 = 150. With one offset
// or none there is no spacing, and 50 is expected.
TEST_F(PassTest, SailLineSeparationBySurvey)
{
    struct Case {
        int surveyType;
        int mode;
        double manual;
        std::vector<double> offsets;
        double expected;
    };
    // Two sources, bin width 12.5.
    const std::vector<Case> cases = {
        {0, 1, 0.0, {37.5, 12.5}, 0.0},
        {1, 1, 120.0, {}, 120.0},
        {0, 0, 0.0, {37.5, 12.5, -12.5, -37.5}, 100.0},
        {3, 0, 0.0, {37.5, -37.5}, 150.0},
        {0, 0, 0.0, {37.5}, 50.0},
        {1, 0, 0.0, {}, 50.0},
        {5, 0, 0.0, {37.5, 12.5}, 50.0},
    };
    data.project.vessel.sources = {{1, -25, 0}, {2, 25, 0}};
    data.project.bin_grid.bin_wid = 12.5;
    for (const Case& c : cases) {
        data.project.general.survey_type = c.surveyType;
        data.project.geometry.sail_line_separation_mode = c.mode;
        data.project.geometry.sail_line_separation = c.manual;
        data.cmpDefs.clear();
        for (double offset : c.offsets)
            data.cmpDefs.push_back({0, 0, offset});
        data.computeSailLineSeparation();
        EXPECT_DOUBLE_EQ(data.sailLineSeparation, c.expected) << c.surveyType << " " << c.offsets.size();
    }
}

TEST_F(PassTest, GuardedComputeTurnsAnExceptionIntoFalse)
{
    ThrowingProcessor processor;
    processor.init(&data, &log.logger);
    EXPECT_FALSE(processor.computeGuarded());
    // The whole log is compared, so the text of the exception must not appear in it.
    EXPECT_EQ(log.lines(), std::vector<std::string>{"Unable to compute sail lines, please check project parameters."});
    EXPECT_FALSE(processor.hasErrors());

    processor.logProgress("Sail line", 3);
    EXPECT_EQ(log.lines().back(), "Sail line 3");
    ThrowingProcessor silent;
    silent.init(&data, nullptr);
    silent.logProgress("Sail line", 3);
    EXPECT_EQ(silent.groundDistance(5, 5, 5, 5), 0.0);
    // The old 7 must be replaced, not added to: the sum is 1000, not 1007.
    data.sailLineGridLength = 7;
    data.sailLines[0].segments[0].grid_len = 1000;
    silent.computeGeographicCoordinates();
    EXPECT_EQ(data.sailLineGridLength, 1000.0);
}

TEST_F(PassTest, SurveyTypesWithoutProcessorWriteNothing)
{
    data.project.general.survey_type = 7;
    Domain::PreplotProcess pass(&data, &log.logger, {true, false, true, data.project.databasePath()}, nullptr);
    EXPECT_FALSE(pass.run());
    EXPECT_EQ(pass.errorsText(), "Unable to create processor, unkown survey type?\n");
    EXPECT_FALSE(std::filesystem::exists(data.project.databasePath()));
}

TEST_F(PassTest, NoDatabasePathStoresNothingButWritesFiles)
{
    int written = 0;
    Domain::PreplotOutputFiles::setFactory(
        [&written](Domain::PreplotData&, Logger*) { return std::make_unique<CountingOutputFiles>(written); });
    Domain::PreplotProcess pass(&data, &log.logger, {true, false, true, ""}, nullptr);
    EXPECT_TRUE(pass.run());
    EXPECT_FALSE(pass.hasErrors()) << pass.errorsText();
    EXPECT_EQ(pass.warningsText(), "written\n");
    EXPECT_EQ(written, 1);
    EXPECT_FALSE(std::filesystem::exists(data.project.databasePath()));
    EXPECT_TRUE(std::filesystem::is_directory(data.project.outputFolder()));
}

TEST_F(PassTest, ProgressLinesReplaceTheirLabel)
{
    Domain::PreplotProcess pass(&data, &log.logger, {false, false, true, data.project.databasePath()}, nullptr);
    EXPECT_TRUE(pass.run());
    EXPECT_FALSE(pass.hasErrors()) << pass.errorsText();
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"Computing sail lines", "Sail line 2", "Writing lines to database",
                                                     "Sail line (adjusted) 2", "Writing FF polygons to database",
                                                     "Writing shot points to database", "Line 2"}));
    EXPECT_EQ(data.sailLines[0].sub_type, LINE_SUB_TYPE_ADJUSTED);
    EXPECT_TRUE(data.sailLines[0].points.empty()) << "points are freed after each line";
}

TEST_F(PassTest, AnAbortedPassSkipsEveryStage)
{
    int written = 0;
    Domain::PreplotOutputFiles::setFactory(
        [&written](Domain::PreplotData&, Logger*) { return std::make_unique<CountingOutputFiles>(written); });
    Domain::PreplotProcess pass(&data, &log.logger, {true, false, true, data.project.databasePath()}, nullptr);
    pass.abort();
    EXPECT_TRUE(data.aborted.load());
    // An abort is not a failure: run still returns true, with no file written and no database
    // made.
    EXPECT_TRUE(pass.run());
    EXPECT_EQ(written, 0);
    EXPECT_FALSE(std::filesystem::exists(data.project.databasePath()));
}

TEST_F(PassTest, SecondaryPassNeedsAConversion)
{
    Domain::PreplotProcess pass(&data, &log.logger, {true, false, false, ""}, nullptr);
    // Default-constructed parameters hold no conversion, so the call must stop with an error.
    EXPECT_FALSE(pass.runSecondaryCRS(Domain::MultiCRSSelectionEPSGParms(), data));
    EXPECT_EQ(pass.errorsText(), "No conversion operation found for secondary CRS.\n");
}

// A run goes from its first to its last inside point, needs two of them, and survives four outside
// points in between. In "iioooooii" the gap is five, so the points split into 0..1 and 7..8, and
// the later run is the one returned.
TEST(PassHiresTest, RunsBridgeGapsOfUpToFourPoints)
{
    PreplotPolygon perimeter;
    for (const auto& [e, n] : std::vector<std::pair<double, double>>{{-1, -1}, {-1, 1}, {100, 1}, {100, -1}})
        perimeter.addNode(e, n);
    perimeter.computeExtent();
    // One point per E = 0, 1, ...; "o" outside (N = 5), "i" inside.
    const auto points = [](const std::string& pattern) {
        PreplotPointVec list;
        for (std::size_t i = 0; i < pattern.size(); ++i) {
            PreplotPoint p;
            p.E = static_cast<double>(i);
            p.N = pattern[i] == 'i' ? 0.0 : 5.0;
            list.push_back(p);
        }
        return list;
    };
    struct Case {
        std::string pattern;
        bool found;
        std::size_t first, last;
    };
    for (const Case& c : std::vector<Case>{{"ooiiiioo", true, 2, 5},
                                           {"iiooooii", true, 0, 7},
                                           {"iioooooii", true, 7, 8},
                                           {"ooioo", false, 0, 0},
                                           {"iooooioo", true, 0, 5},
                                           {"", false, 0, 0}}) {
        // 99 lies beyond the longest pattern, so a found run that left the indexes unset would
        // show.
        std::size_t first = 99;
        std::size_t last = 99;
        EXPECT_EQ(Domain::PreplotProcess::hiresRun(points(c.pattern), perimeter, first, last), c.found) << c.pattern;
        if (c.found) {
            EXPECT_EQ(first, c.first) << c.pattern;
            EXPECT_EQ(last, c.last) << c.pattern;
        }
    }
}

}  // namespace
