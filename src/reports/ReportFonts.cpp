/*
 * Looks up a style's font name in one small table to find the family that draws it, and builds the
 * matching QFont.
 */
#include "reports/ReportFonts.h"

#include <QFont>

namespace App {

namespace {

struct FontMapping {
    const char* styleFont;
    const char* family;
    bool monospace;
};

constexpr FontMapping kFonts[] = {
    {"Consolas", "Inconsolata", true},
};

const FontMapping* mappingOf(const std::string& styleFont)
{
    // The comparison is exact, including case; null tells the callers to keep the name as it is.
    for (const FontMapping& m : kFonts)
        if (styleFont == m.styleFont)
            return &m;
    return nullptr;
}

}  // namespace

std::string installedFontFamily(const std::string& styleFont)
{
    const FontMapping* m = mappingOf(styleFont);
    return m ? m->family : styleFont;
}

QFont styleFont(const Style& style)
{
    QFont font(QString::fromStdString(installedFontFamily(style.fontName)));
    const FontMapping* m = mappingOf(style.fontName);
    if (m && m->monospace) {
        // If the family is not installed, the hint steers Qt's substitution towards another
        // fixed-width font.
        font.setStyleHint(QFont::Monospace);
        font.setFixedPitch(true);
    }
    font.setPointSizeF(style.size);
    font.setBold(style.bold);
    font.setItalic(style.italic);
    return font;
}

}  // namespace App
