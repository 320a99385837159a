/*
 * Writes small geodetic parameter files into a temporary folder and checks the datum, projection
 * and field that the reader makes of them. A test names the lines it cares about by index, lines()
 * fills the rest with blanks and geoFile() writes them out. Constructing a Read then reads the
 * file at once and keeps the results beside the reader, so a test can look at both the values and
 * the raw lines. Its ok flag has to be checked first, because a failed read leaves the results as
 * they were.
 */
#include "headermapping/GeoFileReader.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Domain::datum_struct;
using Domain::GeoFileReader;
using Domain::UkooaField;
using Domain::UkooaProjection;

// Radians in one degree. The reader gives angles in radians, so expected values in degrees are
// multiplied by this.
constexpr double kDegree = 0.017453292519943295;

// A file of the given lines (index 0 first), joined with end.
std::string geoFile(const TestSupport::TempFolder& folder, const std::vector<std::string>& lines,
                    const std::string& end = "\n", const std::string& name = "def.geo")
{
    // The last line gets its line end too, so the file closes with end and not with bare text.
    std::string bytes;
    for (const std::string& line : lines)
        bytes += line + end;
    return folder.file(name, bytes);
}

// The result of reading one file, with the reader kept alive so that its lines() can be asked for
// afterwards.
struct Read {
    datum_struct datum;
    UkooaProjection projection;
    UkooaField field;
    bool ok = false;
    GeoFileReader reader;

    explicit Read(const std::string& path) { ok = reader.read(path, datum, projection, field); }
};

// Lines 0-32 with the given overrides.
std::vector<std::string> lines(std::initializer_list<std::pair<int, std::string>> values)
{
    // An index must lie between 0 and 32, as operator[] does no range check. If an index is given
    // twice, the later text stays.
    std::vector<std::string> result(33);
    for (const auto& [index, text] : values)
        result[static_cast<std::size_t>(index)] = text;
    return result;
}

// Missing lines read as blank text and the number 0, and the defaults follow from that: ellipsoid
// index 0 is CGCS2000, scale is 1 + 0 ppm = 1, and kind and zone are one more than the number in
// the file, so 1.
TEST(GeoFileReader, EmptyFileReadsAsClearedValues)
{
    TestSupport::TempFolder folder;
    Read r(folder.file("empty.geo", ""));
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.datum.name, "");
    EXPECT_EQ(r.datum.ellipsoidName, "CGCS2000");
    EXPECT_EQ(r.datum.semiMajorAxis, 0.0);
    EXPECT_EQ(r.datum.scale, 1.0);
    EXPECT_EQ(r.datum.referenceIndex, 0);
    EXPECT_EQ(r.datum.rX, 0.0);
    EXPECT_EQ(r.projection.kind, 1);
    EXPECT_EQ(r.projection.zone, 1);
    EXPECT_EQ(r.projection.variant, 0);
    EXPECT_EQ(r.projection.linearUnitFactor, 0.0);
    EXPECT_EQ(r.projection.scaleFactor, 0.0);  // line 24 of kind 1 reads as 0

    // A file that can't be opened must not touch the caller's structs; the name set here shows
    // whether it did.
    datum_struct untouched;
    untouched.setName("KEEP");
    UkooaProjection p;
    UkooaField f;
    GeoFileReader reader;
    EXPECT_FALSE(reader.read(folder.path("missing.geo"), untouched, p, f));
    EXPECT_EQ(untouched.name, "KEEP");
}

