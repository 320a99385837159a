// One line of a Px11 file: its record, the header's end, the record
// processor, the dispatch by kind, the point range and the hand-over.

#include "foundation/StreamSource.h"
#include "foundation/StringUtils.h"
#include "px/check/Px11IntegrityChecker.h"
#include "px/recordclasses/PxEntityRecord.h"
#include "px/reader/Px11Reader.h"
#include "px/reader/Px11ReaderObserver.h"
#include "px/records/PxRecord.h"
#include "px/records/PxRecordFactory.h"
#include "px/records/PxRecordPersistenceHandler.h"
#include "px/records/PxRecordsRefData.h"
#include "px/records/PxRecordsVariantData.h"
#include "px/values/Px11RecordDefinitions.h"
#include "px/values/Px11Text.h"
#include "px/values/Variant.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string_view>

namespace Domain {

namespace {

constexpr std::int32_t NO_POINT_NUMBER = -999999999;

template <class Entity>
std::span<const Entity> entitiesOf(const PxRecord& record)
{
    return static_cast<const PxEntityRecord<Entity>&>(record).entities();
}

template <class Entity>
const Entity* firstEntity(const PxRecord& record)
{
    const auto& entities = entitiesOf<Entity>(record);
    return entities.empty() ? nullptr : &entities.front();
}

// Before registration a point-number field holds only its text: read as a
// number, it is the point number. No number, NaN, or a value beyond the
// 32-bit range gives the no-value; the rest is truncated toward zero. A
// whole number of the 32-bit range, the usual text, is read as one: as a
// decimal number it is the same.
std::int32_t toPointNumber(const Px11::Variant& value)
{
    const bool typed = value.getDataType() != 0 && value.hasValue();
    std::int32_t whole = 0;
    // A variant's text ends at a NUL: trimmed, at that NUL or at a blank.
    const std::string_view text = typed ? std::string_view() : Px11::trimView(value.getText());
    if (!typed && Px11::readDecimalInteger<true>(text, whole))
        return whole;
    const double v = typed ? value.getValue() : Utils::strToFloatDef(text, Px11::Variant::NONE);
    if (v == Px11::Variant::NONE || std::isnan(v) || v <= static_cast<double>(std::numeric_limits<std::int32_t>::min()) - 1.0
        || v >= static_cast<double>(std::numeric_limits<std::int32_t>::max()) + 1.0)
        return NO_POINT_NUMBER;
    return static_cast<std::int32_t>(std::trunc(v));
}

template <class Entity>
const Px11::Variant* pointNumberField(const PxRecord& record, Px11::Variant Entity::*field)
{
    const Entity* entity = firstEntity<Entity>(record);
    return entity ? &(entity->*field) : nullptr;
}

// The point-number field of the first entity, or none. The events that only
// a reading skipping repeated points asks for (withEvents false) have none.
const Px11::Variant* pointNumberField(const PxRecord& record, bool withEvents)
{
    switch (static_cast<Px11RecordKind>(record.getKind())) {
    case Px11RecordKind::P1: return pointNumberField(record, &Px11::P1_PositionRecord::acquisitionPointNumber);
    case Px11RecordKind::R1: return pointNumberField(record, &Px11::P1_ReceiverPositionRecord::acquisitionPointNumber);
    case Px11RecordKind::S1:
        return pointNumberField(record, &Px11::P1_FiredEnergySourcePositionRecord::acquisitionPointNumber);
    case Px11RecordKind::E2100: return pointNumberField(record, &Px11::P2_GeneralEventData::acqPointNumber);
    case Px11RecordKind::E2101:
        return withEvents ? pointNumberField(record, &Px11::P2_EventAttributeData::acquisitionPointNumber) : nullptr;
    case Px11RecordKind::T2330:
        return withEvents
            ? pointNumberField(record, &Px11::P2_SourceFiredEvent_SeismicRecordIdandLocalOffset::acqPointNumber)
            : nullptr;
    case Px11RecordKind::T2331:
        return withEvents ? pointNumberField(record, &Px11::P2_SourceFiredEventandGunFiringData::acqPointNumber)
                          : nullptr;
    default: return nullptr;
    }
}

// The point number of a field as read (before), once registration has
// typed it (field). An Integer typing of the text as read holds the number
// toPointNumber(before) reads from it, but for a text that is no integer
// (-999999999, the no-value too): the usual text is read once.
std::int32_t registeredPointNumber(const Px11::Variant& before, const Px11::Variant& field)
{
    if (field.getDataType() == Px11::DT_INTEGER && field.isAsRead() && field.getValue() != NO_POINT_NUMBER)
        return static_cast<std::int32_t>(field.getValue());
    return toPointNumber(before);
}

}  // namespace

// Inline in processLine, as are keepRecord and appendKept: every line takes
// them once.
[[gnu::always_inline]] inline bool Px11Reader::handleRecord(PxRecord& record)
{
    if (!record.isValid()) {
        handleInvalidRecord(record);
        return false;
    }
    ++stats_.validRecords;
    const std::uint8_t traits = kindTraits(record.getKind());
    if ((traits & HEADER_KIND) == 0) {
        inHeader_ = false;
        if (!completionStarted_)
            completeHeader();
    }
    if (processor_ && !processor_->processRecord(record))
        return false;

    bool registered = false;
    bool checksRun = false;
    if ((traits & DISPATCHED_KIND) != 0)
        dispatchByKind(record, registered, checksRun);

    if (inHeader_ || inRange_) {
        if (!registered)
            record.registerAndCheckBlanks(*refData_, *variantData_, switches_.checkBlankFields);
        if ((traits & CRS_GROUP_KIND) != 0) {
            const std::int32_t number = record.getCRSRef();
            const auto found = crsNames_.find(number);
            record.applyCRSContext(number, found == crsNames_.end() ? std::string() : found->second);
        }
        if (!record.hasRecordChecks()) {
            if (handler_)
                record.accept(*handler_);
            record.transfer(*header_);
        }
        reportRecordMessages(record);
    }
    // Kept for the completion; once the header is complete, one that comes
    // later is neither checked nor handed on.
    return record.hasRecordChecks() && !checksRun && !completionStarted_;
}

bool Px11Reader::isDispatchedKind(std::int32_t kind)
{
    using K = Px11RecordKind;
    static constexpr std::array KINDS = {K::P1,    K::S1,    K::R1,  K::E2100, K::E2101, K::T2331,
                                         K::T2330, K::HC130, K::X10, K::X11,   K::B6,    K::M6};
    return std::ranges::find(KINDS, static_cast<K>(kind)) != KINDS.end();
}

// The kinds of the cases here are those isDispatchedKind names: no other
// kind is dispatched.
void Px11Reader::dispatchByKind(PxRecord& record, bool& registered, bool& checksRun)
{
    const auto kind = static_cast<Px11RecordKind>(record.getKind());
    const bool repeatedEvents = options_.skipRepeatedPoints;
    // The point number is the field's as read, taken from its registered
    // typing where that holds it; by the kinds that use it alone.
    std::int32_t p = NO_POINT_NUMBER;
    const auto registerOnce = [&]() __attribute__((always_inline)) {
        const Px11::Variant* field = pointNumberField(record, repeatedEvents);
        // Registration may rewrite the text (a Boolean's): kept as read.
        const Px11::Variant before = field ? *field : Px11::Variant();
        record.registerAndCheckBlanks(*refData_, *variantData_, false);
        registered = true;
        if (field)
            p = registeredPointNumber(before, *field);
    };
    switch (kind) {
    case Px11RecordKind::P1:
    case Px11RecordKind::S1:
    case Px11RecordKind::R1:
        registerOnce();
        notePointNumber(p);
        // The relation check needs every position, checked or not.
        if (kind == Px11RecordKind::S1)
            checker_->noteSourcePosition(entitiesOf<Px11::P1_FiredEnergySourcePositionRecord>(record));
        else if (kind == Px11RecordKind::R1)
            checker_->noteReceiverPosition(entitiesOf<Px11::P1_ReceiverPositionRecord>(record));
        if (switches_.checkP1Positions && (stats_.pointNumberChanges == 1 || !switches_.checkFirstOnly)) {
            if (kind == Px11RecordKind::P1)
                checker_->checkP1PositionCoordinates(entitiesOf<Px11::P1_PositionRecord>(record));
            else if (kind == Px11RecordKind::S1)
                checker_->checkS1PositionCoordinates(entitiesOf<Px11::P1_FiredEnergySourcePositionRecord>(record));
            else
                checker_->checkFirstReceiverCoordinates(entitiesOf<Px11::P1_ReceiverPositionRecord>(record));
        }
        reportIntegrityErrors();
        break;
    case Px11RecordKind::E2100:
        registerOnce();
        if (repeatedEvents && seenEvents_.contains(p)) {
            inRange_ = false;
            repeatedEvents_.insert(p);
        } else {
            if (repeatedEvents)
                seenEvents_.insert(p);
            notePointNumber(p);
            // Without a first point number there is no range to enter: a
            // new event takes the reading up again after a repeated one.
            if (repeatedEvents && options_.firstPointNumber <= 0)
                inRange_ = true;
            updatePointRange();
        }
        break;
    case Px11RecordKind::E2101:
    case Px11RecordKind::T2331:
        if (repeatedEvents) {
            registerOnce();
            if (repeatedEvents_.contains(p))
                inRange_ = false;
        }
        break;
    case Px11RecordKind::T2330:
        if (repeatedEvents) {
            registerOnce();
            notePointNumber(p);
            updatePointRange();
            if (repeatedEvents_.contains(p))
                inRange_ = false;
        }
        break;
    case Px11RecordKind::HC130:
        if (const auto* crs = firstEntity<Px11::HC_CoordinateReferenceSystemImplicitIdentification>(record))
            crsNames_[crs->crsNumber] = crs->crsName;
        break;
    case Px11RecordKind::X10:
    case Px11RecordKind::X11:
        registerOnce();
        record.runRecordChecks(*refData_, *variantData_);
        checksRun = true;
        if (switches_.checkX1Relations) {
            if (kind == Px11RecordKind::X10)
                checker_->checkX1AgainstReceivers(entitiesOf<Px11::P1_ReceiverRelationRecord>(record));
            else
                checker_->checkX1AgainstSources(entitiesOf<Px11::P1_SourceRelationRecord>(record));
        }
        reportIntegrityErrors();
        break;
    case Px11RecordKind::B6:
    case Px11RecordKind::M6:
        // The kept records (compound CRS parts, example points) go into
        // the header before the first position record: its registration
        // types its coordinates by the parts of its CRSs, and its first
        // check maps the header to EPSG once.
        if (!completionStarted_)
            handOverKeptRecords();
        registerOnce();
        record.runRecordChecks(*refData_, *variantData_);
        checksRun = true;
        if (kind == Px11RecordKind::B6 && switches_.checkB6Positions)
            checker_->checkB6PositionCoordinates(entitiesOf<Px11::P6_BinNodePositionRecord>(record));
        else if (kind == Px11RecordKind::M6 && switches_.checkM6Perimeters)
            checker_->checkM6PositionCoordinates(entitiesOf<Px11::P6_SurveyPerimeterPositions>(record));
        reportIntegrityErrors();
        ++stats_.positionDataRecords;
        break;
    default:
        break;
    }
}

void Px11Reader::notePointNumber(std::int32_t number)
{
    if (number != stats_.currentPointNumber) {
        stats_.currentPointNumber = number;
        ++stats_.pointNumberChanges;
    }
}

void Px11Reader::updatePointRange()
{
    const std::int32_t first = options_.firstPointNumber;
    const std::int32_t last = options_.lastPointNumber;
    const std::int32_t current = stats_.currentPointNumber;
    const bool ascending = stats_.pointNumbersAscend > 0;
    if (first > 0 && (ascending ? first <= current : first >= current))
        rangeStarted_ = inRange_ = true;
    if (inRange_ && rangeStarted_ && last > 0 && (ascending ? last < current : last > current)) {
        inRange_ = false;
        endOfInput_ = true;
    }
}

void Px11Reader::reportRecordMessages(PxRecord& record)
{
    if (record.getHasMessages() || record.getHasFieldNote()) {
        ++stats_.recordsWithMessages;
        notifyRecord(record);
    }
}

void Px11Reader::handleInvalidRecord(PxRecord& record)
{
    if (record.getKind() != 0) {
        ++stats_.invalidRecords;
        record.transfer(*rejected_);
    } else {
        ++stats_.unmatchedLines;
    }
    notifyRecord(record);
}

// A waiting record parks its entities while its kind allows. A plain one
// (no message, note, CRS context or skip mark) is then kept as its place
// alone, its record left to the factory; any other keeps its skip marks,
// line and line number and drops its fields, which only its registration
// needed.
[[gnu::always_inline]] inline void Px11Reader::keepRecord(PxRecord& record)
{
    KeptRecord kept;
    kept.kind = static_cast<std::int16_t>(record.getKind());
    kept.lineNumber = record.getLineNumber();
    kept.entryCount = record.getEntryCount();
    const std::size_t count = record.entityCount();
    KeptRecord* const last = keptRecords_.empty() ? nullptr : &keptRecords_.back();
    // At the first record of a run of its kind: as many more records of the
    // kind as the rest of the file holds lines of this one's length.
    if (!last || last->kind != kept.kind) {
        const std::int64_t rest = fileSize_ - (source_ ? source_->position() : fileSize_);
        parking_->setFirstChunkHint(
            rest > 0 ? static_cast<std::size_t>(rest) / (record.getLine().size() + 1) * count + count : count);
    }
    PxRecordParking* const parks = record.parking();
    if (parking_->takes(kept.kind) && count < KeptRecord::NOT_PARKED && parks
        && parks->parkEntities(*parking_, kept.place)) {
        kept.count = static_cast<std::uint32_t>(count);
        if (count == 0 || handler_ || (kindTraits(kept.kind) & CRS_GROUP_KIND) || !record.isPlainKept())
            kept.record = factory_->take(record);
    } else {
        parking_->refuse(kept.kind);
        kept.record = factory_->take(record);
    }
    if (kept.record) {
        kept.record->clearMessages();
        kept.record->releaseFields();
        kept.record->releaseSpareEntities();
    }
    appendKept(last, std::move(kept));
}

[[gnu::always_inline]] inline void Px11Reader::appendKept(KeptRecord* last, KeptRecord&& kept)
{
    bool uniform = false;
    if (!last || !last->continuedBy(kept, uniform)) {
        keptRecords_.push_back(std::move(kept));
        return;
    }
    KeptRecord& run = *last;
    if (run.run == 1)
        run.step = static_cast<std::uint8_t>(kept.lineNumber - run.lineNumber);
    if (!uniform) {
        if (!run.varied()) {
            run.counts = static_cast<std::uint32_t>(keptCounts_.size());
            keptCounts_.insert(keptCounts_.end(), run.run, static_cast<std::uint8_t>(run.count));
            run.count *= run.run;
        }
        keptCounts_.push_back(static_cast<std::uint8_t>(kept.count));
        run.count += kept.count;
    }
    ++run.run;
}

void Px11Reader::processLine(std::string_view line, bool cut)
{
    const std::int32_t lineNumber = static_cast<std::int32_t>(
        std::min<std::int64_t>(stats_.linesRead, std::numeric_limits<std::int32_t>::max()));
    // Lent by the factory, which keeps it for the next line of its kind
    // unless it is kept.
    PxRecord& record = factory_->readRecord(line, lineNumber);
    // A line cut as plain has no NUL byte.
    if (cut)
        record.markLineCut();
    else if (const std::size_t nul = record.linePlain() ? std::string_view::npos : line.find('\0');
             nul != std::string_view::npos)
        record.markNulByte(nul + 1);
    if (handleRecord(record))
        keepRecord(record);
    else
        record.releaseEntityLines();  // entities read into the parking leave it with the line
}

}  // namespace Domain
