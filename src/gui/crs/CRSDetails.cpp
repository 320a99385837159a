/*
 * Builds the form that shows and edits one coordinate reference system record, crs_. The
 * constructor creates the widgets, wraps the combos in mediators and connects them; showEntity
 * then loads the record and fills the lists, and fillControls puts the record's values into the
 * widgets. The kind chosen in Type decides which panels are shown, and the checks for changes and
 * for missing choices go by the panels shown. saveEntity takes the way back, from the widgets
 * through a copy into the database in one transaction. Area and scope belong to the record itself
 * in the older database model and are stored through a usage in the current one.
 */
#include "gui/crs/CRSDetails.h"

#include "db/SQLiteTransaction.h"
#include "epsgdb/EPSG_DB.h"
#include "epsg/model/Area.h"
#include "epsg/model/CoordOp.h"
#include "epsg/model/CoordRefSys.h"
#include "epsg/model/CoordSys.h"
#include "epsg/model/Datum.h"
#include "epsg/model/Extent.h"
#include "gui/common/ComboMediators.h"
#include "gui/common/MessageDialogs.h"
#include "gui/crs/DetailFormFactory.h"
#include "gui/crs/DetailFormParts.h"
#include "gui/crs/DetailFormRules.h"
#include "gui/crs/EntityFrameParts.h"
#include "gui/crs/EntityIDFrame.h"
#include "gui/crs/EntityMetaFrame.h"
#include "gui/crs/EntitySearchDialog.h"
#include "gui/crs/EPSGListMediators.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace Gui {

using Domain::EPSG::EntityType;

namespace {

constexpr int kLabelWidth = 150;

constexpr int kFormWidth = 580;
// The form opens at this height and returns to it when the transformations list is shown. The
// minimum height below also caps the height of the form without that list.
constexpr int kFormHeight = 640;
constexpr int kFormMinWidth = 480;
constexpr int kFormMinHeight = 560;

}  // namespace

// The order matters: the mediators wrap combos that the panel methods create, the connections use
// the mediators, and showEntity fills lists through them, so it comes last.
TCRSDetails::TCRSDetails(QWidget* owner, int code, int top, int left, Domain::EPSG::EPSG_DB* database)
    : DBForm(owner, database, EntityType::CRS)
{
    setObjectName(QStringLiteral("TCRSDetails"));
    const FormSkeleton skeleton =
        makeFormSkeleton(this, QStringLiteral("Coordinate Reference System Details"), kFormWidth, kFormHeight,
                         kFormMinWidth, kFormMinHeight);
    EditPanel = skeleton.editPanel;
    EntityIdPanel = skeleton.idPanel;
    createTypeAndExtentPanel(skeleton.edit);
    createCSPanel(skeleton.edit);
    createDatumPanel(skeleton.edit);
    createProjectionPanel(skeleton.edit);
    createCompoundPanel(skeleton.edit);
    createTransformationsAndScopePanel(skeleton.edit);
    createButtonBar(skeleton.root);

    placeForm(top, left);
    setEditPanel(EditPanel);

    addLinksAndDatabaseControls(database);
    createMediators();
    connectControls();
    showEntity(code, database);
}

void TCRSDetails::createTypeAndExtentPanel(QVBoxLayout* edit)
{
    QGridLayout* grid = nullptr;
    QWidget* upper = formPanel(EditPanel, grid, kLabelWidth);
    Type = formCombo(upper);
    addFormRow(grid, QStringLiteral("Type:"), Type);
    Extent = formCombo(upper);
    ExtentBtn = detailButton(upper, QStringLiteral("Extent Details"));
    // The label is kept because fillControls renames the row to suit the database model.
    ExtentLabel = addFormRow(grid, QStringLiteral("Extent:"), Extent, ExtentBtn);
    edit->addWidget(upper);
}

