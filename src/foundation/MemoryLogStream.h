#pragma once

// A log sink that keeps its lines in memory.
//
// Progress lines replace the last line by progressLineReplaces, as the log
// windows do; with no line yet they are appended. Safe to use from several
// threads.

#include "foundation/LogStream.h"

#include <cstddef>
#include <mutex>
#include <string>
#include <vector>

class MemoryLogStream : public LogStream {
public:
    MemoryLogStream() = default;

    void writeLine(const std::string& text) override;
    void clear() override;
    void updateLine(const std::string& text, int matchLength, int prefixLength, bool progressToFile) override;

    // A copy of the lines held now.
    std::vector<std::string> lines() const;
    std::size_t lineCount() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
};
