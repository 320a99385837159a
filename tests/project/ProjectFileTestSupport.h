/*
 * Gives the section tests a settings file on disk that they can write, save and inspect, and a
 * filled project to put into it. Scratch keeps one IniSettings on a path in its own temporary
 * folder: set and get go through that object, while has, keys and sections flush it first and then
 * parse the file again with a separate IniFile. nonDefaultProject fills the parameter groups in
 * turn and calls exdat for the import file descriptions in them. The seed runs through both, so
 * projects of different versions can be told apart.
 */
#pragma once

// A scratch project file for the section tests, and a project whose every
// stored parameter differs from its default.

#include "SettingsTestSupport.h"
#include "foundation/DateTimeUtils.h"
#include "foundation/IniFile.h"
#include "foundation/IniSettings.h"
#include "project/MarvolenProject.h"
#include "project/MarvolenProjectManager.h"

#include <memory>
#include <string>
#include <vector>

namespace SectionTest {

// An INI file in a temporary folder, opened read-write.
class Scratch {
public:
    Scratch() : path_(folder_.path("scratch.mvprj")) { reopen(); }

    // The reference is good only until the next reopen, which replaces the object behind it, so
    // fetch it again afterwards.
    App::IniSettings& ini() { return *ini_; }
    const std::string& path() const { return path_; }

    // Saves and opens the file again, so what follows reads it from disk;
    // without save, what is in memory is dropped.
    void reopen(bool save = true)
    {
        // ini_ is null on the call from the constructor, so the null test comes before the flush.
        // The flush comes before the new object is made, because that one takes its content from
        // the same path.
        if (ini_ && save)
            ini_->updateFile();
        ini_ = std::make_unique<App::IniSettings>(path_, false, 100);
    }

    void set(const std::string& section, const std::string& key, const std::string& value)
    {
        ini_->writeString(section, key, value);
    }
    // The stored text; "<absent>" when the key is missing.
    std::string get(const std::string& section, const std::string& key) const
    {
        // Asks ini_, not the file, so a value from set is seen without a save. A key that really
        // holds the marker text looks like a missing one here; has tells them apart.
        return ini_->readString(section, key, "<absent>");
    }
    bool has(const std::string& section, const std::string& key) const
    {
        // Flushes as a side effect, like keys and sections: after a call to has, reopen(false) no
        // longer drops what was set before it.
        App::IniFile file = saved();
        return file.valueExists(section, key);
    }

    // The keys of a section as saved, in file order.
    std::vector<std::string> keys(const std::string& section) const { return saved().keyNames(section); }
    std::vector<std::string> sections() const { return saved().sectionNames(); }

private:
    App::IniFile saved() const
    {
        // Allowed in a const method because constness stops at the unique_ptr and does not reach
        // the object it points to. Without this flush the newly parsed file would lack whatever
        // was set since the last save.
        ini_->updateFile();
        App::IniFile file;
        std::string error;
        file.loadFromFile(path_, error);
        return file;
    }

