// The output files written while the run still stores its shots: the files
// of the CMP lines and the bin grid start beside the store, held under
// their temporary names, and take their names only once the store has
// succeeded; a store that fails, or is cancelled, after they were written
// leaves the output folder exactly as it was.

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

// The hidden temporary files of the folder that no file of this process
// holds open: written whole, waiting for their names.
std::set<std::string> heldTemporaries(const fs::path& folder)
{
    std::set<std::string> open;
    std::error_code ec;
    for (fs::directory_iterator it("/proc/self/fd", ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code linkError;
        const fs::path target = fs::read_symlink(it->path(), linkError);
        if (!linkError)
            open.insert(target.filename().string());
    }
    std::set<std::string> held;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name[0] == '.' && name.find(".tmp-") != std::string::npos && !open.count(name))
            held.insert(name);
    }
    return held;
}

}  // namespace

class FilesBesideStoreRunTest : public real_run_test::RealRunTest {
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

// The CMP P1/90 and SPS files, the CMP point M shapefile (five files, two
// of them written whole beside the others) and the P6/98 file run beside
// the store; the sail-line P1/90 and SPS, CSV and SeisIntel files, whose
// shots the store walks, wait for it. Each case holds the store at its
// first line until those files are written whole, then lets it succeed,
// fail on the last sail line's shots, or be cancelled.
TEST_F(FilesBesideStoreRunTest, FilesTakeTheirNamesOnlyOnceTheStoreHasSucceeded)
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
        std::set<std::string> held;
        runJob([&](Domain::PreplotThreadProcess& job) {
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
            while ((held = heldTemporaries(version)).size() < 9 && std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            // The files beside the store are written; their old files stand.
            EXPECT_EQ(outputs().size(), before.size() + 8);
            for (const auto& [name, bytes] : before)
                EXPECT_EQ(TestSupport::bytesOf(version + "/" + name), bytes) << name;
            if (ending == Ending::Cancelled)
                job.requestCancel();
        });
        // The eight held files and the one an earlier run left.
        EXPECT_EQ(held.size(), 9u);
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

// A store that fails leaves no output folder behind that it made for the
// files written beside it.
TEST_F(FilesBesideStoreRunTest, AFailedStoreTakesBackTheOutputFolderItMade)
{
    run();
    fs::remove_all(project.outputFolder());
    {
        DB::SQLite sqlite(project.databasePath(), DB::SQLite::ReadWrite);
        sqlite.executeStatement("create trigger refuse before insert on preplot_point "
                                "begin select raise(abort, 'refused'); end;");
    }
    std::set<std::string> held;
    runJob([&](Domain::PreplotThreadProcess&) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while ((held = heldTemporaries(fs::path(root()).parent_path())).size() < 3 &&
               std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    });
    EXPECT_EQ(held.size(), 3u);
    EXPECT_NE(errors.find("No output files were written"), std::string::npos) << errors;
    EXPECT_FALSE(fs::exists(project.outputFolder()));
}
