// Opening a project file the user named: damaged files are refused with the
// file and the reason, files of older generations still open.

#include "project/MarvolenProjectManager.h"

#include "ProjectFileTestSupport.h"
#include "ProjectTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

class ProjectFileCheckTest : public ::testing::Test {
public:
    ProjectTest::TempFolder temp;
    std::string file = temp.path("Alpha.mvprj");

    // A whole file of two versions, version 2 current.
    void saveTwoVersions()
    {
        for (std::int32_t v = 1; v <= 2; ++v) {
            MarvolenProject p = SectionTest::nonDefaultProject(v);
            p.project_file_path = file;
            p.current_version = v;
            p.max_version = 2;
            ASSERT_TRUE(MarvolenProjectManager().save(p));
        }
    }
    void writeCurrentVersion(const std::string& text)
    {
        App::IniFile ini = ProjectTest::loadIni(file);
        ini.writeString("VERSION", "current_version", text);
        std::string error;
        ASSERT_TRUE(ini.saveToFile(file, error)) << error;
    }
    void eraseSections(const std::vector<std::string>& names)
    {
        App::IniFile ini = ProjectTest::loadIni(file);
        for (const std::string& name : names)
            ini.eraseSection(name);
        std::string error;
        ASSERT_TRUE(ini.saveToFile(file, error)) << error;
    }
};

TEST_F(ProjectFileCheckTest, DamagedFilesAreRefusedWithTheFileAndTheReason)
{
    struct Case {
        std::string name;
        std::function<void(ProjectFileCheckTest&)> damage;
        std::string reason;
    };
    const std::vector<Case> cases = {
        {"missing", [](ProjectFileCheckTest&) {}, "it does not exist"},
        {"folder", [](ProjectFileCheckTest& t) { std::filesystem::create_directories(t.file); }, "it is a folder"},
        {"empty", [](ProjectFileCheckTest& t) { ProjectTest::writeBytes(t.file, ""); }, "it is empty"},
        {"binary",
         [](ProjectFileCheckTest& t) {
             ProjectTest::writeBytes(t.file, std::string("[VERSION]\r\ncurrent_version=1\r\n\x89PNG\0\0\0\rIHDR", 40));
         },
         "it is not a text file (damaged, or not a project file)"},
        {"text without sections",
         [](ProjectFileCheckTest& t) { ProjectTest::writeBytes(t.file, "just some notes\r\n"); },
         "it is damaged or incomplete: the sections [GENERAL], [GEODETIC], [BINNING_GRID], [VESSEL], [GEOMETRY], "
         "[SHOT_POINTS], [LINE_NAME] and [OUTPUT] are missing"},
        {"cut in half",
         [](ProjectFileCheckTest& t) {
             t.saveTwoVersions();
             const std::string whole = ProjectTest::bytesOf(t.file);
             ProjectTest::writeBytes(t.file, whole.substr(0, whole.size() / 2));
         },
         "it is damaged or incomplete: the sections [2_GENERAL], [2_GEODETIC], [2_BINNING_GRID], [2_VESSEL], "
         "[2_GEOMETRY], [2_SHOT_POINTS], [2_LINE_NAME] and [2_OUTPUT] are missing"},
        {"one section of the current version lost",
         [](ProjectFileCheckTest& t) {
             t.saveTwoVersions();
             t.eraseSections({"2_SHOT_POINTS"});
         },
         "it is damaged or incomplete: the section [2_SHOT_POINTS] is missing"},
        {"current version below 1",
         [](ProjectFileCheckTest& t) {
             t.saveTwoVersions();
             t.writeCurrentVersion("-5");
         },
         "it is damaged: its current version (\"current_version=-5\" in [VERSION]) is no version number; versions "
         "are numbered from 1"},
        {"current version no number",
         [](ProjectFileCheckTest& t) {
             t.saveTwoVersions();
             t.writeCurrentVersion("two");
         },
         "it is damaged: its current version (\"current_version=two\" in [VERSION]) is no version number; "
         "versions are numbered from 1"},
        {"cut just after a section header",
         [](ProjectFileCheckTest& t) {
             t.saveTwoVersions();
             const std::string whole = ProjectTest::bytesOf(t.file);
             const std::size_t header = whole.find("[2_OUTPUT]");
             ASSERT_NE(header, std::string::npos);
             ProjectTest::writeBytes(t.file, whole.substr(0, header + 10) + "\r\n");
         },
         "it is damaged or incomplete: the section [2_OUTPUT] is empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(file);
        c.damage(*this);
        const bool existed = std::filesystem::exists(file);
        const bool isFile = std::filesystem::is_regular_file(file);
        const std::string before = isFile ? ProjectTest::bytesOf(file) : std::string();
        MarvolenProject p = SectionTest::nonDefaultProject(3);
        const MarvolenProject kept = p;
        std::string error;
        EXPECT_FALSE(MarvolenProjectManager().openExisting(file, p, error));
        EXPECT_EQ(error, "Cannot open the project file \"" + file + "\": " + c.reason);
        EXPECT_EQ(MarvolenProjectManager::checkProjectFile(file), error);
        EXPECT_TRUE(p == kept);
        EXPECT_EQ(std::filesystem::exists(file), existed);
        if (isFile) {
            EXPECT_EQ(ProjectTest::bytesOf(file), before);
        }
    }
}

TEST_F(ProjectFileCheckTest, WholeFilesAndOlderGenerationsOpen)
{
    saveTwoVersions();
    MarvolenProject whole;
    ASSERT_TRUE(MarvolenProjectManager().open(file, whole));

    // The sections of later features and the shared blocks may be missing
    // in a file of an older generation: they read as defaults.
    eraseSections({"2_OBN", "2_SURVEY_OFFSET", "2_PX_HEADER", "2_GENERAL_INFO", "2_IMPORT", "2_MAP", "2_PLOTEDIT",
                   "MULTIUSER", "PLOT_LAYER", "GENERAL"});
    MarvolenProject older;
    ASSERT_TRUE(MarvolenProjectManager().open(file, older));
    MarvolenProject p;
    std::string error;
    ASSERT_TRUE(MarvolenProjectManager().openExisting(file, p, error)) << error;
    EXPECT_EQ(error, "");
    EXPECT_TRUE(p == older);
    EXPECT_EQ(p.current_version, 2);
    EXPECT_EQ(p.project_file_path, file);
    EXPECT_EQ(p.shot_points.interval, whole.shot_points.interval);

    // Windows-written text: a byte-order mark, Windows-1252 letters, CR LF
    // and the old end-of-file mark.
    std::string text = ProjectTest::bytesOf(file);
    text = "\xEF\xBB\xBF" + text + "; r\xE9vis\xE9\r\n\x1A";
    ProjectTest::writeBytes(file, text);
    EXPECT_EQ(MarvolenProjectManager::checkProjectFile(file), "");
}
