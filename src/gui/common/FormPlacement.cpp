/*
 * Positions windows by moving them, without resizing, and converts between TColor and Qt colours.
 * The "MainForm" variants look up the main window at each call and pass it to the general
 * placement, which returns early if there is none. Positions of the other window are read when
 * called, so a window does not follow later moves.
 */
#include "gui/common/FormPlacement.h"

#include <QApplication>
#include <QImage>
#include <QMainWindow>
#include <QPointer>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>

namespace Gui {
namespace {

QPointer<QWidget>& mainFormRef()
{
    // QPointer becomes null when the window is destroyed, so mainForm falls back to its search
    // instead of returning a dangling pointer.
    static QPointer<QWidget> form;
    return form;
}

QScreen* screenOf(const QWidget* form)
{
    QScreen* screen = form ? form->screen() : nullptr;
    return screen ? screen : QGuiApplication::primaryScreen();
}

}  // namespace

void setMainForm(QWidget* form)
{
    mainFormRef() = form;
}

QWidget* mainForm()
{
    if (mainFormRef())
        return mainFormRef();
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow*>(widget))
            return widget;
    return nullptr;
}

void placeInWorkArea(QWidget* form, int dx, int dy)
{
    if (form == nullptr)
        return;
    const QScreen* screen = screenOf(form);
    const QRect area = screen ? screen->availableGeometry() : QRect();
    form->move(area.left() + dx, area.top() + dy);
}

void placeRelativeTo(QWidget* form, QWidget* other, int dx, int dy)
{
    if (form == nullptr || other == nullptr)
        return;
    if (dx == 0 && dy == 0) {
        dx = 20;
        dy = 60;
    }
    form->move(other->x() + dx, other->y() + dy);
}

void placeRelativeToMainForm(QWidget* form, int dx, int dy)
{
    placeRelativeTo(form, mainForm(), dx, dy);
}

void placeBeside(QWidget* form, QWidget* other, int dx, int dy)
{
    if (form == nullptr || other == nullptr)
        return;
    int left = other->x() + other->frameGeometry().width() + dx;
    const QScreen* screen = screenOf(form);
    const int desktopWidth = screen ? screen->virtualGeometry().width() : 0;
    // With left 1500, a form 600 wide and a desktop 1920 wide, the overshoot is 180 and the form
    // moves to 1320.
    const int overshoot = left + form->frameGeometry().width() - desktopWidth;
    if (overshoot > 0)
        left = std::max(0, left - overshoot);
    form->move(left, other->y() + dy);
}

void placeBesideMainForm(QWidget* form, int dx, int dy)
{
    placeBeside(form, mainForm(), dx, dy);
}

void centreOver(QWidget* form, QWidget* other, int dx, int dy)
{
    if (form == nullptr || other == nullptr)
        return;
    // Frame sizes are used because x() and y() also include the window frame.
    form->move(other->x() + (other->frameGeometry().width() - form->frameGeometry().width()) / 2 + dx,
               other->y() + (other->frameGeometry().height() - form->frameGeometry().height()) / 2 + dy);
}

void fillPanel(QWidget* panel, QWidget* frame)
{
    if (panel == nullptr || frame == nullptr)
        return;
    QLayout* layout = panel->layout();
    if (layout == nullptr) {
        layout = new QVBoxLayout(panel);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    layout->addWidget(frame);
}

TColor contrastingTextColour(TColor colour)
{
    // Blue 0xFF0000 gets black text, yellow 0x00FFFF gets white. A value with the top bit set
    // turns negative in the cast and also gets white.
    return static_cast<std::int32_t>(colour) >= 0x7FFFFF ? 0 : 0xFFFFFF;
}

QColor toQColor(TColor colour)
{
    // Red is the lowest byte, so 0x0000FF is pure red; the top byte is dropped.
    return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                  static_cast<int>((colour >> 16) & 0xFF));
}

TColor toTColor(const QColor& colour)
{
    return static_cast<TColor>(colour.red() | (colour.green() << 8) | (colour.blue() << 16));
}

void fillImage(QImage& image, TColor colour)
{
    image.fill(toQColor(colour));
}

}  // namespace Gui
