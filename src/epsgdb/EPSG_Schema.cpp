#include "epsgdb/EPSG_Schema.h"

#include "db/SQLite.h"
#include "db/SQLiteException.h"
#include "db/SQLiteTransaction.h"

#include <cctype>
#include <filesystem>
#include <string_view>
#include <vector>

namespace Domain::EPSG {

namespace {

// Every statement says IF NOT EXISTS, so the script can run over a partly filled database and adds
// only what is absent. It never alters a table that already exists: a column added here reaches
// older files only through an upgrade step such as addAnchorEpoch. The column names must also
// match the targets in v9Moves, which are compared exactly.
constexpr std::string_view kSchemaScript = R"SQL(CREATE TABLE IF NOT EXISTS epsg_coordinateaxis (
  coord_axis_code INTEGER UNIQUE,
  coord_sys_code INTEGER NOT NULL,
  coord_axis_name_code INTEGER NOT NULL,
  coord_axis_orientation TEXT NOT NULL,
  coord_axis_abbreviation TEXT NOT NULL,
  uom_code INTEGER,
  coord_axis_order INTEGER NOT NULL,
  CONSTRAINT pk_coordinateaxis PRIMARY KEY (coord_sys_code, coord_axis_name_code)
);
CREATE TABLE IF NOT EXISTS epsg_coordinateaxisname (
  coord_axis_name_code INTEGER NOT NULL,
  coord_axis_name TEXT NOT NULL,
  description TEXT,
  remarks TEXT,
  information_source TEXT,
  data_source TEXT NOT NULL,
  revision_date DATE NOT NULL,
  change_id TEXT,
  deprecated INTEGER NOT NULL,
  CONSTRAINT pk_coordinateaxisname PRIMARY KEY (coord_axis_name_code)
);
CREATE TABLE IF NOT EXISTS epsg_coordoperation (
  coord_op_code INTEGER NOT NULL,
  coord_op_name TEXT NOT NULL,
  coord_op_type TEXT NOT NULL,
  source_crs_code INTEGER,
  target_crs_code INTEGER,
  coord_tfm_version TEXT,
  coord_op_variant INTEGER,
  area_of_use_code INTEGER,
  coord_op_scope TEXT,
  coord_op_accuracy REAL,
  coord_op_method_code INTEGER,
  uom_code_source_coord_diff INTEGER,
  uom_code_target_coord_diff INTEGER,
  remarks TEXT,
  information_source TEXT,
  data_source TEXT NOT NULL,
  revision_date DATE NOT NULL,
  change_id TEXT,
  show_operation INTEGER NOT NULL,
  deprecated INTEGER NOT NULL,
  CONSTRAINT pk_coordinate_operation PRIMARY KEY (coord_op_code)
);
CREATE TABLE IF NOT EXISTS epsg_coordoperationmethod (
  coord_op_method_code INTEGER NOT NULL,
  coord_op_method_name TEXT NOT NULL,
  reverse_op INTEGER NOT NULL,
  formula TEXT,
  example TEXT,
  remarks TEXT,
  information_source TEXT,
  data_source TEXT NOT NULL,
  revision_date DATE NOT NULL,
  change_id TEXT,
  deprecated INTEGER NOT NULL,
  CONSTRAINT pk_coordinate_operationmethod PRIMARY KEY (coord_op_method_code)
);
CREATE TABLE IF NOT EXISTS epsg_coordoperationparam (
  parameter_code INTEGER NOT NULL,
  parameter_name TEXT NOT NULL,
  description TEXT,
  information_source TEXT,
  data_source TEXT NOT NULL,
  revision_date DATE NOT NULL,
  change_id TEXT,
  deprecated INTEGER NOT NULL,
  CONSTRAINT pk_coordinate_operationparamet PRIMARY KEY (parameter_code)
);
CREATE TABLE IF NOT EXISTS epsg_coordoperationparamusage (
  coord_op_method_code INTEGER NOT NULL,
  parameter_code INTEGER NOT NULL,
  sort_order INTEGER NOT NULL,
  param_sign_reversal TEXT,
  CONSTRAINT pk_coordinate_operationparame2 PRIMARY KEY (parameter_code, coord_op_method_code)
);
CREATE TABLE IF NOT EXISTS epsg_coordoperationparamvalue (
  coord_op_code INTEGER NOT NULL,
  coord_op_method_code INTEGER NOT NULL,
  parameter_code INTEGER NOT NULL,
  parameter_value REAL,
  param_value_file_ref TEXT,
  uom_code INTEGER,
  CONSTRAINT pk_coordinate_operationparame3 PRIMARY KEY (coord_op_code, parameter_code, coord_op_method_code)
);
CREATE TABLE IF NOT EXISTS epsg_coordoperationpath (
  concat_operation_code INTEGER NOT NULL,
  single_operation_code INTEGER NOT NULL,
  op_path_step INTEGER NOT NULL,
  CONSTRAINT pk_coordinate_operationpath PRIMARY KEY (concat_operation_code, single_operation_code)
);
CREATE TABLE IF NOT EXISTS epsg_coordinatereferencesystem (
  coord_ref_sys_code INTEGER NOT NULL,
  coord_ref_sys_name TEXT NOT NULL,
  area_of_use_code INTEGER,
  coord_ref_sys_kind TEXT NOT NULL,
  coord_sys_code INTEGER,
  datum_code INTEGER,
  base_crs_code INTEGER,
  projection_conv_code INTEGER,
  cmpd_horizcrs_code INTEGER,
  cmpd_vertcrs_code INTEGER,
  crs_scope TEXT,
  remarks TEXT,
  information_source TEXT,
  data_source TEXT NOT NULL,
  revision_date DATE NOT NULL,
  change_id TEXT,
  deprecated INTEGER NOT NULL,
  show_crs INTEGER NOT NULL,
  CONSTRAINT pk_coordinatereferencesystem PRIMARY KEY (coord_ref_sys_code)
);
CREATE TABLE IF NOT EXISTS epsg_coordinatesystem (
  coord_sys_code INTEGER NOT NULL,
  coord_sys_name TEXT NOT NULL,
  coord_sys_type TEXT NOT NULL,
  dimension INTEGER NOT NULL,
  remarks TEXT,
  information_source TEXT,
  data_source TEXT NOT NULL,
  revision_date DATE NOT NULL,
  change_id TEXT,
  deprecated INTEGER NOT NULL,
  CONSTRAINT pk_coordinatesystem PRIMARY KEY (coord_sys_code)
);
CREATE TABLE IF NOT EXISTS epsg_datum (
  datum_code INTEGER NOT NULL,
  datum_name TEXT NOT NULL,
  datum_type TEXT NOT NULL,
  origin_description TEXT,
  realization_epoch TEXT,
  ellipsoid_code INTEGER,
  prime_meridian_code INTEGER,
  area_of_use_code INTEGER NOT NULL,
  datum_scope TEXT NOT NULL,
  remarks TEXT,
  information_source TEXT,
  data_source TEXT NOT NULL,
  revision_date DATE NOT NULL,
  change_id TEXT,
  deprecated INTEGER NOT NULL,
  conventional_rs_code INTEGER,
  publication_date TEXT,
  frame_reference_epoch REAL,
  realization_method_code INTEGER,
  anchor_epoch REAL,
  CONSTRAINT pk_datum PRIMARY KEY (datum_code)
);
CREATE TABLE IF NOT EXISTS epsg_datumensemblemember (
  datum_ensemble_code INTEGER NOT NULL,
  datum_code INTEGER NOT NULL,
  datum_sequence INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS epsg_ellipsoid (
  ellipsoid_code INTEGER NOT NULL,
  ellipsoid_name TEXT NOT NULL,
  semi_major_axis REAL NOT NULL,
  uom_code INTEGER NOT NULL,
  inv_flattening REAL,
  semi_minor_axis REAL,
  ellipsoid_shape INTEGER NOT NULL,
  remarks TEXT,
  information_source TEXT,
  data_source TEXT NOT NULL,
  revision_date DATE NOT NULL,
  change_id TEXT,
  deprecated INTEGER NOT NULL,
  CONSTRAINT pk_ellipsoid PRIMARY KEY (ellipsoid_code)
);
CREATE TABLE IF NOT EXISTS epsg_primemeridian (
  prime_meridian_code INTEGER NOT NULL,
  prime_meridian_name TEXT NOT NULL,
  greenwich_longitude REAL NOT NULL,
  uom_code INTEGER NOT NULL,
  remarks TEXT,
  information_source TEXT,
  data_source TEXT NOT NULL,
  revision_date DATE NOT NULL,
  change_id TEXT,
  deprecated INTEGER NOT NULL,
  CONSTRAINT pk_primemeridian PRIMARY KEY (prime_meridian_code)
);
CREATE TABLE IF NOT EXISTS epsg_unitofmeasure (
  uom_code INTEGER NOT NULL,
  unit_of_meas_name TEXT NOT NULL,
  unit_of_meas_type TEXT,
  target_uom_code INTEGER NOT NULL,
  factor_b REAL,
  factor_c REAL,
  remarks TEXT,
  information_source TEXT,
  data_source TEXT NOT NULL,
  revision_date DATE NOT NULL,
  change_id TEXT,
  deprecated INTEGER NOT NULL,
  CONSTRAINT pk_unitofmeasure PRIMARY KEY (uom_code)
);
CREATE TABLE IF NOT EXISTS epsg_extent (
  extent_code INTEGER NOT NULL,
  extent_name TEXT NOT NULL,
  extent_description TEXT NOT NULL,
  bbox_south_bound_lat REAL,
  bbox_west_bound_lon REAL,
  bbox_north_bound_lat REAL,
  bbox_east_bound_lon REAL,
  area_polygon_file_ref TEXT,
  iso_a2_code TEXT,
  iso_a3_code TEXT,
  iso_n_code INTEGER,
  vertical_extent_min REAL,
  vertical_extent_max REAL,
  vertical_extent_crs_code INTEGER,
  temporal_extent_begin TEXT,
  temporal_extent_end TEXT,
  remarks TEXT,
  information_source TEXT,
  data_source TEXT,
  revision_date DATE,
  change_id TEXT,
  deprecated INTEGER,
  CONSTRAINT pk_area PRIMARY KEY (extent_code)
);
CREATE TABLE IF NOT EXISTS epsg_scope (
  scope_code INTEGER NOT NULL,
  scope TEXT NOT NULL,
  remarks TEXT,
  information_source TEXT,
  data_source TEXT,
  revision_date DATE,
  change_id TEXT,
  deprecated INTEGER,
  CONSTRAINT pk_coordinate_operationpath PRIMARY KEY (scope_code)
);
CREATE TABLE IF NOT EXISTS epsg_usage (
  usage_code INTEGER NOT NULL,
  object_table_name TEXT NOT NULL,
  object_code INTEGER NOT NULL,
  extent_code INTEGER NOT NULL,
  scope_code INTEGER NOT NULL,
  CONSTRAINT pk_coordinate_operationpath PRIMARY KEY (usage_code)
);
CREATE INDEX IF NOT EXISTS epsg_usage_index on epsg_usage(object_code);
)SQL";

// For error messages only: quotes inside the text are not escaped, so the result is not fit for
// SQL.
std::string quotedText(const std::string& text)
{
    return "\"" + text + "\"";
}

// One table of the version-9 layout and the columns of the current layout
// its columns go to, by position (the layouts' own column order, as the row
// readers of the version-9 model read them).
struct V9Move {
    const char* oldTable;
    // May equal oldTable, as for epsg_datum; the rename in upgradeFromV9 is what frees the name
    // for the new table.
    const char* newTable;
    // The index is the column's position in the old table, the value its name in the new one. For
    // epsg_area, index 4 is bbox_north_bound_lat, although that column stands at index 5 in
    // epsg_extent, so the order here must follow the old table and not the script.
    std::vector<const char*> targets;
};

// The list is built once and lives until the program ends, so upgradeFromV9 may keep pointers to
// its entries.
const std::vector<V9Move>& v9Moves()
{
    static const std::vector<V9Move> moves = {
        // Areas become extents; the area rows run south, north, west, east.
        {"epsg_area",
         "epsg_extent",
         {"extent_code", "extent_name", "extent_description", "bbox_south_bound_lat", "bbox_north_bound_lat",
          "bbox_west_bound_lon", "bbox_east_bound_lon", "area_polygon_file_ref", "iso_a2_code", "iso_a3_code",
          "iso_n_code", "remarks", "information_source", "data_source", "revision_date", "change_id",
          "deprecated"}},
        {"epsg_datum",
         "epsg_datum",
         {"datum_code", "datum_name", "datum_type", "origin_description", "realization_epoch", "ellipsoid_code",
          "prime_meridian_code", "area_of_use_code", "datum_scope", "remarks", "information_source", "data_source",
          "revision_date", "change_id", "deprecated"}},
        // show_crs came before deprecated.
        {"epsg_coordinatereferencesystem",
         "epsg_coordinatereferencesystem",
         {"coord_ref_sys_code", "coord_ref_sys_name", "area_of_use_code", "coord_ref_sys_kind", "coord_sys_code",
          "datum_code", "base_crs_code", "projection_conv_code", "cmpd_horizcrs_code", "cmpd_vertcrs_code",
          "crs_scope", "remarks", "information_source", "data_source", "revision_date", "change_id", "show_crs",
          "deprecated"}},
    };
    return moves;
}

struct ColumnInfo {
    std::string name;
    // Upper-cased by the query in tableColumns, because notNullDefault compares it with upper-case
    // type names.
    std::string type;
    bool notNull = false;
};

std::vector<ColumnInfo> tableColumns(DB::SQLite& db, const std::string& table)
{
    std::vector<ColumnInfo> columns;
    auto query = db.prepare("select name, upper(type), \"notnull\" from pragma_table_info(?) order by cid");
    query->bindText(table);
    auto row = db.step(*query);
    if (!row)
        return columns;
    // The row returned by step already stands on the first column's record, so it is read before
    // next() is called.
    do {
        ColumnInfo c;
        c.name = row->columnText(0);
        c.type = row->columnText(1);
        c.notNull = row->columnInt(2) != 0;
        columns.push_back(std::move(c));
    } while (row->next());
    return columns;
}

// Only entries of type 'table' count, so a view of the same name does not. The comparison is
// case-sensitive and needs the name as it is stored in sqlite_master.
bool tableExists(DB::SQLite& db, const std::string& table)
{
    auto query = db.prepare("select count(*) from sqlite_master where type = 'table' and name = ?");
    query->bindText(table);
    auto row = db.step(*query);
    return row && row->columnInt(0) > 0;
}

// The value written for a NULL into a NOT NULL column: what the row readers
// make of a NULL anyway.
std::string notNullDefault(const std::string& type)
{
    // The result is a piece of SQL, not a value: '' is the empty text literal. Every type other
    // than INTEGER and REAL gets it, so a DATE column such as revision_date is filled with empty
    // text.
    return (type == "INTEGER" || type == "REAL") ? "0" : "''";
}

// SQLite treats column names as equal regardless of ASCII case, so an old file may spell them
// differently from the script.
bool sameName(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // tolower is undefined for negative values other than EOF, hence the cast of a possibly
        // signed char.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

// Copies the renamed old table into the new one. Columns are matched by name
// when every old column has a namesake in the new table (a table already in
// the current layout), else by position as the version-9 layout defines
// them. Old columns beyond the known ones are left behind; a NOT NULL column
// without a source gets 0 or the empty text, as NULL would read anyway.
void copyV9Rows(DB::SQLite& db, const V9Move& move, const std::string& renamed)
{
    const std::vector<ColumnInfo> oldColumns = tableColumns(db, renamed);
    const std::vector<ColumnInfo> newColumns = tableColumns(db, move.newTable);
    if (oldColumns.empty())
        return;

    // The choice holds for the whole table: a single old column without a namesake switches every
    // column to matching by position. An epsg_area whose first column were called area_code, for
    // instance, would be read by position, since epsg_extent has no such column.
    bool byName = true;
    for (const ColumnInfo& o : oldColumns) {
        bool found = false;
        for (const ColumnInfo& n : newColumns)
            found = found || sameName(o.name, n.name);
        byName = byName && found;
    }

    std::string targets;
    std::string values;
    for (const ColumnInfo& n : newColumns) {
        // Stays empty when no old column feeds this one.
        std::string source;
        if (byName) {
            for (const ColumnInfo& o : oldColumns) {
                if (sameName(o.name, n.name))
                    source = DB::SQLite::quotedIdentifier(o.name);
            }
        } else {
            // Both bounds matter: old columns past the known targets are ignored, and an old table
            // with fewer columns leaves the remaining targets without a source. The 15 targets of
            // epsg_datum leave five of its 20 new columns unfed, from conventional_rs_code to
            // anchor_epoch.
            for (std::size_t i = 0; i < move.targets.size() && i < oldColumns.size(); ++i) {
                if (n.name == move.targets[i])
                    source = DB::SQLite::quotedIdentifier(oldColumns[i].name);
            }
        }
        // An old column d feeding datum_scope, which is TEXT NOT NULL, becomes coalesce(d, '').
        // Without a source, the bare default is selected for every row. Either way a NULL cannot
        // break the constraint and abort the upgrade.
        if (n.notNull)
            source = source.empty() ? notNullDefault(n.type) : "coalesce(" + source + ", " + notNullDefault(n.type) + ")";
        // A nullable column without a source is left out of the INSERT, so SQLite stores NULL in
        // it.
        if (source.empty())
            continue;
        if (!targets.empty()) {
            targets += ", ";
            values += ", ";
        }
        // Both lists grow in the same pass, which keeps the nth target paired with the nth value.
        targets += n.name;
        values += source;
    }
    // With "or replace", a row whose primary key is already present replaces the earlier one
    // instead of failing the statement. This also applies to rows in an epsg_extent that existed
    // before the upgrade, since that table is not renamed away.
    db.executeStatement(std::string("insert or replace into ") + move.newTable + " (" + targets + ") select " +
                        values + " from " + DB::SQLite::quotedIdentifier(renamed) + ";");
}

// A consistent copy of the database, made through SQLite (a plain file copy
// could miss a hot journal). Written under a temporary name first, so that a
// failed copy never passes for the backup.
void writeBackup(DB::SQLite& db, const std::string& backupPath)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    // An existing backup is kept, so a repeated upgrade attempt does not overwrite the first copy.
    if (fs::exists(backupPath, ec))
        return;
    const std::string partial = backupPath + ".part";
    // VACUUM INTO fails when its target exists and is not empty, so a remnant of an interrupted
    // run has to go first.
    fs::remove(partial, ec);
    try {
        auto vacuum = db.prepare("vacuum into ?");
        vacuum->bindText(partial);
        db.executePrepared(*vacuum);
    } catch (...) {
        // The error code is ignored here so that a failed cleanup does not hide the exception
        // being rethrown.
        fs::remove(partial, ec);
        throw;
    }
    // Both names share a directory, so this is a plain rename, and the backup name appears only
    // once the copy is complete.
    fs::rename(partial, backupPath, ec);
    if (ec) {
        fs::remove(partial, ec);
        throw DB::SQLiteException("Unable to write the backup " + quotedText(backupPath));
    }
}

}  // namespace

