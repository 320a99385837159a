#pragma once

// Cutting the ";"- and "&"-separated parts of one field without building
// lists on the way: the hot path of every record line.

#include <cstddef>
#include <string_view>

namespace Domain::Px11 {

// The text without leading and trailing characters of codes up to 32, as
// Utils::trim cuts it.
constexpr std::string_view trimView(std::string_view text)
{
    std::size_t b = 0, e = text.size();
    while (b < e && static_cast<unsigned char>(text[b]) <= 32)
        ++b;
    while (e > b && static_cast<unsigned char>(text[e - 1]) <= 32)
        --e;
    return text.substr(b, e - b);
}

// Calls piece(view) for each trimmed part between separators: always the
// separator count plus one parts, empty ones included, as Utils::split with
// trimming gives them. piece returns false to stop early.
template <class Piece>
void forEachTrimmedPart(std::string_view text, char separator, Piece piece)
{
    std::size_t from = 0;
    for (;;) {
        const std::size_t at = text.find(separator, from);
        const std::string_view part = text.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from);
        if (!piece(trimView(part)) || at == std::string_view::npos)
            return;
        from = at + 1;
    }
}

inline std::size_t partCount(std::string_view text, char separator)
{
    std::size_t n = 1;
    for (char c : text)
        n += c == separator;
    return n;
}

}  // namespace Domain::Px11
