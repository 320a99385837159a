#pragma once

// A text of 16 bytes: up to 15 characters held in place, longer texts in
// one heap block (from BlockPool: date-time texts of 21 to 23 characters
// are made and dropped for every field that holds one). The field texts of P1/11-family records are mostly a few
// characters, and a million preplot entities hold seven each, so a text
// that needs no allocation and half the room of a std::string pays.
//
// Copies are deep (a copy of a short text is short again, whatever room its
// source held); moves take the block. Assigning keeps the room already
// held, as std::string does, so a reused text does not allocate again. The
// characters are always followed by a '\0'. Texts up to 4 GiB; a longer
// one throws std::length_error, as running out of memory throws
// std::bad_alloc. Not thread-safe beyond what a std::string is.

#include "px/values/Px11Text.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace Domain::Px11 {

class ShortText {
public:
    static constexpr std::size_t IN_PLACE = 15;

    ShortText() noexcept { setInPlaceSize(0); }
    ShortText(std::string_view text) { initialise(text); }  // NOLINT: a text stands for its characters
    ShortText(const char* text) : ShortText(std::string_view(text)) {}  // NOLINT
    ShortText(const ShortText& other)
    {
        // A text in place is copied whole, its unused bytes with it.
        if (other.onHeap())
            initialise(other.view());
        else
            std::memcpy(bytes_, other.bytes_, sizeof bytes_);
    }
    ShortText(ShortText&& other) noexcept
    {
        std::memcpy(bytes_, other.bytes_, sizeof bytes_);
        other.setInPlaceSize(0);
    }
    ~ShortText() { release(); }

    ShortText& operator=(const ShortText& other)
    {
        if (this != &other)
            assign(other.view());
        return *this;
    }
    ShortText& operator=(ShortText&& other) noexcept
    {
        if (this != &other) {
            release();
            std::memcpy(bytes_, other.bytes_, sizeof bytes_);
            other.setInPlaceSize(0);
        }
        return *this;
    }
    ShortText& operator=(std::string_view text)
    {
        assign(text);
        return *this;
    }
    ShortText& operator=(const char* text) { return *this = std::string_view(text); }

    // The text may be a part of this one.
    void assign(std::string_view text)
    {
        if (text.size() > IN_PLACE) {
            assignOther(text);
        } else if (!onHeap()) {
            copyShortText(bytes_, text.data(), text.size());
            setInPlaceSize(text.size());
        } else {
            assignIntoBlock(text);
        }
    }
    // Empty, the room kept.
    void clear() noexcept
    {
        if (onHeap())
            clearBlock();
        else
            setInPlaceSize(0);
    }

    std::string_view view() const noexcept
    {
        return onHeap() ? std::string_view(heapChars(), heapSize()) : std::string_view(bytes_, inPlaceSize());
    }
    operator std::string_view() const noexcept { return view(); }  // NOLINT
    std::string str() const { return std::string(view()); }
    const char* data() const noexcept { return onHeap() ? heapChars() : bytes_; }
    // The characters are always followed by a NUL.
    const char* c_str() const noexcept { return data(); }
    std::size_t size() const noexcept { return onHeap() ? heapSize() : inPlaceSize(); }
    bool empty() const noexcept { return size() == 0; }
    // Characters it holds without allocating.
    std::size_t capacity() const noexcept;

    friend bool operator==(const ShortText& a, const ShortText& b) noexcept { return a.view() == b.view(); }
    friend bool operator==(const ShortText& a, std::string_view b) noexcept { return a.view() == b; }
    friend bool operator==(const ShortText& a, const std::string& b) noexcept { return a.view() == b; }
    friend bool operator==(const ShortText& a, const char* b) noexcept { return a.view() == b; }

private:
    // bytes_[15]: IN_PLACE - size for a text in place (so that a 15-character
    // text ends in '\0'), ON_HEAP for one in a block; then bytes_[0..7] hold
    // the block's address. A block: its size and capacity, then the
    // characters and '\0'.
    static constexpr unsigned char ON_HEAP = 0x80;
    struct BlockHead {
        std::uint32_t size;
        std::uint32_t capacity;
    };

    bool onHeap() const noexcept { return static_cast<unsigned char>(bytes_[IN_PLACE]) == ON_HEAP; }
    std::size_t inPlaceSize() const noexcept { return IN_PLACE - static_cast<unsigned char>(bytes_[IN_PLACE]); }
    void setInPlaceSize(std::size_t size) noexcept
    {
        bytes_[size] = '\0';
        bytes_[IN_PLACE] = static_cast<char>(IN_PLACE - size);
    }
    BlockHead* block() const noexcept
    {
        BlockHead* head = nullptr;
        std::memcpy(&head, bytes_, sizeof head);
        return head;
    }
    std::size_t heapSize() const noexcept { return block()->size; }
    char* heapChars() const noexcept { return reinterpret_cast<char*>(block() + 1); }

    void initialise(std::string_view text);
    // assign for a text longer than IN_PLACE.
    void assignOther(std::string_view text);
    // assign for a text of at most IN_PLACE characters into the block held,
    // which has room for more (a block is made for a longer text only): as
    // when the texts of one field vary in length from line to line.
    void assignIntoBlock(std::string_view text) noexcept;
    void clearBlock() noexcept;
    // A block holding exactly the text.
    static BlockHead* blockWith(std::string_view text);
    void adopt(BlockHead* head) noexcept;
    void release() noexcept;

    alignas(8) char bytes_[16];
};

}  // namespace Domain::Px11
