/*
 * Moves a point in place according to the kind of move, with bearings counted clockwise from grid
 * north.
 */
#include "plotedit/PlotEditRecords.h"

#include "commondata/CommonModuleData.h"

#include <cmath>

namespace Domain {

void MoveObjectParms::apply(CommonModuleData& model, double& E, double& N) const
{
    double I = 0.0;
    double J = 0.0;
    double newE = 0.0;
    double newN = 0.0;
    switch (kind) {
    case MOVE_RANGE_BEARING:
        // A range of 100 at bearing 90 adds 100 to E and practically nothing to N.
        E += value1 * std::sin(value2 * DEG_TO_RAD);
        N += value1 * std::cos(value2 * DEG_TO_RAD);
        break;
    case MOVE_DELTA_EN:
        E += value1;
        N += value2;
        break;
    case MOVE_DELTA_IJ:
        // Both conversions must succeed before E and N are written, so a failure never leaves a
        // half-moved point.
        if (model.gridToBinGrid(E, N, I, J, -1) && model.binGridToGrid(I + value1, J + value2, newE, newN, -1)) {
            E = newE;
            N = newN;
        }
        break;
    case MOVE_ABSOLUTE_EN:
        E = value1;
        N = value2;
        break;
    case MOVE_ABSOLUTE_IJ:
        if (model.binGridToGrid(value1, value2, newE, newN, -1)) {
            E = newE;
            N = newN;
        }
        break;
    default:
        break;
    }
}

}  // namespace Domain