void TCRSDetails::createCSPanel(QVBoxLayout* edit)
{
    QGridLayout* grid = nullptr;
    // A panel of its own, like the datum, projection and compound ones, so that updateKindPanels
    // can hide the rows together with their labels. isUnchanged and validateControls later ask the
    // panel whether it is hidden.
    CSPanel = formPanel(EditPanel, grid, kLabelWidth);
    CoordSys = formCombo(CSPanel);
    CoordSysBtn = detailButton(CSPanel, QStringLiteral("Coordinate System Details"));
    addFormRow(grid, QStringLiteral("Coordinate System:"), CoordSys, CoordSysBtn);
    edit->addWidget(CSPanel);
}

void TCRSDetails::createDatumPanel(QVBoxLayout* edit)
{
    QGridLayout* grid = nullptr;
    DatumPanel = formPanel(EditPanel, grid, kLabelWidth);
    Datum = formCombo(DatumPanel);
    DatumBtn = detailButton(DatumPanel, QStringLiteral("Datum Details"));
    addFormRow(grid, QStringLiteral("Datum:"), Datum, DatumBtn);
    edit->addWidget(DatumPanel);
}

void TCRSDetails::createProjectionPanel(QVBoxLayout* edit)
{
    QGridLayout* grid = nullptr;
    ProjectionPanel = formPanel(EditPanel, grid, kLabelWidth);
    SourceCRS = formCombo(ProjectionPanel);
    SelectSourceCRSButton =
        searchButton(ProjectionPanel, QStringLiteral("Source Coordinate Reference System Details"));
    SourceCRSBtn = detailButton(ProjectionPanel, QStringLiteral("Source Coordinate Reference System Details"));
    addFormRow(grid, QStringLiteral("Base geographic CRS:"), SourceCRS, SelectSourceCRSButton, SourceCRSBtn);
    Projection = formCombo(ProjectionPanel);
    ProjectionBtn = detailButton(ProjectionPanel, QStringLiteral("Projection Details"));
    addFormRow(grid, QStringLiteral("Projection:"), Projection, ProjectionBtn);
    edit->addWidget(ProjectionPanel);
}

void TCRSDetails::createCompoundPanel(QVBoxLayout* edit)
{
    QGridLayout* grid = nullptr;
    CompoundPanel = formPanel(EditPanel, grid, kLabelWidth);
    // The horizontal and vertical parts each have their own search and detail buttons, but the
    // click handlers are shared and told apart by the combo passed to them.
    HCompoundCRS = formCombo(CompoundPanel);
    SelectHCompoundCRSButton =
        searchButton(CompoundPanel, QStringLiteral("Source Coordinate Reference System Details"));
    HCompoundCRSBtn =
        detailButton(CompoundPanel, QStringLiteral("Horizontal Coordinate Reference System Details"));
    addFormRow(grid, QStringLiteral("H. Compound CRS:"), HCompoundCRS, SelectHCompoundCRSButton, HCompoundCRSBtn);
    VCompoundCRS = formCombo(CompoundPanel);
    SelectVCompoundCRSButton =
        searchButton(CompoundPanel, QStringLiteral("Source Coordinate Reference System Details"));
    VCompoundCRSBtn = detailButton(CompoundPanel, QStringLiteral("Vertical Coordinate Reference System Details"));
    addFormRow(grid, QStringLiteral("V. Compound CRS:"), VCompoundCRS, SelectVCompoundCRSButton, VCompoundCRSBtn);
    edit->addWidget(CompoundPanel);
}

// The transformations list and the scope, then the host of the meta frame.
void TCRSDetails::createTransformationsAndScopePanel(QVBoxLayout* edit)
{
    QGridLayout* grid = nullptr;
    QWidget* lower = formPanel(EditPanel, grid, kLabelWidth);
    Transformations = new QTreeWidget(lower);
    Transformations->setToolTip(QStringLiteral("Double click on item to show details"));
    Transformations->setMinimumHeight(110);
    // Label and list are both kept as members, since fillControls hides the two together for
    // projected and compound systems.
    TransformationsLabel = addFormRow(grid, QStringLiteral("Transformations:"), Transformations);
    Scope = new QPlainTextEdit(lower);
    Scope->setMaximumHeight(70);
    Scope->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    limitMemoLength(Scope, 254);
    addFormRow(grid, QStringLiteral("Scope:"), Scope);
    // This stretch and the spacer added at the end of the method are a pair: fillControls gives
    // the free height to one or the other. It finds the spacer as the last item of the layout, so
    // nothing may be added after it.
    edit->addWidget(lower, 1);
    EntityMetaPanel = new QWidget(EditPanel);
    edit->addWidget(EntityMetaPanel);
    // Takes the room of a hidden transformations list, below the fields.
    edit->addStretch(0);
}

