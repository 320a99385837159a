/*
 * Wraps one SQLite connection: it opens and closes the handle, runs statements, scripts and
 * queries, keeps prepared queries by id, and nests transactions. The outermost transaction level
 * is a real BEGIN and deeper levels are savepoints, counted in transactionDepth_. SQLite can roll
 * back by itself, so the transaction methods compare that count with SQLite's autocommit flag,
 * which is off while a transaction is open. The listener hears of the outermost begin and end
 * only. Errors are built before the statement or handle they read from is released.
 */
#include "db/SQLite.h"

#include "db/SQLiteException.h"

#include <sqlite3.h>

#include <algorithm>
#include <new>

namespace DB {

namespace {

// For messages only: quotes inside the text stay as they are, unlike in quoted() and
// quotedIdentifier().
std::string quotedText(const std::string& text)
{
    return "\"" + text + "\"";
}

}  // namespace

SQLite::SQLite(const std::string& path, int mode) : path_(path), mode_(mode)
{
    // One thread at a time uses a connection: SQLite need not lock it for
    // every call (each bind and step of a store of millions of rows).
    int flags = SQLITE_OPEN_NOMUTEX;
    // ReadWrite creates a missing file, while ReadOnly fails on one. Any other mode throws before
    // a handle exists.
    if (mode == ReadWrite)
        flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    else if (mode == ReadOnly)
        flags |= SQLITE_OPEN_READONLY;
    else
        throw SQLiteException("invalid DB mode when accessing " + quotedText(path));
    const int rc = sqlite3_open_v2(path.c_str(), &handle_, flags, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually hands out a handle even when opening fails, and the error text is read
        // from it. It must be closed here because the destructor does not run after a constructor
        // throws.
        SQLiteException error("Unable to open database file " + quotedText(path), handle_);
        sqlite3_close_v2(handle_);
        handle_ = nullptr;
        throw error;
    }
}

SQLite::~SQLite()
{
    // Cached queries go before the connection they were prepared on.
    statementCache_.clear();
    if (handle_)
        sqlite3_close_v2(handle_);
}

void SQLite::close()
{
    if (!handle_)
        return;
    statementCache_.clear();
    // From here on commitLevel() and rollbackLevel() find no open level and do nothing.
    transactionDepth_ = 0;
    // Unlike sqlite3_close_v2, this call refuses with SQLITE_BUSY while statements are still
    // unfinalized, so a result or query left open is reported.
    const int rc = sqlite3_close(handle_);
    if (rc != SQLITE_OK) {
        SQLiteException error = commandFailed(handle_, nullptr, "");
        // Becomes a zombie that SQLite frees with its last statement.
        sqlite3_close_v2(handle_);
        handle_ = nullptr;
        throw error;
    }
    handle_ = nullptr;
}

bool SQLite::inTransaction() const
{
    // A positive depth with autocommit on means that SQLite has already rolled the transaction
    // back.
    return transactionDepth_ > 0 && handle_ && !sqlite3_get_autocommit(handle_);
}

bool SQLite::isInMemory() const
{
    if (!handle_)
        return path_.empty() || path_ == ":memory:";
    // SQLite gives a null or empty name for a database without a file. Once closed, only the path
    // can be asked.
    const char* fileName = sqlite3_db_filename(handle_, "main");
    return !fileName || !*fileName;
}

sqlite3* SQLite::requireHandle() const
{
    if (!handle_)
        throw SQLiteException("connection is closed: " + quotedText(path_));
    return handle_;
}

// Compiles the first statement of the text only; what follows it is ignored, so several statements
// need executeScript(). The caller owns the result and must finalize it.
sqlite3_stmt* SQLite::prepareChecked(const std::string& sql, const std::string& checkSql)
{
    sqlite3* h = requireHandle();
    sqlite3_stmt* statement = nullptr;
    const int rc = sqlite3_prepare_v2(h, sql.c_str(), -1, &statement, nullptr);
    if (rc != SQLITE_OK) {
        SQLiteException error = commandFailed(h, nullptr, checkSql);
        sqlite3_finalize(statement);
        throw error;
    }
    return statement;  // null for a text without a statement
}

void SQLite::executeStatement(const std::string& sql)
{
    sqlite3_stmt* statement = prepareChecked(sql, "");
    if (!statement)
        return;
    const int rc = sqlite3_step(statement);
    // A statement that yields a row ends in SQLITE_ROW and counts as failed: "SELECT 1" throws
    // here.
    if (rc != SQLITE_DONE) {
        SQLiteException error = commandFailed(handle_, statement, "");
        sqlite3_finalize(statement);
        throw error;
    }
    sqlite3_finalize(statement);
}

void SQLite::executeScript(const std::string& sql)
{
    sqlite3* h = requireHandle();
    char* message = nullptr;
    // Stops at the first statement that fails. Outside a transaction the statements before it stay
    // applied.
    const int rc = sqlite3_exec(h, sql.c_str(), nullptr, nullptr, &message);
    sqlite3_free(message);
    checkResult(h, SQLITE_OK, rc, nullptr, sql);
}

// Returns the statement standing on its first row, for the caller to read and finalize. A query
// without rows, or a text without a statement, throws instead of giving a default.
sqlite3_stmt* SQLite::stepScalar(const std::string& sql)
{
    sqlite3_stmt* statement = prepareChecked(sql, sql);
    const int rc = statement ? sqlite3_step(statement) : SQLITE_DONE;
    if (rc != SQLITE_ROW) {
        SQLiteException error("execute scalar sql " + quotedText(sql) + " failed", handle_);
        sqlite3_finalize(statement);
        throw error;
    }
    return statement;
}

std::int32_t SQLite::executeScalar(const std::string& sql)
{
    sqlite3_stmt* statement = stepScalar(sql);
    // NULL reads as 0, and a value beyond 32 bits keeps only its low bits: 4294967297 gives 1. Use
    // executeScalarInt64() for such values.
    const std::int32_t value = sqlite3_column_int(statement, 0);
    sqlite3_finalize(statement);
    return value;
}

std::int64_t SQLite::executeScalarInt64(const std::string& sql)
{
    sqlite3_stmt* statement = stepScalar(sql);
    const std::int64_t value = sqlite3_column_int64(statement, 0);
    sqlite3_finalize(statement);
    return value;
}

void SQLite::setBusyTimeout(int milliseconds)
{
    sqlite3* h = requireHandle();
    // 0 turns waiting off, so a locked database fails at once; negative values are treated the
    // same.
    busyTimeout_ = std::max(0, milliseconds);
    sqlite3_busy_timeout(h, busyTimeout_);
}

std::unique_ptr<SQLiteResult> SQLite::query(const std::string& sql)
{
    return queryFiltered(sql, SQLiteFilter::none());
}

// Takes the first step itself: null means no rows, and a result already stands on its first row.
std::unique_ptr<SQLiteResult> SQLite::queryFiltered(const std::string& sql, const SQLiteFilter& filter)
{
    // The clause is appended as it is, so it must bring its own leading space or keyword. Its
    // value is bound as parameter 1, so the SQL before it can have no parameter of its own.
    const std::string text = filter.active ? sql + filter.clause : sql;
    sqlite3_stmt* statement = prepareChecked(text, text);
    if (!statement)
        return nullptr;
    if (filter.active && filter.hasValue) {
        const int rc = sqlite3_bind_int(statement, 1, filter.value);
        if (rc != SQLITE_OK) {
            SQLiteException error = commandFailed(handle_, statement, text);
            sqlite3_finalize(statement);
            throw error;
        }
    }
    const int rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW)
        return std::make_unique<SQLiteResult>(handle_, statement, true);
    if (rc == SQLITE_DONE) {
        sqlite3_finalize(statement);
        return nullptr;
    }
    SQLiteException error("execute query sql " + quotedText(text) + " failed", handle_);
    sqlite3_finalize(statement);
    throw error;
}

