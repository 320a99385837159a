#include "gui/common/LogViewFrame.h"

#include "gui/common/LogLines.h"

#include <QScrollBar>
#include <QTextEdit>
#include <QVBoxLayout>

TLogViewFrame::TLogViewFrame(QWidget* parent)
    : QWidget(parent)
{
    Log = new QTextEdit(this);
    Log->setObjectName(QStringLiteral("Log"));
    Log->setAcceptRichText(false);
    Log->setReadOnly(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Log);
}

void TLogViewFrame::appendLine(const std::string& text)
{
    Gui::appendLogLine(*Log, text);
    if (autoScroll_)
        scrollToEnd();
}

void TLogViewFrame::replaceLastLine(const std::string& text, int matchLength, int prefixLength)
{
    if (!Gui::applyProgressLine(*Log, text, matchLength, prefixLength))
        appendLine(text);
}

void TLogViewFrame::clear()
{
    Log->clear();
}

void TLogViewFrame::scrollToEnd()
{
    Log->moveCursor(QTextCursor::End);
    Log->verticalScrollBar()->setValue(Log->verticalScrollBar()->maximum());
    Log->viewport()->update();
}
