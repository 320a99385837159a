#pragma once

// The parameter groups of a project version. Each group is a plain record
// whose field names are the keys under which the project file stores them;
// its constructor gives the defaults, which are also what a project file
// without the key yields. Enumerated fields hold the stored integers; their
// enumerations and display texts are in ProjectEnums.h, and each such field
// has an accessor giving its enumeration value. Lengths are in grid units and
// angles in degrees unless a field says otherwise.

#include "foundation/AppDefinitions.h"
#include "project/ExdatParms.h"
#include "project/PlotLayerFlags.h"
#include "project/ProjectEnums.h"
#include "project/VesselParms.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// General ---------------------------------------------------------------------

struct GeneralParms {
    std::int32_t survey_type = 0;  // App::SurveyType
    bool is_4d_base = false;
    std::string version_description = "Initial version";

    App::SurveyType surveyType() const { return App::enumOf<App::SurveyType>(survey_type); }

    bool operator==(const GeneralParms&) const = default;
};

// Geodetic: EPSG codes, 0 when nothing is selected ----------------------------

struct GeodeticParms {
    std::int32_t selected_crs_code = 0;    // survey CRS
    std::int32_t selected_crs_code_2 = 0;  // secondary CRS
    std::int32_t selected_op_code = 0;     // WGS 84 transformation
    bool apply_wgs84_trans = false;
    std::int32_t selected_op_wgs84_input_code = 0;
    std::int32_t selected_op_wgs84_output_code = 0;
    bool second_crs_active = false;
    std::string crs_id_1;  // short names used in output file names
    std::string crs_id_2;

    // The operations chosen, in the order they are preferred where two of
    // them link the same CRSs: the WGS 84 transformations first when the
    // route through WGS 84 is chosen, else the transformation to the
    // secondary CRS. Codes of 0 are left out.
    std::vector<std::int32_t> chosenOperations() const;

    bool operator==(const GeodeticParms&) const = default;
};

// Binning grid ----------------------------------------------------------------

struct BinGridParms {
    std::int32_t method = 0;  // App::BinGridMethod
    double i_0 = 0.0;
    double j_0 = 0.0;
    double i_inc = 1.0;
    double j_inc = 1.0;
    double origin_E = 0.0;
    double origin_N = 0.0;
    double origin_lat = 0.0;  // radians
    double origin_lon = 0.0;  // radians
    double bin_wid = 0.0;     // across line; derived while bin_wid_calc_mode is Auto
    double bin_len = 6.25;    // along line
    double orientation = 0.0;  // radians
    std::int32_t definition_source = 0;   // App::AutoManual
    std::int32_t bin_wid_calc_mode = 0;   // App::AutoManual
    std::int32_t target_alignment = 0;    // App::BinAlignment
    std::int32_t origin_coords_type = 1;  // App::CoordSystemType
    std::int32_t origin_location = 0;     // App::BinGridOriginLocation
    std::int32_t extent_mode = 0;         // App::AutoManual
    std::int32_t i_offset = 0;
    std::int32_t j_offset = 0;
    double i_max = 0.0;
    double j_max = 0.0;
    bool iaxis_inline = false;
    bool auto_grid_orientation = false;
    std::int32_t polygon_alignment = 0;  // App::BinAlignment

    App::BinGridMethod binGridMethod() const { return App::enumOf<App::BinGridMethod>(method); }
    App::AutoManual definitionSource() const { return App::enumOf<App::AutoManual>(definition_source); }
    App::AutoManual binWidthMode() const { return App::enumOf<App::AutoManual>(bin_wid_calc_mode); }
    App::BinAlignment targetAlignment() const { return App::enumOf<App::BinAlignment>(target_alignment); }
    App::CoordSystemType originCoordsType() const { return App::enumOf<App::CoordSystemType>(origin_coords_type); }
    App::BinGridOriginLocation originLocation() const
    {
        return App::enumOf<App::BinGridOriginLocation>(origin_location);
    }
    App::AutoManual extentMode() const { return App::enumOf<App::AutoManual>(extent_mode); }
    App::BinAlignment polygonAlignment() const { return App::enumOf<App::BinAlignment>(polygon_alignment); }

    // The origin, increments, widths and orientation within 1e-9, the rest
    // exactly.
    bool operator==(const BinGridParms& other) const;
};

// Perimeter and node files ----------------------------------------------------

// One perimeter file of a list (exclusion perimeters of the Geometry and
// OBN groups).
struct PreplotPolygonParms : Domain::ExdatParms {
    std::int32_t type = -1;    // polygon type, -1 not set
    std::int32_t target = -1;  // 1 source, 2 receiver, -1 not set
    std::int32_t action = 0;
    double excl_dist = 0.0;  // buffer around the perimeter
    bool plot = true;
    TColor plot_colour = 8388736;  // purple
    // Set on reading: the shapes came from polylines. Not stored.
    bool polyline = false;

