/*
 * Runs the data access objects that DB::MainDB exposes against a real database file. The tests
 * fill entities, pass them to a DAO and then look at the outcome from two sides: raw SQL over a
 * second connection shows what was stored, and a select through the same DAO shows what the
 * program gets back. The fixture gives each test its own new file, so row ids start at 1 and
 * several checks name that id directly. Some tests plant a trigger that refuses chosen rows, to
 * see that a failed list leaves no rows and no open transaction behind.
 */
#include "projectdb/MainDB.h"

#include "ProjectDbTestSupport.h"

#include <gtest/gtest.h>

namespace {

using ProjectDbTest::execute;
using ProjectDbTest::rows;
using ProjectDbTest::scalar;
using TestSupport::TempFolder;

class ProjectDaosTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        path = folder.path("project.db");
        db = std::make_unique<DB::MainDB>(path, DB::SQLite::ReadWrite);
        // A fatal failure in SetUp keeps the test body from running, so the bodies use db without
        // testing it.
        ASSERT_FALSE(db->hasErrors());
    }

    TempFolder folder;
    std::string path;
    // Declared after folder and therefore destroyed before it: the connection goes away while the
    // folder object still exists.
    std::unique_ptr<DB::MainDB> db;
};

// The lengths carry more than two decimals on purpose, so that rounding on storage shows:
// 1234.5649 becomes 1234.56 and 2.125 becomes 2.13.
PreplotLine sampleLine()
{
    PreplotLine line;
    line.version = 2;
    line.num = 1001;
    line.name = "L1001";
    line.suffix = "A";
    line.total_grid_len = 1234.5649;
    line.total_ellip_len = 2.125;
    line.reversed = true;
    line.type = LINE_TYPE_CMP;
    line.sub_type = 1;
    return line;
}

TEST_F(ProjectDaosTest, LineIsStoredRoundedWithItsIdWrittenBack)
{
    PreplotLine line = sampleLine();
    // The second argument asks for the new row id to be written into the entity; without it the id
    // stays at 0, as the second insert shows.
    ASSERT_TRUE(db->preplotLineDao->insert(line, true));
    EXPECT_EQ(line.id, 1);
    PreplotLine second = sampleLine();
    ASSERT_TRUE(db->preplotLineDao->insert(second));
    EXPECT_EQ(second.id, 0) << "no write-back without the flag";

    // Raw SQL proves that the rounding happens on storage and not on reading. 2.125 is exact in
    // binary, so it is a true tie, and the expected 2.13 fixes that ties go up here; rounding half
    // to even would give 2.12.
    EXPECT_EQ(rows(path, "select total_grid_len, total_ellip_len, reversed from preplot_line where id=1"),
              std::vector<std::string>{"1234.56|2.13|1"});
    PreplotLine read;
    ASSERT_TRUE(db->preplotLineDao->selectOne(read, DB::IdFilter(1)));
    EXPECT_EQ(read.name, "L1001");
    EXPECT_EQ(read.suffix, "A");
    // Exact comparison is right here: the value read must be the very double that the literal
    // 1234.56 denotes.
    EXPECT_EQ(read.total_grid_len, 1234.56);
    EXPECT_TRUE(read.reversed);
    EXPECT_EQ(read.type, LINE_TYPE_CMP);
    EXPECT_EQ(read.sub_type, 1);
    EXPECT_EQ(read.version, 2);
}

