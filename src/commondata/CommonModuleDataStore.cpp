// OBN forwarding, the project database of the version, plot bookmarks and
// points of interest.

#include "commondata/CommonModuleData.h"

#include "foundation/NumericUtils.h"
#include "obn/OBNModuleData.h"
#include "projectdb/MainDB.h"
#include "projectdb/OBNRepository.h"
#include "projectdb/PolygonRepository.h"
#include "projectdb/PreplotLineRepository.h"
#include "projectdb/ProjectDaos.h"
#include "db/SQLiteTransaction.h"

#include <cmath>

namespace Domain {

// Shared bounds test for the polygon description lists; an empty list accepts no index.
bool isValidPolygonIndex(int index, const std::vector<PreplotPolygonParms>& list)
{
    return index >= 0 && index < static_cast<int>(list.size());
}

// An index out of range is ignored. Entries after the erased one move down by one, so indices held
// elsewhere have to be renewed.
void erasePolygonParmsAt(int index, std::vector<PreplotPolygonParms>& list)
{
    if (isValidPolygonIndex(index, list))
        list.erase(list.begin() + index);
}

// OBN forwarding --------------------------------------------------------------

bool CommonModuleData::hasReceiverFiles() const
{
    return !project.obn.receiver_file_parms.empty() && project.isOBN();
}

void CommonModuleData::recomputeOBNSourcePerimeter()
{
    if (!project.isOBN())
        return;
    // In an OBN project surveyPolygon holds the source perimeter, which is why it is passed here.
    obnData->recomputeSourcePerimeter(project.current_version, project.obn, surveyPolygon);
    takeMessages(*obnData, false);
}

void CommonModuleData::readOBNHiresSourcePolygon()
{
    if (!project.isOBN() || !project.obn.source_poly_file_hires_parms.isSet())
        return;
    obnData->reloadHiresPerimeter(project.current_version, project.obn);
    takeMessages(*obnData, false);
}

// Adds the receiver file at this row, then numbers the nodes. The row has to be in the project
// already: the index is checked against its list, and the text is not used.
void CommonModuleData::addOBNReceiverFile(int index, const std::string& text)
{
    (void)text;
    if (!hasReceiverFiles() || !epsgModuleData || index < 0 ||
        index >= static_cast<int>(project.obn.receiver_file_parms.size()))
        return;
    // A copy, which stays as it is whatever happens to the list during the call.
    const OBNReceiverFileParms row = project.obn.receiver_file_parms[static_cast<std::size_t>(index)];
    obnData->addReceiverFile(project.current_version, project.obn, project.bin_grid, surveyExtents, index, row);
    takeMessages(*obnData, false);
    numberOBNNodesOnRunGrid();
}

void CommonModuleData::readOBNReceiverFile(int index, const std::string& text)
{
    (void)text;
    if (!hasReceiverFiles() || index < 0 || index >= static_cast<int>(project.obn.receiver_file_parms.size()))
        return;
    const OBNReceiverFileParms row = project.obn.receiver_file_parms[static_cast<std::size_t>(index)];
    obnData->readReceiverFile(project.current_version, project.obn, project.bin_grid, index, row);
    takeMessages(*obnData, false);
    numberOBNNodesOnRunGrid();
}

// Makes sure the receiver and source perimeters exist before the model is prepared, computing only
// those that are empty. Does nothing unless the receiver files hold nodes.
void CommonModuleData::numberOBNNodesOnRunGrid()
{
    if (!project.isOBN() || !epsgModuleData || project.obn.receiverFileType() != App::ReceiverFileType::Nodes)
        return;
    const int version = project.current_version;
    if (obnData->receiverPerimeters.empty() || obnData->receiverPerimeters.front().isEmpty())
        obnData->computeReceiverPerimeters(version, project.obn);
    if (surveyPolygon.isEmpty())
        obnData->loadOrComputeSourcePerimeter(version, project.obn, surveyPolygon);
    prepareModel(true);
}

// Acts only while the project still lists a receiver file, so call it before the last row is taken
// from the list.
void CommonModuleData::removeOBNReceiverFile(int index, const std::string& path)
{
    if (!hasReceiverFiles() || !epsgModuleData)
        return;
    obnData->removeReceiverFile(project.current_version, project.obn, project.bin_grid, surveyExtents, index, path);
    takeMessages(*obnData, false);
}

void CommonModuleData::deleteStoredOBNNodes()
{
    if (hasReceiverFiles())
        obnData->deleteStoredNodes(project.current_version);
}

void CommonModuleData::rebuildOBNNodes()
{
    if (!project.isOBN() || !epsgModuleData)
        return;
    obnData->rebuild(project.current_version, project.obn, project.bin_grid, surveyExtents);
    takeMessages(*obnData, false);
}

// Replaces the set of this description first and rebuilds the nodes afterwards, so that the
// rebuild works with the new exclusion.
void CommonModuleData::readOBNExclusionPolygon(int index)
{
    if (!project.isOBN() || !isValidPolygonIndex(index, project.obn.excl_polyfile_parms_obn))
        return;
    obnData->replaceExclusionSet(project.current_version, project.obn,
                                 project.obn.excl_polyfile_parms_obn[static_cast<std::size_t>(index)]);
    rebuildOBNNodes();
}

void CommonModuleData::removeOBNExclusionPolygon(int index, const std::string& text)
{
    (void)text;
    if (!project.isOBN() || !isValidPolygonIndex(index, project.obn.excl_polyfile_parms_obn))
        return;
    obnData->removeExclusionSet(project.current_version,
                                project.obn.excl_polyfile_parms_obn[static_cast<std::size_t>(index)]);
    // Erased last, because the call above still needs the description; after the erase the same
    // index would name the next entry or none.
    erasePolygonParmsAt(index, project.obn.excl_polyfile_parms_obn);
}

void CommonModuleData::clearOBNExclusionPolygons()
{
    if (!project.isOBN())
        return;
    // The stored sets go as well as the descriptions in the project, so the two stay in step.
    obnData->deleteAllExclusionSets(project.current_version);
    project.obn.excl_polyfile_parms_obn.clear();
}

bool CommonModuleData::obnNodeQuery(const PreplotOBNNode& node)
{
    if (!project.isOBN())
        return false;
    // Only the position is carried over; the point's other fields keep their defaults.
    PreplotPoint point;
    point.E = node.E;
    point.N = node.N;
    return obnData->nodeInExclusion(project.obn, point);
}

// Project database ------------------------------------------------------------

std::unique_ptr<DB::MainDB> CommonModuleData::openMainDB(int mode) const
{
    try {
        // Opens a new connection at each call, owned by the caller. An exception becomes a null
        // pointer, so callers must test the result before hasErrors or a DAO is used.
        return std::make_unique<DB::MainDB>(databasePath(), mode);
    } catch (const std::exception&) {
        // Told when the version was prepared.
        return nullptr;
    }
}

// openMainDB asks for the path at each call, but the repositories have to be told. Call this
// whenever databasePath() would give a new result, or they would go on with the old path.
void CommonModuleData::resetRepositoryPaths()
{
    const std::string path = databasePath();
    polygonRepository->setDatabasePath(path);
    lineRepository->setDatabasePath(path);
    obnRepository->setDatabasePath(path);
}

// An empty list can mean either that no bookmarks are stored or that the database could not be
// opened.
std::vector<PlotBookmark> CommonModuleData::loadPlotBookmarks() const
{
    std::vector<PlotBookmark> list;
    std::unique_ptr<DB::MainDB> db = openMainDB(DB::SQLite::ReadOnly);
    if (!db || db->hasErrors() || db->plotBookmarkDao == nullptr)
        return {};
    db->plotBookmarkDao->selectAll(list, DB::SQLiteDBFilter());
    return list;
}

void CommonModuleData::savePlotBookmarks(const std::vector<PlotBookmark>& list)
{
    std::unique_ptr<DB::MainDB> db = openMainDB(DB::SQLite::ReadWrite);
    if (!db || db->hasErrors() || db->plotBookmarkDao == nullptr)
        return;
    // Declared after db and so destroyed before it, while the connection is still open.
    DB::SQLiteTransaction transaction(*db->connection());
    // The whole list is replaced, in one transaction: if the delete or the insert fails, the
    // rollback brings the earlier bookmarks back.
    if (db->plotBookmarkDao->deleteWhere(DB::SQLiteDBFilter()) && db->plotBookmarkDao->insertAll(list))
        transaction.commit();
    else
        transaction.rollback();
}

void CommonModuleData::loadPointsOfInterest()
{
    // Cleared before the database is opened, so a failed open leaves an empty list rather than the
    // points of another state.
    pointsOfInterest.clear();
    std::unique_ptr<DB::MainDB> db = openMainDB(DB::SQLite::ReadOnly);
    if (!db || db->hasErrors() || db->preplotPointOfInterestDao == nullptr)
        return;
    db->preplotPointOfInterestDao->selectAll(pointsOfInterest, DB::SQLiteDBFilter());
}

bool CommonModuleData::addPointOfInterest(double E, double N, double radius)
{
    std::unique_ptr<DB::MainDB> db = openMainDB(DB::SQLite::ReadWrite);
    if (!db || db->hasErrors() || db->preplotPointOfInterestDao == nullptr)
        return false;
    PreplotPointOfInterest point;
    // The position is rounded before it is stored, so the row and the point kept in memory agree:
    // 1234.567 becomes 1234.57.
    point.E = Utils::roundTo(E, 2);
    point.N = Utils::roundTo(N, 2);
    point.radius = radius;
    // A point whose row was not stored could never be deleted: keep only
    // stored points.
    if (!db->preplotPointOfInterestDao->insert(point, true)) {
        addError("Unable to store the point of interest");
        return false;
    }
    pointsOfInterest.push_back(point);
    return true;
}

// Deletes the first point in list order whose circle contains the position, and at most one even
// where circles overlap.
void CommonModuleData::deletePointOfInterestAt(double E, double N)
{
    std::unique_ptr<DB::MainDB> db = openMainDB(DB::SQLite::ReadWrite);
    if (!db || db->hasErrors() || db->preplotPointOfInterestDao == nullptr)
        return;
    for (const PreplotPointOfInterest& point : pointsOfInterest) {
        // A position exactly on the circle does not count: 30 and 40 away from a point of radius
        // 50 gives 50 and no hit.
        if (std::hypot(E - point.E, N - point.N) < point.radius) {
            db->preplotPointOfInterestDao->deleteWhere(DB::IdFilter(point.id));
            // Closes this connection before the reload opens its own.
            db.reset();
            loadPointsOfInterest();
            // Needed right after the reload, which clears and refills the list being iterated;
            // another step of the loop would use invalid iterators.
            return;
        }
    }
}

}  // namespace Domain
