#include "foundation/RtfDocument.h"

#include "support/RunCommand.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <string>

namespace {

using Utils::RtfDocument;
using Utils::RtfRun;

RtfRun run(const std::string& text, bool bold = false, bool italic = false, bool underline = false,
           std::int64_t colour = -1)
{
    RtfRun r;
    r.text = text;
    r.bold = bold;
    r.italic = italic;
    r.underline = underline;
    r.hasColour = colour >= 0;
    r.colour = colour >= 0 ? static_cast<TColor>(colour) : 0;
    return r;
}

RtfDocument sample()
{
    RtfDocument document;
    document.paragraphs.push_back({{run("12:00:01 INFO  "), run("Processing finished.", true)}});
    document.paragraphs.push_back({{run("Warning", false, true, true, 0x0000FF), run(": \\ {braces}\tand tab")}});
    document.paragraphs.push_back({});
    document.paragraphs.push_back({{run("Caf\xC3\xA9 \xE2\x82\xAC 5 \xCE\xB1\xCE\xB2 \xF0\x9F\x98\x80")}});
    return document;
}

TEST(RtfDocument, WriterOutputIsAnsiWithEscapes)
{
    const std::string rtf = Utils::writeRtf(sample());
    EXPECT_TRUE(Utils::isRtf(rtf));
    EXPECT_NE(rtf.find("\\ansicpg1252"), std::string::npos);
    EXPECT_NE(rtf.find("{\\b Processing finished.}"), std::string::npos);
    EXPECT_NE(rtf.find("{\\colortbl;\\red255\\green0\\blue0;}"), std::string::npos);
    EXPECT_NE(rtf.find("{\\i\\ul\\cf1 Warning}"), std::string::npos);
    EXPECT_NE(rtf.find("\\\\ \\{braces\\}\\tab and tab"), std::string::npos);
    EXPECT_NE(rtf.find("Caf\\'e9 \\'80 5 \\u945?\\u946? \\u-10179?\\u-8704?"), std::string::npos);
    EXPECT_NE(rtf.find("\\par\r\n"), std::string::npos);
    for (const char c : rtf)
        EXPECT_LT(static_cast<unsigned char>(c), 0x80);  // 7-bit throughout
}

TEST(RtfDocument, RoundTrip)
{
    const RtfDocument document = sample();
    const RtfDocument back = Utils::readRtf(Utils::writeRtf(document));
    ASSERT_EQ(back.paragraphs.size(), document.paragraphs.size());
    for (std::size_t i = 0; i < document.paragraphs.size(); ++i)
        EXPECT_EQ(back.paragraphs[i], document.paragraphs[i]) << i;
}

TEST(RtfDocument, ReadsOtherWritersAndSkipsUnknownGroups)
{
    const std::string rtf =
        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1 Courier;}}"
        "{\\colortbl ;\\red0\\green128\\blue0;\\red0\\green0\\blue255;}"
        "{\\stylesheet{\\s0 Normal;}}{\\*\\generator Some Writer 1.0;}{\\info{\\title A}}"
        "\\viewkind4\\pard\\f0\\fs20 First \\b bold\\b0  plain\\line second\\par\r\n"
        "\\cf2 blue\\cf0  \\ul under\\ulnone  \\ldblquote q\\rdblquote  \\emdash\\par\n"
        "{\\*\\unknown skipped}\\uc2\\u8364 xy after\\par}trailing";
    const RtfDocument document = Utils::readRtf(rtf);
    EXPECT_EQ(document.lines(), (std::vector<std::string>{"First bold plain", "second",
                                                           "blue under \xE2\x80\x9Cq\xE2\x80\x9D \xE2\x80\x94",
                                                           "\xE2\x82\xAC after"}));
    EXPECT_TRUE(document.paragraphs[0].runs[1].bold);
    EXPECT_EQ(document.paragraphs[0].runs[1].text, "bold");
    EXPECT_TRUE(document.paragraphs[2].runs[0].hasColour);
    EXPECT_EQ(document.paragraphs[2].runs[0].colour, 0xFF0000u);
    EXPECT_TRUE(document.paragraphs[2].runs[2].underline);
    EXPECT_EQ(document.paragraphs[2].runs[2].text, "under");
}

