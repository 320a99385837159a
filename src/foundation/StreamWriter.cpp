/*
 * Turns lines of text into a finished file, either plain text or a single deflated zip entry,
 * through an AtomicOutputFile that is committed only when no write failed. In the text writer,
 * lines gather in a memory block that writeBlock() passes to stdio; in the zip writer they go to a
 * deflater whose callback hands the bytes to minizip. Each writer keeps a failed_ flag: once it is
 * set, further lines are ignored and closing drops the output. Either close() or discard() ends
 * the writing, and a destructor picks between them by asking unwinding().
 */
#include "foundation/StreamWriter.h"

#include "foundation/DateTimeUtils.h"
#include "foundation/TextEncoding.h"
#include "foundation/ZipArchive.h"

#include <algorithm>
#include <cstring>
#include <exception>

#include <zip.h>

namespace App {

// ---------------------------------------------------------------------------
// StreamWriter

StreamWriter::StreamWriter(std::string path, OutputEncoding encoding)
    : path_(std::move(path)), encoding_(encoding), exceptionsAtStart_(std::uncaught_exceptions())
{
}

// Compares counts instead of asking whether any exception is in flight: a writer made and
// destroyed inside a destructor that runs during unwinding starts with a count of 1, still sees 1
// at its end, and so completes its output normally.
bool StreamWriter::unwinding() const
{
    return std::uncaught_exceptions() > exceptionsAtStart_;
}

void StreamWriter::writeIndented(const std::string& line, int indent)
{
    // A negative indent must not reach the cast, which would turn it into a huge length.
    if (indent > 0)
        writeLine(std::string(static_cast<std::size_t>(indent), ' ') + line);
    else
        writeLine(line);
}

char* StreamWriter::asciiLineRoom(std::size_t maxBytes)
{
    room_.resize(maxBytes);
    roomGiven_ = true;
    return room_.data();
}

void StreamWriter::endAsciiLine(const char* end)
{
    if (!roomGiven_)
        return;
    roomGiven_ = false;
    // end must lie within the room: its distance from the start becomes the line's length, so 3
    // characters filled into a room of 100 leave a 3-byte line.
    room_.resize(static_cast<std::size_t>(end - room_.data()));
    writeAsciiLine(room_);
}

const std::string& StreamWriter::path() const
{
    return path_;
}

std::string StreamWriter::encode(std::string_view text) const
{
    return encoding_ == OutputEncoding::Ansi ? Utils::toAnsi(text) : std::string(text);
}

// ---------------------------------------------------------------------------
// TextStreamWriter

namespace {

// Lines gather in the writer's own block, handed to the file whole (one
// locked stdio call per block, not two per line), once it holds
// TEXT_BLOCK_BYTES; past them is room for one more line written in place
// and its line end.
constexpr std::size_t TEXT_BLOCK_BYTES = std::size_t{1} << 16;
// Between lines the block holds at most 65535 bytes; a full line room of 4096 and CR LF bring it
// to 69633, within these 69634.
constexpr std::size_t BLOCK_CAPACITY = TEXT_BLOCK_BYTES + StreamWriter::LINE_ROOM_BYTES + 2;

}  // namespace

TextStreamWriter::TextStreamWriter(const std::string& path, OutputEncoding encoding)
    : StreamWriter(path, encoding), output_(std::make_unique<Utils::AtomicOutputFile>(path)),
      block_(std::make_unique_for_overwrite<char[]>(BLOCK_CAPACITY))
{
    file_ = output_->stream();
    if (!file_)
        addError("Unable to open output file: " + path);
}

TextStreamWriter::~TextStreamWriter()
{
    // Has to happen here and not in the base destructor, where output_ is already gone and close()
    // is pure virtual.
    if (unwinding())
        discard();
    else
        close();
}

void TextStreamWriter::writeFailed()
{
    if (!failed_)
        addError("Unable to write output file: " + path_);
    failed_ = true;
}

void TextStreamWriter::appendText(const std::string& text)
{
    if (encoding_ == OutputEncoding::Utf8 || Utils::isAscii(text)) {
        // ASCII is the same in the code page.
        append(text.data(), text.size());
    } else {
        const std::string bytes = encode(text);
        append(bytes.data(), bytes.size());
    }
}

void TextStreamWriter::writeLine(const std::string& line)
{
    if (!file_ || failed_)
        return;
    // Gives up an open room, since this line is about to overwrite its bytes.
    roomKind_ = Room::None;
    appendText(line);
    endLine();
}

void TextStreamWriter::writePart(const std::string& text)
{
    if (!file_ || failed_)
        return;
    roomKind_ = Room::None;
    appendText(text);
    // Below TEXT_BLOCK_BYTES again, as after a line.
    if (used_ >= TEXT_BLOCK_BYTES)
        writeBlock();
}

void TextStreamWriter::writeAsciiLine(const std::string& line)
{
    if (!file_ || failed_)
        return;
    roomKind_ = Room::None;
    append(line.data(), line.size());
    endLine();
}

char* TextStreamWriter::asciiLineRoom(std::size_t maxBytes)
{
    // A larger room would not fit behind the block; the base class serves it from its own string,
    // and its endAsciiLine comes back through writeAsciiLine.
    if (maxBytes > LINE_ROOM_BYTES) {
        roomKind_ = Room::Base;
        return StreamWriter::asciiLineRoom(maxBytes);
    }
    if (!file_ || failed_) {
        // Filled and dropped.
        if (!idleRoom_)
            idleRoom_ = std::make_unique_for_overwrite<char[]>(LINE_ROOM_BYTES);
        roomKind_ = Room::Idle;
        return idleRoom_.get();
    }
    roomKind_ = Room::Block;
    // used_ does not move until endAsciiLine, so an abandoned room leaves no bytes in the output.
    return block_.get() + used_;
}

void TextStreamWriter::endAsciiLine(const char* end)
{
    const Room room = roomKind_;
    roomKind_ = Room::None;
    if (room == Room::Base) {
        StreamWriter::endAsciiLine(end);
    } else if (room == Room::Block && file_ && !failed_) {
        // The characters are already in place, and moving used_ up to end is what adds them. This
        // relies on nothing having been appended since the room was given.
        used_ = static_cast<std::size_t>(end - block_.get());
        endLine();
    }
}

void TextStreamWriter::append(const char* data, std::size_t size)
{
    if (size > BLOCK_CAPACITY - used_) {
        // Gathered lines go out first to keep the order. The block counts as empty afterwards even
        // when the write failed, so the copy below has room.
        writeBlock();
        if (size > BLOCK_CAPACITY) {
            // A long line as it is: no copy.
            if (!failed_ && std::fwrite(data, 1, size, file_) != size)
                writeFailed();
            if (!failed_)
                writeback_.wrote(file_, size);
            return;
        }
    }
    std::memcpy(block_.get() + used_, data, size);
    used_ += size;
}

void TextStreamWriter::endLine()
{
    // append() may have filled the block to its last byte.
    if (BLOCK_CAPACITY - used_ < 2)
        writeBlock();
    std::memcpy(block_.get() + used_, "\r\n", 2);
    used_ += 2;
    if (used_ >= TEXT_BLOCK_BYTES)
        writeBlock();
}

void TextStreamWriter::writeBlock()
{
    if (used_ > 0 && file_ && !failed_ && std::fwrite(block_.get(), 1, used_, file_) != used_)
        writeFailed();
    if (file_ && !failed_)
        writeback_.wrote(file_, used_);
    used_ = 0;
}

bool TextStreamWriter::close()
{
    roomKind_ = Room::None;
    if (file_) {
        // Must come before file_ is cleared, since writeBlock() writes nothing without a stream.
        // With file_ null, a second close() only reports the errors again.
        writeBlock();
        file_ = nullptr;
        // Buffered lines reach the disk only now, so a full disk shows here.
        if (failed_)
            output_->discard();
        else if (!output_->commit())
            writeFailed();
    }
    return !hasErrors();
}

void TextStreamWriter::discard()
{
    roomKind_ = Room::None;
    file_ = nullptr;
    used_ = 0;
    output_->discard();
}

// ---------------------------------------------------------------------------
// ZipStreamWriter

namespace {

// minizip writes through the archive's temporary file, already open: it
// neither opens by name nor closes the stream.
voidpf openGivenStream(voidpf opaque, const void*, int)
{
    return opaque;
}

int flushGivenStream(voidpf, voidpf stream)
{
    // Buffered bytes may fail to reach the disk only here; a nonzero result makes zipClose report
    // an error.
    return std::fflush(static_cast<std::FILE*>(stream)) == 0 ? 0 : EOF;
}

}  // namespace

ZipStreamWriter::ZipStreamWriter(const std::string& archivePath, const std::string& entryName,
                                 OutputEncoding encoding)
    : StreamWriter(archivePath, encoding), output_(std::make_unique<Utils::AtomicOutputFile>(archivePath)),
      entryName_(entryName)
{
    zipFile zip = nullptr;
    if (output_->isOpen()) {
        zlib_filefunc64_def functions{};
        fill_fopen64_filefunc(&functions);
        // Only open and close are replaced; reading, writing and seeking stay the stdio functions
        // set above, which work on a FILE*.
        functions.zopen64_file = openGivenStream;
        functions.zclose_file = flushGivenStream;
        functions.opaque = output_->stream();
        zip = zipOpen2_64(output_->tempPath().c_str(), APPEND_STATUS_CREATE, nullptr, &functions);
    }
    if (!zip) {
        addError("Unable to open output zip file: " + archivePath);
        return;
    }
    zip_ = zip;
    std::string storedName = entryName;
    // Zip entry names use forward slashes: dir\a.kml is stored as dir/a.kml.
    std::replace(storedName.begin(), storedName.end(), '\\', '/');
    const zip_fileinfo info = dateTimeToZipTime(Utils::now());
    // The entry takes its data deflated in blocks on several threads.
    entryOpen_ = zipOpenNewFileInZip3_64(zip, Utils::toAnsi(storedName).c_str(), &info, nullptr, 0, nullptr, 0,
                                         nullptr, Z_DEFLATED, Z_DEFAULT_COMPRESSION, 1, -MAX_WBITS, DEF_MEM_LEVEL,
                                         Z_DEFAULT_STRATEGY, nullptr, 0, 0)
                 == ZIP_OK;
    // zip_ stays set, so close() still ends the archive, sees the error and discards the file.
    if (!entryOpen_) {
        addError("Unable to open file in zip file: " + entryName);
        return;
    }
    // The entry is opened in raw mode (the 1 after the compression level), so minizip stores these
    // bytes as they come. The callback holds the zip handle and must not run after zipClose.
    deflater_ = std::make_unique<BlockDeflater>(Z_DEFAULT_COMPRESSION, [zip](const char* data, std::size_t size) {
        return zipWriteInFileInZip(zip, data, static_cast<unsigned>(size)) == ZIP_OK;
    });
}

ZipStreamWriter::~ZipStreamWriter()
{
    if (unwinding())
        discard();
    else
        close();
}

void ZipStreamWriter::writeLine(const std::string& line)
{
    if (!entryOpen_ || failed_)
        return;
    const auto write = [this](const char* data, std::size_t size) { return deflater_->add(data, size); };
    bool written = false;
    if (encoding_ == OutputEncoding::Utf8) {
        // The text as it is: no copy of long blocks.
        written = write(line.data(), line.size()) && write("\n", 1);
    } else {
        std::string bytes = encode(line);
        bytes += '\n';
        written = write(bytes.data(), bytes.size());
    }
    if (!written) {
        addError("Unable to write to zip file: " + path_);
        failed_ = true;
    }
}

bool ZipStreamWriter::closeArchive(bool complete)
{
    if (!zip_)
        return false;
    bool closed = true;
    if (entryOpen_) {
        closed = !complete || deflater_->finish();
        // Raw mode takes the uncompressed size and CRC from the caller, so finish() has to come
        // first. closed stands last in the && so that the entry is closed even after finish()
        // failed.
        closed = zipCloseFileInZipRaw64(zip_, deflater_->size(), deflater_->crc()) == ZIP_OK && closed;
    }
    // Destroyed before the archive handle that its callback uses.
    deflater_.reset();
    entryOpen_ = false;
    if (zipClose(zip_, nullptr) != ZIP_OK)
        closed = false;
    zip_ = nullptr;
    return closed;
}

bool ZipStreamWriter::close()
{
    if (!zip_)
        return !hasErrors();
    // An archive without its entry, or with a write failed, is no output.
    const bool complete = !failed_ && !hasErrors();
    const bool closed = closeArchive(complete);
    if (complete && closed && output_->commit())
        return true;
    output_->discard();
    // When complete is false an error text is already there, so no second one is added.
    if (complete)
        addError("Unable to write to zip file: " + path_);
    failed_ = true;
    return false;
}

void ZipStreamWriter::discard()
{
    // Comes before output_->discard(), because zipClose still writes to the temporary file's
    // stream.
    closeArchive(false);
    failed_ = true;
    output_->discard();
}

// ---------------------------------------------------------------------------
// Factories

std::unique_ptr<TextStreamWriter> newTextStreamWriter(const std::string& path, OutputEncoding encoding)
{
    // A writer is returned even when its file could not be opened, so the caller has to ask
    // hasErrors().
    return std::make_unique<TextStreamWriter>(path, encoding);
}

std::unique_ptr<ZipStreamWriter> newZipStreamWriter(const std::string& archivePath, const std::string& entryName,
                                                    OutputEncoding encoding)
{
    return std::make_unique<ZipStreamWriter>(archivePath, entryName, encoding);
}

}  // namespace App
