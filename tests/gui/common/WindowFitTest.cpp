#include "gui/common/FlowLayout.h"
#include "gui/common/WindowFit.h"

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QToolButton>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

QRect available()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// Fitting switched on for one test (the offscreen platform has it off).
struct FittingOn {
    FittingOn() { Gui::setWindowFitting(true); }
    ~FittingOn() { Gui::setWindowFitting(false); }
};

TEST(WindowFit, RectanglesAreMovedAndShrunkIntoTheArea)
{
    const QRect area(100, 50, 1000, 700);
    struct Case {
        const char* what;
        QRect frame;
        QRect fitted;
    };
    const Case cases[] = {
        {"inside: unchanged", QRect(200, 100, 300, 200), QRect(200, 100, 300, 200)},
        {"title bar above the top", QRect(200, 20, 300, 200), QRect(200, 50, 300, 200)},
        {"beyond the right edge", QRect(1000, 100, 300, 200), QRect(800, 100, 300, 200)},
        {"beyond the bottom", QRect(200, 700, 300, 200), QRect(200, 550, 300, 200)},
        {"left of the area", QRect(-500, 100, 300, 200), QRect(100, 100, 300, 200)},
        {"wider and higher than the area", QRect(0, 0, 1266, 900), QRect(100, 50, 1000, 700)},
        {"far away", QRect(5000, 5000, 300, 200), QRect(800, 550, 300, 200)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Gui::fitRectInto(c.frame, area), c.fitted) << c.what;
}

TEST(WindowFit, AWindowLargerThanTheScreenAndOffItIsBroughtOn)
{
    const QRect area = available();
    QWidget window;
    window.setGeometry(area.right() - 50, area.top() - 40, area.width() + 300, area.height() / 2);
    EXPECT_TRUE(Gui::fitOnScreen(&window));
    EXPECT_TRUE(area.contains(window.frameGeometry())) << window.frameGeometry().x();
    EXPECT_EQ(window.width(), area.width());
    EXPECT_EQ(window.height(), area.height() / 2);
    EXPECT_FALSE(Gui::fitOnScreen(&window));  // already on

    // A child widget and a maximized window are left alone.
    QWidget child(&window);
    child.setGeometry(-100, -100, 10, 10);
    EXPECT_FALSE(Gui::fitOnScreen(&child));
    EXPECT_EQ(child.pos(), QPoint(-100, -100));
}

// Every top-level window is fitted as it is shown, after its own show
// handling, whatever placed it (a stored placement, a dialog placed beside
// its owner, a designed size larger than the screen).
TEST(WindowFit, WindowsAreFittedAsTheyAreShown)
{
    FittingOn on;
    const QRect area = available();
    QWidget window;
    window.resize(area.width() + 200, area.height() + 100);
    window.move(area.left() + 200, area.top() - 30);
    window.show();
    EXPECT_TRUE(area.contains(window.frameGeometry()));

    QDialog dialog(&window);
    dialog.resize(area.width() / 2, area.height() / 2);
    dialog.move(area.right() - 20, area.bottom() - 20);
    dialog.show();
    EXPECT_TRUE(area.contains(dialog.frameGeometry()));
    EXPECT_EQ(dialog.size(), QSize(area.width() / 2, area.height() / 2));
}

// A restored placement is refitted once framed only where it is out of
// reach: larger than the work area, or its title bar above it.
TEST(WindowFit, OutOfReachIsLargerThanTheAreaOrAboveIt)
{
    const QRect area = available();
    struct Case {
        const char* what;
        QRect geometry;
        bool outOfReach;
    };
    const Case cases[] = {
        {"inside", QRect(area.left() + 20, area.top() + 40, 300, 200), false},
        {"partly beyond the right and bottom edges", QRect(area.right() - 50, area.bottom() - 50, 300, 200), false},
        {"title bar above the top", QRect(area.left() + 20, area.top() - 10, 300, 200), true},
        {"higher than the area", QRect(area.left() + 20, area.top() + 40, 300, area.height() + 1), true},
        {"wider than the area", QRect(area.left(), area.top() + 40, area.width() + 1, 200), true},
    };
    for (const Case& c : cases) {
        QWidget window;
        window.setGeometry(c.geometry);
        window.show();
        QApplication::processEvents();
        EXPECT_EQ(Gui::outOfReach(&window), c.outOfReach) << c.what;
    }
}

TEST(WindowFit, FittingIsOffOnTheOffscreenPlatformUnlessAsked)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("offscreen"));
    EXPECT_FALSE(Gui::windowFitting());
    const QRect area = available();
    QWidget window;
    window.setGeometry(area.right() - 10, area.top(), 300, 200);
    window.show();
    EXPECT_EQ(window.geometry().x(), area.right() - 10);
}

// Button groups wrap onto new rows instead of widening their window.
TEST(FlowLayout, WrapsItsWidgetsAndIsAsNarrowAsTheWidestOne)
{
    QWidget panel;
    auto* flow = new Gui::FlowLayout(&panel, 6);
    std::vector<QToolButton*> buttons;
    for (int k = 0; k < 6; ++k) {
        auto* button = new QToolButton(&panel);
        button->setFixedSize(k == 2 ? 90 : 40, 24);
        flow->addWidget(button);
        buttons.push_back(button);
    }
    EXPECT_EQ(flow->minimumSize().width(), 90);
    EXPECT_EQ(flow->sizeHint().width(), 5 * 40 + 90 + 5 * 6);
    EXPECT_EQ(flow->heightForWidth(1000), 24);
    // 40 + 40 + 90 in 180 pixels: the fourth starts a second row.
    EXPECT_EQ(flow->heightForWidth(182), 2 * 24 + 6);
    panel.resize(182, flow->heightForWidth(182));
    panel.show();
    QApplication::processEvents();
    EXPECT_EQ(buttons[3]->pos(), QPoint(0, 30));
    EXPECT_EQ(buttons[2]->pos(), QPoint(92, 0));
    // A hidden widget takes no room.
    buttons[2]->hide();
    EXPECT_EQ(flow->heightForWidth(182), 2 * 24 + 6);
    EXPECT_EQ(flow->minimumSize().width(), 40);
}

}  // namespace
