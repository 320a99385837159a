#pragma once

// Where the entities of the header records that wait for the header's end
// are held, one list per record kind, until the reader hands them to the
// header. A list is made of chunks that never move: a new chunk is added
// when the last is full (each twice the one before, up to about 36 MB), so
// the memory grows with the entities and never by a copy of them all. A
// record's entities lie together in one chunk; their place is the chunk and
// the first one's offset in it. The first chunk starts small; once full
// while it holds little, it is made again for the records the rest of the
// file can still hold (up to 1 GiB of them), so that a list that fills the
// rest of the file is one chunk: memory that is reserved but not touched
// costs nothing. moveIntoHeader moves every list, in order, behind what the
// header lists hold, giving each chunk back as it is emptied.
//
// A record that parked reads its next entities straight into its list
// while the parking takes its kind (takes): not once the kind is refused,
// nor once the parking is closed.

#include "px/values/Px11RecordDefinitions.h"

#include <array>
#include <atomic>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace Domain {

namespace Px11 {
class Px11Entity;
}

class Px11Header;
class PxRecordsRefData;
class PxRecordsVariantData;

struct PxParkedPlace {
    std::uint32_t chunk = 0;
    std::uint32_t offset = 0;
};

// The entity counts of the records of a run, one behind the other: each
// the same, or each its own.
struct PxRecordCounts {
    std::uint32_t each = 0;
    const std::uint8_t* own = nullptr;
    std::uint32_t of(std::size_t i) const { return own ? own[i] : each; }
    // The counts from record i on.
    PxRecordCounts from(std::size_t i) const { return own ? PxRecordCounts{each, own + i} : *this; }
};

// The parked entities of one kind, whichever record of the kind parked
// them: what is done to them there needs no record.
class PxParkedListBase {
public:
    virtual ~PxParkedListBase() = default;
    virtual void moveIntoHeader(Px11Header& header) = 0;

    // The record check of the kind run on the records one behind the other
    // from place, of the counts given, up to the first whose check may have
    // found something (one taken out to be checked): the records checked,
    // that one the last. Their findings are left pending in the registries.
    virtual std::size_t checkParked(PxParkedPlace place, std::size_t records, PxRecordCounts counts,
                                    PxRecordsRefData& refData, PxRecordsVariantData& variantData) = 0;
    // Removes the count entities at place.
    virtual void eraseParked(PxParkedPlace place, std::size_t count) = 0;
    // The first of the entities at place: valid until the list changes.
    virtual const Px11::Px11Entity* parkedEntity(PxParkedPlace place) = 0;
};

class PxParking;

// What a record of a kind with a header list does with its own entities in
// a parking; PxRecord::parking gives it, none for the other kinds.
// parkEntities moves them into the list of the kind when no entry is
// skipped, and gives their place; unparkEntities takes count of them back
// from there, reparkEntities puts them back into the same places and tells
// whether an entry has been marked skipped since; eraseSkippedEntities
// removes those of the count entities there that are now marked skipped;
// transferAndRelease moves the record's entities behind the parked ones. A
// record that parked reads its next entities straight into the parking
// while it takes the kind (PxRecord::releaseEntityLines drops them there).
class PxRecordParking {
public:
    virtual bool parkEntities(PxParking& parking, PxParkedPlace& place) = 0;
    virtual void unparkEntities(PxParking& parking, PxParkedPlace place, std::size_t count) = 0;
    virtual bool reparkEntities(PxParking& parking, PxParkedPlace place) = 0;
    virtual void eraseSkippedEntities(PxParking& parking, PxParkedPlace place, std::size_t count) = 0;
    virtual void transferAndRelease(PxParking& parking) = 0;

protected:
    ~PxRecordParking() = default;
};

class PxParking {
public:
    PxParking() : serial_(nextSerial()) {}
    PxParking(const PxParking&) = delete;
    PxParking& operator=(const PxParking&) = delete;

    // A number no other parking of the process has, never 0.
    std::uint64_t serial() const { return serial_; }
    // The list of a kind, null when none was made.
    PxParkedListBase* madeList(std::int32_t kind) const
    {
        return kind >= 0 && static_cast<std::size_t>(kind) < lists_.size() ? lists_[static_cast<std::size_t>(kind)].get()
                                                                           : nullptr;
    }
    // The list of a kind (1 .. 163), made on first use.
    template <class List>
    List& list(std::int32_t kind)
    {
        std::unique_ptr<PxParkedListBase>& slot = lists_.at(static_cast<std::size_t>(kind));
        if (!slot)
            slot = std::make_unique<List>();
        return static_cast<List&>(*slot);
    }
    // The number of entities a list's first chunk is made again for once
    // its small start is full (at least twice that): an estimate of how many records of the kind
    // may still come, so that a list that fills the rest of the file is
    // one chunk and moves into the header whole.
    void setFirstChunkHint(std::size_t count) { firstChunkHint_ = count; }
    std::size_t firstChunkHint() const { return firstChunkHint_; }
    void moveIntoHeader(Px11Header& header)
    {
        for (std::unique_ptr<PxParkedListBase>& list : lists_)
            if (list)
                list->moveIntoHeader(header);
    }

    bool takes(std::int32_t kind) const
    {
        return !closed_ && kind >= 0 && static_cast<std::size_t>(kind) < refused_.size()
            && !refused_[static_cast<std::size_t>(kind)];
    }
    void refuse(std::int32_t kind)
    {
        if (kind >= 0 && static_cast<std::size_t>(kind) < refused_.size())
            refused_.set(static_cast<std::size_t>(kind));
    }
    void close() { closed_ = true; }

private:
    static std::uint64_t nextSerial()
    {
        static std::atomic<std::uint64_t> last{0};
        return last.fetch_add(1, std::memory_order_relaxed) + 1;
    }

    std::array<std::unique_ptr<PxParkedListBase>, PX11_RECORD_KIND_COUNT + 1> lists_;
    std::bitset<PX11_RECORD_KIND_COUNT + 1> refused_;
    std::size_t firstChunkHint_ = 0;
    bool closed_ = false;
    std::uint64_t serial_;
};

}  // namespace Domain
