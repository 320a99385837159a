#pragma once

// The detail form of a coordinate system: its type, dimension and the axes
// that its axis records give it (shown, never written here: they are
// locked), with the name in the identity frame's multi-line box. Saved
// through the close question. UI thread only.

#include "gui/crs/DBForm.h"

#include <memory>

class QComboBox;
class QPushButton;

namespace Domain::EPSG {
class CoordSys;
}

namespace Gui {

class ColumnComboMediator;
class SingleColumnComboMediator;

class TCoordSysDetails : public DBForm {
    Q_OBJECT

public:
    TCoordSysDetails(QWidget* owner, int code, int top, int left, Domain::EPSG::EPSG_DB* database);
    ~TCoordSysDetails() override;

    Domain::EPSG::CoordSys* coordSys() const { return coordSys_; }
    bool isUnchanged() override;
    // The mediator of axis combo 1, 2 or 3.
    ColumnComboMediator& axisList(int axis) const;

    QWidget* EditPanel = nullptr;
    QWidget* EntityIdPanel = nullptr;
    QComboBox* Type = nullptr;
    QComboBox* Dimension = nullptr;
    QComboBox* Axis1 = nullptr;
    QComboBox* Axis2 = nullptr;
    QComboBox* Axis3 = nullptr;
    QPushButton* Axis1Btn = nullptr;
    QPushButton* Axis2Btn = nullptr;
    QPushButton* Axis3Btn = nullptr;
    QWidget* EntityMetaPanel = nullptr;

protected:
    void loadEntity(int code) override;
    void fillControls() override;
    bool validateControls() override;
    bool saveEntity() override;
    void refreshEntityList(Domain::EPSG::EntityType type) override;
    void refreshEntityLists() override;
    void onDatabaseClosed() override;

private:
    Domain::EPSG::CoordSys* coordSys_ = nullptr;
    std::unique_ptr<ColumnComboMediator> axisMediators_[3];
    std::unique_ptr<SingleColumnComboMediator> typeMediator_;
    std::unique_ptr<SingleColumnComboMediator> dimensionMediator_;
};

}  // namespace Gui
