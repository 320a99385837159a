// Receiver files, perimeters and node sources of the OBN model.

#include "obn/OBNModuleData.h"
#include "foundation/NumericUtils.h"

#include "geodesy/moduledata/EPSG_ModuleData.h"
#include "obn/ColocatedNodes.h"
#include "obn/OBNNodeGrid.h"
#include "obn/OBNPerimeters.h"
#include "geometry/RingCrossings.h"
#include "projectdb/CoordsFiles.h"
#include "projectdb/OBNRepository.h"
#include "projectdb/PolygonRepository.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>

namespace Domain {

namespace {

using App::ReceiverFileType;
using App::SourcePolygonMode;

// Nodes in a fixed order, whatever order a list was made or loaded in.
PreplotOBNNodeVec sortedNodes(PreplotOBNNodeVec nodes)
{
    // Place comes first in the key and numbers last, so two lists of the same nodes line up entry
    // by entry even when their numbers differ. With numbers first, a renumbered node could be
    // paired with another one.
    const auto key = [](const PreplotOBNNode& n) {
        return std::make_tuple(n.E, n.N, n.status, n.cable_start, n.cable_end, n.line_num, n.num, n.I, n.J);
    };
    std::sort(nodes.begin(), nodes.end(),
              [&](const PreplotOBNNode& a, const PreplotOBNNode& b) { return key(a) < key(b); });
    return nodes;
}

bool samePlaces(const PreplotOBNNode& a, const PreplotOBNNode& b)
{
    return a.E == b.E && a.N == b.N && a.status == b.status && a.cable_start == b.cable_start &&
           a.cable_end == b.cable_end;
}

bool sameNumbers(const PreplotOBNNode& a, const PreplotOBNNode& b)
{
    return a.I == b.I && a.J == b.J && a.line_num == b.line_num && a.num == b.num;
}

void setStoredKind(PreplotPolygon& polygon, int version, int type)
{
    polygon.version = version;
    polygon.type = type;
    polygon.sub_type = POLYGON_SUB_TYPE_IN_USE;
}

}  // namespace

// Clears the loaded state, then fills it in the order of dependence. The perimeter around a node
// file needs the nodes, and a computed source perimeter needs the first receiver perimeter, so in
// Compute mode the receivers come first. Exclusions follow once nodes and perimeters are there.
void OBNModuleData::computePerimeters(int version, OBNParms& parms, const BinGridParms& binGrid,
                                      PreplotPolygon& sourcePerimeter)
{
    sourcePerimeter.clear();
    hiresSourcePerimeter.clear();
    initialNodes.clear();
    workingNodes.clear();
    receiverPerimeters.assign(parms.receiver_file_parms.size(), PreplotPolygon());
    exclusionPerimeters.clear();
    exclusionSets.clear();

    const SourcePolygonMode mode = parms.sourcePolygonMode();
    const ReceiverFileType type = parms.receiverFileType();
    // Becomes true only when nodes came from the file in this call. Nodes loaded from storage
    // carry the statuses saved with them and skip the second check at the end.
    bool nodesReadNow = false;
    if (mode == SourcePolygonMode::FromFile && type == ReceiverFileType::Nodes) {
        loadOrComputeSourcePerimeter(version, parms, sourcePerimeter);
        nodesReadNow = readAllReceiverFiles(version, parms, binGrid);
        computeReceiverPerimeters(version, parms);
    } else if (mode == SourcePolygonMode::FromFile && type == ReceiverFileType::Perimeters) {
        loadOrComputeSourcePerimeter(version, parms, sourcePerimeter);
        readAllReceiverFiles(version, parms, binGrid);
    } else if (mode == SourcePolygonMode::Compute && type == ReceiverFileType::Nodes) {
        nodesReadNow = readAllReceiverFiles(version, parms, binGrid);
        computeReceiverPerimeters(version, parms);
        loadOrComputeSourcePerimeter(version, parms, sourcePerimeter);
    } else if (mode == SourcePolygonMode::Compute && type == ReceiverFileType::Perimeters) {
        readAllReceiverFiles(version, parms, binGrid);
        loadOrComputeSourcePerimeter(version, parms, sourcePerimeter);
    }
    // Nodes made in receiver perimeters come back with their perimeters, as
    // a node file's do: a reload of the perimeters alone keeps the layout.
    if (type == ReceiverFileType::Perimeters)
        loadStoredNodeSets(version);
    if (parms.source_poly_file_hires_parms.isSet())
        loadHiresPerimeter(version, parms);
    loadExclusionSets(version, parms);
    // Nodes read just now were checked before their perimeter and the
    // exclusions existed: check them again and store the result.
    if (nodesReadNow) {
        checkNodeExclusions(parms, workingNodes);
        saveNodeSet(version, workingNodes, OBN_NODE_SET_SUB_TYPE_1);
    }
}

// A node project uses the first row alone. With perimeter files each row is read into the slot of
// the same index, and the result is that of the last one.
bool OBNModuleData::readAllReceiverFiles(int version, OBNParms& parms, const BinGridParms& binGrid)
{
    if (parms.receiver_file_parms.empty())
        return false;
    if (parms.receiverFileType() == ReceiverFileType::Nodes) {
        const OBNReceiverFileParms row = parms.receiver_file_parms.front();
        return readReceiverFile(version, parms, binGrid, 0, row);
    }
    const std::size_t count = parms.receiver_file_parms.size();
    receiverPerimeters.assign(count, PreplotPolygon());
    bool result = false;
    std::vector<std::string> listed;
    for (std::size_t i = 0; i < count; ++i) {
        const OBNReceiverFileParms row = parms.receiver_file_parms[i];
        result = readReceiverFile(version, parms, binGrid, static_cast<int>(i), row);
        listed.push_back(row.DataFilePath);
    }
    // A file whose path changed in the project file is read anew; the
    // perimeters of paths no longer listed go.
    polygonRepository->deleteFilesNotListed(version, POLYGON_TYPE_RECEIVER, listed);
    return result;
}

// Fills the nodes or the perimeter slot of one file, from storage when the version has them,
// otherwise from the file. For nodes, true means they were read from the file just now, so stored
// nodes give false as a failed read does. For perimeters, true means a polygon was obtained either
// way.
bool OBNModuleData::readReceiverFile(int version, OBNParms& parms, const BinGridParms& binGrid, int index,
                                     const OBNReceiverFileParms& row)
{
    if (index < 0)
        return false;
    const auto i = static_cast<std::size_t>(index);
    if (i >= parms.receiver_file_parms.size() || i >= receiverPerimeters.size())
        receiverPerimeters.resize(i + 1);

    if (parms.receiverFileType() == ReceiverFileType::Nodes) {
        workingNodes.clear();
        if (loadStoredNodeSets(version)) {
            recallNodeFileNumbers(parms, row);
            return false;
        }
        CoordsFiles reader(epsgModuleData);
        const bool ok = reader.readOBNNodeFile(parms, row, workingNodes);
        takeMessages(reader, false);
        if (!ok)
            return false;
        // Numbered before the copy as read is taken: a file without line
        // or node numbers gets them here, and reverting finds the nodes as
        // read by the numbers of the working nodes.
        numberNodes(version, parms, binGrid);
        // From here the two sets part: initialNodes keeps the nodes as read, workingNodes takes
        // the statuses and moves of the exclusion check.
        initialNodes = workingNodes;
        checkNodeExclusions(parms, workingNodes);
        saveNodeSet(version, initialNodes, OBN_NODE_SET_SUB_TYPE_0);
        saveNodeSet(version, workingNodes, OBN_NODE_SET_SUB_TYPE_1);
        return true;
    }
    if (parms.receiverFileType() != ReceiverFileType::Perimeters)
        return false;

    PreplotPolygon polygon;
    bool result = false;
    if (polygonRepository->existsByFile(version, POLYGON_TYPE_RECEIVER, row.DataFilePath)) {
        result = polygonRepository->loadPolygonByFile(version, POLYGON_TYPE_RECEIVER, row.DataFilePath, polygon);
    } else {
        CoordsFiles reader(epsgModuleData);
        result = reader.readPolygonFileInto(row, polygon);
        takeMessages(reader, false);
        if (result)
            App::Geometry::warnOfCrossings(*this, POLYGON_TYPE_RECEIVER, row.DataFilePath, polygon.nodes);
        setStoredKind(polygon, version, POLYGON_TYPE_RECEIVER);
        polygon.file_path = row.DataFilePath;
        // A failed read stores nothing, so the next load reads the file again.
        if (result)
            polygonRepository->savePolygon(version, polygon);
    }
    receiverPerimeters[i] = std::move(polygon);
    return result;
}

// Reads into copies, so that nothing but the two flags reaches parms and the loaded working nodes
// stay as they are. If the file cannot be read, parms keeps the flags it had.
void OBNModuleData::recallNodeFileNumbers(OBNParms& parms, const OBNReceiverFileParms& row) const
{
    // Numbering keeps the line names and node numbers the file supplies, as
    // the two flags say, and only reading the file sets them: without this
    // read a project saved before its node file was read would number on the
    // bin grid what the run that read the file took from it. Its messages
    // were given when the nodes were read.
    CoordsFiles reader(epsgModuleData);
    OBNParms found = parms;
    PreplotOBNNodeVec nodes;
    if (!reader.readOBNNodeFile(found, row, nodes))
        return;
    parms.node_receiver_file_has_line_names = found.node_receiver_file_has_line_names;
    parms.node_receiver_file_has_node_nums = found.node_receiver_file_has_node_nums;
}

// Stored nodes and the stored perimeter of this path go first; otherwise readReceiverFile would
// load them and not open the file. For a node file the perimeter is then computed from the new
// nodes, which needs a row listed in parms. For a perimeter file the rebuild makes the nodes.
void OBNModuleData::addReceiverFile(int version, OBNParms& parms, const BinGridParms& binGrid,
                                    const SurveyExtents& extents, int index, const OBNReceiverFileParms& row)
{
    deleteNodes(version);
    polygonRepository->deleteByFile(version, POLYGON_TYPE_RECEIVER, row.DataFilePath);
    if (parms.receiverFileType() == ReceiverFileType::Nodes && !receiverPerimeters.empty())
        receiverPerimeters.front().clear();  // its stored copy is gone; no stale area check
    readReceiverFile(version, parms, binGrid, index, row);
    if (parms.receiverFileType() == ReceiverFileType::Nodes)
        computeReceiverPerimeters(version, parms);
    else if (parms.receiverFileType() == ReceiverFileType::Perimeters)
        rebuild(version, parms, binGrid, extents);
}

// Rows and perimeters share their index, so both lose the same entry; each range is tested by
// itself as the lists can differ in length. An index out of range removes neither, but the stored
// data of the path still goes and the nodes are rebuilt.
void OBNModuleData::removeReceiverFile(int version, OBNParms& parms, const BinGridParms& binGrid,
                                       const SurveyExtents& extents, int index, const std::string& path)
{
    deleteNodes(version);
    polygonRepository->deleteByFile(version, POLYGON_TYPE_RECEIVER, path);
    if (index >= 0 && index < static_cast<int>(parms.receiver_file_parms.size()))
        parms.receiver_file_parms.erase(parms.receiver_file_parms.begin() + index);
    if (index >= 0 && index < static_cast<int>(receiverPerimeters.size()))
        receiverPerimeters.erase(receiverPerimeters.begin() + index);
    rebuild(version, parms, binGrid, extents);
}

// The perimeters go with the nodes: one left behind would be loaded by computeReceiverPerimeters
// and put around nodes it was not computed from.
void OBNModuleData::deleteStoredNodes(int version)
{
    deleteNodes(version);
    polygonRepository->deleteByType(version, POLYGON_TYPE_RECEIVER);
}

// Starts the node layout over and drops the detour options in storage and memory. With a node file
// the stored perimeter goes as well, so that it is computed again from the nodes read. With
// perimeter files the perimeters in memory are kept and only the nodes are made again.
void OBNModuleData::rebuild(int version, OBNParms& parms, const BinGridParms& binGrid, const SurveyExtents& extents)
{
    deleteNodes(version);
    obnRepository->deleteAllDetourOptions();
    detourOptions.clear();
    if (parms.receiverFileType() == ReceiverFileType::Nodes) {
        polygonRepository->deleteByType(version, POLYGON_TYPE_RECEIVER);
        // An old perimeter would exclude new nodes outside it during the read; an empty one takes
        // no part in the check.
        if (!receiverPerimeters.empty())
            receiverPerimeters.front().clear();
        readAllReceiverFiles(version, parms, binGrid);
        computeReceiverPerimeters(version, parms);
    } else if (parms.receiverFileType() == ReceiverFileType::Perimeters) {
        generateNodes(version, parms, binGrid, extents);
    }
}

void OBNModuleData::reloadNodes(int version, OBNParms& parms, const BinGridParms& binGrid,
                                const SurveyExtents& extents)
{
    deleteNodes(version);
    rebuild(version, parms, binGrid, extents);
}

// Does not discard a stored layout: generateNodes loads it if there is one. Co-located nodes must
// go before the offsets are taken, because offsets are matched to nodes by index.
void OBNModuleData::updateNodes(int version, OBNParms& parms, const BinGridParms& binGrid,
                                const SurveyExtents& extents)
{
    if (parms.receiverFileType() == ReceiverFileType::Perimeters)
        generateNodes(version, parms, binGrid, extents);
    // Numbered once here, moved nodes keeping their numbers.
    if (parms.remove_colocated_nodes)
        removeColocatedNodes(version, parms);
    // The offsets argument is evaluated before the call runs, so it still sees the old numbers,
    // which the numbering then replaces.
    numberInStoredOrder(workingNodes, parms, binGrid, editedNumberOffsets(workingNodes, parms, binGrid));
}

// Fills the non-empty receiver perimeters with nodes, unless the version has a stored layout,
// which wins; for a new layout the stored nodes must be deleted first, as rebuild does. An error
// in one perimeter is reported and the others still get their nodes.
void OBNModuleData::generateNodes(int version, OBNParms& parms, const BinGridParms& binGrid,
                                  const SurveyExtents& extents)
{
    if (parms.receiverFileType() != ReceiverFileType::Perimeters)
        return;
    initialNodes.clear();
    workingNodes.clear();
    if (loadStoredNodeSets(version))
        return;
    for (std::size_t i = 0; i < receiverPerimeters.size(); ++i) {
        if (receiverPerimeters[i].isEmpty())
            continue;  // no node can fall inside
        std::string error;
        const PreplotOBNNodeVec nodes = generateOBNNodeGrid(static_cast<int>(i), receiverPerimeters[i], parms,
                                                            binGrid, extents, epsgModuleData, error);
        if (!error.empty())
            addError(error);
        workingNodes.insert(workingNodes.end(), nodes.begin(), nodes.end());
    }
    // An empty layout is not stored, so the next call generates again.
    if (workingNodes.empty())
        return;
    numberNodes(version, parms, binGrid);
    initialNodes = workingNodes;
    checkNodeExclusions(parms, workingNodes);
    saveNodeSet(version, initialNodes, OBN_NODE_SET_SUB_TYPE_0);
    saveNodeSet(version, workingNodes, OBN_NODE_SET_SUB_TYPE_1);
}

// The set with sub type 0 stands for both, as the two are stored one after the other. On false
// both lists are left as they were.
bool OBNModuleData::loadStoredNodeSets(int version)
{
    if (!obnRepository->hasNodeSets(version, OBN_NODE_SET_SUB_TYPE_0))
        return false;
    loadNodeSet(version, initialNodes, OBN_NODE_SET_SUB_TYPE_0);
    loadNodeSet(version, workingNodes, OBN_NODE_SET_SUB_TYPE_1);
    return true;
}

// Removal comes first, so that no number is spent on a node that then goes.
void OBNModuleData::numberNodes(int version, const OBNParms& parms, const BinGridParms& binGrid)
{
    if (parms.remove_colocated_nodes)
        removeColocatedNodes(version, parms);
    numberInStoredOrder(workingNodes, parms, binGrid);
}

// Finds how far the line and node numbers lie from the node's bin, so that the same distance can
// be put back after numbering anew. With iaxis_inline set, line number 105.5 at J 105 gives a line
// offset of 0.5, which at J 110 makes 110.5. NaN means no offset. Node numbers can get one in
// ByBin mode only.
std::vector<OBNModuleData::NumberOffsets> OBNModuleData::editedNumberOffsets(const PreplotOBNNodeVec& nodes,
                                                                             const OBNParms& parms,
                                                                             const BinGridParms& binGrid)
{
    constexpr double none = std::numeric_limits<double>::quiet_NaN();
    const bool byBin = parms.nodeNumberingMode() == App::NodeNumberingMode::ByBin;
    const auto offset = [](double number, double bin) {
        // Offset numbers are rounded to four decimals, so a difference of up to half the last one
        // counts as rounding: 0.00003 gives none, 0.0001 is kept.
        const double d = number - bin;
        return std::abs(d) > 0.00005 ? d : none;
    };
    std::vector<NumberOffsets> offsets(nodes.size(), NumberOffsets{none, none});
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const PreplotOBNNode& n = nodes[i];
        // Numbers a node file gave are kept anyway; consecutive numbers
        // follow the order, which a kept line keeps.
        if (!parms.node_receiver_file_has_line_names)
            offsets[i].line = offset(n.line_num, binGrid.iaxis_inline ? n.J : n.I);
        if (byBin && !parms.node_receiver_file_has_node_nums)
            offsets[i].node = offset(n.num, binGrid.iaxis_inline ? n.I : n.J);
    }
    return offsets;
}

