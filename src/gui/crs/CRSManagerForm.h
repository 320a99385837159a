#pragma once

// The maintenance window of the three EPSG databases: open a CRS inspector
// on a database, copy entities into the user or working database, delete
// unused user entities, create CRSs and transformations with two wizards
// and import a geodetic parameter file. Every change goes through a CRS
// manager; the form collects the choices, asks and reports.
//
// The form observes every database it was given for its lifetime and
// closes itself when any of them closes. It is non-modal and releases
// itself when closed, after telling its observer. UI thread only.

#include "epsgdb/EPSG_DB.h"
#include "epsg/model/CRSOptions.h"
#include "epsg/model/EPSGDefinitions.h"
#include "epsg/model/TransformationOptions.h"
#include "gui/crs/WizardList.h"

#include <QWidget>

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTableWidget;
class QTabWidget;
class QToolButton;

namespace Domain::EPSG {
class CRSManager;
class EPSG_IntegrityChecker;
}  // namespace Domain::EPSG

namespace Gui {

class CRSManagerFormObserver;
class ColumnComboMediator;
class DBImageMediator;
class ParmGridMediator;
class TEntityMetaFrame;
class SingleColumnComboMediator;
class TCRSInspectorForm;
class TDBChoiceGroup;

class TCRSManagerForm : public QWidget, public Domain::EPSG::EPSG_DB_Observer {
    Q_OBJECT

public:
    // Page indexes of MainPageControl.
    enum Page { InspectPage = 0, CopyPage = 1, DeletePage = 2, CreateCRSPage = 3, CreateTransformationPage = 4,
                ImportGeoFilePage = 5 };

    // Any database may be null; without a CRS manager the form makes and
    // owns one of its own.
    TCRSManagerForm(QWidget* owner, Domain::EPSG::EPSG_DB* reference, Domain::EPSG::EPSG_DB* user,
                    Domain::EPSG::EPSG_DB* working, Domain::EPSG::CRSManager* crsManager);
    ~TCRSManagerForm() override;

    void setObserver(CRSManagerFormObserver* observer) { observer_ = observer; }
    void showPage(int index);
    int currentPage() const;
    Domain::EPSG::CRSManager& crsManager() const { return *crsManager_; }
    Domain::EPSG::EPSG_DB* database(int kind) const;
    Domain::EPSG::EPSG_DB* defaultDatabase() const { return defaultDB_; }

    // EPSG_DB_Observer
    void entitiesChanged(Domain::EPSG::EntityType type) override;
    void databaseChanged() override;
    void databaseClosed() override;

    // The title of the inspector of a database kind.
    std::string inspectorTitle(int kind) const;
    // Opens a new CRS inspector on the database of the kind; none when it
    // is absent.
    TCRSInspectorForm* inspectDatabase(int kind);

    // The event handlers.
    void CloseButtonClick();
    void ShowDeprecatedOptionClick();
    void InspectRefDBButtonClick() { inspectDatabase(0); }
    void InspectUserDBButtonClick() { inspectDatabase(1); }
    void InspectWorkingDBButtonClick() { inspectDatabase(2); }
    void CopyFromRadioGroupClick();
    void CopyToRadioGroupClick();
    void CopyEntityTypeListChange();
    void CopyEntityListChange();
    void CopySelectEntityButtonClick();
    void CopySelectTransformationButtonClick();
    void CopyDisplayEntityButtonClick();
    void CopyDisplayTransformationsButtonClick();
    void CopyEntityButtonClick();
    void CopyTransformationButtonClick();
    void DeleteFromRadioGroupClick();
    void DeleteEntityTypeListChange();
    void DeleteEntitySearchButtonClick();
    void DeleteDisplayEntityButtonClick();
    void DeleteEntityButtonClick();

