#pragma once

// One list of a CRS manager wizard: a column combo of one entity type,
// filled from the database of its own selector (three radio buttons bound
// to the three databases) or, without a selector, from a database the
// wizard names, with a search button and a "..." button for the detail
// form of the selected entity. UI thread only.

#include "epsg/model/EPSGDefinitions.h"

#include <QString>

#include <functional>
#include <memory>

class QComboBox;
class QGridLayout;
class QPushButton;
class QWidget;

namespace Domain::EPSG {
class EPSG_DB;
}

namespace Gui {

class ColumnComboMediator;
class DBSelectionMediator;
class TDBRadioGroup;

struct WizardList {
    QComboBox* combo = nullptr;
    TDBRadioGroup* selector = nullptr;  // none: the list's database is given
    QPushButton* selectButton = nullptr;
    QPushButton* displayButton = nullptr;
    std::unique_ptr<ColumnComboMediator> mediator;
    std::unique_ptr<DBSelectionMediator> dbMediator;
    Domain::EPSG::EntityType type = Domain::EPSG::EntityType::CRS;
    unsigned filterKind = 0;  // SimpleFilter kind; 0 none

    WizardList();
    ~WizardList();
    WizardList(WizardList&&) noexcept;
    WizardList& operator=(WizardList&&) noexcept;

    // The database of the selector, or the given one without a selector.
    Domain::EPSG::EPSG_DB* database(Domain::EPSG::EPSG_DB* given) const;
    // Refills from the database with the list's filter, and without
    // deprecated entities unless asked for; the selected position stays.
    void fill(Domain::EPSG::EPSG_DB* db, bool showDeprecated);
    int selectedCode() const;
};

// Adds a row "label | combo [selector] [select] [...]" to a grid layout
// and makes the list's controls; names are the combo's object name with
// "DB", "Select...Button" and "Display...Button".
WizardList makeWizardList(QWidget* parent, QGridLayout* grid, int row, const QString& label, const char* name,
                          Domain::EPSG::EntityType type, unsigned filterKind, bool withSelector, bool withSearch,
                          bool crsLayout, Domain::EPSG::EPSG_DB* reference, Domain::EPSG::EPSG_DB* user,
                          Domain::EPSG::EPSG_DB* working);

}  // namespace Gui
