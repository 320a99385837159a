/*
 * Tests how P1/11 header and data records are registered in two registries: one for references
 * between records, one for the data types, units and CRS facts by which text values are typed.
 * ScenarioFile plays a whole small file through one pair of registries and returns the messages
 * line by line; the later tests fill the registries by hand with just the facts one record kind
 * needs. Messages gather in a registry until take() fetches and empties them, so each take() marks
 * off the calls since the one before. Definitions have to be registered before the records that
 * use them.
 */
#include "px/header/Px11EntitiesHC.h"
#include "px/header/Px11EntitiesP1.h"
#include "px/records/PxRecordRefs.h"
#include "px/records/PxRecordsRefData.h"
#include "px/records/PxRecordsVariantData.h"

#include "RegistryMessages.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Domain;
using namespace Domain::Px11;
using PxTest::Messages;
using PxTest::take;

namespace {

// Marks an integer field as not given. The scenario uses it for a CRS without an EPSG code and for
// absent unit codes, and the tests below for unused CRS slots.
constexpr int BLANK = PxRecordsRefData::BLANK;

// Makes a value as it stands before registration, with data type DT_NONE. Tests compare
// getDataType() afterwards, so a change to DT_INTEGER or DT_FLOAT shows that the registration
// found the type for that field.
Variant text(const std::string& t)
{
    return Variant(t, DT_NONE);
}

// Builds one extension field definition that counts as set. The unit decides how values are
// decoded: with unit 1 typed DT_FLOAT "12.5" becomes the number 12.5, while unit 0 leaves a value
// such as "moved" as DT_TEXT.
REFDefinition definition(std::int32_t number, const char* name, std::int32_t unit)
{
    REFDefinition d;
    d.number = number;
    d.name = name;
    d.unitRef = unit;
    d.isSet = true;
    return d;
}

// A small P1/11 file as entities, registered in file order with the record
// checks deferred to the end of the header; the faults planted by a variant
// come back as the messages of their lines.
struct ScenarioFile {
    bool crsUsedBeforeDefinition = false;
    bool axisWithoutUnit = false;
    bool coordinate3On2D = false;
    bool wrongUnitName = false;
    bool blankEPSGDate = false;
    bool extraExtensionValue = false;
    bool noUnitsOnPreplotType = false;
    bool arcSegment = false;
    // Must be at least 1, since read() looks at the first point. The extension fault sits on the
    // second point and the coordinate 3 fault on the third, so those two need at least 2 and 3
    // points.
    int n11Points = 3;
    // Filled by read(): the entries both registries hold at the end.
    mutable std::size_t registryEntries = 0;

    // The messages of one file line, kept apart by registry. Equality compares line number, texts
    // and their order, so an expected list fails on a missing message as well as on an additional
    // one.
    struct LineMessages {
        int line;
        Messages refs;
        Messages variants;
        bool operator==(const LineMessages&) const = default;
    };

