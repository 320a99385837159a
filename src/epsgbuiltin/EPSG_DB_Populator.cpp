#include "epsgbuiltin/EPSG_DB_Populator.h"

#include "epsgdb/EPSG_DB.h"

#include "db/SQLite.h"
#include "db/SQLiteTransaction.h"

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

void EPSG_DB_Populator::appendRow(std::string& rows, std::string_view values)
{
    if (!rows.empty())
        rows += ", ";
    rows += values;
}

void EPSG_DB_Populator::insertRows(std::string_view table, const std::string& rows)
{
    if (rows.empty())
        return;
    std::string statement = "INSERT INTO ";
    statement.append(table).append(" VALUES ").append(rows) += ';';
    connection().executeScript(statement);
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
