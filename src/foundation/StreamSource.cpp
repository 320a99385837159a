/*
 * Reads input as lines, fixed-width records or bytes, from a plain file or an entry of a zip
 * archive. chooseStreamFilter() picks the filter for a path, and StreamSource works on top of it
 * without knowing whether the bytes are compressed. It keeps one window of the input in buffer_;
 * the reading methods take bytes at position_ and call fill() when the window does not hold them.
 * Line counting and backward searches share that window but leave position_ alone. A failed read
 * closes the source, so a caller checks isOpen() after its loop.
 */
#include "foundation/StreamSource.h"

#include "foundation/DateTimeUtils.h"
#include "foundation/FileUtils.h"
#include "foundation/PathUtils.h"
#include "foundation/StringUtils.h"
#include "foundation/TextEncoding.h"
#include "foundation/ZipArchive.h"

#include <sys/stat.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <climits>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include <unzip.h>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace App {

namespace {

// Bytes checked for a line feed to tell lines from fixed-width records.
constexpr std::int64_t kLineBreakProbe = 1000;
// Width of the records of an input without line breaks.
constexpr int kFixedRecordWidth = 80;
// Scratch buffer for skipping forward in a zip entry.
constexpr std::int64_t kSkipBufferSize = 0x100000;

// With an error code the test does not throw; a path that cannot be examined counts as no regular
// file.
bool isRegularFile(const std::string& path)
{
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

// The path as given when it exists, else with "\" read as "/" (paths
// written on Windows).
std::string resolvePath(const std::string& path)
{
    std::error_code ec;
    if (path.find('\\') == std::string::npos || std::filesystem::exists(path, ec))
        return path;
    std::string resolved = path;
    std::replace(resolved.begin(), resolved.end(), '\\', '/');
    return resolved;
}

std::string withSlashes(std::string path)
{
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

}  // namespace

// ---------------------------------------------------------------------------
// Path helpers

std::string zipArchivePart(const std::string& path)
{
    std::string first, second;
    Utils::splitOnce(path, first, second, '>', true);
    return first;
}

std::string zipEntryPart(const std::string& path)
{
    std::string first, second;
    Utils::splitOnce(path, first, second, '>', true);
    return second;
}

// Looks for the character alone; chooseStreamFilter() finds out whether an existing file merely
// has it in its name.
bool isZipEntryPath(const std::string& path)
{
    return path.find('>') != std::string::npos;
}

bool isZipPath(const std::string& path)
{
    std::string extension = Utils::extensionWithoutDot(withSlashes(path));
    // Only a to z are changed, so the result does not depend on the locale: "zip" and "Zip" both
    // match.
    for (char& c : extension)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return extension == "ZIP";
}

std::string stripByteOrderMark(std::string_view bytes)
{
    // Only the mark goes. The bytes after a UTF-16 mark are not converted.
    if (bytes.size() > 2 && bytes.substr(0, 3) == "\xEF\xBB\xBF")
        bytes.remove_prefix(3);
    if (bytes.size() > 1 && (bytes.substr(0, 2) == "\xFE\xFF" || bytes.substr(0, 2) == "\xFF\xFE"))
        bytes.remove_prefix(2);
    return std::string(bytes);
}

// Null is returned for an empty path alone. A file that cannot be opened still gives a filter,
// which then answers isOpen() with false and holds the reason.
std::unique_ptr<IStreamFilter> chooseStreamFilter(const std::string& path)
{
    if (path.empty())
        return nullptr;
    // A name that merely contains ">" is still that file when it exists.
    if (isZipEntryPath(path) && isRegularFile(path))
        return std::make_unique<UncompressedStreamFilter>(path);

    const std::string archive = zipArchivePart(path);
    // A path to the archive alone asks for an entry named after the archive file. A path with ">"
    // whose first part is no zip falls through and is tried whole as a plain file.
    if (isZipPath(archive)) {
        const std::string entry = isZipEntryPath(path)
                                      ? zipEntryPart(path)
                                      : Utils::fileNameWithoutExtension(withSlashes(archive));
        return std::make_unique<ZlibStreamFilter>(resolvePath(archive), entry);
    }
    return std::make_unique<UncompressedStreamFilter>(resolvePath(path));
}

// A source that is not null may still be closed, so isOpen() has to be asked.
std::unique_ptr<StreamSource> newStreamSource(const std::string& path)
{
    if (path.empty())
        return nullptr;
    return std::make_unique<StreamSource>(path);
}

// ---------------------------------------------------------------------------
// UncompressedStreamFilter

UncompressedStreamFilter::UncompressedStreamFilter(const std::string& path) : path_(path)
{
    // Only a regular file: a folder or a pipe has no size to read up to.
    file_ = Utils::openFile(path, "rb");
    if (!file_)
        return;
    // Taken once: read() and atEnd() go by this size even when the file grows later.
    fileSize_ = Utils::streamSize(file_);
    open_ = true;
}

UncompressedStreamFilter::~UncompressedStreamFilter()
{
    Utils::closeFile(file_);
}

bool UncompressedStreamFilter::isOpen() const
{
    return open_;
}

std::int64_t UncompressedStreamFilter::size() const
{
    return open_ ? fileSize_ : -1;
}

std::int64_t UncompressedStreamFilter::position() const
{
    return open_ ? static_cast<std::int64_t>(ftello(file_)) : -1;
}

// The position is not checked here. Beyond the end, read() finds a negative number of bytes
// available and returns 0.
void UncompressedStreamFilter::seek(std::int64_t position)
{
    if (open_)
        fseeko(file_, static_cast<off_t>(position), SEEK_SET);
}

std::int64_t UncompressedStreamFilter::read(char* destination, std::int64_t count)
{
    if (!open_ || !destination)
        return 0;
    const std::int64_t available = fileSize_ - position();
    count = std::min(count, available);
    if (count <= 0)
        return 0;
    const std::size_t got = std::fread(destination, 1, static_cast<std::size_t>(count), file_);
    return static_cast<std::int64_t>(got);
}

bool UncompressedStreamFilter::atEnd() const
{
    return !open_ || position() >= fileSize_;
}

std::string UncompressedStreamFilter::errorText() const
{
    return open_ ? std::string() : "Cannot open file \"" + path_ + "\"";
}

double UncompressedStreamFilter::fileDate() const
{
    // The path is looked up anew at each call, so this can throw for a file that has been removed
    // since it was opened.
    struct stat info {};
    if (::stat(path_.c_str(), &info) != 0)
        throw std::runtime_error("File not found: " + path_);
    const auto utc = std::chrono::system_clock::from_time_t(info.st_mtime);
    return Utils::utcToLocal(Utils::fromTimePoint(utc));
}

// ---------------------------------------------------------------------------
// ZlibStreamFilter

ZlibStreamFilter::ZlibStreamFilter(const std::string& archivePath, const std::string& entryName)
    : archivePath_(archivePath), entryName_(entryName)
{
    const std::string entryText = "entry \"" + entryName + "\" of zip archive \"" + archivePath + "\"";
    // Set in advance, so that the early returns below leave a message behind. It is cleared once
    // the entry is open.
    error_ = "Cannot read " + entryText;
    unzFile archive = unzOpen64(archivePath.c_str());
    if (!archive) {
        error_ = "Cannot open zip archive \"" + archivePath + "\"";
        return;
    }
    // Stored before the remaining checks, because the destructor closes the archive through this
    // member also when one of them fails.
    archive_ = archive;
    if (!locateZipEntry(archive, entryName)) {
        error_ = "No " + entryText;
        return;
    }
    unz_file_info64 info {};
    if (unzGetCurrentFileInfo64(archive, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
        return;
    if (!zipEntrySizesKnown(info)) {
        error_ = "The size of " + entryText + " cannot be read (entries of 4 GiB or more, sized in zip64 fields, are not supported)";
        return;
    }
    // The entry's place in the directory lets rewind() return to it without searching by name.
    unz64_file_pos where {};
    if (unzGetFilePos64(archive, &where) != UNZ_OK)
        return;
    entrySize_ = info.uncompressed_size;
    entryDirOffset_ = where.pos_in_zip_directory;
    entryNumber_ = where.num_of_file;
    entryTime_[0] = info.tmu_date.tm_year;
    entryTime_[1] = info.tmu_date.tm_mon;
    entryTime_[2] = info.tmu_date.tm_mday;
    entryTime_[3] = info.tmu_date.tm_hour;
    entryTime_[4] = info.tmu_date.tm_min;
    entryTime_[5] = info.tmu_date.tm_sec;
    open_ = unzOpenCurrentFile(archive) == UNZ_OK;
    // Tells whether minizip has the entry open, which is not the same as open_: an entry read to
    // its end is closed there while this filter still answers.
    entryReading_ = open_;
    if (open_)
        error_.clear();
}

ZlibStreamFilter::~ZlibStreamFilter()
{
    if (!archive_)
        return;
    if (entryReading_)
        unzCloseCurrentFile(archive_);
    unzClose(archive_);
}

std::string ZlibStreamFilter::errorText() const
{
    return error_;
}

bool ZlibStreamFilter::isOpen() const
{
    return open_;
}

std::int64_t ZlibStreamFilter::size() const
{
    return open_ ? static_cast<std::int64_t>(entrySize_) : -1;
}

std::int64_t ZlibStreamFilter::position() const
{
    return open_ ? position_ : -1;
}

// Compressed data cannot be read backwards, so the entry is closed and opened again at its first
// byte. On failure the filter closes, as no position would be valid.
bool ZlibStreamFilter::rewind()
{
    if (entryReading_)
        unzCloseCurrentFile(archive_);
    entryReading_ = false;
    position_ = 0;
    unz64_file_pos where {};
    where.pos_in_zip_directory = entryDirOffset_;
    where.num_of_file = entryNumber_;
    if (unzGoToFilePos64(archive_, &where) != UNZ_OK || unzOpenCurrentFile(archive_) != UNZ_OK) {
        open_ = false;
        return false;
    }
    entryReading_ = true;
    return true;
}

// An offset in the entry can be reached only by decompressing all that lies before it, so the
// bytes are read and thrown away, at most 1 MiB at a time.
bool ZlibStreamFilter::skip(std::int64_t count)
{
    if (count <= 0)
        return true;
    std::vector<char> scratch(static_cast<std::size_t>(std::min(count, kSkipBufferSize)));
    while (count > 0) {
        const std::int64_t chunk = std::min<std::int64_t>(count, static_cast<std::int64_t>(scratch.size()));
        if (read(scratch.data(), chunk) != chunk)
            return false;
        count -= chunk;
    }
    return true;
}

void ZlibStreamFilter::seek(std::int64_t target)
{
    if (!open_)
        return;
    // A target outside the entry is moved to its nearest end. From position 5000, a seek to 8000
    // decompresses 3000 bytes; a seek to 2000 starts again and decompresses 2000.
    target = std::clamp<std::int64_t>(target, 0, static_cast<std::int64_t>(entrySize_));
    if (target == position_)
        return;
    // Forward moves decompress on from here; backward ones start again.
    if (target < position_ && !rewind())
        return;
    if (!skip(target - position_))
        rewind();
}

std::int64_t ZlibStreamFilter::read(char* destination, std::int64_t count)
{
    if (!open_ || !destination)
        return 0;
    // The entry's size in the directory is the limit, whatever the data would deliver.
    count = std::min(count, static_cast<std::int64_t>(entrySize_) - position_);
    std::int64_t delivered = 0;
    // One call may deliver less than asked and takes an unsigned count, so large reads go in
    // steps.
    while (delivered < count) {
        const auto chunk = static_cast<unsigned>(std::min<std::int64_t>(count - delivered, INT_MAX));
        const int got = unzReadCurrentFile(archive_, destination + delivered, chunk);
        if (got <= 0) {
            // Damaged data, or an entry shorter than its directory says.
            if (got < 0 || position_ < static_cast<std::int64_t>(entrySize_))
                open_ = false;
            break;
        }
        delivered += got;
        position_ += got;
    }
    // Closing the entry once all of it was read checks its CRC.
    if (open_ && entryReading_ && position_ >= static_cast<std::int64_t>(entrySize_)) {
        // Cleared before the result is known, so that neither rewind() nor the destructor closes
        // the entry a second time.
        entryReading_ = false;
        // The bytes are in the destination already and are still counted when the check fails. A
        // caller has to ask isOpen() after reading, as StreamSource::fill() does.
        if (unzCloseCurrentFile(archive_) != UNZ_OK)
            open_ = false;
    }
    return delivered;
}

bool ZlibStreamFilter::atEnd() const
{
    return !open_ || position_ >= static_cast<std::int64_t>(entrySize_);
}

double ZlibStreamFilter::fileDate() const
{
    tm_unz time {};
    time.tm_year = entryTime_[0];
    time.tm_mon = entryTime_[1];
    time.tm_mday = entryTime_[2];
    time.tm_hour = entryTime_[3];
    time.tm_min = entryTime_[4];
    time.tm_sec = entryTime_[5];
    return zipTimeToDateTime(time);
}

// ---------------------------------------------------------------------------
// StreamSource

StreamSource::StreamSource(const std::string& path) : filter_(chooseStreamFilter(path))
{
    // The filter is null for an empty path.
    open_ = filter_ && filter_->isOpen();
    if (!open_)
        return;
    buffer_.reset(new char[kWindowSize]);
    // Needs open_ and buffer_ set, since counting goes through the window. Without a line feed in
    // the first 1000 bytes, readLine() takes the input as records of 80 bytes. An empty input
    // gives -1 here and counts as having no line breaks.
    hasLineBreaks_ = countLines(0, std::min(kLineBreakProbe, size())) > 0;
}

StreamSource::~StreamSource() = default;

std::int64_t StreamSource::size() const
{
    return open_ ? filter_->size() : -1;
}

// The position right behind the last byte is valid too, so seeking to the end is allowed.
bool StreamSource::isValidPosition(std::int64_t position) const
{
    return open_ && position >= 0 && position <= size();
}

bool StreamSource::seek(std::int64_t position)
{
    if (!isValidPosition(position))
        return false;
    // No byte is read here; the next reading method loads the window if it has to. The line count
    // restarts only at position 0, so after a seek elsewhere it is no line number.
    position_ = position;
    if (position == 0)
        linesRead_ = 0;
    return true;
}

bool StreamSource::atEnd() const
{
    return !open_ || position_ >= size();
}

bool StreamSource::inWindow(std::int64_t position) const
{
    const std::int64_t offset = position - bufferStart_;
    return offset >= 0 && offset < bufferLength_;
}

// The window holds only bytes the filter delivered. When the input cannot
// be read where it should have data, the source closes: every later call
// answers as for a closed source, so reading loops end and isOpen() tells
// the caller the input was damaged.
void StreamSource::fill(std::int64_t start)
{
    if (!open_)
        return;
    // The window is made empty at the new start before anything can fail. Callers set position_
    // from bufferStart_ after a fill and take a length of 0 as the end.
    bufferStart_ = start;
    bufferLength_ = 0;
    // At the end of the input nothing is wanted and the window stays empty, but the source remains
    // open: this is no damage.
    const std::int64_t wanted = std::min(kWindowSize, size() - start);
    if (start < 0 || wanted <= 0)
        return;
    if (filter_->position() != start)
        filter_->seek(start);
    // The position is asked again because a seek can fail; a closed filter answers -1.
    const std::int64_t got = filter_->position() == start ? filter_->read(buffer_.get(), wanted) : 0;
    // A filter that closes itself has found its data damaged.
    if (got <= 0 || !filter_->isOpen()) {
        open_ = false;
        return;
    }
    // May be less than wanted. The callers then go on with another fill behind these bytes.
    bufferLength_ = got;
}

std::string StreamSource::finishLine(std::string bytes, bool dropCR) const
{
    finishLineInPlace(bytes, dropCR);
    return bytes;
}

void StreamSource::finishLineInPlace(std::string& bytes, bool dropCR) const
{
    if (dropCR && !bytes.empty() && bytes.back() == '\r')
        bytes.pop_back();
    // With marks stripped, this applies to each line that passes, not just the first.
    if (!stripBom_ || bytes.empty())
        return;
    // Only a line that starts like a mark can lose bytes; the others keep
    // their storage.
    const auto first = static_cast<unsigned char>(bytes.front());
    if (first != 0xEF && first != 0xFE && first != 0xFF)
        return;
    bytes = App::stripByteOrderMark(bytes);
}

std::string StreamSource::readRawLine(std::size_t maxBytes, bool& cut)
{
    std::string line;
    readRawLineInto(maxBytes, cut, line);
    return line;
}

// Bytes beyond maxBytes are passed over, not kept. A CR right before the
// line feed is the line's end, not part of it, wherever it stands.
void StreamSource::readRawLineInto(std::size_t maxBytes, bool& cut, std::string& line)
{
    line.clear();
    cut = false;
    if (!inWindow(position_))
        fill(position_);
    // Nothing left to read, or the source is closed. The empty line looks like a blank one, so
    // callers tell them apart with atEnd().
    if (bufferLength_ == 0)
        return;
    std::size_t skipped = 0;
    char lastByte = 0;
    const auto keep = [&](const char* from, const char* to) {
        const auto n = static_cast<std::size_t>(to - from);
        // The line does not grow beyond maxBytes, so the subtraction cannot wrap. With npos as the
        // limit everything is kept.
        const std::size_t kept = std::min(n, maxBytes - line.size());
        line.append(from, kept);
        skipped += n - kept;
        // Remembered across windows: the CR may be the last byte of one window and the line feed
        // the first of the next, or the CR may have been passed over.
        if (n > 0)
            lastByte = to[-1];
    };
    const auto finish = [&] {
        // With a limit of 3, "abc" and CR LF skips just the CR and is not cut. "abcd" and CR LF
        // skips two bytes, one of which stays counted, so the line is cut.
        if (lastByte == '\r' && skipped > 0)
            --skipped;  // the skipped CR ended the line
        cut = skipped > 0;
        // In a cut line a CR at the end of the kept bytes stands in the middle of the line and is
        // content.
        finishLineInPlace(line, !cut);
    };
    for (;;) {
        const char* window = buffer_.get();
        const char* begin = window + (position_ - bufferStart_);
        const char* end = window + bufferLength_;
        const auto* lineFeed = static_cast<const char*>(std::memchr(begin, '\n', static_cast<std::size_t>(end - begin)));
        if (lineFeed) {
            keep(begin, lineFeed);
            position_ = bufferStart_ + (lineFeed - window) + 1;
            finish();
            return;
        }
        keep(begin, end);
        // No line feed up to the end of the window, so the line goes on in the next one. The kept
        // bytes are already copied, which allows the buffer to be overwritten.
        fill(bufferStart_ + bufferLength_);
        position_ = bufferStart_;
        if (bufferLength_ == 0) {
            finish();  // last line without a line feed
            return;
        }
    }
}

namespace {

#ifdef __SSE2__
// The first line feed in the whole blocks of sixteen bytes from begin on
// before end; nullptr when there is none or a byte above ASCII comes first.
// Two blocks a round while there are two.
const char* findAsciiLineFeed(const char* begin, const char* end)
{
    const __m128i lineFeed = _mm_set1_epi8('\n');
    // A bit for each line feed and each byte above ASCII of a block: the
    // first of them decides.
    const auto marks = [&lineFeed](const char* at) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        // The mask takes the top bit of each byte. The comparison sets it for a line feed, and
        // bytes above ASCII have it themselves.
        return static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(bytes, lineFeed), bytes)));
    };
    const auto first = [](const char* at, unsigned marked) -> const char* {
        // The lowest bit belongs to the first byte in memory.
        const char* const mark = at + std::countr_zero(marked);
        return *mark == '\n' ? mark : nullptr;
    };
    const char* at = begin;
    for (; end - at >= 32; at += 32) {
        // The second block fills the upper sixteen bits, so a bit's number is its distance from
        // at: a line feed at byte 20 sets bit 20.
        const unsigned marked = marks(at) | marks(at + 16) << 16;
        if (marked != 0)
            return first(at, marked);
    }
    // Fewer than sixteen bytes at the end are not examined, as loading a block there would read
    // past it. The caller then takes the slower way.
    if (end - at >= 16) {
        const unsigned marked = marks(at);
        if (marked != 0)
            return first(at, marked);
    }
    return nullptr;
}
#endif

// Utils::decodeText for a line the caller gives up: valid UTF-8 is handed
// back in its own storage.
std::string decodeLine(std::string bytes)
{
    if (Utils::isValidUtf8(bytes))
        return bytes;
    // One invalid sequence makes the whole line count as Windows-1252.
    return Utils::fromAnsi(bytes);
}

}  // namespace

