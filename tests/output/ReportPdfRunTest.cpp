// The PDF preplot report of whole runs (the bundled example project, a 2D
// and an OBN survey) as pdftotext sees it: every sail line of the text
// report listed once, every word inside its page, the page frame on every
// page, content on every page but those the document's breaks leave empty,
// fixed-width lines of 81 characters on one line. The example's P1/11 and P6/11 files pass the check tool.

#include "ExampleRun.h"
#include "RealRunFixture.h"
#include "support/RunCommand.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <regex>

namespace report_pdf_run_test {

using real_run_test::RealRunTest;

struct PdfWord {
    int page;
    std::string text;
    double xMin, yMin, xMax, yMax;
};

struct PdfPage {
    double width = 0.0;
    double height = 0.0;
    std::vector<PdfWord> words;
};

std::vector<PdfPage> pdfPages(const std::string& path)
{
    const std::string html = TestSupport::commandOutput("pdftotext -bbox '" + path + "' -");
    const std::regex page(R"re(<page width="([\d.]+)" height="([\d.]+)">)re");
    const std::regex word(
        R"re(<word xMin="([-\d.]+)" yMin="([-\d.]+)" xMax="([-\d.]+)" yMax="([-\d.]+)">([^<]*)</word>)re");
    std::vector<PdfPage> pages;
    std::istringstream lines(html);
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        if (std::regex_search(line, m, page))
            pages.push_back({std::stod(m[1]), std::stod(m[2]), {}});
        else if (std::regex_search(line, m, word) && !pages.empty())
            pages.back().words.push_back({static_cast<int>(pages.size()), m[5], std::stod(m[1]), std::stod(m[2]),
                                          std::stod(m[3]), std::stod(m[4])});
    }
    return pages;
}

// Blanks collapsed and trimmed: the layout's spacing is the reader's own.
std::string collapsed(const std::string& text)
{
    std::istringstream fields(text);
    std::string out;
    for (std::string field; fields >> field;)
        out += (out.empty() ? "" : " ") + field;
    return out;
}

// The lines of a section of the text report: from the body's title line to
// the next page separator.
std::vector<std::string> textSection(const std::vector<std::string>& lines, const std::string& title)
{
    // The first occurrence is in the table of contents.
    auto at = std::find(lines.begin(), lines.end(), title);
    if (at != lines.end())
        at = std::find(at + 1, lines.end(), title);
    std::vector<std::string> out;
    for (auto it = at; it != lines.end() && *it != std::string(80, '='); ++it)
        out.push_back(*it);
    return out;
}

