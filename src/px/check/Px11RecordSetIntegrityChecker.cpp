/*
 * Checks that the records belonging to a CRS or a transformation are present in the right number.
 * expectedCountsFor() turns a CRS type and the format revision into a table of counts, and
 * checkCRSDetailRecordSets() compares that table with the records found; transformations follow
 * the same pattern with counts taken from their method. Records in header and invalidRecords are
 * counted together, and findings are attached to an anchor record that identifies the set.
 * checkCRSOperationSets() is a separate entry point that checkRecordSets() does not call.
 */
#include "px/check/Px11RecordSetIntegrityChecker.h"

#include "px/check/Px11IntegrityErrorHandler.h"
#include "px/header/Px11HeaderRecords.h"
#include "px/values/Px11CodeTables.h"
#include "px/values/Px11RecordDefinitions.h"
#include "px/values/Px11Revision.h"

#include <string>

namespace Domain {

namespace {



// The reference number of a record of a CRS or transformation set.
template <class Entity>
std::int32_t referenceNumber(const Entity& e)
{
    // Chosen at compile time by the members a record type has. compoundCRSNumber is tried first,
    // so a type that has it is counted by the compound CRS it belongs to; a type with none of the
    // three members does not compile.
    if constexpr (requires { e.compoundCRSNumber; })
        return e.compoundCRSNumber;
    else if constexpr (requires { e.coordinateTransformationNumber; })
        return e.coordinateTransformationNumber;
    else
        return e.crsNumber;
}

template <class Entity>
std::int32_t countWithNumber(const std::vector<Entity>& records, std::int32_t number)
{
    std::int32_t n = 0;
    for (const Entity& e : records)
        if (referenceNumber(e) == number)
            ++n;
    return n;
}
}  // namespace

// The three pointers are borrowed and must outlive the checker.
Px11RecordSetIntegrityChecker::Px11RecordSetIntegrityChecker(Px11IntegrityErrorHandler* errorHandler_,
                                                             std::int32_t revision_, const Px11Header* header_,
                                                             const Px11Header* invalidRecords_)
    : errorHandler(errorHandler_), revision(revision_), header(header_), invalidRecords(invalidRecords_)
{
    initMethodTables();
}

template <class Entity>
void Px11RecordSetIntegrityChecker::checkCRSRecordSet(const std::vector<Entity>& records,
                                                      const std::vector<Entity>& invalid, const Px11::Px11Entity& anchor,
                                                      std::int32_t number, std::int32_t expected, bool orFewer)
{
    // Records from both lists count, so one that is present but was put among the invalid ones is
    // not reported as missing too: none valid and one invalid meets an expected count of 1.
    const std::int32_t found = countWithNumber(records, number) + countWithNumber(invalid, number);
    // Taken from a default-constructed record because both lists may be empty, which is the very
    // case where a record is missing.
    const std::int32_t kind = Entity().recordKind;
    // With expected = 1, finding 0 passes under orFewer and fails without it; finding 2 fails
    // either way.
    if (orFewer ? found > expected : found != expected)
        errorHandler->addError("Record set incorrect: expected " + std::to_string(expected) +
                                   (orFewer ? " or fewer  " : " ") + recordLabel(kind) + " records but found " +
                                   std::to_string(found),
                               anchor);
}

// The numeric indices into e.count refer to the slots named by the enum in expectedCountsFor(), so
// the two must be changed together. A slot of 0 is checked like the others: a vertical CRS with an
// ellipsoid record gets "expected 0 ... found 1".
void Px11RecordSetIntegrityChecker::checkCRSDetailRecordSets(const Px11::Px11Entity& anchor, std::int32_t number,
                                                             const ExpectedCounts& e)
{
    const auto& h = header->hc;
    const auto& i = invalidRecords->hc;
    checkCRSRecordSet(h.compoundCRSHorizontalCRSIdentification, i.compoundCRSHorizontalCRSIdentification, anchor,
                      number, e.count[0], false);
    checkCRSRecordSet(h.compoundCRSVerticalCRSIdentification, i.compoundCRSVerticalCRSIdentification, anchor, number,
                      e.count[1], false);
    checkCRSRecordSet(h.baseCRSDetails, i.baseCRSDetails, anchor, number, e.count[2], false);
    checkCRSRecordSet(h.geodeticDatumDetails, i.geodeticDatumDetails, anchor, number, e.count[3], false);
    // The prime meridian goes with the geodetic datum.
    checkCRSRecordSet(h.primeMeridianDetails, i.primeMeridianDetails, anchor, number,
                      e.count[3], e.primeMeridianOrFewer);
    checkCRSRecordSet(h.ellipsoidDetails, i.ellipsoidDetails, anchor, number, e.count[5], false);
    checkCRSRecordSet(h.verticalDatumDetails, i.verticalDatumDetails, anchor, number, e.count[6], false);
    checkCRSRecordSet(h.engineeringDatumDetails, i.engineeringDatumDetails, anchor, number, e.count[7], false);
    checkCRSRecordSet(h.projectionConversionDetails, i.projectionConversionDetails, anchor, number, e.count[8],
                      false);
    checkCRSRecordSet(h.projectionConversionMethodDetails, i.projectionConversionMethodDetails, anchor, number,
                      e.count[9], false);
    checkCRSRecordSet(h.projectionConversionParameterDetails, i.projectionConversionParameterDetails, anchor,
                      number, e.count[10], false);
    checkCRSRecordSet(h.coordinateSystemDetails, i.coordinateSystemDetails, anchor, number, e.count[11], false);
    checkCRSRecordSet(h.coordinateAxisDetails, i.coordinateAxisDetails, anchor, number, e.count[12], false);
}

std::int32_t Px11RecordSetIntegrityChecker::checkParameterCount(std::int32_t methodCode, std::int32_t declared,
                                                               const Px11::Px11Entity& record)
{
    const std::int32_t required = requiredParameters(methodCode);
    if (declared != required)
        errorHandler->addError(
            std::to_string(declared) + " parameters declared but method requires " + std::to_string(required), record);
    // Returns what the method requires, not what the record declares, so the parameter records are
    // measured against the method. Method 9807 requires 5: a record declaring 4, followed by 4
    // parameter records, leads to two findings, one on the declaration and one on the record
    // count.
    return required;
}

// The first method record found for the CRS decides. Without one the result is 0, and parameter
// records that exist for the CRS are then reported as unexpected.
std::int32_t Px11RecordSetIntegrityChecker::checkProjectionParameterCount(std::int32_t crsNumber)
{
    for (const auto& method : header->hc.projectionConversionMethodDetails) {
        if (method.crsNumber != crsNumber)
            continue;
        // A method code of 0 leaves nothing to look up, so the declared number is not compared
        // either.
        if (method.epsgCoordinateOperationMethodCode == 0)
            return 0;
        return checkParameterCount(method.epsgCoordinateOperationMethodCode, method.numberOfParameters, method);
    }
    return 0;
}

// Fills in the slots a type needs and leaves the others alone, so e must arrive with zero counts.
// Returns false for a type without a rule, and the caller then skips the detail records of that
// CRS.
bool Px11RecordSetIntegrityChecker::expectedCountsFor(std::int32_t type, std::int32_t crsNumber, ExpectedCounts& e)
{
    enum { H = 0, V, BASE, DATUM, PM, ELLIPSOID, VDATUM, EDATUM, CONV, METHOD, PARMS, CS, AXES };
    auto& c = e.count;
    const bool revision20 = isRevision20(revision);
    // 2.0 adds the derived type and the dynamic types, which take the rules
    // of their static kin; a projected 3D CRS has three axes. In 1.x the
    // prime meridian is a maximum and a projected CRS has its datum too.
    std::int32_t rule = type;
    // Only rule is replaced; type keeps the code from the file because the number of axes below
    // still depends on it.
    if (revision20) {
        switch (type) {
        case Px11::CRS_DERIVED:
        case Px11::CRS_PROJECTED_3D: rule = Px11::CRS_PROJECTED; break;
        case Px11::CRS_DYNAMIC_GEOGRAPHIC_2D: rule = Px11::CRS_GEOGRAPHIC_2D; break;
        case Px11::CRS_DYNAMIC_GEOGRAPHIC_3D: rule = Px11::CRS_GEOGRAPHIC_3D; break;
        case Px11::CRS_DYNAMIC_GEOCENTRIC: rule = Px11::CRS_GEOCENTRIC; break;
        default: break;
        }
    }
    e.primeMeridianOrFewer = !revision20;
    switch (rule) {
    case Px11::CRS_PROJECTED:
        c[BASE] = c[CONV] = c[METHOD] = c[CS] = 1;
        if (!revision20)
            c[DATUM] = c[PM] = c[ELLIPSOID] = 1;
        // This call can add a finding of its own, which then precedes the record count findings of
        // the same CRS.
        c[PARMS] = checkProjectionParameterCount(crsNumber);
        // Tests type, as rule is the same for both kinds. A projected 3D CRS in 2.0 thus expects
        // one base CRS, one conversion, one method, one coordinate system and 3 axes, and no datum
        // records.
        c[AXES] = type == Px11::CRS_PROJECTED_3D ? 3 : 2;
        return true;
    case Px11::CRS_GEOGRAPHIC_2D:
    case Px11::CRS_GEOGRAPHIC_3D:
    case Px11::CRS_GEOCENTRIC:
        c[DATUM] = c[PM] = c[ELLIPSOID] = c[CS] = 1;
        // Here rule is the right one to test, so that a dynamic geographic 2D CRS also gets 2
        // axes.
        c[AXES] = rule == Px11::CRS_GEOGRAPHIC_2D ? 2 : 3;
        return true;
    case Px11::CRS_VERTICAL:
        c[VDATUM] = c[CS] = c[AXES] = 1;
        return true;
    case Px11::CRS_ENGINEERING:
        c[EDATUM] = c[CS] = 1;
        // The type does not fix the number of axes, so it comes from the coordinate system given
        // for this CRS.
        c[AXES] = header->hc.getCSDimension(crsNumber);
        return true;
    case Px11::CRS_COMPOUND:
        // A compound CRS consists of its two references; the remaining slots stay 0, so a datum or
        // coordinate system record under its number is a finding.
        c[H] = c[V] = 1;
        return true;
    default:
        return false;
    }
}

void Px11RecordSetIntegrityChecker::checkRecordSets()
{
    const auto& h = header->hc;
    std::map<std::int32_t, std::size_t> positions;
    // Goes from the identifications to the definitions and records the positions that the next
    // loop needs for its anchors.
    for (std::size_t p = 0; p < h.coordinateReferenceSystemImplicitIdentification.size(); ++p) {
        const auto& crs = h.coordinateReferenceSystemImplicitIdentification[p];
        // If a CRS number is identified twice, the later record becomes the anchor for the detail
        // findings, while each of them is checked here for its definition.
        positions[crs.crsNumber] = p;
        checkCRSRecordSet(h.coordinateReferenceSystemDetails_ExplicitDefinition,
                          invalidRecords->hc.coordinateReferenceSystemDetails_ExplicitDefinition, crs, crs.crsNumber,
                          1, false);
    }
    for (const auto& definition : h.coordinateReferenceSystemDetails_ExplicitDefinition) {
        // A definition without identification record is reported on itself.
        const auto found = positions.find(definition.crsNumber);
        // The cast gives both branches the common base type, so anchor refers to the record in the
        // header and no copy is made.
        const Px11::Px11Entity& anchor = found == positions.end()
            ? static_cast<const Px11::Px11Entity&>(definition)
            : h.coordinateReferenceSystemImplicitIdentification[found->second];
        // Created anew for each definition; counts left from the previous CRS would otherwise be
        // expected of this one.
        ExpectedCounts expected;
        if (expectedCountsFor(definition.crsTypeCode, definition.crsNumber, expected))
            checkCRSDetailRecordSets(anchor, definition.crsNumber, expected);
    }
    checkCompoundCRSNumbers();
    checkTransformationRecordSets();
}

// Looks at the component records directly, so it also covers those whose compound CRS has no
// definition.
void Px11RecordSetIntegrityChecker::checkCompoundCRSNumbers()
{
    for (const auto& r : header->hc.compoundCRSHorizontalCRSIdentification)
        if (r.horizontalCRSNumber == r.compoundCRSNumber)
            errorHandler->addError("Horizontal CRS Number should not be the same as the Compound CRS Number", r);
    for (const auto& r : header->hc.compoundCRSVerticalCRSIdentification)
        if (r.verticalCRSNumber == r.compoundCRSNumber)
            errorHandler->addError("Vertical CRS Number should not be the same as the Compound CRS Number", r);
}

// Transformation sets have no "or fewer" rule; the count must match exactly.
template <class Entity>
void Px11RecordSetIntegrityChecker::checkTransformationRecordSet(const std::vector<Entity>& records,
                                                                 const std::vector<Entity>& invalid,
                                                                 const Px11::Px11Entity& anchor, std::int32_t number,
                                                                 std::int32_t expected)
{
    checkCRSRecordSet(records, invalid, anchor, number, expected, false);
}

// Method records with code 0 are passed over, and the first one with a real code decides. 0 means
// that no such record exists or that the table has no parameters for its method.
std::int32_t Px11RecordSetIntegrityChecker::checkTransformationParameterCount(std::int32_t number)
{
    for (const auto& method : header->hc.coordinateTransformationMethodDetails) {
        if (method.coordinateTransformationNumber != number || method.coordinateOperationMethodCode == 0)
            continue;
        return checkParameterCount(method.coordinateOperationMethodCode, method.numberOfParameters, method);
    }
    return 0;
}

bool Px11RecordSetIntegrityChecker::usesParameterFiles(std::int32_t number) const
{
    for (const auto& method : header->hc.coordinateTransformationMethodDetails)
        if (method.coordinateTransformationNumber == number)
            return isParameterFileMethod(method.coordinateOperationMethodCode);
    return false;
}

void Px11RecordSetIntegrityChecker::checkTransformationRecordSets()
{
    const auto& h = header->hc;
    const auto& i = invalidRecords->hc;
    for (const auto& t : h.coordinateTransformationImplicitIdentification) {
        const std::int32_t number = t.coordinateTransformationNumber;
        checkTransformationRecordSet(h.coordinateTransformationName, i.coordinateTransformationName, t, number, 1);
        checkTransformationRecordSet(h.coordinateTransformationDetails, i.coordinateTransformationDetails, t, number,
                                     1);
        checkTransformationRecordSet(h.coordinateTransformationMethodDetails, i.coordinateTransformationMethodDetails,
                                     t, number, 1);
        // Adds the finding on the declared number, if there is one, before the parameter records
        // are counted.
        const std::int32_t n = checkTransformationParameterCount(number);
        if (n > 0) {
            // A method takes its parameters either as files or as values, and only the matching
            // kind is counted: 9615 expects 1 parameter file record, 9603 expects 3 parameter
            // records.
            if (usesParameterFiles(number))
                checkTransformationRecordSet(h.transformationParameterFileDetails,
                                             i.transformationParameterFileDetails, t, number, n);
            else
                checkTransformationRecordSet(h.transformationParameterDetails, i.transformationParameterDetails, t,
                                             number, n);
        } else {
            // With no parameters required, neither kind may occur, so both are checked against 0.
            checkTransformationRecordSet(h.transformationParameterFileDetails, i.transformationParameterFileDetails,
                                         t, number, 0);
            checkTransformationRecordSet(h.transformationParameterDetails, i.transformationParameterDetails, t,
                                         number, 0);
        }
    }
    // Runs over the detail records themselves, so a transformation without an identification
    // record is covered too.
    for (const auto& d : h.coordinateTransformationDetails)
        if (d.sourceCRSNumber == d.targetCRSNumber)
            errorHandler->addError("Source CRS Number should not be the same as the Target CRS Number", d);
}

// Two or more geographic CRSs call for at least one transformation. One geographic CRS gives no
// finding; two without a transformation give a single finding, attached to the first of them.
void Px11RecordSetIntegrityChecker::checkCRSOperationSets()
{
    const Px11::Px11Entity* firstGeographic = nullptr;
    std::int32_t geographic = 0;
    for (const auto& d : header->hc.coordinateReferenceSystemDetails_ExplicitDefinition)
        if (d.crsTypeCode == Px11::CRS_GEOGRAPHIC_2D || d.crsTypeCode == Px11::CRS_GEOGRAPHIC_3D) {
            if (!firstGeographic)
                firstGeographic = &d;
            ++geographic;
        }
    if (geographic < 2)
        return;
    // An identification among the invalid records is enough, since the record is then present and
    // not missing.
    if (!header->hc.coordinateTransformationImplicitIdentification.empty() ||
        !invalidRecords->hc.coordinateTransformationImplicitIdentification.empty())
        return;
    // firstGeographic cannot be null here, because a count of at least 2 means the loop has set
    // it.
    errorHandler->addError("Mandatory record missing: " + recordLabel(Px11RecordKind::HC170) +
                               " (required if more than one geographic CRS defined in \"HC,1,3,0: Coordinate "
                               "Reference System Implicit Identification\")",
                           *firstGeographic);
}

}  // namespace Domain
