/*
 * Builds a tabbed window for viewing, copying and deleting EPSG data held in up to three
 * databases, which are numbered 0 for reference, 1 for user and 2 for working. The radio groups
 * and type lists hold the state: each handler reads the checked kind and the selected tag, turns
 * them into an EPSG_DB pointer and an EntityType, and then refills a list or hands the job to the
 * CRSManager. The form registers as an observer of the databases, so their change notifications
 * reload the lists and queue integrity checks. When a database closes, the form drops all three
 * pointers and closes itself. Any of the pointers may be null, so the kind lookup result is tested
 * before the database is used.
 */
#include "gui/crs/CRSManagerForm.h"

#include "db/SQLiteTransaction.h"
#include "gui/common/ComboMediators.h"
#include "gui/common/MessageDialogs.h"
#include "gui/common/WaitCursor.h"
#include "gui/crs/CRSInspectorForm.h"
#include "gui/crs/CRSManagerFormObserver.h"
#include "gui/crs/DBChoiceGroup.h"
#include "gui/crs/DetailFormFactory.h"
#include "gui/crs/EntityMetaFrame.h"
#include "gui/crs/EntitySearchDialog.h"
#include "gui/crs/EPSGImages.h"
#include "gui/crs/EPSGListMediators.h"
#include "gui/crs/ParmGridMediator.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <exception>
#include <vector>

#include "epsgdb/CoordOp_EPSG_DAO.h"
#include "epsgdb/CoordRefSys_EPSG_DAO.h"
#include "epsgdb/Filter.h"
#include "epsg/model/CoordRefSys.h"
#include "crsservices/CRSManager.h"
#include "crsservices/EPSG_IntegrityChecker.h"
#include "crsservices/UsageSummary.h"
#include "foundation/PathUtils.h"

namespace Gui {

using Domain::EPSG::EntityType;
using Domain::EPSG::EPSG_DB;
using Domain::EPSG::SimpleFilter;
using Domain::EPSG::UsageSummary;

namespace {

// The types of the Copy and Delete pages, in list order; methods can be
// copied but not deleted.
struct OfferedType {
    EntityType type;
    // False keeps the type out of the Delete page, because fillTypeList() skips it when asked for
    // deletable types only.
    bool deletable;
};
constexpr OfferedType offeredTypes[] = {
    {EntityType::CoordOp, true},  {EntityType::CoordOpMethod, false}, {EntityType::CRS, true},
    {EntityType::Datum, true},    {EntityType::Ellipsoid, true},      {EntityType::Extent, true},
    {EntityType::PM, true},
};

// The numeric value of the EntityType is stored as the tag of each item, and copyEntityType() and
// deleteEntityType() cast that tag back. The Copy page passes false and gets all seven types,
// while the Delete page passes true and gets six, without CoordOpMethod.
void fillTypeList(SingleColumnComboMediator& list, bool deletableOnly)
{
    list.disableWheel();
    list.beginUpdate();
    list.clear();
    for (const OfferedType& offered : offeredTypes) {
        if (!deletableOnly || offered.deletable)
            list.addItem(Domain::EPSG::entityTypeDisplayName(offered.type), static_cast<int>(offered.type));
    }
    list.endUpdate();
    // CRS is the starting choice on both pages, so it has to stay marked as deletable for the
    // Delete list to contain it.
    list.selectTag(static_cast<int>(EntityType::CRS), 0);
}

// The kind is both the database number and the index into the image list. Without an images
// instance the result is a null pixmap, which leaves the label blank.
QPixmap databaseImage(int kind, bool large)
{
    const TEPSG_ImagesForm* images = TEPSG_ImagesForm::instance();
    if (images == nullptr)
        return {};
    return (large ? images->DBImageList_96 : images->DBImageList_48).pixmap(kind);
}

QLabel* imageLabel(QWidget* parent, const char* name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setFixedSize(96, 96);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// A width of 0 leaves the size to the layout; only a positive width is fixed.
QPushButton* button(QWidget* parent, const QString& text, const char* name, int width = 0)
{
    auto* result = new QPushButton(text, parent);
    result->setObjectName(name);
    if (width > 0)
        result->setFixedWidth(width);
    return result;
}

QComboBox* combo(QWidget* parent, const char* name)
{
    auto* result = new QComboBox(parent);
    result->setObjectName(name);
    result->setMinimumWidth(420);
    return result;
}

// Decides whether the search button is visible. CopySelectEntityButtonClick() and
// DeleteEntitySearchButtonClick() have a branch for exactly these two types, so a type added here
// needs a branch in both, or its button would do nothing.
bool searchable(EntityType type)
{
    return type == EntityType::CRS || type == EntityType::CoordOp;
}

// "Coordinate Reference System: "name"", or the display name and ": "
// alone for an entity without a name.
std::string entryText(EntityType type, const std::string& name)
{
    const std::string displayName = Domain::EPSG::entityTypeDisplayName(type);
    if (name.empty())
        return displayName + ": ";
    return displayName + ": \"" + name + "\"";
}

// Puts each usage on its own line, including a line break after the last one. An empty list gives
// an empty string.
std::string usageLines(const std::vector<UsageSummary>& list)
{
    std::string text;
    for (const UsageSummary& item : list)
        text += item.toText() + "\n";
    return text;
}

}  // namespace

// The order of the steps matters: the pages create the widgets, the set-up methods wrap them in
// mediators, refreshAll() fills them, and the signals are connected last. The default database is
// the working one if present, else the user one, else the reference. It is computed from the
// parameters and not from the members, so it doesn't depend on the order in which the members are
// declared.
TCRSManagerForm::TCRSManagerForm(QWidget* owner, EPSG_DB* reference, EPSG_DB* user, EPSG_DB* working,
                                 Domain::EPSG::CRSManager* crsManager)
    : QWidget(owner, Qt::Window)
    , referenceDB_(reference)
    , userDB_(user)
    , workingDB_(working)
    , defaultDB_(working != nullptr ? working : (user != nullptr ? user : reference))
    , crsManager_(crsManager)
{
    setObjectName("CRSManagerForm");
    setWindowTitle(QStringLiteral("CRS Manager"));
    // Qt deletes the form after an accepted close, so it must be created with new, and a pointer
    // to it must not be used after it has closed.
    setAttribute(Qt::WA_DeleteOnClose);
    // Has to come before the pages are built, since buildInspectPage() takes its icons from the
    // images instance. The destructor makes the matching releaseImages() call.
    TEPSG_ImagesForm::ActivateImages();

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName("MainScrollBox");
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget(scroll);
    scroll->setWidget(content);
    MainPageControl = new QTabWidget(content);
    MainPageControl->setObjectName("MainPageControl");
    // The builders below fetch their pages by constants such as InspectPage and CopyPage, so the
    // order of names and captions has to agree with those constants. Both arrays need as many
    // entries as the loop has steps.
    const char* tabNames[] = {"InspectTab", "CopyTab", "DeleteTab", "CreateCRSTab", "CreateTransformationTab",
                              "ImportGeoFileTab"};
    const char* captions[] = {"View Databases", "Copy Data", "Delete Data", "Create CRS", "Create Transformation",
                              "Import Geo File"};
    for (int i = 0; i < 6; ++i) {
        auto* page = new QWidget(MainPageControl);
        page->setObjectName(tabNames[i]);
        MainPageControl->addTab(page, QString::fromLatin1(captions[i]));
    }
    ShowDeprecatedOption = new QCheckBox(QStringLiteral("Show deprecated"), content);
    ShowDeprecatedOption->setObjectName("ShowDeprecatedOption");
    CloseButton = button(content, QStringLiteral("Close"), "CloseButton", 90);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(ShowDeprecatedOption);
    bottom->addStretch(1);
    bottom->addWidget(CloseButton);
    auto* contentLayout = new QVBoxLayout(content);
    contentLayout->addWidget(MainPageControl, 1);
    contentLayout->addLayout(bottom);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);

