/*
 * Runs event, tide, auxiliary channel, steering, observation and position records through their
 * registerRefs functions and compares the messages and variant types with exact expectations. The
 * fixture first registers a small header, so that refs knows which numbers are defined and
 * variants knows the data type, CRS or TRS behind them. A test then fills one record's entries
 * with text, registers them against both stores and empties the message lists with take. Messages
 * are compared as whole lists in order, so an extra, missing or reordered report makes a test
 * fail. Because both stores keep their definitions during a test, later steps build on what
 * earlier steps defined.
 */
#include "px/header/Px11EntitiesP2.h"
#include "px/records/PxRecordRefs.h"
#include "px/records/PxRecordsRefData.h"
#include "px/records/PxRecordsVariantData.h"

#include "RegistryMessages.h"
#include "TestRecords.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

using namespace Domain;
using namespace Domain::Px11;
using PxTest::Messages;
using PxTest::take;
using PxTest::text;

namespace {

// Accepted under a TRS of type DT_DATE_TIME, so tests that use it under TRS 1 expect no time
// message.
constexpr const char* kGoodTime = "2024:05:01:10:20:30.5";
// Has no date part. It is reported under DT_DATE_TIME, yet the variant still ends up with that
// data type, as the gun tests check.
constexpr const char* kBadTime = "10:20:30";
// The part of the message after the field's name. Its first character closes the quote that each
// test opens in its own prefix, as in Field 9 "Time, so field number and name stay with the test.
constexpr const char* kBadTimeMessage =
    "\"  badly formatted date and time, should be like \"2010:04:20:23:34:12.22\"";

// A P2/11 revision 2.0 header as its records register it: vessel 1 towing
// source 2 (a gun array), streamer 3, TRS 1 (date and time), unit 1 (a
// float), unit 2 (degrees), CRS 1 (2-D), acquisition line 5, preplot line
// 7 with integer point numbers, observation 11 and position observation 12,
// tidal port 9, guns 21 to 23, auxiliary channel 4.
class P2DataTest : public ::testing::Test {
protected:
    // The units, TRS, CRS and objects come first because the records in registerHeader refer to
    // them; run the other way round, those records would find their references undefined and the
    // two message checks at the end would fail.
    P2DataTest() : refs(2)
    {
        refs.setFormatVersion(2.0);
        refs.defineRef(TRSREF, 1, true);
        variants.setTRSDataType(1, DT_DATE_TIME);
        for (int unit : {1, 2}) {
            refs.defineRef(UNITREF, unit, true);
            variants.setUnitDataType(unit, DT_FLOAT);
        }
        refs.defineRef(CRSREF, 1, true);
        variants.setCRSDimensions(1, 2);
        variants.setCoordinateDataType(1, 1, DT_FLOAT);
        variants.setCoordinateDataType(1, 2, DT_FLOAT);
        refs.defineRef(OBJREF, 1, true);
        refs.setObjectType(1, 1);
        refs.defineRef(OBJREF, 2, true);
        // Type 5 is accepted as a source by the fired event records, while type 2, given to
        // streamer 3, is refused. The towing link from 2 to 1 is what leads a source's time to the
        // TRS of vessel 1.
        refs.setObjectType(2, 5);
        refs.setTowingObject(2, 1);
        refs.defineRef(OBJREF, 3, true);
        refs.setObjectType(3, 2);
        refs.setTowingObject(3, 1);
        refs.defineRef(PRODSYSREF, 1, true);
        refs.defineRef(AUXREF, 4, true);
        variants.setAuxiliaryChannelTRS(4, 1);
        variants.setAuxiliaryChannelDataType(4, DT_FLOAT);
        refs.defineRef(SYSREF, 1, true);

        registerHeader();
        // Set-up must leave both lists empty, otherwise a leftover message would appear in the
        // first take of a test and be blamed on the data record.
        EXPECT_EQ(take(refs), Messages{});
        EXPECT_EQ(take(variants), Messages{});
    }

