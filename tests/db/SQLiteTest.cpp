#include "db/SQLite.h"

#include "db/SQLiteException.h"
#include "db/SQLiteTransaction.h"
#include "DbTestSupport.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

using DB::SQLite;
using DB::SQLiteException;
using DB::SQLiteTransaction;
using DbTestSupport::TempFolder;
namespace fs = std::filesystem;

namespace {

// The message of the exception that fn throws; fails the test when it throws
// none or another type.
template <class Fn>
std::string messageOf(Fn fn, int* code = nullptr)
{
    try {
        fn();
    } catch (const SQLiteException& e) {
        if (code)
            *code = e.errorCode();
        return e.what();
    }
    ADD_FAILURE() << "no SQLiteException";
    return {};
}

bool startsWith(const std::string& text, const std::string& prefix)
{
    return text.rfind(prefix, 0) == 0;
}

std::string canonicalFile(const TempFolder& tmp, const std::string& name)
{
    return (fs::canonical(tmp.path()) / name).string();
}

void makeTable(SQLite& db)
{
    db.executeStatement("create table t (id integer primary key, name text, value real, flag integer);");
}

}  // namespace

TEST(SQLiteOpen, RefusesAnUnknownModeBeforeTouchingTheFile)
{
    TempFolder tmp;
    const std::string path = tmp.file("x.db");
    int code = -1;
    const std::string message = messageOf([&] { SQLite db(path, 2); }, &code);
    EXPECT_EQ(message, "DB error: invalid DB mode when accessing \"" + path + "\"");
    EXPECT_EQ(code, 0);
    EXPECT_FALSE(fs::exists(path));
}

TEST(SQLiteOpen, ReadWriteCreatesAMissingFileAndReadOnlyDoesNot)
{
    TempFolder tmp;
    const std::string missing = tmp.file("missing.db");
    int code = 0;
    const std::string message = messageOf([&] { SQLite db(missing, SQLite::ReadOnly); }, &code);
    EXPECT_TRUE(startsWith(message, "DB error: ")) << message;
    EXPECT_NE(message.find("Unable to open database file \"" + missing + "\""), std::string::npos) << message;
    EXPECT_EQ(code, SQLITE_CANTOPEN);
    EXPECT_FALSE(fs::exists(missing));

    const std::string created = tmp.file("created.db");
    {
        SQLite db(created, SQLite::ReadWrite);
        EXPECT_FALSE(db.isReadOnly());
        EXPECT_FALSE(db.isInMemory());
        makeTable(db);
    }
    EXPECT_TRUE(fs::exists(created));
    SQLite readOnly(created, SQLite::ReadOnly);
    EXPECT_TRUE(readOnly.isReadOnly());
    EXPECT_EQ(readOnly.executeScalar("select count(*) from t"), 0);
    EXPECT_NE(messageOf([&] { readOnly.executeStatement("insert into t(name) values('a')"); }).find("readonly"),
              std::string::npos);
}

TEST(SQLiteOpen, InMemoryAndTemporaryDatabasesHaveNoFile)
{
    SQLite memory(":memory:", SQLite::ReadWrite);
    EXPECT_TRUE(memory.isInMemory());
    SQLite temporary("", SQLite::ReadWrite);
    EXPECT_TRUE(temporary.isInMemory());
    makeTable(temporary);
}

TEST(SQLiteStatements, ScalarOfAnEmptyCountIsZeroAndOfNoRowThrows)
{
    SQLite db(":memory:", SQLite::ReadWrite);
    makeTable(db);
    EXPECT_EQ(db.executeScalar("select count(*) from t"), 0);
    EXPECT_EQ(db.executeScalar("select max(id) from t"), 0);  // NULL reads 0
    const std::string message = messageOf([&] { db.executeScalar("select id from t"); });
    EXPECT_TRUE(startsWith(message, "DB error: execute scalar sql \"select id from t\" failed - ")) << message;
}

TEST(SQLiteStatements, APragmaThatAnswersARowFailsAsStatementButNotAsScalar)
{
    SQLite db(":memory:", SQLite::ReadWrite);
    const std::string message = messageOf([&] { db.executeStatement("pragma journal_mode = memory;"); });
    EXPECT_TRUE(startsWith(message, "DB error: SQL command failed (sql=pragma journal_mode = memory;) - "))
        << message;
    EXPECT_NO_THROW(db.executeScalar("pragma journal_mode = memory;"));
}

