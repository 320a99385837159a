/*
 * Checks where windows are placed and what is kept of them between shows, plus the colour
 * conversions. The plain placement functions get fixed rectangles whose results can be worked out
 * by hand. The mediator tests go through a settings file: the mediator uses the "Log" entry, and
 * the fixture reads or prepares the same entry with a settings object of its own. A placement must
 * therefore have reached the file before a mediator can restore it.
 */
#include "gui/common/FormPlacement.h"
#include "gui/common/WinParmsMediator.h"
#include "gui/common/WindowFit.h"

#include "foundation/IniSettings.h"
#include "support/TempFolder.h"

#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

TEST(FormPlacement, ContrastingTextColour)
{
    // The cases fit a cut on the colour's value as a number, not on its brightness: 0x7FFFFE still
    // gets white text and 0x7FFFFF black. So pure red, a small number in this byte order, gets
    // white and pure blue gets black.
    const std::pair<TColor, TColor> cases[] = {
        {0x7FFFFF, 0x000000}, {0x7FFFFE, 0xFFFFFF}, {0x0000FF, 0xFFFFFF},
        {0xFF0000, 0x000000}, {0x000000, 0xFFFFFF}, {0xFFFFFF, 0x000000},
    };
    for (const auto& [colour, text] : cases)
        EXPECT_EQ(Gui::contrastingTextColour(colour), text) << std::hex << colour;
}

TEST(FormPlacement, ColoursAndImages)
{
    EXPECT_EQ(Gui::toQColor(0x0000FF), QColor(255, 0, 0));  // VCL order: red in the low byte
    EXPECT_EQ(Gui::toTColor(QColor(0, 0, 255)), 0xFF0000u);
    QImage image(4, 3, QImage::Format_RGB32);
    Gui::fillImage(image, 0x00FF00);
    // The last pixel of a 4 by 3 image, so the fill has to reach the far corner.
    EXPECT_EQ(image.pixelColor(3, 2), QColor(0, 255, 0));
}

TEST(FormPlacement, RelativeBesideAndCentred)
{
    QWidget other;
    other.setGeometry(100, 200, 300, 150);
    QWidget form;
    form.resize(100, 50);

    // Two zero offsets stand for the default step of 20 right and 60 down: 100 + 20 and 200 + 60.
    // Once one of them is not zero, both are used as given, so 0 and 5 lead to (100, 205).
    Gui::placeRelativeTo(&form, &other, 0, 0);
    EXPECT_EQ(form.pos(), QPoint(120, 260));
    Gui::placeRelativeTo(&form, &other, 0, 5);
    EXPECT_EQ(form.pos(), QPoint(100, 205));

    Gui::centreOver(&form, &other, 0, 0);
    EXPECT_EQ(form.pos(), QPoint(100 + (300 - 100) / 2, 200 + (150 - 50) / 2));

    const int desktop = QGuiApplication::primaryScreen()->virtualGeometry().width();
    // Sticking out by 100 pixels: moved back by 100.
    other.move(desktop - 300 - 100 + 100, 10);
    // The other window ends exactly at the desktop's right edge, so the form beside it would start
    // there and end 100 pixels beyond.
    Gui::placeBeside(&form, &other, 0, 0);
    EXPECT_EQ(form.x(), desktop - 100);
    // Wider than the desktop: ends at 0.
    form.resize(desktop + 50, 50);
    Gui::placeBeside(&form, &other, 0, 0);
    EXPECT_EQ(form.x(), 0);

    Gui::placeRelativeTo(nullptr, &other, 1, 1);  // nothing happens
    Gui::placeInWorkArea(&form, 3, 4);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(form.pos(), QPoint(area.left() + 3, area.top() + 4));
}

class WinParmsTest : public ::testing::Test {
protected:
    std::string iniPath() const { return tmp.path("settings.ini"); }
    // The -1 defaults make a missing entry visible, as a stored window never has a height of -1
    // here.
    App::WindowPlacement stored() const
    {
        App::IniSettings ini(iniPath(), true);
        return ini.readWindowPlacement("Window", "Log", -1, -1, -1, -1, -1, false);
    }
    // Takes top, left, height and width in the order of the stored placement, while QRect takes
    // left, top, width and height. A failed ASSERT leaves only this helper, not the test that
    // called it.
    void store(int top, int left, int height, int width)
    {
        App::IniSettings ini(iniPath());
        ini.writeWindowPlacement("Window", "Log", {top, left, height, width, 3, false});
        ASSERT_TRUE(ini.updateFile());
    }
    TestSupport::TempFolder tmp;
};