    // Declaration order matters: path_ is formed from folder_ and so must follow it, and ini_
    // comes last so that it is destroyed before the folder that holds its file.
    SettingsTest::TempFolder folder_;
    std::string path_;
    std::unique_ptr<App::IniSettings> ini_;
};

// Takes a description by value and returns the changed copy, so fields not set here keep what the
// caller passed in. Type is one of them: callers pass the field they are about to overwrite, so a
// polygon file stays type 1 and a line file type 2.
inline Domain::ExdatParms exdat(Domain::ExdatParms parms, const std::string& path, int seed)
{
    parms.DataFilePath = path;
    // The outer blanks belong to the value, here and in SHPDBSPField; a store that trimmed them
    // would hand back a different text.
    parms.Format = " E 1-10 N 11-20 ";
    parms.Delimited = true;
    // An odd seed gives a blank and an even one a semicolon; neither is the default comma.
    parms.Delimiter = seed % 2 ? " " : ";";
    parms.StartRecord = 3 + seed;
    parms.ColonAsDelimiter = true;
    parms.PolylineEndpointsOnly = false;
    parms.SHPDBLineNameField = "LNAME" + std::to_string(seed);
    parms.SHPDBFSPField = "FIRST";
    parms.SHPDBLSPField = "LAST";
    parms.SHPDBSPField = " SPNUM ";
    return parms;
}

// Every stored parameter away from its default, varied by seed (1 to 9) so
// that versions differ. The fields that no key stores (file types of the
// descriptions, the run's output folder) keep their defaults.
inline MarvolenProject nonDefaultProject(int seed)
{
    // Starts from a default project, so a parameter without a line below keeps its default, and a
    // key for it that was never written or read would not show. Add a line with each new
    // parameter.
    MarvolenProject p;
    const double s = seed;
    p.current_version = seed;
    p.max_version = 3;
    p.final_version = 2;
    // Dates count in days, so the fraction is the time of day: .25 is 06:00, .5 noon and .75
    // 18:00. The seed is the day of the month, which is why it cannot be 0.
    p.version_date = Utils::encodeDate(2020, 1, seed) + 0.25;
    p.version_author = "Author " + std::to_string(seed);
    p.auto_refresh = true;
    p.multiuser = true;
    p.parms_changed_date = Utils::encodeDate(2021, 2, seed) + 0.5;
    p.preplot_last_run_date = Utils::encodeDate(2022, 3, seed) + 0.75;

    // Runs from 2 to 6 and so never meets the default 0: seed 3 gives 5, seed 5 gives 2.
    p.general.survey_type = 2 + seed % 5;
    p.general.is_4d_base = true;
    // The text holds lines that look like a section header and a key. With its line breaks written
    // raw, a reader would take the rest for a VERSION section with current_version 9.
    p.general.version_description = "Design " + std::to_string(seed) + "\r\n[VERSION]\r\ncurrent_version=9";

    GeodeticParms& g = p.geodetic;
    g.selected_crs_code = 23030 + seed;
    g.selected_crs_code_2 = 32630 + seed;
    g.selected_op_code = 1133 + seed;
    g.apply_wgs84_trans = true;
    g.selected_op_wgs84_input_code = 4230;
    g.selected_op_wgs84_output_code = 4326;
    g.second_crs_active = true;
    g.crs_id_1 = "ED50-" + std::to_string(seed);
    g.crs_id_2 = "WGS84";

    BinGridParms& b = p.bin_grid;
    b.method = 1;
    b.i_0 = 1000 + s;
    b.j_0 = 2000.5;
    b.i_inc = -1.0;
    b.j_inc = 2.0;
    b.origin_E = 456789.125 + s;
    b.origin_N = 6543210.375;
    b.origin_lat = 1.0471975512 + s * 1e-6;
    b.origin_lon = -0.0523598776;
    b.bin_wid = 12.5;
    b.bin_len = 3.125 + s;
    b.orientation = 0.7853981634;
    b.definition_source = 1;
    b.bin_wid_calc_mode = 1;
    b.target_alignment = 1;
    b.origin_coords_type = 0;
    b.origin_location = 1;
    b.extent_mode = 1;
    b.i_offset = 3;
    b.j_offset = -4;
    b.i_max = 1200.0 + s;
    b.j_max = 800.0;
    b.iaxis_inline = true;
    b.auto_grid_orientation = true;
    b.polygon_alignment = 1;

    VesselParms& v = p.vessel;
    v.id = 7;
    // Builds the whole list, with X of 37.5, 0 and -37.5, so the edit of the middle source has to
    // follow it. The default separation is stored truncated, as 37, so sources rebuilt from the
    // stored defaults would stand elsewhere.
    v.setSourceDefaults(3, 10 + seed, 37.5, -12.25);
    v.sources[1].X = 0.12345678;
    v.rx_interval = 6.25;
    // Gives ids from 20 + seed and X of 112.5, 37.5, -37.5 and -112.5. The two edits after it make
    // single rows differ from the defaults, so each row has to be stored on its own.
    v.setStreamerDefaults(4, 20 + seed, 480, 75.0, -250.5);
    v.streamers[2].Y = -251.87654321;
    v.streamers[3].num_rx = 479;

    GeometryParms& geo = p.geometry;
    geo.polyfile_parms = exdat(geo.polyfile_parms, "/data/survey_" + std::to_string(seed) + ".txt", seed);
    geo.linefile_parms = exdat(geo.linefile_parms, "/data/lines.shp", seed + 1);
    for (int i = 0; i < 2; ++i) {
        PreplotPolygonParms poly;
        // The assignment goes through the base class, so it replaces the file description and
        // leaves the polygon's own fields alone.
        static_cast<Domain::ExdatParms&>(poly) = exdat(poly, "/data/excl_" + std::to_string(i) + ".txt", seed + i);
        // Type belongs to the base class and type to the polygon; they are separate fields. Type
        // defaults to 0 here but is read back as 1 for each entry, so it must be 1 for a
        // comparison after a reload to hold.
        poly.Type = 1;
        poly.type = 6 - i;
        poly.target = 1 + i;
        poly.action = 2;
        poly.excl_dist = 12.375 + i;
        poly.plot = false;
        poly.plot_colour = 0x00FF8040 + static_cast<TColor>(i);
        geo.excl_polyfile_parms.push_back(poly);
    }
    geo.use_fsp_from_line_file = true;
    geo.line_direction = 37.1234567891;
    geo.sail_line_separation_mode = 1;
    geo.sail_line_separation = 150.0 + s;
    geo.spiral_E0 = 500000.5;
    geo.spiral_N0 = 6000000.25;
    geo.spiral_max_radius = 8000.0;
    geo.spiral_min_radius = 500.0;
    geo.spiral_azimuth = 45.5;
    geo.spiral_dir = true;
    geo.spiral_spacing = 300.0;
    geo.spiral_E1 = 510000.0;
    geo.spiral_N1 = 6010000.0;
    geo.spiral_coil_spacing = 250.0;
    geo.segment_direction_nodes = {3, 7, 12 + seed};
    geo.segment_border_calculation_type = 2;
    geo.min_segment_gap = 750.0 + s;

    OBNParms& o = p.obn;
    o.receiver_file_type = 2;
    o.node_receiver_file_has_line_names = true;
    o.node_receiver_file_has_node_nums = true;
    o.node_numbering_mode = 1;
    o.node_numbering_start = 1001;
    o.node_numbering_inc = 2;
    o.source_polygon_mode = 1;
    o.source_poly_file_parms = exdat(o.source_poly_file_parms, "/data/src_poly.txt", seed);
    o.source_poly_file_hires_parms = exdat(o.source_poly_file_hires_parms, "/data/src_hires.txt", seed + 2);
    o.offset_radius = 1500.0 + s;
    o.max_rcvr_dist = 750.0;
    o.angular_interpolation = 22.5;
    o.cable_breaks_auto = true;
    o.cable_breaks_interval = 12;
    o.remove_colocated_nodes = false;
    o.remove_colocated_nodes_dist = 2.5;
    for (int i = 0; i < 2; ++i) {
        OBNReceiverFileParms rx;
        // exdat starts from rx itself, so the Type of 1 and the flags WithLineNames and
        // WithPointNumbers, which a receiver row has by default, come through the assignment
        // unchanged.
        static_cast<Domain::ExdatParms&>(rx) = exdat(rx, "/data/nodes_" + std::to_string(i) + ".txt", seed);
        rx.node_line_direction = 90.125 + i;
        rx.node_alongline_interval = 50.0 + s;
        rx.node_acrossline_interval = 400.0;
        rx.node_alongline_adjacent_offset = 25.0;
        rx.plot = false;
        rx.plot_colour = 255;
        o.receiver_file_parms.push_back(rx);
    }
    {
        PreplotPolygonParms poly;
        static_cast<Domain::ExdatParms&>(poly) = exdat(poly, "/data/obn_excl.txt", seed);
        poly.Type = 1;
        poly.type = 4;
        poly.target = 2;
        poly.action = 1;
        poly.excl_dist = 100.5;
        poly.plot = false;
        poly.plot_colour = 65280;
        o.excl_polyfile_parms_obn.push_back(poly);
    }

    ShotPointParms& sp = p.shot_points;
    sp.distance_mode = 0;
    sp.num_source = 2;
    sp.first_num = 1001.0 + s;
    sp.inc = -2.0;
    sp.ndp = 1;
    sp.interval = 25.0 + s;
    sp.output_interval = 1;
    sp.record_type = 1;
    sp.shooting_point = 5;
    sp.instrument_code_src = 'S';
    sp.instrument_code_rcvr = 'G';
    sp.apply_seismic_datum_code = true;
    sp.seismic_datum_code = 3;
    sp.align_sps = true;
    sp.run_in = 10;
    sp.run_out = 20;
    sp.dithering = true;
    sp.dither_range = 1.5;
    sp.max_sps_per_line = 5000;

    p.survey_offset.apply_to_survey_polygon = true;
    p.survey_offset.apply_to_exclusion_polygon = true;
    p.survey_offset.range = 250.0 + s;
    p.survey_offset.bearing = 135.5;

    LineNameParms& ln = p.line_name;
    ln.name = "NS24-" + std::to_string(seed);
    ln.pos = 1;
    ln.numbering_mode = 2;
    ln.first_sail_line_number = 1001.0;
    ln.sail_line_number_increment = 4.0 + s;
    ln.cmp_for_line_numbering = 0;
    ln.include_dir_in_linename = false;

    InfoParms& info = p.info;
    info.project_id = "P" + std::to_string(seed);
    // A bare line feed, where other texts here use carriage return and line feed, so both kinds of
    // break have to come back as they went in.
    info.survey_area = "North Sea\nBlock 16/2";
    info.survey_details = "3D survey";
    info.survey_layout_description = "Racetrack";
    info.country_code_numeric = 578;
    info.country_code_text = "NOR";
    info.start_date = Utils::encodeDate(2024, 4, seed);
    info.issue_date = Utils::encodeDate(2024, 5, seed) + 0.5;
    info.tape_version = "1.1";
    info.client = "Client AS";
    info.geophysical_contractor = "Seismic Ltd";
    info.positioning_contractor = "Position Ltd";
    info.position_processing_contractor = "Processing Ltd";
    info.rx_groups_per_shot = 960;
    info.vertical_datum = "MSL";
    info.field_computer = "Navigation";
    info.coordinate_position = "CMP";
    info.offset_from_coordinate_position = "0";
    info.clock_time = "UTC";
    info.general_info = {{"Title 1", "Text one"}, {"Title 2", "Two lines\r\n[GENERAL]\r\nsurvey_type=6"}};
    // The equals sign also separates key and value in an INI line, so a reader may split only at
    // the first one.
    info.header_client_comment = {"Comment " + std::to_string(seed), "Second = comment"};

    // The two flags have opposite values in the two entries, so exchanging them on the way to the
    // file or back does not go unseen.
    p.graphics.graphics_files = {{"/maps/coast.shp", 255, false, true}, {"/maps/site.dxf", 65280, true, false}};

    OutputParms& out = p.output;
    out.root_file_name = "NS24_" + std::to_string(seed);
    out.sps_format_revision = 0;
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
    out.output_sps_s = true;
    out.output_sps_r = true;
    out.output_sps_s_gam = true;
    out.output_sps_cmp = true;
    out.output_sps_node_r = true;
    out.output_sps_poly_r = true;
    out.cmp_line_file_name_suffix = "MID";
    out.output_line_length_p190 = true;
    out.output_feather_p190 = true;
    out.output_p190_src_poly = true;
    out.output_p190_rx_poly = true;
    out.output_bin_definition_p698 = false;
    out.output_bin_definition_p611 = false;
    out.output_bin_definition_p611_format_version = 2;
    out.output_report_pdf = false;
    out.output_report_txt = false;
    out.logo_file_path_1 = "/logos/one.png";
    out.logo_file_path_2 = "/logos/two.png";
    out.report_header = "Report\r\nheader";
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
    out.kml_point_interval = 4;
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
    m.b_margin = 13.5;
    m.sp = true;
    m.sp_interval = 100.0 + s;
    m.sp_modulus_interval = true;
    m.tick = true;
    m.tick_interval = 50;
    m.size = 12;
    m.coastline_resolution = 3;
    m.coastline_limits_mode = 1;
    m.coastline_limits.Emin = 1.5;
    m.coastline_limits.Emax = 4.25;
    m.coastline_limits.Nmin = 56.0;
    m.coastline_limits.Nmax = 61.75;
    // The default is 5, so the seed must not be 0; seed 1 gives 7 and seed 2 gives 9.
    m.coastlines_auto_limit_border_deg = 5 + 2 * seed;

    p.plot_edit.obn_node_detour_mode = 1;
    p.plot_edit.obn_node_detour_turn_radius = 150.5;
    p.plot_edit.infill_lines_azimuth_deg = 12.25 + s;
    p.plot_edit.infill_lines_separation = 50.125;

    // Each flag is inverted instead of set, so it differs from its default whichever way that
    // goes: lines_sail goes from true to false, lines_cmp from false to true. A new flag needs its
    // own line. Project equality leaves these flags out, so a test has to compare plot_layers
    // separately, as the golden test does.
    PlotLayerFlags& f = p.plot_layers;
    f.lines = !f.lines;
    f.lines_sail = !f.lines_sail;
    f.lines_sail_adjusted = !f.lines_sail_adjusted;
    f.lines_sail_infill = !f.lines_sail_infill;
    f.lines_sail_for = !f.lines_sail_for;
    f.lines_sail_rev = !f.lines_sail_rev;
    f.lines_cmp = !f.lines_cmp;
    f.lines_cmp_for = !f.lines_cmp_for;
    f.lines_cmp_rev = !f.lines_cmp_rev;
    f.lines_labels = !f.lines_labels;
    f.sp = !f.sp;
    f.sp_infill = !f.sp_infill;
    f.sp_labels = !f.sp_labels;
    f.sp_connect = !f.sp_connect;
    f.bin_grid = !f.bin_grid;
    f.bin_grid_outline = !f.bin_grid_outline;
    f.bin_grid_lines = !f.bin_grid_lines;
    f.bin_grid_labels = !f.bin_grid_labels;
    f.polygons = !f.polygons;
    f.polygon_node = !f.polygon_node;
    f.polygon_node_adjusted = !f.polygon_node_adjusted;
    f.polygon_excl = !f.polygon_excl;
    f.polygon_excl_adjusted = !f.polygon_excl_adjusted;
    f.polygon_ff_node = !f.polygon_ff_node;
    f.polygon_ff_excl = !f.polygon_ff_excl;
    f.obn_polygons_src = !f.obn_polygons_src;
    f.obn_polygon_src = !f.obn_polygon_src;
    f.obn_polygon_src_adjusted = !f.obn_polygon_src_adjusted;
    f.obn_polygon_src_hires = !f.obn_polygon_src_hires;
    f.obn_polygons_rx = !f.obn_polygons_rx;
    f.obn_nodes = !f.obn_nodes;
    f.obn_nodes_orig = !f.obn_nodes_orig;
    f.obn_nodes_adj = !f.obn_nodes_adj;
    f.obn_nodes_moved = !f.obn_nodes_moved;
    f.obn_nodes_removed = !f.obn_nodes_removed;
    f.obn_node_labels = !f.obn_node_labels;
    f.obn_node_connect = !f.obn_node_connect;
    f.obn_polygon_excl_source = !f.obn_polygon_excl_source;
    f.obn_polygon_excl_source_manual = !f.obn_polygon_excl_source_manual;
    f.obn_polygon_excl_rx = !f.obn_polygon_excl_rx;
    f.obn_polygon_excl_rx_manual = !f.obn_polygon_excl_rx_manual;
    f.import = !f.import;
    f.import_labels = !f.import_labels;
    f.coastlines = !f.coastlines;
    f.user_content = !f.user_content;
    f.user_content_poi = !f.user_content_poi;
    f.lines_expanded = !f.lines_expanded;
    f.bin_grid_expanded = !f.bin_grid_expanded;
    f.polygons_expanded = !f.polygons_expanded;
    f.obn_polygons_src_expanded = !f.obn_polygons_src_expanded;
    f.obn_polygons_rx_expanded = !f.obn_polygons_rx_expanded;
    f.obn_nodes_expanded = !f.obn_nodes_expanded;
    f.obn_src_excl_expanded = !f.obn_src_excl_expanded;
    f.obn_rx_excl_expanded = !f.obn_rx_excl_expanded;
    f.import_expanded = !f.import_expanded;
    f.user_content_expanded = !f.user_content_expanded;
    return p;
}

}  // namespace SectionTest
