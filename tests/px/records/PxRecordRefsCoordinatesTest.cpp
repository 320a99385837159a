#include "px/header/Px11EntitiesP1.h"
#include "px/header/Px11EntitiesP2.h"
#include "px/records/PxCheckAhead.h"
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


REFDefinition definition(std::int32_t number, std::int32_t unit)
{
    REFDefinition d;
    d.number = number;
    d.name = "Field";
    d.unitRef = unit;
    d.isSet = true;
    return d;
}

Variant text(const char* t)
{
    return Variant(std::string(t), DT_NONE);
}

// A header as the registration of HC,1,1,0, HC,1,4,0 / HC,1,6,0 / HC,1,6,1,
// H1,4,0,0 and N1,0 leaves it: unit 1 a float unit, CRS 5 (A) and 6 (B) of
// two dimensions with float axes, preplot type 1 on CRS 5 and 6 with two
// extension fields, preplot line 10 of type 1.
struct Header {
    PxRecordsRefData refs{1};
    PxRecordsVariantData variants;

    explicit Header(std::int32_t fileFormat = 1) : refs(fileFormat)
    {
        variants.setUnitDataType(1, DT_FLOAT);
        for (std::int32_t crs : {5, 6}) {
            variants.setCRSDimensions(crs, 2);
            variants.setCoordinateDataType(crs, 1, DT_FLOAT);
            variants.setCoordinateDataType(crs, 2, DT_FLOAT);
        }
        variants.setPreplotRecordTypeCRS(1, 1, 5);
        variants.setPreplotRecordTypeCRS(1, 2, 6);
        variants.setPreplotCRS(1, 5);
        variants.setPreplotCRS(2, 6);
        variants.setLinePreplotType(10, 1);
        refs.checkExtensionFieldDefinitions(PREPLOTTYPEREF, 1, 2, {definition(1, 1), definition(2, 0)});
    }
};

P1_PreplotLine_SinglePositionRecord n11Entry(const char* point, const char* a3 = nullptr)
{
    P1_PreplotLine_SinglePositionRecord e;
    e.preplotLineReferenceNumber = 10;
    e.segmentNumber = 1;
    e.preplotPointNumber = text(point);
    e.crsACoordinate1 = text("500000.5");
    e.crsACoordinate2 = text("6000000.25");
    if (a3)
        e.crsACoordinate3 = text(a3);
    e.crsBCoordinate1 = text("1.5");
    e.crsBCoordinate2 = text("60.25");
    e.recordExtensionFields = REF::fromText("12.5;note");
    return e;
}

template <class Segment>
Segment segment(std::int32_t line)
{
    Segment s;
    s.preplotLineReferenceNumber = line;
    for (Variant* v : {&s.startPointCRSACoordinate1, &s.startPointCRSACoordinate2, &s.startPointCRSBCoordinate1,
                       &s.startPointCRSBCoordinate2, &s.endPointCRSACoordinate1, &s.endPointCRSACoordinate2,
                       &s.endPointCRSBCoordinate1, &s.endPointCRSBCoordinate2})
        *v = text("100.5");
    s.pointNumberIncrement = text("1");
    s.pointDistanceInterval = text("12.5");
    s.startPointNumber = text("1001");
    s.endPointNumber = text("1100");
    return s;
}

}  // namespace

TEST(PxRecordRefsCoordinatesTest, N11EntriesTypedCheckedAndDecoded)
{
    Header h;
    std::vector<P1_PreplotLine_SinglePositionRecord> entities{n11Entry("1001"), n11Entry("1002", "12.0"),
                                                              n11Entry("1003")};
    checkRecord_N11(entities, h.refs, h.variants);
    // Entry 1 quotes its own field: 6 + 8 + 2.
    EXPECT_EQ(take(h.refs),
              Messages{"Field 16 \"CRS A Coordinate 3\"  is given but the referenced CRS only has 2 dimensions"});
    EXPECT_FALSE(h.variants.hasMessages());
    for (const auto& e : entities) {
        EXPECT_EQ(e.crsACoordinate1.getDataType(), DT_FLOAT);
        EXPECT_DOUBLE_EQ(e.crsACoordinate1.getValue(), 500000.5);
        EXPECT_DOUBLE_EQ(e.crsBCoordinate2.getValue(), 60.25);
        ASSERT_EQ(e.recordExtensionFields.values.size(), 2u);
        EXPECT_DOUBLE_EQ(e.recordExtensionFields.values[0].getValue(), 12.5);
        EXPECT_EQ(e.recordExtensionFields.values[1].getDataType(), DT_TEXT);
    }
}

