#pragma once

// A log sink that appends lines to a text file.
//
// Lines are written in Windows-1252 (a character the code page lacks
// becomes "?") and end with CR LF. With keep open the file stays open from
// construction to destruction and each line is flushed; without it the file
// is opened for each line and closed again. Every file operation runs under
// a re-entrant lock, so lines of different threads never mix.

#include "foundation/LogStream.h"

#include <cstdio>
#include <mutex>
#include <string>

class FileLogStream : public LogStream {
public:
    // Opens the file for appending (creating it when missing); a file that
    // cannot be opened leaves the sink not ok.
    FileLogStream(std::string path, bool keepOpen);
    ~FileLogStream() override;

    void writeLine(const std::string& text) override;
    // Empties the file.
    void clear() override;
    // Writes the line as writeLine does when progressToFile is set, else
    // nothing; a file never replaces a line.
    void updateLine(const std::string& text, int matchLength, int prefixLength, bool progressToFile) override;

    const std::string& path() const { return path_; }

private:
    void closeStream();

    std::string path_;
    bool keepOpen_;
    std::FILE* stream_ = nullptr;
    // With keep open: set once an open, write or flush failed; later lines
    // are dropped.
    bool failed_ = false;
    std::recursive_mutex lock_;
};
