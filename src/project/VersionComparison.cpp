// The comparison of two states of a project, parameter by parameter, for
// the change log: every compared value becomes a text, and a parameter is
// recorded when its two texts differ. Only the parameters in the table
// below are compared; the display names are the ones users see in the
// change log.

#include "project/MarvolenProjectManager.h"

#include "foundation/AngleConstants.h"
#include "foundation/DateTimeUtils.h"
#include "foundation/NumberFormat.h"
#include "foundation/StringUtils.h"
#include "foundation/TextEncoding.h"
#include "project/ParmDescriptor.h"
#include "project/ProjectEnums.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace {

using App::ProjectSection;
using S = App::ProjectSection;

// Texts of the compared values ------------------------------------------------

// The general number text with at most 15 significant digits, in exponent
// form below 1E-4 or with more than 15 integer digits.
std::string numberText(double x)
{
    // Most numbers leave through the last return unchanged. The block below rewrites texts of the
    // form 0.0000d, with d not zero, which stand for magnitudes from 1E-5 up to just under 1E-4:
    // 0.5 stays 0.5, while 0.000025 becomes 2.5E-5. compareDouble passes both sides through here,
    // so two values that give the same text count as unchanged.
    std::string text = Utils::floatToStr(x);
    // floatToStr keeps fixed notation down to 1E-5; one decade more goes to
    // exponent form here.
    const bool negative = !text.empty() && text[0] == '-';
    // The sign is cut off so that one prefix test serves both signs: -0.000012 is tested as
    // 0.000012. The view points into text and holds no copy, so text must stay untouched until the
    // digits have been appended to the result.
    const std::string_view magnitude = std::string_view(text).substr(negative ? 1 : 0);
    constexpr std::string_view kFourZeros = "0.0000";
    // The length test has to come first, because it makes the index in the last test valid: a text
    // that ends right after the prefix has no character there. The test against '0' leaves out
    // magnitudes below 1E-5, for which the fixed exponent further down would be wrong.
    if (magnitude.size() > kFourZeros.size() && magnitude.substr(0, kFourZeros.size()) == kFourZeros &&
        magnitude[kFourZeros.size()] != '0') {
        // What is left starts at the fifth decimal, the first significant digit. For 0.0000123
        // this is 123, which becomes 1, a point, 23 and the exponent: 1.23E-5.
        const std::string_view digits = magnitude.substr(kFourZeros.size());
        std::string scientific = negative ? "-" : "";
        scientific += digits[0];
        // A lone digit gets no decimal point: 0.00002 becomes 2E-5 and not 2.E-5.
        if (digits.size() > 1) {
            scientific += '.';
            scientific.append(digits.substr(1));
        }
        // The exponent can be a constant because the condition above lets through just the numbers
        // whose first significant digit is the fifth decimal.
        scientific += "E-5";
        return scientific;
    }
    // Reached by zero, by numbers from 1E-4 up such as 0.0001, whose text does not match the
    // prefix, and by texts that floatToStr has already put in exponent form.
    return text;
}

// Used for the coordinates inside list entries, where numberText is not used. Two coordinates that
// differ beyond the second decimal can give the same text: 10.001 and 10.002 both read 10.00.
// Single double fields go through compareDouble instead and keep their further digits.
std::string fixed2(double x)
{
    return Utils::formatFixed(x, 2);
}

// One line of the "sources" list. Id 1 at X 0 and Y -12.5 gives "1: X=0.00, Y=-12.50". The change
// log can tell two sources apart by id, X and Y alone, so a further member that should show up as
// a change has to be added to this text.
std::string sourceText(const SourceDefinition& source)
{
    return std::to_string(source.id) + ": X=" + fixed2(source.X) + ", Y=" + fixed2(source.Y);
}

// One line of the "streamers" list, built like sourceText with the receiver count added: id 2, 240
// receivers, X 100 and Y -50 give "2: Num rx=240, X=100.00, Y=-50.00". The count is written as a
// whole number, the two offsets with two decimals.
std::string streamerText(const StreamerDefinition& streamer)
{
    return std::to_string(streamer.id) + ": Num rx=" + std::to_string(streamer.num_rx) + ", X=" + fixed2(streamer.X) +
           ", Y=" + fixed2(streamer.Y);
}

// A data file stands in its list by its path alone. When two lists of files differ in something
// other than the paths or their order, list finds them unequal, but both texts come out the same
// and compareText records nothing. This matches the single data files in the table, whose paths
// are also the part compared.
std::string dataFileText(const Domain::ExdatParms& parms)
{
    return parms.DataFilePath;
}

// Gives listText a function to call for a list of plain numbers; the nodes 3 and 7 become the two
// lines "3 " and "7 ".
std::string nodeText(const std::int32_t& node)
{
    return std::to_string(node);
}

// Returns its argument so that a list of strings can use the same list and listText code as the
// structured lists, which need a real conversion for their entries.
std::string lineText(const std::string& line)
{
    return line;
}

// An imported graphics file is shown by its path; other settings of the entry do not reach the
// text, so a difference in them alone is not recorded.
std::string graphicsFileText(const GraphicsFileInfo& file)
{
    return file.path;
}

// Each entry text followed by a blank, a line break before every entry
// after the first.
template <class Entry, class EntryText>
std::string listText(const std::vector<Entry>& list, EntryText entryText)
{
    // An empty list gives an empty text, while a list holding one empty string gives a single
    // blank. The blank after each entry therefore keeps these two apart, and compareText records
    // the step from one to the other.
    std::string text;
    for (std::size_t i = 0; i < list.size(); ++i) {
        // The break goes before the entry, not after it, so the text does not end in a line break.
        // Nodes 3 and 7 give "3 ", a line break and "7 ". The order of entries counts: the same
        // nodes stored as 7 and 3 give another text and so a change.
        if (i > 0)
            text += '\n';
        text += entryText(list[i]);
        text += ' ';
    }
    return text;
}

