#pragma once

// The engine of the record classes of the P1/11 family. Every record class
// reads its line by the row of its kind in the record schema
// (Px11RecordSchema.h): the layout settings of the file's revision, then
// the fields in line order, each with the getter of its type (or of its
// reading: fixed description, description, comment ...), its name and its
// blank flag. One of four shapes applies:
//   none      the kind has no layout in this revision: one entity whose
//             number members hold the no-value, nothing read;
//   single    one entity, every field of the layout;
//   group     the fields before the group once, copied into every entry;
//             entry e reads the group at start + e * size (with a group end
//             offset, entry 0 reads the whole layout and the further entries
//             start after it);
//   trailing  one entity; the last field repeats to the end of the line
//             into the entity's list;
//   further   entry 0 reads the whole layout; each further entry (R1, N1,6)
//             is a copy of it with the schema's cleared members reset and
//             its own slots read from the fields after the layout.
// A class writes code of its own only where its record departs from this.

#include "px/header/Px11HeaderRecords.h"
#include "px/header/Px11RecordSchema.h"
#include "px/records/PxCheckAhead.h"
#include "px/records/PxRecord.h"
#include "px/records/PxParking.h"
#include "px/records/PxRecordFactory.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Domain {

class PxRecordsRefData;
class PxRecordsVariantData;

// How a field is read: by its reading where that is not by type, else by
// its type.
enum class PxFieldOp : std::uint8_t {
    FixedDescription,
    Description,
    RawText,
    Comment,
    Dummy,
    Integer,
    Double,
    Date,
    Time,
    Character,
    Text,
    Variant,
    REF,
    IntegerList,
    DoubleList,
    TextList,
    REFDefinitionList,
};

// A schema field as the engine reads it under one revision, worked out
// once per kind and revision.
struct PxFieldStep {
    std::string_view name;  // the name messages quote
    // Of the entity member from the start of the entity (its Px11Entity
    // part); -1 where the member is missing or not of the field's type.
    std::ptrdiff_t offset;
    std::int32_t number;  // the field number; 0 when not read
    std::uint16_t fieldIndex;  // in the schema
    bool mayBeBlank;
    PxFieldOp op;
};

// The steps of one kind under one revision code: every schema field's, and
// the ones a line of the kind's shape reads, each list in schema order, so
// that reading a line tests no field number.
struct PxLayoutSteps {
    std::vector<PxFieldStep> all;
    // Read once into the first entity: the whole layout (single, further),
    // the fields before the group and then those after it (group), or the
    // fields before the repeating last one (trailing).
    std::vector<PxFieldStep> once;
    // Read for every entry: the group's fields, or the repeating last field.
    std::vector<PxFieldStep> repeated;
    // The members a full parse may leave as they are in the first entity
    // (every one but those of the once steps, which a read writes whole),
    // and the lists the once steps append to; of a group, not its fields,
    // which the pass of each entry writes whole (an entry without a pass
    // has them made new after the passes).
    std::vector<PxFieldStep> unread;
};

// The layout of one record kind under one revision.
class PxRecordLayout {
public:
    enum class Shape { None, Single, Group, Trailing, Further };

    // Throws std::logic_error for a kind outside 1 .. 163 or a layout whose
    // group has no field: a fault of the schema, not of the line.
    PxRecordLayout(std::int32_t kind, std::int32_t revision);

    const Px11RecordSchema& schema() const { return *schema_; }
    const Px11LayoutSettings& settings() const { return *settings_; }
    std::int32_t revision() const { return revision_; }
    Shape shape() const { return shape_; }
    // The field number of schema field i under this revision; 0 when not read.
    std::int32_t fieldNumber(std::size_t i) const { return schema_->fields[i].fieldNumber(revision_); }
    // One step per schema field, in schema order.
    const std::vector<PxFieldStep>& steps() const { return steps_->all; }
    // The steps a line of the shape reads once, and for each entry.
    const std::vector<PxFieldStep>& onceSteps() const { return steps_->once; }
    const std::vector<PxFieldStep>& repeatedSteps() const { return steps_->repeated; }
    const std::vector<PxFieldStep>& unreadSteps() const { return steps_->unread; }

private:
    const Px11RecordSchema* schema_;
    const Px11LayoutSettings* settings_;
    const PxLayoutSteps* steps_;
    std::int32_t revision_;
    Shape shape_;
};

