/*
 * Checks that output files appear whole or not at all. An AtomicOutputFile writes to a hidden
 * temporary in the target's folder; commit() renames it over the final name, and discard() or
 * destruction without a commit removes it. An OutputFileSet delays those renames for one folder
 * until publish(), and an AnchoredFolder ties a folder's path to the directory that was opened.
 * Both act on files made later by path alone, without being passed to them, so they must be
 * created first and outlive the writes they cover. The tests judge the outcome by file contents
 * and by the complete list of names in the folder.
 */
#include "foundation/AtomicOutputFile.h"

#include "foundation/StreamWriter.h"
#include "support/DiskFull.h"
#include "support/PermissionBits.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <set>
#include <stdexcept>
#include <string>

namespace {

namespace fs = std::filesystem;

// The names in the folder.
std::set<std::string> namesIn(const TestSupport::TempFolder& folder)
{
    std::set<std::string> names;
    // The iterator also lists names that begin with a dot, so a temporary left behind shows up in
    // every comparison of this set.
    for (const fs::directory_entry& e : fs::directory_iterator(folder.folder()))
        names.insert(e.path().filename().string());
    return names;
}

bool put(Utils::AtomicOutputFile& file, const std::string& bytes)
{
    // True means that stdio took all the bytes, not that they are on disk; a write error may come
    // to light only when the buffer is flushed. The file must be open, as the stream is used
    // unchecked.
    return std::fwrite(bytes.data(), 1, bytes.size(), file.stream()) == bytes.size();
}

TEST(AtomicOutputFileTest, ReplacesWholeOnCommitOnly)
{
    TestSupport::TempFolder folder;
    const std::string path = folder.file("survey_V1.P190", "old");
    // The committed file is a new one under the old name, so the mode has to be carried over on
    // purpose. 0640 is set here to tell a kept mode from a default one.
    chmod(path.c_str(), 0640);
    {
        Utils::AtomicOutputFile file(path);
        ASSERT_TRUE(file.isOpen()) << file.errorText();
        // A hidden name beside the final one, with its extension.
        EXPECT_EQ(fs::path(file.tempPath()).parent_path(), folder.folder());
        EXPECT_EQ(file.tempPath().find(folder.str() + "/.survey_V1.tmp-"), 0u) << file.tempPath();
        EXPECT_EQ(fs::path(file.tempPath()).extension(), ".P190");
        ASSERT_TRUE(put(file, "new"));
        // Until the commit, a reader of the final name sees the old content in full.
        EXPECT_EQ(TestSupport::bytesOf(path), "old");
        ASSERT_TRUE(file.commit()) << file.errorText();
    }
    EXPECT_EQ(TestSupport::bytesOf(path), "new");
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all, fs::perms(0640));
    EXPECT_EQ(namesIn(folder), std::set<std::string>{"survey_V1.P190"});

