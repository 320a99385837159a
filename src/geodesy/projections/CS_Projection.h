#pragma once

// Cassini-Soldner (EPSG 9806), by the series of Guidance Note 7-2. The
// projection is not conformal: forward asked for factors reports the grid
// bearing of the meridian as convergence and the no-value number as scale, a
// grid position reports convergence 0 and scale 1, and the line scale factor
// is 1.
//
// The reverse series is followed by at most four corrections against the
// forward series, so a round trip returns the grid position to 1e-9 m.
// Within 2 degrees of the origin the conversions agree with PROJ to better
// than 0.01 mm (1e-10 degrees). The longitude difference is brought once into
// [-180, 180] degrees in both directions.

#include "geodesy/projections/Projection.h"

namespace Domain::EPSG {

class CS_Projection : public Projection {
public:
    explicit CS_Projection(const CoordRefSys* crs);

    // "Cassini Soldner"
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

private:
    // The series without the check of the result.
    void series(double lat, double dLon, double& E, double& N) const;
    // Grid bearing of the meridian's northward direction at the point.
    double meridianBearing(double lat, double dLon) const;

    double phi0 = 0.0;
    double lambda0 = 0.0;
    double FE = 0.0;
    double FN = 0.0;
    double M0 = 0.0;
    // The meridional arc to e^8 (within 0.01 mm of the arc), so that it
    // matches the footpoint series of the reverse conversion; to e^6 the two
    // disagree by 0.3 mm.
    MeridionalArc meridian;
};

}  // namespace Domain::EPSG
