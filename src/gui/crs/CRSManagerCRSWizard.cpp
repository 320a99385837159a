// The "Create CRS" page of the CRS manager: a wizard of up to four steps
// that defines a CRS from components of the three databases and stores it
// in the user or working database through the CRS manager.

#include "gui/crs/CRSManagerForm.h"

#include "gui/common/ComboMediators.h"
#include "gui/common/GridColumns.h"
#include "gui/common/MessageDialogs.h"
#include "gui/crs/DBChoiceGroup.h"
#include "gui/crs/DetailFormFactory.h"
#include "gui/crs/EPSGImages.h"
#include "gui/crs/EPSGListMediators.h"
#include "gui/crs/EntityMetaFrame.h"
#include "gui/crs/EntitySearchDialog.h"
#include "gui/crs/ParmGridMediator.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>
#include <vector>

#include "epsgdb/CoordRefSys_EPSG_DAO.h"
#include "epsgdb/Filter.h"
#include "crsservices/CRSManager.h"

namespace Gui {

using Domain::EPSG::CRSKind;
using Domain::EPSG::EntityType;
using Domain::EPSG::EPSG_DB;
using Domain::EPSG::SimpleFilter;

namespace {

// These values are the tags of the type list and the indexes into the two tables below, so all
// three must keep the same order.
enum CRSTypeIndex { Compound = 0, Geographic2D = 1, Geographic3D = 2, Projected = 3, Vertical = 4, Engineering = 5 };

constexpr const char* wizardCRSTypeItems[] = {"Compound", "Geographic 2D", "Geographic 3D", "Projected", "Vertical",
                                        "Engineering"};
// Parallel to the captions: index 4 is "Vertical" there and CRSKind::Vertical here.
constexpr CRSKind wizardCRSTypeKinds[] = {CRSKind::Compound,  CRSKind::Geographic2D, CRSKind::Geographic3D,
                                    CRSKind::Projected, CRSKind::Vertical,     CRSKind::Engineering};

// Indexed by crsWizardPage_, so one caption per step, in the order in which the pages are added to
// the stack.
constexpr const char* crsWizardCaptions[] = {"New CRS - CRS Details", "New CRS - Projection Details",
                                             "New CRS - Projection General Information",
                                             "New CRS - CRS General Information"};

// The lists filled for each CRS type, besides the CRS extent.
std::vector<const char*> listsOfType(int type)
{
    // The names must be keys of crsLists_, since refreshCRSWizardLists looks them up with at(),
    // which throws for an unknown one. With no type chosen (-1) nothing is listed.
    switch (type) {
    case Compound: return {"HCompoundCRS", "VCompoundCRS"};
    case Geographic2D:
    case Geographic3D: return {"GeodeticDatum", "GeographicCS"};
    case Projected: return {"BaseGeographicCRS", "Projection", "ProjectedCS", "CRSProjectionExtent", "CRSProjectionMethod"};
    case Vertical: return {"VerticalDatum", "VerticalCS"};
    case Engineering: return {"EngineeringDatum", "EngineeringCS"};
    default: return {};
    }
}

QGridLayout* gridOn(QWidget* panel)
{
    // Column 0 holds the labels; column 1, with the lists and edits, takes the spare width.
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 4, 0, 4);
    grid->setColumnStretch(1, 1);
    return grid;
}

QWidget* legendHost(QWidget* parent, const char* name)
{
    // An empty place of fixed size; a DBImageMediator is set up on it once the page has been
    // built.
    auto* host = new QWidget(parent);
    host->setObjectName(name);
    host->setFixedSize(80, 18);
    return host;
}

}  // namespace

// One list row of a wizard page: its label, list name and entity type, the
// list filter, and whether it has a database selector, a search button and
// the CRS columns.
struct TCRSManagerForm::WizardListRow {
    // Rows are written as positional brace lists, so a change in the order of these fields must be
    // made in every such list too.
    const char* label;
    // Also the key under which the list is kept in crsLists_ and found by the other methods.
    const char* name;
    EntityType type;
    // The starting filter. For "GeographicCS" refreshCRSWizardLists replaces it according to the
    // CRS type.
    unsigned filter;
    bool selector;
    bool search;
    bool crsLayout;
};

