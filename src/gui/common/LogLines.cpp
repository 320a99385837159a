#include "gui/common/LogLines.h"

#include "foundation/LogStream.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

namespace Gui {
namespace {

QString toQString(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

bool hasLogLines(const QTextEdit& edit)
{
    return !edit.document()->isEmpty();
}

std::string lastLogLine(const QTextEdit& edit)
{
    if (!hasLogLines(edit))
        return {};
    return edit.document()->lastBlock().text().toStdString();
}

void appendLogLine(QTextEdit& edit, std::string_view text)
{
    // A cursor of its own leaves the user's selection alone.
    QTextCursor cursor(edit.document());
    const bool first = !hasLogLines(edit);
    cursor.movePosition(QTextCursor::End);
    if (!first)
        cursor.insertBlock();
    cursor.insertText(toQString(text));
}

void replaceLastLogLine(QTextEdit& edit, std::string_view text)
{
    QTextCursor cursor(edit.document()->lastBlock());
    cursor.movePosition(QTextCursor::StartOfBlock);
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    cursor.insertText(toQString(text));
}

bool applyProgressLine(QTextEdit& edit, std::string_view text, int matchLength, int prefixLength)
{
    if (hasLogLines(edit) && progressLineReplaces(lastLogLine(edit), text, matchLength, prefixLength)) {
        replaceLastLogLine(edit, text);
        return true;
    }
    return false;
}

}  // namespace Gui