void TCRSDetails::fitHeightToFields(bool listsOperations)
{
    // Embedded in a host, the host decides the size.
    if (!isWindow() || layout() == nullptr)
        return;
    // With the list the designed minimum applies again, and a form that had been made lower for a
    // record without the list grows back. A form the user made higher is left alone.
    if (listsOperations) {
        setMinimumHeight(kFormMinHeight);
        if (height() < kFormHeight)
            resize(width(), kFormHeight);
        return;
    }
    // Without the list the fields need less than the designed height: the
    // form ends under the record metadata rather than below a blank band.
    // Sizes as shown: the style's, and without the list hidden just now
    // (cached sizes dropped, inner first).
    ensurePolished();
    for (QWidget* panel : {Scope->parentWidget(), EditPanel, static_cast<QWidget*>(this)})
        if (panel->layout() != nullptr)
            panel->layout()->invalidate();
    // Capped at the designed minimum: a size hint of 430 gives a minimum of 430, one of 600 gives
    // 560.
    const int fitted = std::min(kFormMinHeight, layout()->sizeHint().height());
    // The minimum is lowered before the resize, because a window cannot be made smaller than its
    // current minimum.
    setMinimumHeight(fitted);
    if (height() > fitted)
        resize(width(), fitted);
}

void TCRSDetails::createButtonBar(QVBoxLayout* root)
{
    const ButtonBarParts bar = makeButtonBar(this, true);
    setButtonBar(bar);
    root->addWidget(ButtonBar);
}

void TCRSDetails::addLinksAndDatabaseControls(const Domain::EPSG::EPSG_DB* database)
{
    // The extent button opens an extent or an area depending on the model, and its link must name
    // the same type as its click handler in connectControls. Without a database the older type is
    // used.
    const bool modelIsCurrent = database != nullptr && database->isCurrentModel();
    addDetailLink(ExtentBtn, modelIsCurrent ? EntityType::Extent : EntityType::Area);
    addDetailLink(CoordSysBtn, EntityType::CoordSys);
    addDetailLink(DatumBtn, EntityType::Datum);
    addDetailLink(SourceCRSBtn, EntityType::CRS);
    addDetailLink(ProjectionBtn, EntityType::CoordOp);
    addDetailLink(HCompoundCRSBtn, EntityType::CRS);
    addDetailLink(VCompoundCRSBtn, EntityType::CRS);
    // The casts give the list one element type, since push buttons and tool buttons are mixed in
    // it.
    for (QWidget* control : {static_cast<QWidget*>(NewBtn), static_cast<QWidget*>(CopyBtn),
                             static_cast<QWidget*>(SaveBtn), static_cast<QWidget*>(DeleteBtn),
                             static_cast<QWidget*>(SelectSourceCRSButton),
                             static_cast<QWidget*>(SelectHCompoundCRSButton),
                             static_cast<QWidget*>(SelectVCompoundCRSButton)})
        addDatabaseControl(control);
}

void TCRSDetails::createMediators()
{
    extentMediator_ = std::make_unique<ColumnComboMediator>(Extent, ListLayout::Default);
    projectionMediator_ = std::make_unique<ColumnComboMediator>(Projection, ListLayout::Default);
    sourceCRSMediator_ = std::make_unique<CRS_ColumnComboMediator>(SourceCRS, SelectSourceCRSButton);
    datumMediator_ = std::make_unique<ColumnComboMediator>(Datum, ListLayout::Default);
    coordSysMediator_ = std::make_unique<ColumnComboMediator>(CoordSys, ListLayout::Default);
    hCompoundMediator_ = std::make_unique<CRS_ColumnComboMediator>(HCompoundCRS, SelectHCompoundCRSButton);
    vCompoundMediator_ = std::make_unique<CRS_ColumnComboMediator>(VCompoundCRS, SelectVCompoundCRSButton);
    // Created after the combo mediators, because resizeEvent takes this pointer as the sign that
    // those exist too.
    transformationsMediator_ = std::make_unique<ColumnListBoxMediator>(Transformations, ListLayout::Default);
    typeMediator_ = std::make_unique<SingleColumnComboMediator>(Type);
    typeMediator_->disableWheel();
}

