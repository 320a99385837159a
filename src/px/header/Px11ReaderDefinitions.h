#pragma once

// The plain records that the Px11 reader, its integrity checks and the
// mapping of the header to EPSG hand to each other and to their callers:
// check switches, reader options, progress, record messages, the working
// records of the example checks; the record-kind predicate of the header's
// end, the standard unit names of a built header, the head of the reader's
// log and the post-processing step run when reading ends.

#include "px/values/Px11RecordDefinitions.h"
#include "px/values/Variant.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class Logger;
struct coord_struct;  // foundation/AppDefinitions.h

namespace Domain {

namespace EPSG {
class CoordRefSys;
}

// The tolerance and the 24 switches of the checks of a file being read.
struct Px11CheckSwitches {
    double tolerance = 0.01;                 // metres; gives each CRS's coordinate decimals
    bool checkBlankFields = true;            // 0
    bool checkMandatoryRecords = true;       // 1
    bool checkDefinedCounts = true;          // 2
    bool checkUnitSources = true;            // 3
    bool checkUnits = true;                  // 4
    bool checkReverseUnitConversions = false; // 5
    bool checkTimeReferenceSystems = true;   // 6
    bool checkExampleTimeConversions = true; // 7
    bool checkCRSRecordSets = true;          // 8
    bool checkWGS84 = true;                  // 9
    bool checkTransformationPresence = true; // 10
    bool checkGeodetics = true;              // 11
    bool compareWithEPSG = true;             // 12
    bool checkExamplePointConversions = true;// 13
    bool rankExampleBaseCRS = true;          // 14
    bool checkBinGridExamples = true;        // 15
    bool checkTowedObjectCounts = true;      // 16
    bool checkM1Perimeters = true;           // 17
    bool checkB6Positions = true;            // 18
    bool checkM6Perimeters = true;           // 19
    bool checkX1Relations = true;            // 20
    bool checkP1Positions = true;            // 21
    bool rankPositionBaseCRS = false;        // 22
    bool checkFirstOnly = false;             // 23

    static constexpr int SWITCH_COUNT = 24;
    // The switch of index 0 .. 23; false outside.
    bool switchAt(int index) const;
};

struct Px11ReaderOptions {
    std::int32_t observerValue1 = 0;
    std::int32_t observerValue2 = 0;
    std::int32_t acquisitionSystem = 0;
    std::int32_t firstPointNumber = 0;
    std::int32_t lastPointNumber = 0;
    bool skipRepeatedPoints = false;
    std::array<bool, 6> observerFlags{};
    std::string dataDirectory;
    std::string epsgDatabasePath;
    std::string logFileName;
};

// One CRS of a read header as it was mapped to EPSG.
struct CRS_Summary {
    std::int32_t crsNumber = 0;
    std::int32_t epsgCode = 0;
    std::string crsName;
    std::string crsKindName;
    std::int32_t decimals = 2;
    bool isEngineering = false;
};

// The counters are 64-bit: P2/11 files of more than 2^31 lines exist.
struct Px11ReaderProgressStats {
    std::int32_t fileFamily = -1;
    std::int32_t formatRevision = 1;
    std::int32_t percentDone = 0;
    std::int64_t linesRead = 0;
    std::int64_t validRecords = 0;
    std::int64_t invalidRecords = 0;
    std::int64_t unmatchedLines = 0;
    std::int64_t recordsWithMessages = 0;
    std::int64_t headerRecordsWithErrors = 0;
    std::int64_t pointNumberChanges = 0;
    std::int32_t currentPointNumber = -1;
    std::int64_t positionDataRecords = 0;
    bool inPointRange = false;
    std::int32_t pointNumbersAscend = 1;
    std::string epsgDatasetVersion;
    std::string acceptedEPSGVersions;
    std::vector<CRS_Summary> crsSummaries;
};

struct PxRecordError {
    explicit PxRecordError(std::string message) : text(std::move(message)) {}

    std::string text;
    std::int32_t level = 1;
};

// The messages about one header record, with that record's identification.
struct PxRecordErrors {
    PxRecordErrors() = default;
    PxRecordErrors(std::int32_t recordKind, std::int32_t lineNumber, std::string lineText, std::int32_t crsContextRef,
                   std::string crsContextName);

    std::int32_t recordKind = 0;
    std::int32_t lineNumber = 0;
    std::string lineText;
    std::int32_t crsContextRef = 0;
    std::string crsContextName;
    std::int32_t level = 1;
    std::vector<PxRecordError> errors;
};

// The pieces of the message about a failed example unit conversion.
struct UomExampleError {
    explicit UomExampleError(bool comparesTwo) : comparesTwoValues(comparesTwo) {}

