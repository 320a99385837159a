/*
 * Ties a project's CRS to its databases and hands out the conversions built on them. Setup
 * attaches or opens the working, user and reference databases as asked, then loads the project CRS
 * with its base geographic CRS, the WGS 84 systems and the projection; a failing step clears
 * ready_, yet later steps still run. Operations to and from WGS 84 are then chosen among the datum
 * operations of the working database, preferred codes first. Point conversions go through the
 * projection or the bin grid and write their results only on success.
 */
#include "geodesy/moduledata/EPSG_ModuleData.h"

#include <cmath>
#include <exception>
#include <filesystem>
#include <utility>
#include <vector>

#include "epsgbuiltin/EPSG_DB_Populator.h"
#include "epsgdb/EPSGDataPaths.h"
#include "epsgdb/EPSG_DB.h"
#include "epsgdb/Filter.h"
#include "epsg/model/CoordOp.h"
#include "epsg/model/CoordRefSys.h"
#include "epsg/model/Datum.h"
#include "epsg/model/Ellipsoid.h"
#include "epsg/model/EntitySummary.h"
#include "epsg/model/MethodCodes.h"
#include "epsg/model/ParameterCodes.h"
#include "epsg/model/SupportedMethods.h"
#include "epsg/model/UOM.h"
#include "db/SQLite.h"
#include "db/SQLiteResult.h"
#include "foundation/AppDefinitions.h"
#include "foundation/NumberFormat.h"
#include "foundation/NumericUtils.h"
#include "geodesy/conversion/CustomConcatenatedOperation.h"
#include "geodesy/projections/Projection.h"
#include "geodesy/projections/ProjectionFactory.h"
#include "geodesy/transformations/CoordinateTransformation.h"

namespace Domain::EPSG {

namespace {

bool allFinite(double a, double b)
{
    return std::isfinite(a) && std::isfinite(b);
}

// The list with the entries of the preferred codes first, in the order of
// those codes, and the rest in the order they had.
template <class T, class CodeOf>
void putPreferredFirst(std::vector<T>& list, const std::vector<std::int32_t>& preferred, CodeOf codeOf)
{
    if (preferred.empty())
        return;
    std::vector<T> ordered;
    ordered.reserve(list.size());
    // Marks entries already copied, so none appears twice: codes 10, 20, 30, 20 with preferred 30,
    // 20 become 30, 20, 20, 10. A preferred code that is absent from the list, or given a second
    // time, adds nothing.
    std::vector<bool> taken(list.size(), false);
    for (std::int32_t code : preferred) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (!taken[i] && codeOf(list[i]) == code) {
                ordered.push_back(list[i]);
                taken[i] = true;
            }
        }
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (!taken[i])
            ordered.push_back(list[i]);
    }
    list = std::move(ordered);
}

void computeEllipsoidConstants(CoordRefSys* crs)
{
    if (crs && crs->datum && crs->datum->ellipsoid)
        crs->datum->ellipsoid->computeConstants();
}

}  // namespace

// The order of the steps matters. The skip flag must be set before a database is attached or
// opened, since that is when the built-in rows are written, and the project geodesy comes last
// because it reads the working database.
EPSG_ModuleData::EPSG_ModuleData(Setup setup)
    : projectCRSCode(setup.projectCRSCode), dataFolder(std::move(setup.dataFolder))
{
    if (setup.skipCoreRows)
        skipCoreRows();
    preferOperations(std::move(setup.preferredOperations));
    // The argument is evaluated before the lambda runs, so a later step is carried out, and its
    // errors are collected, even after an earlier one failed. Once false, ready_ cannot become
    // true again through this.
    const auto step = [this](bool succeeded) { ready_ = ready_ && succeeded; };
    if (setup.workingDB != nullptr || setup.requireWorkingDB)
        step(attachWorkingDB(setup.workingDB));
    // A database handed over ready-made takes precedence over the open flag and gets no built-in
    // rows here.
    if (setup.userDB)
        userDB = std::move(setup.userDB);
    else if (setup.openUserDB)
        step(openUserDB(setup.userDBReadOnly));
    if (setup.referenceDB)
        referenceDB = std::move(setup.referenceDB);
    else if (setup.openReferenceDB)
        step(openReferenceDB());
    if (setup.loadProjectGeodesy)
        step(loadProjectGeodesy());
}

