// The Import, Output, Map and PlotEdit sections of a project version.

#include "project/MarvolenProjectManager.h"
#include "project/ParmDescriptor.h"

#include <algorithm>
#include <array>

namespace {

using App::floatParm;
using App::intAsFloatParm;
using App::parm;

const std::string kGraphicsFileCountKey = "GraphicsFileCount";

// Entry keys: the key below, "_" and the index.
constexpr std::array kGraphicsFileParms{
    parm<&GraphicsFileInfo::path>("GraphicsFile_path"),
    parm<&GraphicsFileInfo::colour>("GraphicsFile_colour"),
    parm<&GraphicsFileInfo::plot>("GraphicsFile_plot"),
    parm<&GraphicsFileInfo::report_plot>("GraphicsFile_report_plot"),
};

// The run's output folder and version-folder switch have no key. The three
// switches of the CMP-line shapefiles are stored after the sail-line ones
// under their field names, so an older file without them reads false.
constexpr std::array kOutputParms{
    parm<&OutputParms::root_file_name>("root_file_name"),
    parm<&OutputParms::sps_format_revision>("sps_format_revision"),
    parm<&OutputParms::dmm>("dmm"),
    parm<&OutputParms::crs_id_in_file_name>("crs_id_in_file_name"),
    parm<&OutputParms::output_master_write>("output_master_write"),
    parm<&OutputParms::clear_output_dir>("clear_output_dir"),
    parm<&OutputParms::output_sail_lines_p190>("output_sail_lines_p190"),
    parm<&OutputParms::output_sail_lines_p111>("output_sail_lines_p111"),
    parm<&OutputParms::output_sail_lines_p111_format_version>("output_sail_lines_p111_format_version"),
    parm<&OutputParms::sail_line_file_name_suffix>("sail_line_file_name_suffix"),
    parm<&OutputParms::output_cmp_lines_p190>("output_cmp_lines_p190"),
    parm<&OutputParms::output_cmp_lines_p111>("output_cmp_lines_p111"),
    parm<&OutputParms::output_cmp_lines_p111_format_version>("output_cmp_lines_p111_format_version"),
    parm<&OutputParms::output_sps_s>("output_sps_s"),
    parm<&OutputParms::output_sps_r>("output_sps_r"),
    parm<&OutputParms::output_sps_s_gam>("output_sps_s_gam"),
    parm<&OutputParms::output_sps_cmp>("output_sps_cmp"),
    parm<&OutputParms::output_sps_node_r>("output_sps_node_r"),
    parm<&OutputParms::output_sps_poly_r>("output_sps_poly_r"),
    parm<&OutputParms::cmp_line_file_name_suffix>("cmp_line_file_name_suffix"),
    parm<&OutputParms::output_line_length_p190>("output_line_length_p190"),
    parm<&OutputParms::output_feather_p190>("output_feather_p190"),
    parm<&OutputParms::output_p190_src_poly>("output_p190_src_poly"),
    parm<&OutputParms::output_p190_rx_poly>("output_p190_rx_poly"),
    parm<&OutputParms::output_bin_definition_p698>("output_bin_definition_p698"),
    parm<&OutputParms::output_bin_definition_p611>("output_bin_definition_p611"),
    parm<&OutputParms::output_bin_definition_p611_format_version>("output_bin_definition_p611_format_version"),
    parm<&OutputParms::output_report_pdf>("output_report_pdf"),
    parm<&OutputParms::output_report_txt>("output_report_txt"),
    parm<&OutputParms::logo_file_path_1>("logo_file_path_1"),
    parm<&OutputParms::logo_file_path_2>("logo_file_path_2"),
    parm<&OutputParms::report_header>("report_header"),
    parm<&OutputParms::output_shapefile_polylineM>("output_shapefile_polylineM"),
    parm<&OutputParms::legs_as_separate_lines_in_polylineM>("legs_as_separate_lines_in_polylineM"),
    parm<&OutputParms::output_shapefile_pointM>("output_shapefile_pointM"),
    parm<&OutputParms::output_shapefile_polylineM_cmp>("output_shapefile_polylineM_cmp"),
    parm<&OutputParms::legs_as_separate_lines_in_polylineM_cmp>("legs_as_separate_lines_in_polylineM_cmp"),
    parm<&OutputParms::output_shapefile_pointM_cmp>("output_shapefile_pointM_cmp"),
    parm<&OutputParms::output_shapefile_survey_polygon>("output_shapefile_survey_polygon"),
    parm<&OutputParms::output_shapefile_ff_polygon>("output_shapefile_ff_polygon"),
    parm<&OutputParms::output_shapefile_obn_src_polygon>("output_shapefile_obn_src_polygon"),
    parm<&OutputParms::output_shapefile_obn_rx_polygon>("output_shapefile_obn_rx_polygon"),
    parm<&OutputParms::output_shapefile_obn_nodes>("output_shapefile_obn_nodes"),
    parm<&OutputParms::shapefile_output_sp_interval>("shapefile_output_sp_interval"),
    parm<&OutputParms::shapefile_output_label_interval>("shapefile_output_label_interval"),
    parm<&OutputParms::output_dxf>("output_dxf"),
    parm<&OutputParms::output_map_pdf>("output_map_pdf"),
    parm<&OutputParms::output_csv>("output_csv"),
    parm<&OutputParms::output_kml>("output_kml"),
    parm<&OutputParms::kml_point_interval>("kml_point_interval"),
    parm<&OutputParms::kml_zip>("kml_zip"),
    parm<&OutputParms::output_seisintel>("output_seisintel"),
};

// The coastline limits go maximum latitude, minimum latitude, maximum
// longitude, minimum longitude; the border is whole degrees written as a
// float.
constexpr std::array kMapParms{
    parm<&MapParms::layer_sail_lines>("layer_sail_lines"),
    parm<&MapParms::separate_sail_lines>("separate_sail_lines"),
    parm<&MapParms::separate_sail_line_shots>("separate_sail_line_shots"),
    parm<&MapParms::layer_cmp_lines>("layer_cmp_lines"),
    parm<&MapParms::layer_obn>("layer_obn"),
    parm<&MapParms::layer_binning_grid>("layer_binning_grid"),
    parm<&MapParms::layer_geog_graticule>("layer_geog_graticule"),
    parm<&MapParms::layer_proj_graticule>("layer_proj_graticule"),
    parm<&MapParms::layer_polygon>("layer_polygon"),
    parm<&MapParms::layer_info>("layer_info"),
    parm<&MapParms::layer_coastline>("layer_coastline"),
    parm<&MapParms::layer_imported_graphics>("layer_imported_graphics"),
    parm<&MapParms::layer_ff_polygon>("layer_ff_polygon"),
    parm<&MapParms::paper_size>("paper_size"),
    floatParm<&MapParms::grid_spacing>("grid_spacing", 6),
    parm<&MapParms::info_pos>("info_pos"),
    floatParm<&MapParms::l_margin>("l_margin", 6),
    floatParm<&MapParms::r_margin>("r_margin", 6),
    floatParm<&MapParms::t_margin>("t_margin", 6),
    floatParm<&MapParms::b_margin>("b_margin", 6),
    parm<&MapParms::sp>("sp"),
    floatParm<&MapParms::sp_interval>("sp_interval", 6),
    parm<&MapParms::sp_modulus_interval>("sp_modulus_interval"),
    parm<&MapParms::tick>("tick"),
    parm<&MapParms::tick_interval>("tick_interval"),
    parm<&MapParms::size>("size"),
    parm<&MapParms::coastline_resolution>("coastline_resolution"),
    parm<&MapParms::coastline_limits_mode>("coastline_limits_mode"),
    floatParm<MapParms, &MapCoastlineLimits::coastline_limits, &App::MapExtent::Nmax>("coastline_limit_max_lat", 6),
    floatParm<MapParms, &MapCoastlineLimits::coastline_limits, &App::MapExtent::Nmin>("coastline_limit_min_lat", 6),
    floatParm<MapParms, &MapCoastlineLimits::coastline_limits, &App::MapExtent::Emax>("coastline_limit_max_lon", 6),
    floatParm<MapParms, &MapCoastlineLimits::coastline_limits, &App::MapExtent::Emin>("coastline_limit_min_lon", 6),
    intAsFloatParm<&MapParms::coastlines_auto_limit_border_deg>("coastlines_auto_limit_border_deg", 6),
};

constexpr std::array kPlotEditParms{
    parm<&PlotEditParms::obn_node_detour_mode>("obn_node_detour_mode"),
    floatParm<&PlotEditParms::obn_node_detour_turn_radius>("obn_node_detour_turn_radius", 3),
    floatParm<&PlotEditParms::infill_lines_azimuth_deg>("infill_lines_azimuth_deg", 3),
    floatParm<&PlotEditParms::infill_lines_separation>("infill_lines_separation", 3),
};

App::ParmKeyAffix entryAffix(std::int32_t index)
{
    return {"", "_" + std::to_string(index)};
}

}  // namespace