const std::string& EPSG_Schema::script()
{
    // Converted once, on the first call, and then shared by createSchema, upgradeFromV9 and
    // addAnchorEpoch.
    static const std::string text(kSchemaScript);
    return text;
}

// Never-stamped databases read as 0 and so land in state 0, as do negative numbers; anything above
// 10 is state 2. Callers that write must therefore sort out negative and too new versions
// themselves, as bringToCurrent does.
int EPSG_Schema::stateForVersion(int userVersion)
{
    if (userVersion <= 9)
        return 0;
    if (userVersion == 10)
        return 1;
    return 2;
}

int EPSG_Schema::readUserVersion(DB::SQLite& db)
{
    return db.executeScalar("pragma user_version");
}

int EPSG_Schema::readSchemaState(DB::SQLite* db)
{
    return stateForVersion(db ? readUserVersion(*db) : 0);
}

void EPSG_Schema::writeUserVersion(DB::SQLite& db, int version)
{
    db.executeStatement("pragma user_version = " + std::to_string(version) + ";");
}

bool EPSG_Schema::hasTable(DB::SQLite& db, const std::string& table)
{
    return tableExists(db, table);
}

// A missing table has no columns and gives false, so false alone does not mean that the table is
// there to be altered.
bool EPSG_Schema::hasColumn(DB::SQLite& db, const std::string& table, const std::string& column)
{
    auto query = db.prepare("select count(*) from pragma_table_info(?) where name = ?");
    query->bindText(table);
    query->bindText(column);
    auto row = db.step(*query);
    return row && row->columnInt(0) > 0;
}

