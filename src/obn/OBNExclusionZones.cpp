/*
 * Computes a zone outline for each input with the geometry classes, then hands the outlines to
 * appendZones, which wraps them as polygons carrying the file's attributes. The polygon and
 * polyline versions differ only in the geometry class and its input conversion.
 */
#include "obn/OBNExclusionZones.h"

#include "geometry/PolygonExclusionZone.h"
#include "geometry/PolylineExclusionZone.h"

namespace Domain {

namespace {

void appendZones(const std::vector<PolyNodeVec>& outlines, const PreplotPolygonParms& parms, int version,
                 PreplotPolygonVec& out)
{
    for (std::size_t j = 0; j < outlines.size(); ++j) {
        PreplotPolygon zone;
        zone.nodes = outlines[j];
        zone.version = version;
        zone.type = parms.type;
        zone.target = parms.target;
        // Counts from 0 in each call, whatever out already holds: the third outline gets idx 2
        // even when it lands further down the list.
        zone.idx = static_cast<std::int32_t>(j);
        out.push_back(std::move(zone));
    }
}

}  // namespace

void applyPolygonExclusionZones(const PreplotPolygonVec& polygons, const PreplotPolygonParms& parms, int version,
                                PreplotPolygonVec& out)
{
    std::vector<PolyNodeVec> outlines;
    outlines.reserve(polygons.size());
    for (const PreplotPolygon& polygon : polygons) {
        App::PEZ::PolygonExclusionZone zone(parms.excl_dist, false);
        App::PEZ::Polygon obstruction;
        App::PEZ::fromPreplotPolygon(obstruction.vertices, polygon);
        zone.compute(obstruction);
        // Pushed even when the outline is empty, so outline j, and with it idx j, still belongs to
        // input polygon j.
        outlines.push_back(App::PEZ::toPolyNodes(zone.zonePolygon.vertices));
    }
    appendZones(outlines, parms, version, out);
}

void applyPolylineExclusionZones(const PreplotPolygonVec& polylines, const PreplotPolygonParms& parms, int version,
                                 PreplotPolygonVec& out)
{
    std::vector<PolyNodeVec> outlines;
    outlines.reserve(polylines.size());
    for (const PreplotPolygon& polyline : polylines) {
        App::PLEZ::PolylineExclusionZone zone(parms.excl_dist);
        App::PLEZ::Polyline path;
        App::PLEZ::fromPreplotPolygon(path.vertices, polyline.nodes);
        zone.compute(path);
        // As for polygons, an empty corridor keeps its place in the order.
        outlines.push_back(App::PLEZ::toPolyNodes(zone.corridorPolygon.vertices));
    }
    appendZones(outlines, parms, version, out);
}

}  // namespace Domain
