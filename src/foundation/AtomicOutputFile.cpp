#include "foundation/AtomicOutputFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <map>
#include <random>
#include <system_error>

namespace Utils {

namespace {

std::string randomToken()
{
    static thread_local std::mt19937_64 engine{
        std::random_device{}() ^ (static_cast<std::uint64_t>(::getpid()) << 32)
        ^ static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count())};
    static constexpr char ALPHABET[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::uniform_int_distribution<int> pick(0, static_cast<int>(sizeof ALPHABET) - 2);
    std::string token(8, ' ');
    for (char& c : token)
        c = ALPHABET[pick(engine)];
    return token;
}

std::string reasonOf(int code)
{
    return std::generic_category().message(code);
}

std::string anchorKey(const std::string& folder)
{
    std::string key = std::filesystem::path(folder.empty() ? "." : folder).lexically_normal().string();
    while (key.size() > 1 && key.back() == '/')
        key.pop_back();
    return key;
}

struct Anchors {
    std::mutex mutex;
    std::map<std::string, std::vector<int>> descriptors;  // the latest last
};

Anchors& anchors()
{
    static Anchors registry;
    return registry;
}

struct ActiveSets {
    std::mutex mutex;
    std::map<std::string, OutputFileSet*> sets;
};

ActiveSets& activeSets()
{
    static ActiveSets registry;
    return registry;
}

int openFolder(const std::string& folder)
{
    if (const int anchored = duplicateAnchoredFolder(folder); anchored >= 0)
        return anchored;
    return ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

// The permissions of the regular file at finalName, which a file replacing
// it keeps; -1 when there is none.
int replacedMode(int folder, const std::string& finalName)
{
    struct stat old {};
    if (::fstatat(folder, finalName.c_str(), &old, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(old.st_mode))
        return static_cast<int>(old.st_mode & 0777);
    return -1;
}

}  // namespace

AtomicOutputFile::AtomicOutputFile(const std::string& finalPath)
    : finalPath_(finalPath)
{
    const std::size_t slash = finalPath.rfind('/');
    const std::string folder =
        slash == std::string::npos ? std::string() : (slash == 0 ? std::string("/") : finalPath.substr(0, slash));
    const std::string name = slash == std::string::npos ? finalPath : finalPath.substr(slash + 1);
    folderKey_ = anchorKey(folder);
    if (name.empty()) {
        fail(EISDIR);
        return;
    }
    const std::size_t dot = name.rfind('.');
    stem_ = dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
    extension_ = name.substr(stem_.size());

    folder_ = openFolder(folder);
    if (folder_ < 0) {
        fail(errno);
        return;
    }
    struct stat existing {};
    if (::fstatat(folder_, name.c_str(), &existing, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISREG(existing.st_mode)
        && !S_ISLNK(existing.st_mode)) {
        fail(S_ISDIR(existing.st_mode) ? EISDIR : EINVAL);
        if (errorCode_ == EINVAL)
            errorText_ = "it is not a regular file";
        return;
    }
    const std::string prefix = folder.empty() ? std::string() : (folder == "/" ? folder : folder + "/");
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempStem_ = "." + stem_ + ".tmp-" + randomToken();
        const std::string tempName = tempStem_ + extension_;
        const int fd = ::openat(folder_, tempName.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            fail(errno);
            return;
        }
        tempPath_ = prefix + tempName;
        stream_ = ::fdopen(fd, "w+b");
        if (!stream_) {
            fail(errno);
            ::close(fd);
            ::unlinkat(folder_, tempName.c_str(), 0);
            tempPath_.clear();
            tempStem_.clear();
        }
        return;
    }
    tempStem_.clear();
    fail(EEXIST);
}

AtomicOutputFile::~AtomicOutputFile()
{
    discard();
    if (folder_ >= 0)
        ::close(folder_);
}

void AtomicOutputFile::fail(int code)
{
    if (errorCode_ != 0)
        return;
    errorCode_ = code != 0 ? code : EIO;
    errorText_ = reasonOf(errorCode_);
}

std::vector<AtomicOutputFile::Staged> AtomicOutputFile::staged() const
{
    std::vector<Staged> files;
    if (folder_ < 0 || tempStem_.empty())
        return files;
    const int listing = ::dup(folder_);
    DIR* dir = listing < 0 ? nullptr : ::fdopendir(listing);
    if (!dir) {
        if (listing >= 0)
            ::close(listing);
        return files;
    }
    ::rewinddir(dir);
    const std::string mainName = tempStem_ + extension_;
    bool main = false;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.compare(0, tempStem_.size(), tempStem_) != 0)
            continue;
        const std::string rest = name.substr(tempStem_.size());
        if (!rest.empty() && (rest[0] != '.' || rest.find('.', 1) != std::string::npos))
            continue;
        struct stat st {};
        if (::fstatat(folder_, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode))
            continue;
        if (name == mainName)
            main = true;
        else
            files.push_back({name, stem_ + rest});
    }
    ::closedir(dir);
    if (main)
        files.push_back({mainName, stem_ + extension_});
    return files;
}

void WritebackPacer::wrote(std::FILE* file, std::size_t bytes)
{
    gathered_ += bytes;
    if (gathered_ < STEP_BYTES || file == nullptr)
        return;
    gathered_ = 0;
    // Pages already on their way are left alone; a failure shows at the sync.
    ::sync_file_range(::fileno(file), 0, 0, SYNC_FILE_RANGE_WRITE);
}

bool AtomicOutputFile::commit()
{
    if (committed_)
        return true;
    if (!stream_) {
        fail(EBADF);
        return false;
    }
    // A replaced regular file keeps its permissions.
    const auto keepMode = [this](int fd, const std::string& finalName) {
        if (const int mode = replacedMode(folder_, finalName); mode >= 0)
            ::fchmod(fd, static_cast<mode_t>(mode));
    };
    bool ok = std::fflush(stream_) == 0;
    if (!ok)
        fail(errno);
    keepMode(::fileno(stream_), stem_ + extension_);
    if (ok && ::fsync(::fileno(stream_)) != 0) {
        fail(errno);
        ok = false;
    }
    if (std::fclose(stream_) != 0 && ok) {
        fail(errno);
        ok = false;
    }
    stream_ = nullptr;
    const std::vector<Staged> files = ok ? staged() : std::vector<Staged>();
    for (std::size_t i = 0; ok && i + 1 < files.size(); ++i) {
        const int fd = ::openat(folder_, files[i].tempName.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0 || ::fsync(fd) != 0) {
            fail(errno);
            ok = false;
        } else {
            keepMode(fd, files[i].finalName);
        }
        if (fd >= 0)
            ::close(fd);
    }
    if (ok && (files.empty() || files.back().tempName != tempStem_ + extension_)) {
        fail(ENOENT);  // the main file went missing
        ok = false;
    }
    // A file of a set waits for the set; a temporary's own companion goes
    // beside it at once.
    if (ok && finalNameOfTemporary(stem_ + extension_, false).empty()) {
        ActiveSets& registry = activeSets();
        std::lock_guard<std::mutex> lock(registry.mutex);
        if (const auto it = registry.sets.find(folderKey_); it != registry.sets.end()) {
            const int held = ::fcntl(folder_, F_DUPFD_CLOEXEC, 0);
            if (held < 0) {
                fail(errno);
                removeTemporaries();
                return false;
            }
            it->second->hold(held, files);
            tempStem_.clear();
            committed_ = true;
            return true;
        }
    }
    if (ok) {
        if (const int code = renameStaged(folder_, files); code != 0) {
            fail(code);
            ok = false;
        }
    }
    if (!ok) {
        removeTemporaries();
        return false;
    }
    committed_ = true;
    return true;
}

int AtomicOutputFile::renameStaged(int folder, const std::vector<Staged>& files)
{
    for (const Staged& file : files)
        if (::renameat(folder, file.tempName.c_str(), folder, file.finalName.c_str()) != 0)
            return errno != 0 ? errno : EIO;
    // The renames themselves reach the disk; a failure here undoes nothing.
    ::fsync(folder);
    return 0;
}

void AtomicOutputFile::discard()
{
    if (stream_) {
        std::fclose(stream_);
        stream_ = nullptr;
    }
    if (!committed_)
        removeTemporaries();
}

void AtomicOutputFile::removeTemporaries()
{
    if (folder_ < 0 || tempStem_.empty())
        return;
    for (const Staged& file : staged())
        ::unlinkat(folder_, file.tempName.c_str(), 0);
    ::unlinkat(folder_, (tempStem_ + extension_).c_str(), 0);
    tempStem_.clear();
}

OutputFileSet::OutputFileSet(const std::string& folder) : key_(anchorKey(folder))
{
    ActiveSets& registry = activeSets();
    std::lock_guard<std::mutex> lock(registry.mutex);
    registered_ = registry.sets.emplace(key_, this).second;
}

OutputFileSet::~OutputFileSet()
{
    if (registered_) {
        ActiveSets& registry = activeSets();
        std::lock_guard<std::mutex> lock(registry.mutex);
        registry.sets.erase(key_);
    }
    discard();
}

OutputFileSet* OutputFileSet::active(const std::string& folder)
{
    ActiveSets& registry = activeSets();
    std::lock_guard<std::mutex> lock(registry.mutex);
    const auto it = registry.sets.find(anchorKey(folder));
    return it == registry.sets.end() ? nullptr : it->second;
}

void OutputFileSet::release(Entry& entry, bool removeTemporary)
{
    if (removeTemporary && !entry.tempName.empty())
        ::unlinkat(entry.folder, entry.tempName.c_str(), 0);
    ::close(entry.folder);
    entry.folder = -1;
}

void OutputFileSet::dropLocked(const std::string& finalName)
{
    const auto named = [&](Entry& entry) {
        if (entry.finalName != finalName)
            return false;
        release(entry, true);
        return true;
    };
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), named), entries_.end());
}

