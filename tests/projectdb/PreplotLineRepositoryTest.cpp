/*
 * Checks how preplot lines, with their segments and points, are written, replaced, loaded and
 * deleted by version in an SQLite file. Two ways of writing are covered: static functions that
 * work on the caller's connection and may sit inside its transaction, and methods that open the
 * file by its path. insertLine has to run before insertPoints, since it gives the line the id that
 * its points are stored under. Triggers that refuse one chosen row show how far a failure is
 * undone in each way.
 */
#include "projectdb/PreplotLineRepository.h"

#include "ProjectDbTestSupport.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <map>

namespace {

using ProjectDbTest::execute;
using ProjectDbTest::rows;
using ProjectDbTest::scalar;
using TestSupport::TempFolder;

// The ids 999 and 77 and the idx 42 are deliberately wrong values, so a test can tell a number
// assigned by the insert from one left alone. Segment i covers 1000 + 100 * i to 99 more, so
// segment 1 runs from 1100 to 1199. Points are numbered from 1000 in steps of 1, 25 apart in E.
PreplotLine makeLine(int num, int type, int subType, int segments, int points)
{
    PreplotLine line;
    line.num = num;
    line.name = "L" + std::to_string(num);
    line.type = type;
    line.sub_type = subType;
    line.id = 999;  // replaced on insert
    for (int i = 0; i < segments; ++i) {
        PreplotLineSegment segment;
        segment.fsp = 1000 + 100 * i;
        segment.lsp = segment.fsp + 99;
        segment.E1 = 500000 + i;
        segment.idx = 42;  // replaced on insert
        segment.preplot_line_id = 77;
        line.segments.push_back(segment);
    }
    for (int i = 0; i < points; ++i) {
        PreplotPoint point;
        point.num = 1000 + i;
        point.E = 500000 + 25.0 * i;
        line.points.push_back(point);
    }
    return line;
}

class PreplotLineRepositoryTest : public ::testing::Test {
protected:
    // This sets the path and creates nothing. The file first appears when a test opens it for
    // writing, and the missing file test depends on that.
    void SetUp() override
    {
        path = folder.path("project.db");
        repository.setDatabasePath(path);
    }

    // Lines written as the preplot job does: one connection, one transaction.
    void store(int version, PreplotLineVec& lines)
    {
        DB::MainDB db(path, DB::SQLite::ReadWrite);
        ASSERT_FALSE(db.hasErrors());
        DB::SQLiteTransaction transaction(*db.connection());
        for (PreplotLine& line : lines) {
            // A failed assertion leaves this function at once, before the commit, so the
            // transaction ends without keeping a part of the lines.
            ASSERT_TRUE(Domain::PreplotLineRepository::insertLine(version, db, line));
            ASSERT_TRUE(Domain::PreplotLineRepository::insertPoints(db, line));
        }
        transaction.commit();
    }

