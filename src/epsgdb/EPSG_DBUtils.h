#pragma once

// Makes sure an EPSG database holds what the rest of the program takes for
// granted: the Greenwich prime meridian, and the WGS 84 geographic CRS (2D
// or 3D) with its ellipsoid, datums and ensemble member. Only what is
// missing is added, under its EPSG code; rows that exist are never changed
// (an existing CRS 4326 is taken as it is, whatever its datum).
//
// Work is done through the database's data-access objects: presence is
// their code test, new rows are stored with storeNew (which tells their
// observers). A store that fails leaves that row out and the next step goes
// on; SQL errors throw DB::SQLiteException as the data-access objects do.

#include "epsgdb/EPSG_Entity_DAO_Base.h"
#include "epsg/model/CoordRefSys.h"
#include "epsg/model/Datum.h"
#include "epsg/model/DatumEnsembleMember.h"
#include "epsg/model/Ellipsoid.h"
#include "epsg/model/PrimeMeridian.h"

namespace Domain::EPSG {

// The data-access objects of the WGS 84 chain of one EPSG database.
struct WGS84ChainDAOs {
    EPSG_Entity_DAO_Base<PrimeMeridian>& primeMeridians;
    EPSG_Entity_DAO_Base<Ellipsoid>& ellipsoids;
    EPSG_Entity_DAO_Base<Datum>& datums;
    EPSG_Entity_DAO_Base<DatumEnsembleMember>& ensembleMembers;
    EPSG_Entity_DAO_Base<CoordRefSys>& crss;
};

// Adds prime meridian 8901 "Greenwich" (0.0 in unit 9102, degree) when the
// table has no code 8901.
void ensureGreenwich(EPSG_Entity_DAO_Base<PrimeMeridian>& primeMeridians);

// Adds, in this order and each only when missing: prime meridian 8901,
// ellipsoid 7030 "WGS 84", the dynamic datum 1152 "World Geodetic System
// 1984 (Transit)", the member 1152 of ensemble 6326 (only when the ensemble
// has no member at all), the ensemble datum 6326 and the CRS "WGS 84":
// 4979 on coordinate system 6423 when threeD, else 4326 on 6422. Returns
// the CRS held by the CRS data-access object (the caller never deletes
// it), or null when it could not be stored.
CoordRefSys* ensureWGS84(const WGS84ChainDAOs& daos, bool threeD);

}  // namespace Domain::EPSG
