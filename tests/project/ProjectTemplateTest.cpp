/*
 * Checks that a chosen set of project sections can be saved to a template file, recognised again
 * and applied to another project. The flags built by carrying() go into saveTemplate() or
 * applyTemplate(), while loadTemplate() sets them from the file; results are read back from disk
 * or compared as whole projects. Template sections use the version 1 names whatever version the
 * project is in. A failed call must leave the project, the flags and existing files as they were.
 */
#include "project/ProjectTemplate.h"

#include "ProjectFileTestSupport.h"
#include "ProjectTestSupport.h"
#include "foundation/PathUtils.h"
#include "project/MarvolenProjectManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

using App::ProjectSection;
using S = App::ProjectSection;
using Strings = std::vector<std::string>;

// Sets only the named sections, so the map is incomplete at first. Tests rely on this: a
// successful save or load brings it to 15 entries, which shows that the call filled in the rest.
App::ProjectTemplate carrying(std::initializer_list<ProjectSection> sections)
{
    App::ProjectTemplate t;
    for (const ProjectSection s : sections)
        t.sections[s] = true;
    return t;
}

// The key/value pairs of one section as stored.
std::vector<std::pair<std::string, std::string>> entriesOf(const std::string& path, const std::string& section)
{
    const App::IniFile ini = ProjectTest::loadIni(path);
    std::vector<std::pair<std::string, std::string>> entries;
    for (const std::string& key : ini.keyNames(section))
        entries.emplace_back(key, ini.readString(section, key, ""));
    return entries;
}

// Lists the sections that are on, in the map's own order, which is why expected lists name
// Geodetic before Output. Missing entries and entries set to false look the same here.
std::vector<ProjectSection> flagged(const App::ProjectTemplate& t)
{
    std::vector<ProjectSection> sections;
    for (const auto& [section, on] : t.sections) {
        if (on)
            sections.push_back(section);
    }
    return sections;
}

class ProjectTemplateTest : public ::testing::Test {
protected:
    // Must stay declared before templatePath, whose initialiser calls it; members are initialised
    // in the order of their declaration. Each test runs on a new fixture object and so has its own
    // folder.
    ProjectTest::TempFolder temp;
    std::string templatePath = temp.path("North Sea.mvtmpl");

    // The project that templates are made from. It is built anew on each call, so a test can call
    // it again to get the expected values. Targets use another seed, so that copied values can be
    // told from their own.
    MarvolenProject source(std::int32_t version = 1) const
    {
        MarvolenProject p = SectionTest::nonDefaultProject(2);
        p.project_file_path = temp.path("Source.mvprj");
        p.current_version = version;
        p.max_version = version;
        return p;
    }
};

// An empty template counts 0 and still ends with 15 entries, all false; one with two flags counts
// 2 and keeps them. The result is the number of sections switched on, not the number added.
TEST(ProjectTemplateSections, CompleteSectionsFillsInFalseAndCountsTheFlagged)
{
    App::ProjectTemplate t;
    EXPECT_TRUE(t.name.empty());
    EXPECT_EQ(t.completeSections(), 0);
    ASSERT_EQ(t.sections.size(), 15u);
    for (const auto& [section, on] : t.sections)
        EXPECT_FALSE(on);

    App::ProjectTemplate two = carrying({S::Geodetic, S::Output});
    EXPECT_EQ(two.completeSections(), 2);
    EXPECT_EQ(two.sections.size(), 15u);
    EXPECT_EQ(flagged(two), (std::vector{S::Geodetic, S::Output}));
}

TEST_F(ProjectTemplateTest, SavedTemplateHoldsOnlyTheChosenSectionsUnderVersionOneNames)
{
    // An earlier template of the same name carried General.
    App::ProjectTemplate earlier = carrying({S::General});
    ASSERT_TRUE(MarvolenProjectManager().saveTemplate(templatePath, source(), earlier));
    // Confirms that GENERAL really was in the file. Its absence after the second save then shows
    // that the file was replaced and not merged into.
    ASSERT_EQ(ProjectTest::loadIni(templatePath).sectionNames(), Strings{"GENERAL"});

    // A project in version 3 is saved with the same keys and values as its
    // project file's version-3 sections, under the unprefixed names.
    const MarvolenProject project = source(3);
    // The project file serves as the reference: its 3_VESSEL and 3_MAP sections are compared with
    // the template's unprefixed ones further down.
    ASSERT_TRUE(MarvolenProjectManager().save(project));
    App::ProjectTemplate t = carrying({S::Map, S::Vessel});
    MarvolenProjectManager manager;
    ASSERT_TRUE(manager.saveTemplate(templatePath, project, t));
    EXPECT_EQ(manager.currentVersion(), 1);
    EXPECT_EQ(t.sections.size(), 15u);

    // VESSEL comes first although Map was named first in carrying(), so the order in the file does
    // not follow the order in which flags were set.
    EXPECT_EQ(ProjectTest::loadIni(templatePath).sectionNames(), (Strings{"VESSEL", "MAP"}));
    EXPECT_EQ(entriesOf(templatePath, "VESSEL"), entriesOf(project.project_file_path, "3_VESSEL"));
    EXPECT_EQ(entriesOf(templatePath, "MAP"), entriesOf(project.project_file_path, "3_MAP"));
    EXPECT_FALSE(std::filesystem::exists(templatePath + ".part"));
}

