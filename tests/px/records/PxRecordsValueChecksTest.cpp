/*
 * These tests pin down the checks of single field values: code names, EPSG codes, units, dates,
 * time formats, coordinates and extension fields. Most run a call on a fresh registry and compare
 * both its result and the exact messages drained by take. Larger sets of inputs stand in tables of
 * cases, each run on its own registry so that no message leaks into the next one. Time typing is
 * tested by running two routes over the same text and comparing the variants they leave. Decoding
 * of additional fields depends on definitions stored earlier in the registry and on unit types
 * held in the variant data.
 */
#include "px/records/PxRecordsRefData.h"
#include "px/records/PxRecordsVariantData.h"

#include "RegistryMessages.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <string_view>

using namespace Domain;
using namespace Domain::Px11;
using PxTest::Messages;
using PxTest::take;

namespace {

constexpr int BLANK = PxRecordsRefData::BLANK;

// isSet makes the definition valid. A default-constructed REFDefinition, without it, serves below
// as the invalid one.
REFDefinition definition(std::int32_t number, const std::string& name, std::int32_t unit)
{
    REFDefinition d;
    d.number = number;
    d.name = name;
    d.unitRef = unit;
    d.isSet = true;
    return d;
}

}  // namespace

TEST(PxRecordsValueChecksTest, CodeNames)
{
    struct Case {
        int fileFormat;
        int refType;
        int code;
        std::string name;
        bool result;
        Messages messages;
    };
    // The expected names come from the library's own lookups, so the cases test the comparison and
    // do not repeat the name tables.
    const std::string timeName = timeReferenceName(1);
    const std::string attName = attributeTypeName(3);
    // A blank name is an error for TIMEREF 1 but accepted for code 150, for PERIMETERTYPE 7 and
    // for CRSREF. An ATTREF name may go on after the expected text but not stop short of it. In
    // format 6, code 3 is refused even with its right name, while code 1 passes.
    const Case cases[] = {
        {1, TIMEREF, 1, timeName, true, {}},
        {1, TIMEREF, 1, [&] {
             // The lower-case form of the name must pass, so case does not count here. The cast to
             // unsigned char is needed because tolower is undefined for negative char values.
             std::string s = timeName;
             for (char& c : s)
                 c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
             return s;
         }(), true, {}},
        {1, TIMEREF, 1, "", false, {"Reference TIMEREF 1 name is blank"}},
        {1, TIMEREF, 1, "Other", false,
         {"Reference TIMEREF 1 name:\n    expected: \"" + timeName + "\"\n    found:    \"Other\""}},
        {1, OBSTYPEREF, 150, "anything", true, {}},
        {1, OBSTYPEREF, 150, "", true, {}},
        {1, PERIMETERTYPE, 7, "", true, {}},
        {1, CRSREF, 1, "", true, {}},
        {1, ATTREF, 3, attName + " and more", true, {}},
        {1, ATTREF, 3, attName.substr(0, 2), false,
         {"Reference ATTREF 3 name:\n    expected: \"" + attName + "\"\n    found:    \"" + attName.substr(0, 2) +
          "\""}},
        {6, ATTREF, 3, attName, false, {"Reference ATTREF 3 " + attName + " is not allowed in P6/11 files"}},
        {6, ATTREF, 1, attributeTypeName(1), true, {}},
        {1, OBJTYPEREF, 150, "", true, {}},
    };
    for (const Case& c : cases) {
        PxRecordsRefData r(c.fileFormat);
        EXPECT_EQ(r.checkCodeName(c.refType, c.code, c.name), c.result) << c.refType << " " << c.code << c.name;
        EXPECT_EQ(take(r), c.messages) << c.refType << " " << c.code << " " << c.name;
    }
}

