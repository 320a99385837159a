#pragma once

// The typed value of a variant field of a P1/11-family record: a field
// whose type the file declares elsewhere (a unit, a CRS axis, a data type
// reference). The field text and the number derived from it are kept side
// by side and converted into each other by one of the IOGP data types
// (Px11CodeTables.h).
//
// A Variant read from a file keeps data type 0 and no value until
// setDataType gives it one; one made from a number formats its text.
// Values: numbers and angles in decimal degrees as doubles; the time types
// 10 to 12 hold a day count (day 0 = 1899-12-30) whose fraction is the time
// of day in whole seconds, the part of a second below that in microseconds.
// Texts round half-up; minutes and seconds that round to 60 carry into the
// next unit, and a non-finite value gives an empty text. No operation
// throws or reports: a text that does not read leaves no value (-999999999.9)
// except the Integer, Engineering and Boolean defaults.
//
// A Variant is 32 bytes (a million preplot entities hold seven each): its
// text a ShortText, the data type, axis and decimals single bytes. Data
// types and axes outside -127..127 (no defined one is) are all kept as
// -128, which no code knows; decimals above 127 are kept as 127 and any
// negative count as -1 (none).

#include "foundation/NumberFormat.h"
#include "px/values/Px11CodeTables.h"
#include "px/values/Px11Text.h"
#include "px/values/ShortText.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace Domain::Px11 {

class Variant {
public:
    static constexpr double NONE = -999999999.9;

    // The part of a second of a time value, in millionths.
    struct Microseconds {
        std::int32_t value;
    };

    Variant() = default;
    Variant(std::string_view text, std::int32_t dataType);
    Variant(double value, std::int32_t dataType);
    Variant(double value, Microseconds microseconds, std::int32_t dataType);
    Variant(double value, std::int32_t dataType, std::int32_t axis);

    // Stores both; then parses the text when there is no value, else
    // formats the text from the value. Inline: registration types a dozen
    // fields a record.
    void setDataType(std::int32_t dataType, std::int32_t axis = 0)
    {
        // Only the first typing after resetToText keeps the mark (one to
        // data type and axis 0 leaves the variant as it was).
        if (dataType_ != 0 || axis_ != 0)
            setFlag(DERIVED, false);
        dataType_ = codeByte(dataType);
        axis_ = codeByte(axis);
        if (value_ == NONE)
            parseText();
        else
            formatValue();
    }
    // setDataType(dataType) of a time field, and whether its text is then
    // known to be written as its time type asks (the field's format check):
    // a date and time or relative time read in its usual form, no blank
    // around it, its items apart by colons and a date's year of four
    // digits. False when that is not known: the text is to be checked.
    bool setTimeDataType(std::int32_t dataType);
    // Parsed when the data type is known; otherwise the value becomes none.
    void setText(std::string_view text);
    // The same as assigning a default variant and then, when set, giving it
    // the text; the text's storage is kept for the new text.
    void resetToText(std::string_view text, bool set)
    {
        if (set)
            text_.assign(text);
        else
            text_.clear();
        value_ = NONE;
        microseconds_ = 0;
        dataType_ = 0;
        axis_ = 0;
        decimals_ = -1;
        flags_ = static_cast<std::uint8_t>(set ? SET | DERIVED : DERIVED);
    }
    // The decimals of a Float value (a coordinate keeps at least 8); for
    // the sexagesimal and Engineering types more decimals than their usual
    // 6, 8 or 4, or 9 after the Engineering point, where more are given.
    void setDecimals(std::int32_t decimals);

    // Valid until the variant changes or moves.
    std::string_view getText() const { return text_.view(); }
    double getValue() const { return value_; }
    std::int32_t getDataType() const { return dataType_; }
    std::int32_t getAxis() const { return axis_; }
    std::int32_t getDecimals() const { return decimals_; }
    bool isSet() const { return hasFlag(SET); }
    bool getIsCoordinate() const { return hasFlag(COORDINATE); }
    bool hasValue() const { return value_ != NONE; }

    bool hasHemisphere() const;
    bool isTimeType() const;

