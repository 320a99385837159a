/*
 * Lays out a report page by page and paints it into a PDF held in memory, which goes to disk at
 * the end. Body positions are kept in inches and turned into 96 dpi pixels when drawn.
 * beginDocument creates the painter, without which the text and picture methods draw nothing;
 * endDocument ends it, adds outline and document information, and writes the file. In between,
 * remaining_ holds the height left on the page, full_ the height that counts as an untouched page,
 * and textPending_ marks text on a line not yet stepped past. writeLine uses up the height and
 * starts a new page when it runs out.
 */
#include "reports/PDFReportWriter.h"

#include "foundation/AtomicOutputFile.h"
#include "foundation/RtfDocument.h"
#include "foundation/TextLineFile.h"
#include "reports/ReportFonts.h"
#include "reports/RtfTextDocument.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QFile>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <cmath>
#include <filesystem>

namespace App {

namespace {

constexpr double dpi = 96.0;

// The lowest byte is red and the third is blue: 0xFF0000 gives (0, 0, 255), which is blue.
QColor colourOf(int bgr)
{
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

QPageSize pageSizeOf(int code)
{
    switch (code) {
    case 0: return QPageSize(QPageSize::A0);
    case 1: return QPageSize(QPageSize::A1);
    case 2: return QPageSize(QPageSize::A2);
    case 3: return QPageSize(QPageSize::A3);
    default: return QPageSize(QPageSize::A4);
    }
}

}  // namespace

PDFReportWriter::PDFReportWriter(std::string fileName)
    : ReportWriter(std::move(fileName)), buffer_(std::make_unique<QBuffer>()), font_(std::make_unique<QFont>())
{
    // The buffer must be open before the PDF engine writes to it.
    buffer_->open(QIODevice::WriteOnly);
    pdf_ = std::make_unique<QPdfWriter>(buffer_.get());
    // Makes one painter unit 1/96 inch, which the inch * dpi sums throughout rely on.
    pdf_->setResolution(static_cast<int>(dpi));
    pdf_->setCreator("ZELK Limited");
    info_.creator = "ZELK Limited";
    applyPageLayout();
    useStyle(currentStyle_);
    remaining_ = full_ = bodyHeight();
}

PDFReportWriter::~PDFReportWriter()
{
    // The painter must end while the PDF device and its buffer still exist; members are destroyed
    // after this body has run.
    if (painter_ && painter_->isActive())
        painter_->end();
}

void PDFReportWriter::setDocumentInfo(const std::string& author, const std::string& keywords,
                                      const std::string& subject, const std::string& title)
{
    pdf_->setTitle(QString::fromStdString(title));
    info_.author = author;
    info_.keywords = keywords;
    info_.subject = subject;
    info_.title = title;
}

// Cuts the fraction towards zero: 0.4 inch is 38.4 pixels and gives 38.
int PDFReportWriter::inchesToPixels(double inches)
{
    return static_cast<int>(std::trunc(inches * dpi));
}

double PDFReportWriter::pixelsToInches(int pixels)
{
    return pixels / dpi;
}

void PDFReportWriter::setPaperSize(int code)
{
    paper_ = code;
    applyPageLayout();
}

double PDFReportWriter::getPageWidth()
{
    return pdf_->pageLayout().fullRect(QPageLayout::Inch).width();
}

double PDFReportWriter::getPageHeight()
{
    return pdf_->pageLayout().fullRect(QPageLayout::Inch).height();
}

// Page margins are zero so that the painter's origin is the corner of the paper; the writer adds
// its own margins when it places things.
void PDFReportWriter::applyPageLayout()
{
    pdf_->setPageLayout(QPageLayout(pageSizeOf(paper_),
                                    orientation_ == 1 ? QPageLayout::Landscape : QPageLayout::Portrait,
                                    QMarginsF(0, 0, 0, 0)));
}

// Page height less the writer's top and bottom margins: the header band
// lies inside the top margin and the footer band inside the bottom one.
double PDFReportWriter::bodyHeight()
{
    return getPageHeight() - topMargin_ - bottomMargin_;
}

// Measured against the PDF device, so the pixels are 96 dpi ones and the division gives inches.
// The result follows the current font, so a change of style changes it.
double PDFReportWriter::lineHeight()
{
    return QFontMetricsF(*font_, pdf_.get()).height() / dpi;
}

// A caller of getCanvas may leave the painter translated, clipped or with
// another font (a canvas that restores its saved state after the writer
// moved on): the writer's own drawing starts from page pixels again.
QPainter& PDFReportWriter::page()
{
    painter_->resetTransform();
    painter_->setClipping(false);
    painter_->setFont(*font_);
    painter_->setPen(colourOf(fontColour_));
    return *painter_;
}

// Compares with a tolerance because the heights are sums of fractions. full_ is lowered after a
// page's top line is written, so a page holding just that line still counts as untouched.
bool PDFReportWriter::atPageTop() const
{
    return std::abs(remaining_ - full_) < 1e-9;
}

void PDFReportWriter::applyStyle(const std::string& name)
{
    const Style style = findStyle(name);
    *font_ = styleFont(style);
    fontColour_ = style.colour;
    // Styles can be set before the painter exists; page() sets font and pen again before the
    // writer draws.
    if (painter_) {
        painter_->setFont(*font_);
        painter_->setPen(colourOf(fontColour_));
    }
}

double PDFReportWriter::getTextWidth(const std::string& text)
{
    return QFontMetricsF(*font_, pdf_.get()).horizontalAdvance(QString::fromStdString(text)) / dpi;
}

void PDFReportWriter::beginDocument()
{
    applyPageLayout();
    // Opening the painter also opens the first page, so the layout has to be set before this and
    // no newPage call is needed.
    painter_ = std::make_unique<QPainter>(pdf_.get());
    pages_ = 1;
    pageStart();
}

void PDFReportWriter::pageStart()
{
    // Heights from the margins in force now, on the first page as on the others.
    remaining_ = full_ = bodyHeight();
    currentX_ = 0.0;
    // Text left pending belongs to the previous page; were the flag kept, the top line below would
    // first step down a line here.
    textPending_ = false;
    drawPageFrame();
    if (!pageTopLine_.text.empty() && pages_ > 1) {
        // A copy is needed, as useStyle changes the current style.
        const std::string saved = currentStyle_;
        useStyle(pageTopLine_.style);
        writeLine(pageTopLine_.text);
        useStyle(saved);
        full_ = remaining_;
    }
}

// Returns an offset from the left margin in inches. With 6 inches free and a text 1 inch wide,
// centred gives 2.5 and right-aligned gives 5.
double PDFReportWriter::frameTextX(const std::string& text, int alignment)
{
    const double free = getPageWidth() - leftMargin_ - rightMargin_;
    const double w = getTextWidth(text);
    return alignment == 1 ? (free - w) / 2 : alignment == 2 ? free - w : 0.0;
}

// Here y runs from the top edge of the paper, while x runs from the left of the body. The
// element's style stays in force afterwards, so the caller restores its own. An empty text returns
// before the style changes.
void PDFReportWriter::drawFrameText(const FrameText& element, double x, double y)
{
    if (element.text.empty())
        return;
    useStyle(element.style);
    const QFontMetricsF metrics(*font_, pdf_.get());
    // drawText expects the baseline, so the ascent is added to make y the top of the text.
    page().drawText(QPointF((bodyLeft() + x) * dpi, y * dpi + metrics.ascent()),
                    QString::fromStdString(element.text));
}

// The frame texts are placed by their widths in the font current at the
// page start and drawn in their own styles. Every page number stands where
// "Page 1" is placed: from page 10 on a right-aligned number reaches past
// that width.
void PDFReportWriter::drawPageFrame()
{
    const std::string saved = currentStyle_;
    const double xHeaderLeft = frameTextX(headerLeft_.text, 0);
    const double xHeaderCentre = frameTextX(headerCentre_.text, 1);
    const double xLine2 = frameTextX(headerLine2_, 1);
    const double xLine3 = frameTextX(headerLine3_, 1);
    const double xHeaderRight = frameTextX(headerRight_.text, 2);
    const double xFooterLeft = frameTextX(footerLeft_.text, 0);
    const double xFooterCentre = frameTextX(footerCentre_.text, 1);
    const double xFooterRight = frameTextX(footerRight_.text, 2);
    const double xNumber = frameTextX("Page 1", pageNumberAlignment_);

    const double headerTop = topMargin_ * 0.25;
    double logoOffset = 0.0;
    if (hasLogo()) {
        const QRectF box(bodyLeft() * dpi, headerTop * dpi, 0.4 * dpi, 0.4 * dpi);
        // Fits the logo into a 0.4 inch square and keeps its proportions: 200 by 100 pixels become
        // 38.4 by 19.2, centred in the box.
        const QSizeF fitted = QSizeF(logo_->size()).scaled(box.size(), Qt::KeepAspectRatio);
        page().drawImage(QRectF(box.center() - QPointF(fitted.width() / 2, fitted.height() / 2), fitted),
                            *logo_);
        logoOffset = 0.4;
    }
    drawFrameText(headerLeft_, xHeaderLeft + logoOffset, headerTop);
    drawFrameText(headerCentre_, xHeaderCentre, headerTop);
    // Set here as well because drawFrameText leaves the style alone when the centre text is empty,
    // and the spacing of the two lines below depends on this font.
    useStyle(headerCentre_.style);
    const double h = lineHeight();
    drawFrameText({headerCentre_.style, headerLine2_}, xLine2, headerTop + h);
    drawFrameText({headerCentre_.style, headerLine3_}, xLine3, headerTop + 2 * h);
    drawFrameText(headerRight_, xHeaderRight, headerTop);
    const FrameText number{pageNumberStyle_, "Page " + std::to_string(pages_)};
    if (pageNumberPosition_ == 1)
        drawFrameText(number, xNumber, headerTop);

    const double footerTop = getPageHeight() - bottomMargin_;
    // The footer baseline is worked out from the body font, so the header styles must be undone
    // first. With an 11.69 inch page, a bottom margin of 1 and a line of 0.2, y is 10.69 + 0.75 -
    // 0.2 = 11.24.
    useStyle(saved);
    const double y = footerTop + bottomMargin_ * 0.75 - lineHeight();
    drawFrameText(footerLeft_, xFooterLeft, y);
    drawFrameText(footerCentre_, xFooterCentre, y);
    drawFrameText(footerRight_, xFooterRight, y);
    if (pageNumberPosition_ == 2)
        drawFrameText(number, xNumber, y);
    useStyle(saved);
}

// With force 0 an untouched page is kept, so repeated calls leave no empty pages.
void PDFReportWriter::newPage(int force)
{
    if (force != 0 || !atPageTop()) {
        // Qt applies a layout to the page begun next, so a changed paper size or orientation must
        // be set before newPage.
        applyPageLayout();
        pdf_->newPage();
        // Counted before pageStart, which prints the number and tests it to decide on the top
        // line.
        ++pages_;
        pageStart();
    }
    full_ = remaining_;
    currentX_ = 0.0;
}

void PDFReportWriter::beginSection()
{
    if (atPageTop())
        return;
    // Three blank lines need room for a fourth after them. With 0.7 inch left and lines of 0.2,
    // 0.8 does not fit and the section starts on a new page.
    if (4 * lineHeight() >= remaining_)
        newPage(1);
    else
        for (int i = 0; i < 3; ++i)
            writeBlankLine();
}

// Draws on the current line without moving currentX_ or remaining_. The pending flag makes the
// next writeLine step below this text first.
void PDFReportWriter::writeText(const std::string& text)
{
    if (!painter_)
        return;
    const QFontMetricsF metrics(*font_, pdf_.get());
    page().drawText(QPointF((bodyLeft() + currentX_) * dpi, (bodyTop() + usedHeight()) * dpi + metrics.ascent()),
                       QString::fromStdString(text));
    textPending_ = true;
}

void PDFReportWriter::prepareDocument(QTextDocument& document)
{
    // Without the PDF device the layout would measure text at another resolution than the one it
    // is drawn in.
    document.documentLayout()->setPaintDevice(pdf_.get());
    // A QTextDocument has a margin of its own, which would shift the text away from the requested
    // position.
    document.setDocumentMargin(0);
    document.setDefaultFont(*font_);
}

void PDFReportWriter::drawDocument(QTextDocument& document, double x, double y)
{
    page().save();
    painter_->translate((bodyLeft() + x) * dpi, (bodyTop() + y) * dpi);
    QAbstractTextDocumentLayout::PaintContext context;
    // Applies to text that carries no colour of its own.
    context.palette.setColor(QPalette::Text, colourOf(fontColour_));
    // Anchors become link annotations of the page.
    document.documentLayout()->draw(painter_.get(), context);
    painter_->restore();
}

void PDFReportWriter::writeHtmlText(const std::string& text)
{
    if (!painter_)
        return;
    QTextDocument document;
    prepareDocument(document);
    // Comes after the default font is set. No text width is given, so long lines are not wrapped.
    document.setHtml(QString::fromStdString(text));
    drawDocument(document, currentX_, usedHeight());
    textPending_ = true;
}

void PDFReportWriter::writeLink(const std::string& prefix, const std::string& linkText, const std::string& suffix,
                                const std::string& target)
{
    if (!painter_)
        return;
    const double w = getTextWidth(prefix + linkText + suffix);
    const double free = getPageWidth() - leftMargin_ - rightMargin_;
    // The three parts are aligned as one piece, and any earlier currentX_ is replaced.
    currentX_ = alignment_ == 1 ? (free - w) / 2 : alignment_ == 2 ? free - w : 0.0;
    writeText(prefix);
    // writeText does not move currentX_, so the width of the prefix is added by hand, and that of
    // the link text further down.
    currentX_ += getTextWidth(prefix);
    // The link text and its annotation come from one anchor, so the
    // clickable area covers the text.
    QTextDocument document;
    prepareDocument(document);
    QTextCursor cursor(&document);
    QTextCharFormat format;
    format.setFont(*font_);
    format.setForeground(colourOf(0xFF0000));
    format.setAnchor(true);
    format.setAnchorHref(QString::fromStdString(target));
    cursor.insertText(QString::fromStdString(linkText), format);
    drawDocument(document, currentX_, usedHeight());
    currentX_ += getTextWidth(linkText);
    writeText(suffix);
}

void PDFReportWriter::finishPendingLine()
{
    if (!textPending_)
        return;
    // Cleared before advancing, since advanceTo calls writeLine, which calls this method again.
    textPending_ = false;
    advanceTo(remaining_ - lineHeight());
}

// Stops at the target, at a page break (counted, as a break at the top of
// a page leaves the remaining height where it was) or after 1000 lines.
void PDFReportWriter::advanceTo(double target)
{
    const int page = pages_;
    // Moves in whole lines and so may pass the target: from 5.0 towards 4.5 with lines of 0.2 it
    // ends at 4.4. A target above the remaining height moves nothing. The tolerance prevents an
    // extra line for a rounding difference.
    for (int n = 0; n < 1000 && remaining_ > target && std::abs(remaining_ - target) > 1e-9 && pages_ == page; ++n)
        writeLine("");
}

void PDFReportWriter::writeLine(const std::string& text)
{
    if (!painter_)
        return;
    // An empty text is laid out as a single space, so that it takes up a line's height.
    const QString line = QString::fromStdString(text.empty() ? std::string(" ") : text);
    // Has to come before the height check, as it uses up height and may itself change the page.
    finishPendingLine();
    const double h = lineHeight();
    if (remaining_ <= h)
        newPage(1);
    const double width = (getPageWidth() - leftMargin_ - rightMargin_ - leftIndent_ - rightIndent_) * dpi;
    QTextLayout layout(line, *font_, pdf_.get());
    QTextOption option;
    option.setAlignment(alignment_ == 1 ? Qt::AlignHCenter : alignment_ == 2 ? Qt::AlignRight : Qt::AlignLeft);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    double y = 0.0;
    for (QTextLine l = layout.createLine(); l.isValid(); l = layout.createLine()) {
        // The width must be set before the next createLine, because it decides where the following
        // line of text begins.
        l.setLineWidth(width);
        l.setPosition(QPointF(0, y));
        y += l.height();
    }
    layout.endLayout();
    // A paragraph taller than what remains goes to the next page whole.
    if (y / dpi > remaining_ && !atPageTop())
        newPage(1);
    layout.draw(&page(), QPointF((bodyLeft() + leftIndent_) * dpi, (bodyTop() + usedHeight()) * dpi));
    remaining_ -= y / dpi;
    currentX_ = 0.0;
}

// Pending text is ended by this call, so the first blank line after writeText just moves past that
// text.
void PDFReportWriter::writeBlankLine()
{
    if (textPending_)
        finishPendingLine();
    else
        writeLine("");
}

int PDFReportWriter::getLinesLeftOnPage()
{
    return static_cast<int>(remaining_ / lineHeight());
}

bool PDFReportWriter::insertTextFile(const std::string& path)
{
    return writeLinesOfFile(path);
}

// Returns false if the file cannot be opened, but true without drawing when there is no painter.
// Content not recognised as RTF is inserted as plain text, with carriage returns removed.
bool PDFReportWriter::insertRichTextFile(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    if (!painter_)
        return true;
    const std::string bytes = file.readAll().toStdString();
    QTextDocument document;
    prepareDocument(document);
    QTextCursor cursor(&document);
    if (Utils::isRtf(bytes))
        insertRtf(cursor, Utils::readRtf(bytes), false);
    else
        cursor.insertText(QString::fromStdString(bytes).remove(QLatin1Char('\r')));
    const double free = getPageWidth() - leftMargin_ - rightMargin_;
    document.setTextWidth(free * dpi);
    // A box of the free width down to the bottom margin, on white.
    const double top = usedHeight();
    const double height = getPageHeight() - topMargin_ - bottomMargin_ - top;
    page().save();
    painter_->setClipRect(QRectF(bodyLeft() * dpi, (bodyTop() + top) * dpi, free * dpi, height * dpi));
    painter_->fillRect(QRectF(bodyLeft() * dpi, (bodyTop() + top) * dpi, free * dpi, height * dpi), Qt::white);
    drawDocument(document, 0.0, top);
    painter_->restore();
    // The next line written begins a new page.
    advanceTo(lineHeight());
    return true;
}

void PDFReportWriter::insertPictureFile(const std::string& path, double scale, int alignment, bool advance)
{
    insertPictureAsBitmap(path, scale, alignment, advance);
}

void PDFReportWriter::insertBitmap(const QImage& bitmap, double scale, int alignment, bool advance)
{
    if (!painter_)
        return;
    // Picture pixels count as 1/96 inch: 192 pixels at scale 0.5 are 1 inch wide.
    const double w = bitmap.width() * scale / dpi;
    const double h = bitmap.height() * scale / dpi;
    const double top = std::max(0.0, usedHeight());
    const double free = getPageWidth() - leftMargin_ - rightMargin_;
    double left = alignment == 1 ? (free - w) / 2 : alignment == 2 ? free - w : 0.0;
    // A picture wider than the free width starts at the left margin instead of reaching beyond it.
    left = std::max(0.0, left);
    page().drawImage(QRectF((bodyLeft() + left) * dpi, (bodyTop() + top) * dpi, w * dpi, h * dpi), bitmap);
    if (advance)
        advanceTo(bodyHeight() - top - h);
}

// Returns null before beginDocument. The painter stays owned by the writer, and the caller draws
// in 96 dpi pixels.
QPainter* PDFReportWriter::getCanvas()
{
    if (painter_) {
        // Drawing starts at the top left of the body.
        painter_->resetTransform();
        painter_->translate(bodyLeft() * dpi, bodyTop() * dpi);
    }
    return painter_.get();
}

// The height is counted from the top of the body: 96 pixels in a 9 inch body give a target of 8
// inches remaining. A position already passed moves nothing.
void PDFReportWriter::moveDownTo(int heightPixels)
{
    if (painter_)
        painter_->resetTransform();
    advanceTo(bodyHeight() - pixelsToInches(heightPixels));
}

// Corners are in inches from the top left of the body. The current position is not changed.
void PDFReportWriter::drawRectangle(double x1, double y1, double x2, double y2)
{
    if (!painter_)
        return;
    page().save();
    painter_->setBrush(Qt::NoBrush);
    painter_->setPen(QPen(Qt::black));
    painter_->drawRect(QRectF(QPointF((bodyLeft() + x1) * dpi, (bodyTop() + y1) * dpi),
                              QPointF((bodyLeft() + x2) * dpi, (bodyTop() + y2) * dpi)));
    painter_->restore();
}

void PDFReportWriter::addOutlineEntry(const std::string& text, int level)
{
    // A second-level entry needs a first-level one before it and is dropped otherwise, as are
    // other levels.
    if (level == 2 && !hasFirstLevel_)
        return;
    if (level != 1 && level != 2)
        return;
    hasFirstLevel_ = true;
    // On an untouched page the entry points to the paper's top edge, so the header shows too.
    const double fromTop = atPageTop() ? 0.0 : topMargin_ + usedHeight();
    // Pages are indexed from 0, and PDF heights run upwards from the bottom in 1/72 inch. On an
    // 11.69 inch page, 3 inches from the top gives 8.69 * 72 = 625.68.
    outlineItems_.push_back({text, level, pages_ - 1, (getPageHeight() - fromTop) * 72.0});
}

bool PDFReportWriter::endDocument()
{
    // Ending the painter completes the PDF in the buffer, so it must come before the bytes are
    // read. A second call returns false here, as the painter is no longer active.
    if (!painter_ || !painter_->end())
        return false;
    buffer_->close();
    std::string bytes = buffer_->data().toStdString();
    // Outline, document information and viewer settings; a document whose
    // structure is not understood is saved as the engine wrote it.
    appendPdfUpdate(bytes, outlineItems_, info_, outline_);
    std::string reason;
    return Utils::writeWholeFile(fileName_, bytes, reason);
}

}  // namespace App
