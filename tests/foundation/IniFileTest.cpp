#include "foundation/IniFile.h"

#include <gtest/gtest.h>

#include "support/TempFolder.h"

#include <sys/fsuid.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using App::IniFile;
using Strings = std::vector<std::string>;

namespace {

using TestSupport::TempFolder;
using TestSupport::bytesOf;
using TestSupport::writeBytes;




IniFile parsed(const std::string& text)
{
    IniFile ini;
    ini.setText(text);
    return ini;
}

}  // namespace

TEST(IniFile, ReadingRules)
{
    const IniFile ini = parsed(
        "\xEF\xBB\xBF"
        "[Main]\r\n"
        "  Path = C:\\Data\\a=b.txt  \r\n"
        "Empty=\r\n"
        "Count=1\r\n"
        "count=2\n"  // a later duplicate loses
        "; a comment\r\n"
        "no equals sign\r\n"
        "[ other ]\n"
        "Key=x\n"
        "[MAIN]\n"
        "Merged=yes\n"
        "Count=3\n");
    EXPECT_EQ(ini.sectionNames(), (Strings{"Main", "other"}));
    EXPECT_EQ(ini.readString("main", "PATH", "?"), "C:\\Data\\a=b.txt");
    EXPECT_EQ(ini.readString("Main", "Empty", "?"), "");
    EXPECT_EQ(ini.readString("Main", "Count", "?"), "1");
    EXPECT_EQ(ini.readString("Main", "Merged", "?"), "yes");
    EXPECT_EQ(ini.readString("Main", "Missing", "def"), "def");
    EXPECT_EQ(ini.readString("Nowhere", "Count", "def"), "def");
    EXPECT_EQ(ini.readString("OTHER", "key", "?"), "x");
    EXPECT_EQ(ini.keyNames("Main"), (Strings{"Path", "Empty", "Count", "Merged"}));
    EXPECT_TRUE(ini.valueExists("MAIN", "empty"));
    EXPECT_FALSE(ini.valueExists("Main", "no equals sign"));
    EXPECT_TRUE(ini.sectionExists("oThEr"));

    // Comments and other lines stay where they were; the duplicate is gone.
    EXPECT_EQ(ini.text(),
              "[Main]\r\nPath=C:\\Data\\a=b.txt\r\nEmpty=\r\nCount=1\r\n; a comment\r\nno equals sign\r\n"
              "Merged=yes\r\n\r\n[other]\r\nKey=x\r\n\r\n");
}

TEST(IniFile, WritingKeepsOrderAndFirstSpelling)
{
    IniFile ini;
    EXPECT_TRUE(ini.writeString("B", "Second", "2"));
    EXPECT_TRUE(ini.writeString("A", "First", "1"));
    EXPECT_TRUE(ini.writeString("b", "SECOND", "two"));
    EXPECT_TRUE(ini.writeString("B", "Third", " padded "));
    EXPECT_EQ(ini.text(), "[B]\r\nSecond=two\r\nThird= padded \r\n\r\n[A]\r\nFirst=1\r\n\r\n");
    // In memory the value is as written; read back from text it is trimmed.
    EXPECT_EQ(ini.readString("B", "Third", ""), " padded ");
    EXPECT_EQ(parsed(ini.text()).readString("B", "Third", ""), "padded");

    ini.deleteKey("B", "second");
    ini.deleteKey("B", "absent");
    EXPECT_EQ(ini.keyNames("B"), (Strings{"Third"}));
    EXPECT_EQ(ini.readString("B", "Third", ""), " padded ");
    ini.eraseSection("b");
    ini.eraseSection("absent");
    EXPECT_EQ(ini.sectionNames(), (Strings{"A"}));
    EXPECT_EQ(ini.readString("A", "First", ""), "1");
}

// Found by fuzzing: a byte-order mark after leading blanks was kept in the
// first line, and the written text then lost it when read again.
TEST(IniFile, MarksOpeningAnyLineAreDroppedSoTextReadsBackTheSame)
{
    const std::string text = std::string("\0\0 ", 3) + "\xEF\xBB\xBF" "pre=1\n[a]\n\xEF\xBB\xBF" "k=v\n";
    const IniFile once = parsed(text);
    EXPECT_EQ(once.text(), "pre=1\r\n[a]\r\nk=v\r\n\r\n");
    EXPECT_EQ(parsed(once.text()).text(), once.text());
    EXPECT_EQ(once.readString("a", "k", ""), "v");
}

