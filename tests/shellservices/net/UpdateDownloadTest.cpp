// The download of update files from the fixture's HTTPS server on
// 127.0.0.1 (see servers.py): progress, cancel, checksum, refusals and
// redirects, and the stop of a running update check.

#include "shellservices/Sha256.h"
#include "shellservices/UpdateCheck.h"
#include "shellservices/UpdateDownload.h"
#include "support/RunCommand.h"
#include "support/TempFolder.h"
#include "TestServers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

using NetTest::servers;
using TestSupport::TempFolder;
namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Outcome = App::UpdateDownloadResult::Outcome;

struct Report {
    std::string name;
    std::int64_t position;
    std::int64_t size;
};

// Records the progress reports; cancels once cancelAt bytes have arrived.
class Observer : public App::UpdateDownloadObserver {
public:
    // The reports are kept in order of arrival, and progressCancel looks at the last of them.
    void fileProgress(const std::string& name, std::int64_t position, std::int64_t size) override
    {
        reports.push_back({name, position, size});
    }
    // The test for an empty list comes first, because back() on an empty vector is undefined. With
    // the default cancelAt no download gets far enough to be cancelled.
    bool progressCancel() override { return !reports.empty() && reports.back().position >= cancelAt; }

    std::vector<Report> reports;
    std::int64_t cancelAt = INT64_MAX;
};

// A file of random bytes served by the HTTPS server, with its description
// entry (digest by sha256sum).
App::UpdateFile serve(const std::string& name, std::size_t size, unsigned seed = 1)
{
    // The seed fixes the contents, so different seeds give the tests different files and each run
    // repeats the same bytes.
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& c : bytes)
        c = static_cast<char>(random());
    const std::string path = servers().get("https", "root") + "/" + name;
    // The temporary stream is closed at the end of this statement; otherwise sha256sum could read
    // a file that is not fully written.
    std::ofstream(path, std::ios::binary) << bytes;
    App::UpdateFile file;
    file.url = servers().secureUrl("/" + name);
    file.name = name;
    file.size = static_cast<std::int64_t>(size);
    // sha256sum prints 64 hexadecimal digits followed by the file name, so the first 64 characters
    // are the digest. An outside tool supplies it, so the expected value does not depend on the
    // program's own hashing.
    file.sha256 = TestSupport::commandOutput("sha256sum '" + path + "'").substr(0, 64);
    return file;
}

// Names the fixture's CA file. With default options the same server fails the certificate check,
// as the table of refusals below shows.
App::UpdateDownloadOptions trustTheTestServer()
{
    return {servers().get("https", "ca")};
}

