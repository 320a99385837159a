#pragma once

// The detail form of a coordinate reference system: its kind, extent (or
// area of use in a version-9 database), the references its kind needs
// (coordinate system and datum, base CRS and projection, or the two
// compound parts), the operations from or to it, its scope and record
// metadata. Saving stores the record with its usage and scope in one
// transaction; Delete goes through the CRS manager. UI thread only.

#include "gui/crs/DBForm.h"

#include <memory>
#include <string>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class QTreeWidget;
class QVBoxLayout;

namespace Domain::EPSG {
class CoordRefSys;
}

namespace Gui {

class ColumnComboMediator;
class ColumnListBoxMediator;
class CRS_ColumnComboMediator;
class SingleColumnComboMediator;

class TCRSDetails : public DBForm {
    Q_OBJECT

public:
    TCRSDetails(QWidget* owner, int code, int top, int left, Domain::EPSG::EPSG_DB* database);
    ~TCRSDetails() override;

    Domain::EPSG::CoordRefSys* crs() const { return crs_; }
    bool isUnchanged() override;

    // Shows the panels of the kind selected in Type.
    virtual void updateKindPanels();

    // Event handlers.
    void ListChange(QComboBox* sender);
    void DeleteBtnClick();
    void NextPrevBtnClick(bool previous);
    void CRSBtnClick(QComboBox* combo);
    void SelectCRSButtonClick(QComboBox* combo);
    void TransformationsDblClick();

    ColumnListBoxMediator& transformationList() const { return *transformationsMediator_; }

    QWidget* EditPanel = nullptr;
    QWidget* EntityIdPanel = nullptr;
    QComboBox* Type = nullptr;
    QLabel* ExtentLabel = nullptr;
    QComboBox* Extent = nullptr;
    QPushButton* ExtentBtn = nullptr;
    QWidget* CSPanel = nullptr;
    QComboBox* CoordSys = nullptr;
    QPushButton* CoordSysBtn = nullptr;
    QWidget* DatumPanel = nullptr;
    QComboBox* Datum = nullptr;
    QPushButton* DatumBtn = nullptr;
    QWidget* ProjectionPanel = nullptr;
    QComboBox* SourceCRS = nullptr;
    QToolButton* SelectSourceCRSButton = nullptr;
    QPushButton* SourceCRSBtn = nullptr;
    QComboBox* Projection = nullptr;
    QPushButton* ProjectionBtn = nullptr;
    QWidget* CompoundPanel = nullptr;
    QComboBox* HCompoundCRS = nullptr;
    QToolButton* SelectHCompoundCRSButton = nullptr;
    QPushButton* HCompoundCRSBtn = nullptr;
    QComboBox* VCompoundCRS = nullptr;
    QToolButton* SelectVCompoundCRSButton = nullptr;
    QPushButton* VCompoundCRSBtn = nullptr;
    QLabel* TransformationsLabel = nullptr;
    QTreeWidget* Transformations = nullptr;
    QPlainTextEdit* Scope = nullptr;
    QWidget* EntityMetaPanel = nullptr;

protected:
    void loadEntity(int code) override;
    void fillControls() override;
    bool validateControls() override;
    bool saveEntity() override;
    void onDetailLinksDisabled() override;
    void refreshEntityList(Domain::EPSG::EntityType type) override;
    void refreshEntityLists() override;
    void onDatabaseClosed() override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The constructor's steps, in their order.
    void createTypeAndExtentPanel(QVBoxLayout* edit);
    void createCSPanel(QVBoxLayout* edit);
    void createDatumPanel(QVBoxLayout* edit);
    void createProjectionPanel(QVBoxLayout* edit);
    void createCompoundPanel(QVBoxLayout* edit);
    void createTransformationsAndScopePanel(QVBoxLayout* edit);
    void createButtonBar(QVBoxLayout* root);
    void fitHeightToFields(bool listsOperations);
    void addLinksAndDatabaseControls(const Domain::EPSG::EPSG_DB* database);
    void createMediators();
    void connectControls();
    void showEntity(int code, Domain::EPSG::EPSG_DB* database);

    bool currentModel() const;
    // The scope text to store: the stored one while the memo shows it
    // unchanged (the memo normalises line breaks).
    std::string scopeToSave() const;
    ColumnComboMediator* mediatorOf(const QComboBox* combo) const;

    Domain::EPSG::CoordRefSys* crs_ = nullptr;
    QString shownScope_;
    std::unique_ptr<ColumnComboMediator> extentMediator_;
    std::unique_ptr<ColumnComboMediator> projectionMediator_;
    std::unique_ptr<CRS_ColumnComboMediator> sourceCRSMediator_;
    std::unique_ptr<ColumnComboMediator> datumMediator_;
    std::unique_ptr<ColumnComboMediator> coordSysMediator_;
    std::unique_ptr<CRS_ColumnComboMediator> hCompoundMediator_;
    std::unique_ptr<CRS_ColumnComboMediator> vCompoundMediator_;
    std::unique_ptr<ColumnListBoxMediator> transformationsMediator_;
    std::unique_ptr<SingleColumnComboMediator> typeMediator_;
};

}  // namespace Gui
