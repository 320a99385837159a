#include "foundation/StreamWriter.h"

#include "foundation/DateTimeUtils.h"
#include "foundation/StreamSource.h"
#include "ZipTestSupport.h"
#include "support/DiskFull.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace ZipTestSupport;
using App::OutputEncoding;

TEST(StreamWriterTest, TextWriterWritesAnsiWithCrLf)
{
    TempFolder folder;
    const std::string path = folder.file("out.txt");
    {
        auto writer = App::newTextStreamWriter(path);
        EXPECT_FALSE(writer->hasErrors());
        EXPECT_EQ(writer->path(), path);
        writer->writeLine("caf\xC3\xA9 \xE2\x82\xAC \xE2\x88\x9A");  // é and € exist in Windows-1252, √ does not
        writer->writeIndented("three", 3);
        writer->writeIndented("none", 0);
        writer->writeIndented("negative", -2);
        writer->writeLine("");
    }
    EXPECT_EQ(readFile(path), "caf\xE9 \x80 ?\r\n   three\r\nnone\r\nnegative\r\n\r\n");

    App::TextStreamWriter utf8(folder.file("doc.kml"), OutputEncoding::Utf8);
    utf8.writeLine("<name>caf\xC3\xA9</name>");
    EXPECT_TRUE(utf8.close());
    EXPECT_EQ(readFile(folder.file("doc.kml")), "<name>caf\xC3\xA9</name>\r\n");
    utf8.writeLine("after close");
    utf8.writeAsciiLine("after close");
    EXPECT_EQ(readFile(folder.file("doc.kml")), "<name>caf\xC3\xA9</name>\r\n");
}

// Lines past the writer's own block, lines known to be ASCII among others,
// and long UTF-8 blocks written as they are between short lines, reach the
// file whole and in order.
TEST(StreamWriterTest, ManyLinesAndLongBlocksKeepTheirOrder)
{
    TempFolder folder;
    std::string expectedAnsi;
    std::string expectedUtf8;
    {
        App::TextStreamWriter ansi(folder.file("many.txt"));
        App::TextStreamWriter utf8(folder.file("many.kml"), OutputEncoding::Utf8);
        for (int i = 0; i < 20000; ++i) {
            const std::string line = "line " + std::to_string(i) + (i % 7 == 0 ? " caf\xC3\xA9" : "");
            if (i % 7 == 0 || i % 3 == 0)
                ansi.writeLine(line);
            else
                ansi.writeAsciiLine(line);
            expectedAnsi += "line " + std::to_string(i) + (i % 7 == 0 ? " caf\xE9" : "") + "\r\n";
            const std::string text = i % 5000 == 0 ? std::string(200000, static_cast<char>('a' + i / 5000)) : line;
            utf8.writeLine(text);
            expectedUtf8 += text + "\r\n";
        }
        EXPECT_TRUE(ansi.close());
        EXPECT_TRUE(utf8.close());
    }
    EXPECT_EQ(readFile(folder.file("many.txt")), expectedAnsi);
    EXPECT_EQ(readFile(folder.file("many.kml")), expectedUtf8);
}

// A line written in parts, as a polygon of millions of vertices is: parts
// past the writer's block, parts with characters of the code page and
// lines between them give the bytes the whole lines give.
TEST(StreamWriterTest, ALineInPartsIsTheWholeLine)
{
    TempFolder folder;
    std::string whole = "Polygon,caf\xC3\xA9";
    {
        App::TextStreamWriter parts(folder.file("parts.txt"));
        App::TextStreamWriter lines(folder.file("lines.txt"));
        parts.writePart(whole);
        for (int k = 0; k < 30000; ++k) {
            const std::string part = "," + std::to_string(k) + (k % 1000 == 0 ? " \xE2\x82\xAC" : "");
            parts.writePart(part);
            whole += part;
        }
        parts.writePart(std::string(100000, 'x'));
        whole += std::string(100000, 'x');
        parts.writeLine("");
        parts.writePart("next");
        parts.writeAsciiLine(" line");
        lines.writeLine(whole);
        lines.writeLine("next line");
        EXPECT_TRUE(parts.close());
        EXPECT_TRUE(lines.close());
    }
    const std::string bytes = readFile(folder.file("parts.txt"));
    EXPECT_EQ(bytes, readFile(folder.file("lines.txt")));
    EXPECT_EQ(bytes.substr(0, 13), "Polygon,caf\xE9,");
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 2);
}

