#pragma once

// Binds a check tree to the plot layers: each layer is a top-level node,
// each named sub-layer a child node. Checks of parents and children are
// independent (no tri-state); the mediator copies them into the layers'
// visibility. Nodes are found by their position; names are looked up from
// the front, the first match winning. The tree and the layers are not
// owned. UI thread only.

#include <string>
#include <vector>

class QTreeWidget;
class QTreeWidgetItem;

namespace Gui {

class Plotter;

class PlotTreeViewMediator {
public:
    struct PlotTreeChild {
        std::string key;
        std::string caption;
        int position = 0;
    };
    struct PlotTreeParent {
        std::string name;
        Plotter* plotter = nullptr;  // may be none: a node grouping sub-layers
        int position = 0;
        std::vector<PlotTreeChild> children;
    };

    explicit PlotTreeViewMediator(QTreeWidget* tree);

    void beginUpdate();
    void endUpdate();
    void clear();
    // A new layer is unchecked and hidden; an empty caption shows the name.
    void addPlotter(const std::string& name, Plotter* plotter, int imageIndex, const std::string& caption);
    // Nothing when the layer is not listed.
    void addSubLayer(const std::string& plotterName, const std::string& key, const std::string& caption);
    void clearSubLayers(const std::string& plotterName);
    void removePlotter(const std::string& name);
    bool hasPlotter(const std::string& name) const;
    bool hasSubLayer(const std::string& plotterName, const std::string& key) const;
    void setPlotterChecked(const std::string& name, bool checked);
    void setSubLayerChecked(const std::string& plotterName, const std::string& key, bool checked);
    bool isPlotterChecked(const std::string& name) const;
    bool isSubLayerChecked(const std::string& plotterName, const std::string& key) const;
    void setExpanded(const std::string& name, bool expanded);
    bool isExpanded(const std::string& name) const;
    void expandAll();
    void collapseAll();
    // The checks into the layers' and sub-layers' visibility.
    void applyChecks();
    void setPlotterColour(const std::string& name, int colour);
    // A top-level node at the position of a layer of that name.
    bool isPlotterNode(const QTreeWidgetItem* node, const std::string& name) const;

    const std::vector<PlotTreeParent>& parents() const { return parents_; }
    // The image index a node was given (-1 for sub-layers).
    static int imageIndexOf(const QTreeWidgetItem* node);

private:
    PlotTreeParent* findParent(const std::string& name);
    const PlotTreeParent* findParent(const std::string& name) const;
    static const PlotTreeChild* findChild(const PlotTreeParent* parent, const std::string& key);
    QTreeWidgetItem* nodeOf(const PlotTreeParent* parent) const;
    QTreeWidgetItem* nodeOf(const PlotTreeParent* parent, const PlotTreeChild* child) const;

    QTreeWidget* tree_;
    std::vector<PlotTreeParent> parents_;
};

}  // namespace Gui
