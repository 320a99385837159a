#include "reports/PDFReportWriter.h"
#include "reports/ReportFonts.h"
#include "reports/ReportWriter.h"
#include "reports/ReportWriterFactory.h"

#include "foundation/RtfDocument.h"
#include "support/RunCommand.h"
#include "support/TempFolder.h"

#include <QFontInfo>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>
#include <map>
#include <memory>
#include <regex>

using App::PDFReportWriter;

namespace {

// The output of a command run through the shell.
std::string run(const std::string& command)
{
    std::string out;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe)
        return out;
    std::array<char, 4096> buffer{};
    while (fgets(buffer.data(), buffer.size(), pipe.get()))
        out += buffer.data();
    return out;
}

}  // namespace

// Words of a PDF as pdftotext -bbox gives them: page, text and box.
struct PdfWord {
    int page;
    std::string text;
    double xMin, yMin, xMax, yMax;
    double pageWidth, pageHeight;
};

std::vector<PdfWord> pdfWords(const std::string& path)
{
    const std::string html = run("pdftotext -bbox '" + path + "' -");
    std::vector<PdfWord> words;
    const std::regex page(R"re(<page width="([\d.]+)" height="([\d.]+)">)re");
    const std::regex word(
        R"re(<word xMin="([-\d.]+)" yMin="([-\d.]+)" xMax="([-\d.]+)" yMax="([-\d.]+)">([^<]*)</word>)re");
    int number = 0;
    double width = 0.0;
    double height = 0.0;
    std::istringstream lines(html);
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        if (std::regex_search(line, m, page)) {
            ++number;
            width = std::stod(m[1]);
            height = std::stod(m[2]);
        } else if (std::regex_search(line, m, word)) {
            words.push_back({number, m[5], std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4]), width,
                             height});
        }
    }
    return words;
}

TEST(PDFReportWriterTest, PaperSizesAndOrientation)
{
    struct Case {
        int code;
        double width;
        double height;
    };
    const Case cases[] = {{0, 841, 1189}, {1, 594, 841}, {2, 420, 594}, {3, 297, 420}, {4, 210, 297}, {-1, 210, 297}, {7, 210, 297}};
    for (const Case c : cases) {
        PDFReportWriter w("");
        w.setPaperSize(c.code);
        EXPECT_NEAR(w.getPageWidth() * 25.4, c.width, 1.0) << c.code;
        EXPECT_NEAR(w.getPageHeight() * 25.4, c.height, 1.0) << c.code;
    }
    PDFReportWriter w("");
    EXPECT_EQ(w.inchesToPixels(0.999), 95);
    EXPECT_DOUBLE_EQ(w.pixelsToInches(48), 0.5);
    EXPECT_TRUE(w.supportsGraphics());
    EXPECT_GT(w.getTextWidth("WWWW"), w.getTextWidth("iiii"));
}

TEST(PDFReportWriterTest, PageBreaksAndPositions)
{
    TestSupport::TempFolder folder;
    PDFReportWriter w(folder.path("a.pdf"));
    w.setMargins(0.5);
    w.beginDocument();
    EXPECT_EQ(w.pageCount(), 1);
    w.newPage(0);  // at the top: no page
    EXPECT_EQ(w.pageCount(), 1);
    w.beginSection();  // at the top: nothing
    const int lines = w.getLinesLeftOnPage();
    EXPECT_GT(lines, 40);
    w.writeLine("");  // an empty line still moves down
    EXPECT_EQ(w.getLinesLeftOnPage(), lines - 1);
    w.writeText("a");
    w.writeLine("b");  // one line below the text
    EXPECT_EQ(w.getLinesLeftOnPage(), lines - 3);
    w.moveDownTo(1);  // above what is written: nothing
    EXPECT_EQ(w.getLinesLeftOnPage(), lines - 3);
    w.newPage(1);
    EXPECT_EQ(w.pageCount(), 2);
    for (int i = 0; i < 200; ++i)
        w.writeLine("line " + std::to_string(i));
    EXPECT_GE(w.pageCount(), 4);
    w.insertBitmap(QImage(4000, 100, QImage::Format_RGB32), 1.0, 1, true);  // wider than the page
    ASSERT_TRUE(w.endDocument());
}

