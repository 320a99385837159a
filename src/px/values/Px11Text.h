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
    // A byte loop, not find: the parts are a few characters, shorter than
    // a search call costs.
    const char* const data = text.data();
    const std::size_t size = text.size();
    std::size_t from = 0;
    for (std::size_t at = 0;; ++at) {
        if (at != size && data[at] != separator)
            continue;
        if (!piece(trimView(std::string_view(data + from, at - from))) || at == size)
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
