#pragma once

// The record class over an entity type, with its variant for CRS
// definitions, and the macros that declare, define and register the record
// classes of a family.

#include "px/recordclasses/PxLayoutRecord.h"
#include "px/recordclasses/PxParkedList.h"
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
#include <type_traits>
#include <utility>
#include <vector>

namespace Domain {

class PxRecordsRefData;
class PxRecordsVariantData;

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
class PxEntityRecord : public PxLayoutRecord, private PxRecordParking {
    static constexpr bool hasHeaderList =
        requires(Px11Header& header) { px11HeaderList(header, static_cast<const Entity*>(nullptr)); };
    // A kind stored compact is read into the record's own entities and
    // parked as copies; the others read straight into their parked list.
    static constexpr bool compact = Px11::Px11Compact<Entity>;
    static constexpr bool readsStraightIn = hasHeaderList && !compact;
    // A compact kind's entities are its first count_ (own()).
    static_assert(!compact || hasHeaderList);

public:
    using Operation = void (*)(std::span<Entity>, PxRecordsRefData&, PxRecordsVariantData&);
    // A registration that asks the record which entries it skips.
    using RecordOperation = void (*)(std::span<Entity>, const PxRecord&, PxRecordsRefData&, PxRecordsVariantData&);

    ~PxEntityRecord() override { dropOpen(); }

    // The record's entities, or its open entities in a parking.
    std::span<const Entity> entities() const { return held(); }
    std::span<Entity> entities() { return held(); }
    std::size_t entityCount() const final { return held().size(); }
    const Px11::Px11Entity& entityAt(std::size_t i) const final { return held()[i]; }

