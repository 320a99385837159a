/*
 * Converts text between UTF-8 and Windows-1252 and walks UTF-8 by code points. Multi-byte
 * sequences are read through decodeOne, which steps a single byte past a malformed start, so loops
 * over damaged text still reach the end. decodeText uses isValidUtf8 to choose between keeping the
 * bytes and sending them through fromAnsi. The functions share only constant data, so calls on
 * different texts do not affect each other.
 */
#include "foundation/TextEncoding.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace Utils {
namespace {

// Windows-1252 0x80..0x9F; the undefined bytes keep their C1 value.
constexpr std::array<char32_t, 32> kHigh1252 = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Lies above 0x10FFFF, so no decoded character can equal it. toAnsi finds it in no table entry and
// therefore writes "?".
constexpr char32_t kInvalid = 0xFFFFFFFF;

// Decodes one code point at pos and advances pos; kInvalid (pos + 1) for a
// malformed sequence.
char32_t decodeOne(std::string_view s, std::size_t& pos)
{
    const auto b0 = static_cast<unsigned char>(s[pos]);
    if (b0 < 0x80) {
        ++pos;
        return b0;
    }
    // extra is the number of continuation bytes, minimum the smallest value that needs a sequence
    // this long. E2 82 AC starts with cp 0x2, which grows to 0x82 and then to 0x20AC.
    int extra = 0;
    char32_t cp = 0;
    char32_t minimum = 0;
    if ((b0 & 0xE0) == 0xC0) {
        extra = 1;
        cp = b0 & 0x1F;
        minimum = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2;
        cp = b0 & 0x0F;
        minimum = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3;
        cp = b0 & 0x07;
        minimum = 0x10000;
    } else {
        // A continuation byte without a lead byte, or a byte from 0xF8 up.
        ++pos;
        return kInvalid;
    }
    // pos + extra is the index of the last byte needed, so a sequence cut off by the end of the
    // text fails before anything past the end is read. E2 82 at the end counts as two invalid
    // bytes.
    if (pos + extra >= s.size()) {
        ++pos;
        return kInvalid;
    }
    for (int i = 1; i <= extra; ++i) {
        const auto b = static_cast<unsigned char>(s[pos + i]);
        if ((b & 0xC0) != 0x80) {
            ++pos;
            return kInvalid;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    // The minimum rejects overlong forms: C0 80 would decode to 0, below 0x80. Each character thus
    // has exactly one accepted byte sequence.
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++pos;
        return kInvalid;
    }
    pos += extra + 1;
    return cp;
}

}  // namespace

namespace {

constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;

// The caller guarantees eight readable bytes at pos. memcpy allows any alignment, and the byte
// order of the machine does not matter because only the top bit of each byte is tested.
std::uint64_t wordAt(std::string_view bytes, std::size_t pos)
{
    std::uint64_t word;
    std::memcpy(&word, bytes.data() + pos, 8);
    return word;
}

// The first UTF-16 code unit of the code point.
char32_t firstUnit(char32_t cp)
{
    // Beyond U+FFFF this is the high surrogate: 0x1F600 gives 0xD800 + 0x3D = 0xD83D.
    return cp < 0x10000 ? cp : 0xD800 + ((cp - 0x10000) >> 10);
}

}  // namespace

// Skips the common bytes and decodes only the character in which the texts differ. U+FFFD sorts
// after U+10000 here, since 0xFFFD > 0xD800, although its UTF-8 bytes are the smaller ones.
bool utf16Less(std::string_view a, std::string_view b)
{
    const std::size_t n = std::min(a.size(), b.size());
    std::size_t i = 0;
    while (i < n && a[i] == b[i])
        ++i;
    if (i == n)
        return a.size() < b.size();
    // Back to the start of the character that differs: the bytes before it
    // are the same in both.
    std::size_t start = i;
    while (start > 0 && (static_cast<unsigned char>(a[start]) & 0xC0) == 0x80)
        --start;
    std::size_t posA = start;
    std::size_t posB = start;
    const char32_t x = decodeOne(a, posA);
    const char32_t y = decodeOne(b, posB);
    if (x != kInvalid && y != kInvalid && firstUnit(x) != firstUnit(y))
        return firstUnit(x) < firstUnit(y);
    // Reached for malformed text and for two characters with the same high surrogate, whose byte
    // order equals that of their low surrogates. The casts matter where char is signed: bytes from
    // 0x80 up would otherwise sort before ASCII.
    return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[i]);
}

bool isAscii(std::string_view bytes)
{
    // Collects the bits of all bytes and tests them once at the end; the loop does not stop early
    // at a non-ASCII byte.
    std::uint64_t any = 0;
    std::size_t i = 0;
    for (; i + 8 <= bytes.size(); i += 8)
        any |= wordAt(bytes, i);
    for (; i < bytes.size(); ++i)
        any |= static_cast<unsigned char>(bytes[i]);
    return (any & kHighBits) == 0;
}

