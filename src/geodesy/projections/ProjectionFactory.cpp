/*
 * Turns a projected CRS into a ready projection object in two steps: the code of its conversion's
 * method selects a constructor function, then the object is built and set up. The functions that
 * report an unsupported method go through the same selection, so they agree with what creation
 * accepts. No state is kept between calls. Creation reports a failure as a null pointer plus a
 * text in the caller's string.
 */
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

using Maker = std::unique_ptr<Projection> (*)(const CoordRefSys*);

// Gives the constructors of all the classes one signature, so that makerOf can hand out a plain
// function pointer and a caller can ask whether a method is supported without building anything.
template <class P>
std::unique_ptr<Projection> make(const CoordRefSys* crs)
{
    return std::make_unique<P>(crs);
}

// The class that runs a projection method, by its family; null for a
// method no class here runs.
Maker makerOf(int methodCode)
{
    const MethodInfo* method = methodInfo(methodCode);
    // An unknown code and a known method of another kind end alike, so callers cannot tell the two
    // apart.
    if (method == nullptr || method->kind != MethodKind::Projection)
        return nullptr;
    using F = MethodFamily;
    switch (method->family) {
    case F::LambertConicConformal:
        return make<Lambert_Projection>;
    case F::Mercator:
        return make<Mercator_Projection>;
    case F::CassiniSoldner:
        return make<CS_Projection>;
    case F::TransverseMercator:
        return make<TM_Projection>;
    case F::TransverseMercatorSouthOrientated:
        return make<TM_SO_Projection>;
    case F::ObliqueStereographic:
        return make<OS_Projection>;
    case F::PolarStereographic:
        return make<PS_Projection>;
    case F::NewZealandMapGrid:
        return make<NZMG_Projection>;
    case F::HotineObliqueMercator:
        return make<OM_Projection>;
    case F::AmericanPolyconic:
        return make<AmPoly_Projection>;
    case F::LambertAzimuthalEqualArea:
        return make<Lambert_Az_EA_Projection>;
    case F::AlbersEqualArea:
        return make<Albers_EA_Projection>;
    // A projection family without a case above lands here and is reported as unsupported, not as
    // an internal error.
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
    const Maker maker = makerOf(method->getCode());
    if (maker == nullptr) {
        reasonText = method->getName() + "\n\nMethod not supported - please contact ZELK";
        return nullptr;
    }
    std::unique_ptr<Projection> projection = maker(crs);
    // Set-up is skipped when construction already failed, so the check below covers both stages.
    // Returning null there destroys the failed object, which is why its error text is copied out
    // first.
    if (!projection->hasError())
        projection->setUp();
    if (projection->hasError()) {
        reasonText = projection->errorText();
        return nullptr;
    }
    // reasonText is not touched on success and may hold an older message, so callers must test the
    // pointer, not the string.
    return projection;
}

const CoordOpMethod* unsupportedProjectionMethod(const CoordRefSys* crs)
{
    if (crs == nullptr || !crs->isProjected() || crs->projection == nullptr)
        return nullptr;
    const CoordOpMethod* method = crs->projection->method;
    // A missing method also gives null, so null does not promise that createProjection will
    // succeed.
    return method != nullptr && makerOf(method->getCode()) == nullptr ? method : nullptr;
}

std::string unsupportedProjectionText(const CoordRefSys* crs)
{
    const CoordOpMethod* method = unsupportedProjectionMethod(crs);
    if (method == nullptr)
        return {};
    return "CRS " + crs->nameWithCode(" ") + " uses the projection method " + method->getName() +
           " (EPSG method code " + std::to_string(method->getCode()) + "), which is not supported";
}

}  // namespace Domain::EPSG