TEST(PxRecordsValueChecksTest, NamesAndEPSGCodes)
{
    PxRecordsRefData r(1);
    // Without a stored name the check compares against an empty one, so any given name fails and
    // the message shows an empty expectation.
    EXPECT_FALSE(r.checkRefName(CRSREF, 1, "WGS 84", 4, "CRS Name", true));
    EXPECT_EQ(take(r), Messages{"Field 4 \"CRS Name\" , name for CRSREF 1 :\n    expected: \"\"\n"
                                "    found:    \"WGS 84\""});
    r.setRefName(CRSREF, 1, "WGS 84");
    // Setting the same name again is silent. A different one is reported and not taken over: "WGS
    // 84" still passes afterwards and "ED50" still fails.
    r.setRefName(CRSREF, 1, "WGS 84");
    EXPECT_FALSE(r.hasMessages());
    r.setRefName(CRSREF, 1, "ED50");
    EXPECT_EQ(take(r), Messages{"CRSREF \"1\" already has different name \"WGS 84\""});
    EXPECT_TRUE(r.checkRefName(CRSREF, 1, "WGS 84", 4, "CRS Name", true));
    EXPECT_FALSE(r.checkRefName(CRSREF, 1, "ED50", 4, "CRS Name", false));
    EXPECT_FALSE(r.hasMessages());

    // An EPSG code that was not stored reads as 0 in the message.
    EXPECT_FALSE(r.checkRefEPSGCode(CRSREF, 1, 4326, 5, "EPSG Code", true));
    EXPECT_EQ(take(r), Messages{"Field 5 \"EPSG Code\" , EPSG code for CRSREF 1 :\n    expected: \"0\"\n"
                                "    found:    \"4326\""});
    r.setRefEPSGCode(CRSREF, 1, 4326);
    r.setRefEPSGCode(CRSREF, 1, 4230);
    EXPECT_EQ(take(r), Messages{"CRSREF \"1\" already has different EPSG code \"4326\""});
    EXPECT_FALSE(r.checkRefEPSGCode(CRSREF, 1, BLANK, 5, "EPSG Code", true));
    EXPECT_EQ(take(r), Messages{"Field 5 \"EPSG Code\" , EPSG code for CRSREF 1 :\n    expected: \"4326\"\n"
                                "    found:    \"<none>\""});
    // Blank against blank agrees, so a reference without an EPSG code can be checked like the
    // others.
    r.setRefEPSGCode(CRSREF, 2, BLANK);
    EXPECT_TRUE(r.checkRefEPSGCode(CRSREF, 2, BLANK, 5, "EPSG Code", true));
    EXPECT_FALSE(r.hasMessages());
}

TEST(PxRecordsValueChecksTest, ObjectsUnitsReceivers)
{
    PxRecordsRefData r(1);
    r.setObjectName(3, "V1");
    EXPECT_TRUE(r.checkObjectName(3, "V1", true));
    EXPECT_FALSE(r.checkObjectName(3, "V2", true));
    // This mismatch is asked silently, so the single message below belongs to object 3 alone.
    EXPECT_FALSE(r.checkObjectName(4, "X", false));
    EXPECT_EQ(take(r), Messages{"OBJREF 3 does not match object name \"V2\", expected \"V1\""});

    r.setUnitQuantityType(1, "length");
    EXPECT_TRUE(r.checkBaseUnitQuantityType(1, "length"));
    EXPECT_FALSE(r.checkBaseUnitQuantityType(1, "angle"));
    EXPECT_EQ(take(r), Messages{"Quantity type name \"angle\" does not match name \"length\" of UNITREF 1"});

    r.setMaxReceivers(2, 3);
    EXPECT_TRUE(r.checkReceiverCount(2, 3));
    EXPECT_FALSE(r.checkReceiverCount(2, 4));
    // A type without a maximum fails for any count, with its own message, instead of being taken
    // as unlimited.
    EXPECT_FALSE(r.checkReceiverCount(5, 1));
    EXPECT_EQ(take(r), (Messages{"Max number of receivers per record for P1RXTYPEREF 2 is 3 but found 4",
                                 "Max number of receivers per record not defined for P1RXTYPEREF 5"}));

    // The quantity type is written with a capital, and the unit still counts as time for the speed
    // check.
    r.setUnitQuantityType(7, "Time");
    // Of four calls just this one fails: observation type 1, a time unit and no speed given. Each
    // of the others changes one condition: a speed of 1500 is given, type 2 does not need one, or
    // unit 1 measures length.
    EXPECT_FALSE(r.checkPropagationSpeed(1, 7, -2147483648.0));
    EXPECT_TRUE(r.checkPropagationSpeed(13, 7, 1500));
    EXPECT_TRUE(r.checkPropagationSpeed(2, 7, -2147483648.0));
    EXPECT_TRUE(r.checkPropagationSpeed(1, 1, -2147483648.0));
    EXPECT_EQ(take(r),
              Messages{"Field 19 \"Propagation Speed used\"  must be given for time based range obs"});
}

