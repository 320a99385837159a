#include "gui/common/WaitCursor.h"

#include <QCursor>
#include <QGuiApplication>

// The application's override-cursor stack keeps the saved cursors, so a
// nested object restores the outer hourglass and the outer one restores the
// cursor from before it.
TWaitCursor::TWaitCursor()
{
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr)
        return;
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    active_ = true;
}

TWaitCursor::~TWaitCursor()
{
    if (active_)
        QGuiApplication::restoreOverrideCursor();
}
