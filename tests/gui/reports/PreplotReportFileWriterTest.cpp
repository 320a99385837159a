#include "gui/reports/InstallReportWriters.h"
#include "gui/reports/PreplotPDFMapFileWriter.h"
#include "gui/reports/PreplotReportFileWriter.h"

#include "output/OutputTestSupport.h"
#include "output/PreplotOutputDriver.h"
#include "output/PreplotOutputSnapshot.h"
#include "foundation/Logger.h"
#include "output/PreplotReport.h"
#include "reports/PDFReportWriter.h"
#include "reports/TextReportWriter.h"
#include "support/PdfImages.h"
#include "support/RunCommand.h"

#include <QImage>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>

namespace PreplotReportFileTests {

using OutputTest::PlainModel;

bool pdfToolsPresent()
{
    return !TestSupport::commandOutput("command -v pdfinfo pdftotext pdftohtml pdffonts pdfimages qpdf").empty();
}

std::string shell(const std::string& command)
{
    return TestSupport::commandOutput(command);
}

// Lines of one segment each, sail lines going north.
std::vector<PreplotLine> northLines(int count, int firstWithTwoSegments)
{
    std::vector<PreplotLine> lines;
    for (int k = 0; k < count; ++k) {
        const double e = 1000.0 + 25.0 * k;
        std::vector<PreplotLineSegment> segments{OutputTest::segment(1001, 1005, e, 2000.0, e, 2100.0)};
        if (k < firstWithTwoSegments)
            segments.push_back(OutputTest::segment(1005, 1009, e, 2100.0, e, 2200.0));
        lines.push_back(OutputTest::line(k + 1, "L" + std::to_string(k + 1), segments));
    }
    return lines;
}

// A project with two General Info entries and a logo.
void describe(PlainModel& m, const std::string& logo)
{
    m.data.project.info.general_info = {{"Client", "Example Client"}, {"A title of twenty chars", "long"}};
    m.data.project.output.logo_file_path_1 = logo;
    m.data.project.output.report_header = "Report header text";
    m.data.project.general.version_description = "First design";
    m.data.project.map.layer_sail_lines = true;
}

std::string writeLogo(const TestSupport::TempFolder& folder)
{
    QImage logo(200, 100, QImage::Format_RGB32);
    logo.fill(Qt::blue);
    const std::string path = folder.path("logo.png");
    logo.save(QString::fromStdString(path));
    return path;
}

// The text report: title block, contents naming the sections written, all
// lines of every list, page separators; Windows-1252 with CR LF.
TEST(PreplotReportFileWriterTest, TextReportHasContentsAndEveryLine)
{
    PlainModel m;
    describe(m, writeLogo(m.folder));
    m.data.sailLines = northLines(3, 0);
    Domain::PreplotReportFileWriter writer(&m.data, &m.log.logger);
    writer.write(m.root(), false);
    EXPECT_FALSE(writer.hasErrors()) << writer.errorsText();
    EXPECT_TRUE(m.log.contains("Writing Text file:"));
    const std::vector<std::string> lines = OutputTest::readLines(m.root() + ".txt");
    ASSERT_GT(lines.size(), 40u);
    EXPECT_EQ(lines[0], std::string(80, '='));
    EXPECT_NE(lines[1].find("Preplot Report - survey"), std::string::npos) << lines[1];
    const auto at = [&](const std::string& text) {
        return static_cast<std::size_t>(std::find(lines.begin(), lines.end(), text) - lines.begin());
    };
    const std::size_t contents = at("TABLE OF CONTENTS");
    ASSERT_LT(contents, lines.size());
    const std::vector<std::string> sections{"PREPLOT REPORT - survey", "VERSION", "GEODETIC PARAMETERS",
                                            "GEOPHYSICAL PARAMETERS", "PREPLOT PARAMETERS", "COMPUTATION RESULT",
                                            "SAIL LINES"};
    EXPECT_EQ(std::vector<std::string>(lines.begin() + contents + 3, lines.begin() + contents + 3 + sections.size()),
              sections);
    // Each section title stands in the body after the contents, in order.
    std::size_t previous = contents + 3 + sections.size();
    for (const std::string& title : sections) {
        const auto it = std::find(lines.begin() + previous, lines.end(), title);
        ASSERT_NE(it, lines.end()) << title;
        previous = static_cast<std::size_t>(it - lines.begin());
    }
    EXPECT_EQ(at("RECEIVER LINES"), lines.size());  // no receiver lines: no title
    EXPECT_EQ(at("SKETCH"), lines.size());
    EXPECT_LT(at(Utils::pad("Client: ", 22, false) + "Example Client"), lines.size());
    EXPECT_LT(at("A title of twenty chars: long"), lines.size());
    EXPECT_LT(at(Utils::pad("Version number:", 22, false) + "1"), lines.size());
    EXPECT_LT(at(Utils::pad("Version description:", 22, false) + "First design"), lines.size());
    const std::vector<std::string>& list = writer.report().sailLineList();
    const std::size_t heading = at(list[0]);
    ASSERT_LT(heading + list.size(), lines.size() + 1);
    EXPECT_EQ(std::vector<std::string>(lines.begin() + heading, lines.begin() + heading + list.size()), list);
    // The two page breaks around the orientation change: two separators in a row.
    const std::size_t sail =
        static_cast<std::size_t>(std::find(lines.begin() + contents + 3 + sections.size(), lines.end(), "SAIL LINES") - lines.begin());
    ASSERT_LT(sail, lines.size());
    EXPECT_EQ(lines[sail - 4], std::string(80, '='));
    EXPECT_EQ(lines[sail - 11], std::string(80, '='));
    EXPECT_TRUE(shell("iconv -f CP1252 -t UTF-8 '" + m.root() + ".txt' >/dev/null && echo ok").find("ok") == 0);
}

// The PDF report: pages in order (an empty portrait page before the
// landscape lists), the page header on every page, bookmarks on their
// pages, embedded fonts, the logo the only picture, a valid file.
TEST(PreplotReportFileWriterTest, PdfReportAsOutsideReadersSeeIt)
{
    if (!pdfToolsPresent())
        GTEST_SKIP() << "poppler-utils or qpdf are not installed";
    PlainModel m;
    describe(m, writeLogo(m.folder));
    m.data.sailLines = northLines(4, 0);
    Domain::PreplotReportFileWriter writer(&m.data, &m.log.logger);
    writer.write(m.root(), true);
    EXPECT_FALSE(writer.hasErrors()) << writer.errorsText();
    const std::string path = m.root() + ".pdf";
    const std::string info = shell("pdfinfo -l 99 '" + path + "'");
    // Title, geodetic and geophysical, parameters, polygon, results, sketch,
    // the empty portrait page, sail lines, the empty last page.
    EXPECT_NE(info.find("Pages:           9"), std::string::npos) << info;
    EXPECT_NE(info.find("Page    7 size:  595 x 842"), std::string::npos) << info;
    EXPECT_NE(info.find("Page    8 size:  842 x 595"), std::string::npos) << info;
    EXPECT_NE(info.find("Page    9 size:  842 x 595"), std::string::npos) << info;
    EXPECT_NE(info.find("Creator:         ZELK Limited"), std::string::npos) << info;
    for (int page = 1; page <= 9; ++page) {
        const std::string text = shell("pdftotext -layout -f " + std::to_string(page) + " -l " +
                                       std::to_string(page) + " '" + path + "' -");
        EXPECT_NE(text.find("Preplot Report - survey"), std::string::npos) << page;
        EXPECT_NE(text.find("Page " + std::to_string(page)), std::string::npos) << page;
    }
    const std::string empty = shell("pdftotext -layout -f 7 -l 7 '" + path + "' -");
    EXPECT_EQ(empty.find("SAIL LINES"), std::string::npos);
    const std::string sail = shell("pdftotext -layout -f 8 -l 8 '" + path + "' -");
    // Every field of every row (the layout's spacing is the reader's own).
    for (std::size_t i = 1; i < writer.report().sailLineList().size(); ++i) {
        std::istringstream fields(writer.report().sailLineList()[i]);
        for (std::string field; fields >> field;)
            EXPECT_NE(sail.find(field), std::string::npos) << field;
    }
    const std::string xml = shell("pdftohtml -xml -i -stdout '" + path + "'");
    std::size_t previous = 0;
    for (const auto& [title, page] : std::vector<std::pair<std::string, int>>{
             {"PREPLOT REPORT - survey", 1}, {"VERSION", 1}, {"GEODETIC PARAMETERS", 2},
             {"GEOPHYSICAL PARAMETERS", 2}, {"PREPLOT PARAMETERS", 3}, {"COMPUTATION RESULT", 5},
             {"SKETCH", 6}, {"SAIL LINES", 8}}) {
        const std::size_t at = xml.find("<item page=\"" + std::to_string(page) + "\">" + title + "</item>");
        ASSERT_NE(at, std::string::npos) << title;
        EXPECT_GT(at, previous) << title;
        previous = at;
    }
    const std::string fonts = shell("pdffonts '" + path + "'");
    // Every font embedded: the "emb" column, fifth from the end.
    std::istringstream fontRows(fonts);
    int embedded = 0;
    for (std::string row; std::getline(fontRows, row);) {
        std::istringstream fields(row);
        const std::vector<std::string> f{std::istream_iterator<std::string>(fields), {}};
        if (f.size() < 6 || row.rfind("name", 0) == 0 || row[0] == '-')
            continue;
        EXPECT_EQ(f[f.size() - 5], "yes") << row;
        ++embedded;
    }
    EXPECT_GE(embedded, 2);
    // The header's logo on every page and the project's logo on the first.
    std::vector<std::string> images = TestSupport::headerLogos(TestSupport::pdfPageCount(path));
    images.insert(images.begin() + 1, "1:260x130");
    EXPECT_EQ(TestSupport::pdfImagePlacements(path), images);
    EXPECT_NE(shell("qpdf --check '" + path + "' 2>&1").find("No syntax or stream encoding errors"),
              std::string::npos);
}

// Blanks collapsed: the layout's spacing is the reader's own.
std::string collapsed(const std::string& text)
{
    std::istringstream fields(text);
    std::string out;
    for (std::string field; fields >> field;)
        out += field + " ";
    return out;
}

// The text of each page as pdftotext reads it, blanks collapsed.
std::vector<std::string> pageTexts(const std::string& path)
{
    std::vector<std::string> pages;
    std::istringstream in(shell("pdftotext -layout '" + path + "' -"));
    for (std::string page; std::getline(in, page, '\f');)
        pages.push_back(collapsed(page));
    return pages;
}

// The inked pixels of each page's body as poppler prints it at 40 dots per
// inch: inside the margins the report and the map set (1 inch at the top,
// half an inch at the other sides), so the page frame counts for nothing.
std::vector<int> bodyInkPerPage(const std::string& path, const TestSupport::TempFolder& folder)
{
    constexpr int dpi = 40;
    std::vector<int> ink;
    const int pages = TestSupport::pdfPageCount(path);
    for (int page = 1; page <= pages; ++page) {
        const std::string png = folder.path("page");
        shell("pdftoppm -r " + std::to_string(dpi) + " -gray -png -singlefile -f " + std::to_string(page) + " -l " +
              std::to_string(page) + " '" + path + "' '" + png + "'");
        const QImage image(QString::fromStdString(png + ".png"));
        int dark = -1;
        if (!image.isNull()) {
            dark = 0;
            for (int y = dpi; y < image.height() - dpi / 2; ++y)
                for (int x = dpi / 2; x < image.width() - dpi / 2; ++x)
                    dark += qGray(image.pixel(x, y)) < 240 ? 1 : 0;
        }
        ink.push_back(dark);
    }
    return ink;
}

// The pages whose body prints blank, numbered from 1.
std::vector<int> blankPages(const std::vector<int>& ink)
{
    std::vector<int> blank;
    for (std::size_t p = 0; p < ink.size(); ++p)
        if (ink[p] == 0)
            blank.push_back(static_cast<int>(p) + 1);
    return blank;
}

// Printed, every page of the PDF report carries its section's text or the
// sketch, whatever the lists' length, but the pages the layout asks to
// leave without body: the polygon page of a survey without a polygon
// listing (a 2D one), the portrait page between the sketch and the turn to
// landscape, and the receiver lines' page of a run without them, which
// ends the document. The page frame stands on those too.
TEST(PreplotReportFileWriterTest, PrintedReportIsBlankOnlyAtItsOwnBreaks)
{
    if (!pdfToolsPresent())
        GTEST_SKIP() << "poppler-utils or qpdf are not installed";
    struct Case {
        const char* name;
        int surveyType;
        int sailLines;
        int receiverLines;
        int pages;
        std::vector<int> blank;
    };
    for (const Case& c : {Case{"2D, no receiver lines", 1, 4, 0, 9, {4, 7, 9}},
                          Case{"2D, receiver lines", 1, 4, 3, 9, {4, 7}},
                          Case{"3D with a perimeter, lists over pages", 0, 60, 60, 13, {7}}}) {
        SCOPED_TRACE(c.name);
        PlainModel m(c.surveyType);
        describe(m, "");
        m.data.sailLines = northLines(c.sailLines, 0);
        m.data.receiverLines = northLines(c.receiverLines, 0);
        for (const auto& [x, y] : std::vector<std::pair<double, double>>{
                 {1000.0, 2000.0}, {2500.0, 2000.0}, {2500.0, 2200.0}, {1000.0, 2200.0}, {1000.0, 2000.0}}) {
            poly_node_struct node;
            node.x = x;
            node.y = y;
            m.data.surveyPolygon.nodes.push_back(node);
        }
        Domain::PreplotReportFileWriter writer(&m.data, nullptr);
        writer.write(m.root(), true);
        ASSERT_FALSE(writer.hasErrors()) << writer.errorsText();
        const std::string path = m.root() + ".pdf";
        const std::vector<int> ink = bodyInkPerPage(path, m.folder);
        ASSERT_EQ(static_cast<int>(ink.size()), c.pages);
        EXPECT_EQ(std::count(ink.begin(), ink.end(), -1), 0) << "a page did not render";
        EXPECT_EQ(blankPages(ink), c.blank);
        const std::vector<std::string> pages = pageTexts(path);
        ASSERT_EQ(static_cast<int>(pages.size()), c.pages);
        for (const int page : c.blank)
            EXPECT_NE(pages[page - 1].find("Page " + std::to_string(page) + " "), std::string::npos) << page;
    }
}

// A sail line list that ends at the foot of its page: the receiver lines
// begin the next page, and no blank page or lone column heading comes
// between. The rows that fill the first landscape page (8) are found from
// where pdftotext reads the list's last row.
TEST(PreplotReportFileWriterTest, ListEndingAtThePageFootBreaksOnce)
{
    if (!pdfToolsPresent())
        GTEST_SKIP() << "poppler-utils or qpdf are not installed";
    PlainModel m;
    describe(m, "");
    m.data.receiverLines = northLines(3, 0);
    const std::string path = m.root() + ".pdf";
    std::vector<std::string> pages;
    std::string lastRow;
    // Rows of the sail line list: 2 for each line, one more for the first.
    const auto write = [&](int rows) {
        m.data.sailLines = northLines(rows / 2, rows % 2);
        Domain::PreplotReportFileWriter writer(&m.data, nullptr);
        writer.write(m.root(), true);
        EXPECT_FALSE(writer.hasErrors()) << writer.errorsText();
        pages = pageTexts(path);
        lastRow = collapsed(writer.report().sailLineList().back());
    };
    const auto lastRowPage = [&](int rows) {
        write(rows);
        for (std::size_t p = 0; p < pages.size(); ++p)
            if (pages[p].find(lastRow) != std::string::npos)
                return static_cast<int>(p) + 1;
        return 0;
    };
    int fits = 4;
    int over = 300;
    ASSERT_EQ(lastRowPage(fits), 8);
    ASSERT_GT(lastRowPage(over), 8);
    while (over - fits > 1) {
        const int mid = (fits + over) / 2;
        (lastRowPage(mid) == 8 ? fits : over) = mid;
    }
    write(fits);
    ASSERT_EQ(pages.size(), 9u) << fits << " rows";
    EXPECT_NE(pages[8].find("RECEIVER LINES"), std::string::npos) << fits << " rows";
    EXPECT_EQ(blankPages(bodyInkPerPage(path, m.folder)), (std::vector<int>{4, 7}));
}

// Line lists of more than 5000 texts are replaced by a message in the PDF
// (the count includes the heading) and written whole in the text file.
TEST(PreplotReportFileWriterTest, LongLineListsAreCutInThePdfOnly)
{
    for (const bool over : {false, true}) {
        PlainModel m;
        // One-segment lines give two texts, a two-segment line three.
        m.data.sailLines = over ? northLines(2500, 0) : northLines(2499, 1);
        Domain::PreplotReportFileWriter writer(&m.data, nullptr);
        const std::size_t texts = writer.report().sailLineList().size();
        ASSERT_EQ(texts, over ? 5001u : 5000u);
        for (const bool limit : {true, false}) {
            App::TextReportWriter text(m.root() + ".txt");
            writer.writeReport(text, false, limit);
            const std::vector<std::string>& lines = text.lines();
            const bool message =
                std::find(lines.begin(), lines.end(), "5001 lines: too many to print.") != lines.end();
            EXPECT_EQ(message, over && limit) << over << limit;
            EXPECT_EQ(std::find(lines.begin(), lines.end(), "For the complete list, please refer to the .txt file.")
                          != lines.end(),
                      over && limit);
            EXPECT_EQ(std::find(lines.begin(), lines.end(), writer.report().sailLineList().back()) != lines.end(),
                      !(over && limit));
        }
    }
}

// An undecodable logo is an error of the PDF report, a logo that is not a
// file (missing, a folder, a pipe, a device) a warning of it; either leaves
// the report without it, and the text report, which draws no picture, says
// nothing of it. An unwritable folder gives the report error and no file.
TEST(PreplotReportFileWriterTest, BadLogoAndUnwritableFolder)
{
    PlainModel m;
    const std::string bad = m.folder.file("bad.png", "not a picture");
    const std::string pipe = m.folder.path("pipe.png");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    struct Case {
        std::string logo;
        std::vector<std::string> errors;
        std::vector<std::string> warnings;
    };
    const std::string notFile = "Logo file is not a regular file, the report has no logo: ";
    const std::vector<Case> cases = {
        {bad, {"Cannot read logo file: " + bad}, {}},
        {m.folder.path("gone.png"), {}, {"Logo file not found, the report has no logo: " + m.folder.path("gone.png")}},
        {m.folder.str(), {}, {notFile + m.folder.str()}},
        {pipe, {}, {notFile + pipe}},
        {"/dev/null", {}, {notFile + "/dev/null"}},
    };
    m.data.sailLines = northLines(2, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logo);
        describe(m, c.logo);
        for (const bool pdf : {true, false}) {
            Domain::PreplotReportFileWriter writer(&m.data, nullptr);
            writer.write(m.root(), pdf);
            EXPECT_EQ(writer.errors(), pdf ? c.errors : std::vector<std::string>{});
            EXPECT_EQ(writer.warnings(), pdf ? c.warnings : std::vector<std::string>{});
            EXPECT_TRUE(std::filesystem::exists(m.root() + (pdf ? ".pdf" : ".txt")));
        }
    }
    m.data.project.output.logo_file_path_1.clear();
    for (const bool pdf : {true, false}) {
        Domain::PreplotReportFileWriter writer(&m.data, nullptr);
        const std::string root = m.folder.path("missing/folder/survey");
        writer.write(root, pdf);
        EXPECT_EQ(writer.errors(), std::vector<std::string>{"Failed to write report - file still open?"});
        EXPECT_FALSE(std::filesystem::exists(root + (pdf ? ".pdf" : ".txt")));
    }
}

