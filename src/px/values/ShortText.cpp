/*
 * Makes, refills and releases the pooled block of a text too long for its own 16 bytes. A block is
 * made only for more than IN_PLACE characters and then kept for shorter texts too, until a longer
 * text, a move or the destructor ends its use here.
 */
#include "px/values/ShortText.h"

#include "px/values/BlockPool.h"

#include <limits>
#include <new>
#include <stdexcept>

namespace Domain::Px11 {

namespace {

constexpr std::size_t MAX_SIZE = std::numeric_limits<std::uint32_t>::max() - 1;

}  // namespace

// Overwrites the bytes without releasing a block held before, so release must come first.
void ShortText::adopt(BlockHead* head) noexcept
{
    std::memcpy(bytes_, &head, sizeof head);
    bytes_[IN_PLACE] = static_cast<char>(ON_HEAP);
}

void ShortText::release() noexcept
{
    if (onHeap()) {
        BlockHead* head = block();
        // The byte count must match the one allocated, so it is taken from the capacity, which
        // stays fixed: a 21-character text took 8 + 21 + 1 = 30 bytes and gives back 30 even when
        // since cut to 5.
        BlockPool::release(head, sizeof(BlockHead) + head->capacity + 1);
        setInPlaceSize(0);
    }
}

ShortText::BlockHead* ShortText::blockWith(std::string_view text)
{
    if (text.size() > MAX_SIZE)
        throw std::length_error("text too long");
    const auto size = static_cast<std::uint32_t>(text.size());
    auto* head = new (BlockPool::allocate(sizeof(BlockHead) + size + 1)) BlockHead{size, size};
    char* chars = reinterpret_cast<char*>(head + 1);
    std::memcpy(chars, text.data(), size);
    chars[size] = '\0';
    return head;
}

void ShortText::initialise(std::string_view text)
{
    if (text.size() <= IN_PLACE) {
        copyShortText(bytes_, text.data(), text.size());
        setInPlaceSize(text.size());
    } else {
        adopt(blockWith(text));
    }
}

void ShortText::assignOther(std::string_view text)
{
    if (text.size() <= capacity()) {
        // In place or in the held block; the text may overlap this one. A
        // field's text, most often short, is moved in words.
        char* chars = onHeap() ? heapChars() : bytes_;
        if (text.size() <= 16)
            copyShortText(chars, text.data(), text.size());
        else
            std::memmove(chars, text.data(), text.size());
        if (onHeap()) {
            block()->size = static_cast<std::uint32_t>(text.size());
            chars[text.size()] = '\0';
        } else {
            setInPlaceSize(text.size());
        }
        return;
    }
    // Exactly the room the text needs: field texts are read once, not grown.
    BlockHead* head = blockWith(text);  // before release: the text may be this one
    // A throw in blockWith has by now been ruled out, so a failed assign leaves the old text
    // whole.
    release();
    adopt(head);
}

void ShortText::assignIntoBlock(std::string_view text) noexcept
{
    BlockHead* const head = block();
    char* const chars = reinterpret_cast<char*>(head + 1);
    copyShortText(chars, text.data(), text.size());
    // Written after the copy, as the text may lie in this block: for its characters 3 to 7, a '\0'
    // put at index 5 first would overwrite one still to be copied.
    chars[text.size()] = '\0';
    head->size = static_cast<std::uint32_t>(text.size());
}

void ShortText::clearBlock() noexcept
{
    block()->size = 0;
    heapChars()[0] = '\0';
}

std::size_t ShortText::capacity() const noexcept
{
    return onHeap() ? block()->capacity : IN_PLACE;
}

}  // namespace Domain::Px11
