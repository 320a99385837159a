#include "px/recordclasses/PxRecordLayout.h"

#include "px/recordclasses/PxEntityRecord.h"

#include "px/header/Px11EntityAccess.h"
#include "px/records/PxRecordPersistenceHandler.h"
#include "px/values/Px11RecordDefinitions.h"
#include "px/values/Px11Revision.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <type_traits>
#include <variant>

namespace Domain {

namespace {

const Px11RecordSchema& schemaOf(std::int32_t kind)
{
    const Px11RecordSchema* schema = px11RecordSchema(kind);
    if (!schema)
        throw std::logic_error("No record layout for record kind " + std::to_string(kind));
    return *schema;
}

PxRecordLayout::Shape shapeOf(const Px11RecordSchema& schema, const Px11LayoutSettings& settings,
                              std::int32_t revision)
{
    if (!schema.isReadUnder(revision))
        return PxRecordLayout::Shape::None;
    if (settings.groupStart == 0)
        return PxRecordLayout::Shape::Single;
    if (schema.furtherSize > 0)
        return PxRecordLayout::Shape::Further;
    if (settings.lastFieldOptional && settings.groupSize() == 1 && settings.groupStart == settings.expectedFieldCount)
        return PxRecordLayout::Shape::Trailing;
    return PxRecordLayout::Shape::Group;
}

PxFieldOp fieldOp(const Px11FieldSchema& field)
{
    static_assert(static_cast<int>(Px11FieldReading::Dummy) - 1 == static_cast<int>(PxFieldOp::Dummy));
    static_assert(static_cast<int>(PxFieldOp::Integer) + static_cast<int>(Px11ValueType::REFDefinitionList)
                  == static_cast<int>(PxFieldOp::REFDefinitionList));
    if (field.reading != Px11FieldReading::ByType)
        return static_cast<PxFieldOp>(static_cast<int>(field.reading) - 1);
    return static_cast<PxFieldOp>(static_cast<int>(PxFieldOp::Integer) + static_cast<int>(field.type));
}

// Calls visit with a null pointer of the type of the member a field read by
// op fills: a double for a date or time, a text for a reading not by type.
template <class Visit>
decltype(auto) withMemberType(PxFieldOp op, Visit&& visit)
{
    switch (op) {
    case PxFieldOp::Integer: return visit(static_cast<std::int32_t*>(nullptr));
    case PxFieldOp::Double:
    case PxFieldOp::Date:
    case PxFieldOp::Time: return visit(static_cast<double*>(nullptr));
    case PxFieldOp::Character: return visit(static_cast<char*>(nullptr));
    case PxFieldOp::Variant: return visit(static_cast<Px11::Variant*>(nullptr));
    case PxFieldOp::REF: return visit(static_cast<Px11::REF*>(nullptr));
    case PxFieldOp::IntegerList: return visit(static_cast<std::vector<std::int32_t>*>(nullptr));
    case PxFieldOp::DoubleList: return visit(static_cast<std::vector<double>*>(nullptr));
    case PxFieldOp::TextList: return visit(static_cast<std::vector<std::string>*>(nullptr));
    case PxFieldOp::REFDefinitionList: return visit(static_cast<std::vector<Px11::REFDefinition>*>(nullptr));
    default: return visit(static_cast<std::string*>(nullptr));
    }
}

// The steps of the fields numbered first to last, in schema order.
void appendSteps(std::vector<PxFieldStep>& to, const std::vector<PxFieldStep>& all, std::int32_t first,
                 std::int32_t last)
{
    for (const PxFieldStep& step : all)
        if (step.number >= first && step.number <= last)
            to.push_back(step);
}

// The once and repeated steps of a kind's shape under its layout settings.
void planSteps(PxLayoutSteps& steps, const Px11LayoutSettings& settings, PxRecordLayout::Shape shape)
{
    const std::int32_t expected = settings.expectedFieldCount;
    const std::int32_t start = settings.groupStart;
    switch (shape) {
    case PxRecordLayout::Shape::None:
        return;
    case PxRecordLayout::Shape::Single:
    case PxRecordLayout::Shape::Further:
        appendSteps(steps.once, steps.all, 1, expected);
        return;
    case PxRecordLayout::Shape::Trailing:  // a group of the last field alone
    case PxRecordLayout::Shape::Group: {
        const std::int32_t groupEnd = start + settings.groupSize() - 1;
        appendSteps(steps.once, steps.all, 1, start - 1);
        appendSteps(steps.once, steps.all, groupEnd + 1, expected);
        appendSteps(steps.repeated, steps.all, start, groupEnd);
        return;
    }
    }
}

// The variant runs of a list of steps (PxFieldStep::variantRun), from the
// last step back.
void planVariantRuns(std::vector<PxFieldStep>& steps)
{
    for (std::size_t i = steps.size(); i-- > 0;) {
        PxFieldStep& step = steps[i];
        if (step.op != PxFieldOp::Variant || step.number <= 0)
            continue;
        step.variantRun = 1;
        step.runMayBeBlank = step.mayBeBlank ? 1 : 0;
        if (i + 1 == steps.size())
            continue;
        const PxFieldStep& next = steps[i + 1];
        if (next.variantRun > 0 && next.variantRun < 16 && next.number == step.number + 1
            && next.offset == step.offset + static_cast<std::int32_t>(sizeof(Px11::Variant))) {
            step.variantRun = static_cast<std::uint8_t>(next.variantRun + 1);
            step.runMayBeBlank = static_cast<std::uint16_t>(step.runMayBeBlank | next.runMayBeBlank << 1);
        }
    }
}

// The steps of the members the parse does not write whole in the first
// entity: those of no once step (nor, of a group, a repeated one), and the
// lists a once step appends to.
void planUnread(PxLayoutSteps& steps, bool group)
{
    const auto among = [](const std::vector<PxFieldStep>& list, const PxFieldStep& step) {
        return std::any_of(list.begin(), list.end(),
                           [&step](const PxFieldStep& other) { return other.fieldIndex == step.fieldIndex; });
    };
    for (const PxFieldStep& step : steps.all) {
        const bool written = among(steps.once, step) || (group && among(steps.repeated, step));
        if (!written || step.op == PxFieldOp::REFDefinitionList)
            steps.unread.push_back(step);
    }
}

// How copyEntity copies the once steps: the numbers and characters as
// bytes, the members of consecutive steps that follow one another one run,
// cut into pieces of 8, 4, 2 and 1 bytes; the others step by step.
void planOnceCopy(PxLayoutSteps& steps)
{
    std::uint32_t start = 0, end = 0;  // the run being gathered
    const auto cut = [&steps, &start, &end] {
        for (std::uint32_t at = start; at < end;) {
            std::uint32_t size = 8;
            while (size > end - at)
                size /= 2;
            steps.onceBytes.push_back({at, size});
            at += size;
        }
    };
    for (const PxFieldStep& step : steps.once) {
        if (!pxCopiedAsBytes(step)) {
            steps.onceOthers.push_back(step);
            continue;
        }
        const auto offset = static_cast<std::uint32_t>(step.offset);
        if (start == end || offset != end) {
            cut();
            start = end = offset;
        }
        end += step.op == PxFieldOp::Integer ? sizeof(std::int32_t)
             : step.op == PxFieldOp::Character ? sizeof(char)
                                               : sizeof(double);
    }
    cut();
}

// The member of a step, at its offset.
template <class T>
T& member(Px11::Px11Entity& entity, const PxFieldStep& step)
{
    return *reinterpret_cast<T*>(reinterpret_cast<char*>(&entity) + step.offset);
}

// A member back at the value an entity is constructed with; the room of a
// text or list is kept.
void resetMember(Px11::Px11Entity& entity, const PxFieldStep& step)
{
    withMemberType(step.op, [&](auto* none) {
        using T = std::remove_pointer_t<decltype(none)>;
        T& value = member<T>(entity, step);
        if constexpr (std::is_same_v<T, std::int32_t>)
            value = Px11::PX11_INTEGER_NONE;
        else if constexpr (std::is_same_v<T, double>)
            value = step.op == PxFieldOp::Double ? Px11::PX11_DOUBLE_NONE : 0.0;
        else if constexpr (std::is_same_v<T, char>)
            value = ' ';
        else if constexpr (std::is_same_v<T, Px11::Variant>)
            value.resetToText({}, false);  // as a default variant, without making one
        else
            value.clear();
    });
}

// The member of from into the same member of to (of the same class, so at
// the same offset).
void copyMember(Px11::Px11Entity& to, const Px11::Px11Entity& from, const PxFieldStep& step)
{
    withMemberType(step.op, [&](auto* none) {
        using T = std::remove_pointer_t<decltype(none)>;
        member<T>(to, step) = *reinterpret_cast<const T*>(reinterpret_cast<const char*>(&from) + step.offset);
    });
}

}  // namespace

// The steps take the member offsets from a sample entity of the kind; a
// kind without an entity class has none.
PxRecordLayout::PxRecordLayout(std::int32_t kind, std::int32_t revision)
    : schema_(&schemaOf(kind)),
      settings_(&schema_->layout(revision)),
      shape_(shapeOf(*schema_, *settings_, revision))
{
    if (settings_->groupStart != 0 && settings_->groupSize() < 1)
        throw std::logic_error("The layout of record kind " + std::to_string(kind) + " has a group of no field");
    if (settings_->groupStart != 0 && schema_->furtherSize > 0 && schema_->furtherSize != settings_->groupSize())
        throw std::logic_error("The further entries of record kind " + std::to_string(kind) +
                               " do not have the size of its group");
    const auto sample = Px11::makePx11Entity(kind);
    if (!sample)
        return;
    std::vector<PxFieldStep>& list = steps_.all;
    list.reserve(schema_->fields.size());
    for (std::size_t i = 0; i < schema_->fields.size(); ++i) {
        const Px11FieldSchema& field = schema_->fields[i];
        const Px11::Px11MemberRef member = Px11::px11Member(*sample, static_cast<std::int32_t>(i));
        const std::ptrdiff_t offset = Px11::px11MemberOffset(member, *sample);
        const PxFieldOp op = fieldOp(field);
        const std::size_t alternative = withMemberType(
            op, [](auto* none) { return Px11::Px11MemberRef(std::in_place_type<decltype(none)>, none).index(); });
        if (offset < 0 || member.index() != alternative)
            throw std::logic_error("Field " + std::to_string(i + 1) + " of record kind " + std::to_string(kind)
                                   + " has no member of its type");
        list.push_back({field.readingName(), static_cast<std::int32_t>(offset), field.fieldNumber(revision),
                        static_cast<std::uint16_t>(i), field.isOptional(revision), op});
    }
    const bool group = shape_ == Shape::Group;
    planSteps(steps_, *settings_, shape_);
    planUnread(steps_, group);
    planVariantRuns(steps_.once);
    planVariantRuns(steps_.repeated);
    if (group) {
        steps_.oneEntry = steps_.once;
        steps_.oneEntry.insert(steps_.oneEntry.end(), steps_.repeated.begin(), steps_.repeated.end());
    }
    planOnceCopy(steps_);
}

const PxRecordLayout& pxRecordLayout(std::int32_t kind, std::int32_t revision)
{
    constexpr std::size_t MADE = (PX11_RECORD_KIND_COUNT + 1) * 3;
    static std::array<std::once_flag, MADE> making;
    static std::array<std::unique_ptr<const PxRecordLayout>, MADE> made;
    schemaOf(kind);  // throws for a kind outside 1 .. 163
    const auto code = static_cast<std::int32_t>(revisionIndex(revision));
    const auto at = static_cast<std::size_t>(kind * 3 + code);
    std::call_once(making[at], [&] { made[at].reset(new PxRecordLayout(kind, code)); });
    return *made[at];
}

const char* pxRecordShapeName(PxRecordLayout::Shape shape)
{
    switch (shape) {
    case PxRecordLayout::Shape::None: return "none";
    case PxRecordLayout::Shape::Single: return "single";
    case PxRecordLayout::Shape::Group: return "group";
    case PxRecordLayout::Shape::Trailing: return "trailing";
    case PxRecordLayout::Shape::Further: return "further";
    }
    return "";
}

const char* pxRecordGetterName(const Px11FieldSchema& field)
{
    // By PxFieldOp.
    static constexpr std::array<const char*, 17> GETTERS = {
        "getFixedDescription", "getDescription", "getRawText", "getComment", "getDummyField", "getInteger",
        "getFloat", "getDate", "getTime", "getCharacter", "getText", "getVariant", "getREF", "getIntegerList",
        "getFloatList", "getTextList", "getREFDefinition"};
    static_assert(GETTERS.size() == static_cast<std::size_t>(PxFieldOp::REFDefinitionList) + 1);
    return GETTERS[static_cast<std::size_t>(fieldOp(field))];
}

void dispatchPxRecord(PxRecordPersistenceHandler& handler, PxRecord& record)
{
    switch (record.getKind()) {
#define PX_DISPATCH_OPERATION(kind, suffix, identifier, name, revisions) \
    case kind:                                                          \
        handler.on##suffix(record);                                     \
        break;
        MARVOLEN_PX11_RECORD_KINDS(PX_DISPATCH_OPERATION)
#undef PX_DISPATCH_OPERATION
    default:
        break;
    }
}

// Where no step is at hand: through px11Member, which throws for a fault of
// the schema.
std::int32_t pxCRSNumberOf(const Px11::Px11Entity& entity)
{
    return *std::get<std::int32_t*>(Px11::px11Member(const_cast<Px11::Px11Entity&>(entity), 1));
}

PxLayoutRecord::PxLayoutRecord(std::int32_t kind, std::string line, std::int32_t lineNumber, std::int32_t revision)
    : PxRecord(kind, std::move(line), lineNumber), layout_(pxRecordLayout(kind, revision))
{
    const Px11LayoutSettings& settings = layout_.settings();
    setExpectedFieldCount(settings.expectedFieldCount);
    if (settings.groupStart != 0) {
        setGroupStart(settings.groupStart);
        setGroupEndOffset(settings.groupEndOffset);
    }
    if (settings.lastFieldOptional)
        setLastFieldOptional();
    if (layout_.schema().recordChecks)
        enableRecordChecks();
}

namespace {

// The members of the entity base are set one by one below (its texts are
// mostly empty and left alone): a member added to it must be set there.
static_assert(sizeof(Px11::Px11Entity) == 48, "a member of the entity base is not made new or copied");

// A piece of 1, 2, 4 or 8 bytes, each size a move of its own.
void copyPiece(char* to, const char* from, std::uint32_t size)
{
    switch (size) {
    case 8:
        std::memcpy(to, from, 8);
        break;
    case 4:
        std::memcpy(to, from, 4);
        break;
    case 2:
        std::memcpy(to, from, 2);
        break;
    default:
        *to = *from;
        break;
    }
}

void assignText(Px11::SharedText& to, const Px11::SharedText& from)
{
    if (!to.empty() || !from.empty())
        to = from;
}

}  // namespace

void PxLayoutRecord::resetMembers(Px11::Px11Entity& entity, const std::vector<PxFieldStep>& steps) const
{
    for (const PxFieldStep& step : steps)
        resetMember(entity, step);
}

void PxLayoutRecord::copyEntity(Px11::Px11Entity* to, std::size_t count, std::size_t stride,
                                const Px11::Px11Entity& from) const
{
    const std::vector<PxFieldStep>& unread = layout_.steps().unread;
    const std::vector<PxLayoutSteps::BytePiece>& onceBytes = layout_.steps().onceBytes;
    const std::vector<PxFieldStep>& onceOthers = layout_.steps().onceOthers;
    const char* const fromBytes = reinterpret_cast<const char*>(&from);
    char* toBytes = reinterpret_cast<char*>(to);
    for (std::size_t n = 0; n < count; ++n, toBytes += stride) {
        Px11::Px11Entity& entity = *reinterpret_cast<Px11::Px11Entity*>(toBytes);
        entity.lineText = from.lineText;
        entity.lineNumber = from.lineNumber;
        entity.crsContextRef = from.crsContextRef;
        assignText(entity.crsContextName, from.crsContextName);
        assignText(entity.epsgVersion, from.epsgVersion);
        // The unread first: a list a once step appends to is among them, and
        // is then copied.
        for (const PxFieldStep& step : unread)
            resetMember(entity, step);
        for (const PxLayoutSteps::BytePiece piece : onceBytes)
            copyPiece(toBytes + piece.offset, fromBytes + piece.offset, piece.size);
        for (const PxFieldStep& step : onceOthers)
            copyMember(entity, from, step);
    }
}

template <bool passes>
void PxLayoutRecord::readSteps(Px11::Px11Entity& first, std::span<const PxFieldStep> steps, std::int32_t shift,
                               std::int32_t revision, std::size_t count, std::int32_t size)
{
    // One loop around the reading of every kind of field: a field costs no
    // call of its own beside its value's.
    const FieldTexts texts = fieldTexts();
    for (std::size_t pass = 0; pass < (passes ? count : 1); ++pass, shift += passes ? size : 0) {
        Px11::Px11Entity& entity = passes && pass != 0 ? entityAt(pass) : first;
        const PxFieldStep* const end = steps.data() + steps.size();
        for (const PxFieldStep* at = steps.data(); at < end; ++at) {
            const PxFieldStep& step = *at;
            const std::int32_t index = step.number + shift;
            // The name and blank flag are taken where a getter uses them: most
            // reads need neither once the field has been judged (the getters
            // over texts take the step itself).
            switch (step.op) {
            case PxFieldOp::FixedDescription:
                getFixedDescription(index, step.name,
                                    fixedDescriptionTextFor(revision, layout_.schema().fields[step.fieldIndex].defaultText,
                                                            fixedDescriptionFlag(revision)),
                                    step.mayBeBlank, member<std::string>(entity, step));
                break;
            case PxFieldOp::Description:
                getDescription(index, step.name, step.mayBeBlank, member<std::string>(entity, step));
                break;
            case PxFieldOp::RawText:
                getRawText(index, step.name, step.mayBeBlank, member<std::string>(entity, step));
                break;
            case PxFieldOp::Comment:
                getComment(index, step.name, step.mayBeBlank, member<std::string>(entity, step));
                break;
            case PxFieldOp::Dummy:
                // The field is kept for the record's checks; its text is not interpreted.
                getDummyField(index, step.name);
                member<std::string>(entity, step).clear();
                break;
            case PxFieldOp::Integer:
                member<std::int32_t>(entity, step) = getInteger(texts, index, step);
                break;
            case PxFieldOp::Double:
                member<double>(entity, step) = getFloat(texts, index, step);
                break;
            case PxFieldOp::Date:
                member<double>(entity, step) = getDate(index, step.name, step.mayBeBlank);
                break;
            case PxFieldOp::Time:
                member<double>(entity, step) = getTime(index, step.name, step.mayBeBlank);
                break;
            case PxFieldOp::Character:
                member<char>(entity, step) = getCharacter(texts, index, step);
                break;
            case PxFieldOp::Text:
                getText(texts, index, step, member<std::string>(entity, step));
                break;
            case PxFieldOp::Variant:
                if (step.variantRun > 1) {
                    // The run's members follow one another (planVariantRuns).
                    const auto run = std::min<std::size_t>(step.variantRun, static_cast<std::size_t>(end - at));
                    auto* const values =
                        reinterpret_cast<Px11::Variant*>(reinterpret_cast<char*>(&entity) + step.offset);
                    const std::size_t read = getPlainVariants(texts, index, run, step.runMayBeBlank, values);
                    if (read > 0) {
                        at += read - 1;
                        break;
                    }
                }
                getVariant(texts, index, step, member<Px11::Variant>(entity, step));
                break;
            case PxFieldOp::REF:
                getREF(texts, index, step, member<Px11::REF>(entity, step));
                break;
            case PxFieldOp::IntegerList:
                getIntegerList(texts, index, step, member<std::vector<std::int32_t>>(entity, step));
                break;
            case PxFieldOp::DoubleList:
                getFloatList(texts, index, step, member<std::vector<double>>(entity, step));
                break;
            case PxFieldOp::TextList:
                getTextList(texts, index, step, member<std::vector<std::string>>(entity, step));
                break;
            case PxFieldOp::REFDefinitionList:
                member<std::vector<Px11::REFDefinition>>(entity, step).push_back(
                    getREFDefinition(index, step.name, step.mayBeBlank));
                break;
            default:
                // Every reading has its case.
                __builtin_unreachable();
            }
        }
    }
}

void PxLayoutRecord::readFurtherEntries(std::int32_t revision)
{
    const Px11RecordSchema& schema = layout_.schema();
    const auto found = static_cast<std::int32_t>(getFieldCount());
    const auto entries = static_cast<std::size_t>(getEntryCount());
    std::int32_t base = layout_.settings().expectedFieldCount + 1;
    for (std::size_t entry = 1; base <= found && entry < entries; base += schema.furtherSize, ++entry) {
        Px11::Px11Entity& entity = entityAt(entry);
        for (const std::int16_t cleared : schema.furtherCleared)
            resetMember(entity, layout_.steps().all[static_cast<std::size_t>(cleared)]);
        for (const Px11FurtherSlot& slot : schema.furtherSlots) {
            // The field's step with the slot's blank flag.
            PxFieldStep step = layout_.steps().all[static_cast<std::size_t>(slot.fieldIndex)];
            step.mayBeBlank = slot.optional;
            readSteps(entity, {&step, 1}, base + slot.fieldNumber - schema.furtherFirstField - step.number, revision);
        }
    }
}

void PxLayoutRecord::parse(std::int32_t revision)
{
    const Px11LayoutSettings& settings = layout_.settings();
    // Room for every entry first: the first entity then stays in place.
    const bool repeats =
        layout_.shape() == PxRecordLayout::Shape::Further || layout_.shape() == PxRecordLayout::Shape::Group;
    Px11::Px11Entity& first = startEntities(repeats ? static_cast<std::size_t>(getEntryCount()) : 1);
    switch (layout_.shape()) {
    case PxRecordLayout::Shape::None:
        // No getter runs: every member is unread, so the first entity, new
        // or made new, holds its no-values already.
        return;
    case PxRecordLayout::Shape::Single:
        readSteps(first, layout_.steps().once, 0, revision);
        return;
    case PxRecordLayout::Shape::Further:
        readSteps(first, layout_.steps().once, 0, revision);
        fillEntities(static_cast<std::size_t>(getEntryCount()));
        readFurtherEntries(revision);
        return;
    case PxRecordLayout::Shape::Trailing: {
        readSteps(first, layout_.steps().once, 0, revision);
        const auto found = static_cast<std::int32_t>(getFieldCount());
        for (const PxFieldStep& step : layout_.steps().repeated)
            for (std::int32_t index = settings.groupStart; index <= found; ++index)
                readSteps(entityAt(0), {&step, 1}, index - step.number, revision);
        return;
    }
    case PxRecordLayout::Shape::Group:
        break;
    }

    // The fields before and after the group once, then entry e reads the
    // group at start + e * size. The passes stop at the end of the line and
    // at the entry count: every pass has its entity.
    const auto found = static_cast<std::int32_t>(getFieldCount());
    const auto entries = static_cast<std::size_t>(getEntryCount());
    if (entries == 1 && settings.groupStart <= found) {
        // The first entity the only one (there is nothing to fill): the
        // fields once and the group's by one run of steps.
        readSteps(first, layout_.steps().oneEntry, 0, revision);
        return;
    }
    // The passes, an entry's each where its group starts on the line; more
    // than one by one call.
    const std::int32_t size = settings.groupSize();
    std::size_t entry = 0;
    if (settings.groupStart <= found)
        entry = std::min(entries, static_cast<std::size_t>((found - settings.groupStart) / size) + 1);
    readSteps(first, layout_.steps().once, 0, revision);
    fillEntities(entries);
    if (entry == 1)
        readSteps(entityAt(0), layout_.steps().repeated, 0, revision);
    else if (entry > 1)
        readSteps<true>(entityAt(0), layout_.steps().repeated, 0, revision, entry, size);
    // The entries of no pass (a line that ends before their group): their
    // group's fields as new.
    for (; entry < entries; ++entry)
        for (const PxFieldStep& step : layout_.steps().repeated)
            resetMember(entityAt(entry), step);
}

}  // namespace Domain
