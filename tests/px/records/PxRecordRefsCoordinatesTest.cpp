#include "px/header/Px11EntitiesP1.h"
#include "px/header/Px11EntitiesP2.h"
#include "px/header/Px11CompactList.h"
#include "px/records/PxRecordRefs.h"
#include "px/records/PxRecordsRefData.h"
#include "px/records/PxRecordsVariantData.h"
#include "px/records/PxStoredChecks.h"
#include "px/values/Px11FieldSplit.h"

#include "RegistryMessages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <initializer_list>
#include <string_view>
#include <vector>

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

    explicit Header(std::int32_t fileFormat = 1, bool preplotCrs = true) : refs(fileFormat)
    {
        variants.setUnitDataType(1, DT_FLOAT);
        for (std::int32_t crs : {5, 6}) {
            variants.setCRSDimensions(crs, 2);
            variants.setCoordinateDataType(crs, 1, DT_FLOAT);
            variants.setCoordinateDataType(crs, 2, DT_FLOAT);
        }
        variants.setPreplotRecordTypeCRS(1, 1, 5);
        variants.setPreplotRecordTypeCRS(1, 2, 6);
        if (preplotCrs) {
            variants.setPreplotCRS(1, 5);
            variants.setPreplotCRS(2, 6);
        }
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

// An entity of entry e of a line as a read makes it: each variant of the
// compact layout reset to its field's text, the integers and extension
// fields read from theirs.
template <class Entity>
Entity entityOfLine(const std::string& line, std::size_t e)
{
    using Layout = Px11CompactLayout<Entity>;
    Entity entity(line, 1);
    std::vector<std::string_view> fields(80);
    FieldSplit::fields(entity.lineText.view(), fields.data(), fields.size() - 1);
    const auto field = [&](std::size_t number) {
        return fields[number + (number >= Layout::groupFirstField ? e * Layout::groupSize : 0)];
    };
    for (std::size_t k = 0; k < Layout::variants.size(); ++k) {
        const std::string_view text = field(Layout::variantFields[k]);
        (entity.*Layout::variants[k]).resetToText(text, !text.empty());
    }
    for (std::size_t k = 0; k < Layout::ints.size(); ++k)
        entity.*Layout::ints[k] = px11IntegerFieldValue(field(Layout::intFields[k]));
    const std::string_view extension = field(Layout::extensionField);
    if (!extension.empty())
        entity.*Layout::extension = REF::fromText(extension);
    return entity;
}

// The registry of Header, with preplot line 20 of type 2 on CRS 7 (A, of
// three dimensions) and 8 (B, of two, in degrees with hemisphere and
// sexagesimal degrees), line 30 of type 3 on CRS 9 (A, a Boolean first
// axis: its typing rewrites every text but "1") and 6, and line 12 of type
// 1 once the caller defines it. Type 2's extension values are of a unit
// not registered, type 3's second definition is not valid, and lines 40
// and 41 are of types 4 and 5 on CRS 5 and 6, type 4 defining three
// extension values (a float, a text, a Boolean) and type 5 none.
struct LinesHeader : Header {
    explicit LinesHeader(std::int32_t fileFormat = 1, bool preplotCrs = true) : Header(fileFormat, preplotCrs)
    {
        const auto crs = [this](std::int32_t number, std::initializer_list<std::int32_t> axes) {
            variants.setCRSDimensions(number, static_cast<std::int32_t>(axes.size()));
            std::int32_t axis = 1;
            for (const std::int32_t type : axes)
                variants.setCoordinateDataType(number, axis++, type);
        };
        const auto line = [this](std::int32_t number, std::int32_t type, std::int32_t a, std::int32_t b) {
            variants.setPreplotRecordTypeCRS(type, 1, a);
            variants.setPreplotRecordTypeCRS(type, 2, b);
            variants.setLinePreplotType(number, type);
        };
        crs(7, {DT_FLOAT, DT_FLOAT, DT_FLOAT});
        crs(8, {DT_DEGREE_HEMISPHERE, DT_SEXAGESIMAL_DMS});
        crs(9, {DT_BOOLEAN, DT_FLOAT});
        line(20, 2, 7, 8);
        line(30, 3, 9, 6);
        line(40, 4, 5, 6);
        line(41, 5, 5, 6);
        variants.setUnitDataType(3, DT_BOOLEAN);
        refs.checkExtensionFieldDefinitions(PREPLOTTYPEREF, 2, 1, {definition(1, 5)});
        refs.checkExtensionFieldDefinitions(PREPLOTTYPEREF, 3, 2, {definition(1, 1), REFDefinition{}});
        refs.checkExtensionFieldDefinitions(PREPLOTTYPEREF, 4, 3, {definition(1, 1), definition(2, 0), definition(3, 3)});
    }
};

struct StoredCase {
    const char* name;
    std::string line;
    // Whether the check on the stored entities is to decide, given that
    // the kind's own check finds nothing and types every text as it is.
    bool decides = true;
    // A variant typed before the checks (by its place in the layout).
    int typedBefore = -1;
    std::size_t entries = 1;
    // The first record extension value typed before the checks.
    bool extensionTypedBefore = false;
};

// The check of a compact kind on its stored entities against the kind's
// own check on the entities taken out of a copy, over the records of the
// cases: both leave the same entities (every variant's text, value, codes
// and mark of a text as read; stored whole or not) and the same findings,
// the stored check doing its part where the own check finds nothing and
// types every text as it is (and the case does not leave it to the own
// check), and nothing of its own otherwise. setUp, when given, adds to
// both registries before the checks.
template <class Entity, class Check>
void expectStoredCheckAsOwn(const std::vector<StoredCase>& cases, Check check, std::int32_t fileFormat = 1,
                            bool preplotCrs = true, void (*setUp)(LinesHeader&) = nullptr)
{
    using List = Px11CompactList<Entity>;
    using Layout = Px11CompactLayout<Entity>;
    for (const StoredCase& c : cases) {
        SCOPED_TRACE(c.name);
        SCOPED_TRACE(c.line);
        const std::size_t entries = c.entries;
        List stored;
        for (std::size_t e = 0; e < entries; ++e) {
            Entity entity = entityOfLine<Entity>(c.line, e);
            if (c.typedBefore >= 0)
                (entity.*Layout::variants[static_cast<std::size_t>(c.typedBefore)]).setDataType(DT_FLOAT);
            if (c.extensionTypedBefore && !(entity.*Layout::extension).values.empty())
                (entity.*Layout::extension).values.front().setDataType(DT_FLOAT);
            stored.push_back(entity);
        }
        List own = stored;
        LinesHeader ownHeader(fileFormat, preplotCrs);
        LinesHeader storedHeader(fileFormat, preplotCrs);
        for (LinesHeader* h : {&ownHeader, &storedHeader}) {
            h->variants.setLinePreplotType(12, 1);
            if (setUp)
                setUp(*h);
            // What the header's definitions found is not the records'.
            take(h->refs);
        }
        std::vector<Entity> taken(own.begin(), own.end());
        check(std::span<Entity>(taken), ownHeader.refs, ownHeader.variants);
        for (std::size_t e = 0; e < entries; ++e)
            own.store(e, taken[e]);
        const Messages ownRefs = take(ownHeader.refs);
        const Messages ownVariants = take(ownHeader.variants);
        bool asRead = true;
        for (const Entity& entity : taken) {
            for (const auto member : Layout::variants)
                asRead = asRead && (entity.*member).isAsRead();
            for (const Variant& value : (entity.*Layout::extension).values)
                asRead = asRead && value.isAsRead();
        }

        const PxRecordCounts one{static_cast<std::uint32_t>(entries), nullptr};
        const bool decided = checkStoredRecords(stored, 0, 1, one, storedHeader.refs, storedHeader.variants) == 1;
        EXPECT_EQ(decided, c.decides && ownRefs.empty() && ownVariants.empty() && asRead);
        if (!decided) {
            std::vector<Entity> again(stored.begin(), stored.end());
            check(std::span<Entity>(again), storedHeader.refs, storedHeader.variants);
            for (std::size_t e = 0; e < entries; ++e)
                stored.store(e, again[e]);
        }
        EXPECT_EQ(take(storedHeader.refs), ownRefs);
        EXPECT_EQ(take(storedHeader.variants), ownVariants);
        const auto expectSameValue = [](const Variant& va, const Variant& vb) {
            EXPECT_EQ(va.getText(), vb.getText());
            EXPECT_EQ(std::bit_cast<std::uint64_t>(va.getValue()), std::bit_cast<std::uint64_t>(vb.getValue()));
            EXPECT_EQ(va.getDataType(), vb.getDataType());
            EXPECT_EQ(va.getAxis(), vb.getAxis());
            EXPECT_EQ(va.isSet(), vb.isSet());
            EXPECT_EQ(va.isAsRead(), vb.isAsRead());
        };
        for (std::size_t e = 0; e < entries; ++e) {
            SCOPED_TRACE(e);
            EXPECT_EQ(stored.storedWhole(e), own.storedWhole(e));
            const Entity a = stored[e];
            const Entity b = own[e];
            for (std::size_t k = 0; k < Layout::variants.size(); ++k) {
                SCOPED_TRACE(k);
                expectSameValue(a.*Layout::variants[k], b.*Layout::variants[k]);
            }
            const REF& ra = a.*Layout::extension;
            const REF& rb = b.*Layout::extension;
            EXPECT_EQ(ra.isSet, rb.isSet);
            ASSERT_EQ(ra.values.size(), rb.values.size());
            for (std::size_t k = 0; k < ra.values.size(); ++k) {
                SCOPED_TRACE("extension value " + std::to_string(k));
                expectSameValue(ra.values[k], rb.values[k]);
            }
        }
    }
}

// An N1,1 line of preplot line `line` whose first point's coordinates
// are a (A1 to A3) and b (B1 to B3); a second point follows when given.
std::string n11Line(const char* line, const char* a, const char* b, const char* ext = "",
                    const char* second = nullptr)
{
    std::string text = std::string("N1,1,") + line + ",1,1001," + a + "," + b + "," + ext;
    if (second)
        text += std::string(",1002,") + second;
    return text;
}

}  // namespace