    bool operator==(const PreplotPolygonParms&) const = default;
};

// One receiver (node) file of an OBN survey.
struct OBNReceiverFileParms : Domain::ExdatParms {
    double node_line_direction = 0.0;
    double node_alongline_interval = 0.0;
    double node_acrossline_interval = 0.0;
    double node_alongline_adjacent_offset = 0.0;
    bool plot = true;
    TColor plot_colour = 16777215;  // white

    // A coordinate file with line names and point numbers.
    OBNReceiverFileParms();

    bool operator==(const OBNReceiverFileParms&) const = default;
};

// Geometry --------------------------------------------------------------------

struct GeometryParms {
    Domain::ExdatParms polyfile_parms;  // survey perimeter, Type 1
    Domain::ExdatParms linefile_parms;  // line file of 2D surveys, Type 2
    std::vector<PreplotPolygonParms> excl_polyfile_parms;
    bool use_fsp_from_line_file = false;
    double line_direction = 0.0;
    std::int32_t sail_line_separation_mode = 0;  // App::AutoManual
    double sail_line_separation = 0.0;
    double spiral_E0 = 0.0;  // centre of a spiral or circle, start centre of a coil
    double spiral_N0 = 0.0;
    double spiral_max_radius = 0.0;
    double spiral_min_radius = 0.0;
    double spiral_azimuth = 0.0;
    bool spiral_dir = false;
    double spiral_spacing = 0.0;
    double spiral_E1 = 0.0;  // end centre of a coil
    double spiral_N1 = 0.0;
    double spiral_coil_spacing = 0.0;
    std::vector<std::int32_t> segment_direction_nodes;
    std::int32_t segment_border_calculation_type = 0;  // App::SegmentBorderCalculationType
    double min_segment_gap = 500.0;

    GeometryParms();

    App::AutoManual sailLineSeparationMode() const { return App::enumOf<App::AutoManual>(sail_line_separation_mode); }
    App::SegmentBorderCalculationType segmentBorderCalculation() const
    {
        return App::enumOf<App::SegmentBorderCalculationType>(segment_border_calculation_type);
    }

    bool operator==(const GeometryParms&) const = default;
};

// OBN -------------------------------------------------------------------------

struct OBNParms {
    std::int32_t receiver_file_type = 0;  // App::ReceiverFileType
    bool node_receiver_file_has_line_names = false;
    bool node_receiver_file_has_node_nums = false;
    std::int32_t node_numbering_mode = 0;  // App::NodeNumberingMode
    std::int32_t node_numbering_start = 1;
    std::int32_t node_numbering_inc = 1;
    std::int32_t source_polygon_mode = 0;  // App::SourcePolygonMode
    Domain::ExdatParms source_poly_file_parms;        // Type 1
    Domain::ExdatParms source_poly_file_hires_parms;  // Type 1
    double offset_radius = 1000.0;
    double max_rcvr_dist = 500.0;
    double angular_interpolation = 45.0;  // degrees
    bool cable_breaks_auto = false;
    std::int32_t cable_breaks_interval = 0;
    bool remove_colocated_nodes = true;
    double remove_colocated_nodes_dist = 1.0;
    std::vector<OBNReceiverFileParms> receiver_file_parms;
    std::vector<PreplotPolygonParms> excl_polyfile_parms_obn;

    OBNParms();

    App::ReceiverFileType receiverFileType() const { return App::enumOf<App::ReceiverFileType>(receiver_file_type); }
    App::NodeNumberingMode nodeNumberingMode() const
    {
        return App::enumOf<App::NodeNumberingMode>(node_numbering_mode);
    }
    App::SourcePolygonMode sourcePolygonMode() const
    {
        return App::enumOf<App::SourcePolygonMode>(source_polygon_mode);
    }

    // Of the first receiver file; 0.0, 100.0 and 0.0 when there is none.
    double firstNodeLineDirection() const;
    double firstNodeAlongLineInterval() const;
    double firstNodeAcrossLineInterval() const;

    bool operator==(const OBNParms&) const = default;
};

// Shot points -----------------------------------------------------------------

struct ShotPointParms {
    std::int32_t num_source = 1;  // App::ShotPointNumberSource
    double first_num = 0.0;
    double inc = 1.0;
    std::int32_t ndp = 0;            // decimal places of SP numbers
    std::int32_t distance_mode = 1;  // App::DistanceMode
    double interval = 12.5;
    std::int32_t output_interval = 0;
    std::int32_t record_type = 0;     // App::RecordType
    std::int32_t shooting_point = 4;  // App::ShootingPoint
    bool align_sps = false;
    char instrument_code_src = 'A';
    char instrument_code_rcvr = 'R';
    bool apply_seismic_datum_code = false;
    std::int32_t seismic_datum_code = 0;
    std::int32_t run_in = 0;
    std::int32_t run_out = 0;
    bool dithering = false;
    double dither_range = 0.0;
    std::int32_t max_sps_per_line = 0;

