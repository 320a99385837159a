// The output files of a run are written beside its store of the shots and
// take their places once the store has ended: while the store runs the
// files of the output folder stand as they were (the new ones wait under
// hidden names), and a store that fails, or is cancelled, leaves the output
// folder exactly as it was.

#include "RealRunFixture.h"
#include "db/SQLite.h"
#include "foundation/LogStream.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <map>
#include <set>
#include <thread>

namespace fs = std::filesystem;

namespace {

// Calls the hook once, on the job's thread, when the store logs the
// progress of its first line of shots.
class StoreWatch : public LogStream {
public:
    explicit StoreWatch(std::function<void()> hook) : hook_(std::move(hook)) {}
    void writeLine(const std::string& text) override
    {
        if (text.ends_with("Writing shot points to database"))
            storing_ = true;
    }
    void clear() override {}
    void updateLine(const std::string& text, int, int, bool) override
    {
        if (storing_ && text.ends_with("Line 1") && hook_)
            std::exchange(hook_, nullptr)();
    }

private:
    std::function<void()> hook_;
    bool storing_ = false;
};

// Calls the hook once, on the job's thread, at the first log line that
// starts so.
class LineWatch : public LogStream {
public:
    LineWatch(std::string start, std::function<void()> hook) : start_(std::move(start)), hook_(std::move(hook)) {}
    void writeLine(const std::string& text) override
    {
        if (text.starts_with(start_) && hook_)
            std::exchange(hook_, nullptr)();
    }
    void clear() override {}
    void updateLine(const std::string&, int, int, bool) override {}

private:
    std::string start_;
    std::function<void()> hook_;
};

// The hidden temporary files of the folder: files being written or waiting
// for their names.
std::set<std::string> temporaries(const fs::path& folder)
{
    std::set<std::string> found;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name[0] == '.' && name.find(".tmp-") != std::string::npos)
            found.insert(name);
    }
    return found;
}

}  // namespace

class OutputFilesAfterStoreRunTest : public real_run_test::RealRunTest {
public:
    void SetUp() override
    {
        RealRunTest::SetUp();
        if (!IsSkipped())
            setPerimeter();
    }
    // Every file of the version folder with its bytes.
    std::map<std::string, std::string> outputs() const
    {
        std::map<std::string, std::string> files;
        for (const fs::directory_entry& e : fs::directory_iterator(fs::path(root()).parent_path()))
            files[e.path().filename().string()] = TestSupport::bytesOf(e.path().string());
        return files;
    }
    // Saves the project and runs its job in this process; atStore runs on
    // the job's thread while the store is at its first line.
    void runJob(const std::function<void(Domain::PreplotThreadProcess&)>& atStore)
    {
        writeGeodeticFile();
        ASSERT_TRUE(MarvolenProjectManager().save(project));
        errors = runJobInProcess({}, [&](Domain::PreplotThreadProcess& job, Logger& logger) {
            logger.addStream(new StoreWatch([&job, atStore] { atStore(job); }));
        });
    }
    std::string errors;
};

