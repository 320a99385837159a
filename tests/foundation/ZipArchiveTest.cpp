/*
 * Drives the zip extractor, the folder packer, the time stamp conversions and the block-wise
 * deflater against real archives in temporary folders, and compares the files, lists and messages
 * that result. Most extraction tests follow one path: build an archive with minizip or byte by
 * byte, extract it below a fresh destination, then check three lists (entries written, names
 * skipped, entries failed) and the tree on disk. Refused or damaged entries leave the extract call
 * successful; only a problem with the archive as a whole makes it return false and, where a test
 * looks, fill the error text. Progress and completion calls are recorded by an observer whose
 * counts add up over its lifetime. The deflater tests check its output with plain zlib, through
 * two helpers that deflate and inflate a string in one go.
 */
#include "foundation/ZipArchive.h"

#include "foundation/DateTimeUtils.h"
#include "foundation/StreamSource.h"
#include "ZipTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace App {
// Readable failures.
inline void PrintTo(const ZipEntryProblem& problem, std::ostream* out)
{
    *out << '{' << problem.entry << ": " << problem.reason << '}';
}
}  // namespace App

namespace {

using namespace ZipTestSupport;

// Keeps what the archive code reports, so that a test can compare the whole sequence afterwards.
// Nothing resets it: a test that needs fresh counts makes a new observer, as the empty-list test
// does for its second archive.
class RecordingObserver : public App::ZlibObserver {
public:
    void progress(int percent) override { reports.push_back(percent); }
    void finished() override { ++finishedCount; }

