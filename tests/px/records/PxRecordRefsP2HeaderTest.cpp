/*
 * Tests the P2/11 header records in two phases: a registerRefs function stores a record's
 * definitions and types its text, and a checkRecord function later checks references that may be
 * defined further on in the header. Most tests build their own refs and variants, define the few
 * numbers a record needs, run one or both phases and compare the message lists in full. Some then
 * query the stores to see what was registered, such as group ranges, nodes, data types and TRS
 * numbers. Where records depend on each other, as preplot types, lines and points do, they are
 * registered in that order in the same stores.
 */
#include "px/header/Px11EntitiesP2.h"
#include "px/records/PxRecordRefs.h"
#include "px/records/PxRecordsRefData.h"
#include "px/records/PxRecordsVariantData.h"

#include "RegistryMessages.h"

#include <gtest/gtest.h>

using namespace Domain;
using namespace Domain::Px11;
using PxTest::Messages;
using PxTest::take;
using PxTest::text;

// Follows one preplot set-up through six record types that share the same stores, so each step
// depends on the ones before it; moving a step changes which references are defined when a later
// check runs.
TEST(PxRecordRefsP2HeaderTest, PreplotDefinitionsFeedTheLineChecks)
{
    PxRecordsRefData refs(2);
    refs.setFormatVersion(2.0);
    PxRecordsVariantData variants;
    // Two CRSs are defined so that CRS A and CRS B of the preplot type can be told apart: asking
    // for the second must give 2.
    for (int crs : {1, 2}) {
        refs.defineRef(CRSREF, crs, true);
        variants.setCRSDimensions(crs, 2);
        variants.setCoordinateDataType(crs, 1, DT_FLOAT);
        variants.setCoordinateDataType(crs, 2, DT_FLOAT);
    }
    refs.defineRef(UNITREF, 1, true);
    variants.setUnitDataType(1, DT_FLOAT);

    P2_PreplotRecordTypeDefinition type;
    type.preplotTypeReferenceNumber = 1;
    type.crsANumber = 1;
    type.crsBNumber = 2;
    type.pointNumberFormatCode = DT_INTEGER;
    type.pointDistanceIntervalUnitCode = 1;
    std::vector<P2_PreplotRecordTypeDefinition> types{type};
    registerRefs_H2010(types, refs, variants);
    checkRecord_H2010(types, refs, variants);
    EXPECT_FALSE(refs.hasMessages());
    // No angular unit: the angle type is saved as 0 and reported when used.
    EXPECT_EQ(variants.preplotCRS(2), 2);
    EXPECT_EQ(variants.preplotDistanceDataType(), DT_FLOAT);
    EXPECT_EQ(variants.preplotAngleDataType(), 0);
    // Registering and checking the type stayed silent. The message comes from the
    // preplotAngleDataType call just above, which found 0.
    EXPECT_EQ(take(variants), Messages{"Cannot find data type for preplot angle"});

    P2_PreplotLineDetails line;
    line.preplotTypeReferenceNumber = 1;
    line.preplotLineReferenceNumber = 7;
    line.firstPointNumber = text("1001");
    std::vector<P2_PreplotLineDetails> lines{line};
    registerRefs_H2020(lines, refs, variants);
    EXPECT_FALSE(refs.hasMessages());
    // The line itself carries no format. Its type, number 1, was registered with DT_INTEGER, and
    // the line's text is typed from that.
    EXPECT_EQ(lines[0].firstPointNumber.getDataType(), DT_INTEGER);

    P2_ReceiverRecordTypeDefinition receivers;
    // Group numbers arrive as text in the sections and points below, so their format is registered
    // ahead of both.
    receivers.receiverGroupNumberFormatCode = DT_INTEGER;
    std::vector<P2_ReceiverRecordTypeDefinition> receiverTypes{receivers};
    registerRefs_H2201(receiverTypes, refs, variants);

    std::vector<P2_SeismicReceiverGroupDefinitions> sections(2);
    sections[0].groupNumberOfFirstSeismicReceiverGroupInRegularSection = text("1");
    sections[0].groupNumberOfLastSeismicReceiverGroupInRegularSection = text("480");
    sections[1].groupNumberOfFirstSeismicReceiverGroupInRegularSection = text("");
    sections[1].groupNumberOfLastSeismicReceiverGroupInRegularSection = text("900");
    for (auto& s : sections) {
        s.streamerReferenceNumber = 5;
        s.receiverTypeReferenceNumber = 6;
    }
    registerRefs_H2220(sections, refs, variants);
    EXPECT_FALSE(refs.hasMessages());
    // Group 240 is named nowhere. It is defined because the first section registers the whole
    // range from 1 to 480.
    EXPECT_TRUE(refs.checkRefDefined(GROUPREF, 240, false));
    // A blank first bound: the last one alone is defined, no range below it.
    EXPECT_TRUE(refs.checkRefDefined(GROUPREF, 900, false));
    EXPECT_FALSE(refs.checkRefDefined(GROUPREF, 899, false));
    // Streamer 5 and receiver type 6 are not looked up until this check, which is why registering
    // was silent. Each section gives three messages, as 6 is looked up both as an object and as a
    // receiver type, so two sections give six.
    checkRecord_H2220(sections, refs, variants);
    EXPECT_EQ(take(refs), (Messages{"Reference OBJREF value 5 is not defined", "Reference OBJREF value 6 is not defined",
                                    "Reference OBJREF[RX] value 6 is not defined",
                                    "Reference OBJREF value 5 is not defined", "Reference OBJREF value 6 is not defined",
                                    "Reference OBJREF[RX] value 6 is not defined"}));

    // A streamer preplot line: segment from an earlier line record, group
    // numbers within the sections.
    std::vector<P2_PreplotLine_SinglePositionRecord> single(1);
    single[0].preplotLineReferenceNumber = 7;
    single[0].segmentNumber = 3;
    registerRefs_H2021(single, refs, variants);
    // Defined only now, since the section check above needed streamer 5 to be missing while the
    // point check below needs it present.
    refs.defineRef(OBJREF, 5, true);
    std::vector<P2_Receiver_StreamermountedPreplotLine_PointPositionRecord> points(2);
    for (auto& p : points) {
        p.preplotLineReferenceNumber = 7;
        p.segmentNumber = 3;
        p.streamerReferenceNumber = 5;
        p.crsACoordinate1 = text("1");
        p.crsACoordinate2 = text("2");
    }
    // Just the first point gets CRS B coordinates. The second leaves both blank and is accepted
    // without a message.
    points[0].crsBCoordinate1 = text("3");
    points[0].crsBCoordinate2 = text("4");
    points[0].receiverGroupNumber = text("480");
    // One past the end of the first section. As the second section defined 900 alone, 481 is in
    // neither and is reported; 480 is still inside.
    points[1].receiverGroupNumber = text("481");
    registerRefs_H2026(points, refs, variants);
    EXPECT_FALSE(refs.hasMessages());
    // Group numbers are compared with the sections in this phase, not while registering, so the
    // missing group 481 does not appear before this call.
    checkRecord_H2026(points, refs, variants);
    EXPECT_EQ(take(refs), Messages{"Reference GROUPREF value 481 is not defined"});
    EXPECT_EQ(take(variants), Messages{});
}

