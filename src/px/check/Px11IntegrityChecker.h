#pragma once

// The integrity checks of one P1/11, P2/11 or P6/11 file. The reader makes
// one checker per file and runs checkHeader once, when the header is
// complete: dataset versions of the geodetic records, geographic extent, unit
// codes, mandatory records, time reference systems, declared counts, CRS and
// transformation record sets, towed objects, example unit conversions with
// the source separation against the sources' offsets, example time
// conversions and unit sources, in that order, each behind its switch
// (Px11CheckSwitches), then the geodetic checks: the header's geodetic
// records mapped into an in-memory working EPSG database and compared with
// the reference database of the databases folder (Px11ToEPSGMapper), the
// example point conversions recomputed by the program's engine, the bin grid,
// WGS 84, deprecated entities and EPSG consistency. After each call the
// reader copies the findings (getErrors) and clears them. Each finding is one
// entry tied to its record, or a general one. Nothing is thrown for bad input
// and nothing in the header is changed but the records' dataset version
// texts.
//
// The header models and the variant registry belong to the reader and
// outlive the checker. The two databases, the mapper and the operations
// built on them live as long as the checker; the operations and the mapper
// go first, as they point into the databases' caches. One thread at a
// time.

#include "epsg/model/UOM.h"
#include "px/check/Px11IntegrityChecker_UOM.h"
#include "px/check/Px11IntegrityErrorHandler.h"
#include "px/check/Px11X1Check.h"
#include "px/header/Px11ReaderDefinitions.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Domain {

class Px11Header;
class Px11ToEPSGMapper;
class PxRecordsVariantData;
class UnitDictionaries;

namespace EPSG {
class CoordOp;
class CoordRefSys;
class CoordSys;
class CustomConcatenatedOperation;
class EPSG_DB;
class UOM;
}  // namespace EPSG

namespace Px11 {
class Px11Entity;
class HC_UnitsofMeasureDefinition;
class P1_FiredEnergySourcePositionRecord;
class P1_PositionRecord;
class P1_ReceiverPositionRecord;
class P1_ReceiverRelationRecord;
class P1_SourceRelationRecord;
class P1_SurveyPerimeterPositions;
class P6_BinNodePositionRecord;
class P6_SurveyPerimeterPositions;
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

    // Position records as the reader meets them, each given the entities of
    // its line (the first is checked): the position in the source CRS
    // converted to the record type's other CRSs and compared.
    void checkP1PositionCoordinates(std::span<const Px11::P1_PositionRecord> entities);
    void checkFirstReceiverCoordinates(std::span<const Px11::P1_ReceiverPositionRecord> entities);
    void checkS1PositionCoordinates(std::span<const Px11::P1_FiredEnergySourcePositionRecord> entities);
    void checkB6PositionCoordinates(std::span<const Px11::P6_BinNodePositionRecord> entities);
    void checkM6PositionCoordinates(std::span<const Px11::P6_SurveyPerimeterPositions> entities);
    void checkM1PositionCoordinates(const Px11::P1_SurveyPerimeterPositions& position);
    // Relation records against the S1 and R1 records recorded before them.
    // Every R1 and S1 is recorded (switch 20), whether its position is
    // checked or not.
    void noteReceiverPosition(std::span<const Px11::P1_ReceiverPositionRecord> entities);
    void noteSourcePosition(std::span<const Px11::P1_FiredEnergySourcePositionRecord> entities);
    void checkX1AgainstReceivers(std::span<const Px11::P1_ReceiverRelationRecord> entities);
    void checkX1AgainstSources(std::span<const Px11::P1_SourceRelationRecord> entities);

