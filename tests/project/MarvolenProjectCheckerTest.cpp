// The checks of a project before a preplot run, on a model that stands in
// for the project database.

#include "project/MarvolenProjectChecker.h"

#include "ProjectTestSupport.h"
#include "project/MarvolenProjectManager.h"
#include "project/ParmDomains.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace {

class FakeModel : public App::ProjectCheckModel {
public:
    // Held by value and public, so a test edits the project in place and the checker sees the
    // edits through project(). The reference given out there is valid only while this model lives.
    MarvolenProject projectValue;
    // The two bin grid flags start true, so a test must switch one off to meet the bin grid
    // message. Either one being false is enough: the cases below do it with the CRS alone and with
    // the transformation alone.
    bool binGridCRS = true;
    bool binGridTransformation = true;
    // Left as constructed, the footprint causes no message about too many shots or bins, which is
    // why the rule cases can ignore it. The size cases fill it in.
    App::SurveyFootprint footprint;

    const MarvolenProject& project() const override { return projectValue; }
    bool hasBinGridCRS() const override { return binGridCRS; }
    bool hasBinGridTransformation() const override { return binGridTransformation; }
    App::SurveyFootprint surveyFootprint() const override { return footprint; }
    std::string surveyCRSProblem() const override { return crsProblem; }
    // Text set here reaches the checker through surveyCRSProblem() and is expected back behind the
    // prefix "Geodetic: ". Tests that leave it alone get the ordinary bin grid rule instead.
    std::string crsProblem;
};

// A project that passes every rule, of the given survey type.
FakeModel validModel(int surveyType)
{
    // The values below are set for each survey type alike, also where the type has no use for
    // them: a line file does no harm in a 3D project. What is not set here relies on the defaults
    // of MarvolenProject, so a changed default can break many cases at once.
    FakeModel model;
    MarvolenProject& p = model.projectValue;
    p.general.survey_type = surveyType;
    p.geodetic.selected_crs_code = 23031;
    p.geometry.linefile_parms.DataFilePath = "/lines.txt";
    // Two nodes satisfy the segment rule; the case with the single node 4 shows that one does not.
    p.geometry.segment_direction_nodes = {1, 2};
    // Both spacings are needed by the curved types: type 4 is refused without a positive spiral
    // spacing, type 6 without a positive coil spacing.
    p.geometry.spiral_spacing = 100.0;
    p.geometry.spiral_coil_spacing = 100.0;
    // One default-constructed entry is enough to count as a receiver file for OBN; nothing is
    // filled in, so the checker is content with the entry being there.
    p.obn.receiver_file_parms.resize(1);
    // Needed for OBN, where the bin width is checked even if the mode is automatic. The other
    // types would pass with 0 as long as the mode stays automatic.
    p.bin_grid.bin_wid = 25.0;
    return model;
}

std::vector<std::string> check(const FakeModel& model)
{
    // A new checker for each call matters, because check() adds to the messages already held.
    // Sharing one checker would carry the messages of one case over into the next.
    App::MarvolenProjectChecker checker;
    checker.check(model);
    return checker.errors();
}

TEST(MarvolenProjectChecker, ValidProjectsOfEverySurveyTypePass)
{
    // Types 0 to 6 are 3D, 2D, OBN, 3D Segmented, spiral, circle and coil, as the cases below use
    // them. This test is the ground for the others: if a type failed here, its rule cases would
    // show messages they did not cause.
    for (int type = 0; type <= 6; ++type)
        EXPECT_EQ(check(validModel(type)), std::vector<std::string>{}) << type;
}

TEST(MarvolenProjectChecker, DefaultProjectWithoutBinGrid)
{
    // Uses the bare model, not validModel(), so it also pins the defaults: apart from the survey
    // CRS and the bin grid switched off here, a new project breaks no rule.
    FakeModel model;
    model.binGridCRS = false;
    App::MarvolenProjectChecker checker;
    checker.check(model);
    EXPECT_TRUE(checker.hasErrors());
    EXPECT_FALSE(checker.hasWarnings());
    EXPECT_EQ(checker.errors(), (std::vector<std::string>{"Geodetic: No survey CRS selected",
                                                          "Geodetic: bin grid CRS or transformation incomplete"}));
    // The text form ends every message with a newline, the last one included, so two messages give
    // two newlines.
    EXPECT_EQ(checker.errorsText(),
              "Geodetic: No survey CRS selected\nGeodetic: bin grid CRS or transformation incomplete\n");
}

// A survey CRS the program cannot use is said as such, in place of the bin
// grid it leaves unmade, whatever the survey type.
TEST(MarvolenProjectChecker, AnUnusableSurveyCRSIsSaidInPlaceOfItsBinGrid)
{
    // The loop takes in type 1 on purpose: 2D has no bin grid rule, yet the CRS problem must still
    // be told. For the other types the expected list has one entry, which proves that the bin grid
    // message is held back and not merely preceded.
    for (int type = 0; type <= 6; ++type) {
        FakeModel model = validModel(type);
        model.binGridCRS = false;
        model.crsProblem = "Survey projection not found: CRS 5514 uses Krovak";
        EXPECT_EQ(check(model), std::vector<std::string>{"Geodetic: Survey projection not found: CRS 5514 uses Krovak"})
            << type;
    }
}

TEST(MarvolenProjectChecker, TwoDProjectWithoutLineFile)
{
    FakeModel model;
    model.projectValue.general.survey_type = 1;
    // Both flags are off and still no bin grid message is expected, as that rule does not apply to
    // 2D. The absent line file is reported instead, since this model does not come from
    // validModel().
    model.binGridCRS = false;
    model.binGridTransformation = false;
    EXPECT_EQ(check(model), (std::vector<std::string>{"Geodetic: No survey CRS selected", "Geometry: No line file"}));
}

// One row of a table: a valid project of surveyType is changed by breakIt and must then give
// exactly expected, in that order. An empty expected list says the change is allowed. The figures
// that open many of the names are rule numbers.
struct RuleCase {
    const char* name;
    int surveyType;
    std::function<void(FakeModel&)> breakIt;
    std::vector<std::string> expected;
};

