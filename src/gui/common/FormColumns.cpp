#include "gui/common/FormColumns.h"

#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QWidget>

#include <algorithm>

namespace Gui {

namespace {

QLabel* labelOf(QLayoutItem* item)
{
    return item != nullptr ? qobject_cast<QLabel*>(item->widget()) : nullptr;
}

// Every label of a grid's first column with something beside it.
template <typename Visit>
void gridLabels(QGridLayout* grid, Visit visit)
{
    for (int row = 0; row < grid->rowCount(); ++row) {
        QLabel* label = labelOf(grid->itemAtPosition(row, 0));
        if (label == nullptr || grid->columnCount() < 2)
            continue;
        for (int column = 1; column < grid->columnCount(); ++column) {
            QLayoutItem* beside = grid->itemAtPosition(row, column);
            if (beside != nullptr && beside != grid->itemAtPosition(row, 0)) {
                visit(label);
                break;
            }
        }
    }
}

template <typename Visit>
void formLabels(QFormLayout* form, Visit visit)
{
    for (int row = 0; row < form->rowCount(); ++row)
        if (QLabel* label = labelOf(form->itemAt(row, QFormLayout::LabelRole)))
            visit(label);
}

constexpr const char* kShared = "_marvolen_shares_label_column";

// A panel placed in a later column of its grid continues a row: its labels
// stand where the row puts them.
bool continuesARow(const QWidget* panel)
{
    const QWidget* parent = panel != nullptr ? panel->parentWidget() : nullptr;
    auto* grid = parent != nullptr ? qobject_cast<QGridLayout*>(parent->layout()) : nullptr;
    const int index = grid != nullptr ? grid->indexOf(panel) : -1;
    if (index < 0)
        return false;
    int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
    grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
    return column > 0;
}

// A row panel of its own: its label first, then its field.
template <typename Visit>
void rowLabels(QHBoxLayout* row, Visit visit)
{
    QWidget* panel = row->parentWidget();
    if (panel == nullptr || panel->layout() != row || row->count() < 2 || continuesARow(panel))
        return;
    if (QLabel* label = labelOf(row->itemAt(0)))
        visit(label);
}

class LabelColumn : public QObject {
public:
    explicit LabelColumn(QWidget* form) : QObject(form), form_(form) {}

    void update()
    {
        if (updating_ || form_ == nullptr)
            return;
        updating_ = true;
        QList<QGridLayout*> grids = form_->findChildren<QGridLayout*>();
        QList<QFormLayout*> forms = form_->findChildren<QFormLayout*>();
        grids.removeIf([](QGridLayout* grid) { return continuesARow(grid->parentWidget()); });
        forms.removeIf([](QFormLayout* form) { return continuesARow(form->parentWidget()); });
        const QList<QHBoxLayout*> rows = form_->findChildren<QHBoxLayout*>();
        const auto widen = [this](int& width) {
            return [this, &width](QLabel* label) {
                if (label->isVisibleTo(form_))
                    width = std::max(width, label->sizeHint().width());
            };
        };
        // The labels themselves are widened, not the grids' columns: a grid
        // may share its columns with others as well (shareGridColumns).
        const auto setWidth = [](int width) {
            return [width](QLabel* label) {
                if (label->minimumWidth() != width)
                    label->setMinimumWidth(width);
            };
        };
        int width = 0;
        for (QGridLayout* grid : grids)
            gridLabels(grid, widen(width));
        for (QFormLayout* form : forms)
            formLabels(form, widen(width));
        // Row panels stand outside the groups' margins: they line up with
        // one another.
        int rowWidth = 0;
        for (QHBoxLayout* row : rows)
            rowLabels(row, widen(rowWidth));
        for (QGridLayout* grid : grids) {
            gridLabels(grid, setWidth(width));
            watch(grid->parentWidget());
        }
        for (QFormLayout* form : forms) {
            formLabels(form, setWidth(width));
            watch(form->parentWidget());
        }
        for (QHBoxLayout* row : rows) {
            rowLabels(row, setWidth(rowWidth));
            watch(row->parentWidget());
        }
        updating_ = false;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Show)
            update();
        return QObject::eventFilter(watched, event);
    }

private:
    // A label or group shown or hidden asks its parent to lay out again.
    void watch(QWidget* widget)
    {
        for (; widget != nullptr && widget != form_; widget = widget->parentWidget()) {
            if (widget->property(kWatched).toBool())
                return;
            widget->setProperty(kWatched, true);
            widget->installEventFilter(this);
        }
    }

    static constexpr const char* kWatched = "_marvolen_label_column";
    QPointer<QWidget> form_;
    bool updating_ = false;
};

}  // namespace

void shareLabelColumn(QWidget* form)
{
    if (form == nullptr || form->property(kShared).toBool())
        return;
    form->setProperty(kShared, true);
    auto* column = new LabelColumn(form);
    form->installEventFilter(column);
    column->update();
}

}  // namespace Gui
