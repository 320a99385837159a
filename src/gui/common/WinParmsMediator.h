#pragma once

// Keeps a window's position and size in section "Window" of a settings file
// (the application settings file for an empty path), under the window's
// placement name ("Main", "Log", "Plot", ...).
//
// The mediator watches the window's events: on show it restores the
// placement before the window's own show handling; on hide and close it
// saves; on resize it saves, but only once the window has been shown. A
// maximized window saves nothing, so the last normal placement stays. The
// window owns the mediator and deletes it in its destructor, which saves
// once more. UI thread only.

#include <QObject>
#include <QPointer>

#include <string>

class QWidget;

namespace Gui {

class WinParmsMediator : public QObject {
public:
    WinParmsMediator(QWidget* form, const std::string& keyName, const std::string& settingsPath);
    ~WinParmsMediator() override;

    // Reads and applies the stored placement. A placement whose height or
    // width is 9 or less is none: the window stays as it is, and is fitted
    // onto its screen as any window is. A stored one is held to the primary
    // screen: top from 0 to the work area's height less 20, left from 0 to
    // the desktop's width less 20 (a strip of the window stays within
    // reach), height and width at most the work area's less the window's
    // frame (windowFrameMargins); a window higher or wider than that fills
    // the work area in that direction, frame included. A placement then on
    // no screen at all is undone. The window is not fitted further.
    void restore();
    // Writes top, left, height, width of the window's own area (without
    // its frame), state 0 and visible true.
    void save();
    // When nothing is stored yet: centres the window over the other and
    // saves.
    void centreWhenUnsaved(QWidget* other);
    // The current size becomes the minimum size.
    void fixMinimumSize();
    // A placement of this window is stored (a later start).
    bool isStored() const;

    static constexpr const char* section = "Window";

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> form_;
    std::string keyName_;
    std::string settingsPath_;
    bool shown_ = false;
};

}  // namespace Gui
