/*
 * Builds the program's EPSG reference database from PROJ's proj.db and tells whether an existing
 * one is still up to date. A build attaches proj.db to a temporary database, creates the schema,
 * enters the built-in rows, copies the EPSG rows over with SQL in a single transaction and renames
 * the result onto the target. Built-in rows go in first and most imports use "insert or ignore",
 * so an imported row whose key is taken is dropped. A stamp of schema and built-in rows is stored
 * with the source's versions; the later freshness check compares them with the present ones.
 */
#include "tools/refdb/ReferenceDbBuilder.h"

#include "db/SQLite.h"
#include "db/SQLiteException.h"
#include "db/SQLiteTransaction.h"
#include "epsgbuiltin/EPSG_DB_Populator.h"
#include "epsg/model/CoordSysName.h"
#include "epsg/model/EPSGDefinitions.h"
#include "epsgdb/EPSG_Schema.h"
#include "foundation/AppDefinitions.h"

#include <sqlite3.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string_view>
#include <system_error>
#include <unistd.h>

#ifndef MARVOLEN_PROJ_DATADIR
// Used when the build defines no folder of its own. It then equals the last fixed entry of
// projDbCandidates, which drops the repeated path.
#define MARVOLEN_PROJ_DATADIR "/usr/share/proj"
#endif

namespace Tools::RefDB {

namespace fs = std::filesystem;

namespace {

// Raise when the import writes different rows from the same proj.db.
// 2: unnamed coordinate systems are named by their axes.
constexpr std::string_view kFormatVersion = "2";

// The presence of this table is how checkReferenceDb recognises a database built here. The name is
// also spelled out in the schema text below, in writeVersionAndStamp and in readBuildInfo, so a
// rename has to reach all of these.
constexpr std::string_view kBuildInfoTable = "refdb_build";

// Every table the import reads; a proj.db without one of them is refused.
constexpr std::array<std::string_view, 26> kProjTables = {
    "metadata",
    "unit_of_measure",
    "ellipsoid",
    "prime_meridian",
    "geodetic_datum",
    "vertical_datum",
    "geodetic_datum_ensemble_member",
    "vertical_datum_ensemble_member",
    "coordinate_system",
    "axis",
    "geodetic_crs",
    "projected_crs",
    "vertical_crs",
    "compound_crs",
    "conversion_method",
    "conversion_param",
    "coordinate_operation_method",
    "conversion_table",
    "helmert_transformation_table",
    "grid_transformation",
    "other_transformation",
    "concatenated_operation",
    "concatenated_operation_step",
    "extent",
    "scope",
    "usage",
};

// The tables of the program's schema, in the order of its script, and the
// version table read by the program.
constexpr std::array<std::string_view, 19> kTargetTables = {
    "epsg_coordinateaxis",
    "epsg_coordinateaxisname",
    "epsg_coordoperation",
    "epsg_coordoperationmethod",
    "epsg_coordoperationparam",
    "epsg_coordoperationparamusage",
    "epsg_coordoperationparamvalue",
    "epsg_coordoperationpath",
    "epsg_coordinatereferencesystem",
    "epsg_coordinatesystem",
    "epsg_datum",
    "epsg_datumensemblemember",
    "epsg_ellipsoid",
    "epsg_primemeridian",
    "epsg_unitofmeasure",
    "epsg_extent",
    "epsg_scope",
    "epsg_usage",
    "epsg_versionhistory",
};

// The dictionary tables the built-in rows fill.
constexpr std::array<std::string_view, 7> kBuiltInTables = {
    "epsg_coordinateaxis",       "epsg_coordinateaxisname", "epsg_coordoperationmethod",
    "epsg_coordoperationparam",  "epsg_coordinatesystem",   "epsg_unitofmeasure",
    "epsg_coordoperationparamusage",
};

// This text is part of the digest in computeToolStamp: even a changed space in it makes databases
// built earlier count as out of date.
constexpr std::string_view kVersionHistorySchema = R"SQL(CREATE TABLE IF NOT EXISTS epsg_versionhistory (
  version_history_code INTEGER NOT NULL,
  version_date DATE,
  version_number TEXT NOT NULL,
  version_remarks TEXT,
  superceded_by TEXT,
  supercedes TEXT,
  CONSTRAINT pk_versionhistory PRIMARY KEY (version_history_code)
);
CREATE TABLE IF NOT EXISTS refdb_build (
  key TEXT NOT NULL PRIMARY KEY,
  value TEXT NOT NULL
);
)SQL";

// A Helmert column of proj.db, its unit columns' prefix and the EPSG
// parameter it holds. The epoch is parameter 1047 (time-dependent methods)
// or 1049 (time-specific methods); code 0 marks it.
struct HelmertColumn {
    std::string_view value;
    // The suffixes "_auth_name" and "_code" are appended to it, so "translation_uom" leads to
    // t.translation_uom_auth_name and t.translation_uom_code. Several value columns share one
    // unit.
    std::string_view uom;
    int parameterCode;
};

// The order matters: parameterValues numbers the columns from 1 in this sequence (tx is 1,
// scale_difference 7, epoch 15, pz 18), and methods without built-in usages take their parameter
// order from these numbers.
constexpr std::array<HelmertColumn, 18> kHelmertColumns = {{
    {"tx", "translation_uom", 8605},
    {"ty", "translation_uom", 8606},
    {"tz", "translation_uom", 8607},
    {"rx", "rotation_uom", 8608},
    {"ry", "rotation_uom", 8609},
    {"rz", "rotation_uom", 8610},
    {"scale_difference", "scale_difference_uom", 8611},
    {"rate_tx", "rate_translation_uom", 1040},
    {"rate_ty", "rate_translation_uom", 1041},
    {"rate_tz", "rate_translation_uom", 1042},
    {"rate_rx", "rate_rotation_uom", 1043},
    {"rate_ry", "rate_rotation_uom", 1044},
    {"rate_rz", "rate_rotation_uom", 1045},
    {"rate_scale_difference", "rate_scale_difference_uom", 1046},
    {"epoch", "epoch_uom", 0},
    {"px", "pivot_uom", 8617},
    {"py", "pivot_uom", 8618},
    {"pz", "pivot_uom", 8667},
}};

// Lets a string_view take part in string concatenation, for which the standard library had no
// operator+ before C++26.
std::string str(std::string_view text)
{
    return std::string(text);
}

// SQL condition: column holds an EPSG dataset code (an integer below 33000
// or strictly between 60,000,000 and 70,000,000).
std::string isEpsgCode(const std::string& column)
{
    // The type is tested because an SQLite column can hold text whatever its declaration says. As
    // examples, 4326 and 60000001 pass, while 0, 33000, 60000000 and the text 'abc' do not. The
    // column expression is pasted in five times, so it should be a plain column name.
    return "(typeof(" + column + ") = 'integer' and ((" + column + " > 0 and " + column + " < 33000) or (" +
           column + " > 60000000 and " + column + " < 70000000)))";
}

// SQL expression: the referenced code when the reference is an EPSG one,
// else NULL.
std::string epsgRef(const std::string& authColumn, const std::string& codeColumn)
{
    // Without an else branch the case gives NULL, which is also the result when the authority
    // column itself is NULL. The row that holds the reference is therefore kept, merely without
    // the link.
    return "(case when " + authColumn + " = 'EPSG' and " + isEpsgCode(codeColumn) + " then " + codeColumn + " end)";
}

// SQL condition: the row of alias a belongs to the EPSG dataset.
std::string epsgRow(const std::string& alias)
{
    // The two conditions are joined without outer parentheses. Callers may append further "and"
    // terms, but an "or" beside this text would need parentheses around it.
    return alias + ".auth_name = 'EPSG' and " + isEpsgCode(alias + ".code");
}

