/*
 * Treats MarvolenProject as a plain value: the tests set public fields on a project and check what
 * its queries compute from them. File and folder names derive from project_file_path, with
 * output.output_folder able to redirect the output side, while general.survey_type drives the
 * predicates and the choice of primary input file. Other tests cover the operations on the whole
 * project: rebasing paths, gathering its files, comparing and copying. Each test builds its own
 * objects, so none depends on another having run.
 */
#include "project/MarvolenProject.h"

#include "ProjectFileTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using Strings = std::vector<std::string>;

TEST(MarvolenProject, Defaults)
{
    // Being const, the object also proves that each query used here can be called on a const
    // project.
    const MarvolenProject p;
    EXPECT_EQ(p.current_version, 1);
    EXPECT_EQ(p.max_version, 1);
    EXPECT_EQ(p.final_version, 1);
    EXPECT_TRUE(p.isFinalVersion());
    EXPECT_TRUE(p.is3D());
    EXPECT_EQ(p.general, GeneralParms{});
    EXPECT_EQ(p.vessel, VesselParms{});
    EXPECT_EQ(p.output, OutputParms{});
    EXPECT_EQ(p.numSources(), 2);
    EXPECT_EQ(p.numStreamers(), 1);
    EXPECT_EQ(p.sourceSeparation(), 50.0);
    EXPECT_FALSE(p.isDitheringActive());
}

TEST(MarvolenProject, NamesFoldersAndPaths)
{
    MarvolenProject p;
    EXPECT_EQ(p.name(), "");
    EXPECT_EQ(p.folder(), "");
    // With no project file, inputFolder() still appends its fixed part to the empty folder, while
    // databasePath() and gpfPath() return an empty text instead of a bare extension.
    EXPECT_EQ(p.inputFolder(), "/Input");
    EXPECT_EQ(p.databasePath(), "");
    EXPECT_EQ(p.gpfPath(), "");

    p.project_file_path = "/jobs/north/North Sea.mvprj";
    p.current_version = 12;
    EXPECT_EQ(p.name(), "North Sea");
    // The flag picks the short form: true gives "V12", false gives "Version 12". versionTitle()
    // puts the project name in front of the same label.
    EXPECT_EQ(p.versionLabel(true), "V12");
    EXPECT_EQ(p.versionLabel(false), "Version 12");
    EXPECT_EQ(p.versionTitle(false), "North Sea Version 12");
    EXPECT_EQ(p.versionTitle(true), "North Sea V12");
    EXPECT_FALSE(p.isFinalVersion());
    EXPECT_EQ(p.folder(), "/jobs/north");
    EXPECT_EQ(p.inputFolder(), "/jobs/north/Input");
    EXPECT_EQ(p.outputFolder(), "/jobs/north/Output");
    // The version passed in wins over current_version: 3 gives Version_3 here although the project
    // is at 12, which versionOutputFolder() uses.
    EXPECT_EQ(p.outputFolderOfVersion(3), "/jobs/north/Output/Version_3");
    EXPECT_EQ(p.versionOutputFolder(), "/jobs/north/Output/Version_12");
    EXPECT_EQ(p.reportsFolder(), "/jobs/north/Reports");
    EXPECT_EQ(p.uploadFolder(), "/jobs/north/Upload");
    EXPECT_EQ(p.databasePath(), "/jobs/north/North Sea.db");
    EXPECT_EQ(p.gpfPath(), "/jobs/north/North Sea.gpf");

    // An explicit output folder replaces "/jobs/north/Output" as a whole, and the version folders
    // follow it. The database moves there too, although without this setting it lies beside the
    // project file and not in Output. Reports stay with the project folder.
    p.output.output_folder = "/runs/today";
    EXPECT_EQ(p.outputFolder(), "/runs/today");
    EXPECT_EQ(p.versionOutputFolder(), "/runs/today/Version_12");
    EXPECT_EQ(p.databasePath(), "/runs/today/North Sea.db");
    EXPECT_EQ(p.reportsFolder(), "/jobs/north/Reports");
}

