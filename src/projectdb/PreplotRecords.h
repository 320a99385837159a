#pragma once

// Small records of the preplot model, its computation and its output
// writers: points of interest (table point_of_interest), CMP line
// definitions, segments of a 3D segmented survey, the survey's bin-grid
// extents, line extension values, 3D swaths, output statistics and SPS point
// records. Plain values.

#include "foundation/PlaneGeometry.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct PreplotPointOfInterest {
    std::int32_t id = 0;
    double E = 0.0;
    double N = 0.0;
    double radius = 0.0;
};

// One CMP line: the streamer and source (from 1) it comes from and its
// across-line offset from the sail line.
struct CMPDef {
    std::int32_t streamer_num = 0;
    std::int32_t source_num = 0;
    double offset = 0.0;
};

// A segment of a 3D segmented survey between two segment direction nodes;
// azimuth and direction in radians.
struct PolySegment {
    poly_node_struct start;
    poly_node_struct end;
    double azimuth = 0.0;
    double direction = 0.0;
};

namespace Domain {

// Bin-grid extents of the survey: the grid origin, the spans along I and J,
// the survey perimeter and the first and last node of the bin node grid
// (the last four are what contains and the centres read).
struct SurveyExtents {
    double i_origin = 0.0;
    double j_origin = 0.0;
    double i_span = 0.0;
    double j_span = 0.0;
    double i_min = 0.0;
    double i_max = 0.0;
    double j_min = 0.0;
    double j_max = 0.0;
    double ext_i_min = 0.0;
    double ext_j_min = 0.0;
    double ext_i_max = 0.0;
    double ext_j_max = 0.0;

    void reset() { *this = SurveyExtents(); }
    // Inclusive on all sides.
    bool contains(double I, double J) const
    {
        return ext_i_min <= I && I <= ext_i_max && ext_j_min <= J && J <= ext_j_max;
    }
    double centreI() const { return (ext_i_min + ext_i_max) / 2.0; }
    double centreJ() const { return (ext_j_min + ext_j_max) / 2.0; }
};

}  // namespace Domain

// Values of the line extension dialog.
struct ExtendLineParms {
    double distance = 0.0;
    double azimuth = 0.0;
    bool maintain_azimuth = true;
};

// One swath of the 3D computation: four corner nodes in the order given.
struct PreplotSwath {
    std::array<poly_node_struct, 4> corners{};

    PreplotSwath() = default;
    PreplotSwath(const poly_node_struct& a, const poly_node_struct& b, const poly_node_struct& c,
                 const poly_node_struct& d)
        : corners{a, b, c, d}
    {
    }
    // Each corner's i and j moved to the nearer multiple of stepI and stepJ
    // (a tie goes to the lower one); x and y stay.
    void snapCorners(double stepI, double stepJ);
};

// Statistics of the output files and reports. Lengths are divided by
// length_divisor (1000 for a metre grid, so kilometres), areas by its
// square.
struct PreplotOutputStats {
    double length_divisor = 0.0;
    bool in_km = false;
    std::string length_unit;  // "km" or "units"
    std::string area_unit;    // "sq. km" or "sq. units"
    std::int32_t num_sail_lines = 0;
    double sail_grid_len = 0.0;
    double sail_extra1 = 0.0;
    double sail_ellip_len = 0.0;
    double sail_extra2 = 0.0;
    std::int32_t num_cmp_lines = 0;
    double cmp_grid_len = 0.0;
    double cmp_extra1 = 0.0;
    double cmp_ellip_len = 0.0;
    double cmp_extra2 = 0.0;
    std::vector<double> survey_areas;     // perimeter, then each exclusion
    std::vector<double> full_fold_areas;  // full fold, then each exclusion
    double net_survey_area = 0.0;
    double net_full_fold_area = 0.0;
};

// One point record handed to the SPS writer.
struct SPSPreplotPoint {
    char record_id = ' ';
    std::string line_name;
    double point_num = 0.0;
    char point_code = ' ';
    std::int32_t point_index = 0;  // the point's src_id
    double E = 0.0;
    double N = 0.0;
};
