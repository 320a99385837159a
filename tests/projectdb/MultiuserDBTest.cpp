/*
 * Exercises DB::MultiuserDB, a shared store of users and file locks, against a real SQLite file in
 * a temporary folder. The fixture supplies the path and a helper that adds a user over a
 * short-lived connection. The tests then open their own connections and check results through the
 * DAOs or with raw SQL on the file. The last two tests let two threads with separate connections
 * compete, so the winner has to be settled in the database and not in one object's memory.
 */
#include "projectdb/MultiuserDB.h"

#include "ProjectDbTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

using ProjectDbTest::execute;
using ProjectDbTest::rows;
using ProjectDbTest::scalar;
using TestSupport::TempFolder;

class MultiuserDBTest : public ::testing::Test {
protected:
    // Sets just the path. The file appears when a test first opens it ReadWrite, which lets
    // OpeningCreatesOrRefuses start with no database.
    void SetUp() override { path = folder.path(std::string("shared/") + DB::MultiuserDB::FILE_NAME); }

    // The returned user carries the id filled in by addUser, which the lock calls need. A failed
    // add is reported but does not stop the test, and the user is returned all the same.
    Domain::User add(const std::string& name)
    {
        DB::MultiuserDB db(path, DB::SQLite::ReadWrite);
        Domain::User user(name);
        EXPECT_TRUE(db.addUser(user)) << name;
        return user;
    }

    TempFolder folder;
    std::string path;
};

TEST_F(MultiuserDBTest, OpeningCreatesOrRefuses)
{
    {
        // ReadOnly has to come first: the ReadWrite open below creates the file, after which this
        // case could no longer be seen.
        DB::MultiuserDB db(path, DB::SQLite::ReadOnly);
        ASSERT_TRUE(db.hasErrors());
        EXPECT_EQ(db.errors().front(), "DB path not found");
        EXPECT_EQ(db.userDao, nullptr);
    }
    EXPECT_FALSE(std::filesystem::exists(path));
    {
        DB::MultiuserDB db(path, DB::SQLite::ReadWrite);
        ASSERT_FALSE(db.hasErrors());
        EXPECT_EQ(db.connection()->executeScalar("pragma synchronous"), 2);
    }
    EXPECT_EQ(rows(path, "select name from sqlite_master where type='table' order by name"),
              (std::vector<std::string>{"file_lock", "user"}));
    EXPECT_EQ(scalar(path, "pragma user_version"), 1);
    DB::MultiuserDB readOnly(path, DB::SQLite::ReadOnly);
    EXPECT_FALSE(readOnly.hasErrors());
}

TEST_F(MultiuserDBTest, OlderFilesKeepTheirRowsNewerAreRefused)
{
    // Versions 0 and 1 are accepted and end at 1, while 2 is refused. The file has no file_lock
    // table even when it claims version 1, so opening must add it without touching the user row.
    for (int version : {0, 1, 2}) {
        SCOPED_TRACE(version);
        TempFolder other;
        const std::string file = other.path("m.db");
        execute(file, "create table user (id integer primary key, name text);"
                      "insert into user values (4, 'ann');"
                      "pragma user_version = " + std::to_string(version) + ";");
        // Taken before the open, so that a refused file can be shown to be unchanged byte for
        // byte.
        const std::string before = TestSupport::bytesOf(file);
        DB::MultiuserDB db(file, DB::SQLite::ReadWrite);
        if (version > 1) {
            ASSERT_TRUE(db.hasErrors());
            EXPECT_NE(db.errors().front().find("version 2"), std::string::npos);
            EXPECT_EQ(db.userDao, nullptr);
            EXPECT_EQ(TestSupport::bytesOf(file), before);
            continue;
        }
        ASSERT_FALSE(db.hasErrors());
        EXPECT_EQ(scalar(file, "pragma user_version"), 1);
        EXPECT_EQ(scalar(file, "select count(*) from file_lock"), 0);
        EXPECT_EQ(rows(file, "select id, name from user"), std::vector<std::string>{"4|ann"});
    }
}

TEST_F(MultiuserDBTest, UsersAreUniqueAndListedByName)
{
    add("zoe");
    add("O'Neil");
    Domain::User ann = add("ann");
    DB::MultiuserDB db(path, DB::SQLite::ReadWrite);
    Domain::User again("O'Neil");
    EXPECT_FALSE(db.addUser(again));
    // A refused add leaves the id at 0, so the caller's object does not look like a stored user.
    EXPECT_EQ(again.id, 0);

    std::vector<Domain::User> users;
    ASSERT_TRUE(db.userDao->selectAll(users, DB::OrderFilter(DB::OrderColumn::Name)));
    ASSERT_EQ(users.size(), 3u);
    // The order is by character code: 'O' (79) sorts before 'a' (97), so O'Neil precedes ann. The
    // apostrophe also shows that names survive being used in SQL.
    EXPECT_EQ(users[0].name, "O'Neil");
    EXPECT_EQ(users[1].name, "ann");
    EXPECT_EQ(users[2].name, "zoe");

    ann.name = "zoe";
    EXPECT_FALSE(db.renameUser(ann));
    // The object already holds the new name when renameUser is called, so the stored row has to be
    // found by id.
    ann.name = "anne";
    EXPECT_TRUE(db.renameUser(ann));
    Domain::User found;
    ASSERT_TRUE(db.userDao->selectOne(found, DB::UserFilter("anne")));
    EXPECT_EQ(found.id, ann.id);
    EXPECT_TRUE(db.userDao->deleteWhere(DB::UserFilter("O'Neil")));
    EXPECT_EQ(db.userDao->count(DB::SQLiteDBFilter()), 2);
}