SQLiteQueryPtr SQLite::prepare(const std::string& sql, int statementId)
{
    return prepareFiltered(sql, SQLiteFilter::none(), statementId);
}

SQLiteQueryPtr SQLite::prepareFiltered(const std::string& sql, const SQLiteFilter& filter, int statementId)
{
    sqlite3* h = requireHandle();
    // Id -1 means not cached: the returned pointer owns the query and deletes it. With any other
    // id the cache owns it, and the pointer must not be used once close() has cleared the cache.
    if (statementId == -1)
        return SQLiteQueryPtr(new SQLiteQuery(h, sql, filter), SQLiteQueryDeleter{true});
    auto found = statementCache_.find(statementId);
    // A hit ignores the SQL and the filter clause passed in and takes over only the filter value,
    // so an id must stand for the same text in every call. Two users of one id share one query,
    // and this reset ends the first user's reading.
    if (found != statementCache_.end()) {
        SQLiteQuery& cached = *found->second;
        cached.reset();
        if (filter.active && filter.hasValue)
            cached.setFilterValue(filter.value);
        return SQLiteQueryPtr(&cached, SQLiteQueryDeleter{false});
    }
    auto query = std::make_unique<SQLiteQuery>(h, sql, filter);
    // Taken before the move; the query stays at the same address when the cache takes ownership.
    SQLiteQuery* raw = query.get();
    statementCache_.emplace(statementId, std::move(query));
    return SQLiteQueryPtr(raw, SQLiteQueryDeleter{false});
}

