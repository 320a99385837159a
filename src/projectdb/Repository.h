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
//
// While the owner lends a connection (useConnection), every operation runs
// on it instead of one of its own, inside the transaction the owner holds
// open: an operation reads what an earlier one wrote, and the owner keeps
// or drops them all at once. Once that transaction is gone (SQLite rolled
// it back by itself), reads and writes fail instead of committing each on
// its own.

#include "db/SQLiteTransaction.h"
#include "foundation/ModuleErrorHandler.h"
#include "projectdb/MainDB.h"

#include <exception>
#include <memory>
#include <string>
#include <utility>

namespace Domain {

class Repository : public App::ModuleErrorHandler {
public:
    Repository() = default;

    void setDatabasePath(const std::string& path) { database_path = path; }
    const std::string& databasePath() const { return database_path; }
    // The connection every operation runs on, on the database path, or null
    // for a connection of its own per operation.
    void useConnection(std::shared_ptr<DB::MainDB> db) { lent_ = std::move(db); }

protected:
    // The database, or null when it reports errors or cannot be opened (or
    // the lent connection's transaction is gone).
    std::shared_ptr<DB::MainDB> open(int mode) const;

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
        std::shared_ptr<DB::MainDB> db = open(DB::SQLite::ReadWrite);
        return db && runUnit(*db, std::forward<Work>(work));
    }

    // Reads on an own read-only connection inside one read transaction, so
    // that they see one state of the file; false when it cannot be opened.
    template <class Work>
    bool runRead(Work&& work) const
    {
        std::shared_ptr<DB::MainDB> db = open(DB::SQLite::ReadOnly);
        return db && runUnit(*db, std::forward<Work>(work));
    }

    std::string database_path;

private:
    std::shared_ptr<DB::MainDB> lent_;
};

}  // namespace Domain
