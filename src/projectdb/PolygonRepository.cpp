/*
 * Stores each polygon as one row plus node rows that refer to its id, so a save inserts the row
 * first and a load reads the row before its nodes. The const methods open a unit, a read or a
 * read-only connection through the base class, and many of them pass on to static overloads that
 * work on the connection they are given. Because of those overloads one operation can run inside
 * another: saving an exclusion set first calls its delete on the same connection. Write lambdas
 * report failure by returning false, while most loads keep their result in a captured flag.
 */
#include "projectdb/PolygonRepository.h"

#include <algorithm>
#include <set>
#include <tuple>

namespace Domain {

namespace {

constexpr std::int32_t REPLACED_SUB_TYPES[] = {POLYGON_SUB_TYPE_IN_USE, POLYGON_SUB_TYPE_UNADJUSTED,
                                                POLYGON_SUB_TYPE_KEPT};

// Deletes the stored polygons of one identity, every sub type.
bool deleteIdentity(DB::MainDB& db, int version, int type, const std::string& filePath, int idx)
{
    // The filters take a single sub type, so there is one delete per entry. A failure part way
    // leaves the earlier deletes done, which is why callers run this inside a unit.
    for (std::int32_t subType : REPLACED_SUB_TYPES) {
        // The file path takes precedence over idx. A polygon with path "a.txt" and idx 4 is
        // matched by the path alone; idx 4 counts only when the path is empty.
        const bool ok =
            filePath.empty()
                ? db.preplotPolygonDao->deleteWhere(
                      DB::PreplotPolygonTypeAndSubTypeAndIdxFilter(version, type, subType, idx))
                : db.preplotPolygonDao->deleteWhere(
                      DB::PreplotPolygonTypeAndSubTypeAndFilePathFilter(version, type, subType, filePath));
        if (!ok)
            return false;
    }
    return true;
}

}  // namespace

// Saving -----------------------------------------------------------------

bool PolygonRepository::insertPolygonRow(DB::MainDB& db, PreplotPolygon& polygon, const PolyNodeVec& nodes)
{
    // The row goes in before the nodes because the insert sets polygon.id, which each node row
    // refers to. The nodes are a separate argument so that adjusted nodes can be stored under a
    // row too; polygon.nodes is not read here. There is no unit of its own, so callers must hold
    // one to keep row and nodes together.
    if (!db.preplotPolygonDao->insert(polygon, true))
        return false;
    std::vector<PreplotPolygonNode> rows;
    rows.reserve(nodes.size());
    // The position in the list is stored with each node, so three nodes get 0, 1 and 2.
    for (std::size_t i = 0; i < nodes.size(); ++i)
        rows.emplace_back(nodes[i], polygon.id, static_cast<std::int32_t>(i));
    return db.preplotPolygonNodeDao->insertAll(rows);
}

bool PolygonRepository::savePolygon(int version, PreplotPolygon& polygon) const
{
    if (polygon.isEmpty())
        return true;
    return runUnit([&](DB::MainDB& db) { return savePolygon(db, version, polygon); });
}

bool PolygonRepository::savePolygon(DB::MainDB& db, int version, PreplotPolygon& polygon)
{
    // Returning here comes before the delete, so an empty polygon leaves what is already stored
    // for its identity in place.
    if (polygon.isEmpty())
        return true;
    // Work on an unshifted copy: the caller's polygon takes the new row's
    // identity only on success, and returns with its survey offset applied.
    PreplotPolygon stored = polygon;
    stored.removeSurveyOffset();
    stored.version = version;
    const bool ok = runUnit(db, [&](DB::MainDB& unit) {
        // A kept polygon skips the delete below, so saving it again adds another row instead of
        // replacing the first.
        if (stored.sub_type == POLYGON_SUB_TYPE_KEPT)
            return insertPolygonRow(unit, stored, stored.nodes);
        // The old rows must go before either insert; run later, this delete would match the new
        // rows as well, since they share the identity.
        if (!deleteExisting(unit, version, stored))
            return false;
        // With nodes A and adjusted nodes B, the first insert might give row 10 (unadjusted, A)
        // and the second row 11 (in use, B). The caller's polygon then gets id 10, whereas
        // loadPolygon takes its id from the in-use row, 11.
        if (stored.isAdjusted()) {
            stored.sub_type = POLYGON_SUB_TYPE_UNADJUSTED;
            if (!insertPolygonRow(unit, stored, stored.nodes))
                return false;
            // A second object keeps stored.id at the first row's id, because the insert below
            // writes the new id into the object it is given.
            PreplotPolygon adjusted = stored;
            adjusted.sub_type = POLYGON_SUB_TYPE_IN_USE;
            return insertPolygonRow(unit, adjusted, stored.adjusted_nodes);
        }
        // The incoming sub type may still be the unadjusted one from an earlier save as a pair.
        // Without this reset the single row would not be found by loadPolygon, which looks for the
        // in-use sub type.
        stored.sub_type = POLYGON_SUB_TYPE_IN_USE;
        return insertPolygonRow(unit, stored, stored.nodes);
    });
    if (ok) {
        polygon.id = stored.id;
        polygon.version = stored.version;
        polygon.sub_type = stored.sub_type;
    }
    polygon.applySurveyOffset();
    return ok;
}

// Loading -----------------------------------------------------------------

void PolygonRepository::loadNodes(DB::MainDB& db, PreplotPolygon& polygon)
{
    // Stored nodes carry no survey offset.
    polygon.offset_applied = false;
    // The object may be a copy of the caller's polygon and hold old nodes, which the loop below
    // would otherwise append to.
    polygon.nodes.clear();
    std::vector<PreplotPolygonNode> rows;
    // Nodes are looked up by polygon.id, so the polygon's row must have been read first.
    db.preplotPolygonNodeDao->selectAll(rows, DB::PreplotPolygonNodeFilter(polygon.id));
    polygon.nodes.reserve(rows.size());
    for (const PreplotPolygonNode& row : rows)
        polygon.nodes.push_back(row.toPolyNode());
}

bool PolygonRepository::loadAdjusted(DB::MainDB& db, const DB::SQLiteDBFilter& filter0,
                                     const DB::SQLiteDBFilter& filter1, PreplotPolygon& polygon)
{
    // Starting from a copy keeps the caller's polygon unchanged when no row matches, and carries
    // over members that the row does not fill.
    PreplotPolygon found = polygon;
    if (!db.preplotPolygonDao->selectOne(found, filter0))
        return false;
    loadNodes(db, found);
    // Both lists start out equal, which is the final state for a polygon stored as a single row.
    // Only a stored unadjusted row replaces nodes below.
    found.adjusted_nodes = found.nodes;
    PreplotPolygon unadjusted;
    // Only the node list is taken from this row; id, sub type and the other fields remain those of
    // the in-use row.
    if (db.preplotPolygonDao->selectOne(unadjusted, filter1)) {
        loadNodes(db, unadjusted);
        found.nodes = std::move(unadjusted.nodes);
    }
    polygon = std::move(found);
    return true;
}

bool PolygonRepository::loadPolygon(int version, int type, PreplotPolygon& polygon) const
{
    // The lambda returns true even when nothing matched, since a missing polygon is not a failed
    // read. The answer travels in found, which stays false if the lambda never runs.
    bool found = false;
    runRead([&](DB::MainDB& db) {
        found = loadAdjusted(db, DB::PreplotPolygonTypeAndSubTypeFilter(version, type, POLYGON_SUB_TYPE_IN_USE),
                             DB::PreplotPolygonTypeAndSubTypeFilter(version, type, POLYGON_SUB_TYPE_UNADJUSTED),
                             polygon);
        return true;
    });
    return found;
}

bool PolygonRepository::loadPolygonByFile(int version, int type, const std::string& filePath,
                                          PreplotPolygon& polygon) const
{
    bool found = false;
    runRead([&](DB::MainDB& db) {
        // Both filters carry the same path, so the adjusted and unadjusted nodes come from the
        // same file's polygon.
        found = loadAdjusted(
            db, DB::PreplotPolygonTypeAndSubTypeAndFilePathFilter(version, type, POLYGON_SUB_TYPE_IN_USE, filePath),
            DB::PreplotPolygonTypeAndSubTypeAndFilePathFilter(version, type, POLYGON_SUB_TYPE_UNADJUSTED, filePath),
            polygon);
        return true;
    });
    return found;
}

bool PolygonRepository::loadPolygonByTypeAndSubType(int version, int type, int subType,
                                                    PreplotPolygon& polygon) const
{
    bool found = false;
    runRead([&](DB::MainDB& db) {
        // One row is read and no partner is looked up, so an unadjusted row can be loaded on its
        // own. The copy protects the caller's polygon when nothing matches.
        PreplotPolygon row = polygon;
        found = db.preplotPolygonDao->selectOne(row, DB::PreplotPolygonTypeAndSubTypeFilter(version, type, subType));
        if (found) {
            loadNodes(db, row);
            polygon = std::move(row);
        }
        return true;
    });
    return found;
}

bool PolygonRepository::loadPolygonById(int id, PreplotPolygon& polygon) const
{
    bool found = false;
    runRead([&](DB::MainDB& db) {
        found = loadPolygonById(db, id, polygon);
        return true;
    });
    return found;
}

// Works on a connection that is already open, so loadExclusionSet can call it for each link within
// its own read.
bool PolygonRepository::loadPolygonById(DB::MainDB& db, int id, PreplotPolygon& polygon)
{
    PreplotPolygon row = polygon;
    if (!db.preplotPolygonDao->selectOne(row, DB::IdFilter(id)))
        return false;
    loadNodes(db, row);
    polygon = std::move(row);
    return true;
}

bool PolygonRepository::loadList(const DB::SQLiteDBFilter& filter, PreplotPolygonVec& polygons) const
{
    // An empty result still gives true, so callers must look at the list itself to learn whether
    // anything was stored. Each polygon costs one further query for its nodes.
    return runRead([&](DB::MainDB& db) {
        db.preplotPolygonDao->selectAll(polygons, filter);
        for (PreplotPolygon& polygon : polygons)
            loadNodes(db, polygon);
        return true;
    });
}

bool PolygonRepository::loadPolygons(int version, int type, int subType, PreplotPolygonVec& polygons) const
{
    return loadList(DB::PreplotPolygonTypeAndSubTypeFilter(version, type, subType), polygons);
}

bool PolygonRepository::loadPolygonsByTarget(int version, int type, int subType, int target,
                                             PreplotPolygonVec& polygons) const
{
    return loadList(DB::PreplotPolygonTypeAndSubTypeAndTargetFilter(version, type, subType, target), polygons);
}

// Deleting ----------------------------------------------------------------

bool PolygonRepository::deleteByType(int version, int type) const
{
    return runUnit([&](DB::MainDB& db) { return deleteByType(db, version, type); });
}

bool PolygonRepository::deleteByType(DB::MainDB& db, int version, int type)
{
    // No sub type is given, so a single delete covers kept rows as well, and it needs no unit to
    // stay whole.
    return db.preplotPolygonDao->deleteWhere(DB::PreplotPolygonTypeFilter(version, type));
}

bool PolygonRepository::deleteExisting(int version, const PreplotPolygon& polygon) const
{
    return runUnit([&](DB::MainDB& db) { return deleteExisting(db, version, polygon); });
}

bool PolygonRepository::deleteExisting(DB::MainDB& db, int version, const PreplotPolygon& polygon)
{
    // The version argument decides which rows are hit, not polygon.version. When called from
    // savePolygon this runs within that save's unit.
    return runUnit(db, [&](DB::MainDB& unit) {
        return deleteIdentity(unit, version, polygon.type, polygon.file_path, polygon.idx);
    });
}

bool PolygonRepository::deleteById(int id) const
{
    return runUnit([&](DB::MainDB& db) { return deleteById(db, id); });
}

bool PolygonRepository::deleteById(DB::MainDB& db, int id)
{
    return db.preplotPolygonDao->deleteWhere(DB::IdFilter(id));
}

bool PolygonRepository::deleteByFile(int version, int type, const std::string& filePath) const
{
    return runUnit([&](DB::MainDB& db) { return deleteByFile(db, version, type, filePath); });
}

bool PolygonRepository::deleteByFile(DB::MainDB& db, int version, int type, const std::string& filePath)
{
    return runUnit(db, [&](DB::MainDB& unit) {
        // Matches by path alone and, unlike deleteIdentity, does not turn to idx when the path is
        // empty.
        for (std::int32_t subType : REPLACED_SUB_TYPES) {
            if (!unit.preplotPolygonDao->deleteWhere(
                    DB::PreplotPolygonTypeAndSubTypeAndFilePathFilter(version, type, subType, filePath)))
                return false;
        }
        return true;
    });
}

bool PolygonRepository::deleteFilesNotListed(int version, int type, const std::vector<std::string>& filePaths) const
{
    return runUnit([&](DB::MainDB& db) {
        // Paths are collected first and deleted afterwards, each once. With rows for a, b and b
        // again and filePaths holding a, gone is just b. An empty filePaths makes every stored
        // path of these sub types go.
        std::vector<std::string> gone;
        for (std::int32_t subType : REPLACED_SUB_TYPES) {
            PreplotPolygonVec rows;
            db.preplotPolygonDao->selectAll(rows, DB::PreplotPolygonTypeAndSubTypeFilter(version, type, subType));
            // Paths are compared as exact strings, so the same file spelled differently counts as
            // not listed.
            for (const PreplotPolygon& row : rows)
                if (!row.file_path.empty() &&
                    std::find(filePaths.begin(), filePaths.end(), row.file_path) == filePaths.end() &&
                    std::find(gone.begin(), gone.end(), row.file_path) == gone.end())
                    gone.push_back(row.file_path);
        }
        for (const std::string& path : gone)
            if (!deleteByFile(db, version, type, path))
                return false;
        return true;
    });
}

bool PolygonRepository::existsByType(int version, int type) const
{
    std::shared_ptr<DB::MainDB> db = open(DB::SQLite::ReadOnly);
    // False also results when the database cannot be opened, so it does not prove that the polygon
    // is absent.
    return db &&
           db->preplotPolygonDao->exists(DB::PreplotPolygonTypeAndSubTypeFilter(version, type, POLYGON_SUB_TYPE_IN_USE));
}

bool PolygonRepository::existsByFile(int version, int type, const std::string& filePath) const
{
    std::shared_ptr<DB::MainDB> db = open(DB::SQLite::ReadOnly);
    return db && db->preplotPolygonDao->exists(DB::PreplotPolygonTypeAndSubTypeAndFilePathFilter(
                     version, type, POLYGON_SUB_TYPE_IN_USE, filePath));
}

// Exclusion sets ----------------------------------------------------------

bool PolygonRepository::saveExclusionSet(int version, PreplotExclusionSet& set) const
{
    return runUnit([&](DB::MainDB& db) { return saveExclusionSet(db, version, set); });
}

bool PolygonRepository::saveExclusionSet(DB::MainDB& db, int version, PreplotExclusionSet& set)
{
    // Ids, versions and types are written into this copy while the unit runs. The caller's set
    // receives them only after success, so a failed save leaves it as it was.
    PreplotExclusionSet stored = set;
    const bool ok = runUnit(db, [&](DB::MainDB& unit) {
        // This succeeds when no set is stored yet, so a first save takes the same path as a
        // replacement.
        if (!deleteExclusionSet(unit, version, stored.file_path))
            return false;
        stored.version = version;
        if (!unit.preplotExclusionSetDao->insert(stored, true))
            return false;
        for (std::size_t i = 0; i < stored.polygons.size(); ++i) {
            PreplotPolygon& polygon = stored.polygons[i];
            polygon.version = version;
            polygon.type = POLYGON_TYPE_EXCLUSION_SET;
            polygon.sub_type = POLYGON_SUB_TYPE_IN_USE;
            if (!insertPolygonRow(unit, polygon, polygon.nodes))
                return false;
            // A link needs the ids of both the set and the polygon, so both rows must be in by
            // now. Set 5 with polygons 21 and 22 gives links (5, 21, idx 0) and (5, 22, idx 1).
            PreplotExclusionPolygon link;
            link.preplot_exclusion_set_id = stored.id;
            link.preplot_polygon_id = polygon.id;
            link.idx = static_cast<std::int32_t>(i);
            if (!unit.preplotExclusionPolygonDao->insert(link, true))
                return false;
        }
        return true;
    });
    if (ok)
        set = std::move(stored);
    return ok;
}

bool PolygonRepository::loadExclusionSet(int version, const std::string& filePath, PreplotExclusionSet& set) const
{
    bool found = false;
    runRead([&](DB::MainDB& db) {
        PreplotExclusionSet row;
        // No set for the file ends the read normally with found still false, and the caller's set
        // is not touched.
        if (!db.preplotExclusionSetDao->selectOne(row, DB::PreplotExclusionSetFilePathFilter(version, filePath)))
            return true;
        std::vector<PreplotExclusionPolygon> links;
        db.preplotExclusionPolygonDao->selectAll(links, DB::PreplotExclusionSetIdFilter(row.id));
        for (const PreplotExclusionPolygon& link : links) {
            PreplotPolygon polygon;
            // A link whose polygon row cannot be read is passed over, so the loaded set can hold
            // fewer polygons than it has links.
            if (loadPolygonById(db, link.preplot_polygon_id, polygon))
                row.polygons.push_back(std::move(polygon));
        }
        set = std::move(row);
        found = true;
        return true;
    });
    return found;
}

bool PolygonRepository::deleteExclusionSet(int version, const std::string& filePath) const
{
    return runUnit([&](DB::MainDB& db) { return deleteExclusionSet(db, version, filePath); });
}

bool PolygonRepository::deleteExclusionSet(DB::MainDB& db, int version, const std::string& filePath)
{
    return runUnit(db, [&](DB::MainDB& unit) {
        std::vector<PreplotExclusionSet> sets;
        unit.preplotExclusionSetDao->selectAll(sets, DB::PreplotExclusionSetFilePathFilter(version, filePath));
        for (const PreplotExclusionSet& stored : sets) {
            std::vector<PreplotExclusionPolygon> links;
            // The links must be read before anything is deleted, because they go with the polygon
            // or set they belong to and are the only way from the set to its polygons.
            unit.preplotExclusionPolygonDao->selectAll(links, DB::PreplotExclusionSetIdFilter(stored.id));
            for (const PreplotExclusionPolygon& link : links) {
                if (!unit.preplotPolygonDao->deleteWhere(DB::IdFilter(link.preplot_polygon_id)))
                    return false;
            }
            // Deleting the set row would not take the polygons along, which is why they are
            // deleted one by one above.
            if (!unit.preplotExclusionSetDao->deleteWhere(DB::IdFilter(stored.id)))
                return false;
        }
        return true;
    });
}

bool PolygonRepository::hasExclusionSet(int version, const std::string& filePath) const
{
    std::shared_ptr<DB::MainDB> db = open(DB::SQLite::ReadOnly);
    return db && db->preplotExclusionSetDao->exists(DB::PreplotExclusionSetFilePathFilter(version, filePath));
}

// Copying -----------------------------------------------------------------

bool PolygonRepository::copyPolygons(int sourceVersion, int targetVersion, int type) const
{
    return runUnit([&](DB::MainDB& db) { return copyPolygons(db, sourceVersion, targetVersion, type); });
}

bool PolygonRepository::copyPolygons(DB::MainDB& db, int sourceVersion, int targetVersion, int type)
{
    // More than a shortcut: with equal versions the first loop would delete the source rows, and
    // the second would then find no nodes left to copy.
    if (sourceVersion == targetVersion)
        return true;
    return runUnit(db, [&](DB::MainDB& unit) {
        PreplotPolygonVec rows;
        unit.preplotPolygonDao->selectAll(rows, DB::PreplotPolygonTypeFilter(sourceVersion, type));
        // The identities a save would replace, each once, so that the rows of
        // a sub type 0/1 pair do not delete each other.
        std::set<std::tuple<std::string, int>> replaced;
        for (const PreplotPolygon& row : rows) {
            if (row.sub_type == POLYGON_SUB_TYPE_KEPT)
                continue;
            // With a path, idx is set to 0 so that rows of one file count as one identity whatever
            // their idx. Rows ("a", 3), ("a", 4) and ("", 2) give the two keys ("a", 0) and ("",
            // 2).
            const auto identity = std::make_tuple(row.file_path, row.file_path.empty() ? row.idx : 0);
            if (replaced.insert(identity).second &&
                !deleteIdentity(unit, targetVersion, type, row.file_path, row.idx))
                return false;
        }
        for (PreplotPolygon& row : rows) {
            // The nodes must be loaded while row.id is still the source row's id; the insert below
            // replaces it with the new one. Sub type and the other fields are carried over as
            // read.
            loadNodes(unit, row);
            row.version = targetVersion;
            if (!insertPolygonRow(unit, row, row.nodes))
                return false;
        }
        return true;
    });
}

}  // namespace Domain
