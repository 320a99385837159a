/*
 * Manages counted blocks of characters, made singly on the heap or cut from an arena's slab. Each
 * assign tries writeInPlace first and otherwise hands a new block to take, which lets the old one
 * go. The last holder to drop a block ends it, and the IN_SLAB bit tells whether its memory is
 * deleted or its slab's count lowered. Both leaveSlab and dropBlock lower that count, and
 * whichever brings it to zero frees the slab.
 */
#include "px/values/SharedText.h"

#include <cstring>
#include <new>
#include <ostream>
#include <stdexcept>

namespace Domain::Px11 {

SharedText::SharedText(std::string_view text) : block_(text.empty() ? nullptr : blockWith(text)) {}

SharedText::Block* SharedText::blockWith(std::string_view text)
{
    // The top bit of a capacity is the IN_SLAB mark, so a size must stay below it.
    if (text.size() >= Block::IN_SLAB)
        throw std::length_error("text too long");
    const auto size = static_cast<std::uint32_t>(text.size());
    auto* block = new (::operator new(sizeof(Block) + size + 1)) Block{{1}, size, size};
    char* chars = reinterpret_cast<char*>(block + 1);
    std::memcpy(chars, text.data(), size);
    chars[size] = '\0';
    return block;
}

void SharedText::drop() noexcept
{
    // fetch_sub gives the count before the subtraction, so 1 means this was the last holder.
    if (block_ && block_->holders.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        if (block_->capacity & Block::IN_SLAB) {
            Arena::dropBlock(block_);
        } else {
            block_->~Block();
            ::operator delete(block_);
        }
    }
    block_ = nullptr;
}

bool SharedText::writeInPlace(std::string_view text, std::uint32_t sharers) noexcept
{
    // An empty text is refused so that the caller lets the block go. The acquire load pairs with
    // the release in drop: a former holder's reads are over before the characters are overwritten.
    if (!block_ || text.empty() || text.size() > block_->room() ||
        block_->holders.load(std::memory_order_acquire) != sharers)
        return false;
    std::memmove(chars(), text.data(), text.size());
    block_->size = static_cast<std::uint32_t>(text.size());
    chars()[text.size()] = '\0';
    return true;
}

// The fresh block is made before the held one is dropped: the text may be
// this one.
void SharedText::take(Block* fresh) noexcept
{
    drop();
    block_ = fresh;
}

void SharedText::assign(std::string_view text)
{
    if (!writeInPlace(text))
        take(text.empty() ? nullptr : blockWith(text));
}

void SharedText::assignShared(std::string_view text, std::uint32_t sharers)
{
    if (!writeInPlace(text, sharers))
        take(text.empty() ? nullptr : blockWith(text));
}

void SharedText::assign(std::string_view text, Arena& arena)
{
    if (writeInPlace(text))
        return;
    Block* fresh = text.empty() ? nullptr : arena.blockWith(text);
    // Null stands for an empty text or for one too long for a slab; only the second gets a heap
    // block.
    take(fresh || text.empty() ? fresh : blockWith(text));
}

// A slab starts with its count: the blocks cut from it that still have a
// holder, plus, while the arena cuts from it, HOLD less the blocks cut so
// far; the blocks follow. A block finds its slab by its address: slabs are
// aligned to their size.
struct SharedText::Arena::Slab {
    static constexpr std::uint32_t HOLD = std::uint32_t{1} << 30;
    std::atomic<std::uint32_t> count;
};

namespace {

constexpr std::size_t SLAB_HEADER = 8;
constexpr std::align_val_t SLAB_ALIGNMENT{SharedText::Arena::SLAB_BYTES};

}  // namespace

SharedText::Arena::~Arena()
{
    leaveSlab();
}

SharedText::Block* SharedText::Arena::blockWith(std::string_view text)
{
    static_assert(sizeof(Slab) <= SLAB_HEADER && SLAB_HEADER % alignof(Block) == 0);
    static_assert(SLAB_BYTES / sizeof(Block) < Slab::HOLD);
    constexpr std::size_t ALIGN = alignof(Block);
    // Rounded up to keep the next block aligned, the padding becoming room: with a 12-byte Block,
    // 5 characters need 18 bytes, take 20 and leave room for 7.
    const std::size_t bytes = (sizeof(Block) + text.size() + 1 + ALIGN - 1) / ALIGN * ALIGN;
    if (bytes > SLAB_BYTES - SLAB_HEADER)
        return nullptr;
    if (!slab_ || used_ + bytes > SLAB_BYTES) {
        leaveSlab();
        slab_ = new (::operator new(SLAB_BYTES, SLAB_ALIGNMENT)) Slab{{Slab::HOLD}};
        used_ = SLAB_HEADER;
        cut_ = 0;
    }
    const auto size = static_cast<std::uint32_t>(text.size());
    const auto room = static_cast<std::uint32_t>(bytes - sizeof(Block) - 1);
    auto* block = new (reinterpret_cast<char*>(slab_) + used_) Block{{1}, size, room | Block::IN_SLAB};
    char* chars = reinterpret_cast<char*>(block + 1);
    std::memcpy(chars, text.data(), size);
    chars[size] = '\0';
    used_ += bytes;
    ++cut_;
    return block;
}

void SharedText::Arena::leaveSlab() noexcept
{
    if (!slab_)
        return;
    // With 3 blocks cut and 1 still held, the count is HOLD - 2; taking off HOLD - 3 leaves 1 for
    // dropBlock to end. With none held it equals uncut, and the slab is freed here.
    const std::uint32_t uncut = Slab::HOLD - cut_;
    if (slab_->count.fetch_sub(uncut, std::memory_order_acq_rel) == uncut) {
        slab_->~Slab();
        ::operator delete(slab_, SLAB_ALIGNMENT);
    }
    slab_ = nullptr;
}

void SharedText::Arena::dropBlock(Block* block) noexcept
{
    // Clearing the low 16 bits of the address gives the start of the 64 KiB slab, which works only
    // because slabs are allocated with SLAB_ALIGNMENT.
    const auto address = reinterpret_cast<std::uintptr_t>(block) & ~std::uintptr_t{SLAB_BYTES - 1};
    auto* slab = reinterpret_cast<Slab*>(address);
    block->~Block();
    if (slab->count.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        slab->~Slab();
        ::operator delete(slab, SLAB_ALIGNMENT);
    }
}

std::ostream& operator<<(std::ostream& out, const SharedText& text)
{
    return out << text.view();
}

}  // namespace Domain::Px11
