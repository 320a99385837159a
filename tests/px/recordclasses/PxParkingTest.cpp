// A record that parked its entities reads those of its next lines straight
// into the parked list of its kind: they are parked where they were read,
// dropped there when the line is not kept, and kept in the record when the
// parking no longer takes the kind or an entry is skipped. N1,1 records,
// stored compact, are parked as copies instead.

#include "RecordCases.h"
#include "../records/RegistryMessages.h"

#include "px/recordclasses/PxRecordsPreplot.h"
#include "px/header/Px11HeaderRecords.h"

#include <gtest/gtest.h>

#include <bit>
#include <sstream>
#include <string>
#include <vector>

namespace {

using PxGeneratedTest::registerClassesOnce;

constexpr std::int32_t REVISION = 2;

// An N1,6 line of one receiver.
std::string n16(int point)
{
    return "N1,6,1,1," + std::to_string(point) + ",1,1,500000.5,6000000.0,,54.1,3.0,,";
}

std::string n11(int point)
{
    return "N1,1,1,1," + std::to_string(point) + ",500000.5,6000000.0,,54.1,3.0,,";
}

// The point number and line number of each N1,6 entity of the header.
std::vector<std::string> pointsOf(const Domain::Px11Header& header)
{
    std::vector<std::string> out;
    for (const auto& e : header.p1.receiver_streamermountedpreplotline_pointpositionrecorddefinition)
        out.push_back(std::string(e.preplotPointNumber.getText()) + "@" + std::to_string(e.lineNumber) + " "
                      + std::string(e.lineText.view()));
    return out;
}

std::string expected(int point, int line)
{
    return std::to_string(point) + "@" + std::to_string(line) + " " + n16(point);
}

const Domain::PxRecord_N11& asN11(const Domain::PxRecord& record)
{
    return dynamic_cast<const Domain::PxRecord_N11&>(record);
}

const Domain::PxRecord_N16& asN16(const Domain::PxRecord& record)
{
    return dynamic_cast<const Domain::PxRecord_N16&>(record);
}

}  // namespace

TEST(PxParking, ParkedRecordReadsItsNextLinesInPlace)
{
    registerClassesOnce();
    Domain::PxRecordFactory factory(REVISION);
    Domain::PxParking parking;
    Domain::PxParkedPlace place;

    // The first line is read into the record and moved into the parking.
    auto record = factory.createRecord(n16(1001), 1, true);
    ASSERT_TRUE(record->parking()->parkEntities(parking, place));
    EXPECT_EQ(place.chunk, 0u);
    EXPECT_EQ(place.offset, 0u);
    EXPECT_EQ(record->entityCount(), 0u);
    factory.recycle(std::move(record));

    // The next is read where it is parked: the entity does not move.
    record = factory.createRecord(n16(1002), 2, true);
    ASSERT_EQ(asN16(*record).entities().size(), 1u);
    const auto* read = &asN16(*record).entities()[0];
    EXPECT_EQ(read->preplotPointNumber.getText(), "1002");
    ASSERT_TRUE(record->parking()->parkEntities(parking, place));
    EXPECT_EQ(place.offset, 1u);
    EXPECT_EQ(parking.madeList(record->getKind())->parkedEntity(place), read);
    factory.recycle(std::move(record));

    // A line not kept leaves the parking with its entity.
    record = factory.createRecord(n16(1003), 3, true);
    record->releaseEntityLines();
    factory.recycle(std::move(record));
    record = factory.createRecord(n16(1004), 4, true);
    ASSERT_TRUE(record->parking()->parkEntities(parking, place));
    EXPECT_EQ(place.offset, 2u);
    factory.recycle(std::move(record));

    // A record dropped with its entities read leaves none behind.
    record = factory.createRecord(n16(1005), 5, true);
    record.reset();

    // An entry skipped: the entities stay in the record, none in the parking.
    record = factory.createRecord(n16(1006), 6, true);
    record->setEntrySkipped(0);
    EXPECT_FALSE(record->parking()->parkEntities(parking, place));
    ASSERT_EQ(asN16(*record).entities().size(), 1u);
    EXPECT_EQ(asN16(*record).entities()[0].preplotPointNumber.getText(), "1006");
    record.reset();

    // Once the parking refuses the kind, or is closed, the next lines are
    // read into the record: the move into the header leaves them there.
    record = factory.createRecord(n16(1007), 7, true);
    ASSERT_TRUE(record->parking()->parkEntities(parking, place));
    EXPECT_EQ(place.offset, 3u);
    factory.recycle(std::move(record));
    parking.refuse(81);  // N1,6
    record = factory.createRecord(n16(1008), 8, true);
    Domain::Px11Header header;
    parking.moveIntoHeader(header);
    EXPECT_EQ(pointsOf(header),
              (std::vector<std::string>{expected(1001, 1), expected(1002, 2), expected(1004, 4), expected(1007, 7)}));
    ASSERT_EQ(asN16(*record).entities().size(), 1u);
    EXPECT_EQ(asN16(*record).entities()[0].preplotPointNumber.getText(), "1008");
    record->transferAndRelease(header);
    EXPECT_EQ(pointsOf(header).back(), expected(1008, 8));
}

