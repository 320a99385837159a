#pragma once

// Message texts made in one piece: the parts' lengths are summed, the text
// is allocated once and the parts appended. Numbers are written in place,
// with the digits std::to_string gives.

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>

namespace Domain {

class PxNumberText {
public:
    explicit PxNumberText(std::int64_t number)
        : size_(static_cast<std::size_t>(std::to_chars(digits_, digits_ + sizeof digits_, number).ptr - digits_))
    {
    }
    operator std::string_view() const { return {digits_, size_}; }  // NOLINT: a number text stands for its text

private:
    char digits_[24];
    std::size_t size_;
};

inline std::string pxMessageText(std::initializer_list<std::string_view> parts)
{
    std::size_t size = 0;
    for (const std::string_view part : parts)
        size += part.size();
    std::string text(size, '\0');
    char* out = text.data();
    for (const std::string_view part : parts) {
        if (!part.empty())
            std::memcpy(out, part.data(), part.size());
        out += part.size();
    }
    return text;
}

}  // namespace Domain
