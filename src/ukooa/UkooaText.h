#pragma once

// The printf-style fields of the UKOOA lines, written without printf: fixed
// decimals round half-up and never show "-0", widths count characters, and
// no locale is consulted. A value wider than its field is written in full.

#include <string>
#include <string_view>

namespace Domain::UkooaText {

std::string fixed(double x, int width, int decimals);      // "%W.Df"
std::string fixedZero(double x, int width, int decimals);  // "%0W.Df"
std::string integer(long long n, int width);               // "%Wd"
std::string integerZero(long long n, int width);           // "%0Wd"
std::string left(std::string_view text, int width);        // "%-Ws"
std::string right(std::string_view text, int width);       // "%Ws"
std::string scientific(double x);                          // "%+e"

// The same fields appended to a line.
void appendFixed(std::string& out, double x, int width, int decimals);
void appendFixedZero(std::string& out, double x, int width, int decimals);
void appendIntegerZero(std::string& out, long long n, int width);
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