// A line of several entries (N1,6: a receiver and the ones after it) is
// read in place whole; a closed parking takes nothing more.
TEST(PxParking, EntriesOfOneLineReadInPlaceTogether)
{
    registerClassesOnce();
    Domain::PxRecordFactory factory(REVISION);
    Domain::PxParking parking;
    Domain::PxParkedPlace place;
    const auto line = [](int point) {
        return "N1,6,1,1," + std::to_string(point) + ",1,1,500000.0,6000000.0,,54.1,3.0,,,2,2,500012.5,6000000.0,,";
    };
    auto record = factory.createRecord(line(1001), 1, true);
    ASSERT_EQ(record->entityCount(), 2u);
    ASSERT_TRUE(record->parking()->parkEntities(parking, place));
    factory.recycle(std::move(record));
    record = factory.createRecord(line(1002), 2, true);
    ASSERT_EQ(record->entityCount(), 2u);
    ASSERT_TRUE(record->parking()->parkEntities(parking, place));
    EXPECT_EQ(place.offset, 2u);
    factory.recycle(std::move(record));

    parking.close();
    record = factory.createRecord(line(1003), 3, true);
    Domain::Px11Header header;
    parking.moveIntoHeader(header);
    EXPECT_EQ(record->entityCount(), 2u);
    record->transferAndRelease(header);
    std::vector<std::string> got;
    for (const auto& e : header.p1.receiver_streamermountedpreplotline_pointpositionrecorddefinition)
        got.push_back(std::string(e.preplotPointNumber.getText()) + "/" + std::to_string(e.streamerReferenceNumber) + "/"
                      + std::string(e.crsACoordinate1.getText()) + "@" + std::to_string(e.lineNumber));
    EXPECT_EQ(got, (std::vector<std::string>{"1001/1/500000.0@1", "1001/2/500012.5@1", "1002/1/500000.0@2",
                                             "1002/2/500012.5@2", "1003/1/500000.0@3", "1003/2/500012.5@3"}));
}

