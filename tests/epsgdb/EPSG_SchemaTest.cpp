/*
 * Checks that a database gets the version-11 schema, whether it is new, empty or written in an
 * older layout. A table of expected columns and keys is compared with what SQLite reports, and two
 * writers produce files of versions 9 and 10 for bringToCurrent to upgrade. The tests then look at
 * the moved rows, the backup of the old file and, by comparing bytes, at files that must stay as
 * they are. Others cover an upgrade that fails half-way and is tried again, a version newer than
 * the program, and read-only connections.
 */
#include "epsgdb/EPSG_Schema.h"

#include "db/SQLite.h"
#include "db/SQLiteException.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using DB::SQLite;
using Domain::EPSG::EPSG_Schema;
namespace fs = std::filesystem;

namespace {

// The shared temporary folder; files go into a subfolder with a quote in
// its name: paths reach SQL only as bound values.
class TempFolder : public TestSupport::TempFolder {
public:
    // The base class is constructed first, so its folder is there when the subfolder is made.
    TempFolder() { fs::create_directories(folder() / "it's here"); }
    // Builds the path and creates nothing; whether the file exists is up to the test.
    std::string file(const std::string& name) const { return (folder() / "it's here" / name).string(); }
};

// Reads in binary mode, so that no translation of line ends can hide a difference. A file that
// cannot be opened gives an empty string.
std::string bytesOf(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// --- the schema, column by column -----------------------------------------

struct Column {
    const char* name;
    // In upper case, because the comparison raises the stored type to upper case first.
    const char* type;
    bool notNull;
};

// Describes one table. The columns stand in table order, which the comparison relies on, and the
// pointers refer to string literals, so nothing has to be freed.
struct Table {
    const char* name;
    std::vector<Column> columns;
    const char* constraint;  // nullptr: no key
    // Key columns in key order, which can differ from table order. The list is empty when
    // constraint is null.
    std::vector<const char*> key;
};

constexpr bool NN = true;
// Means that the column accepts NULL.
constexpr bool NUL = false;

// Builds the list on the first call and returns the same one afterwards. Constraint names are
// compared as they stand and need not fit the table: epsg_extent carries pk_area, and
// pk_coordinate_operationpath appears on three tables, which SQLite accepts.
const std::vector<Table>& expectedTables()
{
    static const std::vector<Table> tables = {
        {"epsg_coordinateaxis",
         {{"coord_axis_code", "INTEGER", NUL}, {"coord_sys_code", "INTEGER", NN}, {"coord_axis_name_code", "INTEGER", NN},
          {"coord_axis_orientation", "TEXT", NN}, {"coord_axis_abbreviation", "TEXT", NN}, {"uom_code", "INTEGER", NUL},
          {"coord_axis_order", "INTEGER", NN}},
         "pk_coordinateaxis",
         {"coord_sys_code", "coord_axis_name_code"}},
        {"epsg_coordinateaxisname",
         {{"coord_axis_name_code", "INTEGER", NN}, {"coord_axis_name", "TEXT", NN}, {"description", "TEXT", NUL},
          {"remarks", "TEXT", NUL}, {"information_source", "TEXT", NUL}, {"data_source", "TEXT", NN},
          {"revision_date", "DATE", NN}, {"change_id", "TEXT", NUL}, {"deprecated", "INTEGER", NN}},
         "pk_coordinateaxisname",
         {"coord_axis_name_code"}},
        {"epsg_coordoperation",
         {{"coord_op_code", "INTEGER", NN}, {"coord_op_name", "TEXT", NN}, {"coord_op_type", "TEXT", NN},
          {"source_crs_code", "INTEGER", NUL}, {"target_crs_code", "INTEGER", NUL}, {"coord_tfm_version", "TEXT", NUL},
          {"coord_op_variant", "INTEGER", NUL}, {"area_of_use_code", "INTEGER", NUL}, {"coord_op_scope", "TEXT", NUL},
          {"coord_op_accuracy", "REAL", NUL}, {"coord_op_method_code", "INTEGER", NUL},
          {"uom_code_source_coord_diff", "INTEGER", NUL}, {"uom_code_target_coord_diff", "INTEGER", NUL},
          {"remarks", "TEXT", NUL}, {"information_source", "TEXT", NUL}, {"data_source", "TEXT", NN},
          {"revision_date", "DATE", NN}, {"change_id", "TEXT", NUL}, {"show_operation", "INTEGER", NN},
          {"deprecated", "INTEGER", NN}},
         "pk_coordinate_operation",
         {"coord_op_code"}},
        {"epsg_coordoperationmethod",
         {{"coord_op_method_code", "INTEGER", NN}, {"coord_op_method_name", "TEXT", NN}, {"reverse_op", "INTEGER", NN},
          {"formula", "TEXT", NUL}, {"example", "TEXT", NUL}, {"remarks", "TEXT", NUL},
          {"information_source", "TEXT", NUL}, {"data_source", "TEXT", NN}, {"revision_date", "DATE", NN},
          {"change_id", "TEXT", NUL}, {"deprecated", "INTEGER", NN}},
         "pk_coordinate_operationmethod",
         {"coord_op_method_code"}},
        {"epsg_coordoperationparam",
         {{"parameter_code", "INTEGER", NN}, {"parameter_name", "TEXT", NN}, {"description", "TEXT", NUL},
          {"information_source", "TEXT", NUL}, {"data_source", "TEXT", NN}, {"revision_date", "DATE", NN},
          {"change_id", "TEXT", NUL}, {"deprecated", "INTEGER", NN}},
         "pk_coordinate_operationparamet",
         {"parameter_code"}},
        {"epsg_coordoperationparamusage",
         {{"coord_op_method_code", "INTEGER", NN}, {"parameter_code", "INTEGER", NN}, {"sort_order", "INTEGER", NN},
          {"param_sign_reversal", "TEXT", NUL}},
         "pk_coordinate_operationparame2",
         {"parameter_code", "coord_op_method_code"}},
        {"epsg_coordoperationparamvalue",
         {{"coord_op_code", "INTEGER", NN}, {"coord_op_method_code", "INTEGER", NN}, {"parameter_code", "INTEGER", NN},
          {"parameter_value", "REAL", NUL}, {"param_value_file_ref", "TEXT", NUL}, {"uom_code", "INTEGER", NUL}},
         "pk_coordinate_operationparame3",
         {"coord_op_code", "parameter_code", "coord_op_method_code"}},
        {"epsg_coordoperationpath",
         {{"concat_operation_code", "INTEGER", NN}, {"single_operation_code", "INTEGER", NN},
          {"op_path_step", "INTEGER", NN}},
         "pk_coordinate_operationpath",
         {"concat_operation_code", "single_operation_code"}},
        {"epsg_coordinatereferencesystem",
         {{"coord_ref_sys_code", "INTEGER", NN}, {"coord_ref_sys_name", "TEXT", NN}, {"area_of_use_code", "INTEGER", NUL},
          {"coord_ref_sys_kind", "TEXT", NN}, {"coord_sys_code", "INTEGER", NUL}, {"datum_code", "INTEGER", NUL},
          {"base_crs_code", "INTEGER", NUL}, {"projection_conv_code", "INTEGER", NUL},
          {"cmpd_horizcrs_code", "INTEGER", NUL}, {"cmpd_vertcrs_code", "INTEGER", NUL}, {"crs_scope", "TEXT", NUL},
          {"remarks", "TEXT", NUL}, {"information_source", "TEXT", NUL}, {"data_source", "TEXT", NN},
          {"revision_date", "DATE", NN}, {"change_id", "TEXT", NUL}, {"deprecated", "INTEGER", NN},
          {"show_crs", "INTEGER", NN}},
         "pk_coordinatereferencesystem",
         {"coord_ref_sys_code"}},
        {"epsg_coordinatesystem",
         {{"coord_sys_code", "INTEGER", NN}, {"coord_sys_name", "TEXT", NN}, {"coord_sys_type", "TEXT", NN},
          {"dimension", "INTEGER", NN}, {"remarks", "TEXT", NUL}, {"information_source", "TEXT", NUL},
          {"data_source", "TEXT", NN}, {"revision_date", "DATE", NN}, {"change_id", "TEXT", NUL},
          {"deprecated", "INTEGER", NN}},
         "pk_coordinatesystem",
         {"coord_sys_code"}},
        {"epsg_datum",
         {{"datum_code", "INTEGER", NN}, {"datum_name", "TEXT", NN}, {"datum_type", "TEXT", NN},
          {"origin_description", "TEXT", NUL}, {"realization_epoch", "TEXT", NUL}, {"ellipsoid_code", "INTEGER", NUL},
          {"prime_meridian_code", "INTEGER", NUL}, {"area_of_use_code", "INTEGER", NN}, {"datum_scope", "TEXT", NN},
          {"remarks", "TEXT", NUL}, {"information_source", "TEXT", NUL}, {"data_source", "TEXT", NN},
          {"revision_date", "DATE", NN}, {"change_id", "TEXT", NUL}, {"deprecated", "INTEGER", NN},
          {"conventional_rs_code", "INTEGER", NUL}, {"publication_date", "TEXT", NUL},
          {"frame_reference_epoch", "REAL", NUL}, {"realization_method_code", "INTEGER", NUL},
          {"anchor_epoch", "REAL", NUL}},
         "pk_datum",
         {"datum_code"}},
        {"epsg_datumensemblemember",
         {{"datum_ensemble_code", "INTEGER", NN}, {"datum_code", "INTEGER", NN}, {"datum_sequence", "INTEGER", NN}},
         nullptr,
         {}},
        {"epsg_ellipsoid",
         {{"ellipsoid_code", "INTEGER", NN}, {"ellipsoid_name", "TEXT", NN}, {"semi_major_axis", "REAL", NN},
          {"uom_code", "INTEGER", NN}, {"inv_flattening", "REAL", NUL}, {"semi_minor_axis", "REAL", NUL},
          {"ellipsoid_shape", "INTEGER", NN}, {"remarks", "TEXT", NUL}, {"information_source", "TEXT", NUL},
          {"data_source", "TEXT", NN}, {"revision_date", "DATE", NN}, {"change_id", "TEXT", NUL},
          {"deprecated", "INTEGER", NN}},
         "pk_ellipsoid",
         {"ellipsoid_code"}},
        {"epsg_primemeridian",
         {{"prime_meridian_code", "INTEGER", NN}, {"prime_meridian_name", "TEXT", NN},
          {"greenwich_longitude", "REAL", NN}, {"uom_code", "INTEGER", NN}, {"remarks", "TEXT", NUL},
          {"information_source", "TEXT", NUL}, {"data_source", "TEXT", NN}, {"revision_date", "DATE", NN},
          {"change_id", "TEXT", NUL}, {"deprecated", "INTEGER", NN}},
         "pk_primemeridian",
         {"prime_meridian_code"}},
        {"epsg_unitofmeasure",
         {{"uom_code", "INTEGER", NN}, {"unit_of_meas_name", "TEXT", NN}, {"unit_of_meas_type", "TEXT", NUL},
          {"target_uom_code", "INTEGER", NN}, {"factor_b", "REAL", NUL}, {"factor_c", "REAL", NUL},
          {"remarks", "TEXT", NUL}, {"information_source", "TEXT", NUL}, {"data_source", "TEXT", NN},
          {"revision_date", "DATE", NN}, {"change_id", "TEXT", NUL}, {"deprecated", "INTEGER", NN}},
         "pk_unitofmeasure",
         {"uom_code"}},
        {"epsg_extent",
         {{"extent_code", "INTEGER", NN}, {"extent_name", "TEXT", NN}, {"extent_description", "TEXT", NN},
          {"bbox_south_bound_lat", "REAL", NUL}, {"bbox_west_bound_lon", "REAL", NUL},
          {"bbox_north_bound_lat", "REAL", NUL}, {"bbox_east_bound_lon", "REAL", NUL},
          {"area_polygon_file_ref", "TEXT", NUL}, {"iso_a2_code", "TEXT", NUL}, {"iso_a3_code", "TEXT", NUL},
          {"iso_n_code", "INTEGER", NUL}, {"vertical_extent_min", "REAL", NUL}, {"vertical_extent_max", "REAL", NUL},
          {"vertical_extent_crs_code", "INTEGER", NUL}, {"temporal_extent_begin", "TEXT", NUL},
          {"temporal_extent_end", "TEXT", NUL}, {"remarks", "TEXT", NUL}, {"information_source", "TEXT", NUL},
          {"data_source", "TEXT", NUL}, {"revision_date", "DATE", NUL}, {"change_id", "TEXT", NUL},
          {"deprecated", "INTEGER", NUL}},
         "pk_area",
         {"extent_code"}},
        {"epsg_scope",
         {{"scope_code", "INTEGER", NN}, {"scope", "TEXT", NN}, {"remarks", "TEXT", NUL},
          {"information_source", "TEXT", NUL}, {"data_source", "TEXT", NUL}, {"revision_date", "DATE", NUL},
          {"change_id", "TEXT", NUL}, {"deprecated", "INTEGER", NUL}},
         "pk_coordinate_operationpath",
         {"scope_code"}},
        {"epsg_usage",
         {{"usage_code", "INTEGER", NN}, {"object_table_name", "TEXT", NN}, {"object_code", "INTEGER", NN},
          {"extent_code", "INTEGER", NN}, {"scope_code", "INTEGER", NN}},
         "pk_coordinate_operationpath",
         {"usage_code"}},
    };
    return tables;
}

// Returns the first column of the first row. No row gives an empty string, so a missing object
// shows up as a failed comparison and not as a null access. The name is bound as a value, which
// spares the callers any quoting.
std::string textScalar(SQLite& db, const std::string& sql, const std::string& bound)
{
    auto query = db.prepare(sql);
    query->bindText(bound);
    auto row = db.step(*query);
    return row ? row->columnText(0) : std::string();
}

// Compares the stored schema with the expected tables, column by column.
void expectCurrentSchema(SQLite& db)
{
    // The version is checked together with the layout, since the next opening decides by this
    // number whether to upgrade.
    EXPECT_EQ(db.executeScalar("pragma user_version"), 11);
    // In LIKE a bare underscore matches any character, so it is escaped to stand for itself. The
    // total catches leftovers of an older layout, such as epsg_area, that the loop over the
    // expected tables would not notice.
    EXPECT_EQ(db.executeScalar("select count(*) from sqlite_master where type = 'table' and name like 'epsg\\_%' "
                               "escape '\\'"),
              18);
    for (const Table& table : expectedTables()) {
        SCOPED_TRACE(table.name);
        auto query =
            db.prepare("select name, upper(type), \"notnull\", pk from pragma_table_info(?) order by cid");
        query->bindText(table.name);
        auto row = db.step(*query);
        // A table that does not exist yields no rows here, not an error. The assertion ends this
        // helper at once, as the loop below needs a row.
        ASSERT_NE(row, nullptr) << "missing table";
        std::size_t i = 0;
        // step has already loaded the first row, so the loop works on a row before it advances.
        do {
            // Guards the index in the next line when the table has more columns than expected.
            ASSERT_LT(i, table.columns.size()) << "extra column " << row->columnText(0);
            const Column& expected = table.columns[i];
            EXPECT_EQ(row->columnText(0), expected.name) << "column " << i;
            EXPECT_EQ(row->columnText(1), expected.type) << expected.name;
            EXPECT_EQ(row->columnInt(2) != 0, expected.notNull) << expected.name;
            // Turns the place in the key list into the number that pk reports. In
            // epsg_coordoperationparamusage, parameter_code gets 1 and coord_op_method_code gets
            // 2, although the table declares them the other way round; a column not in the key
            // stays 0.
            int keyPosition = 0;
            for (std::size_t k = 0; k < table.key.size(); ++k) {
                if (std::string(table.key[k]) == expected.name)
                    keyPosition = static_cast<int>(k) + 1;
            }
            EXPECT_EQ(row->columnInt(3), keyPosition) << expected.name;
            ++i;
        } while (row->next());
        // The loop also ends when the table has too few columns, and this is where that shows.
        EXPECT_EQ(i, table.columns.size());

        // Tables kept from older files may spell the keywords in lower case.
        const std::string sql = textScalar(db, "select lower(sql) from sqlite_master where name = ?", table.name);
        if (table.constraint)
            EXPECT_NE(sql.find(std::string("constraint ") + table.constraint + " primary key"), std::string::npos)
                << sql;
        else
            EXPECT_EQ(sql.find("constraint"), std::string::npos) << sql;
        // No table may declare a foreign key, so a row can hold codes whose target is absent, as
        // the hand-written rows below do.
        EXPECT_EQ(db.executeScalar("select count(*) from pragma_foreign_key_list('" + std::string(table.name) + "')"),
                  0);
    }
    // coord_axis_code is unique on its own.
    EXPECT_EQ(db.executeScalar("select count(*) from pragma_index_list('epsg_coordinateaxis') il "
                               "join pragma_index_info(il.name) ii where il.\"unique\" = 1 "
                               "and ii.name = 'coord_axis_code' "
                               "and (select count(*) from pragma_index_info(il.name)) = 1"),
              1);
    EXPECT_EQ(textScalar(db, "select tbl_name from sqlite_master where type = 'index' and name = ?",
                         "epsg_usage_index"),
              "epsg_usage");
    // A second column in the index would appear in the result after a comma and fail the
    // comparison.
    EXPECT_EQ(textScalar(db, "select group_concat(name) from pragma_index_info(?)", "epsg_usage_index"),
              "object_code");
}

// Counts tables, indexes, triggers and views alike, including the indexes that SQLite creates
// itself for keys.
int schemaObjects(SQLite& db)
{
    return db.executeScalar("select count(*) from sqlite_master");
}

// --- hand-made files of older layouts --------------------------------------

// The tables of the version-9 data model that change, with rows; axes and
// units keep their layout.
void writeV9File(const std::string& path)
{
    // Compared with the current layout, areas have their bounds in another order and iso_n_code as
    // text, datums lack the last five columns, and CRSs have source_geogcrs_code in place of
    // base_crs_code and show_crs before deprecated. An upgrade that copied by position would mix
    // up values.
    SQLite db(path, SQLite::ReadWrite);
    // The rows are chosen to expose such mistakes. Datum 6226 has NULL in two columns that no
    // longer allow it, and the two CRSs carry opposite pairs of flags, 1 and 0 for 2043, 0 and 1
    // for 4143.
    db.executeScript(R"SQL(
create table epsg_area (area_code integer not null, area_name text not null, area_of_use text not null,
  area_south_bound_lat real, area_north_bound_lat real, area_west_bound_lon real, area_east_bound_lon real,
  area_polygon_file_ref text, iso_a2_code text, iso_a3_code text, iso_n_code text, remarks text,
  information_source text, data_source text not null, revision_date date not null, change_id text,
  deprecated integer not null, constraint pk_area primary key (area_code));
create table epsg_datum (datum_code integer not null, datum_name text not null, datum_type text not null,
  origin_description text, realization_epoch text, ellipsoid_code integer, prime_meridian_code integer,
  area_of_use_code integer, datum_scope text, remarks text, information_source text, data_source text not null,
  revision_date date not null, change_id text, deprecated integer not null,
  constraint pk_datum primary key (datum_code));
create table epsg_coordinatereferencesystem (coord_ref_sys_code integer not null,
  coord_ref_sys_name text not null, area_of_use_code integer, coord_ref_sys_kind text not null,
  coord_sys_code integer, datum_code integer, source_geogcrs_code integer, projection_conv_code integer,
  cmpd_horizcrs_code integer, cmpd_vertcrs_code integer, crs_scope text, remarks text, information_source text,
  data_source text not null, revision_date date not null, change_id text, show_crs integer not null,
  deprecated integer not null, constraint pk_coordinatereferencesystem primary key (coord_ref_sys_code));
create table epsg_unitofmeasure (uom_code integer not null, unit_of_meas_name text not null,
  unit_of_meas_type text, target_uom_code integer not null, factor_b real, factor_c real, remarks text,
  information_source text, data_source text not null, revision_date date not null, change_id text,
  deprecated integer not null, constraint pk_unitofmeasure primary key (uom_code));
insert into epsg_area values (1075, 'Côte d''Ivoire', 'Côte d''Ivoire - onshore and offshore.',
  1.02, 10.74, -8.61, -2.48, 'poly.gml', 'CI', 'CIV', '384', 'remark', 'IOGP', 'EPSG', '2015-11-18', '2015.087', 0);
insert into epsg_area values (1262, 'World', 'World.', -90, 90, -180, 180, null, null, null, null, null, null,
  'EPSG', '2000-03-07', null, 1);
insert into epsg_datum values (6326, 'World Geodetic System 1984', 'geodetic', 'origin', null, 7030, 8901,
  1262, 'Satellite navigation.', null, null, 'EPSG', '2007-11-01', '2007.108', 0);
insert into epsg_datum values (6226, 'Locodjo 1965', 'geodetic', null, null, 7012, 8901, null, null,
  null, null, 'EPSG', '1995-06-02', null, 1);
insert into epsg_coordinatereferencesystem values (2043, 'Abidjan 1987 / UTM zone 29N', 1075, 'projected',
  4400, null, 4143, 16029, null, null, 'Engineering survey.', null, 'IOGP', 'EPSG', '2008-06-24', null, 1, 0);
insert into epsg_coordinatereferencesystem values (4143, 'Abidjan 1987', 1075, 'geographic 2D', 6422, 6143,
  null, null, null, null, null, null, null, 'EPSG', '2008-06-24', null, 0, 1);
insert into epsg_unitofmeasure values (9001, 'metre', 'length', 9001, 1, 1, null, null, 'EPSG', '1995-06-02',
  null, 0);
pragma user_version = 9;
)SQL");
}

// The current tables, but epsg_datum without anchor_epoch and no usage
// tables, stamped version 10.
void writeV10File(const std::string& path, bool withAnchorEpoch)
{
    // Starts from the current script and takes away what version 10 lacks, so a change to the
    // script also changes this file.
    SQLite db(path, SQLite::ReadWrite);
    db.executeScript(EPSG_Schema::script());
    // SQLite drops epsg_usage_index along with its table, so the upgrade has to bring back both
    // tables and the index.
    db.executeScript("drop table epsg_usage; drop table epsg_scope;");
    // anchor_epoch is the last column. ALTER TABLE appends new columns at the end, so one added
    // again lands where the expected schema has it.
    if (!withAnchorEpoch)
        db.executeStatement("alter table epsg_datum drop column anchor_epoch");
    // The insert names no columns, so the number of values must match the table: 19 without
    // anchor_epoch and 20 with it.
    const std::string values = "(6326, 'World Geodetic System 1984', 'geodetic', null, null, 7030, 8901, 1262, "
                               "'Satellite navigation.', null, null, 'EPSG', '2007-11-01', null, 0, 1027, "
                               "'1984-01-01', 1984.0, 1028" +
                               std::string(withAnchorEpoch ? ", 1984.5)" : ")");
    db.executeStatement("insert into epsg_datum values " + values);
    db.executeStatement("insert into epsg_unitofmeasure values (9001, 'metre', 'length', 9001, 1, 1, null, null, "
                        "'EPSG', '1995-06-02', null, 0)");
    // The script itself leaves the version at 0, as CurrentTablesStampedZeroKeepEveryColumn shows,
    // so it has to be set here.
    db.executeStatement("pragma user_version = 10");
}

}  // namespace

TEST(EPSG_Schema, SchemaStatesOfVersions)
{
    // State 0 stands for versions below 10, state 1 for version 10 and state 2 for version 11 and
    // above.
    struct Case {
        int version;
        int state;
    };
    // Covers both sides of each limit. A negative version counts as old, and 12 has the same state
    // as 11, so the state alone does not tell a newer file from a current one.
    for (const Case& c : {Case {0, 0}, Case {-3, 0}, Case {9, 0}, Case {10, 1}, Case {11, 2}, Case {12, 2}})
        EXPECT_EQ(EPSG_Schema::stateForVersion(c.version), c.state) << c.version;
    // A null connection reads as state 0 and is not dereferenced.
    EXPECT_EQ(EPSG_Schema::readSchemaState(nullptr), 0);
    EXPECT_EQ(EPSG_Schema::v9BackupPath("/data/user.db"), "/data/user.db.v9_model.bak");
}

TEST(EPSG_Schema, NewFileAndInMemoryDatabaseGetTheCurrentSchema)
{
    TempFolder tmp;
    const std::string path = tmp.file("user.db");
    {
        SQLite db(path, SQLite::ReadWrite);
        // The last argument is false for a new file or an in-memory database; the tests that open
        // a file already on disk pass true.
        EXPECT_EQ(EPSG_Schema::bringToCurrent(db, path, false), 2);
        expectCurrentSchema(db);
    }
    SQLite memory(":memory:", SQLite::ReadWrite);
    // There is no file behind this database, so the path is empty.
    EXPECT_EQ(EPSG_Schema::bringToCurrent(memory, "", false), 2);
    expectCurrentSchema(memory);
    // Creating the schema must not leave its transaction open for the caller.
    EXPECT_EQ(memory.transactionDepth(), 0);
}

TEST(EPSG_Schema, RunningTheScriptTwiceCreatesNothingMore)
{
    SQLite db(":memory:", SQLite::ReadWrite);
    db.executeScript(EPSG_Schema::script());
    const int objects = schemaObjects(db);
    // The row catches a script that drops and recreates its tables: the number of objects would
    // stay the same, but the row would be lost.
    db.executeStatement("insert into epsg_scope(scope_code, scope) values (1, 'kept')");
    db.executeScript(EPSG_Schema::script());
    EXPECT_EQ(schemaObjects(db), objects);
    EXPECT_EQ(db.executeScalar("select count(*) from epsg_scope"), 1);
}

TEST(EPSG_Schema, HasColumnBindsItsNames)
{
    SQLite db(":memory:", SQLite::ReadWrite);
    db.executeScript(EPSG_Schema::script());
    EXPECT_TRUE(EPSG_Schema::hasColumn(db, "epsg_datum", "anchor_epoch"));
    EXPECT_FALSE(EPSG_Schema::hasColumn(db, "epsg_datum", "no_such_column"));
    EXPECT_FALSE(EPSG_Schema::hasColumn(db, "no_such_table", "datum_code"));
    // Pasted into the SQL text, the quote would end the literal and the rest would run as a query
    // of its own. Bound as a value, the whole string is simply the name of a table that does not
    // exist.
    EXPECT_FALSE(EPSG_Schema::hasColumn(db, "epsg_datum') union select 1 --", "x"));
    // A name in a create statement cannot be bound, so it is quoted as an identifier. The lookup
    // must then find both names although each contains an apostrophe.
    db.executeStatement("create table " + SQLite::quotedIdentifier("Côte d'Ivoire") + " (\"it's\" text)");
    EXPECT_TRUE(EPSG_Schema::hasColumn(db, "Côte d'Ivoire", "it's"));
}

TEST(EPSG_Schema, VersionTenWithoutAnchorEpochGainsItAndKeepsItsRows)
{
    TempFolder tmp;
    const std::string path = tmp.file("v10.db");
    // The writer's connection is closed when it returns, so the upgrade opens a finished file.
    writeV10File(path, false);
    {
        SQLite db(path, SQLite::ReadWrite);
        EXPECT_EQ(EPSG_Schema::readSchemaState(&db), 1);
        EXPECT_EQ(EPSG_Schema::bringToCurrent(db, path, true), 2);
        expectCurrentSchema(db);
        // The old values must survive, and the new column must hold NULL, not 0: a date of 0 would
        // look like a known epoch. The last expression gives 1 for NULL.
        auto row = db.query("select datum_name, conventional_rs_code, frame_reference_epoch, "
                            "realization_method_code, anchor_epoch is null from epsg_datum");
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->columnText(0), "World Geodetic System 1984");
        EXPECT_EQ(row->columnInt(1), 1027);
        EXPECT_EQ(row->columnDouble(2), 1984.0);
        EXPECT_EQ(row->columnInt(3), 1028);
        EXPECT_EQ(row->columnInt(4), 1);
        EXPECT_EQ(db.executeScalar("select count(*) from epsg_unitofmeasure"), 1);
    }
    // A second opening finds version 11 and writes nothing.
    const std::string before = bytesOf(path);
    {
        // The connection is closed at the end of the block, before the bytes are compared, so that
        // anything it wrote would be in the file.
        SQLite db(path, SQLite::ReadWrite);
        EXPECT_EQ(EPSG_Schema::bringToCurrent(db, path, true), 2);
    }
    EXPECT_EQ(bytesOf(path), before);
}