// The object names of a general information page (extent, scope and record
// metadata) of the projection or of the CRS.
struct TCRSManagerForm::CRSInfoPageNames {
    // Filled by position as well, once for the projection and once for the CRS. The list name
    // doubles as the key in crsLists_.
    const char* panel;
    const char* list;
    const char* button;
    const char* legend;
    const char* scope;
    const char* metaHost;
    const char* meta;
};

// The order of the calls matters. The top row comes first because it makes the database choice
// that crsCreationDatabase reads; the pages follow in step order, as the stack index is the step
// number; signals are connected last, when the controls and lists exist.
void TCRSManagerForm::buildCRSWizard(QWidget* page)
{
    QHBoxLayout* top = buildCRSWizardTop(page);
    CRSWizardPages = new QStackedWidget(page);
    CRSWizardPages->setObjectName("CRSWizardPages");
    QWidget* detailsLegendHost = buildCRSDetailsPage();
    buildCRSProjectionPage();
    buildCRSInformationPage({"CRSWizardProjectionInfoPanel", "CRSProjectionExtent", "CRSProjectionExtentButton",
                             "CRSProjectionInfoDBPanel", "CRSProjectionScope", "CRSProjectionEntityMetaPanel",
                             "CRSProjectionEntityMetaFrame"},
                            CRSProjectionScope, crsProjectionMetaFrame, crsProjectionInfoLegend_);
    buildCRSInformationPage({"CRSWizardCRSInfoPanel", "CRSExtent", "CRSExtentButton", "CRSInfoDBImagePanel",
                             "CRSScope", "CRSEntityMetaPanel", "CRSEntityMetaFrame"},
                            CRSScope, crsMetaFrame, crsInfoLegend_);
    crsDetailsLegend_ = std::make_unique<DBImageMediator>(detailsLegendHost);
    QHBoxLayout* bottom = buildCRSWizardButtons(page);

    auto* layout = new QVBoxLayout(page);
    layout->addLayout(top);
    layout->addWidget(CRSWizardPages, 1);
    layout->addLayout(bottom);

    // Needs the parameter table from the projection page and the database choice from the top row,
    // so it can't move above either.
    crsParmGrid_ = std::make_unique<ParmGridMediator>(CRSProjectionMethodParameters, crsCreationDatabase());
    crsTypeMediator_ = std::make_unique<SingleColumnComboMediator>(CRSType);
    crsTypeMediator_->disableWheel();
    // The tag is the CRSTypeIndex value, which crsType later returns.
    for (int i = 0; i < 6; ++i)
        crsTypeMediator_->addItem(wizardCRSTypeItems[i], i);
    connectCRSWizardButtons();
    connectCRSWizardLists();
}

void TCRSManagerForm::addCRSWizardLists(QWidget* panel, QGridLayout* grid, int firstRow,
                                        std::initializer_list<WizardListRow> rows)
{
    // Rows are placed one below the other from firstRow, so a panel can be filled in several
    // calls. A name used twice would replace the earlier entry, as names are keys across all
    // pages.
    int row = firstRow;
    for (const WizardListRow& r : rows)
        crsLists_[r.name] = makeWizardList(panel, grid, row++, QString::fromLatin1(r.label), r.name, r.type, r.filter,
                                           r.selector, r.search, r.crsLayout, referenceDB_, userDB_, workingDB_);
}

QHBoxLayout* TCRSManagerForm::buildCRSWizardTop(QWidget* page)
{
    CRSWizardLabel = new QLabel(QStringLiteral("New CRS - "), page);
    CRSWizardLabel->setObjectName("CRSWizardLabel");
    QFont bold = CRSWizardLabel->font();
    bold.setBold(true);
    bold.setPixelSize(15);
    CRSWizardLabel->setFont(bold);
    CRSCreationDBSelectionImage = new QLabel(page);
    CRSCreationDBSelectionImage->setObjectName("CRSCreationDBSelectionImage");
    CRSCreationDBSelectionImage->setFixedSize(48, 48);
    // Kind 1 is the user database and kind 2 the working database, as crsCreationDatabase reads
    // them.
    CRSCreationDBSelection = new TDBChoiceGroup(QStringLiteral("Create In:"), {1, 2}, page);
    CRSCreationDBSelection->setObjectName("CRSCreationDBSelection");
    auto* top = new QHBoxLayout;
    top->setObjectName("CRSTopPanel");
    top->addWidget(CRSWizardLabel, 1);
    top->addWidget(CRSCreationDBSelectionImage);
    top->addWidget(CRSCreationDBSelection);
    return top;
}

