/*
 * Tests the log of project parameter changes kept in an SQLite table. The fixture saves a project
 * with a shot point interval of 25, and each test then changes the project in memory, has the
 * change manager compare it with the saved file, and reads the table back with plain SQL. The
 * order record, then save, matters: the saved file is the source of the old values. Other tests
 * insert rows directly to check queries, deletion and refused rows.
 */
#include "projectdb/ChangeManager.h"

#include "project/MarvolenProjectManager.h"
#include "projectdb/MainDB.h"

#include "ProjectDbTestSupport.h"

#include <gtest/gtest.h>

namespace {

using ProjectDbTest::execute;
using ProjectDbTest::rows;
using ProjectDbTest::scalar;
using TestSupport::TempFolder;

class ChangeManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        project.project_file_path = folder.path("Job.mvprj");
        project.shot_points.interval = 25.0;
        ASSERT_TRUE(MarvolenProjectManager().save(project));
        dbPath = folder.path("Job.db");
    }

    // Logs the project's differences from its file, then saves it.
    bool recordAndSave(const std::string& user)
    {
        // Recording must come before the save, since after it the file and the project in memory
        // no longer differ. The save runs even if recording failed, and the result is true only if
        // both succeeded.
        const bool ok = Domain::ChangeManager(dbPath).recordChanges(project, user);
        return MarvolenProjectManager().save(project) && ok;
    }

    std::vector<std::string> logged()
    {
        return rows(dbPath, "select project_section, parm_name, version, old_val, new_val, username "
                            "from project_parm_change order by version, project_section, parm_name");
    }

    TempFolder folder;
    MarvolenProject project;
    std::string dbPath;
};

TEST_F(ChangeManagerTest, UnchangedProjectWritesNothing)
{
    ASSERT_TRUE(recordAndSave("ann"));
    // The database file itself is not created when there is nothing to log.
    EXPECT_FALSE(std::filesystem::exists(dbPath));
}

TEST_F(ChangeManagerTest, OneRowPerParameterAndVersionKeepsTheFirstOldValue)
{
    project.shot_points.interval = 50.0;
    ASSERT_TRUE(recordAndSave("ann"));
    project.shot_points.interval = 12.5;
    ASSERT_TRUE(recordAndSave("bob"));
    const std::vector<std::string> afterTwo = logged();
    ASSERT_EQ(afterTwo.size(), 1u);
    // Two edits, 25 to 50 by ann and 50 to 12.5 by bob, share version 1 and so one row: the old
    // value stays 25, while the new value and the user come from the last edit.
    EXPECT_NE(afterTwo[0].find("|1|25|12.5|bob"), std::string::npos) << afterTwo[0];

    project.shot_points.interval = 25.0;
    ASSERT_TRUE(recordAndSave("cy"));
    ASSERT_EQ(logged().size(), 1u);
    // Returning to the starting value does not remove the row; it stays with 25 as both old and
    // new value.
    EXPECT_NE(logged()[0].find("|1|25|25|cy"), std::string::npos) << logged()[0];
    const std::vector<App::ProjectParmChange> changes = Domain::ChangeManager(dbPath).changesOfVersion(1);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_GT(changes[0].dt, 40000.0) << "a local time was stored";
}

TEST_F(ChangeManagerTest, VersionsKeepTheirOwnRows)
{
    { DB::MainDB db(dbPath, DB::SQLite::ReadWrite); }
    // Rows of versions 1 to 5, two sections each, inserted out of order.
    for (int version : {3, 1, 5, 2, 4}) {
        for (int section : {5, 2}) {
            execute(dbPath, "insert into project_parm_change values (" + std::to_string(section) + ", 'p o''q', " +
                                std::to_string(version) + ", 'a', 'b', 'ann', '2024-01-01 00:00:00.000');");
        }
    }
    const Domain::ChangeManager manager(dbPath);
    const auto forward = manager.changesBetweenVersions(2, 5);
    const auto backward = manager.changesBetweenVersions(5, 2);
    // Versions 2 to 5, both ends included, with two rows each make 8. The bounds may come in
    // either order, and the newest version is listed first.
    ASSERT_EQ(forward.size(), 8u);
    ASSERT_EQ(backward, forward);
    EXPECT_EQ(forward[0].version, 5);
    EXPECT_EQ(forward[0].project_section, App::ProjectSection::BinningGrid);
    EXPECT_EQ(forward[1].project_section, App::ProjectSection::OBN);
    EXPECT_EQ(forward[7].version, 2);
    EXPECT_EQ(forward[0].parm_name, "p o'q");

    ASSERT_TRUE(manager.deleteChangesOfVersion(3));
    EXPECT_TRUE(manager.changesOfVersion(3).empty());
    EXPECT_EQ(manager.changesOfVersion(4).size(), 2u);
    // Of the 10 rows inserted, the two of version 3 are gone.
    EXPECT_EQ(scalar(dbPath, "select count(*) from project_parm_change"), 8);
}

TEST_F(ChangeManagerTest, FailedRowLeavesTheOtherRowsLogged)
{
    { DB::MainDB db(dbPath, DB::SQLite::ReadWrite); }
    // The trigger needs the table, so the database is opened and closed once above. It refuses one
    // of the two changed parameters, which makes recordChanges return false although the other row
    // is kept.
    execute(dbPath, "create trigger refuse_change before insert on project_parm_change when new.project_section = 6 "
                    "begin select raise(abort, 'refused'); end;");
    project.general.survey_type = 2;
    project.shot_points.interval = 50.0;
    EXPECT_FALSE(Domain::ChangeManager(dbPath).recordChanges(project, "ann"));
    const std::vector<std::string> rowsLogged = logged();
    ASSERT_EQ(rowsLogged.size(), 1u);
    EXPECT_EQ(rowsLogged[0].rfind("0|", 0), 0u) << "the survey type's row: " << rowsLogged[0];
    EXPECT_NE(rowsLogged[0].find("|1|"), std::string::npos) << rowsLogged[0];
}

TEST_F(ChangeManagerTest, MissingDatabaseGivesEmptyLists)
{
    const Domain::ChangeManager manager(folder.path("none.db"));
    EXPECT_TRUE(manager.changesOfVersion(1).empty());
    EXPECT_TRUE(manager.changesBetweenVersions(1, 9).empty());
}

}  // namespace