    // Percentages in the order they arrived, repeats included.
    std::vector<int> reports;
    // A count and not a flag, so that a second completion call would show as 2.
    int finishedCount = 0;
};

// Every path below the folder, relative to it.
std::vector<std::string> treeOf(const fs::path& folder)
{
    // Folders are listed as well as files, so a stray empty folder is seen too. Links to folders
    // are listed but not entered, which is the iterator's default. A folder that does not exist
    // makes the iterator throw, so a test that gets an empty list also knows that the folder is
    // there.
    std::vector<std::string> paths;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        paths.push_back(fs::relative(entry.path(), folder).generic_string());
    // Directory iteration has no set order; sorting lets the tests compare against a fixed list.
    std::sort(paths.begin(), paths.end());
    return paths;
}

TEST(ZipArchiveTest, HostileEntryNamesStayInsideTheDestination)
{
    TempFolder folder;
    const std::string archive = folder.file("hostile.zip");
    // The machine may already have such a file, so the test compares before and after instead of
    // demanding that it be absent.
    const bool rootHadAbs = fs::exists("/abs.txt");
    // The names climb with either kind of slash, start at the root, carry a drive letter, or go
    // down and then further up: "ok/../../up.txt" enters one folder and leaves two, ending one
    // level above the destination. The last two names are harmless and must still be unpacked.
    makeZip(archive, {{"../evil.txt", "evil"},
                      {"/abs.txt", "abs"},
                      {"..\\win.txt", "win"},
                      {"C:/x.txt", "drive"},
                      {"c:\\y.txt", "drive"},
                      {"ok/../../up.txt", "up"},
                      {"ok\\good.txt", "good"},
                      {"plain.txt", "plain"}});
    // Two levels deep on purpose: a name that climbs one level would land in "out", which is still
    // inside the temporary folder and so shows in the tree checked below.
    const fs::path destination = folder.path() / "out" / "dest";
    const fs::path before = fs::current_path();

    App::ZLibExtractor extractor(nullptr);
    // Refused names do not fail the extraction; the remaining entries are written and the call
    // succeeds.
    EXPECT_TRUE(extractor.extract(archive, destination.string()));
    // The list gives names as stored in the archive, backslash included, while on disk the
    // backslash has become a folder separator.
    EXPECT_EQ(extractor.entries(), (std::vector<std::string> {"ok\\good.txt", "plain.txt"}));
    EXPECT_EQ(readFile((destination / "ok" / "good.txt").string()), "good");
    EXPECT_EQ(readFile((destination / "plain.txt").string()), "plain");

    // The tree of the whole temporary folder, not just of the destination, so that a file written
    // beside or above it would be an extra line here.
    EXPECT_EQ(treeOf(folder.path()),
              (std::vector<std::string> {"hostile.zip", "out", "out/dest", "out/dest/ok", "out/dest/ok/good.txt",
                                         "out/dest/plain.txt"}));
    EXPECT_EQ(fs::exists("/abs.txt"), rootHadAbs);
    EXPECT_EQ(fs::current_path(), before);
    // Each refused name is told, none in silence.
    const std::string outside = "its name leads outside the target folder";
    EXPECT_EQ(extractor.skipped(),
              (std::vector<App::ZipEntryProblem>{{"../evil.txt", outside},
                                                 {"/abs.txt", outside},
                                                 {"..\\win.txt", outside},
                                                 {"C:/x.txt", outside},
                                                 {"c:\\y.txt", outside},
                                                 {"ok/../../up.txt", outside}}));
    // A refused name counts as skipped and not as failed; the two lists do not overlap.
    EXPECT_TRUE(extractor.failed().empty());
}

// A NUL byte in a stored name would cut the file name short on disk, so
// "report.txt\0secret" would overwrite "report.txt".
TEST(ZipArchiveTest, NameWithANulByteIsRefused)
{
    TempFolder folder;
    const std::string archive = folder.file("nul.zip");
    // The explicit lengths are needed, as a string built from a bare literal would end at the NUL.
    // "report.txt" is 10 bytes, the NUL 1 and "secret" 6, so 17; "sub", the NUL and "/x.txt" make
    // 3 + 1 + 6 = 10.
    writeFile(archive, rawZipBytes({storedEntry("report.txt", "the report"),
                                    storedEntry(std::string("report.txt\0secret", 17), "overwritten"),
                                    storedEntry(std::string("sub\0/x.txt", 10), "cut folder")}));
    const fs::path destination = folder.path() / "dest";
    App::ZLibExtractor extractor(nullptr);
    EXPECT_TRUE(extractor.extract(archive, destination.string()));
    EXPECT_EQ(extractor.entries(), (std::vector<std::string>{"report.txt"}));
    ASSERT_EQ(extractor.skipped().size(), 2u);
    EXPECT_EQ(extractor.skipped()[0].reason, "its name holds a NUL byte");
    // The first entry's text must survive: had the second been written under its cut name, this
    // would read "overwritten".
    EXPECT_EQ(readFile((destination / "report.txt").string()), "the report");
    EXPECT_EQ(treeOf(destination), (std::vector<std::string>{"report.txt"}));
}

// An entry whose sizes read as 0xFFFFFFFF (4 GiB or more, sized in zip64
// fields that minizip does not read) would be unpacked cut at 4 GiB without
// a word; it is left out instead, with or without its zip64 fields.
TEST(ZipArchiveTest, EntryWithUnreadableSizesIsNotExtracted)
{
    TempFolder folder;
    const std::string archive = folder.file("zip64.zip");
    // Two variants of the same marker: this entry shows 0xFFFFFFFF for its sizes and has no extra
    // field with the real ones, while the next entry keeps that field.
    RawZipEntry lost = storedEntry("lost.txt", "lost sizes");
    lost.zip64 = true;
    lost.zip64Extra = false;
    RawZipEntry zip64 = storedEntry("zip64.txt", "zip64 sizes");
    zip64.zip64 = true;
    writeFile(archive, rawZipBytes({lost, zip64, storedEntry("small.txt", "small")}));
    const fs::path destination = folder.path() / "dest";
    App::ZLibExtractor extractor(nullptr);
    EXPECT_TRUE(extractor.extract(archive, destination.string()));
    EXPECT_EQ(extractor.entries(), (std::vector<std::string>{"small.txt"}));
    EXPECT_EQ(treeOf(destination), (std::vector<std::string>{"small.txt"}));
    const std::string unreadable = "its size is kept in zip64 fields, which cannot be read";
    // Unlike a refused name, an unreadable size is listed as failed. Both variants get the same
    // reason, in archive order.
    EXPECT_EQ(extractor.failed(),
              (std::vector<App::ZipEntryProblem>{{"lost.txt", unreadable}, {"zip64.txt", unreadable}}));
}

// No entry is written through a link below the destination: not through a
// linked folder, not over a link to a file, and not through a dangling link
// (which a path check on the resolved name would let through, creating the
// file it points at).
TEST(ZipArchiveTest, LinksInTheDestinationDoNotLeadOutside)
{
    TempFolder folder;
    const fs::path outside = folder.path() / "outside";
    const fs::path destination = folder.path() / "dest";
    fs::create_directories(outside);
    fs::create_directories(destination / "sub");
    // Four kinds of link follow: to an existing folder, to a folder that does not exist, to an
    // existing file, and to a file that does not exist. The two dangling ones would show
    // themselves by creating "gone" or "victim.txt" in the outside folder.
    fs::create_directory_symlink(outside, destination / "link");
    fs::create_directory_symlink(outside / "gone", destination / "sub" / "dangling-folder");
    writeFile((outside / "target.txt").string(), "original");
    fs::create_symlink(outside / "target.txt", destination / "file.txt");
    fs::create_symlink(outside / "victim.txt", destination / "a.txt");

    const std::string archive = folder.file("links.zip");
    makeZip(archive, {{"link/x.txt", "through a link"},
                      {"file.txt", "over a link"},
                      {"a.txt", "through a dangling link"},
                      {"sub/dangling-folder/y.txt", "below a dangling link"},
                      {"sub/ok.txt", "ok"}});
    App::ZLibExtractor extractor(nullptr);
    EXPECT_TRUE(extractor.extract(archive, destination.string()));
    EXPECT_EQ(extractor.entries(), (std::vector<std::string>{"sub/ok.txt"}));
    // Only the file put there by the test remains, so nothing was created through either dangling
    // link.
    EXPECT_EQ(treeOf(outside), (std::vector<std::string>{"target.txt"}));
    EXPECT_EQ(readFile((outside / "target.txt").string()), "original");
    // Asks about the link itself without following it. The links must still stand, neither removed
    // nor replaced by a regular file.
    EXPECT_TRUE(fs::is_symlink(destination / "a.txt"));
    EXPECT_TRUE(fs::is_symlink(destination / "file.txt"));

    // The reason names the path component at which the link was met, without the folders before
    // it: "dangling-folder", not "sub/dangling-folder".
    const std::vector<App::ZipEntryProblem> expected{
        {"link/x.txt", "a link stands at \"link\""},
        {"file.txt", "a link stands at \"file.txt\""},
        {"a.txt", "a link stands at \"a.txt\""},
        {"sub/dangling-folder/y.txt", "a link stands at \"dangling-folder\""}};
    EXPECT_EQ(extractor.failed(), expected);
    EXPECT_TRUE(extractor.skipped().empty());
}

// A damaged entry never costs the file already at its place: the data goes
// to a new file first, which takes that place only once its checksum held.
TEST(ZipArchiveTest, DamagedEntryLeavesTheFileThereAndIsReported)
{
    TempFolder folder;
    const std::string archive = folder.file("crc.zip");
    // Stored without compression, so a changed byte shows only in the CRC.
    makeZip(archive, {{"a.txt", "first file"},
                      {"b.txt", "BROKEN-CONTENT", 0},
                      {"sub/d.txt", "BROKEN-AS-WELL", 0},
                      {"c.txt", "third"}});
    // The archive is patched as plain bytes. One letter is overwritten in place, so no length or
    // offset in the archive changes and only the checksum disagrees.
    std::string bytes = readFile(archive);
    for (const char* broken : {"BROKEN-CONTENT", "BROKEN-AS-WELL"}) {
        const std::size_t at = bytes.find(broken);
        ASSERT_NE(at, std::string::npos);
        bytes[at] = 'X';
    }
    writeFile(archive, bytes);

    const fs::path destination = folder.path() / "dest";
    writeFile((destination / "b.txt").string(), "the planner's own b");
    writeFile((destination / "c.txt").string(), "old c");
    // Set to something narrower than a newly created file usually gets, so that a replacement
    // which did not take over the old permissions would differ below.
    fs::permissions(destination / "c.txt", fs::perms::owner_read | fs::perms::owner_write);
    RecordingObserver observer;
    App::ZLibExtractor extractor(&observer);
    // A damaged entry is reported and passed over; the entry after it, "c.txt", is still
    // extracted.
    EXPECT_TRUE(extractor.extract(archive, destination.string()));
    EXPECT_EQ(extractor.entries(), (std::vector<std::string> {"a.txt", "c.txt"}));
    const std::string crc = "its checksum does not match: the data is damaged";
    EXPECT_EQ(extractor.failed(), (std::vector<App::ZipEntryProblem>{{"b.txt", crc}, {"sub/d.txt", crc}}));
    EXPECT_EQ(readFile((destination / "b.txt").string()), "the planner's own b");
    EXPECT_EQ(readFile((destination / "c.txt").string()), "third");
    // A replaced file keeps its permissions; no half-written file is left.
    EXPECT_EQ(fs::status(destination / "c.txt").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    // "sub" stays although its only file failed: the folder is made for the entry before its data
    // has proved good. Temporary files would appear in this list as well.
    EXPECT_EQ(treeOf(destination), (std::vector<std::string>{"a.txt", "b.txt", "c.txt", "sub"}));
    // One report before each of the four files, as files done * 100 / 4. The damaged ones count as
    // done too, and 100 is not reported.
    EXPECT_EQ(observer.reports, (std::vector<int> {0, 25, 50, 75}));

    // The reader sees the same damage.
    App::StreamSource source(archive + ">b.txt");
    source.readLine();
    EXPECT_FALSE(source.isOpen());
}

// Data longer than an entry's header declares was cut at that size without
// a word (and a checksum made for the cut data passed); data shorter than it
// declares was taken, as minizip checks no checksum then. Both fail now, and
// the planner's file of that name stays.
TEST(ZipArchiveTest, EntryOfAnotherSizeThanDeclaredIsNotExtracted)
{
    TempFolder folder;
    const std::string chunk(65536, 'a');
    // Unpacks to 16 * 65536 = 1048576 bytes, while the header is made to declare 1000.
    RawZipEntry longer = repeatedEntry("longer.txt", chunk, 16);
    longer.size = 1000;
    // The checksum of just the first 1000 bytes, so that a reader which stops at the declared size
    // would find it correct. Only noticing the surplus data can reveal this entry.
    longer.crc = static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(chunk.data()), 1000));
    RawZipEntry shorter = storedEntry("shorter.txt", "short");
    // Five bytes are stored, 100 are declared.
    shorter.size = 100;
    const std::string archive = folder.file("sizes.zip");
    writeFile(archive, rawZipBytes({longer, shorter, storedEntry("fine.txt", "fine")}));
    const fs::path destination = folder.path() / "dest";
    writeFile((destination / "longer.txt").string(), "the planner's own");

