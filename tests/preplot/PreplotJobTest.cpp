/*
 * Runs the whole preplot job on a temporary project and checks what it leaves in the project
 * database, the log, the error and warning texts and the output writer. The fixture prepares a
 * project and twelve lines, and each test changes them before it builds the job, since the
 * constructor already checks the input and may refuse the run. A job that is accepted runs on a
 * worker thread while a client waits for state 5, the end. Where output files matter, a factory
 * shared by the whole process installs a fake writer that copies the model at each pass, so that
 * the primary and secondary passes can be compared afterwards.
 */
#include "preplot/PreplotThreadProcess.h"

#include "PreplotTestSupport.h"
#include "db/SQLite.h"
#include "epsgdb/EPSG_DB.h"
#include "epsg/model/CoordRefSys.h"
#include "foundation/ThreadedProcessThread.h"
#include "geodesy/conversion/CustomConcatenatedOperation.h"
#include "geodesy/moduledata/EPSG_ModuleData.h"
#include "preplot/PreplotData.h"
#include "preplot/PreplotOutputFiles.h"
#include "preplot/PreplotProcess.h"
#include "preplot/PreplotShotWalks.h"
#include "support/ReadOnlyFile.h"
#include "support/TempFolder.h"
#include "support/TestPaths.h"
#include "support/ToolRun.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <iomanip>
#include <mutex>
#include <sstream>

using PreplotTest::lineProject;
using PreplotTest::MemoryLog;
using PreplotTest::waypointLine;

namespace {

long long scalar(const std::string& path, const std::string& sql)
{
    // Each query opens its own read-only connection, so it sees what is committed to the file and
    // not what a job still holds in an open transaction.
    DB::SQLite db(path, DB::SQLite::ReadOnly);
    return db.executeScalar(sql);
}

// Records the states the thread reports and lets the test wait for one.
class StateClient : public App::ThreadedProcessClient {
public:
    void stateChanged(int state) override
    {
        // The worker reports while the test thread waits or reads, so the list is touched only
        // under the lock. The whole history is kept, not just the last state, because the tests
        // compare the full sequence.
        std::lock_guard<std::mutex> lock(mutex);
        states.push_back(state);
        signal.notify_all();
    }
    void progressChanged(App::ProcessProgress) override {}
    bool waitFor(int state)
    {
        std::unique_lock<std::mutex> lock(mutex);
        // The search covers all states so far, so one reported before the wait began counts too.
        // If the state does not come within 60 seconds the result is false, which the caller turns
        // into a test failure.
        return signal.wait_for(lock, std::chrono::seconds(60), [&] {
            return std::find(states.begin(), states.end(), state) != states.end();
        });
    }
    std::vector<int> seen()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return states;
    }

private:
    std::mutex mutex;
    std::condition_variable signal;
    std::vector<int> states;
};

// Holds the worker at the first progress line of the shot stage until the
// test has cancelled the job.
class CancellingSink : public LogStream {
public:
    void writeLine(const std::string&) override {}
    void clear() override {}
    void updateLine(const std::string& text, int, int, bool) override
    {
        if (text != "Line 1")
            return;
        std::unique_lock<std::mutex> lock(mutex);
        reached = true;
        signal.notify_all();
        signal.wait(lock, [&] { return released; });
    }
    void waitAndRelease(const std::function<void()>& whileHeld)
    {
        std::unique_lock<std::mutex> lock(mutex);
        signal.wait(lock, [&] { return reached; });
        whileHeld();
        released = true;
        signal.notify_all();
    }

private:
    std::mutex mutex;
    std::condition_variable signal;
    bool reached = false;
    bool released = false;
};

// What the installed output writer saw of each pass.
struct WrittenPass {
    bool secondary = false;
    PreplotPolygonVec exclusions;
    PreplotLineVec lines;
};

class FakeOutputFiles : public Domain::PreplotOutputFiles {
public:
    // Both arguments are kept by reference: the vector of passes has to outlive the job, which is
    // why the tests declare it before the job.
    FakeOutputFiles(Domain::PreplotData& data, std::vector<WrittenPass>& passes) : data(data), passes(passes) {}
    void writeAll() override
    {
        // Copies are taken because the tests compare the passes after the run, when the model no
        // longer has the state it had at this call. The list has no lock; the tests read it once
        // runJob has returned.
        passes.push_back({data.project.secondary_crs_pass, data.exclusionPolygons, data.sailLines});
    }
    Domain::PreplotData& data;
    std::vector<WrittenPass>& passes;
};

class PreplotJobTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A skip in SetUp keeps the test body from running, while TearDown still runs.
        if (!PreplotTest::referenceDatabaseExists())
            GTEST_SKIP() << "no reference EPSG database (the test test_home_setup builds it)";
        project = lineProject(folder);
        project.shot_points.distance_mode = 0;
        ASSERT_TRUE(PreplotTest::writeGeodeticFile(project));
        parms.projectFilePath = project.project_file_path;
        parms.databasePath = project.databasePath();
        parms.writeOutputFiles = false;
        // With this on, the job takes the lines given in parms; useLineFile turns it off so that
        // they come from a file instead.
        parms.useEditedModel = true;
        for (int i = 0; i < 12; ++i)
            parms.sailLines.push_back(waypointLine(1001 + i, std::to_string(1001 + i),
                                                   {{450000.0 + 200 * i, 5500000}, {450000.0 + 200 * i, 5520000}}));
    }

    // The factory outlives a single test, and the lambdas set as factory capture locals of the
    // test by reference. Left in place, it would be called by a later test when those locals are
    // gone.
    void TearDown() override { Domain::PreplotOutputFiles::setFactory(nullptr); }

    // A first run that stores the preplot the test then tries to replace.
    void runFirst()
    {
        Domain::PreplotThreadProcess job(project, parms, nullptr);
        runJob(job);
        // A failed ASSERT leaves only this function, not the test that called it. That is why
        // callers wrap the call in ASSERT_NO_FATAL_FAILURE.
        ASSERT_FALSE(job.hasErrors()) << job.errorsText();
    }

    // Runs the job on the worker thread to its end; the states seen.
    std::vector<int> runJob(Domain::PreplotThreadProcess& job, const std::function<void()>& whileRunning = {})
    {
        App::ThreadedProcessFlags flags;
        // The job is a local variable of the caller, which reads its errors and results after the
        // run, so the thread must not delete it.
        flags.ownsProcess = false;
        flags.freeOnTerminate = false;
        // Declared outside the block below so that it outlives the thread that reports to it; the
        // states are read when the thread object is gone.
        StateClient client;
        {
            App::ThreadedProcessThread thread(&job, flags);
            thread.setClient(&client, true);
            thread.startThread();
            if (whileRunning)
                whileRunning();
            // EXPECT and not ASSERT, because a fatal assertion returns without a value and this
            // function has to return the states.
            EXPECT_TRUE(client.waitFor(5));
            if (whileRunning)
                currentThread = nullptr;
        }
        return client.seen();
    }

    // The job reads its lines from a delimited line file of the format.
    void useLineFile(const std::string& format, const std::string& text)
    {
        parms.useEditedModel = false;
        Domain::ExdatParms& file = project.geometry.linefile_parms;
        file.Type = 2;
        // The format has one letter for each column, in order: "nxyp" goes with rows of four
        // values and "nxy" with rows of three.
        file.Format = format;
        file.Delimited = true;
        file.DataFilePath = folder.file("lines.csv", text);
    }

    // An exclusion file: the square of 100 from (449000, 5508000).
    PreplotPolygonParms exclusionFile()
    {
        PreplotPolygonParms file;
        file.Type = 1;
        file.Format = "xy";
        file.Delimited = true;
        file.type = POLYGON_TYPE_EXCLUSION;
        // The four corners are listed once each; the first is not repeated to close the ring.
        file.DataFilePath =
            folder.file("exclusion.csv", "449000,5508000\n449100,5508000\n449100,5508100\n449000,5508100\n");
        return file;
    }

    TestSupport::TempFolder folder;
    MarvolenProject project;
    Domain::PreplotThreadProcessParms parms;
    App::ThreadedProcessThread* currentThread = nullptr;
};

TEST_F(PreplotJobTest, RunStoresLinesAndShotsAndLogsProgress)
{
    MemoryLog log;
    parms.logger = &log.logger;
    Domain::PreplotThreadProcess job(project, parms, nullptr);
    ASSERT_FALSE(job.hasErrors()) << job.errorsText();
    // State 1 followed directly by 5 is a run that went through without a cancel; a cancelled one
    // reports 4 in between. A run that fails also ends in 1 and 5, so the errors have to be
    // checked separately.
    EXPECT_EQ(runJob(job), (std::vector<int>{1, 5}));
    EXPECT_FALSE(job.hasErrors()) << job.errorsText();
    const std::string db = project.databasePath();
    EXPECT_EQ(scalar(db, "select count(*) from preplot_line where version = 1 and type = 0 and sub_type = 2"), 12);
    // 20,000 at an interval of 25 gives 800 steps, and the shot at the start makes 801 for each of
    // the twelve lines.
    EXPECT_EQ(scalar(db, "select count(*) from preplot_point"), 12 * 801);
    const std::vector<std::string> lines = log.lines();
    for (const char* expected : {"Computing sail lines", "Sail line 12", "Writing lines to database",
                                 "Sail line (adjusted) 12", "Writing FF polygons to database",
                                 "Writing shot points to database", "Line 12"})
        EXPECT_NE(std::find(lines.begin(), lines.end(), expected), lines.end()) << expected;
}

TEST_F(PreplotJobTest, ACircleRunTwiceLeavesOneSailLine)
{
    project.general.survey_type = 5;
    project.geometry.spiral_E0 = 460000;
    project.geometry.spiral_N0 = 5510000;
    project.geometry.spiral_max_radius = 1000;
    // Without lines in parms, the one line stored has to come from the circle's centre and radius.
    parms.sailLines.clear();
    // The second run meets the circle stored by the first and has to replace it; if it added to
    // it, the counts below would be doubled.
    for (int run = 0; run < 2; ++run) {
        Domain::PreplotThreadProcess job(project, parms, nullptr);
        ASSERT_FALSE(job.hasErrors()) << job.errorsText();
        EXPECT_EQ(runJob(job), (std::vector<int>{1, 5}));
        EXPECT_FALSE(job.hasErrors()) << job.errorsText();
    }
    const std::string db = project.databasePath();
    EXPECT_EQ(scalar(db, "select count(*) from preplot_line where version = 1"), 1);
    EXPECT_EQ(scalar(db, "select count(*) from preplot_line where version = 1 and sub_type = 2"), 1);
    // The circumference is 2 * pi * 1000 = 6283.2, and divided by 25 that is 251.3, so 251 whole
    // intervals. The circle closes on itself, so there is no extra shot at the end as on an open
    // line, and the numbers run from 1001 to 1251.
    EXPECT_EQ(scalar(db, "select count(*) from preplot_point"), 251);
    EXPECT_EQ(scalar(db, "select min(num) from preplot_point"), 1001);
    EXPECT_EQ(scalar(db, "select max(num) from preplot_point"), 1251);
}

