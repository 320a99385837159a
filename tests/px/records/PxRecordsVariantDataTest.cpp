#include "px/records/PxRecordsVariantData.h"

#include "px/values/Px11CodeTables.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace Domain;

namespace {

constexpr int BLANK = PxRecordsVariantData::BLANK;

std::vector<std::string> take(PxRecordsVariantData& v)
{
    std::vector<std::string> list;
    v.takeMessages(list);
    return list;
}

}  // namespace

TEST(PxRecordsVariantDataTest, DataTypeLookups)
{
    PxRecordsVariantData v;
    EXPECT_EQ(v.unitDataType(BLANK), 0);
    EXPECT_EQ(take(v), std::vector<std::string>{"UNITREF is blank"});
    EXPECT_EQ(v.trsDataType(3), 0);
    EXPECT_EQ(take(v), std::vector<std::string>{"Cannot find data type for TRSREF 3"});

    v.setUnitDataType(3, 2);
    v.setUnitDataType(3, 1);
    EXPECT_EQ(v.unitDataType(3), 1);
    v.setUnitDataType(4, 0);
    EXPECT_EQ(v.unitDataType(4), 0);  // a registered 0 is found without a message
    EXPECT_FALSE(v.hasMessages());

    EXPECT_EQ(v.positionPointNumberDataType(9), 0);
    EXPECT_EQ(take(v), std::vector<std::string>{"Cannot find data type for position record point number type 9"});
}

TEST(PxRecordsVariantDataTest, ReferenceLookups)
{
    PxRecordsVariantData v;
    EXPECT_EQ(v.crsDimensions(5), 0);
    EXPECT_EQ(v.gnssTRS(BLANK), 0);
    EXPECT_EQ(v.positionRecordTypeCRS(BLANK, 1), 0);
    EXPECT_EQ(v.auxiliaryChannelTRS(2), 0);
    EXPECT_EQ(take(v), (std::vector<std::string>{"Cannot find dimensions for CRSREF 5",
                                                 "Cannot find TRSREF for GNSSREF <blank>",
                                                 "Cannot find CRSREF for position record type <blank>",
                                                 "Cannot find AUXREF for auxiliary channel TRS 2"}));
    v.setPositionRecordTypeCRS(1, 2, 4326);
    EXPECT_EQ(v.positionRecordTypeCRS(1, 2), 4326);
    EXPECT_EQ(v.positionRecordTypeCRS(1, 1), 0);
    EXPECT_EQ(take(v).size(), 1u);
    v.setPositionRecordTypeCRS(1, 4, 9);  // not an index of the map
    EXPECT_EQ(v.positionRecordTypeCRS(1, 4), 0);
    v.setStreamerVessel(BLANK, 3);  // the blank is an ordinary key here
    EXPECT_EQ(v.streamerVessel(BLANK), 3);
    EXPECT_FALSE(v.hasMessages());
}

// Keys are held in a flat table up to a limit and in a map beyond it: a key
// of any magnitude finds its last value, and its neighbours find nothing.
TEST(PxRecordsVariantDataTest, KeysOfEveryMagnitude)
{
    PxRecordsVariantData v;
    const std::size_t before = v.entryCount();
    const int keys[] = {0, 1, 4095, 4096, 100000, 2147483647, -1, BLANK};
    for (int k : keys) {
        v.setObservationTRS(k, 1);
        v.setObservationTRS(k, k == BLANK ? 7 : k / 2 + 3);
    }
    EXPECT_EQ(v.entryCount(), before + std::size(keys));
    for (int k : keys)
        EXPECT_EQ(v.observationTRS(k), k == BLANK ? 7 : k / 2 + 3) << k;
    EXPECT_FALSE(v.hasMessages());
    for (int k : {2, 4094, 4097, 99999, -2})
        EXPECT_EQ(v.observationTRS(k), 0) << k;
    EXPECT_EQ(take(v).size(), 5u);

    // A data type registered for the blank key is still reported as blank.
    v.setTRSDataType(BLANK, 2);
    v.setTRSDataType(5000, 3);
    EXPECT_EQ(v.trsDataType(5000), 3);
    EXPECT_EQ(v.trsDataType(BLANK), 0);
    EXPECT_EQ(take(v), std::vector<std::string>{"TRSREF is blank"});

    v.setCoordinateDataType(4097, 3, 2);
    v.setCRSDimensions(4097, 3);
    EXPECT_EQ(v.coordinateDataType(4097, 3), 2);
    EXPECT_EQ(v.coordinateDataType(4097, 2), 0);
    EXPECT_EQ(take(v), std::vector<std::string>{"Cannot find data type for CRSREF 4097 coord order 2"});
}

