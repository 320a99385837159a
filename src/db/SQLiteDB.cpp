/*
 * Opens one database file, applies its settings and builds its schema, recording path and schema
 * failures as error texts. A null connection_ is the shared sign that opening was given up:
 * isReadOnly() then answers true and the try methods answer false or 0, so no SQL is attempted.
 * Schema parts must be added before createSchema(), which runs them in the order they were added.
 */
#include "db/SQLiteDB.h"

#include "db/SQLiteException.h"
#include "db/SQLiteFileAccess.h"
#include "db/SQLiteTransaction.h"
#include "foundation/PathUtils.h"

#include <exception>
#include <filesystem>

namespace DB {

SQLiteDB::SQLiteDB(const std::string& path, int mode) : path_(path)
{
    if (path.empty()) {
        addError("No DB path given");
        return;
    }
    if (!Utils::ensureFolder(Utils::directoryName(path))) {
        addError("Unable to create directory at " + path);
        return;
    }
    std::error_code ec;
    // ReadWrite creates a missing file, so only ReadOnly needs this test. With ec given, exists()
    // answers false instead of throwing when the path cannot be examined.
    if (mode == SQLite::ReadOnly && !std::filesystem::exists(path, ec)) {
        addError("DB path not found");
        return;
    }
    connection_ = std::make_unique<SQLite>(path, mode);
    applyPragmas();
}

SQLiteDB::~SQLiteDB()
{
    // The connection goes first: table objects run no SQL when destroyed.
    connection_.reset();
    daos_.clear();
    joinDaos_.clear();
}

void SQLiteDB::addSchemaPart(const std::string& sql)
{
    schemaParts_.push_back(sql);
}

void SQLiteDB::createSchema(int version)
{
    // isReadOnly() is also true without a connection, so this test guards the dereference of
    // connection_ below.
    if (!isReadOnly()) {
        try {
            SQLiteTransaction transaction(*connection_);
            for (std::size_t i = 0; i < schemaParts_.size(); ++i) {
                // The try form swallows the exception, so the transaction is not unwound and the
                // next part still runs. The index counts from 0: a failing second part is recorded
                // as "Unable to create schema part (1), 1".
                if (!tryExecuteScript(schemaParts_[i]))
                    addError("Unable to create schema part (1), " + std::to_string(i));
            }
            transaction.commit();
        } catch (const std::exception&) {
            addError("Unable to create schema (2)");
        }
        tryExecute("pragma user_version = " + std::to_string(version) + ";");
    }
    // Must stay outside the transaction: SQLite does not change foreign_keys or synchronous while
    // one is open.
    applyPragmas();
}

int SQLiteDB::readUserVersion()
{
    // A database that was never stamped reads 0 too, so 0 does not tell a failure from a new file.
    return tryScalar("PRAGMA user_version");
}

bool SQLiteDB::isReadOnly() const
{
    return !connection_ || connection_->isReadOnly();
}

void SQLiteDB::applyPragmas()
{
    if (!connection_)
        return;
    tryScalar("pragma locking_mode = normal;");
    tryExecute("pragma temp_store = memory;");
    // Set before journal_mode, whose change may have to wait for a lock on the file.
    connection_->setBusyTimeout(busyWaitMilliseconds());
    tryScalar("pragma threads = 4;");
    if (isReadOnly())
        return;
    if (connection_->isInMemory()) {
        // Nothing survives a crash anyway.
        tryExecute("pragma synchronous = off;");
        tryExecute("pragma foreign_keys = on;");
        tryScalar("pragma journal_mode = memory;");
    } else {
        // A rollback journal on disk, synced fully at every commit: with a
        // delete-mode journal only full syncing survives a power loss. WAL is
        // avoided because these files may sit on network shares, where WAL
        // does not work.
        tryExecute("pragma synchronous = full;");
        tryExecute("pragma foreign_keys = on;");
        tryScalar("pragma journal_mode = delete;");
    }
    tryExecute("pragma cache_size = 10000;");
}

bool SQLiteDB::tryExecute(const std::string& sql)
{
    try {
        if (!connection_)
            return false;
        connection_->executeStatement(sql);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool SQLiteDB::tryExecuteScript(const std::string& sql)
{
    try {
        if (!connection_)
            return false;
        connection_->executeScript(sql);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

int SQLiteDB::tryScalar(const std::string& sql)
{
    try {
        if (!connection_)
            return 0;
        return connection_->executeScalar(sql);
    } catch (const std::exception&) {
        return 0;
    }
}

void SQLiteDB::releaseMemory()
{
    if (!connection_)
        throw SQLiteException("No DB connection: " + path_);
    connection_->releaseMemory();
}

}  // namespace DB
