/*
 * Checks the parameter groups in memory: the values a new group starts with, what the vessel
 * derives from its lists, which differences count in an equality test, and which files a
 * description names. No project is saved or opened here, so a failure points to the groups
 * themselves. Tests that save and load rest on these rules, since they compare whole projects and
 * a field left out of its group's equality would be lost without notice.
 */
#include "project/ProjectParms.h"

#include "foundation/DateTimeUtils.h"
#include "project/ShapefileFiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

using Strings = std::vector<std::string>;

// The default sources stand 25 either side of the centre, which agrees with the separation of 50.
// The one streamer has no receivers, hence the zero length and total.
TEST(VesselParms, DefaultVessel)
{
    const VesselParms v;
    ASSERT_EQ(v.numSources(), 2);
    EXPECT_EQ(v.sources[0], SourceDefinition(1, 25.0, 0.0));
    EXPECT_EQ(v.sources[1], SourceDefinition(2, -25.0, 0.0));
    ASSERT_EQ(v.numStreamers(), 1);
    EXPECT_EQ(v.streamers[0], StreamerDefinition(1, 0, 0.0, 0.0));
    EXPECT_EQ(v.dflt_source_sep, 50);
    EXPECT_EQ(v.streamer_sep, 100.0);
    EXPECT_EQ(v.layback(), 0.0);
    EXPECT_EQ(v.maxStreamerLength(), 0.0);
    EXPECT_EQ(v.totalReceivers(), 0);
}

TEST(VesselParms, SourceDefaults)
{
    VesselParms v;
    // A count of zero empties the list, the two default sources included, and the mean Y of an
    // empty list is 0.
    v.setSourceDefaults(0, 1, 50.0, 0.0);
    EXPECT_TRUE(v.sources.empty());
    EXPECT_EQ(v.meanSourceY(), 0.0);

    // The first source gets (n - 1) / 2 times the separation and each next one a full separation
    // less, so three at 25 stand at 25, 0 and -25. Ids count up from the start id.
    v.setSourceDefaults(3, 10, 25.0, -7.5);
    ASSERT_EQ(v.numSources(), 3);
    EXPECT_EQ(v.sources[0], SourceDefinition(10, 25.0, -7.5));
    EXPECT_EQ(v.sources[1], SourceDefinition(11, 0.0, -7.5));
    EXPECT_EQ(v.sources[2], SourceDefinition(12, -25.0, -7.5));
    EXPECT_EQ(v.dflt_num_sources, 3);
    EXPECT_EQ(v.dflt_source_start_id, 10);
    EXPECT_EQ(v.dflt_source_Y_offset, -7.5);

    // The stored separation is truncated, the offsets use the exact value.
    v.setSourceDefaults(2, 1, 49.9, 0.0);
    EXPECT_EQ(v.dflt_source_sep, 49);
    EXPECT_DOUBLE_EQ(v.sources[0].X, 24.95);
    // Truncation goes towards zero, so -12.7 is stored as -12 and not -13. A negative separation
    // mirrors the row: the first source is at -12.7 / 2.
    v.setSourceDefaults(2, 1, -12.7, 0.0);
    EXPECT_EQ(v.dflt_source_sep, -12);
    EXPECT_DOUBLE_EQ(v.sources[0].X, -6.35);
    v.setSourceDefaults(1, 1, 1e30, 0.0);
    EXPECT_EQ(v.sources[0].X, 0.0);
}

