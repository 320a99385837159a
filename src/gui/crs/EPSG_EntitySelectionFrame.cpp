/*
 * Builds a row of controls around one combo and keeps the database choice, the combo's rows and
 * the visible controls in step. In refreshList, rows come from the selected database's DAO for the
 * line's entity type, passed through the stored filter. The chosen code is read back through the
 * list mediator, with no copy in a field. User signals lead to handlers that call updateControls
 * before telling the observer, while setCode and the database setters stop short of the observer.
 */
#include "gui/crs/EPSG_EntitySelectionFrame.h"

#include "epsgdb/EPSG_DB.h"
#include "gui/crs/DetailFormFactory.h"
#include "gui/crs/EPSGListMediators.h"
#include "gui/crs/EPSG_EntitySelectionFrameObserver.h"
#include "gui/crs/EntitySearchDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace Gui {

using Domain::EPSG::EntityType;

TEPSG_EntitySelectionFrame::TEPSG_EntitySelectionFrame(QWidget* ownerPanel, int labelWidth,
                                                       const std::string& caption,
                                                       EntityType entityType,
                                                       EPSG_EntitySelectionFrameObserver* observer)
    : QWidget(ownerPanel), entityType_(entityType), observer_(observer)
{
    // The line fills its host panel.
    auto* hostLayout = new QHBoxLayout(ownerPanel);
    hostLayout->setContentsMargins(0, 0, 0, 0);
    hostLayout->addWidget(this);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 1, 0, 1);
    layout->setSpacing(4);
    // The label area keeps its fixed width even when the check box or label inside it is hidden,
    // so the combos of lines given the same labelWidth stay aligned.
    auto* labelArea = new QWidget(this);
    labelArea->setFixedWidth(labelWidth);
    auto* labelLayout = new QHBoxLayout(labelArea);
    labelLayout->setContentsMargins(0, 0, 0, 0);
    labelLayout->setSpacing(2);
    UseEntity = new QCheckBox(labelArea);
    EntityLabel = new QLabel(QString::fromStdString(caption), labelArea);
    labelLayout->addWidget(UseEntity);
    labelLayout->addWidget(EntityLabel, 1);
    layout->addWidget(labelArea);

    Entity = new QComboBox(this);
    Entity->setMinimumWidth(200);
    // Gives the combo a width to start from before the layout has run; the layout replaces it
    // later.
    Entity->resize(360, Entity->sizeHint().height());
    Entity->setMaxVisibleItems(12);
    layout->addWidget(Entity, 1);

    EntitySavedPanel = new QFrame(this);
    EntitySavedPanel->setFrameShape(QFrame::Panel);
    EntitySavedPanel->setFrameShadow(QFrame::Sunken);
    auto* savedLayout = new QHBoxLayout(EntitySavedPanel);
    savedLayout->setContentsMargins(4, 2, 4, 2);
    EntityCodeLabel = new QLabel(EntitySavedPanel);
    EntityCodeLabel->setMinimumWidth(48);
    EntityNameLabel = new QLabel(EntitySavedPanel);
    savedLayout->addWidget(EntityCodeLabel);
    savedLayout->addWidget(EntityNameLabel, 1);
    // The panel has the same stretch as the combo. updateControls shows one or the other, so the
    // visible one takes the free width.
    layout->addWidget(EntitySavedPanel, 1);

    EntityDisplayButton = new QPushButton(QStringLiteral("..."), this);
    EntityDisplayButton->setFixedWidth(28);
    // Types without a detail form never get a button that opens nothing.
    EntityDisplayButton->setEnabled(hasDetailForm(entityType));
    layout->addWidget(EntityDisplayButton);
    EntitySelectButton = new QToolButton(this);
    EntitySelectButton->setToolTip(QStringLiteral("Search"));
    layout->addWidget(EntitySelectButton);
    EntityDB = new TDBRadioGroup(this);
    EntityDB->setFixedWidth(92);
    layout->addWidget(EntityDB);

    UseEntity->hide();
    listMediator_ = std::make_unique<CRS_ColumnComboMediator>(Entity);
    TEPSG_ImagesForm::setButtonImage(EntitySelectButton, 0);
    // A selector without databases lets database() be called before setDatabases; refreshList then
    // just empties the list.
    dbSelector_ = std::make_unique<DBSelectionMediator>(EntityDB, nullptr, nullptr, nullptr);
    // These are the two types EntitySelectButtonClick has a search for.
    searchAllowed_ = entityType == EntityType::CRS || entityType == EntityType::CoordOp;
    EntitySelectButton->setVisible(searchAllowed_);

    // activated comes from the user's choice, not from setting the index in code, so setCode does
    // not reach EntityChange. With currentIndexChanged, refills would be reported too.
    connect(Entity, qOverload<int>(&QComboBox::activated), this, [this] { EntityChange(); });
    connect(EntityDB, &TDBRadioGroup::clicked, this, [this] { EntityDBClick(); });
    connect(UseEntity, &QCheckBox::clicked, this, [this] { UseEntityClick(); });
    connect(EntityDisplayButton, &QPushButton::clicked, this, [this] { EntityDisplayButtonClick(); });
    connect(EntitySelectButton, &QToolButton::clicked, this,
            [this] { EntitySelectButtonClick(); });
    // Reads the code and name through listMediator_, so it must come after the mediator is made.
    updateControls();
    listMediator_->fitNameColumn();
}

