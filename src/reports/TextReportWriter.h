#pragma once

// The report writer of plain-text files: the document is kept as lines in
// memory, with a title block from the page header, an optional table of
// contents from the outline entries and a footer block, and written at
// endDocument as Windows-1252 text with CR LF line ends. Fonts, pictures
// and page geometry leave no trace; graphics give empty lines.

#include "reports/ReportWriter.h"

namespace App {

class TextReportWriter : public ReportWriter {
public:
    explicit TextReportWriter(std::string fileName);

    void setDocumentInfo(const std::string&, const std::string&, const std::string&, const std::string&) override {}
    void beginDocument() override;
    // False, with no file left behind, when the file cannot be written whole.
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
    bool insertRichTextFile(const std::string& path) override;
    bool supportsGraphics() override { return false; }
    void insertPictureFile(const std::string& path, double scale, int alignment, bool advance) override;
    void insertBitmap(const QImage& bitmap, double scale, int alignment, bool advance) override;
    QPainter* getCanvas() override;
    void moveDownTo(int) override {}
    void applyStyle(const std::string&) override {}
    void addOutlineEntry(const std::string& text, int level) override;

    // The document as written so far.
    const std::vector<std::string>& lines() const { return lines_; }

private:
    void threeEmptyLines();

    std::vector<std::string> lines_;
    bool lineComplete_ = true;
    std::size_t contentsPosition_ = 0;
};

// Writes the lines, Windows-1252 with CR LF, to the file through a save
// file: the old file is replaced only when every byte is written.
bool saveTextLines(const std::string& path, const std::vector<std::string>& lines);

}  // namespace App
