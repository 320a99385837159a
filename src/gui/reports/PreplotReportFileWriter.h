#pragma once

// The preplot report of a run, as a PDF (root + ".pdf": bookmarks, logos,
// a sketch of the survey, landscape line lists cut at 5000 lines) or as a
// plain-text file (root + ".txt": a table of contents, every line). The
// section texts come from Domain::PreplotReport; this writer lays them out
// through a report writer with the page frame, the title block and the
// section titles. A cancelled run (the snapshot's aborted flag) leaves the
// old file as it was. Reads the run's snapshot, its geodesy under the
// snapshot's lock, as the other writers of the pass do.

#include "output/PreplotFileWriter.h"

#include <memory>
#include <string>
#include <vector>

namespace App {
class ReportWriter;
}

namespace Domain {

class PreplotReport;

class PreplotReportFileWriter : public PreplotFileWriter {
public:
    PreplotReportFileWriter(PreplotOutputSnapshot::Ref model, Logger* logger);
    ~PreplotReportFileWriter();

    // One report file; failures are in the errors.
    void write(const std::string& root, bool pdf);
    // The document on the given writer (tests lay it out on their own).
    void writeReport(App::ReportWriter& writer, bool includeSketch, bool limitLineLists);

    const PreplotReport& report() const { return *report_; }

    // Line lists of more texts than this are not printed in the PDF.
    static constexpr std::size_t maxPrintedLines = 5000;

private:
    void writeTitleAndVersion();
    void insertLogo(const std::string& path, int alignment);
    void writeSectionTitle(const std::string& title);
    void writeSection(const std::string& title, const std::vector<std::string>& lines);
    void writePolygonSection();
    void writeSketchSection();
    void writeLineList(const std::string& title, const std::vector<std::string>& list, bool limit);

    App::ReportWriter* writer_ = nullptr;
    std::unique_ptr<PreplotReport> report_;
};

}  // namespace Domain