// The store keeps the sail lines' walked shots for the output files only
// when they are written: with "Write output files" off each line's shots go
// once stored.
TEST_F(PreplotJobTest, TheStoreKeepsNoShotsWhenNoFileIsWritten)
{
    for (const bool files : {false, true}) {
        SCOPED_TRACE(files ? "files written" : "no file written");
        bool kept = false;
        // The factory is called during the run and so gives the test a look at the model at that
        // moment. It hands back no writer, so the errors are not checked after the run. If it is
        // not called at all, kept stays false, which is also what the case without files expects.
        Domain::PreplotOutputFiles::setFactory([&kept](Domain::PreplotData& data, Logger*) {
            kept = data.shotWalks != nullptr;
            return std::unique_ptr<Domain::PreplotOutputFiles>();
        });
        // Only this project switch differs between the two cases; the request in parms stays on in
        // both.
        project.output.output_master_write = files;
        parms.writeOutputFiles = true;
        Domain::PreplotThreadProcess job(project, parms, nullptr);
        ASSERT_FALSE(job.hasErrors()) << job.errorsText();
        runJob(job);
        EXPECT_EQ(kept, files);
    }
}

// Every column of every row of the table, in id order, as stored.
std::vector<std::vector<std::string>> storedRows(const std::string& path, const std::string& table)
{
    DB::SQLite db(path, DB::SQLite::ReadOnly);
    std::vector<std::vector<std::string>> rows;
    sqlite3_stmt* statement = nullptr;
    const std::string sql = "select * from " + table + " order by rowid";
    // A statement that cannot be prepared gives an empty list, just as an empty table does, so a
    // caller that compares two results also has to check that there are rows.
    if (sqlite3_prepare_v2(db.handle(), sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
        return rows;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        std::vector<std::string>& row = rows.emplace_back();
        for (int i = 0; i < sqlite3_column_count(statement); ++i) {
            // Reals by their bits, so that rows differing in the last digit differ.
            if (sqlite3_column_type(statement, i) == SQLITE_FLOAT) {
                const double value = sqlite3_column_double(statement, i);
                std::uint64_t bits = 0;
                std::memcpy(&bits, &value, sizeof bits);
                // The prefix keeps a real apart from an integer: 1.0 becomes
                // "f4607182418800017408" and the integer 1 becomes "1".
                row.push_back("f" + std::to_string(bits));
            } else {
                // SQLite may convert the value in place for this call, so the column type has to
                // be asked before it. A null column comes back as a null pointer, which must not
                // go into a string.
                const unsigned char* text = sqlite3_column_text(statement, i);
                row.push_back(text ? reinterpret_cast<const char*>(text) : "NULL");
            }
        }
    }
    // The statement has to be released before its connection closes, which happens when db goes
    // out of scope at the return.
    sqlite3_finalize(statement);
    return rows;
}

// The store walks the next lines' shots beside the insert of the current
// ones, or walks and inserts in turn: the stored rows are the same, also
// where each shot depends on those before it (dithering, alternating
// sources) and when more shots are walked than wait for the insert at once.
TEST_F(PreplotJobTest, TheStoredRowsAreTheSameOnOneOrTwoStoreThreads)
{
    project.shot_points.dithering = true;
    project.shot_points.dither_range = 5.0;
    project.shot_points.num_source = 2;
    project.shot_points.record_type = 1;
    project.vessel.sources = {{1, -25.0, 0.0}, {2, 25.0, 0.0}};
    parms.sailLines.clear();
    // Each line has a bend at its middle waypoint and is about 60,000 long, some 2400 intervals of
    // 25. Ten of them give enough shots to pass the hand-off size checked at the end.
    for (int i = 0; i < 10; ++i)
        parms.sailLines.push_back(waypointLine(
            1001 + i, std::to_string(1001 + i),
            {{450000.0 + 200 * i, 5500000}, {450100.0 + 200 * i, 5530000}, {450100.0 + 200 * i, 5560000}}));
    const std::string db = project.databasePath();
    using Rows = std::vector<std::vector<std::string>>;
    std::vector<std::vector<Rows>> stored;
    for (const int threads : {1, 2}) {
        SCOPED_TRACE(threads);
        // Each run starts on a new database. The compared rows include the ids, and a second run
        // on the first one's file could be given other ids for the same lines.
        std::filesystem::remove(db);
        parms.storeThreads = threads;
        Domain::PreplotThreadProcess job(project, parms, nullptr);
        ASSERT_FALSE(job.hasErrors()) << job.errorsText();
        runJob(job);
        ASSERT_FALSE(job.hasErrors()) << job.errorsText();
        stored.push_back({});
        // The order of the names fixes the indices used below: stored[run][2] holds the rows of
        // preplot_point.
        for (const char* table : {"preplot_line", "preplot_line_segment", "preplot_point", "preplot_run"})
            stored.back().push_back(storedRows(db, table));
    }
    // This keeps the comparison from passing on too little: with fewer shots the walk would not
    // get ahead of the insert by a full hand-off, and two empty tables would count as equal.
    ASSERT_GT(stored[0][2].size(), Domain::PreplotShotWalks::HANDOFF_SHOTS);
    EXPECT_EQ(stored[0][2].size(), stored[1][2].size());
    // The bare comparison prints no rows when it fails; the sizes checked just before give a
    // readable figure first.
    EXPECT_TRUE(stored[0] == stored[1]);
}

// A run cancelled while it stores its shots keeps nothing of its own: the
// stored preplot is that of the run before, and the run says it was
// cancelled.
TEST_F(PreplotJobTest, CancelDuringTheShotsLeavesThePreviousPreplot)
{
    ASSERT_NO_FATAL_FAILURE(runFirst());
    const std::string db = project.databasePath();
    // The ids tell which rows are stored, where a count could be the same before and after a
    // replacement.
    const long long lineIds = scalar(db, "select sum(id) from preplot_line");
    const long long points = scalar(db, "select count(*) from preplot_point");
    const std::string before = TestSupport::bytesOf(db);
    // The lines now differ from those of the first run, so anything this run left in the database
    // would change the file.
    for (PreplotLine& line : parms.sailLines)
        line.segments[0].E2 += 5.0;
    Logger logger(false);
    auto* sink = new CancellingSink();
    logger.addStream(sink);
    parms.logger = &logger;
    Domain::PreplotThreadProcess job(project, parms, nullptr);
    ASSERT_FALSE(job.hasErrors());
    App::ThreadedProcessFlags flags;
    flags.ownsProcess = false;
    StateClient client;
    {
        // The thread is set up here and not through runJob, because the cancel goes through the
        // thread object while the sink holds the worker.
        App::ThreadedProcessThread thread(&job, flags);
        thread.setClient(&client, true);
        thread.startThread();
        sink->waitAndRelease([&] { thread.cancel(); });
        ASSERT_TRUE(client.waitFor(5));
    }
    // The cancel shows as state 4, and the run still ends in 5, so a client that waits for the end
    // is served in this case too.
    EXPECT_EQ(client.seen(), (std::vector<int>{1, 4, 5}));
    EXPECT_TRUE(job.isCancelled());
    EXPECT_EQ(job.errorsText(), "");
    EXPECT_EQ(job.warningsText(),
              "The run was cancelled: the stored preplot and the output files were left as they were.\n");
    EXPECT_FALSE(job.hasResult());
    EXPECT_EQ(scalar(db, "select sum(id) from preplot_line"), lineIds);
    EXPECT_EQ(scalar(db, "select count(*) from preplot_point"), points);
    // Counts and ids could match although something else had been written; comparing the bytes
    // rules that out for the whole file.
    EXPECT_TRUE(TestSupport::bytesOf(db) == before);
}

TEST_F(PreplotJobTest, AFailedShotInsertKeepsThePreviousPreplot)
{
    ASSERT_NO_FATAL_FAILURE(runFirst());
    const std::string db = project.databasePath();
    const long long lineIds = scalar(db, "select sum(id) from preplot_line");
    const long long points = scalar(db, "select count(*) from preplot_point");
    {
        DB::SQLite sqlite(db, DB::SQLite::ReadWrite);
        // The trigger refuses an insert once the table holds 999 shots. If the old shots are
        // deleted first, 999 new ones go in before the failure; if not, the first is refused. An
        // abort undoes only the failing statement and leaves the transaction open, so getting the
        // previous preplot back takes a rollback by the job.
        sqlite.executeStatement("create trigger fail_1000 before insert on preplot_point "
                       "when (select count(*) from preplot_point) >= 999 "
                       "begin select raise(abort, 'refused'); end;");
    }
    for (PreplotLine& line : parms.sailLines)
        line.segments[0].E2 += 5.0;
    Domain::PreplotThreadProcess job(project, parms, nullptr);
    // A failed write is not a state of its own: the sequence is that of a good run, and only the
    // error text tells them apart.
    EXPECT_EQ(runJob(job), (std::vector<int>{1, 5}));
    EXPECT_EQ(job.errorsText(), "Unable to write shots to database, computed shots will not be saved.\n"
                                "The project database \"" + db + "\" could not be written.\n");
    EXPECT_EQ(scalar(db, "select sum(id) from preplot_line"), lineIds);
    EXPECT_EQ(scalar(db, "select count(*) from preplot_point"), points);
}

// The database that would take no write is named, with the cause, before
// the run begins: neither file changes.
TEST_F(PreplotJobTest, AnUnwritableDatabaseIsNamedWithItsCause)
{
    // The first run also creates the database, which has to exist before it can be made read-only.
    ASSERT_NO_FATAL_FAILURE(runFirst());
    const std::string db = project.databasePath();
    const std::string dbBefore = TestSupport::bytesOf(db);
    const std::string gpfBefore = TestSupport::bytesOf(project.gpfPath());
    TestSupport::ReadOnlyFile readOnly(db);
    if (!readOnly.active())
        GTEST_SKIP() << "the file cannot be made read-only here";
    Domain::PreplotThreadProcess job(project, parms, nullptr);
    // The text is complete as soon as the job is constructed; the test never starts it.
    EXPECT_EQ(job.errorsText(), "The project database \"" + db +
                                    "\" cannot be written: it is read-only. The computed preplot is stored in it.\n\n");
    // No process was built, so a caller has to check hasErrors before it uses this pointer.
    EXPECT_EQ(job.primaryProcess(), nullptr);
    EXPECT_TRUE(TestSupport::bytesOf(db) == dbBefore);
    EXPECT_TRUE(TestSupport::bytesOf(project.gpfPath()) == gpfBefore);
}

TEST_F(PreplotJobTest, GeodeticErrorsStopTheJobBeforeItStarts)
{
    parms.useEditedModel = false;
    // EPSG code 4326 is WGS 84 in latitude and longitude, not a projected CRS in metres.
    project.geodetic.selected_crs_code = 4326;
    Domain::PreplotThreadProcess job(project, parms, nullptr);
    EXPECT_TRUE(job.hasErrors());
    // With 0 as the position, rfind tries only the start of the string, so this tests for a
    // prefix. The text has to match the job's own spelling letter for letter.
    EXPECT_EQ(job.errorsText().rfind("Error in geodetic paramters: ", 0), 0u) << job.errorsText();
    EXPECT_EQ(job.primaryProcess(), nullptr);
}

// A run that would give more shots than a survey holds is refused before it
// starts, saying why with the count, and writes nothing: at 0.001 m the
// twelve 20 km lines are 240 million shots, a circle of 1 km at 0.0001 m
// 63 million chords.
TEST_F(PreplotJobTest, ARunTooLargeToComputeIsRefusedAndWritesNothing)
{
    ASSERT_NO_FATAL_FAILURE(runFirst());
    const std::string dbBefore = TestSupport::bytesOf(project.databasePath());
    const std::string gpfBefore = TestSupport::bytesOf(project.gpfPath());
    struct Case {
        int surveyType;
        double interval;
        const char* error;
    };
    // Lines: 20,000 / 0.001 + 1 = 20,000,001 shots, times twelve is 240,000,012. Circle:
    // 6283.185307 / 0.0001 = 62,831,853.07, reported as 62,831,854. The limits differ too: the
    // circle's count would pass under the 100,000,000 for lines but is above its own 10,000,000.
    const Case cases[] = {
        {1, 0.001,
         "Shotpoints: SP distance interval 0.001 would give about 240000012 shot points, more than the 100000000 a "
         "survey can hold\n"},
        {5, 0.0001,
         "Shotpoints: SP distance interval 0.0001 would give about 62831854 shot points, more than the 10000000 a "
         "survey can hold\n"},
    };
    for (const Case& c : cases) {
        project.general.survey_type = c.surveyType;
        project.shot_points.interval = c.interval;
        project.geometry.spiral_E0 = 460000;
        project.geometry.spiral_N0 = 5510000;
        project.geometry.spiral_max_radius = 1000;
        // The clock covers only the constructor, where the refusal has to come from an estimate
        // and not from computing the shots.
        const auto start = std::chrono::steady_clock::now();
        Domain::PreplotThreadProcess job(project, parms, nullptr);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));  // a cap, not a speed goal
        EXPECT_EQ(job.errorsText().rfind(c.error, 0), 0u) << job.errorsText();
        EXPECT_EQ(job.primaryProcess(), nullptr);
        EXPECT_TRUE(TestSupport::bytesOf(project.databasePath()) == dbBefore);
        EXPECT_TRUE(TestSupport::bytesOf(project.gpfPath()) == gpfBefore);
    }
}

