#pragma once

// The lengths of a preplot run as its computations need them, read from the
// project in one place. The project gives them in the unit of the project
// CRS's grid; distances along the ellipsoid are in metres.

namespace Domain {

class CommonModuleData;

struct RunLengths {
    // Shot point interval along a line.
    double shotIntervalGrid = 0.0;
    double shotIntervalMetres = 0.0;

    // The model's project lengths, on the grid unit of its geodesy.
    static RunLengths of(const CommonModuleData& model);
    static RunLengths of(double shotInterval, double gridUnitFactor);
};

}  // namespace Domain
