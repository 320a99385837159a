#pragma once

// The plot window's layer logic without widgets: which project layer flag
// belongs to which tree node, which tree nodes a project shows (and in
// which order), how the tree's checks go into and come from the flags and
// the per-file switches, and the object filter of the hit tests.

#include "gui/plot/PlotData.h"

#include <string>
#include <vector>

struct PlotLayerFlags;
struct MarvolenProject;

namespace Domain {
class CommonModuleData;
}

namespace Gui {

class PlotTreeViewMediator;

struct LayerFlagRow {
    enum Kind { Layer, SubLayer, Expansion };
    bool PlotLayerFlags::*flag;
    Kind kind;
    const char* layer;
    const char* subLayer;  // SubLayer rows only
};

// The 56 flags in their stored order.
const std::vector<LayerFlagRow>& layerFlagRows();

struct LayerTreeChild {
    std::string key;
    std::string caption;
};

struct LayerTreeNode {
    std::string name;
    int imageIndex = 0;
    std::string caption;
    std::vector<LayerTreeChild> children;
};

// Which perimeter layer a project gets: 3D and 3D segmented surveys, or a
// standard survey type whose geometry lists an exclusion perimeter file.
bool hasPolygonLayer(const MarvolenProject& project);
// The tree nodes of the project in their order; the "Import" node is
// added by the window with the graphics layer.
std::vector<LayerTreeNode> layerTreeNodes(const Domain::CommonModuleData& model, bool binGridLayer,
                                          bool polygonLayer, bool coastlinesLayer);

// Checks and expansion from the flags and the per-file switches; rows whose
// node is absent change nothing. Coastlines only when available.
void applyLayerVisibility(PlotTreeViewMediator& tree, const Domain::CommonModuleData& model, bool coastlinesAvailable);
// The reverse into flags (absent nodes keep their flag) and into the
// per-file switches of the project and of the OBN exclusion sets.
void storeLayerVisibility(PlotTreeViewMediator& tree, PlotLayerFlags& flags, Domain::CommonModuleData& model);
PlotObjectFilter objectFilterFromFlags(const PlotLayerFlags& flags, const MarvolenProject& project);

}  // namespace Gui
