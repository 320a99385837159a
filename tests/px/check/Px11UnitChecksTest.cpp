// The example unit conversions recomputed with the header's own factors, and
// the source separation against the sources' offsets.

#include "CheckFixtures.h"

#include <cstdio>

namespace PxUnitChecksTest {

using PxCheckTest::Finding;

// The empty factor fields make this a base unit. The other units name their base unit followed by
// A, B, C and D, and a value x becomes (A + B * x) / (C + D * x) in the base unit.
const char* const kMetre = "HC,1,1,0,Unit of Measure,1,metre,length,2,,,,,,metre,9001,EPSG,10.076,9001";
// With A = 0, B = 0.3048, C = 1 and D = 0, 3.28084 ft becomes 1.000000032 m.
const char* const kFoot = "HC,1,1,0,Unit of Measure,2,foot,length,2,1,0,0.3048,1,0,foot,9002,EPSG,10.076,9002";
const char* const kRadian = "HC,1,1,0,Unit of Measure,3,radian,angle,2,,,,,,radian,9101,EPSG,10.076,9101";
// The factors 0, 1, 1, 0 leave a value as it is, so reading 45.3 as 45 degrees 30 minutes has to
// come from format 29 and not from the factors.
const char* const kDMS = "HC,1,1,0,Unit of Measure,4,dms,angle,29,3,0,1,1,0,dms,9110,EPSG,10.076,9110";
const char* const kDegree =
    "HC,1,1,0,Unit of Measure,5,degree,angle,2,3,0,3.14159265358979,180,0,degree,9102,EPSG,10.076,9102";
// D = -1 makes the divisor 1 - x: a value of 1 divides by zero, while 2 gives 2 / (1 - 2) = -2.
// Both results are used by cases below.
const char* const kBroken = "HC,1,1,0,Unit of Measure,6,broken,length,2,1,0,1,1,-1,broken,,,,";

// The value is passed as text because its written decimals matter: the check takes its tolerance
// and the decimals it shows from them.
std::string example(int number, int unit, const std::string& value)
{
    return "HC,1,1,1,Example Unit Conversion," + std::to_string(number) + "," + std::to_string(unit) + "," + value;
}

// Findings of the units check alone on the unit lines and the examples,
// which follow them (the first example is line units + 2).
std::vector<Finding> unitFindings(const std::vector<std::string>& examples, bool reverse = false)
{
    std::vector<std::string> lines = {"IOGP,IOGP P1,1,2.0,1,2024:05:17,10:20:30,u.p111,ZELK", kMetre, kFoot,
                                      kRadian, kDMS, kDegree, kBroken};
    lines.insert(lines.end(), examples.begin(), examples.end());
    Domain::Px11CheckSwitches switches = PxCheckTest::allSwitchesOff();
    switches.checkUnits = true;
    // Converting the base value back is a separate switch that adds findings to those of the
    // forward conversion, so it stays off unless a case asks for it.
    switches.checkReverseUnitConversions = reverse;
    return PxCheckTest::checkLines(lines, switches);
}

TEST(Px11UnitChecks, ExamplesAgainstTheHeaderFactors)
{
    const std::int32_t K = 18;  // HC,1,1,1
    const std::int32_t first = 8;
    struct Case {
        const char* name;
        std::vector<std::string> examples;
        std::vector<Finding> expected;
        // Defaulted so that a case only names it when it wants the reverse conversion too.
        bool reverse = false;
    };
    // 3.2808 ft is 0.99998784 m, which misses 1 by 1.2e-5 and so exceeds 1e-5; 3.28084 ft misses
    // it by only 3.2e-8. With 12 decimals written, the same 3.2e-8 is too much for 1e-9, while
    // 3.280839895123 ft is about 3e-11 off and passes. In the reverse case 1 / 0.3048 gives
    // 3.28084 ft, 4e-5 away from the 3.2808 in the file. A finding on a pair stands on the
    // example's last line, even where a surplus third value is there and takes no part in the
    // conversion.
    const std::vector<Case> cases = {
        {"1 m against 3.28084 ft passes (1e-5)", {example(1, 1, "1"), example(1, 2, "3.28084")}, {}},
        {"3.2808 ft is 0.99999 m at 5 decimals",
         {example(1, 1, "1"), example(1, 2, "3.2808")},
         {{K, first + 1,
           "Conversion from 3.2808 foot (UOM 2) to metre (UOM 1), value in file was 1 but calculated value was "
           "0.99999"}}},
        {"3.28 ft: same tolerance", {example(1, 2, "3.28"), example(1, 1, "1")},
         {{K, first + 1,
           "Conversion from 3.28 foot (UOM 2) to metre (UOM 1), value in file was 1 but calculated value was "
           "0.99974"}}},
        {"12 decimals: tolerance 1e-9, 12 decimals shown",
         {example(1, 1, "1"), example(1, 2, "3.280839999999")},
         {{K, first + 1,
           "Conversion from 3.280839999999 foot (UOM 2) to metre (UOM 1), value in file was 1 but calculated value "
           "was 1.000000032"}}},
        {"12 decimals within 1e-9", {example(1, 1, "1"), example(1, 2, "3.280839895123")}, {}},
        {"one record alone", {example(1, 1, "1")}, {{K, first, "Not enough valid values"}}},
        {"a third value; the conversion finding goes on it",
         {example(1, 1, "1"), example(1, 2, "3.2808"), example(1, 2, "3.28084")},
         {{K, first + 2, "Found third value 3.28084, only two values expected"},
          {K, first + 2,
           "Conversion from 3.2808 foot (UOM 2) to metre (UOM 1), value in file was 1 but calculated value was "
           "0.99999"}}},
        {"an undecodable first value leaves its slot open",
         {example(1, 1, "abc"), example(1, 1, "1"), example(1, 2, "3.28084")},
         {{K, first, "Unable to decode value abc (expected format is Floating Point Number)"}}},
        {"two base units", {example(1, 1, "1"), example(1, 3, "1")},
         {{K, first + 1, "Example unit conversion contains two base units, no conversion possible"}}},
        {"division by zero, in both values of the two-step form",
         {example(1, 6, "1"), example(1, 6, "1")},
         {{K, first + 1, "Division by zero during conversion"}, {K, first + 1, "Division by zero during conversion"}}},
        {"two-step form", {example(1, 2, "3.28084"), example(1, 5, "57.29577951")},
         {{K, first + 1,
           "Conversion from 3.28084 foot (UOM 2) and 57.29577951 degree (UOM 5) to base unit, first calculated value "
           "was 1.00000003 but second calculated value was 1"}}},
        {"DMS 45.3 is 45.5 degrees", {example(1, 4, "45.3"), example(1, 5, "45.5")}, {}},
        {"DMS 45.3 against 45.49",
         {example(1, 5, "45.49"), example(1, 4, "45.3")},
         {{K, first + 1,
           "Conversion from 45.3 dms (UOM 4) to degree (UOM 5), value in file was 45.49 but calculated value was "
           "45.5"}}},
        {"examples in ascending number",
         {example(2, 1, "1"), example(1, 3, "1"), example(1, 1, "1")},
         {{K, first, "Not enough valid values"},
          {K, first + 2, "Example unit conversion contains two base units, no conversion possible"}}},
        {"an undefined unit number: one finding, example skipped",
         {example(1, 1, "1"), example(1, 9, "3")},
         {{K, first + 1, "Unit number 9 not defined"}}},
        {"reverse: the base value converted back",
         {example(1, 1, "1"), example(1, 2, "3.2808")},
         {{K, first + 1,
           "Conversion from 3.2808 foot (UOM 2) to metre (UOM 1), value in file was 1 but calculated value was "
           "0.99999"},
          {K, first + 1,
           "Conversion from 1 metre (UOM 1) to foot (UOM 2), value in file was 3.2808 but calculated value was "
           "3.28084"}},
         true},
        {"reverse never for D not 0", {example(1, 1, "1"), example(1, 6, "2")},
         {{K, first + 1,
           "Conversion from 2 broken (UOM 6) to metre (UOM 1), value in file was 1 but calculated value was -2"}},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Findings are compared as a full list, so the empty lists also prove that the pair raised
        // nothing else.
        EXPECT_EQ(unitFindings(c.examples, c.reverse), c.expected);
    }
}

// The source separation of the N1 attributes, in its unit, against the
// distances between the sources' across offsets in the offset unit of
// HC,2,0,0: offsets written in feet under a declaration in metres (or the
// other way round) give a separation no two sources are apart.
TEST(Px11UnitChecks, SourceSeparationAgainstTheSourcesOffsets)
{
    // The across offset is in the unit that the case declares for HC,2,0,0. The tower number says
    // which object the offset is measured from, and only sources with the same number are
    // compared.
    struct Source {
        double across;
        int tower;
    };
    struct Case {
        const char* name;
        const char* offsetUnit;  // "1,metre" or "2,foot"
        std::vector<Source> sources;
        const char* separation;  // value and unit fields
        const char* message;     // nullptr: none
    };
    // 50 m is 50 / 0.3048 = 164.041995 ft and 50 ft is 15.24 m, which are the nearest distances
    // named in the messages. Sources at -50, 0 and 50 are 50 or 100 apart; 75 lies equally far
    // from both, and the message names the smaller. Where no usable distance exists, as with two
    // sources at one offset or on different towers, nothing is reported. In the last case the
    // offsets are 50.000002 apart against 50.000001, a difference that has to pass.
    const Case cases[] = {
        {"metres in metres", "1,metre", {{-25, 1}, {25, 1}}, "50.0,1,metre", nullptr},
        {"feet in feet", "2,foot", {{-25, 1}, {25, 1}}, "50.0,2,foot", nullptr},
        {"a separation in metres, offsets in feet", "2,foot", {{-25, 1}, {25, 1}}, "15.24,1,metre", nullptr},
        {"feet under a declaration in metres", "1,metre", {{-25, 1}, {25, 1}}, "50.0,2,foot",
         "Source Separation 50.0 foot is no distance between the Across Offsets of two sources, in metre as HC,2,0,0 "
         "gives them (the nearest is 164.041995 foot)"},
        {"metres under a declaration in feet", "2,foot", {{-25, 1}, {25, 1}}, "50.0,1,metre",
         "Source Separation 50.0 metre is no distance between the Across Offsets of two sources, in foot as HC,2,0,0 "
         "gives them (the nearest is 15.24 metre)"},
        {"three sources: the outer two", "1,metre", {{-50, 1}, {0, 1}, {50, 1}}, "100.0,1,metre", nullptr},
        {"three sources, no two so far apart", "1,metre", {{-50, 1}, {0, 1}, {50, 1}}, "75.0,1,metre",
         "Source Separation 75.0 metre is no distance between the Across Offsets of two sources, in metre as HC,2,0,0 "
         "gives them (the nearest is 50 metre)"},
        {"sources at one offset give no spacing", "1,metre", {{0, 1}, {0, 1}}, "50.0,1,metre", nullptr},
        {"offsets from two vessels are not compared", "1,metre", {{0, 1}, {50, 6}}, "20.0,1,metre", nullptr},
        {"half a millionth of a foot each way", "2,foot", {{-25.000001, 1}, {25.000001, 1}}, "50.000001,2,foot",
         nullptr},
    };
    const std::string head = "IOGP,IOGP P1,1,2.0,1,2024:05:17,10:20:30,s.p111,ZELK";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both length units are defined in every case, as the separation may use the one that the
        // offsets do not. The count in HC,2,0,0 is the sources plus the vessel.
        std::vector<std::string> lines = {head, kMetre, kFoot,
                                          "HC,2,0,0,Survey Configuration,0,0," + std::to_string(c.sources.size() + 1) +
                                              "," + c.offsetUnit,
                                          "HC,2,3,0,Vessel,1,Vessel,1,Vessel,,,,,,,NRP,2,0,0"};
        // The vessel holds number 1, so the first source gets number 2.
        int number = 1;
        for (const Source& source : c.sources) {
            ++number;
            const std::string n = std::to_string(number);
            char across[32];
            // Six decimals are needed for the offsets of 25.000001; with fewer the last case would
            // be written as 25 and lose its point.
            std::snprintf(across, sizeof across, "%.6f", source.across);
            lines.push_back("HC,2,3,0,Source " + n + "," + n + ",G" + n + ",4,Air Gun Array,,," +
                            std::to_string(source.tower) + "," + across + ",0.0,,Towpoint in Sea,0,0,0");
        }
        // This record goes last, after the sources it is compared with, so the number of lines is
        // also its line number: with two sources, 5 + 2 + 1 = 8.
        lines.push_back(std::string("H1,4,0,1,Source Separation,1,26,") + c.separation);
        Domain::Px11CheckSwitches switches = PxCheckTest::allSwitchesOff();
        switches.checkUnits = true;
        std::vector<Finding> expected;
        // The separation check runs under the same switch as the example conversions but reports
        // under its own number, 65 instead of 18.
        if (c.message)
            expected.push_back({65, static_cast<std::int32_t>(lines.size()), c.message});
        EXPECT_EQ(PxCheckTest::checkLines(lines, switches), expected);
    }
}

}  // namespace PxUnitChecksTest