std::string StreamSource::readLine()
{
    // Counted before reading, so a call at the end of the input counts as well.
    ++linesRead_;
    if (!hasLineBreaks_)
        return readFixedLine(kFixedRecordWidth);
    bool cut = false;
    return decodeLine(readRawLine(std::string::npos, cut));
}

// Reads up to a line feed even where readLine() would take fixed records. The limit is for the
// bytes as stored; decoding can make the text longer, as a Windows-1252 letter with an accent
// takes two bytes in UTF-8.
std::string StreamSource::readLineBounded(std::size_t maxBytes, bool& cut)
{
    ++linesRead_;
    return decodeLine(readRawLine(maxBytes, cut));
}

// Reads into the caller's string, so a loop that passes the same one can use its storage again.
void StreamSource::readLineBounded(std::size_t maxBytes, bool& cut, std::string& line)
{
    ++linesRead_;
    readRawLineInto(maxBytes, cut, line);
    if (!Utils::isValidUtf8(line))
        line = Utils::fromAnsi(line);
}

// The view points into the window or into viewRoom_ and holds until the next call that reads or
// moves the window, since either may be overwritten then.
std::string_view StreamSource::readLineView(std::size_t maxBytes, bool& cut)
{
#ifdef __SSE2__
    // Most lines: ASCII (with no byte-order mark then) and in the window to
    // their line feed, found there in one pass.
    if (inWindow(position_)) {
        const char* const window = buffer_.get();
        const char* const begin = window + (position_ - bufferStart_);
        const char* const lineFeed = findAsciiLineFeed(begin, window + bufferLength_);
        if (lineFeed && static_cast<std::size_t>(lineFeed - begin) <= maxBytes) {
            // Counted only when the line is delivered here. The slower way counts for itself, and
            // counting before the test would count such a line twice.
            ++linesRead_;
            position_ = bufferStart_ + (lineFeed - window) + 1;
            cut = false;
            std::string_view line(begin, static_cast<std::size_t>(lineFeed - begin));
            if (!line.empty() && line.back() == '\r')
                line.remove_suffix(1);
            return line;
        }
    }
#endif
    return readLineViewSlowly(maxBytes, cut);
}

