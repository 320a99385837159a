// A record that parked its entities reads those of its next lines straight
// into the parked list of its kind: they are parked where they were read,
// dropped there when the line is not kept, and kept in the record when the
// parking no longer takes the kind or an entry is skipped. N1,1 records,
// stored compact, are parked as copies instead.

#include "RecordCases.h"

#include "px/recordclasses/PxRecordsTable.h"
#include "px/header/Px11HeaderRecords.h"

#include <gtest/gtest.h>

#include <memory>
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
    Domain::PxRecord* record = &factory.readRecord(n16(1001), 1);
    ASSERT_TRUE(record->parking()->parkEntities(parking, place));
    EXPECT_EQ(place.chunk, 0u);
    EXPECT_EQ(place.offset, 0u);
    EXPECT_EQ(record->entityCount(), 0u);

    // The next is read where it is parked: the entity does not move.
    record = &factory.readRecord(n16(1002), 2);
    ASSERT_EQ(asN16(*record).entities().size(), 1u);
    const auto* read = &asN16(*record).entities()[0];
    EXPECT_EQ(read->preplotPointNumber.getText(), "1002");
    ASSERT_TRUE(record->parking()->parkEntities(parking, place));
    EXPECT_EQ(place.offset, 1u);
    EXPECT_EQ(parking.madeList(record->getKind())->parkedEntity(place), read);

    // A line not kept leaves the parking with its entity.
    record = &factory.readRecord(n16(1003), 3);
    record->releaseEntityLines();
    record = &factory.readRecord(n16(1004), 4);
    ASSERT_TRUE(record->parking()->parkEntities(parking, place));
    EXPECT_EQ(place.offset, 2u);

    // A record dropped with its entities read leaves none behind.
    record = &factory.readRecord(n16(1005), 5);
    factory.take(*record).reset();

    // An entry skipped: the entities stay in the record, none in the parking.
    record = &factory.readRecord(n16(1006), 6);
    record->setEntrySkipped(0);
    EXPECT_FALSE(record->parking()->parkEntities(parking, place));
    ASSERT_EQ(asN16(*record).entities().size(), 1u);
    EXPECT_EQ(asN16(*record).entities()[0].preplotPointNumber.getText(), "1006");
    factory.take(*record).reset();

    // Once the parking refuses the kind, or is closed, the next lines are
    // read into the record: the move into the header leaves them there.
    record = &factory.readRecord(n16(1007), 7);
    ASSERT_TRUE(record->parking()->parkEntities(parking, place));
    EXPECT_EQ(place.offset, 3u);
    parking.refuse(81);  // N1,6
    record = &factory.readRecord(n16(1008), 8);
    Domain::Px11Header header;
    parking.moveIntoHeader(header);
    EXPECT_EQ(pointsOf(header),
              (std::vector<std::string>{expected(1001, 1), expected(1002, 2), expected(1004, 4), expected(1007, 7)}));
    ASSERT_EQ(asN16(*record).entities().size(), 1u);
    EXPECT_EQ(asN16(*record).entities()[0].preplotPointNumber.getText(), "1008");
    record->transfer(header);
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
    Domain::PxRecord* record = &factory.readRecord(line(1001), 1);
    ASSERT_EQ(record->entityCount(), 2u);
    ASSERT_TRUE(record->parking()->parkEntities(parking, place));
    record = &factory.readRecord(line(1002), 2);
    ASSERT_EQ(record->entityCount(), 2u);
    ASSERT_TRUE(record->parking()->parkEntities(parking, place));
    EXPECT_EQ(place.offset, 2u);

    parking.close();
    record = &factory.readRecord(line(1003), 3);
    Domain::Px11Header header;
    parking.moveIntoHeader(header);
    EXPECT_EQ(record->entityCount(), 2u);
    record->transfer(header);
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
            Domain::PxRecord* record =
                &factory.readRecord(n16(1001 + static_cast<int>(i)), static_cast<std::int32_t>(i + 1));
            EXPECT_TRUE(record->parking()->parkEntities(parking, place));
            EXPECT_EQ(place.chunk, 0u);
            EXPECT_EQ(place.offset, i);
            last = parking.madeList(record->getKind())->parkedEntity(place);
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
    Domain::PxRecord* record = &factory.readRecord(n11(1001), 1);
    ASSERT_TRUE(record->parking()->parkEntities(parking, place));
    EXPECT_EQ(place.offset, 0u);
    EXPECT_EQ(record->entityCount(), 0u);
    for (int i = 2; i <= 4; ++i) {
        record = &factory.readRecord(n11(1000 + i), i);
        ASSERT_EQ(record->entityCount(), 1u);
        ASSERT_TRUE(record->parking()->parkEntities(parking, place));
        EXPECT_EQ(place.offset, static_cast<std::uint32_t>(i - 1));
        const auto* parked = static_cast<const Domain::Px11::P1_PreplotLine_SinglePositionRecord*>(
            parking.madeList(record->getKind())->parkedEntity(place));
        EXPECT_EQ(parked->preplotPointNumber.getText(), std::to_string(1000 + i));
        EXPECT_EQ(parked->crsACoordinate1.getText(), "500000.5");
        EXPECT_FALSE(parked->crsACoordinate3.isSet());
        EXPECT_EQ(parked->lineNumber, i);
    }
    // A record taken out and parked again (a kept record with messages).
    record = &factory.readRecord(n11(1005), 5);
    ASSERT_TRUE(record->parking()->parkEntities(parking, place));
    record->parking()->unparkEntities(parking, place, 1);
    EXPECT_EQ(asN11(*record).entities()[0].preplotPointNumber.getText(), "1005");
    EXPECT_TRUE(record->parking()->reparkEntities(parking, place));
    factory.take(*record).reset();
    record = &factory.readRecord(n11(1006), 6);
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
    record->transfer(header);
    ASSERT_EQ(header.p1.preplotLine_SinglePositionRecord.size(), 5u);
    EXPECT_EQ(header.p1.preplotLine_SinglePositionRecord[4].preplotPointNumber.getText(), "1006");
}

