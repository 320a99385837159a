#pragma once

// A read-only log pane embedded in dialogs.

#include <QWidget>

#include <string>

class QTextEdit;

// A frame with the rich edit Log. Appended lines scroll the pane to its
// end; a progress line that replaces the last line does not scroll. All
// operations run on the UI thread. The frame has no observers: its owner
// keeps it alive as long as anything writes into it.
class TLogViewFrame : public QWidget {
    Q_OBJECT

public:
    explicit TLogViewFrame(QWidget* parent = nullptr);

    QTextEdit* log() const { return Log; }

    // Adds the text as a new last line, then scrolls to the end.
    void appendLine(const std::string& text);

    // The progress-line rule of TLogView::replaceLastLine; an appended line
    // goes through appendLine.
    void replaceLastLine(const std::string& text, int matchLength, int prefixLength);

    void clear();

    // Caret after the last character, nothing selected, scrolled to the
    // bottom.
    void scrollToEnd();

private:
    QTextEdit* Log = nullptr;
    bool autoScroll_ = true;
};