void SQLite::bindFilterValue(SQLiteQuery& query)
{
    const SQLiteFilter& filter = query.filter();
    if (filter.active && filter.hasValue)
        query.checkBind(sqlite3_bind_int(query.statement(), query.bindIndex(), filter.value));
}

void SQLite::executePrepared(SQLiteQuery& query)
{
    // Catches a query that is still held after close().
    requireHandle();
    bindFilterValue(query);
    const int rc = sqlite3_step(query.statement());
    // As in executeStatement(), a row counts as failure. After success the statement is not reset
    // here, and SQLite refuses new bindings until it is.
    if (rc != SQLITE_DONE) {
        SQLiteException error = commandFailed(handle_, query.statement(), "");
        // Cleared here so that the next reset() of the query succeeds.
        sqlite3_reset(query.statement());
        throw error;
    }
}

// Null means no rows. The result reads from the query's own statement, so the query must outlive
// it and not be reset while rows are being read.
std::unique_ptr<SQLiteResult> SQLite::step(SQLiteQuery& query)
{
    requireHandle();
    bindFilterValue(query);
    const int rc = sqlite3_step(query.statement());
    if (rc == SQLITE_ROW)
        return std::make_unique<SQLiteResult>(handle_, query.statement(), false);
    if (rc == SQLITE_DONE)
        return nullptr;
    SQLiteException error("execute query sql " + quotedText(query.fullSql()) + " failed", handle_);
    sqlite3_reset(query.statement());
    throw error;
}

namespace {

std::string savepointName(int level)
{
    return "level_" + std::to_string(level);
}

}  // namespace

// Opens one more level: from depth 0 a BEGIN, from depth 1 the savepoint level_2, and so on. The
// immediate flag, which takes the write lock at once, matters only for the outermost level. The
// depth rises only after success, so a failed begin needs no rollback.
void SQLite::beginLevel(bool immediate)
{
    sqlite3* h = requireHandle();
    if (transactionDepth_ > 0 && sqlite3_get_autocommit(h))
        transactionLost();  // SQLite rolled back by itself: the outer guards will hear
    if (transactionDepth_ == 0) {
        try {
            executeStatement(immediate ? "BEGIN IMMEDIATE TRANSACTION;" : "BEGIN TRANSACTION;");
        } catch (const std::exception&) {
            throw SQLiteException("begin transaction failed", handle_);
        }
        ++transactionSerial_;
        transactionDepth_ = 1;
        if (listener_) {
            // The transaction is already open, so an exception from the listener must not look
            // like a failed begin.
            try {
                listener_->transactionBegun();
            } catch (...) {
            }
        }
        return;
    }
    try {
        executeStatement("SAVEPOINT " + savepointName(transactionDepth_ + 1) + ";");
    } catch (const std::exception&) {
        throw SQLiteException("begin transaction failed", handle_);
    }
    ++transactionDepth_;
}

