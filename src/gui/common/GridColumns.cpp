#include "gui/common/GridColumns.h"

#include <QEvent>
#include <QGridLayout>
#include <QPointer>
#include <QWidget>

#include <algorithm>

namespace Gui {
namespace {

// Keeps the shared widths as the grids' contents change (a label given a
// longer text, a control shown): each grid's widget asks for a new layout
// first, and the widths are taken again.
class ColumnSharer : public QObject {
public:
    ColumnSharer(const std::vector<QGridLayout*>& grids, const std::vector<int>& columns, QObject* parent)
        : QObject(parent), columns_(columns)
    {
        for (QGridLayout* grid : grids) {
            grids_.emplace_back(grid);
            if (QWidget* host = grid->parentWidget())
                host->installEventFilter(this);
        }
    }

    void share()
    {
        for (int column : columns_) {
            int width = 0;
            for (const QPointer<QGridLayout>& grid : grids_)
                if (grid)
                    width = std::max(width, widest(*grid, column));
            for (const QPointer<QGridLayout>& grid : grids_)
                if (grid && grid->columnMinimumWidth(column) != width)
                    grid->setColumnMinimumWidth(column, width);
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::LayoutRequest)
            share();
        return QObject::eventFilter(watched, event);
    }

private:
    // The widest item of the column that spans no other; hidden controls
    // count too (their item has no size), as they may show later.
    static int widest(QGridLayout& grid, int column)
    {
        int width = 0;
        for (int i = 0; i < grid.count(); ++i) {
            int row = 0, at = 0, rowSpan = 0, columnSpan = 0;
            grid.getItemPosition(i, &row, &at, &rowSpan, &columnSpan);
            if (at != column || columnSpan != 1)
                continue;
            QLayoutItem* item = grid.itemAt(i);
            width = std::max(width, item->sizeHint().width());
            if (const QWidget* widget = item->widget(); widget != nullptr && widget->isHidden())
                width = std::max(width, std::clamp(widget->sizeHint().width(), widget->minimumWidth(),
                                                   std::max(widget->minimumWidth(), widget->maximumWidth())));
        }
        return width;
    }

    std::vector<QPointer<QGridLayout>> grids_;
    std::vector<int> columns_;
};

}  // namespace

void shareGridColumns(const std::vector<QGridLayout*>& grids, const std::vector<int>& columns)
{
    if (grids.empty())
        return;
    for (QGridLayout* grid : grids) {
        for (int column : columns) {
            bool used = false;
            for (int row = 0; row < grid->rowCount() && !used; ++row)
                used = grid->itemAtPosition(row, column) != nullptr;
            if (!used)
                grid->addWidget(new QWidget(grid->parentWidget()), 0, column);
        }
    }
    // One spacing for all: a grid nested in another layout takes that
    // layout's spacing, a grid of its own widget the style's.
    int spacing = 0;
    for (const QGridLayout* grid : grids)
        spacing = std::max(spacing, grid->horizontalSpacing());
    for (QGridLayout* grid : grids)
        grid->setHorizontalSpacing(spacing);
    auto* sharer = new ColumnSharer(grids, columns, grids.front());
    sharer->share();
}

}  // namespace Gui