// "none", "single", "group", "trailing".
const char* pxRecordShapeName(PxRecordLayout::Shape shape);
// The getter a schema field is read with ("getInteger", "getFixedDescription" ...).
const char* pxRecordGetterName(const Px11FieldSchema& field);

// Calls the handler's operation of the record's kind.
void dispatchPxRecord(PxRecordPersistenceHandler& handler, PxRecord& record);

// The base of the record classes: the layout settings made by the
// constructor and the shapes run by parse, over an entity list that the
// class of the entity type keeps (PxEntityRecord).
class PxLayoutRecord : public PxRecord {
public:
    const PxRecordLayout& layout() const { return layout_; }
    virtual std::size_t entityCount() const = 0;
    virtual const Px11::Px11Entity& entityAt(std::size_t i) const = 0;

    void accept(PxRecordPersistenceHandler& handler) final { dispatchPxRecord(handler, *this); }

protected:
    PxLayoutRecord(std::int32_t kind, std::string line, std::int32_t lineNumber, std::int32_t revision);

    void parse(std::int32_t revision, bool fullParse) override;

    virtual Px11::Px11Entity& entityAt(std::size_t i) = 0;
    // The first entity, as new for the record's line, with room for count
    // entities in all: one held from an earlier line of the kind is made
    // new in place (resetEntity), those held beyond count are dropped, and
    // the others held wait for fillEntities.
    virtual Px11::Px11Entity& startEntities(std::size_t count, bool fullParse) = 0;
    // count entities, each after the first a copy of it: one held from an
    // earlier line becomes the copy in place (copyEntity).
    virtual void fillEntities(std::size_t count, bool fullParse) = 0;
    // An entity of the record's class as a new one for the record's line,
    // the room of its texts and lists kept; before a full parse, only the
    // members the parse does not write whole (the once steps write theirs).
    void resetEntity(Px11::Px11Entity& entity, bool fullParse) const;
    // A copy of from, the first entity before any group is read, into to,
    // of the record's class, to's room kept: the base and the members of
    // the once steps copied, the others as new (before a full parse, those
    // the parse does not write whole).
    void copyEntity(Px11::Px11Entity& to, const Px11::Px11Entity& from, bool fullParse) const;
    // The flag of fixedDescriptionFor for the record's fixed description.
    virtual bool fixedDescriptionFlag(std::int32_t /*revision*/) const { return false; }
    // Whether the field of that layout number (for a further entry, its
    // slot's number) is read; the fields a full parse alone reads say no
    // without it. Fields not read keep what their entity holds. A full
    // parse reads every field and does not ask.
    virtual bool readsField(std::int32_t /*number*/, bool /*fullParse*/) const { return true; }

private:
    // Each step at its field number plus shift; a parse that is not full
    // asks readsField of each.
    void readFields(Px11::Px11Entity& entity, std::span<const PxFieldStep> steps, std::int32_t shift,
                    std::int32_t revision, bool fullParse);
    // The same for one value of fullParse, so that a full parse's loop
    // tests nothing of it.
    template <bool fullParse>
    void readSteps(Px11::Px11Entity& entity, std::span<const PxFieldStep> steps, std::int32_t shift,
                   std::int32_t revision);
    void readFurtherEntries(std::int32_t revision, bool fullParse);

    PxRecordLayout layout_;
};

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
};

// The parked entities of a kind with a compact form (Px11CompactList.h):
// one list, a place's chunk always 0. at gives copies taken out of it,
// valid until the next at; update and replace store the entities back.
//
// A line parked with its check run ahead can be the pattern of the lines
// after it (notePattern): parkLike stores the entity of a line like it
// straight from the line, as a copy of the pattern's slot with the line's
// own places. A line is like the pattern's when its fields but those of
// the variants are the pattern's, byte for byte, and its variants' fields
// are set where the pattern's are, hold only the characters of numbers
// (digits, signs, points, exponents), and type at once as the pattern's do
// (Variant::typesAtOnce), with a value where they have one. The caller
// keeps a pattern only while nothing else is read: such a line then reads,
// registers and is checked ahead as the pattern's line was.
template <class Entity>
    requires Px11::Px11Compact<Entity>
