/*
 * The frame lets the user pick an input CRS, an output CRS and the transformation between them,
 * either directly or as two steps through WGS 84. Choices live in five selection lines, and
 * currentParms_ mirrors them for reloading and for getParms. Changes to a CRS, to a database or to
 * the options end in fillTransformations, which decides which transformation controls are shown
 * and refilled. The databases come from a shared geodetic context that reloadSelection renews. A
 * run started through buildEPSGParms keeps that context alive by holding a reference to it. The
 * filling_ and importing_ flags hold back notifications while the frame changes its own controls.
 */
#include "gui/crs/MultiCRSSelectionFrame.h"

#include "gui/crs/CRSManagerForm.h"

#include "epsgdb/EPSGDataPaths.h"
#include "epsgdb/Filter.h"
#include "epsg/model/CoordOp.h"
#include "epsg/model/CoordOpMethod.h"
#include "epsg/model/CoordRefSys.h"
#include "epsg/model/EPSGCodes.h"
#include "crsservices/Importer.h"
#include "foundation/Logger.h"
#include "geodesy/moduledata/EPSG_ModuleData.h"
#include "geodesy/moduledata/MultiCRSSelectionBuilder.h"
#include "geodesy/moduledata/MultiCRSSelectionEPSGParms.h"
#include "geodesy/projections/Projection.h"
#include "geodesy/projections/ProjectionFactory.h"
#include "gui/common/ComboMediators.h"
#include "gui/common/MessageDialogs.h"
#include "gui/crs/EPSGListMediators.h"
#include "gui/crs/EPSG_EntitySelectionFrame.h"
#include "gui/crs/MultiCRSSelectionFrameObserver.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>
#include <utility>
#include <initializer_list>

namespace Gui {

using Domain::EPSG::EntityType;
using Domain::EPSG::EPSG_DB;

namespace {

// Wide enough for "Output CRS <--> WGS84:" in the platform font.
constexpr int kLabelWidth = 170;
// The EPSG code of geographic 2D WGS 84. It is the target CRS in the filter of both WGS 84 lines.
constexpr int kWGS84Code = 4326;

// Keeps the link rows' values in the field column of the selection lines
// above them, which stand inside group boxes: the label column is widened
// by the groups' margin whenever either is placed.
class LinkColumn : public QObject {
public:
    // The link grid must already be installed on its panel, because the constructor reaches the
    // panel through parentWidget(). The object belongs to the given parent and is freed with it.
    LinkColumn(QGridLayout* link, QWidget* field, QObject* parent) : QObject(parent), link_(link), field_(field)
    {
        // Qt sends a Move event only to the widget that moved, not to its children. The field's
        // position in the window also changes when a group box around it moves, so the filter goes
        // on the field and on its ancestors below the window.
        link->parentWidget()->installEventFilter(this);
        for (QWidget* w = field; w != nullptr && !w->isWindow(); w = w->parentWidget())
            w->installEventFilter(this);
    }

protected:
    // The event is only watched. Passing it on to the base class leaves normal handling as it was.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Move || event->type() == QEvent::Resize || event->type() == QEvent::Show)
            follow();
        return QObject::eventFilter(watched, event);
    }

private:
    // Sets the minimum width of grid column 0 so that column 1 starts at the x position of the
    // field. Both positions are taken in window coordinates, since the two widgets have different
    // parents.
    void follow()
    {
        QWidget* panel = link_->parentWidget();
        // Positions of hidden widgets may not be laid out yet. The Show event that follows brings
        // another call, so nothing is lost by returning here.
        if (!field_->isVisible() || !panel->isVisible())
            return;
        // With the field at x = 200, the panel at x = 10, no left margin and a spacing of 6, the
        // label column gets 200 - 10 - 6 = 184 pixels. horizontalSpacing() can be -1 when the
        // style gives no single value, so it is raised to 0 first.
        const int fieldLeft = field_->mapTo(field_->window(), QPoint(0, 0)).x();
        const int labelLeft = panel->mapTo(panel->window(), QPoint(0, 0)).x() + link_->contentsMargins().left();
        const int width = std::max(0, fieldLeft - labelLeft - std::max(0, link_->horizontalSpacing()));
        // Setting the width invalidates the layout, which can resize the watched panel and lead
        // back here. Skipping an unchanged width ends that cycle.
        if (link_->columnMinimumWidth(0) != width)
            link_->setColumnMinimumWidth(0, width);
    }

    QGridLayout* link_;
    QWidget* field_;
};

// Adds an empty panel to the layout to reserve a place in the order of rows. The selection line
// that fills it is created later, in createSelectionLines.
QWidget* hostPanel(QWidget* parent, QLayout* layout)
{
    auto* panel = new QWidget(parent);
    layout->addWidget(panel);
    return panel;
}

// A sunken panel with one label, standing in for an edit when not editing.
QFrame* savedPanel(QWidget* parent, QLabel*& label)
{
    auto* panel = new QFrame(parent);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(4, 2, 4, 2);
    label = new QLabel(panel);
    layout->addWidget(label);
    // The same width as the short name edits, so that switching between edit and panel does not
    // shift the row.
    panel->setFixedWidth(160);
    return panel;
}

// The legend above the database columns of the lines: right-aligned like
// the radio groups.
QWidget* legendRow(QWidget* parent, QWidget*& host, QLayout* layout, QWidget* leading)
{
    // The stretch pushes the fixed-size host to the right edge, while an optional leading widget
    // stays at the left. The host is handed back through the reference so that a DBImageMediator
    // can be attached to it later.
    auto* row = new QWidget(parent);
    auto* rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    if (leading != nullptr)
        rowLayout->addWidget(leading);
    rowLayout->addStretch();
    host = new QWidget(row);
    host->setFixedSize(92, 18);
    rowLayout->addWidget(host);
    layout->addWidget(row);
    return row;
}

// Shows or hides a legend panel; a null panel is ignored.
void showDBs(QWidget* w, bool visible)
{
    if (w != nullptr)
        w->setVisible(visible);
}

}  // namespace

// ---------------------------------------------------------------------------

CRSManagerMediator::CRSManagerMediator(TMultiCRSSelectionFrame* frame) : frame_(frame) {}

// The observer is cleared before the form is deleted, so that the form cannot call
// crsManagerFormClosed on a mediator that is being destroyed. The mediator is a member of the
// frame, so this runs before the frame's QWidget base deletes its remaining children.
CRSManagerMediator::~CRSManagerMediator()
{
    if (form_) {
        form_->setObserver(nullptr);
        delete form_.data();
    }
}

// Null while no manager form is open.
TCRSManagerForm* CRSManagerMediator::form() const
{
    return form_.data();
}

void CRSManagerMediator::showCRSManager(EPSG_DB* reference, EPSG_DB* user, EPSG_DB* working)
{
    // An open form is reused with the databases it was made with.
    if (!form_) {
        // The form gets plain database pointers that belong to the frame's context. This is why
        // renewGeodeticContext moves the reference and user databases into a new context instead
        // of reopening them.
        form_ = new TCRSManagerForm(frame_, reference, user, working, &crsManager_);
        form_->setObserver(this);
    }
    form_->show();
    form_->raise();
    form_->activateWindow();
}

