#include "geodesy/projections/ProjectionFactory.h"

#include "epsg/model/CoordOp.h"
#include "epsg/model/CoordOpMethod.h"
#include "epsg/model/CoordRefSys.h"
#include "epsg/model/SupportedMethods.h"
#include "geodesy/projections/Albers_EA_Projection.h"
#include "geodesy/projections/AmPoly_Projection.h"
#include "geodesy/projections/CS_Projection.h"
#include "geodesy/projections/Lambert_Az_EA_Projection.h"
#include "geodesy/projections/Lambert_Projection.h"
#include "geodesy/projections/Mercator_Projection.h"
#include "geodesy/projections/NZMG_Projection.h"
#include "geodesy/projections/OM_Projection.h"
#include "geodesy/projections/OS_Projection.h"
#include "geodesy/projections/PS_Projection.h"
#include "geodesy/projections/TM_Projection.h"

namespace Domain::EPSG {

namespace {

std::unique_ptr<Projection> makeProjection(int methodCode, const CoordRefSys* crs)
{
    const MethodInfo* method = methodInfo(methodCode);
    if (method == nullptr || method->kind != MethodKind::Projection)
        return nullptr;
    using F = MethodFamily;
    switch (method->family) {
    case F::LambertConicConformal:
        return std::make_unique<Lambert_Projection>(crs);
    case F::Mercator:
        return std::make_unique<Mercator_Projection>(crs);
    case F::CassiniSoldner:
        return std::make_unique<CS_Projection>(crs);
    case F::TransverseMercator:
        return std::make_unique<TM_Projection>(crs);
    case F::TransverseMercatorSouthOrientated:
        return std::make_unique<TM_SO_Projection>(crs);
    case F::ObliqueStereographic:
        return std::make_unique<OS_Projection>(crs);
    case F::PolarStereographic:
        return std::make_unique<PS_Projection>(crs);
    case F::NewZealandMapGrid:
        return std::make_unique<NZMG_Projection>(crs);
    case F::HotineObliqueMercator:
        return std::make_unique<OM_Projection>(crs);
    case F::AmericanPolyconic:
        return std::make_unique<AmPoly_Projection>(crs);
    case F::LambertAzimuthalEqualArea:
        return std::make_unique<Lambert_Az_EA_Projection>(crs);
    case F::AlbersEqualArea:
        return std::make_unique<Albers_EA_Projection>(crs);
    default:
        return nullptr;
    }
}

}  // namespace

std::unique_ptr<Projection> createProjection(const CoordRefSys* crs, std::string& reasonText)
{
    if (crs == nullptr) {
        reasonText = "Invalid CRS";
        return nullptr;
    }
    const std::string label = crs->nameWithCode(" ");
    if (!crs->isProjected()) {
        reasonText = "CRS " + label + " is not a projected CRS";
        return nullptr;
    }
    if (crs->projection == nullptr) {
        reasonText = "CRS " + label + " does not have a projection operation";
        return nullptr;
    }
    const CoordOpMethod* method = crs->projection->method;
    if (method == nullptr) {
        reasonText = "Unable to find projection method for CRS " + label;
        return nullptr;
    }
    std::unique_ptr<Projection> projection = makeProjection(method->getCode(), crs);
    if (!projection) {
        reasonText = method->getName() + "\n\nMethod not supported - please contact ZELK";
        return nullptr;
    }
    if (!projection->hasError())
        projection->setUp();
    if (projection->hasError()) {
        reasonText = projection->errorText();
        return nullptr;
    }
    return projection;
}

}  // namespace Domain::EPSG