TEST(PxRecordRefsCoordinatesTest, N11WithoutLineDetails)
{
    Header h;
    std::vector<P1_PreplotLine_SinglePositionRecord> entities{n11Entry("1001")};
    entities[0].preplotLineReferenceNumber = 11;
    checkRecord_N11(entities, h.refs, h.variants);
    EXPECT_EQ(take(h.variants), (Messages{"Cannot find line ref for preplot line type 11",
                                          "Cannot find CRSREF for preplot record type 0",
                                          "Cannot find CRSREF for preplot record type 0",
                                          "Cannot find dimensions for CRSREF 0", "Cannot find dimensions for CRSREF 0",
                                          "Cannot find dimensions for CRSREF 0", "Cannot find dimensions for CRSREF 0",
                                          "Cannot find dimensions for CRSREF 0", "Cannot find dimensions for CRSREF 0",
                                          "Cannot find dimensions for CRSREF 0",
                                          "Cannot find dimensions for CRSREF 0"}));
    const std::string notUsed = "  is given but this CRS is not being used";
    EXPECT_EQ(take(h.refs), (Messages{"Field 6 \"CRS A Coordinate 1\"" + notUsed,
                                      "Field 7 \"CRS A Coordinate 2\"" + notUsed,
                                      "Field 9 \"CRS B Coordinate 1\"" + notUsed,
                                      "Field 10 \"CRS B Coordinate 2\"" + notUsed,
                                      "0 additional fields expected but 2 given"}));
    EXPECT_EQ(entities[0].crsACoordinate1.getDataType(), DT_NONE);
}

TEST(PxRecordRefsCoordinatesTest, SegmentRecords)
{
    // N1,2 with a given start coordinate 3 on the 2-D CRS A; N1,3 and N1,4
    // give the same findings (plus the centre point, here missing).
    const std::string extra = "Field 11 \"Start Point CRS A Coordinate 3\"  is given but the referenced CRS only has 2 "
                              "dimensions";
    {
        Header h;
        std::vector<P1_PreplotLine_StraightLineSegmentRecord> n12{
            segment<P1_PreplotLine_StraightLineSegmentRecord>(10)};
        n12[0].startPointCRSACoordinate3 = text("3");
        checkRecord_N12(n12, h.refs, h.variants);
        EXPECT_EQ(take(h.refs), Messages{extra});
        EXPECT_EQ(n12[0].endPointCRSBCoordinate2.getDataType(), DT_FLOAT);
    }
    Messages arc, spiral;
    {
        Header h;
        std::vector<P1_PreplotLine_ArcSegmentRecord> n13{segment<P1_PreplotLine_ArcSegmentRecord>(10)};
        n13[0].startPointCRSACoordinate3 = text("3");
        checkRecord_N13(n13, h.refs, h.variants);
        arc = take(h.refs);
    }
    {
        Header h;
        std::vector<P1_PreplotLine_SpiralSegmentRecord> n14{segment<P1_PreplotLine_SpiralSegmentRecord>(10)};
        n14[0].startPointCRSACoordinate3 = text("3");
        n14[0].radiusAdjustment = text("zz");
        checkRecord_N14(n14, h.refs, h.variants);
        spiral = take(h.refs);
    }
    const std::string required = "  is not given but the referenced CRS requires it";
    EXPECT_EQ(arc, (Messages{extra, "Field 22 \"Centre Point CRS A Coordinate 1\"" + required,
                             "Field 23 \"Centre Point CRS A Coordinate 2\"" + required}));
    EXPECT_EQ(spiral, arc);
}

