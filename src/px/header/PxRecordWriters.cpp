/*
 * Turns a record entity into its comma-separated line for a given format revision. The macro list
 * of writers marks at compile time which kinds have a writer, and a short table adds the revisions
 * whose line is empty and the treatment of other revision codes. On first use the schema is worked
 * into one plan per kind and revision, saying which member to take, at which offset and as what
 * text. The writer classes and px11RecordLine all end in LayoutLineWriter, which picks the plan by
 * the entity's recordKind and appends one field per step.
 */
#include "px/header/PxRecordWriters.h"

#include "project/DomainValueTypes.h"
#include "px/header/Px11EntitiesHC.h"
#include "px/header/Px11EntitiesP1.h"
#include "px/header/Px11EntitiesP6.h"
#include "px/header/Px11EntityAccess.h"
#include "px/header/Px11RecordSchema.h"
#include "px/values/Px11RecordDefinitions.h"
#include "px/values/Px11Revision.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <type_traits>
#include <vector>

namespace Domain {

namespace {

// What a writer gives for a revision code that is not 0, 1 or 2: the line
// of revision 2.0, or its identifier alone (the writers that choose their
// layout by the code).
enum class OtherCode : std::uint8_t { Full, IdentifierAlone };

// The defaults describe a kind without a writer; for a kind that has one, they mean a line in
// every revision and the 2.0 line for other codes.
struct WriterLayout {
    bool exists = false;
    std::uint8_t emptyIn = 0;  // PX_REV_* bits of the revisions whose line is empty
    OtherCode otherCode = OtherCode::Full;
};

// The layouts that differ from "the same line in every revision"; the
// fields of each revision, their order and types come from the schema.
struct LayoutRow {
    std::int32_t kind;
    std::uint8_t emptyIn;
    OtherCode otherCode;
};
// A kind that is not listed keeps the WriterLayout defaults, so a row is needed only where one of
// the two settings differs.
constexpr LayoutRow kLayoutRows[] = {
    {1, PX_REV_10_11, OtherCode::IdentifierAlone},  // IOGP
    {2, PX_REV_20, OtherCode::IdentifierAlone},     // OGP
    {4, PX_REV_10_11, OtherCode::IdentifierAlone},  // CC,0,0,0
    {5, PX_REV_20, OtherCode::IdentifierAlone},     // CC,1,0,0
    {19, 0, OtherCode::IdentifierAlone},            // HC,1,2,0
    {23, 0, OtherCode::IdentifierAlone},            // HC,1,4,0
    {24, 0, OtherCode::IdentifierAlone},            // HC,1,4,1
    {25, 0, OtherCode::IdentifierAlone},            // HC,1,4,2
    {26, 0, OtherCode::IdentifierAlone},            // HC,1,4,3
    {27, 0, OtherCode::IdentifierAlone},            // HC,1,4,4
    {35, 0, OtherCode::IdentifierAlone},            // HC,1,6,0
    {47, 0, OtherCode::IdentifierAlone},            // HC,2,1,1
    {49, PX_REV_10, OtherCode::Full},               // HC,2,1,3
    {50, 0, OtherCode::IdentifierAlone},            // HC,2,2,0
    {51, 0, OtherCode::IdentifierAlone},            // HC,2,2,1
    {52, 0, OtherCode::IdentifierAlone},            // HC,2,3,0
    {53, 0, OtherCode::IdentifierAlone},            // HC,2,3,1
    {57, 0, OtherCode::IdentifierAlone},            // H1,0,2,0
    {62, PX_REV_10, OtherCode::Full},               // H1,2,2,0
    {63, 0, OtherCode::IdentifierAlone},            // H1,3,0,0
    {65, PX_REV_10, OtherCode::Full},               // H1,4,0,1
    {66, PX_REV_10_11, OtherCode::IdentifierAlone}, // H1,4,1,0
    {68, PX_REV_10_11, OtherCode::IdentifierAlone}, // H1,5,0,1
    {69, PX_REV_10_11, OtherCode::IdentifierAlone}, // H1,6,0,0
    {75, 0, OtherCode::IdentifierAlone},            // N1,0
};

// The array has one slot more than there are kinds, so that a kind is its own index; slot 0 stays
// without a writer.
constexpr std::array<WriterLayout, PX11_RECORD_KIND_COUNT + 1> makeLayouts()
{
    std::array<WriterLayout, PX11_RECORD_KIND_COUNT + 1> layouts{};
// The same list defines the writer classes at the end, so the marks and the classes cannot drift
// apart.
#define MARVOLEN_PX11_MARK_WRITER(kind, Class, Op) layouts[kind].exists = true;
    MARVOLEN_PX11_WRITERS(MARVOLEN_PX11_MARK_WRITER)
#undef MARVOLEN_PX11_MARK_WRITER
    for (const LayoutRow& row : kLayoutRows) {
        // Sets only the two exceptions and leaves exists alone: a row by itself does not give a
        // kind a writer.
        layouts[static_cast<std::size_t>(row.kind)].emptyIn = row.emptyIn;
        layouts[static_cast<std::size_t>(row.kind)].otherCode = row.otherCode;
    }
    return layouts;
}
// Being constexpr, a row whose kind lies outside the array stops the build instead of writing past
// its end.
constexpr auto kLayouts = makeLayouts();

// The decimals code of a double or Variant field: 6 for doubles and 0 (the
// Variant's own text) for Variants, but for these.
std::int32_t decimalsCode(std::int32_t kind, const Px11FieldSchema& field)
{
    if (field.type == Px11ValueType::Variant)
        return kind == kindNumber(Px11RecordKind::HC111) ? 14 : 0;  // "Value"
    switch (static_cast<Px11RecordKind>(kind)) {
    case Px11RecordKind::HC030:  // the bounding box
        return 2;
    case Px11RecordKind::HC110:  // the conversion factors
        return 14;
    case Px11RecordKind::HC146:
        // The field is found by its schema name, so renaming it there would silently drop it to 6
        // decimals: 298.257223563 would then come out as 298.257224.
        return field.name == "Inverse flattening (1/f)" ? 9 : 6;
    default:
        return 6;
    }
}

bool hasFourPartIdentifier(std::string_view identifier)
{
    // Three commas make four parts: HC,1,4,4 qualifies, N1,0 does not.
    return std::count(identifier.begin(), identifier.end(), ',') == 3;
}

// Field 5 of the header records is the description field, but in the
// comments and in HC,2,1,3, whose field 5 is a plain text.
bool isDescriptionField(std::int32_t kind, std::string_view identifier, const Px11FieldSchema& field,
                        std::int32_t fieldNumber)
{
    // The number is the one under the revision being planned, so the same member can be a
    // description in one revision and plain text in another.
    return fieldNumber == 5 && field.type == Px11ValueType::Text && kind != kindNumber(Px11RecordKind::CC000)
        && kind != kindNumber(Px11RecordKind::CC100) && kind != kindNumber(Px11RecordKind::HC213)
        && hasFourPartIdentifier(identifier);
}

bool isDynamicDatum(const Px11::Px11Entity& entity, std::int32_t revision)
{
    // The kind test must come first, because the cast is valid only for an entity of that class.
    // The epoch counts in revision 2.0 alone.
    return entity.recordKind == kindNumber(Px11RecordKind::HC144) && revision == revisionCode(Px11Revision::V2_0) &&
           PxRecord_out::hasValue(static_cast<const Px11::HC_GeodeticDatumDetails&>(entity).frameReferenceEpoch);
}

// One field of a line: its member, and how its text is made.
struct FieldStep {
    std::ptrdiff_t offset;  // of the member from the entity's base part
    std::size_t memberType;  // the alternative of Px11MemberRef
    Px11ValueType type;
    std::int32_t decimals;
    bool description;
};

// Members lie at the same place in every entity of a class, so a line plan
// keeps their offsets, measured once on an entity of the kind.
template <class T>
const T& memberAt(const Px11::Px11Entity& entity, std::ptrdiff_t offset)
{
    // T must be the member's exact type, and the entity must be of the class that belongs to its
    // recordKind; otherwise the offset points at something else.
    return *reinterpret_cast<const T*>(reinterpret_cast<const char*>(&entity) + offset);
}

// The fields of each writer's line under revisions 1.0, 1.1 and 2.0, worked
// out once from the schema.
struct LinePlans {
    // Indexed by kind, then by revision code 0 to 2. Kinds without a writer keep empty plans,
    // which write never reaches.
    std::array<std::array<std::vector<FieldStep>, 3>, PX11_RECORD_KIND_COUNT + 1> steps;