// A project path is taken as it is written: "\\" is no separator here.
TEST(MarvolenProject, AProjectPathIsTakenAsWritten)
{
    MarvolenProject p;
    p.project_file_path = "C:\\P\\Alpha.mvprj";
    p.current_version = 2;
    // Without a "/" in the path there is no folder to split off, so only the extension goes and
    // the drive and folder text remains part of the name. The derived files then carry no leading
    // separator.
    EXPECT_EQ(p.name(), "C:\\P\\Alpha");
    EXPECT_EQ(p.versionTitle(false), "C:\\P\\Alpha Version 2");
    EXPECT_EQ(p.folder(), "");
    EXPECT_EQ(p.gpfPath(), "C:\\P\\Alpha.gpf");
    EXPECT_EQ(p.databasePath(), "C:\\P\\Alpha.db");
}

// A copy in another folder takes along the paths inside the old folder:
// only those below it, not a sibling whose name starts the same.
TEST(MarvolenProject, MoveFolderPathsTakesOnlyPathsInsideTheFolder)
{
    MarvolenProject p;
    p.project_file_path = "/p/survey/survey.mvprj";
    p.geometry.polyfile_parms.DataFilePath = "/p/survey/Input/perimeter.csv";
    // "/p/survey2" starts with the text "/p/survey", so a bare prefix comparison would move this
    // path as well; the match has to end at a separator.
    p.geometry.linefile_parms.DataFilePath = "/p/survey2/lines.csv";
    PreplotPolygonParms exclusion;
    exclusion.DataFilePath = "\\p\\survey\\rig.csv";  // written on Windows: not inside
    p.geometry.excl_polyfile_parms = {exclusion};
    OBNReceiverFileParms receivers;
    receivers.DataFilePath = "/p/survey/nodes.shp";
    p.obn.receiver_file_parms = {receivers};
    p.graphics.graphics_files = {GraphicsFileInfo("/maps/coast.shp", 0, true, false)};
    p.output.logo_file_path_1 = "/p/survey/logo.png";

    // The old folder is given with a trailing slash and the new one without, and the results must
    // still have exactly one separator: "/p/survey/Input/perimeter.csv" becomes
    // "/q/copy/Input/perimeter.csv".
    const auto moved = p.moveFolderPaths("/p/survey/", "/q/copy");
    EXPECT_EQ(p.geometry.polyfile_parms.DataFilePath, "/q/copy/Input/perimeter.csv");
    EXPECT_EQ(p.geometry.linefile_parms.DataFilePath, "/p/survey2/lines.csv");
    EXPECT_EQ(p.geometry.excl_polyfile_parms[0].DataFilePath, "\\p\\survey\\rig.csv");
    EXPECT_EQ(p.obn.receiver_file_parms[0].DataFilePath, "/q/copy/nodes.shp");
    EXPECT_EQ(p.graphics.graphics_files[0].path, "/maps/coast.shp");
    EXPECT_EQ(p.output.logo_file_path_1, "/q/copy/logo.png");
    // The three pairs of old and new path are the perimeter, the receivers and the logo. The
    // project file lies in the old folder too, but gets no pair.
    ASSERT_EQ(moved.size(), 3u);
    EXPECT_EQ(moved[0], (std::pair<std::string, std::string>{"/p/survey/Input/perimeter.csv", "/q/copy/Input/perimeter.csv"}));

    // The same folder: nothing moves.
    EXPECT_TRUE(p.moveFolderPaths("/q/copy", "/q/copy").empty());
}

