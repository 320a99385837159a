#include "gui/common/MessageDialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

#include <string>

namespace {

struct PresenterCall {
    std::string title;
    std::string text;
    int buttons = -1;
};

TEST(MessageDialogs, ShowErrorGoesToTheInstalledPresenterAndReturnsItsResult)
{
    PresenterCall call;
    Gui::MessagePresenter previous = Gui::setMessagePresenter(
        [&](const std::string& title, const std::string& text, int buttons) {
            call = {title, text, buttons};
            return Gui::ID_NO;
        });
    EXPECT_EQ(Gui::showError("Disk full\n\nnothing written", 4), Gui::ID_NO);
    Gui::setMessagePresenter(previous);
    EXPECT_EQ(call.title, "Error");
    EXPECT_EQ(call.text, "Disk full\n\nnothing written");
    EXPECT_EQ(call.buttons, 4);
}

// The real box: error icon, title, kept on top, the buttons of the Windows
// code and the Windows result of the button pressed.
TEST(MessageDialogs, RealErrorBoxMapsButtonsAndResults)
{
    struct Case {
        int buttons;
        QMessageBox::StandardButtons shown;
        QMessageBox::StandardButton press;
        int result;
    };
    const Case cases[] = {
        {0, QMessageBox::Ok, QMessageBox::Ok, Gui::ID_OK},
        {1, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel, Gui::ID_CANCEL},
        {3, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::No, Gui::ID_NO},
        {4, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes, Gui::ID_YES},
        {5, QMessageBox::Retry | QMessageBox::Cancel, QMessageBox::Retry, Gui::ID_RETRY},
        {99, QMessageBox::Ok, QMessageBox::Ok, Gui::ID_OK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.buttons);
        QString title;
        QString text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QMessageBox::StandardButtons shown;
        bool onTop = false;
        bool seen = false;
        // Runs inside the box's own event loop.
        QTimer::singleShot(0, [&] {
            QMessageBox* box = nullptr;
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (auto* candidate = qobject_cast<QMessageBox*>(widget); candidate && candidate->isVisible())
                    box = candidate;
            if (box == nullptr)
                return;
            seen = true;
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            shown = box->standardButtons();
            onTop = box->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
            box->button(c.press)->click();
        });
        const int result = Gui::showError("Unable to read file", c.buttons);
        ASSERT_TRUE(seen);
        EXPECT_EQ(title, QStringLiteral("Error"));
        EXPECT_EQ(text, QStringLiteral("Unable to read file"));
        EXPECT_EQ(icon, QMessageBox::Critical);
        EXPECT_EQ(shown, c.shown);
        EXPECT_TRUE(onTop);
        EXPECT_EQ(result, c.result);
    }
}

}  // namespace
