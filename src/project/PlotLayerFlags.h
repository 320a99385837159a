/*
 * Plain on/off state for the plot window's layer tree, where each flag carries its own default, so
 * a newly made block is already a usable view.
 */
#pragma once

// Which layers of the plot window's layer tree are shown and which of its
// groups are expanded. One block for all versions of a project; outside the
// project's own equality.

struct PlotLayerFlags {
    // The member names double as keys in kPlotLayerParms. A flag added here also needs an entry
    // there, or it is neither read from nor written to the project file.
    bool lines = true;
    bool lines_sail = true;
    bool lines_sail_adjusted = true;
    bool lines_sail_infill = true;
    bool lines_sail_for = true;
    bool lines_sail_rev = true;
    bool lines_cmp = false;
    bool lines_cmp_for = false;
    bool lines_cmp_rev = false;
    bool lines_labels = false;
    bool sp = false;
    bool sp_infill = false;
    bool sp_labels = false;
    bool sp_connect = false;
    bool bin_grid = true;
    bool bin_grid_outline = true;
    bool bin_grid_lines = false;
    bool bin_grid_labels = false;
    bool polygons = true;
    bool polygon_node = true;
    bool polygon_node_adjusted = true;
    bool polygon_excl = true;
    bool polygon_excl_adjusted = true;
    bool polygon_ff_node = true;
    bool polygon_ff_excl = true;
    bool obn_polygons_src = true;
    bool obn_polygon_src = true;
    bool obn_polygon_src_adjusted = true;
    bool obn_polygon_src_hires = true;
    bool obn_polygons_rx = true;
    bool obn_nodes = true;
    bool obn_nodes_orig = false;
    bool obn_nodes_adj = true;
    bool obn_nodes_moved = true;
    bool obn_nodes_removed = false;
    bool obn_node_labels = false;
    bool obn_node_connect = false;
    bool obn_polygon_excl_source = true;
    bool obn_polygon_excl_source_manual = true;
    bool obn_polygon_excl_rx = true;
    bool obn_polygon_excl_rx_manual = true;
    // C++20 gives the word import a special meaning at the start of a line, so keep the type in
    // front of it.
    bool import = true;
    bool import_labels = true;
    bool coastlines = false;
    bool user_content = true;
    bool user_content_poi = true;
    // From here on the flags tell whether a group is expanded in the tree, not whether a layer is
    // shown.
    bool lines_expanded = true;
    bool bin_grid_expanded = true;
    bool polygons_expanded = true;
    bool obn_polygons_src_expanded = true;
    bool obn_polygons_rx_expanded = true;
    bool obn_nodes_expanded = true;
    bool obn_src_excl_expanded = true;
    bool obn_rx_excl_expanded = true;
    bool import_expanded = true;
    bool user_content_expanded = true;

    // Compares every member, so a new flag takes part without a change here.
    bool operator==(const PlotLayerFlags&) const = default;
};