void TCRSDetails::connectControls()
{
    // activated is sent when the user chooses an item, not when code sets the index. Filling the
    // form therefore does not run ListChange, and fillControls has to call updateKindPanels
    // itself.
    for (QComboBox* combo : {Type, Extent, CoordSys, Datum, SourceCRS, Projection, HCompoundCRS, VCompoundCRS})
        connect(combo, qOverload<int>(&QComboBox::activated), this, [this, combo] { ListChange(combo); });
    connect(NewBtn, &QPushButton::clicked, this, [this] { newOrCopyCRS(nullptr); });
    // crs_ is read at the moment of the click, so after a move to another record that one is
    // copied. A null pointer in the line above asks for a new record instead.
    connect(CopyBtn, &QPushButton::clicked, this, [this] { newOrCopyCRS(crs_); });
    connect(SaveBtn, &QPushButton::clicked, this, [this] { saveButtonClick(); });
    connect(DeleteBtn, &QPushButton::clicked, this, [this] { DeleteBtnClick(); });
    connect(PreviousBtn, &QPushButton::clicked, this, [this] { NextPrevBtnClick(true); });
    connect(NextBtn, &QPushButton::clicked, this, [this] { NextPrevBtnClick(false); });
    // The selected code is also read at the click, so the detail form opens on the combo's present
    // choice, even one that has not been saved.
    connect(ExtentBtn, &QPushButton::clicked, this, [this] {
        showDetailFormCascaded(currentModel() ? EntityType::Extent : EntityType::Area, this,
                               extentMediator_->selectedCode(), this->database());
    });
    connect(CoordSysBtn, &QPushButton::clicked, this, [this] {
        showDetailFormCascaded(EntityType::CoordSys, this, coordSysMediator_->selectedCode(), this->database());
    });
    connect(DatumBtn, &QPushButton::clicked, this, [this] {
        showDetailFormCascaded(EntityType::Datum, this, datumMediator_->selectedCode(), this->database());
    });
    connect(ProjectionBtn, &QPushButton::clicked, this, [this] {
        showDetailFormCascaded(EntityType::CoordOp, this, projectionMediator_->selectedCode(), this->database());
    });
    connect(SourceCRSBtn, &QPushButton::clicked, this, [this] { CRSBtnClick(SourceCRS); });
    connect(HCompoundCRSBtn, &QPushButton::clicked, this, [this] { CRSBtnClick(HCompoundCRS); });
    connect(VCompoundCRSBtn, &QPushButton::clicked, this, [this] { CRSBtnClick(VCompoundCRS); });
    connect(SelectSourceCRSButton, &QToolButton::clicked, this, [this] { SelectCRSButtonClick(SourceCRS); });
    connect(SelectHCompoundCRSButton, &QToolButton::clicked, this,
            [this] { SelectCRSButtonClick(HCompoundCRS); });
    connect(SelectVCompoundCRSButton, &QToolButton::clicked, this,
            [this] { SelectCRSButtonClick(VCompoundCRS); });
    connect(Transformations, &QTreeWidget::itemDoubleClicked, this, [this] { TransformationsDblClick(); });
    // The list gets its width from the layout: its name column follows it.
    Transformations->installEventFilter(this);
}

