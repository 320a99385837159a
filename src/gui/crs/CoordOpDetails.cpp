/*
 * Shows one coordinate operation of the EPSG database in a form and writes the edited controls
 * back. The constructor builds the rows, then the list mediators, then the connections, and last
 * loads the operation, as each stage uses what the one before made. op_ points to the database's
 * cached operation and stays untouched while the user edits; saveEntity writes a separate copy
 * within a transaction. The type decides the layout: a conversion hides the CRS rows, and a
 * concatenated operation shows its steps, whose method and parameters appear read-only below. The
 * method in turn decides the grid's rows and whether the unit rows are shown.
 */
#include "gui/crs/CoordOpDetails.h"

#include "db/SQLiteTransaction.h"
#include "epsgdb/EPSG_DB.h"
#include "epsg/model/Area.h"
#include "epsg/model/CoordOp.h"
#include "epsg/model/CoordOpMethod.h"
#include "epsg/model/CoordOpParm.h"
#include "epsg/model/CoordOpParmVal.h"
#include "epsg/model/CoordRefSys.h"
#include "epsg/model/EPSGUtils.h"
#include "epsg/model/Extent.h"
#include "epsg/model/ParameterDomain.h"
#include "epsg/model/SupportedMethods.h"
#include "epsg/model/UOM.h"
#include "crsservices/CRSManager.h"
#include "foundation/StringUtils.h"
#include "gui/common/InputDialogs.h"
#include "gui/common/MessageDialogs.h"
#include "gui/common/ModalRunner.h"
#include "gui/common/WaitCursor.h"
#include "gui/crs/DetailFormFactory.h"
#include "gui/crs/DetailFormParts.h"
#include "gui/crs/DetailFormRules.h"
#include "gui/crs/EntityFrameParts.h"
#include "gui/crs/EntityIDFrame.h"
#include "gui/crs/EntityMetaFrame.h"
#include "gui/crs/EntitySearchDialog.h"
#include "gui/crs/EPSGListMediators.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <cstdio>

