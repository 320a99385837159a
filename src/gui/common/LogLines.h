#pragma once

// A rich edit used as a list of log lines, and the progress-line rule.
//
// A line is a paragraph of the edit; an edit with no text holds no line.
// Texts are UTF-8; positions and lengths count Unicode code points.

#include <string>
#include <string_view>

class QTextEdit;

namespace Gui {

// True when a progress line replaces the last line: always when matchLength
// is below 1; otherwise when the matchLength characters that follow the
// first prefixLength characters (fewer when a line ends first, none when it
// is no longer than the prefix) are the same in both lines, case-sensitive.
bool progressLineMatches(std::string_view lastLine, std::string_view text, int matchLength,
                         int prefixLength);

bool hasLogLines(const QTextEdit& edit);

// The last line, "" when the edit holds none.
std::string lastLogLine(const QTextEdit& edit);

// Adds the text as a new last line (the first line of an empty edit).
void appendLogLine(QTextEdit& edit, std::string_view text);

// Replaces the last line; on an edit with no line the text becomes its
// first line.
void replaceLastLogLine(QTextEdit& edit, std::string_view text);

// The replacing half of the progress-line rule: replaces the last line when
// the edit holds one and progressLineMatches says so, and returns true;
// otherwise changes nothing and returns false, and the caller appends the
// text as a line of its own.
bool applyProgressLine(QTextEdit& edit, std::string_view text, int matchLength, int prefixLength);

}  // namespace Gui
