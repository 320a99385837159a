/*
 * Packs files into zip archives, unpacks them, looks entries up by name, and deflates a byte
 * stream in parallel blocks. Unpacking first adds up the declared sizes and compares them with the
 * limit and the free space, then takes each file entry through name checking, folder opening and a
 * temporary file that is renamed into place. Walking the entries moves the archive handle's single
 * current entry, which the reading helpers act on, so each pass starts again from the first file.
 * BlockDeflater stands apart from the archive functions: callers feed it with add, end with
 * finish, and receive the compressed bytes through the sink in input order.
 */
#include "foundation/ZipArchive.h"

#include "foundation/DateTimeUtils.h"
#include "foundation/FileUtils.h"
#include "foundation/PathUtils.h"
#include "foundation/TextEncoding.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <random>
#include <system_error>
#include <thread>
#include <utility>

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
    // Only ASCII letters change, whatever the locale, so the bytes of UTF-8 or Windows-1252
    // letters pass through untouched: "Dir\A.TXT" becomes "dir/a.txt".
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
    // The buffer is cut to the length the directory record gives, not at the first NUL, so a NUL
    // byte inside a name survives and entrySteps can refuse it.
    buffer.resize(std::min<std::size_t>(info.size_filename, kMaxEntryName));
    name = std::move(buffer);
    return true;
}

}  // namespace

bool zipEntrySizesKnown(const unz_file_info64& info)
{
    // A 32-bit size field holding 0xFFFFFFFF is the zip format's mark that the real size stands in
    // a zip64 extra field. Seeing the mark here means no usable size is at hand, neither for the
    // space check nor for the length check while copying.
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
    // The bound is inclusive so that the piece after the last "/" is looked at too, even when it
    // is empty. Steps are dropped, not resolved: "C:\data\..\a.txt" loses its drive, splits into
    // "", "data", ".." and "a.txt", and gives "data/a.txt".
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
    // The trailing "/" is what marks a folder entry for isFolderEntry. An item such as "." leaves
    // the name empty, and zipFolder treats that as a failure.
    if (isFolder && !name.empty())
        name += '/';
    return name;
}

// The folder steps and file name of an entry below the destination; empty,
// with the reason, for a name that would lead outside it.
std::vector<std::string> entrySteps(const std::string& entryName, std::string& reason)
{
    const std::string name = withSlashes(entryName);
    // The file system would cut the name at a NUL byte: "a.txt\0b" would
    // overwrite "a.txt".
    if (name.find('\0') != std::string::npos) {
        reason = "its name holds a NUL byte";
        return {};
    }
    // Set before the checks so that each early return below carries it; it is cleared only once
    // the steps are complete.
    reason = "its name leads outside the target folder";
    if (name.empty() || name.front() == '/')
        return {};
    if (name.size() >= 2 && name[1] == ':' && std::isalpha(static_cast<unsigned char>(name[0])))
        return {};
    std::vector<std::string> steps;
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string::npos)
            end = name.size();
        std::string step = name.substr(start, end - start);
        // Any ".." refuses the whole entry, even one that would stay inside: "a/../b.txt" is
        // rejected, while "a/./b//c.txt" gives the steps "a", "b" and "c.txt".
        if (step == "..")
            return {};
        if (!step.empty() && step != ".")
            steps.push_back(std::move(step));
        start = end + 1;
    }
    if (steps.empty())
        return {};
    reason.clear();
    return steps;
}

// A descriptor closed when it goes.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor() { reset(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    // The source is left at -1, so exactly one object closes the descriptor.
    Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Descriptor& operator=(Descriptor&& other) noexcept
    {
        if (this != &other) {
            reset();
            fd_ = std::exchange(other.fd_, -1);
        }
        return *this;
    }
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // Hands the descriptor over without closing it; from then on the caller must close it.
    // writeCurrentEntry uses this to see the result of close, which reset ignores.
    int release() { return std::exchange(fd_, -1); }
    void reset()
    {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
    }

private:
    int fd_;
};

