/*
 * Checks how MarvolenProjectManager turns two project states into a change log, which groups
 * records of a parameter name, an old text and a new text by section. Values are compared by the
 * texts a user sees, so a difference too small to show leaves no record. compare() runs
 * compareVersions() and flattens its result with recordsOf(), so that a test can compare the whole
 * list, order included. Other tests call the operations for single kinds of value, or
 * compareWithStored(), which takes the old state from the project file.
 */
#include "project/MarvolenProjectManager.h"

#include "ProjectFileTestSupport.h"
#include "ProjectTestSupport.h"
#include "foundation/DateTimeUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <numbers>
#include <string>
#include <vector>

namespace {

using App::ProjectSection;
using S = App::ProjectSection;

// One change together with its section. The texts are copies, so a list of records stays valid
// after the ProjectChange it came from is gone.
struct Record {
    ProjectSection section;
    std::string name;
    std::string oldText;
    std::string newText;

    // Compares the section too, so the right texts under the wrong section are still a mismatch.
    bool operator==(const Record&) const = default;
};

// GoogleTest uses this operator to print records when a comparison fails; it has to stay in the
// namespace of Record to be found. The brackets make empty texts and trailing blanks visible, and
// list texts do end in a blank.
std::ostream& operator<<(std::ostream& out, const Record& r)
{
    return out << static_cast<int>(r.section) << " [" << r.name << "] [" << r.oldText << "] -> [" << r.newText
               << "]";
}

// The records in the order the change log reads them: by section, then as
// added.
std::vector<Record> recordsOf(const App::ProjectChange& change)
{
    std::vector<Record> records;
    for (const auto& [section, sectionChange] : change) {
        for (const App::ProjectParmChange& c : sectionChange.changes)
            records.push_back({section, c.parm_name, c.old_val, c.new_val});
    }
    return records;
}

// Both states are passed in, and the tests create no file at paths such as /jobs/South.mvprj.
std::vector<Record> compare(const MarvolenProject& oldProject, const MarvolenProject& newProject)
{
    return recordsOf(MarvolenProjectManager().compareVersions(oldProject, newProject));
}

// change edits a copy of the old project, so expected has to list the whole effect of that edit,
// and is empty where nothing may be recorded.
struct ChangeCase {
    const char* what;
    std::function<void(MarvolenProject&)> change;
    std::vector<Record> expected;
};

}  // namespace

