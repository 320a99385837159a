#pragma once

// The record sets of the CRS and coordinate transformation definitions of
// a Px11 header: each CRS (HC,1,3,0) has one explicit definition (HC,1,4,0)
// whose type fixes how many of each detail record (HC,1,4,1 .. HC,1,6,1)
// it needs; each transformation (HC,1,7,0) needs its name, details and
// method records and as many parameter value or parameter file records as
// its method requires (the method table, Px11MethodTables.cpp). Also the
// self-references of compound CRSs and transformations, and the
// transformation that several geographic CRSs need. A record whose line
// failed its field checks still counts as present. Findings go to the
// error handler, each on its record; nothing is changed. Made for one
// check and destroyed after it; one thread.

#include <cstdint>
#include <map>
#include <vector>

namespace Domain {

class Px11Header;
class Px11IntegrityErrorHandler;

namespace Px11 {
class Px11Entity;
}

class Px11RecordSetIntegrityChecker {
public:
    Px11RecordSetIntegrityChecker(Px11IntegrityErrorHandler* errorHandler, std::int32_t revision,
                                  const Px11Header* header, const Px11Header* invalidRecords);

    void checkRecordSets();
    void checkCRSOperationSets();

    // The method table: parameters required by a method code (0 for a code
    // the table does not hold), and whether its parameters are files.
    std::int32_t requiredParameters(std::int32_t methodCode) const;
    bool isParameterFileMethod(std::int32_t methodCode) const;
    const std::map<std::int32_t, std::int32_t>& getMethodParameterCounts() const { return methodParameterCounts; }
    const std::vector<std::int32_t>& getParameterFileMethods() const { return parameterFileMethods; }

private:
    // Expected counts of the 13 detail kinds HC,1,4,1 .. HC,1,6,1, by kind
    // - 24; primeMeridianOrFewer marks the revision 1.x maximum of HC,1,4,5.
    struct ExpectedCounts {
        std::int32_t count[13] = {};
        bool primeMeridianOrFewer = false;
    };

    void initMethodTables();
    // The records of a kind with the number, in both header models, against
    // the expected count; a finding goes on the anchor record.
    template <class Entity>
    void checkCRSRecordSet(const std::vector<Entity>& records, const std::vector<Entity>& invalid,
                           const Px11::Px11Entity& anchor, std::int32_t number, std::int32_t expected, bool orFewer);
    void checkCRSDetailRecordSets(const Px11::Px11Entity& anchor, std::int32_t crsNumber,
                                  const ExpectedCounts& expected);
    // The parameters a method requires; a record declaring another number
    // is reported.
    std::int32_t checkParameterCount(std::int32_t methodCode, std::int32_t declared, const Px11::Px11Entity& record);
    std::int32_t checkProjectionParameterCount(std::int32_t crsNumber);
    void checkCompoundCRSNumbers();
    void checkTransformationRecordSets();
    template <class Entity>
    void checkTransformationRecordSet(const std::vector<Entity>& records, const std::vector<Entity>& invalid,
                                      const Px11::Px11Entity& anchor, std::int32_t number, std::int32_t expected);
    std::int32_t checkTransformationParameterCount(std::int32_t transformationNumber);
    bool usesParameterFiles(std::int32_t transformationNumber) const;
    // The rule of a CRS type for the revision; false for a type without one.
    bool expectedCountsFor(std::int32_t crsTypeCode, std::int32_t crsNumber, ExpectedCounts& expected);

    Px11IntegrityErrorHandler* errorHandler;
    std::int32_t revision;
    const Px11Header* header;
    const Px11Header* invalidRecords;
    std::map<std::int32_t, std::int32_t> methodParameterCounts;
    std::vector<std::int32_t> parameterFileMethods;
};

}  // namespace Domain