    Domain::EPSG::EPSG_DB* copySourceDatabase() const;
    Domain::EPSG::EPSG_DB* copyTargetDatabase() const;
    Domain::EPSG::EPSG_DB* deleteDatabase() const;
    Domain::EPSG::EntityType copyEntityType() const;
    Domain::EPSG::EntityType deleteEntityType() const;
    ColumnComboMediator& copyEntityList() const { return *copyEntityListMediator_; }
    ColumnComboMediator& copyTransformations() const { return *copyTransformationsMediator_; }
    ColumnComboMediator& deleteEntityList() const { return *deleteEntityListMediator_; }
    SingleColumnComboMediator& copyEntityTypeList() const { return *copyEntityTypeListMediator_; }
    SingleColumnComboMediator& deleteEntityTypeList() const { return *deleteEntityTypeListMediator_; }

    QTabWidget* MainPageControl = nullptr;
    QCheckBox* ShowDeprecatedOption = nullptr;
    QPushButton* CloseButton = nullptr;
    // View Databases
    QToolButton* InspectRefDBButton = nullptr;
    QToolButton* InspectUserDBButton = nullptr;
    QToolButton* InspectWorkingDBButton = nullptr;
    // Copy Data
    TDBChoiceGroup* CopyFromRadioGroup = nullptr;
    TDBChoiceGroup* CopyToRadioGroup = nullptr;
    QLabel* CopyFromImage = nullptr;
    QLabel* CopyArrowImage = nullptr;
    QLabel* CopyToImage = nullptr;
    QGroupBox* CopyGroupBox = nullptr;
    QComboBox* CopyEntityTypeList = nullptr;
    QComboBox* CopyEntityList = nullptr;
    QPushButton* CopySelectEntityButton = nullptr;
    QPushButton* CopyDisplayEntityButton = nullptr;
    QPushButton* CopyEntityButton = nullptr;
    QLabel* CopyTransformationsLabel = nullptr;
    QComboBox* CopyTransformations = nullptr;
    QPushButton* CopySelectTransformationButton = nullptr;
    QPushButton* CopyDisplayTransformationsButton = nullptr;
    QPushButton* CopyTransformationButton = nullptr;
    // Delete Data
    TDBChoiceGroup* DeleteFromRadioGroup = nullptr;
    QLabel* DeleteFromImage = nullptr;
    QGroupBox* DeleteGroupBox = nullptr;
    QComboBox* DeleteEntityTypeList = nullptr;
    QComboBox* DeleteEntityList = nullptr;
    QPushButton* DeleteEntitySearchButton = nullptr;
    QPushButton* DeleteDisplayEntityButton = nullptr;
    QPushButton* DeleteEntityButton = nullptr;

    // Create CRS: the wizard's pages 0 to 3.
    enum CRSWizardPage { CRSDetailsStep = 0, ProjectionDetailsStep = 1, ProjectionInfoStep = 2, CRSInfoStep = 3 };
    int crsWizardPage() const { return crsWizardPage_; }
    // The chosen CRS type (0 Compound to 5 Engineering), -1 when none.
    int crsType() const;
    void setCRSType(int index);
    Domain::EPSG::EPSG_DB* crsCreationDatabase() const;
    Domain::EPSG::CRSOptions buildCRSOptions() const;
    void resetCRSWizard();
    void refreshCRSWizardLists();
    WizardList& crsWizardList(const std::string& name);
    ParmGridMediator& crsParameterGrid() const { return *crsParmGrid_; }
    void CRSTypeChange();
    void CRSCreationDBSelectionClick();
    void CRSDBSelectionClick();
    void NewProjectionClick();
    void CRSProjectionMethodChange();
    void CRSWizardNextButtonClick();
    void CRSWizardBackButtonClick();
    void CRSWizardCancelButtonClick();

    QLabel* CRSWizardLabel = nullptr;
    QLabel* CRSCreationDBSelectionImage = nullptr;
    TDBChoiceGroup* CRSCreationDBSelection = nullptr;
    QStackedWidget* CRSWizardPages = nullptr;
    QPushButton* CRSWizardBackButton = nullptr;
    QPushButton* CRSWizardNextButton = nullptr;
    QPushButton* CRSWizardCancelButton = nullptr;
    QLineEdit* CRSName = nullptr;
    QComboBox* CRSType = nullptr;
    QWidget* CompoundCRSOptionsPanel = nullptr;
    QWidget* GeographicCRSOptionsPanel = nullptr;
    QWidget* ProjectedCRSOptionsPanel = nullptr;
    QWidget* VerticalCRSOptionsPanel = nullptr;
    QWidget* EngineeringCRSOptionsPanel = nullptr;
    QCheckBox* NewProjection = nullptr;
    QLineEdit* CRSProjectionName = nullptr;
    QTableWidget* CRSProjectionMethodParameters = nullptr;
    QPlainTextEdit* CRSProjectionScope = nullptr;
    QPlainTextEdit* CRSScope = nullptr;
    TEntityMetaFrame* crsMetaFrame = nullptr;
    TEntityMetaFrame* crsProjectionMetaFrame = nullptr;

