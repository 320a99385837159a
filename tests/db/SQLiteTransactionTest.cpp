/*
 * Drives SQLiteTransaction guards through nesting, exceptions, explicit ends and lock conflicts,
 * and judges them by counting the rows of a one-column table. A count through the connection that
 * did the work also sees uncommitted rows, so 0 there proves a rollback; a count through a second
 * connection proves a commit. Tests that need that second view use a file on disk, because each
 * ":memory:" connection has a database of its own. The nesting depth belongs to the connection, so
 * guards on the same connection raise and lower one shared number.
 */
#include "db/SQLiteTransaction.h"

#include "db/SQLite.h"
#include "db/SQLiteException.h"
#include "DbTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>

using DB::SQLite;
using DB::SQLiteTransaction;
using DbTestSupport::TempFolder;

namespace {

// Rows of t as another connection sees them: only committed rows.
int committedRows(const std::string& path)
{
    // Opened anew for each call and closed on return, so no reader stays open while the test goes
    // on writing.
    SQLite reader(path, SQLite::ReadOnly);
    return reader.executeScalar("select count(*) from t");
}

}  // namespace

TEST(SQLiteTransaction, AnExceptionRollsBackAndLaterCommitsAreReal)
{
    TempFolder tmp;
    const std::string path = tmp.file("tx.db");
    SQLite db(path, SQLite::ReadWrite);
    db.executeStatement("create table t(v)");

    try {
        SQLiteTransaction outer(db);
        db.executeStatement("insert into t values (1)");
        SQLiteTransaction inner(db);
        db.executeStatement("insert into t values (2)");
        db.executeStatement("insert into missing values (3)");  // throws
        inner.commit();
        outer.commit();
        // Reached only if nothing throws; FAIL also returns from the test.
        FAIL() << "no exception";
    } catch (const DB::SQLiteException&) {
    }
    // Unwinding destroys inner before outer, so the depth falls from 2 to 0 and both rows are
    // undone.
    EXPECT_EQ(db.transactionDepth(), 0);
    EXPECT_EQ(db.executeScalar("select count(*) from t"), 0);

    {
        // If the failed block had left a level open, this commit would not be the outermost and
        // the other connection would still count 0.
        SQLiteTransaction next(db);
        db.executeStatement("insert into t values (4)");
        next.commit();
    }
    EXPECT_EQ(committedRows(path), 1);

    {
        // Leaving the scope without commit() rolls back, so only the row with 4 stays.
        SQLiteTransaction abandoned(db);
        db.executeStatement("insert into t values (5)");
    }
    EXPECT_EQ(db.transactionDepth(), 0);
    EXPECT_EQ(committedRows(path), 1);
}

TEST(SQLiteTransaction, NestedGuardsCommitOnceAtTheOutermost)
{
    TempFolder tmp;
    const std::string path = tmp.file("nested.db");
    SQLite db(path, SQLite::ReadWrite);
    db.executeStatement("create table t(v)");
    SQLiteTransaction outer(db);
    {
        SQLiteTransaction inner(db);
        db.executeStatement("insert into t values (1)");
        inner.commit();
    }
    // The inner commit closed one level of two; its row stays invisible to others until outer
    // commits.
    EXPECT_EQ(db.transactionDepth(), 1);
    EXPECT_EQ(committedRows(path), 0);
    outer.commit();
    EXPECT_EQ(committedRows(path), 1);
    outer.commit();  // a second commit does nothing
    EXPECT_EQ(db.transactionDepth(), 0);
}