// Nothing more while the code names no CRS.
void TCRSDetails::showEntity(int code, Domain::EPSG::EPSG_DB* database)
{
    // Without a database or with an unknown code, crs_ is null and the method ends here, before
    // the frames are made and the database is used.
    loadEntity(code);
    if (!hasEntity())
        return;
    auto* idFrame = new TEntityIDFrame(this, EntityIdPanel, crs_, canEdit());
    idFrame->shiftFields(17);
    auto* metaFrame = new TEntityMetaFrame(this, EntityMetaPanel, crs_, canEdit());
    metaFrame->shiftDropDown(17);
    // Frames first, then the kind names and lists, then fillControls: it shows the record in the
    // frames and selects entries in lists that must already be filled.
    setFrames(idFrame, metaFrame);
    setNavigationButtons(database->coordRefSysDAO(), code, PreviousBtn, NextBtn);
    typeMediator_->setItems(Domain::EPSG::crsKindNames());
    refreshEntityLists();
    fillControls();
}

TCRSDetails::~TCRSDetails() = default;

bool TCRSDetails::currentModel() const
{
    return database() != nullptr && database()->isCurrentModel();
}

void TCRSDetails::loadEntity(int code)
{
    // The record stays in the database's keeping; crs_ only points at it and is cleared in
    // onDatabaseClosed.
    crs_ = database() != nullptr ? database()->coordRefSysDAO().getByCode(code) : nullptr;
    setEntity(crs_);
}

// Refills the combos that offer one type of entity. Nothing is selected here; fillControls does
// that from the record's codes.
void TCRSDetails::refreshEntityList(EntityType type)
{
    Domain::EPSG::EPSG_DB* db = database();
    if (db == nullptr || crs_ == nullptr)
        return;
    const bool current = db->isCurrentModel();
    switch (type) {
    // Areas and extents share one combo. Each type fills it only under its own model, so a refresh
    // for the other type does not replace the list in use.
    case EntityType::Area:
        if (!current)
            extentMediator_->fillAll(db->areaDAO());
        break;
    case EntityType::Extent:
        if (current)
            extentMediator_->fillAll(db->extentDAO());
        break;
    case EntityType::CoordOp: projectionMediator_->fillFiltered(db->coordOpDAO(), 10); break;
    case EntityType::CRS:
        sourceCRSMediator_->fillFiltered(db->coordRefSysDAO(), 1);
        hCompoundMediator_->fillFiltered(db->coordRefSysDAO(), 7);
        vCompoundMediator_->fillFiltered(db->coordRefSysDAO(), 8);
        break;
    case EntityType::CoordSys:
        // This list depends on the record's stored kind, which is why the method returns early
        // while crs_ is null.
        coordSysMediator_->fillFiltered(db->coordSysDAO(), coordSysFilterForCRSKind(static_cast<Domain::EPSG::CRSKind>(crs_->crsKind)));
        break;
    case EntityType::Datum: datumMediator_->fillAll(db->datumDAO()); break;
    default: break;
    }
}

void TCRSDetails::refreshEntityLists()
{
    refreshEntityList(currentModel() ? EntityType::Extent : EntityType::Area);
    for (EntityType type : {EntityType::CoordOp, EntityType::CRS, EntityType::CoordSys, EntityType::Datum})
        refreshEntityList(type);
}

