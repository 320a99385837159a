#include "gui/common/LogView.h"

#include "gui/common/LogLines.h"

#include <QCloseEvent>
#include <QFont>
#include <QTextEdit>
#include <QVBoxLayout>

#include <algorithm>

TLogView::TLogView(QWidget* owner)
    : QWidget(owner, Qt::Window)
{
    setObjectName(QStringLiteral("LogView"));
    setWindowTitle(QStringLiteral("LogView"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(752, 308);

    MainLog = new QTextEdit(this);
    MainLog->setObjectName(QStringLiteral("MainLog"));
    MainLog->setAcceptRichText(false);
    MainLog->setLineWrapMode(QTextEdit::NoWrap);
    QFont font(QStringLiteral("Courier New"), 9);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    MainLog->setFont(font);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(MainLog);
}

TLogView::~TLogView()
{
    // A window destroyed without being closed (with its owner, say) must
    // still silence the sinks that write into it.
    tellObserversClosed();
}

void TLogView::appendLine(const std::string& text)
{
    Gui::appendLogLine(*MainLog, text);
    showLastLine();
}

void TLogView::replaceLastLine(const std::string& text, int matchLength, int prefixLength)
{
    if (!Gui::applyProgressLine(*MainLog, text, matchLength, prefixLength))
        Gui::appendLogLine(*MainLog, text);
    showLastLine();
}

void TLogView::clear()
{
    MainLog->clear();
}

void TLogView::addObserver(TLogViewObserver* observer)
{
    observers_.push_back(observer);
}

void TLogView::removeObserver(TLogViewObserver* observer)
{
    const auto it = std::find(observers_.begin(), observers_.end(), observer);
    if (it != observers_.end())
        observers_.erase(it);
}

void TLogView::closeEvent(QCloseEvent* event)
{
    tellObserversClosed();
    event->accept();
}

void TLogView::tellObserversClosed()
{
    if (observersTold_)
        return;
    observersTold_ = true;
    // A copy, so that an observer may remove itself while it is told.
    const std::vector<TLogViewObserver*> observers = observers_;
    for (TLogViewObserver* observer : observers)
        observer->logViewClosed();
}

void TLogView::showLastLine()
{
    // The caret follows the newest line, as the edit's line list does when
    // a line is written, and the edit is repainted at once so that progress
    // shows even while the UI thread is busy.
    MainLog->moveCursor(QTextCursor::End);
    MainLog->ensureCursorVisible();
    MainLog->viewport()->repaint();
}