TEST(MarvolenProject, OutputPathPattern)
{
    MarvolenProject p;
    p.project_file_path = "/Jobs/North.mvprj";
    p.output.root_file_name = "NS-24";
    p.current_version = 3;
    // The name is built from the root name, a CRS part and the version, below the version's output
    // folder. With crs_id_1 left at its default, "crs_1" takes the CRS place.
    EXPECT_EQ(p.outputPathPattern(), "/Jobs/Output/Version_3/NS-24_crs_1_V3");

    // "/" and ":" become underscores, so the root name stays a single file name and cannot add a
    // folder level.
    p.output.root_file_name = "A/B:C";
    p.geodetic.crs_id_1 = "ED50";
    EXPECT_EQ(p.outputPathPattern(), "/Jobs/Output/Version_3/A_B_C_ED50_V3");

    // The secondary pass takes crs_id_2 in place of crs_id_1, so "ED50" disappears from the name.
    // It has its own fallback, "crs_2", and its id is cleaned like the root name: "W:84" gives
    // "W_84".
    p.secondary_crs_pass = true;
    EXPECT_EQ(p.outputPathPattern(), "/Jobs/Output/Version_3/A_B_C_crs_2_V3");
    p.geodetic.crs_id_2 = "W:84";
    EXPECT_EQ(p.outputPathPattern(), "/Jobs/Output/Version_3/A_B_C_W_84_V3");

    // Dropping the CRS part and the version folder leaves the "_V3" ending in place, so files of
    // different versions keep different names in the shared folder.
    p.output.crs_id_in_file_name = false;
    p.output.output_to_version_folder = false;
    EXPECT_EQ(p.outputPathPattern(), "/Jobs/Output/A_B_C_V3");

    // The whole name is checked against the reserved device names.
    p.output.root_file_name = "..\\..\\etc";
    EXPECT_EQ(p.outputPathPattern(), "/Jobs/Output/.._.._etc_V3");
}

TEST(MarvolenProject, SurveyTypePredicates)
{
    using Predicate = std::function<bool(const MarvolenProject&)>;
    // Each row lists the survey types for which the predicate holds; for the other types tried
    // below it has to be false. A new survey type needs its number added to the rows that should
    // accept it.
    const std::vector<std::tuple<const char*, Predicate, std::vector<int>>> table = {
        {"isLineSurvey", &MarvolenProject::isLineSurvey, {1, 4, 5, 6}},
        {"usesBinGrid", &MarvolenProject::usesBinGrid, {0, 2, 3}},
        {"hasBinGrid", &MarvolenProject::hasBinGrid, {0, 2, 3}},
        {"isBinnedSurvey", &MarvolenProject::isBinnedSurvey, {0, 2, 3}},
        {"is3DOrOBN", &MarvolenProject::is3DOrOBN, {0, 2, 3}},
        {"isStandardSurveyType", &MarvolenProject::isStandardSurveyType, {0, 1, 2, 3}},
        {"is3D", &MarvolenProject::is3D, {0}},
        {"isPlain3D", &MarvolenProject::isPlain3D, {0}},
        {"is3DOrSegmented", &MarvolenProject::is3DOrSegmented, {0, 3}},
        {"is3DFamily", &MarvolenProject::is3DFamily, {0, 3}},
        {"is2D", &MarvolenProject::is2D, {1}},
        {"isOBN", &MarvolenProject::isOBN, {2}},
        {"isNodeSurvey", &MarvolenProject::isNodeSurvey, {2}},
        {"is3DSegmented", &MarvolenProject::is3DSegmented, {3}},
        {"isSpiral", &MarvolenProject::isSpiral, {4}},
        {"isCircle", &MarvolenProject::isCircle, {5}},
        {"isCoil", &MarvolenProject::isCoil, {6}},
        {"isCurved", &MarvolenProject::isCurved, {4, 5, 6}},
    };
    for (const auto& [name, predicate, types] : table) {
        // The loop goes one step past the listed types at both ends. A predicate written as a
        // negation, such as "not 1", would answer true for -1 and 7 and fail here.
        for (int type = -1; type <= 7; ++type) {
            MarvolenProject p;
            p.general.survey_type = type;
            const bool expected = std::find(types.begin(), types.end(), type) != types.end();
            EXPECT_EQ(predicate(p), expected) << name << " " << type;
        }
    }

    MarvolenProject p;
    EXPECT_FALSE(p.is4DBase());
    p.general.is_4d_base = true;
    EXPECT_TRUE(p.is4DBase());
    // The flag is still set, but type 3 does not count as a 4D base: the flag and the survey type
    // have to agree.
    p.general.survey_type = 3;
    EXPECT_FALSE(p.is4DBase());
}