// Puts the whole record into the widgets. The lists must be filled before, as codes are selected
// in them here, and the frames must exist.
void TCRSDetails::fillControls()
{
    Domain::EPSG::EPSG_DB* db = database();
    if (crs_ == nullptr || db == nullptr)
        return;
    setWindowTitle(QStringLiteral("Coordinate Ref Sys: ") + QString::fromStdString(crs_->name));
    if (db->isCurrentModel()) {
        ExtentLabel->setText(QStringLiteral("Extent:"));
        if (crs_->extent != nullptr)
            extentMediator_->selectByCode(crs_->extent->getCode());
    } else {
        ExtentLabel->setText(QStringLiteral("Area of Use:"));
        extentMediator_->selectByCode(crs_->areaOfUseCode);
    }
    // The stored kind number serves directly as the index into the kind names; updateKindPanels
    // and saveEntity turn the index back into a kind in the same way.
    typeMediator_->setItemIndex(crs_->crsKind);
    coordSysMediator_->selectByCode(crs_->coordSysCode);
    datumMediator_->selectByCode(crs_->datumCode);
    sourceCRSMediator_->selectByCode(crs_->baseCRSCode);
    projectionMediator_->selectByCode(crs_->projectionCode);
    hCompoundMediator_->selectByCode(crs_->horizCRSCode);
    vCompoundMediator_->selectByCode(crs_->vertCRSCode);

    const bool listsOperations = !crs_->isProjected() && !crs_->isCompound();
    TransformationsLabel->setVisible(listsOperations);
    Transformations->setVisible(listsOperations);
    // Moves the free height: to the panel with the transformations list when that is shown,
    // otherwise to the spacer at the end, so that the scope panel is not pulled apart.
    if (auto* edit = qobject_cast<QBoxLayout*>(EditPanel->layout())) {
        edit->setStretchFactor(Scope->parentWidget(), listsOperations ? 1 : 0);
        edit->setStretch(edit->count() - 1, listsOperations ? 0 : 1);
    }
    if (listsOperations) {
        std::vector<Domain::EPSG::EntitySummary> operations;
        db->coordOpDAO().summariesBySourceOrTargetCRS(crs_->code, operations, true);
        transformationsMediator_->setItems(std::move(operations));
        // Starts with no operation selected.
        transformationsMediator_->setItemIndex(-1);
    }
    Scope->setPlainText(QString::fromStdString(crs_->scopeText()));
    // Read back from the memo rather than taken from the record, because the memo may return other
    // line breaks than it was given. scopeToSave compares against this text.
    shownScope_ = Scope->toPlainText();

    const bool editable = canEdit();
    idFrame()->showEntity(crs_, editable);
    metaFrame()->showEntity(crs_, editable);
    // Type is locked along with the others, so on a record that may not be edited the shown panels
    // keep matching the stored kind.
    for (QComboBox* combo : {Extent, Type, CoordSys, Datum, SourceCRS, Projection, HCompoundCRS, VCompoundCRS})
        lockComboUnless(combo, editable);
    Scope->setReadOnly(!editable);
    for (QPushButton* button : {NewBtn, CopyBtn, SaveBtn, DeleteBtn})
        button->setEnabled(editable);
    // Needs the kind set above, and comes before fitHeightToFields, which measures the form with
    // just the panels that are then shown.
    updateKindPanels();
    fitHeightToFields(listsOperations);
}

void TCRSDetails::updateKindPanels()
{
    // The kind combo lists the kinds by their stored numbers.
    const CRSKindPanels panels = crsKindPanels(static_cast<Domain::EPSG::CRSKind>(Type->currentIndex()));
    CSPanel->setVisible(panels.coordSys);
    DatumPanel->setVisible(panels.datum);
    ProjectionPanel->setVisible(panels.projection);
    CompoundPanel->setVisible(panels.compound);
}

// Example: a stored scope with a carriage return and line feed between two lines comes back from
// the memo with a line feed alone. Compared directly it would look edited, and isUnchanged would
// report a change nobody made.
std::string TCRSDetails::scopeToSave() const
{
    // The memo normalises line breaks: text left as shown keeps the stored one.
    return Scope->toPlainText() == shownScope_ && crs_ != nullptr ? crs_->scopeText()
                                                                   : Scope->toPlainText().toStdString();
}

// True also when there is no record or no database, as there is then nothing that could be saved.
bool TCRSDetails::isUnchanged()
{
    if (crs_ == nullptr || database() == nullptr)
        return true;
    if (idFrame()->isChanged() || metaFrame()->isChanged())
        return false;
    // The current model refers to an extent, the older one to an area; the cast to the common base
    // lets one comparison serve both.
    const Domain::EPSG::Entity* extent =
        currentModel() ? static_cast<const Domain::EPSG::Entity*>(crs_->extent) : crs_->area;
    if (extentMediator_->differsFrom(extent))
        return false;
    if (Type->currentIndex() != crs_->crsKind)
        return false;
    // isHidden tells whether the panel itself was hidden. isVisible would be false for all panels
    // while the form is not on screen, and changes would be missed. The kind was compared above,
    // so the panels shown here are those of the stored kind.
    if (!CSPanel->isHidden() && coordSysMediator_->differsFrom(crs_->coordSys))
        return false;
    if (!DatumPanel->isHidden() && datumMediator_->differsFrom(crs_->datum))
        return false;
    if (!ProjectionPanel->isHidden() &&
        (sourceCRSMediator_->differsFrom(crs_->baseCRS) || projectionMediator_->differsFrom(crs_->projection)))
        return false;
    if (!CompoundPanel->isHidden() &&
        (hCompoundMediator_->differsFrom(crs_->horizontalCRS) || vCompoundMediator_->differsFrom(crs_->verticalCRS)))
        return false;
    return scopeToSave() == crs_->scopeText();
}