// Tricky coordinate texts on CRSs of two and three dimensions and of other
// axis types, blank and missing fields, a line the registry does not know
// or whose type it learnt after the records were stored, extension values,
// a variant typed before: the check on the stored N1,1 entities gives what
// the N1,1 check gives.
TEST(PxRecordRefsCoordinatesTest, StoredN11CheckedAsTakenOut)
{
    const char* fine = "500000.5,6000000.25,";
    const char* fineB = "1.5,60.25,";
    std::vector<StoredCase> cases = {
        {"fits", n11Line("10", fine, fineB)},
        {"signs and points", n11Line("10", "-500000.5,+6000000.,", "-0.0,.5,")},
        {"exponents", n11Line("10", "5e5,6.0E+6,", "1E-3,2e0,")},
        {"exponent alone", n11Line("10", "e,6000000.25,", fineB)},
        {"long text", n11Line("10", "12345678901234567.5,60000000000000000000.25,", fineB)},
        {"blanks about", n11Line("10", " 500000.5,6000000.25 ,", fineB)},
        {"a blank", n11Line("10", " ,6000000.25,", fineB)},
        {"a sign alone", n11Line("10", "-,6000000.25,", fineB)},
        {"not a number", n11Line("10", "50x000.5,6000000.25,", fineB)},
        {"hexadecimal and words", n11Line("10", "0x10,inf,", "nan,1e999,")},
        {"missing on 2D", n11Line("10", "500000.5,,", fineB)},
        {"too many dimensions", n11Line("10", "500000.5,6000000.25,12.0", fineB)},
        {"B too many", n11Line("10", fine, "1.5,60.25,3")},
        {"B none", n11Line("10", fine, ",,")},
        {"3D all", n11Line("20", "500000.5,6000000.25,12.5", "N 54 06 30,003 12 30.5,")},
        {"3D missing height", n11Line("20", fine, "N 54 06 30,003 12 30.5,")},
        {"hemisphere texts", n11Line("20", "500000.5,6000000.25,12.5", "S 54.5,3 12 30,")},
        {"hemisphere rewritten", n11Line("20", "500000.5,6000000.25,12.5", "54.5 Q,x,")},
        {"a text its typing keeps", n11Line("30", "1,6000000.25,", fineB)},
        {"a text its typing rewrites", n11Line("30", "5,6000000.25,", fineB)},
        {"line undefined", n11Line("11", fine, fineB), false},
        {"line's type given after its records", n11Line("12", fine, fineB)},
        {"extension values", n11Line("10", fine, fineB, "12.5;note")},
        {"extension values blank and not a number", n11Line("10", fine, fineB, " ;x")},
        {"extension value not a number", n11Line("10", fine, fineB, "1.2.3;note")},
        {"extension value empty first", n11Line("10", fine, fineB, ";note")},
        {"extension value empty last", n11Line("10", fine, fineB, "12.5;")},
        {"extension values of blanks", n11Line("10", fine, fineB, "  ;  ")},
        {"extension values with blanks about", n11Line("10", fine, fineB, " 12.5 ; note ")},
        {"extension values of a Boolean", n11Line("40", fine, fineB, "12.5; a note ;1")},
        {"extension values a Boolean rewrites", n11Line("40", fine, fineB, "12.5;note;yes")},
        {"extension value typed before", n11Line("10", fine, fineB, "12.5;note"), false, -1, 1, true},
        {"extension values too few", n11Line("10", fine, fineB, "12.5")},
        {"extension values too many", n11Line("10", fine, fineB, "12.5;note;3")},
        {"extension values not defined", n11Line("41", fine, fineB, "12.5;note")},
        {"extension values of a unit not registered", n11Line("20", "500000.5,6000000.25,12.5",
                                                              "N 54 06 30,003 12 30.5,", "12.5")},
        {"extension definition not valid", n11Line("30", "1,6000000.25,", fineB, "12.5;note")},
        {"extension values of two points", n11Line("10", fine, fineB, "12.5;note", "500012.5,6000000.25,,1.5,60.25,,7;x"),
         true, -1, 2},
        {"extension values of the second point too few",
         n11Line("10", fine, fineB, "12.5;note", "500012.5,6000000.25,,1.5,60.25,,7"), true, -1, 2},
        {"typed before", n11Line("10", fine, fineB), false, 1},
        {"second point fits", n11Line("10", fine, fineB, "", "500012.5,6000000.25,,1.5,60.25,,"), true, -1, 2},
        {"second point too many", n11Line("10", fine, fineB, "", "500012.5,6000000.25,1.0,1.5,60.25,,"), true, -1,
         2},
    };
    expectStoredCheckAsOwn<P1_PreplotLine_SinglePositionRecord>(cases, &checkRecord_N11);
}

