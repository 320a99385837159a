#include "foundation/StreamWriter.h"

#include "foundation/DateTimeUtils.h"
#include "foundation/TextEncoding.h"
#include "foundation/ZipArchive.h"

#include <algorithm>

#include <zip.h>

namespace App {

// ---------------------------------------------------------------------------
// StreamWriter

StreamWriter::StreamWriter(std::string path, OutputEncoding encoding)
    : path_(std::move(path)), encoding_(encoding)
{
}

void StreamWriter::writeIndented(const std::string& line, int indent)
{
    if (indent > 0)
        writeLine(std::string(static_cast<std::size_t>(indent), ' ') + line);
    else
        writeLine(line);
}

const std::string& StreamWriter::path() const
{
    return path_;
}

namespace {

bool isAscii(std::string_view text)
{
    unsigned char any = 0;
    for (const char c : text)
        any |= static_cast<unsigned char>(c);
    return any < 0x80;
}

}  // namespace

std::string StreamWriter::encode(std::string_view text) const
{
    return encoding_ == OutputEncoding::Ansi ? Utils::toAnsi(text) : std::string(text);
}

// ---------------------------------------------------------------------------
// TextStreamWriter

TextStreamWriter::TextStreamWriter(const std::string& path, OutputEncoding encoding)
    : StreamWriter(path, encoding)
{
    file_ = std::fopen(path.c_str(), "wb");
    if (!file_)
        addError("Unable to open output file: " + path);
}

TextStreamWriter::~TextStreamWriter()
{
    close();
}

void TextStreamWriter::writeFailed()
{
    if (!failed_)
        addError("Unable to write output file: " + path_);
    failed_ = true;
}

namespace {

// Lines gather in the writer's own block, handed to the file whole (one
// locked stdio call per block, not two per line).
constexpr std::size_t TEXT_BLOCK_BYTES = std::size_t{1} << 16;

}  // namespace

void TextStreamWriter::writeLine(const std::string& line)
{
    if (!file_ || failed_)
        return;
    if (encoding_ == OutputEncoding::Utf8 && line.size() >= TEXT_BLOCK_BYTES) {
        // A long block as it is: no copy.
        writeBlock();
        if (!failed_ && std::fwrite(line.data(), 1, line.size(), file_) != line.size())
            writeFailed();
    } else if (encoding_ == OutputEncoding::Utf8 || isAscii(line)) {
        // ASCII is the same in the code page.
        block_ += line;
    } else {
        block_ += encode(line);
    }
    block_ += "\r\n";
    if (block_.size() >= TEXT_BLOCK_BYTES)
        writeBlock();
}

void TextStreamWriter::writeBlock()
{
    if (!block_.empty() && file_ && !failed_ && std::fwrite(block_.data(), 1, block_.size(), file_) != block_.size())
        writeFailed();
    block_.clear();
}

bool TextStreamWriter::close()
{
    if (file_) {
        writeBlock();
        // Buffered lines reach the disk only now, so a full disk shows here.
        if (std::fclose(file_) != 0)
            writeFailed();
        file_ = nullptr;
    }
    return !hasErrors();
}

// ---------------------------------------------------------------------------
// ZipStreamWriter

ZipStreamWriter::ZipStreamWriter(const std::string& archivePath, const std::string& entryName,
                                 OutputEncoding encoding)
    : StreamWriter(archivePath, encoding), entryName_(entryName)
{
    zipFile zip = zipOpen64(archivePath.c_str(), APPEND_STATUS_CREATE);
    if (!zip) {
        addError("Unable to open output zip file: " + archivePath);
        return;
    }
    zip_ = zip;
    std::string storedName = entryName;
    std::replace(storedName.begin(), storedName.end(), '\\', '/');
    const zip_fileinfo info = dateTimeToZipTime(Utils::now());
    entryOpen_ = zipOpenNewFileInZip64(zip, Utils::toAnsi(storedName).c_str(), &info, nullptr, 0, nullptr, 0,
                                       nullptr, Z_DEFLATED, Z_DEFAULT_COMPRESSION, 0)
                 == ZIP_OK;
    if (!entryOpen_)
        addError("Unable to open file in zip file: " + entryName);
}

ZipStreamWriter::~ZipStreamWriter()
{
    close();
}

void ZipStreamWriter::writeLine(const std::string& line)
{
    if (!entryOpen_ || failed_)
        return;
    const auto write = [this](const char* data, std::size_t size) {
        return zipWriteInFileInZip(zip_, data, static_cast<unsigned>(size)) == ZIP_OK;
    };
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

bool ZipStreamWriter::close()
{
    if (!zip_)
        return !hasErrors();
    bool closed = true;
    if (entryOpen_ && zipCloseFileInZip(zip_) != ZIP_OK)
        closed = false;
    entryOpen_ = false;
    if (zipClose(zip_, nullptr) != ZIP_OK)
        closed = false;
    zip_ = nullptr;
    if (!closed && !failed_)
        addError("Unable to write to zip file: " + path_);
    failed_ = failed_ || !closed;
    return !hasErrors();
}

// ---------------------------------------------------------------------------
// Factories

std::unique_ptr<TextStreamWriter> newTextStreamWriter(const std::string& path, OutputEncoding encoding)
{
    return std::make_unique<TextStreamWriter>(path, encoding);
}

std::unique_ptr<ZipStreamWriter> newZipStreamWriter(const std::string& archivePath, const std::string& entryName,
                                                    OutputEncoding encoding)
{
    return std::make_unique<ZipStreamWriter>(archivePath, entryName, encoding);
}

}  // namespace App
