/*
 * Answers lookups on the constant record rows: a kind's row, a field's index by name, whether a
 * field lies in the entry group, and whether a revision reads a record or lets a field be blank.
 * Callers get pointers and indexes into the shared table. The revision questions are bit tests on
 * the masks kept in the rows.
 */
#include "px/header/Px11RecordSchema.h"

#include "px/values/Px11RecordDefinitions.h"

namespace Domain {

std::string_view px11ValueTypeWord(Px11ValueType type)
{
    switch (type) {
    case Px11ValueType::Integer:
        return "integer";
    case Px11ValueType::Double:
        return "double";
    case Px11ValueType::Date:
        return "date";
    case Px11ValueType::Time:
        return "time";
    case Px11ValueType::Character:
        return "character";
    case Px11ValueType::Text:
        return "text";
    case Px11ValueType::Variant:
        return "Variant";
    case Px11ValueType::REF:
        return "REF";
    case Px11ValueType::IntegerList:
        return "list of integers";
    case Px11ValueType::DoubleList:
        return "list of doubles";
    case Px11ValueType::TextList:
        return "list of texts";
    case Px11ValueType::REFDefinitionList:
        return "list of REFDefinition";
    }
    return {};
}

bool Px11FieldSchema::isOptional(std::int32_t revision) const
{
    return (optionalRevisions & px11RevisionBit(revision)) != 0;
}

bool Px11RecordSchema::isReadUnder(std::int32_t revision) const
{
    return (readRevisions & px11RevisionBit(revision)) != 0;
}

bool Px11RecordSchema::isInGroup(std::size_t index) const
{
    if (groupSize == 0 || index >= fields.size())
        return false;
    const auto& numbers = fields[index].fieldNumbers;
    // The latest revision that reads the field gives the number to compare. With groupFirstField 7
    // and groupSize 3, fields 7 to 9 are in the group and 10 is not.
    const std::int32_t number = numbers[2] != 0 ? numbers[2] : numbers[1] != 0 ? numbers[1] : numbers[0];
    return number >= groupFirstField && number < groupFirstField + groupSize;
}

std::int32_t Px11RecordSchema::fieldIndex(std::string_view fieldName) const
{
    // Compares name, not readAs; the first match wins.
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (fields[i].name == fieldName)
            return static_cast<std::int32_t>(i);
    return -1;
}

const Px11RecordSchema* px11RecordSchema(std::int32_t kind)
{
    const auto rows = px11RecordSchemas();
    if (kind < 1 || kind > static_cast<std::int32_t>(rows.size()))
        return nullptr;
    // Kind 1 is rows[0], which holds only while the rows stay in kind order without gaps.
    return &rows[static_cast<std::size_t>(kind - 1)];
}

}  // namespace Domain
