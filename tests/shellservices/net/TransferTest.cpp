// File transfer and web requests against the local servers of the test
// fixture (see servers.py).

#include "shellservices/BasicFTP.h"
#include "shellservices/SFTP.h"
#include "shellservices/UpdateCheck.h"
#include "shellservices/WebCheck.h"
#include "support/TempFolder.h"
#include "TestServers.h"

#include <curl/curl.h>
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <random>
#include <string>
#include <vector>

namespace {

using TestSupport::bytesOf;
using TestSupport::TempFolder;
namespace fs = std::filesystem;
using namespace std::chrono_literals;

using NetTest::servers;

// Records the reports; they come from the client's worker thread.
class Recorder : public App::FTPObserver {
public:
    // Taken by the three observer calls and by waitDone and allMessages, as the reports arrive on
    // another thread than the test's.
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<int> progress;
    std::vector<std::string> messages;
    // Pairs of operation and status in order of arrival. The tests expect operation 1 for an
    // upload, with status 1 after success, 2 after a failure or refusal and 4 after an abort.
    std::vector<std::pair<int, int>> done;
    // Optional; runs on the reporting thread and lets a test act in the middle of a transfer.
    std::function<void(int)> onProgress;

    void transferProgress(int percent) override
    {
        // The hook is copied under the lock and called after its release. Called with the mutex
        // held, a hook that led to another report on this thread would block on the same
        // non-recursive mutex.
        std::function<void(int)> hook;
        {
            const std::lock_guard<std::mutex> lock(mutex);
            progress.push_back(percent);
            hook = onProgress;
        }
        if (hook)
            hook(percent);
    }
    void message(const std::string& text) override
    {
        const std::lock_guard<std::mutex> lock(mutex);
        messages.push_back(text);
    }
    void operationDone(int operation, int status) override
    {
        const std::lock_guard<std::mutex> lock(mutex);
        done.emplace_back(operation, status);
        changed.notify_all();
    }
    // The first report of an operation's end, waiting up to 60 s.
    std::pair<int, int> waitDone(std::size_t count = 1)
    {
        // count is one-based: waitDone(3) waits for three reports and returns done[2].
        std::unique_lock<std::mutex> lock(mutex);
        // The condition is tested before the first wait, so a report that came in before this call
        // is not missed, and a spurious wake-up does not end the wait early.
        changed.wait_for(lock, 60s, [&] { return done.size() >= count; });
        // After a time-out the pair (-1, -1) equals none of the expected results, so the test
        // fails instead of hanging.
        return done.size() >= count ? done[count - 1] : std::pair<int, int>(-1, -1);
    }
    std::string allMessages()
    {
        const std::lock_guard<std::mutex> lock(mutex);
        std::string all;
        for (const auto& m : messages)
            all += m + "\n";
        return all;
    }
};

// The SFTP client logging in with the fixture's key, as the test server
// takes no passwords.
class KeySFTP : public App::SFTP {
protected:
    // Replaces the client's own way of setting credentials: the user name and the key files are
    // set here, and the password of the account is not handed to libcurl.
    void addCredentials(CURL* curl) const override
    {
        curl_easy_setopt(curl, CURLOPT_USERNAME, details().user.c_str());
        // Limits libcurl to public-key login, so it tries no other method. The option is read as a
        // long from a variable argument list, hence the cast.
        curl_easy_setopt(curl, CURLOPT_SSH_AUTH_TYPES, static_cast<long>(CURLSSH_AUTH_PUBLICKEY));
        curl_easy_setopt(curl, CURLOPT_SSH_PRIVATE_KEYFILE, privateKey.c_str());
        curl_easy_setopt(curl, CURLOPT_SSH_PUBLIC_KEYFILE, publicKey.c_str());
    }

public:
    std::string privateKey = servers().get("sftp", "private_key");
    std::string publicKey = servers().get("sftp", "public_key");
};

// The host key is a parameter so that a test can pass the right one, a changed one or none. Call
// this after checking that the server exists: port() uses std::stoi, which throws when the entry
// is missing.
App::FTPConnectionDetails sftpAccount(const std::string& hostKey)
{
    App::FTPConnectionDetails d;
    d.protocol = 1;
    d.host = "127.0.0.1";
    d.port = servers().port("sftp");
    d.user = servers().get("sftp", "user");
    // A recognisable text that the tests search for in errors and messages, where it must not turn
    // up.
    d.password = "never-sent-4711";
    d.hostKey = hostKey;
    return d;
}

// For FTP over TLS the hostKey field carries the pin of the server's public key instead of an SSH
// fingerprint. The server name picks the section of servers.ini, "ftps" or "ftp".
App::FTPConnectionDetails ftpAccount(const std::string& server, const std::string& pin)
{
    App::FTPConnectionDetails d;
    d.protocol = 0;
    d.host = "127.0.0.1";
    d.port = servers().port(server);
    d.user = servers().get(server, "user");
    d.password = servers().get(server, "password");
    d.hostKey = pin;
    return d;
}

std::string randomBytes(std::size_t n)
{
    // The fixed seed gives the same bytes on every run, so a failure can be repeated. The bytes
    // cover the whole range, zeros and line ends included, so a transfer that converted text or
    // stopped at a zero would be noticed.
    std::mt19937 random(42);
    std::string bytes(n, '\0');
    for (char& c : bytes)
        c = static_cast<char>(random() & 0xFF);
    return bytes;
}

// Equal contents, without printing megabytes when they differ.
::testing::AssertionResult sameBytes(const std::string& a, const std::string& b)
{
    const std::string x = bytesOf(a);
    const std::string y = bytesOf(b);
    if (x == y)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << a << " (" << x.size() << " bytes) differs from " << b << " ("
                                         << y.size() << " bytes)";
}

int countOf(const std::string& text, const std::string& part)
{
    int n = 0;
    // The search goes on one character after each hit, so overlapping hits count too: "aa" is
    // found twice in "aaa".
    for (std::size_t pos = text.find(part); pos != std::string::npos; pos = text.find(part, pos + 1))
        ++n;
    return n;
}

// Waits until the client's worker has let go of its transfer.
void waitIdle(const App::CurlFTP& client)
{
    // Polls up to 600 times for 10 ms, about six seconds, and then returns without reporting a
    // failure.
    for (int i = 0; i < 600 && !client.isIdle(); ++i)
        std::this_thread::sleep_for(10ms);
}

class SftpTest : public ::testing::Test {
protected:
    TempFolder temp;
    // Declared before the client, so it is destroyed after it and the client's observer pointer
    // stays valid while the client goes away.
    Recorder recorder;
    KeySFTP client;
    // Member initialisers run before SetUp, even when the server is missing. get() then returns
    // its default instead of throwing, which leaves the decision to skip to SetUp.
    std::string root = servers().get("sftp", "root");