namespace Gui {

using Domain::EPSG::EntityType;

namespace {

// Shared by the panels, each of which has a grid layout of its own, so that the fields line up
// from panel to panel.
constexpr int kLabelWidth = 110;
// Property of the ParmUnit combo holding the code of the unit in which the row's value is written
// now; ParmUnitChange converts from that unit.
constexpr const char* kUnitTagProperty = "unitTag";

// The code is kept under Qt::UserRole. An item made without it returns 0 from parameterCodeAt and
// unitCodeAt, which is how a row without a unit is recognised. The grid owns the item once it is
// set.
QTableWidgetItem* gridItem(const std::string& text, int code, bool withCode)
{
    auto* item = new QTableWidgetItem(QString::fromStdString(text));
    if (withCode)
        item->setData(Qt::UserRole, code);
    return item;
}

}  // namespace

// The order matters: registerLinksAndControls needs the buttons of the button bar,
// connectDetailButtons captures the mediators' pointers, and showOperation fills lists through the
// mediators. When the code yields no operation, the form stays built but empty.
TCoordOpDetails::TCoordOpDetails(QWidget* owner, int code, int top, int left, Domain::EPSG::EPSG_DB* database)
    : DBForm(owner, database, EntityType::CoordOp)
{
    setObjectName(QStringLiteral("TCoordOpDetails"));
    const FormSkeleton skeleton =
        makeFormSkeleton(this, QStringLiteral("Coord Operation Details"), 600, 720, 500, 620);
    EditPanel = skeleton.editPanel;
    EntityIdPanel = skeleton.idPanel;
    buildTypeAndCRSRows(skeleton.edit);
    buildRecordRows(skeleton.edit);
    buildStepRow(skeleton.edit);
    buildMethodAndUnitRows(skeleton.edit);
    buildParameterGrid(skeleton.edit);
    buildButtonBar(skeleton.root);

    placeForm(top, left);
    setEditPanel(EditPanel);
    registerLinksAndControls(database != nullptr && database->isCurrentModel());
    makeListMediators();
    connectEditing();
    connectDetailButtons();
    connectParameterGrid();
    showOperation(code);
}

void TCoordOpDetails::buildTypeAndCRSRows(QVBoxLayout* edit)
{
    QGridLayout* grid = nullptr;
    QWidget* typePanel = formPanel(EditPanel, grid, kLabelWidth);
    // Disabled, yet more than a display: shownType reads the operation type back from this text.
    Type = new QLineEdit(typePanel);
    Type->setReadOnly(true);
    Type->setEnabled(false);
    addFormRow(grid, QStringLiteral("Type:"), Type);
    edit->addWidget(typePanel);

    // The CRS rows have a panel of their own so that fillControls can hide them together for a
    // conversion.
    CRSPanel = formPanel(EditPanel, grid, kLabelWidth);
    SourceCRS = formCombo(CRSPanel);
    SelectSourceCRSButton = searchButton(CRSPanel, QStringLiteral("Source Coordinate Reference System Details"));
    SourceCRSBtn = detailButton(CRSPanel, QStringLiteral("Source Coordinate Reference System Details"));
    addFormRow(grid, QStringLiteral("Source CRS:"), SourceCRS, SelectSourceCRSButton, SourceCRSBtn);
    TargetCRS = formCombo(CRSPanel);
    SelectTargetCRSButton = searchButton(CRSPanel, QStringLiteral("Source Coordinate Reference System Details"));
    TargetCRSBtn = detailButton(CRSPanel, QStringLiteral("Target Coordinate Reference System Details"));
    addFormRow(grid, QStringLiteral("Target CRS:"), TargetCRS, SelectTargetCRSButton, TargetCRSBtn);
    edit->addWidget(CRSPanel);
}

void TCoordOpDetails::buildRecordRows(QVBoxLayout* edit)
{
    QGridLayout* grid = nullptr;
    QWidget* middle = formPanel(EditPanel, grid, kLabelWidth);
    Version = new QLineEdit(middle);
    Version->setMaxLength(24);
    addFormRow(grid, QStringLiteral("Version:"), Version);
    Extent = formCombo(middle);
    ExtentBtn = detailButton(middle, QStringLiteral("Extent Details"));
    // Kept because fillControls renames the label to "Area of Use:" when the database does not
    // have the current model.
    ExtentLabel = addFormRow(grid, QStringLiteral("Extent:"), Extent, ExtentBtn);
    Scope = new QPlainTextEdit(middle);
    Scope->setMaximumHeight(60);
    Scope->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // QPlainTextEdit has no length limit of its own, unlike the line edit used for the version.
    limitMemoLength(Scope, 254);
    addFormRow(grid, QStringLiteral("Scope:"), Scope);
    edit->addWidget(middle);
    // Stays empty until showOperation puts the metadata frame into it, as the frame needs the
    // loaded operation.
    EntityMetaPanel = new QWidget(EditPanel);
    edit->addWidget(EntityMetaPanel);
    auto* bevel = new QFrame(EditPanel);
    bevel->setFrameShape(QFrame::HLine);
    bevel->setFrameShadow(QFrame::Sunken);
    edit->addWidget(bevel);
}

void TCoordOpDetails::buildStepRow(QVBoxLayout* edit)
{
    QGridLayout* grid = nullptr;
    StepPanel = formPanel(EditPanel, grid, kLabelWidth);
    Step = formCombo(StepPanel);
    StepBtn = detailButton(StepPanel, QStringLiteral("Source Coordinate Operation Details"));
    AddStepBtn = new QPushButton(QStringLiteral("+"), StepPanel);
    AddStepBtn->setToolTip(QStringLiteral("Add New Step"));
    AddStepBtn->setFixedWidth(28);
    DeleteStepBtn = new QPushButton(QStringLiteral("-"), StepPanel);
    DeleteStepBtn->setToolTip(QStringLiteral("Delete Last Step"));
    DeleteStepBtn->setFixedWidth(28);
    // "+" and "-" before "...", so that the "..." buttons of all rows line up.
    addFormRow(grid, QStringLiteral("Step:"), Step, AddStepBtn, DeleteStepBtn, StepBtn);
    edit->addWidget(StepPanel);
}

void TCoordOpDetails::buildMethodAndUnitRows(QVBoxLayout* edit)
{
    QGridLayout* grid = nullptr;
    QWidget* methodPanel = formPanel(EditPanel, grid, kLabelWidth);
    Method = formCombo(methodPanel);
    MethodBtn = detailButton(methodPanel, QStringLiteral("Method Details"));
    addFormRow(grid, QStringLiteral("Method:"), Method, MethodBtn);
    edit->addWidget(methodPanel);

    // In a panel of its own because updateUomPanel shows these rows for polynomial methods alone.
    UOMPanel = formPanel(EditPanel, grid, kLabelWidth);
    SourceUOM = formCombo(UOMPanel);
    SourceUOMBtn = detailButton(UOMPanel, QStringLiteral("Source Unit of Measure Details"));
    addFormRow(grid, QStringLiteral("Source UoM:"), SourceUOM, SourceUOMBtn);
    TargetUOM = formCombo(UOMPanel);
    TargetUOMBtn = detailButton(UOMPanel, QStringLiteral("Target Unit of Measure Details"));
    addFormRow(grid, QStringLiteral("Target UoM:"), TargetUOM, TargetUOMBtn);
    edit->addWidget(UOMPanel);
}

void TCoordOpDetails::buildParameterGrid(QVBoxLayout* edit)
{
    ParametersPanel = new QWidget(EditPanel);
    auto* parameters = new QVBoxLayout(ParametersPanel);
    parameters->setContentsMargins(0, 0, 0, 0);
    parameters->addWidget(new QLabel(QStringLiteral("Parameters:"), ParametersPanel));
    Grid = new QTableWidget(0, 3, ParametersPanel);
    Grid->setHorizontalHeaderLabels(
        {QStringLiteral("Type"), QStringLiteral("Value / File"), QStringLiteral("Units")});
    Grid->verticalHeader()->hide();
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->setContextMenuPolicy(Qt::CustomContextMenu);
    Grid->setMinimumHeight(120);
    Grid->setWordWrap(false);
    followResize(Grid, [this] { resizeGridColumns(); });
    parameters->addWidget(Grid, 1);
    // A single combo serves the whole grid and is laid over the unit cell of the clicked row. Its
    // parent is the viewport because visualRect gives cell positions in viewport coordinates.
    ParmUnit = new QComboBox(Grid->viewport());
    ParmUnit->hide();
    edit->addWidget(ParametersPanel, 1);
    GridPopupMenu = new QMenu(this);
    ParmTypeDetails = GridPopupMenu->addAction(QStringLiteral("Parameter Type Details"));
    UnitofMeasureDetails = GridPopupMenu->addAction(QStringLiteral("Unit of Measure Details"));
    UnitofMeasureDetails->setEnabled(hasDetailForm(EntityType::UOM));
}

void TCoordOpDetails::buildButtonBar(QVBoxLayout* root)
{
    const ButtonBarParts bar = makeButtonBar(this, true);
    setButtonBar(bar);
    root->addWidget(bar.bar);
}

void TCoordOpDetails::registerLinksAndControls(bool modelIsCurrent)
{
    addDetailLink(SourceCRSBtn, EntityType::CRS);
    addDetailLink(TargetCRSBtn, EntityType::CRS);
    // Databases of the current model describe where an operation applies by an extent, others by
    // an area. Both share one combo and one button, so the linked type depends on the model.
    addDetailLink(ExtentBtn, modelIsCurrent ? EntityType::Extent : EntityType::Area);
    addDetailLink(StepBtn, EntityType::CoordOp);
    addDetailLink(MethodBtn, EntityType::CoordOpMethod);
    addDetailLink(SourceUOMBtn, EntityType::UOM);
    addDetailLink(TargetUOMBtn, EntityType::UOM);
    // The casts give the list one element type; a braced list of different button classes would
    // not compile.
    for (QWidget* control : {static_cast<QWidget*>(NewBtn), static_cast<QWidget*>(CopyBtn),
                             static_cast<QWidget*>(SaveBtn), static_cast<QWidget*>(DeleteBtn),
                             static_cast<QWidget*>(SelectSourceCRSButton), static_cast<QWidget*>(SelectTargetCRSButton),
                             static_cast<QWidget*>(AddStepBtn), static_cast<QWidget*>(DeleteStepBtn),
                             static_cast<QWidget*>(ParmUnit)})
        addDatabaseControl(control);
}

void TCoordOpDetails::makeListMediators()
{
    sourceCRSMediator_ = std::make_unique<CRS_ColumnComboMediator>(SourceCRS, SelectSourceCRSButton);
    targetCRSMediator_ = std::make_unique<CRS_ColumnComboMediator>(TargetCRS, SelectTargetCRSButton);
    extentMediator_ = std::make_unique<ColumnComboMediator>(Extent, ListLayout::Default);
    sourceUOMMediator_ = std::make_unique<ColumnComboMediator>(SourceUOM, ListLayout::Default);
    targetUOMMediator_ = std::make_unique<ColumnComboMediator>(TargetUOM, ListLayout::Default);
    stepMediator_ = std::make_unique<ColumnComboMediator>(Step, ListLayout::Numbered);
    // Made last on purpose or not, this one must stay last: resizeEvent takes its presence as the
    // sign that the other mediators exist too.
    methodMediator_ = std::make_unique<ColumnComboMediator>(Method, ListLayout::Default);
}

void TCoordOpDetails::connectEditing()
{
    // Qt emits activated for a choice of the user only, not when code sets the index. Filling the
    // form therefore triggers none of these handlers, and code that selects a step has to call
    // StepChange itself.
    for (QComboBox* combo : {SourceCRS, TargetCRS, Extent, SourceUOM, TargetUOM})
        connect(combo, qOverload<int>(&QComboBox::activated), this, [combo] { keepLockedComboSelection(combo); });
    connect(Step, qOverload<int>(&QComboBox::activated), this, [this] { StepChange(); });
    connect(Method, qOverload<int>(&QComboBox::activated), this, [this] { MethodChange(); });
    // A new operation takes the type of the one shown, so without a loaded operation the button
    // does nothing.
    connect(NewBtn, &QPushButton::clicked, this, [this] {
        if (op_ != nullptr)
            newCoordOp(op_->coordOpType);
    });
    connect(CopyBtn, &QPushButton::clicked, this, [this] { copyCoordOp(op_); });
    connect(SaveBtn, &QPushButton::clicked, this, [this] { saveButtonClick(); });
    connect(DeleteBtn, &QPushButton::clicked, this, [this] { DeleteBtnClick(); });
    connect(PreviousBtn, &QPushButton::clicked, this, [this] { navigate(true, true); });
    connect(NextBtn, &QPushButton::clicked, this, [this] { navigate(false, true); });
    connect(SelectSourceCRSButton, &QToolButton::clicked, this, [this] { SelectCRSButtonClick(true); });
    connect(SelectTargetCRSButton, &QToolButton::clicked, this, [this] { SelectCRSButtonClick(false); });
    connect(AddStepBtn, &QPushButton::clicked, this, [this] { AddStepBtnClick(); });
    connect(DeleteStepBtn, &QPushButton::clicked, this, [this] { DeleteStepBtnClick(); });
}

void TCoordOpDetails::connectDetailButtons()
{
    // The selected code is read at the click, not when connecting, so the details follow the
    // current choice. The captured mediator belongs to this form and must not be replaced after
    // this call, or the pointer would dangle.
    const auto cascade = [this](QPushButton* button, EntityType type, const ColumnComboMediator* list) {
        connect(button, &QPushButton::clicked, this,
                [this, type, list] { showDetailFormCascaded(type, this, list->selectedCode(), this->database()); });
    };
    cascade(SourceCRSBtn, EntityType::CRS, sourceCRSMediator_.get());
    cascade(TargetCRSBtn, EntityType::CRS, targetCRSMediator_.get());
    // Not made through cascade, because the entity type depends on the database's model and is
    // asked for at the click.
    connect(ExtentBtn, &QPushButton::clicked, this, [this] {
        showDetailFormCascaded(currentModel() ? EntityType::Extent : EntityType::Area, this,
                               extentMediator_->selectedCode(), this->database());
    });
    cascade(MethodBtn, EntityType::CoordOpMethod, methodMediator_.get());
    cascade(SourceUOMBtn, EntityType::UOM, sourceUOMMediator_.get());
    cascade(TargetUOMBtn, EntityType::UOM, targetUOMMediator_.get());
    // The step's own form opens 20 pixels below and to the right, so that this window's title
    // stays in view. The arguments are top first, then left, hence y before x.
    connect(StepBtn, &QPushButton::clicked, this, [this] {
        showDetailForm(EntityType::CoordOp, this, stepMediator_->selectedCode(), y() + 20, x() + 20,
                       this->database());
    });
}

void TCoordOpDetails::connectParameterGrid()
{
    connect(Grid, &QTableWidget::cellClicked, this, [this](int row, int column) { GridClick(row, column); });
    connect(Grid, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { GridDblClick(row); });
    // The unit combo does not belong to a cell and would stay where it is while the rows move
    // beneath it, so scrolling in either direction hides it.
    connect(Grid->verticalScrollBar(), &QAbstractSlider::valueChanged, this, [this] { hideUnitEditor(); });
    connect(Grid->horizontalScrollBar(), &QAbstractSlider::valueChanged, this, [this] { hideUnitEditor(); });
    connect(ParmUnit, qOverload<int>(&QComboBox::activated), this, [this] { ParmUnitChange(); });
    // For a scroll area Qt reports this position in viewport coordinates, hence the mapping
    // through the viewport and not through the grid. The two menu actions work on the grid's
    // current row.
    connect(Grid, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        if (!detailLinksEnabled())
            return;
        GridPopupMenu->popup(Grid->viewport()->mapToGlobal(at));
    });
    connect(ParmTypeDetails, &QAction::triggered, this, [this] {
        showDetailFormCascaded(EntityType::CoordOpParm, this, parameterCodeAt(Grid->currentRow()), this->database());
    });
    connect(UnitofMeasureDetails, &QAction::triggered, this, [this] {
        showDetailFormCascaded(EntityType::UOM, this, unitCodeAt(Grid->currentRow()), this->database());
    });
}