void OutputFileSet::hold(int folder, const std::vector<AtomicOutputFile::Staged>& files)
{
    std::lock_guard<std::mutex> lock(mutex_);
    for (std::size_t i = 0; i < files.size(); ++i) {
        dropLocked(files[i].finalName);
        const int fd = i + 1 == files.size() ? folder : ::fcntl(folder, F_DUPFD_CLOEXEC, 0);
        entries_.push_back({fd, files[i].tempName, files[i].finalName});
    }
    if (files.empty())
        ::close(folder);
}

void OutputFileSet::removeAtEnd(int folder, const std::string& name)
{
    struct stat now {};
    const bool exists = ::fstatat(folder, name.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0;
    const int fd = exists ? ::fcntl(folder, F_DUPFD_CLOEXEC, 0) : -1;
    std::lock_guard<std::mutex> lock(mutex_);
    dropLocked(name);
    if (fd >= 0)
        entries_.push_back({fd, {}, name, static_cast<unsigned long long>(now.st_dev),
                            static_cast<unsigned long long>(now.st_ino), now.st_ctim.tv_sec, now.st_ctim.tv_nsec});
}

std::vector<std::string> OutputFileSet::heldNames() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<std::string> names;
    for (const Entry& entry : entries_)
        if (!entry.tempName.empty())
            names.push_back(entry.finalName);
    return names;
}