// A full disk: the report, its text form and the PDF map each give the
// report error and leave no file, not even a temporary one.
TEST(PreplotReportFileWriterTest, FullDiskLeavesNoReport)
{
    Gui::installReportWriters();
    PlainModel m;
    describe(m, writeLogo(m.folder));
    m.data.sailLines = northLines(60, 10);
    const std::string folder = std::filesystem::path(m.root()).parent_path().string();
    const auto filesIn = [&] {
        return std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator());
    };
    const std::vector<std::string> failed{"Failed to write report - file still open?"};
    for (const char* suffix : {".pdf", ".txt", ".map.pdf"}) {
        SCOPED_TRACE(suffix);
        const std::string suffixText = suffix;
        const auto before = filesIn();
        const auto write = [&] {
            if (suffixText == ".map.pdf") {
                Domain::PreplotPDFMapFileWriter writer(&m.data, nullptr);
                writer.write(m.root());
                return writer.errors();
            }
            Domain::PreplotReportFileWriter writer(&m.data, nullptr);
            writer.write(m.root(), suffixText == ".pdf");
            return writer.errors();
        };
        EXPECT_TRUE(OutputTest::whenDiskFull(1024, [&] {
            return write() == failed && !std::filesystem::exists(m.root() + suffix) && filesIn() == before;
        }));
        EXPECT_TRUE(write().empty());
        EXPECT_GT(std::filesystem::file_size(m.root() + suffix), 1024u);
    }
}