    // Discarded, or destroyed without a commit: the old file as it was and
    // nothing beside it.
    {
        Utils::AtomicOutputFile file(path);
        put(file, "half");
        file.discard();
        // A discarded file cannot be revived: commit() reports failure and leaves the target
        // alone.
        EXPECT_FALSE(file.commit());
    }
    {
        Utils::AtomicOutputFile file(path);
        put(file, "half");
    }
    // A writer that an exception destroys puts nothing in place.
    try {
        App::TextStreamWriter writer(path);
        writer.writeLine("half");
        throw std::runtime_error("stop");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(TestSupport::bytesOf(path), "new");
    EXPECT_EQ(namesIn(folder), std::set<std::string>{"survey_V1.P190"});
}

TEST(AtomicOutputFileTest, LinksAreReplacedNeverWrittenThrough)
{
    TestSupport::TempFolder folder;
    TestSupport::TempFolder elsewhere;
    const std::string victim = elsewhere.file("victim.txt", "the victim's own text");
    const std::string path = folder.path("survey_V1.P190");
    // Opening the path for writing would follow this link and overwrite the victim. A rename
    // replaces the link itself, so the name ends up as a regular file and the victim keeps its
    // text.
    fs::create_symlink(victim, path);
    std::string error;
    ASSERT_TRUE(Utils::writeWholeFile(path, "preplot", error)) << error;
    EXPECT_EQ(TestSupport::bytesOf(victim), "the victim's own text");
    EXPECT_FALSE(fs::is_symlink(path));
    EXPECT_EQ(TestSupport::bytesOf(path), "preplot");

    // A dangling link as well: nothing is made where it points.
    const std::string dangling = folder.path("survey_V1.S");
    fs::create_symlink(elsewhere.path("made.txt"), dangling);
    ASSERT_TRUE(Utils::writeWholeFile(dangling, "shots", error)) << error;
    // exists() follows links, so it is asked about the link's target, not about the link, which
    // has become a regular file by now.
    EXPECT_FALSE(fs::exists(elsewhere.path("made.txt")));
    EXPECT_EQ(TestSupport::bytesOf(dangling), "shots");

    // A folder or a device at the name is never replaced.
    fs::create_directory(folder.path("folder.txt"));
    Utils::AtomicOutputFile onFolder(folder.path("folder.txt"));
    EXPECT_FALSE(onFolder.isOpen());
    // The refusal comes on opening, before anything is written, with the system's own code for a
    // folder.
    EXPECT_EQ(onFolder.errorCode(), EISDIR);
    if (fs::exists("/dev/null")) {
        EXPECT_FALSE(Utils::writeWholeFile("/dev/null", "x", error));
        EXPECT_TRUE(fs::is_character_file("/dev/null"));
    }
}

// A shapefile's companions are written beside the temporary main file and
// renamed with it; a companion that was not written this time stays.
TEST(AtomicOutputFileTest, CompanionsAreRenamedTogether)
{
    TestSupport::TempFolder folder;
    for (const char* ext : {".shp", ".shx", ".dbf", ".qix"})
        folder.file(std::string("lines") + ext, "old");
    // Has the token mark but no leading dot and not this file's stem, so it must not be taken for
    // a companion.
    const std::string unrelated = folder.file("lines.tmp-notours.dbf", "someone's");
    {
        Utils::AtomicOutputFile file(folder.path("lines.shp"));
        ASSERT_TRUE(file.isOpen());
        // Cuts the four characters of ".shp" off the temporary path. Companions are recognised by
        // this stem plus a single extension, so whoever writes them has to use it and finish them
        // before commit().
        const std::string stem = file.tempPath().substr(0, file.tempPath().size() - 4);
        folder.file(fs::path(stem + ".shx").filename().string(), "new shx");
        folder.file(fs::path(stem + ".dbf").filename().string(), "new dbf");
        folder.file(fs::path(stem + ".prj").filename().string(), "new prj");
        // Not a companion: another extension after the extension.
        folder.file(fs::path(stem + ".dbf.bak").filename().string(), "x");
        put(file, "new shp");
        EXPECT_EQ(TestSupport::bytesOf(folder.path("lines.dbf")), "old");
        ASSERT_TRUE(file.commit()) << file.errorText();
        // The commit does not take this file along, so the test clears it away itself to keep the
        // list of names below exact.
        fs::remove(stem + ".dbf.bak");
    }
    EXPECT_EQ(TestSupport::bytesOf(folder.path("lines.shp")), "new shp");
    EXPECT_EQ(TestSupport::bytesOf(folder.path("lines.shx")), "new shx");
    EXPECT_EQ(TestSupport::bytesOf(folder.path("lines.dbf")), "new dbf");
    EXPECT_EQ(TestSupport::bytesOf(folder.path("lines.prj")), "new prj");
    EXPECT_EQ(TestSupport::bytesOf(folder.path("lines.qix")), "old");
    EXPECT_EQ(TestSupport::bytesOf(unrelated), "someone's");
    EXPECT_EQ(namesIn(folder), (std::set<std::string>{"lines.dbf", "lines.prj", "lines.qix", "lines.shp",
                                                      "lines.shx", "lines.tmp-notours.dbf"}));

    // Discarded: every companion goes, the old set stays.
    {
        // No commit and no explicit discard: the destructor alone has to remove the temporary and
        // the companion written beside it.
        Utils::AtomicOutputFile file(folder.path("lines.shp"));
        const std::string stem = file.tempPath().substr(0, file.tempPath().size() - 4);
        folder.file(fs::path(stem + ".shx").filename().string(), "cut");
    }
    EXPECT_EQ(TestSupport::bytesOf(folder.path("lines.shx")), "new shx");
    EXPECT_EQ(namesIn(folder).size(), 6u);
}

TEST(AtomicOutputFileTest, FailuresLeaveTheOldFileAndNoTemporary)
{
    TestSupport::TempFolder folder;
    const std::string path = folder.file("survey_V1.dxf", "old drawing");
    // Cut short by a full disk (a file-size limit in a child).
    EXPECT_TRUE(TestSupport::whenDiskFull(1024, [&] {
        std::string error;
        return !Utils::writeWholeFile(path, std::string(100000, 'x'), error) && !error.empty();
    }));
    EXPECT_EQ(TestSupport::bytesOf(path), "old drawing");
    EXPECT_EQ(namesIn(folder), std::set<std::string>{"survey_V1.dxf"});

    // A missing folder, a read-only one.
    Utils::AtomicOutputFile missing(folder.path("none/x.txt"));
    EXPECT_FALSE(missing.isOpen());
    EXPECT_EQ(missing.errorCode(), ENOENT);
    // 0 means that a file could be created there. The check itself must leave nothing in the
    // folder, which the list of names after it confirms.
    EXPECT_EQ(Utils::fileCreationError(folder.str()), 0);
    EXPECT_EQ(Utils::fileCreationError(folder.path("none")), ENOENT);
    EXPECT_EQ(namesIn(folder), std::set<std::string>{"survey_V1.dxf"});
    // Making and renaming a temporary takes write permission on the folder, whatever the mode of
    // the old file. So a read-only folder stops the replacement even though the file itself is not
    // protected.
    chmod(folder.str().c_str(), 0555);
    EXPECT_TRUE(TestSupport::withPermissionBitsHolding([&] {
        Utils::AtomicOutputFile file(path);
        std::string error;
        return !file.isOpen() && Utils::isReadOnlyError(file.errorCode()) &&
               Utils::isReadOnlyError(Utils::fileCreationError(folder.str())) &&
               !Utils::writeWholeFile(path, "x", error);
    }));
    // Deleting entries needs write permission on the folder too, so it is given back before the
    // test ends.
    chmod(folder.str().c_str(), 0755);
    EXPECT_EQ(TestSupport::bytesOf(path), "old drawing");
}

}  // namespace