std::unique_ptr<EPSG_ModuleData> EPSG_ModuleData::forProject(std::int32_t projectCRSCode,
                                                             const std::string& dataFolder, EPSG_DB* workingDB,
                                                             std::vector<std::int32_t> preferredOperations)
{
    Setup setup;
    setup.projectCRSCode = projectCRSCode;
    setup.dataFolder = dataFolder;
    setup.preferredOperations = std::move(preferredOperations);
    setup.workingDB = workingDB;
    setup.requireWorkingDB = true;
    setup.openReferenceDB = true;
    setup.loadProjectGeodesy = true;
    return std::make_unique<EPSG_ModuleData>(std::move(setup));
}

// The reference database serves as the working one too. It is opened inside the constructor and so
// can be attached only afterwards, and skipCoreRows keeps the built-in rows from being written
// into it. The context is returned even when a step failed, so the caller has to look at ready().
std::unique_ptr<EPSG_ModuleData> EPSG_ModuleData::onReference(std::int32_t projectCRSCode,
                                                              const std::string& dataFolder,
                                                              std::vector<std::int32_t> preferredOperations)
{
    Setup setup;
    setup.projectCRSCode = projectCRSCode;
    setup.dataFolder = dataFolder;
    setup.skipCoreRows = true;
    setup.preferredOperations = std::move(preferredOperations);
    setup.openReferenceDB = true;
    auto context = std::make_unique<EPSG_ModuleData>(std::move(setup));
    if (context->ready()) {
        context->ready_ = context->attachWorkingDB(context->referenceDB.get());
        // The load stands to the left of && so that it runs, and reports its errors, even if
        // attaching failed.
        context->ready_ = context->loadProjectGeodesy() && context->ready_;
    }
    return context;
}

// The projection, built from a CRS of the working database, goes before the reference database,
// which may be that same database.
EPSG_ModuleData::~EPSG_ModuleData()
{
    projection.reset();
    referenceDB.reset();
    userDB.reset();
    binGridTransformation.reset();
    binGridInverse.reset();
}

void EPSG_ModuleData::skipCoreRows()
{
    coreRowsSkipped = true;
}

// An exception ends here as an error text, and the caller decides what a failure means:
// attachWorkingDB() passes it on, while openUserDB() carries on.
bool EPSG_ModuleData::populate(EPSG_DB& db, const std::string& label)
{
    try {
        EPSG_DB_Populator populator(db);
        populator.populate();
        return true;
    } catch (const std::exception& e) {
        addError("Unable to add built-in rows to " + label + " EPSG_DB: " + e.what());
        return false;
    }
}

// The database is not owned and must outlive its use here. The pointer stays set even when the
// database reports an error, so the methods below test hasError() along with null.
bool EPSG_ModuleData::attachWorkingDB(EPSG_DB* db)
{
    workingDB = db;
    if (!db) {
        addError("Unable to open working EPSG_DB: no database");
        return false;
    }
    if (db->hasError()) {
        addError("Unable to open working EPSG_DB: " + db->errorText());
        return false;
    }
    if (!coreRowsSkipped)
        return populate(*db, "working");
    return true;
}

