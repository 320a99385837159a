#pragma once

// Hotine Oblique Mercator, variant A (EPSG 9812: grid values from the natural
// origin on the aposphere's equator, false easting and northing) and variant
// B (EPSG 9815: grid values from the projection centre, easting and northing
// at the centre).
//
// Accuracy: the forward conversion is closed; the reverse conversion's
// conformal-latitude series is good to better than 1e-11 rad, so both agree
// with the exact projection to better than 0.1 mm and 1e-9 degrees. Point
// scale factor (kc at the projection centre) and convergence are closed
// forms, the convergence from the derivatives of the grid values along the
// meridian. Points on the two poles of the oblique cylinder (grid at
// infinity) are refused.
//
// East-west initial line (azimuth +-90 degrees, as in the Swiss and
// Hungarian grids): the natural origin is exactly a quarter turn of the
// aposphere from the centre, and u comes from the two-argument arctangent,
// so the grid, the point scale factor and the convergence are continuous
// across the centre's meridian for either sign of azimuth and latitude.
//
// Parameters: latitude and longitude of projection centre (8811, 8812; the
// latitude not at a pole), azimuth of initial line (8813), angle from
// rectified to skew grid (8814), scale factor on initial line (8815,
// positive); variant A false easting and northing (8806, 8807), variant B
// easting and northing at projection centre (8816, 8817).

#include "geodesy/projections/Projection.h"

namespace Domain::EPSG {

class OM_Projection : public Projection {
public:
    // Variant A for method 9812, B for 9815.
    explicit OM_Projection(const CoordRefSys* crs);

    // "Hotine Oblique Mercator Variant A" or "... Variant B"
    std::string name() const override;
    void readParameters() override;
    void computeConstants() override;
    bool forward(double lat, double lon, double& easting, double& northing,
                 bool withScaleAndConvergence, double& convergence,
                 double& scale) const override;
    bool inverse(double easting, double northing, double& lat, double& lon) const override;
    // Grid distance over ellipsoidal distance, grid values in the unit of the
    // CRS's first axis.
    double lineScaleFactor(double easting1, double northing1, double easting2,
                           double northing2) const override;
    double originLatitude() const override { return phiC; }
    double originLongitude() const override { return lambdaC; }

private:
    bool isVariantA() const { return variant == VARIANT_A; }
    // The azimuth of the initial line is +-90 degrees.
    bool isEastWestLine() const;
    // The convergence at (lat, dLon) from the quantities of the forward
    // conversion.
    double convergenceAt(double lat, double dLon, double t, double Q, double S, double U,
                         double V) const;

    // Parameters.
    double phiC = 0.0;
    double lambdaC = 0.0;
    double kC = 0.0;
    double alphaC = 0.0;
    double gammaC = 0.0;
    double eastingC = 0.0;
    double northingC = 0.0;
    double falseEasting = 0.0;
    double falseNorthing = 0.0;

    // Constants.
    double B = 0.0;
    double A = 0.0;
    double gamma0 = 0.0;  // azimuth of the initial line at the natural origin
    double H = 0.0;
    double lambda0 = 0.0;  // longitude of the natural origin
    double uC = 0.0;       // u of the projection centre (signed)
    ConformalLatitudeSeries series;
};

}  // namespace Domain::EPSG