std::string_view StreamSource::readLineViewSlowly(std::size_t maxBytes, bool& cut)
{
    if (!inWindow(position_))
        fill(position_);
    if (bufferLength_ > 0) {
        const char* const window = buffer_.get();
        const char* const begin = window + (position_ - bufferStart_);
        const char* const end = window + bufferLength_;
        const auto* lineFeed = static_cast<const char*>(std::memchr(begin, '\n', static_cast<std::size_t>(end - begin)));
        // Without a line feed in the window the view is empty and the test below fails.
        std::string_view line(begin, lineFeed ? static_cast<std::size_t>(lineFeed - begin) : 0);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        // A line the window holds to its line feed, within the limit with
        // its line end, that cannot start with a byte-order mark to strip
        // and is UTF-8: as it stands. Every other goes the way of
        // readLineBounded.
        const auto first = line.empty() ? 0 : static_cast<unsigned char>(line.front());
        if (lineFeed && static_cast<std::size_t>(lineFeed - begin) <= maxBytes && !(stripBom_ && (first == 0xEF || first == 0xFE || first == 0xFF))
            && Utils::isValidUtf8(line)) {
            ++linesRead_;
            position_ = bufferStart_ + (lineFeed - window) + 1;
            cut = false;
            return line;
        }
    }
    // Nothing has been consumed so far, so the line is read again from its first byte. viewRoom_
    // gives it room of its own, because it may span windows or need decoding.
    readLineBounded(maxBytes, cut, viewRoom_);
    return viewRoom_;
}