bool OutputFileSet::holdsTemporary(const std::string& name) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.tempName == name; });
}

bool OutputFileSet::empty() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return entries_.empty();
}

bool OutputFileSet::publish(std::vector<std::string>& failures)
{
    std::vector<Entry> entries;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        entries.swap(entries_);
    }
    const std::size_t before = failures.size();
    int synced = -1;
    for (Entry& entry : entries) {
        const std::string path = (key_ == "/" ? key_ : key_ + "/") + entry.finalName;
        if (entry.tempName.empty()) {
            // A file that took the name since is not the one to delete.
            struct stat now {};
            const bool same = ::fstatat(entry.folder, entry.finalName.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0 &&
                              static_cast<unsigned long long>(now.st_dev) == entry.device &&
                              static_cast<unsigned long long>(now.st_ino) == entry.inode &&
                              now.st_ctim.tv_sec == entry.changedSeconds &&
                              now.st_ctim.tv_nsec == entry.changedNanoseconds;
            if (same && ::unlinkat(entry.folder, entry.finalName.c_str(), 0) != 0 && errno != ENOENT)
                failures.push_back("Cannot delete old output file: " + path + " (" + reasonOf(errno) + ")");
            release(entry, false);
            continue;
        }
        if (::renameat(entry.folder, entry.tempName.c_str(), entry.folder, entry.finalName.c_str()) != 0) {
            failures.push_back("Cannot put output file in place: " + path + " (" + reasonOf(errno) + ")");
            release(entry, true);
            continue;
        }
        if (synced < 0)
            synced = ::fcntl(entry.folder, F_DUPFD_CLOEXEC, 0);
        release(entry, false);
    }
    // The renames themselves reach the disk; a failure here undoes nothing.
    if (synced >= 0) {
        ::fsync(synced);
        ::close(synced);
    }
    return failures.size() == before;
}

