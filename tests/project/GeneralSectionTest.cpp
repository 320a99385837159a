/*
 * Round-trips the general values of a project, with its version and run dates, through a project
 * file in a temporary folder. Values go from a project into an ini object, reach the disk through
 * updateFile, and are read by a second object opened on the same path into a fresh project. Other
 * cases read from a missing section, from a survey type that is not a number and from a
 * description that looks like ini syntax.
 */
#include "project/MarvolenProjectManager.h"

#include "ProjectTestSupport.h"
#include "foundation/DateTimeUtils.h"

#include <gtest/gtest.h>

namespace {

class GeneralSectionTest : public ::testing::Test {
protected:
    ProjectTest::TempFolder temp;
    // Declared after temp because its initialiser calls temp; members are built in the order of
    // their declaration.
    std::string file = temp.path("p.mvprj");
};

TEST_F(GeneralSectionTest, WritesItsKeysInOrderAndReadsThemBack)
{
    MarvolenProject written;
    // The day and the time of day add up to one value. The 250 milliseconds must survive as .250
    // in the stored text and as an exact match after the read.
    written.version_date = Utils::encodeDate(2024, 3, 1) + Utils::encodeTime(14, 5, 9, 250);
    written.version_author = "A. Surveyor";
    written.general.version_description = "Second pass";
    written.general.survey_type = 3;
    written.general.is_4d_base = true;
    written.parms_changed_date = Utils::encodeDate(2024, 2, 1);
    written.preplot_last_run_date = Utils::encodeDate(2024, 2, 2);

    MarvolenProjectManager manager;
    // With version 2 current the section is named 2_GENERAL; a manager without a version set uses
    // plain GENERAL, as the survey type test below does.
    manager.setCurrentVersion(2);
    {
        App::IniSettings ini(file);
        // The dates go first because both calls fill the same section, and the expected key order
        // starts with the two dates.
        manager.writeDates(ini, written);
        manager.writeGeneral(ini, written);
        ASSERT_TRUE(ini.updateFile());
    }
    EXPECT_EQ(ProjectTest::keysOf(file, "2_GENERAL"),
              (std::vector<std::string>{"parms_changed_date", "preplot_last_run_date", "version_date",
                                        "version_author", "version_description", "survey_type", "is_4d_base"}));
    EXPECT_EQ(ProjectTest::loadIni(file).readString("2_GENERAL", "version_date", ""), "2024-03-01T14:05:09.250Z");

    App::IniSettings ini(file, true);
    MarvolenProject read;
    manager.readGeneral(ini, read);
    EXPECT_EQ(read.version_date, written.version_date);
    EXPECT_EQ(read.version_author, written.version_author);
    EXPECT_EQ(read.general, written.general);
    EXPECT_EQ(read.parms_changed_date, written.parms_changed_date);
    EXPECT_EQ(read.preplot_last_run_date, written.preplot_last_run_date);
}

TEST_F(GeneralSectionTest, MissingSectionReadsTheDefaults)
{
    MarvolenProject read;
    // Old values are put in first, so the checks pass only if the read overwrites them with
    // defaults instead of leaving them when keys are absent.
    read.version_author = "someone";
    read.general.survey_type = 4;
    read.general.version_description = "old";
    read.parms_changed_date = 45000.0;
    App::IniSettings ini(file, true);
    MarvolenProjectManager().readGeneral(ini, read);
    EXPECT_EQ(read.version_author, "");
    EXPECT_EQ(read.general, GeneralParms{});
    EXPECT_EQ(read.general.version_description, "Initial version");
    EXPECT_EQ(read.parms_changed_date, 0.0);
}

TEST_F(GeneralSectionTest, ASurveyTypeThatIsNotANumberReadsAsTheDefault)
{
    App::IniSettings ini(file);
    // The value is read through the same ini object, so no updateFile is needed here.
    ini.writeString("GENERAL", "survey_type", "Spiral");
    MarvolenProject read;
    // Starting at 5 tells the default 0 apart from a value left in place.
    read.general.survey_type = 5;
    MarvolenProjectManager().readGeneral(ini, read);
    EXPECT_EQ(read.general.survey_type, 0);
}

TEST_F(GeneralSectionTest, ADescriptionWithLineBreaksStaysOneValue)
{
    MarvolenProject written;
    // Written raw, the second line would open a GEODETIC section and the third would become a key
    // in it. The text must come back with its \r\n and \n intact.
    written.general.version_description = "Line one\r\n[GEODETIC]\nselected_crs_code=4326";
    {
        App::IniSettings ini(file);
        MarvolenProjectManager().writeGeneral(ini, written);
        ASSERT_TRUE(ini.updateFile());
    }
    EXPECT_FALSE(ProjectTest::loadIni(file).sectionExists("GEODETIC"));
    App::IniSettings ini(file, true);
    MarvolenProject read;
    MarvolenProjectManager().readGeneral(ini, read);
    EXPECT_EQ(read.general.version_description, written.general.version_description);
}

}  // namespace