class PxParkedList<Entity> final : public PxParkedListBase {
    using Layout = Px11::Px11CompactLayout<Entity>;
    static constexpr std::size_t VARIANTS = Layout::variants.size();
    static constexpr std::size_t FIRST_VARIANT_FIELD = Layout::variantFields.front();
    static constexpr bool variantFieldsInARow = [] {
        for (std::size_t k = 0; k < VARIANTS; ++k)
            if (Layout::variantFields[k] != FIRST_VARIANT_FIELD + k)
                return false;
        return true;
    }();
    static_assert(variantFieldsInARow, "a line's variant fields are read as one run");

public:
    using Fields = typename Px11::Px11CompactList<Entity>::Fields;

    // Stores copies of the entities, together; returns their place. Entity
    // i is that of entry i of its line, whose fields fieldsOf(i, fields)
    // gives where it can (true).
    template <class FieldsOf>
    PxParkedPlace park(const std::vector<Entity>& entities, std::size_t firstChunkHint, FieldsOf&& fieldsOf)
    {
        roomFor(entities.size(), firstChunkHint);
        const PxParkedPlace place{0, static_cast<std::uint32_t>(list_.size())};
        Fields fields;
        for (std::size_t i = 0; i < entities.size(); ++i)
            if (fieldsOf(i, fields))
                list_.push_back(entities[i], fields, i);
            else
                list_.push_back(entities[i]);
        return place;
    }
    PxParkedPlace park(const std::vector<Entity>& entities, std::size_t firstChunkHint = 0)
    {
        return park(entities, firstChunkHint, [](std::size_t, Fields&) { return false; });
    }
    void append(Entity&& entity)
    {
        roomFor(1, 0);
        list_.push_back(std::move(entity));
    }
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

    // Runs the check of the kind ahead (PxCheckAhead.h) on entities, the
    // copies of those just parked at place, and notes what it gives these.
    void checkAhead(PxParkedPlace place, std::span<Entity> entities, PxRecordsVariantData& variants)
    {
        if constexpr (PxCheckAhead<Entity>::defined) {
            typename PxCheckAhead<Entity>::Facts facts;
            typename Px11::Px11CompactList<Entity>::Typing typing;
            if (!PxCheckAhead<Entity>::run(entities, variants, facts, typing))
                return;
            std::uint16_t tag = 0;
            if (!tagOf(facts, tag))
                return;
            for (std::size_t i = 0; i < entities.size(); ++i)
                list_.noteCheckedAhead(place.offset + i, typing, tag);
        }
    }
    // When the check was run ahead on each of the count entities at place
    // with the facts it would be given now, they take what it gave them and
    // true is returned: the check is not to be run again.
    bool confirmCheckedAhead(PxParkedPlace place, std::size_t count, PxRecordsVariantData& variants)
    {
        if constexpr (PxCheckAhead<Entity>::defined) {
            if (count == 0)
                return false;
            // The registry stays as it is meanwhile: each tag is asked once
            // while the entities keep to it.
            std::uint32_t held = NO_TAG;
            for (std::size_t i = 0; i < count; ++i) {
                std::uint16_t tag = 0;
                if (!list_.checkedAhead(place.offset + i, tag))
                    return false;
                if (tag != held) {
                    if (!PxCheckAhead<Entity>::holds(facts_[tag], variants))
                        return false;
                    held = tag;
                }
            }
            for (std::size_t i = 0; i < count; ++i)
                list_.confirmCheckedAhead(place.offset + i);
            return true;
        } else {
            return false;
        }
    }

    void moveIntoHeader(Px11Header& header) final
    {
        dropPattern();
        px11HeaderList(header, static_cast<const Entity*>(nullptr)).append(std::move(list_));
        Px11::Px11CompactList<Entity>().swap(list_);
        std::vector<Entity>().swap(taken_);
    }

