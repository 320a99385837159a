/*
 * Feeds small hand-made files to the reader and checks the header, the perimeter nodes and texts,
 * and the result of read(). rec() lays out one record; ReadFile writes the records to a temporary
 * folder and reads them at once. Tests that need exact bytes, a zip entry or line-by-line input
 * build the reader themselves. Columns are counted in characters, so the encoding, settled for the
 * file as a whole, decides where a value starts. Bad records leave read() true, while a path that
 * cannot be opened or a broken archive entry makes it false.
 */
#include "foundation/StreamWriter.h"
#include "support/TempFolder.h"
#include "support/TestPaths.h"
#include "ukooa/P698Reader.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Domain::BinCoord;
using Domain::P698Reader;

// Projection angles and node positions are expected in radians, so degrees in the expectations are
// multiplied by this; bearingJ and geographicExtent are compared in degrees.
constexpr double kDegree = M_PI / 180.0;

// A record line: id, label filled to column 32, then the value.
std::string rec(const std::string& id, const std::string& value)
{
    std::string line = id + " LABEL";
    // resize() fills or cuts to exactly 32 characters, so the value starts at column 33. A
    // five-character id gives "H0100 LABEL", 11 characters, and 21 blanks.
    line.resize(32, ' ');
    return line + value;
}

// Reads lines joined with CR LF (or the given separator) from a file.
struct ReadFile {
    // Declared before the reader, so it is destroyed after it and the file's folder outlives the
    // reader.
    TestSupport::TempFolder folder;
    std::unique_ptr<P698Reader> reader;
    bool ok = false;

    explicit ReadFile(const std::vector<std::string>& lines, const std::string& end = "\r\n")
    {
        std::string bytes;
        for (const std::string& line : lines)
            bytes += line + end;
        reader = std::make_unique<P698Reader>(folder.file("in.p6", bytes));
        ok = reader->read();
    }
    const Domain::P698Header& header() const { return reader->header; }
};

TEST(P698Reader, UnreadablePaths)
{
    TestSupport::TempFolder folder;
    EXPECT_FALSE(P698Reader("").read());
    EXPECT_FALSE(P698Reader(folder.path("missing.p6")).read());
    EXPECT_FALSE(P698Reader(folder.str()).read());  // a folder
    P698Reader empty(folder.file("empty.p6", ""));
    EXPECT_TRUE(empty.read());
    EXPECT_FALSE(empty.header.hasExtent());
    EXPECT_FALSE(empty.header.hasBinGridDefinition());
}

