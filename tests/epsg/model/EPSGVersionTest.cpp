/*
 * Guards the built-in table of dataset versions and their release dates. Rows are checked for
 * count, first and last entry, unique version texts, whole-day dates and ascending release order,
 * and a sample is compared with known dates. Adding a release means appending a row and updating
 * the count and the last entry here.
 */
#include "epsg/model/EPSGVersion.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "epsg/model/FullVersion.h"
#include "foundation/DateTimeUtils.h"

using namespace Domain::EPSG;

namespace {

TEST(EPSGVersionTest, FirstAndLastRows)
{
    ASSERT_EQ(epsgVersionTable.size(), 377u);
    EXPECT_EQ(epsgVersionTable.front().version, "1.0");
    EXPECT_EQ(epsgVersionTable.front().releaseDate, Utils::encodeDate(1994, 6, 1));
    EXPECT_EQ(epsgVersionTable.back().version, "12.047");
    EXPECT_EQ(epsgVersionTable.back().releaseDate, Utils::encodeDate(2026, 1, 6));
}

// Dates may repeat, as 4.5 and 5.0 came out on one day, but must not go back. Version order
// follows release order with one exception: 5.3 comes right after 6.02, and the test demands that
// this break occurs exactly once.
TEST(EPSGVersionTest, OneRowPerVersionInReleaseOrder)
{
    // The set holds views into the table's texts, so it finds duplicates without copying them.
    std::set<std::string_view> seen;
    int versionOrderBreaks = 0;
    for (std::size_t i = 0; i < epsgVersionTable.size(); ++i) {
        const EPSGVersion& row = epsgVersionTable[i];
        EXPECT_TRUE(seen.insert(row.version).second) << row.version;
        // Whole days.
        EXPECT_EQ(row.releaseDate, static_cast<double>(static_cast<long>(row.releaseDate))) << row.version;
        if (i == 0)
            continue;
        const EPSGVersion& before = epsgVersionTable[i - 1];
        EXPECT_GE(row.releaseDate, before.releaseDate) << row.version;
        if (FullVersion(std::string(row.version)) < FullVersion(std::string(before.version))) {
            ++versionOrderBreaks;
            EXPECT_EQ(before.version, "6.02");
            EXPECT_EQ(row.version, "5.3");
        }
    }
    EXPECT_EQ(versionOrderBreaks, 1);
}

TEST(EPSGVersionTest, SpotRows)
{
    const struct {
        const char* version;
        int year, month, day;
    } cases[] = {
        {"4.5", 2000, 6, 29},    {"5.0", 2000, 6, 29},     {"5.01", 2000, 7, 9},   {"5.1", 2000, 12, 31},
        {"6.2.1", 2002, 9, 5},   {"7.1.10", 2009, 10, 30}, {"8.2", 2013, 4, 25},   {"8.2.0", 2013, 4, 29},
        {"9.8.15", 2020, 7, 26}, {"10.001", 2020, 9, 17},  {"10.098", 2023, 11, 22}, {"11.031", 2025, 2, 4},
        {"12.044", 2025, 12, 16}, {"12.045", 2025, 12, 16}, {"12.046", 2025, 12, 25},
    };
    // The search runs on after a hit, so a missing version is reported by found and a wrong date
    // by the comparison. "8.2" and "8.2.0" are separate rows with different dates.
    for (const auto& c : cases) {
        bool found = false;
        for (const EPSGVersion& row : epsgVersionTable) {
            if (row.version == c.version) {
                found = true;
                EXPECT_EQ(row.releaseDate, Utils::encodeDate(c.year, c.month, c.day)) << c.version;
            }
        }
        EXPECT_TRUE(found) << c.version;
    }
}

}  // namespace