// Before the work begins the run says what it will take; above the limits
// the settings hold it is refused with the figures and writes nothing.
TEST_F(PreplotJobTest, TheEstimateIsLoggedAndARunAboveTheLimitsIsRefused)
{
    ASSERT_NO_FATAL_FAILURE(runFirst());
    const std::string dbBefore = TestSupport::bytesOf(project.databasePath());
    const std::string gpfBefore = TestSupport::bytesOf(project.gpfPath());
    MemoryLog log;
    parms.logger = &log.logger;
    {
        // This job is only constructed, never run: the estimate is logged before any work starts.
        Domain::PreplotThreadProcess job(project, parms, nullptr);
        EXPECT_FALSE(job.hasErrors()) << job.errorsText();
        // Twelve lines of 801 shots are 9612.
        EXPECT_TRUE(log.contains("Estimated: about 9612 shot points, less than 1 MB in the project database"));
    }
    // 9000 lies just below the estimate of 9612 and far below the fixed maximum of a survey, so it
    // is this setting that refuses the run. The message names both limits although only the number
    // of shots is exceeded.
    parms.limits.maxShots = 9000;
    Domain::PreplotThreadProcess job(project, parms, nullptr);
    EXPECT_EQ(job.errorsText(), "Shotpoints: SP distance interval 25 would give about 9612 shot points, more than "
                                "the limits of 9000 shot points and 20 GB of files a run takes without asking "
                                "(settings MaxRunShotPoints and MaxRunOutputGigabytes)\n\n");
    EXPECT_EQ(job.primaryProcess(), nullptr);
    EXPECT_TRUE(TestSupport::bytesOf(project.databasePath()) == dbBefore);
    EXPECT_TRUE(TestSupport::bytesOf(project.gpfPath()) == gpfBefore);
}

