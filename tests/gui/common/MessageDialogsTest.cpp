/*
 * Checks the message calls in two ways: through an installed presenter function, which stands in
 * for the box and supplies the answer, and through the real QMessageBox. A real box holds its
 * caller in a nested event loop, so these tests queue a zero timer before the call. The timer
 * fires inside that loop, copies what the box shows and presses a button, after which the call
 * returns the mapped answer. Presenter, main form and override cursor are shared by the whole
 * process, so each test that sets one puts it back.
 */
#include "gui/common/MessageDialogs.h"

#include "gui/common/FormPlacement.h"
#include "support/UnexpectedDialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMainWindow>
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
    Gui::MessageButtons buttons = Gui::MessageButtons::Ok;
};

TEST(MessageDialogs, ShowErrorGoesToTheInstalledPresenterAndReturnsItsResult)
{
    PresenterCall call;
    Gui::MessagePresenter previous = Gui::setMessagePresenter(
        [&](const std::string& title, const std::string& text, Gui::MessageButtons buttons) {
            // Writes into a local of the test, so the presenter has to be taken out again before
            // that local goes.
            call = {title, text, buttons};
            return Gui::MessageAnswer::No;
        });
    // No differs from the OK that stray answers turn into, so getting it back shows that the
    // presenter's own answer came through. The blank line in the text must arrive unchanged.
    EXPECT_EQ(Gui::showError("Disk full\n\nnothing written", Gui::MessageButtons::YesNo), Gui::MessageAnswer::No);
    Gui::setMessagePresenter(previous);
    EXPECT_EQ(call.title, "Error");
    EXPECT_EQ(call.text, "Disk full\n\nnothing written");
    EXPECT_EQ(call.buttons, Gui::MessageButtons::YesNo);
}

// The real box: error icon, title, kept on top, the buttons asked for and
// the answer of the button pressed.
TEST(MessageDialogs, RealErrorBoxMapsButtonsAndResults)
{
    TestSupport::RealDialogs real;  // the real box, pressed by the test
    using Gui::MessageAnswer;
    using Gui::MessageButtons;
    struct Case {
        MessageButtons buttons;
        QMessageBox::StandardButtons shown;
        QMessageBox::StandardButton press;
        MessageAnswer result;
    };
    // Where a box has several buttons, the one pressed varies from row to row, so a fixed answer
    // could not satisfy the table.
    const Case cases[] = {
        {MessageButtons::Ok, QMessageBox::Ok, QMessageBox::Ok, MessageAnswer::Ok},
        {MessageButtons::OkCancel, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel, MessageAnswer::Cancel},
        {MessageButtons::YesNoCancel, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::No,
         MessageAnswer::No},
        {MessageButtons::YesNo, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes, MessageAnswer::Yes},
        {MessageButtons::RetryCancel, QMessageBox::Retry | QMessageBox::Cancel, QMessageBox::Retry,
         MessageAnswer::Retry},
        // A value outside the list shows OK alone.
        {static_cast<MessageButtons>(99), QMessageBox::Ok, QMessageBox::Ok, MessageAnswer::Ok},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.buttons));
        // Declared inside the loop, so no row can pass on values left by the row before.
        QString title;
        QString text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QMessageBox::StandardButtons shown;
        bool onTop = false;
        bool seen = false;
        // Runs inside the box's own event loop.
        QTimer::singleShot(0, [&] {
            QMessageBox* box = nullptr;
            // The list of top-level widgets also holds hidden ones, hence the test for visibility.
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
            // Comes last, as the click ends the box's loop; whatever the test wants to know has to
            // be copied before it.
            box->button(c.press)->click();
        });
        const MessageAnswer result = Gui::showError("Unable to read file", c.buttons);
        // Stops here if the timer found no box, since the values compared below would then be mere
        // defaults.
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
    // Kept for comparing addresses only; null means that the box had no owner.
    QWidget* parent = nullptr;
    // Starts with a shape that no test expects, so a box shown without an override cursor cannot
    // pass for one with the arrow.
    Qt::CursorShape cursorDuring = Qt::BlankCursor;
};

// Call it just before the message call. It only queues the work and returns, and the timer writes
// through the reference, so seen has to live until the box has closed.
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
            // A box without the wanted button is rejected instead. Otherwise its loop would go on
            // and the message call would never return; the test then fails on the answer or the
            // buttons.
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
    TestSupport::RealDialogs real;  // the real box, pressed by the test
    using Gui::MessageKind;
    struct Case {
        MessageKind kind;
        const char* title;
        QMessageBox::Icon icon;
    };
    const Case cases[] = {
        {MessageKind::Information, "Information", QMessageBox::Information},
        {MessageKind::Warning, "Warning", QMessageBox::Warning},
        {MessageKind::Error, "Error", QMessageBox::Critical},
        {MessageKind::Plain, "", QMessageBox::NoIcon},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        BoxSeen seen;
        pressWhenShown(seen, QMessageBox::Ok);
        // No buttons are named here, so the default has to include OK for the press to give this
        // answer.
        EXPECT_EQ(Gui::showMessage("Plot options imported from file:\n\n/tmp/a.ini", c.kind), Gui::MessageAnswer::Ok);
        ASSERT_TRUE(seen.seen);
        EXPECT_EQ(seen.title, QString::fromLatin1(c.title));
        EXPECT_EQ(seen.icon, c.icon);
        EXPECT_EQ(seen.parent, nullptr);  // no active window: no owner
    }
}