// The PDF report of a run against its text report.
void expectReportShowsEverything(const std::string& root, std::size_t minimumSailLines)
{
    const std::vector<std::string> text = OutputTest::readLines(root + ".txt");
    std::vector<std::string> layout;
    {
        std::istringstream in(TestSupport::commandOutput("pdftotext -layout '" + root + ".pdf' -"));
        for (std::string line; std::getline(in, line);)
            layout.push_back(collapsed(line));
    }
    const auto count = [&](const std::string& line) { return std::count(layout.begin(), layout.end(), line); };

    // A sail line's first row starts with its sequence number.
    std::size_t sailLines = 0;
    for (const std::string& row : textSection(text, "SAIL LINES")) {
        const std::string c = collapsed(row);
        if (c.empty() || !std::isdigit(static_cast<unsigned char>(c[0])))
            continue;
        ++sailLines;
        EXPECT_EQ(count(c), 1) << row;
    }
    EXPECT_GE(sailLines, minimumSailLines);
    // Fixed-width lines of the polygon listing, 81 characters, on one line.
    std::size_t wide = 0;
    for (const std::string& row : textSection(text, "POLYGON"))
        if (row.size() >= 81) {
            ++wide;
            EXPECT_GE(count(collapsed(row)), 1) << row;
        }
    EXPECT_EQ(wide > 0, !textSection(text, "POLYGON").empty());

    const std::vector<PdfPage> pages = pdfPages(root + ".pdf");
    ASSERT_GT(pages.size(), 4u);
    // The pages a section title stands on (its first word in the body).
    const auto titlePage = [&](const std::string& first, const std::string& second) {
        for (std::size_t p = 0; p < pages.size(); ++p)
            for (std::size_t k = 0; k < pages[p].words.size(); ++k) {
                const auto& words = pages[p].words;
                if (words[k].text == first && words[k].yMin >= 71.0 &&
                    (second.empty() || (k + 1 < words.size() && words[k + 1].text == second)))
                    return static_cast<long>(p);
            }
        return -1L;
    };
    const long sketch = titlePage("SKETCH", "");
    const long results = titlePage("COMPUTATION", "RESULT");
    const bool receiverLines = std::find(text.begin(), text.end(), "RECEIVER LINES") != text.end();
    // Only the document's own breaks leave a page without body: the turn to
    // the landscape line lists after the sketch, the polygon page of a survey
    // without polygons, the receiver-line page of a run without them.
    const auto mayBeEmpty = [&](std::size_t p) {
        const long page = static_cast<long>(p);
        return (sketch >= 0 && page == sketch + 1) ||
               (results > 0 && page == results - 1 && textSection(text, "POLYGON").empty()) ||
               (p + 1 == pages.size() && !receiverLines);
    };
    for (std::size_t p = 0; p < pages.size(); ++p) {
        const PdfPage& page = pages[p];
        const std::string number = std::to_string(p + 1);
        int body = 0;
        bool footer = false;
        bool pageNumber = false;
        for (std::size_t k = 0; k < page.words.size(); ++k) {
            const PdfWord& w = page.words[k];
            EXPECT_TRUE(w.xMin >= 0 && w.yMin >= 0 && w.xMax <= page.width && w.yMax <= page.height)
                << "\"" << w.text << "\" outside page " << number;
            // The body lies between the 1-inch top and the half-inch bottom margin.
            if (w.yMin >= 71.0 && w.yMax <= page.height - 35.0)
                ++body;
            footer = footer || (w.text == "ZELK" && w.yMin > page.height - 36.0);
            pageNumber = pageNumber || (w.text == number && k > 0 && page.words[k - 1].text == "Page");
        }
        if (!mayBeEmpty(p)) {
            EXPECT_GT(body, 0) << "page " << number << " is empty";
        }
        EXPECT_TRUE(footer) << "no footer on page " << number;
        EXPECT_TRUE(pageNumber) << "no page number on page " << number;
    }
}

bool pdfToolsPresent()
{
    return !TestSupport::systemTool("pdftotext").empty();
}

TEST(ReportPdfRunTest, ExampleRunGivesACompleteReportAndCleanPx11Files)
{
    if (!PreplotTest::referenceDatabaseExists() || !pdfToolsPresent())
        GTEST_SKIP() << "no reference EPSG database or no pdftotext";
    TestSupport::TempFolder folder;
    const std::string root = OutputTest::runBundledExample(folder);
    ASSERT_TRUE(std::filesystem::exists(root + ".pdf") && std::filesystem::exists(root + ".txt"));
    expectReportShowsEverything(root, 98);
    // Its P1/11 and P6/11 files pass the check tool with the set-up's databases.
    for (const char* suffix : {".P111", ".CMP.P111", ".P611"}) {
        ASSERT_TRUE(std::filesystem::exists(root + suffix)) << suffix;
        const TestSupport::ToolResult check = TestSupport::runTool(
            {TestSupport::testPath("px11check-tool"), root + suffix, "--databases", TestSupport::referenceDatabasesFolder()});
        EXPECT_EQ(check.exitCode, 0) << suffix << "\n" << check.out;
        EXPECT_EQ(check.out.find("Finding: "), std::string::npos) << check.out;
        // Notices of a units dictionary not installed are counted apart.
        EXPECT_NE(check.out.find("\nIntegrity errors: 0 (records with a \"Finding:\")\n"), std::string::npos) << check.out;
    }
}

TEST_F(RealRunTest, ReportsOf2DAndOBNSurveysShowEverything)
{
    if (!pdfToolsPresent())
        GTEST_SKIP() << "pdftotext is not installed";
    for (const std::string kind : {"2D", "OBN"}) {
        SCOPED_TRACE(kind);
        makeProject(kind);
        project.output.output_report_pdf = project.output.output_report_txt = true;
        if (kind == "2D") {
            std::string lines;
            for (int k = 0; k < 60; ++k) {
                const std::string E = std::to_string(450000 + 250 * k);
                lines += "L" + std::to_string(k + 1) + "," + E + ",5500000,0\nL" + std::to_string(k + 1) + "," + E +
                         ",5504000,0\n";
            }
            set2DLines(lines);
        } else {
            setOBN();
        }
        run();
        if (HasFatalFailure())
            return;
        expectReportShowsEverything(root(), kind == "2D" ? 60 : 20);
    }
}

}  // namespace report_pdf_run_test
