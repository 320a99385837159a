#pragma once

// Copies one EPSG entity, with every entity it refers to, from one EPSG
// database into another and answers its code in the target (0 when nothing
// was imported).
//
// EPSG-coded entities keep their codes: one the target already holds is
// overwritten with the source's values. A user-coded entity gets the next
// user code of its target table, except a CRS that the history shows was
// copied before (and not deleted since), which is updated in place. Rows
// that name a recoded owner (an axis's coordinate system, ensemble members,
// a usage's object) are rewritten to the target codes.
//
// Each top-level import is one transaction of the target, rolled back whole
// when a store fails or the database raises an error. Within one import
// every entity is copied once: a reference that comes back to an entity
// already met (a cycle in foreign data) gets the code it was given.

#include "epsg/model/EPSGDefinitions.h"
#include "crsservices/CRSManagerLogEntry.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Domain::EPSG {

class EPSG_DB;
class CoordOpParmVal;
template <class T>
class EPSG_Entity_DAO_Base;

class Importer {
public:
    // Both databases are the caller's and outlive the importer; they are
    // different databases.
    Importer(EPSG_DB* source, EPSG_DB* target);
    ~Importer();
    Importer(const Importer&) = delete;
    Importer& operator=(const Importer&) = delete;

    // The entity's code in the target; 0 when the source lacks it, its type
    // is not imported on its own (parameters, parameter values, ensemble
    // members) or the import failed (then nothing of it stays).
    int importEntity(int code, EntityType type);
    // importEntity with an earlier log as history, consulted for the code a
    // user-coded CRS received at an earlier import.
    int importEntityWithLog(int code, EntityType type, const std::vector<CRSManagerLogEntry>& history);

    // Every CRS and operation stored, in storing order.
    std::vector<CRSManagerLogEntry> getLog() const { return log_; }
    // The last import failed and was rolled back (as opposed to finding
    // nothing to import).
    bool failed() const { return failed_; }
    // The text of the database error that made the last import fail.
    const std::string& errorText() const { return errorText_; }

private:
    int dispatch(int code, EntityType type);
    int importAreaAsExtent(int code);
    int importCoordAxis(int code);
    int importCoordAxisName(int code);
    int importCoordOp(int code);
    int importCoordOpMethod(int code);
    int importCoordRefSys(int code);
    int importCoordSys(int code);
    int importDatum(int code);
    int importEllipsoid(int code);
    int importExtent(int code);
    int importPrimeMeridian(int code);
    int importScope(int code);
    int importUOM(int code);
    int importUsage(int code);

    template <class T, class CopyFields>
    int copyEntity(int code, EPSG_Entity_DAO_Base<T>& sourceDAO, EPSG_Entity_DAO_Base<T>& targetDAO,
                   CopyFields copyFields);
    void importUsages(const std::string& table, int sourceCode);
    void copyMetaData(const class Entity& source, Entity& target) const;
    int resolveTargetCode(int code) const;
    // The target code given to (type, source code) in this import, or 0.
    int assigned(EntityType type, int code) const;
    const std::string& sourceVersionText();

    EPSG_DB* source_;
    EPSG_DB* target_;
    std::vector<CRSManagerLogEntry> log_;
    std::vector<CRSManagerLogEntry> history_;
    // (type, source code) -> target code, within one top-level import.
    std::map<std::pair<int, int>, int> assigned_;
    bool failed_ = false;
    std::string errorText_;
    bool haveVersion_ = false;
    std::string versionText_;
    // Parameter values handed to stored operations; kept while the target's
    // entities may point at them.
    std::vector<std::unique_ptr<CoordOpParmVal>> values_;
};

}  // namespace Domain::EPSG
