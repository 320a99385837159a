#pragma once

// The field types of a P1/11-family record line, code 0 to 16, their
// reads, which the record's getters call, and the field as a getter read
// it. The status:
//   1 not read yet, 0 read (also for an empty text), 6 a ':' ';' or '&'
//   that the type does not allow, 7 a character outside 32 .. 126 in a
//   Text, Description or Comment, 8 not readable as the type.
// Date and FixedDescription never fail; a bad text makes a note instead.
// Nothing here throws. Field names are static texts of the record classes.

#include "foundation/AppDefinitions.h"
#include "foundation/NumberFormat.h"
#include "px/values/Variant.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Domain {

enum PxFieldStatus : std::int32_t {
    PX_STATUS_OK = 0,
    PX_STATUS_NOT_READ = 1,
    PX_STATUS_UNKNOWN_RECORD = 2,
    PX_STATUS_TOO_FEW_FIELDS = 3,
    PX_STATUS_TOO_MANY_FIELDS = 4,
    PX_STATUS_RESERVED_CHARACTER = 6,
    PX_STATUS_NOT_PRINTABLE = 7,
    PX_STATUS_NOT_READABLE = 8,
    PX_STATUS_FIELD_FAULT = 10,
};

enum PxFieldType : std::int32_t {
    PX_FIELD_INTEGER = 0,
    PX_FIELD_FLOAT = 1,
    PX_FIELD_CHARACTER = 2,
    PX_FIELD_DATE = 3,
    PX_FIELD_TIME = 4,
    PX_FIELD_TEXT = 5,
    PX_FIELD_RAW_TEXT = 6,
    PX_FIELD_DESCRIPTION = 7,
    PX_FIELD_FIXED_DESCRIPTION = 8,
    PX_FIELD_COMMENT = 9,
    PX_FIELD_VARIANT = 10,
    PX_FIELD_REF_DEFINITION = 11,
    PX_FIELD_REF = 12,
    PX_FIELD_DUMMY = 13,
    PX_FIELD_INTEGER_LIST = 14,
    PX_FIELD_FLOAT_LIST = 15,
    PX_FIELD_TEXT_LIST = 16,
};

inline constexpr std::int32_t PX_INTEGER_NONE = -2147483647 - 1;
inline constexpr double PX_FLOAT_NONE = -2147483648.0;

// A field as a getter read it, made again on request (PxRecord::
// getFieldObjects): its type, place, text, status and the note of a Date
// or FixedDescription. The static reads are those of the getters.
class PxRecordField {
public:
    // The reserved characters a field type forbids (bit 1 ':', bit 2 ';',
    // bit 4 '&'); 0 for the types that are not checked.
    static unsigned forbiddenCharacters(std::int32_t type);
    static bool hasForbiddenCharacter(std::string_view text, unsigned forbidden);

    // The reads of the types: the status and the value. A number or
    // character that does not read is the type's no-value (PX_INTEGER_NONE,
    // PX_FLOAT_NONE, ' ') with status 8; so is the text of the general
    // no-value, "-999999999.9", for a float.
    static std::int32_t readInteger(std::string_view text, std::int32_t& value);
    static std::int32_t readFloat(std::string_view text, double& value);
    // One Windows-1252 character.
    static std::int32_t readCharacter(std::string_view text, char& value);
    // "YYYY:MM:DD" as a day count (0 = 1899-12-30); false (value 0) for a
    // text that is no valid date, which reads with a note instead.
    static bool readDate(std::string_view text, double& value);
    static std::string invalidDateNote(std::int32_t index, std::string_view name, std::string_view text);
    // "hh:nn:ss" with an optional decimal fraction of the second of up to
    // three digits, as the fraction of a day.
    static std::int32_t readTime(std::string_view text, double& value);
    // Text, Description and Comment: printable ASCII only, escapes
    // replaced. Letters above 126 are allowed in comments only (written
    // unconverted in the file's code page). A text with one of the
    // forbidden reserved characters (bits as in forbiddenCharacters) gives
    // 6 and an empty value.
    static std::int32_t readPrintable(std::string_view text, bool allowLetters, unsigned forbidden,
                                      std::string& value);
    // Whether a found description is the one the format fixes; a different
    // text reads with a note.
    static bool fixedDescriptionMatches(std::string_view expected, std::string_view found);
    static std::string fixedDescriptionNote(std::int32_t index, std::string_view expected, std::string_view found);
    // Lists are read with "&" between the items; empty numbers are skipped,
    // and one that does not read empties the list.
    static std::int32_t readIntegerList(std::string_view text, std::vector<std::int32_t>& value);
    static std::int32_t readFloatList(std::string_view text, std::vector<double>& value);
    static std::int32_t readTextList(std::string_view text, std::vector<std::string>& value);

    std::int32_t type;
    std::string_view name;
    std::int32_t index;  // 1-based position in the line
    std::int32_t status;
    std::string text;
    bool mayBeBlank;
    std::string note;  // empty without one

private:
    // readFloat for the texts that are not short plain decimals.
    static std::int32_t readOtherFloat(std::string_view text, double& value);
};

inline unsigned PxRecordField::forbiddenCharacters(std::int32_t fieldType)
{
    constexpr unsigned COLON = 1, SEMICOLON = 2, AMPERSAND = 4, ALL = COLON | SEMICOLON | AMPERSAND;
    switch (fieldType) {
    case PX_FIELD_INTEGER:
    case PX_FIELD_FLOAT:
    case PX_FIELD_RAW_TEXT:
    case PX_FIELD_COMMENT:
    case PX_FIELD_REF:
        return 0;
    case PX_FIELD_DATE:
    case PX_FIELD_TIME:
    case PX_FIELD_VARIANT:
        return SEMICOLON | AMPERSAND;
    case PX_FIELD_REF_DEFINITION:
        return COLON;
    case PX_FIELD_INTEGER_LIST:
    case PX_FIELD_FLOAT_LIST:
    case PX_FIELD_TEXT_LIST:
        return COLON | SEMICOLON;
    default:
        return ALL;
    }
}

inline bool PxRecordField::hasForbiddenCharacter(std::string_view t, unsigned forbidden)
{
    // One table look-up per character: bit 1 ':', bit 2 ';', bit 4 '&'.
    static constexpr auto reserved = [] {
        std::array<unsigned char, 256> table{};
        table[static_cast<unsigned char>(':')] = 1;
        table[static_cast<unsigned char>(';')] = 2;
        table[static_cast<unsigned char>('&')] = 4;
        return table;
    }();
    if (forbidden == 0)
        return false;
    for (const char c : t)
        if (reserved[static_cast<unsigned char>(c)] & forbidden)
            return true;
    return false;
}

// The number reads of most fields, inline: a short plain decimal or
// integer needs no call.
inline std::int32_t PxRecordField::readInteger(std::string_view text, std::int32_t& value)
{
    std::int32_t n = 0;
    if (!Px11::readDecimalInteger(text, n) || n == PX_INTEGER_NONE) {
        value = PX_INTEGER_NONE;
        return PX_STATUS_NOT_READABLE;
    }
    value = n;
    return PX_STATUS_OK;
}

inline std::int32_t PxRecordField::readFloat(std::string_view text, double& value)
{
    double v = 0.0;
    if (Utils::readPlainDecimal(text, v) && v != ::NULL_VALUE) {
        value = v;
        return PX_STATUS_OK;
    }
    return readOtherFloat(text, value);
}

}  // namespace Domain