TEST(RtfDocument, FontsAndSizesOfRuns)
{
    RtfDocument document;
    document.fontName = "Arial";
    document.fontSizeHalfPoints = 20;
    RtfRun heading = run("TITLE", true, false, false, 0xFF0000);
    heading.sizeHalfPoints = 24;
    RtfRun fixed = run("  1.000  2.000");
    fixed.fontName = "Consolas";
    RtfRun arial = run(" same font");
    arial.fontName = "Arial";  // the document's own: no font of its own
    document.paragraphs.push_back({{heading}});
    document.paragraphs.push_back({{fixed, arial}});
    const std::string rtf = Utils::writeRtf(document);
    EXPECT_NE(rtf.find("{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}{\\f1\\fnil\\fcharset0 Consolas;}}"), std::string::npos)
        << rtf;
    EXPECT_NE(rtf.find("{\\b\\cf1\\fs24 TITLE}"), std::string::npos) << rtf;
    EXPECT_NE(rtf.find("{\\f1 "), std::string::npos) << rtf;

    const RtfDocument back = Utils::readRtf(rtf);
    EXPECT_EQ(back.fontName, "Arial");
    EXPECT_EQ(back.fontSizeHalfPoints, 20);
    ASSERT_EQ(back.paragraphs.size(), 2u);
    EXPECT_EQ(back.paragraphs[0].runs, std::vector<RtfRun>{heading});
    ASSERT_EQ(back.paragraphs[1].runs.size(), 2u);
    EXPECT_EQ(back.paragraphs[1].runs[0], fixed);
    EXPECT_TRUE(back.paragraphs[1].runs[1].fontName.empty());

    // Another writer's table with nested groups and a document font other than 0.
    const RtfDocument other = Utils::readRtf(
        "{\\rtf1\\ansi\\deff1{\\fonttbl{\\f0\\froman Times New Roman;}"
        "{\\f1\\fswiss\\fprq2 Liberation Sans{\\*\\panose 020b0604020202020204};}}"
        "\\pard\\plain\\fs22 a{\\f0\\fs30 b}c\\par}");
    EXPECT_EQ(other.fontName, "Liberation Sans");
    EXPECT_EQ(other.fontSizeHalfPoints, 22);
    ASSERT_EQ(other.paragraphs.size(), 1u);
    ASSERT_EQ(other.paragraphs[0].runs.size(), 3u);
    EXPECT_EQ(other.paragraphs[0].runs[1].fontName, "Times New Roman");
    EXPECT_EQ(other.paragraphs[0].runs[1].sizeHalfPoints, 30);
    EXPECT_EQ(other.paragraphs[0].runs[2].sizeHalfPoints, 0);
}

TEST(RtfDocument, EmptyAndMalformed)
{
    EXPECT_TRUE(Utils::readRtf("").paragraphs.size() <= 1);
    EXPECT_EQ(Utils::readRtf("{\\rtf1 unclosed {\\b group").lines(), std::vector<std::string>{"unclosed group"});
    EXPECT_FALSE(Utils::isRtf("plain text"));
}

