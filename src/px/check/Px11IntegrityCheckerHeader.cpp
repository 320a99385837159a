// The header checks of values, counts and mandatory records.

#include "px/check/Px11IntegrityChecker.h"

#include "foundation/NumberFormat.h"
#include "foundation/NumericUtils.h"
#include "px/header/Px11HeaderRecords.h"
#include "px/values/Px11CodeTables.h"
#include "px/values/Px11RecordDefinitions.h"
#include "px/values/Px11Revision.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace Domain {

namespace {

// Rows of the mandatory record table after the file identification.
using K = Px11RecordKind;
constexpr Px11RecordKind kCommonMandatory[] = {K::HC010, K::HC020, K::HC030, K::HC040, K::HC050, K::HC060, K::HC070, K::HC100, K::HC110, K::HC111, K::HC130, K::HC140, K::HC160, K::HC161, K::HC190, K::HC200};
constexpr Px11RecordKind kP6CommonMandatory[] = {K::HC010, K::HC030, K::HC040, K::HC100, K::HC110, K::HC111, K::HC130, K::HC140, K::HC160, K::HC161, K::HC190};
constexpr Px11RecordKind kP1Mandatory[] = {K::H1000, K::H1010};
constexpr Px11RecordKind kP6Mandatory[] = {K::H6000, K::H6010};

std::size_t listSize(const Px11Header& model, Px11RecordKind recordKind)
{
    const std::int32_t kind = kindNumber(recordKind);
    std::size_t n = 0;
    auto visit = [&](std::int32_t k, const auto& list) {
        if (k == kind)
            n = list.size();
    };
    auto& m = const_cast<Px11Header&>(model);
    switch (recordFamily(kind)) {
    case 0: m.hc.forEachList(visit); break;
    case 1: m.p1.forEachList(visit); break;
    case 2: m.p2.forEachList(visit); break;
    case 6: m.p6.forEachList(visit); break;
    default: break;
    }
    return n;
}

std::int32_t countOrZero(std::int32_t value)
{
    return value == Px11::PX11_INTEGER_NONE ? 0 : value;
}

// The preplot attribute "Source Separation".
constexpr std::int32_t SOURCE_SEPARATION = 26;

// A length of one unit record in the file's units: its value in the base
// unit, that base unit's number (the unit's own when it is a base unit)
// and the base units one of it makes.
struct BaseLength {
    double value = 0.0;
    std::int32_t baseUnit = 0;
    double unitSize = 1.0;
};

const Px11::HC_UnitsofMeasureDefinition* unitRecord(const Px11HeaderRecordsHC& hc, std::int32_t number)
{
    for (const auto& unit : hc.unitsofMeasureDefinition)
        if (unit.unitNumber == number)
            return &unit;
    return nullptr;
}

// (A + B x) / (C + D x) of the unit; false when it does not convert.
bool inBaseUnit(const Px11::HC_UnitsofMeasureDefinition& unit, double x, BaseLength& length)
{
    if (unit.baseUnitNumber == Px11::PX11_INTEGER_NONE || unit.baseUnitNumber < 1) {
        length = {x, unit.unitNumber, 1.0};
        return true;
    }
    const auto factor = [](double f) { return f == Px11::PX11_DOUBLE_NONE ? 0.0 : f; };
    const double a = factor(unit.conversionFactorA), b = factor(unit.conversionFactorB);
    const double c = factor(unit.conversionFactorC), d = factor(unit.conversionFactorD);
    if (c + d * x == 0.0 || c + d == 0.0 || c == 0.0)
        return false;
    length = {(a + b * x) / (c + d * x), unit.baseUnitNumber, std::fabs((a + b) / (c + d) - a / c)};
    return std::isfinite(length.value);
}

}  // namespace

std::int32_t Px11IntegrityChecker::countRecords(Px11RecordKind kind) const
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
    if (countRecords(Px11RecordKind::HC120) < 2 || countRecords(Px11RecordKind::HC121) != 0)
        return;
    const std::string message = "Mandatory record missing: " + recordLabel(Px11RecordKind::HC121) +
        " (required if more than one TRS defined in \"HC,1,2,0: Time Reference System\")";
    if (!header->hc.timeReferenceSystem.empty())
        errorHandler.addError(message, header->hc.timeReferenceSystem.front());
    else
        errorHandler.addError(message, invalidRecords->hc.timeReferenceSystem.front());
}

