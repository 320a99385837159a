#pragma once

// The base of the map projections. One object converts between geographic
// positions and grid positions of one projected CRS, with point scale factor
// and grid convergence.
//
// Units: latitudes, longitudes and convergences in radians; grid values in
// metres (forward, inverse, the safe entry points) or in the unit of the
// CRS's first axis (forwardInCRSUnits, inverseFromCRSUnits, the mixed
// solvers).
// Convergence is the grid bearing of the meridian's northward direction
// through the point, clockwise from grid north: negative east of the central
// meridian of a Transverse Mercator in the northern hemisphere.
//
// Life cycle: made by createProjection (ProjectionFactory.h), which runs the
// base constructor (the CRS's definition chain), the class constructor
// (variant and parameter count), then setUp (ellipsoid constants, parameter
// check and load, readParameters, computeConstants). The factory never hands
// out an object with an error. After setUp nothing changes; conversions are
// const and an object is used by one thread at a time.
//
// Failures: a class reports a point it cannot convert by returning false or
// by throwing (X_EMathError from the checked math functions). Callers use
// the safe entry points, which turn exceptions, non-finite inputs or outputs
// and latitudes beyond the poles into false and write their outputs only on
// success. Iterations are bounded.
//
// Adding a projection family:
// - one unit per family in this folder, named after its class:
//   "geodesy/projections/<Class>.h" and ".cpp", namespace Domain::EPSG;
// - the class derives from Projection and has the constructor
//   explicit <Class>(const CoordRefSys* crs), which runs Projection(crs) and
//   then sets variant and requiredParameterCount from methodCode;
// - it implements the nine virtual operations below; readParameters reads
//   with parameterValue, computeConstants refuses parameters for which the
//   formulas have no answer with setParameterError (setUp also turns an
//   exception of computeConstants into an error);
// - its method codes get a family in the method table
//   (epsg/model/SupportedMethods.cpp), and the factory
//   (ProjectionFactory.cpp) includes the family's header and creates the
//   class for that family.

#include <cstdint>
#include <string>

#include "geodesy/transformations/CoordinateTransformation.h"

namespace Domain::EPSG {

class CoordRefSys;
class Ellipsoid;
class UOM;

// Method variants of the projection classes.
enum ProjectionVariant : std::int32_t {
    VARIANT_NONE = 0,
    VARIANT_A = 1,
    VARIANT_B = 2,
    VARIANT_C = 3,
    VARIANT_1SP = 4,
    VARIANT_2SP = 5,
};

// The closed series from conformal latitude chi to geodetic latitude
// (Guidance Note 7-2, Mercator reverse), to e^8: better than 1e-11 rad.
struct ConformalLatitudeSeries {
    double c2 = 0.0;
    double c4 = 0.0;
    double c6 = 0.0;
    double c8 = 0.0;

    // Coefficients for the eccentricity e.
    void setUp(double e);
    double latitude(double chi) const;
};

// The authalic function q of the equal-area projections (Albers, Lambert
// azimuthal) and its inverse.
struct AuthalicLatitude {
    double e = 0.0;
    double e2 = 0.0;
    double qPole = 0.0;  // q of the north pole

    // For the eccentricity e (0: a sphere).
    void setUp(double eccentricity);
    // (1 - e^2) (sin x / (1 - e^2 sin^2 x) + atanh(e sin x) / e); 2 sin x on a
    // sphere.
    double q(double lat) const;
    // The latitude whose q is qValue: the series in the authalic latitude
    // asin(q / qPole), refined by Newton-Raphson to 1e-14 rad. Throws
    // X_EMathError for |q| beyond qPole by more than rounding.
    double latitude(double qValue) const;
    // A sine of an authalic latitude: values beyond 1 by rounding only are 1.
    static double clampedSine(double ratio);
};

// The meridional arc from the equator as the series in e to e^8 (EPSG
// Guidance Note 7-2, Cassini-Soldner): over a,
//   c0 lat - c2 sin 2lat + c4 sin 4lat - c6 sin 6lat + c8 sin 8lat,
// within 0.01 mm of the arc on the Earth's ellipsoids.
struct MeridionalArc {
    double c0 = 0.0;  // 1 - e2/4 - 3e4/64 - 5e6/256 - 175e8/16384
    double c2 = 0.0;
    double c4 = 0.0;
    double c6 = 0.0;
    double c8 = 0.0;

    // Coefficients for the squared eccentricity e2, the series taken to e^8
    // or, with throughE8 false, stopped at its e^6 terms.
    void setUp(double e2, bool throughE8 = true);
    // The arc from the equator to lat, over a.
    double arc(double lat) const;
    // Its derivative by the latitude.
    double derivative(double lat) const;
};

class Projection {
public:
    // Tests the CRS's chain: conversion, method, base geographic CRS, datum,
    // ellipsoid, prime meridian; the first missing link sets the error.
    explicit Projection(const CoordRefSys* crs);
    virtual ~Projection();

    Projection(const Projection&) = delete;
    Projection& operator=(const Projection&) = delete;