TEST_F(WinParmsTest, FirstShowKeepsDesignAndNextShowRestoresWhereItWas)
{
    QWidget form;
    form.setGeometry(30, 40, 200, 100);
    {
        Gui::WinParmsMediator mediator(&form, "Log", iniPath());
        form.show();
        EXPECT_EQ(form.geometry().topLeft(), QPoint(30, 40));
        form.move(70, 80);
        form.resize(220, 120);
        form.close();
        // The window's own area is stored, without its frame.
        const App::WindowPlacement placement = stored();
        EXPECT_EQ(placement.top, form.geometry().top());
        EXPECT_EQ(placement.left, form.geometry().left());
        EXPECT_EQ(placement.height, 120);
        EXPECT_EQ(placement.width, 220);
        EXPECT_EQ(placement.state, 0);
        EXPECT_TRUE(placement.visible);
    }
    QWidget again;
    // Differs from the stored placement in position and size, so a restore that did nothing would
    // be seen.
    again.setGeometry(0, 0, 50, 50);
    Gui::WinParmsMediator mediator(&again, "Log", iniPath());
    again.show();
    EXPECT_EQ(again.pos(), QPoint(70, 80));
    EXPECT_EQ(again.size(), QSize(220, 120));
}

TEST_F(WinParmsTest, ResizeBeforeTheFirstShowSavesNothing)
{
    QWidget form;
    Gui::WinParmsMediator mediator(&form, "Log", iniPath());
    form.resize(300, 300);
    EXPECT_EQ(stored().height, -1);
}

// A stored placement is held to the primary screen: top and left from 0 to
// the work area's height and the desktop's width less 20, size at most the
// work area's less the frame, a window that would be larger filling it.
// The window keeps that placement when it is shown, however windows are
// otherwise fitted.
TEST_F(WinParmsTest, RestoreHoldsTheStoredPlacementToTheScreen)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect area = screen->availableGeometry();
    const int desktop = screen->virtualGeometry().width();
    const QMargins frame = Gui::assumedFrameMargins();
    struct Case {
        const char* what;
        int top, left, height, width;
        QRect expected;
    };
    // With a width of 30, a left of 5000 becomes desktop - 20: 20 pixels stay on the desktop. A
    // window exactly as high as the work area is already too high once its frame is added, so its
    // height shrinks while left 30 and width 300 stay.
    const Case cases[] = {
        {"top above the screen", -50, 10, 100, 100, QRect(10, 0, 100, 100)},
        {"left beyond the desktop", 10, 5000, 100, 30, QRect(desktop - 20, 10, 30, 100)},
        {"top below the work area", 5000, -7, 100, 400, QRect(0, area.height() - 20, 400, 100)},
        // Before any window is framed, a frame is taken to be of the
        // assumed size.
        {"larger than the work area: fills it", 10, 10, area.height() + 500, area.width() + 500,
         area.marginsRemoved(frame)},
        {"higher than the work area", 10, 30, area.height(), 300,
         QRect(30, area.top() + frame.top(), 300, area.height() - frame.top() - frame.bottom())},
        {"on screen: as stored", 20, 30, 200, 300, QRect(30, 20, 300, 200)},
    };
    // With fitting on, windowShown() could move the form; the second check shows that a restored
    // placement is left as it is.
    Gui::setWindowFitting(true);
    for (const Case& c : cases) {
        store(c.top, c.left, c.height, c.width);
        QWidget form;
        form.setGeometry(1, 2, 60, 70);
        Gui::WinParmsMediator mediator(&form, "Log", iniPath());
        mediator.restore();
        EXPECT_EQ(form.geometry(), c.expected) << c.what;
        Gui::windowShown(&form);
        EXPECT_EQ(form.geometry(), c.expected) << c.what;
    }
    // The switch outlives this test's windows, so it is put back for the tests that follow.
    Gui::setWindowFitting(false);
    // Nothing stored: 9 or less counts as none.
    store(10, 10, 9, 300);
    QWidget form;
    form.setGeometry(1, 2, 60, 70);
    Gui::WinParmsMediator mediator(&form, "Log", iniPath());
    mediator.restore();
    EXPECT_EQ(form.geometry(), QRect(1, 2, 60, 70));
}

TEST_F(WinParmsTest, MaximizedCloseKeepsTheLastNormalPlacement)
{
    QWidget form;
    form.setGeometry(30, 40, 200, 100);
    Gui::WinParmsMediator mediator(&form, "Log", iniPath());
    form.show();
    form.move(50, 60);
    // Stores the normal placement first, so the close while maximized has an entry it could
    // wrongly overwrite with the full-screen size.
    mediator.save();
    form.showMaximized();
    form.close();
    EXPECT_EQ(stored().left, form.normalGeometry().left());
    EXPECT_EQ(stored().width, 200);
}

TEST_F(WinParmsTest, CentreWhenUnsavedAndMinimumSize)
{
    QWidget other;
    other.setGeometry(100, 100, 400, 300);
    QWidget form;
    form.resize(200, 100);
    Gui::WinParmsMediator mediator(&form, "Log", iniPath());
    mediator.centreWhenUnsaved(&other);
    // 100 + (400 - 200) / 2 across and 100 + (300 - 100) / 2 down. Centring also stores the
    // placement, which is why the second call leaves the form at (0, 0).
    EXPECT_EQ(form.pos(), QPoint(200, 200));
    EXPECT_EQ(stored().left, 200);
    form.move(0, 0);
    mediator.centreWhenUnsaved(&other);  // now stored: stays
    EXPECT_EQ(form.pos(), QPoint(0, 0));
    mediator.fixMinimumSize();
    EXPECT_EQ(form.minimumSize(), QSize(200, 100));
}

}  // namespace
