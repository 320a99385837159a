/*
 * Ties the key names of the foreign file to fields of MarvolenProject in one constant table, and
 * turns a KestineSection into the section's text. Names come from kestineKeyNames through the
 * alias k and targets from the field helper; both are constant expressions, so the table is built
 * at compile time and nothing must be initialised before first use. Callers get the rows as a
 * read-only span and ask kestineSectionName for the section a row lies in. No file is read and no
 * project changed here: that falls to whoever walks the rows, from first to last, because one
 * default depends on an earlier row.
 */
#include "import/kestine/KestineKeyMap.h"

#include "import/kestine/KestineKeyNames.h"

#include <array>

namespace App {

namespace {

// Builds the target of a row from a path of member pointers given as template arguments, so a
// misspelled member stops the compilation instead of surfacing during an import. The first pointer
// picks a parameter group of the project and the next a member of that group: the LineDirection
// row names geometry, then line_direction. A path can be longer: MaxLat goes through map and
// coastline_limits to Nmax, and MaxLon through the same two to Emax. The pack is auto because each
// step has a pointer type of its own. It must be constexpr, since kRows is a constexpr array and
// needs constant initialisers.
template <auto... Path>
constexpr ParmField<MarvolenProject> field()
{
    // Fixes the root type, so that a row spells only the steps below the project, and passes the
    // path on in the order given. The result has the same type whether the path ends at an
    // integer, a text or an enumeration, which lets all the rows share one array. The price is
    // that a row does not show the type of its field: the compiler does not compare the kind
    // column, such as K::Number, with the member at the end of the path, nor the project key with
    // that member's name. Both have to be matched by hand when a row is added or changed.
    return ParmDetail::fieldOf<MarvolenProject, Path...>();
}

using S = KestineSection;
using K = KestineKind;
// A short alias, so that a row can say k.BinLen; it can be constexpr because it refers to a
// constant with static storage. The columns below are matched to KestineKeyRow by position: key,
// section, kind, default text, project key, vocabulary, field. Key, default and project key are
// all string views, so two of them swapped would still compile. The BinLen row reads: key BinLen
// in General, a Number, 6.25 when absent, project key bin_len, no vocabulary, stored in
// bin_grid.bin_len. Names may differ between the two sides: IOrig fills i_offset, and
// BinningGridEasting fills origin_E.
constexpr const KestineKeyNames& k = kestineKeyNames;

// In reading order: "PolygonAlignment" comes after "SurveyType", on which
// its default depends.
constexpr KestineKeyRow kRows[] = {
    {k.SurveyType, S::General, K::Integer, "0", "survey_type", KestineVocabulary::None, field<&MarvolenProject::general, &GeneralParms::survey_type>()},
    {k.Is4DBase, S::Base4D, K::Boolean, "0", "is_4d_base", KestineVocabulary::None, field<&MarvolenProject::general, &GeneralParms::is_4d_base>()},
    {k.SelectedCRSCode, S::General, K::Integer, "0", "selected_crs_code", KestineVocabulary::None, field<&MarvolenProject::geodetic, &GeodeticParms::selected_crs_code>()},
    {k.SelectedCRSCode2, S::General, K::Integer, "0", "selected_crs_code_2", KestineVocabulary::None, field<&MarvolenProject::geodetic, &GeodeticParms::selected_crs_code_2>()},
    {k.SelectedOpCode, S::General, K::Integer, "0", "selected_op_code", KestineVocabulary::None, field<&MarvolenProject::geodetic, &GeodeticParms::selected_op_code>()},
    {k.ApplyWGS84Trans, S::General, K::Boolean, "0", "apply_wgs84_trans", KestineVocabulary::None, field<&MarvolenProject::geodetic, &GeodeticParms::apply_wgs84_trans>()},
    {k.SelectedOpWGS84InputCode, S::General, K::Integer, "0", "selected_op_wgs84_input_code", KestineVocabulary::None, field<&MarvolenProject::geodetic, &GeodeticParms::selected_op_wgs84_input_code>()},
    {k.SelectedOpWGS84OutputCode, S::General, K::Integer, "0", "selected_op_wgs84_output_code", KestineVocabulary::None, field<&MarvolenProject::geodetic, &GeodeticParms::selected_op_wgs84_output_code>()},
    {k.SecondCRSActive, S::General, K::Boolean, "0", "second_crs_active", KestineVocabulary::None, field<&MarvolenProject::geodetic, &GeodeticParms::second_crs_active>()},
    {k.CRSId1, S::General, K::Text, "", "crs_id_1", KestineVocabulary::None, field<&MarvolenProject::geodetic, &GeodeticParms::crs_id_1>()},
    {k.CRSId2, S::General, K::Text, "", "crs_id_2", KestineVocabulary::None, field<&MarvolenProject::geodetic, &GeodeticParms::crs_id_2>()},
    {k.BinGridMethod, S::General, K::Integer, "0", "method", KestineVocabulary::None, field<&MarvolenProject::bin_grid, &BinGridParms::method>()},
    {k.I0, S::General, K::Number, "0", "i_0", KestineVocabulary::None, field<&MarvolenProject::bin_grid, &BinGridParms::i_0>()},
    {k.J0, S::General, K::Number, "0", "j_0", KestineVocabulary::None, field<&MarvolenProject::bin_grid, &BinGridParms::j_0>()},
    {k.IInc, S::General, K::Number, "1", "i_inc", KestineVocabulary::None, field<&MarvolenProject::bin_grid, &BinGridParms::i_inc>()},
    {k.JInc, S::General, K::Number, "1", "j_inc", KestineVocabulary::None, field<&MarvolenProject::bin_grid, &BinGridParms::j_inc>()},
    {k.BinningGridEasting, S::General, K::Number, "0", "origin_E", KestineVocabulary::None, field<&MarvolenProject::bin_grid, &BinGridParms::origin_E>()},
    {k.BinningGridNorthing, S::General, K::Number, "0", "origin_N", KestineVocabulary::None, field<&MarvolenProject::bin_grid, &BinGridParms::origin_N>()},
    {k.BinningGridOriginLatitude, S::General, K::Number, "0", "origin_lat", KestineVocabulary::None, field<&MarvolenProject::bin_grid, &BinGridParms::origin_lat>()},
    {k.BinningGridOriginLongitude, S::General, K::Number, "0", "origin_lon", KestineVocabulary::None, field<&MarvolenProject::bin_grid, &BinGridParms::origin_lon>()},
    {k.BinWid, S::General, K::Number, "0", "bin_wid", KestineVocabulary::None, field<&MarvolenProject::bin_grid, &BinGridParms::bin_wid>()},
    {k.BinLen, S::General, K::Number, "6.25", "bin_len", KestineVocabulary::None, field<&MarvolenProject::bin_grid, &BinGridParms::bin_len>()},
    {k.BinningGridOrientation, S::General, K::Number, "0", "orientation", KestineVocabulary::None, field<&MarvolenProject::bin_grid, &BinGridParms::orientation>()},
    {k.BinGridDefinitionSource, S::General, K::Enumerated, "Automatic", "definition_source", KestineVocabulary::BinGridDefinitionSource, field<&MarvolenProject::bin_grid, &BinGridParms::definition_source>()},
    {k.BinWidCalcMode, S::General, K::Enumerated, "Automatic", "bin_wid_calc_mode", KestineVocabulary::BinWidCalcMode, field<&MarvolenProject::bin_grid, &BinGridParms::bin_wid_calc_mode>()},
    {k.TargetAlignment, S::General, K::Integer, "0", "target_alignment", KestineVocabulary::None, field<&MarvolenProject::bin_grid, &BinGridParms::target_alignment>()},
    {k.BinningGridOriginSourceType, S::General, K::Enumerated, "Grid Coordinates", "origin_coords_type", KestineVocabulary::CoordSystemType, field<&MarvolenProject::bin_grid, &BinGridParms::origin_coords_type>()},
    {k.BinGridOriginLocation, S::General, K::Enumerated, "Bin Corner", "origin_location", KestineVocabulary::BinGridOriginLocation, field<&MarvolenProject::bin_grid, &BinGridParms::origin_location>()},
    {k.BinningGridExtentMode, S::General, K::Enumerated, "Automatic", "extent_mode", KestineVocabulary::BinGridExtentMode, field<&MarvolenProject::bin_grid, &BinGridParms::extent_mode>()},
    {k.IOrig, S::General, K::Integer, "0", "i_offset", KestineVocabulary::None, field<&MarvolenProject::bin_grid, &BinGridParms::i_offset>()},
    {k.JOrig, S::General, K::Integer, "0", "j_offset", KestineVocabulary::None, field<&MarvolenProject::bin_grid, &BinGridParms::j_offset>()},
    {k.IMax, S::General, K::Number, "0", "i_max", KestineVocabulary::None, field<&MarvolenProject::bin_grid, &BinGridParms::i_max>()},
    {k.JMax, S::General, K::Number, "0", "j_max", KestineVocabulary::None, field<&MarvolenProject::bin_grid, &BinGridParms::j_max>()},
    {k.IAxisInline, S::General, K::Boolean, "0", "iaxis_inline", KestineVocabulary::None, field<&MarvolenProject::bin_grid, &BinGridParms::iaxis_inline>()},
    {k.AutoGridOrientation, S::General, K::Boolean, "0", "auto_grid_orientation", KestineVocabulary::None, field<&MarvolenProject::bin_grid, &BinGridParms::auto_grid_orientation>()},
    {k.PolygonAlignment, S::General, K::Enumerated, "BinEdge", "polygon_alignment", KestineVocabulary::PolygonAlignment, field<&MarvolenProject::bin_grid, &BinGridParms::polygon_alignment>()},
    {k.LineDirection, S::General, K::Number, "0", "line_direction", KestineVocabulary::None, field<&MarvolenProject::geometry, &GeometryParms::line_direction>()},
    {k.SailLineSeparationMode, S::General, K::Enumerated, "Automatic", "sail_line_separation_mode", KestineVocabulary::SailLineSeparationMode, field<&MarvolenProject::geometry, &GeometryParms::sail_line_separation_mode>()},
    {k.SailLineSeparation, S::General, K::Number, "0", "sail_line_separation", KestineVocabulary::None, field<&MarvolenProject::geometry, &GeometryParms::sail_line_separation>()},
    {k.SpiralE0, S::General, K::Number, "0", "spiral_E0", KestineVocabulary::None, field<&MarvolenProject::geometry, &GeometryParms::spiral_E0>()},
    {k.SpiralN0, S::General, K::Number, "0", "spiral_N0", KestineVocabulary::None, field<&MarvolenProject::geometry, &GeometryParms::spiral_N0>()},
    {k.SpiralMaxRadius, S::General, K::Number, "0", "spiral_max_radius", KestineVocabulary::None, field<&MarvolenProject::geometry, &GeometryParms::spiral_max_radius>()},
    {k.SpiralMinRadius, S::General, K::Number, "0", "spiral_min_radius", KestineVocabulary::None, field<&MarvolenProject::geometry, &GeometryParms::spiral_min_radius>()},
    {k.SpiralAzimuth, S::General, K::Number, "0", "spiral_azimuth", KestineVocabulary::None, field<&MarvolenProject::geometry, &GeometryParms::spiral_azimuth>()},
    {k.SpiralDir, S::General, K::Boolean, "0", "spiral_dir", KestineVocabulary::None, field<&MarvolenProject::geometry, &GeometryParms::spiral_dir>()},
    {k.SpiralSpacing, S::General, K::Number, "0", "spiral_spacing", KestineVocabulary::None, field<&MarvolenProject::geometry, &GeometryParms::spiral_spacing>()},
    {k.SpiralE1, S::General, K::Number, "0", "spiral_E1", KestineVocabulary::None, field<&MarvolenProject::geometry, &GeometryParms::spiral_E1>()},
    {k.SpiralN1, S::General, K::Number, "0", "spiral_N1", KestineVocabulary::None, field<&MarvolenProject::geometry, &GeometryParms::spiral_N1>()},
    {k.SpiralCoilSpacing, S::General, K::Number, "0", "spiral_coil_spacing", KestineVocabulary::None, field<&MarvolenProject::geometry, &GeometryParms::spiral_coil_spacing>()},
    {k.SegmentBorderCalculationType, S::ThreeDSegmented, K::Integer, "0", "segment_border_calculation_type", KestineVocabulary::None, field<&MarvolenProject::geometry, &GeometryParms::segment_border_calculation_type>()},
    {k.MinSegmentGap, S::ThreeDSegmented, K::Number, "500", "min_segment_gap", KestineVocabulary::None, field<&MarvolenProject::geometry, &GeometryParms::min_segment_gap>()},
    {k.OBNOffsetRadius, S::General, K::Number, "0", "offset_radius", KestineVocabulary::None, field<&MarvolenProject::obn, &OBNParms::offset_radius>()},
    {k.OBNMaxRcvr, S::General, K::Number, "0", "max_rcvr_dist", KestineVocabulary::None, field<&MarvolenProject::obn, &OBNParms::max_rcvr_dist>()},
    {k.OBNSourcePolygon, S::General, K::Integer, "0", "source_polygon_mode", KestineVocabulary::None, field<&MarvolenProject::obn, &OBNParms::source_polygon_mode>()},
    {k.OBNPolyFile, S::General, K::Path, "", "source_poly_file_parms", KestineVocabulary::None, field<&MarvolenProject::obn, &OBNParms::source_poly_file_parms, &Domain::ExdatParms::DataFilePath>()},
    {k.OBNAngularInterpolation, S::General, K::Number, "0", "angular_interpolation", KestineVocabulary::None, field<&MarvolenProject::obn, &OBNParms::angular_interpolation>()},
    {k.DistMode, S::General, K::Integer, "0", "distance_mode", KestineVocabulary::None, field<&MarvolenProject::shot_points, &ShotPointParms::distance_mode>()},
    {k.SPNumSource, S::General, K::Integer, "0", "num_source", KestineVocabulary::None, field<&MarvolenProject::shot_points, &ShotPointParms::num_source>()},
    {k.FirstSPNum, S::General, K::Number, "0", "first_num", KestineVocabulary::None, field<&MarvolenProject::shot_points, &ShotPointParms::first_num>()},
    {k.SPNumInc, S::General, K::Number, "1", "inc", KestineVocabulary::None, field<&MarvolenProject::shot_points, &ShotPointParms::inc>()},
    {k.SPNdp, S::General, K::Integer, "0", "ndp", KestineVocabulary::None, field<&MarvolenProject::shot_points, &ShotPointParms::ndp>()},
    {k.SPInterval, S::General, K::Number, "1", "interval", KestineVocabulary::None, field<&MarvolenProject::shot_points, &ShotPointParms::interval>()},
    {k.OutputSPInterval, S::General, K::Integer, "0", "output_interval", KestineVocabulary::None, field<&MarvolenProject::shot_points, &ShotPointParms::output_interval>()},
    {k.InstrumentCodeSource, S::General, K::Character, " ", "instrument_code_src", KestineVocabulary::None, field<&MarvolenProject::shot_points, &ShotPointParms::instrument_code_src>()},
    {k.InstrumentCodeRcvr, S::General, K::Character, "R", "instrument_code_rcvr", KestineVocabulary::None, field<&MarvolenProject::shot_points, &ShotPointParms::instrument_code_rcvr>()},
    {k.AlignSPs, S::General, K::Boolean, "0", "align_sps", KestineVocabulary::None, field<&MarvolenProject::shot_points, &ShotPointParms::align_sps>()},
    {k.RunIn, S::General, K::Integer, "0", "run_in", KestineVocabulary::None, field<&MarvolenProject::shot_points, &ShotPointParms::run_in>()},
    {k.RunOut, S::General, K::Integer, "0", "run_out", KestineVocabulary::None, field<&MarvolenProject::shot_points, &ShotPointParms::run_out>()},
    {k.Dithering, S::General, K::Boolean, "0", "dithering", KestineVocabulary::None, field<&MarvolenProject::shot_points, &ShotPointParms::dithering>()},
    {k.DitherRange, S::General, K::Number, "0", "dither_range", KestineVocabulary::None, field<&MarvolenProject::shot_points, &ShotPointParms::dither_range>()},
    {k.MaxSPsPerLine, S::General, K::Integer, "0", "max_sps_per_line", KestineVocabulary::None, field<&MarvolenProject::shot_points, &ShotPointParms::max_sps_per_line>()},
    {k.Record, S::General, K::RecordLetter, " ", "record_type", KestineVocabulary::None, field<&MarvolenProject::shot_points, &ShotPointParms::record_type>()},
    {k.OffsetSurveyPoly, S::General, K::Boolean, "0", "apply_to_survey_polygon", KestineVocabulary::None, field<&MarvolenProject::survey_offset, &SurveyOffsetParms::apply_to_survey_polygon>()},
    {k.OffsetExclusionPoly, S::General, K::Boolean, "0", "apply_to_exclusion_polygon", KestineVocabulary::None, field<&MarvolenProject::survey_offset, &SurveyOffsetParms::apply_to_exclusion_polygon>()},
    {k.OffsetR, S::General, K::Number, "0", "range", KestineVocabulary::None, field<&MarvolenProject::survey_offset, &SurveyOffsetParms::range>()},
    {k.OffsetB, S::General, K::Number, "0", "bearing", KestineVocabulary::None, field<&MarvolenProject::survey_offset, &SurveyOffsetParms::bearing>()},
    {k.LineName, S::General, K::TextUnquoted, "", "name", KestineVocabulary::None, field<&MarvolenProject::line_name, &LineNameParms::name>()},
    {k.LineNamePos, S::General, K::Integer, "0", "pos", KestineVocabulary::None, field<&MarvolenProject::line_name, &LineNameParms::pos>()},
    {k.LineNumbering, S::General, K::Enumerated, "Undefined", "numbering_mode", KestineVocabulary::LineNumberingMode, field<&MarvolenProject::line_name, &LineNameParms::numbering_mode>()},
    {k.FirstSailLineNumber, S::General, K::Number, "0", "first_sail_line_number", KestineVocabulary::None, field<&MarvolenProject::line_name, &LineNameParms::first_sail_line_number>()},
    {k.SailLineNumberIncrement, S::General, K::Number, "0", "sail_line_number_increment", KestineVocabulary::None, field<&MarvolenProject::line_name, &LineNameParms::sail_line_number_increment>()},
    {k.CMPForLineNumbering, S::General, K::Enumerated, "Low", "cmp_for_line_numbering", KestineVocabulary::CMPForLineNumbering, field<&MarvolenProject::line_name, &LineNameParms::cmp_for_line_numbering>()},
    {k.IncludeDirInLineName, S::Base4D, K::Boolean, "1", "include_dir_in_linename", KestineVocabulary::None, field<&MarvolenProject::line_name, &LineNameParms::include_dir_in_linename>()},
    {k.ProjectIdentifier, S::Header, K::Text, "", "project_id", KestineVocabulary::None, field<&MarvolenProject::info, &InfoParms::project_id>()},
    {k.SurveyLayoutDescription, S::Header, K::Text, "", "survey_layout_description", KestineVocabulary::None, field<&MarvolenProject::info, &InfoParms::survey_layout_description>()},
    {k.CountryCodeNumeric, S::Header, K::Integer, "0", "country_code_numeric", KestineVocabulary::None, field<&MarvolenProject::info, &InfoParms::country_code_numeric>()},
    {k.CountryCodeText, S::Header, K::Text, "", "country_code_text", KestineVocabulary::None, field<&MarvolenProject::info, &InfoParms::country_code_text>()},
    {k.RootFileName, S::General, K::TextUnquoted, "", "root_file_name", KestineVocabulary::None, field<&MarvolenProject::output, &OutputParms::root_file_name>()},
    {k.SPSFormatRevision, S::General, K::Integer, "-1", "sps_format_revision", KestineVocabulary::None, field<&MarvolenProject::output, &OutputParms::sps_format_revision>()},
    {k.OutputCMP, S::General, K::Boolean, "0", "output_cmp_lines_p190", KestineVocabulary::None, field<&MarvolenProject::output, &OutputParms::output_cmp_lines_p190>()},
    {k.DMM, S::General, K::Boolean, "0", "dmm", KestineVocabulary::None, field<&MarvolenProject::output, &OutputParms::dmm>()},
    {k.OutputReportPdf, S::General, K::Boolean, "1", "output_report_pdf", KestineVocabulary::None, field<&MarvolenProject::output, &OutputParms::output_report_pdf>()},
    {k.OutputReportTxt, S::General, K::Boolean, "1", "output_report_txt", KestineVocabulary::None, field<&MarvolenProject::output, &OutputParms::output_report_txt>()},
    {k.OutputPolylineMFile, S::ShapeFile, K::Boolean, "1", "output_shapefile_polylineM", KestineVocabulary::None, field<&MarvolenProject::output, &OutputParms::output_shapefile_polylineM>()},
    {k.LegsAsSeparateLinesInPolylineMFile, S::ShapeFile, K::Boolean, "1", "legs_as_separate_lines_in_polylineM", KestineVocabulary::None, field<&MarvolenProject::output, &OutputParms::legs_as_separate_lines_in_polylineM>()},
    {k.OutputPointMFile, S::ShapeFile, K::Boolean, "1", "output_shapefile_pointM", KestineVocabulary::None, field<&MarvolenProject::output, &OutputParms::output_shapefile_pointM>()},
    {k.OutputPolygon, S::ShapeFile, K::Boolean, "1", "output_shapefile_survey_polygon", KestineVocabulary::None, field<&MarvolenProject::output, &OutputParms::output_shapefile_survey_polygon>()},
    {k.ShapeFileOutputSPInterval, S::ShapeFile, K::Integer, "1", "shapefile_output_sp_interval", KestineVocabulary::None, field<&MarvolenProject::output, &OutputParms::shapefile_output_sp_interval>()},
    {k.ShapeFileOutputLabelInterval, S::ShapeFile, K::Integer, "1", "shapefile_output_label_interval", KestineVocabulary::None, field<&MarvolenProject::output, &OutputParms::shapefile_output_label_interval>()},
    {k.PaperSize, S::General, K::Integer, "0", "paper_size", KestineVocabulary::None, field<&MarvolenProject::map, &MapParms::paper_size>()},
    {k.GridSpacing, S::General, K::Number, "0", "grid_spacing", KestineVocabulary::None, field<&MarvolenProject::map, &MapParms::grid_spacing>()},
    {k.InfoPos, S::General, K::Integer, "0", "info_pos", KestineVocabulary::None, field<&MarvolenProject::map, &MapParms::info_pos>()},
    {k.LMargin, S::General, K::Number, "0", "l_margin", KestineVocabulary::None, field<&MarvolenProject::map, &MapParms::l_margin>()},
    {k.RMargin, S::General, K::Number, "0", "r_margin", KestineVocabulary::None, field<&MarvolenProject::map, &MapParms::r_margin>()},
    {k.TMargin, S::General, K::Number, "0", "t_margin", KestineVocabulary::None, field<&MarvolenProject::map, &MapParms::t_margin>()},
    {k.BMargin, S::General, K::Number, "0", "b_margin", KestineVocabulary::None, field<&MarvolenProject::map, &MapParms::b_margin>()},
    {k.ASP, S::General, K::Boolean, "0", "sp", KestineVocabulary::None, field<&MarvolenProject::map, &MapParms::sp>()},
    {k.ASPInterval, S::General, K::Number, "0", "sp_interval", KestineVocabulary::None, field<&MarvolenProject::map, &MapParms::sp_interval>()},
    {k.ATick, S::General, K::Boolean, "0", "tick", KestineVocabulary::None, field<&MarvolenProject::map, &MapParms::tick>()},
    {k.ATickInterval, S::General, K::Integer, "0", "tick_interval", KestineVocabulary::None, field<&MarvolenProject::map, &MapParms::tick_interval>()},
    {k.ASize, S::General, K::Integer, "0", "size", KestineVocabulary::None, field<&MarvolenProject::map, &MapParms::size>()},
    {k.CoastlineResolution, S::Coastline, K::Enumerated, "LowRes", "coastline_resolution", KestineVocabulary::ImageResolution, field<&MarvolenProject::map, &MapParms::coastline_resolution>()},
    {k.CoastlineLimits, S::Coastline, K::Enumerated, "Automatic", "coastline_limits_mode", KestineVocabulary::CoastlineLimitsMode, field<&MarvolenProject::map, &MapParms::coastline_limits_mode>()},
    {k.MaxLat, S::Coastline, K::Number, "0", "coastline_limit_max_lat", KestineVocabulary::None, field<&MarvolenProject::map, &MapParms::coastline_limits, &MapExtent::Nmax>()},
    {k.MinLat, S::Coastline, K::Number, "0", "coastline_limit_min_lat", KestineVocabulary::None, field<&MarvolenProject::map, &MapParms::coastline_limits, &MapExtent::Nmin>()},
    {k.MaxLon, S::Coastline, K::Number, "0", "coastline_limit_max_lon", KestineVocabulary::None, field<&MarvolenProject::map, &MapParms::coastline_limits, &MapExtent::Emax>()},
    {k.MinLon, S::Coastline, K::Number, "0", "coastline_limit_min_lon", KestineVocabulary::None, field<&MarvolenProject::map, &MapParms::coastline_limits, &MapExtent::Emin>()},
};

}  // namespace

// The default text of a row stands for an absent key, not for a malformed one. By the rules at
// KestineKind, a missing BinLen counts as 6.25 but a malformed one as 0, while a malformed
// SPSFormatRevision, being an Integer, falls back to its default of -1. A default is text like the
// file's own, so it has to suit the kind of its row: 1 for a Boolean that is on when absent, as
// with OutputReportPdf, and a word for an Enumerated row. Blanks in such a word count: Bin Corner
// and Grid Coordinates hold one, BinEdge holds none.
std::span<const KestineKeyRow> kestineKeyMap()
{
    // The span takes its length from the array type, so adding a row needs no count changed
    // elsewhere. It owns nothing, but kRows has static storage and the views in the rows point at
    // string literals, so a caller may keep the span or a row's texts until the program ends.
    // kRows itself is local to this source file, which makes this function the way in for the
    // others. The rows keep one rule that the types do not enforce: an Enumerated row names its
    // vocabulary, and a row of another kind has KestineVocabulary::None.
    return kRows;
}

// Returns the text without a version prefix, because the section alone does not tell which version
// is being read. By the note in KestineKeyNames, the per-version sections carry a number and an
// underscore from version 2 on: General is plain General for version 1 and 2_General for version
// 2. The caller, who knows the version, has to add that prefix before looking a key up. The
// enumerators and the constants are spelled alike, but only this switch links them. The view
// points at a string literal, so it stays valid after the call.
std::string_view kestineSectionName(KestineSection section)
{
    // There is no default label on purpose of checking: a compiler that warns about unhandled
    // enumerators can then point here when KestineSection grows. With a default, a new section
    // would quietly get the fallback text and its keys would be looked up in the wrong place. The
    // cases name their enumerators, so reordering the enumeration changes nothing here.
    switch (section) {
    // Rows of this section fill many parameter groups. Record is a special one among them: its
    // default is a blank, which is not one of the letters listed at RecordLetter, so an absent key
    // leaves record_type as it was.
    case S::General: return k.sectionGeneral;
    // The section does not decide the target group: of its two rows, Is4DBase fills
    // general.is_4d_base and IncludeDirInLineName fills line_name.include_dir_in_linename, which
    // is on when the key is absent.
    case S::Base4D: return k.sectionBase4D;
    // The rows of this section all fill the info group; three of them are texts that default to
    // empty, and CountryCodeNumeric is an integer that defaults to 0.
    case S::Header: return k.sectionHeader;
    // The table above has no row in this section, so the name serves a caller that passes the
    // enumerator itself.
    case S::SourceInfo: return k.sectionSourceInfo;
    // Both rows of this section fill the geometry group. If the section is absent, the border
    // calculation type is 0 and the minimum segment gap is 500.
    case S::ThreeDSegmented: return k.sectionThreeDSegmented;
    // The rows of this section all default to 1, so for a file without it the four output switches
    // count as on and both intervals as 1.
    case S::ShapeFile: return k.sectionShapeFile;
    // The limits are stored as four keys but land in one MapExtent, latitudes in its N members and
    // longitudes in its E members. Without the section the limits mode is Automatic and the four
    // numbers are 0.
    case S::Coastline: return k.sectionCoastline;
    }
    // Reached only when the value is none of the enumerators, for example after a cast from an
    // integer. Such a value gives an empty text instead of running off the end of the function,
    // which would be undefined behaviour. A caller can tell it apart, since the seven names above
    // are not empty.
    return k.empty;
}

}  // namespace App
