/*
 * Ties the project's layer flags to the nodes of the plot tree through one table of member
 * pointers. The survey type decides which nodes and children exist; the table is then walked once
 * to set checks and expansion in that tree and again to read them back. Both walks find a node by
 * its name and a child by its key, and file children are keyed by their full data path, so these
 * strings must agree with the tree built earlier. The object filter is worked out from the flags
 * and the project alone and needs no tree.
 */
#include "gui/plot/PlotLayers.h"

#include "foundation/PathUtils.h"
#include "gui/plot/PlotImageDefinitions.h"
#include "gui/plot/PlotTreeViewMediator.h"
#include "obn/OBNModuleData.h"
#include "commondata/CommonModuleData.h"

namespace Gui {

namespace N = PlotNames;

// Each row pairs a flag, as a pointer to member, with the node or child it controls, so the same
// rows serve for reading and for writing through flags.*row.flag. A flag without a row is neither
// applied to the tree nor stored from it.
const std::vector<LayerFlagRow>& layerFlagRows()
{
    using F = PlotLayerFlags;
    using R = LayerFlagRow;
    // Built on the first call and then shared, so the returned reference stays valid. Some rows
    // match only some trees: lines_sail_infill has a child only in OBN projects, lines_sail_for
    // only in 4D base surveys.
    static const std::vector<LayerFlagRow> rows = {
        {&F::lines, R::Layer, N::PREPLOT, nullptr},
        {&F::lines_sail, R::SubLayer, N::PREPLOT, N::SAIL_LINES},
        {&F::lines_sail_adjusted, R::SubLayer, N::PREPLOT, N::SAIL_LINES_ADJUSTED},
        {&F::lines_sail_infill, R::SubLayer, N::PREPLOT, N::SAIL_LINES_INFILL},
        {&F::lines_sail_for, R::SubLayer, N::PREPLOT, N::SAIL_LINES_FORWARD},
        {&F::lines_sail_rev, R::SubLayer, N::PREPLOT, N::SAIL_LINES_REVERSE},
        {&F::lines_cmp, R::SubLayer, N::PREPLOT, N::CMP_LINES},
        {&F::lines_cmp_for, R::SubLayer, N::PREPLOT, N::CMP_LINES_FORWARD},
        {&F::lines_cmp_rev, R::SubLayer, N::PREPLOT, N::CMP_LINES_REVERSE},
        {&F::lines_labels, R::SubLayer, N::PREPLOT, N::LINE_LABELS},
        {&F::sp, R::SubLayer, N::PREPLOT, N::SP},
        {&F::sp_infill, R::SubLayer, N::PREPLOT, N::SP_INFILL},
        {&F::sp_labels, R::SubLayer, N::PREPLOT, N::SP_LABELS},
        {&F::sp_connect, R::SubLayer, N::PREPLOT, N::CONNECT_SP},
        {&F::bin_grid, R::Layer, N::BIN_GRID, nullptr},
        {&F::bin_grid_outline, R::SubLayer, N::BIN_GRID, N::BIN_GRID_OUTLINE},
        {&F::bin_grid_lines, R::SubLayer, N::BIN_GRID, N::BIN_GRID_LINES},
        {&F::bin_grid_labels, R::SubLayer, N::BIN_GRID, N::BIN_GRID_LABELS},
        {&F::polygons, R::Layer, N::PERIMETERS, nullptr},
        {&F::polygon_node, R::SubLayer, N::PERIMETERS, N::SURVEY_PERIMETER},
        {&F::polygon_node_adjusted, R::SubLayer, N::PERIMETERS, N::SURVEY_PERIMETER_ADJUSTED},
        {&F::polygon_excl, R::SubLayer, N::PERIMETERS, N::EXCLUSION_PERIMETER},
        {&F::polygon_excl_adjusted, R::SubLayer, N::PERIMETERS, N::EXCLUSION_PERIMETER_ADJUSTED},
        {&F::polygon_ff_node, R::SubLayer, N::PERIMETERS, N::FF_PERIMETER},
        {&F::polygon_ff_excl, R::SubLayer, N::PERIMETERS, N::FF_EXCLUSION_PERIMETER},
        {&F::obn_polygons_src, R::Layer, N::SOURCE_PERIMETERS, nullptr},
        {&F::obn_polygon_src, R::SubLayer, N::SOURCE_PERIMETERS, N::SOURCE_PERIMETER},
        {&F::obn_polygon_src_adjusted, R::SubLayer, N::SOURCE_PERIMETERS, N::SOURCE_PERIMETER_ADJUSTED},
        {&F::obn_polygon_src_hires, R::SubLayer, N::SOURCE_PERIMETERS, N::SOURCE_PERIMETER_HIRES},
        {&F::obn_polygons_rx, R::Layer, N::RECEIVER_PERIMETERS, nullptr},
        {&F::obn_nodes, R::Layer, N::RECEIVERS, nullptr},
        {&F::obn_nodes_orig, R::SubLayer, N::RECEIVERS, N::OBN_NODES},
        {&F::obn_nodes_adj, R::SubLayer, N::RECEIVERS, N::OBN_NODES_ADJUSTED},
        {&F::obn_nodes_moved, R::SubLayer, N::RECEIVERS, N::OBN_NODES_MOVED},
        {&F::obn_nodes_removed, R::SubLayer, N::RECEIVERS, N::OBN_NODES_REMOVED},
        {&F::obn_node_labels, R::SubLayer, N::RECEIVERS, N::OBN_NODE_LABELS},
        {&F::obn_node_connect, R::SubLayer, N::RECEIVERS, N::CONNECT_OBN_NODES},
        {&F::obn_polygon_excl_source, R::Layer, N::SOURCE_EXCLUSIONS, nullptr},
        {&F::obn_polygon_excl_source_manual, R::SubLayer, N::SOURCE_EXCLUSIONS, N::SOURCE_MANUAL},
        {&F::obn_polygon_excl_rx, R::Layer, N::RECEIVER_EXCLUSIONS, nullptr},
        {&F::obn_polygon_excl_rx_manual, R::SubLayer, N::RECEIVER_EXCLUSIONS, N::RECEIVER_MANUAL},
        {&F::import, R::Layer, N::IMPORT, nullptr},
        {&F::import_labels, R::SubLayer, N::IMPORT, N::GRAPHICS_LABELS},
        {&F::coastlines, R::Layer, N::COASTLINES, nullptr},
        {&F::user_content, R::Layer, N::USER_CONTENT, nullptr},
        {&F::user_content_poi, R::SubLayer, N::USER_CONTENT, N::POINTS_OF_INTEREST},
        {&F::lines_expanded, R::Expansion, N::PREPLOT, nullptr},
        {&F::bin_grid_expanded, R::Expansion, N::BIN_GRID, nullptr},
        {&F::polygons_expanded, R::Expansion, N::PERIMETERS, nullptr},
        {&F::obn_polygons_src_expanded, R::Expansion, N::SOURCE_PERIMETERS, nullptr},
        {&F::obn_polygons_rx_expanded, R::Expansion, N::RECEIVER_PERIMETERS, nullptr},
        {&F::obn_nodes_expanded, R::Expansion, N::RECEIVERS, nullptr},
        {&F::obn_src_excl_expanded, R::Expansion, N::SOURCE_EXCLUSIONS, nullptr},
        {&F::obn_rx_excl_expanded, R::Expansion, N::RECEIVER_EXCLUSIONS, nullptr},
        {&F::import_expanded, R::Expansion, N::IMPORT, nullptr},
        {&F::user_content_expanded, R::Expansion, N::USER_CONTENT, nullptr},
    };
    return rows;
}

bool hasPolygonLayer(const MarvolenProject& project)
{
    // OBN projects have source and receiver perimeter nodes instead, so this test comes before the
    // survey type is looked at.
    if (project.isOBN())
        return false;
    return project.is3DOrSegmented() ||
           (project.isStandardSurveyType() && !project.geometry.excl_polyfile_parms.empty());
}

namespace {

// For children that need no caption of their own; the name becomes the key that the flag table
// looks up.
std::vector<LayerTreeChild> named(std::initializer_list<const char*> names)
{
    std::vector<LayerTreeChild> out;
    for (const char* name : names)
        out.push_back({name, ""});
    return out;
}

// Adds the exclusion files of one target. The full path is the key, so files of the same name in
// different folders stay distinct; the caption is the bare file name. Without OBN data nothing is
// added.
void addExclusionFiles(const Domain::CommonModuleData& model, int target, std::vector<LayerTreeChild>& children)
{
    if (!model.obnData)
        return;
    for (const OBNExclusionPolygonSet& set : model.obnData->exclusionSets)
        if (set.parms.target == target)
            children.push_back({set.parms.DataFilePath, Utils::fileName(set.parms.DataFilePath)});
}

}  // namespace

// The order of the push_back calls is the order of the tree. Names and keys must match
// layerFlagRows, or a node appears whose flag is never applied or stored. polygonLayer has no
// effect on an OBN project.
std::vector<LayerTreeNode> layerTreeNodes(const Domain::CommonModuleData& model, bool binGridLayer,
                                          bool polygonLayer, bool coastlinesLayer)
{
    const MarvolenProject& project = model.project;
    std::vector<LayerTreeNode> nodes;
    if (project.isOBN()) {
        nodes.push_back({N::SOURCE_PERIMETERS, 2, "",
                         named({N::SOURCE_PERIMETER, N::SOURCE_PERIMETER_ADJUSTED, N::SOURCE_PERIMETER_HIRES})});
        // The manual child is switched by a project flag, the file children after it by the plot
        // member of their own polygon set.
        LayerTreeNode sourceExclusions{N::SOURCE_EXCLUSIONS, 2, "", {{N::SOURCE_MANUAL, N::MANUAL}}};
        addExclusionFiles(model, POLYGON_TARGET_SOURCE, sourceExclusions.children);
        nodes.push_back(sourceExclusions);
        // Only the caption differs from other surveys. The name stays PREPLOT, so the lines and sp
        // flags serve OBN projects too.
        nodes.push_back({N::PREPLOT, 0, N::SOURCES,
                         named({N::SAIL_LINES, N::SAIL_LINES_INFILL, N::LINE_LABELS, N::SP, N::SP_INFILL,
                                N::SP_LABELS, N::CONNECT_SP})});
        LayerTreeNode receivers{N::RECEIVER_PERIMETERS, 2, "", {}};
        // Receiver files have no rows in the flag table; their path keys are matched with
        // receiver_file_parms when checks are applied or stored.
        for (const OBNReceiverFileParms& file : project.obn.receiver_file_parms)
            receivers.children.push_back({file.DataFilePath, Utils::fileName(file.DataFilePath)});
        nodes.push_back(receivers);
        LayerTreeNode receiverExclusions{N::RECEIVER_EXCLUSIONS, 2, "", {{N::RECEIVER_MANUAL, N::MANUAL}}};
        addExclusionFiles(model, POLYGON_TARGET_RECEIVER, receiverExclusions.children);
        nodes.push_back(receiverExclusions);
        nodes.push_back({N::RECEIVERS, 2, "",
                         named({N::OBN_NODES, N::OBN_NODES_ADJUSTED, N::OBN_NODES_MOVED, N::OBN_NODES_REMOVED,
                                N::OBN_NODE_LABELS, N::CONNECT_OBN_NODES})});
    } else {
        if (polygonLayer) {
            // The tests below are independent, so their children add up. If none holds, the node
            // is still added, without children.
            LayerTreeNode perimeters{N::PERIMETERS, 2, "", {}};
            if (project.is3DOrSegmented())
                perimeters.children = named({N::SURVEY_PERIMETER, N::SURVEY_PERIMETER_ADJUSTED});
            // Looks at the polygons in the model, not at the file list that hasPolygonLayer tests,
            // so a filled list without polygons gives no children here.
            if (project.isStandardSurveyType() && !model.exclusionPolygons.empty())
                for (const char* name : {N::EXCLUSION_PERIMETER, N::EXCLUSION_PERIMETER_ADJUSTED})
                    perimeters.children.push_back({name, ""});
            if (project.isPlain3D()) {
                perimeters.children.push_back({N::FF_PERIMETER, ""});
                if (!model.fullFoldExclusionPolygons.empty())
                    perimeters.children.push_back({N::FF_EXCLUSION_PERIMETER, ""});
            }
            nodes.push_back(perimeters);
        }
        LayerTreeNode preplot{N::PREPLOT, 0, "", {}};
        // These surveys split their lines by direction and get no SAIL_LINES or CMP_LINES child,
        // so lines_sail and lines_cmp keep their values when the tree is stored.
        if (project.is4DBase()) {
            preplot.children =
                named({N::SAIL_LINES_FORWARD, N::SAIL_LINES_REVERSE, N::CMP_LINES_FORWARD, N::CMP_LINES_REVERSE});
        } else {
            preplot.children = named({N::SAIL_LINES});
            if (project.isLineSurvey())
                preplot.children.push_back({N::SAIL_LINES_ADJUSTED, ""});
            if (project.isBinnedSurvey())
                preplot.children.push_back({N::CMP_LINES, ""});
        }
        for (const char* name : {N::LINE_LABELS, N::SP, N::SP_LABELS, N::CONNECT_SP})
            preplot.children.push_back({name, ""});
        nodes.push_back(preplot);
    }
    if (binGridLayer)
        nodes.push_back({N::BIN_GRID, 1, "", named({N::BIN_GRID_OUTLINE, N::BIN_GRID_LINES, N::BIN_GRID_LABELS})});
    if (coastlinesLayer)
        nodes.push_back({N::COASTLINES, 3, "", {}});
    // Added for every project, so the result is never empty.
    nodes.push_back({N::USER_CONTENT, 3, "", named({N::POINTS_OF_INTEREST})});
    return nodes;
}

// Sets the tree from the flags first, then from the per-file switches, which the table does not
// cover. Flags and switches are only read.
void applyLayerVisibility(PlotTreeViewMediator& tree, const Domain::CommonModuleData& model, bool coastlinesAvailable)
{
    const PlotLayerFlags& flags = model.project.plot_layers;
    for (const LayerFlagRow& row : layerFlagRows()) {
        const bool value = flags.*row.flag;
        if (!tree.hasPlotter(row.layer))
            continue;
        switch (row.kind) {
        case LayerFlagRow::Layer:
            // The names are char pointers, so one side is made a std::string to compare text
            // rather than addresses. A set flag without available coastlines leaves the node
            // unchecked.
            if (std::string(row.layer) == N::COASTLINES)
                tree.setPlotterChecked(row.layer, value && coastlinesAvailable);
            else
                tree.setPlotterChecked(row.layer, value);
            break;
        case LayerFlagRow::SubLayer:
            // A node may be there without the child: PREPLOT of a 4D base survey has no
            // SAIL_LINES.
            if (tree.hasSubLayer(row.layer, row.subLayer))
                tree.setSubLayerChecked(row.layer, row.subLayer, value);
            break;
        case LayerFlagRow::Expansion:
            tree.setExpanded(row.layer, value);
            break;
        }
    }
    for (const OBNReceiverFileParms& file : model.project.obn.receiver_file_parms)
        if (tree.hasSubLayer(N::RECEIVER_PERIMETERS, file.DataFilePath))
            tree.setSubLayerChecked(N::RECEIVER_PERIMETERS, file.DataFilePath, file.plot);
    // Reads the switches from the sets in the model, whereas storeLayerVisibility walks the
    // project's list and copies each result to the set of the same index.
    if (model.obnData)
        for (const OBNExclusionPolygonSet& set : model.obnData->exclusionSets) {
            const char* layer = set.parms.target == POLYGON_TARGET_RECEIVER ? N::RECEIVER_EXCLUSIONS
                                                                             : N::SOURCE_EXCLUSIONS;
            if (tree.hasSubLayer(layer, set.parms.DataFilePath))
                tree.setSubLayerChecked(layer, set.parms.DataFilePath, set.parms.plot);
        }
}

// Reads the tree back row by row. A missing child, like a missing node, leaves its value alone, so
// a tree that shows fewer layers does not wipe the settings of the others; graphics files are the
// exception.
void storeLayerVisibility(PlotTreeViewMediator& tree, PlotLayerFlags& flags, Domain::CommonModuleData& model)
{
    for (const LayerFlagRow& row : layerFlagRows()) {
        if (!tree.hasPlotter(row.layer))
            continue;
        switch (row.kind) {
        case LayerFlagRow::Layer:
            flags.*row.flag = tree.isPlotterChecked(row.layer);
            break;
        case LayerFlagRow::SubLayer:
            if (tree.hasSubLayer(row.layer, row.subLayer))
                flags.*row.flag = tree.isSubLayerChecked(row.layer, row.subLayer);
            break;
        case LayerFlagRow::Expansion:
            flags.*row.flag = tree.isExpanded(row.layer);
            break;
        }
    }
    // Once the import node exists, a graphics file without a child is stored as not plotted.
    // Without the node the files keep their switches.
    if (tree.hasPlotter(N::IMPORT))
        for (GraphicsFileInfo& file : model.project.graphics.graphics_files)
            file.plot = tree.hasSubLayer(N::IMPORT, file.path) && tree.isSubLayerChecked(N::IMPORT, file.path);
    for (OBNReceiverFileParms& file : model.project.obn.receiver_file_parms)
        if (tree.hasSubLayer(N::RECEIVER_PERIMETERS, file.DataFilePath))
            file.plot = tree.isSubLayerChecked(N::RECEIVER_PERIMETERS, file.DataFilePath);
    std::vector<PreplotPolygonParms>& files = model.project.obn.excl_polyfile_parms_obn;
    for (std::size_t k = 0; k < files.size(); ++k) {
        const char* layer = files[k].target == POLYGON_TARGET_RECEIVER ? N::RECEIVER_EXCLUSIONS
                                                                       : N::SOURCE_EXCLUSIONS;
        // A target of neither kind has no node, so its entry keeps its switch, although the choice
        // above has already fallen back to the source layer.
        if (files[k].target != POLYGON_TARGET_SOURCE && files[k].target != POLYGON_TARGET_RECEIVER)
            continue;
        if (!tree.hasSubLayer(layer, files[k].DataFilePath))
            continue;
        files[k].plot = tree.isSubLayerChecked(layer, files[k].DataFilePath);
        // Entry k and set k are taken to be the same file, so both lists must keep the same order.
        // With three entries and two sets, entry 2 updates the project only.
        if (model.obnData && k < model.obnData->exclusionSets.size())
            model.obnData->exclusionSets[k].parms.plot = files[k].plot;
    }
}

// An entry needs its layer flag and, where one is tested with it, the sublayer flag: with
// obn_nodes off, entries 13 to 16 are false whatever their own flags say.
PlotObjectFilter objectFilterFromFlags(const PlotLayerFlags& f, const MarvolenProject& project)
{
    // Starts cleared, so the entries of the branch not taken stay false.
    PlotObjectFilter filter{};
    if (project.isOBN()) {
        filter[4] = f.obn_polygons_src && f.obn_polygon_src_adjusted;
        filter[5] = f.obn_polygons_src && f.obn_polygon_src_hires;
        filter[6] = f.obn_polygon_excl_source && f.obn_polygon_excl_source_manual;
        // Follows the layer flag alone, as entry 10 does for receivers; the plot switches of
        // single files are not consulted.
        filter[7] = f.obn_polygon_excl_source;
        filter[8] = f.obn_polygons_rx;
        filter[9] = f.obn_polygon_excl_rx && f.obn_polygon_excl_rx_manual;
        filter[10] = f.obn_polygon_excl_rx;
        filter[13] = f.obn_nodes && f.obn_nodes_orig;
        filter[14] = f.obn_nodes && f.obn_nodes_adj;
        filter[15] = f.obn_nodes && f.obn_nodes_moved;
        filter[16] = f.obn_nodes && f.obn_nodes_removed;
    } else {
        // Entries 0 and 1 follow the adjusted perimeters; polygon_node and polygon_excl are not
        // read here.
        filter[0] = f.polygons && f.polygon_node_adjusted;
        filter[1] = f.polygons && f.polygon_excl_adjusted;
        filter[2] = f.polygons && f.polygon_ff_node;
        filter[3] = f.polygons && f.polygon_ff_excl;
    }
    // In a 4D base survey any one of the three sail flags is enough: with lines and lines_sail_rev
    // set and the other two clear, the entry is true there and false in other surveys.
    filter[11] = f.lines && (project.is4DBase() ? f.lines_sail || f.lines_sail_for || f.lines_sail_rev : f.lines_sail);
    filter[12] = f.lines && f.sp;
    return filter;
}

}  // namespace Gui
