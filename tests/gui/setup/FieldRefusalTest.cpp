// Values the outputs cannot carry are refused at the field: the message
// names the field and the text, the field goes back to the value taken
// before, the project keeps it and nothing is reported.

#include "SetupFrameFixture.h"

#include "gui/common/AdvStringGridMediator.h"

#include <QElapsedTimer>

namespace FieldRefusalTests {

using namespace SetupFrameFixture;
using Kinds = std::vector<int>;

// Both ends are excluded: the cases below refuse -360 but take 359.5 and -90.
const std::string kDirection = "is out of range: a direction is more than -360 and less than 360 degrees.";

// One edit and its outcome. An empty message means the text is taken, so the same field chooses
// between the two sets of checks at the end of the loop. The control is looked up by its name.
struct FieldCase {
    int surveyType;
    const char* control;
    bool geometry;  // an edit of the Geometry tab
    const char* typed;
    // The message, or empty when the text is taken.
    std::string message;
    // Reads the value from the project, not from the box, so a box that looks right cannot hide a
    // wrong save.
    std::function<double(const MarvolenProject&)> stored;
    double before;  // the stored value the case starts from
    double after;   // the stored value after the edit
};

class FieldRefusalTest : public SetupFrameTest {
public:
    // The Geometry tab is a frame of its own inside the setup frame and keeps its own mediators,
    // so a control's name has to be looked up in the frame that holds it.
    Gui::ProjectSetupTAdvEditMediator* mediatorOf(const FieldCase& c)
    {
        return c.geometry ? frame->geometryFrame->mediator(c.control) : frame->editMediator(c.control);
    }
};

// Each case puts known values into the project, reopens the frame, types the text and saves. A
// refused text must leave one message, the old text in the box, the old number in the project and
// no report; a taken one leaves no message, the typed text, the new number and one report.
TEST_F(FieldRefusalTest, NumbersOutsideTheirDomainsAreRefusedAtTheField)
{
    const auto lineDirection = [](const MarvolenProject& p) { return p.geometry.line_direction; };
    const auto circleDirection = [](const MarvolenProject& p) { return p.geometry.spiral_azimuth; };
    const auto bearing = [](const MarvolenProject& p) { return p.survey_offset.bearing; };
    const auto range = [](const MarvolenProject& p) { return p.survey_offset.range; };
    const auto streamers = [](const MarvolenProject& p) { return double(p.vessel.dflt_num_streamers); };
    // The project keeps this angle in radians. Converting it here lets the table give degrees, as
    // the user types them.
    const auto orientation = [](const MarvolenProject& p) { return p.bin_grid.orientation * RAD_TO_DEG; };
    const std::vector<FieldCase> cases{
        {0, "GeometryLineDirection", true, "400", "Sail Lines, Direction (degrees): \"400\" " + kDirection,
         lineDirection, 30.0, 30.0},
        {0, "GeometryLineDirection", true, "-360", "Sail Lines, Direction (degrees): \"-360\" " + kDirection,
         lineDirection, 30.0, 30.0},
        {0, "GeometryLineDirection", true, "", "Sail Lines, Direction (degrees): \"\" is not a number.",
         lineDirection, 30.0, 30.0},
        {0, "GeometryLineDirection", true, "359.5", "", lineDirection, 30.0, 359.5},
        {2, "GeometryLineDirection", true, "-90", "", lineDirection, 30.0, -90.0},
        {5, "CircleDirToSOL", true, "361", "Circle, Dir. Centre to SOL (grid deg): \"361\" " + kDirection,
         circleDirection, 45.0, 45.0},
        {0, "SurveyOffsetBearing", false, "400", "SurveyOffset, Bearing: \"400\" " + kDirection, bearing, 10.0, 10.0},
        {0, "SurveyOffsetRange", false, "99999999",
         "SurveyOffset, Range: \"99999999\" is out of range: the range is from -9999999.9 to 9999999.9, the widest "
         "easting or northing of the P1/90 and SPS files.",
         range, 250.0, 250.0},
        {0, "SurveyOffsetRange", false, "-9999999.9", "", range, 250.0, -9999999.9},
        {0, "VesselNumStreamers", false, "100000",
         "Streamers, Number: \"100000\" is out of range: at most 61 streamers, as the P1/90 header names each by "
         "one character (1 to 9, A to Z, a to z).",
         streamers, 4.0, 4.0},
        {0, "VesselNumStreamers", false, "61", "", streamers, 4.0, 61.0},
        {3, "BinGridOrientation", false, "720", "Bin Grid Definition, Orientation (degrees): \"720\" " + kDirection,
         orientation, 20.0, 20.0},
    };
    for (const FieldCase& c : cases) {
        SCOPED_TRACE(std::string(c.control) + " " + c.typed);
        // All the starting values are set again for each case, as the one before may have saved
        // its own: after the 359.5 case the line direction would no longer be 30.
        project().geometry.line_direction = 30.0;
        project().geometry.spiral_azimuth = 45.0;
        project().survey_offset.bearing = 10.0;
        project().survey_offset.range = 250.0;
        project().vessel.setStreamerDefaults(4, 1, 0, 100.0, 0.0);
        project().bin_grid.auto_grid_orientation = false;
        project().bin_grid.orientation = 20.0 * DEG_TO_RAD;
        reopen(c.surveyType);
        QLineEdit* box = mediatorOf(c)->edit();
        // Taken before typing, so that a refused edit is compared with the text the frame itself
        // made of the stored number, whatever its format.
        const std::string shown = box->text().toStdString();
        // Created after reopen(), so it holds only the messages of the edit and of the save. The
        // exact comparison below thus also shows that the save does not repeat the warning.
        GuiTest::MessageRecorder messages;
        SetupTest::enterText(box, c.typed);
        frame->saveToProject();
        // A tolerance is needed because the orientation goes from degrees to radians and back.
        EXPECT_NEAR(c.stored(project()), c.after, 1e-8);
        if (c.message.empty()) {
            EXPECT_TRUE(messages.messages.empty()) << messages.messages.front();
            EXPECT_EQ(box->text().toStdString(), c.typed);
            EXPECT_EQ(observer.kinds.size(), 1u);
        } else {
            EXPECT_EQ(messages.messages, std::vector<std::string>{"Warning|" + c.message});
            EXPECT_EQ(box->text().toStdString(), shown);
            EXPECT_TRUE(observer.kinds.empty());
        }
    }
}

// A text typed but not finished (the box still has the focus) is not saved
// when the field refuses it.
TEST_F(FieldRefusalTest, ASaveKeepsTheValueOfARefusedUnfinishedText)
{
    project().geometry.line_direction = 30.0;
    project().survey_offset.range = 250.0;
    reopen(0);
    QLineEdit* direction = frame->geometryFrame->mediator("GeometryLineDirection")->edit();
    direction->selectAll();
    SetupTest::type(direction, "400");
    // Nothing is selected first, so the digits join the text already in the box; the number is
    // beyond 9999999.9 either way.
    SetupTest::type(edit("SurveyOffsetRange"), "99999999");
    // Neither box has had Enter, so no refusal has put an old text back yet. The save itself has
    // to check the texts and leave 30.0 and 250.0 alone.
    frame->saveToProject();
    EXPECT_DOUBLE_EQ(project().geometry.line_direction, 30.0);
    EXPECT_DOUBLE_EQ(project().survey_offset.range, 250.0);
}

// A line name goes into P1/11, P1/90 and SPS headers and line names: a
// character those files escape, drop or take as a separator is refused.
TEST_F(FieldRefusalTest, LineNamesWithCharactersTheFilesCannotCarryAreRefused)
{
    const std::string tail = ", which the exchange files cannot carry as typed: a line name takes printable ASCII "
                             "characters other than the comma, semicolon, colon, ampersand and double quote.";
    struct Case {
        const char* typed;
        std::string message;
    };
    // The third name ends in one character of two UTF-8 bytes; the message must name the whole
    // character, not its first byte. The last name ends in a blank, which is accepted and then
    // dropped from the stored name.
    const std::vector<Case> cases{
        {"NB,", "Line Naming, Line name: \"NB,\" holds \",\"" + tail},
        {"A;B", "Line Naming, Line name: \"A;B\" holds \";\"" + tail},
        {"Z\xC3\xA9", "Line Naming, Line name: \"Z\xC3\xA9\" holds \"\xC3\xA9\"" + tail},
        {"NB-24 ", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        project().line_name.name = "EW";
        reopen(0);
        GuiTest::MessageRecorder messages;
        // Pasted, as keys cannot type every character.
        edit("LineName")->selectAll();
        edit("LineName")->insert(QString::fromUtf8(c.typed));
        SetupTest::pressEnter(edit("LineName"));
        frame->saveToProject();
        if (c.message.empty()) {
            EXPECT_TRUE(messages.messages.empty());
            EXPECT_EQ(project().line_name.name, "NB-24");
            EXPECT_EQ(observer.kinds, Kinds{2});
        } else {
            EXPECT_EQ(messages.messages, std::vector<std::string>{"Warning|" + c.message});
            EXPECT_EQ(text("LineName"), "EW");
            EXPECT_EQ(project().line_name.name, "EW");
            EXPECT_TRUE(observer.kinds.empty());
        }
    }
}

// The two number rows of the Px header take whole numbers of their domain;
// another text goes back to the stored number with a message.
TEST_F(FieldRefusalTest, PxHeaderNumbersAreRefusedAtTheirCell)
{
    // Both stored numbers are listed in each case, so an edit of one row that changed the other
    // would fail.
    struct Case {
        int row;
        const char* typed;
        std::string message;
        int country;
        int groups;
    };
    // The limits are tried from both sides where it matters: 1000 is refused for the country code,
    // and for the receiver groups 10000 is refused while 9999 is taken.
    const std::vector<Case> cases{
        {5, "abc", "Px Header, Numeric Country Code: \"abc\" is not a number.", 826, 4800},
        {5, "", "Px Header, Numeric Country Code: \"\" is not a number.", 826, 4800},
        {5, "8.5", "Px Header, Numeric Country Code: \"8.5\" is not a whole number.", 826, 4800},
        {5, "1000",
         "Px Header, Numeric Country Code: \"1000\" is out of range: a numeric country code is a whole number from 0 "
         "to 999.",
         826, 4800},
        {5, "578", "", 578, 4800},
        {14, "x", "Px Header, Receiver Groups per Shot: \"x\" is not a number.", 826, 4800},
        {14, "10000",
         "Px Header, Receiver Groups per Shot: \"10000\" is out of range: at most 9999 receiver groups per shot, the "
         "four digits of the P1/90 header.",
         826, 4800},
        {14, "9999", "", 826, 9999},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + " " + c.typed);
        project().info.country_code_numeric = 826;
        project().info.rx_groups_per_shot = 4800;
        reopen(0);
        GuiTest::MessageRecorder messages;
        frame->pxHeaderGrid().setCell(1, c.row, c.typed);
        frame->saveToProject();
        EXPECT_EQ(project().info.country_code_numeric, c.country);
        EXPECT_EQ(project().info.rx_groups_per_shot, c.groups);
        if (c.message.empty()) {
            EXPECT_TRUE(messages.messages.empty());
            EXPECT_EQ(observer.kinds, Kinds{6});
        } else {
            EXPECT_EQ(messages.messages, std::vector<std::string>{"Warning|" + c.message});
            // The refused cell must show the stored number again, 826 in row 5 and 4800 in row 14,
            // or the grid and the project would disagree.
            EXPECT_EQ(frame->pxHeaderGrid().cell(1, c.row), std::to_string(c.row == 5 ? 826 : 4800));
            EXPECT_TRUE(observer.kinds.empty());
        }
    }
}

// Typing a count builds its table once, when the count is taken, not at
// every keystroke; a save before the edit is finished still stores the
// count the box shows.
TEST_F(FieldRefusalTest, TheStreamerTableIsBuiltOnceTheCountIsTaken)
{
    project().vessel.setStreamerDefaults(4, 1, 480, 100.0, 0.0);
    reopen(0);
    QLineEdit* count = edit("VesselNumStreamers");
    count->selectAll();
    SetupTest::type(count, "12");
    // Still the heading row and four streamers. Building at each key would have cut the table to
    // one streamer at the "1" of "12".
    EXPECT_EQ(frame->streamersGrid().rowCount(), 5);
    SetupTest::pressEnter(count);
    EXPECT_EQ(frame->streamersGrid().rowCount(), 13);
    EXPECT_EQ(observer.kinds, Kinds{2});

    count->selectAll();
    SetupTest::type(count, "6");
    EXPECT_EQ(frame->streamersGrid().rowCount(), 13);
    frame->saveToProject();
    // The save stores the 6 from the unfinished box although the table still has its 13 rows, and
    // the receiver groups follow the new count: 6 streamers of 480 groups give 2880.
    EXPECT_EQ(project().vessel.numStreamers(), 6);
    EXPECT_EQ(project().info.rx_groups_per_shot, 6 * 480);

    // A count beyond the domain builds nothing, typed slowly or at once.
    observer.kinds.clear();
    GuiTest::MessageRecorder messages;
    QElapsedTimer timer;
    timer.start();
    count->selectAll();
    SetupTest::type(count, "100000");
    SetupTest::pressEnter(count);
    // The bound is generous for a few keystrokes and catches a table being filled with up to
    // 100000 rows on the way.
    EXPECT_LT(timer.elapsed(), 5000);
    EXPECT_EQ(messages.messages.size(), 1u);
    // The box goes back to 6, the count the last save took, and not to the 12 of the last Enter.
    // The refusal also brings the table in line with it: 6 streamers and the heading make 7 rows.
    EXPECT_EQ(count->text().toStdString(), "6");
    EXPECT_EQ(frame->streamersGrid().rowCount(), 7);
    // The button builds from the count in the box, which is 6 again, so the refused number cannot
    // come back this way.
    frame->VesselStreamerSetupUpdateButtonClick();
    EXPECT_EQ(frame->streamersGrid().rowCount(), 7);
    frame->saveToProject();
    EXPECT_EQ(project().vessel.numStreamers(), 6);
}

}  // namespace FieldRefusalTests
