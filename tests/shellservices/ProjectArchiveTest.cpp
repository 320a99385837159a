/*
 * Packs a small project folder into a zip file, unpacks it again and checks both the entries and
 * what is left on disk. The fixture builds a fresh project in a temporary folder for each test,
 * and the tests then change its parms or files before calling compress(). Archive contents are
 * read back with the external unzip program, so the packing code is not checked against itself.
 * The last tests go the other way, through filesReplacedByArchive() and unpackProjectArchive(),
 * including an archive written by a Python script.
 */
#include "shellservices/ProjectArchive.h"

#include "project/MarvolenProject.h"
#include "project/MarvolenProjectManager.h"
#include "support/RunCommand.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using TestSupport::bytesOf;
using TestSupport::commandOutput;
using TestSupport::TempFolder;
namespace fs = std::filesystem;
using Strings = std::vector<std::string>;

// The entry names that "unzip -l" lists, sorted.
Strings unzipList(const std::string& archive)
{
    Strings names;
    const std::string out = commandOutput("unzip -l '" + archive + "'");
    std::size_t pos = 0;
    while (pos < out.size()) {
        const std::size_t end = out.find('\n', pos);
        const std::string line = out.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
        // Moves past the newline, or to the end of the text when the last line has none, which
        // ends the loop.
        pos = end == std::string::npos ? out.size() : end + 1;
        // "   1234  2026-12-17 03:20   name"
        const std::size_t name = line.find("   ", 20);
        // An entry line starts with its size and has a time with a colon. The header and the
        // dashes fail the digit test, and the totals line starts with a digit but has no colon. In
        // "     1234  2026-12-17 03:20   name" the search from column 20 skips the padding before
        // the size and finds the three blanks at column 27, so the name starts at 30.
        if (line.size() > 30 && std::isdigit(static_cast<unsigned char>(line[line.find_first_not_of(' ')])) &&
            line.find(':') != std::string::npos && name != std::string::npos)
            names.push_back(line.substr(line.find_first_not_of(' ', name)));
    }
    names.erase(std::remove(names.begin(), names.end(), ""), names.end());
    // Sorted so that the expected lists do not depend on the order in which entries were packed.
    std::sort(names.begin(), names.end());
    return names;
}

// Keeps the percentages in the order reported and counts the calls of finished(), so a test can
// look at both once the work has returned.
struct NoProgress : App::ZlibObserver {
    std::vector<int> percents;
    int finishedCount = 0;
    void progress(int percent) override { percents.push_back(percent); }
    void finished() override { ++finishedCount; }
};

class ProjectArchiveTest : public ::testing::Test {
protected:
    // Must stay the first member: members are initialised in declaration order, and the two paths
    // below call temp.path().
    TempFolder temp;
    std::string projectFolder = temp.path("Alpha");
    std::string upload = temp.path("Alpha/Upload");
    App::ProjectArchiveParms parms;

    void SetUp() override
    {
        fs::create_directories(projectFolder + "/Output/Version_1");
        fs::create_directories(projectFolder + "/Output/Version_2");
        fs::create_directories(upload);
        temp.file("Alpha/Alpha.mvprj", "[x]\n");
        temp.file("Alpha/Alpha.gpf", "gpf");
        temp.file("Alpha/Alpha.db", "database");
        temp.file("area.txt", "1 2\n");
        // Version_1 gets a file while Version_2 stays empty, so a test with output sees both
        // cases.
        temp.file("Alpha/Output/Version_1/lines.sps", "S");
        parms.files.projectName = "Alpha";
        parms.files.projectFiles = {projectFolder + "/Alpha.mvprj", projectFolder + "/Alpha.gpf"};
        // area.txt lies outside the project folder, and missing.txt is never created.
        parms.files.dataFiles = {temp.path("area.txt"), temp.path("missing.txt")};
        parms.files.databasePath = projectFolder + "/Alpha.db";
        parms.uploadFolder = upload;
        // One folder is given with a trailing slash and one without; both spellings have to work.
        parms.versionOutputFolders = {projectFolder + "/Output/Version_1/", projectFolder + "/Output/Version_2"};
    }
};