// Makes a path fit for the file: URI of the attach statement. A bare '?' or '#' would end the path
// there and a bare '%' would start an escape. The slash stays, as it separates folders. Example:
// "/data/my db" becomes "/data/my%20db", the space 0x20 giving hex[2] and hex[0].
std::string percentEncoded(const std::string& path)
{
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // Bytes are taken as unsigned, since a negative char would give a negative index into the
    // digits. A UTF-8 letter of two bytes becomes two escapes.
    for (unsigned char c : path) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '.' || c == '_' || c == '~' || c == '/';
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0x0F];
        }
    }
    return out;
}

std::string quotedPath(const std::string& path)
{
    return "\"" + path + "\"";
}

std::int64_t scalar64(DB::SQLite& db, const std::string& sql)
{
    return db.executeScalarInt64(sql);
}

// The columns proj.db's table has; empty when the table is missing.
class ProjLayout {
public:
    // Keeps a reference to the connection, which must outlive this object. The schema name is
    // pasted into SQL text, so it has to be a plain identifier; the callers here pass "main" or
    // "p".
    ProjLayout(DB::SQLite& db, std::string schema) : db_(db), schema_(std::move(schema)) {}

    // Looks in the catalogue of the one schema, so a table of the same name in the new database
    // does not count. Views are accepted as well, because the import only reads them.
    bool hasTable(std::string_view table)
    {
        auto query = db_.prepare("select count(*) from " + schema_ +
                                 ".sqlite_master where type in ('table', 'view') and name = ?");
        query->bindText(str(table));
        auto row = db_.step(*query);
        return row && row->columnInt(0) > 0;
    }

    // The columns of a table are read once, at the first question about it, and then answered from
    // the cache. A table that does not exist yields an empty set, so each of its columns is
    // reported as missing. Columns added after that first question would not be seen.
    bool hasColumn(const std::string& table, const std::string& column)
    {
        auto it = columns_.find(table);
        if (it == columns_.end()) {
            std::set<std::string> names;
            auto query = db_.prepare("select name from pragma_table_info(?, ?)");
            query->bindText(table);
            query->bindText(schema_);
            for (auto row = db_.step(*query); row; row = db_.step(*query))
                names.insert(row->columnText(0));
            it = columns_.emplace(table, std::move(names)).first;
        }
        return it->second.count(column) > 0;
    }

    // alias.column, or NULL when this proj.db's table lacks the column.
    std::string optional(const std::string& table, const std::string& alias, const std::string& column)
    {
        // A literal null keeps the number of selected values the same with or without the column,
        // so one insert serves both cases. It also works inside a condition: "null is not null" is
        // false, and the case in datums then falls through to its next branch.
        return hasColumn(table, column) ? alias + "." + column : std::string("null");
    }

    // A missing key and an empty value both give an empty string; inspect treats the two alike.
    std::string metadata(const std::string& key)
    {
        auto query = db_.prepare("select value from " + schema_ + ".metadata where key = ?");
        query->bindText(key);
        auto row = db_.step(*query);
        return row ? row->columnText(0) : std::string();
    }

private:
    DB::SQLite& db_;
    std::string schema_;
    std::map<std::string, std::set<std::string>> columns_;
};

// Checks the layout and reads the metadata of proj.db, opened as schema.
ProjDbInfo inspect(DB::SQLite& db, const std::string& schema, const std::string& path)
{
    // The checks run from the tables to their contents, because the metadata and count queries
    // would fail with a bare SQLite error if their tables were absent.
    ProjLayout layout(db, schema);
    std::string missing;
    // All absent tables are collected first, so that a single error names the complete list.
    for (std::string_view table : kProjTables) {
        if (!layout.hasTable(table))
            missing += (missing.empty() ? "" : ", ") + str(table);
    }
    if (!missing.empty())
        throw BuildError(quotedPath(path) + " is not a PROJ database: it lacks the tables " + missing + ".");

    // Only the major number is compared, and as text. Differences in columns within this layout
    // are met by ProjLayout::optional.
    const std::string major = layout.metadata("DATABASE.LAYOUT.VERSION.MAJOR");
    if (major != "1") {
        throw BuildError(quotedPath(path) + " has PROJ database layout " + (major.empty() ? "(none)" : major) +
                         "; this tool reads layout 1.");
    }

    ProjDbInfo info;
    info.path = path;
    // One leading "v" or "V" is removed so that the bare number is stored and compared. The test
    // for an empty text comes after the removal, so a value of just "v" is refused too.
    std::string version = layout.metadata("EPSG.VERSION");
    if (!version.empty() && (version[0] == 'v' || version[0] == 'V'))
        version.erase(0, 1);
    if (version.empty())
        throw BuildError(quotedPath(path) + " states no EPSG dataset version (metadata EPSG.VERSION).");
    info.epsgVersion = version;
    info.epsgDate = layout.metadata("EPSG.DATE");
    info.projVersion = layout.metadata("PROJ.VERSION");

    // A database may have the right layout and still carry no EPSG rows. Without this check the
    // build would succeed with little more than the built-in rows.
    const std::int64_t epsgCRSs =
        scalar64(db, "select count(*) from " + schema + ".projected_crs where auth_name = 'EPSG'");
    if (epsgCRSs == 0)
        throw BuildError(quotedPath(path) + " holds no EPSG coordinate reference systems.");
    return info;
}

void requireFile(const std::string& projDbPath)
{
    // With the error_code overload a folder that may not be read is reported like a missing file,
    // as a BuildError, instead of raising a filesystem exception.
    std::error_code ec;
    if (projDbPath.empty() || !fs::is_regular_file(projDbPath, ec)) {
        throw BuildError("PROJ's database proj.db not found at " + quotedPath(projDbPath) +
                         ". Install the package proj-data, or name the file with --proj-db.");
    }
}

// The 64-bit FNV-1a hash: it shows whether the hashed text changed and is not a cryptographic
// digest. The multiplication is meant to wrap around modulo 2^64.
class Fnv1a {
public:
    // Calls simply continue the hash, so adding "ab" and "c" gives the same as adding "abc".
    // Whoever needs the boundary to count has to add a separator.
    void add(std::string_view text)
    {
        // Unsigned bytes keep the result independent of whether char is signed; a sign-extended
        // byte above 127 would flip the upper bits of the hash as well.
        for (unsigned char c : text) {
            hash_ ^= c;
            hash_ *= 1099511628211ULL;
        }
    }
    std::string hex() const
    {
        // Sixteen hexadecimal digits and the terminating zero. The padding with zeros keeps the
        // length fixed for small values too.
        char buffer[17];
        std::snprintf(buffer, sizeof buffer, "%016llx", static_cast<unsigned long long>(hash_));
        return buffer;
    }

private:
    std::uint64_t hash_ = 14695981039346656037ULL;
};

// Fills a scratch database in memory with the schema and the built-in rows and hashes what it
// finds there. A change in either thus alters the stamp by itself. The import's SQL and the
// Helmert column table are not hashed, which is why kFormatVersion must be raised by hand when
// they begin to write other rows.
std::string computeToolStamp()
{
    DB::SQLite db(":memory:", DB::SQLite::ReadWrite);
    Domain::EPSG::EPSG_Schema::createSchema(db);
    Domain::EPSG::EPSG_DB_Populator(db).populate();
    Fnv1a digest;
    digest.add(Domain::EPSG::EPSG_Schema::script());
    digest.add(kVersionHistorySchema);
    for (std::string_view table : kBuiltInTables) {
        digest.add(table);
        // A fixed row order is needed for a repeatable digest; without it the same rows could give
        // another stamp. A table without rows adds just its name.
        auto row = db.query("select * from " + str(table) + " order by rowid");
        if (!row)
            continue;
        do {
            // The count comes from the statement because "select *" follows the schema: a new
            // column enters the digest without a change here.
            const int columns = sqlite3_column_count(row->statement());
            for (int i = 0; i < columns; ++i) {
                // A separator follows each value and another one each row, so the values "ab", "c"
                // and the values "a", "bc" do not hash alike.
                digest.add(row->columnText(i));
                digest.add("\x1f");
            }
            digest.add("\x1e");
        } while (row->next());
    }
    // The result has the form "refdb 2 " followed by 16 hexadecimal digits, and checkReferenceDb
    // compares it as a whole.
    return "refdb " + str(kFormatVersion) + " " + digest.hex();
}

