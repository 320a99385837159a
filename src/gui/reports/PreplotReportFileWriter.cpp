/*
 * Writes the preplot report as PDF or text through one common writer interface. The report's text
 * comes ready as lines from report_, and the methods here add order, styles, logos and page
 * breaks. writeReport() runs the whole sequence and lends its writer to the helpers through
 * writer_, so they work only during that call. Problems with logos are collected as warnings or
 * errors and do not stop the report.
 */
#include "gui/reports/PreplotReportFileWriter.h"

#include "foundation/StringUtils.h"
#include "gui/reports/PreplotPlotReport.h"
#include "output/PreplotReport.h"
#include "reports/ReportWriter.h"
#include "reports/ReportWriterFactory.h"

#include <QImage>
#include <QImageReader>

#include <cmath>
#include <filesystem>

namespace Domain {

// The base class is initialised first and has taken the parameter by then, so the report is built
// from the member this->model and not from the moved-from parameter.
PreplotReportFileWriter::PreplotReportFileWriter(PreplotOutputSnapshot::Ref model, Logger* logger)
    : PreplotFileWriter(std::move(model), logger), report_(std::make_unique<PreplotReport>(*this->model))
{
}

PreplotReportFileWriter::~PreplotReportFileWriter() = default;

void PreplotReportFileWriter::write(const std::string& root, bool pdf)
{
    setFileName(root + (pdf ? ".pdf" : ".txt"));
    logWriting(pdf ? "PDF file" : "Text file");
    // The PDF flag also turns on the sketch and the limit on line lists. The text report prints
    // the lists in full, which is why the PDF can refer to it. If no writer is created, nothing is
    // written.
    std::unique_ptr<App::ReportWriter> writer =
        pdf ? App::createPDFReportWriter(fileName()) : App::createTextReportWriter(fileName());
    if (writer)
        writeReport(*writer, pdf, pdf);
}

void PreplotReportFileWriter::writeReport(App::ReportWriter& writer, bool includeSketch, bool limitLineLists)
{
    // The helpers dereference writer_ unchecked, so it has to be set before the first of them is
    // called.
    writer_ = &writer;
    App::ReportWriter& w = writer;
    w.addStyle("InfoText", "Consolas", 12, false, false, 0, 0);
    w.addStyle("SectionText", "Consolas", 11, false, false, 0, 0);
    w.addStyle("HeaderRow", "Consolas", 11, true, false, 0xFF0000, 0);
    w.addStyle("LineListHeading", "Consolas", 8, false, false, 0xFF0000, 0);
    w.addStyle("LineListBody", "Consolas", 8, false, false, 0, 0);
    w.setTopMargin(1.0);
    w.setLeftMargin(0.5);
    w.setRightMargin(0.5);
    w.setBottomMargin(0.5);
    w.setPageHeader("HeaderLarge", "Preplot Report - " + model->project.name());
    w.enableOutline();
    w.beginDocument();
    writeTitleAndVersion();
    w.newPage(1);
    writeSection("GEODETIC PARAMETERS", report_->geodeticLines());
    w.beginSection();
    writeSection("GEOPHYSICAL PARAMETERS", report_->geophysicalLines());
    w.newPage(1);
    writeSection("PREPLOT PARAMETERS", report_->preplotParameterLines());
    w.newPage(1);
    writePolygonSection();
    w.newPage(1);
    writeSection("COMPUTATION RESULT", report_->resultLines());
    w.newPage(1);
    if (includeSketch) {
        writeSketchSection();
        w.newPage(1);
    }
    // Set before the page break so that the line lists start on a page of the new orientation.
    w.setPageOrientation(1);
    w.newPage(1);
    writeLineList("SAIL LINES", report_->sailLineList(), limitLineLists);
    w.newPage(1);
    writeLineList("RECEIVER LINES", report_->receiverLineList(), limitLineLists);
    // Cleared ahead of both ways out, so no pointer to the caller's writer is left behind.
    writer_ = nullptr;
    // A cancelled run puts no report in place: the old file stays.
    if (aborted())
        return;
    if (!w.endDocument())
        addError("Failed to write report - file still open?");
}

void PreplotReportFileWriter::writeTitleAndVersion()
{
    App::ReportWriter& w = *writer_;
    const MarvolenProject& project = model->project;
    const double printable = w.getPrintableWidth();
    w.drawRectangle(-0.2, 0.3, printable + 0.2, 2.0);
    insertLogo(project.output.logo_file_path_1, 0);
    insertLogo(project.output.logo_file_path_2, 2);
    w.setAlignment(1);
    w.useStyle("DocumentTitleBlue");
    w.setIndents(2.0, 2.0);
    // The lines the header needs in the indented column.
    const double column = printable - 4.0;
    // Estimates the wrapped line count between two indents of 2.0. With a printable width of 7.5
    // the column is 3.5, and a header 9.0 wide gives ceil(2.57) = 3. The title style has to be
    // active already, since it decides the text width. A column of zero or less gives 0 and avoids
    // the division.
    const int n = column > 0.0 ? static_cast<int>(std::ceil(w.getTextWidth(project.output.report_header) / column)) : 0;
    w.writeBlankLine();
    w.writeBlankLine();
    // Longer headers get less space above them: up to 2 lines get four blank lines, 3 or 4 lines
    // get three, and 5 or more get two.
    if (n < 5)
        w.writeBlankLine();
    if (n < 3)
        w.writeBlankLine();
    w.writeLine(project.output.report_header);
    for (int i = 0; i < 4; ++i)
        w.writeBlankLine();
    w.setAlignment(0);
    w.clearIndents();
    w.writeBlankLine();
    writeSectionTitle("PREPLOT REPORT - " + project.name());
    w.writeBlankLine();
    w.writeBlankLine();
    for (const App::GeneralInfo& info : project.info.general_info) {
        w.useStyle("InfoText");
        // Labels are padded to 22 characters, here and in the version lines, so that the values
        // line up in the fixed-width font.
        w.writeLine(Utils::pad(info.title + ": ", 22, false) + info.text);
    }
    w.beginSection();
    writeSectionTitle("VERSION");
    w.useStyle("InfoText");
    w.writeLine(Utils::pad("Version number:", 22, false) + std::to_string(project.current_version));
    w.writeLine(Utils::pad("Version description:", 22, false) + project.general.version_description);
}

// A logo 130 pixels high. A logo named but not there as a file (missing, a
// folder, a pipe, a device) is a warning, one that cannot be read an error;
// either leaves the report without it. A writer without pictures (the text
// report) only keeps its place and says nothing: the picture's own report
// says it once.
void PreplotReportFileWriter::insertLogo(const std::string& path, int alignment)
{
    if (path.empty())
        return;
    namespace fs = std::filesystem;
    std::error_code ec;
    // This overload reports through ec instead of throwing. A path whose status cannot be read is
    // not a regular file either and ends in the warning branch.
    const fs::file_status status = fs::status(fs::u8path(path), ec);
    const bool pictures = writer_->supportsGraphics();
    if (!fs::is_regular_file(status)) {
        if (pictures)
            addWarning((fs::exists(status) ? "Logo file is not a regular file, the report has no logo: "
                                           : "Logo file not found, the report has no logo: ") +
                       path);
        return;
    }
    if (!pictures) {
        writer_->insertBitmap(QImage(), 1.0, alignment, false);
        return;
    }
    QImageReader reader(QString::fromStdString(path));
    const QImage picture = reader.read();
    if (picture.isNull() || picture.height() <= 0) {
        addError("Cannot read logo file: " + path);
        return;
    }
    // A 400 by 260 picture gives s = 2.0 and becomes 200 by 130. The width is already in
    // proportion, so scaled() may ignore the aspect ratio. The minimum of 1 matters for very
    // narrow pictures: 1 by 1000 would otherwise get width 0 and scale to an empty image.
    const double s = picture.height() / 130.0;
    const int width = std::max(1, static_cast<int>(picture.width() / s));
    const QImage bitmap = picture.scaled(width, 130, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    writer_->insertBitmap(bitmap, 1.0, alignment, false);
}

void PreplotReportFileWriter::writeSectionTitle(const std::string& title)
{
    // Every section title passes through here, so the outline and the printed headings carry the
    // same text.
    writer_->addOutline(title, 1);
    writer_->useStyle("Heading1");
    writer_->writeLine(title);
}

void PreplotReportFileWriter::writeSection(const std::string& title, const std::vector<std::string>& lines)
{
    writeSectionTitle(title);
    writer_->useStyle("SectionText");
    for (const std::string& line : lines)
        writer_->writeLine(line);
}

void PreplotReportFileWriter::writePolygonSection()
{
    App::ReportWriter& w = *writer_;
    const std::vector<std::string>& lines = report_->polygonLines();
    // The first line is the column heading, so fewer than two lines mean no rows, and the section
    // is left out together with its title.
    if (lines.size() >= 2) {
        writeSectionTitle("POLYGON");
        w.writeBlankLine();
        // The column heading is repeated at the top of every further page.
        w.setPageTopLine("HeaderRow", lines[0]);
        w.useStyle("HeaderRow");
        w.writeLine(lines[0]);
        w.useStyle("SectionText");
        for (std::size_t i = 1; i < lines.size(); ++i)
            w.writeLine(lines[i]);
    }
    // Clears the repeated heading even when no section was written; left set, it would also appear
    // on the pages of later sections.
    w.setPageTopLine("", "");
}

void PreplotReportFileWriter::writeSketchSection()
{
    writeSectionTitle("SKETCH");
    writer_->writeBlankLine();
    // Uses the same snapshot as the text sections, by reference, so the plot must stay local to
    // this call.
    PreplotPlotReport plot(*model, model->plotOptions);
    plot.drawPlot(*writer_);
}

void PreplotReportFileWriter::writeLineList(const std::string& title, const std::vector<std::string>& list, bool limit)
{
    App::ReportWriter& w = *writer_;
    if (!list.empty()) {
        writeSectionTitle(title);
        // Only a limited list can be replaced by the note; an unlimited one is written in full
        // whatever its length.
        if (limit && list.size() > maxPrintedLines) {
            w.writeBlankLine();
            w.writeBlankLine();
            w.writeLine(std::to_string(list.size()) + " lines: too many to print.");
            w.writeBlankLine();
            w.writeLine("For the complete list, please refer to the .txt file.");
        } else {
            // Covers further pages only, so the heading is also written once by hand for the first
            // page. It is cleared at the end, since the receiver list that follows the sail list
            // brings its own heading.
            w.setPageTopLine("LineListHeading", list[0]);
            w.useStyle("LineListHeading");
            w.writeLine(list[0]);
            w.useStyle("LineListBody");
            for (std::size_t i = 1; i < list.size(); ++i)
                w.writeLine(list[i]);
        }
    }
    w.setPageTopLine("", "");
}

}  // namespace Domain
