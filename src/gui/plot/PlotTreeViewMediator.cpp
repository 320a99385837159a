/*
 * Keeps a list of layer records in step with the nodes of a check tree. A lookup goes from the
 * name to its record, from there to the stored position and then to the node, so nodes and records
 * have to be added and removed together through these methods. Setting a check here changes the
 * node and the layer at once, while checks made in the tree itself reach the layers when
 * applyChecks runs.
 */
#include "gui/plot/PlotTreeViewMediator.h"

#include "gui/plot/Plotter.h"

#include <QTreeWidget>

#include <algorithm>

namespace Gui {

namespace {

constexpr int imageIndexRole = Qt::UserRole + 1;

// The node has no owner until the caller adds it to the tree or to another node, which then
// deletes it.
QTreeWidgetItem* newNode(const std::string& caption, int imageIndex)
{
    auto* node = new QTreeWidgetItem(QStringList{QString::fromStdString(caption)});
    // Replaces Qt's default flags, which also allow dragging and dropping; moving nodes about
    // would break the stored positions.
    node->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    // An item shows a check box only once it has a check state, so the unchecked state is set too.
    node->setCheckState(0, Qt::Unchecked);
    node->setData(0, imageIndexRole, imageIndex);
    return node;
}

void setExpandedDeep(QTreeWidgetItem* node, bool expanded)
{
    node->setExpanded(expanded);
    for (int i = 0; i < node->childCount(); ++i)
        setExpandedDeep(node->child(i), expanded);
}

}  // namespace

PlotTreeViewMediator::PlotTreeViewMediator(QTreeWidget* tree) : tree_(tree) {}

int PlotTreeViewMediator::imageIndexOf(const QTreeWidgetItem* node)
{
    // A null node gives -1, the same as a sub-layer. A node without this role would give 0, as
    // toInt does for an empty value.
    return node ? node->data(0, imageIndexRole).toInt() : -1;
}

// The pointer leads into parents_ and must not be kept across a call that adds or removes a layer.
PlotTreeViewMediator::PlotTreeParent* PlotTreeViewMediator::findParent(const std::string& name)
{
    const auto it = std::find_if(parents_.begin(), parents_.end(), [&](const PlotTreeParent& p) { return p.name == name; });
    return it == parents_.end() ? nullptr : &*it;
}

const PlotTreeViewMediator::PlotTreeParent* PlotTreeViewMediator::findParent(const std::string& name) const
{
    return const_cast<PlotTreeViewMediator*>(this)->findParent(name);
}

const PlotTreeViewMediator::PlotTreeChild* PlotTreeViewMediator::findChild(const PlotTreeParent* parent,
                                                                           const std::string& key)
{
    if (!parent)
        return nullptr;
    const auto it = std::find_if(parent->children.begin(), parent->children.end(),
                                 [&](const PlotTreeChild& c) { return c.key == key; });
    return it == parent->children.end() ? nullptr : &*it;
}

QTreeWidgetItem* PlotTreeViewMediator::nodeOf(const PlotTreeParent* parent) const
{
    // Qt returns null for a position out of range, and a null record is passed on as null, so
    // callers can chain the lookups and test only the final node.
    return parent ? tree_->topLevelItem(parent->position) : nullptr;
}

QTreeWidgetItem* PlotTreeViewMediator::nodeOf(const PlotTreeParent* parent, const PlotTreeChild* child) const
{
    QTreeWidgetItem* node = nodeOf(parent);
    return node && child ? node->child(child->position) : nullptr;
}

void PlotTreeViewMediator::beginUpdate()
{
    // Holds back painting only; the tree's signals are still sent. Calls are not counted, so one
    // endUpdate turns painting on again after several of these.
    tree_->setUpdatesEnabled(false);
}

void PlotTreeViewMediator::endUpdate()
{
    tree_->setUpdatesEnabled(true);
}

void PlotTreeViewMediator::clear()
{
    tree_->clear();
    // The nodes are deleted by now, so the records with their positions have to go as well.
    parents_.clear();
}

void PlotTreeViewMediator::addPlotter(const std::string& name, Plotter* plotter, int imageIndex,
                                      const std::string& caption)
{
    QTreeWidgetItem* node = newNode(caption.empty() ? name : caption, imageIndex);
    tree_->addTopLevelItem(node);
    parents_.push_back({name, plotter, tree_->indexOfTopLevelItem(node), {}});
    // Matches the new node's unchecked state, as a layer is visible by default.
    if (plotter)
        plotter->setVisible(false);
}

void PlotTreeViewMediator::addSubLayer(const std::string& plotterName, const std::string& key,
                                       const std::string& caption)
{
    PlotTreeParent* parent = findParent(plotterName);
    QTreeWidgetItem* node = nodeOf(parent);
    if (!node)
        return;
    setExpandedDeep(node, true);
    QTreeWidgetItem* child = newNode(caption.empty() ? key : caption, -1);
    node->addChild(child);
    parent->children.push_back({key, caption.empty() ? key : caption, node->indexOfChild(child)});
}

void PlotTreeViewMediator::clearSubLayers(const std::string& plotterName)
{
    PlotTreeParent* parent = findParent(plotterName);
    if (!parent)
        return;
    // The records go along with the nodes, since later sub-layers count their positions from 0
    // again.
    parent->children.clear();
    // takeChildren hands the nodes over to the caller, so they have to be deleted here.
    if (QTreeWidgetItem* node = nodeOf(parent))
        qDeleteAll(node->takeChildren());
}

void PlotTreeViewMediator::removePlotter(const std::string& name)
{
    PlotTreeParent* parent = findParent(name);
    if (!parent)
        return;
    // Saved first, because the record is erased before the remaining positions are corrected.
    const int removed = parent->position;
    // Deleting an item also takes it out of its tree. It has to happen while the record still
    // exists, as the node is found through it.
    delete nodeOf(parent);
    std::erase_if(parents_, [&](const PlotTreeParent& p) { return p.name == name; });
    // Nodes after the deleted one have moved up by one: when position 1 goes, 2 and 3 become 1 and
    // 2.
    for (PlotTreeParent& p : parents_)
        if (p.position > removed)
            --p.position;
}

bool PlotTreeViewMediator::hasPlotter(const std::string& name) const
{
    return findParent(name) != nullptr;
}

bool PlotTreeViewMediator::hasSubLayer(const std::string& plotterName, const std::string& key) const
{
    return findChild(findParent(plotterName), key) != nullptr;
}

void PlotTreeViewMediator::setPlotterChecked(const std::string& name, bool checked)
{
    PlotTreeParent* parent = findParent(name);
    if (!parent)
        return;
    // A changed state makes the tree send itemChanged, so a directly connected slot runs before
    // the layer's visibility is set below.
    if (QTreeWidgetItem* node = nodeOf(parent))
        node->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
    if (parent->plotter)
        parent->plotter->setVisible(checked);
}

void PlotTreeViewMediator::setSubLayerChecked(const std::string& plotterName, const std::string& key, bool checked)
{
    PlotTreeParent* parent = findParent(plotterName);
    const PlotTreeChild* child = findChild(parent, key);
    // A child is found only inside a listed parent, so parent needs no null test after this.
    if (!child)
        return;
    if (QTreeWidgetItem* node = nodeOf(parent, child))
        node->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
    if (parent->plotter)
        parent->plotter->setSubLayerVisible(key, checked);
}

bool PlotTreeViewMediator::isPlotterChecked(const std::string& name) const
{
    const QTreeWidgetItem* node = nodeOf(findParent(name));
    // An unlisted name reads as unchecked.
    return node && node->checkState(0) == Qt::Checked;
}

bool PlotTreeViewMediator::isSubLayerChecked(const std::string& plotterName, const std::string& key) const
{
    const PlotTreeParent* parent = findParent(plotterName);
    const QTreeWidgetItem* node = nodeOf(parent, findChild(parent, key));
    return node && node->checkState(0) == Qt::Checked;
}

void PlotTreeViewMediator::setExpanded(const std::string& name, bool expanded)
{
    if (QTreeWidgetItem* node = nodeOf(findParent(name)))
        node->setExpanded(expanded);
}

bool PlotTreeViewMediator::isExpanded(const std::string& name) const
{
    const QTreeWidgetItem* node = nodeOf(findParent(name));
    return node && node->isExpanded();
}

void PlotTreeViewMediator::expandAll()
{
    for (const PlotTreeParent& p : parents_)
        if (QTreeWidgetItem* node = nodeOf(&p))
            setExpandedDeep(node, true);
}

void PlotTreeViewMediator::collapseAll()
{
    for (const PlotTreeParent& p : parents_)
        if (QTreeWidgetItem* node = nodeOf(&p))
            setExpandedDeep(node, false);
}

void PlotTreeViewMediator::applyChecks()
{
    for (const PlotTreeParent& p : parents_) {
        const QTreeWidgetItem* node = nodeOf(&p);
        // A grouping node without a layer is skipped together with its children, as there is
        // nothing to show or hide.
        if (!node || !p.plotter)
            continue;
        p.plotter->setVisible(node->checkState(0) == Qt::Checked);
        // Sub-layers get their own checks even below an unchecked parent, so they are already
        // right when the parent is shown again.
        for (const PlotTreeChild& c : p.children)
            if (const QTreeWidgetItem* childNode = node->child(c.position))
                p.plotter->setSubLayerVisible(c.key, childNode->checkState(0) == Qt::Checked);
    }
}

void PlotTreeViewMediator::setPlotterColour(const std::string& name, int colour)
{
    const PlotTreeParent* parent = findParent(name);
    if (parent && parent->plotter)
        parent->plotter->setForegroundColour(colour);
}

bool PlotTreeViewMediator::isPlotterNode(const QTreeWidgetItem* node, const std::string& name) const
{
    // Sub-layer nodes have a parent and are ruled out here, whatever their caption.
    if (!node || node->parent())
        return false;
    const int index = tree_->indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(node));
    if (index < 0)
        return false;
    // Looks through the whole list instead of using findParent, so a second layer of the same name
    // is recognised at its own position.
    return std::any_of(parents_.begin(), parents_.end(),
                       [&](const PlotTreeParent& p) { return p.name == name && p.position == index; });
}

}  // namespace Gui
