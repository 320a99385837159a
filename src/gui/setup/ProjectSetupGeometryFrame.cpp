/*
 * Runs the geometry page of the project setup: it builds the panels, ties their edits and combos
 * to mediators and moves values between these and the project. loadFromProject fills the controls,
 * saveToProject writes them back, and updateControls shows the panels that fit the survey type.
 * The constructor, load and save all walk one table, editBindings, for the number edits. Handlers
 * tell the observer of changes through notifyChange, which stays quiet while
 * suppressNotifications_ is set, or through report, which ignores that flag. Widgets must exist
 * before mediators are bound, and mediators before signals are connected.
 */
#include "gui/setup/ProjectSetupGeometryFrame.h"

#include "foundation/NumberFormat.h"
#include "foundation/NumericUtils.h"
#include "gui/common/ComboMediators.h"
#include "gui/common/ControlAccessors.h"
#include "gui/common/ExternalDataFrame.h"
#include "gui/common/FormColumns.h"
#include "gui/common/FormPlacement.h"
#include "gui/common/GridColumns.h"
#include "gui/common/MessageDialogs.h"
#include "gui/common/ModalRunner.h"
#include "gui/common/WaitCursor.h"
#include "gui/setup/ProjectSetupFrameObserver.h"
#include "gui/setup/ProjectSetupGeometryWidgets.h"
#include "gui/setup/ProjectSetupTAdvEditMediator.h"
#include "commondata/CommonModuleData.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace Gui {
namespace {

using M = ProjectSetupTAdvEditMediator;
using namespace GeometryWidgets;

// The first two hints show while their pick button is up, the last one while either button is
// down; setPickButtonHint chooses.
const char* const kLineDirectionUpHint = "Click inside perimeter leg to set line direction\nOutside to reverse direction";
const char* const kSegmentDirectionsUpHint = "Click plot or use dialog to set segment directions";
const char* const kPickDownHint = "Click again to cancel the operation";

// Survey types as the integers general.survey_type holds, for direct comparison and for the
// binding table.
constexpr int kSpiral = App::stored(App::SurveyType::Spiral);
constexpr int kCircle = App::stored(App::SurveyType::Circle);
constexpr int kCoil = App::stored(App::SurveyType::Coil);

}  // namespace

// One row per number edit: control name, value kind, kind of change, rule key, the survey type it
// is saved for, and a getter for the project field. Each row sets just one of the two getters, the
// first for decimal fields and the second for integers. Circle, coil and spiral rows share fields
// such as spiral_E0, so they name their survey type; -1 means the row is saved for every type.
const std::vector<GeometryEditBinding>& TProjectSetupGeometryFrame::editBindings()
{
    using P = MarvolenProject;
    // Built once, on the first call, and then shared. Each control name must match the object name
    // of an edit on the page, since the constructor finds the edits by it.
    static const std::vector<GeometryEditBinding> bindings{
        {"GeometryLineDirection", M::SignedFloat, ChangeKind::Structure, "line_direction", -1,
         [](P& p) { return &p.geometry.line_direction; }, nullptr},
        {"GeometrySailLineSep", M::UnsignedFloat, ChangeKind::Preplot, "sail_line_separation", -1,
         [](P& p) { return &p.geometry.sail_line_separation; }, nullptr},
        {"GeometryMinSegmentGap", M::UnsignedFloat, ChangeKind::Preplot, "min_segment_gap", -1,
         [](P& p) { return &p.geometry.min_segment_gap; }, nullptr},
        {"OBNOffsetRadius", M::SignedFloat, ChangeKind::OBNNodes, "offset_radius", -1,
         [](P& p) { return &p.obn.offset_radius; }, nullptr},
        {"OBNInterpolation", M::SignedFloat, ChangeKind::OBNNodes, "angular_interpolation", -1,
         [](P& p) { return &p.obn.angular_interpolation; }, nullptr},
        {"OBNMaxRxDist", M::SignedFloat, ChangeKind::Preplot, "max_rcvr_dist", -1,
         [](P& p) { return &p.obn.max_rcvr_dist; }, nullptr},
        {"OBNNodeNumberingStartNum", M::SignedInt, ChangeKind::Preplot, "node_numbering_start", -1, nullptr,
         [](P& p) { return &p.obn.node_numbering_start; }},
        {"OBNNodeNumberingInc", M::SignedInt, ChangeKind::Preplot, "node_numbering_inc", -1, nullptr,
         [](P& p) { return &p.obn.node_numbering_inc; }},
        {"OBNNodeCableBreakInterval", M::SignedInt, ChangeKind::OBNNodes, "cable_breaks_interval", -1, nullptr,
         [](P& p) { return &p.obn.cable_breaks_interval; }},
        {"OBNNodeRemoveColocatedNodesDist", M::SignedFloat, ChangeKind::OBNNodes, "remove_colocated_nodes_dist", -1,
         [](P& p) { return &p.obn.remove_colocated_nodes_dist; }, nullptr},
        {"CircleCentreEasting", M::SignedFloat, ChangeKind::Preplot, "spiral_E0", kCircle,
         [](P& p) { return &p.geometry.spiral_E0; }, nullptr},
        {"CircleCentreNorthing", M::SignedFloat, ChangeKind::Preplot, "spiral_N0", kCircle,
         [](P& p) { return &p.geometry.spiral_N0; }, nullptr},
        {"CircleRadius", M::UnsignedFloat, ChangeKind::Preplot, "spiral_max_radius", kCircle,
         [](P& p) { return &p.geometry.spiral_max_radius; }, nullptr},
        {"CircleDirToSOL", M::SignedFloat, ChangeKind::Preplot, "spiral_azimuth", kCircle,
         [](P& p) { return &p.geometry.spiral_azimuth; }, nullptr},
        {"CoilCentreEastingStart", M::SignedFloat, ChangeKind::Preplot, "spiral_E0", kCoil,
         [](P& p) { return &p.geometry.spiral_E0; }, nullptr},
        {"CoilCentreNorthingStart", M::SignedFloat, ChangeKind::Preplot, "spiral_N0", kCoil,
         [](P& p) { return &p.geometry.spiral_N0; }, nullptr},
        {"CoilCentreEastingEnd", M::SignedFloat, ChangeKind::Preplot, "spiral_E1", kCoil,
         [](P& p) { return &p.geometry.spiral_E1; }, nullptr},
        {"CoilCentreNorthingEnd", M::SignedFloat, ChangeKind::Preplot, "spiral_N1", kCoil,
         [](P& p) { return &p.geometry.spiral_N1; }, nullptr},
        {"CoilSpacing", M::UnsignedFloat, ChangeKind::Preplot, "spiral_coil_spacing", kCoil,
         [](P& p) { return &p.geometry.spiral_coil_spacing; }, nullptr},
        {"CoilRadius", M::UnsignedFloat, ChangeKind::Preplot, "spiral_max_radius", kCoil,
         [](P& p) { return &p.geometry.spiral_max_radius; }, nullptr},
        {"SpiralCentreEasting", M::SignedFloat, ChangeKind::Preplot, "spiral_E0", kSpiral,
         [](P& p) { return &p.geometry.spiral_E0; }, nullptr},
        {"SpiralCentreNorthing", M::SignedFloat, ChangeKind::Preplot, "spiral_N0", kSpiral,
         [](P& p) { return &p.geometry.spiral_N0; }, nullptr},
        {"SpiralLineSpacing", M::UnsignedFloat, ChangeKind::Preplot, "spiral_spacing", kSpiral,
         [](P& p) { return &p.geometry.spiral_spacing; }, nullptr},
        {"SpiralRadiusMax", M::UnsignedFloat, ChangeKind::Preplot, "spiral_max_radius", kSpiral,
         [](P& p) { return &p.geometry.spiral_max_radius; }, nullptr},
        {"SpiralRadiusMin", M::UnsignedFloat, ChangeKind::Preplot, "spiral_min_radius", kSpiral,
         [](P& p) { return &p.geometry.spiral_min_radius; }, nullptr},
        {"SpiralDirToSOL", M::SignedFloat, ChangeKind::Preplot, "spiral_azimuth", kSpiral,
         [](P& p) { return &p.geometry.spiral_azimuth; }, nullptr},
    };
    return bindings;
}

