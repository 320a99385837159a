#pragma once

// Makers of the report writers. The printer writer lives above this layer
// and installs its maker at start-up; the PDF maker may be replaced (tests
// do) and otherwise gives the PDF writer of this layer.

#include <functional>
#include <memory>
#include <string>

class QPrinter;

namespace App {

class ReportWriter;

using PdfReportWriterMaker = std::function<std::unique_ptr<ReportWriter>(const std::string& path)>;
using PrinterReportWriterMaker = std::function<std::unique_ptr<ReportWriter>(QPrinter* printer)>;

// Installs a maker (an empty one removes it); returns the one before.
PdfReportWriterMaker setPdfReportWriterMaker(PdfReportWriterMaker maker);
PrinterReportWriterMaker setPrinterReportWriterMaker(PrinterReportWriterMaker maker);
bool hasPdfReportWriter();
bool hasPrinterReportWriter();

// New writers, owned by the caller; none for a maker not installed.
std::unique_ptr<ReportWriter> createPDFReportWriter(const std::string& path);
std::unique_ptr<ReportWriter> createPrinterReportWriter(QPrinter* printer);
std::unique_ptr<ReportWriter> createTextReportWriter(const std::string& path);

}  // namespace App