std::string EPSG_Schema::v9BackupPath(const std::string& dbPath)
{
    return dbPath + ".v9_model.bak";
}

void EPSG_Schema::createSchema(DB::SQLite& db)
{
    DB::SQLiteTransaction transaction(db);
    db.executeScript(script());
    writeUserVersion(db, currentVersion);
    transaction.commit();
}

void EPSG_Schema::upgradeFromV9(DB::SQLite& db, const std::string& dbPath)
{
    // Must come before the transaction opens, because SQLite refuses VACUUM inside one. If the
    // backup fails, its exception ends the upgrade before any table is touched.
    if (!dbPath.empty() && !db.isInMemory())
        writeBackup(db, v9BackupPath(dbPath));

    DB::SQLiteTransaction transaction(db);
    // The old tables step aside under names of their own, the current ones
    // are made, and the rows move over before the old tables go.
    std::vector<std::pair<const V9Move*, std::string>> moved;
    for (const V9Move& move : v9Moves()) {
        // A table absent from the old file is skipped here, and the script below creates its
        // successor empty.
        if (!tableExists(db, move.oldTable))
            continue;
        const std::string renamed = std::string(move.oldTable) + "_v9_upgrade";
        // Renaming fails if the name is taken, so a leftover table of that name is dropped first.
        db.executeStatement("drop table if exists " + renamed + ";");
        db.executeStatement(std::string("alter table ") + move.oldTable + " rename to " + renamed + ";");
        moved.emplace_back(&move, renamed);
    }
    // Has to follow the renames: while the old epsg_datum still held its name, IF NOT EXISTS would
    // skip the new one. It has to precede the copying, which reads the new tables' columns.
    db.executeScript(script());
    for (const auto& [move, renamed] : moved)
        copyV9Rows(db, *move, renamed);
    for (const auto& [move, renamed] : moved)
        db.executeStatement("drop table " + renamed + ";");
    writeUserVersion(db, currentVersion);
    transaction.commit();
}