namespace {

// Line 50 of type 6 on CRS 10 (A, of one dimension: its third coordinate
// alone) and CRS 11 (B, not used: no dimensions), line 51 of type 7 on CRS
// 12 (A, of a count of dimensions no CRS has) and 6.
void linesOfOtherDimensions(LinesHeader& h)
{
    h.variants.setCRSDimensions(10, 1);
    h.variants.setCRSDimensions(11, 0);
    h.variants.setCRSDimensions(12, 4);
    for (const std::int32_t crs : {10, 11, 12})
        for (std::int32_t axis = 1; axis <= 3; ++axis)
            h.variants.setCoordinateDataType(crs, axis, DT_FLOAT);
    h.variants.setPreplotRecordTypeCRS(6, 1, 10);
    h.variants.setPreplotRecordTypeCRS(6, 2, 11);
    h.variants.setLinePreplotType(50, 6);
    h.variants.setPreplotRecordTypeCRS(7, 1, 12);
    h.variants.setPreplotRecordTypeCRS(7, 2, 6);
    h.variants.setLinePreplotType(51, 7);
}

}  // namespace

// What CRSs of one dimension and of none ask of each coordinate: the check
// on the stored entities finds what the N1,1 check finds, point by point;
// a count of dimensions no CRS has it leaves to that check.
TEST(PxRecordRefsCoordinatesTest, StoredN11OnCrsOfOtherDimensions)
{
    const char* depthOnly = ",,12.5";
    expectStoredCheckAsOwn<P1_PreplotLine_SinglePositionRecord>(
        {
            {"one dimension, its coordinate given", n11Line("50", depthOnly, ",,")},
            {"one dimension, its coordinate blank", n11Line("50", ",,", ",,")},
            {"one dimension, its coordinate not a number", n11Line("50", ",,x", ",,")},
            {"one dimension, a first coordinate given", n11Line("50", "500000.5,,12.5", ",,")},
            {"one dimension, a second coordinate given", n11Line("50", ",6000000.25,12.5", ",,")},
            {"no dimensions, a coordinate given", n11Line("50", depthOnly, ",60.25,")},
            {"no dimensions, a third coordinate given", n11Line("50", depthOnly, ",,3")},
            {"two points, the second's CRS B given", n11Line("50", depthOnly, ",,", "", ",,7.5,1.5,,,"), true, -1, 2},
            {"two points, the second's depth blank", n11Line("50", depthOnly, ",,", "", ",,,,,,"), true, -1, 2},
            // Left to the N1,1 check.
            {"four dimensions", n11Line("51", "500000.5,6000000.25,12.5", "1.5,60.25,"), false},
            {"four dimensions, none given", n11Line("51", ",,", "1.5,60.25,"), false},
        },
        &checkRecord_N11, 1, true, &linesOfOtherDimensions);
}

