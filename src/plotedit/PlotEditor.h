#pragma once

// The planner's edits on the plot of one design version: moving, adding and
// deleting the nodes of the survey perimeter (in an OBN survey the source
// perimeter) and of the exclusion perimeters; moving, adding and deleting
// sail-line waypoints, adding lines and extending them; trimming sail lines
// to a contour; snapping to the bin grid and adjusting the perimeters to
// it; and the object under the mouse. The model is changed in place; one
// undo snapshot of the last perimeter or line edit is kept (trims have no
// undo). Nothing is drawn or stored here.
//
// Hit tests take the nearest candidate by Euclidean distance in grid E and
// N with no pick tolerance; on equal distances the first examined stays.
// After every commit the edit mode is back to none. User-interface thread
// only; the model is not owned and outlives the editor.

#include "foundation/PlaneGeometry.h"
#include "foundation/SimpleLine.h"
#include "plotedit/PlotEditRecords.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace Utils {
struct SeriesStats;
}

namespace Domain {

class ShotPointIndex;

class CommonModuleData;
struct PlotObjectSummary;

// The shot point under a point of a sail line.
struct LinePoint {
    std::int32_t lineNum = 0;
    double spNum = 0.0;
};

class PlotEditor {
public:
    explicit PlotEditor(CommonModuleData& model);

    // Edit modes and hits ----------------------------------------------------

    void setEditMode(int mode);
    void clearCurrentEdit() { current.clear(); }
    void clearLastEdit() { lastEdit.clear(); }
    int editMode() const { return current.mode; }
    bool hasLastEdit() const { return lastEdit.type != EDIT_NONE; }
    NodeHit currentNodeHit() const { return current.nodeHit; }
    LineHit currentLineHit() const { return current.lineHit; }
    // The exclusion perimeter of the current hit when it is one, else the
    // survey-perimeter slot. The hit must name an existing perimeter.
    PreplotPolygon& editedPolygon();

    // Perimeter nodes --------------------------------------------------------

    // Modes 1 and 3: nodeHitTest; mode 2: edgeHitTest; else false.
    bool mouseDown(double E, double N, const PlotObjectFilter& filter);
    bool nodeHitTest(double E, double N, const PlotObjectFilter& filter);
    // Edges whose perpendicular foot from the point falls strictly inside.
    bool edgeHitTest(double E, double N, const PlotObjectFilter& filter);
    // Moves, adds or deletes the hit node; a delete that would leave fewer
    // than 3 nodes is refused. Records the undo snapshot.
    void commitNodeEdit(double E, double N);
    void moveNodeBy(const MoveObjectParms& parms);
    void undoNodeEdit();

    // Sail lines of a line survey ----------------------------------------------

    void lineMouseMove(double E, double N);
    void waypointHitTest(double E, double N);
    void lineHitTest(double E, double N) { lineHitAt(E, N, current.lineHit); }
    // The nearest segment whose perpendicular foot falls strictly inside.
    void lineHitAt(double E, double N, LineHit& hit) const;
    // Line 0 and shot point 0 when no segment is hit.
    LinePoint linePointAt(double E, double N) const;
    void commitLineEdit(double E, double N);
    // Moves the hit waypoint, shared by both its segments.
    void moveWaypointBy(const MoveObjectParms& parms);
    // azimuth (degrees) is the direction of the extension at either end;
    // a one-segment line is extended at the end nearer the hit.
    void extendLine(double distance, double azimuthDeg, bool keepAzimuth);
    void restoreLines();
    // Recomputes the derived segment values of one sail line (none for a
    // negative index) and the model's length totals, which it returns.
    std::pair<double, double> sailLineLengths(int lineIndex);

    // Trim to a contour ------------------------------------------------------

    void resetTrim();
    void advanceTrim() { trimState = trimState != 0 ? 2 : 1; }
    void setTrimLines(const std::vector<simple_line_struct>& lines) { trimLines = lines; }
    void selectTrimLine(double E, double N);
    void finishTrim(bool apply);
    // Moves one end of every marked line onto its nearest contour crossing
    // and recomputes the line.
    void trimLinesToContour();
    int trimStateValue() const { return trimState; }

    // Bin grid ---------------------------------------------------------------

    // To the nearest point of the half-bin lattice; unchanged without a bin
    // grid.
    void snapToBin(double& E, double& N);
    // To the nearest point of the lattice that snapPolygonToGrid puts a
    // perimeter's vertices on (bin corners with "Bin edge" polygon
    // alignment, bin centres with "Bin centre"); unchanged without a bin
    // grid.
    void snapVertexToBin(double& E, double& N);
    void snapPolygonToGrid(PreplotPolygon& polygon);
    void adjustPolygonsToGrid();
    void restoreAdjustedPolygons();

    // Object under the mouse -------------------------------------------------

    // Fills the summary when an object of a switched-on kind lies nearer than
    // everything in the running minimum. With an index built over the
    // model's sail lines the shot points are found through it, with the
    // same answer as a scan of every point.
    static void objectSummaryAt(CommonModuleData& model, double E, double N, const PlotObjectFilter& filter,
                                Utils::SeriesStats& minimum, PlotObjectSummary& summary,
                                const ShotPointIndex* shotPoints = nullptr);

    std::int32_t trimState = 0;
    CommonModuleData& model;
    EditorCurrentEdit current;
    EditorLastEdit lastEdit;
    std::vector<simple_line_struct> trimLines;

private:
    // The perimeter a hit names; null when its exclusion perimeter is gone.
    PreplotPolygon* polygonOf(const NodeHit& hit);
    void renumberSegmentDirectionNodes(int deleted, int countBefore);
    void recomputeLine(int lineIndex);
};

// The segment-direction node list after node `deleted` of a perimeter of
// countBefore nodes was deleted: the same surviving run by new indices.
void renumberSegmentNodesAfterDelete(std::vector<std::int32_t>& list, int deleted, int countBefore);

}  // namespace Domain