    // The display name ("Transverse Mercator", "Mercator Variant A").
    virtual std::string name() const = 0;
    // Copies the parameters the class needs from the parameter map.
    virtual void readParameters() = 0;
    // Computes the class's constants; refuses degenerate parameters.
    virtual void computeConstants() = 0;
    // Radians to metres; convergence (radians) and point scale factor only
    // when withScaleAndConvergence is set, otherwise left untouched.
    virtual bool forward(double lat, double lon, double& easting, double& northing,
                         bool withScaleAndConvergence, double& convergence,
                         double& scale) const = 0;
    // Metres to radians.
    virtual bool inverse(double easting, double northing, double& lat, double& lon) const = 0;
    // Convergence first, point scale factor second, at a grid position. By
    // default the reverse conversion of the position, then the forward one
    // with scale and convergence.
    virtual bool gridScaleAndConvergence(double easting, double northing, double& convergence,
                                         double& scale) const;
    // The scale factor of the line between two grid positions; 0 when it
    // cannot be computed.
    virtual double lineScaleFactor(double easting1, double northing1, double easting2,
                                   double northing2) const = 0;
    virtual double originLatitude() const = 0;
    virtual double originLongitude() const = 0;

    // Ellipsoid constants, parameter check and load, computeConstants; each
    // step runs only when the ones before succeeded.
    void setUp();
    // The same as setUp.
    void initialise() { setUp(); }
    // The parameter-count check, the load into the map and readParameters.
    void loadParameters();

    // forward with scale and convergence requested.
    bool safeForward(double lat, double lon, double& easting, double& northing,
                     double& convergence, double& scale) const;
    // forward for the position alone (no scale or convergence computed).
    bool forwardPosition(double lat, double lon, double& easting, double& northing) const;
    bool safeInverse(double easting, double northing, double& lat, double& lon) const;
    // As safeForward, grid values in the unit of the CRS's first axis.
    bool forwardInCRSUnits(double lat, double lon, double& easting, double& northing,
                           double& convergence, double& scale) const;
    // The position alone, in the unit of the CRS's first axis.
    bool forwardInCRSUnits(double lat, double lon, double& easting, double& northing) const;
    // Grid values in the unit of the CRS's first axis.
    bool inverseFromCRSUnits(double easting, double northing, double& lat, double& lon) const;
    // gridScaleAndConvergence; outputs untouched when it fails.
    void safeScaleAndConvergence(double easting, double northing, double& convergence,
                                 double& scale) const;

    // The point on longitude lon with the given northing, from the caller's
    // lat, and the point on latitude lat with the given easting, from the
    // caller's lon; grid values in CRS units, tolerance 0.001 units, at most
    // 101 tested passes. The outputs are written only on success.
    bool solveMixedNorthing(double lon, double northing, double& lat, double& easting) const;
    bool solveMixedEasting(double lat, double easting, double& lon, double& northing) const;

    double callOriginLatitude() const { return originLatitude(); }
    double callOriginLongitude() const { return originLongitude(); }

    bool hasParameter(std::int32_t code) const;
    // The value in base units; 0.0 when absent (nothing is inserted).
    double parameterValue(std::int32_t code) const;
    const ParameterMap& parameterMap() const { return parameters; }

    bool hasError() const { return errorFlag; }
    std::string errorText() const { return errorMessage; }
    void setError(const std::string& text);

    // "A", "B", "C", "SP1", "SP2" for variants 1 to 5; empty otherwise.
    static std::string variantSuffix(std::int32_t variant);

    const CoordRefSys* crs() const { return projectedCRS; }
    const Ellipsoid* ellipsoidOfDatum() const { return ellipsoid; }
    std::int32_t methodVariant() const { return variant; }
    std::int32_t method() const { return methodCode; }
    std::int32_t requiredParameters() const { return requiredParameterCount; }

protected:
    // An angle difference brought once into [-pi, pi]: above pi less 2 pi,
    // below -pi plus 2 pi.
    static double wrapOnce(double angle);
    // Radians within [-pi/2, pi/2] (latitudes given as parameters).
    static bool isLatitude(double angle);

    // The CRS's name, two line ends and the reason.
    void setParameterError(const std::string& reason);
    // The CRS's name, or the empty text without a CRS.
    std::string crsName() const;
    // Metres to the unit of the CRS's first axis, in place; false (values
    // untouched) when the unit refuses them or they become non-finite.
    bool toCRSUnits(double& easting, double& northing) const;
    // The unit of the CRS's first axis, when the coordinate system has one.
    const UOM* gridUnit() const;
    // Fixes how grid values reach metres from the CRS's first axis, so that
    // a point pays no look-up: called on construction and by setUp.
    void fixGridUnit();

    const CoordRefSys* projectedCRS = nullptr;  // not owned
    std::int32_t requiredParameterCount = 0;
    ParameterMap parameters;
    Ellipsoid* ellipsoid = nullptr;  // of the base CRS's datum; not owned
    std::int32_t variant = VARIANT_NONE;
    std::int32_t methodCode = 0;
    bool errorFlag = false;
    std::string errorMessage;

private:
    // The one mixed solver: on the meridian fixedAngle (onMeridian) or the
    // parallel fixedAngle, the free angle whose northing or easting is
    // target, and the other grid value there.
    bool solveMixed(bool onMeridian, double fixedAngle, double target, double& freeAngle, double& other) const;
    // The grid unit as fixed by fixGridUnit: metres = value * numerator /
    // denominator, or the unit's own conversion for one converted by code.
    struct GridScale {
        bool present = false;
        const UOM* byCode = nullptr;  // not owned
        double numerator = 1.0;
        double denominator = 1.0;
    };
    GridScale grid;
};

}  // namespace Domain::EPSG