TEST(SQLiteStatements, MessagesCarryFileNameSqlSqliteTextAndCode)
{
    TempFolder tmp;
    const std::string path = canonicalFile(tmp, "m.db");
    SQLite file(path, SQLite::ReadWrite);
    makeTable(file);
    int code = 0;
    EXPECT_EQ(messageOf([&] { file.executeScalar("select nope from t"); }, &code),
              "DB error: \"" + path + "\" - SQL command failed (sql2=select nope from t) - no such column: nope,1");
    EXPECT_EQ(code, SQLITE_ERROR);

    SQLite memory(":memory:", SQLite::ReadWrite);
    EXPECT_EQ(messageOf([&] { memory.executeStatement("select nope"); }),
              "DB error: SQL command failed - no such column: nope,1");
    // The connection stays usable after a failure.
    EXPECT_EQ(memory.executeScalar("select 7"), 7);
}

TEST(SQLiteStatements, ScriptStopsAtTheFirstFailureAndKeepsWhatRanBefore)
{
    SQLite db(":memory:", SQLite::ReadWrite);
    const std::string script = "create table a(x); insert into a values(1); insert into missing values(2); "
                               "create table b(y);";
    const std::string message = messageOf([&] { db.executeScript(script); });
    EXPECT_TRUE(startsWith(message, "DB error: SQL command failed (sql2=" + script + ") - no such table: missing"))
        << message;
    EXPECT_EQ(db.executeScalar("select count(*) from a"), 1);
    EXPECT_EQ(db.executeScalar("select count(*) from sqlite_master where name = 'b'"), 0);
}

TEST(SQLiteQueries, NoRowGivesNullAndRowsAreWalkedOnceOnly)
{
    SQLite db(":memory:", SQLite::ReadWrite);
    makeTable(db);
    EXPECT_EQ(db.query("select id from t where id = 42"), nullptr);
    db.executeScript("insert into t(id, name) values (1, 'a'), (2, 'b'), (3, 'c');");
    auto result = db.query("select id, name from t order by id");
    ASSERT_NE(result, nullptr);
    std::vector<std::string> names;
    do
        names.push_back(result->columnText(1));
    while (result->next());
    EXPECT_EQ(names, (std::vector<std::string> {"a", "b", "c"}));
    // SQLite would start the statement over when stepped past its end.
    EXPECT_FALSE(result->next());
    EXPECT_FALSE(result->next());
}

TEST(SQLiteQueries, FilterAppendsItsClauseAndBindsItsValue)
{
    SQLite db(":memory:", SQLite::ReadWrite);
    makeTable(db);
    db.executeScript("insert into t(id, name) values (1, 'a'), (2, 'b'), (3, 'c');");

    DB::SQLiteFilter filter;
    filter.clause = " where id = ?";
    filter.hasValue = true;
    filter.value = 2;
    auto result = db.queryFiltered("select name from t", filter);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->columnText(0), "b");
    EXPECT_FALSE(result->next());

    // A prepared statement binds the filter value after its own parameters.
    DB::SQLiteFilter after;
    after.clause = " and id < ?";
    after.hasValue = true;
    after.value = 3;
    auto query = db.prepareFiltered("select count(*) from t where id > ?", after);
    EXPECT_EQ(query->fullSql(), "select count(*) from t where id > ? and id < ?");
    query->bindInt(1);
    auto counted = db.step(*query);
    ASSERT_NE(counted, nullptr);
    EXPECT_EQ(counted->columnInt(0), 1);

    // An inactive filter adds nothing.
    DB::SQLiteFilter inactive = DB::SQLiteFilter::none();
    inactive.clause = " where id = 99";
    EXPECT_NE(db.queryFiltered("select name from t", inactive), nullptr);
}

