/*
 * Holds an INI text in memory as preamble lines and sections of lines, and loads and saves it.
 * Lookups use maps from names in ASCII lower case to positions, one for the sections and one for
 * the keys of each section; they must be kept in step with the lists they point into.
 * sealSections() moves lines out to a temporary file, and findSection() brings them back when a
 * section is next looked up. Loading feeds parseLine() line by line; saving writes a new file
 * beside the target and renames it over the old one.
 */
#include "foundation/IniFile.h"

#include "foundation/StringUtils.h"
#include "foundation/TextEncoding.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace fs = std::filesystem;

namespace App {

namespace {

// Opens a stored value whose backslash sequences are to be decoded. Without it a value is taken as
// it stands, so a plain C:\new keeps its backslash.
const std::string_view kEscapeMark = "\\:";

// Changes ASCII letters only and leaves the bytes of other UTF-8 characters alone, so names that
// differ in the case of an accented letter are different names.
std::string fold(std::string_view text)
{
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

bool hasLineBreak(std::string_view text)
{
    return text.find_first_of("\r\n") != std::string_view::npos;
}

std::string systemErrorText(int code)
{
    return std::generic_category().message(code);
}

// Writes all bytes to the descriptor; false on a failed write.
bool writeAllBytes(int fd, std::string_view bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        // write() may take fewer bytes than offered, hence the loop. After a failure errno still
        // holds the cause, which saveToFile() reads.
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Appends n as four bytes, low byte first.
void appendLength(std::string& out, std::size_t n)
{
    // 300 becomes the bytes 2C 01 00 00.
    for (int shift = 0; shift < 32; shift += 8)
        out += static_cast<char>((n >> shift) & 0xFF);
}

// Reads what appendLength() wrote and moves at behind it. at must not lie beyond the end, or the
// subtraction wraps round. The last test makes sure that n more bytes follow, so linesOf() can cut
// out the text and step over it.
bool readLength(std::string_view bytes, std::size_t& at, std::size_t& n)
{
    if (bytes.size() - at < 4)
        return false;
    n = 0;
    // Without the cast to unsigned char, a byte of 80 hex or more could be negative and set all
    // the higher bits too.
    for (int i = 0; i < 4; ++i)
        n |= static_cast<std::size_t>(static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)])) << (8 * i);
    at += 4;
    return n <= bytes.size() - at;
}

}  // namespace

// An unnamed temporary file in the system's temporary folder that sealed
// sections are appended to.
class IniFile::Spill {
public:
    // Failure is not thrown: fd_ stays negative, isOpen() says so, and sealSections() then leaves
    // the sections in memory.
    Spill()
    {
        std::error_code ec;
        const fs::path folder = fs::temp_directory_path(ec);
        if (ec)
            return;
        // The file has no name, so it vanishes with its last descriptor, even when the program
        // crashes. Mode 0600 keeps other users out.
        fd_ = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
        if (fd_ < 0) {
            // Filesystems without unnamed files: a named one, unlinked at once.
            std::string name = (folder / ".marvolen-ini-XXXXXX").string();
            // mkostemp() fills in the X characters in place and so needs a writable string.
            fd_ = ::mkostemp(name.data(), O_CLOEXEC);
            if (fd_ >= 0)
                ::unlink(name.c_str());
        }
    }
    ~Spill()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    // A copy would close the same descriptor a second time.
    Spill(const Spill&) = delete;
    Spill& operator=(const Spill&) = delete;

    bool isOpen() const { return fd_ >= 0; }
    // The offset the bytes went to; false when they could not be written.
    bool append(const std::string& bytes, std::uint64_t& offset)
    {
        offset = end_;
        // transfer() also serves reading and so wants a writable pointer; pwrite() does not change
        // the bytes. end_ moves only after a complete write, so the next append overwrites what a
        // failed one left, and offsets handed out earlier stay valid.
        if (!transfer(const_cast<char*>(bytes.data()), bytes.size(), end_,
                      [this](char* at, std::size_t n, off_t from) { return ::pwrite(fd_, at, n, from); }))
            return false;
        end_ += bytes.size();
        return true;
    }
    bool read(std::uint64_t offset, std::uint64_t size, std::string& bytes) const
    {
        bytes.resize(static_cast<std::size_t>(size));
        return transfer(bytes.data(), bytes.size(), offset,
                        [this](char* at, std::size_t n, off_t from) { return ::pread(fd_, at, n, from); });
    }

private:
    // Every byte of the buffer through op (pread or pwrite) from the offset.
    template <typename Op>
    static bool transfer(char* data, std::size_t size, std::uint64_t offset, Op op)
    {
        std::size_t done = 0;
        while (done < size) {
            const ssize_t n = op(data + done, size - done, static_cast<off_t>(offset + done));
            if (n < 0 && errno == EINTR)
                continue;
            // pread() returns 0 at the end of the file, which means the recorded range is not all
            // there. Treating that as progress would loop for ever.
            if (n <= 0)
                return false;
            done += static_cast<std::size_t>(n);
        }
        return true;
    }

