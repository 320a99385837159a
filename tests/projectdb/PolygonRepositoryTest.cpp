/*
 * Drives the polygon repository against a real SQLite file in each test's own folder, then checks
 * the outcome twice: through the repository's own loads and through direct SQL on the tables.
 * SetUp opens the database once before a test body runs, because the row counts and the triggers
 * need the tables to exist. Failures are provoked by triggers that abort one insert in the middle
 * of a save, which shows that the earlier deletes and inserts of that save are undone too. Squares
 * of different sizes serve as marks: the x of node 1 tells which polygon came back.
 */
#include "projectdb/PolygonRepository.h"

#include "ProjectDbTestSupport.h"

#include <gtest/gtest.h>

namespace {

using ProjectDbTest::execute;
using ProjectDbTest::rows;
using ProjectDbTest::scalar;
using TestSupport::TempFolder;

// Builds the corners (0,0), (size,0), (size,size), (0,size). Node 0 also carries the bin values 1,
// 1, so a load can show that they survive storage. Resetting the adjusted nodes at the end makes
// both lists equal, so the polygon counts as not adjusted until a test moves an adjusted node.
PreplotPolygon square(double size, int type, const std::string& file = "", int idx = 0)
{
    PreplotPolygon polygon;
    polygon.type = type;
    polygon.file_path = file;
    polygon.idx = idx;
    polygon.addNode(poly_node_struct(0, 0, 1, 1));
    polygon.addNode(size, 0);
    polygon.addNode(size, size);
    polygon.addNode(0, size);
    polygon.resetAdjustedNodes();
    return polygon;
}

class PolygonRepositoryTest : public ::testing::Test {
protected:
    // The connection is local and closes when SetUp ends, so the repository opens the file without
    // a second writer beside it. A failed assertion here makes the test body be skipped.
    void SetUp() override
    {
        path = folder.path("project.db");
        repository.setDatabasePath(path);
        DB::MainDB db(path, DB::SQLite::ReadWrite);
        ASSERT_FALSE(db.hasErrors());
    }

    int polygonRows() { return scalar(path, "select count(*) from preplot_polygon"); }

