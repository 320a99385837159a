#pragma once

// The integrity checks of one P1/11, P2/11 or P6/11 file. The reader makes
// one checker per file and runs checkHeader once, when the header is
// complete: dataset versions of the geodetic records, geographic extent,
// unit codes, mandatory records, time reference systems, declared counts,
// CRS and transformation record sets, towed objects, example unit and time
// conversions and unit sources, in that order, each behind its switch
// (Px11CheckSwitches), then the geodetic checks: the header's geodetic
// records mapped into an in-memory working EPSG database and compared with
// the reference database of the databases folder (Px11ToEPSGMapper), the
// example point conversions recomputed by the program's engine, the bin
// grid, WGS 84, deprecated entities and EPSG consistency. After each call
// the reader copies the findings (getErrors) and clears them. Each finding
// is one entry tied to its record, or a general one. Nothing is thrown for
// bad input and nothing in the header is changed but the records' dataset
// version texts.
//
// The header models and the variant registry belong to the reader and
// outlive the checker. The two databases, the mapper and the operations
// built on them live as long as the checker; the operations and the mapper
// go first, as they point into the databases' caches. One thread at a
// time.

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
class Px11ToEPSGMapper;
class PxRecordsVariantData;
class UnitDictionaries;

namespace EPSG {
class CoordOp;
class CoordRefSys;
class CustomConcatenatedOperation;
class EPSG_DB;
}  // namespace EPSG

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
    // c1 and c2 with n decimals joined by " , ", then c3 with one decimal;
    // values equal to the no-value are left out.
    static std::string formatCoordinates(double c1, double c2, double c3, std::int32_t decimals);
    // Geographic 3, geocentric 2, projected 1, others 0 (a compound CRS as
    // its horizontal CRS); true when a ranks at least as b or either is none.
    static bool ranksAtLeast(const EPSG::CoordRefSys* a, const EPSG::CoordRefSys* b);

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
    using RefCodeMap = std::map<std::int32_t, std::int32_t>;
    using ExampleMap = std::map<std::int32_t, PointConversionExample>;

    void checkGeodetics();
    void mapHeaderToEPSG();
    void checkWGS84CRS(EPSG::EPSG_DB* db, std::int32_t projectedCRSCode);
    void checkDeprecatedEntities();
    void checkEPSGConsistency();
    void checkBinGridAzimuths(EPSG::EPSG_DB* db, const RefCodeMap& refCodes);
    void checkBinGridAzimuth(std::int32_t binGridCRS, std::int32_t projectedCRS, std::int32_t geographicCRS,
                             const EPSG::CoordOp& transformation, const ExampleMap& examples);
    void checkBinGridAxes(const RefCodeMap& refCodes);
    // The bin grid transformation of a working-database CRS code: the first
    // operation from or to it; null when it is none of the bin grid methods.
    const EPSG::CoordOp* binGridTransformation(std::int32_t crsCode) const;
    void addCRSError(std::int32_t crsNumber, const std::string& message);

    // Example point conversions.
    ExampleMap readExamplePointConversions(EPSG::EPSG_DB* db, const RefCodeMap& refCodes);
    void checkExamplePointConversions(EPSG::EPSG_DB* db, const RefCodeMap& refCodes);
    void checkExamplePoint(const PointConversionExample& example, const std::vector<EPSG::CoordOp*>& candidates);
    bool compareConversion(EPSG::CustomConcatenatedOperation* operation, const PointConversionExample& example,
                           std::size_t conversionIndex, std::string& text);
    void addExampleError(std::int32_t recordIndex, const std::string& message);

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
    std::unique_ptr<EPSG::EPSG_DB> workingDB;
    std::unique_ptr<EPSG::EPSG_DB> referenceDB;
    std::unique_ptr<Px11ToEPSGMapper> mapper;
    // Operations kept for the checker's life (the position-record checks).
    std::vector<std::unique_ptr<EPSG::CustomConcatenatedOperation>> operations;
    std::shared_ptr<const UnitDictionaries> dictionaries;
    bool dictionaryErrorsReported = false;
};

}  // namespace Domain