TEST(EPSG_Schema, VersionTenWithAnchorEpochOnlyRaisesTheVersion)
{
    TempFolder tmp;
    const std::string path = tmp.file("v10b.db");
    writeV10File(path, true);
    SQLite db(path, SQLite::ReadWrite);
    // Adding a column that is already there is an error in SQLite, so the upgrade has to look for
    // anchor_epoch before it adds it.
    EXPECT_EQ(EPSG_Schema::bringToCurrent(db, path, true), 2);
    expectCurrentSchema(db);
    // 1984.5 has an exact binary form, so the comparison with equals is reliable.
    EXPECT_EQ(db.executeScalar("select count(*) from epsg_datum where anchor_epoch = 1984.5"), 1);
}

TEST(EPSG_Schema, VersionNineMovesAreasDatumsAndCrssIntoTheCurrentLayout)
{
    TempFolder tmp;
    const std::string path = tmp.file("user.db");
    writeV9File(path);
    {
        SQLite db(path, SQLite::ReadWrite);
        EXPECT_EQ(EPSG_Schema::readSchemaState(&db), 0);
        EXPECT_EQ(EPSG_Schema::bringToCurrent(db, path, true), 2);
        expectCurrentSchema(db);
        // The first pattern finds helper tables that an upgrade might leave behind. epsg_area must
        // be gone, since its rows now live in epsg_extent.
        EXPECT_EQ(db.executeScalar("select count(*) from sqlite_master where name like '%v9%' or name = 'epsg_area'"),
                  0);

        // Areas became extents: bounds from south, north, west, east to
        // south, west, north, east; codes, texts and metadata kept.
        auto extent = db.query("select extent_code, extent_name, extent_description, bbox_south_bound_lat, "
                               "bbox_west_bound_lon, bbox_north_bound_lat, bbox_east_bound_lon, "
                               "area_polygon_file_ref, iso_a2_code, iso_a3_code, iso_n_code, remarks, "
                               "data_source, revision_date, change_id, deprecated "
                               "from epsg_extent order by extent_code");
        ASSERT_NE(extent, nullptr);
        EXPECT_EQ(extent->columnInt(0), 1075);
        EXPECT_EQ(extent->columnText(1), "Côte d'Ivoire");
        EXPECT_EQ(extent->columnText(2), "Côte d'Ivoire - onshore and offshore.");
        // The old row holds 1.02, 10.74, -8.61, -2.48 and must come out as 1.02, -8.61, 10.74,
        // -2.48. All four numbers differ, so any mix-up of two bounds shows.
        EXPECT_EQ(extent->columnDouble(3), 1.02);
        EXPECT_EQ(extent->columnDouble(4), -8.61);
        EXPECT_EQ(extent->columnDouble(5), 10.74);
        EXPECT_EQ(extent->columnDouble(6), -2.48);
        EXPECT_EQ(extent->columnText(7), "poly.gml");
        EXPECT_EQ(extent->columnText(8), "CI");
        EXPECT_EQ(extent->columnText(9), "CIV");
        // The old column holds the text '384'; a column of type INTEGER turns such text into a
        // number when it is stored.
        EXPECT_EQ(extent->columnInt(10), 384);
        EXPECT_EQ(extent->columnText(11), "remark");
        EXPECT_EQ(extent->columnText(12), "EPSG");
        EXPECT_EQ(extent->columnText(13), "2015-11-18");
        EXPECT_EQ(extent->columnText(14), "2015.087");
        EXPECT_EQ(extent->columnInt(15), 0);
        ASSERT_TRUE(extent->next());
        EXPECT_EQ(extent->columnInt(0), 1262);
        // This area was deprecated in the old file while 1075 was not, so the flag is shown to
        // come from the row and not from a default.
        EXPECT_EQ(extent->columnInt(15), 1);
        EXPECT_FALSE(extent->next());

        // Datums keep their fifteen columns; the later ones are empty. A NULL
        // in a column that is now NOT NULL reads as 0 or empty text, as the
        // row readers read NULL anyway.
        auto datum = db.query("select datum_code, datum_name, ellipsoid_code, area_of_use_code, datum_scope, "
                              "change_id, deprecated, conventional_rs_code is null, anchor_epoch is null "
                              "from epsg_datum order by datum_code");
        ASSERT_NE(datum, nullptr);
        // Comes first because of the order by code, although it was inserted second. Its area and
        // scope were NULL in the old file.
        EXPECT_EQ(datum->columnInt(0), 6226);
        EXPECT_EQ(datum->columnInt(3), 0);
        EXPECT_EQ(datum->columnText(4), "");
        EXPECT_EQ(datum->columnInt(6), 1);
        ASSERT_TRUE(datum->next());
        EXPECT_EQ(datum->columnInt(0), 6326);
        EXPECT_EQ(datum->columnText(1), "World Geodetic System 1984");
        EXPECT_EQ(datum->columnInt(2), 7030);
        EXPECT_EQ(datum->columnInt(3), 1262);
        EXPECT_EQ(datum->columnText(4), "Satellite navigation.");
        EXPECT_EQ(datum->columnText(5), "2007.108");
        EXPECT_EQ(datum->columnInt(6), 0);
        // The old file had no such columns, so both must be NULL and not 0.
        EXPECT_EQ(datum->columnInt(7), 1);
        EXPECT_EQ(datum->columnInt(8), 1);

        // CRSs: the base CRS column and the two flags, which swap places.
        auto crs = db.query("select coord_ref_sys_code, coord_ref_sys_name, area_of_use_code, coord_ref_sys_kind, "
                            "base_crs_code, projection_conv_code, crs_scope, information_source, deprecated, "
                            "show_crs from epsg_coordinatereferencesystem order by coord_ref_sys_code");
        ASSERT_NE(crs, nullptr);
        EXPECT_EQ(crs->columnInt(0), 2043);
        EXPECT_EQ(crs->columnText(1), "Abidjan 1987 / UTM zone 29N");
        EXPECT_EQ(crs->columnInt(2), 1075);
        EXPECT_EQ(crs->columnText(3), "projected");
        // The value comes from source_geogcrs_code. Matching columns by name alone would leave
        // this one NULL, so the upgrade has to know about the renaming.
        EXPECT_EQ(crs->columnInt(4), 4143);
        EXPECT_EQ(crs->columnInt(5), 16029);
        EXPECT_EQ(crs->columnText(6), "Engineering survey.");
        EXPECT_EQ(crs->columnText(7), "IOGP");
        EXPECT_EQ(crs->columnInt(8), 0);  // deprecated
        EXPECT_EQ(crs->columnInt(9), 1);  // shown
        ASSERT_TRUE(crs->next());
        EXPECT_EQ(crs->columnInt(0), 4143);
        // The reverse of 2043. With opposite flags in both rows, a copy by position would fail in
        // each of them.
        EXPECT_EQ(crs->columnInt(8), 1);
        EXPECT_EQ(crs->columnInt(9), 0);

        // Tables whose layout did not change are left as they were.
        EXPECT_EQ(db.executeScalar("select count(*) from epsg_unitofmeasure where uom_code = 9001"), 1);
    }

    // The copy of the old file keeps the version-9 model.
    const std::string backup = EPSG_Schema::v9BackupPath(path);
    // An assertion that ends the test, because a read-only connection cannot create a missing file
    // and the checks below would fail for a less obvious reason.
    ASSERT_TRUE(fs::exists(backup));
    {
        // Read-only, so that looking at the backup cannot change it.
        SQLite old(backup, SQLite::ReadOnly);
        EXPECT_EQ(old.executeScalar("pragma user_version"), 9);
        EXPECT_EQ(old.executeScalar("select count(*) from epsg_area"), 2);
        // Fifteen columns are the version-9 datum table; the current one has twenty.
        EXPECT_EQ(old.executeScalar("select count(*) from pragma_table_info('epsg_datum')"), 15);
    }
    // No unfinished copy may stay beside the complete backup.
    EXPECT_FALSE(fs::exists(backup + ".part"));

    // A second opening finds version 11 and does nothing.
    const std::string before = bytesOf(path);
    {
        // As the version is now 11, this opening must not take the version-9 road again or write a
        // second backup.
        SQLite db(path, SQLite::ReadWrite);
        EXPECT_EQ(EPSG_Schema::bringToCurrent(db, path, true), 2);
    }
    EXPECT_EQ(bytesOf(path), before);
}

