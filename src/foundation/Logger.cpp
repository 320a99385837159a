/*
 * Every message ends in a loop over the sinks. log, logLines and logError go through write, which
 * splits the text and puts a prefix before each piece; logUpdate leaves the text whole and passes
 * the prefix length along, so that a sink can compare what follows the time stamp. The prefix is
 * built again for each line and sink, so one message may show different seconds in two sinks.
 */
#include "foundation/Logger.h"

#include "foundation/DateTimeUtils.h"
#include "foundation/FileLogStream.h"

#include <cstddef>
#include <utility>

namespace {

const char* const kLineTimeFormat = "yyyy-mm-dd hh:nn:ss";
const char* const kErrorTag = "ERROR";

}  // namespace

Logger::Logger(bool timeStamps) : timeStamps_(timeStamps) {}

Logger::~Logger()
{
    // Reset one by one because the standard does not fix the order in which a vector destroys its
    // elements.
    for (auto& stream : streams_)
        stream.reset();
}

int Logger::addStream(LogStream* stream)
{
    return addStream(std::unique_ptr<LogStream>(stream));
}

int Logger::addStream(std::unique_ptr<LogStream> stream)
{
    // A refused sink dies with the parameter, so a caller who passed a raw pointer must not use it
    // after -1.
    if (!stream || !stream->isOk())
        return -1;
    streams_.push_back(std::move(stream));
    return static_cast<int>(streams_.size()) - 1;
}

int Logger::addFileStream(const std::string& path, bool keepOpen)
{
    return addStream(std::make_unique<FileLogStream>(path, keepOpen));
}

std::string Logger::prefix(const std::string& tag, int indent) const
{
    // A negative indent counts as 0; cast directly to size_t it would ask for a huge string.
    const std::string blanks(indent > 0 ? static_cast<std::size_t>(indent) : 0, ' ');
    if (!timeStamps_)
        return blanks;
    return Utils::formatDateTime(kLineTimeFormat, Utils::now()) + " " + tag + ": " + blanks;
}

void Logger::write(const std::string& tag, const std::string& text, int indent)
{
    for (auto& stream : streams_) {
        // "a\n" gives the line "a" and an empty one, and an empty text still gives one line.
        std::size_t start = 0;
        while (true) {
            const std::size_t end = text.find('\n', start);
            const std::string piece = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
            stream->writeLine(prefix(tag, indent) + piece);
            if (end == std::string::npos)
                break;
            start = end + 1;
        }
    }
}

void Logger::log(const std::string& text, int indent)
{
    write("", text, indent);
}

void Logger::logLines(const std::vector<std::string>& texts, int indent)
{
    for (const auto& text : texts)
        write("", text, indent);
}

void Logger::logError(const std::string& text, int indent)
{
    write(kErrorTag, text, indent);
}

void Logger::logUpdate(const std::string& text, int matchLength, int indent)
{
    for (auto& stream : streams_) {
        const std::string p = prefix("", indent);
        // The prefix is ASCII, so its bytes are its characters.
        stream->updateLine(p + text, matchLength, static_cast<int>(p.size()), progressLinesToFiles_);
    }
}

std::string Logger::longDateFormat() const
{
    return longDateFormat_;
}

namespace App {

std::unique_ptr<Logger> newFileLogger(const std::string& path, bool timeStamps, bool keepOpen)
{
    auto logger = std::make_unique<Logger>(timeStamps);
    logger->addFileStream(path, keepOpen);
    return logger;
}

}  // namespace App
