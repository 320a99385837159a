#pragma once

// The lines of a computed preplot: a line with its straight segments and its
// shot or receiver points, as held in memory and stored one-to-one in the
// project database (tables preplot_line, preplot_line_segment,
// preplot_point).
//
// Coordinates: E, N in the project CRS's linear unit; I, J bin-grid
// coordinates; lat, lon radians of the base geographic CRS. Segment
// azimuths are radians clockwise from north. Plain values: copying copies
// everything.

#include "foundation/AppDefinitions.h"

#include <cstdint>
#include <string>
#include <vector>

// Line types.
inline constexpr std::int32_t LINE_TYPE_SAIL = 0;
inline constexpr std::int32_t LINE_TYPE_CMP = 1;
inline constexpr std::int32_t LINE_TYPE_RECEIVER = 2;
inline constexpr std::int32_t LINE_TYPE_INFILL = 3;

// Line sub types of line surveys (2D, spiral, circle, coil): the line as read
// from the line file, the working line (the line file's line or the
// planner's edit of it: what a preplot run starts from), and the adjusted
// line a run computed from the working lines. A run replaces only the
// adjusted lines, so that the next run starts from the same working lines.
// Area surveys use 0 for every line.
inline constexpr std::int32_t LINE_SUB_TYPE_AS_READ = 0;
inline constexpr std::int32_t LINE_SUB_TYPE_WORKING = 1;
inline constexpr std::int32_t LINE_SUB_TYPE_ADJUSTED = 2;

// One straight piece of a line. fsp and lsp are shot point numbers of its
// first and last shot.
struct PreplotLineSegment {
    double fsp = 0.0;
    double lsp = 0.0;
    std::int32_t num_sp = 0;
    double E1 = 0.0;
    double N1 = 0.0;
    double E2 = 0.0;
    double N2 = 0.0;
    // Work pairs of the preplot computation at the start and the end point,
    // exchanged when a line is reversed; never stored.
    double geo1_a = 0.0;
    double geo1_b = 0.0;
    double geo2_a = 0.0;
    double geo2_b = 0.0;
    double fspE = 0.0;  // position of the first shot
    double fspN = 0.0;
    double I1 = 0.0;  // bin position of the start point
    double J1 = 0.0;
    double I2 = 0.0;  // bin position of the end point
    double J2 = 0.0;
    double grid_len = 0.0;
    double grid_az = 0.0;  // radians
    double ellip_len = 0.0;
    double for_az = 0.0;   // forward geodetic azimuth, radians
    double back_az = 0.0;  // back geodetic azimuth, radians
    std::int32_t idx = 0;  // position in the line, from 0
    std::int32_t preplot_line_id = 0;

    // Every field 0.
    void clear() { *this = PreplotLineSegment(); }
    // grid_az, for_az and back_az each moved into [0, 2 pi) when negative.
    void normalizeAzimuths();
    coord_struct startPoint() const { return {E1, N1}; }
    coord_struct endPoint() const { return {E2, N2}; }
};

// A shot or receiver point.
struct PreplotPoint {
    std::int32_t id = 0;
    std::int32_t preplot_line_id = 0;
    double num = 0.0;           // point number
    std::int32_t src_id = 0;    // firing source; written as the point index
    std::string name;
    double E = 0.0;
    double N = 0.0;
    double I = 0.0;
    double J = 0.0;
    double lat = 0.0;  // radians
    double lon = 0.0;  // radians
};

// A sail, CMP, receiver or infill line of one design version.
struct PreplotLine {
    std::int32_t num = 0;
    // Work values of the 3D computation, never stored: the first and last
    // CMP line computed from this sail line, the pass or input line group,
    // the running candidate number and the swath key (>= 0 takes part).
    std::int32_t cmp_link_a = 0;
    std::int32_t cmp_link_b = 0;
    std::int32_t group_num = 0;
    std::string name;
    std::string suffix;
    std::int32_t seq_num = 0;
    std::vector<PreplotLineSegment> segments;
    double total_grid_len = 0.0;
    double total_ellip_len = 0.0;
    std::int32_t swath_num = 0;
    bool reversed = false;
    bool selected = false;  // plot editor's trim selection; not stored
    std::int32_t id = 0;
    std::int32_t version = 0;
    std::int32_t type = LINE_TYPE_SAIL;
    std::int32_t sub_type = LINE_SUB_TYPE_AS_READ;
    std::vector<PreplotPoint> points;

    // fsp of the first segment, lsp of the last; 0 without segments.
    double firstSP() const { return segments.empty() ? 0.0 : segments.front().fsp; }
    double lastSP() const { return segments.empty() ? 0.0 : segments.back().lsp; }
    bool hasSwath() const { return swath_num >= 0; }
};

using PreplotLineVec = std::vector<PreplotLine>;
using PreplotPointVec = std::vector<PreplotPoint>;