const std::vector<RuleCase>& ruleCases()
{
    // Built once on the first call and kept for the life of the program, so the returned reference
    // stays valid. The lambdas capture nothing and each works on the fresh model handed to it, so
    // the rows do not influence one another.
    static const std::vector<RuleCase> cases{
        {"1 and 3: secondary CRS without ids in file names, both short names empty", 0,
         [](FakeModel& m) {
             m.projectValue.geodetic.second_crs_active = true;
             m.projectValue.output.crs_id_in_file_name = false;
         },
         {"General: You must specify a CRS Id when outputting a secondary CRS.",
          "Geodetic: You must specify a different short name for the secondary CRS."}},
        {"1 alone: different short names", 0,
         [](FakeModel& m) {
             m.projectValue.geodetic.second_crs_active = true;
             m.projectValue.geodetic.crs_id_1 = "A";
             m.projectValue.geodetic.crs_id_2 = "B";
             m.projectValue.output.crs_id_in_file_name = false;
         },
         {"General: You must specify a CRS Id when outputting a secondary CRS."}},
        {"3 alone: equal short names", 0,
         [](FakeModel& m) {
             // The CRS id in file names keeps its default here, which satisfies rule 1, so the
             // message about equal short names stands alone.
             m.projectValue.geodetic.second_crs_active = true;
             m.projectValue.geodetic.crs_id_1 = "UTM";
             m.projectValue.geodetic.crs_id_2 = "UTM";
         },
         {"Geodetic: You must specify a different short name for the secondary CRS."}},
        {"equal short names without a secondary CRS", 0,
         [](FakeModel& m) { m.projectValue.geodetic.crs_id_1 = m.projectValue.geodetic.crs_id_2 = "X"; }, {}},
        {"2: no survey CRS", 4, [](FakeModel& m) { m.projectValue.geodetic.selected_crs_code = 0; },
         {"Geodetic: No survey CRS selected"}},
        {"4: no streamer, 3D", 0, [](FakeModel& m) { m.projectValue.vessel.streamers.clear(); },
         {"Vessel: Number of streamers must be a positive number"}},
        {"4: no streamer, 3D Segmented", 3, [](FakeModel& m) { m.projectValue.vessel.streamers.clear(); },
         {"Vessel: Number of streamers must be a positive number"}},
        {"4 and 5 do not apply to OBN", 2,
         [](FakeModel& m) {
             // The same two settings would bring streamer messages in a 3D project. With type 2
             // the list stays empty, which shows that the vessel rules are chosen by survey type
             // before the values are looked at.
             m.projectValue.vessel.streamers.clear();
             m.projectValue.vessel.streamer_sep = 0.0;
         },
         {}},
        {"5: two streamers without separation", 0,
         [](FakeModel& m) { m.projectValue.vessel.setStreamerDefaults(2, 1, 0, 0.0, 0.0); },
         {"Vessel: Streamer separation must be a positive number"}},
        {"5: one streamer needs no separation", 0, [](FakeModel& m) { m.projectValue.vessel.streamer_sep = -5.0; },
         {}},
        {"6: two sources at the same X", 1, [](FakeModel& m) { m.projectValue.vessel.sources[1].X = 25.0; },
         {"Vessel: Source separation must be a positive number"}},
        {"6: sources in reverse order are apart", 1, [](FakeModel& m) { m.projectValue.vessel.spreadSources(-50.0); },
         {}},
        {"6: one source", 1, [](FakeModel& m) { m.projectValue.vessel.setSourceDefaults(1, 1, 0.0, 0.0); }, {}},
        {"7: OBN source perimeter from a file without a file", 2,
         [](FakeModel& m) { m.projectValue.obn.source_polygon_mode = 1; }, {"Geometry: No survey polygon file"}},
        {"7: computed source perimeter", 2, [](FakeModel& m) { m.projectValue.obn.source_polygon_mode = 0; }, {}},
        {"7: the survey perimeter file is not looked at", 0,
         [](FakeModel& m) { m.projectValue.geometry.polyfile_parms.DataFilePath.clear(); }, {}},
        {"8: 2D without line file", 1, [](FakeModel& m) { m.projectValue.geometry.linefile_parms.DataFilePath = ""; },
         {"Geometry: No line file"}},
        {"9: one segment direction node", 3,
         [](FakeModel& m) { m.projectValue.geometry.segment_direction_nodes = {4}; },
         {"Geometry: Segment direction nodes have not been defined"}},
        {"10: no segment gap", 3, [](FakeModel& m) { m.projectValue.geometry.min_segment_gap = 0.0; },
         {"Geometry: Minimum segment gap between lines must be a positive number"}},
        {"9 and 10 only for 3D Segmented", 0,
         [](FakeModel& m) {
             // Both values are ones that type 3 refuses. The project is type 0, so neither is read
             // as an error.
             m.projectValue.geometry.segment_direction_nodes.clear();
             m.projectValue.geometry.min_segment_gap = -1.0;
         },
         {}},
        {"11: spiral spacing", 4, [](FakeModel& m) { m.projectValue.geometry.spiral_spacing = 0.0; },
         {"Geometry: Spiral spacing must be a positive number"}},
        {"12: coil spacing", 6, [](FakeModel& m) { m.projectValue.geometry.spiral_coil_spacing = -1.0; },
         {"Geometry: Spiral coil spacing must be a positive number"}},
        {"11 and 12 not for circles", 5,
         [](FakeModel& m) {
             // A circle has no neighbouring turns or coils, and zero spacing must not stop it; the
             // same zero is refused for type 4 in the spiral case above.
             m.projectValue.geometry.spiral_spacing = 0.0;
             m.projectValue.geometry.spiral_coil_spacing = 0.0;
         },
         {}},
        {"13: no bin grid transformation", 2, [](FakeModel& m) { m.binGridTransformation = false; },
         {"Geodetic: bin grid CRS or transformation incomplete"}},
        {"13 to 18 not for line surveys", 1,
         [](FakeModel& m) {
             // Breaks the bin grid in several ways at once, so that one empty list covers the
             // whole group of rules for a 2D project. The mode is set to manual because the
             // automatic mode would excuse the width anyway.
             m.binGridCRS = false;
             BinGridParms& b = m.projectValue.bin_grid;
             b.bin_wid_calc_mode = 1;
             b.bin_len = 0.0;
             b.i_inc = 0.0;
             b.j_inc = 0.0;
             b.extent_mode = 1;
         },
         {}},
        {"14: manual bin width", 0,
         [](FakeModel& m) {
             // Mode 1 is manual: only then is the width of a 3D project the user's own value and
             // has to be above 0. The row after this one leaves the mode at its default and passes
             // with the same width.
             m.projectValue.bin_grid.bin_wid_calc_mode = 1;
             m.projectValue.bin_grid.bin_wid = 0.0;
         },
         {"Binning Grid: Bin Width must be a positive number"}},
        {"14: automatic bin width may be 0", 0, [](FakeModel& m) { m.projectValue.bin_grid.bin_wid = 0.0; }, {}},
        // The setup form saves Manual for OBN; a project file may say Automatic.
        {"14: OBN bin width, whatever the mode says", 2,
         [](FakeModel& m) {
             m.projectValue.bin_grid.bin_wid_calc_mode = 0;
             m.projectValue.bin_grid.bin_wid = 0.0;
         },
         {"Binning Grid: Bin Width must be a positive number"}},
        {"15: bin length", 3, [](FakeModel& m) { m.projectValue.bin_grid.bin_len = -6.25; },
         {"Binning Grid: Bin Length must be a positive number"}},
        {"16 and 17: zero increments", 0,
         [](FakeModel& m) {
             m.projectValue.bin_grid.i_inc = 0.0;
             m.projectValue.bin_grid.j_inc = 0.0;
         },
         {"Binning Grid: Bin number increment I must be a positive number",
          "Binning Grid: Bin number increment J must be a positive number"}},
        {"16 and 17: negative increments are valid", 0,
         [](FakeModel& m) {
             // A negative increment numbers the bins in the other direction and is accepted,
             // although the text of the message speaks of a positive number. A check for greater
             // than 0 would break this case.
             m.projectValue.bin_grid.i_inc = -1.0;
             m.projectValue.bin_grid.j_inc = -2.0;
         },
         {}},
        {"18: manual extent", 0,
         [](FakeModel& m) {
             // Extents count only in manual mode, which is 1. Setting i_max to 100 does not
             // suffice, as the other extents keep their defaults and the message still comes, once
             // for the whole set.
             m.projectValue.bin_grid.extent_mode = 1;
             m.projectValue.bin_grid.i_max = 100.0;
         },
         {"Binning Grid: Bin grid extents must be positive numbers"}},
        {"18: automatic extent", 0, [](FakeModel& m) { m.projectValue.bin_grid.i_max = -1.0; }, {}},
        {"19: OBN without receiver files", 2, [](FakeModel& m) { m.projectValue.obn.receiver_file_parms.clear(); },
         {"OBN: No receiver files"}},
        {"20: SP interval", 5, [](FakeModel& m) { m.projectValue.shot_points.interval = 0.0; },
         {"Shotpoints: SP distance interval must be a positive number"}},
        {"20: SP interval NaN", 0,
         [](FakeModel& m) { m.projectValue.shot_points.interval = std::numeric_limits<double>::quiet_NaN(); },
         {"Shotpoints: SP distance interval must be a positive number"}},
        {"20: SP interval infinite", 1,
         [](FakeModel& m) { m.projectValue.shot_points.interval = std::numeric_limits<double>::infinity(); },
         {"Shotpoints: SP distance interval must be a positive number"}},
        {"5: bin length NaN", 0,
         [](FakeModel& m) { m.projectValue.bin_grid.bin_len = std::numeric_limits<double>::quiet_NaN(); },
         {"Binning Grid: Bin Length must be a positive number"}},
        {"21 and 22 but not 23: dithering with range 0", 0,
         [](FakeModel& m) {
             // Three conditions hang on dithering. Output interval 2 and record type 0 are
             // refused, since 1 is needed for both, while a range of 0 passes: only the case with
             // -0.5 below brings the distance message.
             m.projectValue.shot_points.dithering = true;
             m.projectValue.shot_points.output_interval = 2;
             m.projectValue.shot_points.record_type = 0;
             m.projectValue.shot_points.dither_range = 0.0;
         },
         {"Shotpoints: Output SP interval must be 1 for dithering",
          "Shotpoints: Record type must be 'Source' for dithering"}},
        {"23: negative dither range", 0,
         [](FakeModel& m) {
             m.projectValue.shot_points.dithering = true;
             m.projectValue.shot_points.output_interval = 1;
             m.projectValue.shot_points.record_type = 1;
             m.projectValue.shot_points.dither_range = -0.5;
         },
         {"Shotpoints: Dither distance must be a positive number"}},
        {"21 to 23 only when dithering", 0,
         [](FakeModel& m) {
             // Dithering is off by default, so an output interval of 3 and a negative range are
             // both left alone.
             m.projectValue.shot_points.output_interval = 3;
             m.projectValue.shot_points.dither_range = -1.0;
         },
         {}},
        {"24: SP number increment", 1, [](FakeModel& m) { m.projectValue.shot_points.inc = 0.0; },
         {"Shotpoints: SP Number Increment must be a positive number"}},
        {"24: another SP number source", 1,
         [](FakeModel& m) {
             // The increment is looked at only for the default source of shot point numbers. With
             // source 2 even -1 passes, where 0 was refused in the row before.
             m.projectValue.shot_points.num_source = 2;
             m.projectValue.shot_points.inc = -1.0;
         },
         {}},
        {"25 and 26: blank instrument codes", 0,
         [](FakeModel& m) {
             // Source and receiver codes are each tied to their own SPS output, so both outputs
             // are switched on to get both messages. A code counts as blank when it is a space.
             m.projectValue.output.output_sps_s = true;
             m.projectValue.output.output_sps_r = true;
             m.projectValue.shot_points.instrument_code_src = ' ';
             m.projectValue.shot_points.instrument_code_rcvr = ' ';
         },
         {"Shotpoints: Instrument code source required.", "Shotpoints: Instrument code receiver required."}},
        {"25 and 26 only when the SPS file is written", 0,
         [](FakeModel& m) {
             // The SPS outputs are off by default, so the blank codes do not matter here.
             m.projectValue.shot_points.instrument_code_src = ' ';
             m.projectValue.shot_points.instrument_code_rcvr = ' ';
         },
         {}},
        {"27: equal suffixes, 3D", 0, [](FakeModel& m) { m.projectValue.output.sail_line_file_name_suffix = "CMP"; },
         {"Output: You must specify different file name suffixes for sail lines and CMP lines."}},
        {"27: equal suffixes, OBN", 2, [](FakeModel& m) { m.projectValue.output.cmp_line_file_name_suffix = ""; },
         {"Output: You must specify different file name suffixes for sail lines and CMP lines."}},
        {"27: equal suffixes, 3D Segmented", 3,
         [](FakeModel& m) { m.projectValue.output.sail_line_file_name_suffix = "CMP"; },
         {"Output: You must specify different file name suffixes for sail lines and CMP lines."}},
        {"27: equal suffixes, 2D", 1, [](FakeModel& m) { m.projectValue.output.sail_line_file_name_suffix = "CMP"; },
         {}},
        {"27: suffixes differ in letter case", 0,
         [](FakeModel& m) { m.projectValue.output.sail_line_file_name_suffix = "cmp"; }, {}},
    };
    // The suffix rows above depend on the default CMP suffix being "CMP": setting only the sail
    // line suffix to that text makes the two equal. The comparison is exact, so "cmp" counts as
    // different.
    return cases;
}

