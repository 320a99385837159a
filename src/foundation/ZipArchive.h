#pragma once

// Zip archives: packing a list of files, listing and unpacking an archive,
// locating an entry, and the time stamps of entries.
//
// Entry names are written in Windows-1252 with "/" as separator and read back
// with Utils::decodeText (valid UTF-8 kept, anything else Windows-1252).
// Extraction never writes outside its destination folder, never through a
// link, never replaces a file with a damaged entry and never changes the
// process's current folder.

#include <cstdint>
#include <deque>
#include <functional>
#include <future>
#include <string>
#include <vector>

#include <unzip.h>
#include <zip.h>

namespace App {

// Local date-time (days since 1899-12-30) to a zip time stamp; dosDate and
// the attributes are 0.
zip_fileinfo dateTimeToZipTime(double dateTime);

// The time stamp of a file's or folder's last write (local time); the
// current time when it cannot be read.
zip_fileinfo zipTimeOfFile(const std::string& path);

// An entry's time stamp as a local date-time, over-full parts carried.
double zipTimeToDateTime(const tm_unz& time);

// Makes the entry of that name current. Names match ignoring the case of
// ASCII letters, with "\" and "/" as the same separator; the name is tried
// both as UTF-8 and as Windows-1252. False when no entry matches.
bool locateZipEntry(unzFile archive, const std::string& entryName);

// Whether the entry's sizes could be read: an entry of 4 GiB or more keeps
// them in zip64 fields, which Debian 12's minizip does not read; it shows
// 0xFFFFFFFF instead, and reading would stop there without an error.
bool zipEntrySizesKnown(const unz_file_info64& info);

// The cores the process may run on (its affinity), at least 1.
unsigned usableCores();

// Raw deflate of a stream cut into blocks of BLOCK_BYTES, each compressed
// on a thread of its own while the next ones gather: the blocks after the
// first are primed with the 32 KiB before them, every block but the last
// ends with a sync flush, the last ends the stream. The bytes depend only
// on the input and the level, never on the number of threads, and inflate
// as one stream. Output goes to the sink in order, on the caller's thread.
class BlockDeflater {
public:
    static constexpr std::size_t BLOCK_BYTES = std::size_t{1} << 20;
    // A sink returns false when it could not take the bytes.
    using Sink = std::function<bool(const char* data, std::size_t size)>;

    // threads: the most blocks compressed at once, while the next one
    // gathers; 0 for one per core the process may run on.
    BlockDeflater(int level, Sink sink, unsigned threads = 0);
    // Waits for the blocks under way; what is not finished is dropped.
    ~BlockDeflater();
    BlockDeflater(const BlockDeflater&) = delete;
    BlockDeflater& operator=(const BlockDeflater&) = delete;

    // False once compressing or the sink failed (a block's failure shows
    // when a later one is handed over, or at finish).
    bool add(const char* data, std::size_t size);
    // Compresses what is left and ends the stream.
    bool finish();

    // Of the input so far.
    std::uint32_t crc() const { return crc_; }
    std::uint64_t size() const { return size_; }

private:
    struct Result {
        bool ok = false;
        std::string deflated;
        std::uint32_t crc = 0;
        std::size_t size = 0;
    };
    void submit(bool last);
    // Hands the oldest block's output to the sink.
    bool drainOne();

    int level_;
    Sink sink_;
    std::size_t inFlight_;
    std::string block_;
    std::string primer_;  // the last 32 KiB before block_
    std::deque<std::future<Result>> pending_;
    std::uint32_t crc_ = 0;
    std::uint64_t size_ = 0;
    bool failed_ = false;
    bool finished_ = false;
};

// Progress of zipFolder and ZLibExtractor.
class ZlibObserver {
public:
    virtual ~ZlibObserver() = default;
    // Work done so far, 0 to 100.
    virtual void progress(int percent) = 0;
    virtual void finished() = 0;
};

// Packs the items into a new archive, replacing any file at archivePath.
// A relative item is read from baseFolder (the current folder when empty)
// and stored under its own text; an absolute item is stored without its
// leading "/". "\" in item texts is taken as "/". A folder item adds an empty
// folder entry (its files are added only when listed themselves). Progress
// is 100 * bytes so far / total, reported after each block when total > 0;
// finished() follows success.
// False when the archive cannot be created, an item cannot be read, or an
// entry cannot be written; the incomplete archive is then removed.
bool zipFolder(ZlibObserver* const& observer, const std::string& archivePath,
               const std::vector<std::string>& items, std::int64_t total,
               const std::string& baseFolder = {});

// Names of the archive's file entries in directory order (folder entries,
// those ending in "/" or "\", left out); empty when it cannot be opened.
std::vector<std::string> listZipEntries(const std::string& archivePath);

// An entry that extract did not write, and why.
struct ZipEntryProblem {
    std::string entry;   // the name as the archive holds it (decoded)
    std::string reason;  // a sentence fragment: "its checksum does not match"
    bool operator==(const ZipEntryProblem&) const = default;
};

// Unpacks every file entry of an archive into a folder.
//
// Each entry is written to a new hidden file beside its place and moved
// over any file of that name only once its data and checksum proved whole,
// so a damaged entry never empties or removes a file already there. Nothing
// is written through a symbolic link: every folder below the destination is
// opened without following links, and an entry whose path meets a link (a
// dangling one included) fails. The destination folder itself may be a
// link.
class ZLibExtractor {
public:
    explicit ZLibExtractor(ZlibObserver* observer);

    // Creates the destination when missing and writes every file entry
    // below it, folders included. An entry whose name is absolute, holds a
    // drive letter, a ".." step or a NUL byte is skipped; one whose sizes
    // cannot be read (zipEntrySizesKnown), that fails to decompress (bad
    // data or checksum, an encrypted entry or another method than stored
    // and deflated), meets a link or a file where a folder belongs, or
    // cannot be written fails, and the destination keeps what it held.
    // After each entry i of n, progress(i * 100 / n).
    // An entry whose data is longer or shorter than its header declares
    // fails; so nothing is written beyond the declared sizes, whose sum must
    // fit into the free space of the destination's file system and within
    // the size limit: otherwise nothing is written.
    // False, with the reason in error(), when the archive cannot be opened,
    // holds no entry or would not fit.
    bool extract(const std::string& archivePath, const std::string& destinationFolder);

    // The most the files of one archive may take, in bytes; 0 (the default)
    // for no limit but the free space.
    void setSizeLimit(std::uint64_t bytes) { sizeLimit_ = bytes; }
    // Why the last extract returned false ("the archive cannot be opened",
    // "its files would take 2.0 GB, more than the 1.1 GB free in ..."); empty
    // after a true one.
    const std::string& error() const { return error_; }

    // Names of the entries written by the last extract, in directory order.
    std::vector<std::string> entries() const;
    // Entries of the last extract refused for their names, never written.
    const std::vector<ZipEntryProblem>& skipped() const { return skipped_; }
    // Entries of the last extract that could not be written.
    const std::vector<ZipEntryProblem>& failed() const { return failed_; }

private:
    ZlibObserver* observer_ = nullptr;
    std::uint64_t sizeLimit_ = 0;
    std::string error_;
    std::vector<std::string> extracted_;
    std::vector<ZipEntryProblem> skipped_;
    std::vector<ZipEntryProblem> failed_;
};

}  // namespace App
