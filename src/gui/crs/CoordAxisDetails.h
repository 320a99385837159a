#pragma once

// The detail form of a coordinate axis: its name (chosen from the axis
// names), orientation, abbreviation, unit and order. An axis has no name
// or deprecated flag of its own and no record metadata. Saved through the
// close question; an order that is no integer is flagged first. UI thread
// only.

#include "gui/crs/DBForm.h"

#include <memory>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace Domain::EPSG {
class CoordAxis;
}

namespace Gui {

class ColumnComboMediator;

class TCoordAxisDetails : public DBForm {
    Q_OBJECT

public:
    TCoordAxisDetails(QWidget* owner, int code, int top, int left, Domain::EPSG::EPSG_DB* database);
    ~TCoordAxisDetails() override;

    Domain::EPSG::CoordAxis* axis() const { return axis_; }
    bool isUnchanged() override;
    ColumnComboMediator& nameList() const { return *nameMediator_; }
    ColumnComboMediator& uomList() const { return *uomMediator_; }

    QWidget* EditPanel = nullptr;
    QWidget* EntityIdPanel = nullptr;
    QComboBox* Name = nullptr;
    QPushButton* NameBtn = nullptr;
    QLineEdit* Orientation = nullptr;
    QLineEdit* Abbreviation = nullptr;
    QComboBox* UOM = nullptr;
    QPushButton* UOMBtn = nullptr;
    QLineEdit* Order = nullptr;

protected:
    void loadEntity(int code) override;
    void fillControls() override;
    bool validateControls() override;
    bool saveEntity() override;
    void refreshEntityList(Domain::EPSG::EntityType type) override;
    void refreshEntityLists() override;
    void onEntitiesChanged(Domain::EPSG::EntityType type) override;
    void onDatabaseChanged() override;
    void onDatabaseClosed() override;

private:
    Domain::EPSG::CoordAxis* axis_ = nullptr;
    std::unique_ptr<ColumnComboMediator> nameMediator_;
    std::unique_ptr<ColumnComboMediator> uomMediator_;
};

}  // namespace Gui