namespace {

// A segment line of preplot line `line`: start and end coordinates (A1 to
// B3 each), then the centre's (A1 to A3, of the kinds with one) and the
// fields after.
std::string segmentLine(const char* kind, const char* line, const char* start, const char* end,
                        const char* rest = "")
{
    return std::string("N1,") + kind + "," + line + ",1,1,12.5,1,1001," + start + ",1100," + end + "," + rest;
}

template <class Segment>
std::vector<StoredCase> segmentCases(const char* kind)
{
    const char* fine = "500000.5,6000000.25,,1.5,60.25,";
    constexpr bool centre = requires(Segment s) { s.centrePointCRSACoordinate1; };
    const char* centreFine = centre ? "500006.5,6000003.25,,90.0" : "";
    const std::string ext = !centre                  ? std::string("7;note")
                          : std::string(kind) == "4" ? std::string(centreFine) + ",0.5,7;note"
                                                     : std::string(centreFine) + ",7;note";
    return {
        {"fits", segmentLine(kind, "10", fine, fine, centreFine)},
        {"exponents and signs", segmentLine(kind, "10", "5e5,-6.0E+6,,+1.5,.25,", fine, centreFine)},
        {"start A too many", segmentLine(kind, "10", "500000.5,6000000.25,3,1.5,60.25,", fine, centreFine)},
        {"end B missing", segmentLine(kind, "10", fine, "500000.5,6000000.25,,1.5,,", centreFine)},
        {"end B not a number", segmentLine(kind, "10", fine, "500000.5,6000000.25,,1.5,x,", centreFine)},
        {"3D start without height", segmentLine(kind, "20", "500000.5,6000000.25,,N 54 06 30,003 12 30.5,",
                                                "500000.5,6000000.25,1,N 54 06 30,003 12 30.5,", centreFine)},
        {"a text its typing rewrites", segmentLine(kind, "30", fine, "5,6000000.25,,1.5,60.25,", centreFine)},
        {"line undefined", segmentLine(kind, "11", fine, fine, centreFine), false},
        {"line's type given after its records", segmentLine(kind, "12", fine, fine, centreFine)},
        {"extension values", segmentLine(kind, "10", fine, fine, ext.c_str())},
        {"typed before", segmentLine(kind, "10", fine, fine, centreFine), false, 3},
    };
}

}  // namespace

