/*
 * Appends log lines to a file in one of two ways chosen at construction: through a stream held
 * open, or by opening and closing the file for each line. With the held stream the first failure
 * is remembered and ends the output; otherwise each call tries afresh. Opening, writing, clearing
 * and closing all happen under the lock.
 */
#include "foundation/FileLogStream.h"

#include "foundation/TextEncoding.h"

#include <utility>

namespace {

bool writeAll(std::FILE* f, const std::string& bytes)
{
    return std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size() && std::fflush(f) == 0;
}

}  // namespace

FileLogStream::FileLogStream(std::string path, bool keepOpen) : path_(std::move(path)), keepOpen_(keepOpen)
{
    std::lock_guard<std::recursive_mutex> guard(lock_);
    stream_ = std::fopen(path_.c_str(), "ab");
    if (!stream_) {
        setNotOk();
        failed_ = true;
        return;
    }
    // The opening above then served to create the file and to find out whether it can be written.
    if (!keepOpen_)
        closeStream();
}

FileLogStream::~FileLogStream()
{
    std::lock_guard<std::recursive_mutex> guard(lock_);
    closeStream();
}

void FileLogStream::closeStream()
{
    if (stream_) {
        if (std::fclose(stream_) != 0)
            failed_ = true;
        stream_ = nullptr;
    }
}

void FileLogStream::writeLine(const std::string& text)
{
    std::lock_guard<std::recursive_mutex> guard(lock_);
    const std::string bytes = Utils::toAnsi(text) + "\r\n";
    if (keepOpen_) {
        if (failed_ || !stream_)
            return;
        if (!writeAll(stream_, bytes))
            failed_ = true;
        return;
    }
    // Opened per line: a failure loses this line only.
    std::FILE* f = std::fopen(path_.c_str(), "ab");
    if (!f)
        return;
    writeAll(f, bytes);
    std::fclose(f);
}

void FileLogStream::clear()
{
    std::lock_guard<std::recursive_mutex> guard(lock_);
    if (keepOpen_) {
        if (failed_ || !stream_)
            return;
        // Closed first, then opened again with "wb", which cuts the file to zero length; later
        // lines go through the new stream.
        closeStream();
        stream_ = std::fopen(path_.c_str(), "wb");
        if (!stream_)
            failed_ = true;
        return;
    }
    if (std::FILE* f = std::fopen(path_.c_str(), "wb"))
        std::fclose(f);
}

void FileLogStream::updateLine(const std::string& text, int /*matchLength*/, int /*prefixLength*/,
                               bool progressToFile)
{
    // writeLine() takes the same lock again, hence the recursive mutex.
    std::lock_guard<std::recursive_mutex> guard(lock_);
    if (progressToFile)
        writeLine(text);
}
