// The coordinate checks of the position records (P1, R1, S1, M1, B6, M6):
// the position given in the source CRS converted to the record type's
// other CRSs and compared with what the record gives there; and the X1
// relation checks against the S1 and R1 records read before them.

#include "px/check/Px11IntegrityChecker.h"

#include "epsgdb/EPSG_DB.h"
#include "foundation/AngleConstants.h"
#include "px/mapping/Px11ToEPSGMapper.h"
#include "geodesy/conversion/CustomConcatenatedOperation.h"
#include "px/header/Px11HeaderRecords.h"
#include "px/records/PxRecordsVariantData.h"
#include "px/values/Px11CodeTables.h"

#include <array>
#include <utility>

namespace Domain {

namespace {

// Missing coordinates travel through this file as plain doubles equal to this value, so the checks
// find them with == and must do so before any arithmetic changes them.
constexpr double NO_VALUE = Px11::Variant::NONE;
const char* const MISSING_COORDINATES =
    "Unable to check point conversion: one or more coordinates are missing or badly formatted";
const char* const NO_CRS_A = "Unable to check point conversion: CRS A not defined";

std::string crsName(const EPSG::CoordRefSys* crs)
{
    return crs ? crs->getName() : std::string("<none>");
}


// The coordinate triples of a record for CRS A, B and C, still in file order and file units.
// toEngineOrder changes copies of them later, so a triple can serve as source in one comparison
// and as target in another.
struct Coordinates {
    double a[3];
    double b[3];
    double c[3];
};

template <class Entity>
Coordinates coordinatesOf(const Entity& e)
{
    Coordinates c{{e.crsACoordinate1.getValue(), e.crsACoordinate2.getValue(), e.crsACoordinate3.getValue()},
                  {e.crsBCoordinate1.getValue(), e.crsBCoordinate2.getValue(), e.crsBCoordinate3.getValue()},
                  {NO_VALUE, NO_VALUE, NO_VALUE}};
    // Record types without CRS C members skip this block at compile time and keep NO_VALUE in all
    // of c, which lets one template serve both kinds of record.
    if constexpr (requires { e.crsCCoordinate1; }) {
        c.c[0] = e.crsCCoordinate1.getValue();
        c.c[1] = e.crsCCoordinate2.getValue();
        c.c[2] = e.crsCCoordinate3.getValue();
    }
    return c;
}

}  // namespace

// Entry points -------------------------------------------------------------

template <class Entity, class Resolve>
void Px11IntegrityChecker::checkPositionEntity(std::string_view label, const Entity& entity, std::int32_t key,
                                               Resolve resolve, ConversionCache& cache, bool single)
{
    // The resolvers passed in by the callers dereference variantData, so this test has to come
    // before any of them can run.
    if (!variantData)
        return;
    // The three CRS lookups are wrapped in a lambda because getConversionDetails calls it only for
    // a key it has not met yet. Later records with the same key cost no lookup.
    const PointConversionDetails& details =
        getConversionDetails(label, key, [&] { return std::array{resolve(1), resolve(2), resolve(3)}; }, cache, single);
    const Coordinates c = coordinatesOf(entity);
    checkPositionCoordinates(label, entity, details, c.a, c.b, c.c, single);
}

void Px11IntegrityChecker::checkP1PositionCoordinates(std::span<const Px11::P1_PositionRecord> entities)
{
    if (entities.empty())
        return;
    const auto& e = entities.front();
    // Each record kind passes its own cache. The key is a bare number and the stored error texts
    // already contain the label, so a shared cache would mix up the CRSs and labels of different
    // kinds.
    checkPositionEntity("P1 position coordinates: ", e, e.recordTypeNumber,
                        [&](int i) { return variantData->positionRecordTypeCRS(e.recordTypeNumber, i); },
                        p1Conversions, false);
}

void Px11IntegrityChecker::checkFirstReceiverCoordinates(std::span<const Px11::P1_ReceiverPositionRecord> entities)
{
    if (entities.empty())
        return;
    const auto& e = entities.front();
    checkPositionEntity("First receiver coordinates: ", e, e.recordTypeNumber,
                        [&](int i) { return variantData->receiverRecordTypeCRS(e.recordTypeNumber, i); },
                        r1Conversions, false);
}

void Px11IntegrityChecker::checkS1PositionCoordinates(
    std::span<const Px11::P1_FiredEnergySourcePositionRecord> entities)
{
    if (entities.empty())
        return;
    const auto& e = entities.front();
    checkPositionEntity("S1 position coordinates: ", e, e.recordTypeNumber,
                        [&](int i) { return variantData->positionRecordTypeCRS(e.recordTypeNumber, i); },
                        s1Conversions, false);
}

void Px11IntegrityChecker::checkM1PositionCoordinates(const Px11::P1_SurveyPerimeterPositions& e)
{
    // A perimeter has at most two CRSs here: index 3 yields reference 0 without asking
    // variantData. The cache key is the perimeter number, not a record type number.
    checkPositionEntity("M1 position coordinates: ", e, e.perimeterNumber,
                        [&](int i) { return i > 2 ? 0 : variantData->surveyPerimeterCRS(e.perimeterNumber, i); },
                        m1Conversions, false);
}

// The conversions are set up from each run's perimeter number (the
// positions after the first of a run find them as the last ones); a
// position's coordinates are taken (made again from its line, when the list
// is compact) only where a working database converts them.
void Px11IntegrityChecker::checkM1Coordinates(const std::vector<PerimeterRun>& runs)
{
    if (!variantData)
        return;
    const auto& positions = header->p1.surveyPerimeterPositions;
    for (const PerimeterRun& run : runs) {
        const std::int32_t perimeter = run.number;
        // This call comes before the workingDB test below because the first set-up may run
        // mapHeaderToEPSG. It also makes this perimeter the last one in the cache, so the
        // positions of the run skip the map lookup.
        getConversionDetails(
            "M1 position coordinates: ", perimeter,
            [&] {
                return std::array{variantData->surveyPerimeterCRS(perimeter, 1),
                                  variantData->surveyPerimeterCRS(perimeter, 2), 0};
            },
            m1Conversions, false);
        // A run is half-open: with first 4 and end 7, positions 4, 5 and 6 are checked. The
        // indexes refer to the same header list that checkM1Perimeters walked, so that list must
        // not change in between.
        for (std::size_t i = run.first; i < run.end; ++i) {
            if (workingDB)
                checkM1PositionCoordinates(positions[i]);
            // Leaves both loops, so only the first position of the first run is looked at, not the
            // first of every run.
            if (switches.checkFirstOnly)
                return;
        }
    }
}

void Px11IntegrityChecker::checkB6PositionCoordinates(std::span<const Px11::P6_BinNodePositionRecord> entities)
{
    if (entities.empty())
        return;
    const auto& e = entities.front();
    if (variantData) {
        // The two references are fetched before the call because the choice of single depends on
        // their types. That choice follows from the key alone, as the cache requires.
        const std::int32_t key = e.recordTypeNumber;
        const std::int32_t refA = variantData->positionRecordTypeCRS(key, 1);
        const std::int32_t refB = variantData->positionRecordTypeCRS(key, 2);
        // Map grid and bin grid: the bin grid converted to the map grid.
        const bool single = variantData->crsType(refA) == Px11::CRS_PROJECTED
            && variantData->crsType(refB) == Px11::CRS_ENGINEERING;
        checkPositionEntity("B6 position coordinates: ", e, key,
                            [&](int i) { return i == 1 ? refA : i == 2 ? refB : 0; }, b6Conversions, single);
    }
    // Stands outside the variantData test, so blank CRS A coordinates are reported even when no
    // conversion can be set up. Field 4 is the first coordinate, and the callee takes field 5 for
    // the second.
    checkMandatoryCoordinates(e, 4, "CRS A", e.crsACoordinate1, e.crsACoordinate2);
}

void Px11IntegrityChecker::checkM6PositionCoordinates(std::span<const Px11::P6_SurveyPerimeterPositions> entities)
{
    if (entities.empty())
        return;
    const auto& e = entities.front();
    checkPositionEntity("M6 position coordinates: ", e, e.perimeterNumber,
                        [&](int i) { return i > 2 ? 0 : variantData->surveyPerimeterCRS(e.perimeterNumber, i); },
                        m6Conversions, false);
}

// Hands the receiver position to x1Check, which checkX1AgainstReceivers consults later. The R1
// records therefore have to be noted before the X1 records that refer to them.
void Px11IntegrityChecker::noteReceiverPosition(std::span<const Px11::P1_ReceiverPositionRecord> entities)
{
    if (!entities.empty() && switches.checkX1Relations)
        x1Check.addReceiverPosition(entities.front());
}

void Px11IntegrityChecker::noteSourcePosition(std::span<const Px11::P1_FiredEnergySourcePositionRecord> entities)
{
    if (!entities.empty() && switches.checkX1Relations)
        x1Check.addSourcePosition(entities.front());
}

void Px11IntegrityChecker::checkX1AgainstReceivers(std::span<const Px11::P1_ReceiverRelationRecord> entities)
{
    if (entities.empty() || !switches.checkX1Relations)
        return;
    std::vector<std::string> messages;
    // The messages are used only when the check returns false. Each becomes an error of its own on
    // the same record.
    if (!x1Check.checkAgainstReceivers(entities.front(), messages))
        for (const std::string& message : messages)
            errorHandler.addError(message, entities.front());
}

void Px11IntegrityChecker::checkX1AgainstSources(std::span<const Px11::P1_SourceRelationRecord> entities)
{
    if (entities.empty() || !switches.checkX1Relations)
        return;
    std::vector<std::string> messages;
    if (!x1Check.checkAgainstSources(entities.front(), messages))
        for (const std::string& message : messages)
            errorHandler.addError(message, entities.front());
}

// Set-up -------------------------------------------------------------------

template <class Resolve>
const Px11IntegrityChecker::PointConversionDetails& Px11IntegrityChecker::getConversionDetails(
    std::string_view label, std::int32_t key, Resolve resolve, ConversionCache& cache, bool single)
{
    // Consecutive records mostly share a key, so the last result is tried before the map. Testing
    // the pointer first means lastKey need not hold a meaningful value before the first call.
    if (cache.last && cache.lastKey == key)
        return *cache.last;
    auto found = cache.byKey.find(key);
    // The result is stored whether or not the set-up succeeded, so a key with a faulty CRS is not
    // set up again; its error texts are kept in the details. The flag single is not part of the
    // key, so within one cache a key must be passed with the same flag every time.
    if (found == cache.byKey.end()) {
        const std::array<std::int32_t, 3> refs = resolve();
        PointConversionDetails details;
        setUpConversions(label, refs[0], refs[1], refs[2], details, single);
        found = cache.byKey.emplace(key, std::move(details)).first;
    }
    cache.lastKey = key;
    // Points into byKey, and callers hold the returned reference too. Both rely on the container
    // leaving its elements in place when others are added, and on entries not being erased while
    // last is in use.
    cache.last = &found->second;
    return found->second;
}

void Px11IntegrityChecker::setUpConversions(std::string_view label, std::int32_t refA, std::int32_t refB,
                                            std::int32_t refC, PointConversionDetails& d, bool single)
{
    if (!epsgMappingDone)
        mapHeaderToEPSG();
    // Returning here leaves the details without CRSs, operations or errors, and that empty result
    // is cached like any other.
    if (!workingDB || !mapper)
        return;
    const RefCodeMap refCodes = mapper->getRefCodeMap();
    const auto crsOf = [&](std::int32_t ref) -> const EPSG::CoordRefSys* {
        const auto it = refCodes.find(ref);
        // A reference that is not mapped and one mapped to code 0 both give a null CRS; the
        // database is asked only for a real code.
        return it == refCodes.end() || it->second == 0 ? nullptr : workingDB->coordRefSysDAO().getByCode(it->second);
    };
    d.crsA = crsOf(refA);
    d.crsB = crsOf(refB);
    d.crsC = crsOf(refC);
    d.shapeA = crsShape(d.crsA);
    d.shapeB = crsShape(d.crsB);
    d.shapeC = crsShape(d.crsC);
    std::vector<EPSG::CoordOp*> candidates;
    workingDB->coordOpDAO().getAll(candidates);
    const auto operation = [&](const EPSG::CoordRefSys* source, const EPSG::CoordRefSys* target,
                               std::string& error) { return getOperation(candidates, source, target, label, error); };
    // Sets up a conversion whose target is CRS A. If A is undefined the reason goes into errorA,
    // which checkPositionCoordinates tests first and which stops the checks of the record.
    const auto intoA = [&](const EPSG::CoordRefSys* source, EPSG::CustomConcatenatedOperation*& op) {
        if (d.crsA)
            op = operation(source, d.crsA, d.errorA);
        else
            d.errorA = std::string(label) + NO_CRS_A;
    };
    // The CRSs have to be filled in before this call, and the switch below depends on its result.
    // checkPositionCoordinates reads the same d.source, so its cases must match the operations
    // made here.
    d.source = chooseSourceCRS(d);
    // In single mode only B to A is made and d.source plays no part, whatever the ranking chose.
    if (single) {
        if (d.crsB)
            intoA(d.crsB, d.opBA);
        return;
    }
    // Conversions run only from the source to the other CRSs, never between two targets. With A, B
    // and C defined and source 1, opBA and opBC are made and the remaining operations stay unset.
    switch (d.source) {
    case 0:
        if (d.crsB)
            d.opAB = operation(d.crsA, d.crsB, d.errorB);
        if (d.crsC)
            d.opAC = operation(d.crsA, d.crsC, d.errorC);
        break;
    case 1:
        intoA(d.crsB, d.opBA);
        if (d.crsC)
            d.opBC = operation(d.crsB, d.crsC, d.errorC);
        break;
    default:
        intoA(d.crsC, d.opCA);
        if (d.crsB)
            d.opCB = operation(d.crsC, d.crsB, d.errorB);
        break;
    }
}

// A missing CRS is never chosen: it could check nothing.
int Px11IntegrityChecker::chooseSourceCRS(const PointConversionDetails& d) const
{
    // Without ranking CRS A is the source, even if it is undefined.
    if (!switches.rankPositionBaseCRS)
        return 0;
    const EPSG::CoordRefSys* crs[3] = {d.crsA, d.crsB, d.crsC};
    int best = -1;
    for (int i = 0; i < 3; ++i) {
        if (!crs[i])
            continue;
        // The current best gives way only when it does not rank at least as high as the next CRS,
        // so a tie keeps the earlier letter. With only B and C defined, B is taken first and C
        // replaces it only by ranking above it.
        if (best < 0 || !ranksAtLeast(crs[best], crs[i]))
            best = i;
    }
    return best < 0 ? 0 : best;
}

EPSG::CustomConcatenatedOperation* Px11IntegrityChecker::getOperation(const std::vector<EPSG::CoordOp*>& candidates,
                                                                      const EPSG::CoordRefSys* source,
                                                                      const EPSG::CoordRefSys* target,
                                                                      std::string_view label, std::string& error)
{
    EPSG::CustomConcatenatedOperation* found = nullptr;
    if (source && target) {
        // Operations are shared by all record kinds and matched by the codes of source and target.
        // The direction matters: A to B and B to A are two entries.
        for (const auto& op : operations)
            if (op->getSourceCRS() && op->getTargetCRS() && op->getSourceCRS()->getCode() == source->getCode()
                && op->getTargetCRS()->getCode() == target->getCode()) {
                found = op.get();
                break;
            }
        if (!found) {
            // The list owns the operations through unique_ptr, so the raw pointers kept in the
            // conversion details stay valid when the vector grows. Removing entries would leave
            // those pointers dangling.
            operations.push_back(std::make_unique<EPSG::CustomConcatenatedOperation>(
                candidates, source, target, workingDB->dataFolder(), false));
            found = operations.back().get();
        }
    }
    // An operation with an error is still returned, together with the text. The non-null pointer
    // is what lets checkConversionPair get as far as reporting it.
    if (!found || found->hasError())
        error = std::string(label) + "error in conversion: "
            + (found && !found->errorText().empty() ? found->errorText()
                                                     : std::string("unable to create custom concatenated op"))
            + "\n    from: \"" + crsName(source) + "\"\n    to:   \"" + crsName(target) + "\"";
    return found;
}

// Checks -------------------------------------------------------------------

void Px11IntegrityChecker::checkPositionCoordinates(std::string_view label, const Px11::Px11Entity& entity,
                                                    const PointConversionDetails& d, const double (&a)[3],
                                                    const double (&b)[3], const double (&c)[3], bool single)
{
    if (!epsgMappingDone)
        mapHeaderToEPSG();
    if (!workingDB)
        return;
    // errorA belongs to the cached set-up, so it is reported again for every record checked with
    // this key.
    if (!d.errorA.empty()) {
        errorHandler.addError(d.errorA, entity);
        return;
    }
    // CRS A takes part in every case as source or as target, so its first two coordinates are
    // needed whichever source was chosen. The third may be missing.
    if (a[0] == NO_VALUE || a[1] == NO_VALUE) {
        errorHandler.addError(std::string(label) + MISSING_COORDINATES, entity);
        return;
    }
    const auto pair = [&](const CrsShape& source, const CrsShape& target, const char* from, const char* to,
                          EPSG::CustomConcatenatedOperation* op, const std::string& error, const double (&s)[3],
                          const double (&t)[3]) {
        checkConversionPair(label, entity, source, target, from, to, op, error, s, t);
    };
    // Mirrors the single branch of setUpConversions, where opBA is the only operation made.
    if (single) {
        pair(d.shapeB, d.shapeA, "B", "A", d.opBA, d.errorA, b, a);
        return;
    }
    switch (d.source) {
    case 0:
        // No test of crsB is needed here: without it there is no operation, and
        // checkConversionPair returns silently.
        pair(d.shapeA, d.shapeB, "A", "B", d.opAB, d.errorB, a, b);
        if (d.crsC)
            pair(d.shapeA, d.shapeC, "A", "C", d.opAC, d.errorC, a, c);
        break;
    case 1:
        pair(d.shapeB, d.shapeA, "B", "A", d.opBA, d.errorA, b, a);
        if (d.crsC)
            pair(d.shapeB, d.shapeC, "B", "C", d.opBC, d.errorC, b, c);
        break;
    default:
        pair(d.shapeC, d.shapeA, "C", "A", d.opCA, d.errorA, c, a);
        pair(d.shapeC, d.shapeB, "C", "B", d.opCB, d.errorB, c, b);
        break;
    }
}

// File order and degrees to the engine's order and radians.
void Px11IntegrityChecker::toEngineOrder(const CrsShape& shape, double& c1, double& c2)
{
    // Both values get the same factor, so only the swap changes their places. A shape that is
    // swapped and in degrees turns 60, 5 into 5, 60 and then into about 0.0873, 1.0472. The third
    // coordinate is not passed in and keeps its unit.
    if (shape.swapped)
        std::swap(c1, c2);
    if (shape.degrees) {
        c1 *= DEG_TO_RAD;
        c2 *= DEG_TO_RAD;
    }
}

// Only a set-up error is repeated on later records; a conversion that
// failed for one point is tried afresh for the next (comparePoint
// clears the operation's error first).
void Px11IntegrityChecker::checkConversionPair(std::string_view label, const Px11::Px11Entity& entity,
                                               const CrsShape& source, const CrsShape& target,
                                               const char* sourceLetter, const char* targetLetter,
                                               EPSG::CustomConcatenatedOperation* operation,
                                               const std::string& error, const double (&s)[3], const double (&t)[3])
{
    // A pair that was not set up is no finding, so it is passed over without a message.
    if (!operation || !source.crs || !target.crs)
        return;
    // Made for a finding only: most points have none.
    const auto addError = [&](const std::string& text) {
        errorHandler.addError(std::string(label) + " Checking CRS " + sourceLetter + " to CRS " + targetLetter + ": "
                                  + text,
                              entity);
    };
    if (!error.empty()) {
        addError(error);
        return;
    }
    if (s[0] == NO_VALUE || s[1] == NO_VALUE) {
        addError(MISSING_COORDINATES);
        return;
    }
    // The arrays are copies, since s and t are reused for the next pair of the same record and
    // must keep file order and units. The third value goes along as read, even when it is
    // NO_VALUE.
    std::array<double, 3> from = {s[0], s[1], s[2]};
    toEngineOrder(source, from[0], from[1]);
    std::array<double, 3> to = {t[0], t[1], t[2]};
    toEngineOrder(target, to[0], to[1]);
    std::string text;
    // The operation may be shared with other record kinds, so an error left on it can come from a
    // point of a quite different record.
    operation->clearError();
    if (!comparePoint(operation, source, from, target, to, text))
        addError(text);
}

}  // namespace Domain
