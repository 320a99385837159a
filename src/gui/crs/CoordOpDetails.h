#pragma once

// The detail form of a coordinate operation: a conversion, a transformation
// or a concatenated operation. Its type is shown, never edited; source and
// target CRS for every operation that is not a conversion, the steps of a
// concatenated operation, the method and a grid of the method's parameter
// values whose units can be changed in place (the value text follows), the
// units of the coordinate differences of polynomial methods, extent (or
// area of use), scope and record metadata. Saving stores the record with
// its values or steps, usage and scope in one transaction; Delete goes
// through the CRS manager. UI thread only.

#include "gui/crs/DBForm.h"

#include <memory>
#include <string>
#include <vector>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class QToolButton;
class QVBoxLayout;

namespace Domain::EPSG {
class CoordOp;
}

namespace Gui {

class ColumnComboMediator;
class CRS_ColumnComboMediator;

class TCoordOpDetails : public DBForm {
    Q_OBJECT

public:
    static constexpr int kMaxSteps = 10;

    TCoordOpDetails(QWidget* owner, int code, int top, int left, Domain::EPSG::EPSG_DB* database);
    ~TCoordOpDetails() override;

    Domain::EPSG::CoordOp* operation() const { return op_; }
    bool isUnchanged() override;

    // The grid rows of the method of the operation (stored values, or the
    // parameters' default units when there are none).
    void fillParameterGrid(int operationCode, int methodCode);
    void updateUomPanel();
    void resizeGridColumns();
    // Grid row r of the parameter list (from 1) is table row r - 1: the
    // header row is the table's header view.
    void showUnitEditor(int row);
    void hideUnitEditor();

    // Event handlers.
    void StepChange();
    void MethodChange();
    void AddStepBtnClick();
    void DeleteStepBtnClick();
    void GridClick(int row, int column);
    void GridDblClick(int row);
    void ParmUnitChange();
    void DeleteBtnClick();
    void SelectCRSButtonClick(bool source);

    // The parameter and unit codes attached to a table row.
    int parameterCodeAt(int row) const;
    int unitCodeAt(int row) const;
    ColumnComboMediator& stepList() const { return *stepMediator_; }
    ColumnComboMediator& methodList() const { return *methodMediator_; }

    QWidget* EditPanel = nullptr;
    QWidget* EntityIdPanel = nullptr;
    QLineEdit* Type = nullptr;
    QWidget* CRSPanel = nullptr;
    QComboBox* SourceCRS = nullptr;
    QToolButton* SelectSourceCRSButton = nullptr;
    QPushButton* SourceCRSBtn = nullptr;
    QComboBox* TargetCRS = nullptr;
    QToolButton* SelectTargetCRSButton = nullptr;
    QPushButton* TargetCRSBtn = nullptr;
    QLineEdit* Version = nullptr;
    QLabel* ExtentLabel = nullptr;
    QComboBox* Extent = nullptr;
    QPushButton* ExtentBtn = nullptr;
    QPlainTextEdit* Scope = nullptr;
    QWidget* EntityMetaPanel = nullptr;
    QWidget* StepPanel = nullptr;
    QComboBox* Step = nullptr;
    QPushButton* StepBtn = nullptr;
    QPushButton* AddStepBtn = nullptr;
    QPushButton* DeleteStepBtn = nullptr;
    QComboBox* Method = nullptr;
    QPushButton* MethodBtn = nullptr;
    QWidget* UOMPanel = nullptr;
    QComboBox* SourceUOM = nullptr;
    QPushButton* SourceUOMBtn = nullptr;
    QComboBox* TargetUOM = nullptr;
    QPushButton* TargetUOMBtn = nullptr;
    QWidget* ParametersPanel = nullptr;
    QTableWidget* Grid = nullptr;
    QComboBox* ParmUnit = nullptr;
    QMenu* GridPopupMenu = nullptr;
    QAction* ParmTypeDetails = nullptr;
    QAction* UnitofMeasureDetails = nullptr;

protected:
    void loadEntity(int code) override;
    void fillControls() override;
    bool validateControls() override;
    bool saveEntity() override;
    void refreshEntityList(Domain::EPSG::EntityType type) override;
    void refreshEntityLists() override;
    void onDatabaseClosed() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The steps of the constructor: the rows of the edit panel from top to
    // bottom, the button bar, then the links, lists and signals, and last
    // the operation of the code.
    void buildTypeAndCRSRows(QVBoxLayout* edit);
    void buildRecordRows(QVBoxLayout* edit);
    void buildStepRow(QVBoxLayout* edit);
    void buildMethodAndUnitRows(QVBoxLayout* edit);
    void buildParameterGrid(QVBoxLayout* edit);
    void buildButtonBar(QVBoxLayout* root);
    void registerLinksAndControls(bool modelIsCurrent);
    void makeListMediators();
    void connectEditing();
    void connectDetailButtons();
    void connectParameterGrid();
    void showOperation(int code);

    bool currentModel() const;
    // The type read back from the Type text.
    int shownType() const;
    // The operation whose values the grid shows: the selected step of a
    // concatenated operation, else this one.
    int gridOperationCode() const;
    std::string scopeToSave() const;
    void setGridEditing(bool on);
    std::vector<ColumnComboMediator*> columnMediators() const;

    Domain::EPSG::CoordOp* op_ = nullptr;
    QString shownScope_;
    bool gridEdits_ = false;
    std::unique_ptr<CRS_ColumnComboMediator> sourceCRSMediator_;
    std::unique_ptr<CRS_ColumnComboMediator> targetCRSMediator_;
    std::unique_ptr<ColumnComboMediator> extentMediator_;
    std::unique_ptr<ColumnComboMediator> sourceUOMMediator_;
    std::unique_ptr<ColumnComboMediator> targetUOMMediator_;
    std::unique_ptr<ColumnComboMediator> stepMediator_;
    std::unique_ptr<ColumnComboMediator> methodMediator_;
};

}  // namespace Gui
