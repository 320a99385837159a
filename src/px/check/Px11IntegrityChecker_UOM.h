#pragma once

// The example unit conversions of a Px11 header (HC,1,1,1), recomputed with
// the header's own unit definitions (HC,1,1,0): a value in a unit that is
// not a base unit is taken to its base unit by (A + B x) / (C + D x) and
// compared with the value in the file within a tolerance that follows the
// decimals given (1e-5 for five or fewer, down to 1e-9 for nine or more);
// sexagesimal values are compared as decimal degrees (1e-8, DMSS 1e-4).
// Every disagreement, undecodable value, missing or surplus value is one
// finding on the HC,1,1,1 record concerned. Reads the header only; one
// thread at a time.

#include <cstdint>
#include <map>
#include <string>

namespace Domain {

class Px11HeaderRecordsHC;
class Px11IntegrityErrorHandler;

namespace Px11 {
class HC_UnitsofMeasureDefinition;
}

struct UOMExampleValue {
    std::int32_t unitIndex = 0;  // position in the unit definitions
    double value = -999999999.9;
    bool valid = false;
    bool isBaseUnit = false;
};

struct UOMExample {
    bool isComplete() const { return first.valid && second.valid; }

    std::int32_t exampleNumber = 0;
    std::int32_t recordIndex = 0;  // the last HC,1,1,1 record read for it
    bool undefinedUnit = false;    // a record named a unit number without definition
    UOMExampleValue first;
    UOMExampleValue second;
};

class Px11IntegrityChecker_UOM {
public:
    Px11IntegrityChecker_UOM(const Px11HeaderRecordsHC* header, Px11IntegrityErrorHandler* errorHandler,
                             bool checkReverse);

    void checkUnits();

    const std::map<std::int32_t, UOMExample>& getExamples() const { return examples; }

private:
    struct Tolerance {
        int decimals;
        double tolerance;
    };

    void collectExamples();
    void checkExample(const UOMExample& example);
    static Tolerance comparisonTolerance(double a, double b);
    bool toBaseUnit(const Px11::HC_UnitsofMeasureDefinition& unit, double x, std::int32_t recordIndex,
                    double& result);
    static bool fromBaseUnit(const Px11::HC_UnitsofMeasureDefinition& unit, double y, double& result);
    void checkBaseUnitConversion(const UOMExampleValue& other, const UOMExampleValue& base, std::int32_t recordIndex);
    void checkConversionViaBaseUnit(const UOMExampleValue& p, const UOMExampleValue& q, std::int32_t recordIndex);
    void checkSexagesimalConversion(const UOMExampleValue& s, const UOMExampleValue& o, std::int32_t recordIndex);
    void report(const std::string& message, std::int32_t recordIndex);

    const Px11HeaderRecordsHC* header;
    Px11IntegrityErrorHandler* errorHandler;
    bool checkReverse;
    std::map<std::int32_t, UOMExample> examples;
};

}  // namespace Domain