TEST(EPSG_Schema, AFailedVersionNineUpgradeLeavesTheFileAsItWasAndCanBeRetried)
{
    TempFolder tmp;
    const std::string path = tmp.file("retry.db");
    writeV9File(path);
    {
        // An extent table whose inserts fail stands in for anything going
        // wrong half-way through.
        SQLite db(path, SQLite::ReadWrite);
        // The script leaves tables that exist alone, so this one and its trigger are still in
        // place when the upgrade starts to copy areas, and the first insert aborts. The columns
        // are those of the current layout, because the same table has to pass the schema check
        // after the retry.
        db.executeScript(R"SQL(
create table epsg_extent (extent_code integer not null, extent_name text not null, extent_description text not null,
  bbox_south_bound_lat real, bbox_west_bound_lon real, bbox_north_bound_lat real, bbox_east_bound_lon real,
  area_polygon_file_ref text, iso_a2_code text, iso_a3_code text, iso_n_code integer, vertical_extent_min real,
  vertical_extent_max real, vertical_extent_crs_code integer, temporal_extent_begin text, temporal_extent_end text,
  remarks text, information_source text, data_source text, revision_date date, change_id text, deprecated integer,
  constraint pk_area primary key (extent_code));
create trigger refuse before insert on epsg_extent begin select raise(abort, 'disk trouble'); end;
)SQL");
    }
    {
        SQLite db(path, SQLite::ReadWrite);
        try {
            EPSG_Schema::bringToCurrent(db, path, true);
            // FAIL returns from the test and throws nothing, so the handler below does not swallow
            // it.
            FAIL() << "upgrade reported success";
        } catch (const DB::SQLiteException& e) {
            // The message of the original error must reach the caller, not just some general
            // failure.
            EXPECT_NE(std::string(e.what()).find("disk trouble"), std::string::npos) << e.what();
        }
        // The exception must not leave the connection inside the transaction of the upgrade.
        EXPECT_EQ(db.transactionDepth(), 0);
    }
    {
        // A fresh connection reads what is in the file, independent of any state kept by the one
        // that failed.
        SQLite db(path, SQLite::ReadOnly);
        EXPECT_EQ(EPSG_Schema::readSchemaState(&db), 0);
        EXPECT_EQ(db.executeScalar("select count(*) from epsg_area"), 2);
        // Still the old fifteen columns, so a datum table already rebuilt before the failure was
        // taken back as well.
        EXPECT_EQ(db.executeScalar("select count(*) from pragma_table_info('epsg_datum')"), 15);
        EXPECT_EQ(db.executeScalar("select count(*) from epsg_coordinatereferencesystem"), 2);
        // Leftover helper tables could get in the way of the next attempt.
        EXPECT_EQ(db.executeScalar("select count(*) from sqlite_master where name like '%v9_upgrade%'"), 0);
    }
    const std::string backup = EPSG_Schema::v9BackupPath(path);
    // The backup is a file of its own, so rolling back the database does not remove it.
    ASSERT_TRUE(fs::exists(backup));
    const std::string firstBackup = bytesOf(backup);

    {
        SQLite db(path, SQLite::ReadWrite);
        // Removes the cause of the failure. The empty epsg_extent table stays, so the retry also
        // has to work with a target table that exists already.
        db.executeStatement("drop trigger refuse");
        EXPECT_EQ(EPSG_Schema::bringToCurrent(db, path, true), 2);
        expectCurrentSchema(db);
        // Two rows in each of the three tables, as in the old file: nothing was lost or copied
        // twice.
        EXPECT_EQ(db.executeScalar("select count(*) from epsg_extent"), 2);
        EXPECT_EQ(db.executeScalar("select count(*) from epsg_datum"), 2);
        EXPECT_EQ(db.executeScalar("select count(*) from epsg_coordinatereferencesystem"), 2);
    }
    // The backup of the first attempt is the one kept.
    EXPECT_EQ(bytesOf(backup), firstBackup);
}