// Does nothing while no form is open, so showCRSManager has to come first, as in
// NewTransformationButtonClick.
void CRSManagerMediator::showCRSManagerPage(int page)
{
    if (form_)
        form_->showPage(page);
}

// Forgetting the form makes the next showCRSManager create a new one, with the databases that are
// current at that time.
void CRSManagerMediator::crsManagerFormClosed()
{
    form_ = nullptr;
}

// ---------------------------------------------------------------------------

TMultiCRSSelectionFrame::TMultiCRSSelectionFrame(QWidget* owner, QWidget* parentPanel,
                                                 const MultiCRSSelectionGuiConfig& config,
                                                 const std::string& dataFolder, Logger* logger,
                                                 MultiCRSSelectionFrameObserver* observer)
    : QWidget(parentPanel != nullptr ? parentPanel : owner)
    , config_(config)
    , dataFolder_(dataFolder)
    , logger_(logger)
    , observer_(observer)
    , crsManagerMediator_(std::make_unique<CRSManagerMediator>(this))
{
    // The frame is already a child of the panel through the QWidget constructor; this step adds it
    // to the panel's layout as well.
    if (parentPanel != nullptr)
        joinHostPanel(parentPanel);
    // Keeps notifyObserver and useEntityChanged quiet while the controls are built and first
    // filled.
    filling_ = true;
    auto* layout = new QVBoxLayout(this);
    createButtons(layout);
    QWidget* inputPanel = nullptr;
    QWidget* outputPanel = nullptr;
    createCRSGroup(layout, inputPanel, outputPanel);
    createApplyWGS84Check(layout);
    createTransformationGroup(layout);
    createLinkPanel(layout);
    // Needs the host panels from createCRSGroup and createTransformationGroup, so it runs after
    // both.
    createSelectionLines(inputPanel, outputPanel);
    // Needs both the link panel and the transformation line, hence its place after the two
    // creation steps. The cast relies on createLinkPanel giving the panel a QGridLayout; with
    // another layout type it would yield null, which LinkColumn dereferences.
    new LinkColumn(qobject_cast<QGridLayout*>(TransformationLinkPanel->layout()), transformationLine->Entity,
                   TransformationLinkPanel);
    applyShortNamesOption();
    createMediators();
    connectControls();

    // There is no working database yet, so this first load opens the context and fills the lists
    // but restores no codes. It leaves filling_ false, so the flag is raised again for
    // updateEditState.
    reloadSelection();
    filling_ = true;
    updateEditState();
    filling_ = false;
}

void TMultiCRSSelectionFrame::joinHostPanel(QWidget* parentPanel)
{
    // A panel that already holds a frame keeps its layout; a second one
    // would be refused by Qt and leak.
    QLayout* hostLayout = parentPanel->layout();
    // The margins are cleared only on a layout created here; a layout the host brought along keeps
    // its own.
    if (hostLayout == nullptr) {
        hostLayout = new QVBoxLayout(parentPanel);
        hostLayout->setContentsMargins(0, 0, 0, 0);
    }
    hostLayout->addWidget(this);
}

void TMultiCRSSelectionFrame::createButtons(QVBoxLayout* layout)
{
    auto* buttons = new QHBoxLayout();
    EditButton = new QPushButton(QStringLiteral("Edit"), this);
    CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    CRSManagerButton = new QPushButton(QStringLiteral("CRS Manager"), this);
    buttons->addWidget(EditButton);
    buttons->addWidget(CancelButton);
    buttons->addStretch();
    buttons->addWidget(CRSManagerButton);
    layout->addLayout(buttons);
    EditButton->setVisible(config_.editable);
    // A frame that is not editable has no Edit button and no saved state to return to: it starts
    // in edit mode and its lines can be changed directly. An editable one starts read-only until
    // Edit is pressed.
    editing_ = !config_.editable;
    CancelButton->hide();
}

// The two CRS lines' host panels with their short names.
void TMultiCRSSelectionFrame::createCRSGroup(QVBoxLayout* layout, QWidget*& inputPanel, QWidget*& outputPanel)
{
    // The rows are added in display order: legend, input line, input short name, output line,
    // output short name. The two line panels are returned through the references for
    // createSelectionLines to fill.
    CRSGroupBox = new QGroupBox(QStringLiteral("Projected CRS"), this);
    auto* crsLayout = new QVBoxLayout(CRSGroupBox);
    legendRow(CRSGroupBox, CRSDBImagePanel, crsLayout, nullptr);
    inputPanel = hostPanel(CRSGroupBox, crsLayout);
    auto shortNameRow = [&](QLabel*& label, QLineEdit*& edit, QFrame*& saved, QLabel*& savedLabel) {
        auto* row = new QHBoxLayout();
        // Indents the row by 170 + 4 = 174 pixels to bring it past the label column of the
        // selection lines.
        row->setContentsMargins(kLabelWidth + 4, 0, 0, 0);
        label = new QLabel(QStringLiteral("Short name:"), CRSGroupBox);
        edit = new QLineEdit(CRSGroupBox);
        edit->setFixedWidth(160);
        saved = savedPanel(CRSGroupBox, savedLabel);
        // The edit and the sunken panel stand side by side in the row; updateEditState shows one
        // or the other depending on edit mode.
        row->addWidget(label);
        row->addWidget(edit);
        row->addWidget(saved);
        row->addStretch();
        crsLayout->addLayout(row);
    };
    shortNameRow(InputCRSIdLabel, InputCRSId, InputCRSIdSavedPanel, InputCRSIdSavedLabel);
    outputPanel = hostPanel(CRSGroupBox, crsLayout);
    shortNameRow(OutputCRSIdLabel, OutputCRSId, OutputCRSIdSavedPanel, OutputCRSIdSavedLabel);
    layout->addWidget(CRSGroupBox);
}

void TMultiCRSSelectionFrame::createApplyWGS84Check(QVBoxLayout* layout)
{
    ApplyWGS84Transformation =
        new QCheckBox(QStringLiteral("Apply transformation through WGS 84"), this);
    layout->addWidget(ApplyWGS84Transformation);
}

