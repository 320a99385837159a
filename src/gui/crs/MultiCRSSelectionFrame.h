#pragma once

// The frame with which the user chooses a project's input (primary) CRS,
// its optional output (secondary) CRS with the two short names, and how to
// get from one to the other: a transformation between them, or, when both
// share their base geographic CRS, a route through WGS 84 with one WGS 84
// operation per side. Five selection lines choose among the reference, user
// and working EPSG databases held by a geodetic context of the frame's own,
// rebuilt whenever a selection is (re)loaded.
//
// The owner hands it a stored selection (setParms), reads the saved choice
// back (getParms) and asks for the resolved objects (buildEPSGParms). With
// an editable configuration the frame starts read-only; Edit, Save and
// Cancel move between the modes. UI thread only.

#include "gui/crs/CRSManagerFormObserver.h"
#include "gui/crs/EPSG_EntitySelectionFrameObserver.h"
#include "gui/crs/MultiCRSSelectionParms.h"

#include <QPointer>
#include <QWidget>

#include <memory>
#include <string>

#include "epsgdb/EPSG_DB.h"
#include "crsservices/CRSManager.h"

class Logger;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

namespace Domain {
class MultiCRSSelectionEPSGParms;
struct MultiCRSSelectionChoices;
}  // namespace Domain

namespace Domain::EPSG {
class EPSG_ModuleData;
}

namespace Gui {

class DBImageMediator;
class MultiCRSSelectionFrameObserver;
class SingleColumnComboMediator;
class TCRSManagerForm;
class TEPSG_EntitySelectionFrame;
class TMultiCRSSelectionFrame;

// Opens the CRS manager form on the frame's databases, at most one at a
// time, with the mediator's CRS manager, whose observer is the frame: the
// frame hears of what the form's wizards create.
class CRSManagerMediator : public CRSManagerFormObserver {
public:
    explicit CRSManagerMediator(TMultiCRSSelectionFrame* frame);
    ~CRSManagerMediator() override;
    CRSManagerMediator(const CRSManagerMediator&) = delete;
    CRSManagerMediator& operator=(const CRSManagerMediator&) = delete;

