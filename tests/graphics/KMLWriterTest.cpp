/*
 * Checks the KML writer from single coordinate texts up to whole documents, plain and zipped. Text
 * helpers are called directly and compared with fixed strings or with snprintf; documents are
 * written to a temporary folder and read back as bytes or by outside tools. A writer is used in
 * the order open, placemarks, close, and it is close that adds the final lines and reports a write
 * that failed. Checks that need a tool which is not installed are skipped.
 */
#include "graphics/KMLWriter.h"

#include "GraphicsTools.h"
#include "support/DiskFull.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <sstream>

using App::KMLPoint;
using App::KMLWriter;
using GraphicsTest::runNamed;
using TestSupport::TempFolder;

namespace {

// Splits at line feeds only, so a carriage return would stay at the end of its line; the caller
// takes them out first. A line feed at the very end adds no empty last line.
std::vector<std::string> linesOf(const std::string& bytes)
{
    std::vector<std::string> lines;
    std::istringstream in(bytes);
    std::string line;
    while (std::getline(in, line)) lines.push_back(line);
    return lines;
}

std::string coordinates(const std::vector<KMLPoint>& points)
{
    std::string out;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (i > 0) out += ' ';
        // appendKmlCoordinate adds to the string and writes no separator, so the space between
        // points is put in here, and not before the first.
        App::appendKmlCoordinate(out, points[i]);
    }
    return out;
}

}  // namespace

TEST(KMLWriter, CoordinateTexts)
{
    struct Case {
        std::vector<KMLPoint> points;
        std::string text;
    };
    // KMLPoint takes latitude, longitude and height, while the text has the longitude first. 6.25
    // lies exactly between two tenths and goes to the even one, 6.2; 179.999999999 rounds up
    // through all its digits to 180.00000000.
    const Case cases[] = {
        {{KMLPoint(51.5, -0.25, 0)}, "-0.25000000,51.50000000,0.0"},
        {{}, ""},
        {{KMLPoint(1, 2, 3), KMLPoint(-4, -5, 6.25), KMLPoint(0, 179.999999999, -1)},
         "2.00000000,1.00000000,3.0 -5.00000000,-4.00000000,6.2 180.00000000,0.00000000,-1.0"},
    };
    for (const Case& c : cases) EXPECT_EQ(coordinates(c.points), c.text);
}

TEST(KMLWriter, EscapesMarkupAndDropsForbiddenControls)
{
    const auto escaped = [](std::string_view text) {
        // The string starts with a bare "<", which must come back unchanged: only the added text
        // is escaped, not what stood there before.
        std::string out = "<";
        App::appendXmlEscaped(out, text);
        return out;
    };
    EXPECT_EQ(escaped("A&B <C> \"q\" 'a' \xC3\xA9"), "<A&amp;B &lt;C&gt; &quot;q&quot; &apos;a&apos; \xC3\xA9");
    // The length is 6: a, 0x01, 0x1F, tab, b, 0x0B. XML 1.0 allows the tab but not the other three
    // control characters, so just "a", the tab and "b" are left.
    EXPECT_EQ(escaped(std::string_view("a\x01\x1f\tb\x0b", 6)), "<a\tb");
}

TEST(KMLWriter, DocumentLinesAndLineEnds)
{
    TempFolder dir;
    const std::string path = dir.path("survey.kml");
    KMLWriter writer(true);
    ASSERT_TRUE(writer.open(path, false));
    writer.writePointPlacemark("101", "Line = L1, SP = 101", 51.5, -0.25, 0.0);
    // A line string without points still gets its coordinates element, left empty.
    writer.writeLineStringPlacemark("Line = L1", "FSP=101, LSP=103", {});
    EXPECT_TRUE(writer.close());
    EXPECT_TRUE(writer.close());  // a second close does nothing

    const std::string bytes = TestSupport::bytesOf(path);
    EXPECT_NE(bytes.find("</kml>\r\n"), std::string::npos);
    // The line ends were checked above on the last line; with the carriage returns gone, the rest
    // can be compared as plain lines.
    std::string plain;
    for (char c : bytes)
        if (c != '\r') plain += c;
    const std::vector<std::string> expected = {
        R"(<?xml version="1.0" encoding="UTF-8"?>)",
        R"(<kml xmlns="http://www.opengis.net/kml/2.2">)",
        "  <Document>",
        "    <Placemark>",
        "      <name>101</name>",
        "      <description>Line = L1, SP = 101</description>",
        "      <Point>",
        "      <altitudeMode>absolute</altitudeMode>",
        "        <coordinates>-0.25000000,51.50000000,0.0</coordinates>",
        "      </Point>",
        "    </Placemark>",
        "    <Placemark>",
        "      <name>Line = L1</name>",
        "      <description>FSP=101, LSP=103</description>",
        "      <LineString>",
        "      <altitudeMode>absolute</altitudeMode>",
        "        <coordinates></coordinates>",
        "      </LineString>",
        "    </Placemark>",
        "  </Document>",
        "</kml>",
    };
    EXPECT_EQ(linesOf(plain), expected);
}