TEST(SQLiteQueries, BindsFillPositionsInOrderAgainAfterReset)
{
    SQLite db(":memory:", SQLite::ReadWrite);
    makeTable(db);
    auto insert = db.prepare("insert into t(name, value) values (?, ?)");
    insert->bindText("first");
    insert->bindDouble(1.5);
    db.executePrepared(*insert);
    insert->reset();
    EXPECT_EQ(insert->bindIndex(), 1);
    insert->bind(std::string("second"));
    insert->bind(2.5);
    db.executePrepared(*insert);

    auto result = db.query("select name, value from t order by id");
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->columnText(0), "first");
    EXPECT_DOUBLE_EQ(result->columnDouble(1), 1.5);
    ASSERT_TRUE(result->next());
    EXPECT_EQ(result->columnText(0), "second");
    EXPECT_DOUBLE_EQ(result->columnDouble(1), 2.5);

    // One bind too many is refused.
    auto two = db.prepare("select ?, ?");
    two->bind(1);
    two->bind("x");
    EXPECT_NE(messageOf([&] { two->bind(true); }).find("column index out of range"), std::string::npos);
}

TEST(SQLiteQueries, AFailedRunLeavesTheStatementReusable)
{
    SQLite db(":memory:", SQLite::ReadWrite);
    makeTable(db);
    auto insert = db.prepare("insert into t(id, name) values (?, ?)");
    insert->bind(1);
    insert->bind("one");
    db.executePrepared(*insert);
    insert->reset();
    insert->bind(1);
    insert->bind("duplicate");
    const std::string message = messageOf([&] { db.executePrepared(*insert); });
    EXPECT_TRUE(startsWith(message, "DB error: SQL command failed (sql=insert into t(id, name) values (?, ?)) - "))
        << message;
    EXPECT_NE(message.find("UNIQUE constraint failed"), std::string::npos);
    insert->reset();
    insert->bind(2);
    insert->bind("two");
    db.executePrepared(*insert);
    EXPECT_EQ(db.executeScalar("select count(*) from t"), 2);

    // A failing step of a query, and the query run again afterwards.
    auto absolute = db.prepare("select abs(?)");
    absolute->bindInt64(std::numeric_limits<std::int64_t>::min());
    EXPECT_TRUE(startsWith(messageOf([&] { db.step(*absolute); }),
                           "DB error: execute query sql \"select abs(?)\" failed - integer overflow"));
    absolute->reset();
    absolute->bind(-5);
    auto row = db.step(*absolute);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->columnInt(0), 5);
}

TEST(SQLiteQueries, ResultNextThrowsOnAFailingStep)
{
    SQLite db(":memory:", SQLite::ReadWrite);
    db.executeScript("create table n(v integer); insert into n values (-3), (-9223372036854775808), (4);");
    auto result = db.query("select abs(v) from n order by rowid");
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->columnInt(0), 3);
    int code = 0;
    EXPECT_TRUE(startsWith(messageOf([&] { result->next(); }, &code),
                           "DB error: execute query sql \"select abs(v) from n order by rowid\" failed - "
                           "integer overflow"));
    EXPECT_EQ(code, SQLITE_ERROR);
    EXPECT_FALSE(result->next());

    // A query's statement stays usable after its cursor failed.
    auto query = db.prepare("select abs(v) from n where v != ? order by rowid");
    query->bind(4);
    auto rows = db.step(*query);
    ASSERT_NE(rows, nullptr);
    EXPECT_THROW(rows->next(), SQLiteException);
    rows.reset();
    query->reset();
    query->bindInt64(std::numeric_limits<std::int64_t>::min());
    rows = db.step(*query);
    ASSERT_NE(rows, nullptr);
    EXPECT_EQ(rows->columnInt(0), 3);
    ASSERT_TRUE(rows->next());
    EXPECT_EQ(rows->columnInt(0), 4);
    EXPECT_FALSE(rows->next());
}

