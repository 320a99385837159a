#pragma once

// UTF-8 text and the 8-bit Windows-1252 code page of exchange files.
//
// Text in memory is UTF-8. Files, reports and logs written for the outside
// are 8-bit Windows-1252; readers accept valid UTF-8 as it is and take
// anything else as Windows-1252. Where a routine counts "characters" it
// counts Unicode code points, through the helpers here.

#include <cstddef>
#include <string>
#include <string_view>

namespace Utils {

// True when the bytes are well-formed UTF-8 (no overlongs, no surrogates).
bool isValidUtf8(std::string_view bytes);

// True when every byte is below 0x80: the same text in UTF-8 and in the
// code page. Eight bytes a step, for the records of large files.
bool isAscii(std::string_view bytes);

// a before b in an ordinal comparison of their UTF-16 code units (a proper
// prefix first). UTF-8 bytes compare in code-point order, which differs only
// where a character beyond U+FFFF meets one of U+E000 to U+FFFF; text that is
// not UTF-8 compares by its bytes.
bool utf16Less(std::string_view a, std::string_view b);

// Windows-1252 bytes to UTF-8. The five bytes the code page leaves undefined
// map to the C1 control of the same value, as the platform converter does.
std::string fromAnsi(std::string_view bytes);

// UTF-8 to Windows-1252; a character the code page lacks, and any byte that
// is not valid UTF-8, becomes "?".
std::string toAnsi(std::string_view utf8);

// Text read from a file: valid UTF-8 is kept, anything else is Windows-1252.
std::string decodeText(std::string_view bytes);

// Removes a leading UTF-8 byte-order mark (U+FEFF) when present.
std::string_view stripByteOrderMark(std::string_view text);

// Code points of UTF-8 text; an invalid byte counts as one code point
// (U+FFFD when decoded).
std::u32string toCodePoints(std::string_view utf8);
std::string fromCodePoints(std::u32string_view codePoints);
void appendUtf8(std::string& out, char32_t codePoint);
std::size_t codePointCount(std::string_view utf8);

// Byte offset of the code point with the given 0-based index; the text's
// size when the index lies at or beyond its end.
std::size_t codePointOffset(std::string_view utf8, std::size_t index);

// Up to count code points from the 0-based code-point position pos (empty
// when pos lies beyond the end).
std::string substrCodePoints(std::string_view utf8, std::size_t pos,
                             std::size_t count = std::string_view::npos);

}  // namespace Utils
