#pragma once

// A rich edit's document used as a list of log lines.
//
// A line is a paragraph of the document; a document with no text holds no
// line. Texts are UTF-8 and are inserted as plain text. The QTextEdit forms
// act on the edit's document.

#include <string>
#include <string_view>

class QTextDocument;
class QTextEdit;

namespace Gui {

bool hasLogLines(const QTextDocument& document);
bool hasLogLines(const QTextEdit& edit);

// The last line, "" when the document holds none.
std::string lastLogLine(const QTextDocument& document);
std::string lastLogLine(const QTextEdit& edit);

// Adds the text as a new last line (the first line of an empty document).
void appendLogLine(QTextDocument& document, std::string_view text);
void appendLogLine(QTextEdit& edit, std::string_view text);

// Replaces the last line; on a document with no line the text becomes its
// first line.
void replaceLastLogLine(QTextDocument& document, std::string_view text);
void replaceLastLogLine(QTextEdit& edit, std::string_view text);

// The replacing half of the progress-line rule: replaces the last line and
// returns true when the document holds one and progressLineReplaces
// (LogStream.h) says so; otherwise changes nothing and returns false, and
// the caller appends the text as a line of its own.
bool applyProgressLine(QTextDocument& document, std::string_view text, int matchLength, int prefixLength);
bool applyProgressLine(QTextEdit& edit, std::string_view text, int matchLength, int prefixLength);

}  // namespace Gui
