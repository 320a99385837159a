/*
 * Holds the text rules, unit conversions and datum tests behind the header entities. Text setters
 * go through ukooaNarrowText(), which fits a text to the ANSI character set and to its field
 * length, while ukooaText() trims a field for reading. Rotations arrive in arc-seconds and are
 * kept in radians; the scale arrives in ppm and is kept as a factor near 1. The datum tests
 * compare both the name and the ellipsoid figures.
 */
#include "ukooa/UkooaHeaderEntities.h"

#include "foundation/AngleConstants.h"
#include "foundation/NumericUtils.h"
#include "foundation/StringUtils.h"
#include "foundation/TextEncoding.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace Domain {

namespace {

bool isOneOf(const std::string& text, const std::array<const char*, 6>& names)
{
    return std::any_of(names.begin(), names.end(), [&](const char* n) { return text == n; });
}

// The trimmed name must equal a listed spelling, including case, and the axis must match exactly.
// The inverse flattening is rounded first, so values stored with more digits still match.
bool matchesDefinition(const datum_struct& d, const std::array<const char*, 6>& names, double inverseFlattening,
                       int decimals, double tolerance)
{
    return isOneOf(ukooaText(d.name), names) && d.semiMajorAxis == 6378137.0 &&
           std::fabs(Utils::roundTo(d.inverseFlattening, decimals) - inverseFlattening) < tolerance;
}

}  // namespace

std::string ukooaProjectionTypeName(int code)
{
    using namespace UkooaProjectionType;
    static constexpr std::pair<int, const char*> kNames[] = {
        {UTM_NORTH, "UTM North"},
        {UTM_SOUTH, "UTM South"},
        {TM_NORTH_ORIENTED, "TM North Oriented"},
        {TM_SOUTH_ORIENTED, "TM South Oriented"},
        {LAMBERT_CONIC_1_PARALLEL, "Lambert conic 1 parallel"},
        {LAMBERT_CONIC_2_PARALLELS, "Lambert conic 2 parallels"},
        {MERCATOR, "Mercator"},
        {CASSINI_SOLDNER, "Cassini-Soldner"},
        {SKEW_ORTHOMORPHIC, "Skew Orthomorphic"},
        {STEREOGRAPHIC, "Stereographic"},
        {NEW_ZEALAND_MAP_GRID, "New Zealand Map Grid"},
        {OTHER, "Other"},
        {AMERICAN_POLYCONIC, "American Polyconic"},
    };
    for (const auto& [type, name] : kNames)
        if (type == code)
            return name;
    // An unknown code gives an empty text, unlike OTHER, which has a name.
    return {};
}

std::string ukooaNarrowText(std::string_view text, int maxLength)
{
    // The round trip through ANSI comes before the cut, so the length limit applies to the
    // converted text.
    return Utils::truncateText(Utils::fromAnsi(Utils::toAnsi(text)), maxLength, false);
}

void setUkooaDatumName(datum_struct& datum, std::string_view text)
{
    datum.name = ukooaNarrowText(text, kUkooaDatumNameLength);
}

void setUkooaEllipsoidName(std::string& field, std::string_view text)
{
    field = ukooaNarrowText(text, kUkooaEllipsoidNameLength);
}

void setUkooaProjectionName(UkooaProjection& projection, std::string_view text)
{
    projection.name = ukooaNarrowText(text, kUkooaProjectionNameLength);
}

void setUkooaFieldText(UkooaField& field, std::string_view text)
{
    field.text = ukooaNarrowText(text, kUkooaFieldTextLength);
}

std::string ukooaText(std::string_view field)
{
    return Utils::trim(field);
}

std::string ukooaFieldText(std::string_view field)
{
    return ukooaText(field);
}

void datum_struct::setName(std::string_view text)
{
    setUkooaDatumName(*this, text);
}

void datum_struct::setEllipsoidName(std::string_view text)
{
    setUkooaEllipsoidName(ellipsoidName, text);
}

void datum_struct::setRotationX(double arcSeconds)
{
    rX = arcSeconds * ARCSEC_TO_RAD;
}

void datum_struct::setRotationY(double arcSeconds)
{
    rY = arcSeconds * ARCSEC_TO_RAD;
}

void datum_struct::setRotationZ(double arcSeconds)
{
    rZ = arcSeconds * ARCSEC_TO_RAD;
}

void datum_struct::setScalePpm(double ppm)
{
    // A shift of 1.2 ppm is stored as 1.0000012. Ten decimals keep steps of 0.0001 ppm.
    scale = Utils::roundTo(1.0 + ppm / 1000000.0, 10);
}

bool datum_struct::isWGS84() const
{
    static constexpr std::array<const char*, 6> kNames = {"WGS84", "WGS 84", "WGS-84", "WGS_84", "WGS/84", "WGS\\84"};
    // Six decimals separate the ellipsoids: 298.257223563 rounds to 298.257224, but the GRS 1980
    // value rounds to 298.257222 and fails.
    return matchesDefinition(*this, kNames, 298.257224, 6, 0.000001);
}

bool datum_struct::isNAD83() const
{
    static constexpr std::array<const char*, 6> kNames = {"NAD83", "NAD 83", "NAD-83", "NAD_83", "NAD/83", "NAD\\83"};
    // At five decimals WGS 84 and GRS 1980 both round to 298.25722, so here the name alone tells
    // them apart.
    return matchesDefinition(*this, kNames, 298.25722, 5, 0.00001);
}

bool datum_struct::isHorizontalKind() const
{
    // The ellipsoid name doubles as a marker for other kinds of datum. Any other text, even an
    // empty one, counts as horizontal.
    return ellipsoidName != "COMPOUND" && ellipsoidName != "VERTICAL" && ellipsoidName != "ENGINEERING" &&
           ellipsoidName != "GEOCENTRIC";
}

void UkooaProjection::setName(std::string_view text)
{
    setUkooaProjectionName(*this, text);
}

}  // namespace Domain