// The numbered steps depend on each other. Connecting comes after binding, so filling the combos
// and applying the field rules does not run the handlers of this class.
TProjectSetupGeometryFrame::TProjectSetupGeometryFrame(QWidget* owner, ProjectSetupFrameObserver* observer,
                                                       Domain::CommonModuleData* model, QWidget* parentPanel)
    : QWidget(parentPanel ? parentPanel : owner)
    , owner_(owner)
    , observer_(observer)
    , model_(model)
{
    // 1.
    setObjectName(QStringLiteral("ProjectSetupGeometryFrame"));
    if (parentPanel)
        parentPanel->setWindowTitle(QString());
    fillPanel(parentPanel, this);
    buildPanels();
    shareLabelColumn(this);

    // 2.
    surveyFile_ = bind(SurveyPolygonFile, M::FilePath, ChangeKind::Preplot);
    // The list frames are placed in panels made by buildPanels, so they cannot be created earlier.
    // They get this frame as well as the owner.
    exclusionList = new TPolygonListFrame(owner_, this, false, "Exclusion Perimeter File", ExclusionPolygonsPanel);
    obnExclusionList = new TPolygonListFrame(owner_, this, true, "OBN Exclusion File", ExclusionPolygonsOBNPanel);
    receiverList = new TOBNReceiverFileListFrame(owner_, this, "OBN Receiver File", OBNReceiverFileListPanel);
    sepMode_ = bindChoices(GeometrySailLineSepMode, App::kAutoManual);
    borderCalculation_ = bindChoices(GeometrySegmentBorderCalculation, App::kSegmentBorderCalculationTypes);
    receiverFileType_ = bindChoices(OBNReceiverFileTypeSelection, App::kReceiverFileTypes);
    nodeNumbering_ = bindChoices(OBNNodeNumbering, App::kNodeNumberingModes);
    sourceMode_ = bindChoices(OBNSourcePolygonModeSelection, App::kSourcePolygonModes);
    sourceFile_ = bind(OBNSourcePolygonFile, M::FilePath, ChangeKind::Preplot);
    sourceFileHires_ = bind(OBNSourcePolygonFileHires, M::FilePath, ChangeKind::Preplot);
    receiverFile_ = bind(OBNReceiverFile, M::FilePath, ChangeKind::Preplot);
    // Item order carries meaning: index 0 is clockwise and 1 anti-clockwise, and load and save
    // translate spiral_dir as true for index 1.
    circleDir_ = bindCombo(CircleDir, "Clockwise", "Anti-clockwise");
    coilDir_ = bindCombo(CoilDir, "Clockwise", "Anti-clockwise");
    spiralDir_ = bindCombo(SpiralDir, "Clockwise", "Anti-clockwise");
    // One mediator per table row, found later through mediator(). A row whose control name matches
    // no edit would make findChild return null.
    for (const GeometryEditBinding& binding : editBindings())
        applyFieldRule(*bind(findChild<QLineEdit*>(QLatin1String(binding.control)), binding.valueKind,
                             binding.changeKind),
                       binding.key);

    // 3.
    setPickButtonHint(GeometryLineDirectionFromPolygonButton, kLineDirectionUpHint);
    setPickButtonHint(GeometryDefineSegmentDirections, kSegmentDirectionsUpHint);

    connect(GeometryLineDirectionFromPolygonButton, &QPushButton::clicked, this,
            [this] { GeometryLineDirectionFromPolygonButtonClick(); });
    // textChanged also fires when code sets the text, so the receiver list follows a loaded or
    // picked direction as well as a typed one.
    connect(GeometryLineDirection, &QLineEdit::textChanged, this, [this] { GeometryLineDirectionChange(); });
    // QComboBox emits activated only for a choice by the user. Setting an index in loadFromProject
    // therefore does not come back through these handlers.
    connect(GeometrySailLineSepMode, &QComboBox::activated, this, [this] { GeometrySailLineSepModeChange(); });
    connect(GeometrySegmentBorderCalculation, &QComboBox::activated, this,
            [this] { GeometrySegmentBorderCalculationChange(); });
    connect(GeometryDefineSegmentDirections, &QPushButton::clicked, this,
            [this] { GeometryDefineSegmentDirectionsClick(); });
    connect(EditSurveyPolygonFileButton, &QPushButton::clicked, this, [this] { EditSurveyPolygonFileButtonClick(); });
    connect(RevertSurveyPolygonButton, &QPushButton::clicked, this, [this] { RevertSurveyPolygonButtonClick(); });
    // The three direction boxes share a handler, because a change in one of them needs nothing but
    // a notification.
    for (QComboBox* combo : {CircleDir, CoilDir, SpiralDir})
        connect(combo, &QComboBox::activated, this, [this] { CurvedDirChange(); });
    connectOBNHandlers();

    // 5.
    suppressNotifications_ = false;
}

