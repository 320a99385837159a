// The polygon vertex, shot point or waypoint nearest the mouse.

#include "obn/OBNModuleData.h"
#include "plotedit/NearestSearch.h"
#include "plotedit/PlotEditor.h"
#include "plotedit/PlotObjectSummary.h"
#include "plotedit/ShotPointIndex.h"
#include "commondata/CommonModuleData.h"

namespace Domain {

namespace {

// The nearest vertex of one polygon, when nearer than everything before;
// returns its index or -1.
int nearestVertex(const PreplotPolygon& polygon, double E, double N, NearestSearch& search)
{
    // Each accepted offer overwrites found, so the last one accepted is the nearest. With vertices
    // at distances 50, 30 and 40 and nothing nearer before, the offers for 0 and 1 are accepted, 2
    // is refused, and 1 is returned.
    int found = -1;
    for (std::size_t i = 0; i < polygon.nodes.size(); ++i)
        if (search.offer(polygon.nodes[i].x - E, polygon.nodes[i].y - N))
            found = static_cast<int>(i);
    return found;
}

// The summary is written only when a vertex of this polygon beat all that search has been offered;
// otherwise it keeps describing the earlier winner.
void vertexSummary(const PreplotPolygon& polygon, int type, int index, double E, double N, NearestSearch& search,
                   PlotObjectSummary& summary)
{
    const int v = nearestVertex(polygon, E, N, search);
    if (v >= 0)
        summary.setPolygonVertex(type, polygon.nodes[static_cast<std::size_t>(v)].x,
                                 polygon.nodes[static_cast<std::size_t>(v)].y, v, index);
}

// Differs from vertexSummary only in recording the target as well. The two exclusion types that
// come through here need it, because their display name chooses between source and receiver
// wording by it.
void targetVertexSummary(const PreplotPolygon& polygon, int type, int target, int index, double E, double N,
                         NearestSearch& search, PlotObjectSummary& summary)
{
    const int v = nearestVertex(polygon, E, N, search);
    if (v >= 0)
        summary.setPolygonVertexWithTarget(type, target, polygon.nodes[static_cast<std::size_t>(v)].x,
                                           polygon.nodes[static_cast<std::size_t>(v)].y, v, index);
}

// The index handed on differs between the two groups. A manual perimeter keeps its place in the
// whole exclusionPerimeters list: with targets source, receiver, source, the second source
// perimeter has index 2 and is shown as 3. A polygon from a set is counted within its own set,
// starting at 0 again for the next one.
void exclusionSummaries(const OBNModuleData& obn, int target, bool manual, bool files, double E, double N,
                        NearestSearch& search, PlotObjectSummary& summary)
{
    if (manual)
        for (std::size_t k = 0; k < obn.exclusionPerimeters.size(); ++k)
            if (obn.exclusionPerimeters[k].target == target)
                targetVertexSummary(obn.exclusionPerimeters[k], POLYGON_TYPE_MANUAL_EXCLUSION, target,
                                    static_cast<int>(k), E, N, search, summary);
    if (files)
        for (const OBNExclusionPolygonSet& set : obn.exclusionSets)
            if (set.parms.target == target && set.parms.plot)
                for (std::size_t i = 0; i < set.polygons.size(); ++i)
                    targetVertexSummary(set.polygons[i], POLYGON_TYPE_EXCLUSION_SET, target, static_cast<int>(i), E,
                                        N, search, summary);
}

}  // namespace

// Offers the objects of each group switched on in the filter and leaves the description of the
// nearest in summary. If nothing beats the minimum passed in, summary is not touched, so the
// caller decides what it holds beforehand. A given shotPoints index has to be built from the
// present model.sailLines, since its answer is a pair of positions in those vectors.
void PlotEditor::objectSummaryAt(CommonModuleData& model, double E, double N, const PlotObjectFilter& filter,
                                 Utils::SeriesStats& minimum, PlotObjectSummary& summary,
                                 const ShotPointIndex* shotPoints)
{
    // One search serves all groups. With a fresh one for each group, a later group would replace a
    // nearer object found earlier.
    NearestSearch search(minimum);
    if (filter[PLOT_SURVEY_PERIMETER])
        vertexSummary(model.surveyPolygon, POLYGON_TYPE_SURVEY, 0, E, N, search, summary);
    if (filter[PLOT_EXCLUSION_PERIMETERS])
        for (std::size_t i = 0; i < model.exclusionPolygons.size(); ++i)
            vertexSummary(model.exclusionPolygons[i], POLYGON_TYPE_EXCLUSION, static_cast<int>(i), E, N, search,
                          summary);
    if (filter[PLOT_FULL_FOLD_PERIMETER])
        vertexSummary(model.fullFoldPolygon, POLYGON_TYPE_FULL_FOLD, 0, E, N, search, summary);
    if (filter[PLOT_FULL_FOLD_EXCLUSIONS])
        for (std::size_t j = 0; j < model.fullFoldExclusionPolygons.size(); ++j)
            vertexSummary(model.fullFoldExclusionPolygons[j], POLYGON_TYPE_FULL_FOLD_EXCLUSION, static_cast<int>(j),
                          E, N, search, summary);
    if (filter[PLOT_SOURCE_PERIMETER])
        vertexSummary(model.surveyPolygon, POLYGON_TYPE_SOURCE, 0, E, N, search, summary);

    // A model without OBN data has none of the groups below, so they are skipped whatever the
    // filter says.
    if (const OBNModuleData* obn = model.obnData.get()) {
        if (filter[PLOT_HIRES_SOURCE_PERIMETER])
            vertexSummary(obn->hiresSourcePerimeter, POLYGON_TYPE_HIRES_SOURCE, 0, E, N, search, summary);
        exclusionSummaries(*obn, POLYGON_TARGET_SOURCE, filter[PLOT_MANUAL_SOURCE_EXCLUSIONS],
                           filter[PLOT_SOURCE_EXCLUSION_FILES], E, N, search, summary);
        if (filter[PLOT_RECEIVER_PERIMETERS]) {
            const std::vector<OBNReceiverFileParms>& rows = model.project.obn.receiver_file_parms;
            // Perimeters and parameter rows are paired by position, and the shorter list ends the
            // loop. With three perimeters and two rows, only perimeters 0 and 1 can be offered.
            for (std::size_t i = 0; i < obn->receiverPerimeters.size() && i < rows.size(); ++i)
                if (rows[i].plot)
                    vertexSummary(obn->receiverPerimeters[i], POLYGON_TYPE_RECEIVER, static_cast<int>(i), E, N,
                                  search, summary);
        }
        exclusionSummaries(*obn, POLYGON_TARGET_RECEIVER, filter[PLOT_MANUAL_RECEIVER_EXCLUSIONS],
                           filter[PLOT_RECEIVER_EXCLUSION_FILES], E, N, search, summary);
    }

    if (filter[PLOT_SHOT_POINTS]) {
        // Shared by the full scan and the index path, so a point is judged and described alike in
        // both.
        const auto offerPoint = [&](const PreplotLine& line, const PreplotPoint& point) {
            if (search.offer(point.E - E, point.N - N))
                summary.setShotPoint(point.E, point.N, line.num, point.num, point.src_id);
        };
        // Outputs of the index lookup. The distance is not used further, because the search judges
        // the point by its offsets from the mouse.
        std::size_t l = 0;
        std::size_t k = 0;
        double distance = 0.0;
        // Without an index each point of each sail line is offered, which costs time in proportion
        // to their number; the index brings this down to a single offer.
        if (!shotPoints) {
            for (const PreplotLine& line : model.sailLines)
                for (const PreplotPoint& point : line.points)
                    offerPoint(line, point);
        } else if (shotPoints->nearest(E, N, l, k, distance) && l < model.sailLines.size() &&
                   k < model.sailLines[l].points.size()) {
            // The first of the nearest points in scan order: it wins exactly
            // when the scan's winner would.
            offerPoint(model.sailLines[l], model.sailLines[l].points[k]);
        }
    }
    if (filter[PLOT_LINE_WAYPOINTS])
        for (const PreplotLine& line : model.sailLines)
            for (const PreplotLineSegment& s : line.segments) {
                // Both ends of a segment are offered, each with its own number: the first with
                // fsp, the second with lsp. A bend where two segments meet is therefore offered
                // twice, once from each side.
                if (search.offer(s.E1 - E, s.N1 - N))
                    summary.setLinePoint(s.E1, s.N1, line.num, s.fsp);
                if (search.offer(s.E2 - E, s.N2 - N))
                    summary.setLinePoint(s.E2, s.N2, line.num, s.lsp);
            }
}

}  // namespace Domain
