#include "gui/common/MultiRowTabWidget.h"

#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace {

const char* const captions[] = {"General", "Geodetic", "Bin Grid", "Vessel", "Geometry", "Shotpoints",
                                "Survey Offset", "Line Naming", "Px Header", "General Information",
                                "Import", "Output", "Map"};

struct Tabs {
    Gui::MultiRowTabWidget widget;
    Tabs(int width)
    {
        for (const char* caption : captions)
            widget.addTab(new QLabel(QString::fromUtf8(caption)), QString::fromUtf8(caption));
        widget.resize(width, 300);
        widget.show();
        QCoreApplication::processEvents();
    }
    Gui::MultiRowTabBar* bar() { return widget.multiRowTabBar(); }
    // Every shown tab whole inside the bar, its text not cut, no two overlapping.
    void expectWhole()
    {
        for (int i = 0; i < bar()->count(); ++i) {
            const QRect r = bar()->wrappedTabRect(i);
            if (!bar()->isTabVisible(i)) {
                EXPECT_TRUE(r.isEmpty()) << captions[i];
                continue;
            }
            EXPECT_TRUE(bar()->rect().contains(r)) << captions[i];
            EXPECT_GE(r.width(), bar()->fontMetrics().horizontalAdvance(bar()->tabText(i)) + 8) << captions[i];
            for (int k = 0; k < i; ++k)
                if (bar()->isTabVisible(k)) {
                    EXPECT_FALSE(r.intersects(bar()->wrappedTabRect(k))) << captions[i] << " " << captions[k];
                }
        }
        // The pages begin below the last row of tabs.
        EXPECT_GT(widget.currentWidget()->mapTo(&widget, QPoint(0, 0)).y(), bar()->geometry().bottom());
    }
};

// From wide to narrow, the tabs wrap onto as many rows as they need and no
// text is cut; a wide widget keeps them on one row.
TEST(MultiRowTabWidget, TabsWrapOntoRowsAndStayWhole)
{
    for (int width : {2400, 1000, 880, 600, 320}) {
        SCOPED_TRACE(width);
        Tabs tabs(width);
        tabs.expectWhole();
        EXPECT_EQ(tabs.bar()->rowCount() == 1, width == 2400);
        EXPECT_EQ(tabs.bar()->height(), tabs.bar()->rowCount() * tabs.bar()->wrappedTabRect(0).height());
    }
}

// A click on a tab of another row selects it, and its row moves next to
// the pages; hidden tabs take no room.
TEST(MultiRowTabWidget, AClickSelectsATabOfAnyRowAndItsRowComesDown)
{
    Tabs tabs(600);
    ASSERT_GE(tabs.bar()->rowCount(), 2);
    const int last = tabs.bar()->count() - 1;
    const QRect map = tabs.bar()->wrappedTabRect(last);
    ASSERT_LT(map.bottom(), tabs.bar()->wrappedTabRect(0).top()) << "the first tab's row is next to the pages";
    QTest::mouseClick(tabs.bar(), Qt::LeftButton, {}, map.center());
    EXPECT_EQ(tabs.widget.currentIndex(), last);
    EXPECT_EQ(tabs.bar()->wrappedTabRect(last).bottom(), tabs.bar()->height() - 1);
    EXPECT_LT(tabs.bar()->wrappedTabRect(0).bottom(), tabs.bar()->wrappedTabRect(last).top());

    const int rows = tabs.bar()->rowCount();
    for (int i = 2; i < last; ++i)
        tabs.widget.setTabVisible(i, false);
    QCoreApplication::processEvents();
    EXPECT_EQ(tabs.bar()->rowCount(), 1);
    EXPECT_LT(tabs.bar()->rowCount(), rows);
    tabs.expectWhole();
}

}  // namespace