// A damaged page in the middle of a table ends the walk with SQLite's
// corruption error, never as if the rows were all read.
TEST(SQLiteQueries, CorruptPageThrowsInsteadOfEndingTheRows)
{
    TempFolder tmp;
    const std::string path = tmp.file("damaged.db");
    constexpr int pageSize = 4096;
    {
        SQLite db(path, SQLite::ReadWrite);
        db.executeStatement("pragma page_size = 4096;");
        db.executeScript("create table t(id integer primary key, name text);"
                         "with recursive c(i) as (select 1 union all select i + 1 from c where i < 3000) "
                         "insert into t select i, printf('row %08d with some text to fill pages', i) from c;");
        ASSERT_GT(db.executeScalar("pragma page_count"), 20);
        db.close();
    }
    // Page 2 is the table's root; the pages after it its leaves, in order.
    // Scribble over a leaf in the middle.
    {
        std::FILE* file = std::fopen(path.c_str(), "r+b");
        ASSERT_NE(file, nullptr);
        ASSERT_EQ(std::fseek(file, 12L * pageSize, SEEK_SET), 0);
        const std::vector<unsigned char> junk(pageSize, 0xA5);
        ASSERT_EQ(std::fwrite(junk.data(), 1, junk.size(), file), junk.size());
        std::fclose(file);
    }
    SQLite db(path, SQLite::ReadOnly);
    auto result = db.query("select id, name from t order by id");
    ASSERT_NE(result, nullptr);
    int rows = 1;
    int code = 0;
    const std::string message = messageOf(
        [&] {
            while (result->next())
                ++rows;
        },
        &code);
    EXPECT_LT(rows, 3000);
    EXPECT_EQ(code & 0xff, SQLITE_CORRUPT) << message;
    EXPECT_TRUE(startsWith(message, "DB error: \"" + path + "\" - execute query sql \"select id, name from t"))
        << message;
    EXPECT_NE(message.find("malformed"), std::string::npos) << message;
}

TEST(SQLiteQueries, StatementCacheHandsOutTheSameResetQuery)
{
    SQLite db(":memory:", SQLite::ReadWrite);
    makeTable(db);
    DB::SQLiteQuery* first = nullptr;
    {
        auto query = db.prepare("insert into t(name) values (?)", 7);
        first = query.get();
        query->bind("a");
        EXPECT_EQ(query->bindIndex(), 2);
        db.executePrepared(*query);
    }  // the connection still owns it
    auto again = db.prepare("select 'ignored'", 7);
    EXPECT_EQ(again.get(), first);
    EXPECT_EQ(again->bindIndex(), 1);
    EXPECT_EQ(again->sql(), "insert into t(name) values (?)");
    again->bind("b");
    db.executePrepared(*again);
    EXPECT_EQ(db.executeScalar("select count(*) from t"), 2);

    // A filter value given to a cached statement replaces the old one.
    DB::SQLiteFilter filter;
    filter.clause = " where id = ?";
    filter.hasValue = true;
    filter.value = 1;
    auto byId = db.prepareFiltered("select name from t", filter, 8);
    filter.value = 2;
    auto same = db.prepareFiltered("select name from t", filter, 8);
    EXPECT_EQ(same.get(), byId.get());
    auto row = db.step(*same);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->columnText(0), "b");
}

TEST(SQLiteResults, TypedGettersAndNulls)
{
    SQLite db(":memory:", SQLite::ReadWrite);
    auto result = db.query("select -1, 2, 0, 4294967296, null, 'Grad 12° € 北京', 3.25, '17'");
    ASSERT_NE(result, nullptr);
    bool flag = true;
    EXPECT_FALSE(result->getBool(0, flag));
    EXPECT_FALSE(flag);
    EXPECT_TRUE(result->getBool(1, flag));
    EXPECT_FALSE(result->getBool(2, flag));
    EXPECT_TRUE(result->getBool(3, flag));  // 2^32 is above 0, not cut to 32 bits
    std::int32_t i = 9;
    result->getInt(4, i);
    EXPECT_EQ(i, 0);
    std::string s = "x";
    result->getString(4, s);
    EXPECT_EQ(s, "");
    double d = 1.0;
    result->getDouble(4, d);
    EXPECT_EQ(d, 0.0);
    result->getString(5, s);
    EXPECT_EQ(s, "Grad 12° € 北京");
    result->getDouble(6, d);
    EXPECT_EQ(d, 3.25);
    result->getInt(7, i);
    EXPECT_EQ(i, 17);
    std::int64_t big = 0;
    result->getInt64(3, big);
    EXPECT_EQ(big, 4294967296LL);
}