void TCoordOpDetails::showOperation(int code)
{
    // The operation comes first, since the method list is filtered by its type. The frames and the
    // Type text must be in place before fillControls, which uses both, and the lists must be
    // filled before it selects entries by code.
    loadEntity(code);
    if (!hasEntity())
        return;
    setFrames(new TEntityIDFrame(this, EntityIdPanel, op_, canEdit()),
              new TEntityMetaFrame(this, EntityMetaPanel, op_, canEdit()));
    setNavigationButtons(database()->coordOpDAO(), code, PreviousBtn, NextBtn);
    Type->setText(QString::fromStdString(Domain::EPSG::coordOpTypeName(op_->coordOpType)));
    resizeGridColumns();
    refreshEntityLists();
    fillControls();
}

// Defined here, where the mediator types are complete, as their unique_ptr members need in order
// to delete them.
TCoordOpDetails::~TCoordOpDetails() = default;

// False also when there is no database, so callers need no test of their own.
bool TCoordOpDetails::currentModel() const
{
    return database() != nullptr && database()->isCurrentModel();
}

// Converts the shown text back to a type number. The form relies on two values: 0, a conversion,
// has no CRS rows, and 2, a concatenated operation, has steps in place of parameters of its own.
int TCoordOpDetails::shownType() const
{
    return Domain::EPSG::coordOpTypeFromName(Type->text().toStdString());
}