TEST(VesselParms, StreamerDefaultsAndDerivedValues)
{
    VesselParms v;
    v.setSourceDefaults(2, 1, 50.0, -200.0);
    // Puts the mean source Y at (-200 - 300) / 2 = -250; the layback below is that minus the
    // streamers' Y, -250 + 350 = 100.
    v.sources[1].Y = -300.0;
    v.setStreamerDefaults(4, 5, 480, 75.0, -350.0);
    ASSERT_EQ(v.numStreamers(), 4);
    EXPECT_EQ(v.streamers[0], StreamerDefinition(5, 480, 112.5, -350.0));
    EXPECT_EQ(v.streamers[3], StreamerDefinition(8, 480, -112.5, -350.0));
    EXPECT_EQ(v.streamer_sep, 75.0);
    EXPECT_EQ(v.dflt_num_rx_per_streamer, 480);

    // Shortening one streamer lowers the receiver total to 1840 but not the maximum length, which
    // is still 480 * 12.5 = 6000.
    v.streamers[1].num_rx = 400;
    v.rx_interval = 12.5;
    EXPECT_EQ(v.maxStreamerLength(), 6000.0);
    EXPECT_EQ(v.totalReceivers(), 480 * 3 + 400);
    EXPECT_EQ(v.meanSourceY(), -250.0);
    EXPECT_EQ(v.layback(), 100.0);

    // Setting the field moves nothing by itself; spreadStreamers applies it, and the first of four
    // lands at 1.5 * 10 = 15.
    v.streamer_sep = 10.0;
    v.spreadStreamers();
    EXPECT_EQ(v.streamers[0].X, 15.0);
    EXPECT_EQ(v.streamers[3].X, -15.0);
}

TEST(VesselParms, TextsAndEquality)
{
    // Neither text rounds up: 1.005 is held as slightly less than that and gives 1.00, and 0.125
    // is an exact tie that goes to the even digit, 0.12.
    EXPECT_EQ(SourceDefinition(2, -25.0, 1.005).text(), "2: X=-25.00, Y=1.00");
    EXPECT_EQ(StreamerDefinition(1, 480, 0.125, -350.0).text(), "1: Num rx=480, X=0.12, Y=-350.00");

    const VesselParms a;
    VesselParms b;
    EXPECT_EQ(a, b);
    // Vessel values are compared exactly, unlike some of the bin grid's, so even 1e-12 makes a
    // difference.
    b.sources[1].Y = 1e-12;
    EXPECT_NE(a, b);
    VesselParms c;
    c.streamers.push_back(StreamerDefinition());
    EXPECT_NE(a, c);
}

// A stored default that changes here also changes the default project that the golden test
// compares byte for byte, so both have to be updated together.
TEST(ParameterGroups, Defaults)
{
    const GeneralParms general;
    EXPECT_EQ(general.survey_type, 0);
    EXPECT_EQ(general.version_description, "Initial version");

    const BinGridParms grid;
    EXPECT_EQ(grid.bin_wid, 0.0);
    EXPECT_EQ(grid.bin_len, 6.25);
    EXPECT_EQ(grid.origin_coords_type, 1);

    const GeometryParms geometry;
    EXPECT_EQ(geometry.polyfile_parms.Type, 1);
    EXPECT_EQ(geometry.linefile_parms.Type, 2);
    EXPECT_EQ(geometry.min_segment_gap, 500.0);

    const OBNParms obn;
    EXPECT_EQ(obn.source_poly_file_parms.Type, 1);
    EXPECT_EQ(obn.source_poly_file_hires_parms.Type, 1);
    EXPECT_TRUE(obn.receiver_file_parms.empty());
    // With no receiver file the first-node values fall back to 0, 100 and 0. The 100 is not a
    // row's own default, which is 0 further down.
    EXPECT_EQ(obn.firstNodeLineDirection(), 0.0);
    EXPECT_EQ(obn.firstNodeAlongLineInterval(), 100.0);
    EXPECT_EQ(obn.firstNodeAcrossLineInterval(), 0.0);

    const OBNReceiverFileParms receivers;
    EXPECT_EQ(receivers.Type, 1);
    EXPECT_TRUE(receivers.WithLineNames);
    EXPECT_TRUE(receivers.WithPointNumbers);
    // A new row: no node steps yet, drawn in white.
    EXPECT_EQ(receivers.node_line_direction, 0.0);
    EXPECT_EQ(receivers.node_alongline_interval, 0.0);
    EXPECT_EQ(receivers.node_acrossline_interval, 0.0);
    EXPECT_EQ(receivers.node_alongline_adjacent_offset, 0.0);
    EXPECT_TRUE(receivers.plot);
    EXPECT_EQ(receivers.plot_colour, 16777215u);

    const PreplotPolygonParms polygon;
    EXPECT_EQ(polygon.Type, 0);
    EXPECT_EQ(polygon.type, -1);
    EXPECT_EQ(polygon.target, -1);
    EXPECT_EQ(polygon.plot_colour, 8388736u);

    const ShotPointParms sp;
    EXPECT_EQ(sp.instrument_code_src, 'A');
    EXPECT_EQ(sp.instrument_code_rcvr, 'R');
    EXPECT_EQ(sp.shooting_point, 4);
    EXPECT_EQ(sp.interval, 12.5);

    const OutputParms output;
    EXPECT_EQ(output.cmp_line_file_name_suffix, "CMP");
    EXPECT_TRUE(output.output_to_version_folder);
    EXPECT_FALSE(output.output_shapefile_polylineM_cmp);

    const MapParms map;
    EXPECT_EQ(map.size, 10);
    EXPECT_EQ(map.coastlines_auto_limit_border_deg, 5);

    const PlotEditParms edit;
    EXPECT_EQ(edit.obn_node_detour_turn_radius, 100.0);
    EXPECT_EQ(edit.infill_lines_separation, 100.0);

    const PlotLayerFlags flags;
    EXPECT_TRUE(flags.lines_sail);
    EXPECT_FALSE(flags.lines_cmp);
    EXPECT_FALSE(flags.coastlines);
    EXPECT_FALSE(flags.obn_nodes_orig);
    EXPECT_TRUE(flags.user_content_expanded);
}

