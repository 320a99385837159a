#pragma once

// Datums (epsg_datum). A datum resolves its ellipsoid and prime meridian,
// and its extent and scope through its usage (current data model) or its
// area of use (version-9 model). A datum ensemble (type 3) first takes the
// ellipsoid and prime meridian codes, the origin description and the epochs
// of its first member datum (lowest datum_sequence), in memory only; an
// ensemble without members keeps its own. Rows are written through the row
// mapper.

#include "epsgdb/EPSG_Entity_DAO_Base.h"
#include "epsg/model/Datum.h"

namespace Domain::EPSG {

class Area_EPSG_DAO;
class DatumEnsembleMember_EPSG_DAO;
class Ellipsoid_EPSG_DAO;
class Extent_EPSG_DAO;
class PrimeMeridian_EPSG_DAO;
class Scope_EPSG_DAO;

class Datum_EPSG_DAO : public EPSG_Entity_DAO_Base<Datum> {
public:
    // The DAOs belong to the database and outlive this object.
    Datum_EPSG_DAO(DB::SQLite& connection, int schemaState, Ellipsoid_EPSG_DAO& ellipsoidDAO,
                   PrimeMeridian_EPSG_DAO& primeMeridianDAO, Area_EPSG_DAO& areaDAO,
                   DatumEnsembleMember_EPSG_DAO& ensembleMemberDAO, Extent_EPSG_DAO& extentDAO,
                   Scope_EPSG_DAO& scopeDAO);

    void resolveReferences(Datum& entity) override;
    bool update(const Datum& entity) override { return mapper().update(entity); }
    bool insert(const Datum& entity) override { return mapper().insert(entity); }

private:
    void completeEnsemble(Datum& ensemble);

    Ellipsoid_EPSG_DAO* ellipsoidDAO_;
    PrimeMeridian_EPSG_DAO* primeMeridianDAO_;
    Area_EPSG_DAO* areaDAO_;
    DatumEnsembleMember_EPSG_DAO* ensembleMemberDAO_;
    Extent_EPSG_DAO* extentDAO_;
    Scope_EPSG_DAO* scopeDAO_;
};

}  // namespace Domain::EPSG