// The grid record names no CRS or unit of its own. It relies on the general information record,
// H2031, which therefore has to be registered first.
TEST(PxRecordRefsP2HeaderTest, MagneticVariationGridPointsQuoteTheirOwnColumns)
{
    PxRecordsRefData refs(2);
    PxRecordsVariantData variants;
    refs.defineRef(CRSREF, 1, true);
    variants.setCRSDimensions(1, 2);
    variants.setCoordinateDataType(1, 1, DT_FLOAT);
    variants.setCoordinateDataType(1, 2, DT_FLOAT);
    refs.defineRef(UNITREF, 2, true);
    variants.setUnitDataType(2, DT_FLOAT);
    std::vector<P2_MagneticVariationGeneralInformation> general(1);
    general[0].crsNumber = 1;
    general[0].magneticVariationUnits = 2;
    registerRefs_H2031(general, refs, variants);

    std::vector<P2_MagneticVariationData> grid(3);
    for (auto& g : grid) {
        g.coordinate1 = text("1.0");
        g.coordinate2 = text("2.0");
        g.magneticVariation = text("-1.5");
    }
    // Coordinate 1 of the first point is field 7. The second point's coordinate 3 is then 7 + 6 +
    // 2 = 15, and the third's coordinate 2 is 7 + 12 + 1 = 20.
    grid[1].coordinate3 = text("3.0");
    grid[2].coordinate2 = text("");
    checkRecord_H2032(grid, refs, variants);
    // Six fields per point: the second point's coordinate 3 is field 15,
    // the third's coordinate 2 field 20.
    EXPECT_EQ(take(refs), (Messages{"Field 15 \"Coordinate 3\"  is given but the referenced CRS only has 2 dimensions",
                                    "Field 20 \"Coordinate 2\"  is not given but the referenced CRS requires it"}));
    // The check also types the text. The third point's variation gets its value although one of
    // its coordinates was reported as missing.
    EXPECT_EQ(grid[2].magneticVariation.getValue(), -1.5);
    EXPECT_EQ(take(variants), Messages{});
}