    TempFolder folder;
    std::string path;
    Domain::PolygonRepository repository;
};

// Saving a polygon without nodes reports success, yet it must not act as a replacement: the stored
// survey polygon of the same version and type keeps its row.
TEST_F(PolygonRepositoryTest, PolygonWithoutNodesWritesAndDeletesNothing)
{
    PreplotPolygon stored = square(10, POLYGON_TYPE_SURVEY);
    ASSERT_TRUE(repository.savePolygon(1, stored));
    PreplotPolygon empty;
    empty.type = POLYGON_TYPE_SURVEY;
    EXPECT_TRUE(repository.savePolygon(1, empty));
    EXPECT_EQ(polygonRows(), 1);
}

// Sub type 0 is the row in use and sub type 1 holds the original nodes, written only when the
// adjusted nodes differ. A save replaces what was there: the second one frees id 1, writes the
// original as id 1 and the adjusted nodes as id 2.
TEST_F(PolygonRepositoryTest, AdjustedPolygonIsStoredTwiceAndLoadsBack)
{
    PreplotPolygon polygon = square(10, POLYGON_TYPE_SURVEY);
    // A shift of 1e-11 is below the 1e-10 tolerance, so the two lists still count as equal and one
    // row is enough.
    polygon.adjusted_nodes[2].x += 1e-11;
    ASSERT_TRUE(repository.savePolygon(1, polygon));
    EXPECT_EQ(rows(path, "select sub_type from preplot_polygon"), std::vector<std::string>{"0"})
        << "equal within 1e-10: one row";

    polygon.adjusted_nodes[2].x = 12;
    ASSERT_TRUE(repository.savePolygon(1, polygon));
    EXPECT_EQ(rows(path, "select id, sub_type from preplot_polygon order by id"),
              (std::vector<std::string>{"1|1", "2|0"}))
        << "integer primary key: the freed highest id is given again";
    // After the save the caller's polygon describes the row of the original nodes, id 1, whereas a
    // load reports the row in use, id 2.
    EXPECT_EQ(polygon.sub_type, 1);
    EXPECT_EQ(polygon.id, 1);
    EXPECT_EQ(polygon.version, 1);

    PreplotPolygon loaded;
    ASSERT_TRUE(repository.loadPolygon(1, POLYGON_TYPE_SURVEY, loaded));
    ASSERT_EQ(loaded.numNodes(), 4);
    // The load joins both rows into one polygon: 10 comes from the original row and 12 from the
    // adjusted one.
    EXPECT_EQ(loaded.nodes[2].x, 10);
    EXPECT_EQ(loaded.adjusted_nodes[2].x, 12);
    EXPECT_EQ(loaded.nodes[0].i, 1);
    EXPECT_EQ(loaded.id, 2) << "the row in use";
}

// What counts as the same polygon depends on its kind. An exclusion polygon is matched by its file
// path and a manual exclusion by its idx, while the kept sub type is added without replacing
// anything. The row count therefore goes 1, then 3 with idx 0 and 1, then 5 after the same kept
// polygon is saved twice.
TEST_F(PolygonRepositoryTest, IdentityDecidesWhatASaveReplaces)
{
    PreplotPolygon fromFile = square(10, POLYGON_TYPE_EXCLUSION, "/data/o'brien's.txt");
    ASSERT_TRUE(repository.savePolygon(1, fromFile));
    ASSERT_TRUE(repository.savePolygon(1, fromFile));
    EXPECT_EQ(polygonRows(), 1);

    PreplotPolygon a = square(10, POLYGON_TYPE_MANUAL_EXCLUSION, "", 0);
    PreplotPolygon b = square(20, POLYGON_TYPE_MANUAL_EXCLUSION, "", 1);
    ASSERT_TRUE(repository.savePolygon(1, a));
    ASSERT_TRUE(repository.savePolygon(1, b));
    EXPECT_EQ(polygonRows(), 3);

    PreplotPolygon kept = square(5, POLYGON_TYPE_MANUAL_EXCLUSION, "", 7);
    kept.sub_type = POLYGON_SUB_TYPE_KEPT;
    ASSERT_TRUE(repository.savePolygon(1, kept));
    ASSERT_TRUE(repository.savePolygon(1, kept));
    EXPECT_EQ(polygonRows(), 5) << "sub type 2 is stored each time";

    PreplotPolygon loaded;
    ASSERT_TRUE(repository.loadPolygonByFile(1, POLYGON_TYPE_EXCLUSION, "/data/o'brien's.txt", loaded));
    EXPECT_EQ(loaded.file_path, "/data/o'brien's.txt");
    EXPECT_TRUE(repository.existsByFile(1, POLYGON_TYPE_EXCLUSION, "/data/o'brien's.txt"));
    // This is the path up to its first apostrophe. A match would mean that the quote had ended the
    // text in the query instead of being part of the path.
    EXPECT_FALSE(repository.existsByFile(1, POLYGON_TYPE_EXCLUSION, "/data/o"));
    ASSERT_TRUE(repository.deleteByFile(1, POLYGON_TYPE_EXCLUSION, "/data/o'brien's.txt"));
    EXPECT_FALSE(repository.existsByType(1, POLYGON_TYPE_EXCLUSION));
}

// An offset of 100 at azimuth 90 points due east, so it adds 100 to x. The returned polygon has
// 110 and 112, while the tables keep 10 and 12. Both starting states must end alike, so a save has
// to take an applied offset off before it writes and put it on before it returns.
TEST_F(PolygonRepositoryTest, SurveyOffsetIsNeverStoredAndIsAppliedOnReturn)
{
    for (bool applied : {true, false}) {
        SCOPED_TRACE(applied ? "applied" : "not applied");
        PreplotPolygon polygon = square(10, POLYGON_TYPE_SURVEY);
        polygon.adjusted_nodes[2].x = 12;
        polygon.offset_distance = 100;
        polygon.offset_azimuth = 90;
        if (applied)
            polygon.applySurveyOffset();
        ASSERT_TRUE(repository.savePolygon(1, polygon));
        EXPECT_TRUE(polygon.offset_applied);
        EXPECT_NEAR(polygon.nodes[1].x, 110, 1e-9) << "shifted once, whatever the state it came in";
        EXPECT_NEAR(polygon.adjusted_nodes[2].x, 112, 1e-9);
        // Ordering by polygon id puts the original row first and the adjusted one second. Node 1
        // is equal in both and node 2 differs. Two rows in the second pass also show that it
        // replaced those of the first.
        EXPECT_EQ(rows(path, "select E from preplot_polygon_node where idx=1 order by preplot_polygon_id"),
                  (std::vector<std::string>{"10.0", "10.0"}));
        EXPECT_EQ(rows(path, "select E from preplot_polygon_node where idx=2 order by preplot_polygon_id"),
                  (std::vector<std::string>{"10.0", "12.0"}));
    }
}

TEST_F(PolygonRepositoryTest, NoMatchLeavesThePolygonUntouched)
{
    // savePolygon changes its argument and so needs an object it can refer to; a plain temporary
    // would not bind. Dereferencing the unique_ptr gives one that lives until the statement ends.
    ASSERT_TRUE(repository.savePolygon(1, *std::make_unique<PreplotPolygon>(square(10, POLYGON_TYPE_SURVEY))));
    PreplotPolygon polygon = square(3, POLYGON_TYPE_SURVEY);
    // With this id, a load that read nodes by the polygon's own id after finding no row would
    // bring in the square of size 10. The x of 3 checked below rules that out.
    polygon.id = 1;  // the stored polygon's id
    EXPECT_FALSE(repository.loadPolygon(2, POLYGON_TYPE_SURVEY, polygon));
    EXPECT_EQ(polygon.nodes[1].x, 3) << "no nodes of another polygon";
    EXPECT_FALSE(repository.loadPolygonByFile(1, POLYGON_TYPE_SURVEY, "x", polygon));
    EXPECT_FALSE(repository.loadPolygonById(99, polygon));
    EXPECT_EQ(polygon.numNodes(), 4);
}

// The trigger lets nodes 0 to 2 of the replacement in and aborts on idx 3, after the old polygon
// has already given way. The whole save must be undone, and the caller's id of 77 must not change
// to that of a row that no longer exists.
TEST_F(PolygonRepositoryTest, FailedNodeLeavesTheStoredPolygonAsBefore)
{
    PreplotPolygon polygon = square(10, POLYGON_TYPE_SURVEY);
    ASSERT_TRUE(repository.savePolygon(1, polygon));
    const std::vector<std::string> before = rows(path, "select * from preplot_polygon_node");
    execute(path, "create trigger refuse_node before insert on preplot_polygon_node when new.idx = 3 "
                  "begin select raise(abort, 'refused'); end;");
    PreplotPolygon replacement = square(50, POLYGON_TYPE_SURVEY);
    replacement.id = 77;
    replacement.offset_distance = 5;
    EXPECT_FALSE(repository.savePolygon(1, replacement));
    EXPECT_EQ(replacement.id, 77);
    EXPECT_TRUE(replacement.offset_applied) << "the offset is applied on return also after a failed write";
    EXPECT_NEAR(replacement.nodes[1].y, 5, 1e-9);
    EXPECT_EQ(rows(path, "select * from preplot_polygon_node"), before);
    EXPECT_EQ(rows(path, "select id from preplot_polygon"), std::vector<std::string>{"1"});
}

// Two squares give two links and eight nodes. Deleting one polygon by id leaves one link and four
// nodes, and deleting by type clears the rest. The type asked for is the exclusion set's, because
// saving a set gives its polygons that type whatever they had before.
TEST_F(PolygonRepositoryTest, DeletionsTakeNodesAndLinksWithThem)
{
    PreplotExclusionSet set;
    set.file_path = "/data/zones.shp";
    set.polygons = {square(1, POLYGON_TYPE_EXCLUSION), square(2, POLYGON_TYPE_EXCLUSION)};
    ASSERT_TRUE(repository.saveExclusionSet(1, set));
    ASSERT_TRUE(repository.deleteById(set.polygons[0].id));
    EXPECT_EQ(scalar(path, "select count(*) from preplot_exclusion_polygon"), 1);
    EXPECT_EQ(scalar(path, "select count(*) from preplot_polygon_node"), 4);
    ASSERT_TRUE(repository.deleteByType(1, POLYGON_TYPE_EXCLUSION_SET));
    EXPECT_EQ(scalar(path, "select count(*) from preplot_exclusion_polygon"), 0);
    EXPECT_EQ(scalar(path, "select count(*) from preplot_polygon_node"), 0);
}

// The same file may have a set in more than one version. Three polygons in version 1 and two in
// version 2 make five, and saving version 2 again replaces its own two, so the count stays five.
TEST_F(PolygonRepositoryTest, ExclusionSetsAreKeyedByVersionAndFile)
{
    PreplotExclusionSet v1;
    v1.file_path = "/data/o'zones.shp";
    v1.polygons = {square(1, 0), square(2, 0), square(3, 0)};
    PreplotExclusionSet v2 = v1;
    v2.polygons.pop_back();
    ASSERT_TRUE(repository.saveExclusionSet(1, v1));
    ASSERT_TRUE(repository.saveExclusionSet(2, v2));
    ASSERT_TRUE(repository.saveExclusionSet(2, v2));
    EXPECT_EQ(v1.polygons[0].type, POLYGON_TYPE_EXCLUSION_SET);
    EXPECT_EQ(scalar(path, "select count(*) from preplot_exclusion_set"), 2);
    EXPECT_EQ(polygonRows(), 5);

    PreplotExclusionSet loaded;
    // The seven leftover polygons must be replaced by the three loaded ones, not added to.
    loaded.polygons.resize(7);
    ASSERT_TRUE(repository.loadExclusionSet(1, "/data/o'zones.shp", loaded));
    ASSERT_EQ(loaded.polygons.size(), 3u);
    EXPECT_EQ(loaded.version, 1);
    EXPECT_EQ(loaded.polygons[2].nodes[1].x, 3);
    EXPECT_TRUE(repository.hasExclusionSet(2, "/data/o'zones.shp"));
    EXPECT_FALSE(repository.hasExclusionSet(3, "/data/o'zones.shp"));
    EXPECT_FALSE(repository.loadExclusionSet(3, "/data/o'zones.shp", loaded));

    ASSERT_TRUE(repository.deleteExclusionSet(2, "/data/o'zones.shp"));
    EXPECT_TRUE(repository.hasExclusionSet(1, "/data/o'zones.shp"));
    EXPECT_EQ(polygonRows(), 3);
}

// The stored set has a single link with idx 0, so the trigger strikes at the replacement's second
// polygon, when its first is already written. The old square of size 1 must come back, not the new
// one of size 5.
TEST_F(PolygonRepositoryTest, FailedExclusionPolygonKeepsTheOldSet)
{
    PreplotExclusionSet set;
    set.file_path = "/data/zones.shp";
    set.polygons = {square(1, 0)};
    ASSERT_TRUE(repository.saveExclusionSet(1, set));
    execute(path, "create trigger refuse_link before insert on preplot_exclusion_polygon when new.idx = 1 "
                  "begin select raise(abort, 'refused'); end;");
    PreplotExclusionSet replacement = set;
    replacement.polygons = {square(5, 0), square(6, 0)};
    EXPECT_FALSE(repository.saveExclusionSet(1, replacement));
    PreplotExclusionSet loaded;
    ASSERT_TRUE(repository.loadExclusionSet(1, "/data/zones.shp", loaded));
    ASSERT_EQ(loaded.polygons.size(), 1u);
    EXPECT_EQ(loaded.polygons[0].nodes[1].x, 1);
}

// Three polygons make four rows, since b is adjusted and takes two. The copy must reproduce them
// in id order, each joined to nodes of its own. The kept polygon c shares idx 0 with a and still
// has a separate row.
TEST_F(PolygonRepositoryTest, CopyKeepsEveryRowWithItsOwnNodes)
{
    PreplotPolygon a = square(10, POLYGON_TYPE_MANUAL_EXCLUSION, "", 0);
    PreplotPolygon b = square(20, POLYGON_TYPE_MANUAL_EXCLUSION, "", 1);
    b.adjusted_nodes[1].x = 25;
    PreplotPolygon c = square(30, POLYGON_TYPE_MANUAL_EXCLUSION, "", 0);
    c.sub_type = POLYGON_SUB_TYPE_KEPT;
    for (PreplotPolygon* p : {&a, &b, &c})
        ASSERT_TRUE(repository.savePolygon(1, *p));
    ASSERT_TRUE(repository.savePolygon(2, *std::make_unique<PreplotPolygon>(square(99, POLYGON_TYPE_MANUAL_EXCLUSION))));

    // Version 3 has no polygons. Copying from it succeeds and leaves the target's own polygon in
    // place, whereas the copy from version 1 below replaces that polygon.
    ASSERT_TRUE(repository.copyPolygons(3, 2, POLYGON_TYPE_MANUAL_EXCLUSION)) << "empty source";
    EXPECT_EQ(scalar(path, "select count(*) from preplot_polygon where version=2"), 1);

    ASSERT_TRUE(repository.copyPolygons(1, 2, POLYGON_TYPE_MANUAL_EXCLUSION));
    // The largest E shows which nodes a row owns: 20 for b's original and 25 for its adjusted
    // nodes. The inner join drops a polygon without nodes, so a copy that missed them would come
    // out shorter.
    const std::string summary = "select p.idx, p.sub_type, max(n.E) from preplot_polygon p join preplot_polygon_node n "
                                "on n.preplot_polygon_id = p.id where p.version=%d group by p.id order by p.id";
    auto of = [&](int version) {
        std::string sql = summary;
        sql.replace(sql.find("%d"), 2, std::to_string(version));
        return rows(path, sql);
    };
    EXPECT_EQ(of(2), of(1));
    EXPECT_EQ(of(2), (std::vector<std::string>{"0|0|10.0", "1|1|20.0", "1|0|25.0", "0|2|30.0"}));

    PreplotPolygonVec kept;
    ASSERT_TRUE(repository.loadPolygons(2, POLYGON_TYPE_MANUAL_EXCLUSION, POLYGON_SUB_TYPE_KEPT, kept));
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].nodes[2].y, 30);
}

}  // namespace
