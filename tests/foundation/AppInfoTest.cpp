/*
 * Checks the product texts, the normal form of version numbers, the window title and the version
 * record read from a program file. Most expectations are built from versionText(), so a new
 * release number needs no change here, while the product and company names are fixed literals.
 */
#include "foundation/AppInfo.h"

#include "foundation/PathUtils.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <regex>
#include <string>
#include <vector>

TEST(AppInfo, ProductAndVersionTexts)
{
    EXPECT_EQ(Utils::productName(), "Marvolen");
    EXPECT_TRUE(std::regex_match(Utils::versionText(), std::regex(R"(\d+\.\d\d)"))) << Utils::versionText();
    // The version text is already in its normal form.
    EXPECT_EQ(Utils::versionNumberText(Utils::versionText()), Utils::versionText());
    EXPECT_EQ(Utils::productAndVersion(), "Marvolen " + Utils::versionText());
}

TEST(AppInfo, VersionNumberText)
{
    struct Case {
        const char* text;
        const char* expected;
    };
    // The parts are whole numbers, not decimals: "1.4" is minor 4 and becomes "1.04", while "1.40"
    // stays. Blanks are dropped, a missing or non-numeric part counts as 0, and a third part is
    // ignored. In "1.40 beta" the whole minor part fails to read, hence "1.00".
    const std::vector<Case> cases = {
        {"1.4", "1.04"},  {"1.40", "1.40"},    {"2", "2.00"},  {" 3 . 7 ", "3.07"},
        {"", "0.00"},     {"x.y", "0.00"},     {"1.2.3", "1.02"}, {"10.100", "10.100"},
        {".5", "0.05"},   {"1.40 beta", "1.00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Utils::versionNumberText(c.text), c.expected) << c.text;
}

TEST(AppInfo, ApplicationTitle)
{
    const std::string v = Utils::versionText();
    EXPECT_EQ(Utils::applicationTitle(""), "ZELK - Marvolen - " + v);
    EXPECT_EQ(Utils::applicationTitle("Survey A"), "ZELK - Marvolen Survey A - " + v);
}

TEST(AppInfo, ApplicationFolderIsTheExecutablesFolder)
{
    EXPECT_EQ(Utils::applicationFolder(), Utils::programFolder());
    EXPECT_FALSE(Utils::applicationFolder().empty());
}

TEST(AppInfo, VersionInfoOfTheRunningProgram)
{
    const Utils::VersionInfo info;
    EXPECT_EQ(info.fileName(), Utils::programFileName());
    EXPECT_EQ(info.lastError(), 0);
    EXPECT_EQ(info.productName(), "Marvolen");
    EXPECT_EQ(info.fileDescription(), "Marvolen");
    EXPECT_EQ(info.productVersion(), Utils::versionText());
    EXPECT_EQ(info.fileVersion(), Utils::versionText());
    EXPECT_EQ(info.companyName(), "ZELK Limited");
    EXPECT_EQ(info.legalCopyright(), "Copyright © ZELK Limited");
    EXPECT_EQ(info.language(), 0x0409);
    EXPECT_EQ(info.codePage(), 0x04E4);
    // "1.40" -> "1.40.0.0": the minor part is the number 40, not 4.
    const std::string v = Utils::versionText();
    const std::string major = v.substr(0, v.find('.'));
    const int minor = std::stoi(v.substr(v.find('.') + 1));
    // rfind with position 0 can match only at the start, so this is a prefix test; the last two
    // numbers are left open.
    EXPECT_EQ(info.versionText().rfind(major + "." + std::to_string(minor) + ".", 0), 0u) << info.versionText();
    // The upper 16 bits hold the major number.
    EXPECT_EQ(info.fixedInfo().fileVersionMS >> 16, static_cast<unsigned>(std::stoi(major)));
}

TEST(AppInfo, VersionInfoOfAFileWithoutOne)
{
    Utils::VersionInfo info;
    info.setFileName("/bin/sh");
    EXPECT_EQ(info.productVersion(), "");
    EXPECT_EQ(info.legalCopyright(), "");
    EXPECT_EQ(info.versionText(), "0.0.0.0");
    EXPECT_EQ(info.fixedInfo(), Utils::FixedFileInfo{});
    EXPECT_EQ(info.lastError(), ENODATA);
    EXPECT_EQ(info.fileName(), "/bin/sh");

    // Setting another name reads again and replaces the earlier results, error included. ENOENT
    // marks a missing file, ENODATA above a file that exists but carries no version record.
    info.setFileName("/no/such/file.exe");
    EXPECT_EQ(info.lastError(), ENOENT);
    EXPECT_EQ(info.productName(), "");
    EXPECT_EQ(info.language(), 0);
}
