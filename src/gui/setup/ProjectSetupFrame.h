#pragma once

// The docked project setup: thirteen tabs that show the open project version
// of the model, write the controls back into it (saveToProject) and report
// every user edit to the observer with its change kind. The frame owns no
// project data; the observer (the main window) saves, recomputes and re-runs.
//
// Use from the main window:
//   - construct it once, hidden, in the dock's panel;
//   - loadFromProject after a project or version was loaded and after a run;
//     loadGeodetics when only the geodetic set-up changed;
//   - saveToProject before saving, running, closing and at the start of the
//     handling of every projectChanged;
//   - getCrsSelection before a run with an active secondary CRS;
//   - hasUnsavedGeodeticEdits before closing or replacing the project;
//   - setMultiuserState at every status refresh;
//   - lineDirectionDefined, segmentDirectionsDefined, plotEdited and
//     refreshInputFileNames after the plot or the Save File command changed
//     what the Geometry tab shows.
//
// The tabs are built in one unit per group (ProjectSetupFrameGeneral.cpp:
// General, Geodetic, Bin Grid; ProjectSetupFrameNaming.cpp: Line Naming,
// Px Header, General Information; ProjectSetupFrameVessel.cpp: Vessel,
// Shotpoints, Survey Offset; ProjectSetupFrameOutput.cpp: Import, Output,
// Map). Edit boxes and choice boxes are bound through one table
// (bindings()), check boxes through another (checkBindings()). UI thread only.

#include "gui/common/GraphicsFilesListFrame.h"
#include "gui/crs/MultiCRSSelectionFrameObserver.h"

#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QTableWidgetItem;
struct MarvolenProject;

namespace Domain {
class CommonModuleData;
class MultiCRSSelectionEPSGParms;
}  // namespace Domain

