#pragma once

// What the log window and the log frame do with their rich edit: find,
// replace all, the line filter with its unfiltered copy, the caret position
// text, loading, saving (plain text or RTF) and printing. UI thread only.

#include "foundation/RtfDocument.h"

#include <QStringList>

#include <memory>
#include <string>
#include <string_view>

class QAction;
class QMenu;
class QTextDocument;
class QTextEdit;
class QWidget;

namespace Gui {

struct FindOptions {
    bool matchCase = false;
    bool wholeWord = false;
    bool down = true;
};

// Position of the next hit in text: down, the first at or after from; up,
// the last that ends at or before from. -1 when none (or the phrase is
// empty).
qsizetype findInText(const QString& text, const QString& phrase, qsizetype from, const FindOptions& options);

// Searches the edit from its selection (down from its end, up from its
// start) and selects the hit; false, nothing changed, when there is none.
bool findInEdit(QTextEdit& edit, const QString& phrase, const FindOptions& options);

// Replaces every occurrence inside the selection, or in the whole text when
// nothing is selected (the caret then goes to the start); returns the
// count. inSelection tells which.
int replaceAllInEdit(QTextEdit& edit, const QString& phrase, const QString& replacement,
                     const FindOptions& options, bool& inSelection);
// "3 replacements made throughout document".
std::string replaceAllMessage(int count, bool inSelection);

// "Line: 3  Col: 7" for the caret of the edit (both counted from 1).
std::string caretPositionText(const QTextEdit& edit);

// The line filter of a log edit. The unfiltered text stays in memory while a
// filter is shown; lines that arrive meanwhile go into it too, so removing
// the filter brings everything back.
class LogFilter {
public:
    LogFilter();
    ~LogFilter();
    LogFilter(const LogFilter&) = delete;
    LogFilter& operator=(const LogFilter&) = delete;

    bool filtered() const { return filtered_; }
    bool running() const { return running_; }
    void requestAbort() { abortRequested_ = true; }

    // Asks for the phrase ("Filter", "Type filter phrase (cancel to remove
    // filter):", "Case sensitive") with the owner, then filters the edit,
    // hiding it meanwhile; cancelled, it removes a shown filter. With
    // keepFormatting the unfiltered copy keeps the text's formatting (a
    // rich-text edit); otherwise it is the plain text, which is much faster
    // to keep.
    void run(QWidget* owner, QTextEdit& edit, bool keepFormatting = false);
    // Filters with a known phrase (what run does once it has one).
    void apply(QTextEdit& edit, const QString& phrase, bool caseSensitive, bool keepFormatting = false);
    // Brings back the unfiltered text.
    void remove(QTextEdit& edit);

    // Call these as the edit's lines change; they return true when the
    // caller must not touch the edit itself (a filter is being built).
    bool lineAppended(std::string_view text);
    bool progressLine(std::string_view text, int matchLength, int prefixLength);
    void cleared();

private:
    void appendToBackup(const QString& line);

    std::unique_ptr<QTextDocument> backup_;
    QString plainBackup_;
    QStringList arrived_;
    bool filtered_ = false;
    bool running_ = false;
    bool abortRequested_ = false;
};

// The edit's text as paragraphs of formatted runs, and back.
Utils::RtfDocument toRtfDocument(const QTextDocument& document);
void setRtfDocument(QTextDocument& document, const Utils::RtfDocument& rtf);

// Loads the file: RTF (unless plainText) or text (UTF-8, else
// Windows-1252). False, edit unchanged, when the file cannot be read.
bool loadEdit(QTextEdit& edit, const std::string& path, bool plainText);
// Writes the text as RTF or as Windows-1252 lines ended by CR LF. False,
// with the reason in errorText, when the file cannot be written.
bool saveEdit(const QTextEdit& edit, const std::string& path, bool asRtf, std::string& errorText);

// Appends an item named name to the menu.
QAction* addMenuItem(QMenu& menu, const char* name, const char* caption);

// Asks for a printer and prints the edit's text with the title as the job's
// name; with tenPercentMargins the printed area is the middle 80 % of the
// page both ways.
void printEdit(QTextEdit& edit, const std::string& title, bool tenPercentMargins, QWidget* parent);

}  // namespace Gui