namespace {

// The check of a segment kind run ahead, where it runs, gives each variant
// the typing the check at the header's end gives it and finds what that
// finds: a coordinate CRS A has no room for makes it a check to run at the
// end, and so does a line whose axes the registry does not know or a
// coordinate typed before the check (once, or more often: then the check's
// own typing would leave no trace).
template <class Segment, class Check>
void expectCheckedAheadAsAtTheEnd(Check check)
{
    using Ahead = PxCheckAhead<Segment>;
    static_assert(Ahead::defined);
    constexpr auto& members = Px11CompactLayout<Segment>::variants;
    struct Case {
        const char* name;
        std::int32_t line;
        const char* startA3;
        // How often the start's first coordinate is typed before the check.
        int typedBefore;
        bool ahead;
        bool found;
    };
    for (const Case c : {Case{"fits", 10, nullptr, 0, true, false}, Case{"a third coordinate", 10, "3", 0, false, true},
                         Case{"line not known", 11, nullptr, 0, false, true},
                         Case{"a coordinate typed before", 10, nullptr, 1, false, false},
                         Case{"a coordinate typed twice before", 10, nullptr, 2, false, false}}) {
        SCOPED_TRACE(c.name);
        std::vector<Segment> atEnd{segment<Segment>(c.line)};
        if (c.startA3)
            atEnd[0].startPointCRSACoordinate3 = text(c.startA3);
        if constexpr (requires { atEnd[0].centrePointCRSACoordinate1; }) {
            atEnd[0].centrePointCRSACoordinate1 = text("100.5");
            atEnd[0].centrePointCRSACoordinate2 = text("100.5");
        }
        // As a read makes it (each variant reset to its text) and
        // registration leaves it (the point numbers typed).
        for (const auto member : members) {
            Variant& v = atEnd[0].*member;
            const std::string read(v.getText());
            v.resetToText(read, v.isSet());
        }
        atEnd[0].startPointNumber.setDataType(DT_INTEGER);
        // By the type the check gives it.
        for (int t = 0; t < c.typedBefore; ++t)
            atEnd[0].startPointCRSACoordinate1.setDataType(DT_FLOAT);
        std::vector<Segment> ahead = atEnd;
        Header h;
        typename Ahead::Facts facts;
        typename Ahead::Typing typing;
        EXPECT_EQ(Ahead::run(ahead, h.variants, facts, typing), c.ahead);
        EXPECT_TRUE(take(h.refs).empty());
        check(std::span<Segment>(atEnd), h.refs, h.variants);
        EXPECT_EQ(take(h.refs).empty(), !c.found);
        if (c.typedBefore > 0) {
            EXPECT_EQ(atEnd[0].startPointCRSACoordinate1.getDataType(), DT_FLOAT);
        }
        if (!c.ahead)
            continue;
        EXPECT_TRUE(Ahead::holds(facts, h.variants));
        for (std::size_t k = 0; k < members.size(); ++k) {
            SCOPED_TRACE(k);
            const Variant& checked = atEnd[0].*members[k];
            const bool typedByCheck = &checked != &atEnd[0].startPointNumber && checked.getDataType() != 0;
            EXPECT_EQ(typing.typed[k], typedByCheck);
            if (typedByCheck) {
                EXPECT_EQ(typing.dataType[k], checked.getDataType());
                EXPECT_EQ(typing.axis[k], checked.getAxis());
            }
        }
        // Another registry's axes for the line: the facts no longer hold.
        h.variants.setCoordinateDataType(5, 1, DT_FLOAT_2_TO_6);
        EXPECT_FALSE(Ahead::holds(facts, h.variants));
    }
}

}  // namespace

TEST(PxRecordRefsCoordinatesTest, SegmentChecksRunAheadAsAtTheEnd)
{
    expectCheckedAheadAsAtTheEnd<P1_PreplotLine_StraightLineSegmentRecord>(&checkRecord_N12);
    expectCheckedAheadAsAtTheEnd<P1_PreplotLine_ArcSegmentRecord>(&checkRecord_N13);
    expectCheckedAheadAsAtTheEnd<P1_PreplotLine_SpiralSegmentRecord>(&checkRecord_N14);
}

TEST(PxRecordRefsCoordinatesTest, P2SegmentsTakeDeclaredTypes)
{
    Header h(2);
    h.variants.setPreplotNumberDataType(DT_INTEGER);
    h.variants.setPreplotDistanceDataType(DT_INTEGER);
    h.variants.setPreplotAngleDataType(DT_FLOAT);
    std::vector<P2_PreplotLine_SpiralSegmentRecord> h2024{segment<P2_PreplotLine_SpiralSegmentRecord>(10)};
    auto& s = h2024[0];
    for (Variant* v : {&s.centrePointCRSACoordinate1, &s.centrePointCRSACoordinate2})
        *v = text("7.5");
    s.endPointCRSACoordinate3 = text("1");
    s.radiusAdjustment = text("2.5");
    s.angularDistance = text("0.5");
    checkRecord_H2024(h2024, h.refs, h.variants);
    EXPECT_EQ(take(h.refs),
              Messages{"Field 20 \"End Point CRS A Coordinate 3\"  is given but the referenced CRS only has 2 "
                       "dimensions"});
    EXPECT_FALSE(h.variants.hasMessages());
    EXPECT_EQ(s.radiusAdjustment.getDataType(), DT_FLOAT);
    EXPECT_DOUBLE_EQ(s.radiusAdjustment.getValue(), 2.5);
    EXPECT_EQ(s.pointDistanceInterval.getDataType(), DT_INTEGER);
    EXPECT_EQ(s.startPointNumber.getDataType(), DT_INTEGER);
    EXPECT_EQ(s.angularDistance.getDataType(), DT_FLOAT);

    // Without a declared point number type each of the three uses asks.
    Header bare(2);
    bare.variants.setPreplotDistanceDataType(DT_FLOAT);
    std::vector<P2_PreplotLine_LineSegmentRecord> h2022{segment<P2_PreplotLine_LineSegmentRecord>(10)};
    checkRecord_H2022(h2022, bare.refs, bare.variants);
    const std::string missing = "Cannot find data type for preplot point number";
    EXPECT_EQ(take(bare.variants), (Messages{missing, missing, missing}));
    EXPECT_FALSE(bare.refs.hasMessages());
}