// The report, its text form and the PDF map: a run cancelled while one is
// written keeps the old file and leaves no temporary one.
TEST(PreplotReportFileWriterTest, ACancelledRunKeepsTheOldFile)
{
    PlainModel m;
    describe(m, "");
    const std::string folder = std::filesystem::path(m.root()).parent_path().string();
    struct Case {
        std::string suffix;
        std::string trigger;  // the writer's "Writing" line
    };
    for (const Case& c : {Case{".pdf", "Writing PDF file:"}, Case{".txt", "Writing Text file:"},
                          Case{".map.pdf", "Writing PDF map file:"}}) {
        SCOPED_TRACE(c.suffix);
        const auto write = [&](Logger* logger) {
            if (c.suffix == ".map.pdf") {
                Domain::PreplotPDFMapFileWriter writer(&m.data, logger);
                writer.write(m.root());
                return writer.errors();
            }
            Domain::PreplotReportFileWriter writer(&m.data, logger);
            writer.write(m.root(), c.suffix == ".pdf");
            return writer.errors();
        };
        m.data.aborted = false;
        m.data.sailLines = northLines(3, 0);
        EXPECT_TRUE(write(nullptr).empty());
        const std::map<std::string, std::string> old = OutputTest::folderFiles(folder);
        ASSERT_TRUE(old.count(Utils::fileName(m.root() + c.suffix)));
        // Other lines, cancelled once the writer has begun.
        m.data.sailLines = northLines(40, 5);
        Logger logger(false);
        logger.addStream(new OutputTest::AbortingSink(m.data, c.trigger));
        EXPECT_TRUE(write(&logger).empty());
        ASSERT_TRUE(m.data.aborted.load()) << "not cancelled";
        EXPECT_TRUE(OutputTest::folderFiles(folder) == old);
    }
}