// Each case changes one flag of an otherwise valid record and expects either silence or a single
// range message with that flag's field number.
TEST(PxRecordRefsP2HeaderTest, USBLFlagsAreRangeChecked)
{
    struct Case {
        // A pointer to member, so that a table row can name the flag it changes and one loop can
        // serve them all.
        int P2_USBLSystemDefinition::*flag;
        int value;
        Messages expected;
    };
    // The flag for pitch and roll alignment allows 2, while the refraction flag refuses the same
    // value. A blank is no exception to the range: the constant for it is the smallest int, which
    // is the number the message shows.
    const Case cases[] = {
        {&P2_USBLSystemDefinition::recordedDataAreCorrectedForPitchAndRollAlignmentError, 2, {}},
        {&P2_USBLSystemDefinition::recordedDataAreCorrectedForRaypathRefraction, 2,
         {"Field 9 has value 2 but should be between 0 and 1 (inclusive)"}},
        {&P2_USBLSystemDefinition::recordedDataAreReducedToVesselsReferencePoint, -1,
         {"Field 14 has value -1 but should be between 0 and 1 (inclusive)"}},
        {&P2_USBLSystemDefinition::recordedDataAreCorrectedForTurnAroundDelays, PxRecordsRefData::BLANK,
         {"Field 8 has value -2147483648 but should be between 0 and 1 (inclusive)"}},
    };
    for (const Case& c : cases) {
        PxRecordsRefData refs(2);
        PxRecordsVariantData variants;
        refs.defineRef(OBJREF, 1, true);
        refs.defineRef(SYSREF, 2, true);
        std::vector<P2_USBLSystemDefinition> usbl(1);
        auto& u = usbl[0];
        u.vesselNumber = 1;
        u.usblSystemIdentifier = 2;
        // All seven flags start as 1, a value within range for each, so a message can only come
        // from the flag that the case changes next.
        for (int* f : {&u.recordedDataAreCorrectedForTurnAroundDelays, &u.recordedDataAreCorrectedForRaypathRefraction,
                       &u.recordedDataAreCorrectedForVelocityOfPropagation,
                       &u.recordedDataAreCorrectedForHorizontalAlignmentError,
                       &u.recordedDataAreCorrectedForPitchAndRollAlignmentError,
                       &u.recordedDataAreCorrectedForUSBLPlatformDynamicHeaveMotion,
                       &u.recordedDataAreReducedToVesselsReferencePoint})
            *f = 1;
        // Must follow the loop above, which would otherwise overwrite the value under test with 1.
        u.*c.flag = c.value;
        registerRefs_H2115(usbl, refs, variants);
        EXPECT_EQ(take(refs), c.expected) << c.value;
    }
}

