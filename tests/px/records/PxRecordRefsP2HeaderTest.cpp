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

namespace {

Variant text(const char* t)
{
    return Variant(std::string(t), DT_NONE);
}

}  // namespace

TEST(PxRecordRefsP2HeaderTest, PreplotDefinitionsFeedTheLineChecks)
{
    PxRecordsRefData refs(2);
    refs.setFormatVersion(2.0);
    PxRecordsVariantData variants;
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
    EXPECT_EQ(take(variants), Messages{"Cannot find data type for preplot angle"});

    P2_PreplotLineDetails line;
    line.preplotTypeReferenceNumber = 1;
    line.preplotLineReferenceNumber = 7;
    line.firstPointNumber = text("1001");
    std::vector<P2_PreplotLineDetails> lines{line};
    registerRefs_H2020(lines, refs, variants);
    EXPECT_FALSE(refs.hasMessages());
    EXPECT_EQ(lines[0].firstPointNumber.getDataType(), DT_INTEGER);

    P2_ReceiverRecordTypeDefinition receivers;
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
    EXPECT_TRUE(refs.checkRefDefined(GROUPREF, 240, false));
    EXPECT_FALSE(refs.checkRefDefined(GROUPREF, 900, false));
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
    refs.defineRef(OBJREF, 5, true);
    std::vector<P2_Receiver_StreamermountedPreplotLine_PointPositionRecord> points(2);
    for (auto& p : points) {
        p.preplotLineReferenceNumber = 7;
        p.segmentNumber = 3;
        p.streamerReferenceNumber = 5;
        p.crsACoordinate1 = text("1");
        p.crsACoordinate2 = text("2");
    }
    points[0].crsBCoordinate1 = text("3");
    points[0].crsBCoordinate2 = text("4");
    points[0].receiverGroupNumber = text("480");
    points[1].receiverGroupNumber = text("481");
    registerRefs_H2026(points, refs, variants);
    EXPECT_FALSE(refs.hasMessages());
    checkRecord_H2026(points, refs, variants);
    EXPECT_EQ(take(refs), Messages{"Reference GROUPREF value 481 is not defined"});
    EXPECT_EQ(take(variants), Messages{});
}