// The transformation lines' host panels.
void TMultiCRSSelectionFrame::createTransformationGroup(QVBoxLayout* layout)
{
    TransformationGroupBox = new QGroupBox(QStringLiteral("Transformation"), this);
    auto* tLayout = new QVBoxLayout(TransformationGroupBox);
    auto* radios = new QWidget(TransformationGroupBox);
    auto* radioLayout = new QHBoxLayout(radios);
    radioLayout->setContentsMargins(0, 0, 0, 0);
    ShowMatchingTransformations = new QRadioButton(QStringLiteral("Show Matching"), radios);
    ShowAllTransformations = new QRadioButton(QStringLiteral("Show All"), radios);
    // Matching is the starting mode, so the first fill of the transformation list is already
    // narrowed by the chosen CRSs. The two buttons exclude each other because they share a parent.
    ShowMatchingTransformations->setChecked(true);
    radioLayout->addWidget(ShowMatchingTransformations);
    radioLayout->addWidget(ShowAllTransformations);
    legendRow(TransformationGroupBox, TransformationDBImagePanel, tLayout, radios);
    // The two WGS 84 panels and the direct transformation panel stand for alternative routes.
    // fillTransformations shows either the pair or the single one.
    TransformationWGS84InputSelectionPanel = hostPanel(TransformationGroupBox, tLayout);
    TransformationWGS84OutputSelectionPanel = hostPanel(TransformationGroupBox, tLayout);
    TransformationSelectionPanel = hostPanel(TransformationGroupBox, tLayout);
    NewTransformationButton =
        new QPushButton(QStringLiteral("New Transformation ..."), TransformationGroupBox);
    auto* newRow = new QHBoxLayout();
    newRow->addStretch();
    newRow->addWidget(NewTransformationButton);
    tLayout->addLayout(newRow);
    layout->addWidget(TransformationGroupBox);
}

// Which chosen CRS each end of the transformation stands for.
void TMultiCRSSelectionFrame::createLinkPanel(QVBoxLayout* layout)
{
    TransformationLinkPanel = new QFrame(this);
    // Column 0 holds the captions and gets its minimum width from LinkColumn; column 1 holds the
    // code and name and takes the spare width; columns 2 and 3 hold the link caption and combo.
    auto* link = new QGridLayout(TransformationLinkPanel);
    link->setContentsMargins(0, 0, 0, 0);
    auto endRow = [&](int row, const char* caption, QLabel*& code, QLabel*& name,
                      QComboBox*& combo) {
        link->addWidget(new QLabel(QString::fromLatin1(caption), TransformationLinkPanel), row, 0);
        auto* panel = new QFrame(TransformationLinkPanel);
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Sunken);
        auto* panelLayout = new QHBoxLayout(panel);
        panelLayout->setContentsMargins(4, 2, 4, 2);
        code = new QLabel(panel);
        code->setMinimumWidth(48);
        name = new QLabel(panel);
        panelLayout->addWidget(code);
        panelLayout->addWidget(name, 1);
        link->addWidget(panel, row, 1);
        link->addWidget(new QLabel(QStringLiteral("Link to:"), TransformationLinkPanel), row, 2);
        combo = new QComboBox(TransformationLinkPanel);
        link->addWidget(combo, row, 3);
    };
    endRow(0, "Source CRS:", SourceCRSCode, SourceCRSName, SourceCRSLink);
    endRow(1, "Target CRS:", TargetCRSCode, TargetCRSName, TargetCRSLink);
    link->setColumnStretch(1, 1);
    layout->addWidget(TransformationLinkPanel);
    layout->addStretch();
}

// The five lines.
void TMultiCRSSelectionFrame::createSelectionLines(QWidget* inputPanel, QWidget* outputPanel)
{
    // The lines are children of their host panels, so hiding a panel hides its line without
    // changing the line's selection. Code that copies or restores selections therefore goes
    // through all five lines, shown or not.
    inputCRSLine = new TEPSG_EntitySelectionFrame(inputPanel, kLabelWidth, config_.inputCRSCaption,
                                                  EntityType::CRS, this);
    inputCRSLine->setCRSSearch("Select Input Coordinate Reference System", 2);
    inputCRSLine->setSimpleFilter(4);
    outputCRSLine = new TEPSG_EntitySelectionFrame(outputPanel, kLabelWidth,
                                                   config_.outputCRSCaption, EntityType::CRS, this);
    outputCRSLine->setCRSSearch("Select Output Coordinate Reference System", 2);
    outputCRSLine->setSimpleFilter(4);
    transformationLine = new TEPSG_EntitySelectionFrame(
        TransformationSelectionPanel, kLabelWidth, "Transformation:", EntityType::CoordOp, this);
    transformationLine->setCoordOpSearch("Select Transformation", 4);
    transformationLine->setSimpleFilter(13);
    inputWGS84Line = new TEPSG_EntitySelectionFrame(TransformationWGS84InputSelectionPanel,
                                                    kLabelWidth, "Input CRS <--> WGS84:",
                                                    EntityType::CoordOp, this);
    inputWGS84Line->setCoordOpSearch("Select Input CRS <--> WGS 84 Transformation", 4);
    inputWGS84Line->setSimpleFilter(13);
    outputWGS84Line = new TEPSG_EntitySelectionFrame(TransformationWGS84OutputSelectionPanel,
                                                     kLabelWidth, "Output CRS <--> WGS84:",
                                                     EntityType::CoordOp, this);
    outputWGS84Line->setCoordOpSearch("Select Output CRS <--> WGS 84 Transformation", 4);
    outputWGS84Line->setSimpleFilter(13);
    // Only the output line can be switched off by the user. reloadSelection and getParms touch its
    // use flag under the same option.
    if (config_.outputCRSOptional)
        outputCRSLine->setOptional();
}

void TMultiCRSSelectionFrame::applyShortNamesOption()
{
    // Runs once at construction. updateEditState also tests showShortNames before it shows the
    // edits, so they stay hidden later on.
    if (!config_.showShortNames) {
        InputCRSId->hide();
        InputCRSIdLabel->hide();
        OutputCRSId->hide();
        OutputCRSIdLabel->hide();
    }
}

void TMultiCRSSelectionFrame::createMediators()
{
    crsDBLegend_ = std::make_unique<DBImageMediator>(CRSDBImagePanel);
    transformationDBLegend_ = std::make_unique<DBImageMediator>(TransformationDBImagePanel);
    sourceCRSLinkMediator_ = std::make_unique<SingleColumnComboMediator>(SourceCRSLink);
    targetCRSLinkMediator_ = std::make_unique<SingleColumnComboMediator>(TargetCRSLink);
    // Both combos offer the same two entries, with index 0 for the input CRS and 1 for the output
    // CRS. They start at opposite entries, and the two link change handlers keep them opposite.
    // choices() reads the source combo alone and relies on this.
    sourceCRSLinkMediator_->setItems({"Input CRS", "Output CRS"});
    targetCRSLinkMediator_->setItems({"Input CRS", "Output CRS"});
    sourceCRSLinkMediator_->setItemIndex(0);
    targetCRSLinkMediator_->setItemIndex(1);
    crsManagerMediator_->crsManager().setObserver(this);
}