TEST(PxRecordRefsP2HeaderTest, StreamerComponentsAndNodes)
{
    PxRecordsRefData refs(2);
    refs.setFormatVersion(2.0);
    PxRecordsVariantData variants;
    refs.defineRef(UNITREF, 1, true);

    // A load unit of 0 or blank is not checked; the length unit always is.
    std::vector<P2_StreamerComponentTypeDefinitions> components(3);
    components[0].loadUnitCode = 0;
    components[1].loadUnitCode = PxRecordsRefData::BLANK;
    components[2].loadUnitCode = 7;
    for (int i = 0; i < 3; ++i) {
        components[i].componentIdentifier = i + 1;
        // The second component gets undefined length unit 8, the others defined unit 1. Its blank
        // load unit thus passes while its length unit is reported.
        components[i].lengthUnitCode = i == 1 ? 8 : 1;
    }
    registerRefs_H2200(components, refs, variants);
    // The messages follow the order of the components: 8 belongs to the second, 7 to the third.
    // The load unit of 0 in the first gives none, though no unit 0 is defined.
    EXPECT_EQ(take(refs), (Messages{"Reference UNITREF value 8 is not defined",
                                    "Reference UNITREF value 7 is not defined"}));

    // A node the object summary defined only becomes a node; its short
    // name is compared with the object's.
    refs.defineRef(OBJREF, 10, true);
    refs.setObjectName(10, "TB1");
    refs.defineRef(SYSREF, 1, true);
    std::vector<P2_NodeDefinition_nonfixedlocations> nodes(2);
    nodes[0].nodeNumber = 10;
    nodes[0].shortName = "TB2";
    nodes[0].positioningSystemIdentifier = {1};
    // Node 11 is located on object 10, which is defined already, so this reference passes. Its own
    // number is new and becomes an object through this record.
    nodes[1].nodeNumber = 11;
    nodes[1].shortName = "RGPS";
    nodes[1].locatedOnRefNumber = 10;
    // A node may list several positioning systems and each is checked: 1 is defined, 3 is
    // reported.
    nodes[1].positioningSystemIdentifier = {1, 3};
    registerRefs_H2530(nodes, refs, variants);
    EXPECT_EQ(take(refs), (Messages{"OBJREF 10 does not match object name \"TB2\", expected \"TB1\"",
                                    "Reference SYSREF value 3 is not defined"}));
    // Object 10 became a node despite the differing name, so a name mismatch is reported but does
    // not stop the registration.
    EXPECT_TRUE(refs.checkRefDefined(OBJREF_NODE, 10, false));
    EXPECT_TRUE(refs.checkRefDefined(OBJREF, 11, false));
    EXPECT_TRUE(refs.checkObjectName(11, "RGPS", false));

    std::vector<P2_GNSSReceiverDefinition> receivers(1);
    // Node 12 is unknown both as an object and as a node, and the check reports the two
    // separately.
    receivers[0].atNodeIdentifier = 12;
    checkRecord_H2620(receivers, refs, variants);
    EXPECT_EQ(take(refs), (Messages{"Reference OBJREF value 12 is not defined",
                                    "Reference OBJREF[NODE] value 12 is not defined"}));
}

