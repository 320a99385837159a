// What still uses an EPSG entity (rows of its database, or the open
// project's choice), and deleting entities nothing uses.

#include "crsservices/CRSManager.h"

#include "db/SQLiteTransaction.h"
#include "epsgdb/EPSG_DB.h"
#include "epsgdb/Filter.h"
#include "epsg/model/CoordOp.h"
#include "epsg/model/CoordRefSys.h"
#include "epsg/model/Datum.h"
#include "epsg/model/Ellipsoid.h"
#include "epsg/model/PrimeMeridian.h"
#include "epsg/model/Usage.h"
#include "crsservices/UsageTableFilter.h"

#include <algorithm>
#include <exception>
#include <utility>

namespace Domain::EPSG {

namespace {

std::string subjectText(EntityType type, int code)
{
    return entityTypeDisplayName(type) + " code " + std::to_string(code);
}

std::string unableToDelete(EntityType type, int code)
{
    return "Unable to delete " + subjectText(type, code) + " from database";
}

// The table of the usages of an object type; empty for types without.
std::string usageTable(EntityType type)
{
    // deleteRow() relies on the empty string to skip the usage step altogether. The Extent case of
    // collectReferences() tests the same three table names, so a type added here needs a branch
    // there too, or an extent it uses would look unused.
    switch (type) {
    case EntityType::CRS: return kCRSTable;
    case EntityType::CoordOp: return kCoordOpTable;
    case EntityType::Datum: return kDatumTable;
    default: return {};
    }
}

// canDelete() asks this before deleteRow() reaches deleteByCode(), so the two switches must list
// the same types. A type named here but not there would pass the check, then fail inside the
// transaction with the general message.
bool isDeletableType(EntityType type)
{
    switch (type) {
    case EntityType::Area:
    case EntityType::Extent:
    case EntityType::CoordOp:
    case EntityType::CRS:
    case EntityType::Datum:
    case EntityType::Ellipsoid:
    case EntityType::PM: return true;
    default: return false;
    }
}

// The false of the default case becomes a DeleteRefused in deleteRow(), which takes back what the
// transaction has done so far.
bool deleteByCode(EPSG_DB& db, EntityType type, int code)
{
    switch (type) {
    case EntityType::Area: return db.areaDAO().deleteByCode(code);
    case EntityType::Extent: return db.extentDAO().deleteByCode(code);
    case EntityType::CoordOp: return db.coordOpDAO().deleteByCode(code);
    case EntityType::CRS: return db.coordRefSysDAO().deleteByCode(code);
    case EntityType::Datum: return db.datumDAO().deleteByCode(code);
    case EntityType::Ellipsoid: return db.ellipsoidDAO().deleteByCode(code);
    case EntityType::PM: return db.primeMeridianDAO().deleteByCode(code);
    default: return false;
    }
}

// Turns a false from a DAO into an exception, so that a refused row takes the same rollback path
// as a database error. It has to derive from std::exception, because that is what deleteEntity()
// catches; the text of what() is replaced there by unableToDelete().
class DeleteRefused : public std::exception {
public:
    const char* what() const noexcept override { return "delete refused"; }
};

}  // namespace

// Appends to the list and neither clears it nor looks for duplicates, so a row matched through two
// fields comes out twice. Callers for which that matters merge the results themselves, as
// collectOperationsFromOrTo() does.
void CRSManager::collectReferencesInTable(EPSG_DB* db, EntityType tableType, const std::string& field, int code,
                                          std::vector<UsageSummary>& list)
{
    EPSG_DAO* dao = db->dao(tableType);
    if (dao == nullptr)
        return;
    std::vector<EntitySummary> rows;
    dao->summaries(rows, FilterFieldByCode(field, code));
    for (const EntitySummary& row : rows)
        list.emplace_back(tableType, row);
}

// The operations that run from or to the CRS, an operation from and to it
// listed once.
void CRSManager::collectOperationsFromOrTo(EPSG_DB* db, int code, std::vector<UsageSummary>& list)
{
    // The two queries fill a list of their own first, since an operation from CRS 10 to CRS 10 is
    // found by both.
    std::vector<UsageSummary> operations;
    collectReferencesInTable(db, EntityType::CoordOp, "source_crs_code", code, operations);
    collectReferencesInTable(db, EntityType::CoordOp, "target_crs_code", code, operations);
    for (UsageSummary& operation : operations) {
        // The type is compared along with the code, because the list may already hold CRSs and a
        // CRS can have the same number as an operation.
        const bool seen = std::any_of(list.begin(), list.end(), [&operation](const UsageSummary& other) {
            return other.entityType == EntityType::CoordOp && other.code == operation.code;
        });
        if (!seen)
            list.push_back(std::move(operation));
    }
}

// Concatenated operations keep what they use in their steps, so they are loaded and walked instead
// of being queried by a code field. An operation that runs through the same step twice is still
// listed once.
void CRSManager::collectOperationReferences(EPSG_DB* db, int code, std::vector<UsageSummary>& list)
{
    std::vector<CoordOp*> operations;
    db->coordOpDAO().getAll(operations, SimpleFilter(SimpleFilter::CONCATENATED_OPERATIONS));
    for (const CoordOp* operation : operations) {
        const bool usesIt = std::any_of(operation->steps.begin(), operation->steps.end(),
                                        [code](const CoordOp* step) { return step != nullptr && step->code == code; });
        if (usesIt)
            list.emplace_back(EntityType::CoordOp, operation->code, operation->name);
    }
}

// Starts from an empty list, so a caller can pass the same vector again and again. The result is
// true when the list holds at least one user, be it a database row or a choice of the open
// project.
bool CRSManager::findReferences(EPSG_DB* db, EntityType type, int code, std::vector<UsageSummary>& list)
{
    list.clear();
    if (db == nullptr || db->hasError())
        return false;
    try {
        collectReferences(db, type, code, list);
    } catch (const std::exception&) {
        // A table that cannot be read lists nothing more.
    }
    // Project choices are matched in memory and come after the rows. An entity chosen in two roles
    // gets two entries, which tell the roles apart.
    for (const EPSG_DB::ProjectChoice& choice : db->projectChoices()) {
        if (choice.type == type && choice.code == code)
            list.push_back(UsageSummary::ofProject(type, choice.role));
    }
    return !list.empty();
}

// Each case names the fields in which other tables store a code of the given type. A new field
// that refers to one of these entities has to be added here, since canDelete() and
// collectExclusiveDependencies() both learn about users through this switch.
void CRSManager::collectReferences(EPSG_DB* db, EntityType type, int code, std::vector<UsageSummary>& list)
{
    switch (type) {
    case EntityType::Area:
        collectReferencesInTable(db, EntityType::CoordOp, "area_of_use_code", code, list);
        collectReferencesInTable(db, EntityType::CRS, "area_of_use_code", code, list);
        collectReferencesInTable(db, EntityType::Datum, "area_of_use_code", code, list);
        break;
    case EntityType::CoordOp:
        collectReferencesInTable(db, EntityType::CRS, "projection_conv_code", code, list);
        collectOperationReferences(db, code, list);
        break;
    case EntityType::CRS:
        collectReferencesInTable(db, EntityType::CRS, "base_crs_code", code, list);
        collectReferencesInTable(db, EntityType::CRS, "cmpd_horizcrs_code", code, list);
        collectReferencesInTable(db, EntityType::CRS, "cmpd_vertcrs_code", code, list);
        collectOperationsFromOrTo(db, code, list);
        break;
    case EntityType::Datum: collectReferencesInTable(db, EntityType::CRS, "datum_code", code, list); break;
    case EntityType::Ellipsoid: collectReferencesInTable(db, EntityType::Datum, "ellipsoid_code", code, list); break;
    case EntityType::PM: collectReferencesInTable(db, EntityType::Datum, "prime_meridian_code", code, list); break;
    // An extent is named by usage rows and not by the objects themselves. A usage gives a table
    // name and an object code, and a second query turns these into the summary of the object. An
    // object with two usages of the same extent is listed twice.
    case EntityType::Extent: {
        // The usage table is read only when the schema state is not 0, the same condition
        // deleteRow() applies.
        if (db->schemaState() == 0)
            break;
        std::vector<Usage*> usages;
        db->usageDAO().getAll(usages, FilterFieldByCode("extent_code", code));
        for (const Usage* usage : usages) {
            if (usage->objectTableName == kCoordOpTable)
                collectReferencesInTable(db, EntityType::CoordOp, "coord_op_code", usage->objectCode, list);
            else if (usage->objectTableName == kCRSTable)
                collectReferencesInTable(db, EntityType::CRS, "coord_ref_sys_code", usage->objectCode, list);
            else if (usage->objectTableName == kDatumTable)
                collectReferencesInTable(db, EntityType::Datum, "datum_code", usage->objectCode, list);
        }
        break;
    }
    default: break;
    }
}

// Needs a database that is not null, which deleteEntity() makes sure of. When it returns false,
// lastError_ holds the reason; when it returns true, lastError_ is left alone. Users are looked up
// first, so an entity in use gets the message that names them and not the general one.
bool CRSManager::canDelete(EPSG_DB* db, EntityType type, int code)
{
    std::vector<UsageSummary> references;
    if (findReferences(db, type, code, references)) {
        lastError_ = subjectText(type, code) + " cannot be deleted" + " because it is still used by the following:\n\n";
        for (const UsageSummary& reference : references)
            lastError_ += reference.toText() + "\n\n";
        return false;
    }
    EPSG_DAO* dao = db->dao(type);
    // Having no users is not enough. A unit of measure, for example, has no case in
    // collectReferences() and so never shows any database rows as users, but it is still refused
    // here because its type is not deletable.
    if (!isDeletableType(type) || dao == nullptr || !dao->exists(code)) {
        lastError_ = unableToDelete(type, code);
        return false;
    }
    return true;
}

// Has to run inside a transaction: it deletes several rows one after the other and throws at the
// first refusal, leaving the earlier deletions for the caller to roll back. Log entries go to the
// caller's vector and not to log_, since the deletion may still be undone.
void CRSManager::deleteRow(EPSG_DB* db, EntityType type, int code, std::vector<CRSManagerLogEntry>& deleted)
{
    // The object's usages go with it, and their scopes when nothing else
    // names them, so that no later entity of that code inherits them.
    const std::string table = usageTable(type);
    if (!table.empty() && db->schemaState() != 0) {
        std::vector<Usage*> usages;
        db->usageDAO().getAll(usages, UsageTableFilter(table, code));
        std::vector<std::pair<int, int>> rows;  // usage code, scope code
        // The codes are copied out before the first deletion, so the loop below works on plain
        // numbers and not on Usage objects whose rows are already gone.
        for (const Usage* usage : usages)
            rows.emplace_back(usage->code, usage->scopeCode);
        for (const auto& [usageCode, scopeCode] : rows) {
            if (!db->usageDAO().deleteByCode(usageCode))
                throw DeleteRefused();
            std::vector<Usage*> others;
            // Asked after the usage is deleted, so that usage no longer counts. With usages 20 and
            // 21 both on scope 5, the first round still finds 21 and keeps the scope; the second
            // finds none and deletes it. A scope code without a row is passed over and is not an
            // error.
            db->usageDAO().getAll(others, FilterFieldByCode("scope_code", scopeCode));
            if (others.empty() && db->scopeDAO().exists(scopeCode) && !db->scopeDAO().deleteByCode(scopeCode))
                throw DeleteRefused();
        }
    }
    if (!deleteByCode(*db, type, code))
        throw DeleteRefused();
    // Only CRSs and operations are logged; a deleted datum, ellipsoid or extent leaves no entry.
    if (type == EntityType::CRS || type == EntityType::CoordOp) {
        CRSManagerLogEntry entry;
        entry.targetDBKind = db->kind();
        entry.targetCode = code;
        entry.entityType = static_cast<int>(type);
        entry.action = CRSManagerLogEntry::Deleted;
        deleted.push_back(entry);
    }
}

// Deletes one entity in a transaction of its own, or returns false with the reason in lastError_.
// deleteEntityWithDependencies() calls it while its own transaction is open, so the one started
// here must be able to run inside another.
bool CRSManager::deleteEntity(EPSG_DB* db, EntityType type, int code)
{
    if (db == nullptr || db->hasError()) {
        lastError_ = unableToDelete(type, code);
        return false;
    }
    try {
        // A CRS that an operation still runs from or to is refused like any
        // other entity in use: the operation is never deleted with it.
        if (!canDelete(db, type, code))
            return false;
        std::vector<CRSManagerLogEntry> deleted;
        {
            DB::SQLiteTransaction transaction(db->connection());
            // The inner handler takes everything, so the rollback also happens for an exception
            // that does not derive from std::exception; such an exception then passes through the
            // outer handler to the caller.
            try {
                deleteRow(db, type, code, deleted);
            } catch (...) {
                transaction.rollback();
                throw;
            }
            transaction.commit();
        }
        // Reached only after the commit, so a deletion that was rolled back adds nothing to the
        // log.
        log_.insert(log_.end(), deleted.begin(), deleted.end());
        return true;
    } catch (const std::exception&) {
        // Replaces the text for exceptions only. A refusal by canDelete() has already returned and
        // keeps its list of users.
        lastError_ = unableToDelete(type, code);
        return false;
    }
}

// Goes by type and not by list order, so a datum goes before the ellipsoid its row names; within
// one type the list order holds. It stops at the first failure, and as each entity has its own
// transaction, those deleted before it stay deleted.
bool CRSManager::deleteEntities(EPSG_DB* db, const std::vector<UsageSummary>& list)
{
    for (EntityType type : {EntityType::CoordOp, EntityType::CRS, EntityType::Datum, EntityType::Ellipsoid,
                            EntityType::PM, EntityType::Area, EntityType::Extent}) {
        for (const UsageSummary& item : list) {
            if (item.entityType == type && !deleteEntity(db, type, item.code))
                return false;
        }
    }
    return true;
}

namespace {

using EntityKey = std::pair<EntityType, int>;

struct Part {
    EntityKey key;
    std::string name;
};

// The deletable entities an entity is built on, each with its name; none
// for an entity that is not in the database.
std::vector<Part> partsOf(EPSG_DB& db, EntityType type, int code)
{
    std::vector<Part> parts;
    // Code 0 stands for no part. A part with a code but no loaded object is still added, with an
    // empty name.
    const auto add = [&parts](EntityType partType, int partCode, const Entity* part) {
        if (partCode != 0)
            parts.push_back({{partType, partCode}, part != nullptr ? part->getName() : std::string()});
    };
    // Goes one level down; collectExclusiveDependencies() calls it again for the parts it returns.
    // Types other than CRS and datum give no parts, so a projection or an ellipsoid ends its
    // branch.
    if (type == EntityType::CRS) {
        const CoordRefSys* crs = db.coordRefSysDAO().getByCode(code);
        if (crs == nullptr)
            return parts;
        add(EntityType::CRS, crs->baseCRSCode, crs->baseCRS);
        if (crs->projectionCode != 0)
            add(EntityType::CoordOp, crs->projectionCode, db.coordOpDAO().getByCode(crs->projectionCode));
        add(EntityType::Datum, crs->datumCode, crs->datum);
        add(EntityType::CRS, crs->horizCRSCode, crs->horizontalCRS);
        add(EntityType::CRS, crs->vertCRSCode, crs->verticalCRS);
    } else if (type == EntityType::Datum) {
        const Datum* datum = db.datumDAO().getByCode(code);
        if (datum == nullptr)
            return parts;
        // Ellipsoid and prime meridian are taken from the loaded objects, so one that is null is
        // not a part at all.
        if (datum->ellipsoid != nullptr)
            add(EntityType::Ellipsoid, datum->ellipsoid->code, datum->ellipsoid);
        if (datum->primeMeridian != nullptr)
            add(EntityType::PM, datum->primeMeridian->code, datum->primeMeridian);
    }
    return parts;
}

}  // namespace

// Appends the parts that would be left without users if the entity went, in a form
// deleteEntityWithDependencies() accepts. Say CRS 100 has base CRS 200 and both use datum 300. The
// users of 200 are {100}, so 200 goes; the users of 300 are {100, 200}, so it goes as well. If CRS
// 400 also used the datum, 300 and its ellipsoid would stay.
void CRSManager::collectExclusiveDependencies(EPSG_DB* db, EntityType type, int code, std::vector<UsageSummary>& list)
{
    if (db == nullptr || db->hasError())
        return;
    try {
        // Every part reachable from the entity, in the order met, with what
        // uses it; then, until nothing changes, a part goes when all its
        // users go. A part that something else (or the open project) uses
        // keeps what it is built on.
        std::vector<Part> reachable;
        std::vector<std::vector<UsageSummary>> users;
        std::vector<EntityKey> pending{{type, code}};
        // Keeps a part that is reached along two paths from being added twice, ends the walk if
        // entities refer to each other in a circle, and never lets the starting entity become its
        // own part.
        const auto known = [&](const EntityKey& key) {
            return key == EntityKey{type, code} ||
                   std::any_of(reachable.begin(), reachable.end(), [&key](const Part& p) { return p.key == key; });
        };
        while (!pending.empty()) {
            const EntityKey next = pending.front();
            pending.erase(pending.begin());
            for (Part& part : partsOf(*db, next.first, next.second)) {
                if (known(part.key))
                    continue;
                std::vector<UsageSummary> references;
                findReferences(db, part.key.first, part.key.second, references);
                pending.push_back(part.key);
                // reachable and users grow together: users[i] belongs to reachable[i], and the
                // loop below depends on that.
                reachable.push_back(std::move(part));
                users.push_back(std::move(references));
            }
        }
        std::vector<EntityKey> going{{type, code}};
        const auto goes = [&going](const EntityKey& key) {
            return std::find(going.begin(), going.end(), key) != going.end();
        };
        for (bool changed = true; changed;) {
            changed = false;
            for (std::size_t i = 0; i < reachable.size(); ++i) {
                // std::all_of is true for an empty range, so without the second test a part for
                // which no users were found would count as going.
                if (goes(reachable[i].key) || users[i].empty())
                    continue;
                const bool onlyGoing = std::all_of(users[i].begin(), users[i].end(), [&goes](const UsageSummary& u) {
                    // The project is not an entity that can go, so a single project choice keeps
                    // the part.
                    return !u.projectChoice && goes({u.entityType, u.code});
                });
                if (onlyGoing) {
                    // Parts later in this pass already see the new entry; parts before it need
                    // another round, which changed asks for. The loop ends because a round that
                    // goes on has added at least one part, and their number is fixed.
                    going.push_back(reachable[i].key);
                    changed = true;
                }
            }
        }
        // Walks reachable and not going, which keeps the order in which the parts were met and
        // leaves out the entity itself.
        for (const Part& part : reachable) {
            if (goes(part.key))
                list.emplace_back(part.key.first, part.key.second, part.name);
        }
    } catch (const std::exception&) {
        // A part that cannot be read is offered with nothing below it.
    }
}

// Deletes the entity and the listed dependencies together or not at all. The outer transaction
// covers the rows; the log needs its own way back, because the inner deleteEntity() calls add to
// log_ before the outcome of the whole is known.
bool CRSManager::deleteEntityWithDependencies(EPSG_DB* db, EntityType type, int code,
                                               const std::vector<UsageSummary>& dependencies)
{
    if (db == nullptr || db->hasError()) {
        lastError_ = unableToDelete(type, code);
        return false;
    }
    const std::size_t logSize = log_.size();
    try {
        DB::SQLiteTransaction transaction(db->connection());
        // The entity goes first, since it is itself a user of the dependencies and they would be
        // refused while it exists.
        bool deleted = deleteEntity(db, type, code);
        // Users before what they use, whatever order the list has: each
        // round deletes what nothing uses any more.
        std::vector<UsageSummary> pending = dependencies;
        // With ellipsoid 7 listed before datum 300 that uses it, the first round sets 7 aside and
        // deletes 300, and the second round deletes 7.
        while (deleted && !pending.empty()) {
            std::vector<UsageSummary> used;
            std::vector<UsageSummary> references;
            for (const UsageSummary& item : pending) {
                if (findReferences(db, item.entityType, item.code, references))
                    used.push_back(item);
                else if (!deleteEntity(db, item.entityType, item.code))
                    deleted = false;
            }
            // When a round has deleted nothing, another would not either, and the loop would run
            // forever. Asking for the first item still in use makes canDelete() refuse it, which
            // sets lastError_ and ends the loop.
            if (deleted && used.size() == pending.size())
                deleted = deleteEntity(db, used.front().entityType, used.front().code);  // names the users
            pending = std::move(used);
        }
        if (deleted) {
            transaction.commit();
            return true;
        }
        transaction.rollback();
    } catch (const std::exception& error) {
        lastError_ = unableToDelete(type, code) + ": " + error.what();
    }
    // Both ways of failing come through here and drop the entries added since the start.
    log_.resize(logSize);
    return false;
}

}  // namespace Domain::EPSG