// A list's first chunk starts small and, once full, is made again for the
// records the rest of the file can still hold (the hint). A list that fills
// most of it becomes the header list without a move; one that holds little
// in much room moves into a list of its size.
TEST(PxParking, FirstChunkIntoTheHeaderWholeUnlessMostlyEmpty)
{
    registerClassesOnce();
    struct Moved {
        bool lastInPlace;
        std::size_t room;
    };
    const auto read = [](std::size_t lines, std::size_t hint) {
        Domain::PxRecordFactory factory(REVISION);
        Domain::PxParking parking;
        parking.setFirstChunkHint(hint);
        Domain::PxParkedPlace place;
        const Domain::Px11::Px11Entity* last = nullptr;
        for (std::size_t i = 0; i < lines; ++i) {
            auto record = factory.createRecord(n16(1001 + static_cast<int>(i)), static_cast<std::int32_t>(i + 1), true);
            EXPECT_TRUE(record->parking()->parkEntities(parking, place));
            EXPECT_EQ(place.chunk, 0u);
            EXPECT_EQ(place.offset, i);
            last = parking.madeList(record->getKind())->parkedEntity(place);
            factory.recycle(std::move(record));
        }
        Domain::Px11Header header;
        parking.moveIntoHeader(header);
        const auto& list = header.p1.receiver_streamermountedpreplotline_pointpositionrecorddefinition;
        EXPECT_EQ(list.size(), lines);
        for (std::size_t i = 0; i < list.size(); ++i)
            EXPECT_EQ(list[i].preplotPointNumber.getText(), std::to_string(1001 + i));
        return Moved{last == &list.back(), list.capacity()};
    };
    const Moved few = read(3, 100000);  // never past the small start
    EXPECT_TRUE(few.lastInPlace);
    EXPECT_EQ(few.room, 16u);
    const Moved whole = read(5000, 5100);  // over 1 MB in its chunk
    EXPECT_TRUE(whole.lastInPlace);
    EXPECT_EQ(whole.room, 5100u);
    const Moved little = read(17, 100000);  // 17 entities in over 30 MB of room
    EXPECT_FALSE(little.lastInPlace);
    EXPECT_EQ(little.room, 17u);
}

// N1,1 records park copies in the compact list of their kind, the record
// keeping its entity for the next line; what is taken out, checked and
// stored back, and moved into the header is what was read.
TEST(PxParking, CompactKindParksCopies)
{
    registerClassesOnce();
    Domain::PxRecordFactory factory(REVISION);
    Domain::PxParking parking;
    Domain::PxParkedPlace place;
    auto record = factory.createRecord(n11(1001), 1, true);
    ASSERT_TRUE(record->parking()->parkEntities(parking, place));
    EXPECT_EQ(place.offset, 0u);
    EXPECT_EQ(record->entityCount(), 0u);
    factory.recycle(std::move(record));
    for (int i = 2; i <= 4; ++i) {
        record = factory.createRecord(n11(1000 + i), i, true);
        ASSERT_EQ(record->entityCount(), 1u);
        ASSERT_TRUE(record->parking()->parkEntities(parking, place));
        EXPECT_EQ(place.offset, static_cast<std::uint32_t>(i - 1));
        const auto* parked = static_cast<const Domain::Px11::P1_PreplotLine_SinglePositionRecord*>(
            parking.madeList(record->getKind())->parkedEntity(place));
        EXPECT_EQ(parked->preplotPointNumber.getText(), std::to_string(1000 + i));
        EXPECT_EQ(parked->crsACoordinate1.getText(), "500000.5");
        EXPECT_FALSE(parked->crsACoordinate3.isSet());
        EXPECT_EQ(parked->lineNumber, i);
        factory.recycle(std::move(record));
    }
    // A record taken out and parked again (a kept record with messages).
    record = factory.createRecord(n11(1005), 5, true);
    ASSERT_TRUE(record->parking()->parkEntities(parking, place));
    record->parking()->unparkEntities(parking, place, 1);
    EXPECT_EQ(asN11(*record).entities()[0].preplotPointNumber.getText(), "1005");
    EXPECT_TRUE(record->parking()->reparkEntities(parking, place));
    record.reset();
    record = factory.createRecord(n11(1006), 6, true);
    parking.madeList(record->getKind())->eraseParked({0, 1}, 1);  // the line 2 one
    Domain::Px11Header header;
    parking.moveIntoHeader(header);
    std::vector<std::string> got;
    for (const auto& e : header.p1.preplotLine_SinglePositionRecord)
        got.push_back(std::string(e.preplotPointNumber.getText()) + "@" + std::to_string(e.lineNumber) + " "
                      + std::string(e.lineText.view()));
    EXPECT_EQ(got, (std::vector<std::string>{"1001@1 " + n11(1001), "1003@3 " + n11(1003), "1004@4 " + n11(1004),
                                             "1005@5 " + n11(1005)}));
    // Not parked: transferred behind them.
    record->transferAndRelease(header);
    EXPECT_EQ(header.p1.preplotLine_SinglePositionRecord.back().preplotPointNumber.getText(), "1006");
}

