// A record the factory reuses for another line of its kind keeps its
// entities and makes them new for that line in place. Whatever they held
// (another line's values, or anything a reader's later steps wrote into
// them), the reused record's entities must equal those of a new record
// read from the same line: every member of every entity, of every kind,
// under every revision, after lines with more, fewer and blank fields.

#include "P2SampleLines.h"
#include "RecordCases.h"

#include "px/values/Px11RecordDefinitions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <map>
#include <string>
#include <vector>

namespace {

using Domain::Px11::Px11Entity;
using Domain::Px11::Variant;

// A text longer than a variant keeps in place.
const char* const LONG_TEXT = "2024:05:17:12:00:00.5";

// The lines of each kind: its sample lines, and its identifier followed by
// no field, blank fields, short and long texts, and definitions.
std::map<std::int32_t, std::vector<std::string>> linesByKind(std::int32_t revision)
{
    std::map<std::int32_t, std::vector<std::string>> lines;
    for (const std::string& line : PxGeneratedTest::p2SampleLines())
        lines[Domain::PxRecordFactory::recogniseKind(line, revision)].push_back(line);
    for (std::int32_t kind = 1; kind <= Domain::PX11_RECORD_KIND_COUNT; ++kind) {
        const std::string id = Domain::recordIdentifierText(kind);
        std::vector<std::string>& list = lines[kind];
        list.push_back(id);
        list.push_back(id + std::string(30, ','));
        for (const char* field : {"7", LONG_TEXT, "1;2&3;Name;1"}) {
            std::string line = id;
            for (int i = 0; i < 30; ++i)
                line += std::string(",") + field;
            list.push_back(line);
            list.push_back(line.substr(0, id.size() + 8 * std::string(field).size()));
        }
    }
    // Only lines of their kind under the revision.
    for (auto& entry : lines) {
        const auto kind = entry.first;
        std::erase_if(entry.second, [kind, revision](const std::string& line) {
            return Domain::PxRecordFactory::recogniseKind(line, revision) != kind;
        });
    }
    lines.erase(0);
    return lines;
}

// Every member of the entity set to a value no line gives it.
void scribble(Px11Entity& entity)
{
    entity.crsContextRef = 99;
    entity.crsContextName = "scribbled CRS name";
    entity.epsgVersion = "scribbled version";
    for (std::int32_t i = 0;; ++i) {
        const auto member = Domain::Px11::px11Member(entity, i);
        if (std::holds_alternative<std::monostate>(member))
            return;
        struct Visit {
            void operator()(std::monostate) const {}
            void operator()(std::int32_t* v) const { *v = 12345; }
            void operator()(double* v) const { *v = 6.5; }
            void operator()(char* v) const { *v = 'Z'; }
            void operator()(std::string* v) const { *v = LONG_TEXT; }
            void operator()(Variant* v) const
            {
                *v = Variant(42.0, 1, 2);
                v->setDecimals(3);
            }
            void operator()(Domain::Px11::REF* v) const { *v = Domain::Px11::REF::fromText("3&4"); }
            void operator()(std::vector<std::int32_t>* v) const { v->assign(3, 7); }
            void operator()(std::vector<double>* v) const { v->assign(3, 7.5); }
            void operator()(std::vector<std::string>* v) const { v->assign(3, LONG_TEXT); }
            void operator()(std::vector<Domain::Px11::REFDefinition>* v) const
            {
                v->assign(2, Domain::Px11::REFDefinition::fromText("1;2&3;Name;1"));
            }
        };
        std::visit(Visit{}, member);
    }
}

std::string variantText(const Variant& v)
{
    return std::string(v.getText()) + "|" + std::to_string(std::bit_cast<std::uint64_t>(v.getValue())) + "|" +
           std::to_string(v.getDataType()) + "|" + std::to_string(v.getAxis()) + "|" +
           std::to_string(v.getDecimals()) + "|" + std::to_string(v.isSet()) + "|" +
           std::to_string(v.getIsCoordinate());
}

// Every member of an entity as one text, exact (numbers by their bits,
// variants by all they hold).
std::string entityText(const Px11Entity& constEntity)
{
    auto& entity = const_cast<Px11Entity&>(constEntity);
    std::string text = std::string(entity.lineText.view()) + "#" + std::to_string(entity.lineNumber) + "#" +
                       std::to_string(entity.recordKind) + "#" + std::to_string(entity.crsContextRef) + "#" +
                       std::string(entity.crsContextName.view()) + "#" + std::string(entity.epsgVersion.view());
    for (std::int32_t i = 0;; ++i) {
        const auto member = Domain::Px11::px11Member(entity, i);
        if (std::holds_alternative<std::monostate>(member))
            return text;
        struct Visit {
            std::string operator()(std::monostate) const { return {}; }
            std::string operator()(std::int32_t* v) const { return std::to_string(*v); }
            std::string operator()(double* v) const { return std::to_string(std::bit_cast<std::uint64_t>(*v)); }
            std::string operator()(char* v) const { return std::string(1, *v); }
            std::string operator()(std::string* v) const { return *v; }
            std::string operator()(Variant* v) const { return variantText(*v); }
            std::string operator()(Domain::Px11::REF* v) const
            {
                std::string out = std::to_string(v->isSet);
                for (const Variant& value : v->values)
                    out += "/" + variantText(value);
                return out;
            }
            std::string operator()(std::vector<std::int32_t>* v) const
            {
                std::string out;
                for (const std::int32_t value : *v)
                    out += std::to_string(value) + "/";
                return out;
            }
            std::string operator()(std::vector<double>* v) const
            {
                std::string out;
                for (const double value : *v)
                    out += std::to_string(std::bit_cast<std::uint64_t>(value)) + "/";
                return out;
            }
            std::string operator()(std::vector<std::string>* v) const
            {
                std::string out;
                for (const std::string& value : *v)
                    out += value + "/";
                return out;
            }
            std::string operator()(std::vector<Domain::Px11::REFDefinition>* v) const
            {
                std::string out;
                for (const Domain::Px11::REFDefinition& value : *v)
                    out += std::to_string(value.isSet) + value.toText() + "/";
                return out;
            }
        };
        text += "|" + std::visit(Visit{}, member);
    }
}

std::vector<std::string> entityTexts(const Domain::PxRecord& record)
{
    const auto& read = dynamic_cast<const Domain::PxLayoutRecord&>(record);
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < read.entityCount(); ++i)
        texts.push_back(entityText(read.entityAt(i)));
    return texts;
}

}  // namespace