TEST(MarvolenProject, DerivedValues)
{
    MarvolenProject p;
    p.geometry.linefile_parms.DataFilePath = "lines.txt";
    p.geometry.polyfile_parms.DataFilePath = "poly.txt";
    // Comparing addresses shows that the function returns the project's own member and not a copy,
    // so a change made through the reference reaches the project.
    EXPECT_EQ(&p.primaryInputFileParms(), &p.geometry.polyfile_parms);
    p.general.survey_type = 1;
    EXPECT_EQ(&p.primaryInputFileParms(), &p.geometry.linefile_parms);
    // Type 2 takes its first receiver file, but the list is still empty here, so the perimeter
    // file is returned instead of reaching for an element that does not exist.
    p.general.survey_type = 2;
    EXPECT_EQ(&p.primaryInputFileParms(), &p.geometry.polyfile_parms);
    p.obn.receiver_file_parms.resize(2);
    // The cast brings both sides to the same base pointer type before the addresses are compared.
    // With two entries present, the first one counts.
    EXPECT_EQ(&p.primaryInputFileParms(), static_cast<Domain::ExdatParms*>(&p.obn.receiver_file_parms[0]));
    const MarvolenProject& constant = p;
    // The const overload has to pick the same object as the non-const one.
    EXPECT_EQ(&constant.primaryInputFileParms(), &constant.obn.receiver_file_parms[0]);

    p.vessel.setSourceDefaults(1, 1, 50.0, 0.0);
    EXPECT_EQ(p.sourceSeparation(), 0.0);
    // An empty source list is allowed and gives 0.0.
    p.vessel.sources.clear();
    EXPECT_EQ(p.sourceSeparation(), 0.0);
    // The first two sources lie at -30.0 and 20.0, which makes 20 - (-30) = 50. The third, at 0,
    // does not change the result.
    p.vessel.sources = {SourceDefinition(1, -30.0, 0.0), SourceDefinition(2, 20.0, 0.0), SourceDefinition(3, 0, 0)};
    EXPECT_EQ(p.sourceSeparation(), 50.0);

    // Dithering counts as active only when the flag is set, output_interval is 1 and record_type
    // is 1. The lines below break one condition at a time, so record_type goes back to 1 before
    // the interval changes.
    p.shot_points.dithering = true;
    p.shot_points.output_interval = 1;
    p.shot_points.record_type = 1;
    EXPECT_TRUE(p.isDitheringActive());
    p.shot_points.record_type = 0;
    EXPECT_FALSE(p.isDitheringActive());
    p.shot_points.record_type = 1;
    p.shot_points.output_interval = 2;
    EXPECT_FALSE(p.isDitheringActive());
}

TEST(MarvolenProject, CollectFilesInOrder)
{
    MarvolenProject p;
    p.project_file_path = "/jobs/Alpha.mvprj";
    p.geometry.polyfile_parms.DataFilePath = "/in/area.shp";
    p.geometry.linefile_parms.DataFilePath = "/in/lines.txt";
    // Only the first of the two entries gets a path; the second stays empty and must add nothing
    // to the list. The same holds for the first receiver entry below.
    p.geometry.excl_polyfile_parms.resize(2);
    p.geometry.excl_polyfile_parms[0].DataFilePath = "/in/excl.txt";
    p.obn.excl_polyfile_parms_obn.resize(1);
    p.obn.excl_polyfile_parms_obn[0].DataFilePath = "/in/obn_excl.txt";
    p.obn.source_poly_file_hires_parms.DataFilePath = "/in/hires.txt";
    p.obn.receiver_file_parms.resize(2);
    // Repeats the line file's path on purpose, to give removeDuplicates() something to remove.
    p.obn.receiver_file_parms[1].DataFilePath = "/in/lines.txt";
    p.graphics.graphics_files = {GraphicsFileInfo("/in/site.dxf", 0, true, true)};

    ProjectFiles files;
    // An entry from before the call has to survive: collectFiles() appends to the list and does
    // not replace it.
    files.dataFiles = {"earlier"};
    p.collectFiles(files);
    EXPECT_EQ(files.projectName, "Alpha");
    EXPECT_EQ(files.projectFiles, (Strings{"/jobs/Alpha.mvprj", "/jobs/Alpha.gpf"}));
    // The order is fixed: line file, perimeter, exclusions, OBN exclusions, high-resolution source
    // polygon, receivers, graphics. A .shp brings its four companion files directly after it. The
    // OBN files are listed although the project has the default 3D type, so the survey type does
    // not filter them.
    EXPECT_EQ(files.dataFiles,
              (Strings{"earlier", "/in/lines.txt", "/in/area.shp", "/in/area.shx", "/in/area.dbf", "/in/area.prj",
                       "/in/area.cpg", "/in/excl.txt", "/in/obn_excl.txt", "/in/hires.txt", "/in/lines.txt",
                       "/in/site.dxf"}));
    EXPECT_EQ(files.databasePath, "/jobs/Alpha.db");

    files.removeDuplicates();
    // Twelve entries were collected and "/in/lines.txt" was among them twice, which leaves eleven.
    EXPECT_EQ(files.dataFiles.size(), 11u);
    EXPECT_EQ(files.dataFiles.back(), "/in/site.dxf");
}

