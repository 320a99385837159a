#pragma once

// Transverse Mercator (EPSG 9807) and Transverse Mercator (South Orientated)
// (EPSG 9808, westing and southing, positive towards west and south).
//
// Forward and reverse conversions: the JHS series of Guidance Note 7-2 (to
// the fourth power of the third flattening), summed by Clenshaw's recurrence.
// Within 6 degrees of the central meridian they agree with PROJ to better
// than 0.1 mm, and a round trip returns the point to better than 1e-10
// degrees. The conformal latitude and its way back to the geodetic latitude
// are series in the third flattening to its sixth power (1e-15 rad, no
// iteration), summed by Clenshaw's recurrence. Per point the forward takes
// three sine-cosine pairs, one inverse hyperbolic tangent and one
// arctangent, the reverse two pairs, one exponential and two arctangents:
// double angles come from the sides of the arctangents. On a sphere the
// series vanish.
// Point scale factor and convergence: Redfearn's series in the longitude
// difference (to the sixth power for the scale, the seventh for the
// convergence), with the meridian radius a(1 - e2)/(1 - e2 sin^2 lat)^1.5; at
// a grid position they are those of its reverse-converted point. Within 6
// degrees of the central meridian they agree with the exact values to 1e-8
// (convergence in radians). The line scale factor is Simpson's rule on the
// reciprocal point scale factor.
//
// Parameters: latitude and longitude of natural origin (8801, 8802), scale
// factor at natural origin (8805, positive), false easting and northing
// (8806, 8807; false westing and southing for 9808).

#include "geodesy/projections/Projection.h"

namespace Domain::EPSG {

class TM_Projection : public Projection {
public:
    explicit TM_Projection(const CoordRefSys* crs);

    // "Transverse Mercator"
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
    double originLatitude() const override { return phi0; }
    double originLongitude() const override { return lambda0; }

protected:
    // +1 easting and northing, -1 westing and southing.
    double orientation = 1.0;

    // Parameters.
    double phi0 = 0.0;
    double lambda0 = 0.0;
    double k0 = 0.0;
    double falseEasting = 0.0;
    double falseNorthing = 0.0;

    // Constants.
    double B = 0.0;                       // radius of the rectifying sphere
    double inverseKB = 0.0;               // 1 / (k0 B)
    double h[4] = {0.0, 0.0, 0.0, 0.0};   // forward series
    double hr[4] = {0.0, 0.0, 0.0, 0.0};  // reverse series
    double toConformal[6] = {};           // geodetic to conformal latitude
    double toGeodetic[6] = {};            // and back
    double M0 = 0.0;                      // meridional distance of the origin

private:
    // Convergence and point scale factor (Redfearn's series in the
    // longitude difference) at latitude lat.
    void factorsAt(double lat, double dLon, double& convergence, double& scale) const;
    // The conformal latitude of a geodetic one (series in n).
    double conformalLatitude(double lat) const;
    // Meridian radius rho and prime-vertical radius nu at latitude lat.
    void radii(double lat, double& rho, double& nu) const;
};

class TM_SO_Projection : public TM_Projection {
public:
    explicit TM_SO_Projection(const CoordRefSys* crs);

    // "Transverse Mercator South Oriented"
    std::string name() const override;
};

}  // namespace Domain::EPSG