TEST(PxRecordsValueChecksTest, FieldValues)
{
    PxRecordsRefData r(1);
    // Both this number and Variant::NONE count as not given, while 0 is a real value. The call
    // with false fails without a message, so two blanks are expected for three failures.
    EXPECT_FALSE(r.checkMandatoryValue(-2147483648.0, 9, "Name", true));
    EXPECT_FALSE(r.checkMandatoryValue(Variant::NONE, 9, "Name", true));
    EXPECT_FALSE(r.checkMandatoryValue(Variant::NONE, 9, "Name", false));
    EXPECT_TRUE(r.checkMandatoryValue(0, 9, "Name", true));
    EXPECT_FALSE(r.checkMandatory(false, 8, "Date", true));
    EXPECT_TRUE(r.checkMandatory(true, 8, "Date", true));
    // Two spaces stand before "is blank" because the field label ends in one and the message text
    // begins with another.
    const std::string blank = "Mandatory Field 9 \"Name\"  is blank";
    EXPECT_EQ(take(r), (Messages{blank, blank, "Mandatory Field 8 \"Date\"  is blank"}));

    EXPECT_TRUE(r.checkBlankValue(-2147483648.0, 3, "X", true, false));
    // The last argument decides whether 0 passes as blank: with true it does, with false the same
    // 0 is reported.
    EXPECT_TRUE(r.checkBlankValue(0, 3, "X", true, true));
    EXPECT_FALSE(r.checkBlankValue(0, 3, "X", true, false));
    EXPECT_EQ(take(r), Messages{"Field 3 \"X\"  should be blank but was not"});

    // Day 0 stands for no valid date, and 1 is the first one accepted here.
    EXPECT_FALSE(r.checkDate(0, "Field 6"));
    EXPECT_TRUE(r.checkDate(1, "Field 6"));
    EXPECT_EQ(take(r), Messages{"Field 6 does not contain a valid date"});

    EXPECT_TRUE(r.checkRange(0.5, 0, 1, "L"));
    EXPECT_TRUE(r.checkRange(0, 0, 1, "L"));
    EXPECT_TRUE(r.checkRange(1, 0, 1, "L"));
    EXPECT_FALSE(r.checkRange(1.25, 0, 1, "L"));
    // As a plain number this value lies between -3000000000 and 1, yet it is refused because it
    // marks a missing value. Comparing the bounds alone would let it through.
    EXPECT_FALSE(r.checkRange(-2147483648.0, -3e9, 1, "L"));
    EXPECT_EQ(take(r), (Messages{"L has value 1.25 but should be between 0 and 1 (inclusive)",
                                 "L has value -2147483648 but should be between -3000000000 and 1 (inclusive)"}));

    // Both ends, 1 and 6, pass. 7 and the blank are refused, which makes two equal messages.
    r.checkPreplotDataType(1);
    r.checkPreplotDataType(6);
    r.checkPreplotDataType(7);
    r.checkPreplotDataType(BLANK);
    const std::string preplot = "Field 7 \"Preplot Data Type\"  must contain a value between 1 and 6";
    EXPECT_EQ(take(r), (Messages{preplot, preplot}));
}

