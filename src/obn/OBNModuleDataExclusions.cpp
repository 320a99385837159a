// Manual exclusion perimeters, exclusion sets of the exclusion files and the
// node exclusion check.

#include "obn/OBNModuleData.h"

#include "foundation/NumericUtils.h"
#include "foundation/PlaneGeometry.h"
#include "geometry/PolygonBoundaryHit.h"
#include "obn/OBNExclusionZones.h"
#include "geometry/RingCrossings.h"
#include "projectdb/CoordsFiles.h"
#include "projectdb/PolygonRepository.h"

#include <algorithm>
#include <map>

namespace Domain {

// Replaces both in-memory lists for the version: manual perimeters first, then one set per
// exclusion file row. The result counts rows, not sets: with three files of which one cannot be
// read it is 3, while exclusionSets holds 2.
int OBNModuleData::loadExclusionSets(int version, OBNParms& parms)
{
    loadExclusionPerimeters(version);
    exclusionSets.clear();
    for (PreplotPolygonParms& row : parms.excl_polyfile_parms_obn)
        loadExclusionSet(version, parms, row);
    return static_cast<int>(parms.excl_polyfile_parms_obn.size());
}

void OBNModuleData::loadExclusionPerimeters(int version)
{
    exclusionPerimeters.clear();
    for (int target : {POLYGON_TARGET_SOURCE, POLYGON_TARGET_RECEIVER}) {
        PreplotPolygonVec polygons;
        polygonRepository->loadPolygonsByTarget(version, POLYGON_TYPE_MANUAL_EXCLUSION, POLYGON_SUB_TYPE_KEPT, target,
                                                polygons);
        exclusionPerimeters.insert(exclusionPerimeters.end(), polygons.begin(), polygons.end());
    }
}

// Takes the set stored for this version and path if there is one, else reads the file, builds its
// zones and stores the result. Polygons are stored after zoning, so a new excl_dist in the row has
// no effect while a stored set exists; replaceExclusionSet removes it first.
void OBNModuleData::loadExclusionSet(int version, const OBNParms& parms, PreplotPolygonParms& row)
{
    OBNExclusionPolygonSet set;
    set.parms = row;
    // Stored sets belong to their version: another version may have zoned
    // the same file at another distance.
    if (polygonRepository->hasExclusionSet(version, row.DataFilePath)) {
        PreplotExclusionSet stored;
        polygonRepository->loadExclusionSet(version, row.DataFilePath, stored);
        set.setPolygons(stored.polygons);
        exclusionSets.push_back(std::move(set));
        return;
    }

    // A file that fails to read adds no set and stores nothing, so the next load tries it again.
    CoordsFiles reader(epsgModuleData);
    PreplotPolygonVec read;
    const bool ok = reader.readPolygonFiles(row, read);
    takeMessages(reader, false);
    if (!ok)
        return;
    if (!row.polyline)
        for (const PreplotPolygon& polygon : read)
            App::Geometry::warnOfCrossings(*this, row.type, row.DataFilePath, polygon.nodes);
    // Copied a second time because the read is handed the row itself and may have filled it in.
    set.parms = row;
    PreplotPolygonVec polygons;
    // A distance of zero or less takes the file's polygons as they are, polylines included.
    if (row.excl_dist > 0.0) {
        if (row.polyline)
            applyPolylineExclusionZones(read, row, version, polygons);
        else
            applyPolygonExclusionZones(read, row, version, polygons);
    } else {
        polygons = std::move(read);
    }
    // Every polygon answers to the file's target, whatever the reader gave it.
    set.setPolygons(polygons);

    PreplotExclusionSet stored;
    stored.version = version;
    stored.file_path = row.DataFilePath;
    // Copied from the set, not from the local list, so the stored polygons carry the target that
    // setPolygons gave them.
    stored.polygons = set.polygons;
    polygonRepository->saveExclusionSet(version, stored);
    exclusionSets.push_back(std::move(set));
    // Source exclusions do not touch nodes; nodeInExclusion tests shots against them. The check
    // walks exclusionSets, so it has to follow the push_back above.
    if (row.target == POLYGON_TARGET_RECEIVER)
        checkNodeExclusions(parms, workingNodes);
}

void OBNModuleData::removeExclusionSet(int version, const PreplotPolygonParms& row)
{
    if (polygonRepository->hasExclusionSet(version, row.DataFilePath))
        polygonRepository->deleteExclusionSet(version, row.DataFilePath);
    const auto found = std::find_if(exclusionSets.begin(), exclusionSets.end(), [&](const OBNExclusionPolygonSet& s) {
        return s.parms.DataFilePath == row.DataFilePath;
    });
    if (found != exclusionSets.end())
        exclusionSets.erase(found);
}

// The stored copy has to go first, or loadExclusionSet would find it and skip the file. The new
// set lands at the end of exclusionSets, which matters where sets overlap: the last one containing
// a node decides in testNodeAgainstExclusions.
void OBNModuleData::replaceExclusionSet(int version, const OBNParms& parms, PreplotPolygonParms& row)
{
    removeExclusionSet(version, row);
    loadExclusionSet(version, parms, row);
}

void OBNModuleData::deleteAllExclusionSets(int version)
{
    // The paths come from the loaded sets, so the list may be cleared only after this loop.
    for (const OBNExclusionPolygonSet& set : exclusionSets)
        polygonRepository->deleteExclusionSet(version, set.parms.DataFilePath);
    exclusionSets.clear();
}

void OBNModuleData::addManualExclusion(const OBNParms& parms, const std::vector<coord_struct>& corners, int target,
                                       int version)
{
    PreplotPolygon polygon;
    polygon.version = version;
    polygon.type = POLYGON_TYPE_MANUAL_EXCLUSION;
    polygon.sub_type = POLYGON_SUB_TYPE_KEPT;
    polygon.target = target;
    polygon.idx = static_cast<std::int32_t>(exclusionPerimeters.size());
    for (const coord_struct& corner : corners)
        polygon.addNode(Utils::roundTo(corner.x, 0), Utils::roundTo(corner.y, 0));
    polygonRepository->savePolygon(version, polygon);
    exclusionPerimeters.push_back(std::move(polygon));
    checkNodeExclusions(parms, workingNodes);
}

// Removes the first perimeter, of either target, that strictly contains the point; where two
// overlap, the second stays. A point on a border hits nothing.
void OBNModuleData::deleteExclusionAt(const OBNParms& parms, double E, double N)
{
    const poly_node_struct point(E, N);
    const auto found = std::find_if(exclusionPerimeters.begin(), exclusionPerimeters.end(), [&](const PreplotPolygon& p) {
        return Utils::pointInPolygon(point, p.nodes) == Utils::POINT_INSIDE;
    });
    if (found != exclusionPerimeters.end()) {
        polygonRepository->deleteById(found->id);
        exclusionPerimeters.erase(found);
    }
    checkNodeExclusions(parms, workingNodes);
}

// A border point counts as inside the area here, while an exclusion needs a point strictly inside.
// With no usable perimeter the answer is true, hence the perimeterTest guard in
// checkNodeExclusions: without it, nodes read before their perimeter exists would be excluded.
bool OBNModuleData::outsideReceiverArea(const PreplotOBNNode& node) const
{
    const poly_node_struct point(node.E, node.N);
    for (const PreplotPolygon& perimeter : receiverPerimeters)
        if (!perimeter.isEmpty() && Utils::pointInPolygon(point, perimeter.nodes) != Utils::POINT_OUTSIDE)
            return false;
    return true;
}

void OBNModuleData::checkNodeExclusions(const OBNParms& parms, PreplotOBNNodeVec& nodes)
{
    computeExclusionExtents();
    const bool perimeterTest = std::any_of(receiverPerimeters.begin(), receiverPerimeters.end(),
                                           [](const PreplotPolygon& p) { return !p.isEmpty(); });
    for (PreplotOBNNode& node : nodes) {
        if (node.status == 1)
            continue;
        if (perimeterTest && outsideReceiverArea(node))
            node.status = OBN_EXCLUDED;
        // Keeps the area result: the test below would overwrite the status of a node that lies
        // outside the receiver area but in no exclusion.
        if (node.status == OBN_EXCLUDED)
            continue;
        double E = node.E;
        double N = node.N;
        node.status = pushNodeOutOfExclusion(parms, node, E, N);
        if (node.status == OBN_MOVED)
            node.setPosition(E, N);
    }
}

// A manual perimeter excludes at once, without trying a move. After that, a set holding the point
// overwrites the answer of the sets before it, tested at the original E, N. If the first set moves
// the node and the second excludes it, the result is OBN_EXCLUDED with the original position
// restored.
int OBNModuleData::testNodeAgainstExclusions(const OBNParms& parms, int target, double E, double N, double& outE,
                                             double& outN) const
{
    outE = E;
    outN = N;
    for (const PreplotPolygon& perimeter : exclusionPerimeters)
        if (perimeter.type == POLYGON_TYPE_MANUAL_EXCLUSION && perimeter.target == target &&
            pointInPolygon(perimeter, E, N))
            return OBN_EXCLUDED;

    int answer = OBN_NOT_EXCLUDED;
    for (const OBNExclusionPolygonSet& set : exclusionSets) {
        const auto found = std::find_if(set.polygons.begin(), set.polygons.end(), [&](const PreplotPolygon& p) {
            return p.target == target && pointInPolygon(p, E, N);
        });
        if (found == set.polygons.end())
            continue;
        double movedE = E;
        double movedN = N;
        if (set.parms.action == 1 && moveNodeOutOfPolygon(parms, target, *found, E, N, movedE, movedN)) {
            answer = OBN_MOVED;
            outE = movedE;
            outN = movedN;
        } else {
            answer = OBN_EXCLUDED;
            outE = E;
            outN = N;
        }
    }
    return answer;
}

int OBNModuleData::pushNodeOutOfExclusion(const OBNParms& parms, const PreplotOBNNode& node, double& outE,
                                          double& outN) const
{
    return testNodeAgainstExclusions(parms, POLYGON_TARGET_RECEIVER, node.E, node.N, outE, outN);
}

bool OBNModuleData::nodeInExclusion(const OBNParms& parms, const PreplotPoint& point) const
{
    (void)parms;
    // A shot is never moved: inside any source exclusion is in it.
    for (const PreplotPolygon& perimeter : exclusionPerimeters)
        if (perimeter.type == POLYGON_TYPE_MANUAL_EXCLUSION && perimeter.target == POLYGON_TARGET_SOURCE &&
            pointInPolygon(perimeter, point.E, point.N))
            return true;
    return insideAnyExclusion(POLYGON_TARGET_SOURCE, point.E, point.N);
}

// Looks for a point on the polygon's boundary that lies in no file exclusion of the target,
// starting from the first node line direction. Up to four hits are tried, and used carries over
// between them. outE and outN are written on success only.
bool OBNModuleData::moveNodeOutOfPolygon(const OBNParms& parms, int target, const PreplotPolygon& polygon, double E,
                                         double N, double& outE, double& outN) const
{
    std::vector<App::PEZ::Vertex> vertices;
    App::PEZ::fromPreplotPolygon(vertices, polygon);
    const double base = parms.firstNodeLineDirection();
    std::map<std::int32_t, bool> used;
    for (int attempt = 0; attempt < 4; ++attempt) {
        double x = 0.0;
        double y = 0.0;
        if (!App::polygonBoundaryHit(base, OBN_MOVE_RAY_LENGTH, used, vertices, E, N, x, y))
            return false;
        // A hit on this polygon's own border can pass, since a border point is not strictly
        // inside; a hit within a neighbouring zone is refused.
        if (!insideAnyExclusion(target, x, y)) {
            outE = x;
            outN = y;
            return true;
        }
    }
    return false;
}

// Covers the file sets alone; nodeInExclusion tests the manual perimeters itself.
bool OBNModuleData::insideAnyExclusion(int target, double E, double N) const
{
    for (const OBNExclusionPolygonSet& set : exclusionSets)
        for (const PreplotPolygon& polygon : set.polygons)
            if (polygon.target == target && pointInPolygon(polygon, E, N))
                return true;
    return false;
}

void OBNModuleData::computeExclusionExtents()
{
    for (PreplotPolygon& perimeter : exclusionPerimeters)
        perimeter.computeExtent();
    for (OBNExclusionPolygonSet& set : exclusionSets)
        for (PreplotPolygon& polygon : set.polygons)
            polygon.computeExtent();
}

// The extent test is a cheap way out before the ring test. It needs an extent that matches the
// current nodes, which is why checkNodeExclusions recomputes extents first.
bool OBNModuleData::pointInPolygon(const PreplotPolygon& polygon, double E, double N)
{
    return polygon.extentContains(E, N) &&
           Utils::pointInPolygon(poly_node_struct(E, N), polygon.nodes) == Utils::POINT_INSIDE;
}

}  // namespace Domain