TEST(IniFile, DeleteKeysRemovesOnlyTheNamedKeysInOnePass)
{
    IniFile ini = parsed("[S]\r\nk_0=a\r\n; note\r\nOther=x\r\nK_1=b\r\nk_10=c\r\n[T]\r\nk_0=t\r\n");
    ini.deleteKeys("s", {"K_0", "k_1", "absent", "k_1"});
    EXPECT_EQ(ini.keyNames("S"), (Strings{"Other", "k_10"}));
    EXPECT_EQ(ini.readString("S", "k_10", ""), "c");
    EXPECT_EQ(ini.readString("T", "k_0", ""), "t");
    EXPECT_EQ(ini.text(), "[S]\r\n; note\r\nOther=x\r\nk_10=c\r\n\r\n[T]\r\nk_0=t\r\n\r\n");
    // The index follows the lines that moved up.
    EXPECT_TRUE(ini.writeString("S", "OTHER", "y"));
    EXPECT_EQ(ini.readString("S", "other", ""), "y");
    EXPECT_FALSE(ini.valueExists("S", "k_0"));
    ini.deleteKeys("Missing", {"k"});
    ini.deleteKeys("S", {});
    EXPECT_EQ(ini.keyNames("S").size(), 2u);
}

TEST(IniFile, NamesThatWouldNotReadBackAreRefused)
{
    struct Case {
        std::string section;
        std::string key;
        bool accepted;
    };
    const std::vector<Case> cases = {
        {"Main", "Key", true},
        {"", "Key", true},
        {"With blank", "Key with blank", true},
        {"Main", "", false},
        {"Main", "a=b", false},
        {"Main", " lead", false},
        {"Main", "trail ", false},
        {"Main", "line\nbreak", false},
        {"Main", "[Evil]", false},
        {"Main", ";comment", false},
        {"Main", "#comment", false},
        {"Main]\r\n[Evil", "Key", false},
        {" Main", "Key", false},
    };
    for (const Case& c : cases) {
        IniFile ini;
        EXPECT_EQ(ini.writeString(c.section, c.key, "v"), c.accepted) << c.section << " / " << c.key;
        EXPECT_EQ(ini.sectionExists(c.section), c.accepted) << c.section << " / " << c.key;
    }
}

TEST(IniFile, ValuesWithLineBreaksAreEscapedAndCannotInjectKeys)
{
    struct Case {
        std::string value;
        std::string stored;
    };
    const std::vector<Case> cases = {
        {"plain C:\\new\\table", "plain C:\\new\\table"},
        {"two\nlines", "\\:two\\nlines"},
        {"dos\r\nline", "\\:dos\\r\\nline"},
        {"C:\\new\nnext", "\\:C:\\\\new\\nnext"},
        {"\\:looks escaped", "\\:\\\\:looks escaped"},
        {"x\r\n[Evil]\r\nInjected=1", "\\:x\\r\\n[Evil]\\r\\nInjected=1"},
        {"\n", "\\:\\n"},
        // Trimmed when read, these would look escaped.
        {std::string("\0\\:\0\\:x", 7), std::string("\\:\0\\\\:\0\\\\:x", 11)},
        {" \t\\:x", "\\: \t\\\\:x"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IniFile::escapeValue(c.value), c.stored) << c.stored;
        EXPECT_EQ(IniFile::unescapeValue(c.stored), c.value) << c.stored;

        IniFile ini;
        ASSERT_TRUE(ini.writeString("Notes", "Text", c.value));
        ini.writeString("Notes", "After", "kept");
        const IniFile back = parsed(ini.text());
        EXPECT_EQ(back.readString("Notes", "Text", "?"), c.value) << c.stored;
        EXPECT_EQ(back.readString("Notes", "After", "?"), "kept") << c.stored;
        EXPECT_EQ(back.sectionNames(), (Strings{"Notes"})) << c.stored;
        EXPECT_EQ(back.keyNames("Notes"), (Strings{"Text", "After"})) << c.stored;
    }
    // An unknown escape is kept as it stands.
    EXPECT_EQ(IniFile::unescapeValue("\\:a\\tb\\"), "a\\tb\\");

    // Values with blanks or control characters at their ends lose them at
    // the first reading and no more: the text settles at the second save.
    for (const std::string& raw : {std::string("k=\0\0\\:\0\\:\0\\:x\0", 14), std::string("k=\\:\0\\:\0\\:x \0", 13),
                                   std::string("k=\t\\:\\\\:\0\\n\0", 12)}) {
        IniFile first = parsed("[S]\n" + raw + "\n");
        const std::string once = first.text();
        const std::string twice = parsed(once).text();
        EXPECT_EQ(parsed(twice).text(), twice) << raw;
        EXPECT_EQ(parsed(once).readString("S", "k", "?"), first.readString("S", "k", "?")) << raw;
    }
}

