#pragma once

// Display texts of the enumerated project parameters, for the version
// comparison, the preplot report and the setup combo boxes. The project
// file stores the integers, never these texts. A value outside a table
// gives an empty text.

#include <cstdint>
#include <string>

namespace App {

std::string definitionSourceText(std::int32_t value);       // bin grid definition_source
std::string extentModeText(std::int32_t value);             // bin grid extent_mode
std::string binGridMethodText(std::int32_t value);          // bin grid method
std::string originLocationText(std::int32_t value);         // bin grid origin_location
std::string binWidthModeText(std::int32_t value);           // bin grid bin_wid_calc_mode
std::string cmpForLineNumberingText(std::int32_t value);    // line name cmp_for_line_numbering
std::string coastlineLimitsModeText(std::int32_t value);    // map coastline_limits_mode
std::string originCoordsTypeText(std::int32_t value);       // bin grid origin_coords_type
std::string distanceModeText(std::int32_t value);           // shot points distance_mode
std::string lineNumberingModeText(std::int32_t value);      // line name numbering_mode
std::string lineNamePosText(std::int32_t value);            // line name pos
std::string sourcePolygonModeText(std::int32_t value);      // OBN source_polygon_mode
std::string nodeNumberingModeText(std::int32_t value);      // OBN node_numbering_mode
std::string polygonAlignmentText(std::int32_t value);       // bin grid polygon_alignment
std::string sailLineSeparationModeText(std::int32_t value); // geometry sail_line_separation_mode
// No text for 3.
std::string shootingPointText(std::int32_t value);          // shot points shooting_point
std::string recordTypeText(std::int32_t value);             // shot points record_type
std::string surveyTypeText(std::int32_t value);             // general survey_type
std::string targetAlignmentText(std::int32_t value);        // bin grid target_alignment

}  // namespace App
