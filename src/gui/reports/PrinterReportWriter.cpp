#include "gui/reports/PrinterReportWriter.h"

#include "foundation/TextLineFile.h"
#include "reports/ReportFonts.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace App {

namespace {

QColor printerColour(int bgr)
{
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

}  // namespace

PrinterReportWriter::PrinterReportWriter(QPrinter* printer)
    : ReportWriter(""), printer_(printer), font_(std::make_unique<QFont>())
{
    printer_->setFullPage(true);
    useStyle(currentStyle_);
}

PrinterReportWriter::~PrinterReportWriter()
{
    if (painter_ && painter_->isActive())
        painter_->end();
}

void PrinterReportWriter::setDocumentInfo(const std::string&, const std::string&, const std::string&,
                                          const std::string& title)
{
    printer_->setDocName(QString::fromStdString(title));
}

int PrinterReportWriter::resolution() const
{
    return printer_->resolution();
}

int PrinterReportWriter::inchesToPixels(double inches)
{
    return static_cast<int>(std::trunc(inches * resolution()));
}

double PrinterReportWriter::pixelsToInches(int pixels)
{
    return static_cast<double>(pixels) / resolution();
}

int PrinterReportWriter::pageWidthPixels() const
{
    return printer_->pageLayout().fullRectPixels(resolution()).width();
}

int PrinterReportWriter::pageHeightPixels() const
{
    return printer_->pageLayout().fullRectPixels(resolution()).height();
}

double PrinterReportWriter::getPageWidth()
{
    return pixelsToInches(pageWidthPixels());
}

double PrinterReportWriter::getPageHeight()
{
    return pixelsToInches(pageHeightPixels());
}

void PrinterReportWriter::applyStyle(const std::string& name)
{
    const Style style = findStyle(name);
    *font_ = styleFont(style);
    colour_ = style.colour;
}

int PrinterReportWriter::lineHeight() const
{
    return QFontMetrics(*font_, printer_).height();
}

int PrinterReportWriter::textWidth(const std::string& text) const
{
    return QFontMetrics(*font_, printer_).horizontalAdvance(QString::fromStdString(text));
}

int PrinterReportWriter::alignedX(const std::string& text, int alignment) const
{
    switch (alignment) {
    case 1: return (pageWidthPixels() - textWidth(text)) / 2;
    case 2: return pageWidthPixels() - right_ - textWidth(text);
    default: return left_;
    }
}

void PrinterReportWriter::drawText(int x, int y, const std::string& text)
{
    if (!painter_ || !painter_->isActive())
        return;
    painter_->setFont(*font_);
    painter_->setPen(printerColour(colour_));
    // y is the top of the text cell.
    painter_->drawText(QPoint(x, y + QFontMetrics(*font_, printer_).ascent()), QString::fromStdString(text));
}

void PrinterReportWriter::applyOrientation()
{
    printer_->setPageOrientation(orientation_ == 1 ? QPageLayout::Landscape : QPageLayout::Portrait);
}

void PrinterReportWriter::beginDocument()
{
    useStyle(currentStyle_);
    applyOrientation();
    painter_ = std::make_unique<QPainter>();
    if (!painter_->begin(printer_))
        return;
    top_ = inchesToPixels(topMargin_);
    left_ = inchesToPixels(leftMargin_);
    bottom_ = inchesToPixels(bottomMargin_);
    right_ = inchesToPixels(rightMargin_);
    startPage();
}

void PrinterReportWriter::startPage()
{
    y_ = top_;
    x_ = left_;
    drawHeader();
    drawFooter();
    bodyTop_ = y_;
}

// Each element is measured in its own style, so a right-aligned text ends
// at the right margin whatever the style current before.
void PrinterReportWriter::drawElement(const FrameText& element, int alignment, int y, int offset)
{
    if (element.text.empty())
        return;
    useStyle(element.style);
    drawText(alignedX(element.text, alignment) + offset, y, element.text);
}

void PrinterReportWriter::drawHeader()
{
    const std::string saved = currentStyle_;
    const int h = lineHeight();
    int logoWidth = 0;
    if (hasLogo() && painter_ && painter_->isActive()) {
        const int width = inchesToPixels(0.5);
        const int height = logo_->width() > 0 ? logo_->height() * width / logo_->width() : 0;
        painter_->drawImage(QRect(std::max(0, (left_ - width) / 2), std::max(0, (top_ - height) / 2), width, height),
                            *logo_);
        logoWidth = width;
    }
    const int y0 = (top_ - h) / 2;
    drawElement(headerLeft_, 0, y0, logoWidth);
    drawElement(headerCentre_, 1, y0, 0);
    drawElement({headerCentre_.style, headerLine2_}, 1, y0 + static_cast<int>(1.5 * h), 0);
    drawElement({headerCentre_.style, headerLine3_}, 1, y0 + 3 * h, 0);
    drawElement(headerRight_, 2, y0, 0);
    if (pageNumberPosition_ == 1)
        drawElement({pageNumberStyle_, "Page " + std::to_string(page_)}, pageNumberAlignment_, y0, 0);
    useStyle(saved);
}

void PrinterReportWriter::drawFooter()
{
    const std::string saved = currentStyle_;
    const int h = lineHeight();
    const int yf = pageHeightPixels() - (h + bottom_) / 2;
    drawElement(footerLeft_, 0, yf, 0);
    drawElement(footerCentre_, 1, yf, 0);
    drawElement(footerRight_, 2, yf, 0);
    if (pageNumberPosition_ == 2)
        drawElement({pageNumberStyle_, "Page " + std::to_string(page_)}, pageNumberAlignment_, yf, 0);
    useStyle(saved);
}

void PrinterReportWriter::newPage(int force)
{
    if (force != 0 || y_ != bodyTop_ || canvasUsed_) {
        if (painter_ && painter_->isActive()) {
            applyOrientation();
            printer_->newPage();
        }
        ++page_;
        startPage();
        if (!pageTopLine_.text.empty()) {
            const std::string saved = currentStyle_;
            useStyle(pageTopLine_.style);
            writeLine(pageTopLine_.text);
            useStyle(saved);
        }
        canvasUsed_ = false;
    }
    bodyTop_ = y_;
}

void PrinterReportWriter::beginSection()
{
    if (y_ == bodyTop_)
        return;
    for (int i = 0; i < 3; ++i)
        writeBlankLine();
}

void PrinterReportWriter::writeText(const std::string& text)
{
    drawText(x_, y_, text);
    x_ += textWidth(text);
}

void PrinterReportWriter::writeLine(const std::string& text)
{
    const int h = lineHeight();
    if (y_ >= pageHeightPixels() - bottom_ - h)
        newPage(1);
    x_ = left_;
    drawText(x_, y_, text);
    y_ += static_cast<int>(1.5 * h);
}

bool PrinterReportWriter::insertTextFile(const std::string& path)
{
    return writeLinesOfFile(path);
}

bool PrinterReportWriter::insertRichTextFile(const std::string& path)
{
    writeLine("");
    writeLine("<Please see file :" + path + ">");
    writeLine("");
    return false;
}

void PrinterReportWriter::insertPictureFile(const std::string& path, double scale, int alignment, bool advance)
{
    insertPictureAsBitmap(path, scale, alignment, advance);
}

void PrinterReportWriter::insertBitmap(const QImage& bitmap, double scale, int alignment, bool advance)
{
    const int width = static_cast<int>(bitmap.width() * scale);
    const int height = static_cast<int>(bitmap.height() * scale);
    const int free = pageWidthPixels() - left_ - right_;
    int x = alignment == 1 ? (free - width) / 2 + left_ : alignment == 2 ? free - width + left_ : left_;
    x = std::max(0, x);
    if (painter_ && painter_->isActive())
        painter_->drawImage(QRect(x, y_, width, height), bitmap);
    if (advance)
        y_ += lineHeight() + height;
}

QPainter* PrinterReportWriter::getCanvas()
{
    canvasUsed_ = true;
    return painter_ && painter_->isActive() ? painter_.get() : nullptr;
}

bool PrinterReportWriter::endDocument()
{
    if (!painter_ || !painter_->isActive())
        return false;
    const bool ended = painter_->end();
    return ended && printer_->printerState() != QPrinter::Error && printer_->printerState() != QPrinter::Aborted;
}

}  // namespace App
