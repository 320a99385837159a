#pragma once

// Where the entities of the header records that wait for the header's end
// are held, one list per record kind, until the reader hands them to the
// header. A list is made of chunks that never move: a new chunk is added
// when the last is full (each twice the one before, up to about 36 MB), so
// the memory grows with the entities and never by a copy of them all. A
// record's entities lie together in one chunk; their place is the chunk and
// the first one's offset in it. moveIntoHeader moves every list, in order,
// behind what the header lists hold, giving each chunk back as it is
// emptied.

#include "px/values/Px11RecordDefinitions.h"

#include <array>
#include <cstdint>
#include <memory>

namespace Domain {

class Px11Header;

struct PxParkedPlace {
    std::uint32_t chunk = 0;
    std::uint32_t offset = 0;
};

class PxParkedListBase {
public:
    virtual ~PxParkedListBase() = default;
    virtual void moveIntoHeader(Px11Header& header) = 0;
};

class PxParking {
public:
    // The list of a kind (1 .. 163), made on first use.
    template <class List>
    List& list(std::int32_t kind)
    {
        std::unique_ptr<PxParkedListBase>& slot = lists_.at(static_cast<std::size_t>(kind));
        if (!slot)
            slot = std::make_unique<List>();
        return static_cast<List&>(*slot);
    }
    void moveIntoHeader(Px11Header& header)
    {
        for (std::unique_ptr<PxParkedListBase>& list : lists_)
            if (list)
                list->moveIntoHeader(header);
    }

private:
    std::array<std::unique_ptr<PxParkedListBase>, PX11_RECORD_KIND_COUNT + 1> lists_;
};

}  // namespace Domain
