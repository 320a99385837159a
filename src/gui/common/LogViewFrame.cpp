/*
 * Builds a read-only log pane with its own find dialog and popup menu, and keeps text, caret and
 * scroll position in step as lines arrive. New lines and progress lines are offered to the line
 * filter first, and only those it declines are written to the edit here. The popup menu and the
 * keys released in the edit work on the same find dialog, so a search shares one phrase and one
 * set of options.
 */
#include "gui/common/LogViewFrame.h"

#include "foundation/AppInfo.h"
#include "gui/common/FindDialogs.h"
#include "gui/common/FormPlacement.h"
#include "gui/common/LogLines.h"

#include <QKeyEvent>
#include <QLayout>
#include <QMenu>
#include <QScrollBar>
#include <QStatusBar>
#include <QTextEdit>
#include <QVBoxLayout>

TLogViewFrame::TLogViewFrame(QWidget* owner, const std::string& title, const std::string& path, QWidget* parentPanel)
    : QWidget(parentPanel ? parentPanel : owner)
    , title_(title)
    , path_(path)
{
    // Several frames may live on one form: no name of its own.
    setObjectName(QString());
    Gui::fillPanel(parentPanel, this);

    Log = new QTextEdit(this);
    Log->setObjectName(QStringLiteral("Log"));
    // This concerns text the user brings in; toggleStyle() can still set character formats from
    // code.
    Log->setAcceptRichText(false);
    Log->setReadOnly(true);
    QFont font(QStringLiteral("Tahoma"), 8);
    Log->setFont(font);
    // With this policy the edit emits customContextMenuRequested in place of its own menu, and the
    // last connection of the constructor opens PopupMenu.
    Log->setContextMenuPolicy(Qt::CustomContextMenu);
    // The focus sits in the edit, not in the frame, so the shortcuts have to be picked up in
    // eventFilter().
    Log->installEventFilter(this);

    StatusBar = new QStatusBar(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    StatusBar->hide();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Log, 1);
    layout->addWidget(StatusBar);

    FindDialog = new TFindDialog(this);
    connect(FindDialog, &TFindDialog::findRequested, this, [this] { FindDialogFind(); });

    PopupMenu = new QMenu(this);
    PopupMenu->setObjectName(QStringLiteral("PopupMenu"));
    const auto add = [this](const char* name, const char* caption, auto handler) {
        connect(Gui::addMenuItem(*PopupMenu, name, caption), &QAction::triggered, this, handler);
    };
    add("PopupMenuFind", "Find", [this] {
        FindDialog->show();
        FindDialog->raise();
    });
    add("PopupMenuFilter", "Filter", [this] { filter(); });
    PopupMenu->addSeparator();
    add("PopupMenuSelectAll", "Select All", [this] { Log->selectAll(); });
    add("PopupMenuCopy", "Copy", [this] { Log->copy(); });
    PopupMenu->addSeparator();
    add("PopupMenuPrint", "Print", [this] { print(); });
    connect(Log, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu->popup(Log->mapToGlobal(at)); });
}

void TLogViewFrame::appendLine(const std::string& text)
{
    // True means that the filter has dealt with the line: the edit is not written and the pane
    // does not scroll.
    if (filter_.lineAppended(text))
        return;
    Gui::appendLogLine(*Log, text);
    if (autoScroll_)
        scrollToEnd();
}

void TLogViewFrame::replaceLastLine(const std::string& text, int matchLength, int prefixLength)
{
    // With prefixLength 9 and matchLength 4, "10:00:02 Copy 20%" replaces "10:00:01 Copy 10%": the
    // nine characters of the time and its space are skipped and "Copy" agrees. When nothing is
    // replaced the text goes through appendLine(), which asks the filter again and scrolls.
    if (filter_.progressLine(text, matchLength, prefixLength))
        return;
    if (!Gui::applyProgressLine(*Log, text, matchLength, prefixLength))
        appendLine(text);
}

