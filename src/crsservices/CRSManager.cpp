/*
 * Stores new CRSs, projections and transformations in a target EPSG database. A save validates its
 * options, then hands runSave a body that copies foreign components in, picks a code, writes the
 * usage and stores the entity, all inside one transaction. The helpers signal a broken save
 * through the shared saveFailed_ flag rather than by throwing, so the bodies test it between
 * steps. Messages travel either through the body's reason or straight into lastError_. The
 * observer is told after the commit.
 */
#include "crsservices/CRSManager.h"

#include "db/SQLiteTransaction.h"
#include "epsgdb/EPSG_DB.h"
#include "epsg/model/CoordOp.h"
#include "epsg/model/CoordOpMethod.h"
#include "epsg/model/CoordOpParm.h"
#include "epsg/model/CoordOpParmVal.h"
#include "epsg/model/CoordRefSys.h"
#include "epsg/model/Scope.h"
#include "epsg/model/UOM.h"
#include "epsg/model/Usage.h"
#include "crsservices/Importer.h"
#include "crsservices/UsageTableFilter.h"
#include "foundation/NumberFormat.h"

#include <exception>
#include <filesystem>

namespace Domain::EPSG {

// An in-memory database has no file to compare, so identity of the object decides. For files the
// cheap text comparison comes first; equivalent then recognises one file reached by two spellings
// or through a link. If it cannot examine the files, it returns false and they count as different.
bool isSameDatabase(const EPSG_DB& a, const EPSG_DB& b)
{
    if (a.isInMemory() || b.isInMemory())
        return &a == &b;
    if (a.path() == b.path())
        return true;
    std::error_code ec;
    return std::filesystem::equivalent(a.path(), b.path(), ec);
}

// A null source database means the code already belongs to the target. On failure code keeps the
// value the caller gave it. Many callers ignore the result and rely on saveFailed_, which is set
// here when the importer reports that the transaction is lost; a plain zero result leaves the flag
// alone.
bool CRSManager::importEntity(EPSG_DB* target, const EntitySource& source, EntityType type, int& code)
{
    if (source.db == nullptr || isSameDatabase(*source.db, *target)) {
        code = source.code;
        return true;
    }
    Importer importer(source.db, target);
    const int result = importer.importEntity(source.code, type);
    // Taken before the result is examined, so entries of an unsuccessful import are appended too;
    // runSave cuts them off again if the save fails.
    const std::vector<CRSManagerLogEntry> entries = importer.getLog();
    log_.insert(log_.end(), entries.begin(), entries.end());
    if (result == 0) {
        lastError_ = "unable to import " + entityTypeDisplayName(type) + " " + std::to_string(source.code);
        // The import took the save's transaction down with it.
        if (importer.failed())
            saveFailed_ = true;
        return false;
    }
    code = result;
    return true;
}

// Writes a new scope row for each call, then a usage that ties it to the object. The usage refers
// to the object by code, so the caller must have chosen that code beforehand, although the object
// itself is stored later. An extent code of 0 means no extent and stays 0 in the usage.
void CRSManager::addUsage(EPSG_DB* target, const std::string& table, int objectCode, const EntitySource& extent,
                          const std::string& scope)
{
    auto newScope = std::make_unique<Scope>();
    newScope->scope = scope;
    StoredEntity<Scope> storedScope = target->scopeDAO().storeNew(std::move(newScope));
    if (!storedScope) {
        saveFailed_ = true;
        return;
    }
    int extentCode = 0;
    if (extent.code != 0)
        importEntity(target, extent, EntityType::Extent, extentCode);
    auto usage = std::make_unique<Usage>();
    usage->objectTableName = table;
    usage->objectCode = objectCode;
    usage->extentCode = extentCode;
    usage->scopeCode = storedScope->code;
    if (!target->usageDAO().storeNew(std::move(usage)))
        saveFailed_ = true;
}

// Looks the method up in the target, so it has to be copied there first. Without a method the
// operation simply gets no values, and this does not mark the save as failed. Values follow the
// order of the method's parameter list.
void CRSManager::addParameterValues(EPSG_DB* target, CoordOp& operation, std::map<int, ParmOptions>& parameters,
                                    std::vector<std::unique_ptr<CoordOpParmVal>>& values)
{
    const CoordOpMethod* method = target->coordOpMethodDAO().getByCode(operation.methodCode);
    if (method == nullptr)
        return;
    for (const CoordOpParm* parameter : method->parameters) {
        if (parameter == nullptr)
            continue;
        // operator[] adds a default entry for a parameter the options lack, so the caller's map
        // can grow here.
        const ParmOptions& entry = parameters[parameter->code];
        auto value = std::make_unique<CoordOpParmVal>();
        value->parameterCode = parameter->code;
        value->signReversal = parameter->signReversal;
        value->uomCode = entry.uomCode;
        value->uom = entry.uomCode != 0 ? target->uomDAO().getByCode(entry.uomCode) : nullptr;
        // A file parameter keeps its text as a reference. With a known unit, the unit parses the
        // text; otherwise it is read as a plain number, with 0.0 for text that is not one, so
        // "abc" gives 0.0.
        if (parameter->isFileParameter())
            value->fileRef = entry.value;
        else if (value->uom != nullptr)
            value->value = value->uom->parse(entry.value);
        else
            value->value = Utils::strToFloatDef(entry.value, 0.0);
        // The operation holds a plain pointer, which must be taken before the move empties value.
        // The values vector therefore has to outlive the call that stores the operation.
        operation.parameterValues.push_back(value.get());
        values.push_back(std::move(value));
    }
}

// Runs inside the transaction opened by runSave and opens none of its own. Null means either that
// the save is already broken, with saveFailed_ set, or that only the final store was refused; the
// caller tells the two apart by the flag.
CoordOp* CRSManager::saveNewProjection(EPSG_DB* target, ProjectionOptions& options)
{
    auto projection = std::make_unique<CoordOp>();
    projection->name = options.name;
    projection->coordOpType = static_cast<int>(CoordOpType::Conversion);
    importEntity(target, options.method, EntityType::CoordOpMethod, projection->methodCode);
    projection->metaData = options.metaData;
    std::vector<std::unique_ptr<CoordOpParmVal>> values;
    addParameterValues(target, *projection, options.parameters, values);
    if (saveFailed_)
        return nullptr;
    // Numbered after its method was copied, then its usage.
    projection->code = target->coordOpDAO().nextUserCode();
    addUsage(target, kCoordOpTable, projection->code, options.extent, options.scope);
    if (saveFailed_)
        return nullptr;
    StoredEntity<CoordOp> stored = target->coordOpDAO().storeNew(std::move(projection));
    if (!stored) {
        lastError_ = "unable to save new Projection to database";
        return nullptr;
    }
    return stored.entity;
}

// The body must do all its writing through the target's connection and must not commit. A null
// result with an empty reason keeps whatever lastError_ a helper has already written. An exception
// leaves the try block first, destroying the transaction, and is then turned into a message and a
// false result.
template <class Body>
bool CRSManager::runSave(EPSG_DB* target, Entity*& saved, const std::string& unableText, Body body)
{
    if (target == nullptr || target->hasError()) {
        lastError_ = unableText;
        saved = nullptr;
        return false;
    }
    saveFailed_ = false;
    // Log entries live in memory and are not covered by the rollback, so they are trimmed by hand:
    // with 4 entries before the save and 2 copies made in it, a failure shrinks the log from 6
    // back to 4.
    const std::size_t logSize = log_.size();
    try {
        DB::SQLiteTransaction transaction(target->connection());
        std::string reason;
        Entity* stored = body(reason);
        if (stored == nullptr) {
            // Nothing of the save stays: copies, usages, scopes.
            transaction.rollback();
            if (!reason.empty())
                lastError_ = reason;
            log_.resize(logSize);
            saved = nullptr;
            return false;
        }
        transaction.commit();
        // Set after the commit, so a commit that throws leaves the caller with null and not with
        // an entity that was never kept.
        saved = stored;
        return true;
    } catch (const std::exception& error) {
        lastError_ = error.what();
        log_.resize(logSize);
        saved = nullptr;
        return false;
    }
}

// Validation runs before any transaction is opened, so a rejected definition writes nothing.
// Clearing lastError_ first keeps an old message from being taken for this save's.
bool CRSManager::saveNewCRS(EPSG_DB* target, CRSOptions& options)
{
    lastError_.clear();
    if (!validateCRS(options))
        return false;
    const bool saved =
        runSave(target, options.createdCRS, "unable to save new CRS to database", [&](std::string& reason) -> Entity* {
            auto crs = std::make_unique<CoordRefSys>();
            crs->name = options.name;
            crs->crsKind = options.kind;
            crs->metaData = options.metaData;
            // Each kind fills just the references it needs. For example, a compound CRS gets
            // horizontal and vertical codes but no datum or coordinate system here. The import
            // results are not tested one by one; the saveFailed_ test after the switch covers
            // them.
            switch (static_cast<CRSKind>(options.kind)) {
            case CRSKind::Compound:
                importEntity(target, options.horizontalCRS, EntityType::CRS, crs->horizCRSCode);
                importEntity(target, options.verticalCRS, EntityType::CRS, crs->vertCRSCode);
                break;
            case CRSKind::Engineering:
                importEntity(target, options.coordSys, EntityType::CoordSys, crs->coordSysCode);
                importEntity(target, options.engineeringDatum, EntityType::Datum, crs->datumCode);
                break;
            case CRSKind::Geographic2D:
            case CRSKind::Geographic3D:
                importEntity(target, options.coordSys, EntityType::CoordSys, crs->coordSysCode);
                importEntity(target, options.geodeticDatum, EntityType::Datum, crs->datumCode);
                break;
            case CRSKind::Projected:
                importEntity(target, options.coordSys, EntityType::CoordSys, crs->coordSysCode);
                importEntity(target, options.baseCRS, EntityType::CRS, crs->baseCRSCode);
                // A new projection is stored as its own operation first, because the CRS needs its
                // code. An existing one is copied in or used as it is.
                if (options.newProjection) {
                    const CoordOp* projection = saveNewProjection(target, options.projectionOptions);
                    if (projection == nullptr) {
                        // When the flag is set, reason stays empty so that runSave does not
                        // replace the message of the failed copy with this general one.
                        if (!saveFailed_)
                            reason = "unable to save new Projection to database";
                        return nullptr;
                    }
                    crs->projectionCode = projection->code;
                } else {
                    importEntity(target, options.projection, EntityType::CoordOp, crs->projectionCode);
                }
                break;
            case CRSKind::Vertical:
                importEntity(target, options.coordSys, EntityType::CoordSys, crs->coordSysCode);
                importEntity(target, options.verticalDatum, EntityType::Datum, crs->datumCode);
                break;
            default: break;  // refused by the checks
            }
            if (saveFailed_)
                return nullptr;
            // Numbered once its components are copied, so it never takes the
            // code of a copy.
            crs->code = target->coordRefSysDAO().nextUserCode();
            addUsage(target, kCRSTable, crs->code, options.extent, options.scope);
            if (saveFailed_)
                return nullptr;
            StoredEntity<CoordRefSys> stored = target->coordRefSysDAO().storeNew(std::move(crs));
            if (!stored)
                reason = "unable to save new CRS to database";
            return stored.entity;
        });
    // The transaction is finished by now, so an observer that reads the database finds the new row
    // committed.
    if (saved && observer_ != nullptr)
        observer_->newCRSSaved(target->kind(), options.createdCRS->getCode());
    return saved;
}

// Follows the same course as saveNewCRS, but the steps of a concatenated operation are copied in
// as well, in the order given. Each step is looked up again in the target, so the operation points
// at the target's entities and not at those of the source database.
bool CRSManager::saveNewTransformation(EPSG_DB* target, TransformationOptions& options)
{
    lastError_.clear();
    if (!validateCoordOp(options))
        return false;
    const bool saved =
        runSave(target, options.createdOperation, "unable to save new Transformation to database",
                [&](std::string& reason) -> Entity* {
                    auto operation = std::make_unique<CoordOp>();
                    operation->name = options.name;
                    operation->coordOpType = options.kind;
                    importEntity(target, options.sourceCRS, EntityType::CRS, operation->sourceCRSCode);
                    importEntity(target, options.targetCRS, EntityType::CRS, operation->targetCRSCode);
                    importEntity(target, options.method, EntityType::CoordOpMethod, operation->methodCode);
                    if (options.kind == static_cast<int>(CoordOpType::ConcatenatedOperation)) {
                        for (const EntitySource& step : options.steps) {
                            int stepCode = 0;
                            CoordOp* copied = nullptr;
                            if (importEntity(target, step, EntityType::CoordOp, stepCode))
                                copied = target->coordOpDAO().getByCode(stepCode);
                            // A path with a missing step would not convert.
                            if (copied == nullptr) {
                                if (!saveFailed_)
                                    reason = "unable to import Coordinate Operation " + std::to_string(step.code);
                                return nullptr;
                            }
                            operation->steps.push_back(copied);
                        }
                    }
                    // Tested before the parameter values are built, since those read the method
                    // back from the target, which is pointless once the transaction is lost.
                    if (saveFailed_)
                        return nullptr;
                    operation->metaData = options.metaData;
                    std::vector<std::unique_ptr<CoordOpParmVal>> values;
                    addParameterValues(target, *operation, options.parameters, values);
                    // Numbered once its steps are copied, so it never takes the code of
                    // a copy.
                    operation->code = target->coordOpDAO().nextUserCode();
                    addUsage(target, kCoordOpTable, operation->code, options.extent, options.scope);
                    if (saveFailed_)
                        return nullptr;
                    StoredEntity<CoordOp> stored = target->coordOpDAO().storeNew(std::move(operation));
                    if (!stored)
                        reason = "unable to save new Transformation to database";
                    return stored.entity;
                });
    if (saved && observer_ != nullptr)
        observer_->newTransformationSaved(target->kind(), options.createdOperation->getCode());
    return saved;
}

}  // namespace Domain::EPSG
