#pragma once

// Reversible polynomial of degree 4 (EPSG method 9651) on latitude and
// longitude:
//
//   U = k (lat - lat0), V = k (lon - lon0)
//   dLat = A0 + Au1v0 U + Au0v1 V + Au2v0 U^2 + Au1v1 U V + Au0v2 V^2
//        + Au3v0 U^3 + Au2v1 U^2 V + Au1v2 U V^2 + Au0v3 V^3
//        + Au4v0 U^4 + Au3v1 U^3 V + Au2v2 U^2 V^2 + Au1v3 U V^3 + Au0v4 V^4
//   dLon = the same with the B coefficients
//
// with the evaluation point (8617, 8618) and the scaling factor k (8696).
// The coordinate differences lat - lat0 and lon - lon0 are taken in the
// operation's source coordinate-difference unit and dLat, dLon are read in
// its target coordinate-difference unit (EPSG's operations of this method
// give degrees and arc-seconds); an operation without these units works in
// degrees both ways. Reversed, the base class negates the thirty
// coefficients (they are marked for sign reversal), not the evaluation
// point or k: the approximate reverse the method is designed for.

#include <array>

#include "geodesy/transformations/CoordinateTransformation.h"

namespace Domain::EPSG {

class Poly4_CoordinateTransformation : public CoordinateTransformation {
public:
    Poly4_CoordinateTransformation(const CoordOp* operation, bool reversed);

    bool transform(double& lat, double& lon, double& height, double& X, double& Y,
                   double& Z) override;

protected:
    void prepare() override;

private:
    // The fifteen terms in the order of the formula.
    static double evaluate(const std::array<double, 15>& c, double u, double v);

    double evaluationLatitude = 0.0;   // degrees
    double evaluationLongitude = 0.0;  // degrees
    double scalingFactor = 0.0;
    std::array<double, 15> a{};
    std::array<double, 15> b{};
    const UOM* sourceDifferenceUnit = nullptr;  // not owned; degrees when null
    const UOM* targetDifferenceUnit = nullptr;  // not owned; degrees when null
};

}  // namespace Domain::EPSG
