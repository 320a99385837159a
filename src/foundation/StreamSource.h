#pragma once

// Line reading from a plain file or from one entry of a zip archive.
//
// A path of the form "archive.zip>entry" names an entry inside an archive;
// the entry is found ignoring the case of ASCII letters, with "\" and "/"
// taken as the same separator. When the whole text names an existing file,
// it is that file. A path ending in ".zip" without ">" reads the entry named
// like the archive without its extension ("line12.p190.zip" reads
// "line12.p190").
//
// The reader keeps a 64 KiB window of the input, hands out text lines (or
// fixed-width records when the input has no line feed in its first 1000
// bytes), counts lines, moves to any byte position and copies the input to a
// text file. Input bytes are 8-bit; every line handed out is decoded to UTF-8
// with Utils::decodeText (valid UTF-8 kept, anything else Windows-1252).
// Lines end at LF or CR LF; a lone CR is not a line break.
//
// All positions and sizes are byte offsets of the input. One object is used
// by one thread at a time.

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

namespace App {

// A source of bytes: a plain file or a decompressed zip entry.
class IStreamFilter {
public:
    virtual ~IStreamFilter() = default;

    // The source could be opened.
    virtual bool isOpen() const = 0;
    // Number of bytes of the input (-1 when not open).
    virtual std::int64_t size() const = 0;
    // Current read position (-1 when not open).
    virtual std::int64_t position() const = 0;
    // Moves the read position; position() tells where it went.
    virtual void seek(std::int64_t position) = 0;
    // Copies up to count bytes to destination; the number delivered (0 at
    // the end, when not open, or on a read error).
    virtual std::int64_t read(char* destination, std::int64_t count) = 0;
    virtual bool atEnd() const = 0;
    // The input's last-write time as a local date-time (days since
    // 1899-12-30).
    virtual double fileDate() const = 0;
    // Why the source could not be opened; empty when it is open.
    virtual std::string errorText() const = 0;
};

// A plain file opened for reading.
class UncompressedStreamFilter final : public IStreamFilter {
public:
    explicit UncompressedStreamFilter(const std::string& path);
    ~UncompressedStreamFilter() override;
    UncompressedStreamFilter(const UncompressedStreamFilter&) = delete;
    UncompressedStreamFilter& operator=(const UncompressedStreamFilter&) = delete;

    bool isOpen() const override;
    std::int64_t size() const override;
    std::int64_t position() const override;
    void seek(std::int64_t position) override;
    std::int64_t read(char* destination, std::int64_t count) override;
    bool atEnd() const override;
    // Throws std::runtime_error when the file has gone.
    double fileDate() const override;
    std::string errorText() const override;

private:
    std::string path_;
    std::FILE* file_ = nullptr;
    bool open_ = false;
    std::int64_t fileSize_ = -1;
};

// One entry of a zip archive, decompressed on the fly. Seeking backwards
// decompresses again from the start of the entry. An entry whose sizes
// cannot be read (zipEntrySizesKnown) is refused.
class ZlibStreamFilter final : public IStreamFilter {
public:
    ZlibStreamFilter(const std::string& archivePath, const std::string& entryName);
    ~ZlibStreamFilter() override;
    ZlibStreamFilter(const ZlibStreamFilter&) = delete;
    ZlibStreamFilter& operator=(const ZlibStreamFilter&) = delete;

    bool isOpen() const override;
    std::int64_t size() const override;
    std::int64_t position() const override;
    // A seek that cannot reach its target leaves the position at 0 (the
    // entry rewound), or closes the filter when even that fails. Reading
    // damaged data (bad deflate stream, wrong CRC at the end, entry shorter
    // than its directory says) also closes it.
    void seek(std::int64_t position) override;
    std::int64_t read(char* destination, std::int64_t count) override;
    bool atEnd() const override;
    // The entry's time stamp.
    double fileDate() const override;
    std::string errorText() const override;

private:
    bool rewind();
    bool skip(std::int64_t count);

    std::string archivePath_;
    std::string entryName_;
    bool open_ = false;
    void* archive_ = nullptr;  // unzFile
    std::uint64_t entrySize_ = 0;
    std::uint64_t entryDirOffset_ = 0;  // where the entry sits in the directory
    std::uint64_t entryNumber_ = 0;
    unsigned int entryTime_[6] = {};  // year, month 0-11, day, hour, minute, second
    std::int64_t position_ = 0;
    bool entryReading_ = false;  // the entry is open for decompression
    std::string error_;
};

// The line reader.
class IStreamSource {
public:
    virtual ~IStreamSource() = default;

    virtual bool isOpen() const = 0;
    virtual std::int64_t size() const = 0;
    virtual std::int64_t position() const = 0;
    virtual bool seek(std::int64_t position) = 0;
    virtual bool isValidPosition(std::int64_t position) const = 0;
    virtual bool atEnd() const = 0;
    virtual std::int64_t countLinesTo(std::int64_t position) = 0;
    virtual std::int64_t countLines(std::int64_t from, std::int64_t to) = 0;
    virtual std::string readLine() = 0;
    virtual std::int64_t findPreviousLineBreak(std::int64_t position) = 0;
    virtual std::int64_t startOfLine(std::int64_t position) = 0;
    virtual std::string readFixedLine(int width) = 0;
    virtual int readBytes(char* destination, int count) = 0;
    virtual std::int64_t lineCount() const = 0;
    virtual bool hasLineBreaks() const = 0;
    virtual bool saveToFile(const std::string& path) = 0;
    virtual double fileDate() const = 0;
    virtual void stripByteOrderMark() = 0;
    virtual std::string errorText() const = 0;
};

class StreamSource final : public IStreamSource {
public:
    static constexpr std::int64_t kWindowSize = 0x10000;

