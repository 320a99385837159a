#include "gui/common/MessageDialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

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

// Finds the visible box inside its own event loop, records it and presses
// a button.
struct BoxSeen {
    bool seen = false;
    QString title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons shown;
    QWidget* parent = nullptr;
    Qt::CursorShape cursorDuring = Qt::BlankCursor;
};

void pressWhenShown(BoxSeen& seen, QMessageBox::StandardButton press)
{
    QTimer::singleShot(0, [&seen, press] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(widget);
            if (box == nullptr || !box->isVisible())
                continue;
            seen.seen = true;
            seen.title = box->windowTitle();
            seen.icon = box->icon();
            seen.shown = box->standardButtons();
            seen.parent = box->parentWidget();
            if (const QCursor* cursor = QGuiApplication::overrideCursor())
                seen.cursorDuring = cursor->shape();
            if (QAbstractButton* button = box->button(press))
                button->click();
            else
                box->reject();
        }
    });
}

// The kinds: title, icon; the warning box is the confirmation box.
TEST(MessageDialogs, KindsChooseTitleAndIcon)
{
    struct Case {
        int kind;
        const char* title;
        QMessageBox::Icon icon;
    };
    const Case cases[] = {
        {0, "Information", QMessageBox::Information},
        {1, "Warning", QMessageBox::Warning},
        {2, "Error", QMessageBox::Critical},
        {5, "", QMessageBox::NoIcon},
        {-1, "", QMessageBox::NoIcon},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        BoxSeen seen;
        pressWhenShown(seen, QMessageBox::Ok);
        EXPECT_EQ(Gui::showMessage("Plot options imported from file:\n\n/tmp/a.ini", c.kind, 0), Gui::ID_OK);
        ASSERT_TRUE(seen.seen);
        EXPECT_EQ(seen.title, QString::fromLatin1(c.title));
        EXPECT_EQ(seen.icon, c.icon);
        EXPECT_EQ(seen.parent, nullptr);  // no active window: no owner
    }
}

TEST(MessageDialogs, ConfirmationButtonsAndResults)
{
    struct Case {
        int (*show)(const std::string&, int);
        int buttons;
        QMessageBox::StandardButton press;
        int result;
    };
    const Case cases[] = {
        {Gui::showWarning, 4, QMessageBox::Yes, Gui::ID_YES},
        {Gui::showWarning, 4, QMessageBox::No, Gui::ID_NO},
        {Gui::showWarning, 1, QMessageBox::Ok, Gui::ID_OK},
        {Gui::showWarning, 1, QMessageBox::Cancel, Gui::ID_CANCEL},
        // 2 (abort, retry, ignore) falls back to OK.
        {Gui::showInformation, 2, QMessageBox::Ok, Gui::ID_OK},
        {Gui::showInformation, 3, QMessageBox::Cancel, Gui::ID_CANCEL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.buttons);
        BoxSeen seen;
        pressWhenShown(seen, c.press);
        EXPECT_EQ(c.show("Save changes?", c.buttons), c.result);
        ASSERT_TRUE(seen.seen);
        if (c.buttons == 2) {
            EXPECT_EQ(seen.shown, QMessageBox::StandardButtons(QMessageBox::Ok));
        }
    }
}

TEST(MessageDialogs, HourglassShowsAgainAfterTheBox)
{
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    BoxSeen seen;
    pressWhenShown(seen, QMessageBox::Ok);
    Gui::showInformation("Processing finished.");
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    EXPECT_EQ(seen.cursorDuring, Qt::ArrowCursor);
    QGuiApplication::restoreOverrideCursor();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(MessageDialogs, PresenterResultsAreMappedAndSeeEveryKind)
{
    std::vector<std::string> titles;
    int answer = 0;
    Gui::MessagePresenter previous = Gui::setMessagePresenter([&](const std::string& title, const std::string&, int) {
        titles.push_back(title);
        return answer;
    });
    // Stray outcomes become OK.
    for (const auto& [given, expected] : std::vector<std::pair<int, int>>{{0, 1}, {2, 2}, {7, 7}, {8, 1}, {-3, 1}}) {
        answer = given;
        EXPECT_EQ(Gui::showWarning("x", 4), expected) << given;
    }
    Gui::showInformation("i");
    Gui::showError("e");
    Gui::showMessage("n", 9, 0);
    Gui::setMessagePresenter(previous);
    EXPECT_EQ(titles.back(), "");
    EXPECT_EQ(titles[titles.size() - 2], "Error");
    EXPECT_EQ(titles[titles.size() - 3], "Information");
}

}  // namespace