    // The places [first, end) of a header list's positions of one
    // perimeter number that follow one another.
    struct PerimeterRun {
        std::int32_t number = 0;
        std::size_t first = 0;
        std::size_t end = 0;
    };
    // The survey perimeters of the header (M1 with switch 17, M6 with 19):
    // mandatory coordinates, segment methods, the closing node. The M1
    // positions' runs, in list order.
    std::vector<PerimeterRun> checkM1Perimeters();
    void checkM6Perimeters();
    // Every M1 position of the header (only the first with switch 23), by
    // their runs as checkM1Perimeters gives them: each position's perimeter
    // number is read once for both checks.
    void checkM1Coordinates(const std::vector<PerimeterRun>& runs);
    // "Mandatory field n ..." for each blank coordinate of a known type.
    void checkMandatoryCoordinates(const Px11::Px11Entity& entity, std::int32_t fieldNumber,
                                   const std::string& crsLabel, Px11::Variant coordinate1,
                                   Px11::Variant coordinate2);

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
                           std::int32_t found, const Px11::Px11Entity& summary, Px11RecordKind countedKind);
    void checkTowedObjectCounts();
    // Each "Source Separation" preplot attribute, in its unit, against the
    // distances between the Across Offsets of the sources one object tows,
    // in the offset unit of HC,2,0,0: a separation none of them gives
    // finds offsets (or a separation) in another unit than declared. The
    // sources' offsets must be spread (not all one value) and both units
    // of one base unit.
    void checkSourceSeparation();
    std::int32_t countRecords(Px11RecordKind kind) const;

    // Mandatory records --------------------------------------------------
    void checkMandatoryRecords();
    void checkMandatoryCommonRecords();
    void checkMandatoryP6CommonRecords();
    void checkMandatoryP1Records();
    void checkMandatoryP6Records();
    void checkRecordPresent(Px11RecordKind kind);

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
    // What converting and comparing points asks of a CRS, worked out once
    // (a compound CRS as its horizontal part where the test says so).
    struct CrsShape {
        const EPSG::CoordRefSys* crs = nullptr;
        bool projected = false;     // horizontal
        bool geographic3D = false;  // horizontal
        bool geocentric = false;
        bool engineering = false;
        // File order to the engine's: the first axis is the northing or
        // longitude; the horizontal CRS counts in degrees (radians).
        bool swapped = false;
        bool degrees = false;
        const EPSG::CoordSys* coordSys = nullptr;  // horizontal
        // The unit of each axis of coordSys, found once (none: degrees),
        // and its fromBase.
        const EPSG::UOM* axisUnits[2] = {nullptr, nullptr};
        EPSG::UOM::FromBase fromBase[2];
    };
    static CrsShape crsShape(const EPSG::CoordRefSys* crs);
    // The source point (engine order, radians for degrees) converted and
    // compared with the target point; the finding's text when they differ.
    bool comparePoint(EPSG::CustomConcatenatedOperation* operation, const CrsShape& source,
                      const std::array<double, 3>& sourcePoint, const CrsShape& target,
                      const std::array<double, 3>& targetPoint, std::string& text);
    void addExampleError(std::int32_t recordIndex, const std::string& message);

    // Position checks ---------------------------------------------------
    // The conversions of one record type (or perimeter), set up on its first
    // record; the operations belong to operations.
    struct PointConversionDetails {
        EPSG::CustomConcatenatedOperation* opAB = nullptr;
        EPSG::CustomConcatenatedOperation* opAC = nullptr;
        EPSG::CustomConcatenatedOperation* opBC = nullptr;
        EPSG::CustomConcatenatedOperation* opBA = nullptr;
        EPSG::CustomConcatenatedOperation* opCA = nullptr;
        EPSG::CustomConcatenatedOperation* opCB = nullptr;
        std::string errorA;
        std::string errorB;
        std::string errorC;
        const EPSG::CoordRefSys* crsA = nullptr;
        const EPSG::CoordRefSys* crsB = nullptr;
        const EPSG::CoordRefSys* crsC = nullptr;
        CrsShape shapeA;
        CrsShape shapeB;
        CrsShape shapeC;
        // The CRS the points are converted from (chooseSourceCRS): 0 A, 1 B, 2 C.
        int source = 0;
    };
    struct ConversionCache {
        std::map<std::int32_t, PointConversionDetails> byKey;
        // The details found last: a run of records of one key finds them
        // without a look-up (the map's elements never move).
        std::int32_t lastKey = 0;
        const PointConversionDetails* last = nullptr;
    };

    template <class List>
    std::vector<PerimeterRun> checkPerimeterPositions(const List& positions);
    template <class Entity, class Resolve>
    void checkPositionEntity(std::string_view label, const Entity& entity, std::int32_t key, Resolve resolve,
                             ConversionCache& cache, bool single);
    template <class Resolve>
    const PointConversionDetails& getConversionDetails(std::string_view label, std::int32_t key, Resolve resolve,
                                                ConversionCache& cache, bool single);
    void setUpConversions(std::string_view label, std::int32_t refA, std::int32_t refB, std::int32_t refC,
                          PointConversionDetails& details, bool single);
    // 0 A, 1 B, 2 C.
    int chooseSourceCRS(const PointConversionDetails& details) const;
    EPSG::CustomConcatenatedOperation* getOperation(const std::vector<EPSG::CoordOp*>& candidates,
                                                    const EPSG::CoordRefSys* source, const EPSG::CoordRefSys* target,
                                                    std::string_view label, std::string& error);
    void checkPositionCoordinates(std::string_view label, const Px11::Px11Entity& entity,
                                  const PointConversionDetails& details, const double (&a)[3], const double (&b)[3],
                                  const double (&c)[3], bool single);
    static void toEngineOrder(const CrsShape& shape, double& c1, double& c2);
    void checkConversionPair(std::string_view label, const Px11::Px11Entity& entity, const CrsShape& source,
                             const CrsShape& target, const char* sourceLetter, const char* targetLetter,
                             EPSG::CustomConcatenatedOperation* operation, const std::string& error,
                             const double (&s)[3], const double (&t)[3]);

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
    ConversionCache p1Conversions;
    ConversionCache r1Conversions;
    ConversionCache s1Conversions;
    ConversionCache m1Conversions;
    ConversionCache b6Conversions;
    ConversionCache m6Conversions;
    Px11X1Check x1Check;
    bool dictionaryErrorsReported = false;
};

}  // namespace Domain
