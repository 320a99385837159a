/*
 * Lists folders by wildcard mask, tells what a path leads to, and wraps C streams for reading and
 * measuring files. Both listing functions rest on findEntries(), which splits the pattern into
 * folder and mask, filters through matchesFileMask() and sorts. File-system calls report through
 * error codes, so a folder that cannot be read gives an empty list. Opening a document is passed
 * on to the installed opener.
 */
#include "foundation/FileUtils.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include "foundation/DocumentOpener.h"
#include "foundation/PathUtils.h"
#include "foundation/TextEncoding.h"

namespace fs = std::filesystem;

namespace Utils {

namespace {

// Simple case folding, enough for file names: ASCII and Latin-1 letters.
char32_t foldCase(char32_t c)
{
    if (c >= U'A' && c <= U'Z')
        return c + 32;
    // Latin-1 capitals lie 32 below their small letters: U+00C4 becomes U+00E4. The multiplication
    // sign U+00D7 lies among them but is no letter; folded, it would equal the division sign
    // U+00F7.
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7)
        return c + 32;
    return c;
}

std::u32string folded(const std::string& text)
{
    std::u32string s = toCodePoints(text);
    for (auto& c : s)
        c = foldCase(c);
    return s;
}

// Remembers only the latest star. On a mismatch that star swallows one more character and matching
// resumes right behind it. For "abcbd" and "a*bd" the star first takes nothing, "b" matches, "c"
// fails against "d"; the star then grows to "bc" and "bd" matches the rest. Both texts must be
// folded already.
bool wildcardMatch(const std::u32string& name, const std::u32string& mask)
{
    std::size_t n = 0, m = 0;
    std::size_t starMask = std::u32string::npos, starName = 0;
    while (n < name.size()) {
        if (m < mask.size() && (mask[m] == U'?' || mask[m] == name[n])) {
            ++n;
            ++m;
        } else if (m < mask.size() && mask[m] == U'*') {
            starMask = m++;
            starName = n;
        } else if (starMask != std::u32string::npos) {
            m = starMask + 1;
            n = ++starName;
        } else {
            return false;
        }
    }
    // Stars left at the end match nothing at all, so "ab*" accepts "ab".
    while (m < mask.size() && mask[m] == U'*')
        ++m;
    return m == mask.size();
}

TDateTime localWriteTime(const fs::directory_entry& entry)
{
    std::error_code ec;
    const auto ft = entry.last_write_time(ec);
    if (ec)
        return 0.0;
    // The file clock may have another epoch and another tick than the system clock, so the time is
    // converted and then cast to the duration that fromTimePoint() takes.
    const auto sys = std::chrono::file_clock::to_sys(ft);
    return utcToLocal(fromTimePoint(std::chrono::time_point_cast<std::chrono::system_clock::duration>(sys)));
}

// The entries of the pattern's folder whose names match its last part, in
// name order ignoring case.
std::vector<fs::directory_entry> findEntries(const std::string& pattern, std::string& folder)
{
    folder = directoryName(pattern);
    const std::string mask = fileName(pattern);
    std::vector<fs::directory_entry> found;
    if (mask.empty())
        return found;

    std::error_code ec;
    fs::directory_iterator it(folder.empty() ? fs::path(".") : fs::path(folder),
                              fs::directory_options::skip_permission_denied, ec);
    if (ec)
        return found;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec)
            break;
        if (matchesFileMask(it->path().filename().string(), mask))
            found.push_back(*it);
    }

    std::sort(found.begin(), found.end(), [](const fs::directory_entry& a, const fs::directory_entry& b) {
        const std::string na = a.path().filename().string();
        const std::string nb = b.path().filename().string();
        const std::u32string fa = folded(na);
        const std::u32string fb = folded(nb);
        // Names that differ only in case are equal once folded; the plain names then decide, so
        // the order does not depend on how the file system lists them.
        return fa != fb ? fa < fb : na < nb;
    });
    return found;
}

}  // namespace

// "README" fails against "*.*" at first for want of a dot, then matches the shortened mask "*".
bool matchesFileMask(const std::string& name, const std::string& mask)
{
    const std::u32string n = folded(name);
    const std::u32string m = folded(mask);
    if (wildcardMatch(n, m))
        return true;
    // "x.*" also matches "x" without any extension (so "*.*" matches all).
    if (m.size() >= 2 && m.compare(m.size() - 2, 2, U".*") == 0)
        return wildcardMatch(n, m.substr(0, m.size() - 2));
    return false;
}

std::vector<std::string> listFiles(const std::string& folder, const std::string& mask)
{
    std::string dir;
    std::vector<std::string> names;
    for (const auto& entry : findEntries(combinePaths(folder, mask), dir))
        names.push_back(entry.path().filename().string());
    return names;
}

std::vector<FileAttr> listFileAttrs(const std::string& folder, const std::string& mask)
{
    std::string dir;
    std::vector<FileAttr> attrs;
    for (const auto& entry : findEntries(combinePaths(folder, mask), dir)) {
        FileAttr a;
        a.entryName = entry.path().filename().string();
        a.entryPath = fullPath(combinePaths(dir, a.entryName));
        a.entryExtension = extensionWithoutDot(a.entryName);
        std::error_code ec;
        a.isFolder = entry.is_directory(ec);
        if (!a.isFolder && entry.is_regular_file(ec)) {
            const auto size = entry.file_size(ec);
            // On an error file_size() returns the largest unsigned value, which the cast would
            // turn into -1.
            a.byteSize = ec ? 0 : static_cast<std::int64_t>(size);
        }
        a.lastWriteTime = localWriteTime(entry);
        attrs.push_back(std::move(a));
    }
    return attrs;
}