TEST(EPSG_Schema, AnExistingBackupIsNeverOverwritten)
{
    TempFolder tmp;
    const std::string path = tmp.file("kept.db");
    writeV9File(path);
    const std::string backup = EPSG_Schema::v9BackupPath(path);
    {
        // The text is not even a database, so the upgrade must go by the mere presence of the
        // file. The temporary stream is closed at the end of the statement, which puts the text on
        // disk before the upgrade starts.
        std::ofstream(backup, std::ios::binary) << "earlier copy";
    }
    SQLite db(path, SQLite::ReadWrite);
    // A backup that is already there does not hold up the upgrade.
    EXPECT_EQ(EPSG_Schema::bringToCurrent(db, path, true), 2);
    EXPECT_EQ(bytesOf(backup), "earlier copy");
}

TEST(EPSG_Schema, CurrentTablesStampedZeroKeepEveryColumn)
{
    // The current tables without a version stamp take the version-9 road;
    // their columns are matched by name, so nothing of the newer ones is lost.
    TempFolder tmp;
    const std::string path = tmp.file("unstamped.db");
    {
        SQLite db(path, SQLite::ReadWrite);
        db.executeScript(EPSG_Schema::script());
        // Twenty values in table order. The last five, 5, '2020', 2020.5, 7 and 2010.25, belong to
        // columns that version 9 does not have, and a copy limited to the old fifteen would drop
        // them.
        db.executeStatement("insert into epsg_datum values (1, 'd', 'geodetic', null, null, 1, 1, 1, 's', null, null, "
                            "'EPSG', '2020-01-01', null, 0, 5, '2020', 2020.5, 7, 2010.25)");
        // The last two values are deprecated 1 and show_crs 0, in the order of the current table.
        db.executeStatement("insert into epsg_coordinatereferencesystem values (2, 'c', 1, 'projected', 1, 1, 3, 4, "
                            "null, null, null, null, null, 'EPSG', '2020-01-01', null, 1, 0)");
    }
    SQLite db(path, SQLite::ReadWrite);
    // A database that was never stamped has user_version 0, which gives the same state as version
    // 9.
    EXPECT_EQ(EPSG_Schema::readSchemaState(&db), 0);
    EXPECT_EQ(EPSG_Schema::bringToCurrent(db, path, true), 2);
    expectCurrentSchema(db);
    EXPECT_EQ(db.executeScalar("select count(*) from epsg_datum where conventional_rs_code = 5 and "
                               "frame_reference_epoch = 2020.5 and realization_method_code = 7 and "
                               "anchor_epoch = 2010.25"),
              1);
    // Read in the order of version 9, the two flags would change places and give deprecated 0 and
    // show_crs 1.
    EXPECT_EQ(db.executeScalar("select count(*) from epsg_coordinatereferencesystem where deprecated = 1 and "
                               "show_crs = 0"),
              1);
}

