#include "px/values/Px11Text.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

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
