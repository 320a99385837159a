#pragma once

// Base of the program's own database files (the project database, the
// multi-user database): one connection, errors kept as texts, the schema as
// a list of scripts created in one transaction and stamped into
// PRAGMA user_version, the connection settings, and the table objects of the
// derived database.

#include "db/SQLite.h"
#include "db/SQLiteDBDao.h"
#include "foundation/ModuleErrorHandler.h"

#include <memory>
#include <string>
#include <vector>

namespace DB {

class SQLiteDB : public App::ModuleErrorHandler {
public:
    // mode: SQLite::ReadWrite or SQLite::ReadOnly. Path problems are recorded
    // as errors ("No DB path given", "Unable to create directory at <path>",
    // "DB path not found") and leave the database without connection; a
    // failing SQLite open throws SQLiteException.
    SQLiteDB(const std::string& path, int mode);
    virtual ~SQLiteDB();

    SQLiteDB(const SQLiteDB&) = delete;
    SQLiteDB& operator=(const SQLiteDB&) = delete;

    const std::string& path() const { return path_; }
    // Null when the constructor recorded an error.
    SQLite* connection() const { return connection_.get(); }

    void addSchemaPart(const std::string& sql);
    // Runs the schema parts in one transaction (a failing part is recorded
    // and the others kept), writes version into PRAGMA user_version and
    // applies the settings again. A read-only database only gets the
    // settings.
    void createSchema(int version);
    // PRAGMA user_version; 0 when it cannot be read.
    int readUserVersion();
    // True without a connection.
    bool isReadOnly() const;
    void applyPragmas();

    // The connection's operations with every exception turned into false or 0.
    bool tryExecute(const std::string& sql);
    bool tryExecuteScript(const std::string& sql);
    int tryScalar(const std::string& sql);

    void releaseMemory();

    // Hands the table object to this database, which sets its connection and
    // owns it from now on.
    template <class T>
    T* registerDao(std::unique_ptr<T> dao)
    {
        T* raw = dao.get();
        raw->setConnection(connection_.get());
        daos_.push_back(std::move(dao));
        return raw;
    }
    template <class T>
    T* registerJoinDao(std::unique_ptr<T> dao)
    {
        T* raw = dao.get();
        joinDaos_.push_back(std::move(dao));
        return raw;
    }

private:
    std::string path_;
    std::unique_ptr<SQLite> connection_;
    std::vector<std::unique_ptr<SQLiteDBDao>> daos_;
    std::vector<std::unique_ptr<SQLiteDBJoinDao>> joinDaos_;
    std::vector<std::string> schemaParts_;
};

}  // namespace DB
