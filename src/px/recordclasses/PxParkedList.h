#pragma once

// Where the waiting entities of a kind wait (PxParking.h): the header list
// of each entity type, and the parked list of a kind, plain or compact.

#include "px/header/Px11HeaderRecords.h"
#include "px/records/PxParking.h"
#include "px/records/PxStoredChecks.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

namespace Domain {

class PxRecordsVariantData;

// The header list of an entity type, chosen by overload.
#define MARVOLEN_PX11_HEADER_LIST(container, Class, member)                                       \
    inline Px11::Px11HeaderList<Px11::Class>& px11HeaderList(Px11Header& header, const Px11::Class*) \
    {                                                                                         \
        return header.container.member;                                                       \
    }
#define MARVOLEN_PX11_HC_HEADER_LIST(kind, Class, member) MARVOLEN_PX11_HEADER_LIST(hc, Class, member)
#define MARVOLEN_PX11_P1_HEADER_LIST(kind, Class, member) MARVOLEN_PX11_HEADER_LIST(p1, Class, member)
#define MARVOLEN_PX11_P2_HEADER_LIST(kind, Class, member) MARVOLEN_PX11_HEADER_LIST(p2, Class, member)
#define MARVOLEN_PX11_P6_HEADER_LIST(kind, Class, member) MARVOLEN_PX11_HEADER_LIST(p6, Class, member)
MARVOLEN_PX11_HC_LISTS(MARVOLEN_PX11_HC_HEADER_LIST)
MARVOLEN_PX11_P1_LISTS(MARVOLEN_PX11_P1_HEADER_LIST)
MARVOLEN_PX11_P2_LISTS(MARVOLEN_PX11_P2_HEADER_LIST)
MARVOLEN_PX11_P6_LISTS(MARVOLEN_PX11_P6_HEADER_LIST)
#undef MARVOLEN_PX11_HC_HEADER_LIST
#undef MARVOLEN_PX11_P1_HEADER_LIST
#undef MARVOLEN_PX11_P2_HEADER_LIST
#undef MARVOLEN_PX11_P6_HEADER_LIST
#undef MARVOLEN_PX11_HEADER_LIST

// Asks the system to back the bytes at data, not yet touched, with large
// pages where it can: fewer faults when they are filled. A hint only.
void pxAdviseLargePages(void* data, std::size_t bytes);

// The parked entities of one kind (PxParking.h). The entities a record
// reads straight into the list are open at the end of its last chunk until
// the record parks them there (closeOpen) or drops them (dropOpen); nothing
// else is added to the list meanwhile.
template <class Entity>
class PxParkedList final : public PxParkedListBase {
public:
    // The record check of the kind, given by the records that park.
    using Check = void (*)(std::span<Entity>, PxRecordsRefData&, PxRecordsVariantData&);
    void setCheck(Check check) { check_ = check; }

    // Moves the entities in, together in one chunk; returns their place.
    PxParkedPlace park(std::vector<Entity>& entities, std::size_t firstChunkHint = 0)
    {
        std::vector<Entity>& chunk = roomFor(entities.size(), firstChunkHint);
        const PxParkedPlace place{static_cast<std::uint32_t>(chunks_.size() - 1),
                                  static_cast<std::uint32_t>(chunk.size())};
        chunk.insert(chunk.end(), std::make_move_iterator(entities.begin()), std::make_move_iterator(entities.end()));
        entities.clear();
        return place;
    }
    void push_back(Entity&& entity) { roomFor(1).push_back(std::move(entity)); }
    std::span<Entity> at(PxParkedPlace place, std::size_t count)
    {
        return std::span<Entity>(chunks_[place.chunk]).subspan(place.offset, count);
    }
    // The entities of the place become those given, moved in.
    void replace(PxParkedPlace place, std::span<Entity> entities)
    {
        const std::span<Entity> parked = at(place, entities.size());
        for (std::size_t i = 0; i < entities.size(); ++i)
            parked[i] = std::move(entities[i]);
    }

