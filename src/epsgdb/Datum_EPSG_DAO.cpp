/*
 * Links a datum read from epsg_datum to the entities its codes name. resolveReferences does this
 * through the DAOs handed to the constructor, and the schema state decides which of them it asks
 * for area, extent and scope. For an ensemble, completeEnsemble runs first and calls getByCode on
 * this same object, so resolving one datum may read another.
 */
#include "epsgdb/Datum_EPSG_DAO.h"

#include "epsgdb/Area_EPSG_DAO.h"
#include "epsgdb/DatumEnsembleMember_EPSG_DAO.h"
#include "epsgdb/Datum_DBMapper.h"
#include "epsgdb/Ellipsoid_EPSG_DAO.h"
#include "epsgdb/Extent_EPSG_DAO.h"
#include "epsgdb/PrimeMeridian_EPSG_DAO.h"
#include "epsgdb/Scope_EPSG_DAO.h"

namespace Domain::EPSG {

Datum_EPSG_DAO::Datum_EPSG_DAO(DB::SQLite& connection, int schemaState, Ellipsoid_EPSG_DAO& ellipsoidDAO,
                               PrimeMeridian_EPSG_DAO& primeMeridianDAO, Area_EPSG_DAO& areaDAO,
                               DatumEnsembleMember_EPSG_DAO& ensembleMemberDAO, Extent_EPSG_DAO& extentDAO,
                               Scope_EPSG_DAO& scopeDAO)
    : EPSG_Entity_DAO_Base<Datum>(connection, "epsg_datum", "datum_code", "datum_name", "", true, 42000,
                                  std::make_unique<Datum_DBMapper>(connection, schemaState)),
      ellipsoidDAO_(&ellipsoidDAO),
      primeMeridianDAO_(&primeMeridianDAO),
      areaDAO_(&areaDAO),
      ensembleMemberDAO_(&ensembleMemberDAO),
      extentDAO_(&extentDAO),
      scopeDAO_(&scopeDAO)
{
}

void Datum_EPSG_DAO::resolveReferences(Datum& entity)
{
    // Must come before the lookups below, as it may replace the ellipsoid and prime meridian codes
    // they use.
    if (entity.datumType == static_cast<int>(DatumType::Ensemble))
        completeEnsemble(entity);
    entity.ellipsoid = ellipsoidDAO_->getByCode(entity.ellipsoidCode);
    entity.primeMeridian = primeMeridianDAO_->getByCode(entity.primeMeridianCode);
    if (schemaState() == DBMapper::V9Layout) {
        entity.area = areaDAO_->getByCode(entity.areaOfUseCode);
    } else {
        // The usage is found by table name and code together, and one call yields both extent and
        // scope.
        const UsageReferences usage = extentDAO_->referencesOfUsage(tableName(), entity.code, *scopeDAO_);
        entity.extent = usage.extent;
        entity.scopeEntity = usage.scope;
    }
}

void Datum_EPSG_DAO::completeEnsemble(Datum& ensemble)
{
    const std::vector<DatumEnsembleMember*> members = ensembleMemberDAO_->membersOf(ensemble.code);
    if (members.empty())
        return;
    // The order of the members decides whose values are taken. Codes are copied rather than
    // pointers, so that resolveReferences looks the entities up for the ensemble itself.
    const Datum* first = getByCode(members.front()->datumCode);
    // A member that is the ensemble itself (being resolved) has nothing to give.
    if (first == nullptr || first == &ensemble)
        return;
    ensemble.ellipsoidCode = first->ellipsoidCode;
    ensemble.primeMeridianCode = first->primeMeridianCode;
    ensemble.originDescription = first->originDescription;
    ensemble.setEpochText(first->epochText(false));
    ensemble.frameReferenceEpoch = first->frameReferenceEpoch;
}

}  // namespace Domain::EPSG
