#pragma once

// The Geometry tab of the project setup: one panel per kind of survey with
// the survey perimeter or line waypoint file, the exclusion perimeter files,
// the sail lines, the 3D segmented options, the circle, coil and spiral
// parameters, and for OBN surveys the source perimeter, the receiver files
// with their node layout, node numbering, cable breaks, co-located nodes
// and the obstruction files (ProjectSetupGeometryFrameOBN.cpp). Edits are
// written into the model's project by saveToProject and reported to the
// observer with their change kind; reverts and reloads go through the
// model. UI thread only.

#include "gui/setup/OBNReceiverFileListFrame.h"
#include "gui/setup/PolygonListFrame.h"
#include "project/ProjectEnums.h"

#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
struct MarvolenProject;

namespace Domain {
class CommonModuleData;
struct ExdatParms;
}  // namespace Domain

namespace Gui {

class ProjectSetupFrameObserver;
class ProjectSetupTAdvEditMediator;
class SingleColumnComboMediator;

// One edit box bound to a number of the project: its control, value kind,
// change kind, project-file key and field. Curved-survey edits are saved
// only for their survey type; all are loaded.
struct GeometryEditBinding {
    const char* control;
    unsigned valueKind;
    int changeKind;
    const char* key;
    // -1: saved for every survey type.
    int savedForSurveyType;
    double* (*number)(MarvolenProject&);
    std::int32_t* (*integer)(MarvolenProject&);
};

class TProjectSetupGeometryFrame : public QWidget,
                                   public ReceiverFileListFrameObserver,
                                   public PolygonListFrameObserver {
    Q_OBJECT

public:
    TProjectSetupGeometryFrame(QWidget* owner, ProjectSetupFrameObserver* observer, Domain::CommonModuleData* model,
                               QWidget* parentPanel);
    ~TProjectSetupGeometryFrame() override;

    // The number edits of the frame, in creation order.
    static const std::vector<GeometryEditBinding>& editBindings();

    void loadFromProject();
    void saveToProject();
    void updateControls();
    void refreshInputFileNames();
    void plotEdited();
    void lineDirectionDefined(double degrees);
    void segmentDirectionsDefined();

    // PolygonListFrameObserver.
    void polygonFilesChanged() override;
    void polygonFileRemoved(int index, const std::string& path, bool isOBN) override;
    void polygonFilesCleared(bool isOBN) override;
    void reloadPolygonFile(int index, const std::string& path, bool isOBN) override;

    // ReceiverFileListFrameObserver.
    void receiverFilesChanged() override;
    void receiverFileAdded(int index, const std::string& path) override;
    void receiverFileRemoved(int index, const std::string& path) override;
    void receiverFilesCleared() override;
    void reloadReceiverFile(int index, const std::string& path) override;

    // The mediator of an edit, null for a name that is none.
    ProjectSetupTAdvEditMediator* mediator(const std::string& control) const;

    TPolygonListFrame* exclusionList = nullptr;
    TPolygonListFrame* obnExclusionList = nullptr;
    TOBNReceiverFileListFrame* receiverList = nullptr;

    // Common, sail lines and 3D segmented.
    QWidget* MainPanel = nullptr;
    QWidget* PanelCommon = nullptr;
    QWidget* PolygonsPanel = nullptr;
    QWidget* SurveyPolygonPanel = nullptr;
    QLabel* SurveyPolygonFileLabel = nullptr;
    QLineEdit* SurveyPolygonFile = nullptr;
    QPushButton* EditSurveyPolygonFileButton = nullptr;
    QPushButton* RevertSurveyPolygonButton = nullptr;
    QWidget* ExclusionPolygonsMainPanel = nullptr;
    QLabel* ExclusionPolygonFilesLabel = nullptr;
    QWidget* ExclusionPolygonsPanel = nullptr;
    QWidget* LinesPanel = nullptr;
    QGroupBox* SailLinesGroupBox = nullptr;
    QLabel* GeometryLineDirectionLabel = nullptr;
    QLineEdit* GeometryLineDirection = nullptr;
    QPushButton* GeometryLineDirectionFromPolygonButton = nullptr;
    QLabel* GeometrySailLineSepModeLabel = nullptr;
    QComboBox* GeometrySailLineSepMode = nullptr;
    QLabel* GeometrySailLineSepLabel = nullptr;
    QLineEdit* GeometrySailLineSep = nullptr;
    QWidget* Panel3DSegmented = nullptr;
    QGroupBox* ThreeDSegmentedGroupBox = nullptr;
    QLabel* GeometrySegmentBorderCalculationLabel = nullptr;
    QComboBox* GeometrySegmentBorderCalculation = nullptr;
    QLineEdit* GeometryMinSegmentGap = nullptr;
    QPushButton* GeometryDefineSegmentDirections = nullptr;

    // Curved surveys.
    QWidget* PanelCircle = nullptr;
    QGroupBox* CircleGroupBox = nullptr;
    QLineEdit* CircleCentreEasting = nullptr;
    QLineEdit* CircleCentreNorthing = nullptr;
    QLineEdit* CircleRadius = nullptr;
    QLineEdit* CircleDirToSOL = nullptr;
    QComboBox* CircleDir = nullptr;
    QWidget* PanelCoil = nullptr;
    QGroupBox* CoilGroupBox = nullptr;
    QLineEdit* CoilCentreEastingStart = nullptr;
    QLineEdit* CoilCentreNorthingStart = nullptr;
    QLineEdit* CoilCentreEastingEnd = nullptr;
    QLineEdit* CoilCentreNorthingEnd = nullptr;
    QLineEdit* CoilSpacing = nullptr;
    QLineEdit* CoilRadius = nullptr;
    QComboBox* CoilDir = nullptr;
    QWidget* PanelSpiral = nullptr;
    QGroupBox* SpiralGroupBox = nullptr;
    QLineEdit* SpiralCentreEasting = nullptr;
    QLineEdit* SpiralCentreNorthing = nullptr;
    QLineEdit* SpiralLineSpacing = nullptr;
    QLineEdit* SpiralRadiusMax = nullptr;
    QLineEdit* SpiralRadiusMin = nullptr;
    QLineEdit* SpiralDirToSOL = nullptr;
    QComboBox* SpiralDir = nullptr;

    // OBN.
    QWidget* PanelOBN = nullptr;
    QGroupBox* OBNSourceGroupBox = nullptr;
    QLabel* OBNSourcePolygonModeLabel = nullptr;
    QComboBox* OBNSourcePolygonModeSelection = nullptr;
    QWidget* OBNSourceParmsPanel = nullptr;
    QLineEdit* OBNOffsetRadius = nullptr;
    QLineEdit* OBNInterpolation = nullptr;
    QLabel* OBNSourcePolygonFileLabel = nullptr;
    QLineEdit* OBNSourcePolygonFile = nullptr;
    QPushButton* OBNEditSourcePolygonButton = nullptr;
    QPushButton* OBNRevertSourcePolygonButton = nullptr;
    QLabel* OBNSourcePolygonFileHiresLabel = nullptr;
    QLineEdit* OBNSourcePolygonFileHires = nullptr;
    QPushButton* OBNEditSourcePolygonHiresButton = nullptr;
    QPushButton* OBNRevertSourcePolygonHiresButton = nullptr;
    QPushButton* OBNClearSourcePolygonHiresButton = nullptr;
    QGroupBox* OBNReceiverGroupBox = nullptr;
    QLabel* OBNReceiverFileTypeSelectionLabel = nullptr;
    QComboBox* OBNReceiverFileTypeSelection = nullptr;
    QLabel* OBNMaxRxDistLabel = nullptr;
    QLineEdit* OBNMaxRxDist = nullptr;
    QLabel* OBNReceiverFileLabel = nullptr;
    QLineEdit* OBNReceiverFile = nullptr;
    QPushButton* OBNEditReceiverFileButton = nullptr;
    QPushButton* OBNRevertReceiverFileButton = nullptr;
    QLabel* OBNNodeFileListLabel = nullptr;
    QWidget* OBNReceiverFileListPanel = nullptr;
    QWidget* OBNReceiverParmsPanel = nullptr;
    QLabel* OBNNodeNumberingLabel = nullptr;
    QComboBox* OBNNodeNumbering = nullptr;
    QLabel* OBNNodeNumberingStartNumLabel = nullptr;
    QLineEdit* OBNNodeNumberingStartNum = nullptr;
    QLabel* OBNNodeNumberingIncLabel = nullptr;
    QLineEdit* OBNNodeNumberingInc = nullptr;
    QCheckBox* OBNNodeAutoCreateCableBreaks = nullptr;
    QLabel* OBNNodeCableBreakIntervalLabel = nullptr;
    QLineEdit* OBNNodeCableBreakInterval = nullptr;
    QCheckBox* OBNNodeRemoveColocatedNodes = nullptr;
    QLabel* OBNNodeRemoveColocatedNodesDistLabel = nullptr;
    QLineEdit* OBNNodeRemoveColocatedNodesDist = nullptr;
    QLabel* OBNNodeRemoveColocatedNodesDistMLabel = nullptr;
    QPushButton* OBNNodesRevertButton = nullptr;
    QGroupBox* ExclusionPolygonsOBNGroupBox = nullptr;
    QWidget* ExclusionPolygonsOBNPanel = nullptr;

    // Published handlers.
    void GeometryLineDirectionFromPolygonButtonClick();
    void GeometryLineDirectionChange();
    void GeometrySailLineSepModeChange();
    void GeometrySegmentBorderCalculationChange();
    void GeometryDefineSegmentDirectionsClick();
    void EditSurveyPolygonFileButtonClick();
    void RevertSurveyPolygonButtonClick();
    void CurvedDirChange();
    void OBNReceiverFileTypeSelectionChange();
    void OBNEditReceiverFileButtonClick();
    void OBNRevertReceiverFileButtonClick();
    void OBNNodeNumberingChange();
    void OBNNodeCheckBoxClick();
    void OBNSourcePolygonModeSelectionChange();
    void OBNEditSourcePolygonButtonClick();
    void OBNRevertSourcePolygonButtonClick();
    void OBNEditSourcePolygonHiresButtonClick();
    void OBNRevertSourcePolygonHiresButtonClick();
    void OBNClearSourcePolygonHiresButtonClick();
    void OBNNodesRevertButtonClick();

private:
    MarvolenProject& project() const;
    void notifyChange();
    void report(int kind);
    void loadPolygonLists();
    // The project's data-file description edited in place by the
    // external-data form; false on Cancel.
    bool chooseDataFile(const std::string& caption, Domain::ExdatParms& parms, bool withFilter);
    void editSurveyFile();
    void revertSurveyPolygon();
    void revertLines();
    // Clears the model's messages, runs the operation, shows the messages
    // when there are any, then reports the kind.
    void runModelOperation(const std::function<void()>& operation, int kind);
    bool ask(const std::string& question);
    void setPickButtonHint(QPushButton* button, const char* upHint);

    void buildPanels();
    // OBN panel (ProjectSetupGeometryFrameOBN.cpp).
    QWidget* buildOBNPanel(QWidget* parent);
    void connectOBNHandlers();
    void loadOBN();
    void saveOBN();
    void updateOBNControls();
    void editReceiverNodeFile();
    void revertReceiverNodes(bool confirm);
    void editSourcePerimeterFile();
    void recomputeSourcePerimeter(bool confirm);
    void editHiresSourcePerimeterFile();
    void revertHiresSourcePerimeter(bool confirm);
    void clearHiresSourcePerimeter();
    void revertNodeEdits();
    void copyListsToProject();

    ProjectSetupTAdvEditMediator* bind(QLineEdit* edit, unsigned valueKind, int changeKind);
    SingleColumnComboMediator* bindCombo(QComboBox* combo, const char* first, const char* second);
    // The two choices of an enumerated parameter, from its table: a
    // choice's index is its stored number.
    template <class E>
    SingleColumnComboMediator* bindChoices(QComboBox* combo, App::EnumTable<E> table)
    {
        return bindCombo(combo, table[0].choiceLabel(), table[1].choiceLabel());
    }
    // The value a combo bound by bindChoices shows.
    template <class E>
    static E chosen(const SingleColumnComboMediator* combo);

    QWidget* owner_;
    ProjectSetupFrameObserver* observer_;
    Domain::CommonModuleData* model_;
    bool suppressNotifications_ = true;
    std::vector<std::unique_ptr<ProjectSetupTAdvEditMediator>> edits_;
    std::vector<std::unique_ptr<SingleColumnComboMediator>> combos_;
    ProjectSetupTAdvEditMediator* surveyFile_ = nullptr;
    ProjectSetupTAdvEditMediator* sourceFile_ = nullptr;
    ProjectSetupTAdvEditMediator* sourceFileHires_ = nullptr;
    ProjectSetupTAdvEditMediator* receiverFile_ = nullptr;
    SingleColumnComboMediator* sepMode_ = nullptr;
    SingleColumnComboMediator* borderCalculation_ = nullptr;
    SingleColumnComboMediator* receiverFileType_ = nullptr;
    SingleColumnComboMediator* nodeNumbering_ = nullptr;
    SingleColumnComboMediator* sourceMode_ = nullptr;
    SingleColumnComboMediator* circleDir_ = nullptr;
    SingleColumnComboMediator* coilDir_ = nullptr;
    SingleColumnComboMediator* spiralDir_ = nullptr;
    QGridLayout* sourceLayout_ = nullptr;
    QHBoxLayout* sourceModeRow_ = nullptr;
    // Rows removed from a list since it was last copied into the project:
    // removals of several rows arrive with the positions they had before.
    int removedExclusions_ = 0;
    int removedReceivers_ = 0;

public:
    bool notificationsSuppressed() const { return suppressNotifications_; }
};

}  // namespace Gui
