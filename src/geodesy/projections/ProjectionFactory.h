#pragma once

// Creates the projection of a projected CRS from the EPSG code of its
// conversion's method (by its family in epsg/model/SupportedMethods.h) and
// sets it up.

#include <memory>
#include <string>

#include "geodesy/projections/Projection.h"

namespace Domain::EPSG {

class CoordOpMethod;
class CoordRefSys;

// The set-up projection, owned by the caller; null with the reason in
// reasonText when the CRS has no usable projection: "Invalid CRS", "CRS
// <code> <name> is not a projected CRS", "... does not have a projection
// operation", "Unable to find projection method for CRS <code> <name>",
// "<method name>\n\nMethod not supported - please contact ZELK", or the
// error of the object's construction or set-up.
std::unique_ptr<Projection> createProjection(const CoordRefSys* crs, std::string& reasonText);

// The method of a projected CRS's conversion when no projection class runs
// it (Krovak, 9819), else null; a CRS that is not projected or has no
// method has none.
const CoordOpMethod* unsupportedProjectionMethod(const CoordRefSys* crs);

// What a planner is told of such a CRS: "CRS 5514 S-JTSK / Krovak East
// North uses the projection method Krovak (North Orientated) (EPSG method
// code 1041), which is not supported"; empty when its method is run.
std::string unsupportedProjectionText(const CoordRefSys* crs);

}  // namespace Domain::EPSG