    App::ShotPointNumberSource numberSource() const { return App::enumOf<App::ShotPointNumberSource>(num_source); }
    App::DistanceMode distanceMode() const { return App::enumOf<App::DistanceMode>(distance_mode); }
    App::RecordType recordType() const { return App::enumOf<App::RecordType>(record_type); }

    // The SPS record letter: 'C', 'S', 'V', 'Z', else a blank.
    char recordTypeCode() const;

    bool operator==(const ShotPointParms&) const = default;
};

// Survey offset: the perimeters shifted by range towards bearing --------------

struct SurveyOffsetParms {
    bool apply_to_survey_polygon = false;
    bool apply_to_exclusion_polygon = false;
    double range = 0.0;
    double bearing = 0.0;

    bool operator==(const SurveyOffsetParms&) const = default;
};

// Line name -------------------------------------------------------------------

struct LineNameParms {
    std::string name;
    std::int32_t pos = 0;             // App::LineNamePosition
    std::int32_t numbering_mode = 0;  // App::LineNumberingMode
    double first_sail_line_number = 0.0;
    double sail_line_number_increment = 0.0;
    std::int32_t cmp_for_line_numbering = 1;  // App::CMPForLineNumbering
    bool include_dir_in_linename = true;

    App::LineNamePosition position() const { return App::enumOf<App::LineNamePosition>(pos); }
    App::LineNumberingMode numberingMode() const { return App::enumOf<App::LineNumberingMode>(numbering_mode); }
    App::CMPForLineNumbering cmpForLineNumbering() const
    {
        return App::enumOf<App::CMPForLineNumbering>(cmp_for_line_numbering);
    }

    bool operator==(const LineNameParms&) const = default;
};

// Exchange-file header and General Info ---------------------------------------

struct InfoHeader {
    std::string project_id;
    std::string survey_area;
    std::string survey_details;
    std::string survey_layout_description;
    std::int32_t country_code_numeric = 0;
    std::string country_code_text;
    TDateTime start_date;  // today at midnight on construction
    TDateTime issue_date;  // today at midnight on construction
    std::string tape_version;
    std::string client;
    std::string geophysical_contractor;
    std::string positioning_contractor;
    std::string position_processing_contractor;
    std::int32_t rx_groups_per_shot = 0;
    std::string vertical_datum;
    std::string field_computer;
    std::string coordinate_position;
    std::string offset_from_coordinate_position;
    std::string clock_time;

    InfoHeader();

    bool operator==(const InfoHeader&) const = default;
};

struct InfoParms : InfoHeader {
    std::vector<App::GeneralInfo> general_info;
    std::vector<std::string> header_client_comment;  // comment lines of the header

    bool operator==(const InfoParms&) const = default;
};

// Background graphics ---------------------------------------------------------

struct GraphicsFileInfo {
    std::string path;
    TColor colour = 16777215;  // white
    bool plot = true;
    bool report_plot = true;

    GraphicsFileInfo() = default;
    GraphicsFileInfo(std::string pathValue, TColor colourValue, bool plotValue, bool reportPlot)
        : path(std::move(pathValue)), colour(colourValue), plot(plotValue), report_plot(reportPlot)
    {
    }

    bool operator==(const GraphicsFileInfo&) const = default;
};

struct GraphicsParms {
    std::vector<GraphicsFileInfo> graphics_files;

    // Appends each file's path in list order, a shapefile with its
    // companion files.
    void collectFiles(std::vector<std::string>& paths) const;

    bool operator==(const GraphicsParms&) const = default;
};

// Output ----------------------------------------------------------------------

// The output folder chosen for a run, overriding the project's Output
// folder, and whether outputs go into the per-version folder. Held for a
// run only: no key, and never part of the equality.
struct OutputRunFolder {
    std::string output_folder;
    bool output_to_version_folder = true;

    bool operator==(const OutputRunFolder&) const { return true; }
};