TEST(KMLWriter, DestroyedWithoutCloseLacksClosingLinesAndClosedWriterDropsPlacemarks)
{
    TempFolder dir;
    const std::string path = dir.path("a.kml");
    {
        KMLWriter writer(false);
        writer.writePointPlacemark("x", "y", 1, 2, 3);  // not open: dropped
        ASSERT_TRUE(writer.open(path, false));
    }
    // The writer was destroyed at the end of the block, without close. The file is there under its
    // name with the opening lines, but lacks the end tag, so a caller has to call close for a
    // complete document.
    const std::string bytes = TestSupport::bytesOf(path);
    EXPECT_EQ(bytes.find("</kml>"), std::string::npos);
    EXPECT_NE(bytes.find("<Document>\r\n"), std::string::npos);
}

TEST(KMLWriter, FailuresAreReported)
{
    TempFolder dir;
    std::filesystem::create_directory(dir.folder() / "ro");
    std::filesystem::permissions(dir.folder() / "ro", std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    KMLWriter readOnly(false);
    if (::access((dir.folder() / "ro").c_str(), W_OK) != 0) {  // root may write anyway
        EXPECT_FALSE(readOnly.open(dir.path("ro/a.kml"), false));
        EXPECT_FALSE(readOnly.open(dir.path("ro/a.kml"), true));
        EXPECT_FALSE(readOnly.errors().empty());
    }
    std::filesystem::permissions(dir.folder() / "ro", std::filesystem::perms::owner_all);

    // A full disk (a file-size limit in a child): the old document stays.
    for (const bool zip : {false, true}) {
        // Asked for a zip under the name full.kml, the writer makes full.kmz, so the old document
        // is placed at the name that would be replaced.
        const std::string path = dir.file(zip ? "full.kmz" : "full.kml", "old");
        EXPECT_TRUE(TestSupport::whenDiskFull(4096, [&] {
            KMLWriter full(false);
            if (!full.open(dir.path("full.kml"), zip))
                return false;
            for (int i = 0; i < 2000; ++i)
                full.writePointPlacemark("p" + std::to_string(i * 7919), "d", 1, 2, 3);
            // The write calls return nothing that is checked here; the failure has to show at
            // close, together with a message.
            return !full.close() && !full.errors().empty();
        })) << zip;
        EXPECT_EQ(TestSupport::bytesOf(path), "old") << zip;
    }
    // A link at the name is replaced, never written through.
    TempFolder elsewhere;
    const std::string victim = elsewhere.file("victim.kml", "mine");
    std::filesystem::create_symlink(victim, dir.path("linked.kml"));
    KMLWriter linked(false);
    // Opening through the link's name must put a new file in the link's place. Following it would
    // change victim.kml, which lies in another folder and must still read "mine".
    ASSERT_TRUE(linked.open(dir.path("linked.kml"), false));
    linked.writePointPlacemark("p", "d", 1, 2, 3);
    EXPECT_TRUE(linked.close());
    EXPECT_EQ(TestSupport::bytesOf(victim), "mine");
    EXPECT_NE(TestSupport::bytesOf(dir.path("linked.kml")).find("<Placemark>"), std::string::npos);
}

TEST(KMLWriter, KmlAndKmzReadByOutsideTools)
{
    TempFolder dir;
    const std::string name = "A&B <C> \xC3\xA9";
    for (const bool zip : {false, true}) {
        const std::string path = dir.path("survey.kml");
        KMLWriter writer(false);
        // Both turns open the same .kml name; with zip set, the result is survey.kmz, and the
        // entry inside keeps the name survey.kml.
        ASSERT_TRUE(writer.open(path, zip));
        writer.writePointPlacemark(name, "d", 51.5, -0.25, 0);
        writer.writeLineStringPlacemark(name, "FSP=1, LSP=2", {KMLPoint(51.5, -0.25, 0), KMLPoint(51.6, -0.2, 0)});
        ASSERT_TRUE(writer.close());
        const std::string file = zip ? dir.path("survey.kmz") : path;
        ASSERT_TRUE(std::filesystem::exists(file));
        if (zip) {
            const auto list = runNamed("unzip", {"-l", file});
            if (!list.ran) {
                // The plain file has already been through its checks in the first turn, so the
                // skip gives up only the zipped one.
                GTEST_SKIP() << "unzip is not installed";
            }
            EXPECT_NE(list.out.find(" survey.kml\n"), std::string::npos) << list.out;
            EXPECT_NE(list.out.find("1 file"), std::string::npos) << list.out;
            const auto text = runNamed("unzip", {"-p", file, "survey.kml"});
            // The document inside the archive ends its lines with a line feed alone, whereas the
            // plain file uses CR and LF.
            EXPECT_EQ(text.out.find('\r'), std::string::npos);
            EXPECT_NE(text.out.find("A&amp;B &lt;C&gt; \xC3\xA9"), std::string::npos);
        } else {
            const auto lint = runNamed("xmllint", {"--noout", file});
            if (lint.ran) {
                EXPECT_EQ(lint.exitCode, 0) << lint.err;
            } else {
                // A missing xmllint or ogrinfo drops only its own checks, so the loop still
                // reaches the zipped turn.
                std::printf("xmllint is not installed: check skipped\n");
            }
        }
        const auto info = runNamed("ogrinfo", {"-al", "-q", file});
        if (!info.ran) {
            std::printf("ogrinfo is not installed: check skipped\n");
            continue;
        }
        EXPECT_EQ(info.exitCode, 0) << info.err;
        // The tool prints the name after parsing, so it must equal the unescaped original; this
        // proves that the escaping can be undone.
        EXPECT_NE(info.out.find("Name (String) = " + name), std::string::npos) << info.out;
        EXPECT_NE(info.out.find("POINT Z (-0.25 51.5 0)"), std::string::npos) << info.out;
        EXPECT_NE(info.out.find("LINESTRING Z (-0.25 51.5 0,-0.2 51.6 0)"), std::string::npos) << info.out;
        std::filesystem::remove(file);
    }
}

TEST(KMLWriter, CoordinatesMatchPrintfOnAwkwardValues)
{
    // A fixed seed gives the same 20,000 points in each run, so a mismatch can be repeated. It
    // must not be zero, because shifts and XOR would then yield zero for ever.
    std::uint64_t seed = 88172645463325252ull;
    const auto next = [&seed] {
        seed ^= seed << 13;
        seed ^= seed >> 7;
        seed ^= seed << 17;
        return seed;
    };
    for (int i = 0; i < 20000; ++i) {
        // Steps of 1e-9 degrees over the range from -90 to 90. The added 0, 5e-9 or 1e-8 moves
        // values by half or all of the last printed decimal, near where rounding turns.
        const double lat = (static_cast<double>(next() % 180000000000ull) - 90000000000.0) / 1e9 + 5e-9 * (i % 3);
        const double lon = (static_cast<double>(next() % 360000000000ull) - 180000000000.0) / 1e9;
        // Heights lie in steps of 0.05, so every other one is midway between two tenths. 0.25 is
        // an exact tie, while the double for 0.15 is slightly below it and prints as 0.1.
        const double h = (static_cast<double>(next() % 200000) - 100000.0) / 20.0;  // halves of 0.05
        char expected[128];
        std::snprintf(expected, sizeof expected, "%0.8f,%0.8f,%0.1f", lon, lat, h);
        std::string text;
        App::appendKmlCoordinate(text, KMLPoint(lat, lon, h));
        // ASSERT stops at the first mismatch, which spares thousands of messages of the same kind.
        ASSERT_EQ(text, expected);
    }
    // Exact ties, signed zeros, subnormals and the edges of the short path.
    for (const double v : {0.0, -0.0, 5e-324, -5e-324, -1e-12, 5e-9, 1.5e-8, 2.5e-8, -2.5e-8, 0.25, 0.75,
                           -0.25, 0.05, 0.15, 0.5, 1.5, 2.5, 999999999.99999999, 999999999.95, 1e9, -1e9,
                           123456789.123456789, 0.123456785, 0.000000005}) {
        char expected[128];
        std::snprintf(expected, sizeof expected, "%0.8f,%0.8f,%0.1f", v, v, v);
        std::string text;
        // One value serves as all three numbers, so each is tried with eight decimals and with
        // one. Values such as -1e-12 round to zero but keep their minus sign, as printf has it.
        App::appendKmlCoordinate(text, KMLPoint(v, v, v));
        EXPECT_EQ(text, expected) << v;
    }
    std::string big;
    App::appendKmlCoordinate(big, KMLPoint(-1e300, 1e300, -0.0));
    // 1e300 prints as 301 digits before the point, so the text is 310 + 311 + 4 characters and two
    // commas, 627 in all, too long for the 128 used above.
    char expected[1024];
    std::snprintf(expected, sizeof expected, "%0.8f,%0.8f,%0.1f", 1e300, -1e300, -0.0);
    EXPECT_EQ(big, expected);
}

// Placemarks made apart and handed over in blocks, small ones and ones
// larger than the writer's own, between the writer's own placemark calls,
// give the bytes of the writer's own calls alone.
TEST(KMLWriter, PlacemarksMadeApartGiveTheWritersOwnBytes)
{
    TempFolder dir;
    const auto point = [](int k) { return KMLPoint(50.0 + k * 1e-5, -3.0 - k * 1e-5, 0); };
    // The angle brackets have to be escaped, so both ways of making a placemark must treat markup
    // alike.
    const auto name = [](int k) { return "<" + std::to_string(k) + ">"; };
    std::vector<KMLPoint> line;
    for (int k = 0; k < 3000; ++k)
        line.push_back(point(k));
    // Blocks of 1, 7 and 3,000 points (above 256 KB), each with a line string.
    constexpr int SIZES[] = {1, 7, 3000, 1, 3000};
    // Writes one document in either of two ways: with apart, the placemarks are collected as text
    // and handed over as a block; otherwise each goes through the writer's own call. k runs on
    // across the blocks, from 0 to 6008, so a lost or misplaced placemark changes the bytes.
    const auto document = [&](const std::string& path, bool zip, bool apart) {
        KMLWriter writer(false);
        EXPECT_TRUE(writer.open(path, zip));
        int k = 0;
        for (const int size : SIZES) {
            // The writer's own placemark comes just before each block, so whatever the writer
            // still holds must reach the file ahead of the block.
            writer.writePointPlacemark("own", "d", point(-1));
            std::string block;
            for (int n = 0; n < size; ++n, ++k) {
                if (apart)
                    writer.placemarkTexts().appendPoint(block, name(k), "d & e", point(k));
                else
                    writer.writePointPlacemark(name(k), "d & e", point(k));
            }
            if (apart) {
                writer.placemarkTexts().appendLineString(block, "L", "FSP=1", line);
                writer.writePlacemarks(std::move(block));
            } else {
                writer.writeLineStringPlacemark("L", "FSP=1", line);
            }
        }
        EXPECT_TRUE(writer.close());
    };
    for (const bool zip : {false, true}) {
        document(dir.path("own.kml"), zip, false);
        document(dir.path("apart.kml"), zip, true);
        std::string own;
        std::string apart;
        if (zip) {
            // The unpacked documents are compared, not the archives, whose bytes may differ for
            // the same content.
            const auto a = runNamed("unzip", {"-p", dir.path("own.kmz")});
            const auto b = runNamed("unzip", {"-p", dir.path("apart.kmz")});
            if (!a.ran)
                GTEST_SKIP() << "unzip is not installed";
            own = a.out;
            apart = b.out;
        } else {
            own = TestSupport::bytesOf(dir.path("own.kml"));
            apart = TestSupport::bytesOf(dir.path("apart.kml"));
        }
        // Two empty results would also be equal, so the size is checked first.
        EXPECT_GT(own.size(), std::size_t{1'000'000}) << zip;
        // Comparing inside EXPECT_TRUE keeps more than a megabyte of text out of the message when
        // the two differ.
        EXPECT_TRUE(own == apart) << zip;
    }
}
