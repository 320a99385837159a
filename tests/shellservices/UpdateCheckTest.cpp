/*
 * Checks the steps of an update in the order they are used: whether a check is due, where the
 * description lies and what it says, and which files may be offered. SHA-256 digests, free names
 * in the download folder, version comparison and the choice of news lines are tested on their own.
 * The descriptions are text given in the test, so no server is contacted. A description can be
 * readable and still have its files refused, which is why the parse result and filesProblem are
 * checked separately.
 */
#include "shellservices/Sha256.h"
#include "shellservices/UpdateCheck.h"
#include "shellservices/UpdateDownload.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

}  // namespace

TEST(UpdateScheduleTest, DueByFrequencyAndDaysSinceTheLastStart)
{
    struct Case {
        int frequency;
        double daysSince;
        bool due;
    };
    // Frequency 0 is due at every start, 1 from two days on, 2 from eight and 3 from thirty-one.
    // Other values such as 4 and 7 are not due even after 400 days.
    const Case cases[] = {
        {0, 0.0, true},  {0, 0.5, true},   {1, 1.9, false}, {1, 2.0, true},   {2, 7.9, false},
        {2, 8.0, true},  {3, 30.9, false}, {3, 31.0, true}, {4, 400.0, false}, {7, 400.0, false},
    };
    const double now = 46000.25;
    for (const Case& c : cases) {
        // Built anew for every case, because the call below writes to it.
        App::UpdateSchedule schedule{c.frequency, now - c.daysSince};
        EXPECT_EQ(App::scheduledCheckDue(schedule, now), c.due) << c.frequency << " " << c.daysSince;
        // The time of the last start moves to now whether or not a check was due.
        EXPECT_EQ(schedule.lastCheck, now);
    }
}

TEST(UpdateScheduleTest, WeeklyWithTheProgramStartedDailyNeverChecks)
{
    // Each call stores its own day, so on day 8 the gap is 1 day and not 8, and the limit for
    // frequency 2 is not reached.
    App::UpdateSchedule schedule{2, 46000.0};
    for (int day = 1; day <= 60; ++day)
        EXPECT_FALSE(App::scheduledCheckDue(schedule, 46000.0 + day)) << day;
}

TEST(UpdateDescriptionTest, AddressAndContents)
{
    // The product name is lower-cased for the folder but kept as it is for the file, and the slash
    // at the end of the site address is not doubled.
    EXPECT_EQ(App::updateDescriptionUrl("https://example.org/", "Marvolen"),
              "https://example.org/media/software/marvolen/Marvolen.inf");
    const std::string url = "https://example.org/media/software/marvolen/Marvolen.inf";
    const std::string digest = "9F86D081884C7D659A2FEAA0C55AD015A3BF4F1B2B0B822CD15D6C15B0F00A08";
    App::UpdateDescription d;
    // Section and key names are read without regard to case, as [Update] here and [update] below
    // show, and blanks around the equals sign are dropped.
    ASSERT_TRUE(App::parseUpdateDescription("[Update]\ndate=28/02/2025\ntime=14:30\nNewVersion = 3.1.2\n"
                                            "[WhatsNew]\nurl=news.txt\n[files]\ncount=2\n"
                                            "[file1]\nurl=marvolen_setup.exe\nsize=1234\nsha256=" + digest +
                                                "\n[file2]\nurl=https://cdn.example.org/x/data-pack_2.zip\nsha256=" +
                                                digest + "\n",
                                            url, d));
    EXPECT_EQ(d.version, "3.1.2");
    // A relative address is resolved against the folder of the description itself.
    EXPECT_EQ(d.whatsNew, "https://example.org/media/software/marvolen/news.txt");
    EXPECT_EQ(d.filesProblem, "");
    ASSERT_EQ(d.files.size(), 2u);
    EXPECT_EQ(d.files[0].url, "https://example.org/media/software/marvolen/marvolen_setup.exe");
    EXPECT_EQ(d.files[0].name, "marvolen_setup.exe");
    EXPECT_EQ(d.files[0].size, 1234);
    // The digest is stored in lower case, the form that hexDigest() also returns, so the two can
    // be compared as plain text.
    EXPECT_EQ(d.files[0].sha256, "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08");
    EXPECT_EQ(d.files[1].name, "data-pack_2.zip");
    // The second file has no size line; -1 stands for a size that was not given, apart from a real
    // 0.
    EXPECT_EQ(d.files[1].size, -1);

    // Only web pages are read as what's new.
    ASSERT_TRUE(App::parseUpdateDescription("[update]\nnewversion=3.2\n[whatsnew]\nurl=file:///etc/passwd\n", url, d));
    EXPECT_EQ(d.whatsNew, "");
    // The same object still held two files from the first parse, so a parse must clear what was
    // there before.
    EXPECT_TRUE(d.files.empty());
    EXPECT_EQ(d.filesProblem, "The update description lists no file to download.");
    // Without a numeric version, or without an [update] section as in the next line, the whole
    // description is refused.
    EXPECT_FALSE(App::parseUpdateDescription("[update]\nnewversion=latest\n", url, d));
    EXPECT_FALSE(App::parseUpdateDescription("[Marvolen]\nVersion=3.2\n", url, d));
}

