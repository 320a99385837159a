/*
 * Carries a window's geometry between the window and a settings file, driven by the window's own
 * events through an event filter. Show leads to restore; hide, close, later resizes and the
 * mediator's destruction lead to save. restore also marks through keepPlacement whether a stored
 * placement was applied, which the general window fitting looks at. The settings file is opened
 * anew for each read or write and not held between them.
 */
#include "gui/common/WinParmsMediator.h"

#include "foundation/IniSettings.h"
#include "gui/common/FormPlacement.h"
#include "gui/common/WindowFit.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>


namespace Gui {

WinParmsMediator::WinParmsMediator(QWidget* form, const std::string& keyName, const std::string& settingsPath)
    : QObject(nullptr)
    , form_(form)
    , keyName_(keyName)
    , settingsPath_(settingsPath)
{
    if (form_)
        form_->installEventFilter(this);
}

WinParmsMediator::~WinParmsMediator()
{
    // Null once the window is gone, when there is neither geometry to save nor a filter to remove.
    if (form_) {
        save();
        form_->removeEventFilter(this);
    }
}

bool WinParmsMediator::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != form_)
        return false;
    switch (event->type()) {
    case QEvent::Show:
        // Restored before the window's own show handling runs.
        restore();
        // Set after restore, so the resize that the first restore causes is not written back, nor
        // is any resize before the first show, which would replace the stored placement with the
        // initial size.
        shown_ = true;
        break;
    case QEvent::Hide:
    case QEvent::Close:
        save();
        break;
    case QEvent::Resize:
        if (shown_ && form_->isVisible())
            save();
        break;
    default:
        break;
    }
    // The event is only observed: returning false lets the window handle it as usual.
    return false;
}

void WinParmsMediator::save()
{
    if (!form_ || form_->isMaximized() || form_->isMinimized())
        return;
    App::IniSettings ini(settingsPath_);
    if (!ini.isOk())
        return;
    // The window's own area, without the frame: restored through the same
    // rectangle, it does not creep by the frame's size from one start to
    // the next.
    const QRect area = form_->geometry();
    App::WindowPlacement placement;
    placement.top = area.top();
    placement.left = area.left();
    placement.height = area.height();
    placement.width = area.width();
    placement.state = 0;
    placement.visible = true;
    ini.writeWindowPlacement(section, keyName_, placement);
    ini.updateFile();
}

void WinParmsMediator::restore()
{
    if (!form_)
        return;
    App::WindowPlacement placement;
    {
        // The block ends the settings object before the window is moved, because on a later show
        // that move can send a resize event, and save then opens the same file.
        App::IniSettings ini(settingsPath_, true);
        placement = ini.readWindowPlacement(section, keyName_, 0, 0, 0, 0, 0, true);
    }
    // Cleared first, so that each early return below leaves the window to the ordinary fitting.
    keepPlacement(form_, false);
    if (placement.height <= 9 || placement.width <= 9)
        return;
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (!primary)
        return;
    const QRect workArea = primary->availableGeometry();
    const int desktopWidth = primary->virtualGeometry().width();
    // A placement larger than the work area fills it, frame included.
    QMargins frameMargins = windowFrameMargins(form_);
    // With no framed window to measure, the assumed frame leaves room for a title bar.
    if (frameMargins.isNull() && windowFitting())
        frameMargins = assumedFrameMargins();
    // Example: a work area 1040 high from top 0 with margins 30 and 6 leaves 1004. A stored height
    // of 1200 becomes 1004 at top 30; a stored height of 600 at top 1100 keeps its height and
    // moves to top 1020.
    const int roomHeight = workArea.height() - frameMargins.top() - frameMargins.bottom();
    const int roomWidth = workArea.width() - frameMargins.left() - frameMargins.right();
    const int height = std::min(placement.height, roomHeight);
    const int width = std::min(placement.width, roomWidth);
    const int top = placement.height > roomHeight ? workArea.top() + frameMargins.top()
                                                  : std::min(std::max(placement.top, 0), workArea.height() - 20);
    const int left = placement.width > roomWidth ? workArea.left() + frameMargins.left()
                                                 : std::min(std::max(placement.left, 0), desktopWidth - 20);
    // Kept to go back to if the new frame touches no screen.
    const QRect before = form_->geometry();
    form_->setGeometry(left, top, width, height);
    const QRect frame = form_->frameGeometry();
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (std::none_of(screens.begin(), screens.end(),
                     [&frame](const QScreen* screen) { return screen->geometry().intersects(frame); }))
        form_->setGeometry(before);
    keepPlacement(form_, true);
}

bool WinParmsMediator::isStored() const
{
    const App::IniSettings ini(settingsPath_, true);
    return ini.hasWindowPlacement(section, keyName_);
}

void WinParmsMediator::centreWhenUnsaved(QWidget* other)
{
    if (isStored())
        return;
    centreOver(form_, other, 0, 0);
    // Stores the centred position, so the next start finds a placement and does not centre again.
    save();
}

void WinParmsMediator::fixMinimumSize()
{
    if (form_)
        form_->setMinimumSize(form_->size());
}

}  // namespace Gui