// Lines written in place among ordinary lines: rooms of every size up to
// the largest and past it, rooms given up unended and lines that end the
// writer's block reach the file whole and in order, in a text file and a
// zip entry alike; a room after the output is closed or a write has failed
// writes nothing, and a full disk is reported as for any line.
TEST(StreamWriterTest, LinesWrittenInPlaceKeepTheirOrder)
{
    TempFolder folder;
    const auto inPlace = [](App::StreamWriter& writer, const std::string& line, std::size_t room) {
        char* p = writer.asciiLineRoom(room);
        std::memcpy(p, line.data(), line.size());
        writer.endAsciiLine(p + line.size());
    };
    std::string expected;
    std::string expectedZip;
    {
        App::TextStreamWriter text(folder.file("rooms.txt"));
        App::ZipStreamWriter zip(folder.file("rooms.kmz"), "doc.txt");
        const std::size_t largest = App::StreamWriter::LINE_ROOM_BYTES;
        for (int i = 0; i < 30000; ++i) {
            // Sizes that end the 64 KiB block at every offset, and the
            // largest rooms filled.
            const std::size_t size = i % 997 == 0 ? largest : i % 1201 == 0 ? largest + 300 : i % 83;
            const std::string line = std::to_string(i) + std::string(size > 8 ? size - 8 : 0, static_cast<char>('a' + i % 26));
            for (App::StreamWriter* w : {static_cast<App::StreamWriter*>(&text), static_cast<App::StreamWriter*>(&zip)}) {
                if (i % 5 == 0) {
                    // Given up: a later line takes its place.
                    char* p = w->asciiLineRoom(64);
                    std::memset(p, 'x', 64);
                }
                if (i % 3 == 0)
                    w->writeLine(line + " caf\xC3\xA9");
                else if (i % 7 == 0)
                    w->writeAsciiLine(line);
                else
                    inPlace(*w, line, std::max(line.size(), std::size_t{96}));
            }
            expected += line + (i % 3 == 0 ? " caf\xE9" : "") + "\r\n";
            expectedZip += line + (i % 3 == 0 ? " caf\xE9" : "") + "\n";
        }
        char* unended = text.asciiLineRoom(10);
        std::memcpy(unended, "unended", 7);
        EXPECT_TRUE(text.close());
        EXPECT_TRUE(zip.close());
        inPlace(text, "after close", 16);
        inPlace(zip, "after close", 16);
    }
    EXPECT_EQ(readFile(folder.file("rooms.txt")), expected);
    const auto entries = readZip(folder.file("rooms.kmz"));
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].second, expectedZip);

    const std::string old = folder.file("old.txt");
    writeFile(old, "old text\r\n");
    EXPECT_TRUE(TestSupport::whenDiskFull(4096, [&] {
        App::TextStreamWriter full(old);
        if (full.hasErrors())
            return false;
        for (int i = 0; i < 10000; ++i)
            inPlace(full, "a line that will not fit anywhere", 64);
        return !full.close() && full.errorsText() == "Unable to write output file: " + old + "\n";
    }));
    EXPECT_EQ(readFile(old), "old text\r\n");
}

TEST(StreamWriterTest, OpenAndWriteFailuresAreReported)
{
    TempFolder folder;
    const std::string missing = folder.file("no/such/folder/out.txt");
    App::TextStreamWriter text(missing);
    EXPECT_TRUE(text.hasErrors());
    EXPECT_EQ(text.errorsText(), "Unable to open output file: " + missing + "\n");
    text.writeLine("nothing");
    EXPECT_FALSE(fs::exists(missing));
    EXPECT_FALSE(text.close());

    const std::string missingZip = folder.file("no/such/folder/out.kmz");
    App::ZipStreamWriter zip(missingZip, "doc.kml");
    EXPECT_EQ(zip.errorsText(), "Unable to open output zip file: " + missingZip + "\n");
    zip.writeLine("nothing");
    EXPECT_FALSE(zip.close());
    EXPECT_EQ(zip.errors().size(), 1u);

    // A full disk, as a file-size limit in a child: the writes fail, that is
    // reported, and the old file stays whole with nothing beside it.
    const std::string old = folder.file("old.txt");
    writeFile(old, "old text\r\n");
    const std::string oldZip = folder.file("old.kmz");
    writeFile(oldZip, "old archive");
    const auto entries = [&] {
        return std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator());
    };
    const auto before = entries();
    EXPECT_TRUE(TestSupport::whenDiskFull(4096, [&] {
        App::TextStreamWriter full(old);
        if (full.hasErrors())
            return false;
        for (int i = 0; i < 10000; ++i)
            full.writeLine("a line that will not fit anywhere");
        return !full.close() && full.errorsText() == "Unable to write output file: " + old + "\n";
    }));
    EXPECT_TRUE(TestSupport::whenDiskFull(4096, [&] {
        App::ZipStreamWriter fullZip(oldZip, "doc.kml");
        for (int i = 0; i < 10000; ++i)
            fullZip.writeLine(std::to_string(i * 7919) + " a line that will not fit anywhere");
        return !fullZip.close() && fullZip.hasErrors();
    }));
    EXPECT_EQ(readFile(old), "old text\r\n");
    EXPECT_EQ(readFile(oldZip), "old archive");
    EXPECT_EQ(entries(), before);
    // A device is never taken for a file to replace.
    if (fs::exists("/dev/full")) {
        App::TextStreamWriter device("/dev/full");
        EXPECT_TRUE(device.hasErrors());
        EXPECT_TRUE(fs::is_character_file("/dev/full"));
    }
}

TEST(StreamWriterTest, ZipWriterRoundTrip)
{
    TempFolder folder;
    const std::string archive = folder.file("lines.zip");
    {
        auto writer = App::newZipStreamWriter(archive, "lines.txt");
        EXPECT_FALSE(writer->hasErrors());
        writer->writeLine("a");
        writer->writeLine("b");
    }
    const auto entries = readZip(archive);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].first, "lines.txt");
    EXPECT_EQ(entries[0].second, "a\nb\n");

    // Many lines, some non-ASCII, read back through the line reader.
    std::vector<std::string> lines;
    auto writer = App::newZipStreamWriter(folder.file("survey.zip"), "Doc\\Survey.kml", OutputEncoding::Utf8);
    for (int i = 0; i < 20000; ++i) {
        lines.push_back("<Placemark id=\"" + std::to_string(i) + "\">\xC3\xB8</Placemark>");
        writer->writeIndented(lines.back(), i % 4);
        lines.back() = std::string(static_cast<std::size_t>(i % 4), ' ') + lines.back();
    }
    ASSERT_TRUE(writer->close());
    writer.reset();

    App::StreamSource source(folder.file("survey.zip") + ">doc/survey.KML");
    ASSERT_TRUE(source.isOpen());
    std::vector<std::string> read;
    while (!source.atEnd())
        read.push_back(source.readLine());
    EXPECT_EQ(read, lines);
    EXPECT_NEAR(source.fileDate(), Utils::now(), 120.0 / 86400.0);
}

}  // namespace
