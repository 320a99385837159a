#pragma once

// Makers of the report writers. The printer writer lives above this layer
// and installs its maker at start-up. createPDFReportWriter gives the PDF
// writer of this layer unless another maker is installed (tests do);
// hasPdfReportWriter tells whether a maker is installed, which is what
// offers PDF export in the plot frame.

#include <functional>
#include <memory>
#include <string>

class QPrinter;
class QTextDocument;

namespace App {

class ReportWriter;

using PdfReportWriterMaker = std::function<std::unique_ptr<ReportWriter>(const std::string& path)>;
using PrinterReportWriterMaker = std::function<std::unique_ptr<ReportWriter>(QPrinter* printer)>;

// Installs a maker (an empty one removes it); returns the one before.
PdfReportWriterMaker setPdfReportWriterMaker(PdfReportWriterMaker maker);
PrinterReportWriterMaker setPrinterReportWriterMaker(PrinterReportWriterMaker maker);
bool hasPdfReportWriter();
bool hasPrinterReportWriter();

// New writers, owned by the caller; no printer writer while its maker is
// not installed.
std::unique_ptr<ReportWriter> createPDFReportWriter(const std::string& path);
std::unique_ptr<ReportWriter> createPrinterReportWriter(QPrinter* printer);
std::unique_ptr<ReportWriter> createTextReportWriter(const std::string& path);
// Rich text appended to the document (a text control's), or to one of the
// writer's own when none is given; saved as RTF when the path is not empty.
std::unique_ptr<ReportWriter> createRTFReportWriter(QTextDocument* document, const std::string& path);

}  // namespace App
