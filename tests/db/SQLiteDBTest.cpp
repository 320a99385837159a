#include "db/SQLiteDB.h"

#include "db/SQLiteException.h"
#include "DbTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

using DB::SQLite;
using DB::SQLiteDB;
using DbTestSupport::TempFolder;
namespace fs = std::filesystem;

namespace {

class CountedDao : public DB::SQLiteDBDao {
public:
    CountedDao(const std::string& table, int& destroyed) : DB::SQLiteDBDao(table), destroyed_(destroyed) {}
    ~CountedDao() override { ++destroyed_; }

private:
    int& destroyed_;
};

class CountedJoinDao : public DB::SQLiteDBJoinDao {
public:
    explicit CountedJoinDao(int& destroyed) : destroyed_(destroyed) {}
    ~CountedJoinDao() override { ++destroyed_; }

private:
    int& destroyed_;
};

}  // namespace

TEST(SQLiteDB, PathProblemsAreRecordedNotThrown)
{
    TempFolder tmp;
    {
        SQLiteDB db("", SQLite::ReadWrite);
        EXPECT_EQ(db.errorsText(), "No DB path given\n");
        EXPECT_TRUE(db.isReadOnly());
        EXPECT_EQ(db.connection(), nullptr);
        EXPECT_EQ(db.readUserVersion(), 0);
        EXPECT_FALSE(db.tryExecute("select 1"));
    }
    {
        SQLiteDB db("bare.db", SQLite::ReadWrite);
        EXPECT_EQ(db.errorsText(), "Unable to create directory at bare.db\n");
        EXPECT_FALSE(fs::exists("bare.db"));
    }
    {
        // The missing folder is made even for a read-only opening; the file is not.
        const std::string path = tmp.file("new/deeper/missing.db");
        SQLiteDB db(path, SQLite::ReadOnly);
        EXPECT_EQ(db.errorsText(), "DB path not found\n");
        EXPECT_TRUE(db.isReadOnly());
        EXPECT_TRUE(fs::is_directory(tmp.file("new/deeper")));
        EXPECT_FALSE(fs::exists(path));
    }
    {
        // A folder that cannot be made (a file stands in its way).
        const std::string blocker = tmp.file("blocker");
        { SQLite touch(blocker, SQLite::ReadWrite); touch.executeStatement("create table x(v)"); }
        SQLiteDB db(blocker + "/sub/x.db", SQLite::ReadWrite);
        EXPECT_EQ(db.errorsText(), "Unable to create directory at " + blocker + "/sub/x.db\n");
    }
}

TEST(SQLiteDB, AFailingOpenThrows)
{
    TempFolder tmp;
    fs::create_directories(tmp.file("dir.db"));
    EXPECT_THROW(SQLiteDB(tmp.file("dir.db"), SQLite::ReadWrite), DB::SQLiteException);
}

TEST(SQLiteDB, SchemaPartsRunInOneTransactionAndTheVersionIsStamped)
{
    TempFolder tmp;
    const std::string path = tmp.file("schema.db");
    SQLiteDB db(path, SQLite::ReadWrite);
    ASSERT_FALSE(db.hasErrors());
    EXPECT_EQ(db.readUserVersion(), 0);
    db.addSchemaPart("create table a(x); create table a2(x);");
    db.addSchemaPart("create table b(x); create tabel oops(x);");
    db.addSchemaPart("create table c(x);");
    db.createSchema(24);
    EXPECT_EQ(db.errorsText(), "Unable to create schema part (1), 1\n");
    EXPECT_EQ(db.readUserVersion(), 24);
    EXPECT_EQ(db.connection()->transactionDepth(), 0);

    SQLite reader(path, SQLite::ReadOnly);
    EXPECT_EQ(reader.executeScalar("select count(*) from sqlite_master where name in ('a', 'a2', 'c')"), 3);
    // The script stopped at its failing statement; what ran before it stays.
    EXPECT_EQ(reader.executeScalar("select count(*) from sqlite_master where name = 'b'"), 1);
    EXPECT_EQ(reader.executeScalar("pragma user_version"), 24);
}

