/*
 * Works on the text of a rich edit on behalf of the log windows. Searching is done on a plain
 * QString copy, and the hits are used as cursor positions in the document. LogFilter keeps the
 * whole text aside while the edit shows a part of it: apply takes the copy, lineAppended and
 * progressLine keep it up to date, and remove puts it back. Loading and saving convert between
 * files and the document, formatted text by way of Utils::RtfDocument.
 */
#include "gui/common/LogTextOps.h"

#include "foundation/LogStream.h"
#include "foundation/TextEncoding.h"
#include "gui/common/FormPlacement.h"
#include "gui/common/InputDialogs.h"
#include "gui/common/LogLines.h"
#include "gui/common/ModalRunner.h"
#include "gui/common/WaitCursor.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <fstream>
#include <iterator>

namespace Gui {
namespace {

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// The text's start and end count as word borders. In "log_1 log" the phrase "log" is no whole word
// at 0, since '_' is a word character, but it is one at 6.
bool isWholeWordAt(const QString& text, qsizetype at, qsizetype length)
{
    return (at == 0 || !isWordChar(text.at(at - 1)))
        && (at + length >= text.size() || !isWordChar(text.at(at + length)));
}

QString toQ(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

qsizetype findInText(const QString& text, const QString& phrase, qsizetype from, const FindOptions& options)
{
    if (phrase.isEmpty())
        return -1;
    const Qt::CaseSensitivity cs = options.matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    if (options.down) {
        // A rejected hit moves the search on by one character, not by the phrase's length, so
        // overlapping hits are tried too.
        for (qsizetype at = text.indexOf(phrase, from, cs); at >= 0; at = text.indexOf(phrase, at + 1, cs))
            if (!options.wholeWord || isWholeWordAt(text, at, phrase.size()))
                return at;
        return -1;
    }
    // Up: hits that end at or before from, nearest first.
    for (qsizetype n = from - phrase.size(); n >= 0; --n) {
        // n is the largest start whose hit still ends by from: with from 10 and a phrase of 3
        // characters the first try is at 7. The loop ends before n turns negative, because QString
        // counts a negative start from the end of the text.
        n = text.lastIndexOf(phrase, n, cs);
        if (n < 0)
            return -1;
        if (!options.wholeWord || isWholeWordAt(text, n, phrase.size()))
            return n;
    }
    return -1;
}

bool findInEdit(QTextEdit& edit, const QString& phrase, const FindOptions& options)
{
    const TWaitCursor wait;
    const QTextCursor selection = edit.textCursor();
    const QString text = edit.document()->toPlainText();
    // Starting outside the selection means that the hit selected last time is not found again.
    const qsizetype from = options.down ? selection.selectionEnd() : selection.selectionStart();
    const qsizetype hit = findInText(text, phrase, from, options);
    if (hit < 0)
        return false;
    QTextCursor cursor(edit.document());
    // toPlainText gives one character per document position, with a line feed for a block break,
    // so the index can serve as a cursor position.
    cursor.setPosition(static_cast<int>(hit));
    cursor.setPosition(static_cast<int>(hit + phrase.size()), QTextCursor::KeepAnchor);
    edit.setFocus();
    edit.setTextCursor(cursor);
    return true;
}

int replaceAllInEdit(QTextEdit& edit, const QString& phrase, const QString& replacement,
                     const FindOptions& options, bool& inSelection)
{
    QTextCursor selection = edit.textCursor();
    // Set before any return, so the caller can word its message even when nothing is replaced.
    inSelection = selection.hasSelection();
    QString text = edit.document()->toPlainText();
    qsizetype position = 0;
    qsizetype rangeEnd = text.size();
    if (inSelection) {
        position = selection.selectionStart();
        rangeEnd = selection.selectionEnd();
    } else {
        QTextCursor start(edit.document());
        edit.setTextCursor(start);
    }
    if (phrase.isEmpty())
        return 0;
    // Replacing runs from top to bottom, whatever direction the caller's options name.
    FindOptions down = options;
    down.down = true;
    int count = 0;
    QTextCursor cursor(edit.document());
    // The edit block makes all the replacements a single undo step.
    cursor.beginEditBlock();
    for (;;) {
        const qsizetype hit = findInText(text, phrase, position, down);
        // A hit that starts inside the range but ends beyond it is left alone.
        if (hit < 0 || hit + phrase.size() > rangeEnd)
            break;
        cursor.setPosition(static_cast<int>(hit));
        cursor.setPosition(static_cast<int>(hit + phrase.size()), QTextCursor::KeepAnchor);
        cursor.insertText(replacement);
        // The copy is changed along with the document so that positions keep matching, and the
        // range grows or shrinks with it. Replacing "ab" by "abc" in a selected "abab" at 0 to 4:
        // after the hit at 0 the range ends at 5 and the search goes on at 3, behind the inserted
        // text, which is therefore not searched again.
        text.replace(hit, phrase.size(), replacement);
        rangeEnd += replacement.size() - phrase.size();
        position = hit + replacement.size();
        ++count;
    }
    cursor.endEditBlock();
    return count;
}

std::string replaceAllMessage(int count, bool inSelection)
{
    return std::to_string(count) + " " + (count == 1 ? "replacement" : "replacements") + " made "
         + (inSelection ? "throughout selection" : "throughout document");
}

std::string caretPositionText(const QTextEdit& edit)
{
    const QTextCursor cursor = edit.textCursor();
    // With a selection this is its first position, whichever end the caret is at.
    const int start = cursor.selectionStart();
    const QTextBlock block = edit.document()->findBlock(start);
    const int line = block.isValid() ? block.blockNumber() : 0;
    const int column = block.isValid() ? start - block.position() : 0;
    return "Line: " + std::to_string(line + 1) + "  Col: " + std::to_string(column + 1);
}

// Defined here because the header only declares QTextDocument, and the unique_ptr member needs the
// full type to destroy it.
LogFilter::LogFilter() = default;
LogFilter::~LogFilter() = default;

void LogFilter::run(QWidget* owner, QTextEdit& edit, bool keepFormatting)
{
    const DialogResult answer = inputFilterPhrase(owner, "Filter", "Type filter phrase (cancel to remove filter):",
                                                  "", "Case sensitive", false);
    if (!answer.accepted) {
        remove(edit);
        return;
    }
    apply(edit, QString::fromStdString(answer.value1), answer.ticked, keepFormatting);
}

void LogFilter::remove(QTextEdit& edit)
{
    // A filter uses one of two copies: backup_ when the formatting was to be kept, otherwise
    // plainBackup_. With no filter shown the edit is left untouched.
    if (filtered_ && backup_) {
        QTextCursor cursor(edit.document());
        edit.document()->clear();
        cursor.insertFragment(QTextDocumentFragment(backup_.get()));
    } else if (filtered_) {
        edit.setPlainText(plainBackup_);
    }
    if (filtered_)
        edit.setTextCursor(QTextCursor(edit.document()));
    backup_.reset();
    plainBackup_.clear();
    filtered_ = false;
}

void LogFilter::apply(QTextEdit& edit, const QString& phrase, bool caseSensitive, bool keepFormatting)
{
    const TWaitCursor wait;
    const QString text = edit.document()->toPlainText();
    // The copy is taken by the first filter only. A second one works on the lines still shown and
    // so narrows them: filtering by "disk" and then by "full" leaves lines with both, and remove
    // still returns to the whole text.
    if (!filtered_) {
        if (keepFormatting)
            backup_.reset(edit.document()->clone());
        else
            plainBackup_ = text;
    }
    filtered_ = true;
    // Hidden while it is rebuilt, so that nothing repaints per line.
    edit.setVisible(false);
    const QStringList lines = text.split(QLatin1Char('\n'));
    // Filtering changes what is shown, not whether the text counts as edited, so the mark is saved
    // and put back after the rebuild.
    const bool wasModified = edit.document()->isModified();
    edit.clear();
    abortRequested_ = false;
    running_ = true;
    arrived_.clear();
    QStringList kept;
    const Qt::CaseSensitivity cs = caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    QElapsedTimer sinceEvents;
    sinceEvents.start();
    for (const QString& line : lines) {
        // Log lines and Escape get through while a long filter runs.
        if (sinceEvents.elapsed() >= 50) {
            // Handlers that run in here may call lineAppended, progressLine or requestAbort on
            // this same object, so filtered_ and running_ have to be set before the loop.
            QCoreApplication::processEvents();
            sinceEvents.restart();
        }
        // Stopping early keeps the matches found so far; the unfiltered copy was taken before the
        // loop and does not suffer.
        if (abortRequested_)
            break;
        // An empty phrase keeps no line, although QString::contains would find it in every one.
        if (!phrase.isEmpty() && line.contains(phrase, cs))
            kept.append(line);
    }
    running_ = false;
    // Lines that came in meanwhile are shown whether or not they contain the phrase.
    kept.append(arrived_);
    arrived_.clear();
    edit.setPlainText(kept.join(QLatin1Char('\n')));
    edit.document()->setModified(wasModified);
    edit.setVisible(true);
    edit.setTextCursor(QTextCursor(edit.document()));
}

void LogFilter::appendToBackup(const QString& line)
{
    if (backup_) {
        appendLogLine(*backup_, line.toStdString());
        return;
    }
    // The line feed stands between lines, so the first line gets none.
    if (!plainBackup_.isEmpty())
        plainBackup_ += QLatin1Char('\n');
    plainBackup_ += line;
}

bool LogFilter::lineAppended(std::string_view text)
{
    if (!filtered_)
        return false;
    appendToBackup(toQ(text));
    if (running_)
        arrived_.append(toQ(text));
    // Once the filter is built this is false, and the caller adds the line to the edit as usual,
    // unfiltered.
    return running_;
}

bool LogFilter::progressLine(std::string_view text, int matchLength, int prefixLength)
{
    if (!filtered_)
        return false;
    if (backup_) {
        if (!applyProgressLine(*backup_, text, matchLength, prefixLength))
            appendLogLine(*backup_, text);
    } else {
        // Without a line feed lastBreak is -1, so mid(0) is the whole text and left(0) is empty.
        // With the lines "a" and "b" it is 1: mid(2) is "b", and left(2) keeps "a" with its line
        // feed.
        const qsizetype lastBreak = plainBackup_.lastIndexOf(QLatin1Char('\n'));
        const QString lastLine = plainBackup_.mid(lastBreak + 1);
        if (!plainBackup_.isEmpty() && progressLineReplaces(lastLine.toStdString(), text, matchLength, prefixLength))
            plainBackup_ = plainBackup_.left(lastBreak + 1) + toQ(text);
        else
            appendToBackup(toQ(text));
    }
    if (!running_)
        return false;
    // arrived_ is checked on its own: it starts empty with each filter run, so the first progress
    // line is added here even where the copy had its last line replaced.
    if (!arrived_.isEmpty() && progressLineReplaces(arrived_.back().toStdString(), text, matchLength, prefixLength))
        arrived_.back() = toQ(text);
    else
        arrived_.append(toQ(text));
    return true;
}

void LogFilter::cleared()
{
    // A cleared log has nothing to come back to.
    backup_.reset();
    plainBackup_.clear();
    filtered_ = false;
    arrived_.clear();
}

Utils::RtfDocument toRtfDocument(const QTextDocument& document)
{
    Utils::RtfDocument rtf;
    const QFont font = document.defaultFont();
    rtf.fontName = font.family().toStdString();
    // A font sized in pixels has a point size of -1; the size already in rtf then stays. 9 points
    // become 18 half-points.
    if (font.pointSize() > 0)
        rtf.fontSizeHalfPoints = font.pointSize() * 2;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // An empty block still gives a paragraph, one without runs, so blank lines survive.
        Utils::RtfParagraph paragraph;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            const QTextCharFormat format = fragment.charFormat();
            Utils::RtfRun run;
            run.text = fragment.text().replace(QChar::Nbsp, QLatin1Char(' ')).toStdString();
            run.bold = format.fontWeight() >= QFont::Bold;
            run.italic = format.fontItalic();
            run.underline = format.fontUnderline();
            // Black counts as the normal text colour and is not stored.
            if (format.foreground().style() != Qt::NoBrush && format.foreground().color() != QColor(Qt::black)) {
                run.hasColour = true;
                run.colour = toTColor(format.foreground().color());
            }
            paragraph.runs.push_back(std::move(run));
        }
        rtf.paragraphs.push_back(std::move(paragraph));
    }
    return rtf;
}

void setRtfDocument(QTextDocument& document, const Utils::RtfDocument& rtf)
{
    document.clear();
    QTextCursor cursor(&document);
    bool first = true;
    for (const Utils::RtfParagraph& paragraph : rtf.paragraphs) {
        // The cleared document already has a block for the first paragraph. The default formats
        // keep a new block from inheriting those of the one before.
        if (!first)
            cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
        first = false;
        for (const Utils::RtfRun& run : paragraph.runs) {
            QTextCharFormat format;
            if (run.bold)
                format.setFontWeight(QFont::Bold);
            format.setFontItalic(run.italic);
            format.setFontUnderline(run.underline);
            if (run.hasColour)
                format.setForeground(toQColor(run.colour));
            cursor.insertText(QString::fromStdString(run.text), format);
        }
    }
}

bool loadEdit(QTextEdit& edit, const std::string& path, bool plainText)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (file.bad())
        return false;
    if (!plainText && Utils::isRtf(bytes)) {
        setRtfDocument(*edit.document(), Utils::readRtf(bytes));
        return true;
    }
    QString text = QString::fromStdString(Utils::decodeText(Utils::stripByteOrderMark(bytes)));
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // The final line feed ends the last line and does not begin another. saveEdit ends each block
    // with CR LF, so dropping one here keeps a saved text from growing by a blank line when it is
    // loaded again.
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    edit.setPlainText(text);
    return true;
}