TEST(SQLiteResults, DateTimeColumnsAndBinds)
{
    SQLite db(":memory:", SQLite::ReadWrite);
    auto result = db.query("select '2021-03-04 05:06:07.089', '2021-03-04', 'garbage', '2021-13-04 05:06:07.089'");
    ASSERT_NE(result, nullptr);
    const TDateTime expected = Utils::encodeDateTime({2021, 3, 4, 5, 6, 7, 89});
    EXPECT_NEAR(result->getDateTime(0), expected, 1e-9);
    EXPECT_EQ(result->getDateTime(1), 0.0);
    EXPECT_EQ(result->getDateTime(2), 0.0);
    EXPECT_EQ(result->getDate(0), Utils::encodeDate(2021, 3, 4));
    EXPECT_EQ(result->getDate(1), Utils::encodeDate(2021, 3, 4));
    EXPECT_EQ(result->getDate(2), 0.0);
    EXPECT_THROW(result->getDateTime(3), std::invalid_argument);
    TDateTime into = 0.0;
    result->getDateTimeInto(0, into);
    EXPECT_NEAR(into, expected, 1e-9);

    // Written and read back to the millisecond, before and after 1899-12-30.
    for (const Utils::DateTimeParts& parts :
         {Utils::DateTimeParts {2021, 3, 4, 23, 59, 59, 999}, Utils::DateTimeParts {1899, 12, 29, 6, 0, 0, 1},
          Utils::DateTimeParts {1, 1, 1, 0, 0, 0, 0}}) {
        const TDateTime value = Utils::encodeDateTime(parts);
        auto query = db.prepare("select ?");
        query->bindDateTime(value);
        auto row = db.step(*query);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(Utils::decodeDateTime(row->getDateTime(0)), parts) << row->columnText(0);
    }
    auto text = db.prepare("select ?");
    text->bindDateTime(Utils::encodeDateTime({2021, 3, 4, 5, 6, 7, 89}));
    EXPECT_EQ(db.step(*text)->columnText(0), "2021-03-04 05:06:07.089");
}

TEST(SQLiteTexts, QuotesInTextsAreBoundOrQuotedBySqlite)
{
    SQLite db(":memory:", SQLite::ReadWrite);
    makeTable(db);
    const std::string name = "Côte d'Ivoire";
    auto insert = db.prepare("insert into t(name) values (?)");
    insert->bindText(name);
    db.executePrepared(*insert);
    EXPECT_EQ(SQLite::quoted(name), "'Côte d''Ivoire'");
    EXPECT_EQ(db.executeScalar("select count(*) from t where name = " + SQLite::quoted(name)), 1);
    EXPECT_EQ(db.executeScalar("select count(*) from t where name = " + SQLite::quoted("x' or '1'='1")), 0);
    EXPECT_EQ(SQLite::quotedIdentifier("odd\"name"), "\"odd\"\"name\"");
    db.executeStatement("create table " + SQLite::quotedIdentifier("odd\"name") + " (v)");
    EXPECT_EQ(db.executeScalar("select count(*) from sqlite_master where name = 'odd\"name'"), 1);
}

TEST(SQLiteRowIds, SixtyFourBitIds)
{
    SQLite db(":memory:", SQLite::ReadWrite);
    makeTable(db);
    const std::int64_t id = (std::int64_t {1} << 40) + 3;
    auto insert = db.prepare("insert into t(id) values (?)");
    insert->bind(id);
    db.executePrepared(*insert);
    EXPECT_EQ(db.lastInsertRowId(), id);
    EXPECT_EQ(db.executeScalarInt64("select max(id) from t"), id);
    auto result = db.query("select id from t");
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->columnInt64(0), id);
}

TEST(SQLiteTransactions, OnlyTheOutermostGuardReachesTheFile)
{
    SQLite db(":memory:", SQLite::ReadWrite);
    makeTable(db);
    {
        SQLiteTransaction outer(db);
        {
            SQLiteTransaction inner(db);
            EXPECT_EQ(db.transactionDepth(), 2);
            db.executeStatement("insert into t(name) values ('a')");
            inner.commit();
        }
        EXPECT_EQ(sqlite3_get_autocommit(db.handle()), 0);  // still open
        outer.commit();
    }
    EXPECT_NE(sqlite3_get_autocommit(db.handle()), 0);
    EXPECT_EQ(db.transactionDepth(), 0);
    EXPECT_EQ(db.executeScalar("select count(*) from t"), 1);
}

