#pragma once

// Small heap blocks kept for reuse, one set of free lists per thread. The
// field texts and field objects of record lines come and go by the dozen
// per line, and a block released for one line serves the next without the
// global allocator. Blocks are sized in steps of STEP bytes; up to KEPT
// blocks of each size up to MAX_POOLED bytes are kept, larger ones go to
// the global allocator, as do all blocks in address-sanitizer builds (so
// that it sees each one). A block may be released on another thread than
// the one that allocated it: it joins that thread's lists. The kept blocks
// go back to the system when their thread ends.

#include <cstddef>

namespace Domain::Px11 {

class BlockPool {
public:
    static constexpr std::size_t STEP = 16;
    static constexpr std::size_t MAX_POOLED = 496;
    static constexpr std::size_t KEPT = 4096;

    // The bytes a block asked for with size holds: size rounded up to the
    // step.
    static constexpr std::size_t roomFor(std::size_t size) noexcept { return (size + STEP - 1) / STEP * STEP; }

    // At least size bytes, aligned for any object; throws std::bad_alloc as
    // operator new does.
    static void* allocate(std::size_t size);
    // A block from allocate with the same size (or one of the same room).
    static void release(void* block, std::size_t size) noexcept;
};

}  // namespace Domain::Px11