    // The line of the entity parked at place, its check run ahead, as the
    // pattern of the lines after it; false, with no pattern, for a line of
    // bytes above ASCII or one no other line can be like.
    bool notePattern(PxParkedPlace place, std::string_view line) final
    {
        dropPattern();
        std::uint16_t tag = 0;
        if (place.offset >= list_.size() || !list_.checkedAhead(place.offset, tag))
            return false;
        for (const char c : line)
            if (static_cast<unsigned char>(c) >= 0x80)
                return false;
        std::array<std::string_view, VARIANTS> texts;
        std::string_view prefix;
        std::string_view tail;
        // The compact form places fields within the first 255 bytes.
        if (!splitVariants(line, prefix, texts, tail) || line.size() - tail.size() > 0xFF)
            return false;
        Pattern pattern;
        pattern.slot = place.offset;
        const auto forms = list_.checkedVariantForms(place.offset);
        for (std::size_t k = 0; k < VARIANTS; ++k) {
            pattern.set[k] = forms[k].set;
            pattern.dataType[k] = forms[k].dataType;
            if (forms[k].set == texts[k].empty() || !numberCharacters(texts[k])
                || !Px11::Variant::typesAtOnce(texts[k], forms[k].dataType, pattern.hasValue[k]))
                return false;
        }
        pattern.prefix = prefix;
        pattern.tail = tail;
        pattern_ = std::move(pattern);
        hasPattern_ = true;
        return true;
    }
    bool parkLike(std::string_view line, std::int32_t lineNumber, Px11::SharedText::Arena& room,
                  std::size_t firstChunkHint, PxParkedPlace& place) final
    {
        const Pattern& pattern = pattern_;
        if (!hasPattern_ || line.size() < pattern.prefix.size() + pattern.tail.size()
            || !line.starts_with(pattern.prefix) || !line.ends_with(pattern.tail))
            return false;
        // The variants' fields between them, a comma after each but the last.
        const char* p = line.data() + pattern.prefix.size();
        const char* const end = line.data() + line.size() - pattern.tail.size();
        if (end - line.data() > 0xFF)
            return false;
        std::array<std::string_view, VARIANTS> texts;
        #pragma GCC unroll 8
        for (std::size_t k = 0; k < VARIANTS; ++k) {
            const char* const start = p;
            while (p < end && isNumberCharacter(*p))
                ++p;
            texts[k] = std::string_view(start, static_cast<std::size_t>(p - start));
            if (k + 1 < VARIANTS ? (p == end || *p != ',') : p != end)
                return false;
            ++p;
            bool hasValue = false;
            if (texts[k].empty() == pattern.set[k]
                || (pattern.set[k]
                    && (!Px11::Variant::typesAtOnce(texts[k], pattern.dataType[k], hasValue)
                        || hasValue != pattern.hasValue[k])))
                return false;
        }
        Px11::SharedText text;
        text.assign(line, room);
        std::array<std::string_view, VARIANTS> fields;
        for (std::size_t k = 0; k < VARIANTS; ++k)
            fields[k] = std::string_view(text.data() + (texts[k].data() - line.data()), texts[k].size());
        roomFor(1, firstChunkHint);
        place = {0, static_cast<std::uint32_t>(list_.size())};
        return list_.pushLike(pattern.slot, std::move(text), lineNumber, fields);
    }
    void dropPattern() final { hasPattern_ = false; }

private:
    static constexpr std::size_t FIRST_ROOM = 16;
    static constexpr std::size_t LARGEST_HINT = (std::size_t{1} << 30) / 64;

    // Room reserved once for the records the rest of the file can hold
    // (the hint): touched only as it fills.
    void roomFor(std::size_t count, std::size_t firstChunkHint)
    {
        if (list_.capacity() - list_.size() >= count)
            return;
        list_.reserve(std::max({list_.size() + count, std::min(firstChunkHint, LARGEST_HINT), list_.capacity() * 2,
                                FIRST_ROOM}));
        const auto [room, bytes] = list_.unusedRoom();
        pxAdviseLargePages(room, bytes);
    }

    using Facts = typename PxCheckAhead<Entity>::Facts;
    // The number of the facts among those the checks run ahead were given;
    // false when no more can be numbered.
    bool tagOf(const Facts& facts, std::uint16_t& tag)
    {
        if (lastFacts_ < facts_.size() && facts_[lastFacts_] == facts) {
            tag = static_cast<std::uint16_t>(lastFacts_);
            return true;
        }
        for (std::size_t f = facts_.size(); f-- > 0;)
            if (facts_[f] == facts) {
                tag = static_cast<std::uint16_t>(lastFacts_ = f);
                return true;
            }
        if (facts_.size() >= MOST_FACTS)
            return false;
        facts_.push_back(facts);
        tag = static_cast<std::uint16_t>(lastFacts_ = facts_.size() - 1);
        return true;
    }
    static constexpr std::size_t MOST_FACTS = 0xFFFF;
    static constexpr std::uint32_t NO_TAG = 0xFFFFFFFF;

