/*
 * Reads a field's text as a decimal integer, PX11_INTEGER_NONE when that fails.
 */
#include "px/header/Px11CompactList.h"

namespace Domain::Px11 {

std::int32_t px11OtherIntegerFieldValue(std::string_view text)
{
    std::int32_t n = 0;
    return readDecimalInteger(text, n) ? n : PX11_INTEGER_NONE;
}

}  // namespace Domain::Px11
