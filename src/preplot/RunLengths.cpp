/*
 * Holds a shot interval both as given in grid units and in metres; 100 at a factor of 0.3048
 * becomes 30.48 metres.
 */
#include "preplot/RunLengths.h"

#include "commondata/CommonModuleData.h"

namespace Domain {

RunLengths RunLengths::of(const CommonModuleData& model)
{
    return of(model.project.shot_points.interval, model.gridUnitFactor());
}

RunLengths RunLengths::of(double shotInterval, double gridUnitFactor)
{
    RunLengths lengths;
    lengths.shotIntervalGrid = shotInterval;
    lengths.shotIntervalMetres = shotInterval * gridUnitFactor;
    return lengths;
}

}  // namespace Domain
