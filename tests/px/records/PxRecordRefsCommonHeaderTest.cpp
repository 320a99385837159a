/*
 * Checks what common header records report and store when they are registered. Entities are filled
 * by hand and passed to a registerRefs function, which records numbers, names and codes in
 * PxRecordsRefData and data types and dimensions in PxRecordsVariantData. Later records are judged
 * against what those two objects already hold, so the order of calls within a test matters. Where
 * a judgement needs definitions that may come later, it is made by the matching checkRecord
 * function, called after the registrations. Messages gather in refs until take fetches them and
 * leaves none behind, so each comparison sees just the messages since the last one.
 */
#include "px/header/Px11EntitiesHC.h"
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

// Stands for a number that the line leaves blank, such as the base of a base unit or a missing
// EPSG code.
constexpr int BLANK = PxRecordsRefData::BLANK;

// Without a base number this is a base unit; with one it is derived from that unit. The quantity
// name is fixed, so a derived unit agrees with its base unless a test changes it.
HC_UnitsofMeasureDefinition unit(std::int32_t number, const char* name, std::int32_t dataType,
                                 std::int32_t base = BLANK)
{
    HC_UnitsofMeasureDefinition u;
    u.unitNumber = number;
    u.unitName = name;
    u.quantityTypeName = "length";
    u.dataTypeReference = dataType;
    u.baseUnitNumber = base;
    return u;
}

// Fills in the database version, date and source, so that a CRS with an EPSG code is complete and
// a test can blank one of them to provoke a message.
HC_CoordinateReferenceSystemImplicitIdentification crs(std::int32_t number, std::int32_t epsg, const char* name)
{
    HC_CoordinateReferenceSystemImplicitIdentification c;
    c.crsNumber = number;
    c.epsgCRSCode = epsg;
    c.crsName = name;
    c.versionOfEPSGCompliantDatabaseReferenced = "10.0";
    c.dateOfEPSGCompliantDatabaseReferenced = 45000;
    c.sourceOfEPSGCompliantDatabaseReferenced = "EPSG";
    return c;
}

// Registration works on a list and may change its entities, so callers keep the result in a
// variable to look at it afterwards.
template <class Entity>
std::vector<Entity> one(Entity e)
{
    return {std::move(e)};
}

}  // namespace

TEST(PxRecordRefsCommonHeaderTest, UnitsOfMeasure)
{
    PxRecordsRefData refs(1);
    PxRecordsVariantData variants;
    auto base = one(unit(1, "metre", 2));
    // A factor of 0 still counts as given, and a base unit must not have one.
    base[0].conversionFactorA = 0;
    registerRefs_HC110(base, refs, variants);
    EXPECT_EQ(take(refs), Messages{"Field 11 \"Conversion Factor A for base unit\"  should be blank but was not"});

    // Unit 2 refers to unit 1, which must have been registered before: the quantity name is
    // compared with the one stored for it. Factor B is the one left unset.
    auto derived = one(unit(2, "foot", 2, 1));
    derived[0].conversionFactorA = 0;
    derived[0].conversionFactorC = 1;
    derived[0].conversionFactorD = 0;
    derived[0].epsgUnitCode = 9002;
    derived[0].quantityTypeName = "angle";
    derived[0].sourceDescription = "EPSG Dataset";
    derived[0].sourceUnitCode = Variant(std::string("9002"), DT_NONE);
    registerRefs_HC110(derived, refs, variants);
    EXPECT_EQ(take(refs), (Messages{"Quantity type name \"angle\" does not match name \"length\" of UNITREF 1",
                                    "Mandatory Field 12 \"Conversion Factor B for non base unit\"  is blank"}));
    // The blank factor has been reported, yet the entity now holds 1.0.
    EXPECT_EQ(derived[0].conversionFactorB, 1.0);
    // The source code went in as untyped text, and registration has turned it into an integer.
    EXPECT_EQ(derived[0].sourceUnitCode.getDataType(), DT_INTEGER);
    EXPECT_EQ(variants.unitDataType(2), DT_FLOAT);
    // The messages above do not stop the unit from being defined, so later records can refer to it
    // by number and name.
    EXPECT_TRUE(refs.checkRefName(UNITREF, 2, "foot", 7, "Unit Name", true));
}

