/*
 * Shrinks a memory range to the whole 2 MiB blocks inside it and advises the kernel to back those
 * with huge pages; elsewhere it does nothing.
 */
#include "px/recordclasses/PxParkedList.h"

#include <sys/mman.h>

#include <cstdint>

namespace Domain {

void pxAdviseLargePages(void* data, std::size_t bytes)
{
#ifdef MADV_HUGEPAGE
    constexpr std::uintptr_t LARGE = std::uintptr_t{2} << 20;
    const auto begin = (reinterpret_cast<std::uintptr_t>(data) + LARGE - 1) & ~(LARGE - 1);
    const auto end = (reinterpret_cast<std::uintptr_t>(data) + bytes) & ~(LARGE - 1);
    // 3 MiB starting 0.5 MiB past a boundary gives begin equal to end, so no call; a failed
    // madvise is ignored, since only speed depends on it.
    if (data && end > begin)
        ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#else
    (void)data;
    (void)bytes;
#endif
}

}  // namespace Domain
