/*
 * Fetches the listed files one after another with libcurl and publishes those whose digest
 * matches. downloadUpdateFiles prepares the folder and calls downloadFile per entry, which checks
 * the entry, fills a temporary file and sorts the outcome. While curl_easy_perform runs, two
 * callbacks share one Transfer: writeChunk stores and hashes the bytes, transferProgress reports
 * them and asks about cancelling. The flags they set tell why a transfer was stopped, which the
 * curl code alone does not.
 */
#include "shellservices/UpdateDownload.h"

#include "shellservices/CurlFTP.h"
#include "shellservices/Sha256.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace App {

namespace {

namespace fs = std::filesystem;

// Without a size in the description no update file may grow beyond this.
constexpr std::int64_t defaultSizeLimit = std::int64_t(4) << 30;

// Lives on the stack of downloadFile, which suffices because curl_easy_perform returns after the
// last callback. A reported value of -1 differs from any byte count, so the first progress call
// reports even 0 bytes.
struct Transfer {
    const UpdateFile* file = nullptr;
    UpdateDownloadObserver* observer = nullptr;
    std::FILE* out = nullptr;
    Sha256 sha;
    std::int64_t received = 0;
    std::int64_t limit = defaultSizeLimit;
    std::int64_t reported = -1;
    bool tooLarge = false;
    bool writeFailed = false;
    bool cancelled = false;
};

// Returning fewer bytes than offered makes libcurl end with CURLE_WRITE_ERROR, so the reason is
// kept in a flag. The limit is tested before writing: with a limit of 1000 and 900 received, a
// chunk of 100 is stored and one of 101 is refused whole.
size_t writeChunk(char* data, size_t size, size_t count, void* target)
{
    auto* t = static_cast<Transfer*>(target);
    const size_t n = size * count;
    if (t->received + static_cast<std::int64_t>(n) > t->limit) {
        t->tooLarge = true;
        return 0;
    }
    if (std::fwrite(data, 1, n, t->out) != n) {
        t->writeFailed = true;
        return 0;
    }
    t->sha.update(data, n);
    t->received += static_cast<std::int64_t>(n);
    return n;
}

// libcurl calls this also while no data arrives, so a stalled transfer can still be cancelled; the
// observer hears of progress when the byte count has changed. A nonzero return aborts the
// transfer.
int transferProgress(void* target, curl_off_t total, curl_off_t, curl_off_t, curl_off_t)
{
    auto* t = static_cast<Transfer*>(target);
    if (t->received != t->reported) {
        t->reported = t->received;
        // The server's announced length wins; without one the description's size serves, a
        // negative one becoming 0.
        const std::int64_t size = total > 0 ? total : std::max<std::int64_t>(t->file->size, 0);
        t->observer->fileProgress(t->file->name, t->received, size);
    }
    if (t->observer->progressCancel()) {
        t->cancelled = true;
        return 1;
    }
    return 0;
}

bool equalsIgnoringCase(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

// CURLE_OPERATION_TIMEDOUT also covers a transfer that stalls midway, so that ends as Unreachable
// too.
bool isConnectionFailure(CURLcode code)
{
    switch (code) {
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
        return true;
    default:
        return false;
    }
}

// Gives the complete temporary file its final name without replacing any
// file; the final path, or empty when that failed.
std::string publish(const std::string& temporary, const std::string& folder, const std::string& name)
{
    // Another program may take the name after freeFileName looked, so the rename itself must
    // refuse an existing target; the loop then picks the next name.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string target = folder + "/" + freeFileName(folder, name);
        if (::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0)
            return target;
        if (errno == EEXIST)
            continue;  // taken meanwhile
        // EINVAL and ENOSYS lead on to link, which also fails with EEXIST on a taken name and so
        // keeps the no-replace rule.
        if (errno != EINVAL && errno != ENOSYS)
            return {};
        // A file system without the no-replace rename.
        if (::link(temporary.c_str(), target.c_str()) == 0) {
            ::unlink(temporary.c_str());
            return target;
        }
        if (errno != EEXIST)
            return {};
    }
    return {};
}

using Failure = UpdateDownloadResult::Failure;

UpdateDownloadResult failure(Failure kind, long code, const std::string& text)
{
    UpdateDownloadResult result;
    result.outcome = UpdateDownloadResult::Outcome::Failed;
    result.failure = kind;
    result.errorCode = code;
    result.statusText = text;
    return result;
}

UpdateDownloadResult downloadFile(const UpdateFile& file, const std::string& folder,
                                  UpdateDownloadObserver& observer, const UpdateDownloadOptions& options)
{
    const std::string name = updateFileName(file.url);
    if (name.empty() || name != file.name || file.url.rfind("https://", 0) != 0 || !isSha256Hex(file.sha256))
        return failure(Failure::Other, 0, "The update description does not allow the download of: " + file.url);

    // Placed in the target folder so that the later rename stays within one file system. mkstemp
    // replaces the six X in place, hence the copy of the name after the call.
    std::string pattern = folder + "/." + name + ".XXXXXX";
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0)
        return failure(Failure::Other, errno, "Unable to create a file in the folder: " + folder);
    const std::string temporary = pattern;

