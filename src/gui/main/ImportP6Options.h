#pragma once

// The choices of one P6 import: what the file holds, what the user takes
// over, the project's and the file's bin grid, and the file's perimeters.

#include "project/DomainValueTypes.h"
#include "ukooa/P6ImporterInterface.h"

#include <string>
#include <vector>

namespace Gui {

struct ImportP6Options {
    bool showPerimeters = true;  // the main window's import sets it false
    bool hasBinGrid = false;     // the file holds a bin grid definition
    bool hasExtents = false;     // the file holds the extent of the node coordinates
    bool importBinGrid = false;  // chosen when the dialog closes
    bool importExtents = false;
    Domain::BinGridDefinitionEx currentBinGrid;   // the project's, filled by the caller
    Domain::BinGridDefinitionEx importedBinGrid;  // the file's
    std::vector<Domain::SurveyPerimeter> perimeters;
    // The project's CRS and grid unit, filled by the caller: the file's
    // values are converted into its unit, and a file on another CRS is
    // refused. Empty: nothing is compared or converted.
    Domain::P6GridFrame projectFrame;
    // What the dialog says of the file's grid: its CRS, its unit and any
    // conversion.
    std::string frameNote;
};

}  // namespace Gui