TEST(IniFile, FilesAreReadAsUtf8OrWindows1252)
{
    TempFolder tmp;
    const std::string p = tmp.path("enc.ini");
    writeBytes(p, "[S]\r\nName=M\xFCller \x80\r\n");
    IniFile ini;
    std::string error;
    ASSERT_TRUE(ini.loadFromFile(p, error)) << error;
    EXPECT_EQ(ini.readString("S", "Name", ""), "Müller €");

    writeBytes(p, "\xEF\xBB\xBF[S]\nName=Müller €\n");
    ASSERT_TRUE(ini.loadFromFile(p, error)) << error;
    EXPECT_EQ(ini.readString("S", "Name", ""), "Müller €");

    // Written back as UTF-8 with CR LF.
    ASSERT_TRUE(ini.saveToFile(p, error)) << error;
    EXPECT_EQ(bytesOf(p), "[S]\r\nName=Müller €\r\n\r\n");
}

TEST(IniFile, MissingFileIsEmptyAndUnreadableFileFails)
{
    TempFolder tmp;
    IniFile ini;
    ini.writeString("Old", "k", "v");
    std::string error;
    EXPECT_TRUE(ini.loadFromFile(tmp.path("absent.ini"), error));
    EXPECT_TRUE(ini.sectionNames().empty());
    EXPECT_FALSE(ini.loadFromFile(tmp.folder().string(), error));
    EXPECT_NE(error.find("Cannot open file"), std::string::npos) << error;
}

