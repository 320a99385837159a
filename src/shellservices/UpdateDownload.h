#pragma once

// The download of the files of an update (see UpdateCheck.h for the
// description that lists them), for a worker thread.
//
// A file is fetched over https only (a redirect to anything else is
// refused, at most five are followed; the server's certificate is checked)
// into a hidden temporary file of the target folder, hashed as it arrives,
// and given its own name only when it is complete and its SHA-256 digest
// matches the description's. A file of that name already there is kept:
// the new one becomes "name (2).ext" and so on. A cancelled, failed or
// mismatching download leaves no file behind. A connection stalled for 60 s
// fails; a file larger than the size the description gives is cut off.

#include "shellservices/UpdateCheck.h"

#include <cstdint>
#include <string>
#include <vector>

namespace App {

// What the download reports; both calls come from the downloading thread.
class UpdateDownloadObserver {
public:
    virtual ~UpdateDownloadObserver() = default;
    // Bytes received of the file and its size (0 while unknown).
    virtual void fileProgress(const std::string& fileName, std::int64_t position, std::int64_t size) = 0;
    // Asked with every progress report; true cancels the download.
    virtual bool progressCancel() = 0;
};

struct UpdateDownloadResult {
    enum class Outcome { Done, Cancelled, Failed, ChecksumMismatch };
    Outcome outcome = Outcome::Done;
    // For Failed: the server could not be reached (or not trusted), it
    // refused the file (the HTTP status is the error code), or any other
    // failure (the libcurl code, errno or 0 is the error code).
    enum class Failure { None, Unreachable, Refused, Other };
    Failure failure = Failure::None;
    long errorCode = 0;
    std::string statusText;
    // The files downloaded and verified, in the order listed.
    std::vector<std::string> paths;
};

struct UpdateDownloadOptions {
    // Certificates to trust instead of the system's (a test server's).
    std::string caFile;
};

// Downloads the files in order into the folder (created when missing),
// stopping at the first that is cancelled or fails.
UpdateDownloadResult downloadUpdateFiles(const std::vector<UpdateFile>& files, const std::string& folder,
                                         UpdateDownloadObserver& observer,
                                         const UpdateDownloadOptions& options = {});

// "name.ext", else "name (2).ext", "name (3).ext", ...: the first that does
// not exist in the folder.
std::string freeFileName(const std::string& folder, const std::string& name);

}  // namespace App
