#pragma once

// Running count, sum, minimum, maximum and mean of a stream of values or of
// points. A value equal to NULL_VALUE is never counted, so records with
// absent values can be fed unfiltered. A series can follow a periodic
// quantity (an angle) by unwrapping each value against the previous one.

#include "foundation/AppDefinitions.h"

#include <cstdint>

namespace Utils {

struct SeriesStats {
    std::int32_t valueCount = 0;
    double valueSum = 0.0;
    double sumOfSquares = 0.0;
    double minValue = 0.0;  // 0 while empty
    double maxValue = 0.0;  // 0 while empty
    // Set by the owner before the first value when the series is periodic.
    double wrapPeriod = 0.0;
    double previousValue = 0.0;  // the last value after unwrapping
    bool wrapEnabled = false;

    SeriesStats() { reset(); }

    // No wrapping and no values.
    void reset();
    // Drops the values; wrapPeriod and wrapEnabled stay.
    void clearValues();
    // Adds value unless it is NULL_VALUE; with wrapping on, every value after
    // the first is first unwrapped against the previous one (unwrapValue).
    void add(double value);

    bool hasValues() const { return valueCount > 0; }
    std::int32_t count() const { return valueCount; }
    double minimum() const { return minValue; }
    double maximum() const { return maxValue; }
    double mean() const;  // 0 while empty
};

// The x and the y values of points as two series; a null coordinate is
// skipped on its own, so the two counts can differ.
struct XYSeriesStats {
    SeriesStats xStats;
    SeriesStats yStats;

    XYSeriesStats() { reset(); }

    void reset();
    void add(double x, double y);
    void addPoint(const coord_struct& p);

    bool hasValues() const { return xStats.hasValues() && yStats.hasValues(); }
    double minX() const { return xStats.minimum(); }
    double maxX() const { return xStats.maximum(); }
    double minY() const { return yStats.minimum(); }
    double maxY() const { return yStats.maximum(); }
    coord_struct minPoint() const;
    coord_struct maxPoint() const;
    coord_struct meanPoint() const;
    // (minX, maxX, minY, maxY)
    App::MapExtent extent() const;
};

}  // namespace Utils