// Control characters in the text, raw or escaped, are left out as the
// writer leaves them out, so what is read writes an RTF that reads back the
// same; a run of nothing else adds nothing. Found by the RTF fuzz target.
TEST(RtfDocument, ControlCharactersAreLeftOut)
{
    const struct {
        const char* rtf;
        std::vector<std::string> lines;
    } cases[] = {
        {"{\\rtf1 a\x01" "b\\'00c\\u7?d\\u10?e\\tab f\tg\\par}", {"abcde\tf\tg"}},
        {"{\\rtf1 one\\par{\\f1 \\'00}\\par}", {"one", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rtf);
        const Utils::RtfDocument read = Utils::readRtf(c.rtf);
        EXPECT_EQ(read.lines(), c.lines);
        for (const Utils::RtfParagraph& paragraph : read.paragraphs)
            for (const Utils::RtfRun& run : paragraph.runs)
                EXPECT_FALSE(run.text.empty());
        const std::string written = Utils::writeRtf(read);
        EXPECT_EQ(Utils::writeRtf(Utils::readRtf(written)), written);
    }
}

// A font name is escaped as text is: what the writer writes for a name
// with accents, braces, backslashes or characters outside Windows-1252
// reads back to that name (the fuzz target found names losing them).
TEST(RtfDocument, FontNamesReadBackWhole)
{
    const std::string rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}{\\f1\\fnil Caf\\'e9 \\{Mono\\}\\\\ "
                            "\\u8364?\\'01;}}\\f1 text\\par}";
    const Utils::RtfDocument read = Utils::readRtf(rtf);
    ASSERT_EQ(read.paragraphs.size(), 1u);
    ASSERT_EQ(read.paragraphs[0].runs.size(), 1u);
    EXPECT_EQ(read.paragraphs[0].runs[0].fontName, "Caf\xC3\xA9 {Mono}\\ \xE2\x82\xAC");
    const std::string written = Utils::writeRtf(read);
    EXPECT_EQ(Utils::readRtf(written).paragraphs, read.paragraphs);
}

// A font name outside the basic plane is written as a surrogate pair and
// reads back whole; a \u number that is no 16-bit unit (here one that
// overflows an int) reads as U+FFFD, in the text and in a font name. Found
// by the RTF fuzz target.
TEST(RtfDocument, UnicodeBeyondTheBasicPlaneAndOutOfRange)
{
    const std::string rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}{\\f1 A\\u-10179?\\u-8704?"
                            "\\u99999999999?;}}\\f1 x\\u99999999999?y\\u70000?z\\u-40000?\\par}";
    const Utils::RtfDocument read = Utils::readRtf(rtf);
    ASSERT_EQ(read.paragraphs.size(), 1u);
    ASSERT_EQ(read.paragraphs[0].runs.size(), 1u);
    const std::string replacement = "\xEF\xBF\xBD";
    EXPECT_EQ(read.paragraphs[0].runs[0].fontName, "A\xF0\x9F\x98\x80" + replacement);
    EXPECT_EQ(read.paragraphs[0].runs[0].text, "x" + replacement + "y" + replacement + "z" + replacement);
    const std::string written = Utils::writeRtf(read);
    EXPECT_EQ(Utils::readRtf(written).paragraphs, read.paragraphs);
    EXPECT_EQ(Utils::writeRtf(Utils::readRtf(written)), written);
}

// A second font table after the text, naming the default font anew, keeps
// the document's font and the runs read before it: the text in another
// font stays apart from the text in the document's. Found by the RTF fuzz
// target.
TEST(RtfDocument, ALateFontTableChangesNoRunAlreadyRead)
{
    const std::string rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Courier New;}{\\f1 Arial;}}"
                            "\\f1 one\\f0 two{\\fonttbl{\\f0 Arial;}}\\par}";
    const Utils::RtfDocument read = Utils::readRtf(rtf);
    EXPECT_EQ(read.fontName, "Courier New");
    ASSERT_EQ(read.paragraphs.size(), 1u);
    ASSERT_EQ(read.paragraphs[0].runs.size(), 2u);
    EXPECT_EQ(read.paragraphs[0].runs[0].fontName, "Arial");
    EXPECT_EQ(read.paragraphs[0].runs[1].fontName, "");
    const std::string written = Utils::writeRtf(read);
    EXPECT_EQ(Utils::readRtf(written).paragraphs, read.paragraphs);
}

// A font size of no half points or fewer is none, as the writer takes it:
// such text is in the document's size, and joins the text beside it in
// that size. Found by the RTF fuzz target.
TEST(RtfDocument, SizesBelowOneHalfPointAreTheDocuments)
{
    const std::string rtf = "{\\rtf1\\fs-4\\fs20 {\\i one}\\i\\fs-2  two\\fs0  three\\par}";
    const Utils::RtfDocument read = Utils::readRtf(rtf);
    EXPECT_EQ(read.fontSizeHalfPoints, 20);
    ASSERT_EQ(read.paragraphs.size(), 1u);
    ASSERT_EQ(read.paragraphs[0].runs.size(), 1u);
    EXPECT_EQ(read.paragraphs[0].runs[0].text, "one two three");
    EXPECT_EQ(read.paragraphs[0].runs[0].sizeHalfPoints, 0);
    const std::string written = Utils::writeRtf(read);
    EXPECT_EQ(Utils::readRtf(written).paragraphs, read.paragraphs);
}

// Debian's unrtf as an outside reader of what we write.
TEST(RtfDocument, UnrtfReadsTheText)
{
    if (access("/usr/bin/unrtf", X_OK) != 0)
        GTEST_SKIP() << "unrtf is not installed";
    TestSupport::TempFolder tmp;
    const std::string path = tmp.path("log.rtf");
    std::string error;
    ASSERT_TRUE(Utils::writeRtfFile(path, sample(), error)) << error;
    const std::string output = TestSupport::commandOutput("/usr/bin/unrtf --text '" + path + "' 2>/dev/null");
    // unrtf folds runs of blanks and writes Latin-1.
    EXPECT_NE(output.find("12:00:01 INFO Processing finished."), std::string::npos) << output;
    EXPECT_NE(output.find("Warning: \\ {braces}"), std::string::npos) << output;
    EXPECT_NE(output.find("Caf\xE9"), std::string::npos) << output;
}

}  // namespace