    // Fills the pieces from the two units' names and numbers.
    void describe(const std::string& firstName, std::int32_t firstNumber, const std::string& secondName,
                  std::int32_t secondNumber);
    // The message with the values in between the pieces (the two-value form
    // uses all four, the other the first three).
    std::string valueText(double value1, double value2, double value3, double value4) const;

    std::string part1;
    std::string part2;
    std::string part3;
    std::string part4;
    bool comparesTwoValues;
};

struct UomExampleValue {
    std::int32_t unitIndex = 0;
    double value = Px11::Variant::NONE;
    bool isPresent = false;
    bool isBaseUnit = false;
};

struct UomExampleConversion {
    bool hasBothValues() const { return first.isPresent && second.isPresent; }

    std::int32_t exampleNumber = 0;
    std::int32_t recordIndex = 0;
    UomExampleValue first;
    UomExampleValue second;
};

struct TRSExample {
    struct Conversion {
        std::int32_t trsIndex = 0;
        Px11::Variant timeValue;
    };

    std::int32_t exampleNumber = 0;
    std::int32_t recordIndex = 0;
    std::vector<Conversion> conversions;
};

struct PointConversionExample {
    struct Conversion {
        std::int32_t crsNumber = 0;
        const EPSG::CoordRefSys* crs = nullptr;  // not owned
        std::int32_t recordIndex = 0;
        double coordinate1 = 0.0;
        double coordinate2 = 0.0;
        double coordinate3 = 0.0;
    };

    // The base position's CRS number or that of any conversion.
    bool hasCRS(std::int32_t crsNumber) const;
    // The first two coordinates in that CRS: the base position's first,
    // then the first conversion's; (0, 0) when the example has none.
    coord_struct getCoordinates(std::int32_t crsNumber) const;

    std::int32_t pointNumber = -1;
    std::int32_t recordIndex = 0;
    std::int32_t crsNumber = 0;
    const EPSG::CoordRefSys* crs = nullptr;  // not owned
    double coordinate1 = 0.0;
    double coordinate2 = 0.0;
    double coordinate3 = 0.0;
    std::vector<Conversion> conversions;
};

// How many records of each kind the explicit definition of one CRS needs.
struct CRSRecordSetCounts {
    std::int32_t baseCRSRecords = 0;           // HC,1,4,3
    std::int32_t geodeticDatumRecords = 0;     // HC,1,4,4
    std::int32_t primeMeridianRecords = 0;     // HC,1,4,5
    std::int32_t ellipsoidRecords = 0;         // HC,1,4,6
    std::int32_t horizontalCRSRecords = 0;     // HC,1,4,1
    std::int32_t verticalCRSRecords = 0;       // HC,1,4,2
    std::int32_t verticalDatumRecords = 0;     // HC,1,4,7
    std::int32_t engineeringDatumRecords = 0;  // HC,1,4,8
    std::int32_t conversionRecords = 0;        // HC,1,5,0
    std::int32_t methodRecords = 0;            // HC,1,5,1
    std::int32_t parameterRecords = 0;         // HC,1,5,2
    std::int32_t coordinateSystemRecords = 0;  // HC,1,6,0
    std::int32_t axisRecords = 0;              // HC,1,6,1
};

// A step the reader runs once when reading ends; the reader owns it.
class PxReaderPostProcessor {
public:
    virtual ~PxReaderPostProcessor() = default;
    // Keeps the logger (may be null) and runs process.
    void run(Logger* readerLogger);

    Logger* logger = nullptr;  // not owned

protected:
    virtual void process() = 0;
};

// The name of a standard unit type 0 .. 21; empty for any other code.
std::string standardUnitName(std::int32_t unitType);

// False for the data kinds at which a header ends: P1, R1, S1, X1,0, X1,1
// (82 .. 86) and every E2 and T2 kind (140 .. 154); true otherwise, B6 and
// M6 included (the reader treats those two itself).
bool isHeaderRecordKind(std::int32_t kind);

// The head of the reader's log, one line each: product and version, the
// time now, "START INPUT", the format, the file with its time and size, the
// data directory, the acquisition system and the log file. Nothing without
// a logger; a file that cannot be read shows "0 KB".
void writeReaderLogHeader(Logger* logger, const std::string& filePath, const std::string& formatLabel,
                          const std::string& dataDirectory, const std::string& logFileName,
                          std::int32_t acquisitionSystem);
// The same at a given local time (a TDateTime).
void writeReaderLogHeader(Logger* logger, const std::string& filePath, const std::string& formatLabel,
                          const std::string& dataDirectory, const std::string& logFileName,
                          std::int32_t acquisitionSystem, double now);

}  // namespace Domain