// Each case on a valid project of its survey type gives exactly its messages.
void expectEach(const std::vector<RuleCase>& cases)
{
    for (const RuleCase& c : cases) {
        // A new model for each row, since breakIt changes it for good. The name is added to the
        // failure text because the rows share one assertion and could not be told apart otherwise.
        FakeModel model = validModel(c.surveyType);
        c.breakIt(model);
        EXPECT_EQ(check(model), c.expected) << c.name;
    }
}

TEST(MarvolenProjectChecker, EachRuleWithItsSectionAndText)
{
    expectEach(ruleCases());
}

TEST(MarvolenProjectChecker, AllRulesInTheirOrder)
{
    // A 3D Segmented project broken in every rule that applies to it, and an
    // OBN project for the OBN rules.
    FakeModel model = validModel(3);
    MarvolenProject& p = model.projectValue;
    // With no CRS problem text set, the absent bin grid is reported beside the unselected CRS;
    // both messages appear in the list below.
    model.binGridCRS = false;
    p.geodetic.selected_crs_code = 0;
    p.geodetic.second_crs_active = true;
    p.output.crs_id_in_file_name = false;
    p.vessel.streamers.clear();
    // Copies the first source's X instead of writing a number, so the separation is 0 whatever the
    // defaults are. It relies on the default vessel having at least two sources.
    p.vessel.sources[1].X = p.vessel.sources[0].X;
    p.geometry.segment_direction_nodes.clear();
    p.geometry.min_segment_gap = 0.0;
    // Manual mode is needed to bring the width rule into play for this type, just as extent_mode 1
    // below is needed for the extents.
    p.bin_grid.bin_wid_calc_mode = 1;
    p.bin_grid.bin_wid = 0.0;
    p.bin_grid.bin_len = 0.0;
    p.bin_grid.i_inc = 0.0;
    p.bin_grid.j_inc = 0.0;
    p.bin_grid.extent_mode = 1;
    p.shot_points.interval = -12.5;
    // Switching dithering on is enough for the messages on output interval and record type:
    // neither field is set here, so the defaults themselves do not fit dithering. Only the
    // negative range has to be added.
    p.shot_points.dithering = true;
    p.shot_points.dither_range = -1.0;
    p.shot_points.inc = 0.0;
    p.shot_points.instrument_code_src = ' ';
    p.shot_points.instrument_code_rcvr = ' ';
    p.output.output_sps_s = true;
    p.output.output_sps_r = true;
    p.output.sail_line_file_name_suffix = "CMP";
    // The order is that of the rules, not of the section names: the second "Geodetic" group comes
    // after "Geometry", because the bin grid is judged there. Sorting or grouping the messages by
    // section would fail this comparison.
    EXPECT_EQ(check(model), (std::vector<std::string>{
                                "General: You must specify a CRS Id when outputting a secondary CRS.",
                                "Geodetic: No survey CRS selected",
                                "Geodetic: You must specify a different short name for the secondary CRS.",
                                "Vessel: Number of streamers must be a positive number",
                                "Vessel: Source separation must be a positive number",
                                "Geometry: Segment direction nodes have not been defined",
                                "Geometry: Minimum segment gap between lines must be a positive number",
                                "Geodetic: bin grid CRS or transformation incomplete",
                                "Binning Grid: Bin Width must be a positive number",
                                "Binning Grid: Bin Length must be a positive number",
                                "Binning Grid: Bin number increment I must be a positive number",
                                "Binning Grid: Bin number increment J must be a positive number",
                                "Binning Grid: Bin grid extents must be positive numbers",
                                "Shotpoints: SP distance interval must be a positive number",
                                "Shotpoints: Output SP interval must be 1 for dithering",
                                "Shotpoints: Record type must be 'Source' for dithering",
                                "Shotpoints: Dither distance must be a positive number",
                                "Shotpoints: SP Number Increment must be a positive number",
                                "Shotpoints: Instrument code source required.",
                                "Shotpoints: Instrument code receiver required.",
                                "Output: You must specify different file name suffixes for sail lines and CMP lines.",
                            }));

    FakeModel obn = validModel(2);
    // Three streamers with no separation would be refused for 3D. The expected list below has no
    // vessel message, so the OBN project also checks that this rule stays out.
    obn.projectValue.vessel.setStreamerDefaults(3, 1, 0, 0.0, 0.0);
    obn.projectValue.obn.source_polygon_mode = 1;
    obn.projectValue.obn.receiver_file_parms.clear();
    obn.binGridTransformation = false;
    EXPECT_EQ(check(obn), (std::vector<std::string>{"Geometry: No survey polygon file",
                                                    "Geodetic: bin grid CRS or transformation incomplete",
                                                    "OBN: No receiver files"}));
}

