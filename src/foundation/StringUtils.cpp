/*
 * Splits, joins, pads, cuts, replaces and escapes UTF-8 text, and parses numbers and column
 * layouts out of it. Searching and replacing work on bytes, while widths, lengths and field
 * positions are counted in code points, with a shorter path for pure ASCII in the fitting
 * functions. The splitting functions that take a separator character first turn it into its UTF-8
 * form, and the replacing and removing functions share one left-to-right replaceAll(). A few
 * functions at the end edit or copy null-terminated buffers in place. No state is kept between
 * calls.
 */
#include "foundation/StringUtils.h"

#include "foundation/TextEncoding.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <utility>

namespace Utils {

namespace {

bool isTrimmed(char c)
{
    // Takes every control character as well as the blank. Without the cast, the bytes of non-ASCII
    // characters would be negative where char is signed, and would be trimmed away.
    return static_cast<unsigned char>(c) <= 32;
}

// The UTF-8 form of a separator given as one Windows-1252 character.
std::string separatorText(char separator)
{
    if (static_cast<unsigned char>(separator) < 0x80)
        return std::string(1, separator);
    // A byte from 0x80 up is not a character by itself in UTF-8: the degree sign, 0xB0 in the code
    // page, has to be searched for as the two bytes C2 B0.
    return fromAnsi(std::string_view(&separator, 1));
}

// Byte offsets of every occurrence of the (non-empty) needle, left to right,
// not overlapping.
std::vector<std::size_t> occurrences(std::string_view text, std::string_view needle)
{
    std::vector<std::size_t> found;
    // Each search resumes behind the last match; an empty needle would match at the same place
    // forever.
    for (std::size_t p = text.find(needle); p != std::string_view::npos; p = text.find(needle, p + needle.size()))
        found.push_back(p);
    return found;
}

std::string replaceAll(std::string_view text, std::string_view oldText, std::string_view newText,
                       bool all)
{
    // An empty oldText matches everywhere, so the text is returned unchanged.
    if (oldText.empty())
        return std::string(text);
    std::string out;
    std::size_t from = 0;
    // The search runs over the source and never over out, so inserted text is not replaced again:
    // "aa" for "a" turns "aaa" into six letters and stops.
    for (std::size_t p = text.find(oldText); p != std::string_view::npos; p = text.find(oldText, from)) {
        out.append(text, from, p - from);
        out.append(newText);
        from = p + oldText.size();
        if (!all)
            break;
    }
    out.append(text, from);
    return out;
}

char asciiLower(char c)
{
    // Independent of the locale; bytes of multi-byte characters pass through unchanged.
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// True when the text holds the pattern at p, ASCII letters compared
// without their case.
bool matchesIgnoringCase(std::string_view text, std::size_t p, std::string_view pattern)
{
    // Checked first so that the indexing below stays inside the text.
    if (p + pattern.size() > text.size())
        return false;
    for (std::size_t k = 0; k < pattern.size(); ++k)
        if (asciiLower(text[p + k]) != asciiLower(pattern[k]))
            return false;
    return true;
}

}  // namespace

std::string trim(std::string_view text)
{
    std::size_t b = 0;
    std::size_t e = text.size();
    while (b < e && isTrimmed(text[b]))
        ++b;
    while (e > b && isTrimmed(text[e - 1]))
        --e;
    return std::string(text.substr(b, e - b));
}

// Gives one part more than there are separators, with empty parts kept: "a,,b" becomes "a", "" and
// "b", and an empty text becomes one empty part.
std::vector<std::string> split(std::string_view text, char separator, bool trimParts)
{
    const std::string sep = separatorText(separator);
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (std::size_t p : occurrences(text, sep)) {
        parts.emplace_back(text.substr(from, p - from));
        from = p + sep.size();
    }
    parts.emplace_back(text.substr(from));
    if (trimParts)
        for (auto& part : parts)
            part = trim(part);
    return parts;
}

// Cuts the text before its n-th separator and splits what is left: "a,b,c,d" with n = 2 has
// separators at 1, 3 and 5, is cut at 3 and gives "a" and "b". With n <= 0 or fewer than n
// separators, the whole text is split.
std::vector<std::string> splitUpToNth(std::string_view text, char separator, int n, bool trimParts)
{
    if (n > 0) {
        const std::vector<std::size_t> found = occurrences(text, separatorText(separator));
        if (found.size() >= static_cast<std::size_t>(n) && found[n - 1] > 0)
            text = text.substr(0, found[n - 1]);
    }
    return split(text, separator, trimParts);
}

void splitOnce(std::string_view text, std::string& first, std::string& second, char separator, bool trimParts)
{
    // Both results are emptied before the text is read, so the text must not be a view of either
    // one.
    first.clear();
    second.clear();
    const std::string sep = separatorText(separator);
    const std::size_t p = text.find(sep);
    if (p != std::string_view::npos) {
        first = text.substr(0, p);
        second = text.substr(p + sep.size());
    } else {
        // Without a separator the whole text is the first part and the second stays empty.
        first = text;
    }
    if (trimParts) {
        first = trim(first);
        second = trim(second);
    }
}

// Empty parts are left out, so the index of a value need not be that of its part: "1,,2" gives two
// values.
std::vector<double> parseFloats(std::string_view text, char separator)
{
    std::vector<double> values;
    for (const auto& part : split(text, separator, true))
        if (!part.empty())
            values.push_back(strToFloatDef(part, 0.0));
    return values;
}

// Unlike parseFloats, keeps a place for an empty part, so values stay aligned with their
// positions; an empty text gives no values at all.
void parseAmpersandInts(std::string_view text, std::vector<int>& values)
{
    values.clear();
    if (text.empty())
        return;
    for (const auto& part : split(text, '&', true))
        values.push_back(strToIntDef(part, 0));
}

// Writes the form that parseAmpersandInts reads: 4, 0 and 7 become "4&0&7".
std::string join(const std::vector<int>& values)
{
    std::string out;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0)
            out += '&';
        out += std::to_string(values[i]);
    }
    return out;
}

