#include "px/records/PxRecordField.h"

#include "foundation/DateTimeUtils.h"
#include "foundation/NumberFormat.h"
#include "foundation/StringUtils.h"
#include "foundation/TextEncoding.h"
#include "px/values/PxByteWords.h"
#include "px/values/BlockPool.h"
#include "px/values/Px11Text.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace Domain {

namespace {

bool allDigits(std::string_view text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A whole number of the date and time texts; anything else reads as 0.
int wholeOrZero(std::string_view text)
{
    std::int32_t n = 0;
    return Px11::readDecimalInteger(text, n) ? n : 0;
}

char lowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// The high bit of every byte of the word outside the printable range: below
// 32, 127, and (unless letters) 128 and above. Exact: no carry crosses a byte.
std::uint64_t unprintableBytes(std::uint64_t word, bool letters)
{
    constexpr std::uint64_t LOW7 = 0x7F7F7F7F7F7F7F7FULL;
    constexpr std::uint64_t HIGH = 0x8080808080808080ULL;
    const std::uint64_t high = word & HIGH;
    const std::uint64_t low = word & LOW7;
    const std::uint64_t below32 = ~(low + 0x6060606060606060ULL) & HIGH;
    const std::uint64_t is127 = (low + 0x0101010101010101ULL) & HIGH;
    return letters ? (below32 | is127) & ~high : below32 | is127 | high;
}

std::uint64_t wordAt(const char* at)
{
    std::uint64_t word;
    std::memcpy(&word, at, 8);
    return word;
}

// The one to seven bytes of a short text as one word: the first and last
// four (or two, or the first, middle and last byte), overlapping, and
// the bytes left over 'A'.
std::uint64_t shortWord(std::string_view t)
{
    const std::size_t n = t.size();
    const char* const p = t.data();
    if (n >= 4) {
        std::uint32_t first;
        std::uint32_t last;
        std::memcpy(&first, p, 4);
        std::memcpy(&last, p + n - 4, 4);
        return first | (std::uint64_t{last} << 32);
    }
    const auto byte = [p](std::size_t i) { return std::uint64_t{static_cast<unsigned char>(p[i])}; };
    return byte(0) | (byte(n / 2) << 8) | (byte(n - 1) << 16) | 0x4141414141000000ULL;
}

// Equal when ASCII letters are compared without their case.
bool sameIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    if (a == b)
        return true;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lowerAscii(a[i]) != lowerAscii(b[i]))
            return false;
    return true;
}

// The "&"-separated pieces, empty ones skipped; the first piece that does
// not read empties the list.
template <class T, class Read>
std::int32_t parseList(std::string_view text, std::vector<T>& values, Read read)
{
    // The list keeps its room from the line before: no count ahead.
    values.clear();
    bool ok = true;
    Px11::forEachTrimmedPart(text, '&', [&](std::string_view piece) {
        T value{};
        if (piece.empty())
            return true;
        ok = read(piece, value);
        if (ok)
            values.push_back(value);
        return ok;
    });
    if (!ok) {
        values.clear();
        return PX_STATUS_NOT_READABLE;
    }
    return PX_STATUS_OK;
}

template <class T, class Write>
std::string joinList(const std::vector<T>& values, Write write)
{
    std::string out;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0)
            out += ',';
        out += write(values[i]);
    }
    return out;
}

std::string floatText(double value)
{
    return value == PX_FLOAT_NONE ? std::string() : Utils::floatToStr(value);
}

}  // namespace

void* PxRecordField::operator new(std::size_t size)
{
    return Px11::BlockPool::allocate(size);
}

void PxRecordField::operator delete(void* pointer, std::size_t size) noexcept
{
    Px11::BlockPool::release(pointer, size);
}

PxRecordField::PxRecordField(std::int32_t type_, std::int32_t index_, std::string_view name_, bool mayBeBlank_)
    : type(type_), name(name_), index(index_), mayBeBlank(mayBeBlank_), forbidden_(forbiddenCharacters(type_))
{
}