void MarvolenProjectManager::readImport(App::IniSettings& ini, MarvolenProject& project) const
{
    project.graphics.graphics_files = readGraphicsFiles(ini, sectionName(App::ProjectSection::Import));
}

void MarvolenProjectManager::writeImport(App::IniSettings& ini, const MarvolenProject& project) const
{
    writeGraphicsFiles(ini, sectionName(App::ProjectSection::Import), project.graphics.graphics_files);
}

std::vector<GraphicsFileInfo> MarvolenProjectManager::readGraphicsFiles(App::IniSettings& ini,
                                                                        const std::string& section)
{
    const std::int32_t count =
        App::cappedListCount(ini.readInteger(section, kGraphicsFileCountKey, 0), [&](std::int32_t i) {
            const App::ParmKeyAffix affix = entryAffix(i);
            return std::any_of(kGraphicsFileParms.begin(), kGraphicsFileParms.end(),
                               [&](const auto& d) { return ini.valueExists(section, affix(d.key)); });
        });
    std::vector<GraphicsFileInfo> list(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i)
        App::readParms(ini, section, kGraphicsFileParms, list[static_cast<std::size_t>(i)], entryAffix(i));
    return list;
}

void MarvolenProjectManager::writeGraphicsFiles(App::IniSettings& ini, const std::string& section,
                                                const std::vector<GraphicsFileInfo>& list)
{
    App::deleteListEntries(ini, section, kGraphicsFileParms, "", App::EntryIndexPlace::AfterKey, list.size());
    ini.writeInteger(section, kGraphicsFileCountKey, static_cast<std::int32_t>(list.size()));
    for (std::size_t n = 0; n < list.size(); ++n)
        App::writeParms(ini, section, kGraphicsFileParms, list[n], entryAffix(static_cast<std::int32_t>(n)));
}