TEST(ParameterGroups, HeaderDatesAreTodayAtMidnight)
{
    const InfoHeader header;
    EXPECT_EQ(header.start_date, Utils::today());
    EXPECT_EQ(header.issue_date, Utils::today());
    EXPECT_EQ(header.start_date, std::floor(header.start_date));

    InfoParms a;
    InfoParms b;
    // A group made on another day is unequal for its dates alone, so a test that compares saved
    // bytes or whole projects has to fix them.
    b.start_date -= 1.0;  // constructed on another day
    EXPECT_NE(a, b);
}

// Each change must make its group unequal to the default group; the
// exceptions compare within 1e-9 or are not compared at all.
template <class Group>
void expectUnequalAfterEach(const std::vector<std::pair<const char*, std::function<void(Group&)>>>& changes)
{
    // Each change is made to a new group, so it has to cause the inequality alone and cannot be
    // covered by an earlier one.
    for (const auto& [name, change] : changes) {
        Group changed;
        change(changed);
        EXPECT_NE(changed, Group{}) << name;
    }
}

TEST(ParameterGroups, EqualityRules)
{
    GeneralParms general;
    general.version_description = "initial version";
    EXPECT_NE(general, GeneralParms{});

    BinGridParms grid;
    // Both are below 1e-9 and are ignored. i_max has no such margin: the same 1e-10 is enough
    // there to make the grids differ.
    grid.origin_E = 1e-10;
    grid.orientation = 5e-10;
    EXPECT_EQ(grid, BinGridParms{});
    grid.i_max = 1e-10;
    EXPECT_NE(grid, BinGridParms{});
    // The group type has to be spelled out, because the compiler cannot deduce it from lambdas in
    // braces. i_0 is moved by 2e-9, just past the margin.
    expectUnequalAfterEach<BinGridParms>({
        {"i_0", [](BinGridParms& g) { g.i_0 = 2e-9; }},
        {"bin_len", [](BinGridParms& g) { g.bin_len = 6.26; }},
        {"j_max", [](BinGridParms& g) { g.j_max = 1.0; }},
        {"polygon_alignment", [](BinGridParms& g) { g.polygon_alignment = 1; }},
        {"auto_grid_orientation", [](BinGridParms& g) { g.auto_grid_orientation = true; }},
    });

    MapParms map;
    map.sp_modulus_interval = true;
    EXPECT_NE(map, MapParms{});
    expectUnequalAfterEach<MapParms>({
        {"coastline_limits", [](MapParms& m) { m.coastline_limits.Nmax = 1.0; }},
        {"coastlines_auto_limit_border_deg", [](MapParms& m) { m.coastlines_auto_limit_border_deg = 6; }},
        {"layer_ff_polygon", [](MapParms& m) { m.layer_ff_polygon = true; }},
    });

    OutputParms output;
    output.output_report_txt = false;
    EXPECT_NE(output, OutputParms{});
    // These two fields are not part of equality, so comparing two groups cannot show whether they
    // were kept.
    OutputParms runOnly;
    runOnly.output_folder = "/tmp/run";
    runOnly.output_to_version_folder = false;
    EXPECT_EQ(runOnly, OutputParms{});
    expectUnequalAfterEach<OutputParms>({
        {"output_shapefile_polylineM_cmp", [](OutputParms& o) { o.output_shapefile_polylineM_cmp = true; }},
        {"output_seisintel", [](OutputParms& o) { o.output_seisintel = true; }},
        {"root_file_name", [](OutputParms& o) { o.root_file_name = "x"; }},
    });

    expectUnequalAfterEach<OBNParms>({
        {"receiver_file_parms", [](OBNParms& o) { o.receiver_file_parms.emplace_back(); }},
        {"excl_polyfile_parms_obn", [](OBNParms& o) { o.excl_polyfile_parms_obn.emplace_back(); }},
        {"source_poly_file_hires_parms", [](OBNParms& o) { o.source_poly_file_hires_parms.Delimiter = ";"; }},
        {"remove_colocated_nodes_dist", [](OBNParms& o) { o.remove_colocated_nodes_dist = 1.5; }},
    });
    expectUnequalAfterEach<GeometryParms>({
        {"segment_direction_nodes", [](GeometryParms& g) { g.segment_direction_nodes = {1}; }},
        {"polyfile_parms", [](GeometryParms& g) { g.polyfile_parms.SHPDBSPField = "sp"; }},
        {"excl_polyfile_parms", [](GeometryParms& g) { g.excl_polyfile_parms.emplace_back(); }},
    });
    expectUnequalAfterEach<PreplotPolygonParms>({
        {"file", [](PreplotPolygonParms& p) { p.DataFilePath = "a.txt"; }},
        {"excl_dist", [](PreplotPolygonParms& p) { p.excl_dist = 0.5; }},
        {"plot_colour", [](PreplotPolygonParms& p) { p.plot_colour = 0; }},
    });
    expectUnequalAfterEach<InfoParms>({
        {"clock_time", [](InfoParms& i) { i.clock_time = "UTC"; }},
        {"general_info", [](InfoParms& i) { i.general_info.push_back({"t", ""}); }},
        {"header_client_comment", [](InfoParms& i) { i.header_client_comment = {""}; }},
    });
    expectUnequalAfterEach<GraphicsParms>({
        {"report_plot", [](GraphicsParms& g) { g.graphics_files = {GraphicsFileInfo("a", 16777215, true, false)}; }},
    });

    PlotLayerFlags flags;
    flags.sp_connect = true;
    EXPECT_TRUE(flags != PlotLayerFlags{});
}

