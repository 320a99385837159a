#pragma once

namespace App {

// The character at that position of "0-9A-Za-z": 0-9 the digits, 10-35 the
// capitals, 36-61 the small letters; a blank for any other index.
inline char digitChar(int index)
{
    constexpr char digits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    if (index < 0 || index >= static_cast<int>(sizeof digits) - 1)
        return ' ';
    return digits[index];
}

}  // namespace App
