#pragma once

// Binds a three-column grid ("Type", "Value / File", "Units") to the
// parameters of a coordinate operation method, lets the user type a value
// or a file name and pick a unit per parameter, and reads the result back
// as parameter options keyed by parameter code.
//
// The grid's horizontal header is the fixed header row: data row r of the
// grid (r >= 1) is the table's row r - 1. The mediator does not own the
// grid; its owner deletes the mediator before the grid. UI thread only.

#include "epsg/model/ParmOptions.h"

#include <QObject>

#include <map>
#include <string>
#include <vector>

class QAction;
class QMenu;
class QTableWidget;

namespace Domain::EPSG {
class CoordOpMethod;
class EPSG_DB;
}  // namespace Domain::EPSG

namespace Gui {

class ParmGridMediator : public QObject {
    Q_OBJECT

public:
    ParmGridMediator(QTableWidget* grid, Domain::EPSG::EPSG_DB* database);
    ~ParmGridMediator() override;

    void setDatabase(Domain::EPSG::EPSG_DB* database);
    void setReadOnly(bool readOnly);
    bool isReadOnly() const { return readOnly_; }
    // The header and one empty data row.
    void showEmpty();
    // Code 0, or a code the database lacks, shows the empty grid. The
    // method already shown keeps the values and units typed in its rows.
    void showMethod(int methodCode);
    void showOperation(int operationCode);
    std::map<int, Domain::EPSG::ParmOptions> parmOptions() const;
    // What keeps the shown method's values from being read as the engine
    // reads them: the first parameter without a unit, or with a unit of
    // another kind than the method needs (an angle for a rotation, a
    // length per time for a translation rate); empty when there is none.
    std::string unitProblem() const;

    // Whether a grid cell (row 0 the header) may be edited.
    bool canEditCell(int row, int column) const;
    // The unit of a data row (row >= 1) after the user picked it by name;
    // false when the database has no such unit.
    bool pickUnit(int row, int unitCode);
    int rowUnitCode(int row) const;
    const Domain::EPSG::CoordOpMethod* method() const { return method_; }

    // The popup menu's actions, for the row under the cursor (data rows
    // only); they open the parameter's or the unit's detail form.
    void ParameterTypeDetailsClick();
    void UnitOfMeasureDetailsClick();
    std::vector<QAction*> popupMenuItems() const { return {parameterTypeDetails_, unitOfMeasureDetails_}; }

private:
    class UnitDelegate;

    void setCell(int row, int column, const std::string& text);
    void applyEditFlags();
    int currentDataRow() const;

    QTableWidget* grid_;
    UnitDelegate* unitEditor_;  // owned by the grid
    QMenu* popupMenu_;          // owned by the grid
    QAction* parameterTypeDetails_;
    QAction* unitOfMeasureDetails_;
    Domain::EPSG::EPSG_DB* database_;
    std::vector<int> rowUnitCodes_;
    Domain::EPSG::CoordOpMethod* method_ = nullptr;
    bool readOnly_ = false;
};

}  // namespace Gui
