/*
 * Keeps the lines in a vector behind one mutex, which each method holds for its whole body, so a
 * reader gets a consistent copy while other threads write.
 */
#include "foundation/MemoryLogStream.h"

void MemoryLogStream::writeLine(const std::string& text)
{
    std::lock_guard<std::mutex> guard(mutex_);
    lines_.push_back(text);
}

void MemoryLogStream::clear()
{
    std::lock_guard<std::mutex> guard(mutex_);
    lines_.clear();
}

void MemoryLogStream::updateLine(const std::string& text, int matchLength, int prefixLength,
                                 bool /*progressToFile*/)
{
    std::lock_guard<std::mutex> guard(mutex_);
    // The empty test must come first, as back() needs an element. Comparison and replacement share
    // one lock, so no line slips in between.
    if (!lines_.empty() && progressLineReplaces(lines_.back(), text, matchLength, prefixLength))
        lines_.back() = text;
    else
        lines_.push_back(text);
}

std::vector<std::string> MemoryLogStream::lines() const
{
    std::lock_guard<std::mutex> guard(mutex_);
    return lines_;
}

std::size_t MemoryLogStream::lineCount() const
{
    std::lock_guard<std::mutex> guard(mutex_);
    return lines_.size();
}
