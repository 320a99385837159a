#pragma once

// The detail form of an ellipsoid: semi-major axis, inverse flattening,
// semi-minor axis and their unit, the value the record does not give shown
// derived and marked "*". The field the user edits defines the ellipsoid
// with the semi-major axis; a definition that describes no ellipsoid is
// refused before anything is stored. New, Copy, Save; Delete goes through
// the CRS manager, refused while a datum uses the ellipsoid. UI thread only.

#include "gui/crs/DBForm.h"
#include "gui/crs/DictionaryFormRules.h"

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace Gui {

class ColumnComboMediator;

class TEllipsoidDetails : public DBForm {
    Q_OBJECT

public:
    TEllipsoidDetails(QWidget* owner, int code, int top, int left, Domain::EPSG::EPSG_DB* database);
    ~TEllipsoidDetails() override;

    Domain::EPSG::Ellipsoid* ellipsoid() const { return ellipsoid_; }
    bool isUnchanged() override;
    ColumnComboMediator& uomList() const { return *uomMediator_; }
    // The three fields.
    EllipsoidFields fields() const;

    QWidget* EditPanel = nullptr;
    QWidget* EntityIdPanel = nullptr;
    QLineEdit* SMA = nullptr;
    QLabel* Comp_a = nullptr;
    QLineEdit* InvFlattening = nullptr;
    QLabel* Comp_f = nullptr;
    QLineEdit* SMinA = nullptr;
    QLabel* Comp_b = nullptr;
    QLabel* CompLabel = nullptr;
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
    Domain::EPSG::Ellipsoid* ellipsoid_ = nullptr;
    // What fillControls showed: the edit test and the save compare with it.
    EllipsoidShown shown_;
    std::unique_ptr<ColumnComboMediator> uomMediator_;
};

}  // namespace Gui