    // Whether the variant is what resetToText(fieldText, isSet()) makes,
    // then setDataType(getDataType(), getAxis()) when either is not 0: so
    // that the field text and those codes make it again (a compact stored
    // form keeps no more). A default variant is one for any text. Inline
    // where it is asked, for every variant parked.
    [[gnu::always_inline]] bool derivedFrom(std::string_view fieldText) const
    {
        return hasFlag(DERIVED) && (!hasFlag(SET) || sameText(text_.view(), fieldText));
    }
    // derivedFrom its own text: typed at most once since resetToText, with
    // its text as read.
    bool isAsRead() const { return hasFlag(DERIVED); }
    // The data types whose texts are read as decimal numbers: without one,
    // none, or 0 for the engineering format.
    static constexpr bool readsDecimalText(std::int32_t dataType)
    {
        return dataType == DT_FLOAT || dataType == DT_FLOAT_2_TO_6 || dataType == DT_SEXAGESIMAL_DM
            || dataType == DT_SEXAGESIMAL_DMS || dataType == DT_SEXAGESIMAL_DMSS || dataType == DT_ENGINEERING;
    }
    // The data types whose reading of a text may give a value: the number,
    // Boolean, time and angle types. Typing a text by any other code (none,
    // Text, the codes no type has) leaves the variant as it is, value none.
    static constexpr bool readsValue(std::int32_t dataType)
    {
        constexpr std::uint32_t reading = 1u << DT_INTEGER | 1u << DT_FLOAT | 1u << DT_ENGINEERING | 1u << DT_BOOLEAN
                                        | 1u << DT_RELATIVE_TIME | 1u << DT_DATE_TIME | 1u << DT_JULIAN_DATE_TIME
                                        | 1u << DT_FLOAT_2_TO_6 | 0x7ff00000u;  // 20 .. 30: angles, sexagesimal
        return dataType >= 0 && dataType < 32 && ((reading >> dataType) & 1u) != 0;
    }
    // What typing a text by a data type gives a variant reset to that
    // text: its value, the axis (a hemisphere letter sets it, else it stays
    // as given), the part of a second, and whether the text stays as it is.
    struct Reading {
        double value = NONE;
        std::int32_t microseconds = 0;
        std::int8_t axis = 0;
        // microseconds were set (to what was read, or 0): else left as they were.
        bool microsecondsSet = false;
        bool microsecondsKnown = false;
        bool textKept = true;
    };
    // The one typing of a field text: setDataType and setText take it, and
    // so does the reader when it compares a line with the line before. The
    // codes as a variant keeps them (getDataType, getAxis); the text as read.
    // Integers and short decimals are read inline.
    static Reading read(std::string_view text, std::int8_t dataType, std::int8_t axis);

    // Of read, what a typing that keeps no value asks: whether the value is
    // not none, the axis and whether the text stays. A number's text is
    // not read for its value: an Integer always has one, and so has a
    // plain decimal after a sign but a few long ones (hasPlainValue).
    struct TextTyping {
        std::int8_t axis = 0;
        bool hasValue = false;
        bool textKept = true;
    };
    // Whether typing a text by the data type can rewrite it or set its
    // axis (Boolean, time and angle types): a number type's reading and a
    // code that reads no value leave both as they are.
    static constexpr bool readsOtherText(std::int32_t dataType)
    {
        constexpr std::uint32_t reading = [] {
            std::uint32_t bits = 0;
            for (std::int32_t t = 0; t < 32; ++t)
                if (readsValue(t) && t != DT_INTEGER && !readsDecimalText(t))
                    bits |= std::uint32_t{1} << t;
            return bits;
        }();
        return dataType >= 0 && dataType < 32 && ((reading >> dataType) & 1u) != 0;
    }
    // How typeText takes a data type's texts, found once for many texts.
    enum class TextReading : std::uint8_t { Integer, Decimal, NoValue, Other };
    static constexpr TextReading textReadingOf(std::int8_t dataType)
    {
        return dataType == DT_INTEGER      ? TextReading::Integer
             : readsDecimalText(dataType) ? TextReading::Decimal
             : readsOtherText(dataType)   ? TextReading::Other
                                          : TextReading::NoValue;
    }
    // read(text, dataType, axis) as TextTyping; how: textReadingOf(dataType).
    static TextTyping typeText(std::string_view text, TextReading how, std::int8_t dataType, std::int8_t axis);
    // typeText of the texts it does not tell at once, by read.
    static TextTyping typeOtherText(std::string_view text, std::int8_t dataType, std::int8_t axis);

    bool equals(const Variant& other) const;
    bool differs(const Variant& other) const { return !equals(other); }

    // For the time types the stored part of a second; for others the
    // fraction of the value in millionths, computed once.
    std::int32_t getMicroseconds();

