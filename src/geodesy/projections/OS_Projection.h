#pragma once

// Oblique Stereographic (EPSG 9809): the ellipsoid is mapped conformally onto
// the Gauss sphere fitted at the origin, which is then projected
// stereographically from the point opposite the origin.
//
// Accuracy: forward and reverse agree with the exact double projection to
// better than 0.1 mm and 1e-10 degrees; the reverse conversion's latitude
// iteration converges by a factor e^2 per step and gives up (false) after 50
// steps. Point scale factor (k0 at the origin) and convergence are closed
// forms, exact to rounding.
//
// Parameters: latitude and longitude of natural origin (8801, 8802; the
// latitude not at a pole), scale factor at natural origin (8805, positive),
// false easting and northing (8806, 8807).

#include "geodesy/projections/Projection.h"

namespace Domain::EPSG {

class OS_Projection : public Projection {
public:
    explicit OS_Projection(const CoordRefSys* crs);

    // "Oblique Stereographic"
    std::string name() const override;
    void readParameters() override;
    void computeConstants() override;
    bool forward(double lat, double lon, double& easting, double& northing,
                 bool withScaleAndConvergence, double& convergence,
                 double& scale) const override;
    bool inverse(double easting, double northing, double& lat, double& lon) const override;
    // Grid distance over ellipsoidal distance (grid values in metres).
    double lineScaleFactor(double easting1, double northing1, double easting2,
                           double northing2) const override;
    double originLatitude() const override { return phi0; }
    double originLongitude() const override { return lambda0; }

private:
    // Conformal latitude on the Gauss sphere of geodetic latitude lat.
    double conformalLatitude(double lat) const;

    // Parameters.
    double phi0 = 0.0;
    double lambda0 = 0.0;
    double k0 = 0.0;
    double falseEasting = 0.0;
    double falseNorthing = 0.0;

    // Constants.
    double e = 0.0;
    double R = 0.0;        // radius of the conformal sphere
    double n = 0.0;        // longitude ratio of the conformal sphere
    double c = 0.0;        // latitude constant of the conformal sphere
    double chi0 = 0.0;     // conformal latitude of the origin
    double Lambda0 = 0.0;  // conformal longitude of the origin (lambda0)
};

}  // namespace Domain::EPSG