TEST(PxRecordRefsCommonHeaderTest, CRSDefinitionsInOrderAndOutOfOrder)
{
    PxRecordsRefData refs(1);
    PxRecordsVariantData variants;
    // Details before the implicit identification: not defined, no name.
    HC_CoordinateReferenceSystemDetails_ExplicitDefinition details;
    details.crsNumber = 3;
    details.epsgCRSCode = 4326;
    details.crsTypeCode = 7;
    details.crsType = crsTypeName(7, 1);
    details.crsName = "WGS 84";
    auto early = one(details);
    registerRefs_HC140(early, refs, variants);
    // An undefined CRS is compared as if its code were 0 and its name empty, so one wrong order
    // yields three messages.
    EXPECT_EQ(take(refs),
              (Messages{"Reference CRSREF value 3 is not defined",
                        "Field 7 \"EPSG CRS Code\" , EPSG code for CRSREF 3 :\n    expected: \"0\"\n    found:    \"4326\"",
                        "Field 10 \"CRS Name\" , name for CRSREF 3 :\n    expected: \"\"\n    found:    \"WGS 84\""}));
    // The dimensions are stored even though the reference failed.
    EXPECT_EQ(variants.crsDimensions(3), 3);

    auto implicit = one(crs(3, 4326, "WGS 84"));
    // A date of 0 counts as blank. The CRS is defined all the same, which the next registration
    // depends on.
    implicit[0].dateOfEPSGCompliantDatabaseReferenced = 0;
    registerRefs_HC130(implicit, refs, variants);
    EXPECT_EQ(take(refs), Messages{"Mandatory Field 10 \"Date of EPSG-compliant database referenced\"  is blank"});
    // The same list that gave three messages now gives none, since CRS 3 is known with the
    // matching code and name.
    registerRefs_HC140(early, refs, variants);
    EXPECT_FALSE(refs.hasMessages());

    // No EPSG code: the dataset details are not asked for.
    auto local = one(crs(4, BLANK, "Local"));
    local[0].versionOfEPSGCompliantDatabaseReferenced.clear();
    registerRefs_HC130(local, refs, variants);
    EXPECT_FALSE(refs.hasMessages());
}

TEST(PxRecordRefsCommonHeaderTest, AxesAndExamplePointConversion)
{
    PxRecordsRefData refs(1);
    PxRecordsVariantData variants;
    auto units = one(unit(1, "metre", DT_FLOAT));
    registerRefs_HC110(units, refs, variants);
    auto c = one(crs(5, BLANK, "Engineering"));
    registerRefs_HC130(c, refs, variants);

    // The example comes first; its coordinates are typed in the record check.
    HC_ExamplePointConversion example;
    example.crsNumber = 5;
    example.coordinate1 = Variant(std::string("10.5"), DT_NONE);
    example.coordinate2 = Variant(std::string("20.5"), DT_NONE);
    example.coordinate3 = Variant(std::string("1"), DT_NONE);
    HC_ExamplePointConversion second = example;
    // The second example lacks coordinates 2 and 3. In a CRS of two dimensions the missing third
    // is right and the missing second is not.
    second.coordinate3 = Variant();
    second.coordinate2 = Variant();
    std::vector<HC_ExamplePointConversion> examples{example, second};
    // No axis is known yet, so the data types of the coordinates cannot be settled here; the texts
    // stay untyped until the check after the axes.
    registerRefs_HC190(examples, refs, variants);

    HC_CoordinateSystemDetails cs;
    cs.crsNumber = 5;
    cs.coordinateSystemTypeReference = CS_AFFINE;
    cs.coordinateSystemTypeName = csTypeName(CS_AFFINE);
    cs.dimension = 2;
    auto systems = one(cs);
    registerRefs_HC160(systems, refs, variants);

    HC_CoordinateAxisDetails axis;
    axis.crsNumber = 5;
    axis.coordinateOrder = 1;  // affine without unit: floating point
    // The first axis has no unit and falls back to floating point, while the second takes its type
    // from unit 1, registered above as DT_FLOAT.
    auto axes = std::vector<HC_CoordinateAxisDetails>{axis, axis};
    axes[1].coordinateOrder = 2;
    axes[1].unitCode = 1;
    axes[1].unitsOfMeasureName = "metre";
    // Registered by separate calls, so the second axis has to add to what the first one stored for
    // the CRS.
    for (auto& a : axes) {
        auto list = one(a);
        registerRefs_HC161(list, refs, variants);
    }
    EXPECT_FALSE(refs.hasMessages());
    EXPECT_FALSE(variants.hasMessages());

    checkRecord_HC190(examples, refs, variants);
    // An entry takes four fields, the CRS number and three coordinates. Coordinate 3 of the first
    // is field 11, and coordinate 2 of the second is field 10 + 4 = 14.
    EXPECT_EQ(take(refs),
              (Messages{"Field 11 \"Coordinate 3\"  is given but the referenced CRS only has 2 dimensions",
                        "Field 14 \"Coordinate 2\"  is not given but the referenced CRS requires it"}));
    EXPECT_EQ(examples[0].coordinate1.getDataType(), DT_FLOAT);
    // The text "20.5" has become a number, which getValue can return.
    EXPECT_DOUBLE_EQ(examples[0].coordinate2.getValue(), 20.5);
}

