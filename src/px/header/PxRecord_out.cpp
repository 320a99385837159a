/*
 * Turns single field values into the text that goes between the separators of a record line. The
 * append functions add to a line under construction, and their string-returning twins wrap them
 * around an empty string. Most helpers are static and depend on their arguments alone;
 * textOrConverted and descriptionText also look at the record kind given to the constructor.
 */
#include "px/header/PxRecord_out.h"

#include "foundation/DateTimeUtils.h"
#include "foundation/NumberFormat.h"
#include "foundation/StringUtils.h"
#include "px/header/Px11Entity.h"
#include "px/values/Px11RecordDefinitions.h"
#include "px/values/Px11Revision.h"
#include "px/values/Variant.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace Domain {

void appendWithoutControlCharacters(std::string& out, std::string_view text)
{
    // Text is copied in runs between control characters: "ab\tcd" appends "ab", moves from to 3
    // and appends "cd" after the loop.
    std::size_t from = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Without the cast, characters above 127 would be negative where char is signed and would
        // be dropped as control characters.
        if (static_cast<unsigned char>(text[i]) < 32) {
            out.append(text.data() + from, i - from);
            from = i + 1;
        }
    }
    out.append(text.data() + from, text.size() - from);
}

std::string withoutControlCharacters(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    appendWithoutControlCharacters(out, text);
    return out;
}

namespace {

std::string convertedText(std::string_view text)
{
    return withoutControlCharacters(Utils::escapeUnicode(text));
}

// Codes 1 to 10 are the number of decimals itself, and code 14 gives fewer decimals the larger the
// value, so 1234.5 gets 11. The comparisons use the signed value, so a negative one gets 14 here;
// the cap in floatText then brings -1234.5 to the same 11.
std::int32_t patternDecimals(double value, std::int32_t code)
{
    if (code >= 1 && code <= 10)
        return code;
    if (code == 14) {
        if (value >= 10000.0)
            return 10;
        if (value >= 1000.0)
            return 11;
        if (value >= 100.0)
            return 12;
        if (value >= 10.0)
            return 13;
        return 14;
    }
    return 6;
}

// The flag, not an empty out, tells whether a separator is due, so an empty first piece keeps its
// place: "" and "a" give "&a".
void appendJoined(std::string& out, const std::string& piece, char separator, bool& first)
{
    if (!first)
        out += separator;
    out += piece;
    first = false;
}

}  // namespace

PxRecord_out::PxRecord_out(std::int32_t recordKind) : recordKind_(recordKind) {}

PxRecord_out::~PxRecord_out() = default;

std::string PxRecord_out::integerText(std::int32_t value)
{
    std::string out;
    appendIntegerText(out, value);
    return out;
}

