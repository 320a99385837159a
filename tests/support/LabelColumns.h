#pragma once

// Where a form's labels and fields start: every row of its grid and form
// layouts that shows a label in the first column beside a field, measured
// in the form's coordinates. A form with one label column has one label x
// and one field x in each column of its groups (groups side by side keep
// columns of their own: they are told apart by the left edge of the
// outermost group box holding them; rows outside any group by that of the
// form's child holding them).

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QWidget>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace TestSupport {

struct LabelColumns {
    std::set<int> labelLefts;
    std::set<int> fieldLefts;
    std::string rows;  // "label text @ label x / field x" per row, for messages

    bool single() const { return labelLefts.size() <= 1 && fieldLefts.size() <= 1; }
};

inline int itemLeftIn(QLayoutItem* item, QLayout* layout, const QWidget* form)
{
    if (QWidget* w = item->widget())
        return w->mapTo(form, QPoint(0, 0)).x();
    return layout->parentWidget()->mapTo(form, item->geometry().topLeft()).x();
}

inline bool itemShown(QLayoutItem* item, const QWidget* form)
{
    if (item == nullptr)
        return false;
    if (QWidget* w = item->widget())
        return w->isVisibleTo(form);
    if (QLayout* inner = item->layout()) {
        for (int i = 0; i < inner->count(); ++i)
            if (itemShown(inner->itemAt(i), form))
                return true;
    }
    return false;
}

// A panel placed beside a label of its grid continues that row: its own
// labels are not a label column.
inline bool besideALabel(const QWidget* panel)
{
    const QWidget* parent = panel->parentWidget();
    auto* grid = parent != nullptr ? qobject_cast<QGridLayout*>(parent->layout()) : nullptr;
    if (grid == nullptr)
        return false;
    const int index = grid->indexOf(panel);
    if (index < 0)
        return false;
    int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
    grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
    return column > 0;
}

// The label columns of the rows shown in form (which must have been shown
// and laid out), by where their groups stand.
inline std::map<std::string, LabelColumns> labelColumns(const QWidget* form)
{
    std::map<std::string, LabelColumns> byGroup;
    const auto add = [&](QLayoutItem* labelItem, QLayoutItem* fieldItem, QLayout* layout) {
        auto* label = labelItem != nullptr ? qobject_cast<QLabel*>(labelItem->widget()) : nullptr;
        // A picture leading a row (an icon beside its text) is no label.
        if (label == nullptr || !label->pixmap().isNull() || fieldItem == labelItem || !label->isVisibleTo(form) || !itemShown(fieldItem, form))
            return;
        const QWidget* top = label;
        const QWidget* group = nullptr;
        for (; top->parentWidget() != nullptr && top->parentWidget() != form; top = top->parentWidget())
            if (qobject_cast<const QGroupBox*>(top->parentWidget()) != nullptr)
                group = top->parentWidget();
        const std::string key = group != nullptr ? "groups at x " + std::to_string(group->mapTo(form, QPoint(0, 0)).x())
                                                 : "rows at x " + std::to_string(top->mapTo(form, QPoint(0, 0)).x());
        LabelColumns& columns = byGroup[key];
        const int labelLeft = label->mapTo(form, QPoint(0, 0)).x();
        const int fieldLeft = itemLeftIn(fieldItem, layout, form);
        columns.labelLefts.insert(labelLeft);
        columns.fieldLefts.insert(fieldLeft);
        std::ostringstream row;
        row << '"' << label->text().toStdString() << "\" @ " << labelLeft << " / " << fieldLeft << '\n';
        columns.rows += row.str();
    };
    for (QGridLayout* grid : form->findChildren<QGridLayout*>()) {
        if (grid->parentWidget() == nullptr || !grid->parentWidget()->isVisibleTo(form) ||
            besideALabel(grid->parentWidget()))
            continue;
        for (int row = 0; row < grid->rowCount(); ++row)
            add(grid->itemAtPosition(row, 0), grid->itemAtPosition(row, 1), grid);
    }
    for (QFormLayout* layout : form->findChildren<QFormLayout*>()) {
        if (layout->parentWidget() == nullptr || !layout->parentWidget()->isVisibleTo(form) ||
            besideALabel(layout->parentWidget()))
            continue;
        for (int row = 0; row < layout->rowCount(); ++row)
            add(layout->itemAt(row, QFormLayout::LabelRole), layout->itemAt(row, QFormLayout::FieldRole), layout);
    }
    // A row panel of its own: a label first, its field next.
    for (QHBoxLayout* row : form->findChildren<QHBoxLayout*>()) {
        if (row->parentWidget() == nullptr || row->parentWidget()->layout() != row ||
            !row->parentWidget()->isVisibleTo(form) || row->count() < 2 || besideALabel(row->parentWidget()))
            continue;
        add(row->itemAt(0), row->itemAt(1), row);
    }
    return byGroup;
}

// The rows of every group column that does not share one label and one
// field position, and of every column of the form whose fields start at
// more than one x (a group's rows and the rows outside it whose labels
// overlap them are of one column), for a test's message; empty when the
// form is aligned.
inline std::string misalignedLabelColumns(const QWidget* form)
{
    std::string faults;
    const std::map<std::string, LabelColumns> byGroup = labelColumns(form);
    for (const auto& [where, columns] : byGroup)
        if (!columns.single())
            faults += where + ":\n" + columns.rows;
    // Each group's one column as a span from its labels to its field.
    struct Span {
        int left, end;
        const std::string* where;
    };
    std::vector<Span> spans;
    for (const auto& [where, columns] : byGroup)
        if (columns.single() && !columns.labelLefts.empty())
            spans.push_back({*columns.labelLefts.begin(), *columns.fieldLefts.begin(), &where});
    std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.left < b.left; });
    for (auto first = spans.begin(); first != spans.end();) {
        auto last = first;
        int end = first->end;
        std::set<int> fields;
        for (; last != spans.end() && last->left < end; ++last) {
            end = std::max(end, last->end);
            fields.insert(last->end);
        }
        if (fields.size() > 1) {
            faults += "fields of one column at more than one x:\n";
            for (; first != last; ++first)
                faults += *first->where + ":\n" + byGroup.at(*first->where).rows;
        }
        first = last;
    }
    return faults;
}

// The same once the form has settled: its widths follow its layouts a turn
// of the event loop later. Serves events for up to a second while the form
// is not aligned.
inline std::string settledMisalignedLabelColumns(const QWidget* form)
{
    QElapsedTimer timer;
    timer.start();
    std::string faults = misalignedLabelColumns(form);
    while (!faults.empty() && timer.elapsed() < 1000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        faults = misalignedLabelColumns(form);
    }
    return faults;
}

}  // namespace TestSupport
