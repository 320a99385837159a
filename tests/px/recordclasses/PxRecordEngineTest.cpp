// The engine under the record classes: layouts of every kind and revision,
// revisions without a layout, the CRS context, skipped entries, accept and
// transfer.

#include "RecordCases.h"

#include "px/recordclasses/PxRecordsTable.h"
#include "px/records/PxRecordPersistenceHandler.h"
#include "px/records/PxRecordsRefData.h"
#include "px/records/PxRecordsVariantData.h"
#include "px/values/Px11RecordDefinitions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <latch>
#include <set>
#include <span>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

using PxGeneratedTest::memberText;
using PxGeneratedTest::readLine;
using PxGeneratedTest::registerClassesOnce;

const Domain::PxLayoutRecord& asLayoutRecord(const Domain::PxRecord& record)
{
    return dynamic_cast<const Domain::PxLayoutRecord&>(record);
}

// Constructed as the factory does, but under any revision.
std::unique_ptr<Domain::PxRecord> constructDirectly(std::int32_t kind, const std::string& line, std::int32_t revision)
{
    registerClassesOnce();
    const auto constructor = Domain::PxRecordFactory::constructorFor(kind);
    EXPECT_NE(constructor, nullptr) << "kind " << kind;
    auto record = constructor(line, 7, revision);
    record->prepare(revision);
    return record;
}

TEST(PxRecordEngine, EveryLayoutHasWholeGroups)
{
    for (std::int32_t kind = 1; kind <= Domain::PX11_RECORD_KIND_COUNT; ++kind) {
        for (std::int32_t revision = 0; revision <= 2; ++revision) {
            SCOPED_TRACE("kind " + std::to_string(kind) + " revision " + std::to_string(revision));
            const Domain::PxRecordLayout& layout = Domain::pxRecordLayout(kind, revision);
            const auto& settings = layout.settings();
            if (settings.groupStart != 0) {
                EXPECT_GE(settings.expectedFieldCount - settings.groupStart - settings.groupEndOffset + 1, 1);
            }
            if (layout.shape() == Domain::PxRecordLayout::Shape::None) {
                EXPECT_EQ(settings.expectedFieldCount, 0);
            } else {
                // Every field of the layout lies within it, in line order.
                std::int32_t previous = 0;
                for (std::size_t i = 0; i < layout.schema().fields.size(); ++i) {
                    const std::int32_t number = layout.schema().fields[i].fieldNumber(revision);
                    if (number == 0)
                        continue;
                    EXPECT_GT(number, previous);
                    EXPECT_LE(number, settings.expectedFieldCount);
                    previous = number;
                }
            }
        }
    }
    EXPECT_THROW(Domain::pxRecordLayout(0, 2), std::logic_error);
    EXPECT_THROW(Domain::pxRecordLayout(164, 2), std::logic_error);
}

// The once steps are copied into the further entries as the pieces of
// bytes of their numbers and characters and step by step for the others:
// the pieces cover those members' bytes, each once, and no byte beside
// them, and every other once step is copied by its own.
TEST(PxRecordEngine, OnceCopyCoversEachOnceMemberOnce)
{
    for (std::int32_t kind = 1; kind <= Domain::PX11_RECORD_KIND_COUNT; ++kind) {
        for (std::int32_t revision = 0; revision <= 2; ++revision) {
            SCOPED_TRACE("kind " + std::to_string(kind) + " revision " + std::to_string(revision));
            const Domain::PxRecordLayout& layout = Domain::pxRecordLayout(kind, revision);
            std::set<std::uint32_t> memberBytes;
            std::size_t others = 0;
            for (const Domain::PxFieldStep& step : layout.steps().once) {
                if (!Domain::pxCopiedAsBytes(step)) {
                    ++others;
                    continue;
                }
                const std::uint32_t size = step.op == Domain::PxFieldOp::Integer     ? 4
                                         : step.op == Domain::PxFieldOp::Character ? 1
                                                                                   : 8;
                for (std::uint32_t b = 0; b < size; ++b)
                    memberBytes.insert(static_cast<std::uint32_t>(step.offset) + b);
            }
            std::set<std::uint32_t> copied;
            for (const Domain::PxLayoutSteps::BytePiece piece : layout.steps().onceBytes) {
                EXPECT_TRUE(piece.size == 1 || piece.size == 2 || piece.size == 4 || piece.size == 8) << piece.size;
                for (std::uint32_t b = 0; b < piece.size; ++b)
                    EXPECT_TRUE(copied.insert(piece.offset + b).second) << "byte " << piece.offset + b << " twice";
            }
            EXPECT_EQ(copied, memberBytes);
            EXPECT_EQ(layout.steps().onceOthers.size(), others);
        }
    }
}