// The speed is required when two things hold together: the observation type is a range, here 1 or
// 13, and its unit measures time. Changing either one, or giving the speed, removes the message.
TEST(PxRecordRefsP2HeaderTest, ObservationDefinitionsAndPropagationSpeed)
{
    struct Case {
        int observationType;
        const char* quantity;
        // PX11_DOUBLE_NONE stands for a speed that was not given; 1500.0 is the case where one
        // was.
        double speed;
        Messages expected;
    };
    const Case cases[] = {
        {1, "time", PX11_DOUBLE_NONE,
         {"Field 19 \"Propagation Speed used\"  must be given for time based range obs"}},
        {13, "time", PX11_DOUBLE_NONE,
         {"Field 19 \"Propagation Speed used\"  must be given for time based range obs"}},
        {1, "time", 1500.0, {}},
        {1, "length", PX11_DOUBLE_NONE, {}},
        {2, "time", PX11_DOUBLE_NONE, {}},
    };
    for (const Case& c : cases) {
        PxRecordsRefData refs(2);
        PxRecordsVariantData variants;
        refs.defineRef(UNITREF, 1, true);
        refs.setUnitQuantityType(1, c.quantity);
        variants.setUnitDataType(1, DT_FLOAT);
        refs.defineRef(TRSREF, 1, true);
        refs.defineRef(SYSREF, 1, true);
        // Supplies the sub-items used below: 5 as a gun, and 480 as the last number of the group
        // range, which includes its upper end.
        refs.defineRef(GUNREF, 5, true);
        refs.defineRefRange(GROUPREF, 1, 480);
        std::vector<P2_ObservationDefinition> observation(1);
        auto& o = observation[0];
        o.observationType = c.observationType;
        o.observationSourceTypeFlag = 1;
        o.observationIdentifier = 3;
        o.atObjectSubItem = 5;
        o.toObject1SubItem = 480;
        o.measurementUnitCode = 1;
        o.timeReferenceSystemCode = 1;
        o.positioningSystemIdentifier = 1;
        o.propagationSpeedUsed = c.speed;
        o.numberOfRecordExtensionFieldsRecordedPerObservationRecord = 0;
        // The object at which the observation is made is still unset here and gives no message,
        // because registering leaves the objects to the later check.
        registerRefs_H2540(observation, refs, variants);
        EXPECT_EQ(take(refs), c.expected) << c.observationType << " " << c.quantity;
        // The type comes from measurement unit 1. It is stored even in the cases that report a
        // missing speed, so data records can still be typed.
        EXPECT_EQ(variants.observationDataType(3), DT_FLOAT);
        EXPECT_EQ(variants.observationTRS(3), 1);
        EXPECT_TRUE(refs.checkRefDefined(NONPOSITION_OBSID, 3, false));

        // The objects are checked once the header is complete; the two
        // observed objects are optional.
        o.atObjectRefNumber = 7;
        // Observation 3 is the record's own number, registered just above, so it passes; 4 was
        // never registered.
        o.relatedObservationIds = {3, 4};
        checkRecord_H2540(observation, refs, variants);
        EXPECT_EQ(take(refs), (Messages{"Reference OBJREF value 7 is not defined",
                                        "Reference OBSID value 4 is not defined"}));
    }
}

// CRS 1 has three dimensions, so each position needs three coordinates. The station omits the
// third and is reported, while the correction source gives all three and passes.
TEST(PxRecordRefsP2HeaderTest, FixedPositionsCheckedAgainstTheirCRS)
{
    PxRecordsRefData refs(2);
    PxRecordsVariantData variants;
    refs.defineRef(CRSREF, 1, true);
    variants.setCRSDimensions(1, 3);
    for (int axis = 1; axis <= 3; ++axis)
        variants.setCoordinateDataType(1, axis, DT_FLOAT);
    refs.defineRef(SATSYSREF, 1, true);
    refs.defineRef(TRSREF, 1, true);

    std::vector<P2_DefinitionofDifferentialReferenceStations> stations(1);
    stations[0].satSystemReferenceNumber = 1;
    stations[0].referenceStationNumber = 4;
    stations[0].crsNumber = 1;
    stations[0].coordinate1 = text("52.1");
    stations[0].coordinate2 = text("4.3");
    registerRefs_H2610(stations, refs, variants);
    checkRecord_H2610(stations, refs, variants);
    EXPECT_EQ(take(refs), Messages{"Field 11 \"Coordinate 3\"  is not given but the referenced CRS requires it"});
    // The station is registered in spite of its incomplete position, so records that use station 4
    // will find it.
    EXPECT_TRUE(refs.checkRefDefined(REFSTN, 4, false));

    std::vector<P2_CorrectionSourceDefinition> sources(1);
    sources[0].correctionSourceIdentifier = 2;
    sources[0].crsNumber = 1;
    sources[0].timeReferenceSystemNumber = 1;
    for (Variant* c : {&sources[0].coordinate1, &sources[0].coordinate2, &sources[0].coordinate3})
        *c = text("1.0");
    registerRefs_H2660(sources, refs, variants);
    checkRecord_H2660(sources, refs, variants);
    EXPECT_EQ(take(refs), Messages{});
    EXPECT_EQ(sources[0].coordinate3.getDataType(), DT_FLOAT);
    // The source's TRS is kept under its identifier, 2; later records that name the source can
    // find their time type through it.
    EXPECT_EQ(variants.correctionSourceTRS(2), 1);
    EXPECT_EQ(take(variants), Messages{});
}

