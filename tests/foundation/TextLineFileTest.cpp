/*
 * Checks the line file functions both by the raw bytes on disk and by the lines read back. Text in
 * memory is UTF-8; the writer is expected to give Windows-1252 with CR LF, while the reader also
 * takes UTF-8 and bare LF. The last argument of writeTextLines selects appending (true) or
 * replacing (false). Each test makes its own TempFolder, so no test sees another's files.
 */
#include "foundation/TextLineFile.h"

#include <gtest/gtest.h>

#include "support/TempFolder.h"

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

namespace {

using TestSupport::TempFolder;
using TestSupport::bytesOf;



}  // namespace

TEST(TextLineFile, WritesWindows1252WithCrLfAndReadsItBack)
{
    TempFolder tmp;
    const std::string p = tmp.path("out.txt");
    const Lines lines = {"a", "", "Grad 12°", "Müller € ok"};
    ASSERT_TRUE(Utils::writeTextLines(p, lines, false));
    // The bytes are compared as well, since a writer and a reader that shared a wrong encoding
    // would still agree with each other. The degree sign shrinks from two UTF-8 bytes to B0, the
    // euro sign from three to 80.
    EXPECT_EQ(bytesOf(p), "a\r\n\r\nGrad 12\xB0\r\nM\xFCller \x80 ok\r\n");

    Lines back;
    ASSERT_TRUE(Utils::readTextLines(p, back));
    EXPECT_EQ(back, lines);

    // A character the code page lacks becomes "?".
    ASSERT_TRUE(Utils::writeTextLines(p, {"x≈y"}, false));
    EXPECT_EQ(bytesOf(p), "x?y\r\n");

    // A line break inside a line is written as CR LF too.
    ASSERT_TRUE(Utils::writeTextLines(p, {"one\ntwo"}, false));
    EXPECT_EQ(bytesOf(p), "one\r\ntwo\r\n");
}

TEST(TextLineFile, AppendAddsToTheFileAndOverwriteReplacesIt)
{
    TempFolder tmp;
    const std::string p = tmp.path("log.txt");
    ASSERT_TRUE(Utils::writeTextLines(p, {"a", "b"}, true));  // creates the file
    ASSERT_TRUE(Utils::writeTextLines(p, {"a", "b"}, true));
    Lines appended;
    ASSERT_TRUE(Utils::readTextLines(p, appended));
    EXPECT_EQ(appended, (Lines{"a", "b", "a", "b"}));

    ASSERT_TRUE(Utils::writeTextLines(p, {"a", "b"}, false));
    Lines replaced;
    ASSERT_TRUE(Utils::readTextLines(p, replaced));
    EXPECT_EQ(replaced, (Lines{"a", "b"}));

    ASSERT_TRUE(Utils::writeTextLines(p, {}, false));
    // An empty list must leave no bytes at all: a lone CR LF would read back as one empty line.
    EXPECT_EQ(fs::file_size(p), 0u);
}

TEST(TextLineFile, ReadsLineEndsOfEitherKind)
{
    TempFolder tmp;
    struct Case {
        const char* name;
        std::string bytes;
        Lines lines;
    };
    // A line end closes a line instead of separating two, so "x\ny\n" and "x\r\ny" both give two
    // lines. A CR without a following LF is ordinary text.
    const std::vector<Case> cases = {
        {"crlf", "x\r\ny\r\n", {"x", "y"}},
        {"lf", "x\ny\n", {"x", "y"}},
        {"no final end", "x\r\ny", {"x", "y"}},
        {"empty lines inside", "x\n\n\ny\n", {"x", "", "", "y"}},
        {"only a line end", "\r\n", {""}},
        {"empty", "", {}},
        {"carriage return inside", "a\rb\r\n", {"a\rb"}},
        {"utf-8 kept", "Gr\xC3\xBC\xC3\x9F" "e\n", {"Grüße"}},
        {"windows-1252 decoded", "Gr\xFC\xDF" "e 10\xB0\n", {"Grüße 10°"}},
    };
    for (const auto& c : cases) {
        Lines lines;
        ASSERT_TRUE(Utils::readTextLines(tmp.file("in.txt", c.bytes), lines)) << c.name;
        EXPECT_EQ(lines, c.lines) << c.name;
    }
}

TEST(TextLineFile, ReadAppendsToTheListAndReadsLongLines)
{
    TempFolder tmp;
    // The long line stands between two short ones, so a reader that cut it or lost its place after
    // it would give a different list.
    const std::string longLine(250000, 'z');
    const std::string p = tmp.file("long.txt", "x\n" + longLine + "\ny\n");
    Lines lines = {"kept"};
    ASSERT_TRUE(Utils::readTextLines(p, lines));
    EXPECT_EQ(lines, (Lines{"kept", "x", longLine, "y"}));
}

TEST(TextLineFile, ReportsFailures)
{
    TempFolder tmp;
    Lines lines = {"kept"};
    EXPECT_FALSE(Utils::readTextLines(tmp.path("missing.txt"), lines));
    EXPECT_FALSE(Utils::readTextLines(tmp.str(), lines));  // a folder
    // Neither failed read may change the caller's list.
    EXPECT_EQ(lines, Lines{"kept"});

    EXPECT_FALSE(Utils::writeTextLines(tmp.path("no/such/folder/x.txt"), {"a"}, false));
    EXPECT_FALSE(fs::exists(tmp.path("no")));

    // A full device: appended to, the writes fail and that is reported; it
    // is never replaced.
    if (fs::exists("/dev/full")) {
        EXPECT_FALSE(Utils::writeTextLines("/dev/full", {"a", "b"}, true));
        EXPECT_FALSE(Utils::writeTextLines("/dev/full", {"a", "b"}, false));
        EXPECT_TRUE(fs::is_character_file("/dev/full"));
    }
}