    App::ZLibExtractor extractor(nullptr);
    EXPECT_TRUE(extractor.extract(archive, destination.string()));
    // Trouble with single entries goes to the failed list; the error text is for the archive as a
    // whole and stays empty.
    EXPECT_EQ(extractor.error(), "");
    EXPECT_EQ(extractor.entries(), (std::vector<std::string>{"fine.txt"}));
    EXPECT_EQ(extractor.failed(),
              (std::vector<App::ZipEntryProblem>{
                  {"longer.txt", "its data is longer than its header declares (1000 bytes)"},
                  {"shorter.txt", "its data is shorter than its header declares (100 bytes)"}}));
    EXPECT_EQ(readFile((destination / "longer.txt").string()), "the planner's own");
    EXPECT_EQ(treeOf(destination), (std::vector<std::string>{"fine.txt", "longer.txt"}));
}

// An archive of a few kilobytes that declares more than may be written is
// refused whole, with the sizes said: beyond a stated limit, or beyond the
// free space of the destination's file system.
TEST(ZipArchiveTest, ArchiveThatWouldNotFitIsRefusedWhole)
{
    TempFolder folder;
    const std::string archive = folder.file("large.zip");
    // Declares 5 + 32 * 65536 = 2097157 bytes, twice the limit of 1 << 20 set below, although the
    // archive itself is under 10000 bytes.
    writeFile(archive, rawZipBytes({storedEntry("small.txt", "small"),
                                    repeatedEntry("large.txt", std::string(65536, 'a'), 32)}));
    EXPECT_LT(fs::file_size(archive), 10000u);
    const fs::path destination = folder.path() / "dest";
    App::ZLibExtractor extractor(nullptr);
    extractor.setSizeLimit(std::uint64_t{1} << 20);
    EXPECT_FALSE(extractor.extract(archive, destination.string()));
    EXPECT_EQ(extractor.error(), "its files would take 2 MB, more than the 1 MB allowed");
    EXPECT_TRUE(extractor.entries().empty());
    // Not even "small.txt", which would have fitted, is written: the sum is judged before the
    // first entry is unpacked. The destination folder itself exists by now, or listing it would
    // throw.
    EXPECT_TRUE(treeOf(destination).empty());

    // Zero lifts the stated limit. The free space still counts, as the last part of this test
    // shows.
    extractor.setSizeLimit(0);
    EXPECT_TRUE(extractor.extract(archive, destination.string()));
    EXPECT_EQ(extractor.entries(), (std::vector<std::string>{"small.txt", "large.txt"}));
    EXPECT_EQ(fs::file_size(destination / "large.txt"), 2u << 20);

    // Entries declaring just under 4 GiB each, more of them than the disk
    // holds; none is unpacked, so their data need not be there.
    const std::uint64_t free = fs::space(destination).available;
    // The division rounds down, so one more entry already declares more than is free, and the
    // second gives room for space released meanwhile. With 100 GiB free, 107374182400 / 4294967280
    // gives 25, and 27 entries declare about 108 GiB.
    const std::uint64_t count = free / 0xFFFFFFF0u + 2;
    // The raw archive writer stores the number of entries in two bytes, so it must stay below
    // 65536 or the end record would no longer match the directory.
    if (count > 60000)
        GTEST_SKIP() << "more free space than 60000 entries of 4 GiB declare";
    std::vector<RawZipEntry> huge;
    for (std::uint64_t i = 0; i < count; ++i) {
        RawZipEntry entry = storedEntry("huge" + std::to_string(i) + ".bin", "x");
        // Just below 0xFFFFFFFF, which would mark the size as kept in zip64 fields and make the
        // entry fail for that reason instead.
        entry.size = 0xFFFFFFF0u;
        huge.push_back(entry);
    }
    writeFile(archive, rawZipBytes(huge));
    EXPECT_FALSE(extractor.extract(archive, destination.string()));
    const std::string& said = extractor.error();
    // The sizes in the message depend on the disk, so only its fixed beginning and the part naming
    // the destination are compared.
    EXPECT_EQ(said.rfind("its files would take ", 0), 0u) << said;
    EXPECT_NE(said.find(" free in \"" + destination.string() + "\""), std::string::npos) << said;
    EXPECT_EQ(treeOf(destination), (std::vector<std::string>{"large.txt", "small.txt"}));
}