TEST(PDFReportWriterTest, OutsideReadersSeeThePages)
{
    if (run("command -v pdfinfo").empty())
        GTEST_SKIP() << "pdfinfo is not installed";
    TestSupport::TempFolder folder;
    const std::string path = folder.path("report.pdf");
    auto w = App::createPDFReportWriter(path);
    w->setPageHeader("Header", "Preplot report");
    w->enableOutline();
    w->setDocumentInfo("A", "K", "S", "The title");
    w->beginDocument();
    w->addOutline("Orphan", 2);  // no level-1 entry yet: none
    w->addOutline("Section one", 1);
    w->writeHeading(1, "Section one");
    w->useStyle("NormalFixedSmall");
    // Lines until the third page has begun, whatever the font's height.
    std::string last;
    for (int i = 0, breaks = 0, left = w->getLinesLeftOnPage(); breaks < 2 && i < 1000; ++i) {
        last = "line " + std::to_string(i);
        w->writeLine(last);
        breaks += w->getLinesLeftOnPage() > left ? 1 : 0;
        left = w->getLinesLeftOnPage();
    }
    w->addOutline("Sub \xC3\x85", 2);
    w->setPageOrientation(1);
    w->newPage(1);
    w->addOutline("Landscape", 1);
    w->writeLine("landscape");
    ASSERT_TRUE(w->endDocument());

    const std::string info = run("pdfinfo -l 99 '" + path + "'");
    for (const char* field : {"Title:           The title", "Author:          A", "Subject:         S",
                              "Keywords:        K", "Creator:         ZELK Limited"})
        EXPECT_NE(info.find(field), std::string::npos) << field << "\n" << info;
    // The producer stays the PDF engine's own; only the creator is ours.
    EXPECT_NE(info.find("Producer:        Qt " QT_VERSION_STR), std::string::npos) << info;
    // Bookmarks in order, each on its page.
    const std::string xml = run("pdftohtml -xml -i -stdout '" + path + "'");
    const std::size_t one = xml.find("<item page=\"1\">Section one</item>");
    const std::size_t sub = xml.find("<item page=\"3\">Sub \xC3\x85</item>");
    const std::size_t land = xml.find("<item page=\"4\">Landscape</item>");
    EXPECT_NE(one, std::string::npos) << xml.substr(xml.find("<outline"), 400);
    EXPECT_TRUE(one < sub && sub < land && land != std::string::npos);
    EXPECT_EQ(xml.find("Orphan"), std::string::npos);
    EXPECT_NE(info.find("Page    1 size:  595 x 842"), std::string::npos) << info;
    EXPECT_NE(info.find("Page    4 size:  842 x 595"), std::string::npos) << info;  // landscape
    const std::string text = run("pdftotext -layout '" + path + "' -");
    EXPECT_NE(text.find("Section one"), std::string::npos);
    EXPECT_NE(text.find(last), std::string::npos);
    EXPECT_NE(text.find("Page 4"), std::string::npos);
    EXPECT_NE(text.find("Preplot report"), std::string::npos);
    const std::string fonts = run("pdffonts '" + path + "'");
    // Every font embedded: the "emb" column, fifth from the end.
    std::istringstream rows(fonts);
    std::string row;
    int fontRows = 0;
    while (std::getline(rows, row)) {
        std::istringstream fields(row);
        std::vector<std::string> f{std::istream_iterator<std::string>(fields), {}};
        if (f.size() < 6 || row.rfind("name", 0) == 0 || row[0] == '-')
            continue;
        ++fontRows;
        EXPECT_EQ(f[f.size() - 5], "yes") << row;
    }
    EXPECT_GE(fontRows, 2);
    if (!run("command -v qpdf").empty()) {
        EXPECT_NE(run("qpdf --check '" + path + "' 2>&1").find("No syntax or stream encoding errors"), std::string::npos);
    }
    if (const char* keep = std::getenv("MARVOLEN_KEEP_PDF"))
        std::filesystem::copy_file(path, keep, std::filesystem::copy_options::overwrite_existing);
}

