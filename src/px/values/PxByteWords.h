#pragma once

// Eight bytes of a line at a time, for the scans every field goes through.

#include <cstdint>

namespace Domain {

// The high bit of every byte of the word that equals c, nothing else.
// Exact: no carry crosses a byte.
inline std::uint64_t pxBytesEqualTo(std::uint64_t word, char c)
{
    constexpr std::uint64_t LOW7 = 0x7F7F7F7F7F7F7F7FULL;
    const std::uint64_t x = word ^ (0x0101010101010101ULL * static_cast<unsigned char>(c));
    return ~(((x & LOW7) + LOW7) | x | LOW7);
}

}  // namespace Domain