TEST(SQLiteDB, ReadOnlyDatabaseOnlyGetsTheSettings)
{
    TempFolder tmp;
    const std::string path = tmp.file("ro.db");
    {
        SQLiteDB writer(path, SQLite::ReadWrite);
        writer.addSchemaPart("create table a(x);");
        writer.createSchema(3);
    }
    SQLiteDB db(path, SQLite::ReadOnly);
    ASSERT_FALSE(db.hasErrors());
    EXPECT_TRUE(db.isReadOnly());
    db.addSchemaPart("create table b(x);");
    db.createSchema(9);
    EXPECT_FALSE(db.hasErrors());
    EXPECT_EQ(db.readUserVersion(), 3);
    EXPECT_EQ(db.tryScalar("select count(*) from sqlite_master where name = 'b'"), 0);
    EXPECT_EQ(db.tryScalar("pragma busy_timeout"), 60000);
    EXPECT_EQ(db.tryScalar("pragma temp_store"), 2);  // memory
    EXPECT_EQ(db.tryScalar("pragma foreign_keys"), 0);
}

TEST(SQLiteDB, WritableFilesKeepAJournalOnDiskAndSyncAtCommits)
{
    TempFolder tmp;
    SQLiteDB db(tmp.file("durable.db"), SQLite::ReadWrite);
    ASSERT_FALSE(db.hasErrors());
    SQLite& c = *db.connection();
    auto journal = c.query("pragma journal_mode");
    ASSERT_NE(journal, nullptr);
    EXPECT_EQ(journal->columnText(0), "delete");
    EXPECT_EQ(c.executeScalar("pragma synchronous"), 2);  // full, never off nor normal
    EXPECT_EQ(c.executeScalar("pragma foreign_keys"), 1);
    EXPECT_EQ(c.executeScalar("pragma busy_timeout"), 60000);
    EXPECT_EQ(c.executeScalar("pragma cache_size"), 10000);
    auto locking = c.query("pragma locking_mode");
    ASSERT_NE(locking, nullptr);
    EXPECT_EQ(locking->columnText(0), "normal");
}

TEST(SQLiteDB, TryOperationsSwallowEveryFailure)
{
    TempFolder tmp;
    SQLiteDB db(tmp.file("try.db"), SQLite::ReadWrite);
    EXPECT_TRUE(db.tryExecute("create table t(v)"));
    EXPECT_FALSE(db.tryExecute("select * from t where"));
    EXPECT_FALSE(db.tryExecute("pragma journal_mode"));  // answers a row
    EXPECT_TRUE(db.tryExecuteScript("insert into t values (1); insert into t values (2);"));
    EXPECT_FALSE(db.tryExecuteScript("insert into nowhere values (1);"));
    EXPECT_EQ(db.tryScalar("select count(*) from t"), 2);
    EXPECT_EQ(db.tryScalar("select v from t where v > 5"), 0);
    EXPECT_FALSE(db.hasErrors());

    db.tryExecute("insert into t values (3)");
    db.releaseMemory();
    EXPECT_EQ(db.tryScalar("select count(*) from t"), 3);
}

TEST(SQLiteDB, OwnsItsTableObjectsAndGivesThemItsConnection)
{
    TempFolder tmp;
    int destroyed = 0;
    {
        SQLiteDB db(tmp.file("owner.db"), SQLite::ReadWrite);
        CountedDao* dao = db.registerDao(std::make_unique<CountedDao>("t", destroyed));
        EXPECT_EQ(dao->connection(), db.connection());
        db.registerJoinDao(std::make_unique<CountedJoinDao>(destroyed));
        db.registerDao(std::make_unique<CountedDao>("u", destroyed));
        EXPECT_EQ(destroyed, 0);
    }
    EXPECT_EQ(destroyed, 3);
}

TEST(SQLiteDB, ATransactionThatCannotBeginIsRecordedAndTheVersionStillWritten)
{
    TempFolder tmp;
    SQLiteDB db(tmp.file("nobegin.db"), SQLite::ReadWrite);
    db.addSchemaPart("create table a(x);");
    db.connection()->executeStatement("BEGIN");  // behind the counter's back
    db.createSchema(5);
    EXPECT_EQ(db.errorsText(), "Unable to create schema (2)\n");
    EXPECT_EQ(db.readUserVersion(), 5);
    EXPECT_EQ(db.connection()->transactionDepth(), 0);
    db.connection()->executeStatement("COMMIT");
    EXPECT_EQ(db.tryScalar("select count(*) from sqlite_master where name = 'a'"), 0);
}
