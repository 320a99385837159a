/*
 * Runs MarvolenProjectManager on project files in a temporary folder and checks the operations
 * that deal with all versions stored in one file: collecting the files to upload, listing the
 * output folders and relinking file references, and besides these the multiuser flag. Data passes
 * between the steps through the project file and the project object, as many steps use a manager
 * of their own. save() has to come first, newVersion() adds a version and makes it current, and
 * switchVersion() loads a stored version into the project.
 */
#include "project/MarvolenProjectManager.h"

#include "ProjectTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

// Fields other than Type and the path keep their defaults, so two references built for the same
// path are equal.
Domain::ExdatParms dataFile(const std::string& path)
{
    Domain::ExdatParms e;
    e.Type = 1;
    e.DataFilePath = path;
    return e;
}

PreplotPolygonParms polygonFile(const std::string& path)
{
    PreplotPolygonParms p;
    // Assigns only the ExdatParms part of the polygon; the members that PreplotPolygonParms adds
    // keep their defaults.
    static_cast<Domain::ExdatParms&>(p) = dataFile(path);
    return p;
}

// Sets nothing but the path, which is enough for /nodes/r.txt to be expected in the upload list.
OBNReceiverFileParms receiverFile(const std::string& path)
{
    OBNReceiverFileParms r;
    r.DataFilePath = path;
    return r;
}

// GoogleTest builds a new fixture for each test, so a test starts with a folder of its own and no
// project file. temp has to stay the first member: file and stem are initialised from it, in the
// order of declaration.
class ProjectUploadSetTest : public ::testing::Test {
protected:
    ProjectTest::TempFolder temp;
    std::string file = temp.path("Alpha.mvprj");
    std::string stem = temp.path("Alpha");

    // Versions 1, 2 and 3 with their own file references; the file's
    // current version is 2, which the returned project holds.
    MarvolenProject threeVersions()
    {
        MarvolenProject p;
        p.project_file_path = file;
        p.geometry.polyfile_parms = dataFile("/data/area.shp");
        p.geometry.linefile_parms = dataFile("/data/lines.txt");
        EXPECT_TRUE(MarvolenProjectManager().save(p));

        p.geometry.polyfile_parms = dataFile("/data/v2.txt");
        // Leaves /data/lines.txt referenced by version 1 alone, so it can reach the upload list
        // only if that version is read.
        p.geometry.linefile_parms = Domain::ExdatParms();
        p.obn.receiver_file_parms = {receiverFile("/nodes/r.txt")};
        p.obn.source_poly_file_parms = dataFile("/data/AREA.shp");  // other case, other file
        EXPECT_TRUE(MarvolenProjectManager().newVersion(p));

        // The same path as in version 1, which gives the collected list a duplicate to drop.
        p.geometry.polyfile_parms = dataFile("/data/area.shp");
        p.geometry.linefile_parms = Domain::ExdatParms();
        p.geometry.excl_polyfile_parms = {polygonFile("/data/excl.txt")};
        p.obn = OBNParms();
        p.obn.excl_polyfile_parms_obn = {polygonFile("/data/obn_excl.txt")};
        p.obn.source_poly_file_hires_parms = dataFile("/data/hires.txt");
        p.graphics.graphics_files = {GraphicsFileInfo("/maps/coast.shp", 255, true, true),
                                     GraphicsFileInfo("/maps/grid.dxf", 0, true, true)};
        EXPECT_TRUE(MarvolenProjectManager().newVersion(p));

        // Goes back to the middle version, so that a newer and an older one are left to be read
        // from the file.
        EXPECT_TRUE(MarvolenProjectManager().switchVersion(p, 2));
        return p;
    }
};

// A .shp reference brings five names into the upload list, in this order: /data/area.shp is
// followed by its .shx, .dbf, .prj and .cpg. The tests create none of them.
Strings shapefile(const std::string& stem)
{
    return {stem + ".shp", stem + ".shx", stem + ".dbf", stem + ".prj", stem + ".cpg"};
}