TEST(SQLiteTransactions, FailingBeginAndEndReportTheirOwnMessages)
{
    SQLite db(":memory:", SQLite::ReadWrite);
    db.executeStatement("BEGIN");  // behind the guards' back
    EXPECT_TRUE(startsWith(messageOf([&] { SQLiteTransaction refused(db); }), "DB error: begin transaction failed - "));
    EXPECT_EQ(db.transactionDepth(), 0);
    db.executeStatement("ROLLBACK");

    // A deferred foreign key violation makes the commit fail; the transaction
    // is rolled back rather than left open behind a depth of 0.
    db.executeScript("pragma foreign_keys = on; create table p(id integer primary key);"
                     "create table c(pid integer references p(id) deferrable initially deferred);");
    {
        SQLiteTransaction transaction(db);
        db.executeStatement("insert into c values (5)");
        EXPECT_TRUE(
            startsWith(messageOf([&] { transaction.commit(); }), "DB error: end transaction failed - "));
        EXPECT_EQ(db.transactionDepth(), 0);
    }
    EXPECT_NE(sqlite3_get_autocommit(db.handle()), 0);
    EXPECT_EQ(db.executeScalar("select count(*) from c"), 0);
    SQLiteTransaction transaction(db);
    db.executeStatement("insert into p values (5)");
    db.executeStatement("insert into c values (5)");
    transaction.commit();
    EXPECT_EQ(db.executeScalar("select count(*) from c"), 1);
}

TEST(SQLiteTransactions, ListenerHearsTheOutermostTransactionOnly)
{
    struct Heard : DB::TransactionListener {
        void transactionBegun() override { events.push_back("begun"); }
        void transactionEnded(bool committed) override { events.push_back(committed ? "committed" : "rolled back"); }
        std::vector<std::string> events;
    } heard;
    SQLite db(":memory:", SQLite::ReadWrite);
    makeTable(db);
    db.setTransactionListener(&heard);
    {
        SQLiteTransaction outer(db);
        SQLiteTransaction inner(db);
        inner.rollback();
        outer.commit();
    }
    {
        SQLiteTransaction abandoned(db);
    }
    db.setTransactionListener(nullptr);
    {
        SQLiteTransaction unheard(db);
    }
    EXPECT_EQ(heard.events, (std::vector<std::string>{"begun", "committed", "begun", "rolled back"}));
}

TEST(SQLiteClose, LiveStatementsMakeAnExplicitCloseFailButNeverTheDestructor)
{
    SQLite db(":memory:", SQLite::ReadWrite);
    makeTable(db);
    db.executeStatement("insert into t(name) values ('a')");
    auto result = db.query("select name from t");
    ASSERT_NE(result, nullptr);
    auto cached = db.prepare("select 1", 3);
    const std::string message = messageOf([&] { db.close(); });
    EXPECT_TRUE(startsWith(message, "DB error: SQL command failed - unable to close due to unfinalized statements"))
        << message;
    EXPECT_FALSE(db.isOpen());
    EXPECT_EQ(result->columnText(0), "a");  // still readable until destroyed
    result.reset();
    EXPECT_NO_THROW(db.close());
    EXPECT_TRUE(startsWith(messageOf([&] { db.executeScalar("select 1"); }), "DB error: connection is closed"));

    // The destructor with a live result does not throw; the result is still
    // finalized safely afterwards.
    std::unique_ptr<DB::SQLiteResult> survivor;
    {
        SQLite other(":memory:", SQLite::ReadWrite);
        survivor = other.query("select 42");
    }
    ASSERT_NE(survivor, nullptr);
    EXPECT_EQ(survivor->columnInt(0), 42);
    survivor.reset();

    SQLite clean(":memory:", SQLite::ReadWrite);
    clean.prepare("select 1", 1);
    EXPECT_NO_THROW(clean.close());  // cached statements are finalized first
}

TEST(SQLiteMemory, ReleaseMemoryIsAccepted)
{
    SQLite db(":memory:", SQLite::ReadWrite);
    makeTable(db);
    EXPECT_NO_THROW(db.releaseMemory());
}