TEST(PxRecordRefsCommonHeaderTest, CompoundCRSTakesItsPartsAxes)
{
    PxRecordsRefData refs(1);
    PxRecordsVariantData variants;
    for (auto [n, name] : {std::pair{1, "Compound"}, {2, "Projected"}, {3, "Vertical"}}) {
        auto c = one(crs(n, BLANK, name));
        registerRefs_HC130(c, refs, variants);
    }
    // Dimensions and types are set directly in place of axis records. The integer on the second
    // horizontal axis differs from its neighbours, so a mixed-up order of axes would show.
    variants.setCRSDimensions(2, 2);
    variants.setCRSDimensions(3, 1);
    variants.setCoordinateDataType(2, 1, DT_FLOAT);
    variants.setCoordinateDataType(2, 2, DT_INTEGER);
    variants.setCoordinateDataType(3, 1, DT_FLOAT);
    HC_CompoundCRSHorizontalCRSIdentification horizontal;
    horizontal.compoundCRSNumber = 1;
    horizontal.horizontalCRSNumber = 2;
    horizontal.epsgHorizontalCRSCode = 32631;
    auto h = one(horizontal);
    registerRefs_HC141(h, refs, variants);
    EXPECT_EQ(take(refs), Messages{"Field 8 \"EPSG Horizontal CRS Code\" , EPSG code for CRSREF 2 :\n"
                                   "    expected: \"<none>\"\n    found:    \"32631\""});
    HC_CompoundCRSVerticalCRSIdentification vertical;
    vertical.compoundCRSNumber = 1;
    vertical.verticalCRSNumber = 3;
    auto v = one(vertical);
    registerRefs_HC142(v, refs, variants);
    // Both parts are registered before either is checked, the horizontal one first.
    checkRecord_HC141(h, refs, variants);
    checkRecord_HC142(v, refs, variants);
    EXPECT_FALSE(refs.hasMessages());
    EXPECT_FALSE(variants.hasMessages());
    EXPECT_EQ(variants.coordinateDataType(1, 1), DT_FLOAT);
    EXPECT_EQ(variants.coordinateDataType(1, 2), DT_INTEGER);
    // The vertical part follows the two horizontal axes, so its axis 1 becomes axis 2 + 1 = 3 of
    // the compound CRS.
    EXPECT_EQ(variants.coordinateDataType(1, 3), DT_FLOAT);
}

TEST(PxRecordRefsCommonHeaderTest, TimeConversionsQuoteTheirOwnFields)
{
    PxRecordsRefData refs(2);
    PxRecordsVariantData variants;
    // The reference has to be known in both objects: variants says how its times are written, and
    // refs that number 1 exists.
    variants.setTRSDataType(1, DT_DATE_TIME);
    refs.defineRef(TRSREF, 1, true);
    std::vector<HC_ExampleTimeConversions> examples(3);
    // The second text is a date without a time, and the third lacks the colon between minutes and
    // seconds.
    const char* texts[] = {"2010:04:20:23:34:12.22", "2010:04:20", "2010:04:20:23:3412.22"};
    for (int i = 0; i < 3; ++i) {
        examples[i].trsNumber = 1;
        examples[i].timeValue = Variant(std::string(texts[i]), DT_NONE);
    }
    registerRefs_HC121(examples, refs, variants);
    // Entries quote their own fields: 8, 10, 12.
    auto bad = [](int field) {
        // An entry takes two fields, the reference number and the time, so entry i, counted from
        // 0, quotes field 8 + 2 * i, which gives 12 for the third.
        return "Field " + std::to_string(field) +
               " \"Time Value\"  badly formatted date and time, should be like \"2010:04:20:23:34:12.22\"";
    };
    EXPECT_EQ(take(refs), (Messages{bad(10), bad(12)}));
    EXPECT_EQ(examples[0].timeValue.getDataType(), DT_DATE_TIME);
}

