#pragma once

// The OBN side of a design version: receiver perimeters, the high-resolution
// source perimeter, the node sets as read and as in use, the manual
// exclusion perimeters and the exclusion sets of the exclusion files, the
// infill line sets and the node detours, kept in step with the project
// database through the OBN and polygon repositories.
//
// A version's node layout is made once and then taken from the database:
// nodes are read or generated, and perimeters read or computed, only while
// nothing of their kind is stored; the operations that start anew delete
// what is stored first. Node status: 0 in use, 1 removed by the planner, 2
// excluded (outside every receiver perimeter that has nodes, or inside an
// exclusion and not moved; sticky), 3 moved out onto an exclusion boundary.
//
// Failures are texts in this object's lists (readers' texts merged in); the
// owning model takes them over. Grid E and N in the project unit. One thread
// at a time; the repositories and the geodetic context are not owned.

#include "foundation/ModuleErrorHandler.h"
#include "obn/OBNNodeManager.h"
#include "obn/PostProcessRange.h"
#include "project/ProjectParms.h"
#include "projectdb/PreplotLine.h"
#include "projectdb/PreplotOBN.h"
#include "projectdb/PreplotPolygon.h"
#include "projectdb/PreplotRecords.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Domain::EPSG {
class EPSG_ModuleData;
}

namespace Domain {

class OBNRepository;
class PolygonRepository;

// Results of testNodeAgainstExclusions.
inline constexpr int OBN_NOT_EXCLUDED = 0;
inline constexpr int OBN_EXCLUDED = 2;
inline constexpr int OBN_MOVED = 3;

inline constexpr double OBN_MOVE_RAY_LENGTH = 500.0;

class OBNModuleData : public App::ModuleErrorHandler {
public:
    // Neither repository is owned; both must outlive this object.
    OBNModuleData(OBNRepository* obnRepository, PolygonRepository* polygonRepository)
        : obnRepository(obnRepository), polygonRepository(polygonRepository)
    {
    }

    // Empties the detours and infill sets, then clearNodesAndPolygons; the
    // repositories, the geodetic context and nextInfillNumber stay.
    void clear();
    void clearNodesAndPolygons();
    // Not owned; null allowed.
    void setEPSGModuleData(EPSG::EPSG_ModuleData* moduleData) { epsgModuleData = moduleData; }

    // Stored node sets, detours and infill sets -----------------------------

    void saveNodeSet(int version, PreplotOBNNodeVec& nodes, int subType);
    // True when the version has a set of that sub type.
    bool loadNodeSet(int version, PreplotOBNNodeVec& nodes, int subType) const;
    // Nothing when there are no working nodes.
    void saveWorkingNodes(int version);
    void deleteNodes(int version);
    void copyNodeSets(int fromVersion, int toVersion);
    // Against the stored working set, or the initial nodes when none is
    // stored.
    bool hasUnsavedNodes(int version) const;
    void saveDetourOptions();
    void loadDetourOptions();
    bool hasUnsavedDetours() const;
    // Line numbers within 0.00001 are one line.
    void removeDetoursOfLine(double lineNum);
    // Removes the detours of the range's line whose [low_num, high_num]
    // meets the range's [low_num, high_num], ends included.
    void removeDetoursInRange(const PostProcessRange& range);
    void detoursOfLine(double lineNum, std::vector<NodeDetourOptions>& out) const;
    void saveInfillSets(int version);
    void copyInfillSets(int fromVersion, int toVersion);
    bool hasUnsavedInfillSets(int version) const;

    // Appends the set's infill lines numbered from nextInfillNumber, shot
    // points from 1001 by 1 every shot-point interval; nextInfillNumber is
    // left for the caller to advance. False, nothing appended, for a set
    // that gives no lines (invalid, 3 nodes or fewer, interval not above 0).
    bool computeInfillLines(const InfillLinesSet& set, PreplotLineVec& lines, double spInterval, bool debug) const;

