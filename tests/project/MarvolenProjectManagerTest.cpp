/*
 * Exercises the project manager against real files: projects are saved, opened, switched, copied
 * and deleted as versions, then checked both through the manager and by loading the raw ini text.
 * Most steps use a fresh temporary manager, so what links one step to the next is the file on disk
 * and the MarvolenProject passed in. Version 1 lives in sections with plain names and version n in
 * sections prefixed with its number, while a few keys are shared by all versions. Sample projects
 * give each version its own values, so that a mix-up between versions shows as a failed
 * comparison. The later tests use longer lists and leftover files to check that a save removes
 * what no longer belongs.
 */
#include "project/MarvolenProjectManager.h"

#include "ProjectFileTestSupport.h"
#include "ProjectTestSupport.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>

namespace {

using Versions = std::vector<std::int32_t>;
using Strings = std::vector<std::string>;

// A default project as read from a file without its keys: the Vessel
// section without source and streamer lists gives empty lists.
MarvolenProject defaultsAsRead(const std::string& path)
{
    // Equality with a project read from a sparse file would fail if these two lists kept the
    // entries of a default-constructed project, so both are set to zero length here.
    MarvolenProject p;
    p.project_file_path = path;
    p.vessel.sources.clear();
    p.vessel.setStreamerDefaults(0, 1, 0, 100.0, 0.0);
    return p;
}

// The order is that of the App::ProjectSection values, because the naming test looks entries up by
// enum index. GENERAL has to stay first: the new-file test skips it with begin() + 1. A new
// section needs an entry here and a new count in that test.
const Strings kVersionOneSections = {"GENERAL",     "GEODETIC",      "BINNING_GRID", "VESSEL",     "GEOMETRY",
                                     "OBN",         "SHOT_POINTS",   "SURVEY_OFFSET", "LINE_NAME", "PX_HEADER",
                                     "GENERAL_INFO", "IMPORT",       "OUTPUT",       "MAP",        "PLOTEDIT"};

class ProjectFileTest : public ::testing::Test {
protected:
    // Must be declared before file, whose initializer calls temp.path(); members are initialized
    // in order of declaration.
    ProjectTest::TempFolder temp;
    std::string file = temp.path("Alpha.mvprj");

    // Saves versions 1..count, each from its own sample project; the file's
    // current version is the last one saved.
    void saveVersions(std::int32_t count)
    {
        // Each save carries the final count as max_version, so the file has the same maximum from
        // the first save on. A failed ASSERT_TRUE leaves only this helper, not the test that
        // called it.
        for (std::int32_t v = 1; v <= count; ++v) {
            MarvolenProject p = sample(v);
            p.max_version = count;
            ASSERT_TRUE(MarvolenProjectManager().save(p));
        }
    }

    MarvolenProject sample(std::int32_t version) const
    {
        // The path and current version are set here, but max_version is left as the sample has it;
        // callers that save set it themselves. Calling this again with the same number gives the
        // project to compare a read with.
        MarvolenProject p = SectionTest::nonDefaultProject(version);
        p.project_file_path = file;
        p.current_version = version;
        return p;
    }

    MarvolenProject opened()
    {
        MarvolenProject p;
        // EXPECT_TRUE and not ASSERT_TRUE, since a fatal assertion cannot be used in a function
        // that returns a value. After a failed open the test goes on with whatever p holds.
        EXPECT_TRUE(MarvolenProjectManager().open(file, p));
        return p;
    }

