#pragma once

// The nodes of one receiver file of the grid kind, laid in lines along the
// file's node line direction inside its receiver perimeter.
//
// The walk steps in grid metres (along-line interval along the direction,
// across-line interval square to it, every other line shifted by the
// adjacent offset once nodes have been placed) and watches the bin
// coordinates, rounded to 3 decimals, to know where a line and the grid end:
// a line ends when its along-axis coordinate leaves the survey area's range,
// the grid when the across-axis coordinate leaves it or a step leaves the
// bin grid. Every walk is bounded by the area range over the bin step plus
// two. A node lies strictly inside the perimeter; its values are rounded to
// 4 decimals and it carries no line or node number.
//
// Touches only its arguments and the conversions of the geodetic context;
// one thread at a time per context.

#include "project/ProjectParms.h"
#include "projectdb/PreplotOBN.h"
#include "projectdb/PreplotPolygon.h"
#include "projectdb/PreplotRecords.h"

#include <string>

namespace Domain::EPSG {
class EPSG_ModuleData;
}

namespace Domain {

inline constexpr const char* NO_BIN_GRID_TRANSFORMATION = "No bin grid transformation, OBN nodes cannot be generated.";

// The nodes in walking order. No nodes for an invalid index or a zero
// interval; no nodes with errorText set when the context has no bin-grid
// transformation, or when the along step leaves the along-axis bin
// coordinate or the across step the across-axis one unchanged.
PreplotOBNNodeVec generateOBNNodeGrid(int index, const PreplotPolygon& perimeter, const OBNParms& parms,
                                      const BinGridParms& binGrid, const SurveyExtents& extents,
                                      EPSG::EPSG_ModuleData* geodesy, std::string& errorText);

}  // namespace Domain
