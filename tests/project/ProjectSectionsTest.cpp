// Keys, key order and round trips of the parameter sections of a project
// version and of the plot-layer block, through their readers and writers.

#include "ProjectFileTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using SectionTest::Scratch;

using Writer = void (MarvolenProjectManager::*)(App::IniSettings&, const MarvolenProject&) const;
using Reader = void (MarvolenProjectManager::*)(App::IniSettings&, MarvolenProject&) const;

// One row of the table that the loops below run over. The writer and reader are member function
// pointers, so a test can call any section's pair on a manager of its own. A section added to
// sectionCases() is picked up by each test that loops over it; VersionTwoUsesPrefixedSectionNames
// keeps a separate list.
struct SectionCase {
    const char* section;  // version 1 name
    Writer write;
    Reader read;
    // Compares just the part of a project that this section stores. The rest has to stay out of
    // it, because a test that reads one section leaves the other parts at their initial values.
    std::function<bool(const MarvolenProject&, const MarvolenProject&)> equal;
    std::vector<std::string> defaultKeys;  // what a default project writes, in order
};

// Numbers a group of keys for one list entry. The list is taken by value, so the caller's copy
// stays as it was, and the key form comes from the manager's own indexedKey() rather than being
// spelled out a second time here.
std::vector<std::string> indexed(std::vector<std::string> keys, int index)
{
    for (std::string& key : keys)
        key = MarvolenProjectManager::indexedKey(key, index);
    return keys;
}

// The eleven keys of one data file description, in stored order. The prefix "polyfile_parms" gives
// "polyfile_parms_format" first and "polyfile_parms_shpdb_sp_field" last. GEOMETRY and OBN each
// hold two such blocks, which differ only in the prefix.
std::vector<std::string> exdatKeys(const std::string& prefix)
{
    std::vector<std::string> keys;
    for (const char* name : {"format", "data_file_path", "delimited", "delimiter", "start_record", "colon_as_delimiter",
                             "polyline_endpoints_only", "shpdb_line_name_field", "shpdb_fsp_field", "shpdb_lsp_field",
                             "shpdb_sp_field"})
        keys.push_back(prefix + "_" + name);
    return keys;
}

