// Bad input never crashes or hangs: damaged and hostile lines go through
// the factory under every revision, with a record class for every kind
// that reads each field with another getter, then through registration,
// the blank-field check and every field's text.

#include "TestRecords.h"
#include "px/records/PxRecordFactory.h"
#include "px/records/PxRecordsRefData.h"
#include "px/records/PxRecordsVariantData.h"
#include "px/values/Variant.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

using namespace Domain;

namespace {

std::vector<std::string> hostileLines()
{
    // Very long fields and lines, long runs of separators, broken UTF-8, control characters and
    // values past their range: 2147483648 is one above the largest 32-bit integer, 1e400 overflows
    // a double, and 2012:13:45 and 25:61 are no date or time.
    std::vector<std::string> lines = {
        "",
        " ",
        std::string(250000, 'x'),
        "HC," + std::string(250000, 'x'),
        std::string(1000, ','),
        std::string(204800, ','),
        "HC" + std::string(50, ','),
        "N1,1" + std::string(25000, '&'),
        "N1,1," + std::string(30000, ';') + "," + std::string(30000, '&'),
        "HC,1,4,1,\xFF\xFE\x80\x81,\xC3\x28,\xE2\x82,\xF0\x9F\x98\x80",
        "\xC3",
        "\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF",
        "H\xC3\x89,1,4,1",
        "CC,\xE4\xB8\xAD\xE6\x96\x87",
        "P1,\t,\r,\n,\x01,\x7F",
        "M1,-2147483648,-999999999.9,2147483648,1e400,nan,inf,0x7f",
        "HC,1,2,1,1:02:03:04.5,2012:297:14:05:30.5,052 60.000000 N,1;2&3;x;4",
        "IOGP,P1/11,2.0,1,2012:13:45,25:61:61.99999,a&b&&c",
        std::string(20478, 'q') + "," + std::string(20478, 'r'),
        std::string(204801, '\xE9'),
    };
    // Each identifier comes four times: bare, with one empty field, with many empty fields and
    // with seventeen plain numbers, so that a class meets both missing and surplus fields.
    for (int kind = 1; kind <= PX11_RECORD_KIND_COUNT; ++kind) {
        const std::string id = recordIdentifierText(kind);
        lines.push_back(id);
        lines.push_back(id + ",");
        lines.push_back(id + std::string(40, ','));
        lines.push_back(id + ",1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17");
    }
    return lines;
}

// Makes one to eight random edits to its own copy of the line: insert a character, erase one,
// replace one, or insert a run of up to 64. A line thus grows by 512 bytes at most.
std::string mutate(std::string line, std::mt19937& rng)
{
    static const char alphabet[] = ",;&: .-+0123456789eEHNCSW\t\r\n\x80\xC3\xE9\xFF";
    std::uniform_int_distribution<int> op(0, 3);
    const int steps = std::uniform_int_distribution<int>(1, 8)(rng);
    for (int i = 0; i < steps; ++i) {
        // The position may equal the size, which for the insertions means appending. Erasing and
        // replacing need an existing character and skip that position; an emptied line can still
        // grow again.
        const std::size_t pos = line.empty() ? 0 : std::uniform_int_distribution<std::size_t>(0, line.size())(rng);
        // The array ends with a terminating zero that is not to be drawn, so the last index is
        // sizeof minus 2.
        const char c = alphabet[std::uniform_int_distribution<std::size_t>(0, sizeof alphabet - 2)(rng)];
        switch (op(rng)) {
        case 0:
            line.insert(pos, 1, c);
            break;
        case 1:
            if (pos < line.size())
                line.erase(pos, 1);
            break;
        case 2:
            if (pos < line.size())
                line[pos] = c;
            break;
        default:
            line.insert(pos, std::string(std::uniform_int_distribution<int>(1, 64)(rng), c));
            break;
        }
    }
    return line;
}

void exercise(const PxRecordFactory& factory, const std::string& line, PxRecordsRefData& refData,
              PxRecordsVariantData& variantData)
{
    // PX_STATUS_NOT_READ is left out on purpose: a record from createRecord must have been parsed,
    // whatever the line held.
    static const std::set<int> statuses{PX_STATUS_OK, PX_STATUS_UNKNOWN_RECORD, PX_STATUS_TOO_FEW_FIELDS,
                                        PX_STATUS_TOO_MANY_FIELDS, PX_STATUS_FIELD_FAULT};
    const auto record = factory.createRecord(line, 1);
    ASSERT_TRUE(statuses.count(record->getStatus())) << record->getStatus();
    EXPECT_EQ(record->isValid(), record->getStatus() == PX_STATUS_OK);
    // An invalid record says why; a valid one has nothing to say.
    EXPECT_EQ(record->statusText().empty(), record->isValid()) << record->statusText();
    // An unknown record has no entries or field objects and calls no handler, so the checks below
    // do not hold for it.
    if (record->getKind() == 0)
        return;
    EXPECT_GE(record->getEntryCount(), 1);
    // A line of n bytes holds at most n separators and so n + 1 fields.
    EXPECT_LE(record->getFieldCount(), PxRecord::MAX_LINE_BYTES + 1);
    for (const auto& field : record->getFieldObjects())
        EXPECT_NE(field->status, PX_STATUS_NOT_READ);
    // Both stores belong to the caller and serve all its lines, so each record is registered on
    // top of what earlier damaged lines left behind.
    record->registerAndCheckBlanks(refData, variantData, true);
    record->runRecordChecks(refData, variantData);
    PxTest::RecordingHandler handler;
    record->accept(handler);
    // A recognised record calls its handler exactly once, even when its status is a fault.
    EXPECT_EQ(handler.calls.size(), 1u);
}

}  // namespace