void TCoordOpDetails::loadEntity(int code)
{
    // op_ and the base form's entity must point to the same operation, so they are set together.
    // Without a database both become null.
    op_ = database() != nullptr ? database()->coordOpDAO().getByCode(code) : nullptr;
    setEntity(op_);
}

void TCoordOpDetails::refreshEntityList(EntityType type)
{
    Domain::EPSG::EPSG_DB* db = database();
    if (db == nullptr || op_ == nullptr)
        return;
    // Area and extent go into the same combo. A request for the kind the database's model does not
    // use is ignored, as it would otherwise replace the valid list.
    switch (type) {
    case EntityType::Area:
        if (!db->isCurrentModel())
            extentMediator_->fillAll(db->areaDAO());
        break;
    case EntityType::Extent:
        if (db->isCurrentModel())
            extentMediator_->fillAll(db->extentDAO());
        break;
    case EntityType::CRS:
        sourceCRSMediator_->fillAll(db->coordRefSysDAO());
        targetCRSMediator_->fillAll(db->coordRefSysDAO());
        break;
    case EntityType::CoordOpMethod:
        // Conversions and transformations are offered a filtered list. Other types get the full
        // one, because StepChange selects the methods of a concatenated operation's steps in it.
        if (op_->isConversion())
            methodMediator_->fillFiltered(db->coordOpMethodDAO(), 19);
        else if (op_->isTransformation())
            methodMediator_->fillFiltered(db->coordOpMethodDAO(), 20);
        else
            methodMediator_->fillAll(db->coordOpMethodDAO());
        break;
    // Units appear in three places: the two difference units and the combo over the parameter
    // grid.
    case EntityType::UOM:
        sourceUOMMediator_->fillAll(db->uomDAO());
        targetUOMMediator_->fillAll(db->uomDAO());
        fillComboFromDAO(ParmUnit, db->uomDAO());
        break;
    default: break;
    }
}

void TCoordOpDetails::refreshEntityLists()
{
    // The steps are not refreshed here; they come from the operation itself and are filled in by
    // fillControls.
    refreshEntityList(currentModel() ? EntityType::Extent : EntityType::Area);
    for (EntityType type : {EntityType::CRS, EntityType::CoordOpMethod, EntityType::UOM})
        refreshEntityList(type);
}

void TCoordOpDetails::fillControls()
{
    // Puts the operation's stored values into the controls, replacing what was typed. Needs the
    // Type text, the filled lists and the two frames that showOperation has prepared.
    Domain::EPSG::EPSG_DB* db = database();
    if (op_ == nullptr || db == nullptr)
        return;
    TWaitCursor wait;
    QString prefix = QStringLiteral("Operation: ");
    if (op_->isConversion())
        prefix = QStringLiteral("Projection: ");
    else if (op_->isTransformation())
        prefix = QStringLiteral("Datum Transformation: ");
    else if (op_->isConcatenated())
        prefix = QStringLiteral("Concatenated Operation: ");
    setWindowTitle(prefix + QString::fromStdString(op_->name));
    sourceCRSMediator_->selectByCode(op_->sourceCRSCode);
    targetCRSMediator_->selectByCode(op_->targetCRSCode);
    Version->setText(QString::fromStdString(op_->coordTfmVersion));
    Scope->setPlainText(QString::fromStdString(op_->scopeText()));
    // Read back from the memo and not taken from the operation, because the memo may have changed
    // the line breaks. scopeToSave compares with this text to find out whether the user edited it.
    shownScope_ = Scope->toPlainText();
    sourceUOMMediator_->selectByCode(op_->uomCodeSourceCoordDiff);
    targetUOMMediator_->selectByCode(op_->uomCodeTargetCoordDiff);
    if (db->isCurrentModel()) {
        ExtentLabel->setText(QStringLiteral("Extent:"));
        if (op_->extent != nullptr)
            extentMediator_->selectByCode(op_->extent->getCode());
    } else {
        ExtentLabel->setText(QStringLiteral("Area of Use:"));
        extentMediator_->selectByCode(op_->areaOfUseCode);
    }

    const bool editable = canEdit();
    const bool concatenated = shownType() == 2;
    for (QComboBox* combo : {SourceCRS, TargetCRS, Extent, SourceUOM, TargetUOM})
        lockComboUnless(combo, editable);
    // The method follows the selected step of a concatenated operation.
    setComboTag(Method, editable && !concatenated ? -2 : Method->currentIndex());
    stepMediator_->clear();
    // Every operation but a conversion chooses its two CRSs, a new one too.
    CRSPanel->setVisible(shownType() != 0);
    StepPanel->setVisible(concatenated);
    if (concatenated) {
        std::vector<Domain::EPSG::EntitySummary> steps;
        // A step that could not be resolved still gets a row. Dropping it would shift the later
        // steps and make the count differ from op_->steps, which isUnchanged would report as an
        // edit.
        for (const Domain::EPSG::CoordOp* step : op_->steps) {
            Domain::EPSG::EntitySummary row;
            if (step != nullptr) {
                row.code = step->code;
                row.name = step->name;
            }
            steps.push_back(row);
        }
        if (!steps.empty()) {
            stepMediator_->setItems(std::move(steps));
            stepMediator_->setItemIndex(0);
            // Called directly because selecting the first step from code emits no activated
            // signal; without it the method and parameters would stay those shown before.
            StepChange();
        } else {
            methodMediator_->selectByCode(0);
            fillParameterGrid(op_->code, 0);
        }
    } else {
        methodMediator_->selectByCode(op_->methodCode);
        fillParameterGrid(op_->code, op_->methodCode);
    }
    // Has to follow the selection of the method above, on which the visibility depends.
    updateUomPanel();
    idFrame()->showEntity(op_, editable);
    metaFrame()->showEntity(op_, editable);

    // Set again now that the method is selected: a locked combo returns to the index in its tag,
    // and that index is known only at this point. The value -2 marks the combo as free to change.
    setComboTag(Method, editable && !concatenated ? -2 : Method->currentIndex());
    Version->setReadOnly(!editable);
    Scope->setReadOnly(!editable);
    AddStepBtn->setEnabled(editable && concatenated);
    DeleteStepBtn->setEnabled(editable && concatenated);
    // The grid of a concatenated operation shows the values of a step, which is an operation of
    // its own, so they cannot be edited here.
    setGridEditing(editable && !concatenated);
    for (QPushButton* button : {NewBtn, CopyBtn, SaveBtn, DeleteBtn})
        button->setEnabled(editable);
}

