/*
 * Builds and fills one row of a wizard: a combo with its label, buttons and an optional database
 * selector. makeWizardList creates the widgets and mediators but loads no rows; the wizard then
 * asks database() which database applies and passes it to fill(). A default-constructed or
 * moved-from list has no mediator, so fill() and selectedCode() must not be called on it.
 */
#include "gui/crs/WizardList.h"

#include "gui/common/ElidingComboBox.h"
#include "gui/crs/EPSGListMediators.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "epsgdb/EPSG_DB.h"
#include "epsgdb/Filter.h"

namespace Gui {

// These are defaulted here because the class header only forward-declares the mediators. Moving a
// list leaves the widgets in place: they belong to their Qt parent and the struct holds plain
// pointers to them.
WizardList::WizardList() = default;
WizardList::~WizardList() = default;
WizardList::WizardList(WizardList&&) noexcept = default;
WizardList& WizardList::operator=(WizardList&&) noexcept = default;

Domain::EPSG::EPSG_DB* WizardList::database(Domain::EPSG::EPSG_DB* given) const
{
    // With a selector the argument is ignored.
    return dbMediator ? dbMediator->selectedDatabase() : given;
}

void WizardList::fill(Domain::EPSG::EPSG_DB* db, bool showDeprecated)
{
    Domain::EPSG::EPSG_DAO* dao = db != nullptr ? db->dao(type) : nullptr;
    // No database, or none with a DAO for this type, empties the list instead of leaving old rows.
    if (dao == nullptr) {
        mediator->clear();
        return;
    }
    using Domain::EPSG::SimpleFilter;
    // Kind 0 lists every row.
    const SimpleFilter kind(filterKind);
    const SimpleFilter deprecated(showDeprecated ? 0u : static_cast<unsigned>(SimpleFilter::NOT_DEPRECATED));
    mediator->fillWithFilter(*dao, Domain::EPSG::CombinedFilter(kind, deprecated));
}

int WizardList::selectedCode() const
{
    return mediator->selectedCode();
}

WizardList makeWizardList(QWidget* parent, QGridLayout* grid, int row, const QString& label, const char* name,
                          Domain::EPSG::EntityType type, unsigned filterKind, bool withSelector, bool withSearch,
                          bool crsLayout, Domain::EPSG::EPSG_DB* reference, Domain::EPSG::EPSG_DB* user,
                          Domain::EPSG::EPSG_DB* working)
{
    WizardList list;
    list.type = type;
    list.filterKind = filterKind;
    const QString base = QString::fromLatin1(name);
    // Each control has a fixed column, so the "..." buttons line up in column 4 even in rows
    // without a selector or search button.
    grid->addWidget(new QLabel(label, parent), row, 0);
    list.combo = new ElidingComboBox(parent);
    list.combo->setObjectName(base);
    list.combo->setMinimumWidth(300);
    grid->addWidget(list.combo, row, 1);
    if (withSelector) {
        list.selector = new TDBRadioGroup(parent);
        list.selector->setObjectName(base + "DB");
        grid->addWidget(list.selector, row, 2);
        list.dbMediator = std::make_unique<DBSelectionMediator>(list.selector, reference, user, working);
    }
    if (withSearch) {
        list.selectButton = new QPushButton(parent);
        list.selectButton->setObjectName("Select" + base + "Button");
        list.selectButton->setFixedWidth(32);
        grid->addWidget(list.selectButton, row, 3);
    }
    list.displayButton = new QPushButton(QStringLiteral("..."), parent);
    list.displayButton->setObjectName("Display" + base + "Button");
    list.displayButton->setFixedWidth(32);
    grid->addWidget(list.displayButton, row, 4);
    // Without a search button selectButton is still null here, and the CRS mediator is given that
    // null.
    if (crsLayout)
        list.mediator = std::make_unique<CRS_ColumnComboMediator>(list.combo, list.selectButton);
    else
        list.mediator = std::make_unique<ColumnComboMediator>(list.combo, ListLayout::Default);
    if (!crsLayout && list.selectButton != nullptr)
        TEPSG_ImagesForm::setButtonImage(list.selectButton, 0);
    return list;
}

}  // namespace Gui