TEST(VersionComparisonTest, RecordsExactlyTheChangedParametersWithTheirTexts)
{
    // The orientation is held in radians and shown in degrees, so this value has to appear as 90.
    const double halfPi = std::numbers::pi / 2;
    // Coordinates in list texts have two decimals: a source moved from 25.00 to 25.003 still reads
    // 25.00 and leaves no record, while 25.01 does. In such a text an item ends in a blank and a
    // line break stands between items. An enumeration value outside its table gives an empty text,
    // and the Windows-1252 byte E9 becomes the UTF-8 bytes C3 A9.
    const std::vector<ChangeCase> cases = {
        {"nothing changed", [](MarvolenProject&) {}, {}},
        {"integer, name shown with blanks",
         [](MarvolenProject& p) { p.vessel.dflt_num_sources = 3; },
         {{S::Vessel, "dflt num sources", "2", "3"}}},
        {"negative integer", [](MarvolenProject& p) { p.geodetic.selected_crs_code = -1; },
         {{S::Geodetic, "survey CRS", "0", "-1"}}},
        {"flag", [](MarvolenProject& p) { p.multiuser = true; }, {{S::General, "multiuser", "False", "True"}}},
        {"orientation in degrees",
         [halfPi](MarvolenProject& p) { p.bin_grid.orientation = halfPi; },
         {{S::BinningGrid, "orientation", "0", "90"}}},
        {"enumeration by its text", [](MarvolenProject& p) { p.general.survey_type = 2; },
         {{S::General, "survey type", "3D", "OBN"}}},
        {"enumeration outside its table", [](MarvolenProject& p) { p.bin_grid.method = 7; },
         {{S::BinningGrid, "method", "J + 90 deg", ""}}},
        {"paper size", [](MarvolenProject& p) { p.map.paper_size = 3; }, {{S::Map, "paper size", "A0", "A3"}}},
        {"character", [](MarvolenProject& p) { p.shot_points.instrument_code_src = 'B'; },
         {{S::ShotPoints, "instrument code src", "A", "B"}}},
        {"Windows-1252 character", [](MarvolenProject& p) { p.shot_points.instrument_code_rcvr = '\xE9'; },
         {{S::ShotPoints, "instrument code rcvr", "R", "\xC3\xA9"}}},
        {"name without underscore kept", [](MarvolenProject& p) { p.shot_points.ndp = 2; },
         {{S::ShotPoints, "precision(ndp)", "0", "2"}}},
        {"blanks and underscores in one name",
         [](MarvolenProject& p) { p.geometry.use_fsp_from_line_file = true; },
         {{S::Geometry, "line use fsp from line file", "False", "True"}}},
        {"names as users see them, typos included",
         [](MarvolenProject& p) {
             p.geodetic.selected_op_wgs84_input_code = 4326;
             p.geodetic.selected_op_wgs84_output_code = 4230;
         },
         {{S::Geodetic, "WGS84 tranformation input CRS", "0", "4326"},
          {S::Geodetic, "WGS84 tranformation output CRS", "0", "4230"}}},
        {"survey polygon by its path only",
         [](MarvolenProject& p) {
             p.geometry.polyfile_parms.DataFilePath = "/data/area.shp";
             p.geometry.linefile_parms.Format = "changed but not compared";
         },
         {{S::Geometry, "survey polygon", "", "/data/area.shp"}}},
        {"source moved within the shown decimals",
         [](MarvolenProject& p) { p.vessel.sources[0].X += 0.003; }, {}},
        {"source moved visibly",
         [](MarvolenProject& p) { p.vessel.sources[0].X = 25.01; },
         {{S::Vessel, "sources", "1: X=25.00, Y=0.00 \n2: X=-25.00, Y=0.00 ",
           "1: X=25.01, Y=0.00 \n2: X=-25.00, Y=0.00 "}}},
        {"streamer added",
         [](MarvolenProject& p) { p.vessel.streamers.emplace_back(7, 240, -50.0, -150.5); },
         {{S::Vessel, "streamers", "1: Num rx=0, X=0.00, Y=0.00 ",
           "1: Num rx=0, X=0.00, Y=0.00 \n7: Num rx=240, X=-50.00, Y=-150.50 "}}},
        {"graphics file added", [](MarvolenProject& p) {
             p.graphics.graphics_files.emplace_back("/g/coast.shp", 255, true, true);
         },
         {{S::Import, "file", "", "/g/coast.shp "}}},
        {"a number beyond its 15th significant digit",
         [](MarvolenProject& p) { p.shot_points.interval = std::nextafter(12.5, 13.0); }, {}},
        {"Vessel compared before Binning Grid, listed after it",
         [](MarvolenProject& p) {
             p.vessel.id = 2;
             p.bin_grid.i_0 = 1001.5;
         },
         {{S::BinningGrid, "I0", "0", "1001.5"}, {S::Vessel, "ID", "1", "2"}}},
        {"header field under General Info", [](MarvolenProject& p) { p.info.client = "North Oil"; },
         {{S::GeneralInfo, "client", "", "North Oil"}}},
        {"general information and comments",
         [](MarvolenProject& p) {
             // Title and text are joined by a comma, while a comment line stands alone; both end
             // in a blank like the other list items.
             p.info.general_info.push_back({"Vessel", "Polar Star"});
             p.info.header_client_comment = {"first", "second"};
         },
         {{S::GeneralInfo, "general information", "", "Vessel,Polar Star "},
          {S::GeneralInfo, "header comments", "", "first \nsecond "}}},
        {"dates, the time left out at midnight",
         [](MarvolenProject& p) {
             // A new project has today in both dates, which is why the expected old texts are
             // computed at run time. The second date carries a time, so its text goes on after the
             // day with 14:05:09.
             p.info.start_date = Utils::encodeDate(2024, 3, 1);
             p.info.issue_date = Utils::encodeDate(2024, 3, 1) + Utils::encodeTime(14, 5, 9);
         },
         {{S::GeneralInfo, "start date", Utils::formatDateTime("yyyy-mm-dd", Utils::today()), "2024-03-01"},
          {S::GeneralInfo, "issue date", Utils::formatDateTime("yyyy-mm-dd", Utils::today()),
           "2024-03-01 14:05:09"}}},
        {"segment direction nodes",
         [](MarvolenProject& p) { p.geometry.segment_direction_nodes = {3, -1}; },
         {{S::Geometry, "segment direction nodes", "", "3 \n-1 "}}},
        {"CMP shapefile switch without a key",
         [](MarvolenProject& p) { p.output.output_shapefile_polylineM_cmp = true; },
         {{S::Output, "output shapefile polylineM cmp", "False", "True"}}},
        {"coastline limits as one text",
         [](MarvolenProject& p) { p.map.coastline_limits = App::MapExtent(1.0, 2.5, -3.0, 4.125); },
         {{S::Map, "coastline limits deg", "Emin=0.00,Emax=0.00,Nmin=0.00,Nmax=0.00",
           "Emin=1.00,Emax=2.50,Nmin=-3.00,Nmax=4.13"}}},
        {"project name from the file name",
         [](MarvolenProject& p) { p.project_file_path = "/jobs/North.mvprj"; },
         {{S::General, "project name", "South", "North"}}},
        {"never compared",
         [](MarvolenProject& p) {
             // The fields in this case differ and must still give no record. The switch
             // output_shapefile_pointM_cmp is among them, although output_shapefile_polylineM_cmp
             // has a record in an earlier case.
             p.plot_edit.obn_node_detour_mode = 1;
             p.plot_edit.infill_lines_separation = 50.0;
             p.bin_grid.origin_lat = 1.0;
             p.bin_grid.origin_lon = 0.5;
             p.version_date = 45000.0;
             p.version_author = "someone";
             p.auto_refresh = true;
             p.current_version = 3;
             p.max_version = 3;
             p.plot_layers.lines = false;
             p.obn.excl_polyfile_parms_obn.emplace_back();
             p.obn.excl_polyfile_parms_obn.back().DataFilePath = "/x.shp";
             p.output.output_shapefile_pointM_cmp = true;
         },
         {}},
    };
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.what);
        MarvolenProject oldProject;
        // The project name comes from the file name, so both states need the same path; otherwise
        // a name record would turn up in the other cases.
        oldProject.project_file_path = "/jobs/South.mvprj";
        // A copy instead of a second new project: values set at construction, such as today's
        // dates, are then the same on both sides.
        MarvolenProject newProject = oldProject;
        c.change(newProject);
        EXPECT_EQ(compare(oldProject, newProject), c.expected);
    }
}

