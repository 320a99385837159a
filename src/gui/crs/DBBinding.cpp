/*
 * Registers with the database on construction and unregisters on destruction or close; closing
 * clears the pointer before databaseWasClosed runs, and a second unbinding or close notice then
 * does nothing.
 */
#include "gui/crs/DBBinding.h"

namespace Gui {

DBBinding::DBBinding(Domain::EPSG::EPSG_DB* database) : database_(database)
{
    if (database_ != nullptr)
        database_->addObserver(this);
}

DBBinding::~DBBinding()
{
    unbindDatabase();
}

void DBBinding::entitiesChanged(Domain::EPSG::EntityType /*type*/) {}

void DBBinding::databaseChanged() {}

void DBBinding::databaseClosed()
{
    if (database_ == nullptr)
        return;
    unbindDatabase();
    databaseWasClosed();
}

void DBBinding::unbindDatabase()
{
    if (database_ != nullptr)
        database_->removeObserver(this);
    database_ = nullptr;
}

}  // namespace Gui