    // Registers the file from top to bottom and returns an entry only for lines that left
    // messages; an empty result means a file without complaints. Both registries are local, so
    // repeated calls don't affect each other. The method is const so that it can run on the const
    // cases of the fault table.
    std::vector<LineMessages> read() const
    {
        PxRecordsRefData refs(1);
        PxRecordsVariantData variants;
        std::vector<LineMessages> found;
        int line = 0;
        auto step = [&](const std::function<void()>& work) {
            ++line;
            work();
            LineMessages m{line, take(refs), take(variants)};
            if (!m.refs.empty() || !m.variants.empty())
                found.push_back(std::move(m));
        };
        std::vector<std::function<void()>> deferred;
        std::vector<int> deferredLines;

        step([&] {
            HC_FileIdentificationRecordv2 id;
            id.formatCode = 1;
            id.formatVersionNumber = 2.0;
            std::vector<HC_FileIdentificationRecordv2> e{id};
            registerRefs_IOGP(e, refs, variants);
        });
        struct Unit {
            int number;
            const char* name;
            const char* quantity;
        };
        // The units come before the CRSs because each axis refers to a unit by number and repeats
        // its name, which is compared with the name registered here.
        for (const Unit u : {Unit{1, "metre", "length"}, Unit{2, "degree", "angle"}}) {
            step([&] {
                HC_UnitsofMeasureDefinition d;
                d.unitNumber = u.number;
                d.unitName = u.name;
                d.quantityTypeName = u.quantity;
                d.dataTypeReference = DT_FLOAT;
                std::vector<HC_UnitsofMeasureDefinition> e{d};
                registerRefs_HC110(e, refs, variants);
            });
        }
        struct Crs {
            int number;
            int epsg;
            const char* name;
            int axisUnit;
            const char* unitName;
        };
        // Unit number and unit name of each row have to agree with the units registered above: 1
        // is "metre", 2 is "degree". CRS 3 has no EPSG code and stands for a user-defined system.
        const Crs crss[] = {{1, 4326, "WGS 84", 2, "degree"},
                            {2, 32631, "WGS 84 / UTM zone 31N", 1, "metre"},
                            {3, BLANK, "Site grid", 1, "metre"}};
        // Kept as a separate step so that it can run before or after the identification of the
        // same CRS.
        auto system = [&](const Crs& c) {
            step([&] {
                HC_CoordinateSystemDetails d;
                d.crsNumber = c.number;
                d.coordinateSystemTypeReference = CS_CARTESIAN;
                d.coordinateSystemTypeName = csTypeName(CS_CARTESIAN);
                // Two dimensions go with the two axes registered below, and are the reason why a
                // third coordinate on a point of CRS 2 is reported.
                d.dimension = 2;
                std::vector<HC_CoordinateSystemDetails> e{d};
                registerRefs_HC160(e, refs, variants);
            });
        };
        for (const Crs& c : crss) {
            if (crsUsedBeforeDefinition && c.number == 3)
                system(c);
            step([&] {
                HC_CoordinateReferenceSystemImplicitIdentification d;
                d.crsNumber = c.number;
                d.epsgCRSCode = c.epsg;
                d.crsName = c.name;
                // The three database fields are filled only with an EPSG code. CRS 3 leaves them
                // unset and still has to register without a message.
                if (c.epsg != BLANK) {
                    d.versionOfEPSGCompliantDatabaseReferenced = "11.0";
                    d.dateOfEPSGCompliantDatabaseReferenced = blankEPSGDate && c.number == 2 ? 0 : 45000;
                    d.sourceOfEPSGCompliantDatabaseReferenced = "EPSG";
                }
                std::vector<HC_CoordinateReferenceSystemImplicitIdentification> e{d};
                registerRefs_HC130(e, refs, variants);
            });
            if (!(crsUsedBeforeDefinition && c.number == 3))
                system(c);
            for (int order : {1, 2}) {
                step([&] {
                    HC_CoordinateAxisDetails d;
                    d.crsNumber = c.number;
                    d.coordinateOrder = order;
                    d.unitCode = c.axisUnit;
                    d.unitsOfMeasureName = c.unitName;
                    if (axisWithoutUnit && c.number == 3 && order == 2) {
                        d.unitCode = BLANK;
                        d.unitsOfMeasureName.clear();
                    }
                    if (wrongUnitName && c.number == 2 && order == 1)
                        d.unitsOfMeasureName = "metres";
                    std::vector<HC_CoordinateAxisDetails> e{d};
                    registerRefs_HC161(e, refs, variants);
                });
            }
        }
        // Ties preplot type 1 to CRS 2 as CRS A and CRS 1 as CRS B. The points below therefore
        // carry metre values in their A coordinates and degree values in their B coordinates.
        step([&] {
            P1_N1PreplotRecordTypeDefinition d;
            d.preplotTypeReferenceNumber = 1;
            d.crsANumber = 2;
            d.crsBNumber = 1;
            d.pointNumberFormatCode = DT_INTEGER;
            d.pointDistanceIntervalUnitCode = noUnitsOnPreplotType ? BLANK : 1;
            d.angularUnitCode = noUnitsOnPreplotType ? BLANK : 2;
            d.numberOfRecordExtensionFieldsRecordedPerPreplotLine = 1;
            // One definition matches the declared count of 1, so each point record has to bring
            // exactly one extension value. The temporary string behind c_str() lives until the end
            // of this statement, long enough for definition() to read it.
            d.recordExtensionFieldDefinition = {definition(1, preplotPositionExtensionName(1).c_str(), 1)};
            std::vector<P1_N1PreplotRecordTypeDefinition> e{d};
            registerRefs_H1400(e, refs, variants);
        });
        step([&] {
            P1_PreplotLineDetails d;
            d.preplotTypeReferenceNumber = 1;
            d.preplotLineReferenceNumber = 10;
            d.preplotLineName = "L10";
            d.firstPointNumber = text("1001");
            d.lastPointNumber = text("1003");
            std::vector<P1_PreplotLineDetails> e{d};
            registerRefs_N10(e, refs, variants);
        });
        if (arcSegment) {
            step([&] {
                P1_PreplotLine_ArcSegmentRecord d;
                d.preplotLineReferenceNumber = 10;
                d.segmentNumber = 1;
                d.pointNumberIncrement = text("1");
                d.pointDistanceInterval = text("25.0");
                d.startPointNumber = text("1001");
                d.endPointNumber = text("1003");
                d.angularDistance = text("90.0");
                std::vector<P1_PreplotLine_ArcSegmentRecord> e{d};
                registerRefs_N13(e, refs, variants);
            });
        }
        // All points form one vector that is registered and checked as a whole, so 3 or 5000
        // points take up a single line number. Both steps must be given this same vector, as the
        // check works on the entities that were registered.
        auto n11 = std::make_shared<std::vector<P1_PreplotLine_SinglePositionRecord>>();
        for (int i = 0; i < n11Points; ++i) {
            P1_PreplotLine_SinglePositionRecord p;
            p.preplotLineReferenceNumber = 10;
            p.segmentNumber = 1;
            p.preplotPointNumber = text(std::to_string(1001 + i));
            p.crsACoordinate1 = text("500000.0");
            p.crsACoordinate2 = text(std::to_string(6000000 + 25 * i) + ".0");
            p.crsBCoordinate1 = text("3.0");
            p.crsBCoordinate2 = text("54.1");
            // The second point gets two values where the preplot type defines one, which leads to
            // "1 additional fields expected but 2 given".
            p.recordExtensionFields = REF::fromText(extraExtensionValue && i == 1 ? "20.5;21.5" : "20.5");
            if (coordinate3On2D && i == 2)
                p.crsACoordinate3 = text("-12.0");
            n11->push_back(p);
        }
        step([&] { registerRefs_N11(*n11, refs, variants); });
        const int n11Line = line;
        // The header ends: the deferred checks run in file order.
        line = n11Line - 1;
        step([&] { checkRecord_N11(*n11, refs, variants); });
        // Holds for every variant, with or without planted faults: the second A coordinate ends up
        // typed through preplot type 1, CRS 2 and unit 1, whose data type is DT_FLOAT.
        EXPECT_EQ((*n11)[0].crsACoordinate2.getDataType(), DT_FLOAT);
        // Counted after the check, so that entries added by either step would be seen.
        registryEntries = refs.entryCount() + variants.entryCount();
        return found;
    }
};

}  // namespace

