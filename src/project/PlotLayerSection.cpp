// The "PLOT_LAYER" section: which layers of the plot window are shown and
// which groups of its layer tree are expanded. One section for all versions
// of a project, without a version prefix.

#include "project/MarvolenProjectManager.h"
#include "project/ParmDescriptor.h"

#include <array>

namespace {

using App::parm;

// Shared by the reader and the writer, so both address the same section.
const std::string kPlotLayerSection = "PLOT_LAYER";

// Ties each flag to the key it is stored under. Reading and writing both use this one table, so a
// flag listed here takes part in both and a flag left out takes part in neither. The key strings
// are part of the file format: a member can be renamed freely if its string stays, but a changed
// string no longer matches the key in files already saved. The member pointer is a template
// argument, and all entries must have one common type for std::array to deduce its element type.
constexpr std::array kPlotLayerParms{
    parm<&PlotLayerFlags::lines>("lines"),
    parm<&PlotLayerFlags::lines_sail>("lines_sail"),
    parm<&PlotLayerFlags::lines_sail_adjusted>("lines_sail_adjusted"),
    parm<&PlotLayerFlags::lines_sail_infill>("lines_sail_infill"),
    parm<&PlotLayerFlags::lines_sail_for>("lines_sail_for"),
    parm<&PlotLayerFlags::lines_sail_rev>("lines_sail_rev"),
    parm<&PlotLayerFlags::lines_cmp>("lines_cmp"),
    parm<&PlotLayerFlags::lines_cmp_for>("lines_cmp_for"),
    parm<&PlotLayerFlags::lines_cmp_rev>("lines_cmp_rev"),
    parm<&PlotLayerFlags::lines_labels>("lines_labels"),
    parm<&PlotLayerFlags::sp>("sp"),
    parm<&PlotLayerFlags::sp_infill>("sp_infill"),
    parm<&PlotLayerFlags::sp_labels>("sp_labels"),
    parm<&PlotLayerFlags::sp_connect>("sp_connect"),
    parm<&PlotLayerFlags::bin_grid>("bin_grid"),
    parm<&PlotLayerFlags::bin_grid_outline>("bin_grid_outline"),
    parm<&PlotLayerFlags::bin_grid_lines>("bin_grid_lines"),
    parm<&PlotLayerFlags::bin_grid_labels>("bin_grid_labels"),
    parm<&PlotLayerFlags::polygons>("polygons"),
    parm<&PlotLayerFlags::polygon_node>("polygon_node"),
    parm<&PlotLayerFlags::polygon_node_adjusted>("polygon_node_adjusted"),
    parm<&PlotLayerFlags::polygon_excl>("polygon_excl"),
    parm<&PlotLayerFlags::polygon_excl_adjusted>("polygon_excl_adjusted"),
    parm<&PlotLayerFlags::polygon_ff_node>("polygon_ff_node"),
    parm<&PlotLayerFlags::polygon_ff_excl>("polygon_ff_excl"),
    parm<&PlotLayerFlags::obn_polygons_src>("obn_polygons_src"),
    parm<&PlotLayerFlags::obn_polygon_src>("obn_polygon_src"),
    parm<&PlotLayerFlags::obn_polygon_src_adjusted>("obn_polygon_src_adjusted"),
    parm<&PlotLayerFlags::obn_polygon_src_hires>("obn_polygon_src_hires"),
    parm<&PlotLayerFlags::obn_polygons_rx>("obn_polygons_rx"),
    parm<&PlotLayerFlags::obn_nodes>("obn_nodes"),
    parm<&PlotLayerFlags::obn_nodes_orig>("obn_nodes_orig"),
    parm<&PlotLayerFlags::obn_nodes_adj>("obn_nodes_adj"),
    parm<&PlotLayerFlags::obn_nodes_moved>("obn_nodes_moved"),
    parm<&PlotLayerFlags::obn_nodes_removed>("obn_nodes_removed"),
    parm<&PlotLayerFlags::obn_node_labels>("obn_node_labels"),
    parm<&PlotLayerFlags::obn_node_connect>("obn_node_connect"),
    parm<&PlotLayerFlags::obn_polygon_excl_source>("obn_polygon_excl_source"),
    parm<&PlotLayerFlags::obn_polygon_excl_source_manual>("obn_polygon_excl_source_manual"),
    parm<&PlotLayerFlags::obn_polygon_excl_rx>("obn_polygon_excl_rx"),
    parm<&PlotLayerFlags::obn_polygon_excl_rx_manual>("obn_polygon_excl_rx_manual"),
    parm<&PlotLayerFlags::import>("import"),
    parm<&PlotLayerFlags::import_labels>("import_labels"),
    parm<&PlotLayerFlags::coastlines>("coastlines"),
    parm<&PlotLayerFlags::user_content>("user_content"),
    parm<&PlotLayerFlags::user_content_poi>("user_content_poi"),
    parm<&PlotLayerFlags::lines_expanded>("lines_expanded"),
    parm<&PlotLayerFlags::bin_grid_expanded>("bin_grid_expanded"),
    parm<&PlotLayerFlags::polygons_expanded>("polygons_expanded"),
    parm<&PlotLayerFlags::obn_polygons_src_expanded>("obn_polygons_src_expanded"),
    parm<&PlotLayerFlags::obn_polygons_rx_expanded>("obn_polygons_rx_expanded"),
    parm<&PlotLayerFlags::obn_nodes_expanded>("obn_nodes_expanded"),
    parm<&PlotLayerFlags::obn_src_excl_expanded>("obn_src_excl_expanded"),
    parm<&PlotLayerFlags::obn_rx_excl_expanded>("obn_rx_excl_expanded"),
    parm<&PlotLayerFlags::import_expanded>("import_expanded"),
    parm<&PlotLayerFlags::user_content_expanded>("user_content_expanded"),
};

}  // namespace

// Passes on only project.plot_layers, so the rest of the project is out of reach of this read. The
// manager itself is not changed either.
void MarvolenProjectManager::readPlotLayers(App::IniSettings& ini, MarvolenProject& project) const
{
    App::readParms(ini, kPlotLayerSection, kPlotLayerParms, project.plot_layers);
}

// Puts the flags into the given settings object and does not itself ask for the file to be
// updated; savePlotLayers does that with updateFile afterwards.
void MarvolenProjectManager::writePlotLayers(App::IniSettings& ini, const MarvolenProject& project) const
{
    App::writeParms(ini, kPlotLayerSection, kPlotLayerParms, project.plot_layers);
}

// Stores the layer flags on their own, without going through the other project parameters. Returns
// false when the project has no file path, when the settings object reports a problem after
// opening, or when the update of the file fails. The project is taken as const, so a failed save
// leaves its flags as they were.
bool MarvolenProjectManager::savePlotLayers(const MarvolenProject& project)
{
    // An empty path would name the application settings file.
    if (project.project_file_path.empty())
        return false;
    App::IniSettings ini(project.project_file_path, false, 100);
    // Checked before anything is written, so a settings object that did not open properly is
    // neither filled nor used to update the file.
    if (!ini.isOk())
        return false;
    // The flags must be in the settings object before updateFile is called, since that call is
    // what this function relies on to bring them to the file.
    writePlotLayers(ini, project);
    // The outcome is handed to the caller, which is the only sign of a failed write here, as no
    // message is shown or logged.
    return ini.updateFile();
}