void OutputFileSet::discard()
{
    std::lock_guard<std::mutex> lock(mutex_);
    for (Entry& entry : entries_)
        release(entry, true);
    entries_.clear();
}

AnchoredFolder::AnchoredFolder(const std::string& folder) : key_(anchorKey(folder))
{
    fd_ = ::open(key_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) {
        errorCode_ = errno != 0 ? errno : EIO;
        return;
    }
    Anchors& registry = anchors();
    std::lock_guard<std::mutex> lock(registry.mutex);
    registry.descriptors[key_].push_back(fd_);
}

AnchoredFolder::~AnchoredFolder()
{
    if (fd_ < 0)
        return;
    {
        Anchors& registry = anchors();
        std::lock_guard<std::mutex> lock(registry.mutex);
        auto it = registry.descriptors.find(key_);
        if (it != registry.descriptors.end()) {
            std::vector<int>& stack = it->second;
            stack.erase(std::remove(stack.begin(), stack.end(), fd_), stack.end());
            if (stack.empty())
                registry.descriptors.erase(it);
        }
    }
    ::close(fd_);
}

std::string AnchoredFolder::currentPath() const
{
    if (fd_ < 0)
        return {};
    std::error_code ec;
    const std::filesystem::path path = std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(fd_), ec);
    return ec ? std::string() : path.string();
}

int duplicateAnchoredFolder(const std::string& folder)
{
    Anchors& registry = anchors();
    std::lock_guard<std::mutex> lock(registry.mutex);
    const auto it = registry.descriptors.find(anchorKey(folder));
    if (it == registry.descriptors.end() || it->second.empty())
        return -1;
    // A description of its own, not a duplicate: a listing's position is
    // not shared with another thread's.
    return ::openat(it->second.back(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

int openInFolder(const std::string& path, int flags, int mode)
{
    const std::size_t slash = path.rfind('/');
    if (slash != std::string::npos && slash + 1 < path.size()) {
        const int folder = duplicateAnchoredFolder(slash == 0 ? std::string("/") : path.substr(0, slash));
        if (folder >= 0) {
            const int fd = ::openat(folder, path.c_str() + slash + 1, flags, mode);
            const int code = errno;
            ::close(folder);
            errno = code;
            return fd;
        }
    }
    return ::open(path.c_str(), flags, mode);
}

std::string finalNameOfTemporary(const std::string& name, bool allLevels)
{
    constexpr std::size_t TOKEN = 8;
    constexpr std::string_view MARK = ".tmp-";
    std::string current = name;
    bool temporary = false;
    // "." + stem + ".tmp-" + token + extension, as many times as it was nested.
    while (true) {
        const std::size_t at = current.rfind(MARK);
        if (current.size() < 2 || current[0] != '.' || at == std::string::npos || at < 2
            || current.size() < at + MARK.size() + TOKEN)
            break;
        const std::string_view token(current.data() + at + MARK.size(), TOKEN);
        const bool plain = std::all_of(token.begin(), token.end(),
                                       [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); });
        const std::string extension = current.substr(at + MARK.size() + TOKEN);
        if (!plain || (!extension.empty() && extension[0] != '.'))
            break;
        current = current.substr(1, at - 1) + extension;
        temporary = true;
        if (!allLevels)
            break;
    }
    return temporary ? current : std::string();
}

bool writeWholeFile(const std::string& path, std::string_view bytes, std::string& errorText)
{
    AtomicOutputFile file(path);
    if (!file.isOpen()) {
        errorText = file.errorText();
        return false;
    }
    if (std::fwrite(bytes.data(), 1, bytes.size(), file.stream()) != bytes.size()) {
        errorText = reasonOf(errno != 0 ? errno : EIO);
        return false;
    }
    if (!file.commit()) {
        errorText = file.errorText();
        return false;
    }
    return true;
}

int fileCreationError(const std::string& folder)
{
    const int dir = openFolder(folder);
    if (dir < 0)
        return errno;
    int code = EEXIST;
    for (int attempt = 0; attempt < 100 && code == EEXIST; ++attempt) {
        const std::string name = ".probe.tmp-" + randomToken();
        const int fd = ::openat(dir, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0) {
            ::close(fd);
            ::unlinkat(dir, name.c_str(), 0);
            code = 0;
        } else {
            code = errno;
        }
    }
    ::close(dir);
    return code;
}

bool isReadOnlyError(int code)
{
    return code == EACCES || code == EPERM || code == EROFS;
}

}  // namespace Utils
