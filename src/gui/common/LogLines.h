#pragma once

// A rich edit used as a list of log lines.
//
// A line is a paragraph of the edit; an edit with no text holds no line.
// Texts are UTF-8 and are inserted as plain text.

#include <string>
#include <string_view>

class QTextEdit;

namespace Gui {

bool hasLogLines(const QTextEdit& edit);

// The last line, "" when the edit holds none.
std::string lastLogLine(const QTextEdit& edit);

// Adds the text as a new last line (the first line of an empty edit).
void appendLogLine(QTextEdit& edit, std::string_view text);

// Replaces the last line; on an edit with no line the text becomes its
// first line.
void replaceLastLogLine(QTextEdit& edit, std::string_view text);

// The replacing half of the progress-line rule: replaces the last line and
// returns true when the edit holds one and progressLineReplaces (LogStream.h)
// says so; otherwise changes nothing and returns false, and the caller
// appends the text as a line of its own.
bool applyProgressLine(QTextEdit& edit, std::string_view text, int matchLength, int prefixLength);

}  // namespace Gui