TEST(PxRecordsValueChecksTest, TimeFormats)
{
    const std::string relative = "Field 6 \"Time\"  badly formatted relative time, should be like \"10:23:34:12.22\"";
    const std::string dateTime =
        "Field 6 \"Time\"  badly formatted date and time, should be like \"2010:04:20:23:34:12.22\"";
    const std::string julian =
        "Field 6 \"Time\"  badly formatted julian day and time, should be like \"2010:134:23:34:12.22\"";
    struct Case {
        std::string text;
        int dataType;
        bool result;
        Messages messages;
    };
    // In a relative time the first item may have any of the lengths shown, one to four digits, but
    // the minutes need two. A Julian day has one to three digits, so 134, 34 and 4 pass and 1345
    // does not. A date and time needs its fifth colon, though the seconds after it may be empty.
    // An empty text or a type that is no time fails without a message, as there is no format to
    // complain about.
    const Case cases[] = {
        {"10:23:34:12.22", DT_RELATIVE_TIME, true, {}},
        {"1234:23:34:12.22", DT_RELATIVE_TIME, true, {}},
        {"0:23:34:12", DT_RELATIVE_TIME, true, {}},
        {"10:2:34:12.22", DT_RELATIVE_TIME, false, {relative}},
        // Colons counted eight characters at a time: one in the last
        // eight that the first eight also hold, and one more at the end.
        {"1:23:34:12.2222", DT_RELATIVE_TIME, true, {}},
        {"1:23:34:12.22:2", DT_RELATIVE_TIME, false, {relative}},
        {"2010:04:20:23:34:12.22:", DT_DATE_TIME, false, {dateTime}},
        // Date and time texts of 17 to 24 characters are judged by words of
        // eight, the others by their colon count.
        {"2010:04:20:23:34:", DT_DATE_TIME, true, {}},
        {"2010:04:20:23:34:1", DT_DATE_TIME, true, {}},
        {"2010:04:20:23:34:12.222", DT_DATE_TIME, true, {}},
        {"2010:04:20:23:34:12.2222", DT_DATE_TIME, true, {}},
        {"2010:04:20:23:34:12.22222", DT_DATE_TIME, true, {}},
        {"2010:04:20:23:34;12.22", DT_DATE_TIME, false, {dateTime}},
        {"2010:04:20:23:3:412.22", DT_DATE_TIME, false, {dateTime}},
        {"2010:04:20:2:334:12.22", DT_DATE_TIME, false, {dateTime}},
        {"2010:04:20:23:34:12.222:", DT_DATE_TIME, false, {dateTime}},
        {"2010:04:20:23:34:12.2222:", DT_DATE_TIME, false, {dateTime}},
        {"2010:04:20:23:34:12:", DT_DATE_TIME, false, {dateTime}},
        {"2010::4:20:23:34:12.22", DT_DATE_TIME, false, {dateTime}},
        {"2010-04-20T23:34:12.22", DT_DATE_TIME, false, {dateTime}},
        {"2010:04:20:23:34:12.2222222:", DT_DATE_TIME, false, {dateTime}},
        {"23:34:12.22", DT_RELATIVE_TIME, false, {relative}},
        {"2010:04:20:23:34:12.22", DT_DATE_TIME, true, {}},
        {"2010:04:20:23:34", DT_DATE_TIME, false, {dateTime}},
        {"2010:4:20:23:34:12.22", DT_DATE_TIME, false, {dateTime}},
        {"2010:134:23:34:12.22", DT_JULIAN_DATE_TIME, true, {}},
        {"2010:34:23:34:12.22", DT_JULIAN_DATE_TIME, true, {}},
        {"2010:4:23:34:12.22", DT_JULIAN_DATE_TIME, true, {}},
        {"2010:1345:23:34:12", DT_JULIAN_DATE_TIME, false, {julian}},
        {"", DT_DATE_TIME, false, {}},
        {"12", DT_INTEGER, false, {}},
    };
    for (const Case& c : cases) {
        // The registry is new for each case, so its messages are those of one call.
        PxRecordsRefData r(2);
        EXPECT_EQ(r.checkTimeFormat(Variant(c.text, c.dataType), 6, "Time"), c.result) << c.text;
        EXPECT_EQ(take(r), c.messages) << c.text;
    }
}

