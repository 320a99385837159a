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

// Restores the wait a test changed.
class BusyWaitSettings {
public:
    explicit BusyWaitSettings(int milliseconds) : saved_(DB::busyWaitMilliseconds())
    {
        DB::setBusyWaitMilliseconds(milliseconds);
    }
    ~BusyWaitSettings()
    {
        DB::setBusyWaitMilliseconds(saved_);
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

// The wait is SQLite's own busy timeout: pragma busy_timeout reads it, each
// statement waits that long for a held file before it fails as busy, and a
// file freed within the wait is read.
TEST(SQLiteFileAccess, EachStatementWaitsTheBusyTimeout)
{
    TestSupport::TempFolder folder;
    const std::string path = folder.path("busy.db");
    SQLite holder(path, SQLite::ReadWrite);
    holder.executeStatement("create table t(x)");
    holder.executeStatement("BEGIN EXCLUSIVE");
    holder.executeStatement("insert into t values (1)");

    BusyWaitSettings guard(200);
    SQLite waiting(path, SQLite::ReadOnly);
    waiting.setBusyTimeout(DB::busyWaitMilliseconds());
    EXPECT_EQ(waiting.busyTimeout(), 200);
    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE(attempt);
        const auto start = std::chrono::steady_clock::now();
        int code = 0;
        try {
            waiting.executeScalar("select count(*) from t");
        } catch (const DB::SQLiteException& e) {
            code = e.errorCode();
        }
        EXPECT_EQ(code & 0xFF, SQLITE_BUSY);
        EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(190));
    }

    // Freed within the wait, the statement goes through.
    SQLite patient(path, SQLite::ReadOnly);
    patient.setBusyTimeout(5000);
    EXPECT_EQ(patient.executeScalar("pragma busy_timeout"), 5000);
    std::thread release([&holder] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        holder.executeStatement("COMMIT");
    });
    EXPECT_EQ(patient.executeScalar("select count(*) from t"), 1);
    release.join();
}

}  // namespace
