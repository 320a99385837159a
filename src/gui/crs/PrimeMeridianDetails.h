#pragma once

// The detail form of a prime meridian: its Greenwich longitude as stored,
// in the meridian's own unit (a sexagesimal unit shows its number as it
// is), and that unit. Saved through the close question. UI thread only.

#include "gui/crs/DBForm.h"

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace Domain::EPSG {
class PrimeMeridian;
}

namespace Gui {

class ColumnComboMediator;

class TPrimeMeridianDetails : public DBForm {
    Q_OBJECT

public:
    TPrimeMeridianDetails(QWidget* owner, int code, int top, int left, Domain::EPSG::EPSG_DB* database);
    ~TPrimeMeridianDetails() override;

    Domain::EPSG::PrimeMeridian* primeMeridian() const { return meridian_; }
    bool isUnchanged() override;
    ColumnComboMediator& uomList() const { return *uomMediator_; }

    QWidget* EditPanel = nullptr;
    QWidget* EntityIdPanel = nullptr;
    QLineEdit* GLon = nullptr;
    QComboBox* UOM = nullptr;
    QPushButton* UOMBtn = nullptr;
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
    Domain::EPSG::PrimeMeridian* meridian_ = nullptr;
    std::unique_ptr<ColumnComboMediator> uomMediator_;
};

}  // namespace Gui
