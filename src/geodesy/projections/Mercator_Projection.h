#pragma once

// Mercator, variant A (EPSG 9804, scale factor at the equator) and variant B
// (9805, standard parallel), as Guidance Note 7-2 gives them.
//
// The longitude difference is brought once into [-180, 180] degrees in both
// directions, so a survey across the antimeridian from the central meridian
// stays beside it on the grid. The reverse latitude comes from the conformal
// latitude through the closed series to e^8 (better than 1e-11 rad). The
// point scale factor is k0 sqrt(1 - e2 sin^2 lat) / cos lat (k0 on the
// equator, 1 on a variant B standard parallel); the convergence is 0. The
// line scale factor is Simpson's rule on the reciprocal point scale factor.
// The poles lie at infinity and are refused.

#include "geodesy/projections/Projection.h"

namespace Domain::EPSG {

class Mercator_Projection : public Projection {
public:
    explicit Mercator_Projection(const CoordRefSys* crs);

    // "Mercator Variant A", "Mercator Variant B"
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
    // Variant A: the latitude of natural origin; variant B: the equator,
    // where its natural origin lies.
    double originLatitude() const override;
    double originLongitude() const override { return lambda0; }

private:
    double scaleAt(double lat) const;

    // Parameters.
    double phi0 = 0.0;              // variant A, not used by the conversions
    double lambda0 = 0.0;
    double scaleAtOrigin = 0.0;     // variant A
    double phi1 = 0.0;              // variant B
    double FE = 0.0;
    double FN = 0.0;

    // Constants.
    double k0 = 0.0;
    ConformalLatitudeSeries series;
};

}  // namespace Domain::EPSG
