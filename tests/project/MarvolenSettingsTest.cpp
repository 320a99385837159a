/*
 * Runs App::Settings against a real ini file in a temporary folder, which the fixture makes the
 * per-user folder through two environment variables. A test puts the starting file in place with
 * useFile(), lets App::Settings write or read, and then compares the settings, the raw bytes of
 * the file or single keys read through App::IniSettings. Covered are defaults, the exact layout,
 * the round trip, fields that are not stored, the recent project list and files or folders that
 * refuse access.
 */
#include "project/MarvolenSettings.h"

#include "foundation/AppDefinitions.h"
#include "foundation/PathUtils.h"
#include "foundation/DateTimeUtils.h"
#include "foundation/IniSettings.h"
#include "SettingsTestSupport.h"
#include "support/NobodyFileAccess.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace SettingsTest;

namespace {

// Half a millisecond in days: the file keeps date-times to the millisecond.
constexpr double kHalfMillisecond = 0.5 / 86400000.0;

// The 250 milliseconds are there so that a date-time stored only to the second would show up as a
// difference.
TDateTime lastCheck()
{
    return Utils::encodeDateTime(Utils::DateTimeParts{2024, 3, 1, 14, 5, 9, 250});
}

// These values belong together with settings_written.ini: the layout test compares the file
// written from them byte for byte, and the read-only test expects the user and recent projects
// found here when it reads that file. Change both together.
MarvolenSettings sampleSettings()
{
    MarvolenSettings s;
    s.databasesPath = "/srv/ZELK/Data bases";
    s.updateCheckFrequency = 1;
    s.LastUpdateCheck = lastCheck();
    s.useAppDataPath = true;
    s.CurrentProject = "/home/ann/Projects/North Sea 24/ns24.ini";
    s.RecentProjects = {"/home/ann/Projects/North Sea 24/ns24.ini", "/home/ann/old.ini"};
    s.CompanyName = "Müller & Söhne";
    s.MasterProjectsDir = "/srv/master projects";
    s.TemplatesDir = "/srv/templates";
    s.MultiuserMode = true;
    s.MultiuserDBDir = "/srv/multi user";
    s.CurrentUser = "ann";
    s.PlotShowing = false;
    s.LogShowing = true;
    s.MaxRunShotPoints = 5000000;
    s.MaxRunOutputGigabytes = 7;
    return s;
}

// Points the application settings file at a temporary per-user folder.
class SettingsFile : public ::testing::Test {
protected:
    SettingsFile() : env_("XDG_CONFIG_HOME", tmp_.path("config")), data_("XDG_DATA_HOME", tmp_.path("data"))
    {
        // The folder has to exist before useFile() can put a file in it; the first-start test
        // removes it again.
        fs::create_directories(userFolder());
    }

    std::string userFolder() const { return tmp_.path("config/ZELK/marvolen"); }
    std::string settingsPath() const { return userFolder() + "/marvolen.ini"; }

    // A settings file with these bytes in the per-user folder, so that it
    // is the one App::Settings opens.
    void useFile(const std::string& bytes)
    {
        writeBytes(settingsPath(), bytes);
        // A failed ASSERT leaves only this helper, not the test that called it, so the test would
        // run on after the failure.
        ASSERT_EQ(App::settingsFilePath(), settingsPath());
    }

    // The table defaults of everything but LastUpdateCheck; the projects and
    // templates folders lie in the per-user data folder, and with the file in
    // the per-user folder UseAppDataPath says so.
    void expectTableDefaults(const MarvolenSettings& read) const
    {
        MarvolenSettings expected;
        expected.databasesPath = DEFAULT_DATABASES_DIR;
        expected.useAppDataPath = true;
        expected.MasterProjectsDir = tmp_.path("data/ZELK/marvolen/Project");
        expected.TemplatesDir = tmp_.path("data/ZELK/marvolen/Templates");
        // The default of this field is the time of reading, which no fixed value can match. It is
        // copied over so that the single comparison below can cover the remaining fields.
        expected.LastUpdateCheck = read.LastUpdateCheck;
        EXPECT_EQ(read, expected);
    }