bool EPSG_ModuleData::openUserDB(bool readOnly)
{
    std::string path;
    try {
        path = userDBPath(dataFolder);
    } catch (const std::exception& e) {
        addError(std::string("Unable to open user EPSG_DB: ") + e.what());
        return false;
    }
    if (path.empty()) {
        addError("Unable to find user EPSG DB (path not specified)");
        return false;
    }
    std::error_code ec;
    // A missing file ends the attempt only in read-only mode, and does so without an error text;
    // for writing, the path goes on to EPSG_DB::openUserDB().
    if (readOnly && !std::filesystem::exists(path, ec))
        return false;
    try {
        // The built-in rows are written below, as this object decides.
        userDB = EPSG_DB::openUserDB(path, dataFolder, readOnly, true);
    } catch (const std::exception& e) {
        userDB.reset();
        addError(std::string("Unable to open user EPSG_DB: ") + e.what());
        return false;
    }
    if (!userDB || userDB->hasError()) {
        addError("Unable to open user EPSG_DB: " + (userDB ? userDB->errorText() : std::string()));
        userDB.reset();
        return false;
    }
    // The result is not passed on: if the rows cannot be written, the error text is recorded but
    // the user database stays open and the step counts as done.
    if (!readOnly && !coreRowsSkipped)
        populate(*userDB, "user");
    return true;
}

bool EPSG_ModuleData::openReferenceDB()
{
    const std::string path = referenceDBPath(dataFolder);
    if (path.empty()) {
        addError("Unable to find reference EPSG DB (path not specified)");
        return false;
    }
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        addError("Unable to find reference EPSG DB: " + path);
        return false;
    }
    try {
        referenceDB = EPSG_DB::openReferenceDB(path, dataFolder);
    } catch (const std::exception& e) {
        referenceDB.reset();
        addError(std::string("Unable to open ref EPSG_DB: ") + e.what());
        return false;
    }
    if (!referenceDB || referenceDB->hasError()) {
        addError("Unable to open ref EPSG_DB: " +
                 (referenceDB ? referenceDB->errorText() : std::string()));
        referenceDB.reset();
        return false;
    }
    return true;
}

// Each result gets its own variable so that one failure does not keep the other calls from running
// and adding their errors. loadProjectCRS() has to be first, as createProjection() works from the
// projectCRS and baseGeographicCRS it sets.
bool EPSG_ModuleData::loadProjectGeodesy()
{
    const bool crsLoaded = loadProjectCRS();
    const bool wgs84Loaded = loadWGS84();
    const bool projectionCreated = createProjection();
    return crsLoaded && wgs84Loaded && projectionCreated;
}

// On return projectCRSCode holds the code that was really loaded, or 0 if none was. A request for
// code 0 takes the first projected CRS in the list. True needs the CRS, its base CRS and the
// projection together, so a CRS can be loaded and its code kept although the result is false.
bool EPSG_ModuleData::loadProjectCRS()
{
    projectCRS = nullptr;
    baseGeographicCRS = nullptr;
    std::int32_t loadedCode = 0;
    std::string reason;

    try {
        if (workingDB && !workingDB->hasError()) {
            CoordRefSys_EPSG_DAO& crsDAO = workingDB->coordRefSysDAO();
            if (projectCRSCode != 0 && crsDAO.exists(projectCRSCode)) {
                projectCRS = crsDAO.getByCode(projectCRSCode);
            } else if (projectCRSCode != 0) {
                // A code the database lacks is refused, never replaced.
                addError("Unable to find CRS " + std::to_string(projectCRSCode) +
                         " in EPSG database");
            } else {
                std::vector<EntitySummary> summaries;
                crsDAO.summaries(summaries, SimpleFilter(SimpleFilter::PROJECTED_CRS));
                if (!summaries.empty())
                    projectCRS = crsDAO.getByCode(summaries.front().code);
            }
        }
        if (projectCRS) {
            loadedCode = projectCRS->code;
            baseGeographicCRS = projectCRS->baseGeographicCRS();
            gridUnitFactor = projectCRS->gridUnitFactor();
            projection.reset();
            projection = Domain::EPSG::createProjection(projectCRS, reason);
            computeEllipsoidConstants(baseGeographicCRS);
            refuseDamagedEllipsoid(reason);
        } else {
            // No projection of a CRS that is no longer loaded.
            projection.reset();
        }
    } catch (const std::exception& e) {
        addError(std::string("Unable to read projected CRS: ") + e.what());
        // Whatever was set before the exception is cleared, so the checks below report each
        // missing piece and no projection outlives its CRS.
        projectCRS = nullptr;
        baseGeographicCRS = nullptr;
        projection.reset();
        loadedCode = 0;
    }

    projectCRSCode = loadedCode;

    bool ok = true;
    if (!projectCRS) {
        addError("Unable to read projected CRS from EPSG database");
        ok = false;
    }
    if (!baseGeographicCRS) {
        addError("Unable to read base geographic CRS from EPSG database");
        ok = false;
    }
    if (!projection) {
        std::string text = "Unable to create projection from EPSG database";
        if (!reason.empty())
            text += " (" + reason + ")";
        addError(text);
        ok = false;
    }
    return ok;
}