void PxRecordField::setText(std::string_view newText)
{
    status = PX_STATUS_OK;
    text.assign(newText);
    if (hasForbiddenCharacter(text)) {
        status = PX_STATUS_RESERVED_CHARACTER;
        return;
    }
    if (!text.empty())
        status = parse(text);
}

// Integer ---------------------------------------------------------------

PxRecordFieldInteger::PxRecordFieldInteger(std::int32_t index_, std::string_view name_, bool mayBeBlank_)
    : PxRecordField(PX_FIELD_INTEGER, index_, name_, mayBeBlank_)
{
}

std::int32_t PxRecordFieldInteger::parse(const std::string& t)
{
    return read(t, value_);
}

std::string PxRecordFieldInteger::toText() const
{
    return value_ == PX_INTEGER_NONE ? std::string() : std::to_string(value_);
}

// Float -----------------------------------------------------------------

PxRecordFieldFloat::PxRecordFieldFloat(std::int32_t index_, std::string_view name_, bool mayBeBlank_)
    : PxRecordField(PX_FIELD_FLOAT, index_, name_, mayBeBlank_)
{
}

std::int32_t PxRecordFieldFloat::parse(const std::string& t)
{
    return read(t, value_);
}

std::int32_t PxRecordFieldFloat::readOther(std::string_view t, double& value)
{
    double v = 0.0;
    if (!Utils::strToFloatNull(t, v)) {
        value = PX_FLOAT_NONE;
        return PX_STATUS_NOT_READABLE;
    }
    value = v;
    return PX_STATUS_OK;
}

std::string PxRecordFieldFloat::toText() const
{
    return floatText(value_);
}

// Character -------------------------------------------------------------

PxRecordFieldCharacter::PxRecordFieldCharacter(std::int32_t index_, std::string_view name_, bool mayBeBlank_)
    : PxRecordField(PX_FIELD_CHARACTER, index_, name_, mayBeBlank_)
{
}

std::int32_t PxRecordFieldCharacter::parse(const std::string& t)
{
    return read(t, value_);
}

std::int32_t PxRecordFieldCharacter::read(std::string_view t, char& value)
{
    if (t.size() == 1 && static_cast<unsigned char>(t[0]) < 0x80) {
        value = t[0];
        return PX_STATUS_OK;
    }
    const std::string ansi = Utils::toAnsi(t);
    if (ansi.size() != 1) {
        value = ' ';
        return PX_STATUS_NOT_READABLE;
    }
    value = ansi[0];
    return PX_STATUS_OK;
}

std::string PxRecordFieldCharacter::toText() const
{
    return Utils::fromAnsi(std::string_view(&value_, 1));
}

// Date ------------------------------------------------------------------

PxRecordFieldDate::PxRecordFieldDate(std::int32_t index_, std::string_view name_, bool mayBeBlank_)
    : PxRecordField(PX_FIELD_DATE, index_, name_, mayBeBlank_)
{
}

std::int32_t PxRecordFieldDate::parse(const std::string& t)
{
    if (!read(t, value_)) {
        hasNote = true;
        note = invalidNote(index, name, t);
    }
    return PX_STATUS_OK;
}

bool PxRecordFieldDate::read(std::string_view t, double& value)
{
    TDateTime date = 0.0;
    const bool ok = t.size() == 10 && t[4] == ':' && t[7] == ':' &&
                    Utils::tryEncodeDate(wholeOrZero(t.substr(0, 4)), wholeOrZero(t.substr(5, 2)),
                                         wholeOrZero(t.substr(8, 2)), date);
    value = ok ? date : 0.0;
    return ok;
}

std::string PxRecordFieldDate::invalidNote(std::int32_t fieldIndex, std::string_view fieldName, std::string_view t)
{
    return "Field " + std::to_string(fieldIndex) + "\"" + std::string(fieldName) + "\": invalid date: " + std::string(t);
}

std::string PxRecordFieldDate::toText() const
{
    return value_ == 0.0 ? std::string() : Utils::formatDateTime("yyyy-mm-dd", value_);
}

// Time ------------------------------------------------------------------

