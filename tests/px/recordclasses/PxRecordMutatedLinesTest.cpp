// Damaged and hostile lines of every kind through the factory and every
// step a reader takes with a record: nothing crashes, hangs or reads out of
// bounds (the sanitizer build runs this too), and every record keeps its
// entity list consistent with its entry count.

#include "P2SampleLines.h"
#include "RecordCases.h"

#include "px/records/PxRecordPersistenceHandler.h"
#include "px/values/Px11RecordDefinitions.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// Sends seed lines, very long lines and randomly damaged copies through the factory and the steps
// after it, under revisions 0, 1 and 2. seedLines() gives the starting texts, hostileLines() the
// oversized ones, and mutate() damages a seed; exercise() then takes each line through creation,
// checks, dispatch and transfer. One ReadingState serves a whole revision, so header, reference
// and variant data build up from line to line. This handler's count shows at the end that records
// did reach their callbacks.
class CountingHandler : public Domain::PxRecordPersistenceHandler {
public:
    int calls = 0;
    void beginReading() override {}
    void endReading() override {}
// Of the five arguments the kind list passes, suffix alone is used, to form the method name.
// Because the expansion says override, a suffix without a matching virtual in the base class stops
// the build instead of going uncounted.
#define PX_COUNTING_OPERATION(kind, suffix, identifier, name, revisions) \
    void on##suffix(Domain::PxRecord&) override { ++calls; }
    MARVOLEN_PX11_RECORD_KINDS(PX_COUNTING_OPERATION)
#undef PX_COUNTING_OPERATION
};

// The order counts: the test picks seeds by index from a generator with a fixed start, so adding
// or removing a line changes which damaged lines a run produces.
std::vector<std::string> seedLines()
{
    std::vector<std::string> seeds = {
        "IOGP,IOGP P1,1,2.0,1,2024:05:17,10:20:30,golden.p111,ZELK Limited",
        "OGP,OGP P1,1&2,1.1,1,2024:05:17,10:20:30,f.p111,Me",
        "CC,1,2,3,a, b, c",
        "CC,0,0,0,Z\xC3\xBCrich: 3 & 4; more",
        "HC,0,0,0,File Version History,1,First issue,All lines,,1.0,2024:05:17,ZELK,None",
        "HC,0,2,0,Survey Description,3D,Parallel,North Sea,826&578,GB&NO",
        "HC,1,1,0,Unit of Measure,3,degree,angle,2,2,0.0,3.14159265358979,180.0,0.0,degree,9102,EPSG,10.076,9102",
        "HC,1,1,1,Example Unit Conversion,1,3,1.0,2,0.0174,4,1",
        "HC,1,2,1,Example Time Conversion,1,1,2024:05:17,2,10:20:30",
        "HC,1,3,0,CRS Number/EPSG Code/Name/Source,3,4326,WGS 84,10.076,2022:08:31,EPSG,",
        "HC,1,4,1,Compound Horizontal CRS,3,1,4326,WGS 84",
        "HC,1,4,4,Dynamic Geodetic Datum,1,1309,WGS 84 (G1762),2000:01:01,2001:01:01,2010.5",
        "HC,1,6,1,Coordinate System Axis 1,2,1,1,Easting,east,E,1,metre",
        "HC,1,8,4,X-axis translation,1,8605,-87.0,1,metre,1",
        "HC,1,9,0,Example Point Conversion,1,p,2,500000.0,6000000.0,,1,54.1,3.0,",
        "HC,1,9,1,Example Point Conversion,1,p,2,500000.0,6000000.0,,2010.5,3,1.0,2.0,,",
        "HC,2,1,3,Attribute Record Type Definition,1,2,1,1,2,1;;Depth;1,2;3&4;Speed;1",
        "HC,2,3,0,Vessel One,1,V1,1,Vessel,,1&2&5,,,,,Centre of mass,2,0,0",
        "C1,1,0,0,a, b",
        "H1,1,0,0,Position Record Type Definition,1,2,1,,1,1,1,1;;Depth;1",
        "H1,2,2,0,Receiver Group Definition,1,1,1001,0.0,-100.0,-10.0,1240,0.0,-6300.0,-10.0,240,25.0&12.5,1",
        "H1,3,0,0,Relation Record Definition,1,1,2,0,1;;A;1",
        "M1,1,1,1,1,1,500000.0,6000000.0,,,,,,2,1,500010.0,6000000.0,,,,,",
        "N1,1,1,1,1001,500000.0,6000000.0,,54.1,3.0,,",
        "N1,6,1,1,1001,1,1,500000.0,6000000.0,,54.1,3.0,,,2,2,500012.5,6000000.0,,",
        "P1,1,L1001,PL1001,1001,1001,1,1234.5,1&2,V1&S1,1,IGNORED,500000.0,6000000.0,,4.5,54.2,,,,,,,,,,",
        "R1,1,L1001,PL1001,1001,1001,1,1234.5,9,STR1,1,1,500000.0,6000000.0,,4.5,54.2,,,,,,,,,,,2,500012.5,6000000.0,,,,,,,",
        "D1,1,1,500000.0,6000000.0,12:00:00,0.5,90.0,10.0,,",
        "X1,0,1,L1,1001,1,1234.5,1,R1,1,1001,1,1,1,1,1,1,1,1,1,1,",
        "H6,1,0,0,Bin Node Position Record Definition,1,3,4,1,1;;Fold;0",
        "B6,1,1,1001,2001,500000.0,6000000.0,54.1,3.0,",
        "M6,1,1,1,1,1,500000.0,6000000.0,,,,,",
        "C6,1,0,0,Bin grid, revised",
    };
    const auto& p2 = PxGeneratedTest::p2SampleLines();
    seeds.insert(seeds.end(), p2.begin(), p2.end());
    // Adds three bare forms of each kind: the identifier alone, with one empty field, and with 40
    // empty fields. The loop starts at 1 because kind 0 is what an unrecognised line gets.
    for (std::int32_t kind = 1; kind <= Domain::PX11_RECORD_KIND_COUNT; ++kind) {
        const std::string id = Domain::recordIdentifierText(kind);
        seeds.push_back(id);
        seeds.push_back(id + ",");
        seeds.push_back(id + std::string(40, ','));
    }
    return seeds;
}