// One of the two systems is enough for success, but wgs84OperationOf() needs the 2D one. An
// exception is recorded and leaves what had been found so far, which still goes through the checks
// below.
bool EPSG_ModuleData::loadWGS84()
{
    wgs84CRS2D = nullptr;
    wgs84CRS3D = nullptr;

    try {
        if (workingDB && !workingDB->hasError()) {
            CoordRefSys_EPSG_DAO& crsDAO = workingDB->coordRefSysDAO();
            std::vector<EntitySummary> summaries;
            crsDAO.summaries(summaries, SimpleFilter(SimpleFilter::GEOGRAPHIC_CRS));
            for (const EntitySummary& summary : summaries) {
                if (!summary.isWGS84())
                    continue;
                CoordRefSys* crs = crsDAO.getByCode(summary.code);
                if (!crs)
                    continue;
                // While one kind is still missing, a further match of the other kind replaces the
                // earlier one; the search stops once both are there.
                if (crs->crsKind == static_cast<int>(CRSKind::Geographic2D))
                    wgs84CRS2D = crs;
                else if (crs->crsKind == static_cast<int>(CRSKind::Geographic3D))
                    wgs84CRS3D = crs;
                if (wgs84CRS2D && wgs84CRS3D)
                    break;
            }
        }
    } catch (const std::exception& e) {
        addError(std::string("Unable to read WGS84 CRS: ") + e.what());
    }

    // A missing ellipsoid adds an error text without changing the return value. An absent CRS is
    // skipped, as having only one of the two is allowed.
    const auto checkEllipsoid = [this](CoordRefSys* crs, const char* text) {
        if (!crs)
            return;
        if (crs->datum && crs->datum->ellipsoid)
            crs->datum->ellipsoid->computeConstants();
        else
            addError(text);
    };
    checkEllipsoid(wgs84CRS2D, "Unable to find ellipsoid for WGS84 2D CRS");
    checkEllipsoid(wgs84CRS3D, "Unable to find ellipsoid for WGS84 3D CRS");

    if (!wgs84CRS2D && !wgs84CRS3D) {
        addError("Unable to find WGS84 CRS");
        return false;
    }
    return true;
}

bool EPSG_ModuleData::createProjection()
{
    projection.reset();
    std::string reason;
    if (projectCRS) {
        try {
            projection = Domain::EPSG::createProjection(projectCRS, reason);
            refuseDamagedEllipsoid(reason);
        } catch (const std::exception& e) {
            projection.reset();
            reason = e.what();
        }
    }
    if (projection)
        return true;
    std::string text = "Unable to create projection from EPSG database: ";
    if (!reason.empty())
        text += reason;
    addError(text);
    return false;
}

// Keeps a projection only if ellipsoidProblem() has no objection; otherwise its text replaces any
// reason already there. A CRS without an ellipsoid raises no objection.
void EPSG_ModuleData::refuseDamagedEllipsoid(std::string& reason)
{
    if (!projection)
        return;
    if (std::string problem = ellipsoidProblem(); !problem.empty()) {
        projection.reset();
        reason = std::move(problem);
    }
}