// Listing and extracting must agree on what counts as a file: folder entries such as "docs/" are
// in neither list, empty files are in both.
TEST(ZipArchiveTest, ListsFilesAndExtractsIntoFolders)
{
    TempFolder folder;
    const std::string archive = folder.file("docs.zip");
    makeZip(archive, {{"docs/", ""}, {"docs/a.txt", "A"}, {"b.txt", "B"}, {"docs/sub/c.txt", "C"}, {"e.txt", ""}});
    EXPECT_EQ(App::listZipEntries(archive),
              (std::vector<std::string> {"docs/a.txt", "b.txt", "docs/sub/c.txt", "e.txt"}));
    // An archive that cannot be opened gives an empty list, the same answer as an archive without
    // files.
    EXPECT_TRUE(App::listZipEntries(folder.file("missing.zip")).empty());

    RecordingObserver observer;
    App::ZLibExtractor extractor(&observer);
    const fs::path destination = folder.path() / "new" / "dest";
    ASSERT_TRUE(extractor.extract(archive, destination.string()));
    EXPECT_EQ(extractor.entries(), App::listZipEntries(archive));
    EXPECT_EQ(readFile((destination / "docs" / "sub" / "c.txt").string()), "C");
    EXPECT_TRUE(fs::exists(destination / "e.txt"));
    // The archive has five entries but four files. Steps of 25 and not 20 show that the folder
    // entry is left out of the progress.
    EXPECT_EQ(observer.reports, (std::vector<int> {0, 25, 50, 75}));
    // Extraction does not send the completion call; packing does, as the round-trip test shows.
    EXPECT_EQ(observer.finishedCount, 0);

    EXPECT_FALSE(extractor.extract(folder.file("missing.zip"), destination.string()));
    // The list from the successful run before is cleared even when the next archive cannot be
    // opened.
    EXPECT_TRUE(extractor.entries().empty());
    writeFile(folder.file("junk.zip"), "not an archive");
    EXPECT_FALSE(extractor.extract(folder.file("junk.zip"), destination.string()));
}