// What stands at name in the folder, when it is not what the caller wants.
std::string obstacle(int folder, const std::string& name, const char* wanted)
{
    // Looks at the name itself and not at a link's target, so a link is reported as one even when
    // it points to a suitable folder.
    struct stat info {};
    if (::fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0) {
        if (S_ISLNK(info.st_mode))
            return "a link stands at \"" + name + "\"";
        return std::string("\"") + name + "\" is not " + wanted;
    }
    return "\"" + name + "\" cannot be opened: " + std::strerror(errno);
}

// Opens (creating when missing) the folder name below parent without
// following a link.
Descriptor openSubfolder(int parent, const std::string& name, std::string& reason)
{
    // With O_NOFOLLOW the open fails when name is a link, and with O_DIRECTORY when it is anything
    // else but a folder. Only the last path component is covered by O_NOFOLLOW, which is why the
    // callers pass a single step at a time.
    constexpr int flags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
    Descriptor folder(::openat(parent, name.c_str(), flags));
    if (!folder.valid() && errno == ENOENT) {
        // EEXIST is accepted because something else may have made the folder between the two
        // calls. The second open uses the same flags, so a link that appeared in the meantime is
        // still refused.
        if (::mkdirat(parent, name.c_str(), 0777) != 0 && errno != EEXIST) {
            reason = "the folder \"" + name + "\" cannot be made: " + std::strerror(errno);
            return folder;
        }
        folder = Descriptor(::openat(parent, name.c_str(), flags));
    }
    if (!folder.valid())
        reason = obstacle(parent, name, "a folder");
    return folder;
}

