/*
 * Builds a report as blocks at the end of a QTextDocument, each text carrying the format of the
 * current style, and converts the whole document to RTF bytes when there is a file to save. The
 * writing methods meet in append, which decides from two flags whether to open a new block:
 * lineComplete_ tells that the last line is finished, hasLines_ that there is a line to follow.
 * Work on the document goes through synchronize, while the caller's thread keeps the style and
 * does the file access.
 */
#include "reports/RTFWriter.h"

#include "reports/ReportFonts.h"
#include "reports/RtfTextDocument.h"

#include "foundation/AtomicOutputFile.h"
#include "foundation/RtfDocument.h"
#include "foundation/TextLineFile.h"
#include "foundation/UiDispatcher.h"

#include <QFile>
#include <QStringList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <cmath>
#include <filesystem>

namespace App {

namespace {

QTextCharFormat formatOf(const Style& style)
{
    QTextCharFormat format;
    // The style's own name first, so that a saved file names it; then the
    // installed family that draws it here.
    QStringList families{QString::fromStdString(style.fontName)};
    // Consolas gives the list Consolas, Inconsolata; Arial has no mapping and stays alone.
    const std::string installed = installedFontFamily(style.fontName);
    if (installed != style.fontName)
        families.append(QString::fromStdString(installed));
    format.setFontFamilies(families);
    format.setFontPointSize(style.size);
    format.setFontWeight(style.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(style.italic);
    format.setForeground(qColorOf(style.colour));
    return format;
}

const std::string sectionRule(40, '-');
const std::string pageRule(40, '=');

}  // namespace

RTFWriter::RTFWriter(QTextDocument* document, std::string fileName)
    : ReportWriter(std::move(fileName)), document_(document)
{
    if (!document_) {
        synchronize([this] {
            owned_ = std::make_unique<QTextDocument>();
            QFont font(QStringLiteral("Arial"));
            font.setPointSize(10);
            owned_->setDefaultFont(font);
        });
        document_ = owned_.get();
    }
    // A control's document may already hold text, and the first line written must then open a new
    // block instead of continuing the old text.
    synchronize([this] { hasLines_ = !document_->isEmpty(); });
    style_ = findStyle(currentStyle_);
}

RTFWriter::~RTFWriter()
{
    // Left to the member's own destructor, the document would be deleted on whichever thread
    // destroys the writer.
    if (owned_)
        synchronize([this] { owned_.reset(); });
}

int RTFWriter::inchesToPixels(double inches)
{
    return static_cast<int>(std::trunc(inches * 96.0));
}

double RTFWriter::pixelsToInches(int pixels)
{
    return static_cast<double>(pixels / 96);
}

void RTFWriter::applyStyle(const std::string&)
{
    // The argument is not needed: useStyle stores the name in currentStyle_ before it calls this
    // method.
    style_ = findStyle(currentStyle_);
}

void RTFWriter::append(const std::string& text, bool completeLine)
{
    synchronize([&] {
        QTextCursor cursor(document_);
        cursor.movePosition(QTextCursor::End);
        // A new line, unless the last one is open or the document is empty.
        if (lineComplete_ && hasLines_)
            cursor.insertBlock();
        hasLines_ = true;
        cursor.insertText(QString::fromStdString(text), formatOf(style_));
        // Inserting an empty text leaves no character to carry the format, so the block itself
        // takes it and the blank line keeps the style's font and size.
        if (text.empty())
            cursor.setBlockCharFormat(formatOf(style_));
    });
    lineComplete_ = completeLine;
}

void RTFWriter::writeText(const std::string& text)
{
    // Looking the style up again picks up a definition changed by addStyle since the last use.
    useStyle(currentStyle_);
    append(text, false);
}

void RTFWriter::writeLine(const std::string& text)
{
    useStyle(currentStyle_);
    // Closes a line that writeText left open, so this text gets a block of its own: writeText("a")
    // followed by writeLine("b") gives two lines, not "ab".
    lineComplete_ = true;
    append(text, true);
}

void RTFWriter::writeBlankLine()
{
    // After an open line this only ends that line; an empty block is added only when the last line
    // was already complete.
    if (lineComplete_)
        writeLine("");
    lineComplete_ = true;
}

void RTFWriter::beginSection()
{
    writeLine(sectionRule);
}

void RTFWriter::newPage(int)
{
    writeBlankLine();
    writeLine(pageRule);
    if (!pageTopLine_.text.empty()) {
        // A copy is needed, because useStyle overwrites currentStyle_.
        const std::string saved = currentStyle_;
        useStyle(pageTopLine_.style);
        writeLine(pageTopLine_.text);
        useStyle(saved);
    }
}

bool RTFWriter::insertTextFile(const std::string& path)
{
    // The lines take the current style.
    useStyle(currentStyle_);
    return writeLinesOfFile(path);
}

bool RTFWriter::insertRichTextFile(const std::string& path)
{
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        return false;
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const std::string bytes = file.readAll().toStdString();
    // A file without RTF content is inserted as plain lines in the current style.
    if (!Utils::isRtf(bytes))
        return insertTextFile(path);
    const Utils::RtfDocument rtf = Utils::readRtf(bytes);
    synchronize([&] {
        QTextCursor cursor(document_);
        cursor.movePosition(QTextCursor::End);
        // The last argument is the condition under which append opens a new block.
        insertRtf(cursor, rtf, lineComplete_ && hasLines_);
        hasLines_ = true;
    });
    lineComplete_ = true;
    return true;
}

void RTFWriter::threeEmptyLines()
{
    for (int i = 0; i < 3; ++i)
        writeLine("");
}

void RTFWriter::insertPictureFile(const std::string&, double, int, bool)
{
    threeEmptyLines();
}

void RTFWriter::insertBitmap(const QImage&, double, int, bool)
{
    threeEmptyLines();
}

QPainter* RTFWriter::getCanvas()
{
    // The caller gets the empty space but no painter, and has to test for null before drawing.
    threeEmptyLines();
    return nullptr;
}

bool RTFWriter::endDocument()
{
    if (fileName_.empty())
        return true;
    bool ok = false;
    try {
        std::string bytes;
        // Only the conversion needs the document and runs through synchronize; the file is written
        // on the caller's thread. An exception from either step becomes a false result.
        synchronize([&] { bytes = Utils::writeRtf(rtfOfDocument(*document_)); });
        // Only a complete file replaces the old one.
        std::string reason;
        ok = Utils::writeWholeFile(fileName_, bytes, reason);
    } catch (...) {
        ok = false;
    }
    return ok;
}

}  // namespace App