TProjectSetupGeometryFrame::~TProjectSetupGeometryFrame()
{
    // Popping from the back fixes the order of destruction: the last bound goes first, and the
    // edits go before the combos. The child widgets still exist at this point, as the QWidget
    // destructor deletes them later.
    while (!edits_.empty())
        edits_.pop_back();
    while (!combos_.empty())
        combos_.pop_back();
}

MarvolenProject& TProjectSetupGeometryFrame::project() const
{
    return model_->project;
}

// The frame owns the mediator. The returned pointer stays valid while further edits are bound,
// because the vector moves its unique_ptr elements and not the mediators themselves.
ProjectSetupTAdvEditMediator* TProjectSetupGeometryFrame::bind(QLineEdit* edit, unsigned valueKind, int changeKind)
{
    edits_.push_back(std::make_unique<ProjectSetupTAdvEditMediator>(edit, valueKind, changeKind, observer_));
    return edits_.back().get();
}

// Ownership is as in bind: combos_ keeps the mediator and the caller gets a plain pointer for use
// during the frame's life.
SingleColumnComboMediator* TProjectSetupGeometryFrame::bindCombo(QComboBox* combo, const char* first,
                                                                 const char* second)
{
    combos_.push_back(std::make_unique<SingleColumnComboMediator>(combo));
    combos_.back()->setTwoItems(first, second);
    return combos_.back().get();
}

// Turns the selected item's index into the enum, so the order of the items in the box must match
// the stored enum values.
template <class E>
E TProjectSetupGeometryFrame::chosen(const SingleColumnComboMediator* combo)
{
    return App::enumOf<E>(combo->itemIndex());
}

// The template body stands in this source file, so other units can use it only for types
// instantiated here. A new enum passed to chosen elsewhere needs its own line, or linking fails.
template App::AutoManual TProjectSetupGeometryFrame::chosen(const SingleColumnComboMediator*);
template App::ReceiverFileType TProjectSetupGeometryFrame::chosen(const SingleColumnComboMediator*);
template App::NodeNumberingMode TProjectSetupGeometryFrame::chosen(const SingleColumnComboMediator*);
template App::SourcePolygonMode TProjectSetupGeometryFrame::chosen(const SingleColumnComboMediator*);

// A linear search by object name that returns null when nothing matches. Only edits made through
// bind can be found. Callers here pass names from the binding table, all of which the constructor
// has bound, and so use the result without a test.
ProjectSetupTAdvEditMediator* TProjectSetupGeometryFrame::mediator(const std::string& control) const
{
    for (const auto& edit : edits_)
        if (edit->edit() && edit->edit()->objectName().toStdString() == control)
            return edit.get();
    return nullptr;
}

void TProjectSetupGeometryFrame::setPickButtonHint(QPushButton* button, const char* upHint)
{
    // Reads the button's present state, so call it after setChecked and not before.
    Utils::setControlHint(button, button->isChecked() ? kPickDownHint : upHint);
}

void TProjectSetupGeometryFrame::notifyChange()
{
    // Always reports a Preplot change. A handler that needs another kind uses report.
    if (!suppressNotifications_ && observer_)
        observer_->projectChanged(ChangeKind::Preplot);
}

void TProjectSetupGeometryFrame::report(int kind)
{
    // Sends the kind as given, even while notifications are suppressed. A frame without an
    // observer stays silent.
    if (observer_)
        observer_->projectChanged(kind);
}

bool TProjectSetupGeometryFrame::ask(const std::string& question)
{
    // Any answer other than Yes counts as a refusal, so the callers leave the data alone.
    return showWarning(question, MessageButtons::YesNo) == MessageAnswer::Yes;
}

void TProjectSetupGeometryFrame::runModelOperation(const std::function<void()>& operation, int kind)
{
    // Old messages are dropped first, so the warning below shows only what this operation
    // produced. The qualified name selects the message handler's clear() even if the model has a
    // clear() of its own.
    model_->App::ModuleErrorHandler::clear();
    operation();
    if (model_->hasErrorsOrWarnings())
        showWarning(model_->messagesText());
    // Reported after errors too, since an operation that failed halfway may already have changed
    // the model.
    report(kind);
}

