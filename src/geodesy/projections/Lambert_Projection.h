#pragma once

// Lambert Conic Conformal: one standard parallel (EPSG 9801) and two standard
// parallels (9802).
//
// Forward conversion, point scale factor (r n / (a m)) and convergence
// (-n dLon) are the closed formulas of Guidance
// Note 7-2. The reverse conversion takes the latitude from the conformal
// latitude through the closed series to e^8 (no iteration, better than 1e-11
// rad) and the longitude from the two-argument arctangent, so it holds for
// every longitude difference. A grid position's factors are those of its
// reverse-converted point; the line scale factor is Simpson's rule on the
// reciprocal point scale factor.
//
// Set-up refuses a latitude of natural origin of 0 (9801: no cone) and
// standard parallels that are equal or symmetric about the equator (9802: no
// cone constant).

#include "geodesy/projections/Projection.h"

namespace Domain::EPSG {

class Lambert_Projection : public Projection {
public:
    explicit Lambert_Projection(const CoordRefSys* crs);

    // "Lambert Conic Conformal Projection SP1" or "... SP2".
    std::string name() const override;
    void readParameters() override;
    void computeConstants() override;
    bool forward(double lat, double lon, double& easting, double& northing,
                 bool withScaleAndConvergence, double& convergence,
                 double& scale) const override;
    bool inverse(double easting, double northing, double& lat, double& lon) const override;
    bool gridScaleAndConvergence(double easting, double northing, double& convergence,
                                 double& scale) const override;
    double lineScaleFactor(double easting1, double northing1, double easting2,
                           double northing2) const override;
    // phi0 (9801) or the latitude of false origin (9802).
    double originLatitude() const override;
    double originLongitude() const override;

private:
    double m(double lat) const;
    double t(double lat) const;

    // 9801 parameters.
    double phi0 = 0.0;
    double lambda0 = 0.0;
    double k0 = 0.0;
    double FE = 0.0;
    double FN = 0.0;
    // 9802 parameters.
    double phi1 = 0.0;
    double phi2 = 0.0;
    double phiF = 0.0;
    double lambdaF = 0.0;
    double EF = 0.0;
    double NF = 0.0;

    // Constants.
    double n = 0.0;             // cone constant
    double F = 0.0;             // mapping radius factor, k0 included
    double rF = 0.0;            // radius of the origin's parallel
    double s = 1.0;             // sign of n
    double falseEasting = 0.0;  // in use
    double falseNorthing = 0.0;
    double longitudeOfOrigin = 0.0;
    ConformalLatitudeSeries series;
};

}  // namespace Domain::EPSG