TEST(VersionComparisonTest, ListsUnequalOnlyInFieldsTheTextsDoNotShowRecordNothing)
{
    MarvolenProject oldProject;
    oldProject.graphics.graphics_files.emplace_back("/g/coast.shp", 255, true, true);
    oldProject.geometry.excl_polyfile_parms.emplace_back();
    oldProject.geometry.excl_polyfile_parms.back().DataFilePath = "/d/excl.txt";
    MarvolenProject newProject = oldProject;
    newProject.graphics.graphics_files.back().colour = 0;
    newProject.geometry.excl_polyfile_parms.back().type = 3;
    // With two decimals 0.004 reads 0.00, the same text as before. The colour and the polygon type
    // are not part of the texts at all.
    newProject.vessel.sources[1].Y = 0.004;
    // Makes sure that the projects do differ, as the empty list would otherwise prove nothing.
    ASSERT_NE(oldProject, newProject);
    EXPECT_EQ(compare(oldProject, newProject), std::vector<Record>{});
}

// Every compared parameter changed at once: each section has its full set
// of records, each name once, and Px Header and PlotEdit never appear.
TEST(VersionComparisonTest, EveryComparedParameterIsRecordedOnceUnderItsSection)
{
    MarvolenProject oldProject;
    oldProject.project_file_path = "/jobs/Alpha.mvprj";
    MarvolenProject newProject = SectionTest::nonDefaultProject(1);
    newProject.project_file_path = "/jobs/Beta.mvprj";
    // Set on top of what nonDefaultProject(1) changes, because a compared field left equal would
    // be missing from the counts.
    newProject.output.output_shapefile_polylineM_cmp = true;
    newProject.output.legs_as_separate_lines_in_polylineM_cmp = true;
    newProject.final_version = 2;

    const App::ProjectChange change = MarvolenProjectManager().compareVersions(oldProject, newProject);
    // The counts add up to 221 records in 13 sections. The maps are compared whole, so a section
    // not listed here fails the test as well. A newly compared parameter needs a different value
    // in the new project and a higher count here.
    const std::map<ProjectSection, std::size_t> expectedCounts = {
        {S::General, 6},      {S::Geodetic, 9},   {S::BinningGrid, 23},  {S::Vessel, 13}, {S::Geometry, 20},
        {S::OBN, 17},         {S::ShotPoints, 19}, {S::SurveyOffset, 4}, {S::LineName, 7}, {S::GeneralInfo, 21},
        {S::Import, 1},       {S::Output, 51},    {S::Map, 30},
    };
    std::map<ProjectSection, std::size_t> counts;
    std::set<std::string> names;
    for (const auto& [section, sectionChange] : change) {
        counts[section] = sectionChange.changes.size();
        for (const App::ProjectParmChange& c : sectionChange.changes) {
            // The set spans all sections, so a name may appear only once in the entire log, not
            // just once per section.
            EXPECT_TRUE(names.insert(c.parm_name).second) << "twice: " << c.parm_name;
            // Underscores of a parameter name are shown as blanks, so none may be left in a
            // record.
            EXPECT_EQ(c.parm_name.find('_'), std::string::npos) << c.parm_name;
            EXPECT_NE(c.old_val, c.new_val) << c.parm_name;
        }
    }
    EXPECT_EQ(counts, expectedCounts);
}