// A run of N1,1 records checked in one call: each record typed as the
// check of it alone types it, up to the first that check leaves to the
// kind's own (its line not known, a coordinate its type rewrites, one of a
// CRS of four dimensions, a variant typed before), which is left as it is,
// with those after it; records of other lines, of no entities and of
// several on the way.
TEST(PxRecordRefsCoordinatesTest, StoredN11RunCheckedUpToTheFirstLeftToItsOwn)
{
    const char* fine = "500000.5,6000000.25,";
    const char* fineB = "1.5,60.25,";
    const std::string second = n11Line("10", fine, fineB, "", "500012.5,6000000.25,,1.5,60.25,,");
    struct Record {
        std::string line;
        std::size_t entries = 1;
        bool typedBefore = false;
    };
    struct RunCase {
        const char* name;
        std::vector<Record> records;
        std::size_t checked;
    };
    const std::vector<RunCase> cases = {
        {"all fine, one line", {{n11Line("10", fine, fineB)}, {n11Line("10", "1.5,2.5,", fineB)}}, 2},
        {"lines taking turns",
         {{n11Line("10", fine, fineB)},
          {n11Line("41", "-5e5,6000000.25,", "+1.5,.25,")},
          {n11Line("10", fine, fineB, "12.5;note")},
          {n11Line("41", fine, fineB)}},
         4},
        {"a record of no entities and one of two", {{n11Line("10", fine, fineB)}, {"", 0}, {second, 2}}, 3},
        {"a line not known", {{n11Line("10", fine, fineB)}, {n11Line("11", fine, fineB)}, {n11Line("10", fine, fineB)}},
         1},
        {"the first rewritten", {{n11Line("30", "5,6000000.25,", fineB)}, {n11Line("10", fine, fineB)}}, 0},
        {"a second point too many, then a fine one",
         {{n11Line("10", fine, fineB)},
          {n11Line("10", fine, fineB, "", "500012.5,6000000.25,1.0,1.5,60.25,,"), 2},
          {n11Line("10", fine, fineB)}},
         1},
        {"four dimensions last", {{n11Line("10", fine, fineB)},
          {n11Line("41", fine, fineB)},
          {n11Line("51", fine, fineB)}},
         2},
        {"typed before", {{n11Line("10", fine, fineB)}, {n11Line("10", fine, fineB), 1, true}}, 1},
    };
    using List = Px11CompactList<P1_PreplotLine_SinglePositionRecord>;
    for (const bool uniform : {false, true}) {
        for (const RunCase& c : cases) {
            SCOPED_TRACE(c.name);
            SCOPED_TRACE(uniform);
            if (uniform && std::any_of(c.records.begin(), c.records.end(), [](const Record& r) { return r.entries != 1; }))
                continue;
            List run;
            std::vector<std::uint8_t> counts;
            for (const Record& r : c.records) {
                counts.push_back(static_cast<std::uint8_t>(r.entries));
                for (std::size_t e = 0; e < r.entries; ++e) {
                    P1_PreplotLine_SinglePositionRecord entity = entityOfLine<P1_PreplotLine_SinglePositionRecord>(r.line, e);
                    if (r.typedBefore)
                        entity.crsBCoordinate1.setDataType(DT_FLOAT);
                    run.push_back(entity);
                }
            }
            List alone = run;
            const List before = run;
            LinesHeader runHeader;
            LinesHeader aloneHeader;
            for (LinesHeader* h : {&runHeader, &aloneHeader}) {
                linesOfOtherDimensions(*h);
                take(h->refs);
            }
            // Each record checked alone, up to the first left to its own check.
            std::size_t checked = 0;
            for (std::size_t first = 0; checked < counts.size(); first += counts[checked++])
                if (checkStoredRecords(alone, first, 1, PxRecordCounts{counts[checked], nullptr}, aloneHeader.refs,
                                       aloneHeader.variants) != 1)
                    break;
            EXPECT_EQ(checked, c.checked);
            const PxRecordCounts given{1, uniform ? nullptr : counts.data()};
            EXPECT_EQ(checkStoredRecords(run, 0, counts.size(), given, runHeader.refs, runHeader.variants), checked);
            EXPECT_TRUE(take(runHeader.refs).empty());
            EXPECT_TRUE(take(runHeader.variants).empty());
            std::size_t typedEntities = 0;
            for (std::size_t r = 0; r < checked; ++r)
                typedEntities += counts[r];
            ASSERT_EQ(run.size(), alone.size());
            for (std::size_t i = 0; i < run.size(); ++i) {
                SCOPED_TRACE(i);
                const P1_PreplotLine_SinglePositionRecord a = run[i];
                const P1_PreplotLine_SinglePositionRecord b = i < typedEntities ? alone[i] : before[i];
                for (const auto member : Px11CompactLayout<P1_PreplotLine_SinglePositionRecord>::variants) {
                    EXPECT_EQ((a.*member).getText(), (b.*member).getText());
                    EXPECT_EQ((a.*member).getDataType(), (b.*member).getDataType());
                    EXPECT_EQ((a.*member).getAxis(), (b.*member).getAxis());
                    EXPECT_EQ((a.*member).isAsRead(), (b.*member).isAsRead());
                    EXPECT_EQ(std::bit_cast<std::uint64_t>((a.*member).getValue()),
                              std::bit_cast<std::uint64_t>((b.*member).getValue()));
                }
            }
        }
    }
}