// The axes of a CRS are remembered only while they are what the lookups
// give in silence: each change of the registry is seen at once.
TEST(PxRecordsVariantDataTest, KnownCrsAxesFollowTheRegistry)
{
    PxRecordsVariantData v;
    std::int32_t dimensions = -1;
    std::int32_t types[3] = {-1, -1, -1};
    const auto known = [&](std::int32_t crs) { return v.knownCrsAxes(crs, dimensions, types); };
    for (const std::int32_t crs : {7, 9000, -3, BLANK}) {
        EXPECT_FALSE(known(crs)) << crs;  // no dimensions
        v.setCRSDimensions(crs, 2);
        v.setCoordinateDataType(crs, 1, 2);
        EXPECT_FALSE(known(crs)) << crs;  // axis 2 missing
        v.setCoordinateDataType(crs, 2, 23);
        ASSERT_TRUE(known(crs)) << crs;
        EXPECT_EQ(dimensions, 2);
        EXPECT_EQ(types[0], 2);
        EXPECT_EQ(types[1], 23);
        EXPECT_EQ(types[2], 0);  // beyond the dimensions: 0 in silence
        v.setCoordinateDataType(crs, 3, 4);
        ASSERT_TRUE(known(crs)) << crs;
        EXPECT_EQ(types[2], 4);
        v.setCRSDimensions(crs, 1);
        ASSERT_TRUE(known(crs)) << crs;
        EXPECT_EQ(dimensions, 1);
        v.setCRSDimensions(crs, 3);
        v.setCoordinateDataType(crs, 1, 20);
        ASSERT_TRUE(known(crs)) << crs;
        EXPECT_EQ(types[0], 20);
        EXPECT_EQ(dimensions, 3);
        // The lookups agree, and a silent memo made no message.
        EXPECT_EQ(v.crsDimensions(crs), 3);
        EXPECT_EQ(v.coordinateDataType(crs, 2), 23);
        EXPECT_FALSE(v.hasMessages()) << crs;
    }
    v.setCRSDimensions(8, 3);
    v.setCoordinateDataType(8, 1, 2);
    v.setCoordinateDataType(8, 2, 2);
    EXPECT_FALSE(known(8));  // the third axis is needed
    EXPECT_FALSE(v.hasMessages());
}

