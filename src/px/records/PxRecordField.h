#pragma once

// The typed fields of a P1/11-family record line: one class per field type
// code 0 to 16. A field is given its text once (setText) and reads it into
// its value with the static read of its class, which the record's getters
// call directly: a record keeps what each getter read by value and makes
// these objects only when they are asked for. The status:
//   1 not read yet, 0 read (also for an empty text), 6 a ':' ';' or '&'
//   that the class does not allow, 7 a character outside 32 .. 126 in a
//   Text, Description or Comment, 8 not readable as the type.
// Date and FixedDescription never fail; a bad text makes a note instead.
// Nothing here throws. Field names are static texts of the record classes.

#include "foundation/AppDefinitions.h"
#include "foundation/NumberFormat.h"
#include "px/values/REF.h"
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

class PxRecordField {
public:
    PxRecordField(std::int32_t type, std::int32_t index, std::string_view name, bool mayBeBlank);
    virtual ~PxRecordField() = default;
    PxRecordField(const PxRecordField&) = delete;
    PxRecordField& operator=(const PxRecordField&) = delete;

    // Status 0, the text stored; a forbidden reserved character gives 6 and
    // nothing is read; a non-empty text is then read by parse.
    void setText(std::string_view text);
    bool hasForbiddenCharacter(std::string_view text) const { return hasForbiddenCharacter(text, forbidden_); }
    bool isOk() const { return status == PX_STATUS_OK; }

    // The reserved characters a field type forbids (bit 1 ':', bit 2 ';',
    // bit 4 '&'); 0 for the types that are not checked.
    static unsigned forbiddenCharacters(std::int32_t type);
    static bool hasForbiddenCharacter(std::string_view text, unsigned forbidden);

    virtual std::int32_t parse(const std::string& text) = 0;
    virtual std::string toText() const = 0;

    // Field objects come and go by the dozen per line: their memory comes
    // from the thread's BlockPool, which keeps it for the next line.
    static void* operator new(std::size_t size);
    static void operator delete(void* pointer, std::size_t size) noexcept;

    const std::int32_t type;
    const std::string_view name;
    const std::int32_t index;  // 1-based position in the line
    std::int32_t status = PX_STATUS_NOT_READ;
    std::string text;
    const bool mayBeBlank;
    bool hasNote = false;
    std::string note;

private:
    unsigned forbidden_;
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

class PxRecordFieldInteger : public PxRecordField {
public:
    PxRecordFieldInteger(std::int32_t index, std::string_view name, bool mayBeBlank);
    std::int32_t parse(const std::string& text) override;
    std::string toText() const override;
    std::int32_t value() const { return value_; }
    // Status 0 and the number, or 8 and the no-value.
    static std::int32_t read(std::string_view text, std::int32_t& value);

private:
    std::int32_t value_ = PX_INTEGER_NONE;
};

class PxRecordFieldFloat : public PxRecordField {
public:
    PxRecordFieldFloat(std::int32_t index, std::string_view name, bool mayBeBlank);
    std::int32_t parse(const std::string& text) override;
    std::string toText() const override;
    double value() const { return value_; }
    // Status 0 and the number, or 8 and the no-value (also for the text of
    // the general no-value, "-999999999.9").
    static std::int32_t read(std::string_view text, double& value);

private:
    // read for the texts that are not short plain decimals.
    static std::int32_t readOther(std::string_view text, double& value);

