#include "gui/common/MultiRowTabWidget.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QStyleOptionTab>
#include <QStylePainter>
#include <QToolTip>

#include <algorithm>

namespace Gui {

MultiRowTabBar::MultiRowTabBar(QWidget* parent)
    : QTabBar(parent)
{
    setUsesScrollButtons(false);
    setElideMode(Qt::ElideNone);
    setExpanding(false);
    setDrawBase(false);
    setMouseTracking(true);
}

int MultiRowTabBar::layoutWidth() const
{
    // The bar's own width is known only after the tab widget placed it,
    // and the tab widget places it by its size hint: the host's width is
    // the room the bar will get.
    const QWidget* host = parentWidget();
    const int width = host ? host->width() : this->width();
    return std::max(width, 1);
}

MultiRowTabBar::Layout MultiRowTabBar::layoutFor(int width) const
{
    Layout layout;
    const int n = count();
    layout.rects.resize(n);
    layout.row.fill(-1, n);
    QVector<int> visible;
    QVector<int> widths(n, 0);
    int total = 0;
    for (int i = 0; i < n; ++i) {
        if (!isTabVisible(i))
            continue;
        const QSize hint = tabSizeHint(i);
        widths[i] = hint.width();
        layout.rowHeight = std::max(layout.rowHeight, hint.height());
        total += hint.width();
        visible.push_back(i);
    }
    if (visible.isEmpty())
        return layout;

    // Rows filled in tab order: first the fewest rows that hold the tabs,
    // then as many rows of about equal width, so that the last row is not a
    // lone tab stretched across the bar.
    const auto split = [&](int target) {
        QVector<QVector<int>> rows(1);
        int used = 0;
        for (int i : visible) {
            const bool full =
                used > 0 && (used + widths[i] > width || (target > 0 && used + widths[i] / 2 > target));
            if (full) {
                rows.push_back({});
                used = 0;
            }
            rows.back().push_back(i);
            used += widths[i];
        }
        return rows;
    };
    QVector<QVector<int>> rows = split(0);
    if (rows.size() > 1) {
        const int target = (total + int(rows.size()) - 1) / int(rows.size());
        QVector<QVector<int>> balanced = split(target);
        if (balanced.size() == rows.size())
            rows = balanced;
    }
    layout.rows = int(rows.size());

    // The row of the current tab is drawn last, next to the pages.
    int currentRow = 0;
    for (int r = 0; r < layout.rows; ++r)
        if (rows[r].contains(currentIndex()))
            currentRow = r;
    for (int r = 0; r < layout.rows; ++r) {
        const int shown = (r + layout.rows - 1 - currentRow) % layout.rows;
        int used = 0;
        for (int i : rows[r])
            used += widths[i];
        // With one row the tabs keep their own widths; with more, each row
        // shares out the bar's width.
        const int extra = layout.rows > 1 ? std::max(width - used, 0) : 0;
        int x = 0;
        int given = 0;
        for (int k = 0; k < rows[r].size(); ++k) {
            const int i = rows[r][k];
            const int share = k + 1 == rows[r].size() ? extra - given : extra * widths[i] / std::max(used, 1);
            given += share;
            layout.rects[i] = QRect(x, shown * layout.rowHeight, widths[i] + share, layout.rowHeight);
            layout.row[i] = shown;
            x += widths[i] + share;
        }
    }
    return layout;
}

QRect MultiRowTabBar::wrappedTabRect(int index) const
{
    const Layout layout = layoutFor(layoutWidth());
    return index >= 0 && index < layout.rects.size() ? layout.rects[index] : QRect();
}

int MultiRowTabBar::rowCount() const
{
    return layoutFor(layoutWidth()).rows;
}

QSize MultiRowTabBar::sizeHint() const
{
    const int width = layoutWidth();
    const Layout layout = layoutFor(width);
    int right = 0;
    for (const QRect& r : layout.rects)
        right = std::max(right, r.right() + 1);
    return {std::min(right, width), layout.rows * layout.rowHeight};
}

QSize MultiRowTabBar::minimumSizeHint() const
{
    int widest = 0;
    int height = 0;
    for (int i = 0; i < count(); ++i) {
        if (!isTabVisible(i))
            continue;
        const QSize hint = tabSizeHint(i);
        widest = std::max(widest, hint.width());
        height = std::max(height, hint.height());
    }
    return {widest, height};
}

int MultiRowTabBar::wrappedTabAt(const QPoint& pos) const
{
    const Layout layout = layoutFor(layoutWidth());
    for (int i = 0; i < layout.rects.size(); ++i)
        if (layout.row[i] >= 0 && layout.rects[i].contains(pos))
            return i;
    return -1;
}

void MultiRowTabBar::paintEvent(QPaintEvent*)
{
    const Layout layout = layoutFor(layoutWidth());
    QStylePainter painter(this);
    const int current = currentIndex();
    const auto drawTab = [&](int i) {
        QStyleOptionTab option;
        initStyleOption(&option, i);
        option.rect = layout.rects[i];
        option.state &= ~QStyle::State_MouseOver;
        if (i == hovered_ && isTabEnabled(i))
            option.state |= QStyle::State_MouseOver;
        // The tab's place in its row, for the style's joins and corners.
        int first = -1;
        int last = -1;
        for (int k = 0; k < layout.row.size(); ++k) {
            if (layout.row[k] != layout.row[i])
                continue;
            if (first < 0)
                first = k;
            last = k;
        }
        if (first == last)
            option.position = QStyleOptionTab::OnlyOneTab;
        else if (i == first)
            option.position = QStyleOptionTab::Beginning;
        else if (i == last)
            option.position = QStyleOptionTab::End;
        else
            option.position = QStyleOptionTab::Middle;
        option.selectedPosition = QStyleOptionTab::NotAdjacent;
        if (current >= 0 && layout.row[current] == layout.row[i]) {
            if (layout.rects[current].right() + 1 == layout.rects[i].left())
                option.selectedPosition = QStyleOptionTab::PreviousIsSelected;
            else if (layout.rects[i].right() + 1 == layout.rects[current].left())
                option.selectedPosition = QStyleOptionTab::NextIsSelected;
        }
        painter.drawControl(QStyle::CE_TabBarTab, option);
    };
    for (int i = 0; i < count(); ++i)
        if (layout.row[i] >= 0 && i != current)
            drawTab(i);
    if (current >= 0 && current < layout.row.size() && layout.row[current] >= 0)
        drawTab(current);
}

void MultiRowTabBar::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    const int index = wrappedTabAt(event->position().toPoint());
    if (index >= 0 && isTabEnabled(index))
        setCurrentIndex(index);
    event->accept();
}