    void SetUp() override
    {
        // A skip here leaves SetUp at once and the test body does not run, so port() is not
        // reached without its entry.
        if (!servers().has("sftp"))
            GTEST_SKIP() << "the test SFTP server is not running (run the tests with ctest)";
        client.observer = &recorder;
        client.applyConnection(sftpAccount(servers().get("sftp", "fingerprint")));
    }
    // The worker can still be busy when a test body ends; this gives it time to finish before the
    // recorder and the client are destroyed.
    void TearDown() override { waitIdle(client); }
    // Puts the test's name in front, since the tests share one folder on the server: "big.zip"
    // becomes "AbortEndsTheUploadAsDisconnected_big.zip".
    std::string unique(const std::string& name)
    {
        return ::testing::UnitTest::GetInstance()->current_test_info()->name() + std::string("_") + name;
    }
};

TEST_F(SftpTest, OneMebibyteAndEmptyFilesArriveWhole)
{
    // 1 << 20 is 1048576 bytes. The empty file is the edge case for progress: there is no total to
    // divide by, yet 0 and 100 must still be reported.
    for (const std::size_t size : {std::size_t(1) << 20, std::size_t(0)}) {
        // A new recorder for each pass, so that waitDone() counts from the first report again.
        Recorder r;
        client.observer = &r;
        const std::string name = unique(std::to_string(size) + ".zip");
        const std::string local = temp.file(name, randomBytes(size));
        ASSERT_TRUE(client.uploadFile(local, name));
        EXPECT_EQ(r.waitDone(), std::make_pair(1, 1)) << client.errorsText();
        EXPECT_TRUE(sameBytes(root + "/" + name, local));
        ASSERT_FALSE(r.progress.empty());
        EXPECT_EQ(r.progress.front(), 0);
        EXPECT_EQ(r.progress.back(), 100);
        EXPECT_TRUE(std::is_sorted(r.progress.begin(), r.progress.end()));
        EXPECT_EQ(client.currentOperation, 0);
        client.disconnect();
    }
}

TEST_F(SftpTest, FingerprintWithPaddingOrPrefixIsTheSameKey)
{
    std::string key = servers().get("sftp", "fingerprint");
    ASSERT_EQ(key.rfind("SHA256:", 0), 0u);
    // Seven characters make up "SHA256:", so substr(7) leaves the bare digest. In base64 a 32-byte
    // digest takes 43 characters and one "=" of padding, which is added here.
    client.applyConnection(sftpAccount(key.substr(7) + "="));
    EXPECT_TRUE(client.connect()) << client.errorsText();
    EXPECT_TRUE(client.isConnected());
}

TEST_F(SftpTest, WrongOrMissingFingerprintSendsNothing)
{
    const std::string log = servers().get("sftp", "log");
    std::string wrong = servers().get("sftp", "fingerprint");
    // Position 10 lies behind the seven-character prefix, so the digest itself changes. An 'A'
    // becomes 'B' and any other character becomes 'A', so the result differs in every case.
    wrong[10] = wrong[10] == 'A' ? 'B' : 'A';
    const std::string name = unique("x.zip");
    const std::string local = temp.file(name, "data");

    client.applyConnection(sftpAccount(wrong));
    // True means that the upload was started. The key is compared once the server has answered, so
    // the refusal arrives through the observer as status 2.
    ASSERT_TRUE(client.uploadFile(local, name));
    EXPECT_EQ(recorder.waitDone(), std::make_pair(1, 2));
    EXPECT_FALSE(fs::exists(root + "/" + name));
    EXPECT_FALSE(client.connect());

    // No fingerprint: refused before any connection, saying where to put it.
    waitIdle(client);
    // The log also holds the connections of earlier attempts, so the check is that the count does
    // not grow.
    const int connections = countOf(bytesOf(log), "Connection from");
    client.applyConnection(sftpAccount(""));
    // Here the call itself returns false, and the observer still gets a report with status 2. Code
    // that waits for the report therefore works in both cases.
    EXPECT_FALSE(client.uploadFile(local, name));
    EXPECT_EQ(recorder.waitDone(2), std::make_pair(1, 2));
    EXPECT_NE(client.errorsText().find("no host key is kept for the file server 127.0.0.1"), std::string::npos);
    EXPECT_NE(client.errorsText().find("options"), std::string::npos);
    EXPECT_EQ(countOf(bytesOf(log), "Connection from"), connections);
    EXPECT_FALSE(fs::exists(root + "/" + name));
    EXPECT_EQ(recorder.allMessages().find("never-sent-4711"), std::string::npos);
}

TEST_F(SftpTest, MissingLocalFileIsReportedWithoutAConnection)
{
    const std::string log = servers().get("sftp", "log");
    const int connections = countOf(bytesOf(log), "Connection from");
    const std::string missing = temp.path("gone.zip");
    // Refused in the same two ways: false from the call and status 2 for the observer.
    EXPECT_FALSE(client.uploadFile(missing, "gone.zip"));
    EXPECT_EQ(recorder.waitDone(), std::make_pair(1, 2));
    EXPECT_EQ(client.errorsText(), "Cannot find file: \n    " + missing + "\n");
    EXPECT_EQ(countOf(bytesOf(log), "Connection from"), connections);
}

TEST_F(SftpTest, AbortEndsTheUploadAsDisconnected)
{
    const std::string name = unique("big.zip");
    // 64 << 20 is 67108864 bytes, large enough for the upload to be still running when the first
    // progress above 0 comes in.
    const std::string local = temp.file(name, randomBytes(std::size_t(64) << 20));
    // Runs on the client's worker thread, so abortTransfer is called from inside a progress
    // report. Waiting for more than 0 percent places the abort after the first data has gone out.
    recorder.onProgress = [&](int percent) {
        if (percent > 0)
            client.abortTransfer();
    };
    ASSERT_TRUE(client.uploadFile(local, name));
    EXPECT_EQ(recorder.waitDone(), std::make_pair(1, 4));
    EXPECT_FALSE(client.isConnected());
    // The server may keep a part of the file or nothing at all; a missing file counts as 0 bytes.
    EXPECT_LT(fs::exists(root + "/" + name) ? fs::file_size(root + "/" + name) : 0, std::uintmax_t(64) << 20);
}

TEST_F(SftpTest, RemoteFileOperations)
{
    const std::string dir = unique("folder");
    ASSERT_TRUE(client.makeDirectory(dir)) << client.errorsText();
    EXPECT_TRUE(fs::is_directory(root + "/" + dir));
    EXPECT_FALSE(client.makeDirectory(dir));

    const std::string a = unique("a.zip");
    const std::string b = unique("b.zip");
    ASSERT_TRUE(client.uploadFile(temp.file(a, "first"), a));
    // The two makeDirectory calls reported their ends as well, so this upload's end is the third
    // report and the next upload's the fourth.
    ASSERT_EQ(recorder.waitDone(3), std::make_pair(1, 1));
    // A backslash in the remote name is a folder separator.
    ASSERT_TRUE(client.uploadFile(temp.file("in.zip", "inside"), dir + "\\in.zip"));
    ASSERT_EQ(recorder.waitDone(4), std::make_pair(1, 1));
    EXPECT_EQ(bytesOf(root + "/" + dir + "/in.zip"), "inside");

    // openDirectory adds to the list without clearing it: this entry must still be in front
    // afterwards. A caller who wants a fresh listing has to empty the list first.
    client.directoryList.files = {"earlier"};
    ASSERT_TRUE(client.openDirectory()) << client.errorsText();
    const auto& files = client.directoryList.files;
    const auto& dirs = client.directoryList.directories;
    EXPECT_EQ(files.front(), "earlier");
    EXPECT_NE(std::find(files.begin(), files.end(), a), files.end());
    EXPECT_NE(std::find(dirs.begin(), dirs.end(), dir), dirs.end());
    EXPECT_EQ(std::find(dirs.begin(), dirs.end(), "."), dirs.end());
    EXPECT_EQ(std::find(dirs.begin(), dirs.end(), ".."), dirs.end());

    std::string error;
    ASSERT_TRUE(client.renameFile(a, b, false, error)) << error;
    EXPECT_EQ(bytesOf(root + "/" + b), "first");
    // Puts a file under the old name straight into the server's folder, so that the next rename
    // meets an existing target.
    std::ofstream(root + "/" + a) << "second";
    // The third argument says whether an existing target may be replaced. The refused rename
    // leaves the source in place, as the next call with true moves it.
    EXPECT_FALSE(client.renameFile(a, b, false, error));
    EXPECT_FALSE(error.empty());
    ASSERT_TRUE(client.renameFile(a, b, true, error)) << error;
    EXPECT_EQ(bytesOf(root + "/" + b), "second");

    ASSERT_TRUE(client.deleteFile(b, error)) << error;
    EXPECT_FALSE(fs::exists(root + "/" + b));
    EXPECT_FALSE(client.deleteFile(b, error));
    EXPECT_NE(recorder.allMessages().find("FTP  file deleted."), std::string::npos);
}

TEST_F(SftpTest, ResumeSendsTheRestOfTheFile)
{
    const std::string name = unique("resume.zip");
    const std::string whole = randomBytes(300000);
    // The server starts with the first 120000 of 300000 bytes, so 180000 remain to be sent.
    std::ofstream(root + "/" + name, std::ios::binary) << whole.substr(0, 120000);
    const std::string local = temp.file(name, whole);
    // resumeUpload gets the offset but not the total, so the caller sets it, as the size of the
    // whole file and not of the rest.
    client.totalBytes = static_cast<std::int64_t>(whole.size());
    ASSERT_TRUE(client.resumeUpload(local, name, 120000));
    EXPECT_EQ(recorder.waitDone(), std::make_pair(1, 1)) << client.errorsText();
    // Comparing whole files also catches a wrong offset, which would leave a gap or write some
    // bytes twice.
    EXPECT_TRUE(sameBytes(root + "/" + name, local));
    EXPECT_EQ(recorder.progress.back(), 100);
}

TEST(FtpsTest, UploadOverTlsWithAPinnedKey)
{
    REQUIRE_SERVER("ftps");
    TempFolder temp;
    Recorder recorder;
    App::BasicFTP client;
    client.observer = &recorder;
    client.applyConnection(ftpAccount("ftps", servers().get("ftps", "pin")));
    const std::string local = temp.file("tls.zip", randomBytes(200000));
    ASSERT_TRUE(client.uploadFile(local, "tls.zip"));
    EXPECT_EQ(recorder.waitDone(), std::make_pair(1, 1)) << client.errorsText();
    EXPECT_TRUE(sameBytes(servers().get("ftps", "root") + "/tls.zip", local));
    // Rename and delete show that commands work over the pinned connection too, and they remove
    // the uploaded file again.
    std::string error;
    EXPECT_TRUE(client.renameFile("tls.zip", "tls2.zip", false, error)) << error;
    EXPECT_TRUE(client.deleteFile("tls2.zip", error)) << error;
    // Unlike the SFTP client, BasicFTP does not resume an upload here and says so by returning
    // false.
    EXPECT_FALSE(client.resumeUpload(local, "tls.zip", 10));
    waitIdle(client);
}

TEST(FtpsTest, UnverifiedCertificateOrAWrongPinIsRefused)
{
    REQUIRE_SERVER("ftps");
    TempFolder temp;
    const std::string local = temp.file("refused.zip", "x");
    // Without a pin the certificate itself has to pass verification, which the fixture's does not;
    // the second value is a pin that is not the server's.
    for (const std::string& pin : {std::string(), std::string("sha256//AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA=")}) {
        Recorder recorder;
        App::BasicFTP client;
        client.observer = &recorder;
        client.applyConnection(ftpAccount("ftps", pin));
        // Unlike SFTP without a host key, a missing pin does not stop the call itself: the upload
        // starts and fails with status 2.
        ASSERT_TRUE(client.uploadFile(local, "refused.zip"));
        EXPECT_EQ(recorder.waitDone(), std::make_pair(1, 2));
        // Inside the loop, because the recorder and the client are destroyed at the end of each
        // pass.
        waitIdle(client);
    }
    EXPECT_FALSE(fs::exists(servers().get("ftps", "root") + "/refused.zip"));
}

TEST(FtpsTest, PlainServerIsRefusedBeforeTheLogin)
{
    REQUIRE_SERVER("ftp");
    TempFolder temp;
    Recorder recorder;
    App::BasicFTP client;
    client.observer = &recorder;
    client.applyConnection(ftpAccount("ftp", servers().get("ftp", "pin")));
    ASSERT_TRUE(client.uploadFile(temp.file("plain.zip", "x"), "plain.zip"));
    EXPECT_EQ(recorder.waitDone(), std::make_pair(1, 2));
    waitIdle(client);
    const std::string log = bytesOf(servers().get("ftp", "log"));
    // AUTH is the FTP command that asks for TLS, and it comes before the login. Finding it without
    // USER or PASS shows that the client gave up before it sent a name or a password.
    EXPECT_NE(log.find("AUTH"), std::string::npos);
    EXPECT_EQ(log.find("PASS"), std::string::npos);
    EXPECT_EQ(log.find("USER"), std::string::npos);
    EXPECT_FALSE(fs::exists(servers().get("ftp", "root") + "/plain.zip"));
    EXPECT_EQ(client.errorsText().find(servers().get("ftp", "password")), std::string::npos);
}

TEST(WebCheckTest, ReachableOnlyFor200And302)
{
    REQUIRE_SERVER("http");
    EXPECT_TRUE(App::isWebServerReachable(servers().url("/")));
    EXPECT_TRUE(App::isWebServerReachable(servers().url("/status/200")));
    EXPECT_TRUE(App::isWebServerReachable(servers().url("/status/302")));
    EXPECT_FALSE(App::isWebServerReachable(servers().url("/status/301")));
    EXPECT_FALSE(App::isWebServerReachable(servers().url("/status/304")));
    EXPECT_FALSE(App::isWebServerReachable(servers().url("/status/404")));
    EXPECT_FALSE(App::isWebServerReachable("http://127.0.0.1:" + servers().get("refused", "port") + "/"));
    // The port is the one that answers over http above, so the scheme is what makes this address
    // fail.
    EXPECT_FALSE(App::isWebServerReachable("ftp://127.0.0.1:" + servers().get("http", "port") + "/"));
    const std::string log = bytesOf(servers().get("http", "log"));
    // The test uses HEAD, so no page content is fetched. A 302 is judged by its status alone, and
    // the place it points to is not requested.
    EXPECT_NE(log.find("HEAD /status/302 HTTP/1.1"), std::string::npos);
    EXPECT_EQ(log.find("moved-elsewhere"), std::string::npos);
}

TEST(WebCheckTest, SilentServerGivesUpWithinTenSeconds)
{
    REQUIRE_SERVER("silent");
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(App::isWebServerReachable("http://127.0.0.1:" + servers().get("silent", "port") + "/"));
    // One second of slack above the ten in the test's name.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 11s);
}

TEST(UpdateCheckTest, NewerVersionReadsOnlyTheDescriptionAndWhatsNew)
{
    REQUIRE_SERVER("http");
    const std::string root = servers().get("http", "root");
    // checkForUpdate gets the site and the name "Marvolen" and builds the rest of the path itself:
    // a lower-case folder, but the description file in the given spelling.
    fs::create_directories(root + "/site/media/software/marvolen");
    // The temporary stream is closed at the end of the statement, so the file is complete on disk
    // before the check asks for it.
    std::ofstream(root + "/site/media/software/marvolen/Marvolen.inf")
        << "[update]\nnewversion=2.5.1\n[whatsnew]\nurl=whatsnew.txt\n[files]\ncount=1\n[file1]\n"
           "url=https://example.org/marvolen_setup.exe\nsha256="
        << std::string(64, 'a') << "\n";
    std::ofstream(root + "/site/media/software/marvolen/whatsnew.txt")
        << "Version: 2.5.1\n- faster\nVersion: 2.4.0\n- older\n";
    const std::string site = servers().url("/site/");
    const App::UpdateCheckResult result = App::checkForUpdate(site, "Marvolen", "2.4.0");
    EXPECT_TRUE(result.reachable);
    ASSERT_TRUE(result.newVersion);
    EXPECT_EQ(result.description.version, "2.5.1");
    // A description read over plain http offers nothing to download.
    EXPECT_TRUE(result.description.files.empty());
    EXPECT_EQ(result.description.filesProblem, "The update files are offered only over https.");
    // The selection stops at the heading of the installed version: with 2.4.0 the lines from
    // "Version: 2.4.0" on are left out.
    EXPECT_EQ(App::whatsNewSelection(result.whatsNew, "2.4.0"),
              (std::vector<std::string>{"Version: 2.5.1", "- faster"}));

    // An equal version is not a newer one, so the what's-new text is not requested; that is why
    // the list below has five requests and not six.
    const App::UpdateCheckResult same = App::checkForUpdate(site, "Marvolen", "2.5.1");
    EXPECT_TRUE(same.reachable);
    EXPECT_FALSE(same.newVersion);
    EXPECT_TRUE(same.whatsNew.empty());

    // Requests under /site: the reachability test, the description (twice)
    // and the what's-new text (once); nothing else is fetched.
    std::vector<std::string> requests;
    std::ifstream log(servers().get("http", "log"));
    for (std::string line; std::getline(log, line);) {
        // The leading space ties the match to the start of the request path, which leaves out the
        // /status requests of other tests. The whole list is compared, so another test that
        // requested something under /site would break this one.
        if (line.find(" /site") != std::string::npos)
            requests.push_back(line);
    }
    EXPECT_EQ(requests, (std::vector<std::string>{
                            "HEAD /site/ HTTP/1.1", "GET /site/media/software/marvolen/Marvolen.inf HTTP/1.1",
                            "GET /site/media/software/marvolen/whatsnew.txt HTTP/1.1", "HEAD /site/ HTTP/1.1",
                            "GET /site/media/software/marvolen/Marvolen.inf HTTP/1.1"}));
}

TEST(SftpLoginTest, RefusedPasswordIsReportedWithoutThePassword)
{
    REQUIRE_SERVER("sftp");
    TempFolder temp;
    Recorder recorder;
    // The plain client and not KeySFTP, so it logs in with the password. The fingerprint is the
    // right one, which takes the connection past the host-key check to the login.
    App::SFTP client;
    client.observer = &recorder;
    client.applyConnection(sftpAccount(servers().get("sftp", "fingerprint")));
    ASSERT_TRUE(client.uploadFile(temp.file("p.zip", "x"), "p.zip"));
    EXPECT_EQ(recorder.waitDone(), std::make_pair(1, 2));
    // A wrong host key also ends with status 2; loginRefused tells the caller that the login was
    // the cause.
    EXPECT_TRUE(client.loginRefused());
    EXPECT_EQ(client.errorsText().find("never-sent-4711"), std::string::npos);
    EXPECT_EQ(recorder.allMessages().find("never-sent-4711"), std::string::npos);
    waitIdle(client);
}

TEST_F(SftpTest, ThreeUploadsInSequenceReportOverallProgress)
{
    // As the online-services dialog drives them: the next upload starts
    // when the previous one has ended.
    std::vector<std::string> files;
    for (int i = 0; i < 3; ++i)
        files.push_back(temp.file(unique(std::to_string(i) + ".zip"), randomBytes(300000)));
    std::vector<int> overall;
    for (std::size_t i = 0; i < files.size(); ++i) {
        Recorder r;
        client.observer = &r;
        ASSERT_TRUE(client.uploadFile(files[i], fs::path(files[i]).filename().string()));
        ASSERT_EQ(r.waitDone(), std::make_pair(1, 1)) << client.errorsText();
        // Maps a file's own percentage to its share of the whole. With three files the ends of the
        // files are expected at 33, 66 and 99, so the last value is 99 and not 100.
        for (int percent : r.progress)
            overall.push_back(App::overallUploadProgress(i, files.size(), percent));
        client.disconnect();
        EXPECT_TRUE(sameBytes(root + "/" + fs::path(files[i]).filename().string(), files[i]));
    }
    // Drops direct repeats, so 0, 0, 1, 1 becomes 0, 1. A step backwards would stay in the list
    // and fail the check for order.
    std::vector<int> steps;
    for (int p : overall) {
        if (steps.empty() || steps.back() != p)
            steps.push_back(p);
    }
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps.front(), 0);
    EXPECT_EQ(steps.back(), 99);
    EXPECT_TRUE(std::is_sorted(steps.begin(), steps.end()));
    EXPECT_NE(std::find(steps.begin(), steps.end(), 33), steps.end());
    EXPECT_NE(std::find(steps.begin(), steps.end(), 66), steps.end());
}

}  // namespace
