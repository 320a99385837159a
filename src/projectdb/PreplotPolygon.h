#pragma once

// Polygons of a computed preplot (perimeters, exclusion zones, infill areas,
// full-fold outlines) with their nodes, the exclusion sets read from files
// and the infill line sets, as held in memory and stored in the project
// database (preplot_polygon, preplot_polygon_node, preplot_exclusion_set,
// preplot_exclusion_polygon, infill_lines_set, infill_lines_polygon).
//
// Nodes are poly_node_struct: x easting, y northing (project unit), i and j
// bin-grid coordinates, three integer attributes. A polygon's survey offset
// is a reversible shift of its nodes that is never stored. Plain values.

#include "foundation/PlaneGeometry.h"
#include "project/ProjectParms.h"

#include <cstdint>
#include <string>
#include <vector>

// Polygon types (7 is no longer used: the schema upgrade turns it into 6
// with target 2).
inline constexpr std::int32_t POLYGON_TYPE_FULL_FOLD = 0;
inline constexpr std::int32_t POLYGON_TYPE_FULL_FOLD_EXCLUSION = 1;
inline constexpr std::int32_t POLYGON_TYPE_SURVEY = 2;
inline constexpr std::int32_t POLYGON_TYPE_EXCLUSION = 3;
inline constexpr std::int32_t POLYGON_TYPE_SOURCE = 4;
inline constexpr std::int32_t POLYGON_TYPE_RECEIVER = 5;
inline constexpr std::int32_t POLYGON_TYPE_MANUAL_EXCLUSION = 6;
inline constexpr std::int32_t POLYGON_TYPE_INFILL = 8;
inline constexpr std::int32_t POLYGON_TYPE_EXCLUSION_SET = 9;
inline constexpr std::int32_t POLYGON_TYPE_HIRES_SOURCE = 10;

// A perimeter of the type as messages name it ("Survey perimeter");
// "Polygon" for the other types.
std::string polygonTypeName(std::int32_t type);

// Polygon targets.
inline constexpr std::int32_t POLYGON_TARGET_NONE = 0;
inline constexpr std::int32_t POLYGON_TARGET_SOURCE = 1;
inline constexpr std::int32_t POLYGON_TARGET_RECEIVER = 2;

// Polygon sub types: the polygon in use (holding the adjusted nodes when they
// differ), the unadjusted nodes of an adjusted polygon, and a polygon stored
// unchanged that later saves never replace.
inline constexpr std::int32_t POLYGON_SUB_TYPE_IN_USE = 0;
inline constexpr std::int32_t POLYGON_SUB_TYPE_UNADJUSTED = 1;
inline constexpr std::int32_t POLYGON_SUB_TYPE_KEPT = 2;

struct PreplotPolygon {
    PolyNodeVec nodes;           // ring order, as read or stored
    PolyNodeVec adjusted_nodes;  // a copy of nodes after reading or loading
    std::int32_t id = 0;
    std::int32_t version = 0;
    std::int32_t type = POLYGON_TYPE_FULL_FOLD;
    std::int32_t sub_type = POLYGON_SUB_TYPE_IN_USE;
    std::int32_t target = POLYGON_TARGET_NONE;
    std::string file_path;  // empty when computed
    std::int32_t idx = 0;   // position in its list
    double offset_distance = 0.0;
    double offset_azimuth = 0.0;  // degrees
    bool offset_applied = false;
    // Extent of nodes, valid after computeExtent.
    double min_E = 0.0;
    double max_E = 0.0;
    double min_N = 0.0;
    double max_N = 0.0;

    int numNodes() const { return static_cast<int>(nodes.size()); }
    bool isEmpty() const { return nodes.empty(); }
    int numAdjustedNodes() const { return static_cast<int>(adjusted_nodes.size()); }
    bool adjustedIsEmpty() const { return adjusted_nodes.empty(); }