bool saveEdit(const QTextEdit& edit, const std::string& path, bool asRtf, std::string& errorText)
{
    if (asRtf)
        return Utils::writeRtfFile(path, toRtfDocument(*edit.document()), errorText);
    std::string bytes;
    // An empty document has one empty block and is written as a lone CR LF.
    for (QTextBlock block = edit.document()->begin(); block.isValid(); block = block.next())
        bytes += Utils::toAnsi(block.text().replace(QChar::Nbsp, QLatin1Char(' ')).toStdString()) + "\r\n";
    return Utils::writeFileBytes(path, bytes, errorText);
}

QAction* addMenuItem(QMenu& menu, const char* name, const char* caption)
{
    QAction* action = menu.addAction(QString::fromLatin1(caption));
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

void printEdit(QTextEdit& edit, const std::string& title, bool tenPercentMargins, QWidget* parent)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QString::fromStdString(title));
    QPrintDialog dialog(&printer, parent);
    if (execModal(dialog) != QDialog::Accepted)
        return;
    if (tenPercentMargins) {
        // Read after the dialog, because the user may choose another paper there. On a page of 595
        // by 842 points the margins are 59 left, 84 top, 595 - 535 = 60 right and 842 - 757 = 85
        // bottom.
        const QRectF page = printer.pageLayout().fullRect(QPageLayout::Point);
        const double w = page.width();
        const double h = page.height();
        printer.setPageMargins(QMarginsF(int(0.1 * w), int(0.1 * h), w - int(0.9 * w), h - int(0.9 * h)),
                               QPageLayout::Point);
    }
    edit.viewport()->update();
    edit.document()->print(&printer);
}

}  // namespace Gui