// typeTime leaves the format check out where the typing tells it: the
// variant, the result and the messages must be those of setDataType and
// checkTimeFormat after it, for texts about the usual forms (blanks
// around, other separators, items too long or short, decimals, values out
// of range) under each time type and a few others. told: where the typing
// tells the format of a date and time (d) or a relative time (r).
TEST(PxRecordsValueChecksTest, TypeTimeIsTheTypingThenTheFormatCheck)
{
    struct Case {
        const char* text;
        const char* told;
    };
    // A date and time is told with up to six decimals: 59.999999 is, 59.9999999 is not. Its values
    // are not judged, so month 13 and second 60 are told as well. A relative time is told with one
    // to nine digits in its first item, not with ten. Blanks around the text, other separators and
    // a bare trailing point leave the decision to the full check.
    const Case cases[] = {
        {"2024:05:17:10:00:00.0", "d"},
        {"2024:05:17:10:00:00", "d"},
        {"2024:05:17:10:00:59.999999", "d"},
        {"2024:05:17:10:00:59.9999999", ""},
        {"2024:13:40:25:61:60", "d"},
        {"0000:00:00:00:00:00", "d"},
        {"2024:05:17:10:00:00.", ""},
        {"2024:05:17:10:00:0", ""},
        {"2024:05:17:10:00", ""},
        {" 2024:05:17:10:00:00", ""},
        {"2024:05:17:10:00:00 ", ""},
        {"2024-05-17-10-00-00", ""},
        {"2024:05:17:10:00;00", ""},
        {"2024;05:17:10:00:00", ""},
        {"2024:05:17T10:00:00", ""},
        {"12024:05:17:10:00:00", ""},
        {"024:05:17:10:00:00.5", ""},
        {"2024:5:17:10:00:00", ""},
        {"2024:05:17:10:00:00:", ""},
        {"2024:05:17:10:00:00.5:", ""},
        {"2010:04:20:23:34:12.22", "d"},
        {"10:23:34:12.22", "r"},
        {"0:23:34:12", "r"},
        {"1:23:34:12.2222", "r"},
        {"123456789:23:34:12", "r"},
        {"1234567890:23:34:12", ""},
        {"10:23:34:12.", ""},
        {"10:23:34;12", ""},
        {"10;23:34:12", ""},
        {"10-23-34-12", ""},
        {"10:23:34:12:", ""},
        {"10:2:34:12.22", ""},
        {" 10:23:34:12", ""},
        {"10:23:34:12 ", ""},
        {"10:24:60:00", "r"},
        {"2010:134:23:34:12.22", ""},
        {"23:34:12.22", ""},
        {"12", ""},
        {"1.5", ""},
        {"", ""},
    };
    // The types after the first two are included to show that nothing is told for them, whatever
    // the text looks like.
    const int dataTypes[] = {DT_DATE_TIME, DT_RELATIVE_TIME, DT_JULIAN_DATE_TIME, DT_INTEGER, DT_FLOAT, 0};
    const auto same = [](const Variant& a, const Variant& b) {
        EXPECT_EQ(a.getText(), b.getText());
        // The bits are compared, not the numbers: a NaN would differ from itself under ==, and 0.0
        // would equal -0.0.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(a.getValue()), std::bit_cast<std::uint64_t>(b.getValue()));
        EXPECT_EQ(a.getDataType(), b.getDataType());
        EXPECT_EQ(a.getAxis(), b.getAxis());
        EXPECT_EQ(a.isAsRead(), b.isAsRead());
        // Asked of copies: it may note the microseconds of another type.
        Variant copyA = a;
        Variant copyB = b;
        EXPECT_EQ(copyA.getMicroseconds(), copyB.getMicroseconds());
    };
    for (const Case& c : cases)
        for (const int dataType : dataTypes) {
            SCOPED_TRACE(std::string(c.text) + " " + std::to_string(dataType));
            // An empty text is entered as not set, the others as set, the same way for all three
            // variants below.
            const bool set = c.text[0] != '\0';
            // First route, the reference: plain typing, then the format check on a registry of its
            // own, whose messages are kept for the comparison further down.
            Variant checked;
            checked.resetToText(c.text, set);
            checked.setDataType(dataType, 0);
            PxRecordsRefData checking(2);
            const bool wellFormed = checking.checkTimeFormat(checked, 6, "Time");

            // Second route: the quick typing alone. It must leave the same variant whether or not
            // it could tell the format, since a caller goes on using the variant either way.
            Variant typed;
            typed.resetToText(c.text, set);
            const bool told = typed.setTimeDataType(dataType);
            const std::string_view expected = c.told;
            EXPECT_EQ(told, (dataType == DT_DATE_TIME && expected == "d")
                                || (dataType == DT_RELATIVE_TIME && expected == "r"));
            // A told format lets the caller leave the check out, so it must be one the check would
            // accept. Otherwise a message would be lost. The reverse is not required:
            // "2024:05:17:10:00:0" is well formed but not told.
            if (told) {
                EXPECT_TRUE(wellFormed);
            }
            same(typed, checked);

            // Third route: typeTime, which joins typing and check, must agree with the first in
            // result, messages and variant.
            Variant folded;
            folded.resetToText(c.text, set);
            PxRecordsRefData typing(2);
            EXPECT_EQ(typing.typeTime(folded, dataType, 6, "Time"), wellFormed);
            EXPECT_EQ(take(typing), take(checking));
            same(folded, checked);
        }
    // A variant typed before is typed again as setDataType types it.
    Variant before("2024:05:17:10:00:00", DT_DATE_TIME);
    // Copied before the retyping, so both variants start from the same typed state.
    Variant again = before;
    before.setDataType(DT_DATE_TIME, 0);
    // The same text is told when it is fresh, but not when the variant already has a type: then
    // the format check still has to run.
    EXPECT_FALSE(again.setTimeDataType(DT_DATE_TIME));
    same(again, before);
}

