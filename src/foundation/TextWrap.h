#pragma once

// Word wrapping of free text into fixed-width lines for the comment blocks
// of fixed-layout output files.

#include <string>
#include <string_view>
#include <vector>

namespace Utils {

// The text broken into lines of exactly width characters (padded with
// blanks). "\r\n" and "\r" count as "\n"; every "\n" starts a new line, and
// an empty paragraph gives a blank line. Lines break at the last blank that
// leaves at most width characters (the blank itself is dropped); a word
// longer than width is cut. Only U+0020 is a break point, and runs of blanks
// are kept. An empty text gives no lines; a width below 1 is taken as 1.
std::vector<std::string> wrapText(int width, std::string_view text);

// wrapText of each text, the lines concatenated in order.
std::vector<std::string> wrapTexts(int width, const std::vector<std::string>& texts);

// The name the output writers use for wrapTexts.
inline std::vector<std::string> wrapLines(const std::vector<std::string>& texts, int width)
{
    return wrapTexts(width, texts);
}

}  // namespace Utils
