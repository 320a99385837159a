/*
 * Exercises the conversions between stored enumeration numbers and their texts, and between
 * revision dates and day counts. Number to text answers out-of-range input with an empty string,
 * and text to number answers an unknown text with -1. Dates are less even: parsing throws for a
 * day that does not exist, while formatting returns an empty string for a number outside the
 * calendar. Since the numbers are positions in the lists, reordering a list changes what stored
 * values mean.
 */
#include "epsg/model/EPSGDefinitions.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Domain::EPSG;

// The names can be asked for by enumerator or by plain number. The numbers 0, 6 and 13 are pinned
// to their texts, so inserting a type in the middle of the enumeration fails here.
TEST(EPSGDefinitions, EntityTypeNamesFollowTheEnumeration)
{
    EXPECT_EQ(entityTypeShortName(EntityType::CRS), "CRS");
    EXPECT_EQ(entityTypeDisplayName(EntityType::CRS), "Coordinate Reference System");
    EXPECT_EQ(entityTypeShortName(0), "Area");
    EXPECT_EQ(entityTypeShortName(13), "PM");
    EXPECT_EQ(entityTypeDisplayName(13), "Prime Meridian");
    EXPECT_EQ(entityTypeDisplayName(EntityType::UOM), "Unit of Measure");
    EXPECT_EQ(entityTypeShortName(EntityType::Usage), "Usage");
    EXPECT_EQ(entityTypeDisplayName(6), "Coordinate Operation Parameter Value");
    // Written without blanks, as its short name.
    EXPECT_EQ(entityTypeDisplayName(EntityType::DatumEnsembleMember), "DatumEnsembleMember");
    for (int outside : {-1, 17, 1000}) {
        EXPECT_EQ(entityTypeShortName(outside), "") << outside;
        EXPECT_EQ(entityTypeDisplayName(outside), "") << outside;
    }
    for (int i = 0; i < ENTITY_TYPE_COUNT; ++i) {
        EXPECT_FALSE(entityTypeShortName(i).empty()) << i;
        EXPECT_FALSE(entityTypeDisplayName(i).empty()) << i;
    }
}

TEST(EPSGDefinitions, NameAndValueRoundTripInEveryEnumeration)
{
    // The function pointers let one loop run the same checks on all five enumerations; count is
    // the number of values that have a text, numbered from 0.
    struct Enumeration {
        const char* label;
        int count;
        std::string (*name)(int);
        int (*value)(const std::string&);
    };
    const Enumeration enumerations[] = {
        {"coord op type", 3, coordOpTypeName, coordOpTypeFromName},
        {"coord sys type", 12, coordSysTypeName, coordSysTypeFromName},
        {"crs kind", 8, crsKindName, crsKindFromName},
        {"datum type", 5, datumTypeName, datumTypeFromName},
        {"uom type", 5, uomTypeName, uomTypeFromName},
    };
    for (const auto& e : enumerations) {
        for (int v = 0; v < e.count; ++v) {
            const std::string text = e.name(v);
            EXPECT_FALSE(text.empty()) << e.label << " " << v;
            EXPECT_EQ(e.value(text), v) << e.label << " " << text;
        }
        // Both numbers just outside the range, -1 and count, must give empty text. An empty text
        // must in turn give -1, so the failure results do not convert into a valid value.
        EXPECT_EQ(e.name(-1), "") << e.label;
        EXPECT_EQ(e.name(e.count), "") << e.label;
        EXPECT_EQ(e.value(""), -1) << e.label;
        EXPECT_EQ(e.value("no such kind"), -1) << e.label;
    }
}

// A round trip would also succeed with misspelled texts, so a few are fixed literally here,
// together with two enumerators whose numbers are stored.
TEST(EPSGDefinitions, TextsAreTheDatasetTexts)
{
    EXPECT_EQ(coordOpTypeName(2), "concatenated operation");
    EXPECT_EQ(coordSysTypeName(5), "gravity-related");
    EXPECT_EQ(coordSysTypeName(8), "multi-linear");
    EXPECT_EQ(crsKindName(3), "geographic 2D");
    EXPECT_EQ(datumTypeName(4), "dynamic geodetic");
    EXPECT_EQ(uomTypeName(4), "other");
    EXPECT_EQ(static_cast<int>(CRSKind::Engineering), 1);
    EXPECT_EQ(static_cast<int>(CRSKind::Projected), 6);
}

// The eight convertible kinds are numbered 0 to 7. Number 8 has no text, "derived" has no number,
// and the list ends with "vertical", so a derived CRS cannot be chosen or read back through these
// functions.
TEST(EPSGDefinitions, DerivedCrsKindTakesNoPartInTheConversions)
{
    EXPECT_EQ(crsKindName(8), "");
    EXPECT_EQ(crsKindFromName("derived"), -1);
    const std::vector<std::string> kinds = crsKindNames();
    ASSERT_EQ(kinds.size(), 8u);
    EXPECT_EQ(kinds.front(), "compound");
    EXPECT_EQ(kinds.back(), "vertical");
}