// The PDF map: nothing without a layer, else two pages on the paper size of
// the Map section; the driver's rows run through the installed writers.
TEST(PreplotReportFileWriterTest, PdfMapAndTheDriverRows)
{
    PlainModel m;
    m.data.sailLines = northLines(3, 0);
    MapParms& map = m.data.project.map;
    map = MapParms();
    map.layer_sail_lines = map.layer_geog_graticule = map.layer_proj_graticule = map.layer_info = false;
    map.separate_sail_lines = map.separate_sail_line_shots = true;
    {
        Domain::PreplotPDFMapFileWriter writer(&m.data, &m.log.logger);
        writer.write(m.root());
        EXPECT_FALSE(writer.hasErrors());
        EXPECT_TRUE(m.log.contains("PDF map file not written: no layers selected"));
        EXPECT_FALSE(std::filesystem::exists(m.root() + ".map.pdf"));
    }
    map.layer_sail_lines = true;
    map.paper_size = 3;  // A3
    OutputParms& out = m.data.project.output;
    out.output_sail_lines_p190 = out.output_sail_lines_p111 = false;
    out.output_bin_definition_p698 = out.output_bin_definition_p611 = false;
    out.output_dxf = false;
    out.output_shapefile_polylineM = out.output_shapefile_pointM = out.output_shapefile_obn_nodes = false;
    out.output_report_pdf = out.output_report_txt = out.output_map_pdf = true;
    Gui::installReportWriters();
    Domain::PreplotOutputDriver driver(&m.data, &m.log.logger);
    driver.writeAll();
    EXPECT_FALSE(driver.hasErrors()) << driver.errorsText();
    for (const char* suffix : {".pdf", ".txt", ".map.pdf"})
        EXPECT_TRUE(std::filesystem::exists(m.root() + suffix)) << suffix;
    if (!pdfToolsPresent())
        return;
    const std::string path = m.root() + ".map.pdf";
    const std::string info = shell("pdfinfo -l 9 '" + path + "'");
    EXPECT_NE(info.find("Pages:           2"), std::string::npos) << info;
    EXPECT_NE(info.find("Page    1 size:  842 x 1191 pts (A3)"), std::string::npos) << info;
    EXPECT_NE(shell("pdftotext -f 2 -l 2 '" + path + "' -").find("Preplot Report - survey"), std::string::npos);
    EXPECT_EQ(TestSupport::pdfImagePlacements(path), TestSupport::headerLogos(2));  // vector only, and the logo
    EXPECT_NE(shell("qpdf --check '" + path + "' 2>&1").find("No syntax or stream encoding errors"),
              std::string::npos);
}

