/*
 * Compares the CRSs and operations of a target EPSG database, and the entities they are built on,
 * with the records of the same code in a reference database. checkCRS() and checkCoordOp() hand
 * these entities to checkEntity(), which notes errors and a state on each of them and gathers the
 * texts in a block that ends up in messages_. Entities whose code is not an EPSG code are
 * validated by themselves. Examined entities also receive a shared observer link, through which a
 * repair can be requested; repairEntity() then imports the record and runs the whole check again.
 */
#include "crsservices/EPSG_IntegrityChecker.h"

#include "epsg/model/UnitCodes.h"
#include "epsgdb/CoordAxisName_EPSG_DAO.h"
#include "epsgdb/CoordAxis_EPSG_DAO.h"
#include "epsgdb/CoordOpMethod_EPSG_DAO.h"
#include "epsgdb/CoordOpParm_EPSG_DAO.h"
#include "epsgdb/CoordOp_EPSG_DAO.h"
#include "epsgdb/CoordRefSys_EPSG_DAO.h"
#include "epsgdb/CoordSys_EPSG_DAO.h"
#include "epsgdb/Datum_EPSG_DAO.h"
#include "epsgdb/EPSG_DB.h"
#include "epsgdb/Ellipsoid_EPSG_DAO.h"
#include "epsgdb/Extent_EPSG_DAO.h"
#include "epsgdb/PrimeMeridian_EPSG_DAO.h"
#include "epsgdb/UOM_EPSG_DAO.h"
#include "epsg/model/CoordAxis.h"
#include "epsg/model/CoordAxisName.h"
#include "epsg/model/CoordOp.h"
#include "epsg/model/CoordOpMethod.h"
#include "epsg/model/CoordOpParm.h"
#include "epsg/model/CoordOpParmVal.h"
#include "epsg/model/CoordRefSys.h"
#include "epsg/model/CoordSys.h"
#include "epsg/model/Datum.h"
#include "epsg/model/EPSGCodes.h"
#include "epsg/model/EPSGDefinitions.h"
#include "epsg/model/Ellipsoid.h"
#include "epsg/model/EntitySummary.h"
#include "epsg/model/Extent.h"
#include "epsg/model/PrimeMeridian.h"
#include "epsg/model/UOM.h"
#include "crsservices/Importer.h"
#include "foundation/NumberFormat.h"

#include <cmath>