namespace Gui {

class AdvStringGridMediator;
class ProjectSetupFrameObserver;
class ProjectSetupTAdvEditMediator;
class SingleColumnComboMediator;
class TMultiCRSSelectionFrame;
class TProjectSetupGeometryFrame;

// How a bound control is loaded from and saved to its project field.
enum class BindingRule {
    // The value as shown; integer fields from whole-number text (0 when the
    // text is none).
    Plain,
    // Radians stored, degrees shown; saved rounded half-up to 10 decimals.
    Degrees,
    // A decimal text truncated toward zero into an integer field.
    Truncate,
    // One character field: the first character of the trimmed text, a blank
    // when empty.
    FirstChar,
    // Choice boxes: the item's position, or the tag the item carries.
    ByIndex,
    ByTag,
    // Choice boxes over a flag: true when the second item (IndexIsOne) or
    // the first item (IndexIsZero) is selected.
    IndexIsOne,
    IndexIsZero,
    // The bin grid origin: grid or geographic fields by the origin type,
    // saved only with definition source Manual.
    Origin,
};

// What a control's own handler does beside its mediator.
enum class BindingHandler {
    None,
    // Reports the change kind.
    Report,
    // updateControls, then reports.
    UpdateReport,
    // Reports, then updateControls.
    ReportUpdate,
    // A handler of its own (survey type, record type, coastline limits, ...).
    Special,
};

struct ChoiceItem {
    const char* text;
    int tag;
};

// One bound edit box or choice box.
struct SetupBinding {
    const char* control;
    bool choice = false;
    // Edit boxes: ProjectSetupTAdvEditMediator's value kind.
    unsigned valueKind = 0;
    // Edit boxes: what the mediator reports; choice boxes: what their
    // handler reports.
    int changeKind = 0;
    const char* key = "";
    BindingRule rule = BindingRule::Plain;
    BindingHandler handler = BindingHandler::None;
    std::vector<ChoiceItem> items;
    // Exactly one field accessor is set.
    double* (*number)(MarvolenProject&) = nullptr;
    std::int32_t* (*integer)(MarvolenProject&) = nullptr;
    std::string* (*text)(MarvolenProject&) = nullptr;
    char* (*character)(MarvolenProject&) = nullptr;
    bool* (*flag)(MarvolenProject&) = nullptr;
    // Saved only when this answers true on the project (the choice boxes
    // already saved); null: always.
    bool (*saveWhen)(const MarvolenProject&) = nullptr;
};

// One bound check box.
struct SetupCheckBinding {
    const char* control;
    const char* key;
    bool* (*flag)(MarvolenProject&);
    int changeKind;
    BindingHandler handler;
};

class TProjectSetupFrame : public QWidget,
                           public GraphicsFilesListFrameObserver,
                           public MultiCRSSelectionFrameObserver {
    Q_OBJECT

public:
    // Page indices.
    enum Page {
        GeneralPage,
        GeodeticPage,
        BinningGridPage,
        VesselPage,
        GeometryPage,
        ShotPointsPage,
        SurveyOffsetPage,
        LineNamingPage,
        PxHeaderPage,
        GeneralInformationPage,
        ImportPage,
        OutputFilesPage,
        MapPage,
        PageCount
    };

    // observer and model are not owned; the frame fills parentPanel.
    TProjectSetupFrame(QWidget* owner, ProjectSetupFrameObserver* observer, const std::string& databasesFolder,
                       Domain::CommonModuleData* model, QWidget* parentPanel);
    ~TProjectSetupFrame() override;

    static const std::vector<SetupBinding>& bindings();
    static const std::vector<SetupCheckBinding>& checkBindings();

    // Entry points of the main window.
    void loadFromProject();
    void loadGeodetics();
    void saveToProject();
    // False with the CRS selection frame's message when the selection is
    // incomplete or invalid.
    bool getCrsSelection(Domain::MultiCRSSelectionEPSGParms& parms, std::string& message);
    bool hasUnsavedGeodeticEdits() const;
    void setMultiuserState(bool showMultiuser, bool processRunning, bool multiuserSwitchOffAllowed);
    void lineDirectionDefined();
    void segmentDirectionsDefined();
    void plotEdited();
    void refreshInputFileNames();

    // The update pass: saves, then shows, hides and enables by the values.
    void updateControls();
    bool notificationsSuppressed() const { return suppressNotifications_; }
    bool isPageShown(int page) const;

    // GraphicsFilesListFrameObserver.
    void graphicsFilesChanged() override;
    void graphicsFileAttributesChanged() override;
    // MultiCRSSelectionFrameObserver.
    void crsSelectionChanged(bool saved) override;

    // Bound controls by name; null for a name that is none.
    ProjectSetupTAdvEditMediator* editMediator(const std::string& control) const;
    SingleColumnComboMediator* comboMediator(const std::string& control) const;
    QCheckBox* checkBox(const std::string& control) const;

    AdvStringGridMediator& pxHeaderGrid() const { return *pxHeader_; }
    AdvStringGridMediator& generalInformationGrid() const { return *generalInformation_; }
    AdvStringGridMediator& sourcesGrid() const { return *sources_; }
    AdvStringGridMediator& streamersGrid() const { return *streamers_; }

    QTabWidget* PageControl = nullptr;
    TMultiCRSSelectionFrame* crsFrame = nullptr;
    TProjectSetupGeometryFrame* geometryFrame = nullptr;
    TGraphicsFilesListFrame* graphicsFilesList = nullptr;

    // General.
    QComboBox* ProjectSurveyType = nullptr;
    QLineEdit* ProjectName = nullptr;
    QCheckBox* Base4D = nullptr;
    QCheckBox* VersionFinal = nullptr;
    QCheckBox* ProjectMultiuser = nullptr;

    // Bin Grid.
    QComboBox* BinGridDefinitionSourceMode = nullptr;
    QComboBox* BinGridOriginCoordsType = nullptr;
    QLabel* BinGridOriginDerivedValuesLabel = nullptr;
    QLabel* BinGridOriginEastingLabel = nullptr;
    QLineEdit* BinGridOriginEasting = nullptr;
    QLabel* BinGridOriginNorthingLabel = nullptr;
    QLineEdit* BinGridOriginNorthing = nullptr;
    QLabel* BinGridPolygonAlignmentLabel = nullptr;
    QComboBox* BinGridPolygonAlignment = nullptr;
    QLabel* BinGridTargetAlignmentLabel = nullptr;
    QComboBox* BinGridTargetAlignment = nullptr;
    QLabel* BinGridExtentIMaxLabel = nullptr;
    QLineEdit* BinGridExtentIMax = nullptr;
    QLabel* BinGridExtentJMaxLabel = nullptr;
    QLineEdit* BinGridExtentJMax = nullptr;
    QLabel* BinGridBinNumberLabel = nullptr;
    QLabel* BinGridOrientationModeLabel = nullptr;
    QComboBox* BinGridOrientationMode = nullptr;
    QLineEdit* BinGridOrientation = nullptr;
    QLineEdit* BinGridJBearing = nullptr;
    QLineEdit* BinGridScaleFactor = nullptr;
    QLabel* BinGridBinOffsetLabel = nullptr;
    QLabel* BinGridBinOffsetILabel = nullptr;
    QLineEdit* BinGridBinOffsetI = nullptr;
    QLabel* BinGridBinOffsetJLabel = nullptr;
    QLineEdit* BinGridBinOffsetJ = nullptr;
    QComboBox* BinGridBinWidthMode = nullptr;
    QLineEdit* BinGridBinWidth = nullptr;

    // Vessel.
    QPushButton* VesselSourceSetupUpdateButton = nullptr;
    QTableWidget* VesselSources = nullptr;
    QGroupBox* VesselStreamersGroupBox = nullptr;
    QPushButton* VesselStreamerSetupUpdateButton = nullptr;
    QTableWidget* VesselStreamers = nullptr;
    QGroupBox* VesselDerivedValuesGroupBox = nullptr;
    QLineEdit* VesselStreamerLengthDerived = nullptr;
    QLineEdit* VesselLaybackDerived = nullptr;

    // Shotpoints.
    QGroupBox* ShotPointSPSGroupBox = nullptr;
    QLineEdit* ShotPointSeismicDatumCode = nullptr;
    QGroupBox* ShotPointRunInOutGroupBox = nullptr;
    QLabel* ShotPointDitherRangeLabel = nullptr;
    QLineEdit* ShotPointDitherRange = nullptr;
    QWidget* ShotPointNumberPanel = nullptr;
    QComboBox* ShotPointRecord = nullptr;
    QComboBox* ShotPointShootingPoint = nullptr;
    QComboBox* ShotPointNumberSource = nullptr;
    QCheckBox* ShotPointAlignSP = nullptr;
    QLabel* ShotPointMaxSPsLabel = nullptr;
    QLineEdit* ShotPointMaxSPs = nullptr;

    // Line Naming.
    QCheckBox* LineNameIncludeDir = nullptr;
    QGroupBox* LineNumberingGroupBox = nullptr;
    QLabel* LineNameCMPForLineNumLabel = nullptr;
    QComboBox* LineNameCMPForLineNum = nullptr;
    QLabel* LineNameFirstNumLabel = nullptr;
    QLineEdit* LineNameFirstNum = nullptr;
    QLabel* LineNameNumIncLabel = nullptr;
    QLineEdit* LineNameNumInc = nullptr;

    // Px Header and General Information.
    QTableWidget* PxHeader = nullptr;
    QPlainTextEdit* PxHeaderComments = nullptr;
    QTableWidget* GeneralInformation = nullptr;

    // Import.
    QPushButton* ImportButton = nullptr;

    // Output.
    QGroupBox* OutputP190OptionsGroupBox = nullptr;
    QGroupBox* OutputCMPLinesGroupBox = nullptr;
    QGroupBox* OutputBinDefinitionGroupBox = nullptr;
    QLabel* OutputShapefilePointIntervalLabel = nullptr;
    QLineEdit* OutputShapefilePointInterval = nullptr;
    QLabel* OutputShapefilePointLabelIntervalLabel = nullptr;
    QLineEdit* OutputShapefilePointLabelInterval = nullptr;
    QLabel* OutputKMLPointIntervalLabel = nullptr;
    QLineEdit* OutputKMLPointInterval = nullptr;
    QLineEdit* OutputLogo1Path = nullptr;
    QPushButton* OutputLogo1Button = nullptr;
    QPushButton* OutputLogo1ClearButton = nullptr;
    QLabel* OutputLogo1Image = nullptr;
    QLineEdit* OutputLogo2Path = nullptr;
    QPushButton* OutputLogo2Button = nullptr;
    QPushButton* OutputLogo2ClearButton = nullptr;
    QLabel* OutputLogo2Image = nullptr;

    // Map.
    QPushButton* MapLayersAllButton = nullptr;
    QPushButton* MapLayersNoneButton = nullptr;
    QLabel* MapSPIntervalLabel = nullptr;
    QLineEdit* MapSPInterval = nullptr;
    QLabel* MapTickIntervalLabel = nullptr;
    QLineEdit* MapTickInterval = nullptr;
    QWidget* CoastlineManualLimitsPanel = nullptr;
    QWidget* CoastlineAutoLimitsPanel = nullptr;

    // Handlers with work of their own.
    void ProjectSurveyTypeChange();
    void VersionFinalClick();
    void ProjectMultiuserClick();
    void VesselSourceSetupUpdateButtonClick();
    void VesselStreamerSetupUpdateButtonClick();
    void VesselCellsChanged();
    void ShotPointRecordChange();
    void OutputLineLengthP190Click();
    void OutputFeatherP190Click();
    void OutputLogoButtonClick(int logo);
    void OutputLogoClearButtonClick(int logo);
    void MapLayersAllButtonClick();
    void MapLayersNoneButtonClick();
    void CoastlinesLimitChange();
    void ImportButtonClick();
    // Logo pictures from the files named in the path boxes.
    void refreshLogos();

private:
    MarvolenProject& project() const;
    void notifyChange(int kind);
    void pageChanged(int index);

    // Tab builders, one unit per group.
    QWidget* buildGeneralTab();
    QWidget* buildBinGridTab();
    QWidget* buildVesselTab();
    QWidget* buildShotPointsTab();
    QWidget* buildSurveyOffsetTab();
    QWidget* buildLineNamingTab();
    QWidget* buildPxHeaderTab();
    QWidget* buildGeneralInformationTab();
    QWidget* buildImportTab();
    QWidget* buildOutputTab();
    QWidget* buildMapTab();
    void bindControls();
    void connectHandlers();

    // Loading, saving and the rules of each group.
    void loadBindings();
    void saveBindings();
    void loadGeneral();
    void saveGeodetics();
    void loadBinGridDerivedValues();
    void updateGeneralControls();
    void updateBinGridControls();
    void loadSources(bool applyDefaults);
    void loadStreamers(bool applyDefaults);
    void saveVessel();
    // Runs the table load with notifications suppressed (Update, and a new
    // "Number:").
    void refillVesselTable(const std::function<void()>& load);
    // A "Number:" typed but not yet taken (the edit still has the focus)
    // refills its table, so that a save never holds another count than the
    // box shows.
    void syncVesselCounts();
    void showVesselDerivedValues();
    void updateVesselControls();
    void updateShotPointControls();
    void updateLineNamingControls();
    void loadPxHeader();
    void savePxHeader();
    std::string pxHeaderRefusal(int row) const;
    void PxHeaderCellsChanged(QTableWidgetItem* changed);
    void loadGeneralInformation();
    void saveGeneralInformation();
    void loadGraphicsFiles();
    void saveGraphicsFiles();
    void updateOutputControls();
    void updateMapControls();
    void setSeparateLayerBoxes(bool visible);

    QWidget* owner_;
    ProjectSetupFrameObserver* observer_;
    Domain::CommonModuleData* model_;
    bool suppressNotifications_ = true;
    bool processRunning_ = false;
    bool multiuserSwitchOffAllowed_ = true;
    int currentPage_ = 0;
    std::vector<std::unique_ptr<ProjectSetupTAdvEditMediator>> edits_;
    std::vector<std::unique_ptr<SingleColumnComboMediator>> combos_;
    // In the order of checkBindings().
    std::vector<QCheckBox*> checks_;
    std::unique_ptr<AdvStringGridMediator> sources_;
    std::unique_ptr<AdvStringGridMediator> streamers_;
    std::unique_ptr<AdvStringGridMediator> pxHeader_;
    std::unique_ptr<AdvStringGridMediator> generalInformation_;
};

}  // namespace Gui
