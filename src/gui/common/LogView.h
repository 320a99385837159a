#pragma once

// The program's text window: the main log window, a viewer and editor of
// text files, the format description window of the external-data frame and
// the report window of the CRS forms.
//
// It offers find, replace, a line filter, open, save as plain text or RTF,
// print and the caret position. All operations run on the UI thread.

#include "gui/common/LogTextOps.h"

#include <QPointer>
#include <QWidget>

#include <cstddef>
#include <string>
#include <vector>

class QAction;
class QCloseEvent;
class QFileDialog;
class QLabel;
class QMenu;
class QStatusBar;
class QTextEdit;
class TFindDialog;
class TReplaceDialog;

// Told when a log window closes or is hidden in place of closing; the
// window may be destroyed soon after a real close.
class TLogViewObserver {
public:
    virtual ~TLogViewObserver() = default;
    virtual void logViewClosed() = 0;
};

class TLogView : public QWidget {
    Q_OBJECT

public:
    // The main log window.
    explicit TLogView(QWidget* owner = nullptr);
    // A window of the file at path; plainText chooses the edit's mode.
    TLogView(QWidget* owner, bool plainText, const std::string& path);
    // The same, loading the file when load is set; askToSave makes closing
    // ask "Save changes?" when the text was modified.
    TLogView(QWidget* owner, bool plainText, bool askToSave, bool load, const std::string& path);
    ~TLogView() override;

    QTextEdit* mainLog() const { return MainLog; }

    // Adds the text as a new last line and repaints the edit at once.
    void appendLine(const std::string& text);

    // A progress line: replaces the last line when the matchLength
    // characters after the first prefixLength characters agree with it (or
    // always when matchLength is below 1), appends it otherwise. On an
    // empty log the text is appended.
    void replaceLastLine(const std::string& text, int matchLength, int prefixLength);

    void clear();

    // Observers are not owned; adding does not test for duplicates, and
    // removing takes out the first entry equal to the pointer.
    void addObserver(TLogViewObserver* observer);
    void removeObserver(TLogViewObserver* observer);
    std::size_t observerCount() const { return observers_.size(); }

    // False: a close request only hides the window and tells the observers.
    void setCloseAllowed(bool allowed) { closeAllowed_ = allowed; }
    bool closeAllowed() const { return closeAllowed_; }
    // The view's file and its folder.
    void setFileName(const std::string& path);
    const std::string& filePath() const { return filePath_; }
    const std::string& fileFolder() const { return fileFolder_; }
    void setReadOnly(bool readOnly);
    void scrollToTop();
    // Loads filePath when load is set ("Unable to find file: " + path when
    // it is missing); the edit ends unmodified either way.
    void loadFile(bool load);
    bool plainText() const { return plainText_; }
    void setPlainTextMode(bool plainText) { plainText_ = plainText; }

    // Writes filePath in the current mode; on failure Save As follows and
    // its result is returned. The modified mark is cleared only after a
    // successful write.
    bool save();
    // Asks for a name and type, writes the file and makes it the view's.
    // False when cancelled, refused or when the write failed (an error box
    // names the path).
    bool saveAs();
    // Asks for a file and loads it.
    void open();
    void print();
    // Asks for a phrase and shows only the lines holding it; cancelled, it
    // brings back the whole text.
    void filter();
    void showCaretPosition();

    // The extensions of the save dialog's filter ("txt", "LOG", "rtf").
    static std::vector<std::string> collectSaveExtensions(const std::string& filter);
    static constexpr const char* fileFilter =
        "Text Files (*.txt)|*.txt|Log Files (*.log)|*.LOG|Rich Text Files (*.rtf)|*.rtf|All Files (*.*)|*.*";

    bool filtered() const { return filter_.filtered(); }
    TFindDialog* findDialog() const { return FindDialog; }
    TReplaceDialog* replaceDialog() const { return ReplaceDialog; }
    QMenu* popupMenu() const { return PopupMenu; }
    QFileDialog* saveDialog() const { return SaveDialog; }

    // Find with the dialog's text and options (its find event, and F3).
    void FindDialogFind(TFindDialog* dialog);
    void ReplaceDialogReplace();
    void ReplaceDialogReplaceAll();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void tellObservers();
    void showLastLine();
    void showFind();
    void showReplace();
    void applySaveFilterIndex();

    QStatusBar* StatusBar = nullptr;
    QWidget* MainPanel = nullptr;
    QTextEdit* MainLog = nullptr;
    TFindDialog* FindDialog = nullptr;
    TReplaceDialog* ReplaceDialog = nullptr;
    QMenu* PopupMenu = nullptr;
    QFileDialog* OpenDialog = nullptr;
    QFileDialog* SaveDialog = nullptr;

    std::string filePath_;
    std::string fileFolder_;
    bool askToSave_ = false;
    bool closeAllowed_ = true;
    bool plainText_ = true;
    std::vector<std::string> saveExtensions_;
    Gui::LogFilter filter_;
    std::vector<TLogViewObserver*> observers_;
    bool closedTold_ = false;
    bool saveDialogPrepared_ = false;
};