// Joins key lists so that a row can be put together from fixed and repeated parts in stored order.
// A bare brace list cannot be an operand of +, which is why the rows spell out
// std::vector<std::string>{...}. The left side is a copy or a moved temporary, so appending to it
// changes no list of the caller.
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Built once, on the first call, and shared by the tests through a const reference. Row order
// matters to no single-section test, but it is the order in which the tests that fill one file
// with all sections write them.
const std::vector<SectionCase>& sectionCases()
{
    using M = MarvolenProjectManager;
    // Lists show up here with the entries a default project has. The default vessel is written
    // with two sources and one streamer entry, so its row has 1 + 6 + 5 + 4 + 7 = 23 keys, while
    // lists that start empty, such as InfoCount or GraphicsFileCount, add just their count key.
    // Changing a default list therefore changes the row too.
    static const std::vector<SectionCase> cases{
        {"GEODETIC", &M::writeGeodetic, &M::readGeodetic,
         [](const auto& a, const auto& b) { return a.geodetic == b.geodetic; },
         {"selected_crs_code", "selected_crs_code_2", "selected_op_code", "apply_wgs84_trans",
          "selected_op_wgs84_input_code", "selected_op_wgs84_output_code", "second_crs_active", "crs_id_1",
          "crs_id_2"}},
        {"BINNING_GRID", &M::writeBinningGrid, &M::readBinningGrid,
         [](const auto& a, const auto& b) { return a.bin_grid == b.bin_grid; },
         {"method", "i_0", "j_0", "i_inc", "j_inc", "origin_E", "origin_N", "origin_lat", "origin_lon", "bin_wid",
          "bin_len", "orientation", "definition_source", "bin_wid_calc_mode", "target_alignment",
          "origin_coords_type", "origin_location", "extent_mode", "i_offset", "j_offset", "i_max", "j_max",
          "iaxis_inline", "auto_grid_orientation", "polygon_alignment"}},
        {"VESSEL", &M::writeVessel, &M::readVessel, [](const auto& a, const auto& b) { return a.vessel == b.vessel; },
         std::vector<std::string>{"SourceDefinitionCount"} +
             indexed({"SourceDefinition_id", "SourceDefinition_X", "SourceDefinition_Y"}, 0) +
             indexed({"SourceDefinition_id", "SourceDefinition_X", "SourceDefinition_Y"}, 1) +
             std::vector<std::string>{"dflt_num_sources", "dflt_source_start_id", "dflt_source_sep",
                                      "dflt_source_Y_offset", "StreamerDefinitionCount"} +
             indexed({"StreamerDefinition_id", "StreamerDefinition_num_rx", "StreamerDefinition_X",
                      "StreamerDefinition_Y"},
                     0) +
             std::vector<std::string>{"id", "streamer_sep", "rx_interval", "dflt_num_streamers",
                                      "dflt_streamer_start_id", "dflt_num_rx_per_streamer",
                                      "dflt_streamer_Y_offset"}},
        {"GEOMETRY", &M::writeGeometry, &M::readGeometry,
         [](const auto& a, const auto& b) { return a.geometry == b.geometry; },
         exdatKeys("polyfile_parms") + exdatKeys("linefile_parms") +
             std::vector<std::string>{"excl_polyfile_parms_count", "use_fsp_from_line_file", "line_direction",
                                      "sail_line_separation_mode", "sail_line_separation", "spiral_E0", "spiral_N0",
                                      "spiral_max_radius", "spiral_min_radius", "spiral_azimuth", "spiral_dir",
                                      "spiral_spacing", "spiral_E1", "spiral_N1", "spiral_coil_spacing",
                                      "segment_direction_nodes_Count", "segment_border_calculation_type",
                                      "min_segment_gap"}},
        {"OBN", &M::writeOBN, &M::readOBN, [](const auto& a, const auto& b) { return a.obn == b.obn; },
         std::vector<std::string>{"receiver_file_type", "node_receiver_file_has_line_names",
                                  "node_receiver_file_has_node_nums", "node_numbering_mode", "node_numbering_start",
                                  "node_numbering_inc", "source_polygon_mode"} +
             exdatKeys("source_poly_file_parms") + exdatKeys("source_poly_file_hires_parms") +
             std::vector<std::string>{"offset_radius", "max_rcvr_dist", "angular_interpolation", "cable_breaks_auto",
                                      "cable_breaks_interval", "remove_colocated_nodes", "remove_colocated_nodes_dist",
                                      "receiver_file_parms_count", "excl_polyfile_parms_obn_count"}},
        {"SHOT_POINTS", &M::writeShotPoints, &M::readShotPoints,
         [](const auto& a, const auto& b) { return a.shot_points == b.shot_points; },
         {"distance_mode", "num_source", "first_num", "inc", "ndp", "interval", "output_interval", "record_type",
          "shooting_point", "instrument_code_src", "instrument_code_rcvr", "apply_seismic_datum_code",
          "seismic_datum_code", "align_sps", "run_in", "run_out", "dithering", "dither_range", "max_sps_per_line"}},
        {"SURVEY_OFFSET", &M::writeSurveyOffset, &M::readSurveyOffset,
         [](const auto& a, const auto& b) { return a.survey_offset == b.survey_offset; },
         {"apply_to_survey_polygon", "apply_to_exclusion_polygon", "range", "bearing"}},
        {"LINE_NAME", &M::writeLineName, &M::readLineName,
         [](const auto& a, const auto& b) { return a.line_name == b.line_name; },
         {"name", "pos", "numbering_mode", "first_sail_line_number", "sail_line_number_increment",
          "cmp_for_line_numbering", "include_dir_in_linename"}},
        {"PX_HEADER", &M::writePxHeader, &M::readPxHeader,
         [](const auto& a, const auto& b) {
             // The casts select InfoHeader's comparison instead of one over the whole info object.
             // The client comment lines are compared by name next to it, and general_info is left
             // to the GENERAL_INFO row, since another writer and reader handle it.
             return static_cast<const InfoHeader&>(a.info) == static_cast<const InfoHeader&>(b.info) &&
                    a.info.header_client_comment == b.info.header_client_comment;
         },
         {"project_id", "survey_area", "survey_details", "survey_layout_description", "country_code_numeric",
          "country_code_text", "start_date", "issue_date", "tape_version", "client", "geophysical_contractor",
          "positioning_contractor", "position_processing_contractor", "rx_groups_per_shot", "vertical_datum",
          "field_computer", "coordinate_position", "offset_from_coordinate_position", "clock_time",
          "header_client_comment_Count"}},
        {"GENERAL_INFO", &M::writeGeneralInfo, &M::readGeneralInfo,
         [](const auto& a, const auto& b) { return a.info.general_info == b.info.general_info; },
         {"InfoCount"}},
        {"IMPORT", &M::writeImport, &M::readImport,
         [](const auto& a, const auto& b) { return a.graphics == b.graphics; },
         {"GraphicsFileCount"}},
        {"OUTPUT", &M::writeOutput, &M::readOutput,
         [](const auto& a, const auto& b) { return a.output == b.output; },
         {"root_file_name",
          "sps_format_revision",
          "dmm",
          "crs_id_in_file_name",
          "output_master_write",
          "clear_output_dir",
          "output_sail_lines_p190",
          "output_sail_lines_p111",
          "output_sail_lines_p111_format_version",
          "sail_line_file_name_suffix",
          "output_cmp_lines_p190",
          "output_cmp_lines_p111",
          "output_cmp_lines_p111_format_version",
          "output_sps_s",
          "output_sps_r",
          "output_sps_s_gam",
          "output_sps_cmp",
          "output_sps_node_r",
          "output_sps_poly_r",
          "cmp_line_file_name_suffix",
          "output_line_length_p190",
          "output_feather_p190",
          "output_p190_src_poly",
          "output_p190_rx_poly",
          "output_bin_definition_p698",
          "output_bin_definition_p611",
          "output_bin_definition_p611_format_version",
          "output_report_pdf",
          "output_report_txt",
          "logo_file_path_1",
          "logo_file_path_2",
          "report_header",
          "output_shapefile_polylineM",
          "legs_as_separate_lines_in_polylineM",
          "output_shapefile_pointM",
          "output_shapefile_polylineM_cmp",
          "legs_as_separate_lines_in_polylineM_cmp",
          "output_shapefile_pointM_cmp",
          "output_shapefile_survey_polygon",
          "output_shapefile_ff_polygon",
          "output_shapefile_obn_src_polygon",
          "output_shapefile_obn_rx_polygon",
          "output_shapefile_obn_nodes",
          "shapefile_output_sp_interval",
          "shapefile_output_label_interval",
          "output_dxf",
          "output_map_pdf",
          "output_csv",
          "output_kml",
          "kml_point_interval",
          "kml_zip",
          "output_seisintel"}},
        {"MAP", &M::writeMap, &M::readMap, [](const auto& a, const auto& b) { return a.map == b.map; },
         {"layer_sail_lines",
          "separate_sail_lines",
          "separate_sail_line_shots",
          "layer_cmp_lines",
          "layer_obn",
          "layer_binning_grid",
          "layer_geog_graticule",
          "layer_proj_graticule",
          "layer_polygon",
          "layer_info",
          "layer_coastline",
          "layer_imported_graphics",
          "layer_ff_polygon",
          "paper_size",
          "grid_spacing",
          "info_pos",
          "l_margin",
          "r_margin",
          "t_margin",
          "b_margin",
          "sp",
          "sp_interval",
          "sp_modulus_interval",
          "tick",
          "tick_interval",
          "size",
          "coastline_resolution",
          "coastline_limits_mode",
          "coastline_limit_max_lat",
          "coastline_limit_min_lat",
          "coastline_limit_max_lon",
          "coastline_limit_min_lon",
          "coastlines_auto_limit_border_deg"}},
        {"PLOTEDIT", &M::writePlotEdit, &M::readPlotEdit,
         [](const auto& a, const auto& b) { return a.plot_edit == b.plot_edit; },
         {"obn_node_detour_mode", "obn_node_detour_turn_radius", "infill_lines_azimuth_deg",
          "infill_lines_separation"}},
        {"PLOT_LAYER", &M::writePlotLayers, &M::readPlotLayers,
         [](const auto& a, const auto& b) { return a.plot_layers == b.plot_layers; },
         {"lines",
          "lines_sail",
          "lines_sail_adjusted",
          "lines_sail_infill",
          "lines_sail_for",
          "lines_sail_rev",
          "lines_cmp",
          "lines_cmp_for",
          "lines_cmp_rev",
          "lines_labels",
          "sp",
          "sp_infill",
          "sp_labels",
          "sp_connect",
          "bin_grid",
          "bin_grid_outline",
          "bin_grid_lines",
          "bin_grid_labels",
          "polygons",
          "polygon_node",
          "polygon_node_adjusted",
          "polygon_excl",
          "polygon_excl_adjusted",
          "polygon_ff_node",
          "polygon_ff_excl",
          "obn_polygons_src",
          "obn_polygon_src",
          "obn_polygon_src_adjusted",
          "obn_polygon_src_hires",
          "obn_polygons_rx",
          "obn_nodes",
          "obn_nodes_orig",
          "obn_nodes_adj",
          "obn_nodes_moved",
          "obn_nodes_removed",
          "obn_node_labels",
          "obn_node_connect",
          "obn_polygon_excl_source",
          "obn_polygon_excl_source_manual",
          "obn_polygon_excl_rx",
          "obn_polygon_excl_rx_manual",
          "import",
          "import_labels",
          "coastlines",
          "user_content",
          "user_content_poi",
          "lines_expanded",
          "bin_grid_expanded",
          "polygons_expanded",
          "obn_polygons_src_expanded",
          "obn_polygons_rx_expanded",
          "obn_nodes_expanded",
          "obn_src_excl_expanded",
          "obn_rx_excl_expanded",
          "import_expanded",
          "user_content_expanded"}},
    };
    return cases;
}