// Makes the first page with an options panel for each group of CRS types. It returns the host of
// the legend, on which the caller sets up the mediator.
QWidget* TCRSManagerForm::buildCRSDetailsPage()
{
    auto* details = new QWidget(CRSWizardPages);
    details->setObjectName("CRSWizardCRSDetailsPanel");
    auto* detailsGrid = new QGridLayout;
    detailsGrid->setColumnStretch(1, 1);
    detailsGrid->addWidget(new QLabel(QStringLiteral("CRS name:"), details), 0, 0);
    CRSName = new QLineEdit(details);
    CRSName->setObjectName("CRSName");
    detailsGrid->addWidget(CRSName, 0, 1);
    detailsGrid->addWidget(new QLabel(QStringLiteral("CRS type:"), details), 1, 0);
    CRSType = new QComboBox(details);
    CRSType->setObjectName("CRSType");
    detailsGrid->addWidget(CRSType, 1, 1);
    QWidget* detailsLegendHost = legendHost(details, "CRSDetailsDBImagePanel");
    detailsGrid->addWidget(detailsLegendHost, 2, 2);
    auto* detailsLayout = new QVBoxLayout(details);
    detailsLayout->addLayout(detailsGrid);

    // The options panel of each CRS type; CRSTypeChange shows one of them.
    std::vector<QGridLayout*> grids{detailsGrid};
    // Makes a panel, stores it through the reference given and notes its grid in grids, so that
    // its columns take part in the alignment at the end.
    auto panel = [&](QWidget*& target, const char* name) {
        target = new QWidget(details);
        target->setObjectName(name);
        detailsLayout->addWidget(target);
        grids.push_back(gridOn(target));
        return grids.back();
    };
    QGridLayout* grid = panel(CompoundCRSOptionsPanel, "CompoundCRSOptionsPanel");
    addCRSWizardLists(CompoundCRSOptionsPanel, grid, 0,
                      {{"H. Compound CRS:", "HCompoundCRS", EntityType::CRS,
                        SimpleFilter::PROJECTED_OR_GEOGRAPHIC_2D_CRS, true, true, true},
                       {"V. Compound CRS:", "VCompoundCRS", EntityType::CRS, SimpleFilter::VERTICAL_CRS_TOO, true,
                        true, true}});
    grid = panel(GeographicCRSOptionsPanel, "GeographicCRSOptionsPanel");
    addCRSWizardLists(GeographicCRSOptionsPanel, grid, 0,
                      {{"Geodetic datum:", "GeodeticDatum", EntityType::Datum, 25, true, false, false},
                       {"Coordinate system:", "GeographicCS", EntityType::CoordSys, 22, false, false, false}});
    grid = panel(ProjectedCRSOptionsPanel, "ProjectedCRSOptionsPanel");
    addCRSWizardLists(ProjectedCRSOptionsPanel, grid, 0,
                      {{"Base geographic CRS:", "BaseGeographicCRS", EntityType::CRS, SimpleFilter::GEOGRAPHIC_CRS,
                        true, true, true},
                       {"Projection:", "Projection", EntityType::CoordOp, SimpleFilter::CONVERSIONS, true, true,
                        false}});
    // Placed in row 1, that of the "Projection" list, whose controls it switches on and off. This
    // is why the panel's rows come in two calls, the second starting at row 2.
    NewProjection = new QCheckBox(QStringLiteral("New"), ProjectedCRSOptionsPanel);
    NewProjection->setObjectName("NewProjection");
    grid->addWidget(NewProjection, 1, 5);
    addCRSWizardLists(ProjectedCRSOptionsPanel, grid, 2,
                      {{"Coordinate system:", "ProjectedCS", EntityType::CoordSys, 21, false, false, false}});
    grid = panel(VerticalCRSOptionsPanel, "VerticalCRSOptionsPanel");
    addCRSWizardLists(VerticalCRSOptionsPanel, grid, 0,
                      {{"Vertical datum:", "VerticalDatum", EntityType::Datum, 26, true, false, false},
                       {"Coordinate system:", "VerticalCS", EntityType::CoordSys, 24, false, false, false}});
    grid = panel(EngineeringCRSOptionsPanel, "EngineeringCRSOptionsPanel");
    addCRSWizardLists(EngineeringCRSOptionsPanel, grid, 0,
                      {{"Engineering datum:", "EngineeringDatum", EntityType::Datum, 27, true, false, false},
                       {"Coordinate system:", "EngineeringCS", EntityType::CoordSys, 21, false, false, false}});
    detailsLayout->addStretch(1);
    // The legend over the selectors of whichever panel shows.
    shareGridColumns(grids, {0, 2, 3, 4, 5});
    CRSWizardPages->addWidget(details);
    return detailsLegendHost;
}

