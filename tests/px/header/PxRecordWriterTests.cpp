/*
 * Checks how record entities become comma-separated lines, from the static text helpers of
 * PxRecord_out up to whole records. An entity is filled, or left at its constructor values, and
 * handed to its writer, whose formatLine gives the line for a revision code; px11RecordLine does
 * the same for an entity made from its kind number. Codes 0, 1 and 2 select the layouts of the
 * schema, and code 3 leaves some kinds with their identifier alone. Missing values become empty
 * fields that keep their separators, so the tests can address a field by its position.
 */
#include "foundation/DateTimeUtils.h"
#include "foundation/StringUtils.h"
#include "px/header/Px11EntitiesHC.h"
#include "px/header/Px11EntitiesP1.h"
#include "px/header/Px11EntitiesP6.h"
#include "px/header/Px11EntityAccess.h"
#include "px/header/Px11RecordSchema.h"
#include "px/header/PxRecordWriters.h"
#include "px/values/Px11RecordDefinitions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Domain;
using namespace Domain::Px11;

namespace {

// The integer and floating-point values that stand for "no value"; the writers turn both into
// empty text.
constexpr std::int32_t INT_NONE = PX11_INTEGER_NONE;
constexpr double DOUBLE_NONE = PX11_DOUBLE_NONE;

// Counts separators and adds one, so an empty line counts as one field and has to be tested
// separately. The count is right where commas inside values are escaped, which does not hold for
// comment texts.
std::size_t fieldCount(const std::string& line)
{
    return static_cast<std::size_t>(std::count(line.begin(), line.end(), ',')) + 1;
}

// Splits at each comma and keeps empty fields, the last one included: "a,b," gives "a", "b" and
// "". The checks on trailing empty fields rest on this.
std::vector<std::string> fieldsOf(const std::string& line)
{
    std::vector<std::string> fields;
    std::size_t from = 0;
    for (;;) {
        const std::size_t at = line.find(',', from);
        fields.push_back(line.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos)
            return fields;
        from = at + 1;
    }
}

// A writer of one kind for text operations that depend on the kind.
class KindWriter final : public PxRecord_out {
public:
    using PxRecord_out::PxRecord_out;
    // The tests using this class call the base class helpers that depend on the kind, so the body
    // of a line can stay empty.
    std::string write(std::int32_t) const override { return {}; }
};

// Builds a definition with fixed list numbers and unit, so definition(3, "C") is always written as
// "3;1&2;C;4".
REFDefinition definition(std::int32_t number, std::string name)
{
    REFDefinition d;
    d.number = number;
    d.numbers = {1, 2};
    d.name = std::move(name);
    d.unitRef = 4;
    d.isSet = true;
    return d;
}

}  // namespace