PxRecordFieldTime::PxRecordFieldTime(std::int32_t index_, std::string_view name_, bool mayBeBlank_)
    : PxRecordField(PX_FIELD_TIME, index_, name_, mayBeBlank_)
{
}

std::int32_t PxRecordFieldTime::parse(const std::string& t)
{
    return read(t, value_, milliseconds_);
}

std::int32_t PxRecordFieldTime::read(std::string_view t, double& value, std::int32_t& millisecondsOut)
{
    value = 0.0;
    millisecondsOut = 0;
    if (t.size() < 8 || t[2] != ':' || t[5] != ':' || (t.size() > 8 && t[8] != '.'))
        return PX_STATUS_NOT_READABLE;
    const std::string_view sv(t);
    const int hours = wholeOrZero(sv.substr(0, 2));
    const int minutes = wholeOrZero(sv.substr(3, 2));
    const int seconds = wholeOrZero(sv.substr(6, 2));
    int milliseconds = 0;
    if (t.size() >= 10) {
        // The digits after the point are a decimal fraction of the second.
        const std::string_view fraction = sv.substr(9);
        if (allDigits(fraction)) {
            if (fraction.size() > 3)
                return PX_STATUS_NOT_READABLE;
            milliseconds = wholeOrZero(fraction);
            for (std::size_t i = fraction.size(); i < 3; ++i)
                milliseconds *= 10;
        }
    }
    if (hours < 0 || hours > 23 || minutes < 0 || minutes > 59 || seconds < 0 || seconds > 59)
        return PX_STATUS_NOT_READABLE;
    value = (hours * 3600.0 + minutes * 60.0 + seconds + milliseconds / 1000.0) / 86400.0;
    millisecondsOut = milliseconds;
    return PX_STATUS_OK;
}

std::string PxRecordFieldTime::toText() const
{
    const long long totalMs = static_cast<long long>(value_ * 86400000.0 + 0.5);
    const long long wholeSeconds = totalMs / 1000;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", wholeSeconds / 3600 % 24, wholeSeconds / 60 % 60,
                  wholeSeconds % 60);
    std::string out = buf;
    if (milliseconds_ != 0) {
        std::snprintf(buf, sizeof buf, ".%03d", milliseconds_);
        out += buf;
    }
    return out;
}

// Text, Description, Comment --------------------------------------------

PxRecordFieldPrintable::PxRecordFieldPrintable(std::int32_t type_, std::int32_t index_, std::string_view name_,
                                               bool mayBeBlank_)
    : PxRecordField(type_, index_, name_, mayBeBlank_)
{
}

std::int32_t PxRecordFieldPrintable::parse(const std::string& t)
{
    // setText has looked for the reserved characters.
    return read(t, allowLetters, 0, value_);
}

std::int32_t PxRecordFieldPrintable::read(std::string_view t, bool letters, unsigned forbidden, std::string& value)
{
    // Eight bytes at a time: the bytes out of range, any backslash and the
    // forbidden reserved characters. A text not a whole number of words
    // ends with a word that overlaps the one before; a text shorter than a
    // word is one word of its bytes, some twice, filled with a printable
    // letter.
    const std::size_t n = t.size();
    std::uint64_t unprintable = 0;
    std::uint64_t backslash = 0;
    std::uint64_t reserved = 0;
    const auto scan = [&](std::uint64_t word) {
        unprintable |= unprintableBytes(word, letters);
        backslash |= pxBytesEqualTo(word, '\\');
        if (forbidden != 0)
            reserved |= (forbidden & 1 ? pxBytesEqualTo(word, ':') : 0) | (forbidden & 2 ? pxBytesEqualTo(word, ';') : 0) |
                        (forbidden & 4 ? pxBytesEqualTo(word, '&') : 0);
    };
    if (n >= 8) {
        std::size_t i = 0;
        for (; i + 8 <= n; i += 8)
            scan(wordAt(t.data() + i));
        if (i < n)
            scan(wordAt(t.data() + n - 8));
    } else if (n > 0) {
        scan(shortWord(t));
    }
    if (reserved != 0) {
        value.clear();
        return PX_STATUS_RESERVED_CHARACTER;
    }
    const bool printable = unprintable == 0;
    // Into the string's own room where the text has no escape.
    if (backslash == 0 || t.find("\\u") == std::string_view::npos) {
        Px11::assignFieldText(value, t);
    } else {
        value = Utils::unescapeUnicode(t);
    }
    return printable ? PX_STATUS_OK : PX_STATUS_NOT_PRINTABLE;
}