// Numbers the nodes, puts the offsets back, then sorts by line and node number. Offsets belong to
// nodes by index, so they go on before the sort. A list of another size, such as an empty one, is
// ignored and the plain numbers stand.
void OBNModuleData::numberInStoredOrder(PreplotOBNNodeVec& nodes, const OBNParms& parms,
                                        const BinGridParms& binGrid, const std::vector<NumberOffsets>& offsets) const
{
    nodeManager.numberNodes(nodes, parms, binGrid);
    if (offsets.size() == nodes.size())
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            PreplotOBNNode& n = nodes[i];
            if (!std::isnan(offsets[i].line))
                n.line_num = Utils::roundTo((binGrid.iaxis_inline ? n.J : n.I) + offsets[i].line, 4);
            if (!std::isnan(offsets[i].node))
                n.num = Utils::roundTo((binGrid.iaxis_inline ? n.I : n.J) + offsets[i].node, 4);
        }
    // A stored set loads by line, then node number (then as stored): nodes
    // read or made now take that order too, and consecutive numbers are
    // given in it, so that a later run, which loads them, numbers and walks
    // them as this one does.
    std::stable_sort(nodes.begin(), nodes.end(), [](const PreplotOBNNode& a, const PreplotOBNNode& b) {
        return std::tie(a.line_num, a.num) < std::tie(b.line_num, b.num);
    });
    // Consecutive numbers again in that order; the lines stay as given.
    if (parms.nodeNumberingMode() == App::NodeNumberingMode::Consecutive && !parms.node_receiver_file_has_node_nums)
        nodeManager.regroupNodes(nodes, parms, binGrid);
}

