/*
 * Checks the path helpers by comparing returned text with expected text, mostly through tables
 * whose loops name the failing row. Much of this is pure string work on paths that need not exist.
 * The folder, link and program checks touch the real file system, using temporary folders where
 * they have to create something. The user folder checks depend on process-wide environment
 * variables, which a small guard object sets and puts back, so blocks that use different values
 * must not overlap.
 */
#include "foundation/PathUtils.h"

#include <gtest/gtest.h>

#include "support/TempFolder.h"

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using TestSupport::TempFolder;


// Sets an environment variable for the lifetime of the object.
class ScopedEnv {
public:
    // A null value unsets the variable for the scope, which is how a test asks for "not set" as
    // opposed to "set to nothing". Guards for the same variable must nest, since each puts back
    // what it found when it was built.
    ScopedEnv(const char* name, const char* value) : name_(name)
    {
        // The old text has to be copied before setenv or unsetenv runs, because the pointer from
        // getenv may no longer hold the old value after either call.
        if (const char* old = std::getenv(name))
            old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    // A variable that did not exist before is removed again, not left behind as an empty one, so
    // later tests see the environment as it was.
    ~ScopedEnv()
    {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    // Just the pointer is kept, so the name must outlive the guard. String literals, as used
    // below, do.
    const char* name_;
    // No value means the variable was not set, while an empty string means it was set to nothing.
    // The destructor needs that difference.
    std::optional<std::string> old_;
};

// One path and what five splitting functions must make of it. An empty field is an expected result
// too, not a "don't check" mark.
struct SplitCase {
    std::string path;
    std::string name;
    std::string nameNoExt;
    std::string folder;
    std::string ext;
    std::string noExt;
};

}  // namespace

TEST(PathUtils, SplitsPathsIntoTheirParts)
{
    // The odd rows fix the edge rules. A dot in a folder name starts no extension, so "d.x/f" has
    // none. The folder of "/f.txt" stays "/" and does not become empty. "/d/" has an empty file
    // name and the folder "/d", yet removeExtension hands it back with its slash. In "a//b.c" the
    // double slash shrinks to one when the extension is removed.
    const std::vector<SplitCase> cases = {
        {"/d/f.txt", "f.txt", "f", "/d", "txt", "/d/f"},
        {"/d/e/f.tar.gz", "f.tar.gz", "f.tar", "/d/e", "gz", "/d/e/f.tar"},
        {"f.txt", "f.txt", "f", "", "txt", "f"},
        {"/f.txt", "f.txt", "f", "/", "txt", "/f"},
        {"d.x/f", "f", "f", "d.x", "", "d.x/f"},
        {"d/f.", "f.", "f", "d", "", "d/f"},
        {"d/README", "README", "README", "d", "", "d/README"},
        {"/d/", "", "", "/d", "", "/d/"},
        {"a//b.c", "b.c", "b", "a", "c", "a/b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(Utils::fileName(c.path), c.name);
        EXPECT_EQ(Utils::fileNameWithoutExtension(c.path), c.nameNoExt);
        EXPECT_EQ(Utils::directoryName(c.path), c.folder);
        EXPECT_EQ(Utils::extensionWithoutDot(c.path), c.ext);
        EXPECT_EQ(Utils::removeExtension(c.path), c.noExt);
    }
}

TEST(PathUtils, EmptyPathGivesEmptyText)
{
    // Functions taking one string go in by name, which works while they are not overloaded. Those
    // needing a second argument are wrapped in a lambda that supplies it.
    const std::vector<std::function<std::string(const std::string&)>> fns = {
        Utils::fileName,
        Utils::fileNameWithoutExtension,
        Utils::directoryName,
        Utils::fullPath,
        Utils::pathWithoutExtension,
        Utils::extensionWithoutDot,
        Utils::removeExtension,
        [](const std::string& p) { return Utils::changeExtension(p, "dbf"); },
        [](const std::string& p) { return Utils::ensureExtension(p, "txt"); },
        [](const std::string& p) { return Utils::validFileName(p, "_"); },
        Utils::nextNumberedFileName,
        Utils::previousNumberedFileName,
    };
    // The number in the message is the zero-based place in the list, so "function #3" is fullPath,
    // which must not turn an empty path into the current folder.
    for (std::size_t i = 0; i < fns.size(); ++i)
        EXPECT_EQ(fns[i](""), "") << "function #" << i;
    EXPECT_EQ(Utils::combinePaths("", ""), "");
}

TEST(PathUtils, ChangeAndEnsureExtension)
{
    // changeExtension replaces what is there, and an empty new extension takes the dot away as
    // well.
    EXPECT_EQ(Utils::changeExtension("/d/f.shp", "dbf"), "/d/f.dbf");
    EXPECT_EQ(Utils::changeExtension("/d/f.shp", ""), "/d/f");
    EXPECT_EQ(Utils::changeExtension("f", "kmz"), "f.kmz");
    EXPECT_EQ(Utils::changeExtension("/f.shp", "prj"), "/f.prj");

    // ensureExtension appends and never replaces in these cases. The comparison is case-sensitive,
    // so "TXT" does not count as "txt" and the name ends up with both.
    EXPECT_EQ(Utils::ensureExtension("f.TXT", "txt"), "f.TXT.txt");
    EXPECT_EQ(Utils::ensureExtension("f.txt", "txt"), "f.txt");
    EXPECT_EQ(Utils::ensureExtension("f", "txt"), "f.txt");
    EXPECT_EQ(Utils::ensureExtension("f.csv", ""), "f.csv");
}

TEST(PathUtils, FullPathAndPathWithoutExtension)
{
    // Read at run time because relative names are resolved against it. The expected texts add "/"
    // themselves, so the test needs a current folder other than the root.
    const std::string cwd = fs::current_path().string();
    EXPECT_EQ(Utils::fullPath("/a/b/../c/./f.txt"), "/a/c/f.txt");
    EXPECT_EQ(Utils::fullPath("f.txt"), cwd + "/f.txt");

    // A bare name is taken in the current folder, never in the root.
    EXPECT_EQ(Utils::pathWithoutExtension("f.txt"), cwd + "/f");
    EXPECT_EQ(Utils::pathWithoutExtension("/d/x/../f.txt"), "/d/f");
    EXPECT_EQ(Utils::pathWithoutExtension("/f.txt"), "/f");
}

TEST(PathUtils, CombinePaths)
{
    EXPECT_EQ(Utils::combinePaths("/d", "f.txt"), "/d/f.txt");
    EXPECT_EQ(Utils::combinePaths("/d/", "f.txt"), "/d/f.txt");
    EXPECT_EQ(Utils::combinePaths("", "f.txt"), "f.txt");
    // An empty second part adds no separator, and an absolute one, as in the next line, replaces
    // the folder altogether.
    EXPECT_EQ(Utils::combinePaths("/d", ""), "/d");
    EXPECT_EQ(Utils::combinePaths("/d", "/e/f"), "/e/f");
    EXPECT_EQ(Utils::combinePaths("/d", "*.txt"), "/d/*.txt");
}

TEST(PathUtils, PlainFileInFolderKeepsOutsideNamesInTheFolder)
{
    struct Case {
        std::string name;
        const char* path;  // nullptr: refused
    };
    // Blanks are trimmed at the ends but kept inside. Dots are refused when they make up the whole
    // name as "." or "..", so "..gsb" and "conus..las" pass. Both slashes and the colon are
    // refused wherever they stand, even though Linux allows a backslash or colon in a name. The
    // name with a zero byte is built with its length, 7, since the literal alone would end at "a".
    const Case cases[] = {
        {"BETA2007.gsb", "/data/NTv2/BETA2007.gsb"},
        {"  conus.las ", "/data/NTv2/conus.las"},
        {"name with blanks.gsb", "/data/NTv2/name with blanks.gsb"},
        {"..gsb", "/data/NTv2/..gsb"},
        {"conus..las", "/data/NTv2/conus..las"},
        {"../BETA2007.gsb", nullptr},
        {"..\\BETA2007.gsb", nullptr},
        {"sub/BETA2007.gsb", nullptr},
        {"/usr/share/proj/BETA2007.gsb", nullptr},
        {"C:\\grids\\BETA2007.gsb", nullptr},
        {"C:BETA2007.gsb", nullptr},
        {"1:2.gsb", nullptr},
        {"..", nullptr},
        {".", nullptr},
        {"", nullptr},
        {"   ", nullptr},
        {std::string("a\0b.gsb", 7), nullptr},
        {"a\nb.gsb", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting with text in the output shows that a refusal empties it, so a caller cannot go
        // on with a path from an earlier call.
        std::string path = "left over";
        EXPECT_EQ(Utils::plainFileInFolder("/data/NTv2", c.name, path), c.path != nullptr);
        EXPECT_EQ(path, c.path != nullptr ? c.path : "");
    }
    std::string path;
    ASSERT_TRUE(Utils::plainFileInFolder("/data/NTv2/", "a.gsb", path));
    EXPECT_EQ(path, "/data/NTv2/a.gsb");
}

TEST(PathUtils, ValidFileName)
{
    struct Case {
        std::string name, replacement, expected;
    };
    // Device names are matched as the whole name and without regard to case, then wrapped in the
    // replacement on both sides: "con" becomes "_con_", but "con.txt" and "COM10" stay. Otherwise
    // each forbidden character is exchanged for the replacement, and an empty replacement drops
    // it.
    const std::vector<Case> cases = {
        {"con", "_", "_con_"},
        {"Com1", "_", "_Com1_"},
        {"LPT0", "_", "_LPT0_"},
        {"clock$", "_", "_clock$_"},
        {"con.txt", "_", "con.txt"},
        {"COM10", "_", "COM10"},
        {"a:b?c", "_", "a_b_c"},
        {"a\\b/c:d*e?f\"g<h>i|j", "-", "a-b-c-d-e-f-g-h-i-j"},
        {"a:b?c", "", "abc"},
        {"a/b", "//", "a//b"},  // the replacement is not replaced again
        {"Line 7 äö.sps", "_", "Line 7 äö.sps"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utils::validFileName(c.name, c.replacement), c.expected) << c.name;
}

// A project's name becomes its files' names: names no file can carry here
// or on the systems its folder is shared with are refused with the reason.
TEST(PathUtils, FileNameProblemRefusesNamesNoFileCanCarry)
{
    // The expected messages are compared word for word, so rewording one in the library means
    // changing it here. In the UTF-8 row, the blank after \xB8 also ends the hex escape, which
    // would otherwise swallow the digits that follow.
    const struct {
        std::string name;
        std::string problem;  // empty: a file can carry it
    } cases[] = {
        {"", "Enter a name."},
        {"   ", "Enter a name."},
        {".", "A name cannot begin with \".\": its files would be hidden."},
        {"..", "A name cannot begin with \".\": its files would be hidden."},
        {".survey", "A name cannot begin with \".\": its files would be hidden."},
        {"North/South", "A name cannot hold the character /."},
        {"North\\South", "A name cannot hold the character \\."},
        {"A:B", "A name cannot hold the character :."},
        {"what?", "A name cannot hold the character ?."},
        {"tab\there", "A name cannot hold a control character."},
        {"nul", "\"nul\" is the name of a device."},
        {"COM1", "\"COM1\" is the name of a device."},
        {std::string(250, 'a'), "The name is too long for a file name."},
        {"Survey 2026-12", ""},
        {"Nordsj\xC3\xB8 3D", ""},
        {"v1.2", ""},
        {"console", ""},
        {std::string(191, 'a'), ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utils::fileNameProblem(c.name, 64), c.problem) << c.name;
    // The second argument reserves room for what is added to the name. Without it 255 characters
    // pass. With 64 reserved, 191 + 64 = 255 still passes and 192 + 64 = 256 does not.
    EXPECT_EQ(Utils::fileNameProblem(std::string(255, 'a')), "");
    EXPECT_EQ(Utils::fileNameProblem(std::string(192, 'a'), 64), "The name is too long for a file name.");
}

TEST(PathUtils, StepNumberedFileName)
{
    struct Case {
        std::string path;
        int step;
        std::string expected;
    };
    // The number sits between the last two dots. Leading zeros are kept and the field grows when
    // needed, so 007 becomes 008 and 99 becomes 100. Letters before the digits are dropped: ab12
    // gives 013. Without a number, a step forward inserts 000 and a step back changes nothing.
    // Zero is the floor, and a name without an extension comes back as it was.
    const std::vector<Case> cases = {
        {"line.007.sps", 1, "line.008.sps"},
        {"line.007.sps", -1, "line.006.sps"},
        {"line.99.sps", 1, "line.100.sps"},
        {"line.sps", 1, "line.000.sps"},
        {"line.sps", -1, "line.sps"},
        {"line.ab12.sps", 1, "line.013.sps"},
        {"x.9.txt", 1, "x.10.txt"},
        {"x.09.txt", 1, "x.10.txt"},
        {"x.000.txt", -1, "x.000.txt"},
        {"x.5.txt", 10, "x.15.txt"},
        {"/d/e/log.0001.txt", 1, "/d/e/log.0002.txt"},  // never narrower than before
        {"/d/e/log.0009.txt", 1, "/d/e/log.0010.txt"},
        {"x.a1.txt", 1, "x.02.txt"},
        {"/d/e/log.txt", 1, "/d/e/log.000.txt"},
        {"noext", 1, "noext"},
        {"/d.v/noext", 1, "/d.v/noext"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utils::stepNumberedFileName(c.path, c.step), c.expected) << c.path << " " << c.step;

    EXPECT_EQ(Utils::nextNumberedFileName("a.1.b"), "a.2.b");
    EXPECT_EQ(Utils::previousNumberedFileName("a.1.b"), "a.0.b");
    EXPECT_EQ(Utils::previousNumberedFileName("a.0.b"), "a.0.b");
}

TEST(PathUtils, EnsureFolderCreatesParentsAndNeverThrows)
{
    TempFolder tmp;
    const std::string deep = tmp.str() + "/a/b/c";
    EXPECT_TRUE(Utils::ensureFolder(deep));
    EXPECT_TRUE(fs::is_directory(deep));
    EXPECT_TRUE(Utils::ensureFolder(deep));  // already there
    EXPECT_FALSE(Utils::ensureFolder(""));

    // A file in the way, and a parent that cannot be written.
    const std::string file = tmp.str() + "/plain";
    // The temporary stream closes at the end of this statement, so the file exists before the
    // checks that run into it.
    std::ofstream(file) << "x";
    EXPECT_FALSE(Utils::ensureFolder(file));
    EXPECT_FALSE(Utils::ensureFolder(file + "/sub"));
    // The kernel refuses new folders under /proc even to root, so this fails whichever user runs
    // the tests.
    EXPECT_FALSE(Utils::ensureFolder("/proc/no/such/folder"));
}

// Links on the way down from a base folder: only one leading outside it
// counts, wherever it sits on the way.
TEST(PathUtils, FindLinkOutOfAFolder)
{
    namespace fs = std::filesystem;
    TestSupport::TempFolder base;
    TestSupport::TempFolder outside;
    fs::create_directories(base.path("Output/Version_1"));
    fs::create_directories(base.path("Shared/Version_2"));
    fs::create_directories(outside.path("Version_3"));
    fs::create_symlink("../Shared/Version_2", base.path("Output/Version_2"));  // inside
    fs::create_symlink(outside.path("Version_3"), base.path("Output/Version_3"));
    // A relative target is resolved from the folder holding the link. Two steps up from Output
    // lead to the parent of base, so both temporary folders must lie side by side for this link to
    // reach outside.
    fs::create_symlink("../../" + outside.folder().filename().string() + "/Version_3", base.path("Output/Version_4"));
    fs::create_symlink(outside.path("none"), base.path("Output/Version_5"));  // dangling
    fs::create_symlink(outside.str(), base.path("Away"));
    struct Case {
        std::string folder;
        std::string link;  // empty: none
        std::string target;
    };
    // Targets are reported with their links resolved, so the expected text must be canonical as
    // well, in case the temporary folder is itself reached through a link. The link keeps the
    // spelling of the base path it was asked with.
    const std::string out = fs::canonical(outside.folder()).string();
    // For "Away/Version_3" the answer is the link "Away" higher up, not the folder asked about. A
    // dangling link is still reported, while a folder that does not exist yet is not.
    const std::vector<Case> cases = {
        {base.path("Output/Version_1"), "", ""},
        {base.path("Output/Version_2"), "", ""},
        {base.path("Output/Version_9"), "", ""},  // not made yet
        {base.path("Output/Version_3"), base.path("Output/Version_3"), out + "/Version_3"},
        {base.path("Output/Version_4"), base.path("Output/Version_4"), out + "/Version_3"},
        {base.path("Output/Version_5"), base.path("Output/Version_5"), out + "/none"},
        {base.path("Away/Version_3"), base.path("Away"), out},
        {outside.path("Version_3"), "", ""},  // not below the base
    };
    for (const Case& c : cases) {
        std::string link;
        std::string target;
        const bool found = Utils::findLinkOutOf(base.str(), c.folder, link, target);
        EXPECT_EQ(found, !c.link.empty()) << c.folder;
        EXPECT_EQ(link, c.link) << c.folder;
        EXPECT_EQ(target, c.target) << c.folder;
    }
}

TEST(PathUtils, ProgramFiles)
{
    const std::string exe = Utils::programFileName();
    ASSERT_FALSE(exe.empty());
    EXPECT_EQ(exe.front(), '/');
    EXPECT_TRUE(fs::is_regular_file(exe));
    // This is the name of the test executable, so renaming that build target breaks the check.
    EXPECT_EQ(Utils::programBaseName(), "foundation_tests");
    EXPECT_EQ(Utils::programFolder(), Utils::directoryName(exe));
}

TEST(PathUtils, UserFolders)
{
    {
        // The trailing slash must go, or the folder built from it in the next check would contain
        // a double one.
        ScopedEnv xdg("XDG_CONFIG_HOME", "/cfg/home/");
        EXPECT_EQ(Utils::userAppDataFolder(), "/cfg/home");
        EXPECT_EQ(Utils::makerDataFolder("marvolen"), "/cfg/home/ZELK/marvolen");
    }
    {
        // HOME is consulted once this variable is unset, so both are pinned. The guards are undone
        // in reverse order at the closing brace.
        ScopedEnv xdg("XDG_CONFIG_HOME", nullptr);
        ScopedEnv home("HOME", "/home/someone");
        EXPECT_EQ(Utils::userAppDataFolder(), "/home/someone/.config");
    }
    {
        ScopedEnv xdg("XDG_CONFIG_HOME", "relative/cfg");  // ignored
        ScopedEnv home("HOME", "/home/someone");
        EXPECT_EQ(Utils::makerDataFolder("x"), "/home/someone/.config/ZELK/x");
    }
}