namespace Domain::EPSG {

// Stands for the checker in the entities it examined; cut off when the
// checker goes, so an entity that outlives it asks nobody.
class IntegrityObserverLink : public EntityObserver {
public:
    explicit IntegrityObserverLink(EPSG_IntegrityChecker* checker) : checker_(checker) {}
    // Does nothing once the checker is gone. isAlive() lets an entity find that out beforehand.
    void repairEntity(Entity* entity) override
    {
        if (checker_ != nullptr)
            checker_->repairEntity(entity);
    }
    bool isAlive() const override { return checker_ != nullptr; }
    void detach() { checker_ = nullptr; }

private:
    // Not owned, and null after detach(). The entities share ownership of the link and not of the
    // checker, so the link can outlive it.
    EPSG_IntegrityChecker* checker_;
};

namespace {

const char* const kETRS89 = "European Terrestrial Reference System 1989";
const char* const kWGS84 = "World Geodetic System 1984";

// rfind() with position 0 can match at the very start only, so the rest of the text is not
// searched.
bool startsWith(const std::string& text, const char* prefix)
{
    return text.rfind(prefix, 0) == 0;
}

// Both names belong to the ETRS89 or both to the WGS 84 family.
bool sameDatumFamily(const std::string& a, const std::string& b)
{
    // Two realizations of one system, such as "World Geodetic System 1984 (G730)" and "World
    // Geodetic System 1984 ensemble", count as the same family, while a WGS 84 name and an ETRS89
    // name do not. The prefixes are compared with upper and lower case kept apart.
    return (startsWith(a, kETRS89) && startsWith(b, kETRS89)) || (startsWith(a, kWGS84) && startsWith(b, kWGS84));
}

// Changes A to Z and no other byte, so the result does not depend on the locale.
std::string lowerAscii(std::string text)
{
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

}  // namespace

// Both database pointers are kept but not owned, and either may be null; canCheck() then keeps the
// checks from starting. The link is created once and shared by the entities examined.
EPSG_IntegrityChecker::EPSG_IntegrityChecker(EPSG_DB* referenceDB, EPSG_DB* targetDB)
    : referenceDB_(referenceDB), targetDB_(targetDB), link_(std::make_shared<IntegrityObserverLink>(this))
{
}

// Entities may still hold the link at this point, and without the call it would keep a dangling
// pointer to the checker.
EPSG_IntegrityChecker::~EPSG_IntegrityChecker()
{
    link_->detach();
}

// The null tests come first because hasError() is called through the same pointers. The checks ask
// again for each entity, so an error that turns up on the way stops the rest.
bool EPSG_IntegrityChecker::canCheck() const
{
    return referenceDB_ != nullptr && targetDB_ != nullptr && !referenceDB_->hasError() && !targetDB_->hasError();
}

// Examines the CRSs first and then the operations, each loaded by its code from the target
// database. reset() comes after the test, so a run that cannot start leaves the earlier results in
// place.
void EPSG_IntegrityChecker::checkAll()
{
    if (!canCheck())
        return;
    reset();
    std::vector<EntitySummary> summaries;
    auto& crsDAO = targetDB_->coordRefSysDAO();
    crsDAO.summaries(summaries);
    for (const EntitySummary& summary : summaries)
        checkCRS(crsDAO.getByCode(summary.code));
    auto& opDAO = targetDB_->coordOpDAO();
    opDAO.summaries(summaries);
    for (const EntitySummary& summary : summaries)
        checkCoordOp(opDAO.getByCode(summary.code));
}

void EPSG_IntegrityChecker::appendBlock(const std::string& header, const std::vector<std::string>& block)
{
    messages_.push_back(header + " has the following integrity errors:");
    messages_.insert(messages_.end(), block.begin(), block.end());
}

// Checks the CRS and then, one by one, the parts it is built on. compareReference() looks at no
// more than the code and name of a part, so an ellipsoid with the right name but a wrong axis
// shows up only through its own checkEntity() call.
void EPSG_IntegrityChecker::checkCRS(CoordRefSys* crs)
{
    if (!canCheck() || crs == nullptr)
        return;
    const std::string header = "CRS " + crs->nameWithCode(" ");
    crs->clearIntegrityErrors();
    std::vector<std::string> block;
    EPSG_DB& ref = *referenceDB_;

    checkEntity(ref.coordRefSysDAO(), crs, block);
    if (Datum* datum = crs->datum) {
        checkEntity(ref.datumDAO(), datum, block);
        if (Ellipsoid* ellipsoid = datum->ellipsoid) {
            checkEntity(ref.ellipsoidDAO(), ellipsoid, block);
            if (UOM* unit = ellipsoid->uom) {
                checkEntity(ref.uomDAO(), unit, block);
                // The target unit may be null; checkEntity() passes over null, so most parts need
                // no test of their own here.
                checkEntity(ref.uomDAO(), unit->targetUOM, block);
            }
        }
        if (PrimeMeridian* meridian = datum->primeMeridian) {
            checkEntity(ref.primeMeridianDAO(), meridian, block);
            if (UOM* unit = meridian->uom) {
                checkEntity(ref.uomDAO(), unit, block);
                checkEntity(ref.uomDAO(), unit->targetUOM, block);
            }
        }
    }
    if (checkExtents_)
        checkEntity(ref.extentDAO(), crs->extent, block);
    // A projected CRS is what its conversion makes of it.
    checkEntity(ref.coordOpDAO(), crs->projection, block);
    if (CoordSys* cs = crs->coordSys) {
        checkEntity(ref.coordSysDAO(), cs, block);
        // Axes often share a unit. It is then checked once per axis, with its errors cleared and
        // found again, so the same text can stand in the block more than once.
        for (CoordAxis* axis : {cs->axis1, cs->axis2, cs->axis3}) {
            if (axis == nullptr)
                continue;
            checkEntity(ref.coordAxisDAO(), axis, block);
            checkEntity(ref.uomDAO(), axis->uom, block);
            checkEntity(ref.coordAxisNameDAO(), axis->axisName, block);
            if (axis->uom != nullptr)
                checkEntity(ref.uomDAO(), axis->uom->targetUOM, block);
        }
    }

    // checkEntity() has set a state that covers the CRS's own fields. It is replaced here by the
    // result of the whole block, so a CRS that matches its record but rests on a datum with errors
    // still ends at 3.
    if (!block.empty()) {
        appendBlock(header, block);
        crs->setIntegrityState(3);
    } else {
        crs->setIntegrityState(1);
    }
}

// Looks at the operation and its method. The source and target CRS are compared by code and name
// in compareFields(); their contents are the business of checkCRS().
void EPSG_IntegrityChecker::checkCoordOp(CoordOp* operation)
{
    if (!canCheck() || operation == nullptr)
        return;
    const std::string header = "Transformation " + operation->nameWithCode(" ");
    operation->clearIntegrityErrors();
    std::vector<std::string> block;
    checkEntity(referenceDB_->coordOpDAO(), operation, block);
    checkEntity(referenceDB_->coordOpMethodDAO(), operation->method, block);
    // With an empty block the state from checkEntity() stays, so an operation with a code of its
    // own keeps 2. An error in the method alone raises the operation to 3.
    if (!block.empty()) {
        appendBlock(header, block);
        operation->setIntegrityState(3);
    }
}

// Returns the state it also stores: 0 for nothing checked, 1 for an EPSG entity that matches its
// reference record, 2 for another entity that passes its own validation, 3 for errors. The type T
// selects both the matching compareFields() overload and the record read through the DAO, so a new
// entity type needs an overload of its own.
template <class T, class DAO>
int EPSG_IntegrityChecker::checkEntity(DAO& referenceDAO, T* entity, std::vector<std::string>& block)
{
    if (!canCheck() || entity == nullptr)
        return 0;
    // Needed on the path where no record is found and before validate(), so that errors of an
    // earlier run are not reported again.
    entity->clearIntegrityErrors();
    bool failed = false;
    int state = 0;
    if (isEPSGCode(entity->getCode())) {
        T* reference = referenceDAO.getByCode(entity->getCode());
        if (reference == nullptr) {
            entity->addIntegrityError("Unable to find EPSG record");
            failed = true;
        } else {
            failed = !compareFields(*reference, *entity);
        }
        if (!failed)
            state = 1;
    } else {
        // There is no record to compare with, so the entity judges itself, and the result is read
        // back from the errors it has noted.
        entity->validate();
        failed = entity->hasIntegrityErrors();
        if (!failed)
            state = 2;
    }
    if (failed) {
        state = 3;
        const std::string prefix = entity->typeName() + " " + entity->nameWithCode(" ") + ": ";
        // The errors stay on the entity as they are; the block gets copies with the type and name
        // in front, since it mixes errors from many entities.
        for (const std::string& text : entity->integrityErrors())
            block.push_back(prefix + text);
    }
    entity->setIntegrityState(state);
    // Also done for entities without errors. The entity shares ownership of the link, which
    // therefore lives at least as long as the entity holds it.
    entity->setObserver(std::static_pointer_cast<EntityObserver>(link_));
    return state;
}

// Reached through the link when an entity asks for repair. The entity is read for its code and
// type only and is not used after the import. Everything is checked again, because other entities
// may refer to the one imported and their results may change with it.
void EPSG_IntegrityChecker::repairEntity(Entity* entity)
{
    if (entity == nullptr || !canCheck())
        return;
    {
        // The inner block ends the importer's life before checkAll() reads the target database.
        Importer importer(referenceDB_, targetDB_);
        importer.importEntity(entity->getCode(), entity->entityType());
    }
    checkAll();
}

// ---- text functions

std::string EPSG_IntegrityChecker::normalizeText(const std::string& text)
{
    // Keeps ASCII letters, digits and spaces and trims the ends, so "WGS 84 (G730)" and "WGS 84
    // G730" become equal. Spaces inside are not merged: "WGS 84 / UTM" turns into "WGS 84  UTM"
    // with two spaces and still differs from "WGS 84 UTM". The bytes of accented letters are
    // dropped, so "Réunion" becomes "Runion".
    std::string kept;
    kept.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') ||
            byte == ' ')
            kept.push_back(c);
    }
    const auto first = kept.find_first_not_of(' ');
    // Text made up of punctuation alone ends up empty, so "-" and an empty text compare as equal.
    if (first == std::string::npos)
        return {};
    const auto last = kept.find_last_not_of(' ');
    return kept.substr(first, last - first + 1);
}

