/*
 * Checks the typed settings layer against real files in temporary folders. A test fills a file
 * either with raw bytes or through the writers, then looks at the result through the readers,
 * through the plain text of a key, or as bytes on disk. Writes stay in the object's memory until
 * updateFile is called, so a second object on the same path sees only what was saved. A
 * constructor flag of true opens the file read-only: a missing file is not created and updateFile
 * returns false. Tests that alter process or thread state, such as the locale, current folder,
 * environment or file-system user, put it back themselves.
 */
#include "foundation/IniSettings.h"

#include "foundation/DateTimeUtils.h"
#include "foundation/PathUtils.h"

#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include "support/TempFolder.h"

#include <sys/fsuid.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using App::IniSettings;
using Strings = std::vector<std::string>;
using Ints = std::vector<std::int32_t>;

namespace {

using TestSupport::TempFolder;
using TestSupport::bytesOf;
using TestSupport::writeBytes;




// Sets an environment variable for the scope of the object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : name_(name)
    {
        // The old value is copied before setenv runs, because setenv may invalidate the pointer
        // getenv returned.
        if (const char* old = std::getenv(name))
            old_ = old;
        // The last argument allows overwriting; with 0 a variable that is already set would keep
        // its value.
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv()
    {
        // A variable that did not exist is removed again rather than left behind as an empty one,
        // which programs can tell apart.
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive the object; a string literal does.
    const char* name_;
    // Empty when the variable was not set at all, which differs from being set to an empty text.
    std::optional<std::string> old_;
};

// The 250 milliseconds show whether fractions survive, as in 2024-03-01T14:05:09.250Z, and day 1
// with month 3 shows whether the two are swapped. Tests compare the result for exact equality.
TDateTime created()
{
    return Utils::encodeDateTime(Utils::DateTimeParts{2024, 3, 1, 14, 5, 9, 250});
}

// All the numbers differ, so two fields swapped in writing or reading are noticed. The window is
// hidden because a default placement is visible.
App::WindowPlacement mainPlacement()
{
    App::WindowPlacement p;
    p.top = 10;
    p.left = 20;
    p.height = 600;
    p.width = 800;
    p.state = 2;
    p.visible = false;
    return p;
}

// The order of these calls fixes the order of sections and keys in the file. Since the outcome is
// compared byte for byte, a change here needs the same change in the golden file, and usually in
// expectGoldenValues.
void writeGoldenValues(IniSettings& ini)
{
    // The final argument stores the text between << and >>. Without the marks the blanks at both
    // ends would be trimmed when the file is read.
    ini.writeString("General", "Title", "  blanks  ", true);
    ini.writeColour("General", "Colour", 0xFF0000);  // blue
    // All 32 bits are set, a pattern that readHex returns as -1; readColour has to give it back
    // unsigned.
    ini.writeColour("General", "Background", 0xFFFFFFFF);
    ini.writeFloat("General", "Interval", 12.5, 3);
    ini.writeFloat("General", "Offset", -0.125, 6);
    // Rounds to zero at two decimals although the value is negative. The reading helper does not
    // look at this key, so its spelling is held only by the byte comparison.
    ini.writeFloat("General", "Tiny", -0.001, 2);
    // Reads back as 3.0: a half is rounded away from zero, where rounding half to even would give
    // 2.
    ini.writeFloat("General", "Whole", 2.5, 0);
    ini.writeBool("General", "Enabled", true);
    ini.writeBool("General", "Shown", false);
    ini.writeChar("General", "Delimiter", ';');
    // One Windows-1252 byte, the degree sign. The file itself is UTF-8, so the character is
    // converted on the way out and has to return as the same single byte.
    ini.writeChar("General", "Degree", '\xB0');
    ini.writeDateTime("General", "Created", created());
    ini.writeString("General", "Notes", "First line\nSecond line");
    ini.writeStringList("Lists", "Files", {"a.txt", "b c.txt", "Müller.csv"});
    ini.writeIntList("Lists", "Codes", {4326, -1});
    ini.writeWindowPlacement("Window", "Main", mainPlacement());
}

// The defaults given to the single-value reads differ from the values expected, so a missing key
// fails the test instead of passing by its default.
void expectGoldenValues(const IniSettings& ini)
{
    EXPECT_EQ(ini.readString("General", "Title", "", true), "  blanks  ");
    EXPECT_EQ(ini.readStringUnquoted("General", "Title", ""), "  blanks  ");
    EXPECT_EQ(ini.readColour("General", "Colour", 0), 0xFF0000u);
    EXPECT_EQ(ini.readColour("General", "Background", 0), 0xFFFFFFFFu);
    EXPECT_EQ(ini.readFloat("General", "Interval", 0.0), 12.5);
    EXPECT_EQ(ini.readFloat("General", "Offset", 0.0), -0.125);
    EXPECT_EQ(ini.readFloat("General", "Whole", 0.0), 3.0);
    EXPECT_TRUE(ini.readBool("General", "Enabled", false));
    EXPECT_FALSE(ini.readBool("General", "Shown", true));
    EXPECT_EQ(ini.readChar("General", "Delimiter", ' '), ';');
    EXPECT_EQ(ini.readChar("General", "Degree", ' '), '\xB0');
    EXPECT_EQ(ini.readString("General", "Notes", ""), "First line\nSecond line");
    EXPECT_EQ(ini.readStringList("Lists", "Files"), (Strings{"a.txt", "b c.txt", "Müller.csv"}));
    EXPECT_EQ(ini.readIntList("Lists", "Codes"), (Ints{4326, -1}));
    const App::WindowPlacement p = ini.readWindowPlacement("Window", "Main", App::WindowPlacement{});
    EXPECT_EQ(p.top, 10);
    EXPECT_EQ(p.left, 20);
    EXPECT_EQ(p.height, 600);
    EXPECT_EQ(p.width, 800);
    EXPECT_EQ(p.state, 2);
    EXPECT_FALSE(p.visible);
}

const std::string kGolden = TestSupport::testDataDir() + "/ini/settings_golden.ini";

}  // namespace

TEST(IniSettings, GoldenFileWrittenAndReadBackByteForByte)
{
    TempFolder tmp;
    const std::string first = tmp.path("first.ini");
    {
        IniSettings ini(first);
        ASSERT_TRUE(ini.isOk()) << ini.error();
        writeGoldenValues(ini);
        ASSERT_TRUE(ini.updateFile()) << ini.error();
    }
    // The object is gone by now and its destructor does not save, so these bytes are what
    // updateFile wrote.
    EXPECT_EQ(bytesOf(first), bytesOf(kGolden));

    // Read back, the values are the same, and written out again the bytes too.
    const std::string second = tmp.path("second.ini");
    {
        // Opened read-only, so the test run cannot alter the reference file.
        IniSettings golden(kGolden, true);
        ASSERT_TRUE(golden.isOk()) << golden.error();
        expectGoldenValues(golden);
        EXPECT_EQ(golden.readDateTime("General", "Created", 0.0), created());

        IniSettings copy(second);
        ASSERT_TRUE(copy.isOk()) << copy.error();
        writeGoldenValues(copy);
        ASSERT_TRUE(copy.updateFile());
    }
    EXPECT_EQ(bytesOf(second), bytesOf(kGolden));
    // The read-only object wrote nothing.
    EXPECT_EQ(bytesOf(first), bytesOf(kGolden));
}

// If the German locale is not installed, setlocale leaves the current one in force and the same
// checks run under that.
TEST(IniSettings, FloatsUseAPointWhateverTheLocale)
{
    // The name is copied into a string because a later setlocale call may overwrite the buffer the
    // pointer refers to.
    const std::string old = std::setlocale(LC_ALL, nullptr);
    // A decimal-comma locale when one is installed.
    std::setlocale(LC_ALL, "de_DE.UTF-8");
    TempFolder tmp;
    IniSettings ini(tmp.path("float.ini"));
    ini.writeFloat("S", "f", 2.5, 3);
    // A negative number of decimals acts as none, so 1.005 is stored as 1, without a point.
    ini.writeFloat("S", "neg", 1.005, -2);
    EXPECT_EQ(ini.readString("S", "f", ""), "2.500");
    EXPECT_EQ(ini.readString("S", "neg", ""), "1");
    EXPECT_EQ(ini.readFloat("S", "f", 0.0), 2.5);
    // The checks above are EXPECT and not ASSERT, so a failed one still reaches this line and
    // later tests do not inherit the locale.
    std::setlocale(LC_ALL, old.c_str());
}

TEST(IniSettings, TypedReadsOfMissingAndMalformedValues)
{
    TempFolder tmp;
    const std::string p = tmp.path("typed.ini");
    writeBytes(p,
               "[S]\r\nword=abc\r\nempty=\r\nhex=0x000000FF\r\ndollar=$10\r\nneg=0xFFFFFFFF\r\n"
               "seven=7\r\ntext=XYZ\r\neuro=\xE2\x82\xAC\r\n");
    IniSettings ini(p, true);
    ASSERT_TRUE(ini.isOk());

    EXPECT_EQ(ini.readInteger("S", "missing", 5), 5);
    // For integers, a text that is no number gives the default, just as a missing key does.
    EXPECT_EQ(ini.readInteger("S", "word", 5), 5);
    EXPECT_EQ(ini.readInteger("S", "empty", 5), 5);
    EXPECT_EQ(ini.readInteger("S", "hex", 5), 255);
    EXPECT_EQ(ini.readBool("S", "missing", true), true);
    EXPECT_EQ(ini.readBool("S", "word", true), true);
    // A non-zero number counts as true; a word gives the default, as the check before shows.
    EXPECT_EQ(ini.readBool("S", "seven", false), true);

    EXPECT_EQ(ini.readHex("S", "hex", 1), 255);
    EXPECT_EQ(ini.readHex("S", "dollar", 1), 16);
    // Eight hex digits fill 32 bits, so 0xFFFFFFFF comes back as the signed value -1.
    EXPECT_EQ(ini.readHex("S", "neg", 1), -1);
    EXPECT_EQ(ini.readHex("S", "missing", 77), 77);
    // The default of readHex covers a missing key only; a text that cannot be read gives 0, not
    // 77.
    EXPECT_EQ(ini.readHex("S", "word", 77), 0);
    EXPECT_EQ(ini.readColour("S", "missing", 0x123456), 0x123456u);

    EXPECT_EQ(ini.readFloat("S", "missing", 1.5), 1.5);
    EXPECT_EQ(ini.readFloat("S", "empty", 1.5), 1.5);
    // Here an empty value gives the default but a word gives 0.0, unlike readInteger, which
    // returns the default for both.
    EXPECT_EQ(ini.readFloat("S", "word", 1.5), 0.0);
    EXPECT_EQ(ini.readFloat("S", "seven", 1.5), 7.0);

    EXPECT_EQ(ini.readChar("S", "text", 'A'), 'X');
    EXPECT_EQ(ini.readChar("S", "empty", 'A'), 'A');
    EXPECT_EQ(ini.readChar("S", "missing", 'R'), 'R');
    // The three UTF-8 bytes of the euro sign become one character, so the first byte 0xE2 must not
    // be returned by itself.
    EXPECT_EQ(ini.readChar("S", "euro", 'A'), '\x80');  // Windows-1252

    EXPECT_EQ(ini.readDateTime("S", "missing", 12.5), 12.5);
    EXPECT_EQ(ini.readDateTime("S", "word", 12.5), 12.5);
    EXPECT_EQ(ini.readString("S", "missing", "def"), "def");
    // The key exists, so its empty text is returned; the default is for a missing key.
    EXPECT_EQ(ini.readString("S", "empty", "def"), "");

    // Each number read that is none is noted, in the order met; a missing
    // key, and readHex, are not.
    std::vector<std::string> noted;
    for (const IniSettings::UnreadNumber& unread : ini.unreadNumbers())
        noted.push_back(unread.section + "/" + unread.key + "=" + unread.text);
    // In turn these come from readInteger (word, empty), readBool (word) and readFloat (empty,
    // word). Repeats are not merged, so a further numeric read of a bad value added above changes
    // this list.
    EXPECT_EQ(noted,
              (std::vector<std::string>{"S/word=abc", "S/empty=", "S/word=abc", "S/empty=", "S/word=abc"}));
}

TEST(IniSettings, HexIsWrittenWithEightUpperCaseDigits)
{
    TempFolder tmp;
    IniSettings ini(tmp.path("hex.ini"));
    ini.writeHex("S", "a", 255);
    // Negative numbers are written as their 32-bit two's complement: 4294967296 - 2 is 0xFFFFFFFE.
    ini.writeHex("S", "b", -2);
    ini.writeColour("S", "c", 0x00ABCDEF);
    EXPECT_EQ(ini.readString("S", "a", ""), "0x000000FF");
    EXPECT_EQ(ini.readString("S", "b", ""), "0xFFFFFFFE");
    EXPECT_EQ(ini.readString("S", "c", ""), "0x00ABCDEF");
    EXPECT_EQ(ini.readHex("S", "a", 0), 255);
    EXPECT_EQ(ini.readHex("S", "b", 0), -2);
}

TEST(IniSettings, QuotedStrings)
{
    struct Case {
        std::string stored;
        std::string unquote;    // readString with unquote
        std::string unquoted;   // readStringUnquoted
    };
    // With unquote, readString strips each mark on its own, so "<<open" loses its opening mark.
    // readStringUnquoted strips only when both marks are present and otherwise returns the text
    // whole. In "<<>" the single > is no closing mark and stays, and "<<<>>>" loses just two
    // characters at each end.
    const std::vector<Case> cases = {
        {"<<  two  >>", "  two  ", "  two  "},
        {"<<>>", "", ""},
        {"<<open", "open", "<<open"},
        {"close>>", "close", "close>>"},
        {"<<>", ">", "<<>"},
        {"plain", "plain", "plain"},
        {"<<<>>>", "<>", "<>"},
    };
    for (const Case& c : cases) {
        TempFolder tmp;
        const std::string p = tmp.path("q.ini");
        writeBytes(p, "[S]\r\nk=" + c.stored + "\r\n");
        IniSettings ini(p, true);
        EXPECT_EQ(ini.readString("S", "k", "", true), c.unquote) << c.stored;
        EXPECT_EQ(ini.readString("S", "k", "", false), c.stored) << c.stored;
        EXPECT_EQ(ini.readStringUnquoted("S", "k", ""), c.unquoted) << c.stored;
    }
}

TEST(IniSettings, ValueWithALineBreakSurvivesASave)
{
    TempFolder tmp;
    const std::string p = tmp.path("notes.ini");
    {
        IniSettings ini(p);
        // Written as it stands, this text would open a section Evil and put InfoCount=99 into it.
        // The breaks are escaped instead, so the whole value stays on one line behind the prefix
        // \: and is restored on reading.
        ini.writeString("Info", "Info_text_0", "Line one\r\n[Evil]\r\nInfoCount=99");
        ini.writeString("Info", "InfoCount", "1");
        ASSERT_TRUE(ini.updateFile());
    }
    EXPECT_EQ(bytesOf(p), "[Info]\r\nInfo_text_0=\\:Line one\\r\\n[Evil]\\r\\nInfoCount=99\r\nInfoCount=1\r\n\r\n");
    IniSettings back(p, true);
    EXPECT_EQ(back.readString("Info", "Info_text_0", ""), "Line one\r\n[Evil]\r\nInfoCount=99");
    EXPECT_EQ(back.readInteger("Info", "InfoCount", 0), 1);
    EXPECT_FALSE(back.sectionExists("Evil"));
}

TEST(IniSettings, RefusedKeyIsNotWrittenAndReported)
{
    TempFolder tmp;
    IniSettings ini(tmp.path("keys.ini"));
    // An equals sign ends the key when a line is read, so this would come back as key "bad" with
    // the value "key=v". The write is refused before the section is created, and error() names the
    // key.
    ini.writeString("S", "bad=key", "v");
    EXPECT_FALSE(ini.sectionExists("S"));
    EXPECT_NE(ini.error().find("bad=key"), std::string::npos);
}

TEST(IniSettings, ListsDeleteOldEntriesAndSkipHoles)
{
    TempFolder tmp;
    const std::string p = tmp.path("lists.ini");
    IniSettings ini(p);
    ini.writeStringList("S", "k", {"a", "b", "c"});
    EXPECT_EQ(ini.readInteger("S", "k_Count", 0), 3);
    // Writing a shorter list also removes k_1 and k_2 left by the longer one; the count alone
    // would hide them but leave them in the file.
    ini.writeStringList("S", "k", {"only"});
    EXPECT_EQ(ini.readInteger("S", IniSettings::countKey("k"), 0), 1);
    EXPECT_TRUE(ini.valueExists("S", "k_0"));
    EXPECT_FALSE(ini.valueExists("S", "k_1"));
    EXPECT_FALSE(ini.valueExists("S", "k_2"));
    EXPECT_EQ(ini.readStringList("S", "k"), (Strings{"only"}));

    // Without the underscore.
    ini.writeStringList("S", "n", {"x", "y"}, false);
    EXPECT_EQ(ini.readString("S", "n1", ""), "y");
    EXPECT_EQ(ini.readStringList("S", "n", false), (Strings{"x", "y"}));

    // This replaces the file behind the open object, which keeps its own values in memory; the new
    // contents are seen through a second object.
    writeBytes(p,
               "[S]\r\nk_0=zero\r\nk_2=two\r\nk_99=last\r\nk_100=beyond\r\nk_01=not canonical\r\n"
               "[C]\r\nk_Count=2\r\nk_0=a\r\nk_1=b\r\nk_2=c\r\n"
               "[Big]\r\nk_Count=2000000000\r\nk_5=five\r\nk_150=far\r\n"
               "[I]\r\nk_0=7\r\nk_1=seven\r\nk_3=-4\r\n");
    // Without a count the default length of 100 applies: k_99 is the last entry taken and k_100 is
    // left out. k_01 is not the spelling of any index and is ignored, and the gaps at k_1 and in
    // between are skipped.
    IniSettings read(p, true);
    // No count: the entries below the default list length that exist.
    EXPECT_EQ(read.readStringList("S", "k"), (Strings{"zero", "two", "last"}));
    // The stored count is the limit, so k_2 is not returned although it exists.
    EXPECT_EQ(read.readStringList("C", "k"), (Strings{"a", "b"}));
    // A huge count costs nothing and reads what is there.
    EXPECT_EQ(read.readStringList("Big", "k"), (Strings{"five", "far"}));
    // An entry that is no number becomes 0 and keeps its place, while the missing k_2 adds
    // nothing. The position in the result is therefore not the index in the file: -4 is third but
    // comes from k_3.
    EXPECT_EQ(read.readIntList("I", "k"), (Ints{7, 0, -4}));
    EXPECT_TRUE(read.readStringList("Missing", "k").empty());
}

TEST(IniSettings, DeleteListReachesTheLargerOfCountAndListLength)
{
    TempFolder tmp;
    const std::string p = tmp.path("delete.ini");
    writeBytes(p, "[S]\r\nk_Count=1\r\nk_0=a\r\nk_4=e\r\nk_5=f\r\nother=1\r\n"
                  "[T]\r\nk_Count=8\r\nk_7=h\r\n");
    // The third argument sets the list length to 5. In S it outweighs the count of 1, so indices 0
    // to 4 are deleted.
    IniSettings ini(p, false, 5);
    ini.deleteList("S", "k");
    // Entries below max(1, 5) go; k_5 and the count stay.
    EXPECT_FALSE(ini.valueExists("S", "k_0"));
    EXPECT_FALSE(ini.valueExists("S", "k_4"));
    EXPECT_TRUE(ini.valueExists("S", "k_5"));
    EXPECT_TRUE(ini.valueExists("S", "k_Count"));
    EXPECT_TRUE(ini.valueExists("S", "other"));
    // Here the count of 8 outweighs the length of 5, so k_7 is reached.
    ini.deleteList("T", "k");
    EXPECT_FALSE(ini.valueExists("T", "k_7"));
}

TEST(IniSettings, ValueExistsForListsAndWindowPlacements)
{
    TempFolder tmp;
    IniSettings ini(tmp.path("exists.ini"));
    EXPECT_FALSE(ini.valueExists("S", "codes"));
    ini.writeIntList("S", "codes", {1});
    EXPECT_TRUE(ini.valueExists("S", "codes"));  // through codes_0
    EXPECT_TRUE(ini.valueExists("s", "CODES_0"));

    EXPECT_FALSE(ini.hasWindowPlacement("Window", "Plot"));
    // The separate defaults are top, left, height, width, state and visible, in that order, so
    // width is 4 and not 3.
    const App::WindowPlacement missing = ini.readWindowPlacement("Window", "Plot", 1, 2, 3, 4, 5, false);
    EXPECT_EQ(missing.top, 1);
    EXPECT_EQ(missing.width, 4);
    EXPECT_EQ(missing.state, 5);
    EXPECT_FALSE(missing.visible);
    // A default placement is visible; reading it back with a default of false shows that the
    // stored value is the one used.
    ini.writeWindowPlacement("Window", "Plot", App::WindowPlacement{});
    EXPECT_TRUE(ini.hasWindowPlacement("Window", "Plot"));
    EXPECT_TRUE(ini.readWindowPlacement("Window", "Plot", 1, 2, 3, 4, 5, false).visible);
}

TEST(IniSettings, DateTimesInIso8601AndMigratedFromTheLocaleForm)
{
    TempFolder tmp;
    const std::string p = tmp.path("dates.ini");
    writeBytes(p,
               "[D]\r\nold=01/03/2024 14:05:09\r\ndotted=1.3.2024\r\niso=2024-03-01T14:05:09.250Z\r\n"
               "bad=31/02/2024\r\n");
    IniSettings ini(p);
    const TDateTime oldValue = Utils::encodeDateTime(Utils::DateTimeParts{2024, 3, 1, 14, 5, 9, 0});
    // Day comes before month, so 01/03/2024 is 1 March. This read leaves the text alone and has to
    // come before the migrating read below, which replaces it with the ISO form.
    EXPECT_EQ(ini.readLocaleDateTime("D", "old", 0.0), oldValue);
    EXPECT_EQ(ini.readLocaleDateTime("D", "iso", -1.0), -1.0);  // ISO is not the locale form

    // With migrate set, a value found in the locale form is returned and also rewritten in ISO
    // form, in memory until saved. A date without a time becomes midnight.
    EXPECT_EQ(ini.readDateTime("D", "old", 0.0, true), oldValue);
    EXPECT_EQ(ini.readString("D", "old", ""), "2024-03-01T14:05:09.000Z");
    EXPECT_EQ(ini.readDateTime("D", "dotted", 0.0, true), Utils::encodeDate(2024, 3, 1));
    EXPECT_EQ(ini.readString("D", "dotted", ""), "2024-03-01T00:00:00.000Z");
    EXPECT_EQ(ini.readDateTime("D", "iso", 0.0, true), created());
    EXPECT_EQ(ini.readString("D", "iso", ""), "2024-03-01T14:05:09.250Z");
    // 31 February does not exist, so the default is returned and the text is kept rather than
    // overwritten.
    EXPECT_EQ(ini.readDateTime("D", "bad", 7.0, true), 7.0);
    EXPECT_EQ(ini.readString("D", "bad", ""), "31/02/2024");

    // Without migrate the locale form is not a date-time.
    IniSettings plain(p, true);
    // The migrated values were never saved, so this second object still finds the locale form on
    // disk.
    EXPECT_EQ(plain.readDateTime("D", "old", 3.0, false), 3.0);

    // A number that cannot be written as a date is stored as an empty value; the key exists, so
    // the "?" default is not returned. The same goes for NaN.
    ini.writeDateTime("D", "far", 1e9);
    EXPECT_EQ(ini.readString("D", "far", "?"), "");
    ini.writeDateTime("D", "nan", std::nan(""));
    EXPECT_EQ(ini.readString("D", "nan", "?"), "");
}

TEST(IniSettings, ConstructionCreatesTheFileButNeverSavesOnDestruction)
{
    TempFolder tmp;
    const std::string p = tmp.path("sub/folder/project");  // no extension added
    {
        // Opening for writing creates the missing file and the folders above it at once, before
        // any value is set.
        IniSettings ini(p);
        ASSERT_TRUE(ini.isOk()) << ini.error();
        EXPECT_EQ(ini.fileName(), p);
        EXPECT_TRUE(fs::exists(p));
        ini.writeInteger("S", "k", 1);
    }
    EXPECT_EQ(bytesOf(p), "");  // nothing written without updateFile

    const std::string ro = tmp.path("readonly.ini");
    {
        IniSettings ini(ro, true);
        EXPECT_TRUE(ini.isOk());
        // A read-only object still accepts writes in memory; only updateFile refuses.
        ini.writeInteger("S", "k", 1);
        EXPECT_FALSE(ini.updateFile());
    }
    EXPECT_FALSE(fs::exists(ro));

    // A relative path is made absolute.
    const fs::path old = fs::current_path();
    // The current folder is changed just for the construction. The name is resolved at that
    // moment, so going back afterwards must not affect it.
    fs::current_path(tmp.folder());
    IniSettings relative("rel.ini", true);
    fs::current_path(old);
    EXPECT_EQ(relative.fileName(), tmp.path("rel.ini"));
}

TEST(IniSettings, ReadOnlyFolderFailsToSaveAndKeepsTheOldFile)
{
    TempFolder tmp;
    const std::string p = tmp.path("app.ini");
    writeBytes(p, "[S]\r\nk=old\r\n");
    // Reading and entering the folder stay allowed, so the file can be opened, but no new entry
    // can be created in it.
    fs::permissions(tmp.folder(), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                      fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    // Root is not bound by folder permissions, so the save would succeed. Changing the file-system
    // user id affects only file access checks, and only for this thread.
    const bool root = geteuid() == 0;
    if (root) {
        setfsuid(65534);
        // setfsuid reports no error; it returns the previous id. Passing the invalid id -1 changes
        // nothing and so reveals whether the first call took effect.
        if (setfsuid(static_cast<uid_t>(-1)) != 65534) {
            setfsuid(0);
            GTEST_SKIP() << "cannot drop file-system privileges";
        }
    }
    // Results are gathered first and checked after the user id is restored, so the checks and the
    // tests that follow run with normal rights.
    bool okAfterOpen = true;
    bool saved = true;
    std::string error;
    std::string readBack;
    {
        IniSettings ini(p);
        okAfterOpen = ini.isOk();
        readBack = ini.readString("S", "k", "");
        ini.writeString("S", "k", "new");
        saved = ini.updateFile();
        error = ini.error();
    }
    if (root)
        setfsuid(0);
    EXPECT_FALSE(okAfterOpen);  // the first write at opening failed already
    EXPECT_EQ(readBack, "old");  // yet the values were read
    EXPECT_FALSE(saved);
    EXPECT_NE(error.find("Cannot create file"), std::string::npos) << error;
    EXPECT_EQ(bytesOf(p), "[S]\r\nk=old\r\n");
}

TEST(IniSettings, ApplicationSettingsFileLocation)
{
    TempFolder tmp;
    // Points the per-user configuration folder into the temporary one, so the user's own settings
    // are neither read nor changed. Declared after tmp, it is undone before the folder goes.
    ScopedEnv env("XDG_CONFIG_HOME", tmp.path("config"));
    const std::string userFolder = tmp.path("config/ZELK/marvolen");
    const std::string programFile = Utils::programFolder() + "/marvolen.ini";
    EXPECT_EQ(App::settingsFileName(), "marvolen.ini");
    // The program's folder lies outside the temporary one, so a file left there would change which
    // folder is chosen below. The test stops at once in that case.
    ASSERT_FALSE(fs::exists(programFile)) << "left by another run: " << programFile;

    // Nowhere yet: the per-user folder, so that a first start writes
    // nothing beside the program.
    EXPECT_EQ(App::settingsFolder(), userFolder);
    EXPECT_TRUE(App::settingsInUserFolder());

    // Only beside the program (moved there from the options): used there.
    writeBytes(programFile, "[APPLICATION]\r\nUpdateCheckFrequency=2\r\n");
    // These answers are stored and checked only after the program file is removed, because the
    // temporary folder's cleanup does not cover that file.
    const std::string withProgramFileOnly = App::settingsFolder();
    const bool inUserFolder = App::settingsInUserFolder();

    // In both places the per-user one wins.
    fs::create_directories(userFolder);
    writeBytes(userFolder + "/marvolen.ini", "[APPLICATION]\r\nUpdateCheckFrequency=1\r\n");
    const std::string withBoth = App::settingsFolder();
    fs::remove(programFile);
    EXPECT_EQ(withProgramFileOnly, Utils::programFolder());
    EXPECT_FALSE(inUserFolder);
    EXPECT_EQ(withBoth, userFolder);

    EXPECT_EQ(App::settingsFilePath(), userFolder + "/marvolen.ini");
    // An empty file name stands for the application's own settings file.
    IniSettings ini("", true);
    ASSERT_TRUE(ini.isOk());
    EXPECT_EQ(ini.fileName(), userFolder + "/marvolen.ini");
    // The three sources differ: 1 is in the per-user file, 2 was in the one beside the program,
    // and 3 is the default.
    EXPECT_EQ(ini.readInteger("APPLICATION", "UpdateCheckFrequency", 3), 1);
}

TEST(IniSettings, WriteTestMovesTheSettingsFile)
{
    TempFolder tmp;
    const std::string from = tmp.path("exe/marvolen.ini");
    const std::string to = tmp.path("user/ZELK/marvolen/marvolen.ini");
    fs::create_directories(tmp.path("exe"));
    writeBytes(from, "[APPLICATION]\r\nDatabasesPath=/data\r\n\r\n");
    // On success the source is gone and the target holds its exact bytes; the missing target
    // folders are created on the way.
    ASSERT_TRUE(App::testSettingsFileWritable(from, to));
    EXPECT_FALSE(fs::exists(from));
    EXPECT_EQ(bytesOf(to), "[APPLICATION]\r\nDatabasesPath=/data\r\n\r\n");

    // Back again over the file left there.
    writeBytes(from, "[OTHER]\r\n");
    // The existing target is replaced, not merged: its section OTHER does not survive.
    ASSERT_TRUE(App::testSettingsFileWritable(to, from));
    EXPECT_FALSE(fs::exists(to));
    EXPECT_EQ(bytesOf(from), "[APPLICATION]\r\nDatabasesPath=/data\r\n\r\n");

    // No source: the target is tested and left without the test section.
    const std::string fresh = tmp.path("fresh/marvolen.ini");
    // A missing source is no failure. The target is created by the test write and stays behind as
    // an empty file.
    ASSERT_TRUE(App::testSettingsFileWritable(tmp.path("none.ini"), fresh));
    EXPECT_EQ(bytesOf(fresh), "");
}

TEST(IniSettings, WriteTestIntoAnUnwritableFolderFails)
{
    TempFolder tmp;
    const std::string from = tmp.path("marvolen.ini");
    writeBytes(from, "[APPLICATION]\r\n");
    // Only the target's folder is locked, so the failure comes from writing the target and not
    // from reading the source.
    fs::create_directories(tmp.path("locked"));
    fs::permissions(tmp.path("locked"), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                            fs::perms::group_exec | fs::perms::others_read |
                                            fs::perms::others_exec);
    const bool root = geteuid() == 0;
    if (root) {
        setfsuid(65534);
        if (setfsuid(static_cast<uid_t>(-1)) != 65534) {
            setfsuid(0);
            GTEST_SKIP() << "cannot drop file-system privileges";
        }
    }
    const bool result = App::testSettingsFileWritable(from, tmp.path("locked/marvolen.ini"));
    if (root)
        setfsuid(0);
    EXPECT_FALSE(result);
    // A failed move must cost nothing: the source keeps its contents and no partial target is
    // left.
    EXPECT_EQ(bytesOf(from), "[APPLICATION]\r\n");
    EXPECT_FALSE(fs::exists(tmp.path("locked/marvolen.ini")));
}
