#pragma once

// Creates, checks and deletes user-defined geodetic definitions in one EPSG
// database: CRSs with their usage, new map projections, transformations and
// concatenated operations. Components that come from another database are
// first copied in by the entity importer, and the new definition refers to
// the copy.
//
// Every save and every delete is one transaction of the target database:
// it is rolled back whole when it fails, so a failed save leaves no copies,
// usages or scopes behind. Failures are reported through the last error
// text and a false result; database errors are caught here.

#include "epsg/model/CRSOptions.h"
#include "epsg/model/EPSGDefinitions.h"
#include "epsg/model/TransformationOptions.h"
#include "crsservices/CRSManagerLogEntry.h"
#include "crsservices/UsageSummary.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Domain::EPSG {

class CoordOp;
class CoordRefSys;
class EPSG_DB;
class CoordOpParmVal;
class Entity;

// Told about each CRS and each operation the manager stores: the target
// database's kind and the new code.
class CRSManagerObserver {
public:
    virtual ~CRSManagerObserver() = default;
    virtual void newCRSSaved(int dbKind, int code) = 0;
    virtual void newTransformationSaved(int dbKind, int code) = 0;
};

class CRSManager {
public:
    explicit CRSManager(CRSManagerObserver* observer = nullptr) : observer_(observer) {}

    void setObserver(CRSManagerObserver* observer) { observer_ = observer; }
    std::string getLastError() const { return lastError_; }
    // Every import and deletion made, in order.
    const std::vector<CRSManagerLogEntry>& log() const { return log_; }

    // Checks the definition and stores the CRS; options.createdCRS is the
    // stored CRS, or null after a failed store (untouched when the checks
    // fail).
    bool saveNewCRS(EPSG_DB* target, CRSOptions& options);
    // The same for a transformation or concatenated operation.
    bool saveNewTransformation(EPSG_DB* target, TransformationOptions& options);

    // The checks the saves run first; the first failing one writes its
    // message into the last error.
    bool validateCRS(CRSOptions& options);
    bool validateCoordOp(TransformationOptions& options);

    // Which rows still use the entity (a CRS: also the operations from or
    // to it), each once, then the open project's choices of it (the
    // database's project choices): the list is replaced; true when it is
    // not empty.
    bool findReferences(EPSG_DB* db, EntityType type, int code, std::vector<UsageSummary>& list);
    // Deletes the entity when nothing uses it, with its usages and the
    // scopes nobody else uses. All or nothing: false with the reason (which
    // names every user) when anything cannot go.
    bool deleteEntity(EPSG_DB* db, EntityType type, int code);
    // Deletes the listed entities, users before what they use. Stops at the
    // first that cannot go: false with its reason. Those deleted before it
    // stay deleted unless the caller's transaction is rolled back.
    bool deleteEntities(EPSG_DB* db, const std::vector<UsageSummary>& list);
    // Appends what the CRS or datum is built on (base CRS, conversion,
    // compound parts, datum, ellipsoid, prime meridian, down the chain) that
    // nothing uses but it and the others appended: what can go with it.
    void collectExclusiveDependencies(EPSG_DB* db, EntityType type, int code, std::vector<UsageSummary>& list);
    // Deletes the entity and then the listed dependencies in one
    // transaction: all of them or, with the reason, none.
    bool deleteEntityWithDependencies(EPSG_DB* db, EntityType type, int code,
                                      const std::vector<UsageSummary>& dependencies);

    // Reads a geodetic parameter file through the installed service and
    // proposes the names of what an import would create; the four outputs
    // are empty when the file cannot be read (false, with the reason).
    bool previewGeoFile(const std::string& path, std::string& geographicCRSName, std::string& projectedCRSName,
                        std::string& transformationName, std::string& ellipsoidName);
    // Creates the file's CRSs and transformation in the target under the
    // given names. True only when they were stored; otherwise false with the
    // reason and the database as it was.
    bool importGeoFile(EPSG_DB* target, const std::string& path, std::string geographicCRSName,
                       std::string projectedCRSName, std::string transformationName, std::string ellipsoidName);
    // Copies the entity with what it depends on, with this manager's log as
    // the history of earlier copies, and appends the copy's log entries. The
    // entity's code in the target; 0 with the reason when nothing was copied
    // (also for a source that is the target).
    int importEntityWithLog(EPSG_DB* source, EPSG_DB* target, EntityType type, int code);

private:
    // Runs body in one transaction of the target: body stores the entity
    // and returns it, or returns null (with a reason, or with the last error
    // already written) and everything it wrote is rolled back.
    template <class Body> bool runSave(EPSG_DB* target, Entity*& saved, const std::string& unableText, Body body);
    CoordOp* saveNewProjection(EPSG_DB* target, ProjectionOptions& options);
    // Copies the entity into the target unless it already lives there (its
    // code is then used as it is). False when it could not be copied; a
    // copy that failed in the database also fails the save.
    bool importEntity(EPSG_DB* target, const EntitySource& source, EntityType type, int& code);
    void addUsage(EPSG_DB* target, const std::string& table, int objectCode, const EntitySource& extent,
                  const std::string& scope);
    // The values of the method's parameters, owned by values until the
    // operation is stored.
    void addParameterValues(EPSG_DB* target, CoordOp& operation, std::map<int, ParmOptions>& parameters,
                            std::vector<std::unique_ptr<CoordOpParmVal>>& values);

    bool checkComponentDatabase(const EntitySource& source);
    bool checkComponentCode(int code, EPSG_DB* db, EntityType table, const std::string& word);
    bool checkCoordSys(const EntitySource& source, int type, int dimension);
    bool checkMethodParameters(const EntitySource& method, std::map<int, ParmOptions>& parameters);

    // Nothing uses the entity and it exists; else the reason is the last
    // error.
    bool canDelete(EPSG_DB* db, EntityType type, int code);
    // Deletes the row with its usages and unused scopes.
    void deleteRow(EPSG_DB* db, EntityType type, int code, std::vector<CRSManagerLogEntry>& deleted);
    void collectReferences(EPSG_DB* db, EntityType type, int code, std::vector<UsageSummary>& list);
    void collectReferencesInTable(EPSG_DB* db, EntityType tableType, const std::string& field, int code,
                                  std::vector<UsageSummary>& list);
    void collectOperationReferences(EPSG_DB* db, int code, std::vector<UsageSummary>& list);
    void collectOperationsFromOrTo(EPSG_DB* db, int code, std::vector<UsageSummary>& list);

    CRSManagerObserver* observer_;
    std::string lastError_;
    std::vector<CRSManagerLogEntry> log_;
    // A save whose transaction is already lost (a failed copy).
    bool saveFailed_ = false;
};

// Two databases are the same when they are the same in-memory object, or
// files that are one file on disk.
bool isSameDatabase(const EPSG_DB& a, const EPSG_DB& b);

}  // namespace Domain::EPSG
