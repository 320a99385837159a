#pragma once

// The typed fields of a P1/11-family record line: one class per field type
// code 0 to 16. A record's getter creates the field, hands it its text once
// (setText) and keeps it; the field reads the text into its value and
// reports a status:
//   1 not read yet, 0 read (also for an empty text), 6 a ':' ';' or '&'
//   that the class does not allow, 7 a character outside 32 .. 126 in a
//   Text, Description or Comment, 8 not readable as the type.
// Date and FixedDescription never fail; a bad text makes a note instead.
// Nothing here throws. Field names are static texts of the record classes.

#include "px/values/REF.h"
#include "px/values/Variant.h"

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
    bool hasForbiddenCharacter(std::string_view text) const;
    bool isOk() const { return status == PX_STATUS_OK; }

    virtual std::int32_t parse(const std::string& text) = 0;
    virtual std::string toText() const = 0;

    // Field objects come and go by the dozen per line: each thread keeps the
    // memory of the ones it destroyed for the next line.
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

protected:
    // Integer and Float fields are never checked for reserved characters.
    bool checksReservedCharacters = true;
    bool allowColon = false;
    bool allowSemicolon = false;
    bool allowAmpersand = false;
};

class PxRecordFieldInteger : public PxRecordField {
public:
    PxRecordFieldInteger(std::int32_t index, std::string_view name, bool mayBeBlank);
    std::int32_t parse(const std::string& text) override;
    std::string toText() const override;
    std::int32_t value() const { return value_; }

private:
    std::int32_t value_ = PX_INTEGER_NONE;
};

class PxRecordFieldFloat : public PxRecordField {
public:
    PxRecordFieldFloat(std::int32_t index, std::string_view name, bool mayBeBlank);
    std::int32_t parse(const std::string& text) override;
    std::string toText() const override;
    double value() const { return value_; }

private:
    double value_ = PX_FLOAT_NONE;
};

// One Windows-1252 character.
class PxRecordFieldCharacter : public PxRecordField {
public:
    PxRecordFieldCharacter(std::int32_t index, std::string_view name, bool mayBeBlank);
    std::int32_t parse(const std::string& text) override;
    std::string toText() const override;
    char value() const { return value_; }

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

private:
    std::vector<std::int32_t> value_;
};

class PxRecordFieldFloatList : public PxRecordField {
public:
    PxRecordFieldFloatList(std::int32_t index, std::string_view name, bool mayBeBlank);
    std::int32_t parse(const std::string& text) override;
    std::string toText() const override;
    std::vector<double> value() const { return value_; }

private:
    std::vector<double> value_;
};

class PxRecordFieldTextList : public PxRecordField {
public:
    PxRecordFieldTextList(std::int32_t index, std::string_view name, bool mayBeBlank);
    std::int32_t parse(const std::string& text) override;
    std::string toText() const override;
    std::vector<std::string> value() const { return value_; }

private:
    std::vector<std::string> value_;
};

}  // namespace Domain
