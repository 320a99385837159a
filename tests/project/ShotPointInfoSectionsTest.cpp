// The Shot Points, Survey Offset, Line Name, Px Header and General Info
// sections.

#include "ProjectFileTestSupport.h"

#include <gtest/gtest.h>

namespace {

using SectionTest::Scratch;

TEST(ShotPointsSection, MissingSectionReadsTheDefaults)
{
    Scratch file;
    // Starts from values other than the defaults, so a reader that merely skipped missing keys
    // would leave them in place and fail.
    MarvolenProject project = SectionTest::nonDefaultProject(1);
    MarvolenProjectManager().readShotPoints(file.ini(), project);
    const ShotPointParms& sp = project.shot_points;
    EXPECT_EQ(sp.distance_mode, 1);
    EXPECT_EQ(sp.num_source, 1);
    EXPECT_EQ(sp.inc, 1.0);
    EXPECT_EQ(sp.interval, 12.5);
    EXPECT_EQ(sp.shooting_point, 4);
    EXPECT_EQ(sp.instrument_code_src, 'A');
    EXPECT_EQ(sp.instrument_code_rcvr, 'R');
    EXPECT_EQ(sp.first_num, 0.0);
    EXPECT_FALSE(sp.dithering);
    // Covers the fields that are not checked one by one above.
    EXPECT_EQ(sp, ShotPointParms{});
}

TEST(ShotPointsSection, TextForms)
{
    Scratch file;
    MarvolenProject project;
    project.shot_points.first_num = 101.0;
    project.shot_points.apply_seismic_datum_code = true;
    // Numbers are stored with six decimals, 101.0 as 101.000000, flags as 1 or 0, and the
    // instrument code as the character itself.
    MarvolenProjectManager().writeShotPoints(file.ini(), project);
    EXPECT_EQ(file.get("SHOT_POINTS", "first_num"), "101.000000");
    EXPECT_EQ(file.get("SHOT_POINTS", "interval"), "12.500000");
    EXPECT_EQ(file.get("SHOT_POINTS", "instrument_code_src"), "A");
    EXPECT_EQ(file.get("SHOT_POINTS", "apply_seismic_datum_code"), "1");
    EXPECT_EQ(file.get("SHOT_POINTS", "dithering"), "0");
}

TEST(ShotPointsSection, InstrumentCodeKeepsTheFirstCharacter)
{
    // Leading blanks do not count as the first character, so "  Q" gives Q. An empty value gives
    // A, the same default as a missing key.
    const std::vector<std::pair<std::string, char>> cases{{"XYZ", 'X'}, {"", 'A'}, {"  Q", 'Q'}};
    for (const auto& [text, expected] : cases) {
        Scratch file;
        file.set("SHOT_POINTS", "instrument_code_src", text);
        file.reopen();
        MarvolenProject project;
        MarvolenProjectManager().readShotPoints(file.ini(), project);
        EXPECT_EQ(project.shot_points.instrument_code_src, expected) << text;
    }
}

TEST(PxHeaderSection, MissingDatesReadAsToday)
{
    Scratch file;
    file.set("PX_HEADER", "issue_date", "2023-06-30T08:15:00.000Z");
    MarvolenProject project;
    // An old value that must not survive: the section exists but has no start_date, and the reader
    // puts today in its place.
    project.info.start_date = 1.0;
    MarvolenProjectManager manager;
    manager.readPxHeader(file.ini(), project);
    EXPECT_EQ(project.info.start_date, Utils::today());
    // The time is taken as written, without a shift to local time: 08:15 with the Z suffix reads
    // as 8:15. Date and time add up to a single number.
    EXPECT_EQ(project.info.issue_date, Utils::encodeDate(2023, 6, 30) + Utils::encodeTime(8, 15, 0));

    // A later save writes that date.
    manager.writePxHeader(file.ini(), project);
    // The date depends on the day of the run, so only the text after the ten characters of
    // yyyy-mm-dd is compared. Midnight shows that today() has no time of day.
    EXPECT_EQ(file.get("PX_HEADER", "start_date").substr(10), "T00:00:00.000Z");
}

TEST(PxHeaderSection, OlderLocaleDatesAreConvertedWhenRead)
{
    Scratch file;
    file.set("PX_HEADER", "start_date", "15/03/2019 10:30:00");
    MarvolenProject project;
    // Reading also changes the INI object: the older text, day before month, is replaced by the
    // ISO form under the same key. Code that calls the reader cannot count on the stored text
    // staying as it was.
    MarvolenProjectManager().readPxHeader(file.ini(), project);
    EXPECT_EQ(project.info.start_date, Utils::encodeDate(2019, 3, 15) + Utils::encodeTime(10, 30, 0));
    EXPECT_EQ(file.get("PX_HEADER", "start_date"), "2019-03-15T10:30:00.000Z");
}

TEST(PxHeaderSection, CommentLinesReplaceTheStoredList)
{
    Scratch file;
    MarvolenProject project;
    project.info.header_client_comment = {"a", "b", "c"};
    MarvolenProjectManager manager;
    manager.writePxHeader(file.ini(), project);
    project.info.header_client_comment = {"only"};
    // The second list is shorter, so this write has to remove the keys _1 and _2 of the first one
    // as well as lower the count.
    manager.writePxHeader(file.ini(), project);
    EXPECT_EQ(file.get("PX_HEADER", "header_client_comment_Count"), "1");
    EXPECT_EQ(file.get("PX_HEADER", "header_client_comment_0"), "only");
    EXPECT_FALSE(file.has("PX_HEADER", "header_client_comment_1"));
    EXPECT_FALSE(file.has("PX_HEADER", "header_client_comment_2"));
}

TEST(PxHeaderSection, CommentLinesWithoutCountAreRead)
{
    Scratch file;
    // No header_client_comment_Count is set; the reader has to find the lines by their numbered
    // keys, from 0 upwards.
    file.set("PX_HEADER", "header_client_comment_0", "first");
    file.set("PX_HEADER", "header_client_comment_1", "second");
    MarvolenProject project;
    MarvolenProjectManager().readPxHeader(file.ini(), project);
    EXPECT_EQ(project.info.header_client_comment, (std::vector<std::string>{"first", "second"}));
}

TEST(PxHeaderSection, HeaderAndGeneralInfoLeaveEachOthersPart)
{
    Scratch file;
    MarvolenProject project = SectionTest::nonDefaultProject(1);
    const auto generalInfo = project.info.general_info;
    MarvolenProjectManager manager;
    // Header and general information both live in project.info. Reading from an empty file resets
    // a reader's own fields, so one that reached into the other's part would show here.
    manager.readPxHeader(file.ini(), project);
    EXPECT_EQ(project.info.general_info, generalInfo);
    // Built anew so that the second reader also starts from untouched values.
    project = SectionTest::nonDefaultProject(1);
    manager.readGeneralInfo(file.ini(), project);
    EXPECT_EQ(project.info.client, "Client AS");
    EXPECT_TRUE(project.info.general_info.empty());
}

TEST(GeneralInfoSection, CountAndEntryKeys)
{
    Scratch file;
    MarvolenProject project;
    project.info.general_info = {{"Client", "ACME"}, {"Vessel", "Explorer"}, {"Area", "North"}};
    MarvolenProjectManager manager;
    manager.writeGeneralInfo(file.ini(), project);
    // Keys are compared in file order: the count, then title and text entry by entry.
    EXPECT_EQ(file.keys("GENERAL_INFO"), (std::vector<std::string>{"InfoCount", "Info_title_0", "Info_text_0",
                                                                    "Info_title_1", "Info_text_1", "Info_title_2",
                                                                    "Info_text_2"}));

    // A shorter list leaves none of the old entries in the file.
    project.info.general_info.resize(1);
    manager.writeGeneralInfo(file.ini(), project);
    EXPECT_EQ(file.keys("GENERAL_INFO"), (std::vector<std::string>{"InfoCount", "Info_title_0", "Info_text_0"}));
    EXPECT_EQ(file.get("GENERAL_INFO", "InfoCount"), "1");
    EXPECT_EQ(file.get("GENERAL_INFO", "Info_title_2"), "<absent>");
    file.reopen();
    MarvolenProject read;
    manager.readGeneralInfo(file.ini(), read);
    EXPECT_EQ(read.info.general_info, project.info.general_info);
}

TEST(GeneralInfoSection, CountGivesTheEntriesAndOnlyAForgedOneIsHeld)
{
    struct Case {
        const char* count;
        std::size_t expected;
    };
    // Entries 0 and 1 exist (entry 1 by its text alone), entry 3 after a
    // gap: a missing entry below the count reads empty, a forged count
    // stops at the gap.
    const Case cases[]{{"3", 3}, {"5", 5}, {"2147483647", 2}, {"1", 1}, {"0", 0}, {"-1", 0}, {"x", 0}};
    // With count 5 the entries are T0/X0, an empty title with X1, an empty one, T3 with an empty
    // text, and another empty one. With 2147483647 the reading ends at entry 2, which has no key,
    // and gives 2 entries. A count of 1 cuts off the existing entry 1, and a negative or
    // non-numeric count gives no entries.
    for (const Case& c : cases) {
        Scratch file;
        file.set("GENERAL_INFO", "InfoCount", c.count);
        file.set("GENERAL_INFO", "Info_title_0", "T0");
        file.set("GENERAL_INFO", "Info_text_0", "X0");
        file.set("GENERAL_INFO", "Info_text_1", "X1");
        file.set("GENERAL_INFO", "Info_title_3", "T3");
        MarvolenProject project;
        MarvolenProjectManager().readGeneralInfo(file.ini(), project);
        // An ASSERT, because the checks below index the list and would run past the end of a
        // shorter one.
        ASSERT_EQ(project.info.general_info.size(), c.expected) << c.count;
        if (c.expected >= 2) {
            EXPECT_EQ(project.info.general_info[1], (App::GeneralInfo{"", "X1"}));
        }
        if (c.expected >= 3) {
            EXPECT_EQ(project.info.general_info[2], (App::GeneralInfo{"", ""}));
        }
        if (c.expected >= 4) {
            EXPECT_EQ(project.info.general_info[3], (App::GeneralInfo{"T3", ""}));
        }
    }
    Scratch none;
    MarvolenProject project;
    project.info.general_info = {{"a", "b"}};
    // A file without the section empties the list that the project already holds.
    MarvolenProjectManager().readGeneralInfo(none.ini(), project);
    EXPECT_TRUE(project.info.general_info.empty());
}

TEST(LineNameAndSurveyOffsetSections, ValuesAndDefaults)
{
    Scratch file;
    file.set("LINE_NAME", "first_sail_line_number", "1001");
    file.set("LINE_NAME", "name", "NS");
    // Text that is not a number reads as 0 and does not keep the following key from being read.
    file.set("SURVEY_OFFSET", "range", "n/a");
    file.set("SURVEY_OFFSET", "apply_to_survey_polygon", "1");
    MarvolenProject project = SectionTest::nonDefaultProject(2);
    MarvolenProjectManager manager;
    manager.readLineName(file.ini(), project);
    manager.readSurveyOffset(file.ini(), project);
    EXPECT_EQ(project.line_name.first_sail_line_number, 1001.0);
    EXPECT_EQ(project.line_name.name, "NS");
    // Neither this nor the next field has a key in the file: 1 and true are what missing keys give
    // here, not 0 and false.
    EXPECT_EQ(project.line_name.cmp_for_line_numbering, 1);
    EXPECT_TRUE(project.line_name.include_dir_in_linename);
    EXPECT_EQ(project.survey_offset.range, 0.0);
    EXPECT_EQ(project.survey_offset.bearing, 0.0);
    EXPECT_TRUE(project.survey_offset.apply_to_survey_polygon);
    EXPECT_FALSE(project.survey_offset.apply_to_exclusion_polygon);
}

}  // namespace
