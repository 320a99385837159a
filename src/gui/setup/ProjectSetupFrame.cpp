/*
 * Builds the tabbed project setup form and keeps its controls and the project in step. Two static
 * tables, bindings() and checkBindings(), describe many of the controls: each row gets a mediator
 * or a check box, loading and saving walk the rows in the same order, and connectHandlers wires
 * the user's changes. loadFromProject fills the form, while updateControls writes it back and then
 * refreshes the controls that depend on other values. While suppressNotifications_ is set,
 * notifyChange and updateControls do nothing, so filling the form neither reports changes nor
 * starts a nested pass.
 */
#include "gui/setup/ProjectSetupFrame.h"

#include "foundation/AngleConstants.h"
#include "foundation/NumberFormat.h"
#include "foundation/NumericUtils.h"
#include "foundation/StringUtils.h"
#include "gui/common/AdvStringGridMediator.h"
#include "gui/common/ComboMediators.h"
#include "gui/common/ControlAccessors.h"
#include "gui/common/FormColumns.h"
#include "gui/common/FormPlacement.h"
#include "gui/common/MessageDialogs.h"
#include "gui/common/MultiRowTabWidget.h"
#include "gui/crs/MultiCRSSelectionFrame.h"
#include "gui/setup/ProjectSetupFrameObserver.h"
#include "gui/setup/ProjectSetupGeometryFrame.h"
#include "gui/setup/ProjectSetupGeometryWidgets.h"
#include "gui/setup/ProjectSetupTAdvEditMediator.h"
#include "project/ProjectEnums.h"
#include "commondata/CommonModuleData.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>