// The time is stored for information; checkReferenceDb does not look at it, so two builds from the
// same source count as equal.
std::string utcNow()
{
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S", &tm);
    return buffer;
}

// Removes the temporary file unless the build handed it over.
class TemporaryFile {
public:
    // A file of the same name left by an earlier process is removed first, as opening it would
    // continue an old database instead of starting an empty one.
    explicit TemporaryFile(std::string path) : path_(std::move(path)) { removeNow(); }
    // Covers the ways out by exception, including a failed rename.
    ~TemporaryFile()
    {
        if (!kept_)
            removeNow();
    }
    // A copy would remove the file in its own destructor, even while the other object still needs
    // it.
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    const std::string& path() const { return path_; }
    // To be called once the file has been renamed; until then the destructor has to clean up.
    void keep() { kept_ = true; }

private:
    void removeNow()
    {
        // Errors are dropped, since this also runs in the destructor, possibly while another
        // exception is on its way. A file that does not exist is no error for remove. The second
        // path is that of SQLite's rollback journal.
        std::error_code ec;
        fs::remove(path_, ec);
        fs::remove(path_ + "-journal", ec);
    }

    std::string path_;
    bool kept_ = false;
};

// The import proper: runs on the new database with proj.db attached as p,
// inside the caller's transaction.
class Importer {
public:
    // Both references must stay valid for the whole run, and the layout must describe the schema
    // attached as p, which the SQL below names directly.
    Importer(DB::SQLite& db, ProjLayout& layout) : db_(db), p_(layout) {}

    // The order carries dependencies. Ensemble members are checked against the datums, axes
    // against the coordinate systems, and concatenated operations against the single ones.
    // Parameter values join the operations, and usages need datums, CRSs, operations, extents and
    // scopes in place. The last two steps look at what the import left without a name: parameters
    // once the values are in, coordinate systems once units and axes are in.
    void run(BuildReport& report)
    {
        units();
        primeMeridians();
        ellipsoids();
        datums();
        ensembleMembers();
        coordinateSystems();
        axes(report);
        methods();
        parameters();
        crss();
        operations(report);
        parameterValues(report);
        extentsScopesUsages();
        unnamedParameters(report);
        unnamedCoordinateSystems(report);
    }

private:
    void exec(const std::string& sql) { db_.executeStatement(sql); }

    std::string description(const std::string& table, const std::string& alias)
    {
        return p_.optional(table, alias, "description");
    }

    // The inserts of this class name no target columns, so the values must match the schema in
    // number and order. A unit of some other type than the four becomes its own base unit. The
    // value 1.0 accompanies the conversion factor just where proj.db has one; otherwise both stay
    // NULL instead of suggesting a factor of 1.
    void units()
    {
        // Base units of the four kinds, as the dataset names them.
        exec("insert or ignore into epsg_unitofmeasure "
             "select u.code, u.name, u.type, "
             "case u.type when 'length' then 9001 when 'angle' then 9101 when 'scale' then 9201 "
             "when 'time' then 1040 else u.code end, "
             "u.conv_factor, case when u.conv_factor is not null then 1.0 end, "
             "null, null, 'EPSG', '', null, u.deprecated "
             "from p.unit_of_measure u where " +
             epsgRow("u") + " order by u.code");
    }

    void primeMeridians()
    {
        // A meridian whose unit is not an EPSG one still comes in, with NULL as its unit.
        exec("insert or ignore into epsg_primemeridian "
             "select m.code, m.name, m.longitude, " +
             epsgRef("m.uom_auth_name", "m.uom_code") +
             ", null, null, 'EPSG', '', null, m.deprecated "
             "from p.prime_meridian m where " +
             epsgRow("m") + " order by m.code");
    }

    // The flag is 0 for a sphere and 1 otherwise. Semi-axes 6371000 and 6371000 without inverse
    // flattening give 0; 6378137 with inverse flattening 298.257 gives 1. Equality with a NULL
    // semi-minor axis is not true in SQL, so an ellipsoid without that axis gets 1 whatever its
    // flattening.
    void ellipsoids()
    {
        // A sphere: both semi-axes equal and no flattening.
        exec("insert or ignore into epsg_ellipsoid "
             "select e.code, e.name, e.semi_major_axis, " +
             epsgRef("e.uom_auth_name", "e.uom_code") +
             ", e.inv_flattening, e.semi_minor_axis, "
             "case when coalesce(e.inv_flattening, 0) = 0 and e.semi_minor_axis = e.semi_major_axis "
             "then 0 else 1 end, " +
             description("ellipsoid", "e") +
             ", null, 'EPSG', '', null, e.deprecated "
             "from p.ellipsoid e where " +
             epsgRow("e") + " order by e.code");
    }

    void datums()
    {
        // Either text may be the literal "null" when proj.db lacks the column; the tests built
        // from it are then false, and the datum becomes plain 'geodetic'.
        const std::string gAccuracy = p_.optional("geodetic_datum", "d", "ensemble_accuracy");
        const std::string gEpoch = p_.optional("geodetic_datum", "d", "frame_reference_epoch");
        // The accuracy is tested before the epoch, so a datum having both is an ensemble. The
        // epoch itself is written in each case, whatever type was chosen.
        exec("insert or ignore into epsg_datum "
             "select d.code, d.name, "
             "case when " +
             gAccuracy + " is not null then 'ensemble' when " + gEpoch +
             " is not null then 'dynamic geodetic' else 'geodetic' end, " +
             p_.optional("geodetic_datum", "d", "anchor") + ", null, " +
             epsgRef("d.ellipsoid_auth_name", "d.ellipsoid_code") + ", " +
             epsgRef("d.prime_meridian_auth_name", "d.prime_meridian_code") + ", 0, '', " +
             description("geodetic_datum", "d") + ", null, 'EPSG', '', null, d.deprecated, null, " +
             p_.optional("geodetic_datum", "d", "publication_date") + ", " + gEpoch +
             ", null, null "
             "from p.geodetic_datum d where " +
             epsgRow("d") + " order by d.code");

        // The program knows no dynamic vertical type: those stay vertical,
        // with their epoch.
        const std::string vAccuracy = p_.optional("vertical_datum", "d", "ensemble_accuracy");
        // Vertical datums share the table with the geodetic ones but have neither ellipsoid nor
        // prime meridian, hence the NULLs in those places.
        exec("insert or ignore into epsg_datum "
             "select d.code, d.name, "
             "case when " +
             vAccuracy + " is not null then 'ensemble' else 'vertical' end, " +
             p_.optional("vertical_datum", "d", "anchor") + ", null, null, null, 0, '', " +
             description("vertical_datum", "d") + ", null, 'EPSG', '', null, d.deprecated, null, " +
             p_.optional("vertical_datum", "d", "publication_date") + ", " +
             p_.optional("vertical_datum", "d", "frame_reference_epoch") +
             ", null, null "
             "from p.vertical_datum d where " +
             epsgRow("d") + " order by d.code");
    }

    void ensembleMembers()
    {
        for (const char* table : {"geodetic_datum_ensemble_member", "vertical_datum_ensemble_member"}) {
            // Both ends must be datums that datums() has brought in, so no membership points to an
            // absent row. This is a plain insert: a row that breaks a constraint ends the build
            // instead of being skipped.
            exec(std::string("insert into epsg_datumensemblemember "
                             "select m.ensemble_code, m.member_code, m.sequence from p.") +
                 table +
                 " m where m.ensemble_auth_name = 'EPSG' and m.member_auth_name = 'EPSG' "
                 "and exists (select 1 from epsg_datum d where d.datum_code = m.ensemble_code) "
                 "and exists (select 1 from epsg_datum d where d.datum_code = m.member_code) "
                 "order by m.ensemble_code, m.sequence");
        }
    }