// Packs a file, a file in a subfolder and an empty folder, then reads the archive back twice: with
// minizip, to check what is stored, and with the extractor, to check that both directions fit
// together.
TEST(ZipArchiveTest, ZipFolderRoundTrip)
{
    TempFolder folder;
    const fs::path base = folder.path() / "project";
    std::string big(100000, '\0');
    // A repeatable pattern that runs through every value from 0 to 250, so NUL bytes and line
    // break bytes must pass through unchanged.
    for (std::size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<char>((i * 7919) % 251);
    writeFile((base / "project.mvprj").string(), "[General]\r\n");
    writeFile((base / "Input" / "line12.p190").string(), big);
    fs::create_directories(base / "Empty");

    const std::vector<std::string> items = {"project.mvprj", "Input\\line12.p190", "Empty"};
    // "[General]" and its line break are 9 + 2 = 11 bytes, so the total is 100011. The caller
    // supplies this number and progress is measured against it; it must match the files for the
    // last report to be 100.
    const std::int64_t total = 11 + static_cast<std::int64_t>(big.size());
    const std::string archive = folder.file("upload.zip");
    RecordingObserver observer;
    App::ZlibObserver* observerPointer = &observer;
    const fs::path before = fs::current_path();
    ASSERT_TRUE(App::zipFolder(observerPointer, archive, items, total, base.string()));
    EXPECT_EQ(fs::current_path(), before);

    EXPECT_EQ(observer.finishedCount, 1);
    ASSERT_FALSE(observer.reports.empty());
    // Repeated percentages are allowed, going backwards is not.
    EXPECT_TRUE(std::is_sorted(observer.reports.begin(), observer.reports.end()));
    EXPECT_EQ(observer.reports.back(), 100);

    const auto entries = readZip(archive);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0], (std::pair<std::string, std::string> {"project.mvprj", "[General]\r\n"}));
    // The item was given with a backslash; it is stored with a forward slash.
    EXPECT_EQ(entries[1].first, "Input/line12.p190");
    EXPECT_EQ(entries[1].second, big);
    // An empty folder is kept as an entry whose name ends in a slash and which has no data.
    EXPECT_EQ(entries[2], (std::pair<std::string, std::string> {"Empty/", ""}));

    App::ZLibExtractor extractor(nullptr);
    const fs::path copy = folder.path() / "copy";
    ASSERT_TRUE(extractor.extract(archive, copy.string()));
    EXPECT_EQ(readFile((copy / "Input" / "line12.p190").string()), big);
    // "Empty/" is a folder entry, so the extractor does not list it among the files.
    EXPECT_EQ(extractor.entries(), (std::vector<std::string> {"project.mvprj", "Input/line12.p190"}));
}