namespace {

using N11Entity = Domain::Px11::P1_PreplotLine_SinglePositionRecord;
constexpr std::int32_t KIND_N11 = 76;

// Every member a reading sets, the values by their bits.
std::string membersOf(const N11Entity& e)
{
    std::ostringstream out;
    out << e.lineNumber << " " << e.lineText.view() << " " << e.preplotLineReferenceNumber << " " << e.segmentNumber
        << " " << e.crsContextRef;
    for (const auto* v : {&e.preplotPointNumber, &e.crsACoordinate1, &e.crsACoordinate2, &e.crsACoordinate3,
                          &e.crsBCoordinate1, &e.crsBCoordinate2, &e.crsBCoordinate3})
        out << " | " << v->getText() << " " << v->isSet() << " " << v->getDataType() << " " << v->getAxis() << " "
            << std::bit_cast<std::uint64_t>(v->getValue());
    return out.str();
}

// The line, line number, CRS context and every integer and variant of an
// entity of a compact kind (those of its layout).
template <class Entity>
std::string layoutMembersOf(const Entity& e)
{
    using Layout = Domain::Px11::Px11CompactLayout<Entity>;
    std::ostringstream out;
    out << e.lineNumber << " " << e.lineText.view() << " " << e.crsContextRef;
    for (const auto member : Layout::ints)
        out << " " << e.*member;
    for (const auto member : Layout::variants) {
        const auto& v = e.*member;
        out << " | " << v.getText() << " " << v.isSet() << " " << v.getDataType() << " " << v.getAxis() << " "
            << std::bit_cast<std::uint64_t>(v.getValue());
    }
    return out.str();
}

// A line read, registered and parked as the reader does; its place.
Domain::PxParkedPlace readAndPark(Domain::PxRecordFactory& factory, Domain::PxParking& parking,
                                  Domain::PxRecordsRefData& refs, Domain::PxRecordsVariantData& variants,
                                  const std::string& line, std::int32_t lineNumber)
{
    auto record = factory.createRecord(line, lineNumber, true);
    record->registerAndCheckBlanks(refs, variants, true);
    EXPECT_FALSE(record->getHasMessages()) << line;
    Domain::PxParkedPlace place;
    EXPECT_TRUE(record->parking()->parkEntities(parking, place));
    factory.recycle(std::move(record));
    return place;
}

// Line 1 of preplot type 1, integer point numbers, CRSs A and B 2D with
// number axes.
void defineLineOne(Domain::PxRecordsVariantData& variants)
{
    variants.setLinePreplotType(1, 1);
    variants.setPreplotRecordPointNumberDataType(1, Domain::Px11::DT_INTEGER);
    variants.setPreplotRecordTypeCRS(1, 1, 2);
    variants.setPreplotRecordTypeCRS(1, 2, 1);
    for (const std::int32_t crs : {1, 2}) {
        variants.setCRSDimensions(crs, 2);
        variants.setCoordinateDataType(crs, 1, Domain::Px11::DT_FLOAT);
        variants.setCoordinateDataType(crs, 2, Domain::Px11::DT_FLOAT);
    }
}

}  // namespace