// Files made while their folder is anchored go into the folder as it was
// opened, even once a link stands at its name; the anchor's end lets the
// name count again.
// Inside a set the committed files wait under their hidden names, with
// their companions (a temporary's own companion goes beside it at once),
// and the files named to go stay; publishing puts the one in place and
// deletes the other, discarding leaves the folder as it was.
TEST(AtomicOutputFileTest, ASetPutsItsFilesInPlaceTogether)
{
    // Both endings go through the same steps up to publish(), so any difference in the folder
    // comes from that call alone.
    for (const bool publish : {true, false}) {
        SCOPED_TRACE(publish ? "published" : "discarded");
        TestSupport::TempFolder folder;
        const std::string p190 = folder.file("survey_V1.P190", "old P190");
        folder.file("survey_V1.pointm.shp", "old shp");
        folder.file("survey_V1.pointm.dbf", "old dbf");
        folder.file("survey_V1.P111", "old P111");
        const std::set<std::string> before = namesIn(folder);
        std::vector<std::string> failures;
        {
            Utils::OutputFileSet set(folder.str() + "/");
            ASSERT_TRUE(set.isActive());
            // The set was made with a trailing slash and is found without one: both spellings must
            // lead to the same folder.
            EXPECT_EQ(Utils::OutputFileSet::active(folder.str()), &set);
            // A second set of the folder holds nothing.
            EXPECT_FALSE(Utils::OutputFileSet(folder.str()).isActive());
            {
                Utils::AtomicOutputFile file(p190);
                ASSERT_TRUE(put(file, "new P190"));
                ASSERT_TRUE(file.commit()) << file.errorText();
            }
            {
                Utils::AtomicOutputFile shp(folder.str() + "/survey_V1.pointm.shp");
                ASSERT_TRUE(put(shp, "new shp"));
                const std::string temp = shp.tempPath();
                std::string error;
                // The target here is itself a temporary name, so this file is not held back by the
                // set. It has to lie beside the main temporary before shp.commit(), which gathers
                // the companions.
                ASSERT_TRUE(Utils::writeWholeFile(temp.substr(0, temp.size() - 4) + ".dbf", "new dbf", error));
                ASSERT_TRUE(shp.commit()) << shp.errorText();
            }
            const int fd = ::open(folder.str().c_str(), O_RDONLY | O_DIRECTORY);
            // The deletion happens in publish(), after the caller has closed fd, so the set must
            // not rely on the caller's descriptor staying open.
            set.removeAtEnd(fd, "survey_V1.P111");
            ::close(fd);
            EXPECT_EQ(TestSupport::bytesOf(p190), "old P190");
            EXPECT_EQ(TestSupport::bytesOf(folder.str() + "/survey_V1.pointm.dbf"), "old dbf");
            // Four old names plus three hidden ones, for the P190, shp and dbf files. The P111
            // file is still there, as its removal waits as well.
            EXPECT_EQ(namesIn(folder).size(), before.size() + 3);
            // Final names in byte order, where the capital P of "P190" comes before the small p of
            // "pointm". The file marked for removal is not among them.
            EXPECT_EQ(set.heldNames(),
                      (std::vector<std::string>{"survey_V1.P190", "survey_V1.pointm.dbf", "survey_V1.pointm.shp"}));
            // Without this call the set's destructor drops the held files and forgets the removal.
            if (publish) {
                EXPECT_TRUE(set.publish(failures));
            }
        }
        EXPECT_TRUE(failures.empty());
        if (publish) {
            EXPECT_EQ(namesIn(folder),
                      (std::set<std::string>{"survey_V1.P190", "survey_V1.pointm.dbf", "survey_V1.pointm.shp"}));
            EXPECT_EQ(TestSupport::bytesOf(p190), "new P190");
            EXPECT_EQ(TestSupport::bytesOf(folder.str() + "/survey_V1.pointm.dbf"), "new dbf");
        } else {
            EXPECT_EQ(namesIn(folder), before);
            EXPECT_EQ(TestSupport::bytesOf(p190), "old P190");
        }
        EXPECT_EQ(Utils::OutputFileSet::active(folder.str()), nullptr);
    }
}

