#include "px/values/Px11Text.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using Domain::Px11::assignFieldText;

namespace {

// Distinct characters, so that a byte moved to the wrong place shows.
std::string textOf(std::size_t n, char first)
{
    std::string text;
    for (std::size_t i = 0; i < n; ++i)
        text.push_back(static_cast<char>(first + static_cast<char>(i % 26)));
    return text;
}

}  // namespace

// Every length up to past the word moves, into texts shorter, as long and
// longer: the result is the text, ended by '\0', and the room is kept.
TEST(Px11TextTest, FieldTextAssignedOverAnEarlierOne)
{
    for (std::size_t held = 0; held <= 20; ++held)
        for (std::size_t n = 0; n <= 20; ++n) {
            SCOPED_TRACE(std::to_string(held) + " over " + std::to_string(n));
            std::string to = textOf(held, 'a');
            to.reserve(32);
            const std::size_t room = to.capacity();
            const std::string from = textOf(n, 'A');
            assignFieldText(to, from);
            EXPECT_EQ(to, from);
            EXPECT_EQ(to.c_str()[n], '\0');
            EXPECT_EQ(to.capacity(), room);
        }
}

// A part of the text itself, from every place: the bytes are all read
// before any is written.
TEST(Px11TextTest, FieldTextAssignedFromAPartOfItself)
{
    for (std::size_t held = 1; held <= 20; ++held)
        for (std::size_t at = 0; at < held; ++at)
            for (std::size_t n = 0; at + n <= held; ++n) {
                std::string to = textOf(held, 'a');
                const std::string expected = to.substr(at, n);
                assignFieldText(to, std::string_view(to).substr(at, n));
                EXPECT_EQ(to, expected) << held << " " << at << " " << n;
            }
}

// Every length up to past the word compares, against the plain comparison
// and search: the same text, one byte differing at each place, the
// separator at each place of the part (in the text too), and a byte whose
// lower bits are the separator's.
TEST(Px11TextTest, PartFoundAtItsPlaceWithoutTheSeparator)
{
    using Domain::Px11::isPartAt;
    const auto reference = [](std::string_view part, std::string_view at) {
        return part == at.substr(0, part.size()) && part.find(';') == std::string_view::npos;
    };
    for (std::size_t n = 0; n <= 20; ++n) {
        const std::string part = textOf(n, 'a');
        std::vector<std::pair<std::string, std::string>> cases = {{part, part + ";x"}};
        for (std::size_t i = 0; i < n; ++i) {
            std::string other = part;
            other[i] = 'Z';
            cases.push_back({part, other});
            std::string withSeparator = part;
            withSeparator[i] = ';';
            cases.push_back({withSeparator, withSeparator});
            std::string near = part;
            near[i] = static_cast<char>(';' | 0x80);
            cases.push_back({near, near});
        }
        for (const auto& [p, text] : cases) {
            SCOPED_TRACE(p + " at " + text);
            EXPECT_EQ(isPartAt(p, text.data(), ';'), reference(p, text));
        }
    }
}