TEST(PxRecordReuse, ReusedRecordsReadAsNewOnesForEveryKindAndRevision)
{
    PxGeneratedTest::registerClassesOnce();
    for (std::int32_t revision = 0; revision <= 2; ++revision) {
        for (const auto& [kind, lines] : linesByKind(revision)) {
            Domain::PxRecordFactory reusing(revision);
            // Every other line before each line: the one before was
            // itself read by a reused record.
            for (std::size_t b = 0; b < lines.size(); b += 2) {
                const std::string& before = lines[b];
                for (const std::string& line : lines) {
                    // The record of the line before, with every member
                    // of its entities changed, given back for reuse.
                    Domain::PxRecord* earlier = &reusing.readRecord(before, 3);
                    const auto& read = dynamic_cast<const Domain::PxLayoutRecord&>(*earlier);
                    for (std::size_t i = 0; i < read.entityCount(); ++i)
                        scribble(const_cast<Px11Entity&>(read.entityAt(i)));

                    Domain::PxRecord* reused = &reusing.readRecord(line, 5);
                    Domain::PxRecordFactory fresh(revision);
                    const std::unique_ptr<Domain::PxRecord> made = fresh.createRecord(line, 5);
                    ASSERT_EQ(reused->getKind(), made->getKind()) << line;
                    EXPECT_EQ(reused->getStatus(), made->getStatus()) << line;
                    EXPECT_EQ(entityTexts(*reused), entityTexts(*made))
                        << "revision " << revision << "\n  after: " << before
                        << "\n  line:  " << line;
                }
            }
        }
    }
}

