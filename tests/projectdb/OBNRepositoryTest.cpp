/*
 * Checks how Domain::OBNRepository keeps node sets, detour options and infill line sets in a
 * project database. Tests save through the repository, then load the data back or inspect the
 * tables with raw SQL. Saving replaces what was stored before, so several tests save twice and
 * look for leftovers. Infill sets also involve the PolygonRepository whose address the repository
 * is given, so both must point at the same database, or share the same lent connection.
 */
#include "projectdb/OBNRepository.h"

#include "ProjectDbTestSupport.h"
#include "db/SQLiteTransaction.h"

#include <gtest/gtest.h>

namespace {

using ProjectDbTest::execute;
using ProjectDbTest::rows;
using ProjectDbTest::scalar;
using TestSupport::TempFolder;

// Coordinates follow from the numbers: node(2, 1) lies at 500001, 6000002. The id 55 is a marker
// by which a test sees that saving leaves the caller's id alone while filling in node_set_id.
PreplotOBNNode node(double line, double num)
{
    PreplotOBNNode n(500000 + num, 6000000 + line);
    n.line_num = line;
    n.num = num;
    n.id = 55;
    return n;
}

// Builds a right triangle with corners (0, 0), (size, 0) and (size, size). Differing azimuths and
// sizes let the tests tell sets apart.
InfillLinesSet infillSet(double azimuth, double size)
{
    InfillLinesSet set;
    set.parms = {azimuth, 25.0};
    set.addPolygonNode(0, 0);
    set.addPolygonNode(size, 0);
    set.addPolygonNode(size, size);
    return set;
}

class OBNRepositoryTest : public ::testing::Test {
protected:
    // Opening a MainDB ReadWrite creates the database before a repository uses it. The connection
    // closes on return, and a failed assertion here keeps the test body from running.
    void SetUp() override
    {
        path = folder.path("project.db");
        polygons.setDatabasePath(path);
        repository.setDatabasePath(path);
        DB::MainDB db(path, DB::SQLite::ReadWrite);
        ASSERT_FALSE(db.hasErrors());
    }

