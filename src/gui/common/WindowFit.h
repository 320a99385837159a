#pragma once

// Keeping windows wholly on a screen. A window restored from stored
// settings, placed beside another or simply made larger than a small
// screen would otherwise open partly off it, its title bar out of reach.
//
// The window frame (title bar and borders) is known only once the window
// manager has framed the window; until then the frame of another framed
// window of the program stands in for it, or none. UI thread only.

#include <QMargins>
#include <QRect>

class QScreen;
class QWidget;

namespace Gui {

// The frame moved, and shrunk where it must, to lie wholly inside the area:
// no wider or higher than the area, and moved no further than needed.
QRect fitRectInto(const QRect& frame, const QRect& area);

// The screen a window belongs on: the one holding the centre of its frame,
// else the one it overlaps most, else its own, else the primary one.
QScreen* screenForWindow(const QWidget* window);

// The frame's width on each side of the window: its own once framed, else
// that of another framed top-level window, else none.
QMargins windowFrameMargins(const QWidget* window);

// The frame around a window whose frame is not known yet (not framed by the
// window manager): a title bar and thin borders.
QMargins assumedFrameMargins();

// Moves and shrinks a top-level window so that its frame lies wholly in the
// available area of its screen. A maximized, minimized or full-screen
// window, a popup and a child widget are left as they are. True when the
// window was changed.
bool fitOnScreen(QWidget* window);

// Whether the application object fits every top-level window on its screen
// as it is shown (after the window's own show handling, which may restore
// a stored placement) and once more when the window manager has framed it.
// On by default except on the offscreen platform, whose screen is a
// stand-in.
void setWindowFitting(bool on);
bool windowFitting();

// Whether the window's frame is larger than the work area of its screen or
// its title bar lies above the work area's top.
bool outOfReach(const QWidget* window);

// The application object's hook: called after a show event was delivered.
void windowShown(QWidget* window);

// Whether the window's placement was restored from stored settings, which
// hold it where it was: such a window is fitted by windowShown only once
// framed, and only when it is out of reach (outOfReach).
void keepPlacement(QWidget* window, bool kept);
bool placementKept(const QWidget* window);

}  // namespace Gui
