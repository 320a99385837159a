/*
 * Checks size texts, file masks, folder listings, file attributes, symbolic links, opening of
 * files and the hand-over of documents to an installed opener. The tests build real files, links
 * and pipes in a temporary folder and compare what the helpers report. Failures mostly show as
 * empty results, 0 or null instead of exceptions. Two kinds of process-wide state are changed on
 * the way, the time zone and the document opener, and each test that changes one puts it back.
 */
#include "foundation/FileUtils.h"

#include <gtest/gtest.h>

#include "support/TempFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/DocumentOpener.h"

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

namespace {

using TestSupport::TempFolder;


class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* tz)
    {
        // The text is copied at once, because the setenv below may invalidate the pointer that
        // getenv returned.
        if (const char* old = std::getenv("TZ"))
            old_ = old;
        setenv("TZ", tz, 1);
        tzset();
    }
    ~ScopedTimeZone()
    {
        // Setting an empty text instead of removing the variable would leave a different zone rule
        // behind than no TZ at all.
        if (old_)
            setenv("TZ", old_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    // Without a value, TZ was not set when the object was made.
    std::optional<std::string> old_;
};

}  // namespace

TEST(FileUtils, FileSizeText)
{
    struct Case {
        std::int64_t size;
        const char* text;
    };
    // KB and MB are cut to whole numbers, so 1048575 bytes are 1023 KB, but a size from 1 to 1023
    // still shows 1 KB so that only empty files read as 0. From 1 GB on there is one rounded
    // decimal, and a trailing .0 is dropped. GB is the largest unit, so three times 1024 GB reads
    // 3072 GB.
    const std::vector<Case> cases = {
        {-5, "0 KB"},
        {0, "0 KB"},
        {1, "1 KB"},
        {1023, "1 KB"},
        {2047, "1 KB"},
        {1048575, "1023 KB"},
        {1048576, "1 MB"},
        {1073741823, "1023 MB"},
        {1073741824, "1 GB"},
        {1610612736, "1.5 GB"},
        {1073741824LL * 2 - 1, "2 GB"},        // 1.99999 rounds to 2, no ".0"
        {1073741824LL + 107374182LL, "1.1 GB"},  // 1.0999999 rounds to 1.1
        {1073741824LL * 1024 * 3, "3072 GB"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utils::fileSizeText(c.size), c.text) << c.size;
}

TEST(FileUtils, MatchesFileMask)
{
    struct Case {
        const char* name;
        const char* mask;
        bool match;
    };
    // The mask *.* also matches names without a dot, and x.* matches a bare x. A question mark
    // stands for exactly one character, so three of them accept 007 but not 07. Case is ignored
    // beyond ASCII too, as Ä against ä shows.
    const std::vector<Case> cases = {
        {"a.txt", "*.txt", true},     {"A.TXT", "*.txt", true},     {"a.txt", "*.TxT", true},
        {"a.txt.bak", "*.txt", false}, {"README", "*.*", true},      {"a.b.c", "*.*", true},
        {"README", "*", true},        {"line.007.sps", "line.???.sps", true},
        {"line.07.sps", "line.???.sps", false},                     {"abc", "a*c", true},
        {"ac", "a*c", true},          {"ab", "a*c", false},         {"x", "x.*", true},
        {"x.shp", "x.*", true},       {"xy", "x.*", false},         {"Ärger.csv", "ä*.CSV", true},
        {"a.txt", "", false},         {"", "*", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utils::matchesFileMask(c.name, c.mask), c.match) << c.name << " ~ " << c.mask;
}

TEST(FileUtils, ListsMatchingEntriesOfOneFolder)
{
    TempFolder tmp;
    tmp.file("a.txt", "12345");
    tmp.file("B.TXT");
    tmp.file("c.csv");
    tmp.file("README", "x");
    fs::create_directory(tmp.str() + "/sub");
    tmp.file("sub/deep.txt");

    // The order ignores case: by byte values B.TXT and README would come before a.txt. Folders are
    // listed like files, but their contents are not.
    EXPECT_EQ(Utils::listFiles(tmp.str(), "*.*"), (Names{"a.txt", "B.TXT", "c.csv", "README", "sub"}));
    EXPECT_EQ(Utils::listFiles(tmp.str(), "*.txt"), (Names{"a.txt", "B.TXT"}));
    EXPECT_EQ(Utils::listFiles(tmp.str() + "/", "*.csv"), Names{"c.csv"});
    // The mask may carry a folder part of its own; the names come back without it.
    EXPECT_EQ(Utils::listFiles(tmp.str(), "sub/*"), Names{"deep.txt"});
    EXPECT_TRUE(Utils::listFiles(tmp.str(), "*.shp").empty());
    EXPECT_TRUE(Utils::listFiles(tmp.str() + "/missing", "*.*").empty());
    // A path that is a file, not a folder, gives an empty list, just as a missing folder does.
    EXPECT_TRUE(Utils::listFiles(tmp.str() + "/a.txt", "*").empty());
}

TEST(FileUtils, ListsEntryAttributes)
{
    // Write times are reported in local time, so the zone has to be fixed for the expected text to
    // hold on every machine.
    ScopedTimeZone tz("CET-1CEST,M3.5.0,M10.5.0/3");
    TempFolder tmp;
    const std::string a = tmp.file("a.txt", "12345");
    tmp.file("README", "x");
    fs::create_directory(tmp.str() + "/sub");

    using namespace std::chrono;
    const sys_seconds written = sys_days(year{2023} / June / 15) + 10h + 30min;
    // File times have their own clock, whose epoch may differ from the system clock's, so the time
    // is converted before it is set.
    fs::last_write_time(a, file_clock::from_sys(written));

    // The folder is given with a "." step; entry paths come back resolved.
    const auto attrs = Utils::listFileAttrs(tmp.str() + "/sub/..", "*");
    // Entries come in the same order as the names from listFiles, which the indexes below rely on.
    ASSERT_EQ(attrs.size(), 3u);

    EXPECT_EQ(attrs[0].entryName, "a.txt");
    EXPECT_EQ(attrs[0].entryPath, tmp.str() + "/a.txt");
    // The extension is stored without its dot, and is empty for a name that has none.
    EXPECT_EQ(attrs[0].entryExtension, "txt");
    EXPECT_FALSE(attrs[0].isFolder);
    EXPECT_EQ(attrs[0].byteSize, 5);
    // Local time: summer time in Central Europe is UTC + 2.
    EXPECT_EQ(Utils::formatDateTime("yyyy-mm-dd hh:nn:ss", attrs[0].lastWriteTime), "2023-06-15 12:30:00");

    EXPECT_EQ(attrs[1].entryName, "README");
    EXPECT_EQ(attrs[1].entryExtension, "");
    EXPECT_EQ(attrs[1].byteSize, 1);

    EXPECT_EQ(attrs[2].entryName, "sub");
    EXPECT_TRUE(attrs[2].isFolder);
    EXPECT_EQ(attrs[2].byteSize, 0);

    EXPECT_TRUE(Utils::listFileAttrs(tmp.str() + "/missing", "*").empty());

    // No initial values are given here, so the empty texts and zeros must come from the type
    // itself.
    const Utils::FileAttr fresh;
    EXPECT_TRUE(fresh.entryPath.empty() && fresh.entryName.empty() && fresh.entryExtension.empty());
    EXPECT_FALSE(fresh.isFolder);
    EXPECT_EQ(fresh.byteSize, 0);
    EXPECT_EQ(fresh.lastWriteTime, 0.0);
}

TEST(FileUtils, FileSizeAndStreams)
{
    TempFolder tmp;
    const std::string f = tmp.file("data.bin", std::string(1234, 'x'));
    EXPECT_EQ(Utils::fileSize(f), 1234);
    EXPECT_EQ(Utils::fileSize(tmp.file("empty.bin")), 0);
    // A missing file, a folder and an empty file all give 0, so the size alone does not tell
    // whether a file exists.
    EXPECT_EQ(Utils::fileSize(tmp.str() + "/missing.bin"), 0);
    EXPECT_EQ(Utils::fileSize(tmp.str()), 0);  // a folder
    EXPECT_EQ(Utils::fileSize(""), 0);

    std::FILE* s = Utils::openFile(f, "rb");
    ASSERT_NE(s, nullptr);
    // Measuring a stream moves its position to some other place unless it is put back, so the test
    // starts from a position that is neither the beginning nor the end.
    ASSERT_EQ(std::fseek(s, 10, SEEK_SET), 0);
    EXPECT_EQ(Utils::streamSize(s), 1234);
    EXPECT_EQ(std::ftell(s), 10);  // position kept
    Utils::closeFile(s);
    // closeFile also clears the caller's pointer, which is what makes the second call below
    // harmless.
    EXPECT_EQ(s, nullptr);
    Utils::closeFile(s);  // no stream: nothing happens
    EXPECT_EQ(Utils::streamSize(nullptr), 0);
}

TEST(FileUtils, LinksOutOfTheirFolder)
{
    TempFolder tmp;
    const fs::path project = tmp.folder() / "Project";
    fs::create_directories(project / "Backup");
    const std::string victim = tmp.file("victim.db", "someone's");
    tmp.file("Project/Old.db", "old");
    fs::create_symlink(victim, project / "Out.db");
    // A relative target counts from the folder of the link, not from the working directory, so
    // this one leads to the same file as Out.db.
    fs::create_symlink("../victim.db", project / "Relative.db");
    // The target does not exist, yet the link still leads outside: a program that created the file
    // through it would write there.
    fs::create_symlink(tmp.folder() / "gone.db", project / "Dangling.db");
    fs::create_symlink("Old.db", project / "Inside.db");
    // The path must be resolved before folders are compared: it goes down into Backup and back up,
    // and so ends in the link's own folder.
    fs::create_symlink("Backup/../Old.db", project / "Below.db");
    // A link to itself can never be resolved. The answer is then the text stored in the link, so
    // it is not taken for a harmless one.
    fs::create_symlink("Loop.db", project / "Loop.db");
    const auto at = [&](const char* name) { return Utils::linkOutOfFolder((project / name).string()); };
    EXPECT_EQ(at("Out.db"), victim);
    EXPECT_EQ(at("Relative.db"), victim);
    EXPECT_EQ(at("Dangling.db"), (tmp.folder() / "gone.db").string());
    EXPECT_EQ(at("Loop.db"), "Loop.db");
    EXPECT_EQ(at("Inside.db"), "");
    EXPECT_EQ(at("Below.db"), "");
    EXPECT_EQ(at("Old.db"), "");      // no link
    EXPECT_EQ(at("Missing.db"), "");  // nothing there
    EXPECT_EQ(Utils::linkOutOfFolder(""), "");
}

TEST(FileUtils, OpenFileReadsOnlyExistingFiles)
{
    TempFolder tmp;
    const std::string missing = tmp.str() + "/new.txt";
    EXPECT_EQ(Utils::openFile(missing, "r"), nullptr);
    // A failed attempt to read must not leave an empty file behind.
    EXPECT_FALSE(fs::exists(missing));
    EXPECT_EQ(Utils::openFile(tmp.str(), "r"), nullptr);  // a folder is no file

    std::FILE* w = Utils::openFile(missing, "w");
    ASSERT_NE(w, nullptr);
    Utils::closeFile(w);
    EXPECT_TRUE(fs::exists(missing));

    std::FILE* r = Utils::openFile(missing, "r");
    EXPECT_NE(r, nullptr);
    Utils::closeFile(r);
    EXPECT_EQ(Utils::openFile(tmp.str() + "/no/such/folder/x.txt", "w"), nullptr);

    // A pipe is refused at once instead of waiting for a writer; a device
    // is no file either.
    const std::string pipe = tmp.str() + "/pipe.csv";
    // A plain open for reading waits until some process opens the pipe for writing. Nobody does so
    // here, so the test would hang if openFile waited.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_EQ(Utils::openFile(pipe, "rb"), nullptr);
    EXPECT_EQ(Utils::openFile("/dev/null", "r"), nullptr);
    std::FILE* update = Utils::openFile(missing, "r+b");
    ASSERT_NE(update, nullptr);
    EXPECT_EQ(std::fputs("x", update), 1);  // opened for writing too, and blocking again
    Utils::closeFile(update);

    // By now the file exists, because it was opened for writing above. An empty answer means a
    // regular file; otherwise the text is a clause that can follow a file name in a message.
    EXPECT_EQ(Utils::notAFileText(missing), "");
    EXPECT_EQ(Utils::notAFileText(pipe), "it is a pipe (FIFO)");
    EXPECT_EQ(Utils::notAFileText("/dev/null"), "it is a device");
    EXPECT_EQ(Utils::notAFileText(tmp.str()), "it is a folder");
    EXPECT_EQ(Utils::notAFileText(tmp.str() + "/none"), "it does not exist");
    EXPECT_EQ(Utils::notAFileText(""), "it does not exist");
}

TEST(FileUtils, OpensDocumentsThroughTheInstalledOpener)
{
    // Stores each request as target|parameters and reports success, so that no program is started.
    struct Recorder : Utils::DocumentOpener {
        std::vector<std::string> calls;
        bool open(const std::string& target, const std::string& parameters) override
        {
            calls.push_back(target + "|" + parameters);
            return true;
        }
    };

    // This must come before an opener is set, as the opener is shared by the whole process.
    EXPECT_FALSE(Utils::openDocument("/tmp/manual.pdf"));  // nothing installed

    auto recorder = std::make_shared<Recorder>();
    Utils::setDocumentOpener(recorder);
    EXPECT_TRUE(Utils::openDocument("/tmp/manual.pdf"));
    // Both functions end in the same opener; openDocument passes empty parameters. The address
    // must arrive unchanged, including its ? and &.
    EXPECT_TRUE(Utils::shellOpen("https://example.org/x?a=1&b=2", "--new"));
    EXPECT_EQ(recorder->calls, (Names{"/tmp/manual.pdf|", "https://example.org/x?a=1&b=2|--new"}));

    // Setting null removes the recorder, so later tests do not reach it. documentOpener() still
    // returns an object, so its result can be used without a null check, but requests are answered
    // with false.
    Utils::setDocumentOpener(nullptr);
    EXPECT_FALSE(Utils::openDocument("/tmp/manual.pdf"));
    EXPECT_NE(Utils::documentOpener(), nullptr);
}
