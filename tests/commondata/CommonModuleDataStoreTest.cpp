/*
 * Exercises what the model keeps in the project database, and the conditions under which its OBN
 * steps do nothing. The database lies beside the project file, p.mpr giving p.db, so the project
 * path has to be set before the repositories are pointed at it with resetRepositoryPaths. Tests
 * write through the model and then read back through the model or its polygon repository, which
 * tells stored data from data merely held in memory. Every database is made in a temporary folder
 * of its own test.
 */
#include "commondata/CommonModuleData.h"

#include "obn/OBNModuleData.h"
#include "projectdb/MainDB.h"
#include "projectdb/PolygonRepository.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Domain::CommonModuleData;
using TestSupport::TempFolder;

namespace {

// The view is 100 wide from the given easting, so "south" at 2.0 must come back with an Emax of
// 102.0.
Domain::PlotBookmark bookmark(const std::string& name, double e)
{
    Domain::PlotBookmark b;
    b.name = name;
    b.view.Emin = e;
    b.view.Emax = e + 100.0;
    b.view.Nmax = 100.0;
    return b;
}

}  // namespace

TEST(CommonModuleDataStoreTest, BookmarksAreReplacedAsAWhole)
{
    TempFolder folder;
    CommonModuleData model("");
    model.project.project_file_path = folder.path("p.mpr");
    EXPECT_TRUE(model.loadPlotBookmarks().empty());  // no database yet
    model.resetRepositoryPaths();
    EXPECT_EQ(model.polygonRepository->databasePath(), folder.path("p.db"));

    model.savePlotBookmarks({bookmark("north", 1.0), bookmark("south", 2.0)});
    std::vector<Domain::PlotBookmark> loaded = model.loadPlotBookmarks();
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_EQ(loaded[0].name, "north");
    EXPECT_EQ(loaded[1].view.Emax, 102.0);
    // Saving does not append: "north" and "south" must be gone afterwards, and saving an empty
    // list clears the store.
    model.savePlotBookmarks({bookmark("east", 3.0)});
    loaded = model.loadPlotBookmarks();
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0].name, "east");
    model.savePlotBookmarks({});
    EXPECT_TRUE(model.loadPlotBookmarks().empty());
}

TEST(CommonModuleDataStoreTest, PointsOfInterestAreStoredAndDeletedByPosition)
{
    TempFolder folder;
    CommonModuleData model("");
    model.project.project_file_path = folder.path("p.mpr");
    ASSERT_TRUE(model.addPointOfInterest(100.004, 200.006, 50.0));
    ASSERT_TRUE(model.addPointOfInterest(120.0, 200.0, 50.0));
    ASSERT_EQ(model.pointsOfInterest.size(), 2u);
    // Positions are rounded to two decimals when added: 100.004 becomes 100.0 and 200.006 becomes
    // 200.01.
    EXPECT_EQ(model.pointsOfInterest[0].E, 100.0);
    EXPECT_EQ(model.pointsOfInterest[0].N, 200.01);
    EXPECT_GT(model.pointsOfInterest[1].id, 0);

    // Both circles hold the position: only the first goes.
    model.deletePointOfInterestAt(110.0, 200.0);
    // The position (110, 200) is about 10 from both centres, well within the radius of 50; the
    // point added first is the one deleted.
    ASSERT_EQ(model.pointsOfInterest.size(), 1u);
    EXPECT_EQ(model.pointsOfInterest[0].E, 120.0);
    // On the circle is outside it.
    model.deletePointOfInterestAt(170.0, 200.0);
    // 170 - 120 is exactly the radius of 50, so a hit needs a distance strictly below the radius.
    EXPECT_EQ(model.pointsOfInterest.size(), 1u);
    model.deletePointOfInterestAt(120.0, 200.0);
    EXPECT_TRUE(model.pointsOfInterest.empty());
    // Reading again shows that the deletions reached the database and not just the list in memory.
    model.loadPointsOfInterest();
    EXPECT_TRUE(model.pointsOfInterest.empty());

    // A point that cannot be stored is neither listed nor shown.
    CommonModuleData nowhere("");
    // An ordinary file stands where the project folder would have to be, so no database can be
    // created below it.
    const std::string file = folder.file("blocker", "x");
    nowhere.project.project_file_path = file + "/p.mpr";
    EXPECT_FALSE(nowhere.addPointOfInterest(1.0, 2.0, 3.0));
    EXPECT_TRUE(nowhere.pointsOfInterest.empty());
}