    LinePlans()
    {
        for (std::int32_t kind = 1; kind <= PX11_RECORD_KIND_COUNT; ++kind) {
            if (!kLayouts[static_cast<std::size_t>(kind)].exists)
                continue;
            const Px11RecordSchema* schema = px11RecordSchema(kind);
            const std::string_view identifier = px11RecordKinds()[static_cast<std::size_t>(kind)].identifier;
            // Needed only to measure offsets; the plan stores no pointer into it, so it may go at
            // the end of each round.
            const auto sample = Px11::makePx11Entity(kind);
            for (const Px11RevisionInfo& info : PX11_REVISIONS) {
                const std::int32_t revision = revisionCode(info.revision);
                auto& plan = steps[static_cast<std::size_t>(kind)][static_cast<std::size_t>(revision)];
                for (std::size_t i = 0; i < schema->fields.size(); ++i) {
                    const Px11FieldSchema& field = schema->fields[i];
                    const std::int32_t number = field.fieldNumber(revision);
                    // A field not read under this revision gets no step, and so not even an empty
                    // place between commas.
                    if (number == 0)
                        continue;
                    const Px11::Px11MemberRef member = Px11::px11Member(*sample, static_cast<std::int32_t>(i));
                    const std::ptrdiff_t offset = Px11::px11MemberOffset(member, *sample);
                    if (offset < 0)
                        continue;
                    // Steps follow the order of the schema's fields, not their numbers, so
                    // reordering a schema row reorders the written line.
                    plan.push_back({offset, member.index(), field.type,
                                    decimalsCode(kind, field), isDescriptionField(kind, identifier, field, number)});
                }
            }
        }
    }
};

const LinePlans& linePlans()
{
    // Built at the first call, which C++ guarantees to happen once even when threads race for it,
    // and only read afterwards.
    static const LinePlans plans;
    return plans;
}

// Keeps a reference to the entity, not a copy, so the entity must outlive the writer.
class LayoutLineWriter final : public PxRecord_out {
public:
    explicit LayoutLineWriter(const Px11::Px11Entity& entity) : PxRecord_out(entity.recordKind), entity_(entity) {}

