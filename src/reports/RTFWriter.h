#pragma once

// The report writer of rich text: formatted lines appended to a text
// document (a text control's, or one of its own) and, with a file name,
// saved as RTF at endDocument. Pages, pictures and outlines do not exist in
// this medium: page breaks and sections become rule lines, graphics become
// empty lines. Every access to the document runs on the user-interface
// thread (App::synchronize), so a worker thread may drive the writer while
// the control is shown.

#include "reports/ReportWriter.h"

#include <memory>

class QTextDocument;

namespace App {

class RTFWriter : public ReportWriter {
public:
    // document: the control's document to fill, or none for one of the
    // writer's own; fileName may be empty (nothing is saved).
    RTFWriter(QTextDocument* document, std::string fileName);
    ~RTFWriter() override;

    void setDocumentInfo(const std::string&, const std::string&, const std::string&, const std::string&) override {}
    void beginDocument() override {}
    // True without a file name; false when the file cannot be written whole.
    bool endDocument() override;
    int inchesToPixels(double inches) override;
    double pixelsToInches(int pixels) override;
    void beginSection() override;
    void newPage(int force) override;
    void setPageOrientation(int) override {}
    double getPageWidth() override { return 8.3; }
    double getPageHeight() override { return 11.7; }
    void writeText(const std::string& text) override;
    void writeLine(const std::string& text) override;
    void writeBlankLine() override;
    int getLinesLeftOnPage() override { return 0; }
    bool insertTextFile(const std::string& path) override;
    // The file's rich text with its fonts and colours (plain text as lines).
    bool insertRichTextFile(const std::string& path) override;
    bool supportsGraphics() override { return false; }
    void insertPictureFile(const std::string& path, double scale, int alignment, bool advance) override;
    void insertBitmap(const QImage& bitmap, double scale, int alignment, bool advance) override;
    QPainter* getCanvas() override;
    void moveDownTo(int) override {}
    void applyStyle(const std::string& name) override;
    void addOutlineEntry(const std::string&, int) override {}

    QTextDocument* document() const { return document_; }

private:
    void append(const std::string& text, bool completeLine);
    void threeEmptyLines();

    QTextDocument* document_;
    std::unique_ptr<QTextDocument> owned_;
    Style style_;
    bool lineComplete_ = true;
    bool hasLines_ = false;  // the document has a first line to follow
};

}  // namespace App