    int fd_ = -1;
    std::uint64_t end_ = 0;
};

// Must run whenever lines change their positions or come back from the spill file. emplace() keeps
// the first of equal keys.
void IniFile::Section::reindex()
{
    keyIndex.clear();
    keyIndex.reserve(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].isKey && !lines[i].removed)
            keyIndex.emplace(fold(lines[i].key), i);
    }
}

bool IniFile::Section::removeKey(const std::string& foldedKey)
{
    const auto it = keyIndex.find(foldedKey);
    if (it == keyIndex.end())
        return false;
    Line& line = lines[it->second];
    // The line stays as an empty mark, because erasing it would shift the later lines and make
    // their positions in keyIndex wrong. compactIfSparse() sweeps the marks out.
    line.removed = true;
    line.key.clear();
    line.value.clear();
    keyIndex.erase(it);
    ++removedCount;
    return true;
}

void IniFile::Section::compactIfSparse()
{
    // Sweeps once at least 64 lines are marked and they make up half of the list. Of 200 lines, 99
    // marked ones stay (198 < 200) and the 100th starts the sweep. This spreads the cost of moving
    // lines and rebuilding the index over many deletions.
    if (removedCount < 64 || removedCount * 2 < lines.size())
        return;
    lines.erase(std::remove_if(lines.begin(), lines.end(), [](const Line& line) { return line.removed; }),
                lines.end());
    removedCount = 0;
    reindex();
}

bool IniFile::isValidSectionName(std::string_view section)
{
    // Blanks at the ends are refused because parseLine() trims them, and the section would come
    // back under another name. The empty name passes; it is written as "[]".
    return !hasLineBreak(section) && Utils::trim(section) == section;
}

bool IniFile::isValidKey(std::string_view key)
{
    // A key must read back as the same key. "a=b" with the value "c" would be written as "a=b=c"
    // and return as key "a" with value "b=c"; a leading "[", ";" or "#" could turn the line into a
    // section or a comment.
    if (key.empty() || hasLineBreak(key) || Utils::trim(key) != key)
        return false;
    if (key.find('=') != std::string_view::npos)
        return false;
    return key.front() != '[' && key.front() != ';' && key.front() != '#';
}

std::string IniFile::escapeValue(std::string_view value)
{
    // A value that reads as an escaped one once trimmed is escaped too: as
    // it stands it would lose a part at every reading.
    if (!hasLineBreak(value) && Utils::trim(value).substr(0, kEscapeMark.size()) != kEscapeMark)
        return std::string(value);
    // "a", a line feed and "b" are stored as \:a\nb, which fits on one line.
    std::string out(kEscapeMark);
    for (const char c : value) {
        switch (c) {
        // Backslashes are doubled in an escaped value; otherwise the \n of C:\new would come back
        // as a line feed.
        case '\\': out += "\\\\"; break;
        case '\r': out += "\\r"; break;
        case '\n': out += "\\n"; break;
        default: out += c; break;
        }
    }
    return out;
}

