#pragma once

// Cutting, joining, padding and cleaning of texts, and the escapes of the
// comma-separated exchange formats.
//
// Texts are UTF-8. Lengths, widths and positions count Unicode code points.
// A separator given as a single 8-bit character is a Windows-1252 character
// (so '\xB0' is the degree sign). "Trimming" removes leading and trailing
// characters with codes up to 32 (the blank and the control characters).
// Number text (strToFloatDef, strToIntDef, strToFloatNull) is declared in
// NumberFormat.h, included here for the callers of this family.

#include "foundation/NumberFormat.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Utils {

// The text without leading and trailing characters of codes up to 32.
std::string trim(std::string_view text);

// The parts between separators: always the separator count plus one parts,
// empty parts kept; each part trimmed when trim is set.
std::vector<std::string> split(std::string_view text, char separator, bool trim = false);

// The text cut just before its n-th separator (unless that separator is the
// first character), then split. n <= 0 or fewer separators cut nothing.
std::vector<std::string> splitUpToNth(std::string_view text, char separator, int n, bool trim = false);

// first = the text before the first separator, second = the text after it;
// without a separator first is the whole text and second is empty.
void splitOnce(std::string_view text, std::string& first, std::string& second, char separator,
               bool trim = false);

// The non-empty trimmed parts read as numbers; a part that is no number
// gives 0.0.
std::vector<double> parseFloats(std::string_view text, char separator);

// "12&7&3" -> 12, 7, 3; every part, empty ones included, read with the
// default 0. The list is emptied first; an empty text leaves it empty.
void parseAmpersandInts(std::string_view text, std::vector<int>& values);

// The integers in decimal separated by "&"; an empty list gives "".
std::string join(const std::vector<int>& values);

// The texts with the separator between them, each trimmed first when trim
// is set.
std::string joinTrimmed(const std::vector<std::string>& texts, std::string_view separator, bool trim);

// An 8-bit text read from a file cut at blanks, and at tabs only after its
// last blank: "1  2" -> "1", "", "2". The text is decoded (valid UTF-8 kept,
// anything else taken as Windows-1252). The list is emptied first.
void splitToStrings(std::string_view narrowText, std::vector<std::string>& strings);

// The text with blanks added up to width characters, before it when left is
// set, after it otherwise; a text of width or more is returned unchanged.
std::string pad(std::string_view text, int width, bool left);
std::string pad50(std::string_view text, bool left);
// pad appended to out, without the copy.
void appendPad(std::string& out, std::string_view text, int width, bool left);

// The text cut or filled with blanks on the right to length characters
// (code points); fitText as a string, appended, and in place (true when the
// text is ASCII).
std::string fitText(std::string_view text, int length);
void appendFitted(std::string& out, std::string_view text, int length);
bool fitInPlace(std::string& text, int length);

// The text when it has at most n characters; else its first n-3 characters
// and "..." when ellipsis is set and n > 3; else its first n characters.
std::string truncateText(std::string_view text, int n, bool ellipsis);

// Every occurrence of each character of the set replaced by the
// replacement, one character after the other over the whole current text.
std::string replaceChars(std::string_view text, std::string_view characters, std::string_view replacement);

// The first, or every, occurrence of the pattern removed or replaced
// (case-sensitive). An empty pattern changes nothing.
std::string removeText(std::string_view text, std::string_view pattern, bool all);
std::string replaceText(std::string_view text, std::string_view oldText, std::string_view newText, bool all);

// True when both are non-empty and the text ends with the suffix.
bool endsWith(std::string_view text, std::string_view suffix);

// The value of the decimal digits that end the text; -1 when there are none
// or they do not fit 32 bits.
int trailingNumber(std::string_view text);

// The characters "0" to "9" of the text, in order.
std::string digitsOnly(std::string_view text);

// ",", ";", ":", "&" and the degree sign written as "\u002C", "\u003B",
// "\u003A", "\u0026" and "\u00B0"; then every character above code 126 is
// dropped. A backslash is not escaped.
std::string escapeUnicode(std::string_view text);

// The five escapes (in any letter case) turned back into their characters;
// a text without a lower-case "\u" is returned unchanged.
std::string unescapeUnicode(std::string_view text);

// singular when n is 1, else plural (singular + "s" when plural is empty);
// an empty singular gives "".
std::string unitWord(int n, std::string_view singular, std::string_view plural = {});

// n in decimal, then a blank and unitWord (just n when singular is empty).
std::string countText(int n, std::string_view singular, std::string_view plural = {});

// Zero-terminated 8-bit texts, changed in place; a null pointer is ignored.
// trimAscii removes trailing, then leading blanks, tabs, line feeds,
// vertical tabs, form feeds and carriage returns.
void trimAscii(char* text);
void toLowerAscii(char* text);

// Copies up to count bytes of source from the 1-based start into
// destination (destinationSize bytes, zero terminator included) and ends it
// with a zero byte. False, destination untouched: a null array or
// destinationSize 0. False, destination empty: count < 0, start < 1 or start
// more than one place beyond the end of source. False, destination cut to
// fit: the bytes do not fit. Otherwise true.
bool copySubstring(const char* source, int start, int count, char* destination, std::size_t destinationSize);

// The integer the text begins with after leading white space, read as the
// C library's atol reads it (0 when there is none); saturates at the
// 32-bit limits.
int atolSkipBlanks(std::string_view text);

// The 0-based indices of the fields of a letter format ("AAABBCC": a field
// is a run of one repeated character) under the first and the last column
// of the range start .. start+width-1. An empty format leaves both
// untouched.
void letterFieldRange(std::string_view format, int start, int width, int& firstField, int& lastField);

// The 0-based character offset and the length of fields first .. last of a
// delimited line. "^t" in the separator stands for a tab; with colon set
// every ":" separates too. Both outputs are 0 for an empty line or a
// negative field index.
void delimitedFieldSpan(std::string_view line, std::string_view separator, bool colon, int firstField,
                        int lastField, int& start, int& length);

}  // namespace Utils