// An empty text means nothing to object to. Two tests follow each other: what type SQLite really
// stores for each value, then whether the numbers read into the entity define an ellipsoid.
std::string EPSG_ModuleData::ellipsoidProblem() const
{
    Ellipsoid* ellipsoid = baseGeographicCRS != nullptr && baseGeographicCRS->datum != nullptr
                               ? baseGeographicCRS->datum->ellipsoid
                               : nullptr;
    if (ellipsoid == nullptr)
        return {};
    const std::string label = "ellipsoid \"" + ellipsoid->name + "\" (code " + std::to_string(ellipsoid->code) + ")";
    struct Field {
        const char* name;
        const char* column;
        double value;
    };
    const Field fields[] = {{"semi-major axis", "semi_major_axis", ellipsoid->semiMajorAxis},
                            {"inverse flattening", "inv_flattening", ellipsoid->inverseFlattening},
                            {"semi-minor axis", "semi_minor_axis", ellipsoid->semiMinorAxis}};
    // A stored text reads as 0, or as the number it starts with ("25.0abc"),
    // in the entity: it is refused with the file's own value.
    if (workingDB != nullptr && !workingDB->hasError()) {
        for (const Field& field : fields) {
            try {
                // typeof() tells the storage class of this single value. SQLite keeps a text that
                // is no number as text even in a numeric column, whereas a real, an integer or a
                // null goes on to computeConstants().
                const std::unique_ptr<DB::SQLiteResult> row = workingDB->connection().query(
                    std::string("select typeof(") + field.column + "), " + field.column +
                    " from epsg_ellipsoid where ellipsoid_code = " + std::to_string(ellipsoid->code));
                if (row && row->columnText(0) == "text")
                    return label + ": the " + field.name + " \"" + row->columnText(1) + "\" is not a number";
            } catch (const std::exception&) {
                // If the column cannot be queried, the stored types stay unknown and the numbers
                // alone decide.
                break;
            }
        }
    }
    if (ellipsoid->computeConstants())
        return {};
    if (ellipsoid->uom == nullptr)
        return label + ": its unit " + std::to_string(ellipsoid->uomCode) + " is not in the EPSG database";
    std::string values;
    for (const Field& field : fields)
        values += std::string(values.empty() ? "" : ", ") + field.name + " " + Utils::floatToStr(field.value);
    return label + ": " + values +
           " define no ellipsoid (a positive semi-major axis is needed, with an inverse flattening above 1 or a "
           "positive semi-minor axis no longer than it)";
}

// Ends with the new CRS loaded or tries to load the old one again. loadProjectCRS() overwrites
// projectCRSCode, with 0 when nothing was read, so the old code is saved first and put back before
// the second load; a leftover 0 would select the first projected CRS instead.
bool EPSG_ModuleData::changeProjectCRS(std::int32_t code, std::string& errorText)
{
    if (code == projectCRSCode)
        return true;
    const std::int32_t oldCode = projectCRSCode;
    projectCRSCode = code;
    if (loadProjectCRS()) {
        loadWGS84();
        return projectCRSCode == code;
    }
    // Taken before the old CRS is loaded again, so that errors of that second load do not get into
    // the text.
    errorText = errorsText();
    projectCRSCode = oldCode;
    loadProjectCRS();
    return false;
}

// The epoch is handed on only if one has been set, and only at creation. An operation that reports
// an error is discarded: its text is recorded and the caller gets null.
std::unique_ptr<CustomConcatenatedOperation>
EPSG_ModuleData::makeOperation(const CoordRefSys* source, const CoordRefSys* target)
{
    auto op = std::make_unique<CustomConcatenatedOperation>(candidatesBetween(source, target),
                                                            source, target, dataFolder, false);
    if (op->hasError()) {
        addError(op->errorText());
        return nullptr;
    }
    if (coordinateEpochYear)
        op->setCoordinateEpochYear(*coordinateEpochYear);
    return op;
}

std::unique_ptr<CustomConcatenatedOperation> EPSG_ModuleData::operationToWGS84(bool use3D)
{
    // Without a 3D system in the database, a request for 3D falls back to 2D.
    const CoordRefSys* wgs84 = (use3D && wgs84CRS3D) ? wgs84CRS3D : wgs84CRS2D;
    return makeOperation(baseGeographicCRS, wgs84);
}