// A record that keeps only the reads judging it needs reads a run of
// variant fields in one call; one that keeps every read reads them one by
// one. Both must come to the same entities and the same judgement, for
// lines whose runs hold blank, missing, long and reserved-character
// fields, and for records reused after other lines.
TEST(PxRecordReuse, VariantRunsReadAsFieldByField)
{
    PxGeneratedTest::registerClassesOnce();
    const std::vector<std::string> positions = {
        "P1,1,L1001,PL1001,1001,1001,1,1234.5,1,V1,1,,500000.00,6000000.00,,54.146945870,3.000000000,,,,,,,,,,",
        "P1,1,L1001,PL1001,1001,1001,1,2024:05:17:12:00:00.5,1,V1,1,,500000.00,6000000.00,,54.146945870,"
        "3.000000000,,,,,0.5,0.3,45.0,1.0,,",
        "P1,1,L1001,PL1001,1001,,1,1234.5,1&2,V1&S1,1,,5000a0.00,,,54N08'49.005\",3E,,,,,,,,,,",
        "P1,1,L1001,PL1001,1001,1001,1,1234.5,1,V1,1,,500000.00;1,60&0,,54:08:49,3.0,,1,2,3,4,5,6,7,8&9",
        "P1,1,L1001,PL1001,1001,1001,1,1234.5,1,V1,1,,500000.000000000000001,6000000.00,,54.14694587000000001",
        "P1,1,L1001,PL1001,1001,1001,1,1234.5,1,V1,1,,500000.00,6000000.00",
        "P1,1,L1001,PL1001,1001,1001,1,1234.5,1,V1,1,, 500000.00 , 6000000.00,,,,,,,,,,,,,,,,,,,",
        "R1,1,L1001,PL1001,1001,1001,1,1234.5,9,STR1,1,1,500000.0,6000000.0,,4.5,54.2,,,,,,,,,,,2,500012.5,"
        "6000000.0,,,,,,,",
        "S1,1,L1001,PL1001,1001,1001,1,1234.5,1,G1,1,,500000.0,6000000.0,,4.5,54.2,,,,,,,,,,",
        "N1,1,1,1,1001,500000.0,6000000.0,,54.1,3.0,,",
        "N1,1,1,1,1001,500000.0,,,54.1,3;0,,",
        // Reserved characters beyond a run, in a later entry's run, after a
        // blank field, alone, an ampersand before a semicolon, and in the
        // part of a field cut at the limit.
        "N1,1,1,1,1001,500000.0,6000000.0,,54.1,3.0,,0.5;S1,1002,500010.0,6000000.0,,54.1,3.0&1,,0.5;S1",
        "N1,1,1,1,1001,500000.0,,,54.1;3,3:0,,0.5;S1",
        "N1,1,1,1,,500000.0,6000000.0,,54.1,3.0;,,",
        "N1,1,1,1,1001,&,6000000.0:1,,54.1,3.0,,",
        "N1,1,1,1,1001,500000.0,60&0,,54.1;3,3.0,,0.5;S1",
        "N1,1,1,1,1001," + std::string(Domain::PxRecord::MAX_FIELD_BYTES + 8, '5') + ";1,6000000.0,,54.1,3.0,,",
        "M1,1,1,1,1,1,500000.0,6000000.0,,,,,,2,1,500010.0,6000000.0,,,,,",
    };
    for (std::int32_t revision = 0; revision <= 2; ++revision) {
        std::vector<std::string> lines = positions;
        for (const auto& [kind, ofKind] : linesByKind(revision))
            lines.insert(lines.end(), ofKind.begin(), ofKind.end());
        // The record read field by field and one read by runs compared, as
        // read and once registered (typed, blank fields reported).
        const auto compare = [revision](Domain::PxRecord& runs, const std::string& line) {
            Domain::PxRecordFactory everyRead(revision);
            const std::unique_ptr<Domain::PxRecord> byField = everyRead.createRecord(line, 5);
            ASSERT_EQ(runs.getKind(), byField->getKind()) << line;
            if (runs.getKind() == 0)
                return;
            const std::string where = "revision " + std::to_string(revision) + ": " + line;
            EXPECT_EQ(runs.getStatus(), byField->getStatus()) << where;
            EXPECT_EQ(runs.isValid(), byField->isValid()) << where;
            EXPECT_EQ(runs.getFieldNote(), byField->getFieldNote()) << where;
            EXPECT_EQ(entityTexts(runs), entityTexts(*byField)) << where;
            Domain::PxRecordsRefData refsA(1), refsB(1);
            Domain::PxRecordsVariantData variantsA, variantsB;
            runs.registerAndCheckBlanks(refsA, variantsA, true);
            byField->registerAndCheckBlanks(refsB, variantsB, true);
            EXPECT_EQ(runs.getMandatoryMessages(), byField->getMandatoryMessages()) << where;
            EXPECT_EQ(runs.getVariantMessages(), byField->getVariantMessages()) << where;
            EXPECT_EQ(entityTexts(runs), entityTexts(*byField)) << "typed, " << where;
        };
        Domain::PxRecordFactory reusing(revision);
        reusing.setKeepsEveryRead(false);
        for (const std::string& line : lines) {
            Domain::PxRecordFactory fresh(revision);
            fresh.setKeepsEveryRead(false);
            compare(*fresh.createRecord(line, 5), line);
            // Reused after the line before, its variants typed.
            Domain::PxRecord* reused = &reusing.readRecord(line, 5);
            compare(*reused, line);
        }
    }
}