// A record finds the list of its kind once for a parking: given a new
// parking, one made where the last one lay or elsewhere, it parks there.
TEST(PxParking, CompactRecordParksIntoEachNewParking)
{
    registerClassesOnce();
    Domain::PxRecordFactory factory(REVISION);
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        auto parking = std::make_unique<Domain::PxParking>();
        Domain::Px11Header header;
        for (int n = 0; n < 2; ++n) {
            Domain::PxRecord* record = &factory.readRecord(n11(1001 + 2 * round + n), n + 1);
            Domain::PxParkedPlace place;
            ASSERT_TRUE(record->parking()->parkEntities(*parking, place));
            EXPECT_EQ(place.offset, static_cast<std::uint32_t>(n));
        }
        parking->moveIntoHeader(header);
        parking.reset();
        std::vector<std::string> got;
        for (const auto& e : header.p1.preplotLine_SinglePositionRecord)
            got.push_back(std::string(e.preplotPointNumber.getText()));
        EXPECT_EQ(got, (std::vector<std::string>{std::to_string(1001 + 2 * round), std::to_string(1002 + 2 * round)}));
    }
}

namespace {

using N11Entity = Domain::Px11::P1_PreplotLine_SinglePositionRecord;
constexpr std::int32_t KIND_N11 = 76;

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
        auto record = factory.createRecord(line, 1);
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

// Records of several points parked one after another, their point counts
// varying, each the same line again or a new one, and a record moved into
// the header list behind them: every entity comes back with its own line
// and its entry's fields, and each line is stored once for its entities
// (a line the same as the last, once for both).
TEST(PxParking, LinesOfSeveralPointsEachStoredOnce)
{
    registerClassesOnce();
    const auto line = [](int first, int points, const char* x) {
        std::string text = "N1,1,1,1";
        for (int p = 0; p < points; ++p)
            text += "," + std::to_string(first + p) + "," + x + std::to_string(p) + ",6000000.25,,54.1,3.0,,";
        return text;
    };
    const std::vector<std::string> lines = {line(1001, 3, "500000."), line(2001, 1, "500010."),
                                            line(2001, 1, "500010."), line(3001, 4, "500020."),
                                            line(1001, 3, "500030.")};
    Domain::PxRecordFactory factory(REVISION);
    Domain::PxParking parking;
    std::vector<std::string> expected;
    std::size_t oneEach = 0;
    for (std::size_t n = 0; n < lines.size(); ++n) {
        Domain::PxRecord* record = &factory.readRecord(lines[n], static_cast<std::int32_t>(n + 1));
        for (const auto& e : asN11(*record).entities())
            expected.push_back(std::string(e.preplotPointNumber.getText()) + " "
                               + std::string(e.crsACoordinate1.getText()) + "@" + std::to_string(e.lineNumber) + " "
                               + std::string(e.lineText.view()));
        // A line the same as the last one is the last one's.
        Domain::Px11::Px11CompactList<N11Entity> alone;
        alone.push_back(asN11(*record).entities()[0]);
        oneEach += n > 0 && lines[n] == lines[n - 1] ? 0 : alone.lineBytes();
        Domain::PxParkedPlace place;
        ASSERT_TRUE(record->parking()->parkEntities(parking, place));
    }
    Domain::Px11Header header;
    parking.moveIntoHeader(header);
    auto record = factory.createRecord(line(4001, 2, "500040."), 6);
    for (const auto& e : asN11(*record).entities())
        expected.push_back(std::string(e.preplotPointNumber.getText()) + " " + std::string(e.crsACoordinate1.getText())
                           + "@6 " + std::string(e.lineText.view()));
    record->transfer(header);
    const auto& list = header.p1.preplotLine_SinglePositionRecord;
    std::vector<std::string> got;
    for (std::size_t i = 0; i < list.size(); ++i) {
        EXPECT_FALSE(list.storedWhole(i));
        const N11Entity e = list[i];
        got.push_back(std::string(e.preplotPointNumber.getText()) + " " + std::string(e.crsACoordinate1.getText()) + "@"
                      + std::to_string(e.lineNumber) + " " + std::string(e.lineText.view()));
    }
    EXPECT_EQ(got, expected);
    Domain::Px11::Px11CompactList<N11Entity> last;
    last.push_back(list[list.size() - 1]);
    EXPECT_EQ(list.lineBytes(), oneEach + last.lineBytes());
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
        Domain::PxRecord* record = &factory.readRecord(n11(1001 + n), n + 1);
        record->registerAndCheckBlanks(refs, variants, true);
        Domain::PxParkedPlace place;
        ASSERT_TRUE(record->parking()->parkEntities(parking, place));
        places.push_back(place);
    }
    const auto typeOfA1 = [&](Domain::PxParkedPlace place) {
        return list.at(place, 1)[0].crsACoordinate1.getDataType();
    };
    list.checkParked(places[0], 1, {1}, refs, variants);
    EXPECT_EQ(typeOfA1(places[0]), Domain::Px11::DT_FLOAT);
    variants.setCoordinateDataType(2, 1, Domain::Px11::DT_FLOAT_2_TO_6);
    list.checkParked(places[1], 1, {1}, refs, variants);
    EXPECT_EQ(typeOfA1(places[1]), Domain::Px11::DT_FLOAT_2_TO_6);
    EXPECT_FALSE(refs.hasMessages() || variants.hasMessages());
    Domain::PxRecordsVariantData other;
    list.checkParked(places[2], 1, {1}, refs, other);
    EXPECT_EQ(typeOfA1(places[2]), Domain::Px11::DT_NONE);
    EXPECT_TRUE(other.hasMessages());
    defineLineOne(other);
    list.checkParked(places[3], 1, {1}, refs, other);
    EXPECT_EQ(typeOfA1(places[3]), Domain::Px11::DT_FLOAT);
}
