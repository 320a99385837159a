#include "geodesy/transformations/SeismicBinGridCoordinateTransformation.h"

#include "epsg/model/CoordAxis.h"
#include "epsg/model/CoordRefSys.h"
#include "epsg/model/CoordSys.h"
#include "epsg/model/ParameterCodes.h"
#include "epsg/model/UOM.h"

#include <cmath>

namespace Domain::EPSG {

namespace {

// The unit of the first axis of the CRS's coordinate system, when all exist.
const UOM* firstAxisUnit(const CoordRefSys* crs)
{
    // Each link may be absent; a null result makes transform() take map coordinates as already in
    // base units.
    if (crs == nullptr || crs->coordSys == nullptr || crs->coordSys->axis1 == nullptr)
        return nullptr;
    return crs->coordSys->axis1->uom;
}

}  // namespace

// iSign must be 1 or -1. Both conversions multiply by it, and they undo each other only when its
// square is 1.
SeismicBinGridCoordinateTransformation::SeismicBinGridCoordinateTransformation(
    const CoordOp* operation, bool reversed, double iSign)
    : CoordinateTransformation(operation, reversed), iSign(iSign)
{
    requiredParameterCount = 10;
    // Keeps an error already set from being followed by the CRS check below.
    if (errorFlag)
        return;
    // The CRS kinds decide which way to convert; the reversed flag is not consulted here.
    if (sourceCRS != nullptr && targetCRS != nullptr && sourceCRS->isProjected()
        && targetCRS->isEngineering())
        mapToBin = true;
    else if (sourceCRS != nullptr && targetCRS != nullptr && sourceCRS->isEngineering()
             && targetCRS->isProjected())
        mapToBin = false;
    else
        setError("Bin grid transformation must be applied to one projected and one bin grid CRS");
    // The unit is taken from the projected side whichever way the conversion runs, and that one
    // unit serves both easting and northing.
    gridUnit = firstAxisUnit(mapToBin ? sourceCRS : targetCRS);
}

void SeismicBinGridCoordinateTransformation::prepare()
{
    I0 = parameterValue(ParameterCode::BIN_GRID_ORIGIN_I);
    J0 = parameterValue(ParameterCode::BIN_GRID_ORIGIN_J);
    E0 = parameterValue(ParameterCode::BIN_GRID_ORIGIN_EASTING);
    N0 = parameterValue(ParameterCode::BIN_GRID_ORIGIN_NORTHING);
    SF = parameterValue(ParameterCode::SCALE_FACTOR_OF_BIN_GRID);
    wI = parameterValue(ParameterCode::BIN_WIDTH_ON_I_AXIS);
    wJ = parameterValue(ParameterCode::BIN_WIDTH_ON_J_AXIS);
    theta = parameterValue(ParameterCode::MAP_GRID_BEARING_OF_BIN_GRID_J_AXIS);
    incI = parameterValue(ParameterCode::BIN_NODE_INCREMENT_ON_I_AXIS);
    incJ = parameterValue(ParameterCode::BIN_NODE_INCREMENT_ON_J_AXIS);
    // Computed once here because every point needs both; theta is in radians.
    cosTheta = std::cos(theta);
    sinTheta = std::sin(theta);
    // A zero or negative size has no bins; NaN fails these tests too. A
    // negative increment numbers the same bins downwards, so only 0 (or a
    // value that is no number) leaves the division without a result.
    const auto noIncrement = [](double inc) { return !std::isfinite(inc) || inc == 0.0; };
    if (!(wI > 0.0) || !(wJ > 0.0) || !(SF > 0.0) || noIncrement(incI) || noIncrement(incJ))
        setError(operationName()
                 + "\n\nBin widths and scale factor must be greater than 0, node increments "
                   "must not be 0");
}

bool SeismicBinGridCoordinateTransformation::transform(double& lat, double& lon,
                                                       double& /*height*/, double& /*X*/,
                                                       double& /*Y*/, double& /*Z*/)
{
    if (mapToBin) {
        // Copies are taken because gridToBin() writes its results into lat and lon.
        double e = lat;
        double n = lon;
        if (gridUnit != nullptr) {
            e = gridUnit->toBase(e);
            n = gridUnit->toBase(n);
        }
        gridToBin(e, n, lat, lon);
    } else {
        double e = 0.0;
        double n = 0.0;
        binToGrid(lat, lon, e, n);
        // binToGrid() works in base units, so its result is converted afterwards, in the opposite
        // order to the branch above.
        if (gridUnit != nullptr) {
            e = gridUnit->fromBase(e);
            n = gridUnit->fromBase(n);
        }
        lat = e;
        lon = n;
    }
    return true;
}

void SeismicBinGridCoordinateTransformation::gridToBin(double E, double N, double& I,
                                                       double& J) const
{
    // Guards the divisions below; without bin widths the result is 0, 0.
    if (!hasBinWidths()) {
        I = J = 0.0;
        return;
    }
    const double dE = E - E0;
    const double dN = N - N0;
    I = iSign * (dE * cosTheta - dN * sinTheta) / stepI() + I0;
    J = (dE * sinTheta + dN * cosTheta) / stepJ() + J0;
}

void SeismicBinGridCoordinateTransformation::binToGrid(double I, double J, double& E,
                                                       double& N) const
{
    if (!hasBinWidths()) {
        E = N = 0.0;
        return;
    }
    // Undoes gridToBin() in reverse order: origin off, step and sign back on, then the opposite
    // rotation below. I = 5 from the example there gives (5 - 1) * 25 = 100.
    const double dI = iSign * (I - I0) * stepI();
    const double dJ = (J - J0) * stepJ();
    E = E0 + dI * cosTheta + dJ * sinTheta;
    N = N0 - dI * sinTheta + dJ * cosTheta;
}

SeismicBinGridJPlus90_CoordinateTransformation::SeismicBinGridJPlus90_CoordinateTransformation(
    const CoordOp* operation, bool reversed)
    : SeismicBinGridCoordinateTransformation(operation, reversed, 1.0)
{
}

SeismicBinGridJMinus90_CoordinateTransformation::
    SeismicBinGridJMinus90_CoordinateTransformation(const CoordOp* operation, bool reversed)
    : SeismicBinGridCoordinateTransformation(operation, reversed, -1.0)
{
}

}  // namespace Domain::EPSG