TEST(AtomicOutputFileTest, AnAnchoredFolderKeepsItsFilesWhenSwappedForALink)
{
    TestSupport::TempFolder temp;
    const std::string folder = temp.path("Version_1");
    std::filesystem::create_directories(folder);
    std::filesystem::create_directories(temp.path("elsewhere"));
    {
        const Utils::AnchoredFolder anchor(folder + "/");
        ASSERT_TRUE(anchor.isOpen());
        // canonical() resolves links in the temporary folder's own path, which would otherwise
        // make equal folders compare as different.
        EXPECT_EQ(anchor.currentPath(), std::filesystem::canonical(folder).string());
        // The directory moves away while its descriptor stays open, and a link to another folder
        // takes over its name. From here on the path and the anchor lead to different places.
        std::filesystem::rename(folder, temp.path("moved"));
        std::filesystem::create_directory_symlink(temp.path("elsewhere"), folder);
        EXPECT_EQ(anchor.currentPath(), std::filesystem::canonical(temp.path("moved")).string());
        std::string reason;
        // The path still spells the old name, yet the file must land in "moved", because the
        // folder part is answered by the anchor and not looked up again.
        ASSERT_TRUE(Utils::writeWholeFile(folder + "/a.txt", "whole", reason)) << reason;
        const int fd = Utils::openInFolder(folder + "/b.txt", O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        ::close(fd);
        EXPECT_EQ(TestSupport::bytesOf(temp.path("moved/a.txt")), "whole");
        EXPECT_TRUE(std::filesystem::exists(temp.path("moved/b.txt")));
        EXPECT_TRUE(std::filesystem::is_empty(temp.path("elsewhere")));
    }
    EXPECT_EQ(Utils::duplicateAnchoredFolder(folder), -1);
    std::string reason;
    ASSERT_TRUE(Utils::writeWholeFile(folder + "/c.txt", "by name", reason)) << reason;
    // With the anchor gone the folder part is resolved by name and the link is followed. Only a
    // link at the file's own name is replaced.
    EXPECT_TRUE(std::filesystem::exists(temp.path("elsewhere/c.txt")));
}

TEST(AtomicOutputFileTest, TemporaryNamesTakenBackToTheirFinalNames)
{
    // One leading dot belongs to each ".tmp-" mark, and both are taken off together: two dots and
    // two marks in "..x.pointm.tmp-0z9y8x7w.tmp-k3j4h5g6.cpg" leave "x.pointm.cpg". Such nesting
    // arises when a companion is itself written through a temporary. A token is exactly eight
    // small letters or digits; any other name gives an empty result, meaning that it is not a
    // temporary.
    const std::pair<std::string, std::string> cases[] = {
        {".survey.tmp-a1b2c3d4.P190", "survey.P190"},
        {".survey.S.tmp-a1b2c3d4.csv", "survey.S.csv"},
        {".survey.tmp-a1b2c3d4", "survey"},
        {"..x.pointm.tmp-0z9y8x7w.tmp-k3j4h5g6.cpg", "x.pointm.cpg"},
        {"...x.tmp-aaaaaaaa.tmp-bbbbbbbb.tmp-cccccccc.prj", "x.prj"},
        {"survey.P190", ""},
        {".survey.P190.swp", ""},
        {".survey.tmp-A1B2C3D4.P190", ""},  // not a token of ours
        {".survey.tmp-a1b2c3.P190", ""},
        {".survey.tmp-a1b2c3d4x.P190", ""},
        {"survey.tmp-a1b2c3d4.P190", ""},
    };
    for (const auto& [name, final] : cases)
        EXPECT_EQ(Utils::finalNameOfTemporary(name), final) << name;
}