namespace {

// An N1,1 line of count points numbered from first, each with coordinates
// of its own.
std::string n11Line(int first, std::size_t count)
{
    std::string line = "N1,1,1,1";
    for (std::size_t i = 0; i < count; ++i) {
        const std::string n = std::to_string(first + static_cast<int>(i));
        line += "," + n + ",5000" + n + ".5,6000000.25,," + n + ".1,3.0,,";
    }
    return line;
}

}  // namespace

// A record of a compact kind parks copies of its entities and keeps them,
// and those beyond a shorter line, as room for its next lines. After lines
// of more, fewer and as many points, parked, dropped or kept, it reads a
// line as a new record does, and what it parks is what it read.
TEST(PxRecordReuse, CompactRecordsReadAsNewOnesAfterParkingOtherPointCounts)
{
    PxGeneratedTest::registerClassesOnce();
    using Entity = Domain::Px11::P1_PreplotLine_SinglePositionRecord;
    using List = Domain::PxParkedList<Entity>;
    Domain::PxRecordFactory reusing(2);
    Domain::PxParking parking;
    int first = 1000;
    std::size_t line = 0;
    for (const std::size_t points : {3u, 1u, 8u, 2u, 2u, 5u, 1u, 1u, 4u, 7u, 3u}) {
        ++line;
        const std::string text = n11Line(first, points);
        first += static_cast<int>(points);
        Domain::PxRecord* reused = &reusing.readRecord(text, 5);
        Domain::PxRecordFactory fresh(2);
        const std::unique_ptr<Domain::PxRecord> made = fresh.createRecord(text, 5);
        ASSERT_EQ(reused->entityCount(), points) << text;
        const std::vector<std::string> read = entityTexts(*made);
        EXPECT_EQ(entityTexts(*reused), read) << text;
        if (line % 4 == 3) {
            // A line not kept: its entities let go of it and stay as room.
            reused->releaseEntityLines();
            continue;
        }
        Domain::PxParkedPlace place;
        ASSERT_TRUE(reused->parking()->parkEntities(parking, place));
        EXPECT_EQ(reused->entityCount(), 0u);
        List& list = parking.list<List>(reused->getKind());
        const auto parkedTexts = [&] {
            std::vector<std::string> texts;
            for (const Entity& entity : list.at(place, points))
                texts.push_back(entityText(entity));
            return texts;
        };
        EXPECT_EQ(parkedTexts(), read) << text;
        if (line % 4 == 1) {
            // A record kept till the header's end holds no room; taken out
            // and parked again it holds the parked entities alone.
            reused->releaseSpareEntities();
            EXPECT_EQ(reused->entityCount(), 0u);
            reused->parking()->unparkEntities(parking, place, points);
            EXPECT_EQ(entityTexts(*reused), read) << text;
            EXPECT_TRUE(reused->parking()->reparkEntities(parking, place));
            EXPECT_EQ(reused->entityCount(), 0u);
            EXPECT_EQ(parkedTexts(), read) << text;
            reusing.take(*reused).reset();
            continue;
        }
    }
}