// Makes the second page, which is visited when a Projected CRS is to get a new projection; for
// other choices the wizard skips it.
void TCRSManagerForm::buildCRSProjectionPage()
{
    auto* projection = new QWidget(CRSWizardPages);
    projection->setObjectName("CRSWizardProjectionDetailsPanel");
    QGridLayout* grid = gridOn(projection);
    grid->addWidget(new QLabel(QStringLiteral("Projection name:"), projection), 0, 0);
    CRSProjectionName = new QLineEdit(projection);
    CRSProjectionName->setObjectName("CRSProjectionName");
    grid->addWidget(CRSProjectionName, 0, 1);
    addCRSWizardLists(projection, grid, 1,
                      {{"Projection method:", "CRSProjectionMethod", EntityType::CoordOpMethod,
                        SimpleFilter::SUPPORTED_PROJECTION_METHODS, false, false, false}});
    // The row must have been added before this: operator[] on a name not yet there would create an
    // empty entry instead of failing.
    crsLists_["CRSProjectionMethod"].displayButton->setObjectName("CRSProjectionMethodButton");
    grid->addWidget(new QLabel(QStringLiteral("Projection parameters:"), projection), 2, 0, Qt::AlignTop);
    CRSProjectionMethodParameters = new QTableWidget(projection);
    CRSProjectionMethodParameters->setObjectName("CRSProjectionMethodParameters");
    CRSProjectionMethodParameters->resize(560, 200);
    grid->addWidget(CRSProjectionMethodParameters, 2, 1, 1, 4);
    grid->setRowStretch(2, 1);
    CRSWizardPages->addWidget(projection);
}

// Builds the page for both the projection and the CRS. The scope box, metadata frame and legend
// are handed back through the reference parameters, so each call fills its own set of members.
void TCRSManagerForm::buildCRSInformationPage(const CRSInfoPageNames& names, QPlainTextEdit*& scope,
                                              TEntityMetaFrame*& metaFrame, std::unique_ptr<DBImageMediator>& legend)
{
    auto* info = new QWidget(CRSWizardPages);
    info->setObjectName(names.panel);
    QGridLayout* infoGrid = gridOn(info);
    QWidget* host = legendHost(info, names.legend);
    infoGrid->addWidget(host, 0, 2);
    addCRSWizardLists(info, infoGrid, 1, {{"Extent:", names.list, EntityType::Extent, 0, true, false, false}});
    crsLists_[names.list].displayButton->setObjectName(names.button);
    infoGrid->addWidget(new QLabel(QStringLiteral("Scope:"), info), 2, 0, Qt::AlignTop);
    scope = new QPlainTextEdit(info);
    scope->setObjectName(names.scope);
    scope->setFixedHeight(60);
    infoGrid->addWidget(scope, 2, 1, 1, 4);
    auto* metaHost = new QWidget(info);
    metaHost->setObjectName(names.metaHost);
    infoGrid->addWidget(metaHost, 3, 0, 1, 5);
    // Row 4 holds nothing and takes the spare height, so the controls stay together at the top.
    infoGrid->setRowStretch(4, 1);
    metaFrame = new TEntityMetaFrame(this, metaHost, nullptr, true);
    metaFrame->setObjectName(names.meta);
    metaFrame->hideChangeId();
    legend = std::make_unique<DBImageMediator>(host);
    CRSWizardPages->addWidget(info);
}

QHBoxLayout* TCRSManagerForm::buildCRSWizardButtons(QWidget* page)
{
    CRSWizardBackButton = new QPushButton(QStringLiteral("<< Back"), page);
    CRSWizardBackButton->setObjectName("CRSWizardBackButton");
    // On the last step the same button creates the CRS; showCRSWizardPage changes its text.
    CRSWizardNextButton = new QPushButton(QStringLiteral("Next >>"), page);
    CRSWizardNextButton->setObjectName("CRSWizardNextButton");
    CRSWizardCancelButton = new QPushButton(QStringLiteral("Cancel"), page);
    CRSWizardCancelButton->setObjectName("CRSWizardCancelButton");
    auto* bottom = new QHBoxLayout;
    bottom->setObjectName("CRSBottomPanel");
    bottom->addStretch(1);
    bottom->addWidget(CRSWizardBackButton);
    bottom->addWidget(CRSWizardNextButton);
    bottom->addSpacing(20);
    bottom->addWidget(CRSWizardCancelButton);
    return bottom;
}