// Panels ------------------------------------------------------------------------

void TProjectSetupGeometryFrame::buildPanels()
{
    // Creates each widget under the object name that the binding table and the handlers use.
    // Nothing is filled or connected here. The panels for every survey type are built at once, and
    // updateControls later decides which are seen.
    MainPanel = namedWidget<QWidget>(this, "MainPanel");
    auto* frameLayout = new QVBoxLayout(this);
    frameLayout->setContentsMargins(0, 0, 0, 0);
    frameLayout->addWidget(MainPanel);
    // The style's margins, as the setup frame's other tabs have.
    auto* mainLayout = new QVBoxLayout(MainPanel);

    // Common: survey file and exclusions, sail lines, OBN, 3D segmented.
    PanelCommon = namedWidget<QWidget>(MainPanel, "PanelCommon");
    auto* commonLayout = vbox(PanelCommon);
    PolygonsPanel = namedWidget<QWidget>(PanelCommon, "PolygonsPanel");
    auto* polygonsLayout = vbox(PolygonsPanel);
    SurveyPolygonPanel = namedWidget<QWidget>(PolygonsPanel, "SurveyPolygonPanel");
    auto* surveyLayout = new QHBoxLayout(SurveyPolygonPanel);
    surveyLayout->setContentsMargins(0, 0, 0, 0);
    // This text is only the starting one; updateControls rewrites it for 2D surveys, where the
    // same row holds the waypoint file.
    SurveyPolygonFileLabel = namedLabel(SurveyPolygonPanel, "SurveyPolygonFileLabel", "Survey perimeter file:");
    SurveyPolygonFile = namedWidget<QLineEdit>(SurveyPolygonPanel, "SurveyPolygonFile");
    EditSurveyPolygonFileButton =
        namedButton(SurveyPolygonPanel, "EditSurveyPolygonFileButton", "...", "Edit survey polygon file");
    RevertSurveyPolygonButton =
        namedButton(SurveyPolygonPanel, "RevertSurveyPolygonButton", "Revert", "Revert survey polygon to file nodes");
    surveyLayout->addWidget(SurveyPolygonFileLabel);
    surveyLayout->addWidget(SurveyPolygonFile, 1);
    surveyLayout->addWidget(EditSurveyPolygonFileButton);
    surveyLayout->addWidget(RevertSurveyPolygonButton);
    ExclusionPolygonsMainPanel = namedWidget<QWidget>(PolygonsPanel, "ExclusionPolygonsMainPanel");
    auto* exclusionLayout = vbox(ExclusionPolygonsMainPanel);
    ExclusionPolygonFilesLabel =
        namedLabel(ExclusionPolygonsMainPanel, "ExclusionPolygonFilesLabel", "Exclusion perimeter files:");
    ExclusionPolygonsPanel = namedWidget<QWidget>(ExclusionPolygonsMainPanel, "ExclusionPolygonsPanel");
    // The height is fixed, so the list does not push the rest of the page down as files are added.
    ExclusionPolygonsPanel->setFixedHeight(kListHeight);
    exclusionLayout->addWidget(ExclusionPolygonFilesLabel);
    exclusionLayout->addWidget(ExclusionPolygonsPanel);
    polygonsLayout->addWidget(SurveyPolygonPanel);
    polygonsLayout->addWidget(ExclusionPolygonsMainPanel);

    LinesPanel = namedWidget<QWidget>(PanelCommon, "LinesPanel");
    auto* linesLayout = vbox(LinesPanel);
    SailLinesGroupBox = namedGroup(LinesPanel, "SailLinesGroupBox", "Sail Lines");
    linesLayout->addWidget(SailLinesGroupBox);
    auto* sail = new QGridLayout(SailLinesGroupBox);
    // The label is kept in a member so that it can be hidden with its edit and button when the
    // survey is 3D segmented.
    GeometryLineDirectionLabel = namedLabel(SailLinesGroupBox, "GeometryLineDirectionLabel", "Direction (degrees):");
    GeometryLineDirection = numberEdit(SailLinesGroupBox, "GeometryLineDirection");
    GeometryLineDirectionFromPolygonButton =
        pickButton(SailLinesGroupBox, "GeometryLineDirectionFromPolygonButton", "Set from perimeter");
    GeometrySailLineSepModeLabel = namedLabel(SailLinesGroupBox, "GeometrySailLineSepModeLabel", "Separation mode:");
    GeometrySailLineSepMode = choiceBox(SailLinesGroupBox, "GeometrySailLineSepMode");
    // Label and edit are hidden together unless the separation mode is manual.
    GeometrySailLineSepLabel = namedLabel(SailLinesGroupBox, "GeometrySailLineSepLabel", "Separation:");
    GeometrySailLineSep = numberEdit(SailLinesGroupBox, "GeometrySailLineSep");
    addRow(sail, 0, GeometryLineDirectionLabel, GeometryLineDirection, GeometryLineDirectionFromPolygonButton);
    addRow(sail, 1, GeometrySailLineSepModeLabel, GeometrySailLineSepMode);
    addRow(sail, 2, GeometrySailLineSepLabel, GeometrySailLineSep);
    sail->setColumnStretch(3, 1);

    // Must come before the column sharing below, which uses the source and receiver group boxes.
    PanelOBN = buildOBNPanel(PanelCommon);
    // The file buttons of the source and receiver rows, one column each.
    shareGridColumns({qobject_cast<QGridLayout*>(OBNSourceGroupBox->layout()),
                      qobject_cast<QGridLayout*>(OBNReceiverGroupBox->layout())},
                     {2, 3, 4});

    Panel3DSegmented = namedWidget<QWidget>(PanelCommon, "Panel3DSegmented");
    ThreeDSegmentedGroupBox = namedGroup(Panel3DSegmented, "ThreeDSegmentedGroupBox", "3D Segmented");
    vbox(Panel3DSegmented)->addWidget(ThreeDSegmentedGroupBox);
    auto* segmented = new QGridLayout(ThreeDSegmentedGroupBox);
    GeometrySegmentBorderCalculationLabel = namedLabel(ThreeDSegmentedGroupBox, "GeometrySegmentBorderCalculationLabel",
                                                       "Segment border computation:");
    GeometrySegmentBorderCalculation = choiceBox(ThreeDSegmentedGroupBox, "GeometrySegmentBorderCalculation");
    GeometryMinSegmentGap = numberEdit(ThreeDSegmentedGroupBox, "GeometryMinSegmentGap");
    GeometryDefineSegmentDirections =
        pickButton(ThreeDSegmentedGroupBox, "GeometryDefineSegmentDirections", "Define segment directions");
    addRow(segmented, 0, GeometrySegmentBorderCalculationLabel, GeometrySegmentBorderCalculation);
    addRow(segmented, 1,
           namedLabel(ThreeDSegmentedGroupBox, "GeometryMinSegmentGapLabel", "Min gap between same swath lines:"),
           GeometryMinSegmentGap);
    // Placed by hand across the label and control columns, as this button has no label of its own.
    segmented->addWidget(GeometryDefineSegmentDirections, 2, 0, 1, 2, Qt::AlignLeft);
    segmented->setColumnStretch(3, 1);

    commonLayout->addWidget(PolygonsPanel);
    commonLayout->addWidget(LinesPanel);
    commonLayout->addWidget(PanelOBN);
    commonLayout->addWidget(Panel3DSegmented);

    // Curved surveys.
    PanelCircle = namedWidget<QWidget>(MainPanel, "PanelCircle");
    CircleGroupBox = namedGroup(PanelCircle, "CircleGroupBox", "Circle");
    vbox(PanelCircle)->addWidget(CircleGroupBox);
    auto* circle = new QGridLayout(CircleGroupBox);
    CircleCentreEasting = numberEdit(CircleGroupBox, "CircleCentreEasting");
    CircleCentreNorthing = numberEdit(CircleGroupBox, "CircleCentreNorthing");
    CircleRadius = numberEdit(CircleGroupBox, "CircleRadius");
    CircleDirToSOL = numberEdit(CircleGroupBox, "CircleDirToSOL");
    CircleDir = choiceBox(CircleGroupBox, "CircleDir");
    // Two edits share this row, easting and northing, so it has its own helper instead of addRow.
    // The coil and spiral groups do the same for their centres.
    addCentreRow(circle, 0, "Circle", "Centre:", CircleCentreEasting, CircleCentreNorthing);
    addRow(circle, 1, namedLabel(CircleGroupBox, "CircleRadiusLabel", "Radius:"), CircleRadius);
    addRow(circle, 2, namedLabel(CircleGroupBox, "CircleDirToSOLLabel", "Dir. Centre to SOL (grid deg):"),
           CircleDirToSOL);
    addRow(circle, 3, namedLabel(CircleGroupBox, "CircleDirLabel", "Direction:"), CircleDir);
    circle->setColumnStretch(5, 1);

    PanelCoil = namedWidget<QWidget>(MainPanel, "PanelCoil");
    CoilGroupBox = namedGroup(PanelCoil, "CoilGroupBox", "Coil");
    vbox(PanelCoil)->addWidget(CoilGroupBox);
    auto* coil = new QGridLayout(CoilGroupBox);
    CoilCentreEastingStart = numberEdit(CoilGroupBox, "CoilCentreEastingStart");
    CoilCentreNorthingStart = numberEdit(CoilGroupBox, "CoilCentreNorthingStart");
    CoilCentreEastingEnd = numberEdit(CoilGroupBox, "CoilCentreEastingEnd");
    CoilCentreNorthingEnd = numberEdit(CoilGroupBox, "CoilCentreNorthingEnd");
    CoilSpacing = numberEdit(CoilGroupBox, "CoilSpacing");
    CoilRadius = numberEdit(CoilGroupBox, "CoilRadius");
    CoilDir = choiceBox(CoilGroupBox, "CoilDir");
    // A coil survey has two centres. The start pair is bound to spiral_E0 and spiral_N0, the
    // fields that circle and spiral use for their single centre, and the end pair to spiral_E1 and
    // spiral_N1.
    addCentreRow(coil, 0, "CoilStart", "Centre start:", CoilCentreEastingStart, CoilCentreNorthingStart);
    addCentreRow(coil, 1, "CoilEnd", "Centre end:", CoilCentreEastingEnd, CoilCentreNorthingEnd);
    addRow(coil, 2, namedLabel(CoilGroupBox, "CoilSpacingLabel", "Coil spacing:"), CoilSpacing);
    addRow(coil, 3, namedLabel(CoilGroupBox, "CoilRadiusLabel", "Radius:"), CoilRadius);
    addRow(coil, 4, namedLabel(CoilGroupBox, "CoilDirLabel", "Direction:"), CoilDir);
    coil->setColumnStretch(5, 1);

    PanelSpiral = namedWidget<QWidget>(MainPanel, "PanelSpiral");
    SpiralGroupBox = namedGroup(PanelSpiral, "SpiralGroupBox", "Spiral");
    vbox(PanelSpiral)->addWidget(SpiralGroupBox);
    auto* spiral = new QGridLayout(SpiralGroupBox);
    SpiralCentreEasting = numberEdit(SpiralGroupBox, "SpiralCentreEasting");
    SpiralCentreNorthing = numberEdit(SpiralGroupBox, "SpiralCentreNorthing");
    SpiralLineSpacing = numberEdit(SpiralGroupBox, "SpiralLineSpacing");
    SpiralRadiusMax = numberEdit(SpiralGroupBox, "SpiralRadiusMax");
    SpiralRadiusMin = numberEdit(SpiralGroupBox, "SpiralRadiusMin");
    SpiralDirToSOL = numberEdit(SpiralGroupBox, "SpiralDirToSOL");
    SpiralDir = choiceBox(SpiralGroupBox, "SpiralDir");
    addCentreRow(spiral, 0, "Spiral", "Centre:", SpiralCentreEasting, SpiralCentreNorthing);
    addRow(spiral, 1, namedLabel(SpiralGroupBox, "SpiralLineSpacingLabel", "Line spacing:"), SpiralLineSpacing);
    // Maximum and minimum radius stand on one row, five cells wide, which addRow does not lay out;
    // the cells are therefore placed one by one.
    spiral->addWidget(namedLabel(SpiralGroupBox, "SpiralRadiusLabel", "Radius:"), 2, 0);
    spiral->addWidget(namedLabel(SpiralGroupBox, "SpiralRadiusMaxLabel", "Max:"), 2, 1);
    spiral->addWidget(SpiralRadiusMax, 2, 2);
    spiral->addWidget(namedLabel(SpiralGroupBox, "SpiralRadiusMinLabel", "Min:"), 2, 3);
    spiral->addWidget(SpiralRadiusMin, 2, 4);
    addRow(spiral, 3, namedLabel(SpiralGroupBox, "SpiralDirToSOLLabel", "Dir. Centre to SOL (degrees):"),
           SpiralDirToSOL);
    addRow(spiral, 4, namedLabel(SpiralGroupBox, "SpiralDirLabel", "Direction:"), SpiralDir);
    spiral->setColumnStretch(5, 1);

    mainLayout->addWidget(PanelCommon);
    mainLayout->addWidget(PanelCircle);
    mainLayout->addWidget(PanelCoil);
    mainLayout->addWidget(PanelSpiral);
    // Hidden panels take no room in the layout, and the stretch at the end keeps the visible ones
    // at the top.
    mainLayout->addStretch(1);
}