std::string PxRecordFieldPrintable::toText() const
{
    return text;
}

PxRecordFieldText::PxRecordFieldText(std::int32_t index_, std::string_view name_, bool mayBeBlank_)
    : PxRecordFieldPrintable(PX_FIELD_TEXT, index_, name_, mayBeBlank_)
{
}

PxRecordFieldDescription::PxRecordFieldDescription(std::int32_t index_, std::string_view name_, bool mayBeBlank_)
    : PxRecordFieldPrintable(PX_FIELD_DESCRIPTION, index_, name_, mayBeBlank_)
{
}

PxRecordFieldComment::PxRecordFieldComment(std::int32_t index_, std::string_view name_, bool mayBeBlank_)
    : PxRecordFieldPrintable(PX_FIELD_COMMENT, index_, name_, mayBeBlank_)
{
    allowLetters = true;
}

// RawText ---------------------------------------------------------------

PxRecordFieldRawText::PxRecordFieldRawText(std::int32_t index_, std::string_view name_, bool mayBeBlank_)
    : PxRecordField(PX_FIELD_RAW_TEXT, index_, name_, mayBeBlank_)
{
}

std::int32_t PxRecordFieldRawText::parse(const std::string& t)
{
    value_ = Utils::unescapeUnicode(t);
    return PX_STATUS_OK;
}

std::string PxRecordFieldRawText::toText() const
{
    return text;
}

// FixedDescription ------------------------------------------------------

PxRecordFieldFixedDescription::PxRecordFieldFixedDescription(std::int32_t index_, std::string_view name_,
                                                             std::string expected, bool mayBeBlank_)
    : PxRecordField(PX_FIELD_FIXED_DESCRIPTION, index_, name_, mayBeBlank_), expected_(std::move(expected))
{
}

std::int32_t PxRecordFieldFixedDescription::parse(const std::string& t)
{
    found_ = t;
    if (!matches(expected_, found_)) {
        hasNote = true;
        note = mismatchNote(index, expected_, found_);
    }
    return PX_STATUS_OK;
}

bool PxRecordFieldFixedDescription::matches(std::string_view expected, std::string_view found)
{
    if (sameIgnoringCase(expected, "coordinate system axis n"))
        return found.size() >= 22 && sameIgnoringCase(found.substr(0, 22), "coordinate system axis");
    if (sameIgnoringCase(expected, "projection or conversion"))
        return sameIgnoringCase(found, "map projection") || sameIgnoringCase(found, "projection") ||
               sameIgnoringCase(found, "conversion");
    if (sameIgnoringCase(expected, "projection method or conversion method"))
        return sameIgnoringCase(found, "projection method") || sameIgnoringCase(found, "conversion method");
    return sameIgnoringCase(found, expected);
}

std::string PxRecordFieldFixedDescription::mismatchNote(std::int32_t fieldIndex, std::string_view expected,
                                                        std::string_view found)
{
    return "Field " + std::to_string(fieldIndex) + " \"Description\": expected \"" + std::string(expected) +
           "\" but found \"" + std::string(found) + "\"";
}

std::string PxRecordFieldFixedDescription::toText() const
{
    return found_;
}

// Variant, REFDefinition, REF -------------------------------------------

PxRecordFieldVariant::PxRecordFieldVariant(std::int32_t index_, std::string_view name_, bool mayBeBlank_)
    : PxRecordField(PX_FIELD_VARIANT, index_, name_, mayBeBlank_)
{
}

std::int32_t PxRecordFieldVariant::parse(const std::string& t)
{
    value_.setText(t);
    return PX_STATUS_OK;
}

std::string PxRecordFieldVariant::toText() const
{
    return std::string(value_.getText());
}

