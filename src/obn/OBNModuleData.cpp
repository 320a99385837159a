#include "obn/OBNModuleData.h"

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

}  // namespace Domain