void TCoordOpDetails::setGridEditing(bool on)
{
    // Remembered besides the triggers because GridClick opens the editor through editItem, which
    // Qt carries out whatever the triggers are.
    gridEdits_ = on;
    Grid->setEditTriggers(on ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                   QAbstractItemView::AnyKeyPressed
                             : QAbstractItemView::NoEditTriggers);
}

// Rebuilds the grid with row i for the method's parameter i; isUnchanged and saveEntity rely on
// that order. Values are those stored for the operation with this method. When there are none, as
// after choosing another method, the values are blank and the units are the parameters' defaults.
// Texts typed before are lost.
void TCoordOpDetails::fillParameterGrid(int operationCode, int methodCode)
{
    Domain::EPSG::EPSG_DB* db = database();
    // The combo lies over a row that is about to go.
    hideUnitEditor();
    Grid->clearContents();
    Grid->setRowCount(0);
    Domain::EPSG::CoordOpMethod* method = db != nullptr ? db->coordOpMethodDAO().getByCode(methodCode) : nullptr;
    if (method == nullptr)
        return;
    std::vector<Domain::EPSG::CoordOpParmVal*> values;
    db->coordOpParmValDAO().valuesOfOperation(operationCode, methodCode, values);
    const auto& parameters = method->parameters;
    // A method without parameters still gets one blank row. Its parameter code reads as 0.
    Grid->setRowCount(std::max<int>(1, static_cast<int>(parameters.size())));
    // A mismatch is reported, but the grid is filled all the same. With 5 parameters and 4 stored
    // values, the message names 5 and 4, and the row of the parameter without a value stays blank,
    // with no default unit.
    if (!values.empty() && values.size() != parameters.size()) {
        char text[160];
        std::snprintf(text, sizeof text,
                      "Number of parameters defined by method: %d\nNumber of parameters found in value table: %d",
                      static_cast<int>(parameters.size()), static_cast<int>(values.size()));
        showError(text);
    }
    for (size_t i = 0; i < parameters.size(); ++i) {
        const Domain::EPSG::CoordOpParm* parameter = parameters[i];
        if (parameter == nullptr)
            continue;
        const int row = static_cast<int>(i);
        Grid->setItem(row, 0, gridItem(parameter->name, parameter->code, true));
        std::string valueText;
        std::string unitName;
        int unitCode = 0;
        if (!values.empty()) {
            const Domain::EPSG::CoordOpParmVal* value = nullptr;
            // Matched by parameter code, since the stored values need not come in the method's
            // order.
            for (const Domain::EPSG::CoordOpParmVal* candidate : values) {
                if (candidate != nullptr && candidate->parameterCode == parameter->code) {
                    value = candidate;
                    break;
                }
            }
            if (value != nullptr) {
                valueText = parameterValueText(*parameter, *value);
                if (!parameter->isFileParameter() && value->uom != nullptr) {
                    unitName = value->uom->name;
                    unitCode = value->uom->code;
                }
            }
        } else if (const Domain::EPSG::UOM* unit = db->uomDAO().getByCode(parameter->defaultUnitCode())) {
            unitName = unit->name;
            unitCode = unit->code;
        }
        Grid->setItem(row, 1, gridItem(valueText, 0, false));
        Grid->setItem(row, 2, gridItem(unitName, unitCode, unitCode != 0));
    }
    // Gives an item to cells left without one, such as the row of a null parameter, because
    // GridClick passes the item to the editor without a test. The value column alone stays
    // editable; units are changed through the combo.
    for (int row = 0; row < Grid->rowCount(); ++row) {
        for (int column = 0; column < 3; ++column) {
            QTableWidgetItem* item = Grid->item(row, column);
            if (item == nullptr) {
                item = new QTableWidgetItem();
                Grid->setItem(row, column, item);
            }
            if (column != 1)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        }
    }
}

// Returns 0 for no current row (-1) and for a row without a parameter, so callers can pass
// currentRow unchecked.
int TCoordOpDetails::parameterCodeAt(int row) const
{
    const QTableWidgetItem* item = row >= 0 ? Grid->item(row, 0) : nullptr;
    return item != nullptr ? item->data(Qt::UserRole).toInt() : 0;
}

// Returns 0 when the row has no unit, as for a file parameter.
int TCoordOpDetails::unitCodeAt(int row) const
{
    const QTableWidgetItem* item = row >= 0 ? Grid->item(row, 2) : nullptr;
    return item != nullptr ? item->data(Qt::UserRole).toInt() : 0;
}

void TCoordOpDetails::updateUomPanel()
{
    // Must run after each change of the method; fillControls, StepChange and MethodChange do so.
    UOMPanel->setVisible(Domain::EPSG::isPolynomialMethod(methodMediator_->selectedCode()));
}

void TCoordOpDetails::resizeGridColumns()
{
    // Shares the width as 3 : 2 : 3 after taking off 10 pixels. A grid 490 wide gives w = 60 and
    // columns of 180, 120 and 180.
    const int w = (Grid->width() - 10) / 8;
    Grid->setColumnWidth(0, 3 * w);
    Grid->setColumnWidth(1, 2 * w);
    Grid->setColumnWidth(2, 3 * w);
}

void TCoordOpDetails::showUnitEditor(int row)
{
    const QRect cell = Grid->visualRect(Grid->model()->index(row, 2));
    ParmUnit->setGeometry(cell.left() - 1, cell.top() - 1, cell.width() + 2, ParmUnit->sizeHint().height());
    const int unitCode = unitCodeAt(row);
    selectItemByCode(ParmUnit, unitCode);
    // Notes the unit the value is in before the user chooses another; by the time activated
    // arrives, the combo holds only the new one.
    ParmUnit->setProperty(kUnitTagProperty, unitCode);
    ParmUnit->show();
}

