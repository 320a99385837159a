/*
 * Ties each guard to the depth and serial number the connection had once its level was begun;
 * ending a level reaches the connection only while both still match.
 */
#include "db/SQLiteTransaction.h"

#include "db/SQLite.h"
#include "db/SQLiteException.h"

namespace DB {

SQLiteTransaction::SQLiteTransaction(SQLite& db, Begin begin) : db_(db)
{
    db_.beginLevel(begin == Begin::Immediate);
    level_ = db_.transactionDepth();
    serial_ = db_.transactionSerial_;
}

SQLiteTransaction::~SQLiteTransaction()
{
    rollback();
}

bool SQLiteTransaction::open() const
{
    return db_.transactionSerial_ == serial_ && db_.transactionDepth() == level_;
}

void SQLiteTransaction::commit()
{
    if (done_)
        return;
    // Set before anything can throw, so the destructor's rollback() does nothing after a failed
    // commit.
    done_ = true;
    if (!open())
        throw SQLiteException("end transaction failed: the transaction was rolled back");
    db_.commitLevel();
}

void SQLiteTransaction::rollback() noexcept
{
    if (done_)
        return;
    done_ = true;
    if (open())
        db_.rollbackLevel();
}

}  // namespace DB
