/*
 * Tests what a table's DAO does through its description: listing summaries, finding codes,
 * stepping between them, giving out user codes and telling observers. A test starts from a
 * database of its own, inserts a few rows with plain SQL and builds a SummaryDAO from the names of
 * table and columns plus the first user code. The answers are then compared with the inserted
 * rows, or with the text of the query.
 */
#include "epsgdb/EPSG_DAO.h"

#include "DAOTestSupport.h"
#include "db/SQLiteException.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Domain::EPSG;
using namespace DAOTestSupport;

namespace {

void insertCRS(DB::SQLite& db, int code, const std::string& name, const std::string& kind, int deprecated)
{
    // The binds carry no index and follow the order of the question marks, so a change to the
    // column list needs the same change in the four calls below.
    auto q = db.prepare(
        "insert into epsg_coordinatereferencesystem (coord_ref_sys_code, coord_ref_sys_name, coord_ref_sys_kind, "
        "data_source, revision_date, deprecated, show_crs) values (?, ?, ?, 'EPSG', '2020-01-01', ?, 1)");
    q->bindInt(code);
    q->bindText(name);
    q->bindText(kind);
    q->bindInt(deprecated);
    db.executePrepared(*q);
}

void insertUnit(DB::SQLite& db, int code)
{
    // The insert names no columns: its 12 values must keep the order of the table's columns.
    db.executeStatement("insert into epsg_unitofmeasure values (" + std::to_string(code) + ", 'unit " +
                        std::to_string(code) + "', 'length', 9001, 1, 1, '', '', 'EPSG', '2020-01-01', '', 0)");
}

}  // namespace

TEST(EPSG_DAOTest, SummaryQueryIsOrderedOnlyWithAWhere)
{
    auto db = schemaDb();
    SummaryDAO crs(*db, crsTable);
    // The text is compared exactly, so the blanks count too, including the two after "description"
    // and the one at the end.
    EXPECT_EQ(crs.selectSql(""),
              "select coord_ref_sys_code,coord_ref_sys_name, deprecated , coord_ref_sys_kind as description  from "
              "epsg_coordinatereferencesystem ");
    EXPECT_EQ(crs.selectSql(SimpleFilter(30).whereClause()),
              "select coord_ref_sys_code,coord_ref_sys_name, deprecated , coord_ref_sys_kind as description  from "
              "epsg_coordinatereferencesystem  where deprecated = 0 order by coord_ref_sys_code");
    SummaryDAO usage(*db, {"epsg_usage", "usage_code", "object_table_name", "", false, 49000});
    EXPECT_EQ(usage.selectSql(FilterCRSByExtent(1).whereClause()),
              "select usage_code,object_table_name from epsg_usage  " + FilterCRSByExtent(1).clause() +
                  " order by usage_code");
}

TEST(EPSG_DAOTest, SummariesReadCodeNameDeprecatedAndKind)
{
    auto db = schemaDb();
    insertCRS(*db, 4326, "WGS 84", "geographic 2D", 0);
    insertCRS(*db, 2043, "Côte d'Ivoire / UTM", "projected", 2);
    insertCRS(*db, 3000, "old", "vertical", -1);
    SummaryDAO dao(*db, crsTable);

    // The five entries are there to be replaced: three rows must give a list of 3, not 8.
    std::vector<EntitySummary> list(5);
    dao.summaries(list);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].code, 2043);
    EXPECT_EQ(list[0].name, "Côte d'Ivoire / UTM");
    EXPECT_TRUE(list[0].deprecated);   // 2 counts as set
    EXPECT_FALSE(list[1].deprecated);  // -1 does not
    EXPECT_EQ(list[0].kindText, "projected");

    // This filter drops the vertical CRS 3000 and keeps 2043, so being deprecated does not exclude
    // a row here.
    dao.summaries(list, FilterCRS(4));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].code, 2043);
    EXPECT_EQ(list[1].code, 4326);

    // Without deprecated or description columns only code and name are read.
    insertUnit(*db, 9001);
    SummaryDAO units(*db, {"epsg_unitofmeasure", "uom_code", "unit_of_meas_name", "", false, 45000});
    units.summaries(list);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].name, "unit 9001");
    EXPECT_TRUE(list[0].kindText.empty());

    // A table without a name column lists its codes with empty names.
    db->executeStatement("insert into epsg_datumensemblemember values (6326, 1166, 1)");
    // The code column is the member's datum while the filter tests the ensemble column, so asking
    // for 6326 lists 1166.
    SummaryDAO members(*db, {"epsg_datumensemblemember", "datum_code", "", "", false, 50000});
    members.summaries(list, FilterFieldByCode("datum_ensemble_code", 6326));
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].code, 1166);
    EXPECT_EQ(list[0].name, "");
}

