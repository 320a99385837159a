#pragma once

// The report writer of printed pages: draws the document on a printer's
// pages in printer pixels (high resolution), with the page frame of the PDF
// writer (header, footer, page number, logo, page-top line). Lines advance
// by one and a half line heights; a line that would reach the bottom margin
// starts a new page. The orientation is set before each new page.

#include "reports/ReportWriter.h"

#include <memory>

class QFont;
class QPrinter;

namespace App {

class PrinterReportWriter : public ReportWriter {
public:
    // The printer is not owned and must outlive the writer.
    explicit PrinterReportWriter(QPrinter* printer);
    ~PrinterReportWriter() override;

    // The print job's title.
    void setDocumentInfo(const std::string& author, const std::string& keywords, const std::string& subject,
                         const std::string& title) override;
    void beginDocument() override;
    // False when the job could not be started or finished.
    bool endDocument() override;
    int inchesToPixels(double inches) override;
    double pixelsToInches(int pixels) override;
    void beginSection() override;
    void newPage(int force) override;
    void setPageOrientation(int orientation) override { orientation_ = orientation; }
    double getPageWidth() override;
    double getPageHeight() override;
    void writeText(const std::string& text) override;
    void writeLine(const std::string& text) override;
    void writeBlankLine() override { writeLine(""); }
    int getLinesLeftOnPage() override { return 0; }
    bool insertTextFile(const std::string& path) override;
    // A line naming the file between two empty lines; false.
    bool insertRichTextFile(const std::string& path) override;
    bool supportsGraphics() override { return true; }
    void insertPictureFile(const std::string& path, double scale, int alignment, bool advance) override;
    void insertBitmap(const QImage& bitmap, double scale, int alignment, bool advance) override;
    QPainter* getCanvas() override;
    void moveDownTo(int) override {}
    void applyStyle(const std::string& name) override;
    void addOutlineEntry(const std::string&, int) override {}

    int pageNumber() const { return page_; }
    // The writing position, printer pixels.
    int x() const { return x_; }
    int y() const { return y_; }

private:
    int resolution() const;
    int pageWidthPixels() const;
    int pageHeightPixels() const;
    int lineHeight() const;
    int textWidth(const std::string& text) const;
    // Left margin, centred on the whole page width, or against the right margin.
    int alignedX(const std::string& text, int alignment) const;
    void drawText(int x, int y, const std::string& text);
    void drawElement(const FrameText& element, int x, int y);
    void drawPageNumber(int y);
    void applyOrientation();
    void startPage();
    void drawHeader();
    void drawFooter();

    QPrinter* printer_;
    std::unique_ptr<QPainter> painter_;
    std::unique_ptr<QFont> font_;
    int colour_ = 0;
    int orientation_ = 0;
    int top_ = 0;
    int left_ = 0;
    int bottom_ = 0;
    int right_ = 0;
    int x_ = 0;
    int y_ = 0;
    int bodyTop_ = 0;
    bool canvasUsed_ = false;
    int page_ = 1;
};

}  // namespace App