std::string EPSG_IntegrityChecker::mismatchText(const std::string& label, const std::string& expected,
                                                const std::string& found)
{
    return label + ":\n    expected: \"" + expected + "\"\n    found:    \"" + found + "\"";
}

std::string EPSG_IntegrityChecker::epsgCodeText(int code)
{
    // Affects the wording only; compareCode() compares the numbers themselves.
    return isEPSGCode(code) ? std::to_string(code) : std::string("non EPSG");
}

// ---- value comparisons

bool EPSG_IntegrityChecker::compareText(Entity& entity, const std::string& label, const std::string& expected,
                                        const std::string& found)
{
    // Only the comparison ignores case and punctuation. The message shows both texts as they are
    // stored.
    if (lowerAscii(normalizeText(expected)) == lowerAscii(normalizeText(found)))
        return true;
    entity.addIntegrityError(mismatchText(label, expected, found));
    return false;
}

// The tolerance is absolute and the same for lengths, angles and factors. It still works for an
// axis of 6378137, where neighbouring doubles lie about 1e-9 apart: 6378137.001 is a mismatch,
// while 0.0174532925 and 0.01745329252 agree.
bool EPSG_IntegrityChecker::compareReal(Entity& entity, const std::string& label, double expected, double found)
{
    // A NaN on either side fails the comparison.
    if (std::fabs(expected - found) < 1e-8)
        return true;
    entity.addIntegrityError(mismatchText(label, Utils::floatToStr(expected), Utils::floatToStr(found)));
    return false;
}