    struct Pattern {
        // The line's bytes before the variants' fields and after them.
        std::string prefix;
        std::string tail;
        std::size_t slot = 0;
        // Of each variant: set, its data type once checked, a value.
        std::array<bool, VARIANTS> set{};
        std::array<std::int8_t, VARIANTS> dataType{};
        std::array<bool, VARIANTS> hasValue{};
    };
    // The line cut into the bytes before the variants' fields, those fields
    // and the bytes after them (from the comma after the last); false for a
    // line of fewer fields.
    static bool splitVariants(std::string_view line, std::string_view& prefix,
                              std::array<std::string_view, VARIANTS>& texts, std::string_view& tail)
    {
        std::size_t start = 0;
        for (std::size_t n = 1; n < FIRST_VARIANT_FIELD; ++n) {
            const std::size_t comma = line.find(',', start);
            if (comma == std::string_view::npos)
                return false;
            start = comma + 1;
        }
        prefix = line.substr(0, start);
        for (std::size_t k = 0; k < VARIANTS; ++k) {
            const std::size_t comma = line.find(',', start);
            const std::size_t end = comma == std::string_view::npos ? line.size() : comma;
            if (comma == std::string_view::npos && k + 1 < VARIANTS)
                return false;
            texts[k] = line.substr(start, end - start);
            start = end + 1;
        }
        const std::size_t end = static_cast<std::size_t>(texts.back().data() + texts.back().size() - line.data());
        tail = line.substr(end);
        return true;
    }
    // The characters numbers are written with: no blank, no reserved
    // character, nothing a reading notes.
    static constexpr std::array<bool, 256> NUMBER_CHARACTERS = [] {
        std::array<bool, 256> table{};
        for (char c = '0'; c <= '9'; ++c)
            table[static_cast<unsigned char>(c)] = true;
        for (const char c : {'.', '-', '+', 'e', 'E'})
            table[static_cast<unsigned char>(c)] = true;
        return table;
    }();
    static bool isNumberCharacter(char c) { return NUMBER_CHARACTERS[static_cast<unsigned char>(c)]; }
    static bool numberCharacters(std::string_view text)
    {
        return std::all_of(text.begin(), text.end(), isNumberCharacter);
    }

    Px11::Px11CompactList<Entity> list_;
    std::vector<Entity> taken_;
    std::vector<Facts> facts_;
    std::size_t lastFacts_ = 0;
    Pattern pattern_;
    bool hasPattern_ = false;
};

// A record class over its entity type: the entity list, transfer into the
// header list of the type (data records, which have none, transfer
// nothing), and registerRefs and checkRecord through the registration
// functions of the kind, when it has them.
//
// A record that parked its entities reads the entities of its next lines
// straight into the parked list of its kind while the parking takes the
// kind: they are the list's open entities until parkEntities parks them
// where they are, or releaseEntityLines (a line not kept) or any other hand-over
// drops them there.
template <class Entity>
class PxEntityRecord : public PxLayoutRecord {
    static constexpr bool hasHeaderList =
        requires(Px11Header& header) { px11HeaderList(header, static_cast<const Entity*>(nullptr)); };
    // A kind stored compact is read into the record's own entities and
    // parked as copies; the others read straight into their parked list.
    static constexpr bool compact = Px11::Px11Compact<Entity>;
    static constexpr bool readsStraightIn = hasHeaderList && !compact;

public:
    using Operation = void (*)(std::span<Entity>, PxRecordsRefData&, PxRecordsVariantData&);

    ~PxEntityRecord() override { dropOpen(); }

    // The entities: a data record's list, a header record's span (its list,
    // or its open entities in a parking).
    const std::vector<Entity>& entities() const
        requires(!hasHeaderList)
    {
        return entities_;
    }
    std::span<const Entity> entities() const
        requires hasHeaderList
    {
        return held();
    }
    std::span<Entity> entities() { return held(); }
    std::size_t entityCount() const final { return held().size(); }
    const Px11::Px11Entity& entityAt(std::size_t i) const final { return held()[i]; }

