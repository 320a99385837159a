#pragma once

// Base of the repositories of the project database: the path of the file
// and the connection handling every operation shares.
//
// An operation without a database argument opens its own connection
// (read-only to read, read-write to write) and closes it before it returns.
// Every write also has a form on the caller's open MainDB, so that one
// transaction can span several writes (the preplot job replaces a version's
// lines, polygons and points that way).
//
// Writes are units: a unit runs in a (nested) transaction and either stores
// everything or nothing, and returns false on failure. A failed unit inside
// the caller's transaction rolls that whole transaction back; the caller
// stops at the first false (its own commit would throw SQLiteException).
// A connection that cannot be opened (also one that SQLite itself refuses)
// makes reads return false with their outputs untouched and writes return
// false; no message is kept. Writes on the caller's MainDB throw as the
// database layer does.

#include "db/SQLiteTransaction.h"
#include "foundation/ModuleErrorHandler.h"
#include "projectdb/MainDB.h"

#include <exception>
#include <memory>
#include <string>

namespace Domain {

class Repository : public App::ModuleErrorHandler {
public:
    Repository() = default;

    void setDatabasePath(const std::string& path) { database_path = path; }
    const std::string& databasePath() const { return database_path; }

protected:
    // The database, or null when it reports errors or cannot be opened.
    std::unique_ptr<DB::MainDB> open(int mode) const;

    // Runs work(db) -> bool as one unit on db; false (rolled back) when it
    // returns false or throws a database error.
    template <class Work>
    static bool runUnit(DB::MainDB& db, Work&& work)
    {
        try {
            DB::SQLiteTransaction transaction(*db.connection());
            if (!work(db)) {
                transaction.rollback();
                return false;
            }
            transaction.commit();
            return true;
        } catch (const std::exception&) {
            return false;
        }
    }

    // The same on an own read-write connection.
    template <class Work>
    bool runUnit(Work&& work) const
    {
        std::unique_ptr<DB::MainDB> db = open(DB::SQLite::ReadWrite);
        return db && runUnit(*db, std::forward<Work>(work));
    }

    // Reads on an own read-only connection inside one read transaction, so
    // that they see one state of the file; false when it cannot be opened.
    template <class Work>
    bool runRead(Work&& work) const
    {
        std::unique_ptr<DB::MainDB> db = open(DB::SQLite::ReadOnly);
        return db && runUnit(*db, std::forward<Work>(work));
    }

    std::string database_path;
};

}  // namespace Domain
