#pragma once

// The detail form of a coordinate operation method: whether it can run in
// reverse, its formula and example (cut to 50 characters, the full text in
// a drop-down), its record metadata and its parameters in usage order.
// Nothing is edited or saved here. UI thread only.

#include "gui/crs/DBForm.h"

#include <memory>

class QComboBox;
class QFrame;
class QLineEdit;
class QMenu;
class QTableWidget;
class QTextEdit;
class QToolButton;

namespace Domain::EPSG {
class CoordOpMethod;
}

namespace Gui {

class YesNoSingleColumnComboMediator;

class TCoordOpMethodDetails : public DBForm {
    Q_OBJECT

public:
    TCoordOpMethodDetails(QWidget* owner, int code, int top, int left, Domain::EPSG::EPSG_DB* database);
    ~TCoordOpMethodDetails() override;

    Domain::EPSG::CoordOpMethod* method() const { return method_; }

    void resizeColumns();
    // The parameter code of a grid row (from 0); 0 when it holds none.
    int parameterCodeAt(int row) const;
    // Opens the parameter form of a row cascaded, while links are enabled.
    void ParmGridDblClick(int row);

    QWidget* EditPanel = nullptr;
    QWidget* EntityIdPanel = nullptr;
    QComboBox* Reversible = nullptr;
    QLineEdit* FormulaDropDown = nullptr;
    QToolButton* FormulaButton = nullptr;
    QFrame* FormulaPopup = nullptr;
    QTextEdit* Formula = nullptr;
    QLineEdit* ExampleDropDown = nullptr;
    QToolButton* ExampleButton = nullptr;
    QFrame* ExamplePopup = nullptr;
    QTextEdit* Example = nullptr;
    QWidget* EntityMetaPanel = nullptr;
    // The header row is the table's header view: Part row r is table row r - 1.
    QTableWidget* ParmGrid = nullptr;
    QMenu* ParmGridPopupMenu = nullptr;
    QAction* ParmGridPopupMenuParameterTypeDetails = nullptr;

protected:
    void loadEntity(int code) override;
    void fillControls() override;
    void onDatabaseClosed() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void dropDown(QFrame* popup, QLineEdit* field);

    Domain::EPSG::CoordOpMethod* method_ = nullptr;
    std::unique_ptr<YesNoSingleColumnComboMediator> reversibleMediator_;
};

}  // namespace Gui
