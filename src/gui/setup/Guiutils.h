#pragma once

// Copies the project's CRS selection into the record of the CRS selection
// frame and back. The database kinds of the record are not part of the
// project: they stay at their default (working database).

#include "gui/crs/MultiCRSSelectionParms.h"

struct GeodeticParms;

namespace Gui {

MultiCRSSelectionFrameParms makeMultiCRSSelectionFrameParms(const GeodeticParms& geodetic);
void storeMultiCRSSelectionFrameParms(const MultiCRSSelectionFrameParms& parms, GeodeticParms& geodetic);

}  // namespace Gui