// Takes both sets to the current bin grid: new bins from the coordinates, new numbers from the
// bins, and a write to storage where numbers changed. Without epsgModuleData the bins stay as they
// are. The initial nodes are numbered without offsets.
void OBNModuleData::renumberOnBinGrid(int version, const OBNParms& parms, const BinGridParms& binGrid)
{
    const auto rebin = [&](PreplotOBNNodeVec& nodes) {
        if (epsgModuleData)
            for (PreplotOBNNode& node : nodes)
                epsgModuleData->gridToBin(node.E, node.N, node.I, node.J, 4);
    };
    // Co-located nodes go first (their places alone decide), so that the
    // moved nodes are told while the bins are still those of the places.
    if (parms.remove_colocated_nodes)
        removeColocatedNodes(version, parms);
    const std::vector<NumberOffsets> offsets = editedNumberOffsets(workingNodes, parms, binGrid);
    rebin(workingNodes);
    numberInStoredOrder(workingNodes, parms, binGrid, offsets);
    rebin(initialNodes);
    numberInStoredOrder(initialNodes, parms, binGrid);

    // Compares with the stored set in a common order and writes only when a number differs. A set
    // that is empty, not stored or of another size is left alone; the size test also keeps
    // std::equal within both ranges.
    const auto storeIfRenumbered = [&](PreplotOBNNodeVec& nodes, int subType, bool placesMustMatch) {
        PreplotOBNNodeVec stored;
        if (nodes.empty() || !loadNodeSet(version, stored, subType) || stored.size() != nodes.size())
            return;
        const PreplotOBNNodeVec a = sortedNodes(std::move(stored));
        const PreplotOBNNodeVec b = sortedNodes(nodes);
        // Working nodes that differ from the stored ones in place, status or cables are not
        // written, as that would store more than new numbers.
        if (placesMustMatch && !std::equal(a.begin(), a.end(), b.begin(), samePlaces))
            return;
        if (!std::equal(a.begin(), a.end(), b.begin(), sameNumbers))
            saveNodeSet(version, nodes, subType);
    };
    storeIfRenumbered(initialNodes, OBN_NODE_SET_SUB_TYPE_0, false);
    storeIfRenumbered(workingNodes, OBN_NODE_SET_SUB_TYPE_1, true);
}

