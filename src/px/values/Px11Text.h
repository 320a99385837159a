#pragma once

// Cutting the ";"- and "&"-separated parts of one field without building
// lists on the way: the hot path of every record line.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace Domain::Px11 {

// Up to 16 characters from from to to, all read before any is written, so
// the two may overlap: a few word moves instead of a call to memmove.
inline void copyShortText(char* to, const char* from, std::size_t n) noexcept
{
    if (n >= 8) {
        std::uint64_t head = 0, tail = 0;
        std::memcpy(&head, from, 8);
        std::memcpy(&tail, from + n - 8, 8);
        std::memcpy(to, &head, 8);
        std::memcpy(to + n - 8, &tail, 8);
    } else if (n >= 4) {
        std::uint32_t head = 0, tail = 0;
        std::memcpy(&head, from, 4);
        std::memcpy(&tail, from + n - 4, 4);
        std::memcpy(to, &head, 4);
        std::memcpy(to + n - 4, &tail, 4);
    } else if (n > 0) {
        const char first = from[0], middle = from[n / 2], last = from[n - 1];
        to[0] = first;
        to[n / 2] = middle;
        to[n - 1] = last;
    }
}

// 17 to 32 characters from from to to, all read before any is written:
// the first and the last 16, overlapping.
inline void copyMiddleText(char* to, const char* from, std::size_t n) noexcept
{
    char head[16];
    char tail[16];
    std::memcpy(head, from, 16);
    std::memcpy(tail, from + n - 16, 16);
    std::memcpy(to, head, 16);
    std::memcpy(to + n - 16, tail, 16);
}

// to = from, to's room kept (from may be a part of to). A text of up to 32
// characters and no longer than to's own, as where a record's field text
// serves the same field of the next line of its kind, is moved in words
// without a call.
inline void assignFieldText(std::string& to, std::string_view from)
{
    const std::size_t n = from.size();
    if (n <= 16 && n <= to.size()) {
        copyShortText(to.data(), from.data(), n);
        to.erase(n);
    } else if (n <= 32 && n <= to.size()) {
        copyMiddleText(to.data(), from.data(), n);
        to.erase(n);
    } else {
        to.assign(from.data(), n);
    }
}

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

// Whether the part's characters are those at at and none of them is the
// separator: a part of up to 16 characters compared and searched a few
// words at a time, without a call.
[[gnu::always_inline]] inline bool isPartAt(std::string_view part, const char* at, char separator) noexcept
{
    const std::size_t n = part.size();
    const char* const p = part.data();
    // Whether a byte of word is the separator's (exact: no byte is taken
    // for one that is not).
    const auto holds = [separator](auto word) {
        using Word = decltype(word);
        constexpr Word ones = static_cast<Word>(~Word{0}) / 0xFF;
        const Word x = word ^ static_cast<Word>(ones * static_cast<Word>(static_cast<unsigned char>(separator)));
        return ((x - ones) & ~x & static_cast<Word>(ones << 7)) != 0;
    };
    const auto load = [](const char* from, auto word) {
        std::memcpy(&word, from, sizeof word);
        return word;
    };
    if (n >= 8 && n <= 16) {
        const std::uint64_t head = load(p, std::uint64_t{}), tail = load(p + n - 8, std::uint64_t{});
        return head == load(at, std::uint64_t{}) && tail == load(at + n - 8, std::uint64_t{}) && !holds(head)
            && !holds(tail);
    }
    if (n >= 4 && n < 8) {
        const std::uint32_t head = load(p, std::uint32_t{}), tail = load(p + n - 4, std::uint32_t{});
        return head == load(at, std::uint32_t{}) && tail == load(at + n - 4, std::uint32_t{}) && !holds(head)
            && !holds(tail);
    }
    if (n < 4) {
        // The first, middle and last are all of up to three.
        return n == 0
            || (p[0] == at[0] && p[n / 2] == at[n / 2] && p[n - 1] == at[n - 1] && p[0] != separator
                && p[n / 2] != separator && p[n - 1] != separator);
    }
    return std::memcmp(p, at, n) == 0 && std::memchr(p, separator, n) == nullptr;
}

// Calls piece(view) for each trimmed part between separators: always the
// separator count plus one parts, empty ones included, as Utils::split with
// trimming gives them. piece returns false to stop early. Inline: its
// callers walk a record's extension values a line.
template <class Piece>
[[gnu::always_inline]] inline void forEachTrimmedPart(std::string_view text, char separator, Piece&& piece)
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

}  // namespace Domain::Px11
