#pragma once

// The document writer that the plot frame and the plot image report print
// through: the operations they use of it. The PDF and printer writers
// install their makers here; until one is installed the matching create
// function gives none and the frame hides its button.
//
// Pixels are the writer's own; the canvas is the current page's painter,
// owned by the writer. UI thread only.

#include <functional>
#include <memory>
#include <string>

class QImage;
class QPainter;
class QPrinter;

namespace App {

class ReportWriter {
public:
    virtual ~ReportWriter() = default;

    // Paper-size code of the application, 4 is A4.
    virtual void setPaperSize(int code) = 0;
    virtual void setMargins(double inches) = 0;
    virtual void setTopMargin(double inches) = 0;
    virtual void setPageHeader(const std::string& style, const std::string& text) = 0;
    virtual void setPageFooterText(const std::string& text) = 0;
    // 1 landscape, 0 portrait.
    virtual void setPageOrientation(int orientation) = 0;
    virtual void beginDocument() = 0;
    virtual void newPage(bool force) = 0;
    // "Header", "DocumentTitleBlue" and "NormalFixedSmall" exist.
    virtual void useStyle(const std::string& style) = 0;
    virtual void writeLine(const std::string& text) = 0;
    virtual void writeHeading(int level, const std::string& text) = 0;
    virtual void writeBlankLine() = 0;
    virtual QPainter* getCanvas() = 0;
    virtual int getPrintableWidthPixels() = 0;
    virtual int getPrintableHeightPixels() = 0;
    // Alignment 0 left, 1 centred, 2 right; with advance the writing
    // position moves below the picture.
    virtual void insertBitmap(const QImage& bitmap, double scale, int alignment, bool advance) = 0;
    virtual void reserveSpaceAtPageBottom(int heightPixels) = 0;
    // A file that cannot be written arrives as an exception.
    virtual void endDocument() = 0;
};

using PdfReportWriterMaker = std::function<std::unique_ptr<ReportWriter>(const std::string& path)>;
using PrinterReportWriterMaker = std::function<std::unique_ptr<ReportWriter>(QPrinter* printer)>;

// Installs a maker (an empty one removes it); returns the one before.
PdfReportWriterMaker setPdfReportWriterMaker(PdfReportWriterMaker maker);
PrinterReportWriterMaker setPrinterReportWriterMaker(PrinterReportWriterMaker maker);
bool hasPdfReportWriter();
bool hasPrinterReportWriter();

// A new writer, owned by the caller; none while no maker is installed.
std::unique_ptr<ReportWriter> createPDFReportWriter(const std::string& path);
std::unique_ptr<ReportWriter> createPrinterReportWriter(QPrinter* printer);

}  // namespace App