    void registerRefs(PxRecordsRefData& refData, PxRecordsVariantData& variantData) override
    {
        if (register_)
            register_(held(), refData, variantData);
    }
    void checkRecord(PxRecordsRefData& refData, PxRecordsVariantData& variantData) final
    {
        if (check_)
            check_(held(), refData, variantData);
    }
    void transfer(Px11Header& header) final
    {
        if constexpr (hasHeaderList) {
            auto& list = px11HeaderList(header, static_cast<const Entity*>(nullptr));
            const std::span<Entity> entities = held();
            for (std::size_t i = 0; i < entities.size(); ++i)
                if (!isEntrySkipped(static_cast<std::int32_t>(i)))
                    list.push_back(entities[i]);
        }
    }
    void transferAndRelease(Px11Header& header) final
    {
        if constexpr (hasHeaderList) {
            auto& list = px11HeaderList(header, static_cast<const Entity*>(nullptr));
            const std::span<Entity> entities = held();
            for (std::size_t i = 0; i < entities.size(); ++i)
                if (!isEntrySkipped(static_cast<std::int32_t>(i)))
                    list.push_back(std::move(entities[i]));
            release();
        }
    }
    void transferAndRelease(PxParking& parking) final
    {
        if constexpr (hasHeaderList) {
            keepOpenAsOwn();
            PxParkedList<Entity>& list = parkedList(parking);
            for (std::size_t i = 0; i < entities_.size(); ++i)
                if (!isEntrySkipped(static_cast<std::int32_t>(i)))
                    list.append(std::move(entities_[i]));
            std::vector<Entity>().swap(entities_);
        }
    }
    std::size_t heldEntityCount() const final { return held().size(); }
    void releaseEntityLines() final
    {
        dropOpen();
        for (Entity& entity : entities_)
            entity.lineText = Px11::Px11LineText();
        for (Entity& entity : spare_)
            entity.lineText = Px11::Px11LineText();
        wanted_ = 1;
    }
    bool parkEntities(PxParking& parking, PxParkedPlace& place) final
    {
        if constexpr (hasHeaderList) {
            const std::size_t count = held().size();
            for (std::size_t i = 0; i < count; ++i)
                if (isEntrySkipped(static_cast<std::int32_t>(i))) {
                    keepOpenAsOwn();
                    return false;
                }
            if constexpr (compact) {
                // The fields the line was read from are where the entities'
                // texts were taken, entry by entry.
                using Layout = Px11::Px11CompactLayout<Entity>;
                const bool ownLine = !entities_.empty() && entities_.front().lineText.data() == getLine().data();
                const auto fieldsOf = [&](std::size_t entry, typename PxParkedList<Entity>::Fields& fields) {
                    return ownLine && entities_[entry].lineText.data() == getLine().data()
                        && lineFieldTexts(fields.data(), Layout::variantFields.front(), fields.size() - 1,
                                          entry * Layout::groupSize);
                };
                PxParkedList<Entity>& list = parkedList(parking);
                place = list.park(entities_, parking.firstChunkHint(), fieldsOf);
                if (PxRecordsVariantData* lookups = parking.checkLookups())
                    list.checkAhead(place, entities_, *lookups);
                // The entities stay, as spares for the next line's.
                spare_.swap(entities_);
                entities_.clear();
            } else if (open_ == &parkedList(parking)) {
                place = open_->closeOpen();
                open_ = nullptr;
            } else {
                keepOpenAsOwn();
                place = parkedList(parking).park(entities_, parking.firstChunkHint());
            }
            readsInto_ = &parking;
            return true;
        } else {
            return false;
        }
    }
    void unparkEntities(PxParking& parking, PxParkedPlace place, std::size_t count) final
    {
        if constexpr (hasHeaderList) {
            keepOpenAsOwn();
            const std::span<Entity> parked = parkedList(parking).at(place, count);
            entities_.reserve(count);
            for (Entity& entity : parked)
                entities_.push_back(std::move(entity));
        }
    }
    bool reparkEntities(PxParking& parking, PxParkedPlace place) final
    {
        bool whole = true;
        if constexpr (hasHeaderList) {
            keepOpenAsOwn();
            for (std::size_t i = 0; i < entities_.size(); ++i)
                whole = whole && !isEntrySkipped(static_cast<std::int32_t>(i));
            parkedList(parking).replace(place, entities_);
            std::vector<Entity>().swap(entities_);
        }
        return whole;
    }
    void eraseParkedEntities(PxParking& parking, PxParkedPlace place, std::size_t count, bool skippedOnly) final
    {
        if constexpr (hasHeaderList) {
            PxParkedList<Entity>& list = parkedList(parking);
            for (std::size_t i = count; i-- > 0;)
                if (!skippedOnly || isEntrySkipped(static_cast<std::int32_t>(i)))
                    list.erase(place, i);
        }
    }
    bool confirmParkedChecks(PxParking& parking, PxParkedPlace place, std::size_t count,
                             PxRecordsVariantData& variantData) final
    {
        if constexpr (compact)
            return parkedList(parking).confirmCheckedAhead(place, count, variantData);
        else
            return false;
    }
    void checkParkedEntities(PxParking& parking, PxParkedPlace place, std::size_t count, PxRecordsRefData& refData,
                             PxRecordsVariantData& variantData) final
    {
        if constexpr (hasHeaderList) {
            if constexpr (compact) {
                if (parkedList(parking).confirmCheckedAhead(place, count, variantData))
                    return;
            }
            if (check_)
                parkedList(parking).update(place, count,
                                           [&](std::span<Entity> entities) { check_(entities, refData, variantData); });
        }
    }
    const Px11::Px11Entity* parkedEntity(PxParking& parking, PxParkedPlace place) final
    {
        if constexpr (hasHeaderList)
            return parkedList(parking).at(place, 1).data();
        else
            return nullptr;
    }

protected:
    PxEntityRecord(std::int32_t kind, std::string line, std::int32_t lineNumber, std::int32_t revision,
                   Operation registerOperation = nullptr, Operation checkOperation = nullptr)
        : PxLayoutRecord(kind, std::move(line), lineNumber, revision),
          register_(registerOperation),
          check_(checkOperation)
    {
    }