// A line's preplot type and the axes of its type's CRSs A and B are known
// only while every lookup finds them in silence, and follow each change.
TEST(PxRecordsVariantDataTest, KnownPreplotLineAxesFollowTheRegistry)
{
    PxRecordsVariantData v;
    PxRecordsVariantData::PreplotLineAxes axes;
    const auto known = [&](std::int32_t line) { return v.knownPreplotLineAxes(line, axes); };
    const auto defineCrs = [&](std::int32_t crs, std::int32_t dimensions, std::int32_t type) {
        v.setCRSDimensions(crs, dimensions);
        for (std::int32_t i = 1; i <= dimensions; ++i)
            v.setCoordinateDataType(crs, i, type);
    };
    EXPECT_FALSE(known(1));  // no line
    v.setLinePreplotType(1, 5);
    EXPECT_FALSE(known(1));  // no CRS of the type
    v.setPreplotRecordTypeCRS(5, 1, 31);
    v.setPreplotRecordTypeCRS(5, 2, 32);
    defineCrs(31, 2, 2);
    EXPECT_FALSE(known(1));  // CRS B has no axes
    defineCrs(32, 2, 23);
    ASSERT_TRUE(known(1));
    EXPECT_EQ(axes.type, 5);
    EXPECT_EQ(axes.dimensions[0], 2);
    EXPECT_EQ(axes.dimensions[1], 2);
    EXPECT_EQ(axes.types[0][1], 2);
    EXPECT_EQ(axes.types[1][0], 23);
    EXPECT_EQ(axes.types[1][2], 0);
    EXPECT_FALSE(known(2));  // another line
    v.setLinePreplotType(2, 6);
    v.setPreplotRecordTypeCRS(6, 1, 32);
    v.setPreplotRecordTypeCRS(6, 2, 31);
    ASSERT_TRUE(known(2));
    EXPECT_EQ(axes.type, 6);
    EXPECT_EQ(axes.types[0][0], 23);
    ASSERT_TRUE(known(1));
    EXPECT_EQ(axes.type, 5);
    defineCrs(31, 3, 4);  // seen at once
    ASSERT_TRUE(known(1));
    EXPECT_EQ(axes.dimensions[0], 3);
    EXPECT_EQ(axes.types[0][2], 4);
    v.setLinePreplotType(1, 6);
    ASSERT_TRUE(known(1));
    EXPECT_EQ(axes.type, 6);
    // Lines taking turns, two or three, each answered as its own, before
    // and after a change of one of them.
    v.setLinePreplotType(3, 5);
    for (const std::int32_t changed : {0, 2}) {
        if (changed)
            v.setLinePreplotType(changed, 5);
        for (const std::int32_t line : {1, 3, 1, 3, 2, 1, 3, 2, 2, 3}) {
            SCOPED_TRACE(line);
            ASSERT_TRUE(known(line));
            const bool typeFive = line == 3 || line == changed;
            EXPECT_EQ(axes.type, typeFive ? 5 : 6);
            EXPECT_EQ(axes.dimensions[0], typeFive ? 3 : 2);
            EXPECT_EQ(axes.types[0][0], typeFive ? 4 : 23);
        }
    }
    EXPECT_FALSE(v.hasMessages());
}

