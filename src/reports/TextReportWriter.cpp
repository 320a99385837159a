/*
 * Builds a report as a vector of lines and writes the file only in endDocument. beginDocument puts
 * the title block first and, with the outline enabled, remembers where the contents end; later
 * outline entries are inserted there while body text grows at the back. The flag lineComplete_
 * tells whether the last line is closed or the next writeText continues it. Call beginDocument
 * once before the body and endDocument once after it, since both add lines on every call.
 */
#include "reports/TextReportWriter.h"

#include "foundation/AtomicOutputFile.h"
#include "foundation/RtfDocument.h"
#include "foundation/StringUtils.h"
#include "foundation/TextEncoding.h"
#include "foundation/TextLineFile.h"

#include <QFile>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace App {

namespace {

const std::string doubleRule(80, '=');
const std::string singleRule(80, '-');
const std::string contentsRule(27, '-');
const std::string spacer(10, ' ');

bool isFile(const std::string& path)
{
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

}  // namespace

// Every line, the last included, ends in CR LF; no lines give an empty file.
bool saveTextLines(const std::string& path, const std::vector<std::string>& lines)
{
    std::string bytes;
    for (const std::string& line : lines) {
        bytes += Utils::toAnsi(line);
        bytes += "\r\n";
    }
    std::string reason;
    return Utils::writeWholeFile(path, bytes, reason);
}

TextReportWriter::TextReportWriter(std::string fileName) : ReportWriter(std::move(fileName)) {}

int TextReportWriter::inchesToPixels(double inches)
{
    // 8.3 inches are 796.8 pixels and give 796.
    return static_cast<int>(std::trunc(inches * 96.0));
}

double TextReportWriter::pixelsToInches(int pixels)
{
    return static_cast<double>(pixels / 96);
}

void TextReportWriter::beginDocument()
{
    writeLine(doubleRule);
    writeLine(headerLeft_.text + spacer + headerCentre_.text + spacer + headerRight_.text);
    // Counted after conversion to Windows-1252, where an accented letter is one byte as in the
    // file; its UTF-8 length would push the further header lines too far right.
    const int width = static_cast<int>(Utils::toAnsi(headerLeft_.text).size());
    for (const std::string* line : {&headerLine2_, &headerLine3_})
        if (!line->empty())
            writeLine(Utils::pad(" ", width, false) + spacer + *line);
    writeLine(doubleRule);
    for (int i = 0; i < 3; ++i)
        writeBlankLine();
    if (outline_) {
        writeLine(contentsRule);
        writeLine("TABLE OF CONTENTS");
        writeLine(contentsRule);
        writeBlankLine();
        // With no second or third header line this is 10: three title lines, three blanks, three
        // contents lines and a blank.
        contentsPosition_ = lines_.size();
    }
}

bool TextReportWriter::endDocument()
{
    if (outline_) {
        const std::vector<std::string> tail{"", contentsRule, "", "", ""};
        // The contents are closed only now because entries may arrive until the end; inserting at
        // the remembered position keeps the closing rule above the body.
        lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(contentsPosition_), tail.begin(), tail.end());
    }
    for (int i = 0; i < 3; ++i)
        writeBlankLine();
    writeLine(doubleRule);
    writeLine(footerLeft_.text + spacer + footerCentre_.text + spacer + footerRight_.text);
    writeLine(doubleRule);
    return saveTextLines(fileName_, lines_);
}

void TextReportWriter::beginSection()
{
    writeLine(singleRule);
}

void TextReportWriter::newPage(int force)
{
    if (force == 0)
        return;
    for (int i = 0; i < 3; ++i)
        writeBlankLine();
    writeLine(doubleRule);
    for (int i = 0; i < 3; ++i)
        writeBlankLine();
}

void TextReportWriter::writeText(const std::string& text)
{
    applyStyle(currentStyle_);
    // writeText "a", writeText "b", writeLine "c" give the lines "ab" and "c". The empty check
    // keeps back() from being called on an empty vector.
    if (lineComplete_ || lines_.empty())
        lines_.push_back(text);
    else
        lines_.back() += text;
    lineComplete_ = false;
}

void TextReportWriter::writeLine(const std::string& text)
{
    applyStyle(currentStyle_);
    lines_.push_back(text);
    lineComplete_ = true;
}

void TextReportWriter::writeBlankLine()
{
    // After writeText the first call merely ends the open line; a second one adds an empty line.
    if (lineComplete_)
        writeLine("");
    lineComplete_ = true;
}

bool TextReportWriter::insertTextFile(const std::string& path)
{
    return writeLinesOfFile(path);
}

bool TextReportWriter::insertRichTextFile(const std::string& path)
{
    if (!isFile(path))
        return false;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    const std::string text = bytes.str();
    // The content decides, not the file extension; anything that is not RTF is read again as plain
    // text lines.
    if (Utils::isRtf(text)) {
        for (const std::string& line : Utils::readRtf(text).lines())
            writeLine(line);
    } else {
        std::vector<std::string> read;
        Utils::readTextLines(path, read);
        for (const std::string& line : read)
            writeLine(line);
    }
    return true;
}

void TextReportWriter::threeEmptyLines()
{
    for (int i = 0; i < 3; ++i)
        writeLine("");
}

void TextReportWriter::insertPictureFile(const std::string&, double, int, bool)
{
    threeEmptyLines();
}

void TextReportWriter::insertBitmap(const QImage&, double, int, bool)
{
    threeEmptyLines();
}

QPainter* TextReportWriter::getCanvas()
{
    // Each call adds three lines, even though no painter is returned, so asking twice leaves six.
    threeEmptyLines();
    return nullptr;
}

void TextReportWriter::addOutlineEntry(const std::string& text, int level)
{
    const std::string entry = level == 2 ? "    " + text : text;
    // From position 10, a level 1 entry "A" lands at 10 and a level 2 entry "B", indented by four
    // blanks, at 11; the position then is 12. Moving it on keeps the entries in call order.
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(contentsPosition_), entry);
    ++contentsPosition_;
}

}  // namespace App
