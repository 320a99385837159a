#include "px/values/SharedText.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

using Domain::Px11::SharedText;

namespace {

void expectHolds(const SharedText& t, const std::string& text)
{
    EXPECT_EQ(t.view(), text);
    EXPECT_EQ(t.size(), text.size());
    EXPECT_EQ(t.empty(), text.empty());
    EXPECT_EQ(t.data()[text.size()], '\0');
    EXPECT_EQ(t.view().data(), t.data());  // never null, even when empty
}

}  // namespace

TEST(SharedTextTest, CopiesShareOneBlockAndEmptyHoldsNone)
{
    static_assert(sizeof(SharedText) == 8);
    const SharedText empty;
    expectHolds(empty, "");
    EXPECT_EQ(empty.holders(), 0u);
    EXPECT_EQ(SharedText("").holders(), 0u);
    EXPECT_EQ(SharedText(std::string()).holders(), 0u);

    const std::string line = "N1,1,1,1,1001.0,500012.50,6200001.25,,,,,";
    SharedText a(line);
    expectHolds(a, line);
    EXPECT_EQ(a.holders(), 1u);
    {
        const SharedText b(a);
        SharedText c;
        c = b;
        EXPECT_EQ(a.holders(), 3u);
        EXPECT_EQ(b.data(), a.data());
        EXPECT_EQ(c.data(), a.data());
        EXPECT_EQ(c, line);
    }
    EXPECT_EQ(a.holders(), 1u);

    SharedText moved(std::move(a));
    expectHolds(moved, line);
    expectHolds(a, "");  // NOLINT: a moved-from text is empty
    EXPECT_EQ(moved.holders(), 1u);

    SharedText moveAssigned("other");
    moveAssigned = std::move(moved);
    expectHolds(moveAssigned, line);
    EXPECT_EQ(moveAssigned.holders(), 1u);

    std::ostringstream out;
    out << moveAssigned;
    EXPECT_EQ(out.str(), line);
}

TEST(SharedTextTest, SelfAssignmentKeepsTheText)
{
    SharedText t("a line of text");
    SharedText& same = t;
    t = same;
    expectHolds(t, "a line of text");
    EXPECT_EQ(t.holders(), 1u);
    t = std::move(same);
    expectHolds(t, "a line of text");
    EXPECT_EQ(t.holders(), 1u);
}

// A text held alone is written over in its block while it fits; a shared
// one is never changed through a copy.
TEST(SharedTextTest, AssignWritesIntoTheBlockOnlyWhenHeldAlone)
{
    SharedText t("N1,1,1,1,1001.0,500012.50");
    const char* block = t.data();
    t.assign("N1,1,1,1,1002.0");
    EXPECT_EQ(t.data(), block);
    expectHolds(t, "N1,1,1,1,1002.0");
    t.assign("N1,1,1,1,1003.0,500037.50");
    EXPECT_EQ(t.data(), block);

    const SharedText kept(t);
    t.assign("N1,1,1,1,1004.0");
    EXPECT_NE(t.data(), block);
    expectHolds(t, "N1,1,1,1,1004.0");
    expectHolds(kept, "N1,1,1,1,1003.0,500037.50");
    EXPECT_EQ(kept.holders(), 1u);

    t.assign("a longer line than the block has room for");
    expectHolds(t, "a longer line than the block has room for");
    t.assign(t.view().substr(2, 6));  // a part of itself
    expectHolds(t, "longer");
    t.assign("");
    expectHolds(t, "");
    EXPECT_EQ(t.holders(), 0u);
}

// A text whose block its known sharers hold with it is written there, all
// of them then holding the new text; one more holder (a copy kept
// elsewhere) keeps the old text, and the new one takes a block of its own.
TEST(SharedTextTest, AssignSharedWritesIntoTheBlockOnlyWhenHeldByTheSharers)
{
    SharedText t("N1,1,1,1,1001.0,500012.50");
    const char* block = t.data();
    SharedText entity(t);
    t.assignShared("N1,1,1,1,1002.0", 2);
    EXPECT_EQ(t.data(), block);
    expectHolds(t, "N1,1,1,1,1002.0");
    expectHolds(entity, "N1,1,1,1,1002.0");
    EXPECT_EQ(t.holders(), 2u);

    const SharedText kept(t);
    t.assignShared("N1,1,1,1,1003.0", 2);
    EXPECT_NE(t.data(), block);
    expectHolds(t, "N1,1,1,1,1003.0");
    expectHolds(kept, "N1,1,1,1,1002.0");
    expectHolds(entity, "N1,1,1,1,1002.0");
    EXPECT_EQ(kept.holders(), 2u);
    EXPECT_EQ(t.holders(), 1u);

    // Alone, as assign; beyond the room, a block of its own.
    block = t.data();
    t.assignShared("N1,1,1,1,1004.0", 1);
    EXPECT_EQ(t.data(), block);
    expectHolds(t, "N1,1,1,1,1004.0");
    t.assignShared("a longer line than the block has room for", 1);
    expectHolds(t, "a longer line than the block has room for");
    t.assignShared("", 1);
    EXPECT_EQ(t.holders(), 0u);
}

