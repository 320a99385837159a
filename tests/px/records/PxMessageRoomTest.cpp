#include "px/records/PxMessageText.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using Domain::pxGiveBackMessages;
using Domain::pxMessageRoom;

// Takes texts until the room hands out one with no room of its own.
std::vector<std::string> takeAll()
{
    std::vector<std::string> taken;
    for (;;) {
        std::string text = pxMessageRoom();
        if (text.capacity() <= std::string().capacity())
            return taken;
        taken.push_back(std::move(text));
    }
}

std::vector<std::string> messages(std::size_t count, std::size_t length)
{
    std::vector<std::string> list;
    for (std::size_t i = 0; i < count; ++i)
        list.push_back(std::string(length, static_cast<char>('a' + i % 26)));
    return list;
}

std::set<const char*> buffersOf(const std::vector<std::string>& texts)
{
    std::set<const char*> buffers;
    for (const std::string& text : texts)
        buffers.insert(text.data());
    return buffers;
}

TEST(PxMessageRoom, TextsGivenBackAreTakenOnceEachEmptyAndAsTheyWere)
{
    takeAll();
    // Two lists given back while the room is empty and while it holds texts,
    // then part of the room taken before a third: every text's room is handed
    // out exactly once, empty.
    std::vector<std::string> first = messages(6, 40);
    std::vector<std::string> second = messages(3, 60);
    std::set<const char*> given = buffersOf(first);
    given.merge(buffersOf(second));
    pxGiveBackMessages(first);
    pxGiveBackMessages(second);
    EXPECT_TRUE(first.empty());
    EXPECT_TRUE(second.empty());

    std::vector<std::string> taken;
    for (int i = 0; i < 4; ++i)
        taken.push_back(pxMessageRoom());
    std::vector<std::string> third = messages(2, 30);
    given.merge(buffersOf(third));
    pxGiveBackMessages(third);
    EXPECT_TRUE(third.empty());
    for (std::string& text : takeAll())
        taken.push_back(std::move(text));

    ASSERT_EQ(taken.size(), 11u);
    for (const std::string& text : taken)
        EXPECT_TRUE(text.empty());
    EXPECT_EQ(buffersOf(taken), given);
}

TEST(PxMessageRoom, KeepsNeitherLargeNorRoomlessTextsNorMoreThanItsBound)
{
    takeAll();
    // Given back into an empty room (the whole list at once) and into one
    // that still holds texts (text by text): neither keeps a text grown large
    // or one without room of its own.
    for (const bool roomHoldsTexts : {false, true}) {
        SCOPED_TRACE(roomHoldsTexts);
        if (roomHoldsTexts) {
            std::vector<std::string> held = messages(1, 40);
            pxGiveBackMessages(held);
        }
        std::vector<std::string> list = messages(2, 50);
        list.push_back(std::string(4000, 'x'));
        list.push_back("short");
        pxGiveBackMessages(list);
        const std::vector<std::string> taken = takeAll();
        EXPECT_EQ(taken.size(), roomHoldsTexts ? 3u : 2u);
        for (const std::string& text : taken)
            EXPECT_LE(text.capacity(), 256u);
    }
    // A long list into a room that holds texts: no more than the bound kept.
    std::vector<std::string> held = messages(1, 40);
    pxGiveBackMessages(held);
    std::vector<std::string> many = messages(1000, 40);
    pxGiveBackMessages(many);
    EXPECT_EQ(takeAll().size(), 256u);
}

TEST(PxMessageRoom, MessageTextsWrittenIntoTakenRoom)
{
    takeAll();
    std::vector<std::string> list = messages(1, 80);
    const char* const buffer = list.front().data();
    pxGiveBackMessages(list);
    const std::string text = Domain::pxMessageText("Line ", Domain::PxNumberText(42), ": not defined");
    EXPECT_EQ(text, "Line 42: not defined");
    EXPECT_EQ(text.data(), buffer);
}

}  // namespace