bool EPSG_IntegrityChecker::compareInt(Entity& entity, const std::string& label, int expected, int found)
{
    if (expected == found)
        return true;
    entity.addIntegrityError(mismatchText(label, std::to_string(expected), std::to_string(found)));
    return false;
}

// Differs from compareInt() in the message alone, where a code that is not an EPSG code appears as
// "non EPSG".
bool EPSG_IntegrityChecker::compareCode(Entity& entity, const std::string& label, int expected, int found)
{
    if (expected == found)
        return true;
    entity.addIntegrityError(mismatchText(label, epsgCodeText(expected), epsgCodeText(found)));
    return false;
}

bool EPSG_IntegrityChecker::compareBool(Entity& entity, const std::string& label, bool expected, bool found)
{
    if (expected == found)
        return true;
    entity.addIntegrityError(mismatchText(label, expected ? "Yes" : "No", found ? "Yes" : "No"));
    return false;
}

bool EPSG_IntegrityChecker::compareReference(Entity& entity, const std::string& label, const Entity* expected,
                                             const Entity* found)
{
    // What the reference record does not give is not demanded, so a part that only the target has
    // passes. The reverse, a part missing from the target, is an error.
    if (expected == nullptr)
        return true;
    if (found == nullptr) {
        entity.addIntegrityError("invalid " + label);
        return false;
    }
    const int expectedCode = expected->getCode();
    const std::string expectedName = expected->getName();
    int foundCode = found->getCode();
    std::string foundName = found->getName();
    // Degree and degree (supplier to define representation) are one unit
    // here.
    if (expected->entityType() == EntityType::UOM && expectedCode == UnitCode::DEGREE_SUPPLIER_DEFINED &&
        foundCode == UnitCode::DEGREE) {
        // Adjusts the local copies and not the entity, so that both comparisons below succeed. It
        // works in one direction, when the reference has the supplier-defined degree and the
        // target the plain one.
        foundCode = UnitCode::DEGREE_SUPPLIER_DEFINED;
        foundName = expectedName;
    }
    // Code and name are compared before the results are joined, so a part that differs in both
    // gets two messages.
    const bool codeMatches = compareCode(entity, label + " code", expectedCode, foundCode);
    bool nameMatches = true;
    // Names within one datum family may differ freely; their codes must still agree.
    if (!sameDatumFamily(expectedName, foundName))
        nameMatches = compareText(entity, label + " name", expectedName, foundName);
    return codeMatches && nameMatches;
}