// The same of the segments, N1,2 to N1,4; their check decodes no extension
// values, so those leave it to decide, and the arcs' and spirals' centre
// point is checked on CRS A.
TEST(PxRecordRefsCoordinatesTest, StoredSegmentsCheckedAsTakenOut)
{
    expectStoredCheckAsOwn<P1_PreplotLine_StraightLineSegmentRecord>(
        segmentCases<P1_PreplotLine_StraightLineSegmentRecord>("2"), &checkRecord_N12);
    expectStoredCheckAsOwn<P1_PreplotLine_ArcSegmentRecord>(segmentCases<P1_PreplotLine_ArcSegmentRecord>("3"),
                                                           &checkRecord_N13);
    expectStoredCheckAsOwn<P1_PreplotLine_SpiralSegmentRecord>(
        segmentCases<P1_PreplotLine_SpiralSegmentRecord>("4"), &checkRecord_N14);
}

namespace {

// An H2,0,2,1 line of preplot line `line` whose first point is numbered
// point, its coordinates a (A1 to A3) and b (B1 to B3); a second point
// (its number, coordinates and extension values) follows when given.
std::string h2021Line(const char* line, const char* point, const char* a, const char* b, const char* ext = "",
                      const char* second = nullptr)
{
    std::string text = std::string("H2,0,2,1,") + line + ",1," + point + "," + a + "," + b + "," + ext;
    if (second)
        text += std::string(",") + second;
    return text;
}

// A P2/11 header declares its preplot point numbers' data type and its
// preplot CRSs (A and B whatever the line's type); the line's type gives
// the extension values only.
template <std::int32_t NUMBER_TYPE, std::int32_t CRS_A = 5, std::int32_t CRS_B = 6>
void p2Preplot(LinesHeader& h)
{
    h.variants.setPreplotNumberDataType(NUMBER_TYPE);
    h.variants.setPreplotCRS(1, CRS_A);
    h.variants.setPreplotCRS(2, CRS_B);
}

void p2WithoutNumberType(LinesHeader& h)
{
    h.variants.setPreplotCRS(1, 5);
    h.variants.setPreplotCRS(2, 6);
}

void p2WithoutPreplotCrs(LinesHeader& h)
{
    h.variants.setPreplotNumberDataType(DT_INTEGER);
}

template <void (*SET_UP)(LinesHeader&)>
void expectStoredH2021AsOwn(const std::vector<StoredCase>& cases)
{
    expectStoredCheckAsOwn<P2_PreplotLine_SinglePositionRecord>(cases, &checkRecord_H2021, 2, false, SET_UP);
}

}  // namespace

