#pragma once

// A transaction as an object: it begins when made and, unless committed,
// rolls back when destroyed, so an exception between begin and end never
// leaves a transaction open or the nesting counter raised.
//
// Guards nest like beginTransaction/endTransaction: only the outermost
// commit reaches SQLite. An inner guard that is destroyed uncommitted rolls
// back the whole transaction (SQLite has one), and the commit of an outer
// guard then throws instead of reporting a commit that did not happen.

#include <cstdint>

namespace DB {

class SQLite;

class SQLiteTransaction {
public:
    explicit SQLiteTransaction(SQLite& db);
    ~SQLiteTransaction();

    SQLiteTransaction(const SQLiteTransaction&) = delete;
    SQLiteTransaction& operator=(const SQLiteTransaction&) = delete;

    // Ends this level; commits when it is the outermost. Throws
    // SQLiteException when the commit fails (the transaction is then rolled
    // back) or the transaction was rolled back since this guard began.
    void commit();
    // Rolls back now. Never throws.
    void rollback() noexcept;

private:
    SQLite& db_;
    std::uint64_t rollbackCount_ = 0;
    bool done_ = false;
};

}  // namespace DB