TEST_F(ProjectDaosTest, SegmentColumnsJ1AndI2AreCrossedAndLengthsRoundedToThreeDecimals)
{
    PreplotLine line = sampleLine();
    ASSERT_TRUE(db->preplotLineDao->insert(line, true));
    PreplotLineSegment segment;
    segment.preplot_line_id = line.id;
    // The shot point numbers keep all five decimals, unlike the coordinates and the grid length,
    // which are cut to three.
    segment.fsp = 1001.12345;
    segment.lsp = 1200.98765;
    segment.E1 = 500000.12345;
    segment.N1 = 6000000.0005;
    // Four different values, so that any exchange between the columns can be seen.
    segment.I1 = 1;
    segment.J1 = 2;
    segment.I2 = 3;
    segment.J2 = 4;
    segment.grid_len = 1000.00049;
    segment.grid_az = 0.7853981634;
    segment.for_az = 0.7853981634;
    segment.back_az = 3.9269908170;
    ASSERT_TRUE(db->preplotLineSegmentDao->insertAll({segment}));

    // J1 = 2 is found in column I2 and I2 = 3 in column J1, hence 1, 3, 2, 4. The DAO crosses them
    // again on reading, so raw SQL on this table has to allow for the exchange, and changing only
    // one direction would swap the values of stored files.
    EXPECT_EQ(rows(path, "select I1, J1, I2, J2 from preplot_line_segment"), std::vector<std::string>{"1.0|3.0|2.0|4.0"});
    // Worked values: 500000.12345 gives 500000.123, 6000000.0005 goes up to 6000000.001, and
    // 1000.00049 falls to 1000.0.
    EXPECT_EQ(rows(path, "select fsp, lsp, E1, N1, grid_len from preplot_line_segment"),
              std::vector<std::string>{"1001.12345|1200.98765|500000.123|6000000.001|1000.0"});

    std::vector<PreplotLineSegment> read;
    ASSERT_TRUE(db->preplotLineSegmentDao->selectAll(read, DB::PreplotLineSegmentFilter(line.id)));
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].I1, 1);
    EXPECT_EQ(read[0].J1, 2);
    EXPECT_EQ(read[0].I2, 3);
    EXPECT_EQ(read[0].J2, 4);
    EXPECT_EQ(read[0].fsp, 1001.12345);
    // Azimuths in radians keep their value: rounded to three decimals, an
    // extension of 1000 m along the grid azimuth would miss the line by 0.4 m.
    EXPECT_EQ(read[0].grid_az, 0.7853981634);
    EXPECT_EQ(read[0].for_az, 0.7853981634);
    EXPECT_EQ(read[0].back_az, 3.9269908170);
}

TEST_F(ProjectDaosTest, InsertAllWritesNoIdsBack)
{
    PreplotOBNNodeSet set;
    set.version = 1;
    ASSERT_TRUE(db->preplotOBNNodeSetDao->insert(set, true));
    std::vector<PreplotOBNNode> nodes(5);
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        nodes[i].node_set_id = set.id;
        // Numbers run 5, 4, 3, 2, 1, against the order of insertion, so the sorted select below
        // must return the list reversed. i stays below 5, so the unsigned subtraction cannot wrap.
        nodes[i].num = static_cast<double>(5 - i);
        nodes[i].cable_start = i == 0;
    }
    ASSERT_TRUE(db->preplotOBNNodeDao->insertAll(nodes));
    // A caller that needs the ids after insertAll has to select the rows again or insert them
    // singly with the write-back flag.
    for (const PreplotOBNNode& node : nodes)
        EXPECT_EQ(node.id, 0);
    EXPECT_EQ(rows(path, "select cable_start from obn_node where id=1"), std::vector<std::string>{"1"});

    std::vector<PreplotOBNNode> read;
    ASSERT_TRUE(db->preplotOBNNodeDao->selectAll(read, DB::PreplotOBNNodeFilter(set.id)));
    ASSERT_EQ(read.size(), 5u);
    EXPECT_EQ(read[0].num, 1.0) << "by line_num, num";
    // The node inserted first has number 5 and so sorts last; its flag must have travelled with
    // it.
    EXPECT_TRUE(read[4].cable_start);
}

TEST_F(ProjectDaosTest, SelectsWithoutMatchLeaveEntityUntouchedAndListEmpty)
{
    PreplotPolygon polygon;
    polygon.file_path = "keep";
    // The table is empty, so no id matches. The false result is the only sign of that, since the
    // entity keeps what it held before.
    EXPECT_FALSE(db->preplotPolygonDao->selectOne(polygon, DB::IdFilter(1)));
    EXPECT_EQ(polygon.file_path, "keep");

    std::vector<PreplotPolygon> list(3);
    // The three entries put in beforehand must be gone: selectAll empties the list even when it
    // finds nothing, and an empty result is reported as false.
    EXPECT_FALSE(db->preplotPolygonDao->selectAll(list, DB::PreplotPolygonTypeFilter(1, 2)));
    EXPECT_TRUE(list.empty());
}