// Lines whose size is the difficulty: thousands of repeated groups, long runs of separators, and
// very long texts.
std::vector<std::string> hostileLines()
{
    std::string groups = "HC,1,1,1,Example Unit Conversion,1";
    for (int i = 0; i < 5000; ++i)
        groups += ",3,1.0";
    // The closing 2 equals the number of definitions in the matching seed line; here 10000 follow
    // it, so the line contradicts its own count.
    std::string definitions = "HC,2,1,3,Attribute Record Type Definition,1,2,1,1,2";
    for (int i = 0; i < 10000; ++i)
        definitions += "," + std::to_string(i) + ";;Name;1";
    std::string furtherReceivers =
        "R1,1,L1001,PL1001,1001,1001,1,1234.5,9,STR1,1,1,500000.0,6000000.0,,4.5,54.2,,,,,,,,,,";
    for (int i = 0; i < 2000; ++i)
        furtherReceivers += ",2,500012.5,6000000.0,,,,,,,";
    std::string receivers = "H1,2,2,0,Receiver Group Definition,1,1";
    for (int i = 0; i < 2000; ++i)
        receivers += ",1001,0.0,-100.0,-10.0,1240,0.0,-6300.0,-10.0,240,25.0,1";
    std::string observations = "T2,5,4,0";
    for (int i = 0; i < 5000; ++i)
        observations += "," + std::to_string(i) + ",1523.4,12:00:00.5,";
    std::string guns = "T2,3,3,1,1,7,7,1001,1001,1,1234.5";
    for (int i = 0; i < 2000; ++i)
        guns += ",1,A,N,Y,0.0,1.5,10.2,0.1,";
    std::string streamerReceivers = "H2,0,2,6,1,1,1001,1,1,500000.0,6000000.0,,54.1,3.0,,";
    for (int i = 0; i < 2000; ++i)
        streamerReceivers += ",2,2,500012.5,6000000.0,,";
    // Each comma adds an empty field. An observation of T2,5,4,0 takes four fields, so 200000
    // commas after the identifier spell 50000 blank observations.
    return {
        furtherReceivers,
        observations,
        guns,
        streamerReceivers,
        "H2,0,2,6,1,1,1001" + std::string(200000, ','),
        "T2,5,4,0" + std::string(200000, ','),
        "H2,5,4,0,1,,1,101,Range A-B,1,,,,,,1,1,1,,,1.0,0.0,0.0,0.5,,3" + std::string(100000, ','),
        "T2,1,1,0,1,,7,12:00:00,10.0" + std::string(100000, ','),
        "C2,1,0,0," + std::string(204800, 'c'),
        "H2,6,5,1,1,1,1,12:00:00," + std::string(100000, ';'),
        "R1,1,L1,PL1,1,1,1,1,9,S,1,1" + std::string(200000, ','),
        "N1,6,1,1,1001,1,1" + std::string(200000, ','),
        groups,
        definitions,
        receivers,
        "HC,1,1,1,Example Unit Conversion,1" + std::string(204800, ','),
        "HC,1,1,1," + std::string(204801, 'x'),
        "CC,0,0,0," + std::string(204800, 'c'),
        "CC,0,0,0," + std::string(30000, 'c') + "," + std::string(30000, 'd'),
        "HC,0,2,0,Survey Description,3D,Parallel,North Sea," + std::string(20000, '&') + "," +
            std::string(20000, '&'),
        "H1,2,2,0,Receiver Group Definition,1,1,1,0,0,0,1,0,0,0,1," + std::string(20000, '&') + ",1",
        "HC,2,1,3,Attribute Record Type Definition,1,2,1,1,2," + std::string(20000, ';'),
        "HC,1,9,0,Example Point Conversion,1,p" + std::string(100000, ','),
    };
}

