#pragma once

// Writes the program's built-in dictionary rows into a user or working EPSG
// database: coordinate axes, axis names, operation methods, parameters,
// coordinate systems and units where the database lacks them, and the
// parameter usages of the built-in methods, which are rewritten whenever
// they differ from the built-in ones. A database that holds them all is
// not written to: opening it changes none of its bytes.
//
// An adding inserter decides by code alone (the axes by coordinate system:
// a coordinate system with any axis of its own gets none of the built-in
// ones) and never changes a present row, so rows edited by the user or of
// an older dataset survive. Each inserter reads the present codes with one
// query and writes the missing rows in their order by one prepared INSERT
// (none when no row is missing), its values bound as the rows' literals
// give them, so that a failing row stops its table after the rows before
// it; the usages are one DELETE of the built-in methods' and their rows.
// Failures are DB::SQLiteException.
//
// Made on the stack for one population; the connection is not owned. One
// thread at a time.

#include "epsg/model/EPSGDefinitions.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace DB {
class SQLite;
}

namespace Domain::EPSG {

// Code -> present. Looking up an absent code enters it as false.
using PresentCodeMap = std::map<std::int32_t, bool>;

class EPSG_DB;

class EPSG_DB_Populator {
public:
    // The database the program works on: populate switches its DAO caching
    // off while writing, then on, empties the caches and tells its
    // observers, so that nothing read before the rows changed is served
    // from a cache afterwards.
    explicit EPSG_DB_Populator(EPSG_DB& db);
    // A bare connection to an EPSG schema, with no DAOs to look after.
    explicit EPSG_DB_Populator(DB::SQLite& connection);

    EPSG_DB_Populator(const EPSG_DB_Populator&) = delete;
    EPSG_DB_Populator& operator=(const EPSG_DB_Populator&) = delete;

    // Runs the seven inserters in one transaction: axes, axis names,
    // methods, parameters, coordinate systems, units, parameter usages. A
    // transaction the caller holds open stays open, so that the caller can
    // still undo the whole of its work. On failure the transaction is
    // rolled back (the whole of it, when the caller had one open), the
    // caching is switched on again and the exception passes on. Run in a
    // transaction of its own on an EPSG_DB, it notes the rows written there
    // (EPSG_DB::builtInRowsInPlace).
    void populate();

    // Every code of the table of an entity type (CoordAxisName,
    // CoordOpMethod, CoordOpParm, CoordSys or UOM), deprecated rows
    // included, mapped to true. Any other type throws std::invalid_argument.
    PresentCodeMap presentCodes(EntityType type);
    // Every coordinate-system code that owns at least one axis row, mapped
    // to true.
    PresentCodeMap presentAxisCodes();

    // The inserters; populate runs them in this order. Each leaves the
    // transaction to its caller.
    void populateCoordinateAxes();
    void populateCoordinateAxisNames();
    void populateMethods();
    void populateParameters();
    void populateCoordinateSystems();
    void populateUnits();
    void replaceParameterUsages();
    // The parameter usages of the built-in methods are stored as
    // replaceParameterUsages would write them.
    bool parameterUsagesCurrent();

    DB::SQLite& connection() const { return *connection_; }

    // Rows as SQL value lists: "(" values ")", each an integer, a number
    // or a quoted text ('' a quote), separated by commas and blanks.
    using RowList = std::vector<std::string_view>;

private:
    // The rows inserted into the table by one prepared statement, its
    // placeholders as many as the first row's values; nothing without rows.
    void insertRows(std::string_view table, const RowList& rows);
    PresentCodeMap readCodes(const char* sql);
    void runInserters();

    EPSG_DB* db_ = nullptr;
    DB::SQLite* connection_;
};

// Makes every writable EPSG database opened from now on receive the built-in
// rows (EPSG_DB::setBuiltInRowsPopulator). Called once at start-up.
void installBuiltInRowsPopulator();

}  // namespace Domain::EPSG