TEST_F(PreplotJobTest, ARunWithoutAProjectCRSSaysSo)
{
    // A new project: nothing chosen, an EPSG file without a CRS.
    std::filesystem::remove(project.gpfPath());
    project.geodetic.selected_crs_code = 0;
    // The missing CRS has to be reported whether the lines come from the edited model or from the
    // project's files.
    for (const bool edited : {true, false}) {
        parms.useEditedModel = edited;
        Domain::PreplotThreadProcess job(project, parms, nullptr);
        EXPECT_EQ(job.errorsText().rfind("Error in geodetic paramters: No project CRS chosen yet\n", 0), 0u)
            << edited << job.errorsText();
        EXPECT_EQ(job.primaryProcess(), nullptr);
    }
}

TEST_F(PreplotJobTest, FilesWithoutAWriterAreReported)
{
    // Files are asked for but no factory is installed, so there is nothing to write them with.
    parms.writeOutputFiles = true;
    Domain::PreplotThreadProcess job(project, parms, nullptr);
    runJob(job);
    EXPECT_EQ(job.errorsText(), "Output files cannot be written yet.\n");
}

// The secondary selection of the secondary-pass tests: UTM 31N to UTM 32N
// through WGS 84, kept alive by its context; no conversion when the
// geodesy cannot be loaded.
Domain::MultiCRSSelectionEPSGParms utm32Selection(const MarvolenProject& project)
{
    using namespace Domain::EPSG;
    // Members are destroyed in reverse order, so the database comes first: the two modules hold a
    // plain pointer to it and have to go before it does.
    struct Context {
        std::unique_ptr<EPSG_DB> gpf;
        std::unique_ptr<EPSG_ModuleData> from;
        std::unique_ptr<EPSG_ModuleData> to;
    };
    auto context = std::make_shared<Context>();
    context->gpf = EPSG_DB::openWorkingDB(project.gpfPath(), TestSupport::referenceDatabasesFolder(), true);
    Domain::MultiCRSSelectionEPSGParms selection;
    // Both attached before either loads: attaching writes the built-in rows
    // and empties the database's caches, which hold what a load reads.
    for (auto [code, target] : {std::pair{32631, &context->from}, std::pair{32632, &context->to}}) {
        EPSG_ModuleData::Setup setup;
        setup.projectCRSCode = code;
        setup.dataFolder = TestSupport::referenceDatabasesFolder();
        setup.workingDB = context->gpf.get();
        setup.openReferenceDB = true;
        *target = std::make_unique<EPSG_ModuleData>(std::move(setup));
    }
    // If either side fails to load, the selection goes back without a conversion, so callers
    // assert that there is one before they go on.
    for (const auto* target : {&context->from, &context->to})
        if (!(*target)->loadProjectGeodesy())
            return selection;
    selection.conversion = std::make_shared<CustomConcatenatedOperation>(
        std::vector<CoordOp*>{}, context->from->projectCRS, context->to->projectCRS, "", false);
    // The conversion is built from CRS objects that belong to the two modules. Storing the context
    // in the selection keeps them alive for as long as the selection or a copy of it exists.
    selection.geodeticContext = context;
    return selection;
}

