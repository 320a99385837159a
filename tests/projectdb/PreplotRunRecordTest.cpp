#include "projectdb/PreplotRunRecord.h"

#include "db/SQLiteTransaction.h"
#include "projectdb/MainDB.h"

#include "ProjectDbTestSupport.h"

#include <gtest/gtest.h>

namespace {

using ProjectDbTest::execute;
using TestSupport::TempFolder;

void store(const std::string& path, int version, const std::string& digest, bool writesFiles, bool commit = true)
{
    DB::MainDB db(path, DB::SQLite::ReadWrite);
    ASSERT_FALSE(db.hasErrors());
    DB::SQLiteTransaction transaction(*db.connection());
    DB::storePreplotRun(db, version, digest, writesFiles);
    if (commit)
        transaction.commit();
}

void expectDigests(const std::string& path, int version, const std::string& preplot, const std::string& files)
{
    const DB::PreplotRunDigests read = DB::readPreplotRun(path, version);
    EXPECT_EQ(read.preplot, preplot) << "version " << version;
    EXPECT_EQ(read.files, files) << "version " << version;
}

// The steps of a version's record: a run that writes files clears the
// files' digest until they are marked; an automatic run changes only the
// preplot's; a rolled-back store leaves the record as it was; versions are
// apart.
TEST(PreplotRunRecordTest, TheFilesDigestFollowsOnlyARunThatWroteThemAll)
{
    TempFolder folder;
    const std::string path = folder.path("project.db");
    std::string error;
    expectDigests(path, 1, "", "");

    store(path, 1, "aaaa", true);
    expectDigests(path, 1, "aaaa", "");
    ASSERT_TRUE(DB::markPreplotFilesWritten(path, 1, error)) << error;
    expectDigests(path, 1, "aaaa", "aaaa");

    // An automatic run from edited settings: the files stay those of aaaa.
    store(path, 1, "bbbb", false);
    expectDigests(path, 1, "bbbb", "aaaa");

    // A run that writes files but is cut short: stored, files unknown.
    store(path, 1, "cccc", true);
    expectDigests(path, 1, "cccc", "");

    // A store that is rolled back leaves no trace.
    store(path, 1, "dddd", true, false);
    expectDigests(path, 1, "cccc", "");

    store(path, 2, "eeee", true);
    ASSERT_TRUE(DB::markPreplotFilesWritten(path, 2, error)) << error;
    expectDigests(path, 1, "cccc", "");
    expectDigests(path, 2, "eeee", "eeee");

    // Deleting a version takes its record.
    ASSERT_TRUE(DB::deleteVersionRows(path, 2, error)) << error;
    expectDigests(path, 2, "", "");
    expectDigests(path, 1, "cccc", "");
}

// A database of an older program has no record: nothing is known, and
// reading it writes nothing.
TEST(PreplotRunRecordTest, AnOlderDatabaseReadsAsUnknownUnchanged)
{
    TempFolder folder;
    const std::string path = folder.path("project.db");
    { DB::MainDB made(path, DB::SQLite::ReadWrite); }
    execute(path, "drop table preplot_run; pragma user_version = 24;");
    const std::string before = TestSupport::bytesOf(path);
    expectDigests(path, 1, "", "");
    EXPECT_EQ(TestSupport::bytesOf(path), before);
    expectDigests(folder.path("missing.db"), 1, "", "");
    EXPECT_FALSE(std::filesystem::exists(folder.path("missing.db")));
}

}  // namespace