// ---- field comparisons

bool EPSG_IntegrityChecker::compareFields(const CoordRefSys& ref, CoordRefSys& entity)
{
    // In these overloads the results are collected with &= and not &&, so the later comparisons
    // run after a mismatch and the entity receives its errors in one go.
    entity.clearIntegrityErrors();
    bool ok = compareText(entity, "name", ref.name, entity.name);
    ok &= compareInt(entity, "type", ref.crsKind, entity.crsKind);
    ok &= compareReference(entity, "coord sys", ref.coordSys, entity.coordSys);
    ok &= compareReference(entity, "datum", ref.datum, entity.datum);
    // The test on the target's extent matters: without it, compareReference() would report a
    // missing extent as invalid whenever the reference has one.
    if (checkExtents_ && entity.extent != nullptr)
        ok &= compareReference(entity, "extent", ref.extent, entity.extent);
    // Decided by the reference, not the target, so a target with the wrong type is still measured
    // against what the record demands.
    if (ref.isProjected()) {
        ok &= compareReference(entity, "base geographic CRS", ref.baseCRS, entity.baseCRS);
        ok &= compareReference(entity, "projection", ref.projection, entity.projection);
    }
    ok &= compareReference(entity, "compound horizontal CRS", ref.horizontalCRS, entity.horizontalCRS);
    ok &= compareReference(entity, "compound vertical CRS", ref.verticalCRS, entity.verticalCRS);
    return ok;
}

bool EPSG_IntegrityChecker::compareFields(const Datum& ref, Datum& entity)
{
    entity.clearIntegrityErrors();
    bool ok = true;
    // Realizations of one family differ in name, type and epoch, so these are left out for them.
    // Ellipsoid, prime meridian and the rest are compared for any datum.
    if (!sameDatumFamily(ref.name, entity.name)) {
        ok &= compareText(entity, "name", ref.name, entity.name);
        ok &= compareText(entity, "type", datumTypeName(ref.datumType), datumTypeName(entity.datumType));
        ok &= compareText(entity, "realization epoch", ref.epochText(true), entity.epochText(true));
    }
    ok &= compareReference(entity, "ellipsoid", ref.ellipsoid, entity.ellipsoid);
    ok &= compareReference(entity, "prime meridian", ref.primeMeridian, entity.primeMeridian);
    ok &= compareInt(entity, "conventional rs code", ref.conventionalRSCode, entity.conventionalRSCode);
    if (checkExtents_ && entity.extent != nullptr)
        ok &= compareReference(entity, "extent", ref.extent, entity.extent);
    return ok;
}