TEST_F(ProjectDaosTest, ChangeLogUpdateTouchesOnlyItsKey)
{
    App::ProjectParmChange change;
    change.project_section = App::ProjectSection::Geometry;
    change.version = 1;
    // The apostrophe checks that the name reaches the SQL as a bound value, in the insert, the
    // update and the filter alike.
    change.parm_name = "Line o'direction";
    change.old_val = "10";
    change.new_val = "20";
    change.username = "ann";
    // Dates are day counts with the time as a fraction: 45000.5 is noon on 2023-03-15, and
    // 45001.25 below is six o'clock on the day after.
    change.dt = 45000.5;
    ASSERT_TRUE(db->projectParmChangeDao->insert(change));
    App::ProjectParmChange other = change;
    // Only the version differs, and the insert is accepted, so the version is part of the key.
    other.version = 2;
    ASSERT_TRUE(db->projectParmChangeDao->insert(other));
    EXPECT_FALSE(db->projectParmChangeDao->insert(change)) << "key taken";

    change.old_val = "11";
    change.new_val = "30";
    change.username = "bob";
    change.dt = 45001.25;
    // The update finds its row by the key fields of the entity; the row of version 2 shares
    // section and name and must keep 10, 20 and ann.
    ASSERT_TRUE(db->projectParmChangeDao->update(change));
    EXPECT_EQ(rows(path, "select version, old_val, new_val, username, dt from project_parm_change order by version"),
              (std::vector<std::string>{"1|11|30|bob|2023-03-16 06:00:00.000", "2|10|20|ann|2023-03-15 12:00:00.000"}));

    App::ProjectParmChange read;
    ASSERT_TRUE(db->projectParmChangeDao->selectOne(
        read, DB::ProjectParmChangeFilter(static_cast<int>(App::ProjectSection::Geometry), "Line o'direction", 1)));
    // Compares whole entities, so the date must also survive its way through the stored text.
    EXPECT_EQ(read, change);
}

TEST_F(ProjectDaosTest, FlagsAreStoredAsZeroOrOne)
{
    Domain::PlotBookmark bookmark;
    bookmark.name = "south";
    bookmark.trueScale = false;
    // The four numbers differ so that the raw query can tell them apart: the first argument lands
    // in E_min and the last in N_max.
    bookmark.view = App::MapExtent(1, 2, 3, 4);
    // The id written back here is what the select below looks for, and through the entity read it
    // is also what lets the update find the row.
    ASSERT_TRUE(db->plotBookmarkDao->insert(bookmark, true));
    EXPECT_EQ(rows(path, "select true_scale, E_min, N_max from plot_bookmark"), std::vector<std::string>{"0|1.0|4.0"});
    Domain::PlotBookmark read;
    ASSERT_TRUE(db->plotBookmarkDao->selectOne(read, DB::IdFilter(bookmark.id)));
    EXPECT_FALSE(read.trueScale);
    EXPECT_EQ(read.name, "south");

    read.trueScale = true;
    read.name = "north";
    ASSERT_TRUE(db->plotBookmarkDao->update(read));
    EXPECT_EQ(rows(path, "select name, true_scale from plot_bookmark"), std::vector<std::string>{"north|1"});
}

TEST_F(ProjectDaosTest, FailedRowUndoesTheWholeList)
{
    // The refusal hits the third row, when two have already been accepted. An abort undoes only
    // the statement that raised it, so rows stored by earlier statements vanish only if insertAll
    // rolls back its transaction.
    execute(path, "create trigger refuse_third before insert on preplot_polygon_node when new.idx = 2 "
                  "begin select raise(abort, 'refused'); end;");
    PreplotPolygon polygon;
    ASSERT_TRUE(db->preplotPolygonDao->insert(polygon, true));
    std::vector<PreplotPolygonNode> nodes;
    for (int i = 0; i < 5; ++i)
        nodes.emplace_back(poly_node_struct(i, i), polygon.id, i);
    EXPECT_FALSE(db->preplotPolygonNodeDao->insertAll(nodes));
    EXPECT_EQ(scalar(path, "select count(*) from preplot_polygon_node"), 0);
    // A depth above 0 would mean that the failed call left its transaction open and that later
    // writes would end up inside it.
    EXPECT_EQ(db->connection()->transactionDepth(), 0);

    // Keeps indexes 0 and 1, which the trigger lets through.
    nodes.resize(2);
    EXPECT_TRUE(db->preplotPolygonNodeDao->insertAll(nodes)) << "the connection is usable again";
    EXPECT_EQ(scalar(path, "select count(*) from preplot_polygon_node"), 2);
}