    Transfer t;
    t.file = &file;
    t.observer = &observer;
    t.out = ::fdopen(fd, "wb");
    // A size of 0 counts as known and lets no byte through; a negative one keeps the default.
    if (file.size >= 0)
        t.limit = file.size;
    if (!t.out) {
        ::close(fd);
        ::unlink(temporary.c_str());
        return failure(Failure::Other, errno, "Unable to create a file in the folder: " + folder);
    }

    initialiseCurl();
    CURL* curl = curl_easy_init();
    CURLcode code = CURLE_FAILED_INIT;
    long status = 0;
    if (curl) {
        curl_easy_setopt(curl, CURLOPT_URL, file.url.c_str());
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "https");
        curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https");
        curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
        if (!options.caFile.empty())
            curl_easy_setopt(curl, CURLOPT_CAINFO, options.caFile.c_str());
        // Statuses from 400 up become CURLE_HTTP_RETURNED_ERROR, so an error page does not reach
        // the file.
        curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, 15000L);
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, 60L);
        // Refuses early when the server announces too great a length; writeChunk catches the
        // unannounced case. libcurl takes 0 as no limit, and then writeChunk alone holds the
        // bound.
        curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t.limit));
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, writeChunk);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, transferProgress);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &t);
        // Without this libcurl does not call transferProgress, and nothing could be cancelled.
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        code = curl_easy_perform(curl);
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        curl_easy_cleanup(curl);
    }
    // First the stdio buffer, then the kernel's, so the bytes are on disk before the file gets its
    // final name.
    if (std::fflush(t.out) != 0 || ::fsync(::fileno(t.out)) != 0)
        t.writeFailed = true;
    if (std::fclose(t.out) != 0)
        t.writeFailed = true;

    // The order matters: a stop by a callback comes back as an abort or write error, so the flags
    // are read before the code. The digest is compared last, once the transfer is known to be
    // complete.
    UpdateDownloadResult result;
    if (t.cancelled) {
        result.outcome = UpdateDownloadResult::Outcome::Cancelled;
    } else if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        result = failure(Failure::Other, CURLE_FILESIZE_EXCEEDED, "The file is larger than the update description says: " + name);
    } else if (t.writeFailed) {
        result = failure(Failure::Other, CURLE_WRITE_ERROR, "Unable to write the file in the folder: " + folder);
    } else if (code == CURLE_HTTP_RETURNED_ERROR || (code == CURLE_OK && status != 200)) {
        // With CURLE_OK this covers statuses such as 204, which CURLOPT_FAILONERROR lets pass.
        result = failure(Failure::Refused, status, "The update server refused the file: " + name);
    } else if (isConnectionFailure(code)) {
        result = failure(Failure::Unreachable, code, "Unable to connect to the update server");
    } else if (code != CURLE_OK) {
        result = failure(Failure::Other, code, "Unable to download the file: " + name);
    } else if (!equalsIgnoringCase(t.sha.hexDigest(), file.sha256)) {
        result.outcome = UpdateDownloadResult::Outcome::ChecksumMismatch;
        result.statusText = "The downloaded file does not match its SHA-256 checksum and was deleted: " + name;
    } else {
        // Success returns from inside this branch because the temporary name is gone by then; the
        // other branches fall through to the unlink.
        const std::string path = publish(temporary, folder, name);
        if (!path.empty()) {
            result.paths.push_back(path);
            return result;
        }
        result = failure(Failure::Other, errno, "Unable to write the file in the folder: " + folder);
    }
    ::unlink(temporary.c_str());
    return result;
}

}  // namespace

// Splits off the last extension alone: "a.tar.gz" becomes "a.tar (2).gz". An existence test that
// fails counts as free, so the loop ends.
std::string freeFileName(const std::string& folder, const std::string& name)
{
    std::error_code ec;
    if (!fs::exists(fs::path(folder) / name, ec))
        return name;
    const fs::path path(name);
    const std::string stem = path.stem().string();
    const std::string extension = path.extension().string();
    for (int n = 2;; ++n) {
        const std::string candidate = stem + " (" + std::to_string(n) + ")" + extension;
        if (!fs::exists(fs::path(folder) / candidate, ec))
            return candidate;
    }
}

UpdateDownloadResult downloadUpdateFiles(const std::vector<UpdateFile>& files, const std::string& folder,
                                         UpdateDownloadObserver& observer, const UpdateDownloadOptions& options)
{
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (!fs::is_directory(folder, ec))
        return failure(Failure::Other, ec.value(), "Unable to create the folder: " + folder);
    // Starts as Done, so an empty list succeeds without paths.
    UpdateDownloadResult all;
    for (const UpdateFile& file : files) {
        UpdateDownloadResult one = downloadFile(file, folder, observer, options);
        // Earlier paths go in front and survive a failure: when the third of five files fails, the
        // result is Failed with two paths, and those two files stay.
        one.paths.insert(one.paths.begin(), all.paths.begin(), all.paths.end());
        all = std::move(one);
        if (all.outcome != UpdateDownloadResult::Outcome::Done)
            break;
    }
    return all;
}

}  // namespace App