struct OutputParms : OutputRunFolder {
    std::string root_file_name;
    std::int32_t sps_format_revision = 1;  // App::SPSFormatRevision
    bool dmm = true;  // degrees and decimal minutes, else degrees, minutes, decimal seconds
    bool crs_id_in_file_name = true;
    bool output_master_write = true;
    bool clear_output_dir = false;
    bool output_sail_lines_p190 = true;
    bool output_sail_lines_p111 = true;
    std::int32_t output_sail_lines_p111_format_version = 1;  // App::FormatVersion
    std::string sail_line_file_name_suffix;
    bool output_cmp_lines_p190 = false;
    bool output_cmp_lines_p111 = false;
    std::int32_t output_cmp_lines_p111_format_version = 1;  // App::FormatVersion
    std::string cmp_line_file_name_suffix = "CMP";
    bool output_line_length_p190 = false;
    bool output_feather_p190 = false;
    bool output_p190_src_poly = false;
    bool output_p190_rx_poly = false;
    bool output_sps_s = false;
    bool output_sps_r = false;
    bool output_sps_s_gam = false;
    bool output_sps_cmp = false;
    bool output_sps_node_r = false;
    bool output_sps_poly_r = false;
    bool output_bin_definition_p698 = true;
    bool output_bin_definition_p611 = true;
    std::int32_t output_bin_definition_p611_format_version = 1;  // App::FormatVersion
    bool output_report_pdf = true;
    bool output_report_txt = true;
    std::string logo_file_path_1;
    std::string logo_file_path_2;
    std::string report_header;
    bool output_shapefile_polylineM = true;
    bool legs_as_separate_lines_in_polylineM = true;
    bool output_shapefile_pointM = true;
    bool output_shapefile_polylineM_cmp = false;
    bool legs_as_separate_lines_in_polylineM_cmp = false;
    bool output_shapefile_pointM_cmp = false;
    bool output_shapefile_survey_polygon = false;
    bool output_shapefile_ff_polygon = false;
    bool output_shapefile_obn_src_polygon = false;
    bool output_shapefile_obn_rx_polygon = false;
    bool output_shapefile_obn_nodes = true;
    std::int32_t shapefile_output_sp_interval = 1;
    std::int32_t shapefile_output_label_interval = 1;
    bool output_dxf = true;
    bool output_map_pdf = false;
    bool output_csv = false;
    bool output_kml = false;
    std::int32_t kml_point_interval = 0;
    bool kml_zip = true;
    bool output_seisintel = false;

    App::SPSFormatRevision spsFormatRevision() const
    {
        return App::enumOf<App::SPSFormatRevision>(sps_format_revision);
    }

    // Every field but the run folder.
    bool operator==(const OutputParms&) const = default;
};

// Map: layout of the DXF and PDF maps -----------------------------------------

// Manual coastline limits: minimum and maximum longitude, then latitude.
struct MapCoastlineLimits {
    App::MapExtent coastline_limits;

    bool operator==(const MapCoastlineLimits& other) const
    {
        return coastline_limits.equals(other.coastline_limits);
    }
};

struct MapParms : MapCoastlineLimits {
    bool layer_sail_lines = true;
    bool separate_sail_lines = false;
    bool separate_sail_line_shots = false;
    bool layer_cmp_lines = false;
    bool layer_obn = false;
    bool layer_binning_grid = false;
    bool layer_geog_graticule = true;
    bool layer_proj_graticule = true;
    bool layer_polygon = false;
    bool layer_info = true;
    bool layer_coastline = false;
    bool layer_imported_graphics = false;
    bool layer_ff_polygon = false;
    std::int32_t paper_size = 0;  // App::PaperSize
    double grid_spacing = 0.0;
    std::int32_t info_pos = 0;  // App::InfoPanelPosition
    double l_margin = 0.0;
    double r_margin = 0.0;
    double t_margin = 0.0;
    double b_margin = 0.0;
    bool sp = false;
    double sp_interval = 0.0;
    bool sp_modulus_interval = false;
    bool tick = false;
    std::int32_t tick_interval = 0;
    std::int32_t size = 10;
    std::int32_t coastline_resolution = 0;  // App::Quality
    std::int32_t coastline_limits_mode = 0;  // App::AutoManual
    std::int32_t coastlines_auto_limit_border_deg = 5;  // whole degrees

    // The sail-line layer or any of layer_cmp_lines to layer_ff_polygon;
    // the separate-layer switches do not count.
    bool hasAnyLayer() const;

    App::PaperSize paperSize() const { return App::enumOf<App::PaperSize>(paper_size); }
    App::InfoPanelPosition infoPanelPosition() const { return App::enumOf<App::InfoPanelPosition>(info_pos); }
    App::AutoManual coastlineLimitsMode() const { return App::enumOf<App::AutoManual>(coastline_limits_mode); }

    bool operator==(const MapParms&) const = default;
};

// Plot editing ----------------------------------------------------------------

struct PlotEditParms {
    std::int32_t obn_node_detour_mode = 0;
    double obn_node_detour_turn_radius = 100.0;
    double infill_lines_azimuth_deg = 0.0;
    double infill_lines_separation = 100.0;

    bool operator==(const PlotEditParms&) const = default;
};

namespace Domain {

// The texts in the order of their first occurrences, later repeats dropped
// (exact comparison).
void removeDuplicateStrings(std::vector<std::string>& texts);

}  // namespace Domain