void MultiRowTabBar::mouseMoveEvent(QMouseEvent* event)
{
    // The base class would drag tabs by its own single-row layout.
    const int index = wrappedTabAt(event->position().toPoint());
    if (index != hovered_) {
        hovered_ = index;
        update();
    }
    event->accept();
}

void MultiRowTabBar::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
}

bool MultiRowTabBar::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::Leave:
    case QEvent::HoverLeave:
        if (hovered_ >= 0) {
            hovered_ = -1;
            update();
        }
        break;
    case QEvent::HoverMove:
    case QEvent::HoverEnter:
        // Hover is tracked by the wrapped layout (mouseMoveEvent).
        return true;
    case QEvent::ToolTip: {
        const auto* help = static_cast<QHelpEvent*>(event);
        const int index = wrappedTabAt(help->pos());
        const QString tip = index >= 0 ? tabToolTip(index) : QString();
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), tip, this);
        return true;
    }
    default:
        break;
    }
    return QTabBar::event(event);
}

void MultiRowTabBar::tabLayoutChange()
{
    QTabBar::tabLayoutChange();
    updateGeometry();
    update();
}

MultiRowTabWidget::MultiRowTabWidget(QWidget* parent)
    : QTabWidget(parent)
{
    setTabBar(new MultiRowTabBar(this));
    // A change of the current tab may move its row next to the pages.
    connect(this, &QTabWidget::currentChanged, tabBar(), [this] { tabBar()->update(); });
}

MultiRowTabBar* MultiRowTabWidget::multiRowTabBar() const
{
    return static_cast<MultiRowTabBar*>(tabBar());
}

void MultiRowTabWidget::resizeEvent(QResizeEvent* event)
{
    // The number of rows follows the width: lay the bar and pages out anew.
    QTabWidget::resizeEvent(event);
    tabBar()->updateGeometry();
}

}  // namespace Gui