// Loading and saving ----------------------------------------------------------

void TProjectSetupGeometryFrame::loadPolygonLists()
{
    // Both lists are filled from the project and get the input folder along with their entries.
    // Rows changed in a list but not yet copied to the project are replaced.
    const std::string folder = project().inputFolder();
    exclusionList->setParms(project().geometry.excl_polyfile_parms, folder);
    obnExclusionList->setParms(project().obn.excl_polyfile_parms_obn, folder);
    // The rows and the project's list match again, so positions need no correction; see
    // polygonFileRemoved.
    removedExclusions_ = 0;
}

void TProjectSetupGeometryFrame::loadFromProject()
{
    // Keeps notifyChange quiet while the controls are filled, since values coming from the project
    // are not changes to it.
    suppressNotifications_ = true;
    MarvolenProject& p = project();
    surveyFile_->setText(p.primaryInputFileParms().DataFilePath);
    loadPolygonLists();
    // Every number edit, the hidden curved panels too.
    for (const GeometryEditBinding& binding : editBindings()) {
        // The constructor bound every row of the table, so the lookup finds a mediator for each.
        ProjectSetupTAdvEditMediator* edit = mediator(binding.control);
        // The rows with an integer field have no decimal getter, so testing that one pointer is
        // enough to choose the format.
        if (binding.number)
            edit->setText(Utils::floatToStr(*binding.number(p)));
        else
            edit->setText(std::to_string(*binding.integer(p)));
    }
    sepMode_->setItemIndex(p.geometry.sail_line_separation_mode);
    // Set directly as well, because QLineEdit does not emit textChanged when the new text equals
    // the old one.
    receiverList->setLineDirection(p.geometry.line_direction);
    borderCalculation_->setItemIndex(p.geometry.segment_border_calculation_type);
    loadOBN();
    // All three boxes show the one stored direction, so the right choice is there whichever curved
    // survey type is picked.
    for (SingleColumnComboMediator* dir : {circleDir_, coilDir_, spiralDir_})
        dir->setItemIndex(p.geometry.spiral_dir ? 1 : 0);
    // Loading releases a pressed pick button. setChecked does not emit clicked, so the observer
    // gets no call to end the definition from here.
    GeometryLineDirectionFromPolygonButton->setChecked(false);
    setPickButtonHint(GeometryLineDirectionFromPolygonButton, kLineDirectionUpHint);
    suppressNotifications_ = false;
}

