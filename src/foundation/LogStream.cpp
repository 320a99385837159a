#include "foundation/LogStream.h"

#include "foundation/TextEncoding.h"

#include <cstddef>
#include <string>

bool progressLineReplaces(std::string_view lastLine, std::string_view newLine, int matchLength, int prefixLength)
{
    if (matchLength < 1)
        return true;
    const std::size_t pos = prefixLength > 0 ? static_cast<std::size_t>(prefixLength) : 0;
    // The last line is compared over the length of the new line's piece,
    // which is shorter than matchLength when the new line ends first.
    const std::string piece = Utils::substrCodePoints(newLine, pos, static_cast<std::size_t>(matchLength));
    return Utils::substrCodePoints(lastLine, pos, Utils::codePointCount(piece)) == piece;
}
