#pragma once

// American Polyconic (EPSG 9818), ellipsoidal form (USGS Professional Paper
// 1395): every parallel is a circular arc true to scale, the central
// meridian is straight and true to scale.
//
// Accuracy: the meridional arc series (to e^8) is good to 0.01 mm; forward
// and reverse agree with the exact projection to better than 1 mm and 1e-9
// degrees within 20 degrees of the central meridian. The reverse
// conversion's Newton-Raphson iteration stops at 1e-12 rad and gives up
// (false) after 50 steps. The point scale factor is the scale along the
// meridian (the parallels are true to scale); it and the convergence are
// closed forms.
//
// Parameters: latitude and longitude of natural origin (8801, 8802), false
// easting and northing (8806, 8807).

#include "geodesy/projections/Projection.h"

namespace Domain::EPSG {

class AmPoly_Projection : public Projection {
public:
    explicit AmPoly_Projection(const CoordRefSys* crs);

    // "American Polyconic"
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
    // Parameters.
    double phi0 = 0.0;
    double lambda0 = 0.0;
    double falseEasting = 0.0;
    double falseNorthing = 0.0;

    // Constants.
    double a = 0.0;
    double e = 0.0;
    MeridionalArc meridian;  // over a
    double M0 = 0.0;  // meridional arc from the equator to phi0
};

}  // namespace Domain::EPSG