TEST(ProjectSections, DefaultProjectWritesTheKeysOfEachSectionInOrder)
{
    // Scalar key counts of the sections: Shot Points 19, Output 49 plus the
    // three CMP-line shapefile switches, Map 33, the plot-layer block 56.
    for (const SectionCase& c : sectionCases()) {
        // One loop covers all rows, so the trace is what tells from a failure message which
        // section was being tested.
        SCOPED_TRACE(c.section);
        // A new file for each row, so that the section list checked below can hold only what this
        // one writer made.
        Scratch file;
        MarvolenProjectManager manager;
        (manager.*c.write)(file.ini(), MarvolenProject{});
        // Exactly one section name is expected, so a writer that also touches another section
        // fails here even if its own keys are right.
        EXPECT_EQ(file.sections(), std::vector<std::string>{c.section});
        // Comparing the vectors checks order as well as content: two swapped keys fail just as a
        // missing one does.
        EXPECT_EQ(file.keys(c.section), c.defaultKeys);
    }
    // A name that is not in the table gives 0, so renaming a row makes its count check fail
    // instead of passing unnoticed.
    const auto countOf = [](const char* section) {
        for (const SectionCase& c : sectionCases()) {
            if (std::string(c.section) == section)
                return c.defaultKeys.size();
        }
        return std::size_t{0};
    };
    // The loop above compares the writers with the table only. These fixed numbers check the table
    // itself: a key removed from both the writer and its row would satisfy the loop but not the
    // count.
    EXPECT_EQ(countOf("SHOT_POINTS"), 19u);
    EXPECT_EQ(countOf("OUTPUT"), 52u);
    EXPECT_EQ(countOf("MAP"), 33u);
    EXPECT_EQ(countOf("PLOT_LAYER"), 56u);
}

