#pragma once

// A tab widget whose tab row wraps onto further rows when its tabs do not
// fit side by side, so that every tab text stays readable at any width the
// window allows: no scroll arrows, no cut texts. The row holding the current
// tab is drawn next to the pages, as multi-row tab controls do; the tabs of
// each row share the row's width. UI thread only.

#include <QTabBar>
#include <QTabWidget>
#include <QVector>

namespace Gui {

class MultiRowTabBar : public QTabBar {
public:
    explicit MultiRowTabBar(QWidget* parent = nullptr);

    // The rectangle of a tab in the wrapped layout at the bar's current
    // width; empty for a hidden tab.
    QRect wrappedTabRect(int index) const;
    // The number of rows the tabs take at the bar's current width.
    int rowCount() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;
    void tabLayoutChange() override;

private:
    struct Layout {
        QVector<QRect> rects;  // per tab; empty for a hidden tab
        QVector<int> row;      // per tab, 0 for the top row; -1 when hidden
        int rows = 0;
        int rowHeight = 0;
    };
    // The layout of the tabs in a bar of the given width.
    Layout layoutFor(int width) const;
    int layoutWidth() const;
    int wrappedTabAt(const QPoint& pos) const;

    int hovered_ = -1;
};

class MultiRowTabWidget : public QTabWidget {
public:
    explicit MultiRowTabWidget(QWidget* parent = nullptr);
    MultiRowTabBar* multiRowTabBar() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
};

}  // namespace Gui