    TempFolder folder;
    std::string path;
    Domain::PreplotLineRepository repository;
};

// Reading must not create the database as a side effect, and a failed load must leave the caller's
// lists alone. The one line put into sail beforehand would be gone if the load cleared its lists
// first.
TEST_F(PreplotLineRepositoryTest, MissingFileHasNoLinesAndLoadsNothing)
{
    EXPECT_FALSE(repository.hasLines(1));
    PreplotLineVec sail(1), cmp, receiver;
    EXPECT_FALSE(repository.loadLinesByType(1, sail, cmp, receiver, true));
    EXPECT_EQ(sail.size(), 1u) << "untouched";
    EXPECT_FALSE(std::filesystem::exists(path));
}

// The insert writes its numbers back into the caller's line: the id and version on the line, the
// new line id and a running idx from 0 on the segments. The same values must stand in the table.
TEST_F(PreplotLineRepositoryTest, InsertedLineNumbersItsSegments)
{
    PreplotLineVec lines = {makeLine(1001, LINE_TYPE_INFILL, 0, 3, 4)};
    store(2, lines);
    EXPECT_TRUE(repository.hasLines(2)) << "infill lines count";
    EXPECT_FALSE(repository.hasLines(1));
    const PreplotLine& line = lines[0];
    EXPECT_EQ(line.id, 1);
    EXPECT_EQ(line.version, 2);
    for (std::size_t i = 0; i < line.segments.size(); ++i) {
        EXPECT_EQ(line.segments[i].preplot_line_id, 1);
        EXPECT_EQ(line.segments[i].idx, static_cast<int>(i));
    }
    EXPECT_EQ(rows(path, "select preplot_line_id, idx from preplot_line_segment order by idx"),
              (std::vector<std::string>{"1|0", "1|1", "1|2"}));
    EXPECT_EQ(scalar(path, "select count(*) from preplot_point where preplot_line_id=1"), 4);
}

// A store of many lines prepares each insert once on its connection and
// binds every row to it: the connection's segment insert has run once per
// segment.
TEST_F(PreplotLineRepositoryTest, EveryInsertOfAStoreRunsOneStatement)
{
    PreplotLineVec lines;
    for (int i = 0; i < 50; ++i)
        lines.push_back(makeLine(1001 + i, LINE_TYPE_SAIL, 0, 3, 2));
    DB::MainDB db(path, DB::SQLite::ReadWrite);
    ASSERT_FALSE(db.hasErrors());
    for (PreplotLine& line : lines) {
        ASSERT_TRUE(Domain::PreplotLineRepository::insertLine(1, db, line));
        ASSERT_TRUE(Domain::PreplotLineRepository::insertPoints(db, line));
    }
    std::map<std::string, int> runs;
    // This walks the prepared statements still held by the connection. One that was finalized
    // after its row would be missing here and leave its count short. The last argument 0 reads the
    // run counter without resetting it.
    for (sqlite3_stmt* s = sqlite3_next_stmt(db.connection()->handle(), nullptr); s != nullptr;
         s = sqlite3_next_stmt(db.connection()->handle(), s)) {
        const std::string sql = sqlite3_sql(s);
        // Cutting the text at the first opening bracket leaves the table name as the end of the
        // key, so preplot_line and preplot_line_segment are counted apart. 50 lines with 3
        // segments and 2 points each give 50, 150 and 100 runs.
        runs[sql.substr(0, sql.find(" ("))] += sqlite3_stmt_status(s, SQLITE_STMTSTATUS_RUN, 0);
    }
    EXPECT_EQ(runs["insert into preplot_line"], 50);
    EXPECT_EQ(runs["insert into preplot_line_segment"], 150);
    EXPECT_EQ(runs["insert into preplot_point"], 100);
    EXPECT_EQ(scalar(path, "select count(*) from preplot_line_segment"), 150);
}

TEST_F(PreplotLineRepositoryTest, LoadsByTypeWithinTheVersionOnly)
{
    PreplotLineVec v1 = {makeLine(1, LINE_TYPE_SAIL, 0, 1, 2), makeLine(2, LINE_TYPE_INFILL, 0, 1, 2)};
    PreplotLineVec v2 = {makeLine(10, LINE_TYPE_SAIL, 0, 2, 3), makeLine(11, LINE_TYPE_CMP, 0, 1, 0),
                         makeLine(12, LINE_TYPE_RECEIVER, 0, 1, 5), makeLine(13, LINE_TYPE_INFILL, 0, 1, 1)};
    store(1, v1);
    store(2, v2);

    PreplotLineVec sail, cmp, receiver;
    ASSERT_TRUE(repository.loadLinesByType(2, sail, cmp, receiver, true));
    ASSERT_EQ(sail.size(), 2u);
    EXPECT_EQ(sail[0].num, 10);
    EXPECT_EQ(sail[1].num, 13);
    ASSERT_EQ(cmp.size(), 1u);
    ASSERT_EQ(receiver.size(), 1u);
    EXPECT_EQ(receiver[0].points.size(), 5u);
    EXPECT_EQ(sail[0].segments.size(), 2u);
    EXPECT_EQ(sail[0].segments[1].fsp, 1100);
    EXPECT_EQ(sail[0].points[2].num, 1002);

    // The lists are still full from the load above. Two segments, not four, show that a load
    // replaces their content, and without points requested the old points are gone as well.
    ASSERT_TRUE(repository.loadLinesByType(2, sail, cmp, receiver, false));
    EXPECT_EQ(sail[0].segments.size(), 2u);
    EXPECT_TRUE(sail[0].points.empty());
}

TEST_F(PreplotLineRepositoryTest, WorkingAndInputLinesOfLineSurveys)
{
    PreplotLineVec lines = {makeLine(1, LINE_TYPE_SAIL, 0, 1, 0), makeLine(2, LINE_TYPE_SAIL, 1, 1, 0),
                            makeLine(3, LINE_TYPE_SAIL, 2, 1, 0), makeLine(4, LINE_TYPE_CMP, 1, 1, 0)};
    store(1, lines);
    PreplotLineVec working, input;
    ASSERT_TRUE(repository.loadLinesByTypeAndSubType(1, working, input, false));
    ASSERT_EQ(working.size(), 2u);
    EXPECT_EQ(working[0].num, 2);
    EXPECT_EQ(working[1].num, 3);
    ASSERT_EQ(input.size(), 1u);
    EXPECT_EQ(input[0].num, 1);

    ASSERT_TRUE(repository.deleteLinesOfType(1));
    EXPECT_EQ(rows(path, "select num from preplot_line order by num"), (std::vector<std::string>{"1", "4"}));
}

TEST_F(PreplotLineRepositoryTest, SaveLinesReplacesTheVersion)
{
    PreplotLineVec old = {makeLine(1, LINE_TYPE_SAIL, 0, 1, 3), makeLine(2, LINE_TYPE_RECEIVER, 0, 1, 3)};
    PreplotLineVec other = {makeLine(9, LINE_TYPE_SAIL, 0, 1, 3)};
    store(1, old);
    store(2, other);

    PreplotLineVec first = {makeLine(5, LINE_TYPE_SAIL, 0, 2, 0)}, second = {makeLine(6, LINE_TYPE_SAIL, 1, 1, 0)};
    ASSERT_TRUE(repository.saveLines(1, first, second));
    PreplotLineVec working, input;
    ASSERT_TRUE(repository.loadLinesByTypeAndSubType(1, working, input, true));
    ASSERT_EQ(input.size(), 1u);
    EXPECT_EQ(input[0].num, 5);
    EXPECT_EQ(input[0].id, first[0].id);
    EXPECT_EQ(input[0].segments.size(), 2u);
    EXPECT_EQ(input[0].segments[1].idx, 1);
    EXPECT_TRUE(input[0].points.empty());
    ASSERT_EQ(working.size(), 1u);
    EXPECT_EQ(scalar(path, "select count(*) from preplot_point"), 3) << "only version 2's points stay";

    // Two empty lists are a valid save: the version ends up without lines and the call still
    // succeeds.
    PreplotLineVec none;
    ASSERT_TRUE(repository.saveLines(1, none, none));
    EXPECT_FALSE(repository.hasLines(1));
    EXPECT_TRUE(repository.hasLines(2));

    ASSERT_TRUE(repository.deleteLines(2));
    EXPECT_EQ(scalar(path, "select count(*) from preplot_point"), 0) << "points go with their lines";
    EXPECT_EQ(scalar(path, "select count(*) from preplot_line_segment"), 0);
}

// The trigger is created after the first store because the old line has a point 1002 too. Of the
// new line's points, 1000 and 1001 go in before 1002 is refused.
TEST_F(PreplotLineRepositoryTest, FailedPointLeavesTheStoredLinesAsBefore)
{
    PreplotLineVec old = {makeLine(1, LINE_TYPE_SAIL, 0, 1, 3)};
    store(1, old);
    execute(path, "create trigger refuse_point before insert on preplot_point when new.num = 1002 "
                  "begin select raise(abort, 'refused'); end;");
    const std::vector<std::string> before = rows(path, "select * from preplot_line");

    DB::MainDB db(path, DB::SQLite::ReadWrite);
    ASSERT_FALSE(db.hasErrors());
    PreplotLine line = makeLine(2, LINE_TYPE_SAIL, 0, 1, 4);
    bool ok = true;
    {
        DB::SQLiteTransaction transaction(*db.connection());
        ok = Domain::PreplotLineRepository::deleteLines(db, 1) &&
             Domain::PreplotLineRepository::insertLine(1, db, line) &&
             Domain::PreplotLineRepository::insertPoints(db, line);
        EXPECT_FALSE(ok);
        // The failed unit took back its own rows only: the new line stays in
        // the caller's transaction without points, for the caller to undo.
        EXPECT_EQ(db.connection()->transactionDepth(), 1);
        EXPECT_EQ(db.connection()->executeScalar("select count(*) from preplot_point"), 0);
        EXPECT_EQ(db.connection()->executeScalar("select count(*) from preplot_line"), 1);
    }
    EXPECT_EQ(rows(path, "select * from preplot_line"), before);
    EXPECT_EQ(scalar(path, "select count(*) from preplot_point"), 3);
    EXPECT_EQ(db.connection()->transactionDepth(), 0);
}

TEST_F(PreplotLineRepositoryTest, FailedSegmentUndoesSaveLines)
{
    PreplotLineVec old = {makeLine(1, LINE_TYPE_SAIL, 0, 2, 3)};
    store(1, old);
    execute(path, "create trigger refuse_segment before insert on preplot_line_segment when new.idx = 1 "
                  "begin select raise(abort, 'refused'); end;");
    PreplotLineVec first = {makeLine(5, LINE_TYPE_SAIL, 0, 1, 0), makeLine(6, LINE_TYPE_SAIL, 0, 3, 0)};
    PreplotLineVec none;
    EXPECT_FALSE(repository.saveLines(1, first, none));
    EXPECT_EQ(rows(path, "select id, num from preplot_line"), std::vector<std::string>{"1|1"});
    EXPECT_EQ(scalar(path, "select count(*) from preplot_line_segment"), 2);
    EXPECT_EQ(scalar(path, "select count(*) from preplot_point"), 3);
    EXPECT_EQ(first[1].id, 999) << "a failed insert keeps the line's id";
}

// The lines are stored before the file is made read-only. Even a save of empty lists must fail
// here, as it has to delete the old lines, while reading still works.
TEST_F(PreplotLineRepositoryTest, ReadOnlyFileRefusesWrites)
{
    PreplotLineVec old = {makeLine(1, LINE_TYPE_SAIL, 0, 1, 3)};
    store(1, old);
    ProjectDbTest::ReadOnlyFile readOnly(path);
    if (!readOnly.active())
        GTEST_SKIP() << "the file cannot be made read-only here";
    PreplotLineVec none;
    EXPECT_FALSE(repository.saveLines(1, none, none));
    EXPECT_FALSE(repository.deleteLines(1));
    EXPECT_TRUE(repository.hasLines(1));
}

}  // namespace