void Px11IntegrityChecker::checkSummaryCount(std::int32_t fieldNumber, const std::string& fieldName,
                                             std::int32_t declared, std::int32_t found,
                                             const Px11::Px11Entity& summary, Px11RecordKind countedKind)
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
                          countRecords(Px11RecordKind::HC110), s, Px11RecordKind::HC110);
        checkSummaryCount(7, "Number of Time Reference Systems defined", s.numberOfTimeReferenceSystemsDefined,
                          countRecords(Px11RecordKind::HC120), s, Px11RecordKind::HC120);
        checkSummaryCount(8, "Number of Coordinate Reference Systems defined",
                          s.numberOfCoordinateReferenceSystemsDefined, countRecords(Px11RecordKind::HC130), s, Px11RecordKind::HC130);
        if (isRevision20(revision))
            checkSummaryCount(9, "Number of Coordinate Transformations defined", s.numberOfCoordinateOperationsDefined,
                              countRecords(Px11RecordKind::HC170) + countRecords(Px11RecordKind::HC150), s,
                              Px11RecordKind::HC170);
        else
            checkSummaryCount(9, "Number of Coordinate Operations defined", s.numberOfCoordinateOperationsDefined,
                              countRecords(Px11RecordKind::HC170), s, Px11RecordKind::HC170);
    }
    if (!header->hc.generalSurveyConfigurationInformation.empty()) {
        const auto& s = header->hc.generalSurveyConfigurationInformation.front();
        checkSummaryCount(6, "Number of Production Systems Defined", s.numberOfProductionSystemsDefined,
                          countRecords(Px11RecordKind::HC210), s, Px11RecordKind::HC210);
        checkSummaryCount(7, "Number of Receiver Types Defined", s.numberOfReceiverTypesDefined,
                          countRecords(Px11RecordKind::HC220), s, Px11RecordKind::HC220);
        checkSummaryCount(8, "Number of Positioning Objects Defined", s.numberOfPositioningObjectsDefined,
                          countRecords(Px11RecordKind::HC230), s, Px11RecordKind::HC230);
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

void Px11IntegrityChecker::checkSourceSeparation()
{
    const auto& hc = header->hc;
    if (hc.generalSurveyConfigurationInformation.empty())
        return;
    const Px11::HC_UnitsofMeasureDefinition* offsetUnit =
        unitRecord(hc, hc.generalSurveyConfigurationInformation.front().offsetModeUnitCode);
    BaseLength offsetUnitLength;
    if (!offsetUnit || !inBaseUnit(*offsetUnit, 1.0, offsetUnitLength))
        return;
    // The sources' across offsets in their base unit, by towing object:
    // offsets of different towing objects are from different points.
    std::map<std::int32_t, std::vector<double>> across;
    for (const auto& object : hc.objectSummaryInformation) {
        BaseLength offset;
        if (Px11::isSourceObjectType(object.objectTypeReferenceCode, revision) &&
            object.acrossOffset != Px11::PX11_DOUBLE_NONE && inBaseUnit(*offsetUnit, object.acrossOffset, offset))
            across[object.towedByObjectRefNumbers.empty() ? 0 : object.towedByObjectRefNumbers.front()].push_back(
                offset.value);
    }
    for (const auto& attribute : header->p1.n1PreplotRecordTypeAttributes) {
        if (attribute.attributeReferenceNumber != SOURCE_SEPARATION || !attribute.attributeValue.hasValue())
            continue;
        const Px11::HC_UnitsofMeasureDefinition* unit = unitRecord(hc, attribute.attributeUnits);
        BaseLength separation;
        if (!unit || !inBaseUnit(*unit, attribute.attributeValue.getValue(), separation) ||
            separation.baseUnit != offsetUnitLength.baseUnit)
            continue;
        // Both are written to six decimals at most, each in its own unit.
        const double tolerance = 2e-6 * std::max(offsetUnitLength.unitSize, separation.unitSize);
        double nearest = std::numeric_limits<double>::infinity();
        bool spread = false;
        for (const auto& [tower, offsets] : across)
            for (std::size_t i = 0; i < offsets.size(); ++i)
                for (std::size_t j = i + 1; j < offsets.size(); ++j) {
                    const double distance = std::fabs(offsets[i] - offsets[j]);
                    spread = spread || distance > tolerance;
                    if (std::fabs(distance - separation.value) < std::fabs(nearest - separation.value))
                        nearest = distance;
                }
        // Sources all at one across offset give no spacing to compare.
        if (!spread || std::fabs(nearest - separation.value) <= tolerance)
            continue;
        errorHandler.addError(
            "Source Separation " + std::string(attribute.attributeValue.getText()) + " " + unit->unitName +
                " is no distance between the Across Offsets of two sources, in " + offsetUnit->unitName +
                " as HC,2,0,0 gives them (the nearest is " +
                Utils::floatToStr(Utils::roundTo(nearest / separation.unitSize, 6)) + " " + unit->unitName + ")",
            attribute);
    }
}

// Mandatory records --------------------------------------------------------

void Px11IntegrityChecker::checkRecordPresent(Px11RecordKind kind)
{
    if (listSize(*header, kind) != 0 || listSize(*invalidRecords, kind) != 0)
        return;
    const Px11::Px11Entity blank(kindNumber(kind), {}, 0, 0, {});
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
    checkRecordPresent(isRevision20(revision) ? Px11RecordKind::IOGP : Px11RecordKind::OGP);
    for (const Px11RecordKind kind : kCommonMandatory)
        checkRecordPresent(kind);
}

void Px11IntegrityChecker::checkMandatoryP6CommonRecords()
{
    checkRecordPresent(isRevision20(revision) ? Px11RecordKind::IOGP : Px11RecordKind::OGP);
    for (const Px11RecordKind kind : kP6CommonMandatory)
        checkRecordPresent(kind);
}

void Px11IntegrityChecker::checkMandatoryP1Records()
{
    for (const Px11RecordKind kind : kP1Mandatory)
        checkRecordPresent(kind);
}

void Px11IntegrityChecker::checkMandatoryP6Records()
{
    for (const Px11RecordKind kind : kP6Mandatory)
        checkRecordPresent(kind);
    for (const auto& crs : header->hc.coordinateReferenceSystemDetails_ExplicitDefinition) {
        if (crs.crsTypeCode != Px11::CRS_ENGINEERING)
            continue;
        std::set<std::int32_t> attributes;
        for (const auto& attribute : header->p6.binGridAttributes)
            if (attribute.crsNumber == crs.crsNumber)
                attributes.insert(attribute.uniqueAttributeNumber);
        if (attributes.size() < 6)
            errorHandler.addError("Mandatory record missing: " + recordLabel(Px11RecordKind::H6300) +
                                      " (expected 6, found " + std::to_string(attributes.size()) + ")",
                                  crs);
    }
}

}  // namespace Domain