TEST(EPSG_Schema, AnEmptyExistingFileGetsTheSchema)
{
    TempFolder tmp;
    const std::string path = tmp.file("empty.db");
    { std::ofstream touch(path); }
    // SQLite opens a file of zero bytes as an empty database with version 0.
    SQLite db(path, SQLite::ReadWrite);
    // This also counts as state 0, but there are no areas, datums or CRSs to move, so the upgrade
    // must cope with old tables that are absent.
    EXPECT_EQ(EPSG_Schema::bringToCurrent(db, path, true), 2);
    expectCurrentSchema(db);
}

TEST(EPSG_Schema, ANewerVersionIsRefusedAndLeftUnchanged)
{
    TempFolder tmp;
    const std::string path = tmp.file("future.db");
    {
        SQLite db(path, SQLite::ReadWrite);
        // The odd table shows that the refusal depends on the version and not on the tables found.
        db.executeScript("create table epsg_future(x); pragma user_version = 12;");
    }
    const std::string before = bytesOf(path);
    {
        SQLite db(path, SQLite::ReadWrite);
        try {
            // Version 12 has state 2, just like a current file, so bringToCurrent must compare the
            // version itself and refuse before it writes.
            EPSG_Schema::bringToCurrent(db, path, true);
            FAIL() << "newer file accepted";
        } catch (const DB::SQLiteException& e) {
            // The whole text is compared, including the path and both versions, so a change to the
            // wording must be made here too.
            EXPECT_EQ(std::string(e.what()), "DB error: EPSG database \"" + path +
                                                 "\" has schema version 12, newer than version 11 of this program; "
                                                 "it is left unchanged. Open it read-only.");
        }
    }
    EXPECT_EQ(bytesOf(path), before);
    // Nothing can be written through this connection, so the same file is accepted and reported as
    // state 2.
    SQLite readOnly(path, SQLite::ReadOnly);
    EXPECT_EQ(EPSG_Schema::bringToCurrent(readOnly, path, true), 2);
}

TEST(EPSG_Schema, AReadOnlyConnectionIsNeverWritten)
{
    TempFolder tmp;
    const std::string path = tmp.file("reference.db");
    writeV9File(path);
    const std::string before = bytesOf(path);
    SQLite db(path, SQLite::ReadOnly);
    // The call succeeds but returns 0, as the old layout stays in place. A caller with a read-only
    // connection must therefore look at the result and cannot take the current tables for granted.
    EXPECT_EQ(EPSG_Schema::bringToCurrent(db, path, true), 0);
    EXPECT_EQ(db.executeScalar("select count(*) from epsg_area"), 2);
    // No upgrade takes place, so no backup may appear beside the file either.
    EXPECT_FALSE(fs::exists(EPSG_Schema::v9BackupPath(path)));
    EXPECT_EQ(bytesOf(path), before);
}
