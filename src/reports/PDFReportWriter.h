#pragma once

// The report writer of PDF files, on Qt's PDF writer at 96 dots per inch
// with page margins of its own: the top margin holds the header band in its
// last three quarters, the bottom margin the footer band in its first three
// quarters. The writer keeps the height still free in the page body and
// takes every page-break decision from it. The document is built in memory
// and saved whole at endDocument.

#include "reports/PdfPostStep.h"
#include "reports/ReportWriter.h"

#include <memory>

class QBuffer;
class QFont;
class QPdfWriter;
class QTextDocument;

namespace App {

class PDFReportWriter : public ReportWriter {
public:
    explicit PDFReportWriter(std::string fileName);
    ~PDFReportWriter() override;

    void setDocumentInfo(const std::string& author, const std::string& keywords, const std::string& subject,
                         const std::string& title) override;
    void beginDocument() override;
    bool endDocument() override;
    int inchesToPixels(double inches) override;
    double pixelsToInches(int pixels) override;
    void setPaperSize(int code) override;
    void beginSection() override;
    void newPage(int force) override;
    void setPageOrientation(int orientation) override { orientation_ = orientation; }
    double getPageWidth() override;
    double getPageHeight() override;
    double getTextWidth(const std::string& text) override;
    void writeText(const std::string& text) override;
    // HTML text at the writing position; anchors become clickable links.
    void writeHtmlText(const std::string& text) override;
    // The link text in blue, clickable over its whole extent.
    void writeLink(const std::string& prefix, const std::string& linkText, const std::string& suffix,
                   const std::string& target) override;
    void writeLine(const std::string& text) override;
    void writeBlankLine() override;
    int getLinesLeftOnPage() override;
    bool insertTextFile(const std::string& path) override;
    bool insertRichTextFile(const std::string& path) override;
    bool supportsGraphics() override { return true; }
    void insertPictureFile(const std::string& path, double scale, int alignment, bool advance) override;
    void insertBitmap(const QImage& bitmap, double scale, int alignment, bool advance) override;
    QPainter* getCanvas() override;
    void moveDownTo(int heightPixels) override;
    void drawRectangle(double x1, double y1, double x2, double y2) override;
    void applyStyle(const std::string& name) override;
    void addOutlineEntry(const std::string& text, int level) override;

    // Number of pages begun so far.
    int pageCount() const { return pages_; }

private:
    QPainter& page();
    double lineHeight();
    double bodyHeight();
    double usedHeight() { return bodyHeight() - remaining_; }
    bool atPageTop() const;
    void applyPageLayout();
    void pageStart();
    void drawPageFrame();
    // Left, centred or right within the margins, by the width in the
    // current font (inches from the left margin).
    double frameTextX(const std::string& text, int alignment);
    void drawFrameText(const FrameText& element, double x, double y);
    void finishPendingLine();
    void advanceTo(double target);
    // Draws the document with its top left at (x, y) of the body, inches.
    void drawDocument(QTextDocument& document, double x, double y);
    void prepareDocument(QTextDocument& document);
    // Body origin on the page, inches.
    double bodyLeft() const { return leftMargin_; }
    double bodyTop() const { return topMargin_; }

    std::unique_ptr<QBuffer> buffer_;
    std::unique_ptr<QPdfWriter> pdf_;
    std::unique_ptr<QPainter> painter_;
    std::unique_ptr<QFont> font_;
    int fontColour_ = 0;
    int orientation_ = 0;
    int paper_ = 4;
    int pages_ = 0;
    double remaining_ = 0.0;
    double full_ = 0.0;
    bool textPending_ = false;
    std::vector<PdfOutlineItem> outlineItems_;
    bool hasFirstLevel_ = false;
    PdfDocumentInfo info_;
};

}  // namespace App
