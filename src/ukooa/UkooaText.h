#pragma once

// The printf-style fields of the UKOOA lines that the foundation's number
// and text helpers (Utils::formatFixedWidth, appendFixedWidth, zeroPadded,
// appendIntegerZero, pad) do not write, written without printf: widths count
// characters, and no locale is consulted. A value wider than its field is
// written in full.

#include <string>
#include <string_view>

namespace Domain::UkooaText {

std::string integer(long long n, int width);  // "%Wd"
std::string scientific(double x);             // "%+e"

// "%Wd" appended to a line; Utils::pad(text, width, false) and (..., true)
// appended, without the copy.
void appendInteger(std::string& out, long long n, int width);
void appendLeft(std::string& out, std::string_view text, int width);
void appendRight(std::string& out, std::string_view text, int width);
// fit(text, length) appended.
void appendFit(std::string& out, std::string_view text, int length);

// Number of characters (code points) of a text.
int width(std::string_view text);

// The text cut or filled with blanks on the right to length characters.
std::string fit(std::string_view text, int length);
// The same in place; true when the text is ASCII.
bool fitInPlace(std::string& text, int length);

}  // namespace Domain::UkooaText
