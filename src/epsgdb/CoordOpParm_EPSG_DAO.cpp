/*
 * Keeps the parameters of operation methods and the usage rows that tie them to a method. Reading
 * a method's list reuses cached parameters and creates objects only for new codes. Storing a list
 * adds missing parameters and rewrites the usages in one transaction, then brings the cache, the
 * caller's list and a cached method into line, in that order. The method DAO calls in here to fill
 * its lists, and this DAO calls back to refresh them.
 */
#include "epsgdb/CoordOpParm_EPSG_DAO.h"

#include "db/SQLiteException.h"
#include "db/SQLiteTransaction.h"
#include "epsgdb/CoordOpMethod_EPSG_DAO.h"
#include "epsgdb/CoordOpParm_DBMapper.h"

#include <string>

namespace Domain::EPSG {

namespace {

// The code is a number, so it can be joined into the text without quoting.
std::string deleteUsagesSql(std::int32_t methodCode)
{
    return "delete from epsg_coordoperationparamusage where coord_op_method_code = " + std::to_string(methodCode);
}

// The parameter rows of the method's usages, in usage order: each whole in
// table order, as the mapper reads it, then the usage's sign rule.
std::string parametersOfMethodSql(std::int32_t methodCode)
{
    return "select p.*, u.param_sign_reversal from epsg_coordoperationparamusage u "
           "join epsg_coordoperationparam p on (p.parameter_code = u.parameter_code) "
           "where u.coord_op_method_code = " +
           std::to_string(methodCode) + " order by u.sort_order";
}

}  // namespace

CoordOpParm_EPSG_DAO::CoordOpParm_EPSG_DAO(DB::SQLite& connection, int schemaState)
    : EPSG_Entity_DAO_Base<CoordOpParm>(connection, "epsg_coordoperationparam", "parameter_code", "parameter_name",
                                        "", true, 37000,
                                        std::make_unique<CoordOpParm_DBMapper>(connection, schemaState))
{
}

void CoordOpParm_EPSG_DAO::parametersOfMethod(std::int32_t methodCode, std::vector<CoordOpParm*>& list)
{
    list.clear();
    auto row = connection().query(parametersOfMethodSql(methodCode));
    if (!row)
        return;
    const auto& rows = static_cast<const CoordOpParm_DBMapper&>(mapper());
    // Columns count from 0, so the sign rule that follows the parameter's columns has the index
    // equal to their number. This holds only while the mapper lists every column that p.* returns.
    const int signColumn = static_cast<int>(rows.columns().size());
    do {
        CoordOpParm read;
        rows.readRow(*row, read);
        CoordOpParm* used = cached(read.code);
        if (used == nullptr) {
            // Set only for a new object. A cached parameter keeps its flag, even when this
            // method's usage says otherwise.
            read.signReversal = row->columnText(signColumn) == "Yes";
            used = cacheEntity(std::make_unique<CoordOpParm>(std::move(read)));
        } else {
            used->metaData = read.metaData;
        }
        list.push_back(used);
    } while (row->next());
}

bool CoordOpParm_EPSG_DAO::storeMethodParameters(std::int32_t methodCode, std::vector<CoordOpParm*>& list)
{
    // Rows first, in one transaction; the cache follows once they are in.
    std::vector<bool> inserted(list.size(), false);
    bool parametersAdded = false;
    {
        DB::SQLiteTransaction transaction(connection());
        for (std::size_t i = 0; i < list.size(); ++i) {
            const CoordOpParm* entry = list[i];
            // Parameters already cached or present in the table are not written again; they only
            // get a usage row below.
            if (entry == nullptr || cached(entry->code) != nullptr || exists(entry->code))
                continue;
            // Through the statement, not mapper().insert, so that a refusal
            // throws and rolls the whole store back.
            auto query = connection().prepare(mapper().insertSql());
            mapper().bindValues(*entry, *query, false);
            connection().executePrepared(*query);
            inserted[i] = true;
            parametersAdded = true;
        }
        // The old usages go before the new ones are added, so parameters dropped from the list
        // lose their usage and the order starts afresh.
        connection().executeStatement(deleteUsagesSql(methodCode));
        // Counts only the entries written: a list of A, null, B gives A the order 1 and B the
        // order 2.
        std::int32_t sortOrder = 0;
        for (const CoordOpParm* entry : list) {
            if (entry == nullptr)
                continue;
            auto query = connection().prepare("insert into epsg_coordoperationparamusage values (?,?,?,?);");
            query->bindInt(methodCode);
            query->bindInt(entry->code);
            query->bindInt(++sortOrder);
            query->bindText(entry->signReversal ? "Yes" : "No");
            connection().executePrepared(*query);
        }
        transaction.commit();
    }

    for (std::size_t i = 0; i < list.size(); ++i) {
        CoordOpParm* entry = list[i];
        if (entry == nullptr)
            continue;
        CoordOpParm* used = cached(entry->code);
        // A parameter added just now is cached as a copy of the entry; one that was already in the
        // table is loaded, so its stored name and description win over the entry's.
        if (used == nullptr)
            used = inserted[i] ? cacheEntity(std::make_unique<CoordOpParm>(*entry)) : getByCode(entry->code);
        if (used == nullptr)
            continue;
        // Must come before refreshMethod, which reads the usages again but does not change the
        // flag of a cached parameter.
        used->signReversal = entry->signReversal;
        list[i] = used;
    }
    refreshMethod(methodCode);
    if (parametersAdded)
        notifyObservers(EntityType::CoordOpParm);
    notifyObservers(EntityType::CoordOpMethod);
    // Failures leave this method as exceptions, so false is never returned.
    return true;
}

bool CoordOpParm_EPSG_DAO::deleteParameterUsages(std::int32_t methodCode)
{
    try {
        connection().executeStatement(deleteUsagesSql(methodCode));
    } catch (const DB::SQLiteException&) {
        return false;
    }
    refreshMethod(methodCode);
    notifyObservers(EntityType::CoordOpMethod);
    return true;
}

// Refills the list of a cached method in place. After the usages are deleted the query finds no
// row and the list ends up empty.
void CoordOpParm_EPSG_DAO::refreshMethod(std::int32_t methodCode)
{
    if (coordOpMethodDAO_ == nullptr)
        return;
    if (CoordOpMethod* method = coordOpMethodDAO_->cached(methodCode))
        parametersOfMethod(methodCode, method->parameters);
}

}  // namespace Domain::EPSG