// Records that only check what they use: each, given references nothing
// defined, reports exactly those, in its order; given them defined, nothing.
TEST(PxRecordRefsP2HeaderTest, ReferencesOfTheFollowUpRecords)
{
    // Every call makes its own stores and takes the record by value, so neither definitions nor
    // typed text carry over from one run to the next. The messages of variants are not compared
    // here.
    const auto run = [](auto entity, auto operation, bool define, Messages expected, const char* name) {
        PxRecordsRefData refs(2);
        refs.setFormatVersion(2.0);
        PxRecordsVariantData variants;
        if (define) {
            // Number 7 is defined in every reference set the records look at, so one constant
            // serves all fields and a message differs only in the name of the set.
            for (int type : {VELREF, TIDALREF, STRMCOMPREF, OBSID, UNITREF, SYSREF, OBJREF, OBJREF_NODE, SATSYSREF,
                             RXREF, GNSSOBSID, CSREF, CSRAWDATAREF, TRSREF})
                refs.defineRef(type, 7, true);
            // Records with a time need more than a defined number. These links lead the GNSS
            // observation, the correction source and the tidal datum to TRS 7, whose type matches
            // the date and time texts below.
            variants.setTRSDataType(7, DT_DATE_TIME);
            variants.setGNSSTRS(7, 7);
            variants.setCorrectionSourceTRS(7, 7);
            variants.setTidalDatumTRS(7);
        }
        std::vector<decltype(entity)> entities{entity};
        operation(entities, refs, variants);
        EXPECT_EQ(take(refs), define ? Messages{} : expected) << name << (define ? " defined" : " undefined");
    };
    const auto undefined = [](const char* type) { return std::string("Reference ") + type + " value 7 is not defined"; };

    P2_ObservedSpeedofSoundProfile profile;
    profile.profileNumber = 7;
    P2_TidalCorrectionHarmonicData harmonic;
    harmonic.portNumber = 7;
    P2_TidalCorrectionCorrectionData tide;
    tide.portNumber = 7;
    tide.time = text("2024:05:01:10:20:30.5");
    P2_StreamerLayoutDefinition layout;
    layout.streamerReferenceNumber = 7;
    layout.componentIdentifier = {7};
    P2_ObservationDefinitionAdditionalDefinition additional;
    additional.observationIdentifier = 7;
    additional.unitOfMeasure = 7;
    P2_DifferentialObservationfollowuprecord differential;
    // All three identifiers are 7 and are looked up one by one, so the expected list holds the
    // same message three times.
    differential.differentialObservationIdentifier = 7;
    differential.observation1Identifier = 7;
    differential.observation2Identifier = 7;
    P2_CompositeRangefollowuprecord composite;
    composite.compositeObservationIdentifier = 7;
    composite.toNodeIdentifier = 7;
    P2_InstrumentCorrection instrument;
    instrument.nodeIdentifier = 7;
    instrument.positioningSystemIdentifier = 7;
    P2_GNSSReceiverRawDataHeader gnss;
    gnss.satSystemReferenceNumber = 7;
    gnss.receiverNumber = 7;
    gnss.rawDataReference = 7;
    gnss.timeOfReceipt = text("2024:05:01:10:20:30.5");
    P2_CorrectionSourceRawData correction;
    correction.correctionSourceIdentifier = 7;
    correction.correctionSourceRawDataReference = 7;
    correction.timeOfReceipt = text("2024:05:01:10:20:30.5");
    P2_VesselTimeSystemDefinition vessel;
    vessel.vesselNumber = 7;
    vessel.trsNumber = 7;

    // The first pass shows that each reference is really checked, the second that the same record
    // is silent once the reference exists. Either pass alone would also succeed with a function
    // that always or never reports.
    for (bool define : {false, true}) {
        run(profile, registerRefs_H2041, define, {undefined("VELREF")}, "H2,0,4,1");
        run(harmonic, registerRefs_H2051, define, {undefined("TIDALREF")}, "H2,0,5,1");
        run(tide, registerRefs_H2052, define, {undefined("TIDALREF")}, "H2,0,5,2");
        // The layout is run through both phases: registering looks up the component, the check
        // looks up the streamer. The composite range and the instrument correction divide their
        // references in the same way.
        run(layout, registerRefs_H2210, define, {undefined("STRMCOMPREF")}, "H2,2,1,0");
        run(layout, checkRecord_H2210, define, {undefined("OBJREF")}, "H2,2,1,0 check");
        run(additional, registerRefs_H2541, define, {undefined("OBSID"), undefined("UNITREF")}, "H2,5,4,1");
        run(differential, registerRefs_H2542, define, {undefined("OBSID"), undefined("OBSID"), undefined("OBSID")},
            "H2,5,4,2");
        run(composite, registerRefs_H2543, define, {undefined("OBSID")}, "H2,5,4,3");
        run(composite, checkRecord_H2543, define, {undefined("OBJREF"), undefined("OBJREF[NODE]")}, "H2,5,4,3 check");
        run(instrument, registerRefs_H2544, define, {undefined("SYSREF")}, "H2,5,4,4");
        run(instrument, checkRecord_H2544, define, {undefined("OBJREF"), undefined("OBJREF[NODE]")}, "H2,5,4,4 check");
        run(gnss, registerRefs_H2651, define, {undefined("SATSYSREF"), undefined("RXREF"), undefined("GNSSOBSID")},
            "H2,6,5,1");
        run(correction, registerRefs_T2662, define, {undefined("CSREF"), undefined("CSRAWDATAREF")}, "T2,6,6,2");
        // TRS 7 is undefined in the first pass too, yet only the vessel's object is expected: this
        // phase looks at the vessel and does not report the TRS.
        run(vessel, checkRecord_H2120, define, {undefined("OBJREF")}, "H2,1,2,0 check");
    }
}

