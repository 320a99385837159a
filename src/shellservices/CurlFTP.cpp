/*
 * Carries out file-transfer requests with libcurl, the protocol details coming from a subclass.
 * Connecting, listing and file commands run on the calling thread and block it; uploads are queued
 * to one worker thread, which sends its progress and result back to the UI thread. Every request
 * gets its own handle, so connected_ is a remembered result and not an open connection. Client and
 * worker share a Shared object, whose abort flag stops a running transfer and whose closed flag
 * silences reports once the client is gone.
 */
#include "shellservices/CurlFTP.h"

#include "foundation/FileUtils.h"
#include "foundation/StringUtils.h"
#include "foundation/UiDispatcher.h"

#include <curl/curl.h>

#include <condition_variable>
#include <cstdio>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace App {

void initialiseCurl()
{
    // Global set-up must not run twice at once; call_once makes a second thread wait until the
    // first has finished.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The worker and what it shares with the client. The worker holds it too,
// so a worker still finishing when the client goes uses nothing freed.
struct CurlFTP::Shared {
    // Guards jobs, stop and busy; abort and closed are atomic and read without it.
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::function<void()>> jobs;
    bool stop = false;
    bool busy = false;
    // Polled by the progress callbacks. Disconnecting or destroying the client sets it, and each
    // operation that starts a transfer clears it first, or an earlier disconnect would stop the
    // new one.
    std::atomic<bool> abort{false};
    // Set on the UI thread when the client goes; reports check it there.
    std::atomic<bool> closed{false};
    std::thread worker;

    void run()
    {
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock<std::mutex> lock(mutex);
                // The condition is tested under the lock, so a job queued just before the wait is
                // not missed.
                wake.wait(lock, [&] { return stop || !jobs.empty(); });
                if (jobs.empty())
                    return;
                job = std::move(jobs.front());
                jobs.pop_front();
                // Set under the same lock that takes the job out; otherwise isIdle could see an
                // empty queue and no busy worker while a job is about to start.
                busy = true;
            }
            // Runs without the lock, so the UI thread can queue jobs and ask isIdle during a long
            // upload.
            job();
            const std::lock_guard<std::mutex> lock(mutex);
            busy = false;
        }
    }

    // Runs fn on the UI thread unless the client has gone.
    void report(const std::function<void()>& fn)
    {
        // An exception leaving the worker's thread function would end the program, and progress
        // reports also pass through libcurl's C code; a report that throws is dropped instead.
        try {
            App::synchronize([&] {
                if (!closed)
                    fn();
            });
        } catch (...) {
        }
    }
};

namespace {

struct UploadState {
    std::FILE* file = nullptr;
    CurlFTP::Shared* shared = nullptr;
    std::int64_t offset = 0;
    std::int64_t total = 0;
    int lastPercent = -1;
    std::function<void(int, std::int64_t)> progress;
};

// Returning non-zero makes libcurl end the transfer with CURLE_ABORTED_BY_CALLBACK. Reports go out
// only when the whole percentage changes, since libcurl calls this far more often.
int xferInfo(void* data, curl_off_t, curl_off_t, curl_off_t, curl_off_t ulnow)
{
    auto* state = static_cast<UploadState*>(data);
    if (state->shared && state->shared->abort)
        return 1;
    if (state->progress) {
        // With offset 1000000, total 4000000 and 500000 sent, done is 1500000 and the percentage
        // 37. An unknown total of 0 gives 0 percent instead of a division by zero.
        const std::int64_t done = state->offset + ulnow;
        const int percent = state->total > 0 ? static_cast<int>(done * 100 / state->total) : 0;
        if (percent != state->lastPercent && ulnow > 0) {
            state->lastPercent = percent;
            state->progress(percent, done);
        }
    }
    return 0;
}

// The progress callback of requests that report no progress; it exists so that abort can end them.
int abortOnly(void* data, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    auto* shared = static_cast<CurlFTP::Shared*>(data);
    return shared && shared->abort ? 1 : 0;
}

size_t discard(char*, size_t size, size_t count, void*)
{
    // Any count other than the full one would make libcurl fail the transfer with a write error.
    return size * count;
}

size_t collect(char* data, size_t size, size_t count, void* target)
{
    static_cast<std::string*>(target)->append(data, size * count);
    return size * count;
}

// A handle freed at scope end.
struct HandleGuard {
    CURL* curl;
    curl_slist* list = nullptr;
    ~HandleGuard()
    {
        if (list)
            curl_slist_free_all(list);
        if (curl)
            curl_easy_cleanup(curl);
    }
};

// Names of an "ls -l" style listing: "d..." lines are folders, "-..."
// lines files; the name is what follows the eighth field.
void parseListing(const std::string& text, FTPDirectoryList& list)
{
    for (std::string line : Utils::split(text, '\n')) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.size() < 2 || (line[0] != 'd' && line[0] != '-'))
            continue;
        std::size_t pos = 0;
        for (int field = 0; field < 8; ++field) {
            pos = line.find_first_not_of(' ', pos);
            pos = pos == std::string::npos ? pos : line.find(' ', pos);
            if (pos == std::string::npos)
                break;
        }
        // Fewer than nine fields means there is no name to take.
        if (pos == std::string::npos)
            continue;
        const std::string name = line.substr(line.find_first_not_of(' ', pos) == std::string::npos
                                                 ? line.size()
                                                 : line.find_first_not_of(' ', pos));
        if (name.empty() || name == "." || name == "..")
            continue;
        (line[0] == 'd' ? list.directories : list.files).push_back(name);
    }
}

}  // namespace

