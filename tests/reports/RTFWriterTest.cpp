/*
 * Drives the RTF writer and checks the result in two places: the QTextDocument it builds, and the
 * file that endDocument saves. Tests that look at lines and character formats hand the writer
 * their own document and read its blocks back. Tests that look at the file pass a null document
 * and a path, then parse what was saved. Each expected list depends on the order of the calls,
 * because the writer remembers the open line, the current style and the page-top text between
 * them.
 */
#include "reports/RTFWriter.h"
#include "reports/ReportWriterFactory.h"

#include "foundation/RtfDocument.h"
#include "support/RunCommand.h"
#include "support/TempFolder.h"

#include <QTextBlock>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <unistd.h>

namespace RTFWriterTests {

// One entry per text block, so empty paragraphs show up as "" and count in the comparisons. Even
// an empty QTextDocument has one block, so the result has at least one entry.
std::vector<std::string> documentLines(const QTextDocument& document)
{
    std::vector<std::string> lines;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        lines.push_back(block.text().toStdString());
    return lines;
}

std::string fileText(const std::string& path)
{
    // Binary mode keeps the bytes as saved. A file that cannot be opened gives an empty string.
    std::ifstream file(path, std::ios::binary);
    std::ostringstream out;
    out << file.rdbuf();
    return out.str();
}

TEST(RTFWriterTest, LinesRulesAndEmptyLines)
{
    QTextDocument document;
    App::RTFWriter w(&document, "");
    w.beginDocument();
    w.writeText("a");
    w.writeText("b");
    // writeLine does not join the open text: "a" and "b" share a line, and "c" starts the next
    // one.
    w.writeLine("c");
    w.writeText("open");
    w.writeBlankLine();  // only closes the open line
    w.writeBlankLine();  // an empty line
    w.newPage(0);        // a page rule even without force
    // Set between the two newPage calls, so "heading" appears after the second page rule and not
    // after the first.
    w.setPageTopLine("HeaderRow", "heading");
    w.newPage(1);
    w.beginSection();
    EXPECT_EQ(w.getCanvas(), nullptr);
    w.insertBitmap(QImage(), 1.0, 0, true);
    w.writeLink("P", "L", "S", "T");
    EXPECT_TRUE(w.endDocument());  // no file name: nothing saved
    const std::string page(40, '=');
    const std::vector<std::string> expected{
        "ab", "c", "open", "", "", page, "", page, "heading", std::string(40, '-'), "", "", "", "", "", "",
        "PL:T, S"};
    EXPECT_EQ(documentLines(document), expected);
    // 0.999 * 96 is 95.904 and the fraction is dropped. The way back drops it too: 191 / 96 gives
    // 1.0, not 1.99.
    EXPECT_EQ(w.inchesToPixels(0.999), 95);
    EXPECT_DOUBLE_EQ(w.pixelsToInches(191), 1.0);
    // The width is a fixed 10.0 whatever the text, so it can't be used to measure a layout.
    EXPECT_EQ(w.getTextWidth("anything"), 10.0);
    EXPECT_FALSE(w.supportsGraphics());
}

// The writer continues a caller's document and keeps styles as character
// formats; a heading keeps the style current before it.
TEST(RTFWriterTest, StylesOnAnExistingDocument)
{
    QTextDocument document;
    document.setPlainText("before");
    auto w = App::createRTFReportWriter(&document, "");
    w->useStyle("NormalFixed");
    w->writeHeading(1, "Title");
    w->writeLine("x = 1");
    EXPECT_EQ(w->currentStyleName(), "NormalFixed");
    EXPECT_EQ(documentLines(document), (std::vector<std::string>{"before", "", "Title", "", "x = 1"}));
    // Blocks count from 0: "before" is 0, the empty line ahead of the heading 1, "Title" 2 and "x
    // = 1" 4.
    const QTextBlock title = document.findBlockByNumber(2);
    const QTextCharFormat format = title.begin().fragment().charFormat();
    EXPECT_EQ(format.fontWeight(), QFont::Bold);
    EXPECT_DOUBLE_EQ(format.fontPointSize(), 12.0);
    // Style colours hold blue in the high byte and red in the low one, so Heading1's 0xFF0000
    // comes out as pure blue.
    EXPECT_EQ(format.foreground().color(), QColor(0, 0, 255));
    const QTextCharFormat fixed = document.findBlockByNumber(4).begin().fragment().charFormat();
    // The format keeps the family name the style asks for, with no installed font put in its
    // place.
    EXPECT_EQ(fixed.fontFamilies().toStringList().value(0), QStringLiteral("Consolas"));
}

// The saved file reads back through our reader and through unrtf; an
// inserted RTF file keeps its fonts and colours, a text file takes the
// current style.
TEST(RTFWriterTest, SavesRtfAndInsertsFiles)
{
    TestSupport::TempFolder folder;
    Utils::RtfDocument inserted;
    inserted.fontName = "Courier New";
    Utils::RtfRun red;
    red.text = "red text";
    red.hasColour = true;
    red.colour = 0x0000FF;
    inserted.paragraphs.push_back({{red}});
    std::string error;
    ASSERT_TRUE(Utils::writeRtfFile(folder.path("in.rtf"), inserted, error)) << error;
    {
        // The inner scope closes the stream, so the text is on disk before insertTextFile reads
        // it.
        std::ofstream text(folder.path("in.txt"), std::ios::binary);
        text << "first\r\nsecond\r\n";
    }

    const std::string path = folder.path("out.rtf");
    auto w = App::createRTFReportWriter(nullptr, path);
    w->writeHeading(1, "Conversion");
    w->useStyle("NormalFixed");
    w->writeLine("Caf\xC3\xA9 1.000");
    EXPECT_TRUE(w->insertRichTextFile(folder.path("in.rtf")));
    EXPECT_TRUE(w->insertTextFile(folder.path("in.txt")));
    // A missing file gives false and adds nothing: the lines read back below have no entry for
    // either failed call.
    EXPECT_FALSE(w->insertTextFile(folder.path("missing.txt")));
    EXPECT_FALSE(w->insertRichTextFile(folder.path("missing.rtf")));
    ASSERT_TRUE(w->endDocument());

    const Utils::RtfDocument back = Utils::readRtf(fileText(path));
    EXPECT_EQ(back.lines(), (std::vector<std::string>{"", "Conversion", "", "Caf\xC3\xA9 1.000", "red text", "first",
                                                      "second"}));
    EXPECT_EQ(back.fontName, "Arial");
    ASSERT_FALSE(back.paragraphs[1].runs.empty());
    EXPECT_TRUE(back.paragraphs[1].runs[0].bold);
    EXPECT_EQ(back.paragraphs[1].runs[0].colour, 0xFF0000u);
    // Sizes are in half points: the 12-point heading reads back as 24.
    EXPECT_EQ(back.paragraphs[1].runs[0].sizeHalfPoints, 24);
    EXPECT_EQ(back.paragraphs[3].runs[0].fontName, "Consolas");
    EXPECT_EQ(back.paragraphs[4].runs[0].fontName, "Courier New");
    EXPECT_EQ(back.paragraphs[4].runs[0].colour, 0x0000FFu);
    EXPECT_EQ(back.paragraphs[5].runs[0].fontName, "Consolas");

    if (access("/usr/bin/unrtf", X_OK) == 0) {
        const std::string text = TestSupport::commandOutput("/usr/bin/unrtf --text '" + path + "' 2>/dev/null");
        EXPECT_NE(text.find("Conversion"), std::string::npos) << text;
        // The é was written as two UTF-8 bytes, but unrtf's text output is expected to hold it as
        // the single byte E9.
        EXPECT_NE(text.find("Caf\xE9 1.000"), std::string::npos) << text;
        EXPECT_NE(text.find("red text"), std::string::npos) << text;
    }
}

TEST(RTFWriterTest, UnwritableFileGivesFalseAndNoFile)
{
    TestSupport::TempFolder folder;
    const std::string path = folder.path("no/such/folder/out.rtf");
    App::RTFWriter w(nullptr, path);
    // Writing goes on without an error even though the path can't be opened; the failure shows in
    // endDocument's result.
    w.writeLine("x");
    EXPECT_FALSE(w.endDocument());
    EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace RTFWriterTests