void EPSG_Schema::addAnchorEpoch(DB::SQLite& db)
{
    DB::SQLiteTransaction transaction(db);
    // Both tests are needed: ALTER TABLE fails on a missing table and on a column that already
    // exists. If the table is missing, the script creates it with the column included. Existing
    // rows read NULL in the added column.
    if (tableExists(db, "epsg_datum") && !hasColumn(db, "epsg_datum", "anchor_epoch"))
        db.executeStatement("alter table epsg_datum add column anchor_epoch real;");
    db.executeScript(script());
    writeUserVersion(db, currentVersion);
    transaction.commit();
}

// stateForVersion puts -1 in state 0, so without this check bringToCurrent would run the version-9
// upgrade on such a file.
void EPSG_Schema::refuseNegativeVersion(int version, const std::string& dbPath)
{
    if (version < 0) {
        throw DB::SQLiteException("EPSG database " + quotedText(dbPath) + " has schema version " +
                                  std::to_string(version) + ", which no version of this program writes");
    }
}

std::vector<std::string> EPSG_Schema::missingTables(DB::SQLite& db, int schemaState)
{
    // The tables every entity read goes through, in both data models.
    static constexpr const char* common[] = {
        "epsg_coordinatereferencesystem", "epsg_coordinatesystem", "epsg_coordinateaxis", "epsg_datum",
        "epsg_ellipsoid", "epsg_primemeridian", "epsg_unitofmeasure", "epsg_coordoperation",
    };
    std::vector<std::string> missing;
    for (const char* table : common)
        if (!tableExists(db, table))
            missing.emplace_back(table);
    // State 0 keeps its areas in epsg_area, states 1 and 2 in epsg_extent. A wrong state would
    // report a table missing that the layout does not have.
    const char* areas = schemaState == 0 ? "epsg_area" : "epsg_extent";
    if (!tableExists(db, areas))
        missing.emplace_back(areas);
    return missing;
}