// Empty texts keep their place: "a", "" and "b" joined with a comma give "a,,b".
std::string joinTrimmed(const std::vector<std::string>& texts, std::string_view separator, bool trimParts)
{
    std::string out;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (i > 0)
            out.append(separator);
        out += trimParts ? trim(texts[i]) : texts[i];
    }
    return out;
}

// A blank is looked for first, and a tab only once no blank is left in the rest: "a b" and a tab
// and "c" give "a", "b" and "c". Neighbouring blanks give empty strings between them.
void splitToStrings(std::string_view narrowText, std::vector<std::string>& strings)
{
    strings.clear();
    const std::string text = decodeText(narrowText);
    // rest looks into text, which therefore has to live as long as the loop.
    std::string_view rest = text;
    for (;;) {
        std::size_t p = rest.find(' ');
        if (p == std::string_view::npos)
            p = rest.find('\t');
        if (p == std::string_view::npos) {
            strings.emplace_back(rest);
            return;
        }
        strings.emplace_back(rest.substr(0, p));
        rest.remove_prefix(p + 1);
    }
}

std::string pad(std::string_view text, int width, bool left)
{
    std::string out;
    appendPad(out, text, width, left);
    return out;
}

// With left set, the blanks go in front: "ab" at width 5 becomes three blanks and "ab". The width
// counts code points, so a degree sign fills one column though it takes two bytes. Longer text is
// appended whole, never cut.
void appendPad(std::string& out, std::string_view text, int width, bool left)
{
    const std::size_t length = codePointCount(text);
    const std::size_t blanks =
        width > 0 && length < static_cast<std::size_t>(width) ? static_cast<std::size_t>(width) - length : 0;
    if (left)
        out.append(blanks, ' ');
    out.append(text);
    if (!left)
        out.append(blanks, ' ');
}

std::string fitText(std::string_view text, int length)
{
    std::string out;
    appendFitted(out, text, length);
    return out;
}

// Cuts or pads on the right to exactly length characters: at length 4, "abcdef" gives "abcd" and
// "ab" gets two blanks. length must not be negative, as the ASCII branch casts it to an unsigned
// size.
void appendFitted(std::string& out, std::string_view text, int length)
{
    if (isAscii(text)) {
        const std::string_view kept = text.substr(0, static_cast<std::size_t>(length));
        out.append(kept);
        out.append(static_cast<std::size_t>(length) - kept.size(), ' ');
    } else {
        appendPad(out, truncateText(text, length, false), length, false);
    }
}

// Returns whether the text was ASCII on entry; true means that the result takes exactly length
// bytes, while false leaves the byte count open.
bool fitInPlace(std::string& text, int length)
{
    if (isAscii(text)) {
        text.resize(static_cast<std::size_t>(length), ' ');
        return true;
    }
    text = fitText(text, length);
    return false;
}

std::string pad50(std::string_view text, bool left)
{
    return pad(text, 50, left);
}

// The dots count towards n: "abcdefgh" cut to 6 becomes "abc...". For n up to 3 the text is cut
// without dots, and a negative n counts as 0.
std::string truncateText(std::string_view text, int n, bool ellipsis)
{
    if (n < 0)
        n = 0;
    if (codePointCount(text) <= static_cast<std::size_t>(n))
        return std::string(text);
    if (ellipsis && n > 3)
        return substrCodePoints(text, 0, static_cast<std::size_t>(n - 3)) + "...";
    return substrCodePoints(text, 0, static_cast<std::size_t>(n));
}

