// Stored node sets, detours and infill sets of the OBN model.

#include "obn/OBNModuleData.h"

#include "obn/InfillLines.h"
#include "projectdb/OBNRepository.h"
#include "projectdb/PolygonRepository.h"

#include <algorithm>
#include <cmath>

namespace Domain {

void OBNModuleData::clear()
{
    detourOptions.clear();
    infillSets.clear();
    clearNodesAndPolygons();
}

// Empties the lists in memory only; the stored sets stay, and so do detourOptions and infillSets.
void OBNModuleData::clearNodesAndPolygons()
{
    exclusionPerimeters.clear();
    exclusionSets.clear();
    workingNodes.clear();
    initialNodes.clear();
    receiverPerimeters.clear();
    hiresSourcePerimeter.clear();
}

void OBNModuleData::saveNodeSet(int version, PreplotOBNNodeVec& nodes, int subType)
{
    obnRepository->saveNodeSets(version, nodes, subType);
}

bool OBNModuleData::loadNodeSet(int version, PreplotOBNNodeVec& nodes, int subType) const
{
    // Whatever the caller's list held is gone even when the result is false.
    nodes.clear();
    return obnRepository->loadNodeSets(version, nodes, subType);
}

void OBNModuleData::saveWorkingNodes(int version)
{
    // An empty working list therefore never replaces a stored working set.
    if (workingNodes.empty())
        return;
    // A refused preparation stores no set as made: the one the edits started
    // from is stored with them, or the next preparation would find none and
    // make the nodes anew over the saved edits.
    if (!initialNodes.empty() && !obnRepository->hasNodeSets(version, OBN_NODE_SET_SUB_TYPE_0))
        saveNodeSet(version, initialNodes, OBN_NODE_SET_SUB_TYPE_0);
    // Written after the initial set, and on each call, whereas a stored initial set is left as it
    // is.
    saveNodeSet(version, workingNodes, OBN_NODE_SET_SUB_TYPE_1);
}

void OBNModuleData::deleteNodes(int version) { obnRepository->deleteNodeSets(version); }

// Works on the stored sets alone, so edits still in workingNodes are not copied unless saved
// first.
void OBNModuleData::copyNodeSets(int fromVersion, int toVersion)
{
    obnRepository->copyNodeSets(fromVersion, toVersion);
}

bool OBNModuleData::hasUnsavedNodes(int version) const
{
    PreplotOBNNodeVec stored;
    // The comparison goes node by node in list order, so the same nodes in another order count as
    // unsaved.
    if (loadNodeSet(version, stored, OBN_NODE_SET_SUB_TYPE_1))
        return stored != workingNodes;
    return workingNodes != initialNodes;
}

// No version is passed, unlike for node sets and infill sets.
void OBNModuleData::saveDetourOptions() { obnRepository->saveDetourOptions(detourOptions); }

void OBNModuleData::loadDetourOptions()
{
    detourOptions.clear();
    obnRepository->loadDetourOptions(detourOptions);
}

bool OBNModuleData::hasUnsavedDetours() const
{
    std::vector<NodeDetourOptions> stored;
    obnRepository->loadDetourOptions(stored);
    // With both end iterators given, lists of different lengths compare unequal instead of being
    // read past the end. Order matters here too.
    return !std::equal(stored.begin(), stored.end(), detourOptions.begin(), detourOptions.end(),
                      [](const NodeDetourOptions& a, const NodeDetourOptions& b) { return a.equals(b); });
}

// Changes only the list in memory; the stored detours follow with saveDetourOptions.
void OBNModuleData::removeDetoursOfLine(double lineNum)
{
    std::erase_if(detourOptions, [&](const NodeDetourOptions& d) { return d.sameLine(lineNum); });
}

void OBNModuleData::removeDetoursInRange(const PostProcessRange& range)
{
    std::erase_if(detourOptions, [&](const NodeDetourOptions& d) {
        // Two ranges meet unless one starts after the other ends. For a range of 120 to 150, a
        // detour of 100 to 120 goes and one of 100 to 119 stays.
        return d.sameLine(range.line_num) && !(d.low_num > range.high_num) && !(d.high_num < range.low_num);
    });
}

// Appends to out without clearing it, so a caller can gather several lines in one list.
void OBNModuleData::detoursOfLine(double lineNum, std::vector<NodeDetourOptions>& out) const
{
    for (const NodeDetourOptions& d : detourOptions)
        if (d.sameLine(lineNum))
            out.push_back(d);
}

void OBNModuleData::saveInfillSets(int version) { obnRepository->saveInfillLineSets(version, infillSets); }

void OBNModuleData::copyInfillSets(int fromVersion, int toVersion)
{
    obnRepository->copyInfillLineSets(fromVersion, toVersion);
}

bool OBNModuleData::hasUnsavedInfillSets(int version) const
{
    std::vector<InfillLinesSet> stored;
    obnRepository->loadInfillLineSets(version, stored);
    return stored != infillSets;
}

bool OBNModuleData::computeInfillLines(const InfillLinesSet& set, PreplotLineVec& lines, double spInterval,
                                       bool debug) const
{
    // The qualified name reaches the free function, which this member's name would otherwise hide.
    // As nextInfillNumber does not move here, a second call before the caller advances it gives
    // the same numbers again. A line of 40 points runs from 1001 to 1040.
    return Domain::computeInfillLines(set, lines, nextInfillNumber, 1001.0, 1.0, spInterval, debug);
}

}  // namespace Domain