void TProjectSetupGeometryFrame::saveToProject()
{
    MarvolenProject& p = project();
    p.geometry.excl_polyfile_parms = exclusionList->getParms();
    const int surveyType = p.general.survey_type;
    for (const GeometryEditBinding& binding : editBindings()) {
        // Skips rows of other curved types. In a coil survey with spiral_E0 loaded as 1000 and the
        // coil edit changed to 1500, the spiral row, which comes later in the table, would
        // otherwise write its untouched 1000 over the 1500.
        if (binding.savedForSurveyType >= 0 && binding.savedForSurveyType != surveyType)
            continue;
        const ProjectSetupTAdvEditMediator* edit = mediator(binding.control);
        // A text its field refuses (typed, not yet finished) keeps the value.
        if (!edit->refusal().empty())
            continue;
        if (binding.number)
            *binding.number(p) = Utils::textToFloat(edit->getText(), 0.0);
        else
            *binding.integer(p) = edit->getInt();
    }
    // The same rounding as in GeometryLineDirectionChange, so the project and the receiver list
    // hold the same direction for the same text.
    p.geometry.line_direction = Utils::roundTo(p.geometry.line_direction, 10);
    p.geometry.sail_line_separation_mode = sepMode_->itemIndex();
    p.geometry.segment_border_calculation_type = borderCalculation_->itemIndex();
    saveOBN();
    // One field serves the three direction boxes, so only the box of the current survey type may
    // write it. For other survey types the stored direction stays as it was.
    if (surveyType == kCircle)
        p.geometry.spiral_dir = circleDir_->itemIndex() == 1;
    else if (surveyType == kCoil)
        p.geometry.spiral_dir = coilDir_->itemIndex() == 1;
    else if (surveyType == kSpiral)
        p.geometry.spiral_dir = spiralDir_->itemIndex() == 1;
}

