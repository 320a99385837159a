#include "gui/main/WindowLayout.h"

#include <gtest/gtest.h>

namespace {

// The frames of the program's windows at their first sizes under a window
// manager with a 20 pixel title bar: main 880 x 741, plot 1200 x 800, log
// 700 x 400.
const QMargins kFrame(1, 20, 1, 6);
const QSize kMain = QSize(880, 741).grownBy(kFrame);
const QSize kPlot = QSize(1200, 800).grownBy(kFrame);
const QSize kLog = QSize(700, 400).grownBy(kFrame);
constexpr int kMinimumPlotWidth = 602;
constexpr int kMinimumLogHeight = 180;

Gui::CompanionLayout layoutOn(const QRect& area)
{
    return Gui::companionLayout(area, QRect(area.topLeft(), kMain), kPlot, kLog, kMinimumPlotWidth,
                                kMinimumLogHeight);
}

// On every usual screen each window lies wholly in the work area and the
// plot and the log never hide each other; where the screen has room the
// plot opens beside the main window and the log below it, covering nothing.
TEST(WindowLayout, EachWindowInViewOnUsualScreens)
{
    struct Case {
        QRect area;
        bool plotBeside;
        bool logBelow;
    };
    const Case cases[] = {
        {QRect(0, 0, 1600, 1000), true, true},
        {QRect(0, 27, 1920, 1053), true, true},     // a top panel
        {QRect(1920, 0, 2560, 1400), true, true},   // a second screen, a bottom panel
        {QRect(0, 0, 1280, 1024), false, true},
        {QRect(0, 0, 1366, 768), false, false},
        {QRect(70, 0, 1850, 1080), true, true},     // a dock at the left
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.area.x() << "," << c.area.y() << " " << c.area.width() << "x"
                                        << c.area.height());
        const QRect main(c.area.topLeft(), kMain);
        const Gui::CompanionLayout layout = layoutOn(c.area);
        EXPECT_TRUE(c.area.contains(layout.plot));
        EXPECT_TRUE(c.area.contains(layout.log));
        EXPECT_FALSE(layout.plot.intersects(layout.log));
        EXPECT_GE(layout.plot.width(), kMinimumPlotWidth);
        EXPECT_GE(layout.log.height(), kMinimumLogHeight);
        EXPECT_EQ(layout.plot.top(), c.area.top());
        EXPECT_EQ(layout.log.left(), main.left());
        EXPECT_EQ(!layout.plot.intersects(main), c.plotBeside);
        EXPECT_EQ(!layout.log.intersects(main), c.logBelow);
        if (c.plotBeside)
            EXPECT_EQ(layout.plot.left(), main.right() + 1);
        else
            EXPECT_EQ(layout.plot.right(), c.area.right());
        if (c.logBelow)
            EXPECT_EQ(layout.log.top(), main.bottom() + 1);
        else
            EXPECT_EQ(layout.log.bottom(), main.bottom());
    }
}

TEST(WindowLayout, SixteenHundredByThousand)
{
    const Gui::CompanionLayout layout = layoutOn(QRect(0, 0, 1600, 1000));
    EXPECT_EQ(layout.plot, QRect(882, 0, 718, 826));
    EXPECT_EQ(layout.log, QRect(0, 767, 882, 233));
}

// A screen smaller than the main window: everything stays on it, the log's
// left part and title bar clear of the plot.
TEST(WindowLayout, ASmallScreenKeepsEveryTitleBarInView)
{
    const QRect area(0, 0, 800, 600);
    const Gui::CompanionLayout layout = layoutOn(area);
    EXPECT_TRUE(area.contains(layout.plot));
    EXPECT_TRUE(area.contains(layout.log));
    EXPECT_LT(layout.log.left(), layout.plot.left());
    EXPECT_GT(layout.plot.left(), area.left());
}

}  // namespace
