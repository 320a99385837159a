#pragma once

// The sink a Logger hands its finished lines to.
//
// A sink receives whole lines, already formatted by the logger (time stamp,
// level tag and indent in front of the text). Sinks are owned by their
// logger and deleted through the virtual destructor. Lines may arrive from
// the UI thread and from one worker thread at the same time; a sink that
// touches shared state serialises its own calls.

#include <atomic>
#include <string>
#include <string_view>

class LogStream {
public:
    LogStream() = default;
    LogStream(const LogStream&) = delete;
    LogStream& operator=(const LogStream&) = delete;
    virtual ~LogStream() = default;

    // Writes one finished line (no line end included).
    virtual void writeLine(const std::string& text) = 0;

    // Empties the sink.
    virtual void clear() = 0;

    // A progress line that may replace the sink's last line. prefixLength is
    // the number of characters of the logger's prefix in front of the text;
    // matchLength says how much of the text after it decides the replacement
    // (see progressLineReplaces). progressToFile tells file sinks whether to
    // keep progress lines at all; a file keeps each one as a line of its own.
    virtual void updateLine(const std::string& text, int matchLength, int prefixLength, bool progressToFile) = 0;

    // False once the sink found it cannot work; Logger::addStream refuses
    // such a sink.
    bool isOk() const { return ok_.load(); }
    void setNotOk() { ok_.store(false); }

private:
    std::atomic<bool> ok_{true};
};

// The rule by which a progress line replaces the last line shown: always
// when matchLength is below 1; otherwise when the matchLength characters
// of the new line that follow its first prefixLength characters equal the
// characters at the same place of the last line (over the new line's piece,
// which is shorter when the new line ends first). The comparison starts
// after the prefix, so lines whose time stamps differ still match.
// Characters are Unicode code points.
bool progressLineReplaces(std::string_view lastLine, std::string_view newLine, int matchLength, int prefixLength);