    // Create Transformation: pages 0 (details) and 1 (general information).
    int transformationWizardPage() const { return transformationWizardPage_; }
    bool concatenatedChosen() const;
    Domain::EPSG::EPSG_DB* transformationCreationDatabase() const;
    Domain::EPSG::TransformationOptions buildTransformationOptions() const;
    void resetTransformationWizard();
    void refreshTransformationWizardLists();
    WizardList& transformationWizardList(const std::string& name);
    ParmGridMediator& transformationParameterGrid() const { return *transformationParmGrid_; }
    ColumnComboMediator& transformationSteps() const { return *transformationStepMediator_; }
    void TransformationCreationDBSelectionClick();
    void TransformationCreationTypeClick();
    void TransformationMethodChange();
    void TransformationStepChange();
    void TransformationAddStepBtnClick();
    void TransformationDeleteStepBtnClick();
    void TransformationStepBtnClick();
    void TransformationWizardNextButtonClick();
    void TransformationWizardBackButtonClick();
    void TransformationWizardCancelButtonClick();

    QLabel* TransformationWizardLabel = nullptr;
    QLabel* TransformationCreationDBSelectionImage = nullptr;
    TDBChoiceGroup* TransformationCreationDBSelection = nullptr;
    QRadioButton* TransformationTypeTrans = nullptr;
    QRadioButton* TransformationTypeConcat = nullptr;
    QStackedWidget* TransformationWizardPages = nullptr;
    QLineEdit* TransformationName = nullptr;
    QTableWidget* TransformationMethodParameters = nullptr;
    QWidget* TransformationStepPanel = nullptr;
    QComboBox* TransformationStep = nullptr;
    QPushButton* TransformationAddStepBtn = nullptr;
    QPushButton* TransformationDeleteStepBtn = nullptr;
    QPushButton* TransformationStepBtn = nullptr;
    QPlainTextEdit* TransformationScope = nullptr;
    TEntityMetaFrame* transformationMetaFrame = nullptr;
    QPushButton* TransformationWizardBackButton = nullptr;
    QPushButton* TransformationWizardNextButton = nullptr;
    QPushButton* TransformationWizardCancelButton = nullptr;

    // Import Geo File.
    void updateImportImage();
    // The folder the file dialog starts in: the project's, else the home
    // folder.
    std::string importDefaultFolder() const;
    void ImportGeoDBClick();
    void ImportGeoOpenFileButtonClick();
    void ImportGeoImportButtonClick();