    std::string write(std::int32_t revision) const override
    {
        const std::int32_t kind = recordKind();
        // The kind comes from the entity, so its range is tested before it is used as an index.
        if (kind < 1 || kind > PX11_RECORD_KIND_COUNT || !kLayouts[static_cast<std::size_t>(kind)].exists)
            return {};
        const WriterLayout& layout = kLayouts[static_cast<std::size_t>(kind)];
        const std::string_view identifier = px11RecordKinds()[static_cast<std::size_t>(kind)].identifier;
        const bool knownCode = isRevisionCode(revision);
        // For kind 1, codes 0 and 1 give an empty line, code 2 the full line, and a code such as 7
        // the identifier alone. The mask is consulted for known codes only.
        if (knownCode && (layout.emptyIn & px11RevisionBit(revision)) != 0)
            return {};
        if (!knownCode && layout.otherCode == OtherCode::IdentifierAlone)
            return std::string(identifier);

        // Another code borrows the fields of 2.0, yet appendField still receives the code as it
        // was given.
        const auto& plan = linePlans().steps[static_cast<std::size_t>(kind)][knownCode ? revision : 2];
        std::string line;
        line.reserve(128);
        line += identifier;
        for (const FieldStep& step : plan) {
            // The comma goes in before the field's text, so a blank field keeps its place: values
            // 5, blank and 8 give ",5,,8" after the identifier.
            line += ',';
            appendField(line, step, revision);
        }
        return line;
    }

private:
    void appendField(std::string& line, const FieldStep& step, std::int32_t revision) const
    {
        using Px11::Px11MemberRef;
        const std::ptrdiff_t at = step.offset;
        switch (step.memberType) {
        case 1:
            appendIntegerText(line, memberAt<std::int32_t>(entity_, at));
            return;
        case 2: {
            const double value = memberAt<double>(entity_, at);
            // Dates, times and plain numbers are all held as doubles, so the schema type picks the
            // form; decimals matters only for the last.
            line += step.type == Px11ValueType::Date   ? dateText(value)
                    : step.type == Px11ValueType::Time ? timeText(value)
                                                       : floatText(value, step.decimals);
            return;
        }
        case 3: {
            const char c = memberAt<char>(entity_, at);
            // A blank or control character leaves the field empty. Without the unsigned cast,
            // codes above 127 would be negative where char is signed and would be lost too.
            if (static_cast<unsigned char>(c) > 32)
                line += textOrConverted(std::string_view(&c, 1));
            return;
        }
        case 4: {
            const std::string& text = memberAt<std::string>(entity_, at);
            // Only description fields depend on the revision and on the dynamic datum test; other
            // texts are written alike in each revision.
            line += step.description ? descriptionText(revision, text, isDynamicDatum(entity_, revision))
                                     : textOrConverted(text);
            return;
        }
        case 5:
            appendVariantText(line, memberAt<Px11::Variant>(entity_, at), step.decimals);
            return;
        case 6:
            appendRefText(line, memberAt<Px11::REF>(entity_, at));
            return;
        case 7:
            line += integerListText(memberAt<std::vector<std::int32_t>>(entity_, at));
            return;
        case 8:
            line += floatListText(memberAt<std::vector<double>>(entity_, at));
            return;
        case 9:
            line += textListText(memberAt<std::vector<std::string>>(entity_, at));
            return;
        case 10:
            line += refDefinitionListText(memberAt<std::vector<Px11::REFDefinition>>(entity_, at));
            return;
        default:
            // Adds no text, but the comma is already in the line, so the field shows as blank.
            return;
        }
    }

