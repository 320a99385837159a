/*
 * A top-level window around one QTextEdit that shows a log or a text file and lets the user
 * search, filter, edit, print and save it. New lines pass through filter_ first and reach the edit
 * only when it does not hold them back. The constructors share build, which creates the widgets
 * and ties menu items, dialogs and key events to the methods below. filePath_, plainText_ and
 * savesCopies_ decide where and in which format a save goes. Observers are told when the window
 * closes, hides instead of closing, or is destroyed unclosed.
 */
#include "gui/common/LogView.h"

#include "foundation/PathUtils.h"
#include "gui/common/FileDialogPaths.h"
#include "gui/common/FileDialogs.h"
#include "gui/common/FindDialogs.h"
#include "gui/common/LogLines.h"
#include "gui/common/MessageDialogs.h"
#include "gui/common/ModalRunner.h"
#include "gui/common/WaitCursor.h"

#include <QAction>
#include <QCloseEvent>
#include <QFont>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QStatusBar>
#include <QTextEdit>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace {

QString toQ(const std::string& text)
{
    return QString::fromStdString(text);
}

// The error_code form does not throw; a path that cannot be examined counts as missing, and so
// does a folder.
bool fileExists(const std::string& path)
{
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

}  // namespace

TLogView::TLogView(QWidget* owner)
    : QWidget(owner, Qt::Window)
{
    build();
}

TLogView::TLogView(QWidget* owner, bool plainText, const std::string& path)
    : QWidget(owner, Qt::Window)
{
    build();
    // Only names the file; this constructor reads nothing from it.
    setFileName(path);
    plainText_ = plainText;
}

TLogView::TLogView(QWidget* owner, bool plainText, bool askToSave, bool load, const std::string& path)
    : QWidget(owner, Qt::Window)
{
    build();
    setFileName(path);
    // The mode first, so that an RTF file loads as formatted text.
    plainText_ = plainText;
    loadFile(load);
    askToSave_ = askToSave;
}

