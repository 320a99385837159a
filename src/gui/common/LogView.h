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
#include <functional>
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

    // Writes filePath in the current mode (Save, Ctrl+S); on failure Save As
    // follows and its result is returned. The modified mark is cleared only
    // after a successful write.
    bool save();
    // Asks for a name and type, writes the file and makes it the view's.
    // The view's own type comes first in the dialog (a ".csv" file is
    // offered as CSV, not as text). False when cancelled, refused or when
    // the write failed (an error box names the path).
    bool saveAs();
    // A window that saves copies of its text (the main log): Save always
    // asks for a name, and the window keeps its caption and has no file of
    // its own afterwards.
    void setSavesCopies(bool copies) { savesCopies_ = copies; }
    // The folder Save As starts in while the window has no file of its own,
    // asked each time; a new answer replaces the last folder used.
    void setSaveFolderSource(std::function<std::string()> source) { saveFolderSource_ = std::move(source); }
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
    // The save dialog's filter for a file: its own type first when the
    // designed filter does not name it.
    static std::string saveFilterFor(const std::string& path);

    bool filtered() const { return filter_.filtered(); }
    TFindDialog* findDialog() const { return FindDialog; }
    TReplaceDialog* replaceDialog() const { return ReplaceDialog; }
    QMenu* popupMenu() const { return PopupMenu; }
    QFileDialog* saveDialog() const { return SaveDialog; }
    QAction* saveAction() const { return SaveAction; }

    // Find with the dialog's text and options (its find event, and F3).
    void FindDialogFind(TFindDialog* dialog);
    void ReplaceDialogReplace();
    void ReplaceDialogReplaceAll();

signals:
    // A save or Save As wrote the text to path.
    void fileSaved(const QString& path);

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
    QAction* SaveAction = nullptr;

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
    bool savesCopies_ = false;
    std::function<std::string()> saveFolderSource_;
    std::string copyStartFolder_;
    std::string saveFilter_;
};