    // Whole seconds between the reference time and this time (never
    // negative) times multiplier over divisor; none when not set.
    double secondsSince(double referenceTime, double multiplier, double divisor) const;
    // The reference time plus floor(value * divisor / multiplier) seconds.
    double timeAfter(double referenceTime, double multiplier, double divisor) const;

    void format();
    void parse();

    // Where floatText writes: a short text in fast, a longer one in slow.
    struct FloatTextRoom {
        char fast[Utils::FIXED_CHARS_BUFFER];
        std::string slow;
    };
    // The text of a finite Float value: the given decimals (up to 127), at
    // least 8 for a coordinate, else "0.0#####". A view into room.
    // The Variant's own text and the writers that hold no Variant both use it.
    static std::string_view floatText(double value, std::int32_t decimals, bool coordinate, FloatTextRoom& room);

    // A code kept in a byte: -128 stands for every code beyond -127..127.
    static constexpr std::int8_t codeByte(std::int32_t code)
    {
        return (code < -127 || code > 127) ? std::int8_t{-128} : static_cast<std::int8_t>(code);
    }

private:
    // a == b, for the short texts of fields without a call (one to three
    // characters: the first, middle and last).
    [[gnu::always_inline]] static bool sameText(std::string_view a, std::string_view b)
    {
        const std::size_t n = a.size();
        if (n != b.size())
            return false;
        if (n >= 8 && n <= 16)
            return load<std::uint64_t>(a.data()) == load<std::uint64_t>(b.data())
                && load<std::uint64_t>(a.data() + n - 8) == load<std::uint64_t>(b.data() + n - 8);
        if (n >= 4 && n < 8)
            return load<std::uint32_t>(a.data()) == load<std::uint32_t>(b.data())
                && load<std::uint32_t>(a.data() + n - 4) == load<std::uint32_t>(b.data() + n - 4);
        if (n < 4)
            return n == 0 || (a[0] == b[0] && a[n / 2] == b[n / 2] && a[n - 1] == b[n - 1]);
        return a == b;
    }
    template <class Word>
    static Word load(const char* at)
    {
        Word word;
        std::memcpy(&word, at, sizeof word);
        return word;
    }
    // The part of read for the types whose texts are numbers (Integer and
    // the decimal ones): the value, and true; false for the others, which
    // read leaves to readOther.
    // terminated: the text is followed by a character that is no digit (a
    // short text's own NUL), so that its digits are read without a bound.
    template <bool terminated = false>
    static bool readNumber(std::string_view text, std::int8_t dataType, double& value);
    static double readOtherDecimal(std::string_view text, double otherwise);
    // Whether the text from first to end, after any sign, is a plain
    // decimal that reads as a value: not none (-999999999.9 and the texts
    // that round to it) nor out of a double's range (hundreds of digits
    // ahead of its point). Neither is a short plain decimal (a none has
    // eleven characters at least, nine of them its whole part), nor, but
    // after a "-", one of 24 characters. Any other text gives false.
    template <bool negative>
    [[gnu::always_inline]] static bool hasPlainValue(const char* first, const char* end)
    {
        return Utils::isPlainDecimal(first, end)
            && ((!negative && end - first <= 24) || Utils::isShortPlainDecimal(first, end));
    }
    static void readOther(std::string_view text, std::int8_t dataType, Reading& reading);
    void formatValue();
    void parseText();
    [[gnu::noinline]] void parseOtherText();
    void finishValueConstruction();
    // The value of what read gives.
    void take(const Reading& reading);
    // colons: set when the text is one setTimeDataType knows the format of.
    static void parseTimeText(std::string_view trimmed, std::int8_t dataType, Reading& reading,
                              bool* colons = nullptr);
    static void parseJulian(std::string_view trimmed, Reading& reading);
    static void parseAngle(std::string_view trimmed, std::int8_t dataType, Reading& reading);
    static bool hasHemisphere(std::int8_t dataType);

    ShortText text_;
    double value_ = NONE;
    std::int32_t microseconds_ = 0;
    std::int8_t dataType_ = 0;
    std::int8_t axis_ = 0;
    std::int8_t decimals_ = -1;
    // The flags in one byte, so that a reset writes its members in words.
    // DERIVED (see derivedFrom): set by resetToText (and a default variant),
    // kept by the first setDataType after it unless its parse rewrote the
    // text, cleared by every other change.
    static constexpr std::uint8_t SET = 1, MICROSECONDS_KNOWN = 2, COORDINATE = 4, DERIVED = 8;
    std::uint8_t flags_ = DERIVED;
    bool hasFlag(std::uint8_t flag) const { return (flags_ & flag) != 0; }
    void setFlag(std::uint8_t flag, bool on)
    {
        flags_ = static_cast<std::uint8_t>(on ? flags_ | flag : flags_ & ~flag);
    }
};