std::unique_ptr<CustomConcatenatedOperation> EPSG_ModuleData::operationFromWGS84(bool use3D)
{
    const CoordRefSys* wgs84 = (use3D && wgs84CRS3D) ? wgs84CRS3D : wgs84CRS2D;
    return makeOperation(wgs84, baseGeographicCRS);
}

void EPSG_ModuleData::preferOperations(std::vector<std::int32_t> codes)
{
    // candidateOperations() gives a null entry the code 0, so a preferred 0 would pull such
    // entries to the front.
    std::erase(codes, 0);
    preferredOperationCodes = std::move(codes);
}

std::vector<CoordOp*> EPSG_ModuleData::candidateOperations()
{
    std::vector<CoordOp*> list;
    if (!workingDB || workingDB->hasError())
        return list;
    workingDB->coordOpDAO().getAll(list, SimpleFilter(SimpleFilter::DATUM_OPERATIONS));
    putPreferredFirst(list, preferredOperationCodes, [](const CoordOp* op) { return op ? op->code : 0; });
    return list;
}

// Has to keep the same filter and preferred codes as candidateOperations(), or a chain chosen on
// links could differ from one chosen on the loaded operations.
std::vector<CoordOpLink> EPSG_ModuleData::candidateLinks()
{
    std::vector<CoordOpLink> links;
    if (!workingDB || workingDB->hasError())
        return links;
    workingDB->coordOpDAO().links(SimpleFilter(SimpleFilter::DATUM_OPERATIONS), links);
    putPreferredFirst(links, preferredOperationCodes, [](const CoordOpLink& link) { return link.code; });
    return links;
}

std::vector<CoordOp*> EPSG_ModuleData::candidatesBetween(const CoordRefSys* source,
                                                         const CoordRefSys* target)
{
    const auto plainGeographic = [](const CoordRefSys* crs) {
        return crs != nullptr && crs->isGeographic();
    };
    // The shortcut needs two different geographic systems; in the other cases, a null CRS
    // included, the full candidate list is returned. The codes are compared last, once both
    // pointers are known not to be null.
    if (!plainGeographic(source) || !plainGeographic(target) || source->code == target->code)
        return candidateOperations();
    std::vector<CoordOp*> list;
    if (!workingDB || workingDB->hasError())
        return list;
    // The chain is chosen on the stored codes; only its operations are
    // loaded, in candidate order. Without one the conversion reports that
    // none was found.
    const std::vector<CoordOpLink> links = candidateLinks();
    std::vector<std::size_t> indices;
    if (!CustomConcatenatedOperation::findPathLinks(links, source->code, target->code, indices))
        return list;
    for (std::size_t index : indices) {
        // The index refers to links, whose code leads back to the operation; one that comes back
        // null is left out of the list.
        if (CoordOp* op = workingDB->coordOpDAO().getByCode(links[index].code))
            list.push_back(op);
    }
    return list;
}

CoordOp* EPSG_ModuleData::wgs84Operation()
{
    return baseGeographicCRS ? wgs84OperationOf(baseGeographicCRS->code) : nullptr;
}

// Looks for a single operation that links the CRS directly with the 2D WGS 84, stored in either
// direction; chains are not considered. The first hit wins, so a preferred code beats the others.
// Null also covers code 0, a missing 2D system and an unusable database.
CoordOp* EPSG_ModuleData::wgs84OperationOf(std::int32_t geographicCRSCode)
{
    if (!wgs84CRS2D || geographicCRSCode == 0)
        return nullptr;
    if (!workingDB || workingDB->hasError())
        return nullptr;
    const int wgs84Code = wgs84CRS2D->code;
    for (const CoordOpLink& link : candidateLinks()) {
        if ((link.sourceCRSCode == geographicCRSCode && link.targetCRSCode == wgs84Code)
            || (link.sourceCRSCode == wgs84Code && link.targetCRSCode == geographicCRSCode))
            return workingDB->coordOpDAO().getByCode(link.code);
    }
    return nullptr;
}

