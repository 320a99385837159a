// A record the factory reuses for the next line of its kind reads that line
// into the room its earlier lines left: once the longest line of a file's
// shapes has been read, a line takes no heap block of its own, whatever its
// number of entries and its list fields. The blocks this thread asks for
// are counted by the operator new below (the aligned one, which the room of
// the lines takes its slabs from, is not counted).

#include "RecordCases.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <string>
#include <vector>

namespace {

thread_local std::size_t heapBlocks = 0;

}  // namespace

void* operator new(std::size_t bytes)
{
    ++heapBlocks;
    if (void* block = std::malloc(bytes == 0 ? 1 : bytes))
        return block;
    throw std::bad_alloc();
}

void operator delete(void* block) noexcept
{
    std::free(block);
}

void operator delete(void* block, std::size_t /*bytes*/) noexcept
{
    std::free(block);
}

namespace {

// A preplot point with a record extension field of two values.
std::string point(int number)
{
    return "," + std::to_string(1000 + number) + "," + std::to_string(500000 + number) + ".25,6000000.50,,54.10000,"
         + std::to_string(3 + number) + ".00001,,0." + std::to_string(number) + ";S" + std::to_string(number);
}

std::string preplotLine(int points)
{
    std::string line = "N1,1,1001,1";
    for (int p = 1; p <= points; ++p)
        line += point(p);
    return line;
}

}  // namespace

TEST(PxRecordHeapRoom, ALineOfAKindReadBeforeTakesNoHeapBlock)
{
    PxGeneratedTest::registerClassesOnce();
    // Points taking turns, longer and shorter lines; positions, perimeter
    // points of extension fields and comments (the rest of their line)
    // between them.
    const std::vector<std::string> lines = {
        preplotLine(3),
        preplotLine(1),
        preplotLine(2),
        "P1,1,L1001,PL1001,1001,1001,1,1234.5,1,V1,1,,500000.00,6000000.00,,54.146945870,3.000000000,,,,,,,,,,0.5;S1",
        preplotLine(1),
        "M1,1,1,1,7,1,500000.00,6000000.00,,54.10000000,3.00000000,,0.25;1",
        preplotLine(3),
        "CC,0,0,0,line 1001 shot to 1003, the gun string 2 on the port side",
        preplotLine(1),
        "CC,0,0,0,short",
        "P1,1,L1001,PL1001,1002,1002,1,1234.5,1,V1,1,,500001.00,6000001.00,,54.146945880,3.000000010,,,,,,,,,,",
        preplotLine(2),
    };
    Domain::PxRecordFactory factory(2);
    factory.setKeepsEveryRead(false);
    const auto readAll = [&] {
        for (std::size_t i = 0; i < lines.size(); ++i) {
            Domain::PxRecord* record = &factory.readRecord(lines[i], static_cast<std::int32_t>(i + 1));
            ASSERT_TRUE(record->isValid()) << lines[i] << "\n" << record->statusText();
            // As the reader gives back a record it does not keep.
            record->releaseEntityLines();
        }
    };
    readAll();
    const std::size_t before = heapBlocks;
    readAll();
    readAll();
    EXPECT_EQ(heapBlocks - before, 0u);
}