// Printed, the PDF map is the picture's page and the page the map starts
// after it, which carries only the page frame, on every paper size (a 3D
// survey: the map draws its sail lines).
TEST(PreplotReportFileWriterTest, PrintedMapIsThePictureThenAFramePage)
{
    if (!pdfToolsPresent())
        GTEST_SKIP() << "poppler-utils or qpdf are not installed";
    for (const int paper : {4, 3}) {
        SCOPED_TRACE(paper);
        PlainModel m(0);
        m.data.sailLines = northLines(12, 0);
        m.data.project.map.layer_sail_lines = true;
        m.data.project.map.paper_size = paper;
        Domain::PreplotPDFMapFileWriter writer(&m.data, nullptr);
        writer.write(m.root());
        ASSERT_FALSE(writer.hasErrors()) << writer.errorsText();
        const std::string path = m.root() + ".map.pdf";
        const std::vector<int> ink = bodyInkPerPage(path, m.folder);
        ASSERT_EQ(ink.size(), 2u);
        EXPECT_GT(ink[0], 0);
        EXPECT_EQ(ink[1], 0);
        const std::vector<std::string> pages = pageTexts(path);
        ASSERT_EQ(pages.size(), 2u);
        EXPECT_NE(pages[1].find("Preplot Report - survey"), std::string::npos);
        EXPECT_NE(pages[1].find("Page 2"), std::string::npos);
    }
}

