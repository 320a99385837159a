#pragma once

// The seismic bin grid: conversion between map grid coordinates (easting,
// northing of a projected CRS) and bin grid coordinates (I, J of an
// engineering CRS), EPSG methods 9666 "P6 I=J+90 seismic bin grid coordinate
// operation" (the I axis 90 degrees clockwise from the J axis) and 1049 "P6
// I=J-90 ..." (anticlockwise). The two differ only in the sign of the I
// terms: one body with that sign, the sine and cosine of the bearing and
// the grid unit fixed at set-up. Exact in both directions: binToGrid after gridToBin returns the
// position to rounding.
//
// Parameters (8733-8742): origin node (I0, J0) at (E0, N0), scale factor SF
// between bin grid and map grid distances, bin widths wI and wJ (metres),
// map grid bearing of the J axis (radians clockwise from grid north) and the
// node increments incI and incJ. None is marked for sign reversal: the
// direction follows from which end is the projected CRS (mapToBin). Bin
// widths, scale factor and node increments that are not greater than 0 are
// refused at set-up.
//
// transform carries the planar pair in the latitude and longitude slots:
// easting and northing in the unit of the projected CRS's first axis, I and
// J as they are; height and X, Y, Z are untouched.

#include "geodesy/transformations/CoordinateTransformation.h"

namespace Domain::EPSG {

class SeismicBinGridCoordinateTransformation : public CoordinateTransformation {
public:
    // Sets mapToBin from the kinds of the two ends; an operation that does
    // not join one projected and one engineering CRS is refused. iSign is
    // +1 for I = J + 90, -1 for I = J - 90.
    SeismicBinGridCoordinateTransformation(const CoordOp* operation, bool reversed,
                                           double iSign);

    bool transform(double& lat, double& lon, double& height, double& X, double& Y,
                   double& Z) override;

    // Map grid (metres) to bin grid.
    void gridToBin(double E, double N, double& I, double& J) const;
    // Bin grid to map grid (metres).
    void binToGrid(double I, double J, double& E, double& N) const;

    bool isMapToBin() const { return mapToBin; }

protected:
    void prepare() override;

    // The bin size along each axis on the map grid, per node increment.
    double stepI() const { return SF * wI / incI; }
    double stepJ() const { return SF * wJ / incJ; }
    bool hasBinWidths() const { return wI > 0.0 && wJ > 0.0; }

    double I0 = 0.0;
    double J0 = 0.0;
    double E0 = 0.0;
    double N0 = 0.0;
    double SF = 0.0;
    double wI = 0.0;
    double wJ = 0.0;
    double theta = 0.0;
    double incI = 0.0;
    double incJ = 0.0;
    double cosTheta = 1.0;
    double sinTheta = 0.0;
    double iSign = 1.0;
    const UOM* gridUnit = nullptr;  // of the projected CRS's first axis
    bool mapToBin = false;
};

// 9666: I = J + 90.
class SeismicBinGridJPlus90_CoordinateTransformation
    : public SeismicBinGridCoordinateTransformation {
public:
    SeismicBinGridJPlus90_CoordinateTransformation(const CoordOp* operation, bool reversed);
};

// 1049: I = J - 90.
class SeismicBinGridJMinus90_CoordinateTransformation
    : public SeismicBinGridCoordinateTransformation {
public:
    SeismicBinGridJMinus90_CoordinateTransformation(const CoordOp* operation, bool reversed);
};

}  // namespace Domain::EPSG
