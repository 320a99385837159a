#include "epsgbuiltin/EPSG_DB_Populator.h"

#include "epsgdb/EPSG_DB.h"

#include "db/SQLite.h"
#include "db/SQLiteTransaction.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>
#include <string>

namespace Domain::EPSG {

EPSG_DB_Populator::EPSG_DB_Populator(EPSG_DB& db) : db_(&db), connection_(&db.connection()) {}

EPSG_DB_Populator::EPSG_DB_Populator(DB::SQLite& connection) : connection_(&connection) {}

void EPSG_DB_Populator::populate()
{
    if (!db_) {
        runInserters();
        return;
    }
    // Rows written inside the caller's transaction may still be undone.
    const bool ownTransaction = connection().transactionDepth() == 0;
    db_->disableCaching();
    try {
        runInserters();
    } catch (...) {
        db_->enableCaching();
        db_->notifyObserversNow();
        throw;
    }
    db_->enableCaching();
    db_->notifyObserversNow();
    if (ownTransaction)
        db_->noteBuiltInRowsWritten();
}

void EPSG_DB_Populator::runInserters()
{
    DB::SQLiteTransaction transaction(connection());
    populateCoordinateAxes();
    populateCoordinateAxisNames();
    populateMethods();
    populateParameters();
    populateCoordinateSystems();
    populateUnits();
    // Rewritten only when they differ, so that opening a database that
    // holds them changes none of its bytes.
    if (!parameterUsagesCurrent())
        replaceParameterUsages();
    transaction.commit();
}

// The usage script run on a temporary copy of the table, which its
// unqualified table name resolves to while the copy exists; then the copy
// and the table compared as sets of rows.
bool EPSG_DB_Populator::parameterUsagesCurrent()
{
    DB::SQLite& db = connection();
    // An empty table, as a new database's, holds none of them (the
    // built-in methods have usages).
    if (db.executeScalar("select exists (select 1 from main.epsg_coordoperationparamusage)") == 0)
        return false;
    db.executeStatement("create temp table epsg_coordoperationparamusage as "
                        "select * from main.epsg_coordoperationparamusage");
    bool same = false;
    try {
        replaceParameterUsages();
        same = db.executeScalar("select count(*) from (select * from main.epsg_coordoperationparamusage except "
                                "select * from temp.epsg_coordoperationparamusage)") == 0 &&
               db.executeScalar("select count(*) from (select * from temp.epsg_coordoperationparamusage except "
                                "select * from main.epsg_coordoperationparamusage)") == 0;
    } catch (...) {
        db.executeStatement("drop table temp.epsg_coordoperationparamusage");
        throw;
    }
    db.executeStatement("drop table temp.epsg_coordoperationparamusage");
    return same;
}

PresentCodeMap EPSG_DB_Populator::presentCodes(EntityType type)
{
    switch (type) {
    case EntityType::CoordAxisName:
        return readCodes("select coord_axis_name_code from epsg_coordinateaxisname");
    case EntityType::CoordOpMethod:
        return readCodes("select coord_op_method_code from epsg_coordoperationmethod");
    case EntityType::CoordOpParm:
        return readCodes("select parameter_code from epsg_coordoperationparam");
    case EntityType::CoordSys:
        return readCodes("select coord_sys_code from epsg_coordinatesystem");
    case EntityType::UOM:
        return readCodes("select uom_code from epsg_unitofmeasure");
    default:
        throw std::invalid_argument("no built-in rows for entity type " + std::to_string(static_cast<int>(type)));
    }
}

PresentCodeMap EPSG_DB_Populator::presentAxisCodes()
{
    return readCodes("select distinct coord_sys_code from epsg_coordinateaxis");
}

namespace {

// Calls take(quoted, text) for each literal of "(a, 'b', ...)" in order, a
// quoted text unquoted into the buffer, a number as its bare text (NULL is
// none of the generated rows'); throws std::invalid_argument for a list of
// another form.
template <class Take>
void forEachLiteral(std::string_view row, std::string& buffer, Take take)
{
    const auto refuse = [&] { throw std::invalid_argument("not a value list: " + std::string(row)); };
    if (row.size() < 2 || row.front() != '(' || row.back() != ')')
        refuse();
    const std::size_t end = row.size() - 1;
    for (std::size_t at = 1; at <= end; ++at) {
        while (at < end && row[at] == ' ')
            ++at;
        if (at < end && row[at] == '\'') {
            buffer.clear();
            for (++at;; ++at) {
                if (at >= end)
                    refuse();
                if (row[at] == '\'') {
                    if (row[at + 1] != '\'')
                        break;
                    ++at;
                }
                buffer += row[at];
            }
            ++at;
            take(true, std::string_view(buffer));
        } else {
            const std::size_t stop = std::min(row.find(',', at), end);
            take(false, row.substr(at, stop - at));
            at = stop;
        }
        if (at < end && row[at] != ',')
            refuse();
    }
}

// A number as SQLite reads its literal: an integer within 64 bits, else a
// real (the generated numbers are the shortest digits of their doubles,
// which SQLite and from_chars read alike).
void bindNumber(DB::SQLiteQuery& query, std::string_view text, std::string_view row)
{
    const char* const first = text.data();
    const char* const last = first + text.size();
    std::int64_t integer = 0;
    const std::from_chars_result asInteger = std::from_chars(first, last, integer);
    if (asInteger.ec == std::errc() && asInteger.ptr == last) {
        query.bindInt64(integer);
        return;
    }
    double real = 0.0;
    const std::from_chars_result asReal = std::from_chars(first, last, real);
    if (asReal.ec != std::errc() || asReal.ptr != last || text.empty())
        throw std::invalid_argument("not a number: " + std::string(text) + " in: " + std::string(row));
    query.bindDouble(real);
}

}  // namespace

void EPSG_DB_Populator::insertRows(std::string_view table, const RowList& rows)
{
    if (rows.empty())
        return;
    std::string buffer;
    int columns = 0;
    forEachLiteral(rows.front(), buffer, [&](bool, std::string_view) { ++columns; });
    std::string sql = "INSERT INTO ";
    sql.append(table).append(" VALUES (?");
    for (int i = 1; i < columns; ++i)
        sql += ", ?";
    sql += ");";
    DB::SQLiteQueryPtr query = connection().prepare(sql);
    for (std::string_view row : rows) {
        // A quoted text is the buffer's.
        forEachLiteral(row, buffer, [&](bool quoted, std::string_view value) {
            if (quoted)
                query->bindText(buffer);
            else
                bindNumber(*query, value, row);
        });
        if (query->bindIndex() != columns + 1)
            throw std::invalid_argument("not " + std::to_string(columns) + " values: " + std::string(row));
        connection().executePrepared(*query);
        query->reset();
    }
}

PresentCodeMap EPSG_DB_Populator::readCodes(const char* sql)
{
    PresentCodeMap codes;
    DB::SQLiteQueryPtr query = connection().prepare(sql);
    while (auto row = connection().step(*query))
        codes[row->columnInt(0)] = true;
    return codes;
}

void installBuiltInRowsPopulator()
{
    EPSG_DB::setBuiltInRowsPopulator([](EPSG_DB& db) { EPSG_DB_Populator(db).populate(); });
}

}  // namespace Domain::EPSG