TEST(PxRecordRefsCommonHeaderTest, ObjectsAndAuxiliaryChannels)
{
    PxRecordsRefData refs(1);
    refs.setFormatVersion(2.0);
    PxRecordsVariantData variants;
    HC_ObjectSummaryInformation vessel;
    vessel.objectReferenceNumber = 1;
    vessel.objectFullName = "Vessel One";
    vessel.objectShortName = "V1";
    vessel.objectTypeReferenceCode = 1;
    vessel.objectType = objectTypeName(1, 2);
    HC_ObjectSummaryInformation tow = vessel;
    tow.objectReferenceNumber = 2;
    tow.objectFullName = "Tow";
    tow.objectShortName = "T";
    tow.objectTypeReferenceCode = 150;  // a user code defines itself
    tow.objectType = "Custom";
    // Object 1 is in the same list, but 7 is defined nowhere.
    tow.towedByObjectRefNumbers = {1, 7};
    tow.acrossOffset = 0;
    tow.alongOffset = 12.5;
    auto objects = std::vector<HC_ObjectSummaryInformation>{vessel, tow};
    registerRefs_HC230(objects, refs, variants);
    // An across offset of 0 passes where an along offset of 12.5 does not. The unknown object 7 is
    // not mentioned yet.
    EXPECT_EQ(take(refs), Messages{"Field 14 \"Along Offset\"  should be blank but was not"});
    EXPECT_TRUE(refs.checkRefDefined(OBJTYPEREF, 150, true));
    // The vessel of the tow is found through its list of towing objects, which leads from 2 to 1.
    EXPECT_EQ(refs.findVessel(2), 1);
    // Towing references are resolved in this later step, when the objects they may point to have
    // been registered.
    checkRecord_HC230(objects, refs, variants);
    EXPECT_EQ(take(refs), Messages{"Reference OBJREF value 7 is not defined"});

    // In a P1/11 file the channel's unit is not checked, but its data type
    // is registered.
    refs.defineRef(PRODSYSREF, 1, true);
    refs.defineRef(TRSREF, 1, true);
    // Unit 4 gets a data type but is never defined as a reference, so a check of the channel's
    // unit would leave a message.
    variants.setUnitDataType(4, DT_FLOAT);
    HC_AuxiliaryChannelDefinition channel;
    channel.recordingSystemRefNumber = 1;
    channel.groupNumber = 3;
    channel.channelNumber = 10;
    channel.trsNumber = 1;
    channel.unitCode = 4;
    channel.unitName = "not checked";
    auto channels = std::vector<HC_AuxiliaryChannelDefinition>{channel, channel};
    channels[1].channelNumber = 11;
    registerRefs_HC212(channels, refs, variants);
    EXPECT_FALSE(refs.hasMessages());
    // The channel takes its data type from unit 4.
    EXPECT_EQ(variants.auxiliaryChannelDataType(11), DT_FLOAT);
    EXPECT_EQ(variants.auxiliaryChannelTRS(10), 1);
}

TEST(PxRecordRefsCommonHeaderTest, ReceiverTypeCodeAndName)
{
    struct Case {
        double version;
        std::int32_t code;
        const char* type;
        Messages expected;
    };
    // A code is compared with its standard name regardless of case. Code 150 is a user code and
    // accepts a name of its own, while a blank name is reported for code 8.
    const Case cases[] = {
        {2.0, 3, "Hydrophone", {}},
        {2.0, 3, "hydrophone", {}},
        {2.0, 3, "Geophone",
         {"Reference RXTYPEREF 3 name:\n    expected: \"Hydrophone\"\n    found:    \"Geophone\""}},
        {2.0, 8, "", {"Reference RXTYPEREF 8 name is blank"}},
        {2.0, 150, "Own receiver", {}},
        // Before revision 2.0 the line has no code, so the name is not compared.
        {1.1, PX11_INTEGER_NONE, "Anything", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.version) + " " + std::to_string(c.code) + " " + c.type);
        // Created anew for each case, because the same receiver number 5 is registered every time
        // and nothing may carry over.
        PxRecordsRefData refs(1);
        refs.setFormatVersion(c.version);
        PxRecordsVariantData variants;
        HC_ReceiverTypeDefinition rx;
        rx.receiverTypeFullName = "Receiver";
        rx.receiverTypeReferenceNumber = 5;
        rx.receiverTypeShortName = "RX";
        rx.receiverTypeReferenceCode = c.code;
        rx.receiverType = c.type;
        auto entities = one(rx);
        registerRefs_HC220(entities, refs, variants);
        EXPECT_EQ(take(refs), c.expected);
        // The receiver can be referred to even when its type name was reported.
        EXPECT_TRUE(refs.checkRefDefined(OBJREF_RX, 5, true));
    }
}
