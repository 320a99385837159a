/*
 * Fills a three-column grid with one row per parameter of a coordinate operation method, and reads
 * values and units back from it. A Units cell shows only a name; the code behind it is kept in
 * rowUnitCodes_, and that code is what gets read back. showMethod lays out the rows with default
 * units, showOperation calls it and writes stored values over them, and parmOptions and
 * unitProblem read the result. Row numbers passed between the methods start at 1, while the table,
 * the codes and the parameter list start at 0.
 */
#include "gui/crs/ParmGridMediator.h"

#include "gui/crs/DetailFormFactory.h"
#include "gui/crs/EntitySearchDialog.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QMenu>
#include <QStyledItemDelegate>
#include <QTableWidget>

#include "epsgdb/CoordOpMethod_EPSG_DAO.h"
#include "epsgdb/CoordOp_EPSG_DAO.h"
#include "epsgdb/EPSG_DB.h"
#include "epsgdb/UOM_EPSG_DAO.h"
#include "epsg/model/CoordOp.h"
#include "epsg/model/CoordOpMethod.h"
#include "epsg/model/CoordOpParm.h"
#include "epsg/model/CoordOpParmVal.h"
#include "epsg/model/ParameterUnits.h"
#include "epsg/model/UOM.h"

namespace Gui {

using Domain::EPSG::EntityType;

namespace {

// canEditCell relies on the type being column 0: it lets through only columns above 0.
constexpr int TypeColumn = 0;
constexpr int ValueColumn = 1;
constexpr int UnitsColumn = 2;

}  // namespace

// The Units cells are edited with a list of every unit of the database.
class ParmGridMediator::UnitDelegate : public QStyledItemDelegate {
public:
    UnitDelegate(ParmGridMediator* owner, QObject* parent) : QStyledItemDelegate(parent), owner_(owner) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override
    {
        // Without a database there is no unit list to offer, so the cell gets the standard editor.
        // The two methods below tell the editors apart by the cast to QComboBox.
        if (index.column() != UnitsColumn || owner_->database_ == nullptr)
            return QStyledItemDelegate::createEditor(parent, option, index);
        auto* combo = new QComboBox(parent);
        fillComboFromDAO(combo, owner_->database_->uomDAO());
        return combo;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        auto* combo = qobject_cast<QComboBox*>(editor);
        if (combo == nullptr) {
            QStyledItemDelegate::setEditorData(editor, index);
            return;
        }
        // Model rows start at 0 and the mediator's at 1: model row 2 asks for row 3, which is
        // entry 2 of rowUnitCodes_.
        selectItemByCode(combo, owner_->rowUnitCode(index.row() + 1));
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        auto* combo = qobject_cast<QComboBox*>(editor);
        if (combo == nullptr) {
            QStyledItemDelegate::setModelData(editor, model, index);
            return;
        }
        // Goes through pickUnit instead of writing to the model, so that name and code change
        // together. A code of 0, or one the database lacks, is refused and the row keeps its unit.
        owner_->pickUnit(index.row() + 1, selectedComboCode(combo));
    }

private:
    ParmGridMediator* owner_;
};

// The grid must not be null; it becomes the Qt parent and so deletes the mediator with itself.
ParmGridMediator::ParmGridMediator(QTableWidget* grid, Domain::EPSG::EPSG_DB* database)
    : QObject(grid)
    , grid_(grid)
    , database_(database)
{
    grid_->clear();
    grid_->setColumnCount(3);
    grid_->setHorizontalHeaderLabels({QStringLiteral("Type"), QStringLiteral("Value / File"), QStringLiteral("Units")});
    grid_->verticalHeader()->hide();
    // Three equal columns, whatever width the layout gives the grid.
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    grid_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                           QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    // The view does not take ownership of a delegate set on it, so the grid is made its parent as
    // well.
    unitEditor_ = new UnitDelegate(this, grid_);
    grid_->setItemDelegateForColumn(UnitsColumn, unitEditor_);

    popupMenu_ = new QMenu(grid_);
    parameterTypeDetails_ = popupMenu_->addAction(QStringLiteral("Parameter Type Details"));
    unitOfMeasureDetails_ = popupMenu_->addAction(QStringLiteral("Unit of Measure Details"));
    connect(parameterTypeDetails_, &QAction::triggered, this, [this] { ParameterTypeDetailsClick(); });
    connect(unitOfMeasureDetails_, &QAction::triggered, this, [this] { UnitOfMeasureDetailsClick(); });
    grid_->setContextMenuPolicy(Qt::CustomContextMenu);
    // Qt reports this position in viewport coordinates for a scroll area, hence the mapping
    // through viewport() and not through the grid itself.
    connect(grid_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { popupMenu_->popup(grid_->viewport()->mapToGlobal(at)); });
    showEmpty();
}

ParmGridMediator::~ParmGridMediator()
{
    // The delegate belongs to the grid and can outlive the mediator it points to, so it is taken
    // off the column first. A different delegate set there in the meantime is left in place.
    if (grid_ != nullptr && grid_->itemDelegateForColumn(UnitsColumn) == unitEditor_)
        grid_->setItemDelegateForColumn(UnitsColumn, nullptr);
}

// Only swaps the pointer; the rows stay as they are until the next showMethod or showOperation.
void ParmGridMediator::setDatabase(Domain::EPSG::EPSG_DB* database)
{
    database_ = database;
}

void ParmGridMediator::setReadOnly(bool readOnly)
{
    readOnly_ = readOnly;
    applyEditFlags();
}

// Leaves one blank row with no entry in rowUnitCodes_, so rowUnitCode gives 0 for it and pickUnit
// refuses it.
void ParmGridMediator::showEmpty()
{
    method_ = nullptr;
    rowUnitCodes_.clear();
    grid_->clearContents();
    grid_->setRowCount(1);
    for (int column = 0; column < 3; ++column)
        setCell(1, column, {});
    applyEditFlags();
}

void ParmGridMediator::showMethod(int methodCode)
{
    // The method already shown keeps what was typed: its values, and its
    // units where the database has them.
    std::vector<std::string> typedValues;
    std::vector<int> typedUnits;
    // The typed text exists only in the cells, so it has to be copied out before they are cleared
    // below.
    if (method_ != nullptr && method_->code == methodCode) {
        for (size_t i = 0; i < rowUnitCodes_.size(); ++i) {
            const QTableWidgetItem* item = grid_->item(static_cast<int>(i), ValueColumn);
            typedValues.push_back(item != nullptr ? item->text().toStdString() : std::string());
        }
        typedUnits = rowUnitCodes_;
    }
    method_ = (database_ != nullptr && methodCode != 0) ? database_->coordOpMethodDAO().getByCode(methodCode) : nullptr;
    rowUnitCodes_.clear();
    // A method without parameters ends like an unknown one: showEmpty sets method_ back to null,
    // and parmOptions then returns an empty map.
    if (method_ == nullptr || method_->parameters.empty()) {
        showEmpty();
        return;
    }
    const auto& parameters = method_->parameters;
    rowUnitCodes_.assign(parameters.size(), 0);
    grid_->clearContents();
    grid_->setRowCount(static_cast<int>(parameters.size()));
    for (size_t i = 0; i < parameters.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        const Domain::EPSG::CoordOpParm* parameter = parameters[i];
        setCell(row, TypeColumn, parameter != nullptr ? parameter->name : std::string());
        setCell(row, ValueColumn, {});
        // The default unit depends on the method and the parameter together. If the database does
        // not have it, the cell stays blank and the code is 0.
        const Domain::EPSG::UOM* unit =
            parameter != nullptr
                ? database_->uomDAO().getByCode(Domain::EPSG::methodParameterUnitCode(method_->code, parameter->code))
                : nullptr;
        setCell(row, UnitsColumn, unit != nullptr ? unit->name : std::string());
        rowUnitCodes_[i] = unit != nullptr ? unit->code : 0;
    }
    // Values go back by position. If the method had 7 rows before and lists 3 now, the first 3
    // return and the rest are dropped.
    for (size_t i = 0; i < typedValues.size() && i < parameters.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        setCell(row, ValueColumn, typedValues[i]);
        // pickUnit refuses a unit the current database lacks, and the default set in the loop
        // above then stays.
        if (typedUnits[i] != 0)
            pickUnit(row, typedUnits[i]);
    }
    // clearContents removed the old items, and new ones are editable by default, so the flags must
    // be set again once the cells exist.
    applyEditFlags();
}

void ParmGridMediator::showOperation(int operationCode)
{
    Domain::EPSG::CoordOp* operation =
        (database_ != nullptr && operationCode != 0) ? database_->coordOpDAO().getByCode(operationCode) : nullptr;
    if (operation == nullptr) {
        method_ = nullptr;
        rowUnitCodes_.clear();
        showEmpty();
        return;
    }
    method_ = nullptr;  // the operation's values, nothing typed before
    showMethod(operation->methodCode);
    // Values beyond the method's parameters have no row to go to.
    const size_t shown = std::min(operation->parameterValues.size(), rowUnitCodes_.size());
    // Values are matched to parameters by position. With 3 parameters and 2 values, rows 1 and 2
    // are filled, and row 3 keeps its blank value and default unit, as does a row whose value is
    // null.
    for (size_t i = 0; i < shown; ++i) {
        const Domain::EPSG::CoordOpParmVal* value = operation->parameterValues[i];
        if (value == nullptr)
            continue;
        const int row = static_cast<int>(i) + 1;
        setCell(row, ValueColumn, value->valueText());
        const Domain::EPSG::UOM* unit =
            value->uom != nullptr ? value->uom
                                  : (value->uomCode != 0 ? database_->uomDAO().getByCode(value->uomCode) : nullptr);
        // The stored value decides the unit even when it has none: the default from showMethod is
        // then replaced by a blank cell and code 0.
        setCell(row, UnitsColumn, unit != nullptr ? unit->name : std::string());
        rowUnitCodes_[i] = unit != nullptr ? unit->code : 0;
    }
}

// Returns the grid's contents keyed by parameter code, with the value as the text in the cell,
// unparsed. A row without a unit gives unit code 0; with no method shown the map is empty.
std::map<int, Domain::EPSG::ParmOptions> ParmGridMediator::parmOptions() const
{
    std::map<int, Domain::EPSG::ParmOptions> options;
    if (method_ == nullptr)
        return options;
    for (size_t i = 0; i < method_->parameters.size(); ++i) {
        const Domain::EPSG::CoordOpParm* parameter = method_->parameters[i];
        if (parameter == nullptr)
            continue;
        const QTableWidgetItem* item = grid_->item(static_cast<int>(i), ValueColumn);
        const std::string text = item != nullptr ? item->text().toStdString() : std::string();
        options[parameter->code] = Domain::EPSG::ParmOptions(text, i < rowUnitCodes_.size() ? rowUnitCodes_[i] : 0);
    }
    return options;
}

// Returns a message for the first row whose unit is missing or of the wrong kind, or an empty
// string when there is none. Parameters that need no unit are passed over, whatever their cell
// shows.
std::string ParmGridMediator::unitProblem() const
{
    if (method_ == nullptr || database_ == nullptr)
        return {};
    for (size_t i = 0; i < method_->parameters.size(); ++i) {
        const Domain::EPSG::CoordOpParm* parameter = method_->parameters[i];
        if (parameter == nullptr)
            continue;
        const Domain::EPSG::UnitKind needed = Domain::EPSG::methodParameterUnitKind(method_->code, parameter->code);
        if (needed == Domain::EPSG::UnitKind::None)
            continue;
        // Code 12 with the name "Shift" gives "12: Shift".
        const std::string label = std::to_string(parameter->code) + ": " + parameter->name;
        const int code = i < rowUnitCodes_.size() ? rowUnitCodes_[i] : 0;
        const Domain::EPSG::UOM* unit = code != 0 ? database_->uomDAO().getByCode(code) : nullptr;
        if (unit == nullptr)
            return "no unit for method parm " + label;
        if (Domain::EPSG::unitKind(*unit) != needed)
            return "unit \"" + unit->name + "\" of method parm " + label + " is not a unit of " +
                   Domain::EPSG::unitKindText(needed);
    }
    return {};
}

bool ParmGridMediator::canEditCell(int row, int column) const
{
    return !readOnly_ && row > 0 && column > 0;
}

// Sets the code and the shown name of a row's unit together, or changes nothing and returns false.
// Row 2 is entry 1 of rowUnitCodes_.
bool ParmGridMediator::pickUnit(int row, int unitCode)
{
    if (row < 1 || row > static_cast<int>(rowUnitCodes_.size()) || database_ == nullptr)
        return false;
    const Domain::EPSG::UOM* unit = unitCode != 0 ? database_->uomDAO().getByCode(unitCode) : nullptr;
    if (unit == nullptr)
        return false;
    rowUnitCodes_[static_cast<size_t>(row - 1)] = unit->code;
    setCell(row, UnitsColumn, unit->name);
    return true;
}

int ParmGridMediator::rowUnitCode(int row) const
{
    if (row < 1 || row > static_cast<int>(rowUnitCodes_.size()))
        return 0;
    return rowUnitCodes_[static_cast<size_t>(row - 1)];
}

void ParmGridMediator::ParameterTypeDetailsClick()
{
    const int row = currentDataRow();
    // Row 0 means that no cell is current. The upper bound keeps the index within the parameter
    // list.
    if (method_ == nullptr || row < 1 || row > static_cast<int>(method_->parameters.size()))
        return;
    const Domain::EPSG::CoordOpParm* parameter = method_->parameters[static_cast<size_t>(row - 1)];
    if (parameter != nullptr)
        showDetailFormCascaded(EntityType::CoordOpParm, grid_->window(), parameter->code, database_);
}

void ParmGridMediator::UnitOfMeasureDetailsClick()
{
    // No current row, the blank row of showEmpty and a row without a unit all give 0 here, and no
    // form opens.
    const int code = rowUnitCode(currentDataRow());
    if (code != 0)
        showDetailFormCascaded(EntityType::UOM, grid_->window(), code, database_);
}

// Reuses an item that is already there, so its edit flags survive. That lets showOperation write
// over the cells of showMethod without setting the flags again.
void ParmGridMediator::setCell(int row, int column, const std::string& text)
{
    const int tableRow = row - 1;
    QTableWidgetItem* item = grid_->item(tableRow, column);
    if (item == nullptr) {
        item = new QTableWidgetItem();
        grid_->setItem(tableRow, column, item);
    }
    item->setText(QString::fromStdString(text));
}

void ParmGridMediator::applyEditFlags()
{
    for (int tableRow = 0; tableRow < grid_->rowCount(); ++tableRow) {
        for (int column = 0; column < 3; ++column) {
            QTableWidgetItem* item = grid_->item(tableRow, column);
            if (item == nullptr)
                continue;
            const Qt::ItemFlags flags = item->flags();
            // Changes only the editable bit; a read-only cell can still be selected, and the menu
            // still works on its row.
            item->setFlags(canEditCell(tableRow + 1, column) ? flags | Qt::ItemIsEditable
                                                              : flags & ~Qt::ItemIsEditable);
        }
    }
}

// Qt gives -1 when nothing is current, which becomes 0; table row 0 becomes 1.
int ParmGridMediator::currentDataRow() const
{
    const int tableRow = grid_->currentRow();
    return tableRow < 0 ? 0 : tableRow + 1;
}

}  // namespace Gui