TEST(ProjectSections, EveryStoredValueDiffersInTheNonDefaultProject)
{
    // Guards the round trips below: a key whose value equals its default
    // would not show a reader that ignores it.
    Scratch defaults;
    // Both files gather all sections over the loop. That works because each row has its own
    // section name, so no writer overwrites what an earlier one stored.
    Scratch changed;
    MarvolenProjectManager manager;
    // The keys compared are those a default project writes. Entries that exist only in the
    // non-default project, such as further list items, are not looked at here; for those lists the
    // count key is what has to differ.
    for (const SectionCase& c : sectionCases()) {
        (manager.*c.write)(defaults.ini(), MarvolenProject{});
        (manager.*c.write)(changed.ini(), SectionTest::nonDefaultProject(1));
        for (const std::string& key : c.defaultKeys)
            EXPECT_NE(defaults.get(c.section, key), changed.get(c.section, key)) << c.section << " " << key;
    }
}

// Writes one section of a non-default project, reopens the file and reads it into a default one.
// Together with the test above this shows that each key is both stored and used: the stored values
// differ from the defaults, so a reader that skips a key leaves a visible difference.
TEST(ProjectSections, EverySectionReadsBackWhatWasWritten)
{
    for (const SectionCase& c : sectionCases()) {
        SCOPED_TRACE(c.section);
        // Each seed runs with its own file, manager and project, so nothing stored for seed 1 can
        // help the read for seed 2.
        for (int seed : {1, 2}) {
            Scratch file;
            MarvolenProjectManager manager;
            const MarvolenProject written = SectionTest::nonDefaultProject(seed);
            (manager.*c.write)(file.ini(), written);
            // Reopening between the write and the read makes this a check of what was stored, not
            // of settings still held from the write.
            file.reopen();
            // Starts from defaults on purpose: a value that matches the written project can then
            // only have come from the file.
            MarvolenProject read;
            read.general = written.general;  // the Vessel reader looks at the survey type
            (manager.*c.read)(file.ini(), read);
            EXPECT_TRUE(c.equal(written, read)) << "seed " << seed;
            // Keeps the check above from passing for nothing. If the comparison accepted any two
            // projects, or the seeded project equalled a default one in this section, this line
            // would fail.
            EXPECT_FALSE(c.equal(MarvolenProject{}, read));
        }
    }
}

