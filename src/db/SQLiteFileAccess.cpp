/*
 * Explains in words why a database file cannot be opened or written, using Linux lock listings,
 * access rights and free space. failureText() starts from a SQLite result code, while
 * writeProblem() examines the file without one; both draw on the same helpers. The code also keeps
 * the process-wide busy wait and takes back a write that was interrupted, returning an empty text
 * when there is nothing to report.
 */
#include "db/SQLiteFileAccess.h"

#include "db/SQLite.h"
#include "db/SQLiteException.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace DB {

namespace {

// The program name of a process, "" when it cannot be read.
std::string programOf(long pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/comm");
    std::string name;
    // If the process has ended, the file cannot be opened and name stays empty.
    std::getline(in, name);
    return name;
}

// The folder holding the file.
std::string folderOf(const std::string& path)
{
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    // "/data/a.db" gives "/data"; a bare "a.db" has no parent and gives ".".
    return parent.empty() ? std::string(".") : parent.string();
}

bool cannotWrite(const std::string& path)
{
    // errno is meaningful only after access() has failed, hence the order. A missing file (ENOENT)
    // does not count as unwritable.
    return ::access(path.c_str(), W_OK) != 0 && (errno == EACCES || errno == EROFS || errno == EPERM);
}

bool diskFull(const std::string& path)
{
    struct statvfs info {};
    // f_bavail counts the blocks open to unprivileged users, so blocks reserved for root do not
    // hide a full disk. A failing statvfs() counts as not full.
    return ::statvfs(folderOf(path).c_str(), &info) == 0 && info.f_bavail == 0;
}

}  // namespace

std::string lockHolders(const std::string& path)
{
    struct stat file {};
    // The lock list names files by device and inode, not by path, so both are fetched here first.
    if (path.empty() || ::stat(path.c_str(), &file) != 0)
        return {};
    std::ifstream locks("/proc/locks");
    std::vector<long> pids;
    std::string line;
    // "1: POSIX  ADVISORY  WRITE 6460 fe:00:10954908 1073741824 1073742335";
    // a waiting request is listed as "1: -> POSIX ...".
    while (std::getline(locks, line)) {
        std::istringstream fields(line);
        std::string number, kind, mode, access, device;
        long pid = 0;
        // "->" is tested before the later fields are read because it shifts them by one. Locks
        // without an owning process show a pid that is not positive and are skipped.
        if (!(fields >> number >> kind) || kind == "->" || !(fields >> mode >> access >> pid >> device) || pid <= 0)
            continue;
        unsigned major = 0, minor = 0;
        unsigned long long inode = 0;
        // Device numbers are hexadecimal and the inode is decimal: "fe:00:10954908" gives 254, 0
        // and 10954908.
        if (std::sscanf(device.c_str(), "%x:%x:%llu", &major, &minor, &inode) != 3)
            continue;
        if (major != ::major(file.st_dev) || minor != ::minor(file.st_dev) || inode != file.st_ino)
            continue;
        // One process can lock several byte ranges of the file, each on its own line, but is named
        // once.
        if (std::find(pids.begin(), pids.end(), pid) == pids.end())
            pids.push_back(pid);
    }
    std::string text;
    for (const long pid : pids) {
        if (!text.empty())
            text += ", ";
        text += "process " + std::to_string(pid);
        if (const std::string program = programOf(pid); !program.empty())
            text += " (" + program + ")";
    }
    return text;
}

std::string heldBy(const std::string& path)
{
    const std::string holders = lockHolders(path);
    return holders.empty() ? std::string("another program") : holders;
}

std::string inUseText(const std::string& path)
{
    return "it is in use by " + heldBy(path);
}

std::string readOnlyText(const std::string& path)
{
    // A file that does not exist falls through to the folder test. The folder matters for existing
    // files too, since SQLite creates the journal beside the database.
    if (::access(path.c_str(), F_OK) == 0 && cannotWrite(path))
        return "it is read-only";
    const std::string folder = folderOf(path);
    if (cannotWrite(folder))
        return "its folder \"" + folder + "\" is read-only";
    return {};
}

std::string writeProblem(const std::string& path)
{
    // Locks held by this process are not left out, so they too are reported as use.
    if (!lockHolders(path).empty())
        return inUseText(path);
    if (std::string readOnly = readOnlyText(path); !readOnly.empty())
        return readOnly;
    if (diskFull(path))
        return "its disk is full";
    return {};
}

std::string failureText(int resultCode, const std::string& path)
{
    // The low byte is the primary code: the extended code 517 (SQLITE_BUSY_SNAPSHOT) gives 5,
    // SQLITE_BUSY.
    switch (resultCode & 0xFF) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return inUseText(path);
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
        if (std::string readOnly = readOnlyText(path); !readOnly.empty())
            return readOnly;
        break;
    case SQLITE_FULL: return "its disk is full";
    default: break;
    }
    // Also reached when neither the file nor its folder proves read-only, so the answer is still a
    // text.
    return sqlite3_errstr(resultCode);
}

namespace {

std::atomic<int>& busyWait()
{
    static std::atomic<int> milliseconds{60000};
    return milliseconds;
}

}  // namespace

int busyWaitMilliseconds()
{
    return busyWait().load();
}

void setBusyWaitMilliseconds(int milliseconds)
{
    // Connections already open keep the wait they were given; the new value counts when it is next
    // read.
    busyWait().store(milliseconds);
}

std::string rollBackInterruptedWrite(const std::string& path)
{
    std::error_code ec;
    const std::filesystem::path journal = path + "-journal";
    // file_size() reports failure through ec, which is why ec is tested last. A missing or empty
    // journal holds nothing to take back.
    if (!std::filesystem::is_regular_file(journal, ec) || std::filesystem::file_size(journal, ec) == 0 || ec)
        return {};
    try {
        // The first reading of a connection that may write takes a hot
        // journal back; one that is not hot (another connection's open
        // transaction) is left alone.
        SQLite db(path, SQLite::ReadWrite);
        // Set before the first read, because taking the journal back needs an exclusive lock.
        db.setBusyTimeout(busyWaitMilliseconds());
        // Opening alone does not read the file; this query forces the read that finds the journal.
        db.executeScalar("select count(*) from sqlite_master");
    } catch (const SQLiteException& e) {
        return failureText(e.errorCode(), path);
    }
    return {};
}

}  // namespace DB
