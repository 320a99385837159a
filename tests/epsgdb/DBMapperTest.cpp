/*
 * Tests the code that the row mappers share: the metadata set clause, the binding and reading of
 * the metadata columns, and what insert and update answer when a write is missing or refused.
 * Values are written through a mapper or a prepared statement, and the results are mostly checked
 * with plain SQL, so a mistake in the reading code can't hide one in the writing code. The refusal
 * tests expect a false return instead of an exception, with the stored rows left as they were. The
 * last test compares column names with the tables themselves, for the mappers that work on them.
 */
#include "epsgdb/DBMapper.h"

#include "MapperTestSupport.h"
#include "db/SQLiteException.h"
#include "db/SQLiteTransaction.h"
#include "epsgdb/Area_DBMapper.h"
#include "epsgdb/CoordAxisName_DBMapper.h"
#include "epsgdb/CoordAxis_DBMapper.h"
#include "epsgdb/CoordOpMethod_DBMapper.h"
#include "epsgdb/CoordOpParmVal_DBMapper.h"
#include "epsgdb/CoordOpParm_DBMapper.h"
#include "epsgdb/CoordOp_DBMapper.h"
#include "epsgdb/CoordRefSys_DBMapper.h"
#include "epsgdb/CoordSys_DBMapper.h"
#include "epsgdb/DatumEnsembleMember_DBMapper.h"
#include "epsgdb/Datum_DBMapper.h"
#include "epsgdb/Ellipsoid_DBMapper.h"
#include "epsgdb/Extent_DBMapper.h"
#include "epsgdb/PrimeMeridian_DBMapper.h"
#include "epsgdb/Scope_DBMapper.h"
#include "epsgdb/UOM_DBMapper.h"
#include "epsgdb/Usage_DBMapper.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace Domain::EPSG;
using namespace MapperTestSupport;