void SQLite::commitLevel()
{
    if (transactionDepth_ < 1)
        return;
    // The work is already gone; throwing keeps the caller from taking it as saved.
    if (!handle_ || sqlite3_get_autocommit(handle_)) {
        transactionLost();
        throw SQLiteException("end transaction failed: the transaction was rolled back");
    }
    if (transactionDepth_ > 1) {
        try {
            // Merges the savepoint into the level around it; nothing is permanent until the
            // outermost level ends.
            executeStatement("RELEASE " + savepointName(transactionDepth_) + ";");
        } catch (const std::exception&) {
            SQLiteException error("end transaction failed", handle_);
            // Closes the level before throwing. The error is built first because the rollback
            // would replace the connection's last message.
            rollbackLevel();
            throw error;
        }
        --transactionDepth_;
        return;
    }
    try {
        executeStatement("END TRANSACTION;");
    } catch (const std::exception&) {
        SQLiteException error("end transaction failed", handle_);
        // A commit that failed (busy, disk full) can leave SQLite inside the
        // transaction; roll it back: the caller learns of the failure.
        if (handle_ && !sqlite3_get_autocommit(handle_))
            sqlite3_exec(handle_, "ROLLBACK;", nullptr, nullptr, nullptr);
        transactionLost();
        throw error;
    }
    // Set before the listener is told, so that it sees no open level.
    transactionDepth_ = 0;
    tellEnded(true);
}

void SQLite::rollbackLevel() noexcept
{
    if (transactionDepth_ == 0)
        return;
    ++rollbackCount_;
    // SQLite may already have rolled back by itself (after a full disk, for
    // instance); then there is nothing left to do.
    const bool stillOpen = handle_ && !sqlite3_get_autocommit(handle_);
    if (transactionDepth_ > 1 && stillOpen) {
        const std::string name = savepointName(transactionDepth_);
        // ROLLBACK TO undoes the changes but leaves the savepoint in place, so RELEASE must
        // follow. At depth 3 this undoes level_3 and leaves depth 2.
        const std::string sql = "ROLLBACK TO " + name + "; RELEASE " + name + ";";
        if (sqlite3_exec(handle_, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK) {
            --transactionDepth_;
            return;
        }
    }
    // Reached for the outermost level, or when the savepoint could not be undone; then the whole
    // transaction goes, with all its levels.
    if (handle_ && !sqlite3_get_autocommit(handle_))
        sqlite3_exec(handle_, "ROLLBACK;", nullptr, nullptr, nullptr);
    transactionLost();
}

// Gives up all levels at once. At depth 0 it does nothing, so the listener is not told twice of
// the same end.
void SQLite::transactionLost() noexcept
{
    if (transactionDepth_ == 0)
        return;
    transactionDepth_ = 0;
    ++rollbackCount_;
    tellEnded(false);
}

void SQLite::tellEnded(bool committed) noexcept
{
    if (!listener_)
        return;
    // Called from noexcept methods, where an escaping exception would end the program.
    try {
        listener_->transactionEnded(committed);
    } catch (...) {
    }
}

void SQLite::releaseMemory()
{
    sqlite3* h = requireHandle();
    checkResult(h, SQLITE_OK, sqlite3_db_release_memory(h), nullptr, "");
}

std::int64_t SQLite::lastInsertRowId() const
{
    // 0 when nothing has been inserted on this connection yet.
    return sqlite3_last_insert_rowid(requireHandle());
}

std::string SQLite::quoted(const std::string& text)
{
    // %Q adds the single quotes and doubles those inside: it's becomes 'it''s'. Null means out of
    // memory.
    char* q = sqlite3_mprintf("%Q", text.c_str());
    if (!q)
        throw std::bad_alloc();
    std::string result = q;
    sqlite3_free(q);
    return result;
}

std::string SQLite::quotedIdentifier(const std::string& name)
{
    // %w doubles double quotes but does not add the outer ones, so the format supplies them: a"b
    // becomes "a""b".
    char* q = sqlite3_mprintf("\"%w\"", name.c_str());
    if (!q)
        throw std::bad_alloc();
    std::string result = q;
    sqlite3_free(q);
    return result;
}

}  // namespace DB
