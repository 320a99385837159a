#pragma once

// New Zealand Map Grid (EPSG 9811): a conformal projection by complex
// polynomials. The latitude difference from the origin becomes an isometric
// latitude difference by a real series; with the longitude difference it
// forms a complex number mapped onto the grid by a complex polynomial. The
// reverse conversion runs the inverse polynomial and two Newton-Raphson
// steps. The coefficients are fixed; of the ellipsoid only the semi-major
// axis is used.
//
// Accuracy: the polynomials define the projection; within New Zealand the
// reverse conversion returns a point to better than 0.1 mm. The longitude
// difference is reduced into [-pi, pi], so an origin of either sign and
// points on both sides of the antimeridian project continuously. The point
// scale factor uses the method's scale polynomial (about 1e-9 within New
// Zealand).
//
// Parameters: latitude and longitude of natural origin (8801, 8802), false
// easting and northing (8806, 8807).

#include "foundation/NumericUtils.h"
#include "geodesy/projections/Projection.h"

namespace Domain::EPSG {

class NZMG_Projection : public Projection {
public:
    explicit NZMG_Projection(const CoordRefSys* crs);

    // "New Zealand Map Grid"
    std::string name() const override;
    void readParameters() override;
    void computeConstants() override;
    bool forward(double lat, double lon, double& easting, double& northing,
                 bool withScaleAndConvergence, double& convergence,
                 double& scale) const override;
    bool inverse(double easting, double northing, double& lat, double& lon) const override;
    // The mean of the point scale factors at both ends and the midpoint; 0
    // when one of them cannot be computed.
    double lineScaleFactor(double easting1, double northing1, double easting2,
                           double northing2) const override;
    double originLatitude() const override { return phi0; }
    double originLongitude() const override { return lambda0; }

private:
    // Parameters.
    double phi0 = 0.0;
    double lambda0 = 0.0;
    double falseEasting = 0.0;
    double falseNorthing = 0.0;

    // Constants.
    double a = 0.0;
    double A[10] = {};
    double D[9] = {};
    Utils::Complex B[6] = {};
    Utils::Complex C[6] = {};
    double P[8] = {};
};

}  // namespace Domain::EPSG