// Values the setup fields refuse, found in a project (another program or a
// hand edit wrote them): each is named by its key and its value.
TEST(MarvolenProjectChecker, ValuesOutsideTheirDomainsAreRefusedByKeyAndValue)
{
    // The end of the message that several rows share. The rows add it to their own start as they
    // are built, so the table is a local and not a static like the one above.
    const std::string direction = "is out of range: a direction is more than -360 and less than 360 degrees.";
    const std::vector<RuleCase> cases{
        {"direction 400", 0, [](FakeModel& m) { m.projectValue.geometry.line_direction = 400.0; },
         {"Geometry: line_direction: \"400\" " + direction}},
        {"direction -360", 2, [](FakeModel& m) { m.projectValue.geometry.line_direction = -360.0; },
         {"Geometry: line_direction: \"-360\" " + direction}},
        {"direction 359.9 and -359.9 pass", 0,
         [](FakeModel& m) {
             // Just inside the limits on both sides, in two different fields, while exactly -360
             // is refused above. The limits themselves are therefore excluded, for the sail line
             // direction as for the offset bearing.
             m.projectValue.geometry.line_direction = 359.9;
             m.projectValue.survey_offset.bearing = -359.9;
         },
         {}},
        {"no sail-line direction in a curved survey", 4,
         [](FakeModel& m) { m.projectValue.geometry.line_direction = 400.0; }, {}},
        {"circle start direction", 5, [](FakeModel& m) { m.projectValue.geometry.spiral_azimuth = 720.0; },
         {"Geometry: spiral_azimuth: \"720\" " + direction}},
        {"bin grid orientation, manual", 3,
         [](FakeModel& m) {
             m.projectValue.bin_grid.auto_grid_orientation = false;
             // The project keeps this angle in radians while the limit and the message are in
             // degrees: 7.0 x 180 / pi = 401.070456591576, printed with 15 significant digits.
             // Comparing the stored 7.0 directly with 360 would let it pass.
             m.projectValue.bin_grid.orientation = 7.0;  // radians, about 401 degrees
         },
         {"Binning Grid: orientation: \"401.070456591576\" " + direction}},
        {"survey offset bearing", 0, [](FakeModel& m) { m.projectValue.survey_offset.bearing = 400.0; },
         {"Survey Offset: bearing: \"400\" " + direction}},
        {"survey offset range beyond P1/90", 0,
         [](FakeModel& m) { m.projectValue.survey_offset.range = 99999999.0; },
         {"Survey Offset: range: \"99999999\" is out of range: the range is from -9999999.9 to 9999999.9, the "
          "widest easting or northing of the P1/90 and SPS files."}},
        {"survey offset range at the limit", 2,
         [](FakeModel& m) { m.projectValue.survey_offset.range = -9999999.9; }, {}},
        {"62 streamers", 0, [](FakeModel& m) { m.projectValue.vessel.setStreamerDefaults(62, 1, 0, 50.0, 0.0); },
         {"Vessel: StreamerDefinitionCount: \"62\" is out of range: at most 61 streamers, as the P1/90 header "
          "names each by one character (1 to 9, A to Z, a to z)."}},
        {"61 streamers", 3, [](FakeModel& m) { m.projectValue.vessel.setStreamerDefaults(61, 1, 0, 50.0, 0.0); },
         {}},
        {"country code of four digits", 1, [](FakeModel& m) { m.projectValue.info.country_code_numeric = 1234; },
         {"Px Header: country_code_numeric: \"1234\" is out of range: a numeric country code is a whole number "
          "from 0 to 999."}},
        {"negative receiver groups", 0, [](FakeModel& m) { m.projectValue.info.rx_groups_per_shot = -1; },
         {"Px Header: rx_groups_per_shot: \"-1\" is out of range: at most 9999 receiver groups per shot, the four "
          "digits of the P1/90 header."}},
        {"line name with a comma", 0, [](FakeModel& m) { m.projectValue.line_name.name = "NB,"; },
         {"Line Name: name: \"NB,\" holds \",\", which the exchange files cannot carry as typed: a line name takes "
          "printable ASCII characters other than the comma, semicolon, colon, ampersand and double quote."}},
        {"line name with a degree sign", 1, [](FakeModel& m) { m.projectValue.line_name.name = "L\xC2\xB0"; },
         {"Line Name: name: \"L\xC2\xB0\" holds \"\xC2\xB0\", which the exchange files cannot carry as typed: a "
          "line name takes printable ASCII characters other than the comma, semicolon, colon, ampersand and double "
          "quote."}},
        {"line name with blanks, dashes and digits", 0,
         [](FakeModel& m) { m.projectValue.line_name.name = "NB-2024 A_"; }, {}},
    };
    // The rows pair a refused value with an accepted one at the limit where it matters: 62
    // streamers and 61, the latter being 9 digits + 26 capitals + 26 small letters. A value below
    // the lower limit gets the same text as one above the upper, as -1 receiver groups shows.
    expectEach(cases);
}