void TCRSManagerForm::connectCRSWizardButtons()
{
    // activated and clicked come from the user's action and not from values set by code, so
    // resetCRSWizard can change the type and the check box without setting off a refresh.
    connect(CRSType, &QComboBox::activated, this, [this] { CRSTypeChange(); });
    connect(CRSCreationDBSelection, &TDBChoiceGroup::kindClicked, this, [this] { CRSCreationDBSelectionClick(); });
    connect(NewProjection, &QCheckBox::clicked, this, [this] { NewProjectionClick(); });
    connect(CRSWizardNextButton, &QPushButton::clicked, this, [this] { CRSWizardNextButtonClick(); });
    connect(CRSWizardBackButton, &QPushButton::clicked, this, [this] { CRSWizardBackButtonClick(); });
    connect(CRSWizardCancelButton, &QPushButton::clicked, this, [this] { CRSWizardCancelButtonClick(); });
}

void TCRSManagerForm::connectCRSWizardLists()
{
    // kind is a plain int because it is cast to one of two enums: the CRS filter when crs is true,
    // otherwise the operation filter.
    struct Search {
        const char* list;
        bool crs;
        const char* title;
        int kind;
    };
    for (const Search& s : {Search{"HCompoundCRS", true, "Select Horizontal Coordinate Reference System", 1},
                            Search{"VCompoundCRS", true, "Select Vertical Coordinate Reference System", 6},
                            Search{"BaseGeographicCRS", true, "Select Base Geographic Coordinate Reference System", 1},
                            Search{"Projection", false, "Select Projection", 1}}) {
        // The handlers keep this address, so entries must not be removed from crsLists_ while the
        // buttons live. The Search record is captured by copy, as it is gone after the loop.
        WizardList* list = &crsLists_[s.list];
        connect(list->selectButton, &QPushButton::clicked, this, [this, list, s] {
            // Worked out on each click, so a change of selector or creation database since the
            // connection is taken into account.
            EPSG_DB* db = list->database(crsCreationDatabase());
            if (db == nullptr)
                return;
            const bool deprecated = ShowDeprecatedOption->isChecked();
            const int code = s.crs ? searchCRS(s.title, static_cast<Domain::EPSG::CRSFilterKind>(s.kind), db, deprecated)
                                   : searchCoordOp(s.title, static_cast<Domain::EPSG::CoordOpFilterKind>(s.kind), db,
                                                   deprecated);
            // A cancelled search leaves the list without a selection.
            if (code != 0)
                list->mediator->selectByCode(code);
            else
                list->mediator->setItemIndex(-1);
        });
    }
    for (auto& [name, list] : crsLists_) {
        WizardList* entry = &list;
        connect(list.displayButton, &QPushButton::clicked, this,
                [this, entry] { showSelectedEntityDetails(*entry, crsCreationDatabase()); });
        // Rows made without a database selector, such as the coordinate systems and the projection
        // method, have a null pointer here.
        if (list.selector != nullptr)
            connect(list.selector, &TDBRadioGroup::clicked, this, [this] { CRSDBSelectionClick(); });
    }
    // The method needs its own handler because the parameter table depends on it.
    connect(crsLists_["CRSProjectionMethod"].combo, &QComboBox::activated, this,
            [this] { CRSProjectionMethodChange(); });
}

WizardList& TCRSManagerForm::crsWizardList(const std::string& name)
{
    // at() throws for an unknown name, where operator[] would quietly add an empty list.
    return crsLists_.at(name);
}

int TCRSManagerForm::crsType() const
{
    // -1 stands for no choice. Callers must expect it before they use the result as an index.
    return crsTypeMediator_->itemIndex() < 0 ? -1 : crsTypeMediator_->selectedTag();
}

void TCRSManagerForm::setCRSType(int index)
{
    crsTypeMediator_->setItemIndex(index);
}

EPSG_DB* TCRSManagerForm::crsCreationDatabase() const
{
    // Any kind other than 2 means the user database.
    return CRSCreationDBSelection->checkedKind() == 2 ? workingDB_ : userDB_;
}