    buildInspectPage(MainPageControl->widget(InspectPage));
    buildCopyPage(MainPageControl->widget(CopyPage));
    buildDeletePage(MainPageControl->widget(DeletePage));
    buildCRSWizard(MainPageControl->widget(CreateCRSPage));
    buildTransformationWizard(MainPageControl->widget(CreateTransformationPage));
    buildImportPage(MainPageControl->widget(ImportGeoFilePage));
    MainPageControl->setCurrentIndex(InspectPage);
    resize(900, 640);

    for (EPSG_DB* db : {referenceDB_, userDB_, workingDB_}) {
        if (db != nullptr)
            db->addObserver(this);
    }
    // Each checker pairs the reference database with one of the other two. They are created even
    // if a database is null, and runIntegrityChecks() asks canCheck() before it starts one.
    userChecker_ = std::make_unique<Domain::EPSG::EPSG_IntegrityChecker>(referenceDB_, userDB_);
    workingChecker_ = std::make_unique<Domain::EPSG::EPSG_IntegrityChecker>(referenceDB_, workingDB_);
    runIntegrityChecks();
    // A manager passed in by the caller is used but not owned. Without one the form creates its
    // own and keeps it in ownCRSManager_, so the copy and delete code can use crsManager_ without
    // a null test.
    if (crsManager_ == nullptr) {
        ownCRSManager_ = std::make_unique<Domain::EPSG::CRSManager>();
        crsManager_ = ownCRSManager_.get();
    }

    InspectWorkingDBButton->setEnabled(workingDB_ != nullptr);
    setUpCopyPage();
    setUpDeletePage();
    resetCRSWizard();
    resetTransformationWizard();
    setUpImportPage();
    // A database that is not there is no choice anywhere.
    InspectRefDBButton->setEnabled(referenceDB_ != nullptr);
    InspectUserDBButton->setEnabled(userDB_ != nullptr);
    for (TDBChoiceGroup* group : {CopyFromRadioGroup, CopyToRadioGroup, DeleteFromRadioGroup, CRSCreationDBSelection,
                                  TransformationCreationDBSelection, ImportGeoDB}) {
        // Not every group offers all three kinds; the Copy To group has only 1 and 2, for example.
        // The test of button(kind) skips the ones a group lacks.
        for (int kind = 0; kind < 3; ++kind) {
            if (group->button(kind) != nullptr && database(kind) == nullptr)
                group->setKindEnabled(kind, false);
        }
    }
    refreshAll();