std::string StreamSource::trimLineEnd(std::string bytes) const
{
    // At most two bytes go, enough for a CR LF; further line ends would be content.
    for (int i = 0; i < 2 && !bytes.empty() && (bytes.back() == '\r' || bytes.back() == '\n'); ++i)
        bytes.pop_back();
    return stripBom_ ? App::stripByteOrderMark(bytes) : bytes;
}

std::string StreamSource::readRawFixedLine(int width)
{
    if (width <= 0)
        return {};
    if (!inWindow(position_))
        fill(position_);
    if (bufferLength_ == 0)
        return {};

    const auto wanted = static_cast<std::size_t>(width);
    std::string record;
    // Stays -1 when the input ends before the record is complete or right after it.
    std::int64_t stop = -1;  // input offset where collection stopped
    while (stop < 0) {
        std::int64_t index = position_ - bufferStart_;
        // A line feed ends the record early; a CR is gathered like other bytes.
        while (index < bufferLength_ && record.size() < wanted && buffer_[index] != '\n')
            record += buffer_[index++];
        if (index < bufferLength_) {
            stop = bufferStart_ + index;
            break;
        }
        // Also reached when the record filled up exactly at the end of the window. The next round
        // then stops at once, at the first byte of the new window.
        fill(bufferStart_ + bufferLength_);
        position_ = bufferStart_;
        if (bufferLength_ == 0) {
            // End of input: a last record shorter than the width is kept.
            if (record.empty())
                return {};
            break;
        }
    }

    if (stop >= 0) {
        // Skip CR, LF, CR LF or LF LF after the record.
        const auto byteAt = [this](std::int64_t at) -> int {
            if (!inWindow(at))
                fill(at);
            return inWindow(at) ? static_cast<unsigned char>(buffer_[at - bufferStart_]) : -1;
        };
        // Offsets of the input are used from here on, as byteAt() may load another window and make
        // indexes into the old one worthless.
        std::int64_t next = stop;
        const int first = byteAt(next);
        if (first == '\r' || first == '\n') {
            ++next;
            if (byteAt(next) == '\n')
                ++next;
        }
        position_ = next;
    }

    // In a short line with CR LF the CR was gathered as data, so it has to go before the padding.
    // "ABC" in a width of 80 gets 77 blanks, and every column can then be addressed.
    record = trimLineEnd(std::move(record));
    if (record.size() < wanted)
        record.append(wanted - record.size(), ' ');
    return record;
}