TEST(PxRecordRefsP1Test, ScenarioFileRegistersWithoutMessages)
{
    EXPECT_EQ(ScenarioFile{}.read(), std::vector<ScenarioFile::LineMessages>{});
}

// The distance and angular units of a preplot type are optional: a type
// without them is complete until a segment record needs them.
TEST(PxRecordRefsP1Test, PreplotTypeUnitsAreNeededOnlyBySegmentRecords)
{
    using LM = ScenarioFile::LineMessages;
    ScenarioFile noUnits, arc, arcWithoutUnits;
    noUnits.noUnitsOnPreplotType = true;
    arc.arcSegment = true;
    // Sets both flags, giving the one combination in which the missing units matter. The two files
    // before it show that neither flag alone leads to a message.
    arcWithoutUnits.noUnitsOnPreplotType = arcWithoutUnits.arcSegment = true;
    EXPECT_EQ(noUnits.read(), std::vector<LM>{});
    EXPECT_EQ(arc.read(), std::vector<LM>{});
    EXPECT_EQ(arcWithoutUnits.read(),
              (std::vector<LM>{{18,
                                {},
                                {"Cannot find data type for preplot record point distance type 1",
                                 "Cannot find data type for preplot record angular type 1"}}}));
}

TEST(PxRecordRefsP1Test, DataLinesDoNotGrowTheRegistries)
{
    ScenarioFile few, many;
    // Points 1001 to 6000 run past the last point number 1003 of the preplot line, and the file is
    // still expected to give no message.
    many.n11Points = 5000;
    EXPECT_EQ(few.read(), std::vector<ScenarioFile::LineMessages>{});
    EXPECT_EQ(many.read(), std::vector<ScenarioFile::LineMessages>{});
    // Without this the comparison below would also hold if both counts were zero.
    EXPECT_GT(few.registryEntries, 0u);
    EXPECT_EQ(many.registryEntries, few.registryEntries);
}