void TLogView::build()
{
    setObjectName(QStringLiteral("LogView"));
    setWindowTitle(QStringLiteral("LogView"));
    // An accepted close deletes the object, so whoever keeps a pointer to it must drop it by then.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(752, 308);

    MainPanel = new QWidget(this);
    MainPanel->setObjectName(QStringLiteral("MainPanel"));
    MainPanel->setAutoFillBackground(true);
    QPalette white = MainPanel->palette();
    white.setColor(QPalette::Window, Qt::white);
    MainPanel->setPalette(white);
    auto* panelLayout = new QGridLayout(MainPanel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    // The label shares its grid cell with MainLog and is covered by it. It comes into view when
    // LogFilter::apply hides the edit during a long filter.
    auto* wait = new QLabel(QStringLiteral("Please wait"), MainPanel);
    wait->setAlignment(Qt::AlignCenter);
    panelLayout->addWidget(wait, 0, 0);

    MainLog = new QTextEdit(MainPanel);
    MainLog->setObjectName(QStringLiteral("MainLog"));
    // Pasted text arrives without its formatting. Loading RTF is not affected, as it writes to the
    // document directly.
    MainLog->setAcceptRichText(false);
    MainLog->setLineWrapMode(QTextEdit::NoWrap);
    MainLog->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    MainLog->setTabChangesFocus(false);
    QFont font(QStringLiteral("Courier New"), 9);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    MainLog->setFont(font);
    // toRtfDocument takes the font name and size of a saved file from the document's default font.
    MainLog->document()->setDefaultFont(font);
    QPalette text = MainLog->palette();
    text.setColor(QPalette::Text, Qt::black);
    // The selection stays visible when the edit loses the focus.
    text.setColor(QPalette::Inactive, QPalette::Highlight, text.color(QPalette::Active, QPalette::Highlight));
    text.setColor(QPalette::Inactive, QPalette::HighlightedText,
                  text.color(QPalette::Active, QPalette::HighlightedText));
    MainLog->setPalette(text);
    MainLog->setContextMenuPolicy(Qt::CustomContextMenu);
    MainLog->installEventFilter(this);
    // Key events arrive at the edit but mouse presses at its viewport, so eventFilter has to watch
    // both.
    MainLog->viewport()->installEventFilter(this);
    panelLayout->addWidget(MainLog, 0, 0);

    StatusBar = new QStatusBar(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    StatusBar->setSizeGripEnabled(false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(MainPanel, 1);
    layout->addWidget(StatusBar);

    FindDialog = new TFindDialog(this);
    ReplaceDialog = new TReplaceDialog(this);
    // Both dialogs share one search handler; the argument tells it whose phrase and options to
    // use.
    connect(FindDialog, &TFindDialog::findRequested, this, [this] { FindDialogFind(FindDialog); });
    connect(ReplaceDialog, &TFindDialog::findRequested, this, [this] { FindDialogFind(ReplaceDialog); });
    connect(ReplaceDialog, &TReplaceDialog::replaceRequested, this, [this] { ReplaceDialogReplace(); });
    connect(ReplaceDialog, &TReplaceDialog::replaceAllRequested, this, [this] { ReplaceDialogReplaceAll(); });

    OpenDialog = Gui::newFileDialog(this);
    OpenDialog->setObjectName(QStringLiteral("OpenDialog"));
    OpenDialog->setWindowTitle(QStringLiteral("Open File"));
    OpenDialog->setFileMode(QFileDialog::ExistingFile);
    Gui::setDialogFilter(*OpenDialog, fileFilter);
    SaveDialog = Gui::newFileDialog(this);
    SaveDialog->setObjectName(QStringLiteral("SaveDialog"));
    SaveDialog->setWindowTitle(QStringLiteral("Save File"));
    SaveDialog->setAcceptMode(QFileDialog::AcceptSave);
    SaveDialog->setFileMode(QFileDialog::AnyFile);
    // saveAs asks about overwriting itself, because it may still change the extension after the
    // dialog closes and the question must concern the final name.
    SaveDialog->setOption(QFileDialog::DontConfirmOverwrite, true);
    Gui::setDialogFilter(*SaveDialog, fileFilter);
    // Remembers which filter list the dialog holds, so that saveAs can tell whether it has to be
    // changed.
    saveFilter_ = fileFilter;
    connect(SaveDialog, &QFileDialog::filterSelected, this, [this] { applySaveFilterIndex(); });

    PopupMenu = new QMenu(this);
    PopupMenu->setObjectName(QStringLiteral("PopupMenu"));
    const auto add = [this](const char* name, const char* caption, auto handler) {
        connect(Gui::addMenuItem(*PopupMenu, name, caption), &QAction::triggered, this, handler);
    };
    add("PopupMenuFind", "Find", [this] { showFind(); });
    add("PopupMenuReplace", "Replace", [this] { showReplace(); });
    add("PopupMenuFilter", "Filter", [this] { filter(); });
    PopupMenu->addSeparator();
    add("PopupMenuSelectAll", "Select All", [this] { MainLog->selectAll(); });
    add("PopupMenuCopy", "Copy", [this] { MainLog->copy(); });
    add("PopupMenuPaste", "Paste", [this] { MainLog->paste(); });
    PopupMenu->addSeparator();
    add("PopupMenuPrint", "Print", [this] { print(); });
    add("PopupMenuSave", "Save", [this] {
        ReplaceDialog->close();
        save();
    });
    add("PopupMenuSaveAs", "Save As", [this] {
        ReplaceDialog->close();
        saveAs();
    });
    add("PopupMenuOpen", "Open", [this] { open(); });
    PopupMenu->addSeparator();
    add("PopupMenuClose", "Close", [this] { close(); });
    // Ctrl+S anywhere in the window.
    SaveAction = new QAction(QStringLiteral("Save"), this);
    SaveAction->setObjectName(QStringLiteral("SaveAction"));
    SaveAction->setShortcut(QKeySequence::Save);
    SaveAction->setShortcutContext(Qt::WindowShortcut);
    addAction(SaveAction);
    connect(SaveAction, &QAction::triggered, this, [this] { save(); });
    connect(MainLog, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu->popup(MainLog->mapToGlobal(at)); });
    // The position follows the caret wherever it moves (keys, clicks, new
    // lines), not only on the key and mouse events below.
    connect(MainLog, &QTextEdit::cursorPositionChanged, this, [this] { showCaretPosition(); });

    // Setting up must not count as an edit, or closing could ask to save an untouched view.
    MainLog->document()->setModified(false);
}

TLogView::~TLogView()
{
    // A window destroyed without being closed (with its owner, say) must
    // still silence the sinks that write into it.
    if (!closedTold_) {
        // The flag is shared with closeEvent, so a window that was really closed does not tell its
        // observers a second time here.
        closedTold_ = true;
        tellObservers();
    }
}

void TLogView::appendLine(const std::string& text)
{
    // True means that a filter is being built: the line is already in the filter's copy, and apply
    // shows it at the end. With a finished filter the line goes into the copy and, below, into the
    // edit too.
    if (filter_.lineAppended(text))
        return;
    Gui::appendLogLine(*MainLog, text);
    showLastLine();
}

void TLogView::replaceLastLine(const std::string& text, int matchLength, int prefixLength)
{
    if (filter_.progressLine(text, matchLength, prefixLength))
        return;
    // The filter has updated only its own copy. The rule is applied once more to the lines shown,
    // which may end in a different line than the copy.
    if (!Gui::applyProgressLine(*MainLog, text, matchLength, prefixLength))
        Gui::appendLogLine(*MainLog, text);
    showLastLine();
}

void TLogView::clear()
{
    MainLog->clear();
    // Drops the filter's copy as well; otherwise removing the filter would bring the cleared lines
    // back.
    filter_.cleared();
}

void TLogView::addObserver(TLogViewObserver* observer)
{
    // Observers are kept as plain pointers and are not owned: one that goes away before the view
    // has to call removeObserver. One added twice is told twice.
    observers_.push_back(observer);
}

void TLogView::removeObserver(TLogViewObserver* observer)
{
    // Takes out one entry at most; an unknown observer is ignored.
    const auto it = std::find(observers_.begin(), observers_.end(), observer);
    if (it != observers_.end())
        observers_.erase(it);
}

void TLogView::setFileName(const std::string& path)
{
    filePath_ = path;
    // Kept in step with filePath_; open and saveAs start their dialogs from this folder.
    fileFolder_ = path.empty() ? std::string() : Gui::folderPart(path);
}

void TLogView::setReadOnly(bool readOnly)
{
    MainLog->setReadOnly(readOnly);
}

void TLogView::scrollToTop()
{
    // A new cursor stands at position 0 and selects nothing, so a selection is dropped too.
    MainLog->setTextCursor(QTextCursor(MainLog->document()));
    MainLog->ensureCursorVisible();
}

void TLogView::loadFile(bool load)
{
    if (load) {
        const TWaitCursor wait;
        // The title changes only after a successful load. filePath_ stays as given even when
        // loading fails, so a later save still aims at it.
        if (fileExists(filePath_) && Gui::loadEdit(*MainLog, filePath_, plainText_))
            setWindowTitle(toQ(filePath_));
        else
            Gui::showError("Unable to find file: " + filePath_);
    }
    // Also reached with load false, when this is all the method does.
    MainLog->document()->setModified(false);
}

void TLogView::closeEvent(QCloseEvent* event)
{
    // When closing is not allowed the window only hides. closedTold_ stays false, so observers
    // hear of each such hide and once more when the window really ends.
    if (!closeAllowed_) {
        event->ignore();
        hide();
        tellObservers();
        return;
    }
    if (askToSave_ && MainLog->document()->isModified()) {
        raise();
        activateWindow();
        const Gui::MessageAnswer answer = Gui::showWarning("Save changes?", Gui::MessageButtons::YesNoCancel);
        // The window stays open on Cancel, and also on Yes when save returns false, for example
        // because the user left the save dialog. No closes without saving.
        if (answer == Gui::MessageAnswer::Cancel || (answer == Gui::MessageAnswer::Yes && !save())) {
            event->ignore();
            return;
        }
    }
    // Told while the window still exists, before the accepted event leads to its deletion.
    if (!closedTold_) {
        closedTold_ = true;
        tellObservers();
    }
    FindDialog->close();
    ReplaceDialog->close();
    event->accept();
}

void TLogView::tellObservers()
{
    // A copy, so that an observer may remove itself while it is told.
    const std::vector<TLogViewObserver*> observers = observers_;
    // An observer taken off the list by another one is still called in this round, so it must live
    // until the round is over.
    for (TLogViewObserver* observer : observers)
        observer->logViewClosed();
}

void TLogView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Keys such as F3 and Escape are caught on their way to MainLog, so it needs the focus.
    MainLog->setFocus();
    showCaretPosition();
}

void TLogView::showLastLine()
{
    // The caret follows the newest line, and the edit is repainted at once
    // so that progress shows even while the UI thread is busy. The view
    // keeps its left edge: a long line does not scroll the time stamps of
    // every line out of sight.
    MainLog->moveCursor(QTextCursor::End);
    MainLog->ensureCursorVisible();
    // Has to follow ensureCursorVisible, which may scroll right to reach the end of a long line.
    MainLog->horizontalScrollBar()->setValue(0);
    MainLog->viewport()->repaint();
}

void TLogView::showCaretPosition()
{
    StatusBar->showMessage(toQ(Gui::caretPositionText(*MainLog)));
}

void TLogView::showFind()
{
    // Each of the two dialogs closes the other before it appears.
    ReplaceDialog->close();
    FindDialog->show();
    FindDialog->raise();
}

void TLogView::showReplace()
{
    FindDialog->close();
    ReplaceDialog->show();
    ReplaceDialog->raise();
}

bool TLogView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == MainLog) {
        if (event->type() == QEvent::KeyPress) {
            // Escape acts twice: the press closes the dialogs, the release asks a filter under
            // construction to stop. apply clears that request when it begins, so an Escape with no
            // filter at work has no later effect.
            if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
                FindDialog->close();
                ReplaceDialog->close();
            }
            showCaretPosition();
        } else if (event->type() == QEvent::KeyRelease) {
            // F3 repeats the search with the find dialog's phrase and options, without opening it.
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Escape)
                filter_.requestAbort();
            else if (key->key() == Qt::Key_F3)
                FindDialogFind(FindDialog);
            else if (key->key() == Qt::Key_F && key->modifiers().testFlag(Qt::ControlModifier))
                showFind();
            else
                showCaretPosition();
        }
    } else if (watched == MainLog->viewport() && event->type() == QEvent::MouseButtonPress) {
        showCaretPosition();
    }
    // The base class returns false, so the keys and clicks looked at here still reach the edit.
    return QWidget::eventFilter(watched, event);
}