    Px11::Px11Entity& entityAt(std::size_t i) final { return held()[i]; }
    Px11::Px11Entity& startEntities(std::size_t count, bool fullParse) final
    {
        wanted_ = std::max<std::size_t>(count, 1);
        if constexpr (compact) {
            if (entities_.empty())
                entities_.swap(spare_);
        }
        if constexpr (readsStraightIn) {
            // A record that parked reads the entities of its kind straight
            // into the parking, as new ones.
            if (!open_ && readsInto_ && readsInto_->takes(getKind())) {
                entities_.clear();
                open_ = &parkedList(*readsInto_);
                open_->open(wanted_, readsInto_->firstChunkHint());
            }
            if (open_)
                return open_->appendOpen(getLineText(), getLineNumber());
        }
        if (entities_.size() > count)
            entities_.erase(entities_.begin() + static_cast<std::ptrdiff_t>(count), entities_.end());
        // Room first, so that the first entity stays in place and is copied
        // straight into each new entry.
        entities_.reserve(count);
        if (entities_.empty())
            return entities_.emplace_back(getLineText(), getLineNumber());
        resetEntity(entities_.front(), fullParse);
        return entities_.front();
    }
    void fillEntities(std::size_t count, bool fullParse) final
    {
        if constexpr (readsStraightIn) {
            if (open_) {
                open_->fillOpen(count);
                return;
            }
        }
        for (std::size_t i = 1; i < std::min(count, entities_.size()); ++i)
            copyEntity(entities_[i], entities_.front(), fullParse);
        while (entities_.size() < count)
            entities_.push_back(entities_.front());
    }

private:
    PxParkedList<Entity>& parkedList(PxParking& parking) { return parking.list<PxParkedList<Entity>>(getKind()); }
    std::span<Entity> held()
    {
        if constexpr (readsStraightIn) {
            if (open_)
                return open_->openEntities();
        }
        return entities_;
    }
    std::span<const Entity> held() const
    {
        if constexpr (readsStraightIn) {
            if (open_)
                return open_->openEntities();
        }
        return entities_;
    }
    // The open entities, if any, moved into the record's own list.
    void keepOpenAsOwn()
    {
        if constexpr (readsStraightIn) {
            if (!open_)
                return;
            const std::span<Entity> open = open_->openEntities();
            entities_.reserve(open.size());
            for (Entity& entity : open)
                entities_.push_back(std::move(entity));
            dropOpen();
        }
    }
    void dropOpen()
    {
        if constexpr (readsStraightIn) {
            if (open_)
                open_->dropOpen();
            open_ = nullptr;
        }
    }
    // The entities dropped with their room: a record kept until the header
    // ends holds none.
    void release()
    {
        dropOpen();
        std::vector<Entity>().swap(entities_);
        std::vector<Entity>().swap(spare_);
    }

