// Example time conversions recomputed through UTC in whole microseconds.

#include "CheckFixtures.h"

namespace PxTimeChecksTest {

using PxCheckTest::Finding;

// The last field of a Time Reference System record is a unit number, and the unit decides how
// values are written: unit 1 as date and time, unit 3 as a relative time, units 2, 4 and 5 as
// plain numbers. TRS 7 points at unit 8, which no record here defines, because one case needs
// exactly that finding. The cases use these numbers directly, so renumbering a record changes what
// they test.
const std::vector<std::string> kTimeHeader = {
    "IOGP,IOGP P1,1,2.0,1,2024:05:17,10:20:30,t.p111,ZELK",
    "HC,1,1,0,Unit of Measure,1,date time,time,11,,,,,,date and time,,,,",
    "HC,1,1,0,Unit of Measure,2,second,time,2,,,,,,second,1040,EPSG,10.076,1040",
    "HC,1,1,0,Unit of Measure,3,relative,time,10,,,,,,relative time,,,,",
    "HC,1,1,0,Unit of Measure,4,millisecond,time,2,2,0,1,1000,0,millisecond,1031,EPSG,10.076,1031",
    "HC,1,1,0,Unit of Measure,5,whole second,time,1,,,,,,second,,,,",
    "HC,1,2,0,Time Reference System,1,1,0.0,UTC,0,2024:01:01,1",
    "HC,1,2,0,Time Reference System,2,2,18.0,GPS,0,2024:01:01,1",
    "HC,1,2,0,Time Reference System,3,2,18.0,GPS seconds,0,1980:01:06,2",
    "HC,1,2,0,Time Reference System,4,3,0.0,Since midnight,1,2024:05:17,3",
    "HC,1,2,0,Time Reference System,5,2,18.0,GPS milliseconds,0,2024:05:17,4",
    "HC,1,2,0,Time Reference System,6,2,0.0,Whole seconds,0,2024:05:17,5",
    "HC,1,2,0,Time Reference System,7,2,0.0,No unit,0,2024:05:17,8",
};

// Appends the examples to a copy of the header and runs the checks with one switch on, so findings
// of other checks cannot mix into the exact comparison.
std::vector<Finding> timeFindings(const std::vector<std::string>& examples)
{
    std::vector<std::string> lines = kTimeHeader;
    lines.insert(lines.end(), examples.begin(), examples.end());
    Domain::Px11CheckSwitches switches = PxCheckTest::allSwitchesOff();
    switches.checkExampleTimeConversions = true;
    return PxCheckTest::checkLines(lines, switches);
}

// The pairs are alternating TRS number and time value, joined by commas without one at either end.
// Lines with the same example number belong to one example.
std::string line(const std::string& pairs, int example = 1)
{
    return "HC,1,2,1,Example Time Conversion," + std::to_string(example) + "," + pairs;
}

TEST(Px11TimeChecks, ExamplesThroughUTC)
{
    const std::int32_t K = 20;
    const std::int32_t L = static_cast<std::int32_t>(kTimeHeader.size()) + 1;  // first example line
    const std::string utc = "1,2024:05:17:10:20:30.5";
    const std::string value = "Value in file was ";
    const std::string calc = " but calculated value was ";
    struct Case {
        const char* name;
        std::vector<std::string> examples;
        std::vector<Finding> expected;
    };
    // The expected values follow from 10:20:30.5 UTC. GPS adds 18 s, which gives 10:20:48.5, or
    // 37248.5 s of the day. The GPS epoch lies 16203 days before 2024:05:17, so the count is 16203
    // * 86400 + 37248.5 = 1399976448.5. In milliseconds of the day it is 37248500, which the
    // factor 1/1000 of unit 4 turns back into seconds. Whole seconds without an offset give 10 *
    // 3600 + 20 * 60 + 30 = 37230.
    const std::vector<Case> cases = {
        {"GPS is UTC + 18 s", {line(utc + ",2,2024:05:17:10:20:48.5")}, {}},
        {"17 s later is reported, file value first",
         {line(utc + ",2,2024:05:17:10:20:47.5")},
         {{K, L, value + "2024:05:17:10:20:47.500000" + calc + "2024:05:17:10:20:48.500000"}}},
        {"other microseconds are reported", {line(utc + ",2,2024:05:17:10:20:48.6")},
         {{K, L, value + "2024:05:17:10:20:48.600000" + calc + "2024:05:17:10:20:48.500000"}}},
        {"the base's offset is taken off first", {line("2,2024:05:17:10:20:48.5," + utc)}, {}},
        {"seconds since the GPS epoch", {line(utc + ",3,1399976448.5")}, {}},
        {"seconds since the GPS epoch, 1 s off", {line(utc + ",3,1399976449.5")},
         {{K, L, value + "1399976449.5" + calc + "1399976448.5"}}},
        {"relative time since the TRS reference date", {line(utc + ",4,0:10:20:30.5")}, {}},
        {"milliseconds through their own unit's factors", {line(utc + ",5,37248500")}, {}},
        {"integer seconds compared as numbers", {line("1,2024:05:17:10:20:30,6,37230")}, {}},
        {"integer seconds 1 s off", {line("1,2024:05:17:10:20:30,6,37231")},
         {{K, L, value + "37231" + calc + "37230.0"}}},
        {"an undefined TRS: its pair is skipped",
         {line(utc + ",9,2024:05:17:10:20:48.5,2,2024:05:17:10:20:48.5")},
         {{K, L, "TRS number 9 not defined"}}},
        {"an undefined unit of a TRS", {line(utc + ",7,5")}, {{K, L, "Unit number 8 of TRS number 7 not defined"}}},
        {"one pair only", {line(utc)}, {}},
        {"two lines of one example use the first line's base",
         {line(utc + ",2,2024:05:17:10:20:48.5"), line("2,2024:05:17:10:20:49.5")},
         {{K, L + 1, value + "2024:05:17:10:20:49.500000" + calc + "2024:05:17:10:20:48.500000"}}},
        {"examples in ascending number",
         {line(utc + ",2,2024:05:17:10:20:40.5", 2), line(utc + ",2,2024:05:17:10:20:41.5", 1)},
         {{K, L + 1, value + "2024:05:17:10:20:41.500000" + calc + "2024:05:17:10:20:48.500000"},
          {K, L, value + "2024:05:17:10:20:40.500000" + calc + "2024:05:17:10:20:48.500000"}}},
        {"an undecodable value", {line(utc + ",2,2024:13:17:10:20:48.5")},
         {{K, L, value + "<unable to decode date/time>" + calc + "2024:05:17:10:20:48.500000"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The whole list is compared, so an additional finding or a different order fails as well
        // as a missing one.
        EXPECT_EQ(timeFindings(c.examples), c.expected);
    }
}

TEST(Px11TimeChecks, WithoutTimeReferenceSystems)
{
    const std::vector<std::string> lines = {
        "IOGP,IOGP P1,1,2.0,1,2024:05:17,10:20:30,t.p111,ZELK",
        "HC,1,2,1,Example Time Conversion,1,1,5,2,6",
        "HC,1,2,1,Example Time Conversion,2,1,5,2,6",
    };
    Domain::Px11CheckSwitches switches = PxCheckTest::allSwitchesOff();
    switches.checkExampleTimeConversions = true;
    // Two examples lack the record, yet one finding is expected, on the line of the first. The
    // undefined TRS numbers 1 and 2 give none of their own.
    EXPECT_EQ(PxCheckTest::checkLines(lines, switches),
              (std::vector<Finding>{{20, 2,
                                     "Mandatory record missing: \"HC,1,2,0 - Time Reference System\" (required by "
                                     "the example time conversions)"}}));
}

}  // namespace PxTimeChecksTest