    // Empties both node lists, sets id and version to 0 and offset_applied
    // to false; kind, file path, idx, offset values and extent stay.
    void clear();
    void addNode(const poly_node_struct& node) { nodes.push_back(node); }
    void addNode(double E, double N) { nodes.emplace_back(E, N); }
    // Inserts before position index of nodes.
    void insertNode(const poly_node_struct& node, int index);
    void eraseNode(int index);
    // An empty list stays empty.
    void dropLastNode();
    void applyAdjustedNodes() { nodes = adjusted_nodes; }
    void resetAdjustedNodes() { adjusted_nodes = nodes; }
    // adjusted_nodes is not empty and differs from nodes by size or by node
    // equality (1e-10 on x, y, i, j; equal attributes).
    bool isAdjusted() const;
    bool hasFilePath() const { return !file_path.empty(); }

    // Removes the offset; with apply, keeps distance and azimuth and applies
    // it again, otherwise zeroes them.
    void setSurveyOffset(double distance, double azimuthDeg, bool apply);
    // Shifts both node lists by (sin az, cos az) * distance unless already
    // applied; removeSurveyOffset shifts them back.
    void applySurveyOffset();
    void removeSurveyOffset();

    // Extent of nodes; a NULL_VALUE coordinate is left out, 0 when empty.
    void computeExtent();
    // Inclusive on all four sides.
    bool extentContains(double E, double N) const;
};

using PreplotPolygonVec = std::vector<PreplotPolygon>;

// Stored form of one polygon node; no attributes.
struct PreplotPolygonNode {
    std::int32_t preplot_polygon_id = 0;
    std::int32_t idx = 0;  // position in the polygon, from 0
    double E = 0.0;
    double N = 0.0;
    double I = 0.0;
    double J = 0.0;

    PreplotPolygonNode() = default;
    PreplotPolygonNode(const poly_node_struct& node, std::int32_t polygonId, std::int32_t index)
        : preplot_polygon_id(polygonId), idx(index), E(node.x), N(node.y), I(node.i), J(node.j)
    {
    }
    // Attributes 0.
    poly_node_struct toPolyNode() const { return poly_node_struct(E, N, I, J); }
};

// The exclusion polygons read from one file of a design version.
struct PreplotExclusionSet {
    std::int32_t id = 0;
    std::int32_t version = 0;
    std::string file_path;
    PreplotPolygonVec polygons;
};

// Link of an exclusion set to one of its polygons.
struct PreplotExclusionPolygon {
    std::int32_t id = 0;
    std::int32_t preplot_exclusion_set_id = 0;
    std::int32_t preplot_polygon_id = 0;
    std::int32_t idx = 0;  // position of the polygon in the set
};

// One OBN exclusion file with its polygons; in memory only.
struct OBNExclusionPolygonSet {
    PreplotPolygonParms parms;
    PreplotPolygonVec polygons;

    // Takes the polygons and gives each the type and target of parms.
    void setPolygons(const PreplotPolygonVec& newPolygons);
};

// The two values that define an infill line set.
struct InfillLinesParms {
    double line_azimuth_deg = 0.0;
    double line_separation = 0.0;

    // Both values exactly equal.
    bool operator==(const InfillLinesParms&) const = default;
};

struct InfillLinesSet {
    std::int32_t id = 0;
    std::int32_t version = 0;
    InfillLinesParms parms;
    PreplotPolygon polygon;

    InfillLinesSet();

    bool isValid() const { return parms.line_separation > 0.0; }
    // parms zeroed, polygon cleared as PreplotPolygon::clear; id and version
    // stay.
    void clear();
    void addPolygonNode(double E, double N) { polygon.addNode(E, N); }
    int numPolygonNodes() const { return polygon.numNodes(); }
    // Equal parms and polygon nodes (node equality); ids, version and
    // adjusted nodes are not compared.
    bool operator==(const InfillLinesSet& other) const;
};

// Link of an infill line set to its polygon.
struct InfillLinesPolygon {
    std::int32_t id = 0;
    std::int32_t infill_lines_set_id = 0;
    std::int32_t polygon_id = 0;
};