    double value_ = PX_FLOAT_NONE;
};

// One Windows-1252 character.
class PxRecordFieldCharacter : public PxRecordField {
public:
    PxRecordFieldCharacter(std::int32_t index, std::string_view name, bool mayBeBlank);
    std::int32_t parse(const std::string& text) override;
    std::string toText() const override;
    char value() const { return value_; }
    static std::int32_t read(std::string_view text, char& value);

private:
    char value_ = ' ';
};

// "YYYY:MM:DD" as a day count (0 = 1899-12-30); 0 with a note when invalid.
class PxRecordFieldDate : public PxRecordField {
public:
    PxRecordFieldDate(std::int32_t index, std::string_view name, bool mayBeBlank);
    std::int32_t parse(const std::string& text) override;
    std::string toText() const override;
    double value() const { return value_; }
    // False (value 0) for a text that is no valid date.
    static bool read(std::string_view text, double& value);
    static std::string invalidNote(std::int32_t index, std::string_view name, std::string_view text);

private:
    double value_ = 0.0;
};

// "hh:nn:ss" with an optional decimal fraction of the second of up to three
// digits; the value is the fraction of a day.
class PxRecordFieldTime : public PxRecordField {
public:
    PxRecordFieldTime(std::int32_t index, std::string_view name, bool mayBeBlank);
    std::int32_t parse(const std::string& text) override;
    std::string toText() const override;
    double value() const { return value_; }
    static std::int32_t read(std::string_view text, double& value, std::int32_t& milliseconds);

private:
    double value_ = 0.0;
    std::int32_t milliseconds_ = 0;
};

// Text, Description and Comment: printable ASCII only, escapes replaced.
// A comment may also hold letters above 126: comments are written
// unconverted in the file's code page.
class PxRecordFieldPrintable : public PxRecordField {
public:
    PxRecordFieldPrintable(std::int32_t type, std::int32_t index, std::string_view name, bool mayBeBlank);
    std::int32_t parse(const std::string& text) override;
    std::string toText() const override;
    const std::string& value() const { return value_; }
    // Letters above 126 are allowed in comments only. A text with one of
    // the forbidden reserved characters (bits as in forbiddenCharacters)
    // gives 6 and an empty value.
    static std::int32_t read(std::string_view text, bool allowLetters, unsigned forbidden, std::string& value);

protected:
    bool allowLetters = false;

private:
    std::string value_;
};

class PxRecordFieldText : public PxRecordFieldPrintable {
public:
    PxRecordFieldText(std::int32_t index, std::string_view name, bool mayBeBlank);
};

class PxRecordFieldDescription : public PxRecordFieldPrintable {
public:
    PxRecordFieldDescription(std::int32_t index, std::string_view name, bool mayBeBlank);
};

class PxRecordFieldComment : public PxRecordFieldPrintable {
public:
    PxRecordFieldComment(std::int32_t index, std::string_view name, bool mayBeBlank);
};

class PxRecordFieldRawText : public PxRecordField {
public:
    PxRecordFieldRawText(std::int32_t index, std::string_view name, bool mayBeBlank);
    std::int32_t parse(const std::string& text) override;
    std::string toText() const override;
    const std::string& value() const { return value_; }

private:
    std::string value_;
};

// A description the format fixes; a different text makes a note.
class PxRecordFieldFixedDescription : public PxRecordField {
public:
    PxRecordFieldFixedDescription(std::int32_t index, std::string_view name, std::string expected, bool mayBeBlank);
    std::int32_t parse(const std::string& text) override;
    std::string toText() const override;
    const std::string& value() const { return found_; }
    const std::string& expected() const { return expected_; }
    static bool matches(std::string_view expected, std::string_view found);
    static std::string mismatchNote(std::int32_t index, std::string_view expected, std::string_view found);

private:
    std::string expected_;
    std::string found_;
};

class PxRecordFieldVariant : public PxRecordField {
public:
    PxRecordFieldVariant(std::int32_t index, std::string_view name, bool mayBeBlank);
    std::int32_t parse(const std::string& text) override;
    std::string toText() const override;
    Px11::Variant value() const { return value_; }

private:
    Px11::Variant value_;
};

class PxRecordFieldREFDefinition : public PxRecordField {
public:
    PxRecordFieldREFDefinition(std::int32_t index, std::string_view name, bool mayBeBlank);
    std::int32_t parse(const std::string& text) override;
    std::string toText() const override;
    Px11::REFDefinition value() const { return value_; }

private:
    Px11::REFDefinition value_;
};

class PxRecordFieldREF : public PxRecordField {
public:
    PxRecordFieldREF(std::int32_t index, std::string_view name, bool mayBeBlank);
    std::int32_t parse(const std::string& text) override;
    std::string toText() const override;
    Px11::REF value() const { return value_; }

private:
    Px11::REF value_;
};

// A field the record skips: it never holds a text.
class PxRecordFieldDummyField : public PxRecordField {
public:
    PxRecordFieldDummyField(std::int32_t index, std::string_view name, bool mayBeBlank);
    std::int32_t parse(const std::string& text) override;
    std::string toText() const override;
    const std::string& value() const { return value_; }

private:
    std::string value_;
};

// Lists are read with "&" between the items and written with ",".
class PxRecordFieldIntegerList : public PxRecordField {
public:
    PxRecordFieldIntegerList(std::int32_t index, std::string_view name, bool mayBeBlank);
    std::int32_t parse(const std::string& text) override;
    std::string toText() const override;
    std::vector<std::int32_t> value() const { return value_; }
    static std::int32_t read(std::string_view text, std::vector<std::int32_t>& value);

private:
    std::vector<std::int32_t> value_;
};

class PxRecordFieldFloatList : public PxRecordField {
public:
    PxRecordFieldFloatList(std::int32_t index, std::string_view name, bool mayBeBlank);
    std::int32_t parse(const std::string& text) override;
    std::string toText() const override;
    std::vector<double> value() const { return value_; }
    static std::int32_t read(std::string_view text, std::vector<double>& value);

private:
    std::vector<double> value_;
};

class PxRecordFieldTextList : public PxRecordField {
public:
    PxRecordFieldTextList(std::int32_t index, std::string_view name, bool mayBeBlank);
    std::int32_t parse(const std::string& text) override;
    std::string toText() const override;
    std::vector<std::string> value() const { return value_; }
    static std::int32_t read(std::string_view text, std::vector<std::string>& value);

private:
    std::vector<std::string> value_;
};

// The number reads of most fields, inline: a short plain decimal or
// integer needs no call.
inline std::int32_t PxRecordFieldInteger::read(std::string_view text, std::int32_t& value)
{
    std::int32_t n = 0;
    if (!Px11::readDecimalInteger(text, n) || n == PX_INTEGER_NONE) {
        value = PX_INTEGER_NONE;
        return PX_STATUS_NOT_READABLE;
    }
    value = n;
    return PX_STATUS_OK;
}

inline std::int32_t PxRecordFieldFloat::read(std::string_view text, double& value)
{
    double v = 0.0;
    if (Utils::readPlainDecimal(text, v) && v != ::NULL_VALUE) {
        value = v;
        return PX_STATUS_OK;
    }
    return readOther(text, value);
}

}  // namespace Domain