TEST(VersionComparisonTest, OldAndNewOnlyDecideWhichTextIsWhich)
{
    MarvolenProject a;
    MarvolenProject b;
    b.line_name.name = "NS";
    b.survey_offset.range = 250.0;
    // b is passed as the old state, so its values stand on the left: 250 becomes 0. Survey Offset
    // comes before Line Name although the test sets them the other way round.
    EXPECT_EQ(compare(b, a), (std::vector<Record>{{S::SurveyOffset, "range", "250", "0"},
                                                  {S::LineName, "name", "NS", ""}}));
    EXPECT_EQ(a.line_name.name, "");  // neither project is changed
    EXPECT_EQ(b.line_name.name, "NS");
}

TEST(VersionComparisonTest, NumberTexts)
{
    struct NumberCase {
        double value;
        const char* text;
    };
    // Numbers are shown with at most 15 significant digits and no trailing zeros, so 0.1 + 0.2
    // reads 0.3 and 123456.789012345678 is rounded to 123456.789012346. 999999999999999 with its
    // 15 digits is still written out, and 1e15 changes to the exponent form. At the small end
    // 0.0001 stays plain and 5e-5 becomes 5E-5. Negative zero loses its sign.
    const NumberCase cases[] = {
        {0.0, "0"},
        {-0.0, "0"},
        {12.5, "12.5"},
        {100.0, "100"},
        {-0.25, "-0.25"},
        {0.0001, "0.0001"},
        {0.00012345, "0.00012345"},
        {5e-5, "5E-5"},
        {-5e-5, "-5E-5"},
        {1.25e-5, "1.25E-5"},
        {1.5e-7, "1.5E-7"},
        {1e20, "1E20"},
        {1e15, "1E15"},
        {999999999999999.0, "999999999999999"},
        {123456.789012345678, "123456.789012346"},
        {0.1 + 0.2, "0.3"},
        {std::nextafter(1.0, 2.0), "1"},
    };
    for (const NumberCase& c : cases) {
        App::ProjectChange change;
        // The old value -1234 equals none of the cases, so the call has to give one record whose
        // new text can be checked.
        MarvolenProjectManager::compareDouble(change, S::Map, "n", -1234.0, c.value);
        // An ASSERT, because the next line reads the first record and needs one to be there.
        ASSERT_EQ(App::countParmChanges(change), 1) << c.text;
        EXPECT_EQ(change.at(S::Map).changes.front().new_val, c.text);
    }
}