TEST(CommonModuleDataStoreTest, OBNStepsNeedTheirConditions)
{
    CommonModuleData threeD("");
    // The project is not an OBN one, so these calls must return quietly: no error is raised and
    // the node query answers false.
    threeD.addOBNReceiverFile(0, "");
    threeD.recomputeOBNSourcePerimeter();
    EXPECT_FALSE(threeD.obnNodeQuery(PreplotOBNNode()));
    EXPECT_FALSE(threeD.hasErrors());

    // An OBN project without receiver files or geodesy: nothing happens.
    CommonModuleData obn("");
    obn.project.general.survey_type = 2;
    // With the list empty, index 0 is already out of range for the calls below.
    obn.project.obn.receiver_file_parms.clear();
    obn.readOBNReceiverFile(0, "");
    obn.addOBNReceiverFile(0, "");
    obn.rebuildOBNNodes();
    obn.removeOBNExclusionPolygon(0, "");
    EXPECT_FALSE(obn.hasErrors());
    EXPECT_EQ(obn.obnData->numWorkingNodes(), 0);

    std::vector<PreplotPolygonParms> list(2);
    list[1].DataFilePath = "b";
    EXPECT_TRUE(Domain::isValidPolygonIndex(1, list));
    EXPECT_FALSE(Domain::isValidPolygonIndex(2, list));
    // An index past the end is ignored. The list still has both entries when index 0 is erased,
    // which leaves "b".
    Domain::erasePolygonParmsAt(5, list);
    Domain::erasePolygonParmsAt(0, list);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].DataFilePath, "b");
}

namespace {

PreplotPolygon triangle(int type, double e)
{
    PreplotPolygon p;
    p.type = type;
    p.addNode(e, 0.0);
    p.addNode(e + 10.0, 0.0);
    p.addNode(e, 10.0);
    return p;
}

// A model on an empty project database.
class PolygonStoreTest : public ::testing::Test {
protected:
    // The path comes first because the repositories take their location from it. A failed
    // assertion here keeps the test body from running.
    void SetUp() override
    {
        model.project.project_file_path = folder.path("p.mpr");
        model.resetRepositoryPaths();
        DB::MainDB db(folder.path("p.db"), DB::SQLite::ReadWrite);
        ASSERT_FALSE(db.hasErrors());
    }

    // Declared before the model and therefore destroyed after it, so the folder outlasts whatever
    // uses its files.
    TempFolder folder;
    CommonModuleData model{""};
};

TEST_F(PolygonStoreTest, DeleteAllPolygonsLeavesInfillSetAndHiresPolygons)
{
    const std::vector<int> types = {0, 1, 2, 3, 4, 5, 6, 8, 9, 10};
    for (int type : types) {
        PreplotPolygon p = triangle(type, 100.0 * type);
        ASSERT_TRUE(model.polygonRepository->savePolygon(1, p)) << type;
    }
    // The same kind of polygon under another number shows that the deletion is limited to the
    // number passed in.
    PreplotPolygon other = triangle(POLYGON_TYPE_SURVEY, 0.0);
    ASSERT_TRUE(model.polygonRepository->savePolygon(2, other));

    model.deleteAllPolygons(1);
    // Types 0 to 6 must be gone, while 8, 9 and 10 survive.
    for (int type : types)
        EXPECT_EQ(model.polygonRepository->existsByType(1, type), type >= 8) << type;
    EXPECT_TRUE(model.polygonRepository->existsByType(2, POLYGON_TYPE_SURVEY));
}

TEST_F(PolygonStoreTest, SavePolygonAsStoresUnderTheGivenTypeAndReplaces)
{
    // A polygon read as an exclusion, stored as a full-fold exclusion.
    PreplotPolygon p = triangle(POLYGON_TYPE_EXCLUSION, 0.0);
    ASSERT_TRUE(model.savePolygonAs(1, POLYGON_TYPE_FULL_FOLD_EXCLUSION, p));
    // The caller's polygon is changed too: it takes the type it was stored under.
    EXPECT_EQ(p.type, POLYGON_TYPE_FULL_FOLD_EXCLUSION);
    EXPECT_FALSE(model.polygonRepository->existsByType(1, POLYGON_TYPE_EXCLUSION));
    // Saved again with other nodes: the stored row is replaced, not added.
    PreplotPolygon moved = triangle(POLYGON_TYPE_EXCLUSION, 50.0);
    // This is a new object that was never stored, so the row to replace is found without anything
    // carried over from the first polygon.
    ASSERT_TRUE(model.savePolygonAs(1, POLYGON_TYPE_FULL_FOLD_EXCLUSION, moved));
    PreplotPolygonVec stored;
    ASSERT_TRUE(model.polygonRepository->loadPolygons(1, POLYGON_TYPE_FULL_FOLD_EXCLUSION, 0, stored));
    ASSERT_EQ(stored.size(), 1u);
    ASSERT_EQ(stored[0].nodes.size(), 3u);
    EXPECT_EQ(stored[0].nodes[0].x, 50.0);
}

}  // namespace
