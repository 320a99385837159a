/*
 * Tests a list of recently used codes that is kept in an ini file, one section per entity type.
 * Each test works on a file in its own temporary folder, either filled by RecentCodes itself or
 * written by hand with writeText. Results are checked through codes, through the raw file text,
 * and through a second RecentCodes object on the same path, which shows what was really saved.
 */
#include "epsgdb/RecentCodes.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace Domain::EPSG;
using Codes = std::vector<std::int32_t>;

namespace {

class RecentCodesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The random suffix keeps test runs at the same time from sharing a folder.
        folder_ = fs::temp_directory_path() / ("recent-codes-" + std::to_string(std::random_device{}()));
        fs::create_directories(folder_);
        path = (folder_ / "recent_codes.ini").string();
    }
    void TearDown() override
    {
        // With an error_code, remove_all reports a failure there and does not throw, so a leftover
        // folder does not fail the test.
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }

    // Binary mode keeps the \r\n line ends as given. The temporary stream closes at the end of the
    // statement, so the text is on disk before a RecentCodes object reads it.
    void writeText(const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
    std::string readText() const
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    fs::path folder_;
    std::string path;
};

TEST_F(RecentCodesTest, AddPutsTheCodeFirstOnce)
{
    RecentCodes recent(path, EntityType::CRS);
    EXPECT_TRUE(recent.codes().empty());
    for (int code : {4326, 32631, 27700})
        ASSERT_TRUE(recent.add(code));
    EXPECT_EQ(recent.codes(), (Codes{27700, 32631, 4326}));
    // Adding a known code moves it to the front: 32631 leaves second place and the length stays
    // three.
    ASSERT_TRUE(recent.add(32631));
    EXPECT_EQ(recent.codes(), (Codes{32631, 27700, 4326}));
    EXPECT_TRUE(recent.errorText().empty());

    // Saved at once, in the list convention of the settings file.
    const std::string text = readText();
    EXPECT_NE(text.find("[RECENT_CRS]"), std::string::npos);
    EXPECT_NE(text.find("Codes_Count=3"), std::string::npos);
    EXPECT_NE(text.find("Codes_0=32631"), std::string::npos);
    EXPECT_NE(text.find("Codes_2=4326"), std::string::npos);
    EXPECT_EQ(RecentCodes(path, EntityType::CRS).codes(), (Codes{32631, 27700, 4326}));
}

TEST_F(RecentCodesTest, KeepsTheNewestHundred)
{
    // The 101st code pushes out the oldest, leaving 101 down to 2. Entries are numbered from zero,
    // so the last key is Codes_99 and Codes_100 must not appear.
    RecentCodes recent(path, EntityType::Datum);
    for (int code = 1; code <= 101; ++code)
        ASSERT_TRUE(recent.add(code));
    const Codes codes = recent.codes();
    ASSERT_EQ(codes.size(), 100u);
    EXPECT_EQ(codes.front(), 101);
    EXPECT_EQ(codes.back(), 2);  // 1 has dropped out
    EXPECT_NE(readText().find("Codes_Count=100"), std::string::npos);
    EXPECT_EQ(readText().find("Codes_100="), std::string::npos);
}

TEST_F(RecentCodesTest, ReadsHandWrittenLists)
{
    // Without a count the keys 0 to 99 are tried, so Codes_100 is ignored. A negative count means
    // an empty list even if entries exist, and an entry that is no number is read as 0 and keeps
    // its place.
    const struct {
        const char* section;
        Codes expected;
    } cases[] = {
        // No count: up to 100 entries, missing ones skipped without a gap.
        {"Codes_0=10\r\nCodes_1=11\r\nCodes_2=12\r\nCodes_3=13\r\n", {10, 11, 12, 13}},
        {"Codes_0=10\r\nCodes_5=15\r\nCodes_99=99\r\nCodes_100=100\r\n", {10, 15, 99}},
        // The count limits the entries read.
        {"Codes_Count=2\r\nCodes_0=10\r\nCodes_1=11\r\nCodes_2=12\r\n", {10, 11}},
        // A huge count reads the entries that exist and no further.
        {"Codes_Count=2147483647\r\nCodes_0=10\r\nCodes_1=11\r\nCodes_250=12\r\n", {10, 11, 12}},
        {"Codes_Count=-5\r\nCodes_0=10\r\n", {}},
        {"Codes_Count=3\r\nCodes_0=10\r\nCodes_1=abc\r\nCodes_2=12\r\n", {10, 0, 12}},
    };
    for (const auto& c : cases) {
        writeText(std::string("[RECENT_CoordOp]\r\n") + c.section);
        // The time limit guards the huge count: trying two thousand million keys one by one would
        // take far longer than a second.
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(RecentCodes(path, EntityType::CoordOp).codes(), c.expected) << c.section;
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1)) << c.section;
    }
}

