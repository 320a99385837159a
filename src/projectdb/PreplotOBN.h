#pragma once

// OBN records of a computed preplot: node sets and nodes (obn_node_set,
// obn_node), detour circles and detour options (preplot_circle,
// obn_node_detour_options, obn_node_detour_circle), and the in-memory runs
// of nodes along cables and lines. Plain values.
//
// Positions are E, N in the project unit, I, J bin-grid coordinates; node
// line and node numbers are doubles.

#include "foundation/AppDefinitions.h"
#include "foundation/PlaneGeometry.h"

#include <cstdint>
#include <vector>

// The two node sets of a version.
inline constexpr std::int32_t OBN_NODE_SET_SUB_TYPE_0 = 0;
inline constexpr std::int32_t OBN_NODE_SET_SUB_TYPE_1 = 1;

struct PreplotOBNNodeSet {
    std::int32_t id = 0;
    std::int32_t version = 0;
    std::int32_t sub_type = OBN_NODE_SET_SUB_TYPE_0;
};

struct PreplotOBNNode {
    std::int32_t id = 0;
    std::int32_t node_set_id = 0;
    double E = 0.0;
    double N = 0.0;
    double I = 0.0;
    double J = 0.0;
    double line_num = 0.0;
    double num = 0.0;
    std::int32_t status = 0;  // the writers export status 0 and 3
    bool cable_start = false;
    bool cable_end = false;

    PreplotOBNNode() = default;
    PreplotOBNNode(double e, double n) : E(e), N(n) {}

    void setPosition(double e, double n)
    {
        E = e;
        N = n;
    }
    void setBinPosition(double i, double j)
    {
        I = i;
        J = j;
    }
    // E, N, I, J, line_num and num rounded half-up to decimals.
    void roundValues(int decimals);
    poly_node_struct toGeometryPoint() const { return poly_node_struct(E, N); }
    coord_struct position() const { return {E, N}; }
    // abs(line_num - x) < 0.00001.
    bool hasLineNum(double x) const;
    bool hasStatus2or3() const { return status == 2 || status == 3; }
    bool hasStatus0or3() const { return status == 0 || status == 3; }
    // E, N and num exactly, line_num within 0.00001, status and cable flags
    // equal; id, node_set_id, I and J are not compared.
    bool operator==(const PreplotOBNNode& other) const;
};

using PreplotOBNNodeVec = std::vector<PreplotOBNNode>;

// The nodes of one cable; in memory only.
struct PreplotOBNCable {
    PreplotOBNNodeVec nodes;
};

// One node line with its cables; in memory only.
struct PreplotOBNLine {
    double line_num = 0.0;
    std::vector<PreplotOBNCable> cables;
    PreplotOBNNodeVec nodes;
};

// Stored form of a detour circle. num is the circle's number within its
// detour (circle_struct::order_num); order_num its position in the detour's
// list when stored.
struct PreplotCircle {
    std::int32_t id = 0;
    double centre_E = 0.0;
    double centre_N = 0.0;
    double radius = 0.0;
    std::int32_t num = 0;
    std::int32_t order_num = 0;

    // id and order_num 0.
    static PreplotCircle fromGeometryCircle(const circle_struct& circle);
    // The circle's further double (circle_struct::num, its inline distance)
    // is 0.
    circle_struct toGeometryCircle() const;
};

namespace Domain {

// Detour modes and sides.
inline constexpr std::int32_t DETOUR_MODE_INLINE = 0;
inline constexpr std::int32_t DETOUR_MODE_RADIAL = 1;
inline constexpr std::int32_t DETOUR_SIDE_LEFT = -1;
inline constexpr std::int32_t DETOUR_SIDE_RIGHT = 1;

// One OBN node detour. Node numbers and the move-out centre are NULL_VALUE
// while not set. A circle's circle_struct::num holds its inline distance
// (signed, along the node line from the line's first node, 2 decimals) and
// circle_struct::order_num its number within the detour.
struct NodeDetourOptions {
    std::int32_t id = 0;
    std::int32_t mode = DETOUR_MODE_INLINE;
    double line_num = 0.0;
    // First and last node of the detour's line in the node list being
    // detoured (-1 when the line has none); filled before each computation,
    // not stored.
    std::int32_t firstNodeIndex = 0;
    std::int32_t lastNodeIndex = 0;
    double low_num = NULL_VALUE;  // nodes above this number are detoured
    double high_num = NULL_VALUE;
    double moveout_centre_E = NULL_VALUE;
    double moveout_centre_N = NULL_VALUE;
    double turn_radius = 100.0;
    std::int32_t side = DETOUR_SIDE_RIGHT;
    std::vector<circle_struct> circles;
    double inline_dist = 0.0;

    // Numbers and centre unset, circles removed; the rest stays.
    void reset();
    // Inline: both numbers set and different, and the centre set. Radial: at
    // least one circle. Any other mode: false.
    bool isDefined() const;
    // abs(line_num - lineNum) < 0.00001.
    bool sameLine(double lineNum) const;
    // The turn radius and the radius of every circle.
    void setTurnRadius(double radius);
    bool isLeftSide() const { return side == DETOUR_SIDE_LEFT; }
    bool isRightSide() const { return side == DETOUR_SIDE_RIGHT; }
    // The index of the first circle within 0.1 of (E, N) in both
    // coordinates, else a new circle of the turn radius numbered by the
    // count before it, whose index is returned.
    int addCircle(double E, double N);
    // The first circle of that number takes the centre and the turn radius.
    void moveCircle(int number, double E, double N);
    // 0 without circles, else the first circle's inline distance less the
    // turn radius (callers sort the circles by inline distance first).
    void computeInlineDistance();
    // Everything but id and the two node indices: line within 0.00001,
    // centre within 1e-10, circles pairwise, the rest exactly.
    bool equals(const NodeDetourOptions& other) const;
};

// Link of a detour to one stored circle.
struct NodeDetourCircle {
    std::int32_t id = 0;
    std::int32_t obn_node_detour_options_id = 0;
    std::int32_t preplot_circle_id = 0;
};

}  // namespace Domain
