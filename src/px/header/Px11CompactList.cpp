#include "px/header/Px11CompactList.h"

#include <bit>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Domain::Px11 {

void px11SplitFields(std::string_view line, std::string_view* fields, std::size_t last)
{
    const char* const begin = line.data();
    const std::size_t size = line.size();
    std::size_t n = 1;
    std::size_t start = 0;
    std::size_t i = 0;
    const auto field = [&](std::size_t end) {
        fields[n] = std::string_view(begin + start, end - start);
        start = end + 1;
        return ++n > last;
    };
#if defined(__SSE2__)
    if (size >= 16) {
        const __m128i comma = _mm_set1_epi8(',');
        const auto commas = [&](std::size_t at) {
            const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(begin + at));
            return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, comma)));
        };
        for (; i + 16 <= size; i += 16)
            for (unsigned mask = commas(i); mask != 0; mask &= mask - 1)
                if (field(i + static_cast<std::size_t>(std::countr_zero(mask))))
                    return;
        // The rest: the last 16 bytes, those already seen masked off.
        if (i < size) {
            const std::size_t from = size - 16;
            for (unsigned mask = commas(from) & (0xFFFFu << (i - from)); mask != 0; mask &= mask - 1)
                if (field(from + static_cast<std::size_t>(std::countr_zero(mask))))
                    return;
            i = size;
        }
    }
#endif
    for (; i < size; ++i)
        if (begin[i] == ',' && field(i))
            return;
    if (field(size))
        return;
    for (; n <= last; ++n)
        fields[n] = std::string_view();
}

}  // namespace Domain::Px11
