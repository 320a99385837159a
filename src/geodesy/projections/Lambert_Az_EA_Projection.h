#pragma once

// Lambert Azimuthal Equal Area (EPSG 9820) on the ellipsoid through the
// authalic latitude: the oblique aspect for any origin off the poles, the
// polar aspects (Guidance Note 7-2's north and south polar formulas) for an
// origin at a pole.
//
// Accuracy: the forward conversion is closed; the reverse conversion takes
// the authalic-latitude series (to e^6) and refines it by Newton-Raphson on
// the authalic function (at most 10 steps), so both agree with the exact
// projection to better than 0.1 mm and 1e-10 degrees. The point scale factor
// is the scale along the parallel (1 at the origin) and the convergence the
// grid bearing of the meridian, both from closed derivatives. Works on a
// sphere.
//
// Parameters: latitude and longitude of natural origin (8801, 8802), false
// easting and northing (8806, 8807).

#include "geodesy/projections/Projection.h"

namespace Domain::EPSG {

class Lambert_Az_EA_Projection : public Projection {
public:
    explicit Lambert_Az_EA_Projection(const CoordRefSys* crs);

    // "Lambert Azimuthal Equal Area"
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
    bool forwardPolar(double lat, double dLon, double& easting, double& northing,
                      bool withScaleAndConvergence, double& convergence, double& scale) const;
    bool inversePolar(double dx, double dy, double& lat, double& lon) const;

    // Parameters.
    double phi0 = 0.0;
    double lambda0 = 0.0;
    double falseEasting = 0.0;
    double falseNorthing = 0.0;

    // Constants.
    double a = 0.0;
    double e = 0.0;
    double e2 = 0.0;
    AuthalicLatitude authalic;
    double q0 = 0.0;     // q of the origin
    double qP = 0.0;     // q of the pole
    double beta0 = 0.0;  // authalic latitude of the origin
    double Rq = 0.0;     // radius of the authalic sphere
    double D = 0.0;
    // +1 north polar, -1 south polar, 0 oblique aspect.
    int polar = 0;
};

}  // namespace Domain::EPSG