    const Px11::Px11Entity& entity_;
};

// The alternatives of Px11MemberRef that appendField takes by number.
static_assert(std::is_same_v<std::variant_alternative_t<1, Px11::Px11MemberRef>, std::int32_t*>);
// appendField casts by these numbers, so a reordered variant would make it read memory as the
// wrong type; the asserts turn that into a build error.
static_assert(std::is_same_v<std::variant_alternative_t<2, Px11::Px11MemberRef>, double*>);
static_assert(std::is_same_v<std::variant_alternative_t<3, Px11::Px11MemberRef>, char*>);
static_assert(std::is_same_v<std::variant_alternative_t<4, Px11::Px11MemberRef>, std::string*>);
static_assert(std::is_same_v<std::variant_alternative_t<5, Px11::Px11MemberRef>, Px11::Variant*>);
static_assert(std::is_same_v<std::variant_alternative_t<6, Px11::Px11MemberRef>, Px11::REF*>);
static_assert(std::is_same_v<std::variant_alternative_t<10, Px11::Px11MemberRef>,
                             std::vector<Px11::REFDefinition>*>);

}  // namespace

bool px11HasRecordWriter(std::int32_t kind)
{
    // True means that a writer exists, not that each line has text: kind 2 has an empty line in
    // revision 2.0.
    return kind >= 1 && kind <= PX11_RECORD_KIND_COUNT && kLayouts[static_cast<std::size_t>(kind)].exists;
}

std::string px11RecordLine(const Px11::Px11Entity& entity, std::int32_t revision)
{
    // The temporary writer lives only for this call, so its reference to the entity cannot dangle.
    return LayoutLineWriter(entity).write(revision);
}

// The base class gets the kind from the list, while the line is laid out by the entity's own
// recordKind, so the two must agree. The entity is held by reference here as well.
#define MARVOLEN_PX11_DEFINE_WRITER(kind, Class, Op)                                                           \
    PxRecord_out_##Class::PxRecord_out_##Class(const Px11::Class& entity) : PxRecord_out(kind), entity_(entity) \
    {                                                                                                          \
    }                                                                                                          \
    std::string PxRecord_out_##Class::write(std::int32_t revision) const                                      \
    {                                                                                                          \
        return px11RecordLine(entity_, revision);                                                              \
    }
// Defines a constructor and a write for each entry of the list; a new entry also needs a schema
// row and an entity class, since LinePlans uses both.
MARVOLEN_PX11_WRITERS(MARVOLEN_PX11_DEFINE_WRITER)
#undef MARVOLEN_PX11_DEFINE_WRITER

}  // namespace Domain