// Drops the marked nodes from workingNodes, the rest keeping their order, and stores the result at
// once; with nothing marked there is no write. initialNodes is not touched here, but where nodes
// are read or generated it is copied from the working nodes afterwards and so lacks them too.
void OBNModuleData::removeColocatedNodes(int version, const OBNParms& parms)
{
    const std::vector<bool> marked = markColocatedNodes(workingNodes, parms.remove_colocated_nodes_dist);
    if (std::find(marked.begin(), marked.end(), true) == marked.end())
        return;
    PreplotOBNNodeVec kept;
    kept.reserve(workingNodes.size());
    for (std::size_t i = 0; i < workingNodes.size(); ++i)
        if (!marked[i])
            kept.push_back(workingNodes[i]);
    workingNodes = std::move(kept);
    saveWorkingNodes(version);
}

void OBNModuleData::finalUpdate(PreplotOBNNodeVec& nodes, const OBNParms& parms, const BinGridParms& binGrid)
{
    nodeManager.regroupNodes(nodes, parms, binGrid);
    // The caller may pass workingNodes itself, which then needs no copy.
    if (&nodes != &workingNodes)
        workingNodes = nodes;
}

// A stored source perimeter is used whatever the parameters say now, so a new offset_radius or
// file takes effect once recomputeSourcePerimeter has deleted it. Otherwise the mode decides
// between reading the file and computing from the first receiver perimeter, which must have been
// filled before. A failure stores nothing.
bool OBNModuleData::loadOrComputeSourcePerimeter(int version, const OBNParms& parms, PreplotPolygon& out)
{
    out.clear();
    if (polygonRepository->existsByType(version, POLYGON_TYPE_SOURCE))
        return polygonRepository->loadPolygon(version, POLYGON_TYPE_SOURCE, out);
    bool ok = false;
    if (parms.sourcePolygonMode() == SourcePolygonMode::FromFile) {
        CoordsFiles reader(epsgModuleData);
        ok = reader.readPolygonFileInto(parms.source_poly_file_parms, out);
        takeMessages(reader, false);
        if (ok)
            App::Geometry::warnOfCrossings(*this, POLYGON_TYPE_SOURCE, parms.source_poly_file_parms.DataFilePath,
                                           out.nodes);
    } else if (parms.sourcePolygonMode() == SourcePolygonMode::Compute && !receiverPerimeters.empty()) {
        ok = computeOBNSourcePerimeter(out, receiverPerimeters.front(), parms.offset_radius,
                                       parms.angular_interpolation);
    }
    if (ok) {
        setStoredKind(out, version, POLYGON_TYPE_SOURCE);
        polygonRepository->savePolygon(version, out);
    }
    return ok;
}

