#pragma once

// Stores and reloads the polygons of a design version (table
// preplot_polygon, nodes in preplot_polygon_node) and the exclusion sets
// computed from exclusion files (preplot_exclusion_set with its links in
// preplot_exclusion_polygon).
//
// A polygon is identified within its version and type by its file path, or
// by its idx when it has none. Saving replaces the stored polygon of that
// identity; a polygon whose adjusted nodes differ from its nodes is stored
// twice, the nodes with sub type 1 and the adjusted nodes with sub type 0.
// Sub type 2 rows are stored as they are and never replaced. Nodes are
// stored without the survey offset; the polygon's offset state is the same
// after a save as before it. Exclusion sets are keyed by version and file
// path. Connections, units and failures as described in Repository.h.

#include "projectdb/PreplotPolygon.h"
#include "projectdb/Repository.h"

#include <string>
#include <vector>

namespace Domain {

class PolygonRepository : public Repository {
public:
    // On success the polygon carries the version, the sub type its own node
    // list was stored under and that row's id. A polygon without nodes is
    // not stored (true).
    bool savePolygon(int version, PreplotPolygon& polygon) const;
    static bool savePolygon(DB::MainDB& db, int version, PreplotPolygon& polygon);

    // The sub type 0 polygon with its nodes as adjusted_nodes and, when an
    // unadjusted copy is stored, that copy's nodes as nodes (else the same
    // nodes). False, polygon untouched, when there is none.
    bool loadPolygon(int version, int type, PreplotPolygon& polygon) const;
    bool loadPolygonByFile(int version, int type, const std::string& filePath, PreplotPolygon& polygon) const;
    // The first row of the kind with its nodes; adjusted nodes untouched.
    bool loadPolygonByTypeAndSubType(int version, int type, int subType, PreplotPolygon& polygon) const;
    bool loadPolygonById(int id, PreplotPolygon& polygon) const;
    static bool loadPolygonById(DB::MainDB& db, int id, PreplotPolygon& polygon);
    // Every polygon of the kind, by id, with its nodes.
    bool loadPolygons(int version, int type, int subType, PreplotPolygonVec& polygons) const;
    bool loadPolygonsByTarget(int version, int type, int subType, int target, PreplotPolygonVec& polygons) const;

    // Deletions remove the nodes and the exclusion and infill links of the
    // deleted polygons by cascade.
    bool deleteByType(int version, int type) const;
    static bool deleteByType(DB::MainDB& db, int version, int type);
    // Every sub type of the polygon's identity.
    bool deleteExisting(int version, const PreplotPolygon& polygon) const;
    static bool deleteExisting(DB::MainDB& db, int version, const PreplotPolygon& polygon);
    bool deleteById(int id) const;
    static bool deleteById(DB::MainDB& db, int id);
    bool deleteByFile(int version, int type, const std::string& filePath) const;
    static bool deleteByFile(DB::MainDB& db, int version, int type, const std::string& filePath);
    // Every polygon of the type stored for a file that is not one of
    // filePaths, in one unit; polygons without a file path stay.
    bool deleteFilesNotListed(int version, int type, const std::vector<std::string>& filePaths) const;

    // A sub type 0 polygon of the kind exists.
    bool existsByType(int version, int type) const;
    bool existsByFile(int version, int type, const std::string& filePath) const;

    // Replaces the version's set of the set's file; its polygons are stored
    // with type 9, sub type 0, their offset untouched.
    bool saveExclusionSet(int version, PreplotExclusionSet& set) const;
    static bool saveExclusionSet(DB::MainDB& db, int version, PreplotExclusionSet& set);
    // The set with its polygons in stored order; false when none.
    bool loadExclusionSet(int version, const std::string& filePath, PreplotExclusionSet& set) const;
    bool deleteExclusionSet(int version, const std::string& filePath) const;
    static bool deleteExclusionSet(DB::MainDB& db, int version, const std::string& filePath);
    bool hasExclusionSet(int version, const std::string& filePath) const;

    // The polygons of one type of the source version, each stored row with
    // its own nodes, replace those of the same identity in the target.
    bool copyPolygons(int sourceVersion, int targetVersion, int type) const;
    static bool copyPolygons(DB::MainDB& db, int sourceVersion, int targetVersion, int type);

private:
    static bool insertPolygonRow(DB::MainDB& db, PreplotPolygon& polygon, const PolyNodeVec& nodes);
    static void loadNodes(DB::MainDB& db, PreplotPolygon& polygon);
    // Reads the sub type 0 row of filter0 with its adjusted and unadjusted
    // nodes.
    static bool loadAdjusted(DB::MainDB& db, const DB::SQLiteDBFilter& filter0, const DB::SQLiteDBFilter& filter1,
                             PreplotPolygon& polygon);
    bool loadList(const DB::SQLiteDBFilter& filter, PreplotPolygonVec& polygons) const;
};

}  // namespace Domain
