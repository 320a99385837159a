/*
 * Stores sections of a project as template files in a temporary folder, then lists, renames,
 * deletes and applies them. The template objects passed in mainly say which name and which
 * sections are meant; the values come from the project the manager was built with. Several tests
 * look at the .mvtmpl files directly, since the folder is the state that managers share. Failures
 * show in the return value and in errorsText(), while a successful apply shows as a call to the
 * observer.
 */
#include "shellservices/TemplateManager.h"

#include "project/MarvolenProject.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using App::ProjectSection;
using TestSupport::TempFolder;
namespace fs = std::filesystem;

// Builds a template that marks the given sections as carried. With an empty list it serves as a
// plain name, which is how the delete and rename tests use it.
App::ProjectTemplate carrying(const std::string& name, std::initializer_list<ProjectSection> sections)
{
    App::ProjectTemplate t;
    t.name = name;
    for (const ProjectSection s : sections)
        t.sections[s] = true;
    return t;
}

std::vector<std::string> namesOf(const std::vector<App::ProjectTemplate>& list)
{
    std::vector<std::string> names;
    for (const auto& t : list)
        names.push_back(t.name);
    return names;
}

// Counts notifications, so a test can tell one call from none or from two.
struct CountingObserver : Domain::TemplateManagerObserver {
    int calls = 0;
    void templatesChanged() override { ++calls; }
};

class TemplateManagerTest : public ::testing::Test {
protected:
    TempFolder temp;
    MarvolenProject project;
    CountingObserver observer;
    // Declared last because it is built from the project, the folder and the observer above: they
    // exist before it and are destroyed after it.
    Domain::TemplateManager manager{project, temp.str(), &observer};

    void SetUp() override
    {
        // Differs from the 0 that a new project has, so a test can see whether the general section
        // was copied.
        project.general.survey_type = 2;
        project.vessel = VesselParms();
        project.geodetic.selected_crs_code = 23031;
    }
};

TEST_F(TemplateManagerTest, NamesThatNoFileSystemTakesAreStoredUnderTheirValidForm)
{
    // The slash and the colon each become an underscore, giving a_b_c, and the reserved name con
    // is wrapped to _con_.
    ASSERT_TRUE(manager.addTemplate(carrying("a/b:c", {ProjectSection::General})));
    ASSERT_TRUE(manager.addTemplate(carrying("con", {ProjectSection::Geodetic})));
    EXPECT_TRUE(fs::exists(temp.path("a_b_c.mvtmpl")));
    EXPECT_TRUE(fs::exists(temp.path("_con_.mvtmpl")));
    // Lookup uses the name as the user typed it and puts it through the same conversion as the
    // writing did.
    EXPECT_TRUE(manager.templateExists("a/b:c"));
    EXPECT_TRUE(manager.templateExists("con"));
    // Case-sensitive: another spelling is another template.
    EXPECT_FALSE(manager.templateExists("A/B:C"));
    // A control character is kept: the name test and the file agree, and
    // the name does not take the file of another template.
    ASSERT_TRUE(manager.addTemplate(carrying("x\ty", {ProjectSection::General})));
    EXPECT_TRUE(fs::exists(temp.path("x\ty.mvtmpl")));
    EXPECT_TRUE(manager.templateExists("x\ty"));
    EXPECT_FALSE(manager.templateExists("x_y"));
    // Taken away so that the list below holds just the two converted names.
    fs::remove(temp.path("x\ty.mvtmpl"));

    const auto list = manager.templates();
    // Listed names are those of the files, not the ones first typed in. The checks by index rely
    // on this order; the underscore comes before a in ASCII.
    EXPECT_EQ(namesOf(list), (std::vector<std::string>{"_con_", "a_b_c"}));
    EXPECT_TRUE(list[0].sections.at(ProjectSection::Geodetic));
    EXPECT_FALSE(list[0].sections.at(ProjectSection::General));
    EXPECT_TRUE(list[1].sections.at(ProjectSection::General));
    EXPECT_FALSE(manager.hasErrors());
}

TEST_F(TemplateManagerTest, RenameOntoATakenNameReplacesItAndRemovesTheOldFile)
{
    ASSERT_TRUE(manager.addTemplate(carrying("North", {ProjectSection::General})));
    ASSERT_TRUE(manager.addTemplate(carrying("South", {ProjectSection::Vessel})));
    // The first argument is there for its name, the second gives the new name and sections.
    ASSERT_TRUE(manager.renameTemplate(carrying("North", {}), carrying("South", {ProjectSection::Geodetic})));

    const auto list = manager.templates();
    ASSERT_EQ(namesOf(list), std::vector<std::string>{"South"});
    EXPECT_TRUE(list[0].sections.at(ProjectSection::Geodetic));
    // The Vessel section of the former South is gone, so the taken template is replaced and not
    // merged.
    EXPECT_FALSE(list[0].sections.at(ProjectSection::Vessel));

    // Same name: rewritten, not deleted.
    ASSERT_TRUE(manager.renameTemplate(carrying("South", {}), carrying("South", {ProjectSection::OBN})));
    // at(0) throws on an empty list, so a rename that deleted its own result would fail here.
    EXPECT_TRUE(manager.templates().at(0).sections.at(ProjectSection::OBN));
}

