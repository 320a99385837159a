/*
 * Works in two passes over one header. collectExamples() groups the example records by example
 * number into the examples map and reports the records that cannot take part. checkExample() then
 * chooses a comparison for a completed example, depending on whether its units are base units,
 * sexagesimal or neither. The map holds positions in the header's record lists rather than copies
 * of the records, so the header must stay unchanged between the passes.
 */
#include "px/check/Px11IntegrityChecker_UOM.h"

#include "epsg/model/UOM.h"
#include "epsg/model/UnitCodes.h"
#include "foundation/NumberFormat.h"
#include "foundation/NumericUtils.h"
#include "px/check/Px11IntegrityErrorHandler.h"
#include "px/header/Px11HeaderRecords.h"
#include "px/values/Px11CodeTables.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Domain {

namespace {

// Compared with the decoded value in collectExamples(); a value equal to this marker counts as
// undecodable.
constexpr double NO_VALUE = Px11::Variant::NONE;

}  // namespace

// Both pointers are borrowed and used by every later check, so they must be non-null and outlive
// the checker.
Px11IntegrityChecker_UOM::Px11IntegrityChecker_UOM(const Px11HeaderRecordsHC* header_,
                                                   Px11IntegrityErrorHandler* errorHandler_, bool checkReverse_)
    : header(header_), errorHandler(errorHandler_), checkReverse(checkReverse_)
{
}

// recordIndex must be a valid position in exampleUnitConversion; it is used there without a range
// check.
void Px11IntegrityChecker_UOM::report(const std::string& message, std::int32_t recordIndex)
{
    errorHandler->addError(message, header->exampleUnitConversion[static_cast<std::size_t>(recordIndex)]);
}

void Px11IntegrityChecker_UOM::checkUnits()
{
    // Collection has to finish first, since the two values of an example need not stand in
    // neighbouring records. The findings of the comparisons therefore follow those of the
    // collection, in ascending example number.
    collectExamples();
    for (const auto& [number, example] : examples)
        if (example.isComplete())
            checkExample(example);
}

void Px11IntegrityChecker_UOM::collectExamples()
{
    // Without this a second checkUnits() would meet the finished examples of the first run and
    // report their values as surplus.
    examples.clear();
    const auto& units = header->unitsofMeasureDefinition;
    const auto& records = header->exampleUnitConversion;
    std::map<std::int32_t, std::int32_t> unitPositions;
    // If a unit number is defined twice, the later definition wins.
    for (std::size_t i = 0; i < units.size(); ++i)
        unitPositions[units[i].unitNumber] = static_cast<std::int32_t>(i);
    for (const auto& record : records)
        examples[record.exampleNumber] = UOMExample{};

    for (std::size_t j = 0; j < records.size(); ++j) {
        const auto& record = records[j];
        UOMExample& example = examples[record.exampleNumber];
        example.exampleNumber = record.exampleNumber;
        // Set before any of the checks below, so even a surplus or undefined-unit record becomes
        // the one that later findings of this example are attached to.
        example.recordIndex = static_cast<std::int32_t>(j);
        // A surplus value is reported and dropped; the first two valid values are still compared
        // with each other.
        if (example.isComplete()) {
            report("Found third value " + std::string(record.value.getText()) + ", only two values expected",
                   example.recordIndex);
            continue;
        }
        const auto unit = unitPositions.find(record.unitNumber);
        if (unit == unitPositions.end()) {
            // Without its definition the value cannot be converted; no other
            // definition stands in for it.
            report("Unit number " + std::to_string(record.unitNumber) + " not defined", example.recordIndex);
            // Keeps the example out of the comparison even if two other records complete it, and
            // suppresses the "Not enough valid values" finding below, as the cause is already
            // reported.
            example.undefinedUnit = true;
            continue;
        }
        // A slot counts as taken only once its value is valid, so an undecodable value is
        // overwritten by the next record. With an unreadable value, then 1 and 2, the 1 goes to
        // first, the 2 to second, and the example is complete.
        UOMExampleValue& target = example.first.valid ? example.second : example.first;
        target.unitIndex = unit->second;
        target.value = record.value.getValue();
        if (target.value != NO_VALUE) {
            target.valid = true;
            // A unit that names no base unit of its own is itself a base unit.
            target.isBaseUnit = units[static_cast<std::size_t>(unit->second)].baseUnitNumber == Px11::PX11_INTEGER_NONE;
        } else {
            report("Unable to decode value " + std::string(record.value.getText()) + " (expected format is " +
                       Px11::dataTypeName(record.value.getDataType()) + ")",
                   example.recordIndex);
        }
    }

    // Can only be decided after the last record, because any later record may still supply the
    // missing value.
    for (const auto& [number, example] : examples)
        if (!example.isComplete() && !example.undefinedUnit)
            report("Not enough valid values", example.recordIndex);
}

