/*
 * Checks the descriptor tables that tie struct members to ini keys. One table, kSampleParms,
 * drives writing, reading, comparing and listing keys for Sample, which has a field for each kind
 * of descriptor. The file tests write through App::IniSettings, save with updateFile() where the
 * stored file matters, and read into a second Sample. The last tests cover two helpers, one that
 * narrows a double to an integer and one that limits list counts.
 */
#include "project/ParmDescriptor.h"

#include "ProjectTestSupport.h"
#include "foundation/DateTimeUtils.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>

namespace {

using App::ParmCompare;

struct Inner {
    double value = 1.5;
};

// These initial values are also the defaults that readParms() gives to fields whose key is absent,
// so several expectations below repeat them.
struct Sample {
    std::int32_t count = 7;
    bool flag = true;
    double length = 2.25;
    std::int32_t whole = 5;
    std::string text = "abc";
    std::string wrapped = ",";
    char code = 'A';
    TDateTime when = 0.0;
    TColor colour = 16777215;
    Inner inner;
    double near = 0.0;
};

// The order of the table is the order of the keys in the file. The number in the float rows is the
// count of decimals written: 6 turns 37 into "37.000000" and 3 turns 2.5 into "2.500".
constexpr std::array kSampleParms{
    App::parm<&Sample::count>("count"),
    App::parm<&Sample::flag>("flag"),
    App::floatParm<&Sample::length>("length", 6),
    App::intAsFloatParm<&Sample::whole>("whole", 6),
    App::parm<&Sample::text>("text"),
    App::wrappedParm<&Sample::wrapped>("wrapped"),
    App::parm<&Sample::code>("code"),
    App::dateParm<&Sample::when>("when"),
    App::parm<&Sample::colour>("colour"),
    App::floatParm<&Sample::inner, &Inner::value>("inner_value", 3),
    App::floatParm<&Sample::near>("near", 10, ParmCompare::Within1e9),
};

// Each field differs from its default, so one that is not written or not read shows up. The
// fractions fit the decimals of their table rows; 3.141593 needs just the six it gets, and a
// longer value would not come back equal.
Sample changedSample()
{
    Sample s;
    s.count = -12;
    s.flag = false;
    s.length = 3.141593;
    s.whole = 37;
    s.text = "North Sea";
    s.wrapped = " ";
    s.code = 'X';
    Utils::DateTimeParts parts;
    parts.year = 2024;
    parts.month = 3;
    parts.day = 1;
    parts.hour = 14;
    parts.minute = 5;
    parts.second = 9;
    parts.millisecond = 250;
    s.when = Utils::encodeDateTime(parts);
    s.colour = 8388736;
    s.inner.value = 2.5;
    s.near = 0.123456789;
    return s;
}

// Compares field by field without the table, so an error in the descriptors cannot hide itself. It
// is exact for near as well, where the table allows a tolerance. A new field of Sample has to be
// added here too.
bool allEqual(const Sample& a, const Sample& b)
{
    return a.count == b.count && a.flag == b.flag && a.length == b.length && a.whole == b.whole &&
           a.text == b.text && a.wrapped == b.wrapped && a.code == b.code && a.when == b.when &&
           a.colour == b.colour && a.inner.value == b.inner.value && a.near == b.near;
}

class ParmDescriptorTest : public ::testing::Test {
protected:
    // Declared before file, whose initializer calls it.
    ProjectTest::TempFolder temp;
    std::string file = temp.path("sample.ini");
};

TEST_F(ParmDescriptorTest, WritesEveryKindInItsTextFormInTableOrder)
{
    App::IniSettings ini(file);
    App::writeParms(ini, "S", kSampleParms, changedSample());
    ASSERT_TRUE(ini.updateFile());

    // The wrapped text is a single blank; the "<<" and ">>" around it keep it from being trimmed
    // away as the blank end of a value.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"count", "-12"},       {"flag", "0"},
        {"length", "3.141593"}, {"whole", "37.000000"},
        {"text", "North Sea"},  {"wrapped", "<< >>"},
        {"code", "X"},          {"when", "2024-03-01T14:05:09.250Z"},
        {"colour", "8388736"},  {"inner_value", "2.500"},
        {"near", "0.1234567890"},
    };
    const App::IniFile stored = ProjectTest::loadIni(file);
    std::vector<std::string> keys;
    for (const auto& [key, text] : expected) {
        keys.push_back(key);
        // The fallback "?" is none of the expected texts, so a missing key cannot pass for a
        // stored one.
        EXPECT_EQ(stored.readString("S", key, "?"), text) << key;
    }
    EXPECT_EQ(stored.keyNames("S"), keys);
    EXPECT_EQ(App::parmKeys(kSampleParms), keys);
}

