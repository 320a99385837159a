/*
 * Draws a report straight onto a QPrinter, keeping a cursor (x_, y_) in printer pixels.
 * beginDocument opens the painter, turns the margins into pixels and starts the first page;
 * writeLine and insertBitmap then move the cursor down, and newPage starts a page and draws its
 * frame again. Widths and heights are measured in font_, which follows the style last applied, so
 * the order of style changes affects positions. Without an active painter the drawing is skipped,
 * though the cursor still moves, and endDocument returns false.
 */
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

// Red sits in the lowest byte: 0x0000FF gives pure red, 0xFF0000 pure blue.
QColor printerColour(int bgr)
{
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

}  // namespace

PrinterReportWriter::PrinterReportWriter(QPrinter* printer)
    : ReportWriter(""), printer_(printer), font_(std::make_unique<QFont>())
{
    // Puts the painter's origin at the paper's corner, which the full-page sizes and the margins
    // kept here count from.
    printer_->setFullPage(true);
    useStyle(currentStyle_);
}

PrinterReportWriter::~PrinterReportWriter()
{
    // Covers a document that was never ended: a painter must finish while its printer still
    // exists.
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
    // Cuts toward zero: 0.75 inch at 150 dpi is 112.5, so 112.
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
    // Measuring against the printer gives heights at its resolution; screen metrics would be far
    // too small there.
    return QFontMetrics(*font_, printer_).height();
}

int PrinterReportWriter::textWidth(const std::string& text) const
{
    return QFontMetrics(*font_, printer_).horizontalAdvance(QString::fromStdString(text));
}

int PrinterReportWriter::alignedX(const std::string& text, int alignment) const
{
    switch (alignment) {
    // With a page 5100 wide, a text of 1100 and a right margin of 300, centred gives 2000 and
    // right-aligned 3700.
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
    // Must come before begin, because the first page takes the orientation set at that moment.
    applyOrientation();
    painter_ = std::make_unique<QPainter>();
    // After a failure painter_ exists but is inactive, which is what the later checks test for.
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
    // The frame is drawn at explicit positions and leaves y_ alone. bodyTop_ is the mark by which
    // newPage and beginSection recognise a page with nothing on it yet.
    bodyTop_ = y_;
}

// The frame texts are placed by their width in the font current at the
// page start and drawn in their own styles; the page number is placed by
// its width in its own style.
void PrinterReportWriter::drawElement(const FrameText& element, int x, int y)
{
    if (element.text.empty())
        return;
    // The element's style stays in force afterwards, so drawHeader and drawFooter save the current
    // style and put it back.
    useStyle(element.style);
    drawText(x, y, element.text);
}

void PrinterReportWriter::drawPageNumber(int y)
{
    const FrameText number{pageNumberStyle_, "Page " + std::to_string(page_)};
    useStyle(number.style);
    drawElement(number, alignedX(number.text, pageNumberAlignment_), y);
}

void PrinterReportWriter::drawHeader()
{
    const std::string saved = currentStyle_;
    const int h = lineHeight();
    // The positions are worked out before the first drawElement, which switches font_ and would
    // change the widths measured after it.
    int xLeft = alignedX(headerLeft_.text, 0);
    const int xCentre = alignedX(headerCentre_.text, 1);
    const int xLine2 = alignedX(headerLine2_, 1);
    const int xLine3 = alignedX(headerLine3_, 1);
    const int xRight = alignedX(headerRight_.text, 2);
    if (hasLogo() && painter_ && painter_->isActive()) {
        const int width = inchesToPixels(0.5);
        // Keeps the proportions: a 400 x 200 logo drawn 300 wide becomes 150 high. The test avoids
        // dividing by a zero width.
        const int height = logo_->width() > 0 ? logo_->height() * width / logo_->width() : 0;
        painter_->drawImage(QRect(std::max(0, (left_ - width) / 2), std::max(0, (top_ - height) / 2), width, height),
                            *logo_);
        xLeft += width;
    }
    // Centres the first row in the top margin. With a margin of 900 and h of 100 the three rows
    // start at 400, 550 and 700.
    const int y0 = (top_ - h) / 2;
    drawElement(headerLeft_, xLeft, y0);
    drawElement(headerCentre_, xCentre, y0);
    drawElement({headerCentre_.style, headerLine2_}, xLine2, y0 + static_cast<int>(1.5 * h));
    drawElement({headerCentre_.style, headerLine3_}, xLine3, y0 + 3 * h);
    drawElement(headerRight_, xRight, y0);
    if (pageNumberPosition_ == 1)
        drawPageNumber(y0);
    useStyle(saved);
}

void PrinterReportWriter::drawFooter()
{
    const std::string saved = currentStyle_;
    const int h = lineHeight();
    // Centres the footer in the bottom margin: page 6600, margin 600 and h 100 give 6250, so the
    // text cell's middle is at 6300.
    const int yf = pageHeightPixels() - (h + bottom_) / 2;
    const int xLeft = alignedX(footerLeft_.text, 0);
    const int xCentre = alignedX(footerCentre_.text, 1);
    const int xRight = alignedX(footerRight_.text, 2);
    drawElement(footerLeft_, xLeft, yf);
    drawElement(footerCentre_, xCentre, yf);
    drawElement(footerRight_, xRight, yf);
    if (pageNumberPosition_ == 2)
        drawPageNumber(yf);
    useStyle(saved);
}

void PrinterReportWriter::newPage(int force)
{
    // An unforced call on an untouched page does nothing, so repeated calls leave no blank pages.
    // A canvas handed out counts as use, since drawing on it does not move y_.
    if (force != 0 || y_ != bodyTop_ || canvasUsed_) {
        if (painter_ && painter_->isActive()) {
            // The orientation applies from the next page on, and startPage then measures the page
            // in its new shape.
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
    // Taken again below the page-top line, so a page holding only that line still counts as empty.
    bodyTop_ = y_;
}

void PrinterReportWriter::beginSection()
{
    // A section that opens a page gets no gap above it.
    if (y_ == bodyTop_)
        return;
    for (int i = 0; i < 3; ++i)
        writeBlankLine();
}

void PrinterReportWriter::writeText(const std::string& text)
{
    drawText(x_, y_, text);
    // Only x_ moves, with no wrapping or page check, so successive calls continue the same row.
    x_ += textWidth(text);
}

void PrinterReportWriter::writeLine(const std::string& text)
{
    const int h = lineHeight();
    // With a page of 6600, a margin of 600 and h of 100, a line due at 5900 or below goes to the
    // next page. newPage restores the style, so h stays valid.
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
    // Pictures are centred between the margins, whereas centred text uses the whole page width.
    // Nothing here starts a new page, so the caller must see that the height fits.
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
    // The painter is ended before the printer's state is read, so that errors from closing the job
    // are seen too.
    const bool ended = painter_->end();
    return ended && printer_->printerState() != QPrinter::Error && printer_->printerState() != QPrinter::Aborted;
}

}  // namespace App