// Takes the line by value, so the seed stays intact for later rounds, and applies one to six edits
// in a row, each working on the result of the one before.
std::string mutate(std::string line, std::mt19937& rng)
{
    // Holds the field and list separators, number characters, white space and bytes above ASCII.
    // 0x80 and 0xFF cannot start a UTF-8 character, and 0xC3 and 0xE9 need continuation bytes
    // after them.
    static const char alphabet[] = ",;&: .-+0123456789eEHC\t\r\x80\xC3\xE9\xFF";
    const int steps = std::uniform_int_distribution<int>(1, 6)(rng);
    for (int i = 0; i < steps; ++i) {
        // Mostly after the identifier, so that the line keeps its kind.
        const std::size_t from = std::min<std::size_t>(line.size(), 9);
        // The lower bound is clamped to the line's length, as the distribution needs it no greater
        // than the upper one. In "CC,1,2,3,a, b, c" index 9 is the a after the numbers. One draw
        // in eight starts at 0 and can hit the identifier.
        const std::size_t pos =
            std::uniform_int_distribution<std::size_t>(rng() % 8 == 0 ? 0 : from, line.size())(rng);
        // sizeof counts the terminating zero, so the last index that can be drawn is sizeof - 2,
        // the 0xFF byte.
        const char c = alphabet[std::uniform_int_distribution<std::size_t>(0, sizeof alphabet - 2)(rng)];
        switch (std::uniform_int_distribution<int>(0, 4)(rng)) {
        case 0:
            line.insert(pos, 1, c);
            break;
        case 1:
            // pos may equal the length. An insert there appends, but there is no character to
            // erase or replace, hence the test here and in the other two cases.
            if (pos < line.size())
                line.erase(pos, 1);
            break;
        case 2:
            if (pos < line.size())
                line[pos] = c;
            break;
        case 3:
            line.insert(pos, std::string(std::uniform_int_distribution<int>(1, 200)(rng), c));
            break;
        default:
            if (pos < line.size())
                line.erase(pos, std::uniform_int_distribution<std::size_t>(1, 20)(rng));
            break;
        }
    }
    return line;
}

// Every step of a reader.
struct ReadingState {
    // The header fills up with transferred entries until the test clears it; the other three
    // members last for the whole revision.
    Domain::Px11Header header;
    CountingHandler handler;
    Domain::PxRecordsRefData refData{1};
    Domain::PxRecordsVariantData variantData;
};

// Returns true once every step has finished, so the caller's sum counts the lines that got
// through. The steps share the state's reference and variant data.
bool exercise(const std::string& line, std::int32_t revision, ReadingState& state)
{
    PxGeneratedTest::registerClassesOnce();
    Domain::PxRecordFactory factory(revision);
    // Every kind has its class: nothing may throw.
    const std::unique_ptr<Domain::PxRecord> record = factory.createRecord(line, 1);
    record->registerAndCheckBlanks(state.refData, state.variantData, true);
    record->applyCRSContext(record->getCRSRef(), "CRS");
    record->runRecordChecks(state.refData, state.variantData);
    // An unrecognised line has kind 0 and skips this part, because the cast to a reference throws
    // when the record is not a PxLayoutRecord.
    if (record->getKind() != 0) {
        const auto& read = dynamic_cast<const Domain::PxLayoutRecord&>(*record);
        EXPECT_GE(read.entityCount(), 1u);
        // With an entry count of 0 the bound is still 1, which together with the line above
        // demands exactly one entity. The max also keeps a negative count from turning into a huge
        // unsigned number.
        EXPECT_LE(read.entityCount(), static_cast<std::size_t>(std::max(1, record->getEntryCount())));
        record->accept(state.handler);
        record->transfer(state.header);
    }
    return true;
}

TEST(PxRecordMutatedLines, TenThousandPerRevision)
{
    const auto seeds = seedLines();
    for (std::int32_t revision = 0; revision <= 2; ++revision) {
        // A fixed start per revision (4711, 4712, 4713) makes a run repeatable with the same
        // standard library; the distributions may draw differently in another one.
        std::mt19937 rng(static_cast<std::uint32_t>(4711 + revision));
        auto state = std::make_unique<ReadingState>();
        int read = 0;
        for (const std::string& line : hostileLines())
            read += exercise(line, revision, *state) ? 1 : 0;
        for (int i = 0; i < 10000; ++i) {
            const std::string& seed = seeds[std::uniform_int_distribution<std::size_t>(0, seeds.size() - 1)(rng)];
            read += exercise(mutate(seed, rng), revision, *state) ? 1 : 0;
            if (i % 1000 == 999)
                state->header.clear();  // keep the run's memory small
        }
        EXPECT_GT(read, 9000) << "revision " << revision;
        // A floor and not an exact number: a line whose identifier was damaged, or whose kind the
        // revision does not know, makes no callback.
        EXPECT_GT(state->handler.calls, 5000) << "revision " << revision;
    }
}

}  // namespace
