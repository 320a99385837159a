#include "foundation/ZipArchive.h"

#include "foundation/DateTimeUtils.h"
#include "foundation/FileUtils.h"
#include "foundation/PathUtils.h"
#include "foundation/TextEncoding.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <system_error>

namespace fs = std::filesystem;

namespace App {

namespace {

constexpr std::size_t kCopyBlockSize = 32768;
// Longest entry name a zip directory can hold.
constexpr std::size_t kMaxEntryName = 0xFFFF;
// MS-DOS folder attribute of a folder entry.
constexpr uLong kFolderAttribute = 0x10;

std::string withSlashes(std::string text)
{
    std::replace(text.begin(), text.end(), '\\', '/');
    return text;
}

// For name comparison: "\" read as "/", ASCII letters lower-cased.
std::string foldName(std::string name)
{
    for (char& c : name) {
        if (c == '\\')
            c = '/';
        else if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return name;
}

// The stored name bytes of the current entry.
bool currentEntryName(unzFile archive, std::string& name)
{
    std::string buffer(kMaxEntryName + 1, '\0');
    unz_file_info64 info {};
    if (unzGetCurrentFileInfo64(archive, &info, buffer.data(), static_cast<uLong>(buffer.size()), nullptr, 0,
                                nullptr, 0) != UNZ_OK)
        return false;
    buffer.resize(std::min<std::size_t>(info.size_filename, kMaxEntryName));
    name = std::move(buffer);
    return true;
}

}  // namespace

bool zipEntrySizesKnown(const unz_file_info64& info)
{
    constexpr ZPOS64_T unknown = 0xFFFFFFFFu;
    return info.uncompressed_size != unknown && info.compressed_size != unknown;
}

namespace {

bool isFolderEntry(const std::string& name)
{
    return !name.empty() && (name.back() == '/' || name.back() == '\\');
}

// The local last-write time of a file or folder, when it can be read.
std::optional<TDateTime> lastWriteTime(const std::string& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return std::nullopt;
    return Utils::utcToLocal(Utils::fromTimePoint(std::chrono::system_clock::from_time_t(info.st_mtime)));
}

// The relative path an item is stored under: "/" separators, no leading
// "/" or drive, no "." or ".." steps.
std::string itemEntryName(const std::string& item, bool isFolder)
{
    std::string text = withSlashes(item);
    if (text.size() >= 2 && text[1] == ':' && std::isalpha(static_cast<unsigned char>(text[0])))
        text.erase(0, 2);
    std::string name;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('/', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string step = text.substr(start, end - start);
        if (!step.empty() && step != "." && step != "..") {
            if (!name.empty())
                name += '/';
            name += step;
        }
        start = end + 1;
    }
    if (isFolder && !name.empty())
        name += '/';
    return name;
}

// Where an entry goes below the destination; none for a name that is
// absolute, has a drive letter or a ".." step, or that resolves (through
// links already on disk) outside the destination.
std::optional<fs::path> extractionTarget(const fs::path& destination, const std::string& entryName)
{
    const std::string name = withSlashes(entryName);
    if (!destination.is_absolute() || name.empty() || name.front() == '/')
        return std::nullopt;
    // The file system would cut the name at a NUL byte: "a.txt\0b" would
    // overwrite "a.txt".
    if (name.find('\0') != std::string::npos)
        return std::nullopt;
    if (name.size() >= 2 && name[1] == ':' && std::isalpha(static_cast<unsigned char>(name[0])))
        return std::nullopt;
    fs::path relative;
    for (const auto& step : fs::path(name)) {
        if (step == "..")
            return std::nullopt;
        if (step.empty() || step == ".")
            continue;
        relative /= step;
    }
    if (relative.empty())
        return std::nullopt;

    std::error_code ec;
    const fs::path target = fs::weakly_canonical(destination / relative, ec);
    if (ec)
        return std::nullopt;
    // The target must lie strictly inside the destination.
    auto d = destination.begin();
    auto t = target.begin();
    for (; d != destination.end(); ++d, ++t)
        if (t == target.end() || *d != *t)
            return std::nullopt;
    if (t == target.end())
        return std::nullopt;
    return target;
}

// Decompresses the current entry to the file; a failure leaves no file.
bool extractCurrentEntry(unzFile archive, const fs::path& target)
{
    std::error_code ec;
    if (!Utils::ensureFolder(target.parent_path().string()))
        return false;
    unz_file_info64 info {};
    if (unzGetCurrentFileInfo64(archive, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK ||
        !zipEntrySizesKnown(info))
        return false;
    if (unzOpenCurrentFile(archive) != UNZ_OK)
        return false;
    std::FILE* out = std::fopen(target.c_str(), "wb");
    if (!out) {
        unzCloseCurrentFile(archive);
        return false;
    }
    std::vector<char> block(kCopyBlockSize);
    bool ok = true;
    for (;;) {
        const int got = unzReadCurrentFile(archive, block.data(), static_cast<unsigned>(block.size()));
        if (got == 0)
            break;
        if (got < 0 || std::fwrite(block.data(), 1, static_cast<std::size_t>(got), out) != static_cast<std::size_t>(got)) {
            ok = false;
            break;
        }
    }
    // Closing the entry after all its data checks the CRC.
    if (unzCloseCurrentFile(archive) != UNZ_OK)
        ok = false;
    if (std::fclose(out) != 0)
        ok = false;
    if (!ok)
        fs::remove(target, ec);
    return ok;
}

}  // namespace

// ---------------------------------------------------------------------------
// Time stamps

zip_fileinfo dateTimeToZipTime(double dateTime)
{
    const Utils::DateTimeParts parts = Utils::decodeDateTime(dateTime);
    zip_fileinfo info {};
    info.tmz_date.tm_sec = static_cast<uInt>(parts.second);
    info.tmz_date.tm_min = static_cast<uInt>(parts.minute);
    info.tmz_date.tm_hour = static_cast<uInt>(parts.hour);
    info.tmz_date.tm_mday = static_cast<uInt>(parts.day);
    info.tmz_date.tm_mon = static_cast<uInt>(parts.month - 1);
    info.tmz_date.tm_year = static_cast<uInt>(parts.year);
    info.dosDate = 0;
    info.internal_fa = 0;
    info.external_fa = 0;
    return info;
}

zip_fileinfo zipTimeOfFile(const std::string& path)
{
    return dateTimeToZipTime(lastWriteTime(path).value_or(Utils::now()));
}

double zipTimeToDateTime(const tm_unz& time)
{
    int year = static_cast<int>(time.tm_year);
    int month = static_cast<int>(time.tm_mon) + 1;
    int day = static_cast<int>(time.tm_mday);
    int hour = static_cast<int>(time.tm_hour);
    int minute = static_cast<int>(time.tm_min);
    double seconds = time.tm_sec;
    Utils::normalizeDateTimeParts(year, month, day, hour, minute, seconds);
    Utils::DateTimeParts parts;
    parts.year = year;
    parts.month = month;
    parts.day = day;
    parts.hour = hour;
    parts.minute = minute;
    parts.second = static_cast<int>(seconds);
    TDateTime result = 0.0;
    Utils::tryEncodeDateTime(parts, result);
    return result;
}

// ---------------------------------------------------------------------------
// Entries

bool locateZipEntry(unzFile archive, const std::string& entryName)
{
    if (!archive || entryName.empty())
        return false;
    const std::string wanted = foldName(entryName);
    // The same name as Windows-1252 bytes, when the code page holds it.
    const std::string ansi = Utils::toAnsi(entryName);
    const std::string wantedAnsi = Utils::fromAnsi(ansi) == entryName ? foldName(ansi) : wanted;
    std::string name;
    for (int rc = unzGoToFirstFile(archive); rc == UNZ_OK; rc = unzGoToNextFile(archive)) {
        if (!currentEntryName(archive, name))
            continue;
        const std::string folded = foldName(name);
        if (folded == wanted || folded == wantedAnsi)
            return true;
    }
    return false;
}

std::vector<std::string> listZipEntries(const std::string& archivePath)
{
    std::vector<std::string> names;
    unzFile archive = unzOpen64(archivePath.c_str());
    if (!archive)
        return names;
    std::string name;
    for (int rc = unzGoToFirstFile(archive); rc == UNZ_OK; rc = unzGoToNextFile(archive))
        if (currentEntryName(archive, name) && !isFolderEntry(name))
            names.push_back(Utils::decodeText(name));
    unzClose(archive);
    return names;
}

// ---------------------------------------------------------------------------
// Packing

bool zipFolder(ZlibObserver* const& observer, const std::string& archivePath,
               const std::vector<std::string>& items, std::int64_t total, const std::string& baseFolder)
{
    zipFile archive = zipOpen64(archivePath.c_str(), APPEND_STATUS_CREATE);
    if (!archive)
        return false;

    bool ok = true;
    std::int64_t processed = 0;
    std::vector<char> block(kCopyBlockSize);
    for (const std::string& item : items) {
        std::string source = item;
        std::error_code ec;
        if (!fs::exists(Utils::combinePaths(baseFolder, source), ec))
            source = withSlashes(source);
        source = Utils::combinePaths(baseFolder, source);

        const bool isFolder = fs::is_directory(source, ec);
        std::FILE* file = nullptr;
        std::int64_t size = 0;
        if (!isFolder) {
            file = Utils::openFile(source, "rb");
            if (!file) {
                ok = false;
                break;
            }
            size = Utils::streamSize(file);
        }

        const std::string entryName = itemEntryName(item, isFolder);
        zip_fileinfo info = zipTimeOfFile(source);
        if (isFolder)
            info.external_fa = kFolderAttribute;
        const int zip64 = size >= 0xFFFFFFFFLL ? 1 : 0;
        if (entryName.empty()
            || zipOpenNewFileInZip64(archive, Utils::toAnsi(entryName).c_str(), &info, nullptr, 0, nullptr, 0,
                                     nullptr, Z_DEFLATED, Z_DEFAULT_COMPRESSION, zip64) != ZIP_OK) {
            Utils::closeFile(file);
            ok = false;
            break;
        }

        // Copy what the file yields, at most its size: a file that shrinks
        // gives a shorter entry, one that grows is cut at its size.
        std::int64_t remaining = size;
        while (ok && remaining > 0) {
            const auto wanted = static_cast<std::size_t>(std::min<std::int64_t>(remaining, kCopyBlockSize));
            const std::size_t got = std::fread(block.data(), 1, wanted, file);
            if (got == 0) {
                ok = !std::ferror(file);
                break;
            }
            if (zipWriteInFileInZip(archive, block.data(), static_cast<unsigned>(got)) != ZIP_OK) {
                ok = false;
                break;
            }
            remaining -= static_cast<std::int64_t>(got);
            if (observer && total > 0) {
                processed += static_cast<std::int64_t>(got);
                observer->progress(static_cast<int>(std::min<std::int64_t>(100, 100 * processed / total)));
            }
        }
        Utils::closeFile(file);
        if (zipCloseFileInZip(archive) != ZIP_OK)
            ok = false;
        if (!ok)
            break;
    }

    if (zipClose(archive, nullptr) != ZIP_OK)
        ok = false;
    if (!ok) {
        std::error_code ec;
        if (fs::is_regular_file(archivePath, ec))
            fs::remove(archivePath, ec);
        return false;
    }
    if (observer)
        observer->finished();
    return true;
}

// ---------------------------------------------------------------------------
// Unpacking

ZLibExtractor::ZLibExtractor(ZlibObserver* observer) : observer_(observer) {}

bool ZLibExtractor::extract(const std::string& archivePath, const std::string& destinationFolder)
{
    Utils::ensureFolder(destinationFolder);
    extracted_.clear();

    unzFile archive = unzOpen64(archivePath.c_str());
    if (!archive)
        return false;
    if (unzGoToFirstFile(archive) != UNZ_OK) {
        unzClose(archive);
        return false;
    }

    std::error_code ec;
    fs::path destination = fs::weakly_canonical(fs::absolute(destinationFolder, ec), ec);
    if (destination.filename().empty())
        destination = destination.parent_path();

    std::string name;
    int fileCount = 0;
    for (int rc = unzGoToFirstFile(archive); rc == UNZ_OK; rc = unzGoToNextFile(archive))
        if (currentEntryName(archive, name) && !isFolderEntry(name))
            ++fileCount;

    int index = 0;
    for (int rc = unzGoToFirstFile(archive); rc == UNZ_OK; rc = unzGoToNextFile(archive)) {
        if (!currentEntryName(archive, name) || isFolderEntry(name))
            continue;
        const std::string decoded = Utils::decodeText(name);
        const auto target = extractionTarget(destination, decoded);
        if (target && extractCurrentEntry(archive, *target))
            extracted_.push_back(decoded);
        if (observer_)
            observer_->progress(index * 100 / fileCount);
        ++index;
    }
    unzClose(archive);
    return true;
}

std::vector<std::string> ZLibExtractor::entries() const
{
    return extracted_;
}

}  // namespace App
