/*
 * Copies one entity, with the entities it refers to, from the source database into the target
 * within a single transaction. importEntity opens the transaction and dispatches on the type; the
 * import methods then call one another recursively, mostly through copyEntity, which picks the
 * target code, stores the row and remembers the pairing in assigned_. That map ends cycles and
 * lets later rows refer to the copies instead of the source codes. A refused store only sets
 * failed_, the copying goes on, and importEntity finally rolls everything back. The return value
 * is the code in the target, or 0 when nothing was copied.
 */
#include "crsservices/Importer.h"

#include "db/SQLiteTransaction.h"
#include "epsgdb/EPSG_DB.h"
#include "epsgdb/Filter.h"
#include "epsg/model/Area.h"
#include "epsg/model/CoordAxis.h"
#include "epsg/model/CoordAxisName.h"
#include "epsg/model/CoordOp.h"
#include "epsg/model/CoordOpMethod.h"
#include "epsg/model/CoordOpParm.h"
#include "epsg/model/CoordOpParmVal.h"
#include "epsg/model/CoordRefSys.h"
#include "epsg/model/CoordSys.h"
#include "epsg/model/Datum.h"
#include "epsg/model/DatumEnsembleMember.h"
#include "epsg/model/Ellipsoid.h"
#include "epsg/model/EPSGCodes.h"
#include "epsg/model/Extent.h"
#include "epsg/model/PrimeMeridian.h"
#include "epsg/model/Scope.h"
#include "epsg/model/UOM.h"
#include "epsg/model/Usage.h"
#include "crsservices/UsageTableFilter.h"

#include <exception>

