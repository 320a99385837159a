#pragma once

// What ties a window to one open EPSG database: it registers as the
// database's observer for its lifetime and forgets the database when it
// closes (database() is then null, and nothing may touch it again). The
// detail forms and the search dialog build on it. UI thread only.

#include "epsgdb/EPSG_DB.h"

namespace Gui {

class DBBinding : public Domain::EPSG::EPSG_DB_Observer {
public:
    // No database: nothing is observed.
    explicit DBBinding(Domain::EPSG::EPSG_DB* database);
    ~DBBinding() override;
    DBBinding(const DBBinding&) = delete;
    DBBinding& operator=(const DBBinding&) = delete;

    Domain::EPSG::EPSG_DB* database() const { return database_; }

    // Nothing here; windows that show entities override them.
    void entitiesChanged(Domain::EPSG::EntityType type) override;
    void databaseChanged() override;
    // Unregisters, forgets the database, then databaseWasClosed.
    void databaseClosed() override;

protected:
    // Called once the database has closed, after it was forgotten.
    virtual void databaseWasClosed() {}
    // Stops observing at once (a window about to be released); database()
    // is then null.
    void unbindDatabase();

private:
    Domain::EPSG::EPSG_DB* database_;
};

}  // namespace Gui