void TProjectSetupGeometryFrame::updateControls()
{
    // 1.
    suppressNotifications_ = true;
    // Everything is hidden first, so no panel of the previous survey type stays behind and the
    // code below only has to show what it needs. PanelOBN lies inside PanelCommon and has a
    // visibility of its own, hence both are listed.
    for (QWidget* panel : {PanelCommon, PanelOBN, Panel3DSegmented, PanelCircle, PanelCoil, PanelSpiral})
        panel->setVisible(false);
    const MarvolenProject& p = project();
    const int surveyType = p.general.survey_type;
    // 2.
    if (p.isCurved()) {
        // Curved surveys leave PanelCommon hidden, so they show neither files nor sail lines, just
        // the one panel that matches the type.
        PanelCircle->setVisible(surveyType == kCircle);
        PanelSpiral->setVisible(surveyType == kSpiral);
        PanelCoil->setVisible(surveyType == kCoil);
    } else {
        // 3.
        PanelCommon->setVisible(true);
        // OBN surveys use their own polygon controls in PanelOBN in place of these.
        PolygonsPanel->setVisible(!p.isOBN());
        if (p.isOBN()) {
            PanelOBN->setVisible(true);
            updateOBNControls();
        }
        if (p.is2D()) {
            SurveyPolygonFileLabel->setText(QStringLiteral("Line waypoint file:"));
            Utils::setControlHint(RevertSurveyPolygonButton, "Revert lines to file waypoints");
            // The one edit shows a different file for each survey type, so its text is changed
            // along with the label and the hint.
            surveyFile_->setText(p.geometry.linefile_parms.DataFilePath);
        } else if (p.is3DOrSegmented()) {
            SurveyPolygonFileLabel->setText(QStringLiteral("Survey perimeter file:"));
            Utils::setControlHint(RevertSurveyPolygonButton, "Revert survey polygon to file nodes");
            surveyFile_->setText(p.geometry.polyfile_parms.DataFilePath);
        }
        // 4.
        SailLinesGroupBox->setVisible(p.is3DOrSegmented() || p.isOBN());
        // Reads the box and not the project, so a mode just chosen takes effect before it has been
        // saved.
        Utils::setVisiblePair(GeometrySailLineSepLabel, GeometrySailLineSep,
                          chosen<App::AutoManual>(sepMode_) == App::AutoManual::Manual);
        // In a 3D segmented survey the directions belong to the segments, which have their own
        // pick button, so the single line direction is hidden.
        Utils::setVisible3(GeometryLineDirectionLabel, GeometryLineDirection, GeometryLineDirectionFromPolygonButton,
                           !p.is3DSegmented());
        Panel3DSegmented->setVisible(p.is3DSegmented());
    }
    // 5.
    loadPolygonLists();
    suppressNotifications_ = false;
}

void TProjectSetupGeometryFrame::refreshInputFileNames()
{
    // Shows the file names again without touching the number edits, so entries not yet saved there
    // survive.
    surveyFile_->setText(project().primaryInputFileParms().DataFilePath);
    const OBNParms& obn = project().obn;
    // The receiver files form a list that may be empty, and front() on an empty vector is
    // undefined. The edit shows the first file, or nothing.
    receiverFile_->setText(obn.receiver_file_parms.empty() ? std::string() : obn.receiver_file_parms.front().DataFilePath);
    sourceFile_->setText(obn.source_poly_file_parms.DataFilePath);
    sourceFileHires_->setText(obn.source_poly_file_hires_parms.DataFilePath);
    loadPolygonLists();
}

void TProjectSetupGeometryFrame::plotEdited()
{
    loadPolygonLists();
    updateControls();
}

// Sail lines and segments -----------------------------------------------------

void TProjectSetupGeometryFrame::lineDirectionDefined(double degrees)
{
    // Ends a pick that has delivered its result: the button is released first, so the hint set
    // next is the one for the raised state.
    GeometryLineDirectionFromPolygonButton->setChecked(false);
    setPickButtonHint(GeometryLineDirectionFromPolygonButton, kLineDirectionUpHint);
    // The new text passes through textChanged, which brings the receiver list into line.
    mediator("GeometryLineDirection")->setText(Utils::floatToStr(degrees));
}

void TProjectSetupGeometryFrame::segmentDirectionsDefined()
{
    // Only the button is put back; unlike a line direction, the segment directions have no edit
    // here to fill.
    GeometryDefineSegmentDirections->setChecked(false);
    setPickButtonHint(GeometryDefineSegmentDirections, kSegmentDirectionsUpHint);
}

void TProjectSetupGeometryFrame::GeometryLineDirectionFromPolygonButtonClick()
{
    if (observer_) {
        // clicked arrives after a checkable button has toggled, so isChecked() is the new state:
        // down starts the definition, up cancels it.
        if (GeometryLineDirectionFromPolygonButton->isChecked())
            observer_->beginLineDirectionDefinition();
        else
            observer_->endLineDirectionDefinition();
    }
    // Done last and also without an observer, so the hint matches the button in either case.
    setPickButtonHint(GeometryLineDirectionFromPolygonButton, kLineDirectionUpHint);
}

