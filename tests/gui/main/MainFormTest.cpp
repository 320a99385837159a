#include "gui/main/MainForm.h"

#include "foundation/AppInfo.h"
#include "gui/common/MessageDialogs.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QStatusBar>
#include <QTimer>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

TEST(MainForm, OpensTitledWithMenuAndStatusBar)
{
    TMainForm form;
    form.show();
    EXPECT_EQ(MainForm, &form);
    EXPECT_EQ(form.windowTitle().toStdString(), Utils::applicationTitle(""));
    EXPECT_TRUE(form.windowTitle().startsWith(QStringLiteral("ZELK - Marvolen - ")));
    EXPECT_TRUE(form.isVisible());
    ASSERT_NE(form.statusBar(), nullptr);

    const QList<QAction*> menus = form.menuBar()->actions();
    ASSERT_EQ(menus.size(), 1);
    EXPECT_EQ(menus[0]->text(), QStringLiteral("File"));
    ASSERT_NE(menus[0]->menu(), nullptr);
    const QList<QAction*> items = menus[0]->menu()->actions();
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items[0]->text(), QStringLiteral("Exit"));
    EXPECT_EQ(items[0]->objectName(), QStringLiteral("MainMenuFileExit"));

    items[0]->trigger();
    EXPECT_FALSE(form.isVisible());
}

TEST(MainForm, IsForgottenWhenDestroyed)
{
    {
        TMainForm form;
        EXPECT_EQ(MainForm, &form);
    }
    EXPECT_EQ(MainForm, nullptr);
}

// The program's situation: the main window is open and the event loop runs
// when a handler throws. The error box shows the message and the loop goes
// on to deliver later events.
TEST(MainForm, ExceptionInAnEventHandlerIsShownAndTheProgramGoesOn)
{
    std::vector<std::string> shown;
    Gui::MessagePresenter previous =
        Gui::setMessagePresenter([&](const std::string& title, const std::string& text, int) {
            shown.push_back(title + "|" + text);
            return Gui::ID_OK;
        });

    QPointer<TMainForm> form = new TMainForm;
    form->show();
    bool laterEventDelivered = false;
    QTimer::singleShot(0, form, [] { throw std::runtime_error("Unable to open project"); });
    QTimer::singleShot(0, form, [] { throw 3.5; });
    QTimer::singleShot(5, form, [&] {
        laterEventDelivered = true;
        form->close();
    });
    QTimer::singleShot(10000, [] { QCoreApplication::exit(1); });  // guard against a hang
    const int exitCode = QApplication::exec();
    Gui::setMessagePresenter(previous);

    EXPECT_EQ(exitCode, 0);
    EXPECT_TRUE(laterEventDelivered);
    ASSERT_FALSE(form.isNull());
    delete form;
    EXPECT_EQ(shown, (std::vector<std::string>{"Error|Unable to open project", "Error|"}));
}

}  // namespace