// Nested guards are savepoints: an inner rollback undoes the inner work
// only, and the outer guard commits the rest.
TEST(SQLiteTransaction, InnerRollbackUndoesOnlyItsOwnLevel)
{
    TempFolder tmp;
    const std::string path = tmp.file("savepoints.db");
    SQLite db(path, SQLite::ReadWrite);
    db.executeStatement("create table t(v)");
    // Taken before any guard exists, as the later check asks only that the number has grown.
    const std::uint64_t rollbacks = db.rollbackCount();
    {
        SQLiteTransaction outer(db);
        db.executeStatement("insert into t values (1)");
        try {
            SQLiteTransaction inner(db);
            db.executeStatement("insert into t values (2)");
            {
                SQLiteTransaction innermost(db);
                db.executeStatement("insert into t values (3)");
                EXPECT_EQ(db.transactionDepth(), 3);
                // This commit only hands row 3 to the level of inner, so the rollback of inner
                // still removes it.
                innermost.commit();
            }
            // inner is destroyed before the handler runs, which takes rows 2 and 3 away and leaves
            // the depth at 1.
            throw std::runtime_error("work failed");
        } catch (const std::runtime_error&) {
            // swallowed by the caller, who goes on
        }
        EXPECT_EQ(db.transactionDepth(), 1);
        EXPECT_GT(db.rollbackCount(), rollbacks);  // caches learn of it
        {
            SQLiteTransaction again(db);
            db.executeStatement("insert into t values (4)");
            again.commit();
        }
        EXPECT_EQ(committedRows(path), 0);
        outer.commit();
    }
    // Rows 1 and 4 survive: two rows with the sum 1 + 4 = 5.
    SQLite reader(path, SQLite::ReadOnly);
    EXPECT_EQ(reader.executeScalar("select count(*) from t"), 2);
    EXPECT_EQ(reader.executeScalar("select sum(v) from t"), 5);
}

// SQLite rolling the whole transaction back by itself (here: the outer
// level rolled back under an inner guard's feet) is never reported as a
// commit by a guard still open.
TEST(SQLiteTransaction, GuardsOfALostTransactionDoNotPretendSuccess)
{
    SQLite db(":memory:", SQLite::ReadWrite);
    db.executeStatement("create table t(v)");
    SQLiteTransaction outer(db);
    db.executeStatement("insert into t values (1)");
    {
        SQLiteTransaction inner(db);
        // Sent as plain SQL, past both guards; in SQLite it ends the whole transaction, savepoints
        // included.
        db.executeStatement("ROLLBACK");
        try {
            inner.commit();
            FAIL() << "commit reported success";
        } catch (const DB::SQLiteException& e) {
            EXPECT_EQ(std::string(e.what()), "DB error: end transaction failed: the transaction was rolled back");
        }
    }
    EXPECT_EQ(db.transactionDepth(), 0);
    // The depth is already 0, yet outer must throw, since its own work was lost and not finished
    // by itself.
    EXPECT_THROW(outer.commit(), DB::SQLiteException);
    EXPECT_EQ(db.executeScalar("select count(*) from t"), 0);
}

TEST(SQLiteTransaction, ImmediateTakesTheWriteLockAtOnce)
{
    TempFolder tmp;
    const std::string path = tmp.file("immediate.db");
    SQLite first(path, SQLite::ReadWrite);
    first.executeStatement("create table t(v)");
    SQLite second(path, SQLite::ReadWrite);
    SQLiteTransaction holding(first, SQLiteTransaction::Begin::Immediate);
    // SQLite allows one writer at a time. The constructor throws, so no destructor will run for
    // refused, and the depth has to be back at 0 without one.
    EXPECT_THROW(SQLiteTransaction refused(second, SQLiteTransaction::Begin::Immediate), DB::SQLiteException);
    EXPECT_EQ(second.transactionDepth(), 0);
    // A deferred one begins, and fails only when it writes.
    SQLiteTransaction deferred(second);
    EXPECT_THROW(second.executeStatement("insert into t values (1)"), DB::SQLiteException);
}

TEST(SQLiteTransaction, ExplicitRollback)
{
    SQLite db(":memory:", SQLite::ReadWrite);
    db.executeStatement("create table t(v)");
    SQLiteTransaction tx(db);
    db.executeStatement("insert into t values (1)");
    tx.rollback();
    EXPECT_EQ(db.transactionDepth(), 0);
    EXPECT_EQ(db.executeScalar("select count(*) from t"), 0);
    // Unlike a guard whose transaction was lost, one that ended by its own rollback() treats
    // commit() as a no-op.
    EXPECT_NO_THROW(tx.commit());  // already finished
}