TEST(PxRecordsValueChecksTest, CRSCoordinatesOverDimensionTable)
{
    // Three kinds of coordinate: nothing at all, a number, and a text that is no number. The third
    // counts as given where a coordinate is not wanted, and as an error where it is.
    const Variant unset;
    const Variant given("1.5", DT_FLOAT);
    const Variant noValue("abc", DT_NONE);
    const std::string notUsed = " is given but this CRS is not being used";
    const std::string only3 = " is given but the referenced CRS requires only Coordinate 3";
    const std::string only2 = " is given but the referenced CRS only has 2 dimensions";
    const std::string required = " is not given but the referenced CRS requires it";
    const std::string abc = "\"abc\" is not a number.";
    // Coordinate 1 stands in field 6, so the field number is the index plus 5, in step with the 6,
    // 7 and 8 passed to the check below.
    auto label = [](int i) { return "Field " + std::to_string(i + 5) + " \"C" + std::to_string(i) + "\" "; };
    struct Case {
        int dimensions;
        // Pointers to the three variants above, which outlive the table, so the rows need no
        // copies.
        const Variant* c[3];
        bool result;
        Messages messages;
    };
    // The dimensions decide which coordinates are wanted: 0 none, 1 just the third, 2 the first
    // two, 3 all. With 1 dimension and {given, given, unset} there are three messages: the first
    // two are not wanted and the third is missing. 4 dimensions fail without a message. Messages
    // come in coordinate order.
    const Case cases[] = {
        {0, {&unset, &unset, &unset}, true, {}},
        {0, {&given, &unset, &noValue}, false, {label(1) + notUsed, label(3) + notUsed}},
        {1, {&unset, &unset, &given}, true, {}},
        {1, {&given, &given, &unset}, false, {label(1) + only3, label(2) + only3, label(3) + required}},
        {1, {&unset, &unset, &noValue}, false, {label(3) + abc}},
        {2, {&given, &given, &noValue}, false, {label(3) + only2}},
        {3, {&given, &given, &noValue}, false, {label(3) + abc}},
        {2, {&given, &given, &unset}, true, {}},
        {2, {&noValue, &given, &unset}, false, {label(1) + abc}},
        {2, {&given, &unset, &given}, false, {label(2) + required, label(3) + only2}},
        {3, {&given, &given, &given}, true, {}},
        {3, {&unset, &noValue, &given}, false, {label(1) + required, label(2) + abc}},
        {4, {&given, &given, &given}, false, {}},
    };
    for (const Case& c : cases) {
        PxRecordsRefData r(1);
        EXPECT_EQ(r.checkCRSCoordinates(c.dimensions, *c.c[0], 6, "C1", *c.c[1], 7, "C2", *c.c[2], 8, "C3"),
                  c.result)
            << c.dimensions;
        EXPECT_EQ(take(r), c.messages) << c.dimensions;
    }
}