    // A record at a time: a kind's own check may find something in any.
    std::size_t checkParked(PxParkedPlace place, std::size_t /*records*/, PxRecordCounts counts,
                            PxRecordsRefData& refData, PxRecordsVariantData& variantData) final
    {
        if (check_)
            check_(at(place, counts.of(0)), refData, variantData);
        return 1;
    }
    void eraseParked(PxParkedPlace place, std::size_t count) final
    {
        std::vector<Entity>& chunk = chunks_[place.chunk];
        const auto from = chunk.begin() + static_cast<std::ptrdiff_t>(place.offset);
        chunk.erase(from, from + static_cast<std::ptrdiff_t>(count));
    }
    const Px11::Px11Entity* parkedEntity(PxParkedPlace place) final { return at(place, 1).data(); }

    // Opens the entities to come at the end of a chunk with room for count.
    void open(std::size_t count, std::size_t firstChunkHint)
    {
        openFrom_ = roomFor(count, firstChunkHint).size();
    }
    std::span<Entity> openEntities() { return std::span<Entity>(chunks_.back()).subspan(openFrom_); }
    Entity& appendOpen(const Px11::Px11LineText& lineText, std::int32_t lineNumber)
    {
        return chunks_.back().emplace_back(lineText, lineNumber);
    }
    // Grows the open entities to count, each new one a copy of the first.
    void fillOpen(std::size_t count)
    {
        std::vector<Entity>& chunk = chunks_.back();
        chunk.reserve(openFrom_ + count);
        while (chunk.size() < openFrom_ + count)
            chunk.push_back(chunk[openFrom_]);
    }
    PxParkedPlace closeOpen() const
    {
        return {static_cast<std::uint32_t>(chunks_.size() - 1), static_cast<std::uint32_t>(openFrom_)};
    }
    void dropOpen()
    {
        std::vector<Entity>& chunk = chunks_.back();
        chunk.erase(chunk.begin() + static_cast<std::ptrdiff_t>(openFrom_), chunk.end());
    }

    // A lone chunk becomes the header list as it is, unless it holds little
    // in much room (a first chunk made for records that did not come): its
    // entities then move into a list of their size.
    void moveIntoHeader(Px11Header& header) final
    {
        auto& list = px11HeaderList(header, static_cast<const Entity*>(nullptr));
        [[maybe_unused]] std::size_t total = 0;
        for (const std::vector<Entity>& chunk : chunks_)
            total += chunk.size();
        if constexpr (!std::is_same_v<std::decay_t<decltype(list)>, std::vector<Entity>>) {
            // A list of its own (the comments') takes the entities one by one.
            for (std::vector<Entity>& chunk : chunks_)
                for (Entity& entity : chunk)
                    list.push_back(std::move(entity));
        } else if (list.empty() && chunks_.size() == 1 && !holdsLittleInMuchRoom(chunks_.front())) {
            list.swap(chunks_.front());
        } else if (total > 0) {
            list.reserve(list.size() + total);
            pxAdviseLargePages(list.data() + list.size(), total * sizeof(Entity));
            for (std::vector<Entity>& chunk : chunks_) {
                list.insert(list.end(), std::make_move_iterator(chunk.begin()), std::make_move_iterator(chunk.end()));
                std::vector<Entity>().swap(chunk);
            }
        }
        std::vector<std::vector<Entity>>().swap(chunks_);
    }

private:
    static constexpr std::size_t FIRST_CHUNK = 16;
    // Above the largest size the C library serves from its heap, so that a
    // full chunk goes back to the system when it is emptied.
    static constexpr std::size_t LARGEST_CHUNK = std::max<std::size_t>(FIRST_CHUNK, (36u << 20) / sizeof(Entity));

    static constexpr std::size_t LARGEST_FIRST_CHUNK = (std::size_t{1} << 30) / sizeof(Entity);
    static_assert(LARGEST_FIRST_CHUNK >= FIRST_CHUNK);
    static constexpr std::size_t LITTLE_BYTES = std::size_t{1} << 20;

    static bool holdsLittleInMuchRoom(const std::vector<Entity>& chunk)
    {
        return chunk.size() * sizeof(Entity) <= LITTLE_BYTES
            && (chunk.capacity() - chunk.size()) * sizeof(Entity) > LITTLE_BYTES;
    }