TEST(PxRecordRefsP1Test, ScenarioFileWithPlantedFaults)
{
    using LM = ScenarioFile::LineMessages;
    struct Case {
        const char* name;
        ScenarioFile file;
        std::vector<LM> expected;
    };
    // Each file carries a single fault, so its expected list shows that the fault is reported on
    // its own line and sets off no further messages on later ones.
    ScenarioFile before, noUnit, threeD, unitName, epsgDate, extension;
    before.crsUsedBeforeDefinition = true;
    noUnit.axisWithoutUnit = true;
    threeD.coordinate3On2D = true;
    unitName.wrongUnitName = true;
    epsgDate.blankEPSGDate = true;
    extension.extraExtensionValue = true;
    // Lines: 1 IOGP, 2-3 units, 4-7 CRS 1 (HC,1,3,0, HC,1,6,0, two axes),
    // 8-11 CRS 2, 12-15 CRS 3, 16 H1,4,0,0, 17 N1,0, 18 N1,1.
    const Case cases[] = {
        {"CRS used before its definition", before, {{12, {"Reference CRSREF value 3 is not defined"}, {}}}},
        {"axis without unit", noUnit, {{15, {"Reference UNITREF is blank"}, {"UNITREF is blank"}}}},
        {"coordinate 3 on a 2-D CRS",
         threeD,
         {{18, {"Field 24 \"CRS A Coordinate 3\"  is given but the referenced CRS only has 2 dimensions"}, {}}}},
        {"wrong unit name",
         unitName,
         {{10,
           {"Field 13 \"Units of Measure Name\" , name for UNITREF 1 :\n    expected: \"metre\"\n"
            "    found:    \"metres\""},
           {}}}},
        {"blank EPSG date",
         epsgDate,
         {{8, {"Mandatory Field 10 \"Date of EPSG-compliant database referenced\"  is blank"}, {}}}},
        {"two values for one definition",
         extension,
         {{18, {"1 additional fields expected but 2 given"}, {}}}},
    };
    // The case name is added to the output because all cases share this one assertion.
    for (const Case& c : cases)
        EXPECT_EQ(c.file.read(), c.expected) << c.name;
}

TEST(PxRecordRefsP1Test, ReceiverGroupSectionsAreRanges)
{
    PxRecordsRefData refs(1);
    PxRecordsVariantData variants;
    // The group number type of record type 1 has to be known before the sections are registered,
    // since the bounds arrive as untyped text.
    variants.setReceiverRecordGroupNumberDataType(1, DT_INTEGER);
    refs.defineRef(P1RXTYPEREF, 1, true);
    std::vector<P1_SeismicReceiverGroupDefinition> sections(3);
    // An ordinary section, one with a blank first number, and one running downwards. The first
    // spans two billion numbers, so it could hardly be kept as single entries.
    const char* bounds[3][2] = {{"1", "2000000000"}, {"", "5"}, {"-7", "-9"}};
    for (int i = 0; i < 3; ++i) {
        sections[i].recordTypeNumber = 1;
        sections[i].streamerReferenceNumber = 4;
        sections[i].groupNumberOfFirstSeismicReceiverGroupInRegularSection = text(bounds[i][0]);
        sections[i].groupNumberOfLastSeismicReceiverGroupInRegularSection = text(bounds[i][1]);
    }
    registerRefs_H1220(sections, refs, variants);
    EXPECT_FALSE(refs.hasMessages());
    // The section from -7 to -9 contains -8, so the order of its bounds doesn't matter. The
    // numbers -10 and -6 just outside it, and 0 between the sections, stay undefined. With false
    // as last argument a failed lookup leaves no message, which the take() further down depends
    // on.
    for (int n : {1, 1000000, 2000000000, -8, -7, -9, 5})
        EXPECT_TRUE(refs.checkRefDefined(GROUPREF, n, false)) << n;
    for (int n : {0, -10, -6})
        EXPECT_FALSE(refs.checkRefDefined(GROUPREF, n, false)) << n;
    EXPECT_FALSE(refs.checkRefDefined(GROUPREF, BLANK, false));
    // Registering the sections also links streamer 4 to receiver record type 1; the preplot points
    // below get their group number type over this link.
    EXPECT_EQ(refs.streamerRecordType(4), 1);

    // A streamer preplot point takes the group type of its streamer's
    // receiver record type; a blank group number is reported as blank.
    std::vector<P1_Receiver_streamermountedpreplotline_pointpositionrecorddefinition> points(2);
    for (auto& p : points) {
        p.preplotLineReferenceNumber = 10;
        p.segmentNumber = 1;
        p.streamerReferenceNumber = 4;
    }
    points[0].receiverGroupNumber = text("12");
    points[1].receiverGroupNumber = text("");
    refs.defineRef(PREPLOTREF, 10, true);
    refs.defineRefNumber(PPSEGREF, 1);
    refs.defineRef(OBJREF, 4, true);
    variants.setLinePreplotType(10, 1);
    variants.setPreplotRecordPointNumberDataType(1, DT_INTEGER);
    variants.setPreplotRecordTypeCRS(1, 1, 2);
    variants.setPreplotRecordTypeCRS(1, 2, 0);
    variants.setCRSDimensions(2, 2);
    variants.setCRSDimensions(0, 0);
    variants.setCoordinateDataType(2, 1, DT_FLOAT);
    variants.setCoordinateDataType(2, 2, DT_FLOAT);
    points[0].crsACoordinate1 = text("1");
    points[0].crsACoordinate2 = text("2");
    points[1].crsACoordinate1 = text("1");
    registerRefs_N16(points, refs, variants);
    // Both messages come from the second point, which has a blank group and only one of two
    // coordinates. Group 12 of the first point lies between 1 and 2000000000 and passes.
    EXPECT_EQ(take(refs), (Messages{"Reference GROUPREF is blank",
                                    "Field 18 \"CRS A Coordinate 2\"  is not given but the referenced CRS requires it"}));
    EXPECT_EQ(points[0].receiverGroupNumber.getDataType(), DT_INTEGER);
}

