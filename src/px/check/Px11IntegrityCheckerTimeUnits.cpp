// The example time conversions and the unit source checks.

#include "px/check/Px11IntegrityChecker.h"

#include "foundation/NumberFormat.h"
#include "foundation/StringUtils.h"
#include "px/check/UnitDictionaries.h"
#include "px/header/Px11HeaderRecords.h"
#include "px/values/Px11RecordDefinitions.h"

#include <cmath>
#include <map>
#include <string>

namespace Domain {

namespace {

constexpr long long MICROS_PER_SECOND = 1000000;

// Whole seconds of a day count, as microseconds.
long long dayMicros(double days)
{
    // Rounds to whole seconds, so any fraction of a second in the day count is dropped;
    // timeValueMicros adds the microseconds kept separately in the value. Half a day gives 43200
    // seconds, or 43200000000 microseconds.
    return std::llround(days * 86400.0) * MICROS_PER_SECOND;
}

long long secondMicros(double seconds)
{
    return std::llround(seconds * 1e6);
}

// The instant of a time value in microseconds; false without a value.
bool timeValueMicros(Px11::Variant value, long long& micros)
{
    // Leaves micros untouched when it returns false, so callers must test the result before using
    // it.
    if (!value.hasValue() || !std::isfinite(value.getValue()))
        return false;
    micros = dayMicros(value.getValue()) + value.getMicroseconds();
    return true;
}

// A factor without a value (or zero, which converts nothing) counts as 1.
double factorOrOne(double factor)
{
    // Both factors serve as divisors, C when converting to seconds and B when converting back, so
    // a zero must not get through.
    return factor == Px11::PX11_DOUBLE_NONE || factor == 0.0 || !std::isfinite(factor) ? 1.0 : factor;
}

// An offset without a value counts as 0.
double offsetOrZero(double offset)
{
    return offset == Px11::PX11_DOUBLE_NONE || !std::isfinite(offset) ? 0.0 : offset;
}

// "0.0#####": one to six decimals.
std::string secondsText(double value)
{
    std::string text = Utils::formatTrimmed(value, 6);
    // A whole number gets a decimal part, so 12 reads "12.0". Text with an exponent is left alone,
    // because appending to it would spoil the number.
    if (text.find('.') == std::string::npos && text.find('E') == std::string::npos)
        text += ".0";
    return text;
}

// A time reference system with the factors of its unit. With B 60 and C 1, a value of 2 stands for
// 120 seconds. The pointer refers into the header's list and does not own the record.
struct ResolvedTRS {
    const Px11::HC_TimeReferenceSystem* trs = nullptr;
    double factorB = 1.0;  // seconds = value * B / C
    double factorC = 1.0;
};

struct TimePair {
    const Px11::HC_ExampleTimeConversions* record;
    ResolvedTRS trs;
};

}  // namespace

// Takes the first usable pair of each example as the base, converts it to UTC, and works out from
// that what every other pair of the example should say. Differences are reported on the other
// pair, never on the base.
void Px11IntegrityChecker::checkExampleTimeConversions()
{
    const auto& h = header->hc;
    if (h.exampleTimeConversions.empty())
        return;
    if (h.timeReferenceSystem.empty()) {
        errorHandler.addError("Mandatory record missing: " + recordLabel(Px11RecordKind::HC120) +
                                  " (required by the example time conversions)",
                              h.exampleTimeConversions.front());
        return;
    }
    std::map<std::int32_t, const Px11::HC_UnitsofMeasureDefinition*> units;
    for (const auto& unit : h.unitsofMeasureDefinition)
        units[unit.unitNumber] = &unit;
    std::map<std::int32_t, const Px11::HC_TimeReferenceSystem*> systems;
    for (const auto& trs : h.timeReferenceSystem)
        systems[trs.trsNumber] = &trs;

    // Examples by number; a pair whose TRS or unit is not defined is
    // reported and left out.
    std::map<std::int32_t, std::vector<TimePair>> examples;
    for (const auto& record : h.exampleTimeConversions) {
        auto& pairs = examples[record.exampleNumber];
        const auto trs = systems.find(record.trsNumber);
        if (trs == systems.end()) {
            errorHandler.addError("TRS number " + std::to_string(record.trsNumber) + " not defined", record);
            continue;
        }
        ResolvedTRS resolved;
        resolved.trs = trs->second;
        // Without any unit definitions the factors stay 1, so values count as seconds and no
        // missing unit is reported. Once there is at least one definition, the unit of the TRS has
        // to be among them.
        if (!units.empty()) {
            const auto unit = units.find(trs->second->unitCode);
            if (unit == units.end()) {
                errorHandler.addError("Unit number " + std::to_string(trs->second->unitCode) + " of TRS number " +
                                          std::to_string(record.trsNumber) + " not defined",
                                      record);
                continue;
            }
            resolved.factorB = factorOrOne(unit->second->conversionFactorB);
            resolved.factorC = factorOrOne(unit->second->conversionFactorC);
        }
        pairs.push_back({&record, resolved});
    }

    for (const auto& [number, pairs] : examples) {
        // One pair has nothing to be compared with. This also covers examples whose other pairs
        // were dropped above.
        if (pairs.size() < 2)
            continue;
        const TimePair& base = pairs.front();
        const auto& trs0 = *base.trs.trs;
        Px11::Variant baseValue = base.record->timeValue;
        long long baseMicros = 0;
        // A value of a time type is an instant already. Any other value is an amount counted from
        // the reference date in the unit of the TRS, so it is turned into seconds and added to
        // that date.
        if (baseValue.isTimeType()) {
            if (!timeValueMicros(baseValue, baseMicros))
                continue;
        } else {
            if (!baseValue.hasValue() || !std::isfinite(baseValue.getValue()))
                continue;
            baseMicros = dayMicros(trs0.referenceDate) +
                secondMicros(baseValue.getValue() * base.trs.factorB / base.trs.factorC);
        }
        // UTC in microseconds.
        const long long utc = baseMicros - secondMicros(offsetOrZero(trs0.timeReferenceOffsetFromUTC));
        for (std::size_t k = 1; k < pairs.size(); ++k) {
            const TimePair& pair = pairs[k];
            const auto& trs = *pair.trs.trs;
            long long t = utc + secondMicros(offsetOrZero(trs.timeReferenceOffsetFromUTC));
            Px11::Variant fileValue = pair.record->timeValue;
            const std::int32_t dataType = fileValue.getDataType();
            std::string fileText;
            std::string calculatedText;
            bool agree = false;
            if (fileValue.isTimeType()) {
                // With this flag the value is a time elapsed since the reference date, so the date
                // is taken off before the comparison.
                if (trs.relativeFlag == 1)
                    t -= dayMicros(trs.referenceDate);
                // Rounds down rather than toward zero, so the microseconds stay between 0 and
                // 999999 for negative times as well. For t = -1, whole is -1 and micros is 999999.
                const long long whole = (t >= 0 ? t : t - (MICROS_PER_SECOND - 1)) / MICROS_PER_SECOND;
                const auto micros = static_cast<std::int32_t>(t - whole * MICROS_PER_SECOND);
                calculatedText = Px11::Variant(static_cast<double>(whole) / 86400.0, Px11::Variant::Microseconds{micros},
                                               dataType)
                                     .getText();
                long long fileMicros = 0;
                if (timeValueMicros(fileValue, fileMicros)) {
                    fileText = Px11::Variant(fileValue.getValue(),
                                             Px11::Variant::Microseconds{fileValue.getMicroseconds()}, dataType)
                                   .getText();
                    // Compares whole microseconds and not the texts, so there is no tolerance; the
                    // texts serve the message only.
                    agree = fileMicros == t;
                }
            } else {
                const long long since = std::llabs(t - dayMicros(trs.referenceDate));
                // The factors are inverted to go from seconds back to the unit. With B 60 and C 1,
                // 120 seconds since the reference date give "2.0".
                calculatedText = secondsText(static_cast<double>(since) / 1e6 * pair.trs.factorC / pair.trs.factorB);
                if (fileValue.hasValue() && std::isfinite(fileValue.getValue())) {
                    fileText = Px11::Variant(fileValue.getValue(), dataType).getText();
                    // The file value is converted to microseconds instead of comparing in the
                    // file's unit, so both sides are whole numbers: 2 with B 60 and C 1 gives
                    // 120000000.
                    agree = secondMicros(fileValue.getValue() * pair.trs.factorB / pair.trs.factorC) == since;
                }
            }
            // A value that could not be read leaves agree false and fileText empty, so it is
            // reported too, with the placeholder text.
            if (!agree)
                errorHandler.addError("Value in file was " +
                                          (fileText.empty() ? std::string("<unable to decode date/time>") : fileText) +
                                          " but calculated value was " + calculatedText,
                                      *pair.record);
        }
    }
}

// Unit sources ---------------------------------------------------------------

const UnitDictionaries& Px11IntegrityChecker::unitDictionaries()
{
    // The dictionaries are fetched on first use, so a header whose units name neither source never
    // asks for them.
    if (!dictionaries)
        dictionaries = UnitDictionaries::forDatabasesFolder(databasesFolder);
    if (!dictionaryErrorsReported) {
        // The flag keeps a dictionary that cannot be read from being reported again for every
        // unit. A dictionary that is not present gives no general error here, only the notice on
        // the unit concerned.
        dictionaryErrorsReported = true;
        for (const UnitDictionaryFile* file : {&dictionaries->poscFile(), &dictionaries->energisticsFile()})
            if (file->present && !file->loaded)
                errorHandler.addGeneralError("Units dictionary not read: " + file->error);
    }
    return *dictionaries;
}

namespace {

std::string lowerCase(std::string text)
{
    Utils::toLowerAscii(text.data());
    return text;
}

// Words the notice by the state of the file: present but not loaded, or not installed at all.
std::string notCheckedNotice(const std::string& source, const std::string& dictionary, const UnitDictionaryFile& file)
{
    return "Source Description is " + source + " but the " + dictionary + " dictionary " +
        (file.present ? "could not be read" : "is not installed") + ", source unit code not checked";
}

}  // namespace

void Px11IntegrityChecker::checkUnitSources()
{
    for (const auto& unit : header->hc.unitsofMeasureDefinition) {
        // The two checks are independent, so a description that names both sources goes through
        // both.
        checkPOSCUnitSource(unit);
        checkEnergisticsUnitSource(unit);
    }
}

void Px11IntegrityChecker::checkPOSCUnitSource(const Px11::HC_UnitsofMeasureDefinition& unit)
{
    // The name may stand anywhere in the description and in either case, so "Based on Posc" is
    // checked as well.
    if (lowerCase(unit.sourceDescription).find("posc") == std::string::npos)
        return;
    const std::string code(unit.sourceUnitCode.getText());
    const std::string prefix = "Source Description is POSC but ";
    if (code.empty()) {
        errorHandler.addError(prefix + fieldLabel(19, "Source Unit Code", false) + " is blank", unit);
    } else {
        const UnitDictionaries& d = unitDictionaries();
        // Without a loaded dictionary the code cannot be judged, so the unit gets a notice and not
        // an error.
        if (!d.poscFile().loaded)
            errorHandler.addNotice(notCheckedNotice("POSC", "POSC", d.poscFile()), unit);
        else if (!d.findPOSCId(code))
            errorHandler.addError(prefix + fieldLabel(19, "Source Unit Code", false) + " value \"" + code +
                                      "\" does not match any POSC id",
                                  unit);
    }
    // Reached whether the code was blank, unknown or found, so one unit can get errors for both
    // fields.
    if (unit.sourceVersionDetails.empty())
        errorHandler.addError(prefix + fieldLabel(18, "Source Version Details", false) + " is blank", unit);
}

// Works like the POSC check, but looks the code up as a symbol and does not ask for version
// details, so a blank code ends it at once.
void Px11IntegrityChecker::checkEnergisticsUnitSource(const Px11::HC_UnitsofMeasureDefinition& unit)
{
    if (lowerCase(unit.sourceDescription).find("energistics") == std::string::npos)
        return;
    const std::string code(unit.sourceUnitCode.getText());
    const std::string prefix = "Source Description is Energistics UOM but ";
    if (code.empty()) {
        errorHandler.addError(prefix + fieldLabel(19, "Source Unit Code", false) + " is blank", unit);
        return;
    }
    const UnitDictionaries& d = unitDictionaries();
    if (!d.energisticsFile().loaded)
        errorHandler.addNotice(notCheckedNotice("Energistics UOM", "Energistics", d.energisticsFile()), unit);
    else if (!d.findEnergisticsSymbol(code))
        errorHandler.addError(prefix + fieldLabel(19, "Source Unit Code", false) + " value \"" + code +
                                  "\" does not match any Energistics symbol",
                              unit);
}

}  // namespace Domain