TEST(PxRecordOutTest, IntegerAndFloatTexts)
{
    EXPECT_EQ(PxRecord_out::integerText(INT_NONE), "");
    EXPECT_EQ(PxRecord_out::integerText(-5), "-5");
    // Zero is a value like any other and must not be taken for a missing one.
    EXPECT_EQ(PxRecord_out::integerText(0), "0");

    struct Case {
        double value;
        std::int32_t code;
        const char* text;
    };
    // Codes 1, 2, 6, 9 and 14 set the number of decimals; the other codes listed fall back to six.
    // Trailing zeros are cut but one decimal stays, so 2.0 under code 6 reads "2.0". Code 14 also
    // stops at 15 significant digits: 1234.56789012345678 has four before the point and keeps
    // eleven after it.
    const Case cases[] = {
        {2.0, 6, "2.0"},
        {0.5, 1, "0.5"},
        {6378137.0, 6, "6378137.0"},
        {298.257223563, 9, "298.257223563"},
        {1.987, 2, "1.99"},
        {1.5, 14, "1.5"},
        {12345.678, 14, "12345.678"},
        {-12345.678, 14, "-12345.678"},  // the 14-decimal pattern, but no binary noise
        {0.017453292519943295, 14, "0.01745329251994"},
        {3.14159265358979 / 180.0, 14, "0.01745329251994"},
        {1.0 / 3.0, 14, "0.33333333333333"},
        {1.0 / 3.0, 0, "0.333333"},
        {1.0 / 3.0, 11, "0.333333"},
        {1.0 / 3.0, 12, "0.333333"},
        {1.0 / 3.0, 13, "0.333333"},
        {1.0 / 3.0, 15, "0.333333"},
        {1.0 / 3.0, -1, "0.333333"},
        {1234.56789012345678, 14, "1234.56789012346"},
        {0.00000004, 6, "0.0"},
        {-0.00000004, 6, "0.0"},  // never "-0"
        {0.25, 1, "0.3"},         // half-up
        {-0.25, 1, "-0.2"},       // half-up, towards plus infinity
        {1e20, 6, "100000000000000000000.0"},
        {DOUBLE_NONE, 1, ""},
        {DOUBLE_NONE, 14, ""},
        {std::numeric_limits<double>::quiet_NaN(), 6, ""},
        {std::numeric_limits<double>::infinity(), 6, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PxRecord_out::floatText(c.value, c.code), c.text) << c.value << " code " << c.code;
}

TEST(PxRecordOutTest, DateTimeAndListTexts)
{
    EXPECT_EQ(PxRecord_out::dateText(0.0), "");
    EXPECT_EQ(PxRecord_out::dateText(Utils::encodeDate(2024, 5, 17)), "2024:05:17");
    // Zero means different things to the two helpers: as a date it is missing and gives empty
    // text, as a time it is midnight.
    EXPECT_EQ(PxRecord_out::timeText(0.0), "00:00:00");
    // The whole days are ignored and the fraction is the time: 0.5521875 of a day is 13.2525
    // hours, which is 13:15:09.
    EXPECT_EQ(PxRecord_out::timeText(45429.5521875), "13:15:09");
    EXPECT_EQ(PxRecord_out::timeText(Utils::encodeTime(13, 15, 9, 999)), "13:15:09");
    // 0.4 of a millisecond past 23:59:59.999 must still read 23:59:59. Milliseconds are cut off,
    // as rounding up would run into the next day.
    EXPECT_EQ(PxRecord_out::timeText(Utils::encodeTime(23, 59, 59, 999) + 0.4 / 86400000.0), "23:59:59");

    EXPECT_EQ(PxRecord_out::integerListText({4, 7}), "4&7");
    EXPECT_EQ(PxRecord_out::integerListText({INT_NONE}), "");
    EXPECT_EQ(PxRecord_out::integerListText({}), "");
    // A missing number is dropped together with its separator, whereas an empty text in the next
    // check keeps its place and leaves a leading '&'.
    EXPECT_EQ(PxRecord_out::floatListText({12.5, DOUBLE_NONE, 25.0}), "12.5&25.0");
    EXPECT_EQ(PxRecord_out::textListText({"", "GB"}), "&GB");
    EXPECT_EQ(PxRecord_out::textListText({"a,b", "c&d", "e\nf"}), "a\\u002Cb&c\\u0026d&ef");

    EXPECT_EQ(PxRecord_out::refDefinitionListText({}), "");
    // Definitions are joined by commas, so each becomes a field of its own in the record. Inside
    // one, semicolons part the number, the list of numbers, the name and the unit, and '&' joins
    // the list.
    EXPECT_EQ(PxRecord_out::refDefinitionListText({definition(1, "Depth"), definition(2, "Speed")}),
              "1;1&2;Depth;4,2;1&2;Speed;4");
    REF ref;
    // The empty value in the middle keeps its place between two semicolons, so the values after it
    // still line up with their definitions.
    ref.values = {Variant(std::string("1.5"), 0), Variant(), Variant(std::string("a\rb"), 4)};
    EXPECT_EQ(PxRecord_out::refText(ref), "1.5;;ab");
}

TEST(PxRecordOutTest, VariantTexts)
{
    EXPECT_EQ(PxRecord_out::variantText(Variant(), 0), "");
    // -2147483648 counts as no value for both types tried here, and the requested number of
    // decimals makes no difference.
    EXPECT_EQ(PxRecord_out::variantText(Variant(-2147483648.0, 2), 14), "");
    EXPECT_EQ(PxRecord_out::variantText(Variant(-2147483648.0, 1), 0), "");
    const Variant third(1.0 / 3.0, 2);
    EXPECT_EQ(PxRecord_out::variantText(third, 14), "0.33333333333333");
    // Code 0 leaves the formatting to the Variant, while 14 in the check above applies the float
    // pattern to the number.
    EXPECT_EQ(PxRecord_out::variantText(third, 0), third.getText());
    // A Variant holding text is written as it stands, so "5" does not become "5.0" under code 14.
    EXPECT_EQ(PxRecord_out::variantText(Variant(std::string("5"), 1), 14), "5");
    EXPECT_EQ(PxRecord_out::variantText(Variant(std::string("line\r\nbreak"), 4), 0), "linebreak");
}

TEST(PxRecordOutTest, TextConversionByKind)
{
    // The bytes are UTF-8 for a degree sign and a u with umlaut. They try three outcomes under
    // kind 7: the comma, the colon and the degree sign are escaped, while the umlaut and the line
    // break are dropped.
    const std::string text = "a,b:c\xC2\xB0 d\xC3\xBC\n";
    EXPECT_EQ(KindWriter(7).textOrConverted(text), "a\\u002Cb\\u003Ac\\u00B0 d");
    // Kind 4 keeps separators and non-ASCII characters as they are and loses just the line break.
    EXPECT_EQ(KindWriter(4).textOrConverted(text), "a,b:c\xC2\xB0 d\xC3\xBC");
    EXPECT_EQ(KindWriter(5).textOrConverted("x;y&z"), "x;y&z");
}

TEST(PxRecordOutTest, DescriptionTexts)
{
    struct Case {
        std::int32_t kind;
        std::int32_t revision;
        bool dynamic;
        const char* own;
        const char* expected;
    };
    // The description can depend on the kind, the revision and the dynamic flag. Kind 33 has one
    // fixed text whatever the entity holds, kinds 26 and 32 change their wording at revision 2,
    // and kind 27 heeds the flag from revision 2 on. Kind 7 ignores the flag and keeps its own
    // text.
    const Case cases[] = {
        {32, 2, false, "Projection or Conversion", "Projection"},
        {32, 0, false, "Projection or Conversion", "Map Projection"},
        {32, 1, false, "Projection or Conversion", "Map Projection"},
        {33, 2, false, "x", "Projection Method"},
        {33, 0, false, "x", "Projection Method"},
        {26, 2, false, "Base CRS Details", "Base CRS Details"},
        {26, 0, false, "Base CRS Details", "Base Geographic CRS"},
        {26, 1, false, "Base CRS Details", "Base Geographic CRS"},
        {27, 2, true, "Geodetic Datum", "Dynamic Geodetic Datum"},
        {27, 3, true, "Geodetic Datum", "Dynamic Geodetic Datum"},
        {27, 2, false, "Geodetic Datum", "Geodetic Datum"},
        {27, 1, true, "Geodetic Datum", "Geodetic Datum"},
        {7, 2, true, "Project Name", "Project Name"},
    };
    for (const Case& c : cases) {
        const std::string text = KindWriter(c.kind).descriptionText(c.revision, c.own, c.dynamic);
        // Descriptions are filled with blanks to 50 characters, so "Project Name" with its 12
        // characters gets 38.
        EXPECT_EQ(text, std::string(c.expected) + std::string(50 - std::string(c.expected).size(), ' '))
            << c.kind << " rev " << c.revision;
    }
    const std::string sixty(60, 'x');
    // Padding never shortens: a text longer than 50 characters is written whole.
    EXPECT_EQ(KindWriter(7).descriptionText(2, sixty, false), sixty);
    // Escaping comes before padding. "a,b" grows to 8 characters and then gets 42 blanks; padded
    // first, it would end up 55 characters long.
    EXPECT_EQ(KindWriter(7).descriptionText(2, "a,b", false), Utils::pad50("a\\u002Cb", false));
    EXPECT_FALSE(PxRecord_out::hasValue(DOUBLE_NONE));
    EXPECT_TRUE(PxRecord_out::hasValue(2010.0));
}

// Field numbers of every written record follow schema order without gaps,
// so the writers can take the layout of each revision from the schema.
TEST(PxRecordWritersTest, SchemaLayoutsAreConsecutive)
{
    // Counts the kinds that have a writer, so that the total checked at the end shows the loop did
    // not skip its work.
    std::int32_t writers = 0;
    for (std::int32_t kind = 1; kind <= PX11_RECORD_KIND_COUNT; ++kind) {
        if (!px11HasRecordWriter(kind))
            continue;
        ++writers;
        const Px11RecordSchema* schema = px11RecordSchema(kind);
        ASSERT_NE(schema, nullptr);
        for (std::int32_t revision = 0; revision <= 2; ++revision) {
            // Zero until the first field present in this revision has been seen, so a layout may
            // start at whatever number it has and just the steps after it are checked.
            std::int32_t previous = 0;
            for (const Px11FieldSchema& field : schema->fields) {
                const std::int32_t number = field.fieldNumber(revision);
                // A 0 marks a field that this revision lacks. It is passed over without touching
                // previous: in kind 24 under revision 0 the EPSG code is skipped and the CRS name
                // still has to follow directly.
                if (number == 0)
                    continue;
                if (previous != 0) {
                    EXPECT_EQ(number, previous + 1) << kind << " " << field.name << " rev " << revision;
                }
                previous = number;
            }
        }
    }
    EXPECT_EQ(writers, 72);
}

// Every writer under codes 0 to 3: -1 an empty line, 0 the identifier alone,
// else the number of fields, the identifier's counted first.
TEST(PxRecordWritersTest, FieldCountsByRevisionCode)
{
    struct Case {
        std::int32_t kind;
        std::array<int, 4> counts;
    };
    // The position in each list is the revision code. For kind 63 the counts 7, 10, 10 and 0 mean
    // that three fields join from revision 1 on and that code 3 writes the identifier alone.
    const Case cases[] = {
        {1, {-1, -1, 9, 0}},   {2, {9, 9, -1, 0}},     {4, {-1, -1, 5, 0}},    {5, {5, 5, -1, 0}},
        {7, {9, 9, 9, 9}},     {8, {10, 10, 10, 10}},  {9, {9, 9, 9, 9}},      {10, {6, 6, 6, 6}},
        {13, {6, 6, 6, 6}},    {16, {9, 9, 9, 9}},     {17, {19, 19, 19, 19}}, {18, {8, 8, 8, 8}},
        {19, {12, 12, 12, 0}}, {20, {8, 8, 8, 8}},     {21, {12, 12, 12, 12}}, {23, {10, 10, 10, 0}},
        {24, {8, 9, 9, 0}},    {25, {8, 9, 9, 0}},     {26, {8, 9, 9, 0}},     {27, {8, 9, 11, 0}},
        {28, {11, 11, 11, 11}}, {29, {12, 12, 12, 12}}, {30, {8, 8, 8, 8}},    {31, {8, 8, 8, 8}},
        {32, {8, 8, 8, 8}},    {33, {9, 9, 9, 9}},     {34, {10, 10, 10, 10}}, {35, {11, 11, 11, 0}},
        {36, {13, 13, 13, 13}}, {37, {12, 12, 12, 12}}, {38, {9, 9, 9, 9}},    {39, {13, 13, 13, 13}},
        {40, {10, 10, 10, 10}}, {41, {9, 9, 9, 9}},    {42, {11, 11, 11, 11}}, {43, {11, 11, 11, 11}},
        {45, {10, 10, 10, 10}}, {46, {10, 10, 10, 10}}, {47, {10, 10, 10, 0}}, {48, {13, 13, 13, 13}},
        {49, {-1, 11, 11, 11}}, {50, {9, 9, 10, 0}},   {51, {10, 10, 10, 0}},  {52, {19, 19, 19, 0}},
        {53, {10, 10, 10, 0}}, {55, {7, 7, 7, 7}},     {56, {6, 6, 6, 6}},     {57, {9, 9, 9, 0}},
        {58, {13, 13, 13, 13}}, {59, {12, 12, 12, 12}}, {60, {15, 15, 15, 15}}, {61, {12, 12, 12, 12}},
        {62, {-1, 18, 18, 18}}, {63, {7, 10, 10, 0}},  {64, {18, 18, 18, 18}}, {65, {-1, 10, 10, 10}},
        {66, {-1, -1, 9, 0}},  {67, {13, 13, 13, 13}}, {68, {-1, -1, 10, 0}},  {69, {-1, -1, 13, 0}},
        {74, {13, 13, 13, 13}}, {75, {7, 7, 8, 0}},    {76, {12, 12, 12, 12}}, {156, {7, 7, 7, 7}},
        {157, {6, 6, 6, 6}},   {158, {9, 9, 9, 9}},    {159, {10, 10, 10, 10}}, {160, {13, 13, 13, 13}},
        {161, {10, 10, 10, 10}}, {163, {13, 13, 13, 13}},
    };
    for (const Case& c : cases) {
        // The entity keeps its constructor values, so the counts show that empty fields are
        // written too. An empty definition run still takes one field: kind 49 has its run at field
        // 11 and counts 11.
        const auto entity = makePx11Entity(c.kind);
        ASSERT_NE(entity, nullptr);
        const std::string identifier = recordIdentifierText(c.kind);
        for (std::int32_t code = 0; code <= 3; ++code) {
            const std::string line = px11RecordLine(*entity, code);
            const int expected = c.counts[static_cast<std::size_t>(code)];
            if (expected == -1)
                EXPECT_EQ(line, "") << identifier << " code " << code;
            else if (expected == 0)
                EXPECT_EQ(line, identifier) << identifier << " code " << code;
            else {
                // Searching backwards from position 0 can match at the start alone, which makes
                // this a prefix test. The added comma keeps a longer identifier from passing.
                EXPECT_EQ(line.rfind(identifier + ",", 0), 0u) << line;
                EXPECT_EQ(fieldCount(line), static_cast<std::size_t>(expected)) << identifier << " code " << code;
            }
        }
    }
}

TEST(PxRecordWritersTest, CommonHeaderLines)
{
    // The end date is left unset and ends the expected line as an empty field after the last
    // comma. The comma in the project name is escaped, so it does not open a new field.
    HC_ProjectName project;
    project.projectIdentifier = "P-1";
    project.projectName = "North, Sea";
    project.startDateOfProject = Utils::encodeDate(2024, 5, 17);
    const PxRecord_out_HC_ProjectName projectWriter(project);
    EXPECT_EQ(projectWriter.recordKind(), 7);
    EXPECT_EQ(projectWriter.formatLine(2), "HC,0,1,0," + Utils::pad50("Project Name", false) +
                                               ",P-1,North\\u002C Sea,2024:05:17,");

    HC_UnitsofMeasureDefinition unit;
    unit.unitNumber = 4;
    unit.unitName = "unity";
    const std::string unitLine = PxRecord_out_HC_UnitsofMeasureDefinition(unit).formatLine(2);
    // The identifier takes indexes 0 to 3 and the padded description index 4. In general index n
    // holds field number n + 1.
    const auto unitFields = fieldsOf(unitLine);
    ASSERT_EQ(unitFields.size(), 19u);
    EXPECT_EQ(unitFields[4].size(), 50u);
    // Indexes 9 to 13 hold the base unit and the four conversion factors, which are still unset
    // here and must come out empty rather than as zeros.
    for (std::size_t i = 9; i <= 13; ++i)
        EXPECT_EQ(unitFields[i], "") << i;

    unit.baseUnitNumber = 2;
    unit.conversionFactorA = 0.0;
    unit.conversionFactorB = 3.14159265358979;
    unit.conversionFactorC = 180.0;
    unit.conversionFactorD = 0.0;
    const auto degreeFields = fieldsOf(PxRecord_out_HC_UnitsofMeasureDefinition(unit).formatLine(2));
    // A factor set to 0.0 is written as "0.0", which keeps it apart from the empty field of an
    // unset one.
    EXPECT_EQ(degreeFields[10], "0.0");
    // The factors need the 14-decimal form; with six decimals this one would shrink to 3.141593
    // and the conversion would lose its accuracy.
    EXPECT_EQ(degreeFields[11], "3.14159265358979");
    EXPECT_EQ(degreeFields[12], "180.0");

    HC_GeographicExtent extent;
    extent.boundingBoxWesternmostLongitude = 1.987;
    extent.boundingBoxEasternmostLongitude = -2.0;
    extent.boundingBoxSouthernmostLatitude = 50.0;
    // The extent is written with two decimals, so 1.987 is rounded to 1.99. The northern limit was
    // not set and leaves index 8 empty.
    const auto extentFields = fieldsOf(PxRecord_out_HC_GeographicExtent(extent).formatLine(2));
    EXPECT_EQ(extentFields[5], "1.99");
    EXPECT_EQ(extentFields[6], "-2.0");
    EXPECT_EQ(extentFields[8], "");

    HC_SurveyDescription survey;
    survey.numericCountryCodes = {826};
    survey.textCountryCodes = {"GB", "NO"};
    EXPECT_EQ(fieldsOf(PxRecord_out_HC_SurveyDescription(survey).formatLine(2)).back(), "GB&NO");

    HC_Comment_general comment;
    comment.comment = "Z\xC3\xBCrich, 12:00; a&b";
    // Comment text is neither escaped nor padded, and its commas stay in the line. The whole line
    // is compared because splitting it at commas would cut the comment apart.
    EXPECT_EQ(PxRecord_out_HC_Comment_general(comment).formatLine(2), "CC,0,0,0,Z\xC3\xBCrich, 12:00; a&b");
    HC_AdditionalInformation additional;
    additional.comment = comment.comment;
    EXPECT_EQ(PxRecord_out_HC_AdditionalInformation(additional).formatLine(0), "CC,1,0,0,Z\xC3\xBCrich, 12:00; a&b");

    HC_ExampleUnitConversion example;
    example.exampleNumber = 1;
    example.unitNumber = 2;
    example.value = Variant(0.017453292519943295, 2);
    // The Variant is written with 14 decimals here, not in its own default form.
    EXPECT_EQ(fieldsOf(PxRecord_out_HC_ExampleUnitConversion(example).formatLine(2)).back(), "0.01745329251994");
}

TEST(PxRecordWritersTest, CRSAndConfigurationLines)
{
    HC_GeodeticDatumDetails datum;
    datum.datumName = "WGS 84";
    // Without a frame reference epoch the datum counts as static. Setting the epoch below is what
    // changes the description; the entity has no other change in between.
    EXPECT_EQ(fieldsOf(PxRecord_out_HC_GeodeticDatumDetails(datum).formatLine(2))[4],
              Utils::pad50("Geodetic Datum", false));
    datum.frameReferenceEpoch = 2010.0;
    const auto dynamicFields = fieldsOf(PxRecord_out_HC_GeodeticDatumDetails(datum).formatLine(2));
    EXPECT_EQ(dynamicFields[4], Utils::pad50("Dynamic Geodetic Datum", false));
    EXPECT_EQ(dynamicFields[10], "2010.0");
    // Revision 1 has no field for the frame reference epoch, so the same entity is described as a
    // plain geodetic datum there.
    EXPECT_EQ(fieldsOf(PxRecord_out_HC_GeodeticDatumDetails(datum).formatLine(1))[4],
              Utils::pad50("Geodetic Datum", false));

    HC_EllipsoidDetails ellipsoid;
    ellipsoid.semiMajorAxisA = 6378137.0;
    ellipsoid.inverseFlattening1F = 298.257223563;
    const auto ellipsoidFields = fieldsOf(PxRecord_out_HC_EllipsoidDetails(ellipsoid).formatLine(2));
    EXPECT_EQ(ellipsoidFields[8], "6378137.0");
    EXPECT_EQ(ellipsoidFields[11], "298.257223563");

    HC_CompoundCRSHorizontalCRSIdentification horizontal;
    horizontal.horizontalCRSName = "ED50";
    // Index 7 is field 8, which holds the CRS name under revision 0. From revision 1 on the EPSG
    // code takes that place, so the next check finds it empty and not "ED50".
    EXPECT_EQ(fieldsOf(PxRecord_out_HC_CompoundCRSHorizontalCRSIdentification(horizontal).formatLine(0))[7], "ED50");
    EXPECT_EQ(fieldsOf(PxRecord_out_HC_CompoundCRSHorizontalCRSIdentification(horizontal).formatLine(1))[7], "");

    HC_AttributeRecordTypeDefinition attributes;
    attributes.attributeRecordTypeDefinition = "Gun";
    attributes.recordExtensionFieldDefinition = {definition(1, "A"), definition(2, "B"), definition(3, "C")};
    const auto attributeFields = fieldsOf(PxRecord_out_HC_AttributeRecordTypeDefinition(attributes).formatLine(2));
    // The run starts at field 11, so three definitions bring the record to 13 fields, the third
    // one at index 12.
    ASSERT_EQ(attributeFields.size(), 13u);
    EXPECT_EQ(attributeFields[4], "Gun");  // not padded
    EXPECT_EQ(attributeFields[12], "3;1&2;C;4");

    HC_ReceiverTypeDefinition receiver;
    receiver.receiverTypeReferenceCode = 7;
    receiver.receiverType = "Hydrophone";
    // The reference code takes field 8 under revision 2 and moves the type name one place on;
    // under revision 1 the name itself is found there.
    EXPECT_EQ(fieldsOf(PxRecord_out_HC_ReceiverTypeDefinition(receiver).formatLine(2))[7], "7");
    EXPECT_EQ(fieldsOf(PxRecord_out_HC_ReceiverTypeDefinition(receiver).formatLine(1))[7], "Hydrophone");

    HC_ObjectSummaryInformation object;
    const auto objectFields = fieldsOf(PxRecord_out_HC_ObjectSummaryInformation(object).formatLine(2));
    EXPECT_EQ(objectFields[10], "");
    EXPECT_EQ(objectFields[11], "");

    HC_ExamplePointConversion point;
    point.pointNumber = 1;
    point.pointName = "test point";
    point.crsNumber = 3;
    // The third constructor argument marks a coordinate axis. Axis values are written with eight
    // decimals, so 54.146198962 becomes 54.14619896.
    point.coordinate1 = Variant(54.146198962, 2, 1);
    point.coordinate2 = Variant(2.998572034, 2, 2);
    point.coordinate3 = Variant(Variant::NONE, 2);
    const std::string pointLine = PxRecord_out_HC_ExamplePointConversion(point).formatLine(2);
    // The comparison starts behind the padded description. The third coordinate has no value and
    // leaves just the comma at the end.
    EXPECT_EQ(pointLine.substr(pointLine.find(",1,test point")), ",1,test point,3,54.14619896,2.99857203,");

    HC_CoordinateTransformationName name;
    // An accuracy without a value must give an empty field and not the number that stands for it.
    name.transformationAccuracy = Variant(-2147483648.0, 2);
    EXPECT_EQ(fieldsOf(PxRecord_out_HC_CoordinateTransformationName(name).formatLine(2))[8], "");
}

TEST(PxRecordWritersTest, P1AndP6Lines)
{
    P1_X1RelationRecordDefinition relation;
    relation.recordTypeNumber = 1;
    relation.sourceRecordTypeNumber = 2;
    relation.receiverRecordTypeNumber = 3;
    relation.numberOfRecordExtensionFieldsRecordedPerPositionRecord = 0;
    // Revision 0 has no fields for the three record type numbers, so 1, 2 and 3 are left out and
    // the number of extension fields follows the description directly. The last comma opens the
    // empty definition run.
    EXPECT_EQ(PxRecord_out_P1_X1RelationRecordDefinition(relation).formatLine(0),
              "H1,3,0,0," + Utils::pad50("Relation Record Definition", false) + ",0,");
    EXPECT_EQ(PxRecord_out_P1_X1RelationRecordDefinition(relation).formatLine(2),
              "H1,3,0,0," + Utils::pad50("Relation Record Definition", false) + ",1,2,3,0,");

    P1_P1S1PositionRecordTypeDefinitions position;
    position.recordExtensionFieldDefinition = {definition(1, "A"), definition(2, "B"), definition(3, "C")};
    // The definition run of this record starts at field 13, so three definitions end at field 15.
    EXPECT_EQ(fieldCount(PxRecord_out_P1_P1S1PositionRecordTypeDefinitions(position).formatLine(2)), 15u);

    P1_PreplotLineDetails line;
    line.preplotTypeReferenceNumber = 1;
    line.preplotLineReferenceNumber = 1001;
    line.preplotLineName = "1001";
    line.firstPointNumber = Variant(std::string("1"), 1);
    line.lastPointNumber = Variant(std::string("200"), 1);
    // Revision 2 adds an eighth field, which is empty here and shows as the last comma; the line
    // for revision 1 ends with the last point number.
    EXPECT_EQ(PxRecord_out_P1_PreplotLineDetails(line).formatLine(2), "N1,0,1,1001,1001,1,200,");
    EXPECT_EQ(PxRecord_out_P1_PreplotLineDetails(line).formatLine(1), "N1,0,1,1001,1001,1,200");

    P1_PreplotLine_SinglePositionRecord point;
    point.preplotLineReferenceNumber = 1001;
    point.segmentNumber = 1;
    point.preplotPointNumber = Variant(std::string("5"), 1);
    point.crsACoordinate1 = Variant(500000.25, 2);
    point.crsACoordinate2 = Variant(6000000.5, 2);
    // The coordinates are expected in the Variant's own text form. The five empty fields behind
    // them belong to the same first point and bring the line to 12 fields.
    EXPECT_EQ(PxRecord_out_P1_PreplotLine_SinglePositionRecord(point).formatLine(2),
              "N1,1,1001,1,5," + std::string(Variant(500000.25, 2).getText()) + "," +
                  std::string(Variant(6000000.5, 2).getText()) + ",,,,,");

    P1_M1SurveyPerimeterDefinition perimeter;
    // A description set on the entity is the one that gets written, padded like the standard ones.
    perimeter.fixedDescription = "My own";
    EXPECT_EQ(fieldsOf(PxRecord_out_P1_M1SurveyPerimeterDefinition(perimeter).formatLine(2))[4],
              Utils::pad50("My own", false));

    P6_SurveyPerimeterPositions m6;
    m6.crsACoordinate1 = Variant(1.0, 2);
    m6.crsACoordinate2 = Variant(2.0, 2);
    m6.crsBCoordinate1 = Variant(3.0, 2);
    m6.crsBCoordinate2 = Variant(4.0, 2);
    const auto m6Fields = fieldsOf(PxRecord_out_P6_SurveyPerimeterPositions(m6).formatLine(2));
    ASSERT_EQ(m6Fields.size(), 13u);
    // Coordinates 1 and 2 are set for both CRSs. The unset fields at 8 and 11 must stay in the
    // line, otherwise the values behind them would slide into the wrong columns.
    EXPECT_EQ(m6Fields[8], "");
    EXPECT_EQ(m6Fields[11], "");

    P6_BinNodePositionRecordTypeDefinitions bins;
    const std::string binsLine = PxRecord_out_P6_BinNodePositionRecordTypeDefinitions(bins).formatLine(0);
    EXPECT_EQ(fieldCount(binsLine), 10u);
    EXPECT_EQ(binsLine.back(), ',');
    // This record looks the same under all four codes, code 3 included, where some other kinds
    // shrink to their identifier.
    for (std::int32_t code = 0; code <= 3; ++code)
        EXPECT_EQ(PxRecord_out_P6_BinNodePositionRecordTypeDefinitions(bins).formatLine(code), binsLine);

    P6_FileContentsAttribute attribute;
    attribute.attributeName = "Receiver Groups per Shot";
    // An attribute with a name but no value keeps the empty field for the value.
    EXPECT_EQ(fieldsOf(PxRecord_out_P6_FileContentsAttribute(attribute).formatLine(2))[6], "");
}

// Every converted field is printable ASCII, whatever its entity holds.
TEST(PxRecordWritersTest, NoControlCharactersInAnyField)
{
    for (std::int32_t kind = 1; kind <= PX11_RECORD_KIND_COUNT; ++kind) {
        if (!px11HasRecordWriter(kind))
            continue;
        auto entity = makePx11Entity(kind);
        const Px11RecordSchema* schema = px11RecordSchema(kind);
        for (std::size_t i = 0; i < schema->fields.size(); ++i) {
            // px11Member gives a variant of pointers into the entity. get_if adds a pointer of its
            // own, hence the double dereference when a member is overwritten below.
            const auto member = px11Member(*entity, static_cast<std::int32_t>(i));
            if (auto* text = std::get_if<std::string*>(&member))
                **text = "a\r\nb\t\xC3\xBC";
            else if (auto* texts = std::get_if<std::vector<std::string>*>(&member))
                **texts = {"x\ny"};
            else if (auto* variant = std::get_if<Variant*>(&member))
                **variant = Variant(std::string("v\nw"), 4);
        }
        // A kind that is not written under revision 2 gives an empty line, and the character loop
        // then has nothing to check.
        const std::string line = px11RecordLine(*entity, 2);
        // Bytes are compared as unsigned, since comment texts keep their UTF-8 bytes and those
        // would be negative where char is signed.
        for (char c : line)
            EXPECT_GE(static_cast<unsigned char>(c), 32) << kind;
    }
}

// The float Variant text written without a Variant is the text of the
// Variant made from the same number, for each of its forms: the trimmed
// default, set decimals (inside and past the fast formatter's range) and
// the coordinate axes; the no-values and non-finite numbers give nothing.
TEST(PxRecordWritersTest, FloatVariantTextWithoutAVariant)
{
    // The list mixes plain numbers with awkward ones: -0.004 rounds to zero from below at two
    // decimals, 2.675 is stored slightly under its decimal value, and the largest exceed the usual
    // coordinate range.
    const double values[] = {0.0, -0.0, 1001.0, 1001.5, -3.25, 0.125, -0.004, 0.005, 2.675, 1.0e-7, -1.0e-7,
                             51.450350485, -179.999999995, 123456789.1234567, 987654321012.345, 1.0e15, -3.0e17,
                             DOUBLE_NONE, Variant::NONE, std::numeric_limits<double>::quiet_NaN(),
                             std::numeric_limits<double>::infinity()};
    for (const double value : values) {
        // -1 stands for decimals that were never set, which leaves the Variant with its trimmed
        // default form.
        for (const std::int32_t decimals : {-1, 0, 2, 6, 8, 13}) {
            for (const std::int32_t axis : {0, 1, 2}) {
                SCOPED_TRACE(testing::Message() << value << " decimals " << decimals << " axis " << axis);
                // Negative zero equals 0.0, so the Variant is made from plain zero. The function
                // under test gets the raw value and has to arrive at the same text by itself.
                Variant v(value == 0.0 ? 0.0 : value, 2, axis);
                if (decimals >= 0)
                    v.setDecimals(decimals);
                // Both texts start with "x" to show that the functions append and do not
                // overwrite. A value without text leaves just the "x".
                std::string expected = "x";
                PxRecord_out::appendVariantText(expected, v, 0);
                std::string text = "x";
                // The function is told whether there is an axis but not which one, so axes 1 and 2
                // have to give the same text.
                PxRecord_out::appendFloatVariantText(text, value, decimals, axis != 0);
                EXPECT_EQ(text, expected);
            }
        }
    }
}