    // The empty name is a marker: unnamedCoordinateSystems later selects the rows by it and fills
    // it in. Systems already present among the built-in rows keep the name they have.
    void coordinateSystems()
    {
        // proj.db names no coordinate system and marks none deprecated.
        exec("insert or ignore into epsg_coordinatesystem "
             "select c.code, '', c.type, c.dimension, null, null, 'EPSG', '', null, 0 "
             "from p.coordinate_system c where " +
             epsgRow("c") + " order by c.code");
    }

    // Names are compared without regard to case, for which SQLite's lower() folds ASCII letters
    // alone. If several built-in names match, min() takes the smallest code, so the result does
    // not depend on the row order. Axes whose coordinate system was not imported are left out,
    // which is why coordinateSystems runs first.
    void axes(BuildReport& report)
    {
        // proj.db gives the axis name as text: its code comes from the
        // built-in axis names; a name without one gets code 0.
        exec("insert or ignore into epsg_coordinateaxis "
             "select a.code, a.coordinate_system_code, coalesce((select min(n.coord_axis_name_code) "
             "from epsg_coordinateaxisname n where lower(n.coord_axis_name) = lower(a.name)), 0), "
             "a.orientation, a.abbrev, " +
             epsgRef("a.uom_auth_name", "a.uom_code") +
             ", a.coordinate_system_order "
             "from p.axis a where " +
             epsgRow("a") +
             " and a.coordinate_system_auth_name = 'EPSG' "
             "and exists (select 1 from epsg_coordinatesystem c where c.coord_sys_code = a.coordinate_system_code) "
             "order by a.code");

        // The inner select yields one row per axis, so the count is of axes while the list shows
        // each name once. Three axes with the names A, A and B give "3 axes ... (A,B)".
        auto row = db_.query("select count(*), group_concat(distinct n) from (select a.name as n from p.axis a "
                             "join epsg_coordinateaxis x on x.coord_axis_code = a.code "
                             "where " +
                             epsgRow("a") + " and x.coord_axis_name_code = 0)");
        // An aggregate query returns a row even when nothing matches, so the count has to be
        // tested and not just the row.
        if (row && row->columnInt(0) > 0) {
            report.notes.push_back(std::to_string(row->columnInt(0)) +
                                   " axes named without a code among the built-in axis names (" +
                                   row->columnText(1) + "): axis-name code 0");
        }
    }

    // The number in "source" ranks the tables. The rows are sorted by code and then by rank, and
    // the first one for a code stays while the later ones are ignored. A method found in
    // conversion_method and in grid_transformation thus takes its name from conversion_method. The
    // transformation tables repeat a method for each operation using it, which the same rule
    // absorbs.
    void methods()
    {
        // reverse_op comes from the built-in methods; proj.db does not say
        // whether a method runs backwards, so the others are marked as not.
        exec("insert or ignore into epsg_coordoperationmethod "
             "select m.code, m.name, 0, null, null, null, null, 'EPSG', '', null, 0 from ("
             "select code, name, 1 as source from p.conversion_method where auth_name = 'EPSG' "
             "union all select code, name, 2 from p.coordinate_operation_method where auth_name = 'EPSG' "
             "union all select method_code, method_name, 3 from p.grid_transformation "
             "where auth_name = 'EPSG' and method_auth_name = 'EPSG' "
             "union all select method_code, method_name, 4 from p.other_transformation "
             "where auth_name = 'EPSG' and method_auth_name = 'EPSG'"
             ") m where " +
             isEpsgCode("m.code") + " order by m.code, m.source");
    }

    // As with the methods, the rank in "source" decides which name a code receives. Helmert
    // parameters have no names in these sources; those still lacking after the built-in rows are
    // added by unnamedParameters.
    void parameters()
    {
        std::string sources =
            "select code, name, 1 as source from p.conversion_param where auth_name = 'EPSG' "
            "union all select grid_param_code, grid_param_name, 2 from p.grid_transformation "
            "where auth_name = 'EPSG' and grid_param_auth_name = 'EPSG' "
            "union all select grid2_param_code, grid2_param_name, 2 from p.grid_transformation "
            "where auth_name = 'EPSG' and grid2_param_auth_name = 'EPSG' ";
        // The parameters of other_transformation lie side by side in numbered columns. For i = 3
        // the text reads param3_code, param3_name and param3_auth_name.
        for (int i = 1; i <= 7; ++i) {
            const std::string n = "param" + std::to_string(i);
            sources += "union all select " + n + "_code, " + n + "_name, 3 from p.other_transformation " +
                       "where auth_name = 'EPSG' and " + n + "_auth_name = 'EPSG' ";
        }
        // Rows without a name are skipped here, so that they cannot take the place of a later
        // source that does have a name for the code.
        exec("insert or ignore into epsg_coordoperationparam "
             "select s.code, s.name, null, null, 'EPSG', '', null, 0 from (" +
             sources + ") s where " + isEpsgCode("s.code") + " and s.name is not null order by s.code, s.source");
    }

    // Four tables of proj.db become one, told apart by the type. A reference that is not an EPSG
    // one turns into NULL and the CRS still comes in, whereas a transformation with such a source
    // or target CRS is left out.
    void crss()
    {
        // Geodetic CRSs of other types than these three are not imported. The type is copied as
        // proj.db writes it.
        exec("insert or ignore into epsg_coordinatereferencesystem "
             "select c.code, c.name, null, c.type, " +
             epsgRef("c.coordinate_system_auth_name", "c.coordinate_system_code") + ", " +
             epsgRef("c.datum_auth_name", "c.datum_code") + ", null, null, null, null, null, " +
             description("geodetic_crs", "c") +
             ", null, 'EPSG', '', null, c.deprecated, 1 "
             "from p.geodetic_crs c where " +
             epsgRow("c") + " and c.type in ('geographic 2D', 'geographic 3D', 'geocentric') order by c.code");
        // A projected CRS has no datum of its own here: it refers to its base CRS and to the
        // conversion, which operations() brings in later.
        exec("insert or ignore into epsg_coordinatereferencesystem "
             "select c.code, c.name, null, 'projected', " +
             epsgRef("c.coordinate_system_auth_name", "c.coordinate_system_code") + ", null, " +
             epsgRef("c.geodetic_crs_auth_name", "c.geodetic_crs_code") + ", " +
             epsgRef("c.conversion_auth_name", "c.conversion_code") + ", null, null, null, " +
             description("projected_crs", "c") +
             ", null, 'EPSG', '', null, c.deprecated, 1 "
             "from p.projected_crs c where " +
             epsgRow("c") + " order by c.code");
        exec("insert or ignore into epsg_coordinatereferencesystem "
             "select c.code, c.name, null, 'vertical', " +
             epsgRef("c.coordinate_system_auth_name", "c.coordinate_system_code") + ", " +
             epsgRef("c.datum_auth_name", "c.datum_code") + ", null, null, null, null, null, " +
             description("vertical_crs", "c") +
             ", null, 'EPSG', '', null, c.deprecated, 1 "
             "from p.vertical_crs c where " +
             epsgRow("c") + " order by c.code");
        // A compound CRS consists of its horizontal and vertical parts, so coordinate system,
        // datum, base CRS and conversion stay NULL.
        exec("insert or ignore into epsg_coordinatereferencesystem "
             "select c.code, c.name, null, 'compound', null, null, null, null, " +
             epsgRef("c.horiz_crs_auth_name", "c.horiz_crs_code") + ", " +
             epsgRef("c.vertical_crs_auth_name", "c.vertical_crs_code") + ", null, " +
             description("compound_crs", "c") +
             ", null, 'EPSG', '', null, c.deprecated, 1 "
             "from p.compound_crs c where " +
             epsgRow("c") + " order by c.code");
    }