void TMultiCRSSelectionFrame::connectControls()
{
    // The signals connected here (clicked, textEdited, activated) come from user actions and not
    // from setChecked, setText or setCurrentIndex. Reloading the controls from code therefore does
    // not run these handlers, and the two link combos can set each other without a loop.
    connect(EditButton, &QPushButton::clicked, this, [this] { EditButtonClick(); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { CancelButtonClick(); });
    connect(CRSManagerButton, &QPushButton::clicked, this, [this] { CRSManagerButtonClick(); });
    connect(NewTransformationButton, &QPushButton::clicked, this,
            [this] { NewTransformationButtonClick(); });
    connect(ApplyWGS84Transformation, &QCheckBox::clicked, this,
            [this] { ApplyWGS84TransformationClick(); });
    // Switching the mode passes no codes, so no particular transformation is requested and the
    // list is simply filled again with the other filter.
    connect(ShowMatchingTransformations, &QRadioButton::clicked, this,
            [this] { fillTransformations(0, 0, 0); });
    connect(ShowAllTransformations, &QRadioButton::clicked, this,
            [this] { fillTransformations(0, 0, 0); });
    connect(InputCRSId, &QLineEdit::textEdited, this, [this] { notifyObserver(false); });
    connect(OutputCRSId, &QLineEdit::textEdited, this, [this] { notifyObserver(false); });
    connect(SourceCRSLink, qOverload<int>(&QComboBox::activated), this,
            [this] { SourceCRSLinkChange(); });
    connect(TargetCRSLink, qOverload<int>(&QComboBox::activated), this,
            [this] { TargetCRSLinkChange(); });
}

TMultiCRSSelectionFrame::~TMultiCRSSelectionFrame()
{
    // The observed user database can belong to the context, so the frame leaves its observer list
    // before the context is released. The manager's observer is cleared too, because the mediator
    // is a member and outlives this destructor body.
    stopObserving();
    crsManagerMediator_->crsManager().setObserver(nullptr);
    geodeticContext_.reset();
}

void TMultiCRSSelectionFrame::stopObserving()
{
    // workingDB_ keeps its value here while observedUserDB_ is cleared. Callers that switch
    // databases, such as setParms, assign workingDB_ themselves afterwards.
    if (workingDB_ != nullptr)
        workingDB_->removeObserver(this);
    if (observedUserDB_ != nullptr)
        observedUserDB_->removeObserver(this);
    observedUserDB_ = nullptr;
}

// ---------------------------------------------------------------------------

void TMultiCRSSelectionFrame::reloadSelection()
{
    // From here to the end the controls follow currentParms_, and notifyObserver stays silent so
    // that loading does not look like a change by the user.
    filling_ = true;
    if (config_.outputCRSOptional)
        outputCRSLine->setUseEntity(currentParms_.useOutputCRS);
    ApplyWGS84Transformation->setChecked(currentParms_.applyWGS84Transformation);
    if (config_.showShortNames) {
        InputCRSId->setText(QString::fromStdString(currentParms_.inputCRSId));
        OutputCRSId->setText(QString::fromStdString(currentParms_.outputCRSId));
    }

    // The old user database may be freed with the old context in the next step, so the frame stops
    // observing it first.
    if (observedUserDB_ != nullptr)
        observedUserDB_->removeObserver(this);
    observedUserDB_ = nullptr;
    renewGeodeticContext();

    // A database that failed to open is treated like an absent one, so the lines receive null for
    // it.
    auto usable = [](EPSG_DB* db) { return db != nullptr && !db->hasError() ? db : nullptr; };
    EPSG_DB* reference = usable(geodeticContext_->referenceDB.get());
    EPSG_DB* user = usable(geodeticContext_->userDB.get());
    EPSG_DB* working = usable(geodeticContext_->workingDB);
    for (TEPSG_EntitySelectionFrame* line :
         {inputCRSLine, outputCRSLine, transformationLine, inputWGS84Line, outputWGS84Line})
        line->setDatabases(reference, user, working);

    // Fills the lists once with the new databases. The test for an empty working database below
    // depends on the item count of the input line.
    refreshCRSLines();
    if (user != nullptr) {
        user->addObserver(this);
        observedUserDB_ = user;
    }

    if (workingDB_ != nullptr) {
        inputCRSLine->selectDatabaseKind(currentParms_.inputCRSDBKind);
        // A working database without a CRS to offer (a new project's): the
        // lines with nothing chosen yet start on the reference database.
        const bool startOnReference = reference != nullptr && currentParms_.inputCRSDBKind == 2 &&
                                      inputCRSLine->listMediator().itemCount() == 0;
        // Turns kind 2 into kind 0 only for a line without a code. When starting on the reference
        // database, code 0 with kind 2 gives 0, code 32632 with kind 2 stays 2, and code 0 with
        // kind 1 stays 1.
        const auto kindOf = [startOnReference](int code, int kind) {
            return startOnReference && code == 0 && kind == 2 ? 0 : kind;
        };
        inputCRSLine->selectDatabaseKind(kindOf(currentParms_.inputCRSCode, currentParms_.inputCRSDBKind));
        outputCRSLine->selectDatabaseKind(kindOf(currentParms_.outputCRSCode, currentParms_.outputCRSDBKind));
        transformationLine->selectDatabaseKind(
            kindOf(currentParms_.transformationCode, currentParms_.transformationDBKind));
        inputWGS84Line->selectDatabaseKind(
            kindOf(currentParms_.inputWGS84OpCode, currentParms_.inputWGS84OpDBKind));
        outputWGS84Line->selectDatabaseKind(
            kindOf(currentParms_.outputWGS84OpCode, currentParms_.outputWGS84OpDBKind));
        // The lists are filled again for the database kinds just selected, and only then are the
        // codes set. The CRS codes come before the transformations, because fillTransformations
        // chooses its filters and visible panels from the chosen CRSs.
        refreshCRSLines();
        if (currentParms_.inputCRSCode != 0)
            inputCRSLine->setCode(currentParms_.inputCRSCode);
        if (currentParms_.outputCRSCode != 0)
            outputCRSLine->setCode(currentParms_.outputCRSCode);
        fillTransformations(currentParms_.transformationCode, currentParms_.inputWGS84OpCode,
                            currentParms_.outputWGS84OpCode);
        // Logs the CRSs the lines actually resolved to, not the requested codes; a line that
        // resolves to no CRS is not logged.
        if (logger_ != nullptr) {
            if (const auto* crs = Domain::chosenCRS({inputCRSLine->database(), inputCRSLine->code()}))
                logger_->log("Input CRS set to " + crs->labelWithEPSGCode(" "), 0);
            if (const auto* crs =
                    Domain::chosenCRS({outputCRSLine->database(), outputCRSLine->code()}))
                logger_->log("Output CRS set to " + crs->labelWithEPSGCode(" "), 0);
        }
    }
    filling_ = false;
}

// Leaves geodeticContext_ valid for the current working database and input CRS. It either keeps
// the old context or builds a new one, and a new one takes over the open reference and user
// databases when nobody else uses them.
void TMultiCRSSelectionFrame::renewGeodeticContext()
{
    std::error_code ec;
    // The overload with an error code does not throw; a path that cannot be examined counts as no
    // user file.
    const bool userFile = std::filesystem::is_regular_file(Domain::EPSG::userDBPath(dataFolder_), ec);
    std::shared_ptr<Domain::EPSG::EPSG_ModuleData> old = std::move(geodeticContext_);
    // A record of buildEPSGParms (a run) shares the context and reads its
    // databases: while it does, the context stays as it is, and it serves
    // on when nothing it was made from has changed.
    const bool shared = old && old.use_count() > 1;
    // A shared context is reused only if no database change was reported and the input CRS code
    // and working database are the same. A user file that appeared after the context was made
    // without a user database also forces a new one.
    if (shared && !contextStale_ && contextInputCRSCode_ == currentParms_.inputCRSCode &&
        old->workingDB == workingDB_ && (old->userDB || !userFile)) {
        geodeticContext_ = std::move(old);
        if (workingDB_ != nullptr) {
            // Removing before adding keeps the frame registered once, however often the context is
            // renewed.
            workingDB_->removeObserver(this);
            workingDB_->addObserver(this);
        }
        return;
    }
    Domain::EPSG::EPSG_ModuleData::Setup setup;
    setup.projectCRSCode = currentParms_.inputCRSCode;
    setup.dataFolder = dataFolder_;
    setup.skipCoreRows = true;
    setup.workingDB = workingDB_;
    // The reference and user databases of a context nothing else holds go
    // on into the new one, so that the windows open on them (the CRS
    // manager and its inspectors) stay open.
    if (!shared && old && old->userDB && !old->userDB->hasError())
        setup.userDB = std::move(old->userDB);
    else
        setup.openUserDB = userFile;
    // Moving a database out empties the old context, which is allowed only when it is not shared:
    // a run still reading it would lose its database. A missing database, or one with an error, is
    // opened afresh.
    if (!shared && old && old->referenceDB && !old->referenceDB->hasError())
        setup.referenceDB = std::move(old->referenceDB);
    else
        setup.openReferenceDB = true;
    auto context = std::make_shared<Domain::EPSG::EPSG_ModuleData>(std::move(setup));
    if (workingDB_ != nullptr) {
        workingDB_->removeObserver(this);
        workingDB_->addObserver(this);
    }
    // The lines keep only texts; they get the databases after this.
    old.reset();
    context->loadProjectGeodesy();
    // The input code is remembered and the stale mark cleared only now, when the new context is in
    // place. The reuse test of the next call compares against these values.
    geodeticContext_ = std::move(context);
    contextInputCRSCode_ = currentParms_.inputCRSCode;
    contextStale_ = false;
}

void TMultiCRSSelectionFrame::refreshCRSLines()
{
    inputCRSLine->refreshList();
    outputCRSLine->refreshList();
    // The transformation list and its visibility depend on the chosen CRSs, so it follows the two
    // CRS lists. The zeros mean that no particular operation is asked for.
    fillTransformations(0, 0, 0);
}

// Brings the CRS lines, short names, legends and Edit button in line with edit mode. The
// transformation controls have their own enabling in fillTransformations, so a change of edit mode
// needs both calls.
void TMultiCRSSelectionFrame::updateEditState()
{
    // A lost working database overrides edit mode. This also covers a frame that is not editable,
    // whose editing_ stays true after the loss.
    const bool editing = editing_ && !workingDBLost_;
    inputCRSLine->setReadOnly(!editing);
    outputCRSLine->setReadOnly(!editing);
    InputCRSId->setVisible(editing && config_.showShortNames);
    InputCRSIdSavedPanel->setVisible(!editing);
    // The saved panels show a copy of the edit's text, taken at this moment. A change to the edits
    // from code shows up there after the next call.
    InputCRSIdSavedLabel->setText(InputCRSId->text());
    showDBs(CRSDBImagePanel, editing);
    showDBs(TransformationDBImagePanel, editing);
    if (config_.outputCRSOptional) {
        // Copies the use flag from the line into currentParms_, where outputCRSInUse() reads it.
        currentParms_.useOutputCRS = outputCRSLine->useEntity();
        const bool used = currentParms_.useOutputCRS;
        OutputCRSId->setVisible(editing && config_.showShortNames && used);
        OutputCRSIdLabel->setVisible(config_.showShortNames && used);
        OutputCRSIdSavedPanel->setVisible(!editing && used);
    } else {
        OutputCRSId->setVisible(editing && config_.showShortNames);
        OutputCRSIdLabel->setVisible(editing && config_.showShortNames);
        OutputCRSIdSavedPanel->setVisible(!editing);
    }
    OutputCRSIdSavedLabel->setText(OutputCRSId->text());
    EditButton->setEnabled(!workingDBLost_);
}

// ---------------------------------------------------------------------------
// The rules.

bool TMultiCRSSelectionFrame::outputCRSInUse() const
{
    // Reads the flag in currentParms_, not the line itself. After the user switches the output
    // line, the flag must be copied over before any rule is evaluated.
    return !config_.outputCRSOptional || currentParms_.useOutputCRS;
}

// The rules themselves are Domain functions. These wrappers describe the current choice of the
// lines anew at each call, so no result is cached and the answer changes as soon as a line does.
bool TMultiCRSSelectionFrame::transformationRequired() const
{
    return Domain::transformationRequired(
        Domain::describeChoice({inputCRSLine->database(), inputCRSLine->code()}),
        Domain::describeChoice({outputCRSLine->database(), outputCRSLine->code()}),
        outputCRSInUse(), config_.alwaysShowTransformation);
}

bool TMultiCRSSelectionFrame::wgs84RouteAvailable() const
{
    return Domain::wgs84RouteAvailable(
        Domain::describeChoice({inputCRSLine->database(), inputCRSLine->code()}),
        Domain::describeChoice({outputCRSLine->database(), outputCRSLine->code()}),
        outputCRSInUse());
}

bool TMultiCRSSelectionFrame::inputCRSNeedsLink() const
{
    return Domain::crsNeedsLink(
        Domain::describeChoice({inputCRSLine->database(), inputCRSLine->code()}),
        Domain::describeOperationChoice({transformationLine->database(), transformationLine->code()}));
}

bool TMultiCRSSelectionFrame::outputCRSNeedsLink() const
{
    return Domain::crsNeedsLink(
        Domain::describeChoice({outputCRSLine->database(), outputCRSLine->code()}),
        Domain::describeOperationChoice({transformationLine->database(), transformationLine->code()}));
}

// Decides between three states: a direct transformation, the optional route through WGS 84, or no
// transformation at all. It then shows and fills the lines that fit. A code of 0 means that no
// code is set on that line.
void TMultiCRSSelectionFrame::fillTransformations(int transformationCode, int inputWGS84Code,
                                                  int outputWGS84Code)
{
    const bool editing = editing_ && !workingDBLost_;
    transformationLine->setReadOnly(!editing);
    inputWGS84Line->setReadOnly(!editing);
    outputWGS84Line->setReadOnly(!editing);
    // What changes the choice of transformation waits for edit mode, as
    // the lines do.
    for (QWidget* control : std::initializer_list<QWidget*>{ShowMatchingTransformations, ShowAllTransformations,
                                                            NewTransformationButton, ApplyWGS84Transformation})
        control->setEnabled(editing);
    const Domain::ChosenCRS in =
        Domain::describeChoice({inputCRSLine->database(), inputCRSLine->code()});
    const Domain::ChosenCRS out =
        Domain::describeChoice({outputCRSLine->database(), outputCRSLine->code()});
    // The filters work on base CRS codes. A choice that does not exist counts as 0, which the
    // tests below treat as unknown.
    const int inBase = in.exists ? in.baseCode : 0;
    const int outBase = out.exists ? out.baseCode : 0;
    // Hidden first and shown again only on the WGS 84 route, so the early returns need not deal
    // with it.
    ApplyWGS84Transformation->hide();

    if (transformationRequired()) {
        TransformationGroupBox->show();
        TransformationSelectionPanel->show();
        ShowMatchingTransformations->show();
        ShowAllTransformations->show();
        TransformationWGS84InputSelectionPanel->hide();
        TransformationWGS84OutputSelectionPanel->hide();
        // Both base codes being EPSG codes asks for operations between exactly these two. With
        // 4277 for the input and none for the output, the filter asks for operations that have
        // 4277 at either end. With neither, matching stays default-constructed.
        Domain::EPSG::Filter matching;
        bool matchingOnly = false;
        if (ShowMatchingTransformations->isChecked()) {
            const bool inEPSG = inBase != 0 && Domain::EPSG::isEPSGCode(inBase);
            const bool outEPSG = outBase != 0 && Domain::EPSG::isEPSGCode(outBase);
            if (inEPSG && outEPSG)
                matching = Domain::EPSG::FilterCoordOpBySourceAndTargetCRS(inBase, outBase);
            else if (inEPSG)
                matching = Domain::EPSG::FilterCoordOpBySourceOrTargetCRS(inBase);
            else if (outEPSG)
                matching = Domain::EPSG::FilterCoordOpBySourceOrTargetCRS(outBase);
            // True only if a filter by CRS was really built. Otherwise a single entry in the list
            // says nothing about fitting the chosen CRSs, and it is not chosen automatically.
            matchingOnly = inEPSG || outEPSG;
        }
        const Domain::EPSG::CombinedFilter filter(
            Domain::EPSG::SimpleFilter(Domain::EPSG::SimpleFilter::NO_BIN_GRID_METHOD),
            Domain::EPSG::SimpleFilter(Domain::EPSG::SimpleFilter::DATUM_OPERATIONS), matching);
        // A code is set after the filter, when the list is the one it has to be found in. Choosing
        // a single entry comes last, because it must not replace a code that was just restored.
        if (transformationLine->database() != nullptr) {
            transformationLine->setFilter(filter);
            if (transformationCode != 0)
                transformationLine->setCode(transformationCode);
            if (matchingOnly)
                chooseOnlyEntry(transformationLine);
        } else {
            transformationLine->refreshList();
        }
        // Comes after the selection is settled, since the panel depends on the chosen operation.
        updateLinkPanel();
        return;
    }

    // No direct transformation is needed from here on. The group is hidden first and comes back
    // only if the WGS 84 route is both available and ticked.
    TransformationGroupBox->hide();
    TransformationLinkPanel->hide();
    if (!wgs84RouteAvailable())
        return;
    ApplyWGS84Transformation->show();
    if (!ApplyWGS84Transformation->isChecked())
        return;
    TransformationGroupBox->show();
    TransformationSelectionPanel->hide();
    ShowMatchingTransformations->hide();
    ShowAllTransformations->hide();
    TransformationWGS84InputSelectionPanel->show();
    TransformationWGS84OutputSelectionPanel->show();
    // Fills one half of the route with operations from the base CRS to WGS 84. The output half is
    // also filtered with its base CRS as source and 4326 as target, not the other way round.
    auto fillWGS84 = [](TEPSG_EntitySelectionFrame* line, int base, int code) {
        if (line->database() != nullptr) {
            line->setFilter(Domain::EPSG::FilterCoordOpBySourceAndTargetCRS(base, kWGS84Code));
            if (code != 0)
                line->setCode(code);
            chooseOnlyEntry(line);
        } else {
            line->refreshList();
        }
    };
    fillWGS84(inputWGS84Line, inBase, inputWGS84Code);
    fillWGS84(outputWGS84Line, outBase, outputWGS84Code);
}

void TMultiCRSSelectionFrame::chooseOnlyEntry(TEPSG_EntitySelectionFrame* line)
{
    // Acts only on a line with nothing chosen, so a user's choice stays. An index set from code
    // needs the explicit updateControls call to refresh the rest of the line.
    if (line->code() == 0 && line->listMediator().itemCount() == 1) {
        line->listMediator().setItemIndex(0);
        line->updateControls();
    }
}

// Shows the link rows only if both CRSs have a base CRS, both need a link to the chosen operation,
// and the operation's method is reversible. The tests on t and its method come before the access
// to reverseOp, because either can be null.
void TMultiCRSSelectionFrame::updateLinkPanel()
{
    const Domain::EPSG::CoordRefSys* in =
        Domain::chosenCRS({inputCRSLine->database(), inputCRSLine->code()});
    const Domain::EPSG::CoordRefSys* out =
        Domain::chosenCRS({outputCRSLine->database(), outputCRSLine->code()});
    const Domain::EPSG::CoordOp* t =
        Domain::chosenOperation({transformationLine->database(), transformationLine->code()});
    const bool show = in != nullptr && out != nullptr && in->baseCRSCode != 0 &&
                      out->baseCRSCode != 0 && inputCRSNeedsLink() && outputCRSNeedsLink() &&
                      t != nullptr && t->method != nullptr && t->method->reverseOp;
    TransformationLinkPanel->setVisible(show);
    if (!show)
        return;
    auto name = [](const Domain::EPSG::CoordRefSys* crs) {
        return crs != nullptr ? QString::fromStdString(crs->name) : QString();
    };
    // The codes come from the operation itself, so they are shown even when the CRS object was not
    // resolved; the name is then empty.
    SourceCRSCode->setText(QString::number(t->sourceCRSCode));
    SourceCRSName->setText(name(t->sourceCRS));
    TargetCRSCode->setText(QString::number(t->targetCRSCode));
    TargetCRSName->setText(name(t->targetCRS));
}

void TMultiCRSSelectionFrame::SourceCRSLinkChange()
{
    // The two ends must stand for different CRSs. Choosing Output CRS (1) for the source sets the
    // target to Input CRS (0), and the other way round.
    targetCRSLinkMediator_->setItemIndex(sourceCRSLinkMediator_->itemIndex() == 0 ? 1 : 0);
}

void TMultiCRSSelectionFrame::TargetCRSLinkChange()
{
    sourceCRSLinkMediator_->setItemIndex(targetCRSLinkMediator_->itemIndex() == 0 ? 1 : 0);
}

// ---------------------------------------------------------------------------
// Edit, Save, Cancel.

void TMultiCRSSelectionFrame::EditButtonClick()
{
    if (!config_.editable || workingDBLost_)
        return;
    if (!editing_) {
        editing_ = true;
        EditButton->setText(QStringLiteral("Save"));
        CancelButton->show();
    } else {
        // Checked before the import, so that a selection with an unsupported projection is refused
        // before anything is copied into the working database.
        if (!projectionsSupported())
            return;  // stays in edit mode, nothing copied; told which method
        if (config_.importOnSave && !importSelectionIntoWorkingDB())
            return;  // stays in edit mode; the error was shown
        editing_ = false;
        EditButton->setText(QStringLiteral("Edit"));
        CancelButton->hide();
        selectionSaved_ = true;
        notifyObserver(true);
    }
    // Applies the new mode to the CRS lines and then to the transformation controls; each call
    // covers only its own part.
    updateEditState();
    fillTransformations(0, 0, 0);
}

bool TMultiCRSSelectionFrame::projectionsSupported()
{
    // An output CRS that is switched off is replaced by null and skipped, so its projection cannot
    // block saving.
    for (TEPSG_EntitySelectionFrame* line : {inputCRSLine, outputCRSInUse() ? outputCRSLine : nullptr}) {
        if (line == nullptr)
            continue;
        const std::string text =
            Domain::EPSG::unsupportedProjectionText(Domain::chosenCRS({line->database(), line->code()}));
        if (!text.empty()) {
            // The message begins with the caption of the line, which tells the user whether the
            // input or the output CRS is meant.
            showError(line->EntityLabel->text().toStdString() + " " + text + ".\n\nThe selection was not saved.");
            return false;
        }
    }
    return true;
}

void TMultiCRSSelectionFrame::CancelButtonClick()
{
    // Edit mode is left before the reload, because reloadSelection calls fillTransformations,
    // which sets the controls by editing_. savedParms_ holds what setParms or clearParms last
    // stored.
    editing_ = false;
    selectionSaved_ = false;
    EditButton->setText(QStringLiteral("Edit"));
    CancelButton->hide();
    currentParms_ = savedParms_;
    reloadSelection();
    updateEditState();
}

// Copies the chosen entities that are not yet in the working database into it and points their
// lines at the copies. Without a context or a working database there is nothing to copy to, and
// this counts as success.
bool TMultiCRSSelectionFrame::importSelectionIntoWorkingDB()
{
    if (!geodeticContext_ || workingDB_ == nullptr)
        return true;
    struct Item {
        TEPSG_EntitySelectionFrame* line;
        EntityType type;
        int code = 0;
    } items[] = {{inputCRSLine, EntityType::CRS},
                 {outputCRSLine, EntityType::CRS},
                 {transformationLine, EntityType::CoordOp},
                 {inputWGS84Line, EntityType::CoordOp},
                 {outputWGS84Line, EntityType::CoordOp}};
    // The copies notify the working database's observers; the lines are
    // put right once at the end, by code, not by list position.
    importing_ = true;
    bool ok = true;
    for (Item& item : items) {
        // The code is noted before the test on ok, so that after a failure the remaining lines
        // still have their codes for the restoring step below.
        item.code = item.line->code();
        // Kind 2 is the working database: an entity chosen there needs no copy.
        if (!ok || item.line->databaseKind() == 2)
            continue;
        int copied = 0;
        if (!importLineIntoWorkingDB(item.line, item.type, copied)) {
            ok = false;
            showError("Unable to copy " + item.line->EntityLabel->text().toStdString() +
                          " code " + std::to_string(item.code) +
                          " into the working database.\n\nThe selection was not saved.");
            continue;
        }
        // A copy can have another code than its source, so the new one is selected below. Zero
        // means the line had nothing chosen, and its database kind stays as it is.
        if (copied != 0) {
            item.code = copied;
            item.line->selectDatabaseKind(2);
        }
    }
    importing_ = false;
    // Refilling the lists after the import must not reach the observer as a user's change. This
    // part also runs after a failure, so the lists are valid again in both cases.
    filling_ = true;
    inputCRSLine->refreshList();
    outputCRSLine->refreshList();
    // The CRS codes are set before fillTransformations, which builds its filters from them.
    inputCRSLine->setCode(items[0].code);
    outputCRSLine->setCode(items[1].code);
    fillTransformations(items[2].code, items[3].code, items[4].code);
    // Hidden lines are not refilled by fillTransformations: select their
    // codes as well.
    for (const Item& item : items) {
        if (item.code != 0)
            item.line->setCode(item.code);
    }
    filling_ = false;
    return ok;
}

// Returns false when the line has a code but no database, or when the importer returns 0. On
// success newCode is the code in the working database; for a line with nothing chosen it is left
// untouched.
bool TMultiCRSSelectionFrame::importLineIntoWorkingDB(TEPSG_EntitySelectionFrame* line,
                                                      EntityType type, int& newCode)
{
    EPSG_DB* source = line->database();
    const int code = line->code();
    if (code == 0)
        return true;  // nothing chosen, nothing to copy
    if (source == nullptr)
        return false;
    Domain::EPSG::Importer importer(source, workingDB_);
    newCode = importer.importEntity(code, type);
    return newCode != 0;
}

void TMultiCRSSelectionFrame::notifyObserver(bool saved)
{
    // Drops notifications during loading. The flag passed on is true for a completed save and
    // false for an edit in progress.
    if (filling_ || observer_ == nullptr)
        return;
    observer_->crsSelectionChanged(saved);
}

// ---------------------------------------------------------------------------

void TMultiCRSSelectionFrame::setParms(const MultiCRSSelectionFrameParms& parms, EPSG_DB* database)
{
    // Must run before workingDB_ is replaced, or the frame would stay registered with the previous
    // database.
    stopObserving();
    currentParms_ = savedParms_ = parms;
    selectionSaved_ = false;
    // A new database ends the lost state, so the Edit button becomes usable again in
    // updateEditState.
    workingDBLost_ = false;
    workingDB_ = database;
    reloadSelection();
    updateEditState();
}

void TMultiCRSSelectionFrame::clearParms()
{
    currentParms_ = savedParms_ = MultiCRSSelectionFrameParms();
    selectionSaved_ = false;
    workingDBLost_ = false;
    // The reload runs without a working database, so no codes are restored. The user database's
    // observer is handled inside reloadSelection.
    detachWorkingDB();
    reloadSelection();
    updateEditState();
}

// Unlike stopObserving, this also forgets the database. The frame does not own it, so nothing is
// closed here.
void TMultiCRSSelectionFrame::detachWorkingDB()
{
    if (workingDB_ != nullptr)
        workingDB_->removeObserver(this);
    workingDB_ = nullptr;
}

// Reads the lines into currentParms_ and returns a copy. Without short names shown, the two ids
// keep the values given to setParms.
MultiCRSSelectionFrameParms TMultiCRSSelectionFrame::getParms()
{
    if (config_.showShortNames) {
        currentParms_.inputCRSId = InputCRSId->text().toStdString();
        currentParms_.outputCRSId = OutputCRSId->text().toStdString();
    }
    currentParms_.inputCRSCode = inputCRSLine->code();
    currentParms_.inputCRSDBKind = inputCRSLine->databaseKind();
    currentParms_.outputCRSCode = outputCRSLine->code();
    currentParms_.outputCRSDBKind = outputCRSLine->databaseKind();
    currentParms_.transformationCode = transformationLine->code();
    currentParms_.transformationDBKind = transformationLine->databaseKind();
    currentParms_.inputWGS84OpCode = inputWGS84Line->code();
    currentParms_.inputWGS84OpDBKind = inputWGS84Line->databaseKind();
    currentParms_.outputWGS84OpCode = outputWGS84Line->code();
    currentParms_.outputWGS84OpDBKind = outputWGS84Line->databaseKind();
    if (config_.outputCRSOptional)
        currentParms_.useOutputCRS = outputCRSLine->useEntity();
    currentParms_.applyWGS84Transformation = ApplyWGS84Transformation->isChecked();
    return currentParms_;
}

// Takes a snapshot of the lines for the Domain code, as pairs of database and code. Hidden lines
// are included, and the flags tell which of them count.
Domain::MultiCRSSelectionChoices TMultiCRSSelectionFrame::choices() const
{
    Domain::MultiCRSSelectionChoices c;
    c.inputCRS = {inputCRSLine->database(), inputCRSLine->code()};
    c.outputCRS = {outputCRSLine->database(), outputCRSLine->code()};
    c.transformation = {transformationLine->database(), transformationLine->code()};
    c.inputWGS84 = {inputWGS84Line->database(), inputWGS84Line->code()};
    c.outputWGS84 = {outputWGS84Line->database(), outputWGS84Line->code()};
    c.alwaysShowTransformation = config_.alwaysShowTransformation;
    c.outputCRSInUse = outputCRSInUse();
    c.applyWGS84Transformation = ApplyWGS84Transformation->isChecked();
    // Index 1 is Output CRS in the list set by createMediators. The target needs no flag of its
    // own, as it is kept opposite.
    c.sourceLinkedToOutput = sourceCRSLinkMediator_->itemIndex() == 1;
    c.dataFolder = dataFolder_;
    // The plain pointer is for access, while keepAlive holds a share of the context. That share
    // makes the use count exceed 1 in renewGeodeticContext, which then leaves the databases in
    // place.
    c.context = geodeticContext_.get();
    c.keepAlive = geodeticContext_;
    return c;
}

bool TMultiCRSSelectionFrame::buildEPSGParms(Domain::MultiCRSSelectionEPSGParms& parms,
                                             std::string& error)
{
    // A transformation saved in the manager after this point is no longer taken over into the
    // selection.
    newTransformationArmed_ = false;
    return Domain::buildMultiCRSSelectionEPSGParms(choices(), parms, error);
}

// ---------------------------------------------------------------------------
// Notifications.

void TMultiCRSSelectionFrame::entitiesChanged(EntityType type)
{
    // During an import the lists would be refilled after each copied entity;
    // importSelectionIntoWorkingDB does this once at the end.
    if (importing_)
        return;
    if (type == EntityType::CRS)
        refreshCRSLines();
    else if (type == EntityType::CoordOp)
        fillTransformations(0, 0, 0);
}

void TMultiCRSSelectionFrame::databaseChanged()
{
    // The context's entities may have left the caches with the change.
    contextStale_ = true;
    entitiesChanged(EntityType::CRS);
    entitiesChanged(EntityType::CoordOp);
}

void TMultiCRSSelectionFrame::databaseClosed()
{
    // Only the working database closes under the frame: the context's own
    // databases are let go before the context.
    EPSG_DB* closing = workingDB_;
    // Clears workingDB_, which is why the pointer was saved above: the lines and the context still
    // have to be compared with it.
    detachWorkingDB();
    if (closing == nullptr)
        return;
    // All five lines are told, including hidden ones, so that none is left with a pointer to the
    // closing database.
    for (TEPSG_EntitySelectionFrame* line :
         {inputCRSLine, outputCRSLine, transformationLine, inputWGS84Line, outputWGS84Line})
        line->forgetDatabase(closing);
    // The context may already belong to another working database; then its contents are left
    // alone.
    if (geodeticContext_ && geodeticContext_->workingDB == closing) {
        // Everything the context read from it goes with it.
        geodeticContext_->workingDB = nullptr;
        geodeticContext_->projectCRS = nullptr;
        geodeticContext_->baseGeographicCRS = nullptr;
        geodeticContext_->wgs84CRS2D = nullptr;
        geodeticContext_->wgs84CRS3D = nullptr;
        geodeticContext_->projection.reset();
    }
    // Stays set until setParms or clearParms is called. Until then EditButtonClick returns at once
    // and the controls stay read-only.
    workingDBLost_ = true;
    // An editable frame drops out of edit mode. One that is not editable keeps editing_ set, since
    // it has no Edit button to get back with.
    editing_ = !config_.editable ? editing_ : false;
    EditButton->setText(QStringLiteral("Edit"));
    CancelButton->hide();
    for (TEPSG_EntitySelectionFrame* line :
         {inputCRSLine, outputCRSLine, transformationLine, inputWGS84Line, outputWGS84Line})
        line->setReadOnly(true);
    updateEditState();
}

// A CRS saved in the manager does not change the selection; only a transformation is taken over,
// in newTransformationSaved.
void TMultiCRSSelectionFrame::newCRSSaved(int /*dbKind*/, int /*code*/) {}

// Takes over a transformation only if it was asked for with the New Transformation button. The
// database kind is selected first, so that the code is set in the list of the right database.
// Disarming afterwards limits this to one saved transformation per click.
void TMultiCRSSelectionFrame::newTransformationSaved(int dbKind, int code)
{
    if (!newTransformationArmed_)
        return;
    transformationLine->selectDatabaseKind(dbKind);
    fillTransformations(code, 0, 0);
    newTransformationArmed_ = false;
}

void TMultiCRSSelectionFrame::entityChanged(EntityType type)
{
    if (type == EntityType::CRS) {
        // Has to come first: it copies the use flag of the output line into currentParms_, and
        // fillTransformations depends on that flag.
        updateEditState();
        fillTransformations(0, 0, 0);
    } else if (type == EntityType::CoordOp) {
        fillTransformations(0, 0, 0);
    }
}

void TMultiCRSSelectionFrame::useEntityChanged(bool used)
{
    if (filling_ || !config_.showShortNames)
        return;
    OutputCRSId->setVisible(used);
    OutputCRSIdLabel->setVisible(used);
    currentParms_.useOutputCRS = used;
    fillTransformations(0, 0, 0);
}

void TMultiCRSSelectionFrame::ApplyWGS84TransformationClick()
{
    fillTransformations(0, 0, 0);
}

void TMultiCRSSelectionFrame::CRSManagerButtonClick()
{
    if (!geodeticContext_)
        return;
    // The pointers are passed without a check for errors and may be null. An already open form
    // ignores them and is only brought to the front.
    crsManagerMediator_->showCRSManager(geodeticContext_->referenceDB.get(), geodeticContext_->userDB.get(),
                                        geodeticContext_->workingDB);
}

void TMultiCRSSelectionFrame::NewTransformationButtonClick()
{
    if (!geodeticContext_)
        return;
    CRSManagerButtonClick();
    // The form must exist before a page can be shown. Arming comes last and makes
    // newTransformationSaved accept the next transformation saved.
    crsManagerMediator_->showCRSManagerPage(4);
    newTransformationArmed_ = true;
}

}  // namespace Gui
