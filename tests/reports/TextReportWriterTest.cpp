/*
 * Checks the plain-text writer, and through it the style registry, unit conversions and heading
 * rules it shares with other report writers. Most tests give an empty path and compare the lines
 * held in memory; those with a path also look at the file after endDocument. beginDocument puts a
 * title block ahead of the body, so tests that call it skip a fixed number of lines, while the
 * others see just what they wrote. Page texts and the outline switch are set before beginDocument,
 * which builds on them.
 */
#include "reports/ReportWriterFactory.h"
#include "reports/TextReportWriter.h"

#include "foundation/AppInfo.h"
#include "foundation/RtfDocument.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

using App::ReportWriter;
using App::TextReportWriter;
using Lines = std::vector<std::string>;

namespace {

// The body: what follows the title block (and contents) of a document
// begun without page texts.
Lines body(const TextReportWriter& w, std::size_t from)
{
    // The start must not lie past the last line, or the range is invalid. The cast is there
    // because iterator offsets are signed.
    return Lines(w.lines().begin() + static_cast<std::ptrdiff_t>(from), w.lines().end());
}

}  // namespace

TEST(ReportWriterTest, StylesRegistryAndHeading)
{
    TextReportWriter w("");
    // Built-in styles.
    EXPECT_EQ(w.findStyle("Heading1"), (App::Style{"Arial", 12, true, false, 0xFF0000, 1}));
    EXPECT_EQ(w.findStyle("NormalFixedSmall"), (App::Style{"Consolas", 8, false, false, 0, 0}));
    EXPECT_EQ(w.findStyle("FooterSmall"), (App::Style{"Arial", 8, false, false, 0, 3}));
    // An unknown name is registered with the defaults.
    w.useStyle("Whatever");
    // useStyle never fails on a name: it makes the new one current, so a misspelt style shows as
    // default formatting.
    EXPECT_EQ(w.currentStyleName(), "Whatever");
    EXPECT_EQ(w.findStyle("Whatever"), App::Style{});
    // Replacing one built-in leaves the others.
    w.addStyle("Heading2", "Courier", 14, false, true, 0x0000FF, 7);
    EXPECT_EQ(w.findStyle("Heading2"), (App::Style{"Courier", 14, false, true, 0x0000FF, 7}));
    EXPECT_EQ(w.findStyle("Heading3"), (App::Style{"Arial", 10, true, false, 0, 3}));

    w.useStyle("Normal");
    w.writeLine("x");
    w.writeHeading(2, "Title");
    EXPECT_EQ(w.currentStyleName(), "Normal");
    // With no line open, a heading puts an empty line before and after itself, and the style
    // current before it comes back.
    EXPECT_EQ(w.lines(), (Lines{"x", "", "Title", ""}));
    // An open line is closed instead of an empty line being added.
    w.writeText("open");
    w.writeHeading(5, "Other");
    // Skips the four lines already checked. The open line is ended by the heading, so no empty
    // line stands between "open" and "Other".
    EXPECT_EQ(body(w, 4), (Lines{"open", "Other", ""}));
    // Level 5 has no built-in style; the heading is still written and its style name gives the
    // defaults.
    EXPECT_EQ(w.findStyle("Heading5"), App::Style{});
}