    // Has to stay the first member: the two environment variables take their paths from it during
    // construction, and since members are destroyed in reverse order, the folder outlives both.
    TempFolder tmp_;
    ScopedEnv env_;
    ScopedEnv data_;
};


TEST_F(SettingsFile, NoFileReadsTheDefaultsAndLeavesAnEmptyFileInTheUserFolder)
{
    // A first start: no settings file anywhere, not even its folder. The file
    // is made in the per-user folder and nothing beside the program.
    fs::remove_all(tmp_.path("config"));
    // A file left here by another run would make the later check that reading creates nothing
    // beside the program fail for the wrong reason, so the test stops at once.
    const std::string besideProgram = Utils::programFolder() + "/marvolen.ini";
    ASSERT_FALSE(fs::exists(besideProgram)) << "left by another run: " << besideProgram;
    ASSERT_EQ(App::settingsFilePath(), settingsPath());

    // With nothing stored, LastUpdateCheck becomes the current time, so it must lie between these
    // two readings. Rounding to the millisecond can shift it by up to half a millisecond either
    // way, hence the margin below.
    const TDateTime before = Utils::now();
    const MarvolenSettings read = App::Settings().read();
    const TDateTime after = Utils::now();

    expectTableDefaults(read);
    EXPECT_GE(read.LastUpdateCheck, before - kHalfMillisecond);
    EXPECT_LE(read.LastUpdateCheck, after + kHalfMillisecond);
    EXPECT_TRUE(fs::is_regular_file(settingsPath()));
    // Opening the settings makes the file, but reading does not store the defaults in it.
    EXPECT_EQ(bytesOf(settingsPath()), "");
    EXPECT_FALSE(fs::exists(besideProgram));
    // Reading names the projects and templates folders but makes neither.
    EXPECT_FALSE(fs::exists(tmp_.path("data")));
}

TEST_F(SettingsFile, WrittenFileMatchesTheLayout)
{
    useFile("");
    ASSERT_TRUE(App::Settings().write(sampleSettings()));
    // Comparing bytes pins down key order, number forms, encoding and line ends together, so a
    // change to what is written also needs a new reference file.
    EXPECT_EQ(bytesOf(settingsPath()), bytesOf(dataFile("settings_written.ini")));
}

TEST_F(SettingsFile, WriteThenReadReturnsEveryStoredField)
{
    useFile("");
    const App::Settings settings;
    MarvolenSettings written = sampleSettings();
    // sampleSettings() leaves the plot options alone, so they are filled here: two colour lists,
    // one keyed by text and one by number, and a radius with a fraction.
    written.plotOptions.sp_colour_mode = 1;
    written.plotOptions.instrument_code_colours = {{"A1", 0x00FF0000}, {"B2", 0x000000FF}};
    written.plotOptions.seismic_datum_code_colours = {{7, 0x00123456}};
    written.plotOptions.poi_radius = 12.5;
    written.CompanyName = "  inner  blanks and = sign ";  // the file trims the ends
    // A raw line break would end the value in an ini file, so it has to be stored in another form
    // and turned back on reading.
    written.CurrentUser = "line one\nline two";
    ASSERT_TRUE(settings.write(written));

    MarvolenSettings read = settings.read();
    // The two fields that may differ are checked on their own and then set to the written values,
    // so that the final comparison can be exact for the rest.
    EXPECT_NEAR(read.LastUpdateCheck, written.LastUpdateCheck, kHalfMillisecond);
    read.LastUpdateCheck = written.LastUpdateCheck;
    EXPECT_EQ(read.CompanyName, "inner  blanks and = sign");
    read.CompanyName = written.CompanyName;
    EXPECT_EQ(read, written);

    // Empty texts and an empty recent list come back empty, not defaulted;
    // "no date" stays "no date".
    MarvolenSettings cleared;
    // Both folders have a default that is not empty when their key is absent. They come back empty
    // only if the key is written with an empty value instead of being left out.
    cleared.MasterProjectsDir = "";
    cleared.TemplatesDir = "";
    ASSERT_TRUE(settings.write(cleared));
    App::IniSettings ini("", true);
    // The count is stored even when it is 0, because a file without a count has its entries read
    // from their keys.
    EXPECT_EQ(ini.readString("APPLICATION", "RecentProjects_Count", ""), "0");
    EXPECT_FALSE(ini.valueExists("APPLICATION", "RecentProjects_0"));
    EXPECT_EQ(settings.read(), cleared);
}

TEST_F(SettingsFile, FieldsNotStoredReturnToTheirConstructorValues)
{
    useFile("");
    MarvolenSettings written = sampleSettings();
    // The fields set from here to the threshold are not stored, so none of these values may come
    // back.
    written.showDatabasesPanel = false;
    written.showAppDataPanel = true;
    written.showLaunchOnStartupPanel = true;
    written.showDiskUsagePanel = true;
    written.runAtWindowsStartup = true;
    written.diskSpaceWarningActive = false;
    written.diskSpaceWarningThreshold = 50;
    ASSERT_TRUE(App::Settings().write(written));

    const MarvolenSettings read = App::Settings().read();
    // Taking the expected values from a constructed object keeps the test valid when a default
    // changes.
    const App::ApplicationSettings constructed;
    EXPECT_EQ(read.showDatabasesPanel, constructed.showDatabasesPanel);
    EXPECT_EQ(read.showAppDataPanel, constructed.showAppDataPanel);
    EXPECT_EQ(read.showLaunchOnStartupPanel, constructed.showLaunchOnStartupPanel);
    EXPECT_EQ(read.showDiskUsagePanel, constructed.showDiskUsagePanel);
    EXPECT_EQ(read.runAtWindowsStartup, constructed.runAtWindowsStartup);
    EXPECT_EQ(read.diskSpaceWarningActive, constructed.diskSpaceWarningActive);
    EXPECT_EQ(read.diskSpaceWarningThreshold, constructed.diskSpaceWarningThreshold);
    // Stored fields of the same object do come back, which shows that the write took place and the
    // fields above were left out of it.
    EXPECT_EQ(read.databasesPath, written.databasesPath);
    EXPECT_TRUE(read.useAppDataPath);
    EXPECT_EQ(read.updateCheckFrequency, 1);
}

TEST_F(SettingsFile, RecentProjectsWithoutCountAndKeysOfOthers)
{
    useFile(bytesOf(dataFile("settings_recent_without_count.ini")));
    const App::Settings settings;

    const TDateTime before = Utils::now();
    MarvolenSettings read = settings.read();
    // The file holds entries but no count, so the list is built from the entry keys that exist.
    EXPECT_EQ(read.RecentProjects, (std::vector<std::string>{"/projects/a.ini", "/projects/b c.ini",
                                                             "/projects/c.ini", "/projects/d.ini",
                                                             "/projects/e.ini"}));
    EXPECT_EQ(read.CompanyName, "ZELK Limited");
    EXPECT_EQ(read.updateCheckFrequency, 3);               // "weekly" is not a number
    EXPECT_GE(read.LastUpdateCheck, before - kHalfMillisecond);  // "yesterday" is not a date

    // Three over five leaves exactly three entries, in order.
    read.RecentProjects = {"/projects/new.ini", "/projects/a.ini", "/projects/b c.ini"};
    // The two surplus entries have to be deleted and not just left beyond the count: without a
    // count, a later read would bring them back.
    ASSERT_TRUE(settings.write(read));
    {
        App::IniSettings ini("", true);
        EXPECT_EQ(ini.readInteger("APPLICATION", "RecentProjects_Count", -1), 3);
        EXPECT_FALSE(ini.valueExists("APPLICATION", "RecentProjects_3"));
        EXPECT_FALSE(ini.valueExists("APPLICATION", "RecentProjects_4"));
        // Window placements, unknown keys and sections stay; "WINDOW" is the
        // placements' "Window" section.
        EXPECT_EQ(ini.readInteger("Window", "Main_Top", 0), 10);
        EXPECT_EQ(ini.readInteger("Window", "Main_SplitterPos", 0), 300);
        EXPECT_EQ(ini.readString("Window", "PlotShowing", ""), "1");
        EXPECT_EQ(ini.readString("APPLICATION", "LicenceKey", ""), "kept as it is");
        EXPECT_EQ(ini.readString("Other", "Value", ""), "1");
    }
    // Section names match without regard to case, so PlotShowing joins the existing "Window"
    // section and no second one appears.
    EXPECT_EQ(bytesOf(settingsPath()).find("[WINDOW]"), std::string::npos);
    EXPECT_EQ(settings.read().RecentProjects, read.RecentProjects);
}

TEST_F(SettingsFile, UnreadableFileReadsTheDefaultsAndStoresNothing)
{
    const std::string original = bytesOf(dataFile("settings_written.ini"));
    useFile(original);
    fs::permissions(settingsPath(), fs::perms::none);
    // Starts as true so that the false expected below can only come from write().
    bool written = true;
    MarvolenSettings read;
    {
        // Permission bits do not hold back a privileged user such as root, so file access is
        // lowered for this block. Both calls have to finish inside it.
        TestSupport::NobodyFileAccess nobody;
        if (!nobody.active())
            GTEST_SKIP() << "cannot drop file-system privileges";
        written = App::Settings().write(sampleSettings());
        read = App::Settings().read();
    }
    // Reading has to be allowed again before the bytes can be compared below.
    fs::permissions(settingsPath(), fs::perms::owner_read | fs::perms::owner_write);

    EXPECT_FALSE(written);
    expectTableDefaults(read);
    EXPECT_EQ(bytesOf(settingsPath()), original);
}

TEST_F(SettingsFile, ReadOnlyFolderReportsTheFailedWriteAndKeepsTheFile)
{
    const std::string original = bytesOf(dataFile("settings_written.ini"));
    useFile(original);
    // Only the folder loses its write permission. Group and others keep read and search access, so
    // the lowered user can still reach the file and read it.
    fs::permissions(userFolder(), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                      fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    MarvolenSettings changed = sampleSettings();
    // Differs from the stored "ann", so a write that got through after all would show in the value
    // read back.
    changed.CurrentUser = "bob";
    bool written = true;
    MarvolenSettings read;
    {
        TestSupport::NobodyFileAccess nobody;
        if (!nobody.active()) {
            // GTEST_SKIP leaves the test at once, so the folder is made writable first; otherwise
            // the file inside it could not be deleted.
            fs::permissions(userFolder(), fs::perms::owner_all, fs::perm_options::add);
            GTEST_SKIP() << "cannot drop file-system privileges";
        }
        written = App::Settings().write(changed);
        read = App::Settings().read();
    }
    fs::permissions(userFolder(), fs::perms::owner_all, fs::perm_options::add);

    EXPECT_FALSE(written);
    EXPECT_EQ(bytesOf(settingsPath()), original);
    // The stored values are still read.
    EXPECT_EQ(read.CurrentUser, "ann");
    EXPECT_EQ(read.RecentProjects, sampleSettings().RecentProjects);
}

}  // namespace