TEST(MutatedLinesTest, HostileLinesUnderEveryRevision)
{
    // Has to be there before lines are read, since the factory throws std::logic_error for a
    // recognised kind that has no class.
    PxTest::GenericRecordClasses classes;
    PxRecordsRefData refData(1);
    PxRecordsVariantData variantData;
    const std::vector<std::string> lines = hostileLines();
    // 7 stands for a revision number beyond the known ones.
    for (int revision : {0, 1, 2, 7}) {
        const PxRecordFactory factory(revision);
        for (const std::string& line : lines)
            exercise(factory, line, refData, variantData);
    }
}

TEST(MutatedLinesTest, RandomMutationsUnderEveryRevision)
{
    PxTest::GenericRecordClasses classes;
    PxRecordsRefData refData(2);
    PxRecordsVariantData variantData;
    const std::vector<std::string> seeds = {
        "N1,1,1001,1,1001.5,480123.45,6789012.34,12.5,52 30.0 N,0.5,1.0,x",
        "HC,1,4,4,1,WGS 84,Dynamic Geodetic Datum,6326,2012:01:01,1;2&3;Depth;4",
        "H1,1,0,0,1,2,3,4&5&6,7.5&8.5,a&b,12:00:00.5,2012:02:29,Coordinate System Axis 1",
        "CC,1,0,0,free text: with; every & reserved",
        "IOGP,P6/11,2.0,6,2020:05:01,10:20:30",
    };
    // A fixed seed repeats the same damage on each run with the same standard library. The
    // generator runs on across the revisions, so each of them gets other mutations.
    std::mt19937 rng(20261217);
    for (int revision : {0, 1, 2, 7}) {
        const PxRecordFactory factory(revision);
        // The seeds take turns, so each of the five is mutated 600 times per revision.
        for (int i = 0; i < 3000; ++i)
            exercise(factory, mutate(seeds[static_cast<std::size_t>(i) % seeds.size()], rng), refData, variantData);
    }
}

TEST(MutatedLinesTest, VariantTextsUnderEveryDataType)
{
    std::mt19937 rng(4711);
    const std::vector<std::string> seeds = {"052 30 00.0000 N", "1:02:03:04.5", "2012:297:14:05:30.5",
                                            "2012:10:23:14:05:30.5", "1.2345678E+4", "-000.300000"};
    for (int i = 0; i < 4000; ++i) {
        const std::string text = mutate(seeds[static_cast<std::size_t>(i) % seeds.size()], rng);
        // Each text is tried under 33 data types, whether it suits them or not. No result is
        // compared; the calls only have to return.
        for (int dataType = -1; dataType <= 31; ++dataType) {
            Px11::Variant v(text, dataType);
            v.format();
            (void)v.getMicroseconds();
            v.setDataType(dataType, i % 3);
            // Reads back the text that v holds after its change of data type, so the variant's own
            // output is also taken as input.
            Px11::Variant back(v.getText(), dataType);
            (void)back.equals(v);
        }
    }
    // Values at the edges: close to the largest double, below the smallest normal one, one past
    // either end of a 32-bit integer, and a number of seconds that rounds up to 60.
    for (double value : {1e308, -1e308, 1e-308, 4.9e-324, 2147483648.0, -2147483649.0, 59.99999999999}) {
        for (int dataType = -1; dataType <= 31; ++dataType) {
            Px11::Variant v(value, dataType, 1);
            (void)v.secondsSince(0.0, 1.0, 1.0);
            (void)v.timeAfter(0.0, 1.0, 1.0);
        }
    }
}