std::string linkOutOfFolder(const std::string& path)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    if (path.empty() || !fs::is_symlink(path, ec))
        return {};
    const fs::path link(path);
    // Only the holding folder is resolved here, not the link, so that the comparison below has a
    // folder free of links on its side.
    const fs::path folder = fs::weakly_canonical(link.has_parent_path() ? link.parent_path() : fs::path("."), ec);
    if (ec)
        return fs::read_symlink(link, ec).string();  // a folder that cannot be read
    // Followed link by link, so that a dangling one leads where it points.
    fs::path target = link;
    // Up to 40 links are followed. At the 41st the walk gives up and returns the text of the first
    // link, so that the caller takes it as leading outside.
    for (int hops = 0; fs::is_symlink(target, ec); ++hops) {
        const fs::path next = fs::read_symlink(target, ec);
        if (ec || hops == 40)
            return fs::read_symlink(link, ec).string();  // a loop
        // A relative link counts from the folder that holds it, not from the current one.
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
    target = fs::weakly_canonical(target, ec);
    // Compares whole path parts, so "/a/bc" does not pass as lying in "/a/b". The link stays
    // inside when the folder's parts are used up and the target has at least one more; a target
    // that is the folder itself counts as outside.
    const auto [end, rest] = std::mismatch(folder.begin(), folder.end(), target.begin(), target.end());
    return !ec && end == folder.end() && rest != target.end() ? std::string() : target.string();
}

std::string notAFileText(const std::string& path)
{
    std::error_code ec;
    const fs::file_status status = fs::status(fs::path(path), ec);
    switch (path.empty() ? fs::file_type::not_found : status.type()) {
    case fs::file_type::regular: return {};
    case fs::file_type::not_found:
    case fs::file_type::none: return "it does not exist";
    case fs::file_type::directory: return "it is a folder";
    case fs::file_type::fifo: return "it is a pipe (FIFO)";
    case fs::file_type::block:
    case fs::file_type::character: return "it is a device";
    case fs::file_type::socket: return "it is a socket";
    default: return "it is not a regular file";
    }
}

std::int64_t fileSize(const std::string& path)
{
    // Through openFile(), so a pipe gives 0 instead of making the caller wait.
    std::FILE* f = openFile(path, "rb");
    if (!f)
        return 0;
    const std::int64_t size = streamSize(f);
    closeFile(f);
    return size;
}

std::string fileSizeText(std::int64_t size)
{
    constexpr std::int64_t kKB = 1024;
    constexpr std::int64_t kMB = kKB * 1024;
    constexpr std::int64_t kGB = kMB * 1024;
    if (size >= kGB) {
        // One decimal at most, rounded half-up, no trailing zero.
        const double tenths = std::floor(static_cast<double>(size) / static_cast<double>(kGB) * 10.0 + 0.5);
        const auto whole = static_cast<long long>(tenths) / 10;
        const auto decimal = static_cast<long long>(tenths) % 10;
        return std::to_string(whole) + (decimal ? "." + std::to_string(decimal) : "") + " GB";
    }
    // Whole-number division: 2047 KB reads "1 MB", and one byte less than a GB reads "1023 MB".
    if (size >= kMB)
        return std::to_string(size / kMB) + " MB";
    if (size >= kKB)
        return std::to_string(size / kKB) + " KB";
    if (size >= 1)
        return "1 KB";
    return "0 KB";
}

std::int64_t streamSize(std::FILE* stream)
{
    if (!stream)
        return 0;
    // Measures by seeking to the end and back, so a stream that cannot seek gives 0. The seeks
    // also clear the end-of-file mark and drop characters pushed back with ungetc().
    const off_t pos = ftello(stream);
    if (pos < 0 || fseeko(stream, 0, SEEK_END) != 0)
        return 0;
    const off_t end = ftello(stream);
    fseeko(stream, pos, SEEK_SET);
    return end < 0 ? 0 : static_cast<std::int64_t>(end);
}

std::FILE* openFile(const std::string& path, const std::string& mode)
{
    if (path.empty() || mode.empty())
        return nullptr;
    if (mode.front() != 'r')
        return std::fopen(path.c_str(), mode.c_str());
    // Only a regular file: opening a pipe would wait for a writer, a device
    // may never answer, a folder is no file. Opened without waiting, and
    // judged by what was opened, not by a look at the name before.
    const bool update = mode.find('+') != std::string::npos;
    // O_NONBLOCK keeps the opening of a pipe from waiting, O_NOCTTY keeps a terminal from becoming
    // the controlling one, and O_CLOEXEC keeps the descriptor out of programs started later.
    const int fd = ::open(path.c_str(), (update ? O_RDWR : O_RDONLY) | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return nullptr;
    struct stat info {};
    // Non-blocking mode was needed for the opening alone; it is taken off again so that reads
    // behave as on a stream from fopen().
    const int flags = ::fcntl(fd, F_GETFL);
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || flags < 0 ||
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        ::close(fd);
        return nullptr;
    }
    // On success the stream owns the descriptor and fclose() closes both; only after a failure is
    // it still ours to close.
    std::FILE* stream = ::fdopen(fd, mode.c_str());
    if (stream == nullptr)
        ::close(fd);
    return stream;
}

void closeFile(std::FILE*& stream)
{
    if (stream) {
        std::fclose(stream);
        stream = nullptr;
    }
}

bool shellOpen(const std::string& file, const std::string& parameters)
{
    // The returned pointer keeps the opener alive during the call, and the lock is already
    // released when open() runs.
    return documentOpener()->open(file, parameters);
}

bool openDocument(const std::string& target)
{
    return shellOpen(target, "");
}

}  // namespace Utils
