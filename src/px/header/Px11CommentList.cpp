/*
 * Packs comments into byte chunks and makes them again on reading. Each one enters through
 * pushComment, which has store write one entry to the last chunk and one line number, and keeps
 * the object itself in whole_ when its text is not enough. Reading goes through stored, which
 * walks to the entry from the nearest kept place. size_ is also the index of the next comment, so
 * it decides when store begins a new place or block of line numbers. last_ and numbers_ point into
 * storage the vectors own and must follow every change of it.
 */
#include "px/header/Px11CommentList.h"

#include "px/values/Px11Text.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

namespace Domain::Px11 {

namespace {

// A number ahead of a text: seven bits a byte, low first, the high bit set
// on all but the last. Of a comment, its text's length twice, or the place
// of one stored whole twice and one.
std::size_t numberBytes(std::size_t n)
{
    std::size_t bytes = 1;
    while (n >= 0x80) {
        n >>= 7;
        ++bytes;
    }
    return bytes;
}

// For example, a text of 150 bytes gives the number 300, written as 0xAC 0x02: the low seven bits
// (44) with the high bit set, then 2.
char* writeNumber(char* at, std::size_t n)
{
    while (n >= 0x80) {
        *at++ = static_cast<char>(static_cast<unsigned char>(n) | 0x80);
        n >>= 7;
    }
    *at++ = static_cast<char>(n);
    return at;
}

const char* readNumber(const char* at, std::size_t& n)
{
    n = 0;
    for (unsigned shift = 0;; shift += 7) {
        const auto byte = static_cast<unsigned char>(*at++);
        n |= static_cast<std::size_t>(byte & 0x7F) << shift;
        if (byte < 0x80)
            return at;
    }
}

}  // namespace

Px11CommentList::Px11CommentList(const Px11CommentList& other)
    : size_(other.size_), places_(other.places_), whole_(other.whole_)
{
    lineNumbers_.reserve(other.lineNumbers_.size());
    for (const auto& numbers : other.lineNumbers_) {
        lineNumbers_.push_back(std::make_unique_for_overwrite<std::int32_t[]>(NUMBERS));
        std::memcpy(lineNumbers_.back().get(), numbers.get(), NUMBERS * sizeof(std::int32_t));
    }
    chunks_.reserve(other.chunks_.size());
    for (const Chunk& chunk : other.chunks_) {
        Chunk copy;
        // The copy is cut to the bytes used, so its chunks are full and the next store into it
        // opens a new one.
        copy.bytes = std::make_unique_for_overwrite<char[]>(chunk.used);
        std::memcpy(copy.bytes.get(), chunk.bytes.get(), chunk.used);
        copy.size = copy.used = chunk.used;
        chunks_.push_back(std::move(copy));
    }
    // These must point into this list's own chunks, or a later store would write into the other
    // list.
    last_ = chunks_.empty() ? nullptr : &chunks_.back();
    numbers_ = lineNumbers_.empty() ? nullptr : lineNumbers_.back().get();
}

void Px11CommentList::clear()
{
    lineNumbers_.clear();
    size_ = 0;
    places_.clear();
    chunks_.clear();
    whole_.clear();
    last_ = nullptr;
    numbers_ = nullptr;
}

void Px11CommentList::swap(Px11CommentList& other) noexcept
{
    lineNumbers_.swap(other.lineNumbers_);
    std::swap(size_, other.size_);
    places_.swap(other.places_);
    chunks_.swap(other.chunks_);
    whole_.swap(other.whole_);
    // The chunks stay where they are.
    std::swap(last_, other.last_);
    std::swap(numbers_, other.numbers_);
}

// Inline in pushComment, as pushComment is in push_back.
[[gnu::always_inline]] inline bool Px11CommentList::madeAgainFromText(const HC_Comment_general& comment)
{
    // The length is compared first, so a differing line is mostly found without comparing text:
    // "CC,0,0,0,Hello" has 14 characters, 9 of the start and 5 of the text.
    const std::string_view line = comment.lineText.view();
    return comment.crsContextRef == 0 && comment.crsContextName.empty() && comment.epsgVersion.empty()
        && line.size() == LINE_START.size() + comment.comment.size() && line.starts_with(LINE_START)
        && line.substr(LINE_START.size()) == comment.comment;
}

void Px11CommentList::addChunk(std::size_t bytes)
{
    // A place has 32 bits, 18 of them for the offset, which leaves 14 for the chunk's index.
    if (chunks_.size() == MOST_CHUNKS)
        throw std::length_error("too many comments");
    Chunk chunk;
    chunk.size = std::max(bytes, last_ ? std::min(2 * last_->size, CHUNK_BYTES) : FIRST_CHUNK_BYTES);
    chunk.bytes = std::make_unique_for_overwrite<char[]>(chunk.size);
    chunks_.push_back(std::move(chunk));
    // push_back may have moved the Chunk objects, though not their bytes, so last_ is taken anew.
    last_ = &chunks_.back();
}

void Px11CommentList::store(std::string_view text, std::size_t number, std::int32_t lineNumber)
{
    const std::size_t bytes = numberBytes(number) + text.size();
    if (!last_ || last_->size - last_->used < bytes) [[unlikely]]
        addChunk(bytes);
    Chunk& chunk = *last_;
    // This comes after addChunk, so the place names the chunk that really receives the entry.
    // Offset 100 in chunk 3 becomes 3 * 262144 + 100 = 786532.
    if (size_ % STRIDE == 0) [[unlikely]]
        places_.push_back(static_cast<std::uint32_t>((chunks_.size() - 1) << OFFSET_BITS | chunk.used));
    if (size_ % NUMBERS == 0) [[unlikely]] {
        lineNumbers_.push_back(std::make_unique_for_overwrite<std::int32_t[]>(NUMBERS));
        numbers_ = lineNumbers_.back().get();
    }
    char* const at = writeNumber(chunk.bytes.get() + chunk.used, number);
    // An empty text may have no data at all; most are short.
    if (text.size() <= 16)
        copyShortText(at, text.data(), text.size());
    else if (text.size() <= 32)
        copyMiddleText(at, text.data(), text.size());
    else
        std::memcpy(at, text.data(), text.size());
    chunk.used += bytes;
    numbers_[size_ & (NUMBERS - 1)] = lineNumber;
    ++size_;
}

Px11CommentList::Stored Px11CommentList::stored(std::size_t i) const
{
    // From the last place kept, over the comments between.
    const std::uint32_t place = places_[i / STRIDE];
    std::size_t chunk = place >> OFFSET_BITS;
    std::size_t offset = place & (CHUNK_BYTES - 1);
    std::size_t number = 0;
    // Comment 130 starts from places_[2], the place of comment 128, and steps over two entries.
    for (std::size_t k = i % STRIDE;; --k) {
        // An entry never spans two chunks. The end is tested against used, not size, because a
        // chunk may keep an unused tail when the next entry did not fit.
        if (offset == chunks_[chunk].used) {
            ++chunk;
            offset = 0;
        }
        const char* const at = chunks_[chunk].bytes.get() + offset;
        const char* const text = readNumber(at, number);
        // An odd number has no text behind it, so only the number itself is stepped over.
        const std::size_t length = (number & 1) ? 0 : number >> 1;
        if (k == 0)
            return (number & 1) ? Stored{{}, true, number >> 1} : Stored{{text, length}, false, 0};
        offset += static_cast<std::size_t>(text - at) + length;
    }
}

template <class From>
[[gnu::always_inline]] inline void Px11CommentList::pushComment(From&& comment)
{
    const std::int32_t lineNumber = comment.lineNumber;
    if (madeAgainFromText(comment)) [[likely]] {
        store(comment.comment, comment.comment.size() << 1, lineNumber);
        return;
    }
    // whole_.size() is the place the comment is about to take, so this must run before the
    // push_back. The first one stored whole gets number 1, the second 3.
    store({}, whole_.size() << 1 | 1, lineNumber);
    whole_.push_back(std::forward<From>(comment));
}

void Px11CommentList::push_back(const HC_Comment_general& comment)
{
    pushComment(comment);
}

void Px11CommentList::push_back(HC_Comment_general&& comment)
{
    pushComment(std::move(comment));
}

void Px11CommentList::append(Px11CommentList&& other)
{
    if (empty() && whole_.empty() && chunks_.empty()) {
        swap(other);
        return;
    }
    // Each comment is made again and pushed anew, since places and whole_ indices of the other
    // list do not hold in this one.
    for (std::size_t i = 0; i < other.size(); ++i)
        push_back(other[i]);
    other.clear();
}

const HC_Comment_general Px11CommentList::operator[](std::size_t i) const
{
    const Stored s = stored(i);
    if (s.whole)
        return whole_[s.wholePlace];
    std::string line;
    line.reserve(LINE_START.size() + s.text.size());
    line.append(LINE_START).append(s.text);
    HC_Comment_general comment(SharedText(line), lineNumber(i));
    comment.comment.assign(s.text);
    return comment;
}

std::string_view Px11CommentList::text(std::size_t i) const
{
    const Stored s = stored(i);
    return s.whole ? std::string_view(whole_[s.wholePlace].comment) : s.text;
}

std::int32_t Px11CommentList::lineNumber(std::size_t i) const
{
    // Comment 5000 is in block 1 at 904.
    return lineNumbers_[i >> NUMBER_SHIFT][i & (NUMBERS - 1)];
}

bool Px11CommentList::storedWhole(std::size_t i) const
{
    return stored(i).whole;
}

}  // namespace Domain::Px11