// The table of compared parameters -----------------------------------------------

using Descriptor = App::ParmDescriptor<MarvolenProject>;
using EnumText = std::string (*)(std::int32_t);

// A field compared in the text form of its kind, the descriptor's key being
// the display name; an enumeration by its display text; an angle held in
// radians in degrees.
struct FieldEntry {
    // The section under which a change is filed. It is given in the table and not derived from the
    // member path, so a field may be filed under a heading other than the struct that holds it;
    // multiuser, for one, is a direct member of the project and is filed under General.
    ProjectSection section;
    // compareField uses three parts of the descriptor: the key as display name, the kind to
    // recognise dates, and the accessor in field to reach the value in both projects.
    Descriptor parm;
    // Null means that an integer is compared as its number. compareField looks at this in its
    // std::int32_t branch alone, so setting it for a field of another type has no effect.
    EnumText enumText = nullptr;
    // Read for double fields that are not dates. It changes the value that is shown, not the
    // stored one.
    bool radiansAsDegrees = false;
};

// A value that is not one field: a derived text or a list.
using CustomCompare = void (*)(App::ProjectChange&, ProjectSection, const std::string&, const MarvolenProject&,
                               const MarvolenProject&);
// Used where a member path and a type are not enough to make the text. The compare function does
// the whole job for its entry, including the decision whether to record anything.
struct CustomEntry {
    ProjectSection section;
    // A view without a copy: the text must live as long as the table does. The string literals in
    // the table fulfil this; a name put together at run time would not.
    std::string_view name;
    // A plain function pointer, so the lambdas assigned to it cannot capture anything. That is why
    // list and derived take the path and the text function as template arguments, and why section
    // and name are handed in at the call. compareVersions calls it without a null test, so an
    // entry has to set it.
    CustomCompare compare;
};

using Entry = std::variant<FieldEntry, CustomEntry>;

// Builds the entry for a field that is shown as it is stored. The path is a chain of member
// pointers starting at the project: &P::geometry, &GeometryParms::polyfile_parms,
// &Ex::DataFilePath leads to one string two structs down. Because the path is a template argument,
// a wrong member or a broken chain fails to compile.
template <auto... Path>
constexpr Entry value(ProjectSection section, std::string_view name)
{
    using Field = App::ParmDetail::FieldOf<MarvolenProject, Path...>;
    // The field type picks the descriptor function at compile time; the caller names just the
    // path. A date is also held as a double and would be taken here for an ordinary number, so
    // dates need the date builder instead.
    if constexpr (std::is_same_v<Field, double>)
        return FieldEntry{section, App::floatParm<MarvolenProject, Path...>(name, 0)};
    else
        return FieldEntry{section, App::parm<MarvolenProject, Path...>(name)};
}

// For double fields that hold a date and time. dateParm describes the field as a date, and by that
// kind compareField sends it to compareDateTime; nothing in the field's type would tell it from a
// length or an interval.
template <auto... Path>
constexpr Entry date(ProjectSection section, std::string_view name)
{
    return FieldEntry{section, App::dateParm<MarvolenProject, Path...>(name)};
}

// For integer fields whose numbers mean nothing to a reader. The text function gets the stored
// number and is called for both projects. The comparison is then made on the display texts, so two
// numbers with the same text count as no change.
template <auto... Path>
constexpr Entry enumeration(ProjectSection section, std::string_view name, EnumText text)
{
    return FieldEntry{section, App::parm<MarvolenProject, Path...>(name), text};
}

// For angles stored in radians. The null skips the enumeration text so that the last member can be
// set. An orientation of pi/2 is shown as 90. A field already stored in degrees must use value, or
// it would be multiplied a second time.
template <auto... Path>
constexpr Entry degrees(ProjectSection section, std::string_view name)
{
    return FieldEntry{section, App::floatParm<MarvolenProject, Path...>(name, 0), nullptr, true};
}

// Lists are compared entry by entry first; only unequal lists are turned
// into texts, and recorded when the texts differ.
template <auto EntryText, auto... Path>
constexpr Entry list(ProjectSection section, std::string_view name)
{
    // Both template arguments are known inside the lambda without a capture, which lets it convert
    // to CustomCompare. A separate lambda results for each combination of text function and path.
    return CustomEntry{section, name,
                       [](App::ProjectChange& change, ProjectSection s, const std::string& n,
                          const MarvolenProject& oldProject, const MarvolenProject& newProject) {
                           // References, so neither list is copied; they stay valid because both
                           // projects outlive the call.
                           const auto& oldList = App::ParmDetail::follow<Path...>(oldProject);
                           const auto& newList = App::ParmDetail::follow<Path...>(newProject);
                           // This spares the building of two texts for unchanged lists, the common
                           // case when one project is compared with its stored state. It needs an
                           // operator== for the entry type, and it does not decide alone: lists
                           // that pass it as unequal can still give equal texts, such as two
                           // sources whose X differs by 0.001 within the same second decimal.
                           if (oldList == newList)
                               return;
                           // The whole old list and the whole new list go into one change. Moving
                           // one source out of three therefore gives a single record with three
                           // lines on both sides, not a record for the moved source.
                           MarvolenProjectManager::compareText(change, s, n, listText(oldList, EntryText),
                                                               listText(newList, EntryText));
                       }};
}

// For a value that a member path cannot reach, such as the result of a method. Text is called on
// both projects at each comparison, with no cheaper test before it, so it should be quick and must
// not depend on anything that changes between the two calls.
template <std::string (*Text)(const MarvolenProject&)>
constexpr Entry derived(ProjectSection section, std::string_view name)
{
    return CustomEntry{section, name,
                       [](App::ProjectChange& change, ProjectSection s, const std::string& n,
                          const MarvolenProject& oldProject, const MarvolenProject& newProject) {
                           MarvolenProjectManager::compareText(change, s, n, Text(oldProject), Text(newProject));
                       }};
}

