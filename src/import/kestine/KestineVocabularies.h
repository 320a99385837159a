#pragma once

// The vocabularies of the words a Kestine preplot project file stores for
// enumerated project parameters; the values are the project's own
// enumerations (project/ProjectEnums.h).

#include "project/ProjectEnums.h"

namespace App {

// Which vocabulary decodes an enumerated key.
enum class KestineVocabulary {
    None,
    BinGridDefinitionSource,
    BinGridOriginLocation,
    BinGridExtentMode,
    PolygonAlignment,
    CMPForLineNumbering,
    LineNumberingMode,
    CoordSystemType,
    ImageResolution,
    CoastlineLimitsMode,
    SegmentBorderCalculationType,
    SailLineSeparationMode,
    BinWidCalcMode,
};

}  // namespace App