bool EPSG_IntegrityChecker::compareFields(Ellipsoid& ref, Ellipsoid& entity)
{
    entity.clearIntegrityErrors();
    // Must come before the tests below, which ask what was computed, and before the values are
    // read. It changes the reference object as well, so that parameter is not const.
    ref.computeConstants();
    entity.computeConstants();
    bool ok = compareText(entity, "name", ref.name, entity.name);
    // A value the reference has computed is left out, since it follows from the other two. With a
    // semi-major axis of 6378137 and an inverse flattening of 298.257222101, the semi-minor axis
    // of about 6356752.3141 is derived, and only the first two are compared.
    if (!ref.isSemiMajorAxisComputed())
        ok &= compareReal(entity, "SMA", ref.semiMajorAxis, entity.semiMajorAxis);
    if (!ref.isInverseFlatteningComputed())
        ok &= compareReal(entity, "inverse flattening", ref.inverseFlattening, entity.inverseFlattening);
    if (!ref.isSemiMinorAxisComputed())
        ok &= compareReal(entity, "SMinA", ref.semiMinorAxis, entity.semiMinorAxis);
    ok &= compareReference(entity, "UOM", ref.uom, entity.uom);
    return ok;
}

bool EPSG_IntegrityChecker::compareFields(const UOM& ref, UOM& entity)
{
    entity.clearIntegrityErrors();
    bool ok = true;
    // The name is left out when either side is the supplier-defined degree and the target calls
    // its unit simply "degree", in whatever case; compareReference() allows for the same pair.
    // Type and factors are compared all the same.
    if (!((ref.code == UnitCode::DEGREE_SUPPLIER_DEFINED || entity.code == UnitCode::DEGREE_SUPPLIER_DEFINED) &&
          lowerAscii(entity.name) == "degree"))
        ok &= compareText(entity, "name", ref.name, entity.name);
    ok &= compareText(entity, "type", uomTypeName(ref.type), uomTypeName(entity.type));
    // A base unit has no other unit to convert to, so its target is not compared.
    if (!entity.isBaseUnit())
        ok &= compareReference(entity, "target UOM", ref.targetUOM, entity.targetUOM);
    ok &= compareReal(entity, "factor b", ref.factorB, entity.factorB);
    ok &= compareReal(entity, "factor c", ref.factorC, entity.factorC);
    return ok;
}

bool EPSG_IntegrityChecker::compareFields(const PrimeMeridian& ref, PrimeMeridian& entity)
{
    entity.clearIntegrityErrors();
    bool ok = compareText(entity, "name", ref.name, entity.name);
    // The plain numbers are compared without converting units. Paris given as 2.5969213 grads and
    // as 2.33722917 degrees is the same meridian, but it fails here and again on the unit.
    ok &= compareReal(entity, "greenwich longitude", ref.greenwichLongitude, entity.greenwichLongitude);
    ok &= compareReference(entity, "UOM", ref.uom, entity.uom);
    return ok;
}

