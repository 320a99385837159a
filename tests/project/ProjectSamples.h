/*
 * Builds a sample project for tests of saving and loading, entered through changedProject. That
 * function fills the groups one by one and takes its file descriptions from the three helpers, of
 * which changedExdat is the base for the other two. The seed is handed down to them, so the file
 * lists vary with it as well as the plain fields. Calls share no state: each returns its own
 * value.
 */
#pragma once

// A project in which every stored parameter differs from its default, with
// values that survive their text forms (decimals) exactly. The seed makes
// the projects of different versions differ from one another.

#include "foundation/DateTimeUtils.h"
#include "project/MarvolenProject.h"

#include <string>

namespace ProjectTest {

// Starts from a new description, so it has no type of the caller's to keep and must be given one:
// 1 for polygon and receiver files, 2 for the line file.
inline Domain::ExdatParms changedExdat(const std::string& path, int seed, std::int32_t type)
{
    Domain::ExdatParms e;
    e.Type = type;
    e.DataFilePath = path;
    // The outer blanks are part of the value, and the delimiter is a lone blank, so both suffer if
    // the reader trims what it gets.
    e.Format = " L1-8 E20-29 N30-39 ";
    e.Delimited = true;
    e.Delimiter = " ";
    e.StartRecord = 3 + seed;
    e.ColonAsDelimiter = true;
    e.PolylineEndpointsOnly = false;
    e.SHPDBLineNameField = "LINE" + std::to_string(seed);
    e.SHPDBFSPField = "FIRST";
    e.SHPDBLSPField = "LAST";
    e.SHPDBSPField = "SHOT";
    return e;
}

inline PreplotPolygonParms changedPolygon(const std::string& path, int seed)
{
    PreplotPolygonParms p;
    // The cast limits the assignment to the file description; the polygon's own type, a different
    // field from Type, is set after it.
    static_cast<Domain::ExdatParms&>(p) = changedExdat(path, seed, 1);  // the reader gives every entry type 1
    p.type = 3;
    p.target = 2;
    p.action = 1 + seed;
    p.excl_dist = 12.345 + seed;
    p.plot = false;
    p.plot_colour = 255;
    return p;
}

inline OBNReceiverFileParms changedReceiverFile(const std::string& path, int seed)
{
    OBNReceiverFileParms r;
    static_cast<Domain::ExdatParms&>(r) = changedExdat(path, seed, 1);
    // Both flags are true in a default receiver row, but the assignment above replaced the whole
    // base part with a new description, in which WithPointNumbers is off, so they are set again.
    r.WithLineNames = true;
    r.WithPointNumbers = true;
    r.node_line_direction = 45.123456;
    r.node_alongline_interval = 50.5 + seed;
    r.node_acrossline_interval = 400.25;
    // The last digit is in the sixth decimal, so it is lost if fewer are written.
    r.node_alongline_adjacent_offset = 25.000001;
    r.plot = false;
    r.plot_colour = 65280;
    return r;
}

inline MarvolenProject changedProject(int seed)
{
    // The version numbers keep their defaults; a caller that wants several versions in one file
    // sets them itself.
    MarvolenProject p;
    const std::string s = std::to_string(seed);
    const double d = seed;

    // The half second shows whether milliseconds are kept. The seed is added to the day, so it
    // must leave a valid date: 10 + seed may not pass 30 in April.
    p.version_date = Utils::encodeDate(2023, 4, 10 + seed) + Utils::encodeTime(9, 30, 15, 500);
    p.version_author = "Surveyor " + s;
    p.auto_refresh = true;
    p.multiuser = true;
    p.parms_changed_date = Utils::encodeDate(2023, 5, 1 + seed);
    // The last second of a day: a time rounded up would land on the next date.
    p.preplot_last_run_date = Utils::encodeDate(2023, 6, 1 + seed) + Utils::encodeTime(23, 59, 59, 0);

    p.general.survey_type = 3;
    p.general.is_4d_base = true;
    // The text mixes both kinds of line break and goes on like a GEODETIC section. With the breaks
    // written raw, it could replace the code stored in the real one.
    p.general.version_description = "Version " + s + " text\r\n[GEODETIC]\nselected_crs_code=1";

    GeodeticParms& g = p.geodetic;
    g.selected_crs_code = 23031;
    g.selected_crs_code_2 = 32631 + seed;
    g.selected_op_code = 1133;
    g.apply_wgs84_trans = true;
    g.selected_op_wgs84_input_code = 4230;
    g.selected_op_wgs84_output_code = 4326;
    g.second_crs_active = true;
    g.crs_id_1 = "ED50";
    g.crs_id_2 = "WGS" + s;

    BinGridParms& b = p.bin_grid;
    b.method = 1;
    b.i_0 = 1000.5 + d;
    b.j_0 = 2000.25;
    b.i_inc = -1.0;
    b.j_inc = 2.0;
    // Six decimals in the coordinates and ten in the latitude and longitude: shorter text forms
    // would change them.
    b.origin_E = 456789.123456;
    b.origin_N = 6543210.654321;
    b.origin_lat = 1.0123456789;
    b.origin_lon = 0.0987654321;
    b.bin_wid = 12.5;
    // Seed 1 gives 4.125. The fraction .125 keeps the value off the default 6.25 for any seed.
    b.bin_len = 3.125 + d;
    b.orientation = 0.5235987756;
    b.definition_source = 1;
    b.bin_wid_calc_mode = 1;
    b.target_alignment = 1;
    b.origin_coords_type = 0;
    b.origin_location = 1;
    b.extent_mode = 1;
    b.i_offset = 3;
    b.j_offset = -4;
    b.i_max = 1200.0;
    b.j_max = 800.5;
    b.iaxis_inline = true;
    b.auto_grid_orientation = true;
    b.polygon_alignment = 1;

    VesselParms& v = p.vessel;
    v.id = 7;
    // Sources at 37, 0 and -37 with ids from 10 + seed. The whole number survives the truncation
    // of the stored default separation. The call sets up the list, so the edit of the middle
    // source has to follow it.
    v.setSourceDefaults(3, 10 + seed, 37.0, -200.5);
    v.sources[1].X = 1.12345678;
    v.rx_interval = 6.25;
    // Ids 21 to 24 at X 113.25, 37.75, -37.75 and -113.25. The edits below give two rows values
    // that the defaults cannot reproduce, so reading has to take each row from the file.
    v.setStreamerDefaults(4, 21, 480, 75.5, -350.25);
    v.streamers[2].num_rx = 240 + seed;
    v.streamers[3].Y = -351.12345678;

    GeometryParms& geo = p.geometry;
    geo.polyfile_parms = changedExdat("/data/v" + s + "/perimeter.shp", seed, 1);
    geo.linefile_parms = changedExdat("/data/lines " + s + ".txt", seed, 2);
    // Two rows let a changed order show; the OBN list below has one, so the two lists cannot be
    // exchanged unnoticed.
    geo.excl_polyfile_parms = {changedPolygon("/data/excl_a.txt", seed), changedPolygon("/data/excl_b.shp", seed)};
    geo.use_fsp_from_line_file = true;
    geo.line_direction = 12.3456789012;
    geo.sail_line_separation_mode = 1;
    geo.sail_line_separation = 300.5;
    geo.spiral_E0 = 500000.5;
    geo.spiral_N0 = 6000000.25;
    geo.spiral_max_radius = 9000.0 + d;
    geo.spiral_min_radius = 1000.0;
    geo.spiral_azimuth = 45.5;
    geo.spiral_dir = true;
    geo.spiral_spacing = 350.0;
    geo.spiral_E1 = 501000.75;
    geo.spiral_N1 = 6001000.125;
    geo.spiral_coil_spacing = 125.5;
    geo.segment_direction_nodes = {4, 9, 12 + seed};
    geo.segment_border_calculation_type = 2;
    geo.min_segment_gap = 750.5;

    OBNParms& o = p.obn;
    o.receiver_file_type = 2;
    o.node_receiver_file_has_line_names = true;
    o.node_receiver_file_has_node_nums = true;
    o.node_numbering_mode = 1;
    o.node_numbering_start = 1001;
    o.node_numbering_inc = 2;
    o.source_polygon_mode = 1;
    o.source_poly_file_parms = changedExdat("/data/src.txt", seed, 1);
    o.source_poly_file_hires_parms = changedExdat("/data/src_hires.txt", seed, 1);
    o.offset_radius = 1500.5;
    o.max_rcvr_dist = 250.25;
    o.angular_interpolation = 22.5;
    o.cable_breaks_auto = true;
    o.cable_breaks_interval = 12;
    o.remove_colocated_nodes = false;
    o.remove_colocated_nodes_dist = 2.5;
    o.receiver_file_parms = {changedReceiverFile("/data/nodes_" + s + ".txt", seed),
                             changedReceiverFile("", seed)};
    o.excl_polyfile_parms_obn = {changedPolygon("/data/obn_excl.txt", seed)};

    ShotPointParms& sp = p.shot_points;
    sp.num_source = 2;
    sp.first_num = 1001.0 + d;
    sp.inc = 2.5;
    sp.ndp = 1;
    sp.distance_mode = 0;
    sp.interval = 25.0;
    sp.output_interval = 2;
    sp.record_type = 1;
    sp.shooting_point = 5;
    sp.align_sps = true;
    sp.instrument_code_src = 'X';
    sp.instrument_code_rcvr = 'Y';
    sp.apply_seismic_datum_code = true;
    sp.seismic_datum_code = 4;
    sp.run_in = 10;
    sp.run_out = 20 + seed;
    sp.dithering = true;
    sp.dither_range = 1.5;
    sp.max_sps_per_line = 5000;

    p.survey_offset.apply_to_survey_polygon = true;
    p.survey_offset.apply_to_exclusion_polygon = true;
    p.survey_offset.range = 150.5 + d;
    p.survey_offset.bearing = 270.25;

    LineNameParms& ln = p.line_name;
    ln.name = "NS-" + s;
    ln.pos = 1;
    ln.numbering_mode = 2;
    ln.first_sail_line_number = 1001.0;
    ln.sail_line_number_increment = 4.0;
    ln.cmp_for_line_numbering = 0;
    ln.include_dir_in_linename = false;

    InfoParms& info = p.info;
    info.project_id = "P-" + s;
    info.survey_area = "North Sea";
    info.survey_details = "Block 15/3";
    info.survey_layout_description = "Racetrack";
    info.country_code_numeric = 578;
    info.country_code_text = "NO";
    // Fixed days in the past, since the default is the current day and could otherwise coincide.
    // Only the start date moves with the seed.
    info.start_date = Utils::encodeDate(2022, 1, 2 + seed);
    info.issue_date = Utils::encodeDate(2022, 2, 3);
    info.tape_version = "1.1";
    info.client = "Client AS";
    info.geophysical_contractor = "Seismic Ltd";
    info.positioning_contractor = "Position Ltd";
    info.position_processing_contractor = "Processing Ltd";
    info.rx_groups_per_shot = 960;
    info.vertical_datum = "LAT";
    info.field_computer = "Nav 1";
    info.coordinate_position = "Centre of source";
    info.offset_from_coordinate_position = "0.0";
    info.clock_time = "UTC";
    info.general_info = {{"Title " + s, "Text\nwith a second line"}, {"", "untitled"}};
    // One entry has a line break inside it, and one begins with the equals sign that ends a key in
    // an INI line.
    info.header_client_comment = {"Comment one", "Comment two\r\nwith a break", "=three"};

    // The flags are opposite in the two entries, so a swap between them shows; the second path has
    // a blank in it.
    p.graphics.graphics_files = {GraphicsFileInfo("/maps/coast.shp", 255, false, true),
                                 GraphicsFileInfo("/maps/site " + s + ".dxf", 65535, true, false)};

    OutputParms& out = p.output;
    out.root_file_name = "NS-24_" + s;
    out.sps_format_revision = 2;
    // Switches that default to true go off in this group and the others on, so a key that is not
    // written comes back as the opposite.
    out.dmm = false;
    out.crs_id_in_file_name = false;
    out.output_master_write = false;
    out.clear_output_dir = true;
    out.output_sail_lines_p190 = false;
    out.output_sail_lines_p111 = false;
    out.output_sail_lines_p111_format_version = 2;
    out.sail_line_file_name_suffix = "SAIL";
    out.output_cmp_lines_p190 = true;
    out.output_cmp_lines_p111 = true;
    out.output_cmp_lines_p111_format_version = 0;
    out.cmp_line_file_name_suffix = "C";
    out.output_line_length_p190 = true;
    out.output_feather_p190 = true;
    out.output_p190_src_poly = true;
    out.output_p190_rx_poly = true;
    out.output_sps_s = true;
    out.output_sps_r = true;
    out.output_sps_s_gam = true;
    out.output_sps_cmp = true;
    out.output_sps_node_r = true;
    out.output_sps_poly_r = true;
    out.output_bin_definition_p698 = false;
    out.output_bin_definition_p611 = false;
    out.output_bin_definition_p611_format_version = 2;
    out.output_report_pdf = false;
    out.output_report_txt = false;
    out.logo_file_path_1 = "/logos/a.png";
    out.logo_file_path_2 = "/logos/b.png";
    out.report_header = "Header line 1\nHeader line 2";
    out.output_shapefile_polylineM = false;
    out.legs_as_separate_lines_in_polylineM = false;
    out.output_shapefile_pointM = false;
    out.output_shapefile_polylineM_cmp = true;
    out.legs_as_separate_lines_in_polylineM_cmp = true;
    out.output_shapefile_pointM_cmp = true;
    out.output_shapefile_survey_polygon = true;
    out.output_shapefile_ff_polygon = true;
    out.output_shapefile_obn_src_polygon = true;
    out.output_shapefile_obn_rx_polygon = true;
    out.output_shapefile_obn_nodes = false;
    out.shapefile_output_sp_interval = 5;
    out.shapefile_output_label_interval = 10;
    out.output_dxf = false;
    out.output_map_pdf = true;
    out.output_csv = true;
    out.output_kml = true;
    out.kml_point_interval = 25;
    out.kml_zip = false;
    out.output_seisintel = true;

    MapParms& m = p.map;
    m.layer_sail_lines = false;
    m.separate_sail_lines = true;
    m.separate_sail_line_shots = true;
    m.layer_cmp_lines = true;
    m.layer_obn = true;
    m.layer_binning_grid = true;
    m.layer_geog_graticule = false;
    m.layer_proj_graticule = false;
    m.layer_polygon = true;
    m.layer_info = false;
    m.layer_coastline = true;
    m.layer_imported_graphics = true;
    m.layer_ff_polygon = true;
    m.paper_size = 3;
    m.grid_spacing = 2.5;
    m.info_pos = 2;
    m.l_margin = 10.5;
    m.r_margin = 11.5;
    m.t_margin = 12.5;
    m.b_margin = 13.5 + d;
    m.sp = true;
    m.sp_interval = 100.0;
    m.sp_modulus_interval = true;
    m.tick = true;
    m.tick_interval = 50;
    m.size = 12;
    m.coastline_resolution = 3;
    m.coastline_limits_mode = 1;
    // All four limits are exact in binary, so they can be compared exactly after a reload, and the
    // first is negative.
    m.coastline_limits = App::MapExtent(-3.5, 4.25, 55.125, 62.0625);
    m.coastlines_auto_limit_border_deg = 7;

    p.plot_edit.obn_node_detour_mode = 2;
    p.plot_edit.obn_node_detour_turn_radius = 150.125;
    p.plot_edit.infill_lines_azimuth_deg = 33.5;
    p.plot_edit.infill_lines_separation = 62.5 + d;

    // Only three flags are set, in both directions: lines_cmp goes on and user_content_expanded
    // off. Project equality does not cover them, so they need a check of their own.
    p.plot_layers.lines = false;
    p.plot_layers.lines_cmp = true;
    p.plot_layers.user_content_expanded = false;
    return p;
}

}  // namespace ProjectTest