    // The columns of one operation row from coord_op_type on, for a
    // transformation table of proj.db.
    std::string transformationRow(const std::string& table, const std::string& methodCode)
    {
        // The caller writes "select t.code, t.name, " in front and must give the source table the
        // alias t. The table name is needed for the optional columns, which can differ from table
        // to table. methodCode is SQL text, not a number.
        return "'transformation', " + epsgRef("t.source_crs_auth_name", "t.source_crs_code") + ", " +
               epsgRef("t.target_crs_auth_name", "t.target_crs_code") + ", " +
               p_.optional(table, "t", "operation_version") + ", null, null, null, t.accuracy, " + methodCode +
               ", null, null, " + description(table, "t") + ", null, 'EPSG', '', null, 1, t.deprecated ";
    }

    std::string transformationFilter()
    {
        // An operation whose method, source CRS or target CRS is not an EPSG one is left out
        // entirely, since a transformation without them could not be applied or found. The
        // trailing space lets the caller append "order by" directly.
        return epsgRow("t") + " and t.method_auth_name = 'EPSG' and t.source_crs_auth_name = 'EPSG' " +
               "and t.target_crs_auth_name = 'EPSG' ";
    }

    void operations(BuildReport& report)
    {
        // Conversions come without source CRS, target CRS and accuracy; projected CRSs refer to
        // them by code.
        exec("insert or ignore into epsg_coordoperation "
             "select t.code, t.name, 'conversion', null, null, " +
             p_.optional("conversion_table", "t", "operation_version") +
             ", null, null, null, null, t.method_code, null, null, " + description("conversion_table", "t") +
             ", null, 'EPSG', '', null, 1, t.deprecated "
             "from p.conversion_table t where " +
             epsgRow("t") + " and t.method_auth_name = 'EPSG' order by t.code");
        // The single transformations have to be complete before the next statement, which looks up
        // the steps of concatenated operations among them.
        for (const char* table : {"helmert_transformation_table", "grid_transformation", "other_transformation"}) {
            exec(std::string("insert or ignore into epsg_coordoperation select t.code, t.name, ") +
                 transformationRow(table, "t.method_code") + "from p." + table + " t where " +
                 transformationFilter() + "order by t.code");
        }

        // A concatenated operation comes in only with all its steps: EPSG
        // steps that are operations of this file, each used once.
        const std::string steps = "p.concatenated_operation_step s where s.operation_auth_name = 'EPSG' "
                                  "and s.operation_code = t.code";
        // The count of steps must equal the count of distinct steps: steps 1001, 1002, 1001 give 3
        // against 2, and the operation stays out. The separate test that a step exists is needed
        // because an operation without steps would pass that comparison with 0 = 0. A step that is
        // itself concatenated is refused, so the result does not depend on the order in which this
        // statement inserts its rows.
        exec("insert or ignore into epsg_coordoperation "
             "select t.code, t.name, 'concatenated operation', " +
             epsgRef("t.source_crs_auth_name", "t.source_crs_code") + ", " +
             epsgRef("t.target_crs_auth_name", "t.target_crs_code") + ", " +
             p_.optional("concatenated_operation", "t", "operation_version") +
             ", null, null, null, t.accuracy, null, null, null, " + description("concatenated_operation", "t") +
             ", null, 'EPSG', '', null, 1, t.deprecated "
             "from p.concatenated_operation t where " +
             epsgRow("t") +
             " and t.source_crs_auth_name = 'EPSG' and t.target_crs_auth_name = 'EPSG' "
             "and exists (select 1 from " +
             steps +
             ") "
             "and not exists (select 1 from " +
             steps +
             " and (s.step_auth_name <> 'EPSG' or not exists (select 1 from epsg_coordoperation o "
             "where o.coord_op_code = s.step_code and o.coord_op_type <> 'concatenated operation'))) "
             "and (select count(*) from " +
             steps + ") = (select count(distinct s.step_code) from " + steps +
             ") "
             "order by t.code");
        // The join with the operations just inserted drops the steps of those that were refused,
        // so no path belongs to an absent operation.
        exec("insert or ignore into epsg_coordoperationpath "
             "select s.operation_code, s.step_code, s.step_number from p.concatenated_operation_step s "
             "join epsg_coordoperation o on o.coord_op_code = s.operation_code "
             "and o.coord_op_type = 'concatenated operation' "
             "where s.operation_auth_name = 'EPSG' order by s.operation_code, s.step_number");

        // Counts the rows with an EPSG code before the conditions on CRSs and steps, so that the
        // difference to the imported rows can be reported.
        const std::int64_t offered =
            scalar64(db_, "select count(*) from p.concatenated_operation t where " + epsgRow("t"));
        const std::int64_t taken =
            scalar64(db_, "select count(*) from epsg_coordoperation where coord_op_type = 'concatenated operation'");
        if (offered > taken) {
            report.notes.push_back(std::to_string(offered - taken) +
                                   " concatenated operations left out: a step is not an EPSG operation of proj.db");
        }
    }