void TLogView::FindDialogFind(TFindDialog* dialog)
{
    Gui::FindOptions options;
    options.matchCase = dialog->matchCase();
    options.wholeWord = dialog->wholeWord();
    // A search from the replace dialog runs downwards in any case.
    options.down = dialog == ReplaceDialog ? true : dialog->down();
    if (Gui::findInEdit(*MainLog, dialog->findText(), options))
        showCaretPosition();
}

void TLogView::ReplaceDialogReplace()
{
    QTextCursor cursor = MainLog->textCursor();
    // Replaces only a selection that equals the phrase character for character, and does not go on
    // to the next hit; that takes another find request.
    if (cursor.hasSelection() && cursor.selectedText() == ReplaceDialog->findText()) {
        cursor.insertText(ReplaceDialog->replaceText());
        MainLog->setTextCursor(cursor);
    }
}

void TLogView::ReplaceDialogReplaceAll()
{
    Gui::FindOptions options;
    options.matchCase = ReplaceDialog->matchCase();
    options.wholeWord = ReplaceDialog->wholeWord();
    bool inSelection = false;
    const int count = Gui::replaceAllInEdit(*MainLog, ReplaceDialog->findText(), ReplaceDialog->replaceText(),
                                            options, inSelection);
    Gui::showInformation(Gui::replaceAllMessage(count, inSelection));
}