// A drawing on the canvas that restores the painter's saved state after
// the writer moved below it (as a plot canvas does) leaves the lines,
// the page frame and the pages after it where they are without it: inside
// the page, on portrait and landscape pages alike.
TEST(PDFReportWriterTest, CanvasStateLeftBehindMovesNothing)
{
    if (run("command -v pdftotext").empty())
        GTEST_SKIP() << "pdftotext is not installed";
    TestSupport::TempFolder folder;
    const auto write = [&](const std::string& name, bool canvas) {
        const std::string path = folder.path(name);
        auto w = App::createPDFReportWriter(path);
        w->setPageHeader("Header", "Report");
        w->setPageFooterRight("FooterSmall", "footer");
        w->beginDocument();
        w->writeLine("before");
        if (canvas) {
            QPainter* p = w->getCanvas();
            p->save();
            p->setClipRect(0, 0, 10, 10);
            p->drawLine(0, 0, 100, 100);
            w->moveDownTo(150);
            p->restore();
        } else {
            w->moveDownTo(150);
        }
        w->writeLine("after");
        w->newPage(1);
        w->writeLine("portrait");
        w->setPageOrientation(1);
        w->newPage(1);
        for (int i = 0; i < 80; ++i)
            w->writeLine("row " + std::to_string(i));
        EXPECT_TRUE(w->endDocument());
        return pdfWords(path);
    };
    const std::vector<PdfWord> plain = write("plain.pdf", false);
    const std::vector<PdfWord> drawn = write("drawn.pdf", true);
    ASSERT_EQ(drawn.size(), plain.size());
    int footers = 0;
    for (std::size_t k = 0; k < drawn.size(); ++k) {
        const PdfWord& a = drawn[k];
        EXPECT_EQ(a.text, plain[k].text);
        EXPECT_EQ(a.page, plain[k].page);
        EXPECT_NEAR(a.xMin, plain[k].xMin, 0.01) << a.text;
        EXPECT_NEAR(a.yMin, plain[k].yMin, 0.01) << a.text;
        EXPECT_TRUE(a.xMin >= 0 && a.yMin >= 0 && a.xMax <= a.pageWidth && a.yMax <= a.pageHeight)
            << a.text << " on page " << a.page;
        footers += a.text == "footer" ? 1 : 0;
    }
    EXPECT_EQ(footers, drawn.back().page);  // one footer on every page
    EXPECT_GE(drawn.back().page, 4);
}

// "Consolas" is drawn with the Inconsolata that the set-up installs, and
// a fixed-width line of 81 characters at 11 points fits a portrait A4 line
// between half-inch margins.
TEST(PDFReportWriterTest, FixedWidthStylesUseTheInstalledMonospace)
{
    EXPECT_EQ(App::installedFontFamily("Consolas"), "Inconsolata");
    EXPECT_EQ(App::installedFontFamily("Arial"), "Arial");
    const QFont font = App::styleFont({"Consolas", 11, true, false, 0, 0});
    EXPECT_EQ(QFontInfo(font).family(), QStringLiteral("Inconsolata")) << "fonts-inconsolata is not installed";
    EXPECT_TRUE(font.bold());
    EXPECT_EQ(font.pointSizeF(), 11.0);
    PDFReportWriter w("");
    w.addStyle("SectionText", "Consolas", 11, false, false, 0, 0);
    w.setLeftMargin(0.5);
    w.setRightMargin(0.5);
    w.useStyle("SectionText");
    EXPECT_LT(w.getTextWidth(std::string(81, '0')), w.getPrintableWidth());
}

TEST(PDFReportWriterTest, UnwritableFileFails)
{
    TestSupport::TempFolder folder;
    const std::string path = folder.path("missing/folder/a.pdf");
    PDFReportWriter w(path);
    w.beginDocument();
    w.writeLine("x");
    EXPECT_FALSE(w.endDocument());
    EXPECT_FALSE(std::filesystem::exists(path));
}

