/*
 * Holds what the report writers share: the table of named styles, the margins, the texts of the
 * page frame and plain fallbacks for output that a medium may not support. The setters here mostly
 * just store values, which the derived writers read when they write lines or begin pages. Styles
 * are referred to by name, and useStyle is the step that makes one current and hands it to the
 * writer through applyStyle. The constructor fills in the default styles and page frame, so a new
 * writer can be used without further settings.
 */
#include "reports/ReportWriter.h"

#include "foundation/AppInfo.h"
#include "foundation/DateTimeUtils.h"
#include "foundation/TextLineFile.h"

#include <QImage>

#include <filesystem>

#include <utility>

namespace App {

// The same setting as the about box's website text.
const char* const makerWebAddress = MARVOLEN_WEBSITE_TEXT;

ReportWriter::ReportWriter(std::string fileName) : fileName_(std::move(fileName))
{
    addDefaultStyles();
    setDefaultPageFrame();
}

ReportWriter::~ReportWriter() = default;

void ReportWriter::setPaperSize(int) {}

double ReportWriter::getTextWidth(const std::string&)
{
    // A fixed answer for writers that do not measure text; it does not depend on the argument.
    return 10.0;
}

void ReportWriter::writeHtmlText(const std::string& text)
{
    // Without an override the markup is passed on as ordinary text.
    writeText(text);
}

void ReportWriter::writeLink(const std::string& prefix, const std::string& linkText, const std::string& suffix,
                             const std::string& target)
{
    // A medium without links shows the target in the text: "See ", "manual", "page 2" and "a.pdf"
    // as target give "See manual:a.pdf, page 2".
    writeText(prefix + linkText + ":" + target + ", " + suffix);
}

void ReportWriter::writeLines(const std::vector<std::string>& texts)
{
    for (const std::string& text : texts)
        writeLine(text);
}

void ReportWriter::setIndents(double left, double right)
{
    leftIndent_ = left;
    rightIndent_ = right;
}

void ReportWriter::clearIndents()
{
    setIndents(0.0, 0.0);
}

void ReportWriter::drawRectangle(double, double, double, double) {}

void ReportWriter::addStyle(const std::string& name, const std::string& fontName, int size, bool bold, bool italic,
                            int colour, int level)
{
    // An existing name is replaced, which lets a report redefine a default style. A writer holding
    // a copy, as RTFWriter does, sees the change at the next useStyle.
    styles_[name] = Style{fontName, size, bold, italic, colour, level};
}

Style ReportWriter::findStyle(const std::string& name)
{
    // An unknown name is no error: it is added with the default values of Style, and that entry is
    // returned.
    return styles_.try_emplace(name).first->second;
}

void ReportWriter::useStyle(const std::string& name)
{
    // The name must be stored before applyStyle runs, since RTFWriter reads currentStyle_ there
    // and ignores the argument.
    currentStyle_ = name;
    findStyle(name);
    applyStyle(name);
}

void ReportWriter::writeHeading(int level, const std::string& text)
{
    // The style is saved by value and restored at the end, so a heading does not change the style
    // of the text after it. The first blank line is still written in the old style, the second in
    // the heading's. No outline entry is made here; that takes a separate call of addOutline.
    const std::string before = currentStyle_;
    writeBlankLine();
    useStyle("Heading" + std::to_string(level));
    writeLine(text);
    writeBlankLine();
    useStyle(before);
}

void ReportWriter::setMargins(double inches)
{
    topMargin_ = leftMargin_ = rightMargin_ = bottomMargin_ = inches;
}

double ReportWriter::getPrintableWidth()
{
    return getPageWidth() - leftMargin_ - rightMargin_;
}

int ReportWriter::getPrintableWidthPixels()
{
    // On RTFWriter's page of 8.3 inches, margins of 0.5 leave 7.3 inches, which its conversion at
    // 96 pixels per inch cuts from 700.8 to 700.
    return inchesToPixels(getPrintableWidth());
}

int ReportWriter::getPrintableHeightPixels()
{
    return inchesToPixels(getPageHeight() - topMargin_ - bottomMargin_);
}

void ReportWriter::setPageTopLine(const std::string& style, const std::string& text)
{
    // RTFWriter repeats this line after each page rule; an empty text leaves it out.
    pageTopLine_ = {style, text};
}

void ReportWriter::setPageHeaderLeft(const std::string& style, const std::string& text)
{
    headerLeft_ = {style, text};
}

void ReportWriter::setPageHeader(const std::string& style, const std::string& text)
{
    headerCentre_ = {style, text};
}

void ReportWriter::setPageHeaderLine2(const std::string& text)
{
    headerLine2_ = text;
}

void ReportWriter::setPageFooterLeft(const std::string& style, const std::string& text)
{
    footerLeft_ = {style, text};
}

void ReportWriter::setPageFooterRight(const std::string& style, const std::string& text)
{
    footerRight_ = {style, text};
}

void ReportWriter::setPageNumbering(const std::string& style, int position, int alignment)
{
    pageNumberStyle_ = style;
    pageNumberPosition_ = position;
    pageNumberAlignment_ = alignment;
}

void ReportWriter::setLogo(const QImage& logo)
{
    // The writer holds a QImage of its own, so the caller's object may go out of scope.
    logo_ = std::make_unique<QImage>(logo);
}

bool ReportWriter::hasLogo() const
{
    // A logo never set and one set from a null image both count as none.
    return logo_ && !logo_->isNull();
}

void ReportWriter::addOutline(const std::string& text, int level)
{
    // The switch is tested here, so reports can call this for every heading whether or not an
    // outline is wanted.
    if (outline_)
        addOutlineEntry(text, level);
}

void ReportWriter::addDefaultStyles()
{
    constexpr int black = 0x000000;
    // Colours keep red in the lowest byte and blue in the highest of the three, so 0xFF0000 is
    // blue, not red.
    constexpr int blue = 0xFF0000;
    struct Row {
        const char* name;
        const char* font;
        int size;
        bool bold;
        int colour;
        int level;
    };
    // These names are looked up as strings: writeHeading builds "Heading1" and so on from its
    // level, and the default page frame uses "Header" and "FooterSmall". After a renaming here,
    // such a lookup would quietly yield a default Style, as a heading of level 5 does now.
    static const Row rows[] = {
        {"DocumentTitle", "Arial", 16, true, black, 1},
        {"DocumentTitleBlue", "Arial", 16, true, blue, 1},
        {"Heading1", "Arial", 12, true, blue, 1},
        {"Heading2", "Arial", 10, true, black, 2},
        {"Heading3", "Arial", 10, true, black, 3},
        {"Heading4", "Arial", 10, true, black, 4},
        {"NormalLarge", "Arial", 12, false, black, 0},
        {"Normal", "Arial", 10, false, black, 0},
        {"NormalSmall", "Arial", 8, false, black, 0},
        {"NormalSmallBold", "Arial", 8, true, black, 0},
        {"NormalFixedLarge", "Consolas", 12, false, black, 0},
        {"NormalFixed", "Consolas", 10, false, black, 0},
        {"NormalFixedSmall", "Consolas", 8, false, black, 0},
        {"NormalFixedSmallBold", "Consolas", 8, true, black, 0},
        {"HeaderLarge", "Arial", 12, false, black, 1},
        {"HeaderLargeBoldBlue", "Arial", 12, true, blue, 1},
        {"Header", "Arial", 10, false, black, 2},
        {"HeaderSmall", "Arial", 8, false, black, 3},
        {"FooterLarge", "Arial", 12, false, black, 1},
        {"Footer", "Arial", 10, false, black, 2},
        {"FooterSmall", "Arial", 8, false, black, 3},
    };
    for (const Row& r : rows)
        addStyle(r.name, r.font, r.size, r.bold, false, r.colour, r.level);
}

void ReportWriter::setDefaultPageFrame()
{
    // The program's logo, bitmap 1001 of its resources; without it the
    // header has none and nothing is said.
    const QImage logo(QString::fromLatin1(logoResource));
    if (!logo.isNull())
        setLogo(logo);
    setPageHeaderLeft("Header", " " + Utils::productName() + " " + Utils::versionText());
    setPageNumbering("Header", 1, 2);
    std::string footer = "ZELK Limited - ";
    footer += makerWebAddress;
    setPageFooterLeft("FooterSmall", footer);
    // The time is formatted once, when the writer is constructed, so the stored footer text does
    // not change from page to page.
    setPageFooterRight("FooterSmall", Utils::formatDateTime("yyyy-mm-dd hh:nn:ss", Utils::now()));
}

bool ReportWriter::writeLinesOfFile(const std::string& path)
{
    std::error_code ec;
    std::vector<std::string> lines;
    // The file is read completely before the first line is written, so a failed read adds nothing
    // to the report.
    if (!std::filesystem::is_regular_file(path, ec) || !Utils::readTextLines(path, lines))
        return false;
    for (const std::string& line : lines)
        writeLine(line);
    return true;
}

void ReportWriter::insertPictureAsBitmap(const std::string& path, double scale, int alignment, bool advance)
{
    // A file that is missing or cannot be decoded gives a null image, and the picture is then left
    // out without a message.
    const QImage image(QString::fromStdString(path));
    if (!image.isNull())
        insertBitmap(image, scale, alignment, advance);
}

}  // namespace App