TEST_F(PreplotJobTest, SecondaryPassConvertsAsCs2csDoes)
{
    using namespace Domain::EPSG;
    project.geodetic.second_crs_active = true;
    project.geodetic.selected_crs_code_2 = 32632;
    parms.writeOutputFiles = true;
    parms.sailLines.resize(2);
    PreplotPolygon exclusion;
    exclusion.type = POLYGON_TYPE_EXCLUSION;
    // The same square as in exclusionFile: the primary pass gets it from here and the secondary
    // pass from the file, so their corners can be compared one by one. The lines start at 450000,
    // east of it, and are not cut.
    for (const auto& [e, n] : std::vector<std::pair<double, double>>{
             {449000, 5508000}, {449100, 5508000}, {449100, 5508100}, {449000, 5508100}})
        exclusion.addNode(e, n);
    parms.exclusionPerimeters = {exclusion};
    // The secondary snapshot reads its exclusions from the project's file.
    project.geometry.excl_polyfile_parms.push_back(exclusionFile());

    parms.secondaryCRS = utm32Selection(project);
    ASSERT_TRUE(parms.secondaryCRS.conversion);

    std::vector<WrittenPass> passes;
    Domain::PreplotOutputFiles::setFactory([&passes](Domain::PreplotData& data, Logger*) {
        return std::make_unique<FakeOutputFiles>(data, passes);
    });
    MemoryLog log;
    parms.logger = &log.logger;
    Domain::PreplotThreadProcess job(project, parms, nullptr);
    ASSERT_FALSE(job.hasErrors()) << job.errorsText();
    runJob(job);
    EXPECT_FALSE(job.hasErrors()) << job.errorsText();
    EXPECT_TRUE(log.contains("Processing secondary CRS"));
    ASSERT_EQ(passes.size(), 2u);
    EXPECT_FALSE(passes[0].secondary);
    EXPECT_TRUE(passes[1].secondary);
    // Still two lines after both passes: the secondary pass adds none to the database.
    EXPECT_EQ(scalar(project.databasePath(), "select count(*) from preplot_line where version = 1"), 2);

    // The tool is looked up only now, so the checks on passes, log and database count even where
    // cs2cs is not installed.
    const std::string cs2cs = TestSupport::systemTool("cs2cs");
    if (cs2cs.empty())
        GTEST_SKIP() << "cs2cs not installed";
    // cs2cs -f %.4f EPSG:32631 EPSG:32632: the primary pass's points.
    std::vector<std::pair<double, double>> primary;
    std::vector<std::pair<double, double>> secondary;
    // Both lists are filled in the same order, because the comparison at the end goes by position:
    // four exclusion corners, then the two ends of each line, then the two perimeter nodes.
    for (const poly_node_struct& node : passes[0].exclusions.at(0).nodes)
        primary.emplace_back(node.x, node.y);
    for (const poly_node_struct& node : passes[1].exclusions.at(0).nodes)
        secondary.emplace_back(node.x, node.y);
    ASSERT_EQ(passes[0].lines.size(), passes[1].lines.size());
    for (std::size_t i = 0; i < passes[0].lines.size(); ++i) {
        for (const PreplotLine* line : {&passes[0].lines[i], &passes[1].lines[i]}) {
            // The address tells which pass the line belongs to, and with it the list it goes into.
            auto& list = line == &passes[0].lines[i] ? primary : secondary;
            list.emplace_back(line->segments.front().E1, line->segments.front().N1);
            list.emplace_back(line->segments.back().E2, line->segments.back().N2);
        }
    }
    // A survey perimeter goes the same way (line surveys have none in a run).
    {
        Domain::PreplotData perimeterData(project.project_file_path, "");
        for (const auto& [e, n] : std::vector<std::pair<double, double>>{{455000, 5505000}, {462000, 5515000}})
            perimeterData.surveyPolygon.addNode(e, n);
        Domain::PreplotProcess pass(&perimeterData, nullptr, {}, nullptr);
        Domain::EPSG::CustomConcatenatedOperation& conversion = *parms.secondaryCRS.conversion;
        // The two signatures differ in order: the callback gets E and N first, while convertPoint
        // takes latitude and longitude first. Passing the arguments straight through would swap
        // them.
        pass.convertToSecondaryCRS(
            [&conversion](double& E, double& N, double& lat, double& lon) { return conversion.convertPoint(lat, lon, E, N); });
        // The source points are written out again because the conversion overwrites the polygon's
        // nodes.
        primary.emplace_back(455000, 5505000);
        primary.emplace_back(462000, 5515000);
        for (const poly_node_struct& node : perimeterData.surveyPolygon.nodes)
            secondary.emplace_back(node.x, node.y);
    }
    std::ostringstream input;
    input << std::fixed << std::setprecision(6);
    for (const auto& [e, n] : primary)
        input << e << ' ' << n << '\n';
    const TestSupport::ToolResult result =
        TestSupport::runTool({cs2cs, "-f", "%.4f", "EPSG:32631", "EPSG:32632"}, input.str());
    ASSERT_TRUE(result.ran);
    std::istringstream output(result.out);
    for (const auto& [e, n] : secondary) {
        // cs2cs prints three values for each point. The third has to be read to reach the next
        // point but is not compared.
        double x = 0;
        double y = 0;
        double z = 0;
        ASSERT_TRUE(output >> x >> y >> z) << result.err;
        // The input has six decimals and the output four, so rounding takes up only a small part
        // of the tolerance of 0.001.
        EXPECT_NEAR(e, x, 0.001);
        EXPECT_NEAR(n, y, 0.001);
    }
}