// Copies made and dropped on several threads leave the count right: the
// last holder frees the block once (the sanitizer build sees a double free
// or a leak).
TEST(SharedTextTest, CopiesOnSeveralThreads)
{
    const SharedText text("shared between threads, longer than fifteen");
    std::vector<std::thread> threads;
    for (int i = 0; i < 4; ++i)
        threads.emplace_back([&text] {
            std::vector<SharedText> copies;
            for (int k = 0; k < 10000; ++k) {
                copies.push_back(text);
                if (k % 3 == 0)
                    copies.pop_back();
            }
        });
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(text.holders(), 1u);
    expectHolds(text, "shared between threads, longer than fifteen");
}

// Texts cut from an arena behave as heap ones: copies share the block, a
// text held alone is written over while it fits, a shared one never. The
// arena may go before its texts; a text too long for a slab takes a heap
// block. The sanitizer build sees a slab freed twice or never.
TEST(SharedTextTest, ArenaTextsAreSharedAndWrittenOverAsHeapOnes)
{
    std::vector<SharedText> kept;
    SharedText line;
    {
        SharedText::Arena arena;
        const std::string first = "N1,1,1,1,1001,500000.0,6000000.0,,54.1,3.0,,";
        line.assign(first, arena);
        expectHolds(line, first);
        const char* block = line.data();
        line.assign("N1,1,1,1,1002", arena);
        EXPECT_EQ(line.data(), block);  // held alone: written in place
        expectHolds(line, "N1,1,1,1,1002");

        // Each line kept by a copy: the next takes a new block, one behind
        // the other, over many slabs.
        for (int i = 0; i < 20000; ++i) {
            line.assign("N1,1,1,1," + std::to_string(1001 + i) + ",500000.5,6000000.0,,54.1,3.0,,", arena);
            kept.push_back(line);
            EXPECT_EQ(line.holders(), 2u);
        }
        EXPECT_NE(kept[0].data(), kept[1].data());
        // 12 bytes of count and sizes, 44 characters and '\0' rounded to 4.
        EXPECT_EQ(kept[2].data(), kept[1].data() + 60);

        const std::string longText(SharedText::Arena::SLAB_BYTES, 'x');
        SharedText big;
        big.assign(longText, arena);
        expectHolds(big, longText);
        big.assign(big.view().substr(10, 20), arena);  // a part of itself, in place
        expectHolds(big, std::string(20, 'x'));
        big.assign("", arena);
        expectHolds(big, "");
        EXPECT_EQ(big.holders(), 0u);
    }
    for (int i = 0; i < 20000; i += 1999)
        expectHolds(kept[static_cast<std::size_t>(i)],
                    "N1,1,1,1," + std::to_string(1001 + i) + ",500000.5,6000000.0,,54.1,3.0,,");
    // Dropped in another order than cut: every other one first.
    for (std::size_t i = 0; i < kept.size(); i += 2)
        kept[i] = SharedText();
    kept.clear();
    expectHolds(line, "N1,1,1,1,21000,500000.5,6000000.0,,54.1,3.0,,");
    EXPECT_EQ(line.holders(), 1u);
}

// Arena texts copied and dropped on several threads while the arena goes
// on cutting on its own: each slab is freed once, by whoever drops last.
TEST(SharedTextTest, ArenaTextsDroppedOnSeveralThreads)
{
    SharedText::Arena arena;
    std::vector<SharedText> texts(8000);
    for (std::size_t i = 0; i < texts.size(); ++i)
        texts[i].assign("a line of the arena, number " + std::to_string(i), arena);
    std::vector<std::thread> threads;
    for (std::size_t part = 0; part < 4; ++part)
        threads.emplace_back([&texts, part] {
            for (std::size_t i = part; i < texts.size(); i += 4) {
                const SharedText copy(texts[i]);
                texts[i] = SharedText();
                EXPECT_EQ(copy.holders(), 1u);
            }
        });
    SharedText more;
    for (int i = 0; i < 5000; ++i) {
        more.assign("cut while the others drop " + std::to_string(i), arena);
        const SharedText keep(more);
    }
    for (std::thread& t : threads)
        t.join();
    expectHolds(more, "cut while the others drop 4999");
}