// A position record type's facts are what the lookups give, with the
// messages they add, each time they are asked for, counted or written out:
// the lookups run once while the registry stays as it is, and again after
// each change and for another type.
TEST(PxRecordsVariantDataTest, PositionTypeFactsAreTheLookups)
{
    using Facts = PxRecordsVariantData::PositionTypeFacts;
    PxRecordsVariantData v;
    int lookups = 0;
    const auto lookUp = [&](std::int32_t type) {
        ++lookups;
        Facts facts;
        facts.pointType = v.positionPointNumberDataType(type);
        facts.timeType = v.trsDataType(v.positionRecordTypeTRS(type));
        for (std::int32_t c = 0; c < 3; ++c) {
            facts.crs[c] = v.positionRecordTypeCRS(type, c + 1);
            if (facts.crs[c] == 0 || facts.crs[c] == BLANK)
                continue;
            facts.dimensions[c] = v.crsDimensions(facts.crs[c]);
            for (std::int32_t i = 0; i < 3; ++i)
                facts.types[c][i] = v.coordinateDataType(facts.crs[c], i + 1);
        }
        facts.linearUnit = v.positionQualityLinearUnit(type);
        facts.angleUnit = v.positionQualityAngleUnit(type);
        return facts;
    };
    const auto same = [](const Facts& a, const Facts& b) { return std::memcmp(&a, &b, sizeof(Facts)) == 0; };
    // The messages a step left: their texts, or "counted".
    const auto messagesLeft = [&](bool texts) {
        const bool counted = !texts && v.hasMessages();
        std::vector<std::string> list = take(v);
        return counted ? std::vector<std::string>{"counted"} : list;
    };
    // Asked twice in each message mode, the facts and messages of the
    // lookups themselves; the second asking runs no lookup. The mode ends
    // as it starts, so that the first asking may find the facts kept by the
    // call before: after a change of the registry they must not be reused.
    const auto expectLookups = [&](std::int32_t type) {
        for (const bool texts : {true, false, true}) {
            v.setMessageTexts(texts);
            Facts asked[2];
            std::vector<std::string> messages[2];
            for (int asking = 0; asking < 2; ++asking) {
                lookups = 0;
                asked[asking] = v.positionTypeFacts(type, [&] { return lookUp(type); });
                messages[asking] = messagesLeft(texts);
            }
            EXPECT_EQ(lookups, 0) << type << " " << texts;
            const Facts direct = lookUp(type);
            const std::vector<std::string> directMessages = messagesLeft(texts);
            for (int asking = 0; asking < 2; ++asking) {
                EXPECT_TRUE(same(asked[asking], direct)) << type << " " << texts << " " << asking;
                EXPECT_EQ(messages[asking], directMessages) << type << " " << texts << " " << asking;
            }
        }
    };
    const auto defineCrs = [&](std::int32_t crs, std::int32_t dimensions, std::int32_t type) {
        v.setCRSDimensions(crs, dimensions);
        for (std::int32_t i = 1; i <= dimensions; ++i)
            v.setCoordinateDataType(crs, i, type);
    };
    expectLookups(1);  // no record type: each lookup a message
    v.setPositionPointNumberDataType(1, Px11::DT_INTEGER);
    v.setPositionRecordTypeTRS(1, 4);
    expectLookups(1);  // the TRS has no data type
    v.setTRSDataType(4, Px11::DT_DATE_TIME);
    v.setPositionRecordTypeCRS(1, 1, 31);
    v.setPositionRecordTypeCRS(1, 2, 32);
    v.setPositionRecordTypeCRS(1, 3, BLANK);  // no CRS C
    defineCrs(31, 2, Px11::DT_FLOAT);
    expectLookups(1);  // CRS B has no axes
    defineCrs(32, 3, Px11::DT_DEGREE_MINUTE);
    expectLookups(1);  // no quality units
    v.setPositionQualityLinearUnit(1, 7);
    v.setPositionQualityAngleUnit(1, 8);
    expectLookups(1);  // all found, no message
    EXPECT_EQ(v.positionTypeFacts(1, [&] { return lookUp(1); }).types[1][2], Px11::DT_DEGREE_MINUTE);
    expectLookups(2);  // another type
    v.setPositionPointNumberDataType(2, Px11::DT_FLOAT);
    v.setPositionRecordTypeTRS(2, 4);
    v.setPositionRecordTypeCRS(2, 1, 32);
    v.setPositionRecordTypeCRS(2, 2, 0);
    v.setPositionRecordTypeCRS(2, 3, 31);
    v.setPositionQualityLinearUnit(2, BLANK);
    v.setPositionQualityAngleUnit(2, 8);
    expectLookups(2);
    expectLookups(1);
    defineCrs(31, 3, Px11::DT_INTEGER);  // seen at once
    expectLookups(1);
    EXPECT_EQ(v.positionTypeFacts(1, [&] { return lookUp(1); }).types[0][2], Px11::DT_INTEGER);
    v.setTRSDataType(4, Px11::DT_RELATIVE_TIME);
    expectLookups(2);
    // A blank record type is reported by its data type lookup.
    v.setPositionPointNumberDataType(BLANK, Px11::DT_INTEGER);
    expectLookups(BLANK);
}

