#pragma once

// Where the waiting entities of a kind wait (PxParking.h): the header list
// of each entity type, and the parked list of a kind, plain or compact.

#include "foundation/TextEncoding.h"
#include "px/header/Px11HeaderRecords.h"
#include "px/records/PxLikeLines.h"
#include "px/records/PxParking.h"
#include "px/records/PxStoredChecks.h"
#include "px/values/Px11FieldSplit.h"
#include "px/values/Variant.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <span>
#include <string>
#include <string_view>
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
    void append(Entity&& entity) { roomFor(1).push_back(std::move(entity)); }
    std::span<Entity> at(PxParkedPlace place, std::size_t count)
    {
        return std::span<Entity>(chunks_[place.chunk]).subspan(place.offset, count);
    }
    // update with the entities of the place, changed where they are.
    template <class Update>
    void update(PxParkedPlace place, std::size_t count, Update&& update)
    {
        update(at(place, count));
    }
    // The entities of the place become those given, moved in.
    void replace(PxParkedPlace place, std::span<Entity> entities)
    {
        const std::span<Entity> parked = at(place, entities.size());
        for (std::size_t i = 0; i < entities.size(); ++i)
            parked[i] = std::move(entities[i]);
    }
    // Removes the i-th entity of the place; the ones after it in its chunk
    // move up by one.
    void erase(PxParkedPlace place, std::size_t i)
    {
        std::vector<Entity>& chunk = chunks_[place.chunk];
        chunk.erase(chunk.begin() + static_cast<std::ptrdiff_t>(place.offset + i));
    }

    void checkParked(PxParkedPlace place, std::size_t count, PxRecordsRefData& refData,
                     PxRecordsVariantData& variantData) final
    {
        if (check_)
            check_(at(place, count), refData, variantData);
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
        std::vector<Entity>& list = px11HeaderList(header, static_cast<const Entity*>(nullptr));
        std::size_t total = 0;
        for (const std::vector<Entity>& chunk : chunks_)
            total += chunk.size();
        if (list.empty() && chunks_.size() == 1 && !holdsLittleInMuchRoom(chunks_.front())) {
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
            std::vector<Entity> larger = chunkOf(std::max(
                std::clamp(firstChunkHint, FIRST_CHUNK, std::max(FIRST_CHUNK, LARGEST_FIRST_CHUNK)),
                std::max(first.capacity() * 2, first.size() + count)));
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
// valid until the next at; update and replace store the entities back.
//
// A line parked, all its entries as registered (its check runs at the
// header's end on every line like it, as on any kept record), can be the
// pattern of the lines after it (notePattern): parkLike stores the entities
// of a line like it straight from the line, as copies of the pattern's
// slots with the line's own places. A line is like the pattern's when its
// fields but those of the variants and the integers it may hold of its own
// (PxLikeLines.h) are the pattern's, byte for byte (so it has as many
// entries), its variants' fields
// are set where the pattern's are, hold only the characters of numbers
// (digits, signs, points, exponents), and the one typing of a variant
// (Variant::read) by the pattern's codes leaves them as they are, with a
// value where the pattern's have one, and its integers of its own are plain
// whole numbers, which it registers as its kind's registration does. The
// caller keeps the patterns only while nothing else is read (lines that
// become patterns themselves, and lines of the kinds that change nothing a
// pattern's reading reads, aside): such a line then reads and registers as
// the pattern's line did. A line is compared with the pattern it was last
// like first, then with those of its key (its bytes up to the variants'
// fields and its integers of its own: the preplot line and segment of an
// N1,1 line, the preplot line of a segment's), found by a hash of the key;
// so the lines of many preplot lines (or point counts) that take turns each
// find theirs. At most MOST_PATTERNS are kept, MOST_OF_A_KEY of a key.
template <class Entity>
    requires Px11::Px11Compact<Entity>
class PxParkedList<Entity> final : public PxParkedListBase {
    using Layout = Px11::Px11CompactLayout<Entity>;
    static constexpr std::size_t VARIANTS = Layout::variants.size();
    static constexpr std::size_t FIRST_VARIANT_FIELD = Layout::variantFields.front();
    static constexpr std::size_t LAST_VARIANT_FIELD = Layout::variantFields.back();
    static constexpr std::size_t GROUP = Layout::groupSize;
    static constexpr std::size_t INTS = Layout::ints.size();
    // The integers a like line holds of its own (PxLikeLines.h), by their
    // places among the layout's.
    using Varying = PxLikeLineIntegers<Entity>;
    static constexpr std::size_t VARYING = Varying::members.size();
    static constexpr std::array<std::size_t, VARYING> varyingInts = [] {
        std::array<std::size_t, VARYING> places{};
        for (std::size_t v = 0; v < VARYING; ++v) {
            places[v] = INTS;
            for (std::size_t k = 0; k < INTS; ++k)
                if (Layout::ints[k] == Varying::members[v])
                    places[v] = k;
        }
        return places;
    }();
    // A like line's own fields of an entry: a run from the first variant's
    // field, or the first integer of its own before it, to the last
    // variant's. Each field of the run is a variant, an integer of the
    // line's own, or one that repeats the pattern's bytes.
    static constexpr std::size_t FIRST_RUN_FIELD = [] {
        std::size_t first = FIRST_VARIANT_FIELD;
        for (const std::size_t k : varyingInts)
            first = std::min<std::size_t>(first, k < INTS ? Layout::intFields[k] : 0);
        return first;
    }();
    static constexpr std::size_t RUN = FIRST_RUN_FIELD > 0 ? LAST_VARIANT_FIELD - FIRST_RUN_FIELD + 1 : 0;
    enum class Role : std::uint8_t { OTHER, VARIANT, REPEATED, OWN };
    struct RunField {
        Role role = Role::OTHER;
        // The variant's place in the layout, the integer's, or the place of
        // one of its own among those.
        std::uint8_t place = 0;
        // The integer's place in the layout.
        std::uint8_t intPlace = 0;
    };
    static constexpr std::array<RunField, RUN> runFields = [] {
        std::array<RunField, RUN> run{};
        for (std::size_t k = 0; k < VARIANTS; ++k)
            run[Layout::variantFields[k] - FIRST_RUN_FIELD] = {Role::VARIANT, static_cast<std::uint8_t>(k), 0};
        for (std::size_t k = 0; k < INTS; ++k) {
            const std::size_t field = Layout::intFields[k];
            if (field < FIRST_RUN_FIELD || field >= FIRST_RUN_FIELD + RUN)
                continue;
            run[field - FIRST_RUN_FIELD] = {Role::REPEATED, 0, static_cast<std::uint8_t>(k)};
            for (std::size_t v = 0; v < VARYING; ++v)
                if (varyingInts[v] == k)
                    run[field - FIRST_RUN_FIELD] = {Role::OWN, static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(k)};
        }
        return run;
    }();
    static constexpr std::size_t REPEATED_INTS = [] {
        std::size_t n = 0;
        for (const RunField& field : runFields)
            n += field.role == Role::REPEATED ? 1 : 0;
        return n;
    }();
    // Whether the run is the variants' fields alone.
    static constexpr bool VARIANTS_ONLY = RUN == VARIANTS;
    // The places in the run of the fields of a role, by their place among
    // those of the role (size of them): of the variants and the integers
    // of the line's own; then those of the other integers of the run, and
    // of each integer of the layout (RUN for one before the run).
    static constexpr auto placesInRun = [](Role role, auto size) {
        std::array<std::uint8_t, decltype(size)::value> places{};
        for (std::size_t j = 0; j < RUN; ++j)
            if (runFields[j].role == role)
                places[runFields[j].place] = static_cast<std::uint8_t>(j);
        return places;
    };
    static constexpr auto variantsInRun = placesInRun(Role::VARIANT, std::integral_constant<std::size_t, VARIANTS>());
    static constexpr auto ownInRun = placesInRun(Role::OWN, std::integral_constant<std::size_t, VARYING>());
    static constexpr auto repeatedInRun = [] {
        std::array<std::uint8_t, REPEATED_INTS> places{};
        std::size_t r = 0;
        for (std::size_t j = 0; j < RUN; ++j)
            if (runFields[j].role == Role::REPEATED)
                places[r++] = static_cast<std::uint8_t>(j);
        return places;
    }();
    static constexpr auto intsInRun = [] {
        std::array<std::uint8_t, INTS> places{};
        places.fill(static_cast<std::uint8_t>(RUN));
        for (std::size_t j = 0; j < RUN; ++j)
            if (runFields[j].role == Role::OWN || runFields[j].role == Role::REPEATED)
                places[runFields[j].intPlace] = static_cast<std::uint8_t>(j);
        return places;
    }();
    // Lines like a pattern are cut as one run an entry, each of the
    // repeating group when there is one, after the integers before it
    // (which a like line repeats in the pattern's bytes).
    static constexpr bool PATTERNS = [] {
        if (RUN == 0 || (GROUP > 0 && RUN > GROUP))
            return false;
        for (const std::size_t k : varyingInts)
            if (k >= INTS || (GROUP > 0 && !Layout::intInGroup[k]))
                return false;
        for (const RunField& field : runFields)
            if (field.role == Role::OTHER
                || (GROUP > 0 && field.role != Role::VARIANT && !Layout::intInGroup[field.intPlace]))
                return false;
        for (std::size_t k = 0; k < VARIANTS; ++k)
            if (GROUP > 0 && !Layout::variantInGroup[k])
                return false;
        for (const std::uint8_t field : Layout::intFields)
            if (field >= FIRST_RUN_FIELD + RUN)
                return false;
        return true;
    }();
    // A like line's integer of its own is a plain whole number of one to
    // nine digits (a sign or a longer text is read whole), read as any
    // reading of its field reads it.
    static bool ownInteger(std::string_view text, std::int32_t& value)
    {
        return !text.empty() && text.size() <= 9 && text.front() >= '0' && text.front() <= '9'
               && Px11::readDecimalInteger(text, value);
    }

    // Of a variant of a pattern's entry: set, its data type and axis once
    // checked, a value.
    struct PatternVariant {
        bool set = false;
        std::int8_t dataType = 0;
        std::int8_t axis = 0;
        bool hasValue = false;
        // The variant's text, in the pattern's texts: a line's text that is
        // the same types as it did.
        std::uint8_t textSize = 0;
        std::uint16_t textAt = 0;
    };
    struct Pattern {
        // The line's bytes before the first entry's variants' fields, those
        // between one entry's and the next's, and those after the last's.
        // Its key is the start of its prefix.
        std::string prefix;
        std::size_t keySize = 0;
        std::uint64_t hash = 0;
        // The next pattern of its key, NONE at the last; the pattern the
        // line after one like this one was like last (NONE when unknown).
        std::uint32_t nextOfKey = 0;
        std::uint32_t after = 0;
        // Set when a line is like it, cleared as the clock passes.
        bool used = false;
        std::vector<std::string> between;
        std::string tail;
        // The fields of the line after the prefix.
        std::size_t restFields = 0;
        // The slot of the first entry; the others follow it.
        std::size_t slot = 0;
        std::size_t entries = 0;
        // Entry e's variant k at e * VARIANTS + k; the texts of the
        // integers of the run that repeat the pattern's bytes, entry e's
        // i-th at e * REPEATED_INTS + i.
        std::vector<PatternVariant> variants;
        std::vector<PatternVariant> repeated;
        std::string texts;
    };

    // Whether the one typing of the text by the codes of a pattern's
    // variant leaves the text and axis as they are, and whether it gives a
    // value.
    [[gnu::flatten]] static bool typesAsRead(const PatternVariant& variant, std::string_view text, bool& hasValue)
    {
        const Px11::Variant::Reading reading = Px11::Variant::read(text, variant.dataType, variant.axis);
        hasValue = reading.value != Px11::Variant::NONE;
        return reading.textKept && reading.axis == variant.axis;
    }

public:
    // The most patterns kept, and of one key.
    static constexpr std::size_t MOST_PATTERNS = 4096;
    static constexpr std::size_t MOST_OF_A_KEY = 8;

    using Fields = typename Px11::Px11CompactList<Entity>::Fields;
    using Check = void (*)(std::span<Entity>, PxRecordsRefData&, PxRecordsVariantData&);
    void setCheck(Check check) { check_ = check; }

    // The list grows a chunk at a time, each on large pages where the
    // system has them.
    PxParkedList() { list_.setRoomAdvice(pxAdviseLargePages); }

    // Stores copies of the entities, together; returns their place. Entity
    // i is that of entry i of its line, whose fields fieldsOf(i, fields)
    // gives where it can (true).
    template <class FieldsOf>
    PxParkedPlace park(const std::vector<Entity>& entities, FieldsOf&& fieldsOf)
    {
        const PxParkedPlace place{0, static_cast<std::uint32_t>(list_.size())};
        Fields fields;
        for (std::size_t i = 0; i < entities.size(); ++i)
            if (fieldsOf(i, fields))
                list_.push_back(entities[i], fields, i);
            else
                list_.push_back(entities[i]);
        return place;
    }
    void append(Entity&& entity) { list_.push_back(std::move(entity)); }
    std::span<Entity> at(PxParkedPlace place, std::size_t count)
    {
        if (taken_.size() < count)
            taken_.resize(count);
        for (std::size_t i = 0; i < count; ++i)
            list_.take(place.offset + i, taken_[i]);
        return std::span<Entity>(taken_).first(count);
    }
    template <class Update>
    void update(PxParkedPlace place, std::size_t count, Update&& update)
    {
        const std::span<Entity> entities = at(place, count);
        update(entities);
        replace(place, entities);
    }
    void replace(PxParkedPlace place, std::span<Entity> entities)
    {
        for (std::size_t i = 0; i < entities.size(); ++i)
            list_.store(place.offset + i, entities[i]);
    }
    void erase(PxParkedPlace place, std::size_t i) { list_.erase(place.offset + i); }
    std::size_t size() const { return list_.size(); }

    // The kind's check runs on the stored entities where they are when it
    // can (PxStoredChecks.h), else on the entities taken out, which are
    // stored back.
    void checkParked(PxParkedPlace place, std::size_t count, PxRecordsRefData& refData,
                     PxRecordsVariantData& variantData) final
    {
        if (!check_)
            return;
        if constexpr (PxStoredCheck<Entity>) {
            if (checkStoredRecord(list_, place.offset, count, refData, variantData))
                return;
        }
        update(place, count, [&](std::span<Entity> entities) { check_(entities, refData, variantData); });
    }
    void eraseParked(PxParkedPlace place, std::size_t count) final
    {
        for (std::size_t i = count; i-- > 0;)
            list_.erase(place.offset + i);
    }
    const Px11::Px11Entity* parkedEntity(PxParkedPlace place) final { return at(place, 1).data(); }

    void moveIntoHeader(Px11Header& header) final
    {
        dropPattern();
        std::vector<Pattern>().swap(patterns_);
        px11HeaderList(header, static_cast<const Entity*>(nullptr)).append(std::move(list_));
        Px11::Px11CompactList<Entity>().swap(list_);
        list_.setRoomAdvice(pxAdviseLargePages);
        std::vector<Entity>().swap(taken_);
    }

    // The line of the count entities parked at place (its entries) as a
    // pattern of the lines after it, beside the others; false, with no new pattern, for a line of bytes above ASCII or
    // one no other line can be like. Once MOST_PATTERNS are kept it takes
    // the room of one not used of late, and while few lines are like the
    // patterns, only every few lines becomes one (true all the same).
    bool notePattern(PxParkedPlace place, std::size_t count, std::string_view line, PxRecordsRefData& refs) final
    {
        // Only the kinds that take patterns make the code of them.
        if constexpr (PATTERNS) {
            likeRefs_ = &refs;
            return noteLinePattern(place, count, line);
        } else {
            return false;
        }
    }
    bool parkLike(std::string_view line, std::int32_t lineNumber, Px11::SharedText::Arena& room, PxParkedPlace& place,
                  std::size_t& count) final
    {
        if constexpr (PATTERNS)
            return parkLineLike(line, lineNumber, room, place, count);
        else
            return false;
    }
    void dropPattern() final
    {
        patternCount_ = 0;
        keyCount_ = 0;
        table_.assign(FIRST_SLOTS, NONE);
        mostRestFields_ = 0;
        last_ = NONE;
        turns_ = false;
        hand_ = 0;
        credit_ = 0;
        missedWhenFull_ = 0;
    }
    // The patterns kept.
    std::size_t patternCount() const { return patternCount_; }

private:
    bool noteLinePattern(PxParkedPlace place, std::size_t count, std::string_view line)
    {
        if (count == 0 || place.offset + count > list_.size())
            return false;
        for (std::size_t e = 0; e < count; ++e)
            if (!list_.canPushLike(place.offset + e))
                return false;
        if (!Utils::isAscii(line))
            return false;
        const std::size_t lastField = LAST_VARIANT_FIELD + (count - 1) * GROUP;
        std::vector<std::string_view>& fields = noteFields_;
        fields.resize(lastField + 1);
        if (Px11::FieldSplit::fields(line, fields.data(), lastField) < lastField)
            return false;
        const auto at = [&line](std::string_view field) {
            return static_cast<std::size_t>(field.data() - line.data());
        };
        const auto end = [&at](std::string_view field) { return at(field) + field.size(); };
        // Made in the spare's room: a file whose lines are seldom alike
        // notes a pattern at nearly every line.
        Pattern& pattern = spare_;
        if (!keyOf(line, pattern.keySize, pattern.hash) || pattern.keySize > at(fields[FIRST_RUN_FIELD]))
            return false;
        pattern.slot = place.offset;
        pattern.entries = count;
        pattern.prefix.assign(line.substr(0, at(fields[FIRST_RUN_FIELD])));
        pattern.between.resize(count - 1);
        pattern.variants.clear();
        pattern.repeated.clear();
        pattern.texts.clear();
        for (std::size_t e = 0; e < count; ++e) {
            const std::size_t shift = e * GROUP;
            if (e + 1 < count) {
                const std::size_t from = end(fields[LAST_VARIANT_FIELD + shift]);
                const std::size_t to = at(fields[FIRST_RUN_FIELD + shift + GROUP]);
                pattern.between[e].assign(line.substr(from, to - from));
            }
            const auto forms = list_.variantForms(place.offset + e);
            for (std::size_t k = 0; k < VARIANTS; ++k) {
                const std::string_view text = fields[Layout::variantFields[k] + shift];
                PatternVariant variant{forms[k].set, forms[k].dataType, forms[k].axis, false};
                if (variant.set == text.empty() || !Px11::FieldSplit::numberCharacters(text) || text.size() > 0xFF
                    || pattern.texts.size() + text.size() > 0xFFFF || !typesAsRead(variant, text, variant.hasValue))
                    return false;
                variant.textSize = static_cast<std::uint8_t>(text.size());
                variant.textAt = static_cast<std::uint16_t>(pattern.texts.size());
                pattern.texts.append(text);
                pattern.variants.push_back(variant);
            }
            // The run's integers: those of the line's own plain whole
            // numbers, the others' texts kept to compare.
            for (std::size_t j = 0; j < RUN; ++j) {
                const std::string_view text = fields[FIRST_RUN_FIELD + shift + j];
                std::int32_t value = 0;
                if (runFields[j].role == Role::OWN && !ownInteger(text, value))
                    return false;
                if (runFields[j].role != Role::REPEATED)
                    continue;
                if (text.size() > 0xFF || pattern.texts.size() + text.size() > 0xFFFF)
                    return false;
                PatternVariant repeated;
                repeated.textSize = static_cast<std::uint8_t>(text.size());
                repeated.textAt = static_cast<std::uint16_t>(pattern.texts.size());
                pattern.texts.append(text);
                pattern.repeated.push_back(repeated);
            }
        }
        pattern.tail.assign(line.substr(end(fields[lastField])));
        const std::string_view rest = line.substr(pattern.prefix.size());
        pattern.restFields = static_cast<std::size_t>(std::count(rest.begin(), rest.end(), ',')) + 1;
        pattern.used = false;
        pattern.after = NONE;
        keep();
        return true;
    }
    bool parkLineLike(std::string_view line, std::int32_t lineNumber, Px11::SharedText::Arena& room,
                      PxParkedPlace& place, std::size_t& count)
    {
        // The pattern the last line was like first, then the one the line
        // after it was like the last time, then those of the line's key.
        // The rest of the line after a pattern's prefix is cut
        // once for all the patterns of that prefix's length; its field count
        // picks the pattern of as many entries.
        // Lines that take turns in an order find the next one's pattern
        // without a look-up; while they do, it is tried first.
        Cut cut;
        const std::uint32_t last = last_;
        if (last != NONE) {
            const std::uint32_t after = patterns_[last].after;
            const bool turn = after < patternCount_ && after != last;
            if (turns_ && turn && tryLike(after, line, cut, lineNumber, room, place, count))
                return true;
            if (tryLike(last, line, cut, lineNumber, room, place, count)) {
                turns_ = false;
                return true;
            }
            if (!turns_ && turn && tryLike(after, line, cut, lineNumber, room, place, count)) {
                turns_ = true;
                return true;
            }
        }
        turns_ = false;
        return parkLikeOfKey(line, cut, lineNumber, room, place, count);
    }

    static constexpr std::uint32_t NONE = 0xFFFFFFFF;
    static constexpr std::size_t FIRST_SLOTS = 16;
    // How many lines like a pattern a full set of patterns may count
    // towards new ones, and the share of the lines like none that become
    // patterns while they have none.
    static constexpr std::uint32_t MOST_CREDIT = 64;
    static constexpr std::uint32_t NOTED_WHILE_MISSED = 8;

    // Where the line's rest is cut: after the prefix of that size.
    struct Cut {
        std::size_t from = std::string_view::npos;
        std::size_t restFields = 0;
        bool numbersOnly = false;
    };
    // Whether the line is like pattern i; then its entities are stored.
    // Inline: the one test of a run of lines alike.
    [[gnu::always_inline]] bool tryLike(std::uint32_t i, std::string_view line, Cut& cut, std::int32_t lineNumber,
                                        Px11::SharedText::Arena& room, PxParkedPlace& place, std::size_t& count)
    {
        Pattern& pattern = patterns_[i];
        if (!line.starts_with(pattern.prefix))
            return false;
        if (cut.from != pattern.prefix.size()) {
            cut.from = pattern.prefix.size();
            if (cut_.size() < mostRestFields_ + 2)
                cut_.resize(mostRestFields_ + 2);
            const std::string_view rest(line.data() + cut.from, line.size() - cut.from);
            cut.restFields = Px11::FieldSplit::numberFields(rest, cut_.data(), mostRestFields_ + 1, cut.numbersOnly);
        }
        if (cut.restFields != pattern.restFields || !parkLike(pattern, line, cut.numbersOnly, lineNumber, room, place))
            return false;
        count = pattern.entries;
        pattern.used = true;
        last_ = i;
        if (patternCount_ == MOST_PATTERNS && credit_ < MOST_CREDIT)
            ++credit_;
        return true;
    }

    // parkLike with the patterns of the line's key but the last.
    [[gnu::noinline]] bool parkLikeOfKey(std::string_view line, Cut& cut, std::int32_t lineNumber,
                                         Px11::SharedText::Arena& room, PxParkedPlace& place, std::size_t& count)
    {
        const std::uint32_t last = last_;
        std::size_t keySize = 0;
        std::uint64_t hash = 0;
        if (keyOf(line, keySize, hash)) {
            const std::size_t slot = slotOf(std::string_view(line.data(), keySize), hash);
            for (std::uint32_t i = table_[slot]; i != NONE; i = patterns_[i].nextOfKey)
                if (i != last && tryLike(i, line, cut, lineNumber, room, place, count)) {
                    if (last != NONE)
                        patterns_[last].after = i;
                    return true;
                }
        }
        if (patternCount_ == MOST_PATTERNS)
            ++missedWhenFull_;
        return false;
    }

    // The size of a line's key, its bytes up to the comma before the first
    // field of its run, and their hash (FNV-1a), in one pass; false for a line
    // of fewer fields.
    static bool keyOf(std::string_view line, std::size_t& size, std::uint64_t& hash)
    {
        std::uint64_t h = 0xcbf29ce484222325u;
        if constexpr (FIRST_RUN_FIELD <= 1) {
            size = 0;
            hash = h;
            return true;
        }
        std::size_t commas = 0;
        for (std::size_t i = 0; i < line.size(); ++i) {
            const auto c = static_cast<unsigned char>(line[i]);
            h = (h ^ c) * 0x100000001b3u;
            if (c == ',' && ++commas == FIRST_RUN_FIELD - 1) {
                size = i + 1;
                hash = h;
                return true;
            }
        }
        return false;
    }
    std::string_view keyOf(const Pattern& pattern) const
    {
        return std::string_view(pattern.prefix.data(), pattern.keySize);
    }
    // The slot of the table (open addressing, linear probing) that holds
    // the key's first pattern, or the free slot where it would go.
    std::size_t slotOf(std::string_view key, std::uint64_t hash) const
    {
        const std::size_t mask = table_.size() - 1;
        for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
            const std::uint32_t i = table_[slot];
            if (i == NONE || (patterns_[i].hash == hash && sameBytes(keyOf(patterns_[i]), key)))
                return slot;
        }
    }
    // Empties a slot, moving up the patterns after it that would not be
    // found past the gap.
    void eraseSlot(std::size_t slot)
    {
        const std::size_t mask = table_.size() - 1;
        for (std::size_t next = (slot + 1) & mask; table_[next] != NONE; next = (next + 1) & mask) {
            const std::size_t home = patterns_[table_[next]].hash & mask;
            const bool stays = slot <= next ? home > slot && home <= next : home > slot || home <= next;
            if (!stays) {
                table_[slot] = table_[next];
                slot = next;
            }
        }
        table_[slot] = NONE;
        --keyCount_;
    }
    // Takes pattern i out of its key's patterns.
    void unlink(std::uint32_t i)
    {
        Pattern& pattern = patterns_[i];
        const std::size_t slot = slotOf(keyOf(pattern), pattern.hash);
        if (table_[slot] == i) {
            if (pattern.nextOfKey == NONE)
                eraseSlot(slot);
            else
                table_[slot] = pattern.nextOfKey;
        } else {
            std::uint32_t before = table_[slot];
            while (patterns_[before].nextOfKey != i)
                before = patterns_[before].nextOfKey;
            patterns_[before].nextOfKey = pattern.nextOfKey;
        }
        if (last_ == i)
            last_ = NONE;
    }
    // Puts pattern i first among those of its key.
    void link(std::uint32_t i)
    {
        if ((keyCount_ + 1) * 2 > table_.size())
            growTable();
        Pattern& pattern = patterns_[i];
        const std::size_t slot = slotOf(keyOf(pattern), pattern.hash);
        if (table_[slot] == NONE)
            ++keyCount_;
        pattern.nextOfKey = table_[slot];
        table_[slot] = i;
    }
    void growTable()
    {
        std::vector<std::uint32_t> old(table_.size() * 2, NONE);
        old.swap(table_);
        for (const std::uint32_t first : old)
            if (first != NONE)
                table_[slotOf(keyOf(patterns_[first]), patterns_[first].hash)] = first;
    }

    // The spare, a pattern just made, takes its place among the patterns:
    // the room of the oldest of its key when that key has MOST_OF_A_KEY,
    // new room while there are fewer than MOST_PATTERNS, else the room of
    // the first the clock finds not used since it last passed. A full set
    // of patterns takes a new one for each line that was like one, or for
    // every few lines that were not.
    void keep()
    {
        const std::uint32_t before = last_;
        const std::size_t slot = slotOf(keyOf(spare_), spare_.hash);
        std::size_t ofKey = 0;
        std::uint32_t oldestOfKey = NONE;
        for (std::uint32_t i = table_[slot]; i != NONE; i = patterns_[i].nextOfKey) {
            ++ofKey;
            oldestOfKey = i;
        }
        std::uint32_t room = NONE;
        if (ofKey >= MOST_OF_A_KEY) {
            room = oldestOfKey;
            unlink(room);
        } else if (patternCount_ < MOST_PATTERNS) {
            room = static_cast<std::uint32_t>(patternCount_++);
            if (room == patterns_.size())
                patterns_.emplace_back();
        } else {
            if (credit_ > 0)
                --credit_;
            else if (missedWhenFull_ % NOTED_WHILE_MISSED != 0)
                return;
            while (patterns_[hand_].used) {
                patterns_[hand_].used = false;
                hand_ = (hand_ + 1) % MOST_PATTERNS;
            }
            room = hand_;
            hand_ = (hand_ + 1) % MOST_PATTERNS;
            unlink(room);
        }
        mostRestFields_ = std::max(mostRestFields_, spare_.restFields);
        std::swap(patterns_[room], spare_);
        link(room);
        last_ = room;
        if (before != NONE && before != room)
            patterns_[before].after = room;
    }

    // Whether the line, its rest cut (cut_), is like the pattern's; then
    // its entities are stored, and its integers of its own registered.
    bool parkLike(const Pattern& pattern, std::string_view line, bool numbersOnly, std::int32_t lineNumber,
                  Px11::SharedText::Arena& /*room*/, PxParkedPlace& place)
    {
        if (line.size() < pattern.prefix.size() + pattern.tail.size())
            return false;
        // The bytes after each entry's run as the pattern's; then its
        // fields as its. Entry e's field j of the run is cut_[e * GROUP + j
        // + 1].
        const auto endOf = [&line](std::string_view field) {
            return static_cast<std::size_t>(field.data() + field.size() - line.data());
        };
        for (std::size_t e = 0; e < pattern.entries; ++e) {
            const std::size_t after = endOf(cut_[e * GROUP + RUN]);
            if (e + 1 == pattern.entries) {
                if (!sameBytes(line.substr(after), pattern.tail))
                    return false;
            } else {
                const std::string_view next = cut_[(e + 1) * GROUP + 1];
                const auto nextAt = static_cast<std::size_t>(next.data() - line.data());
                if (!sameBytes(line.substr(after, nextAt - after), pattern.between[e]))
                    return false;
            }
        }
        for (std::size_t e = 0; e < pattern.entries; ++e)
            for (std::size_t k = 0; k < VARIANTS; ++k) {
                const PatternVariant& variant = pattern.variants[e * VARIANTS + k];
                const std::string_view text = cut_[e * GROUP + (VARIANTS_ONLY ? k : variantsInRun[k]) + 1];
                if (text.empty() == variant.set || (!numbersOnly && !Px11::FieldSplit::numberCharacters(text)))
                    return false;
                bool hasValue = false;
                if (variant.set && !sameBytes(text, {pattern.texts.data() + variant.textAt, variant.textSize})
                    && (!typesAsRead(variant, text, hasValue) || hasValue != variant.hasValue))
                    return false;
            }
        if constexpr (VARIANTS_ONLY) {
            place = {0, static_cast<std::uint32_t>(list_.size())};
            for (std::size_t e = 0; e < pattern.entries; ++e)
                if (!list_.pushLike(pattern.slot + e, line, lineNumber, cut_.data() + e * GROUP + 1, nullptr))
                    return dropLike(place);
        } else {
            if (own_.size() < pattern.entries * VARYING)
                own_.resize(pattern.entries * VARYING);
            for (std::size_t e = 0; e < pattern.entries; ++e) {
                const std::string_view* const run = cut_.data() + e * GROUP + 1;
                for (std::size_t v = 0; v < VARYING; ++v)
                    if (!ownInteger(run[ownInRun[v]], own_[e * VARYING + v]))
                        return false;
                for (std::size_t r = 0; r < REPEATED_INTS; ++r) {
                    const PatternVariant& repeated = pattern.repeated[e * REPEATED_INTS + r];
                    if (!sameBytes(run[repeatedInRun[r]], {pattern.texts.data() + repeated.textAt, repeated.textSize}))
                        return false;
                }
            }
            place = {0, static_cast<std::uint32_t>(list_.size())};
            std::array<std::string_view, VARIANTS> variantTexts;
            std::array<std::string_view, INTS> intTexts;
            for (std::size_t e = 0; e < pattern.entries; ++e) {
                const std::string_view* const run = cut_.data() + e * GROUP + 1;
                for (std::size_t k = 0; k < VARIANTS; ++k)
                    variantTexts[k] = run[variantsInRun[k]];
                // Those of the run given, empty or not, with data; the
                // others, the pattern's, with none.
                for (std::size_t k = 0; k < INTS; ++k) {
                    const std::string_view field = intsInRun[k] == RUN ? std::string_view() : run[intsInRun[k]];
                    intTexts[k] = intsInRun[k] == RUN || field.data() ? field : std::string_view(line.data(), 0);
                }
                if (!list_.pushLike(pattern.slot + e, line, lineNumber, variantTexts.data(), intTexts.data()))
                    return dropLike(place);
            }
            for (std::size_t e = 0; e < pattern.entries; ++e)
                Varying::registerLike(own_.data() + e * VARYING, *likeRefs_);
        }
        return true;
    }
    // The entities stored from place on dropped: false.
    bool dropLike(PxParkedPlace place)
    {
        while (list_.size() > place.offset)
            list_.erase(list_.size() - 1);
        return false;
    }

    // a == b, the short texts compared inline.
    [[gnu::always_inline]] static bool sameBytes(std::string_view a, std::string_view b)
    {
        if (a.size() != b.size())
            return false;
        if (a.size() > 16)
            return a == b;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (a[i] != b[i])
                return false;
        return true;
    }

    Px11::Px11CompactList<Entity> list_;
    std::vector<Entity> taken_;
    Check check_ = nullptr;
    // The patterns, the first patternCount_ kept (the others room to
    // reuse), and the table of the first pattern of each of the keyCount_
    // keys.
    std::vector<Pattern> patterns_;
    std::vector<std::uint32_t> table_ = std::vector<std::uint32_t>(FIRST_SLOTS, NONE);
    std::size_t keyCount_ = 0;
    Pattern spare_;
    // The pattern a line was last like (or the newest), whether that line
    // was like the pattern after the one before (lines taking turns), the
    // clock's hand over a full set, the lines like one it counts towards
    // new patterns, and the lines like none it saw.
    std::uint32_t last_ = NONE;
    bool turns_ = false;
    std::uint32_t hand_ = 0;
    std::uint32_t credit_ = 0;
    std::size_t missedWhenFull_ = 0;
    // Room for the fields of a line cut for a pattern, and for those of a
    // line like one, and for the values of its integers of its own.
    std::vector<std::string_view> noteFields_;
    std::vector<std::string_view> cut_;
    std::vector<std::int32_t> own_;
    // The registry the integers of their own of the lines like a pattern
    // are registered in: the one the pattern's line was registered in.
    PxRecordsRefData* likeRefs_ = nullptr;
    std::size_t patternCount_ = 0;
    // The most fields the rest of a pattern's line has.
    std::size_t mostRestFields_ = 0;
};

}  // namespace Domain