    // Loads the ini text without the manager, so keys and sections can be checked as written. Each
    // call reads the file anew, and a copy kept in a variable does not follow later saves.
    App::IniFile stored() const { return ProjectTest::loadIni(file); }
};

TEST(ProjectFileNames, SectionNamesAndIndexedKeys)
{
    const std::vector<App::ProjectSection> sections = App::allProjectSections();
    ASSERT_EQ(sections.size(), 15u);
    for (std::size_t i = 0; i < sections.size(); ++i) {
        // Ties the enum values to 0..14 in list order; the lookups in kVersionOneSections depend
        // on it.
        EXPECT_EQ(static_cast<std::size_t>(sections[i]), i);
        EXPECT_EQ(MarvolenProjectManager::sectionName(sections[i], 1), kVersionOneSections[i]);
        // Version 0 gets the plain name just as version 1 does; the prefix shows for 3, as in
        // 3_GENERAL.
        EXPECT_EQ(MarvolenProjectManager::sectionName(sections[i], 0), kVersionOneSections[i]);
        EXPECT_EQ(MarvolenProjectManager::sectionName(sections[i], 3), "3_" + kVersionOneSections[i]);
    }
    EXPECT_EQ(App::projectSectionName(App::ProjectSection::PlotEdit), "PlotEdit");
    // 15 is one past the last section and -1 lies before the first; both give an empty name
    // instead of reading outside the table.
    EXPECT_EQ(App::projectSectionName(static_cast<App::ProjectSection>(15)), "");
    EXPECT_EQ(App::projectSectionName(static_cast<App::ProjectSection>(-1)), "");

    // The member overload takes the version from the manager's own state, which starts at 1,
    // unlike the static one above that is given it.
    MarvolenProjectManager manager;
    EXPECT_EQ(manager.currentVersion(), 1);
    EXPECT_EQ(manager.sectionName(App::ProjectSection::BinningGrid), "BINNING_GRID");
    manager.setCurrentVersion(12);
    EXPECT_EQ(manager.sectionName(App::ProjectSection::GeneralInfo), "12_GENERAL_INFO");
    EXPECT_EQ(MarvolenProjectManager::indexedKey("Info_title", 12), "Info_title_12");
    EXPECT_EQ(MarvolenProjectManager::indexedKey("x", 0), "x_0");
}

TEST_F(ProjectFileTest, ANewFileSavedAsVersionOneHoldsTheSharedAndVersionSections)
{
    MarvolenProject p;
    p.project_file_path = file;
    ASSERT_TRUE(MarvolenProjectManager().save(p));

    // GENERAL already stands second, before MULTIUSER, so the insert starts at the second entry of
    // the list. That makes 3 + 14 + 1 = 18 sections, compared in file order.
    Strings expected = {"VERSION", "GENERAL", "MULTIUSER"};
    expected.insert(expected.end(), kVersionOneSections.begin() + 1, kVersionOneSections.end());
    expected.push_back("PLOT_LAYER");
    EXPECT_EQ(stored().sectionNames(), expected);
    EXPECT_EQ(ProjectTest::keysOf(file, "VERSION"), (Strings{"current_version", "max_version", "final_version"}));
    EXPECT_EQ(ProjectTest::keysOf(file, "GENERAL"),
              (Strings{"parms_changed_date", "preplot_last_run_date", "auto_refresh", "version_date",
                       "version_author", "version_description", "survey_type", "is_4d_base"}));
}

TEST_F(ProjectFileTest, VersionTwoHasItsOwnSectionsAndSharesAutoRefresh)
{
    MarvolenProject p;
    p.project_file_path = file;
    ASSERT_TRUE(MarvolenProjectManager().save(p));
    // The same project is saved again under number 2 with auto_refresh turned on. The new value
    // has to land in the plain GENERAL section, although version 2 has a 2_GENERAL of its own.
    p.current_version = 2;
    p.max_version = 2;
    p.auto_refresh = true;
    ASSERT_TRUE(MarvolenProjectManager().save(p));

    const App::IniFile ini = stored();
    for (const std::string& section : kVersionOneSections)
        EXPECT_TRUE(ini.sectionExists("2_" + section)) << section;
    EXPECT_EQ(ini.readString("GENERAL", "auto_refresh", ""), "1");
    EXPECT_FALSE(ini.valueExists("2_GENERAL", "auto_refresh"));
    EXPECT_EQ(ini.readString("VERSION", "current_version", ""), "2");
}

TEST_F(ProjectFileTest, ThreeVersionsWithEveryParameterChangedComeBackEqual)
{
    saveVersions(3);
    for (std::int32_t v = 1; v <= 3; ++v) {
        // Only the path is set before the switch, so every value compared below comes from the
        // file. The maximum of 3 does too, as it is stored once for all versions.
        MarvolenProject read;
        read.project_file_path = file;
        MarvolenProjectManager manager;
        ASSERT_TRUE(manager.switchVersion(read, v));
        EXPECT_EQ(manager.currentVersion(), v);
        EXPECT_EQ(read.current_version, v);
        EXPECT_EQ(read.max_version, 3);

        const MarvolenProject written = sample(v);
        EXPECT_TRUE(read == written) << "version " << v;
        EXPECT_EQ(read.version_date, written.version_date);
        EXPECT_EQ(read.version_author, written.version_author);
        EXPECT_EQ(read.parms_changed_date, written.parms_changed_date);
        EXPECT_EQ(read.preplot_last_run_date, written.preplot_last_run_date);
        // One block for all versions.
        EXPECT_TRUE(read.plot_layers == written.plot_layers);
        // Each group on its own, so that a failure names the group.
        EXPECT_EQ(read.general, written.general);
        EXPECT_EQ(read.geodetic, written.geodetic);
        EXPECT_EQ(read.bin_grid, written.bin_grid);
        EXPECT_EQ(read.vessel, written.vessel);
        EXPECT_EQ(read.geometry, written.geometry);
        EXPECT_EQ(read.obn, written.obn);
        EXPECT_EQ(read.shot_points, written.shot_points);
        EXPECT_EQ(read.survey_offset, written.survey_offset);
        EXPECT_EQ(read.line_name, written.line_name);
        EXPECT_EQ(read.info, written.info);
        EXPECT_EQ(read.graphics, written.graphics);
        EXPECT_EQ(read.output, written.output);
        EXPECT_EQ(read.map, written.map);
        EXPECT_EQ(read.plot_edit, written.plot_edit);
    }
    // The samples differ from the defaults in every group and from one
    // another.
    EXPECT_TRUE(sample(1) != sample(2));
    // Guards the round trip above: a group equal to its defaults would compare equal even if the
    // save had left out its keys.
    const MarvolenProject defaults;
    const MarvolenProject changed = sample(1);
    EXPECT_NE(changed.general, defaults.general);
    EXPECT_NE(changed.geodetic, defaults.geodetic);
    EXPECT_NE(changed.bin_grid, defaults.bin_grid);
    EXPECT_NE(changed.vessel, defaults.vessel);
    EXPECT_NE(changed.geometry, defaults.geometry);
    EXPECT_NE(changed.obn, defaults.obn);
    EXPECT_NE(changed.shot_points, defaults.shot_points);
    EXPECT_NE(changed.survey_offset, defaults.survey_offset);
    EXPECT_NE(changed.line_name, defaults.line_name);
    EXPECT_NE(changed.info, defaults.info);
    EXPECT_NE(changed.graphics, defaults.graphics);
    EXPECT_NE(changed.output, defaults.output);
    EXPECT_NE(changed.map, defaults.map);
    EXPECT_NE(changed.plot_edit, defaults.plot_edit);
}

TEST_F(ProjectFileTest, OpenReadsTheFilesCurrentVersion)
{
    saveVersions(3);
    MarvolenProject p;
    // Set before the open to show that reading keeps a field that is not stored, while the stored
    // ones are replaced.
    p.secondary_crs_pass = true;
    MarvolenProjectManager manager;
    ASSERT_TRUE(manager.open(file, p));
    EXPECT_EQ(p.project_file_path, file);
    EXPECT_EQ(p.current_version, 3);
    EXPECT_EQ(manager.currentVersion(), 3);
    EXPECT_TRUE(p == sample(3));
    EXPECT_TRUE(p.secondary_crs_pass);  // no key covers it
}

TEST_F(ProjectFileTest, AMissingFileOpensAsDefaultsWithoutBeingCreated)
{
    const std::string missing = temp.path("new/folder/Beta.mvprj");
    // Starts from non-default values so that the test proves they are reset. A missing file counts
    // as a successful open, in contrast to one that exists but cannot be read.
    MarvolenProject p = SectionTest::nonDefaultProject(1);
    ASSERT_TRUE(MarvolenProjectManager().open(missing, p));
    EXPECT_TRUE(p == defaultsAsRead(missing));
    EXPECT_EQ(p.current_version, 1);
    EXPECT_EQ(p.version_author, "");
    EXPECT_TRUE(p.plot_layers == PlotLayerFlags{});
    EXPECT_FALSE(std::filesystem::exists(missing));
    EXPECT_FALSE(std::filesystem::exists(temp.path("new")));  // a read creates no folder
}

TEST_F(ProjectFileTest, AFileThatCannotBeReadLeavesTheProjectAlone)
{
    // A folder where the file should be.
    std::filesystem::create_directories(file);
    MarvolenProject p = SectionTest::nonDefaultProject(2);
    // The copy is taken before the failing open, and compared before the path is changed below,
    // since that change is the test's own.
    const MarvolenProject before = p;
    EXPECT_FALSE(MarvolenProjectManager().open(file, p));
    EXPECT_TRUE(p == before);
    p.project_file_path = file;
    MarvolenProjectManager manager;
    EXPECT_FALSE(manager.save(p));
    EXPECT_FALSE(manager.saveDates(p));
    EXPECT_FALSE(manager.switchVersion(p, 2));
    EXPECT_FALSE(manager.newVersion(p));
    EXPECT_FALSE(manager.deleteVersion(p, 1));
    // newVersion and deleteVersion both work on the version numbers; when the file cannot be used,
    // the maximum in memory must not have moved.
    EXPECT_EQ(p.max_version, before.max_version);
    EXPECT_TRUE(std::filesystem::is_directory(file));
}

TEST_F(ProjectFileTest, AProjectWithoutAFilePathNeverWritesTheSettingsFile)
{
    const std::string settings = App::settingsFilePath();
    // The settings file is the user's real one and may be absent, so its existence is recorded
    // first and its bytes are compared only if it was there. A project with an empty path must
    // neither create nor change it.
    const bool existed = std::filesystem::exists(settings);
    const std::string before = existed ? ProjectTest::bytesOf(settings) : std::string();
    MarvolenProject p;
    MarvolenProjectManager manager;
    EXPECT_FALSE(manager.save(p));
    EXPECT_FALSE(manager.saveDates(p));
    EXPECT_FALSE(manager.switchVersion(p, 2));
    EXPECT_FALSE(manager.newVersion(p));
    EXPECT_FALSE(manager.deleteVersion(p, 1));
    EXPECT_FALSE(manager.open("", p));
    // Without a file the list still holds version 1, so a caller gets at least one entry.
    EXPECT_EQ(manager.listVersions(p), Versions{1});
    EXPECT_EQ(p.max_version, 1);
    EXPECT_EQ(std::filesystem::exists(settings), existed);
    if (existed) {
        EXPECT_EQ(ProjectTest::bytesOf(settings), before);
    }
}

TEST_F(ProjectFileTest, NewVersionCopiesTheOpenParameters)
{
    saveVersions(2);
    MarvolenProject p = opened();
    // Marks version 1 as final in the file, to show that adding a version moves the current and
    // maximum numbers from 2 to 3 but leaves the final one at 1.
    p.final_version = 1;
    ASSERT_TRUE(MarvolenProjectManager().save(p));
    p = opened();
    ASSERT_TRUE(MarvolenProjectManager().newVersion(p));
    EXPECT_EQ(p.current_version, 3);
    EXPECT_EQ(p.max_version, 3);

    const App::IniFile ini = stored();
    EXPECT_EQ(ini.readString("VERSION", "current_version", ""), "3");
    EXPECT_EQ(ini.readString("VERSION", "max_version", ""), "3");
    EXPECT_EQ(ini.readString("VERSION", "final_version", ""), "1");
    // Read back from disk, the new version 3 must equal the project in memory, which held the
    // parameters of version 2 when newVersion was called.
    const MarvolenProject reopened = opened();
    EXPECT_EQ(reopened.current_version, 3);
    EXPECT_TRUE(reopened == sample(2) || !(reopened != p));
    EXPECT_TRUE(reopened == p);
    EXPECT_EQ(MarvolenProjectManager().listVersions(p), (Versions{3, 2, 1}));
}

TEST_F(ProjectFileTest, ListVersionsLooksForGeneralSections)
{
    // Version 3 has only a GEODETIC section and so does not count, and 7 lies above the stored
    // maximum of 4. That leaves 4, 2 and 1, listed from the highest down.
    ProjectTest::writeBytes(file,
                            "[VERSION]\r\nmax_version=4\r\n[GENERAL]\r\nsurvey_type=0\r\n[4_GENERAL]\r\nsurvey_type=1\r\n"
                            "[2_GENERAL]\r\nsurvey_type=1\r\n[3_GEODETIC]\r\nselected_crs_code=1\r\n"
                            "[7_GENERAL]\r\nsurvey_type=1\r\n");
    MarvolenProject p = opened();
    EXPECT_EQ(p.max_version, 4);
    EXPECT_EQ(MarvolenProjectManager().listVersions(p), (Versions{4, 2, 1}));

    MarvolenProject single;
    // This file does not exist; the list is then version 1 alone.
    single.project_file_path = temp.path("empty.mvprj");
    EXPECT_EQ(MarvolenProjectManager().listVersions(single), (Versions{1}));
}

TEST_F(ProjectFileTest, ADamagedMaxVersionDoesNotMakeTheSearchRun)
{
    // 2147483647 is the largest 32-bit signed value. Trying each number up to it would take far
    // too long, hence the time limit below, and one more than it cannot be represented.
    ProjectTest::writeBytes(file, "[VERSION]\r\nmax_version=2147483647\r\n[GENERAL]\r\nsurvey_type=0\r\n"
                                  "[2_GENERAL]\r\nsurvey_type=1\r\n");
    MarvolenProject p = opened();
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(MarvolenProjectManager().listVersions(p), (Versions{2, 1}));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    // The next number would overflow, so newVersion refuses and leaves the maximum as it was.
    EXPECT_FALSE(MarvolenProjectManager().newVersion(p));
    EXPECT_EQ(p.max_version, 2147483647);
}

// One row of the deletion table: the state saved, the version to delete, and the numbers and list
// expected afterwards. The name is printed with each failure in the loop.
struct DeleteCase {
    const char* name;
    std::int32_t versions;  // 1..versions are saved
    std::int32_t current;
    // final is a keyword only in certain places, such as after a class name, so it is a valid
    // member name here.
    std::int32_t final;
    std::int32_t deleted;
    std::int32_t expectedCurrent;
    std::int32_t expectedMax;
    std::int32_t expectedFinal;
    Versions expectedList;
};

TEST_F(ProjectFileTest, DeletingAVersionAdjustsTheVersionNumbers)
{
    // In these rows a deleted current or final version is replaced by the highest one left: with
    // 1..3 saved and 2 both current and final, deleting 2 gives 3 for both. The others keep their
    // numbers, so the list becomes 3, 1 with a gap. Deleting an absent version, or the one
    // remaining, succeeds and changes nothing.
    const std::vector<DeleteCase> cases = {
        {"last, current", 3, 3, 2, 3, 2, 2, 2, {2, 1}},
        {"last, not current", 3, 1, 2, 3, 1, 2, 2, {2, 1}},
        {"middle, current and final", 3, 2, 2, 2, 3, 3, 3, {3, 1}},
        {"middle, neither", 3, 1, 1, 2, 1, 3, 1, {3, 1}},
        {"not present", 2, 1, 1, 5, 1, 2, 1, {2, 1}},
        {"first", 2, 1, 1, 1, 2, 2, 2, {2}},
        {"single", 1, 1, 1, 1, 1, 1, 1, {1}},
    };
    for (const DeleteCase& c : cases) {
        // Sections from the previous row would otherwise still be in the file and show up in the
        // list. On the first pass there is no file yet, which remove does not treat as an error.
        std::filesystem::remove(file);
        saveVersions(c.versions);
        // Saves one of the versions again, with unchanged parameters, to make the file's current,
        // maximum and final numbers those of the row.
        MarvolenProject p = sample(c.current);
        p.max_version = c.versions;
        p.final_version = c.final;
        ASSERT_TRUE(MarvolenProjectManager().save(p));

        MarvolenProjectManager manager;
        ASSERT_TRUE(manager.deleteVersion(p, c.deleted)) << c.name;
        EXPECT_EQ(p.current_version, c.expectedCurrent) << c.name;
        EXPECT_EQ(p.max_version, c.expectedMax) << c.name;
        EXPECT_EQ(p.final_version, c.expectedFinal) << c.name;
        EXPECT_EQ(manager.listVersions(p), c.expectedList) << c.name;
        // The project now holds the current version as stored.
        MarvolenProject expected = sample(c.expectedCurrent);
        expected.final_version = c.expectedFinal;
        // sample(1) matches here with a maximum of 2 in one row and 3 in another, so project
        // equality does not cover max_version; that is why it is checked on its own above.
        EXPECT_TRUE(p == expected) << c.name;

        const App::IniFile ini = stored();
        EXPECT_EQ(ini.readString("VERSION", "current_version", ""), std::to_string(c.expectedCurrent)) << c.name;
        EXPECT_EQ(ini.readString("VERSION", "max_version", ""), std::to_string(c.expectedMax)) << c.name;
        EXPECT_TRUE(ini.sectionExists("PLOT_LAYER")) << c.name;
        EXPECT_TRUE(ini.sectionExists("MULTIUSER")) << c.name;
        // Version 1 has no numbered sections, so looking for 1_GENERAL would prove nothing; its
        // deletion has a test of its own. The single-version row deletes nothing.
        if (c.versions > 1 && c.deleted > 1) {
            for (const std::string& section : kVersionOneSections)
                EXPECT_FALSE(ini.sectionExists(std::to_string(c.deleted) + "_" + section)) << c.name;
        }
    }
}

TEST_F(ProjectFileTest, DeletingVersionOneKeepsTheSharedKeys)
{
    saveVersions(2);
    MarvolenProject p = opened();
    // The sample has to have the shared key switched on, or the checks after the deletion could
    // not tell a kept value from a default.
    ASSERT_TRUE(p.auto_refresh);
    ASSERT_TRUE(MarvolenProjectManager().deleteVersion(p, 1));

    const App::IniFile ini = stored();
    for (const std::string& section : kVersionOneSections) {
        if (section != "GENERAL") {
            EXPECT_FALSE(ini.sectionExists(section)) << section;
        }
    }
    // GENERAL holds both version 1's own keys and the shared auto_refresh. Removing the whole
    // section would lose the shared key for version 2, so only the version's keys go.
    EXPECT_EQ(ini.keyNames("GENERAL"), Strings{"auto_refresh"});
    EXPECT_TRUE(p.auto_refresh);
    EXPECT_TRUE(opened().auto_refresh);
    EXPECT_EQ(MarvolenProjectManager().listVersions(p), Versions{2});

    // The one version left cannot be deleted.
    ASSERT_TRUE(MarvolenProjectManager().deleteVersion(p, 2));
    EXPECT_TRUE(stored().sectionExists("2_GENERAL"));
    EXPECT_EQ(MarvolenProjectManager().listVersions(p), Versions{2});
}

TEST_F(ProjectFileTest, SwitchingToAVersionWithoutSectionsReadsDefaults)
{
    saveVersions(2);
    MarvolenProject p = opened();
    MarvolenProjectManager manager;
    // Only versions 1 and 2 were saved, yet the switch to 6 succeeds and stores 6 as the file's
    // current version. The groups then read as defaults, and no value of version 2 may remain in
    // them.
    ASSERT_TRUE(manager.switchVersion(p, 6));
    EXPECT_EQ(p.current_version, 6);
    EXPECT_EQ(manager.currentVersion(), 6);
    EXPECT_EQ(p.general, GeneralParms{});
    EXPECT_EQ(p.output, OutputParms{});
    EXPECT_EQ(p.vessel.sources.size(), 0u);  // an absent source list reads empty
    EXPECT_TRUE(p.auto_refresh);            // shared keys keep the file's values
    EXPECT_TRUE(p.multiuser);
    EXPECT_EQ(stored().readString("VERSION", "current_version", ""), "6");

    ASSERT_TRUE(manager.switchVersion(p, 1));
    EXPECT_TRUE(p == sample(1));
}

TEST_F(ProjectFileTest, SaveDatesWritesOnlyTheTwoDates)
{
    saveVersions(2);
    MarvolenProject p = opened();
    // Dates and times are added into one value. The time has milliseconds, so the text below ends
    // in 09.250Z, and the equality after reopening shows that none of it is lost.
    p.preplot_last_run_date = Utils::encodeDate(2024, 3, 1) + Utils::encodeTime(14, 5, 9, 250);
    p.parms_changed_date = Utils::encodeDate(2024, 2, 29);
    const int savedType = p.general.survey_type;
    // Picks a value that differs from the stored one whatever that is: 6 becomes 5, and anything
    // else becomes 6. After reopening, the old value shows that saveDates left it out.
    p.general.survey_type = savedType == 6 ? 5 : 6;  // not saved
    const std::string before = ProjectTest::bytesOf(file);
    ASSERT_TRUE(MarvolenProjectManager().saveDates(p));

    const App::IniFile ini = stored();
    // Version 2 was saved last and is current, so its dates belong in 2_GENERAL.
    EXPECT_EQ(ini.readString("2_GENERAL", "preplot_last_run_date", ""), "2024-03-01T14:05:09.250Z");
    EXPECT_EQ(ini.readString("2_GENERAL", "parms_changed_date", ""), "2024-02-29T00:00:00.000Z");
    const MarvolenProject reopened = opened();
    EXPECT_EQ(reopened.general.survey_type, savedType);
    EXPECT_EQ(reopened.preplot_last_run_date, p.preplot_last_run_date);
    EXPECT_EQ(ini.sectionNames(), ProjectTest::loadIni(file).sectionNames());
    EXPECT_NE(ProjectTest::bytesOf(file), before);
}

TEST_F(ProjectFileTest, ReadReplacesWhatTheProjectHeld)
{
    // A single parameter is stored. Everything else in p, from the sample values to the path, has
    // to give way to defaults or to the opened path, so that nothing of the former project leaks
    // into this one.
    ProjectTest::writeBytes(file, "[VERSION]\r\ncurrent_version=1\r\n[GENERAL]\r\nsurvey_type=2\r\n");
    MarvolenProject p = SectionTest::nonDefaultProject(3);
    p.project_file_path = "elsewhere";
    ASSERT_TRUE(MarvolenProjectManager().open(file, p));
    MarvolenProject expected = defaultsAsRead(file);
    expected.general.survey_type = 2;
    EXPECT_TRUE(p == expected);
    EXPECT_EQ(p.max_version, 1);
    EXPECT_FALSE(p.multiuser);
    EXPECT_TRUE(p.plot_layers == PlotLayerFlags{});
}

TEST_F(ProjectFileTest, ASaveRemovesWhatKilledSavesOfTheFileLeft)
{
    saveVersions(1);
    // A process that has ended: its number is free.
    const pid_t child = fork();
    // _exit ends the child at once, without running the exit handlers or flushing the output
    // buffers it inherited from the test process.
    if (child == 0)
        _exit(0);
    ASSERT_GT(child, 0);
    // Until the parent has waited for it, an ended child still occupies its process number and
    // would look alive to a check by number.
    waitpid(child, nullptr, 0);
    const std::string dead = std::to_string(child);
    const std::string own = std::to_string(getpid());
    struct Case {
        std::string name;
        bool removed;
        int hoursOld;
    };
    // Leftover names have the form of a dot, the project's file name, a process number, a counter
    // and .tmp. Process 1 is running throughout, so its fresh file stays, but its two-hour-old one
    // goes: age alone is enough. The last four rows are old as well and stay, because their names
    // do not fit this project's pattern.
    const std::vector<Case> cases = {
        {".Alpha.mvprj." + dead + ".3.tmp", true, 0},    // killed save
        {".Alpha.mvprj." + own + ".7.tmp", false, 0},    // a save of this process
        {".Alpha.mvprj.1.2.tmp", false, 0},             // a running process's save
        {".Alpha.mvprj.1.5.tmp", true, 2},              // no save takes hours
        {".Beta.mvprj." + dead + ".1.tmp", false, 2},   // another project's
        {".Alpha.mvprj." + dead + ".x.tmp", false, 2},  // not a save's name
        {"Alpha.mvprj." + dead + ".1.tmp", false, 2},
        {".Alpha.mvprj." + dead + ".tmp", false, 2},
    };
    for (const Case& c : cases) {
        const std::string path = temp.path(c.name);
        ProjectTest::writeBytes(path, "[VERSION]\r\n");
        // The time has to be set after the write, which would otherwise reset it to now.
        std::filesystem::last_write_time(
            path, std::filesystem::file_time_type::clock::now() - std::chrono::hours(c.hoursOld));
    }
    MarvolenProject p = opened();
    p.version_author = "after the crash";
    ASSERT_TRUE(MarvolenProjectManager().save(p));
    // A file must exist exactly when it is not marked as removed, hence the test for inequality.
    for (const Case& c : cases)
        EXPECT_NE(std::filesystem::exists(temp.path(c.name)), c.removed) << c.name;
    EXPECT_EQ(opened().version_author, "after the crash");
}


// Every list the project file holds, at a length, taken from the long
// sample (whose lists have five entries).
void cutLists(MarvolenProject& p, const MarvolenProject& full, std::size_t n)
{
    // The generic parameters let one lambda serve lists of different element types. A length
    // beyond the source is cut to its size. The list must not be the source itself, since assign
    // does not allow a range from its own container; the caller passes a copy.
    const auto cut = [n](auto& list, const auto& from) {
        list.assign(from.begin(), from.begin() + static_cast<std::ptrdiff_t>(std::min(n, from.size())));
    };
    cut(p.vessel.sources, full.vessel.sources);
    cut(p.vessel.streamers, full.vessel.streamers);
    cut(p.geometry.excl_polyfile_parms, full.geometry.excl_polyfile_parms);
    cut(p.geometry.segment_direction_nodes, full.geometry.segment_direction_nodes);
    cut(p.obn.receiver_file_parms, full.obn.receiver_file_parms);
    cut(p.obn.excl_polyfile_parms_obn, full.obn.excl_polyfile_parms_obn);
    cut(p.info.header_client_comment, full.info.header_client_comment);
    cut(p.info.general_info, full.info.general_info);
    cut(p.graphics.graphics_files, full.graphics.graphics_files);
}

// Five entries in every list, texts a file could mangle among them.
MarvolenProject longLists(int version, const std::string& file)
{
    MarvolenProject p = SectionTest::nonDefaultProject(version);
    p.project_file_path = file;
    p.current_version = version;
    p.max_version = 2;
    // Offsets the numbers and texts by version: version 1 adds 100 and version 2 adds 200, so the
    // source value is 110 or 210. Entries read from the wrong version then compare unequal.
    const int v = version * 100;
    p.vessel.setSourceDefaults(5, 10 + v, 37.5, -12.25);
    p.vessel.setStreamerDefaults(5, 20 + v, 480, 75.0, -250.5);
    // Needs at least one entry in the sample, as front() on an empty list is undefined. The entry
    // is copied before push_back, which may move the list's storage. For i = 2 in version 1 the
    // path ends in 102.csv and the distance is 12.5.
    while (p.geometry.excl_polyfile_parms.size() < 5) {
        PreplotPolygonParms poly = p.geometry.excl_polyfile_parms.front();
        const int i = static_cast<int>(p.geometry.excl_polyfile_parms.size());
        poly.DataFilePath = "/data/excl " + std::to_string(i + v) + ".csv";
        poly.excl_dist = 10.5 + i;
        p.geometry.excl_polyfile_parms.push_back(poly);
    }
    p.geometry.segment_direction_nodes = {3, 7, 12 + v, 0, 5};
    while (p.obn.receiver_file_parms.size() < 5) {
        OBNReceiverFileParms rx = p.obn.receiver_file_parms.front();
        rx.DataFilePath = "/data/nodes " + std::to_string(p.obn.receiver_file_parms.size() + 10) + ".csv";
        rx.node_line_direction = 12.5 * static_cast<double>(p.obn.receiver_file_parms.size());
        p.obn.receiver_file_parms.push_back(rx);
    }
    while (p.obn.excl_polyfile_parms_obn.size() < 5) {
        PreplotPolygonParms poly = p.obn.excl_polyfile_parms_obn.front();
        poly.DataFilePath = "/data/obn excl " + std::to_string(p.obn.excl_polyfile_parms_obn.size() + v) + ".csv";
        poly.target = 1;
        p.obn.excl_polyfile_parms_obn.push_back(poly);
    }
    // An equals sign, a semicolon and an empty line in the middle all mean something in ini text
    // or could end a list early; each has to come back unchanged.
    p.info.header_client_comment = {"Comment " + std::to_string(v), "Second = comment", "",
                                    "Client: Nordic; area 16/2", "Last line " + std::to_string(v)};
    // The second text contains a line break followed by what looks like a section header and a
    // key. Written raw, it would start a GENERAL section and set survey_type, so the save has to
    // encode it.
    p.info.general_info = {{"Title 1", "Text one"},
                           {"Title 2", "Two lines\r\n[GENERAL]\r\nsurvey_type=6"},
                           {"", "no title"},
                           {"Title 4", ""},
                           {"Title = 5", "v" + std::to_string(v)}};
    // The two flags take all four combinations over these entries, so swapping them or losing one
    // is noticed.
    p.graphics.graphics_files = {{"/maps/coast.shp", 255, false, true},
                                 {"/maps/site.dxf", 65280, true, false},
                                 {"/maps/wells and pipes.csv", 1, true, true},
                                 {"/maps/block.kml", 2, false, false},
                                 {"/maps/v" + std::to_string(v) + ".shp", 3, true, true}};
    return p;
}

// The sorted keys of every section of a file.
std::map<std::string, Strings> fileKeys(const std::string& path)
{
    std::map<std::string, Strings> keys;
    const App::IniFile ini = ProjectTest::loadIni(path);
    for (const std::string& section : ini.sectionNames()) {
        // Sorted because a file saved many times may hold its keys in another order than a new
        // one. Values are left out on purpose: two files compare equal if they hold the same
        // sections and keys.
        Strings names = ini.keyNames(section);
        std::sort(names.begin(), names.end());
        keys[section] = names;
    }
    return keys;
}

// Every list of every section, made shorter, emptied and longer again over
// two versions: each save reads back as saved, holds only the keys a save
// into a new file writes, and leaves the other version alone.
TEST_F(ProjectFileTest, EveryListSurvivesASaveAndAReopenAndLeavesNoStaleEntries)
{
    const MarvolenProject long1 = longLists(1, file);
    const MarvolenProject long2 = longLists(2, file);
    ASSERT_TRUE(MarvolenProjectManager().save(long1));
    ASSERT_TRUE(MarvolenProjectManager().save(long2));
    const std::string fresh = temp.path("Fresh.mvprj");
    std::map<int, MarvolenProject> saved{{1, long1}, {2, long2}};
    for (const int version : {1, 2}) {
        // full is a copy because saved[version] is overwritten in the loop below, and each length
        // is cut from the five-entry lists. other can be a reference: 3 - version gives the other
        // number, and that entry does not change during these passes.
        const MarvolenProject full = saved[version];
        const MarvolenProject& other = saved[3 - version];
        // The lengths shrink, empty, grow, shrink and grow again, so both stale entries and
        // missing ones would show. When version 2 has its turn, version 1 stays at its last
        // length, 3.
        for (const std::size_t n : {std::size_t{2}, std::size_t{0}, std::size_t{5}, std::size_t{1}, std::size_t{3}}) {
            SCOPED_TRACE("version " + std::to_string(version) + ", " + std::to_string(n) + " entries");
            MarvolenProject p = full;
            cutLists(p, full, n);
            ASSERT_TRUE(MarvolenProjectManager().save(p));
            saved[version] = p;
            MarvolenProject read;
            read.project_file_path = file;
            ASSERT_TRUE(MarvolenProjectManager().switchVersion(read, version));
            EXPECT_EQ(read.vessel, p.vessel);
            EXPECT_EQ(read.geometry, p.geometry);
            EXPECT_EQ(read.obn, p.obn);
            EXPECT_EQ(read.info, p.info);
            EXPECT_EQ(read.graphics, p.graphics);
            EXPECT_TRUE(read == p);
            MarvolenProject untouched;
            untouched.project_file_path = file;
            // Switching also stores the current version in the file. That does not disturb the
            // comparison with the fresh file, which looks at keys and not at values.
            ASSERT_TRUE(MarvolenProjectManager().switchVersion(untouched, 3 - version));
            EXPECT_TRUE(untouched == other);

            // The same two versions written into a new file.
            std::filesystem::remove(fresh);
            // Whichever version is being changed, version 1 is written first and version 2 second,
            // so the fresh file is built the same way each time.
            MarvolenProject first = version == 1 ? p : other;
            MarvolenProject second = version == 1 ? other : p;
            first.project_file_path = second.project_file_path = fresh;
            ASSERT_TRUE(MarvolenProjectManager().save(first));
            ASSERT_TRUE(MarvolenProjectManager().save(second));
            const auto expected = fileKeys(fresh);
            // This local hides the fixture's stored() from here on. at() throws for a section the
            // file lacks, which fails the test, and the size check below catches sections it has
            // too many.
            const auto stored = fileKeys(file);
            for (const auto& [section, keys] : expected)
                EXPECT_EQ(stored.at(section), keys) << section;
            EXPECT_EQ(stored.size(), expected.size());
        }
    }
}

// A string list that another program wrote without the underscore is
// dropped with the list it stands for, not left behind a count of 0.
TEST_F(ProjectFileTest, ACommentListInTheOtherSpellingLeavesNoStaleLines)
{
    // The count is 1, so header_client_comment_7 lies beyond the list even in the usual spelling.
    // Both old keys must be gone after the save, which writes a single new comment.
    ProjectTest::writeBytes(file, "[VERSION]\r\ncurrent_version=1\r\n[PX_HEADER]\r\nheader_client_comment_Count=1\r\n"
                                  "header_client_comment0=old\r\nheader_client_comment_7=older\r\n");
    MarvolenProject p = opened();
    p.info.header_client_comment = {"new"};
    ASSERT_TRUE(MarvolenProjectManager().save(p));
    const Strings keys = ProjectTest::keysOf(file, "PX_HEADER");
    EXPECT_EQ(std::count(keys.begin(), keys.end(), "header_client_comment0"), 0);
    EXPECT_EQ(std::count(keys.begin(), keys.end(), "header_client_comment_7"), 0);
    EXPECT_EQ(opened().info.header_client_comment, Strings{"new"});
}

// The example project holds the keys a save writes, no other spelling:
// saved unchanged, it keeps every key and its client comment.
TEST_F(ProjectFileTest, TheExampleProjectSavesUnchangedIntoTheSameKeys)
{
    const std::string example = TestSupport::testDataDir() + "/../../examples/Example3D/Example3D.mvprj.in";
    std::string text = ProjectTest::bytesOf(example);
    ASSERT_FALSE(text.empty());
    // The placeholder is 13 characters long, the length given to replace. Each search starts again
    // at the beginning and ends when none is left, so the folder's name must not contain the
    // placeholder itself.
    for (std::size_t at = text.find("@EXAMPLE_DIR@"); at != std::string::npos; at = text.find("@EXAMPLE_DIR@"))
        text.replace(at, 13, temp.folder());
    ProjectTest::writeBytes(file, text);
    // Taken before the manager touches the file, so a key that the save adds, drops or spells
    // differently shows up below.
    const auto before = fileKeys(file);
    MarvolenProject p = opened();
    ASSERT_EQ(p.info.header_client_comment.size(), 1u);
    // rfind with position 0 can match only at the start, so a result of 0 means that the comment
    // begins with this text. The size check before it must be fatal, as the first element is read
    // here.
    EXPECT_EQ(p.info.header_client_comment[0].rfind("An invented example project", 0), 0u);
    ASSERT_TRUE(MarvolenProjectManager().save(p));
    EXPECT_EQ(fileKeys(file), before);
    EXPECT_TRUE(opened() == p);
    EXPECT_EQ(opened().info.header_client_comment, p.info.header_client_comment);
}

}  // namespace
