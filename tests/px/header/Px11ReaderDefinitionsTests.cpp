// The definitions the reader and the checks exchange: defaults, the
// record-kind predicates, standard unit names, the example message texts,
// the log head and the post-processing step.

#include "px/header/Px11ReaderDefinitions.h"

#include "foundation/AppDefinitions.h"
#include "foundation/AppInfo.h"
#include "foundation/DateTimeUtils.h"
#include "foundation/Logger.h"
#include "foundation/MemoryLogStream.h"
#include "project/DomainValueTypes.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace Domain;

TEST(Px11ReaderDefinitions, Defaults)
{
    const Px11CheckSwitches switches;
    EXPECT_DOUBLE_EQ(switches.tolerance, 0.01);
    // Switches 5, 22 and 23 start off and the others on. The index is streamed into the message,
    // so a failure inside the loop names the switch.
    for (int i = 0; i < Px11CheckSwitches::SWITCH_COUNT; ++i)
        EXPECT_EQ(switches.switchAt(i), i != 5 && i != 22 && i != 23) << i;
    EXPECT_FALSE(switches.switchAt(-1));
    // The loop above would expect true at 24 if it were a switch, so the two checks together hold
    // SWITCH_COUNT to at most 24.
    EXPECT_FALSE(switches.switchAt(24));

    const Px11ReaderOptions options;
    EXPECT_EQ(options.acquisitionSystem, 0);
    EXPECT_EQ(options.firstPointNumber, 0);
    EXPECT_FALSE(options.skipRepeatedPoints);
    for (bool flag : options.observerFlags)
        EXPECT_FALSE(flag);
    EXPECT_TRUE(options.epsgDatabasePath.empty());

    const Px11ReaderProgressStats stats;
    EXPECT_EQ(stats.fileFamily, -1);
    EXPECT_EQ(stats.formatRevision, 1);
    EXPECT_EQ(stats.currentPointNumber, -1);
    EXPECT_EQ(stats.pointNumbersAscend, 1);
    EXPECT_EQ(stats.linesRead, 0);
    EXPECT_FALSE(stats.inPointRange);
    EXPECT_TRUE(stats.crsSummaries.empty());
    // Both counters need 64 bits: the 3,000,000,000 used below lies past 2,147,483,647, the
    // largest signed 32-bit number.
    static_assert(sizeof(stats.linesRead) == 8 && sizeof(stats.validRecords) == 8);
    Px11ReaderProgressStats big;
    big.linesRead = 3'000'000'000;
    ++big.linesRead;
    EXPECT_EQ(big.linesRead, 3'000'000'001);

    EXPECT_EQ(CRS_Summary().decimals, 2);
    EXPECT_EQ(PxRecordError("x").level, 1);
    const PxRecordErrors made(23, 40, "HC,1,4,0,...", 3, "ED50");
    EXPECT_EQ(made.level, 1);
    EXPECT_TRUE(made.errors.empty());
    EXPECT_EQ(made.recordKind, 23);
    EXPECT_EQ(made.lineNumber, 40);
    EXPECT_EQ(made.crsContextName, "ED50");
    EXPECT_EQ(PxRecordErrors().level, 1);
    EXPECT_EQ(UomExampleValue().value, -999999999.9);
    EXPECT_EQ(PointConversionExample().pointNumber, -1);
    EXPECT_EQ(CRSRecordSetCounts().axisRecords, 0);
}

TEST(Px11ReaderDefinitions, RecordKindPredicates)
{
    // Data kinds form two runs, 82 to 86 and 140 to 154. The neighbours 81, 87, 139 and 155 must
    // answer as header kinds, so a bound moved by one fails here.
    for (std::int32_t kind = 1; kind <= 163; ++kind) {
        const bool data = (kind >= 82 && kind <= 86) || (kind >= 140 && kind <= 154);
        EXPECT_EQ(isHeaderRecordKind(kind), !data) << kind;
    }
    // The 2.0 successors of data kinds are data kinds too, so a header ends
    // at a first data record of any of them; B6 and M6 count as header kinds.
    EXPECT_FALSE(isHeaderRecordKind(141));
    EXPECT_FALSE(isHeaderRecordKind(145));
    EXPECT_FALSE(isHeaderRecordKind(146));
    EXPECT_FALSE(isHeaderRecordKind(140));
    EXPECT_FALSE(isHeaderRecordKind(144));
    EXPECT_TRUE(isHeaderRecordKind(162));
    EXPECT_TRUE(isHeaderRecordKind(163));
    EXPECT_TRUE(isHeaderRecordKind(81));
    // Kind 22 lies between 21 and 36 and is still outside the CRS group, so the predicate cannot
    // be one plain range test.
    EXPECT_FALSE(isCRSGroupRecordKind(22));
    EXPECT_TRUE(isCRSGroupRecordKind(21));
    EXPECT_TRUE(isCRSGroupRecordKind(36));
    EXPECT_TRUE(isCommentRecordKind(155));
    EXPECT_FALSE(isCommentRecordKind(6));
}

TEST(Px11ReaderDefinitions, StandardUnitNames)
{
    EXPECT_EQ(standardUnitName(0), "metre");
    for (int code = 4; code <= 7; ++code)
        EXPECT_EQ(standardUnitName(code), "second");
    EXPECT_EQ(standardUnitName(9), "US survey foot");
    EXPECT_EQ(standardUnitName(15), "kilogram  per square centimetre");
    EXPECT_EQ(standardUnitName(21), "millimhos/centimetre");
    EXPECT_EQ(standardUnitName(22), "");
    EXPECT_EQ(standardUnitName(-1), "");
}

TEST(Px11ReaderDefinitions, ExampleUnitConversionMessages)
{
    UomExampleError two(true);
    two.describe("metre", 1, "foot", 5);
    // In the two-value form the third and fourth arguments are the base-unit results being
    // compared. The text needs enough digits to tell them apart: at six significant digits
    // 1.50000000001 would also read 1.5.
    EXPECT_EQ(two.valueText(1.5, 4.92125984251969, 1.5, 1.50000000001),
              "Conversion from 1.5 metre (UOM 1) and 4.92125984251969 foot (UOM 5) to base unit, first calculated "
              "value was 1.5 but second calculated value was 1.50000000001");
    UomExampleError one(false);
    one.describe("degree", 3, "radian", 2);
    EXPECT_EQ(one.part4, "");
    // In the one-value form 3.14159 is reported as the file's value and the third argument as the
    // calculated one; the 99 must not show up in the text.
    EXPECT_EQ(one.valueText(180, 3.14159, 3.14159265358979, 99),
              "Conversion from 180 degree (UOM 3) to radian (UOM 2), value in file was 3.14159 but calculated value "
              "was 3.14159265358979");

    UomExampleConversion conversion;
    EXPECT_FALSE(conversion.hasBothValues());
    conversion.first.isPresent = true;
    EXPECT_FALSE(conversion.hasBothValues());
    conversion.second.isPresent = true;
    EXPECT_TRUE(conversion.hasBothValues());
}

TEST(Px11ReaderDefinitions, PointConversionExample)
{
    PointConversionExample example;
    example.crsNumber = 1;
    example.coordinate1 = 10;
    example.coordinate2 = 20;
    // CRS 1 is both the base and a conversion, and CRS 2 occurs twice, so the lookups below depend
    // on the search order: the base first, then the conversions from the front.
    example.conversions.push_back({2, nullptr, 4, 30, 40, 0});
    example.conversions.push_back({1, nullptr, 5, 50, 60, 0});
    example.conversions.push_back({2, nullptr, 6, 70, 80, 0});
    EXPECT_TRUE(example.hasCRS(1));
    EXPECT_TRUE(example.hasCRS(2));
    EXPECT_FALSE(example.hasCRS(3));
    EXPECT_DOUBLE_EQ(example.getCoordinates(1).x, 10);  // the base position before a shared number
    EXPECT_DOUBLE_EQ(example.getCoordinates(2).y, 40);  // the first conversion of that number
    // An unknown CRS gives 0, 0, which a real position could also hold; hasCRS is what tells the
    // two apart.
    EXPECT_DOUBLE_EQ(example.getCoordinates(3).x, 0);
    EXPECT_DOUBLE_EQ(example.getCoordinates(3).y, 0);
}

namespace {

// The pointer kept in sink is the one given to the logger, so a test can read the lines back after
// logging.
struct Logged {
    Logger logger{false};
    MemoryLogStream* sink = new MemoryLogStream;
    Logged() { logger.addStream(sink); }
};

// The tests enter through run(), which stores the logger and then calls process(). The count shows
// that the step ran even when no logger took its line.
class CountingStep : public PxReaderPostProcessor {
public:
    int runs = 0;

protected:
    void process() override
    {
        ++runs;
        if (logger)
            logger->log("processed");
    }
};

}  // namespace

TEST(Px11ReaderDefinitions, LogHead)
{
    TestSupport::TempFolder folder;
    const std::string path = folder.path("survey.p111");
    {
        // The enclosing braces close the stream before the file time is set below; a later flush
        // would renew the modification time.
        std::ofstream out(path, std::ios::binary);
        // 3000 bytes are 2.93 units of 1024 and are logged as 2 KB, so the size is cut down, not
        // rounded.
        out << std::string(3000, 'x');
    }
    const auto written = Utils::encodeDateTime({2025, 3, 4, 5, 6, 7, 0});
    // The log shows local time, so the local date is taken to UTC before it becomes a file time.
    // The expected text then does not depend on the machine's time zone.
    std::filesystem::last_write_time(
        path, std::chrono::file_clock::from_sys(Utils::toTimePoint(Utils::localToUtc(written))));

    Logged log;
    const double clock = Utils::encodeDateTime({2025, 12, 16, 18, 43, 5, 0});
    // Passing the clock in fixes the second line: 18:43:05 becomes 06:43pm, without seconds, while
    // the file timestamp keeps 24 hours and seconds.
    writeReaderLogHeader(&log.logger, path, "P1/11", "/data", "", 3, clock);
    const std::vector<std::string> expected = {
        Utils::productName() + " version " + Utils::versionText(),
        "Tuesday 16 December 2025 - 06:43pm",
        "START INPUT",
        "FORMAT: P1/11",
        "FILE: " + path,
        "FILE TIMESTAMP: Tuesday 04 March 2025 - 05:06:07",
        "FILE SIZE: 2 KB",
        "DATA DIRECTORY: /data",
        "ACQUISITION SYSTEM: " + navigationSystemName(3),
        "LOG FILE: No log file",
    };
    EXPECT_EQ(log.sink->lines(), expected);

    Logged morning;
    // A file that does not exist still gets the full head, with an empty timestamp and a size of 0
    // KB.
    writeReaderLogHeader(&morning.logger, path + ".missing", "P2/11", "", "read.log", 0,
                         Utils::encodeDateTime({2026, 1, 1, 0, 5, 0, 0}));
    const auto lines = morning.sink->lines();
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[1], "Thursday 01 January 2026 - 12:05am");
    EXPECT_EQ(lines[5], "FILE TIMESTAMP: ");
    EXPECT_EQ(lines[6], "FILE SIZE: 0 KB");
    EXPECT_EQ(lines[9], "LOG FILE: read.log");

    writeReaderLogHeader(nullptr, path, "P1/11", "", "", 0);  // nothing without a logger
}

TEST(Px11ReaderDefinitions, PostProcessorKeepsTheLogger)
{
    Logged log;
    CountingStep step;
    step.run(&log.logger);
    EXPECT_EQ(step.runs, 1);
    EXPECT_EQ(step.logger, &log.logger);
    EXPECT_EQ(log.sink->lines(), std::vector<std::string>{"processed"});
    // The second run replaces the stored logger with null, so process() has to test it before
    // logging.
    step.run(nullptr);
    EXPECT_EQ(step.runs, 2);
    EXPECT_EQ(step.logger, nullptr);
}