TEST(GeoFileReader, DatumAndProjectionLines)
{
    TestSupport::TempFolder folder;
    const std::string path = geoFile(folder, lines({{1, "-87"}, {2, "-98"}, {3, "-121"}, {4, "1"}, {5, "-0.35"},
                                                    {7, "2.5"}, {8, "6378388"}, {9, "297"}, {10, "0"},
                                                    {11, "European Datum 1950 long name"}, {12, "21"},
                                                    {14, "0"}, {15, "1"}, {16, "30"}, {17, "7"},
                                                    {18, "field text"}, {19, std::string(70, 'p')},
                                                    {20, "003\xB0 00' 00.000\"E"}, {21, "000\xB0 00' 00.000\"N"},
                                                    {22, "500000"}, {23, "0"}, {24, "0.9996"}}));
    Read r(path);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.datum.dX, -87.0);
    EXPECT_EQ(r.datum.dZ, -121.0);
    // Rotations are arc seconds in the file and radians in the struct: 1" is 4.8481368e-6.
    EXPECT_DOUBLE_EQ(r.datum.rX, 4.8481368e-6);
    EXPECT_DOUBLE_EQ(r.datum.rY, -0.35 * 4.8481368e-6);
    // The file gives the scale as parts per million, the struct as a factor: 2.5 becomes 1 +
    // 2.5e-6.
    EXPECT_DOUBLE_EQ(r.datum.scale, 1.0000025);
    EXPECT_EQ(r.datum.semiMajorAxis, 6378388.0);
    EXPECT_EQ(r.datum.inverseFlattening, 297.0);
    // Datum names are cut to 18 characters, so the year loses its last digit. Projection names are
    // cut to 59, as the 70 letters below show.
    EXPECT_EQ(r.datum.name, "European Datum 195");
    EXPECT_EQ(r.datum.ellipsoidName, "International 1924");
    EXPECT_EQ(r.projection.kind, 1);
    EXPECT_EQ(r.projection.zone, 31);
    EXPECT_EQ(r.projection.variant, 30);
    EXPECT_EQ(r.projection.linearUnitFactor, 1.0);
    EXPECT_EQ(r.projection.name.size(), 59u);
    EXPECT_EQ(r.field.value, 7);
    EXPECT_EQ(r.field.text, "field text");
    EXPECT_NEAR(r.projection.longitudeOfOrigin, 3 * kDegree, 1e-15);
    EXPECT_EQ(r.projection.falseEasting, 500000.0);
    EXPECT_EQ(r.projection.scaleFactor, 0.9996);

    // The same file with CR LF and UTF-8 degree signs reads the same.
    std::vector<std::string> utf8 = r.reader.lines();
    for (std::string& line : utf8)
        if (line.find("\xC2\xB0") != std::string::npos) {
            ASSERT_EQ(line.find('\xB0'), line.find("\xC2\xB0") + 1);
        }
    // Written back from the lines just read, but ended with CR LF. Equal lines afterwards mean
    // that no CR stays at the end of a text.
    const std::string twin = geoFile(folder, r.reader.lines(), "\r\n", "twin.geo");
    Read t(twin);
    EXPECT_EQ(t.reader.lines(), r.reader.lines());
    EXPECT_EQ(t.projection.longitudeOfOrigin, r.projection.longitudeOfOrigin);
}