CurlFTP::CurlFTP() : shared_(std::make_shared<Shared>())
{
    initialiseCurl();
    // The worker's lambda owns a copy of the pointer instead of capturing this, so the shared
    // state outlives the client for as long as the worker runs.
    std::shared_ptr<Shared> shared = shared_;
    shared_->worker = std::thread([shared] { shared->run(); });
}

CurlFTP::~CurlFTP()
{
    // Set before abort, so that a job ended by the abort already finds the client closed and
    // reports nothing.
    shared_->closed = true;
    shared_->abort = true;
    {
        const std::lock_guard<std::mutex> lock(shared_->mutex);
        // Changed under the lock, since the worker could otherwise test the condition, miss the
        // change and sleep on. With the queue emptied it returns as soon as its current job ends.
        shared_->stop = true;
        shared_->jobs.clear();
    }
    shared_->wake.notify_all();
    // The worker may be waiting for this (UI) thread to take a report: let
    // it finish on its own; it drops its reports and ends.
    shared_->worker.detach();
}

bool CurlFTP::isIdle() const
{
    const std::lock_guard<std::mutex> lock(shared_->mutex);
    return !shared_->busy && shared_->jobs.empty();
}

void CurlFTP::setConnectionDetails(const FTPConnectionDetails& details)
{
    details_ = details;
}

void CurlFTP::addCredentials(CURL* curl) const
{
    curl_easy_setopt(curl, CURLOPT_USERNAME, details_.user.c_str());
    curl_easy_setopt(curl, CURLOPT_PASSWORD, details_.password.c_str());
}

// libcurl's error text may quote what was sent, so the password is masked before the text reaches
// a message.
std::string CurlFTP::scrub(const std::string& text) const
{
    if (details_.password.empty())
        return text;
    return Utils::replaceText(text, details_.password, "****", true);
}

// Returns a handle the caller must free, or null with the reason filled in. The security settings
// come first: when the subclass refuses them, the handle goes before it has received a user name
// or password.
CURL* CurlFTP::newHandle(const std::string& url, std::string& reason) const
{
    if (details_.host.empty()) {
        reason = "no file server host is set";
        return nullptr;
    }
    CURL* curl = curl_easy_init();
    if (!curl) {
        reason = "libcurl cannot start a request";
        return nullptr;
    }
    if (!secureHandle(curl, reason)) {
        curl_easy_cleanup(curl);
        return nullptr;
    }
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    addCredentials(curl);
    // Keeps libcurl from using signals for time-outs, which do not work properly with several
    // threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 30L);
    // There is no limit on the total time, so a long upload may go on; only less than 1 byte a
    // second for 180 seconds ends it.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, 180L);
    // The FTP control connection is silent while a large file moves; probes every 30 seconds keep
    // routers from dropping it.
    curl_easy_setopt(curl, CURLOPT_TCP_KEEPALIVE, 1L);
    curl_easy_setopt(curl, CURLOPT_TCP_KEEPIDLE, 30L);
    curl_easy_setopt(curl, CURLOPT_TCP_KEEPINTVL, 30L);
    // Without a callback libcurl would print received data to standard output; openDirectory puts
    // collect in its place.
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, discard);
    // libcurl calls the progress function only when this is 0, so abort depends on it.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, abortOnly);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, shared_.get());
    return curl;
}

bool CurlFTP::perform(CURL* curl, std::string& reason) const
{
    char buffer[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, buffer);
    const CURLcode code = curl_easy_perform(curl);
    // The buffer is local, so the handle must not keep pointing to it after the return.
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, nullptr);
    if (code == CURLE_OK)
        return true;
    reason = buffer[0] ? std::string(buffer) : std::string(curl_easy_strerror(code));
    // The number comes first, so a refused login, CURLE_LOGIN_DENIED, reads "67: " and then the
    // text.
    reason = scrub(std::to_string(static_cast<int>(code)) + ": " + reason);
    return false;
}

