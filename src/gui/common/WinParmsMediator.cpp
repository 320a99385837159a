#include "gui/common/WinParmsMediator.h"

#include "foundation/IniSettings.h"
#include "gui/common/FormPlacement.h"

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
    return false;
}

void WinParmsMediator::save()
{
    if (!form_ || form_->isMaximized() || form_->isMinimized())
        return;
    App::IniSettings ini(settingsPath_);
    if (!ini.isOk())
        return;
    App::WindowPlacement placement;
    placement.top = form_->y();
    placement.left = form_->x();
    placement.height = form_->height();
    placement.width = form_->width();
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
        App::IniSettings ini(settingsPath_, true);
        placement = ini.readWindowPlacement(section, keyName_, 0, 0, 0, 0, 0, true);
    }
    if (placement.height <= 9 || placement.width <= 9)
        return;
    const QScreen* screen = form_->screen() ? form_->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return;
    const QRect area = screen->availableGeometry();
    const int desktopWidth = screen->virtualGeometry().width();
    const int top = std::min(std::max(placement.top, 0), area.height() - 20);
    const int left = std::min(std::max(placement.left, 0), desktopWidth - 20);
    const int height = std::min(placement.height, area.height());
    const int width = std::min(placement.width, area.width());
    const QRect before = form_->geometry();
    const QPoint beforePos = form_->pos();
    form_->move(left, top);
    form_->resize(width, height);
    const QRect now(left, top, width, height);
    if (QGuiApplication::screenAt(now.center()) == nullptr) {
        form_->move(beforePos);
        form_->resize(before.size());
    }
}

void WinParmsMediator::centreWhenUnsaved(QWidget* other)
{
    bool stored = false;
    {
        App::IniSettings ini(settingsPath_, true);
        stored = ini.valueExists(section, keyName_ + "_Top");
    }
    if (stored)
        return;
    centreOver(form_, other, 0, 0);
    save();
}

void WinParmsMediator::fixMinimumSize()
{
    if (form_)
        form_->setMinimumSize(form_->size());
}

}  // namespace Gui
