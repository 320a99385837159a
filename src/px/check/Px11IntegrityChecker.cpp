/*
 * Runs the header checks of one file in a fixed order, and copies dataset versions onto the
 * records before any check looks at them. The checks report into one shared error handler, so
 * findings collect in the order the checks run. Most steps depend on a switch, while version
 * stamping, the geographic extent and the unit codes run regardless. The versions come from the
 * identification records, are gathered by number, and are then written to the detail records that
 * carry the same number.
 */
#include "px/check/Px11IntegrityChecker.h"

#include "epsgdb/EPSG_DB.h"
#include "px/mapping/Px11ToEPSGMapper.h"
#include "geodesy/conversion/CustomConcatenatedOperation.h"
#include "px/check/Px11RecordSetIntegrityChecker.h"
#include "px/check/UnitDictionaries.h"
#include "px/header/Px11HeaderRecords.h"

namespace Domain {

// The header must not be null, as its common part is addressed here. The unit checker keeps
// working with this object's error handler, which is declared before it in the class and so is
// built first and destroyed last.
Px11IntegrityChecker::Px11IntegrityChecker(std::int32_t fileType_, std::int32_t revision_,
                                           Px11CheckSwitches switches_, Px11Header* header_,
                                           const Px11Header* invalidRecords_, PxRecordsVariantData* variantData_,
                                           std::string databasesFolder_)
    : fileType(fileType_),
      revision(revision_),
      switches(switches_),
      header(header_),
      invalidRecords(invalidRecords_),
      variantData(variantData_),
      databasesFolder(std::move(databasesFolder_)),
      uomChecker(&header_->hc, &errorHandler, switches_.checkReverseUnitConversions)
{
}

// Defined here and not in the header because the owning pointers need the full types of the
// databases, the mapper and the operations, which the header only declares.
Px11IntegrityChecker::~Px11IntegrityChecker()
{
    // The operations and the mapper point into the databases' caches.
    operations.clear();
    mapper.reset();
    workingDB.reset();
    referenceDB.reset();
}

// The trailing blank lets a caller append the rest of the message directly: number 5, name "Unit"
// and capital give: Field 5 "Unit" and a blank.
std::string Px11IntegrityChecker::fieldLabel(std::int32_t fieldNumber, const std::string& fieldName, bool capital)
{
    return std::string(capital ? "Field " : "field ") + std::to_string(fieldNumber) + " \"" + fieldName + "\" ";
}

void Px11IntegrityChecker::checkHeader()
{
    collectCRSs();
    checkGeographicExtent();
    checkUOMCodes();
    if (switches.checkMandatoryRecords)
        checkMandatoryRecords();
    if (switches.checkTimeReferenceSystems)
        checkTimeReferenceSystems();
    if (switches.checkDefinedCounts)
        checkSummaryCounts();
    if (switches.checkCRSRecordSets) {
        // A local checker is enough: its findings go to the shared error handler and outlast it.
        Px11RecordSetIntegrityChecker recordSets(&errorHandler, revision, header, invalidRecords);
        recordSets.checkRecordSets();
    }
    if (switches.checkTransformationPresence) {
        // Built separately from the one above, so either switch works without the other.
        Px11RecordSetIntegrityChecker operationSets(&errorHandler, revision, header, invalidRecords);
        operationSets.checkCRSOperationSets();
    }
    if (switches.checkTowedObjectCounts)
        checkTowedObjectCounts();
    if (switches.checkUnits) {
        uomChecker.checkUnits();
        checkSourceSeparation();
    }
    if (switches.checkExampleTimeConversions)
        checkExampleTimeConversions();
    if (switches.checkUnitSources)
        checkUnitSources();
    if (switches.checkGeodetics)
        checkGeodetics();
    if (switches.checkM1Perimeters) {
        // The perimeter check runs first, as its runs are the input of the coordinate check.
        checkM1Coordinates(checkM1Perimeters());
    }
    if (switches.checkM6Perimeters)
        checkM6Perimeters();
}

// Dataset versions -----------------------------------------------------

template <class Entity>
void Px11IntegrityChecker::stampDatasetVersions(std::vector<Entity>& records,
                                                const std::map<std::int32_t, std::string>& versions)
{
    for (Entity& record : records) {
        std::int32_t number = 0;
        // The order of these tests matters: a record with both a compound CRS number and a CRS
        // number is stamped by its compound number. The choice is made at compile time for each
        // record type.
        if constexpr (requires { record.compoundCRSNumber; })
            number = record.compoundCRSNumber;
        else if constexpr (requires { record.coordinateTransformationNumber; })
            number = record.coordinateTransformationNumber;
        else
            number = record.crsNumber;
        const auto it = versions.find(number);
        // A number without an identification record gets an empty version, which replaces whatever
        // the record held.
        record.setEPSGVersion(it == versions.end() ? std::string() : it->second);
    }
}

void Px11IntegrityChecker::collectCRSs()
{
    auto& h = header->hc;
    std::map<std::int32_t, std::string> unitVersions;
    std::map<std::int32_t, std::string> crsVersions;
    std::map<std::int32_t, std::string> transformationVersions;
    // If a number occurs twice, the later record wins: versions "A" then "B" for unit 3 stamp "B"
    // on both.
    for (const auto& unit : h.unitsofMeasureDefinition)
        unitVersions[unit.unitNumber] = unit.sourceVersionDetails;
    for (const auto& crs : h.coordinateReferenceSystemImplicitIdentification)
        crsVersions[crs.crsNumber] = crs.versionOfEPSGCompliantDatabaseReferenced;
    for (const auto& t : h.coordinateTransformationImplicitIdentification)
        transformationVersions[t.coordinateTransformationNumber] = t.versionOfEPSGCompliantDatabaseReferenced;

    // The loop above entered each of these unit numbers, so this look-up adds no entry.
    for (auto& unit : h.unitsofMeasureDefinition)
        unit.setEPSGVersion(unitVersions[unit.unitNumber]);

    stampDatasetVersions(h.coordinateReferenceSystemImplicitIdentification, crsVersions);
    stampDatasetVersions(h.coordinateReferenceSystemDetails_ExplicitDefinition, crsVersions);
    stampDatasetVersions(h.compoundCRSHorizontalCRSIdentification, crsVersions);
    stampDatasetVersions(h.compoundCRSVerticalCRSIdentification, crsVersions);
    stampDatasetVersions(h.baseCRSDetails, crsVersions);
    stampDatasetVersions(h.geodeticDatumDetails, crsVersions);
    stampDatasetVersions(h.primeMeridianDetails, crsVersions);
    stampDatasetVersions(h.ellipsoidDetails, crsVersions);
    stampDatasetVersions(h.verticalDatumDetails, crsVersions);
    stampDatasetVersions(h.engineeringDatumDetails, crsVersions);
    stampDatasetVersions(h.projectionConversionDetails, crsVersions);
    stampDatasetVersions(h.projectionConversionMethodDetails, crsVersions);
    stampDatasetVersions(h.projectionConversionParameterDetails, crsVersions);
    stampDatasetVersions(h.coordinateSystemDetails, crsVersions);
    stampDatasetVersions(h.coordinateAxisDetails, crsVersions);

    // Transformations have a map of their own because their numbers may coincide with CRS numbers:
    // CRS 1 and transformation 1 keep separate versions.
    stampDatasetVersions(h.coordinateTransformationImplicitIdentification, transformationVersions);
    stampDatasetVersions(h.coordinateTransformationName, transformationVersions);
    stampDatasetVersions(h.coordinateTransformationDetails, transformationVersions);
    stampDatasetVersions(h.coordinateTransformationMethodDetails, transformationVersions);
    stampDatasetVersions(h.transformationParameterFileDetails, transformationVersions);
    stampDatasetVersions(h.transformationParameterDetails, transformationVersions);
}

}  // namespace Domain