// A line like the last one parked is parked straight from its bytes into the same entity a reading of it, its
// registration and its check give; a line that differs in anything those
// judge (a field but the variants', a field set or not, a character, a
// value) is left to them.
TEST(PxParking, CompactKindParksLinesLikeAPattern)
{
    registerClassesOnce();
    Domain::PxRecordFactory factory(REVISION);
    Domain::PxParking parking;
    Domain::PxRecordsRefData refs(1);
    Domain::PxRecordsVariantData variants;
    refs.defineRef(Domain::Px11::PREPLOTREF, 1, true);
    defineLineOne(variants);
    using List = Domain::PxParkedList<N11Entity>;
    List& list = parking.list<List>(KIND_N11);
    const auto read = [&](const std::string& line, std::int32_t lineNumber) {
        return readAndPark(factory, parking, refs, variants, line, lineNumber);
    };
    // The entity once checked, and what its check reports.
    const auto parked = [&](Domain::PxParkedPlace place) {
        list.checkParked(place, 1, refs, variants);
        std::string members = membersOf(list.at(place, 1)[0]);
        for (const PxTest::Messages& found : {PxTest::take(refs), PxTest::take(variants)})
            for (const std::string& message : found)
                members += " / " + message;
        return members;
    };

    const Domain::PxParkedPlace first = read(n11(1001), 1);
    ASSERT_TRUE(list.notePattern(first, 1, n11(1001), refs));
    struct Case {
        std::string line;
        bool like;
    };
    const std::string tail = ",6000000.0,,54.1,3.0,,";
    const Case cases[] = {
        {n11(1002), true},
        {"N1,1,1,1,1003,-500000.5" + tail, true},
        {"N1,1,1,1,1004,5e5" + tail, true},
        {"N1,1,1,1,1005,+5.,.5,,-0.0,3E0,,", true},
        {"N1,1,1,1,1006,12345678901234567.5" + tail, true},
        {"N1,1,1,1,-7,500000.5" + tail, true},
        // Untyped until the check at the header's end: a text of the
        // characters of numbers that types to none is like the pattern's
        // (and its check reports it).
        {"N1,1,1,1,1008,-999999999.9" + tail, true},
        {"N1,1,1,1,1009,e" + tail, true},
        {"N1,1,1,1,1010,500000.5,6000000.0,1.0,54.1,3.0,,", false},
        {"N1,1,1,1,1011,500000.5,,,54.1,3.0,,", false},
        {"N1,1,1,1,,500000.5" + tail, false},
        {"N1,1,1,2,1012,500000.5" + tail, false},
        {"N1,1,1,1,1013,500000.5" + tail + "1", false},
        {"N1,1,1,1,1014,500000.5,6000000.0,,54.1,3.0,", false},
        {"N1,1,1,1,1015,500000.5" + tail + ",", false},
        {"N1,1,1,1,1016,500 000.5" + tail, false},
        {"N1,1,1,1, 1017,500000.5" + tail, true},
        {"N1,1,1,1,1017,500000.5 , 6000000.0,,54.1,3.0  ,,", true},
        {"N1,1,1,1,1018,500000.5:1" + tail, false},
        {"N1,1,1,1,1019,50x000.5" + tail, false},
        {"N1,1,1,1,1020,500000.5" + tail + "\r", false},
        {"N1,1,1,1,1021," + std::string(240, '1') + tail, false},
        {"N1,1,1,1,1022,500000.5" + tail, true},
    };
    std::int32_t lineNumber = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Domain::PxParkedPlace place;
        const std::size_t before = list.size();
        std::size_t count = 0;
        ASSERT_EQ(list.parkLike(c.line, lineNumber, factory.lineRoom(), place, count), c.like);
        if (c.like) {
            EXPECT_EQ(count, 1u);
            EXPECT_EQ(place.offset, before);
            EXPECT_EQ(parked(place), parked(read(c.line, lineNumber)));
        } else {
            EXPECT_EQ(list.size(), before);
        }
        ++lineNumber;
    }
    // Without a pattern no line is like it.
    list.dropPattern();
    Domain::PxParkedPlace place;
    std::size_t count = 0;
    EXPECT_FALSE(list.parkLike(n11(1023), lineNumber, factory.lineRoom(), place, count));

    // The records of many preplot lines taking turns, read as the reader
    // does: a line like no pattern is read and becomes one. Below the bound
    // each line finds its pattern from the second round on; above it, the
    // patterns kept stay within the bound and most lines still find theirs.
    // Lines 1 and 11 have segments 12 and 2 beside 1: keys of the same
    // bytes but for the place of a comma. Every line parked like a pattern
    // holds what a reading of it holds.
    const auto ofLine = [&](int preplotLine, int segment, int point) {
        return "N1,1," + std::to_string(preplotLine) + "," + std::to_string(segment) + "," + std::to_string(point)
             + "," + std::to_string(500000 + point) + ".5,600" + std::to_string(preplotLine % 10) + "000.0,,54.1,3.0,,";
    };
    constexpr int MOST = static_cast<int>(List::MOST_PATTERNS);
    for (int preplotLine = 2; preplotLine <= MOST + 1000; ++preplotLine) {
        refs.defineRef(Domain::Px11::PREPLOTREF, preplotLine, true);
        variants.setLinePreplotType(preplotLine, 1);
    }
    for (const int lineCount : {30, MOST - 100, MOST + 1000}) {
        SCOPED_TRACE(lineCount);
        list.dropPattern();
        std::vector<std::pair<int, int>> turns;
        for (int preplotLine = 1; preplotLine <= lineCount; ++preplotLine)
            turns.emplace_back(preplotLine, 1);
        turns.insert(turns.begin() + 5, {{1, 12}, {11, 2}});
        for (int round = 0; round < 3; ++round) {
            std::size_t like = 0;
            for (const auto& [preplotLine, segment] : turns) {
                const std::string line = ofLine(preplotLine, segment, 2000 + round);
                if (list.parkLike(line, lineNumber, factory.lineRoom(), place, count)) {
                    ++like;
                    ASSERT_EQ(count, 1u);
                    ASSERT_EQ(parked(place), parked(read(line, lineNumber))) << line;
                } else {
                    ASSERT_TRUE(list.notePattern(read(line, lineNumber), 1, line, refs)) << line;
                }
                ++lineNumber;
                ASSERT_LE(list.patternCount(), List::MOST_PATTERNS);
            }
            if (round == 0)
                EXPECT_EQ(like, 0u);
            else if (turns.size() <= List::MOST_PATTERNS)
                EXPECT_EQ(like, turns.size());
            else
                EXPECT_GT(like, turns.size() / 2);
        }
    }
    list.dropPattern();

    // A record of two points is the pattern of records of two points alike,
    // entry by entry; one of one or three points, or whose second point
    // differs in what a reading judges, is not like it.
    const auto parkedEntries = [&](Domain::PxParkedPlace at, std::size_t entries) {
        list.checkParked(at, entries, refs, variants);
        std::vector<std::string> members;
        for (const N11Entity& e : list.at(at, entries))
            members.push_back(membersOf(e));
        return members;
    };
    const auto twoPoints = [&](const std::string& second) {
        return "N1,1,1,1,4001,500000.5" + tail + "," + second;
    };
    const std::string two = twoPoints("4002,500012.5" + tail);
    ASSERT_TRUE(list.notePattern(read(two, lineNumber++), 2, two, refs));
    const Case twoCases[] = {
        {twoPoints("4002,500012.5" + tail), true},
        {"N1,1,1,1,4003,500025.25" + tail + ",4004, 500037.125" + tail, true},
        {twoPoints("4002,500012.5,,,54.1,3.0,,"), false},
        {twoPoints("4002,500012.5,6000000.0,,54.1,3.0,,1"), false},
        {twoPoints("4002,500012.5" + tail + ",4003,500025.0" + tail), false},
        {n11(4005), false},
    };
    for (const Case& c : twoCases) {
        SCOPED_TRACE(c.line);
        ASSERT_EQ(list.parkLike(c.line, lineNumber, factory.lineRoom(), place, count), c.like);
        if (c.like) {
            EXPECT_EQ(count, 2u);
            EXPECT_EQ(parkedEntries(place, 2), parkedEntries(read(c.line, lineNumber), 2));
        }
        ++lineNumber;
    }
}

