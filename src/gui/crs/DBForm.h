#pragma once

// A dialog bound to one EPSG database: it registers as the database's
// observer for its lifetime and refreshes itself on the database's
// notifications. After databaseClosed it never touches the database again
// (database() is then null). UI thread only.

#include <QDialog>

#include "epsg/db/EPSG_DB.h"

namespace Gui {

class DBForm : public QDialog, public Domain::EPSG::EPSG_DB_Observer {
    Q_OBJECT

public:
    // entityType: the EntityType value of the entity the form shows; -1
    // when it shows no entity of its own.
    DBForm(QWidget* owner, Domain::EPSG::EPSG_DB* database, int entityType = -1);
    ~DBForm() override;

    Domain::EPSG::EPSG_DB* database() const { return database_; }

    // Reads the form's entity from the database; fills the controls.
    virtual void loadEntity() {}
    virtual void fillControls() {}

    // Changes of the form's own entity type reload it.
    void entitiesChanged(Domain::EPSG::EntityType type) override;
    void databaseChanged() override;
    void databaseClosed() override;

protected:
    // Called once the database has closed, after it was forgotten.
    virtual void databaseWasClosed() {}

private:
    Domain::EPSG::EPSG_DB* database_;
    int entityType_;
};

}  // namespace Gui