TEST_F(MultiuserDBTest, OneLockPerFileWhateverItsSpelling)
{
    const Domain::User ann = add("ann");
    const Domain::User bob = add("bob");
    std::filesystem::create_directories(folder.path("jobs"));
    const std::string project = folder.path("jobs/North Sea o'brien.mvprj");
    // Dropping "." and resolving ".." turns this into the same path as project, so both must lead
    // to one lock row.
    const std::string otherSpelling = folder.path("jobs/../jobs/./North Sea o'brien.mvprj");

    DB::MultiuserDB db(path, DB::SQLite::ReadWrite);
    ASSERT_TRUE(db.lockFile(project, ann.id));
    // A lock is not re-entrant: its own holder is refused a second one, just like bob on the next
    // line.
    EXPECT_FALSE(db.lockFile(project, ann.id));
    EXPECT_FALSE(db.lockFile(otherSpelling, bob.id));
    Domain::User holder;
    ASSERT_TRUE(db.lockHolder(otherSpelling, holder));
    EXPECT_EQ(holder.name, "ann");
    Domain::FileLock lock;
    ASSERT_TRUE(db.fileLockDao->selectOne(lock, DB::FileLockFilter(DB::MultiuserDB::lockKey(project))));
    EXPECT_GT(lock.lock_date, 40000.0);
    EXPECT_EQ(lock.file_path, DB::MultiuserDB::lockKey(otherSpelling));

    // Releasing and handing over take the id of the present holder, and a wrong id changes
    // nothing. In handOverLock the giver comes first and the receiver second.
    EXPECT_FALSE(db.releaseLock(project, bob.id)) << "not bob's lock";
    EXPECT_FALSE(db.handOverLock(project, bob.id, ann.id));
    ASSERT_TRUE(db.lockHolder(project, holder));
    EXPECT_EQ(holder.name, "ann");
    EXPECT_TRUE(db.handOverLock(project, ann.id, bob.id));
    ASSERT_TRUE(db.lockHolder(project, holder));
    EXPECT_EQ(holder.name, "bob");
    EXPECT_TRUE(db.releaseLock(otherSpelling, bob.id));
    EXPECT_FALSE(db.releaseLock(project, bob.id)) << "nothing left to release";
    EXPECT_FALSE(db.lockHolder(project, holder));
}

TEST_F(MultiuserDBTest, UserHoldingALockCannotBeDeleted)
{
    const Domain::User ann = add("ann");
    DB::MultiuserDB db(path, DB::SQLite::ReadWrite);
    ASSERT_TRUE(db.lockFile(folder.path("a.mvprj"), ann.id));
    // The lock row refers to ann, so the delete fails and both rows stay. Once the lock is
    // released, the same delete succeeds.
    EXPECT_FALSE(db.userDao->deleteWhere(DB::UserFilter("ann")));
    EXPECT_EQ(scalar(path, "select count(*) from user"), 1);
    EXPECT_EQ(db.fileLockDao->count(DB::FileLockUserFilter(ann.id)), 1);
    ASSERT_TRUE(db.releaseLock(folder.path("a.mvprj"), ann.id));
    EXPECT_TRUE(db.userDao->deleteWhere(DB::UserFilter("ann")));
}

TEST_F(MultiuserDBTest, TwoConnectionsRacingForOneLockOneWins)
{
    const Domain::User ann = add("ann");
    const Domain::User bob = add("bob");
    for (int round = 0; round < 10; ++round) {
        // A new name per round keeps locks from earlier rounds, which are not released, out of the
        // contest.
        const std::string project = folder.path("race" + std::to_string(round) + ".mvprj");
        std::atomic<int> ready{0};
        bool won[2] = {false, false};
        auto contender = [&](int index, std::int32_t userId) {
            DB::MultiuserDB db(path, DB::SQLite::ReadWrite);
            ++ready;
            // Spins until both threads have opened their connections. Without this the first
            // thread could finish before the second starts, and there would be no race.
            while (ready.load() < 2) {
            }
            won[index] = db.lockFile(project, userId);
        };
        std::thread first(contender, 0, ann.id);
        std::thread second(contender, 1, bob.id);
        first.join();
        second.join();
        // Unequal booleans mean exactly one winner; two winners or two losers both fail. Each
        // thread writes its own element, and the joins come before this read, so plain bools are
        // enough.
        EXPECT_NE(won[0], won[1]) << "round " << round;
    }
    EXPECT_EQ(scalar(path, "select count(*) from file_lock"), 10);
}

TEST_F(MultiuserDBTest, TwoConnectionsAddingOneNameOneWins)
{
    { DB::MultiuserDB db(path, DB::SQLite::ReadWrite); }
    // The connection opened and closed above has already created the tables, so the contenders
    // compete over the insert and not over setting up the file.
    for (int round = 0; round < 10; ++round) {
        const std::string name = "user" + std::to_string(round);
        std::atomic<int> ready{0};
        bool added[2] = {false, false};
        auto contender = [&](int index) {
            DB::MultiuserDB db(path, DB::SQLite::ReadWrite);
            Domain::User user(name);
            ++ready;
            while (ready.load() < 2) {
            }
            added[index] = db.addUser(user);
        };
        std::thread first(contender, 0);
        std::thread second(contender, 1);
        first.join();
        second.join();
        EXPECT_NE(added[0], added[1]) << name;
    }
    // Ten distinct names in ten rows: each round stored its name once, with no duplicate from the
    // losing thread.
    EXPECT_EQ(scalar(path, "select count(distinct name) from user"), 10);
    EXPECT_EQ(scalar(path, "select count(*) from user"), 10);
}

}  // namespace