// A kind's steps are made at its first layout under its revision code: the
// layouts made on several threads at once, each taking the kinds in its own
// order, share one set of steps a kind and code, the same as one thread
// makes.
TEST(PxRecordEngine, StepsMadeOnSeveralThreadsAtOnceAreOne)
{
    constexpr std::size_t THREADS = 4;
    constexpr std::size_t CODES = 3;
    const std::size_t layouts = static_cast<std::size_t>(Domain::PX11_RECORD_KIND_COUNT) * CODES;
    std::vector<std::vector<const Domain::PxLayoutSteps*>> seen(
        THREADS, std::vector<const Domain::PxLayoutSteps*>(layouts));
    std::latch start(THREADS);
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < THREADS; ++t)
        threads.emplace_back([&, t] {
            start.arrive_and_wait();
            for (std::size_t n = 0; n < layouts; ++n) {
                // Thread t starts at its own place, every other one going backwards.
                const std::size_t at = (t % 2 == 0 ? n + t * 41 : layouts - 1 - n + t * 41) % layouts;
                const auto kind = static_cast<std::int32_t>(at / CODES) + 1;
                const auto revision = static_cast<std::int32_t>(at % CODES);
                seen[t][at] = &Domain::pxRecordLayout(kind, revision).steps();
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    for (std::size_t at = 0; at < layouts; ++at) {
        const auto kind = static_cast<std::int32_t>(at / CODES) + 1;
        const auto revision = static_cast<std::int32_t>(at % CODES);
        SCOPED_TRACE("kind " + std::to_string(kind) + " revision " + std::to_string(revision));
        const Domain::PxRecordLayout& layout = Domain::pxRecordLayout(kind, revision);
        for (std::size_t t = 0; t < THREADS; ++t)
            EXPECT_EQ(seen[t][at], &layout.steps()) << "thread " << t;
        EXPECT_EQ(layout.steps().all.size(), layout.schema().fields.size());
    }
}

TEST(PxRecordEngine, EveryClassIsRegistered)
{
    for (std::int32_t kind = 1; kind <= Domain::PX11_RECORD_KIND_COUNT; ++kind) {
        for (std::int32_t revision = 0; revision <= 2; ++revision) {
            SCOPED_TRACE("kind " + std::to_string(kind) + " revision " + std::to_string(revision));
            const auto record = constructDirectly(kind, Domain::recordIdentifierText(kind), revision);
            EXPECT_EQ(record->getKind(), kind);
            const auto& layoutRecord = asLayoutRecord(*record);
            ASSERT_EQ(layoutRecord.entityCount(), 1u);
            EXPECT_EQ(layoutRecord.entityAt(0).recordKind, kind);
            EXPECT_EQ(layoutRecord.entityAt(0).lineNumber, 7);
            EXPECT_EQ(layoutRecord.entityAt(0).lineText, Domain::recordIdentifierText(kind));
            EXPECT_EQ(record->hasRecordChecks(), layoutRecord.layout().schema().recordChecks);
        }
    }
}

struct LayoutlessCase {
    std::int32_t kind;
    std::int32_t revision;
    std::string line;
    std::int32_t status;
    std::vector<PxGeneratedTest::MemberCheck> members;
};

TEST(PxRecordEngine, RevisionsWithoutLayout)
{
    const std::string none = "-2147483648";
    const std::vector<LayoutlessCase> cases = {
        {6, 1, "HC,0,0,0,File Version History,1,First issue,All lines,,1.0,2024:05:17,ZELK,None", 4,
         {{0, "Version Identifier", none}, {0, "Version Number", none}, {0, "Version Description", ""}}},
        {14, 1, "HC,0,8,0,Preplot Producer,Preplots Ltd", 4,
         {{0, "FixedDescription", "Preplot Producer"}, {0, "Preplot Producer Contractor/Company Name", ""}}},
        {15, 0, "HC,0,9,0,Bin Grid Producer,Grids Ltd", 4, {{0, "FixedDescription", "Bin Grid Producer"}}},
        {22, 1, "HC,1,3,1,File Version,1&2,3", 4,
         {{0, "FixedDescription", "File Version"}, {0, "CRS Number", ""}, {0, "Version Identifier", none}}},
        // No group in 1.x: one no-value entity whatever the line holds.
        {44, 0, "HC,1,9,1,Example Point Conversion,1,p,2,500000.0,6000000.0,,2010.5,3,1.0,2.0,,", 4,
         {{0, "Point Number", none}, {0, "CRS Number", none}, {0, "Coordinate Epoch", none},
          {0, "FixedDescription", "Example Point Conversion"}, {0, "Point Name", ""}, {0, "Coordinate 1", ""}}},
        {44, 1, "HC,1,9,1,Example Point Conversion,1,p,2,1.0,2.0,,2010.5", 4, {{0, "CRS Number", none}}},
        // Comments never have too many fields.
        {3, 1, "CC,1,2,3,text", 0, {{0, "ijk", none}, {0, "jk", none}, {0, "k", none}, {0, "Comment", ""}}},
        {4, 0, "CC,0,0,0,text", 0, {{0, "Comment", ""}}},
        {5, 2, "CC,1,0,0,text", 0, {{0, "Comment", ""}}},
        {54, 1, "C1,1,0,0,text, more", 0, {{0, "ijk", none}, {0, "Comment", ""}}},
    };
    for (const LayoutlessCase& c : cases) {
        SCOPED_TRACE("revision " + std::to_string(c.revision) + ": " + c.line);
        const auto record = constructDirectly(c.kind, c.line, c.revision);
        EXPECT_EQ(record->getStatus(), c.status);
        EXPECT_TRUE(record->getFieldObjects().empty());
        const auto& layoutRecord = asLayoutRecord(*record);
        ASSERT_EQ(layoutRecord.entityCount(), 1u);
        EXPECT_EQ(record->isEntrySkipped(0), false);
        for (const auto& m : c.members)
            EXPECT_EQ(memberText(layoutRecord.entityAt(0), m.field), m.value) << m.field;
    }
}

TEST(PxRecordEngine, CRSContext)
{
    // HC,1,4,1 belongs to the group of its compound CRS (field 6).
    auto record = readLine("HC,1,4,1,Compound Horizontal CRS,3,1,4326,WGS 84", 2);
    EXPECT_EQ(record->getCRSRef(), 3);
    record->applyCRSContext(3, "Compound");
    EXPECT_EQ(record->getCRSRefNumber(), 3);
    EXPECT_EQ(record->getCRSName(), "Compound");
    auto& compound = dynamic_cast<Domain::PxRecord_HC141&>(*record);
    EXPECT_EQ(compound.entities()[0].crsContextRef, 3);
    EXPECT_EQ(compound.entities()[0].crsContextName, "Compound");

    // A blank CRS number gives the no-value, used like any other.
    EXPECT_EQ(readLine("HC,1,3,0,CRS Number/EPSG Code/Name/Source,,4326,WGS 84,,,,", 2)->getCRSRef(),
              -2147483647 - 1);
    EXPECT_EQ(readLine("HC,1,4,3,Base CRS Details,2,1,4230,ED50", 2)->getCRSRef(), 2);
    EXPECT_EQ(readLine("HC,1,6,1,Coordinate System Axis 1,5,1,1,Easting,east,E,1,metre", 2)->getCRSRef(), 5);
    // Not one of the CRS definition records: the base behaviour.
    auto related = readLine("HC,1,3,1,File Version,1&2,3", 2);
    EXPECT_EQ(related->getCRSRef(), 0);
    related->applyCRSContext(9, "x");
    EXPECT_EQ(asLayoutRecord(*related).entityAt(0).crsContextRef, 0);
    EXPECT_EQ(readLine("HC,1,1,0,Unit of Measure,1,metre,length,2,,,,,,metre,9001,EPSG,10.076,9001", 2)->getCRSRef(),
              0);

    // A skipped entry is stamped all the same, then not transferred.
    auto datum = readLine("HC,1,4,4,Geodetic Datum,1,6230,European Datum 1950,,,", 2);
    datum->setEntrySkipped(0);
    datum->applyCRSContext(1, "ED50");
    EXPECT_EQ(asLayoutRecord(*datum).entityAt(0).crsContextRef, 1);
    EXPECT_EQ(asLayoutRecord(*datum).entityAt(0).crsContextName, "ED50");
    Domain::Px11Header header;
    datum->transfer(header);
    EXPECT_TRUE(header.hc.geodeticDatumDetails.empty());
}

// The CRS definition records, HC,1,3,0 and HC,1,4,0 to HC,1,6,1, and no
// other kind, take their CRS number from field 6 and stamp the CRS context
// on their entities.
TEST(PxRecordEngine, CRSDefinitionKindsAloneTakeTheCRSContext)
{
    for (std::int32_t kind = 1; kind <= Domain::PX11_RECORD_KIND_COUNT; ++kind) {
        const std::string identifier = Domain::recordIdentifierText(kind);
        SCOPED_TRACE(identifier);
        const bool crsDefinition = kind == 21 || (kind >= 23 && kind <= 36);
        const auto record = constructDirectly(kind, identifier + ",Description,7", 2);
        EXPECT_EQ(record->getCRSRef(), crsDefinition ? 7 : 0);
        record->applyCRSContext(9, "Nine");
        ASSERT_GE(asLayoutRecord(*record).entityCount(), 1u);
        const auto& entity = asLayoutRecord(*record).entityAt(0);
        EXPECT_EQ(entity.crsContextRef, crsDefinition ? 9 : 0);
        EXPECT_EQ(entity.crsContextName, crsDefinition ? "Nine" : "");
    }
}

TEST(PxRecordEngine, TransferKeepsLineOrderAndHonoursSkips)
{
    auto record = readLine("HC,1,1,1,Example Unit Conversion,1,3,1.0,2,0.0174,4,1", 2);
    Domain::Px11Header header;
    record->transfer(header);
    ASSERT_EQ(header.hc.exampleUnitConversion.size(), 3u);
    record->setEntrySkipped(1);
    record->transfer(header);
    ASSERT_EQ(header.hc.exampleUnitConversion.size(), 5u);
    EXPECT_EQ(header.hc.exampleUnitConversion[3].unitNumber, 3);
    EXPECT_EQ(header.hc.exampleUnitConversion[4].unitNumber, 4);
    // The entries of a line and their copies share the one line text.
    EXPECT_EQ(header.hc.exampleUnitConversion[0].lineText.data(), header.hc.exampleUnitConversion[4].lineText.data());
    EXPECT_EQ(header.hc.exampleUnitConversion[4].lineText, record->getLine());
    // Each kind reaches its own list, with the context and the line.
    auto p1 = readLine("H1,0,1,0,Processing Details,Computed", 2);
    p1->transfer(header);
    ASSERT_EQ(header.p1.fileProcessingDetails.size(), 1u);
    EXPECT_EQ(header.p1.fileProcessingDetails[0].details, "Computed");
    EXPECT_EQ(header.p1.fileProcessingDetails[0].lineText, "H1,0,1,0,Processing Details,Computed");
}

// A record used again writes the next line into the room of its own, and
// leaves the line its copies in the header share as it was.
TEST(PxRecordEngine, ReuseKeepsTheLineOfTransferredCopies)
{
    const std::string first = "H1,0,1,0,Processing Details,Computed";
    auto record = readLine(first, 2);
    Domain::Px11Header header;
    record->transfer(header);
    record->reuse("H1,0,1,0,Processing Details,Again and again", 9);
    ASSERT_EQ(header.p1.fileProcessingDetails.size(), 1u);
    EXPECT_EQ(header.p1.fileProcessingDetails[0].lineText, first);
    EXPECT_EQ(record->getLine(), "H1,0,1,0,Processing Details,Again and again");
    record->transfer(header);
    ASSERT_EQ(header.p1.fileProcessingDetails.size(), 2u);
    EXPECT_EQ(header.p1.fileProcessingDetails[0].details, "Computed");
    EXPECT_EQ(header.p1.fileProcessingDetails[1].details, "Again and again");
    EXPECT_EQ(header.p1.fileProcessingDetails[1].lineNumber, 9);

    // Without copies the room is the record's alone and is written over.
    const char* room = record->getLine().data();
    header.p1.fileProcessingDetails.clear();
    record->reuse("H1,0,1,0,Processing Details,Third", 10);
    EXPECT_EQ(record->getLine().data(), room);
    EXPECT_EQ(record->getLine(), "H1,0,1,0,Processing Details,Third");
}

// A compact kind's first entity keeps its share of the line across a
// reuse: the next line is written into the room they share, and a copy of
// the entity made before keeps the line it was read from.
TEST(PxRecordEngine, ReuseOfACompactKindWritesTheLineWhereItsEntityHoldsIt)
{
    const std::string first = "N1,1,1,1,1001,500012.50,6000001.25,,54.1,3.0,,";
    auto record = readLine(first, 2);
    const Domain::Px11::SharedText copied = asLayoutRecord(*record).entityAt(0).lineText;
    record->reuse("N1,1,1,1,1002,500025.00,6000002.50,,54.2,3.1,,", 9);
    EXPECT_EQ(copied, first);
    const auto& entity = dynamic_cast<const Domain::Px11::P1_PreplotLine_SinglePositionRecord&>(
        asLayoutRecord(*record).entityAt(0));
    EXPECT_EQ(entity.lineText, record->getLine());
    EXPECT_EQ(entity.preplotPointNumber.getText(), "1002");
    EXPECT_EQ(entity.lineNumber, 9);

    const char* room = record->getLine().data();
    record->reuse("N1,1,1,1,1003,500037.50,6000003.75,,54.3,3.2,,", 10);
    EXPECT_EQ(record->getLine().data(), room);
    EXPECT_EQ(asLayoutRecord(*record).entityAt(0).lineText.data(), room);
    EXPECT_EQ(entity.preplotPointNumber.getText(), "1003");
    EXPECT_EQ(asLayoutRecord(*record).entityAt(0).lineText.holders(), 2u);
}

// Writes down the operations it receives.
class RecordingHandler : public Domain::PxRecordPersistenceHandler {
public:
    std::vector<std::string> calls;
    void beginReading() override { calls.push_back("begin"); }
    void endReading() override { calls.push_back("end"); }
#define PX_RECORDING_OPERATION(kind, suffix, identifier, name, revisions) \
    void on##suffix(Domain::PxRecord& record) override                     \
    {                                                                     \
        calls.push_back(#suffix + std::string(":") + std::to_string(record.getLineNumber())); \
    }
    MARVOLEN_PX11_RECORD_KINDS(PX_RECORDING_OPERATION)
#undef PX_RECORDING_OPERATION
};

TEST(PxRecordEngine, AcceptCallsTheOperationOfTheKind)
{
    RecordingHandler handler;
    for (std::int32_t kind = 1; kind <= Domain::PX11_RECORD_KIND_COUNT; ++kind) {
        const auto record = constructDirectly(kind, Domain::recordIdentifierText(kind), 2);
        record->accept(handler);
    }
    ASSERT_EQ(handler.calls.size(), 163u);
    EXPECT_EQ(handler.calls[0], "IOGP:7");
    EXPECT_EQ(handler.calls[23], "HC141:7");
    EXPECT_EQ(handler.calls[62], "H1300:7");
    EXPECT_EQ(handler.calls[86], "C2:7");
    EXPECT_EQ(handler.calls[139], "E2100:7");
    EXPECT_EQ(handler.calls[153], "T2662:7");
    EXPECT_EQ(handler.calls[162], "M6:7");
}

TEST(PxRecordEngine, RecordChecksAndRegistrationReachTheEntities)
{
    // HC,1,1,1 gives each value the data type of its unit; an undefined
    // unit is reported.
    auto record = readLine("HC,1,1,1,Example Unit Conversion,1,99,1.0", 2);
    Domain::PxRecordsRefData refData(1);
    Domain::PxRecordsVariantData variantData;
    record->registerAndCheckBlanks(refData, variantData, true);
    EXPECT_FALSE(record->getReferenceMessages().empty());
    // HC,1,4,1 gives its compound CRS the coordinate types of its
    // horizontal CRS once the header is complete.
    auto compound = readLine("HC,1,4,1,Compound Horizontal CRS,3,1,4326,WGS 84", 2);
    EXPECT_TRUE(compound->hasRecordChecks());
    variantData.setCoordinateDataType(1, 1, 5);
    variantData.setCoordinateDataType(1, 2, 6);
    compound->runRecordChecks(refData, variantData);
    EXPECT_EQ(variantData.coordinateDataType(3, 1), 5);
    EXPECT_EQ(variantData.coordinateDataType(3, 2), 6);
}

TEST(PxRecordEngine, ObservationRegistrationLeavesSkippedEntries)
{
    // Observations 101 and 102 are defined as floats; the record's skipped
    // entries are left untyped and unchecked, the others typed, with and
    // without a mark set.
    Domain::PxRecordsRefData refData(2);
    Domain::PxRecordsVariantData variantData;
    for (const int observation : {101, 102}) {
        refData.defineRef(Domain::Px11::OBSID, observation, true);
        refData.defineRef(Domain::Px11::NONPOSITION_OBSID, observation, true);
        variantData.setObservationDataType(observation, Domain::Px11::DT_FLOAT);
    }
    const std::string line = "T2,5,4,0,101,1523.4,,,102,1530.1,,,103,1541.7,,";
    for (const int skippedEntry : {-1, 0, 2}) {
        auto record = readLine(line, 2);
        if (skippedEntry >= 0)
            record->setEntrySkipped(skippedEntry);
        record->registerAndCheckBlanks(refData, variantData, false);
        const auto& entities = dynamic_cast<Domain::PxRecord_T2540&>(*record).entities();
        ASSERT_EQ(entities.size(), 3u);
        for (int i = 0; i < 3; ++i) {
            const bool typed = i != skippedEntry && i != 2;  // 103 is not defined
            EXPECT_EQ(entities[static_cast<std::size_t>(i)].observation.getDataType(),
                      typed ? Domain::Px11::DT_FLOAT : 0)
                << "skipped " << skippedEntry << ", entry " << i;
        }
        // Observation 103 is reported unless its entry is skipped.
        EXPECT_EQ(record->getHasMessages(), skippedEntry != 2) << "skipped " << skippedEntry;
    }
}

}  // namespace

namespace {

// The line's fields cut at every comma, 1-based.
std::vector<std::string> commaFields(const std::string& line)
{
    std::vector<std::string> fields = {""};
    std::size_t from = 0;
    for (std::size_t at = line.find(','); at != std::string::npos; from = at + 1, at = line.find(',', from))
        fields.push_back(line.substr(from, at - from));
    fields.push_back(line.substr(from));
    return fields;
}

std::string fieldOf(const std::vector<std::string>& fields, std::size_t n)
{
    return n < fields.size() ? fields[n] : std::string();
}

}  // namespace

// Each entry of a repeating group reads its own fields, group start plus
// its entry times the group's size: lines of one to five entries, the
// last complete or cut short, reading every field or keeping only what
// judging needs, and by a record used again after a line of more or fewer
// entries. Checked against the line cut at its commas.
TEST(PxRecordEngine, GroupEntriesReadTheirOwnFields)
{
    registerClassesOnce();
    const auto n11 = [](int points, int extra) {
        std::string line = "N1,1,7,2";
        for (int p = 1; p <= points; ++p) {
            const std::string n = std::to_string(p);
            line += ",10" + n + ",50000" + n + ".25,600000" + n + ".5,,54." + n + ",3.0,,";
        }
        for (int f = 0; f < extra; ++f)
            line += "," + std::to_string(900 + f);
        return line;
    };
    const auto m1 = [](int points) {
        std::string line = "M1,1,1,3";
        for (int p = 1; p <= points; ++p) {
            const std::string n = std::to_string(p);
            line += "," + n + ",1,50000" + n + ".5,6000000." + n + ",,,,,";
        }
        return line;
    };
    std::vector<std::string> lines;
    for (const int points : {1, 2, 5, 3})
        for (const int extra : {0, 3})
            lines.push_back(n11(points, extra));
    for (const int points : {1, 4, 2})
        lines.push_back(m1(points));

    for (const bool keepsEveryRead : {true, false}) {
        Domain::PxRecordFactory reusing(2);
        reusing.setKeepsEveryRead(keepsEveryRead);
        for (const std::string& line : lines) {
            SCOPED_TRACE(line + (keepsEveryRead ? " (every read)" : ""));
            Domain::PxRecord* record = &reusing.readRecord(line, 5);
            const auto& read = asLayoutRecord(*record);
            const std::vector<std::string> fields = commaFields(line);
            const bool perimeter = line.starts_with("M1");
            const std::size_t size = perimeter ? 9 : 8;
            const std::size_t expected = perimeter ? 13 : 12;
            const std::size_t found = fields.size() - 1;
            const std::size_t entries = found <= expected ? 1 : (found - expected + size - 1) / size + 1;
            ASSERT_EQ(read.entityCount(), entries);
            for (std::size_t e = 0; e < entries; ++e) {
                const std::size_t start = 5 + e * size;
                if (perimeter) {
                    const auto& entity =
                        dynamic_cast<const Domain::Px11::P1_SurveyPerimeterPositions&>(read.entityAt(e));
                    EXPECT_EQ(entity.perimeterNumber, 1);
                    EXPECT_EQ(std::to_string(entity.pointNumber), fieldOf(fields, start)) << "entry " << e;
                    EXPECT_EQ(entity.crsACoordinate1.getText(), fieldOf(fields, start + 2)) << "entry " << e;
                    EXPECT_EQ(entity.crsACoordinate2.getText(), fieldOf(fields, start + 3)) << "entry " << e;
                } else {
                    const auto& entity =
                        dynamic_cast<const Domain::Px11::P1_PreplotLine_SinglePositionRecord&>(read.entityAt(e));
                    EXPECT_EQ(entity.preplotLineReferenceNumber, 7);
                    EXPECT_EQ(entity.preplotPointNumber.getText(), fieldOf(fields, start)) << "entry " << e;
                    EXPECT_EQ(entity.crsACoordinate1.getText(), fieldOf(fields, start + 1)) << "entry " << e;
                    EXPECT_EQ(entity.crsACoordinate2.getText(), fieldOf(fields, start + 2)) << "entry " << e;
                    EXPECT_EQ(entity.crsBCoordinate1.getText(), fieldOf(fields, start + 4)) << "entry " << e;
                }
            }
        }
    }
}

namespace {

// A field's text read in one of two places of a line: the line with the
// text as the field, its index and its name (for the blank-field check).
struct FieldPlace {
    std::function<std::string(const std::string&)> lineWith;
    std::int32_t index;
    std::string name;
};

template <class T>
struct FieldTextCase {
    std::string text;
    T value;
    std::int32_t status;  // the field read's
    const char* held = nullptr;  // the field's text, when not the text
};

// Each text read as the getters read it in both places, every read kept
// and only what judging needs: its value (valueOf the record and whether
// it is the second place), whether it faults the line, the field read kept
// with its type, text and status, and a blank one named.
template <class T, class ValueOf>
void expectFieldReads(std::span<const FieldTextCase<T>> cases, std::int32_t type, const FieldPlace (&places)[2],
                      ValueOf valueOf)
{
    registerClassesOnce();
    for (const bool keepsEveryRead : {true, false}) {
        Domain::PxRecordFactory reusing(2);
        reusing.setKeepsEveryRead(keepsEveryRead);
        for (const FieldTextCase<T>& c : cases) {
            for (const bool second : {false, true}) {
                const FieldPlace& place = places[second ? 1 : 0];
                const std::string line = place.lineWith(c.text);
                SCOPED_TRACE(line + (keepsEveryRead ? " (every read)" : ""));
                Domain::PxRecord* record = &reusing.readRecord(line, 5);
                const bool fault = c.status != Domain::PX_STATUS_OK;
                EXPECT_EQ(valueOf(asLayoutRecord(*record), second), c.value);
                EXPECT_EQ(record->getStatus(), fault ? Domain::PX_STATUS_FIELD_FAULT : Domain::PX_STATUS_OK);
                EXPECT_EQ(record->isValid(), !fault);
                const Domain::PxRecordField* kept = nullptr;
                for (const auto& field : record->getFieldObjects())
                    if (field->index == place.index)
                        kept = field.get();
                EXPECT_EQ(kept != nullptr, keepsEveryRead || fault || c.text.empty());
                if (kept) {
                    EXPECT_EQ(kept->type, type);
                    EXPECT_EQ(kept->text, c.held ? c.held : c.text);
                    EXPECT_EQ(kept->status, c.status);
                }
                Domain::PxRecordsRefData refData(1);
                Domain::PxRecordsVariantData variantData;
                record->registerAndCheckBlanks(refData, variantData, true);
                const auto& blanks = record->getMandatoryMessages();
                const bool named = std::any_of(blanks.begin(), blanks.end(), [&](const std::string& message) {
                    return message.find(place.name) != std::string::npos;
                });
                EXPECT_EQ(named, c.text.empty());
            }
        }
    }
}

template <class Entity>
const Entity& entityOf(const Domain::PxLayoutRecord& record, std::size_t entry)
{
    return dynamic_cast<const Entity&>(record.entityAt(entry));
}

constexpr std::int32_t UNREADABLE = Domain::PX_STATUS_NOT_READABLE;
constexpr std::int32_t RESERVED = Domain::PX_STATUS_RESERVED_CHARACTER;

// A line of two guns with the text as field 21 + offset, of the second
// gun's fields (its number at offset 0).
std::string gunLineWith(std::size_t offset, const std::string& text)
{
    std::string fields[] = {"2", "A", "N", "Y", "0.0", "1.5", "10.6", "0.1"};
    fields[offset] = text;
    std::string line = "T2,3,3,1,2,1,1,1001,1001,1,12:00:00.5,1,A,N,Y,0.0,1.5,10.5,0.1,";
    for (const std::string& field : fields)
        line += "," + field;
    return line + ",";
}

}  // namespace

// An integer field's text read as the getters read it, outside a group and
// in a group's second entry.
TEST(PxRecordEngine, IntegerFieldsReadAsTheirTexts)
{
    constexpr std::int32_t NONE = Domain::PX_INTEGER_NONE;
    constexpr std::int32_t OK = Domain::PX_STATUS_OK;
    const FieldTextCase<std::int32_t> cases[] = {
        {"7", 7, OK},
        {"", NONE, OK},
        {"-7", -7, OK},
        {"+7", 7, OK},
        {"007", 7, OK},
        {"000000042", 42, OK},
        {"0000000042", 42, OK},
        {"999999999", 999999999, OK},
        {"2147483647", 2147483647, OK},
        {"-2147483647", -2147483647, OK},
        {"-2147483648", NONE, UNREADABLE},
        {"2147483648", NONE, UNREADABLE},
        {"99999999999", NONE, UNREADABLE},
        {"00000000000000000001", 1, OK},
        {"12a", NONE, UNREADABLE},
        {"1.5", NONE, UNREADABLE},
        {" 7", 7, OK, "7"},  // the cut trims a field's blanks
        {"7 ", 7, OK, "7"},
        {"-", NONE, UNREADABLE},
        {"+", NONE, UNREADABLE},
        {"--1", NONE, UNREADABLE},
        {"0x10", NONE, UNREADABLE},
        {"1:2", NONE, UNREADABLE},
        {"1;2", NONE, UNREADABLE},
        {"1&2", NONE, UNREADABLE},
        {"12345678/", NONE, UNREADABLE},
    };
    const FieldPlace places[2] = {
        {[](const std::string& text) { return "E2,1,0,0," + text + ",1,1001,1001,12:00:00.5,"; }, 5,
         "Acq. Line Reference Number"},
        {[](const std::string& text) {
             return "M1,1,1,3,1,1,500001.5,6000000.1,,,,,," + text + ",1,500002.5,6000000.2,,,,,";
         },
         14, "Point Number"},
    };
    expectFieldReads<std::int32_t>(cases, Domain::PX_FIELD_INTEGER, places,
                                   [](const Domain::PxLayoutRecord& record, bool second) {
                                       return second ? entityOf<Domain::Px11::P1_SurveyPerimeterPositions>(record, 1)
                                                           .pointNumber
                                                     : entityOf<Domain::Px11::P2_GeneralEventData>(record, 0)
                                                           .acqLineReferenceNumber;
                                   });
}

// A decimal field's text the same, outside a group and in a group's
// second entry: plain decimals, exponents, values beyond a double, the
// null value and texts that are no number.
TEST(PxRecordEngine, DecimalFieldsReadAsTheirTexts)
{
    constexpr double NONE = Domain::PX_FLOAT_NONE;
    constexpr std::int32_t OK = Domain::PX_STATUS_OK;
    const FieldTextCase<double> cases[] = {
        {"1.5", 1.5, OK},
        {"", NONE, OK},
        {"-1.5", -1.5, OK},
        {"+1.5", 1.5, OK},
        {"0", 0.0, OK},
        {".5", 0.5, OK},
        {"5.", 5.0, OK},
        {"007.50", 7.5, OK},
        {"6000000.00", 6000000.0, OK},
        {"-500000.125", -500000.125, OK},
        {"0.000001", 0.000001, OK},
        {"12345678901234567", 12345678901234567.0, OK},
        {"123456789012345678901234567890", 123456789012345678901234567890.0, OK},
        {"0.1234567890123456789012345", 0.1234567890123456789012345, OK},
        {"-2147483648", NONE, OK},  // the value that stands for none
        {"-999999999", -999999999.0, OK},
        {"-999999999.9", NONE, UNREADABLE},  // the null value
        {"-999999999.90", NONE, UNREADABLE},
        {"1e3", 1000.0, OK},
        {"1E-2", 0.01, OK},
        {"-2.5e+2", -250.0, OK},
        {".5e1", 5.0, OK},
        {"1e-999", 0.0, OK},
        {"1e999", NONE, UNREADABLE},
        {"1e", NONE, UNREADABLE},
        {"e3", NONE, UNREADABLE},
        {".", NONE, UNREADABLE},
        {"-", NONE, UNREADABLE},
        {"1.2.3", NONE, UNREADABLE},
        {"1.5x", NONE, UNREADABLE},
        {"--1", NONE, UNREADABLE},
        {"+-1", NONE, UNREADABLE},
        {"0x10", NONE, UNREADABLE},
        {"inf", NONE, UNREADABLE},
        {"nan", NONE, UNREADABLE},
        {"1 5", NONE, UNREADABLE},
        {" 1.5", 1.5, OK, "1.5"},  // the cut trims a field's blanks
        {"1.5 ", 1.5, OK, "1.5"},
        {"1:5", NONE, UNREADABLE},
        {"1;5", NONE, UNREADABLE},
        {"1&5", NONE, UNREADABLE},
    };
    const FieldPlace places[2] = {
        {[](const std::string& text) { return "T2,3,3,0,1,SR1,1,1,1001,1001,1,12:00:00.5," + text + ",0.5,0.5"; },
         13, "Across Offset"},
        {[](const std::string& text) { return gunLineWith(4, text); }, 25, "Static Offset"},
    };
    expectFieldReads<double>(
        cases, Domain::PX_FIELD_FLOAT, places, [](const Domain::PxLayoutRecord& record, bool second) {
            return second ? entityOf<Domain::Px11::P2_SourceFiredEventandGunFiringData>(record, 1).staticOffset
                          : entityOf<Domain::Px11::P2_SourceFiredEvent_SeismicRecordIdandLocalOffset>(record, 0)
                                .acrossOffset;
        });
}

// A character field's text the same, in a group's first and second entry:
// one character of the line's own, or a reserved one, or more.
TEST(PxRecordEngine, CharacterFieldsReadAsTheirTexts)
{
    constexpr std::int32_t OK = Domain::PX_STATUS_OK;
    const FieldTextCase<char> cases[] = {
        {"A", 'A', OK},
        {"", ' ', OK},
        {"1", '1', OK},
        {"-", '-', OK},
        {"AB", ' ', UNREADABLE},
        {"\xC3\xA9", '\xE9', OK},  // one character above ASCII
        {"\xE2\x82\xAC", '\x80', OK},  // the euro sign, of the ANSI code page
        {"\xCE\xA9", '?', OK, "?"},  // none of it, decoded as a "?"
        {" A", 'A', OK, "A"},  // the cut trims a field's blanks
        {"A ", 'A', OK, "A"},
        {"A B", ' ', UNREADABLE},
        {":", ' ', RESERVED},
        {";", ' ', RESERVED},
        {"&", ' ', RESERVED},
    };
    const FieldPlace places[2] = {
        {[](const std::string& text) {
             return "T2,3,3,1,2,1,1,1001,1001,1,12:00:00.5,1," + text +
                    ",N,Y,0.0,1.5,10.5,0.1,,2,A,N,Y,0.0,1.5,10.6,0.1,";
         },
         13, "Gun Mode"},
        {[](const std::string& text) { return gunLineWith(1, text); }, 22, "Gun Mode"},
    };
    using GunData = Domain::Px11::P2_SourceFiredEventandGunFiringData;
    expectFieldReads<char>(cases, Domain::PX_FIELD_CHARACTER, places,
                           [](const Domain::PxLayoutRecord& record, bool second) {
                               return entityOf<GunData>(record, second ? 1 : 0).gunMode;
                           });
}

// A line of one entry of a group reads its fields in the order a longer
// line reads them for its first entry (those outside the group, then the
// group's), so that its field faults and blank fields are named in the
// same order: every kind with a group, under every revision.
TEST(PxRecordEngine, OneEntryReadsInTheOrderOfLongerLines)
{
    registerClassesOnce();
    const auto readIndexes = [](const Domain::PxRecord& record) {
        std::vector<std::int32_t> indexes;
        for (const auto& field : record.getFieldObjects())
            indexes.push_back(field->index);
        return indexes;
    };
    int groups = 0;
    for (std::int32_t revision = 0; revision <= 2; ++revision) {
        Domain::PxRecordFactory factory(revision);
        factory.setKeepsEveryRead(true);
        for (std::int32_t kind = 1; kind <= Domain::PX11_RECORD_KIND_COUNT; ++kind) {
            const Domain::PxRecordLayout& layout = Domain::pxRecordLayout(kind, revision);
            if (layout.shape() != Domain::PxRecordLayout::Shape::Group)
                continue;
            const std::string id = Domain::recordIdentifierText(kind);
            const auto idFields = static_cast<std::int32_t>(std::count(id.begin(), id.end(), ',')) + 1;
            const auto lineOf = [&](std::int32_t entries) {
                std::string line = id;
                const std::int32_t fields =
                    layout.settings().expectedFieldCount + (entries - 1) * layout.settings().groupSize();
                for (std::int32_t i = idFields; i < fields; ++i)
                    line += ",7";
                return line;
            };
            if (Domain::PxRecordFactory::recogniseKind(lineOf(1), revision) != kind)
                continue;
            SCOPED_TRACE(lineOf(1) + " revision " + std::to_string(revision));
            ++groups;
            Domain::PxRecord* one = &factory.readRecord(lineOf(1), 1);
            const std::vector<std::int32_t> oneReads = readIndexes(*one);
            ASSERT_EQ(asLayoutRecord(*one).entityCount(), 1u);
            Domain::PxRecord* two = &factory.readRecord(lineOf(2), 2);
            const std::vector<std::int32_t> twoReads = readIndexes(*two);
            ASSERT_EQ(asLayoutRecord(*two).entityCount(), 2u);
            ASSERT_LT(oneReads.size(), twoReads.size());
            EXPECT_EQ(oneReads, std::vector<std::int32_t>(twoReads.begin(), twoReads.begin() + oneReads.size()));
        }
    }
    EXPECT_GT(groups, 10);
}