// "Area Excluded from Perimeter" names a perimeter and "File Version
// Associated with Perimeter" a file version by their value; the attribute
// number itself is no perimeter or version.
TEST(PxRecordRefsP1Test, PerimeterAttributesCheckWhatTheirValueNames)
{
    struct Case {
        std::int32_t attribute;
        const char* name;
        const char* value;
        Messages expected;
    } cases[] = {
        {2, "Area Excluded from Perimeter", "7", {}},
        {2, "Area Excluded from Perimeter", "9", {"Reference PERIMREF value 9 is not defined"}},
        {5, "File Version Associated with Perimeter", "3", {}},
        {5, "File Version Associated with Perimeter", "5", {"Reference VERREF value 5 is not defined"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.value);
        // New registries for each case, so that definitions and messages don't carry over to the
        // next one.
        PxRecordsRefData refs(1);
        refs.setFormatVersion(2.0);
        PxRecordsVariantData variants;
        refs.defineRef(PERIMREF, 1, true);
        refs.defineRef(PERIMREF, 7, true);
        refs.defineRef(VERREF, 3, true);
        // Numbers 2 and 5 are defined as attributes only. If the attribute number were looked up
        // as a perimeter or version, the cases with the defined values 7 and 3 would give a
        // message too.
        refs.defineRefNumber(PERIMATTREF, c.attribute);
        P1_M1SurveyPerimeterAttributes e;
        e.attributeName = c.name;
        e.perimeterNumber = {1};
        e.attributeReferenceNumber = c.attribute;
        e.attributeValue = text(c.value);
        std::vector<P1_M1SurveyPerimeterAttributes> entities{e};
        registerRefs_H1501(entities, refs, variants);
        EXPECT_EQ(take(refs), c.expected);
    }
}

TEST(PxRecordRefsP1Test, PositionRecords)
{
    PxRecordsRefData refs(1);
    PxRecordsVariantData variants;
    refs.defineRef(OBJREF, 1, true);
    refs.addNameRef(OBJNAME, "V1");
    refs.setObjectName(1, "V1");
    refs.defineRef(OBJREF, 2, true);
    refs.setObjectName(2, "S1");
    refs.addNameRef(OBJNAME, "S1");
    refs.defineRef(P1TYPEREF, 1, true);
    variants.setPositionPointNumberDataType(1, DT_INTEGER);
    variants.setPositionRecordTypeTRS(1, 1);
    variants.setTRSDataType(1, DT_DATE_TIME);
    // Only the first CRS slot is in use, with the two-dimensional CRS 5. The blank slots 2 and 3
    // mean that coordinates given for them are reported.
    variants.setPositionRecordTypeCRS(1, 1, 5);
    variants.setPositionRecordTypeCRS(1, 2, BLANK);
    variants.setPositionRecordTypeCRS(1, 3, BLANK);
    variants.setCRSDimensions(5, 2);
    variants.setCoordinateDataType(5, 1, DT_FLOAT);
    variants.setCoordinateDataType(5, 2, DT_FLOAT);
    variants.setPositionQualityLinearUnit(1, 1);
    variants.setPositionQualityAngleUnit(1, 2);
    variants.setUnitDataType(1, DT_FLOAT);
    variants.setUnitDataType(2, DT_DEGREE_MINUTE);

    P1_PositionRecord p;
    p.recordTypeNumber = 1;
    // Two objects but one short name: the name is missing for object 2, so an empty name is
    // compared with the registered "S1".
    p.objectReferenceNumber = {1, 2};
    p.objectShortName = {"V1"};
    p.acquisitionPointNumber = text("1001");
    p.time = text("2024:01:02:03:04:05.5");
    p.crsACoordinate1 = text("10.5");
    p.crsACoordinate2 = text("20.5");
    p.crsBCoordinate1 = text("1");
    p.errorEllipseHorizontalSemiMajorAxisOrRadialErrorEstimate = text("1.5");
    p.errorEllipseHorizontalAzimuth = text("45");
    std::vector<P1_PositionRecord> positions{p};
    registerRefs_P1(positions, refs, variants);
    EXPECT_EQ(take(refs),
              (Messages{"OBJREF 2 does not match object name \"\", expected \"S1\"",
                        "Field 16 \"CRS B Coordinate 1\"  is given but this CRS is not being used"}));
    EXPECT_FALSE(variants.hasMessages());
    // The vector holds a copy of the record, so the types have to be read from its element and not
    // from p. Fields that were left blank here keep DT_NONE, while the two error estimates take
    // different types, DT_FLOAT through unit 1 and DT_DEGREE_MINUTE through unit 2.
    const auto& e = positions[0];
    EXPECT_EQ(e.preplotPointNumber.getDataType(), DT_NONE);
    EXPECT_EQ(e.acquisitionPointNumber.getDataType(), DT_INTEGER);
    EXPECT_EQ(e.time.getDataType(), DT_DATE_TIME);
    EXPECT_EQ(e.crsACoordinate2.getDataType(), DT_FLOAT);
    EXPECT_EQ(e.errorEllipseHorizontalSemiMajorAxisOrRadialErrorEstimate.getDataType(), DT_FLOAT);
    EXPECT_EQ(e.errorEllipseHorizontalAzimuth.getDataType(), DT_DEGREE_MINUTE);
    EXPECT_EQ(e.errorEllipseVerticalAxisOrHeightErrorEstimate.getDataType(), DT_NONE);

    // S1 types its preplot point number in any case.
    P1_FiredEnergySourcePositionRecord s;
    s.recordTypeNumber = 1;
    s.objectReferenceNumber = {1};
    s.objectShortName = {"V1"};
    s.time = text("2024:01:02:03:04:05.5");
    s.crsACoordinate1 = text("10.5");
    s.crsACoordinate2 = text("20.5");
    std::vector<P1_FiredEnergySourcePositionRecord> sources{s};
    registerRefs_S1(sources, refs, variants);
    EXPECT_FALSE(refs.hasMessages());
    EXPECT_EQ(sources[0].preplotPointNumber.getDataType(), DT_INTEGER);
}

TEST(PxRecordRefsP1Test, ReceiverRecordsCountAndEdits)
{
    PxRecordsRefData refs(1);
    refs.setFormatVersion(2.0);
    PxRecordsVariantData variants;
    refs.defineRef(OBJREF, 3, true);
    refs.addNameRef(OBJNAME, "RX");
    refs.setObjectName(3, "RX");
    refs.defineRef(P1RXTYPEREF, 2, true);
    refs.setMaxReceivers(2, 4);
    // All three CRS slots point to CRS 0, which gets zero dimensions below, so the receivers need
    // no coordinates and only the facts under test can lead to messages.
    for (auto [key, value] : {std::pair{1, 0}, {2, 0}, {3, 0}})
        variants.setReceiverRecordTypeCRS(2, key, value);
    variants.setCRSDimensions(0, 0);
    variants.setReceiverPointNumberDataType(2, DT_INTEGER);
    variants.setReceiverRecordTypeTRS(2, 1);
    variants.setTRSDataType(1, DT_DATE_TIME);
    variants.setReceiverRecordGroupNumberDataType(2, DT_INTEGER);
    variants.setReceiverQualityLinearUnit(2, 1);
    variants.setReceiverQualityAngleUnit(2, 2);
    // One more than the maximum of 4 set for record type 2. The excess gives one message for the
    // whole set, and the fifth record is still typed.
    std::vector<P1_ReceiverPositionRecord> receivers(5);
    for (auto& r : receivers) {
        r.recordTypeNumber = 2;
        r.objectReferenceNumber = 3;
        r.objectShortName = "RX";
        r.time = text("2024:01:02:03:04:05.5");
        r.receiverGroupNumber = text("7");
    }
    registerRefs_R1(receivers, refs, variants);
    EXPECT_EQ(take(refs), Messages{"Max number of receivers per record for P1RXTYPEREF 2 is 4 but found 5"});
    EXPECT_FALSE(variants.hasMessages());
    EXPECT_EQ(receivers[4].receiverGroupNumber.getDataType(), DT_INTEGER);

    // K1,1: blank group numbers are optional; a user object type code
    // defined by an object summary passes.
    refs.defineRefNumber(OBJTYPEREF, 150);
    variants.setPositionPointNumberDataType(1, DT_INTEGER);
    P1_ReceiverEditsRecord edit;
    edit.objectReferenceNumber = 3;
    edit.objectShortName = "RX";
    edit.objectTypeReferenceCode = 150;
    edit.recordTypeNumber = 1;
    // Only the upper group number is given. The blank lower one passes, whereas 9 is looked up and
    // reported because no group was defined. Group 7 of the receiver records above gave no such
    // message.
    edit.toReceiverGroupNumber = text("9");
    std::vector<P1_ReceiverEditsRecord> edits{edit};
    registerRefs_K11(edits, refs, variants);
    EXPECT_EQ(take(refs), Messages{"Reference GROUPREF value 9 is not defined"});
}

// The relation record definition keeps its extension field definitions,
// and the relation records decode their fields by them.
TEST(PxRecordRefsP1Test, RelationRecordsDecodeTheirDefinitionsFields)
{
    PxRecordsRefData refs(1);
    refs.setFormatVersion(2.0);
    PxRecordsVariantData variants;
    refs.defineRef(P1TYPEREF, 1, true);
    refs.defineRef(P1RXTYPEREF, 2, true);
    refs.defineRef(PRODSYSREF, 1, true);
    refs.defineRef(UNITREF, 1, true);
    variants.setUnitDataType(1, DT_FLOAT);
    variants.setPositionPointNumberDataType(1, DT_INTEGER);
    variants.setReceiverPointNumberDataType(2, DT_INTEGER);

    // The definition record and the relation records have separate expectations, because a wrong
    // count in the definition need not disturb the decoding.
    struct Case {
        const char* name;
        std::int32_t declared;
        std::vector<REFDefinition> definitions;
        Messages definitionMessages;
        Messages relationMessages;
    };
    const Case cases[] = {
        {"two definitions", 2, {definition(1, "Offset", 1), definition(2, "Remark", 0)}, {}, {}},
        {"count differs", 3, {definition(1, "Offset", 1), definition(2, "Remark", 0)},
         {"3 extension field definitions expected but 2 given"}, {}},
        {"none declared", 0, {}, {}, {"0 additional fields expected but 2 given"}},
    };
    // The registries are shared by all cases, so each case gets a record type of its own: 11, 12
    // and 13.
    std::int32_t type = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        P1_X1RelationRecordDefinition d;
        d.recordTypeNumber = ++type;
        d.sourceRecordTypeNumber = 1;
        d.receiverRecordTypeNumber = 2;
        d.numberOfRecordExtensionFieldsRecordedPerPositionRecord = c.declared;
        d.recordExtensionFieldDefinition = c.definitions;
        std::vector<P1_X1RelationRecordDefinition> definitions{d};
        registerRefs_H1300(definitions, refs, variants);
        EXPECT_EQ(take(refs), c.definitionMessages);

        P1_ReceiverRelationRecord x;
        x.recordTypeNumber = type;
        x.systemReferenceNumber = 1;
        x.sourceAcqPointNumber = text("101");
        x.fromReceiverAcqPointNumber = text("1");
        x.toReceiverAcqPointNumber = text("9");
        // Two values are given in every case. They are measured against the definitions that were
        // kept and not the declared number: with 3 declared and 2 defined they pass, with none
        // defined they are reported.
        x.recordExtensionFields.values = {text("12.5"), text("moved")};
        std::vector<P1_ReceiverRelationRecord> receivers{x};
        registerRefs_X10(receivers, refs, variants);
        EXPECT_EQ(take(refs), c.relationMessages);
        EXPECT_FALSE(variants.hasMessages());
        // Values can be compared only where definitions existed to decode them by.
        if (c.relationMessages.empty()) {
            EXPECT_EQ(receivers[0].recordExtensionFields.values[0].getValue(), 12.5);
            EXPECT_EQ(receivers[0].recordExtensionFields.values[1].getDataType(), DT_TEXT);
        }

        P1_SourceRelationRecord s;
        s.recordTypeNumber = type;
        s.systemReferenceNumber = 1;
        // The source relation uses the same record type, so the same definitions have to serve
        // both kinds of relation record and give the same messages.
        s.recordExtensionFields.values = {text("3.25"), text("note")};
        std::vector<P1_SourceRelationRecord> sources{s};
        registerRefs_X11(sources, refs, variants);
        EXPECT_EQ(take(refs), c.relationMessages);
    }
}

