/*
 * Edits a polygon's nodes, shifts them by a survey offset that can be taken off again, measures
 * their extent, and fills exclusion and infill sets. offset_applied tells whether the nodes are
 * shifted at the moment, so applying or removing twice does no harm. Distance and azimuth must not
 * change while it is set, because removal computes the shift from them again. The extent is a
 * snapshot: run computeExtent after changing nodes and before extentContains.
 */
#include "projectdb/PreplotPolygon.h"

#include "foundation/SeriesStats.h"

#include <cmath>

namespace {


void shiftNodes(PolyNodeVec& nodes, double dE, double dN)
{
    for (poly_node_struct& node : nodes) {
        node.x += dE;
        node.y += dN;
    }
}

}  // namespace

std::string polygonTypeName(std::int32_t type)
{
    static constexpr struct {
        std::int32_t type;
        const char* name;
    } names[] = {
        {POLYGON_TYPE_SURVEY, "Survey perimeter"},
        {POLYGON_TYPE_EXCLUSION, "Exclusion perimeter"},
        {POLYGON_TYPE_SOURCE, "OBN source perimeter"},
        {POLYGON_TYPE_RECEIVER, "OBN receiver perimeter"},
        {POLYGON_TYPE_MANUAL_EXCLUSION, "Manual exclusion perimeter"},
        {POLYGON_TYPE_HIRES_SOURCE, "OBN hires source perimeter"},
    };
    for (const auto& entry : names)
        if (entry.type == type)
            return entry.name;
    return "Polygon";
}

void PreplotPolygon::clear()
{
    nodes.clear();
    adjusted_nodes.clear();
    id = 0;
    version = 0;
    offset_applied = false;
}

void PreplotPolygon::insertNode(const poly_node_struct& node, int index)
{
    // index must lie between 0 and numNodes(), where the latter appends.
    nodes.insert(nodes.begin() + index, node);
}

void PreplotPolygon::eraseNode(int index)
{
    // index must name an existing node; those after it move down by one.
    nodes.erase(nodes.begin() + index);
}

void PreplotPolygon::dropLastNode()
{
    if (!nodes.empty())
        nodes.pop_back();
}

bool PreplotPolygon::isAdjusted() const
{
    return !adjusted_nodes.empty() && adjusted_nodes != nodes;
}

void PreplotPolygon::setSurveyOffset(double distance, double azimuthDeg, bool apply)
{
    // The old shift comes off while distance and azimuth still describe it; overwriting them first
    // would leave the nodes displaced.
    removeSurveyOffset();
    if (apply) {
        offset_distance = distance;
        offset_azimuth = azimuthDeg;
        applySurveyOffset();
    } else {
        offset_distance = 0.0;
        offset_azimuth = 0.0;
    }
}

void PreplotPolygon::applySurveyOffset()
{
    if (offset_applied)
        return;
    // Azimuth runs clockwise from north, hence the sine for easting: 100 at 90 degrees moves the
    // nodes 100 east and, but for rounding, not north.
    const double dE = std::sin(offset_azimuth * DEG_TO_RAD) * offset_distance;
    const double dN = std::cos(offset_azimuth * DEG_TO_RAD) * offset_distance;
    shiftNodes(nodes, dE, dN);
    shiftNodes(adjusted_nodes, dE, dN);
    offset_applied = true;
}

void PreplotPolygon::removeSurveyOffset()
{
    if (!offset_applied)
        return;
    const double dE = std::sin(offset_azimuth * DEG_TO_RAD) * offset_distance;
    const double dN = std::cos(offset_azimuth * DEG_TO_RAD) * offset_distance;
    // Coordinates return only to within floating-point rounding, so they may not equal the
    // original values exactly.
    shiftNodes(nodes, -dE, -dN);
    shiftNodes(adjusted_nodes, -dE, -dN);
    offset_applied = false;
}

void PreplotPolygon::computeExtent()
{
    Utils::XYSeriesStats stats;
    for (const poly_node_struct& node : nodes)
        stats.add(node.x, node.y);
    min_E = stats.minX();
    max_E = stats.maxX();
    min_N = stats.minY();
    max_N = stats.maxY();
}

bool PreplotPolygon::extentContains(double E, double N) const
{
    // This tests the bounding box alone: a point near one of its corners can pass and still lie
    // outside the polygon.
    return min_E <= E && E <= max_E && min_N <= N && N <= max_N;
}

void OBNExclusionPolygonSet::setPolygons(const PreplotPolygonVec& newPolygons)
{
    polygons = newPolygons;
    // The values are copied now; a later change to parms reaches the polygons only through another
    // call.
    for (PreplotPolygon& polygon : polygons) {
        polygon.type = parms.type;
        polygon.target = parms.target;
    }
}

InfillLinesSet::InfillLinesSet()
{
    polygon.type = POLYGON_TYPE_INFILL;
    polygon.sub_type = POLYGON_SUB_TYPE_KEPT;
}

void InfillLinesSet::clear()
{
    parms = InfillLinesParms();
    // Type and sub type survive this, so the set keeps the infill kind given by the constructor.
    polygon.clear();
}

bool InfillLinesSet::operator==(const InfillLinesSet& other) const
{
    return parms == other.parms && polygon.nodes == other.polygon.nodes;
}
