#pragma once

// Scripted message boxes, user picks in combo boxes and the deferred
// deletions of released forms, for the detail-form tests.

#include "gui/common/MessageDialogs.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>

#include <deque>
#include <string>
#include <vector>

namespace DetailFormTest {

// Answers every message box from a queue (OK when it is empty) and
// records what was shown.
class MessageScript {
public:
    struct Shown {
        std::string title;
        std::string text;
        int buttons = 0;
    };

    explicit MessageScript(std::deque<int> answers = {}) : answers_(std::move(answers))
    {
        previous_ = Gui::setMessagePresenter([this](const std::string& title, const std::string& text, int buttons) {
            shown.push_back({title, text, buttons});
            if (answers_.empty())
                return Gui::ID_OK;
            const int answer = answers_.front();
            answers_.pop_front();
            return answer;
        });
    }
    ~MessageScript() { Gui::setMessagePresenter(std::move(previous_)); }
    MessageScript(const MessageScript&) = delete;
    MessageScript& operator=(const MessageScript&) = delete;

    void answer(int code) { answers_.push_back(code); }

    std::vector<Shown> shown;

private:
    std::deque<int> answers_;
    Gui::MessagePresenter previous_;
};

// The user picks an item: the selection changes and the combo says so.
inline void pick(QComboBox* combo, int index)
{
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

// Runs the deletions that released forms asked for.
inline void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace DetailFormTest