void TLogViewFrame::clear()
{
    Log->clear();
    filter_.cleared();
}

void TLogViewFrame::scrollToTop()
{
    // A new cursor stands at position 0 without a selection, so setting it also drops the old
    // selection.
    Log->setTextCursor(QTextCursor(Log->document()));
    Log->verticalScrollBar()->setValue(0);
}

void TLogViewFrame::scrollToEnd()
{
    // The caret moves first because the edit scrolls to show it, sideways too; the bar values set
    // afterwards then prevail.
    Log->moveCursor(QTextCursor::End);
    Log->verticalScrollBar()->setValue(Log->verticalScrollBar()->maximum());
    // The beginnings of the lines stay in view after a long one.
    Log->horizontalScrollBar()->setValue(0);
    Log->viewport()->update();
}

void TLogViewFrame::setWordWrap(bool wrap)
{
    Log->setLineWrapMode(wrap ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
    Log->setHorizontalScrollBarPolicy(wrap ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
}

void TLogViewFrame::filter()
{
    filter_.run(window(), *Log);
}

std::string TLogViewFrame::printTitle() const
{
    std::string result = Utils::applicationTitle({});
    if (!title_.empty())
        result += " - " + title_;
    return result;
}

void TLogViewFrame::print()
{
    Gui::printEdit(*Log, printTitle(), false, this);
}

void TLogViewFrame::FindDialogFind()
{
    // The options are read afresh on each call, so F3 follows what the dialog holds at that
    // moment.
    Gui::FindOptions options;
    options.matchCase = FindDialog->matchCase();
    options.wholeWord = FindDialog->wholeWord();
    options.down = FindDialog->down();
    Gui::findInEdit(*Log, FindDialog->findText(), options);
}

void TLogViewFrame::toggleStyle(int style)
{
    QTextCursor cursor = Log->textCursor();
    if (!cursor.hasSelection())
        return;
    // The selection has the style when its first character has it.
    QTextCharFormat change;
    // charFormat() reports the character before the cursor's position. For a selection from 4 to 9
    // this cursor ends at 5 and so reads character 4, the first one selected; left at 4 it could
    // read the character before the selection.
    QTextCursor first(Log->document());
    first.setPosition(cursor.selectionStart());
    first.setPosition(cursor.selectionStart() + 1, QTextCursor::KeepAnchor);
    const QTextCharFormat atStart = first.charFormat();
    if (style == 0)
        change.setFontWeight(atStart.fontWeight() >= QFont::Bold ? QFont::Normal : QFont::Bold);
    else if (style == 1)
        change.setFontItalic(!atStart.fontItalic());
    else
        change.setFontUnderline(!atStart.fontUnderline());
    // Merging changes just the property set above, so bold text that is made italic stays bold,
    // and a mixed selection becomes uniform. The cursor edits the document directly, which the
    // edit's read-only state does not prevent.
    cursor.mergeCharFormat(change);
    Log->setFocus();
}

bool TLogViewFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Log && event->type() == QEvent::KeyRelease) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Only the Ctrl flag is tested, so further modifiers such as Shift do not stop a shortcut.
        const bool control = key->modifiers().testFlag(Qt::ControlModifier);
        if (key->key() == Qt::Key_Escape) {
            FindDialog->close();
            filter_.requestAbort();
        } else if (key->key() == Qt::Key_F3) {
            FindDialogFind();
        } else if (control && key->key() == Qt::Key_F) {
            FindDialog->show();
            FindDialog->raise();
        } else if (control && key->key() == Qt::Key_B) {
            toggleStyle(0);
        } else if (control && key->key() == Qt::Key_I) {
            toggleStyle(1);
        } else if (control && key->key() == Qt::Key_U) {
            toggleStyle(2);
        }
    }
    // The key is not consumed here: the edit still gets the event after the shortcut has run.
    return QWidget::eventFilter(watched, event);
}