// Each case holds the store at its first line of shots until files of the
// CMP lines, the bin grid or the CMP point M shapefile are begun beside it,
// and finds the folder's files untouched; then it lets the store succeed,
// fail on the last sail line's shots, or be cancelled.
TEST_F(OutputFilesAfterStoreRunTest, NoFileChangesBeforeTheStoreHasEnded)
{
    project.output.clear_output_dir = true;
    project.output.output_shapefile_pointM_cmp = true;
    run();
    const std::string version = fs::path(root()).parent_path().string();
    const std::string db = project.databasePath();
    const std::vector<std::string> written = [&] {
        std::vector<std::string> names;
        for (const auto& [name, bytes] : outputs())
            names.push_back(name);
        return names;
    }();
    ASSERT_EQ(written.size(), 12u);
    enum class Ending { Stored, Failed, Cancelled };
    for (const Ending ending : {Ending::Failed, Ending::Cancelled, Ending::Stored}) {
        SCOPED_TRACE(ending == Ending::Stored ? "stored" : ending == Ending::Failed ? "failed" : "cancelled");
        // Old files under every name, an old output the clean would delete
        // and a temporary file an earlier run left.
        for (const std::string& name : written)
            std::ofstream(version + "/" + name) << "old " << name;
        std::ofstream(root() + ".P111") << "old P111";
        std::ofstream(version + "/.survey_V1.tmp-abcdefgh.P190") << "left";
        {
            DB::SQLite sqlite(db, DB::SQLite::ReadWrite);
            sqlite.executeStatement("drop trigger if exists refuse");
            if (ending == Ending::Failed)
                sqlite.executeStatement("create trigger refuse before insert on preplot_point when new.preplot_line_id = "
                                        "(select max(id) from preplot_line where type = 0) "
                                        "begin select raise(abort, 'refused'); end;");
        }
        const std::map<std::string, std::string> before = outputs();
        std::set<std::string> begun;
        runJob([&](Domain::PreplotThreadProcess& job) {
            // Files begun beside the store, under hidden names; the old
            // files stand.
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            while ((begun = temporaries(version)).size() < 3 && std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            std::map<std::string, std::string> now = outputs();
            std::erase_if(now, [](const auto& file) {
                return file.first[0] == '.' && file.first.find(".tmp-") != std::string::npos &&
                       file.first != ".survey_V1.tmp-abcdefgh.P190";
            });
            EXPECT_EQ(now, before);
            if (ending == Ending::Cancelled)
                job.requestCancel();
        });
        EXPECT_GE(begun.size(), 3u);
        if (ending == Ending::Stored) {
            EXPECT_EQ(errors, "") << log;
            EXPECT_NE(log.find("Writing output files to folder:"), std::string::npos) << log;
            const std::map<std::string, std::string> after = outputs();
            std::vector<std::string> names;
            for (const auto& [name, bytes] : after) {
                names.push_back(name);
                EXPECT_NE(bytes, "old " + name);
            }
            EXPECT_EQ(names, written);
        } else {
            EXPECT_EQ(outputs(), before);
            EXPECT_EQ(log.find("Writing output files to folder:"), std::string::npos) << log;
            EXPECT_EQ(errors, ending == Ending::Cancelled
                                  ? "The run was cancelled: the stored preplot and the output files were left as "
                                    "they were.\n"
                                  : "Unable to write shots to database, computed shots will not be saved.\n"
                                    "The project database \"" + db + "\" could not be written.\n"
                                    "No output files were written: the computed preplot could not be stored in "
                                    "the project database.\n");
        }
    }
}

// A store that fails leaves no output folder, though its files were begun
// in one beside it.
TEST_F(OutputFilesAfterStoreRunTest, AFailedStoreLeavesNoOutputFolder)
{
    run();
    fs::remove_all(project.outputFolder());
    {
        DB::SQLite sqlite(project.databasePath(), DB::SQLite::ReadWrite);
        sqlite.executeStatement("create trigger refuse before insert on preplot_point "
                                "begin select raise(abort, 'refused'); end;");
    }
    runJob([&](Domain::PreplotThreadProcess&) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (temporaries(fs::path(root()).parent_path()).empty() && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    });
    EXPECT_NE(errors.find("No output files were written"), std::string::npos) << errors;
    EXPECT_FALSE(fs::exists(project.outputFolder()));
}

// A cancel while the files are written, some rows of the primary pass done
// and the secondary-CRS pass not begun, leaves the version's files of the
// earlier run whole: none of the new ones, no temporary, the old output
// the clean would delete still there, and no "Writing" line after the
// cancel. A run to its end then puts a whole new set in place, removing the
// temporaries a killed run left (a shapefile's companions too).
TEST_F(OutputFilesAfterStoreRunTest, ACancelWhileFilesAreWrittenLeavesTheOldSetWhole)
{
    project.output.clear_output_dir = true;
    project.output.output_shapefile_pointM = true;
    writeGeodeticFile();
    chooseSecondaryCRS(32631, 1133);
    importIntoGeodeticFile({{32631, Domain::EPSG::EntityType::CRS}, {1133, Domain::EPSG::EntityType::CoordOp}});
    ASSERT_EQ(runSecondaryJob(), "") << log;
    const std::string version = fs::path(root()).parent_path().string();
    const std::map<std::string, std::string> fresh = outputs();
    ASSERT_TRUE(fresh.count("survey_SECONDARY_V1.S.csv") && fresh.count("survey_PRIMARY_V1.pointm.shp"));
    for (const auto& [name, bytes] : fresh)
        std::ofstream(version + "/" + name) << "old " << name;
    std::ofstream(version + "/survey_PRIMARY_V1.P111") << "old P111";
    const std::map<std::string, std::string> before = outputs();
    // The names whose files differ from before.
    const auto changed = [&] {
        std::set<std::string> names;
        const std::map<std::string, std::string> now = outputs();
        for (const auto& [name, bytes] : now)
            if (!before.count(name) || before.at(name) != bytes)
                names.insert(name);
        for (const auto& [name, bytes] : before)
            if (!now.count(name))
                names.insert(name);
        return names;
    };

    const std::string messages = runSecondaryJob([&](Domain::PreplotThreadProcess& job, Logger& logger) {
        logger.addStream(new LineWatch("Writing CSV preplot file:", [&] {
            job.requestCancel();
        }));
    });
    EXPECT_EQ(changed(), std::set<std::string>{});
    EXPECT_EQ(messages, "The run was cancelled after the preplot was stored: the output files in " + version +
                            " were left as they were.\n");
    ASSERT_NE(log.find("Writing CSV preplot file:"), std::string::npos) << log;
    const std::size_t after = log.find('\n', log.find("Writing CSV preplot file:"));
    EXPECT_EQ(log.find("Writing ", after), std::string::npos) << log.substr(after);
    EXPECT_EQ(log.find("Processing secondary CRS"), std::string::npos) << log;

    // What a killed run leaves: hidden temporaries of outputs, a point M
    // shapefile's set among them.
    for (const char* left : {".survey_PRIMARY_V1.tmp-abcdefgh.P190", ".survey_PRIMARY_V1.pointm.tmp-abcdefgh.shp",
                             ".survey_PRIMARY_V1.pointm.tmp-abcdefgh.shx", ".survey_PRIMARY_V1.pointm.tmp-abcdefgh.dbf",
                             ".survey_SECONDARY_V1.tmp-abcdefgh.S.csv"})
        std::ofstream(version + "/" + left) << "left";
    ASSERT_EQ(runSecondaryJob(), "") << log;
    const std::map<std::string, std::string> again = outputs();
    EXPECT_EQ(again.size(), fresh.size());
    for (const auto& [name, bytes] : fresh)
        EXPECT_TRUE(again.count(name) && again.at(name) != "old " + name) << name;
    EXPECT_EQ(temporaries(version), std::set<std::string>{});
}