void TLogView::filter()
{
    // A formatted view keeps a clone of the document as its unfiltered copy, a plain one just the
    // text.
    filter_.run(this, *MainLog, !plainText_);
}

std::vector<std::string> TLogView::collectSaveExtensions(const std::string& filter)
{
    std::vector<std::string> result;
    for (const Gui::FileFilter& entry : Gui::parseFileFilter(filter)) {
        std::string patterns;
        for (std::size_t i = 0; i < entry.patterns.size(); ++i)
            patterns += (i ? ";" : "") + entry.patterns[i];
        // What follows the first "*." is kept: "*.txt" gives "txt" and "*.htm*" gives "htm*",
        // whose star saveAs removes later. "*.*" would give "*", which is no extension and is
        // skipped.
        const std::size_t at = patterns.find("*.");
        if (at == std::string::npos)
            continue;
        const std::string extension = patterns.substr(at + 2);
        // A place in this list is used as the place among the dialog's filters, so an entry
        // skipped here has to stand behind the ones that are kept.
        if (!extension.empty() && extension.front() != '*')
            result.push_back(extension);
    }
    return result;
}

void TLogView::applySaveFilterIndex()
{
    // Counted from 1, so 0 means that the selected filter was not found. A filter beyond the end
    // of saveExtensions_, such as a last one for all files, leaves the default suffix as it was.
    const int index = static_cast<int>(SaveDialog->nameFilters().indexOf(SaveDialog->selectedNameFilter())) + 1;
    if (index >= 1 && index <= static_cast<int>(saveExtensions_.size()))
        SaveDialog->setDefaultSuffix(toQ(saveExtensions_[static_cast<std::size_t>(index - 1)]));
}

