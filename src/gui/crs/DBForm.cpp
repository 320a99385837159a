#include "gui/crs/DBForm.h"

namespace Gui {

DBForm::DBForm(QWidget* owner, Domain::EPSG::EPSG_DB* database, int entityType)
    : QDialog(owner), database_(database), entityType_(entityType)
{
    if (database_ != nullptr)
        database_->addObserver(this);
}

DBForm::~DBForm()
{
    if (database_ != nullptr)
        database_->removeObserver(this);
}

void DBForm::entitiesChanged(Domain::EPSG::EntityType type)
{
    if (database_ == nullptr || static_cast<int>(type) != entityType_)
        return;
    loadEntity();
    fillControls();
}

void DBForm::databaseChanged()
{
    if (database_ == nullptr)
        return;
    loadEntity();
    fillControls();
}

void DBForm::databaseClosed()
{
    if (database_ == nullptr)
        return;
    database_->removeObserver(this);
    database_ = nullptr;
    databaseWasClosed();
}

}  // namespace Gui
