#pragma once

// A transaction as an object, and the only way to open one: it begins when
// made and, unless committed, rolls back when destroyed, so an exception
// between begin and end never leaves a transaction open or the nesting depth
// raised.
//
// The outermost guard of a connection runs BEGIN and COMMIT; a guard made
// while another is open is a savepoint inside it: its commit releases the
// savepoint (the work is committed with the outermost), its rollback undoes
// its own work only and the outer guards go on. Guards end in the reverse
// order of their making. When SQLite rolled the whole transaction back by
// itself, or its commit failed, every guard still open finds that out: its
// commit throws instead of reporting a commit that did not happen.

#include <cstdint>

namespace DB {

class SQLite;

class SQLiteTransaction {
public:
    // Immediate takes the write lock at once (no other connection writes
    // between a check and the write); it matters only for the outermost.
    enum class Begin { Deferred, Immediate };

    // Throws SQLiteException "begin transaction failed" when SQLite refuses.
    explicit SQLiteTransaction(SQLite& db, Begin begin = Begin::Deferred);
    ~SQLiteTransaction();

    SQLiteTransaction(const SQLiteTransaction&) = delete;
    SQLiteTransaction& operator=(const SQLiteTransaction&) = delete;

    // Ends this level: the outermost commits, an inner one releases its
    // savepoint. Throws SQLiteException when the commit fails (the
    // transaction is then rolled back) or the transaction was rolled back
    // since this guard began. A second call does nothing.
    void commit();
    // Undoes the work of this level now. Never throws; does nothing once
    // ended.
    void rollback() noexcept;

private:
    // Whether the transaction this guard opened a level of is still open
    // at that level.
    bool open() const;

    SQLite& db_;
    int level_ = 0;
    std::uint64_t serial_ = 0;
    bool done_ = false;
};

}  // namespace DB