namespace Gui {
namespace {

using M = ProjectSetupTAdvEditMediator;
using P = MarvolenProject;
using R = BindingRule;
using H = BindingHandler;

// Row makers of the binding tables.
SetupBinding edit(const char* control, unsigned valueKind, int changeKind, const char* key, R rule = R::Plain)
{
    // Common part of an edit row. The makers below add one field accessor, and which accessor is
    // set decides how the text is converted. The control name must equal the object name of a line
    // edit on one of the pages, since bindControls finds the box by it.
    SetupBinding b;
    b.control = control;
    b.valueKind = valueKind;
    b.changeKind = changeKind;
    b.key = key;
    b.rule = rule;
    return b;
}

// The accessor returns the address of a double inside the project it is given. If saveWhen is set
// and returns false, saveBindings leaves the stored number alone, so it survives a mode in which
// the box does not apply.
SetupBinding editNumber(const char* control, unsigned valueKind, int changeKind, const char* key,
                        double* (*field)(P&), R rule = R::Plain, bool (*saveWhen)(const P&) = nullptr)
{
    SetupBinding b = edit(control, valueKind, changeKind, key, rule);
    b.number = field;
    b.saveWhen = saveWhen;
    return b;
}

// Some integer fields sit behind boxes that accept decimals. R::Truncate reads such a text as a
// number and cuts the fraction, while R::Plain takes the mediator's getInt.
SetupBinding editInteger(const char* control, unsigned valueKind, int changeKind, const char* key,
                         std::int32_t* (*field)(P&), R rule = R::Plain)
{
    SetupBinding b = edit(control, valueKind, changeKind, key, rule);
    b.integer = field;
    return b;
}

// Texts are loaded as stored but trimmed on saving, so blanks around a stored text are gone after
// the first save.
SetupBinding editText(const char* control, int changeKind, const char* key, std::string* (*field)(P&))
{
    SetupBinding b = edit(control, M::Text, changeKind, key);
    b.text = field;
    return b;
}

// The project holds a single char here: loading shows it as a text of length one, and saving
// reduces the typed text through Utils::firstChar.
SetupBinding editChar(const char* control, int changeKind, const char* key, char* (*field)(P&))
{
    SetupBinding b = edit(control, M::Text, changeKind, key, R::FirstChar);
    b.character = field;
    return b;
}

// Under R::ByTag the chosen item's tag is stored, and the first item's tag is saved when nothing
// is selected, so tags must not be negative. Under R::ByIndex the position itself is stored, so
// inserting or reordering items changes what existing projects mean.
SetupBinding choice(const char* control, int changeKind, H handler, const char* key, R rule,
                    std::vector<ChoiceItem> items, std::int32_t* (*field)(P&))
{
    SetupBinding b;
    b.control = control;
    b.choice = true;
    b.changeKind = changeKind;
    b.key = key;
    b.rule = rule;
    b.handler = handler;
    b.items = std::move(items);
    b.integer = field;
    return b;
}

// A two-way choice over a bool. No integer accessor is given; loading and saving test flag first,
// and the rule only tells which position means true. A true iaxis_inline selects "Along Line" at
// position 1, and a true dmm selects "DM.mmmm" at position 0.
SetupBinding choiceFlag(const char* control, int changeKind, H handler, const char* key, R rule,
                        std::vector<ChoiceItem> items, bool* (*field)(P&))
{
    SetupBinding b = choice(control, changeKind, handler, key, rule, std::move(items), nullptr);
    b.flag = field;
    return b;
}

// The choices of an enumerated parameter: its table's labels and numbers.
template <class E>
std::vector<ChoiceItem> choicesOf(App::EnumTable<E> table)
{
    // The stored number becomes the item's tag. Rows with R::ByIndex ignore the tag and use the
    // position, so an enumeration table used there must be numbered 0, 1, 2 and so on in its
    // listed order.
    std::vector<ChoiceItem> items;
    for (const App::EnumEntry<E>& entry : table)
        items.push_back({entry.choiceLabel(), App::stored(entry.value)});
    return items;
}

}  // namespace

// Makes the accessor of one project field. The lambda captures nothing, so it converts to the
// plain function pointer the row makers expect, and the type must match exactly: the address of an
// integer field given to editNumber does not compile.
#define FIELD(path) [](P& p) { return &p.path; }

// Row order is a contract: edits_ and combos_ are filled from these rows and later walked beside
// them without comparing names. A new row needs a control of the same name on one of the pages. A
// choice with H::Special gets no generic connection and needs its own in connectHandlers.
const std::vector<SetupBinding>& TProjectSetupFrame::bindings()
{
    // Built on the first call and kept until the program ends, so references to its rows stay
    // valid for every frame created later.
    static const std::vector<SetupBinding> table = [] {
        std::vector<SetupBinding> t{
            // General.
            choice("ProjectSurveyType", ChangeKind::Structure, H::Special, "survey_type", R::ByTag,
                   choicesOf(App::kSurveyTypes), FIELD(general.survey_type)),
            editText("VersionDescription", ChangeKind::Texts, "version_description", FIELD(general.version_description)),
            editText("OutputRootFileName", ChangeKind::Texts, "root_file_name", FIELD(output.root_file_name)),

            // Bin Grid.
            choice("BinGridDefinitionSourceMode", ChangeKind::Preplot, H::UpdateReport, "definition_source", R::ByIndex,
                   choicesOf(App::kAutoManual), FIELD(bin_grid.definition_source)),
            choice("BinGridOriginCoordsType", ChangeKind::Preplot, H::UpdateReport, "origin_coords_type", R::ByIndex,
                   choicesOf(App::kCoordSystemTypes), FIELD(bin_grid.origin_coords_type)),
            editNumber("BinGridOriginEasting", M::SignedFloat, ChangeKind::Preplot, "origin_E", FIELD(bin_grid.origin_E),
                       R::Origin),
            editNumber("BinGridOriginNorthing", M::SignedFloat, ChangeKind::Preplot, "origin_N",
                       FIELD(bin_grid.origin_N), R::Origin),
            choice("BinGridTransMethod", ChangeKind::Preplot, H::Report, "method", R::ByIndex,
                   choicesOf(App::kBinGridMethods), FIELD(bin_grid.method)),
            choice("BinGridPolygonAlignment", ChangeKind::Preplot, H::UpdateReport, "polygon_alignment", R::ByIndex,
                   choicesOf(App::kBinAlignments), FIELD(bin_grid.polygon_alignment)),
            choice("BinGridTargetAlignment", ChangeKind::Preplot, H::Report, "target_alignment", R::ByIndex,
                   choicesOf(App::kBinAlignments), FIELD(bin_grid.target_alignment)),
            choiceFlag("BinGridIAxisDir", ChangeKind::Preplot, H::Report, "iaxis_inline", R::IndexIsOne,
                       {{"Across Line", 0}, {"Along Line", 1}}, FIELD(bin_grid.iaxis_inline)),
            choice("BinGridExtent", ChangeKind::Preplot, H::UpdateReport, "extent_mode", R::ByIndex,
                   choicesOf(App::kAutoManual), FIELD(bin_grid.extent_mode)),
            editNumber("BinGridExtentIMax", M::SignedFloat, ChangeKind::Preplot, "i_max", FIELD(bin_grid.i_max),
                       R::Plain, [](const P& p) { return p.bin_grid.extentMode() == App::AutoManual::Manual; }),
            editNumber("BinGridExtentJMax", M::SignedFloat, ChangeKind::Preplot, "j_max", FIELD(bin_grid.j_max),
                       R::Plain, [](const P& p) { return p.bin_grid.extentMode() == App::AutoManual::Manual; }),
            choiceFlag("BinGridOrientationMode", ChangeKind::Preplot, H::UpdateReport, "auto_grid_orientation",
                       R::IndexIsZero, choicesOf(App::kAutoManual), FIELD(bin_grid.auto_grid_orientation)),
            editNumber("BinGridOrientation", M::SignedFloat, ChangeKind::Preplot, "orientation",
                       FIELD(bin_grid.orientation), R::Degrees),
            choice("BinGridBinOrigin", ChangeKind::Preplot, H::UpdateReport, "origin_location", R::ByIndex,
                   choicesOf(App::kBinGridOriginLocations), FIELD(bin_grid.origin_location)),
            editNumber("BinGridBinOriginI", M::SignedFloat, ChangeKind::Preplot, "i_0", FIELD(bin_grid.i_0)),
            editNumber("BinGridBinOriginJ", M::SignedFloat, ChangeKind::Preplot, "j_0", FIELD(bin_grid.j_0)),
            editNumber("BinGridBinIncrementI", M::UnsignedFloat, ChangeKind::Preplot, "i_inc", FIELD(bin_grid.i_inc)),
            editNumber("BinGridBinIncrementJ", M::UnsignedFloat, ChangeKind::Preplot, "j_inc", FIELD(bin_grid.j_inc)),
            editInteger("BinGridBinOffsetI", M::SignedFloat, ChangeKind::Preplot, "i_offset", FIELD(bin_grid.i_offset),
                        R::Truncate),
            editInteger("BinGridBinOffsetJ", M::SignedFloat, ChangeKind::Preplot, "j_offset", FIELD(bin_grid.j_offset),
                        R::Truncate),
            editNumber("BinGridBinLength", M::UnsignedFloat, ChangeKind::Preplot, "bin_len", FIELD(bin_grid.bin_len)),
            choice("BinGridBinWidthMode", ChangeKind::Preplot, H::UpdateReport, "bin_wid_calc_mode", R::ByIndex,
                   choicesOf(App::kAutoManual), FIELD(bin_grid.bin_wid_calc_mode)),
            editNumber("BinGridBinWidth", M::UnsignedFloat, ChangeKind::Preplot, "bin_wid", FIELD(bin_grid.bin_wid),
                       R::Plain,
                       [](const P& p) { return p.binWidthMode() == App::AutoManual::Manual; }),

            // Vessel.
            editInteger("VesselNumSources", M::UnsignedInt, ChangeKind::Preplot, "dflt_num_sources",
                        FIELD(vessel.dflt_num_sources)),
            editInteger("VesselSourceStartId", M::UnsignedInt, ChangeKind::None, "dflt_source_start_id",
                        FIELD(vessel.dflt_source_start_id)),
            editInteger("VesselSourceSep", M::UnsignedFloat, ChangeKind::None, "dflt_source_sep",
                        FIELD(vessel.dflt_source_sep), R::Truncate),
            editNumber("VesselSourceYOffset", M::SignedFloat, ChangeKind::None, "dflt_source_Y_offset",
                       FIELD(vessel.dflt_source_Y_offset)),
            editInteger("VesselNumStreamers", M::UnsignedInt, ChangeKind::Preplot, "dflt_num_streamers",
                        FIELD(vessel.dflt_num_streamers)),
            editInteger("VesselStreamerStartId", M::UnsignedInt, ChangeKind::None, "dflt_streamer_start_id",
                        FIELD(vessel.dflt_streamer_start_id)),
            editNumber("VesselStreamerSep", M::UnsignedFloat, ChangeKind::None, "streamer_sep",
                       FIELD(vessel.streamer_sep)),
            editNumber("VesselStreamerYOffset", M::SignedFloat, ChangeKind::None, "dflt_streamer_Y_offset",
                       FIELD(vessel.dflt_streamer_Y_offset)),
            editInteger("VesselStreamerNumRx", M::UnsignedInt, ChangeKind::None, "dflt_num_rx_per_streamer",
                        FIELD(vessel.dflt_num_rx_per_streamer), R::Truncate),
            editNumber("VesselStreamerRxInterval", M::UnsignedFloat, ChangeKind::None, "rx_interval",
                       FIELD(vessel.rx_interval)),
            editInteger("VesselId", M::UnsignedInt, ChangeKind::Texts, "id", FIELD(vessel.id)),

            // Shotpoints.
            editChar("ShotPointInstrCodeSrc", ChangeKind::Preplot, "instrument_code_src",
                     FIELD(shot_points.instrument_code_src)),
            editChar("ShotPointInstrCodeRx", ChangeKind::Preplot, "instrument_code_rcvr",
                     FIELD(shot_points.instrument_code_rcvr)),
            editInteger("ShotPointSeismicDatumCode", M::UnsignedInt, ChangeKind::Display, "seismic_datum_code",
                        FIELD(shot_points.seismic_datum_code)),
            editInteger("ShotPointRuninSP", M::UnsignedFloat, ChangeKind::Preplot, "run_in", FIELD(shot_points.run_in)),
            editInteger("ShotPointRunoutSP", M::UnsignedFloat, ChangeKind::Preplot, "run_out",
                        FIELD(shot_points.run_out)),
            editNumber("ShotPointDitherRange", M::UnsignedFloat, ChangeKind::Preplot, "dither_range",
                       FIELD(shot_points.dither_range)),
            choice("ShotPointNumberSource", ChangeKind::Preplot, H::UpdateReport, "num_source", R::ByTag,
                   choicesOf(App::kShotPointNumberSources), FIELD(shot_points.num_source)),
            editNumber("ShotPointFirstSP", M::UnsignedFloat, ChangeKind::Preplot, "first_num",
                       FIELD(shot_points.first_num)),
            editNumber("ShotPointInc", M::SignedFloat, ChangeKind::Preplot, "inc", FIELD(shot_points.inc)),
            choice("ShotPointDistanceMode", ChangeKind::Preplot, H::Report, "distance_mode", R::ByTag,
                   choicesOf(App::kDistanceModes), FIELD(shot_points.distance_mode)),
            editNumber("ShotPointInterval", M::UnsignedFloat, ChangeKind::Preplot, "interval",
                       FIELD(shot_points.interval)),
            editInteger("ShotPointOutputInterval", M::UnsignedInt, ChangeKind::Preplot, "output_interval",
                        FIELD(shot_points.output_interval)),
            choice("ShotPointNDP", ChangeKind::Preplot, H::Report, "ndp", R::ByTag,
                   {{"0", 0}, {"1", 1}, {"2", 2}, {"3", 3}}, FIELD(shot_points.ndp)),
            choice("ShotPointRecord", ChangeKind::Preplot, H::Special, "record_type", R::ByTag,
                   choicesOf(App::kRecordTypes), FIELD(shot_points.record_type)),
            choice("ShotPointShootingPoint", ChangeKind::Texts, H::Report, "shooting_point", R::ByTag,
                   choicesOf(App::kShootingPoints), FIELD(shot_points.shooting_point)),
            editInteger("ShotPointMaxSPs", M::UnsignedInt, ChangeKind::Preplot, "max_sps_per_line",
                        FIELD(shot_points.max_sps_per_line)),

            // Survey Offset: the bearing in degrees as typed.
            editNumber("SurveyOffsetRange", M::SignedFloat, ChangeKind::InputFiles, "range",
                       FIELD(survey_offset.range)),
            editNumber("SurveyOffsetBearing", M::SignedFloat, ChangeKind::InputFiles, "bearing",
                       FIELD(survey_offset.bearing)),

            // Line Naming.
            editText("LineName", ChangeKind::Preplot, "name", FIELD(line_name.name)),
            choice("LineNameNamePos", ChangeKind::Preplot, H::Report, "pos", R::ByIndex,
                   choicesOf(App::kLineNamePositions), FIELD(line_name.pos)),
            choice("LineNameNumberingMode", ChangeKind::Preplot, H::UpdateReport, "numbering_mode", R::ByTag,
                   choicesOf(App::kLineNumberingModes), FIELD(line_name.numbering_mode)),
            choice("LineNameCMPForLineNum", ChangeKind::Preplot, H::Report, "cmp_for_line_numbering", R::ByIndex,
                   choicesOf(App::kCMPForLineNumbering), FIELD(line_name.cmp_for_line_numbering)),
            editNumber("LineNameFirstNum", M::UnsignedFloat, ChangeKind::Preplot, "first_sail_line_number",
                       FIELD(line_name.first_sail_line_number)),
            editNumber("LineNameNumInc", M::SignedFloat, ChangeKind::Preplot, "sail_line_number_increment",
                       FIELD(line_name.sail_line_number_increment)),

            // Output.
            choice("OutputSailLinesP111FormatVersion", ChangeKind::None, H::None,
                   "output_sail_lines_p111_format_version", R::ByTag, choicesOf(App::kFormatVersions),
                   FIELD(output.output_sail_lines_p111_format_version)),
            editText("OutputSailLineSuffix", ChangeKind::Texts, "sail_line_file_name_suffix",
                     FIELD(output.sail_line_file_name_suffix)),
            choice("OutputCMPLinesP111FormatVersion", ChangeKind::None, H::None, "output_cmp_lines_p111_format_version",
                   R::ByTag, choicesOf(App::kFormatVersions), FIELD(output.output_cmp_lines_p111_format_version)),
            editText("OutputCMPLineSuffix", ChangeKind::Texts, "cmp_line_file_name_suffix",
                     FIELD(output.cmp_line_file_name_suffix)),
            choice("OutputFileSPSFormat", ChangeKind::None, H::None, "sps_format_revision", R::ByIndex,
                   choicesOf(App::kSPSFormatRevisions), FIELD(output.sps_format_revision)),
            choice("OutputBinDefinitionP611FormatVersion", ChangeKind::None, H::None,
                   "output_bin_definition_p611_format_version", R::ByTag, choicesOf(App::kFormatVersions),
                   FIELD(output.output_bin_definition_p611_format_version)),
            choiceFlag("OutputDegreeFormat", ChangeKind::Texts, H::Report, "dmm", R::IndexIsZero,
                       {{"DM.mmmm", 0}, {"DMS.ssss", 1}}, FIELD(output.dmm)),
            editText("OutputLogo1Path", ChangeKind::Texts, "logo_file_path_1", FIELD(output.logo_file_path_1)),
            editText("OutputLogo2Path", ChangeKind::Texts, "logo_file_path_2", FIELD(output.logo_file_path_2)),
            editText("OutputReportHeader", ChangeKind::Texts, "report_header", FIELD(output.report_header)),
            editInteger("OutputShapefilePointInterval", M::UnsignedInt, ChangeKind::Texts,
                        "shapefile_output_sp_interval", FIELD(output.shapefile_output_sp_interval)),
            editInteger("OutputShapefilePointLabelInterval", M::UnsignedInt, ChangeKind::Texts,
                        "shapefile_output_label_interval", FIELD(output.shapefile_output_label_interval)),
            editInteger("OutputKMLPointInterval", M::UnsignedInt, ChangeKind::Texts, "kml_point_interval",
                        FIELD(output.kml_point_interval)),

            // Map.
            choice("MapPaperSize", ChangeKind::Texts, H::Report, "paper_size", R::ByTag,
                   choicesOf(App::kPaperSizes), FIELD(map.paper_size)),
            choice("MapInfoPos", ChangeKind::Texts, H::Report, "info_pos", R::ByTag,
                   choicesOf(App::kInfoPanelPositions), FIELD(map.info_pos)),
            editNumber("MapGridSpacing", M::UnsignedFloat, ChangeKind::Texts, "grid_spacing", FIELD(map.grid_spacing)),
            editNumber("MapSPInterval", M::UnsignedInt, ChangeKind::Texts, "sp_interval", FIELD(map.sp_interval)),
            editInteger("MapTickInterval", M::UnsignedInt, ChangeKind::Texts, "tick_interval", FIELD(map.tick_interval)),
            editInteger("MapSize", M::UnsignedFloat, ChangeKind::Texts, "size", FIELD(map.size)),
            editNumber("MapMarginTop", M::UnsignedFloat, ChangeKind::Texts, "t_margin", FIELD(map.t_margin)),
            editNumber("MapMarginBottom", M::UnsignedFloat, ChangeKind::Texts, "b_margin", FIELD(map.b_margin)),
            editNumber("MapMarginLeft", M::UnsignedFloat, ChangeKind::Texts, "l_margin", FIELD(map.l_margin)),
            editNumber("MapMarginRight", M::UnsignedFloat, ChangeKind::Texts, "r_margin", FIELD(map.r_margin)),
            choice("CoastlinesResolution", ChangeKind::Display, H::Report, "coastline_resolution", R::ByTag,
                   choicesOf(App::kCoastlineResolutions), FIELD(map.coastline_resolution)),
            choice("CoastlinesLimit", ChangeKind::Display, H::Special, "coastline_limits_mode", R::ByTag,
                   choicesOf(App::kAutoManual), FIELD(map.coastline_limits_mode)),
            editNumber("CoastlinesLimitMaxLat", M::SignedFloat, ChangeKind::Display, "coastline_limit_max_lat",
                       FIELD(map.coastline_limits.Nmax)),
            editNumber("CoastlinesLimitMinLat", M::SignedFloat, ChangeKind::Display, "coastline_limit_min_lat",
                       FIELD(map.coastline_limits.Nmin)),
            editNumber("CoastlinesLimitMinLon", M::SignedFloat, ChangeKind::Display, "coastline_limit_min_lon",
                       FIELD(map.coastline_limits.Emin)),
            editNumber("CoastlinesLimitMaxLon", M::SignedFloat, ChangeKind::Display, "coastline_limit_max_lon",
                       FIELD(map.coastline_limits.Emax)),
            editInteger("CoastlinesAutoBorder", M::UnsignedFloat, ChangeKind::Display,
                        "coastlines_auto_limit_border_deg", FIELD(map.coastlines_auto_limit_border_deg), R::Truncate),
        };
        return t;
    }();
    return table;
}

// A bool needs no conversion, so a row holds just the control, its key, the field and what a click
// does. Box i of checks_ belongs to row i here, in loading as in saving; the constructor creates
// the boxes in this order.
const std::vector<SetupCheckBinding>& TProjectSetupFrame::checkBindings()
{
    using K = SetupCheckBinding;
    constexpr int k2 = ChangeKind::Preplot;
    constexpr int k6 = ChangeKind::Texts;
    // Rows with H::None report nothing when clicked, and their state reaches the project at the
    // next save. Some boxes are also looked up by name elsewhere, such as OutputSPS_NodeR in
    // updateControls, so a row cannot be dropped or renamed on its own.
    static const std::vector<SetupCheckBinding> table{
        K{"Base4D", "is_4d_base", FIELD(general.is_4d_base), k2, H::UpdateReport},
        K{"ProjectMultiuser", "multiuser", FIELD(multiuser), ChangeKind::Multiuser, H::Special},
        K{"CRSIdInFileName", "crs_id_in_file_name", FIELD(output.crs_id_in_file_name), k6, H::Report},
        K{"ShotPointApplySeismicDatumCode", "apply_seismic_datum_code", FIELD(shot_points.apply_seismic_datum_code),
          k2, H::UpdateReport},
        K{"ShotPointDithering", "dithering", FIELD(shot_points.dithering), k2, H::UpdateReport},
        K{"ShotPointAlignSP", "align_sps", FIELD(shot_points.align_sps), k2, H::UpdateReport},
        K{"SurveyOffsetApplyToSurveyPolygon", "apply_to_survey_polygon", FIELD(survey_offset.apply_to_survey_polygon),
          ChangeKind::InputFiles, H::Report},
        K{"SurveyOffsetApplyToExclusionPolygon", "apply_to_exclusion_polygon",
          FIELD(survey_offset.apply_to_exclusion_polygon), ChangeKind::InputFiles, H::Report},
        K{"LineNameIncludeDir", "include_dir_in_linename", FIELD(line_name.include_dir_in_linename), k2, H::Report},
        K{"OutputMasterWrite", "output_master_write", FIELD(output.output_master_write), k6, H::None},
        K{"OutputClearOutputDir", "clear_output_dir", FIELD(output.clear_output_dir), k6, H::None},
        K{"OutputSailLinesP190", "output_sail_lines_p190", FIELD(output.output_sail_lines_p190), k6, H::ReportUpdate},
        K{"OutputSailLinesP111", "output_sail_lines_p111", FIELD(output.output_sail_lines_p111), k6, H::Report},
        K{"OutputP190OBNReceiverPolygon", "output_p190_rx_poly", FIELD(output.output_p190_rx_poly), k6, H::Report},
        K{"OutputP190OBNSourcePolygon", "output_p190_src_poly", FIELD(output.output_p190_src_poly), k6, H::Report},
        K{"OutputCMPLinesP190", "output_cmp_lines_p190", FIELD(output.output_cmp_lines_p190), k6, H::Report},
        K{"OutputCMPLinesP111", "output_cmp_lines_p111", FIELD(output.output_cmp_lines_p111), k6, H::Report},
        K{"OutputSPS_CMP", "output_sps_cmp", FIELD(output.output_sps_cmp), k6, H::Report},
        K{"OutputLineLengthP190", "output_line_length_p190", FIELD(output.output_line_length_p190), k6, H::Special},
        K{"OutputFeatherP190", "output_feather_p190", FIELD(output.output_feather_p190), k6, H::Special},
        K{"OutputSPS_S", "output_sps_s", FIELD(output.output_sps_s), k6, H::Report},
        K{"OutputSPS_R", "output_sps_r", FIELD(output.output_sps_r), k6, H::Report},
        K{"OutputSPS_NodeR", "output_sps_node_r", FIELD(output.output_sps_node_r), k6, H::None},
        K{"OutputSPS_PolyR", "output_sps_poly_r", FIELD(output.output_sps_poly_r), k6, H::None},
        K{"OutputSPS_S_GAM", "output_sps_s_gam", FIELD(output.output_sps_s_gam), k6, H::Report},
        K{"OutputBinDefinitionP698", "output_bin_definition_p698", FIELD(output.output_bin_definition_p698), k6,
          H::Report},
        K{"OutputBinDefinitionP611", "output_bin_definition_p611", FIELD(output.output_bin_definition_p611), k6,
          H::Report},
        K{"OutputPDFReport", "output_report_pdf", FIELD(output.output_report_pdf), k6, H::Report},
        K{"OutputTextReport", "output_report_txt", FIELD(output.output_report_txt), k6, H::Report},
        K{"OutputShapefilePolyline", "output_shapefile_polylineM", FIELD(output.output_shapefile_polylineM), k6,
          H::UpdateReport},
        K{"OutputShapefilePolylineCMP", "output_shapefile_polylineM_cmp", FIELD(output.output_shapefile_polylineM_cmp),
          k6, H::UpdateReport},
        K{"OutputShapefilePolylineLegsSeparate", "legs_as_separate_lines_in_polylineM",
          FIELD(output.legs_as_separate_lines_in_polylineM), k6, H::Report},
        K{"OutputShapefilePoint", "output_shapefile_pointM", FIELD(output.output_shapefile_pointM), k6,
          H::UpdateReport},
        K{"OutputShapefilePointCMP", "output_shapefile_pointM_cmp", FIELD(output.output_shapefile_pointM_cmp), k6,
          H::UpdateReport},
        K{"OutputShapefileSurveyPolygon", "output_shapefile_survey_polygon",
          FIELD(output.output_shapefile_survey_polygon), k6, H::Report},
        K{"OutputShapefileFFPolygon", "output_shapefile_ff_polygon", FIELD(output.output_shapefile_ff_polygon), k6,
          H::Report},
        K{"OutputShapefileOBNSourcePolygon", "output_shapefile_obn_src_polygon",
          FIELD(output.output_shapefile_obn_src_polygon), k6, H::Report},
        K{"OutputShapefileOBNReceiverPolygon", "output_shapefile_obn_rx_polygon",
          FIELD(output.output_shapefile_obn_rx_polygon), k6, H::Report},
        K{"OutputShapefileOBNNodes", "output_shapefile_obn_nodes", FIELD(output.output_shapefile_obn_nodes), k6,
          H::Report},
        K{"OutputKML", "output_kml", FIELD(output.output_kml), k6, H::UpdateReport},
        K{"OutputKMLZip", "kml_zip", FIELD(output.kml_zip), k6, H::Report},
        K{"OutputSeisintel", "output_seisintel", FIELD(output.output_seisintel), k6, H::Report},
        K{"OutputCSV", "output_csv", FIELD(output.output_csv), k6, H::Report},
        K{"OutputDXF", "output_dxf", FIELD(output.output_dxf), k6, H::UpdateReport},
        K{"OutputMapPDF", "output_map_pdf", FIELD(output.output_map_pdf), k6, H::UpdateReport},
        K{"MapLayerSailLines", "layer_sail_lines", FIELD(map.layer_sail_lines), k6, H::UpdateReport},
        K{"SeparateSailLines", "separate_sail_lines", FIELD(map.separate_sail_lines), k6, H::Report},
        K{"SeparateSailLineShots", "separate_sail_line_shots", FIELD(map.separate_sail_line_shots), k6, H::None},
        K{"MapLayerCMPLines", "layer_cmp_lines", FIELD(map.layer_cmp_lines), k6, H::Report},
        K{"MapLayerOBNNodes", "layer_obn", FIELD(map.layer_obn), k6, H::Report},
        K{"MapLayerBinGrid", "layer_binning_grid", FIELD(map.layer_binning_grid), k6, H::Report},
        K{"MapLayerGeogGraticule", "layer_geog_graticule", FIELD(map.layer_geog_graticule), k6, H::Report},
        K{"MapLayerProjGraticule", "layer_proj_graticule", FIELD(map.layer_proj_graticule), k6, H::Report},
        K{"MapLayerPolygon", "layer_polygon", FIELD(map.layer_polygon), k6, H::Report},
        K{"MapLayerFFPolygon", "layer_ff_polygon", FIELD(map.layer_ff_polygon), k6, H::Report},
        K{"MapLayerCoastline", "layer_coastline", FIELD(map.layer_coastline), k6, H::Report},
        K{"MapLayerGraphics", "layer_imported_graphics", FIELD(map.layer_imported_graphics), k6, H::Report},
        K{"MapLayerInfo", "layer_info", FIELD(map.layer_info), k6, H::Report},
        K{"MapSP", "sp", FIELD(map.sp), k6, H::UpdateReport},
        K{"MapSPUseModulusInterval", "sp_modulus_interval", FIELD(map.sp_modulus_interval), k6, H::Report},
        K{"MapTick", "tick", FIELD(map.tick), k6, H::UpdateReport},
    };
    return table;
}

#undef FIELD

// Construction ------------------------------------------------------------------

TProjectSetupFrame::TProjectSetupFrame(QWidget* owner, ProjectSetupFrameObserver* observer,
                                       const std::string& databasesFolder, Domain::CommonModuleData* model,
                                       QWidget* parentPanel)
    : QWidget(parentPanel ? parentPanel : owner)
    , owner_(owner)
    , observer_(observer)
    , model_(model)
{
    // 1.
    setObjectName(QStringLiteral("ProjectSetupFrame"));
    if (parentPanel)
        parentPanel->setWindowTitle(QString());
    fillPanel(parentPanel, this);
    PageControl = GeometryWidgets::namedWidget<MultiRowTabWidget>(this, "PageControl");
    GeometryWidgets::vbox(this)->addWidget(PageControl);

    // Check boxes first: the tab builders place them by name.
    for (const SetupCheckBinding& binding : checkBindings()) {
        // The frame is the first parent, so a box that no page takes is still deleted with the
        // frame. Adding it to a page's layout moves it to that page's panel.
        auto* box = new QCheckBox(this);
        box->setObjectName(QLatin1String(binding.control));
        checks_.push_back(box);
    }

    // Wraps a page in a borderless scroll area, which takes ownership of the panel. A tall page
    // then scrolls instead of forcing the whole window to its height.
    const auto addPage = [this](QWidget* panel, const char* sheet, const char* caption) {
        auto* scroll = new QScrollArea;
        scroll->setObjectName(QLatin1String(sheet));
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidget(panel);
        shareLabelColumn(panel);
        PageControl->addTab(scroll, QString::fromUtf8(caption));
    };
    // The order of these calls fixes the tab indexes, and GeneralPage and GeodeticPage are used as
    // such indexes. Moving or inserting a page means adjusting the page constants as well.
    addPage(buildGeneralTab(), "GeneralTabSheet", "General");
    auto* geodeticPanel = GeometryWidgets::namedWidget<QWidget>(nullptr, "GeodeticTabPanel");
    // An empty holder for now: the CRS selection frame is created inside it further down, and the
    // stretch below keeps it at the top of the page.
    auto* epsgPanel = GeometryWidgets::namedWidget<QWidget>(geodeticPanel, "EPSGFramePanel");
    auto* geodeticLayout = new QVBoxLayout(geodeticPanel);
    geodeticLayout->addWidget(epsgPanel);
    geodeticLayout->addStretch(1);
    addPage(geodeticPanel, "GeodeticTabSheet", "Geodetic");
    addPage(buildBinGridTab(), "BinningGridTabSheet", "Bin Grid");
    addPage(buildVesselTab(), "VesselTabSheet", "Vessel");
    auto* geometryPanel = GeometryWidgets::namedWidget<QWidget>(nullptr, "GeometryTabPanel");
    // Also an empty holder, which geometryFrame fills after the tables are bound.
    auto* geometryHost = GeometryWidgets::namedWidget<QWidget>(geometryPanel, "GeometryFramePanel");
    GeometryWidgets::vbox(geometryPanel)->addWidget(geometryHost);
    addPage(geometryPanel, "GeometryTabSheet", "Geometry");
    addPage(buildShotPointsTab(), "ShotPointsTabSheet", "Shotpoints");
    addPage(buildSurveyOffsetTab(), "SurveyOffsetTabSheet", "Survey Offset");
    addPage(buildLineNamingTab(), "LineNamingTabSheet", "Line Naming");
    addPage(buildPxHeaderTab(), "PxHeaderTabSheet", "Px Header");
    addPage(buildGeneralInformationTab(), "GeneralInformationTabSheet", "General Information");
    addPage(buildImportTab(), "ImportTabSheet", "Import");
    addPage(buildOutputTab(), "OutputFilesTabSheet", "Output");
    addPage(buildMapTab(), "MapTabSheet", "Map");
    // Done before currentChanged is connected at the end, so this first selection does not run
    // pageChanged.
    PageControl->setCurrentIndex(GeneralPage);

    // 2.
    Utils::setReadOnly(ProjectName, true);

    // 3.
    crsFrame = new TMultiCRSSelectionFrame(owner_, epsgPanel, MultiCRSSelectionGuiConfig::forProjectSetup(),
                                           databasesFolder, nullptr, this);

    // 4.
    bindControls();
    geometryFrame = new TProjectSetupGeometryFrame(owner_, observer_, model_, geometryHost);
    GraphicsFilesListFrameOptions options;
    // Without a model the list starts with an empty folder, so construction itself does not need a
    // project here.
    options.folder = model_ ? model_->project.folder() : std::string();
    options.showTypeColumn = false;
    options.checkColumnTitle = "Output";
    options.checkEditsSecondFlag = true;
    // Passing this makes the frame the list's observer, and edits come back through
    // graphicsFilesChanged and graphicsFileAttributesChanged. The host panel is found by name, so
    // the pages must have been built before.
    graphicsFilesList = new TGraphicsFilesListFrame(owner_, this, options, findChild<QWidget*>("GraphicsFilesListPanel"));
    // Must follow bindControls, because it dereferences the mediators created there.
    connectHandlers();
    // pageChanged reads this value to know which page is being left, so it has to be right before
    // the signal is connected in the next statement.
    currentPage_ = PageControl->currentIndex();
    connect(PageControl, &QTabWidget::currentChanged, this, [this](int index) { pageChanged(index); });
}

// Releases the mediators while the boxes they work on still exist, as the child widgets are
// deleted later by QWidget's own destructor. Edits and drop-downs go last to first, the reverse of
// their creation.
TProjectSetupFrame::~TProjectSetupFrame()
{
    while (!edits_.empty())
        edits_.pop_back();
    while (!combos_.empty())
        combos_.pop_back();
    sources_.reset();
    streamers_.reset();
    pxHeader_.reset();
    generalInformation_.reset();
}

// Dereferences model_ without a test, so loading, saving and updateControls require a frame that
// was constructed with a model.
MarvolenProject& TProjectSetupFrame::project() const
{
    return model_->project;
}

// Walks the table once and gives each row one mediator: choice rows go to combos_, the others to
// edits_, both in table order. Loading and saving count on this one-to-one match, so neither
// vector may gain or lose an entry afterwards.
void TProjectSetupFrame::bindControls()
{
    for (const SetupBinding& binding : bindings()) {
        if (binding.choice) {
            auto* combo = findChild<QComboBox*>(QLatin1String(binding.control));
            combos_.push_back(std::make_unique<SingleColumnComboMediator>(combo));
            SingleColumnComboMediator& mediator = *combos_.back();
            mediator.beginUpdate();
            for (const ChoiceItem& item : binding.items)
                mediator.addItem(item.text, item.tag);
            mediator.endUpdate();
            // Selects the first item, so the box shows a choice even before a project is loaded.
            mediator.setItemIndex(0);
        } else {
            auto* box = findChild<QLineEdit*>(QLatin1String(binding.control));
            // The mediator receives the observer and the row's change kind itself, which is why
            // connectHandlers has a loop for drop-downs and one for check boxes but none for
            // edits.
            edits_.push_back(std::make_unique<ProjectSetupTAdvEditMediator>(box, binding.valueKind,
                                                                             binding.changeKind, observer_));
            // Only the key is passed here, while loading and saving go through the accessor. A
            // mistyped key would therefore show up in the box's rule and not in where its value is
            // stored.
            applyFieldRule(*edits_.back(), binding.key);
        }
    }
}

// Searches by the object name of the box, which must match exactly, and returns null when no row
// has that name. It is usable only after bindControls has filled edits_.
ProjectSetupTAdvEditMediator* TProjectSetupFrame::editMediator(const std::string& control) const
{
    for (const auto& edit : edits_)
        if (edit->edit() && edit->edit()->objectName().toStdString() == control)
            return edit.get();
    return nullptr;
}

// Works like editMediator for the drop-downs. connectHandlers dereferences the result at once, so
// the names it asks for must stay in bindings().
SingleColumnComboMediator* TProjectSetupFrame::comboMediator(const std::string& control) const
{
    for (const auto& combo : combos_)
        if (combo->combo() && combo->combo()->objectName().toStdString() == control)
            return combo.get();
    return nullptr;
}

// Knows only the boxes that have a row in checkBindings(). VersionFinal, for one, has none and is
// reached through its own pointer.
QCheckBox* TProjectSetupFrame::checkBox(const std::string& control) const
{
    for (QCheckBox* box : checks_)
        if (box->objectName().toStdString() == control)
            return box;
    return nullptr;
}

// Listens to activated and clicked because Qt emits them for user actions and not when code sets a
// value. With currentIndexChanged or toggled, the handlers would also run while loadBindings fills
// the form.
void TProjectSetupFrame::connectHandlers()
{
    // Choice boxes: the user's choice only.
    for (const SetupBinding& binding : bindings()) {
        // A choice with H::None tells nobody; its new value simply goes to the project with the
        // next save.
        if (!binding.choice || binding.handler == H::None)
            continue;
        QComboBox* combo = comboMediator(binding.control)->combo();
        // Copied so that the lambdas can capture it by value, since they run long after this loop
        // has ended.
        const int kind = binding.changeKind;
        switch (binding.handler) {
        case H::Report:
            // This handler only reports. It does not write the new choice to the project, which
            // happens in saveToProject.
            connect(combo, &QComboBox::activated, this, [this, kind] { notifyChange(kind); });
            break;
        case H::UpdateReport:
            connect(combo, &QComboBox::activated, this, [this, kind] {
                // The order matters: updateControls saves the form first, so an observer that
                // reads the project when it is told finds the new value there.
                updateControls();
                notifyChange(kind);
            });
            break;
        // The choices marked H::Special end here and are connected by name below: survey type,
        // record type and coastline limits.
        default:
            break;
        }
    }
    connect(comboMediator("ProjectSurveyType")->combo(), &QComboBox::activated, this,
            [this] { ProjectSurveyTypeChange(); });
    connect(ShotPointRecord, &QComboBox::activated, this, [this] { ShotPointRecordChange(); });
    connect(comboMediator("CoastlinesLimit")->combo(), &QComboBox::activated, this,
            [this] { CoastlinesLimitChange(); });

    // Check boxes: user clicks only.
    for (const SetupCheckBinding& binding : checkBindings()) {
        QCheckBox* box = checkBox(binding.control);
        const int kind = binding.changeKind;
        switch (binding.handler) {
        case H::Report:
            connect(box, &QCheckBox::clicked, this, [this, kind] { notifyChange(kind); });
            break;
        case H::UpdateReport:
            connect(box, &QCheckBox::clicked, this, [this, kind] {
                updateControls();
                notifyChange(kind);
            });
            break;
        case H::ReportUpdate:
            connect(box, &QCheckBox::clicked, this, [this, kind] {
                // The reverse of H::UpdateReport: the report goes out before this handler saves
                // the form and refreshes the dependent controls. OutputSailLinesP190 is the one
                // row that uses it.
                notifyChange(kind);
                updateControls();
            });
            break;
        // Covers H::None, which needs no connection, and H::Special, whose three boxes (multiuser,
        // line length and feather) are connected at the end of this function.
        default:
            break;
        }
    }
    // The vessel tables follow their "Number:" once it is taken, as Update
    // would make them, before the box reports the change; a table of
    // thousands of rows is not rebuilt at every keystroke.
    connect(editMediator("VesselNumSources"), &ProjectSetupTAdvEditMediator::taken, this,
            [this] { refillVesselTable([this] { loadSources(true); }); });
    // The reload is handed over as a callable, so one helper serves both the source and the
    // streamer table.
    connect(editMediator("VesselNumStreamers"), &ProjectSetupTAdvEditMediator::taken, this,
            [this] { refillVesselTable([this] { loadStreamers(true); }); });
    // This box has no row in checkBindings(), so the table walks neither load nor save it, and its
    // click is connected here directly.
    connect(VersionFinal, &QCheckBox::clicked, this, [this] { VersionFinalClick(); });
    connect(ProjectMultiuser, &QCheckBox::clicked, this, [this] { ProjectMultiuserClick(); });
    connect(checkBox("OutputLineLengthP190"), &QCheckBox::clicked, this, [this] { OutputLineLengthP190Click(); });
    connect(checkBox("OutputFeatherP190"), &QCheckBox::clicked, this, [this] { OutputFeatherP190Click(); });
}

// Notification and the update pass --------------------------------------------

void TProjectSetupFrame::notifyChange(int kind)
{
    // The single gate for the frame's own reports: silent while the form is being filled or
    // refreshed, and when no observer was given. The geometry frame and the edit mediators were
    // handed the observer themselves and can report without coming through here.
    if (suppressNotifications_ || observer_ == nullptr)
        return;
    observer_->projectChanged(kind);
}

void TProjectSetupFrame::updateControls()
{
    // 1.
    if (suppressNotifications_)
        return;
    // Held for the whole pass. If setting a control below leads back into updateControls, the test
    // above ends that call at once instead of letting it recurse. The save comes ahead of the
    // refresh steps so that they can work from current project values.
    suppressNotifications_ = true;
    // 2.
    saveToProject();
    // 3.
    updateGeneralControls();
    updateVesselControls();
    geometryFrame->updateControls();
    updateBinGridControls();
    updateShotPointControls();
    updateLineNamingControls();
    updateOutputControls();
    updateMapControls();
    // 4.
    suppressNotifications_ = false;
    // Comes last, so the box ends up hidden whatever the steps above did with it. Its state is
    // still loaded and saved through its table row, and that row must exist because the result of
    // the lookup is dereferenced.
    checkBox("OutputSPS_NodeR")->setVisible(false);
}

// Asks whether the tab is visible, not whether it is the current one. A hidden tab keeps its
// index, so the page constants stay valid.
bool TProjectSetupFrame::isPageShown(int page) const
{
    return PageControl->isTabVisible(page);
}

// Runs after the tab has already switched, so leaving the geodetic page with unsaved edits is
// undone rather than prevented. Going from Geodetic to Vessel, the control is put back on Geodetic
// and currentPage_ never becomes Vessel.
void TProjectSetupFrame::pageChanged(int index)
{
    if (currentPage_ == GeodeticPage && index != GeodeticPage && hasUnsavedGeodeticEdits()) {
        {
            // Without the blocker, switching back would emit currentChanged and enter this method
            // again. The inner scope lifts the block before the message box opens.
            const QSignalBlocker blocker(PageControl);
            PageControl->setCurrentIndex(GeodeticPage);
        }
        showWarning("Please save your geodetic edits before continuing.");
        return;
    }
    // Reached only when the change is accepted, so currentPage_ keeps naming the last page the
    // user was allowed to enter.
    currentPage_ = index;
}

// Loading and saving ------------------------------------------------------------

void TProjectSetupFrame::loadBindings()
{
    MarvolenProject& p = project();
    auto edit = edits_.begin();
    auto combo = combos_.begin();
    // Each iterator advances only on rows of its own kind, so the third choice row meets the third
    // entry of combos_ however many edit rows stand between them.
    for (const SetupBinding& binding : bindings()) {
        if (binding.choice) {
            SingleColumnComboMediator& mediator = **combo++;
            if (binding.flag) {
                const bool value = *binding.flag(p);
                // With IndexIsOne the flag is compared with true, so true gives position 1. With
                // IndexIsZero it is compared with false, which turns the result round: true gives
                // 0 and false gives 1.
                mediator.setItemIndex(value == (binding.rule == R::IndexIsOne) ? 1 : 0);
            } else if (binding.rule == R::ByTag) {
                // The stored number is looked up among the tags, so an ndp of 2 selects the item
                // tagged 2, wherever it stands in the list.
                mediator.selectTag(*binding.integer(p), 0);
            } else {
                // Here the stored number is the position itself: 1 selects the second item.
                mediator.setItemIndex(*binding.integer(p));
            }
            continue;
        }
        ProjectSetupTAdvEditMediator& mediator = **edit++;
        if (binding.rule == R::Origin) {
            // One pair of boxes serves both kinds of coordinates. Grid values are shown as stored,
            // while a geographic origin is kept in radians and shown in degrees, so an origin_lat
            // of 0.5 appears as about 28.6479. Every type other than Geographic counts as grid.
            const bool grid = p.bin_grid.originCoordsType() != App::CoordSystemType::Geographic;
            // Tells the two origin rows apart by the address their accessor returns. The row of
            // origin_E takes the latitude when the origin is geographic, the other row the
            // longitude.
            const bool first = binding.number(p) == &p.bin_grid.origin_E;
            const double radians = first ? p.bin_grid.origin_lat : p.bin_grid.origin_lon;
            mediator.setText(Utils::floatToStr(grid ? *binding.number(p) : radians * RAD_TO_DEG));
        } else if (binding.rule == R::Degrees) {
            // Kept in radians, shown in degrees: a stored 1.5707963268 appears as about 90.
            mediator.setText(Utils::floatToStr(*binding.number(p) * RAD_TO_DEG));
        } else if (binding.number) {
            mediator.setText(Utils::floatToStr(*binding.number(p)));
        } else if (binding.integer) {
            // Integer fields are shown without decimals, also in boxes that would accept them.
            mediator.setText(std::to_string(*binding.integer(p)));
        } else if (binding.text) {
            mediator.setText(*binding.text(p));
        } else if (binding.character) {
            mediator.setText(std::string(1, *binding.character(p)));
        }
    }
    for (std::size_t i = 0; i < checks_.size(); ++i)
        checks_[i]->setChecked(*checkBindings()[i].flag(p));
}

// Makes two walks over the table, choices and then edits, followed by the check boxes. Edits whose
// text is refused or whose condition fails keep the value the project already has, so a save in
// the middle of typing does no damage to that field.
void TProjectSetupFrame::saveBindings()
{
    MarvolenProject& p = project();
    // Choice boxes first: the edits' conditions look at them.
    auto combo = combos_.begin();
    for (const SetupBinding& binding : bindings()) {
        if (!binding.choice)
            continue;
        const SingleColumnComboMediator& mediator = **combo++;
        // The counterpart of loading: the flag is true when the selected position is the one the
        // rule names. A tag row with nothing selected falls back to its first item, so its item
        // list must not be empty.
        if (binding.flag)
            *binding.flag(p) = mediator.itemIndex() == (binding.rule == R::IndexIsOne ? 1 : 0);
        else if (binding.rule == R::ByTag)
            *binding.integer(p) = mediator.selectedTag() < 0 ? binding.items.front().tag : mediator.selectedTag();
        else
            *binding.integer(p) = mediator.itemIndex();
    }
    // An OBN project has a manual bin width whatever the box shows. This stands between the two
    // walks because the first would overwrite it with the box's choice, and the edit conditions in
    // the second can then see the forced mode.
    if (p.isOBN())
        p.bin_grid.bin_wid_calc_mode = App::stored(App::AutoManual::Manual);

    auto edit = edits_.begin();
    for (const SetupBinding& binding : bindings()) {
        if (binding.choice)
            continue;
        // The iterator moves on before any of the tests below, so a skipped row does not shift the
        // pairing of the rows after it.
        const ProjectSetupTAdvEditMediator& mediator = **edit++;
        // With the extent on automatic, for example, i_max and j_max keep their last stored
        // numbers, and the texts in their boxes are ignored.
        if (binding.saveWhen && !binding.saveWhen(p))
            continue;
        // A text its field refuses (typed, not yet finished) keeps the value.
        if (!mediator.refusal().empty())
            continue;
        const std::string text = mediator.getText();
        switch (binding.rule) {
        case R::Origin: {
            // Under an automatic grid definition the origin boxes are not written back, and the
            // stored origin stays as it is.
            if (p.bin_grid.definitionSource() != App::AutoManual::Manual)
                break;
            const double value = Utils::textToFloat(text, 0.0);
            // Only the pair that matches the coordinate type is written. Typing a geographic
            // origin leaves origin_E and origin_N alone, and a grid origin leaves the latitude and
            // longitude alone.
            if (p.bin_grid.originCoordsType() != App::CoordSystemType::Geographic) {
                *binding.number(p) = value;
                break;
            }
            // Degrees are turned into radians with ten decimals: 45 is stored as 0.7853981634. One
            // unit of the last decimal is about 0.6 mm of latitude on the ground, so the rounding
            // shifts the origin by less than a millimetre.
            const bool first = binding.number(p) == &p.bin_grid.origin_E;
            (first ? p.bin_grid.origin_lat : p.bin_grid.origin_lon) = Utils::roundTo(value * DEG_TO_RAD, 10);
            break;
        }
        // The bin grid orientation is the one row with this rule: 90 typed is stored as
        // 1.5707963268. The survey offset bearing is in degrees too, but it has the plain rule and
        // is stored without conversion.
        case R::Degrees:
            *binding.number(p) = Utils::roundTo(Utils::textToFloat(text, 0.0) * DEG_TO_RAD, 10);
            break;
        case R::Truncate: {
            // Cuts towards zero: 12.9 gives 12 and -3.7 gives -3. The range test in the next
            // statement comes before the cast because converting an out-of-range double to an
            // integer is undefined in C++; such a number, 2147483647 included, is stored as 0.
            const double value = std::trunc(Utils::textToFloat(text, 0.0));
            *binding.integer(p) = std::abs(value) < 2147483647.0 ? static_cast<std::int32_t>(value) : 0;
            break;
        }
        case R::FirstChar:
            *binding.character(p) = Utils::firstChar(text, true);
            break;
        default:
            // Whichever accessor the row maker has set picks the conversion. The makers set one
            // per row, so the order of these tests does not matter.
            if (binding.number)
                *binding.number(p) = Utils::textToFloat(text, 0.0);
            else if (binding.integer)
                *binding.integer(p) = mediator.getInt();
            else if (binding.text)
                *binding.text(p) = Utils::trim(text);
            break;
        }
    }
    for (std::size_t i = 0; i < checks_.size(); ++i)
        *checkBindings()[i].flag(p) = checks_[i]->isChecked();
}

void TProjectSetupFrame::loadFromProject()
{
    // 1.
    suppressNotifications_ = true;
    // 2.
    loadBindings();
    loadGeneral();
    loadGeodetics();
    // False marks a plain load; the handlers that follow a changed "Number:" box pass true
    // instead.
    loadSources(false);
    loadStreamers(false);
    // The geometry page has no rows in the binding tables, so its frame loads itself, still under
    // the suppression flag set above.
    geometryFrame->loadFromProject();
    loadBinGridDerivedValues();
    loadPxHeader();
    loadGeneralInformation();
    loadGraphicsFiles();
    refreshLogos();
    setSeparateLayerBoxes(project().map.layer_sail_lines);
    // 3.
    suppressNotifications_ = false;
    // Must come after the flag is cleared, or it would return at once. As it also saves the form,
    // loading ends with the project written back from the boxes: table texts are then trimmed and
    // the angles converted above are rounded to ten decimals.
    updateControls();
}

// Collects the whole form and not just the control that changed. The form must therefore have been
// loaded first; saving one that was never filled would put the boxes' initial values into the
// project.
void TProjectSetupFrame::saveToProject()
{
    syncVesselCounts();
    saveBindings();
    saveGeodetics();
    saveVessel();
    // The embedded frame writes its own part, just as it loads it, so a geometry control needs no
    // row in the tables above.
    geometryFrame->saveToProject();
    savePxHeader();
    saveGeneralInformation();
    saveGraphicsFiles();
}

// Entry points ------------------------------------------------------------------

bool TProjectSetupFrame::getCrsSelection(Domain::MultiCRSSelectionEPSGParms& parms, std::string& message)
{
    // Without a CRS frame the call fails and leaves both parms and message untouched, so a caller
    // cannot count on a text for every failure.
    if (crsFrame == nullptr)
        return false;
    return crsFrame->buildEPSGParms(parms, message);
}

// Decides whether pageChanged lets the user leave the geodetic page. With no CRS frame there is
// nothing to lose, and the answer is false.
bool TProjectSetupFrame::hasUnsavedGeodeticEdits() const
{
    return crsFrame != nullptr && crsFrame->isEditing();
}

// Shows or hides the box and keeps the two flags for later. It neither changes the check mark nor
// reports anything, and a hidden box is still loaded and saved with the others.
void TProjectSetupFrame::setMultiuserState(bool showMultiuser, bool processRunning, bool multiuserSwitchOffAllowed)
{
    ProjectMultiuser->setVisible(showMultiuser);
    processRunning_ = processRunning;
    multiuserSwitchOffAllowed_ = multiuserSwitchOffAllowed;
}

// Hands over the direction found in the project, so the caller must have stored
// geometry.line_direction before calling this.
void TProjectSetupFrame::lineDirectionDefined()
{
    geometryFrame->lineDirectionDefined(project().geometry.line_direction);
}

// A plain hand-over, like the two methods below: the geometry frame does the work, and nothing is
// saved or reported at this level.
void TProjectSetupFrame::segmentDirectionsDefined()
{
    geometryFrame->segmentDirectionsDefined();
}

void TProjectSetupFrame::plotEdited()
{
    geometryFrame->plotEdited();
}

void TProjectSetupFrame::refreshInputFileNames()
{
    geometryFrame->refreshInputFileNames();
}

// Embedded frames ---------------------------------------------------------------

void TProjectSetupFrame::graphicsFilesChanged()
{
    // Writes the graphics list alone, not the whole form, and does so before the report, so an
    // observer that reads the project finds the new list.
    saveGraphicsFiles();
    notifyChange(ChangeKind::Display);
}

void TProjectSetupFrame::graphicsFileAttributesChanged()
{
    // A changed attribute takes the same path as a changed list, because saveGraphicsFiles is the
    // step that brings either one into the project.
    saveGraphicsFiles();
    notifyChange(ChangeKind::Display);
}

void TProjectSetupFrame::crsSelectionChanged(bool saved)
{
    // Saves the form, selection included, and refreshes the dependent controls before any report.
    // A change that is not yet saved in the CRS frame stops there; only a saved selection is
    // reported as a preplot change.
    updateControls();
    if (saved)
        notifyChange(ChangeKind::Preplot);
}

}  // namespace Gui
