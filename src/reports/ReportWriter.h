#pragma once

// The one document-writing interface: every report is written through it
// without knowing the medium (PDF file, printed pages, rich text, plain
// text). A caller configures styles and the page frame, calls
// beginDocument, writes lines, headings, pictures and outline entries, and
// calls endDocument, which returns false when the document could not be
// completed (it throws nothing).
//
// Lengths are inches (doubles) and pixels (integers); inches become pixels
// by multiplying with the writer's dots per inch and truncating toward
// zero. Alignments are 0 left, 1 centre, 2 right. A line height is the
// height of "X" in the current font. One thread at a time.

#include "reports/ReportWriterDefinitions.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class QImage;
class QPainter;

namespace App {

class ReportWriter {
public:
    // One element of the page frame: its style name and its text.
    struct FrameText {
        std::string style;
        std::string text;
    };

    explicit ReportWriter(std::string fileName);
    virtual ~ReportWriter();
    ReportWriter(const ReportWriter&) = delete;
    ReportWriter& operator=(const ReportWriter&) = delete;

    virtual void setDocumentInfo(const std::string& author, const std::string& keywords,
                                 const std::string& subject, const std::string& title) = 0;
    virtual void beginDocument() = 0;
    virtual bool endDocument() = 0;
    virtual int inchesToPixels(double inches) = 0;
    virtual double pixelsToInches(int pixels) = 0;
    // 0 A0, 1 A1, 2 A2, 3 A3, any other A4; ignored by default.
    virtual void setPaperSize(int code);
    virtual void beginSection() = 0;
    virtual void newPage(int force) = 0;
    // 1 landscape, any other portrait.
    virtual void setPageOrientation(int orientation) = 0;
    virtual double getPageWidth() = 0;
    virtual double getPageHeight() = 0;
    // 10.0 whatever the text unless the writer measures.
    virtual double getTextWidth(const std::string& text);
    virtual void writeText(const std::string& text) = 0;
    virtual void writeHtmlText(const std::string& text);
    virtual void writeLink(const std::string& prefix, const std::string& linkText, const std::string& suffix,
                           const std::string& target);
    virtual void writeLine(const std::string& text) = 0;
    virtual void writeLines(const std::vector<std::string>& texts);
    virtual void writeBlankLine() = 0;
    virtual int getLinesLeftOnPage() = 0;
    virtual void setIndents(double left, double right);
    virtual void clearIndents();
    // False when the file does not exist.
    virtual bool insertTextFile(const std::string& path) = 0;
    virtual bool insertRichTextFile(const std::string& path) = 0;
    virtual bool supportsGraphics() = 0;
    virtual void insertPictureFile(const std::string& path, double scale, int alignment, bool advance) = 0;
    virtual void insertBitmap(const QImage& bitmap, double scale, int alignment, bool advance) = 0;
    // The current page's painter, owned by the writer; none without graphics.
    virtual QPainter* getCanvas() = 0;
    // Moves the writing position down to the given height of the body.
    virtual void moveDownTo(int heightPixels) = 0;
    virtual void drawRectangle(double x1, double y1, double x2, double y2);
    virtual void applyStyle(const std::string& name) = 0;
    // Level 1 or 2.
    virtual void addOutlineEntry(const std::string& text, int level) = 0;

    // Registers the style, replacing one of the same name.
    void addStyle(const std::string& name, const std::string& fontName, int size, bool bold, bool italic,
                  int colour, int level);
    // A copy of the named style; an unknown name is registered with the
    // default style first.
    Style findStyle(const std::string& name);
    void useStyle(const std::string& name);
    const std::string& currentStyleName() const { return currentStyle_; }
    // A blank line, the text in style "Heading<level>", a blank line; the
    // current style stays.
    void writeHeading(int level, const std::string& text);

    void setTopMargin(double inches) { topMargin_ = inches; }
    void setLeftMargin(double inches) { leftMargin_ = inches; }
    void setRightMargin(double inches) { rightMargin_ = inches; }
    void setBottomMargin(double inches) { bottomMargin_ = inches; }
    void setMargins(double inches);
    double getTopMargin() const { return topMargin_; }
    double getLeftMargin() const { return leftMargin_; }
    double getRightMargin() const { return rightMargin_; }
    double getBottomMargin() const { return bottomMargin_; }
    double getPrintableWidth();
    int getPrintableWidthPixels();
    int getPrintableHeightPixels();

    void setPageTopLine(const std::string& style, const std::string& text);
    void setPageHeaderLeft(const std::string& style, const std::string& text);
    void setPageHeader(const std::string& style, const std::string& text);
    void setPageHeaderLine2(const std::string& text);
    void setPageFooterLeft(const std::string& style, const std::string& text);
    void setPageFooterRight(const std::string& style, const std::string& text);
    // Position 0 none, 1 in the header, 2 in the footer.
    void setPageNumbering(const std::string& style, int position, int alignment);
    void setLogo(const QImage& logo);
    bool hasLogo() const;
    void setAlignment(int alignment) { alignment_ = alignment; }
    void enableOutline() { outline_ = true; }
    // addOutlineEntry while the outline is enabled.
    void addOutline(const std::string& text, int level);

    // The footer-left text in its current style.
    void setPageFooterText(const std::string& text) { setPageFooterLeft(footerLeft_.style, text); }
    void reserveSpaceAtPageBottom(int heightPixels) { moveDownTo(heightPixels); }

    const std::string& fileName() const { return fileName_; }

protected:
    // writeLine for each line of the text file; false when it does not
    // exist or cannot be read.
    bool writeLinesOfFile(const std::string& path);
    // The picture file placed as insertBitmap; nothing when it cannot be read.
    void insertPictureAsBitmap(const std::string& path, double scale, int alignment, bool advance);

    std::string fileName_;
    std::map<std::string, Style> styles_;
    std::string currentStyle_;
    double topMargin_ = 1.0;
    double leftMargin_ = 1.0;
    double rightMargin_ = 1.0;
    double bottomMargin_ = 1.0;
    FrameText headerLeft_;
    FrameText headerCentre_;
    std::string headerLine2_;
    std::string headerLine3_;
    FrameText headerRight_;
    FrameText footerLeft_;
    FrameText footerCentre_;
    FrameText footerRight_;
    FrameText pageTopLine_;
    std::string pageNumberStyle_;
    int pageNumberPosition_ = 0;
    int pageNumberAlignment_ = 0;
    std::unique_ptr<QImage> logo_;
    int alignment_ = 0;
    double leftIndent_ = 0.0;
    double rightIndent_ = 0.0;
    double currentX_ = 0.0;
    bool outline_ = false;

private:
    void addDefaultStyles();
    void setDefaultPageFrame();
};

// The maker's web address in the default page footer.
extern const char* const makerWebAddress;

// The resource path of the program's logo (bitmap 1001), 100 x 94 pixels,
// which the default page frame draws in the header.
inline constexpr const char* logoResource = ":/bitmaps/1001";

}  // namespace App
