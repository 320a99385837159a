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
//
// This header: the steps of a kind's layout. The base that runs them is
// PxLayoutRecord.h, the parked lists of the waiting entities
// PxParkedList.h, the record class over an entity type PxEntityRecord.h.

#include "px/header/Px11HeaderRecords.h"
#include "px/header/Px11RecordSchema.h"
#include "px/records/PxRecord.h"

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
// its type; in the order of Px11FieldReading, then of Px11ValueType.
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
    // part).
    std::int32_t offset;
    std::int32_t number;  // the field number; 0 when not read
    std::uint16_t fieldIndex;  // in the schema
    bool mayBeBlank;
    PxFieldOp op;
    // In a list of steps, for a variant step: how many steps from this one
    // on are variants of the next field numbers whose members follow one
    // another (at most 16), and their blank flags, this step's in bit 0;
    // else 0. A run is read by one call.
    std::uint8_t variantRun = 0;
    std::uint16_t runMayBeBlank = 0;
};
// Half a cache line: a kind's steps are read for every line.
static_assert(sizeof(PxFieldStep) == 32);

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
    // Of a group, once and then repeated: a line of one entry read by one
    // run of steps (their variant runs as in their own lists).
    std::vector<PxFieldStep> oneEntry;
    // The members the parse may leave as they are in the first entity
    // (every one but those of the once steps, which a read writes whole),
    // and the lists the once steps append to; of a group, not its fields,
    // which the pass of each entry writes whole (an entry without a pass
    // has them made new after the passes).
    std::vector<PxFieldStep> unread;
    // The members of the once steps that are numbers or characters, as
    // copyEntity copies them: pieces of bytes, the members of consecutive
    // steps that follow one another one run, cut into words.
    struct BytePiece {
        std::uint32_t offset;
        std::uint32_t size;  // 1, 2, 4 or 8
    };
    std::vector<BytePiece> onceBytes;
    // The other once steps, which copyEntity copies step by step.
    std::vector<PxFieldStep> onceOthers;
};

// Whether the step's member is a number or a character (of onceBytes).
constexpr bool pxCopiedAsBytes(const PxFieldStep& step)
{
    return step.op >= PxFieldOp::Integer && step.op <= PxFieldOp::Character;
}

// The layout of one record kind under one revision code: its schema row,
// settings, shape and steps.
class PxRecordLayout {
public:
    enum class Shape { None, Single, Group, Trailing, Further };

    PxRecordLayout(const PxRecordLayout&) = delete;
    PxRecordLayout& operator=(const PxRecordLayout&) = delete;

    const Px11RecordSchema& schema() const { return *schema_; }
    const Px11LayoutSettings& settings() const { return *settings_; }
    Shape shape() const { return shape_; }
    const PxLayoutSteps& steps() const { return steps_; }

private:
    // Made once a kind and code, by pxRecordLayout alone: the steps come
    // from a sample entity and fill several lists, too much for each
    // record. Throws std::logic_error for a kind outside 1 .. 163, a layout
    // whose group has no field or a field with no entity member of its
    // type: a fault of the schema, not of the line.
    PxRecordLayout(std::int32_t kind, std::int32_t revision);
    friend const PxRecordLayout& pxRecordLayout(std::int32_t kind, std::int32_t revision);

    const Px11RecordSchema* schema_;
    const Px11LayoutSettings* settings_;
    Shape shape_;
    PxLayoutSteps steps_;
};

// The layout of a kind under a revision's code, made when a record of the
// kind is first made under the code (a file reads a few of the 163 kinds
// under one) and kept until the program ends; throws as the constructor.
const PxRecordLayout& pxRecordLayout(std::int32_t kind, std::int32_t revision);

// "none", "single", "group", "trailing", "further".
const char* pxRecordShapeName(PxRecordLayout::Shape shape);
// The getter a schema field is read with ("getInteger", "getFixedDescription" ...).
const char* pxRecordGetterName(const Px11FieldSchema& field);

// Calls the handler's operation of the record's kind.
void dispatchPxRecord(PxRecordPersistenceHandler& handler, PxRecord& record);

}  // namespace Domain