// A required coordinate that holds a text but no number is named with its
// text; the null value, a field of blanks and an empty one are not given.
TEST(PxRecordsValueChecksTest, RequiredCoordinateThatDoesNotReadIsNamed)
{
    const std::string required = "Field 6 \"C1\"  is not given but the referenced CRS requires it";
    // The blanks around " 5é0 " do not appear in its message, so the text is trimmed before it is
    // quoted. A lone "-" counts as a text that does not read, not as an empty field.
    const struct {
        const char* text;
        std::string message;
    } cases[] = {
        {"59999 93.75", "Field 6 \"C1\" \"59999 93.75\" is not a number."},
        {"59999x93.75", "Field 6 \"C1\" \"59999x93.75\" is not a number."},
        {" 5é0 ", "Field 6 \"C1\" \"5é0\" is not a number."},
        {"-", "Field 6 \"C1\" \"-\" is not a number."},
        {"1.2.3", "Field 6 \"C1\" \"1.2.3\" is not a number."},
        {"-999999999.9", required},
        {"   ", required},
        {"", required},
    };
    const Variant given("1.5", DT_FLOAT);
    const Variant unset;
    for (const auto& c : cases) {
        const Variant coordinate(c.text, DT_FLOAT);
        // Each text must really read as no value, or the case would test something else.
        ASSERT_FALSE(coordinate.hasValue()) << c.text;
        PxRecordsRefData r(1);
        // With 2 dimensions the second coordinate is given and the third rightly absent, so the
        // one message can come from the first coordinate alone.
        EXPECT_FALSE(r.checkCRSCoordinates(2, coordinate, 6, "C1", given, 7, "C2", unset, 8, "C3")) << c.text;
        EXPECT_EQ(take(r), Messages{c.message}) << c.text;
    }
}

TEST(PxRecordsValueChecksTest, ExtensionFieldDefinitions)
{
    PxRecordsRefData r(1);
    const REFDefinition a = definition(1, "Depth", 2);
    const REFDefinition b = definition(2, "Note", 0);
    const REFDefinition invalid;
    // A wrong count is reported, but the definitions are stored all the same: all three are found
    // below. The ASSERT keeps the test from following a null pointer.
    EXPECT_FALSE(r.checkExtensionFieldDefinitions(PREPLOTTYPEREF, 1, 2, {a, b, b}));
    EXPECT_EQ(take(r), Messages{"2 extension field definitions expected but 3 given"});
    ASSERT_NE(r.extensionFieldDefinitions(PREPLOTTYPEREF, 1), nullptr);
    EXPECT_EQ(r.extensionFieldDefinitions(PREPLOTTYPEREF, 1)->size(), 3u);

    EXPECT_TRUE(r.checkExtensionFieldDefinitions(PREPLOTTYPEREF, 1, 2, {a, b}));
    // The count of 2 is right here, so the message is about validity and tells how many of the
    // definitions are invalid.
    EXPECT_FALSE(r.checkExtensionFieldDefinitions(PREPLOTTYPEREF, 2, 2, {a, invalid}));
    EXPECT_EQ(take(r), Messages{"2 extension field definitions given but 1 are invalid"});

    // When none are expected, a single unset definition counts as none. A blank count is treated
    // as 0.
    EXPECT_TRUE(r.checkExtensionFieldDefinitions(PREPLOTTYPEREF, 3, 0, {invalid}));
    EXPECT_TRUE(r.checkExtensionFieldDefinitions(PREPLOTTYPEREF, 3, BLANK, {}));
    EXPECT_FALSE(r.checkExtensionFieldDefinitions(PREPLOTTYPEREF, 3, 0, {a}));
    EXPECT_FALSE(r.checkExtensionFieldDefinitions(PREPLOTTYPEREF, 3, BLANK, {a, b}));
    EXPECT_EQ(take(r), (Messages{"No extension field definitions expected but one given",
                                 "No extension field definitions expected but 2 given"}));
    // After calls that expect no definitions nothing is stored, not even the valid ones given by
    // mistake, so the lookup gives null.
    EXPECT_EQ(r.extensionFieldDefinitions(PREPLOTTYPEREF, 3), nullptr);

    // A blank name is accepted for identifier 150 and reported for identifier 1, like the code
    // names in the first test.
    r.checkExtensionFieldNames(PREPLOTPOSITIONEXT, 5, {definition(150, "", 0), definition(1, "", 0)});
    EXPECT_EQ(take(r), Messages{"Reference Preplot Position Record Field Extension Identifier 1 name is blank"});
}