// The width counts bytes of the input, before decoding.
std::string StreamSource::readFixedLine(int width)
{
    return Utils::decodeText(readRawFixedLine(width));
}

// The number of line feeds before the position, which is the zero-based number of its line.
std::int64_t StreamSource::countLinesTo(std::int64_t position)
{
    return countLines(0, position);
}

// Counts from the first position up to but not including the second; -1 for a bad range or an
// input that cannot be read.
std::int64_t StreamSource::countLines(std::int64_t from, std::int64_t to)
{
    if (!isValidPosition(from) || !isValidPosition(to) || to < from)
        return -1;
    std::int64_t count = 0;
    std::int64_t at = from;
    // Runs at least once, so an empty range gives 0 within the input but -1 at its very end, where
    // there is no byte to load.
    do {
        if (!inWindow(at))
            fill(at);
        if (!inWindow(at))
            return -1;
        const std::int64_t end = std::min(to, bufferStart_ + bufferLength_);
        const char* window = buffer_.get();
        count += static_cast<std::int64_t>(std::count(window + (at - bufferStart_), window + (end - bufferStart_), '\n'));
        at = end;
    } while (at < to);
    return count;
}

// Looks strictly before the position, so a position on a line feed finds the one before it. Unlike
// in seek(), the end of the input is not accepted.
std::int64_t StreamSource::findPreviousLineBreak(std::int64_t position)
{
    if (!open_ || position < 0 || position >= size())
        return -1;
    std::int64_t end = position;
    while (end > 0) {
        // Goes back one window at a time. On a zip entry each step back decompresses from the
        // start of the entry again.
        const std::int64_t chunkStart = std::max<std::int64_t>(0, end - kWindowSize);
        if (!(inWindow(chunkStart) && end <= bufferStart_ + bufferLength_))
            fill(chunkStart);
        // A fill that came back short does not reach up to end, and the bytes in between cannot be
        // searched.
        if (!(inWindow(chunkStart) && end <= bufferStart_ + bufferLength_))
            return -1;
        const char* window = buffer_.get();
        for (std::int64_t at = end - 1; at >= chunkStart; --at)
            if (window[at - bufferStart_] == '\n')
                return at;
        end = chunkStart;
    }
    return -1;
}