// Defaulted here because the header only forward-declares the mediators, and unique_ptr needs the
// full types to delete them. Members are destroyed before the QWidget base deletes its child
// controls, so each mediator goes before its control, as it must.
TEPSG_EntitySelectionFrame::~TEPSG_EntitySelectionFrame() = default;

void TEPSG_EntitySelectionFrame::setReadOnly(bool readOnly)
{
    readOnly_ = readOnly;
    updateControls();
}

// Records the flag only. The check box appears at the next updateControls, for instance through
// setReadOnly.
void TEPSG_EntitySelectionFrame::setOptional()
{
    optional_ = true;
}

void TEPSG_EntitySelectionFrame::setUseEntity(bool used)
{
    if (UseEntity->isChecked() == used)
        return;
    UseEntity->setChecked(used);
    // setChecked does not emit clicked, so the handler is called directly; the test above keeps an
    // unchanged state from being reported.
    UseEntityClick();
}

bool TEPSG_EntitySelectionFrame::useEntity() const
{
    return UseEntity->isChecked();
}

void TEPSG_EntitySelectionFrame::setDatabases(Domain::EPSG::EPSG_DB* reference,
                                              Domain::EPSG::EPSG_DB* user,
                                              Domain::EPSG::EPSG_DB* working)
{
    dbSelector_ = std::make_unique<DBSelectionMediator>(EntityDB, reference, user, working);
    refreshList();
}

void TEPSG_EntitySelectionFrame::selectDatabaseKind(int kind)
{
    dbSelector_->selectDatabase(kind);
    refreshList();
    updateControls();
}

// Does not refill on purpose: once the checked item answers no database, refreshList would clear
// the rows and the selection with them.
void TEPSG_EntitySelectionFrame::forgetDatabase(const Domain::EPSG::EPSG_DB* database)
{
    dbSelector_->forget(database);
}

int TEPSG_EntitySelectionFrame::databaseKind() const
{
    const Domain::EPSG::EPSG_DB* db = database();
    // A result of 2 therefore does not prove that a working database is present; test database()
    // for that.
    return db != nullptr ? db->kind() : 2;
}

Domain::EPSG::EPSG_DB* TEPSG_EntitySelectionFrame::database() const
{
    return dbSelector_->selectedDatabase();
}

void TEPSG_EntitySelectionFrame::setCode(int code)
{
    listMediator_->selectByCode(code);
    updateControls();
}

int TEPSG_EntitySelectionFrame::code() const
{
    return listMediator_->selectedCode();
}

std::string TEPSG_EntitySelectionFrame::selectedName() const
{
    return listMediator_->selectedName();
}

void TEPSG_EntitySelectionFrame::setCRSSearch(const std::string& title, int kind)
{
    crsSearchTitle_ = title;
    crsSearchKind_ = kind;
}

void TEPSG_EntitySelectionFrame::setCoordOpSearch(const std::string& title, int kind)
{
    coordOpSearchTitle_ = title;
    coordOpSearchKind_ = kind;
}

void TEPSG_EntitySelectionFrame::setSimpleFilter(int kind)
{
    setFilter(Domain::EPSG::SimpleFilter(static_cast<unsigned>(kind)));
}

void TEPSG_EntitySelectionFrame::setFilter(const Domain::EPSG::Filter& filter)
{
    // Stored so that later refills, such as the one in EntityDBClick, apply the same filter.
    filter_ = filter;
    refreshList();
}