void TCoordOpDetails::hideUnitEditor()
{
    ParmUnit->hide();
}

void TCoordOpDetails::GridClick(int row, int column)
{
    // gridEdits_ is false while a step's parameters are shown, so a user with edit rights cannot
    // open the editor there either.
    if (column == 1 && canEdit() && gridEdits_)
        Grid->editItem(Grid->item(row, column));
    if (column == 2)
        showUnitEditor(row);
    else
        hideUnitEditor();
}

void TCoordOpDetails::GridDblClick(int row)
{
    if (!detailLinksEnabled() || op_ == nullptr || op_->method == nullptr || row < 0)
        return;
    const auto& parameters = op_->method->parameters;
    // The row is checked against the list because a method without parameters still shows one
    // blank row.
    if (static_cast<size_t>(row) < parameters.size() && parameters[row] != nullptr)
        showDetailFormCascaded(EntityType::CoordOpParm, this, parameters[row]->code, database());
}

void TCoordOpDetails::ParmUnitChange()
{
    Domain::EPSG::EPSG_DB* db = database();
    if (db == nullptr || op_ == nullptr)
        return;
    // Without edit rights the grid is refilled from the database, which also hides the combo and
    // drops the choice made in it.
    if (!canEdit()) {
        fillParameterGrid(op_->code, op_->methodCode);
        return;
    }
    const int row = Grid->currentRow();
    const int oldCode = ParmUnit->property(kUnitTagProperty).toInt();
    Domain::EPSG::UOM* newUnit = db->uomDAO().getByCode(selectedComboCode(ParmUnit));
    if (newUnit == nullptr || row < 0)
        return;
    Domain::EPSG::UOM* oldUnit = db->uomDAO().getByCode(oldCode);
    // A row that had no unit takes its number as already being in the new one, so old and new unit
    // are the same for the conversion.
    if (oldUnit == nullptr)
        oldUnit = newUnit;
    QTableWidgetItem* valueItem = Grid->item(row, 1);
    const std::string text = valueItem != nullptr ? valueItem->text().toStdString() : std::string();
    const Domain::EPSG::CoordOpParm* parameter = db->coordOpParmDAO().getByCode(parameterCodeAt(row));
    const std::optional<std::string> converted = changeParameterUnit(parameter, text, *oldUnit, *newUnit);
    // No result means that the value cannot be changed over: the combo goes back to the old unit,
    // and value and unit cell stay as they were.
    if (!converted) {
        selectItemByCode(ParmUnit, oldCode);
        return;
    }
    if (valueItem != nullptr)
        valueItem->setText(QString::fromStdString(*converted));
    Grid->setItem(row, 2, gridItem(newUnit->name, newUnit->code, true));
    // The new item replaces the old one, which the grid deletes. A fresh item is editable by
    // default, so the flag has to be cleared again.
    Grid->item(row, 2)->setFlags(Grid->item(row, 2)->flags() & ~Qt::ItemIsEditable);
    // Keeps the tag in step with the value. After a change from metre (9001) to foot (9002) the
    // next choice must convert from 9002; with the old tag the number would be converted from
    // metres once more.
    ParmUnit->setProperty(kUnitTagProperty, newUnit->code);
}

int TCoordOpDetails::gridOperationCode() const
{
    // For a concatenated operation the grid belongs to the selected step, so its code is the one
    // to look up values by.
    if (shownType() == 2)
        return stepMediator_->selectedCode();
    return op_ != nullptr ? op_->code : 0;
}

// Shows method and parameters of the selected step. When the step is not found, the method and the
// grid are left as they are.
void TCoordOpDetails::StepChange()
{
    Domain::EPSG::EPSG_DB* db = database();
    Domain::EPSG::CoordOp* step = db != nullptr ? db->coordOpDAO().getByCode(stepMediator_->selectedCode()) : nullptr;
    if (step == nullptr)
        return;
    methodMediator_->selectByCode(step->methodCode);
    // A locked method combo returns to the index in its tag. The tag has to move along with the
    // step, or a click on the combo would bring back the method of the step shown before.
    if (comboTag(Method) != -2)
        setComboTag(Method, Method->currentIndex());
    fillParameterGrid(step->code, step->methodCode);
    updateUomPanel();
}

void TCoordOpDetails::MethodChange()
{
    // First undoes the choice if the combo is locked. A tag of -1 or more is a locked index, with
    // -1 for no selection, so the handler goes on only for the free tag -2.
    keepLockedComboSelection(Method);
    if (comboTag(Method) >= -1)
        return;
    updateUomPanel();
    fillParameterGrid(gridOperationCode(), methodMediator_->selectedCode());
}

void TCoordOpDetails::AddStepBtnClick()
{
    Domain::EPSG::EPSG_DB* db = database();
    if (db == nullptr)
        return;
    // Checked before the dialog opens, so that the user does not choose a step that cannot be
    // added.
    if (stepMediator_->itemCount() >= kMaxSteps) {
        showInformation("Maximum " + std::to_string(kMaxSteps) + " steps allowed");
        return;
    }
    // The target CRS of the last step is where the next one has to start, and the candidates are
    // looked up by it. It stays 0 for the first step and when the last step is not found.
    int linkCRS = 0;
    if (stepMediator_->itemCount() > 0) {
        const Domain::EPSG::CoordOp* last =
            db->coordOpDAO().getByCode(stepMediator_->codeAt(stepMediator_->itemCount() - 1));
        if (last != nullptr)
            linkCRS = last->targetCRSCode;
    }
    std::vector<Domain::EPSG::EntitySummary> candidates;
    db->coordOpDAO().summariesByCRS(linkCRS, candidates, true);
    TListDialog dialog(this);
    dialog.resize(300, dialog.height());
    fillStringsWithSummaries(dialog.ListBox, candidates, false);
    execModal(dialog);
    const int chosen = dialog.selectedIndex();
    // Nothing was selected in the dialog, so the chain is left unchanged.
    if (chosen < 0 || chosen >= static_cast<int>(candidates.size()))
        return;
    Domain::EPSG::EntitySummary row;
    row.code = selectedListBoxCode(dialog.ListBox);
    // The name is found by position, so the list box must keep the order of candidates.
    row.name = candidates[static_cast<size_t>(chosen)].name;
    // Taken before the row is added, so numbers count from 0: the third step gets 2.
    row.number = stepMediator_->itemCount();
    stepMediator_->addItem(row);
    stepMediator_->setItemIndex(stepMediator_->itemCount() - 1);
    StepChange();
}