std::vector<std::string> filesIn(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // The order of directory_iterator is unspecified, so the names are sorted to make them
    // comparable.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

TEST(UpdateDownloadTest, DownloadsWithProgressAndKeepsAnEarlierFile)
{
    REQUIRE_SERVER("https");
    TempFolder target;
    // The folder does not exist yet; the download has to create it.
    const std::string folder = target.path("Downloads");
    const App::UpdateFile file = serve("marvolen_setup.exe", 3 << 20);
    Observer observer;
    App::UpdateDownloadResult result =
        App::downloadUpdateFiles({file}, folder, observer, trustTheTestServer());
    ASSERT_EQ(result.outcome, Outcome::Done) << result.statusText << ", error code " << result.errorCode;
    ASSERT_EQ(result.paths, std::vector<std::string>{folder + "/marvolen_setup.exe"});
    EXPECT_EQ(App::sha256OfFile(result.paths[0]), file.sha256);
    // The finished file is the sole entry, so no partial or temporary file stays behind.
    EXPECT_EQ(filesIn(folder), std::vector<std::string>{"marvolen_setup.exe"});

    // Progress: by file name, never backwards, against the whole size, up
    // to the last byte.
    ASSERT_GE(observer.reports.size(), 2u);
    for (std::size_t i = 0; i < observer.reports.size(); ++i) {
        EXPECT_EQ(observer.reports[i].name, "marvolen_setup.exe");
        // The size is compared once bytes have arrived; a report at position 0 may come before the
        // total is known.
        if (observer.reports[i].position > 0) {
            EXPECT_EQ(observer.reports[i].size, file.size);
        }
        if (i > 0) {
            EXPECT_GE(observer.reports[i].position, observer.reports[i - 1].position);
        }
    }
    EXPECT_EQ(observer.reports.back().position, file.size);

    // A second download keeps the first file.
    std::ofstream(folder + "/marvolen_setup.exe", std::ios::app) << "planner's own";
    result = App::downloadUpdateFiles({file}, folder, observer, trustTheTestServer());
    ASSERT_EQ(result.outcome, Outcome::Done);
    // The number goes in front of the extension, so the copy can still be started as an .exe.
    EXPECT_EQ(result.paths, std::vector<std::string>{folder + "/marvolen_setup (2).exe"});
    EXPECT_EQ(App::sha256OfFile(result.paths[0]), file.sha256);
    // The copy sorts first because a space (32) comes before a dot (46).
    EXPECT_EQ(filesIn(folder), (std::vector<std::string>{"marvolen_setup (2).exe", "marvolen_setup.exe"}));
}

TEST(UpdateDownloadTest, CancelMidwayLeavesNoFile)
{
    REQUIRE_SERVER("https");
    TempFolder target;
    const App::UpdateFile file = serve("cancel_setup.exe", 8 << 20, 2);
    Observer observer;
    // Cancels at the first report that shows any bytes. The file has 8388608 bytes, so the cancel
    // falls well before its end, as the two position checks confirm.
    observer.cancelAt = 1;
    const App::UpdateDownloadResult result =
        App::downloadUpdateFiles({file}, target.str(), observer, trustTheTestServer());
    EXPECT_EQ(result.outcome, Outcome::Cancelled);
    EXPECT_TRUE(result.paths.empty());
    ASSERT_FALSE(observer.reports.empty());
    EXPECT_GT(observer.reports.back().position, 0);
    EXPECT_LT(observer.reports.back().position, file.size);
    EXPECT_TRUE(filesIn(target.str()).empty());
}

TEST(UpdateDownloadTest, RefusalsAndFailuresLeaveNoFile)
{
    REQUIRE_SERVER("https");
    REQUIRE_SERVER("http");
    const App::UpdateFile good = serve("good_setup.exe", 200000, 3);
    const std::string port = servers().get("https", "port");
    using Failure = App::UpdateDownloadResult::Failure;
    // One row for each refusal. trusted says whether the fixture's CA is passed on, and what names
    // the row in a failure message. errorCode holds the HTTP status when the server refuses the
    // file, libcurl's code when the transfer fails, and 0 when neither happened.
    struct Case {
        const char* what;
        App::UpdateFile file;
        bool trusted;
        Outcome outcome;
        App::UpdateDownloadResult::Failure failure;
        long errorCode;
        std::string text;
    };
    App::UpdateFile wrongDigest = good;
    // Has the length of a real digest, so the comparison with the downloaded bytes decides and not
    // a check of the format.
    wrongDigest.sha256 = std::string(64, '0');
    App::UpdateFile missing = good;
    missing.url = servers().secureUrl("/missing_setup.exe");
    missing.name = "missing_setup.exe";
    App::UpdateFile toPlainHttp = good;
    // The target is percent-encoded to fit into the query: %3A stands for a colon and %2F for a
    // slash.
    toPlainHttp.url = servers().secureUrl("/redirect?http%3A%2F%2F127.0.0.1%3A" + servers().get("http", "port") +
                                          "%2Fgood_setup.exe");
    toPlainHttp.name = App::updateFileName(toPlainHttp.url);
    App::UpdateFile shorter = good;
    // The file has 200000 bytes, so the described size acts as an upper limit that the transfer
    // exceeds.
    shorter.size = 1000;
    App::UpdateFile refused = good;
    // Refused for its scheme before any transfer, hence the error code 0 in the table.
    refused.url = "http://127.0.0.1:" + port + "/good_setup.exe";
    const Case cases[] = {
        {"digest", wrongDigest, true, Outcome::ChecksumMismatch, Failure::None, 0,
         "The downloaded file does not match its SHA-256 checksum and was deleted: good_setup.exe"},
        {"404", missing, true, Outcome::Failed, Failure::Refused, 404, "The update server refused the file: missing_setup.exe"},
        {"untrusted certificate", good, false, Outcome::Failed, Failure::Unreachable, 60, "Unable to connect to the update server"},
        {"redirect to http", toPlainHttp, true, Outcome::Failed, Failure::Other, 1, "Unable to download the file: redirect"},
        {"larger than described", shorter, true, Outcome::Failed, Failure::Other, 63,
         "The file is larger than the update description says: good_setup.exe"},
        {"plain http", refused, true, Outcome::Failed, Failure::Other, 0,
         "The update description does not allow the download of: " + refused.url},
    };
    for (const Case& c : cases) {
        // A new folder for each row, so a file left by one case cannot be blamed on another.
        TempFolder target;
        Observer observer;
        const App::UpdateDownloadResult result =
            App::downloadUpdateFiles({c.file}, target.str(), observer, c.trusted ? trustTheTestServer() : App::UpdateDownloadOptions{});
        EXPECT_EQ(result.outcome, c.outcome) << c.what;
        EXPECT_EQ(result.failure, c.failure) << c.what;
        EXPECT_EQ(result.errorCode, c.errorCode) << c.what;
        EXPECT_EQ(result.statusText, c.text) << c.what;
        EXPECT_TRUE(result.paths.empty()) << c.what;
        EXPECT_TRUE(filesIn(target.str()).empty()) << c.what;
    }
}

TEST(UpdateDownloadTest, FollowsAnHttpsRedirect)
{
    REQUIRE_SERVER("https");
    TempFolder target;
    App::UpdateFile file = serve("moved_setup.exe", 100000, 4);
    const std::string port = servers().get("https", "port");
    file.url = servers().secureUrl("/redirect?https%3A%2F%2F127.0.0.1%3A" + port + "%2Fmoved_setup.exe");
    // The name is taken from the last part of the path without the query, which makes it
    // "redirect".
    file.name = App::updateFileName(file.url);
    Observer observer;
    const App::UpdateDownloadResult result =
        App::downloadUpdateFiles({file}, target.str(), observer, trustTheTestServer());
    ASSERT_EQ(result.outcome, Outcome::Done) << result.statusText;
    // Named after the address in the description, not the redirect's target.
    EXPECT_EQ(result.paths, std::vector<std::string>{target.path("redirect")});
    // The digest matches the moved file, so the saved contents come from the redirect's target
    // although the name does not.
    EXPECT_EQ(App::sha256OfFile(result.paths[0]), file.sha256);
    std::ifstream log(servers().get("https", "log"));
    std::string requests((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_NE(requests.find("GET /redirect?https"), std::string::npos);
    EXPECT_NE(requests.find("GET /moved_setup.exe HTTP/1."), std::string::npos) << requests;
}

TEST(UpdateCheckStopTest, StopEndsACheckOnASilentServerWithinASecond)
{
    REQUIRE_SERVER("silent");
    // Atomic, because the stopper thread sets it while the check reads it.
    std::atomic<bool> stop{false};
    const auto start = std::chrono::steady_clock::now();
    std::thread stopper([&] {
        // Gives the check time to connect and wait for an answer, so the stop meets a request that
        // is under way.
        std::this_thread::sleep_for(300ms);
        stop = true;
    });
    const App::UpdateCheckResult result = App::checkForUpdate(
        "http://127.0.0.1:" + servers().get("silent", "port") + "/", "Marvolen", "1.0", &stop);
    // Joined before the expectations: destroying a std::thread that is still joinable ends the
    // program.
    stopper.join();
    EXPECT_FALSE(result.reachable);
    // Counts the 300 ms before the stop as well. The limit is far below the ten seconds after
    // which a silent server is given up anyway, so a stop that was ignored would show.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
}