// Covers the edges of packing: no items, a total of zero, an absolute item without a base folder,
// and no observer.
TEST(ZipArchiveTest, ZipFolderEmptyListsAndNoTotal)
{
    TempFolder folder;
    RecordingObserver observer;
    App::ZlibObserver* observerPointer = &observer;
    ASSERT_TRUE(App::zipFolder(observerPointer, folder.file("empty.zip"), {}, 0));
    // Completion is told even when there was nothing to pack.
    EXPECT_EQ(observer.finishedCount, 1);
    EXPECT_TRUE(App::listZipEntries(folder.file("empty.zip")).empty());
    // A valid empty archive is its end-of-directory record alone.
    EXPECT_EQ(readFile(folder.file("empty.zip")), std::string("PK\x05\x06", 4) + std::string(18, '\0'));

    writeFile(folder.file("a.txt"), "abc");
    RecordingObserver quiet;
    observerPointer = &quiet;
    ASSERT_TRUE(App::zipFolder(observerPointer, folder.file("a.zip"), {folder.file("a.txt")}, 0));
    // With a total of zero there is no percentage to work out, so no progress is reported at all;
    // completion still is.
    EXPECT_TRUE(quiet.reports.empty());
    EXPECT_EQ(quiet.finishedCount, 1);
    // An absolute item is stored as a relative name.
    const auto entries = readZip(folder.file("a.zip"));
    ASSERT_EQ(entries.size(), 1u);
    // Only the leading slash is dropped, the folders stay: "/tmp/x/a.txt" would be stored as
    // "tmp/x/a.txt".
    EXPECT_EQ(entries[0].first, folder.file("a.txt").substr(1));

    App::ZlibObserver* none = nullptr;
    EXPECT_TRUE(App::zipFolder(none, folder.file("b.zip"), {"a.txt"}, 3, folder.path().string()));
}

