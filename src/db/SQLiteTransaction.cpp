#include "db/SQLiteTransaction.h"

#include "db/SQLite.h"
#include "db/SQLiteException.h"

namespace DB {

SQLiteTransaction::SQLiteTransaction(SQLite& db) : db_(db)
{
    db_.beginTransaction();
    rollbackCount_ = db_.rollbackCount();
}

SQLiteTransaction::~SQLiteTransaction()
{
    if (!done_)
        db_.rollbackTransaction();
}

void SQLiteTransaction::commit()
{
    if (done_)
        return;
    if (db_.rollbackCount() != rollbackCount_) {
        done_ = true;
        throw SQLiteException("end transaction failed: the transaction was rolled back");
    }
    done_ = true;
    try {
        db_.endTransaction();
    } catch (...) {
        db_.rollbackTransaction();
        throw;
    }
}

void SQLiteTransaction::rollback() noexcept
{
    if (done_)
        return;
    done_ = true;
    db_.rollbackTransaction();
}

}  // namespace DB