TEST(ProjectArchiveNames, CompanyNamesBecomeFileNames)
{
    // CON is a reserved device name on Windows, so it is wrapped to _CON_. The separator before
    // the project name adds the second underscore in _CON__Alpha.zip.
    EXPECT_EQ(App::projectArchiveName("CON", "Alpha"), "_CON__Alpha.zip");
    EXPECT_EQ(App::projectArchiveName("A/B", "Alpha"), "A_B_Alpha.zip");
    EXPECT_EQ(App::companyFileName("ZELK"), "ZELK");
}

TEST_F(ProjectArchiveTest, EntriesAtTheTopAndUnderInputAndOutput)
{
    // A folder the planner keeps under the project's name survives.
    fs::create_directories(upload + "/Alpha");
    temp.file("Alpha/Upload/Alpha/notes.txt", "mine");
    parms.includeOutput = true;
    const std::string archive = upload + "/" + App::projectArchiveName("CON", "Alpha");
    NoProgress progress;
    App::ProjectArchiver archiver;
    ASSERT_TRUE(archiver.compress(parms, archive, &progress)) << archiver.errorsText();
    // The outside data file lands under Input/. The absent missing.txt neither fails the call nor
    // appears, and the empty Version_2 folder leaves no entry.
    EXPECT_EQ(unzipList(archive), (Strings{"Alpha.db", "Alpha.gpf", "Alpha.mvprj", "Input/area.txt",
                                           "Output/Version_1/lines.sps"}));
    EXPECT_EQ(progress.percents.back(), 100);
    EXPECT_EQ(progress.finishedCount, 1);
    EXPECT_EQ(bytesOf(upload + "/Alpha/notes.txt"), "mine");
    // Only the archive and the planner's folder remain.
    Strings left;
    for (const auto& e : fs::directory_iterator(upload))
        left.push_back(e.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (Strings{"Alpha", "_CON__Alpha.zip"}));

    // Again, without the database and the output: replaced.
    parms.includeDatabase = false;
    parms.includeOutput = false;
    // The same archiver and path are used again, now with a null observer. Alpha.db and the output
    // file must be gone from the list, which shows that the new archive is not merged into the old
    // one.
    ASSERT_TRUE(archiver.compress(parms, archive, nullptr));
    EXPECT_EQ(unzipList(archive), (Strings{"Alpha.gpf", "Alpha.mvprj", "Input/area.txt"}));
}

TEST_F(ProjectArchiveTest, DatabaseMissingOnDiskIsLeftOutSilently)
{
    // The path stays set in parms and only the file goes away, so the database is still asked for
    // when compress() runs.
    fs::remove(parms.files.databasePath);
    const std::string archive = upload + "/x.zip";
    App::ProjectArchiver archiver;
    ASSERT_TRUE(archiver.compress(parms, archive, nullptr));
    EXPECT_FALSE(archiver.hasErrors());
    EXPECT_EQ(unzipList(archive), (Strings{"Alpha.gpf", "Alpha.mvprj", "Input/area.txt"}));
}

TEST_F(ProjectArchiveTest, ArchiveThatCannotBeWrittenIsReported)
{
    // A folder with something in it stands where the archive should go, so it can be neither
    // opened as a file nor removed as an empty folder.
    fs::create_directories(upload + "/blocked.zip/inside");
    App::ProjectArchiver archiver;
    EXPECT_FALSE(archiver.compress(parms, upload + "/blocked.zip", nullptr));
    EXPECT_EQ(archiver.errorsText(), "Unable to create zipfile.\n");
    // The failure path has to clean up as well: no staging folder may stay in the upload folder.
    for (const auto& e : fs::directory_iterator(upload))
        EXPECT_EQ(e.path().filename().string().rfind(".marvolen_staging", 0), std::string::npos);
}