// A segment line like the last one parked holds its segment number of its
// own: parked straight from its bytes, it is the entity a reading of it
// gives, and its number is defined as its registration defines it. A line
// whose number is not a plain whole number, or that differs in another
// integer (the preplot line, the point computation method), is left to
// the reading.
TEST(PxParking, SegmentLinesLikeAPatternDefineTheirOwnNumbers)
{
    using Segment = Domain::Px11::P1_PreplotLine_StraightLineSegmentRecord;
    registerClassesOnce();
    Domain::PxRecordFactory factory(REVISION);
    Domain::PxParking parking;
    Domain::PxRecordsRefData refs(1);
    Domain::PxRecordsVariantData variants;
    refs.defineRef(Domain::Px11::PREPLOTREF, 1, true);
    defineLineOne(variants);
    variants.setPreplotRecordPointDistanceDataType(1, Domain::Px11::DT_FLOAT);
    using List = Domain::PxParkedList<Segment>;
    List& list = parking.list<List>(static_cast<std::int32_t>(Domain::Px11RecordKind::N12));
    const auto segment = [](const std::string& number, const std::string& method, int first) {
        return "N1,2,1," + number + ",1,12.5," + method + "," + std::to_string(first) + ","
             + std::to_string(500000 + first) + ".5,6000000.0,,54.1,3.0,," + std::to_string(first + 7) + ","
             + std::to_string(500007 + first) + ".25,6000000.0,,54.1,3.0,,";
    };
    const auto read = [&](const std::string& line, std::int32_t lineNumber, Domain::PxRecordsRefData& registry) {
        return readAndPark(factory, parking, registry, variants, line, lineNumber);
    };
    const auto parked = [&](Domain::PxParkedPlace place) {
        list.checkParked(place, 1, refs, variants);
        return layoutMembersOf(list.at(place, 1)[0]);
    };
    ASSERT_TRUE(list.notePattern(read(segment("1", "1", 1001), 1, refs), 1, segment("1", "1", 1001), refs));
    struct Case {
        std::string line;
        bool like;
        // The segment number the line holds.
        std::int32_t number;
    };
    const Case cases[] = {
        {segment("2", "1", 1008), true, 2},
        {segment("2", "1", 1015), true, 2},
        {segment("1", "1", 1022), true, 1},
        {segment("0", "1", 1029), true, 0},
        {segment("007", "1", 1036), true, 7},
        {segment("123456789", "1", 1043), true, 123456789},
        {segment(" 40 ", "1", 1050), true, 40},
        {segment("1234567890", "1", 1057), false, 0},
        {segment("-3", "1", 1064), false, 0},
        {segment("+4", "1", 1071), false, 0},
        {segment("1x", "1", 1078), false, 0},
        {segment("", "1", 1085), false, 0},
        {segment("41", "2", 1092), false, 0},
        {segment("42", "", 1099), false, 0},
        {"N1,2,2,43" + segment("43", "1", 1106).substr(9), false, 0},
        {segment("44", "1", 1113), true, 44},
    };
    std::int32_t lineNumber = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const bool like = c.like;
        const std::int32_t number = c.number;
        // Defined by the like line, not before it.
        EXPECT_TRUE(!like || number <= 2 || !refs.checkRefDefined(Domain::Px11::PPSEGREF, number, false));
        Domain::PxParkedPlace place;
        const std::size_t before = list.size();
        std::size_t count = 0;
        ASSERT_EQ(list.parkLike(c.line, lineNumber, factory.lineRoom(), place, count), like);
        if (like) {
            EXPECT_TRUE(refs.checkRefDefined(Domain::Px11::PPSEGREF, number, false));
            // Read again into another registry: the same entity.
            Domain::PxRecordsRefData again(1);
            again.defineRef(Domain::Px11::PREPLOTREF, 1, true);
            EXPECT_EQ(parked(place), parked(read(c.line, lineNumber, again)));
        } else {
            EXPECT_EQ(list.size(), before);
        }
        ++lineNumber;
    }
}