std::unique_ptr<CoordinateTransformation>
EPSG_ModuleData::transformationWithWGS84(std::int32_t geographicCRSCode, bool towardsWGS84)
{
    CoordOp* op = wgs84OperationOf(geographicCRSCode);
    if (!op)
        return nullptr;
    // The operation is reversed when its stored direction is opposite to the one wanted. Stored as
    // WGS 84 to CRS 4267, it is reversed towards WGS 84 and not from it; stored as 4267 to WGS 84,
    // the other way round. wgs84CRS2D is not null here, since wgs84OperationOf() found an
    // operation.
    const bool storedFromWGS84 = op->sourceCRSCode == wgs84CRS2D->code;
    const bool reversed = towardsWGS84 ? storedFromWGS84 : !storedFromWGS84;
    std::string reason;
    try {
        std::unique_ptr<CoordinateTransformation> transformation =
            CoordinateTransformation::create(op, reversed, reason, dataFolder);
        if (transformation && coordinateEpochYear)
            transformation->setCoordinateEpochYear(*coordinateEpochYear);
        return transformation;
    } catch (const std::exception&) {
        // The failure shows only as null; nothing is added to the error texts.
        return nullptr;
    }
}

std::unique_ptr<CoordinateTransformation> EPSG_ModuleData::transformationToWGS84()
{
    return baseGeographicCRS ? transformationWithWGS84(baseGeographicCRS->code, true) : nullptr;
}

std::unique_ptr<CoordinateTransformation> EPSG_ModuleData::transformationFromWGS84()
{
    return baseGeographicCRS ? transformationWithWGS84(baseGeographicCRS->code, false) : nullptr;
}

std::unique_ptr<CoordinateTransformation> EPSG_ModuleData::transformationToWGS84From(std::int32_t geographicCRSCode)
{
    return transformationWithWGS84(geographicCRSCode, true);
}

// Gives the seven values in one fixed convention: shift towards WGS 84, rotations with the
// position vector sign. An operation stored otherwise is brought to it by changing signs. Default
// values come back when there is no transformation.
SevenParameterValues EPSG_ModuleData::wgs84Parameters()
{
    SevenParameterValues p;
    std::unique_ptr<CoordinateTransformation> transformation = transformationToWGS84();
    if (!transformation)
        return p;
    const CoordOp* op = wgs84Operation();
    std::vector<ParmDetail> details;
    transformation->parameterDetails(details);
    for (const ParmDetail& d : details) {
        // Rotations are taken to their base unit when they have a unit; translations and scale are
        // passed on as stored.
        const double rotation = d.unit ? d.unit->toBase(d.value) : d.value;
        switch (d.code) {
        case ParameterCode::X_AXIS_TRANSLATION: p.dX = d.value; break;
        case ParameterCode::Y_AXIS_TRANSLATION: p.dY = d.value; break;
        case ParameterCode::Z_AXIS_TRANSLATION: p.dZ = d.value; break;
        case ParameterCode::X_AXIS_ROTATION: p.rX = rotation; break;
        case ParameterCode::Y_AXIS_ROTATION: p.rY = rotation; break;
        case ParameterCode::Z_AXIS_ROTATION: p.rZ = rotation; break;
        case ParameterCode::SCALE_DIFFERENCE: p.dS = d.value; break;
        default: break;
        }
    }
    // The coordinate frame method turns the axes where the position vector method turns the point,
    // so the same rotation carries the opposite sign: a stored rX of 2 becomes -2.
    if (op && isCoordinateFrameMethod(op->methodCode)) {
        p.rX = -p.rX;
        p.rY = -p.rY;
        p.rZ = -p.rZ;
    }
    // Stored from WGS 84: the shift towards WGS 84 is the negated one.
    if (op && transformation->isReversed()) {
        for (double* v : {&p.dX, &p.dY, &p.dZ, &p.rX, &p.rY, &p.rZ, &p.dS})
            *v = -*v;
    }
    for (double v : {p.dX, p.dY, p.dZ, p.rX, p.rY, p.rZ, p.dS}) {
        // One value that is not finite discards all seven, as a partial set would describe a
        // different shift.
        if (!std::isfinite(v))
            return SevenParameterValues{};
    }
    return p;
}