TEST_F(PreplotJobTest, SecondaryCRSWithoutFilesOrConversion)
{
    project.geodetic.second_crs_active = true;
    project.geodetic.selected_crs_code_2 = 32632;
    {
        // No output files are asked for here, so the secondary pass is not started and the missing
        // conversion is no error.
        MemoryLog log;
        parms.logger = &log.logger;
        Domain::PreplotThreadProcess job(project, parms, nullptr);
        runJob(job);
        EXPECT_FALSE(job.hasErrors()) << job.errorsText();
        EXPECT_FALSE(log.contains("Processing secondary CRS"));
        EXPECT_EQ(job.secondaryProcess(), nullptr);
    }
    std::vector<WrittenPass> passes;
    Domain::PreplotOutputFiles::setFactory([&passes](Domain::PreplotData& data, Logger*) {
        return std::make_unique<FakeOutputFiles>(data, passes);
    });
    MemoryLog log;
    parms.logger = &log.logger;
    parms.writeOutputFiles = true;
    Domain::PreplotThreadProcess job(project, parms, nullptr);
    EXPECT_EQ(job.secondaryLineDirection(), 0.0);
    runJob(job);
    EXPECT_EQ(job.errorsText(), "No conversion operation found for secondary CRS.\n");
    EXPECT_TRUE(log.contains("Unable to output secondary CRS:"));
    // The primary pass still writes its files; only the secondary pass is dropped.
    EXPECT_EQ(passes.size(), 1u);
    // Cancelling after the run only sets flags.
    EXPECT_TRUE(job.requestCancel());
    // The secondary process exists although its pass wrote nothing, and the cancel request reaches
    // it too.
    EXPECT_TRUE(job.secondaryProcess()->isAborted());
}

TEST_F(PreplotJobTest, LineFileRunsKeepTheOriginalLines)
{
    // L1 is a straight line of two points and L2 has a bend. The length of L1, 10,010, is not a
    // multiple of 25 (400.4 intervals), so its adjusted line has to end elsewhere than the file
    // says.
    useLineFile("nxyp", "L1,450000,5500000,0\nL1,450000,5510010,0\n"
                        "L2,450500,5500000,0\nL2,450500,5505000,0\nL2,451000,5509000,0\n");
    // The second run finds the lines of the first already stored. The counts below stay at two for
    // each sub_type only if it replaces them and does not add its own.
    for (int run = 0; run < 2; ++run) {
        Domain::PreplotThreadProcess job(project, parms, nullptr);
        ASSERT_FALSE(job.hasErrors()) << job.errorsText();
        runJob(job);
        EXPECT_FALSE(job.hasErrors()) << job.errorsText();
    }
    const std::string db = project.databasePath();
    EXPECT_EQ(scalar(db, "select count(*) from preplot_line where sub_type = 0"), 2);
    EXPECT_EQ(scalar(db, "select count(*) from preplot_line where sub_type = 1"), 2);
    EXPECT_EQ(scalar(db, "select count(*) from preplot_line where sub_type = 2"), 2);
    // L1: 10,010 m on the ellipsoid becomes a whole number of 25 m intervals
    // in the adjusted line; the working line, which the next run starts
    // from, still ends where the file says.
    EXPECT_EQ(scalar(db, "select count(*) from preplot_point p join preplot_line l on l.id = p.preplot_line_id "
                         "where l.name = 'L1'"),
              scalar(db, "select num_sp from preplot_line_segment s join preplot_line l on l.id = s.preplot_line_id "
                         "where l.name = 'L1' and l.sub_type = 2"));
    EXPECT_EQ(scalar(db, "select N2 from preplot_line_segment s join preplot_line l on l.id = s.preplot_line_id "
                         "where l.name = 'L1' and l.sub_type = 1"),
              5510010);
}

// The secondary pass of a line-file survey starts from the stored working
// lines, as the primary pass does, not from the pieces the primary pass cut
// and numbered: both passes write a line cut by an exclusion with the same
// shot numbers (shots on the ellipsoid, the same in either CRS).
TEST_F(PreplotJobTest, SecondaryPassNumbersCutLinesAsThePrimaryPass)
{
    // The line runs north at 449050, through the middle of the exclusion square from 449000 to
    // 449100. It is cut between 5508000 and 5508100, which leaves two pieces.
    useLineFile("nxy", "1001,449050,5500000\n1001,449050,5510010\n");
    project.geometry.excl_polyfile_parms = {exclusionFile()};
    project.geodetic.second_crs_active = true;
    project.geodetic.selected_crs_code_2 = 32632;
    parms.writeOutputFiles = true;
    parms.secondaryCRS = utm32Selection(project);
    ASSERT_TRUE(parms.secondaryCRS.conversion);
    std::vector<WrittenPass> passes;
    Domain::PreplotOutputFiles::setFactory([&passes](Domain::PreplotData& data, Logger*) {
        return std::make_unique<FakeOutputFiles>(data, passes);
    });
    Domain::PreplotThreadProcess job(project, parms, nullptr);
    ASSERT_FALSE(job.hasErrors()) << job.errorsText();
    runJob(job);
    EXPECT_FALSE(job.hasErrors()) << job.errorsText();
    ASSERT_EQ(passes.size(), 2u);
    // Gives one text for each line, its name and its first and last shot number, so a difference
    // between the passes shows as readable text.
    const auto numbers = [](const PreplotLineVec& lines) {
        std::vector<std::string> out;
        for (const PreplotLine& line : lines)
            out.push_back(line.name + " " + std::to_string(line.segments.front().fsp) + "-" +
                          std::to_string(line.segments.back().lsp));
        return out;
    };
    // Fatal, because the next line reads the second piece, which is there only if the exclusion
    // cut the line.
    ASSERT_EQ(passes[0].lines.size(), 2u);
    EXPECT_EQ(passes[0].lines[1].name, "1001B");
    EXPECT_EQ(numbers(passes[1].lines), numbers(passes[0].lines));
}