TEST(ParameterGroups, RecordTypeCodeAndMapLayers)
{
    // Types 0 to 3 have a letter; the numbers tried outside that range, -1 included, give a blank
    // rather than an error.
    const std::vector<std::pair<std::int32_t, char>> codes = {{0, 'C'}, {1, 'S'}, {2, 'V'}, {3, 'Z'}, {4, ' '},
                                                              {7, ' '}, {-1, ' '}};
    for (const auto& [type, code] : codes) {
        ShotPointParms sp;
        sp.record_type = type;
        EXPECT_EQ(sp.recordTypeCode(), code) << type;
    }

    MapParms map;
    EXPECT_TRUE(map.hasAnyLayer());
    // With these four off, the default map has no layer left. The two separate_ switches set
    // afterwards do not count as layers of their own.
    map.layer_sail_lines = false;
    map.layer_geog_graticule = false;
    map.layer_proj_graticule = false;
    map.layer_info = false;
    EXPECT_FALSE(map.hasAnyLayer());
    map.separate_sail_lines = true;
    map.separate_sail_line_shots = true;
    EXPECT_FALSE(map.hasAnyLayer());
    map.layer_ff_polygon = true;
    EXPECT_TRUE(map.hasAnyLayer());
}

TEST(ProjectFileLists, DuplicatesAndShapefileCompanions)
{
    // Comparison is case-sensitive, the first of equal texts stays and the order is kept.
    Strings texts = {"A", "B", "a", "A", "B"};
    Domain::removeDuplicateStrings(texts);
    EXPECT_EQ(texts, (Strings{"A", "B", "a"}));

    GraphicsParms graphics;
    // The four companion names are made from the path alone, so none of these files has to exist;
    // the .dxf is listed by itself.
    graphics.graphics_files = {GraphicsFileInfo("coast.shp", 0, true, true), GraphicsFileInfo("site.dxf", 0, true, true)};
    Strings paths;
    graphics.collectFiles(paths);
    EXPECT_EQ(paths, (Strings{"coast.shp", "coast.shx", "coast.dbf", "coast.prj", "coast.cpg", "site.dxf"}));

    paths.clear();
    // The given path stays as written, capitals too, and the companions get lower-case extensions.
    // A dot in a folder name does not start an extension: Data.2024 stays whole here, and data.d
    // does in the next case, where the file name has no extension.
    App::Shapefiles::appendShapefileFiles("C:\\Data.2024\\area.SHP", paths);
    EXPECT_EQ(paths, (Strings{"C:\\Data.2024\\area.SHP", "C:\\Data.2024\\area.shx", "C:\\Data.2024\\area.dbf",
                              "C:\\Data.2024\\area.prj", "C:\\Data.2024\\area.cpg"}));
    paths.clear();
    App::Shapefiles::appendShapefileFiles("/data.d/area", paths);
    EXPECT_EQ(paths[1], "/data.d/area.shx");
}