CoordOp* EPSG_ModuleData::geographic3DTo2DConversion()
{
    if (!workingDB || workingDB->hasError())
        return nullptr;
    std::vector<CoordOp*> list;
    workingDB->coordOpDAO().getAll(list, SimpleFilter(SimpleFilter::CONVERSIONS));
    CoordOp* found = nullptr;
    // The loop runs to the end, so with several matching conversions the last in the list is
    // returned.
    for (CoordOp* op : list) {
        if (op && op->methodCode == MethodCode::GEOGRAPHIC3D_TO_2D_CONVERSION)
            found = op;
    }
    return found;
}

bool EPSG_ModuleData::geographicToGrid(double lat, double lon, double& easting, double& northing)
{
    if (!projection)
        return false;
    // Results go to locals first, so easting and northing keep their values if the projection
    // fails or yields NaN or infinity.
    double e = 0.0;
    double n = 0.0;
    if (!projection->forwardInCRSUnits(lat, lon, e, n) || !allFinite(e, n))
        return false;
    easting = e;
    northing = n;
    return true;
}

bool EPSG_ModuleData::gridToGeographic(double easting, double northing, double& lat, double& lon)
{
    if (!projection)
        return false;
    double la = 0.0;
    double lo = 0.0;
    if (!projection->inverseFromCRSUnits(easting, northing, la, lo) || !allFinite(la, lo))
        return false;
    lat = la;
    lon = lo;
    return true;
}

bool EPSG_ModuleData::gridToGeographicDegrees(double easting, double northing, double& lat,
                                              double& lon)
{
    // The inverse projection gives radians. The degree factors are applied to the caller's
    // variables only after success, when both have just been written.
    if (!gridToGeographic(easting, northing, lat, lon))
        return false;
    lat *= RAD_TO_DEG;
    lon *= RAD_TO_DEG;
    return true;
}

namespace {

// Finite values only, rounded half-up when decimals is 0 or more.
bool finishBinGrid(double x, double y, double& outA, double& outB, int decimals)
{
    if (!allFinite(x, y))
        return false;
    // A negative count leaves the values as computed; with 0, 12.5 becomes 13.
    if (decimals >= 0) {
        x = Utils::roundTo(x, decimals);
        y = Utils::roundTo(y, decimals);
    }
    outA = x;
    outB = y;
    return true;
}

bool applyBinGrid(CoordinateTransformation* transformation, double a, double b, double& outA,
                  double& outB, int decimals)
{
    if (!transformation)
        return false;
    double x = a;
    double y = b;
    return CoordinateTransformation::transformPoint(transformation, a, b, x, y) &&
           finishBinGrid(x, y, outA, outB, decimals);
}

}  // namespace

bool EPSG_ModuleData::gridToBin(double easting, double northing, double& i, double& j,
                                int decimals)
{
    double x = 0.0;
    double y = 0.0;
    // A bin grid link, if set, takes over completely: when its conversion fails, the
    // transformation is not tried as a second choice.
    if (binGridLink)
        return binGridLink->gridToBin(easting, northing, x, y) && finishBinGrid(x, y, i, j, decimals);
    return applyBinGrid(binGridTransformation.get(), easting, northing, i, j, decimals);
}

bool EPSG_ModuleData::binToGrid(double i, double j, double& easting, double& northing,
                                int decimals)
{
    double x = 0.0;
    double y = 0.0;
    if (binGridLink)
        return binGridLink->binToGrid(i, j, x, y) && finishBinGrid(x, y, easting, northing, decimals);
    // The way back uses its own object, so binGridInverse and binGridTransformation have to
    // describe the same bin grid for a round trip to end where it began.
    return applyBinGrid(binGridInverse.get(), i, j, easting, northing, decimals);
}

// Takes effect for operations and transformations created from now on, through makeOperation() and
// transformationWithWGS84(); nothing here updates those already handed out.
void EPSG_ModuleData::setCoordinateEpochYear(double decimalYear)
{
    coordinateEpochYear = decimalYear;
}

}  // namespace Domain::EPSG
