/*
 * Keeps a log in a QTextDocument, one block per line, and adds, reads or rewrites its last line.
 * The QTextEdit forms hand the edit's document to the QTextDocument forms, where the work is done.
 * applyProgressLine only rewrites; when it returns false the caller still has to append.
 */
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

bool hasLogLines(const QTextDocument& document)
{
    // An empty text appended to an empty document adds no line: the next append fills the same
    // first block.
    return !document.isEmpty();
}

bool hasLogLines(const QTextEdit& edit)
{
    return hasLogLines(*edit.document());
}

std::string lastLogLine(const QTextDocument& document)
{
    if (!hasLogLines(document))
        return {};
    return document.lastBlock().text().toStdString();
}

std::string lastLogLine(const QTextEdit& edit)
{
    return lastLogLine(*edit.document());
}

void appendLogLine(QTextDocument& document, std::string_view text)
{
    // A cursor of its own leaves the user's selection alone.
    QTextCursor cursor(&document);
    // Asked before the insert: an empty document already has one block, which takes the first
    // line, so a block is added only from the second line on.
    const bool first = !hasLogLines(document);
    cursor.movePosition(QTextCursor::End);
    if (!first)
        cursor.insertBlock();
    cursor.insertText(toQString(text));
}

void appendLogLine(QTextEdit& edit, std::string_view text)
{
    appendLogLine(*edit.document(), text);
}

void replaceLastLogLine(QTextDocument& document, std::string_view text)
{
    QTextCursor cursor(document.lastBlock());
    // The selection stops short of the block's end mark, so the new text goes into the same block.
    cursor.movePosition(QTextCursor::StartOfBlock);
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    cursor.insertText(toQString(text));
}

void replaceLastLogLine(QTextEdit& edit, std::string_view text)
{
    replaceLastLogLine(*edit.document(), text);
}

bool applyProgressLine(QTextDocument& document, std::string_view text, int matchLength, int prefixLength)
{
    if (hasLogLines(document) && progressLineReplaces(lastLogLine(document), text, matchLength, prefixLength)) {
        replaceLastLogLine(document, text);
        return true;
    }
    return false;
}

bool applyProgressLine(QTextEdit& edit, std::string_view text, int matchLength, int prefixLength)
{
    return applyProgressLine(*edit.document(), text, matchLength, prefixLength);
}

}  // namespace Gui
