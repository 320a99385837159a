// Stored node sets, detours and infill sets of the OBN model.

#include "obn/OBNModuleData.h"

#include "obn/InfillLines.h"
#include "projectdb/OBNRepository.h"
#include "projectdb/PolygonRepository.h"

#include <algorithm>
#include <cmath>

namespace Domain {

namespace {

bool sameLine(double a, double b) { return std::fabs(a - b) < 0.00001; }

bool sameDetour(const NodeDetourOptions& a, const NodeDetourOptions& b)
{
    return a.mode == b.mode && sameLine(a.line_num, b.line_num) && a.low_num == b.low_num &&
           a.high_num == b.high_num && a.turn_radius == b.turn_radius && a.inline_dist == b.inline_dist &&
           std::fabs(a.moveout_centre_E - b.moveout_centre_E) <= 1e-10 &&
           std::fabs(a.moveout_centre_N - b.moveout_centre_N) <= 1e-10 && a.side == b.side &&
           a.circles == b.circles;
}

}  // namespace

void OBNModuleData::clear()
{
    detourOptions.clear();
    infillSets.clear();
    clearNodesAndPolygons();
}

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
    nodes.clear();
    return obnRepository->loadNodeSets(version, nodes, subType);
}

void OBNModuleData::saveWorkingNodes(int version)
{
    if (!workingNodes.empty())
        saveNodeSet(version, workingNodes, OBN_NODE_SET_SUB_TYPE_1);
}

void OBNModuleData::deleteNodes(int version) { obnRepository->deleteNodeSets(version); }

void OBNModuleData::copyNodeSets(int fromVersion, int toVersion)
{
    obnRepository->copyNodeSets(fromVersion, toVersion);
}

bool OBNModuleData::hasUnsavedNodes(int version) const
{
    PreplotOBNNodeVec stored;
    if (loadNodeSet(version, stored, OBN_NODE_SET_SUB_TYPE_1))
        return stored != workingNodes;
    return workingNodes != initialNodes;
}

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
    return !std::equal(stored.begin(), stored.end(), detourOptions.begin(), detourOptions.end(), sameDetour);
}

void OBNModuleData::removeDetoursOfLine(double lineNum)
{
    std::erase_if(detourOptions, [&](const NodeDetourOptions& d) { return sameLine(d.line_num, lineNum); });
}

void OBNModuleData::removeDetoursInRange(double lineNum, double lowNum, double highNum)
{
    std::erase_if(detourOptions, [&](const NodeDetourOptions& d) {
        return sameLine(d.line_num, lineNum) && !(d.low_num > highNum) && !(d.high_num < lowNum);
    });
}

void OBNModuleData::detoursOfLine(double lineNum, std::vector<NodeDetourOptions>& out) const
{
    for (const NodeDetourOptions& d : detourOptions)
        if (sameLine(d.line_num, lineNum))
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
    return Domain::computeInfillLines(set, lines, nextInfillNumber, 1001.0, 1.0, spInterval, debug);
}

}  // namespace Domain
