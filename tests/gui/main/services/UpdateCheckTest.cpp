/*
 * Tests the update check piece by piece: whether a scheduled check is due, where the description
 * lies and how it is parsed, which version counts as newer, and which what's-new lines are shown.
 * Most inputs are literals in the tests, and only the web site setting is read from ini files in a
 * temporary folder. The schedule and the parsed description are passed in and changed by the
 * calls, so within a test the order of calls matters.
 */
#include "gui/main/services/UpdateCheck.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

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
    // The pairs straddle each limit: frequency 1 is due from 2 days, 2 from 8 and 3 from 31, while
    // 0 is due at once and 4 and 7 not even after 400 days.
    const Case cases[] = {
        {0, 0.0, true},  {0, 0.5, true},   {1, 1.9, false}, {1, 2.0, true},   {2, 7.9, false},
        {2, 8.0, true},  {3, 30.9, false}, {3, 31.0, true}, {4, 400.0, false}, {7, 400.0, false},
    };
    // A quarter is exact in binary, so taking off 2, 8 or 31 days leaves exactly that gap and
    // rounding cannot tip the limit cases.
    const double now = 46000.25;
    for (const Case& c : cases) {
        App::UpdateSchedule schedule{c.frequency, now - c.daysSince};
        EXPECT_EQ(App::scheduledCheckDue(schedule, now), c.due) << c.frequency << " " << c.daysSince;
        // The time is stored even when no check is due, so the next gap counts from this call.
        EXPECT_EQ(schedule.lastCheck, now);
    }
}

TEST(UpdateScheduleTest, WeeklyWithTheProgramStartedDailyNeverChecks)
{
    // One schedule serves the whole loop: each call moves lastCheck on to that day, so the gap
    // stays at 1 day and never reaches the 8 that frequency 2 needs.
    App::UpdateSchedule schedule{2, 46000.0};
    for (int day = 1; day <= 60; ++day)
        EXPECT_FALSE(App::scheduledCheckDue(schedule, 46000.0 + day)) << day;
}

TEST(UpdateDescriptionTest, AddressAndContents)
{
    // The folder takes the name in lower case, the file keeps its capitals.
    EXPECT_EQ(App::updateDescriptionUrl("https://example.org/", "Marvolen"),
              "https://example.org/media/software/marvolen/Marvolen.inf");
    const std::string url = "https://example.org/media/software/marvolen/Marvolen.inf";
    App::UpdateDescription d;
    ASSERT_TRUE(App::parseUpdateDescription("[Marvolen]\nVersion = 3.1.2\nWhatsNew=news.txt\nDownload=https://x.org/\n",
                                            url, d));
    EXPECT_EQ(d.version, "3.1.2");
    // A bare file name is resolved against the folder of the description's own address.
    EXPECT_EQ(d.whatsNew, "https://example.org/media/software/marvolen/news.txt");
    EXPECT_EQ(d.download, "https://x.org/");

    // Only web pages are offered for download or read as what's new.
    ASSERT_TRUE(App::parseUpdateDescription(
        "[Marvolen]\nVersion=3.2\nWhatsNew=file:///etc/passwd\nDownload=file:///tmp/setup.sh\n", url, d));
    EXPECT_EQ(d.whatsNew, "");
    EXPECT_EQ(d.download, "");
    EXPECT_FALSE(App::parseUpdateDescription("[Marvolen]\nVersion=latest\n", url, d));
    EXPECT_FALSE(App::parseUpdateDescription("[Other]\nVersion=3.2\n", url, d));
}

TEST(UpdateDescriptionTest, VersionsCompareByNumbers)
{
    // Parts compare as numbers: 10 is above 9, though as text "1.10" sorts before "1.9.5".
    EXPECT_TRUE(App::isNewerVersion("1.10", "1.9.5"));
    EXPECT_TRUE(App::isNewerVersion("2.0.0.1", "2.0"));
    // Missing parts count as zero, so these two are equal and neither is newer.
    EXPECT_FALSE(App::isNewerVersion("2.0.0.0", "2.0"));
    EXPECT_FALSE(App::isNewerVersion("1.2", "1.3.0.0"));
    EXPECT_FALSE(App::isNewerVersion("", "1.0"));
}

TEST(WhatsNewTest, LinesAboveTheCurrentVersionsHeading)
{
    const Lines text = {"Version: 2.2.0", "- c", "Version: 2.1.0", "- b", "Version: 2.0.0", "- a"};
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
    const std::string ini = temp.file("marvolen.ini", "[APPLICATION]\nUpdateWebSite = https://example.org \n");
    // The blanks around the value in the ini file are trimmed.
    EXPECT_EQ(App::readUpdateWebSite(ini), "https://example.org");
    EXPECT_EQ(App::readUpdateWebSite(temp.file("empty.ini", "")), "");
    const App::UpdateCheckResult none = App::checkForUpdate("", "Marvolen", "1.0");
    EXPECT_FALSE(none.reachable);
    EXPECT_FALSE(none.newVersion);
}
