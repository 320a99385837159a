/*
 * Reports the content's full size hint as its own, where a plain scroll area would cap it. The
 * width leaves room for the vertical bar, so the bar can appear without covering content that
 * cannot scroll sideways.
 */
#include "gui/common/FittingScrollArea.h"

#include <QEvent>
#include <QStyle>

namespace Gui {

FittingScrollArea::FittingScrollArea(QWidget* parent, QWidget* content) : QScrollArea(parent)
{
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidget(content);
}

QSize FittingScrollArea::sizeHint() const
{
    if (widget() == nullptr)
        return QScrollArea::sizeHint();
    return widget()->sizeHint().expandedTo(QSize(minimumSizeHint().width(), 0));
}

QSize FittingScrollArea::minimumSizeHint() const
{
    const int width = widget() != nullptr ? widget()->minimumSizeHint().width() : 0;
    return QSize(width + scrollBarWidth(), 6 * fontMetrics().height());
}

bool FittingScrollArea::eventFilter(QObject* watched, QEvent* event)
{
    // QScrollArea filters its widget's events from setWidget on; updateGeometry makes the
    // enclosing layout read the hints again.
    if (watched == widget() && event->type() == QEvent::LayoutRequest)
        updateGeometry();
    return QScrollArea::eventFilter(watched, event);
}

int FittingScrollArea::scrollBarWidth() const
{
    return style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
}

}  // namespace Gui
