#pragma once

// Test stand-ins for the user: answer modal dialogs and message boxes
// through a function for the length of a scope; the lines of an edit; and
// a wait that serves the event loop.

#include "gui/common/MessageDialogs.h"
#include "gui/common/ModalRunner.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace GuiTest {

// Serves events until done() holds, for at most ms milliseconds; done()
// at the end.
inline bool waitUntil(const std::function<bool()>& done, int ms = 20000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

// The paragraphs of the edit, none for an empty one.
inline std::vector<std::string> linesOf(const QTextEdit* edit)
{
    std::vector<std::string> result;
    if (edit->document()->isEmpty())
        return result;
    for (QTextBlock block = edit->document()->begin(); block.isValid(); block = block.next())
        result.push_back(block.text().toStdString());
    return result;
}

class RunnerGuard {
public:
    explicit RunnerGuard(Gui::ModalRunner runner) : previous_(Gui::setModalRunner(std::move(runner))) {}
    ~RunnerGuard() { Gui::setModalRunner(previous_); }
    RunnerGuard(const RunnerGuard&) = delete;
    RunnerGuard& operator=(const RunnerGuard&) = delete;

private:
    Gui::ModalRunner previous_;
};

// Records every message box as "title|text" and answers with answer.
class MessageRecorder {
public:
    explicit MessageRecorder(Gui::MessageAnswer answer = Gui::MessageAnswer::Ok)
        : previous_(Gui::setMessagePresenter([this](const std::string& title, const std::string& text, Gui::MessageButtons) {
            messages.push_back(title + "|" + text);
            return this->answer;
        }))
        , answer(answer)
    {
    }
    ~MessageRecorder() { Gui::setMessagePresenter(previous_); }
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

private:
    Gui::MessagePresenter previous_;

public:
    Gui::MessageAnswer answer;
    std::vector<std::string> messages;
};

}  // namespace GuiTest
