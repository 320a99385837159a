#pragma once

// A read-only log pane embedded in dialogs (project upload, update news).
//
// Appended lines scroll the pane to its end; a progress line that replaces
// the last line does not scroll. It offers find, the line filter, select
// all, copy, print and Ctrl+B, Ctrl+I, Ctrl+U on the selection. All
// operations run on the UI thread. The frame has no observers: its owner
// keeps it alive as long as anything writes into it.

#include "gui/common/LogTextOps.h"

#include <QWidget>

#include <string>

class QMenu;
class QStatusBar;
class QTextEdit;
class TFindDialog;

class TLogViewFrame : public QWidget {
    Q_OBJECT

public:
    // The frame fills parentPanel (the owner when no panel is given); title
    // and path name the print job.
    explicit TLogViewFrame(QWidget* owner = nullptr, const std::string& title = {}, const std::string& path = {},
                           QWidget* parentPanel = nullptr);

    QTextEdit* log() const { return Log; }

    // Adds the text as a new last line, then scrolls to the end.
    void appendLine(const std::string& text);

    // The progress-line rule of TLogView::replaceLastLine; an appended line
    // goes through appendLine.
    void replaceLastLine(const std::string& text, int matchLength, int prefixLength);

    void clear();

    // Caret to the start, nothing selected; the edit's setting for showing
    // the selection without focus is kept.
    void scrollToTop();
    // Caret after the last character, nothing selected, scrolled to the
    // bottom.
    void scrollToEnd();
    // With word wrap only the vertical scroll bar shows.
    void setWordWrap(bool wrap);

    void filter();
    void print();
    bool filtered() const { return filter_.filtered(); }
    TFindDialog* findDialog() const { return FindDialog; }
    QMenu* popupMenu() const { return PopupMenu; }
    // Find with the find dialog's text and options (also F3).
    void FindDialogFind();
    // Toggles bold (0), italic (1) or underline (2) of the selection.
    void toggleStyle(int style);

    // The print job's name: the program's title, " - " and the title.
    std::string printTitle() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTextEdit* Log = nullptr;
    QStatusBar* StatusBar = nullptr;
    QMenu* PopupMenu = nullptr;
    TFindDialog* FindDialog = nullptr;
    std::string title_;
    std::string path_;
    bool autoScroll_ = true;
    Gui::LogFilter filter_;
};