void PxRecord_out::appendIntegerText(std::string& out, std::int32_t value)
{
    if (value == Px11::PX11_INTEGER_NONE)
        return;
    // The longest value, -2147483648, takes 11 characters, so the conversion cannot run out of
    // room and its error code needs no check.
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

std::string PxRecord_out::floatText(double value, std::int32_t decimalsCode)
{
    if (value == Px11::PX11_DOUBLE_NONE || !std::isfinite(value))
        return {};
    const double magnitude = std::fabs(value);
    // 1234.5 has a logarithm of about 3.09 and so 4 integer digits, which leaves 11 decimals at
    // most. Magnitudes below 1 count as 0 digits, which also keeps zero away from the logarithm.
    const int integerDigits = magnitude >= 1.0 ? static_cast<int>(std::floor(std::log10(magnitude))) + 1 : 0;
    // Past 15 significant digits a double only shows its binary noise.
    const int decimals = std::min(patternDecimals(value, decimalsCode), std::max(1, 15 - integerDigits));
    std::string text = Utils::formatFixed(value, decimals);
    const std::size_t point = text.find('.');
    if (point == std::string::npos)
        return text + ".0";
    std::size_t end = text.size();
    // Stops one digit after the point: "12.500000" becomes "12.5" and "3.000000" becomes "3.0".
    while (end > point + 2 && text[end - 1] == '0')
        --end;
    text.resize(end);
    return text;
}

std::string PxRecord_out::textOrConverted(std::string_view text) const
{
    if (isCommentRecordKind(recordKind_))
        return withoutControlCharacters(text);
    return convertedText(text);
}

std::string PxRecord_out::dateText(double value)
{
    if (value == 0.0 || !std::isfinite(value))
        return {};
    int year = 0, month = 0, day = 0;
    Utils::decodeDate(value, year, month, day);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d:%02d:%02d", year, month, day);
    return buffer;
}

// Unlike in dateText, 0 is not taken as absent here. The decoded milliseconds are left out of the
// text.
std::string PxRecord_out::timeText(double value)
{
    if (!std::isfinite(value))
        return {};
    int hour = 0, minute = 0, second = 0, millisecond = 0;
    Utils::decodeTime(value, hour, minute, second, millisecond);
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", hour, minute, second);
    return buffer;
}

std::string PxRecord_out::integerListText(const std::vector<std::int32_t>& values)
{
    std::string out;
    bool first = true;
    // No-values are skipped without leaving a gap, so 5, no-value, 7 gives "5&7" and the position
    // in the text is not the position in the list.
    for (std::int32_t value : values)
        if (value != Px11::PX11_INTEGER_NONE)
            appendJoined(out, std::to_string(value), '&', first);
    return out;
}

std::string PxRecord_out::floatListText(const std::vector<double>& values)
{
    std::string out;
    bool first = true;
    for (double value : values) {
        const std::string text = floatText(value, 6);
        if (!text.empty())
            appendJoined(out, text, '&', first);
    }
    return out;
}

std::string PxRecord_out::textListText(const std::vector<std::string>& values)
{
    std::string out;
    bool first = true;
    for (const std::string& value : values)
        appendJoined(out, convertedText(value), '&', first);
    return out;
}

std::string PxRecord_out::variantText(const Px11::Variant& value, std::int32_t decimalsCode)
{
    std::string out;
    appendVariantText(out, value, decimalsCode);
    return out;
}

void PxRecord_out::appendVariantText(std::string& out, const Px11::Variant& value, std::int32_t decimalsCode)
{
    // The no-value test comes before the choice of format and covers every data type. After it, a
    // positive code formats floating-point Variants through floatText; otherwise the Variant's own
    // text is used.
    if (value.getValue() == Px11::PX11_DOUBLE_NONE)
        return;
    if (decimalsCode > 0 && value.getDataType() == 2 && value.hasValue())
        out += floatText(value.getValue(), decimalsCode);
    else
        appendWithoutControlCharacters(out, value.getText());
}

void PxRecord_out::appendFloatVariantText(std::string& out, double value, std::int32_t decimals, bool coordinate)
{
    if (value == Px11::PX11_DOUBLE_NONE || value == Px11::Variant::NONE || !std::isfinite(value))
        return;
    Px11::Variant::FloatTextRoom room;
    out.append(Px11::Variant::floatText(value, decimals, coordinate, room));
}

std::string PxRecord_out::refText(const Px11::REF& value)
{
    std::string out;
    appendRefText(out, value);
    return out;
}

void PxRecord_out::appendRefText(std::string& out, const Px11::REF& value)
{
    // The separator goes by index, so an empty value in the middle still shows as two adjacent
    // semicolons.
    for (std::size_t i = 0; i < value.values.size(); ++i) {
        if (i > 0)
            out += ';';
        appendWithoutControlCharacters(out, value.values[i].getText());
    }
}

std::string PxRecord_out::refDefinitionListText(const std::vector<Px11::REFDefinition>& values)
{
    std::string out;
    bool first = true;
    for (const Px11::REFDefinition& value : values)
        appendJoined(out, withoutControlCharacters(value.toText()), ',', first);
    return out;
}

// For some kinds the standard wording replaces the text passed in, depending on the revision. Kind
// 32 reads "Projection" in 2.0 and "Map Projection" before it, kind 26 is replaced just before
// 2.0, and kind 27 just in 2.0 with a dynamic datum.
std::string PxRecord_out::descriptionText(std::int32_t revision, std::string_view text, bool dynamicDatum) const
{
    std::string_view chosen = text;
    if (isRevision20(revision)) {
        if (recordKind_ == 27 && dynamicDatum)
            chosen = "Dynamic Geodetic Datum";
        else if (recordKind_ == 32)
            chosen = "Projection";
        else if (recordKind_ == 33)
            chosen = "Projection Method";
    } else if (recordKind_ == 26) {
        chosen = "Base Geographic CRS";
    } else if (recordKind_ == 32) {
        chosen = "Map Projection";
    } else if (recordKind_ == 33) {
        chosen = "Projection Method";
    }
    // Padding follows the conversion, so the width counts the characters as written, escapes
    // included.
    return Utils::pad50(textOrConverted(chosen), false);
}

bool PxRecord_out::hasValue(double value)
{
    // Zero and NaN both count as values here, although floatText gives an empty text for NaN.
    return value != Px11::PX11_DOUBLE_NONE;
}

}  // namespace Domain
