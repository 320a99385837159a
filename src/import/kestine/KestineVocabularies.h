#pragma once

// The enumerations whose values a Kestine preplot project file stores as
// words, numbered as the project fields that receive them store them.

#include <cstdint>

namespace App {

enum class BinGridDefinitionSource : std::int32_t { Automatic = 0, Manual = 1 };
enum class BinGridOriginLocation : std::int32_t { BinCorner = 0, BinCentre = 1 };
enum class BinGridExtentMode : std::int32_t { Automatic = 0, Manual = 1 };
enum class PolygonAlignment : std::int32_t { BinEdge = 0, BinCentre = 1 };
enum class CMPForLineNumbering : std::int32_t { High = 0, Low = 1 };
enum class LineNumberingMode : std::int32_t { AutoFromCMP = 0, CmpLineLowHigh = 1, Manual = 2, NearestBin = 3 };
enum class CoordSystemType : std::int32_t { Geographic = 0, Grid = 1 };
enum class ImageResolution : std::int32_t { Low = 0, Medium = 1, High = 2 };
enum class CoastlineLimitsMode : std::int32_t { Automatic = 0, Manual = 1 };
enum class SegmentBorderCalculationType : std::int32_t { NodeAngleBisection = 0, NearestOppositeNode = 1 };
enum class SailLineSeparationMode : std::int32_t { Automatic = 0, Manual = 1 };
enum class BinWidCalcMode : std::int32_t { Automatic = 0, Manual = 1 };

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
