#include "projectdb/PreplotRecords.h"

#include "foundation/NumericUtils.h"

void PreplotSwath::snapCorners(double stepI, double stepJ)
{
    for (poly_node_struct& corner : corners) {
        corner.i = Utils::roundToNearestMultiple(corner.i, stepI);
        corner.j = Utils::roundToNearestMultiple(corner.j, stepJ);
    }
}