PxRecordFieldREFDefinition::PxRecordFieldREFDefinition(std::int32_t index_, std::string_view name_,
                                                       bool mayBeBlank_)
    : PxRecordField(PX_FIELD_REF_DEFINITION, index_, name_, mayBeBlank_)
{
}

std::int32_t PxRecordFieldREFDefinition::parse(const std::string& t)
{
    value_ = Px11::REFDefinition::fromText(t);
    return value_.isSet ? PX_STATUS_OK : PX_STATUS_NOT_READABLE;
}

std::string PxRecordFieldREFDefinition::toText() const
{
    return value_.toText();
}

PxRecordFieldREF::PxRecordFieldREF(std::int32_t index_, std::string_view name_, bool mayBeBlank_)
    : PxRecordField(PX_FIELD_REF, index_, name_, mayBeBlank_)
{
}

std::int32_t PxRecordFieldREF::parse(const std::string& t)
{
    value_ = Px11::REF::fromText(t);
    return PX_STATUS_OK;
}

std::string PxRecordFieldREF::toText() const
{
    return value_.toText();
}

// DummyField ------------------------------------------------------------

PxRecordFieldDummyField::PxRecordFieldDummyField(std::int32_t index_, std::string_view name_, bool mayBeBlank_)
    : PxRecordField(PX_FIELD_DUMMY, index_, name_, mayBeBlank_)
{
}

std::int32_t PxRecordFieldDummyField::parse(const std::string& t)
{
    value_ = t;
    return PX_STATUS_OK;
}

std::string PxRecordFieldDummyField::toText() const
{
    return value_;
}

// Lists -----------------------------------------------------------------

PxRecordFieldIntegerList::PxRecordFieldIntegerList(std::int32_t index_, std::string_view name_, bool mayBeBlank_)
    : PxRecordField(PX_FIELD_INTEGER_LIST, index_, name_, mayBeBlank_)
{
}

std::int32_t PxRecordFieldIntegerList::parse(const std::string& t)
{
    return read(t, value_);
}

std::int32_t PxRecordFieldIntegerList::read(std::string_view t, std::vector<std::int32_t>& value)
{
    return parseList(t, value, [](std::string_view piece, std::int32_t& n) {
        return Px11::readDecimalInteger(piece, n);
    });
}

std::string PxRecordFieldIntegerList::toText() const
{
    return joinList(value_, [](std::int32_t n) { return std::to_string(n); });
}

PxRecordFieldFloatList::PxRecordFieldFloatList(std::int32_t index_, std::string_view name_, bool mayBeBlank_)
    : PxRecordField(PX_FIELD_FLOAT_LIST, index_, name_, mayBeBlank_)
{
}

std::int32_t PxRecordFieldFloatList::parse(const std::string& t)
{
    return read(t, value_);
}

std::int32_t PxRecordFieldFloatList::read(std::string_view t, std::vector<double>& value)
{
    return parseList(t, value, [](std::string_view piece, double& v) { return Utils::strToFloatNull(piece, v); });
}

std::string PxRecordFieldFloatList::toText() const
{
    return joinList(value_, floatText);
}

PxRecordFieldTextList::PxRecordFieldTextList(std::int32_t index_, std::string_view name_, bool mayBeBlank_)
    : PxRecordField(PX_FIELD_TEXT_LIST, index_, name_, mayBeBlank_)
{
}

std::int32_t PxRecordFieldTextList::parse(const std::string& t)
{
    return read(t, value_);
}

std::int32_t PxRecordFieldTextList::read(std::string_view t, std::vector<std::string>& value)
{
    // The texts the list holds from the line before are written over, so
    // that their room serves again.
    std::size_t count = 0;
    Px11::forEachTrimmedPart(t, '&', [&value, &count](std::string_view piece) {
        if (count < value.size())
            Px11::assignFieldText(value[count], piece);
        else
            value.emplace_back(piece);
        ++count;
        return true;
    });
    value.resize(count);
    return PX_STATUS_OK;
}

std::string PxRecordFieldTextList::toText() const
{
    return joinList(value_, [](const std::string& text) { return text; });
}

}  // namespace Domain
