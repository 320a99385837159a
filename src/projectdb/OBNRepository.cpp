/*
 * Replaces, loads, copies and deletes node sets, detours with their circles, and infill line sets.
 * Many operations come in two forms: one opens its own connection, the other takes a MainDB so
 * that it can be a step of a larger unit, as the copies do with the saves. A save deletes the old
 * rows first, then inserts parents before children, because the children carry the ids the parents
 * get on insert. Detours and infill sets are saved from a copy, and the caller's objects change
 * only once the unit has succeeded.
 */
#include "projectdb/OBNRepository.h"

namespace Domain {

// Node sets ----------------------------------------------------------------

bool OBNRepository::saveNodeSets(int version, PreplotOBNNodeVec& nodes, int subType) const
{
    return runUnit([&](DB::MainDB& db) { return saveNodeSets(db, version, nodes, subType); });
}

bool OBNRepository::saveNodeSets(DB::MainDB& db, int version, PreplotOBNNodeVec& nodes, int subType)
{
    PreplotOBNNodeSet set;
    set.version = version;
    set.sub_type = subType;
    const bool ok = runUnit(db, [&](DB::MainDB& unit) {
        // Removes the old set of this sub type only; its nodes go with it through the foreign key.
        // The version's other sub type stays.
        if (!unit.preplotOBNNodeSetDao->deleteWhere(DB::PreplotOBNNodeSetFilter(version, subType)))
            return false;
        if (!unit.preplotOBNNodeSetDao->insert(set, true))
            return false;
        // The set's id exists only after the insert above, so the nodes are linked here, whatever
        // set they belonged to before. This is what lets copyNodeSets pass in nodes loaded from
        // another version.
        for (PreplotOBNNode& node : nodes)
            node.node_set_id = set.id;
        return unit.preplotOBNNodeDao->insertAll(nodes);
    });
    return ok;
}

bool OBNRepository::loadNodeSets(DB::MainDB& db, int version, PreplotOBNNodeVec& nodes, int subType)
{
    nodes.clear();
    PreplotOBNNodeSet set;
    if (!db.preplotOBNNodeSetDao->selectOne(set, DB::PreplotOBNNodeSetFilter(version, subType)))
        return false;
    db.preplotOBNNodeDao->selectAll(nodes, DB::PreplotOBNNodeFilter(set.id));
    // The answer is whether the set exists, so a set without nodes also gives true.
    return true;
}

bool OBNRepository::loadNodeSets(int version, PreplotOBNNodeVec& nodes, int subType) const
{
    bool found = false;
    runRead([&](DB::MainDB& db) {
        // The result leaves through found, because the lambda's own return value reports whether
        // the read worked, and a missing set is not a failed read.
        found = loadNodeSets(db, version, nodes, subType);
        return true;
    });
    return found;
}

bool OBNRepository::hasNodeSets(int version, int subType) const
{
    std::shared_ptr<DB::MainDB> db = open(DB::SQLite::ReadOnly);
    return db && db->preplotOBNNodeSetDao->exists(DB::PreplotOBNNodeSetFilter(version, subType));
}

bool OBNRepository::deleteNodeSets(int version) const
{
    return runUnit([&](DB::MainDB& db) { return deleteNodeSets(db, version); });
}

bool OBNRepository::deleteNodeSets(DB::MainDB& db, int version)
{
    return runUnit(db, [&](DB::MainDB& unit) {
        for (int subType : {OBN_NODE_SET_SUB_TYPE_0, OBN_NODE_SET_SUB_TYPE_1}) {
            if (!unit.preplotOBNNodeSetDao->deleteWhere(DB::PreplotOBNNodeSetFilter(version, subType)))
                return false;
        }
        return true;
    });
}

bool OBNRepository::copyNodeSets(int sourceVersion, int targetVersion) const
{
    if (sourceVersion == targetVersion)
        return true;
    // Both sub types are copied in one unit, so the target cannot end up with one new set and one
    // old.
    return runUnit([&](DB::MainDB& db) {
        for (int subType : {OBN_NODE_SET_SUB_TYPE_0, OBN_NODE_SET_SUB_TYPE_1}) {
            PreplotOBNNodeVec nodes;
            // The result is left aside on purpose: without a source set nodes stays empty, and the
            // save below still replaces the target's set with an empty one.
            loadNodeSets(db, sourceVersion, nodes, subType);
            if (!saveNodeSets(db, targetVersion, nodes, subType))
                return false;
        }
        return true;
    });
}

// Detours ------------------------------------------------------------------

bool OBNRepository::saveDetourOptions(std::vector<NodeDetourOptions>& options) const
{
    return runUnit([&](DB::MainDB& db) { return saveDetourOptions(db, options); });
}

bool OBNRepository::saveDetourOptions(DB::MainDB& db, std::vector<NodeDetourOptions>& options)
{
    std::vector<NodeDetourOptions> stored = options;
    const bool ok = runUnit(db, [&](DB::MainDB& unit) {
        // Detours belong to no version, so this clears those of the whole project; an empty list
        // therefore leaves none stored.
        if (!deleteAllDetourOptions(unit))
            return false;
        for (NodeDetourOptions& option : stored) {
            if (!insertDetourOption(unit, option))
                return false;
        }
        return true;
    });
    if (ok)
        options = std::move(stored);
    return ok;
}

bool OBNRepository::insertDetourOption(DB::MainDB& db, NodeDetourOptions& option)
{
    NodeDetourOptions stored = option;
    const bool ok = runUnit(db, [&](DB::MainDB& unit) {
        if (!unit.nodeDetourOptionsDao->insert(stored, true))
            return false;
        for (std::size_t i = 0; i < stored.circles.size(); ++i) {
            PreplotCircle circle = PreplotCircle::fromGeometryCircle(stored.circles[i]);
            // Keeps the position in the list: three circles are stored with 0, 1 and 2.
            circle.order_num = static_cast<std::int32_t>(i);
            if (!unit.preplotCircleDao->insert(circle, true))
                return false;
            // The link row comes last, since it needs the ids of both the detour and the circle.
            NodeDetourCircle link;
            link.obn_node_detour_options_id = stored.id;
            link.preplot_circle_id = circle.id;
            if (!unit.nodeDetourCircleDao->insert(link))
                return false;
        }
        return true;
    });
    // Only the id is new to the caller; the circles are as they were passed in.
    if (ok)
        option.id = stored.id;
    return ok;
}

bool OBNRepository::loadDetourOptions(std::vector<NodeDetourOptions>& options) const
{
    return runRead([&](DB::MainDB& db) {
        db.nodeDetourOptionsDao->selectAll(options, DB::PreplotOBNNodeDetourSortFilter());
        for (NodeDetourOptions& option : options) {
            // The link rows name the circles of this detour, and each circle is then read by its
            // id.
            std::vector<NodeDetourCircle> links;
            db.nodeDetourCircleDao->selectAll(links, DB::PreplotOBNNodeDetourFilter(option.id));
            for (const NodeDetourCircle& link : links) {
                PreplotCircle circle;
                db.preplotCircleDao->selectOne(circle, DB::IdFilter(link.preplot_circle_id));
                option.circles.push_back(circle.toGeometryCircle());
            }
        }
        return true;
    });
}

bool OBNRepository::deleteAllDetourOptions() const
{
    return runUnit([&](DB::MainDB& db) { return deleteAllDetourOptions(db); });
}

bool OBNRepository::deleteAllDetourOptions(DB::MainDB& db)
{
    // Circles hang on detours only through the link table, so deleting the detours does not remove
    // them and they need a delete of their own.
    return runUnit(db, [&](DB::MainDB& unit) {
        return unit.nodeDetourOptionsDao->deleteWhere(DB::SQLiteDBFilter()) &&
               unit.preplotCircleDao->deleteWhere(DB::SQLiteDBFilter());
    });
}

// Infill line sets -----------------------------------------------------------

bool OBNRepository::saveInfillLineSets(int version, std::vector<InfillLinesSet>& sets) const
{
    return runUnit([&](DB::MainDB& db) { return saveInfillLineSets(db, version, sets); });
}

bool OBNRepository::saveInfillLineSets(DB::MainDB& db, int version, std::vector<InfillLinesSet>& sets)
{
    std::vector<InfillLinesSet> stored = sets;
    const bool ok = runUnit(db, [&](DB::MainDB& unit) {
        // The polygons are cleared by type as well as the sets, because a set refers to its
        // polygon only through a link row. Without the second delete the old polygons would remain
        // in the version.
        if (!unit.infillLinesSetDao->deleteWhere(DB::PreplotVersionFilter(version)) ||
            !PolygonRepository::deleteByType(unit, version, POLYGON_TYPE_INFILL))
            return false;
        for (InfillLinesSet& set : stored) {
            if (!insertInfillLineSet(unit, version, set))
                return false;
        }
        return true;
    });
    if (ok)
        sets = std::move(stored);
    return ok;
}

bool OBNRepository::insertInfillLineSet(DB::MainDB& db, int version, InfillLinesSet& set)
{
    InfillLinesSet stored = set;
    // The version argument overrides the one in the set: a set loaded from version 3 and copied to
    // version 5 is stored with 5.
    stored.version = version;
    const bool ok = runUnit(db, [&](DB::MainDB& unit) {
        if (!unit.infillLinesSetDao->insert(stored, true))
            return false;
        // Must run before the link is built, which takes the polygon's id from stored.
        if (!PolygonRepository::savePolygon(unit, version, stored.polygon))
            return false;
        InfillLinesPolygon link;
        link.infill_lines_set_id = stored.id;
        link.polygon_id = stored.polygon.id;
        return unit.infillLinesPolygonDao->insert(link);
    });
    if (ok)
        set = std::move(stored);
    return ok;
}

void OBNRepository::loadInfillLineSets(DB::MainDB& db, int version, std::vector<InfillLinesSet>& sets)
{
    sets.clear();
    // Rows are read into a separate list so that only complete sets reach the caller. With three
    // rows of which one has no link, sets receives two.
    std::vector<InfillLinesSet> rows;
    db.infillLinesSetDao->selectAll(rows, DB::PreplotInfillLinesSetVersionFilter(version));
    for (InfillLinesSet& set : rows) {
        InfillLinesPolygon link;
        if (!db.infillLinesPolygonDao->selectOne(link, DB::PreplotInfillLinesSetFilter(set.id)))
            continue;
        if (PolygonRepository::loadPolygonById(db, link.polygon_id, set.polygon))
            sets.push_back(std::move(set));
    }
}

bool OBNRepository::loadInfillLineSets(int version, std::vector<InfillLinesSet>& sets) const
{
    return runRead([&](DB::MainDB& db) {
        loadInfillLineSets(db, version, sets);
        return true;
    });
}

bool OBNRepository::copyInfillLineSets(int sourceVersion, int targetVersion) const
{
    if (sourceVersion == targetVersion)
        return true;
    // Source and target are handled in the same unit. A source without loadable sets still clears
    // the target's sets and infill polygons, because the save deletes before it inserts.
    return runUnit([&](DB::MainDB& db) {
        std::vector<InfillLinesSet> sets;
        loadInfillLineSets(db, sourceVersion, sets);
        return saveInfillLineSets(db, targetVersion, sets);
    });
}

}  // namespace Domain
