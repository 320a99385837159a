#include "px/values/SharedText.h"

#include <cstring>
#include <limits>
#include <new>
#include <ostream>
#include <stdexcept>

namespace Domain::Px11 {

SharedText::SharedText(std::string_view text) : block_(text.empty() ? nullptr : blockWith(text)) {}

SharedText::Block* SharedText::blockWith(std::string_view text)
{
    if (text.size() >= std::numeric_limits<std::uint32_t>::max())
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
    if (block_ && block_->holders.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        block_->~Block();
        ::operator delete(block_);
    }
    block_ = nullptr;
}

SharedText& SharedText::operator=(const SharedText& other) noexcept
{
    if (block_ != other.block_) {
        other.hold();
        drop();
        block_ = other.block_;
    }
    return *this;
}

SharedText& SharedText::operator=(SharedText&& other) noexcept
{
    if (this != &other) {
        drop();
        block_ = other.block_;
        other.block_ = nullptr;
    }
    return *this;
}

void SharedText::assign(std::string_view text)
{
    if (block_ && block_->holders.load(std::memory_order_acquire) == 1 && text.size() <= block_->capacity &&
        !text.empty()) {
        std::memmove(chars(), text.data(), text.size());
        block_->size = static_cast<std::uint32_t>(text.size());
        chars()[text.size()] = '\0';
        return;
    }
    Block* fresh = text.empty() ? nullptr : blockWith(text);  // before drop: the text may be this one
    drop();
    block_ = fresh;
}

std::ostream& operator<<(std::ostream& out, const SharedText& text)
{
    return out << text.view();
}

}  // namespace Domain::Px11
