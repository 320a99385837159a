/*
 * Loads coordinate operations with all they refer to, writes them together with their parameter
 * values and step path, and answers searches by coordinate reference system. An operation's own
 * row is written first, then its values through the value DAO, then its path. Loading a
 * concatenated operation loads its steps through the same DAO, so reading can nest. Summaries and
 * links come straight from SQL and create no operation objects.
 */
#include "epsgdb/CoordOp_EPSG_DAO.h"

#include "db/SQLiteException.h"
#include "db/SQLiteTransaction.h"
#include "epsgdb/Area_EPSG_DAO.h"
#include "epsgdb/CoordOpMethod_EPSG_DAO.h"
#include "epsgdb/CoordOpParmVal_EPSG_DAO.h"
#include "epsgdb/CoordOp_DBMapper.h"
#include "epsgdb/CoordRefSys_EPSG_DAO.h"
#include "epsgdb/Extent_EPSG_DAO.h"
#include "epsgdb/Scope_EPSG_DAO.h"
#include "epsgdb/UOM_EPSG_DAO.h"

#include <string>

namespace Domain::EPSG {

namespace {

bool isConcatenated(const CoordOp& operation)
{
    return operation.coordOpType == static_cast<int>(CoordOpType::ConcatenatedOperation);
}

// Throws when SQLite refuses, unlike the inserts in writePath, whose exceptions become a false
// result.
void deletePath(DB::SQLite& connection, std::int32_t code)
{
    auto query = connection.prepare("delete from epsg_coordoperationpath where concat_operation_code = ?");
    query->bindInt(code);
    connection.executePrepared(*query);
}

}  // namespace

CoordOp_EPSG_DAO::CoordOp_EPSG_DAO(DB::SQLite& connection, int schemaState, Area_EPSG_DAO& areaDAO,
                                   Extent_EPSG_DAO& extentDAO, CoordRefSys_EPSG_DAO& coordRefSysDAO,
                                   CoordOpMethod_EPSG_DAO& coordOpMethodDAO,
                                   CoordOpParmVal_EPSG_DAO& coordOpParmValDAO, Scope_EPSG_DAO& scopeDAO,
                                   UOM_EPSG_DAO& uomDAO)
    : EPSG_Entity_DAO_Base<CoordOp>(connection, "epsg_coordoperation", "coord_op_code", "coord_op_name", "", true,
                                    35000, std::make_unique<CoordOp_DBMapper>(connection, schemaState)),
      areaDAO_(&areaDAO),
      extentDAO_(&extentDAO),
      coordRefSysDAO_(&coordRefSysDAO),
      coordOpMethodDAO_(&coordOpMethodDAO),
      coordOpParmValDAO_(&coordOpParmValDAO),
      scopeDAO_(&scopeDAO),
      uomDAO_(&uomDAO)
{
}

// Runs again safely on an entity that is already filled: the pointers are overwritten and the
// lists rebuilt.
void CoordOp_EPSG_DAO::resolveReferences(CoordOp& entity)
{
    entity.sourceCRS = coordRefSysDAO_->getByCode(entity.sourceCRSCode);
    entity.targetCRS = coordRefSysDAO_->getByCode(entity.targetCRSCode);
    entity.method = coordOpMethodDAO_->getByCode(entity.methodCode);
    entity.sourceCoordDiffUOM = uomDAO_->getByCode(entity.uomCodeSourceCoordDiff);
    entity.targetCoordDiffUOM = uomDAO_->getByCode(entity.uomCodeTargetCoordDiff);
    // In the V9 layout the operation row names its area directly. In other layouts the extent and
    // scope are found through a usage looked up by table name and operation code.
    if (schemaState() == DBMapper::V9Layout) {
        entity.area = areaDAO_->getByCode(entity.areaOfUseCode);
    } else {
        const UsageReferences usage = extentDAO_->referencesOfUsage(tableName(), entity.code, *scopeDAO_);
        entity.extent = usage.extent;
        entity.scopeEntity = usage.scope;
    }
    coordOpParmValDAO_->valuesOfOperation(entity.code, entity.methodCode, entity.parameterValues);

    // Cleared before the type is checked, so an operation that is no longer concatenated keeps no
    // old steps.
    entity.steps.clear();
    if (!isConcatenated(entity))
        return;
    // The codes are read to the end before any step is loaded. Loading a step can come back into
    // this method and use the same cached statement, which must not still be stepping through
    // rows.
    std::vector<std::int32_t> stepCodes;
    {
        auto query = cachedStatement(firstDerivedSlot, "select single_operation_code from epsg_coordoperationpath "
                                                       "where concat_operation_code = ? order by op_path_step");
        query->bindInt(entity.code);
        if (auto row = connection().step(*query)) {
            do {
                stepCodes.push_back(row->columnInt(0));
            } while (row->next());
        }
    }
    for (std::int32_t stepCode : stepCodes) {
        // A step whose operation cannot be loaded is left out, so steps may be shorter than the
        // stored path.
        if (CoordOp* step = getByCode(stepCode))
            entity.steps.push_back(step);
    }
}

// The dependents are written only once the row itself has been accepted; a false from any part
// makes the whole result false.
bool CoordOp_EPSG_DAO::update(const CoordOp& entity)
{
    return mapper().update(entity) && writeDependents(entity);
}

bool CoordOp_EPSG_DAO::insert(const CoordOp& entity)
{
    return mapper().insert(entity) && writeDependents(entity);
}

bool CoordOp_EPSG_DAO::writeDependents(const CoordOp& entity)
{
    // A copy: the value DAO points the list at its own objects, and the
    // operation's list follows when its references are resolved.
    std::vector<CoordOpParmVal*> values = entity.parameterValues;
    // Goes before the path, so a refused value leaves the path rows untouched.
    if (!coordOpParmValDAO_->storeValuesOfOperation(entity.code, entity.methodCode, values))
        return false;
    return writePath(entity);
}

// Writes the path alone, without the operation's row or values, and tells the observers only after
// the commit.
bool CoordOp_EPSG_DAO::storePath(const CoordOp& entity)
{
    {
        DB::SQLiteTransaction transaction(connection());
        if (!writePath(entity))
            return false;  // the guard takes back what was written
        transaction.commit();
    }
    notifyObservers(EntityType::CoordOp);
    return true;
}

// Replaces the path rows and opens no transaction itself; storePath wraps it in one. For an
// operation that is not concatenated, removing the old rows is all there is to do.
bool CoordOp_EPSG_DAO::writePath(const CoordOp& entity)
{
    deletePath(connection(), entity.code);
    if (!isConcatenated(entity))
        return true;
    try {
        for (std::size_t i = 0; i < entity.steps.size(); ++i) {
            const CoordOp* step = entity.steps[i];
            if (step == nullptr)
                continue;
            auto query = connection().prepare(
                "insert into epsg_coordoperationpath (concat_operation_code,single_operation_code,op_path_step) "
                "VALUES (:concat_operation_code, :single_operation_code, :op_path_step );",
                -1);
            query->bindInt(entity.code);
            query->bindInt(step->code);
            // The step number is the position in the list plus one, so a null entry leaves a gap:
            // A, null, B are stored as steps 1 and 3. Reading sorts by this number, so the gap
            // does not disturb the order.
            query->bindInt(static_cast<std::int32_t>(i + 1));
            connection().executePrepared(*query);
        }
    } catch (const DB::SQLiteException&) {
        return false;
    }
    return true;
}

// Removes the rows that refer to the operation from the value and path tables, but not the
// operation's own row.
bool CoordOp_EPSG_DAO::deleteDependents(std::int32_t code)
{
    coordOpParmValDAO_->deleteValuesOfOperation(code);
    deletePath(connection(), code);
    return true;
}

// The query has to return code, name and deprecated flag in this order, since the columns are read
// by position. No rows leave the list empty.
void CoordOp_EPSG_DAO::fillSummaries(const std::string& sql, std::vector<EntitySummary>& list)
{
    list.clear();
    auto row = connection().query(sql);
    if (!row)
        return;
    do {
        EntitySummary summary;
        row->getInt(0, summary.code);
        row->getString(1, summary.name);
        row->getBool(2, summary.deprecated);
        list.push_back(std::move(summary));
    } while (row->next());
}

void CoordOp_EPSG_DAO::summariesBySourceOrTargetCRS(std::int32_t crsCode, std::vector<EntitySummary>& list,
                                                    bool includeDeprecated)
{
    // The parentheses around the "or" in the query keep the deprecated filter applying to both
    // sides; without them it would bind only to the target condition.
    const std::string code = std::to_string(crsCode);
    fillSummaries("select coord_op_code, coord_op_name, deprecated from epsg_coordoperation "
                  "where (source_crs_code = " +
                      code + " or target_crs_code = " + code + ") " +
                      (includeDeprecated ? "" : " and (deprecated = 0) ") + "order by coord_op_code",
                  list);
}

// Code 0 stands for no particular system and lists every operation of type transformation. Other
// codes list operations of any type that have the system as source or target.
void CoordOp_EPSG_DAO::summariesByCRS(std::int32_t crsCode, std::vector<EntitySummary>& list,
                                      bool includeDeprecated)
{
    if (crsCode != 0) {
        summariesBySourceOrTargetCRS(crsCode, list, includeDeprecated);
        return;
    }
    fillSummaries(std::string("select coord_op_code, coord_op_name, deprecated from epsg_coordoperation  "
                              "where (coord_op_type = 'transformation')") +
                      (includeDeprecated ? "" : " and (deprecated = 0) ") + " order by coord_op_code",
                  list);
}

// Finds operations usable from A to B. Those stored from A to B are taken as they are; those
// stored from B to A count only when they can be reversed.
void CoordOp_EPSG_DAO::operationsBetween(std::int32_t crsCodeA, std::int32_t crsCodeB, std::vector<CoordOp*>& list)
{
    list.clear();
    const std::string a = std::to_string(crsCodeA);
    const std::string b = std::to_string(crsCodeB);
    // Gathered first so that the query is closed before getByCode loads operations with queries of
    // their own.
    std::vector<std::int32_t> codes;
    {
        auto row = connection().query("select coord_op_code from epsg_coordoperation where "
                                      " (source_crs_code = " +
                                      a + "  and target_crs_code = " + b + ") or  (source_crs_code = " + b +
                                      "  and target_crs_code = " + a + ") order by coord_op_code");
        if (row) {
            do {
                codes.push_back(row->columnInt(0));
            } while (row->next());
        }
    }
    for (std::int32_t code : codes) {
        CoordOp* operation = getByCode(code);
        if (operation == nullptr)
            continue;
        // For A = 10 and B = 20, an operation from 10 to 20 passes on the first test, while one
        // from 20 to 10 needs isReversible().
        if (operation->sourceCRSCode == crsCodeA || operation->isReversible())
            list.push_back(operation);
    }
}

// Reads the link data of all filtered operations with one query instead of loading each operation.
// The filter's clause and the sort column must fit the alias o.
void CoordOp_EPSG_DAO::links(const Filter& filter, std::vector<CoordOpLink>& list)
{
    list.clear();
    // A concatenated operation is reversible when none of its steps that
    // exist lacks a reversible method; any other operation by its method.
    auto row = connection().query(
        "select o.coord_op_code, o.coord_op_type, o.source_crs_code, o.target_crs_code, "
        "(select m.reverse_op from epsg_coordoperationmethod m "
        "where m.coord_op_method_code = o.coord_op_method_code), "
        "(select count(*) from epsg_coordoperationpath p "
        "join epsg_coordoperation s on s.coord_op_code = p.single_operation_code "
        "left join epsg_coordoperationmethod sm on sm.coord_op_method_code = s.coord_op_method_code "
        "where p.concat_operation_code = o.coord_op_code and coalesce(sm.reverse_op, 0) = 0) "
        "from epsg_coordoperation o " +
        filter.whereClause() + " order by o." + sortColumn());
    if (!row)
        return;
    do {
        CoordOpLink link;
        row->getInt(0, link.code);
        const bool concatenated =
            coordOpTypeFromName(row->columnText(1)) == static_cast<int>(CoordOpType::ConcatenatedOperation);
        row->getInt(2, link.sourceCRSCode);
        row->getInt(3, link.targetCRSCode);
        if (concatenated) {
            // Column 5 counts the steps without a reversible method. With three steps of which one
            // has reverse_op 0, the count is 1 and the link is not reversible. A step with no
            // method row counts too, through the coalesce.
            link.reversible = row->columnInt(5) == 0;
        } else {
            bool reverse = false;
            // Column 4 is the reverse flag of the operation's own method, which plays no part for
            // concatenated operations.
            row->getBool(4, reverse);
            link.reversible = reverse;
        }
        list.push_back(link);
    } while (row->next());
}

}  // namespace Domain::EPSG