// A speed of sound profile (H2,0,4,1): the profile its first entry names is
// checked once for the record, and every entry's extension fields are
// decoded by that profile's definitions.
TEST(PxRecordRefsP2HeaderTest, ProfileEntriesShareTheirProfilesDefinitions)
{
    PxRecordsRefData refs(2);
    refs.setFormatVersion(2.0);
    PxRecordsVariantData variants;
    refs.defineRef(UNITREF, 1, true);
    variants.setUnitDataType(1, DT_FLOAT);
    refs.defineRef(VELREF, 9, true);
    REFDefinition pressure;
    pressure.number = 1;
    pressure.name = "Pressure";
    pressure.unitRef = 1;
    pressure.isSet = true;
    // Stores a single definition under profile 9, with its unit naming UNITREF 1. The fields'
    // type, DT_FLOAT, comes from that unit.
    refs.checkExtensionFieldDefinitions(VELREF, 9, 1, {pressure});
    // An assertion and not an expectation, since the decoding below means nothing if the
    // definition was refused.
    ASSERT_EQ(take(refs), Messages{});

    // Three entries name the undefined profile 4 and one message must come out; a check made for
    // each entry would give three.
    std::vector<P2_ObservedSpeedofSoundProfile> undefined(3);
    for (auto& e : undefined)
        e.profileNumber = 4;
    registerRefs_H2041(undefined, refs, variants);
    EXPECT_EQ(take(refs), Messages{"Reference VELREF value 4 is not defined"});

    std::vector<P2_ObservedSpeedofSoundProfile> entries(3);
    for (auto& e : entries) {
        e.profileNumber = 9;
        e.additionalDataFields.values = {text("12.5")};
    }
    registerRefs_H2041(entries, refs, variants);
    EXPECT_EQ(take(refs), Messages{});
    EXPECT_FALSE(variants.hasMessages());
    // Every entry is looked at, because sharing the lookup must not mean that just the first
    // entry's fields are decoded.
    for (const auto& e : entries) {
        EXPECT_EQ(e.additionalDataFields.values[0].getDataType(), DT_FLOAT);
        EXPECT_EQ(e.additionalDataFields.values[0].getValue(), 12.5);
    }
}
