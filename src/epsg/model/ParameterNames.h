#pragma once

// Names of the EPSG operation parameters used by the supported methods.

#include <string>

namespace Domain::EPSG {

// The name of the parameter ("Bin node increment on I-axis"), or the empty
// text for a code not in the table. Some names differ from those of the
// EPSG dictionary rows (8604 "Geoid undulation"); these are the ones shown.
std::string parameterName(int parameterCode);

}  // namespace Domain::EPSG