// The name comes from a method, not from a data member, so it cannot be given to value as a path
// and enters the table through derived.
std::string projectNameText(const MarvolenProject& project)
{
    return project.name();
}

// The limits are compared as one text. Changing two of them at once gives one change with the
// complete old and new limits, which a reader can understand without knowing the other values.
std::string coastlineLimitsText(const MarvolenProject& project)
{
    return project.map.coastline_limits.toText();
}

// Adapts paperSizeName, which takes the enumeration type, to the EnumText signature, which takes
// the stored integer. The cast does no range test, so paperSizeName receives whatever number the
// project holds.
std::string paperSizeText(std::int32_t value)
{
    return App::paperSizeName(static_cast<App::PaperSize>(value));
}

// The same adaptation for the position of the info panel. The App functions that already take a
// std::int32_t, such as surveyTypeText, stand in the table directly and need no such step.
std::string infoPanelPositionText(std::int32_t value)
{
    return App::infoPanelPositionName(static_cast<App::InfoPanelPosition>(value));
}

// Turns the stored number into a quality name; the table uses it for the coastline resolution.
std::string qualityText(std::int32_t value)
{
    return App::qualityName(static_cast<App::Quality>(value));
}

using P = MarvolenProject;
using Ex = Domain::ExdatParms;

// In the order of comparison. Px Header fields are compared under General
// Info; the PlotEdit section, the version dates and author, the bin grid
// origin's latitude and longitude, the description fields of the single
// data files other than their paths and the OBN exclusion perimeters are
// not compared.
const std::array kComparedParms = std::to_array<Entry>({
    // General
    derived<projectNameText>(S::General, "project name"),
    value<&P::multiuser>(S::General, "multiuser"),
    value<&P::general, &GeneralParms::version_description>(S::General, "version description"),
    value<&P::final_version>(S::General, "final version"),
    enumeration<&P::general, &GeneralParms::survey_type>(S::General, "survey type", App::surveyTypeText),
    value<&P::general, &GeneralParms::is_4d_base>(S::General, "is 4D base"),

    // Geodetic
    value<&P::geodetic, &GeodeticParms::selected_crs_code>(S::Geodetic, "survey CRS"),
    value<&P::geodetic, &GeodeticParms::selected_crs_code_2>(S::Geodetic, "secondary CRS"),
    value<&P::geodetic, &GeodeticParms::selected_op_code>(S::Geodetic, "WGS 84 transformation"),
    value<&P::geodetic, &GeodeticParms::apply_wgs84_trans>(S::Geodetic, "use WGS 84 transformation"),
    value<&P::geodetic, &GeodeticParms::selected_op_wgs84_input_code>(S::Geodetic, "WGS84 tranformation input CRS"),
    value<&P::geodetic, &GeodeticParms::selected_op_wgs84_output_code>(S::Geodetic,
                                                                       "WGS84 tranformation output CRS"),
    value<&P::geodetic, &GeodeticParms::second_crs_active>(S::Geodetic, "use secondary CRS"),
    value<&P::geodetic, &GeodeticParms::crs_id_1>(S::Geodetic, "CRS ID"),
    value<&P::geodetic, &GeodeticParms::crs_id_2>(S::Geodetic, "secondary CRS ID"),

    // Vessel
    value<&P::vessel, &VesselParms::id>(S::Vessel, "ID"),
    value<&P::vessel, &VesselParms::dflt_num_sources>(S::Vessel, "dflt_num_sources"),
    value<&P::vessel, &VesselParms::dflt_source_start_id>(S::Vessel, "dflt_source_start_id"),
    value<&P::vessel, &VesselParms::dflt_source_sep>(S::Vessel, "dflt_source_sep"),
    value<&P::vessel, &VesselParms::dflt_source_Y_offset>(S::Vessel, "dflt_source_Y_offset"),
    value<&P::vessel, &VesselParms::streamer_sep>(S::Vessel, "streamer_sep"),
    value<&P::vessel, &VesselParms::rx_interval>(S::Vessel, "rx_interval"),
    value<&P::vessel, &VesselParms::dflt_num_streamers>(S::Vessel, "dflt_num_streamers"),
    value<&P::vessel, &VesselParms::dflt_streamer_start_id>(S::Vessel, "dflt_streamer_start_id"),
    value<&P::vessel, &VesselParms::dflt_num_rx_per_streamer>(S::Vessel, "dflt_num_rx_per_streamer"),
    value<&P::vessel, &VesselParms::dflt_streamer_Y_offset>(S::Vessel, "dflt_streamer_Y_offset"),
    list<sourceText, &P::vessel, &VesselParms::sources>(S::Vessel, "sources"),
    list<streamerText, &P::vessel, &VesselParms::streamers>(S::Vessel, "streamers"),

    // Binning Grid
    enumeration<&P::bin_grid, &BinGridParms::method>(S::BinningGrid, "method", App::binGridMethodText),
    value<&P::bin_grid, &BinGridParms::i_0>(S::BinningGrid, "I0"),
    value<&P::bin_grid, &BinGridParms::j_0>(S::BinningGrid, "J0"),
    value<&P::bin_grid, &BinGridParms::i_inc>(S::BinningGrid, "I inc"),
    value<&P::bin_grid, &BinGridParms::j_inc>(S::BinningGrid, "J inc"),
    value<&P::bin_grid, &BinGridParms::origin_E>(S::BinningGrid, "origin E"),
    value<&P::bin_grid, &BinGridParms::origin_N>(S::BinningGrid, "origin N"),
    value<&P::bin_grid, &BinGridParms::bin_wid>(S::BinningGrid, "bin width"),
    value<&P::bin_grid, &BinGridParms::bin_len>(S::BinningGrid, "bin length"),
    degrees<&P::bin_grid, &BinGridParms::orientation>(S::BinningGrid, "orientation"),
    enumeration<&P::bin_grid, &BinGridParms::definition_source>(S::BinningGrid, "definition_source",
                                                                App::definitionSourceText),
    enumeration<&P::bin_grid, &BinGridParms::bin_wid_calc_mode>(S::BinningGrid, "bin_wid_calc_mode",
                                                                App::binWidthModeText),
    enumeration<&P::bin_grid, &BinGridParms::target_alignment>(S::BinningGrid, "target_alignment",
                                                               App::targetAlignmentText),
    enumeration<&P::bin_grid, &BinGridParms::origin_coords_type>(S::BinningGrid, "origin_coords_type",
                                                                 App::originCoordsTypeText),
    enumeration<&P::bin_grid, &BinGridParms::origin_location>(S::BinningGrid, "origin_location",
                                                              App::originLocationText),
    enumeration<&P::bin_grid, &BinGridParms::extent_mode>(S::BinningGrid, "extent_mode", App::extentModeText),
    value<&P::bin_grid, &BinGridParms::i_offset>(S::BinningGrid, "i_offset"),
    value<&P::bin_grid, &BinGridParms::j_offset>(S::BinningGrid, "j_offset"),
    value<&P::bin_grid, &BinGridParms::i_max>(S::BinningGrid, "i_max"),
    value<&P::bin_grid, &BinGridParms::j_max>(S::BinningGrid, "j_max"),
    value<&P::bin_grid, &BinGridParms::iaxis_inline>(S::BinningGrid, "iaxis_inline"),
    value<&P::bin_grid, &BinGridParms::auto_grid_orientation>(S::BinningGrid, "auto_grid_orientation"),
    enumeration<&P::bin_grid, &BinGridParms::polygon_alignment>(S::BinningGrid, "polygon_alignment",
                                                                App::polygonAlignmentText),

    // Geometry
    value<&P::geometry, &GeometryParms::polyfile_parms, &Ex::DataFilePath>(S::Geometry, "survey polygon"),
    value<&P::geometry, &GeometryParms::linefile_parms, &Ex::DataFilePath>(S::Geometry, "line file"),
    value<&P::geometry, &GeometryParms::use_fsp_from_line_file>(S::Geometry, "line use_fsp_from_line_file"),
    value<&P::geometry, &GeometryParms::line_direction>(S::Geometry, "line direction"),
    enumeration<&P::geometry, &GeometryParms::sail_line_separation_mode>(S::Geometry, "sail_line_separation_mode",
                                                                         App::sailLineSeparationModeText),
    value<&P::geometry, &GeometryParms::sail_line_separation>(S::Geometry, "sail line separation"),
    value<&P::geometry, &GeometryParms::spiral_E0>(S::Geometry, "spiral_E0"),
    value<&P::geometry, &GeometryParms::spiral_N0>(S::Geometry, "spiral_N0"),
    value<&P::geometry, &GeometryParms::spiral_max_radius>(S::Geometry, "spiral_max_radius"),
    value<&P::geometry, &GeometryParms::spiral_min_radius>(S::Geometry, "spiral_min_radius"),
    value<&P::geometry, &GeometryParms::spiral_azimuth>(S::Geometry, "spiral_azimuth"),
    value<&P::geometry, &GeometryParms::spiral_dir>(S::Geometry, "spiral_dir"),
    value<&P::geometry, &GeometryParms::spiral_spacing>(S::Geometry, "spiral_spacing"),
    value<&P::geometry, &GeometryParms::spiral_E1>(S::Geometry, "spiral_E1"),
    value<&P::geometry, &GeometryParms::spiral_N1>(S::Geometry, "spiral_N1"),
    value<&P::geometry, &GeometryParms::spiral_coil_spacing>(S::Geometry, "spiral_coil_spacing"),
    value<&P::geometry, &GeometryParms::segment_border_calculation_type>(S::Geometry,
                                                                         "segment_border_calculation_type"),
    value<&P::geometry, &GeometryParms::min_segment_gap>(S::Geometry, "min_segment_gap"),
    list<dataFileText, &P::geometry, &GeometryParms::excl_polyfile_parms>(S::Geometry, "exclusion polygons"),
    list<nodeText, &P::geometry, &GeometryParms::segment_direction_nodes>(S::Geometry, "segment_direction_nodes"),

    // OBN
    value<&P::obn, &OBNParms::receiver_file_type>(S::OBN, "receiver_file_type"),
    value<&P::obn, &OBNParms::node_receiver_file_has_line_names>(S::OBN, "node_receiver_file_has_line_names"),
    value<&P::obn, &OBNParms::node_receiver_file_has_node_nums>(S::OBN, "node_receiver_file_has_node_nums"),
    enumeration<&P::obn, &OBNParms::node_numbering_mode>(S::OBN, "node numbering mode", App::nodeNumberingModeText),
    value<&P::obn, &OBNParms::node_numbering_start>(S::OBN, "node numbering start"),
    value<&P::obn, &OBNParms::node_numbering_inc>(S::OBN, "node numbering increment"),
    enumeration<&P::obn, &OBNParms::source_polygon_mode>(S::OBN, "source polygon mode", App::sourcePolygonModeText),
    value<&P::obn, &OBNParms::source_poly_file_parms, &Ex::DataFilePath>(S::OBN, "source poly file"),
    value<&P::obn, &OBNParms::source_poly_file_hires_parms, &Ex::DataFilePath>(S::OBN, "source poly file hires"),
    value<&P::obn, &OBNParms::offset_radius>(S::OBN, "offset radius"),
    value<&P::obn, &OBNParms::max_rcvr_dist>(S::OBN, "max receiver dist"),
    value<&P::obn, &OBNParms::angular_interpolation>(S::OBN, "angular interpolation"),
    value<&P::obn, &OBNParms::cable_breaks_auto>(S::OBN, "auto create cable breaks"),
    value<&P::obn, &OBNParms::cable_breaks_interval>(S::OBN, "cable break interval"),
    value<&P::obn, &OBNParms::remove_colocated_nodes>(S::OBN, "remove colocated nodes"),
    value<&P::obn, &OBNParms::remove_colocated_nodes_dist>(S::OBN, "remove colocated nodes dist"),
    list<dataFileText, &P::obn, &OBNParms::receiver_file_parms>(S::OBN, "OBN receiver files"),

    // Shot Points
    enumeration<&P::shot_points, &ShotPointParms::distance_mode>(S::ShotPoints, "distance_mode",
                                                                 App::distanceModeText),
    value<&P::shot_points, &ShotPointParms::num_source>(S::ShotPoints, "num_source"),
    value<&P::shot_points, &ShotPointParms::first_num>(S::ShotPoints, "first_num"),
    value<&P::shot_points, &ShotPointParms::inc>(S::ShotPoints, "increment"),
    value<&P::shot_points, &ShotPointParms::ndp>(S::ShotPoints, "precision(ndp)"),
    value<&P::shot_points, &ShotPointParms::interval>(S::ShotPoints, "distance_interval"),
    value<&P::shot_points, &ShotPointParms::output_interval>(S::ShotPoints, "output_interval"),
    enumeration<&P::shot_points, &ShotPointParms::record_type>(S::ShotPoints, "record_type", App::recordTypeText),
    enumeration<&P::shot_points, &ShotPointParms::shooting_point>(S::ShotPoints, "shooting_point",
                                                                  App::shootingPointText),
    value<&P::shot_points, &ShotPointParms::instrument_code_src>(S::ShotPoints, "instrument_code_src"),
    value<&P::shot_points, &ShotPointParms::instrument_code_rcvr>(S::ShotPoints, "instrument_code_rcvr"),
    value<&P::shot_points, &ShotPointParms::apply_seismic_datum_code>(S::ShotPoints, "apply_seismic_datum_code"),
    value<&P::shot_points, &ShotPointParms::seismic_datum_code>(S::ShotPoints, "seismic_datum_code"),
    value<&P::shot_points, &ShotPointParms::align_sps>(S::ShotPoints, "align_sps"),
    value<&P::shot_points, &ShotPointParms::run_in>(S::ShotPoints, "run_in"),
    value<&P::shot_points, &ShotPointParms::run_out>(S::ShotPoints, "run_out"),
    value<&P::shot_points, &ShotPointParms::dithering>(S::ShotPoints, "dithering"),
    value<&P::shot_points, &ShotPointParms::dither_range>(S::ShotPoints, "dither_range"),
    value<&P::shot_points, &ShotPointParms::max_sps_per_line>(S::ShotPoints, "max_sps_per_line"),

    // Survey Offset
    value<&P::survey_offset, &SurveyOffsetParms::apply_to_survey_polygon>(S::SurveyOffset,
                                                                          "apply_to_survey_polygon"),
    value<&P::survey_offset, &SurveyOffsetParms::apply_to_exclusion_polygon>(S::SurveyOffset,
                                                                             "apply_to_exclusion_polygon"),
    value<&P::survey_offset, &SurveyOffsetParms::range>(S::SurveyOffset, "range"),
    value<&P::survey_offset, &SurveyOffsetParms::bearing>(S::SurveyOffset, "bearing"),

    // Line Name
    value<&P::line_name, &LineNameParms::name>(S::LineName, "name"),
    enumeration<&P::line_name, &LineNameParms::pos>(S::LineName, "pos", App::lineNamePosText),
    enumeration<&P::line_name, &LineNameParms::numbering_mode>(S::LineName, "numbering_mode",
                                                               App::lineNumberingModeText),
    value<&P::line_name, &LineNameParms::first_sail_line_number>(S::LineName, "first_sail_line_number"),
    value<&P::line_name, &LineNameParms::sail_line_number_increment>(S::LineName, "sail_line_number_increment"),
    enumeration<&P::line_name, &LineNameParms::cmp_for_line_numbering>(S::LineName, "cmp_for_line_numbering",
                                                                       App::cmpForLineNumberingText),
    value<&P::line_name, &LineNameParms::include_dir_in_linename>(S::LineName, "include_dir_in_linename"),

    // General Info, with the exchange-file header that the file keeps in Px
    // Header
    value<&P::info, &InfoParms::project_id>(S::GeneralInfo, "project_id"),
    value<&P::info, &InfoParms::survey_area>(S::GeneralInfo, "survey_area"),
    value<&P::info, &InfoParms::survey_details>(S::GeneralInfo, "survey_details"),
    value<&P::info, &InfoParms::survey_layout_description>(S::GeneralInfo, "survey_layout_description"),
    value<&P::info, &InfoParms::country_code_numeric>(S::GeneralInfo, "country_code_numeric"),
    value<&P::info, &InfoParms::country_code_text>(S::GeneralInfo, "country_code_text"),
    date<&P::info, &InfoParms::start_date>(S::GeneralInfo, "start_date"),
    date<&P::info, &InfoParms::issue_date>(S::GeneralInfo, "issue_date"),
    value<&P::info, &InfoParms::tape_version>(S::GeneralInfo, "tape_version"),
    value<&P::info, &InfoParms::client>(S::GeneralInfo, "client"),
    value<&P::info, &InfoParms::geophysical_contractor>(S::GeneralInfo, "geophysical_contractor"),
    value<&P::info, &InfoParms::positioning_contractor>(S::GeneralInfo, "positioning_contractor"),
    value<&P::info, &InfoParms::position_processing_contractor>(S::GeneralInfo, "position_processing_contractor"),
    value<&P::info, &InfoParms::rx_groups_per_shot>(S::GeneralInfo, "rx_groups_per_shot"),
    value<&P::info, &InfoParms::vertical_datum>(S::GeneralInfo, "vertical_datum"),
    value<&P::info, &InfoParms::field_computer>(S::GeneralInfo, "field_computer"),
    value<&P::info, &InfoParms::coordinate_position>(S::GeneralInfo, "coordinate_position"),
    value<&P::info, &InfoParms::offset_from_coordinate_position>(S::GeneralInfo,
                                                                 "offset_from_coordinate_position"),
    value<&P::info, &InfoParms::clock_time>(S::GeneralInfo, "clock_time"),
    list<MarvolenProjectManager::generalInfoText, &P::info, &InfoParms::general_info>(S::GeneralInfo,
                                                                                      "general information"),
    list<lineText, &P::info, &InfoParms::header_client_comment>(S::GeneralInfo, "header comments"),

    // Import
    list<graphicsFileText, &P::graphics, &GraphicsParms::graphics_files>(S::Import, "file"),

    // Output
    value<&P::output, &OutputParms::root_file_name>(S::Output, "root_file_name"),
    value<&P::output, &OutputParms::sps_format_revision>(S::Output, "sps_format_revision"),
    value<&P::output, &OutputParms::dmm>(S::Output, "dmm"),
    value<&P::output, &OutputParms::crs_id_in_file_name>(S::Output, "crs_id_in_file_name"),
    value<&P::output, &OutputParms::output_master_write>(S::Output, "output_master_write"),
    value<&P::output, &OutputParms::clear_output_dir>(S::Output, "clear_output_dir"),
    value<&P::output, &OutputParms::output_sail_lines_p190>(S::Output, "output_sail_lines_p190"),
    value<&P::output, &OutputParms::output_sail_lines_p111>(S::Output, "output_sail_lines_p111"),
    value<&P::output, &OutputParms::output_sail_lines_p111_format_version>(S::Output,
                                                                           "output_sail_lines_p111_format_version"),
    value<&P::output, &OutputParms::sail_line_file_name_suffix>(S::Output, "sail_line_file_name_suffix"),
    value<&P::output, &OutputParms::output_cmp_lines_p190>(S::Output, "output_cmp_lines_p190"),
    value<&P::output, &OutputParms::output_cmp_lines_p111>(S::Output, "output_cmp_lines_p111"),
    value<&P::output, &OutputParms::output_cmp_lines_p111_format_version>(S::Output,
                                                                          "output_cmp_lines_p111_format_version"),
    value<&P::output, &OutputParms::output_sps_s>(S::Output, "output_sps_s"),
    value<&P::output, &OutputParms::output_sps_r>(S::Output, "output_sps_r"),
    value<&P::output, &OutputParms::output_sps_s_gam>(S::Output, "output_sps_s_gam"),
    value<&P::output, &OutputParms::output_sps_cmp>(S::Output, "output_sps_cmp"),
    value<&P::output, &OutputParms::output_sps_node_r>(S::Output, "output_sps_node_r"),
    value<&P::output, &OutputParms::output_sps_poly_r>(S::Output, "output_sps_poly_r"),
    value<&P::output, &OutputParms::cmp_line_file_name_suffix>(S::Output, "cmp_line_file_name_suffix"),
    value<&P::output, &OutputParms::output_line_length_p190>(S::Output, "output_line_length_p190"),
    value<&P::output, &OutputParms::output_feather_p190>(S::Output, "output_feather_p190"),
    value<&P::output, &OutputParms::output_p190_src_poly>(S::Output, "output_p190_src_poly"),
    value<&P::output, &OutputParms::output_p190_rx_poly>(S::Output, "output_p190_rx_poly"),
    value<&P::output, &OutputParms::output_bin_definition_p698>(S::Output, "output_bin_definition_p698"),
    value<&P::output, &OutputParms::output_bin_definition_p611>(S::Output, "output_bin_definition_p611"),
    value<&P::output, &OutputParms::output_bin_definition_p611_format_version>(
        S::Output, "output_bin_definition_p611_format_version"),
    value<&P::output, &OutputParms::output_report_pdf>(S::Output, "output_report_pdf"),
    value<&P::output, &OutputParms::output_report_txt>(S::Output, "output_report_txt"),
    value<&P::output, &OutputParms::logo_file_path_1>(S::Output, "logo_file_path_1"),
    value<&P::output, &OutputParms::logo_file_path_2>(S::Output, "logo_file_path_2"),
    value<&P::output, &OutputParms::report_header>(S::Output, "report_header"),
    value<&P::output, &OutputParms::output_shapefile_polylineM>(S::Output, "output_shapefile_polylineM"),
    value<&P::output, &OutputParms::legs_as_separate_lines_in_polylineM>(S::Output,
                                                                         "legs_as_separate_lines_in_polylineM"),
    value<&P::output, &OutputParms::output_shapefile_polylineM_cmp>(S::Output, "output_shapefile_polylineM_cmp"),
    value<&P::output, &OutputParms::legs_as_separate_lines_in_polylineM_cmp>(
        S::Output, "legs_as_separate_lines_in_polylineM_cmp"),
    value<&P::output, &OutputParms::output_shapefile_pointM>(S::Output, "output_shapefile_pointM"),
    value<&P::output, &OutputParms::output_shapefile_survey_polygon>(S::Output, "output_shapefile_survey_polygon"),
    value<&P::output, &OutputParms::output_shapefile_ff_polygon>(S::Output, "output_shapefile_ff_polygon"),
    value<&P::output, &OutputParms::output_shapefile_obn_src_polygon>(S::Output,
                                                                      "output_shapefile_obn_src_polygon"),
    value<&P::output, &OutputParms::output_shapefile_obn_rx_polygon>(S::Output, "output_shapefile_obn_rx_polygon"),
    value<&P::output, &OutputParms::output_shapefile_obn_nodes>(S::Output, "output_shapefile_obn_nodes"),
    value<&P::output, &OutputParms::shapefile_output_sp_interval>(S::Output, "shapefile_output_sp_interval"),
    value<&P::output, &OutputParms::shapefile_output_label_interval>(S::Output, "shapefile_output_label_interval"),
    value<&P::output, &OutputParms::output_dxf>(S::Output, "output_dxf"),
    value<&P::output, &OutputParms::output_map_pdf>(S::Output, "output_map_pdf"),
    value<&P::output, &OutputParms::output_csv>(S::Output, "output_csv"),
    value<&P::output, &OutputParms::output_kml>(S::Output, "output_kml"),
    value<&P::output, &OutputParms::kml_point_interval>(S::Output, "kml_point_interval"),
    value<&P::output, &OutputParms::kml_zip>(S::Output, "kml_zip"),
    value<&P::output, &OutputParms::output_seisintel>(S::Output, "output_seisintel"),

    // Map
    value<&P::map, &MapParms::layer_sail_lines>(S::Map, "sail lines layer"),
    value<&P::map, &MapParms::separate_sail_lines>(S::Map, "separate sail lines layer"),
    value<&P::map, &MapParms::separate_sail_line_shots>(S::Map, "separate sail line shots layer"),
    value<&P::map, &MapParms::layer_cmp_lines>(S::Map, "CMP lines layer"),
    value<&P::map, &MapParms::layer_obn>(S::Map, "OBN nodes layer"),
    value<&P::map, &MapParms::layer_binning_grid>(S::Map, "binning grid layer"),
    value<&P::map, &MapParms::layer_geog_graticule>(S::Map, "geog graticule layer"),
    value<&P::map, &MapParms::layer_proj_graticule>(S::Map, "proj graticule layer"),
    value<&P::map, &MapParms::layer_polygon>(S::Map, "polygon layer"),
    value<&P::map, &MapParms::layer_ff_polygon>(S::Map, "FF polygon layer"),
    value<&P::map, &MapParms::layer_info>(S::Map, "info layer"),
    value<&P::map, &MapParms::layer_coastline>(S::Map, "coastline layer"),
    value<&P::map, &MapParms::layer_imported_graphics>(S::Map, "imported graphics layer"),
    enumeration<&P::map, &MapParms::paper_size>(S::Map, "paper_size", paperSizeText),
    value<&P::map, &MapParms::grid_spacing>(S::Map, "grid_spacing"),
    enumeration<&P::map, &MapParms::info_pos>(S::Map, "info_pos", infoPanelPositionText),
    value<&P::map, &MapParms::l_margin>(S::Map, "l_margin"),
    value<&P::map, &MapParms::r_margin>(S::Map, "r_margin"),
    value<&P::map, &MapParms::t_margin>(S::Map, "t_margin"),
    value<&P::map, &MapParms::b_margin>(S::Map, "b_margin"),
    value<&P::map, &MapParms::sp>(S::Map, "annotate sp"),
    value<&P::map, &MapParms::sp_interval>(S::Map, "annotate sp interval"),
    value<&P::map, &MapParms::sp_modulus_interval>(S::Map, "annotate sp modulus interval"),
    value<&P::map, &MapParms::tick>(S::Map, "annotate tick"),
    value<&P::map, &MapParms::tick_interval>(S::Map, "annotate tick interval"),
    value<&P::map, &MapParms::size>(S::Map, "annotation size"),
    enumeration<&P::map, &MapParms::coastline_resolution>(S::Map, "coastline_resolution", qualityText),
    enumeration<&P::map, &MapParms::coastline_limits_mode>(S::Map, "coastline_limits_mode",
                                                           App::coastlineLimitsModeText),
    derived<coastlineLimitsText>(S::Map, "coastline_limits_deg"),
    value<&P::map, &MapParms::coastlines_auto_limit_border_deg>(S::Map, "coastlines_auto_limit_border_deg"),
});