void TProjectSetupGeometryFrame::GeometryLineDirectionChange()
{
    // Runs with each keystroke and passes on only a rounded value. The project is left alone until
    // saveToProject.
    receiverList->setLineDirection(Utils::roundTo(Utils::controlFloat(GeometryLineDirection, 0.0), 10));
}

void TProjectSetupGeometryFrame::GeometrySailLineSepModeChange()
{
    // The separation edit must appear or vanish before the observer reacts to the change.
    updateControls();
    notifyChange();
}

void TProjectSetupGeometryFrame::GeometrySegmentBorderCalculationChange()
{
    notifyChange();
}

void TProjectSetupGeometryFrame::GeometryDefineSegmentDirectionsClick()
{
    if (observer_) {
        if (GeometryDefineSegmentDirections->isChecked())
            observer_->beginSegmentDirectionDefinition();
        else
            observer_->endSegmentDirectionDefinition();
    }
    // As for the line direction, the hint follows the state the click has left.
    setPickButtonHint(GeometryDefineSegmentDirections, kSegmentDirectionsUpHint);
}

void TProjectSetupGeometryFrame::CurvedDirChange()
{
    notifyChange();
}

// Survey file and exclusion lists ---------------------------------------------

bool TProjectSetupGeometryFrame::chooseDataFile(const std::string& caption, Domain::ExdatParms& parms, bool withFilter)
{
    // Works on a copy inside the dialog: parms is assigned only after acceptance, and the return
    // value tells the caller whether to go on.
    TExternalDataForm form(owner_, project().inputFolder(), parms, caption);
    if (withFilter)
        form.setFilter("Shapefiles|*.shp|CSV files|*.csv|Text files|*.txt|All files|*.*|");
    if (execModal(form) != QDialog::Accepted)
        return false;
    // readParms replaces the whole structure, so the type is put aside and written back; the file
    // may change, but not the role of its entry.
    const std::int32_t type = parms.Type;
    parms = form.readParms();
    parms.Type = type;
    return true;
}

void TProjectSetupGeometryFrame::EditSurveyPolygonFileButtonClick()
{
    editSurveyFile();
}

void TProjectSetupGeometryFrame::editSurveyFile()
{
    // A reference into the project, so an accepted dialog changes the project directly and no
    // copying back is needed.
    Domain::ExdatParms& parms = project().primaryInputFileParms();
    if (!chooseDataFile(project().is2D() ? "Line Waypoint File" : "Survey Perimeter File", parms, false))
        return;
    surveyFile_->setText(parms.DataFilePath);
    // The polygon held by the model belongs to the former file, so it is deleted before the
    // observer hears of the new input.
    model_->deleteSurveyPolygon();
    report(ChangeKind::InputFiles);
}

void TProjectSetupGeometryFrame::RevertSurveyPolygonButtonClick()
{
    if (project().isLineSurvey())
        revertLines();
    else
        revertSurveyPolygon();
}

void TProjectSetupGeometryFrame::revertSurveyPolygon()
{
    // Reading the file again discards changes made since, hence the question before anything is
    // touched.
    if (!ask("This will revert the survey perimeter to the nodes in the file, are you sure?"))
        return;
    runModelOperation([this] { model_->readSurveyPolygon(); }, ChangeKind::InputFiles);
}

void TProjectSetupGeometryFrame::revertLines()
{
    if (!ask("This will revert the lines to the waypoints in the file, are you sure?"))
        return;
    // Uses the same guarded run as the perimeter, so messages from reading appear before the
    // change is reported.
    runModelOperation([this] { model_->readLineFile(); }, ChangeKind::InputFiles);
}

void TProjectSetupGeometryFrame::copyListsToProject()
{
    // Takes over both lists at once, whichever was edited. Afterwards list positions and project
    // positions agree, so the removal count starts from zero.
    project().geometry.excl_polyfile_parms = exclusionList->getParms();
    project().obn.excl_polyfile_parms_obn = obnExclusionList->getParms();
    removedExclusions_ = 0;
}

void TProjectSetupGeometryFrame::polygonFilesChanged()
{
    // The copy comes before the report, because an observer that refreshes this page would reload
    // the lists from the project and lose the edit.
    copyListsToProject();
    report(ChangeKind::InputFiles);
}

void TProjectSetupGeometryFrame::polygonFileRemoved(int index, const std::string& path, bool isOBN)
{
    if (isOBN) {
        // Rows removed together arrive in ascending order with their
        // positions before the removal, while the model erases each from
        // the project's list at once.
        model_->removeOBNExclusionPolygon(index - removedExclusions_, path);
        ++removedExclusions_;
    } else {
        // These are deleted by path and not by position, so the running count is neither needed
        // nor changed.
        model_->deleteExclusionPolygonsOfFile(path);
    }
}

void TProjectSetupGeometryFrame::polygonFilesCleared(bool isOBN)
{
    // Only the model is emptied here; this method itself sends no report and copies no list.
    if (isOBN)
        model_->clearOBNExclusionPolygons();
    else
        model_->deleteExclusionPolygons();
}

void TProjectSetupGeometryFrame::reloadPolygonFile(int index, const std::string& path, bool isOBN)
{
    TWaitCursor wait;
    model_->App::ModuleErrorHandler::clear();
    if (isOBN) {
        // The model is given only a position in this case, so the project's list must first have
        // the same rows as the one on screen.
        copyListsToProject();
        model_->readOBNExclusionPolygon(index);
    } else {
        // This branch identifies the file by its path, so the lists need not be copied first.
        model_->readExclusionPolygonFile(path);
    }
    if (model_->hasErrorsOrWarnings())
        showWarning(model_->messagesText());
    // The set of files is unchanged and only their contents were read again, so a Display change
    // is reported and not an InputFiles one.
    report(ChangeKind::Display);
}

}  // namespace Gui
