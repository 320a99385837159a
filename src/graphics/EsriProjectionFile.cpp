#include "graphics/EsriProjectionFile.h"

#include "foundation/NumberFormat.h"
#include "foundation/NumericUtils.h"
#include "foundation/PathUtils.h"
#include "foundation/TextEncoding.h"

#include <cmath>
#include <cstdio>
#include <optional>

namespace App::Shapefiles {

namespace {

constexpr double ARC_SECONDS_PER_RADIAN = 206264.8067191503;

std::string esriName(const std::string& name)
{
    std::string out = name;
    for (char& c : out) {
        if (c == ' ') {
            c = '_';
        } else if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return out;
}

std::string g12(double value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.12g", value);
    return buffer;
}

// Degrees of a sexagesimal value (9110 DDD.MMSSsss, 9111 DDD.MMmmm, 9121
// DDDMM.SSsss), worked on its decimal text so that no binary error moves a
// minute or second.
double sexagesimalDegrees(double value, int unit)
{
    const double sign = value < 0 ? -1.0 : 1.0;
    double a = std::fabs(value);
    if (unit == 9121) {
        a /= 100.0;  // DDD.MMSSsss
    }
    const double degrees = std::floor(a + 1e-12);
    const double rest = Utils::roundTo((a - degrees) * 100.0, 9);
    if (unit == 9111) {
        return sign * (degrees + rest / 60.0);
    }
    const double minutes = std::floor(rest + 1e-9);
    const double seconds = (rest - minutes) * 100.0;
    return sign * (degrees + minutes / 60.0 + seconds / 3600.0);
}

enum class Quantity { Angle, Length, Scale, Other };

// Degrees, metres or ratio per unit of the EPSG units used for projection
// parameters; none for a unit not known here (the value is then written as
// stored).
std::optional<double> unitFactor(int unit, Quantity& quantity)
{
    constexpr double PI = 3.14159265358979323846;
    switch (unit) {
    case 9102: case 9122: quantity = Quantity::Angle; return 1.0;
    case 9101: quantity = Quantity::Angle; return 180.0 / PI;
    case 9104: quantity = Quantity::Angle; return 1.0 / 3600.0;
    case 9103: quantity = Quantity::Angle; return 1.0 / 60.0;
    case 9105: case 9106: quantity = Quantity::Angle; return 0.9;
    case 9001: quantity = Quantity::Length; return 1.0;
    case 9002: quantity = Quantity::Length; return 0.3048;
    case 9003: quantity = Quantity::Length; return 1200.0 / 3937.0;
    case 9005: quantity = Quantity::Length; return 0.3047972654;
    case 9036: quantity = Quantity::Length; return 1000.0;
    case 9031: quantity = Quantity::Length; return 1.0000135965;
    case 9201: quantity = Quantity::Scale; return 1.0;
    case 9202: quantity = Quantity::Scale; return 1e-6;
    default: quantity = Quantity::Other; return std::nullopt;
    }
}

// The parameter's value text in degrees, CRS length units or ratio.
std::string parameterValue(const Domain::ParmSummary& parm, double gridUnitFactor)
{
    const int unit = parm.unitCode;
    if (unit == 0) {
        return parm.value;
    }
    const double value = Utils::strToFloatDef(parm.value, NAN);
    if (std::isnan(value)) {
        return parm.value;
    }
    if (unit == 9110 || unit == 9111 || unit == 9121) {
        return Utils::floatToStr(Utils::roundTo(sexagesimalDegrees(value, unit), 12));
    }
    Quantity quantity = Quantity::Other;
    const std::optional<double> factor = unitFactor(unit, quantity);
    if (!factor) {
        return parm.value;
    }
    double converted = value * *factor;
    if (quantity == Quantity::Length && gridUnitFactor > 0) {
        converted /= gridUnitFactor;
    }
    if (*factor == 1.0 && (quantity != Quantity::Length || gridUnitFactor == 1.0)) {
        return parm.value;  // already in the written unit: as stored
    }
    return Utils::floatToStr(converted);
}

double parameterDegrees(const Domain::ProjectionSummary& summary, int code)
{
    for (const Domain::ParmSummary& parm : summary.parameters) {
        if (parm.parameter.code == code) {
            return Utils::strToFloatDef(parameterValue(parm, summary.gridUnitFactor), 0.0);
        }
    }
    return 0.0;
}

}  // namespace

std::string esriParameterName(const std::string& epsgName, int epsgCode)
{
    switch (epsgCode) {
    case 8801: case 8821: return "latitude_of_origin";
    case 8802: case 8822: case 8833: return "central_meridian";
    case 8805: case 8815: return "scale_factor";
    case 8806: case 8816: case 8826: return "false_easting";
    case 8807: case 8817: case 8827: return "false_northing";
    case 8811: return "latitude_of_center";
    case 8812: return "longitude_of_center";
    case 8813: return "azimuth";
    case 8814: return "rectified_grid_angle";
    case 8823: case 8832: return "standard_parallel_1";
    case 8824: return "standard_parallel_2";
    default: return esriName(epsgName);
    }
}

std::string esriProjectionName(const Domain::ProjectionSummary& summary)
{
    switch (summary.method.code) {
    case 9802: return "lambert_conformal_conic_2sp";
    case 9805: return "mercator_2sp";
    case 9812: return "hotine_oblique_mercator";
    case 9815: return "hotine_oblique_mercator_azimuth_center";
    case 9829:
        return parameterDegrees(summary, 8832) < 0 ? "stereographic_south_pole" : "stereographic_north_pole";
    case 9830: return "polar_stereographic_variant_c";
    default: return esriName(summary.method.name);
    }
}

std::string esriWkt(const Domain::ProjectionSummary& s)
{
    const auto quoted = [](const std::string& name) { return "\"" + name + "\""; };
    std::string t;
    t += "PROJCS[" + quoted(s.crs.name) + ",";
    t += "GEOGCS[" + quoted(s.baseCrs.name) + ",";
    t += "DATUM[" + quoted(s.datum.name) + ",";
    t += "SPHEROID[" + quoted(s.spheroid.ellipsoid.name) + "," + g12(s.spheroid.semiMajorAxis) + ","
        + g12(s.spheroid.inverseFlattening) + "],";
    const auto seconds = [](double radians) { return Utils::roundTo(radians * ARC_SECONDS_PER_RADIAN, 6); };
    t += "TOWGS84[" + g12(s.toWgs84.dX) + "," + g12(s.toWgs84.dY) + "," + g12(s.toWgs84.dZ) + ","
        + g12(seconds(s.toWgs84.rX)) + "," + g12(seconds(s.toWgs84.rY)) + "," + g12(seconds(s.toWgs84.rZ)) + ","
        + g12(s.toWgs84.dS) + "]],";
    t += "PRIMEM[" + quoted(s.primeMeridian.primeMeridian.name) + ","
        + Utils::floatToStr(s.primeMeridian.longitude) + "],";
    t += "UNIT[\"Degree\",0.0174532925199433]],";
    t += "PROJECTION[" + quoted(esriProjectionName(s)) + "],";
    for (const Domain::ParmSummary& parm : s.parameters) {
        t += "PARAMETER[" + quoted(esriParameterName(parm.parameter.name, parm.parameter.code)) + ","
            + parameterValue(parm, s.gridUnitFactor) + "],";
    }
    if (s.gridUnitFactor == 1.0) {
        t += "UNIT[\"Meter\",1]]";
    } else {
        t += "UNIT[\"Other_unit\"," + Utils::floatToStr(s.gridUnitFactor) + "]]";
    }
    return t;
}

bool writeEsriWkt(const std::string& path, const Domain::ProjectionSummary& summary)
{
    const std::string text = Utils::toAnsi(esriWkt(summary));
    std::FILE* f = std::fopen(Utils::changeExtension(path, "prj").c_str(), "wb");
    if (f == nullptr) {
        return false;
    }
    const bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    return (std::fclose(f) == 0) && written;
}

}  // namespace App::Shapefiles