// Handles one field entry: the accessor fetches the value from both projects, the C++ type of the
// field selects the compare function, and that function makes the two texts. At most one change is
// added per call. A new field type in the descriptor needs its own branch here unless a conversion
// to an integer gives a useful text.
void compareField(App::ProjectChange& change, const FieldEntry& entry, const MarvolenProject& oldProject,
                  const MarvolenProject& newProject)
{
    // A string is made from the key because the compare functions take a const std::string&; one
    // object then serves whichever branch is taken.
    const std::string name(entry.parm.key);
    // The accessors take a project that is not const, since a descriptor can also serve for
    // writing. Here they are used for reading: the results are bound to const references below.
    // Nothing in this function may write through first or second, because the caller passed both
    // projects as const.
    MarvolenProject& first = const_cast<MarvolenProject&>(oldProject);
    MarvolenProject& second = const_cast<MarvolenProject&>(newProject);
    // The field member is a variant of accessors, one alternative per supported type. The lambda
    // is instantiated for each alternative, so the branches are chosen with if constexpr: a plain
    // if would have to compile a string as an integer as well.
    std::visit(
        [&](auto access) {
            // Bound by reference, so long strings are not copied. The type of a is a const
            // reference, and remove_cvref_t has to strip both parts before it can match a plain
            // type such as bool.
            const auto& a = access(first);
            const auto& b = access(second);
            using Field = std::remove_cvref_t<decltype(a)>;
            if constexpr (std::is_same_v<Field, std::int32_t>) {
                // The text function wins over the number. A survey type is logged by its display
                // text, while a count such as num_source, which has no function, is logged in
                // digits.
                if (entry.enumText != nullptr)
                    MarvolenProjectManager::compareText(change, entry.section, name, entry.enumText(a),
                                                        entry.enumText(b));
                else
                    MarvolenProjectManager::compareInt(change, entry.section, name, a, b);
            } else if constexpr (std::is_same_v<Field, bool>) {
                MarvolenProjectManager::compareBool(change, entry.section, name, a, b);
            } else if constexpr (std::is_same_v<Field, double>) {
                // Dates and angles share the type double with ordinary numbers, so the type alone
                // cannot decide and the entry is asked at run time. The date test comes first: a
                // date must not reach numberText, where it would be logged as a bare number
                // instead of a calendar date.
                if (entry.parm.kind == App::ParmKind::Date)
                    MarvolenProjectManager::compareDateTime(change, entry.section, name, a, b);
                else if (entry.radiansAsDegrees)
                    MarvolenProjectManager::compareDouble(change, entry.section, name, a * RAD_TO_DEG,
                                                          b * RAD_TO_DEG);
                else
                    MarvolenProjectManager::compareDouble(change, entry.section, name, a, b);
            } else if constexpr (std::is_same_v<Field, char>) {
                MarvolenProjectManager::compareChar(change, entry.section, name, a, b);
            } else if constexpr (std::is_same_v<Field, std::string>) {
                // Strings are their own text and need no conversion. The comparison is exact, so a
                // change of case or an added blank counts as a change.
                MarvolenProjectManager::compareText(change, entry.section, name, a, b);
            } else {
                // Colours are not among the compared parameters.
                MarvolenProjectManager::compareInt(change, entry.section, name, static_cast<std::int32_t>(a),
                                                   static_cast<std::int32_t>(b));
            }
        },
        entry.parm.field);
}

}  // namespace