namespace PdfLinkTests {

// The bytes of a file.
std::string pdfBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The link annotation of an address covers its text, and HTML anchors are
// links too; a rich-text file is placed formatted and the next line starts
// a new page.
TEST(PDFReportWriterTest, LinksHtmlAndRichText)
{
    if (TestSupport::commandOutput("command -v pdftotext").empty())
        GTEST_SKIP() << "pdftotext is not installed";
    TestSupport::TempFolder folder;
    Utils::RtfDocument rtf;
    Utils::RtfRun red;
    red.text = "red rich text";
    red.hasColour = true;
    red.colour = 0x0000FF;
    rtf.paragraphs.push_back({{red}});
    std::string error;
    ASSERT_TRUE(Utils::writeRtfFile(folder.path("in.rtf"), rtf, error));

    const std::string path = folder.path("links.pdf");
    PDFReportWriter w(path);
    w.beginDocument();
    w.writeLink("See ", "example", " for more.", "https://example.com/x");
    w.writeLine("next");
    w.writeHtmlText("html <b>bold</b> <a href=\"https://example.com/z\">anchor</a>");
    w.writeLine("after");
    EXPECT_FALSE(w.insertRichTextFile(folder.path("missing.rtf")));
    EXPECT_TRUE(w.insertRichTextFile(folder.path("in.rtf")));
    EXPECT_EQ(w.pageCount(), 1);
    w.writeLine("on the next page");
    EXPECT_EQ(w.pageCount(), 2);
    ASSERT_TRUE(w.endDocument());

    const std::string bytes = pdfBytes(path);
    const std::size_t uri = bytes.find("/URI (https://example.com/x)");
    ASSERT_NE(uri, std::string::npos);
    EXPECT_NE(bytes.find("/URI (https://example.com/z)"), std::string::npos);
    const std::size_t rect = bytes.rfind("/Rect [", uri);
    ASSERT_NE(rect, std::string::npos);
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    ASSERT_EQ(std::sscanf(bytes.c_str() + rect, "/Rect [%lf %lf %lf %lf]", &x1, &y1, &x2, &y2), 4);
    const std::string box = TestSupport::commandOutput("pdftotext -bbox '" + path + "' -");
    const std::size_t word = box.find(">example</word>");
    ASSERT_NE(word, std::string::npos);
    double wx1 = 0, wy1 = 0, wx2 = 0, wy2 = 0;
    ASSERT_EQ(std::sscanf(box.c_str() + box.rfind("<word", word),
                          "<word xMin=\"%lf\" yMin=\"%lf\" xMax=\"%lf\" yMax=\"%lf\"", &wx1, &wy1, &wx2, &wy2),
              4);
    // The word's box is top-down; the annotation's bottom-up on an A4 page.
    EXPECT_LE(x1, wx1 + 0.5);
    EXPECT_GE(x2, wx2 - 0.5);
    const double top = 842.0 - y2;
    const double bottom = 842.0 - y1;
    EXPECT_LT(top, wy2);
    EXPECT_GT(bottom, wy1);
    const std::string text = TestSupport::commandOutput("pdftotext -layout '" + path + "' -");
    EXPECT_NE(text.find("See example for more."), std::string::npos) << text;
    EXPECT_NE(text.find("red rich text"), std::string::npos) << text;
    EXPECT_NE(text.find("html bold anchor"), std::string::npos) << text;
}

}  // namespace PdfLinkTests

TEST(PDFReportWriterTest, DefaultPageFrameDrawsTheProgramsLogo)
{
    // Bitmap 1001 of the program: 100 x 94 pixels, no transparency.
    const QImage logo(QString::fromLatin1(App::logoResource));
    ASSERT_FALSE(logo.isNull());
    EXPECT_EQ(logo.size(), QSize(100, 94));
    EXPECT_FALSE(logo.hasAlphaChannel());
    EXPECT_TRUE(PDFReportWriter("").hasLogo());

    if (run("command -v pdftoppm").empty())
        GTEST_SKIP() << "pdftoppm is not installed";
    TestSupport::TempFolder folder;
    const std::string path = folder.path("logo.pdf");
    {
        auto w = App::createPDFReportWriter(path);
        w->beginDocument();
        w->writeLine("Body");
        w->newPage(1);
        w->writeLine("Second page");
        ASSERT_TRUE(w->endDocument());
    }
    // Both pages at 300 dpi: the logo fills a 0.4 inch box at the left
    // margin (1 inch) a quarter of the top margin down, centred in height.
    run("pdftoppm -r 300 -png '" + path + "' '" + folder.path("page") + "'");
    for (const char* page : {"page-1.png", "page-2.png"}) {
        const QImage image(QString::fromStdString(folder.path(page)));
        ASSERT_FALSE(image.isNull()) << page;
        const double scale = 120.0 / 100.0;
        const double top = 75.0 + (120.0 - 94.0 * scale) / 2.0;
        const auto at = [&](double x, double y) {
            return image.pixelColor(static_cast<int>(300.0 + x * scale), static_cast<int>(top + y * scale));
        };
        // Points of the logo: the vessel, the tile, a wavefront; white
        // around it.
        struct Sample {
            double x, y;
            QColor colour;
        };
        const Sample samples[] = {
            {28, 26, QColor(245, 140, 35)}, {80, 75, QColor(22, 52, 94)}, {30, 75, QColor(120, 205, 240)},
            {-10, 47, Qt::white},
        };
        for (const Sample& s : samples) {
            const QColor c = at(s.x, s.y);
            EXPECT_NEAR(c.red(), s.colour.red(), 12) << page << " " << s.x << "," << s.y;
            EXPECT_NEAR(c.green(), s.colour.green(), 12) << page << " " << s.x << "," << s.y;
            EXPECT_NEAR(c.blue(), s.colour.blue(), 12) << page << " " << s.x << "," << s.y;
        }
    }
    // The header text stands right of the logo.
    const std::string text = run("pdftotext -layout -f 1 -l 1 '" + path + "' -");
    EXPECT_NE(text.find("Marvolen"), std::string::npos) << text;
    if (const char* keep = std::getenv("MARVOLEN_KEEP_LOGO_PDF"))
        std::filesystem::copy_file(path, keep, std::filesystem::copy_options::overwrite_existing);
}