// The same values read from a project file: the run is refused before it
// starts, and the messages name what the file holds.
TEST(MarvolenProjectChecker, AProjectFileHoldingSuchValuesIsRefused)
{
    ProjectTest::TempFolder temp;
    // The file lies in the temporary folder, which is declared first and therefore outlives the
    // use of the path.
    const std::string file = temp.path("Edited.mvprj");
    FakeModel model = validModel(0);
    model.projectValue.project_file_path = file;
    // Saving a complete valid project first means that the two edits below are the only
    // differences, so any other message would point to the round trip through the file.
    ASSERT_TRUE(MarvolenProjectManager().save(model.projectValue));
    // The edits go through the INI layer and not through the project manager, in the way a hand
    // edit would reach the file.
    App::IniFile ini = ProjectTest::loadIni(file);
    const auto section = [](App::ProjectSection s) { return MarvolenProjectManager::sectionName(s, 1); };
    // Written with ten decimals, yet the message is expected to say "400": it prints the number
    // that was read, not the text of the file.
    ini.writeString(section(App::ProjectSection::Geometry), "line_direction", "400.0000000000");
    ini.writeString(section(App::ProjectSection::LineName), "name", "NB,");
    std::string error;
    ASSERT_TRUE(ini.saveToFile(file, error)) << error;

    MarvolenProject opened;
    // Opening must succeed even with these values. Refusing them is left to the checker, which can
    // then name each one, so a stricter openExisting() would break this test.
    ASSERT_TRUE(MarvolenProjectManager().openExisting(file, opened, error)) << error;
    // Only the project is replaced; the model's bin grid flags and footprint stay as validModel()
    // left them, as they are not taken from the project.
    model.projectValue = opened;
    const std::vector<std::string> errors = check(model);
    // Stops the test unless there are exactly two messages, since the lines below index into the
    // list and would read past its end.
    ASSERT_EQ(errors.size(), 2u);
    // rfind with position 0 can match only at the very start, so the result 0 means "begins with".
    // The long remainder of the message is left to the domain cases above.
    EXPECT_EQ(errors[0].rfind("Geometry: line_direction: \"400\" is out of range", 0), 0u) << errors[0];
    EXPECT_EQ(errors[1].rfind("Line Name: name: \"NB,\" holds \",\"", 0), 0u) << errors[1];
}

