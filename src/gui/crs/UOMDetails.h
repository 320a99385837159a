#pragma once

// The detail form of a unit of measure: its type, target unit and the
// factors B and C (value in target = value x B / C), with the ratio shown
// live as "Conversion to Target:". Saved through the close question; a
// factor that is no number, or a C of 0 under a B that is not, is flagged
// before saving. UI thread only.

#include "gui/crs/DBForm.h"

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace Domain::EPSG {
class UOM;
}

namespace Gui {

class ColumnComboMediator;
class SingleColumnComboMediator;

class TUOMDetails : public DBForm {
    Q_OBJECT

public:
    TUOMDetails(QWidget* owner, int code, int top, int left, Domain::EPSG::EPSG_DB* database);
    ~TUOMDetails() override;

    Domain::EPSG::UOM* unit() const { return unit_; }
    bool isUnchanged() override;
    ColumnComboMediator& targetList() const { return *targetMediator_; }
    // Recomputes Conversion from the two factor fields.
    void FactorChange();

    QWidget* EditPanel = nullptr;
    QWidget* EntityIdPanel = nullptr;
    QComboBox* Type = nullptr;
    QComboBox* Target = nullptr;
    QPushButton* TargetUOMBtn = nullptr;
    QLineEdit* FactorB = nullptr;
    QLineEdit* FactorC = nullptr;
    QLabel* Conversion = nullptr;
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
    Domain::EPSG::UOM* unit_ = nullptr;
    std::unique_ptr<SingleColumnComboMediator> typeMediator_;
    std::unique_ptr<ColumnComboMediator> targetMediator_;
};

}  // namespace Gui
