#include "gui/reports/InstallReportWriters.h"
#include "gui/reports/PrinterReportWriter.h"
#include "reports/ReportWriterFactory.h"

#include "support/RunCommand.h"
#include "support/TempFolder.h"

#include <QImage>
#include <QPrinter>

#include <gtest/gtest.h>

#include <filesystem>

namespace PrinterReportWriterTests {

// A printer that prints into a PDF file, at the given resolution.
std::unique_ptr<QPrinter> pdfPrinter(const std::string& path, int dpi)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(QString::fromStdString(path));
    printer->setPageSize(QPageSize(QPageSize::A4));
    printer->setResolution(dpi);
    return printer;
}

bool toolsPresent()
{
    return !TestSupport::commandOutput("command -v pdfinfo pdftotext qpdf").empty();
}

TEST(PrinterReportWriterTest, MarginsPositionsAndPageBreaks)
{
    TestSupport::TempFolder folder;
    auto printer = pdfPrinter(folder.path("p.pdf"), 600);
    App::PrinterReportWriter w(printer.get());
    w.setMargins(0.5);
    EXPECT_EQ(w.inchesToPixels(0.5), 300);
    EXPECT_EQ(w.inchesToPixels(0.999), 599);
    EXPECT_NEAR(w.getPageWidth(), 8.27, 0.01);
    EXPECT_EQ(w.getTextWidth("x"), 10.0);
    w.beginDocument();
    EXPECT_EQ(w.y(), 300);  // the first line at the top margin
    EXPECT_EQ(w.x(), 300);
    w.newPage(0);  // at the top: no page
    EXPECT_EQ(w.pageNumber(), 1);
    w.beginSection();  // at the top: nothing
    EXPECT_EQ(w.y(), 300);
    w.writeText("a");
    EXPECT_GT(w.x(), 300);
    EXPECT_EQ(w.y(), 300);
    w.writeLine("b");  // at the left margin, on the line of a
    const int step = w.y() - 300;
    EXPECT_GT(step, 0);
    EXPECT_EQ(w.x(), 300);
    w.newPage(0);  // not at the top: a page
    EXPECT_EQ(w.pageNumber(), 2);
    ASSERT_NE(w.getCanvas(), nullptr);
    w.newPage(0);  // the canvas was used: a page
    EXPECT_EQ(w.pageNumber(), 3);
    w.insertBitmap(QImage(100, 50, QImage::Format_RGB32), 2.0, 1, true);
    EXPECT_GT(w.y(), 400);  // a line height and the picture's 100 pixels
    EXPECT_LE(w.y(), 400 + step);
    EXPECT_FALSE(w.insertRichTextFile("/some/file.rtf"));
    EXPECT_FALSE(w.insertTextFile(folder.path("missing.txt")));
    // Lines until the page is full: a line at the last position still fits
    // only above page height - bottom margin - line height.
    int pages = w.pageNumber();
    int lines = 0;
    while (w.pageNumber() == pages) {
        w.writeLine("line");
        ++lines;
    }
    EXPECT_GT(lines, 20);
    ASSERT_TRUE(w.endDocument());
}

// A line whose y is exactly page height - bottom margin - line height goes
// to the next page.
TEST(PrinterReportWriterTest, LineAtTheLimitGoesToTheNextPage)
{
    TestSupport::TempFolder folder;
    auto printer = pdfPrinter(folder.path("limit.pdf"), 600);
    App::PrinterReportWriter probe(printer.get());
    probe.useStyle("Normal");
    probe.beginDocument();
    const int h = probe.y();  // top margin 1 inch
    probe.writeLine("x");
    const int lineHeight = static_cast<int>((probe.y() - h) / 1.5);
    probe.endDocument();

    auto printer2 = pdfPrinter(folder.path("limit2.pdf"), 600);
    App::PrinterReportWriter w(printer2.get());
    w.useStyle("Normal");
    const int limit = 7016 - 600 - lineHeight;  // A4 height at 600 dpi
    w.setTopMargin((limit + 0.5) / 600.0);
    w.beginDocument();
    ASSERT_EQ(w.y(), limit);
    w.writeLine("last");
    EXPECT_EQ(w.pageNumber(), 2);
    EXPECT_TRUE(w.endDocument());
}