// Runs only when checkExtents_ is set, as checkCRS() hands over no extents otherwise. The bounds
// share the tolerance of compareReal(), which for degrees is about a millimetre on the ground. In
// the lists of ISO codes commas do not count but spaces do: "FR, DE" equals "fr de" and differs
// from "FR,DE".
bool EPSG_IntegrityChecker::compareFields(const Extent& ref, Extent& entity)
{
    entity.clearIntegrityErrors();
    bool ok = compareText(entity, "name", ref.name, entity.name);
    ok &= compareText(entity, "description", ref.description, entity.description);
    ok &= compareReal(entity, "bbox south bound lat", ref.southBoundLat, entity.southBoundLat);
    ok &= compareReal(entity, "bbox west bound lon", ref.westBoundLon, entity.westBoundLon);
    ok &= compareReal(entity, "bbox north bound lat", ref.northBoundLat, entity.northBoundLat);
    ok &= compareReal(entity, "bbox east bound lon", ref.eastBoundLon, entity.eastBoundLon);
    ok &= compareText(entity, "iso a2 code", ref.isoA2Code, entity.isoA2Code);
    ok &= compareText(entity, "iso a3 code", ref.isoA3Code, entity.isoA3Code);
    ok &= compareText(entity, "iso n code", ref.isoNCode, entity.isoNCode);
    ok &= compareReal(entity, "vertical extent min", ref.verticalExtentMin, entity.verticalExtentMin);
    ok &= compareReal(entity, "vertical extent max", ref.verticalExtentMax, entity.verticalExtentMax);
    ok &= compareInt(entity, "vertical extent crs code", ref.verticalExtentCRSCode, entity.verticalExtentCRSCode);
    ok &= compareText(entity, "temporal extent begin", ref.temporalExtentBegin, entity.temporalExtentBegin);
    ok &= compareText(entity, "temporal extent end", ref.temporalExtentEnd, entity.temporalExtentEnd);
    return ok;
}

bool EPSG_IntegrityChecker::compareFields(const CoordSys& ref, CoordSys& entity)
{
    entity.clearIntegrityErrors();
    bool ok = compareText(entity, "name", ref.name, entity.name);
    ok &= compareText(entity, "type", coordSysTypeName(ref.coordSysType), coordSysTypeName(entity.coordSysType));
    ok &= compareInt(entity, "dimension", ref.dimension, entity.dimension);
    // The target's dimension decides how many axes are compared. If it has 2 and the reference 3,
    // the first two are compared and the third shows up only in the dimension message.
    if (entity.dimension >= 1)
        ok &= compareReference(entity, "axis 1", ref.axis1, entity.axis1);
    if (entity.dimension >= 2)
        ok &= compareReference(entity, "axis 2", ref.axis2, entity.axis2);
    if (entity.dimension >= 3)
        ok &= compareReference(entity, "axis 3", ref.axis3, entity.axis3);
    return ok;
}

bool EPSG_IntegrityChecker::compareFields(const CoordAxis& ref, CoordAxis& entity)
{
    entity.clearIntegrityErrors();
    // The name of an axis is an entity of its own, so it is compared by code and name here, and
    // its text and description are checked by the overload for CoordAxisName.
    bool ok = compareReference(entity, "name", ref.axisName, entity.axisName);
    ok &= compareText(entity, "orientation", ref.orientation, entity.orientation);
    ok &= compareText(entity, "abbreviation", ref.abbreviation, entity.abbreviation);
    ok &= compareReference(entity, "UOM", ref.uom, entity.uom);
    ok &= compareInt(entity, "order", ref.order, entity.order);
    return ok;
}

bool EPSG_IntegrityChecker::compareFields(const CoordAxisName& ref, CoordAxisName& entity)
{
    entity.clearIntegrityErrors();
    bool ok = compareText(entity, "name", ref.name, entity.name);
    ok &= compareText(entity, "description", ref.description, entity.description);
    return ok;
}

bool EPSG_IntegrityChecker::compareFields(const CoordOpMethod& ref, CoordOpMethod& entity)
{
    entity.clearIntegrityErrors();
    bool ok = compareText(entity, "name", ref.name, entity.name);
    // The parameters of the method are not looked at here; their number is compared in
    // compareParameterValues() for the operation that uses the method.
    ok &= compareBool(entity, "reverse op", ref.reverseOp, entity.reverseOp);
    return ok;
}

