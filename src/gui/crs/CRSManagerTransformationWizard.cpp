// The "Create Transformation" page of the CRS manager: a two-step wizard
// that defines a transformation, or a concatenated operation of existing
// operations, and stores it through the CRS manager.

#include "gui/crs/CRSManagerForm.h"

#include "gui/common/GridColumns.h"
#include "gui/common/InputDialogs.h"
#include "gui/common/MessageDialogs.h"
#include "gui/common/ModalRunner.h"
#include "gui/crs/DBChoiceGroup.h"
#include "gui/crs/DetailFormFactory.h"
#include "gui/crs/EPSGImages.h"
#include "gui/crs/EPSGListMediators.h"
#include "gui/crs/EntityMetaFrame.h"
#include "gui/crs/EntitySearchDialog.h"
#include "gui/crs/ParmGridMediator.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <exception>

#include "epsgdb/CoordOp_EPSG_DAO.h"
#include "epsgdb/Filter.h"
#include "epsg/model/CoordOp.h"
#include "epsg/model/SupportedMethods.h"
#include "crsservices/CRSManager.h"

namespace Gui {

using Domain::EPSG::EntityType;
using Domain::EPSG::EPSG_DB;
using Domain::EPSG::SimpleFilter;

namespace {

// Checked before a step is added: with 9 steps the tenth is still accepted, with 10 the user gets
// a message and the list stays as it is.
constexpr int maxTransformationSteps = 10;

// Indexed directly with transformationWizardPage_, which takes the values 0 and 1. A further
// wizard page needs its own caption here, or the lookup would read past the end of the array.
constexpr const char* transformationWizardCaptions[] = {"New Transformation - Details",
                                                        "New Transformation - General Information"};

}  // namespace

// Creates both wizard pages, then the mediators that drive the parameter grid and the step combo,
// then the initial choices, and only at the end the signal connections. The lists are not filled
// here; refreshTransformationWizardLists() does that and relies on everything created in this
// method.
void TCRSManagerForm::buildTransformationWizard(QWidget* page)
{
    // Creates one labelled list and stores it under its name. The other methods find it by the
    // same text, so a name changed here must be changed in each lookup as well. Each list is given
    // the three databases as they are when the page is built.
    auto add = [&](QWidget* panel, QGridLayout* grid, int row, const char* label, const char* name, EntityType type,
                   unsigned filter, bool selector, bool search, bool crsLayout) {
        transformationLists_[name] = makeWizardList(panel, grid, row, QString::fromLatin1(label), name, type, filter,
                                                    selector, search, crsLayout, referenceDB_, userDB_, workingDB_);
    };

    TransformationWizardLabel = new QLabel(QStringLiteral("New Datum Transformation - Details"), page);
    TransformationWizardLabel->setObjectName("TransformationWizardLabel");
    QFont bold = TransformationWizardLabel->font();
    bold.setBold(true);
    bold.setPixelSize(15);
    TransformationWizardLabel->setFont(bold);
    TransformationCreationDBSelectionImage = new QLabel(page);
    TransformationCreationDBSelectionImage->setObjectName("TransformationCreationDBSelectionImage");
    TransformationCreationDBSelectionImage->setFixedSize(48, 48);
    TransformationCreationDBSelection = new TDBChoiceGroup(QStringLiteral("Create In:"), {1, 2}, page);
    TransformationCreationDBSelection->setObjectName("TransformationCreationDBSelection");
    auto* typeBox = new QWidget(page);
    TransformationTypeTrans = new QRadioButton(QStringLiteral("Transformation"), typeBox);
    TransformationTypeTrans->setObjectName("TransformationTypeTrans");
    TransformationTypeConcat = new QRadioButton(QStringLiteral("Concatenated Operation"), typeBox);
    TransformationTypeConcat->setObjectName("TransformationTypeConcat");
    auto* typeGroup = new QButtonGroup(typeBox);
    // The ids are the CoordOpType values, but the handler connected below ignores the id, and
    // concatenatedChosen() looks at the radio button itself.
    typeGroup->addButton(TransformationTypeTrans, static_cast<int>(Domain::EPSG::CoordOpType::Transformation));
    typeGroup->addButton(TransformationTypeConcat, static_cast<int>(Domain::EPSG::CoordOpType::ConcatenatedOperation));
    auto* typeLayout = new QVBoxLayout(typeBox);
    typeLayout->setContentsMargins(0, 0, 0, 0);
    typeLayout->addWidget(new QLabel(QStringLiteral("Type:"), typeBox));
    typeLayout->addWidget(TransformationTypeTrans);
    typeLayout->addWidget(TransformationTypeConcat);
    auto* top = new QHBoxLayout;
    top->setObjectName("TransformationTopPanel");
    top->addWidget(TransformationWizardLabel, 1);
    top->addWidget(typeBox);
    top->addSpacing(16);
    top->addWidget(TransformationCreationDBSelectionImage);
    top->addWidget(TransformationCreationDBSelection);

    TransformationWizardPages = new QStackedWidget(page);
    TransformationWizardPages->setObjectName("TransformationWizardPages");

    auto* details = new QWidget(TransformationWizardPages);
    details->setObjectName("TransformationWizardDetailsPanel");
    auto* grid = new QGridLayout(details);
    grid->setColumnStretch(1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Transformation name:"), details), 0, 0);
    TransformationName = new QLineEdit(details);
    TransformationName->setObjectName("TransformationName");
    grid->addWidget(TransformationName, 0, 1);
    add(details, grid, 1, "Source CRS:", "TransformationSourceCRS", EntityType::CRS, SimpleFilter::GEOGRAPHIC_CRS,
        false, true, true);
    add(details, grid, 2, "Target CRS:", "TransformationTargetCRS", EntityType::CRS, SimpleFilter::GEOGRAPHIC_CRS,
        false, true, true);
    add(details, grid, 3, "Method:", "TransformationMethod", EntityType::CoordOpMethod,
        SimpleFilter::SUPPORTED_TRANSFORMATION_METHODS, false, false, false);
    // The entry was added just above, so the index operator finds it. With a name not yet in the
    // map it would create an empty entry, and the button pointer would not be usable.
    transformationLists_["TransformationMethod"].displayButton->setObjectName("TransformationDisplayMethodButton");
    TransformationStepPanel = new QWidget(details);
    TransformationStepPanel->setObjectName("TransformationStepPanel");
    TransformationStep = new QComboBox(TransformationStepPanel);
    TransformationStep->setObjectName("TransformationStep");
    TransformationAddStepBtn = new QPushButton(QStringLiteral("+"), TransformationStepPanel);
    TransformationAddStepBtn->setObjectName("TransformationAddStepBtn");
    TransformationAddStepBtn->setToolTip(QStringLiteral("Add New Step"));
    TransformationDeleteStepBtn = new QPushButton(QStringLiteral("-"), TransformationStepPanel);
    TransformationDeleteStepBtn->setObjectName("TransformationDeleteStepBtn");
    TransformationDeleteStepBtn->setToolTip(QStringLiteral("Delete Last Step"));
    TransformationStepBtn = new QPushButton(QStringLiteral("..."), TransformationStepPanel);
    TransformationStepBtn->setObjectName("TransformationStepBtn");
    for (QPushButton* b : {TransformationAddStepBtn, TransformationDeleteStepBtn, TransformationStepBtn})
        b->setFixedWidth(32);
    // The label goes with the panel, which shows for concatenated
    // operations only.
    auto* stepLayout = new QGridLayout(TransformationStepPanel);
    stepLayout->setContentsMargins(0, 0, 0, 0);
    auto* stepLabel = new QLabel(QStringLiteral("Step:"), TransformationStepPanel);
    stepLayout->addWidget(stepLabel, 0, 0);
    stepLayout->addWidget(TransformationStep, 0, 1);
    // Column 1 stretches in this layout as it does in the outer grid. The other four columns are
    // the ones whose widths are shared below, so that the step combo lines up with the combos
    // above it.
    stepLayout->setColumnStretch(1, 1);
    stepLayout->addWidget(TransformationAddStepBtn, 0, 2);
    stepLayout->addWidget(TransformationDeleteStepBtn, 0, 3);
    stepLayout->addWidget(TransformationStepBtn, 0, 4);
    // The panel spans all five columns of the page because it carries a grid of its own. As label,
    // combo and buttons are its children, one hide() or show() switches the whole row.
    grid->addWidget(TransformationStepPanel, 4, 0, 1, 5);
    grid->addWidget(new QLabel(QStringLiteral("Transformation parameters:"), details), 5, 0, Qt::AlignTop);
    TransformationMethodParameters = new QTableWidget(details);
    TransformationMethodParameters->setObjectName("TransformationMethodParameters");
    TransformationMethodParameters->resize(560, 220);
    grid->addWidget(TransformationMethodParameters, 5, 1, 1, 4);
    grid->setRowStretch(5, 1);
    // The step row's label and combo stand in the page's columns.
    shareGridColumns({grid, stepLayout}, {0, 2, 3, 4});
    TransformationWizardPages->addWidget(details);

    auto* info = new QWidget(TransformationWizardPages);
    info->setObjectName("TransformationWizardInfoPanel");
    auto* infoGrid = new QGridLayout(info);
    infoGrid->setColumnStretch(1, 1);
    auto* legendHost = new QWidget(info);
    legendHost->setObjectName("TransformationExtentDBPanel");
    legendHost->setFixedSize(80, 18);
    infoGrid->addWidget(legendHost, 0, 2);
    add(info, infoGrid, 1, "Extent:", "TransformationExtent", EntityType::Extent, 0, true, false, false);
    transformationLists_["TransformationExtent"].displayButton->setObjectName("TransformationExtentButton");
    infoGrid->addWidget(new QLabel(QStringLiteral("Scope:"), info), 2, 0, Qt::AlignTop);
    TransformationScope = new QPlainTextEdit(info);
    TransformationScope->setObjectName("TransformationScope");
    TransformationScope->setFixedHeight(60);
    infoGrid->addWidget(TransformationScope, 2, 1, 1, 4);
    auto* metaHost = new QWidget(info);
    metaHost->setObjectName("TransformationEntityMetaPanel");
    infoGrid->addWidget(metaHost, 3, 0, 1, 5);
    infoGrid->setRowStretch(4, 1);
    transformationMetaFrame = new TEntityMetaFrame(this, metaHost, nullptr, true);
    transformationMetaFrame->setObjectName("TransformationEntityMetaFrame");
    transformationMetaFrame->hideChangeId();
    transformationExtentLegend_ = std::make_unique<DBImageMediator>(legendHost);
    TransformationWizardPages->addWidget(info);

    TransformationWizardBackButton = new QPushButton(QStringLiteral("<< Back"), page);
    TransformationWizardBackButton->setObjectName("TransformationWizardBackButton");
    TransformationWizardNextButton = new QPushButton(QStringLiteral("Next >>"), page);
    TransformationWizardNextButton->setObjectName("TransformationWizardNextButton");
    TransformationWizardCancelButton = new QPushButton(QStringLiteral("Cancel"), page);
    TransformationWizardCancelButton->setObjectName("TransformationWizardCancelButton");
    auto* bottom = new QHBoxLayout;
    bottom->setObjectName("TransformationBottomPanel");
    bottom->addStretch(1);
    bottom->addWidget(TransformationWizardBackButton);
    bottom->addWidget(TransformationWizardNextButton);
    bottom->addSpacing(20);
    bottom->addWidget(TransformationWizardCancelButton);

    auto* layout = new QVBoxLayout(page);
    layout->addLayout(top);
    layout->addWidget(TransformationWizardPages, 1);
    layout->addLayout(bottom);

    // defaultDB_ is only the starting point: each refresh hands the grid the database in which the
    // transformation will be created.
    transformationParmGrid_ = std::make_unique<ParmGridMediator>(TransformationMethodParameters, defaultDB_);
    transformationStepMediator_ = std::make_unique<ColumnComboMediator>(TransformationStep, ListLayout::Numbered);
    // The same rule as in resetTransformationWizard(): the working database is preferred, and its
    // choice is disabled when there is none. A change to one place belongs in the other too.
    if (workingDB_ != nullptr) {
        TransformationCreationDBSelection->setCheckedKind(2);
    } else {
        TransformationCreationDBSelection->setCheckedKind(1);
        TransformationCreationDBSelection->setKindEnabled(2, false);
    }
    // Set before the connections are made. Even later, a setChecked() from code does not emit
    // idClicked, so a reset has to call for its refresh explicitly.
    TransformationTypeTrans->setChecked(true);

    connect(TransformationCreationDBSelection, &TDBChoiceGroup::kindClicked, this,
            [this] { TransformationCreationDBSelectionClick(); });
    connect(typeGroup, &QButtonGroup::idClicked, this, [this] { TransformationCreationTypeClick(); });
    // QComboBox emits activated for a choice made by the user, not for an index set in code. The
    // refresh sets the method combo itself, and with currentIndexChanged it would call itself
    // again.
    connect(transformationLists_["TransformationMethod"].combo, &QComboBox::activated, this,
            [this] { TransformationMethodChange(); });
    connect(TransformationStep, &QComboBox::activated, this, [this] { TransformationStepChange(); });
    connect(TransformationAddStepBtn, &QPushButton::clicked, this, [this] { TransformationAddStepBtnClick(); });
    connect(TransformationDeleteStepBtn, &QPushButton::clicked, this, [this] { TransformationDeleteStepBtnClick(); });
    connect(TransformationStepBtn, &QPushButton::clicked, this, [this] { TransformationStepBtnClick(); });
    connect(TransformationWizardNextButton, &QPushButton::clicked, this,
            [this] { TransformationWizardNextButtonClick(); });
    connect(TransformationWizardBackButton, &QPushButton::clicked, this,
            [this] { TransformationWizardBackButtonClick(); });
    connect(TransformationWizardCancelButton, &QPushButton::clicked, this,
            [this] { TransformationWizardCancelButtonClick(); });
    // The extent can come from another database than the one the transformation is created in, so
    // its selector needs a refresh of its own.
    connect(transformationLists_["TransformationExtent"].selector, &TDBRadioGroup::clicked, this,
            [this] { refreshTransformationWizardLists(); });
    for (const char* name : {"TransformationSourceCRS", "TransformationTargetCRS"}) {
        // The lambda keeps the address of the map entry. Entries must therefore not be erased
        // while the form can still receive clicks; replacing their contents is fine.
        WizardList* list = &transformationLists_[name];
        const bool source = std::string(name) == "TransformationSourceCRS";
        connect(list->selectButton, &QPushButton::clicked, this, [this, list, source] {
            // The database is determined at the click, not when the connection is made, so the
            // search follows the current "Create In" choice. Without a database nothing is
            // searched.
            EPSG_DB* db = transformationCreationDatabase();
            if (db == nullptr)
                return;
            const int code = searchCRS(source ? "Select Source Coordinate Reference System"
                                              : "Select Target Coordinate Reference System",
                                       static_cast<Domain::EPSG::CRSFilterKind>(1), db, true);
            // A code of 0 means that the search gave no CRS. The list is then set to no selection,
            // which also drops a CRS chosen earlier.
            if (code != 0)
                list->mediator->selectByCode(code);
            else
                list->mediator->setItemIndex(-1);
        });
    }
    // Each list's entity is looked up where it was listed.
    for (auto& [name, list] : transformationLists_) {
        // list is a reference to the map entry, so this is the address of the entry and not of a
        // loop variable. The pointer is copied because lambdas cannot capture structured bindings
        // before C++20.
        WizardList* entry = &list;
        connect(list.displayButton, &QPushButton::clicked, this,
                [this, entry] { showSelectedEntityDetails(*entry, transformationCreationDatabase()); });
    }
}

// Uses at(), so an unknown name throws instead of silently adding an empty list with null widgets.
WizardList& TCRSManagerForm::transformationWizardList(const std::string& name)
{
    return transformationLists_.at(name);
}

bool TCRSManagerForm::concatenatedChosen() const
{
    return TransformationTypeConcat->isChecked();
}

// Any kind other than 2 gives the user database. The result can be null; the code of this page
// tests it before asking it for a DAO.
EPSG_DB* TCRSManagerForm::transformationCreationDatabase() const
{
    return TransformationCreationDBSelection->checkedKind() == 2 ? workingDB_ : userDB_;
}

// Puts the entries back to their starting values, but neither changes the page number nor refills
// a list. Callers set transformationWizardPage_ to 0 first and call
// refreshTransformationWizardLists() afterwards, which also brings the CRS filters and the
// parameter grid back in line with the cleared method.
void TCRSManagerForm::resetTransformationWizard()
{
    for (const char* name : {"TransformationSourceCRS", "TransformationTargetCRS", "TransformationMethod",
                             "TransformationExtent"})
        transformationLists_.at(name).mediator->setItemIndex(-1);
    transformationStepMediator_->clear();
    transformationParmGrid_->showEmpty();
    TransformationTypeTrans->setChecked(true);
    TransformationName->setText(QStringLiteral("new Transformation"));
    TransformationScope->clear();
    transformationMetaFrame->clear();
    // Worked out afresh on each reset, so the choice follows a working database that was opened or
    // closed since the page was built.
    const int kind = workingDB_ != nullptr ? 2 : 1;
    TransformationCreationDBSelection->setCheckedKind(kind);
    TransformationCreationDBSelection->setKindEnabled(2, workingDB_ != nullptr);
    // The extent list has a database selector of its own. It is set to the same kind, or it would
    // keep the database picked for the previous transformation.
    transformationLists_.at("TransformationExtent").dbMediator->selectDatabase(kind);
}

// Derives caption, buttons and visible page from transformationWizardPage_ alone, so handlers
// change that number and then call this. On page 1 the Next button reads "Create Transformation",
// which matches the handler: it creates on any page other than 0.
void TCRSManagerForm::showTransformationWizardPage()
{
    TransformationWizardLabel->setText(QString::fromLatin1(transformationWizardCaptions[transformationWizardPage_]));
    TransformationWizardBackButton->setEnabled(transformationWizardPage_ != 0);
    TransformationWizardNextButton->setText(transformationWizardPage_ == 1 ? QStringLiteral("Create Transformation")
                                                                           : QStringLiteral("Next >>"));
    if (TransformationWizardPages->currentIndex() != transformationWizardPage_)
        TransformationWizardPages->setCurrentIndex(transformationWizardPage_);
}

// Brings the whole page in line with the current choices, and nearly every handler ends here. The
// order matters: the creation database determines the method list, the method or step determines
// the parameter rows and the CRS filters, and only then are the CRS lists filled. It is safe to
// call repeatedly because it reads its input from the controls.
void TCRSManagerForm::refreshTransformationWizardLists()
{
    // Once the form is closing, the databases are not read and the controls are left alone.
    if (closing_)
        return;
    showTransformationWizardPage();
    EPSG_DB* creation = transformationCreationDatabase();
    WizardList& method = transformationLists_.at("TransformationMethod");
    WizardList& source = transformationLists_.at("TransformationSourceCRS");
    WizardList& target = transformationLists_.at("TransformationTargetCRS");
    // Filled before selectedCode() is used below, so that the code belongs to the database now
    // chosen and not to the previous one.
    method.fill(creation, true);
    transformationParmGrid_->setDatabase(creation);
    if (!concatenatedChosen()) {
        TransformationStepPanel->hide();
        transformationParmGrid_->setReadOnly(false);
        transformationParmGrid_->showMethod(method.selectedCode());
        // The method decides which kinds of CRS fit. A bin grid method leads from a projected to
        // an engineering CRS, while any other method, or none, offers geographic CRSs on both
        // sides.
        const bool binGrid = Domain::EPSG::isBinGridTransformationMethod(method.selectedCode());
        source.filterKind = binGrid ? SimpleFilter::PROJECTED_CRS : SimpleFilter::GEOGRAPHIC_CRS;
        target.filterKind = binGrid ? SimpleFilter::ENGINEERING_CRS : SimpleFilter::GEOGRAPHIC_CRS;
    } else {
        TransformationStepPanel->show();
        transformationParmGrid_->setReadOnly(true);
        // There is no step to show when there is no database, when no step was added yet, or when
        // the code is not found. The first two are tested before the DAO is called, and all three
        // end in the same empty display below.
        const Domain::EPSG::CoordOp* step =
            creation != nullptr && transformationStepMediator_->itemCount() > 0
                ? creation->coordOpDAO().getByCode(transformationStepMediator_->selectedCode())
                : nullptr;
        // For a concatenated operation the method list and the parameter grid only display the
        // chosen step. The method is selected from the step, so a method picked by hand is
        // replaced at the next refresh, and the grid is read-only.
        if (step != nullptr) {
            method.mediator->selectByCode(step->methodCode);
            transformationParmGrid_->showOperation(step->code);
        } else {
            // Without a step the display is emptied. Otherwise the method and parameters of a
            // deleted step, or of a plain transformation, would remain visible.
            method.mediator->setItemIndex(-1);
            transformationParmGrid_->showMethod(0);
        }
        // Set here as well, because a bin grid method chosen earlier for a plain transformation
        // may have left the projected and engineering filters behind.
        source.filterKind = target.filterKind = SimpleFilter::GEOGRAPHIC_CRS;
    }
    source.fill(creation, true);
    target.fill(creation, true);
    WizardList& extent = transformationLists_.at("TransformationExtent");
    // extent.database() respects the list's own selector. buildTransformationOptions() uses the
    // same call, which keeps the extent's code paired with the database it was listed from.
    extent.fill(extent.database(creation), true);
    if (const TEPSG_ImagesForm* images = TEPSG_ImagesForm::instance())
        TransformationCreationDBSelectionImage->setPixmap(
            images->DBImageList_48.pixmap(TransformationCreationDBSelection->checkedKind()));
}

void TCRSManagerForm::TransformationCreationDBSelectionClick()
{
    // The steps' codes belong to the database they were chosen from.
    transformationStepMediator_->clear();
    refreshTransformationWizardLists();
}

// The steps are not cleared: switching to a plain transformation hides them, and switching back
// shows them again. buildTransformationOptions() leaves them out unless the concatenated type is
// chosen.
void TCRSManagerForm::TransformationCreationTypeClick()
{
    refreshTransformationWizardLists();
}

// A full refresh is needed, not just new parameter rows, since the method also decides which CRSs
// are offered as source and target.
void TCRSManagerForm::TransformationMethodChange()
{
    refreshTransformationWizardLists();
}

void TCRSManagerForm::TransformationStepChange()
{
    refreshTransformationWizardLists();
}

// Appends an operation to the end of the chain. The candidates are looked up with the CRS in which
// the last step ends, so that each new step can continue from the one before it.
void TCRSManagerForm::TransformationAddStepBtnClick()
{
    EPSG_DB* db = transformationCreationDatabase();
    if (db == nullptr)
        return;
    const int count = transformationStepMediator_->itemCount();
    if (count >= maxTransformationSteps) {
        showInformation("Maximum " + std::to_string(maxTransformationSteps) + " steps allowed");
        return;
    }
    // Stays 0 for the first step, and also when the last step's operation cannot be found. With
    // two steps present, codeAt(1) is looked up and the target CRS of that operation becomes the
    // link.
    int linkCRS = 0;
    if (count > 0) {
        if (const Domain::EPSG::CoordOp* last = db->coordOpDAO().getByCode(transformationStepMediator_->codeAt(count - 1)))
            linkCRS = last->targetCRSCode;
    }
    std::vector<Domain::EPSG::EntitySummary> candidates;
    db->coordOpDAO().summariesByCRS(linkCRS, candidates, true);
    TListDialog dialog(this);
    dialog.resize(360, dialog.height());
    // The index of the chosen row is used below as an index into candidates, so the list box has
    // to keep their order. Sorting it would add a different operation from the one the user
    // clicked.
    fillStringsWithSummaries(dialog.ListBox, candidates, false);
    execModal(dialog);
    // The selected row alone decides what happens next. A negative index means that nothing was
    // chosen, and the upper bound protects the access to the vector.
    const int chosen = dialog.selectedIndex();
    if (chosen < 0 || chosen >= static_cast<int>(candidates.size()))
        return;
    Domain::EPSG::EntitySummary row = candidates[static_cast<size_t>(chosen)];
    // Steps are numbered from 0 in the order they were added. With two steps present the new one
    // gets number 2, which is also its index in the combo, so it can be selected directly
    // afterwards.
    row.number = count;
    transformationStepMediator_->addItem(row);
    transformationStepMediator_->setItemIndex(count);
    refreshTransformationWizardLists();
}

// Only the last step can be removed, so the remaining ones keep their numbers and still follow on
// from each other.
void TCRSManagerForm::TransformationDeleteStepBtnClick()
{
    const int count = transformationStepMediator_->itemCount();
    if (count == 0)
        return;
    transformationStepMediator_->deleteItem(count - 1);
    // count is the number before the deletion, so count - 2 is the new last step. Of three steps,
    // index 2 is deleted and index 1 selected; after the only step is deleted the index is -1,
    // which selects nothing.
    transformationStepMediator_->setItemIndex(count - 2);
    refreshTransformationWizardLists();
}

// Step codes belong to the current creation database, because a change of database clears the
// steps. That is why the details can be looked up there.
void TCRSManagerForm::TransformationStepBtnClick()
{
    showDetailFormCascaded(EntityType::CoordOp, this, transformationStepMediator_->selectedCode(),
                           transformationCreationDatabase());
}

// On page 0 the name is checked and the wizard moves on; on page 1 the transformation is created.
// The question about a duplicate name is asked here only, and createTransformation() does not
// repeat it.
void TCRSManagerForm::TransformationWizardNextButtonClick()
{
    if (transformationWizardPage_ == 0) {
        const std::string name = TransformationName->text().toStdString();
        if (name.empty()) {
            showWarning("Please enter a name for the new Transformation");
            return;
        }
        // The search runs in defaultDB_, whichever database the new transformation goes to, and is
        // skipped when there is none. A match does not forbid the name: the question appears only
        // if one was found, and any answer but Yes keeps the user on page 0.
        if (defaultDB_ != nullptr) {
            std::vector<Domain::EPSG::EntitySummary> same;
            defaultDB_->coordOpDAO().summaries(same, Domain::EPSG::FilterByExactCoordOpName(name));
            if (!same.empty() && showWarning("There is already a transformation with the name \"" + name +
                                                 "\".\n\nDo you wish to continue?",
                                                 MessageButtons::YesNo) != MessageAnswer::Yes)
                return;
        }
        // Changing the page alters no choice, so the lists need no refresh and only the page
        // display is updated.
        transformationWizardPage_ = 1;
        showTransformationWizardPage();
        return;
    }
    createTransformation();
}

// Only the page changes. Everything entered on either page stays in its controls.
void TCRSManagerForm::TransformationWizardBackButtonClick()
{
    transformationWizardPage_ = 0;
    showTransformationWizardPage();
}

// The page number is set first because the refresh at the end shows the page it names. The form
// itself stays open; only the wizard starts over.
void TCRSManagerForm::TransformationWizardCancelButtonClick()
{
    transformationWizardPage_ = 0;
    resetTransformationWizard();
    refreshTransformationWizardLists();
}

// Copies the state of the controls into one options object without checking or changing anything.
// A code means something only within its own database, so codes travel together with the database
// they were listed from, and the extent's may differ from the others.
Domain::EPSG::TransformationOptions TCRSManagerForm::buildTransformationOptions() const
{
    Domain::EPSG::TransformationOptions options;
    EPSG_DB* creation = transformationCreationDatabase();
    const bool concatenated = concatenatedChosen();
    options.kind = static_cast<int>(concatenated ? Domain::EPSG::CoordOpType::ConcatenatedOperation
                                                   : Domain::EPSG::CoordOpType::Transformation);
    options.name = TransformationName->text().toStdString();
    options.sourceCRS = {transformationLists_.at("TransformationSourceCRS").selectedCode(), creation};
    options.targetCRS = {transformationLists_.at("TransformationTargetCRS").selectedCode(), creation};
    // Either the steps or the method is set, never both. The steps go in combo order, which is the
    // order in which the operations are applied one after the other.
    if (concatenated) {
        for (int i = 0; i < transformationStepMediator_->itemCount(); ++i)
            options.steps.emplace_back(transformationStepMediator_->codeAt(i), creation);
    } else {
        options.method.code = transformationLists_.at("TransformationMethod").selectedCode();
        options.method.db = creation;
    }
    const WizardList& extent = transformationLists_.at("TransformationExtent");
    options.extent.code = extent.selectedCode();
    options.extent.db = extent.database(creation);
    options.scope = TransformationScope->toPlainText().toStdString();
    transformationMetaFrame->readInto(options.metaData);
    options.parameters = transformationParmGrid_->parmOptions();
    return options;
}

// Saves the transformation and reports the result. The entries are reset only after a success, so
// after an error the user can correct them and try again without typing everything anew.
void TCRSManagerForm::createTransformation()
{
    const std::string name = TransformationName->text().toStdString();
    if (name.empty()) {
        showWarning("Please enter a name for the new Transformation");
        return;
    }
    EPSG_DB* db = transformationCreationDatabase();
    const std::string caption = TransformationCreationDBSelection->checkedKind() == 2 ? "Working DB" : "User DB";
    Domain::EPSG::TransformationOptions options = buildTransformationOptions();
    // A value without a unit of its kind would be stored as a plain number.
    const std::string unitProblem = concatenatedChosen() ? std::string() : transformationParmGrid_->unitProblem();
    // A unit problem ends the expression before a transaction is started, so nothing is written.
    // The concatenated type has no unit check, as its grid only displays values of a stored step.
    const bool saved = unitProblem.empty() &&
                       saveInTransaction(db, [&] { return crsManager_->saveNewTransformation(db, options); });
    // The wizard returns to its first page whatever the outcome. After a unit problem this brings
    // back the parameter grid, where the value has to be corrected.
    transformationWizardPage_ = 0;
    showTransformationWizardPage();
    if (!unitProblem.empty()) {
        showError("Unable to create new transformation in " + caption + ", error message was:\n\n" + unitProblem);
    } else if (saved) {
        // name was copied before the reset below, which puts the default text back into the field.
        showInformation("New transformation \"" + name + "\" successfully created in " + caption);
        resetTransformationWizard();
        refreshTransformationWizardLists();
    } else {
        // Reached only when the save itself was tried and failed, so the manager's last error
        // belongs to this attempt. A unit problem never gets that far and has its own branch
        // above.
        showError("Unable to create new transformation in " + caption + ", error message was:\n\n" +
                  crsManager_->getLastError());
    }
}

}  // namespace Gui
