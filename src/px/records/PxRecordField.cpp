#include "px/records/PxRecordField.h"

#include "foundation/DateTimeUtils.h"
#include "foundation/NumberFormat.h"
#include "foundation/StringUtils.h"
#include "foundation/TextEncoding.h"
#include "px/values/PxByteWords.h"
#include "px/values/Px11Text.h"
#include "px/values/PxSimd.h"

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
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return lowerAscii(x) == lowerAscii(y); });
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

}  // namespace

std::int32_t PxRecordField::readOtherFloat(std::string_view t, double& value)
{
    double v = 0.0;
    const bool ok = Utils::strToFloatNull(t, v);
    value = ok ? v : PX_FLOAT_NONE;
    return ok ? PX_STATUS_OK : PX_STATUS_NOT_READABLE;
}

std::int32_t PxRecordField::readCharacter(std::string_view t, char& value)
{
    if (t.size() == 1 && static_cast<unsigned char>(t[0]) < 0x80) {
        value = t[0];
        return PX_STATUS_OK;
    }
    const std::string ansi = Utils::toAnsi(t);
    const bool ok = ansi.size() == 1;
    value = ok ? ansi[0] : ' ';
    return ok ? PX_STATUS_OK : PX_STATUS_NOT_READABLE;
}

bool PxRecordField::readDate(std::string_view t, double& value)
{
    TDateTime date = 0.0;
    const bool ok = t.size() == 10 && t[4] == ':' && t[7] == ':' &&
                    Utils::tryEncodeDate(wholeOrZero(t.substr(0, 4)), wholeOrZero(t.substr(5, 2)),
                                         wholeOrZero(t.substr(8, 2)), date);
    value = ok ? date : 0.0;
    return ok;
}

std::string PxRecordField::invalidDateNote(std::int32_t fieldIndex, std::string_view fieldName, std::string_view t)
{
    return "Field " + std::to_string(fieldIndex) + "\"" + std::string(fieldName) + "\": invalid date: " + std::string(t);
}

std::int32_t PxRecordField::readTime(std::string_view t, double& value)
{
    value = 0.0;
    if (t.size() < 8 || t[2] != ':' || t[5] != ':' || (t.size() > 8 && t[8] != '.'))
        return PX_STATUS_NOT_READABLE;
    const int hours = wholeOrZero(t.substr(0, 2));
    const int minutes = wholeOrZero(t.substr(3, 2));
    const int seconds = wholeOrZero(t.substr(6, 2));
    int milliseconds = 0;
    if (t.size() >= 10) {
        // The digits after the point are a decimal fraction of the second.
        const std::string_view fraction = t.substr(9);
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
    return PX_STATUS_OK;
}

std::int32_t PxRecordField::readPrintable(std::string_view t, bool letters, unsigned forbidden, std::string& value)
{
    // The bytes out of range, any backslash and the forbidden reserved
    // characters: sixteen bytes at a time (a text not a whole number of
    // blocks ends with a block that overlaps the one before), or eight
    // (likewise with words; a text shorter than a word is one word of its
    // bytes, some twice, filled with a printable letter).
    const std::size_t n = t.size();
    bool unprintable = false;
    bool backslash = false;
    bool reserved = false;
#if MARVOLEN_PX_SSE2
    if (n >= 16) {
        const __m128i below = _mm_set1_epi8(31);
        __m128i out = _mm_setzero_si128();
        __m128i slashes = _mm_setzero_si128();
        __m128i held = _mm_setzero_si128();
        const auto scan = [&](const char* at) {
            const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
            // Below 32 (x at most 31), 127 and, unless letters, 128 and
            // above (the high bit, told by the mask's sign).
            out = _mm_or_si128(out, _mm_or_si128(_mm_cmpeq_epi8(_mm_max_epu8(x, below), below),
                                                 _mm_cmpeq_epi8(x, _mm_set1_epi8(127))));
            if (!letters)
                out = _mm_or_si128(out, x);
            slashes = _mm_or_si128(slashes, _mm_cmpeq_epi8(x, _mm_set1_epi8('\\')));
            if (forbidden != 0) [[unlikely]] {
                const __m128i none = _mm_setzero_si128();
                held = _mm_or_si128(
                    held, _mm_or_si128(_mm_or_si128(forbidden & 1 ? _mm_cmpeq_epi8(x, _mm_set1_epi8(':')) : none,
                                                    forbidden & 2 ? _mm_cmpeq_epi8(x, _mm_set1_epi8(';')) : none),
                                       forbidden & 4 ? _mm_cmpeq_epi8(x, _mm_set1_epi8('&')) : none));
            }
        };
        std::size_t i = 0;
        for (; i + 16 <= n; i += 16)
            scan(t.data() + i);
        if (i < n)
            scan(t.data() + n - 16);
        unprintable = _mm_movemask_epi8(out) != 0;
        backslash = _mm_movemask_epi8(slashes) != 0;
        reserved = _mm_movemask_epi8(held) != 0;
    } else
#endif
    {
        std::uint64_t out = 0;
        std::uint64_t slashes = 0;
        std::uint64_t held = 0;
        const auto scan = [&](std::uint64_t word) {
            out |= unprintableBytes(word, letters);
            slashes |= pxBytesEqualTo(word, '\\');
            if (forbidden != 0) [[unlikely]]
                held |= (forbidden & 1 ? pxBytesEqualTo(word, ':') : 0) | (forbidden & 2 ? pxBytesEqualTo(word, ';') : 0) |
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
        unprintable = out != 0;
        backslash = slashes != 0;
        reserved = held != 0;
    }
    if (reserved) {
        value.clear();
        return PX_STATUS_RESERVED_CHARACTER;
    }
    // Into the string's own room where the text has no escape.
    if (!backslash || t.find("\\u") == std::string_view::npos)
        Px11::assignFieldText(value, t);
    else
        value = Utils::unescapeUnicode(t);
    return unprintable ? PX_STATUS_NOT_PRINTABLE : PX_STATUS_OK;
}

bool PxRecordField::fixedDescriptionMatches(std::string_view expected, std::string_view found)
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

std::string PxRecordField::fixedDescriptionNote(std::int32_t fieldIndex, std::string_view expected,
                                                std::string_view found)
{
    return "Field " + std::to_string(fieldIndex) + " \"Description\": expected \"" + std::string(expected) +
           "\" but found \"" + std::string(found) + "\"";
}

std::int32_t PxRecordField::readIntegerList(std::string_view t, std::vector<std::int32_t>& value)
{
    return parseList(t, value, [](std::string_view piece, std::int32_t& n) {
        return Px11::readDecimalInteger(piece, n);
    });
}

std::int32_t PxRecordField::readFloatList(std::string_view t, std::vector<double>& value)
{
    return parseList(t, value, [](std::string_view piece, double& v) { return Utils::strToFloatNull(piece, v); });
}

std::int32_t PxRecordField::readTextList(std::string_view t, std::vector<std::string>& value)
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

}  // namespace Domain