// A number typed into a field: blank, unreadable, fractional and out of range
// texts are refused with the field and the text.
TEST(ParmDomains, TypedNumbersAreReadStrictly)
{
    // An empty expected text stands for an accepted number. The domain is held as a pointer to a
    // shared object, as a struct with a reference could not be assigned.
    struct Case {
        const char* text;
        const App::NumberDomain* domain;
        std::string expected;
    };
    // Reading comes before the range: "1e999" does not fit a double and "nan" is no usable number,
    // so both are "not a number" and not "out of range". Blanks around 359.5 are allowed, but
    // blanks alone are refused and quoted as typed. "4.5" fails only because a country code has to
    // be whole. Zero streamers pass here, although the checker refuses them for a 3D project.
    const std::vector<Case> cases{
        {"400", &App::DIRECTION_DOMAIN, "F: \"400\" is out of range: a direction is more than -360 and less than 360 "
                                         "degrees."},
        {" 359.5 ", &App::DIRECTION_DOMAIN, ""},
        {"-0", &App::DIRECTION_DOMAIN, ""},
        {"", &App::DIRECTION_DOMAIN, "F: \"\" is not a number."},
        {"  ", &App::DIRECTION_DOMAIN, "F: \"  \" is not a number."},
        {"abc", &App::COUNTRY_CODE_DOMAIN, "F: \"abc\" is not a number."},
        {"12abc", &App::COUNTRY_CODE_DOMAIN, "F: \"12abc\" is not a number."},
        {"1e999", &App::SURVEY_OFFSET_RANGE_DOMAIN, "F: \"1e999\" is not a number."},
        {"nan", &App::SURVEY_OFFSET_RANGE_DOMAIN, "F: \"nan\" is not a number."},
        {"4.5", &App::COUNTRY_CODE_DOMAIN, "F: \"4.5\" is not a whole number."},
        {"826", &App::COUNTRY_CODE_DOMAIN, ""},
        {"9999999.9", &App::SURVEY_OFFSET_RANGE_DOMAIN, ""},
        {"10000000", &App::SURVEY_OFFSET_RANGE_DOMAIN,
         "F: \"10000000\" is out of range: the range is from -9999999.9 to 9999999.9, the widest easting or "
         "northing of the P1/90 and SPS files."},
        {"100000", &App::STREAMER_COUNT_DOMAIN,
         "F: \"100000\" is out of range: at most 61 streamers, as the P1/90 header names each by one character (1 "
         "to 9, A to Z, a to z)."},
        {"0", &App::STREAMER_COUNT_DOMAIN, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(App::numberRefusal("F", c.text, *c.domain), c.expected) << c.text;
    // Compares addresses, not contents: a field name has to lead to the shared domain object
    // itself. A name without a number domain, such as "name", gives a null pointer, which a caller
    // must test before using it.
    EXPECT_EQ(App::fieldDomain("line_direction"), &App::DIRECTION_DOMAIN);
    EXPECT_EQ(App::fieldDomain("range"), &App::SURVEY_OFFSET_RANGE_DOMAIN);
    EXPECT_EQ(App::fieldDomain("name"), nullptr);
}

TEST(ParmDomains, LineNamesHoldWhatTheExchangeFilesCarry)
{
    // An empty name is accepted, as are blanks inside a name and much punctuation. The five
    // refused marks are absent from the long string; each has its own row below.
    for (const char* name : {"", "NB", "A-1_x", "line 7", "~!#$%()*+./<=>?@[]^`{|}"})
        EXPECT_EQ(App::lineNameRefusal("L", name), "") << name;
    const std::string tail = ", which the exchange files cannot carry as typed: a line name takes printable ASCII "
                             "characters other than the comma, semicolon, colon, ampersand and double quote.";
    struct Case {
        const char* text;
        const char* named;
    };
    // The first character that cannot be carried is named. A tab has no visible form and is given
    // by its code, U+0009. Two bytes that form one UTF-8 character are named together, and the
    // second such character in that row is not mentioned. The lone byte E9 is not valid UTF-8 and
    // is named as a single byte.
    for (const Case& c : std::vector<Case>{{"A,B", "\",\""},
                                           {"A;B", "\";\""},
                                           {"A:B", "\":\""},
                                           {"A&B", "\"&\""},
                                           {"A\"B", "\"\"\""},
                                           {"A\tB", "the control character U+0009"},
                                           {"\xC3\xA9t\xC3\xA9", "\"\xC3\xA9\""},
                                           {"A\xE9", "\"\xE9\""}})
        EXPECT_EQ(App::lineNameRefusal("L", c.text), std::string("L: \"") + c.text + "\" holds " + c.named + tail)
            << c.text;
}

// An SP interval or a bin size that would give more shots or bins than a
// survey can hold is refused before the run, with the count (such a run
// computed for hours: the example perimeter at 0.001 m, or with bins
// 0.0001 m long).
TEST(MarvolenProjectChecker, SurveysTooLargeToComputeAreRefused)
{
    // Here set() gives the size of the survey as well as the spacing that is too fine, and an
    // empty expected list means that the survey may be computed.
    struct Case {
        const char* name;
        int surveyType;
        std::function<void(FakeModel&)> set;
        std::vector<std::string> expected;
    };
    // The example: 8000 m along the lines, 4500 across, lines 50 m apart.
    const App::SurveyFootprint example{8000.0, 4500.0, 50.0, 0.0, 0};
    // Lines and shots both count their two ends: 4500 / 50 + 1 = 91 lines and 8000 / 0.001 + 1 =
    // 8000001 shots, together 728000091. Several lambdas capture example by reference, which holds
    // because the table is used up within this function.
    const Case cases[] = {
        {"the example at 0.001 m", 0, [&](FakeModel& m) { m.footprint = example; m.projectValue.shot_points.interval = 0.001; },
         {"Shotpoints: SP distance interval 0.001 would give about 728000091 shot points (91 lines of 8000001 "
          "across the survey perimeter), more than the 100000000 a survey can hold"}},
        {"bins 0.0001 m long", 0,
         [&](FakeModel& m) {
             // Width runs across the lines and length along them: (4500 / 25 + 1) x (8000 / 0.0001
             // + 1) = 181 x 80000001 = 14480000181. The limit 2147483647 is the largest 32-bit
             // signed integer, so the count has to be worked out in a wider type before it is
             // compared.
             m.footprint = example;
             m.projectValue.bin_grid.bin_wid = 25.0;
             m.projectValue.bin_grid.bin_len = 0.0001;
         },
         {"Binning Grid: Bin size 25 x 0.0001 would give about 14480000181 bins, more than the 2147483647 a survey "
          "can hold"}},
        {"the example as it is", 0,
         [&](FakeModel& m) {
             // The same perimeter with normal bins and the default interval of 12.5 m gives 91 x
             // 641 = 58331 shots, far below the limit.
             m.footprint = example;
             m.projectValue.bin_grid.bin_wid = 25.0;
         },
         {}},
        {"a 200 x 100 km survey, lines 400 m apart, SP every 12.5 m", 3,
         [](FakeModel& m) {
             // A very large survey that must still pass: 251 lines of 16001 shots make 4016251,
             // and 8001 x 32001 bins make 256040001. Lowering either limit below these counts
             // would shut it out.
             m.footprint = {200000.0, 100000.0, 400.0, 0.0, 0};
             m.projectValue.shot_points.interval = 12.5;
             m.projectValue.bin_grid.bin_wid = 12.5;
             m.projectValue.bin_grid.bin_len = 6.25;
         },
         {}},
        {"OBN lines 0.01 m apart", 2,
         [&](FakeModel& m) {
             // Here the line spacing causes the excess, not the interval: 4500 / 0.01 + 1 = 450001
             // lines of 641 shots make 288450641. The message still opens with the interval, and
             // the figures in brackets show the number of lines.
             m.footprint = example;
             m.footprint.lineSeparation = 0.01;
         },
         {"Shotpoints: SP distance interval 12.5 would give about 288450641 shot points (450001 lines of 641 across "
          "the survey perimeter), more than the 100000000 a survey can hold"}},
        {"2D lines of 10000 km at 0.05 m", 1,
         [](FakeModel& m) {
             // For 2D the length is the total of all lines, and each line adds one shot for its
             // end: 1e7 / 0.05 + 20 = 200000020. There is no perimeter, so the message has no
             // bracket with lines and shots.
             m.footprint.lineLength = 1e7;
             m.footprint.lineCount = 20;
             m.projectValue.shot_points.interval = 0.05;
         },
         {"Shotpoints: SP distance interval 0.05 would give about 200000020 shot points, more than the 100000000 a "
          "survey can hold"}},
        {"a circle of 1 km at 0.0005 m", 5,
         [](FakeModel& m) {
             // The circumference gives the count: 2 x pi x 1000 / 0.0005 is about 12566370.6, told
             // as 12566371. Curved surveys have a lower limit, 10000000, so this is refused
             // although a 3D survey of that many shots would pass.
             m.projectValue.geometry.spiral_max_radius = 1000.0;
             m.projectValue.shot_points.interval = 0.0005;
         },
         {"Shotpoints: SP distance interval 0.0005 would give about 12566371 shot points, more than the 10000000 a "
          "survey can hold"}},
        {"a spiral of 5 km, 10 m apart, SP every 25 m", 4,
         [](FakeModel& m) {
             // A spiral out to 5000 m with turns 10 m apart is about pi x 5000 x 5000 / 10 = 7.85
             // million m long, or some 314000 shots at 25 m, well within the limit.
             m.projectValue.geometry.spiral_max_radius = 5000.0;
             m.projectValue.geometry.spiral_spacing = 10.0;
             m.projectValue.shot_points.interval = 25.0;
         },
         {}},
        {"a coil of 2001 turns of 20 km", 6,
         [](FakeModel& m) {
             // Each turn is made a whole number of shots before the turns are multiplied: 2 x pi x
             // 20000 / 25 is about 5026.5, taken as 5027, and 200000 / 100 + 1 = 2001 turns give
             // 10059027. Rounding only the total would give about 10058123 and another text.
             m.projectValue.geometry.spiral_max_radius = 20000.0;
             m.projectValue.geometry.spiral_E1 = 200000.0;
             m.projectValue.geometry.spiral_coil_spacing = 100.0;
             m.projectValue.shot_points.interval = 25.0;
         },
         {"Shotpoints: SP distance interval 25 would give about 10059027 shot points, more than the 10000000 a "
          "survey can hold"}},
    };
    for (const Case& c : cases) {
        FakeModel model = validModel(c.surveyType);
        c.set(model);
        EXPECT_EQ(check(model), c.expected) << c.name;
    }
}

TEST(MarvolenProjectChecker, AddSectionErrorAndChangesNothing)
{
    App::MarvolenProjectChecker checker;
    // The section and the text are joined with ": ", the same form the rules use, so callers can
    // add findings of their own to the list.
    checker.addSectionError("Map", "text");
    EXPECT_EQ(checker.errors(), std::vector<std::string>{"Map: text"});

    // A bare model has its bin grid flags on and no survey CRS, so the check adds a single
    // message.
    FakeModel model;
    const MarvolenProject before = model.projectValue;
    checker.check(model);
    // Compares the whole project with the copy taken before the check, so a checker that filled in
    // or corrected a value would be caught.
    EXPECT_EQ(model.projectValue, before);
    EXPECT_EQ(checker.errors().size(), 2u);  // rule 2 added after the first error
}

}  // namespace

// The estimate a run says before it begins, and the limits above which it
// asks: the example (two sources, one streamer) with every per-shot file on
// and a record per shot, at 25 m and at 1 cm.
TEST(RunEstimate, TheExampleAtOneCentimetreIsAboveTheLimitsWithItsFigures)
{
    MarvolenProject p;
    // Two sources and one streamer give two CMP points per shot, the factor behind the CMP counts
    // below.
    p.vessel.sources = {{1, -25.0, 0.0}, {2, 25.0, 0.0}};
    p.vessel.streamers = {{1, 0, 0.0, 0.0}};
    // Interval 1 writes a record for each shot, so the line files grow in step with the shot
    // count.
    p.shot_points.output_interval = 1;
    OutputParms& out = p.output;
    out.output_sail_lines_p190 = out.output_sail_lines_p111 = out.output_sps_s = out.output_sps_s_gam = true;
    out.output_cmp_lines_p190 = out.output_cmp_lines_p111 = out.output_sps_cmp = true;
    out.output_shapefile_pointM = out.output_shapefile_pointM_cmp = out.output_csv = out.output_dxf = true;
    out.output_kml = true;
    out.kml_point_interval = 1;
    const App::SurveyFootprint example{8000.0, 4500.0, 50.0, 0.0, 0};

    p.shot_points.interval = 25.0;
    const App::RunEstimate small = App::estimateRun(p, example);
    // 4500 / 50 + 1 = 91 lines and 8000 / 25 + 1 = 321 shots on each. Exact comparison of doubles
    // holds here because both sides are small whole numbers.
    EXPECT_EQ(small.shots, 91.0 * 321.0);
    EXPECT_EQ(small.cmpShots, 2.0 * small.shots);
    // What the example writes with every file on: 36 MB.
    EXPECT_NEAR(small.outputBytes, 38.4e6, 1e6);
    EXPECT_EQ(App::describeRunEstimate(small, true),
              "about 29211 shot points (58422 on CMP lines), 2 MB in the project database and 39 MB of output "
              "files");
    // An empty text means the run may start without asking. The third argument says whether files
    // will be written, and with it whether their size counts.
    EXPECT_EQ(App::runLimitProblem(p, small, true, App::RunLimits()), "");
    // The CSV and the DXF take every shot, the point shapefiles their own
    // interval, whatever the output interval of the line files.
    p.shot_points.output_interval = 0;
    // With interval 2 the point shapefiles take half of the shots and CMP points, hence the
    // division by 2 below.
    out.shapefile_output_sp_interval = 2;
    const App::RunEstimate ends = App::estimateRun(p, example);
    // 29211 x 63 bytes for the CSV and DXF plus 87633 / 2 points x 150 bytes make about 8.4 MB,
    // the least these files can take. If they followed the output interval of 0, the estimate
    // would fall below it.
    const double everyShot = small.shots * (35.0 + 28.0) + (small.shots + small.cmpShots) / 2.0 * 150.0;
    EXPECT_GT(ends.outputBytes, everyShot);
    // The allowance above that is about 5.4 MB for the remaining files. Had the shapefiles ignored
    // their interval, they alone would add another 6.6 MB and go past it.
    EXPECT_LT(ends.outputBytes, everyShot + small.shots * 150.0 + 1e6);
    // Both intervals go back to 1, so that the estimate at 1 cm differs from the first one in the
    // shot interval alone.
    p.shot_points.output_interval = 1;
    out.shapefile_output_sp_interval = 1;

    p.shot_points.interval = 0.01;
    // 91 x 800001 = 72800091 shots and twice as many CMP points. With false as the second argument
    // the description leaves out the output files and gives the database alone.
    const App::RunEstimate large = App::estimateRun(p, example);
    EXPECT_EQ(App::describeRunEstimate(large, false),
              "about 72800091 shot points (145600182 on CMP lines), 4.7 GB in the project database");
    EXPECT_EQ(App::runLimitProblem(p, large, true, App::RunLimits()),
              "SP distance interval 0.01 would give about 72800091 shot points and 145600182 CMP points and would "
              "write about 96 GB of files, more than the limits of 20000000 shot points and 20 GB of files a run "
              "takes without asking (settings MaxRunShotPoints and MaxRunOutputGigabytes)");
    // The CMP points alone above the limit: named, and asked about.
    const App::RunEstimate manyCMPLines = [&] {
        // Takes the small estimate and raises only its CMP count to 64.2 million, so 29211 shots
        // stay below the limit of 20 million and the CMP points alone exceed it.
        App::RunEstimate e = small;
        e.cmpShots = 64.2e6;
        return e;
    }();
    // The interval in the text is read from the project, which is still at 0.01, and the counts
    // from the estimate, so the two differ here. Without files the message leaves out their size
    // but still names both limits.
    EXPECT_EQ(App::runLimitProblem(p, manyCMPLines, false, App::RunLimits()),
              "SP distance interval 0.01 would give about 29211 shot points and 64200000 CMP points, more than the "
              "limits of 20000000 shot points and 20 GB of files a run takes without asking (settings "
              "MaxRunShotPoints and MaxRunOutputGigabytes)");
    // Above the files' limit only: no files, no problem of files.
    EXPECT_EQ(App::runLimitProblem(p, large, false, {1e9, 1e9}), "");
    // The two limits are shot points and then bytes. A limit of 1e9 lies above both point counts,
    // so with files on only the 96 GB against 1 GB can cause the message; with files off, just
    // above, nothing does.
    EXPECT_NE(App::runLimitProblem(p, large, true, {1e9, 1e9}).find("96 GB of files"), std::string::npos);
}

// A perimeter of 10 million vertices in the example with every file on: the
// files that list each vertex (both P1/11, the P6/11, the DXF, the Seisintel
// file and the polygon shapefile) take 387 bytes a vertex, as a run of a
// perimeter of 1 million vertices wrote them (65.6 + 65.6 + 62.2 + 131 + 46 +
// 16), and the limits count them; the per-shot files alone stay at 38 MB.
TEST(RunEstimate, ThePerimetersVerticesCountInTheFilesAndTheLimits)
{
    MarvolenProject p;
    p.vessel.sources = {{1, -25.0, 0.0}, {2, 25.0, 0.0}};
    p.vessel.streamers = {{1, 0, 0.0, 0.0}};
    p.shot_points.output_interval = 1;
    p.shot_points.interval = 25.0;
    // The DXF lists the perimeter only when this map layer is on, so the per-vertex figures below
    // need it as well as output_dxf.
    p.map.layer_polygon = true;
    OutputParms& out = p.output;
    out.output_sail_lines_p190 = out.output_sail_lines_p111 = out.output_sps_s = out.output_sps_s_gam = true;
    out.output_cmp_lines_p190 = out.output_cmp_lines_p111 = out.output_sps_cmp = true;
    out.output_shapefile_pointM = out.output_shapefile_pointM_cmp = out.output_csv = out.output_dxf = true;
    const App::SurveyFootprint example{8000.0, 4500.0, 50.0, 0.0, 0};
    // Differs from the example in the vertex count alone, which leaves the shots unchanged and
    // lets a subtraction show what the vertices cost.
    App::SurveyFootprint dense = example;
    dense.perimeterVertices = 10e6;

    // No file lists the perimeter but the P1/11 and the DXF yet.
    out.output_bin_definition_p611 = false;
    // Serves as the baseline. The difference to the dense perimeter is 263 bytes a vertex, 2.63 GB
    // for 10 million, and a tolerance of 1 byte leaves room only for rounding.
    const double perShot = App::estimateRun(p, example).outputBytes;
    EXPECT_NEAR(App::estimateRun(p, dense).outputBytes - perShot, 10e6 * (66.0 + 66.0 + 131.0), 1.0);
    // Switches on the three remaining files that list vertices, which raises the cost from 263 to
    // 387 bytes a vertex, 124 more.
    out.output_bin_definition_p611 = out.output_seisintel = out.output_shapefile_survey_polygon = true;
    const App::RunEstimate estimate = App::estimateRun(p, dense);
    EXPECT_EQ(estimate.perimeterVertices, 10e6);
    EXPECT_NEAR(estimate.perimeterBytes, 10e6 * 387.0, 1.0);
    // The baseline is worked out again and not taken from perShot, because the flags have changed
    // since. The vertex bytes are part of the output total, not a figure beside it.
    EXPECT_NEAR(estimate.outputBytes, App::estimateRun(p, example).outputBytes + estimate.perimeterBytes, 1.0);
    EXPECT_EQ(App::describeRunEstimate(estimate, true),
              "about 29211 shot points (58422 on CMP lines), 2 MB in the project database and 3.9 GB of output "
              "files, 3.9 GB of them for 10000000 perimeter vertices");
    // The limit is set to 2 GB so that the 3.9 GB exceed it while the shots stay far below theirs.
    // The 58422 CMP points are under the limit too, and the text does not mention them.
    EXPECT_EQ(App::runLimitProblem(p, estimate, true, {20e6, 2e9}),
              "SP distance interval 25 would give about 29211 shot points and would write about 3.9 GB of files, "
              "3.9 GB of them for 10000000 perimeter vertices, more than the limits of 20000000 shot points and "
              "2 GB of files a run takes without asking (settings MaxRunShotPoints and MaxRunOutputGigabytes)");
    // The same estimate passes under the default limit of 20 GB, so the vertices count towards the
    // limit but do not bring a question by themselves.
    EXPECT_EQ(App::runLimitProblem(p, estimate, true, App::RunLimits()), "");
    // Without the DXF's perimeter layer the drawing lists no vertex.
    p.map.layer_polygon = false;
    // The DXF's 131 bytes drop out, although output_dxf is still on, which leaves 256 a vertex.
    EXPECT_NEAR(App::estimateRun(p, dense).perimeterBytes, 10e6 * (387.0 - 131.0), 1.0);
    // A handful of vertices leaves the text as it was.
    dense.perimeterVertices = 5;
    // Five vertices come to 1280 bytes, too little to be worth a mention, so the description must
    // not contain the word at all.
    EXPECT_EQ(App::describeRunEstimate(App::estimateRun(p, dense), true).find("vertices"), std::string::npos);
}
