#include "obn/OBNModuleData.h"

#include "obn/InfillLines.h"

namespace Domain {

void OBNModuleData::clear()
{
    detourOptions.clear();
    infillSets.clear();
    initialNodes.clear();
    workingNodes.clear();
    receiverPerimeters.clear();
    hiresSourcePerimeter.clear();
    exclusionPerimeters.clear();
    exclusionSets.clear();
}

bool OBNModuleData::computeInfillLines(const InfillLinesSet& set, PreplotLineVec& lines, double spInterval,
                                       bool debug) const
{
    return Domain::computeInfillLines(set, lines, nextInfillNumber, 1001.0, 1.0, spInterval, debug);
}

}  // namespace Domain
