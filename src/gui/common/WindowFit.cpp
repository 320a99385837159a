/*
 * Works out where a window may lie on its screen and moves it there. windowShown is the entry
 * point: it fits the window at once and again after a short delay, when the real frame is likely
 * to be known. The fit goes from client rectangle to frame rectangle, through fitRectInto, and
 * back, with margins from windowFrameMargins. Two pieces of state steer this: a program-wide
 * on/off setting, and a mark on each window telling that its placement was restored.
 */
#include "gui/common/WindowFit.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <optional>

namespace Gui {

namespace {

// The window manager frames a window shortly after it is mapped.
constexpr int FRAMED_CHECK_MS = 300;

constexpr const char* KEPT_PLACEMENT = "marvolenPlacementKept";

// Empty until setWindowFitting is called, so windowFitting can tell no choice from a choice of off
// and fall back on the platform.
std::optional<bool>& fittingSetting()
{
    static std::optional<bool> on;
    return on;
}

// All zero while the window is not framed, since frame and client rectangle are then the same.
QMargins ownFrameMargins(const QWidget* window)
{
    const QRect frame = window->frameGeometry();
    const QRect client = window->geometry();
    return QMargins(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                    frame.bottom() - client.bottom());
}

// Maximized, minimized and full-screen windows get their geometry from the window manager, and
// setting it would work against that state.
bool isFitted(const QWidget* window)
{
    return window != nullptr && window->isWindow() &&
           !(window->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen)) &&
           window->windowType() != Qt::Popup && window->windowType() != Qt::ToolTip &&
           window->windowType() != Qt::SplashScreen && window->windowType() != Qt::Desktop;
}

}  // namespace

bool outOfReach(const QWidget* window)
{
    const QScreen* screen = screenForWindow(window);
    if (screen == nullptr)
        return false;
    const QRect area = screen->availableGeometry();
    const QRect frame = window->frameGeometry();
    // A window that only hangs over the left, right or bottom edge does not count as out of reach.
    return frame.width() > area.width() || frame.height() > area.height() || frame.top() < area.top();
}

QRect fitRectInto(const QRect& frame, const QRect& area)
{
    if (!area.isValid())
        return frame;
    QRect fitted = frame;
    // Size before position: only a frame no larger than the area gives clamp a lower bound that is
    // not above its upper one. Example: a 300 by 900 frame at (900, -20) in a 1000 by 800 area at
    // (0, 0) becomes 300 by 800, with left held to 700 and top to 0.
    fitted.setWidth(std::min(frame.width(), area.width()));
    fitted.setHeight(std::min(frame.height(), area.height()));
    const int left = std::clamp(frame.left(), area.left(), area.left() + area.width() - fitted.width());
    const int top = std::clamp(frame.top(), area.top(), area.top() + area.height() - fitted.height());
    fitted.moveTo(left, top);
    return fitted;
}

QScreen* screenForWindow(const QWidget* window)
{
    if (window == nullptr)
        return QGuiApplication::primaryScreen();
    const QRect frame = window->frameGeometry();
    if (QScreen* screen = QGuiApplication::screenAt(frame.center()))
        return screen;
    QScreen* best = nullptr;
    long long bestArea = 0;
    for (QScreen* screen : QGuiApplication::screens()) {
        const QRect common = screen->geometry().intersected(frame);
        const long long area = common.isEmpty() ? 0 : static_cast<long long>(common.width()) * common.height();
        // Strictly greater, so a screen without overlap is never chosen here and the first of two
        // equal ones wins.
        if (area > bestArea) {
            best = screen;
            bestArea = area;
        }
    }
    if (best != nullptr)
        return best;
    return window->screen() != nullptr ? window->screen() : QGuiApplication::primaryScreen();
}

QMargins windowFrameMargins(const QWidget* window)
{
    if (window != nullptr && window->isVisible()) {
        const QMargins own = ownFrameMargins(window);
        if (!own.isNull())
            return own;
    }
    for (const QWidget* other : QApplication::topLevelWidgets()) {
        if (other == window || !other->isVisible() || other->windowType() == Qt::Popup ||
            other->windowType() == Qt::ToolTip)
            continue;
        const QMargins margins = ownFrameMargins(other);
        // Null margins mean a window not framed yet, and negative ones cannot be a real frame; the
        // search goes on.
        if (!margins.isNull() && margins.left() >= 0 && margins.top() >= 0)
            return margins;
    }
    return {};
}

QMargins assumedFrameMargins()
{
    return QMargins(2, 30, 2, 6);
}

bool fitOnScreen(QWidget* window)
{
    if (!isFitted(window))
        return false;
    const QScreen* screen = screenForWindow(window);
    if (screen == nullptr)
        return false;
    const QMargins margins = windowFrameMargins(window);
    const QRect client = window->geometry();
    // Example with margins 2, 30, 2, 6: a client area of 800 by 600 at (0, 0) has its frame at
    // (-2, -30), 804 by 636. On a larger area starting at (0, 0) the frame moves to (0, 0) and the
    // client to (2, 30).
    const QRect frame = client.marginsAdded(margins);
    const QRect fitted = fitRectInto(frame, screen->availableGeometry());
    // Nothing is set when the frame already fits, so a second call causes no further move.
    if (fitted == frame)
        return false;
    // The client rectangle is set, so that the frame is placed around it
    // whether or not the window manager has framed the window yet.
    window->setGeometry(fitted.marginsRemoved(margins));
    return true;
}

void setWindowFitting(bool on)
{
    fittingSetting() = on;
}

bool windowFitting()
{
    if (!fittingSetting().has_value())
        return QGuiApplication::platformName() != QLatin1String("offscreen");
    return *fittingSetting();
}

void windowShown(QWidget* window)
{
    if (!windowFitting() || !isFitted(window) || placementKept(window))
        return;
    // Uses the margins known by now, perhaps another window's. The timer below has the window as
    // its context object, so its call is dropped if the window is destroyed first.
    fitOnScreen(window);
    // Once framed, the title bar's real height is known.
    QTimer::singleShot(FRAMED_CHECK_MS, window, [window] {
        // The window may have been hidden or restored to a stored placement since the timer was
        // started.
        if (window->isVisible() && (!placementKept(window) || outOfReach(window)))
            fitOnScreen(window);
    });
}

void keepPlacement(QWidget* window, bool kept)
{
    if (window != nullptr)
        window->setProperty(KEPT_PLACEMENT, kept);
}

bool placementKept(const QWidget* window)
{
    // A window that was never marked has no such property, and the invalid value reads as false.
    return window != nullptr && window->property(KEPT_PLACEMENT).toBool();
}

}  // namespace Gui