    // Works in three stages: collect the values of the different proj.db tables in one temporary
    // table, copy those of imported operations, then derive parameter usages for methods that have
    // none. The temporary table lies in SQLite's temp schema and does not enter the resulting
    // file.
    void parameterValues(BuildReport& report)
    {
        // All values with their position in their row of proj.db, which is
        // the method's parameter order there.
        exec("create temp table refdb_values (op_code INTEGER, method_code INTEGER, parameter_code INTEGER, "
             "position INTEGER, value REAL, file_ref TEXT, uom_code INTEGER)");
        const std::string insert = "insert into temp.refdb_values ";
        // Both tables have the same seven groups of parameter columns, so 14 statements cover
        // them.
        for (const char* table : {"conversion_table", "other_transformation"}) {
            for (int i = 1; i <= 7; ++i) {
                // The prefix already holds the alias: for i = 2 it gives t.param2_code,
                // t.param2_value and t.param2_uom_code.
                const std::string n = "t.param" + std::to_string(i);
                // An unused group has no parameter code and gives no row. A value with a unit
                // outside the EPSG dataset is kept with NULL as its unit.
                exec(insert + "select t.code, t.method_code, " + n + "_code, " + std::to_string(i) + ", " + n +
                     "_value, null, " + epsgRef(n + "_uom_auth_name", n + "_uom_code") + " from p." + table +
                     " t where " + epsgRow("t") + " and " + n + "_auth_name = 'EPSG' and " + n +
                     "_code is not null");
            }
        }
        // A grid parameter carries a file name in place of a number, so value and unit stay NULL
        // and the name goes into file_ref.
        exec(insert +
             "select t.code, t.method_code, t.grid_param_code, 1, null, t.grid_name, null "
             "from p.grid_transformation t where " +
             epsgRow("t") + " and t.grid_param_auth_name = 'EPSG'");
        // The second grid file is optional, so its row depends on a name being present. Position 2
        // places it after the first one.
        exec(insert +
             "select t.code, t.method_code, t.grid2_param_code, 2, null, t.grid2_name, null "
             "from p.grid_transformation t where " +
             epsgRow("t") + " and t.grid2_param_auth_name = 'EPSG' and t.grid2_name is not null");

        // The epoch is the parameter the method lists, else 1047 with rates
        // and 1049 without.
        const std::string epochCode =
            "(case when exists (select 1 from epsg_coordoperationparamusage u where u.coord_op_method_code = "
            "t.method_code and u.parameter_code = 1049) then 1049 "
            "when exists (select 1 from epsg_coordoperationparamusage u where u.coord_op_method_code = "
            "t.method_code and u.parameter_code = 1047) then 1047 "
            "when t.rate_tx is null then 1049 else 1047 end)";
        // The position is counted for each column, filled or not, so a column has the same
        // position in every transformation. Gaps do no harm: the usage insert below numbers by
        // rank, and a method using the positions 1, 2, 3 and 15 gets the order 1, 2, 3 and 4.
        int position = 0;
        for (const HelmertColumn& column : kHelmertColumns) {
            ++position;
            const std::string value = "t." + str(column.value);
            const std::string uom = "t." + str(column.uom);
            // Code 0 stands for the epoch, whose parameter depends on the row; the case expression
            // is then evaluated by SQLite for each transformation. The other columns have a fixed
            // code.
            const std::string code =
                column.parameterCode == 0 ? epochCode : std::to_string(column.parameterCode);
            // An empty column gives no row: a transformation with three translations alone yields
            // three values, one with rotations and scale seven. A stored zero is a value and is
            // kept.
            exec(insert + "select t.code, t.method_code, " + code + ", " + std::to_string(position) + ", " + value +
                 ", null, " + epsgRef(uom + "_auth_name", uom + "_code") +
                 " from p.helmert_transformation_table t where " + epsgRow("t") + " and " + value +
                 " is not null");
        }

        // The join demands the method code as well as the operation code, so values do not attach
        // to an operation that was imported with another method. Sorting by position lets the
        // first value stay if a parameter comes twice in an operation.
        exec("insert or ignore into epsg_coordoperationparamvalue "
             "select v.op_code, v.method_code, v.parameter_code, v.value, v.file_ref, v.uom_code "
             "from temp.refdb_values v join epsg_coordoperation o "
             "on o.coord_op_code = v.op_code and o.coord_op_method_code = v.method_code "
             "order by v.op_code, v.position");

        // Methods without built-in usages take the parameter order of their
        // operations; proj.db says nothing of sign reversal.
        exec("insert or ignore into epsg_coordoperationparamusage "
             "select v.method_code, v.parameter_code, "
             "row_number() over (partition by v.method_code order by min(v.position), v.parameter_code), null "
             "from temp.refdb_values v join epsg_coordoperation o "
             "on o.coord_op_code = v.op_code and o.coord_op_method_code = v.method_code "
             "where v.method_code not in (select coord_op_method_code from epsg_coordoperationparamusage) "
             "group by v.method_code, v.parameter_code");
        // A temporary table would otherwise last as long as the connection, and a second run on it
        // would fail at the create statement.
        exec("drop table temp.refdb_values");

        // What is found here belongs to methods with built-in usages that do not list the
        // parameter: a method with at least one built-in usage receives none from the values,
        // while the others were just given theirs.
        auto row = db_.query(
            "select count(*), group_concat(distinct pv.coord_op_method_code || ':' || pv.parameter_code) "
            "from epsg_coordoperationparamvalue pv where not exists (select 1 from epsg_coordoperationparamusage pu "
            "where pu.coord_op_method_code = pv.coord_op_method_code and pu.parameter_code = pv.parameter_code)");
        if (row && row->columnInt(0) > 0) {
            report.notes.push_back(std::to_string(row->columnInt(0)) +
                                   " parameter values have no usage of their method (method:parameter " +
                                   row->columnText(1) + ")");
        }
    }

    void extentsScopesUsages()
    {
        // The bounding box is passed as south, west, north, east. The four are plain numbers, so
        // an exchange would go unnoticed by SQLite and must be watched for when the schema
        // changes.
        exec("insert or ignore into epsg_extent "
             "select e.code, e.name, e.description, e.south_lat, e.west_lon, e.north_lat, e.east_lon, "
             "null, null, null, null, null, null, null, null, null, null, null, 'EPSG', null, null, e.deprecated "
             "from p.extent e where " +
             epsgRow("e") + " order by e.code");
        exec("insert or ignore into epsg_scope "
             "select s.code, s.scope, null, null, 'EPSG', null, null, s.deprecated "
             "from p.scope s where " +
             epsgRow("s") + " order by s.code");

        // proj.db keeps no usage codes: the usages are numbered from 1 in the
        // order of their objects.
        const std::string table = "(case u.object_table_name "
                                  "when 'geodetic_datum' then 'epsg_datum' when 'vertical_datum' then 'epsg_datum' "
                                  "when 'geodetic_crs' then 'epsg_coordinatereferencesystem' "
                                  "when 'projected_crs' then 'epsg_coordinatereferencesystem' "
                                  "when 'vertical_crs' then 'epsg_coordinatereferencesystem' "
                                  "when 'compound_crs' then 'epsg_coordinatereferencesystem' "
                                  "else 'epsg_coordoperation' end)";
        // The usage codes are mere row numbers and can shift with another proj.db, so nothing
        // lasting should refer to them. The grouping takes place before the numbering, so a usage
        // listed twice gets one number. The long condition admits a usage only if its extent, its
        // scope and its object were imported, with the object looked up in the table that fits its
        // kind; otherwise the usage would point to nothing.
        exec("insert into epsg_usage "
             "select row_number() over (order by " +
             table +
             ", u.object_code, u.extent_code, u.scope_code), " + table +
             ", u.object_code, u.extent_code, u.scope_code from p.usage u "
             "where u.object_auth_name = 'EPSG' and u.extent_auth_name = 'EPSG' and u.scope_auth_name = 'EPSG' "
             "and " +
             isEpsgCode("u.object_code") +
             " and exists (select 1 from epsg_extent e where e.extent_code = u.extent_code) "
             "and exists (select 1 from epsg_scope s where s.scope_code = u.scope_code) "
             "and ((u.object_table_name in ('geodetic_datum', 'vertical_datum') "
             "and exists (select 1 from epsg_datum d where d.datum_code = u.object_code)) "
             "or (u.object_table_name in ('geodetic_crs', 'projected_crs', 'vertical_crs', 'compound_crs') "
             "and exists (select 1 from epsg_coordinatereferencesystem c where c.coord_ref_sys_code = u.object_code)) "
             "or (u.object_table_name in ('conversion', 'grid_transformation', 'helmert_transformation', "
             "'other_transformation', 'concatenated_operation') "
             "and exists (select 1 from epsg_coordoperation o where o.coord_op_code = u.object_code))) "
             "group by u.object_table_name, u.object_code, u.extent_code, u.scope_code");
    }

    // Parameters that a value uses but proj.db names nowhere (the Helmert
    // columns carry codes only).
    void unnamedParameters(BuildReport& report)
    {
        // The empty name gives each used parameter a row of its own, so joins from the values find
        // it. It must run after parameterValues, from whose rows the codes are taken.
        exec("insert or ignore into epsg_coordoperationparam "
             "select distinct pv.parameter_code, '', null, null, 'EPSG', '', null, 0 "
             "from epsg_coordoperationparamvalue pv where pv.parameter_code not in "
             "(select parameter_code from epsg_coordoperationparam) order by pv.parameter_code");
        auto row = db_.query("select count(*), group_concat(parameter_code) from epsg_coordoperationparam "
                             "where parameter_name = ''");
        if (row && row->columnInt(0) > 0) {
            report.notes.push_back(std::to_string(row->columnInt(0)) + " parameters without a name in proj.db (" +
                                   row->columnText(1) + ")");
        }
    }