// The fields the compact N1,1 list takes a variant from are those the
// record class reads it from, in every entry of a record of several points
// and under every revision: each entity a record parks, and each stored
// again without its fields, is held in a slot and comes back as read.
TEST(PxParking, EntriesOfSeveralPointsParkedInSlots)
{
    registerClassesOnce();
    const std::string point = ",500000.5,6000000.25,,54.1,3.0,,";
    const std::string line = "N1,1,1,1,1001" + point + ",1002,500012.75,6000000.5,1.5,54.2,3.1,,,1003" + point;
    for (const std::int32_t revision : {0, 1, 2}) {
        SCOPED_TRACE(revision);
        Domain::PxRecordFactory factory(revision);
        Domain::PxParking parking;
        Domain::PxParkedPlace place;
        auto record = factory.createRecord(line, 1, true);
        const std::vector<Domain::Px11::P1_PreplotLine_SinglePositionRecord> read(asN11(*record).entities().begin(),
                                                                               asN11(*record).entities().end());
        ASSERT_EQ(read.size(), 3u);
        EXPECT_EQ(read[1].crsACoordinate3.getText(), "1.5");
        ASSERT_TRUE(record->parking()->parkEntities(parking, place));
        Domain::Px11Header header;
        parking.moveIntoHeader(header);
        auto& list = header.p1.preplotLine_SinglePositionRecord;
        for (const auto& entity : read)
            list.push_back(entity);
        ASSERT_EQ(list.size(), 6u);
        for (std::size_t i = 0; i < list.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_FALSE(list.storedWhole(i));
            const auto& expected = read[i % 3];
            const auto taken = list[i];
            for (const auto member :
                 {&Domain::Px11::P1_PreplotLine_SinglePositionRecord::preplotPointNumber,
                  &Domain::Px11::P1_PreplotLine_SinglePositionRecord::crsACoordinate1,
                  &Domain::Px11::P1_PreplotLine_SinglePositionRecord::crsACoordinate3,
                  &Domain::Px11::P1_PreplotLine_SinglePositionRecord::crsBCoordinate2}) {
                EXPECT_EQ((taken.*member).getText(), (expected.*member).getText());
                EXPECT_EQ((taken.*member).isSet(), (expected.*member).isSet());
            }
        }
    }
}