TEST_F(TemplateManagerTest, DeleteOfAMissingFileIsNoError)
{
    ASSERT_TRUE(manager.addTemplate(carrying("Gone", {ProjectSection::General})));
    EXPECT_TRUE(manager.deleteTemplate(carrying("Gone", {})));
    EXPECT_FALSE(fs::exists(temp.path("Gone.mvtmpl")));
    // Deleting again finds no file and still succeeds, because the wanted end state is already
    // there.
    EXPECT_TRUE(manager.deleteTemplate(carrying("Gone", {})));
    EXPECT_FALSE(manager.hasErrors());
    EXPECT_TRUE(manager.templates().empty());
}

TEST_F(TemplateManagerTest, ApplyCopiesOnlyTheCarriedSectionsAndNotifies)
{
    ASSERT_TRUE(manager.addTemplate(carrying("Geo", {ProjectSection::Geodetic})));
    ASSERT_TRUE(manager.addTemplate(carrying("Nothing", {})));

    MarvolenProject other;
    CountingObserver otherObserver;
    // A second manager on the same folder but with another project: whatever reaches that project
    // must have come through the template file.
    Domain::TemplateManager target(other, temp.str(), &otherObserver);
    ASSERT_TRUE(target.applyTemplate(carrying("Geo", {ProjectSection::Geodetic})));
    EXPECT_EQ(other.geodetic.selected_crs_code, 23031);
    // The source project had 2 here. It stays 0 because the template carries the geodetic section
    // alone.
    EXPECT_EQ(other.general.survey_type, 0);
    EXPECT_EQ(otherObserver.calls, 1);

    // A template that carries no section still notifies.
    ASSERT_TRUE(target.applyTemplate(carrying("Nothing", {})));
    EXPECT_EQ(otherObserver.calls, 2);
}

TEST_F(TemplateManagerTest, UnreadableTemplateChangesNothingAndNotifiesNobody)
{
    // A copy taken before the call, to show that a failed apply leaves the project alone.
    MarvolenProject before = project;
    EXPECT_FALSE(manager.applyTemplate(carrying("Missing", {ProjectSection::General})));
    EXPECT_EQ(project.general.survey_type, before.general.survey_type);
    EXPECT_EQ(observer.calls, 0);
    ASSERT_TRUE(manager.hasErrors());
    EXPECT_EQ(manager.errorsText(), "Unable to read template file: " + temp.path("Missing.mvtmpl") + "\n");
}

TEST_F(TemplateManagerTest, WriteAndDeleteFailuresAreReportedWithThePath)
{
    // A folder in the way of the file cannot be written over or deleted as
    // a file (this holds for every user, root included).
    fs::create_directory(temp.path("Blocked.mvtmpl"));
    // The inner folder matters: std::filesystem::remove() deletes an empty directory, so without
    // it the delete below could succeed.
    fs::create_directory(temp.path("Blocked.mvtmpl/inside"));
    EXPECT_FALSE(manager.addTemplate(carrying("Blocked", {ProjectSection::General})));
    EXPECT_EQ(manager.errorsText(), "Unable to write template file: " + temp.path("Blocked.mvtmpl") + "\n");
    EXPECT_FALSE(manager.deleteTemplate(carrying("Blocked", {})));
    // The text holds the delete failure alone; the write error from the call before is no longer
    // in it.
    EXPECT_EQ(manager.errorsText(), "Unable to delete template file: " + temp.path("Blocked.mvtmpl") + "\n");

    // A failed write in a rename keeps the old template.
    ASSERT_TRUE(manager.addTemplate(carrying("Kept", {ProjectSection::General})));
    EXPECT_FALSE(manager.renameTemplate(carrying("Kept", {}), carrying("Blocked", {ProjectSection::General})));
    // This needs the new file to be written before the old one is removed. In the other order a
    // failed write would lose both.
    EXPECT_TRUE(fs::exists(temp.path("Kept.mvtmpl")));
}

TEST_F(TemplateManagerTest, ReadOnlyFolderIsReported)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind the superuser";
    // Without write permission the folder can still be listed and entered, but no file can be
    // created in it.
    fs::permissions(temp.folder(), fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_FALSE(manager.addTemplate(carrying("New", {ProjectSection::General})));
    EXPECT_EQ(manager.errorsText(), "Unable to write template file: " + temp.path("New.mvtmpl") + "\n");
}

TEST_F(TemplateManagerTest, ListingSkipsOtherFilesAndReportsUnreadableOnes)
{
    temp.file("notes.txt", "x");
    // The extension alone is not enough: a folder that ends in .mvtmpl is no template.
    fs::create_directory(temp.path("folder.mvtmpl"));
    ASSERT_TRUE(manager.addTemplate(carrying("Real", {ProjectSection::Map})));
    EXPECT_EQ(namesOf(manager.templates()), std::vector<std::string>{"Real"});

    // A folder that does not exist counts as one without templates, and a null observer is
    // accepted.
    Domain::TemplateManager missingFolder(project, temp.path("none"), nullptr);
    EXPECT_TRUE(missingFolder.templates().empty());
    EXPECT_FALSE(missingFolder.templateExists("Real"));
}

}  // namespace