std::string IniFile::unescapeValue(std::string_view stored)
{
    if (stored.substr(0, kEscapeMark.size()) != kEscapeMark)
        return std::string(stored);
    std::string out;
    for (std::size_t i = kEscapeMark.size(); i < stored.size(); ++i) {
        const char c = stored[i];
        // A backslash before another character, or at the very end, is no sequence and is copied
        // as it is.
        if (c == '\\' && i + 1 < stored.size()) {
            const char next = stored[i + 1];
            if (next == '\\' || next == 'r' || next == 'n') {
                out += next == '\\' ? '\\' : next == 'r' ? '\r' : '\n';
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

// Unseals the section although the method is const, so a mere read can change the object, and
// threads that read at the same time need a lock around it. When the lines cannot be read back,
// the section is returned without lines and spillFailed_ is set.
const IniFile::Section* IniFile::findSection(const std::string& section) const
{
    const auto it = sectionIndex_.find(fold(section));
    if (it == sectionIndex_.end())
        return nullptr;
    Section& found = sections_[it->second];
    unseal(found);
    return &found;
}

IniFile::Section* IniFile::findSection(const std::string& section)
{
    const auto it = sectionIndex_.find(fold(section));
    if (it == sectionIndex_.end())
        return nullptr;
    Section& found = sections_[it->second];
    unseal(found);
    return &found;
}

// Unknown names and sections already sealed are passed over. Without a usable spill file nothing
// is sealed and the object works on from memory.
void IniFile::sealSections(const std::vector<std::string>& sections)
{
    for (const std::string& name : sections) {
        const auto it = sectionIndex_.find(fold(name));
        if (it == sectionIndex_.end() || sections_[it->second].sealed)
            continue;
        if (!spill_)
            spill_ = std::make_shared<Spill>();
        if (!spill_->isOpen())
            return;
        Section& section = sections_[it->second];
        std::string bytes;
        // One record per live line: a kind byte, the key's length and text, the value's length and
        // text. Key "ab" with value "c" takes 1 + 4 + 2 + 4 + 1 = 12 bytes. Removed lines are left
        // out, so sealing also compacts.
        for (const Line& line : section.lines) {
            if (line.removed)
                continue;
            bytes += line.isKey ? 'k' : 'o';
            appendLength(bytes, line.key.size());
            bytes += line.key;
            appendLength(bytes, line.value.size());
            bytes += line.value;
        }
        // The lines are dropped only after their bytes are written; a failure leaves this section
        // and the ones after it in memory.
        if (!spill_->append(bytes, section.spillOffset))
            return;
        section.spillBytes = bytes.size();
        section.sealed = true;
        // Swapping with an empty container gives the memory back, which clear() would not do for
        // the vector.
        std::vector<Line>().swap(section.lines);
        std::unordered_map<std::string, std::size_t>().swap(section.keyIndex);
        section.removedCount = 0;
    }
}

// Copies the lines out without changing the section, so writeText() can write a sealed one and
// leave it sealed. On false, lines may hold only a part.
bool IniFile::linesOf(const Section& section, std::vector<Line>& lines) const
{
    if (!section.sealed) {
        lines = section.lines;
        return true;
    }
    lines.clear();
    std::string bytes;
    if (!spill_ || !spill_->read(section.spillOffset, section.spillBytes, bytes))
        return false;
    std::size_t at = 0;
    while (at < bytes.size()) {
        const bool isKey = bytes[at++] == 'k';
        std::size_t keyLength = 0;
        if (!readLength(bytes, at, keyLength))
            return false;
        std::string key = bytes.substr(at, keyLength);
        at += keyLength;
        std::size_t valueLength = 0;
        if (!readLength(bytes, at, valueLength))
            return false;
        lines.push_back(Line{isKey, std::move(key), bytes.substr(at, valueLength)});
        at += valueLength;
    }
    return true;
}

bool IniFile::unseal(Section& section) const
{
    if (!section.sealed)
        return true;
    std::vector<Line> lines;
    if (!linesOf(section, lines)) {
        // Remembered because the section now looks empty: writeText() refuses from here on, so
        // that a save cannot replace the file with one lacking these lines.
        spillFailed_ = true;
        return false;
    }
    section.lines = std::move(lines);
    section.sealed = false;
    // Sealing threw the key index away, so it is built anew from the lines.
    section.reindex();
    return true;
}

IniFile::Section& IniFile::addSection(const std::string& name)
{
    // A name met again continues the first section under its first spelling: "[Net]" and a later
    // "[NET]" become one section "Net". The lookup also unseals it, so new lines join the old
    // ones.
    if (Section* existing = findSection(name))
        return *existing;
    sections_.push_back(Section{name, {}, {}});
    sectionIndex_.emplace(fold(name), sections_.size() - 1);
    return sections_.back();
}

void IniFile::reindexSections()
{
    sectionIndex_.clear();
    for (std::size_t i = 0; i < sections_.size(); ++i)
        sectionIndex_.emplace(fold(sections_[i].name), i);
}

void IniFile::clear()
{
    preamble_.clear();
    sections_.clear();
    sectionIndex_.clear();
    // No section refers to the old spill file any longer, so an earlier failure to read it need
    // not block writing.
    spill_.reset();
    spillFailed_ = false;
}

// current and skipping carry the state from line to line. current is null both before the first
// section and inside one that the filter refused; skipping tells the two apart, so lines of a
// refused section do not end up in the preamble.
void IniFile::parseLine(std::string_view text, Section*& current, bool& skipping, const SectionFilter& keep)
{
    // A mark may also open a later line (files joined together, or one
    // after blanks); kept, it would be taken for the file's own mark once
    // the line is written first.
    if (skipping && text.find('[') == std::string_view::npos)
        return;  // no section starts here
    // Trimmed on both sides of removing the mark, as blanks may stand before it or behind it.
    const std::string line = Utils::trim(Utils::stripByteOrderMark(Utils::trim(text)));
    if (line.empty())
        return;
    if (line.front() == '[' && line.back() == ']' && line.size() >= 2) {
        const std::string name = Utils::trim(std::string_view(line).substr(1, line.size() - 2));
        // An empty filter, as setText() passes, keeps every section.
        skipping = keep && !keep(name);
        current = skipping ? nullptr : &addSection(name);
        return;
    }
    if (skipping)
        return;
    const std::size_t eq = line.find('=');
    const bool isComment = line.front() == ';' || line.front() == '#';
    std::string key = eq == std::string::npos ? std::string() : Utils::trim(std::string_view(line).substr(0, eq));
    if (!current) {
        preamble_.push_back(line);
        return;
    }
    if (isComment || key.empty()) {
        // Comments and lines without a key are kept whole in value, so that writeText() can put
        // them back in their place.
        current->lines.push_back(Line{false, {}, line});
        return;
    }
    const std::string folded = fold(key);
    // A later duplicate is not stored at all, so the next save no longer contains it.
    if (current->keyIndex.count(folded))
        return;  // the first one wins
    // Trimming comes before unescaping; the other way round, a line break at either end of an
    // escaped value would be lost.
    std::string value = unescapeValue(Utils::trim(std::string_view(line).substr(eq + 1)));
    current->lines.push_back(Line{true, std::move(key), std::move(value)});
    current->keyIndex.emplace(folded, current->lines.size() - 1);
}

void IniFile::setText(std::string_view text)
{
    clear();
    text = Utils::stripByteOrderMark(text);
    Section* current = nullptr;
    bool skipping = false;
    std::size_t start = 0;
    // start may equal the size, which gives a last empty line that parseLine() ignores; end + 1
    // then passes the size and ends the loop, also for an empty text.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        parseLine(text.substr(start, end - start), current, skipping, {});
        start = end + 1;
    }
}

// Hands the text to sink in pieces and stops at the first false. Some pieces may be out by then,
// so a caller must discard what it received when this fails, as saveToFile() does with its
// temporary file.
bool IniFile::writeText(const std::function<bool(std::string_view)>& sink) const
{
    if (spillFailed_)
        return false;
    std::string out;
    for (const std::string& line : preamble_)
        out += line + "\r\n";
    std::vector<Line> spilled;
    for (const Section& section : sections_) {
        if (section.sealed && !linesOf(section, spilled))
            return false;
        out += "[" + section.name + "]\r\n";
        for (const Line& line : section.sealed ? spilled : section.lines) {
            if (line.removed)
                continue;
            if (line.isKey)
                out += line.key + "=" + escapeValue(line.value) + "\r\n";
            else
                out += line.value + "\r\n";
        }
        // parseLine() drops empty lines, so these separators do not pile up over repeated loading
        // and saving.
        out += "\r\n";
        constexpr std::size_t piece = std::size_t{1} << 20;
        // Tested between sections only: a piece can be larger than 1 MiB, since a section is never
        // split.
        if (out.size() >= piece) {
            if (!sink(out))
                return false;
            out.clear();
        }
    }
    return out.empty() || sink(out);
}

std::string IniFile::text() const
{
    std::string out;
    writeText([&out](std::string_view piece) {
        out += piece;
        return true;
    });
    return out;
}

bool IniFile::loadFromFile(const std::string& path, std::string& error)
{
    return loadFromFile(path, error, {});
}

bool IniFile::loadFromFile(const std::string& path, std::string& error, const SectionFilter& keep)
{
    clear();
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    // A missing file counts as an empty one: the load succeeds and the object has no sections.
    if (status.type() == fs::file_type::not_found)
        return true;
    // Tested beforehand because a folder can be opened for reading and would fail only at the
    // first read.
    if (fs::is_directory(status)) {
        error = "Cannot open file \"" + path + "\". " + systemErrorText(EISDIR);
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "Cannot open file \"" + path + "\". " + systemErrorText(errno ? errno : EACCES);
        return false;
    }
    // The file in pieces that end at a line feed (the last one at the end of
    // the file): a line feed is no part of any UTF-8 sequence, so the pieces
    // are valid UTF-8 exactly when the whole file is. The first piece has no
    // byte-order mark.
    const auto eachPiece = [&in](const std::function<void(std::string_view)>& take) {
        // The first pass ends with the end-of-file state set, which must be cleared before the
        // second can read again.
        in.clear();
        in.seekg(0);
        std::vector<char> buffer(std::size_t{1} << 16);
        std::string carry;
        bool first = true;
        // The last, shorter read reports failure although it delivered bytes, so gcount() decides
        // whether there is more to take.
        while (in.read(buffer.data(), static_cast<std::streamsize>(buffer.size())) || in.gcount() > 0) {
            carry.append(buffer.data(), static_cast<std::size_t>(in.gcount()));
            const std::size_t lastFeed = carry.rfind('\n');
            // No line feed so far: the line goes on in the next buffer, and carry keeps its
            // beginning.
            if (lastFeed == std::string::npos)
                continue;
            std::string_view piece(carry.data(), lastFeed + 1);
            take(first ? Utils::stripByteOrderMark(piece) : piece);
            first = false;
            carry.erase(0, lastFeed + 1);
        }
        take(first ? Utils::stripByteOrderMark(carry) : std::string_view(carry));
        return !in.bad();
    };
    // The encoding is settled for the whole file before a line is parsed. One byte sequence near
    // the end that is not valid UTF-8 makes the second pass decode all pieces with fromAnsi(), so
    // the file is never read in a mixture of both.
    bool utf8 = true;
    bool read = eachPiece([&utf8](std::string_view piece) { utf8 = utf8 && Utils::isValidUtf8(piece); });
    Section* current = nullptr;
    bool skipping = false;
    bool first = true;
    read = read && eachPiece([&](std::string_view piece) {
        const std::string decoded = utf8 ? std::string(piece) : Utils::fromAnsi(piece);
        std::string_view text(decoded);
        if (first)
            text = Utils::stripByteOrderMark(text);
        first = false;
        for (std::size_t start = 0; start < text.size();) {
            std::size_t end = text.find('\n', start);
            if (end == std::string_view::npos)
                end = text.size();
            parseLine(text.substr(start, end - start), current, skipping, keep);
            start = end + 1;
        }
    });
    if (!read) {
        // Half a file must not stay in memory, where a later save would write it as the whole.
        clear();
        error = "Cannot read file \"" + path + "\".";
        return false;
    }
    return true;
}

namespace {

// The file a save replaces: a symbolic link's target.
fs::path saveTarget(const std::string& path)
{
    std::error_code ec;
    fs::path target(path);
    // A rename onto the link would put a plain file in its place, so the file it leads to is
    // replaced instead. If that cannot be resolved, the path is used as given.
    if (fs::is_symlink(target, ec)) {
        const fs::path resolved = fs::weakly_canonical(target, ec);
        if (!ec)
            target = resolved;
    }
    return target;
}

fs::path folderOf(const fs::path& target)
{
    return target.has_parent_path() ? target.parent_path() : fs::path(".");
}

// "." + name + "." + pid + "." + counter + ".tmp": the temporary file of a save.
std::string tempFileName(const std::string& name, long pid, unsigned counter)
{
    return "." + name + "." + std::to_string(pid) + "." + std::to_string(counter) + ".tmp";
}

// The pid of a temporary file name of name's saves; -1 for any other name.
long tempFilePid(const std::string& fileName, const std::string& name)
{
    // For the name "a.ini", ".a.ini.4711.3.tmp" leaves the middle "4711.3" and gives 4711, while
    // ".a.ini.old.tmp" gives -1. Being strict matters, because removeStaleTempFiles() deletes
    // files on the strength of this answer.
    const std::string head = "." + name + ".";
    const std::string tail = ".tmp";
    if (fileName.size() <= head.size() + tail.size() || fileName.compare(0, head.size(), head) != 0 ||
        fileName.compare(fileName.size() - tail.size(), tail.size(), tail) != 0)
        return -1;
    const std::string middle = fileName.substr(head.size(), fileName.size() - head.size() - tail.size());
    const std::size_t dot = middle.find('.');
    // The middle must be digits, one dot, digits. At most nine digits before the dot keep
    // std::stol() from overflowing, even where long has 32 bits.
    if (dot == std::string::npos || dot == 0 || dot + 1 == middle.size() || dot > 9 ||
        middle.find_first_not_of("0123456789.") != std::string::npos || middle.find('.', dot + 1) != std::string::npos)
        return -1;
    return std::stol(middle.substr(0, dot));
}

bool processRuns(long pid)
{
    // Signal 0 sends nothing and only asks whether the process exists; EPERM means that it does,
    // under another user. A pid of 0 would address the caller's own process group.
    return pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM);
}

}  // namespace

int IniFile::removeStaleTempFiles(const std::string& path)
{
    using namespace std::chrono_literals;
    // Resolved just as saveToFile() does it, since the temporary files lie beside the link's
    // target.
    const fs::path target = saveTarget(path);
    const std::string name = target.filename().string();
    if (name.empty())
        return 0;
    int removed = 0;
    std::error_code ec;
    const auto now = fs::file_time_type::clock::now();
    for (fs::directory_iterator it(folderOf(target), ec), end; !ec && it != end; it.increment(ec)) {
        const long pid = tempFilePid(it->path().filename().string(), name);
        std::error_code statError;
        if (pid < 0 || !it->is_regular_file(statError) || it->is_symlink(statError))
            continue;
        const auto age = now - it->last_write_time(statError);
        if (statError)
            continue;
        // A file goes when its process has ended or when it is over an hour old. Younger files of
        // this process are spared, as another thread may be saving right now. The age limit also
        // catches leftovers whose pid has since passed to a different process.
        const bool stale = age > 1h || (pid != static_cast<long>(::getpid()) && !processRuns(pid));
        std::error_code removeError;
        if (stale && fs::remove(it->path(), removeError))
            ++removed;
    }
    return removed;
}

bool IniFile::saveToFile(const std::string& path, std::string& error) const
{
    // Shared by all objects, so two threads saving the same file get different temporary names.
    static std::atomic<unsigned> counter{0};
    const fs::path target = saveTarget(path);
    const fs::path folder = folderOf(target);

    int fd = -1;
    fs::path temp;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        // In the target's own folder, because rename() replaces a file in one step only within a
        // file system.
        temp = folder / tempFileName(target.filename().string(), static_cast<long>(::getpid()), counter++);
        // O_EXCL refuses a name that is already there, perhaps left by an earlier process with the
        // same pid; EEXIST then moves on to the next counter, while other errors end the attempts.
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0) {
        error = "Cannot create file \"" + path + "\". " + systemErrorText(errno);
        return false;
    }

    // Keep the permissions of the file that is replaced.
    struct stat st {};
    if (::stat(target.c_str(), &st) == 0)
        ::fchmod(fd, st.st_mode & 07777);

    int failure = 0;
    bool written = writeText([&](std::string_view piece) {
        if (writeAllBytes(fd, piece))
            return true;
        failure = errno;
        return false;
    });
    if (!written && failure == 0)
        failure = EIO;  // a sealed section could not be read back
    // The data must reach the disk before the rename; otherwise a power failure could leave the
    // new name on an incomplete file.
    if (written && ::fsync(fd) != 0) {
        written = false;
        failure = errno;
    }
    // Closed in any case, but its error counts only when nothing failed before, so that the first
    // cause is reported.
    if (::close(fd) != 0 && written) {
        written = false;
        failure = errno;
    }
    // Up to this rename the old file is untouched. After a failure the temporary file is removed
    // and the old one stays in place.
    if (!written || ::rename(temp.c_str(), target.c_str()) != 0) {
        if (written)
            failure = errno;
        ::unlink(temp.c_str());
        error = "Cannot write file \"" + path + "\". " + systemErrorText(failure);
        return false;
    }
    // Make the rename itself durable; a failure here does not undo the save.
    const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

bool IniFile::sectionExists(const std::string& section) const
{
    // Asks the index alone, so a sealed section stays sealed.
    return sectionIndex_.count(fold(section)) > 0;
}

bool IniFile::valueExists(const std::string& section, const std::string& key) const
{
    const Section* s = findSection(section);
    return s && s->keyIndex.count(fold(key)) > 0;
}

// value is left alone when the result is false.
bool IniFile::tryReadString(const std::string& section, const std::string& key, std::string& value) const
{
    const Section* s = findSection(section);
    if (!s)
        return false;
    const auto it = s->keyIndex.find(fold(key));
    if (it == s->keyIndex.end())
        return false;
    value = s->lines[it->second].value;
    return true;
}

std::string IniFile::readString(const std::string& section, const std::string& key, const std::string& def) const
{
    std::string value;
    return tryReadString(section, key, value) ? value : def;
}

bool IniFile::writeString(const std::string& section, const std::string& key, const std::string& value)
{
    // Checked before addSection(), so a refused key does not leave an empty section behind. The
    // value needs no check: escapeValue() deals with line breaks at writing.
    if (!isValidSectionName(section) || !isValidKey(key))
        return false;
    Section& s = addSection(section);
    // Records the position that the new line is about to get, so the push_back() below must follow
    // without another insertion between. An existing key keeps its place and spelling and changes
    // only its value.
    const auto [it, added] = s.keyIndex.try_emplace(fold(key), s.lines.size());
    if (!added) {
        s.lines[it->second].value = value;
        return true;
    }
    s.lines.push_back(Line{true, key, value});
    return true;
}

void IniFile::deleteKey(const std::string& section, const std::string& key)
{
    Section* s = findSection(section);
    if (s && s->removeKey(fold(key)))
        s->compactIfSparse();
}

void IniFile::deleteKeys(const std::string& section, const std::vector<std::string>& keys)
{
    Section* s = findSection(section);
    if (!s)
        return;
    for (const std::string& key : keys)
        s->removeKey(fold(key));
    // Once after all removals, so the lines are moved and indexed at most one time.
    s->compactIfSparse();
}

void IniFile::eraseSection(const std::string& section)
{
    const auto it = sectionIndex_.find(fold(section));
    if (it == sectionIndex_.end())
        return;
    sections_.erase(sections_.begin() + static_cast<std::ptrdiff_t>(it->second));
    // The sections behind the erased one have moved down by one, so their stored positions no
    // longer fit.
    reindexSections();
}

std::vector<std::string> IniFile::sectionNames() const
{
    std::vector<std::string> names;
    names.reserve(sections_.size());
    for (const Section& s : sections_)
        names.push_back(s.name);
    return names;
}

std::vector<std::string> IniFile::keyNames(const std::string& section) const
{
    std::vector<std::string> keys;
    if (const Section* s = findSection(section)) {
        for (const Line& line : s->lines) {
            if (line.isKey && !line.removed)
                keys.push_back(line.key);
        }
    }
    return keys;
}

std::size_t IniFile::strayLineCount(const std::string& section) const
{
    // Taken as unsigned char, so that bytes of UTF-8 characters count as 80 hex and up and not as
    // negative numbers below 0x20. A tab is allowed.
    const auto control = [](unsigned char c) { return (c < 0x20 && c != '\t') || c == 0x7F; };
    std::size_t count = 0;
    if (const Section* s = findSection(section)) {
        for (const Line& line : s->lines) {
            if (line.removed)
                continue;
            // A key line counts when its key holds a control character, another line when it is no
            // comment. front() needs a value that is not empty, which parseLine() ensures by
            // storing no blank lines.
            if (line.isKey ? std::any_of(line.key.begin(), line.key.end(), control)
                           : line.value.front() != ';' && line.value.front() != '#')
                ++count;
        }
    }
    return count;
}

}  // namespace App
