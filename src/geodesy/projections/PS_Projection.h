#pragma once

// Polar Stereographic: variant A (EPSG 9810, scale factor at the pole),
// variant B (9829, standard parallel) and variant C (9830, standard parallel
// with the false origin on it), north and south pole cases, by Guidance Note
// 7-2.
//
// The reverse latitude comes from the conformal latitude through the closed
// series to e^8 (better than 1e-11 rad), without iteration. Point scale
// factor rho / (a m), k0 at the pole itself; convergence the longitude
// difference (south) or its negative (north). A grid position's factors are
// those of its reverse-converted point. The line scale factor is the grid
// distance over the ellipsoidal distance. The pole opposite the projection's
// lies at infinity and is refused; set-up refuses a variant C standard
// parallel at a pole, where the false origin would be the pole.

#include "geodesy/projections/Projection.h"

namespace Domain::EPSG {

class PS_Projection : public Projection {
public:
    explicit PS_Projection(const CoordRefSys* crs);

    // "Polar Stereographic Variant A", "... B", "... C"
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
    // Variant A: the latitude of natural origin; B and C: the pole, their
    // natural origin.
    double originLatitude() const override;
    double originLongitude() const override { return longitudeOfOrigin; }

private:
    double m(double lat) const;
    double t(double lat) const;

    // Parameters.
    double phi0 = 0.0;             // A
    double lambda0 = 0.0;          // A (8802)
    double scaleAtOrigin = 0.0;    // A
    double phiF = 0.0;             // B, C (8832)
    double lambdaOrigin = 0.0;     // B, C (8833)
    double FE = 0.0;               // A, B
    double FN = 0.0;
    double EF = 0.0;               // C
    double NF = 0.0;

    // Constants.
    bool south = false;
    double e = 0.0;
    double a = 0.0;
    double S = 0.0;  // sqrt((1 + e)^(1 + e) (1 - e)^(1 - e))
    double falseEasting = 0.0;
    double falseNorthing = 0.0;
    double longitudeOfOrigin = 0.0;
    double k0 = 0.0;
    double tF = 0.0;
    double mF = 0.0;
    ConformalLatitudeSeries series;
};

}  // namespace Domain::EPSG
