#include "gui/common/FormColumns.h"

#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace Gui {

namespace {

// A picture leading a row (an icon beside its text) is no label.
QLabel* labelOf(QLayoutItem* item)
{
    auto* label = item != nullptr ? qobject_cast<QLabel*>(item->widget()) : nullptr;
    return label != nullptr && label->pixmap().isNull() ? label : nullptr;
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

// The width a label needs for its text. Its own size hint grows with the
// minimum width the column gave it, so a label that once stood beside a
// longer one, since hidden, would keep the column that wide.
int naturalWidth(const QLabel* label)
{
    QLabel measure;
    measure.setFont(label->font());
    measure.setTextFormat(label->textFormat());
    measure.setText(label->text());
    measure.setWordWrap(label->wordWrap());
    measure.setMargin(label->margin());
    measure.setIndent(label->indent());
    measure.setContentsMargins(label->contentsMargins());
    measure.setFrameStyle(label->frameStyle());
    return measure.sizeHint().width();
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
        // A form inside another that shares its column is the outer one's.
        if (LabelColumn* outer = outermost(); outer != this) {
            outer->update();
            return;
        }
        updating_ = true;
        QList<QGridLayout*> grids = form_->findChildren<QGridLayout*>();
        QList<QFormLayout*> forms = form_->findChildren<QFormLayout*>();
        grids.removeIf([](QGridLayout* grid) { return continuesARow(grid->parentWidget()); });
        forms.removeIf([](QFormLayout* form) { return continuesARow(form->parentWidget()); });
        const QList<QHBoxLayout*> rows = form_->findChildren<QHBoxLayout*>();
        std::vector<QLabel*> labels;
        const auto collect = [&labels](QLabel* label) { labels.push_back(label); };
        for (QGridLayout* grid : grids) {
            gridLabels(grid, collect);
            watch(grid->parentWidget());
        }
        for (QFormLayout* form : forms) {
            formLabels(form, collect);
            watch(form->parentWidget());
        }
        for (QHBoxLayout* row : rows) {
            rowLabels(row, collect);
            watch(row->parentWidget());
        }
        // A label inside a group box stands further right than one outside
        // it, by the group's margin: the fields line up when every label of
        // a column ends where the furthest ending one does. Labels whose
        // spans overlap are of one column; groups side by side keep theirs.
        std::vector<Span> spans;
        for (QLabel* label : labels)
            if (label->isVisibleTo(form_)) {
                const int left = label->mapTo(form_, QPoint(0, 0)).x();
                spans.push_back({label, left, left + naturalWidth(label)});
            }
        std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.left < b.left; });
        // The labels themselves are widened, not the grids' columns: a grid
        // may share its columns with others as well (shareGridColumns).
        for (auto first = spans.begin(); first != spans.end();) {
            auto last = first;
            int end = first->end;
            for (; last != spans.end() && last->left < end; ++last)
                end = std::max(end, last->end);
            for (; first != last; ++first)
                if (first->label->minimumWidth() != end - first->left) {
                    first->label->setMinimumWidth(end - first->left);
                    // A label keeps its size hint until its text changes:
                    // a narrower minimum must reach it.
                    first->label->setIndent(first->label->indent());
                }
        }
        updating_ = false;
    }

protected:
    // Where the labels stand is known once their layouts have placed them:
    // the widths follow then.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if ((event->type() == QEvent::LayoutRequest || event->type() == QEvent::Show) && !pending_) {
            pending_ = true;
            QTimer::singleShot(0, this, [this] {
                pending_ = false;
                update();
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    struct Span {
        QLabel* label;
        int left;
        int end;
    };

    LabelColumn* outermost()
    {
        LabelColumn* outer = this;
        for (QWidget* w = form_->parentWidget(); w != nullptr; w = w->parentWidget())
            if (auto* column = dynamic_cast<LabelColumn*>(w->property(kShared).value<QObject*>()))
                outer = column;
        return outer;
    }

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
    bool pending_ = false;
};

}  // namespace

void shareLabelColumn(QWidget* form)
{
    if (form == nullptr || form->property(kShared).value<QObject*>() != nullptr)
        return;
    auto* column = new LabelColumn(form);
    form->setProperty(kShared, QVariant::fromValue<QObject*>(column));
    form->installEventFilter(column);
    column->update();
}

}  // namespace Gui
