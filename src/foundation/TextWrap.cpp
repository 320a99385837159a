/*
 * Breaks texts into padded lines of fixed width. wrapText unifies the line ends, splits the text
 * into paragraphs and hands each to wrapParagraph as code points, so that widths count characters
 * and not bytes.
 */
#include "foundation/TextWrap.h"

#include "foundation/StringUtils.h"
#include "foundation/TextEncoding.h"

namespace Utils {

namespace {

// width must be at least 1, which wrapText ensures; with 0 the cutting branch would remove nothing
// and never end.
void wrapParagraph(std::u32string_view rest, std::size_t width, std::vector<std::string>& lines)
{
    const auto add = [&](std::u32string_view line) {
        lines.push_back(pad(fromCodePoints(line), static_cast<int>(width), false));
    };
    if (rest.size() <= width) {
        add(rest);
        return;
    }
    while (rest.size() > width) {
        // The last blank among the first width + 1 characters.
        const std::size_t blank = rest.substr(0, width + 1).rfind(U' ');
        // Looking at width + 1 characters lets a word fill the line exactly: "hello world" at
        // width 5 finds the blank at index 5 and gives "hello" and "world".
        if (blank != std::u32string_view::npos) {
            add(rest.substr(0, blank));
            rest.remove_prefix(blank + 1);
        } else {
            add(rest.substr(0, width));
            rest.remove_prefix(width);
        }
    }
    // Nothing remains when the dropped blank was the last character: "hello " at width 5 gives one
    // line.
    if (!rest.empty())
        add(rest);
}

}  // namespace

std::vector<std::string> wrapText(int width, std::string_view text)
{
    std::vector<std::string> lines;
    if (text.empty())
        return lines;
    const std::size_t w = width < 1 ? 1 : static_cast<std::size_t>(width);
    // Must run before the single "\r" is replaced, or each "\r\n" would become two line breaks.
    std::string normalized = replaceText(text, "\r\n", "\n", true);
    normalized = replaceText(normalized, "\r", "\n", true);
    for (const auto& paragraph : split(normalized, '\n', false))
        wrapParagraph(toCodePoints(paragraph), w, lines);
    return lines;
}

std::vector<std::string> wrapTexts(int width, const std::vector<std::string>& texts)
{
    std::vector<std::string> lines;
    for (const auto& text : texts) {
        auto wrapped = wrapText(width, text);
        lines.insert(lines.end(), std::make_move_iterator(wrapped.begin()), std::make_move_iterator(wrapped.end()));
    }
    return lines;
}

}  // namespace Utils