    void showCRSManager(Domain::EPSG::EPSG_DB* reference, Domain::EPSG::EPSG_DB* user,
                        Domain::EPSG::EPSG_DB* working);
    void showCRSManagerPage(int page);
    Domain::EPSG::CRSManager& crsManager() { return crsManager_; }
    // The open form, or null.
    TCRSManagerForm* form() const;
    void crsManagerFormClosed() override;

private:
    TMultiCRSSelectionFrame* frame_;
    Domain::EPSG::CRSManager crsManager_;
    // Guarded: a form deleted by its owner is never touched again.
    QPointer<TCRSManagerForm> form_;
};

class TMultiCRSSelectionFrame : public QWidget,
                                public Domain::EPSG::EPSG_DB_Observer,
                                public Domain::EPSG::CRSManagerObserver,
                                public EPSG_EntitySelectionFrameObserver {
    Q_OBJECT

public:
    TMultiCRSSelectionFrame(QWidget* owner, QWidget* parentPanel,
                            const MultiCRSSelectionGuiConfig& config, const std::string& dataFolder,
                            Logger* logger, MultiCRSSelectionFrameObserver* observer);
    ~TMultiCRSSelectionFrame() override;

    // Shows a stored selection; database may be null.
    void setParms(const MultiCRSSelectionFrameParms& parms, Domain::EPSG::EPSG_DB* database);
    void clearParms();
    MultiCRSSelectionFrameParms getParms();
    // False with one message when the selection is incomplete or cannot be
    // converted; the record is then untouched.
    bool buildEPSGParms(Domain::MultiCRSSelectionEPSGParms& parms, std::string& error);
    bool isNotEditing() const { return !(config_.editable && editing_); }
    bool selectionSaved() const { return selectionSaved_; }
    bool isEditing() const { return editing_; }
    bool isNewTransformationArmed() const { return newTransformationArmed_; }
    const MultiCRSSelectionGuiConfig& config() const { return config_; }
    Domain::EPSG::EPSG_ModuleData* geodeticContext() const { return geodeticContext_.get(); }
    Domain::EPSG::EPSG_DB* workingDB() const { return workingDB_; }
    CRSManagerMediator& crsManagerMediator() const { return *crsManagerMediator_; }

    // EPSG_DB_Observer
    void entitiesChanged(Domain::EPSG::EntityType type) override;
    void databaseChanged() override;
    void databaseClosed() override;
    // CRSManagerObserver
    void newCRSSaved(int dbKind, int code) override;
    void newTransformationSaved(int dbKind, int code) override;
    // EPSG_EntitySelectionFrameObserver
    void entityChanged(Domain::EPSG::EntityType type) override;
    void useEntityChanged(bool used) override;

    // The event handlers.
    void EditButtonClick();
    void CancelButtonClick();
    void CRSManagerButtonClick();
    void NewTransformationButtonClick();
    void ApplyWGS84TransformationClick();
    void SourceCRSLinkChange();
    void TargetCRSLinkChange();

    // The rules on what the lines show.
    bool outputCRSInUse() const;
    bool transformationRequired() const;
    bool wgs84RouteAvailable() const;
    bool inputCRSNeedsLink() const;
    bool outputCRSNeedsLink() const;

    void fillTransformations(int transformationCode, int inputWGS84Code, int outputWGS84Code);

    TEPSG_EntitySelectionFrame* inputCRSLine = nullptr;
    TEPSG_EntitySelectionFrame* outputCRSLine = nullptr;
    TEPSG_EntitySelectionFrame* transformationLine = nullptr;
    TEPSG_EntitySelectionFrame* inputWGS84Line = nullptr;
    TEPSG_EntitySelectionFrame* outputWGS84Line = nullptr;

    QPushButton* EditButton = nullptr;
    QPushButton* CancelButton = nullptr;
    QPushButton* CRSManagerButton = nullptr;
    QGroupBox* CRSGroupBox = nullptr;
    QWidget* CRSDBImagePanel = nullptr;
    QLabel* InputCRSIdLabel = nullptr;
    QLineEdit* InputCRSId = nullptr;
    QFrame* InputCRSIdSavedPanel = nullptr;
    QLabel* InputCRSIdSavedLabel = nullptr;
    QLabel* OutputCRSIdLabel = nullptr;
    QLineEdit* OutputCRSId = nullptr;
    QFrame* OutputCRSIdSavedPanel = nullptr;
    QLabel* OutputCRSIdSavedLabel = nullptr;
    QCheckBox* ApplyWGS84Transformation = nullptr;
    QGroupBox* TransformationGroupBox = nullptr;
    QRadioButton* ShowMatchingTransformations = nullptr;
    QRadioButton* ShowAllTransformations = nullptr;
    QWidget* TransformationDBImagePanel = nullptr;
    QWidget* TransformationSelectionPanel = nullptr;
    QWidget* TransformationWGS84InputSelectionPanel = nullptr;
    QWidget* TransformationWGS84OutputSelectionPanel = nullptr;
    QPushButton* NewTransformationButton = nullptr;
    QFrame* TransformationLinkPanel = nullptr;
    QLabel* SourceCRSCode = nullptr;
    QLabel* SourceCRSName = nullptr;
    QComboBox* SourceCRSLink = nullptr;
    QLabel* TargetCRSCode = nullptr;
    QLabel* TargetCRSName = nullptr;
    QComboBox* TargetCRSLink = nullptr;

private:
    // The constructor's steps, in their order.
    void joinHostPanel(QWidget* parentPanel);
    void createButtons(QVBoxLayout* layout);
    void createCRSGroup(QVBoxLayout* layout, QWidget*& inputPanel, QWidget*& outputPanel);
    void createApplyWGS84Check(QVBoxLayout* layout);
    void createTransformationGroup(QVBoxLayout* layout);
    void createLinkPanel(QVBoxLayout* layout);
    void createSelectionLines(QWidget* inputPanel, QWidget* outputPanel);
    void applyShortNamesOption();
    void createMediators();
    void connectControls();

    void reloadSelection();
    void refreshCRSLines();
    void updateEditState();
    void updateLinkPanel();
    // A filtered operation line with nothing chosen and one entry listed
    // chooses that entry.
    static void chooseOnlyEntry(TEPSG_EntitySelectionFrame* line);
    void notifyObserver(bool saved);
    void detachWorkingDB();
    void stopObserving();
    // False, with an error box, when a copy failed.
    bool importSelectionIntoWorkingDB();
    // The chosen CRSs in use are projected by methods the program runs;
    // else told, naming the method and its code, and false.
    bool projectionsSupported();
    // A new geodetic context for the current parameters and working
    // database, or the present one where it must and may stay.
    void renewGeodeticContext();
    bool importLineIntoWorkingDB(TEPSG_EntitySelectionFrame* line,
                                 Domain::EPSG::EntityType type, int& newCode);
    Domain::MultiCRSSelectionChoices choices() const;

    MultiCRSSelectionGuiConfig config_;
    MultiCRSSelectionFrameParms currentParms_;
    MultiCRSSelectionFrameParms savedParms_;
    std::string dataFolder_;
    Logger* logger_;
    MultiCRSSelectionFrameObserver* observer_;
    bool filling_ = false;
    // Shared with the records buildEPSGParms makes, whose pointers point
    // into its databases.
    std::shared_ptr<Domain::EPSG::EPSG_ModuleData> geodeticContext_;
    // The input CRS code the context was made for, and whether a database
    // has changed wholesale since (its entities may be gone).
    std::int32_t contextInputCRSCode_ = 0;
    bool contextStale_ = false;
    Domain::EPSG::EPSG_DB* workingDB_ = nullptr;
    Domain::EPSG::EPSG_DB* observedUserDB_ = nullptr;
    std::unique_ptr<CRSManagerMediator> crsManagerMediator_;
    bool newTransformationArmed_ = false;
    bool editing_ = false;
    bool selectionSaved_ = false;
    // Set while copying into the working database: its notifications wait.
    bool importing_ = false;
    // The working database closed: the selection stays on show, read-only,
    // until the next setParms or clearParms.
    bool workingDBLost_ = false;
    std::unique_ptr<DBImageMediator> crsDBLegend_;
    std::unique_ptr<DBImageMediator> transformationDBLegend_;
    std::unique_ptr<SingleColumnComboMediator> sourceCRSLinkMediator_;
    std::unique_ptr<SingleColumnComboMediator> targetCRSLinkMediator_;
};

}  // namespace Gui
