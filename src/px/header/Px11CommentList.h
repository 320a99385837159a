#pragma once

// The header list of the general comments (CC,0,0,0), which a file may hold
// after every record: small for their count. Each comment is its line
// number (4 bytes) and its text's bytes behind their length, one after the
// other in chunks that never move, with the place of every STRIDE-th
// comment's text kept to find the others from; its line is made again as
// "CC,0,0,0," and the text. A comment that cannot be made again so (its
// line is another, it holds a CRS context or an EPSG version) is stored
// whole beside them, its place among those written where its text would
// be.
//
// Comments are taken out by value (list[i], iteration, back()); text(i)
// and lineNumber(i) read one where it is stored.

#include "px/header/Px11CompactList.h"
#include "px/header/Px11EntitiesHC.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace Domain::Px11 {

class Px11CommentList {
public:
    using value_type = HC_Comment_general;
    // The line a comment is made again from: this, then its text.
    static constexpr std::string_view LINE_START = "CC,0,0,0,";
    // The bytes a comment takes beside its text and the text's length.
    static constexpr std::size_t SLOT_BYTES = 4;

    using const_iterator = Px11ValueIterator<Px11CommentList>;

    Px11CommentList() = default;
    Px11CommentList(const Px11CommentList& other);
    Px11CommentList(Px11CommentList&& other) noexcept { swap(other); }
    Px11CommentList& operator=(Px11CommentList other) noexcept
    {
        swap(other);
        return *this;
    }
    ~Px11CommentList() = default;

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    void clear();
    void swap(Px11CommentList& other) noexcept;

    void push_back(const HC_Comment_general& comment);
    void push_back(HC_Comment_general&& comment);
    // The other list's comments behind these; the other is left empty.
    void append(Px11CommentList&& other);

    // Constant copies, so that a change to one is not mistaken for a change
    // of the list.
    const HC_Comment_general operator[](std::size_t i) const;
    const HC_Comment_general back() const { return (*this)[size() - 1]; }
    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, size()); }

    // The comment's text and line number, where they are stored.
    std::string_view text(std::size_t i) const;
    std::int32_t lineNumber(std::size_t i) const;
    bool storedWhole(std::size_t i) const;

private:
    // Line numbers go into chunks of NUMBERS that never move.
    static constexpr std::size_t NUMBER_SHIFT = 12;
    static constexpr std::size_t NUMBERS = std::size_t{1} << NUMBER_SHIFT;
    // The texts' places kept: every STRIDE-th.
    static constexpr std::size_t STRIDE = 64;
    // Texts go into chunks of FIRST_CHUNK_BYTES, each twice the one before
    // up to CHUNK_BYTES, a longer text into a chunk of its own. A place is
    // a chunk (the high bits) and where in it (OFFSET_BITS).
    static constexpr std::uint32_t OFFSET_BITS = 18;
    static constexpr std::size_t CHUNK_BYTES = std::size_t{1} << OFFSET_BITS;
    static constexpr std::size_t FIRST_CHUNK_BYTES = std::size_t{4} << 10;
    static constexpr std::size_t MOST_CHUNKS = std::size_t{1} << (32 - OFFSET_BITS);
    struct Chunk {
        std::unique_ptr<char[]> bytes;
        std::size_t size = 0;
        std::size_t used = 0;
    };
    // What is stored of a comment: its text, or its place among those
    // stored whole.
    struct Stored {
        std::string_view text;
        bool whole = false;
        std::size_t wholePlace = 0;
    };

    // Whether the comment is its line's text alone, made again from it.
    static bool madeAgainFromText(const HC_Comment_general& comment);
    // Stores a text behind NUMBER (its length twice, or the place of one
    // stored whole twice and one, with no text).
    void store(std::string_view text, std::size_t number, std::int32_t lineNumber);
    // Room for BYTES more in a new chunk.
    void addChunk(std::size_t bytes);
    Stored stored(std::size_t i) const;
    template <class From>
    void pushComment(From&& comment);

    std::vector<std::unique_ptr<std::int32_t[]>> lineNumbers_;
    std::size_t size_ = 0;
    std::vector<std::uint32_t> places_;
    std::vector<Chunk> chunks_;
    // The comments stored whole, in the order they came.
    std::vector<HC_Comment_general> whole_;
    // The last chunk of texts and of line numbers, or none.
    Chunk* last_ = nullptr;
    std::int32_t* numbers_ = nullptr;
};

template <>
struct Px11HeaderListOf<HC_Comment_general> {
    using type = Px11CommentList;
};

}  // namespace Domain::Px11