// Reads each section from a file with no keys into a project full of other values. Only a reader
// that assigns each of its fields, key or no key, ends up equal to the expected project.
TEST(ProjectSections, AbsentKeysResetFieldsToTheirDefaults)
{
    // A reader never keeps what a field held before.
    for (const SectionCase& c : sectionCases()) {
        SCOPED_TRACE(c.section);
        Scratch file;
        MarvolenProjectManager manager;
        // A default project would not do here: a field that the reader leaves alone would already
        // hold its default and the mistake would not show.
        MarvolenProject project = SectionTest::nonDefaultProject(1);
        (manager.*c.read)(file.ini(), project);
        MarvolenProject expected;
        // A default vessel has two sources, as its row in the table shows, yet an empty file reads
        // back with none. The expected vessel therefore has to be changed before the comparison;
        // default construction and reading an empty section are not the same thing for this part.
        if (std::string(c.section) == "VESSEL") {
            // Without either streamer form the list is rebuilt from the older
            // keys' defaults: no sources, no streamers.
            expected.vessel.sources.clear();
            expected.vessel.setStreamerDefaults(0, 1, 0, 100.0, 0.0);
        }
        // Absent dates are read as the current day, which a default-constructed project need not
        // hold. Copying them into the expected project takes them out of the comparison, so that
        // the other header fields can still be compared as a whole, and the start date is then
        // checked by itself.
        if (std::string(c.section) == "PX_HEADER") {
            expected.info.start_date = project.info.start_date;
            expected.info.issue_date = project.info.issue_date;
            EXPECT_EQ(project.info.start_date, Utils::today());
        }
        EXPECT_TRUE(c.equal(expected, project));
    }
}