// The check of parked entities where they are types them by the axes the
// registry gives the line when it runs, and follows it as it changes or is
// another one: one that does not know the line leaves the check to the
// lookups, which report.
TEST(PxParking, StoredChecksFollowTheRegistry)
{
    registerClassesOnce();
    Domain::PxRecordFactory factory(REVISION);
    Domain::PxParking parking;
    Domain::PxRecordsRefData refs(1);
    Domain::PxRecordsVariantData variants;
    defineLineOne(variants);
    refs.defineRef(Domain::Px11::PREPLOTREF, 1, true);
    using List = Domain::PxParkedList<N11Entity>;
    List& list = parking.list<List>(KIND_N11);
    std::vector<Domain::PxParkedPlace> places;
    for (std::int32_t n = 0; n < 4; ++n) {
        auto record = factory.createRecord(n11(1001 + n), n + 1, true);
        record->registerAndCheckBlanks(refs, variants, true);
        Domain::PxParkedPlace place;
        ASSERT_TRUE(record->parking()->parkEntities(parking, place));
        places.push_back(place);
        factory.recycle(std::move(record));
    }
    const auto typeOfA1 = [&](Domain::PxParkedPlace place) {
        return list.at(place, 1)[0].crsACoordinate1.getDataType();
    };
    list.checkParked(places[0], 1, refs, variants);
    EXPECT_EQ(typeOfA1(places[0]), Domain::Px11::DT_FLOAT);
    variants.setCoordinateDataType(2, 1, Domain::Px11::DT_FLOAT_2_TO_6);
    list.checkParked(places[1], 1, refs, variants);
    EXPECT_EQ(typeOfA1(places[1]), Domain::Px11::DT_FLOAT_2_TO_6);
    EXPECT_FALSE(refs.hasMessages() || variants.hasMessages());
    Domain::PxRecordsVariantData other;
    list.checkParked(places[2], 1, refs, other);
    EXPECT_EQ(typeOfA1(places[2]), Domain::Px11::DT_NONE);
    EXPECT_TRUE(other.hasMessages());
    defineLineOne(other);
    list.checkParked(places[3], 1, refs, other);
    EXPECT_EQ(typeOfA1(places[3]), Domain::Px11::DT_FLOAT);
}