TEST_F(ProjectArchiveTest, UnpackRelinksTheProjectAndTellsWhatItWouldReplace)
{
    // A real project referring to its data file elsewhere.
    MarvolenProject project;
    // Saving here overwrites the placeholder Alpha.mvprj from SetUp() with a project that can be
    // opened again. Its data path shares just the file name area.txt with the packed file, and
    // relinking has to get by with that.
    project.project_file_path = projectFolder + "/Alpha.mvprj";
    project.geometry.polyfile_parms.Type = 1;
    project.geometry.polyfile_parms.DataFilePath = "/far/away/area.txt";
    ASSERT_TRUE(MarvolenProjectManager().save(project));
    const std::string archive = upload + "/Alpha.zip";
    ASSERT_TRUE(App::ProjectArchiver().compress(parms, archive, nullptr));

    const std::string target = temp.path("Received");
    // The target folder does not exist yet, so there is nothing to replace.
    EXPECT_TRUE(App::filesReplacedByArchive(archive, target).empty());
    NoProgress progress;
    const App::UnpackedProject unpacked = App::unpackProjectArchive(archive, target, &progress);
    ASSERT_TRUE(unpacked.extracted);
    EXPECT_EQ(unpacked.projectFile, target + "/Alpha.mvprj");
    // The four entries are the database, the two project files and Input/area.txt; the output is
    // not included unless asked for.
    EXPECT_EQ(unpacked.entries.size(), 4u);
    MarvolenProject reopened;
    ASSERT_TRUE(MarvolenProjectManager().open(unpacked.projectFile, reopened));
    // Both sides are compared as normalised paths, so a spelling with . or .. steps in it would
    // still match.
    EXPECT_EQ(fs::path(reopened.geometry.polyfile_parms.DataFilePath).lexically_normal(),
              fs::path(target + "/Input/area.txt"));

    // After unpacking, the same question names all four files. They are sorted first because their
    // order is not part of the check.
    Strings replaced = App::filesReplacedByArchive(archive, target);
    std::sort(replaced.begin(), replaced.end());
    EXPECT_EQ(replaced, (Strings{target + "/Alpha.db", target + "/Alpha.gpf", target + "/Alpha.mvprj",
                                 target + "/Input/area.txt"}));
}

TEST_F(ProjectArchiveTest, ProjectExtensionMustMatchExactlyAndHostileEntriesStayInside)
{
    const std::string archive = temp.path("hostile.zip");
    // Python's zipfile stores entry names as given, so the archive can hold a ../ name and an
    // absolute one.
    const std::string script = "import zipfile\n"
                               "z = zipfile.ZipFile('" + archive + "', 'w')\n"
                               "z.writestr('../evil.txt', 'x')\n"
                               "z.writestr('/tmp/abs_evil.txt', 'x')\n"
                               "z.writestr('Beta.MVPRJ', '[x]')\n"
                               "z.writestr('Input/ok.txt', 'ok')\n"
                               "z.close()\n";
    temp.file("make.py", script);
    commandOutput("/usr/bin/python3 '" + temp.path("make.py") + "'");
    // The result of the command is not looked at, so a script that failed to run is caught here.
    ASSERT_TRUE(fs::exists(archive));

    const std::string target = temp.path("Into");
    const App::UnpackedProject unpacked = App::unpackProjectArchive(archive, target, nullptr);
    // The extension is matched with its case: Beta.MVPRJ is not taken as the project file,
    // although it is unpacked like any other entry, as the last list shows.
    EXPECT_TRUE(unpacked.projectFile.empty());
    EXPECT_EQ(bytesOf(target + "/Input/ok.txt"), "ok");
    // The target is the Into folder inside temp, so ../evil.txt would end up exactly here.
    EXPECT_FALSE(fs::exists(temp.path("evil.txt")));
    EXPECT_FALSE(fs::exists(target + "/../evil.txt"));
    EXPECT_EQ(App::unpackProblemLines(unpacked),
              (Strings{"Skipped: ../evil.txt (its name leads outside the target folder)",
                       "Skipped: /tmp/abs_evil.txt (its name leads outside the target folder)"}));
    Strings replaced = App::filesReplacedByArchive(archive, target);
    std::sort(replaced.begin(), replaced.end());
    // Entries that are refused on unpacking are not announced as replacements either.
    EXPECT_EQ(replaced, (Strings{target + "/Beta.MVPRJ", target + "/Input/ok.txt"}));

    // A file that is no zip gives extracted == false, no entries and a reason in error, even
    // though the target folder already exists.
    const App::UnpackedProject broken = App::unpackProjectArchive(temp.file("broken.zip", "no zip"), target, nullptr);
    EXPECT_FALSE(broken.extracted);
    EXPECT_TRUE(broken.entries.empty());
    EXPECT_EQ(broken.error, "the archive cannot be opened");
}

}  // namespace
