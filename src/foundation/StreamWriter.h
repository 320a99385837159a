#pragma once

// Line writers: the same code writes a plain text file or one text entry of
// a new zip archive (a KMZ file is such an archive).
//
// Failures are collected as error texts through the ModuleErrorHandler base,
// never thrown: after construction hasErrors() tells whether the output could
// be opened, after close() whether every line was written.
//
// The output is written under a temporary name beside the final one and put
// in place whole by close() or the destructor (Utils::AtomicOutputFile): an
// existing file stays as it was until then, and stays so when anything could
// not be written, when discard() is called or when the writer is destroyed
// by an exception. A link at the final name is replaced, never written
// through.
//
// Lines are UTF-8 and written as Windows-1252 ("?" for a character the code
// page lacks) unless the writer is made for UTF-8 output (KML). The text file
// ends lines with CR LF, the zip entry with a bare LF.

#include "foundation/AtomicOutputFile.h"
#include "foundation/ModuleErrorHandler.h"

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

namespace App {

class BlockDeflater;

enum class OutputEncoding {
    Ansi,  // Windows-1252
    Utf8,
};

class StreamWriter : public ModuleErrorHandler {
public:
    StreamWriter(std::string path, OutputEncoding encoding);
    virtual ~StreamWriter() = default;
    StreamWriter(const StreamWriter&) = delete;
    StreamWriter& operator=(const StreamWriter&) = delete;

    // Writes the line and its line end; nothing when the output is not open
    // or a write has failed.
    virtual void writeLine(const std::string& line) = 0;
    // writeLine for a line the caller knows to be ASCII (the same bytes in
    // every encoding), which is then not checked again.
    virtual void writeAsciiLine(const std::string& line) { writeLine(line); }

    // An ASCII line written in place: room for at most maxBytes characters,
    // which the caller fills from the start, then endAsciiLine with the end
    // of what it wrote, which writes the line and its line end as
    // writeAsciiLine does. A room not ended writes nothing; a later write or
    // room gives it up. Nothing is written when the output is not open or a
    // write has failed. A text writer gives a room of up to LINE_ROOM_BYTES
    // in its own block; any other room is a line of the writer's own.
    static constexpr std::size_t LINE_ROOM_BYTES = std::size_t{1} << 12;
    virtual char* asciiLineRoom(std::size_t maxBytes);
    virtual void endAsciiLine(const char* end);

    // indent blanks, then the line; the line alone for indent <= 0.
    void writeIndented(const std::string& line, int indent);

    // Completes the output and puts it in place; false, with an error
    // added, when anything could not be written (nothing is put in place
    // then). Later lines are not written. Called by the destructor when not
    // called before, unless an exception is unwinding.
    virtual bool close() = 0;
    // Drops the output: the final file stays as it was. Later lines are not
    // written.
    virtual void discard() = 0;

    // The output path (the archive for a zip writer).
    const std::string& path() const;

protected:
    std::string encode(std::string_view text) const;

    // Whether the writer is being destroyed by an exception that began
    // after it was made.
    bool unwinding() const;

    std::string path_;
    OutputEncoding encoding_;

private:
    int exceptionsAtStart_;
    std::string room_;  // the in-place line of a writer without its own block
    bool roomGiven_ = false;
};

class TextStreamWriter final : public StreamWriter {
public:
    // Creates the file, to replace an existing one.
    explicit TextStreamWriter(const std::string& path, OutputEncoding encoding = OutputEncoding::Ansi);
    ~TextStreamWriter() override;

    void writeLine(const std::string& line) override;
    void writeAsciiLine(const std::string& line) override;
    // Text without a line end, for a line too long to hold whole (a polygon
    // of millions of vertices on one line): the next line written ends it.
    void writePart(const std::string& text);
    // The room is in the writer's block itself: the line is not copied.
    char* asciiLineRoom(std::size_t maxBytes) override;
    void endAsciiLine(const char* end) override;
    bool close() override;
    void discard() override;

private:
    void writeFailed();
    // The text in the output's encoding added to the block.
    void appendText(const std::string& text);
    // The bytes added to the block, first handing it to the file when they
    // do not fit; bytes longer than a block go to the file as they are.
    void append(const char* data, std::size_t size);
    // The line end, and the block to the file once it is full.
    void endLine();
    // Hands the gathered lines to the file.
    void writeBlock();

    std::unique_ptr<Utils::AtomicOutputFile> output_;
    std::FILE* file_ = nullptr;  // output_'s stream while open
    bool failed_ = false;
    // The gathered lines: used_ bytes of BLOCK_CAPACITY. Below
    // TEXT_BLOCK_BYTES after every line, so a line room always fits.
    std::unique_ptr<char[]> block_;
    std::size_t used_ = 0;
    // The room given while nothing is written, and where the last room is.
    std::unique_ptr<char[]> idleRoom_;
    enum class Room { None, Block, Idle, Base } roomKind_ = Room::None;
    Utils::WritebackPacer writeback_;
};

class ZipStreamWriter final : public StreamWriter {
public:
    // Creates the archive, to replace an existing file, with one entry of
    // that name stamped with the current local time.
    ZipStreamWriter(const std::string& archivePath, const std::string& entryName,
                    OutputEncoding encoding = OutputEncoding::Ansi);
    ~ZipStreamWriter() override;

    void writeLine(const std::string& line) override;
    bool close() override;
    void discard() override;

private:
    // Closes the entry (its data ended when complete) and the archive;
    // false when that failed.
    bool closeArchive(bool complete);

    std::unique_ptr<Utils::AtomicOutputFile> output_;
    std::string entryName_;
    void* zip_ = nullptr;  // zipFile
    std::unique_ptr<BlockDeflater> deflater_;  // the entry's data, deflated here
    bool entryOpen_ = false;
    bool failed_ = false;
};

std::unique_ptr<TextStreamWriter> newTextStreamWriter(const std::string& path,
                                                      OutputEncoding encoding = OutputEncoding::Ansi);
std::unique_ptr<ZipStreamWriter> newZipStreamWriter(const std::string& archivePath, const std::string& entryName,
                                                    OutputEncoding encoding = OutputEncoding::Ansi);

}  // namespace App
