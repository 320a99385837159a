#pragma once

// The plain records the plot editors share: which objects a hit test looks
// at, what the move-object dialog asked for, where a polygon or line hit
// landed, the edit in progress and the undo snapshot of the polygon and
// line editor and of the OBN editor. Values without virtual operations;
// copying copies their lists. Coordinates are grid E and N of the project
// CRS unless stated; NULL_VALUE marks an unset one.

#include "foundation/AppDefinitions.h"
#include "projectdb/PreplotLine.h"
#include "projectdb/PreplotOBN.h"
#include "projectdb/PreplotPolygon.h"

#include <array>
#include <cstdint>
#include <vector>

namespace Domain {

class CommonModuleData;

// Object kinds of the hit tests, switched on by the visible plot layers.
enum PlotObjectKind : int {
    PLOT_SURVEY_PERIMETER = 0,
    PLOT_EXCLUSION_PERIMETERS = 1,
    PLOT_FULL_FOLD_PERIMETER = 2,
    PLOT_FULL_FOLD_EXCLUSIONS = 3,
    PLOT_SOURCE_PERIMETER = 4,  // the survey-perimeter slot of an OBN survey
    PLOT_HIRES_SOURCE_PERIMETER = 5,
    PLOT_MANUAL_SOURCE_EXCLUSIONS = 6,
    PLOT_SOURCE_EXCLUSION_FILES = 7,
    PLOT_RECEIVER_PERIMETERS = 8,
    PLOT_MANUAL_RECEIVER_EXCLUSIONS = 9,
    PLOT_RECEIVER_EXCLUSION_FILES = 10,
    PLOT_LINE_WAYPOINTS = 11,
    PLOT_SHOT_POINTS = 12,
    PLOT_INITIAL_NODES = 13,         // status 0 or 3
    PLOT_WORKING_NODES = 14,         // status 0 or 3
    PLOT_MOVED_NODES = 15,           // status 3
    PLOT_REMOVED_EXCLUDED_NODES = 16,  // status 1 or 2
    PLOT_OBJECT_KIND_COUNT = 17
};

struct PlotObjectFilter {
    std::array<bool, PLOT_OBJECT_KIND_COUNT> flags{};

    void clear() { flags.fill(false); }
    bool operator[](int kind) const { return flags[static_cast<std::size_t>(kind)]; }
    void set(int kind, bool on = true) { flags[static_cast<std::size_t>(kind)] = on; }
};

// Move-object kinds.
inline constexpr std::int32_t MOVE_RANGE_BEARING = 0;
inline constexpr std::int32_t MOVE_DELTA_EN = 1;
inline constexpr std::int32_t MOVE_DELTA_IJ = 2;
inline constexpr std::int32_t MOVE_ABSOLUTE_EN = 3;
inline constexpr std::int32_t MOVE_ABSOLUTE_IJ = 4;

struct MoveObjectParms {
    std::int32_t kind = MOVE_RANGE_BEARING;
    // Range and bearing (degrees), dE and dN, dI and dJ, E and N, or I and J.
    double value1 = 0.0;
    double value2 = 0.0;

    void clear() { *this = MoveObjectParms(); }
    bool isAbsolute() const { return kind == MOVE_ABSOLUTE_EN || kind == MOVE_ABSOLUTE_IJ; }
    // Moves one point; the bin-grid kinds go through the model's bin grid,
    // unrounded, and leave the point where it is without one.
    void apply(CommonModuleData& model, double& E, double& N) const;
};

// Polygon kinds of a node hit.
inline constexpr std::int32_t HIT_SURVEY_PERIMETER = 2;
inline constexpr std::int32_t HIT_EXCLUSION_PERIMETER = 3;
inline constexpr std::int32_t HIT_SOURCE_PERIMETER = 4;

struct NodeHit {
    std::int32_t node = -1;     // the node, or an edge's first node
    std::int32_t edgeEnd = -1;  // an edge's second node
    std::int32_t previous = -1;  // cyclic neighbours of a hit node
    std::int32_t next = -1;
    std::int32_t polygonKind = -1;
    std::int32_t polygonIndex = 0;  // exclusion perimeter index of kind 3
    coord_struct position;          // node hits only

    void reset() { *this = NodeHit(); }
};

struct LineHit {
    std::int32_t line = -1;
    std::int32_t segment = -1;
    // The segment's start was hit, or the point lies nearer its start.
    bool atStart = true;
    coord_struct point;  // first point of a line being added

    void reset() { *this = LineHit(); }
    bool hasSegment() const { return line != -1 && segment != -1; }
};

// Edit modes of the polygon and line editor.
inline constexpr std::int32_t EDIT_NONE = 0;
inline constexpr std::int32_t EDIT_MOVE = 1;
inline constexpr std::int32_t EDIT_ADD = 2;
inline constexpr std::int32_t EDIT_DELETE = 3;
inline constexpr std::int32_t EDIT_GRID_ADJUST = 4;  // undo type only
inline constexpr std::int32_t EDIT_ADD_LINE = 5;
inline constexpr std::int32_t EDIT_EXTEND_LINE = 6;

struct EditorCurrentEdit {
    std::int32_t mode = EDIT_NONE;
    NodeHit nodeHit;
    LineHit lineHit;

    void clear()
    {
        mode = EDIT_NONE;
        nodeHit.reset();
        lineHit.reset();
    }
};

// The one-level undo snapshot of a polygon or line edit.
struct EditorLastEdit {
    std::int32_t type = EDIT_NONE;
    coord_struct oldPosition;
    NodeHit nodeHit;
    PreplotPolygon polygon;    // survey-perimeter slot before a grid adjustment
    PreplotPolygonVec polygons;  // exclusion perimeters before a grid adjustment
    LineHit lineHit;
    bool lineDeleted = false;
    bool segmentAdded = false;
    PreplotLine line;
    PreplotLineSegment segment;

    // polygon, line and segment stay: they are written before they are read.
    void clear()
    {
        type = EDIT_NONE;
        oldPosition = coord_struct();
        nodeHit.reset();
        lineHit.reset();
        polygons.clear();
        lineDeleted = false;
        segmentAdded = false;
    }
    bool hasLastEdit() const { return type != EDIT_NONE; }
};

// OBN edit operations.
inline constexpr std::int32_t OBN_EDIT_NONE = 0;
inline constexpr std::int32_t OBN_EDIT_MOVE = 1;
inline constexpr std::int32_t OBN_EDIT_REMOVE = 2;
inline constexpr std::int32_t OBN_EDIT_REVERT = 3;
inline constexpr std::int32_t OBN_EDIT_DETOUR = 4;
inline constexpr std::int32_t OBN_EDIT_INFILL = 5;

struct EditorCurrentEditOBN {
    std::int32_t operation = OBN_EDIT_NONE;
    std::int32_t node = -1;
    std::vector<std::int32_t> selection;  // working-node indices, as added
    InfillLinesSet infillSet;

    void clear()
    {
        operation = OBN_EDIT_NONE;
        node = -1;
        selection.clear();
        infillSet.clear();
    }
};

struct EditorLastEditOBN {
    std::int32_t operation = OBN_EDIT_NONE;
    std::int32_t node = -1;
    std::vector<std::int32_t> selection;
    PreplotOBNNodeVec nodes;  // as they were before the edit

    void clear()
    {
        operation = OBN_EDIT_NONE;
        node = -1;
        selection.clear();
        nodes.clear();
    }
};

}  // namespace Domain
