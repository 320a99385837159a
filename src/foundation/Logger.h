#pragma once

// Turns messages into formatted lines and hands every line to each sink.
//
// With time stamps on, a line is "yyyy-mm-dd hh:nn:ss" local time, a blank,
// the level tag ("" or "ERROR"), ": ", the indent blanks and the text; with
// time stamps off it is the indent blanks and the text. A message is split
// at every line feed and each piece becomes a line; all lines of a message
// reach one sink before any reaches the next.
//
// The logger takes no lock of its own: sinks are added while no other
// thread logs, after which the UI thread and one worker may log at the same
// time (each sink serialises itself).

#include "foundation/LogStream.h"

#include <memory>
#include <string>
#include <vector>

class Logger {
public:
    explicit Logger(bool timeStamps);
    Logger(const Logger&) = delete;
    Logger& operator=(const Logger&) = delete;
    // Deletes the sinks in the order they were added.
    ~Logger();

    // Takes the sink over. An ok sink is appended and its index returned
    // (the number of sinks before it); a sink that is not ok is deleted and
    // -1 is returned.
    int addStream(LogStream* stream);
    int addStream(std::unique_ptr<LogStream> stream);

    // A FileLogStream on the path; -1 when the file cannot be opened.
    int addFileStream(const std::string& path, bool keepOpen);

    void log(const std::string& text, int indent = 0);
    void logLines(const std::vector<std::string>& texts, int indent = 0);
    void logError(const std::string& text, int indent = 0);

    // A progress line (not split at line feeds): each sink's updateLine gets
    // the formatted line, matchLength and the prefix length.
    void logUpdate(const std::string& text, int matchLength, int indent = 0);

    // "dddd dd mmmm yyyy - hh:nn:ss", for callers that print a full date.
    std::string longDateFormat() const;

    bool timeStamps() const { return timeStamps_; }
    int streamCount() const { return static_cast<int>(streams_.size()); }

private:
    // The prefix of one line; the time is read anew at each call.
    std::string prefix(const std::string& tag, int indent) const;
    void write(const std::string& tag, const std::string& text, int indent);

    std::vector<std::unique_ptr<LogStream>> streams_;
    bool timeStamps_;
    const bool progressLinesToFiles_ = true;
    const std::string longDateFormat_ = "dddd dd mmmm yyyy - hh:nn:ss";
};

namespace App {

// A logger with one FileLogStream; the caller owns it. The logger is
// returned also when the file could not be opened (it then has no sink).
std::unique_ptr<Logger> newFileLogger(const std::string& path, bool timeStamps, bool keepOpen);

}  // namespace App
