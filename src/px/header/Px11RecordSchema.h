#pragma once

// The record layouts of the P1/11 family as constant data, one row per
// record kind 1 to 163 beside the kind table of Px11RecordDefinitions.h:
// the entity class, and per field its name (the text that messages quote),
// the entity member it fills, its type, its field number under each format
// revision, whether it may be blank, and a fixed description's default;
// then the entry group, the trailing definition run and the further
// receivers of R1, N1,6 and H2,0,2,6. The entity classes are generated from
// the same source (Px11Records.schema), so the record classes, the writers
// and the messages all take a field's name from here.

#include "px/values/Px11Revision.h"

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace Domain {

enum class Px11ValueType : std::uint8_t {
    Integer,
    Double,
    Date,  // a day count from 1899-12-30 held as a double
    Time,  // a time of day as a fraction of a day
    Character,
    Text,
    Variant,
    REF,
    IntegerList,
    DoubleList,
    TextList,
    REFDefinitionList,
};

// "integer", "double", "date", "time", "character", "text", "Variant",
// "REF", "list of integers", "list of doubles", "list of texts",
// "list of REFDefinition".
std::string_view px11ValueTypeWord(Px11ValueType type);

// How a record class reads a field: by its type, or for a text field as a
// fixed description (compared with defaultText), a free description, raw
// text, a comment or a dummy field that is not interpreted.
enum class Px11FieldReading : std::uint8_t {
    ByType,
    FixedDescription,
    Description,
    RawText,
    Comment,
    Dummy,
};

// The layout settings of a record kind under one revision; all 0 where the
// kind has no layout in that revision. A group of (expected - groupStart -
// groupEndOffset + 1) fields repeats from groupStart; a trailing list is a
// group of one field at the last field with lastFieldOptional.
struct Px11LayoutSettings {
    std::int16_t expectedFieldCount;
    std::int16_t groupStart;
    std::int16_t groupEndOffset;
    bool lastFieldOptional;

    std::int32_t groupSize() const { return expectedFieldCount - groupStart - groupEndOffset + 1; }
};

struct Px11FieldSchema {
    std::string_view name;
    std::string_view member;
    Px11ValueType type;
    // Under revision codes 0 (1.0), 1 (1.1) and 2 (2.0); 0 where the field
    // is not read under that revision.
    std::array<std::int16_t, 3> fieldNumbers;
    std::uint8_t optionalRevisions;  // PX_REV_* bits of the revisions in which it may be blank
    std::string_view defaultText;    // a fixed description's text, else empty
    Px11FieldReading reading;
    std::string_view readAs;  // the name a reader quotes where it differs from name, else empty

    // The field number under any revision code (every code but 0 and 1 is 2.0).
    std::int32_t fieldNumber(std::int32_t revision) const
    {
        return fieldNumbers[revisionIndex(revision)];
    }
    bool isOptional(std::int32_t revision) const;
    std::string_view readingName() const { return readAs.empty() ? name : readAs; }
};

// A field of a further receiver: its number in the first further group and
// the member (field index) it overwrites.
struct Px11FurtherSlot {
    std::int16_t fieldNumber;
    std::int16_t fieldIndex;
    bool optional;
};

struct Px11RecordSchema {
    std::int32_t kind;
    std::string_view className;  // without the namespace
    std::uint8_t readRevisions;  // PX_REV_* bits of the revisions whose lines fill the entity
    std::span<const Px11FieldSchema> fields;
    std::int16_t groupFirstField;  // the entry group's first field number; 0 without a group
    std::int16_t groupSize;
    std::int16_t definitionRunIndex;  // the field index of the trailing definition run, or -1
    std::int16_t epsgCodeIndex;       // the field getEPSGCode returns, or -1
    // Further receivers: each group of furtherSize fields from furtherFirstField
    // gives one more entity, a copy of the first with its slots overwritten
    // and the cleared members back at their constructor values.
    std::int16_t furtherFirstField;
    std::int16_t furtherSize;
    std::span<const Px11FurtherSlot> furtherSlots;
    std::span<const std::int16_t> furtherCleared;
    bool hasList;  // the header containers keep a list of this kind
    std::array<Px11LayoutSettings, 3> layouts;  // under revision codes 0, 1 and 2
    bool recordChecks;  // the record class runs record checks once the header is complete

    bool isReadUnder(std::int32_t revision) const;
    // The settings under any revision code (every code but 0 and 1 is 2.0).
    const Px11LayoutSettings& layout(std::int32_t revision) const
    {
        return layouts[revisionIndex(revision)];
    }
    bool isInGroup(std::size_t fieldIndex) const;
    // The index of the field of that name, or -1.
    std::int32_t fieldIndex(std::string_view fieldName) const;
};

// Rows for the kinds 1 to 163, in kind order.
std::span<const Px11RecordSchema> px11RecordSchemas();
// The row of a kind; nullptr outside 1 .. 163.
const Px11RecordSchema* px11RecordSchema(std::int32_t kind);

}  // namespace Domain