    // Receiver files, perimeters and node sources ---------------------------
    // parms is the project's OBN section: reading a node file sets its two
    // "file has" flags, removing a receiver file erases its row.

    // Clears and reloads every perimeter, the stored nodes (those of a node
    // file, or made in receiver perimeters) and the exclusions, stored
    // values first; sourcePerimeter is the caller's.
    void computePerimeters(int version, OBNParms& parms, const BinGridParms& binGrid,
                           PreplotPolygon& sourcePerimeter);
    bool readAllReceiverFiles(int version, OBNParms& parms, const BinGridParms& binGrid);
    // True when the file was read now.
    bool readReceiverFile(int version, OBNParms& parms, const BinGridParms& binGrid, int index,
                          const OBNReceiverFileParms& row);
    void addReceiverFile(int version, OBNParms& parms, const BinGridParms& binGrid, const SurveyExtents& extents,
                         int index, const OBNReceiverFileParms& row);
    void removeReceiverFile(int version, OBNParms& parms, const BinGridParms& binGrid, const SurveyExtents& extents,
                            int index, const std::string& path);
    void deleteStoredNodes(int version);
    // A new node set from the receiver files; every detour is dropped.
    void rebuild(int version, OBNParms& parms, const BinGridParms& binGrid, const SurveyExtents& extents);
    // The stored node sets go first, then rebuild.
    void reloadNodes(int version, OBNParms& parms, const BinGridParms& binGrid, const SurveyExtents& extents);
    void updateNodes(int version, OBNParms& parms, const BinGridParms& binGrid, const SurveyExtents& extents);
    void generateNodes(int version, OBNParms& parms, const BinGridParms& binGrid, const SurveyExtents& extents);
    void numberNodes(int version, const OBNParms& parms, const BinGridParms& binGrid);
    // Bin coordinates (4 decimals) and numbers of the initial and working
    // nodes on the current bin grid of the geodetic context. A set whose
    // stored copy gives other bin coordinates or numbers is stored again,
    // so that the project database holds the numbers the outputs give;
    // working nodes that differ from their stored copy otherwise (edits
    // not saved yet) are not stored.
    void renumberOnBinGrid(int version, const OBNParms& parms, const BinGridParms& binGrid);
    void removeColocatedNodes(int version, const OBNParms& parms);
    // Regroups and renumbers nodes, which then become the working nodes.
    void finalUpdate(PreplotOBNNodeVec& nodes, const OBNParms& parms, const BinGridParms& binGrid);
    bool loadOrComputeSourcePerimeter(int version, const OBNParms& parms, PreplotPolygon& out);
    bool recomputeSourcePerimeter(int version, const OBNParms& parms, PreplotPolygon& out);
    bool loadHiresPerimeter(int version, const OBNParms& parms);
    bool reloadHiresPerimeter(int version, const OBNParms& parms);
    bool computeReceiverPerimeters(int version, const OBNParms& parms);

    // Exclusions and the node exclusion check ------------------------------