bool OBNModuleData::recomputeSourcePerimeter(int version, const OBNParms& parms, PreplotPolygon& out)
{
    polygonRepository->deleteByType(version, POLYGON_TYPE_SOURCE);
    return loadOrComputeSourcePerimeter(version, parms, out);
}

// Prefers the stored perimeter, so a changed file is picked up through reloadHiresPerimeter, which
// deletes the stored copy first.
bool OBNModuleData::loadHiresPerimeter(int version, const OBNParms& parms)
{
    if (polygonRepository->existsByType(version, POLYGON_TYPE_HIRES_SOURCE))
        return polygonRepository->loadPolygon(version, POLYGON_TYPE_HIRES_SOURCE, hiresSourcePerimeter);
    CoordsFiles reader(epsgModuleData);
    const bool ok = reader.readPolygonFileInto(parms.source_poly_file_hires_parms, hiresSourcePerimeter);
    takeMessages(reader, false);
    if (ok)
        App::Geometry::warnOfCrossings(*this, POLYGON_TYPE_HIRES_SOURCE,
                                       parms.source_poly_file_hires_parms.DataFilePath, hiresSourcePerimeter.nodes);
    setStoredKind(hiresSourcePerimeter, version, POLYGON_TYPE_HIRES_SOURCE);
    // A failed read stores nothing, so the next load reads the file again.
    if (ok)
        polygonRepository->savePolygon(version, hiresSourcePerimeter);
    return ok;
}