    TempFolder folder;
    std::string path;
    // Declared before repository, which takes its address, so that it is built first and destroyed
    // last.
    Domain::PolygonRepository polygons;
    Domain::OBNRepository repository{&polygons};
};

TEST_F(OBNRepositoryTest, NodeSetsAreReplacedAndLoadSorted)
{
    PreplotOBNNodeVec empty;
    // Saving no nodes still records a set. That differs from a sub type that was not saved, for
    // which the load at the end of this test fails.
    ASSERT_TRUE(repository.saveNodeSets(1, empty, 0));
    EXPECT_TRUE(repository.hasNodeSets(1, 0));
    // Starts with three elements to show that a successful load replaces the vector's content
    // instead of appending.
    PreplotOBNNodeVec loaded(3);
    EXPECT_TRUE(repository.loadNodeSets(1, loaded, 0));
    EXPECT_TRUE(loaded.empty());

    // Loading sorts by line, then by number, whatever the saving order: 1/2, 1/3, 2/0.5, 2/1. The
    // value 0.5 shows that fractions count in the sort.
    PreplotOBNNodeVec nodes = {node(2, 1), node(1, 3), node(1, 2), node(2, 0.5)};
    ASSERT_TRUE(repository.saveNodeSets(1, nodes, 0));
    EXPECT_EQ(scalar(path, "select count(*) from obn_node_set"), 1);
    const int setId = scalar(path, "select id from obn_node_set");
    for (const PreplotOBNNode& n : nodes) {
        EXPECT_EQ(n.node_set_id, setId);
        EXPECT_EQ(n.id, 55);
    }
    ASSERT_TRUE(repository.loadNodeSets(1, loaded, 0));
    ASSERT_EQ(loaded.size(), 4u);
    const double expected[][2] = {{1, 2}, {1, 3}, {2, 0.5}, {2, 1}};
    for (std::size_t i = 0; i < loaded.size(); ++i) {
        EXPECT_EQ(loaded[i].line_num, expected[i][0]);
        EXPECT_EQ(loaded[i].num, expected[i][1]);
    }
    EXPECT_FALSE(repository.loadNodeSets(1, loaded, 1));
}

TEST_F(OBNRepositoryTest, DeleteAndCopyNodeSets)
{
    PreplotOBNNodeVec nodes = {node(1, 1), node(1, 2)};
    // Two versions with two sub types of two nodes make eight rows, so deleting version 1 must
    // leave four.
    for (int version : {1, 2})
        for (int subType : {0, 1})
            ASSERT_TRUE(repository.saveNodeSets(version, nodes, subType));
    ASSERT_TRUE(repository.deleteNodeSets(1));
    EXPECT_FALSE(repository.hasNodeSets(1, 0));
    EXPECT_FALSE(repository.hasNodeSets(1, 1));
    EXPECT_EQ(scalar(path, "select count(*) from obn_node"), 4);

    ASSERT_TRUE(repository.copyNodeSets(2, 3));
    PreplotOBNNodeVec copied;
    ASSERT_TRUE(repository.loadNodeSets(3, copied, 1));
    EXPECT_EQ(copied.size(), 2u);
    // Version 1 was deleted above, so this copy has nothing to bring. It still succeeds and
    // overwrites both sub types of version 3 with empty sets.
    ASSERT_TRUE(repository.copyNodeSets(1, 3));
    EXPECT_TRUE(repository.loadNodeSets(3, copied, 0));
    EXPECT_TRUE(copied.empty()) << "a source without sets gives empty sets";
    EXPECT_TRUE(repository.hasNodeSets(3, 1));
}

TEST_F(OBNRepositoryTest, FailedNodeLeavesTheStoredSetAsBefore)
{
    PreplotOBNNodeVec nodes = {node(1, 1), node(1, 2)};
    ASSERT_TRUE(repository.saveNodeSets(1, nodes, 0));
    const std::vector<std::string> before = rows(path, "select * from obn_node");
    // The trigger refuses the middle node of the replacement, so the save breaks off partway. The
    // old rows must then be back with their ids, which the comparison of whole rows covers.
    execute(path, "create trigger refuse_node before insert on obn_node when new.num = 7 "
                  "begin select raise(abort, 'refused'); end;");
    PreplotOBNNodeVec replacement = {node(5, 6), node(5, 7), node(5, 8)};
    EXPECT_FALSE(repository.saveNodeSets(1, replacement, 0));
    EXPECT_EQ(rows(path, "select * from obn_node"), before);
    EXPECT_EQ(scalar(path, "select count(*) from obn_node_set"), 1);
}

// On a lent connection the repositories read what they wrote inside its
// transaction, which the file holds only when committed; once the
// transaction is gone, they fail instead of writing on their own.
TEST_F(OBNRepositoryTest, LentConnectionWritesInItsTransaction)
{
    PreplotOBNNodeVec nodes = {node(1, 1), node(1, 2)};
    ASSERT_TRUE(repository.saveNodeSets(1, nodes, 0));
    const std::vector<std::string> before = rows(path, "select * from obn_node");
    // Rolling back comes first because it leaves the file as it was, so "before" still holds when
    // the committing pass starts.
    for (bool commit : {false, true}) {
        SCOPED_TRACE(commit ? "committed" : "rolled back");
        auto db = std::make_shared<DB::MainDB>(path, DB::SQLite::ReadWrite);
        // Declared after db, so it is destroyed before the connection it refers to.
        auto transaction = std::make_unique<DB::SQLiteTransaction>(*db->connection());
        repository.useConnection(db);
        polygons.useConnection(db);
        PreplotOBNNodeVec renumbered = {node(3, 1), node(3, 2), node(3, 3)};
        ASSERT_TRUE(repository.saveNodeSets(1, renumbered, 0));
        ASSERT_TRUE(repository.saveNodeSets(1, renumbered, 1));
        PreplotOBNNodeVec seen;
        ASSERT_TRUE(repository.loadNodeSets(1, seen, 1));
        EXPECT_EQ(seen.size(), 3u);
        EXPECT_EQ(rows(path, "select * from obn_node"), before) << "another connection sees the old rows";
        if (commit)
            transaction->commit();
        else
            transaction->rollback();
        // The transaction is over: nothing runs on the connection by itself.
        EXPECT_FALSE(repository.saveNodeSets(2, renumbered, 0));
        // False even in the committed pass, where the set does exist: on a lent connection without
        // a transaction the answer means failure, not absence.
        EXPECT_FALSE(repository.hasNodeSets(1, 1));
        // Null ends the loan, and the repository works on its own path again. The checks below
        // therefore read what the file really holds.
        repository.useConnection(nullptr);
        polygons.useConnection(nullptr);
        EXPECT_FALSE(repository.hasNodeSets(2, 0));
        EXPECT_EQ(repository.hasNodeSets(1, 1), commit);
        if (!commit) {
            EXPECT_EQ(rows(path, "select * from obn_node"), before);
        }
    }
    // Three nodes in each of two sub types. The original two were replaced, and the refused save
    // to version 2 added none.
    EXPECT_EQ(scalar(path, "select count(*) from obn_node"), 6);
}

TEST_F(OBNRepositoryTest, DetoursLoadByInlineDistanceWithTheirCircles)
{
    std::vector<Domain::NodeDetourOptions> options(3);
    const double distances[] = {300, 100, 200};
    // The index is worked into the line number, the circle count and the centres, so a loaded
    // entry can be traced to its source. Sorted by distance, the sources come back as 1, 2, 0.
    for (int i = 0; i < 3; ++i) {
        options[i].inline_dist = distances[i];
        options[i].mode = Domain::DETOUR_MODE_RADIAL;
        options[i].line_num = 10 + i;
        for (int c = 0; c < i + 1; ++c) {
            circle_struct circle;
            circle.centre = coord_struct(1000 * i + c, 50);
            circle.radius = 100 + c;
            // Counts down (5, 4, 3), so sorting circles by this value would reverse them. The
            // checks below expect the order in which they were added.
            circle.order_num = 5 - c;
            options[i].circles.push_back(circle);
        }
    }
    ASSERT_TRUE(repository.saveDetourOptions(options));
    EXPECT_NE(options[0].id, 0);

    std::vector<Domain::NodeDetourOptions> loaded;
    ASSERT_TRUE(repository.loadDetourOptions(loaded));
    ASSERT_EQ(loaded.size(), 3u);
    EXPECT_EQ(loaded[0].inline_dist, 100);
    EXPECT_EQ(loaded[2].inline_dist, 300);
    const Domain::NodeDetourOptions& third = loaded[1];
    EXPECT_EQ(third.line_num, 12);
    ASSERT_EQ(third.circles.size(), 3u);
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(third.circles[c].centre.x, 2000 + c);
        EXPECT_EQ(third.circles[c].radius, 100 + c);
        EXPECT_EQ(third.circles[c].order_num, 5 - c);
    }
    // This column holds the position in the list, not the caller's 5, 4, 3, although loading
    // returns those values. The filter picks the circles of source index 2.
    EXPECT_EQ(rows(path, "select order_num from preplot_circle where centre_E >= 2000 order by id"),
              (std::vector<std::string>{"0", "1", "2"}));
    EXPECT_EQ(loaded[0].low_num, NULL_VALUE);