    void registerHeader()
    {
        std::vector<P2_VesselTimeSystemDefinition> vessel(1);
        vessel[0].vesselNumber = 1;
        vessel[0].trsNumber = 1;
        registerRefs_H2120(vessel, refs, variants);

        std::vector<P2_DefinitionofGeneralEventData> events(1);
        events[0].trsNumber = 1;
        events[0].numberOfRecordExtensionFieldsRecordedPerE2100Record = 0;
        registerRefs_H2130(events, refs, variants);

        // Gives streamer 3 its vessel. The test of updates without a vessel relies on this: it
        // lists streamer 43 ahead of 3 and must still find no vessel.
        std::vector<P2_StreamerSteeringDefinition> steering(1);
        steering[0].vesselNumber = 1;
        steering[0].streamerReferenceNumber = {3};
        steering[0].angularOffsetUnits = 2;
        registerRefs_H2113(steering, refs, variants);

        std::vector<P2_AcquisitionLineDetails> acquisition(1);
        acquisition[0].acqLineReferenceNumber = 5;
        acquisition[0].pointNumberFormatCode = DT_INTEGER;
        registerRefs_H2001(acquisition, refs, variants);

        std::vector<P2_PreplotRecordTypeDefinition> type(1);
        type[0].preplotTypeReferenceNumber = 1;
        type[0].crsANumber = 1;
        type[0].crsBNumber = 1;
        type[0].pointNumberFormatCode = DT_INTEGER;
        type[0].pointDistanceIntervalUnitCode = 1;
        type[0].numberOfRecordExtensionFieldsRecordedPerPreplotLine = 0;
        registerRefs_H2010(type, refs, variants);
        std::vector<P2_PreplotLineDetails> line(1);
        line[0].preplotTypeReferenceNumber = 1;
        line[0].preplotLineReferenceNumber = 7;
        registerRefs_H2020(line, refs, variants);

        std::vector<P2_TidalCorrectionPortDefinition> port(1);
        port[0].portNumber = 9;
        port[0].tidalDatumCRSNumber = 1;
        port[0].portPositionCRSNumber = 1;
        port[0].timeReference = 1;
        port[0].amplitudeOrCorrectionUnitCode = 1;
        port[0].phaseAngleUnitCode = 2;
        port[0].speedUnitCode = 1;
        port[0].numberOfRecordExtensionFieldsRecordedForThisPort = 0;
        registerRefs_H2050(port, refs, variants);

        std::vector<P2_GunArrayDefinition> array(1);
        array[0].gunArrayReferenceNumber = 2;
        array[0].gunVolumeUnits = 1;
        array[0].numberOfRecordExtensionFieldsRecorded = 0;
        registerRefs_H2300(array, refs, variants);
        std::vector<P2_IndividualGunDefinition> guns(3);
        for (int i = 0; i < 3; ++i) {
            guns[i].gunLocationReferenceNumber = 2;
            guns[i].gunReferenceNumber = 21 + i;
        }
        variants.setGunArray(2, 2);
        registerRefs_H2310(guns, refs, variants);

        // Observation 11 is registered here as a non-position observation and 12 below as a
        // position observation. The two kinds are looked up separately: T2540 accepts 11, whereas
        // T2550 accepts 12 and reports 11 as undefined.
        std::vector<P2_ObservationDefinition> observation(1);
        observation[0].observationType = 1;
        observation[0].observationSourceTypeFlag = 1;
        observation[0].observationIdentifier = 11;
        observation[0].measurementUnitCode = 1;
        observation[0].timeReferenceSystemCode = 1;
        observation[0].positioningSystemIdentifier = 1;
        observation[0].numberOfRecordExtensionFieldsRecordedPerObservationRecord = 0;
        registerRefs_H2540(observation, refs, variants);

        std::vector<P2_PositionObservationDefinition> position(1);
        position[0].observationIdentifier = 12;
        position[0].positioningSystemIdentifier = 1;
        position[0].crsNumber = 1;
        position[0].trsNumber = 1;
        position[0].errorEllipseDistanceUnits = 1;
        position[0].errorEllipseAngleUnits = 2;
        position[0].numberOfRecordExtensionFieldsRecordedPerObservationRecord = 0;
        registerRefs_H2550(position, refs, variants);
    }

