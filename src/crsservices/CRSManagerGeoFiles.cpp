/*
 * Connects the manager to the installed geodetic file service and to the entity importer.
 * Previewing reads a file and suggests names; importing passes the chosen names to the service,
 * which does the storing. The third entry point copies a single entity between two databases.
 * Failures, including standard exceptions from the two importing calls, become text in lastError_
 * and a false or zero result.
 */
#include "crsservices/CRSManager.h"

#include "epsgdb/EPSG_DB.h"
#include "crsservices/GeoFileService.h"
#include "crsservices/Importer.h"

#include <exception>

namespace Domain::EPSG {

namespace {

std::string unreadableText(const std::string& path)
{
    return "Unable to read geodetic parameter file: " + path;
}

}  // namespace

bool CRSManager::previewGeoFile(const std::string& path, std::string& geographicCRSName,
                                std::string& projectedCRSName, std::string& transformationName,
                                std::string& ellipsoidName)
{
    // Cleared before anything can fail, so names from an earlier preview do not survive an
    // unreadable file.
    geographicCRSName.clear();
    projectedCRSName.clear();
    transformationName.clear();
    ellipsoidName.clear();
    const std::shared_ptr<GeoFileService> service = geoFileService();
    GeoFileDefinition definition;
    if (!service || !service->read(path, definition)) {
        lastError_ = unreadableText(path);
        return false;
    }
    geographicCRSName = definition.datumName;
    projectedCRSName = definition.projectionName;
    ellipsoidName = definition.ellipsoidName;
    // A transformation is proposed only for a named datum other than WGS 84. For a datum called
    // NAD27, reference index 0 gives "From NAD27 to WGS 84" and any other index gives "From WGS 84
    // to NAD27".
    if (!geographicCRSName.empty() && !definition.isWGS84) {
        transformationName = definition.referenceDatumIndex != 0 ? "From WGS 84 to " + geographicCRSName
                                                                 : "From " + geographicCRSName + " to WGS 84";
    }
    return true;
}

bool CRSManager::importGeoFile(EPSG_DB* target, const std::string& path, std::string geographicCRSName,
                               std::string projectedCRSName, std::string transformationName,
                               std::string ellipsoidName)
{
    const std::shared_ptr<GeoFileService> service = geoFileService();
    if (!service) {
        lastError_ = unreadableText(path);
        return false;
    }
    std::string reason;
    bool stored = false;
    if (target == nullptr || target->hasError()) {
        reason = "The target EPSG database is not open.";
    } else {
        // The names arrive by value, so they can be moved into the bundle without touching the
        // caller's strings.
        const GeoFileNames names{std::move(geographicCRSName), std::move(projectedCRSName),
                                 std::move(transformationName), std::move(ellipsoidName)};
        // stored is still false if the service throws, so an exception and an ordinary refusal
        // share the failure branch below and get the same message prefix.
        try {
            stored = service->import(target, path, names, reason);
        } catch (const std::exception& error) {
            // The mapping's transaction is rolled back as the error leaves it.
            reason = error.what();
        }
    }
    if (!stored) {
        lastError_ = "Unable to import geo file " + path + ":\n\n" + reason;
        return false;
    }
    return true;
}

int CRSManager::importEntityWithLog(EPSG_DB* source, EPSG_DB* target, EntityType type, int code)
{
    const std::string unable = "Unable to copy " + entityTypeDisplayName(type) + " " + std::to_string(code);
    // Must come before the comparison, which dereferences both pointers.
    if (source == nullptr || target == nullptr) {
        lastError_ = unable + ": the database is not open.";
        return 0;
    }
    if (isSameDatabase(*source, *target)) {
        lastError_ = unable + ": the source and the target are the same database.";
        return 0;
    }
    int result = 0;
    try {
        Importer importer(source, target);
        // The log is passed in as it stood before this copy, and the new entries are appended
        // afterwards. They are kept even when the result is 0.
        result = importer.importEntityWithLog(code, type, log_);
        const std::vector<CRSManagerLogEntry> entries = importer.getLog();
        log_.insert(log_.end(), entries.begin(), entries.end());
        // For code 4326 the text starts "Unable to copy" with the type's name and 4326, then ends
        // in a full stop, or in a colon and the importer's own text if it has one.
        if (result == 0)
            lastError_ = unable + (importer.errorText().empty() ? std::string(".") : ": " + importer.errorText());
    } catch (const std::exception& error) {
        lastError_ = unable + ": " + error.what();
        return 0;
    }
    return result;
}

}  // namespace Domain::EPSG
