#pragma once

// Stores and loads the OBN data of a project: the node sets of a version
// (obn_node_set, nodes in obn_node), the node detours with their circles
// (obn_node_detour_options, preplot_circle, linked by
// obn_node_detour_circle; they belong to the whole project) and the infill
// line sets of a version (infill_lines_set, each with one type 8 polygon
// through infill_lines_polygon, stored by the polygon repository).
//
// One node set per version and sub type (0 as read or generated, 1
// working); nodes load by line_num, num, id; detours by inline_dist, id,
// each with its circles in stored order; infill sets by id. Connections,
// units and failures as described in Repository.h.

#include "projectdb/PolygonRepository.h"
#include "projectdb/PreplotOBN.h"

#include <vector>

namespace Domain {

class OBNRepository : public Repository {
public:
    // The polygon repository stays with its owner.
    explicit OBNRepository(PolygonRepository* polygonRepository) : polygons_(polygonRepository) {}

    // Replaces the version's set of that sub type; the nodes get its id in
    // node_set_id.
    bool saveNodeSets(int version, PreplotOBNNodeVec& nodes, int subType) const;
    static bool saveNodeSets(DB::MainDB& db, int version, PreplotOBNNodeVec& nodes, int subType);
    // True when the set exists (its nodes may be none); nodes untouched when
    // the database cannot be opened.
    bool loadNodeSets(int version, PreplotOBNNodeVec& nodes, int subType) const;
    bool hasNodeSets(int version, int subType) const;
    // Both sets of the version with their nodes.
    bool deleteNodeSets(int version) const;
    static bool deleteNodeSets(DB::MainDB& db, int version);
    // Both sets of the source replace the target's; a source without sets
    // gives the target two empty sets.
    bool copyNodeSets(int sourceVersion, int targetVersion) const;

    // Replaces every stored detour by the given ones, which get their ids.
    bool saveDetourOptions(std::vector<NodeDetourOptions>& options) const;
    static bool saveDetourOptions(DB::MainDB& db, std::vector<NodeDetourOptions>& options);
    static bool insertDetourOption(DB::MainDB& db, NodeDetourOptions& option);
    bool loadDetourOptions(std::vector<NodeDetourOptions>& options) const;
    bool deleteAllDetourOptions() const;
    static bool deleteAllDetourOptions(DB::MainDB& db);

    // Replaces the version's infill line sets and every type 8 polygon of
    // the version.
    bool saveInfillLineSets(int version, std::vector<InfillLinesSet>& sets) const;
    static bool saveInfillLineSets(DB::MainDB& db, int version, std::vector<InfillLinesSet>& sets);
    static bool insertInfillLineSet(DB::MainDB& db, int version, InfillLinesSet& set);
    // Sets whose polygon cannot be loaded are left out.
    bool loadInfillLineSets(int version, std::vector<InfillLinesSet>& sets) const;
    bool copyInfillLineSets(int sourceVersion, int targetVersion) const;

    PolygonRepository* polygonRepository() const { return polygons_; }

private:
    static bool loadNodeSets(DB::MainDB& db, int version, PreplotOBNNodeVec& nodes, int subType);
    static void loadInfillLineSets(DB::MainDB& db, int version, std::vector<InfillLinesSet>& sets);

    PolygonRepository* polygons_ = nullptr;
};

}  // namespace Domain