// Letter case is folded, but blanks at either end are not trimmed, so a caller with padded text
// has to trim it first or gets -1.
TEST(EPSGDefinitions, TextToValueIgnoresCaseButNotBlanks)
{
    EXPECT_EQ(crsKindFromName("Geographic 2D"), 3);
    EXPECT_EQ(crsKindFromName("PROJECTED"), 6);
    EXPECT_EQ(crsKindFromName("pRoJeCtEd"), 6);
    EXPECT_EQ(coordOpTypeFromName(" transformation"), -1);
    EXPECT_EQ(coordOpTypeFromName("transformation "), -1);
    EXPECT_EQ(coordOpTypeFromName("Transformation"), 1);
}

// A text has no meaning without its enumeration: "vertical" is 9, 7 or 1 depending on the function
// asked, and -1 among the unit types.
TEST(EPSGDefinitions, SameTextHasItsOwnValueInEachEnumeration)
{
    EXPECT_EQ(coordSysTypeFromName("vertical"), 9);
    EXPECT_EQ(crsKindFromName("vertical"), 7);
    EXPECT_EQ(datumTypeFromName("vertical"), 1);
    EXPECT_EQ(uomTypeFromName("vertical"), -1);
}

// The index in a list is the enumeration value, so sysTypes[11] is the text of type 11. Sorting a
// list for display would break that link.
TEST(EPSGDefinitions, ListsHoldEveryTextInValueOrder)
{
    const std::vector<std::string> sysTypes = coordSysTypeNames();
    ASSERT_EQ(sysTypes.size(), 12u);
    EXPECT_EQ(sysTypes[0], "cartesian");
    EXPECT_EQ(sysTypes[11], "affine");
    EXPECT_EQ(datumTypeNames(),
              (std::vector<std::string>{"geodetic", "vertical", "engineering", "ensemble",
                                        "dynamic geodetic"}));
    EXPECT_EQ(uomTypeNames(),
              (std::vector<std::string>{"length", "angle", "scale", "time", "other"}));
}

// Days since 1899-12-30 of a few dates, as the stored date-time counts them.
TEST(EPSGDefinitions, RevisionDatesParse)
{
    struct Case {
        const char* text;
        double expected;
    };
    // Year, month and day are cut from fixed positions: characters 1 to 4, 6 to 7 and 9 to 10. A
    // part that is absent or unreadable counts as 1, which turns an empty text into 0001-01-01.
    // Anything after the tenth character is ignored, so a time of day does not change the result.
    const Case cases[] = {
        {"2019-07-23", 43669.0},
        {"2019", 43466.0},        // 2019-01-01
        {"2019-7-3", 43466.0},    // "7-" is no integer, the day lies past the end
        {"", -693593.0},          // 0001-01-01
        {"1899-12-30", 0.0},
        {"1900-03-01", 61.0},
        {"2024-02-29", 45351.0},
        {"2024/03/05", 45356.0},  // the separators are not looked at
        {"2024-03-05T12:00", 45356.0},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(parseRevisionDate(c.text), c.expected) << c.text;
    }
}

// A date that does not exist is an error, not some other date.
TEST(EPSGDefinitions, ImpossibleRevisionDateThrows)
{
    // These parts are readable integers but out of range, so the fallback to 1 does not apply.
    // 2023 is no leap year, and "-001" reads as a negative year.
    for (const char* text : {"2019-13-01", "2019-04-31", "2023-02-29", "0000-01-01",
                             "2019-00-10", "-001-01-01", "2019-12-32"}) {
        // Catching by hand allows the message to be compared, and a date that is wrongly accepted
        // is reported with the value it was read as.
        try {
            const TDateTime read = parseRevisionDate(text);
            ADD_FAILURE() << text << " read as " << read;
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), "Invalid argument to date encode") << text;
        }
    }
}

// The fraction of a day count is the time of day, so 45356.75 is 18:00 on the day numbered 45356
// and formats as that same day.
TEST(EPSGDefinitions, RevisionDatesFormatAndRoundTrip)
{
    EXPECT_EQ(formatRevisionDate(45356.0), "2024-03-05");
    EXPECT_EQ(formatRevisionDate(45356.75), "2024-03-05");  // time of day dropped
    EXPECT_EQ(formatRevisionDate(0.0), "1899-12-30");
    EXPECT_EQ(formatRevisionDate(-693593.0), "0001-01-01");
    for (const char* text : {"2019-07-23", "2000-02-29", "1999-12-31", "0001-01-01",
                             "9999-12-31", "1850-06-15"}) {
        EXPECT_EQ(formatRevisionDate(parseRevisionDate(text)), text);
    }
}

// The first number lies one day before 0001-01-01, which is -693593, and the second one day after
// 9999-12-31. NaN and infinity have no day either and must be caught before any conversion to an
// integer.
TEST(EPSGDefinitions, DateOutsideTheCalendarFormatsAsEmptyText)
{
    EXPECT_EQ(formatRevisionDate(-693594.0), "");
    EXPECT_EQ(formatRevisionDate(2958466.0), "");
    EXPECT_EQ(formatRevisionDate(std::numeric_limits<double>::quiet_NaN()), "");
    EXPECT_EQ(formatRevisionDate(std::numeric_limits<double>::infinity()), "");
}