// The first line has no line feed before it and gives -1, as a position out of range does.
std::int64_t StreamSource::startOfLine(std::int64_t position)
{
    const std::int64_t lineBreak = findPreviousLineBreak(position);
    return lineBreak < 0 ? -1 : lineBreak + 1;
}

// Returns the number of bytes copied, which is less than count at the end of the input or when the
// source closes on the way. The line count is not touched.
int StreamSource::readBytes(char* destination, int count)
{
    if (!destination || !open_ || count <= 0)
        return 0;
    int copied = 0;
    while (copied < count && open_ && position_ < size()) {
        if (!inWindow(position_)) {
            // Near the end, let the window end at the end of the input.
            std::int64_t start = position_;
            if (size() - position_ < kWindowSize)
                start = std::max<std::int64_t>(0, size() - kWindowSize);
            fill(start);
            // The fill failed or stopped before this position. What was copied so far is still
            // returned.
            if (!inWindow(position_))
                break;
        }
        const std::int64_t available = bufferStart_ + bufferLength_ - position_;
        const auto n = static_cast<int>(std::min<std::int64_t>(count - copied, available));
        std::memcpy(destination + copied, buffer_.get() + (position_ - bufferStart_), static_cast<std::size_t>(n));
        copied += n;
        position_ += n;
    }
    return copied;
}