// Through the factory: pages, frame and landscape pages as an outside reader
// sees them.
TEST(PrinterReportWriterTest, PrintedPdfHasTheFrameAndOrientations)
{
    if (!toolsPresent())
        GTEST_SKIP() << "poppler-utils or qpdf are not installed";
    Gui::installReportWriters();
    EXPECT_TRUE(App::hasPdfReportWriter());
    EXPECT_TRUE(App::hasPrinterReportWriter());
    TestSupport::TempFolder folder;
    const std::string path = folder.path("printed.pdf");
    auto printer = pdfPrinter(path, 1200);
    auto w = App::createPrinterReportWriter(printer.get());
    ASSERT_NE(w, nullptr);
    w->setDocumentInfo("", "", "", "Printed title");
    w->setPageHeader("HeaderLarge", "Centre header");
    w->setPageHeaderLine2("second header line");
    w->setPageFooterLeft("FooterSmall", "footer text");
    QImage logo(100, 94, QImage::Format_RGB32);
    logo.fill(Qt::red);
    w->setLogo(logo);
    w->beginDocument();
    w->writeHeading(1, "First heading");
    for (int i = 0; i < 80; ++i)
        w->writeLine("printed line " + std::to_string(i));
    w->setPageOrientation(1);
    w->newPage(1);
    w->writeLine("landscape line");
    ASSERT_TRUE(w->endDocument());

    const std::string info = TestSupport::commandOutput("pdfinfo -l 9 '" + path + "'");
    EXPECT_NE(info.find("Pages:           3"), std::string::npos) << info;
    EXPECT_NE(info.find("Page    1 size:  595"), std::string::npos) << info;
    EXPECT_NE(info.find("Page    3 size:  842 x 595"), std::string::npos) << info;
    EXPECT_NE(info.find("Title:           Printed title"), std::string::npos) << info;
    const std::string text = TestSupport::commandOutput("pdftotext -layout '" + path + "' -");
    for (const char* expected : {"Centre header", "second header line", "footer text", "Page 1", "Page 3",
                                 "printed line 79", "landscape line", "First heading"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected;
    EXPECT_NE(TestSupport::commandOutput("qpdf --check '" + path + "' 2>&1").find("No syntax or stream encoding errors"),
              std::string::npos);
}

// The frame texts are placed by their width in the font current at the page
// start, whatever style they are drawn in: a right footer in a smaller style
// starts where the same text in the body style starts. The page number is
// placed by its width in its own style.
TEST(PrinterReportWriterTest, FrameTextsArePlacedInTheCurrentFont)
{
    if (!toolsPresent())
        GTEST_SKIP() << "poppler-utils or qpdf are not installed";
    TestSupport::TempFolder folder;
    int run = 0;
    // The left edge, in points, of a word of the printed page.
    const auto startOf = [&](const std::string& footerStyle, const std::string& numberStyle,
                             const std::string& word) {
        const std::string path = folder.path("frame" + std::to_string(++run) + ".pdf");
        auto printer = pdfPrinter(path, 600);
        App::PrinterReportWriter w(printer.get());
        w.setPageFooterRight(footerStyle, "Rightmost");
        w.setPageNumbering(numberStyle, 1, 2);
        w.useStyle("Normal");
        w.beginDocument();
        w.writeLine("body");
        EXPECT_TRUE(w.endDocument());
        const std::string boxes = TestSupport::commandOutput("pdftotext -bbox '" + path + "' -");
        const std::size_t at = boxes.find(">" + word + "</word>");
        const std::size_t x = boxes.rfind("xMin=\"", at);
        if (at == std::string::npos || x == std::string::npos)
            return -1.0;
        return std::stod(boxes.substr(x + 6));
    };
    const double inBodyStyle = startOf("Normal", "Normal", "Rightmost");
    ASSERT_GT(inBodyStyle, 0.0);
    EXPECT_NEAR(startOf("FooterSmall", "Normal", "Rightmost"), inBodyStyle, 0.5);
    // Right-aligned in its own style, a smaller page number starts further
    // right than one of the body style.
    EXPECT_GT(startOf("Normal", "FooterSmall", "1") - startOf("Normal", "Normal", "1"), 1.0);
}

TEST(PrinterReportWriterTest, UnwritableOutputFails)
{
    TestSupport::TempFolder folder;
    auto printer = pdfPrinter(folder.path("no/folder/x.pdf"), 300);
    App::PrinterReportWriter w(printer.get());
    w.beginDocument();
    w.writeLine("x");
    EXPECT_FALSE(w.endDocument());
}

}  // namespace PrinterReportWriterTests
