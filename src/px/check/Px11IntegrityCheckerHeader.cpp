// The header checks of values, counts and mandatory records.

#include "px/check/Px11IntegrityChecker.h"

#include "px/header/Px11HeaderRecords.h"
#include "px/values/Px11RecordDefinitions.h"

#include <set>
#include <string>

namespace Domain {

namespace {

// Record kinds named by these checks.
constexpr std::int32_t KIND_IOGP = 1;
constexpr std::int32_t KIND_OGP = 2;
constexpr std::int32_t KIND_UNITS = 17;
constexpr std::int32_t KIND_TRS = 19;
constexpr std::int32_t KIND_TIME_EXAMPLES = 20;
constexpr std::int32_t KIND_CRS = 21;
constexpr std::int32_t KIND_PROJECTION = 32;
constexpr std::int32_t KIND_TRANSFORMATION = 37;
constexpr std::int32_t KIND_PRODUCTION_SYSTEMS = 46;
constexpr std::int32_t KIND_RECEIVER_TYPES = 50;
constexpr std::int32_t KIND_OBJECTS = 52;
constexpr std::int32_t KIND_BIN_GRID_ATTRIBUTES = 161;

// Rows of the mandatory record table after the file identification.
constexpr std::int32_t kCommonMandatory[] = {7, 8, 9, 10, 11, 12, 13, 16, 17, 18, 21, 23, 35, 36, 43, 45};
constexpr std::int32_t kP6CommonMandatory[] = {7, 9, 10, 16, 17, 18, 21, 23, 35, 36, 43};
constexpr std::int32_t kP1Mandatory[] = {55, 56};
constexpr std::int32_t kP6Mandatory[] = {156, 157};

std::size_t listSize(const Px11Header& model, std::int32_t kind)
{
    std::size_t n = 0;
    auto visit = [&](std::int32_t k, const auto& list) {
        if (k == kind)
            n = list.size();
    };
    auto& m = const_cast<Px11Header&>(model);
    if (kind <= 53)
        m.hc.forEachList(visit);
    else if (kind <= 86)
        m.p1.forEachList(visit);
    else if (kind <= 154)
        m.p2.forEachList(visit);
    else
        m.p6.forEachList(visit);
    return n;
}

std::int32_t countOrZero(std::int32_t value)
{
    return value == Px11::PX11_INTEGER_NONE ? 0 : value;
}

bool isRevision20(std::int32_t revision)
{
    return revision != 0 && revision != 1;
}

}  // namespace

std::int32_t Px11IntegrityChecker::countRecords(std::int32_t kind) const
{
    return static_cast<std::int32_t>(listSize(*header, kind) + listSize(*invalidRecords, kind));
}

void Px11IntegrityChecker::checkGeographicExtent()
{
    for (const auto& extent : header->hc.geographicExtent) {
        const double w = extent.boundingBoxWesternmostLongitude;
        const double e = extent.boundingBoxEasternmostLongitude;
        const double s = extent.boundingBoxSouthernmostLatitude;
        const double n = extent.boundingBoxNorthernmostLatitude;
        if (e < -180.0 || e > 180.0)
            errorHandler.addError("Easternmost Longitude should be within +/- 180", extent);
        if (w < -180.0 || w > 180.0)
            errorHandler.addError("Westernmost Longitude should be within +/- 180", extent);
        const bool crossesAntimeridian = e < -160.0 && w > 160.0;
        if (!crossesAntimeridian && e < w)
            errorHandler.addError("Easternmost Longitude should be greater than Westernmost Longitude", extent);
        if (s < -90.0 || s > 90.0)
            errorHandler.addError("Southernmost Latitude should be within +/- 90", extent);
        if (n < -90.0 || n > 90.0)
            errorHandler.addError("Northernmost Latitude should be within +/- 90", extent);
        if (n < s)
            errorHandler.addError("Northernmost Longitude should be greater than Southernmost Longitude", extent);
    }
}

void Px11IntegrityChecker::checkUOMCodes()
{
    const auto& units = header->hc.unitsofMeasureDefinition;
    for (std::size_t a = 0; a < units.size(); ++a) {
        if (units[a].epsgUnitCode <= 0)
            continue;
        for (std::size_t b = a + 1; b < units.size(); ++b)
            if (units[b].epsgUnitCode == units[a].epsgUnitCode &&
                units[b].dataTypeReference == units[a].dataTypeReference)
                errorHandler.addError("UOM with EPSG code " + std::to_string(units[a].epsgUnitCode) +
                                          " already defined",
                                      units[b]);
    }
}

void Px11IntegrityChecker::checkTimeReferenceSystems()
{
    if (countRecords(KIND_TRS) < 2 || countRecords(KIND_TIME_EXAMPLES) != 0)
        return;
    const std::string message = "Mandatory record missing: " + recordLabel(KIND_TIME_EXAMPLES) +
        " (required if more than one TRS defined in \"HC,1,2,0: Time Reference System\")";
    if (!header->hc.timeReferenceSystem.empty())
        errorHandler.addError(message, header->hc.timeReferenceSystem.front());
    else
        errorHandler.addError(message, invalidRecords->hc.timeReferenceSystem.front());
}

void Px11IntegrityChecker::checkSummaryCount(std::int32_t fieldNumber, const std::string& fieldName,
                                             std::int32_t declared, std::int32_t found,
                                             const Px11::Px11Entity& summary, std::int32_t countedKind)
{
    declared = countOrZero(declared);
    if (declared == found)
        return;
    errorHandler.addError(fieldLabel(fieldNumber, fieldName, true) + " specifies " + std::to_string(declared) + " " +
                              recordLabel(countedKind) + " records but found " + std::to_string(found),
                          summary);
}

void Px11IntegrityChecker::checkSummaryCounts()
{
    if (!header->hc.referenceSystemsSummaryInformation.empty()) {
        const auto& s = header->hc.referenceSystemsSummaryInformation.front();
        checkSummaryCount(6, "Number of Units of Measure defined", s.numberOfUnitsOfMeasureDefined,
                          countRecords(KIND_UNITS), s, KIND_UNITS);
        checkSummaryCount(7, "Number of Time Reference Systems defined", s.numberOfTimeReferenceSystemsDefined,
                          countRecords(KIND_TRS), s, KIND_TRS);
        checkSummaryCount(8, "Number of Coordinate Reference Systems defined",
                          s.numberOfCoordinateReferenceSystemsDefined, countRecords(KIND_CRS), s, KIND_CRS);
        if (isRevision20(revision))
            checkSummaryCount(9, "Number of Coordinate Transformations defined", s.numberOfCoordinateOperationsDefined,
                              countRecords(KIND_TRANSFORMATION) + countRecords(KIND_PROJECTION), s,
                              KIND_TRANSFORMATION);
        else
            checkSummaryCount(9, "Number of Coordinate Operations defined", s.numberOfCoordinateOperationsDefined,
                              countRecords(KIND_TRANSFORMATION), s, KIND_TRANSFORMATION);
    }
    if (!header->hc.generalSurveyConfigurationInformation.empty()) {
        const auto& s = header->hc.generalSurveyConfigurationInformation.front();
        checkSummaryCount(6, "Number of Production Systems Defined", s.numberOfProductionSystemsDefined,
                          countRecords(KIND_PRODUCTION_SYSTEMS), s, KIND_PRODUCTION_SYSTEMS);
        checkSummaryCount(7, "Number of Receiver Types Defined", s.numberOfReceiverTypesDefined,
                          countRecords(KIND_RECEIVER_TYPES), s, KIND_RECEIVER_TYPES);
        checkSummaryCount(8, "Number of Positioning Objects Defined", s.numberOfPositioningObjectsDefined,
                          countRecords(KIND_OBJECTS), s, KIND_OBJECTS);
    }
}

void Px11IntegrityChecker::checkTowedObjectCounts()
{
    const auto& objects = header->hc.objectSummaryInformation;
    std::map<std::int32_t, std::int32_t> towed;
    for (const auto& object : objects)
        towed[object.objectReferenceNumber] = 0;
    for (const auto& object : objects)
        for (const std::int32_t tower : object.towedByObjectRefNumbers)
            ++towed[tower];
    for (const auto& object : objects) {
        const std::int32_t declared = countOrZero(object.numberOfObjectsTowedByThisObject);
        const std::int32_t found = towed[object.objectReferenceNumber];
        if (declared != found)
            errorHandler.addError(fieldLabel(17, "Number of Objects Towed by", true) + " specified as " +
                                      std::to_string(declared) + " but found " + std::to_string(found),
                                  object);
    }
}

// Mandatory records --------------------------------------------------------

void Px11IntegrityChecker::checkRecordPresent(std::int32_t kind)
{
    if (listSize(*header, kind) != 0 || listSize(*invalidRecords, kind) != 0)
        return;
    const Px11::Px11Entity blank(kind, {}, 0, 0, {});
    errorHandler.addError("Mandatory record missing: " + recordLabel(kind), blank);
}

void Px11IntegrityChecker::checkMandatoryRecords()
{
    switch (fileType) {
    case 1:
        checkMandatoryCommonRecords();
        checkMandatoryP1Records();
        break;
    case 2:
        checkMandatoryCommonRecords();
        break;
    case 6:
        checkMandatoryP6CommonRecords();
        checkMandatoryP6Records();
        break;
    default:
        break;
    }
}

void Px11IntegrityChecker::checkMandatoryCommonRecords()
{
    checkRecordPresent(isRevision20(revision) ? KIND_IOGP : KIND_OGP);
    for (const std::int32_t kind : kCommonMandatory)
        checkRecordPresent(kind);
}

void Px11IntegrityChecker::checkMandatoryP6CommonRecords()
{
    checkRecordPresent(isRevision20(revision) ? KIND_IOGP : KIND_OGP);
    for (const std::int32_t kind : kP6CommonMandatory)
        checkRecordPresent(kind);
}

void Px11IntegrityChecker::checkMandatoryP1Records()
{
    for (const std::int32_t kind : kP1Mandatory)
        checkRecordPresent(kind);
}

void Px11IntegrityChecker::checkMandatoryP6Records()
{
    for (const std::int32_t kind : kP6Mandatory)
        checkRecordPresent(kind);
    for (const auto& crs : header->hc.coordinateReferenceSystemDetails_ExplicitDefinition) {
        if (crs.crsTypeCode != 6)
            continue;
        std::set<std::int32_t> attributes;
        for (const auto& attribute : header->p6.binGridAttributes)
            if (attribute.crsNumber == crs.crsNumber)
                attributes.insert(attribute.uniqueAttributeNumber);
        if (attributes.size() < 6)
            errorHandler.addError("Mandatory record missing: " + recordLabel(KIND_BIN_GRID_ATTRIBUTES) +
                                      " (expected 6, found " + std::to_string(attributes.size()) + ")",
                                  crs);
    }
}

}  // namespace Domain