// A new hidden file beside name in the folder, opened for writing; its name
// goes to tempName.
Descriptor createTempFile(int folder, const std::string& name, std::string& tempName)
{
    // One generator per thread, so extractions running side by side need no lock for it.
    static thread_local std::mt19937_64 random{std::random_device{}()};
    // Keep the name within the file system's 255 bytes.
    const std::string base = "." + name.substr(0, 200) + ".";
    for (int attempt = 0; attempt < 100; ++attempt) {
        char suffix[17];
        std::snprintf(suffix, sizeof suffix, "%016llx", static_cast<unsigned long long>(random()));
        // At most 1 + 200 + 1 + 16 + 5 = 223 bytes: the dot, the shortened name, a dot, sixteen
        // hex digits and ".part".
        tempName = base + suffix + ".part";
        Descriptor file(
            ::openat(folder, tempName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
        // O_EXCL makes the open fail with EEXIST when the name is taken, and only then is another
        // name tried. Any other error goes back at once with errno intact, since writeCurrentEntry
        // builds its message from it.
        if (file.valid() || errno != EEXIST)
            return file;
    }
    return Descriptor();
}

bool writeAll(int fd, const char* data, std::size_t size)
{
    while (size > 0) {
        // write may take fewer bytes than asked, so the loop goes on from where it stopped; a call
        // interrupted by a signal before it wrote anything is repeated.
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// Copies the current entry's data into the file, inflated here from its
// raw bytes: minizip would cut data beyond the size the header declares
// without a word (and check the checksum of what it kept). Nothing beyond
// that size is written; the checksum covers all of the data. False with the
// reason.
bool copyEntryData(unzFile archive, const unz_file_info64& info, int fd, std::string& reason)
{
    // Bit 0 of an entry's general purpose flags marks it as encrypted.
    if ((info.flag & 1) != 0) {
        reason = "it is encrypted";
        return false;
    }
    int method = 0;
    int level = 0;
    if (unzOpenCurrentFile2(archive, &method, &level, 1) != UNZ_OK) {
        reason = "its data cannot be opened";
        return false;
    }
    if (method != 0 && method != Z_DEFLATED) {
        unzCloseCurrentFile(archive);
        reason = "its compression method (" + std::to_string(method) + ") cannot be read";
        return false;
    }
    z_stream stream {};
    // Negative window bits select raw deflate data without the zlib header and trailer, which is
    // how zip stores it.
    if (method == Z_DEFLATED && inflateInit2(&stream, -MAX_WBITS) != Z_OK) {
        unzCloseCurrentFile(archive);
        reason = "its data cannot be opened";
        return false;
    }
    const ZPOS64_T declared = info.uncompressed_size;
    ZPOS64_T written = 0;
    uLong crc = crc32(0, nullptr, 0);
    const auto emit = [&](const char* data, std::size_t size) {
        // written never exceeds declared, so the subtraction cannot wrap. The test comes before
        // the write: with 10 bytes declared and 8 written, a piece of 5 is more than the 2 left,
        // and none of its bytes reach the file.
        if (size > declared - written) {
            reason = "its data is longer than its header declares (" + std::to_string(declared) + " bytes)";
            return false;
        }
        crc = crc32(crc, reinterpret_cast<const Bytef*>(data), static_cast<uInt>(size));
        if (!writeAll(fd, data, size)) {
            reason = std::string("it cannot be written: ") + std::strerror(errno);
            return false;
        }
        written += size;
        return true;
    };
    std::vector<char> input(kCopyBlockSize);
    std::vector<char> output(kCopyBlockSize);
    bool ok = true;
    bool ended = false;
    while (ok && !ended) {
        const int got = unzReadCurrentFile(archive, input.data(), static_cast<unsigned>(input.size()));
        if (got < 0) {
            reason = "its data is damaged";
            ok = false;
            break;
        }
        // The raw data has run out. That is the normal end of a stored entry; for a deflated one
        // it means that the stream's end mark never came, which the check after the loop reports.
        if (got == 0)
            break;
        if (method == 0) {
            ok = emit(input.data(), static_cast<std::size_t>(got));
            continue;
        }
        stream.next_in = reinterpret_cast<Bytef*>(input.data());
        stream.avail_in = static_cast<uInt>(got);
        do {
            stream.next_out = reinterpret_cast<Bytef*>(output.data());
            stream.avail_out = static_cast<uInt>(output.size());
            const int rc = inflate(&stream, Z_NO_FLUSH);
            // Z_BUF_ERROR only says that no progress was possible. It occurs when the previous
            // round filled the output exactly and used up the input; this round then yields
            // nothing and the outer loop reads more.
            if (rc != Z_OK && rc != Z_STREAM_END && rc != Z_BUF_ERROR) {
                reason = "its data is damaged";
                ok = false;
                break;
            }
            ok = emit(output.data(), output.size() - stream.avail_out);
            // A completely filled output buffer may mean that inflate holds more data, so it is
            // called again before new input replaces the old. Room left over means this input is
            // used up.
            ended = rc == Z_STREAM_END;
        } while (ok && !ended && stream.avail_out == 0);
    }
    if (method == Z_DEFLATED)
        inflateEnd(&stream);
    unzCloseCurrentFile(archive);
    if (ok && method == Z_DEFLATED && !ended) {
        reason = "its data is damaged";
        ok = false;
    }
    // Longer data was already stopped in emit, so only a shortfall is left to find here. The
    // checksum is compared last, when the length is known to be right.
    if (ok && written < declared) {
        reason = "its data is shorter than its header declares (" + std::to_string(declared) + " bytes)";
        ok = false;
    }
    if (ok && crc != info.crc) {
        reason = "its checksum does not match: the data is damaged";
        ok = false;
    }
    return ok;
}

// Decompresses the current entry into a new file in the folder and moves it
// to name once the data and checksum are whole; on any failure the folder
// keeps what it had. False with the reason.
bool writeCurrentEntry(unzFile archive, int folder, const std::string& name, std::string& reason)
{
    unz_file_info64 info {};
    if (unzGetCurrentFileInfo64(archive, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) {
        reason = "its directory record cannot be read";
        return false;
    }
    if (!zipEntrySizesKnown(info)) {
        reason = "its size is kept in zip64 fields, which cannot be read";
        return false;
    }
    struct stat existing {};
    // Only an ordinary file may be replaced. A folder, link or device at the name stops the entry
    // before a temporary file is made.
    const bool replacing = ::fstatat(folder, name.c_str(), &existing, AT_SYMLINK_NOFOLLOW) == 0;
    if (replacing && !S_ISREG(existing.st_mode)) {
        reason = S_ISLNK(existing.st_mode) ? "a link stands at \"" + name + "\""
                                           : "\"" + name + "\" is not a file";
        return false;
    }
    std::string tempName;
    Descriptor out = createTempFile(folder, name, tempName);
    if (!out.valid()) {
        reason = std::string("a file cannot be made beside it: ") + std::strerror(errno);
        return false;
    }
    bool ok = copyEntryData(archive, info, out.get(), reason);
    // A replaced file keeps its permissions.
    if (ok && replacing)
        ::fchmod(out.get(), existing.st_mode & 07777);
    // fsync comes before the rename so that the final name does not come to stand for data that
    // was never stored. release gives up ownership before close, so the destructor does not close
    // the descriptor a second time; if fsync fails, close is not evaluated here and the destructor
    // does it.
    if (ok && (::fsync(out.get()) != 0 || ::close(out.release()) != 0)) {
        reason = std::string("it cannot be written: ") + std::strerror(errno);
        ok = false;
    }
    // Both names are in the same folder and so on one file system, where rename replaces the
    // target in one step: another program sees either the old file or the complete new one.
    if (ok && ::renameat(folder, tempName.c_str(), folder, name.c_str()) != 0) {
        reason = "it cannot take the place of \"" + name + "\": " + std::strerror(errno);
        ok = false;
    }
    if (!ok)
        ::unlinkat(folder, tempName.c_str(), 0);
    return ok;
}

// The bytes the file entries of the archive declare, those that would not be
// written (names leading outside, unreadable sizes) left out.
std::uint64_t declaredSize(unzFile archive)
{
    // Moves the archive's current entry to the end, so the caller must go back to the first file
    // afterwards. Entries that share a name are each counted, although the later one replaces the
    // earlier on disk.
    std::uint64_t total = 0;
    std::string name;
    for (int rc = unzGoToFirstFile(archive); rc == UNZ_OK; rc = unzGoToNextFile(archive)) {
        unz_file_info64 info {};
        std::string reason;
        if (!currentEntryName(archive, name) || isFolderEntry(name) ||
            entrySteps(Utils::decodeText(name), reason).empty() ||
            unzGetCurrentFileInfo64(archive, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK ||
            !zipEntrySizesKnown(info))
            continue;
        total += info.uncompressed_size;
    }
    return total;
}

// The bytes free for this user on the file system of the folder; none when
// that cannot be told.
std::optional<std::uint64_t> freeSpace(const std::string& folder)
{
    struct statvfs info {};
    if (::statvfs(folder.c_str(), &info) != 0)
        return std::nullopt;
    // f_bavail counts the blocks open to ordinary users, without the share reserved for root, in
    // units of f_frsize: 1000 blocks of 4096 bytes make 4096000 bytes.
    return static_cast<std::uint64_t>(info.f_bavail) * static_cast<std::uint64_t>(info.f_frsize);
}

std::string sizeText(std::uint64_t bytes)
{
    // Capped before the cast, since a value above INT64_MAX would turn negative.
    return Utils::fileSizeText(static_cast<std::int64_t>(std::min<std::uint64_t>(bytes, INT64_MAX)));
}

}  // namespace

// ---------------------------------------------------------------------------
// Block deflate

namespace {

// 32768 bytes, the farthest back a deflate match can reach; more history than this would be of no
// use to the next block.
constexpr std::size_t kWindowBytes = std::size_t{1} << MAX_WBITS;
// minizip's memory level.
constexpr int kMemLevel = 8;

}  // namespace

unsigned usableCores()
{
    // The affinity mask counts the processors this process may run on, which can be fewer than the
    // machine has. If it cannot be read, the hardware count serves, raised to 1 because the
    // library may report 0 for unknown.
    cpu_set_t set;
    CPU_ZERO(&set);
    if (::sched_getaffinity(0, sizeof set, &set) == 0)
        return static_cast<unsigned>(std::max(1, CPU_COUNT(&set)));
    return std::max(1u, std::thread::hardware_concurrency());
}

// A threads value of 0 takes the usable cores; either way the number of blocks under way stays
// between 1 and 16, which also bounds the memory they hold.
BlockDeflater::BlockDeflater(int level, Sink sink, unsigned threads)
    : level_(level), sink_(std::move(sink)), inFlight_(std::clamp(threads == 0 ? usableCores() : threads, 1u, 16u))
{
    block_.reserve(BLOCK_BYTES);
    crc_ = static_cast<std::uint32_t>(crc32(0, nullptr, 0));
}

BlockDeflater::~BlockDeflater()
{
    // Only waits and never calls the sink, so blocks not written by then are dropped. finish must
    // come first for the output to be complete.
    for (std::future<Result>& result : pending_)
        result.wait();
}

bool BlockDeflater::add(const char* data, std::size_t size)
{
    if (finished_)
        return false;
    while (!failed_ && size > 0) {
        const std::size_t n = std::min(size, BLOCK_BYTES - block_.size());
        block_.append(data, n);
        data += n;
        size -= n;
        // A block goes off the moment it is full, so block_ is always shorter than BLOCK_BYTES
        // between calls. finish can therefore submit whatever is left as the last block, even an
        // empty one, which carries the end mark of the stream.
        if (block_.size() == BLOCK_BYTES)
            submit(false);
    }
    return !failed_;
}

bool BlockDeflater::finish()
{
    // A second call submits nothing and just repeats the outcome. After a failure no last block is
    // sent, so what the sink received stays without an end mark.
    if (!finished_ && !failed_) {
        submit(true);
        while (!pending_.empty() && drainOne()) {
        }
    }
    finished_ = true;
    return !failed_;
}

void BlockDeflater::submit(bool last)
{
    // Each block is deflated on its own, yet the pieces join into one raw deflate stream. All but
    // the last end with a sync flush, which stops on a byte boundary without marking the end; the
    // last is finished. Everything a task needs is moved into its lambda, so it shares no state
    // with this object.
    std::string input;
    input.swap(block_);
    block_.reserve(BLOCK_BYTES);
    // Every block but the last is a whole one, longer than the window.
    std::string primer = std::move(primer_);
    // Keeps the tail of this block as the dictionary for the next: an input of 100000 bytes is
    // copied from offset 67232 on. The old primer had to be moved out first, because this block
    // still needs it.
    primer_.assign(input, input.size() - std::min(input.size(), kWindowBytes));
    const int level = level_;
    auto deflateBlock = [input = std::move(input), primer = std::move(primer), level, last] {
        Result result;
        result.size = input.size();
        result.crc = static_cast<std::uint32_t>(
            crc32(0, reinterpret_cast<const Bytef*>(input.data()), static_cast<uInt>(input.size())));
        z_stream stream{};
        if (deflateInit2(&stream, level, Z_DEFLATED, -MAX_WBITS, kMemLevel, Z_DEFAULT_STRATEGY) != Z_OK)
            return result;
        // Lets matches reach back into the block before. A decompressor needs no dictionary for
        // this, as it already has those bytes in its window when it gets here.
        bool ok = primer.empty()
                  || deflateSetDictionary(&stream, reinterpret_cast<const Bytef*>(primer.data()),
                                          static_cast<uInt>(primer.size()))
                         == Z_OK;
        // The whole block has to fit in one deflate call. deflateBound covers the data, and the
        // extra 16 bytes leave room for the empty stored block that a sync flush appends.
        result.deflated.resize(deflateBound(&stream, static_cast<uLong>(input.size())) + 16);
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.data()));
        stream.avail_in = static_cast<uInt>(input.size());
        stream.next_out = reinterpret_cast<Bytef*>(result.deflated.data());
        stream.avail_out = static_cast<uInt>(result.deflated.size());
        const int rc = ok ? deflate(&stream, last ? Z_FINISH : Z_SYNC_FLUSH) : Z_STREAM_ERROR;
        // A single call must take all the input: the last block has to reach the stream end, the
        // others plain Z_OK. Anything else leaves ok false, and drainOne then fails the whole
        // stream.
        ok = ok && (last ? rc == Z_STREAM_END : rc == Z_OK) && stream.avail_in == 0;
        result.deflated.resize(result.deflated.size() - stream.avail_out);
        deflateEnd(&stream);
        result.ok = ok;
        return result;
    };
    // A block starts once one of those under way is written: inFlight_
    // blocks are compressed while the next one gathers.
    while (pending_.size() >= inFlight_ && drainOne()) {
    }
    if (failed_)
        return;
    // Without a thread to spare the block is deflated when its turn comes.
    try {
        // This call copies deflateBlock, so its input is still whole if no thread can be started.
        // The deferred task takes it by move and runs on the thread that later calls get in
        // drainOne.
        pending_.push_back(std::async(std::launch::async, deflateBlock));
    } catch (const std::system_error&) {
        pending_.push_back(std::async(std::launch::deferred, std::move(deflateBlock)));
    }
}

bool BlockDeflater::drainOne()
{
    // Always takes the oldest block and waits for it, so the sink gets the pieces in input order
    // however the tasks finish. The sink runs on the thread that calls add or finish.
    Result result = pending_.front().get();
    pending_.pop_front();
    if (!result.ok || !sink_(result.deflated.data(), result.deflated.size())) {
        // Stays set: from here on add and finish return false and the sink is not called again.
        failed_ = true;
        return false;
    }
    // Works out the checksum of the joined data from the two checksums and the length of the
    // second part, without reading the bytes again. It must follow the order of the blocks, as
    // must size_.
    crc_ = static_cast<std::uint32_t>(crc32_combine(crc_, result.crc, static_cast<z_off_t>(result.size)));
    size_ += result.size;
    return true;
}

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
    // minizip counts months from 0, so March is stored as 2; the year is passed in full.
    info.tmz_date.tm_mon = static_cast<uInt>(parts.month - 1);
    info.tmz_date.tm_year = static_cast<uInt>(parts.year);
    // Zero makes minizip derive the stored stamp from tmz_date; any other value would be taken in
    // its place.
    info.dosDate = 0;
    info.internal_fa = 0;
    info.external_fa = 0;
    return info;
}

zip_fileinfo zipTimeOfFile(const std::string& path)
{
    // An item whose time cannot be read is stamped with the current time and does not fail the
    // packing.
    return dateTimeToZipTime(lastWriteTime(path).value_or(Utils::now()));
}

double zipTimeToDateTime(const tm_unz& time)
{
    int year = static_cast<int>(time.tm_year);
    // Undoes the shift made in dateTimeToZipTime: a stored 2 is March again.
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
    // On success the match is left as the archive's current entry, ready to be opened by the
    // caller. When several entries fit, the first in directory order wins.
    if (!archive || entryName.empty())
        return false;
    const std::string wanted = foldName(entryName);
    // The same name as Windows-1252 bytes, when the code page holds it.
    const std::string ansi = Utils::toAnsi(entryName);
    // The Windows-1252 form counts only if converting it back gives the same name. Otherwise
    // characters were lost on the way, and the altered name could match a different entry.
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
    // The archive is created anew, so a file already at this path is overwritten, and a failure
    // further down removes it.
    zipFile archive = zipOpen64(archivePath.c_str(), APPEND_STATUS_CREATE);
    if (!archive)
        return false;

    bool ok = true;
    std::int64_t processed = 0;
    std::vector<char> block(kCopyBlockSize);
    for (const std::string& item : items) {
        std::string source = item;
        std::error_code ec;
        // A backslash is a legal character in a Linux file name, so the item is first tried
        // exactly as given and read as a path with "\" separators only if nothing is found.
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
        // minizip must know this before the data arrives, because it decides how the entry's
        // header is laid out. From 4294967295 bytes on, a size no longer fits a 32-bit field, that
        // value itself being the zip64 mark.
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
                // fread returns 0 both at the end of the file and on an error; only the error
                // fails the packing.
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
                // With a total of 2000 and 500 bytes copied this reports 25. The cap at 100
                // matters when the files hold more than the total the caller gave.
                observer->progress(static_cast<int>(std::min<std::int64_t>(100, 100 * processed / total)));
            }
        }
        Utils::closeFile(file);
        if (zipCloseFileInZip(archive) != ZIP_OK)
            ok = false;
        if (!ok)
            break;
    }

    // Closing writes the archive's directory, without which the entries cannot be found, so a
    // failure here counts as much as one while copying. It is done after an error too, as it also
    // frees the handle.
    if (zipClose(archive, nullptr) != ZIP_OK)
        ok = false;
    if (!ok) {
        std::error_code ec;
        // Only an ordinary file is removed; a device or other special file given as the archive
        // path is left in place.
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
    // Must come before freeSpace and the open below, which both need the folder to be there.
    Utils::ensureFolder(destinationFolder);
    extracted_.clear();
    skipped_.clear();
    failed_.clear();
    error_.clear();

    unzFile archive = unzOpen64(archivePath.c_str());
    if (!archive) {
        error_ = "the archive cannot be opened";
        return false;
    }
    if (unzGoToFirstFile(archive) != UNZ_OK) {
        unzClose(archive);
        error_ = "the archive holds no entry";
        return false;
    }
    // Nothing is unpacked that would not fit: an archive of a megabyte may
    // declare gigabytes, and no entry is written beyond what it declares.
    const std::uint64_t total = declaredSize(archive);
    const std::optional<std::uint64_t> free = freeSpace(destinationFolder);
    // A limit of 0 means none, and free space that cannot be told does not stop the run. The limit
    // is tested first, so its message wins when both are exceeded.
    if (sizeLimit_ > 0 && total > sizeLimit_) {
        error_ = "its files would take " + sizeText(total) + ", more than the " + sizeText(sizeLimit_) +
                 " allowed";
    } else if (free && total > *free) {
        error_ = "its files would take " + sizeText(total) + ", more than the " + sizeText(*free) + " free in \"" +
                 destinationFolder + "\"";
    }
    if (!error_.empty()) {
        unzClose(archive);
        return false;
    }
    // The destination itself may be reached through a link; below it every
    // step is opened without following one.
    const Descriptor destination(::open(destinationFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));

    std::string name;
    // Counted by the same test as in the loop below, so fileCount is at least 1 whenever the
    // progress division there is reached.
    int fileCount = 0;
    for (int rc = unzGoToFirstFile(archive); rc == UNZ_OK; rc = unzGoToNextFile(archive))
        if (currentEntryName(archive, name) && !isFolderEntry(name))
            ++fileCount;

    int index = 0;
    for (int rc = unzGoToFirstFile(archive); rc == UNZ_OK; rc = unzGoToNextFile(archive)) {
        if (!currentEntryName(archive, name) || isFolderEntry(name))
            continue;
        const std::string decoded = Utils::decodeText(name);
        std::string reason;
        const std::vector<std::string> steps = entrySteps(decoded, reason);
        // Skipped entries were refused for their name alone and nothing was tried on disk; failed
        // ones were tried and carry the reason. Neither stops the remaining entries.
        if (steps.empty()) {
            skipped_.push_back({decoded, reason});
        } else if (!destination.valid()) {
            failed_.push_back({decoded, "the target folder cannot be opened"});
        } else {
            Descriptor folder;
            int at = destination.get();
            // Goes down one folder at a time. For "a/b/c.txt" it opens "a" below the destination
            // and "b" below "a", then writes "c.txt" in "b"; a single step is written straight
            // into the destination. The assignment closes the parent only after the child is open,
            // and folder has to outlive at, which merely borrows its descriptor.
            for (std::size_t i = 0; i + 1 < steps.size() && reason.empty(); ++i) {
                folder = openSubfolder(at, steps[i], reason);
                at = folder.get();
            }
            if (reason.empty() && writeCurrentEntry(archive, at, steps.back(), reason))
                extracted_.push_back(decoded);
            else
                failed_.push_back({decoded, reason});
        }
        if (observer_)
            observer_->progress(index * 100 / fileCount);
        ++index;
    }
    unzClose(archive);
    // True means the pass over the archive was made, not that each file was written; the skipped
    // and failed lists tell that.
    return true;
}

std::vector<std::string> ZLibExtractor::entries() const
{
    // The decoded names as the archive spells them, in archive order, from the latest extract
    // call; a name stored twice appears twice.
    return extracted_;
}

}  // namespace App