TEST(ReportWriterTest, BaseOperationsOfTheTextWriter)
{
    TextReportWriter w("");
    w.writeLink("P", "L", "S", "T");
    // The link becomes prefix, text, a colon, the address, then a comma and the suffix.
    EXPECT_EQ(w.lines(), (Lines{"P" "L:T, S"}));
    w.writeText("+");  // the link leaves the line open
    EXPECT_EQ(w.lines(), (Lines{"PL:T, S+"}));
    w.writeHtmlText("<b>x</b>");
    // HTML goes in as it is, tags included, and continues the open line.
    EXPECT_EQ(w.lines(), (Lines{"PL:T, S+<b>x</b>"}));
    EXPECT_DOUBLE_EQ(w.getTextWidth("anything at all"), 10.0);
    w.addOutline("off", 1);  // outline switch off
    EXPECT_EQ(w.lines().size(), 1u);

    struct Case {
        double inches;
        int pixels;
    };
    // Pixels are cut towards zero, not rounded down: -0.999 * 96 is -95.904 and gives -95, where
    // rounding down would give -96.
    for (const Case c : {Case{0.999, 95}, Case{1.0, 96}, Case{-0.999, -95}, Case{6.3, 604}})
        EXPECT_EQ(w.inchesToPixels(c.inches), c.pixels) << c.inches;
    // Whole inches only: 95 / 96 gives 0 and 191 / 96 gives 1, so converting to pixels and back
    // can lose almost an inch.
    for (const auto& [pixels, inches] : {std::pair{95, 0.0}, {96, 1.0}, {191, 1.0}, {192, 2.0}})
        EXPECT_DOUBLE_EQ(w.pixelsToInches(pixels), inches) << pixels;
    // 6.3 inches * 96 is 604.8, cut to 604. With half-inch margins the width grows by one inch:
    // 7.3 * 96 is 700.8, cut to 700.
    EXPECT_EQ(w.getPrintableWidthPixels(), 604);
    EXPECT_EQ(w.getPrintableHeightPixels(), 931);  // 9.7 inches
    w.setMargins(0.5);
    EXPECT_DOUBLE_EQ(w.getBottomMargin(), 0.5);
    EXPECT_EQ(w.getPrintableWidthPixels(), 700);
    EXPECT_FALSE(w.supportsGraphics());
    EXPECT_EQ(w.getLinesLeftOnPage(), 0);
}

TEST(TextReportWriterTest, LineRules)
{
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas in the table can't capture anything and work on
        // the writer they are given.
        void (*run)(TextReportWriter&);
        Lines expected;
    };
    // The two blank-line cases differ by one line: after writeText the first writeBlankLine just
    // ends the open line, after writeLine both add an empty one. An unforced newPage writes
    // nothing here, unlike in the RTF writer.
    const Case cases[] = {
        {"text text line", [](TextReportWriter& w) { w.writeText("a"); w.writeText("b"); w.writeLine("c"); },
         {"ab", "c"}},
        {"text then blanks", [](TextReportWriter& w) { w.writeText("a"); w.writeBlankLine(); w.writeBlankLine(); },
         {"a", ""}},
        {"line then blanks", [](TextReportWriter& w) { w.writeLine("x"); w.writeBlankLine(); w.writeBlankLine(); },
         {"x", "", ""}},
        {"page not forced", [](TextReportWriter& w) { w.newPage(0); }, {}},
        {"page forced", [](TextReportWriter& w) { w.newPage(1); },
         {"", "", "", std::string(80, '='), "", "", ""}},
        {"section", [](TextReportWriter& w) { w.beginSection(); }, {std::string(80, '-')}},
        {"graphics", [](TextReportWriter& w) { EXPECT_EQ(w.getCanvas(), nullptr); w.insertBitmap(QImage(), 1, 0, true); },
         {"", "", "", "", "", ""}},
        {"lines", [](TextReportWriter& w) { w.writeText("o"); w.writeLines({"a", "b"}); }, {"o", "a", "b"}},
    };
    for (const Case& c : cases) {
        // A fresh writer for each case, so no open line or style carries over to the next.
        TextReportWriter w("");
        c.run(w);
        EXPECT_EQ(w.lines(), c.expected) << c.name;
    }
}

