/*
 * Translates in both directions between Qt text documents and the RTF model, one block to one
 * paragraph and one fragment to one run. Both directions treat an empty font name, a size of 0 and
 * a missing colour in a run as "the document's default", so a change to one must be matched in the
 * other.
 */
#include "reports/RtfTextDocument.h"

#include <QColor>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <cmath>

namespace App {

// Red is the low byte: 0x336699 gives red 0x99, green 0x66, blue 0x33.
QColor qColorOf(int bgr)
{
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

namespace {

int bgrOf(const QColor& colour)
{
    return colour.red() | (colour.green() << 8) | (colour.blue() << 16);
}

QString familyOf(const QTextCharFormat& format, const QFont& fallback)
{
    const QStringList families = format.fontFamilies().toStringList();
    return families.isEmpty() ? fallback.family() : families.front();
}

QTextCharFormat formatOf(const Utils::RtfRun& run, const Utils::RtfDocument& rtf)
{
    QTextCharFormat format;
    format.setFontFamilies({QString::fromStdString(run.fontName.empty() ? rtf.fontName : run.fontName)});
    // Sizes are in half points, so 21 becomes 10.5 points; when neither run nor document has a
    // size, none is set.
    const int half = run.sizeHalfPoints > 0 ? run.sizeHalfPoints : rtf.fontSizeHalfPoints;
    if (half > 0)
        format.setFontPointSize(half / 2.0);
    format.setFontWeight(run.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(run.italic);
    format.setFontUnderline(run.underline);
    format.setForeground(run.hasColour ? qColorOf(static_cast<int>(run.colour)) : QColor(Qt::black));
    return format;
}

}  // namespace

Utils::RtfDocument rtfOfDocument(const QTextDocument& document)
{
    Utils::RtfDocument rtf;
    const QFont font = document.defaultFont();
    rtf.fontName = font.family().toStdString();
    // A font sized in pixels has a point size of -1; 20 half points, that is 10 points, stand in
    // for it.
    const int size = font.pointSizeF() > 0 ? static_cast<int>(std::lround(font.pointSizeF() * 2)) : 20;
    rtf.fontSizeHalfPoints = size;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // An empty block still gives a paragraph, without runs, so blank lines survive.
        Utils::RtfParagraph paragraph;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            const QTextCharFormat format = fragment.charFormat();
            Utils::RtfRun run;
            run.text = fragment.text().replace(QChar::Nbsp, QLatin1Char(' ')).toStdString();
            // Qt's DemiBold (600) lies below Bold (700) and is saved as normal weight.
            run.bold = format.fontWeight() >= QFont::Bold;
            run.italic = format.fontItalic();
            run.underline = format.fontUnderline();
            const QString family = familyOf(format, font);
            if (family != font.family())
                run.fontName = family.toStdString();
            // fontPointSize() is 0 when unset, so only a size the fragment sets itself is
            // compared: 12.5 points give 25 against a default of 20 and are kept.
            if (format.hasProperty(QTextFormat::FontPointSize)) {
                const int half = static_cast<int>(std::lround(format.fontPointSize() * 2));
                if (half != size)
                    run.sizeHalfPoints = half;
            }
            // Black is left out because formatOf gives a run without colour black again.
            if (format.foreground().style() != Qt::NoBrush && format.foreground().color() != QColor(Qt::black)) {
                run.hasColour = true;
                run.colour = static_cast<TColor>(bgrOf(format.foreground().color()));
            }
            paragraph.runs.push_back(std::move(run));
        }
        rtf.paragraphs.push_back(std::move(paragraph));
    }
    return rtf;
}

void insertRtf(QTextCursor& cursor, const Utils::RtfDocument& rtf, bool newBlockFirst)
{
    bool first = true;
    for (const Utils::RtfParagraph& paragraph : rtf.paragraphs) {
        // Three paragraphs make two new blocks, or three with newBlockFirst; otherwise the first
        // one continues the cursor's own block.
        if (!first || newBlockFirst)
            cursor.insertBlock();
        first = false;
        for (const Utils::RtfRun& run : paragraph.runs)
            cursor.insertText(QString::fromStdString(run.text), formatOf(run, rtf));
    }
}

}  // namespace App