    connect(CloseButton, &QPushButton::clicked, this, [this] { CloseButtonClick(); });
    connect(ShowDeprecatedOption, &QCheckBox::clicked, this, [this] { ShowDeprecatedOptionClick(); });
    connect(InspectRefDBButton, &QToolButton::clicked, this, [this] { InspectRefDBButtonClick(); });
    connect(InspectUserDBButton, &QToolButton::clicked, this, [this] { InspectUserDBButtonClick(); });
    connect(InspectWorkingDBButton, &QToolButton::clicked, this, [this] { InspectWorkingDBButtonClick(); });
    connect(CopyFromRadioGroup, &TDBChoiceGroup::kindClicked, this, [this] { CopyFromRadioGroupClick(); });
    connect(CopyToRadioGroup, &TDBChoiceGroup::kindClicked, this, [this] { CopyToRadioGroupClick(); });
    // QComboBox emits activated only when the user picks an entry, not when code changes the
    // index. Refilling a list therefore doesn't start these handlers, and code that changes a
    // selection has to refresh the dependent lists itself.
    connect(CopyEntityTypeList, &QComboBox::activated, this, [this] { CopyEntityTypeListChange(); });
    connect(CopyEntityList, &QComboBox::activated, this, [this] { CopyEntityListChange(); });
    connect(CopyTransformations, &QComboBox::activated, this, [this] { CopyTransformationButton->setFocus(); });
    connect(CopySelectEntityButton, &QPushButton::clicked, this, [this] { CopySelectEntityButtonClick(); });
    connect(CopySelectTransformationButton, &QPushButton::clicked, this,
            [this] { CopySelectTransformationButtonClick(); });
    connect(CopyDisplayEntityButton, &QPushButton::clicked, this, [this] { CopyDisplayEntityButtonClick(); });
    connect(CopyDisplayTransformationsButton, &QPushButton::clicked, this,
            [this] { CopyDisplayTransformationsButtonClick(); });
    connect(CopyEntityButton, &QPushButton::clicked, this, [this] { CopyEntityButtonClick(); });
    connect(CopyTransformationButton, &QPushButton::clicked, this, [this] { CopyTransformationButtonClick(); });
    connect(DeleteFromRadioGroup, &TDBChoiceGroup::kindClicked, this, [this] { DeleteFromRadioGroupClick(); });
    connect(DeleteEntityTypeList, &QComboBox::activated, this, [this] { DeleteEntityTypeListChange(); });
    connect(DeleteEntitySearchButton, &QPushButton::clicked, this, [this] { DeleteEntitySearchButtonClick(); });
    connect(DeleteDisplayEntityButton, &QPushButton::clicked, this, [this] { DeleteDisplayEntityButtonClick(); });
    connect(DeleteEntityButton, &QPushButton::clicked, this, [this] { DeleteEntityButtonClick(); });
}

// The form is removed from the databases first, so that no notification can reach it while it is
// being taken apart. The mediators are released here because the combo boxes they were given still
// exist at this point; the child widgets go later, in the QWidget destructor. After
// databaseClosed() the three pointers are null and the loop does nothing.
TCRSManagerForm::~TCRSManagerForm()
{
    for (EPSG_DB* db : {referenceDB_, userDB_, workingDB_}) {
        if (db != nullptr)
            db->removeObserver(this);
    }
    copyEntityTypeListMediator_.reset();
    copyEntityListMediator_.reset();
    copyTransformationsMediator_.reset();
    deleteEntityTypeListMediator_.reset();
    deleteEntityListMediator_.reset();
    crsParmGrid_.reset();
    crsLists_.clear();
    crsTypeMediator_.reset();
    transformationParmGrid_.reset();
    transformationStepMediator_.reset();
    transformationLists_.clear();
    userChecker_.reset();
    workingChecker_.reset();
    TEPSG_ImagesForm::releaseImages();
}

void TCRSManagerForm::buildInspectPage(QWidget* page)
{
    const TEPSG_ImagesForm* images = TEPSG_ImagesForm::instance();
    // The kind selects the icon by the same number that database() uses. Without an images
    // instance the button shows its text alone.
    auto makeButton = [&](const char* text, const char* name, int kind) {
        auto* result = new QToolButton(page);
        result->setObjectName(name);
        result->setText(QString::fromLatin1(text));
        result->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        result->setAutoRaise(true);
        result->setIconSize(QSize(96, 96));
        result->setFixedSize(150, 140);
        if (images != nullptr)
            result->setIcon(images->DBImageList_96.icon(kind));
        return result;
    };
    InspectRefDBButton = makeButton("EPSG DB", "InspectRefDBButton", 0);
    InspectUserDBButton = makeButton("User DB", "InspectUserDBButton", 1);
    InspectWorkingDBButton = makeButton("Working DB", "InspectWorkingDBButton", 2);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(InspectRefDBButton);
    row->addSpacing(30);
    row->addWidget(InspectUserDBButton);
    row->addSpacing(30);
    row->addWidget(InspectWorkingDBButton);
    row->addStretch(1);
    auto* layout = new QVBoxLayout(page);
    layout->addStretch(1);
    layout->addLayout(row);
    layout->addStretch(2);
}

// Runs the check for each database that can be checked, at construction and later from the timer
// set by scheduleIntegrityChecks().
void TCRSManagerForm::runIntegrityChecks()
{
    // Cleared before the checks start, so that a change reported while they run queues another
    // pass instead of being swallowed by the pending flag.
    checksPending_ = false;
    // The timer can fire after the form has begun to close or after databaseClosed() has released
    // the checkers, and then there is nothing left to check.
    if (closing_ || !userChecker_ || !workingChecker_)
        return;
    if (userChecker_->canCheck())
        userChecker_->checkAll();
    if (workingChecker_->canCheck())
        workingChecker_->checkAll();
}

void TCRSManagerForm::scheduleIntegrityChecks()
{
    // Once for a burst of notifications, after the change is complete.
    if (checksPending_)
        return;
    checksPending_ = true;
    // A zero timer fires once control is back in the event loop. If three notifications arrive in
    // one call, the first sets the flag and the timer, the other two return early, and a single
    // pass runs. Passing this as context cancels the call if the form is destroyed first.
    QTimer::singleShot(0, this, [this] { runIntegrityChecks(); });
}

void TCRSManagerForm::buildCopyPage(QWidget* page)
{
    // The lists name the database kinds on offer. The reference database, kind 0, can be a source
    // but is not offered as a target.
    CopyFromRadioGroup = new TDBChoiceGroup(QStringLiteral("Copy From:"), {0, 1, 2}, page);
    CopyFromRadioGroup->setObjectName("CopyFromRadioGroup");
    CopyToRadioGroup = new TDBChoiceGroup(QStringLiteral("Copy To:"), {1, 2}, page);
    CopyToRadioGroup->setObjectName("CopyToRadioGroup");
    CopyFromImage = imageLabel(page, "CopyFromImage");
    CopyArrowImage = imageLabel(page, "CopyArrowImage");
    CopyToImage = imageLabel(page, "CopyToImage");
    auto* top = new QHBoxLayout;
    top->addWidget(CopyFromRadioGroup);
    top->addStretch(1);
    top->addWidget(CopyFromImage);
    top->addWidget(CopyArrowImage);
    top->addWidget(CopyToImage);
    top->addStretch(1);
    top->addWidget(CopyToRadioGroup);

    CopyGroupBox = new QGroupBox(QStringLiteral("Items To Copy"), page);
    CopyGroupBox->setObjectName("CopyGroupBox");
    CopyEntityTypeList = combo(CopyGroupBox, "CopyEntityTypeList");
    CopyEntityTypeList->setMinimumWidth(260);
    CopyEntityList = combo(CopyGroupBox, "CopyEntityList");
    CopySelectEntityButton = button(CopyGroupBox, {}, "CopySelectEntityButton", 32);
    CopyDisplayEntityButton = button(CopyGroupBox, QStringLiteral("..."), "CopyDisplayEntityButton", 32);
    CopyEntityButton = button(CopyGroupBox, QStringLiteral("Copy"), "CopyEntityButton", 80);
    CopyTransformationsLabel =
        new QLabel(QStringLiteral("Transformations for geographic CRS:"), CopyGroupBox);
    CopyTransformationsLabel->setObjectName("CopyTransformationsLabel");
    CopyTransformations = combo(CopyGroupBox, "CopyTransformations");
    CopySelectTransformationButton = button(CopyGroupBox, {}, "CopySelectTransformationButton", 32);
    CopyDisplayTransformationsButton = button(CopyGroupBox, QStringLiteral("..."), "CopyDisplayTransformationsButton", 32);
    CopyTransformationButton = button(CopyGroupBox, QStringLiteral("Copy"), "CopyTransformationButton", 80);
    TEPSG_ImagesForm::setButtonImage(CopySelectTransformationButton, 0);

    auto* grid = new QGridLayout(CopyGroupBox);
    grid->addWidget(CopyEntityTypeList, 0, 0, 1, 1, Qt::AlignLeft);
    grid->addWidget(CopyEntityList, 1, 0);
    grid->addWidget(CopySelectEntityButton, 1, 1);
    grid->addWidget(CopyDisplayEntityButton, 1, 2);
    grid->addWidget(CopyEntityButton, 1, 3);
    grid->addWidget(CopyTransformationsLabel, 2, 0);
    grid->addWidget(CopyTransformations, 3, 0);
    grid->addWidget(CopySelectTransformationButton, 3, 1);
    grid->addWidget(CopyDisplayTransformationsButton, 3, 2);
    grid->addWidget(CopyTransformationButton, 3, 3);
    grid->setColumnStretch(0, 1);
    grid->setRowStretch(4, 1);

    auto* layout = new QVBoxLayout(page);
    layout->addLayout(top);
    layout->addWidget(CopyGroupBox, 1);
}

void TCRSManagerForm::buildDeletePage(QWidget* page)
{
    // Kind 0 is left out, so entities can be deleted from the user and working databases but not
    // from the reference database.
    DeleteFromRadioGroup = new TDBChoiceGroup(QStringLiteral("Delete From:"), {1, 2}, page);
    DeleteFromRadioGroup->setObjectName("DeleteFromRadioGroup");
    DeleteFromImage = imageLabel(page, "DeleteFromImage");
    auto* top = new QHBoxLayout;
    top->addWidget(DeleteFromRadioGroup);
    top->addSpacing(20);
    top->addWidget(DeleteFromImage);
    top->addStretch(1);

    DeleteGroupBox = new QGroupBox(QStringLiteral("Items To Delete"), page);
    DeleteGroupBox->setObjectName("DeleteGroupBox");
    DeleteEntityTypeList = combo(DeleteGroupBox, "DeleteEntityTypeList");
    DeleteEntityTypeList->setMinimumWidth(260);
    DeleteEntityList = combo(DeleteGroupBox, "DeleteEntityList");
    DeleteEntitySearchButton = button(DeleteGroupBox, {}, "DeleteEntitySearchButton", 32);
    DeleteDisplayEntityButton = button(DeleteGroupBox, QStringLiteral("..."), "DeleteDisplayEntityButton", 32);
    DeleteEntityButton = button(DeleteGroupBox, QStringLiteral("Delete"), "DeleteEntityButton", 80);
    auto* grid = new QGridLayout(DeleteGroupBox);
    grid->addWidget(DeleteEntityTypeList, 0, 0, 1, 1, Qt::AlignLeft);
    grid->addWidget(DeleteEntityList, 1, 0);
    grid->addWidget(DeleteEntitySearchButton, 1, 1);
    grid->addWidget(DeleteDisplayEntityButton, 1, 2);
    grid->addWidget(DeleteEntityButton, 1, 3);
    grid->setColumnStretch(0, 1);
    grid->setRowStretch(2, 1);

    auto* layout = new QVBoxLayout(page);
    layout->addLayout(top);
    layout->addWidget(DeleteGroupBox, 1);
}

// Creates the mediators that the other Copy page methods rely on and chooses the starting
// databases. This has to run before refreshAll(), which reads the selected type through
// copyEntityTypeListMediator_.
void TCRSManagerForm::setUpCopyPage()
{
    if (const TEPSG_ImagesForm* images = TEPSG_ImagesForm::instance())
        CopyArrowImage->setPixmap(images->DBImageList_96.pixmap(3));
    copyEntityTypeListMediator_ = std::make_unique<SingleColumnComboMediator>(CopyEntityTypeList);
    copyEntityListMediator_ = std::make_unique<CRS_ColumnComboMediator>(CopyEntityList, CopySelectEntityButton);
    copyTransformationsMediator_ = std::make_unique<ColumnComboMediator>(CopyTransformations, ListLayout::Default);
    fillTypeList(*copyEntityTypeListMediator_, false);
    if (workingDB_ == nullptr) {
        // With no working database the only target left is the user database. The user database is
        // therefore barred as a source too, since it would be copied onto itself, and the page
        // starts with a copy from 0 to 1.
        CopyFromRadioGroup->setKindEnabled(1, false);
        CopyFromRadioGroup->setKindEnabled(2, false);
        CopyToRadioGroup->setKindEnabled(2, false);
        CopyFromRadioGroup->setCheckedKind(0);
        CopyToRadioGroup->setCheckedKind(1);
    } else {
        // With a working database the page starts with a copy from the reference to the working
        // database, 0 to 2.
        CopyFromRadioGroup->setCheckedKind(0);
        CopyToRadioGroup->setCheckedKind(2);
    }
    if (userDB_ == nullptr)
        CopyToRadioGroup->setKindEnabled(1, false);
}

// Counterpart of setUpCopyPage(), and likewise needed before the first refresh. The working
// database is preferred as the starting choice, and the user database takes its place when there
// is none.
void TCRSManagerForm::setUpDeletePage()
{
    deleteEntityTypeListMediator_ = std::make_unique<SingleColumnComboMediator>(DeleteEntityTypeList);
    deleteEntityListMediator_ = std::make_unique<CRS_ColumnComboMediator>(DeleteEntityList, DeleteEntitySearchButton);
    fillTypeList(*deleteEntityTypeListMediator_, true);
    if (workingDB_ != nullptr) {
        DeleteFromRadioGroup->setCheckedKind(2);
    } else {
        DeleteFromRadioGroup->setCheckedKind(1);
        DeleteFromRadioGroup->setKindEnabled(2, false);
    }
    if (userDB_ == nullptr)
        DeleteFromRadioGroup->setKindEnabled(1, false);
}

// The one place where a kind number becomes a database. The result is null for a database the form
// was not given, for any number outside 0 to 2, and for every kind once databaseClosed() has run,
// so callers have to test it.
EPSG_DB* TCRSManagerForm::database(int kind) const
{
    switch (kind) {
    case 0: return referenceDB_;
    case 1: return userDB_;
    case 2: return workingDB_;
    default: return nullptr;
    }
}

// An index outside the existing tabs is ignored and the current page stays.
void TCRSManagerForm::showPage(int index)
{
    if (index >= 0 && index < MainPageControl->count())
        MainPageControl->setCurrentIndex(index);
}

int TCRSManagerForm::currentPage() const
{
    return MainPageControl->currentIndex();
}

// ---------------------------------------------------------------------------
// Shell

void TCRSManagerForm::refreshAll()
{
    // The two page refreshes read the databases again, so this also applies a changed "Show
    // deprecated" setting to the Copy and Delete lists.
    refreshCopyPage();
    refreshDeletePage();
    refreshCRSWizardLists();
    refreshTransformationWizardLists();
    updateImportImage();
}

// Reloads a page's list only if that page is showing the changed type: a changed Datum leaves a
// list of ellipsoids and its selection alone. The wizard lists are refreshed for every type, and
// the integrity checks are only queued here, not run.
void TCRSManagerForm::entitiesChanged(EntityType type)
{
    if (closing_)
        return;
    // A reload selects the first row again. While copyEntity() is committing, this is held back so
    // that the user keeps the entry just copied.
    if (type == copyEntityType() && !copyInProgress_)
        reloadCopyEntityList();
    if (type == deleteEntityType())
        reloadDeleteEntityList();
    refreshCRSWizardLists();
    refreshTransformationWizardLists();
    scheduleIntegrityChecks();
}

// Here no type is given, so both lists are reloaded whatever they show. As in entitiesChanged(),
// the Copy list is left alone during a copy.
void TCRSManagerForm::databaseChanged()
{
    if (closing_)
        return;
    if (!copyInProgress_)
        reloadCopyEntityList();
    reloadDeleteEntityList();
    refreshCRSWizardLists();
    refreshTransformationWizardLists();
    scheduleIntegrityChecks();
}

void TCRSManagerForm::databaseClosed()
{
    // The databases go before this returns: nothing may touch them again.
    for (EPSG_DB* db : {referenceDB_, userDB_, workingDB_}) {
        if (db != nullptr)
            db->removeObserver(this);
    }
    // The checkers were built on the database pointers, so they go together with them.
    userChecker_.reset();
    workingChecker_.reset();
    // With null pointers the handlers find no database and return early, and the destructor no
    // longer tries to unregister from databases that are gone.
    referenceDB_ = userDB_ = workingDB_ = defaultDB_ = nullptr;
    close();
}

void TCRSManagerForm::CloseButtonClick()
{
    close();
}

// Tells the observer about the close once. The flag is set before the call, so a second close,
// even one started from within crsManagerFormClosed(), skips the block. From then on the
// notification handlers and the integrity checks also return at once.
void TCRSManagerForm::closeEvent(QCloseEvent* event)
{
    if (!closing_) {
        closing_ = true;
        if (observer_ != nullptr)
            observer_->crsManagerFormClosed();
        observer_ = nullptr;
    }
    event->accept();
}

void TCRSManagerForm::ShowDeprecatedOptionClick()
{
    refreshAll();
}

// Gives the filter that both entity lists pass to fillFiltered(): 0 when deprecated entries are to
// be shown, otherwise the NOT_DEPRECATED value.
int TCRSManagerForm::entityListFilter() const
{
    return ShowDeprecatedOption->isChecked() ? 0 : static_cast<int>(SimpleFilter::NOT_DEPRECATED);
}

// ---------------------------------------------------------------------------
// View Databases

std::string TCRSManagerForm::inspectorTitle(int kind) const
{
    EPSG_DB* db = database(kind);
    if (db == nullptr)
        return {};
    switch (kind) {
    case 0: return "EPSG Database version " + Domain::DBVersion::read(*db).version;
    case 1: return "User Database";
    default: {
        // The title carries the name of the folder that holds the database and not the name of the
        // file itself. A database with an empty path gets the plain title.
        std::string title = "Working Database";
        if (!db->path().empty())
            title += " - " + Utils::fileName(Utils::directoryName(db->path()));
        return title;
    }
    }
}

// Returns the new window, or null when there is no database of this kind.
TCRSInspectorForm* TCRSManagerForm::inspectDatabase(int kind)
{
    EPSG_DB* db = database(kind);
    if (db == nullptr)
        return nullptr;
    // Every click opens another window.
    auto* inspector = new TCRSInspectorForm(this, db, inspectorTitle(kind), 0);
    inspector->show();
    inspector->raise();
    return inspector;
}

// ---------------------------------------------------------------------------
// Copy Data

EPSG_DB* TCRSManagerForm::copySourceDatabase() const
{
    return database(CopyFromRadioGroup->checkedKind());
}

// The reference database is refused as a target even if its kind were checked, so copyEntity()
// reports an error instead of writing to it.
EPSG_DB* TCRSManagerForm::copyTargetDatabase() const
{
    const int kind = CopyToRadioGroup->checkedKind();
    return kind == 0 ? nullptr : database(kind);
}

// Valid because fillTypeList() stored the enum value as the tag. The mediator must already exist,
// which setUpCopyPage() sees to.
EntityType TCRSManagerForm::copyEntityType() const
{
    return static_cast<EntityType>(copyEntityTypeListMediator_->selectedTag());
}

void TCRSManagerForm::updateCopyImages()
{
    CopyFromImage->setPixmap(databaseImage(CopyFromRadioGroup->checkedKind(), true));
    CopyToImage->setPixmap(databaseImage(CopyToRadioGroup->checkedKind(), true));
}

// Choosing source 1 moves the target to 2, and choosing source 2 moves it to 1. Source 0 can go to
// either target, so the target stays as it is. The source has changed in each case, so the list is
// loaded again.
void TCRSManagerForm::CopyFromRadioGroupClick()
{
    // Source and target are never the same database.
    switch (CopyFromRadioGroup->checkedKind()) {
    case 1: CopyToRadioGroup->setCheckedKind(2); break;
    case 2: CopyToRadioGroup->setCheckedKind(1); break;
    default: break;
    }
    refreshCopyPage();
}

void TCRSManagerForm::CopyToRadioGroupClick()
{
    // If the source is the user or working database, it has to give way to the new target: target
    // 1 makes the source 2, and target 2 makes it 1. That changes the source, so the list is
    // reloaded. With the reference as source only the images need an update.
    if (CopyFromRadioGroup->checkedKind() != 0) {
        CopyFromRadioGroup->setCheckedKind(CopyToRadioGroup->checkedKind() == 1 ? 2 : 1);
        refreshCopyPage();
        return;
    }
    updateCopyImages();
}

void TCRSManagerForm::refreshCopyPage()
{
    updateCopyImages();
    CopySelectEntityButton->setVisible(searchable(copyEntityType()));
    reloadCopyEntityList();
}

void TCRSManagerForm::CopyEntityTypeListChange()
{
    refreshCopyPage();
}

void TCRSManagerForm::setTransformationControlsVisible(bool visible)
{
    for (QWidget* control : std::initializer_list<QWidget*>{CopyTransformationsLabel, CopyTransformations,
                                                           CopySelectTransformationButton,
                                                           CopyDisplayTransformationsButton, CopyTransformationButton})
        control->setVisible(visible);
}

// Fills the list from the chosen source. A missing source leaves the list as it was, while a type
// without a DAO empties it.
void TCRSManagerForm::reloadCopyEntityList()
{
    EPSG_DB* source = copySourceDatabase();
    if (source == nullptr)
        return;
    const EntityType type = copyEntityType();
    if (Domain::EPSG::EPSG_DAO* dao = source->dao(type)) {
        // Methods are listed by whether they are supported, so the "Show deprecated" box has no
        // effect on them.
        const int filter =
            type == EntityType::CoordOpMethod ? static_cast<int>(SimpleFilter::SUPPORTED_METHODS) : entityListFilter();
        copyEntityListMediator_->fillFiltered(*dao, filter);
    } else {
        copyEntityListMediator_->clear();
    }
    // The first row has to be selected before the transformations are loaded, because
    // reloadCopyTransformations() looks up the code that is selected here.
    copyEntityListMediator_->setItemIndex(0);
    setTransformationControlsVisible(type == EntityType::CRS);
    if (type == EntityType::CRS)
        reloadCopyTransformations();
}

// Lists the operations that have the selected CRS, or the geographic CRS beneath it, as source or
// target. It depends on the selection in the entity list, so it has to be called again whenever
// that selection changes.
void TCRSManagerForm::reloadCopyTransformations()
{
    copyTransformationsMediator_->clear();
    EPSG_DB* source = copySourceDatabase();
    if (source == nullptr)
        return;
    const Domain::EPSG::CoordRefSys* crs = source->coordRefSysDAO().getByCode(copyEntityListMediator_->selectedCode());
    // Stays 0 when no CRS is found or when it has no usable base. A geographic or engineering CRS
    // counts as itself. A projected CRS with a baseCRSCode of 4326 gives 4326, so the list shows
    // the transformations of 4326 and not those of the projected CRS.
    int geographicCode = 0;
    if (crs != nullptr) {
        if (crs->isGeographic() || crs->isEngineering())
            geographicCode = crs->code;
        else if (crs->isProjected() && crs->baseCRSCode != 0)
            geographicCode = crs->baseCRSCode;
    }
    // Without a geographic code the label and list are disabled but remain visible, and the list
    // stays empty.
    CopyTransformationsLabel->setEnabled(geographicCode != 0);
    CopyTransformations->setEnabled(geographicCode != 0);
    if (geographicCode != 0) {
        std::vector<Domain::EPSG::EntitySummary> rows;
        source->coordOpDAO().summariesBySourceOrTargetCRS(geographicCode, rows, ShowDeprecatedOption->isChecked());
        copyTransformationsMediator_->setItems(std::move(rows));
    }
    copyTransformationsMediator_->setItemIndex(0);
}

void TCRSManagerForm::CopyEntityListChange()
{
    if (copyEntityType() == EntityType::CRS)
        reloadCopyTransformations();
    CopyEntityButton->setFocus();
}

// A search result of 0 means that nothing was chosen, and the current selection is kept. For a CRS
// the transformations are reloaded as well, since they belong to the newly selected entry.
void TCRSManagerForm::CopySelectEntityButtonClick()
{
    EPSG_DB* source = copySourceDatabase();
    if (source == nullptr)
        return;
    const bool deprecated = ShowDeprecatedOption->isChecked();
    if (copyEntityType() == EntityType::CRS) {
        const int code = searchCRS("Select Coordinate Reference System to Copy",
                                   static_cast<Domain::EPSG::CRSFilterKind>(0), source, deprecated);
        if (code != 0) {
            copyEntityListMediator_->selectByCode(code);
            reloadCopyTransformations();
        }
    } else if (copyEntityType() == EntityType::CoordOp) {
        const int code = searchCoordOp("Select Coordinate Operation to Copy",
                                       static_cast<Domain::EPSG::CoordOpFilterKind>(0), source, deprecated);
        if (code != 0)
            copyEntityListMediator_->selectByCode(code);
    }
}

// Searches among the rows already in the transformations list and not in the whole database, so a
// result is an entry the list can select.
void TCRSManagerForm::CopySelectTransformationButtonClick()
{
    const int code = searchCoordOpInList("Select Transformation to Copy", static_cast<Domain::EPSG::CoordOpFilterKind>(2),
                                         copyTransformationsMediator_->items(), copySourceDatabase());
    if (code != 0)
        copyTransformationsMediator_->selectByCode(code);
}

void TCRSManagerForm::CopyDisplayEntityButtonClick()
{
    showDetailFormCascaded(copyEntityType(), this, copyEntityListMediator_->selectedCode(), copySourceDatabase());
}

void TCRSManagerForm::CopyDisplayTransformationsButtonClick()
{
    showDetailFormCascaded(EntityType::CoordOp, this, copyTransformationsMediator_->selectedCode(),
                           copySourceDatabase());
}

void TCRSManagerForm::CopyEntityButtonClick()
{
    copyEntity(copyEntityType(), copyEntityListMediator_->selectedCode(), copyEntityListMediator_->selectedName());
}

void TCRSManagerForm::CopyTransformationButtonClick()
{
    copyEntity(EntityType::CoordOp, copyTransformationsMediator_->selectedCode(),
               copyTransformationsMediator_->selectedName());
}

// Copies one entity from the checked source to the checked target and reports the outcome. The
// import runs inside a transaction on the target, the only database being written to.
void TCRSManagerForm::copyEntity(EntityType type, int code, const std::string& name)
{
    TWaitCursor wait;
    EPSG_DB* source = copySourceDatabase();
    EPSG_DB* target = copyTargetDatabase();
    if (source == nullptr || target == nullptr) {
        showError("Error accessing EPSG databases");
        return;
    }
    // Zero stands for failure throughout, and the message at the end is chosen by this value
    // alone.
    int newCode = 0;
    try {
        DB::SQLiteTransaction transaction(target->connection());
        newCode = crsManager_->importEntityWithLog(source, target, type, code);
        copyInProgress_ = true;
        // The copy's notifications refresh the other pages but leave this
        // page's list and selection as they are.
        transaction.commit();
    } catch (const std::exception&) {
        // If the commit throws, the import has already set a code, so it is put back to 0;
        // otherwise the failed copy would be announced as a success.
        newCode = 0;
    }
    // Reset on the success and the failure path alike. If it stayed set, later notifications would
    // no longer reload the Copy list.
    copyInProgress_ = false;
    const std::string entry = entryText(type, name);
    // The success message gives the code returned by the import, which need not be the code of the
    // source. The failure message can only give the source code.
    if (newCode != 0)
        showInformation("Successfully imported:\n\n" + entry + " ( code " + std::to_string(newCode) + " )");
    else
        showError("Unable to import:\n\n" + entry + " ( code " + std::to_string(code) + " )");
}

// ---------------------------------------------------------------------------
// Delete Data

EPSG_DB* TCRSManagerForm::deleteDatabase() const
{
    const int kind = DeleteFromRadioGroup->checkedKind();
    return kind == 0 ? nullptr : database(kind);
}

EntityType TCRSManagerForm::deleteEntityType() const
{
    return static_cast<EntityType>(deleteEntityTypeListMediator_->selectedTag());
}

// Brings the image, the search button and the list into line with the chosen database and type.
// The Delete handlers for both choices end here.
void TCRSManagerForm::refreshDeletePage()
{
    DeleteFromImage->setPixmap(databaseImage(DeleteFromRadioGroup->checkedKind(), true));
    DeleteEntitySearchButton->setVisible(searchable(deleteEntityType()));
    reloadDeleteEntityList();
}

void TCRSManagerForm::DeleteFromRadioGroupClick()
{
    refreshDeletePage();
}

void TCRSManagerForm::DeleteEntityTypeListChange()
{
    refreshDeletePage();
}

// Works like the reload on the Copy page, but needs no special filter for methods, because they
// are not offered for deletion.
void TCRSManagerForm::reloadDeleteEntityList()
{
    EPSG_DB* db = deleteDatabase();
    if (db == nullptr)
        return;
    if (Domain::EPSG::EPSG_DAO* dao = db->dao(deleteEntityType()))
        deleteEntityListMediator_->fillFiltered(*dao, entityListFilter());
    else
        deleteEntityListMediator_->clear();
    deleteEntityListMediator_->setItemIndex(0);
}

void TCRSManagerForm::DeleteEntitySearchButtonClick()
{
    EPSG_DB* db = deleteDatabase();
    if (db == nullptr)
        return;
    const bool deprecated = ShowDeprecatedOption->isChecked();
    int code = 0;
    if (deleteEntityType() == EntityType::CRS)
        code = searchCRS("Select Coordinate Reference System to Delete", static_cast<Domain::EPSG::CRSFilterKind>(0),
                         db, deprecated);
    else if (deleteEntityType() == EntityType::CoordOp)
        code = searchCoordOp("Select Coordinate Operation to Delete",
                             static_cast<Domain::EPSG::CoordOpFilterKind>(0), db, deprecated);
    // A code of 0 covers a search without a choice as well as a type that has no search, and
    // leaves the selection as it is.
    if (code != 0)
        deleteEntityListMediator_->selectByCode(code);
}

void TCRSManagerForm::DeleteDisplayEntityButtonClick()
{
    showDetailFormCascaded(deleteEntityType(), this, deleteEntityListMediator_->selectedCode(), deleteDatabase());
}

void TCRSManagerForm::DeleteEntityButtonClick()
{
    deleteSelectedEntity();
}

// Goes through three stages: refuse if the entity is still in use, ask for confirmation, then
// offer to delete what only this entity uses. Nothing is deleted before the last question has been
// answered.
void TCRSManagerForm::deleteSelectedEntity()
{
    EPSG_DB* db = deleteDatabase();
    const EntityType type = deleteEntityType();
    const int code = deleteEntityListMediator_->selectedCode();
    // Code and name are read once at the start, so the questions and the deletion all refer to the
    // same entity even if the list is reloaded in between.
    const std::string name = deleteEntityListMediator_->selectedName();
    if (db == nullptr || code == 0)
        return;
    const std::string displayName = Domain::EPSG::entityTypeDisplayName(type);

    std::vector<UsageSummary> references;
    // A true result blocks the deletion on its own. The list of users is added to the message only
    // if there is one to show.
    if (crsManager_->findReferences(db, type, code, references)) {
        std::string text = displayName + " " + std::to_string(code) + " " + name + " cannot be deleted";
        if (!references.empty())
            text += " because it is still used by the following:\n\n" + usageLines(references);
        showError(text);
        return;
    }
    std::string named = displayName + " with code " + std::to_string(code);
    if (!name.empty())
        named += " \"" + name + "\"";
    if (showWarning("The " + named + " will be deleted, are you sure?", MessageButtons::YesNo) != MessageAnswer::Yes)
        return;
    std::vector<UsageSummary> dependencies;
    crsManager_->collectExclusiveDependencies(db, type, code, dependencies);
    // Answering No here doesn't cancel the deletion. It only empties the list, so the entity is
    // deleted and its dependencies are kept. The question is skipped when there are no such
    // dependencies.
    if (!dependencies.empty() &&
        showWarning("The following items are used only by this " + displayName + ":\n\n" + usageLines(dependencies) +
                        "\nDo you wish to delete these as well?",
                    MessageButtons::YesNo) != MessageAnswer::Yes)
        dependencies.clear();
    // The entity and its dependencies go together or not at all.
    if (!crsManager_->deleteEntityWithDependencies(db, type, code, dependencies))
        showError(crsManager_->getLastError());
}

// ---------------------------------------------------------------------------
// Wizards

bool TCRSManagerForm::saveInTransaction(EPSG_DB* db, const std::function<bool()>& save)
{
    // Runs the save function inside a transaction on the given database and commits only if it
    // returns true. A missing database, a false result and an exception all come back as false, so
    // the caller can't tell them apart. The save function has to write through this database's
    // connection, or its changes are not part of the transaction.
    if (db == nullptr)
        return false;
    try {
        DB::SQLiteTransaction transaction(db->connection());
        if (!save())
            return false;
        transaction.commit();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace Gui