// The single place in this code where a change is recorded; the other compare functions, the lists
// and the derived texts all end here. Underscores in the name become blanks just for the record:
// "dflt_num_sources" is logged as "dflt num sources". Names already written with blanks pass
// unchanged. The old text comes before the new one, and swapping them would reverse the direction
// of the change in the log.
void MarvolenProjectManager::compareText(App::ProjectChange& change, App::ProjectSection section,
                                         const std::string& name, const std::string& oldText,
                                         const std::string& newText)
{
    if (oldText != newText)
        change.addChange(section, Utils::replaceChars(name, "_", " "), oldText, newText);
}

// The words True and False are what the reader of the change log sees. Switching multiuser on
// gives the old text False and the new text True.
void MarvolenProjectManager::compareBool(App::ProjectChange& change, App::ProjectSection section,
                                         const std::string& name, bool oldValue, bool newValue)
{
    compareText(change, section, name, oldValue ? "True" : "False", newValue ? "True" : "False");
}

// Different integers have different digits, so here, unlike with doubles, a change is recorded
// exactly when the values differ. Enumerations with a display text do not come this way.
void MarvolenProjectManager::compareInt(App::ProjectChange& change, App::ProjectSection section,
                                        const std::string& name, std::int32_t oldValue, std::int32_t newValue)
{
    compareText(change, section, name, std::to_string(oldValue), std::to_string(newValue));
}