    TDBChoiceGroup* ImportGeoDB = nullptr;
    QLabel* ImportGeoDBImage = nullptr;
    QLineEdit* ImportGeoPath = nullptr;
    QPushButton* ImportGeoOpenFileButton = nullptr;
    QGroupBox* ImportGeoItems = nullptr;
    QLineEdit* ImportGeoGeographicCRS = nullptr;
    QLineEdit* ImportGeoProjectedCRS = nullptr;
    QLineEdit* ImportGeoTransformation = nullptr;
    QLineEdit* ImportGeoEllipsoid = nullptr;
    QPushButton* ImportGeoImportButton = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Runs both integrity checks (after every change of a database the
    // entities are read afresh and need their states again).
    void runIntegrityChecks();
    void scheduleIntegrityChecks();
    void buildInspectPage(QWidget* page);
    void buildCopyPage(QWidget* page);
    void buildDeletePage(QWidget* page);
    void buildCRSWizard(QWidget* page);
    // The steps of buildCRSWizard: the title row, the four pages, the
    // button row, then the signals of the buttons and of the lists.
    struct WizardListRow;
    struct CRSInfoPageNames;
    void addCRSWizardLists(QWidget* panel, QGridLayout* grid, int firstRow, std::initializer_list<WizardListRow> rows);
    QHBoxLayout* buildCRSWizardTop(QWidget* page);
    // Returns the host of the page's database legend.
    QWidget* buildCRSDetailsPage();
    void buildCRSProjectionPage();
    void buildCRSInformationPage(const CRSInfoPageNames& names, QPlainTextEdit*& scope, TEntityMetaFrame*& metaFrame,
                                 std::unique_ptr<DBImageMediator>& legend);
    QHBoxLayout* buildCRSWizardButtons(QWidget* page);
    void connectCRSWizardButtons();
    void connectCRSWizardLists();
    void buildTransformationWizard(QWidget* page);
    void showTransformationWizardPage();
    void createTransformation();
    void buildImportPage(QWidget* page);
    void setUpImportPage();
    void showCRSWizardPage();
    void updateProjectionControls();
    void createCRS();
    bool newProjectionPath() const;
    // Runs a wizard's save in one transaction of the database, committed
    // when the save succeeds (the change notifications then go out); false
    // when the save or the commit failed or threw, or without a database.
    bool saveInTransaction(Domain::EPSG::EPSG_DB* db, const std::function<bool()>& save);
    // The detail form of a wizard list's selected entity.
    void showSelectedEntityDetails(WizardList& list, Domain::EPSG::EPSG_DB* given);
    void setUpCopyPage();
    void setUpDeletePage();

    void refreshAll();
    void refreshCopyPage();
    void refreshDeletePage();
    void reloadCopyEntityList();
    void reloadCopyTransformations();
    void reloadDeleteEntityList();
    void updateCopyImages();
    void setTransformationControlsVisible(bool visible);
    void copyEntity(Domain::EPSG::EntityType type, int code, const std::string& name);
    void deleteSelectedEntity();
    // The list filter of the Copy and Delete pages: deprecated entities
    // only while "Show deprecated" is ticked.
    int entityListFilter() const;

    Domain::EPSG::EPSG_DB* referenceDB_;
    Domain::EPSG::EPSG_DB* userDB_;
    Domain::EPSG::EPSG_DB* workingDB_;
    Domain::EPSG::EPSG_DB* defaultDB_;
    Domain::EPSG::CRSManager* crsManager_;
    std::unique_ptr<Domain::EPSG::CRSManager> ownCRSManager_;
    std::unique_ptr<Domain::EPSG::EPSG_IntegrityChecker> userChecker_;
    std::unique_ptr<Domain::EPSG::EPSG_IntegrityChecker> workingChecker_;
    CRSManagerFormObserver* observer_ = nullptr;
    bool copyInProgress_ = false;
    bool closing_ = false;
    bool checksPending_ = false;

    std::unique_ptr<SingleColumnComboMediator> copyEntityTypeListMediator_;
    std::unique_ptr<ColumnComboMediator> copyEntityListMediator_;
    std::unique_ptr<ColumnComboMediator> copyTransformationsMediator_;
    std::unique_ptr<SingleColumnComboMediator> deleteEntityTypeListMediator_;
    std::unique_ptr<ColumnComboMediator> deleteEntityListMediator_;

    int crsWizardPage_ = 0;
    std::unique_ptr<SingleColumnComboMediator> crsTypeMediator_;
    std::map<std::string, WizardList> crsLists_;
    std::unique_ptr<ParmGridMediator> crsParmGrid_;
    std::unique_ptr<DBImageMediator> crsDetailsLegend_;
    std::unique_ptr<DBImageMediator> crsProjectionInfoLegend_;
    std::unique_ptr<DBImageMediator> crsInfoLegend_;

    int transformationWizardPage_ = 0;
    std::map<std::string, WizardList> transformationLists_;
    std::unique_ptr<ColumnComboMediator> transformationStepMediator_;
    std::unique_ptr<ParmGridMediator> transformationParmGrid_;
    std::unique_ptr<DBImageMediator> transformationExtentLegend_;
};

}  // namespace Gui
