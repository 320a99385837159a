/*
 * Converts values between a unit and its base unit, and between numbers and their text. toBase and
 * fromBase mirror each other and choose by unit code: decimal degrees, packed sexagesimal digits
 * or plain factors. A change to one needs the matching change in the other and in ratio, which
 * tells FromBase whether it may divide by itself. convert chains the two, and reformat puts parse
 * before and format after. None of this reads targetUOM, so a unit converts before that pointer is
 * resolved.
 */
#include "epsg/model/UOM.h"

#include "epsg/model/AngleText.h"
#include "epsg/model/UnitCodes.h"
#include "foundation/AppDefinitions.h"
#include "foundation/NumberFormat.h"
#include "foundation/NumericUtils.h"

#include <algorithm>
#include <cmath>

namespace Domain::EPSG {

namespace {

const char* const kLabel = "UOM";

using UnitCode::isDegreeRepresentation;

// Integer part and fraction, both with the sign of x.
struct Split {
    double whole;
    double fraction;
};
Split split(double x)
{
    Split s{};
    // modf truncates towards zero: -12.75 gives -12 and -0.75. Rounding down would give -13 and
    // 0.25, and the parts of a negative angle would no longer share its sign.
    s.fraction = std::modf(x, &s.whole);
    return s;
}

// Degrees, minutes and seconds of an angle in radians, as the three
// sexagesimal units write them; every part carries the sign of the angle.
struct Sexagesimal {
    double degrees;
    double minutes;
    double seconds;
};
Sexagesimal toSexagesimal(double radians)
{
    // Rounding before the split keeps binary noise out: 11.999999999999998 degrees becomes 12, not
    // 11 and a fraction. 12.5125 degrees gives 12, then 0.5125 * 60 = 30.75 gives 30 minutes, and
    // 0.75 * 60 gives 45 seconds.
    const Split d = split(Utils::roundTo(radians * RAD_TO_DEG, 9));
    const Split m = split(Utils::roundTo(d.fraction, 9) * 60.0);
    return {d.whole, m.whole, Utils::roundTo(m.fraction, 7) * 60.0};
}

int decimalsOfPattern(const std::string& pattern)
{
    const auto point = pattern.find('.');
    return point == std::string::npos ? 0 : static_cast<int>(pattern.size() - point - 1);
}

}  // namespace

UOM::UOM() : Entity(EntityType::UOM) {}

void UOM::describe(std::vector<std::string>& lines, int depth) const
{
    lines.push_back(describeLine(depth, kLabel, "code,", std::to_string(code)));
    lines.push_back(describeLine(depth, kLabel, "name,", name));
}

void UOM::copyFrom(const Entity& other)
{
    // An entity of another type throws std::bad_cast here, before any field has changed. targetUOM
    // keeps its old value, so it has to be resolved again when the target code differs.
    const auto& o = dynamic_cast<const UOM&>(other);
    code = o.code;
    name = o.name;
    type = o.type;
    targetUOMCode = o.targetUOMCode;
    factorB = o.factorB;
    factorC = o.factorC;
}

void UOM::visitReferences(std::vector<IntegrityError>& list, int depth) const
{
    // A base unit refers to itself; visiting it would never end.
    if (!isBaseUnit())
        visitReference(targetUOM, list, depth);
}

void UOM::validate()
{
    // A new unit has code and target code 0, so it counts as its own base and passes.
    if (!isBaseUnit() && targetUOM == nullptr)
        addIntegrityError("target UOM is missing");
}

double UOM::toBase(double value) const
{
    if (isDegreeRepresentation(code))
        return value * DEG_TO_RAD;
    switch (code) {
    case UnitCode::SEXAGESIMAL_DMS: {
        // 12.3045 means 12 degrees, 30 minutes, 45 seconds: 0.3045 * 100 = 30.45 splits into 30
        // and 0.45. The rounding must come before that split: 0.29 * 100 is 28.999999999999996 in
        // binary and would read as 28 minutes.
        const Split d = split(value);
        const Split m = split(Utils::roundTo(d.fraction * 100.0, 9));
        const double seconds = Utils::roundTo(m.fraction, 7) * 100.0;
        return (m.whole / 60.0 + d.whole + seconds / 3600.0) * DEG_TO_RAD;
    }
    case UnitCode::SEXAGESIMAL_DM: {
        const Split d = split(value);
        const double minutes = Utils::roundTo(d.fraction, 9) * 100.0;
        return (minutes / 60.0 + d.whole) * DEG_TO_RAD;
    }
    case UnitCode::SEXAGESIMAL_DMS_S: {
        // Here the seconds are the fraction: 1230.45 gives 0.45 * 100 = 45 seconds, and 1230 / 100
        // = 12.3 then splits into 12 degrees and 30 minutes.
        const Split i = split(value);
        const double seconds = Utils::roundTo(i.fraction, 9) * 100.0;
        const Split d = split(Utils::roundTo(i.whole / 100.0, 9));
        const double minutes = Utils::roundTo(d.fraction, 9) * 100.0;
        return (minutes / 60.0 + d.whole + seconds / 3600.0) * DEG_TO_RAD;
    }
    case UnitCode::COEFFICIENT:
        return value;
    default:
        return factorC == 0.0 ? 0.0 : value * factorB / factorC;
    }
}

double UOM::fromBase(double value) const
{
    if (isDegreeRepresentation(code))
        return value * RAD_TO_DEG;
    switch (code) {
    case UnitCode::SEXAGESIMAL_DMS: {
        const Sexagesimal s = toSexagesimal(value);
        // Packs the parts into decimal places: 12 + 30 / 100 + 45 / 10000 = 12.3045. Nine decimals
        // leave five for fractions of a second.
        return Utils::roundTo(s.minutes / 100.0 + s.degrees + s.seconds / 10000.0, 9);
    }
    case UnitCode::SEXAGESIMAL_DM: {
        const Split d = split(Utils::roundTo(value * RAD_TO_DEG, 9));
        const double minutes = Utils::roundTo(d.fraction, 9) * 60.0;
        return Utils::roundTo(minutes / 100.0 + d.whole, 9);
    }
    case UnitCode::SEXAGESIMAL_DMS_S: {
        const Sexagesimal s = toSexagesimal(value);
        return Utils::roundTo(s.degrees * 100.0 + s.minutes + s.seconds / 100.0, 9);
    }
    case UnitCode::COEFFICIENT:
        return value;
    default:
        return factorB == 0.0 ? 0.0 : value * factorC / factorB;
    }
}

// fromBase is value * factorC / factorB for the units ratio answers (1 and
// 1 for the coefficient), 0 for a factorB of 0.
UOM::FromBase::FromBase(const UOM& unit) : unit_(&unit)
{
    // The arguments are swapped because fromBase inverts the ratio: factorB lands in down_,
    // factorC in up_. When ratio answers false, each call goes through unit_, so such a unit must
    // outlive this object.
    byFactors_ = unit.ratio(down_, up_);
}

bool UOM::ratio(double& numerator, double& denominator) const
{
    // These are the codes that toBase and fromBase convert by a rule of their own; one left out
    // here would be divided by its factors in FromBase.
    if (isDegreeRepresentation(code) || code == UnitCode::SEXAGESIMAL_DMS || code == UnitCode::SEXAGESIMAL_DM
        || code == UnitCode::SEXAGESIMAL_DMS_S)
        return false;
    if (code == UnitCode::COEFFICIENT) {
        numerator = 1.0;
        denominator = 1.0;
    } else {
        numerator = factorB;
        denominator = factorC;
    }
    return true;
}

double UOM::parse(const std::string& text) const
{
    switch (code) {
    case UnitCode::DEGREE_MINUTE_SECOND:
        return parseDMSText(text);
    case UnitCode::DEGREE_MINUTE_SECOND_HEMISPHERE:
        return parseDMSHText(text);
    case UnitCode::DEGREE_MINUTE:
        return parseDMText(text);
    case UnitCode::DEGREE_HEMISPHERE:
        return parseDHText(text);
    case UnitCode::HEMISPHERE_DEGREE:
        return parseHDText(text);
    case UnitCode::DEGREE_MINUTE_HEMISPHERE:
        return parseDMHText(text);
    case UnitCode::HEMISPHERE_DEGREE_MINUTE:
        return parseHDMText(text);
    case UnitCode::HEMISPHERE_DEGREE_MINUTE_SECOND:
        return parseHDMSText(text);
    default:
        // The sexagesimal units come here too: "12.3045" is read as one packed number, which
        // toBase later takes apart.
        return Utils::strToFloatDef(text, 0.0);
    }
}

std::string UOM::format(double value, Utils::AngleAxis axis) const
{
    switch (code) {
    case UnitCode::BIN:
        return Utils::formatFixed(value, 3);
    case UnitCode::DEGREE:
    case UnitCode::DEGREE_SUPPLIER_DEFINED:
        return Utils::formatFixed(value, 8);
    case UnitCode::UNITY:
        return Utils::formatFixed(value, 6);
    case UnitCode::DEGREE_MINUTE_SECOND:
        return formatDMSSignedText(value);
    case UnitCode::DEGREE_MINUTE_SECOND_HEMISPHERE:
        return formatDMSText(value, axis);
    case UnitCode::DEGREE_MINUTE:
        return formatDMSignedText(value);
    case UnitCode::DEGREE_HEMISPHERE:
        return formatDegreesText(value, axis);
    case UnitCode::HEMISPHERE_DEGREE:
        return formatHDText(value, axis);
    case UnitCode::DEGREE_MINUTE_HEMISPHERE:
        return formatDMText(value, axis);
    case UnitCode::HEMISPHERE_DEGREE_MINUTE:
        return formatHDMText(value, axis);
    case UnitCode::HEMISPHERE_DEGREE_MINUTE_SECOND:
        return formatHDMSText(value, axis);
    default:
        break;
    }
    if (isLength())
        return Utils::formatFixed(value, decimalsOfPattern(lengthFormat(value)));
    return Utils::floatToStr(Utils::roundTo(value, 9));
}

std::string UOM::lengthFormat(double value) const
{
    if (factorC == 0.0)
        return "0.000000";
    // A ratio that is zero, negative or not finite has no order of magnitude;
    // such a unit is written as its base unit would be.
    const double ratio = factorB / factorC;
    int n = 0;
    if (std::isfinite(ratio) && ratio > 0.0)
        n = static_cast<int>(std::min(6.0, std::ceil(std::log10(ratio))));
    // n counts the decimals beyond three: a ratio of 1000 gives 3, 20.1168 gives 2, 0.3048 gives
    // 0, and 0.001 gives -3, which still leaves three. The cap of 6 binds only the ratio; a value
    // with 5 places and n = 0 raises n to 2, for "0.00000".
    const int places = Utils::decimalPlaces(value);
    if (places > n + 3)
        n = places - 3;
    std::string pattern = "0.000";
    if (n > 0)
        pattern.append(static_cast<std::size_t>(n), '0');
    return pattern;
}

double UOM::convert(const UOM& source, const UOM& target, double value)
{
    // Both units must share a base unit: a length paired with an angle still yields a number, not
    // an error.
    return target.fromBase(source.toBase(value));
}

std::string UOM::reformat(const std::string& text, const UOM& source, const UOM& target,
                          Utils::AngleAxis axis)
{
    return target.format(convert(source, target, source.parse(text)), axis);
}

}  // namespace Domain::EPSG