// Page numbers stand where "Page 1" is placed: right-aligned, the tenth
// page's number starts where the first's does and reaches past it.
TEST(PDFReportWriterTest, PageNumbersStandWherePageOneIs)
{
    if (run("command -v pdftotext").empty())
        GTEST_SKIP() << "pdftotext is not installed";
    TestSupport::TempFolder folder;
    const std::string path = folder.path("numbers.pdf");
    auto w = App::createPDFReportWriter(path);
    w->setPageNumbering("FooterSmall", 2, 2);
    w->beginDocument();
    for (int page = 1; page <= 10; ++page) {
        w->writeLine("page " + std::to_string(page));
        if (page < 10)
            w->newPage(1);
    }
    ASSERT_TRUE(w->endDocument());
    std::map<int, const PdfWord*> pageWords;
    std::map<int, const PdfWord*> numberWords;
    const std::vector<PdfWord> words = pdfWords(path);
    for (std::size_t k = 1; k < words.size(); ++k)
        if (words[k - 1].text == "Page" && words[k].text == std::to_string(words[k].page)) {
            pageWords[words[k].page] = &words[k - 1];
            numberWords[words[k].page] = &words[k];
        }
    ASSERT_TRUE(pageWords.contains(1) && pageWords.contains(10));
    EXPECT_NEAR(pageWords[10]->xMin, pageWords[1]->xMin, 0.01);
    EXPECT_NEAR(numberWords[10]->xMin, numberWords[1]->xMin, 0.01);
    EXPECT_GT(numberWords[10]->xMax, numberWords[1]->xMax + 1.0);
}

// Frame texts are placed by their width in the font current at the page
// start (Arial 10 here) and drawn in their own style: a right-aligned text
// twice that size reaches past the right margin by half its width.
TEST(PDFReportWriterTest, FrameTextsArePlacedInTheCurrentFont)
{
    if (run("command -v pdftotext").empty())
        GTEST_SKIP() << "pdftotext is not installed";
    TestSupport::TempFolder folder;
    const std::string path = folder.path("frame.pdf");
    auto w = App::createPDFReportWriter(path);
    w->addStyle("Big", "Arial", 20, false, false, 0, 0);
    w->setLeftMargin(1.0);
    w->setRightMargin(1.0);
    w->setPageFooterLeft("Big", "");
    w->setPageFooterRight("Big", "RIGHTEDGE");
    w->beginDocument();
    w->writeLine("Body");
    ASSERT_TRUE(w->endDocument());
    const PdfWord* right = nullptr;
    const std::vector<PdfWord> words = pdfWords(path);
    for (const PdfWord& word : words)
        if (word.text == "RIGHTEDGE")
            right = &word;
    ASSERT_NE(right, nullptr);
    const double rightMargin = right->pageWidth - 72.0;
    const double width = right->xMax - right->xMin;
    EXPECT_NEAR(right->xMax - rightMargin, width / 2.0, 5.0);
}