void EPSG_Schema::requireTables(DB::SQLite& db, const std::string& dbPath, int schemaState)
{
    const std::vector<std::string> missing = missingTables(db, schemaState);
    if (missing.empty())
        return;
    // Ends without a space so that the plural "s" can follow directly. One missing table gives
    // "the table epsg_area", two give "the tables epsg_datum, epsg_area".
    std::string text = "EPSG database " + quotedText(dbPath) + " is not an EPSG database: it lacks the table";
    if (missing.size() > 1)
        text += "s";
    for (std::size_t i = 0; i < missing.size(); ++i)
        text += (i == 0 ? " " : ", ") + missing[i];
    throw DB::SQLiteException(text);
}

int EPSG_Schema::bringToCurrent(DB::SQLite& db, const std::string& dbPath, bool fileExisted)
{
    // Returns ahead of the version checks, so a read-only connection is not refused for its
    // version: 12 simply answers state 2. No tables are checked here; that is left to
    // requireTables.
    if (db.isReadOnly())
        return readSchemaState(&db);
    const int version = readUserVersion(db);
    // Checked before the state is used, because stateForVersion also answers 2 for version 12 and
    // the file would pass as current.
    if (version > currentVersion) {
        throw DB::SQLiteException("EPSG database " + quotedText(dbPath) + " has schema version " +
                                  std::to_string(version) + ", newer than version " +
                                  std::to_string(currentVersion) +
                                  " of this program; it is left unchanged. Open it read-only.");
    }
    refuseNegativeVersion(version, dbPath);
    // A new file reads version 0, which is state 0, and would otherwise take the version-9 route
    // with its backup. An in-memory database gets the schema whatever fileExisted says.
    if (!fileExisted || db.isInMemory()) {
        createSchema(db);
    } else {
        switch (stateForVersion(version)) {
        case 0:
            upgradeFromV9(db, dbPath);
            break;
        case 1:
            addAnchorEpoch(db);
            break;
        // Only version 11 arrives here, as newer ones were refused above.
        default:
            break;
        }
    }
    // Read again from the database, so the answer reflects the stamp actually stored.
    return readSchemaState(&db);
}

}  // namespace Domain::EPSG