    // Opens the plain file or zip entry the path names; ask isOpen() before
    // reading. A missing or unreadable input gives a closed source, never an
    // exception.
    explicit StreamSource(const std::string& path);
    ~StreamSource() override;
    StreamSource(const StreamSource&) = delete;
    StreamSource& operator=(const StreamSource&) = delete;

    bool isOpen() const override { return open_; }
    // -1 when not open.
    std::int64_t size() const override;
    std::int64_t position() const override { return position_; }
    // Moves to a valid position (0 to size); a seek to 0 also restarts the
    // line counter. False, and nothing changes, for any other position.
    bool seek(std::int64_t position) override;
    bool isValidPosition(std::int64_t position) const override;
    // True for a source that is not open.
    bool atEnd() const override;
    // countLines(0, position).
    std::int64_t countLinesTo(std::int64_t position) override;
    // Line feeds in [from, to); -1 when a bound is invalid, to < from, or no
    // input can be read at from. The position is left unchanged.
    std::int64_t countLines(std::int64_t from, std::int64_t to) override;
    // The next line without its LF or CR LF; "" at the end of the input.
    // A last line without a line feed is returned like any other. Without
    // line breaks in the input, readFixedLine(80). Every call counts in
    // lineCount(), also at the end.
    std::string readLine() override;
    // Offset of the last line feed before the position; -1 when there is
    // none or the position is not in [0, size). The position is unchanged.
    std::int64_t findPreviousLineBreak(std::int64_t position) override;
    // findPreviousLineBreak(position) + 1, or -1 when that is -1.
    std::int64_t startOfLine(std::int64_t position) override;
    // The next line without its LF or CR LF, read to the line feed whatever
    // the first 1000 bytes hold (never as fixed-width records). At most
    // maxBytes of the line's bytes are held: a longer line keeps its first
    // maxBytes, the rest is skipped up to and past its line feed, and cut is
    // set (else cleared). Counts in lineCount() like readLine.
    std::string readLineBounded(std::size_t maxBytes, bool& cut);
    // The same into line, whose room is used again.
    void readLineBounded(std::size_t maxBytes, bool& cut, std::string& line);
    // The same as a view, valid until the source is read or moved again: of
    // the source's own bytes where the line lies whole in its window and
    // needs nothing changed (most lines), else of room the source keeps.
    std::string_view readLineView(std::size_t maxBytes, bool& cut);
    // The next record of width bytes, or up to the next line feed when that
    // comes first; CR, LF, CR LF and LF LF after the record are skipped. The
    // record loses trailing line-end bytes and is padded with blanks to the
    // width. A last record shorter than the width is returned padded; "" at
    // the end of the input and for a width of 0 or less.
    std::string readFixedLine(int width) override;
    // Copies up to count raw bytes from the position and moves past them;
    // the number copied.
    int readBytes(char* destination, int count) override;
    // Calls of readLine since construction or the last seek to 0.
    std::int64_t lineCount() const override;
    // A line feed occurs in the first 1000 bytes.
    bool hasLineBreaks() const override;
    // Writes every line from the start, each followed by CR LF, replacing
    // the file; the line bytes are copied as read (no re-encoding). False
    // when the file cannot be written. The position is left at the end.
    bool saveToFile(const std::string& path) override;
    double fileDate() const override;
    // From now on byte-order marks are removed from the start of every line
    // handed out; there is no way back.
    void stripByteOrderMark() override;
    // Why the source is closed when it could not be opened; empty otherwise.
    std::string errorText() const override;

private:
    void fill(std::int64_t start);
    bool inWindow(std::int64_t position) const;
    std::string_view readLineViewSlowly(std::size_t maxBytes, bool& cut);
    std::string readRawLine(std::size_t maxBytes, bool& cut);
    void readRawLineInto(std::size_t maxBytes, bool& cut, std::string& line);
    std::string readRawFixedLine(int width);
    std::string trimLineEnd(std::string bytes) const;
    std::string finishLine(std::string bytes, bool dropCR = true) const;
    void finishLineInPlace(std::string& bytes, bool dropCR) const;

    std::unique_ptr<char[]> buffer_;
    bool open_ = false;
    bool stripBom_ = false;
    std::int64_t bufferStart_ = 0;
    std::int64_t bufferLength_ = 0;
    std::int64_t position_ = 0;
    std::unique_ptr<IStreamFilter> filter_;
    std::string viewRoom_;  // a line readLineView hands out that is not in the window as it stands
    std::int64_t linesRead_ = 0;
    bool hasLineBreaks_ = false;
};

// A new reader on the path; null for an empty path.
std::unique_ptr<StreamSource> newStreamSource(const std::string& path);

// The byte source for the path: a zip entry when the archive part ends in
// ".zip" (any case) and the whole text is not an existing file, else a plain
// file. Null for an empty path.
std::unique_ptr<IStreamFilter> chooseStreamFilter(const std::string& path);

// The text before the first ">", trimmed; the whole path without ">".
std::string zipArchivePart(const std::string& path);
// The text after the first ">", trimmed; empty without ">".
std::string zipEntryPart(const std::string& path);
// The path contains ">".
bool isZipEntryPath(const std::string& path);
// The path's extension is ".zip" in any case.
bool isZipPath(const std::string& path);

// On 8-bit line bytes: removes a leading UTF-8 byte-order mark (EF BB BF),
// then a leading UTF-16 mark (FE FF or FF FE). Applied to every line, as a
// mark may start any part of a concatenated file.
std::string stripByteOrderMark(std::string_view bytes);

}  // namespace App