bool EPSG_IntegrityChecker::compareFields(const CoordOp& ref, CoordOp& entity)
{
    entity.clearIntegrityErrors();
    bool ok = compareText(entity, "name", ref.name, entity.name);
    ok &= compareText(entity, "type", coordOpTypeName(ref.coordOpType), coordOpTypeName(entity.coordOpType));
    // An operation whose record names no source or target CRS passes both comparisons, since a
    // null reference demands nothing.
    ok &= compareReference(entity, "source CRS", ref.sourceCRS, entity.sourceCRS);
    ok &= compareReference(entity, "target CRS", ref.targetCRS, entity.targetCRS);
    if (checkExtents_ && entity.extent != nullptr)
        ok &= compareReference(entity, "extent", ref.extent, entity.extent);
    // A concatenated operation has no method or values of its own, and compareParameterValues()
    // would report the missing method as an error.
    if (ref.isConcatenated())
        return ok;
    ok &= compareReference(entity, "method", ref.method, entity.method);
    ok &= compareParameterValues(ref, entity);
    return ok;
}

// Values are paired by position, so a missing method or a differing count ends the comparison with
// a single message. Once the counts are equal, an index valid for the one list is valid for the
// other.
bool EPSG_IntegrityChecker::compareParameterValues(const CoordOp& ref, CoordOp& entity)
{
    if (ref.method == nullptr) {
        entity.addIntegrityError("invalid ref method");
        return false;
    }
    if (entity.method == nullptr) {
        entity.addIntegrityError("invalid method");
        return false;
    }
    const auto& parameters = entity.method->parameters;
    if (parameters.size() != ref.method->parameters.size()) {
        entity.addIntegrityError("method has " + std::to_string(parameters.size()) + " parameters, " +
                                 "but reference method has " + std::to_string(ref.method->parameters.size()));
        return false;
    }
    const auto& values = entity.parameterValues;
    const auto& refValues = ref.parameterValues;
    if (values.size() != refValues.size()) {
        entity.addIntegrityError("operation has " + std::to_string(values.size()) + " parameter values, " +
                                 "but reference operation has " + std::to_string(refValues.size()));
        return false;
    }
    // A position past the method's parameters is named by the parameter
    // whose code the value carries, else by that code.
    auto parameterName = [&](std::size_t i, int code) -> std::string {
        if (i < parameters.size() && parameters[i] != nullptr)
            return parameters[i]->getName();
        for (const CoordOpParm* parameter : parameters) {
            if (parameter != nullptr && parameter->getCode() == code)
                return parameter->getName();
        }
        // Tried before falling back to the bare number: the parameter may exist in the target
        // database although this method does not list it.
        if (const CoordOpParm* parameter = targetDB_->coordOpParmDAO().getByCode(code))
            return parameter->getName();
        return std::to_string(code);
    };
    bool ok = true;
    // The order counts: the same values in another order are reported as differing codes, and as
    // differing values where these are not equal. A pair with a null on either side is passed
    // over.
    for (std::size_t i = 0; i < values.size(); ++i) {
        const CoordOpParmVal* expected = refValues[i];
        const CoordOpParmVal* found = values[i];
        if (expected == nullptr || found == nullptr)
            continue;
        const std::string name = parameterName(i, found->parameterCode);
        // A wrong code does not end the round, so the value and unit at that position are still
        // compared and reported.
        if (expected->parameterCode != found->parameterCode) {
            entity.addIntegrityError("operation has parameter code \"" + std::to_string(found->parameterCode) +
                                     "\" but reference operation has parameter code \"" +
                                     std::to_string(expected->parameterCode) + "\"");
            ok = false;
        }
        // The two texts have to be identical; neither the tolerance of compareReal() nor the loose
        // matching of compareText() applies to parameter values.
        if (expected->valueText() != found->valueText()) {
            entity.addIntegrityError("parameter \"" + name + "\" has value \"" + found->valueText() +
                                     "\" but reference parameter has value \"" + expected->valueText() + "\"");
            ok = false;
        }
        if (expected->uomCode != found->uomCode) {
            entity.addIntegrityError("parameter \"" + name + "\" has uom code \"" + epsgCodeText(found->uomCode) +
                                     "\" but reference parameter has uom code \"" +
                                     epsgCodeText(expected->uomCode) + "\"");
            ok = false;
        }
    }
    return ok;
}

}  // namespace Domain::EPSG