bool TCRSManagerForm::newProjectionPath() const
{
    // The type is tested too, because resetCRSWizard leaves the box checked whatever the type. The
    // result decides between four steps and two.
    return crsType() == Projected && NewProjection->isChecked();
}

// Puts every input back to its start value but neither refills the lists nor redraws the page. The
// callers here follow it with refreshCRSWizardLists for that.
void TCRSManagerForm::resetCRSWizard()
{
    crsWizardPage_ = CRSDetailsStep;
    crsTypeMediator_->setItemIndex(-1);
    for (auto& [name, list] : crsLists_)
        list.mediator->setItemIndex(-1);
    crsParmGrid_->showEmpty();
    // The working database is preferred when there is one. Without it kind 2 is disabled, so
    // crsCreationDatabase can't be led to a null pointer by a click on it.
    if (workingDB_ != nullptr) {
        CRSCreationDBSelection->setCheckedKind(2);
    } else {
        CRSCreationDBSelection->setCheckedKind(1);
        CRSCreationDBSelection->setKindEnabled(2, false);
    }
    const int kind = CRSCreationDBSelection->checkedKind();
    // Source selectors start on the same kind as the target. Lists without a selector have no
    // dbMediator and are passed over.
    for (auto& [name, list] : crsLists_) {
        if (list.dbMediator)
            list.dbMediator->selectDatabase(kind);
    }
    CRSName->setText(QStringLiteral("new CRS"));
    NewProjection->setChecked(true);
    CRSProjectionName->clear();
    CRSScope->clear();
    CRSProjectionScope->clear();
    crsMetaFrame->clear();
    crsProjectionMetaFrame->clear();
}

// Brings the whole wizard in line with the chosen type, creation database and deprecated option:
// first the page, then the lists of the type, then its panel.
void TCRSManagerForm::refreshCRSWizardLists()
{
    if (closing_)
        return;
    showCRSWizardPage();
    EPSG_DB* creation = crsCreationDatabase();
    const bool deprecated = ShowDeprecatedOption->isChecked();
    auto fill = [&](WizardList& list) { list.fill(list.database(creation), deprecated); };
    // Filled apart from the others because every CRS type needs an extent; listsOfType leaves it
    // out.
    fill(crsLists_.at("CRSExtent"));
    // Hiding the five panels first means that at most one shows afterwards, and none while no type
    // is chosen.
    for (QWidget* panel : {CompoundCRSOptionsPanel, GeographicCRSOptionsPanel, ProjectedCRSOptionsPanel,
                           VerticalCRSOptionsPanel, EngineeringCRSOptionsPanel})
        panel->hide();
    const int type = crsType();
    // Must come before the fill, which uses it. 2D and 3D share one list, so the filter is 23 for
    // Geographic3D and 22 for anything else.
    crsLists_.at("GeographicCS").filterKind = type == Geographic3D ? 23 : 22;
    for (const char* name : listsOfType(type))
        fill(crsLists_.at(name));
    switch (type) {
    case Compound: CompoundCRSOptionsPanel->show(); break;
    case Geographic2D:
    case Geographic3D: GeographicCRSOptionsPanel->show(); break;
    case Projected:
        ProjectedCRSOptionsPanel->show();
        // Comes after the lists are filled, since the selected method is read from a list that has
        // just been refilled.
        crsParmGrid_->setDatabase(creation);
        crsParmGrid_->showMethod(crsLists_.at("CRSProjectionMethod").selectedCode());
        break;
    case Vertical: VerticalCRSOptionsPanel->show(); break;
    case Engineering: EngineeringCRSOptionsPanel->show(); break;
    default: break;
    }
    if (const TEPSG_ImagesForm* images = TEPSG_ImagesForm::instance())
        CRSCreationDBSelectionImage->setPixmap(images->DBImageList_48.pixmap(CRSCreationDBSelection->checkedKind()));
}

// Shows the current step without touching what the lists contain, so moving back and forth keeps
// the selections.
void TCRSManagerForm::showCRSWizardPage()
{
    // The type can be changed on the first step alone, as it decides which steps follow.
    CRSType->setEnabled(crsWizardPage_ == CRSDetailsStep);
    CRSWizardLabel->setText(QString::fromLatin1(crsWizardCaptions[crsWizardPage_]));
    CRSWizardBackButton->setEnabled(crsWizardPage_ != CRSDetailsStep);
    CRSWizardNextButton->setText(crsWizardPage_ == CRSInfoStep ? QStringLiteral("Create CRS")
                                                               : QStringLiteral("Next >>"));
    // Step number and stack index are the same value; a page already on show is not set again.
    if (CRSWizardPages->currentIndex() != crsWizardPage_)
        CRSWizardPages->setCurrentIndex(crsWizardPage_);
    updateProjectionControls();
}