namespace Domain::EPSG {

namespace {

// Turns the table name kept in a usage into the type half of an assigned_ key, so that importUsage
// can look up the copy of the usage's owner.
EntityType tableEntityType(const std::string& table)
{
    if (table == kCRSTable)
        return EntityType::CRS;
    if (table == kCoordOpTable)
        return EntityType::CoordOp;
    if (table == kDatumTable)
        return EntityType::Datum;
    return EntityType::Usage;  // no owner type: nothing is rewritten
}

// The type belongs in the key because codes are unique only within one type: area 1262 and extent
// 1262 are separate entries in assigned_.
std::pair<int, int> key(EntityType type, int code)
{
    return {static_cast<int>(type), code};
}

}  // namespace

// Null databases are accepted here; importEntity tests for them before anything is read.
Importer::Importer(EPSG_DB* source, EPSG_DB* target) : source_(source), target_(target) {}

Importer::~Importer() = default;

// The history matters only to resolveTargetCode, which uses it to find the earlier copy of a CRS
// that has no EPSG code. It stays in history_ for later importEntity calls too, until another one
// is passed.
int Importer::importEntityWithLog(int code, EntityType type, const std::vector<CRSManagerLogEntry>& history)
{
    // Passing history_ itself is allowed; the copy is then skipped.
    if (&history != &history_)
        history_ = history;
    return importEntity(code, type);
}

// A result of 0 has two meanings, told apart by failed_: false means the databases were unusable,
// the type is not handled or the source has no such entity; true means an error undid the import.
// errorText_ is filled from exceptions only, so a refused store leaves it empty.
int Importer::importEntity(int code, EntityType type)
{
    failed_ = false;
    errorText_.clear();
    if (source_ == nullptr || target_ == nullptr || source_->hasError() || target_->hasError())
        return 0;
    // The pairings hold for one import only. Entries left from an earlier call would make
    // copyEntity return old codes without copying anything.
    assigned_.clear();
    // Remembered so that a failed import can drop exactly its own log entries and keep those of
    // earlier calls.
    const std::size_t logSize = log_.size();
    int result = 0;
    try {
        DB::SQLiteTransaction transaction(target_->connection());
        // The inner try catches what the copying throws while the transaction is still open, so
        // that the rollback below is explicit. The outer one covers the transaction itself:
        // opening, commit and rollback.
        try {
            result = dispatch(code, type);
        } catch (const std::exception& error) {
            failed_ = true;
            errorText_ = error.what();
        }
        // Refused stores deep in the recursion arrive here through failed_ alone, as the methods
        // in between do not stop for them.
        if (failed_)
            transaction.rollback();
        else
            transaction.commit();
    } catch (const std::exception& error) {
        failed_ = true;
        errorText_ = error.what();
    }
    assigned_.clear();
    if (failed_) {
        // The rows were not kept, so log entries naming them must go as well. With 5 entries
        // before the call and 3 added by nested copies, the log returns to 5.
        log_.resize(logSize);
        return 0;
    }
    return result;
}

// An area has no counterpart of its own type in the target and is stored as an extent. A type
// without a case gives 0 without setting failed_.
int Importer::dispatch(int code, EntityType type)
{
    switch (type) {
    case EntityType::Area: return importAreaAsExtent(code);
    case EntityType::CoordAxis: return importCoordAxis(code);
    case EntityType::CoordAxisName: return importCoordAxisName(code);
    case EntityType::CoordOp: return importCoordOp(code);
    case EntityType::CoordOpMethod: return importCoordOpMethod(code);
    case EntityType::CRS: return importCoordRefSys(code);
    case EntityType::CoordSys: return importCoordSys(code);
    case EntityType::Datum: return importDatum(code);
    case EntityType::Ellipsoid: return importEllipsoid(code);
    case EntityType::Extent: return importExtent(code);
    case EntityType::PM: return importPrimeMeridian(code);
    case EntityType::Scope: return importScope(code);
    case EntityType::UOM: return importUOM(code);
    case EntityType::Usage: return importUsage(code);
    default: return 0;  // copied only as parts of their owners
    }
}

// Read from the source on first use and then kept for the life of the importer. It dereferences
// source_, so it may run only after importEntity has checked the pointer.
const std::string& Importer::sourceVersionText()
{
    if (!haveVersion_) {
        versionText_ = DBVersion::read(*source_).version;
        haveVersion_ = true;
    }
    return versionText_;
}

// Replaces the metadata as a whole, including what the copy took over from an existing target row;
// callers adjust data_source afterwards.
void Importer::copyMetaData(const Entity& source, Entity& target) const
{
    target.metaData = source.metaData;
}

// Gives the target code an entity received during the current import, or 0 when it has not been
// met yet.
int Importer::assigned(EntityType type, int code) const
{
    const auto it = assigned_.find(key(type, code));
    return it == assigned_.end() ? 0 : it->second;
}

// Finds the copy that an earlier import made of this CRS, so that importing it again updates that
// row instead of adding another. The newest matching import decides. If CRS A was copied to 41 and
// 41 was then deleted, the result is 0 and a new row is made; if A was later imported again as 57,
// the result is 57.
int Importer::resolveTargetCode(int code) const
{
    // Runs from the newest entry to the oldest; i-- > 0 tests before decrementing, so the unsigned
    // index handles an empty history and stops after entry 0.
    for (std::size_t i = history_.size(); i-- > 0;) {
        const CRSManagerLogEntry& e = history_[i];
        if (e.entityType != static_cast<int>(EntityType::CRS) || e.sourceDBKind != source_->kind() ||
            e.sourceCode != code || e.action != CRSManagerLogEntry::Imported)
            continue;
        // Only deletions after the import count, since the same target code may have been deleted
        // earlier and then used again. A deletion found here ends the search; older imports are
        // not consulted.
        for (std::size_t j = i; j < history_.size(); ++j) {
            const CRSManagerLogEntry& d = history_[j];
            if (d.entityType == static_cast<int>(EntityType::CRS) && d.targetDBKind == target_->kind() &&
                d.targetCode == e.targetCode && d.action == CRSManagerLogEntry::Deleted)
                return 0;
        }
        return e.targetCode;
    }
    return 0;
}

// The common path of nearly all imports: find the source row, settle the target code, reserve the
// row, let copyFields fill a working copy, and store it. copyFields receives the source and a
// target whose code is already final, and may start nested imports. A code the source does not
// hold gives 0 without a failure, and that 0 then becomes the reference in the entity that asked
// for it.
template <class T, class CopyFields>
int Importer::copyEntity(int code, EPSG_Entity_DAO_Base<T>& sourceDAO, EPSG_Entity_DAO_Base<T>& targetDAO,
                         CopyFields copyFields)
{
    const T* source = sourceDAO.getByCode(code);
    if (source == nullptr)
        return 0;
    const EntityType type = source->entityType();
    // Met before in this import (a cycle, or a shared component).
    if (const int done = assigned(type, code); done != 0)
        return done;

    // An EPSG code is kept, so an existing target row with that code is updated in place. A CRS
    // with another code goes through the history. Any other entity stays at 0 and gets a new code
    // on each import.
    int targetCode = 0;
    if (isEPSGCode(code))
        targetCode = code;
    else if (type == EntityType::CRS)
        targetCode = resolveTargetCode(code);
    const T* existing = targetCode != 0 ? targetDAO.getByCode(targetCode) : nullptr;
    std::unique_ptr<T> fresh = std::make_unique<T>();
    if (existing == nullptr) {
        // Stored at once, so that the code is taken before the nested
        // imports number their own new rows.
        auto empty = std::make_unique<T>();
        // With 0 here the DAO supplies the code, which is read back from the stored row below.
        empty->setCode(targetCode);
        StoredEntity<T> stored = targetDAO.storeNew(std::move(empty));
        if (!stored) {
            failed_ = true;
            return 0;
        }
        targetCode = stored->getCode();
    } else {
        // Starting from the existing row preserves whatever copyFields leaves alone, such as
        // areaOfUseCode when the source schema state is not 0.
        fresh->copyFrom(*existing);
    }
    fresh->setCode(targetCode);
    // Must come before copyFields. A nested import that leads back to this entity then finds the
    // code and returns, where it would otherwise recurse without end; axes and usages also look up
    // their owner here.
    assigned_[key(type, code)] = targetCode;

    copyFields(*source, *fresh);
    copyMetaData(*source, *fresh);
    // Adds the version only where the source gives no origin or plain "EPSG". Any other text,
    // including one that already carries a version, is kept.
    if (fresh->metaData.data_source.empty() || fresh->metaData.data_source == "EPSG")
        fresh->metaData.data_source = "EPSG " + sourceVersionText();

    // Replaces the reserved or earlier row with the filled copy, after the nested imports have
    // delivered the codes it refers to.
    if (!targetDAO.store(std::move(fresh))) {
        failed_ = true;
        return 0;
    }
    // Logged after the store, hence after the nested copies: a projected CRS with base 4326 and
    // projection 16032 gives the entries 4326, 16032 and then its own. An entity met again returns
    // early and is not logged twice.
    if (type == EntityType::CRS || type == EntityType::CoordOp) {
        CRSManagerLogEntry entry;
        entry.sourceDBKind = source_->kind();
        entry.targetDBKind = target_->kind();
        entry.sourceCode = code;
        entry.targetCode = targetCode;
        entry.entityType = static_cast<int>(type);
        entry.action = CRSManagerLogEntry::Imported;
        log_.push_back(entry);
    }
    return targetCode;
}

// Does for an area what copyEntity does for the other types, which cannot serve here because
// source and target types differ. The pairing is recorded under Area, so it does not mix with
// extents imported under the same code. The vertical and temporal limits are not set and keep the
// values of an existing extent.
int Importer::importAreaAsExtent(int code)
{
    const std::string dataSource = "EPSG " + sourceVersionText();
    const Area* area = source_->areaDAO().getByCode(code);
    if (area == nullptr)
        return 0;
    if (const int done = assigned(EntityType::Area, code); done != 0)
        return done;
    Extent_EPSG_DAO& extents = target_->extentDAO();
    // An EPSG area keeps its code; a user area gets a new user code rather
    // than overwriting an unrelated extent of the target.
    int targetCode = isEPSGCode(code) ? code : 0;
    const Extent* existing = targetCode != 0 ? extents.getByCode(targetCode) : nullptr;
    auto extent = std::make_unique<Extent>();
    if (existing == nullptr) {
        auto empty = std::make_unique<Extent>();
        empty->code = targetCode;
        StoredEntity<Extent> stored = extents.storeNew(std::move(empty));
        if (!stored) {
            failed_ = true;
            return 0;
        }
        targetCode = stored->code;
    } else {
        extent->copyFrom(*existing);
    }
    assigned_[key(EntityType::Area, code)] = targetCode;
    extent->code = targetCode;
    extent->name = area->name;
    extent->description = area->areaOfUse;
    extent->southBoundLat = area->southBoundLat;
    extent->northBoundLat = area->northBoundLat;
    extent->westBoundLon = area->westBoundLon;
    extent->eastBoundLon = area->eastBoundLon;
    extent->isoA2Code = area->isoA2Code;
    extent->isoA3Code = area->isoA3Code;
    extent->isoNCode = area->isoNCode;
    copyMetaData(*area, *extent);
    // Set regardless of what the area's own metadata says, unlike in copyEntity.
    extent->metaData.data_source = dataSource;
    if (!extents.store(std::move(extent))) {
        failed_ = true;
        return 0;
    }
    return targetCode;
}

int Importer::importCoordAxis(int code)
{
    return copyEntity(code, source_->coordAxisDAO(), target_->coordAxisDAO(), [this](const CoordAxis& s, CoordAxis& t) {
        // The axis belongs to the copy of its coordinate system.
        const int system = assigned(EntityType::CoordSys, s.coordSysCode);
        // importCoordSys reaches this point with its system already recorded: if system 7 was
        // copied as 12, the axis gets 12. An axis imported on its own finds no pairing and keeps
        // 7.
        t.coordSysCode = system != 0 ? system : s.coordSysCode;
        t.axisNameCode = importCoordAxisName(s.axisNameCode);
        t.orientation = s.orientation;
        t.abbreviation = s.abbreviation;
        t.uomCode = importUOM(s.uomCode);
        t.order = s.order;
    });
}

int Importer::importCoordAxisName(int code)
{
    return copyEntity(code, source_->coordAxisNameDAO(), target_->coordAxisNameDAO(),
                      [](const CoordAxisName& s, CoordAxisName& t) {
                          t.name = s.name;
                          t.description = s.description;
                      });
}

// Brings along both CRSs, the method, the units and the steps of the operation. A CRS that is
// itself importing this operation as its projection is already in assigned_, so the way back ends
// there.
int Importer::importCoordOp(int code)
{
    return copyEntity(code, source_->coordOpDAO(), target_->coordOpDAO(), [this, code](const CoordOp& s, CoordOp& t) {
        t.name = s.name;
        t.coordOpType = s.coordOpType;
        t.sourceCRSCode = importCoordRefSys(s.sourceCRSCode);
        t.targetCRSCode = importCoordRefSys(s.targetCRSCode);
        t.coordTfmVersion = s.coordTfmVersion;
        t.coordOpVariant = s.coordOpVariant;
        // Schema state 0 is the form in which entities name their area directly. In the other
        // states the extent comes through importUsages, which does nothing for state 0, so exactly
        // one of the two paths applies.
        if (source_->schemaState() == 0)
            t.areaOfUseCode = importAreaAsExtent(s.areaOfUseCode);
        t.scope = s.scope;
        t.accuracy = s.accuracy;
        t.methodCode = importCoordOpMethod(s.methodCode);
        t.uomCodeSourceCoordDiff = importUOM(s.uomCodeSourceCoordDiff);
        t.uomCodeTargetCoordDiff = importUOM(s.uomCodeTargetCoordDiff);
        t.showOperation = s.showOperation;

        // Parameter values, written with the operation.
        t.parameterValues.clear();
        for (const CoordOpParmVal* value : s.parameterValues) {
            if (value == nullptr)
                continue;
            auto copy = std::make_unique<CoordOpParmVal>();
            copy->parameterCode = value->parameterCode;
            copy->value = value->value;
            copy->fileRef = value->fileRef;
            copy->signReversal = value->signReversal;
            copy->uomCode = importUOM(value->uomCode);
            // The operation holds plain pointers while values_ owns the objects, because they must
            // outlive this lambda: copyEntity stores the operation only after it returns. The
            // pointer has to be taken before the move, which leaves copy null.
            t.parameterValues.push_back(copy.get());
            values_.push_back(std::move(copy));
        }
        // Steps, in path order; one that cannot be copied leaves a gap.
        t.steps.clear();
        for (const CoordOp* step : s.steps) {
            // Null steps and a step naming the operation itself are left out without a gap, unlike
            // a step whose import fails.
            if (step == nullptr || step->code == code)
                continue;
            const int stepCode = importCoordOp(step->code);
            // The step must be the target's own object, so it is fetched by the code its import
            // returned, not taken from the source.
            t.steps.push_back(stepCode != 0 ? target_->coordOpDAO().getByCode(stepCode) : nullptr);
        }
        importUsages(kCoordOpTable, code);
    });
}

// The parameters are written separately from the method row, under the method's target code, which
// copyEntity has fixed by then.
int Importer::importCoordOpMethod(int code)
{
    return copyEntity(code, source_->coordOpMethodDAO(), target_->coordOpMethodDAO(),
                      [this](const CoordOpMethod& s, CoordOpMethod& t) {
                          t.name = s.name;
                          t.reverseOp = s.reverseOp;
                          t.formula = s.formula;
                          t.example = s.example;
                          // Owns the parameter copies until storeMethodParameters has returned;
                          // parameters holds only plain pointers to them.
                          std::vector<std::unique_ptr<CoordOpParm>> owned;
                          std::vector<CoordOpParm*> parameters;
                          for (const CoordOpParm* p : s.parameters) {
                              if (p == nullptr)
                                  continue;
                              auto parameter = std::make_unique<CoordOpParm>();
                              parameter->code = p->code;
                              parameter->name = p->name;
                              parameter->description = p->description;
                              parameter->signReversal = p->signReversal;
                              // The result is not needed: the call only sees to it that the unit
                              // belonging to the parameter is present in the target.
                              importUOM(parameterUnitCode(p->code));
                              parameters.push_back(parameter.get());
                              owned.push_back(std::move(parameter));
                          }
                          // A refusal does not end the method's import here; it marks the whole
                          // transaction for rollback.
                          if (!target_->coordOpParmDAO().storeMethodParameters(t.code, parameters))
                              failed_ = true;
                      });
}

// Imports the components first, so that their target codes can be entered in the CRS. Base CRS and
// projection are followed only for projected CRSs, the horizontal and vertical parts only for
// compound ones; for other kinds these fields keep what the target row had.
int Importer::importCoordRefSys(int code)
{
    return copyEntity(code, source_->coordRefSysDAO(), target_->coordRefSysDAO(),
                      [this, code](const CoordRefSys& s, CoordRefSys& t) {
                          t.name = s.name;
                          if (source_->schemaState() == 0)
                              t.areaOfUseCode = importAreaAsExtent(s.areaOfUseCode);
                          t.crsKind = s.crsKind;
                          t.coordSysCode = importCoordSys(s.coordSysCode);
                          t.datumCode = importDatum(s.datumCode);
                          if (s.crsKind == static_cast<int>(CRSKind::Projected)) {
                              // A CRS that names itself gets the code of its copy directly,
                              // without a nested import. The two parts of a compound CRS are
                              // treated alike.
                              t.baseCRSCode = s.baseCRSCode == code ? t.code : importCoordRefSys(s.baseCRSCode);
                              t.projectionCode = importCoordOp(s.projectionCode);
                          } else if (s.crsKind == static_cast<int>(CRSKind::Compound)) {
                              t.horizCRSCode = s.horizCRSCode == code ? t.code : importCoordRefSys(s.horizCRSCode);
                              t.vertCRSCode = s.vertCRSCode == code ? t.code : importCoordRefSys(s.vertCRSCode);
                          }
                          t.scope = s.scope;
                          t.showCRS = s.showCRS;
                          importUsages(kCRSTable, code);
                      });
}

int Importer::importCoordSys(int code)
{
    return copyEntity(code, source_->coordSysDAO(), target_->coordSysDAO(), [this](const CoordSys& s, CoordSys& t) {
        t.name = s.name;
        t.coordSysType = s.coordSysType;
        t.dimension = s.dimension;
        // Axes are rows of their own that point back to the system by code, so they are imported
        // here and not assigned to the copy. Absent axes are null, as for a system with fewer than
        // three.
        for (const CoordAxis* axis : {s.axis1, s.axis2, s.axis3}) {
            if (axis != nullptr)
                importCoordAxis(axis->code);
        }
    });
}

// An ensemble differs from a plain datum in that its members are datums too and are imported
// first, by recursion.
int Importer::importDatum(int code)
{
    return copyEntity(code, source_->datumDAO(), target_->datumDAO(), [this, code](const Datum& s, Datum& t) {
        // The member rows are written only when the target has none for this ensemble, so a
        // repeated import does not duplicate them.
        if (s.isEnsemble() && !target_->datumEnsembleMemberDAO().hasMembers(t.code)) {
            const std::vector<DatumEnsembleMember*> members = source_->datumEnsembleMemberDAO().membersOf(code);
            bool first = true;
            for (const DatumEnsembleMember* member : members) {
                const int memberCode = importDatum(member->datumCode);
                if (first) {
                    first = false;
                    if (const Datum* d = target_->datumDAO().getByCode(memberCode)) {
                        t.ellipsoidCode = importEllipsoid(d->ellipsoidCode);
                        t.primeMeridianCode = importPrimeMeridian(d->primeMeridianCode);
                    }
                }
                auto row = std::make_unique<DatumEnsembleMember>();
                row->ensembleCode = t.code;
                // If the member datum could not be copied, the row keeps the source code, so the
                // membership is still on record.
                row->datumCode = memberCode != 0 ? memberCode : member->datumCode;
                row->sequence = member->sequence;
                if (!target_->datumEnsembleMemberDAO().store(std::move(row)))
                    failed_ = true;
            }
        }
        t.name = s.name;
        t.datumType = s.datumType;
        t.originDescription = s.originDescription;
        t.realizationEpoch = s.realizationEpoch;
        if (source_->schemaState() == 0)
            t.areaOfUseCode = importAreaAsExtent(s.areaOfUseCode);
        t.scope = s.scope;
        t.conventionalRSCode = s.conventionalRSCode;
        t.publicationDate = s.publicationDate;
        t.frameReferenceEpoch = s.frameReferenceEpoch;
        t.realizationMethodCode = s.realizationMethodCode;
        t.anchorEpoch = s.anchorEpoch;
        // An ensemble is left out here, so that its own source values do not replace those set in
        // the member loop or taken over from the existing row.
        if (!s.isEnsemble()) {
            t.ellipsoidCode = importEllipsoid(s.ellipsoidCode);
            t.primeMeridianCode = importPrimeMeridian(s.primeMeridianCode);
        }
        importUsages(kDatumTable, code);
    });
}

// The axes are copied as numbers without conversion; they stay right because the unit they are
// given in is imported with them.
int Importer::importEllipsoid(int code)
{
    return copyEntity(code, source_->ellipsoidDAO(), target_->ellipsoidDAO(), [this](const Ellipsoid& s, Ellipsoid& t) {
        t.name = s.name;
        t.semiMajorAxis = s.semiMajorAxis;
        t.uomCode = importUOM(s.uomCode);
        t.inverseFlattening = s.inverseFlattening;
        t.semiMinorAxis = s.semiMinorAxis;
        t.ellipsoidShape = s.ellipsoidShape;
    });
}

int Importer::importExtent(int code)
{
    return copyEntity(code, source_->extentDAO(), target_->extentDAO(), [](const Extent& s, Extent& t) {
        t.name = s.name;
        t.description = s.description;
        t.southBoundLat = s.southBoundLat;
        t.westBoundLon = s.westBoundLon;
        t.northBoundLat = s.northBoundLat;
        t.eastBoundLon = s.eastBoundLon;
        t.isoA2Code = s.isoA2Code;
        t.isoA3Code = s.isoA3Code;
        t.isoNCode = s.isoNCode;
        t.verticalExtentMin = s.verticalExtentMin;
        t.verticalExtentMax = s.verticalExtentMax;
        t.verticalExtentCRSCode = s.verticalExtentCRSCode;
        t.temporalExtentBegin = s.temporalExtentBegin;
        t.temporalExtentEnd = s.temporalExtentEnd;
    });
}

int Importer::importPrimeMeridian(int code)
{
    return copyEntity(code, source_->primeMeridianDAO(), target_->primeMeridianDAO(),
                      [this](const PrimeMeridian& s, PrimeMeridian& t) {
                          t.name = s.name;
                          t.greenwichLongitude = s.greenwichLongitude;
                          t.uomCode = importUOM(s.uomCode);
                      });
}

int Importer::importScope(int code)
{
    return copyEntity(code, source_->scopeDAO(), target_->scopeDAO(),
                      [](const Scope& s, Scope& t) { t.scope = s.scope; });
}

// Follows the chain of target units until a base unit, which refers to itself and therefore gets
// the code of its own copy.
int Importer::importUOM(int code)
{
    return copyEntity(code, source_->uomDAO(), target_->uomDAO(), [this](const UOM& s, UOM& t) {
        t.name = s.name;
        t.type = s.type;
        t.factorB = s.factorB;
        t.factorC = s.factorC;
        t.targetUOMCode = s.isBaseUnit() ? t.code : importUOM(s.targetUOMCode);
    });
}

// Starts no imports of its own and only looks up pairings, so owner, extent and scope must have
// been imported before. For any that was not, as when a usage is imported alone, the source code
// is kept.
int Importer::importUsage(int code)
{
    return copyEntity(code, source_->usageDAO(), target_->usageDAO(), [this](const Usage& s, Usage& t) {
        t.objectTableName = s.objectTableName;
        // Names the copies of its object, extent and scope.
        const int object = assigned(tableEntityType(s.objectTableName), s.objectCode);
        t.objectCode = object != 0 ? object : s.objectCode;
        const int extent = assigned(EntityType::Extent, s.extentCode);
        t.extentCode = extent != 0 ? extent : s.extentCode;
        const int scope = assigned(EntityType::Scope, s.scopeCode);
        t.scopeCode = scope != 0 ? scope : s.scopeCode;
    });
}

// Called from within the owner's copyFields, when the owner's target code is already recorded
// under its type. sourceCode is the code in the source database, as the filter runs there.
void Importer::importUsages(const std::string& table, int sourceCode)
{
    if (source_->schemaState() == 0)
        return;
    std::vector<Usage*> usages;
    source_->usageDAO().getAll(usages, UsageTableFilter(table, sourceCode));
    if (usages.empty())
        return;
    // Only the first usage the DAO delivers is copied. Its extent and scope go first, because
    // importUsage takes their target codes from assigned_; in the reverse order the usage would
    // keep the source codes.
    const Usage* first = usages.front();
    importExtent(first->extentCode);
    importScope(first->scopeCode);
    importUsage(first->code);
}

}  // namespace Domain::EPSG
