// A saved project file compared byte for byte with checked-in files: key
// order, decimals and text forms of every section.

#include "ProjectFileTestSupport.h"

#include <gtest/gtest.h>

namespace {

// The two header dates default to the day of construction; fixed here so
// that the file does not depend on the day the test runs.
MarvolenProject defaultProject(const std::string& path)
{
    MarvolenProject project;
    project.project_file_path = path;
    project.info.start_date = Utils::encodeDate(2024, 3, 1);
    project.info.issue_date = Utils::encodeDate(2024, 3, 1);
    return project;
}

TEST(ProjectFileGolden, DefaultProject)
{
    SettingsTest::TempFolder folder;
    const std::string path = folder.path("default.mvprj");
    ASSERT_TRUE(MarvolenProjectManager().save(defaultProject(path)));
    EXPECT_EQ(SettingsTest::bytesOf(path), SettingsTest::bytesOf(SettingsTest::dataFile("default_project.mvprj")));
}

TEST(ProjectFileGolden, SecondVersionWithListsAndTexts)
{
    // Version 2 of a project whose lists are filled, saved over version 1.
    SettingsTest::TempFolder folder;
    const std::string path = folder.path("lists.mvprj");
    MarvolenProjectManager manager;
    ASSERT_TRUE(manager.save(defaultProject(path)));
    MarvolenProject project = SectionTest::nonDefaultProject(2);
    project.project_file_path = path;
    ASSERT_TRUE(manager.save(project));
    EXPECT_EQ(SettingsTest::bytesOf(path), SettingsTest::bytesOf(SettingsTest::dataFile("two_versions.mvprj")));

    // And it reads back as saved, version by version.
    MarvolenProject read;
    ASSERT_TRUE(manager.open(path, read));
    EXPECT_EQ(read, project);
    EXPECT_EQ(read.plot_layers, project.plot_layers);
    ASSERT_TRUE(manager.switchVersion(read, 1));
    MarvolenProject first = defaultProject(path);
    // The shared keys were saved with version 2.
    first.final_version = project.final_version;
    first.multiuser = project.multiuser;
    first.auto_refresh = project.auto_refresh;
    EXPECT_EQ(read, first);
    EXPECT_EQ(read.info.start_date, first.info.start_date);
    EXPECT_EQ(read.plot_layers, project.plot_layers);
}

}  // namespace