TEST(ProjectSections, VersionTwoUsesPrefixedSectionNames)
{
    // The names are written out in full rather than made from the table with a prefix, so the
    // expected text does not depend on any naming code. A new section needs a line here as well as
    // a row in sectionCases().
    const std::vector<std::pair<Writer, std::string>> cases{
        {&MarvolenProjectManager::writeGeodetic, "2_GEODETIC"},
        {&MarvolenProjectManager::writeBinningGrid, "2_BINNING_GRID"},
        {&MarvolenProjectManager::writeVessel, "2_VESSEL"},
        {&MarvolenProjectManager::writeGeometry, "2_GEOMETRY"},
        {&MarvolenProjectManager::writeOBN, "2_OBN"},
        {&MarvolenProjectManager::writeShotPoints, "2_SHOT_POINTS"},
        {&MarvolenProjectManager::writeSurveyOffset, "2_SURVEY_OFFSET"},
        {&MarvolenProjectManager::writeLineName, "2_LINE_NAME"},
        {&MarvolenProjectManager::writePxHeader, "2_PX_HEADER"},
        {&MarvolenProjectManager::writeGeneralInfo, "2_GENERAL_INFO"},
        {&MarvolenProjectManager::writeImport, "2_IMPORT"},
        {&MarvolenProjectManager::writeOutput, "2_OUTPUT"},
        {&MarvolenProjectManager::writeMap, "2_MAP"},
        {&MarvolenProjectManager::writePlotEdit, "2_PLOTEDIT"},
        // The plot-layer block is shared by all versions.
        {&MarvolenProjectManager::writePlotLayers, "PLOT_LAYER"},
    };
    for (const auto& [write, section] : cases) {
        Scratch file;
        MarvolenProjectManager manager;
        // The version set on the manager decides the section name. The project passed below is a
        // plain default one whose own version field is not touched, so the call must come before
        // the write.
        manager.setCurrentVersion(2);
        (manager.*write)(file.ini(), MarvolenProject{});
        EXPECT_EQ(file.sections(), std::vector<std::string>{section});
    }
}

// Puts line breaks, section headers and key=value text into free texts of several sections, then
// checks the file from two sides: its structure must be that of a normal project, and the texts
// must come back unchanged.
TEST(ProjectSections, LineBreaksInFreeTextsAddNoKeyOrSection)
{
    // Texts that a user types could otherwise end the line early and start
    // a key or section of their own.
    Scratch file;
    // One manager and one file take all sections here, unlike in the tests above, because a
    // broken-up text could just as well land in a section that another writer fills.
    MarvolenProjectManager manager;
    MarvolenProject written;
    // Stored as it stands, this would become three lines: crs_id_1=A, a second [GEODETIC] header
    // and selected_crs_code=4326, which a reader could take for the project's real code.
    written.geodetic.crs_id_1 = "A\n[GEODETIC]\nselected_crs_code=4326";
    // The Windows form of a line break, with both characters. Split up, it would leave the name as
    // "L" followed by a second name key in the same section.
    written.line_name.name = "L\r\nname=other";
    written.info.client = "Client\n[PX_HEADER_2]";
    // The second line has no break in it. It starts with a real backslash, which a reader that
    // undoes escapes could mistake for one of its own, so it checks that such text is kept apart
    // from escaped text.
    written.info.header_client_comment = {"one\ntwo=2", "\\:escaped"};
    // Both texts of the entry carry a break. A stray InfoCount=5 would matter more than most keys,
    // as it is the key that holds the number of entries.
    written.info.general_info = {{"T\n[MAP]", "text\r\nInfoCount=5\r\n"}};
    written.output.report_header = "Header\nroot_file_name=x";
    // The same idea with a list count inside a path: the file must still hold one graphics file,
    // not nine.
    written.graphics.graphics_files = {{"/maps/a\nGraphicsFileCount=9.dxf", 1, true, true}};
    written.geometry.polyfile_parms.Format = "F\n[GEOMETRY]\npolyfile_parms_data_file_path=/etc/passwd";
    for (const SectionCase& c : sectionCases())
        (manager.*c.write)(file.ini(), written);
    file.reopen();

    // Adds up the keys of the known sections and compares the sum with the default one plus the
    // list entries set above, 2 + 2 + 4 = 8 keys more. Any key that a text managed to add to one
    // of these sections makes the sum too large.
    std::size_t keyCount = 0;
    for (const SectionCase& c : sectionCases())
        keyCount += file.keys(c.section).size();
    std::size_t defaultKeyCount = 0;
    for (const SectionCase& c : sectionCases())
        defaultKeyCount += c.defaultKeys.size();
    // The two comment lines, one General Info entry of two keys and one
    // graphics file of four.
    EXPECT_EQ(keyCount, defaultKeyCount + 2 + 2 + 4);
    // Completes the key count, which looks only into known sections. A text that opened a section
    // of its own, such as [PX_HEADER_2], would add nothing to that sum but would make this list
    // longer.
    EXPECT_EQ(file.sections().size(), sectionCases().size());

    // All sections are read into one project, so a value that ended up under the wrong section
    // would show in the comparisons below.
    MarvolenProject read;
    for (const SectionCase& c : sectionCases())
        (manager.*c.read)(file.ini(), read);
    // The texts must be equal down to their line breaks, so a writer that simply dropped or
    // replaced them would pass the structure checks and fail here. These comparisons also catch a
    // repeated key that changes a value without adding to the key count.
    EXPECT_EQ(read.geodetic, written.geodetic);
    EXPECT_EQ(read.line_name, written.line_name);
    EXPECT_EQ(read.info.client, written.info.client);
    EXPECT_EQ(read.info.header_client_comment, written.info.header_client_comment);
    EXPECT_EQ(read.info.general_info, written.info.general_info);
    EXPECT_EQ(read.output.report_header, written.output.report_header);
    EXPECT_EQ(read.graphics, written.graphics);
    EXPECT_EQ(read.geometry.polyfile_parms, written.geometry.polyfile_parms);
}