TEST_F(RecentCodesTest, HugeCountIsRewrittenAsTheRealLength)
{
    writeText("[RECENT_CRS]\r\nCodes_Count=2147483647\r\nCodes_0=10\r\nCodes_1=11\r\n");
    RecentCodes recent(path, EntityType::CRS);
    // Saving replaces the false count by the real length, here the new code plus the two entries
    // read.
    ASSERT_TRUE(recent.add(12));
    EXPECT_EQ(recent.codes(), (Codes{12, 10, 11}));
    EXPECT_NE(readText().find("Codes_Count=3"), std::string::npos);
}

TEST_F(RecentCodesTest, DuplicatesWrittenByHandLoseOnlyTheFirst)
{
    const std::string list = "[RECENT_UOM]\r\nCodes_Count=4\r\nCodes_0=9001\r\nCodes_1=9102\r\n"
                             "Codes_2=9001\r\nCodes_3=9003\r\n";
    writeText(list);
    RecentCodes recent(path, EntityType::UOM);
    // Only the first 9001 is taken out before the code goes to the front. It was already there, so
    // the list looks unchanged and the second 9001 stays.
    ASSERT_TRUE(recent.add(9001));
    EXPECT_EQ(recent.codes(), (Codes{9001, 9102, 9001, 9003}));

    writeText(list);
    ASSERT_TRUE(recent.remove(9001));
    EXPECT_EQ(recent.codes(), (Codes{9102, 9001, 9003}));
}

TEST_F(RecentCodesTest, RemoveOfAnAbsentCodeRewritesTheList)
{
    writeText("[RECENT_PM]\r\nCodes_0=8901\r\nCodes_1=8903\r\n");
    RecentCodes recent(path, EntityType::PM);
    // Removing a code that is not listed still succeeds and saves, which adds the count the
    // hand-written file lacked.
    ASSERT_TRUE(recent.remove(1234));
    EXPECT_EQ(recent.codes(), (Codes{8901, 8903}));
    EXPECT_NE(readText().find("Codes_Count=2"), std::string::npos);
    ASSERT_TRUE(recent.remove(8901));
    EXPECT_EQ(recent.codes(), (Codes{8903}));
}

TEST_F(RecentCodesTest, EntityTypesKeepTheirOwnLists)
{
    // Both objects live at once, as two selection lists of one database.
    RecentCodes crs(path, EntityType::CRS);
    // Both objects write to the same file, so a save may replace only its own section. The calls
    // alternate to show this: the last object, newly read from disk, must still find both CRS
    // codes after the operations were saved.
    RecentCodes operations(path, EntityType::CoordOp);
    EXPECT_EQ(crs.sectionName(), "RECENT_CRS");
    EXPECT_EQ(operations.sectionName(), "RECENT_CoordOp");
    ASSERT_TRUE(crs.add(4326));
    ASSERT_TRUE(operations.add(1173));
    ASSERT_TRUE(crs.add(32631));
    ASSERT_TRUE(operations.remove(4326));
    EXPECT_EQ(crs.codes(), (Codes{32631, 4326}));
    EXPECT_EQ(operations.codes(), (Codes{1173}));
    EXPECT_EQ(RecentCodes(path, EntityType::CRS).codes(), (Codes{32631, 4326}));
}

TEST_F(RecentCodesTest, AFileThatCannotBeWrittenIsReported)
{
    // The folder of the file is a plain file.
    std::ofstream(folder_ / "not-a-folder") << "x";
    // A path below a plain file can neither be opened nor have its folder created, so saving
    // fails.
    RecentCodes recent((folder_ / "not-a-folder" / "recent_codes.ini").string(), EntityType::CRS);
    EXPECT_FALSE(recent.add(4326));
    EXPECT_FALSE(recent.errorText().empty());
    EXPECT_FALSE(recent.remove(4326));
    // A code whose save failed must not stay in the list.
    EXPECT_TRUE(recent.codes().empty());

    // A later save that works clears the error.
    RecentCodes fine(path, EntityType::CRS);
    EXPECT_TRUE(fine.add(4326));
    EXPECT_TRUE(fine.errorText().empty());
}

}  // namespace