// Position (H1,1,0,0) and receiver (H1,2,0,0) record types of the same
// number, with their quality definitions: each fills its own kind's maps,
// and the receiver type its group number type and receiver count.
TEST(PxRecordRefsP1Test, PositionAndReceiverRecordTypesKeepTheirOwnFacts)
{
    PxRecordsRefData refs(1);
    refs.setFormatVersion(2.0);
    PxRecordsVariantData variants;
    for (std::int32_t crs : {5, 6, 7, 8})
        refs.defineRef(CRSREF, crs, true);
    for (std::int32_t trs : {1, 2})
        refs.defineRef(TRSREF, trs, true);
    for (std::int32_t unit : {1, 2, 3, 4})
        refs.defineRef(UNITREF, unit, true);
    // Drops whatever the setup may have left, so that the next take() shows the messages of the
    // two type definitions alone.
    take(refs);

    // Type 3 of either kind, with CRSs A and B, a TRS and a point number type.
    const auto typeDefinition = [](auto d, std::int32_t crsA, std::int32_t crsB, std::int32_t trs,
                                   std::int32_t pointType) {
        // The record is taken by value, so fields set by the caller beforehand, such as the
        // receiver count, are kept. The template parameter lets one helper serve both kinds, which
        // share these field names.
        d.recordTypeNumber = 3;
        d.crsANumber = crsA;
        d.crsBNumber = crsB;
        d.crsCNumber = BLANK;
        d.trsNumber = trs;
        d.pointNumberFormatCode = pointType;
        d.numberOfRecordExtensionFieldsRecordedPerRecord = 0;
        return std::vector{d};
    };
    const auto qualityDefinition = [](auto d, std::int32_t linearUnit, std::int32_t angleUnit) {
        d.recordTypeNumber = 3;
        d.errorEllipseLinearUnitCode = linearUnit;
        d.errorEllipseAngleUnitCode = angleUnit;
        d.numberOfAdditionalQualityMeasuresRecordedPerRecord = 0;
        return std::vector{d};
    };
    // Every fact differs between the two kinds: CRSs 5 and 6 against 7 and 8, TRS 1 against 2,
    // DT_INTEGER against DT_FLOAT. As both use number 3, a value stored under the wrong kind would
    // show up in the comparisons below.
    auto positions = typeDefinition(P1_P1S1PositionRecordTypeDefinitions{}, 5, 6, 1, DT_INTEGER);
    registerRefs_H1100(positions, refs, variants);
    P1_R1ReceiverRecordTypeDefinition receiver;
    receiver.receiverGroupNumberFormatCode = DT_INTEGER;
    receiver.maximumReceiversPerFileRecordLine = 2;
    auto receivers = typeDefinition(receiver, 7, 8, 2, DT_FLOAT);
    registerRefs_H1200(receivers, refs, variants);
    EXPECT_EQ(take(refs), Messages{});

    P1_P1S1PositionRecordQualityDefinition positionQuality;
    positionQuality.confidenceLevel = 95;
    auto positionQualities = qualityDefinition(positionQuality, 1, 2);
    registerRefs_H1101(positionQualities, refs, variants);
    auto receiverQualities = qualityDefinition(P1_R1ReceiverRecordQualityDefinition{}, 3, 4);
    registerRefs_H1201(receiverQualities, refs, variants);
    EXPECT_EQ(take(refs), Messages{});

    for (std::int32_t type : {P1TYPEREF, P1TYPEREF_QUALITY, P1RXTYPEREF, P1RXTYPEREF_QUALITY})
        EXPECT_TRUE(refs.checkRefDefined(type, 3, false)) << type;
    // Slot 1 holds CRS A and slot 2 holds CRS B of the definition.
    EXPECT_EQ(variants.positionRecordTypeCRS(3, 1), 5);
    EXPECT_EQ(variants.positionRecordTypeCRS(3, 2), 6);
    EXPECT_EQ(variants.receiverRecordTypeCRS(3, 1), 7);
    EXPECT_EQ(variants.receiverRecordTypeCRS(3, 2), 8);
    EXPECT_EQ(variants.positionRecordTypeTRS(3), 1);
    EXPECT_EQ(variants.receiverRecordTypeTRS(3), 2);
    EXPECT_EQ(variants.positionPointNumberDataType(3), DT_INTEGER);
    EXPECT_EQ(variants.receiverPointNumberDataType(3), DT_FLOAT);
    EXPECT_EQ(variants.receiverRecordGroupNumberDataType(3), DT_INTEGER);
    EXPECT_EQ(variants.positionQualityLinearUnit(3), 1);
    EXPECT_EQ(variants.positionQualityAngleUnit(3), 2);
    EXPECT_EQ(variants.receiverQualityLinearUnit(3), 3);
    EXPECT_EQ(variants.receiverQualityAngleUnit(3), 4);
    EXPECT_FALSE(variants.hasMessages());
    // The maximum of 2 is itself allowed; 3 is the first count that fails.
    EXPECT_TRUE(refs.checkReceiverCount(3, 2));
    EXPECT_FALSE(refs.checkReceiverCount(3, 3));
}