void TCoordOpDetails::DeleteStepBtnClick()
{
    const int count = stepMediator_->itemCount();
    if (count == 0)
        return;
    // Only the last step can go, so the steps before it remain a connected chain. Of three steps,
    // index 2 is deleted and index 1, the new last one, is selected.
    stepMediator_->deleteItem(count - 1);
    stepMediator_->setItemIndex(count - 2);
    StepChange();
}

void TCoordOpDetails::SelectCRSButtonClick(bool source)
{
    // A bin grid transformation asks for a different kind of CRS on each side; other methods use
    // one kind for both.
    const bool binGrid = Domain::EPSG::isBinGridTransformationMethod(methodMediator_->selectedCode());
    const auto kind = Domain::EPSG::CRSFilterKind(binGrid ? (source ? 2 : 7) : 1);
    const std::string title =
        source ? "Select Source Coordinate Reference System" : "Select Target Coordinate Reference System";
    const int chosen = searchCRS(title, kind, database(), true);
    // The search also opens for a user without edit rights, but the choice is then ignored.
    if (canEdit())
        (source ? sourceCRSMediator_ : targetCRSMediator_)->selectByCode(chosen);
}

// Used both by isUnchanged and for saving, so that the two agree on what an edit is. A stored text
// with CR LF comes back from the memo with plain LF; compared directly, it would look edited and
// be rewritten.
std::string TCoordOpDetails::scopeToSave() const
{
    // The memo normalises line breaks: text left as shown keeps the stored one.
    return Scope->toPlainText() == shownScope_ && op_ != nullptr ? op_->scopeText()
                                                                  : Scope->toPlainText().toStdString();
}

// Compares the controls with the cached operation, field by field, and stops at the first
// difference. With nothing loaded there is nothing to save, so the answer is true.
bool TCoordOpDetails::isUnchanged()
{
    Domain::EPSG::EPSG_DB* db = database();
    if (op_ == nullptr || db == nullptr)
        return true;
    const int t = shownType();
    if (idFrame()->isChanged() || metaFrame()->isChanged() ||
        Type->text().toStdString() != Domain::EPSG::coordOpTypeName(op_->coordOpType))
        return false;
    // Skipped for a conversion, whose CRS combos are hidden and not stored.
    if (t != 0 && (sourceCRSMediator_->differsFrom(op_->sourceCRS) || targetCRSMediator_->differsFrom(op_->targetCRS)))
        return false;
    // The cast to the common base class lets both branches of the conditional have one type.
    const Domain::EPSG::Entity* extent =
        currentModel() ? static_cast<const Domain::EPSG::Entity*>(op_->extent) : op_->area;
    if (Version->text().toStdString() != op_->coordTfmVersion || extentMediator_->differsFrom(extent) ||
        scopeToSave() != op_->scopeText())
        return false;
    // isHidden asks about the panel's own setting. isVisible would also be false while the window
    // itself is not on screen, and the units would then go unchecked.
    if (!UOMPanel->isHidden() && (sourceUOMMediator_->differsFrom(op_->sourceCoordDiffUOM) ||
                                  targetUOMMediator_->differsFrom(op_->targetCoordDiffUOM)))
        return false;
    if (Method->currentIndex() < 0)
        return false;
    if (t == 2)
        return stepMediator_->itemCount() > 0 &&
               stepMediator_->itemCount() == static_cast<int>(op_->steps.size());
    if (op_->method != nullptr && methodMediator_->selectedName() != op_->method->name)
        return false;
    const Domain::EPSG::CoordOpMethod* method = db->coordOpMethodDAO().getByCode(methodMediator_->selectedCode());
    if (method == nullptr)
        return true;
    if (op_->parameterValues.size() != method->parameters.size())
        return false;
    // Parameter k, stored value k and grid row k are taken to belong together, so this needs the
    // stored values in the method's order. A missing parameter or value counts as a change.
    for (size_t k = 0; k < method->parameters.size(); ++k) {
        const Domain::EPSG::CoordOpParm* parameter = method->parameters[k];
        const Domain::EPSG::CoordOpParmVal* stored = op_->parameterValues[k];
        if (parameter == nullptr || stored == nullptr)
            return false;
        const int row = static_cast<int>(k);
        const QTableWidgetItem* valueItem = Grid->item(row, 1);
        const std::string text = valueItem != nullptr ? valueItem->text().toStdString() : std::string();
        const Domain::EPSG::UOM* unit = db->uomDAO().getByCode(unitCodeAt(row));
        if (!parameterRowMatches(*parameter, *stored, text, unit))
            return false;
    }
    return true;
}

// Checks the controls from top to bottom and puts the focus on the first one that fails, without a
// message of its own.
bool TCoordOpDetails::validateControls()
{
    const int t = shownType();
    // An index below 0 means that no list entry is chosen; text that may have been typed is
    // cleared, as it names no CRS.
    if (t != 0 && SourceCRS->currentIndex() < 0) {
        SourceCRS->setEditText(QString());
        SourceCRS->setFocus();
        return false;
    }
    if (t != 0 && TargetCRS->currentIndex() < 0) {
        TargetCRS->setEditText(QString());
        TargetCRS->setFocus();
        return false;
    }
    if (t == 2 && Step->currentIndex() < 0) {
        Step->setFocus();
        return false;
    }
    if (Method->currentIndex() < 0) {
        Method->setFocus();
        return false;
    }
    // The parameters of a concatenated operation belong to its steps and are not stored from this
    // form, so they are not checked.
    if (t == 2 || database() == nullptr)
        return true;
    // A blank or non-numeric value would be stored as 0.
    for (int row = 0; row < Grid->rowCount(); ++row) {
        const Domain::EPSG::CoordOpParm* parameter = database()->coordOpParmDAO().getByCode(parameterCodeAt(row));
        if (parameter == nullptr)
            continue;
        const QTableWidgetItem* valueItem = Grid->item(row, 1);
        const std::string text = valueItem != nullptr ? valueItem->text().toStdString() : std::string();
        // A file parameter needs just a text that is not blank. For a number the row's unit is
        // passed along, since the unit has a say in which texts are valid.
        const bool valid = parameter->isFileParameter()
                               ? !Utils::trim(text).empty()
                               : isValidParameterText(text, database()->uomDAO().getByCode(unitCodeAt(row)));
        if (!valid) {
            Grid->setCurrentCell(row, 1);
            Grid->setFocus();
            return false;
        }
    }
    return true;
}