namespace {

// The six metadata columns behind a leading key, as the EPSG tables keep them.
const char* const kMetaTable =
    "create table meta (k integer, remarks text, information_source text, data_source text,"
    " revision_date date, change_id text, deprecated integer);";

// The three plain texts, the date and the flag are all different, so two columns bound or read in
// the wrong order give a wrong value in the round trip.
EntityMetaData sampleMetaData()
{
    EntityMetaData m;
    m.remarks = quotedName;
    m.information_source = "IOGP";
    m.data_source = "EPSG";
    m.revision_date = date(2019, 5, 7);
    m.change_id = "2019.024";
    m.deprecated = true;
    return m;
}

// Two units from here differ only in their code. Equal codes therefore collide on the primary key,
// while different codes are accepted although both rows are named metre.
UOM sampleUnit(int code)
{
    UOM u;
    u.code = code;
    u.name = "metre";
    u.type = static_cast<int>(UOMType::Length);
    u.targetUOMCode = 9001;
    u.factorB = 1.0;
    u.factorC = 1.0;
    return u;
}

// The table name is joined into the text because SQL can't take an identifier as a bound
// parameter.
int rowCount(DB::SQLite& db, const std::string& table)
{
    return db.executeScalar("select count(*) from " + table);
}

// The end of the clause matters as much as its columns, since callers append to it directly. The
// last form ends in a blank so that "where" can follow; the other ends in a comma so that more
// columns can follow.
TEST(DBMapperTest, MetaDataSetClauseByFlags)
{
    struct Case {
        bool withRemarks;
        bool isLast;
        const char* expected;
    };
    // The two flags are independent, so all four combinations are listed. Leaving out remarks
    // drops the first column only, and isLast changes nothing but the ending.
    const Case cases[] = {
        {true, true,
         "remarks = ?, information_source = ?, data_source = ?, revision_date = ?, "
         "change_id = ?, deprecated = ? "},
        {false, false,
         "information_source = ?, data_source = ?, revision_date = ?, change_id = ?, "
         "deprecated = ? ,"},
        {true, false,
         "remarks = ?, information_source = ?, data_source = ?, revision_date = ?, "
         "change_id = ?, deprecated = ? ,"},
        {false, true,
         "information_source = ?, data_source = ?, revision_date = ?, change_id = ?, "
         "deprecated = ? "},
    };
    for (const Case& c : cases) {
        // The two flags are printed on a failure, for example "10" for remarks without the last
        // ending.
        EXPECT_EQ(DBMapper::metaDataSetClause(c.withRemarks, c.isLast), c.expected)
            << c.withRemarks << c.isLast;
    }
}

TEST(DBMapperTest, MetaDataRoundTripsWithAndWithoutRemarks)
{
    auto db = emptyDb(kMetaTable);
    const EntityMetaData written = sampleMetaData();

    auto insert = db->prepare("insert into meta values (?,?,?,?,?,?,?);");
    // The key takes the first placeholder and bindMetaData goes on from there with the next six,
    // so the order of these calls decides which column gets which value.
    insert->bindInt(1);
    DBMapper::bindMetaData(*insert, written, true);
    db->executePrepared(*insert);
    // Without remarks the five columns start where remarks would be.
    auto insertShort = db->prepare("insert into meta values (?,'x',?,?,?,?,?);");
    // Here remarks is the literal 'x', which leaves six placeholders: one for the key and five for
    // the metadata.
    insertShort->bindInt(2);
    DBMapper::bindMetaData(*insertShort, written, false);
    db->executePrepared(*insertShort);

    // The stored text is checked before anything is read back through the mapper: the date is kept
    // as year, month and day, and the flag as 1.
    EXPECT_EQ(scalarText(*db, "select revision_date from meta where k = 1"), "2019-05-07");
    EXPECT_EQ(scalarText(*db, "select deprecated from meta where k = 1"), "1");
    EXPECT_EQ(scalarText(*db, "select remarks from meta where k = 1"), quotedName);

    auto row = db->query("select * from meta where k = 1");
    ASSERT_NE(row, nullptr);
    EntityMetaData read;
    // Column 0 is the key k, so the metadata starts at index 1 with remarks.
    DBMapper::readMetaData(*row, read, 1, true);
    EXPECT_EQ(read.remarks, written.remarks);
    EXPECT_EQ(read.information_source, "IOGP");
    EXPECT_EQ(read.data_source, "EPSG");
    EXPECT_EQ(read.revision_date, date(2019, 5, 7));
    EXPECT_EQ(read.change_id, "2019.024");
    EXPECT_TRUE(read.deprecated);

    row = db->query("select * from meta where k = 2");
    ASSERT_NE(row, nullptr);
    EntityMetaData readShort;
    // A value set beforehand shows that reading without remarks leaves the field alone instead of
    // clearing it.
    readShort.remarks = "kept";
    // Index 2 steps over k and remarks. With the flag false, the first column read is
    // information_source.
    DBMapper::readMetaData(*row, readShort, 2, false);
    EXPECT_EQ(readShort.remarks, "kept");
    EXPECT_EQ(readShort.information_source, "IOGP");
    EXPECT_EQ(readShort.revision_date, date(2019, 5, 7));
    EXPECT_EQ(readShort.change_id, "2019.024");
    EXPECT_TRUE(readShort.deprecated);
}

// Covers what a database may hold in the two columns that need converting: numbers other than 0
// and 1 in the flag, and dates that are short, carry a time, or are absent.
TEST(DBMapperTest, FlagsAndDatesAsStored)
{
    struct Case {
        const char* deprecated;  // SQL literal
        bool expected;
    };
    // Only values above zero count as deprecated: 2 is true, while -1 and null are false like 0.
    const Case flags[] = {{"1", true}, {"2", true}, {"0", false}, {"-1", false}, {"null", false}};
    for (const Case& c : flags) {
        // Each case gets its own database, so the select without a condition finds exactly the row
        // just inserted.
        auto db = emptyDb(kMetaTable);
        db->executeStatement(std::string("insert into meta values (1,'','','','2000-01-01','',")
                             + c.deprecated + ");");
        auto row = db->query("select * from meta");
        EntityMetaData m;
        DBMapper::readMetaData(*row, m, 1, true);
        EXPECT_EQ(m.deprecated, c.expected) << c.deprecated;
    }

    struct DateCase {
        const char* text;  // SQL literal
        TDateTime expected;
    };
    // Missing parts of a date become 1, so '2019' reads as 1 January 2019 and '2019-05' as 1 May.
    // A time of day is dropped. Empty text and null both give 1 January of year 1, which serves as
    // the value for no date.
    const DateCase dates[] = {
        {"'2019-05-07'", date(2019, 5, 7)},
        {"'2019'", date(2019, 1, 1)},
        {"'2019-05'", date(2019, 5, 1)},
        {"'2019-05-07 10:20:30'", date(2019, 5, 7)},
        {"''", date(1, 1, 1)},
        {"null", date(1, 1, 1)},
    };
    for (const DateCase& c : dates) {
        auto db = emptyDb(kMetaTable);
        db->executeStatement(std::string("insert into meta values (1,'','','',") + c.text
                             + ",'',0);");
        auto row = db->query("select * from meta");
        EntityMetaData m;
        EXPECT_NO_THROW(DBMapper::readMetaData(*row, m, 1, true));
        EXPECT_EQ(m.revision_date, c.expected) << c.text;
    }

    // No such day, or no date at all: the read fails instead of giving the
    // row another date, which a later save would write back.
    for (const char* text : {"'2019-02-30'", "'twelve'", "'2021-02-03abc'", "' '", "'2019-5-7'", "'201'"}) {
        // The accepted forms are strict: '2019-5-7' fails for its one-digit month and day, '201'
        // for its short year, and a single blank is not treated like empty text. Trailing
        // characters are refused in '2021-02-03abc', although a time after a blank was accepted
        // above.
        auto db = emptyDb(kMetaTable);
        db->executeStatement(std::string("insert into meta values (1,'','','',") + text + ",'',0);");
        auto row = db->query("select * from meta");
        EntityMetaData m;
        EXPECT_THROW(DBMapper::readMetaData(*row, m, 1, true), std::invalid_argument) << text;
    }
}

TEST(DBMapperTest, NullMetaDataReadsEmptyAndIsWrittenBackAsEmptyText)
{
    // Shows that a read followed by a save changes such a row: columns that were null hold empty
    // text, 0 or the date of year 1 afterwards.
    auto db = schemaDb();
    // epsg_extent is the table whose metadata columns may be NULL.
    db->executeStatement("insert into epsg_extent (extent_code, extent_name, extent_description)"
                         " values (1262, 'World', 'World');");
    auto row = db->query("select remarks, information_source, data_source, revision_date,"
                         " change_id, deprecated from epsg_extent");
    EntityMetaData m;
    // The select names just the metadata columns, so they start at index 0 here.
    DBMapper::readMetaData(*row, m, 0, true);
    // The row is let go before the update, so that this test has no read open on the table it is
    // about to change.
    row.reset();
    EXPECT_EQ(m.remarks, "");
    EXPECT_EQ(m.data_source, "");
    EXPECT_EQ(m.change_id, "");
    EXPECT_FALSE(m.deprecated);

    // The clause is asked for in its last form, because a comma before "where" would be a syntax
    // error.
    auto update = db->prepare("update epsg_extent set "
                              + DBMapper::metaDataSetClause(true, true)
                              + "where extent_code = 1262;");
    // Six values fill all the placeholders; the extent code is a literal in the statement and
    // needs no binding.
    DBMapper::bindMetaData(*update, m, true);
    db->executePrepared(*update);
    update.reset();
    // For a column still null, typeof would give 'null' in this joined text. Asking for the type
    // tells empty text from null, which a comparison of values read through the mapper can't, as
    // both read as "".
    EXPECT_EQ(scalarText(*db, "select typeof(remarks) || typeof(information_source) ||"
                              " typeof(data_source) || typeof(change_id) || typeof(deprecated)"
                              " from epsg_extent"),
              "texttexttexttextinteger");
    // The null date was read as 1 January of year 1, and that date is what the update stores.
    EXPECT_EQ(scalarText(*db, "select revision_date from epsg_extent"), "0001-01-01");
}

TEST(DBMapperTest, TablesWithoutStatementsAreNotWritten)
{
    auto db = schemaDb();
    // The table is made here so that the false answers below can't be put down to a missing table.
    db->executeStatement("create table epsg_area (area_code integer, area_name text);");
    Area_DBMapper areas(*db, DBMapper::V9Layout);
    Area area;
    area.code = 1262;
    area.name = "World";
    // An empty statement text means that the mapper doesn't support that write. insert and update
    // then return false and the table stays empty.
    EXPECT_EQ(areas.insertSql(), "");
    EXPECT_EQ(areas.updateSql(), "");
    EXPECT_FALSE(areas.insert(area));
    EXPECT_FALSE(areas.update(area));
    EXPECT_EQ(rowCount(*db, "epsg_area"), 0);

    // The second mapper is a mixed case: it inserts but has no update statement, so the two
    // directions must be tested apart.
    CoordOpParmVal_DBMapper values(*db, DBMapper::CurrentLayout);
    CoordOpParmVal value;
    value.coordOpCode = 15851;
    value.methodCode = 9603;
    value.parameterCode = 8605;
    ASSERT_TRUE(values.insert(value));
    value.value = 99.0;
    EXPECT_EQ(values.updateSql(), "");
    EXPECT_FALSE(values.update(value));
    // The row was inserted before the value was set to 99.0, so it still holds the 0.0 of a new
    // entity.
    EXPECT_EQ(scalarText(*db, "select parameter_value from epsg_coordoperationparamvalue"), "0.0");
    // With no update statement there is nothing to bind, so asking for the update gives a count of
    // 0.
    EXPECT_EQ(bindCount(*db, values, value, true).bound, 0);
}

TEST(DBMapperTest, RefusedWritesReturnFalseAndLeaveNoStatementOpen)
{
    // Two causes of refusal are tried, a broken constraint and a missing table. Both must come
    // back as false, and closing both connections at the end checks that the failed writes left
    // nothing behind.
    auto db = schemaDb();
    UOM_DBMapper mapper(*db, DBMapper::CurrentLayout);
    ASSERT_TRUE(mapper.insert(sampleUnit(9001)));

    // A second row with the same key breaks the primary key.
    UOM duplicate = sampleUnit(9001);
    // The different name makes it visible if the refused insert replaced the row instead of
    // leaving it.
    duplicate.name = "other";
    EXPECT_FALSE(mapper.insert(duplicate));
    EXPECT_EQ(rowCount(*db, "epsg_unitofmeasure"), 1);
    EXPECT_EQ(scalarText(*db, "select unit_of_meas_name from epsg_unitofmeasure"), "metre");

    // A database without the table.
    auto bare = emptyDb();
    UOM_DBMapper bareMapper(*bare, DBMapper::CurrentLayout);
    EXPECT_FALSE(bareMapper.insert(sampleUnit(9002)));
    EXPECT_FALSE(bareMapper.update(sampleUnit(9002)));

    // Every statement was finalized: the connections close cleanly.
    EXPECT_NO_THROW(db->close());
    EXPECT_NO_THROW(bare->close());
}

TEST(DBMapperTest, ReadOnlyDatabaseRefusesWrites)
{
    // Declared before the connections, so it is destroyed after them and the database file is not
    // removed while one is still in use.
    TempFolder folder;
    const std::string path = folder.file("epsg.db");
    {
        // The inner block ends the writing connection before the file is opened again for reading.
        // The row stored here gives the later update something it could have changed.
        DB::SQLite db(path, DB::SQLite::ReadWrite);
        EPSG_Schema::createSchema(db);
        UOM_DBMapper mapper(db, DBMapper::CurrentLayout);
        ASSERT_TRUE(mapper.insert(sampleUnit(9001)));
    }
    DB::SQLite db(path, DB::SQLite::ReadOnly);
    UOM_DBMapper mapper(db, DBMapper::CurrentLayout);
    UOM changed = sampleUnit(9001);
    changed.name = "changed";
    EXPECT_FALSE(mapper.insert(sampleUnit(9002)));
    EXPECT_FALSE(mapper.update(changed));
    // group_concat joins the names of all rows, so the single word "metre" proves both that no
    // second row was added and that the first was not renamed.
    EXPECT_EQ(scalarText(db, "select group_concat(unit_of_meas_name) from epsg_unitofmeasure"),
              "metre");
    EXPECT_NO_THROW(db.close());
}

TEST(DBMapperTest, RefusedWriteInsideTransactionKeepsEarlierWrites)
{
    auto db = schemaDb();
    UOM_DBMapper mapper(*db, DBMapper::CurrentLayout);
    DB::SQLiteTransaction transaction(*db);
    EXPECT_TRUE(mapper.insert(sampleUnit(9001)));
    // A constraint error in SQLite by default undoes only the failing statement and leaves the
    // transaction open, so the first insert survives and the next can succeed.
    EXPECT_FALSE(mapper.insert(sampleUnit(9001)));
    EXPECT_TRUE(mapper.insert(sampleUnit(9002)));
    // A depth of 1 shows that the refusal neither ended the transaction nor left a nested one
    // open.
    EXPECT_EQ(db->transactionDepth(), 1);
    transaction.commit();
    // The rows are 9001 and 9002; the repeated 9001 added none.
    EXPECT_EQ(rowCount(*db, "epsg_unitofmeasure"), 2);
}

// The columns a mapper writes, by name, in its order.
template <class M>
std::vector<std::string> writtenColumnNames(const M& mapper)
{
    // columns() can list more than is written, so the loop stops at writtenColumns() and leaves
    // out what comes after.
    std::vector<std::string> names;
    const auto columns = mapper.columns();
    for (std::size_t i = 0; i < mapper.writtenColumns(); ++i)
        names.push_back(columns[i].name);
    return names;
}

// The mapper type must be given explicitly, as it can't be deduced from the arguments. The table
// is taken from the mapper, so a call can't pair a mapper with the wrong one.
template <class M>
void expectTableOrder(DB::SQLite& db, int layout)
{
    M mapper(db, layout);
    // The check below is one line shared by all the mappers, so the trace tells which table
    // failed.
    SCOPED_TRACE(mapper.table());
    EXPECT_EQ(writtenColumnNames(mapper), columnNames(db, mapper.table()));
}

// Rows are read, inserted and bound by position: each mapper's columns must be
// its table's columns in the schema's order, in every layout.
TEST(DBMapperTest, EveryMapperNamesItsTableColumnsInTheirOrder)
{
    auto db = schemaDb();
    const int current = DBMapper::CurrentLayout;
    expectTableOrder<CoordAxisName_DBMapper>(*db, current);
    expectTableOrder<CoordAxis_DBMapper>(*db, current);
    expectTableOrder<CoordOpMethod_DBMapper>(*db, current);
    expectTableOrder<CoordOpParmVal_DBMapper>(*db, current);
    expectTableOrder<CoordOpParm_DBMapper>(*db, current);
    expectTableOrder<CoordOp_DBMapper>(*db, current);
    expectTableOrder<CoordRefSys_DBMapper>(*db, current);
    expectTableOrder<CoordSys_DBMapper>(*db, current);
    expectTableOrder<DatumEnsembleMember_DBMapper>(*db, current);
    expectTableOrder<Datum_DBMapper>(*db, current);
    expectTableOrder<Ellipsoid_DBMapper>(*db, current);
    expectTableOrder<Extent_DBMapper>(*db, current);
    expectTableOrder<PrimeMeridian_DBMapper>(*db, current);
    expectTableOrder<Scope_DBMapper>(*db, current);
    expectTableOrder<UOM_DBMapper>(*db, current);
    expectTableOrder<Usage_DBMapper>(*db, current);

    // The older layouts, as their databases hold them.
    auto v9 = emptyDb(
        "create table epsg_area (area_code integer, area_name text, area_of_use text,"
        " area_south_bound_lat real, area_north_bound_lat real, area_west_bound_lon real,"
        " area_east_bound_lon real, area_polygon_file_ref text, iso_a2_code text,"
        " iso_a3_code text, iso_n_code integer, remarks text, information_source text,"
        " data_source text, revision_date date, change_id text, deprecated smallint);"
        "create table epsg_datum (datum_code integer, datum_name text, datum_type text,"
        " origin_description text, realization_epoch text, ellipsoid_code integer,"
        " prime_meridian_code integer, area_of_use_code integer, datum_scope text,"
        " remarks text, information_source text, data_source text, revision_date date,"
        " change_id text, deprecated smallint);"
        "create table epsg_coordinatereferencesystem (coord_ref_sys_code integer,"
        " coord_ref_sys_name text, area_of_use_code integer, coord_ref_sys_kind text,"
        " coord_sys_code integer, datum_code integer, base_crs_code integer,"
        " projection_conv_code integer, cmpd_horizcrs_code integer, cmpd_vertcrs_code integer,"
        " crs_scope text, remarks text, information_source text, data_source text,"
        " revision_date date, change_id text, show_crs smallint, deprecated smallint);");
    // These three mappers are checked again because their tables looked different in version 9;
    // the tables come from the text above, not from the schema.
    expectTableOrder<Area_DBMapper>(*v9, DBMapper::V9Layout);
    expectTableOrder<Datum_DBMapper>(*v9, DBMapper::V9Layout);
    expectTableOrder<CoordRefSys_DBMapper>(*v9, DBMapper::V9Layout);
    // The version-10 list is derived from the current table: anchor_epoch is its last column, so
    // removing one name from the end gives the older order.
    std::vector<std::string> v10 = columnNames(*db, "epsg_datum");
    v10.pop_back();  // no anchor_epoch
    Datum_DBMapper v10Datums(*db, DBMapper::V10Layout);
    EXPECT_EQ(writtenColumnNames(v10Datums), v10);
}

}  // namespace