    // proj.db names no coordinate system: each one the built-in rows leave
    // unnamed gets the name its axes give, the one the P1/11 writer makes
    // for it, so that lists, writer and checker read the same text.
    void unnamedCoordinateSystems(BuildReport& report)
    {
        // Gathers the several result rows of one coordinate system, one per axis, until its name
        // can be formed.
        struct Unnamed {
            int type = 0;
            int dimension = 0;
            std::vector<Domain::EPSG::CoordSysNameAxis> axes;
        };
        std::map<std::int32_t, Unnamed> unnamed;
        // The left joins keep a coordinate system that has no axes, as one row with empty axis
        // fields. Likewise an axis without a known name or unit stays in the list, with an empty
        // text or 0. Sorting by axis order matters, because the axes are handed to the naming
        // function in the order read here.
        auto row = db_.query(
            "select c.coord_sys_code, c.coord_sys_type, c.dimension, coalesce(n.coord_axis_name, ''), "
            "a.coord_axis_abbreviation, a.coord_axis_orientation, coalesce(a.uom_code, 0), "
            "coalesce(u.unit_of_meas_name, '') from epsg_coordinatesystem c "
            "left join epsg_coordinateaxis a on a.coord_sys_code = c.coord_sys_code "
            "left join epsg_coordinateaxisname n on n.coord_axis_name_code = a.coord_axis_name_code "
            "left join epsg_unitofmeasure u on u.uom_code = a.uom_code "
            "where c.coord_sys_name = '' order by c.coord_sys_code, a.coord_axis_order");
        if (row) {
            do {
                // The first row of a system creates its entry and the later ones add to it: two
                // axes arrive as two rows and end up as one entry with two axes. Type and
                // dimension are merely set again to the same values.
                Unnamed& cs = unnamed[row->columnInt(0)];
                cs.type = Domain::EPSG::coordSysTypeFromName(row->columnText(1));
                cs.dimension = row->columnInt(2);
                // A row with neither abbreviation nor orientation comes from a system without
                // axes. The entry itself stays, so that system is named too, from its type and
                // dimension.
                if (row->columnText(4).empty() && row->columnText(5).empty())
                    continue;  // no axis
                cs.axes.push_back({row->columnText(3), row->columnText(4), row->columnText(5), row->columnInt(6),
                                   row->columnText(7)});
            } while (row->next());
        }
        // The updates start after the query has been read to its end, since they change the very
        // column it filters on.
        auto update = db_.prepare("update epsg_coordinatesystem set coord_sys_name = ? where coord_sys_code = ?");
        for (const auto& [code, cs] : unnamed) {
            // A statement that has been run must be reset before SQLite accepts new bindings. The
            // bindings follow the question marks: first the name, then the code.
            update->reset();
            update->bindText(Domain::EPSG::coordSysNameFromAxes(cs.type, cs.dimension, cs.axes));
            update->bindInt(code);
            db_.executePrepared(*update);
        }
        if (!unnamed.empty()) {
            report.notes.push_back(std::to_string(unnamed.size()) +
                                   " coordinate systems named by their axes (proj.db names none; the built-in rows "
                                   "name the others)");
        }
    }

    DB::SQLite& db_;
    ProjLayout& p_;
};

std::int64_t rowCount(DB::SQLite& db, std::string_view table)
{
    return scalar64(db, "select count(*) from " + str(table));
}

// Runs inside the build's transaction, so the stamp is committed together with the rows it vouches
// for, or not at all.
void writeVersionAndStamp(DB::SQLite& db, const ProjDbInfo& source)
{
    // The table gets a single row with code 1; the three bindings below are the date, the version
    // number and the remarks, in this order.
    auto version = db.prepare("insert into epsg_versionhistory values (1, ?, ?, ?, null, null)");
    if (source.epsgDate.empty())
        version->bindText("");
    else
        version->bindText(source.epsgDate);
    version->bindText(source.epsgVersion);
    version->bindText("EPSG dataset as carried by PROJ" +
                      (source.projVersion.empty() ? std::string() : " " + source.projVersion) + " in " +
                      source.path);
    db.executePrepared(*version);

    // The keys must match those that checkReferenceDb reads back. It compares the stamp, the EPSG
    // version and date and the PROJ version; path and build time are kept for information, so
    // moving proj.db to another folder does not make the database out of date.
    const std::vector<std::pair<std::string, std::string>> info = {
        {"tool_stamp", toolStamp()},
        {"source_path", source.path},
        {"source_epsg_version", source.epsgVersion},
        {"source_epsg_date", source.epsgDate},
        {"source_proj_version", source.projVersion},
        {"built_at_utc", utcNow()},
    };
    auto insert = db.prepare("insert into refdb_build values (?, ?)");
    for (const auto& [key, value] : info) {
        insert->reset();
        insert->bindText(key);
        insert->bindText(value);
        db.executePrepared(*insert);
    }
}

// Expects the table to exist, which checkReferenceDb tests first; otherwise the query fails.
// Without rows the map is empty, and the lookups there then give empty texts.
std::map<std::string, std::string> readBuildInfo(DB::SQLite& db)
{
    std::map<std::string, std::string> info;
    auto row = db.query("select key, value from refdb_build");
    if (!row)
        return info;
    do {
        info[row->columnText(0)] = row->columnText(1);
    } while (row->next());
    return info;
}

// An unset environment variable arrives as a null pointer and adds nothing. Empty pieces are
// skipped, as they would lead to "/proj.db" in the root folder: "/a::/b" gives /a and /b.
void splitInto(const char* list, std::vector<std::string>& folders)
{
    if (list == nullptr)
        return;
    std::stringstream stream(list);
    std::string folder;
    while (std::getline(stream, folder, ':')) {
        if (!folder.empty())
            folders.push_back(folder);
    }
}

}  // namespace

// The order is the priority: the folders of PROJ_DATA, those of PROJ_LIB, the folder set at build
// time and last the usual system folder. The files need not exist.
std::vector<std::string> projDbCandidates()
{
    std::vector<std::string> folders;
    splitInto(std::getenv("PROJ_DATA"), folders);
    splitInto(std::getenv("PROJ_LIB"), folders);
    folders.emplace_back(MARVOLEN_PROJ_DATADIR);
    folders.emplace_back("/usr/share/proj");
    std::vector<std::string> files;
    for (std::string folder : folders) {
        // Trailing slashes are removed so that "/opt/proj/" and "/opt/proj" are seen as the same
        // folder. The length test keeps the root folder from becoming empty.
        while (folder.size() > 1 && folder.back() == '/')
            folder.pop_back();
        std::string file = folder + "/proj.db";
        // Paths are compared as text; a repeated one keeps its first, higher place. Two different
        // paths to the same file, through a link for instance, both stay.
        bool seen = false;
        for (const std::string& f : files)
            seen = seen || f == file;
        if (!seen)
            files.push_back(std::move(file));
    }
    return files;
}

// The first existing file wins, without a look at its contents. An empty result means that none
// was found, and requireFile turns it into an error if it is passed on.
std::string locateProjDb()
{
    for (const std::string& file : projDbCandidates()) {
        std::error_code ec;
        if (fs::is_regular_file(file, ec))
            return file;
    }
    return {};
}

// The folder need not exist yet, as buildReferenceDb creates it.
std::string defaultOutputPath()
{
    return App::defaultDatabasesDir() + "/EPSG/epsg.db";
}

ProjDbInfo readProjDbInfo(const std::string& projDbPath)
{
    requireFile(projDbPath);
    try {
        // Here proj.db is the opened file itself, so its schema is called "main"; during a build
        // it is attached and called "p".
        DB::SQLite db(projDbPath, DB::SQLite::ReadOnly);
        return inspect(db, "main", projDbPath);
    } catch (const DB::SQLiteException& e) {
        throw BuildError(quotedPath(projDbPath) + " cannot be read as a PROJ database: " + e.what());
    }
}

const std::string& toolStamp()
{
    // Computed at the first call and kept for the life of the process, since it takes a complete
    // scratch database to work it out. The initialisation of a local static is thread-safe in C++.
    static const std::string stamp = computeToolStamp();
    return stamp;
}

