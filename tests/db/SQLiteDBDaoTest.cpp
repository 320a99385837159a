#include "db/SQLiteDBDao.h"

#include "db/SQLite.h"
#include "db/SQLiteException.h"
#include "db/SQLiteTransaction.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cstdint>
#include <string>

using DB::SQLite;
using DB::SQLiteDBDao;

namespace {

struct DaoFixture : ::testing::Test {
    SQLite db {":memory:", SQLite::ReadWrite};
    SQLiteDBDao dao {"lines"};

    void SetUp() override
    {
        db.executeScript("create table lines(id integer primary key, version integer, name text);"
                         "insert into lines(version, name) values (1, 'a'), (1, 'b'), (2, 'Côte d''Ivoire');");
        dao.setConnection(&db);
    }
};

TEST_F(DaoFixture, CountsAndExistence)
{
    EXPECT_EQ(dao.count(""), 3);
    EXPECT_EQ(dao.count("where version=1"), 2);
    EXPECT_TRUE(dao.exists("where name=" + SQLite::quoted("Côte d'Ivoire")));
    EXPECT_FALSE(dao.exists("where version=7"));
    // Errors read as no rows.
    EXPECT_EQ(dao.count("where nocolumn=1"), 0);
    EXPECT_FALSE(dao.exists("where nocolumn=1"));
}

TEST_F(DaoFixture, Deletes)
{
    EXPECT_TRUE(dao.deleteWhere("where version=1"));
    EXPECT_EQ(dao.count(""), 1);
    EXPECT_TRUE(dao.deleteAll());
    EXPECT_EQ(dao.count(""), 0);
    EXPECT_TRUE(dao.deleteAll());  // an empty table too
    EXPECT_EQ(db.transactionDepth(), 0);
}

TEST_F(DaoFixture, AFailingDeleteLeavesNoTransactionOpen)
{
    EXPECT_FALSE(dao.deleteWhere("where nocolumn=1"));
    EXPECT_EQ(db.transactionDepth(), 0);
    // The next write is committed for real.
    EXPECT_TRUE(dao.deleteWhere("where version=2"));
    EXPECT_NE(sqlite3_get_autocommit(db.handle()), 0);

    // Inside a caller's transaction the failure undoes the delete only: the
    // caller's own work is committed with it.
    DB::SQLiteTransaction outer(db);
    db.executeStatement("insert into lines(version, name) values (5, 'x')");
    EXPECT_FALSE(dao.deleteWhere("where nocolumn=1"));
    EXPECT_EQ(db.transactionDepth(), 1);
    EXPECT_NO_THROW(outer.commit());
    EXPECT_EQ(dao.count("where version=5"), 1);
}

TEST_F(DaoFixture, LastInsertRowIdIsSixtyFourBits)
{
    const std::int64_t id = (std::int64_t {1} << 33) + 1;
    auto insert = db.prepare("insert into lines(id, version) values (?, 3)");
    insert->bind(id);
    db.executePrepared(*insert);
    EXPECT_EQ(dao.lastInsertRowId(), id);

    SQLiteDBDao unconnected("lines");
    EXPECT_THROW(unconnected.lastInsertRowId(), DB::SQLiteException);
    EXPECT_EQ(unconnected.count(""), 0);
    EXPECT_FALSE(unconnected.deleteAll());
}

}  // namespace
