#pragma once

// Albers Equal Area (EPSG 9822): the equal-area conic on the ellipsoid with
// two standard parallels and a false origin.
//
// Accuracy: the forward conversion is closed; the reverse conversion takes
// the authalic-latitude series (to e^6) and refines it by Newton-Raphson on
// the authalic function (at most 10 steps), so both agree with the exact
// projection to better than 0.1 mm and 1e-10 degrees. The series alone is
// up to 1.6 mm off on the Earth's ellipsoids (near latitude 20.8). Point scale factor
// (the scale along the parallel, 1 on the standard parallels) and
// convergence (minus the cone constant times the longitude difference) are
// exact. Works on a sphere.
//
// Parameters: latitude and longitude of false origin (8821, 8822), latitudes
// of the standard parallels (8823, 8824; different, and not symmetric about
// the equator), easting and northing at false origin (8826, 8827).

#include "geodesy/projections/Projection.h"

namespace Domain::EPSG {

class Albers_EA_Projection : public Projection {
public:
    explicit Albers_EA_Projection(const CoordRefSys* crs);

    // "Albers Equal Area"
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
    double originLatitude() const override { return phiF; }
    double originLongitude() const override { return lambdaF; }

private:
    // cos x / (1 - e^2 sin^2 x)^0.5
    double m(double x) const;

    // Parameters.
    double phiF = 0.0;
    double lambdaF = 0.0;
    double phi1 = 0.0;
    double phi2 = 0.0;
    double eastingF = 0.0;
    double northingF = 0.0;

    // Constants.
    double a = 0.0;
    double e = 0.0;
    double e2 = 0.0;
    double m1 = 0.0;
    double m2 = 0.0;
    AuthalicLatitude authalic;  // alpha of the Guidance Note is its q
    double alpha0 = 0.0;
    double alpha1 = 0.0;
    double alpha2 = 0.0;
    double n = 0.0;     // cone constant
    double C = 0.0;
    double rho0 = 0.0;  // radius of the parallel of the false origin
    double alphaPole = 0.0;
};

}  // namespace Domain::EPSG
