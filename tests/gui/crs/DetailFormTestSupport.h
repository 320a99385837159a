#pragma once

// Scripted message boxes, user picks in combo boxes and the deferred
// deletions of released forms, for the detail-form tests.

#include "gui/common/MessageDialogs.h"
#include "gui/crs/DBForm.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>

#include <gtest/gtest.h>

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
        Gui::MessageButtons buttons = Gui::MessageButtons::Ok;
    };

    explicit MessageScript(std::deque<Gui::MessageAnswer> answers = {}) : answers_(std::move(answers))
    {
        previous_ = Gui::setMessagePresenter([this](const std::string& title, const std::string& text, Gui::MessageButtons buttons) {
            shown.push_back({title, text, buttons});
            if (answers_.empty())
                return Gui::MessageAnswer::Ok;
            const Gui::MessageAnswer answer = answers_.front();
            answers_.pop_front();
            return answer;
        });
    }
    ~MessageScript() { Gui::setMessagePresenter(std::move(previous_)); }
    MessageScript(const MessageScript&) = delete;
    MessageScript& operator=(const MessageScript&) = delete;

    void answer(Gui::MessageAnswer answer) { answers_.push_back(answer); }

    std::vector<Shown> shown;

private:
    std::deque<Gui::MessageAnswer> answers_;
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

// The enabled "<" or ">" button of a detail form (">" when both are).
inline QPushButton* stepButton(QWidget* form)
{
    QPushButton* found = nullptr;
    for (QPushButton* button : form->findChildren<QPushButton*>()) {
        if (button->isEnabled() && (button->text() == ">" || (button->text() == "<" && found == nullptr)))
            found = button;
    }
    return found;
}

// Releases every open detail form but keep (those opened by stepping) and
// runs the deletions.
inline void releaseOtherForms(QWidget* keep)
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* form = qobject_cast<Gui::DBForm*>(window);
        if (form != nullptr && form != keep)
            form->release();
    }
    flushDeletes();
}

// Stepping away from typed edits asks first: Cancel keeps the form, No
// drops the edits and steps on. The form is gone afterwards.
inline void expectStepAsksFirst(QPointer<Gui::DBForm> form)
{
    ASSERT_TRUE(form);
    QPushButton* step = stepButton(form);
    ASSERT_NE(step, nullptr);
    MessageScript messages({Gui::MessageAnswer::Cancel, Gui::MessageAnswer::No});
    step->click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.shown[0].text.find("has been edited and not saved"), std::string::npos);
    EXPECT_FALSE(form->isReleased());
    step->click();
    EXPECT_EQ(messages.shown.size(), 2u);
    EXPECT_TRUE(form->isReleased());
    releaseOtherForms(form);
    EXPECT_FALSE(form);
}

}  // namespace DetailFormTest