TEST_F(ProjectTemplateTest, GeneralOfATemplateHasNoRunDatesOrSharedKeys)
{
    App::ProjectTemplate t = carrying({S::General});
    ASSERT_TRUE(MarvolenProjectManager().saveTemplate(templatePath, source(), t));
    const Strings keys = ProjectTest::keysOf(templatePath, "GENERAL");
    // Keys left out on purpose when General is saved. They explain the result in
    // ApplyingChangesTheCarriedSectionsOnly, where the run dates become 0.0 and auto_refresh stays
    // the target's own.
    for (const char* absent : {"parms_changed_date", "preplot_last_run_date", "auto_refresh"})
        EXPECT_EQ(std::find(keys.begin(), keys.end(), absent), keys.end()) << absent;
}

TEST_F(ProjectTemplateTest, LoadFlagsTheSectionsPresentUnderVersionOneNames)
{
    // Only the plain [GEODETIC] and [OUTPUT] may count. The two prefixed sections and the unknown
    // one are there to be passed over.
    ProjectTest::writeBytes(templatePath,
                            "[GEODETIC]\r\nselected_crs_code=23031\r\n[2_GEODETIC]\r\nselected_crs_code=1\r\n"
                            "[UNRELATED]\r\nx=1\r\n[OUTPUT]\r\ndmm=0\r\n[3_MAP]\r\nsize=4\r\n");
    // Starts with two flags that the file does not back up. Loading has to clear them, not just
    // add the ones it finds.
    App::ProjectTemplate t = carrying({S::Map, S::General});
    MarvolenProjectManager manager;
    // With version 3 set beforehand, a loader that used the manager's current version would look
    // for prefixed names and report Map because of [3_MAP].
    manager.setCurrentVersion(3);
    ASSERT_TRUE(manager.loadTemplate(templatePath, t));
    EXPECT_EQ(flagged(t), (std::vector{S::Geodetic, S::Output}));
    EXPECT_EQ(t.sections.size(), 15u);
    EXPECT_EQ(manager.currentVersion(), 1);
}

TEST_F(ProjectTemplateTest, ApplyingChangesTheCarriedSectionsOnly)
{
    App::ProjectTemplate saved = carrying({S::General, S::Vessel, S::Map});
    const MarvolenProject from = source();
    ASSERT_TRUE(MarvolenProjectManager().saveTemplate(templatePath, from, saved));

    MarvolenProject target = SectionTest::nonDefaultProject(5);
    target.project_file_path = temp.path("Target.mvprj");
    const MarvolenProject before = target;

    // Apply only two of the three sections the file holds.
    App::ProjectTemplate apply = carrying({S::General, S::Vessel});
    ASSERT_TRUE(MarvolenProjectManager().applyTemplate(templatePath, target, apply));

    EXPECT_EQ(target.general, from.general);
    EXPECT_EQ(target.version_date, from.version_date);
    EXPECT_EQ(target.version_author, from.version_author);
    EXPECT_EQ(target.vessel, from.vessel);
    // The template holds no run dates: they take a new project's value.
    EXPECT_EQ(target.parms_changed_date, 0.0);
    EXPECT_EQ(target.preplot_last_run_date, 0.0);

    // Everything else is the target's own.
    MarvolenProject expected = before;
    expected.general = target.general;
    expected.version_date = target.version_date;
    expected.version_author = target.version_author;
    expected.vessel = target.vessel;
    expected.parms_changed_date = 0.0;
    expected.preplot_last_run_date = 0.0;
    EXPECT_EQ(target, expected);
    // Checked one by one as well, so that these fields do not depend on what the comparison of
    // whole projects covers.
    EXPECT_EQ(target.map, before.map);
    EXPECT_EQ(target.plot_layers, before.plot_layers);
    EXPECT_EQ(target.current_version, before.current_version);
    EXPECT_EQ(target.multiuser, before.multiuser);
    EXPECT_EQ(target.auto_refresh, before.auto_refresh);
    EXPECT_EQ(target.project_file_path, before.project_file_path);
}