// Finds the first required combo without a choice and gives it the focus. A combo in a hidden
// panel is not required, and an empty extent is accepted, as it is not in the table.
bool TCRSDetails::validateControls()
{
    const struct {
        bool required;
        QComboBox* combo;
    } checks[] = {
        {true, Type},
        {!CSPanel->isHidden(), CoordSys},
        {!DatumPanel->isHidden(), Datum},
        {!ProjectionPanel->isHidden(), SourceCRS},
        {!ProjectionPanel->isHidden(), Projection},
        {!CompoundPanel->isHidden(), HCompoundCRS},
        {!CompoundPanel->isHidden(), VCompoundCRS},
    };
    // The order of the table is the order in which missing fields are pointed out.
    for (const auto& check : checks) {
        if (check.required && check.combo->currentIndex() < 0) {
            check.combo->setFocus();
            return false;
        }
    }
    return true;
}

// Returns false when there is no record or a store fails; both writes are then rolled back
// together, and the form's controls keep what the user entered.
bool TCRSDetails::saveEntity()
{
    Domain::EPSG::EPSG_DB* db = database();
    if (db == nullptr || crs_ == nullptr)
        return false;
    // The record is written from a copy: the cached CRS changes only when
    // the store succeeds.
    Domain::EPSG::CoordRefSys written;
    written.assign(*crs_);
    readFramesInto(written);
    const int kind = Type->currentIndex();
    written.crsKind = kind;
    const std::string scope = scopeToSave();
    // In the older model these two values are written with the record. In the current one they go
    // through storeUsageAndScope, further down.
    if (!db->isCurrentModel()) {
        written.areaOfUseCode = extentMediator_->selectedCode();
        written.scope = scope;
    }
    // All six selections are collected, including those in hidden panels; savedCRSReferences then
    // settles for the chosen kind which codes are written.
    CRSReferences selected;
    selected.coordSys = coordSysMediator_->selectedCode();
    selected.datum = datumMediator_->selectedCode();
    selected.baseCRS = sourceCRSMediator_->selectedCode();
    selected.projection = projectionMediator_->selectedCode();
    selected.horizontalCRS = hCompoundMediator_->selectedCode();
    selected.verticalCRS = vCompoundMediator_->selectedCode();
    const CRSReferences saved = savedCRSReferences(static_cast<Domain::EPSG::CRSKind>(kind), selected);
    written.coordSysCode = saved.coordSys;
    written.datumCode = saved.datum;
    written.baseCRSCode = saved.baseCRS;
    written.projectionCode = saved.projection;
    written.horizCRSCode = saved.horizontalCRS;
    written.vertCRSCode = saved.verticalCRS;

    const int extentCode = extentMediator_->selectedCode();
    const int crsCode = written.code;
    // One transaction spans the record and its usage, so a failing usage does not leave the record
    // changed without it.
    DB::SQLiteTransaction transaction(db->connection());
    if (!db->coordRefSysDAO().store(&written)) {
        transaction.rollback();
        return false;
    }
    // Runs after the record is stored, and only in the current model: the first condition keeps
    // the older one from reaching the usage call.
    if (db->isCurrentModel() && !storeUsageAndScope(*db, db->usageDAO().crsUsage(crsCode), extentCode, scope)) {
        transaction.rollback();
        return false;
    }
    transaction.commit();
    // The cached CRS was resolved before its usage and scope changed.
    if (Domain::EPSG::CoordRefSys* cached = db->coordRefSysDAO().getByCode(crsCode))
        db->coordRefSysDAO().resolveReferences(*cached);
    return true;
}