TEST(ExdatParms, SetCollectAndCompare)
{
    Domain::ExdatParms e;
    EXPECT_FALSE(e.isSet());
    EXPECT_EQ(e.Delimiter, ",");
    EXPECT_EQ(e.StartRecord, 1);
    EXPECT_TRUE(e.PolylineEndpointsOnly);
    EXPECT_EQ(e.SHPDBLineNameField, "LineName");
    Strings paths;
    e.collectFiles(paths);
    EXPECT_TRUE(paths.empty());

    e.DataFilePath = "/data/lines.txt";
    // collectFiles appends, so the second call leaves the first result in place. Only the .shp
    // path brings companions.
    e.collectFiles(paths);
    e.DataFilePath = "/data/area.shp";
    e.collectFiles(paths);
    EXPECT_EQ(paths, (Strings{"/data/lines.txt", "/data/area.shp", "/data/area.shx", "/data/area.dbf",
                              "/data/area.prj", "/data/area.cpg"}));

    Domain::ExdatParms a;
    Domain::ExdatParms b;
    // Decimals is not compared, so b still equals a; the field name changed after it is what makes
    // them differ.
    b.Decimals = 3;
    EXPECT_EQ(a, b);
    b.SHPDBFSPField = "fsp";
    EXPECT_NE(a, b);
    Domain::ExdatParms c;
    c.WithPointNumbers = true;
    EXPECT_NE(a, c);
}

}  // namespace