void MarvolenProjectManager::readOutput(App::IniSettings& ini, MarvolenProject& project) const
{
    OutputParms& output = project.output;
    App::readParms(ini, sectionName(App::ProjectSection::Output), kOutputParms, output);
}

void MarvolenProjectManager::writeOutput(App::IniSettings& ini, const MarvolenProject& project) const
{
    App::writeParms(ini, sectionName(App::ProjectSection::Output), kOutputParms, project.output);
}

void MarvolenProjectManager::readMap(App::IniSettings& ini, MarvolenProject& project) const
{
    App::readParms(ini, sectionName(App::ProjectSection::Map), kMapParms, project.map);
}

void MarvolenProjectManager::writeMap(App::IniSettings& ini, const MarvolenProject& project) const
{
    App::writeParms(ini, sectionName(App::ProjectSection::Map), kMapParms, project.map);
}

void MarvolenProjectManager::readPlotEdit(App::IniSettings& ini, MarvolenProject& project) const
{
    App::readParms(ini, sectionName(App::ProjectSection::PlotEdit), kPlotEditParms, project.plot_edit);
}

void MarvolenProjectManager::writePlotEdit(App::IniSettings& ini, const MarvolenProject& project) const
{
    App::writeParms(ini, sectionName(App::ProjectSection::PlotEdit), kPlotEditParms, project.plot_edit);
}
