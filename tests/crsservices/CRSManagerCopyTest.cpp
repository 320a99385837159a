/*
 * Copies coordinate reference systems from the reference database into user databases and checks
 * the manager's result, log and last error. A copy returns the code asked for, or 0 when it is
 * refused. Successful copies add their entries to the end of the log, while refused ones leave
 * both the log and the target's tables as they were.
 */
#include "crsservices/CRSManager.h"

#include "ServicesTestSupport.h"
#include "crsservices/Importer.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

using namespace Domain::EPSG;

TEST(CRSManagerCopyTest, LogEndsWithTheEntriesOfEachCopy)
{
    REQUIRE_REFERENCE_DB(reference);
    TestSupport::TempFolder folder;
    auto user = EPSG_DB::openUserDB(folder.path("user.db"), "", false, true);
    auto twin = EPSG_DB::openUserDB(folder.path("twin.db"), "", false, true);
    ASSERT_FALSE(user->hasError());

    CRSManager manager;
    EXPECT_EQ(manager.importEntityWithLog(reference, user.get(), EntityType::CRS, 4230), 4230);
    // Taken as a copy, since the manager's own log grows with the next import.
    const std::vector<CRSManagerLogEntry> first = manager.log();
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(manager.importEntityWithLog(reference, user.get(), EntityType::CRS, 23031), 23031);

    // The same copy into a twin in the same state gives the entries the
    // manager appended.
    Importer importer(reference, twin.get());
    // The twin needs 4230 first, so that the copy of 23031 starts from the same contents as in the
    // user database.
    ASSERT_EQ(importer.importEntity(4230, EntityType::CRS), 4230);
    // A fresh importer is used so that getLog gives the entries of the second copy without those
    // of the first.
    Importer second(reference, twin.get());
    ASSERT_EQ(second.importEntityWithLog(23031, EntityType::CRS, first), 23031);
    std::vector<CRSManagerLogEntry> expected = first;
    const std::vector<CRSManagerLogEntry> added = second.getLog();
    ASSERT_FALSE(added.empty());
    expected.insert(expected.end(), added.begin(), added.end());
    EXPECT_EQ(manager.log(), expected);
}

TEST(CRSManagerCopyTest, CopyOntoItselfOrFromNothingIsRefused)
{
    REQUIRE_REFERENCE_DB(reference);
    TestSupport::TempFolder folder;
    auto user = EPSG_DB::openUserDB(folder.path("user.db"), "", false, true);
    // The same file under another spelling.
    auto alias = EPSG_DB::openUserDB(folder.str() + "/./user.db", "", false, true);
    // The path differs as text but leads to the same file, so comparing the two strings would not
    // reveal that source and target are one.
    ASSERT_FALSE(alias->hasError());
    CRSManager manager;
    ASSERT_EQ(manager.importEntityWithLog(reference, user.get(), EntityType::CRS, 4230), 4230);
    // Counts and log size are taken after the one good copy, so any trace of the three refused
    // ones would show.
    const auto before = ServicesTest::tableCounts(*user);
    const std::size_t logSize = manager.log().size();

    EXPECT_EQ(manager.importEntityWithLog(alias.get(), user.get(), EntityType::CRS, 4230), 0);
    EXPECT_EQ(manager.getLastError(),
              "Unable to copy Coordinate Reference System 4230: the source and the target are the same database.");
    EXPECT_EQ(manager.importEntityWithLog(nullptr, user.get(), EntityType::CRS, 4230), 0);
    EXPECT_FALSE(manager.getLastError().empty());
    // A code that cannot be copied from the reference also gives 0, with a message naming the
    // code.
    EXPECT_EQ(manager.importEntityWithLog(reference, user.get(), EntityType::CRS, 1), 0);
    EXPECT_EQ(manager.getLastError().rfind("Unable to copy Coordinate Reference System 1", 0), 0u);
    EXPECT_EQ(ServicesTest::tableCounts(*user), before);
    EXPECT_EQ(manager.log().size(), logSize);
}

}  // namespace
