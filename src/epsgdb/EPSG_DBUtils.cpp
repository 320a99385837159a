/*
 * Fills gaps in a database from the bottom up: each step asks whether its row is there and, if
 * not, builds the entity with a fixed code and hands it to storeNewEntity. Rows that others refer
 * to by code go in first, because storing an entity may resolve its references at once. The
 * outcome of the intermediate stores is not looked at; only the CRS reaches the caller.
 */
#include "epsgdb/EPSG_DBUtils.h"

#include <memory>
#include <string>
#include <utility>

#include "epsg/model/EPSGDefinitions.h"
#include "epsg/model/UnitCodes.h"

namespace Domain::EPSG {

namespace {

constexpr int GREENWICH = 8901;
constexpr int WGS84_ELLIPSOID = 7030;
constexpr int WGS84_TRANSIT_DATUM = 1152;
constexpr int WGS84_ENSEMBLE = 6326;
// Remark put on the ellipsoid, datum and CRS rows added here; Greenwich and the ensemble member go
// without it.
const std::string GENERATED = "Generated";

// Stores a new entity under its own code; the stored object stays with the
// data-access object (also while its caching is off).
template <class T>
T* storeNewEntity(EPSG_Entity_DAO_Base<T>& dao, std::unique_ptr<T> entity)
{
    StoredEntity<T> stored = dao.storeNew(std::move(entity));
    if (!stored)
        return nullptr;
    // With caching off, storeNew hands the new entity back in owned. cacheEntity then merely holds
    // it, so the returned pointer stays valid until clearCache.
    if (stored.owned)
        return dao.cacheEntity(std::move(stored.owned));
    return stored.entity;
}

bool ensembleHasMembers(EPSG_Entity_DAO_Base<DatumEnsembleMember>& members, int ensembleCode)
{
    return members.connection().executeScalar("select count(*) from " + members.tableName() +
                                              " where datum_ensemble_code = " + std::to_string(ensembleCode)) > 0;
}

}  // namespace

void ensureGreenwich(EPSG_Entity_DAO_Base<PrimeMeridian>& primeMeridians)
{
    if (primeMeridians.exists(GREENWICH))
        return;
    auto pm = std::make_unique<PrimeMeridian>();
    pm->code = GREENWICH;
    pm->name = "Greenwich";
    pm->greenwichLongitude = 0.0;
    pm->uomCode = UnitCode::DEGREE;  // degree
    storeNewEntity(primeMeridians, std::move(pm));
}

// Each store is a transaction of its own: an exception in a later step leaves the earlier rows in
// place, unless the caller has a transaction open around the call.
CoordRefSys* ensureWGS84(const WGS84ChainDAOs& daos, bool threeD)
{
    ensureGreenwich(daos.primeMeridians);

    if (!daos.ellipsoids.exists(WGS84_ELLIPSOID)) {
        auto ellipsoid = std::make_unique<Ellipsoid>();
        ellipsoid->code = WGS84_ELLIPSOID;
        ellipsoid->name = "WGS 84";
        ellipsoid->semiMajorAxis = 6378137.0;
        ellipsoid->uomCode = UnitCode::METRE;  // metre
        ellipsoid->inverseFlattening = 298.257223563;
        // The inverse flattening fixes the shape, so this axis stays 0; it would be 6378137 * (1 -
        // 1 / 298.257223563), about 6356752.314 m.
        ellipsoid->semiMinorAxis = 0.0;
        ellipsoid->metaData.remarks = GENERATED;
        storeNewEntity(daos.ellipsoids, std::move(ellipsoid));
    }

    if (!daos.datums.exists(WGS84_TRANSIT_DATUM)) {
        auto datum = std::make_unique<Datum>();
        datum->code = WGS84_TRANSIT_DATUM;
        datum->name = "World Geodetic System 1984 (Transit)";
        datum->datumType = static_cast<int>(DatumType::DynamicGeodetic);
        datum->ellipsoidCode = WGS84_ELLIPSOID;
        datum->primeMeridianCode = GREENWICH;
        datum->frameReferenceEpoch = 1984.0;
        datum->conventionalRSCode = 1024;
        datum->metaData.remarks = GENERATED;
        storeNewEntity(daos.datums, std::move(datum));
    }

    // Tested apart from the ensemble's own datum row, so an existing 6326 without members still
    // gets one.
    if (!ensembleHasMembers(daos.ensembleMembers, WGS84_ENSEMBLE)) {
        auto member = std::make_unique<DatumEnsembleMember>();
        member->ensembleCode = WGS84_ENSEMBLE;
        member->datumCode = WGS84_TRANSIT_DATUM;
        member->sequence = 0;
        storeNewEntity(daos.ensembleMembers, std::move(member));
    }

    if (!daos.datums.exists(WGS84_ENSEMBLE)) {
        auto ensemble = std::make_unique<Datum>();
        ensemble->code = WGS84_ENSEMBLE;
        ensemble->name = "World Geodetic System 1984 ensemble";
        ensemble->datumType = static_cast<int>(DatumType::Ensemble);
        // Code 0 means no reference: getByCode answers null for it without a query. Datum 1152
        // carries the ellipsoid and prime meridian.
        ensemble->ellipsoidCode = 0;
        ensemble->primeMeridianCode = 0;
        ensemble->metaData.remarks = GENERATED;
        storeNewEntity(daos.datums, std::move(ensemble));
    }

    const int crsCode = threeD ? 4979 : 4326;
    if (daos.crss.exists(crsCode))
        return daos.crss.getByCode(crsCode);
    auto crs = std::make_unique<CoordRefSys>();
    crs->code = crsCode;
    crs->name = "WGS 84";
    crs->crsKind = static_cast<int>(threeD ? CRSKind::Geographic3D : CRSKind::Geographic2D);
    crs->coordSysCode = threeD ? 6423 : 6422;
    crs->datumCode = WGS84_ENSEMBLE;
    crs->metaData.remarks = GENERATED;
    return storeNewEntity(daos.crss, std::move(crs));
}

}  // namespace Domain::EPSG