bool OBNModuleData::reloadHiresPerimeter(int version, const OBNParms& parms)
{
    polygonRepository->deleteByType(version, POLYGON_TYPE_HIRES_SOURCE);
    return loadHiresPerimeter(version, parms);
}

// Gets the perimeter around the nodes of a node file: the stored one if present, else one computed
// from workingNodes with max_rcvr_dist, so the nodes must be loaded before. With perimeter files
// it does nothing, as the files supply the polygons.
bool OBNModuleData::computeReceiverPerimeters(int version, const OBNParms& parms)
{
    if (parms.receiverFileType() != ReceiverFileType::Nodes || parms.receiver_file_parms.empty())
        return false;
    if (receiverPerimeters.empty())
        receiverPerimeters.resize(1);
    if (polygonRepository->existsByType(version, POLYGON_TYPE_RECEIVER))
        return polygonRepository->loadPolygon(version, POLYGON_TYPE_RECEIVER, receiverPerimeters.front());
    // Built in a local, so a failed computation leaves the perimeter in memory unchanged.
    PreplotPolygon perimeter;
    std::string error;
    if (!computeOBNReceiverPerimeter(perimeter, workingNodes, parms.max_rcvr_dist, error)) {
        if (!error.empty())
            addError(error);
        return false;
    }
    setStoredKind(perimeter, version, POLYGON_TYPE_RECEIVER);
    // Tagged with the node file's path so that deleteByFile, called when that file is added again
    // or removed, covers this perimeter too.
    perimeter.file_path = parms.receiver_file_parms.front().DataFilePath;
    polygonRepository->savePolygon(version, perimeter);
    receiverPerimeters.front() = std::move(perimeter);
    return true;
}

}  // namespace Domain
