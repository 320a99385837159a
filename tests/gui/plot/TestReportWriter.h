/*
 * Stands in for a real report writer so that a test can compare the calls a report makes, as a
 * list of words in order, and inspect what it drew. Most calls only add a line to that list.
 * Drawing goes through one painter, opened on the page image at the first getCanvas() and closed
 * by endDocument() or finishPage(); the page should be read after one of these.
 */
#pragma once

// A report writer whose page is an image: it records the calls it gets
// and the bitmaps placed on it. Its printable area is fixed in pixels
// whatever margins the caller sets (one inch is 100 pixels).

#include "reports/ReportWriter.h"
#include "reports/ReportWriterFactory.h"

#include <QImage>
#include <QPainter>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace PlotTest {

class TestReportWriter : public App::ReportWriter {
public:
    // The printable size feeds only the reported page size; the image has its own size and may
    // differ.
    TestReportWriter(int printableWidth, int printableHeight, int pageWidth, int pageHeight)
        : App::ReportWriter(""), page(pageWidth, pageHeight, QImage::Format_RGB32), width_(printableWidth),
          height_(printableHeight)
    {
        page.fill(Qt::white);
    }

    void setDocumentInfo(const std::string&, const std::string&, const std::string&, const std::string&) override {}
    void setPaperSize(int code) override { log("paper " + std::to_string(code)); }
    // Not logged here: beginDocument() writes the last value set.
    void setPageOrientation(int o) override { orientation_ = o; }
    // The frame set before the document begins, in the order callers set it.
    void beginDocument() override
    {
        log("margins " + std::to_string(getLeftMargin()));
        log("top " + std::to_string(getTopMargin()));
        log("header " + headerCentre_.style + " " + headerCentre_.text);
        log("footer " + footerLeft_.text);
        log("orientation " + std::to_string(orientation_));
        log("begin");
    }
    bool endDocument() override
    {
        // Ends the painting, so that the page's pixels are complete when the test reads them.
        painter_.reset();
        log("end");
        return true;
    }
    // Rounds to the nearest pixel, so 0.126 inches gives 13, which converts back to 0.13.
    int inchesToPixels(double inches) override { return static_cast<int>(std::lround(inches * 100.0)); }
    double pixelsToInches(int pixels) override { return pixels / 100.0; }
    void beginSection() override { log("section"); }
    // The image is neither cleared nor replaced, so drawing for a later page lands on top of the
    // earlier one.
    void newPage(int) override { log("page"); }
    // Adds the margins to the fixed width, so a caller that subtracts them gets that width back:
    // 800 pixels with margins of 0.5 report 9 inches and leave 8.
    double getPageWidth() override { return width_ / 100.0 + getLeftMargin() + getRightMargin(); }
    double getPageHeight() override { return height_ / 100.0 + getTopMargin() + getBottomMargin(); }
    void writeText(const std::string& t) override { log("text " + t); }
    void writeLine(const std::string& t) override { log("line " + t); }
    void writeBlankLine() override { log("blank"); }
    int getLinesLeftOnPage() override { return 0; }
    bool insertTextFile(const std::string&) override { return false; }
    bool insertRichTextFile(const std::string&) override { return false; }
    bool supportsGraphics() override { return true; }
    void insertPictureFile(const std::string&, double, int, bool) override {}
    void applyStyle(const std::string& s) override { log("style " + s); }
    void addOutlineEntry(const std::string& t, int) override { log("outline " + t); }
    QPainter* getCanvas() override
    {
        // Later calls return the same painter, with the pen and transform the caller left on it.
        // After a reset a new one starts with defaults.
        if (!painter_)
            painter_ = std::make_unique<QPainter>(&page);
        return painter_.get();
    }
    void insertBitmap(const QImage& bitmap, double scale, int alignment, bool advance) override
    {
        // A bitmap and its scale share an index in the two lists; the scale does not appear in the
        // logged line.
        bitmaps.push_back(bitmap);
        scales.push_back(scale);
        log("bitmap " + std::to_string(bitmap.width()) + "x" + std::to_string(bitmap.height()) + " align "
            + std::to_string(alignment) + (advance ? " advance" : ""));
    }
    void moveDownTo(int h) override { log("reserve " + std::to_string(h)); }

    // For tests that draw on the canvas without ending the document.
    void finishPage() { painter_.reset(); }
    void log(const std::string& s) { calls.push_back(s); }

    QImage page;
    std::vector<std::string> calls;
    std::vector<QImage> bitmaps;
    std::vector<double> scales;

private:
    int width_;
    int height_;
    int orientation_ = 0;
    // Declared after the page and so destroyed before it, as a painter must not outlive the image
    // it paints on.
    std::unique_ptr<QPainter> painter_;
};

}  // namespace PlotTest