    std::vector<Entity> entities_;
    // Of a compact kind: the entities last parked, whose room the next
    // line's take again.
    std::vector<Entity> spare_;
    Operation register_;
    Operation check_;
    // The parking the record parked into, whose list it then reads into,
    // and the list whose open entities are the record's.
    PxParking* readsInto_ = nullptr;
    PxParkedList<Entity>* open_ = nullptr;
    // The entities the line's shape makes room for before the first.
    std::size_t wanted_ = 1;
};

// A record whose registration leaves the entries the reader skips alone:
// its operation gets the skip mark of every entity.
template <class Entity>
class PxSkippingEntityRecord : public PxEntityRecord<Entity> {
public:
    using SkippingOperation = void (*)(std::span<Entity>, const std::vector<bool>&, PxRecordsRefData&,
                                       PxRecordsVariantData&);

    void registerRefs(PxRecordsRefData& refData, PxRecordsVariantData& variantData) final
    {
        const std::span<Entity> list = this->entities();
        // The marks of the entries, made only when one is skipped: an empty
        // list skips none.
        std::vector<bool> skipped;
        for (std::size_t i = 0; i < list.size(); ++i)
            if (this->isEntrySkipped(static_cast<std::int32_t>(i))) {
                skipped.resize(list.size());
                skipped[i] = true;
            }
        skippingRegister_(list, skipped, refData, variantData);
    }

protected:
    PxSkippingEntityRecord(std::int32_t kind, std::string line, std::int32_t lineNumber, std::int32_t revision,
                           SkippingOperation registerOperation, std::nullptr_t)
        : PxEntityRecord<Entity>(kind, std::move(line), lineNumber, revision), skippingRegister_(registerOperation)
    {
    }

private:
    SkippingOperation skippingRegister_;
};

// Field 6 ("CRS Number", "Compound CRS Number") of a CRS definition entity.
std::int32_t pxCRSNumberOf(const Px11::Px11Entity& entity);

// The records of a CRS definition (HC,1,3,0 and HC,1,4,0 .. HC,1,6,1):
// their CRS number is field 6 of the first entity, and the CRS context is
// stamped on every entity, skipped ones included.
template <class Entity>
class PxCRSGroupRecord : public PxEntityRecord<Entity> {
public:
    std::int32_t getCRSRef() const final
    {
        const auto& list = this->entities();
        return list.empty() ? 0 : pxCRSNumberOf(list.front());
    }
    void setCRSContext(std::int32_t crsRef, const std::string& crsName) final
    {
        for (Entity& entity : this->entities()) {
            entity.crsContextRef = crsRef;
            entity.crsContextName = crsName;
        }
    }

protected:
    using PxEntityRecord<Entity>::PxEntityRecord;
};

}  // namespace Domain

// Declares and defines the record classes of a family from a list of
// X(suffix, entity class, base template, kind, registerRefs operation,
// checkRecord operation); nullptr where a kind has none.
#define MARVOLEN_PX_DECLARE_RECORD(Suffix, Entity, Base, kind, registerOperation, checkOperation) \
    class PxRecord_##Suffix final : public Base<Px11::Entity> {                                   \
    public:                                                                                       \
        PxRecord_##Suffix(std::string line, std::int32_t lineNumber, std::int32_t revision);     \
    };
#define MARVOLEN_PX_DEFINE_RECORD(Suffix, Entity, Base, kind, registerOperation, checkOperation)                \
    PxRecord_##Suffix::PxRecord_##Suffix(std::string line, std::int32_t lineNumber, std::int32_t revision)     \
        : Base<Px11::Entity>(kind, std::move(line), lineNumber, revision, registerOperation, checkOperation) \
    {                                                                                                       \
    }
#define MARVOLEN_PX_REGISTER_RECORD(Suffix, Entity, Base, kind, registerOperation, checkOperation) \
    PxRecordFactory::registerConstructor(kind, &pxConstructRecord<PxRecord_##Suffix>);

namespace Domain {

template <class Record>
std::unique_ptr<PxRecord> pxConstructRecord(std::string line, std::int32_t lineNumber, std::int32_t revision)
{
    return std::make_unique<Record>(std::move(line), lineNumber, revision);
}

}  // namespace Domain