// Among the cases are angles, whose hemisphere letter counts in column 17 only. The "w" of "123
// 45  30.5   w" stands there and makes the angle negative: -(123 + 45/60 + 30.5/3600) =
// -123.7584722. With four decimals the seconds mark takes column 17, the W moves to 18 and the
// angle stays positive.
TEST(GeoFileReader, ValueEdgeCases)
{
    TestSupport::TempFolder folder;
    struct Case {
        std::vector<std::string> lines;
        std::function<void(const Read&)> check;
        const char* what;
    };
    // An ellipsoid index runs from 0 to 53. Outside that range the name is empty, while text that
    // is no number reads as 0 and gives the first ellipsoid. A kind below 1 is raised to 1.
    const std::vector<Case> cases = {
        {lines({{12, "54"}}), [](const Read& r) { EXPECT_EQ(r.datum.ellipsoidName, ""); }, "index 54"},
        {lines({{12, "-1"}}), [](const Read& r) { EXPECT_EQ(r.datum.ellipsoidName, ""); }, "index -1"},
        {lines({{12, "abc"}}), [](const Read& r) { EXPECT_EQ(r.datum.ellipsoidName, "CGCS2000"); }, "text"},
        {lines({{12, "53"}}), [](const Read& r) { EXPECT_EQ(r.datum.ellipsoidName, "International"); }, "53"},
        {lines({{14, "-5"}}), [](const Read& r) { EXPECT_EQ(r.projection.kind, 1); }, "kind below 1"},
        {lines({{16, "-1"}}),
         [](const Read& r) {
             // The zone is -1 + 1 = 0, while the variant is held at 0 and doesn't go negative.
             EXPECT_EQ(r.projection.zone, 0);
             EXPECT_EQ(r.projection.variant, 0);
         },
         "zone -1"},
        {lines({{11, "   "}, {8, "   "}}),
         [](const Read& r) {
             // Blanks are kept in a name but count as 0 in a number.
             EXPECT_EQ(r.datum.name, "   ");
             EXPECT_EQ(r.datum.semiMajorAxis, 0.0);
         },
         "blank lines"},
        {lines({{14, "0"}, {20, "123  45  30.5   w"}}),
         [](const Read& r) { EXPECT_NEAR(r.projection.longitudeOfOrigin, -123.7584722222 * kDegree, 1e-12); },
         "west angle"},
        {lines({{14, "0"}, {20, "123  45  30.5"}}),
         [](const Read& r) { EXPECT_NEAR(r.projection.longitudeOfOrigin, 123.7584722222 * kDegree, 1e-12); },
         "no letter"},
        {lines({{14, "0"}, {20, "123\xB0 45' 30.5000\"W"}}),
         [](const Read& r) { EXPECT_GT(r.projection.longitudeOfOrigin, 0.0); }, "mark in column 17"},
        {lines({{14, "6"}, {16, "1"}, {20, "10"}, {21, "045\xB0 00' 00.000\"N"}, {22, "1"}, {23, "2"},
                {24, "003\xB0 00' 00.000\"E"}}),
         [](const Read& r) {
             EXPECT_EQ(r.projection.kind, 7);
             EXPECT_EQ(r.projection.variant, 1);
             EXPECT_NEAR(r.projection.latitudeOfOrigin, 45 * kDegree, 1e-15);
             EXPECT_EQ(r.projection.scaleFactor, 1.0);  // line 20 not read
             EXPECT_EQ(r.projection.falseNorthing, 2.0);
         },
         "Mercator variant 1"},
        {lines({{14, "6"}, {16, "30"}, {22, "5"}}),
         [](const Read& r) { EXPECT_EQ(r.projection.falseEasting, 0.0); }, "Mercator variant 30"},
        {lines({{14, "8"}, {16, "1"}, {20, "004\xB0 00' 00.000\"N"}, {29, "5"}, {30, "804671"}, {32, "0.99984"}}),
         [](const Read& r) {
             EXPECT_EQ(r.projection.kind, 9);
             EXPECT_NEAR(r.projection.standardParallel2, 4 * kDegree, 1e-15);
             EXPECT_EQ(r.projection.centreOption, 0);
             EXPECT_EQ(r.projection.falseEasting, 804671.0);
             EXPECT_EQ(r.projection.scaleFactor, 0.99984);
         },
         "skew orthomorphic"},
        {lines({{14, "9"}, {16, "0"}, {21, "0.994"}, {25, "1"}}),
         [](const Read& r) {
             EXPECT_EQ(r.projection.kind, 10);
             EXPECT_EQ(r.projection.variant, 1);
             EXPECT_EQ(r.projection.scaleFactor, 0.994);
         },
         "stereographic variant from line 25"},
        {lines({{14, "5"}, {20, "49"}, {21, "44"}, {23, "700000"}, {26, "1"}}),
         [](const Read& r) {
             EXPECT_EQ(r.projection.kind, 6);
             EXPECT_EQ(r.projection.falseEasting, 700000.0);
             EXPECT_EQ(r.projection.scaleFactor, 1.0);
         },
         "Lambert 2SP"},
    };
    int k = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Read r(geoFile(folder, c.lines, "\n", "case" + std::to_string(k++) + ".geo"));
        ASSERT_TRUE(r.ok);
        c.check(r);
    }
}

TEST(GeoFileReader, SecondFileReplacesTheLinesAndLongLinesEndTheReading)
{
    TestSupport::TempFolder folder;
    GeoFileReader reader;
    datum_struct d;
    UkooaProjection p;
    UkooaField f;
    ASSERT_TRUE(reader.read(geoFile(folder, lines({{11, "FIRST"}}), "\n", "a.geo"), d, p, f));
    // The overlong line ends the reading without failing it: the two lines before it are kept, and
    // "third" is not reached.
    ASSERT_TRUE(reader.read(folder.file("b.geo", "x\nsecond\n" + std::string(100001, 'z') + "\nthird\n"), d, p, f));
    EXPECT_EQ(reader.lines(), (std::vector<std::string>{"x", "second"}));
    // Index 11 was "FIRST" in the first file and lies past the end of the second. It reads as
    // empty, so nothing is left over, and an index beyond the lines may be asked for.
    EXPECT_EQ(reader.text(11), "");
}

}  // namespace