void TCRSDetails::ListChange(QComboBox* sender)
{
    // Comes before the panels are updated, so that they follow the selection that remains in a
    // locked combo.
    keepLockedComboSelection(sender);
    if (sender == Type)
        updateKindPanels();
}

void TCRSDetails::DeleteBtnClick()
{
    deleteShownEntity();
}

void TCRSDetails::NextPrevBtnClick(bool previous)
{
    navigate(previous, true);
}

void TCRSDetails::CRSBtnClick(QComboBox* combo)
{
    ColumnComboMediator* mediator = mediatorOf(combo);
    // Opened 20 pixels down and to the right of this form, with top passed before left: from a
    // form at x 100, y 50 the new one opens at top 70, left 120.
    if (mediator != nullptr)
        showDetailForm(EntityType::CRS, this, mediator->selectedCode(), y() + 20, x() + 20, database());
}

void TCRSDetails::SelectCRSButtonClick(QComboBox* combo)
{
    // The title and kind set here serve the source combo; the horizontal one changes just the
    // title, the vertical one both.
    std::string title = "Select Source Coordinate Reference System";
    auto kind = Domain::EPSG::CRSFilterKind(1);
    if (combo == HCompoundCRS) {
        title = "Select Horizontal Coordinate Reference System";
    } else if (combo == VCompoundCRS) {
        title = "Select Vertical Coordinate Reference System";
        kind = Domain::EPSG::CRSFilterKind(6);
    }
    const int chosen = searchCRS(title, kind, database(), true);
    ColumnComboMediator* mediator = mediatorOf(combo);
    // On a record that may not be edited the search still runs, but its result is not put into the
    // combo.
    if (canEdit() && mediator != nullptr)
        mediator->selectByCode(chosen);
}

void TCRSDetails::TransformationsDblClick()
{
    // The list has no detail button, so the double click checks for itself whether links are
    // enabled.
    if (detailLinksEnabled())
        showDetailFormCascaded(EntityType::CoordOp, this, transformationsMediator_->selectedCode(), database());
}

void TCRSDetails::onDetailLinksDisabled()
{
    // The tip promises that a double click shows details, which no longer holds.
    Transformations->setToolTip(QString());
}

void TCRSDetails::onDatabaseClosed()
{
    // The record goes with its database. With crs_ null, refreshing, filling and saving return
    // early, and isUnchanged reports nothing to save.
    crs_ = nullptr;
}

// Null for a combo without a column mediator, such as Type. The mediators must have been created,
// as each one is asked for its combo.
ColumnComboMediator* TCRSDetails::mediatorOf(const QComboBox* combo) const
{
    for (ColumnComboMediator* mediator :
         {extentMediator_.get(), projectionMediator_.get(), static_cast<ColumnComboMediator*>(sourceCRSMediator_.get()),
          datumMediator_.get(), coordSysMediator_.get(), static_cast<ColumnComboMediator*>(hCompoundMediator_.get()),
          static_cast<ColumnComboMediator*>(vCompoundMediator_.get())}) {
        if (mediator->combo() == combo)
            return mediator;
    }
    return nullptr;
}

bool TCRSDetails::eventFilter(QObject* watched, QEvent* event)
{
    // The list can change its width without the form doing so, which resizeEvent would not notice.
    // The event is passed on to the base class in any case.
    if (watched == Transformations && event->type() == QEvent::Resize && transformationsMediator_)
        transformationsMediator_->fitNameColumn();
    return DBForm::eventFilter(watched, event);
}

void TCRSDetails::resizeEvent(QResizeEvent* event)
{
    DBForm::resizeEvent(event);
    // The form can be resized while the constructor is still running, before the mediators exist.
    if (!transformationsMediator_)
        return;
    for (ColumnComboMediator* mediator :
         {extentMediator_.get(), projectionMediator_.get(), static_cast<ColumnComboMediator*>(sourceCRSMediator_.get()),
          datumMediator_.get(), coordSysMediator_.get(), static_cast<ColumnComboMediator*>(hCompoundMediator_.get()),
          static_cast<ColumnComboMediator*>(vCompoundMediator_.get())})
        mediator->fitNameColumn();
    transformationsMediator_->fitNameColumn();
}

}  // namespace Gui
