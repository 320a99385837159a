#pragma once

// The integrity checks of one P1/11, P2/11 or P6/11 file. The reader makes
// one checker per file and runs checkHeader once, when the header is
// complete: dataset versions of the geodetic records, geographic extent,
// unit codes, mandatory records, time reference systems, declared counts,
// CRS and transformation record sets, towed objects, example unit and time
// conversions and unit sources, in that order, each behind its switch
// (Px11CheckSwitches). After each call the reader copies the findings
// (getErrors) and clears them. Each finding is one entry tied to its
// record, or a general one. Nothing is thrown for bad input and nothing in
// the header is changed but the records' dataset version texts.
//
// The header models and the variant registry belong to the reader and
// outlive the checker. One thread at a time.

#include "px/check/Px11IntegrityChecker_UOM.h"
#include "px/check/Px11IntegrityErrorHandler.h"
#include "px/header/Px11ReaderDefinitions.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Domain {

class Px11Header;
class PxRecordsVariantData;
class UnitDictionaries;

namespace Px11 {
class Px11Entity;
class HC_UnitsofMeasureDefinition;
}

class Px11IntegrityChecker {
public:
    Px11IntegrityChecker(std::int32_t fileType, std::int32_t revision, Px11CheckSwitches switches,
                         Px11Header* header, const Px11Header* invalidRecords,
                         PxRecordsVariantData* variantData, std::string databasesFolder);
    ~Px11IntegrityChecker();
    Px11IntegrityChecker(const Px11IntegrityChecker&) = delete;
    Px11IntegrityChecker& operator=(const Px11IntegrityChecker&) = delete;

    void checkHeader();

    bool hasErrors() const { return errorHandler.hasErrors(); }
    const std::vector<PxRecordErrors>& getErrors() const { return errorHandler.getErrors(); }
    void clearErrors() { errorHandler.clearErrors(); }

    std::string getReferenceDatasetVersion() const;
    std::string getAcceptedDatasetVersionsText() const;
    std::vector<CRS_Summary> getCRSSummaries() const;

    // "Field " (or "field ") + number + " \"" + name + "\" ".
    static std::string fieldLabel(std::int32_t fieldNumber, const std::string& fieldName, bool capital);

private:
    // Dataset versions and summary --------------------------------------
    void collectCRSs();
    template <class Entity>
    static void stampDatasetVersions(std::vector<Entity>& records, const std::map<std::int32_t, std::string>& versions);

    // Header values and counts ------------------------------------------
    void checkGeographicExtent();
    void checkUOMCodes();
    void checkTimeReferenceSystems();
    void checkSummaryCounts();
    void checkSummaryCount(std::int32_t fieldNumber, const std::string& fieldName, std::int32_t declared,
                           std::int32_t found, const Px11::Px11Entity& summary, std::int32_t countedKind);
    void checkTowedObjectCounts();
    std::int32_t countRecords(std::int32_t kind) const;

    // Mandatory records --------------------------------------------------
    void checkMandatoryRecords();
    void checkMandatoryCommonRecords();
    void checkMandatoryP6CommonRecords();
    void checkMandatoryP1Records();
    void checkMandatoryP6Records();
    void checkRecordPresent(std::int32_t kind);

    // Time and units -----------------------------------------------------
    void checkExampleTimeConversions();
    void checkUnitSources();
    void checkPOSCUnitSource(const Px11::HC_UnitsofMeasureDefinition& unit);
    void checkEnergisticsUnitSource(const Px11::HC_UnitsofMeasureDefinition& unit);
    // The dictionaries, read on first need; a refused file is reported once.
    const UnitDictionaries& unitDictionaries();

    // Geodetic checks ----------------------------------------------------
    void checkGeodetics();
    void mapHeaderToEPSG();

    std::int32_t fileType;
    std::int32_t revision;
    Px11CheckSwitches switches;
    Px11Header* header;  // dataset version texts are stamped on its records
    const Px11Header* invalidRecords;
    PxRecordsVariantData* variantData;
    std::string databasesFolder;
    Px11IntegrityErrorHandler errorHandler;
    Px11IntegrityChecker_UOM uomChecker;
    bool epsgMappingDone = false;
    std::shared_ptr<const UnitDictionaries> dictionaries;
    bool dictionaryErrorsReported = false;
};

}  // namespace Domain
