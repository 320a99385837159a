#include "db/SQLiteDateTime.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(SQLiteDateTime, ExactDateTextReadsAsItsDayAtMidnight)
{
    struct Case {
        const char* text;
        Utils::DateTimeParts day;
    };
    const Case cases[] = {
        {"2021-02-03", {2021, 2, 3}},
        {"2024-02-29", {2024, 2, 29}},
        {"0001-01-01", {1, 1, 1}},
        {"9999-12-31", {9999, 12, 31}},
        {"1850-06-15", {1850, 6, 15}},
        // The date-time form the databases hold: the time of day is dropped.
        {"2021-02-03 04:05:06", {2021, 2, 3}},
        {"2021-02-03 23:59:59.999", {2021, 2, 3}},
    };
    for (const Case& c : cases) {
        TDateTime read = -1.0;
        EXPECT_TRUE(DB::tryParseDateText(c.text, read)) << c.text;
        EXPECT_EQ(read, Utils::encodeDateTime(c.day)) << c.text;
    }
}

// What the scan of "%d-%2d-%2d" took as some date is no date here.
TEST(SQLiteDateTime, TextThatIsNotExactlyADateIsRefused)
{
    for (const char* text :
         {"", " ", "twelve", "2021-02-03abc", "2021-02-03 ", "2021-02-03 04:05", "2021-02-03 24:00:00",
          "2021-02-03 04:05:06.", "2021-02-03 04:05:06.1234", "2021-02-03T04:05:06", "2021-2-3", "21-02-03",
          " 2021-02-03", "2021/02/03", "20210203", "+021-02-03", "2021-02-30", "2020-13-01", "0000-01-01",
          "2021-02-3x", "2021-02"}) {
        TDateTime read = -1.0;
        EXPECT_FALSE(DB::tryParseDateText(text, read)) << '"' << text << '"';
        EXPECT_EQ(read, -1.0) << '"' << text << '"';
    }
    const std::string withNul("2021-02-03\0", 11);
    TDateTime read = -1.0;
    EXPECT_FALSE(DB::tryParseDateText(withNul, read));
}

// Every date-time the database layer writes reads back as its day.
TEST(SQLiteDateTime, WrittenDateTimesReadBackAsTheirDay)
{
    for (const Utils::DateTimeParts& parts :
         {Utils::DateTimeParts{2021, 3, 4, 5, 6, 7, 89}, Utils::DateTimeParts{1899, 12, 29, 23, 59, 59, 999},
          Utils::DateTimeParts{1, 1, 1, 0, 0, 0, 0}, Utils::DateTimeParts{9999, 12, 31, 12, 0, 0, 0}}) {
        const std::string text = DB::dateTimeText(Utils::encodeDateTime(parts));
        TDateTime read = -1.0;
        EXPECT_TRUE(DB::tryParseDateText(text, read)) << text;
        EXPECT_EQ(read, Utils::encodeDate(parts.year, parts.month, parts.day)) << text;
        EXPECT_TRUE(DB::tryParseDateText(text.substr(0, 10), read)) << text;
    }
}

}  // namespace