TEST(MarvolenProject, EqualityLeavesOutVersionsDatesAuthorAndLayerFlags)
{
    const MarvolenProject base;
    MarvolenProject p = base;
    // All the fields that equality ignores are changed at once; if operator== took in even one of
    // them, the comparison below would fail.
    p.current_version = 4;
    p.max_version = 5;
    p.version_date = 45000.5;
    p.version_author = "someone";
    p.secondary_crs_pass = true;
    p.parms_changed_date = 1.0;
    p.preplot_last_run_date = 2.0;
    p.plot_layers.lines = false;
    EXPECT_TRUE(p == base);
    EXPECT_FALSE(p != base);

    using Change = std::function<void(MarvolenProject&)>;
    // Each row changes one thing that equality must notice. final_version is among them although
    // current_version and max_version are not. A section newly added to the comparison needs a row
    // here, or forgetting it in operator== would go unseen.
    const std::vector<std::pair<const char*, Change>> changes = {
        {"final_version", [](MarvolenProject& q) { q.final_version = 2; }},
        {"multiuser", [](MarvolenProject& q) { q.multiuser = true; }},
        {"project_file_path", [](MarvolenProject& q) { q.project_file_path = "A.mvprj"; }},
        {"auto_refresh", [](MarvolenProject& q) { q.auto_refresh = true; }},
        {"general", [](MarvolenProject& q) { q.general.is_4d_base = true; }},
        {"geodetic", [](MarvolenProject& q) { q.geodetic.crs_id_2 = "x"; }},
        {"bin_grid", [](MarvolenProject& q) { q.bin_grid.j_offset = 1; }},
        {"vessel", [](MarvolenProject& q) { q.vessel.rx_interval = 25.0; }},
        {"geometry", [](MarvolenProject& q) { q.geometry.spiral_dir = true; }},
        {"obn", [](MarvolenProject& q) { q.obn.cable_breaks_interval = 3; }},
        {"shot_points", [](MarvolenProject& q) { q.shot_points.run_out = 3; }},
        {"survey_offset", [](MarvolenProject& q) { q.survey_offset.bearing = 1.0; }},
        {"line_name", [](MarvolenProject& q) { q.line_name.name = "L"; }},
        {"info", [](MarvolenProject& q) { q.info.general_info.push_back({}); }},
        {"graphics", [](MarvolenProject& q) { q.graphics.graphics_files.emplace_back(); }},
        {"output", [](MarvolenProject& q) { q.output.kml_zip = false; }},
        {"map", [](MarvolenProject& q) { q.map.tick_interval = 1; }},
        {"plot_edit", [](MarvolenProject& q) { q.plot_edit.obn_node_detour_mode = 1; }},
    };
    for (const auto& [name, change] : changes) {
        // A fresh copy for each row keeps an earlier change from hiding one that is not compared.
        MarvolenProject q = base;
        change(q);
        EXPECT_TRUE(q != base) << name;
    }
}

TEST(MarvolenProject, CopiesAreDeep)
{
    const MarvolenProject original = SectionTest::nonDefaultProject(1);
    MarvolenProject copy = original;
    EXPECT_TRUE(copy == original);
    // Writes through element 0 of two lists, so nonDefaultProject(1) has to fill both. It also has
    // to build the same project on each call, because a second call serves below as the untouched
    // reference.
    copy.obn.receiver_file_parms[0].DataFilePath = "changed";
    copy.info.general_info[0].text = "changed";
    // The original is as built.
    EXPECT_TRUE(original == SectionTest::nonDefaultProject(1));
    EXPECT_TRUE(copy != original);
}

}  // namespace
