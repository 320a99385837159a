/*
 * Turns a detour into a node range, finds that range in a node list, and writes ranges and detours
 * as log text. A range must be valid before it is located, and locating it updates that flag.
 */
#include "obn/PostProcessRange.h"

#include "foundation/NumberFormat.h"

namespace Domain {

namespace {

std::string numberLines(double lineNum, double lowNum, double highNum)
{
    return "\n  line_num=" + Utils::floatToStr(lineNum) + "\n  low_num=" + Utils::floatToStr(lowNum) +
           "\n  high_num=" + Utils::floatToStr(highNum);
}

}  // namespace

PostProcessRange PostProcessRange::fromDetour(const NodeDetourOptions& detour)
{
    PostProcessRange range;
    range.line_num = detour.line_num;
    range.low_num = detour.low_num;
    range.high_num = detour.high_num;
    range.valid = true;
    return range;
}

void PostProcessRange::locate(const PreplotOBNNodeVec& nodes)
{
    // A range that was not found stays invalid, so a later call does nothing until valid is set
    // again.
    if (!valid)
        return;
    firstIndex = -1;
    lastIndex = -1;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const PreplotOBNNode& node = nodes[i];
        if (!node.hasLineNum(line_num) || !(node.num > low_num))
            continue;
        // Goes by list order, and high_num is not tested for the first match. With low 10 and high
        // 12, nodes 11, 12, 13 give indices 0 and 1; a lone node 15 gives 0 and 0.
        if (firstIndex == -1) {
            firstIndex = static_cast<std::int32_t>(i);
            lastIndex = firstIndex;
        } else if (node.num <= high_num) {
            lastIndex = static_cast<std::int32_t>(i);
        }
    }
    valid = firstIndex >= 0 && lastIndex >= 0;
}

std::string describePostProcessRange(const PostProcessRange& range, int number)
{
    std::string text = "range";
    if (number >= 0)
        text += " " + std::to_string(number);
    return text + ": " + numberLines(range.line_num, range.low_num, range.high_num);
}

std::string describeNodeDetour(const NodeDetourOptions& detour, int number)
{
    std::string text = "node detour";
    if (number >= 0)
        text += " " + std::to_string(number);
    // Any mode other than inline is written as radial.
    text += detour.mode == DETOUR_MODE_INLINE ? " (inline): " : " (radial): ";
    return text + numberLines(detour.line_num, detour.low_num, detour.high_num);
}

}  // namespace Domain