TEST(IniFile, SaveReplacesTheFileAndKeepsItsPermissions)
{
    TempFolder tmp;
    const std::string p = tmp.path("perm.ini");
    writeBytes(p, "[Old]\r\n");
    fs::permissions(p, fs::perms::owner_read | fs::perms::owner_write);
    IniFile ini;
    ini.writeString("New", "k", "v");
    std::string error;
    ASSERT_TRUE(ini.saveToFile(p, error)) << error;
    EXPECT_EQ(bytesOf(p), "[New]\r\nk=v\r\n\r\n");
    EXPECT_EQ(fs::status(p).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    // No temporary file is left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(tmp.folder()), fs::directory_iterator()), 1);

    // A link is followed: the file it points to is replaced, the link stays.
    const std::string link = tmp.path("link.ini");
    fs::create_symlink(p, link);
    ini.writeString("New", "k", "through link");
    ASSERT_TRUE(ini.saveToFile(link, error)) << error;
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(bytesOf(p), "[New]\r\nk=through link\r\n\r\n");
}

TEST(IniFile, SaveInAReadOnlyFolderFailsAndLeavesTheOldFile)
{
    TempFolder tmp;
    const std::string p = tmp.path("locked.ini");
    writeBytes(p, "[Old]\r\nk=1\r\n");
    fs::permissions(tmp.folder(), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                      fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    // Root writes anywhere; drop the file-system privileges for this thread.
    const bool root = geteuid() == 0;
    if (root) {
        setfsuid(65534);
        if (setfsuid(static_cast<uid_t>(-1)) != 65534) {
            setfsuid(0);
            GTEST_SKIP() << "cannot drop file-system privileges";
        }
    }
    IniFile ini;
    std::string error;
    const bool loaded = ini.loadFromFile(p, error);
    ini.writeString("Old", "k", "2");
    const bool saved = ini.saveToFile(p, error);
    if (root)
        setfsuid(0);

    EXPECT_TRUE(loaded);
    EXPECT_FALSE(saved);
    EXPECT_NE(error.find("Cannot create file \"" + p + "\""), std::string::npos) << error;
    EXPECT_EQ(bytesOf(p), "[Old]\r\nk=1\r\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(tmp.folder()), fs::directory_iterator()), 1);
}

// Sealed sections leave memory and come back when touched; whatever is done
// to a file, sealing some of its sections on the way changes no byte of its
// text or of the file saved. The same steps go to a twin never sealed.
TEST(IniFile, SealedSectionsGiveTheSameBytesAsSectionsHeldInMemory)
{
    const std::string start = "pre=1\r\n[S0]\r\n; a note\r\nk_0=a\r\nstray line\r\n[S1]\r\nk_0=b\r\n";
    IniFile sealed = parsed(start);
    IniFile held = parsed(start);
    const auto both = [&](const std::function<void(IniFile&)>& step) {
        step(sealed);
        step(held);
    };
    const auto name = [](int i) { return "S" + std::to_string(i); };
    // Values as written, blanks at the ends and line breaks included; a
    // section sealed is written to, read, cut and erased later on.
    unsigned state = 12345;
    const auto next = [&state](unsigned n) {
        state = state * 1103515245u + 12345u;
        return (state >> 16) % n;
    };
    for (int round = 0; round < 3000; ++round) {
        const std::string section = name(static_cast<int>(next(40)));
        const std::string key = "k_" + std::to_string(next(12));
        switch (next(8)) {
        case 0:
        case 1:
        case 2: {
            const std::string value = next(5) == 0 ? " padded\r\nover lines " : "v" + std::to_string(round);
            both([&](IniFile& ini) { ini.writeString(section, key, value); });
            break;
        }
        case 3: both([&](IniFile& ini) { ini.deleteKey(section, key); }); break;
        case 4: both([&](IniFile& ini) { ini.deleteKeys(section, {key, "k_1"}); }); break;
        case 5:
            EXPECT_EQ(sealed.readString(section, key, "?"), held.readString(section, key, "?")) << round;
            EXPECT_EQ(sealed.keyNames(section), held.keyNames(section)) << round;
            break;
        case 6:
            if (next(10) == 0)
                both([&](IniFile& ini) { ini.eraseSection(section); });
            break;
        default: break;
        }
        if (next(4) == 0)
            sealed.sealSections({section, name(static_cast<int>(next(40))), "absent"});
    }
    sealed.sealSections(sealed.sectionNames());
    EXPECT_EQ(sealed.sectionNames(), held.sectionNames());
    EXPECT_EQ(sealed.text(), held.text());

    // Large enough to be saved in several pieces.
    for (int s = 0; s < 400; ++s) {
        both([&](IniFile& ini) {
            for (int k = 0; k < 100; ++k)
                ini.writeString("Big" + std::to_string(s), "key_" + std::to_string(k), std::string(40, 'x'));
        });
        sealed.sealSections({"Big" + std::to_string(s)});
    }
    TempFolder tmp;
    std::string error;
    ASSERT_TRUE(sealed.saveToFile(tmp.path("sealed.ini"), error)) << error;
    ASSERT_TRUE(held.saveToFile(tmp.path("held.ini"), error)) << error;
    ASSERT_GT(bytesOf(tmp.path("held.ini")).size(), std::size_t{1} << 20);
    EXPECT_TRUE(bytesOf(tmp.path("sealed.ini")) == bytesOf(tmp.path("held.ini")));
    // A copy reads the sealed sections too.
    const IniFile copy = sealed;
    EXPECT_EQ(copy.readString("Big399", "key_99", "?"), std::string(40, 'x'));
}

// A reading that keeps some sections keeps them as a whole reading does,
// whatever the pieces the file is read in: the encoding is the whole file's
// (a Windows-1252 byte far into the file makes it all Windows-1252), lines
// longer than a piece, sections met twice merged, the lines before the
// first section and a last line without a line feed kept.
TEST(IniFile, AReadingOfSomeSectionsKeepsThemAsAWholeReadingDoes)
{
    std::string bytes = "\xEF\xBB\xBF" "top=\xC3\xA9\r\n[Keep]\r\nk=\xC3\xA9t\xC3\xA9\r\n";
    for (int s = 0; s < 300; ++s)
        bytes += "[Drop" + std::to_string(s) + "]\r\nkey=" + std::string(30, 'd') + "\r\n";
    bytes += "[Long]\r\nk=" + std::string(200000, 'l') + "\r\n[keep]\r\nlater=1\r\nk=second\r\n";
    const std::string utf8 = bytes + "[Last]\r\nend=\xC3\xBC";
    const std::string ansi = bytes + "[Last]\r\nend=\xFC";
    TempFolder tmp;
    for (const bool isUtf8 : {true, false}) {
        const std::string path = tmp.path("file.ini");
        writeBytes(path, isUtf8 ? utf8 : ansi);
        IniFile whole;
        std::string error;
        ASSERT_TRUE(whole.loadFromFile(path, error)) << error;
        EXPECT_EQ(whole.readString("Last", "end", ""), "\xC3\xBC");
        // As when parsed at once.
        EXPECT_EQ(whole.readString("Keep", "k", ""), isUtf8 ? "\xC3\xA9t\xC3\xA9" : "\xC3\x83\xC2\xA9t\xC3\x83\xC2\xA9");
        EXPECT_EQ(whole.readString("Keep", "later", ""), "1");
        EXPECT_EQ(whole.readString("Long", "k", "").size(), 200000u);
        for (const Strings& kept : {Strings{"KEEP", "Last"}, Strings{"Long"}, Strings{"Drop299", "keep"}, Strings{}}) {
            const auto keeps = [&kept](std::string_view section) {
                return std::any_of(kept.begin(), kept.end(), [&](const std::string& k) {
                    return std::equal(k.begin(), k.end(), section.begin(), section.end(),
                                      [](char a, char b) { return std::tolower(a) == std::tolower(b); });
                });
            };
            IniFile some;
            ASSERT_TRUE(some.loadFromFile(path, error, keeps)) << error;
            IniFile expected = whole;
            for (const std::string& section : whole.sectionNames())
                if (!keeps(section))
                    expected.eraseSection(section);
            EXPECT_EQ(some.text(), expected.text()) << isUtf8 << " " << kept.size();
        }
    }
}
