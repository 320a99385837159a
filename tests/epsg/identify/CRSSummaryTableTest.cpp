/*
 * Pins the contents of crsSummaryTable as data, so that a regenerated or hand-edited table that
 * loses, reorders or rescales rows fails here. The tests read the table directly or look rows up
 * by code through rowOf, and share no other state. The expected layout is a leading block of 12
 * rows sorted by code, then the remaining rows sorted by name. Fixed counts back up the spot
 * checks: a changed row shows up even if no test names its code.
 */
#include "epsg/identify/CRSSummaryTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "foundation/StringUtils.h"

namespace Domain::EPSG {
namespace {

// Two names that differ only in characters of crsNameStripChars give the same result, which is
// what the distinctness test relies on.
std::string stripped(std::string_view name) {
    return Utils::replaceChars(name, crsNameStripChars, "");
}

// Linear scan that gives the first row with the code, as a pointer into the table itself, or null
// when the code is absent. Tests that use the result without a check depend on that code being in
// the table.
const CRS_Summary* rowOf(int code) {
    for (const CRS_Summary& row : crsSummaryTable)
        if (row.crsCode == code)
            return &row;
    return nullptr;
}

TEST(CRSSummaryTableTest, FixedRowsAndOrder) {
    ASSERT_EQ(crsSummaryTable.size(), 642u);
    struct Case {
        std::size_t row;
        int code;
        std::string_view name;
    };
    // Row numbers here count from 1, so row 12 is index 11, the last of the block sorted by code,
    // and row 13 is index 12, the first of the block sorted by name.
    for (const Case& c : {Case{1, 4258, "ETRS89"}, Case{12, 63266412, "WGS 84 (HDMS)"}, Case{13, 4202, "AGD66"},
                          Case{642, 4753, "fk89"}}) {
        EXPECT_EQ(crsSummaryTable[c.row - 1].crsCode, c.code) << c.row;
        EXPECT_EQ(crsSummaryTable[c.row - 1].crsName, c.name) << c.row;
    }
    for (std::size_t i = 1; i < 12; ++i)
        EXPECT_LT(crsSummaryTable[i - 1].crsCode, crsSummaryTable[i].crsCode) << i;
    // Starts at 13 so that the first pair compared is indices 12 and 13. The pair across the
    // border, "WGS 84 (HDMS)" and "AGD66", is left out because the order restarts there. Lowercase
    // sorts after uppercase, which puts "fk89" last.
    for (std::size_t i = 13; i < crsSummaryTable.size(); ++i)
        EXPECT_LT(crsSummaryTable[i - 1].crsName, crsSummaryTable[i].crsName) << i;  // bytewise: ASCII order
}

TEST(CRSSummaryTableTest, CodesAndStrippedNamesAreDistinctAscii) {
    std::set<int> codes;
    std::set<std::string> names;
    for (const CRS_Summary& row : crsSummaryTable) {
        codes.insert(row.crsCode);
        names.insert(stripped(row.crsName));
        // The two bounds work whether char is signed or not: a byte from 0x80 up is negative in
        // the first case and above 127 in the second.
        for (std::string_view text : {row.crsName, row.datumName, row.publicationDate, row.ellipsoidName})
            EXPECT_TRUE(std::all_of(text.begin(), text.end(), [](char ch) { return ch > 0 && ch < 127; }))
                << row.crsCode;
        EXPECT_TRUE(row.realizationEpoch.empty()) << row.crsCode;
    }
    // A set drops duplicates, so a size equal to the row count means that no code, and below no
    // stripped name, occurs twice.
    EXPECT_EQ(codes.size(), 642u);
    EXPECT_EQ(names.size(), 642u);
}

TEST(CRSSummaryTableTest, EnsembleRowsCarryTheirMembersEllipsoid) {
    for (std::size_t i = 0; i < 12; ++i) {
        const CRS_Summary& row = crsSummaryTable[i];
        EXPECT_TRUE(row.publicationDate.empty()) << row.crsCode;
        EXPECT_EQ(row.frameReferenceEpoch, 0.0) << row.crsCode;
        EXPECT_TRUE(row.ellipsoidCode == 7019 || row.ellipsoidCode == 7030) << row.crsCode;
    }
    // The 4258 group and the 4326 group are tied together by datum code, so a variant row must
    // follow when the datum of its parent changes.
    EXPECT_EQ(rowOf(4258)->ellipsoidCode, 7019);
    EXPECT_EQ(rowOf(62586405)->datumCode, rowOf(4258)->datumCode);
    EXPECT_EQ(rowOf(63266409)->ellipsoidCode, 7030);
    EXPECT_EQ(rowOf(63266409)->datumCode, rowOf(4326)->datumCode);
}

TEST(CRSSummaryTableTest, FootRowsKeepTheirUnit) {
    struct Case {
        int code;
        std::string_view ellipsoid;
        double a;
    };
    // These axes stay in feet: 20926348 ft is roughly 6.38 million metres. Code that reads
    // semiMajorAxis must not assume metres.
    const Case cases[] = {{4738, "Clarke 1858", 20926348.0},
                          {4157, "Clarke 1858", 20926348.0},
                          {5464, "Clarke 1858", 20926348.0},
                          {4302, "Clarke 1858", 20926348.0},
                          {4241, "Clarke 1880", 20926202.0},
                          {4748, "Clarke 1880 (international foot)", 20926202.0},
                          {4752, "Clarke 1880 (international foot)", 20926202.0},
                          {4243, "Everest (1830 Definition)", 20922931.8}};
    for (const Case& c : cases) {
        const CRS_Summary* row = rowOf(c.code);
        ASSERT_NE(row, nullptr) << c.code;
        EXPECT_EQ(row->ellipsoidName, c.ellipsoid) << c.code;
        EXPECT_EQ(row->semiMajorAxis, c.a) << c.code;
    }
    // An Earth radius is about 6.4 million in metres and 20.9 million in feet, so 1.0e7 separates
    // the units. The count equals the number of cases above, hence no other row is in feet.
    const auto feet = std::count_if(crsSummaryTable.begin(), crsSummaryTable.end(),
                                    [](const CRS_Summary& row) { return row.semiMajorAxis > 1.0e7; });
    EXPECT_EQ(feet, 8);
}

TEST(CRSSummaryTableTest, TwoAxisEllipsoidsAndTheSphere) {
    int clarke1866 = 0;
    for (const CRS_Summary& row : crsSummaryTable)
        if (row.ellipsoidName == "Clarke 1866") {
            ++clarke1866;
            // Clarke 1866 is defined by its two axes, so the value is derived: 6378206.4 /
            // (6378206.4 - 6356583.8) = 294.9786982.
            EXPECT_EQ(row.inverseFlattening, 294.978698213898) << row.crsCode;
        }
    // Keeps the loop from passing without having compared enough rows, for example after a change
    // in the spelling of the name.
    EXPECT_GT(clarke1866, 10);
    const CRS_Summary* sphere = rowOf(10346);
    EXPECT_EQ(sphere->ellipsoidName, "International 1924 Authalic Sphere");
    EXPECT_EQ(sphere->semiMajorAxis, 6371228.0);
    // Zero stands for a sphere, whose true inverse flattening would be infinite; do not divide by
    // it unchecked.
    EXPECT_EQ(sphere->inverseFlattening, 0.0);
}

TEST(CRSSummaryTableTest, FrameEpochsAndTrailingBlanks) {
    const auto withEpoch = std::count_if(crsSummaryTable.begin(), crsSummaryTable.end(),
                                         [](const CRS_Summary& row) { return row.frameReferenceEpoch != 0.0; });
    EXPECT_EQ(withEpoch, 70);
    EXPECT_EQ(rowOf(8974)->frameReferenceEpoch, 1998.4);
    // This code is also in the list of rows without an ellipsoid below, so an epoch can be set
    // while the semi-major axis is zero.
    EXPECT_EQ(rowOf(10571)->frameReferenceEpoch, 1989.0);
    EXPECT_EQ(rowOf(4760)->frameReferenceEpoch, 1966.0);
    // The blank at the end belongs to the name; trimming the table's names would break both
    // comparisons.
    EXPECT_EQ(rowOf(11053)->crsName, "ETRS89-ALB [CORS] ");
    EXPECT_EQ(rowOf(11047)->crsName, "ETRS89-ALB [KRGJSH 2010] ");
}

// CRSs newer than the generating dataset: code and name only, so no
// definition can match them.
TEST(CRSSummaryTableTest, RowsNewerThanTheDatasetAreEmpty) {
    const int newer[] = {
        10898, 10475, 10639, 10739, 10758, 10762, 10191, 10468, 11043, 10952, 10910, 10196, 10204, 10175, 10623,
        10571, 11053, 11047, 11057, 11063, 11215, 10328, 11070, 10284, 11199, 10892, 11128, 11134, 10690, 11087,
        11009, 11093, 11189, 11163, 10305, 11099, 11037, 10875, 11108, 11119, 11076, 11079, 10849, 10956, 10959,
        10256, 10260, 10209, 10214, 10219, 10831, 10345, 10178, 10785, 10781, 10265, 10800, 20046, 10224, 10414,
        10968, 10807, 10268, 10229, 10941, 10277, 10671, 10673, 10310, 10312, 10307, 10299, 10158, 10249, 10252,
        10272, 11033, 10237, 10636, 10185, 10736, 10791, 10725, 10628, 10606, 10860, 10993};
    // Sets make the comparison independent of the order of the list and of the table.
    std::set<int> expected(std::begin(newer), std::end(newer));
    std::set<int> empty;
    for (const CRS_Summary& row : crsSummaryTable)
        if (row.semiMajorAxis == 0.0) {
            empty.insert(row.crsCode);
            EXPECT_EQ(row.inverseFlattening, 0.0);
            EXPECT_TRUE(row.datumName.empty());
        }
    EXPECT_EQ(empty.size(), 87u);
    EXPECT_EQ(empty, expected);
}

}  // namespace
}  // namespace Domain::EPSG