// Keeps duplicates, so an expected list has to name a repeated file just once, at its first place.
Strings concat(std::initializer_list<Strings> parts)
{
    Strings all;
    for (const Strings& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

TEST_F(ProjectUploadSetTest, UploadSetCoversEveryVersionAndLeavesProjectAndFileAsTheyAre)
{
    MarvolenProject project = threeVersions();
    ASSERT_EQ(project.current_version, 2);
    // An edit not saved yet.
    project.geometry.polyfile_parms = dataFile("/unsaved/edit.txt");
    // With these edits the project differs from its stored version 2. Saving it, or loading a
    // version over it, during the collection would show in the comparison of the bytes or of the
    // project.
    project.survey_offset.range = 75.0;
    const MarvolenProject before = project;
    const std::string bytes = ProjectTest::bytesOf(file);

    MarvolenProjectManager manager;
    // The references come from the stored versions, not from memory: /data/v2.txt is expected and
    // /unsaved/edit.txt is not. Version 1 adds only /data/lines.txt, because its area.shp was
    // already taken from version 3, while AREA.shp counts as another file.
    const ProjectFiles files = manager.collectProjectFiles(project);

    EXPECT_EQ(files.projectName, "Alpha");
    EXPECT_EQ(files.projectFiles, (Strings{file, stem + ".gpf"}));
    EXPECT_EQ(files.databasePath, stem + ".db");
    // Versions 3, 2, 1; per version the line file, the survey perimeter, the
    // exclusion perimeters, the OBN perimeters, the source perimeters, the
    // receiver files and the graphics files; first occurrences kept.
    EXPECT_EQ(files.dataFiles, concat({shapefile("/data/area"), {"/data/excl.txt", "/data/obn_excl.txt"},
                                       {"/data/hires.txt"}, shapefile("/maps/coast"), {"/maps/grid.dxf"},
                                       {"/data/v2.txt"}, shapefile("/data/AREA"), {"/nodes/r.txt"},
                                       {"/data/lines.txt"}}));

    EXPECT_EQ(ProjectTest::bytesOf(file), bytes);
    EXPECT_EQ(project, before);
    EXPECT_EQ(manager.currentVersion(), 2);
}

TEST_F(ProjectUploadSetTest, VersionWithoutSectionsBringsOnlyTheProjectFiles)
{
    MarvolenProject project;
    project.project_file_path = file;
    ASSERT_TRUE(MarvolenProjectManager().save(project));
    const ProjectFiles files = MarvolenProjectManager().collectProjectFiles(project);
    EXPECT_EQ(files.projectFiles, (Strings{file, stem + ".gpf"}));
    EXPECT_TRUE(files.dataFiles.empty());

    // Without a file path there is no stem to form names from, so not even the .gpf is listed.
    MarvolenProject noFile;
    const ProjectFiles none = MarvolenProjectManager().collectProjectFiles(noFile);
    EXPECT_TRUE(none.projectFiles.empty());
    EXPECT_TRUE(none.dataFiles.empty());
}

TEST_F(ProjectUploadSetTest, OutputFolderOfEveryVersionPresent)
{
    MarvolenProject project = threeVersions();
    MarvolenProject fourth = project;
    ASSERT_TRUE(MarvolenProjectManager().newVersion(fourth));  // version 4
    ASSERT_TRUE(MarvolenProjectManager().deleteVersion(fourth, 2));
    ASSERT_TRUE(MarvolenProjectManager().deleteVersion(fourth, 3));
    const std::string output = temp.folder() + "/Output/";
    // The list follows the versions left in the file, newest first. Numbers are not closed up
    // after a deletion: without 2 and 3 there remain 4 and 1.
    EXPECT_EQ(MarvolenProjectManager().listVersionFolders(fourth),
              (Strings{output + "Version_4", output + "Version_1"}));
    EXPECT_TRUE(MarvolenProjectManager().listVersionFolders(MarvolenProject()).empty());
}

TEST_F(ProjectUploadSetTest, RelinkPointsMatchingReferencesOfEveryVersionAtTheInputFolder)
{
    MarvolenProject p;
    p.project_file_path = file;
    // A Windows path: the file name area.shp has to be found behind a backslash on this platform
    // too.
    p.geometry.polyfile_parms = dataFile("D:\\Old\\area.shp");
    // Area.SHP matches the extracted file although the case differs. No file named other.shp is
    // extracted, so that reference has to keep its old path.
    p.geometry.excl_polyfile_parms = {polygonFile("/elsewhere/Area.SHP"), polygonFile("/old/other.shp")};
    p.graphics.graphics_files = {GraphicsFileInfo("/maps/coast.dxf", 255, true, true)};
    p.shot_points.interval = 25.0;
    ASSERT_TRUE(MarvolenProjectManager().save(p));
    p.shot_points.interval = 37.5;
    p.obn.receiver_file_parms = {receiverFile("/old/AREA.shp")};
    ASSERT_TRUE(MarvolenProjectManager().newVersion(p));  // version 2
    // Version 1 is current during the relinking, so the receiver file of version 2 is reached only
    // if the other versions are rewritten too.
    ASSERT_TRUE(MarvolenProjectManager().switchVersion(p, 1));

    MarvolenProjectManager manager;
    // The new path is the Input folder beside the project file plus the name as the reference
    // spells it. The folder and the case of the extracted path do not carry over:
    // download/Input/AREA.SHP turns D:\Old\area.shp into Input/area.shp.
    ASSERT_TRUE(manager.relinkExtractedFiles(
        file, {temp.folder() + "/download/Input/AREA.SHP", temp.folder() + "/download/Input/COAST.DXF"}));
    EXPECT_EQ(manager.currentVersion(), 1);

    const std::string input = temp.folder() + "/Input/";
    MarvolenProject v1;
    ASSERT_TRUE(MarvolenProjectManager().open(file, v1));
    EXPECT_EQ(v1.current_version, 1);
    EXPECT_EQ(v1.geometry.polyfile_parms.DataFilePath, input + "area.shp");
    ASSERT_EQ(v1.geometry.excl_polyfile_parms.size(), 2u);
    EXPECT_EQ(v1.geometry.excl_polyfile_parms[0].DataFilePath, input + "Area.SHP");
    EXPECT_EQ(v1.geometry.excl_polyfile_parms[1].DataFilePath, "/old/other.shp");
    EXPECT_EQ(v1.graphics.graphics_files.at(0).path, input + "coast.dxf");
    EXPECT_EQ(v1.shot_points.interval, 25.0);

    MarvolenProject v2 = v1;
    ASSERT_TRUE(MarvolenProjectManager().switchVersion(v2, 2));
    EXPECT_EQ(v2.geometry.polyfile_parms.DataFilePath, input + "area.shp");
    EXPECT_EQ(v2.obn.receiver_file_parms.at(0).DataFilePath, input + "AREA.shp");
    EXPECT_EQ(v2.shot_points.interval, 37.5);

    // Apart from the paths, every version reads as before.
    MarvolenProject expected = p;
    // p still holds version 1 from before the relinking, which was given only the file path. Three
    // paths are replaced here and /old/other.shp stays.
    expected.geometry.polyfile_parms.DataFilePath = input + "area.shp";
    expected.geometry.excl_polyfile_parms[0].DataFilePath = input + "Area.SHP";
    expected.graphics.graphics_files[0].path = input + "coast.dxf";
    EXPECT_EQ(v1, expected);
}

TEST_F(ProjectUploadSetTest, MultiuserFlagOfTheFile)
{
    EXPECT_FALSE(MarvolenProjectManager::isMultiuser(file));  // no file
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_FALSE(MarvolenProjectManager::isMultiuser(""));

    MarvolenProject p;
    p.project_file_path = file;
    p.version_author = "A";
    ASSERT_TRUE(MarvolenProjectManager().save(p));
    // Replaces the saved file with two sections, so the section list checked after setMultiuser()
    // shows exactly what that call adds.
    ProjectTest::writeBytes(file, "[VERSION]\r\ncurrent_version=1\r\n[GENERAL]\r\nversion_author=A\r\n");
    EXPECT_FALSE(MarvolenProjectManager::isMultiuser(file));  // no MULTIUSER section

    p.multiuser = true;
    // Writes the flag into the existing file and leaves the rest: VERSION and GENERAL keep their
    // places and the author is still A.
    ASSERT_TRUE(MarvolenProjectManager().setMultiuser(p));
    EXPECT_TRUE(MarvolenProjectManager::isMultiuser(file));
    const App::IniFile ini = ProjectTest::loadIni(file);
    EXPECT_EQ(ini.sectionNames(), (Strings{"VERSION", "GENERAL", "MULTIUSER"}));
    EXPECT_EQ(ini.keyNames("MULTIUSER"), Strings{"multiuser"});
    EXPECT_EQ(ini.readString("GENERAL", "version_author", ""), "A");

    p.multiuser = false;
    ASSERT_TRUE(MarvolenProjectManager().setMultiuser(p));
    EXPECT_FALSE(MarvolenProjectManager::isMultiuser(file));

    MarvolenProject noFile;
    EXPECT_FALSE(MarvolenProjectManager().setMultiuser(noFile));
}

}  // namespace