    std::vector<Domain::NodeDetourOptions> none;
    // Saving an empty list clears the options together with their circles and the rows linking the
    // two.
    ASSERT_TRUE(repository.saveDetourOptions(none));
    for (const char* table : {"obn_node_detour_options", "preplot_circle", "obn_node_detour_circle"})
        EXPECT_EQ(scalar(path, std::string("select count(*) from ") + table), 0) << table;
}

TEST_F(OBNRepositoryTest, InfillLineSetsReplaceTheVersionsInfillPolygons)
{
    std::vector<InfillLinesSet> sets = {infillSet(45, 100), infillSet(90, 200)};
    ASSERT_TRUE(repository.saveInfillLineSets(1, sets));
    std::vector<InfillLinesSet> other = {infillSet(10, 10)};
    ASSERT_TRUE(repository.saveInfillLineSets(2, other));
    // An infill polygon saved without a line set. Loading ignores it, but the next save of version
    // 1's sets must remove it.
    PreplotPolygon stray = infillSet(0, 5).polygon;
    ASSERT_TRUE(polygons.savePolygon(1, stray));
    PreplotPolygon survey;
    survey.type = POLYGON_TYPE_SURVEY;
    survey.addNode(1, 1);
    ASSERT_TRUE(polygons.savePolygon(1, survey));

    std::vector<InfillLinesSet> loaded;
    ASSERT_TRUE(repository.loadInfillLineSets(1, loaded));
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_TRUE(loaded[0] == sets[0]);
    EXPECT_TRUE(loaded[1] == sets[1]);

    std::vector<InfillLinesSet> one = {infillSet(30, 50)};
    // Version 1 now has three infill polygons, two linked and one stray, and one must remain. Its
    // survey polygon and version 2's infill polygon are outside the replacement.
    ASSERT_TRUE(repository.saveInfillLineSets(1, one));
    EXPECT_EQ(scalar(path, "select count(*) from preplot_polygon where version=1 and type=8"), 1)
        << "the unlinked infill polygon went too";
    EXPECT_EQ(scalar(path, "select count(*) from preplot_polygon where version=1 and type=2"), 1);
    EXPECT_EQ(scalar(path, "select count(*) from preplot_polygon where version=2 and type=8"), 1);

    ASSERT_TRUE(repository.copyInfillLineSets(1, 3));
    ASSERT_TRUE(repository.loadInfillLineSets(3, loaded));
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_TRUE(loaded[0] == one[0]);
}

TEST_F(OBNRepositoryTest, SetWithoutItsPolygonIsLeftOut)
{
    std::vector<InfillLinesSet> sets = {infillSet(45, 100), infillSet(90, 200)};
    ASSERT_TRUE(repository.saveInfillLineSets(1, sets));
    // Removes just the link, leaving the set's own row in place. Loading then skips that set and
    // still succeeds, returning the one with azimuth 90. The id used here was filled in by the
    // save.
    execute(path, "delete from infill_lines_polygon where infill_lines_set_id = " + std::to_string(sets[0].id));
    std::vector<InfillLinesSet> loaded;
    ASSERT_TRUE(repository.loadInfillLineSets(1, loaded));
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0].parms.line_azimuth_deg, 90);
}

TEST_F(OBNRepositoryTest, UnopenableDatabaseLeavesOutputsAlone)
{
    Domain::OBNRepository missing(&polygons);
    missing.setDatabasePath(folder.path("missing.db"));
    PreplotOBNNodeVec nodes = {node(1, 1)};
    // A failed load keeps the caller's node, unlike a successful load of an empty set, which
    // clears the vector. Callers must check the result before using the output.
    EXPECT_FALSE(missing.loadNodeSets(1, nodes, 0));
    EXPECT_EQ(nodes.size(), 1u);
    EXPECT_FALSE(missing.hasNodeSets(1, 0));
}

}  // namespace
