// The Import, Output, Map and PlotEdit sections and the plot-layer block.

#include "ProjectFileTestSupport.h"

#include <gtest/gtest.h>

namespace {

using SectionTest::Scratch;

TEST(ImportSection, GraphicsFileKeysAndMissingEntryKeys)
{
    Scratch file;
    MarvolenProject project;
    // The values are the path, the colour, the plot flag and the report flag. The two flags
    // differ, so a swap between their keys would show after the read.
    project.graphics.graphics_files = {{"/maps/coast.shp", 255, false, true}};
    MarvolenProjectManager manager;
    manager.writeImport(file.ini(), project);
    EXPECT_EQ(file.keys("IMPORT"), (std::vector<std::string>{"GraphicsFileCount", "GraphicsFile_path_0",
                                                              "GraphicsFile_colour_0", "GraphicsFile_plot_0",
                                                              "GraphicsFile_report_plot_0"}));
    EXPECT_EQ(file.get("IMPORT", "GraphicsFile_colour_0"), "255");

    // A count of 2 with only the path of entry 1: its other keys default.
    file.set("IMPORT", "GraphicsFileCount", "2");
    file.set("IMPORT", "GraphicsFile_path_1", "/maps/site.dxf");
    file.reopen();
    MarvolenProject read;
    manager.readImport(file.ini(), read);
    ASSERT_EQ(read.graphics.graphics_files.size(), 2u);
    EXPECT_EQ(read.graphics.graphics_files[0], project.graphics.graphics_files[0]);
    // Colour 16777215 and both flags on are the defaults for an entry that has just its path.
    EXPECT_EQ(read.graphics.graphics_files[1], (GraphicsFileInfo{"/maps/site.dxf", 16777215, true, true}));
}

TEST(ImportSection, ShorterListAndForgedCount)
{
    Scratch file;
    MarvolenProject project;
    project.graphics.graphics_files = {{"/a", 1, true, true}, {"/b", 2, true, true}, {"/c", 3, true, true}};
    MarvolenProjectManager manager;
    manager.writeImport(file.ini(), project);
    // The same project takes both reads from this file and the one from lone, so the sizes 3, 1
    // and 2 are right only if each read replaces the list instead of adding to it.
    MarvolenProject read;

    // A count far beyond the entries present stops at the first gap.
    file.set("IMPORT", "GraphicsFileCount", "2147483647");
    manager.readImport(file.ini(), read);
    EXPECT_EQ(read.graphics.graphics_files.size(), 3u);

    // A shorter list leaves none of the old entries in the file.
    project.graphics.graphics_files.resize(1);
    manager.writeImport(file.ini(), project);
    EXPECT_EQ(file.get("IMPORT", "GraphicsFileCount"), "1");
    EXPECT_EQ(file.get("IMPORT", "GraphicsFile_path_2"), "<absent>");
    EXPECT_EQ(file.get("IMPORT", "GraphicsFile_plot_1"), "<absent>");
    manager.readImport(file.ini(), read);
    EXPECT_EQ(read.graphics, project.graphics);

    // Below that, an entry without keys is a default one.
    Scratch lone;
    // A count of 2 is taken at its word even though entry 1 has no keys, so the list gets a
    // default entry with an empty path. The huge count above is cut at the gap instead.
    lone.set("IMPORT", "GraphicsFileCount", "2");
    lone.set("IMPORT", "GraphicsFile_path_0", "/a");
    manager.readImport(lone.ini(), read);
    ASSERT_EQ(read.graphics.graphics_files.size(), 2u);
    EXPECT_EQ(read.graphics.graphics_files[0].path, "/a");
    EXPECT_EQ(read.graphics.graphics_files[1], GraphicsFileInfo("", 16777215, true, true));
}

TEST(OutputSection, MissingSectionReadsTheDefaults)
{
    Scratch file;
    // Starting from a project full of other values makes the read prove that it resets each stored
    // field, not merely that a new project has the defaults.
    MarvolenProject project = SectionTest::nonDefaultProject(1);
    project.output.output_folder = "/run/folder";
    project.output.output_to_version_folder = false;
    MarvolenProjectManager().readOutput(file.ini(), project);
    EXPECT_EQ(project.output.cmp_line_file_name_suffix, "CMP");
    EXPECT_EQ(project.output.sail_line_file_name_suffix, "");
    // This holds although output_folder still has the run's value, so the comparison of output
    // values leaves that field out; the folder therefore needs its own check below.
    EXPECT_EQ(project.output, OutputParms{});
    EXPECT_FALSE(project.output.output_shapefile_polylineM_cmp);
    EXPECT_FALSE(project.output.legs_as_separate_lines_in_polylineM_cmp);
    EXPECT_FALSE(project.output.output_shapefile_pointM_cmp);
    // The run's folder has no key and stays as it was.
    EXPECT_EQ(project.output.output_folder, "/run/folder");
    EXPECT_FALSE(project.output.output_to_version_folder);
}

TEST(OutputSection, CmpLineShapefileSwitchesAreStored)
{
    Scratch file;
    MarvolenProject project;
    project.output.output_shapefile_polylineM_cmp = true;
    project.output.output_shapefile_pointM_cmp = true;
    // Set so that the missing key in the file means the writer leaves the folder out, not that
    // there was nothing to write.
    project.output.output_folder = "/run/folder";
    MarvolenProjectManager manager;
    manager.writeOutput(file.ini(), project);
    EXPECT_EQ(file.get("OUTPUT", "output_shapefile_polylineM_cmp"), "1");
    // A switch that is off is written as 0 and not omitted.
    EXPECT_EQ(file.get("OUTPUT", "legs_as_separate_lines_in_polylineM_cmp"), "0");
    EXPECT_EQ(file.get("OUTPUT", "output_shapefile_pointM_cmp"), "1");
    EXPECT_FALSE(file.has("OUTPUT", "output_folder"));
    EXPECT_FALSE(file.has("OUTPUT", "output_to_version_folder"));

    file.reopen();
    MarvolenProject read;
    manager.readOutput(file.ini(), read);
    EXPECT_TRUE(read.output.output_shapefile_polylineM_cmp);
    EXPECT_FALSE(read.output.legs_as_separate_lines_in_polylineM_cmp);
    EXPECT_TRUE(read.output.output_shapefile_pointM_cmp);
    EXPECT_EQ(read.output.output_folder, "");
}

TEST(MapSection, CoastlineBorderIsWholeDegreesWrittenAsAFloat)
{
    Scratch file;
    MarvolenProjectManager manager;
    manager.writeMap(file.ini(), MarvolenProject{});
    EXPECT_EQ(file.get("MAP", "coastlines_auto_limit_border_deg"), "5.000000");

    // The fraction is cut towards zero: 7.9 gives 7 and -2.5 gives -2. Text that is not a number
    // gives 0, but an empty value gives the default 5.
    const std::vector<std::pair<std::string, std::int32_t>> cases{{"7.9", 7}, {"-2.5", -2}, {"x", 0}, {"", 5}};
    for (const auto& [text, expected] : cases) {
        file.set("MAP", "coastlines_auto_limit_border_deg", text);
        MarvolenProject project;
        // 99 is none of the expected results, so a read that leaves the field alone fails in each
        // case.
        project.map.coastlines_auto_limit_border_deg = 99;
        manager.readMap(file.ini(), project);
        EXPECT_EQ(project.map.coastlines_auto_limit_border_deg, expected) << text;
    }
    // A key that is absent is a separate case from one that is empty; both end at 5.
    Scratch absent;
    MarvolenProject project;
    project.map.coastlines_auto_limit_border_deg = 99;
    manager.readMap(absent.ini(), project);
    EXPECT_EQ(project.map.coastlines_auto_limit_border_deg, 5);
}

TEST(MapSection, CoastlineLimitsInTheirKeyOrder)
{
    Scratch file;
    MarvolenProject project;
    // Four different numbers, so a swap of latitude with longitude, or of minimum with maximum,
    // would show in the keys: 1 and 2 must land in min_lon and max_lon, 50 and 60 in min_lat and
    // max_lat.
    project.map.coastline_limits = {1.0, 2.0, 50.0, 60.0};  // longitudes, then latitudes
    project.map.grid_spacing = 2.5;
    MarvolenProjectManager manager;
    manager.writeMap(file.ini(), project);
    EXPECT_EQ(file.get("MAP", "coastline_limit_max_lat"), "60.000000");
    EXPECT_EQ(file.get("MAP", "coastline_limit_min_lat"), "50.000000");
    EXPECT_EQ(file.get("MAP", "coastline_limit_max_lon"), "2.000000");
    EXPECT_EQ(file.get("MAP", "coastline_limit_min_lon"), "1.000000");
    EXPECT_EQ(file.get("MAP", "grid_spacing"), "2.500000");
    MarvolenProject read;
    manager.readMap(file.ini(), read);
    EXPECT_TRUE(read.map.coastline_limits.equals(project.map.coastline_limits));
}

TEST(PlotEditSection, ThreeDecimalsAndOlderFiles)
{
    Scratch file;
    MarvolenProjectManager manager;
    MarvolenProject project;
    // Stored with three decimals, 12.3456 becomes 12.346.
    project.plot_edit.infill_lines_azimuth_deg = 12.3456;
    manager.writePlotEdit(file.ini(), project);
    EXPECT_EQ(file.get("PLOTEDIT", "obn_node_detour_turn_radius"), "100.000");
    EXPECT_EQ(file.get("PLOTEDIT", "infill_lines_azimuth_deg"), "12.346");

    Scratch older;
    // The file has no PLOTEDIT section, and the project starts with other values, so each of the
    // four must be reset by the read. The two lengths return to 100 and not to 0.
    MarvolenProject read = SectionTest::nonDefaultProject(1);
    manager.readPlotEdit(older.ini(), read);
    EXPECT_EQ(read.plot_edit.obn_node_detour_mode, 0);
    EXPECT_EQ(read.plot_edit.obn_node_detour_turn_radius, 100.0);
    EXPECT_EQ(read.plot_edit.infill_lines_azimuth_deg, 0.0);
    EXPECT_EQ(read.plot_edit.infill_lines_separation, 100.0);
}

TEST(PlotLayerSection, MissingBlockReadsTheDefaults)
{
    Scratch file;
    MarvolenProject project = SectionTest::nonDefaultProject(1);
    // Only a number counts as a flag here: yes does not switch the layer on, and coastlines stays
    // at its default, off.
    file.set("PLOT_LAYER", "coastlines", "yes");  // not a number: the default
    MarvolenProjectManager().readPlotLayers(file.ini(), project);
    // The defaults are not the same for each layer: sail lines start on, while CMP lines and
    // coastlines start off.
    EXPECT_TRUE(project.plot_layers.lines_sail);
    EXPECT_FALSE(project.plot_layers.lines_cmp);
    EXPECT_FALSE(project.plot_layers.coastlines);
    EXPECT_TRUE(project.plot_layers.user_content_expanded);
    EXPECT_EQ(project.plot_layers, PlotLayerFlags{});
}

TEST(PlotLayerSection, SavedAloneOverAnExistingFile)
{
    Scratch file;
    file.set("VERSION", "current_version", "2");
    file.set("2_GENERAL", "survey_type", "1");
    file.set("PLOT_LAYER", "sp", "0");
    // savePlotLayers works on the file named by the project, not on this object, so the prepared
    // sections must be on disk before it is called.
    file.ini().updateFile();

    MarvolenProject project;
    project.project_file_path = file.path();
    project.plot_layers.sp = true;
    project.plot_layers.import_expanded = false;
    MarvolenProjectManager manager;
    // Version 2 is current, yet the block is expected as PLOT_LAYER without the 2_ prefix: the
    // layer flags are kept once for the file and not per version.
    manager.setCurrentVersion(2);
    ASSERT_TRUE(manager.savePlotLayers(project));

    // The save changed the file outside this object, so it has to be loaded again before the
    // checks.
    file.reopen(false);
    // The other sections stay, in their old order, and the existing block is updated in place.
    EXPECT_EQ(file.sections(), (std::vector<std::string>{"VERSION", "2_GENERAL", "PLOT_LAYER"}));
    EXPECT_EQ(file.get("2_GENERAL", "survey_type"), "1");
    // The block held one key before the save; now it is written in full.
    EXPECT_EQ(file.keys("PLOT_LAYER").size(), 56u);
    MarvolenProject read;
    manager.readPlotLayers(file.ini(), read);
    EXPECT_EQ(read.plot_layers, project.plot_layers);
}

TEST(PlotLayerSection, SavedAloneCreatesAMissingFile)
{
    SettingsTest::TempFolder folder;
    MarvolenProject project;
    // Neither new nor sub exists yet, so the save has to create both folders before the file.
    project.project_file_path = folder.path("new/sub/p.mvprj");
    project.plot_layers.coastlines = true;
    ASSERT_TRUE(MarvolenProjectManager().savePlotLayers(project));
    App::IniFile saved;
    std::string error;
    ASSERT_TRUE(saved.loadFromFile(project.project_file_path, error));
    // Saving the layers alone writes just this block: a new file gets no version or general
    // section from it.
    EXPECT_EQ(saved.sectionNames(), std::vector<std::string>{"PLOT_LAYER"});
    EXPECT_EQ(saved.readString("PLOT_LAYER", "coastlines", ""), "1");
}

TEST(PlotLayerSection, SaveAloneReportsAFileThatCannotBeWritten)
{
    SettingsTest::TempFolder folder;
    MarvolenProject project;
    project.project_file_path = folder.path("p.mvprj");
    std::filesystem::create_directory(project.project_file_path);  // a folder where the file should be
    // The failure comes back as false, which is how a caller learns that the layers were not
    // stored.
    EXPECT_FALSE(MarvolenProjectManager().savePlotLayers(project));
}

TEST(PlotLayerSection, ProjectWithoutFileIsNotSaved)
{
    // An empty path would otherwise name the application settings file.
    SettingsTest::TempFolder folder;
    // Points the settings folder into the temporary one, so that a wrong save cannot touch the
    // user's own settings. It must be in place before settingsFilePath is asked for the path.
    SettingsTest::ScopedEnv config("XDG_CONFIG_HOME", folder.path("config"));
    const std::string settings = App::settingsFilePath();
    // Both the existence and the contents are recorded before the call, so creating the settings
    // file would be noticed as well as changing it.
    const bool existed = std::filesystem::exists(settings);
    const std::string before = SettingsTest::bytesOf(settings);
    MarvolenProject project;
    // The project has no path, so the save must refuse with false before it opens anything.
    EXPECT_FALSE(MarvolenProjectManager().savePlotLayers(project));
    EXPECT_EQ(std::filesystem::exists(settings), existed);
    EXPECT_EQ(SettingsTest::bytesOf(settings), before);
}

}  // namespace