std::string replaceChars(std::string_view text, std::string_view characters, std::string_view replacement)
{
    std::string out(text);
    std::size_t pos = 0;
    while (pos < characters.size()) {
        // One character of the set, as its own bytes.
        const std::size_t next = codePointOffset(characters.substr(pos), 1) + pos;
        // Each pass works on the result of the one before, so a replacement holding a later
        // character of the set is changed again: with set "ab" and replacement "xb", "a" becomes
        // "xb" and then "xxb".
        out = replaceAll(out, characters.substr(pos, next - pos), replacement, true);
        pos = next;
    }
    return out;
}

std::string removeText(std::string_view text, std::string_view pattern, bool all)
{
    return replaceAll(text, pattern, {}, all);
}

std::string replaceText(std::string_view text, std::string_view oldText, std::string_view newText, bool all)
{
    return replaceAll(text, oldText, newText, all);
}

// An empty suffix gives false here, unlike std::string_view::ends_with.
bool endsWith(std::string_view text, std::string_view suffix)
{
    return !text.empty() && !suffix.empty() && text.size() >= suffix.size()
           && text.substr(text.size() - suffix.size()) == suffix;
}

// Only digits are collected, so "A-5" gives 5 and no number found can be mistaken for the default
// of -1.
int trailingNumber(std::string_view text)
{
    std::size_t p = text.size();
    while (p > 0 && text[p - 1] >= '0' && text[p - 1] <= '9')
        --p;
    return strToIntDef(text.substr(p), -1);
}

std::string digitsOnly(std::string_view text)
{
    std::string out;
    for (char c : text)
        if (c >= '0' && c <= '9')
            out += c;
    return out;
}

std::string escapeUnicode(std::string_view text)
{
    // The order of these passes is free, since no escape contains a comma, semicolon, colon or
    // ampersand. The degree sign, however, must be replaced before the erase below, which would
    // drop both of its bytes.
    std::string s = replaceAll(text, ",", "\\u002C", true);
    s = replaceAll(s, ";", "\\u003B", true);
    s = replaceAll(s, ":", "\\u003A", true);
    s = replaceAll(s, "&", "\\u0026", true);
    s = replaceAll(s, "\xC2\xB0", "\\u00B0", true);
    // Every byte of a character above code 126 (and DEL) is 127 or more.
    s.erase(std::remove_if(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) > 126; }),
            s.end());
    return s;
}

std::string unescapeUnicode(std::string_view text)
{
    if (text.find("\\u") == std::string_view::npos)
        return std::string(text);
    // One pass: every escape starts with a backslash and none holds one
    // or a replacement's character, so no replacement can make another.
    static constexpr std::pair<std::string_view, std::string_view> escapes[] = {
        {"\\u0026", "&"}, {"\\u002C", ","}, {"\\u003A", ":"}, {"\\u003B", ";"}, {"\\u00B0", "\xC2\xB0"}};
    // The text between escapes is copied in runs.
    std::string out;
    out.reserve(text.size());
    std::size_t copied = 0;
    for (std::size_t i = text.find('\\'); i != std::string_view::npos; i = text.find('\\', i)) {
        const auto escape = std::find_if(std::begin(escapes), std::end(escapes),
                                         [&](const auto& e) { return matchesIgnoringCase(text, i, e.first); });
        if (escape == std::end(escapes)) {
            // Not a known escape: the backslash stays in the run that is copied later, because
            // copied does not move.
            ++i;
            continue;
        }
        out.append(text.substr(copied, i - copied));
        out += escape->second;
        i += escape->first.size();
        copied = i;
    }
    out.append(text.substr(copied));
    return out;
}

// Only exactly 1 takes the singular; 0 and negative numbers take the plural, formed with "s" when
// none is given. An empty singular means no word at all.
std::string unitWord(int n, std::string_view singular, std::string_view plural)
{
    if (singular.empty())
        return {};
    if (n == 1)
        return std::string(singular);
    if (plural.empty())
        return std::string(singular) + "s";
    return std::string(plural);
}

std::string countText(int n, std::string_view singular, std::string_view plural)
{
    std::string out = std::to_string(n);
    if (!singular.empty())
        out += ' ' + unitWord(n, singular, plural);
    return out;
}

void trimAscii(char* text)
{
    if (text == nullptr)
        return;
    const auto isSpace = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
    };
    std::size_t end = std::strlen(text);
    while (end > 0 && isSpace(text[end - 1]))
        --end;
    // The end is cut first, so the move below has fewer bytes to carry.
    text[end] = '\0';
    std::size_t begin = 0;
    while (begin < end && isSpace(text[begin]))
        ++begin;
    if (begin > 0)
        std::memmove(text, text + begin, end - begin + 1);
}

