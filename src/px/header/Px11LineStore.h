#pragma once

// The lines of a compact list, one behind the other in chunks that never
// move: each as its length and its bytes, packed when that is shorter (its
// first character, a record identifier's letter, as it is, then the rest
// as pack gives it: four bits for each of the digits and *+,-. , the
// characters of a line of numbers, twelve for any other byte), and given
// back byte for byte.
//
// A line is named by its place. add(text) stores once the copies of a text
// given one after the other (the entities of one line); line(place) and
// fields(place) give it back, and its fields cut once, to the calls that
// follow for it on the thread.

#include "px/values/Px11FieldSplit.h"
#include "px/values/SharedText.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Domain::Px11 {

// The fields of a line as FieldSplit cuts it: [n] is field n, from 1,
// empty past the last the line has. Given by their spans, or, for a line
// cut at its commas alone, by its bounds: field n runs from the byte after
// bounds[n - 1] to bounds[n], bounds[0] the place before the line (~0) and
// bounds[count] its end.
class Px11LineFields {
public:
    constexpr Px11LineFields(std::string_view line, const FieldSpan* spans, std::size_t count)
        : line_(line), spans_(spans), count_(count)
    {
    }
    constexpr Px11LineFields(std::string_view line, const std::uint32_t* bounds, std::size_t count)
        : line_(line), bounds_(bounds), count_(count)
    {
    }
    // The fields the line has.
    std::size_t size() const { return count_; }
    std::string_view operator[](std::size_t n) const
    {
        if (n - 1 >= count_)
            return {};
        if (bounds_) {
            const std::uint32_t begin = bounds_[n - 1] + 1;
            return {line_.data() + begin, bounds_[n] - begin};
        }
        const FieldSpan span = spans_[n - 1];
        return {line_.data() + span.offset, span.length};
    }

private:
    std::string_view line_;
    const FieldSpan* spans_ = nullptr;
    const std::uint32_t* bounds_ = nullptr;
    std::size_t count_;
};

class Px11LineStore {
public:
    using Place = std::uint64_t;
    // The place of an empty line, which holds no bytes.
    static constexpr Place EMPTY = ~Place{0};
    // Lines go into chunks of this many bytes; a longer one has a chunk of
    // its own.
    static constexpr std::size_t CHUNK_BYTES = std::size_t{256} << 10;
    // Places are below this: 18 bits name where a line starts in its chunk
    // (within its first CHUNK_BYTES), 22 the chunk.
    static constexpr Place MOST_PLACES = (Place{1} << 40) - 1;

    Px11LineStore();
    Px11LineStore(const Px11LineStore& other);
    Px11LineStore(Px11LineStore&& other) noexcept;
    Px11LineStore& operator=(Px11LineStore other) noexcept;

    // The place of the text, stored unless it is a copy of the last one
    // stored or given back.
    Place add(std::string_view text);
    // The place of the text when it is the last one stored (where it was,
    // with the same characters) or a copy of the last one given back;
    // EMPTY for an empty one. False for any other text.
    bool knownPlace(std::string_view text, Place& place) const;
    // The line at place.
    SharedText line(Place place) const;
    // The fields of the line at place, seen until another line is cut or
    // unpacked on this thread: a line is cut once for the calls that follow
    // for it.
    const Px11LineFields& fields(Place place) const
    {
        const LastFields& last = lastFields_;
        if (last.identity != identity_ || last.place != place)
            cutFields(place);
        return last.fields;
    }
    // The other store's lines behind these, the other left empty: the
    // places of its lines move by the shift returned.
    Place append(Px11LineStore&& other);
    void clear();
    void swap(Px11LineStore& other) noexcept;
    // The bytes the chunks hold.
    std::size_t bytesUsed() const;

    // The packed form of a line (its bytes, without its length) into out,
    // sized to it; false, with out unchanged, when it would not be shorter
    // than the line. unpack gives the line of size characters back.
    static bool pack(std::string_view line, std::vector<std::uint8_t>& out);
    static std::string unpack(std::span<const std::uint8_t> packed, std::size_t size);

private:
    struct Chunk {
        std::unique_ptr<std::uint8_t[]> bytes;
        std::size_t size = 0;
        std::size_t used = 0;
    };
    // A new last chunk with room for bytes at least.
    void addChunk(std::size_t bytes);
    // The fields this thread gave last, of the line at place in the store
    // of identity (none while identity is 0): the calls for the entities
    // of one line find them here.
    struct LastFields {
        std::uint64_t identity = 0;
        Place place = EMPTY;
        Px11LineFields fields{std::string_view(), static_cast<const FieldSpan*>(nullptr), 0};
    };
    static thread_local LastFields lastFields_;
    bool knownOther(std::string_view text, Place& place) const;
    // fields, the line cut into lastFields_.
    void cutFields(Place place) const;
    // The line at place, seen until the next call on this thread.
    inline std::string_view viewLine(Place place) const;
    // The bytes of the line at place (not EMPTY) behind its head, read
    // into head.
    inline const std::uint8_t* lineAt(Place place, std::uint64_t& head) const;
    static std::uint64_t newIdentity();

    std::vector<Chunk> chunks_;
    // Names this store's lines in what a thread last gave back: a new one
    // for every new set of lines (a copy, a cleared store).
    std::uint64_t identity_;
    // Where the last text stored was, its size, its place and the bytes it
    // takes there: not a holder of its block, which a reading then writes
    // its next line into. A text where it was, of its size, is the last
    // one again when its bytes as stored are the same (the entities of one
    // line give it one after the other, and a line may come twice).
    struct LastStored {
        const char* data = nullptr;
        std::size_t size = 0;
        Place place = EMPTY;
        std::size_t bytes = 0;
    };
    LastStored last_;
};

inline constinit thread_local Px11LineStore::LastFields Px11LineStore::lastFields_{};

}  // namespace Domain::Px11