// An existing database at the output path stays untouched until the final rename, so a build that
// fails on the way leaves it as it was.
BuildReport buildReferenceDb(const std::string& projDbPath, const std::string& outputPath)
{
    requireFile(projDbPath);
    if (outputPath.empty())
        throw BuildError("No output file given.");

    BuildReport report;
    // A bare file name such as "epsg.db" has no parent folder, and creating an empty path would
    // fail. The absolute path supplies the current folder.
    const fs::path target = fs::absolute(outputPath);
    report.outputPath = target.string();
    const std::string sourcePath = fs::absolute(projDbPath).string();

    std::error_code ec;
    // Folders that already exist are not an error.
    fs::create_directories(target.parent_path(), ec);
    if (ec) {
        throw BuildError("Cannot create the folder " + quotedPath(target.parent_path().string()) + ": " +
                         ec.message());
    }

    // The file lies beside the target, because a rename cannot cross file systems. The process
    // number keeps two builds running at once from writing to the same file. It is declared
    // outside the try block, so the connection inside is destroyed before the file is removed.
    TemporaryFile temporary(target.string() + ".building-" + std::to_string(::getpid()));
    try {
        DB::SQLite db(temporary.path(), DB::SQLite::ReadWrite);
        // These settings trade protection against a crash for speed, which costs nothing here: an
        // unfinished file is thrown away and not repaired. They have to precede the transaction,
        // within which SQLite does not let the journal mode or the synchronous setting change.
        db.query("pragma journal_mode = memory");
        db.executeStatement("pragma synchronous = off");
        db.executeStatement("pragma temp_store = memory");

        // proj.db is read through a read-only URI, so that nothing here can
        // change it whatever the rights of the user.
        {
            // The attachment comes before the transaction and the inner block ends the statement's
            // life at once, so that it is not still open when the database is detached.
            auto attach = db.prepare("attach database ? as p");
            attach->bindText("file:" + percentEncoded(sourcePath) + "?mode=ro");
            db.executePrepared(*attach);
        }
        ProjLayout layout(db, "p");
        try {
            // The check runs on the attached file even if the caller has already read its info, so
            // the versions recorded are those of the data actually imported.
            report.source = inspect(db, "p", sourcePath);
        } catch (const DB::SQLiteException& e) {
            throw BuildError(quotedPath(sourcePath) + " cannot be read as a PROJ database: " + e.what());
        }

        {
            // Schema, built-in rows, import and stamp share this transaction; an exception on the
            // way leaves the block without a commit.
            DB::SQLiteTransaction transaction(db);
            Domain::EPSG::EPSG_Schema::createSchema(db);
            db.executeScript(str(kVersionHistorySchema));
            // The built-in rows must precede the import: "insert or ignore" keeps what is there,
            // and the axes look up their name codes among these rows.
            Domain::EPSG::EPSG_DB_Populator(db).populate();

            std::map<std::string_view, std::int64_t> builtIn;
            // Counted between the built-in rows and the import, so that the report can tell the
            // two apart.
            for (std::string_view table : kTargetTables)
                builtIn[table] = rowCount(db, table);

            try {
                // A failing statement at this point is put down to proj.db and reported with its
                // path, unlike the general message of the outer handler.
                Importer(db, layout).run(report);
            } catch (const DB::SQLiteException& e) {
                throw BuildError(quotedPath(sourcePath) + " does not have the layout this tool reads: " +
                                 e.what());
            }
            // Placed before the final counts, so that the version row is included in them.
            writeVersionAndStamp(db, report.source);

            for (std::string_view table : kTargetTables)
                report.tables.push_back({str(table), rowCount(db, table), builtIn[table]});
            transaction.commit();
        }
        // SQLite refuses to detach a database within a transaction, so this has to follow the
        // commit.
        db.executeStatement("detach database p");
        // Closed by hand, so that the file is complete and no longer in use when it is renamed.
        db.close();
    } catch (const DB::SQLiteException& e) {
        throw BuildError(std::string("Building the reference database failed: ") + e.what());
    }

    // On POSIX systems the rename replaces an existing target in one step: a reader opening the
    // path gets either the old database or the new one.
    fs::rename(temporary.path(), target, ec);
    if (ec) {
        throw BuildError("Cannot move the new database into place at " + quotedPath(target.string()) + ": " +
                         ec.message());
    }
    // Must follow the successful rename; if that fails, the exception above lets the destructor
    // remove the file.
    temporary.keep();
    return report;
}

// The result counts as not current until the last comparison has passed; each other way out sets a
// reason. The database is opened read-only and not changed.
Freshness checkReferenceDb(const std::string& dbPath, const ProjDbInfo& source)
{
    Freshness result;
    std::error_code ec;
    if (!fs::is_regular_file(dbPath, ec)) {
        result.reason = "no reference database at " + quotedPath(dbPath);
        return result;
    }
    try {
        DB::SQLite db(dbPath, DB::SQLite::ReadOnly);
        // Without the table of build facts the database came from elsewhere. It is marked as
        // foreign and not just as outdated, so that the caller can treat it differently from a
        // file that a rebuild would merely refresh.
        if (db.executeScalar("select count(*) from sqlite_master where type = 'table' and name = '" +
                             str(kBuildInfoTable) + "'") == 0) {
            result.foreign = true;
            result.reason = "not built by this tool";
            return result;
        }
        // Tested before the build facts are read; another schema version settles the matter
        // without comparing stamps.
        const int version = Domain::EPSG::EPSG_Schema::readUserVersion(db);
        if (version != Domain::EPSG::EPSG_Schema::currentVersion) {
            result.reason = "schema version " + std::to_string(version) + " instead of " +
                            std::to_string(Domain::EPSG::EPSG_Schema::currentVersion);
            return result;
        }
        const auto info = readBuildInfo(db);
        // A missing key reads as an empty text. It then differs from a stated value, yet equals a
        // date or PROJ version that proj.db does not state either.
        auto value = [&info](const std::string& key) {
            auto it = info.find(key);
            return it == info.end() ? std::string() : it->second;
        };
        // Set before the comparisons, so the caller learns the version of an outdated database
        // too.
        result.epsgVersion = value("source_epsg_version");
        // The stamp is compared first: when schema, built-in rows or format differ, a rebuild is
        // due whatever proj.db holds. After that a difference in EPSG version, EPSG date or PROJ
        // version is enough.
        if (value("tool_stamp") != toolStamp()) {
            result.reason = "built by another version of this tool";
        } else if (result.epsgVersion != source.epsgVersion || value("source_epsg_date") != source.epsgDate ||
                   value("source_proj_version") != source.projVersion) {
            result.reason = "built from EPSG " + result.epsgVersion + "; proj.db now holds EPSG " +
                            source.epsgVersion;
        } else {
            result.current = true;
        }
    } catch (const DB::SQLiteException& e) {
        // A damaged file, or one that is not an SQLite database, ends here with a reason; it is
        // not marked as foreign.
        result.reason = std::string("unreadable: ") + e.what();
    }
    return result;
}

// Date and PROJ version are optional in proj.db and are left out of the heading when empty.
std::string formatReport(const BuildReport& report)
{
    std::ostringstream out;
    out << "Reference EPSG database: " << report.outputPath << "\n";
    out << "  from " << report.source.path << ": EPSG " << report.source.epsgVersion;
    if (!report.source.epsgDate.empty())
        out << " of " << report.source.epsgDate;
    if (!report.source.projVersion.empty())
        out << " (PROJ " << report.source.projVersion << ")";
    out << "\n";
    char line[128];
    // Heading and rows use the same widths, so the columns line up; the longest table name, with
    // 30 characters, fits into 32. A longer line would be cut at the buffer's size, not written
    // past it.
    std::snprintf(line, sizeof line, "  %-32s %9s %9s\n", "table", "rows", "built-in");
    out << line;
    for (const TableCount& count : report.tables) {
        // The rows include the built-in ones: 120 rows with 100 built-in means that the import
        // added 20. The casts match %lld, as the type behind a 64-bit integer differs between
        // platforms.
        std::snprintf(line, sizeof line, "  %-32s %9lld %9lld\n", count.table.c_str(),
                      static_cast<long long>(count.rows), static_cast<long long>(count.builtIn));
        out << line;
    }
    for (const std::string& note : report.notes)
        out << "  note: " << note << "\n";
    return out.str();
}

}  // namespace Tools::RefDB
