#pragma once

// A report writer whose page is an image: it records the calls it gets
// and the bitmaps placed on it.

#include "gui/plot/ReportWriter.h"

#include <QImage>
#include <QPainter>

#include <memory>
#include <string>
#include <vector>

namespace PlotTest {

class TestReportWriter : public App::ReportWriter {
public:
    TestReportWriter(int printableWidth, int printableHeight, int pageWidth, int pageHeight)
        : page(pageWidth, pageHeight, QImage::Format_RGB32), width_(printableWidth), height_(printableHeight)
    {
        page.fill(Qt::white);
    }

    void setPaperSize(int code) override { log("paper " + std::to_string(code)); }
    void setMargins(double inches) override { log("margins " + std::to_string(inches)); }
    void setTopMargin(double inches) override { log("top " + std::to_string(inches)); }
    void setPageHeader(const std::string& style, const std::string& text) override
    {
        log("header " + style + " " + text);
    }
    void setPageFooterText(const std::string& text) override { log("footer " + text); }
    void setPageOrientation(int o) override { log("orientation " + std::to_string(o)); }
    void beginDocument() override { log("begin"); }
    void newPage(bool) override { log("page"); }
    void useStyle(const std::string& s) override { log("style " + s); }
    void writeLine(const std::string& t) override { log("line " + t); }
    void writeHeading(int, const std::string& t) override { log("heading " + t); }
    void writeBlankLine() override { log("blank"); }
    QPainter* getCanvas() override
    {
        if (!painter_)
            painter_ = std::make_unique<QPainter>(&page);
        return painter_.get();
    }
    int getPrintableWidthPixels() override { return width_; }
    int getPrintableHeightPixels() override { return height_; }
    void insertBitmap(const QImage& bitmap, double scale, int alignment, bool advance) override
    {
        bitmaps.push_back(bitmap);
        scales.push_back(scale);
        log("bitmap " + std::to_string(bitmap.width()) + "x" + std::to_string(bitmap.height()) + " align "
            + std::to_string(alignment) + (advance ? " advance" : ""));
    }
    void reserveSpaceAtPageBottom(int h) override { log("reserve " + std::to_string(h)); }
    void endDocument() override
    {
        painter_.reset();
        log("end");
    }

    void finishPage() { painter_.reset(); }
    void log(const std::string& s) { calls.push_back(s); }

    QImage page;
    std::vector<std::string> calls;
    std::vector<QImage> bitmaps;
    std::vector<double> scales;

private:
    int width_;
    int height_;
    std::unique_ptr<QPainter> painter_;
};

}  // namespace PlotTest
