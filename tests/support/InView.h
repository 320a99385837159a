#pragma once

// Whether a widget can be seen whole in its window: it lies inside every
// widget around it up to the window, nothing of it scrolled away or cut
// off by a parent smaller than it.

#include <QWidget>

namespace TestSupport {

inline bool wholeInView(const QWidget* widget)
{
    QRect rect = widget->rect();
    for (const QWidget* w = widget; !w->isWindow(); w = w->parentWidget()) {
        rect.translate(w->pos());
        if (!w->parentWidget()->rect().contains(rect))
            return false;
    }
    return true;
}

}  // namespace TestSupport
