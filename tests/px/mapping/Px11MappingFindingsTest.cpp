// What the header mapping reports: tampered golden headers against the
// reference database, dataset versions later than the reference's, name
// checks switched off, references to definitions that are missing.

#include "Px11MappingFixture.h"

#include <gtest/gtest.h>

namespace Px11MappingFindingsTest {

using Px11MappingTest::describe;
using Px11MappingTest::goldenLines;
using Px11MappingTest::MappingDB;
using Px11MappingTest::replaced;


// Doesn't use map(), because one CRS name has to be changed between reading the header and mapping
// it. The steps of map() are therefore repeated by hand, and the mapping runs twice over the same
// tampered lines, with and without name checks.
TEST_F(MappingDB, TamperedHeaderGivesExactMessages)
{
    std::vector<std::string> lines = goldenLines("20");
    replaced(lines, ",1,metre,length,", ",1,meter,length,");
    replaced(lines, ",6378388.0,1,metre,297.0", ",6378388.5,1,metre,297.0");
    const auto at = std::find_if(lines.begin(), lines.end(), [](const auto& l) { return l.rfind("HC,1,7,0", 0) == 0; });
    lines.insert(at, {"HC,1,3,0,CRS Number/EPSG Code/Name/Source,4,4171,ETRS89-FRA [RGF93 v1],12.047,2026:01:06,EPSG,",
                      "HC,1,6,0,Coordinate System,4,6422,Ellipsoidal 2D CS. Axes\\u003A latitude\\u002C longitude. "
                      "Orientations\\u003A north\\u002C east. UoM\\u003A degree,3,Ellipsoidal,2",
                      "HC,1,3,0,CRS Number/EPSG Code/Name/Source,5,10305,RGF93 v2b,12.047,2026:01:06,EPSG,"});
    header = std::make_unique<Domain::Px11Header>();
    Px11MappingTest::readHeader(lines, *header);
    // A file cannot carry a leading blank (the reader trims fields); the
    // mapping compares the text it is given untrimmed.
    header->hc.coordinateReferenceSystemImplicitIdentification[1].crsName = " ED50 / UTM zone 31N";
    // The mapper gets raw pointers to the target, the header and the reference, so the fixture has
    // to keep all three alive while it works. The name is changed before this point so that the
    // mapping sees the leading blank.
    mapper = std::make_unique<Domain::Px11ToEPSGMapper>(target.get(), &header->hc, reference().get());
    mapper->mapHeader(false);
    auto& m = *mapper;
    const std::vector<std::string> expected = {
        "17|9|1|EPSG: Field 7 \"Unit Name\":\n    expected: \"metre\"\n    found:    \"meter\"",
        "29|21|1|EPSG: Field 9 \"Semi major axis\":\n    expected: \"6378388\"\n    found:    \"6378388.5\"",
        "21|16|1|EPSG: Field 8 \"CRS Name\":\n    expected: \"ED50 / UTM zone 31N\"\n    found:    \" ED50 / UTM zone "
        "31N\"",
        "21|44|2|EPSG: Field 8 \"CRS Name\": not in this dataset version 10.076 (the record refers to 12.047):\n"
        "    expected: \"RGF93 v1\"\n    found:    \"ETRS89-FRA [RGF93 v1]\"",
        "21|46|2|CRS with EPSG code 10305 not in this dataset version 10.076 (the record refers to 12.047)",
    };
    EXPECT_EQ(describe(m.getRecordErrors()), expected);
    // General messages are kept apart from record errors, and findings on records must not show up
    // among them.
    EXPECT_FALSE(m.hasMessages());
    // The findings carry the record's identification: a unit record stands
    // outside any CRS, a CRS record names its CRS.
    const auto errors = m.getRecordErrors();
    // describe() flattens entries and their errors into one list, so the number of entries is
    // checked separately here. It is an ASSERT because the lines below index into the vector.
    ASSERT_EQ(errors.size(), 5u);
    EXPECT_EQ(errors[0].crsContextRef, 0);
    EXPECT_EQ(errors[1].crsContextRef, 1);
    EXPECT_EQ(errors[1].crsContextName, "ED50");
    EXPECT_EQ(errors[1].lineText, lines[20]);
    // The codes the CRSs received, the new ones included.
    const std::map<std::int32_t, std::int32_t> codes = {{1, 4230}, {2, 23031}, {3, 4326}, {4, 4171}, {5, 10305}};
    EXPECT_EQ(m.getRefCodeMap(), codes);

    // The same header without name checks reports the numbers only.
    target = Domain::EPSG::EPSG_DB::openInMemoryWorkingDB("");
    // Replacing target and header destroys the objects the first mapper points to, so m and mapper
    // must not be used for mapping or queries from here on. The expected strings are independent
    // copies and stay usable.
    header = std::make_unique<Domain::Px11Header>();
    Px11MappingTest::readHeader(lines, *header);
    header->hc.coordinateReferenceSystemImplicitIdentification[1].crsName = " ED50 / UTM zone 31N";
    Domain::Px11ToEPSGMapper quiet(target.get(), &header->hc, reference().get());
    // Has to come before mapHeader, which makes the comparisons.
    quiet.disableNameChecks();
    quiet.mapHeader(false);
    // Entries 0, 2 and 3 are differences of names and drop out, the level 2 one included. The semi
    // major axis and the missing CRS code remain, as neither depends on a name.
    EXPECT_EQ(describe(quiet.getRecordErrors()), (std::vector<std::string>{expected[1], expected[4]}));
}

TEST_F(MappingDB, WithoutReferenceRecordsAreComparedWithTheTarget)
{
    std::vector<std::string> lines = goldenLines("20");
    replaced(lines, ",6378388.0,1,metre,297.0", ",6378388.5,1,metre,297.0");
    // Passing false hands the mapper a null reference, which leaves the working database as the
    // only thing to compare with.
    auto& m = map(lines, false);
    // 7022 is not in the working database: the ellipsoid is made from the
    // record and agrees with itself.
    EXPECT_FALSE(m.hasRecordErrors()) << describe(m.getRecordErrors()).front();
    // The tampered axis must be the stored one: 6378388.5 from the record, not the 6378388 that
    // the reference holds for this code.
    EXPECT_EQ(scalar("select count(*) from epsg_ellipsoid where ellipsoid_code = 7022 and semi_major_axis = 6378388.5"),
              1);
}

// The cases of one field each: a line of the golden header changed, the
// one message it gives.
struct FindingCase {
    // Goes into the trace, so a failure names its row in the table.
    const char* what;
    const char* record;  // the record identifier of the line changed; "" any
    // Must occur in the golden header; only its first occurrence, among the lines that record
    // admits, is changed.
    const char* from;
    const char* to;
    // Written as describe() gives them and in the order reported; an empty list means the change
    // must be accepted without a finding.
    std::vector<std::string> messages;
};

TEST_F(MappingDB, SingleFieldFindings)
{
    // In the messages, "expected" is the reference's value for the code in the record and "found"
    // is the header's, after conversion to EPSG terms: header CRS type 2 appears as 3, against 6
    // for a projected CRS. A unit number that no record defines is shown as "<not given>", a blank
    // prime meridian code as "<non epsg>". When the code itself is swapped, as 16031 for 1133, the
    // whole record is compared with the definition of the new code, so its name, type and method
    // differ together.
    const FindingCase cases[] = {
        {"unit name case is no difference", "", ",1,metre,length,", ",1,METRE,length,", {}},
        {"unit type word", "", ",2,radian,angle,", ",2,radian,length,",
         {"17|10|1|EPSG: Field 8 \"Quantity Type Name\":\n    expected: \"angle\"\n    found:    \"length\""}},
        {"factor written as history writes it agrees", "", "3.14159265358979,180.0", "3.14159265358979,180.000", {}},
        {"factor B", "", "3.14159265358979,180.0", "3.1415926535,180.0",
         {"17|11|1|EPSG: Field 12 \"Conversion Factor B\":\n    expected: \"3.14159265358979\"\n    found:    "
          "\"3.1415926535\""}},
        {"factor A of an EPSG unit", "", ",2,0.0,3.14159265358979", ",2,1.5,3.14159265358979",
         {"17|11|1|EPSG: Field 11 \"Conversion Factor A\":\n    expected: \"0\"\n    found:    \"1.5\""}},
        {"base unit not defined", "", ",3,degree,angle,2,2,", ",3,degree,angle,2,7,",
         {"17|11|1|EPSG: Field Base Unit EPSG Code code:\n    expected: \"9101\"\n    found:    \"<not given>\""}},
        {"prime meridian without code or unit", "", ",1,8901,Greenwich,0.0,3,degree", ",1,,Greenwich,0.0,9,degree",
         {"28|20|1|code not given for UOM",
          "27|19|1|EPSG: Field Prime meridian code:\n    expected: \"8901\"\n    found:    \"<non epsg>\""}},
        {"three fields of one record, three entries", "", ",1,7022,International 1924,6378388.0,1,metre,297.0",
         ",1,7022,Intl 1924,6378388.5,1,metre,297.5",
         {"29|21|1|EPSG: Field 8 \"Ellipsoid Name\":\n    expected: \"International 1924\"\n    found:    \"Intl "
          "1924\"",
          "29|21|1|EPSG: Field 9 \"Semi major axis\":\n    expected: \"6378388\"\n    found:    \"6378388.5\"",
          "29|21|1|EPSG: Field 12 \"Inverse flattening\":\n    expected: \"297\"\n    found:    \"297.5\""}},
        {"inverse flattening", "", "6378388.0,1,metre,297.0", "6378388.0,1,metre,297.5",
         {"29|21|1|EPSG: Field 12 \"Inverse flattening\":\n    expected: \"297\"\n    found:    \"297.5\""}},
        {"ellipsoid unit", "", "6378388.0,1,metre,297.0", "6378388.0,4,unity,297.0",
         {"29|21|1|EPSG: Field UOM code:\n    expected: \"9001\"\n    found:    \"9201\""}},
        {"ellipsoid unit no record defines", "", "6378388.0,1,metre,297.0", "6378388.0,9,metre,297.0",
         {"29|21|1|EPSG: Field UOM code:\n    expected: \"9001\"\n    found:    \"<not given>\""}},
        {"coordinate system type", "", "UoM\\u003A m.,2,Cartesian,2", "UoM\\u003A m.,3,Ellipsoidal,2",
         {"35|34|1|EPSG: Field 9 \"Coordinate System Type\":\n    expected: \"cartesian\"\n    found:    "
          "\"ellipsoidal\""}},
        {"dimension", "", "UoM\\u003A m.,2,Cartesian,2", "UoM\\u003A m.,2,Cartesian,3",
         {"35|34|1|EPSG: Field 11 \"Dimension\":\n    expected: \"2\"\n    found:    \"3\""}},
        {"axis order", "", ",2,1,1,Easting,east,E,1,metre", ",2,2,1,Easting,east,E,1,metre",
         {"36|35|1|EPSG: Field 7 \"Coordinate Order\":\n    expected: \"1\"\n    found:    \"2\""}},
        {"axis abbreviation with a comma", "", ",2,1,1,Easting,east,E,1,metre", ",2,1,1,Easting,east,E\\u002Cx,1,metre",
         {"36|35|1|EPSG: Field 11 \"Axis Abbreviation\":\n    expected: \"E\"\n    found:    \"E\\u002Cx\""}},
        {"CRS type", "", ",2,23031,1,Projected 2D,", ",2,23031,2,Geographic 2D,",
         {"23|25|1|EPSG: Field 8 \"CRS Type\":\n    expected: \"6\"\n    found:    \"3\""}},
        {"projected 3D is projected", "", ",2,23031,1,Projected 2D,", ",2,23031,12,Projected 3D,", {}},
        {"method parameter count", "", ",9807,Transverse Mercator,5", ",9807,Transverse Mercator,4",
         {"33|28|1|EPSG: Field 9 \"Number of Parameters\":\n    expected: \"5\"\n    found:    \"4\""}},
        {"parameter of another method", "", ",2,8805,0.9996,4,unity", ",2,8815,0.9996,4,unity",
         {"34|31|1|Parameter Code 8815 does not belong to method 9807 \"Transverse Mercator\"",
          "34|31|1|EPSG: Field 5 \"Parameter Name\":\n    expected: \"Scale factor at projection centre\"\n    found:    "
          "\"Scale factor at natural origin\""}},
        {"parameter value", "", ",2,8806,500000.0,1,metre", ",2,8806,500001.0,1,metre",
         {"34|32|1|EPSG: Field 8 \"Parameter Value\":\n    expected: \"500000\"\n    found:    \"500001\""}},
        {"blank parameter value", "", ",2,8806,500000.0,1,metre", ",2,8806,,1,metre",
         {"34|32|1|EPSG: Field 8 \"Parameter Value\":\n    expected: \"500000\"\n    found:    \"blank\""}},
        {"projection code of a transformation", "HC,1,5,0", ",2,16031,UTM zone 31N", ",2,1133,UTM zone 31N",
         {"32|27|1|EPSG: Field 8 \"Projection / Conversion Name\":\n    expected: \"ED50 to WGS 84 (1)\"\n    "
          "found:    \"UTM zone 31N\"",
          "32|27|1|EPSG: Field type:\n    expected: \"1\"\n    found:    \"0\"",
          "32|27|1|EPSG: Field Coordinate Operation Method code:\n    expected: \"9603\"\n    found:    \"9807\"",
          "21|16|1|EPSG: Field projection code:\n    expected: \"16031\"\n    found:    \"1133\""}},
        {"transformation code of a conversion", "HC,1,7,0", ",1,1133,ED50 to WGS 84 (1)", ",1,16031,ED50 to WGS 84 (1)",
         {"37|44|1|EPSG: Field 8 \"Transformation Name\":\n    expected: \"UTM zone 31N\"\n    found:    \"ED50 to "
          "WGS 84 (1)\"",
          "37|44|1|EPSG: Field type:\n    expected: \"0\"\n    found:    \"1\"",
          "37|44|1|EPSG: Field Transformation Method code:\n    expected: \"9807\"\n    found:    \"9603\"",
          "38|45|1|EPSG: Field 9 \"Accuracy\":\n    expected: \"0\"\n    found:    \"10\""}},
        {"transformation accuracy", "HC,1,8,0", "ED50 to WGS 84 (1),10.0", "ED50 to WGS 84 (1),2.0",
         {"38|45|1|EPSG: Field 9 \"Accuracy\":\n    expected: \"10\"\n    found:    \"2\""}},
        {"transformation method", "", ",1,9603,Geocentric translations (geog2D domain),1,3",
         ",1,9606,Position Vector transformation (geog2D domain),1,3",
         {"40|47|1|EPSG: Field 10 \"Number of Parameters\":\n    expected: \"7\"\n    found:    \"3\"",
          "37|44|1|EPSG: Field Transformation Method code:\n    expected: \"9603\"\n    found:    \"9606\""}},
    };
    for (const FindingCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new target for each row keeps the definitions mapped by the previous row from
        // influencing this one; the reference is shared.
        target = Domain::EPSG::EPSG_DB::openInMemoryWorkingDB("");
        std::vector<std::string> lines = goldenLines("20");
        // Without this check, a text that no longer occurs would leave the golden header
        // unchanged, and the rows expecting no message would pass without testing anything.
        ASSERT_TRUE(replaced(lines, c.from, c.to, c.record));
        auto& m = map(lines);
        const std::vector<std::string> found = describe(m.getRecordErrors());
        // Compares the full list, so an additional finding or another order fails as well as a
        // missing one.
        EXPECT_EQ(found, c.messages);
    }
}

// History texts of numbers ("1.0", "3.1556925445e+16") are compared with
// the header's numbers by value.
TEST_F(MappingDB, NumbersAgreeWithHistoryByValue)
{
    // The version is written into the unit record, and the value expected depends on it: the same
    // factor 3.1556925445E16 agrees for 8.7 and 10.076 but is compared with 1.0 for 8.8. The
    // message quotes the history text as it stands, "1.0" and not "1".
    const struct {
        const char* version;
        std::vector<std::string> messages;
    } cases[] = {
        {"8.7", {}},
        {"10.076", {}},
        {"8.8",
         {"17|14|1|EPSG: Field 13 \"Conversion Factor C\":\n    expected: \"1.0\"\n    found:    "
          "\"3.1556925445E16\""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        target = Domain::EPSG::EPSG_DB::openInMemoryWorkingDB("");
        std::vector<std::string> lines = goldenLines("20");
        // Finds the first HC,1,1,1 record, so that the added units stand with the other unit
        // records ahead of it.
        const auto at = std::find_if(lines.begin(), lines.end(),
                                     [](const std::string& l) { return l.rfind("HC,1,1,1", 0) == 0; });
        lines.insert(at, {"HC,1,1,0,Unit of Measure,6,unity per second,scale,2,,,,,,unity per second,1036,EPSG,10.076,1036",
                          std::string("HC,1,1,0,Unit of Measure,5,parts per billion per year,scale,2,6,0,1,"
                                      "3.1556925445E16,0,ppb per year,1030,EPSG,") +
                              c.version + ",1030"});
        auto& m = map(lines);
        // Unit 6 must stay without findings in all three runs, as the only message allowed
        // concerns factor C of unit 5.
        EXPECT_EQ(describe(m.getRecordErrors()), c.messages);
    }
}

}  // namespace Px11MappingFindingsTest
