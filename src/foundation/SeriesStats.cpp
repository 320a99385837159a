/*
 * Keeps count, totals and extremes of a stream of values without storing the values, so results
 * are ready after each one. XYSeriesStats feeds two such series from points, and a coordinate
 * without values shows as 0 in its results.
 */
#include "foundation/SeriesStats.h"

#include "foundation/NumericUtils.h"

namespace Utils {

void SeriesStats::reset()
{
    wrapPeriod = 0.0;
    wrapEnabled = false;
    clearValues();
}

void SeriesStats::clearValues()
{
    valueCount = 0;
    valueSum = 0.0;
    sumOfSquares = 0.0;
    minValue = 0.0;
    maxValue = 0.0;
    previousValue = 0.0;
}

void SeriesStats::add(double value)
{
    if (value == NULL_VALUE)
        return;
    if (wrapEnabled) {
        // The first value has nothing before it to be unwrapped against.
        if (valueCount > 0)
            unwrapValue(value, previousValue, wrapPeriod);
        previousValue = value;
    }
    // The first value sets both ends; compared with the initial 0, a series of positive values
    // would keep a minimum of 0.
    if (valueCount <= 0) {
        minValue = value;
        maxValue = value;
    } else {
        if (value < minValue)
            minValue = value;
        if (value > maxValue)
            maxValue = value;
    }
    ++valueCount;
    valueSum += value;
    sumOfSquares += value * value;
}

double SeriesStats::mean() const
{
    return valueCount > 0 ? valueSum / valueCount : 0.0;
}

void XYSeriesStats::reset()
{
    xStats.reset();
    yStats.reset();
}

void XYSeriesStats::add(double x, double y)
{
    xStats.add(x);
    yStats.add(y);
}

void XYSeriesStats::addPoint(const coord_struct& p)
{
    add(p.x, p.y);
}

coord_struct XYSeriesStats::minPoint() const
{
    return {minX(), minY()};
}

coord_struct XYSeriesStats::maxPoint() const
{
    return {maxX(), maxY()};
}

coord_struct XYSeriesStats::meanPoint() const
{
    return {xStats.mean(), yStats.mean()};
}

App::MapExtent XYSeriesStats::extent() const
{
    return {minX(), maxX(), minY(), maxY()};
}

}  // namespace Utils