TEST_F(PreplotJobTest, AFailedDatabaseWriteWritesNoOutputFiles)
{
    ASSERT_NO_FATAL_FAILURE(runFirst());
    const std::string db = project.databasePath();
    {
        DB::SQLite sqlite(db, DB::SQLite::ReadWrite);
        // Unlike a trigger that waits for a number of rows, this one refuses the very first shot.
        sqlite.executeStatement("create trigger refuse before insert on preplot_point "
                                "begin select raise(abort, 'refused'); end;");
    }
    std::vector<WrittenPass> passes;
    Domain::PreplotOutputFiles::setFactory([&passes](Domain::PreplotData& data, Logger*) {
        return std::make_unique<FakeOutputFiles>(data, passes);
    });
    // With the secondary CRS on, neither pass writes files.
    project.geodetic.second_crs_active = true;
    parms.writeOutputFiles = true;
    MemoryLog log;
    parms.logger = &log.logger;
    Domain::PreplotThreadProcess job(project, parms, nullptr);
    EXPECT_EQ(runJob(job), (std::vector<int>{1, 5}));
    // The secondary CRS is on without a conversion, yet the text has no complaint about that:
    // after a failed store the run does not get as far as the secondary pass.
    EXPECT_EQ(job.errorsText(), "Unable to write shots to database, computed shots will not be saved.\n"
                                "The project database \"" + db + "\" could not be written.\n"
                                "No output files were written: the computed preplot could not be stored in the "
                                "project database.\n");
    // The primary pass's writer may have begun beside the store; what it
    // wrote is discarded (OutputFilesAfterStoreRunTest reads the folder).
    EXPECT_LE(passes.size(), 1u);
    for (const WrittenPass& pass : passes)
        EXPECT_FALSE(pass.secondary);
    EXPECT_FALSE(log.contains("Processing secondary CRS"));
    EXPECT_FALSE(job.hasResult());
    // The counts are those of this run, which stored nothing, and not of the shots the first run
    // left in the table.
    EXPECT_EQ(job.primaryProcess()->storedCounts().shots, 0);
}

// A line whose start is its end (a click of the plot's add-line tool kept by
// an older version) is no line: the run warns as for none at all.
TEST_F(PreplotJobTest, AZeroLengthLineAloneWarnsAsNoLine)
{
    // Start and end are the same point, so the line has no length to place shots on.
    parms.sailLines = {waypointLine(1001, "1001", {{450000.0, 5500000}, {450000.0, 5500000}})};
    MemoryLog log;
    parms.logger = &log.logger;
    Domain::PreplotThreadProcess job(project, parms, nullptr);
    runJob(job);
    EXPECT_FALSE(job.hasErrors()) << job.errorsText();
    // Only part of the warning is looked for; the test of a preplot without lines checks the full
    // text.
    EXPECT_NE(job.warningsText().find("No preplot line was computed"), std::string::npos) << job.warningsText();
    EXPECT_FALSE(job.hasResult());
}

TEST_F(PreplotJobTest, APreplotWithoutLinesWarnsAndReplacesNothing)
{
    {
        // The first run is written out here and not left to runFirst, because its job is needed to
        // read the stored counts.
        Domain::PreplotThreadProcess job(project, parms, nullptr);
        runJob(job);
        ASSERT_FALSE(job.hasErrors()) << job.errorsText();
        EXPECT_TRUE(job.hasResult());
        const Domain::PreplotStoredCounts& stored = job.primaryProcess()->storedCounts();
        EXPECT_EQ(stored.sailLines, 12);
        EXPECT_EQ(stored.shots, 12 * 801);
    }
    const std::string db = project.databasePath();
    const long long points = scalar(db, "select count(*) from preplot_point");
    std::vector<WrittenPass> passes;
    Domain::PreplotOutputFiles::setFactory([&passes](Domain::PreplotData& data, Logger*) {
        return std::make_unique<FakeOutputFiles>(data, passes);
    });
    // The secondary CRS has no conversion here, which would be an error if its pass were tried.
    // The run ends without one because no line means no output in either pass.
    project.geodetic.second_crs_active = true;
    parms.writeOutputFiles = true;
    parms.sailLines.clear();
    MemoryLog log;
    parms.logger = &log.logger;
    Domain::PreplotThreadProcess job(project, parms, nullptr);
    EXPECT_EQ(runJob(job), (std::vector<int>{1, 5}));
    EXPECT_FALSE(job.hasErrors()) << job.errorsText();
    const std::string warning = "No preplot line was computed: the stored preplot and the output files were left "
                                "as they were. Check the survey perimeter, the line file and the geometry.";
    // The warning is checked in two places: on the job, where it ends with a line break, and in
    // the log.
    EXPECT_EQ(job.warningsText(), warning + "\n");
    EXPECT_TRUE(log.contains(warning));
    EXPECT_FALSE(job.hasResult());
    EXPECT_TRUE(passes.empty());
    EXPECT_FALSE(log.contains("Processing secondary CRS"));
    // The shots of the first run are all still there: an empty result must not replace a stored
    // preplot.
    EXPECT_EQ(scalar(db, "select count(*) from preplot_point"), points);
}

}  // namespace
