/*
 * Builds the picked run of nodes from its two ends. The first pick is stored alone; a later one
 * keeps the first node, chooses a direction with isForward and has fillNodesBetween rebuild the
 * whole list, so picking the first node again empties it.
 */
#include "preplot/SegmentDirectionHandler.h"

#include <cstdlib>

namespace Domain {

void SegmentDirectionHandler::set(const PreplotPolygon& perimeter, const std::vector<int>& nodeList)
{
    if (&perimeter != &polygon)
        polygon = perimeter;
    if (&nodeList != &nodes)
        nodes = nodeList;
}

void SegmentDirectionHandler::addNode(int node)
{
    if (nodes.empty()) {
        nodes.push_back(node);
        return;
    }
    // The arguments are passed by value, since fillNodesBetween clears the list they are derived
    // from.
    fillNodesBetween(firstNode(), node, isForward(node));
}

void SegmentDirectionHandler::fillNodesBetween(int first, int last, bool ascending)
{
    nodes.clear();
    const int n = polygon.numNodes();
    if (first < 0 || first >= n || last < 0 || last >= n || first == last)
        return;
    if (ascending) {
        for (int i = first; i < n; ++i) {
            nodes.push_back(i);
            if (i == last)
                return;
        }
        for (int i = 0; i <= last; ++i)
            nodes.push_back(i);
    } else {
        for (int i = first; i >= 0; --i) {
            nodes.push_back(i);
            if (i == last)
                return;
        }
        for (int i = n - 1; i >= last; --i)
            nodes.push_back(i);
    }
}

bool SegmentDirectionHandler::isForward(int node) const
{
    const int f = firstNode();
    const int d = std::abs(f - node);
    // Halved as a double: with 5 nodes h is 2.5, so from node 0, node 2 is ascending and node 3
    // descending.
    const double h = polygon.numNodes() / 2.0;
    if (d < h)
        return node > f;
    return node < f;
}

}  // namespace Domain