TEST(PxRecordsValueChecksTest, DecodeAdditionalFields)
{
    PxRecordsRefData r(1);
    PxRecordsVariantData v;
    // Ties unit 2 to a float type; decoding looks up the type of a field through the unit of its
    // definition.
    v.setUnitDataType(2, DT_FLOAT);
    std::vector<Variant> none;
    // Neither definitions nor values: the counts agree at 0. The two values tried next fail
    // against the same missing definitions.
    EXPECT_TRUE(r.decodeAdditionalFields(PREPLOTTYPEREF, 9, v, none));

    std::vector<Variant> two{Variant("12.5", DT_NONE), Variant("abc", DT_NONE)};
    EXPECT_FALSE(r.decodeAdditionalFields(PREPLOTTYPEREF, 9, v, two));
    EXPECT_EQ(take(r), Messages{"0 additional fields expected but 2 given"});

    r.checkExtensionFieldDefinitions(PREPLOTTYPEREF, 1, 2, {definition(1, "Depth", 2), definition(2, "Note", 0)});
    // The values are retyped in place, by position. The first goes through unit 2 and becomes the
    // number 12.5; the second has unit 0 and becomes text.
    EXPECT_TRUE(r.decodeAdditionalFields(PREPLOTTYPEREF, 1, v, two));
    EXPECT_EQ(two[0].getDataType(), DT_FLOAT);
    EXPECT_DOUBLE_EQ(two[0].getValue(), 12.5);
    EXPECT_EQ(two[1].getDataType(), DT_TEXT);

    r.checkExtensionFieldDefinitions(PREPLOTTYPEREF, 2, 2, {definition(1, "Depth", 5), REFDefinition{}});
    // Drops the message about the invalid definition, so that the next comparison shows what
    // decoding itself reports.
    take(r);
    std::vector<Variant> values{Variant("1", DT_NONE), Variant("2", DT_NONE)};
    EXPECT_FALSE(r.decodeAdditionalFields(PREPLOTTYPEREF, 2, v, values));
    // The field number in this message counts from 0: field 1 is the second value, whose
    // definition is unset. The first fails for another reason, a unit without a type, and that
    // message lands in the variant data, not in the registry.
    EXPECT_EQ(take(r), Messages{"Could not decode additional field 1, definition is not valid"});
    EXPECT_EQ(take(v), Messages{"Cannot find data type for UNITREF 5"});
    // A value that could not be decoded keeps the type it came with.
    EXPECT_EQ(values[0].getDataType(), DT_NONE);
}

TEST(PxRecordsValueChecksTest, HostileInputStaysBounded)
{
    PxRecordsRefData r(1);
    PxRecordsVariantData v;
    // A cyclic towing chain ends without a vessel.
    r.setObjectType(1, 2);
    r.setObjectType(2, 2);
    r.setTowingObject(1, 2);
    r.setTowingObject(2, 1);
    EXPECT_EQ(r.findVessel(1), 0);

    // A section of two thousand million groups is one range; ranges that
    // touch merge, gaps stay undefined.
    r.defineRefRange(GROUPREF, 1, 2000000000);
    EXPECT_TRUE(r.checkRefDefined(GROUPREF, 1999999999, true));
    // The ends are given in falling order and the range is still accepted. With -15 to -12 and
    // then -11 alone, the three pieces close up to one stretch from -15 to -5.
    r.defineRefRange(GROUPREF, -5, -10);
    r.defineRefRange(GROUPREF, -15, -12);
    r.defineRefRange(GROUPREF, -11, -11);
    for (int n : {-15, -11, -5})
        EXPECT_TRUE(r.checkRefDefined(GROUPREF, n, false)) << n;
    // -16 and -4 lie just outside the joined stretch, and 0 lies in the gap before the large range
    // that starts at 1, so merging must not reach across it.
    for (int n : {-16, -4, 0})
        EXPECT_FALSE(r.checkRefDefined(GROUPREF, n, false)) << n;
    EXPECT_FALSE(r.hasMessages());

    // 100,000 values on one line against two definitions: one message.
    r.checkExtensionFieldDefinitions(PREPLOTTYPEREF, 1, 2, {definition(1, "A", 0), definition(2, "B", 0)});
    std::vector<Variant> values(100000, Variant(std::string("1"), DT_NONE));
    // The count is compared before the values are decoded one by one, which keeps the output at a
    // single message however long the line is.
    EXPECT_FALSE(r.decodeAdditionalFields(PREPLOTTYPEREF, 1, v, values));
    EXPECT_EQ(take(r), Messages{"2 additional fields expected but 100000 given"});
}
