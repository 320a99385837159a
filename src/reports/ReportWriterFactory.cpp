/*
 * Builds report writers: PDF and printer requests go through an installed maker when there is one,
 * while text and RTF writers are made directly. Setters and create functions share two static
 * slots without a lock, so install makers before other threads ask for writers.
 */
#include "reports/ReportWriterFactory.h"

#include "reports/PDFReportWriter.h"
#include "reports/RTFWriter.h"
#include "reports/TextReportWriter.h"

#include <utility>

namespace App {

namespace {

// A static inside the function is made on first use, so a maker can be installed even while other
// files' statics are still being initialised.
PdfReportWriterMaker& pdfMaker()
{
    static PdfReportWriterMaker maker;
    return maker;
}

PrinterReportWriterMaker& printerMaker()
{
    static PrinterReportWriterMaker maker;
    return maker;
}

}  // namespace

PdfReportWriterMaker setPdfReportWriterMaker(PdfReportWriterMaker maker)
{
    return std::exchange(pdfMaker(), std::move(maker));
}

PrinterReportWriterMaker setPrinterReportWriterMaker(PrinterReportWriterMaker maker)
{
    return std::exchange(printerMaker(), std::move(maker));
}

bool hasPdfReportWriter()
{
    return static_cast<bool>(pdfMaker());
}

bool hasPrinterReportWriter()
{
    return static_cast<bool>(printerMaker());
}

std::unique_ptr<ReportWriter> createPDFReportWriter(const std::string& path)
{
    if (pdfMaker())
        return pdfMaker()(path);
    return std::make_unique<PDFReportWriter>(path);
}

std::unique_ptr<ReportWriter> createPrinterReportWriter(QPrinter* printer)
{
    return printerMaker() ? printerMaker()(printer) : nullptr;
}

std::unique_ptr<ReportWriter> createTextReportWriter(const std::string& path)
{
    return std::make_unique<TextReportWriter>(path);
}

std::unique_ptr<ReportWriter> createRTFReportWriter(QTextDocument* document, const std::string& path)
{
    return std::make_unique<RTFWriter>(document, path);
}

}  // namespace App