void Px11IntegrityChecker_UOM::checkExample(const UOMExample& example)
{
    if (example.undefinedUnit)
        return;
    const auto& units = header->unitsofMeasureDefinition;
    const UOMExampleValue& first = example.first;
    const UOMExampleValue& second = example.second;
    // Exactly one of the two is a base unit; it is passed as the second argument, the other unit's
    // factors being the ones that convert.
    if (first.isBaseUnit != second.isBaseUnit) {
        if (first.isBaseUnit)
            checkBaseUnitConversion(second, first, example.recordIndex);
        else
            checkBaseUnitConversion(first, second, example.recordIndex);
    } else if (first.isBaseUnit) {
        report("Example unit conversion contains two base units, no conversion possible", example.recordIndex);
    } else if (Px11::isSexagesimalDataType(units[static_cast<std::size_t>(first.unitIndex)].dataTypeReference)) {
        checkSexagesimalConversion(first, second, example.recordIndex);
    } else if (Px11::isSexagesimalDataType(units[static_cast<std::size_t>(second.unitIndex)].dataTypeReference)) {
        checkSexagesimalConversion(second, first, example.recordIndex);
    } else {
        checkConversionViaBaseUnit(first, second, example.recordIndex);
    }
}

// The more precise of the two values sets the limit. Decimal counts of 3 and 7 give n = 7 and
// 1e-7; counts of 0 and 2 end at the floor of 5 decimals and 1e-5.
Px11IntegrityChecker_UOM::Tolerance Px11IntegrityChecker_UOM::comparisonTolerance(double a, double b)
{
    const int n = std::max(Utils::decimalPlaces(a), Utils::decimalPlaces(b));
    // The tolerance stops at 1e-9 while the decimals used for the reported number keep growing: n
    // = 12 gives {12, 1e-9}.
    if (n >= 9)
        return {n, 1e-9};
    if (n == 8)
        return {8, 1e-8};
    if (n == 7)
        return {7, 1e-7};
    if (n == 6)
        return {6, 1e-6};
    return {5, 1e-5};
}

bool Px11IntegrityChecker_UOM::toBaseUnit(const Px11::HC_UnitsofMeasureDefinition& unit, double x,
                                          std::int32_t recordIndex, double& result)
{
    // With A = 0, B = 0.3048, C = 1 and D = 0, x = 10 becomes 3.048 / 1 = 3.048.
    const double denominator = unit.conversionFactorC + unit.conversionFactorD * x;
    if (denominator == 0.0) {
        report("Division by zero during conversion", recordIndex);
        return false;
    }
    result = (unit.conversionFactorA + unit.conversionFactorB * x) / denominator;
    return true;
}

// Solves y = (A + B x) / C for x, which holds only for D = 0 and needs B to divide by. Otherwise
// it returns false without a finding, and result is left untouched.
bool Px11IntegrityChecker_UOM::fromBaseUnit(const Px11::HC_UnitsofMeasureDefinition& unit, double y, double& result)
{
    if (unit.conversionFactorD != 0.0 || unit.conversionFactorB == 0.0)
        return false;
    result = (unit.conversionFactorC * y - unit.conversionFactorA) / unit.conversionFactorB;
    return true;
}