TEST(VersionComparisonTest, KindOperationsRecordOnlyDifferingTexts)
{
    App::ProjectChange change;
    MarvolenProjectManager::compareText(change, S::Output, "report_header", "Same", "Same");
    MarvolenProjectManager::compareText(change, S::Output, "report_header", "same", "Same");  // case counts
    MarvolenProjectManager::compareBool(change, S::Output, "dmm", true, true);
    MarvolenProjectManager::compareInt(change, S::Output, "kml_point_interval", 5, 5);
    // The second number is the next double after 2.0. With 15 digits both read 2, so there is
    // nothing to record.
    MarvolenProjectManager::compareDouble(change, S::Output, "x", 2.0, 2.0000000000000004);
    MarvolenProjectManager::compareChar(change, S::Output, "c", 'a', 'a');
    MarvolenProjectManager::compareDateTime(change, S::Output, "d", 45000.5, 45000.5);
    EXPECT_EQ(recordsOf(change), (std::vector<Record>{{S::Output, "report header", "same", "Same"}}));
    // Commas inside the text are neither quoted nor changed; the separating comma is simply put
    // between title and text.
    EXPECT_EQ(MarvolenProjectManager::generalInfoText({"Area", "North Sea, block 7"}), "Area,North Sea, block 7");
}

TEST(VersionComparisonTest, ComparesWithTheStoredCurrentVersion)
{
    ProjectTest::TempFolder folder;
    MarvolenProject project;
    project.project_file_path = folder.path("Job.mvprj");
    project.shot_points.interval = 25.0;
    ASSERT_TRUE(MarvolenProjectManager().save(project));
    // Copied after the save, so second starts as the stored version 1 and newVersion() adds its
    // interval of 50 as version 2.
    MarvolenProject second = project;
    second.shot_points.interval = 50.0;
    ASSERT_TRUE(MarvolenProjectManager().newVersion(second));  // version 2, current in the file

    // The unsaved project holds version 2 with one change since the save.
    second.shot_points.run_in = 4;
    MarvolenProjectManager manager;
    // The file's current version 2 has the interval 50, as second does, so only run_in differs. A
    // comparison with version 1 would add a record for the interval from 25 to 50.
    const App::ProjectChange change = manager.compareWithStored(second);
    EXPECT_EQ(recordsOf(change), (std::vector<Record>{{S::ShotPoints, "run in", "0", "4"}}));
    EXPECT_EQ(manager.currentVersion(), 2);

}

TEST(VersionComparisonTest, AnUnreadableStoredStateReportsNoChanges)
{
    ProjectTest::TempFolder folder;
    MarvolenProject project;
    project.map.size = 12;
    // With no old state to read the result is empty; the project is not compared with default
    // values instead.
    EXPECT_EQ(App::countParmChanges(MarvolenProjectManager().compareWithStored(project)), 0);  // no file path
    // This path exists but cannot be read as a project file. The answer is the same as for an
    // empty path, so a count of 0 does not tell a caller that the stored state was read and found
    // equal.
    project.project_file_path = folder.folder();  // a folder, not a file
    EXPECT_EQ(App::countParmChanges(MarvolenProjectManager().compareWithStored(project)), 0);
}
