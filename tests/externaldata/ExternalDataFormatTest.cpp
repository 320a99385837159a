/*
 * Checks how a typed format text becomes the list of fields a data file is cut into, and which
 * texts are refused. The constructor does the whole job: it turns runs of equal letters into
 * fields with start, length and code, sets HasSPField and validates, so the tests build a format
 * and look at its members. The type decides what a letter means and which fields are needed. The
 * last test covers the help text composed from the same parameters.
 */
#include "externaldata/ExternalDataFormat.h"

#include "externaldata/ExdatHelpTexts.h"

#include <gtest/gtest.h>

namespace {

using Domain::ExdatField;
using C = Domain::ExdatFieldCode;

// What is not set here keeps its default, and the path ends in .txt because graphics files skip
// the format check.
Domain::ExdatParms parms(int type, const std::string& format, bool delimited = false)
{
    Domain::ExdatParms p;
    p.Type = type;
    p.Format = format;
    p.Delimited = delimited;
    p.DataFilePath = "/data/file.txt";
    return p;
}

std::vector<C> codes(const Domain::ExternalDataFormat& f)
{
    std::vector<C> out;
    for (const ExdatField& field : f.Fields)
        out.push_back(field.Code);
    return out;
}

TEST(ExternalDataFormat, RunsBecomeFields)
{
    const Domain::ExternalDataFormat en(parms(1, "xxxxxxx yyyyyyy"));
    // Fields are start column from 0, length and code; the blank at column 7 is a Skip field of
    // its own.
    EXPECT_EQ(en.Fields, (std::vector<ExdatField>{{0, 7, C::Easting}, {7, 1, C::Skip}, {8, 7, C::Northing}}));
    EXPECT_FALSE(en.hasErrors());

    const Domain::ExternalDataFormat time(parms(0, "yyyy ddd hh mm ssss xxxxx"));
    EXPECT_EQ(codes(time), (std::vector<C>{C::Year, C::Skip, C::DayOfYear, C::Skip, C::Hour, C::Skip, C::Minute,
                                           C::Skip, C::Second, C::Skip, C::Value}));
    EXPECT_FALSE(time.hasErrors());
    EXPECT_FALSE(time.HasSPField);

    // With a month in the format, d means the day of the month; the previous format has none, so
    // its ddd is the day of the year. One letter per field is enough when the fields are
    // delimited.
    const Domain::ExternalDataFormat month(parms(0, "yMdhmsx", true));
    EXPECT_EQ(codes(month), (std::vector<C>{C::Year, C::Month, C::DayOfMonth, C::Hour, C::Minute, C::Second,
                                            C::Value}));

    const Domain::ExternalDataFormat lines(parms(2, "npxy", true));
    EXPECT_EQ(codes(lines), (std::vector<C>{C::LineName, C::SP, C::Easting, C::Northing}));
    EXPECT_TRUE(lines.HasSPField);

    // A separator typed into a delimited format is a field of its own.
    const Domain::ExternalDataFormat comma(parms(1, "x,y", true));
    EXPECT_EQ(codes(comma), (std::vector<C>{C::Easting, C::Skip, C::Northing}));
}

TEST(ExternalDataFormat, LettersDependOnTheType)
{
    const Domain::ExternalDataFormat geo(parms(1, "DD MM SSSS H ddd mm ssss h"));
    EXPECT_EQ(codes(geo), (std::vector<C>{C::LatDegrees, C::Skip, C::LatMinutes, C::Skip, C::LatSeconds, C::Skip,
                                          C::LatHemisphere, C::Skip, C::LonDegrees, C::Skip, C::LonMinutes, C::Skip,
                                          C::LonSeconds, C::Skip, C::LonHemisphere}));
    EXPECT_FALSE(geo.hasErrors());

    struct Case {
        int type;
        char32_t letter;
        // Stands for a month given elsewhere in the format, which turns d from DayOfYear into
        // DayOfMonth.
        bool monthNamed;
        C code;
    };
    const Case cases[] = {
        {0, U'd', false, C::DayOfYear}, {0, U'd', true, C::DayOfMonth}, {3, U'M', false, C::Month},
        {0, U'x', false, C::Value},     {3, U'X', false, C::Easting},   {0, U'y', false, C::Year},
        {1, U'y', false, C::Northing},  {2, U't', false, C::Value},     {4, U'h', false, C::Hour},
        {-1, U'm', false, C::Minute},   {1, U'Z', false, C::Depth},     {1, U'q', false, C::Skip},
        {1, U' ', false, C::Skip},      {1, U'é', false, C::Skip},      {1, U'P', false, C::Skip},
    };
    for (const Case& c : cases) {
        // The format text is empty because fieldCodeOf is asked about a single letter, for which
        // the type matters.
        const Domain::ExternalDataFormat f(parms(c.type, ""));
        EXPECT_EQ(f.fieldCodeOf(c.letter, c.monthNamed), c.code) << c.type << " " << static_cast<char>(c.letter);
    }

    Domain::ExdatParms withNumbers = parms(1, "pppp xxxx yyyy");
    withNumbers.WithPointNumbers = true;
    EXPECT_EQ(Domain::ExternalDataFormat(withNumbers).Fields[0].Code, C::PointNumber);
    // In a value file the same flag takes p away from the shot point, so pppp xxxx offers neither
    // a shot point nor a time.
    withNumbers.Type = 0;
    withNumbers.Format = "pppp xxxx";
    const Domain::ExternalDataFormat values(withNumbers);
    EXPECT_FALSE(values.HasSPField);
    EXPECT_EQ(values.errorsText(), "Format must contain either SP <p> or Time <yMdhms>.\n");
}

TEST(ExternalDataFormat, ValidationMessages)
{
    const std::string coords = "Format must contain either EN <xy> or lat/lon <DMSHdmsh> coordinates.";
    const std::string spOrTime = "Format must contain either SP <p> or Time <yMdhms>.";
    const std::string timeForTide = "Format must contain Time <yMdhms> if tidal reduction<t> is given.";
    struct Case {
        int type;
        const char* format;
        std::string error;  // empty: valid
    };
    // Some rows pass with little: DD mm has just latitude degrees and longitude minutes. Others
    // fail on half of a pair, as xxxx DD, an easting with a latitude. In type 3 a small x or t
    // asks for time fields.
    const Case cases[] = {
        {1, "", "No recognised format fields found."},
        {1, "   ", coords},
        {1, "xxxx DD", coords},
        {1, "xxxx", coords},
        {1, "DDDD", coords},
        {1, "DDDDDDD ddddddd", ""},
        {1, "DD mm", ""},
        {2, "pppp xxxx yyyy", "Format must contain line name <n>."},
        {2, "nnnn", coords},
        {2, "nnnn ppppp xxxxxxx yyyyyyy", ""},
        {0, "yyyy MM dd hh mm ssss xxxxx", ""},
        {0, "pppp yyyy xxxx", spOrTime},
        {0, "xxxx", spOrTime},
        {0, "pppp", "Format must contain data value <x>."},
        {0, "pppp xxxxx", ""},
        {3, "XYZtdhms", ""},
        {3, "XYZt", timeForTide},
        {3, "XYZx", timeForTide},
        {3, "XY", "Format must contain all three of <XYZ>."},
        {4, "qqq", ""},
        {-1, "", "No recognised format fields found."},
        {-1, "xy", ""},
    };
    for (const Case& c : cases) {
        const Domain::ExternalDataFormat f(parms(c.type, c.format));
        EXPECT_EQ(f.errorsText(), c.error.empty() ? "" : c.error + "\n") << c.type << " '" << c.format << "'";
    }
}

TEST(ExternalDataFormat, GraphicsFilesAreNotCheckedAndValidateRepeats)
{
    for (const char* path : {"/data/coast.dxf", "/data/AREA.SHP"}) {
        Domain::ExdatParms p = parms(2, "");
        // An empty format is refused for a text file; the extension, in upper or lower case, lifts
        // that check.
        p.DataFilePath = path;
        EXPECT_FALSE(Domain::ExternalDataFormat(p).hasErrors()) << path;
    }
    Domain::ExternalDataFormat f(parms(3, "XY"));
    f.validate();
    // The constructor has already validated once, and validate adds to the errors instead of
    // starting over: 1 + 1 = 2.
    EXPECT_EQ(f.errors().size(), 2u);
}

TEST(ExternalDataFormat, TabDelimiterAndCodePointColumns)
{
    Domain::ExdatParms p = parms(1, "xxxx°yyyy", true);
    // ^T and ^t both become a tab, but only in a delimited format; the fixed-width copy below
    // keeps the text as typed.
    p.Delimiter = "^T;^t";
    const Domain::ExternalDataFormat f(p);
    EXPECT_EQ(f.Parms.Delimiter, "\t;\t");
    // The degree sign is one column.
    EXPECT_EQ(f.Fields, (std::vector<ExdatField>{{0, 4, C::Easting}, {4, 1, C::Skip}, {5, 4, C::Northing}}));
    p.Delimited = false;
    EXPECT_EQ(Domain::ExternalDataFormat(p).Parms.Delimiter, "^T;^t");
}

TEST(ExdatHelpTexts, ComposedByTypeAndFlags)
{
    Domain::ExdatParms p;
    p.Type = 1;
    const std::string plain = Domain::exdatHelpText(p);
    EXPECT_EQ(plain.rfind("USING EN Coords:\nx = easting\n", 0), 0u);
    EXPECT_EQ(plain.find("USING LINE NAME"), std::string::npos);
    EXPECT_NE(plain.find("  format: DDDDDDD ddddddd\n\n"), std::string::npos);
    p.WithLineNames = true;
    p.WithPointNumbers = true;
    const std::string flagged = Domain::exdatHelpText(p);
    // Comparing positions fixes the order: line names before point numbers.
    EXPECT_LT(flagged.find("USING LINE NAME:\nn = line name\n\n"),
              flagged.find("USING POINT NUMBER:\np = point number\n\n"));
    p.Type = 0;
    const std::string values = Domain::exdatHelpText(p);
    EXPECT_NE(values.find("x = data\n\nOR USING SP NUMBER:\n"), std::string::npos);
    EXPECT_EQ(values.find("USING POINT NUMBER"), std::string::npos);
    const std::string tail = "  SP example:\n  data:   1001,294.5\n  format: px\n\n";
    EXPECT_EQ(values.substr(values.size() - tail.size()), tail);
    // Type 7 gets entries 6, 7 and 12 of the help texts, with both flags still set.
    p.Type = 7;
    EXPECT_EQ(Domain::exdatHelpText(p), std::string(Domain::kExdatHelpTexts[6]) +
                                            std::string(Domain::kExdatHelpTexts[7]) +
                                            std::string(Domain::kExdatHelpTexts[12]));
}

}  // namespace