// The report and the PDF map read the run's snapshot: given the pass's
// snapshot they write what they write alone, without holding its geodesy
// lock throughout (the other rows get it meanwhile), and leave the model's
// lines as they were: a west-going line's negative grid azimuth is written
// as its positive equivalent, never put back into the line the other
// writers read.
TEST(OutputSnapshotTest, DocumentWritersReadOnlyTheSnapshot)
{
    OutputTest::GeoModel m;
    if (!m.ready)
        GTEST_SKIP() << "needs the reference EPSG database";
    for (int k = 0; k < 40; ++k) {
        const double n = 5600000.0 + 100.0 * k;
        m.data.sailLines.push_back(OutputTest::line(
            k + 1, "L" + std::to_string(k + 1),
            {OutputTest::segment(1001, 1100, 505000.0, n, 502525.0, n),
             OutputTest::segment(1100, 1200, 502525.0, n, 500000.0, n + 100.0)}));
    }
    describe(m, "");
    const std::vector<PreplotLine> lines = m.data.sailLines;
    const auto azimuths = [](const std::vector<PreplotLine>& set) {
        std::vector<double> all;
        for (const PreplotLine& line : set)
            for (const PreplotLineSegment& s : line.segments)
                all.push_back(s.grid_az);
        return all;
    };
    ASSERT_LT(azimuths(lines).front(), 0.0);
    using Write = std::function<void(Domain::PreplotOutputSnapshot::Ref)>;
    const auto report = [&](bool pdf) -> Write {
        return [&m, pdf](Domain::PreplotOutputSnapshot::Ref s) {
            Domain::PreplotReportFileWriter w(std::move(s), nullptr);
            w.write(m.root(), pdf);
            EXPECT_FALSE(w.hasErrors()) << w.errorsText();
        };
    };
    struct Case {
        std::string suffix;
        Write write;
    };
    const std::vector<Case> cases = {
        {".txt", report(false)},
        {".pdf", report(true)},
        {".map.pdf",
         [&m](Domain::PreplotOutputSnapshot::Ref s) {
             Domain::PreplotPDFMapFileWriter w(std::move(s), nullptr);
             w.write(m.root());
             EXPECT_FALSE(w.hasErrors()) << w.errorsText();
         }},
    };
    // The PDFs by their text; the page footers carry the time.
    const auto written = [&](const std::string& path) {
        if (path.ends_with(".txt"))
            return OutputTest::withoutDates(OutputTest::readBytes(path));
        return pdfToolsPresent() ? OutputTest::withoutDates(shell("pdftotext -layout '" + path + "' -")) : "";
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.suffix);
        const std::string path = m.root() + c.suffix;
        c.write(&m.data);
        EXPECT_EQ(azimuths(m.data.sailLines), azimuths(lines));
        const std::string alone = written(path);
        ASSERT_TRUE(std::filesystem::remove(path));
        const auto snapshot = std::make_shared<const Domain::PreplotOutputSnapshot>(m.data);
        EXPECT_GT(OutputTest::geodesyTakenWhile(*snapshot, [&] { c.write(snapshot); }), 0);
        EXPECT_EQ(azimuths(m.data.sailLines), azimuths(lines));
        EXPECT_TRUE(written(path) == alone);
    }
    if (pdfToolsPresent()) {
        EXPECT_NE(shell("pdftotext -layout '" + m.root() + ".pdf' -").find(" 270.000 "), std::string::npos);
    }
}

}  // namespace PreplotReportFileTests