TEST_F(ParmDescriptorTest, ValuesComeBackFromTheFile)
{
    const Sample written = changedSample();
    {
        App::IniSettings ini(file);
        App::writeParms(ini, "S", kSampleParms, written);
        ASSERT_TRUE(ini.updateFile());
    }
    // Opened only after the writing object is gone, so the values can come from nowhere but the
    // saved file.
    App::IniSettings ini(file, true);
    Sample read;
    App::readParms(ini, "S", kSampleParms, read);
    EXPECT_TRUE(allEqual(read, written));
    EXPECT_TRUE(App::parmsEqual(kSampleParms, read, written));
}

TEST_F(ParmDescriptorTest, AbsentKeysResetFieldsToTheDefaults)
{
    App::IniSettings ini(file, true);
    // Starting from changed values shows that an absent key resets its field and does not leave
    // the old content standing.
    Sample read = changedSample();
    App::readParms(ini, "S", kSampleParms, read);
    EXPECT_TRUE(allEqual(read, Sample{}));

    // Explicit defaults win over the constructor's.
    Sample defaults;
    defaults.count = 99;
    defaults.text = "given";
    App::readParms(ini, "S", kSampleParms, read, defaults);
    EXPECT_EQ(read.count, 99);
    EXPECT_EQ(read.text, "given");
}

TEST_F(ParmDescriptorTest, StoredTextsThatAreNotValuesReadAsTheirKindSays)
{
    struct Case {
        const char* key;
        const char* stored;
        std::function<bool(const Sample&)> check;
    };
    // The kinds differ in how they treat text that is no number. An integer or colour falls back
    // to its default, but a float reads "abc" as 0.0 and uses its default 2.25 only for an empty
    // text. An integer stored as a float drops the fraction, so "7.9" gives 7, and stops at the
    // int32 limit for "1e300". A single character takes the first of several.
    const std::vector<Case> cases = {
        {"count", "abc", [](const Sample& s) { return s.count == 7; }},
        {"flag", "yes", [](const Sample& s) { return s.flag; }},
        {"flag", "2", [](const Sample& s) { return s.flag; }},
        {"length", "abc", [](const Sample& s) { return s.length == 0.0; }},
        {"length", "", [](const Sample& s) { return s.length == 2.25; }},
        {"whole", "7.9", [](const Sample& s) { return s.whole == 7; }},
        {"whole", "-2.5", [](const Sample& s) { return s.whole == -2; }},
        {"whole", "1e300", [](const Sample& s) { return s.whole == std::numeric_limits<std::int32_t>::max(); }},
        {"whole", "abc", [](const Sample& s) { return s.whole == 0; }},
        {"text", "", [](const Sample& s) { return s.text.empty(); }},
        {"wrapped", "plain", [](const Sample& s) { return s.wrapped == "plain"; }},
        {"wrapped", "<<a>>", [](const Sample& s) { return s.wrapped == "a"; }},
        {"code", "XYZ", [](const Sample& s) { return s.code == 'X'; }},
        {"code", "", [](const Sample& s) { return s.code == 'A'; }},
        {"when", "not a date", [](const Sample& s) { return s.when == 0.0; }},
        {"colour", "red", [](const Sample& s) { return s.colour == 16777215u; }},
    };
    for (const Case& c : cases) {
        App::IniSettings ini(file);
        // Leaves the key under test as the only one in the section.
        ini.eraseSection("S");
        ini.writeString("S", c.key, c.stored);
        // The old content differs from the defaults, so count can only be 7 because the default
        // was applied; a field left alone would still hold -12.
        Sample read = changedSample();
        App::readParms(ini, "S", kSampleParms, read);
        EXPECT_TRUE(c.check(read)) << c.key << " = " << c.stored;
    }
}

TEST_F(ParmDescriptorTest, KeyAffixMakesTheStoredKeys)
{
    // The key goes between the two parts: "excl_polyfile_parms" + "_type" + "_2". This lets the
    // same table serve several numbered entries in one section.
    const App::ParmKeyAffix affix{"excl_polyfile_parms", "_2"};
    EXPECT_EQ(affix("_type"), "excl_polyfile_parms_type_2");

    App::IniSettings ini(file);
    App::writeParms(ini, "S", kSampleParms, changedSample(), App::ParmKeyAffix{"p_", ""});
    EXPECT_EQ(ini.readString("S", "p_count", "?"), "-12");
    EXPECT_FALSE(ini.valueExists("S", "count"));
    Sample read;
    // Reading needs the same affix as writing. Without it the keys would not be found and the
    // fields would silently take their defaults.
    App::readParms(ini, "S", kSampleParms, read, App::ParmKeyAffix{"p_", ""});
    EXPECT_TRUE(allEqual(read, changedSample()));
    EXPECT_EQ(App::parmKeys(kSampleParms, App::ParmKeyAffix{"p_", ""}).front(), "p_count");
}