TEST(P698Reader, HeaderRecords)
{
    ReadFile f({
        rec("H0100", "North \xE9 field"),  // Windows-1252, so the whole file is
        rec("H0200", "Grid \xC3\xA9"),     // and these two bytes two characters
        rec("H0300", "ED50"),
        rec("H0400", "Internationa 6378388.000 297.0000000"),
        rec("H0500", "001 UTM North"),
        rec("H0510", "   31N"),
        rec("H0530", "  3 0 0.000E"),
        rec("H0540", "   0 0 0.000N    3 0 0.000E"),
        rec("H0550", "   500000.00E         0.00N"),
        rec("H0560", "0.9996000000"),
        rec("H0600", "2 Feet                    0.304800000000"),
        rec("H0700", "1  Degrees"),
        rec("H0800", "     1.0000      1.0000"),
        rec("H0900", "   456789.25E   6123456.75N"),
        rec("H1000", "1.0000000000      1.0000      1.0000"),
        rec("H1100", " 25.0000"),
        rec("H1150", " 12.5000"),
        rec("H1200", "  4530 0.000"),
        rec("H1300", "    2.000"),
        rec("H1350", "    3.000"),
        rec("H1400", "     1.0000     1.0000   456789.25  6123456.75"),
        rec("H1401", "  55 0 1.500N    230 0.000W"),
        rec("H2300", "          1           2           3           4"),
        rec("H2400", "         1.0         2.0         3.0         4.0"),
        rec("H2501", "  55 0 0.000N   56 0 0.000N"),
        rec("H2502", "   2 0 0.000W    3 0 0.000E"),
        rec("H2700", " 4"),
        rec("H8002", "ED50 / UTM zone 31N"),
        rec("H8003", "23031"),
        rec("H8006", "10.076"),
        "H2100 first comment   ",
        "H2600  second",
        "H2100",
        "EOF",
    });
    ASSERT_TRUE(f.ok);
    const auto& h = f.header();
    EXPECT_EQ(h.surveyName, "North é field");
    // C3 A9 taken as Windows-1252 is the two characters Ã and ©, and each becomes two bytes in the
    // UTF-8 the header holds.
    EXPECT_EQ(h.binGridDescriptor, "Grid \xC3\x83\xC2\xA9");
    EXPECT_EQ(h.datum.name, "ED50");
    EXPECT_EQ(h.datum.ellipsoidName, "Internationa");
    EXPECT_EQ(h.datum.semiMajorAxis, 6378388.0);
    EXPECT_EQ(h.datum.inverseFlattening, 297.0);
    EXPECT_EQ(h.projection.kind, 1);
    EXPECT_EQ(h.projection.zone, 31);
    // H0500 gives "UTM North" and H0510 adds " zone 31" to it; the zone text itself is kept
    // trimmed in projectionZoneName.
    EXPECT_EQ(h.projection.name, "UTM North zone 31");
    EXPECT_EQ(h.projectionZoneName, "31N");
    EXPECT_NEAR(h.projection.longitudeOfOrigin, 3 * kDegree, 1e-15);
    EXPECT_EQ(h.projection.falseEasting, 500000.0);
    EXPECT_EQ(h.projection.scaleFactor, 0.9996);
    EXPECT_EQ(h.projection.linearUnitFactor, 0.3048);
    EXPECT_FALSE(h.angularUnitsNotDegrees);
    EXPECT_EQ(h.binGridDefinition.originEasting, 456789.25);
    EXPECT_EQ(h.binGridDefinition.originNorthing, 6123456.75);
    EXPECT_EQ(h.binGridDefinition.binWidthI, 25.0);
    EXPECT_EQ(h.binGridDefinition.binWidthJ, 12.5);
    // "  4530 0.000" is 45 degrees, 30 minutes, 0 seconds with no blank between degrees and
    // minutes: 45 + 30 / 60 = 45.5.
    EXPECT_EQ(h.binGridDefinition.bearingJ, 45.5);
    EXPECT_EQ(h.binGridDefinition.nodeIncrementI, 2.0);
    EXPECT_EQ(h.binGridDefinition.nodeIncrementJ, 3.0);
    // The answer goes by values, not by which records were present: RecordEdgeCases has a file
    // that restates the defaults and gets false, and one with only H1150 at 12.5 that gets true.
    EXPECT_TRUE(h.hasBinGridDefinition());
    EXPECT_TRUE(h.hasFirstNode);
    // H1400 and H1401 fill the same node, one with the map position and the other with latitude
    // and longitude, and each kind of position has its own flag.
    EXPECT_TRUE(h.firstNode.hasMapCoords);
    EXPECT_EQ(h.firstNode.northing, 6123456.75);
    EXPECT_TRUE(h.firstNode.hasGeographic);
    EXPECT_NEAR(h.firstNode.latitude, (55 + 1.5 / 3600) * kDegree, 1e-15);
    EXPECT_NEAR(h.firstNode.longitude, -2.5 * kDegree, 1e-15);
    EXPECT_FALSE(h.hasSecondNode);
    // The four fields 1, 2, 3, 4 are stored in reverse order, while H2400 below keeps the order of
    // its record.
    EXPECT_EQ(h.binExtent, (std::array<double, 4>{4, 3, 2, 1}));
    EXPECT_TRUE(h.hasExtent());
    EXPECT_EQ(h.mapExtent, (std::array<double, 4>{1, 2, 3, 4}));
    EXPECT_EQ(h.geographicExtent, (std::array<double, 4>{55, 56, -2, 3}));
    EXPECT_EQ(h.perimeterCount, 4);
    EXPECT_EQ(h.epsgProjectedCrsName, "ED50 / UTM zone 31N");
    EXPECT_EQ(h.epsgProjectedCrsCode, 23031);
    EXPECT_EQ(h.epsgDatabaseVersion, "10.076");
    // H2100 and H2600 share one list in file order. The text starts at column 6, keeps leading
    // blanks and loses trailing ones; an H2100 without text adds no entry.
    EXPECT_EQ(h.textLines, (std::vector<std::string>{" first comment", "  second"}));
}