// Differences too small for the number text are dropped on purpose of the text comparison: 0.1 +
// 0.2 and 0.3 are not the same double, but with 15 significant digits both read 0.3 and nothing is
// recorded. This keeps rounding noise, for example from the conversion of radians to degrees, out
// of the change log.
void MarvolenProjectManager::compareDouble(App::ProjectChange& change, App::ProjectSection section,
                                           const std::string& name, double oldValue, double newValue)
{
    compareText(change, section, name, numberText(oldValue), numberText(newValue));
}

// The character is first made into a string of length one, because the conversion works on
// strings. A character outside ASCII may take several bytes in the result, so the texts handed to
// compareText can be longer than one byte.
void MarvolenProjectManager::compareChar(App::ProjectChange& change, App::ProjectSection section,
                                         const std::string& name, char oldValue, char newValue)
{
    // The character is a Windows-1252 one; the texts are UTF-8.
    compareText(change, section, name, Utils::fromAnsi(std::string(1, oldValue)),
                Utils::fromAnsi(std::string(1, newValue)));
}

// The decision falls on the formatted texts, so two times that differ by less than the format
// shows count as equal. A date moved by a day differs in the text and is recorded.
void MarvolenProjectManager::compareDateTime(App::ProjectChange& change, App::ProjectSection section,
                                             const std::string& name, TDateTime oldValue, TDateTime newValue)
{
    // "c": the date, and the time unless it is midnight.
    compareText(change, section, name, Utils::formatDateTime("c", oldValue), Utils::formatDateTime("c", newValue));
}