TEST_F(ProjectTemplateTest, ACarriedSectionMissingFromTheFileResetsToDefaults)
{
    App::ProjectTemplate saved = carrying({S::Geodetic});
    ASSERT_TRUE(MarvolenProjectManager().saveTemplate(templatePath, source(), saved));

    MarvolenProject target = SectionTest::nonDefaultProject(5);
    // ShotPoints is flagged but was never saved. The flags passed in decide what is read, not the
    // file's contents, so a flag without a section wipes that part of the target. Flags taken from
    // loadTemplate() name only sections that are present.
    App::ProjectTemplate apply = carrying({S::ShotPoints, S::Geodetic});
    ASSERT_TRUE(MarvolenProjectManager().applyTemplate(templatePath, target, apply));
    EXPECT_EQ(target.shot_points, ShotPointParms());
    EXPECT_EQ(target.geodetic, source().geodetic);
}

TEST_F(ProjectTemplateTest, AFileThatCannotBeOpenedChangesNothing)
{
    // A folder that cannot be made: its parent is a file.
    ProjectTest::writeBytes(temp.path("plain"), "x");
    // Needs a folder below "plain", which is a file, so the folder cannot be created and the save
    // has to fail.
    const std::string unreachable = temp.path("plain") + "/sub/North.mvtmpl";
    const std::string missing = temp.path("Missing.mvtmpl");

    MarvolenProject project = SectionTest::nonDefaultProject(1);
    const MarvolenProject before = project;
    App::ProjectTemplate t = carrying({S::Geodetic});
    const App::ProjectTemplate templateBefore = t;

    EXPECT_FALSE(MarvolenProjectManager().saveTemplate(unreachable, project, t));
    for (const std::string& path : {unreachable, missing}) {
        EXPECT_FALSE(MarvolenProjectManager().loadTemplate(path, t)) << path;
        EXPECT_FALSE(MarvolenProjectManager().applyTemplate(path, project, t)) << path;
    }
    // The map must still have its single entry. Completing it before finding out that the file
    // cannot be opened would leave 15 entries and fail here.
    EXPECT_EQ(t.sections, templateBefore.sections);
    EXPECT_EQ(project, before);
    EXPECT_EQ(project.version_date, before.version_date);
    EXPECT_FALSE(std::filesystem::exists(missing));  // reading made no file
}

TEST_F(ProjectTemplateTest, SavingWritesOnlyTemplateFiles)
{
    // A project file given as the template path is neither deleted nor
    // rewritten.
    const MarvolenProject project = source();
    ASSERT_TRUE(MarvolenProjectManager().save(project));
    const std::string bytes = ProjectTest::bytesOf(project.project_file_path);
    App::ProjectTemplate t = carrying({S::Geodetic});
    // Four paths that must be refused: a project file, another extension, the extension with no
    // name before it, and an empty path.
    for (const std::string& path : {project.project_file_path, temp.path("notes.txt"), temp.path(".mvtmpl"),
                                    std::string()}) {
        EXPECT_FALSE(MarvolenProjectManager().saveTemplate(path, project, t)) << path;
    }
    EXPECT_EQ(ProjectTest::bytesOf(project.project_file_path), bytes);
    EXPECT_FALSE(std::filesystem::exists(temp.path("notes.txt")));
}

TEST(ProjectTemplatePath, NamesStayInsideTheTemplatesFolder)
{
    struct Case {
        const char* name;
        const char* fileName;
    };
    // Each character that Windows forbids in file names becomes an underscore, so
    // "../../etc/passwd" turns into the single name ".._.._etc_passwd" with its dots kept. CON is
    // a reserved device name on Windows and is wrapped, and ".." becomes an ordinary name once the
    // extension follows it.
    const Case cases[] = {
        {"North Sea", "North Sea.mvtmpl"},
        {"../../etc/passwd", ".._.._etc_passwd.mvtmpl"},
        {"a\\b:c*d?e\"f<g>h|i", "a_b_c_d_e_f_g_h_i.mvtmpl"},
        {"CON", "_CON_.mvtmpl"},
        {"..", "...mvtmpl"},
        {"tab\tstays", "tab\tstays.mvtmpl"},
    };
    for (const Case& c : cases) {
        const std::string path = App::templateFilePath("/t/templates", c.name);
        // The folder part must be exactly the one passed in, which shows that no separator from
        // the name was left to lead elsewhere.
        EXPECT_EQ(Utils::directoryName(path), "/t/templates") << c.name;
        EXPECT_EQ(Utils::fileName(path), c.fileName) << c.name;
        EXPECT_TRUE(App::isTemplateFilePath(path)) << c.name;
    }
    // Without a folder or a name there is no path to build. The empty result is one that
    // saveTemplate() refuses, as the test above shows.
    EXPECT_EQ(App::templateFilePath("/t/templates", ""), "");
    EXPECT_EQ(App::templateFilePath("", "North"), "");
    // The extension is matched without regard to case, and a path that ends in a separator has no
    // file name and is rejected.
    EXPECT_TRUE(App::isTemplateFilePath("/t/North.MVTMPL"));
    EXPECT_FALSE(App::isTemplateFilePath("/t/North.mvprj"));
    EXPECT_FALSE(App::isTemplateFilePath("/t/"));
}

}  // namespace