TEST(UpdateDescriptionTest, FilesAreOfferedOnlyWhenEveryOneIsSafe)
{
    // Any 64 hex digits have the form of a digest; nothing is downloaded here, so it need not
    // belong to a real file.
    const std::string digest(64, 'c');
    const std::string good = "[file1]\nurl=marvolen_setup.exe\nsha256=" + digest + "\n";
    struct Case {
        std::string descriptionUrl;
        std::string files;
        std::string problem;
    };
    const std::string https = "https://example.org/m/Marvolen.inf";
    // The https rule covers both the description and the addresses in it. A digest of 63 digits
    // counts as none. A name is refused when it is empty, starts with a dot or hides a slash as
    // %2F.
    const Case cases[] = {
        {https, "count=1\n" + good, ""},
        {"http://example.org/m/Marvolen.inf", "count=1\n" + good, "The update files are offered only over https."},
        {https, "count=1\n[file1]\nurl=http://example.org/setup.exe\nsha256=" + digest + "\n",
         "The update files are offered only over https."},
        {https, "count=1\n[file1]\nurl=marvolen_setup.exe\n", "File 1 of the update description has no SHA-256 digest."},
        {https, "count=1\n[file1]\nurl=marvolen_setup.exe\nsha256=" + digest.substr(1) + "\n",
         "File 1 of the update description has no SHA-256 digest."},
        {https, "count=1\n[file1]\nurl=https://example.org/\nsha256=" + digest + "\n",
         "File 1 of the update description has no plain file name."},
        {https, "count=1\n[file1]\nurl=https://example.org/.bashrc\nsha256=" + digest + "\n",
         "File 1 of the update description has no plain file name."},
        {https, "count=1\n[file1]\nurl=https://example.org/a%2F..%2Fb.exe\nsha256=" + digest + "\n",
         "File 1 of the update description has no plain file name."},
        {https, "count=1\n[file1]\nurl=marvolen_setup.exe\nsize=-5\nsha256=" + digest + "\n",
         "File 1 of the update description has an invalid size."},
        // One bad file of two: none is offered.
        {https, "count=2\n" + good + "[file2]\nurl=other.exe\n",
         "File 2 of the update description has no SHA-256 digest."},
        {https, "count=two\n" + good, "The file count of the update description is invalid: two"},
    };
    for (const Case& c : cases) {
        App::UpdateDescription d;
        // Parsing succeeds in every case, since a problem with the files does not take away the
        // version.
        ASSERT_TRUE(App::parseUpdateDescription("[update]\nnewversion=2.0\n[files]\n" + c.files, c.descriptionUrl, d))
            << c.files;
        EXPECT_EQ(d.filesProblem, c.problem) << c.files;
        // All or nothing: in the case with two files the first is in order, yet the list stays
        // empty.
        EXPECT_EQ(d.files.size(), c.problem.empty() ? 1u : 0u) << c.files;
    }
}