    // Returns the number of rows of the exclusion list.
    int loadExclusionSets(int version, OBNParms& parms);
    void loadExclusionPerimeters(int version);
    // From the database when the version has the row's set, else read from
    // the file (row.polyline set for polylines), zoned, stored and appended.
    void loadExclusionSet(int version, const OBNParms& parms, PreplotPolygonParms& row);
    void removeExclusionSet(int version, const PreplotPolygonParms& row);
    void replaceExclusionSet(int version, const OBNParms& parms, PreplotPolygonParms& row);
    void deleteAllExclusionSets(int version);
    // corners rounded to whole units; target 1 source, 2 receiver.
    void addManualExclusion(const OBNParms& parms, const std::vector<coord_struct>& corners, int target,
                            int version);
    void deleteExclusionAt(const OBNParms& parms, double E, double N);
    void checkNodeExclusions(const OBNParms& parms, PreplotOBNNodeVec& nodes);
    // OBN_NOT_EXCLUDED, OBN_EXCLUDED or OBN_MOVED with the new position.
    int testNodeAgainstExclusions(const OBNParms& parms, int target, double E, double N, double& outE,
                                  double& outN) const;
    int pushNodeOutOfExclusion(const OBNParms& parms, const PreplotOBNNode& node, double& outE, double& outN) const;
    // The point lies inside a source exclusion, manual or from a file,
    // whatever the file's action.
    bool nodeInExclusion(const OBNParms& parms, const PreplotPoint& point) const;
    bool moveNodeOutOfPolygon(const OBNParms& parms, int target, const PreplotPolygon& polygon, double E, double N,
                              double& outE, double& outN) const;
    bool insideAnyExclusion(int target, double E, double N) const;
    void computeExclusionExtents();
    // Inside the stored extent and strictly inside the polygon.
    static bool pointInPolygon(const PreplotPolygon& polygon, double E, double N);

    int numReceiverPerimeters() const { return static_cast<int>(receiverPerimeters.size()); }
    int numInitialNodes() const { return static_cast<int>(initialNodes.size()); }
    int numWorkingNodes() const { return static_cast<int>(workingNodes.size()); }
    int numExclusionPerimeters() const { return static_cast<int>(exclusionPerimeters.size()); }
    int numExclusionSets() const { return static_cast<int>(exclusionSets.size()); }
    int numInfillSets() const { return static_cast<int>(infillSets.size()); }

    PreplotPolygonVec receiverPerimeters;  // one per receiver file row
    PreplotPolygon hiresSourcePerimeter;
    PreplotOBNNodeVec initialNodes;  // node set sub type 0
    PreplotOBNNodeVec workingNodes;  // node set sub type 1
    PreplotPolygonVec exclusionPerimeters;
    std::vector<OBNExclusionPolygonSet> exclusionSets;
    std::vector<InfillLinesSet> infillSets;
    std::int32_t nextInfillNumber = 0;
    std::vector<NodeDetourOptions> detourOptions;
    OBNRepository* obnRepository = nullptr;
    PolygonRepository* polygonRepository = nullptr;
    OBNNodeManager nodeManager;
    EPSG::EPSG_ModuleData* epsgModuleData = nullptr;

private:
    // Both stored node sets into initialNodes and workingNodes; false, the
    // two left as they are, when the version has none.
    bool loadStoredNodeSets(int version);
    // A node outside every receiver perimeter that has nodes (on a boundary
    // is inside).
    bool outsideReceiverArea(const PreplotOBNNode& node) const;
    // Sets the two "file has" flags of parms as reading the node file sets
    // them, for nodes taken from the stored sets instead; unchanged when
    // the file cannot be read.
    void recallNodeFileNumbers(OBNParms& parms, const OBNReceiverFileParms& row) const;
    // How far the line and node numbers of a node stand from its bin
    // coordinates; NaN where they are the bin coordinates (or a file's).
    struct NumberOffsets {
        double line;
        double node;
    };
    // Numbers the nodes (node manager) in the order a stored set loads in.
    // A node an edit moved keeps the numbers it had: given its offsets,
    // its numbers stay as far from its new bin coordinates as the edit left
    // them (on the same grid: the numbers it had; on a moved grid: those of
    // its first place).
    void numberInStoredOrder(PreplotOBNNodeVec& nodes, const OBNParms& parms, const BinGridParms& binGrid,
                             const std::vector<NumberOffsets>& offsets = {}) const;
    // The offsets of nodes whose numbers are not those of their bins: the
    // nodes an edit moved (the editor gives a moved node the bin of its new
    // place and leaves its numbers).
    static std::vector<NumberOffsets> editedNumberOffsets(const PreplotOBNNodeVec& nodes, const OBNParms& parms,
                                                          const BinGridParms& binGrid);
};

}  // namespace Domain