bool CurlFTP::connect()
{
    if (connected_)
        return true;
    std::string reason;
    HandleGuard guard{newHandle(urlOf(""), reason)};
    if (guard.curl) {
        // Logs in without fetching a listing, which is enough to test host, certificate and
        // credentials.
        curl_easy_setopt(guard.curl, CURLOPT_NOBODY, 1L);
        shared_->abort = false;
        connected_ = perform(guard.curl, reason);
    }
    if (!connected_) {
        reportError("is unable to connect, please check the connection parameters: " + reason);
        return false;
    }
    notify("FTP connection activated.");
    return true;
}

void CurlFTP::disconnect()
{
    // Only raises the flag: a running upload ends at its next progress call and reports its own
    // end later.
    shared_->abort = true;
    connected_ = false;
    notify("FTP connection deactivated.");
}

bool CurlFTP::isConnected() const
{
    return connected_;
}

bool CurlFTP::runCommands(const std::vector<std::string>& commands, std::string& reason)
{
    HandleGuard guard{newHandle(urlOf(""), reason)};
    if (!guard.curl)
        return false;
    // libcurl does not copy the list, so the guard keeps it until the request is over. A refused
    // command ends the request, so in a rename the second is not sent after the first has failed.
    for (const std::string& command : commands)
        guard.list = curl_slist_append(guard.list, command.c_str());
    curl_easy_setopt(guard.curl, CURLOPT_QUOTE, guard.list);
    curl_easy_setopt(guard.curl, CURLOPT_NOBODY, 1L);
    shared_->abort = false;
    return perform(guard.curl, reason);
}

bool CurlFTP::openDirectory()
{
    currentOperation = FTPGetDirectoryList;
    std::string reason;
    std::string text;
    bool ok = false;
    {
        HandleGuard guard{newHandle(urlOf(""), reason)};
        if (guard.curl) {
            curl_easy_setopt(guard.curl, CURLOPT_WRITEFUNCTION, collect);
            curl_easy_setopt(guard.curl, CURLOPT_WRITEDATA, &text);
            shared_->abort = false;
            ok = perform(guard.curl, reason);
        }
    }
    if (!ok) {
        reportError("Error: " + reason);
        finishOperation(FTPGetDirectoryList, FTPFailed);
        return false;
    }
    parseListing(text, directoryList);
    notify("FTP directory list EOF.");
    finishOperation(FTPGetDirectoryList, FTPSucceeded);
    return true;
}

bool CurlFTP::makeDirectory(const std::string& path)
{
    currentOperation = FTPCreateDirectory;
    std::string reason;
    if (!runCommands({makeDirectoryCommand(remoteFileName(path))}, reason)) {
        reportError("Error: " + Utils::replaceChars(reason, "\r\n", " "));
        finishOperation(FTPCreateDirectory, FTPFailed);
        return false;
    }
    notify("FTP directory created.");
    finishOperation(FTPCreateDirectory, FTPSucceeded);
    return true;
}

// Shared by rename and delete. Unlike makeDirectory it hands the error to the caller through
// errorText, which is untouched on success, and notifies instead of calling reportError.
bool CurlFTP::runFileCommands(int operation, const std::vector<std::string>& commands, std::string& errorText,
                              const std::string& doneText, const std::string& failedText)
{
    currentOperation = operation;
    std::string reason;
    if (!runCommands(commands, reason)) {
        errorText = Utils::replaceChars(reason, "\r\n", " ");
        notify(failedText + errorText);
        finishOperation(operation, FTPFailed);
        return false;
    }
    notify(doneText);
    finishOperation(operation, FTPSucceeded);
    return true;
}

bool CurlFTP::renameFile(const std::string& oldName, const std::string& newName, bool overwrite,
                         std::string& errorText)
{
    return runFileCommands(FTPRename, renameCommands(remoteFileName(oldName), remoteFileName(newName), overwrite),
                           errorText, "FTP file successfully renamed.", "FTP file rename failed: ");
}

bool CurlFTP::deleteFile(const std::string& name, std::string& errorText)
{
    return runFileCommands(FTPDelete, {deleteCommand(remoteFileName(name))}, errorText, "FTP  file deleted.",
                           "FTP file delete failed: ");
}

bool CurlFTP::startUpload(const std::string& localPath, const std::string& remoteName)
{
    return upload(localPath, remoteName, 0);
}

bool CurlFTP::resumeUpload(const std::string& localPath, const std::string& remoteName, std::int64_t offset)
{
    currentOperation = FTPUpload;
    // A total already set is kept; a negative file size becomes 0.
    if (totalBytes <= 0)
        totalBytes = std::max<std::int64_t>(0, Utils::fileSize(localPath));
    return upload(localPath, remoteName, offset);
}

