#include "db/SQLiteFileAccess.h"

#include "db/SQLite.h"
#include "db/SQLiteException.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using DB::SQLite;

// The program name as /proc shows it for this process.
std::string programOfThisProcess()
{
    std::ifstream in("/proc/self/comm");
    std::string name;
    std::getline(in, name);
    return name;
}

// Restores the wait and the listener a test changed.
class BusyWaitSettings {
public:
    explicit BusyWaitSettings(int milliseconds) : saved_(DB::busyWaitMilliseconds())
    {
        DB::setBusyWaitMilliseconds(milliseconds);
    }
    ~BusyWaitSettings()
    {
        DB::setBusyWaitMilliseconds(saved_);
        DB::setBusyWaitListener({});
    }

private:
    int saved_;
};

TEST(SQLiteFileAccess, LockHoldersAreNamed)
{
    TestSupport::TempFolder folder;
    const std::string path = folder.path("held.db");
    SQLite holder(path, SQLite::ReadWrite);
    holder.executeStatement("create table t(x)");
    EXPECT_EQ(DB::lockHolders(path), "");
    EXPECT_EQ(DB::inUseText(path), "it is in use by another program");
    holder.executeStatement("BEGIN EXCLUSIVE");
    holder.executeStatement("insert into t values (1)");
    const std::string us = "process " + std::to_string(::getpid()) + " (" + programOfThisProcess() + ")";
    EXPECT_EQ(DB::lockHolders(path), us);
    EXPECT_EQ(DB::inUseText(path), "it is in use by " + us);
    EXPECT_EQ(DB::writeProblem(path), "it is in use by " + us);
    EXPECT_EQ(DB::failureText(SQLITE_BUSY, path), "it is in use by " + us);
    holder.executeStatement("ROLLBACK");
    EXPECT_EQ(DB::lockHolders(path), "");
    EXPECT_EQ(DB::writeProblem(path), "");
    EXPECT_EQ(DB::lockHolders(folder.path("missing.db")), "");
    EXPECT_EQ(DB::failureText(SQLITE_FULL, path), "its disk is full");
    EXPECT_EQ(DB::failureText(SQLITE_CONSTRAINT, path), "constraint failed");
}

// A wait is told once, before it begins, and runs out after the set time;
// the connection's later waits fail at once.
TEST(SQLiteFileAccess, AWaitIsToldOnceAndRunsOut)
{
    TestSupport::TempFolder folder;
    const std::string path = folder.path("busy.db");
    SQLite holder(path, SQLite::ReadWrite);
    holder.executeStatement("create table t(x)");
    holder.executeStatement("BEGIN EXCLUSIVE");
    holder.executeStatement("insert into t values (1)");

    BusyWaitSettings guard(200);
    std::vector<std::string> heard;
    DB::setBusyWaitListener([&heard](const std::string& text) { heard.push_back(text); });
    SQLite waiting(path, SQLite::ReadOnly);
    waiting.setBusyTimeout(DB::busyWaitMilliseconds());
    const auto start = std::chrono::steady_clock::now();
    int code = 0;
    try {
        waiting.executeScalar("select count(*) from t");
    } catch (const DB::SQLiteException& e) {
        code = e.errorCode();
    }
    const auto first = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(code, SQLITE_BUSY);
    EXPECT_GE(first, std::chrono::milliseconds(190));
    EXPECT_TRUE(waiting.busyWaitRanOut());
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0], "The database file \"" + path + "\" is in use by process " + std::to_string(::getpid()) +
                            " (" + programOfThisProcess() + "): waiting up to 1 s for it.");

    const auto again = std::chrono::steady_clock::now();
    EXPECT_THROW(waiting.executeScalar("select count(*) from t"), DB::SQLiteException);
    EXPECT_LT(std::chrono::steady_clock::now() - again, std::chrono::milliseconds(100));
    EXPECT_EQ(heard.size(), 1u);

    // Freed within the wait, the statement goes through.
    SQLite patient(path, SQLite::ReadOnly);
    patient.setBusyTimeout(5000);
    std::thread release([&holder] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        holder.executeStatement("COMMIT");
    });
    EXPECT_EQ(patient.executeScalar("select count(*) from t"), 1);
    release.join();
    EXPECT_FALSE(patient.busyWaitRanOut());
    EXPECT_EQ(heard.size(), 2u);
}

}  // namespace