    void registerRefs(PxRecordsRefData& refData, PxRecordsVariantData& variantData) override
    {
        if (register_)
            register_(held(), refData, variantData);
        else if (registerGiven_)
            registerGiven_(held(), *this, refData, variantData);
    }
    void checkRecord(PxRecordsRefData& refData, PxRecordsVariantData& variantData) final
    {
        if (check_)
            check_(held(), refData, variantData);
    }
    void transfer(Px11Header& header) final
    {
        if constexpr (hasHeaderList)
            pushEntries<true>(px11HeaderList(header, static_cast<const Entity*>(nullptr)), held());
    }
    void transferAndRelease(PxParking& parking) final
    {
        if constexpr (hasHeaderList) {
            keepOpenAsOwn();
            if constexpr (compact)
                pushEntries<true, true>(parkedList(parking).list(), own());
            else
                pushEntries<true, true>(parkedList(parking), own());
            release();
        }
    }
    void releaseEntityLines() final
    {
        dropOpen();
        releaseLinesFrom(0);
    }
    std::uint32_t releaseEntityLinesForReuse() final
    {
        // A compact kind's first entity is made new for the next line
        // (startEntities): it keeps its share of the record's line.
        if constexpr (compact) {
            if (!entities_.empty() && entities_.front().lineText.sharesBlockWith(getLineText())) {
                if (entities_.size() > 1)
                    releaseLinesFrom(1);
                return 1;
            }
        }
        releaseEntityLines();
        return 0;
    }
    void releaseSpareEntities() final
    {
        if constexpr (compact)
            entities_.erase(entities_.begin() + static_cast<std::ptrdiff_t>(count_), entities_.end());
        if (entities_.empty())
            std::vector<Entity>().swap(entities_);
    }
    bool parkEntities(PxParking& parking, PxParkedPlace& place) final
    {
        if constexpr (hasHeaderList) {
            if (skipsAny(held().size())) {
                keepOpenAsOwn();
                return false;
            }
            if constexpr (compact) {
                Px11::Px11CompactList<Entity>& list = parkedList(parking).list();
                place = {0, static_cast<std::uint32_t>(list.size())};
                pushEntries<false>(list, own());
                // The entities stay, as room for the next line's.
                count_ = 0;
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
            if constexpr (compact)
                entities_.erase(entities_.begin() + static_cast<std::ptrdiff_t>(count_), entities_.end());
            entities_.reserve(entities_.size() + count);
            for (Entity& entity : parked)
                entities_.push_back(std::move(entity));
            count_ = entities_.size();
        }
    }
    bool reparkEntities(PxParking& parking, PxParkedPlace place) final
    {
        if constexpr (hasHeaderList) {
            keepOpenAsOwn();
            const bool whole = !skipsAny(own().size());
            parkedList(parking).replace(place, own());
            release();
            return whole;
        }
        return true;
    }
    void eraseSkippedEntities(PxParking& parking, PxParkedPlace place, std::size_t count) final
    {
        if constexpr (hasHeaderList) {
            PxParkedList<Entity>& list = parkedList(parking);
            for (std::size_t i = count; i-- > 0;)
                if (isEntrySkipped(static_cast<std::int32_t>(i)))
                    list.eraseParked({place.chunk, place.offset + static_cast<std::uint32_t>(i)}, 1);
        }
    }

protected:
    PxEntityRecord(std::int32_t kind, std::string line, std::int32_t lineNumber, std::int32_t revision,
                   Operation registerOperation = nullptr, Operation checkOperation = nullptr)
        : PxLayoutRecord(kind, std::move(line), lineNumber, revision),
          register_(registerOperation),
          check_(checkOperation)
    {
        if constexpr (hasHeaderList)
            setParking(this, compact);
    }
    PxEntityRecord(std::int32_t kind, std::string line, std::int32_t lineNumber, std::int32_t revision,
                   RecordOperation registerOperation, std::nullptr_t)
        : PxEntityRecord(kind, std::move(line), lineNumber, revision)
    {
        registerGiven_ = registerOperation;
    }

    Px11::Px11Entity& entityAt(std::size_t i) final { return held()[i]; }
    Px11::Px11Entity& startEntities(std::size_t count) final
    {
        if constexpr (readsStraightIn) {
            // A record that parked reads the entities of its kind straight
            // into the parking, as new ones.
            if (!open_ && readsInto_ && readsInto_->takes(getKind())) {
                entities_.clear();
                open_ = &parkedList(*readsInto_);
                open_->open(std::max<std::size_t>(count, 1), readsInto_->firstChunkHint());
            }
            if (open_)
                return open_->appendOpen(getLineText(), getLineNumber());
        }
        // A compact kind's entities beyond the line's stay where they are,
        // their room kept for a longer line; the others' are dropped.
        const std::size_t held = entities_.size();
        if constexpr (compact)
            count_ = std::max<std::size_t>(std::min(held, count), 1);
        else if (held > count)
            entities_.erase(entities_.begin() + static_cast<std::ptrdiff_t>(count), entities_.end());
        // Room first, so that the first entity stays in place and is copied
        // straight into each new entry; most lines have it already.
        if (count > held && entities_.capacity() < count)
            entities_.reserve(count);
        if (entities_.empty())
            return entities_.emplace_back(getLineText(), getLineNumber());
        resetEntity(entities_.front());
        return entities_.front();
    }
    void fillEntities(std::size_t count) final
    {
        if constexpr (readsStraightIn) {
            if (open_) {
                open_->fillOpen(count);
                return;
            }
        }
        // A line of one entry has it already.
        if (count <= 1 && !entities_.empty()) [[likely]] {
            if constexpr (compact)
                count_ = std::max(count_, count);
            return;
        }
        fillFurther(count);
    }

private:
    [[gnu::noinline]] void fillFurther(std::size_t count)
    {
        // Of a compact kind, the room a shorter line left is taken again:
        // no text or list is made anew.
        if (const std::size_t held = std::min(count, entities_.size()); held > 1)
            copyEntity(&entities_[1], held - 1, sizeof(Entity), entities_.front());
        while (entities_.size() < count)
            entities_.push_back(entities_.front());
        if constexpr (compact)
            count_ = std::max(count_, count);
    }
    // The fields of a compact kind's entity (Px11CompactList::Fields).
    struct NoFields {};
    using CompactFields = decltype([] {
        if constexpr (compact)
            return typename Px11::Px11CompactList<Entity>::Fields();
        else
            return NoFields();
    }());
    // The fields of the record's line the entity of the entry was read
    // from, where its texts were taken: false when the entity is not of the
    // record's own line as it holds its fields.
    bool fieldsOf(std::size_t entry, CompactFields& fields) const
    {
        if constexpr (compact) {
            using Layout = Px11::Px11CompactLayout<Entity>;
            // Those outside the group come before it.
            constexpr std::size_t first = std::min<std::size_t>(Layout::intFields.front(), Layout::variantFields.front());
            constexpr std::size_t group = Px11::Px11FieldNumbers<Entity>::groupFirstField;
            if (entry >= count_ || entities_[entry].lineText.data() != getLine().data())
                return false;
            const std::size_t last = fields.size() - 1;
            if (entry == 0 || group == 0)
                return lineFieldTexts(fields.data(), first, last);
            return (group <= first || lineFieldTexts(fields.data(), first, group - 1))
                && lineFieldTexts(fields.data(), std::max(first, group), last, entry * Layout::groupSize);
        } else {
            return false;
        }
    }
    // The entities into a list, moved when Move, those of the entries marked
    // skipped left out when Skips; of a compact kind with their fields where
    // they are of the record's line (fieldsOf), which is stored once for
    // them all.
    template <bool Skips, bool Move = false, class List>
    void pushEntries(List& list, std::span<Entity> entities)
    {
        Px11::Px11LineStore::Place line = Px11::Px11LineStore::EMPTY;
        for (std::size_t i = 0; i < entities.size(); ++i) {
            if (Skips && isEntrySkipped(static_cast<std::int32_t>(i)))
                continue;
            if constexpr (compact) {
                if (fieldsOf(i, fields_)) {
                    list.push_back(entities[i], fields_, i, line);
                    continue;
                }
            }
            list.push_back(static_cast<std::conditional_t<Move, Entity&&, const Entity&>>(entities[i]));
        }
    }

    // The parked list of the kind, given the kind's check; looked up once
    // for the parking it is asked of last (known by its serial, which no
    // other parking has).
    PxParkedList<Entity>& parkedList(PxParking& parking)
    {
        if (listParking_ != parking.serial()) [[unlikely]]
            findParkedList(parking);
        return *list_;
    }
    [[gnu::noinline]] void findParkedList(PxParking& parking)
    {
        list_ = &parking.list<PxParkedList<Entity>>(getKind());
        list_->setCheck(check_);
        listParking_ = parking.serial();
    }
    std::span<Entity> held()
    {
        if constexpr (readsStraightIn) {
            if (open_)
                return open_->openEntities();
        }
        return own();
    }
    std::span<const Entity> held() const { return const_cast<PxEntityRecord&>(*this).held(); }
    // The record's own entities: of a compact kind the first count_ of
    // entities_, of the others all.
    std::span<Entity> own()
    {
        if constexpr (compact)
            return {entities_.data(), count_};
        else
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
    // The lines of the entities from first on let go, the room beyond a
    // compact kind's entities too. Each line is moved out into one that
    // goes at once, which leaves the entity's empty.
    void releaseLinesFrom(std::size_t first)
    {
        for (Entity& entity : std::span<Entity>(entities_).subspan(first))
            const Px11::Px11LineText released(std::move(entity.lineText));
    }
    // The entities dropped with their room: a record kept until the header
    // ends holds none.
    void release()
    {
        dropOpen();
        std::vector<Entity>().swap(entities_);
        count_ = 0;
    }

    std::vector<Entity> entities_;
    // Of a compact kind: how many of entities_ are the record's; those
    // after them (the last parked, a longer line's) keep their room for
    // the next lines'.
    std::size_t count_ = 0;
    // The room pushEntries hands fieldsOf, made once: every call writes the
    // same fields of it.
    [[no_unique_address]] CompactFields fields_;
    Operation register_;
    Operation check_;
    RecordOperation registerGiven_ = nullptr;
    // The parking the record parked into, whose list it then reads into,
    // and the list whose open entities are the record's.
    PxParking* readsInto_ = nullptr;
    PxParkedList<Entity>* open_ = nullptr;
    // The parked list of the kind in the parking of that serial.
    std::uint64_t listParking_ = 0;
    PxParkedList<Entity>* list_ = nullptr;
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
// X(suffix, entity class, base template, registerRefs operation,
// checkRecord operation); nullptr where a kind has none. The kind of a
// class is Px11RecordKind::<suffix>.
#define MARVOLEN_PX_DECLARE_RECORD(Suffix, Entity, Base, registerOperation, checkOperation)       \
    class PxRecord_##Suffix final : public Base<Px11::Entity> {                                   \
    public:                                                                                       \
        PxRecord_##Suffix(std::string line, std::int32_t lineNumber, std::int32_t revision);     \
    };
#define MARVOLEN_PX_DEFINE_RECORD(Suffix, Entity, Base, kind, registerOperation, checkOperation)                \
    PxRecord_##Suffix::PxRecord_##Suffix(std::string line, std::int32_t lineNumber, std::int32_t revision)     \
        : Base<Px11::Entity>(kind, std::move(line), lineNumber, revision, registerOperation, checkOperation) \
    {                                                                                                       \
    }
#define MARVOLEN_PX_REGISTER_RECORD(Suffix, Entity, Base, registerOperation, checkOperation) \
    PxRecordFactory::registerConstructor(kindNumber(Px11RecordKind::Suffix),                    \
                                         &pxConstructRecord<PxRecord_##Suffix>);

namespace Domain {

template <class Record>
std::unique_ptr<PxRecord> pxConstructRecord(std::string line, std::int32_t lineNumber, std::int32_t revision)
{
    return std::make_unique<Record>(std::move(line), lineNumber, revision);
}

}  // namespace Domain
