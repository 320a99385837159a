// The checker as a whole: a valid P1/11 2.0 header gives nothing, and each
// single mutation gives exactly its finding on its record.

#include "CheckFixtures.h"

namespace PxIntegrityCheckerTest {

using PxCheckTest::Finding;

const char* const kValidHeader = "valid_p111_rev20.p111";

TEST(Px11IntegrityChecker, ValidHeaderGivesNoEntry)
{
    const auto lines = PxCheckTest::fileLines(kValidHeader);
    auto models = PxCheckTest::readHeader(lines);
    // An empty finding list could also mean that the units were never read or were rejected into
    // `invalid`; these two checks rule that out.
    EXPECT_TRUE(models->invalid.hc.unitsofMeasureDefinition.empty());
    EXPECT_EQ(models->header.hc.unitsofMeasureDefinition.size(), 5u);
    EXPECT_EQ(PxCheckTest::checkLines(lines), std::vector<Finding>{});
}

TEST(Px11IntegrityChecker, SingleMutationsGiveTheirFinding)
{
    const auto valid = PxCheckTest::fileLines(kValidHeader);
    struct Case {
        const char* match;
        std::string replacement;
        std::int32_t kind;
        const char* lineOfRecord;  // the record the finding is on; nullptr for line 0
        std::string message;
    };
    const Case cases[] = {
        {"H1,0,1,0", "", 56, nullptr, "Mandatory record missing: \"H1,0,1,0 - File Processing Details\""},
        {"HC,0,3,0", "HC,0,3,0,Geographic Extent,1.0,5.0,54.0,50.0", 9, "HC,0,3,0",
         "Northernmost Longitude should be greater than Southernmost Longitude"},
        {"HC,1,0,0", "HC,1,0,0,Reference Systems Summary,5,1,2,2", 16, "HC,1,0,0",
         "Field 9 \"Number of Coordinate Transformations defined\"  specifies 2 \"HC,1,7,0 - Coordinate "
         "Transformation Implicit Identification\" records but found 1"},
        {"HC,1,5,1", "HC,1,5,1,Projection Method,2,9807,Transverse Mercator,4", 33, "HC,1,5,1",
         "4 parameters declared but method requires 5"},
        {"False northing", "", 21, "HC,1,3,0,CRS Number/EPSG Code/Name/Source,2",
         "Record set incorrect: expected 5 \"HC,1,5,2 - Projection/Conversion Parameter Details\" records but "
         "found 4"},
        {"HC,1,1,0,Unit of Measure,5",
         "HC,1,1,0,Unit of Measure,5,second,time,2,,,,,,second,1040,POSC,,", 17, "HC,1,1,0,Unit of Measure,5",
         "Source Description is POSC but field 19 \"Source Unit Code\"  is blank"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.match);
        const auto lines = PxCheckTest::mutated(valid, c.match, c.replacement);
        // The line is looked up in the mutated text, since taking out a record moves the ones
        // after it. The record named need not be the mutated one: dropping "False northing" is
        // reported on the HC,1,3,0 record of CRS 2.
        const std::int32_t line = c.lineOfRecord ? PxCheckTest::lineOf(lines, c.lineOfRecord) : 0;
        auto findings = PxCheckTest::checkLines(lines);
        // A POSC unit without version gets the second finding too.
        if (std::string(c.match).find("Unit of Measure,5") != std::string::npos) {
            // ASSERT rather than EXPECT, because findings[1] and pop_back() below need two
            // entries. The field 19 finding comes first and stays for the common comparison.
            ASSERT_EQ(findings.size(), 2u);
            EXPECT_EQ(findings[1].message,
                      "Source Description is POSC but field 18 \"Source Version Details\"  is blank");
            findings.pop_back();
        }
        EXPECT_EQ(findings, (std::vector<Finding>{{c.kind, line, c.message}}));
    }
}

TEST(Px11IntegrityChecker, ASecondTRSNeedsExampleTimeConversions)
{
    auto lines = PxCheckTest::fileLines(kValidHeader);
    const std::int32_t trsLine = PxCheckTest::lineOf(lines, "HC,1,2,0");
    // Line numbers count from 1, so trsLine used as an offset from begin() lands just after the
    // first time reference record. The finding falls on that first record, not on the added one.
    lines.insert(lines.begin() + trsLine, "HC,1,2,0,Time Reference System,2,1,18.0,GPS,0,2024:01:01,5");
    // The second count of the summary goes from 1 to 2 to agree with the added record, so that the
    // missing conversions are the only fault left.
    lines = PxCheckTest::mutated(lines, "HC,1,0,0", "HC,1,0,0,Reference Systems Summary,5,2,2,1");
    EXPECT_EQ(PxCheckTest::checkLines(lines),
              (std::vector<Finding>{{19, trsLine,
                                     "Mandatory record missing: \"HC,1,2,1 - Example Time Conversions\" (required "
                                     "if more than one TRS defined in \"HC,1,2,0: Time Reference System\")"}}));
}

TEST(Px11IntegrityChecker, SwitchesOffLeaveTheFirstThreeSteps)
{
    auto lines = PxCheckTest::fileLines(kValidHeader);
    lines = PxCheckTest::mutated(lines, "H1,0,1,0", "");
    lines = PxCheckTest::mutated(lines, "HC,0,3,0", "HC,0,3,0,Geographic Extent,1.0,190.0,50.0,54.0");
    // The dropped H1,0,1,0 gives kind 56 in the mutation test but nothing here, while 190.0 is
    // still reported for exceeding 180.
    const auto findings = PxCheckTest::checkLines(lines, PxCheckTest::allSwitchesOff());
    EXPECT_EQ(findings, (std::vector<Finding>{{9, 4, "Easternmost Longitude should be within +/- 180"}}));
}

}  // namespace PxIntegrityCheckerTest