std::int64_t StreamSource::lineCount() const
{
    return linesRead_;
}

bool StreamSource::hasLineBreaks() const
{
    return hasLineBreaks_;
}

// Copies the input from its beginning in raw bytes, without decoding, and leaves the source at its
// end. Line ends become CR LF, also after a last line that had none, and an input without line
// breaks is split into its padded records.
bool StreamSource::saveToFile(const std::string& path)
{
    if (!open_)
        return false;
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (!out)
        return false;
    seek(0);
    bool written = true;
    while (!atEnd() && written) {
        // The raw reading methods do not count lines, so it is done here.
        ++linesRead_;
        bool cut = false;
        std::string line = hasLineBreaks_ ? readRawLine(std::string::npos, cut) : readRawFixedLine(kFixedRecordWidth);
        line += "\r\n";
        written = std::fwrite(line.data(), 1, line.size(), out) == line.size();
    }
    // Closing comes first in the condition, so the file is closed even after a failed write. Its
    // result matters, because buffered bytes may reach the disk only now.
    written = std::fclose(out) == 0 && written;
    // A source that closed while copying could not be read to its end.
    return written && open_;
}

// Gives 0 for an empty path; the filter of a plain file throws when the file is gone.
double StreamSource::fileDate() const
{
    return filter_ ? filter_->fileDate() : 0.0;
}

// Applies to lines read from now on; readBytes() delivers marks unchanged.
void StreamSource::stripByteOrderMark()
{
    stripBom_ = true;
}

std::string StreamSource::errorText() const
{
    if (!filter_)
        return "No file name";
    return filter_->errorText();
}

}  // namespace App