// The entry text for the "general information" list: title and text joined by a comma without a
// blank. Title "Area" and text "North" give "Area,North", to which listText adds its trailing
// blank. An empty title still leaves the comma, so the text begins with it.
std::string MarvolenProjectManager::generalInfoText(const App::GeneralInfo& info)
{
    return info.title + "," + info.text;
}

// Walks the table once from top to bottom, so changes are added in the table's order and moving a
// row moves its change. The first project is the old state and the second the new one. Two
// projects without a difference in the compared texts give a result to which nothing was added.
App::ProjectChange MarvolenProjectManager::compareVersions(const MarvolenProject& oldProject,
                                                           const MarvolenProject& newProject) const
{
    App::ProjectChange change;
    for (const Entry& entry : kComparedParms) {
        // The entry is one of two kinds. get_if returns null for the other kind, so the std::get
        // in the else branch finds a CustomEntry and does not throw; a third kind in the variant
        // would need its own branch here.
        if (const auto* field = std::get_if<FieldEntry>(&entry))
            compareField(change, *field, oldProject, newProject);
        else {
            const auto& custom = std::get<CustomEntry>(entry);
            // Section and name are taken from the entry and passed along because the compare
            // function has no access to the entry it belongs to.
            custom.compare(change, custom.section, std::string(custom.name), oldProject, newProject);
        }
    }
    return change;
}

// Compares the project in memory with its file: the file is the old state, the project passed in
// the new one. It has to run before the project is saved to the same path, since afterwards the
// file holds the new state and the changes can no longer be found. The file is read into a local
// project, so the one passed in is not touched.
App::ProjectChange MarvolenProjectManager::compareWithStored(const MarvolenProject& project)
{
    MarvolenProject stored;
    // An unreadable file says nothing about what changed: reporting every
    // parameter against the defaults would fill the change log with
    // changes nobody made.
    if (project.project_file_path.empty() || !open(project.project_file_path, stored))
        return {};
    // The argument order sets the direction: the stored project supplies the old texts. The early
    // return above gives the same empty result as a comparison without differences, so a caller
    // cannot tell an unreadable file from an unchanged project by this value alone.
    return compareVersions(stored, project);
}