// insertAll binds blocks of rows to one statement and the rest one by one:
// whatever the count, the rows and their ids are those of inserts one at a
// time, in list order, and a refused row in a block or in the rest undoes
// the whole list.
TEST_F(ProjectDaosTest, BlocksOfRowsAreStoredAsRowsOneAtATime)
{
    // Taken from the DAO, so the counts below stay on the edges of a block when its size changes.
    constexpr std::size_t block = DB::PreplotPointDao::INSERT_BLOCK;
    PreplotLine line = sampleLine();
    ASSERT_TRUE(db->preplotLineDao->insert(line, true));
    const std::string one = folder.path("one.db");
    DB::MainDB single(one, DB::SQLite::ReadWrite);
    ASSERT_FALSE(single.hasErrors());
    // The reference file needs the same line under the same id, because the points refer to it and
    // all their columns are compared.
    ASSERT_TRUE(single.preplotLineDao->insert(line, true));
    const char* const select = "select * from preplot_point order by id";
    // The counts cover a single row, one row short of a block, an exact block, one row over, and
    // two blocks with a rest of three. The tables are not emptied between rounds, so each
    // comparison also covers the earlier rows and the ids that follow them.
    for (const std::size_t count : {std::size_t{1}, block - 1, block, block + 1, 2 * block + 3}) {
        SCOPED_TRACE(count);
        std::vector<PreplotPoint> points(count);
        for (std::size_t i = 0; i < count; ++i) {
            points[i].preplot_line_id = line.id;
            points[i].num = 1001.5 + static_cast<double>(i);
            // Zeros, empty names and values that change from row to row are mixed, so a value
            // bound to the wrong row or column of a block shows up.
            points[i].src_id = static_cast<std::int32_t>(i % 3);
            points[i].name = i % 2 == 0 ? "" : "P" + std::to_string(i);
            points[i].E = 500000.125 + static_cast<double>(i);
            points[i].N = 6000000.0 - static_cast<double>(i);
            points[i].lat = 1.0 + 1e-9 * static_cast<double>(i);
            points[i].lon = -0.5;
        }
        ASSERT_TRUE(db->preplotPointDao->insertAll(points));
        for (const PreplotPoint& point : points)
            ASSERT_TRUE(single.preplotPointDao->insert(point));
        EXPECT_EQ(rows(path, select), rows(one, select));
    }
    EXPECT_EQ(db->connection()->transactionDepth(), 0);

    const int stored = scalar(path, "select count(*) from preplot_point");
    execute(path, "create trigger refuse before insert on preplot_point when new.num = 0 "
                  "begin select raise(abort, 'refused'); end;");
    // Of 2 * block + 2 points, index 0 opens the first block, block + 2 lies inside the second,
    // and 2 * block + 1 is the last of the two rows left over.
    for (const std::size_t refused : {std::size_t{0}, block + 2, 2 * block + 1}) {
        SCOPED_TRACE(refused);
        std::vector<PreplotPoint> points(2 * block + 2);
        for (std::size_t i = 0; i < points.size(); ++i) {
            points[i].preplot_line_id = line.id;
            points[i].num = i == refused ? 0.0 : 1.0;
        }
        EXPECT_FALSE(db->preplotPointDao->insertAll(points));
        EXPECT_EQ(scalar(path, "select count(*) from preplot_point"), stored);
        EXPECT_EQ(db->connection()->transactionDepth(), 0);
    }
}

TEST_F(ProjectDaosTest, CountExistsAndDeleteBindTheirValues)
{
    // Pasted into the SQL text, the second path would close its literal and make the condition
    // true for every row, giving a count of 3 instead of 1. Bound as a value it matches only
    // itself.
    for (const char* file : {"/data/o'brien.txt", "/data/x' or '1'='1", "/data/plain.txt"}) {
        PreplotPolygon polygon;
        polygon.version = 1;
        polygon.type = POLYGON_TYPE_EXCLUSION;
        polygon.file_path = file;
        ASSERT_TRUE(db->preplotPolygonDao->insert(polygon));
    }
    const DB::PreplotPolygonTypeAndSubTypeAndFilePathFilter apostrophe(1, POLYGON_TYPE_EXCLUSION, 0,
                                                                       "/data/o'brien.txt");
    EXPECT_EQ(db->preplotPolygonDao->count(apostrophe), 1);
    EXPECT_TRUE(db->preplotPolygonDao->exists(apostrophe));
    EXPECT_EQ(db->preplotPolygonDao->count(DB::PreplotPolygonTypeAndSubTypeAndFilePathFilter(
                  1, POLYGON_TYPE_EXCLUSION, 0, "/data/x' or '1'='1")),
              1);
    EXPECT_TRUE(db->preplotPolygonDao->deleteWhere(apostrophe));
    // The two other rows share version and type with the deleted one, so they remain only if the
    // path takes part in the condition.
    EXPECT_EQ(rows(path, "select file_path from preplot_polygon order by id"),
              (std::vector<std::string>{"/data/x' or '1'='1", "/data/plain.txt"}));
}

}  // namespace