void TCRSManagerForm::updateProjectionControls()
{
    // The list of existing projections, its two buttons and its selector are of use just when no
    // new projection is to be made.
    const bool existing = !NewProjection->isChecked();
    const WizardList& projection = crsLists_.at("Projection");
    for (QWidget* control : std::initializer_list<QWidget*>{projection.combo, projection.selectButton,
                                                           projection.displayButton, projection.selector})
        control->setEnabled(existing);
}

void TCRSManagerForm::CRSTypeChange()
{
    refreshCRSWizardLists();
}

void TCRSManagerForm::CRSCreationDBSelectionClick()
{
    // The creation database is passed to every list that is filled and to the parameter grid, so a
    // new target calls for a full refresh.
    refreshCRSWizardLists();
}

// One handler serves the selectors of all lists, so a click on any of them refills every list of
// the current type.
void TCRSManagerForm::CRSDBSelectionClick()
{
    crsParmGrid_->showMethod(crsLists_.at("CRSProjectionMethod").selectedCode());
    refreshCRSWizardLists();
}

void TCRSManagerForm::NewProjectionClick()
{
    // No page change is needed here: Next and Back ask newProjectionPath at the moment they are
    // clicked.
    updateProjectionControls();
}

void TCRSManagerForm::CRSProjectionMethodChange()
{
    // The database is set before the method, in the same order as in refreshCRSWizardLists, so the
    // parameters are shown against the current target.
    crsParmGrid_->setDatabase(crsCreationDatabase());
    crsParmGrid_->showMethod(crsLists_.at("CRSProjectionMethod").selectedCode());
}

void TCRSManagerForm::showSelectedEntityDetails(WizardList& list, EPSG_DB* given)
{
    // given is the creation database; the list decides with it which database the selected code
    // belongs to.
    showDetailFormCascaded(list.type, this, list.selectedCode(), list.database(given));
}

void TCRSManagerForm::CRSWizardNextButtonClick()
{
    if (crsWizardPage_ == CRSDetailsStep) {
        // The name is checked on leaving the first step, before the user fills in the rest. An
        // empty name stops here.
        const std::string name = CRSName->text().toStdString();
        if (name.empty()) {
            showWarning("Please enter a name for the new CRS");
            return;
        }
        // An existing CRS of exactly this name brings a question, not a refusal: any answer but
        // Yes stays on the page. The search covers defaultDB_ and is left out when that is null.
        if (defaultDB_ != nullptr) {
            std::vector<Domain::EPSG::EntitySummary> same;
            defaultDB_->coordRefSysDAO().summaries(same, Domain::EPSG::FilterByExactCRSName(name));
            if (!same.empty() && showWarning("There is already a CRS with the name \"" + name +
                                                 "\".\n\nDo you wish to continue?",
                                                 MessageButtons::YesNo) != MessageAnswer::Yes)
                return;
        }
    }
    // On the last step there is no next page. createCRS sets the page itself, so the step must not
    // be advanced after it.
    if (crsWizardPage_ == CRSInfoStep) {
        createCRS();
        return;
    }
    // With a new projection the steps run 0, 1, 2, 3; otherwise Next goes from 0 straight to 3 and
    // the projection pages are skipped.
    crsWizardPage_ = newProjectionPath() ? crsWizardPage_ + 1 : static_cast<int>(CRSInfoStep);
    showCRSWizardPage();
}

void TCRSManagerForm::CRSWizardBackButtonClick()
{
    // The reverse of Next: 3, 2, 1, 0 with a new projection, else from 3 straight to 0. max keeps
    // a call on the first step at 0.
    crsWizardPage_ = newProjectionPath() ? std::max(0, crsWizardPage_ - 1) : static_cast<int>(CRSDetailsStep);
    showCRSWizardPage();
}

void TCRSManagerForm::CRSWizardCancelButtonClick()
{
    // The reset has to come first, as the refresh reads the type and database that it sets.
    resetCRSWizard();
    refreshCRSWizardLists();
}

