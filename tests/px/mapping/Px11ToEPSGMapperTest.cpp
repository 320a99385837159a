// The header mapping's driver: construction without a target, an empty
// header, the accessors, the golden headers of the three revisions.

#include "Px11MappingFixture.h"

#include <gtest/gtest.h>

namespace Px11MapperDriverTest {

using Px11MappingTest::describe;
using Px11MappingTest::goldenLines;
using Px11MappingTest::MappingDB;

TEST(Px11MapperDriver, NullTargetIsReportedAndMapsNothing)
{
    Domain::Px11Header header;
    // The mapper gets the address of header.hc, so header is declared first and outlives it.
    Domain::Px11ToEPSGMapper mapper(nullptr, &header.hc, nullptr);
    mapper.mapHeader(true);
    ASSERT_TRUE(mapper.hasMessages());
    EXPECT_EQ(mapper.getMessages(), std::vector<std::string>{"Invalid EPSG DB"});
    EXPECT_FALSE(mapper.hasRecordErrors());
    EXPECT_TRUE(mapper.getRefCodeMap().empty());
    EXPECT_EQ(mapper.firstProjectedCRSCode(), 0);
    EXPECT_EQ(mapper.acceptedDatasetVersionsText(), "1.0 to 12.047");
}

TEST(Px11MapperDriver, LabelsAndCodes)
{
    EXPECT_EQ(Domain::Px11ToEPSGMapper::fieldLabel(7, "Unit Name"), "7 \"Unit Name\"");
    // The lowest 32-bit integer is spelled as a subtraction because 2147483648 does not fit an
    // int, which would make the plain literal a wider type.
    EXPECT_EQ(Domain::Px11ToEPSGMapper::codeForRecord(-2147483647 - 1), 0);
    EXPECT_EQ(Domain::Px11ToEPSGMapper::codeForRecord(-5), 0);
    EXPECT_EQ(Domain::Px11ToEPSGMapper::codeForRecord(9001), 9001);
    const struct {
        const char* text;
        int type;
    } quantities[] = {{"Angle", 1},  {"plane angle", 1}, {"Length", 0},         {"ratio", 4},
                      {"scale", 2},  {"time", 3},        {"angle and time", 3}, {"pl\\u0061ne angle", 1}};
    for (const auto& q : quantities)
        EXPECT_EQ(Domain::Px11ToEPSGMapper::quantityTypeFromText(q.text), q.type) << q.text;
}

TEST_F(MappingDB, EmptyHeaderAddsBuiltInRowsOnly)
{
    auto& m = map({});
    EXPECT_FALSE(m.hasMessages());
    EXPECT_FALSE(m.hasRecordErrors());
    EXPECT_TRUE(m.getRefCodeMap().empty());
    EXPECT_EQ(m.firstProjectedCRSCode(), 0);
    // Depth 0 shows that mapping left no transaction open, even with nothing to map.
    EXPECT_EQ(target->connection().transactionDepth(), 0);
    EXPECT_GT(scalar("select count(*) from epsg_unitofmeasure"), 0);
}

TEST_F(MappingDB, GoldenHeadersMapWithoutFindings)
{
    for (const char* revision : {"10", "11", "20"}) {
        SCOPED_TRACE(revision);
        // Each revision starts on a new database, so rows mapped for one cannot affect the next.
        target = Domain::EPSG::EPSG_DB::openInMemoryWorkingDB("");
        auto& m = map(goldenLines(revision));
        EXPECT_FALSE(m.hasMessages());
        // Comparing the described errors with an empty list, rather than testing a flag, prints
        // the findings on failure.
        EXPECT_EQ(describe(m.getRecordErrors()), std::vector<std::string>{});
        EXPECT_EQ(target->connection().transactionDepth(), 0);
        const std::map<std::int32_t, std::int32_t> codes = {{1, 4230}, {2, 23031}, {3, 4326}};
        EXPECT_EQ(m.getRefCodeMap(), codes);
        // Reference 1 maps to 4230, a geographic CRS, so the expected 23031 shows that the lowest
        // reference is not simply taken.
        EXPECT_EQ(m.firstProjectedCRSCode(), 23031);
    }
}

}  // namespace Px11MapperDriverTest
