/*
 * Reads and replaces the parameter values of an operation as a whole list. Reading joins the
 * values with the method's usages, refreshes the cached objects and returns pointers to them.
 * Storing writes the rows in one transaction first and touches the cache only after the commit.
 * Both storing and deleting then refresh a cached operation and tell the observers.
 */
#include "epsgdb/CoordOpParmVal_EPSG_DAO.h"

#include "db/SQLiteException.h"
#include "db/SQLiteTransaction.h"
#include "epsgdb/CoordOpParmVal_DBMapper.h"
#include "epsgdb/CoordOp_EPSG_DAO.h"
#include "epsgdb/UOM_EPSG_DAO.h"

#include <string>

namespace Domain::EPSG {

CoordOpParmVal_EPSG_DAO::CoordOpParmVal_EPSG_DAO(DB::SQLite& connection, int schemaState,
                                                 CoordOpParm_EPSG_DAO& coordOpParmDAO, UOM_EPSG_DAO& uomDAO)
    : EPSG_Entity_DAO_Base<CoordOpParmVal>(connection, "epsg_coordoperationparamvalue", "", "", "", false, -1,
                                           std::make_unique<CoordOpParmVal_DBMapper>(connection, schemaState)),
      coordOpParmDAO_(&coordOpParmDAO),
      uomDAO_(&uomDAO)
{
}

void CoordOpParmVal_EPSG_DAO::resolveReferences(CoordOpParmVal& entity)
{
    entity.uom = uomDAO_->getByCode(entity.uomCode);
}

// Operation 1234 with parameter 8605 gives 1234008605. Keys stay distinct as long as parameter
// codes lie between 0 and 999999. The cast comes before the multiplication, which would otherwise
// overflow 32 bits from operation 2148 on.
std::int64_t CoordOpParmVal_EPSG_DAO::valueKey(std::int32_t operationCode, std::int32_t parameterCode)
{
    return static_cast<std::int64_t>(operationCode) * 1000000 + parameterCode;
}

std::int64_t CoordOpParmVal_EPSG_DAO::cacheKey(const CoordOpParmVal& entity) const
{
    return valueKey(entity.coordOpCode, entity.parameterCode);
}

bool CoordOpParmVal_EPSG_DAO::hasValuesOfOperation(std::int32_t operationCode)
{
    return firstInt("select count(*) from epsg_coordoperationparamvalue where coord_op_code = ?", operationCode) > 0;
}

void CoordOpParmVal_EPSG_DAO::deleteRowsOfOperation(std::int32_t operationCode)
{
    auto query = connection().prepare("delete from epsg_coordoperationparamvalue where coord_op_code = ?");
    query->bindInt(operationCode);
    connection().executePrepared(*query);
}

void CoordOpParmVal_EPSG_DAO::valuesOfOperation(std::int32_t operationCode, std::int32_t methodCode,
                                                std::vector<CoordOpParmVal*>& list)
{
    list.clear();
    // All rows are collected before any is cached or resolved, so the statement is finished with
    // by the time resolving runs queries of its own.
    std::vector<std::unique_ptr<CoordOpParmVal>> read;
    {
        auto query = cachedStatement(
            firstDerivedSlot,
            "select pv.coord_op_code as coord_op_code, pv.coord_op_method_code as coord_op_method_code, "
            "pv.parameter_code as parameter_code, pv.parameter_value as parameter_value, "
            "pv.param_value_file_ref as param_value_file_ref, pv.uom_code as uom_code, "
            "pu.param_sign_reversal as param_sign_reversal from epsg_coordoperationparamvalue pv "
            "inner join epsg_coordoperationparamusage pu on "
            "(pu.parameter_code = pv.parameter_code and pu.coord_op_method_code = pv.coord_op_method_code) "
            "where pv.coord_op_code = ? and pv.coord_op_method_code = ? order by pu.sort_order");
        query->bindInt(operationCode);
        query->bindInt(methodCode);
        if (auto row = connection().step(*query)) {
            do {
                auto value = std::make_unique<CoordOpParmVal>();
                mapper().readRow(*row, *value);
                read.push_back(std::move(value));
            } while (row->next());
        }
    }
    // A cached value takes the row as read, so that it never shows a value
    // a rolled-back write left behind.
    for (auto& value : read) {
        // The cache decides which object lives on, so only the returned pointer may be used from
        // here; value has been moved from.
        CoordOpParmVal* used = cacheEntity(std::move(value));
        resolveReferences(*used);
        list.push_back(used);
    }
}

bool CoordOpParmVal_EPSG_DAO::storeValuesOfOperation(std::int32_t operationCode, std::int32_t methodCode,
                                                     std::vector<CoordOpParmVal*>& list)
{
    // Holds a copy of each row as written, at the same index as its list entry, for filling the
    // cache after the commit.
    std::vector<CoordOpParmVal> written;
    {
        DB::SQLiteTransaction transaction(connection());
        bool ok = true;
        if (hasValuesOfOperation(operationCode)) {
            try {
                deleteRowsOfOperation(operationCode);
            } catch (const DB::SQLiteException&) {
                ok = false;
            }
        }
        for (std::size_t i = 0; ok && i < list.size(); ++i) {
            // A null entry fails the whole store, even though the old rows are already deleted at
            // this point; leaving without a commit brings them back.
            if (list[i] == nullptr) {
                ok = false;
                break;
            }
            // The codes are set on a copy, so the caller's object keeps its own operation and
            // method codes if the store fails.
            CoordOpParmVal value(*list[i]);
            value.coordOpCode = operationCode;
            value.methodCode = methodCode;
            ok = mapper().insert(value);
            written.push_back(value);
        }
        if (!ok)
            return false;  // the guard takes back what was written
        transaction.commit();
    }
    // Reached only when every entry was written, so written and list have the same length.
    for (std::size_t i = 0; i < list.size(); ++i) {
        CoordOpParmVal* used = cacheEntity(std::make_unique<CoordOpParmVal>(written[i]));
        resolveReferences(*used);
        list[i] = used;
    }
    // Reads the rows back through the join, which gives the cached operation the usage order and
    // sign flags rather than those of the list passed in.
    refreshOperation(operationCode);
    notifyObservers(EntityType::CoordOpParmVal);
    return true;
}

bool CoordOpParmVal_EPSG_DAO::deleteValuesOfOperation(std::int32_t operationCode)
{
    try {
        deleteRowsOfOperation(operationCode);
    } catch (const DB::SQLiteException&) {
        // Nothing was deleted, so the cached operation and the observers are left alone.
        return false;
    }
    refreshOperation(operationCode);
    notifyObservers(EntityType::CoordOpParmVal);
    return true;
}

// Does nothing until setCoordOpDAO has been called. Only an operation already in the cache is
// refreshed; one that is not loaded reads its values when its references are resolved.
void CoordOpParmVal_EPSG_DAO::refreshOperation(std::int32_t operationCode)
{
    if (coordOpDAO_ == nullptr)
        return;
    if (CoordOp* operation = coordOpDAO_->cached(operationCode))
        valuesOfOperation(operationCode, operation->methodCode, operation->parameterValues);
}

}  // namespace Domain::EPSG