// Packing is all or nothing: a missing item, an archive path that cannot be created and a failing
// write each give false, and none of them sends the completion call.
TEST(ZipArchiveTest, ZipFolderFailsInsteadOfPackingPartly)
{
    TempFolder folder;
    writeFile(folder.file("a.txt"), "abc");
    RecordingObserver observer;
    App::ZlibObserver* observerPointer = &observer;

    const std::string archive = folder.file("partial.zip");
    // The readable item comes first, so the archive has already been started when the missing one
    // is met.
    EXPECT_FALSE(App::zipFolder(observerPointer, archive, {"a.txt", "missing.txt"}, 3, folder.path().string()));
    EXPECT_FALSE(fs::exists(archive)) << "no incomplete archive is left behind";
    EXPECT_EQ(observer.finishedCount, 0);

    // The item list is empty here, so the missing parent folder alone causes the failure; packing
    // does not create it.
    EXPECT_FALSE(App::zipFolder(observerPointer, folder.file("no/folder/x.zip"), {}, 0));
    // A device that is always full: every write fails.
    if (fs::exists("/dev/full")) {
        EXPECT_FALSE(App::zipFolder(observerPointer, "/dev/full", {"a.txt"}, 3, folder.path().string()));
    }
    EXPECT_EQ(observer.finishedCount, 0);
}

TEST(ZipArchiveTest, TimeStamps)
{
    const zip_fileinfo info = App::dateTimeToZipTime(Utils::encodeDateTime({2024, 2, 29, 23, 58, 7, 0}));
    // minizip takes the full year but counts months from 0, so February is 1. The 29th also checks
    // the leap day.
    EXPECT_EQ(info.tmz_date.tm_year, 2024u);
    EXPECT_EQ(info.tmz_date.tm_mon, 1u);
    EXPECT_EQ(info.tmz_date.tm_mday, 29u);
    EXPECT_EQ(info.tmz_date.tm_hour, 23u);
    EXPECT_EQ(info.tmz_date.tm_min, 58u);
    EXPECT_EQ(info.tmz_date.tm_sec, 7u);
    // minizip uses the separate date fields only while this packed date is zero.
    EXPECT_EQ(info.dosDate, 0u);
    EXPECT_EQ(info.external_fa, 0u);

    // Over-full parts of a stored stamp are carried.
    tm_unz stored {};
    // 2023-12-31 23:59:60: the sixtieth second carries through minute, hour, day and month into
    // the new year.
    stored.tm_year = 2023;
    stored.tm_mon = 11;
    stored.tm_mday = 31;
    stored.tm_hour = 23;
    stored.tm_min = 59;
    stored.tm_sec = 60;
    EXPECT_DOUBLE_EQ(App::zipTimeToDateTime(stored), Utils::encodeDateTime({2024, 1, 1, 0, 0, 0, 0}));

    TempFolder folder;
    writeFile(folder.file("t.txt"), "x");
    const zip_fileinfo now = App::zipTimeOfFile(folder.file("t.txt"));
    int year = 0, month = 0, day = 0;
    Utils::decodeDate(Utils::now(), year, month, day);
    EXPECT_EQ(now.tmz_date.tm_year, static_cast<uInt>(year));
}

// The raw deflate of the input in one piece, as minizip writes an entry.
std::string deflatedWhole(const std::string& input)
{
    z_stream stream{};
    // Negative window bits give a raw deflate stream without zlib header and trailer, the form a
    // zip entry holds.
    deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    // Room for the worst case, so the single call with Z_FINISH can complete the stream; the
    // unused end is cut off afterwards.
    std::string out(deflateBound(&stream, static_cast<uLong>(input.size())) + 16, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.data()));
    stream.avail_in = static_cast<uInt>(input.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(out.size() - stream.avail_out);
    deflateEnd(&stream);
    return out;
}

// The raw deflate stream inflated; false when it does not end where the
// bytes do.
bool inflatedRaw(const std::string& deflated, std::string& out)
{
    z_stream stream{};
    inflateInit2(&stream, -MAX_WBITS);
    out.clear();
    std::string block(1 << 16, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(deflated.data()));
    stream.avail_in = static_cast<uInt>(deflated.size());
    int rc = Z_OK;
    // Each round offers a fresh output block. A stream that ends too early cannot loop forever:
    // once no progress is possible, inflate returns Z_BUF_ERROR and the loop stops.
    while (rc == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(block.data());
        stream.avail_out = static_cast<uInt>(block.size());
        rc = inflate(&stream, Z_NO_FLUSH);
        out.append(block.data(), block.size() - stream.avail_out);
    }
    // Both parts matter: the first refuses a stream without its final block, the second one with
    // bytes left over after it.
    const bool ended = rc == Z_STREAM_END && stream.avail_in == 0;
    inflateEnd(&stream);
    return ended;
}