bool isValidUtf8(std::string_view bytes)
{
    const std::size_t size = bytes.size();
    std::size_t pos = 0;
    while (pos < size) {
        // ASCII bytes sixteen, then eight at a time; the last fewer than
        // eight as the last eight of the text, which are checked or ASCII.
        if (pos + 16 <= size) {
            if (((wordAt(bytes, pos) | wordAt(bytes, pos + 8)) & kHighBits) == 0) {
                pos += 16;
                continue;
            }
        } else if (pos + 8 <= size) {
            if ((wordAt(bytes, pos) & kHighBits) == 0) {
                pos += 8;
                continue;
            }
        } else if (size >= 8 && (wordAt(bytes, size - 8) & kHighBits) == 0) {
            // Fewer than eight bytes remain, so they all lie within the last eight, just found to
            // be ASCII; everything before pos has already passed.
            return true;
        }
        // Decodes one character, then the loop tries the fast steps again from the new position.
        if (decodeOne(bytes, pos) == kInvalid)
            return false;
    }
    return true;
}

void appendUtf8(std::string& out, char32_t cp)
{
    // 6 payload bits go into each continuation byte, the rest into the lead byte: 0xB0 becomes C2
    // B0.
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string fromAnsi(std::string_view bytes)
{
    std::string out;
    // Only a starting size: a byte can grow to three, as 0x80 does when it becomes E2 82 AC.
    out.reserve(bytes.size());
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80)
            out += c;
        else if (b < 0xA0)
            appendUtf8(out, kHigh1252[b - 0x80]);
        else
            appendUtf8(out, b);
    }
    return out;
}

std::string toAnsi(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        // Runs of ASCII go over as they are.
        std::size_t end = pos;
        while (end < utf8.size() && static_cast<unsigned char>(utf8[end]) < 0x80)
            ++end;
        if (end > pos) {
            out.append(utf8.data() + pos, end - pos);
            pos = end;
            continue;
        }
        const char32_t cp = decodeOne(utf8, pos);
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp >= 0xA0 && cp <= 0xFF) {
            // From 0xA0 to 0xFF the code page and Unicode have the same values, so no table is
            // needed.
            out += static_cast<char>(cp);
        } else {
            // The table is searched backwards from fromAnsi: U+20AC is entry 0 and gives 0x80. The
            // C1 values kept in the table return to their own byte the same way.
            char mapped = '?';
            for (std::size_t i = 0; i < kHigh1252.size(); ++i) {
                if (kHigh1252[i] == cp) {
                    mapped = static_cast<char>(0x80 + i);
                    break;
                }
            }
            out += mapped;
        }
    }
    return out;
}

std::string decodeText(std::string_view bytes)
{
    // The decision covers the whole input: one malformed sequence makes every byte count as
    // Windows-1252, including those that form valid UTF-8.
    if (isValidUtf8(bytes))
        return std::string(bytes);
    return fromAnsi(bytes);
}

std::string_view stripByteOrderMark(std::string_view text)
{
    if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    return text;
}

std::u32string toCodePoints(std::string_view utf8)
{
    std::u32string out;
    out.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const char32_t cp = decodeOne(utf8, pos);
        // The replacement keeps one element per decoding step, so the length equals codePointCount
        // of the same text.
        out += (cp == kInvalid) ? char32_t(0xFFFD) : cp;
    }
    return out;
}

std::string fromCodePoints(std::u32string_view codePoints)
{
    std::string out;
    out.reserve(codePoints.size());
    for (char32_t cp : codePoints)
        appendUtf8(out, cp);
    return out;
}

std::size_t codePointCount(std::string_view utf8)
{
    std::size_t count = 0;
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        decodeOne(utf8, pos);
        ++count;
    }
    return count;
}

// Walks from the start of the text on each call, so the cost grows with the index.
std::size_t codePointOffset(std::string_view utf8, std::size_t index)
{
    std::size_t pos = 0;
    for (std::size_t i = 0; i < index && pos < utf8.size(); ++i)
        decodeOne(utf8, pos);
    return pos;
}

std::string substrCodePoints(std::string_view utf8, std::size_t pos, std::size_t count)
{
    const std::size_t begin = codePointOffset(utf8, pos);
    if (begin >= utf8.size())
        return {};
    std::size_t end = begin;
    // The test against the size ends the loop for the default count npos.
    for (std::size_t i = 0; i < count && end < utf8.size(); ++i)
        decodeOne(utf8, end);
    return std::string(utf8.substr(begin, end - begin));
}

}  // namespace Utils
