// A record that parked its entities reads those of its next lines straight
// into the parked list of its kind: they are parked where they were read,
// dropped there when the line is not kept, and kept in the record when the
// parking no longer takes the kind or an entry is skipped. N1,1 records,
// stored compact, are parked as copies instead.

#include "RecordCases.h"

#include "px/generated/PxRecordsPreplot.h"
#include "px/header/Px11HeaderRecords.h"

#include <gtest/gtest.h>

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
    ASSERT_TRUE(record->parkEntities(parking, place));
    EXPECT_EQ(place.chunk, 0u);
    EXPECT_EQ(place.offset, 0u);
    EXPECT_EQ(record->heldEntityCount(), 0u);
    factory.recycle(std::move(record));

    // The next is read where it is parked: the entity does not move.
    record = factory.createRecord(n16(1002), 2, true);
    ASSERT_EQ(asN16(*record).entities().size(), 1u);
    const auto* read = &asN16(*record).entities()[0];
    EXPECT_EQ(read->preplotPointNumber.getText(), "1002");
    ASSERT_TRUE(record->parkEntities(parking, place));
    EXPECT_EQ(place.offset, 1u);
    EXPECT_EQ(record->parkedEntity(parking, place), read);
    factory.recycle(std::move(record));

    // A line not kept leaves the parking with its entity.
    record = factory.createRecord(n16(1003), 3, true);
    record->releaseEntityLines();
    factory.recycle(std::move(record));
    record = factory.createRecord(n16(1004), 4, true);
    ASSERT_TRUE(record->parkEntities(parking, place));
    EXPECT_EQ(place.offset, 2u);
    factory.recycle(std::move(record));

    // A record dropped with its entities read leaves none behind.
    record = factory.createRecord(n16(1005), 5, true);
    record.reset();

    // An entry skipped: the entities stay in the record, none in the parking.
    record = factory.createRecord(n16(1006), 6, true);
    record->setEntrySkipped(0);
    EXPECT_FALSE(record->parkEntities(parking, place));
    ASSERT_EQ(asN16(*record).entities().size(), 1u);
    EXPECT_EQ(asN16(*record).entities()[0].preplotPointNumber.getText(), "1006");
    record.reset();

    // Once the parking refuses the kind, or is closed, the next lines are
    // read into the record: the move into the header leaves them there.
    record = factory.createRecord(n16(1007), 7, true);
    ASSERT_TRUE(record->parkEntities(parking, place));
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
    ASSERT_EQ(record->heldEntityCount(), 2u);
    ASSERT_TRUE(record->parkEntities(parking, place));
    factory.recycle(std::move(record));
    record = factory.createRecord(line(1002), 2, true);
    ASSERT_EQ(record->heldEntityCount(), 2u);
    ASSERT_TRUE(record->parkEntities(parking, place));
    EXPECT_EQ(place.offset, 2u);
    factory.recycle(std::move(record));

    parking.close();
    record = factory.createRecord(line(1003), 3, true);
    Domain::Px11Header header;
    parking.moveIntoHeader(header);
    EXPECT_EQ(record->heldEntityCount(), 2u);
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
            EXPECT_TRUE(record->parkEntities(parking, place));
            EXPECT_EQ(place.chunk, 0u);
            EXPECT_EQ(place.offset, i);
            last = record->parkedEntity(parking, place);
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
    ASSERT_TRUE(record->parkEntities(parking, place));
    EXPECT_EQ(place.offset, 0u);
    EXPECT_EQ(record->heldEntityCount(), 0u);
    factory.recycle(std::move(record));
    for (int i = 2; i <= 4; ++i) {
        record = factory.createRecord(n11(1000 + i), i, true);
        ASSERT_EQ(record->heldEntityCount(), 1u);
        ASSERT_TRUE(record->parkEntities(parking, place));
        EXPECT_EQ(place.offset, static_cast<std::uint32_t>(i - 1));
        const auto* parked =
            static_cast<const Domain::Px11::P1_PreplotLine_SinglePositionRecord*>(record->parkedEntity(parking, place));
        EXPECT_EQ(parked->preplotPointNumber.getText(), std::to_string(1000 + i));
        EXPECT_EQ(parked->crsACoordinate1.getText(), "500000.5");
        EXPECT_FALSE(parked->crsACoordinate3.isSet());
        EXPECT_EQ(parked->lineNumber, i);
        factory.recycle(std::move(record));
    }
    // A record taken out and parked again (a kept record with messages).
    record = factory.createRecord(n11(1005), 5, true);
    ASSERT_TRUE(record->parkEntities(parking, place));
    record->unparkEntities(parking, place, 1);
    EXPECT_EQ(asN11(*record).entities()[0].preplotPointNumber.getText(), "1005");
    EXPECT_TRUE(record->reparkEntities(parking, place));
    record.reset();
    record = factory.createRecord(n11(1006), 6, true);
    record->eraseParkedEntities(parking, {0, 1}, 1, false);  // the line 2 one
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