TEST(BlockDeflaterTest, BlocksInflateAsOneStreamTheSameOnAnyNumberOfThreads)
{
    // Sizes round the block length, text that repeats across the blocks and
    // bytes that do not compress, fed in pieces of odd sizes.
    constexpr std::size_t B = App::BlockDeflater::BLOCK_BYTES;
    std::string text;
    // At least three and a half blocks long. The number cycles through 1000 to 5999, so the lines
    // have equal length and much to match in earlier text.
    for (int i = 0; text.size() < 3 * B + B / 2; ++i)
        text += "    <Placemark><name>" + std::to_string(1000 + i % 5000) + "</name></Placemark>\n";
    std::string noise(2 * B + 7, '\0');
    std::uint32_t x = 12345;
    for (char& c : noise) {
        // A simple generator with a fixed seed, so each run sees the same bytes. The top byte is
        // used because the low bits of such a generator repeat after short periods.
        x = x * 1103515245u + 12345u;
        c = static_cast<char>(x >> 24);
    }
    const std::vector<std::string> inputs = {"", "a", text.substr(0, B - 1), text.substr(0, B), text.substr(0, B + 1),
                                             text, noise};
    for (const std::string& input : inputs) {
        std::string first;
        for (const unsigned threads : {1u, 2u, 5u}) {
            std::string out;
            App::BlockDeflater deflater(Z_DEFAULT_COMPRESSION, [&out](const char* data, std::size_t size) {
                out.append(data, size);
                return true;
            }, threads);
            // Pieces of 1, 4, 13, 40 and so on, starting at 0, 1, 5, 18. The offset moves by the
            // old piece length before the length grows, and the last piece is cut to what is left.
            // Empty input adds nothing and goes straight to finish.
            for (std::size_t at = 0, piece = 1; at < input.size(); at += piece, piece = piece * 3 + 1)
                ASSERT_TRUE(deflater.add(input.data() + at, std::min(piece, input.size() - at)));
            ASSERT_TRUE(deflater.finish());
            // After finish the stream takes no more data. The size and checksum are compared after
            // this call, so they also show that the refused bytes were not counted.
            EXPECT_FALSE(deflater.add("late", 4));
            EXPECT_EQ(deflater.size(), input.size());
            EXPECT_EQ(deflater.crc(), crc32(crc32(0, nullptr, 0), reinterpret_cast<const Bytef*>(input.data()),
                                            static_cast<uInt>(input.size())));
            std::string back;
            ASSERT_TRUE(inflatedRaw(out, back)) << input.size();
            EXPECT_TRUE(back == input) << input.size() << " bytes on " << threads << " threads";
            if (threads == 1) {
                // The output on one thread is the reference; with more threads the bytes must be
                // identical, not merely inflate to the same text.
                first = out;
            } else {
                EXPECT_TRUE(out == first) << input.size() << " bytes on " << threads << " threads";
            }
        }
        // Each block sees the text before it: hardly larger than one stream.
        if (input.size() == text.size()) {
            // At most about one percent larger than the same text deflated in one piece: if that
            // took 50000 bytes, the limit would be 50500.
            EXPECT_LT(first.size(), deflatedWhole(input).size() * 101 / 100);
        }
    }
}

TEST(BlockDeflaterTest, SinkFailureStopsTheStream)
{
    int calls = 0;
    // The sink accepts its first call (1 < 2) and refuses its second (2 < 2 is false).
    App::BlockDeflater deflater(Z_DEFAULT_COMPRESSION, [&calls](const char*, std::size_t) { return ++calls < 2; }, 1);
    const std::string block(App::BlockDeflater::BLOCK_BYTES, 'x');
    // A block is compressed while the next one gathers and written when
    // that one is handed over: the second block's failed write shows at the
    // third, and nothing is written after.
    EXPECT_TRUE(deflater.add(block.data(), block.size()));
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(deflater.add(block.data(), block.size()));
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(deflater.add(block.data(), block.size()));
    EXPECT_FALSE(deflater.add(block.data(), block.size()));
    EXPECT_FALSE(deflater.finish());
    // Neither the further add nor finish has called the sink again: the failure sticks, and finish
    // reports it as well.
    EXPECT_EQ(calls, 2);
}

}  // namespace