TEST(ParmDescriptorEquality, ComparesEachFieldAsItsDescriptorSays)
{
    Sample a;
    Sample b;
    // near is compared with a tolerance of 1e-9, so a difference of 1e-10 counts as equal and 1e-8
    // does not.
    b.near = a.near + 1e-10;
    EXPECT_TRUE(App::parmsEqual(kSampleParms, a, b));
    b.near = a.near + 1e-8;
    EXPECT_FALSE(App::parmsEqual(kSampleParms, a, b));

    // Every other field compares exactly.
    Sample c;
    // Far too small to show in the six decimals written to the file, yet it counts: the comparison
    // works on the values in memory, not on their stored text.
    c.length += 1e-12;
    EXPECT_FALSE(App::parmsEqual(kSampleParms, a, c));
    Sample d;
    d.inner.value = 1.25;
    EXPECT_FALSE(App::parmsEqual(kSampleParms, a, d));
}

TEST_F(ParmDescriptorTest, LineBreaksInTextsNeverMakeKeysOrSections)
{
    Sample written;
    // Written as it stands, this text would open a [GEODETIC] section and add a key to it. The
    // line breaks have to be encoded so that it stays one value under one key.
    written.text = "first line\r\n[GEODETIC]\nselected_crs_code=5\n";
    written.wrapped = "  a\nb=c  ";
    {
        App::IniSettings ini(file);
        App::writeParms(ini, "S", kSampleParms, written);
        ASSERT_TRUE(ini.updateFile());
    }
    const App::IniFile stored = ProjectTest::loadIni(file);
    EXPECT_EQ(stored.sectionNames(), std::vector<std::string>{"S"});
    EXPECT_EQ(stored.keyNames("S"), App::parmKeys(kSampleParms));

    App::IniSettings ini(file, true);
    Sample read;
    App::readParms(ini, "S", kSampleParms, read);
    EXPECT_EQ(read.text, written.text);
    // The blanks at both ends survive as well, thanks to the wrapping.
    EXPECT_EQ(read.wrapped, written.wrapped);
}

TEST(ParmDescriptorHelpers, TruncationToInt32)
{
    EXPECT_EQ(App::truncateToInt32(37.9), 37);
    // Truncation goes towards zero, so -2.5 gives -2 and not -3. NaN gives 0 and values out of
    // range stop at the nearest limit, because C++ leaves a direct conversion of such values
    // undefined.
    EXPECT_EQ(App::truncateToInt32(-2.5), -2);
    EXPECT_EQ(App::truncateToInt32(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(App::truncateToInt32(-1e20), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(App::truncateToInt32(std::numeric_limits<double>::infinity()),
              std::numeric_limits<std::int32_t>::max());
}

TEST(ParmDescriptorHelpers, ListCountsAreTakenUpToTheTrustedCount)
{
    int probes = 0;
    // Stands in for a list with entries 0 and 1 and counts how often it is asked.
    const auto twoEntries = [&probes](std::int32_t i) {
        ++probes;
        return i < 2;
    };
    // A forged count stops at the entries that exist.
    EXPECT_EQ(App::cappedListCount(2000000000, twoEntries), 2);
    // Entries 0 and 1 are found and 2 is not, which ends the search after three calls, however
    // large the stated count is.
    EXPECT_LE(probes, 3);
    EXPECT_EQ(App::cappedListCount(App::trustedListCount + 1, twoEntries), 2);
    // Below it, missing entries count: they read as defaults.
    EXPECT_EQ(App::cappedListCount(5, twoEntries), 5);
    // The limit itself is still accepted as stated; checking against the existing entries begins
    // one above it, as the +1 case shows.
    EXPECT_EQ(App::cappedListCount(App::trustedListCount, twoEntries), App::trustedListCount);
    EXPECT_EQ(App::cappedListCount(1, twoEntries), 1);
    // A negative count is treated as an empty list, so callers can loop up to the result without a
    // check of their own.
    EXPECT_EQ(App::cappedListCount(-1, twoEntries), 0);
    EXPECT_EQ(App::cappedListCount(0, twoEntries), 0);
}

}  // namespace
