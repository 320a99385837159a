/*
 * Maps an index to a character by table lookup: 10 gives 'A', 36 'a'.
 */
#include "ukooa/DigitChar.h"

namespace App {

char digitChar(int index)
{
    static constexpr char kDigits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    if (index < 0 || index >= static_cast<int>(sizeof kDigits) - 1)
        return ' ';
    return kDigits[index];
}

}  // namespace App
