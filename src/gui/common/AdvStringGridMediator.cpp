#include "gui/common/AdvStringGridMediator.h"

#include "foundation/StringUtils.h"
#include "gui/common/ControlAccessors.h"
#include "gui/common/FormPlacement.h"
#include "gui/common/ModalRunner.h"

#include <QColorDialog>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleValidator>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QScopedValueRollback>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QToolButton>

#include <algorithm>
#include <map>
#include <set>

namespace Gui {
namespace {

constexpr int CheckedRole = Qt::UserRole + 1;
constexpr int ColourRole = Qt::UserRole + 2;

QString toQ(const std::string& text)
{
    return QString::fromStdString(text);
}

QPixmap colourSquarePixmap(TColor colour)
{
    QPixmap pixmap(12, 12);
    pixmap.fill(toQColor(colour));
    QPainter painter(&pixmap);
    painter.setPen(Qt::black);
    painter.drawRect(0, 0, 11, 11);
    return pixmap;
}

}  // namespace

// The table's events that the mediator answers: cell editors, check-box
// clicks, hover buttons and refused drops.
class GridEvents : public QStyledItemDelegate {
public:
    explicit GridEvents(AdvStringGridMediator& owner)
        : owner_(owner)
    {
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override
    {
        const int row = index.row() + owner_.fixedRows_;
        if (canEdit && !canEdit(index.column(), row))
            return nullptr;
        const auto found = editors.find(index.column());
        if (found == editors.end())
            return QStyledItemDelegate::createEditor(parent, option, index);
        switch (found->second.first) {
        case GridEditor::List: {
            auto* combo = new QComboBox(parent);
            for (const std::string& item : found->second.second)
                combo->addItem(toQ(item));
            return combo;
        }
        case GridEditor::Decimal: {
            auto* edit = new QLineEdit(parent);
            auto* validator = new QDoubleValidator(edit);
            validator->setLocale(QLocale::c());
            validator->setNotation(QDoubleValidator::StandardNotation);
            edit->setValidator(validator);
            return edit;
        }
        case GridEditor::Date: {
            auto* edit = new QDateEdit(parent);
            edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
            edit->setCalendarPopup(true);
            return edit;
        }
        case GridEditor::Colour:
            return nullptr;
        case GridEditor::Text:
            break;
        }
        return QStyledItemDelegate::createEditor(parent, option, index);
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        if (auto* date = qobject_cast<QDateEdit*>(editor)) {
            const QDate value = QDate::fromString(index.data().toString(), Qt::ISODate);
            date->setDate(value.isValid() ? value : QDate::currentDate());
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        if (auto* date = qobject_cast<QDateEdit*>(editor)) {
            model->setData(index, date->date().toString(Qt::ISODate));
            return;
        }
        QStyledItemDelegate::setModelData(editor, model, index);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        QTableWidget* grid = owner_.grid();
        if (grid == nullptr || watched != grid->viewport())
            return QStyledItemDelegate::eventFilter(watched, event);
        switch (event->type()) {
        case QEvent::MouseMove:
            if (hoverEnabled && !hoverButtons.empty()) {
                const int tableRow = grid->rowAt(static_cast<QMouseEvent*>(event)->position().toPoint().y());
                if (tableRow >= 0)
                    owner_.showHoverButtons(tableRow + owner_.fixedRows_);
            }
            break;
        case QEvent::DragEnter:
        case QEvent::DragMove:
            if (dragRows && static_cast<QDropEvent*>(event)->source() == grid) {
                static_cast<QDropEvent*>(event)->acceptProposedAction();
                return true;
            }
            break;
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            if (!dragRows || drop->source() != grid)
                break;
            const int tableRow = grid->rowAt(drop->position().toPoint().y());
            owner_.dropSelectedRowsOn(tableRow < 0 ? owner_.rowCount() : tableRow + owner_.fixedRows_);
            // The grid itself moves nothing; the owner moves its data.
            drop->setDropAction(Qt::IgnoreAction);
            drop->accept();
            return true;
        }
        default:
            break;
        }
        return QStyledItemDelegate::eventFilter(watched, event);
    }

    AdvStringGridMediator& owner_;
    std::map<int, std::pair<GridEditor, std::vector<std::string>>> editors;
    std::function<bool(int, int)> canEdit;
    std::function<void(int, int, bool)> checkHandler;
    std::function<void(int, int, TColor)> colourHandler;
    std::function<void(int, int)> hoverHandler;
    std::function<void(int, int, int)> dropHandler;
    struct HoverButton {
        std::string caption;
        std::string hint;
        int tag;
        int width;
    };
    std::vector<HoverButton> hoverButtons;
    int hoverColumn = 0;
    bool hoverEnabled = false;
    int hoverRow = -1;
    QPointer<QWidget> hoverPanel;
    bool dragRows = false;
    bool settingChecks = false;
};

AdvStringGridMediator::AdvStringGridMediator(QTableWidget* grid, int columnCount)
    : grid_(grid)
{
    events_ = std::make_unique<GridEvents>(*this);
    if (!grid_)
        return;
    grid_->setColumnCount(columnCount);
    grid_->setRowCount(1);
    grid_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                           | QAbstractItemView::AnyKeyPressed);
    grid_->verticalHeader()->setVisible(false);
    grid_->horizontalHeader()->setVisible(true);
    grid_->setItemDelegate(events_.get());
    grid_->viewport()->installEventFilter(events_.get());
    grid_->viewport()->setMouseTracking(true);
    for (int c = 0; c < columnCount; ++c)
        grid_->setHorizontalHeaderItem(c, new QTableWidgetItem);
    QObject::connect(grid_, &QTableWidget::itemChanged, events_.get(), [this](QTableWidgetItem* changed) {
        if (events_->settingChecks || !(changed->flags() & Qt::ItemIsUserCheckable))
            return;
        const bool state = changed->checkState() == Qt::Checked;
        if (changed->data(CheckedRole).toBool() == state)
            return;
        changed->setData(CheckedRole, state);
        if (events_->checkHandler)
            events_->checkHandler(changed->column(), changed->row() + fixedRows_, state);
    });
    QObject::connect(grid_, &QTableWidget::cellDoubleClicked, events_.get(), [this](int row, int column) {
        const auto found = events_->editors.find(column);
        if (found != events_->editors.end() && found->second.first == GridEditor::Colour)
            editColour(column, row + fixedRows_);
    });
    setStretch(true);
}

AdvStringGridMediator::~AdvStringGridMediator()
{
    if (grid_) {
        grid_->viewport()->removeEventFilter(events_.get());
        grid_->setItemDelegate(nullptr);
        delete events_->hoverPanel.data();
    }
}

int AdvStringGridMediator::tableRow(int row) const
{
    const int result = row - fixedRows_;
    return grid_ && result >= 0 && result < grid_->rowCount() ? result : -1;
}

QTableWidgetItem* AdvStringGridMediator::item(int column, int row, bool create) const
{
    if (!grid_ || column < 0 || column >= grid_->columnCount())
        return nullptr;
    if (row == 0 && fixedRows_ > 0) {
        QTableWidgetItem* header = grid_->horizontalHeaderItem(column);
        if (header == nullptr && create) {
            header = new QTableWidgetItem;
            grid_->setHorizontalHeaderItem(column, header);
        }
        return header;
    }
    const int r = tableRow(row);
    if (r < 0)
        return nullptr;
    QTableWidgetItem* cellItem = grid_->item(r, column);
    if (cellItem == nullptr && create) {
        cellItem = new QTableWidgetItem;
        grid_->setItem(r, column, cellItem);
    }
    return cellItem;
}

void AdvStringGridMediator::setReadOnly()
{
    if (grid_)
        grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
}

void AdvStringGridMediator::setShowSelection(bool show)
{
    if (!grid_)
        return;
    QPalette palette = grid_->palette();
    const QPalette standard = grid_->style()->standardPalette();
    palette.setColor(QPalette::Highlight, show ? standard.color(QPalette::Highlight) : palette.color(QPalette::Base));
    palette.setColor(QPalette::HighlightedText,
                     show ? standard.color(QPalette::HighlightedText) : palette.color(QPalette::Text));
    grid_->setPalette(palette);
}

void AdvStringGridMediator::hideFocusRect()
{
    if (grid_)
        grid_->setFocusPolicy(Qt::NoFocus);
}

void AdvStringGridMediator::setFixed(int fixedColumns, int fixedRows)
{
    if (!grid_)
        return;
    const int rows = rowCount();
    fixedColumns_ = fixedColumns;
    fixedRows_ = fixedRows > 0 ? 1 : 0;
    grid_->horizontalHeader()->setVisible(fixedRows_ > 0);
    setRowCount(rows);
}

void AdvStringGridMediator::addColumn(const std::string& title, int width)
{
    if (!grid_)
        return;
    const int column = addedColumns_++;
    if (column >= grid_->columnCount())
        grid_->setColumnCount(column + 1);
    if (QTableWidgetItem* header = item(column, 0, true))
        header->setText(toQ(title));
    grid_->setColumnWidth(column, width);
}

void AdvStringGridMediator::setStretchColumn(int column)
{
    stretchColumn_ = column;
    setStretch(stretch_);
}

void AdvStringGridMediator::setStretch(bool stretch)
{
    stretch_ = stretch;
    if (!grid_)
        return;
    QHeaderView* header = grid_->horizontalHeader();
    header->setStretchLastSection(false);
    for (int c = 0; c < grid_->columnCount(); ++c) {
        const bool stretched = stretch_ && (stretchAll_ || c == stretchColumn_);
        header->setSectionResizeMode(c, stretched         ? QHeaderView::Stretch
                                        : columnSizing_ ? QHeaderView::Interactive
                                                        : QHeaderView::Fixed);
    }
}

void AdvStringGridMediator::stretchAll()
{
    stretchAll_ = true;
    setStretch(true);
}

void AdvStringGridMediator::allowColumnSizing()
{
    columnSizing_ = true;
    setStretch(stretch_);
}

void AdvStringGridMediator::setRowCount(int count)
{
    if (grid_)
        grid_->setRowCount(std::max(count - fixedRows_, 0));
}

int AdvStringGridMediator::rowCount() const
{
    return grid_ ? grid_->rowCount() + fixedRows_ : 0;
}

void AdvStringGridMediator::autoSizeColumns(bool, int extraWidth)
{
    if (!grid_)
        return;
    grid_->resizeColumnsToContents();
    for (int c = 0; c < grid_->columnCount(); ++c)
        grid_->setColumnWidth(c, grid_->columnWidth(c) + extraWidth);
}

void AdvStringGridMediator::autoFitColumns(bool)
{
    if (grid_)
        grid_->resizeColumnsToContents();
}

void AdvStringGridMediator::setColumnWidth(int column, int width)
{
    if (grid_)
        grid_->setColumnWidth(column, width);
}

void AdvStringGridMediator::addHoverButton(int column, const std::string& caption, const std::string& hint, int tag,
                                           int width)
{
    events_->hoverEnabled = true;
    events_->hoverColumn = column;
    events_->hoverButtons.push_back({caption, hint, tag, width});
    delete events_->hoverPanel.data();
}

void AdvStringGridMediator::setHoverButtonsEnabled(bool enabled)
{
    events_->hoverEnabled = enabled;
    if (!enabled && events_->hoverPanel)
        events_->hoverPanel->hide();
}

void AdvStringGridMediator::setHoverButtonHandler(std::function<void(int, int)> handler)
{
    events_->hoverHandler = std::move(handler);
}

void AdvStringGridMediator::showHoverButtons(int row)
{
    const int r = tableRow(row);
    if (!grid_ || r < 0 || !events_->hoverEnabled || events_->hoverButtons.empty())
        return;
    if (!events_->hoverPanel) {
        auto* panel = new QWidget(grid_->viewport());
        panel->setObjectName(QStringLiteral("HoverButtons"));
        auto* layout = new QHBoxLayout(panel);
        // Clear of the cell's border and of each other.
        layout->setContentsMargins(2, 1, 2, 1);
        layout->setSpacing(3);
        for (const GridEvents::HoverButton& spec : events_->hoverButtons) {
            auto* button = new QToolButton(panel);
            button->setText(toQ(spec.caption));
            button->setToolTip(toQ(spec.hint));
            button->setObjectName(QStringLiteral("HoverButton%1").arg(spec.tag));
            if (spec.width > 0)
                button->setFixedWidth(std::max(spec.width, button->sizeHint().width()));
            const int tag = spec.tag;
            QObject::connect(button, &QToolButton::clicked, panel, [this, tag] {
                if (events_->hoverHandler)
                    events_->hoverHandler(events_->hoverRow, tag);
            });
            layout->addWidget(button);
        }
        events_->hoverPanel = panel;
    }
    events_->hoverRow = row;
    const QRect cellRect = grid_->visualRect(grid_->model()->index(r, events_->hoverColumn));
    QWidget* panel = events_->hoverPanel;
    const QSize size(panel->sizeHint().width(), cellRect.height());
    panel->setGeometry(cellRect.right() - size.width(), cellRect.top(), size.width(), size.height());
    panel->show();
    panel->raise();
}

void AdvStringGridMediator::setEnhancedTextSize()
{
    if (grid_)
        grid_->setWordWrap(false);
}

void AdvStringGridMediator::selectRow(int row)
{
    const int r = tableRow(row);
    if (r < 0)
        return;
    const QModelIndex first = grid_->model()->index(r, 0);
    const QModelIndex last = grid_->model()->index(r, grid_->columnCount() - 1);
    grid_->selectionModel()->select(QItemSelection(first, last), QItemSelectionModel::ClearAndSelect);
    grid_->selectionModel()->setCurrentIndex(first, QItemSelectionModel::NoUpdate);
}

void AdvStringGridMediator::clearRowSelection()
{
    if (grid_)
        grid_->clearSelection();
}

void AdvStringGridMediator::selectLastRow()
{
    if (rowCount() > 0)
        selectRow(rowCount() - 1);
}

int AdvStringGridMediator::selectedRowCount() const
{
    if (!grid_)
        return 0;
    std::set<int> rows;
    for (const QModelIndex& index : grid_->selectionModel()->selectedIndexes())
        rows.insert(index.row());
    return static_cast<int>(rows.size());
}

int AdvStringGridMediator::selectedRow() const
{
    if (!grid_)
        return 0;
    int first = -1;
    for (const QModelIndex& index : grid_->selectionModel()->selectedIndexes())
        if (first < 0 || index.row() < first)
            first = index.row();
    return first < 0 ? 0 : first + fixedRows_;
}

bool AdvStringGridMediator::isRowSelected(int row) const
{
    const int r = tableRow(row);
    return r >= 0 && grid_->selectionModel()->rowIntersectsSelection(r, {});
}

int AdvStringGridMediator::selectedCellCount() const
{
    return grid_ ? static_cast<int>(grid_->selectionModel()->selectedIndexes().size()) : 0;
}

void AdvStringGridMediator::setCell(int column, int row, const std::string& text)
{
    if (QTableWidgetItem* cellItem = item(column, row, true))
        cellItem->setText(toQ(text));
}

std::string AdvStringGridMediator::cell(int column, int row) const
{
    const QTableWidgetItem* cellItem = item(column, row, false);
    return cellItem ? cellItem->text().toStdString() : std::string();
}

int AdvStringGridMediator::cellInt(int column, int row) const
{
    return Utils::textToInt(cell(column, row), 0);
}

double AdvStringGridMediator::cellFloat(int column, int row) const
{
    return Utils::textToFloat(cell(column, row), 0.0);
}

void AdvStringGridMediator::setRowTitle(int row, const std::string& text)
{
    setCell(0, row, text);
}

void AdvStringGridMediator::setRow2(int row, const std::string& a, const std::string& b)
{
    setCell(0, row, a);
    setCell(1, row, b);
}

void AdvStringGridMediator::setRow3(int row, const std::string& a, const std::string& b, const std::string& c)
{
    setRow2(row, a, b);
    setCell(2, row, c);
}

void AdvStringGridMediator::setRow4(int row, const std::string& a, const std::string& b, const std::string& c,
                                    const std::string& d)
{
    setRow3(row, a, b, c);
    setCell(3, row, d);
}

std::pair<std::string, std::string> AdvStringGridMediator::rowPair(int row) const
{
    return {cell(0, row), cell(1, row)};
}

void AdvStringGridMediator::clearRow(int row)
{
    if (!grid_)
        return;
    for (int c = 0; c < grid_->columnCount(); ++c)
        if (QTableWidgetItem* cellItem = item(c, row, false)) {
            if (row == 0 && fixedRows_ > 0)
                cellItem->setText({});
            else
                delete grid_->takeItem(tableRow(row), c);
        }
}

void AdvStringGridMediator::clearRows(int first, int last)
{
    for (int row = first; row <= last; ++row)
        clearRow(row);
}

void AdvStringGridMediator::addCheckBox(int column, int row, bool state)
{
    QTableWidgetItem* cellItem = item(column, row, true);
    if (cellItem == nullptr)
        return;
    // Setting a box is no click.
    const QScopedValueRollback<bool> quiet(events_->settingChecks, true);
    cellItem->setData(CheckedRole, state);
    cellItem->setFlags(cellItem->flags() | Qt::ItemIsUserCheckable);
    cellItem->setCheckState(state ? Qt::Checked : Qt::Unchecked);
}

void AdvStringGridMediator::setCheckBoxState(int column, int row, bool state)
{
    QTableWidgetItem* cellItem = item(column, row, false);
    if (cellItem == nullptr || !(cellItem->flags() & Qt::ItemIsUserCheckable))
        return;
    const QScopedValueRollback<bool> quiet(events_->settingChecks, true);
    cellItem->setData(CheckedRole, state);
    cellItem->setCheckState(state ? Qt::Checked : Qt::Unchecked);
}

bool AdvStringGridMediator::checkBoxState(int column, int row) const
{
    const QTableWidgetItem* cellItem = item(column, row, false);
    return cellItem && (cellItem->flags() & Qt::ItemIsUserCheckable) && cellItem->checkState() == Qt::Checked;
}

void AdvStringGridMediator::setCheckBoxHandler(std::function<void(int, int, bool)> handler)
{
    events_->checkHandler = std::move(handler);
}

void AdvStringGridMediator::addColourSquare(int column, int row, TColor colour)
{
    QTableWidgetItem* cellItem = item(column, row, true);
    if (cellItem == nullptr)
        return;
    cellItem->setData(ColourRole, static_cast<qlonglong>(colour));
    cellItem->setData(Qt::DecorationRole, colourSquarePixmap(colour));
}

std::int64_t AdvStringGridMediator::colourSquare(int column, int row) const
{
    const QTableWidgetItem* cellItem = item(column, row, false);
    if (cellItem == nullptr || !cellItem->data(ColourRole).isValid())
        return -1;
    return cellItem->data(ColourRole).toLongLong();
}

void AdvStringGridMediator::setColumnEditor(int column, GridEditor editor, const std::vector<std::string>& items)
{
    events_->editors[column] = {editor, items};
}

void AdvStringGridMediator::setColourHandler(std::function<void(int, int, TColor)> handler)
{
    events_->colourHandler = std::move(handler);
}

void AdvStringGridMediator::editColour(int column, int row)
{
    if (tableRow(row) < 0 || (events_->canEdit && !events_->canEdit(column, row)))
        return;
    const std::int64_t current = colourSquare(column, row);
    QColorDialog dialog(toQColor(current < 0 ? 0 : static_cast<TColor>(current)), grid_);
    if (execModal(dialog) != QDialog::Accepted)
        return;
    const TColor chosen = toTColor(dialog.currentColor());
    addColourSquare(column, row, chosen);
    if (events_->colourHandler)
        events_->colourHandler(column, row, chosen);
}

void AdvStringGridMediator::setCanEditCell(std::function<bool(int, int)> rule)
{
    events_->canEdit = std::move(rule);
}

void AdvStringGridMediator::enableOleDragDrop()
{
    if (!grid_)
        return;
    events_->dragRows = true;
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setDragEnabled(true);
    grid_->setAcceptDrops(true);
    grid_->viewport()->setAcceptDrops(true);
    grid_->setDragDropMode(QAbstractItemView::DragDrop);
    grid_->setDropIndicatorShown(true);
}

void AdvStringGridMediator::setRowDropHandler(std::function<void(int, int, int)> handler)
{
    events_->dropHandler = std::move(handler);
}

void AdvStringGridMediator::dropSelectedRowsOn(int target)
{
    if (events_->dropHandler)
        events_->dropHandler(selectedRow(), selectedRowCount(), target);
}

void AdvStringGridMediator::refresh()
{
    if (grid_)
        grid_->viewport()->update();
}

void AdvStringGridMediator::beginUpdate()
{
    if (grid_ && updateDepth_++ == 0)
        grid_->setUpdatesEnabled(false);
}

void AdvStringGridMediator::endUpdate()
{
    if (grid_ && updateDepth_ > 0 && --updateDepth_ == 0)
        grid_->setUpdatesEnabled(true);
}

void fitTableHeightToRows(QTableWidget* table, int minimumHeight, int maxRows)
{
    const auto fit = [table, minimumHeight, maxRows] {
        const int rows = std::min(table->rowCount(), maxRows);
        const int header = table->horizontalHeader()->isHidden() ? 0 : table->horizontalHeader()->sizeHint().height();
        int body = 0;
        for (int row = 0; row < rows; ++row)
            body += table->rowHeight(row);
        // Room for a sideways scroll bar when the columns are wider than the table.
        const int scroll = table->horizontalScrollBar()->isVisible() ? table->horizontalScrollBar()->height() : 0;
        table->setMinimumHeight(std::max(minimumHeight, header + body + scroll + 2 * table->frameWidth()));
    };
    QAbstractItemModel* model = table->model();
    QObject::connect(model, &QAbstractItemModel::rowsInserted, table, fit);
    QObject::connect(model, &QAbstractItemModel::rowsRemoved, table, fit);
    QObject::connect(table->verticalHeader(), &QHeaderView::sectionResized, table, fit);
    fit();
}

}  // namespace Gui
