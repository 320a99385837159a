#pragma once

// The fonts that draw the report styles here. The styles name Windows
// fonts; this is the one place where such a name becomes the family that
// the set-up installs. "Consolas" becomes Inconsolata (Debian's
// fonts-inconsolata), a monospace half an em wide (Consolas: 0.55 em), so
// that a line laid out for Consolas fits the same width: 81 characters at
// 11 points take 6.2 inches of the 7.27 inches of a portrait A4 line.
// A name without a mapping is kept (fontconfig draws "Arial" with the
// metric-compatible Liberation Sans of fonts-liberation2).

#include "reports/ReportWriterDefinitions.h"

#include <string>

class QFont;

namespace App {

// The family that draws the font named by a style.
std::string installedFontFamily(const std::string& styleFont);
// The font of a style: family, size in points, bold and italic; a
// monospace hint for the fixed-width families.
QFont styleFont(const Style& style);

}  // namespace App