void Px11IntegrityChecker_UOM::checkBaseUnitConversion(const UOMExampleValue& other, const UOMExampleValue& base,
                                                       std::int32_t recordIndex)
{
    const auto& n = header->unitsofMeasureDefinition[static_cast<std::size_t>(other.unitIndex)];
    const auto& m = header->unitsofMeasureDefinition[static_cast<std::size_t>(base.unitIndex)];
    const double x = other.value;
    const double y = base.value;
    const Tolerance t = comparisonTolerance(y, x);
    double c = 0.0;
    // The negated comparison also reports a NaN result, which a plain "greater than" would let
    // through.
    if (toBaseUnit(n, x, recordIndex, c) && !(std::fabs(c - y) <= t.tolerance)) {
        UomExampleError error(false);
        error.describe(n.unitName, n.unitNumber, m.unitName, m.unitNumber);
        report(error.valueText(x, y, Utils::roundTo(c, t.decimals), 0.0), recordIndex);
    }
    double r = 0.0;
    // The same absolute tolerance now applies in the other unit, so the directions can differ.
    // With B = 0.3048 and C = 1, a deviation of 4e-6 passes forward, but backward it is about
    // 1.3e-5 and exceeds 1e-5.
    if (checkReverse && fromBaseUnit(n, y, r) && !(std::fabs(r - x) <= t.tolerance)) {
        UomExampleError error(false);
        error.describe(m.unitName, m.unitNumber, n.unitName, n.unitNumber);
        report(error.valueText(y, x, Utils::roundTo(r, t.decimals), 0.0), recordIndex);
    }
}

void Px11IntegrityChecker_UOM::checkConversionViaBaseUnit(const UOMExampleValue& p, const UOMExampleValue& q,
                                                          std::int32_t recordIndex)
{
    const auto& pu = header->unitsofMeasureDefinition[static_cast<std::size_t>(p.unitIndex)];
    const auto& qu = header->unitsofMeasureDefinition[static_cast<std::size_t>(q.unitIndex)];
    const Tolerance t = comparisonTolerance(p.value, q.value);
    double cp = 0.0;
    double cq = 0.0;
    // Both conversions run before either result is tested, so a zero denominator in each unit
    // gives two findings.
    const bool okP = toBaseUnit(pu, p.value, recordIndex, cp);
    const bool okQ = toBaseUnit(qu, q.value, recordIndex, cq);
    // The values are compared in the base unit, not in either unit of the file, which is why the
    // message carries two computed numbers.
    if (okP && okQ && !(std::fabs(cp - cq) <= t.tolerance)) {
        UomExampleError error(true);
        error.describe(pu.unitName, pu.unitNumber, qu.unitName, qu.unitNumber);
        report(error.valueText(p.value, q.value, Utils::roundTo(cp, t.decimals), Utils::roundTo(cq, t.decimals)),
               recordIndex);
    }
}

void Px11IntegrityChecker_UOM::checkSexagesimalConversion(const UOMExampleValue& s, const UOMExampleValue& o,
                                                          std::int32_t recordIndex)
{
    const auto& su = header->unitsofMeasureDefinition[static_cast<std::size_t>(s.unitIndex)];
    const auto& ou = header->unitsofMeasureDefinition[static_cast<std::size_t>(o.unitIndex)];
    EPSG::UOM sexagesimal;
    double tolerance = 1e-8;
    switch (su.dataTypeReference) {
    case Px11::DT_SEXAGESIMAL_DM:
        sexagesimal.code = EPSG::UnitCode::SEXAGESIMAL_DM;
        break;
    case Px11::DT_SEXAGESIMAL_DMS:
        sexagesimal.code = EPSG::UnitCode::SEXAGESIMAL_DMS;
        break;
    default:
        // Reached only with a type that checkExample() has found to be sexagesimal, hence no error
        // branch.
        sexagesimal.code = EPSG::UnitCode::SEXAGESIMAL_DMS_S;
        tolerance = 1e-4;
        break;
    }
    EPSG::UOM degree;
    degree.code = EPSG::UnitCode::DEGREE;
    // B / C is pi / 180, the size of a degree in radians.
    degree.factorB = 3.14159265358979;
    degree.factorC = 180.0;
    const double g = EPSG::UOM::convert(sexagesimal, degree, s.value);
    // The other value is taken as decimal degrees as it stands; its unit definition supplies only
    // the name and number for the message. 30 degrees 30 minutes has to match 30.5.
    if (!(std::fabs(g - o.value) <= tolerance)) {
        UomExampleError error(false);
        error.describe(su.unitName, su.unitNumber, ou.unitName, ou.unitNumber);
        report(error.valueText(s.value, o.value, g, 0.0), recordIndex);
    }
}

}  // namespace Domain