TEST(P698Reader, RecordEdgeCases)
{
    struct Case {
        std::vector<std::string> lines;
        std::function<void(const Domain::P698Header&)> check;
        const char* what;
    };
    // Each entry is a whole file of one or a few records. Several cases pin when a letter changes
    // the sign: after degrees, minutes and seconds a lower-case w counts like W, but after grads
    // or in H0550 it leaves the value positive. Grads are scaled by 0.9, so 50 gives 45 degrees
    // and 100 gives pi / 2. In H1200, "  30 724.444" reads as 30 degrees, 7 minutes, 24.444
    // seconds.
    const std::vector<Case> cases = {
        {{"H0100"}, [](const auto& h) { EXPECT_EQ(h.surveyName, ""); }, "identifier only"},
        {{rec("H0550", "      1000.0w       2000.0s")},
         [](const auto& h) {
             EXPECT_EQ(h.projection.falseEasting, 1000.0);
             EXPECT_EQ(h.projection.falseNorthing, 2000.0);
         },
         "lower-case letters keep the sign"},
        {{rec("H0460", "  1030 0.000w")}, [](const auto& h) { EXPECT_NEAR(h.h0460Angle, -10.5 * kDegree, 1e-15); },
         "DMS letter in either case"},
        {{rec("H0500", "  13 AMERICAN POLYCONIC")},
         [](const auto& h) {
             EXPECT_EQ(h.projection.kind, 13);
             EXPECT_EQ(h.projection.name, "American Polyconic");
         },
         "polyconic"},
        {{rec("H0500", "  12 Other")},
         [](const auto& h) {
             // Kind 1 and an empty name are the defaults, so code 12 changes neither.
             EXPECT_EQ(h.projection.kind, 1);
             EXPECT_EQ(h.projection.name, "");
         },
         "code 12 unchanged"},
        {{rec("H0500", "   0 UTM")}, [](const auto& h) { EXPECT_EQ(h.projection.kind, 1); }, "code 0"},
        {{rec("H0510", "   31N")},
         [](const auto& h) {
             EXPECT_EQ(h.projection.zone, 31);
             EXPECT_EQ(h.projection.name, " zone 31");  // kind 1 by default, name empty
         },
         "zone without H0500"},
        {{rec("H1201", "         50E")}, [](const auto& h) { EXPECT_DOUBLE_EQ(h.binGridDefinition.bearingJ, 45.0); },
         "grads bearing"},
        {{rec("H1201", "         50W")}, [](const auto& h) { EXPECT_DOUBLE_EQ(h.binGridDefinition.bearingJ, -45.0); },
         "grads bearing west"},
        {{rec("H1200", "  30 724.444")},
         [](const auto& h) { EXPECT_NEAR(h.binGridDefinition.bearingJ, 30 + 7 / 60.0 + 24.444 / 3600, 1e-12); },
         "bearing keeps the file's precision"},
        {{rec("H0531", "        100w")}, [](const auto& h) { EXPECT_NEAR(h.projection.longitudeOfOrigin, M_PI / 2, 1e-15); },
         "grads letter upper case only"},
        {{rec("H0600", "2 Feet                    0.304800000000")},
         [](const auto& h) { EXPECT_EQ(h.projection.linearUnitFactor, 0.3048); }, "unit factor"},
        {{rec("H0600", "1 Metres                  0.304800000000")},
         [](const auto& h) { EXPECT_EQ(h.projection.linearUnitFactor, 1.0); }, "code 1 is metres"},
        {{rec("H0700", "3  Grads")}, [](const auto& h) { EXPECT_TRUE(h.angularUnitsNotDegrees); }, "grads"},
        {{rec("H0500", "   9 Skew Orthomorphic"), rec("H0540", "   4 0 0.000N  10215 0.000E")},
         [](const auto& h) {
             // With kind 9 already set, H0540 gives the centre: its latitude goes to
             // standardParallel2 and "10215", 102 degrees 15 minutes, to longitudeOfCentre. The
             // next case turns the records round; H0540 then meets the default kind and fills
             // latitudeOfOrigin, so the order of the records matters.
             EXPECT_NEAR(h.projection.standardParallel2, 4 * kDegree, 1e-15);
             EXPECT_NEAR(h.projection.longitudeOfCentre, 102.25 * kDegree, 1e-15);
             EXPECT_EQ(h.projection.latitudeOfOrigin, 0.0);
         },
         "kind 9 origin is the centre"},
        {{rec("H0540", "   4 0 0.000N  10215 0.000E"), rec("H0500", "   9 Skew Orthomorphic")},
         [](const auto& h) { EXPECT_NEAR(h.projection.latitudeOfOrigin, 4 * kDegree, 1e-15); },
         "H0540 before H0500"},
        {{rec("H0582", "32310 2.437N"), rec("H0590", "32307 7.1540")},
         [](const auto& h) {
             EXPECT_NEAR(h.projection.azimuth, (323 + 10 / 60.0 + 2.437 / 3600) * kDegree, 1e-12);
             EXPECT_EQ(h.projection.variant, 1);
             EXPECT_NEAR(h.projection.skewAngle, (323 + 7 / 60.0 + 7.154 / 3600) * kDegree, 1e-12);
         },
         "oblique angles"},
        {{rec("H0584", "A  1030 0.000S")},
         [](const auto& h) {
             EXPECT_EQ(h.h0584Letter, 'A');
             // The letter takes the first column and the angle starts after it; S makes 10 degrees
             // 30 minutes negative.
             EXPECT_NEAR(h.h0584Angle, -10.5 * kDegree, 1e-15);
         },
         "H0584"},
        {{rec("H0520", " 49 0 0.000N 44 0 0.000N")},
         [](const auto& h) {
             // The parallels stay in record order, even with the larger one first. In the two
             // H2300 cases after this one the stored values are the fields reversed: 1, 1, 5, 9
             // gives (9, 5, 1, 1), which counts as no extent, while (1, 4, 5, 9) counts as one.
             EXPECT_NEAR(h.projection.standardParallel1, 49 * kDegree, 1e-15);
             EXPECT_NEAR(h.projection.standardParallel2, 44 * kDegree, 1e-15);
         },
         "two parallels"},
        {{rec("H2300", "          1           1           5           9")},
         [](const auto& h) { EXPECT_FALSE(h.hasExtent()); }, "extent (9, 5, 1, 1)"},
        {{rec("H2300", "          9           5           4           1")},
         [](const auto& h) { EXPECT_TRUE(h.hasExtent()); }, "extent (1, 4, 5, 9)"},
        {{rec("H0800", "     1.0000      1.0000"), rec("H0900", "        0.00E         0.00N"),
          rec("H1000", "1.0000000000"), rec("H1100", " 10.0000"), rec("H1150", " 10.0000"),
          rec("H1200", "   0 0 0.000"), rec("H1300", "    1.000"), rec("H1350", "    1.000")},
         [](const auto& h) { EXPECT_FALSE(h.hasBinGridDefinition()); }, "defaults restated"},
        {{rec("H1150", " 12.5000")}, [](const auto& h) { EXPECT_TRUE(h.hasBinGridDefinition()); }, "one value changed"},
        {{" " + rec("H0800", "     5.0000      1.0000")},
         [](const auto& h) { EXPECT_EQ(h.binGridDefinition.originI, 1.0); }, "leading blank"},
        {{rec("h0100", "lower"), rec("h0800", "     5.0000      1.0000")},
         [](const auto& h) {
             // Ids are matched with their case: h0100 and h0800 are passed over, so the name stays
             // empty and the 5.0000 changes nothing.
             EXPECT_EQ(h.surveyName, "");
             EXPECT_FALSE(h.hasBinGridDefinition());
         },
         "lower-case ids"},
        {{rec("H0100", "first"), rec("H0100", "second")}, [](const auto& h) { EXPECT_EQ(h.surveyName, "second"); },
         "last wins"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ReadFile f(c.lines);
        ASSERT_TRUE(f.ok);
        c.check(f.header());
    }
}

TEST(P698Reader, PerimeterGroups)
{
    ReadFile f({
        rec("H3101", "4"),
        rec("H3201", "     1.0000      2.0000   456789.25  6123456.75"),
        rec("H3201", "     3.0000      4.0000   456799.25  6123466.75"),
        rec("H3202", "     5.0000      6.0000"),  // ends before column 57
        rec("H3202", "     5.0000      6.0000                        "),  // E and N blank
        rec("H3202", "                          456789.25  6123456.75"),  // I and J blank
        rec("H2900", "     7.0000      8.0000        1.00        2.00"),
        rec("H35xx", "     9.0000     10.0000        3.00        4.00"),
        rec("H3801", "    11.0000     12.0000        5.00        6.00"),
        rec("H3301", "text of perimeter 1  "),
        "H3301",
        rec("H3901", "null coverage"),
    });
    ASSERT_TRUE(f.ok);
    // The outer index is the group and the inner key the perimeter number from columns 4 and 5:
    // H29 fills group 0, H32 group 1, H35 group 2 and H38 group 3, so H3202 lands in nodes[1]
    // under 2.
    const auto& nodes = f.reader->perimeterNodes;
    ASSERT_EQ(nodes[1].size(), 2u);
    ASSERT_EQ(nodes[1].at(1).size(), 2u);
    EXPECT_EQ(nodes[1].at(1)[1].easting, 456799.25);
    EXPECT_TRUE(nodes[1].at(1)[0].hasBinCoords);
    EXPECT_TRUE(nodes[1].at(1)[0].hasMapCoords);
    const auto& p2 = nodes[1].at(2);
    // A line with only one kind of position still makes a node; the flags tell which half is
    // given.
    ASSERT_EQ(p2.size(), 3u);
    EXPECT_TRUE(p2[0].hasBinCoords);
    EXPECT_FALSE(p2[0].hasMapCoords);
    EXPECT_FALSE(p2[1].hasMapCoords);  // blank fields are not given
    EXPECT_FALSE(p2[2].hasBinCoords);
    EXPECT_TRUE(p2[2].hasMapCoords);
    ASSERT_EQ(nodes[0].count(0), 1u);
    EXPECT_EQ(nodes[0].at(0)[0].binJ, 8.0);
    ASSERT_EQ(nodes[2].count(0), 1u);  // columns 4-5 not digits
    EXPECT_EQ(nodes[3].at(1)[0].northing, 6.0);
    // Perimeter texts start at column 6, not 33, so rec()'s label and its 21 blanks belong to the
    // text. Trailing blanks go, and the bare H3301 adds no line.
    EXPECT_EQ(f.reader->perimeterTexts[1].at(1), (std::vector<std::string>{" LABEL" + std::string(21, ' ') +
                                                                           "text of perimeter 1"}));
    EXPECT_EQ(f.reader->perimeterTexts[3].at(1).size(), 1u);
    EXPECT_TRUE(f.reader->perimeterTexts[0].empty());

    // Count records on their own create no map entry, so an empty group means no node was read.
    ReadFile counts({rec("H2801", "4"), rec("H3101", "4"), rec("H3401", "4"), rec("H3701", "4")});
    for (const auto& group : counts.reader->perimeterNodes)
        EXPECT_TRUE(group.empty());
}

// Columns are characters: a label's "é" moves no field, whether the file
// holds it in UTF-8 (two bytes) or in Windows-1252 (one). A file inside a
// zip archive reads as the same file does.
TEST(P698Reader, ColumnsCountCharactersAlsoInAZipEntry)
{
    // "H0100 Survey name " is 18 characters, é the 19th, and 13 blanks bring the value to column
    // 33. As UTF-8 the value starts at byte 34, so counting bytes would shift the field.
    const auto lines = [](const std::string& e) {
        return std::vector<std::string>{
            "H0100 Survey name " + e + "             North field",
            "H0500 Projection " + e + "              001 UTM North",
            "H0900 Origin (" + e + ",N)                 456789.25E   6123456.75N",
        };
    };
    const auto check = [](const Domain::P698Header& h) {
        EXPECT_EQ(h.surveyName, "North field");
        EXPECT_EQ(h.projection.kind, 1);
        EXPECT_EQ(h.binGridDefinition.originEasting, 456789.25);
        EXPECT_EQ(h.binGridDefinition.originNorthing, 6123456.75);
    };
    for (const char* e : {"\xC3\xA9", "\xE9"}) {
        SCOPED_TRACE(e);
        ReadFile f(lines(e));
        ASSERT_TRUE(f.ok);
        check(f.header());
    }
    SCOPED_TRACE("zip entry");
    TestSupport::TempFolder folder;
    const std::string archive = folder.path("grid.zip");
    {
        // The writer lives in its own block and close() is checked, so the archive is complete
        // before the reader opens it.
        auto writer = App::newZipStreamWriter(archive, "grid.p6");
        for (const std::string& line : lines("\xE9"))
            writer->writeLine(line);
        ASSERT_TRUE(writer->close());
    }
    P698Reader reader(archive + ">grid.p6");
    ASSERT_TRUE(reader.read());
    check(reader.header);
    EXPECT_FALSE(P698Reader(archive + ">other.p6").read());
}

// The fuzzer's check: the file read gives what its bytes give handed in
// line by line in the encoding decided for the whole of them. In a file
// that is not UTF-8 throughout, bytes that would be UTF-8 on their own line
// are Windows-1252 characters too, one column each.
TEST(P698Reader, OneEncodingForTheWholeFileReadEitherWay)
{
    // After "H0100 " come the two bytes C3 A9 and 24 blanks. As Windows-1252 that is 6 + 2 + 24 =
    // 32 columns and the value begins with X; as UTF-8 it is 31, X falls in column 32 and the
    // value is "North field". The X thus shows which encoding was used.
    const std::string mixed = rec("H2100", "caf\xE9") + "\r\n" +
                              "H0100 \xC3\xA9" + std::string(24, ' ') + "XNorth field\n" +
                              "H0200 Grid\xC3\xA9                     Descriptor";
    struct Case {
        const char* label;
        std::string bytes;
        std::string surveyName;
    };
    const Case cases[] = {
        {"33 bytes with no line end", TestSupport::bytesOf(TestSupport::testDataDir() + "/ukooa/mixed_bytes_h0100.p698"),
         "t"},
        {"UTF-8 beside Windows-1252", mixed, "XNorth field"},
        {"UTF-8 only", mixed.substr(mixed.find("H0100")), "North field"},
        // The Windows-1252 line comes after the UTF-8 one: read again.
        {"Windows-1252 after UTF-8", mixed.substr(mixed.find("H0100")) + "\n" + rec("H2100", "caf\xE9"),
         "XNorth field"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TestSupport::TempFolder folder;
        P698Reader fromFile(folder.file("in.p6", c.bytes));
        ASSERT_TRUE(fromFile.read());
        P698Reader fromMemory("");
        // Set before the first line and worked out from all the bytes: a single line holding C3 A9
        // would pass for UTF-8 by itself.
        fromMemory.setEncoding(P698Reader::encodingOf(c.bytes));
        std::string_view bytes = c.bytes;
        while (!bytes.empty()) {
            const std::size_t end = bytes.find('\n');
            std::string_view line = bytes.substr(0, end);
            if (!line.empty() && line.back() == '\r')
                line.remove_suffix(1);
            fromMemory.readLine(line);
            // Without a line end, npos + 1 would wrap to 0, remove nothing and loop for ever, so
            // the rest is removed as a whole.
            bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
        }
        EXPECT_EQ(fromFile.header.surveyName, c.surveyName);
        // Both readers are held to the expected name, so the same mistake in both cannot pass; the
        // fields below are only compared with each other.
        EXPECT_EQ(fromMemory.header.surveyName, c.surveyName);
        EXPECT_EQ(fromFile.header.binGridDescriptor, fromMemory.header.binGridDescriptor);
        EXPECT_EQ(fromFile.header.textLines, fromMemory.header.textLines);
    }
}

TEST(P698Reader, ADamagedZipEntryIsAFailedRead)
{
    // Poorly compressible comment lines, so that the damage lies well past
    // the first window the line reader decompresses.
    TestSupport::TempFolder folder;
    const std::string archive = folder.path("bad.zip");
    {
        auto writer = App::newZipStreamWriter(archive, "bad.p6");
        writer->writeLine(rec("H0100", "Damaged"));
        std::uint32_t state = 12345;
        for (std::size_t written = 0; written < 4u << 20; written += 81) {
            std::string line = "C";
            while (line.size() < 80) {
                state = state * 1664525u + 1013904223u;
                line += std::to_string(state % 10);
            }
            writer->writeLine(line);
        }
        ASSERT_TRUE(writer->close());
    }
    std::string bytes = TestSupport::bytesOf(archive);
    // Changing 400 bytes at three quarters of the archive leaves its start and end as written, so
    // the entry can still be found and its first records read. XOR with a non-zero value is
    // certain to change each byte.
    const std::size_t at = bytes.size() * 3 / 4;
    for (std::size_t i = at; i < at + 400; ++i)
        bytes[i] = static_cast<char>(bytes[i] ^ 0x5A);
    TestSupport::writeBytes(archive, bytes);

    P698Reader reader(archive + ">bad.p6");
    EXPECT_FALSE(reader.read());
    // A failed read keeps what it had already taken in, so a filled header alone does not tell
    // that the data is complete.
    EXPECT_EQ(reader.header.surveyName, "Damaged");
}

TEST(P698Reader, DamagedFileKeepsEveryGoodRecord)
{
    std::string bytes;
    bytes += rec("H0100", "Damaged") + "\n";
    bytes += "H01\r\n";                                        // short
    bytes += rec("H1100", "2x.5000") + "\r\n";                 // letters in a number
    bytes += rec("H1150", std::string("12.5\0\0\0", 7)) + "\n";  // NUL bytes
    bytes += rec("H2100", std::string(100000, 'z')) + "\r\n";   // 100 KB line
    bytes += std::string("H32\0\0", 5) + "\n";
    bytes += rec("H3201", "     1.0000      2.0000        3.00        4.00") + "\r\n";
    bytes += rec("H3201", "     5.0000      6.0000        7.00        8.00");  // no final line end
    TestSupport::TempFolder folder;
    P698Reader reader(folder.file("damaged.p6", bytes));
    ASSERT_TRUE(reader.read());
    EXPECT_EQ(reader.header.surveyName, "Damaged");
    // "2x.5000" counts as 0.0, not as the 2 before the x, and does not fail the read.
    EXPECT_EQ(reader.header.binGridDefinition.binWidthI, 0.0);
    EXPECT_EQ(reader.header.binGridDefinition.binWidthJ, 12.5);  // trailing NUL bytes trimmed
    ASSERT_EQ(reader.header.textLines.size(), 1u);
    EXPECT_EQ(reader.header.textLines[0].size(), 27u + 100000u);
    ASSERT_EQ(reader.perimeterNodes[1].size(), 2u);  // "H32\0\0" is perimeter 0
    // The H32 line has no digits in columns 4 and 5 and no fields, yet it still makes a node.
    EXPECT_EQ(reader.perimeterNodes[1].at(0).size(), 1u);
    ASSERT_EQ(reader.perimeterNodes[1].at(1).size(), 2u);
    EXPECT_EQ(reader.perimeterNodes[1].at(1)[1].northing, 8.0);
}

}  // namespace
