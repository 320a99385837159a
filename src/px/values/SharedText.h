#pragma once

// A text its copies share: one heap block holding the count of its holders
// and the characters, 8 bytes in each holder; an empty text holds no block.
// The entities of one record line share the line's text, and the entities
// of one CRS definition its name, so a million entities hold a million
// pointers and not a million strings.
//
// A text is not changed through a copy: assign writes into the block only
// while this holder is its only one and it has the room, else it takes a
// new block. Copies may be made, held and dropped on different threads (the
// count is atomic), as with std::shared_ptr; one holder is not to be
// changed on one thread while read on another. The characters are followed
// by a '\0'. Texts up to 2 GiB; a longer one throws std::length_error.
//
// An Arena cuts the blocks of many texts one behind the other from slabs
// of SLAB_BYTES instead of one heap block each: for the lines a reading
// keeps by the million. A slab is given back when the arena has moved on
// from it and the last holder of its last block is gone; until then each
// of its blocks holds its room, so it suits texts that live about as long
// as the ones cut before and after them.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

namespace Domain::Px11 {

class SharedText {
public:
    class Arena;

    SharedText() noexcept = default;
    SharedText(std::string_view text);  // NOLINT: a text stands for its characters
    SharedText(const std::string& text) : SharedText(std::string_view(text)) {}  // NOLINT
    SharedText(const char* text) : SharedText(std::string_view(text)) {}  // NOLINT
    SharedText(const SharedText& other) noexcept : block_(other.block_) { hold(); }
    SharedText(SharedText&& other) noexcept : block_(other.block_) { other.block_ = nullptr; }
    // Inline: an entity's texts are copied and let go by the line, most of
    // them empty.
    ~SharedText()
    {
        if (block_)
            drop();
    }

    SharedText& operator=(const SharedText& other) noexcept
    {
        if (block_ != other.block_) {
            other.hold();
            if (block_)
                drop();
            block_ = other.block_;
        }
        return *this;
    }
    SharedText& operator=(SharedText&& other) noexcept
    {
        if (this != &other) {
            if (block_)
                drop();
            block_ = other.block_;
            other.block_ = nullptr;
        }
        return *this;
    }

    // Another text, written into the held block when no copy shares it and
    // it has the room, else into a new block (from the arena when one is
    // given and the text fits a slab). The text may be a part of this one.
    void assign(std::string_view text);
    void assign(std::string_view text, Arena& arena);
    // assign for a text whose block is held by sharers holders in all, this
    // one among them, each made new for the text: written into the block
    // while they are its only holders and it has the room.
    void assignShared(std::string_view text, std::uint32_t sharers);

    // Never a null pointer, as C functions given it expect.
    std::string_view view() const noexcept { return std::string_view(data(), size()); }
    operator std::string_view() const noexcept { return view(); }  // NOLINT
    const char* data() const noexcept { return block_ ? chars() : ""; }
    std::size_t size() const noexcept { return block_ ? block_->size : 0; }
    bool empty() const noexcept { return size() == 0; }
    // The holders of this text's block (0 for an empty text that holds none).
    std::uint32_t holders() const noexcept { return block_ ? block_->holders.load(std::memory_order_relaxed) : 0; }
    // Whether both hold one block (an empty text holds none).
    bool sharesBlockWith(const SharedText& other) const noexcept { return block_ && block_ == other.block_; }

    friend bool operator==(const SharedText& a, const SharedText& b) noexcept { return a.view() == b.view(); }
    friend bool operator==(const SharedText& a, std::string_view b) noexcept { return a.view() == b; }
    friend bool operator==(const SharedText& a, const std::string& b) noexcept { return a.view() == b; }
    friend bool operator==(const SharedText& a, const char* b) noexcept { return a.view() == b; }
    friend std::ostream& operator<<(std::ostream& out, const SharedText& text);

private:
    struct Block {
        // A block cut from an arena's slab has this bit set in its capacity.
        static constexpr std::uint32_t IN_SLAB = 0x80000000u;
        std::atomic<std::uint32_t> holders;
        std::uint32_t size;
        std::uint32_t capacity;
        std::uint32_t room() const noexcept { return capacity & ~IN_SLAB; }
    };

    char* chars() const noexcept { return reinterpret_cast<char*>(block_ + 1); }
    // Whether the held block has no holders but the sharers and room for
    // the text; then it is written there.
    bool writeInPlace(std::string_view text, std::uint32_t sharers = 1) noexcept;
    void take(Block* fresh) noexcept;
    void hold() const noexcept
    {
        if (block_)
            block_->holders.fetch_add(1, std::memory_order_relaxed);
    }
    void drop() noexcept;
    static Block* blockWith(std::string_view text);

    Block* block_ = nullptr;
};

class SharedText::Arena {
public:
    static constexpr std::size_t SLAB_BYTES = std::size_t{64} << 10;

    Arena() = default;
    ~Arena();
    Arena(const Arena&) = delete;
    Arena& operator=(const Arena&) = delete;

private:
    friend class SharedText;
    struct Slab;

    // A block of one holder for the text; null when it does not fit a slab.
    Block* blockWith(std::string_view text);
    // Gives the current slab up: the blocks it did not cut no longer count.
    void leaveSlab() noexcept;
    static void dropBlock(Block* block) noexcept;

    Slab* slab_ = nullptr;
    std::size_t used_ = 0;
    std::uint32_t cut_ = 0;
};

}  // namespace Domain::Px11