// True means only that the upload is queued; its outcome arrives later through finishOperation.
// Handle and file are prepared here, so a bad setting or an unreadable file is reported at once.
// After that the job owns both and must free them.
bool CurlFTP::upload(const std::string& localPath, const std::string& remoteName, std::int64_t offset)
{
    reportProgress(0);
    std::string reason;
    CURL* curl = newHandle(urlOf(remoteName), reason);
    std::FILE* file = curl ? Utils::openFile(localPath, "rb") : nullptr;
    if (curl && !file)
        reason = "cannot open " + localPath;
    if (!file) {
        if (curl)
            curl_easy_cleanup(curl);
        reportError("Error: " + reason);
        finishOperation(FTPUpload, FTPFailed);
        return false;
    }
    notify(offset > 0 ? "FTP file upload resumed." : "FTP file upload started.");
    // Cleared before queueing and not in the job, so a disconnect while the job still waits can
    // stop it too.
    shared_->abort = false;
    loginRefused_ = false;
    connected_ = true;

    // Total and password are copied because the client's members may change on the UI thread
    // meanwhile. The job uses this only inside reports, which run there and are skipped once the
    // client has gone.
    const std::int64_t total = totalBytes;
    Shared* shared = shared_.get();
    const std::string password = details_.password;
    auto job = [this, shared, curl, file, offset, total, password] {
        UploadState state;
        state.file = file;
        state.shared = shared;
        state.offset = offset;
        state.total = total;
        state.progress = [this, shared, total](int percent, std::int64_t done) {
            shared->report([&] {
                notify("FTP client data: " + std::to_string(done) + " of " + std::to_string(total));
                reportProgress(percent);
            });
        };
        curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(curl, CURLOPT_READDATA, file);
        curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(total));
        if (offset > 0) {
            // libcurl writes from the remote offset what it reads; the
            // local file is positioned here.
            fseeko(file, static_cast<off_t>(offset), SEEK_SET);
            curl_easy_setopt(curl, CURLOPT_RESUME_FROM_LARGE, static_cast<curl_off_t>(offset));
        }
        // Replaces abortOnly from newHandle, adding progress to the abort check; state must
        // therefore live until the handle is freed.
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, xferInfo);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &state);

        char buffer[CURL_ERROR_SIZE] = {};
        curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, buffer);
        const CURLcode code = curl_easy_perform(curl);
        curl_off_t sent = 0;
        // Read before the handle is freed; it later tells a broken transfer from one that never
        // began.
        curl_easy_getinfo(curl, CURLINFO_SIZE_UPLOAD_T, &sent);
        curl_easy_cleanup(curl);
        std::fclose(file);

        if (shared->closed)
            return;
        if (code == CURLE_OK) {
            shared->report([&] {
                notify("FTP client success: operation " + ftpOperationName(FTPUpload));
                reportProgress(100);
                finishOperation(FTPUpload, FTPSucceeded);
            });
            return;
        }
        // An abort, or a connection lost once the data flowed, is a
        // disconnection; anything else a failure.
        const bool lost = code == CURLE_ABORTED_BY_CALLBACK ||
                          (sent > 0 && (code == CURLE_SEND_ERROR || code == CURLE_RECV_ERROR ||
                                        code == CURLE_OPERATION_TIMEDOUT || code == CURLE_PARTIAL_FILE ||
                                        code == CURLE_UPLOAD_FAILED || code == CURLE_SSH));
        std::string text = std::to_string(static_cast<int>(code)) + ": " +
                           (buffer[0] ? std::string(buffer) : std::string(curl_easy_strerror(code)));
        if (!password.empty())
            text = Utils::replaceText(text, password, "****", true);
        shared->report([&] {
            notify("FTP client error: operation " + ftpOperationName(FTPUpload));
            if (code == CURLE_ABORTED_BY_CALLBACK) {
                addError("Upload aborted.");
            } else {
                reportError("Error " + text);
            }
            connected_ = false;
            // Kept apart from the outcome, so that wrong credentials can be told from other
            // failures.
            loginRefused_ = code == CURLE_LOGIN_DENIED;
            // A time-out after 4096 bytes gives FTPDisconnected, the same time-out with nothing
            // sent FTPFailed. It comes last, when the flags and the error text are already set.
            finishOperation(FTPUpload, lost ? FTPDisconnected : FTPFailed);
        });
    };
    {
        const std::lock_guard<std::mutex> lock(shared_->mutex);
        shared_->jobs.push_back(std::move(job));
    }
    shared_->wake.notify_all();
    return true;
}

}  // namespace App