    // The first chunk starts small; once full while it holds little, it is
    // made again for the records the rest of the file can still hold (the
    // hint), its entities moved over at the same places.
    std::vector<Entity>& roomFor(std::size_t count, std::size_t firstChunkHint = 0)
    {
        if (!chunks_.empty() && chunks_.back().capacity() - chunks_.back().size() >= count)
            return chunks_.back();
        if (chunks_.size() == 1 && chunks_.front().size() * sizeof(Entity) <= LITTLE_BYTES) {
            std::vector<Entity>& first = chunks_.front();
            const std::size_t hint = std::clamp(firstChunkHint, FIRST_CHUNK, LARGEST_FIRST_CHUNK);
            std::vector<Entity> larger = chunkOf(std::max({hint, first.capacity() * 2, first.size() + count}));
            larger.insert(larger.end(), std::make_move_iterator(first.begin()), std::make_move_iterator(first.end()));
            first.swap(larger);
            return first;
        }
        const std::size_t next = chunks_.empty() ? FIRST_CHUNK : std::min(chunks_.back().capacity() * 2, LARGEST_CHUNK);
        return chunks_.emplace_back(chunkOf(std::max(next, count)));
    }
    static std::vector<Entity> chunkOf(std::size_t capacity)
    {
        std::vector<Entity> chunk;
        chunk.reserve(capacity);
        pxAdviseLargePages(chunk.data(), chunk.capacity() * sizeof(Entity));
        return chunk;
    }

    std::vector<std::vector<Entity>> chunks_;
    std::size_t openFrom_ = 0;
    Check check_ = nullptr;
};

// The parked entities of a kind with a compact form (Px11CompactList.h):
// one list, a place's chunk always 0. at gives copies taken out of it,
// valid until the next at; replace stores the entities back.
template <class Entity>
    requires Px11::Px11Compact<Entity>
class PxParkedList<Entity> final : public PxParkedListBase {
public:
    using Check = void (*)(std::span<Entity>, PxRecordsRefData&, PxRecordsVariantData&);
    void setCheck(Check check) { check_ = check; }

    // The list grows a chunk at a time, each on large pages where the
    // system has them.
    PxParkedList() { list_.setRoomAdvice(pxAdviseLargePages); }

    // Where a record stores its entities, together: their place is the
    // list's size before them.
    Px11::Px11CompactList<Entity>& list() { return list_; }
    std::span<Entity> at(PxParkedPlace place, std::size_t count)
    {
        if (taken_.size() < count)
            taken_.resize(count);
        for (std::size_t i = 0; i < count; ++i)
            list_.take(place.offset + i, taken_[i]);
        return std::span<Entity>(taken_).first(count);
    }
    void replace(PxParkedPlace place, std::span<Entity> entities)
    {
        for (std::size_t i = 0; i < entities.size(); ++i)
            list_.store(place.offset + i, entities[i]);
    }

    // The kind's check runs on the stored records where they are, one after
    // the other, when it can (PxStoredChecks.h), until one is not; that one
    // is checked on its entities taken out, which are stored back.
    std::size_t checkParked(PxParkedPlace place, std::size_t records, PxRecordCounts counts,
                            PxRecordsRefData& refData, PxRecordsVariantData& variantData) final
    {
        if (!check_)
            return records;
        std::size_t done = 0;
        if constexpr (PxStoredCheck<Entity>) {
            done = checkStoredRecords(list_, place.offset, records, counts, refData, variantData);
            if (done == records)
                return records;
            for (std::size_t i = 0; i < done; ++i)
                place.offset += counts.of(i);
        }
        checkTaken(place, counts.of(done), refData, variantData);
        return done + 1;
    }
    void eraseParked(PxParkedPlace place, std::size_t count) final
    {
        for (std::size_t i = count; i-- > 0;)
            list_.erase(place.offset + i);
    }
    const Px11::Px11Entity* parkedEntity(PxParkedPlace place) final { return at(place, 1).data(); }

    void moveIntoHeader(Px11Header& header) final
    {
        px11HeaderList(header, static_cast<const Entity*>(nullptr)).append(std::move(list_));
        Px11::Px11CompactList<Entity>().swap(list_);
        list_.setRoomAdvice(pxAdviseLargePages);
        std::vector<Entity>().swap(taken_);
    }

private:
    // The check on the entities taken out, stored back: the few the check
    // where they are leaves.
    [[gnu::noinline]] void checkTaken(PxParkedPlace place, std::size_t count, PxRecordsRefData& refData,
                                      PxRecordsVariantData& variantData)
    {
        const std::span<Entity> entities = at(place, count);
        check_(entities, refData, variantData);
        replace(place, entities);
    }

    Px11::Px11CompactList<Entity> list_;
    std::vector<Entity> taken_;
    Check check_ = nullptr;
};

}  // namespace Domain