TEST(PxRecordRefsCoordinatesTest, H2021EntriesQuoteTheirOwnFields)
{
    Header h(2);
    h.variants.setPreplotNumberDataType(DT_INTEGER);
    std::vector<P2_PreplotLine_SinglePositionRecord> entities(2);
    for (auto& e : entities) {
        e.preplotLineReferenceNumber = 10;
        e.preplotPointNumber = text("5");
        e.crsACoordinate1 = text("1");
        e.crsBCoordinate1 = text("2");
        e.crsBCoordinate2 = text("3");
    }
    checkRecord_H2021(entities, h.refs, h.variants);
    const std::string required = "  is not given but the referenced CRS requires it";
    EXPECT_EQ(take(h.refs),
              (Messages{"Field 9 \"CRS A Coordinate 2\"" + required, "Field 17 \"CRS A Coordinate 2\"" + required}));
    EXPECT_EQ(entities[1].preplotPointNumber.getDataType(), DT_INTEGER);
}

TEST(PxRecordRefsCoordinatesTest, H2026GroupNumbersAndFurtherReceivers)
{
    Header h(2);
    h.variants.setPreplotNumberDataType(DT_INTEGER);
    h.variants.setReceiverGroupNumberDataType(DT_FLOAT);
    h.refs.defineRefNumber(GROUPREF, 12);
    h.refs.defineRefNumber(GROUPREF, -3);
    struct Receiver {
        const char* group;
        const char* a1;
    };
    const Receiver receivers[] = {{"12.7", "1"}, {"-3.5", "1"}, {"", "1"}, {"4", ""}};
    std::vector<P2_Receiver_StreamermountedPreplotLine_PointPositionRecord> entities;
    for (const Receiver& r : receivers) {
        P2_Receiver_StreamermountedPreplotLine_PointPositionRecord e;
        e.preplotLineReferenceNumber = 10;
        e.receiverGroupNumber = text(r.group);
        if (*r.a1)
            e.crsACoordinate1 = text(r.a1);
        e.crsACoordinate2 = text("2");
        entities.push_back(e);
    }
    entities[0].crsBCoordinate1 = text("1");
    entities[0].crsBCoordinate2 = text("2");
    checkRecord_H2026(entities, h.refs, h.variants);
    EXPECT_EQ(take(h.refs), (Messages{"Reference GROUPREF is blank", "Reference GROUPREF value 4 is not defined",
                                      "Field 31 \"CRS A Coordinate 1\"  is not given but the referenced CRS "
                                      "requires it"}));
    EXPECT_FALSE(h.variants.hasMessages());
    EXPECT_EQ(entities[1].receiverGroupNumber.getDataType(), DT_FLOAT);
}

TEST(PxRecordRefsCoordinatesTest, EveryLookupFailingStillTypesEverything)
{
    PxRecordsRefData refs(2);
    PxRecordsVariantData variants;
    std::vector<P2_PreplotLine_ArcSegmentRecord> entities{segment<P2_PreplotLine_ArcSegmentRecord>(3)};
    entities[0].recordExtensionFields = REF::fromText("1");
    checkRecord_H2023(entities, refs, variants);
    const Messages m = take(variants);
    ASSERT_FALSE(m.empty());
    EXPECT_EQ(m.front(), "Cannot find preplot CRSREF for CRS number 1");
    EXPECT_EQ(m.back(), "Cannot find line ref for preplot line type 3");
    const Messages r = take(refs);
    ASSERT_FALSE(r.empty());
    EXPECT_EQ(r.back(), "0 additional fields expected but 1 given");
    EXPECT_EQ(entities[0].startPointNumber.getDataType(), DT_NONE);
}
