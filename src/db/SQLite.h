#pragma once

// One SQLite connection: statements, scalar queries, row cursors, a cache of
// prepared statements under caller-chosen ids and transactions, opened only
// through SQLiteTransaction (nested ones are savepoints).
//
// Every failure is thrown as SQLiteException; after one the connection stays
// usable. Texts are UTF-8 throughout. A connection with its statements and
// results is used by one thread at a time.
//
// Values from users or files never go into SQL text: bind them, or quote
// them with quoted().

#include "db/SQLiteQuery.h"
#include "db/SQLiteResult.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

struct sqlite3;

namespace DB {

class SQLiteTransaction;

// Hears of the outermost transaction of a connection.
class TransactionListener {
public:
    virtual ~TransactionListener() = default;
    virtual void transactionBegun() = 0;
    // committed is false when the transaction was rolled back or its commit
    // failed. Called with the depth back at 0; must not throw.
    virtual void transactionEnded(bool committed) = 0;
};

class SQLite {
public:
    static constexpr int ReadWrite = 0;  // a missing file is created
    static constexpr int ReadOnly = 1;

    // Opens path (":memory:" for an in-memory database, empty for a private
    // temporary one) with mode ReadWrite or ReadOnly. Any other mode throws
    // before anything is opened; a failing open throws "Unable to open
    // database file".
    SQLite(const std::string& path, int mode);
    // Never throws. Statements still alive keep the connection until the
    // last of them is finalized; use close() to hear about them.
    ~SQLite();

    SQLite(const SQLite&) = delete;
    SQLite& operator=(const SQLite&) = delete;

    // Finalizes the cached statements and closes. When SQLite refuses
    // because statements of queries or results are still alive, the
    // connection is closed anyway (it goes when the last of them is
    // finalized) and SQLiteException "SQL command failed" is thrown. Further
    // operations throw; a second close does nothing.
    void close();
    bool isOpen() const { return handle_ != nullptr; }

    const std::string& path() const { return path_; }
    int mode() const { return mode_; }
    bool isReadOnly() const { return mode_ == ReadOnly; }
    // True for ":memory:" and temporary databases (SQLite reports no file).
    bool isInMemory() const;
    sqlite3* handle() const { return handle_; }

    // Runs one statement that answers no row (a pragma that reports its
    // value answers one: use executeScalar).
    void executeStatement(const std::string& sql);
    // Runs a script of statements; stops at the first that fails, those
    // before it stay done.
    void executeScript(const std::string& sql);
    // The first column of the first row; no row is an error.
    std::int32_t executeScalar(const std::string& sql);
    std::int64_t executeScalarInt64(const std::string& sql);

    // Positioned on the first row; null when there is none.
    std::unique_ptr<SQLiteResult> query(const std::string& sql);
    std::unique_ptr<SQLiteResult> queryFiltered(const std::string& sql, const SQLiteFilter& filter);

    // statementId -1: a new statement owned by the caller. Any other id: the
    // statement cached under that id, reset (its own SQL is kept; the given
    // text is used only the first time), owned by the connection.
    SQLiteQueryPtr prepare(const std::string& sql, int statementId = -1);
    SQLiteQueryPtr prepareFiltered(const std::string& sql, const SQLiteFilter& filter, int statementId = -1);

    // Steps once and requires the statement to be done.
    void executePrepared(SQLiteQuery& query);
    // Steps once: a result on the row (owned by the caller, the statement
    // still the query's), or null when done.
    std::unique_ptr<SQLiteResult> step(SQLiteQuery& query);

    // Open transaction levels: 0 outside any SQLiteTransaction, 1 inside the
    // outermost, one more for each savepoint inside it.
    int transactionDepth() const { return transactionDepth_; }
    // A transaction is open and SQLite has not rolled it back by itself.
    bool inTransaction() const;
    // Counts rollbacks, whole or to a savepoint, so that a cache can tell
    // that rows it read may be gone.
    std::uint64_t rollbackCount() const { return rollbackCount_; }
    // Told when the outermost transaction begins and ends; not owned, null
    // for none.
    void setTransactionListener(TransactionListener* listener) { listener_ = listener; }

    void releaseMemory();

    // How long a statement waits for the file while another connection or
    // program holds it, before it fails as busy (SQLite's own busy timeout,
    // as "pragma busy_timeout" sets it).
    void setBusyTimeout(int milliseconds);
    // The wait set by setBusyTimeout.
    int busyTimeout() const { return busyTimeout_; }

    std::int64_t lastInsertRowId() const;

    // text as an SQL string literal, quoted by SQLite: 'Côte d''Ivoire'.
    static std::string quoted(const std::string& text);
    // name as an SQL identifier in double quotes, inner quotes doubled.
    static std::string quotedIdentifier(const std::string& name);

private:
    friend class SQLiteTransaction;
    // BEGIN (IMMEDIATE) at depth 0, else a savepoint; one level deeper.
    void beginLevel(bool immediate);
    // Commits the outermost level or releases the innermost savepoint.
    void commitLevel();
    // Rolls the innermost level back. Never throws.
    void rollbackLevel() noexcept;
    // The whole transaction is gone (rolled back, or SQLite rolled it back
    // by itself): depth 0, the listener told.
    void transactionLost() noexcept;
    void tellEnded(bool committed) noexcept;

    sqlite3* requireHandle() const;
    sqlite3_stmt* prepareChecked(const std::string& sql, const std::string& checkSql);
    sqlite3_stmt* stepScalar(const std::string& sql);
    void bindFilterValue(SQLiteQuery& query);

    std::string path_;
    int mode_ = ReadWrite;
    sqlite3* handle_ = nullptr;
    int transactionDepth_ = 0;
    std::uint64_t rollbackCount_ = 0;
    // One more for each outermost transaction begun.
    std::uint64_t transactionSerial_ = 0;
    TransactionListener* listener_ = nullptr;
    std::map<int, std::unique_ptr<SQLiteQuery>> statementCache_;
    int busyTimeout_ = 0;
};

}  // namespace DB