TEST(PxRecordsVariantDataTest, Savers)
{
    PxRecordsVariantData v;
    EXPECT_EQ(v.preplotAngleDataType(), 0);
    EXPECT_EQ(take(v), std::vector<std::string>{"Cannot find data type for preplot angle"});
    EXPECT_EQ(v.streamerSteeringDataType(), 0);
    EXPECT_FALSE(v.hasMessages());

    v.setPreplotNumberDataType(4);
    EXPECT_FALSE(v.hasMessages());
    EXPECT_EQ(v.preplotNumberDataType(), 2);
    v.setPreplotNumberDataType(11);
    EXPECT_EQ(take(v),
              std::vector<std::string>{"Expected numeric data type for preplot number, but was Date and Time"});
    EXPECT_EQ(v.preplotNumberDataType(), 11);
    v.setPreplotDistanceDataType(4);
    EXPECT_EQ(take(v),
              std::vector<std::string>{"Expected numeric data type for preplot distance interval, but was Text"});
    v.setPreplotAngleDataType(0);
    EXPECT_EQ(v.preplotAngleDataType(), 0);
    EXPECT_EQ(take(v), std::vector<std::string>{"Cannot find data type for preplot angle"});
}

TEST(PxRecordsVariantDataTest, CoordinateDataTypes)
{
    PxRecordsVariantData v;
    v.setCRSDimensions(7, 2);
    EXPECT_EQ(v.coordinateDataType(7, 3), 0);
    EXPECT_FALSE(v.hasMessages());
    v.setCRSDimensions(7, 3);
    EXPECT_EQ(v.coordinateDataType(7, 3), 0);
    EXPECT_EQ(take(v), std::vector<std::string>{"Cannot find data type for CRSREF 7 coord order 3"});
    EXPECT_EQ(v.coordinateDataType(8, 1), 0);
    EXPECT_EQ(take(v), std::vector<std::string>{"Cannot find dimensions for CRSREF 8"});

    v.setCoordinateDataType(7, 1, 22);
    EXPECT_EQ(v.coordinateDataType(7, 1), 22);
    v.setCoordinateDataType(7, 4, 2);
    v.setCoordinateDataType(7, 0, 2);
    EXPECT_EQ(v.coordinateDataType(7, 4), 0);
    EXPECT_FALSE(v.hasMessages());
}

TEST(PxRecordsVariantDataTest, ChainedAndOptionalValues)
{
    PxRecordsVariantData v;
    v.setGunVolumeUnit(5, 9);
    EXPECT_EQ(take(v), std::vector<std::string>{"Cannot find data type for UNITREF 9"});
    EXPECT_EQ(v.gunVolumeDataType(5), 0);
    EXPECT_FALSE(v.hasMessages());
    v.setUnitDataType(9, 2);
    v.setGunVolumeUnit(6, 9);
    EXPECT_EQ(v.gunVolumeDataType(6), 2);

    EXPECT_EQ(v.firstVesselTRS(), 0);
    v.setVesselTRS(1, 3);
    v.setVesselTRS(2, 4);
    v.setVesselTRS(1, 5);
    EXPECT_EQ(v.firstVesselTRS(), 3);
    EXPECT_EQ(v.vesselTRS(1), 5);

    EXPECT_EQ(v.magneticVariationCRS(), 0);
    EXPECT_EQ(v.tidalDatumTRS(), 0);
    EXPECT_EQ(take(v), (std::vector<std::string>{"Cannot find CRSREF for magnetic variation",
                                                 "Cannot find TRSREF for tidal datum"}));
    v.setMagneticVariationCRS(2);
    v.setTidalDatumTRS(0);
    EXPECT_EQ(v.magneticVariationCRS(), 2);
    EXPECT_EQ(v.tidalDatumTRS(), 0);
    EXPECT_FALSE(v.hasMessages());
}

TEST(PxRecordsVariantDataTest, TakeMessagesHandsOverWhatFollowedTheLastHandOver)
{
    PxRecordsVariantData v;
    v.unitDataType(1);
    std::vector<std::string> list;
    v.takeMessages(list);
    v.trsDataType(2);
    v.takeMessages(list);
    EXPECT_EQ(list, (std::vector<std::string>{"Cannot find data type for UNITREF 1",
                                              "Cannot find data type for TRSREF 2"}));
    EXPECT_FALSE(v.hasMessages());
}