bool TLogView::save()
{
    std::string error;
    // A view that saves copies goes to the dialog each time. For the others a failed write leads
    // there too, without a message, so that the user can pick another place.
    if (savesCopies_ || !Gui::saveEdit(*MainLog, filePath_, !plainText_, error))
        return saveAs();
    MainLog->document()->setModified(false);
    emit fileSaved(toQ(filePath_));
    return true;
}

std::string TLogView::saveFilterFor(const std::string& path)
{
    const std::string extension = Utils::extensionWithoutDot(path);
    const QString lower = toQ(extension).toLower();
    // A file of another type gets its own entry in front: for "data.csv" the list starts with "CSV
    // Files (*.csv)|*.csv|" and the usual types follow. The comparison ignores case, and a name
    // without an extension gets the usual types alone.
    if (extension.empty() || lower == QLatin1String("txt") || lower == QLatin1String("log") ||
        lower == QLatin1String("rtf"))
        return fileFilter;
    const std::string type = toQ(extension).toUpper().toStdString();
    return type + " Files (*." + extension + ")|*." + extension + "|" + fileFilter;
}

bool TLogView::saveAs()
{
    // 1. A copy starts in the folder its source names (the project's
    // reports), then where the last copy went.
    if (savesCopies_) {
        const std::string start = saveFolderSource_ ? saveFolderSource_() : std::string();
        // The folder is set only when the source names a different one than last time. If it names
        // the same one twice, the dialog stays where the user last went.
        if (!start.empty() && start != copyStartFolder_)
            SaveDialog->setDirectory(toQ(start));
        copyStartFolder_ = start;
    } else if (!filePath_.empty() && !saveDialogPrepared_) {
        // Done only before the first use of the dialog, which afterwards keeps its own folder and
        // name.
        SaveDialog->setDirectory(toQ(fileFolder_));
        // fileNameEdit is the name field inside Qt's own file dialog. A dialog without that widget
        // gets no proposed name.
        if (auto* edit = SaveDialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            edit->setText(toQ(Gui::namePart(filePath_)));
    }
    saveDialogPrepared_ = true;
    // 2. The view's own type first.
    const std::string filter = savesCopies_ ? std::string(fileFilter) : saveFilterFor(filePath_);
    // An unchanged list is not set again, which leaves the dialog's filters as they are.
    if (filter != saveFilter_) {
        Gui::setDialogFilter(*SaveDialog, filter);
        saveFilter_ = filter;
    }
    saveExtensions_ = collectSaveExtensions(filter);
    // 3. The type of the proposed name.
    const std::string proposed = Utils::extensionWithoutDot(Gui::dialogFileName(*SaveDialog));
    const QStringList filters = SaveDialog->nameFilters();
    // Runs from the end, so of two types with the same extension the later one is selected.
    // Without a match the dialog's selection stays.
    for (int i = static_cast<int>(saveExtensions_.size()) - 1; i >= 0; --i)
        if (saveExtensions_[static_cast<std::size_t>(i)] == proposed && i < filters.size()) {
            SaveDialog->selectNameFilter(filters[i]);
            break;
        }
    // Needed although filterSelected is connected: Qt emits that signal for the user's choices,
    // not for selectNameFilter.
    applySaveFilterIndex();
    // 4.
    if (Gui::execModal(*SaveDialog) != QDialog::Accepted)
        return false;
    std::string name = Gui::selectedFile(*SaveDialog);
    if (name.empty())
        return false;
    // 5. The chosen type's extension replaces the typed one.
    const int index = static_cast<int>(filters.indexOf(SaveDialog->selectedNameFilter())) + 1;
    // "run.log" saved under the type "txt" becomes "run.txt". Under a type that has no entry in
    // saveExtensions_ the typed name stays as it is.
    if (index >= 1 && index <= static_cast<int>(saveExtensions_.size())) {
        std::string extension = saveExtensions_[static_cast<std::size_t>(index - 1)];
        if (!extension.empty() && extension.back() == '*')
            extension.pop_back();
        name = Utils::removeExtension(name) + "." + extension;
        // Hands the final name back to the dialog, so that its next use proposes it.
        SaveDialog->selectFile(toQ(name));
    }
    // 6.
    if (fileExists(name) && Gui::showWarning(name + "\n\nOverwrite existing file?",
                                             Gui::MessageButtons::YesNo) != Gui::MessageAnswer::Yes)
        return false;
    // 7.
    const std::string extension = "." + Utils::extensionWithoutDot(name);
    // The final name decides the format before the view's mode does: a formatted view saved as
    // ".txt" loses its formatting, and a plain one saved as ".rtf" is written as RTF. Other
    // extensions follow plainText_.
    const bool asRtf = extension == ".rtf" ? true : extension == ".txt" ? false : !plainText_;
    std::string error;
    if (!Gui::saveEdit(*MainLog, name, asRtf, error)) {
        Gui::showError("Unable to save file:\n\n" + name);
        return false;
    }
    MainLog->document()->setModified(false);
    // After a copy the view keeps its own name and title; otherwise it now stands for the file
    // just written, and the next save goes there.
    if (!savesCopies_) {
        setFileName(name);
        setWindowTitle(toQ(filePath_));
    }
    // Carries the name written, which for a copy is not filePath_.
    emit fileSaved(toQ(name));
    return true;
}

void TLogView::open()
{
    ReplaceDialog->close();
    Gui::prepareOpenDialog(*OpenDialog, fileFolder_, {});
    if (Gui::execModal(*OpenDialog) != QDialog::Accepted)
        return;
    const std::string path = Gui::selectedFile(*OpenDialog);
    if (path.empty())
        return;
    // A trial opening before anything changes: on failure the title, the text and the file name
    // stay as they were. The temporary stream closes again at once.
    if (!std::ifstream(path, std::ios::binary)) {
        Gui::showError("Unable to open file:\n\n" + path);
        return;
    }
    setWindowTitle(toQ(path));
    {
        const TWaitCursor wait;
        Gui::loadEdit(*MainLog, path, plainText_);
    }
    MainLog->document()->setModified(false);
    // From here on save writes to the opened file, and the next open dialog starts in its folder.
    setFileName(path);
}

void TLogView::print()
{
    ReplaceDialog->close();
    // The file path serves as the name of the print job; true asks for the ten percent margins.
    Gui::printEdit(*MainLog, filePath_, true, this);
}