// The list ends up empty in three cases: no database selected, a database in error, or no DAO for
// this entity type. The error test comes first, so a failed database is not asked for a DAO.
void TEPSG_EntitySelectionFrame::refreshList()
{
    Domain::EPSG::EPSG_DB* db = database();
    Domain::EPSG::EPSG_DAO* dao =
        db != nullptr && !db->hasError() ? db->dao(entityType_) : nullptr;
    if (dao != nullptr)
        listMediator_->fillWithFilter(*dao, filter_);
    else
        listMediator_->clear();
}

void TEPSG_EntitySelectionFrame::updateControls()
{
    // An optional, read-only line whose box is unchecked shows nothing, not even its label. If it
    // is editable, label and box stay so that the user can switch it on.
    EntityLabel->setVisible(!(optional_ && readOnly_ && !UseEntity->isChecked()));
    UseEntity->setVisible(optional_ && !readOnly_);
    const bool active = !optional_ || UseEntity->isChecked();
    // The code and name labels are not refreshed here, as their panel is hidden; checking the box
    // runs this method again and fills them.
    if (!active) {
        for (QWidget* w : {static_cast<QWidget*>(Entity), static_cast<QWidget*>(EntityDisplayButton),
                           static_cast<QWidget*>(EntityDB), static_cast<QWidget*>(EntitySelectButton),
                           static_cast<QWidget*>(EntitySavedPanel)})
            w->hide();
        return;
    }
    Entity->setVisible(!readOnly_);
    EntityDB->setVisible(!readOnly_);
    EntitySelectButton->setVisible(!readOnly_ && searchAllowed_);
    EntitySavedPanel->setVisible(readOnly_);
    EntityDisplayButton->show();
    const int selected = code();
    // Code 4326 shows as "4326"; 0 or a negative code leaves the label blank.
    EntityCodeLabel->setText(selected > 0 ? QString::number(selected) : QString());
    EntityNameLabel->setText(QString::fromStdString(selectedName()));
}

void TEPSG_EntitySelectionFrame::EntityChange()
{
    // Refreshed first, so an observer that looks at the line finds it up to date.
    updateControls();
    if (observer_ != nullptr)
        observer_->entityChanged(entityType_);
}

void TEPSG_EntitySelectionFrame::EntityDBClick()
{
    // The chosen code stays chosen in the other database; where that one
    // lacks it, nothing is chosen rather than whatever row stood there.
    const int chosen = code();
    refreshList();
    if (chosen != 0) {
        listMediator_->selectByCode(chosen);
        // A refill may select by position. If 4326 stood at row 3 and the new list lacks it, row 3
        // can now be another entity, and selectByCode leaves it selected. The codes then differ,
        // and -1 clears the selection.
        if (code() != chosen)
            listMediator_->setItemIndex(-1);
    }
    updateControls();
    if (observer_ != nullptr)
        observer_->entityChanged(entityType_);
}

void TEPSG_EntitySelectionFrame::UseEntityClick()
{
    updateControls();
    if (observer_ != nullptr)
        observer_->useEntityChanged(UseEntity->isChecked());
}

void TEPSG_EntitySelectionFrame::EntitySelectButtonClick()
{
    // Stays 0 for types without a search, which then return below with nothing changed or
    // reported.
    int chosen = 0;
    if (entityType_ == EntityType::CRS)
        chosen = searchCRS(crsSearchTitle_, crsSearchKind_, database(), true);
    else if (entityType_ == EntityType::CoordOp)
        chosen = searchCoordOp(coordOpSearchTitle_, coordOpSearchKind_, database(), true);
    if (chosen == 0)
        return;
    listMediator_->selectByCode(chosen);
    updateControls();
    if (observer_ != nullptr)
        observer_->entityChanged(entityType_);
}

void TEPSG_EntitySelectionFrame::EntityDisplayButtonClick()
{
    // After forgetDatabase the rows may still be on show while their database is gone; the click
    // then does nothing.
    if (database() != nullptr)
        showDetailFormCascaded(entityType_, window(), code(), database());
}

void TEPSG_EntitySelectionFrame::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The name column takes what the others leave: in a 360-pixel control whose other columns
    // total 100, it gets 360 - 20 - 100 = 240. A new width needs a new fit.
    listMediator_->fitNameColumn();
}

}  // namespace Gui
