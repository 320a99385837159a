#pragma once

// Exclusion zones grown around the polygons or polylines of an OBN exclusion
// file at the file's exclusion distance (the zone geometry is the survey
// geometry layer's). Each zone becomes a polygon of the file's type and
// target, the given version and idx = its position among the zones; a zone
// whose computation yields no outline gives a polygon without nodes. Touch
// only their arguments; any thread.

#include "project/ProjectParms.h"
#include "projectdb/PreplotPolygon.h"

namespace Domain {

// Appends one zone per input polygon, in input order.
void applyPolygonExclusionZones(const PreplotPolygonVec& polygons, const PreplotPolygonParms& parms, int version,
                                PreplotPolygonVec& out);
// Appends one corridor per input polyline (nodes in path order).
void applyPolylineExclusionZones(const PreplotPolygonVec& polylines, const PreplotPolygonParms& parms, int version,
                                 PreplotPolygonVec& out);

}  // namespace Domain