// Paths written on Windows are read as they stand, separators and all.
TEST(ProjectSections, PathsAreReadAsWritten)
{
    // The keys are set directly instead of through the writers, so this tests the readers with
    // plain paths as another system may have stored them. Several names are chosen so that
    // decoding backslashes would ruin them: \reef.shp holds \r and \nodes.csv holds \n.
    Scratch file;
    file.set("GEOMETRY", "polyfile_parms_data_file_path", "C:\\Jobs\\North\\survey.txt");
    // A list is stored as a count key plus entry keys with the index inside, so entry 0 goes
    // together with a count of 1.
    file.set("GEOMETRY", "excl_polyfile_parms_count", "1");
    file.set("GEOMETRY", "excl_polyfile_parms_0_data_file_path", "D:\\excl\\reef.shp");
    file.set("OBN", "receiver_file_parms_count", "1");
    // A network path. The four backslashes in the source stand for the two at the start of the
    // value, and both must survive; treating a pair as one escaped backslash would leave a
    // different path.
    file.set("OBN", "receiver_file_parms_0_data_file_path", "\\\\server\\share\\nodes.csv");
    file.set("IMPORT", "GraphicsFileCount", "1");
    file.set("IMPORT", "GraphicsFile_path_0", "C:\\maps\\coast.shp");
    file.set("OUTPUT", "logo_file_path_1", "C:\\logos\\a.png");
    // Forward slashes and a space within the name, which has to be kept as part of the value.
    file.set("OUTPUT", "logo_file_path_2", "/home/user/logo b.png");

    MarvolenProjectManager manager;
    MarvolenProject project;
    manager.readGeometry(file.ini(), project);
    manager.readOBN(file.ini(), project);
    manager.readImport(file.ini(), project);
    manager.readOutput(file.ini(), project);
    EXPECT_EQ(project.geometry.polyfile_parms.DataFilePath, "C:\\Jobs\\North\\survey.txt");
    // ASSERT rather than EXPECT, because the next line indexes the list: with an empty list the
    // test has to stop here instead of reading past the end.
    ASSERT_EQ(project.geometry.excl_polyfile_parms.size(), 1u);
    EXPECT_EQ(project.geometry.excl_polyfile_parms[0].DataFilePath, "D:\\excl\\reef.shp");
    ASSERT_EQ(project.obn.receiver_file_parms.size(), 1u);
    EXPECT_EQ(project.obn.receiver_file_parms[0].DataFilePath, "\\\\server\\share\\nodes.csv");
    ASSERT_EQ(project.graphics.graphics_files.size(), 1u);
    EXPECT_EQ(project.graphics.graphics_files[0].path, "C:\\maps\\coast.shp");
    EXPECT_EQ(project.output.logo_file_path_1, "C:\\logos\\a.png");
    EXPECT_EQ(project.output.logo_file_path_2, "/home/user/logo b.png");

    // The shapefile's companion files are found from the read path.
    std::vector<std::string> files;
    // Entry 1 is expected to be the .shx companion, with the folder kept and only the extension
    // changed. at() throws on a list that is too short, which the framework reports as a failure
    // of this test.
    project.graphics.collectFiles(files);
    EXPECT_EQ(files.at(1), "C:\\maps\\coast.shx");
}

}  // namespace