// Gathers the controls into a copy, then stores it together with extent and scope in one
// transaction. False means that nothing was stored, whether a value was refused or a store failed.
bool TCoordOpDetails::saveEntity()
{
    Domain::EPSG::EPSG_DB* db = database();
    if (db == nullptr || op_ == nullptr)
        return false;
    const int t = shownType();
    // The record is written from a copy: the cached operation changes only
    // when the store succeeds.
    Domain::EPSG::CoordOp written;
    written.assign(*op_);
    readFramesInto(written);
    // Cleared first and set below only where they apply, so that choices left in hidden combos are
    // not stored: a conversion keeps CRS codes of 0, a method that is not polynomial keeps unit
    // codes of 0.
    written.sourceCRSCode = 0;
    written.targetCRSCode = 0;
    written.uomCodeSourceCoordDiff = 0;
    written.uomCodeTargetCoordDiff = 0;
    written.methodCode = methodMediator_->selectedCode();
    written.coordTfmVersion = Version->text().toStdString();
    if (!db->isCurrentModel())
        written.areaOfUseCode = extentMediator_->selectedCode();
    if (t != 0) {
        written.sourceCRSCode = sourceCRSMediator_->selectedCode();
        written.targetCRSCode = targetCRSMediator_->selectedCode();
    }
    if (Domain::EPSG::isPolynomialMethod(written.methodCode)) {
        written.uomCodeSourceCoordDiff = sourceUOMMediator_->selectedCode();
        written.uomCodeTargetCoordDiff = targetUOMMediator_->selectedCode();
    }
    // Owns the new values, while written holds plain pointers to them. It must therefore live
    // until the store below has run.
    std::vector<std::unique_ptr<Domain::EPSG::CoordOpParmVal>> values;
    if (t == 2) {
        for (int i = 0; i < stepMediator_->itemCount(); ++i)
            written.steps.push_back(db->coordOpDAO().getByCode(stepMediator_->codeAt(i)));
        // The values shown in the grid are those of a step, so the operation's own are carried
        // over unchanged.
        written.parameterValues = op_->parameterValues;
    } else if (const Domain::EPSG::CoordOpMethod* method = db->coordOpMethodDAO().getByCode(written.methodCode)) {
        for (size_t i = 0; i < method->parameters.size(); ++i) {
            const Domain::EPSG::CoordOpParm* parameter = method->parameters[i];
            if (parameter == nullptr)
                continue;
            // The same numbering as in fillParameterGrid: a null parameter is skipped here, but
            // its row still counts.
            const int row = static_cast<int>(i);
            const QTableWidgetItem* valueItem = Grid->item(row, 1);
            const std::string text = valueItem != nullptr ? valueItem->text().toStdString() : std::string();
            auto value = std::make_unique<Domain::EPSG::CoordOpParmVal>();
            value->parameterCode = parameter->code;
            value->coordOpCode = written.code;
            value->methodCode = method->code;
            if (parameter->isFileParameter()) {
                value->fileRef = text;
            } else {
                Domain::EPSG::UOM* unit = db->uomDAO().getByCode(unitCodeAt(row));
                value->value = parameterValueFromText(text, unit);
                value->uomCode = unit != nullptr ? unit->code : 0;
                value->uom = unit;
                // A value no CRS can have is not stored.
                if (const std::string problem = Domain::EPSG::parameterValueDomainProblem(*value, parameter->name);
                    !problem.empty()) {
                    refuseSave(problem);
                    // Returns before the transaction begins, so there is nothing to roll back, and
                    // the cached operation is as it was.
                    return false;
                }
            }
            written.parameterValues.push_back(value.get());
            values.push_back(std::move(value));
        }
    }

    const int extentCode = extentMediator_->selectedCode();
    const std::string scope = scopeToSave();
    const int operationCode = written.code;
    // Operation and usage are stored together or not at all. Were the operation committed by
    // itself, a failure afterwards would leave it with its old extent and scope.
    DB::SQLiteTransaction transaction(db->connection());
    if (!db->coordOpDAO().store(&written)) {
        transaction.rollback();
        return false;
    }
    // In the current model extent and scope are kept in the operation's usage, which needs this
    // second store. In other models the area code is part of the operation written above.
    if (db->isCurrentModel() &&
        !storeUsageAndScope(*db, db->usageDAO().operationUsage(operationCode), extentCode, scope)) {
        transaction.rollback();
        return false;
    }
    transaction.commit();
    // The cached operation was resolved before its usage and scope changed.
    if (Domain::EPSG::CoordOp* cached = db->coordOpDAO().getByCode(operationCode))
        db->coordOpDAO().resolveReferences(*cached);
    return true;
}

void TCoordOpDetails::DeleteBtnClick()
{
    Domain::EPSG::EPSG_DB* db = database();
    if (db == nullptr)
        return;
    if (showWarning(kConfirmDeleteText, MessageButtons::YesNo) == MessageAnswer::Yes) {
        // Goes through the manager, whose error text tells the user why a deletion did not take
        // place.
        Domain::EPSG::CRSManager manager;
        if (!manager.deleteEntity(db, EntityType::CoordOp, code()))
            showError(manager.getLastError());
    }
    release();
}

// The form keeps ownership; the pointers are for short use, such as the loop in resizeEvent, and
// must not be kept beyond the form's life.
std::vector<ColumnComboMediator*> TCoordOpDetails::columnMediators() const
{
    return {sourceCRSMediator_.get(), targetCRSMediator_.get(), extentMediator_.get(), sourceUOMMediator_.get(),
            targetUOMMediator_.get(),  stepMediator_.get(),      methodMediator_.get()};
}

void TCoordOpDetails::onDatabaseClosed()
{
    // The operation belongs to the database's cache and must not be used after closing. With op_
    // null, isUnchanged answers true and saveEntity refuses, so nothing tries to save.
    op_ = nullptr;
    hideUnitEditor();
}

void TCoordOpDetails::resizeEvent(QResizeEvent* event)
{
    DBForm::resizeEvent(event);
    // A resize can arrive while the constructor is still running, before the mediators exist. The
    // method's mediator is created last, so once it is there the others can be used as well.
    if (!methodMediator_)
        return;
    resizeGridColumns();
    for (ColumnComboMediator* mediator : columnMediators())
        mediator->fitNameColumn();
}

}  // namespace Gui