TEST(Sha256Test, PublishedVectorsInPiecesAndFiles)
{
    // FIPS 180-4 examples.
    const std::pair<std::string, std::string> vectors[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
    };
    // One object serves all the texts, so hexDigest() must also reset it for the next message.
    App::Sha256 sha;
    for (const auto& [text, digest] : vectors) {
        sha.update(text.data(), text.size());
        EXPECT_EQ(sha.hexDigest(), digest) << text;
        // The same in pieces of uneven length.
        for (std::size_t i = 0; i < text.size(); i += 7)
            sha.update(text.data() + i, std::min<std::size_t>(7, text.size() - i));
        // Feeding seven bytes at a time must not change the result. The 56-byte text is also a
        // boundary case: with the padding byte and the 8-byte length it needs 65 bytes, one more
        // than a block holds.
        EXPECT_EQ(sha.hexDigest(), digest) << text;
    }
    TestSupport::TempFolder temp;
    EXPECT_EQ(App::sha256OfFile(temp.file("million", std::string(1000000, 'a'))),
              "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
    // A file that cannot be read gives an empty string, which differs from the digest of an empty
    // file in the first vector.
    EXPECT_EQ(App::sha256OfFile(temp.path("missing")), "");
    // Upper-case digits are accepted, while a wrong length or a letter beyond f is not.
    EXPECT_TRUE(App::isSha256Hex(std::string(64, 'F')));
    EXPECT_FALSE(App::isSha256Hex(std::string(63, 'f')));
    EXPECT_FALSE(App::isSha256Hex(std::string(63, 'f') + "g"));
}

TEST(UpdateDownloadFolderTest, FreeNameKeepsExistingFiles)
{
    TestSupport::TempFolder temp;
    EXPECT_EQ(App::freeFileName(temp.str(), "setup.exe"), "setup.exe");
    temp.file("setup.exe", "1");
    // Counting starts at 2, and the number goes before the extension so that the file type is
    // kept.
    EXPECT_EQ(App::freeFileName(temp.str(), "setup.exe"), "setup (2).exe");
    temp.file("setup (2).exe", "2");
    EXPECT_EQ(App::freeFileName(temp.str(), "setup.exe"), "setup (3).exe");
    temp.file("notes", "");
    // A name without an extension gets the number at its end.
    EXPECT_EQ(App::freeFileName(temp.str(), "notes"), "notes (2)");
}

TEST(UpdateDescriptionTest, VersionsCompareByNumbers)
{
    // Parts are compared as numbers, 10 against 9; as text, 1.10 would sort before 1.9.5.
    EXPECT_TRUE(App::isNewerVersion("1.10", "1.9.5"));
    EXPECT_TRUE(App::isNewerVersion("2.0.0.1", "2.0"));
    EXPECT_FALSE(App::isNewerVersion("2.0.0.0", "2.0"));
    EXPECT_FALSE(App::isNewerVersion("1.2", "1.3.0.0"));
    // An empty version is not newer than anything, so a missing value does not announce an update.
    EXPECT_FALSE(App::isNewerVersion("", "1.0"));
}

TEST(WhatsNewTest, LinesAboveTheCurrentVersionsHeading)
{
    const Lines text = {"Version: 2.2.0", "- c", "Version: 2.1.0", "- b", "Version: 2.0.0", "- a"};
    // The text runs from newest to oldest, so the lines above the heading of the installed version
    // are what is new to the user.
    EXPECT_EQ(App::whatsNewSelection(text, "2.0.0"), (Lines{"Version: 2.2.0", "- c", "Version: 2.1.0", "- b"}));
    EXPECT_EQ(App::whatsNewSelection(text, "2.1.0"), (Lines{"Version: 2.2.0", "- c"}));
    // The current version first: nothing newer.
    EXPECT_TRUE(App::whatsNewSelection(text, "2.2.0").empty());
    // No heading of the current version: everything.
    EXPECT_EQ(App::whatsNewSelection(text, "1.9.0"), text);
    // The heading must start the line.
    EXPECT_EQ(App::whatsNewSelection({"x", " Version: 2.0.0", "- a"}, "2.0.0").size(), 3u);
    // Only lines with "Version" after the heading: nothing.
    EXPECT_TRUE(App::whatsNewSelection({"Version: 2.1.0", "- b", "Version: 2.0.0", "Version notes"}, "2.0.0").empty());
}

TEST(UpdateDescriptionTest, WebSiteSettingAndNoCheckWithoutIt)
{
    TestSupport::TempFolder temp;
    // The blank before the line end is there on purpose: the address must come back trimmed, as
    // others are built from it.
    const std::string ini = temp.file("marvolen.ini", "[APPLICATION]\nUpdateWebSite = https://example.org \n");
    EXPECT_EQ(App::readUpdateWebSite(ini), "https://example.org");
    EXPECT_EQ(App::readUpdateWebSite(temp.file("empty.ini", "")), "");
    const App::UpdateCheckResult none = App::checkForUpdate("", "Marvolen", "1.0");
    // An empty address means no check is made, and the result says neither reachable nor new
    // version.
    EXPECT_FALSE(none.reachable);
    EXPECT_FALSE(none.newVersion);
}