// Gathers the inputs without checking them. Only the members that belong to the chosen type are
// filled; the rest keep the defaults of CRSOptions.
Domain::EPSG::CRSOptions TCRSManagerForm::buildCRSOptions() const
{
    Domain::EPSG::CRSOptions options;
    EPSG_DB* creation = crsCreationDatabase();
    // Code and database are stored together, because a code identifies an entity only within its
    // own database, and lists on the same page may use different ones.
    auto source = [&](const char* name, Domain::EPSG::EntitySource& target) {
        const WizardList& list = crsLists_.at(name);
        target.code = list.selectedCode();
        target.db = list.database(creation);
    };
    const int type = crsType();
    // Type 4 gives CRSKind::Vertical. The test keeps -1 from being used as an index; Projected
    // then stands in.
    options.kind = static_cast<int>(type >= 0 ? wizardCRSTypeKinds[type] : CRSKind::Projected);
    options.name = CRSName->text().toStdString();
    crsMetaFrame->readInto(options.metaData);
    source("CRSExtent", options.extent);
    options.scope = CRSScope->toPlainText().toStdString();
    switch (type) {
    case Compound:
        source("HCompoundCRS", options.horizontalCRS);
        source("VCompoundCRS", options.verticalCRS);
        break;
    case Geographic2D:
    case Geographic3D:
        source("GeodeticDatum", options.geodeticDatum);
        source("GeographicCS", options.coordSys);
        break;
    case Projected:
        source("BaseGeographicCRS", options.baseCRS);
        source("ProjectedCS", options.coordSys);
        options.newProjection = NewProjection->isChecked();
        // Either an existing projection is referred to or a new one is described, never both. The
        // inputs of the second and third pages are read for a new one alone.
        if (!options.newProjection) {
            source("Projection", options.projection);
        } else {
            Domain::EPSG::ProjectionOptions& projection = options.projectionOptions;
            projection.name = CRSProjectionName->text().toStdString();
            source("CRSProjectionMethod", projection.method);
            source("CRSProjectionExtent", projection.extent);
            projection.scope = CRSProjectionScope->toPlainText().toStdString();
            crsProjectionMetaFrame->readInto(projection.metaData);
            projection.parameters = crsParmGrid_->parmOptions();
        }
        break;
    case Vertical:
        source("VerticalDatum", options.verticalDatum);
        source("VerticalCS", options.coordSys);
        break;
    case Engineering:
        source("EngineeringDatum", options.engineeringDatum);
        source("EngineeringCS", options.coordSys);
        break;
    default: break;
    }
    return options;
}

void TCRSManagerForm::createCRS()
{
    const std::string name = CRSName->text().toStdString();
    // Tested again here, so the method doesn't rely on having been reached through the first step.
    if (name.empty()) {
        showWarning("Please enter a name for the new CRS");
        return;
    }
    EPSG_DB* db = crsCreationDatabase();
    const std::string caption = CRSCreationDBSelection->checkedKind() == 2 ? "Working DB" : "User DB";
    // Copied from the controls before anything is reset or redrawn.
    Domain::EPSG::CRSOptions options = buildCRSOptions();
    // A value without a unit of its kind would be stored as a plain number.
    const std::string unitProblem =
        options.kind == static_cast<int>(CRSKind::Projected) && options.newProjection ? crsParmGrid_->unitProblem()
                                                                                       : std::string();
    // With a unit problem the transaction is never started and saved stays false.
    const bool saved =
        unitProblem.empty() && saveInTransaction(db, [&] { return crsManager_->saveNewCRS(db, options); });
    // The wizard goes back to the first step whatever the outcome. After a failure the inputs are
    // kept, so the user can correct them and go on.
    crsWizardPage_ = CRSDetailsStep;
    showCRSWizardPage();
    // Tested before saved, which is false in this case too: the reason lies in unitProblem, and
    // the CRS manager was never asked.
    if (!unitProblem.empty()) {
        showError("Unable to create new CRS in " + caption + ", error message was:\n\n" + unitProblem);
    } else if (saved) {
        showInformation("New CRS \"" + name + "\" successfully created in " + caption);
        // Inputs are cleared after a success alone. The message above uses the local copy of the
        // name, as the reset sets the box back to "new CRS".
        resetCRSWizard();
        refreshCRSWizardLists();
    } else {
        showError("Unable to create new CRS in " + caption + ", error message was:\n\n" + crsManager_->getLastError());
    }
}

}  // namespace Gui