TEST(EPSG_DAOTest, UserCodes)
{
    struct Case {
        std::string label;
        std::vector<int> codes;
        int firstUserCode;
        int highest;
        int next;
    };
    // User codes run from 33000 to 59999999; 32999 and 60000000 on either side are ignored. The
    // next code is the highest one plus 1, and the table's first user code counts only while there
    // is none: {41999} with first code 45000 gives 42000. After 59999999 the next number would
    // leave the range, so the answer is 0, meaning no code is left.
    const std::vector<Case> cases = {
        {"empty table", {}, 40000, 0, 40000},
        {"EPSG codes only", {4326, 32999, 60000001, 69999999}, 40000, 0, 40000},
        {"user codes", {4326, 40000, 40001, 40002}, 40000, 40002, 40003},
        {"range shared by every table", {41999}, 40000, 41999, 42000},
        {"first user code of another table", {41999}, 45000, 41999, 42000},
        {"lowest user code", {33000}, 40000, 33000, 33001},
        {"range used up", {59999999, 60000000}, 40000, 59999999, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A database per case keeps the codes of one case from raising the highest code of the
        // next.
        auto db = schemaDb();
        for (int code : c.codes)
            insertUnit(*db, code);
        SummaryDAO dao(*db, {"epsg_unitofmeasure", "uom_code", "unit_of_meas_name", "", true, c.firstUserCode});
        EXPECT_EQ(dao.highestUserCode(), c.highest);
        EXPECT_EQ(dao.nextUserCode(), c.next);
    }
}

TEST(EPSG_DAOTest, Navigation)
{
    auto db = schemaDb();
    SummaryDAO empty(*db, uomTable);
    // In an empty table 0 is both first and last. 0 is also the answer when there is no neighbour,
    // so callers must treat it as "none".
    EXPECT_TRUE(empty.isFirstCode(0));
    EXPECT_TRUE(empty.isLastCode(0));
    EXPECT_EQ(empty.nextCode(0), 0);
    EXPECT_EQ(empty.previousCode(100), 0);
    EXPECT_FALSE(empty.exists(9001));

    for (int code : {9003, 9001, 9002})
        insertUnit(*db, code);
    SummaryDAO dao(*db, uomTable);
    EXPECT_TRUE(dao.exists(9002));
    EXPECT_FALSE(dao.exists(9004));
    EXPECT_TRUE(dao.isFirstCode(9001));
    EXPECT_FALSE(dao.isFirstCode(9002));
    EXPECT_TRUE(dao.isLastCode(9003));
    EXPECT_EQ(dao.nextCode(9001), 9002);
    EXPECT_EQ(dao.nextCode(9003), 0);
    EXPECT_EQ(dao.previousCode(9002), 9001);
    EXPECT_EQ(dao.previousCode(9001), 0);
    EXPECT_EQ(dao.previousCode(-5), 0);

    // The CRS table's codes from 60000000 through 70000000 are not last.
    insertCRS(*db, 4326, "WGS 84", "geographic 2D", 0);
    insertCRS(*db, 60000000, "a", "projected", 0);
    insertCRS(*db, 61234567, "b", "projected", 0);
    insertCRS(*db, 70000000, "c", "projected", 0);
    SummaryDAO crs(*db, crsTable);
    // The three codes in the skipped range do not stop 4326 from being last. nextCode does not
    // skip that range, so it still steps from 4326 to 60000000.
    EXPECT_TRUE(crs.isLastCode(4326));
    insertCRS(*db, 70000001, "d", "projected", 0);
    EXPECT_TRUE(crs.isLastCode(70000001));
    EXPECT_EQ(crs.nextCode(4326), 60000000);
}

TEST(EPSG_DAOTest, ObserversAreToldInOrderOfRegistration)
{
    auto db = schemaDb();
    SummaryDAO dao(*db, uomTable);
    RecordingObserver a;
    RecordingObserver b;
    dao.addObserver(&a);
    dao.addObserver(&b);
    dao.addObserver(&a);  // no test for duplicates
    dao.addObserver(nullptr);
    dao.notifyObservers(EntityType::UOM);
    // Registered twice means told twice, and the null pointer added above is passed over.
    EXPECT_EQ(a.heard, std::vector<EntityType>({EntityType::UOM, EntityType::UOM}));
    EXPECT_EQ(b.heard, std::vector<EntityType>({EntityType::UOM}));
}

TEST(EPSG_DAOTest, TableWithoutCodeColumnAnswersWithoutQuery)
{
    auto db = schemaDb();
    SummaryDAO values(*db, {"epsg_coordoperationparamvalue", "", "", "", false, -1});
    // Created after the schema is in place, so the 0 expected at the end is about the DAO calls.
    StatementCounter counter(*db);
    std::vector<EntitySummary> list(2);
    EXPECT_FALSE(values.exists(1));
    EXPECT_EQ(values.nextUserCode(), 0);
    EXPECT_EQ(values.nextCode(1), 0);
    // Without a code column 0 is not first, unlike in an empty table that has one.
    EXPECT_FALSE(values.isFirstCode(0));
    values.summaries(list);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(counter.count(), 0);
}

TEST(EPSG_DAOTest, RejectedQueriesThrow)
{
    // A new in-memory database has no tables. Building the DAO still succeeds; the missing table
    // shows at the first query.
    auto db = std::make_unique<DB::SQLite>(":memory:", DB::SQLite::ReadWrite);
    SummaryDAO dao(*db, uomTable);
    std::vector<EntitySummary> list;
    EXPECT_THROW(dao.exists(1), DB::SQLiteException);
    EXPECT_THROW(dao.nextCode(1), DB::SQLiteException);
    EXPECT_THROW(dao.summaries(list), DB::SQLiteException);
}
