#pragma once

// Line writers: the same code writes a plain text file or one text entry of
// a new zip archive (a KMZ file is such an archive).
//
// Failures are collected as error texts through the ModuleErrorHandler base,
// never thrown: after construction hasErrors() tells whether the output could
// be opened, after close() whether every line was written. The output is
// complete only after close() or the destructor.
//
// Lines are UTF-8 and written as Windows-1252 ("?" for a character the code
// page lacks) unless the writer is made for UTF-8 output (KML). The text file
// ends lines with CR LF, the zip entry with a bare LF.

#include "foundation/ModuleErrorHandler.h"

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

namespace App {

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

    // indent blanks, then the line; the line alone for indent <= 0.
    void writeIndented(const std::string& line, int indent);

    // Completes and closes the output; false, with an error added, when
    // anything could not be written. Later lines are not written. Called by
    // the destructor when not called before.
    virtual bool close() = 0;

    // The output path (the archive for a zip writer).
    const std::string& path() const;

protected:
    std::string encode(std::string_view text) const;

    std::string path_;
    OutputEncoding encoding_;
};

class TextStreamWriter final : public StreamWriter {
public:
    // Creates the file, replacing an existing one.
    explicit TextStreamWriter(const std::string& path, OutputEncoding encoding = OutputEncoding::Ansi);
    ~TextStreamWriter() override;

    void writeLine(const std::string& line) override;
    bool close() override;

private:
    void writeFailed();
    // Hands the gathered lines to the file.
    void writeBlock();

    std::FILE* file_ = nullptr;
    bool failed_ = false;
    std::string block_;
};

class ZipStreamWriter final : public StreamWriter {
public:
    // Creates the archive, replacing an existing file, with one entry of
    // that name stamped with the current local time.
    ZipStreamWriter(const std::string& archivePath, const std::string& entryName,
                    OutputEncoding encoding = OutputEncoding::Ansi);
    ~ZipStreamWriter() override;

    void writeLine(const std::string& line) override;
    bool close() override;

private:
    std::string entryName_;
    void* zip_ = nullptr;  // zipFile
    bool entryOpen_ = false;
    bool failed_ = false;
};

std::unique_ptr<TextStreamWriter> newTextStreamWriter(const std::string& path,
                                                      OutputEncoding encoding = OutputEncoding::Ansi);
std::unique_ptr<ZipStreamWriter> newZipStreamWriter(const std::string& archivePath, const std::string& entryName,
                                                    OutputEncoding encoding = OutputEncoding::Ansi);

}  // namespace App