static_assert(sizeof(Variant) <= 32);

// readDecimalInteger for the texts it does not read at once: a sign, more
// than nine digits, or no number.
bool readOtherDecimalInteger(std::string_view text, std::int32_t& value);

// An optional sign and decimal digits that fit 32 bits, nothing else (no
// blanks, no hexadecimal). One to nine digits, the usual text, are read
// by readShortDecimalInteger, false for any other text: they cannot
// overflow. terminated: the text is followed by a character that is no
// digit (a NUL, a blank), so that the digit loop stops there without a
// bound of its own; the same value and result.
template <bool terminated = false>
[[gnu::always_inline]] inline bool readShortDecimalInteger(std::string_view text, std::int32_t& value)
{
    if (text.empty() || text.size() > 9)
        return false;
    const char* p = text.data();
    const char* const end = p + text.size();
    std::uint32_t read = 0;
    for (; terminated || p < end; ++p) {
        const auto digit = static_cast<unsigned>(static_cast<unsigned char>(*p) - '0');
        if (digit > 9)
            break;
        read = read * 10 + digit;
    }
    if (p != end)
        return false;
    value = static_cast<std::int32_t>(read);
    return true;
}

template <bool terminated = false>
inline bool readDecimalInteger(std::string_view text, std::int32_t& value)
{
    return readShortDecimalInteger<terminated>(text, value) || readOtherDecimalInteger(text, value);
}

template <bool terminated>
[[gnu::always_inline]] inline bool Variant::readNumber(std::string_view text, std::int8_t dataType, double& value)
{
    if (dataType == DT_INTEGER) {
        // A text that is no integer gives -999999999: never none. Trimmed,
        // a terminated text ends at its terminator or at a blank.
        std::int32_t n = 0;
        const std::string_view trimmed = trimView(text);
        value = readDecimalInteger<terminated>(trimmed, n) ? n : -999999999.0;
        return true;
    }
    if (!readsDecimalText(dataType))
        return false;
    if (!Utils::readPlainDecimal<terminated>(text, value)) {
        const double otherwise = dataType == DT_ENGINEERING ? 0.0 : NONE;
        // A blank field's text is no number: the general reading's default.
        value = text.empty() ? otherwise : readOtherDecimal(text, otherwise);
    }
    return true;
}

[[gnu::always_inline]] inline Variant::Reading Variant::read(std::string_view text, std::int8_t dataType,
                                                            std::int8_t axis)
{
    Reading reading;
    reading.axis = axis;
    if (!readNumber(text, dataType, reading.value) && readsValue(dataType))
        readOther(text, dataType, reading);
    return reading;
}

[[gnu::always_inline]] inline Variant::TextTyping Variant::typeText(std::string_view text, TextReading how,
                                                                   std::int8_t dataType, std::int8_t axis)
{
    switch (how) {
    case TextReading::Integer:
        // A text that is no integer gives -999999999, never none.
        return {axis, true, true};
    case TextReading::NoValue:
        return {axis, false, true};
    case TextReading::Decimal: {
        // A blank field is none but in the engineering format (0).
        if (text.empty())
            return {axis, dataType == DT_ENGINEERING, true};
        // A plain decimal after one sign (hasPlainValue), else read.
        const char* const end = text.data() + text.size();
        if (text[0] != '-') {
            if (hasPlainValue<false>(text.data() + (text[0] == '+'), end))
                return {axis, true, true};
        } else if (hasPlainValue<true>(text.data() + 1, end)) {
            return {axis, true, true};
        }
        break;
    }
    case TextReading::Other:
        break;
    }
    return typeOtherText(text, dataType, axis);
}

// Whether a field's trimmed text that gives no value stands for none: a
// field of blanks, or a plain decimal after at most one sign (the null
// value -999999999.9, or one out of a double's range). Any other text is
// no number.
inline bool textStandsForNone(std::string_view text)
{
    if (text.empty())
        return true;
    if (text.front() == '-' || text.front() == '+')
        text.remove_prefix(1);
    return Utils::isPlainDecimal(text.data(), text.data() + text.size());
}

}  // namespace Domain::Px11