TEST(MessageDialogs, ConfirmationButtonsAndResults)
{
    TestSupport::RealDialogs real;  // the real box, pressed by the test
    using Gui::MessageAnswer;
    using Gui::MessageButtons;
    struct Case {
        // A plain function pointer lets one table drive both calls. Default arguments do not pass
        // through a pointer, so each row names its buttons.
        MessageAnswer (*show)(const std::string&, MessageButtons);
        MessageButtons buttons;
        QMessageBox::StandardButton press;
        MessageAnswer result;
    };
    // Windows code 2 (abort, retry, ignore) is not among the buttons.
    constexpr auto abortRetryIgnore = static_cast<MessageButtons>(2);
    const Case cases[] = {
        {Gui::showWarning, MessageButtons::YesNo, QMessageBox::Yes, MessageAnswer::Yes},
        {Gui::showWarning, MessageButtons::YesNo, QMessageBox::No, MessageAnswer::No},
        {Gui::showWarning, MessageButtons::OkCancel, QMessageBox::Ok, MessageAnswer::Ok},
        {Gui::showWarning, MessageButtons::OkCancel, QMessageBox::Cancel, MessageAnswer::Cancel},
        // It falls back to OK.
        {Gui::showInformation, abortRetryIgnore, QMessageBox::Ok, MessageAnswer::Ok},
        {Gui::showInformation, MessageButtons::YesNoCancel, QMessageBox::Cancel, MessageAnswer::Cancel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.buttons));
        BoxSeen seen;
        pressWhenShown(seen, c.press);
        EXPECT_EQ(c.show("Save changes?", c.buttons), c.result);
        ASSERT_TRUE(seen.seen);
        // The answer alone would not show which buttons were offered, so the fallback row also
        // checks that OK is the only one.
        if (c.buttons == abortRetryIgnore) {
            EXPECT_EQ(seen.shown, QMessageBox::StandardButtons(QMessageBox::Ok));
        }
    }
}

TEST(MessageDialogs, HourglassShowsAgainAfterTheBox)
{
    TestSupport::RealDialogs real;  // the real box, pressed by the test
    // Override cursors form a stack. The box has to show the arrow while it is open and leave this
    // entry on top afterwards.
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    BoxSeen seen;
    pressWhenShown(seen, QMessageBox::Ok);
    Gui::showInformation("Processing finished.");
    // Must hold before the next line reads through the pointer.
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    EXPECT_EQ(seen.cursorDuring, Qt::ArrowCursor);
    QGuiApplication::restoreOverrideCursor();
    // One restore takes off the one cursor set above. Null here means that the box left no entry
    // of its own on the stack.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(MessageDialogs, PresenterResultsAreMappedAndSeeEveryKind)
{
    std::vector<std::string> titles;
    // Captured by reference, so each pass below changes what the installed presenter returns
    // without installing it anew.
    int answer = 0;
    Gui::MessagePresenter previous =
        Gui::setMessagePresenter([&](const std::string& title, const std::string&, Gui::MessageButtons) {
            titles.push_back(title);
            return static_cast<Gui::MessageAnswer>(answer);
        });
    // Stray outcomes become OK.
    using Gui::MessageAnswer;
    // 0, 2 and 7 come back as the answers they stand for. 8 and -3 lie on either side of the valid
    // values and both turn into OK, though the buttons asked for were Yes and No.
    const std::vector<std::pair<int, MessageAnswer>> cases = {
        {0, MessageAnswer::Ok}, {2, MessageAnswer::Cancel}, {7, MessageAnswer::No}, {8, MessageAnswer::Ok},
        {-3, MessageAnswer::Ok}};
    for (const auto& [given, expected] : cases) {
        answer = given;
        EXPECT_EQ(Gui::showWarning("x", Gui::MessageButtons::YesNo), expected) << given;
    }
    Gui::showInformation("i");
    Gui::showError("e");
    Gui::showMessage("n", Gui::MessageKind::Plain);
    Gui::setMessagePresenter(previous);
    // The last three titles are read from the end, in the reverse order of the three calls above:
    // after five warnings the list has eight entries, and the plain one is the last.
    EXPECT_EQ(titles.back(), "");
    EXPECT_EQ(titles[titles.size() - 2], "Error");
    EXPECT_EQ(titles[titles.size() - 3], "Information");
}

}  // namespace

// A box shown while no window is active is centred on the main window, not
// on the screen; an active window takes it.
TEST(MessageDialogs, ABoxWithoutAnActiveWindowIsCentredOnTheMainWindow)
{
    TestSupport::RealDialogs real;
    QMainWindow main;
    main.setGeometry(40, 40, 500, 400);
    main.show();
    QWidget other;
    other.setGeometry(700, 40, 300, 200);
    other.show();
    // Saved because main lives on the stack: the main form must not point to it once the test is
    // over.
    QWidget* const before = Gui::mainForm();
    Gui::setMainForm(&main);
    const auto parentOfTheBox = [] {
        // A marker that is compared but never followed. It keeps the case where no box was found
        // apart from a box without an owner, which gives null.
        QWidget* parent = reinterpret_cast<QWidget*>(1);
        QTimer::singleShot(0, [&] {
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible()) {
                    parent = box->parentWidget();
                    // Lets showWarning return, so parent is filled in by the time the lambda
                    // returns it.
                    box->button(QMessageBox::Ok)->click();
                }
        });
        Gui::showWarning("A project of that name already exists.");
        return parent;
    };
    // Showing the two windows may have made one of them active, which would decide the owner
    // before the main form is considered.
    QApplication::setActiveWindow(nullptr);
    ASSERT_EQ(QApplication::activeWindow(), nullptr);
    EXPECT_EQ(parentOfTheBox(), &main);
    QApplication::setActiveWindow(&other);
    // The main form is still set here, so this shows that the active window goes before it.
    EXPECT_EQ(parentOfTheBox(), &other);
    Gui::setMainForm(before);
}