// The same of the P2/11 single positions (H2,0,2,1): the point numbers
// typed by the declared type too, the coordinates by the preplot CRSs, the
// extension values by the line's type; a lookup that would report
// something (no point number type, a CRS or line not declared) leaves the
// record to its own check.
TEST(PxRecordRefsCoordinatesTest, StoredH2021CheckedAsTakenOut)
{
    const char* fine = "500000.5,6000000.25,";
    const char* fineB = "1.5,60.25,";
    const char* second = "1002,500012.5,6000000.25,,1.5,60.25,,";
    expectStoredH2021AsOwn<&p2Preplot<DT_INTEGER>>({
        {"fits", h2021Line("10", "1001", fine, fineB)},
        {"signs and points", h2021Line("10", "+1001", "-500000.5,+6000000.,", "-0.0,.5,")},
        {"exponents", h2021Line("10", "1E3", "5e5,6.0E+6,", "1E-3,2e0,")},
        {"exponent alone", h2021Line("10", "1001", "e,6000000.25,", fineB)},
        {"blanks about", h2021Line("10", " 1001 ", " 500000.5,6000000.25 ,", fineB)},
        {"a blank", h2021Line("10", "1001", " ,6000000.25,", fineB)},
        {"a sign alone", h2021Line("10", "-", "-,6000000.25,", fineB)},
        {"not a number", h2021Line("10", "10x1", "50x000.5,6000000.25,", fineB)},
        {"point number blank", h2021Line("10", "", fine, fineB)},
        {"point number with decimals", h2021Line("10", "1001.5", fine, fineB)},
        {"hexadecimal and words", h2021Line("10", "0x10", "0x10,inf,", "nan,1e999,")},
        {"missing on 2D", h2021Line("10", "1001", "500000.5,,", fineB)},
        {"too many dimensions", h2021Line("10", "1001", "500000.5,6000000.25,12.0", fineB)},
        {"B too many", h2021Line("10", "1001", fine, "1.5,60.25,3")},
        {"B none", h2021Line("10", "1001", fine, ",,")},
        {"line undefined", h2021Line("11", "1001", fine, fineB), false},
        {"line's type given after its records", h2021Line("12", "1001", fine, fineB)},
        {"line of a type on other CRSs", h2021Line("20", "1001", fine, fineB)},
        {"extension values", h2021Line("10", "1001", fine, fineB, "12.5;note")},
        {"extension values blank and not a number", h2021Line("10", "1001", fine, fineB, " ;x")},
        {"extension values of a Boolean", h2021Line("40", "1001", fine, fineB, "12.5; a note ;1")},
        {"extension values a Boolean rewrites", h2021Line("40", "1001", fine, fineB, "12.5;note;yes")},
        {"extension value typed before", h2021Line("10", "1001", fine, fineB, "12.5;note"), false, -1, 1, true},
        {"extension values too few", h2021Line("10", "1001", fine, fineB, "12.5")},
        {"extension values too many", h2021Line("10", "1001", fine, fineB, "12.5;note;3")},
        {"extension values not defined", h2021Line("41", "1001", fine, fineB, "12.5;note")},
        {"extension values of a unit not registered", h2021Line("20", "1001", fine, fineB, "12.5")},
        {"extension definition not valid", h2021Line("30", "1001", fine, fineB, "12.5;note")},
        {"two points", h2021Line("10", "1001", fine, fineB, "12.5;note", "1002,500012.5,6000000.25,,1.5,60.25,,7;x"),
         true, -1, 2},
        {"second point's number not a number",
         h2021Line("10", "1001", fine, fineB, "", "x,500012.5,6000000.25,,1.5,60.25,,"), true, -1, 2},
        {"second point too many",
         h2021Line("10", "1001", fine, fineB, "", "1002,500012.5,6000000.25,1.0,1.5,60.25,,"), true, -1, 2},
        {"extension values of the second point too few",
         h2021Line("10", "1001", fine, fineB, "12.5;note", "1002,500012.5,6000000.25,,1.5,60.25,,7"), true, -1, 2},
        {"point number typed before", h2021Line("10", "1001", fine, fineB), false, 0},
        {"coordinate typed before", h2021Line("10", "1001", fine, fineB), false, 1},
    });
    // A float type, and the text type the registry takes as float.
    const std::vector<StoredCase> numbers = {
        {"point number with decimals", h2021Line("10", "1001.5", fine, fineB)},
        {"point number exponent", h2021Line("10", "1.0015e3", fine, fineB)},
        {"point number not a number", h2021Line("10", "1001.5.", fine, fineB)},
    };
    expectStoredH2021AsOwn<&p2Preplot<DT_FLOAT>>(numbers);
    expectStoredH2021AsOwn<&p2Preplot<DT_TEXT>>(numbers);
    // CRS A of three dimensions, B in degrees with hemisphere and
    // sexagesimal degrees.
    const char* fineC = "N 54 06 30,003 12 30.5,";
    expectStoredH2021AsOwn<&p2Preplot<DT_INTEGER, 7, 8>>({
        {"3D all", h2021Line("10", "1001", "500000.5,6000000.25,12.5", fineC)},
        {"3D missing height", h2021Line("10", "1001", fine, fineC)},
        {"hemisphere texts", h2021Line("10", "1001", "500000.5,6000000.25,12.5", "S 54.5,3 12 30,")},
        {"hemisphere rewritten", h2021Line("10", "1001", "500000.5,6000000.25,12.5", "54.5 Q,x,")},
        {"2D coordinates", h2021Line("10", "1001", fine, fineB)},
    });
    // CRS A with a Boolean first axis.
    expectStoredH2021AsOwn<&p2Preplot<DT_INTEGER, 9, 6>>({
        {"a text its typing keeps", h2021Line("10", "1001", "1,6000000.25,", fineB)},
        {"a text its typing rewrites", h2021Line("10", "1001", "5,6000000.25,", fineB)},
    });
    // Lookups that report: no point number type, no preplot CRSs, a
    // preplot CRS A or B not declared.
    const std::vector<StoredCase> fits = {
        {"fits", h2021Line("10", "1001", fine, fineB)},
        {"two points", h2021Line("10", "1001", fine, fineB, "", second), true, -1, 2},
        {"A none", h2021Line("10", "1001", ",,", fineB)},
        {"B none", h2021Line("10", "1001", fine, ",,")},
    };
    expectStoredH2021AsOwn<&p2WithoutNumberType>(fits);
    expectStoredH2021AsOwn<&p2WithoutPreplotCrs>(fits);
    expectStoredH2021AsOwn<&p2Preplot<DT_INTEGER, 5, 99>>(fits);
    expectStoredH2021AsOwn<&p2Preplot<DT_INTEGER, 99, 6>>(fits);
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
