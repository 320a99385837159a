/*
 * Builds a private temporary folder, fills it with copies of up to two SQLite files, and deletes
 * it when the owning object dies. The folder's path is stored in the object before any copying
 * starts, so when a copy fails, dropping the half-built object also clears the disk.
 */
#include "commondata/WorkingCopy.h"

#include <sqlite3.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <system_error>

namespace Domain {

namespace fs = std::filesystem;

bool backupDatabase(const std::string& source, const std::string& target, std::string& error)
{
    // Both handles start null because closing a null handle does nothing, so the closes at the end
    // suit every path. A failed open can still return a handle, which holds the message and needs
    // closing too.
    sqlite3* from = nullptr;
    sqlite3* to = nullptr;
    bool ok = false;
    if (sqlite3_open_v2(source.c_str(), &from, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        error = "Unable to open " + source + ": " + sqlite3_errmsg(from);
    } else if (sqlite3_open_v2(target.c_str(), &to, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
               SQLITE_OK) {
        error = "Unable to create " + target + ": " + sqlite3_errmsg(to);
    } else {
        sqlite3_busy_timeout(from, 60000);
        sqlite3_backup* backup = sqlite3_backup_init(to, "main", from, "main");
        if (backup == nullptr) {
            error = "Unable to copy " + source + ": " + sqlite3_errmsg(to);
        } else {
            int rc = SQLITE_OK;
            do {
                // -1 copies all remaining pages in one step. Busy or locked means a 50 ms pause
                // and another try; SQLITE_DONE or any other error ends the loop.
                rc = sqlite3_backup_step(backup, -1);
                if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
                    sqlite3_sleep(50);
            } while (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED);
            sqlite3_backup_finish(backup);
            ok = rc == SQLITE_DONE;
            if (!ok)
                error = "Unable to copy " + source + ": " + sqlite3_errstr(rc);
        }
    }
    sqlite3_close(to);
    sqlite3_close(from);
    return ok;
}

std::shared_ptr<WorkingCopy> WorkingCopy::create(const std::string& databasePath, const std::string& gpfPath,
                                                 std::string& error)
{
    static std::atomic<int> counter{0};
    std::shared_ptr<WorkingCopy> copy(new WorkingCopy());
    std::error_code ec;
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    const fs::path folder = fs::temp_directory_path(ec) / ("marvolen_working_copy_" + std::to_string(::getpid()) +
                                                            "_" + std::to_string(counter++) + "_" +
                                                            std::to_string(stamp));
    // The first test must see the error of the temp path lookup before create_directory overwrites
    // ec. An existing folder makes create_directory return false without an error, so it is
    // refused, not shared.
    if (ec || !fs::create_directory(folder, ec) || ec) {
        error = "Unable to create a folder for the working copy";
        return nullptr;
    }
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, ec);
    copy->folder_ = folder.string();
    copy->databasePath_ = (folder / fs::path(databasePath).filename()).string();
    copy->gpfPath_ = (folder / fs::path(gpfPath).filename()).string();
    for (const auto& [source, target] : {std::pair{databasePath, copy->databasePath_}, {gpfPath, copy->gpfPath_}}) {
        // A skipped file still has its path set in the copy, though nothing exists there yet.
        if (!fs::is_regular_file(source, ec))
            continue;
        if (!backupDatabase(source, target, error))
            return nullptr;  // the folder goes with the copy
    }
    return copy;
}

WorkingCopy::~WorkingCopy()
{
    if (folder_.empty())
        return;
    std::error_code ec;
    // The overload with ec reports file errors there instead of throwing out of the destructor.
    fs::remove_all(folder_, ec);
}

}  // namespace Domain
