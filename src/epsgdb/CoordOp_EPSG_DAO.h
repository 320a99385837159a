#pragma once

// Coordinate operations (epsg_coordoperation) with their parameter values
// and, for concatenated operations, their steps (epsg_coordoperationpath).
//
// Reading an operation resolves its source and target CRS, method, the
// units of the coordinate differences, its extent and scope (current data
// model) or area of use (version-9 model), its parameter values in the
// method's order and, for a concatenated operation only, its steps in
// op_path_step order; steps are cached operations of this DAO, so a step
// shared by two operations is one object. Writing an operation writes its
// row, its values and its steps; deleting it deletes its values and steps
// first (the rows of other tables that name it stay).

#include "epsgdb/EPSG_Entity_DAO_Base.h"
#include "epsg/model/CoordOp.h"
#include "epsg/model/EntitySummary.h"

#include <cstdint>
#include <vector>

namespace Domain::EPSG {

class Area_EPSG_DAO;
class CoordOpMethod_EPSG_DAO;
class CoordOpParmVal_EPSG_DAO;
class CoordRefSys_EPSG_DAO;
class Extent_EPSG_DAO;
class Scope_EPSG_DAO;
class UOM_EPSG_DAO;

class CoordOp_EPSG_DAO : public EPSG_Entity_DAO_Base<CoordOp> {
public:
    // The DAOs belong to the database and outlive this object.
    CoordOp_EPSG_DAO(DB::SQLite& connection, int schemaState, Area_EPSG_DAO& areaDAO, Extent_EPSG_DAO& extentDAO,
                     CoordRefSys_EPSG_DAO& coordRefSysDAO, CoordOpMethod_EPSG_DAO& coordOpMethodDAO,
                     CoordOpParmVal_EPSG_DAO& coordOpParmValDAO, Scope_EPSG_DAO& scopeDAO, UOM_EPSG_DAO& uomDAO);

    void resolveReferences(CoordOp& entity) override;
    // The row, then the parameter values, then the steps; false at the
    // first part refused (the later parts are not written).
    bool update(const CoordOp& entity) override;
    bool insert(const CoordOp& entity) override;
    // Deletes the operation's parameter values and steps.
    bool deleteDependents(std::int32_t code) override;

    // Rewrites the steps of the operation: step i of the list (from 0)
    // becomes op_path_step i + 1, a null entry leaving a gap; an operation
    // that is not concatenated gets none. False when a step is refused: the
    // steps before it stay unless no caller's transaction is open, when the
    // old steps come back.
    bool storePath(const CoordOp& entity);

    // Operations from or to the CRS, in code order; deprecated ones only
    // when asked for.
    void summariesBySourceOrTargetCRS(std::int32_t crsCode, std::vector<EntitySummary>& list,
                                      bool includeDeprecated);
    // As summariesBySourceOrTargetCRS; for CRS code 0 every transformation.
    void summariesByCRS(std::int32_t crsCode, std::vector<EntitySummary>& list, bool includeDeprecated);

    // The operations between the two CRSs in ascending code order: every
    // one from A to B, and those from B to A that can be run in reverse.
    // The list holds cached operations.
    void operationsBetween(std::int32_t crsCodeA, std::int32_t crsCodeB, std::vector<CoordOp*>& list);

    // The link of every operation the filter passes, in code order, read in
    // one query without loading or caching any operation: reversible as
    // CoordOp::isReversible of the loaded operation.
    void links(const Filter& filter, std::vector<CoordOpLink>& list);

private:
    bool writeDependents(const CoordOp& entity);
    bool writePath(const CoordOp& entity);
    void fillSummaries(const std::string& sql, std::vector<EntitySummary>& list);

    Area_EPSG_DAO* areaDAO_;
    Extent_EPSG_DAO* extentDAO_;
    CoordRefSys_EPSG_DAO* coordRefSysDAO_;
    CoordOpMethod_EPSG_DAO* coordOpMethodDAO_;
    CoordOpParmVal_EPSG_DAO* coordOpParmValDAO_;
    Scope_EPSG_DAO* scopeDAO_;
    UOM_EPSG_DAO* uomDAO_;
};

}  // namespace Domain::EPSG