TEST(TextReportWriterTest, TitleBlockContentsAndFooter)
{
    TestSupport::TempFolder folder;
    const std::string path = folder.path("report.txt");
    TextReportWriter w(path);
    w.setPageHeader("Header", "Preplot report");
    w.setPageHeaderLine2("Survey \xC3\x85sgard");
    w.setPageFooterRight("FooterSmall", "2026-01-02 03:04:05");
    w.enableOutline();
    w.beginDocument();
    w.addOutline("One", 1);
    w.writeLine("body 1");
    w.addOutline("One.a", 2);
    w.addOutline("Three", 3);
    w.writeText("open");
    ASSERT_TRUE(w.endDocument());

    // The left column of the title line. The second header line starts with as many spaces, so
    // both centre texts begin in the same column.
    const std::string left = " " + Utils::productName() + " " + Utils::versionText();
    const std::string dr(80, '='), cr(27, '-'), sp(10, ' ');
    // Contents entries stand before the body although they were added while it was being written.
    // Level 2 is indented by four spaces; level 3 is not. The line left open is ended before the
    // footer block.
    const Lines expected{
        dr,
        left + sp + "Preplot report" + sp,
        std::string(left.size(), ' ') + sp + "Survey \xC3\x85sgard",
        dr, "", "", "",
        cr, "TABLE OF CONTENTS", cr, "",
        "One", "    One.a", "Three",
        "", cr, "", "", "",
        "body 1", "open", "", "",
        dr,
        std::string("ZELK Limited - ") + App::makerWebAddress + sp + sp + "2026-01-02 03:04:05",
        dr};
    EXPECT_EQ(w.lines(), expected);

    // Windows-1252 with CR LF.
    std::string file;
    // The lines in memory stay UTF-8 and the file is converted. Replacing one character per line
    // is enough, as Å occurs once and is the only one outside ASCII that the test writes.
    for (const std::string& line : expected) {
        std::string ansi = line;
        if (const auto at = ansi.find("\xC3\x85"); at != std::string::npos)
            ansi.replace(at, 2, "\xC5");
        file += ansi + "\r\n";
    }
    EXPECT_EQ(TestSupport::bytesOf(path), file);
}

TEST(TextReportWriterTest, EmptyContentsAndEmptyHeaderLeft)
{
    TextReportWriter w("");
    w.setPageHeaderLeft("Header", "");
    w.setPageHeaderLine2("second");
    w.enableOutline();
    w.beginDocument();
    w.writeLine("body");
    const Lines head(w.lines().begin(), w.lines().begin() + 3);
    // With an empty left text the second line still gets one space in its place, then the ten of
    // the gap. The first line holds just the two gaps, 20 spaces.
    EXPECT_EQ(head[2], " " + std::string(10, ' ') + "second");
    EXPECT_EQ(w.lines()[1], std::string(20, ' '));
    // Contents head, one empty line, nothing more until endDocument.
    EXPECT_EQ(body(w, 7), (Lines{std::string(27, '-'), "TABLE OF CONTENTS", std::string(27, '-'), "", "body"}));
}

TEST(TextReportWriterTest, NoContentsWithoutOutline)
{
    TextReportWriter w("");
    w.beginDocument();
    w.addOutline("One", 1);
    w.writeLine("body");
    // Without a second header line the title block is six lines, so the body starts at 6 and the
    // ignored outline entry leaves no trace.
    EXPECT_EQ(body(w, 6), (Lines{"body"}));
    for (const std::string& line : w.lines())
        EXPECT_EQ(line.find("TABLE OF CONTENTS"), std::string::npos);
}

TEST(TextReportWriterTest, InsertedFiles)
{
    TestSupport::TempFolder folder;
    const std::string text = folder.file("a.txt", "one\r\ntwo\r\n");
    Utils::RtfDocument doc = Utils::RtfDocument::fromLines({"first", "second line"});
    std::string error;
    const std::string rtf = folder.path("b.rtf");
    ASSERT_TRUE(Utils::writeRtfFile(rtf, doc, error)) << error;

    TextReportWriter w("");
    EXPECT_FALSE(w.insertTextFile(folder.path("missing.txt")));
    EXPECT_FALSE(w.insertRichTextFile(folder.path("missing.rtf")));
    EXPECT_TRUE(w.lines().empty());
    // The CR LF after "two" ends that line and does not add an empty third one.
    EXPECT_TRUE(w.insertTextFile(text));
    EXPECT_TRUE(w.insertRichTextFile(rtf));
    EXPECT_EQ(w.lines(), (Lines{"one", "two", "first", "second line"}));
}

TEST(TextReportWriterTest, UnwritableFileLeavesNothing)
{
    TestSupport::TempFolder folder;
    const std::string path = folder.path("no/such/folder/report.txt");
    auto w = App::createTextReportWriter(path);
    w->beginDocument();
    w->writeLine("x");
    EXPECT_FALSE(w->endDocument());
    // Opening for reading doesn't create the file, so a stream that isn't good shows that nothing
    // is there.
    std::ifstream in(path);
    EXPECT_FALSE(in.good());
}