    // A fired event line of source 2 and three guns from 21, gunStep apart:
    // its line fields copied into every gun, as the reading does.
    static std::vector<P2_SourceFiredEventandGunFiringData> gunLine(const char* time, const char* preplotPoint,
                                                                    int gunStep)
    {
        std::vector<P2_SourceFiredEventandGunFiringData> guns(3);
        for (int i = 0; i < 3; ++i) {
            guns[i].sourceRefNumber = 2;
            guns[i].acqLineReferenceNumber = 5;
            guns[i].preplotLineReferenceNumber = 7;
            guns[i].acqPointNumber = text("3");
            guns[i].preplotPointNumber = text(preplotPoint);
            guns[i].time = text(time);
            // A step of 1 gives guns 21, 22 and 23, which the header defines. A step of 2 gives
            // 21, 23 and 25, so the last one is undefined.
            guns[i].gunNumber = 21 + gunStep * i;
        }
        return guns;
    }

    // Holds the defined reference numbers, the objects' types and towing links, and its own list
    // of messages. GoogleTest builds a new fixture object for each test, so nothing defined in one
    // test reaches another.
    PxRecordsRefData refs;
    // Holds the data types, dimensions and TRS numbers by which text is typed. Its failed lookups
    // go to a message list separate from that of refs, which is why the tests take both.
    PxRecordsVariantData variants;
};

TEST_F(P2DataTest, GeneralEventTypedByThePreplotAndEventDefinitions)
{
    std::vector<P2_GeneralEventData> event(1);
    event[0].acqLineReferenceNumber = 5;
    event[0].preplotLineReferenceNumber = 7;
    event[0].acqPointNumber = text("1001");
    event[0].preplotPointNumber = text("2001");
    event[0].time = text(kGoodTime);
    registerRefs_E2100(event, refs, variants);
    EXPECT_EQ(take(refs), Messages{});
    EXPECT_EQ(take(variants), Messages{});
    EXPECT_EQ(event[0].acqPointNumber.getDataType(), DT_INTEGER);
    EXPECT_EQ(event[0].preplotPointNumber.getValue(), 2001.0);
    EXPECT_EQ(event[0].time.getDataType(), DT_DATE_TIME);

    // A blank point number is reported and becomes 0 without a data type.
    event[0].acqPointNumber = text("");
    // The same entry is registered again with its references and preplot point unchanged, so just
    // the two altered fields may be reported, in field order: 7, then 9.
    event[0].time = text(kBadTime);
    registerRefs_E2100(event, refs, variants);
    EXPECT_EQ(take(refs), (Messages{"Mandatory Field 7 \"Acquisition Point Number\"  is blank",
                                    std::string("Field 9 \"Time") + kBadTimeMessage}));
    // The replacement counts as a given value, so a later reader sees 0 and not a blank; the
    // missing data type is what still tells it from a typed point number.
    EXPECT_TRUE(event[0].acqPointNumber.isSet());
    EXPECT_EQ(event[0].acqPointNumber.getValue(), 0.0);
    EXPECT_EQ(event[0].acqPointNumber.getDataType(), DT_NONE);
    // The same variant as one made from the number, text included, again
    // for the next event whose replaced number was changed in between.
    EXPECT_TRUE(event[0].acqPointNumber.equals(Variant(0.0, 0)));
    // Three decimals are a leftover that must not survive. The empty text makes the number blank
    // again, so registering replaces it once more, and the decimals must return to -1.
    event[0].acqPointNumber.setDecimals(3);
    event[0].acqPointNumber.setText("");
    registerRefs_E2100(event, refs, variants);
    // Just empties the list, so that the repeated reports do not matter here; their wording was
    // compared after the previous call.
    take(refs);
    EXPECT_TRUE(event[0].acqPointNumber.equals(Variant(0.0, 0)));
    EXPECT_EQ(event[0].acqPointNumber.getDecimals(), -1);
}

// A blank preplot point number is field 8 in E2101, 10 in T2330 and 9 in T2331. Each registration
// has to quote its own column, which a shared number would get wrong for two of the three.
TEST_F(P2DataTest, BlankPointNumbersOfEventRecordsQuoteTheirOwnFields)
{
    // record, acquisition point number blank?, expected message
    std::vector<P2_EventAttributeData> attribute(1);
    attribute[0].acquisitionLineReferenceNumber = 5;
    attribute[0].preplotLineReferenceNumber = 7;
    attribute[0].systemReferenceNumber = 1;
    attribute[0].attributeRecordTypeNumber = 3;
    refs.defineRef(PSATTTYPEREF, 3, true);
    variants.setAttributePointNumberDataType(3, DT_FLOAT);
    attribute[0].acquisitionPointNumber = text("1.5");
    registerRefs_E2101(attribute, refs, variants);
    EXPECT_EQ(take(refs), Messages{"Mandatory Field 8 \"Preplot Point Number\"  is blank"});
    EXPECT_EQ(attribute[0].acquisitionPointNumber.getDataType(), DT_FLOAT);

    std::vector<P2_SourceFiredEvent_SeismicRecordIdandLocalOffset> fired(1);
    fired[0].sourceRefNumber = 2;
    fired[0].acqLineReferenceNumber = 5;
    fired[0].preplotLineReferenceNumber = 7;
    fired[0].acqPointNumber = text("3");
    fired[0].time = text(kGoodTime);
    registerRefs_T2330(fired, refs, variants);
    EXPECT_EQ(take(refs), Messages{"Mandatory Field 10 \"Preplot Point Number\"  is blank"});
    EXPECT_EQ(fired[0].time.getDataType(), DT_DATE_TIME);  // vessel 1's TRS through the towing chain

    auto guns = gunLine(kBadTime, "", 2);  // guns 21, 23, 25
    registerRefs_T2331(guns, refs, variants);
    // Each gun carries the line's point numbers and checks them; the bad
    // time once, after the guns.
    const std::string blank = "Mandatory Field 9 \"Preplot Point Number\"  is blank";
    EXPECT_EQ(take(refs), (Messages{blank, blank, blank, "Reference GUNREF value 25 is not defined",
                                    std::string("Field 11 \"Time") + kBadTimeMessage}));
    // A report does not stop the typing: each gun, including undefined 25, still gets 0 for its
    // blank point number and a time of type DT_DATE_TIME.
    for (const auto& g : guns) {
        EXPECT_EQ(g.preplotPointNumber.getValue(), 0.0);
        EXPECT_EQ(g.time.getDataType(), DT_DATE_TIME);
    }
    EXPECT_EQ(take(variants), Messages{});
}

TEST_F(P2DataTest, EveryGunTakesTheLinesTimeAsTypedAlone)
{
    // The line's time typed once and copied: each gun's is what typing its
    // own text gives, to the bit, whatever the text.
    for (const char* time : {kGoodTime, "2024:05:01:10:20:30.1234567", "2024:02:30:10:20:30", kBadTime, ""}) {
        // Step 1 keeps the guns defined, so what varies is the text: a good time, one with seven
        // decimals, 30 February, a time without a date, and a blank.
        auto guns = gunLine(time, "3", 1);
        registerRefs_T2331(guns, refs, variants);
        take(refs);
        // The yardstick: the same text typed by a direct call, without the record code. Comparing
        // with it, and not with fixed values, lets the test cover texts that are badly formed as
        // well.
        Variant alone = text(time);
        alone.setDataType(DT_DATE_TIME, 0);
        for (auto& g : guns) {
            EXPECT_EQ(g.time.getDataType(), DT_DATE_TIME) << time;
            EXPECT_EQ(g.time.getText(), alone.getText()) << time;
            // Compares bit patterns because comparing doubles would accept 0.0 for -0.0 and would
            // reject two identical NaNs.
            EXPECT_EQ(std::bit_cast<std::uint64_t>(g.time.getValue()), std::bit_cast<std::uint64_t>(alone.getValue()))
                << time;
            EXPECT_EQ(g.time.getMicroseconds(), alone.getMicroseconds()) << time;
            EXPECT_TRUE(g.time.equals(alone)) << time;
        }
    }
    // Nothing takes the messages of variants inside the loop, so this one check covers all five
    // texts.
    EXPECT_EQ(take(variants), Messages{});
}

// Two separate conditions: the referenced object must have a source type, which refs reports, and
// its towing chain must reach a vessel, which shows up in the messages of variants.
TEST_F(P2DataTest, SourceEventsRequireASourceTowedByAVessel)
{
    refs.defineRef(OBJREF, 30, true);
    refs.setObjectType(30, 5);
    refs.setTowingObject(30, 31);
    refs.defineRef(OBJREF, 31, true);
    // The chain runs 30, 31, 30 and so on. The search must end all the same and give vessel 0;
    // code that simply followed the links would never return.
    refs.setTowingObject(31, 30);  // a cycle without a vessel
    std::vector<P2_SourceFiredEvent_SeismicRecordIdandLocalOffset> fired(1);
    fired[0].sourceRefNumber = 30;
    fired[0].acqLineReferenceNumber = 5;
    fired[0].preplotLineReferenceNumber = 7;
    fired[0].acqPointNumber = text("3");
    fired[0].preplotPointNumber = text("3");
    fired[0].time = text(kGoodTime);
    registerRefs_T2330(fired, refs, variants);
    EXPECT_EQ(take(refs), Messages{});
    // One missing vessel gives two messages: vessel 0 has no TRS, which yields TRS 0, and TRS 0 in
    // turn has no data type.
    EXPECT_EQ(take(variants), (Messages{"Cannot find TRSREF for vessel 0", "Cannot find data type for TRSREF 0"}));

    // Object 3 is defined and towed by vessel 1, so neither an undefined reference nor a missing
    // vessel applies and the type check alone speaks.
    fired[0].sourceRefNumber = 3;  // a streamer
    registerRefs_T2330(fired, refs, variants);
    EXPECT_EQ(take(refs), Messages{"Source Ref. Number must refer to an object that has a source type"});
}

TEST_F(P2DataTest, RealtimeTidesQuoteEachCorrectionsTimeColumn)
{
    std::vector<P2_TidalCorrectionRealtimeCorrectionData> tides(3);
    for (auto& t : tides) {
        t.portNumber = 9;
        t.time = text(kBadTime);
    }
    tides[1].time = text(kGoodTime);
    registerRefs_T2052(tides, refs, variants);
    // Each correction takes three fields, so the time of entry i is field 6 + 3 * i. Entries 0 and
    // 2 give 6 and 12; the good time of entry 1 would have been field 9.
    EXPECT_EQ(take(refs), (Messages{std::string("Field 6 \"Time") + kBadTimeMessage,
                                    std::string("Field 12 \"Time") + kBadTimeMessage}));
    EXPECT_EQ(tides[1].time.getDataType(), DT_DATE_TIME);

    tides.resize(1);
    // The entry that is left still has its bad time. An undefined port is reported first and does
    // not keep the time from being checked.
    tides[0].portNumber = 8;
    registerRefs_T2052(tides, refs, variants);
    EXPECT_EQ(take(refs), (Messages{"Reference TIDALREF value 8 is not defined",
                                    std::string("Field 6 \"Time") + kBadTimeMessage}));
}

TEST_F(P2DataTest, AuxiliaryChannelTypesEveryDataValue)
{
    std::vector<P2_AuxiliarySeismicChannelData> aux(2);
    for (auto& a : aux) {
        a.recordingSystemRefNumber = 1;
        a.channelNumber = 4;  // the optional group number left blank
        a.timeObserved = text(kGoodTime);
        a.dataValue = text("1.25");
    }
    // The two entries get different second values, so a value taken from the wrong entry would
    // show.
    aux[0].dataValue2 = text("2.5");
    aux[1].dataValue2 = text("3.5");
    registerRefs_T2110(aux, refs, variants);
    EXPECT_EQ(take(refs), Messages{});
    EXPECT_EQ(take(variants), Messages{});
    EXPECT_EQ(aux[0].dataValue.getValue(), 1.25);
    EXPECT_EQ(aux[1].dataValue2.getValue(), 3.5);
    EXPECT_EQ(aux[1].timeObserved.getDataType(), DT_DATE_TIME);

    aux.resize(1);
    // The group is optional, not unchecked: left blank above it gave no message, but once given it
    // must be defined.
    aux[0].auxiliaryGroupNumber = 6;
    registerRefs_T2110(aux, refs, variants);
    EXPECT_EQ(take(refs), Messages{"Reference AUXGROUPREF value 6 is not defined"});
}

TEST_F(P2DataTest, SteeringUpdatesFindTheirVessel)
{
    // Vessel 1 has TRS 1; a second vessel 40 with TRS 2 (relative time)
    // tows source 41 and streamer 42.
    refs.defineRef(TRSREF, 2, true);
    // The two TRSs differ in type on purpose. The data type of an update's time then tells which
    // vessel was found: relative time means vessel 40, date and time means vessel 1.
    variants.setTRSDataType(2, DT_RELATIVE_TIME);
    for (int object : {40, 41, 42})
        refs.defineRef(OBJREF, object, true);
    refs.setObjectType(40, 1);
    refs.setObjectType(41, 5);
    refs.setTowingObject(41, 40);
    variants.setVesselTRS(40, 2);
    // Streamer 42 is tied to its vessel by this entry, whereas source 41 reaches the same vessel
    // through its towing link. The two kinds of update look their vessel up by different routes.
    variants.setStreamerVessel(42, 40);

    std::vector<P2_SteeredStreamerReferenceUpdatev2> streamer(1);
    streamer[0].timeOfUpdate = text("10:20:30:40.5");
    streamer[0].angularOffset = text("1.5");
    streamer[0].streamerReferenceNumber = {42};
    registerRefs_T2113(streamer, refs, variants);
    EXPECT_EQ(streamer[0].timeOfUpdate.getDataType(), DT_RELATIVE_TIME);
    // The steering definition in the header names unit 2 for angular offsets, and unit 2 is
    // registered as DT_FLOAT.
    EXPECT_EQ(streamer[0].angularOffset.getDataType(), DT_FLOAT);
    // No streamer: the first vessel's TRS.
    streamer[0].streamerReferenceNumber.clear();
    streamer[0].timeOfUpdate = text(kGoodTime);
    registerRefs_T2113(streamer, refs, variants);
    EXPECT_EQ(streamer[0].timeOfUpdate.getDataType(), DT_DATE_TIME);
    EXPECT_EQ(take(refs), Messages{});
    EXPECT_EQ(take(variants), Messages{});

    // A source update: the vessel at the end of the source's towing chain.
    std::vector<P2_SteeredSourceArrayReferenceUpdate> source(1);
    source[0].sourceReferenceNumber = {41};
    source[0].timeOfUpdate = text("10:20:30:40.5");
    registerRefs_T2114(source, refs, variants);
    EXPECT_EQ(source[0].timeOfUpdate.getDataType(), DT_RELATIVE_TIME);
    EXPECT_EQ(take(refs), Messages{});
    EXPECT_EQ(take(variants), Messages{});
}

TEST_F(P2DataTest, SteeringUpdateOfAnObjectWithoutVesselReportsVesselZero)
{
    // Streamer 43 is defined but no steering definition ties it to a
    // vessel; object 42 is towed by nothing. Neither takes the first
    // vessel's TRS: the lookups of vessel 0 say what is missing.
    refs.defineRef(OBJREF, 42, true);
    refs.defineRef(OBJREF, 43, true);
    refs.setObjectType(43, 2);
    // Both messages follow from a vessel number of 0: no TRS is found for it, and the resulting
    // TRS 0 has no data type. A time that fell back to vessel 1 would give neither.
    const Messages vesselZero{"Cannot find TRSREF for vessel 0", "Cannot find data type for TRSREF 0"};
    Messages streamerWithoutVessel{"Cannot find vessel ref for streamer 43"};
    streamerWithoutVessel.insert(streamerWithoutVessel.end(), vesselZero.begin(), vesselZero.end());

    // Each update takes its TRS by its first object: none is found.
    const auto check = [&](auto updates, auto registerUpdates, const Messages& expected) {
        // The updates are passed by value, so the time set here and the typing stay inside the
        // call. The generic parameters let one check serve three record types with their own
        // registration functions.
        updates[0].timeOfUpdate = text(kGoodTime);
        registerUpdates(updates, refs, variants);
        EXPECT_EQ(take(variants), expected);
        EXPECT_EQ(updates[0].timeOfUpdate.getDataType(), DT_NONE);
    };
    std::vector<P2_SteeredStreamerReferenceUpdate> v1(1);
    // Streamer 3 does have a vessel, but it comes second. Expecting a failure shows that the first
    // number alone decides and that the search does not move on to the next.
    v1[0].streamerReferenceNumber = {43, 3};
    check(v1, registerRefs_T2112, streamerWithoutVessel);
    std::vector<P2_SteeredStreamerReferenceUpdatev2> v2(1);
    v2[0].streamerReferenceNumber = {43};
    check(v2, registerRefs_T2113, streamerWithoutVessel);
    std::vector<P2_SteeredSourceArrayReferenceUpdate> source(1);
    source[0].sourceReferenceNumber = {42};
    // A source gives no streamer message: its towing chain simply ends without a vessel, which
    // leaves the two messages for vessel 0.
    check(source, registerRefs_T2114, vesselZero);
    // Every number used is defined, so refs has nothing to report; the missing link to a vessel is
    // a matter for variants alone.
    EXPECT_EQ(take(refs), Messages{});
}

TEST_F(P2DataTest, ObservationDataCopiesTheFirstTimeAndLeavesSkippedEntries)
{
    std::vector<P2_ObservationData> data(3);
    for (auto& d : data) {
        d.observationIdentifier = 11;
        d.observation = text("12.5");
    }
    data[0].timeOfObservation = text(kGoodTime);
    // Undefined number 99 and the bad time would each cause a message if this entry were read. The
    // empty lists below prove that the skip mark is honoured.
    data[2].observationIdentifier = 99;
    data[2].timeOfObservation = text(kBadTime);
    // A record of three entries, the third marked skipped.
    PxTest::TestRecord record(149, "T2,5,4,0", 1, PxTest::Layout{});
    record.restoreKept(3);
    // Entries are counted from 0, so 2 marks the third one, matching data[2].
    record.setEntrySkipped(2);
    registerRefs_T2540(data, record, refs, variants);
    EXPECT_EQ(take(refs), Messages{});
    EXPECT_EQ(take(variants), Messages{});
    EXPECT_EQ(data[1].timeOfObservation.getText(), kGoodTime);
    EXPECT_EQ(data[1].timeOfObservation.getDataType(), DT_DATE_TIME);
    EXPECT_EQ(data[1].observation.getValue(), 12.5);
    // Still untyped although its text, 12.5, is valid: a skipped entry is left exactly as it was
    // read.
    EXPECT_EQ(data[2].observation.getDataType(), DT_NONE);

    // Taken, the third entry quotes its own column (7 + 2 x 4).
    data[1].observationIdentifier = 99;
    data[2].observationIdentifier = 11;
    record.setEntrySkipped(2, false);
    registerRefs_T2540(data, record, refs, variants);
    // Whatever variants says about undefined observation 99 is dropped here, as this step compares
    // the messages of refs.
    take(variants);
    // Number 99 is looked up twice, as an observation and as a non-position observation, and each
    // lookup reports. The entry after it is still processed.
    EXPECT_EQ(take(refs), (Messages{"Reference OBSID value 99 is not defined",
                                    "Reference NON POSITION OBSID value 99 is not defined",
                                    std::string("Field 15 \"Time of Observation") + kBadTimeMessage}));
}

TEST_F(P2DataTest, OnlineObservationDefinitionTakesBlankOptionalObjects)
{
    std::vector<P2_OnlineObservationDefinition> online(1);
    auto& o = online[0];
    o.observationType = 1;
    o.observationSourceTypeFlag = 1;
    o.observationIdentifier = 13;
    o.atObjectRefNumber = 1;
    o.measurementUnitCode = 1;
    o.timeReferenceSystemCode = 1;
    o.positioningSystemIdentifier = 1;
    o.timeOfDefinition = text(kGoodTime);
    o.numberOfRecordExtensionFieldsRecordedPerObservationRecord = 0;
    // Unlike H2540, whose objects are checked by a separate checkRecord call, this record checks
    // its objects while registering, since the header is already complete when it is read.
    registerRefs_T2542(online, refs, variants);
    EXPECT_EQ(take(refs), Messages{});
    EXPECT_TRUE(refs.checkRefDefined(OBSID, 13, false));

    o.observationIdentifier = 14;
    o.toObject1RefNumber = 50;
    // A sub-item may be a gun or a receiver group. Gun 21 is found among the guns and passes; 600
    // is in neither set, so its message names both.
    o.toObject1SubItem = 21;  // a gun
    o.toObject2SubItem = 600;
    // Observation 11 comes from the header and passes, 15 was never registered. Each related
    // number is checked by itself.
    o.relatedObservationIds = {11, 15};
    registerRefs_T2542(online, refs, variants);
    EXPECT_EQ(take(refs), (Messages{"Reference OBJREF value 50 is not defined",
                                    "References GROUPREF and GUNREF do not contain value 600",
                                    "Reference OBSID value 15 is not defined"}));
}

TEST_F(P2DataTest, PositionDataTypedByTheObservationsCRS)
{
    // The station has to exist beforehand, because the position record checks every station it
    // lists as used.
    refs.defineRefNumber(REFSTN, 3);
    std::vector<P2_PositionData> position(1);
    auto& p = position[0];
    p.observationIdentifier = 12;
    p.coordinate1 = text("500000.0");
    p.coordinate2 = text("6000000.0");
    p.referenceStationsUsed = {3};
    p.timeOfObservation = text(kGoodTime);
    registerRefs_T2550(position, refs, variants);
    EXPECT_EQ(take(refs), Messages{});
    EXPECT_EQ(take(variants), Messages{});
    EXPECT_EQ(p.coordinate2.getValue(), 6000000.0);

    p.coordinate3 = text("12.0");
    p.referenceStationsUsed = {4};
    // Observation 11 has no CRS as a position, so CRS 0 results. All three coordinates are then
    // reported as given without a CRS in use, whatever their values.
    p.observationIdentifier = 11;  // not a position observation
    registerRefs_T2550(position, refs, variants);
    EXPECT_EQ(take(refs), (Messages{"Reference POSITION OBSID value 11 is not defined",
                                    "Reference REFSTN value 4 is not defined",
                                    "Field 6 \"Coordinate 1\"  is given but this CRS is not being used",
                                    "Field 7 \"Coordinate 2\"  is given but this CRS is not being used",
                                    "Field 8 \"Coordinate 3\"  is given but this CRS is not being used"}));
    // The failed lookups return 0 and the work goes on with it, so the later messages name CRSREF
    // 0 and TRSREF 0 and not the observation.
    EXPECT_EQ(take(variants), (Messages{"Cannot find CRSREF for position obsid 11",
                                        "Cannot find TRSREF for position obsid 11",
                                        "Cannot find dimensions for CRSREF 0", "Cannot find dimensions for CRSREF 0",
                                        "Cannot find dimensions for CRSREF 0", "Cannot find dimensions for CRSREF 0",
                                        "Cannot find data type for TRSREF 0"}));
}

}  // namespace