void toLowerAscii(char* text)
{
    if (text == nullptr)
        return;
    for (; *text != '\0'; ++text)
        *text = asciiLower(*text);
}

// start is 1-based, and one past the end is allowed and gives an empty copy. A count beyond the
// source is shortened and still returns true; false means a bad range or a destination too small.
// From "abcdef", start 3 and count 10 into 4 bytes want "cdef" but store "cde", so the result is
// false.
bool copySubstring(const char* source, int start, int count, char* destination, std::size_t destinationSize)
{
    if (source == nullptr || destination == nullptr || destinationSize == 0)
        return false;
    const std::size_t length = std::strlen(source);
    if (count < 0 || start < 1 || static_cast<std::size_t>(start) > length + 1) {
        destination[0] = '\0';
        return false;
    }
    const std::size_t from = static_cast<std::size_t>(start) - 1;
    const std::size_t wanted = std::min(static_cast<std::size_t>(count), length - from);
    const std::size_t copied = std::min(wanted, destinationSize - 1);
    // memmove lets the destination overlap the source.
    std::memmove(destination, source + from, copied);
    destination[copied] = '\0';
    return copied == wanted;
}

int atolSkipBlanks(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size()
           && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\v' || text[i] == '\f'
               || text[i] == '\r'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    constexpr std::int64_t kMax = std::numeric_limits<int>::max();
    std::int64_t value = 0;
    // Stops growing at 2147483648, one above the largest int, so the 64-bit value cannot overflow
    // however many digits follow, and a negated value can still reach the smallest int.
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = std::min(value * 10 + (text[i] - '0'), kMax + 1);
    if (negative)
        return static_cast<int>(-value);
    return static_cast<int>(std::min(value, kMax));
}

// A field is a run of one repeated letter, numbered from 0. In "AABBBC", start 2 and width 4 cover
// "BBBC": one change of letter up to the start gives first field 1, one more gives last field 2.
// An empty format leaves both results untouched.
void letterFieldRange(std::string_view format, int start, int width, int& firstField, int& lastField)
{
    const std::u32string f = toCodePoints(format);
    if (f.empty())
        return;
    const auto length = static_cast<long long>(f.size());
    // A start outside the format is moved to its nearest character, and the width is then cut at
    // the end.
    long long s = std::clamp<long long>(start, 0, length - 1);
    long long w = width;
    if (s + w > length)
        w = length - s;
    // Changes of letter among the 0-based characters 1 .. s, then s+1 .. s+w-1.
    int first = 0;
    for (long long i = 1; i <= s; ++i)
        if (f[i] != f[i - 1])
            ++first;
    int last = first;
    for (long long i = s + 1; i < s + w; ++i)
        if (f[i] != f[i - 1])
            ++last;
    firstField = first;
    lastField = last;
}

// Gives the 0-based start and the length, in code points, of the stretch from firstField to
// lastField. In "ab;cd;ef" with ";" the ends are 2, 5 and 8, so fields 1 to 2 start at 3 and have
// length 5, "cd;ef".
void delimitedFieldSpan(std::string_view line, std::string_view separator, bool colon, int firstField,
                        int lastField, int& start, int& length)
{
    start = 0;
    length = 0;
    if (line.empty() || firstField < 0 || lastField < 0)
        return;
    const std::u32string l = toCodePoints(line);
    // "^t" in the separator stands for a tab.
    const std::u32string sep = toCodePoints(replaceAll(separator, "^t", "\t", true));

    std::vector<long long> found;
    for (std::size_t i = 0; i < l.size(); ++i) {
        const bool atSeparator = l.compare(i, sep.size(), sep) == 0 && i + sep.size() <= l.size();
        if (atSeparator || (colon && l[i] == U':'))
            found.push_back(static_cast<long long>(i));
    }
    // The end of the line closes the last field, so found[k] is the end of field k and there is at
    // least one field.
    found.push_back(static_cast<long long>(l.size()));

    const auto h = static_cast<int>(found.size());
    // Field numbers past the last field mean the last one.
    firstField = std::min(firstField, h - 1);
    lastField = std::min(lastField, h - 1);
    const long long s = firstField == 0 ? 0 : found[firstField - 1] + static_cast<long long>(sep.size());
    const long long n = found[lastField] - s;
    start = static_cast<int>(s);
    // A first field behind the last one would give a negative length, which becomes 0.
    length = n > 0 ? static_cast<int>(n) : 0;
}

}  // namespace Utils
