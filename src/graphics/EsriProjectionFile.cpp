/*
 * Translates between a ProjectionSummary and the WKT text of a shapefile's .prj file, in both
 * directions. Writing goes from writeEsriWkt through esriWkt, which turns EPSG codes into ESRI
 * names and parameter values into degrees, grid units or ratios. Reading goes from readEsriPrj to
 * parseEsriWkt, which moves a position through the text and finds the EPSG codes again through
 * alias tables. Parameter names mean different things under different methods, so the method code
 * must be settled before a parameter is looked up. Problems in reading become warnings, and the
 * flags geographicRead and projectionRead tell how far the parser came.
 */
#include "graphics/EsriProjectionFile.h"

#include "epsg/model/MethodCodes.h"
#include "epsg/model/ParameterCodes.h"
#include "epsg/model/UOM.h"
#include "epsg/model/UnitCodes.h"
#include "foundation/AppDefinitions.h"
#include "foundation/AtomicOutputFile.h"
#include "foundation/FileUtils.h"
#include "foundation/NumberFormat.h"
#include "foundation/NumericUtils.h"
#include "foundation/PathUtils.h"
#include "foundation/TextEncoding.h"

#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <optional>
#include <span>

namespace App::Shapefiles {

namespace {

namespace M = Domain::EPSG::MethodCode;
namespace P = Domain::EPSG::ParameterCode;
namespace U = Domain::EPSG::UnitCode;

// Only blanks and ASCII capitals change, so the bytes of a multi-byte UTF-8 letter pass through
// intact. "False easting" becomes "false_easting".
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

// Length is the one kind that parameterValue also divides by the grid unit; angles and ratios are
// finished once multiplied by their factor. Other goes with a unit that is not in the table.
enum class Quantity { Angle, Length, Scale, Other };

// Degrees, metres or ratio per unit of the EPSG units that projection
// parameters are stored in; none for another unit (the value is then
// written as stored).
std::optional<double> unitFactor(int unit, Quantity& quantity)
{
    struct Unit {
        int code;
        Quantity quantity;
        double factor;
    };
    // Factors multiply the stored value, so 100 grad gives 90 degrees. The Sears, Benoit and
    // Indian units are written as inches over inches per metre, which keeps their definition
    // readable: a yard is 36, a foot 12 and a chain of 22 yards 792.
    static constexpr Unit UNITS[] = {
        {U::DEGREE, Quantity::Angle, 1.0},
        {U::DEGREE_SUPPLIER_DEFINED, Quantity::Angle, 1.0},
        {U::RADIAN, Quantity::Angle, RAD_TO_DEG},
        {U::ARC_MINUTE, Quantity::Angle, 1.0 / 60.0},
        {U::ARC_SECOND, Quantity::Angle, 1.0 / 3600.0},
        {U::GRAD, Quantity::Angle, 0.9},
        {U::GON, Quantity::Angle, 0.9},
        {U::METRE, Quantity::Length, 1.0},
        {U::FOOT, Quantity::Length, 0.3048},
        {U::US_SURVEY_FOOT, Quantity::Length, 12.0 / 39.37},
        {U::CLARKES_FOOT, Quantity::Length, 0.3047972654},
        {U::GERMAN_LEGAL_METRE, Quantity::Length, 1.0000135965},
        {U::KILOMETRE, Quantity::Length, 1000.0},
        {U::CLARKES_YARD, Quantity::Length, 0.9143917962},
        {U::CLARKES_LINK, Quantity::Length, 0.201166195164},
        {U::BRITISH_YARD_SEARS_1922, Quantity::Length, 36.0 / 39.370147},
        {U::BRITISH_FOOT_SEARS_1922, Quantity::Length, 12.0 / 39.370147},
        {U::BRITISH_CHAIN_SEARS_1922, Quantity::Length, 792.0 / 39.370147},
        {U::BRITISH_CHAIN_BENOIT_1895_B, Quantity::Length, 792.0 / 39.370113},
        {U::INDIAN_YARD, Quantity::Length, 36.0 / 39.370142},
        {U::GOLD_COAST_FOOT, Quantity::Length, 6378300.0 / 20926201.0},
        {U::LINK, Quantity::Length, 0.201168},
        {U::BRITISH_CHAIN_SEARS_1922_TRUNCATED, Quantity::Length, 20.116756},
        {U::UNITY, Quantity::Scale, 1.0},
        {U::PARTS_PER_MILLION, Quantity::Scale, 1e-6},
        {U::COEFFICIENT, Quantity::Scale, 1.0},
    };
    for (const Unit& u : UNITS) {
        if (u.code == unit) {
            quantity = u.quantity;
            return u.factor;
        }
    }
    // The caller's quantity is set on a miss too, so it holds no stale kind next to the empty
    // result.
    quantity = Quantity::Other;
    return std::nullopt;
}

// The parameter's value text in degrees, CRS length units or ratio.
std::string parameterValue(const Domain::ParmSummary& parm, double gridUnitFactor)
{
    const int unit = parm.unitCode;
    // Unit 0 stands for a parameter without a known unit, which is what parameterUnitCode gives
    // for an unknown parameter; its text is passed on untouched.
    if (unit == 0) {
        return parm.value;
    }
    // NAN as the default tells text that is no number from a genuine 0; such text is written as
    // stored.
    const double value = Utils::strToFloatDef(parm.value, NAN);
    if (std::isnan(value)) {
        return parm.value;
    }
    // Sexagesimal units pack degrees, minutes and seconds into the digits of one number, so no
    // single factor can convert them and they must be caught before the table is consulted. The
    // result of toBase is taken as radians, and rounding to 12 decimals removes the noise of the
    // way back to degrees.
    Domain::EPSG::UOM sexagesimal;
    sexagesimal.code = unit;
    if (sexagesimal.isSexagesimal()) {
        return Utils::floatToStr(Utils::roundTo(sexagesimal.toBase(value) * RAD_TO_DEG, 12));
    }
    Quantity quantity = Quantity::Other;
    const std::optional<double> factor = unitFactor(unit, quantity);
    if (!factor) {
        return parm.value;
    }
    double converted = value * *factor;
    // Lengths are in metres at this point and become grid units: 500000 m with a grid unit of
    // 0.3048 m gives about 1640419.9475. A factor of zero or less skips the division and leaves
    // metres.
    if (quantity == Quantity::Length && gridUnitFactor > 0) {
        converted /= gridUnitFactor;
    }
    // Returning the stored text avoids a pass through binary floating point, which could change
    // its digits. A length in metres qualifies only if the grid unit is the metre as well.
    if (*factor == 1.0 && (quantity != Quantity::Length || gridUnitFactor == 1.0)) {
        return parm.value;  // already in the written unit: as stored
    }
    return Utils::floatToStr(converted);
}

// Goes through parameterValue, so a latitude stored in radians or grads is compared as degrees
// too. The first parameter with the code counts; a missing or non-numeric one gives 0. Meant for
// angle parameters, since a length would come back in grid units.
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

// Several EPSG parameters share one ESRI name: the false easting, the easting at the projection
// centre and the easting at the false origin all become "false_easting". The name alone therefore
// does not lead back to the code, which is why parameterCodeFromName also takes the method. A
// parameter not listed keeps its own name in ESRI spelling.
std::string esriParameterName(const std::string& epsgName, int epsgCode)
{
    switch (epsgCode) {
    case P::LATITUDE_OF_NATURAL_ORIGIN: case P::LATITUDE_OF_FALSE_ORIGIN: return "latitude_of_origin";
    case P::LONGITUDE_OF_NATURAL_ORIGIN:
    case P::LONGITUDE_OF_FALSE_ORIGIN:
    case P::LONGITUDE_OF_ORIGIN: return "central_meridian";
    case P::SCALE_FACTOR_AT_NATURAL_ORIGIN: case P::SCALE_FACTOR_AT_PROJECTION_CENTRE: return "scale_factor";
    case P::FALSE_EASTING:
    case P::EASTING_AT_PROJECTION_CENTRE:
    case P::EASTING_AT_FALSE_ORIGIN: return "false_easting";
    case P::FALSE_NORTHING:
    case P::NORTHING_AT_PROJECTION_CENTRE:
    case P::NORTHING_AT_FALSE_ORIGIN: return "false_northing";
    case P::LATITUDE_OF_PROJECTION_CENTRE: return "latitude_of_center";
    case P::LONGITUDE_OF_PROJECTION_CENTRE: return "longitude_of_center";
    case P::AZIMUTH_AT_PROJECTION_CENTRE: return "azimuth";
    case P::ANGLE_FROM_RECTIFIED_TO_SKEW_GRID: return "rectified_grid_angle";
    case P::LATITUDE_OF_1ST_STANDARD_PARALLEL: case P::LATITUDE_OF_STANDARD_PARALLEL: return "standard_parallel_1";
    case P::LATITUDE_OF_2ND_STANDARD_PARALLEL: return "standard_parallel_2";
    default: return esriName(epsgName);
    }
}

// Only methods whose ESRI name differs from their own in more than case and blanks need an entry;
// the others go through esriName, as "Transverse Mercator" does to become "transverse_mercator".
std::string esriProjectionName(const Domain::ProjectionSummary& summary)
{
    switch (summary.method.code) {
    case M::LAMBERT_CONIC_CONFORMAL_2SP: return "lambert_conformal_conic_2sp";
    case M::MERCATOR_VARIANT_B: return "mercator_2sp";
    case M::HOTINE_OBLIQUE_MERCATOR_VARIANT_A: return "hotine_oblique_mercator";
    case M::HOTINE_OBLIQUE_MERCATOR_VARIANT_B: return "hotine_oblique_mercator_azimuth_center";
    case M::POLAR_STEREOGRAPHIC_VARIANT_B:
        // The hemisphere lies in the name, so it is taken from the sign of the standard parallel:
        // -71 gives the south pole. Zero or a missing parameter gives the north pole.
        return parameterDegrees(summary, P::LATITUDE_OF_STANDARD_PARALLEL) < 0 ? "stereographic_south_pole"
                                                                               : "stereographic_north_pole";
    case M::POLAR_STEREOGRAPHIC_VARIANT_C: return "polar_stereographic_variant_c";
    default: return esriName(summary.method.name);
    }
}

// Builds the text front to back, with each piece closing the brackets it ends, so the pieces can't
// be moved freely. The nesting is PROJCS around GEOGCS, PROJECTION, the PARAMETERs and the linear
// UNIT, and GEOGCS around DATUM, PRIMEM and the angular UNIT. parseEsriWkt relies on this sequence
// when it searches forward.
std::string esriWkt(const Domain::ProjectionSummary& s)
{
    const auto quoted = [](const std::string& name) { return "\"" + name + "\""; };
    std::string t;
    t += "PROJCS[" + quoted(s.crs.name) + ",";
    t += "GEOGCS[" + quoted(s.baseCrs.name) + ",";
    t += "DATUM[" + quoted(s.datum.name) + ",";
    t += "SPHEROID[" + quoted(s.spheroid.ellipsoid.name) + "," + g12(s.spheroid.semiMajorAxisMetres()) + ","
        + g12(s.spheroid.inverseFlattening) + "],";
    // Rotations are held in radians but written in arc seconds. Rounding to 6 decimals removes the
    // noise of the conversion, so that a rotation read as 0.554 is written as 0.554 again.
    const auto seconds = [](double radians) { return Utils::roundTo(radians * RAD_TO_ARCSEC, 6); };
    // The second bracket at the end closes DATUM, which holds both SPHEROID and TOWGS84.
    t += "TOWGS84[" + g12(s.toWgs84.dX) + "," + g12(s.toWgs84.dY) + "," + g12(s.toWgs84.dZ) + ","
        + g12(seconds(s.toWgs84.rX)) + "," + g12(seconds(s.toWgs84.rY)) + "," + g12(seconds(s.toWgs84.rZ)) + ","
        + g12(s.toWgs84.dS) + "]],";
    t += "PRIMEM[" + quoted(s.primeMeridian.primeMeridian.name) + ","
        + Utils::floatToStr(s.primeMeridian.longitude) + "],";
    // The number is one degree in radians. It can be fixed because parameterValue turns angles of
    // the known units into degrees. The second bracket closes GEOGCS.
    t += "UNIT[\"Degree\",0.0174532925199433]],";
    t += "PROJECTION[" + quoted(esriProjectionName(s)) + "],";
    for (const Domain::ParmSummary& parm : s.parameters) {
        t += "PARAMETER[" + quoted(esriParameterName(parm.parameter.name, parm.parameter.code)) + ","
            + parameterValue(parm, s.gridUnitFactor) + "],";
    }
    // The exact comparison works for metres because the parser sets precisely 1.0 when the text
    // names no usable unit. For another unit the name is only a label: the factor, in metres per
    // unit, carries the meaning, and the parser ignores the name.
    if (s.gridUnitFactor == 1.0) {
        t += "UNIT[\"Meter\",1]]";
    } else {
        t += "UNIT[\"Other_unit\"," + Utils::floatToStr(s.gridUnitFactor) + "]]";
    }
    return t;
}

// Any extension of path is replaced, so the shapefile's own path can be passed. The text is
// written in the ANSI code page, which readQuotedName undoes with fromAnsi. The reason for a
// failure is dropped, and the caller sees only false.
bool writeEsriWkt(const std::string& path, const Domain::ProjectionSummary& summary)
{
    std::string reason;
    return Utils::writeWholeFile(Utils::changeExtension(path, "prj"), Utils::toAnsi(esriWkt(summary)), reason);
}

}  // namespace App::Shapefiles

namespace App::Shapefiles {

namespace {

// "_" as blank, ASCII letters lower-cased.
std::string normalised(const std::string& name)
{
    // Opposite to esriName in its treatment of the underscore, so "False_Easting" and "False
    // easting" both end as "false easting", the spelling used by the alias tables.
    std::string out = name;
    for (char& c : out) {
        if (c == '_') {
            c = ' ';
        } else if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return out;
}

// Only the names in the list are normalised; wanted must already be in lower case with blanks, or
// it never matches.
bool hasName(const std::vector<std::string>& names, const char* wanted)
{
    for (const std::string& n : names) {
        if (normalised(n) == wanted) {
            return true;
        }
    }
    return false;
}

struct MethodAlias {
    const char* name;
    int code;
};

// Names must be entered as normalised leaves them: a capital or an underscore here would never
// match. The ü stands as its two UTF-8 bytes. Plain "lambert conformal conic", "mercator" and
// "polar stereographic" are absent on purpose of the lookup: their variant depends on the
// parameters, and methodCodeFromName or parseEsriWkt decides it.
constexpr MethodAlias METHODS[] = {
    {"lambert conic conformal (1sp)", M::LAMBERT_CONIC_CONFORMAL_1SP},
    {"lambert conic conformal", M::LAMBERT_CONIC_CONFORMAL_1SP},
    {"lcc", M::LAMBERT_CONIC_CONFORMAL_1SP},
    {"lambert conic conformal (2sp)", M::LAMBERT_CONIC_CONFORMAL_2SP},
    {"lambert conformal conic 2sp", M::LAMBERT_CONIC_CONFORMAL_2SP},
    {"mercator (variant a)", M::MERCATOR_VARIANT_A},
    {"mercator (variant b)", M::MERCATOR_VARIANT_B},
    {"mercator 2sp", M::MERCATOR_VARIANT_B},
    {"cassini-soldner", M::CASSINI_SOLDNER},
    {"cassini", M::CASSINI_SOLDNER},
    {"transverse mercator", M::TRANSVERSE_MERCATOR},
    {"gauss-boaga", M::TRANSVERSE_MERCATOR},
    {"gauss-kr\xC3\xBCger", M::TRANSVERSE_MERCATOR},
    {"tm", M::TRANSVERSE_MERCATOR},
    {"transverse mercator (south orientated)", M::TRANSVERSE_MERCATOR_SOUTH_ORIENTATED},
    {"transverse mercator south orientated", M::TRANSVERSE_MERCATOR_SOUTH_ORIENTATED},
    {"gauss-conform", M::TRANSVERSE_MERCATOR_SOUTH_ORIENTATED},
    {"polar stereographic (variant a)", M::POLAR_STEREOGRAPHIC_VARIANT_A},
    {"polar stereographic a", M::POLAR_STEREOGRAPHIC_VARIANT_A},
    {"new zealand map grid", M::NEW_ZEALAND_MAP_GRID},
    {"nzmg", M::NEW_ZEALAND_MAP_GRID},
    {"hotine oblique mercator (variant a)", M::HOTINE_OBLIQUE_MERCATOR_VARIANT_A},
    {"rectified skew orthomorphic", M::HOTINE_OBLIQUE_MERCATOR_VARIANT_A},
    {"hotine oblique mercator", M::HOTINE_OBLIQUE_MERCATOR_VARIANT_A},
    {"rectified skew orthomorphic natural origin", M::HOTINE_OBLIQUE_MERCATOR_VARIANT_A},
    {"hotine oblique mercator (variant b)", M::HOTINE_OBLIQUE_MERCATOR_VARIANT_B},
    {"hotine oblique mercator azimuth center", M::HOTINE_OBLIQUE_MERCATOR_VARIANT_B},
    {"american polyconic", M::AMERICAN_POLYCONIC},
    {"polyconic", M::AMERICAN_POLYCONIC},
    {"polar stereographic (variant b)", M::POLAR_STEREOGRAPHIC_VARIANT_B},
    {"polar stereographic b", M::POLAR_STEREOGRAPHIC_VARIANT_B},
    {"stereographic north pole", M::POLAR_STEREOGRAPHIC_VARIANT_B},
    {"stereographic south pole", M::POLAR_STEREOGRAPHIC_VARIANT_B},
    {"polar stereographic (variant c)", M::POLAR_STEREOGRAPHIC_VARIANT_C},
    {"polar stereographic c", M::POLAR_STEREOGRAPHIC_VARIANT_C},
    {"polar stereographic variant c", M::POLAR_STEREOGRAPHIC_VARIANT_C},
};

struct ParameterAlias {
    const char* name;
    int code;
};

// The names a parameter goes by, in groups that the methods share.
constexpr ParameterAlias LATITUDE_OF_NATURAL_ORIGIN[] = {
    {"latitude of natural origin", P::LATITUDE_OF_NATURAL_ORIGIN},
    {"latitude of origin", P::LATITUDE_OF_NATURAL_ORIGIN},
};
// "central meridian" and "longitude of origin" come back in FALSE_ORIGIN and
// POLAR_STANDARD_PARALLEL with other codes, so a method may list only one of these three groups.
constexpr ParameterAlias LONGITUDE_OF_NATURAL_ORIGIN[] = {
    {"longitude of natural origin", P::LONGITUDE_OF_NATURAL_ORIGIN},
    {"longitude of origin", P::LONGITUDE_OF_NATURAL_ORIGIN},
    {"central meridian", P::LONGITUDE_OF_NATURAL_ORIGIN},
};
constexpr ParameterAlias SCALE_AT_NATURAL_ORIGIN[] = {
    {"scale factor at natural origin", P::SCALE_FACTOR_AT_NATURAL_ORIGIN},
    {"scale factor", P::SCALE_FACTOR_AT_NATURAL_ORIGIN},
};
constexpr ParameterAlias FALSE_EASTING_NORTHING[] = {
    {"false easting", P::FALSE_EASTING},
    {"false northing", P::FALSE_NORTHING},
};
// The short names equal those of the natural origin groups but lead to the false origin codes,
// which the two-parallel Lambert method uses.
constexpr ParameterAlias FALSE_ORIGIN[] = {
    {"latitude of false origin", P::LATITUDE_OF_FALSE_ORIGIN},
    {"latitude of origin", P::LATITUDE_OF_FALSE_ORIGIN},
    {"longitude of false origin", P::LONGITUDE_OF_FALSE_ORIGIN},
    {"longitude of origin", P::LONGITUDE_OF_FALSE_ORIGIN},
    {"central meridian", P::LONGITUDE_OF_FALSE_ORIGIN},
};
constexpr ParameterAlias EASTING_NORTHING_AT_FALSE_ORIGIN[] = {
    {"easting at false origin", P::EASTING_AT_FALSE_ORIGIN},
    {"false easting", P::EASTING_AT_FALSE_ORIGIN},
    {"northing at false origin", P::NORTHING_AT_FALSE_ORIGIN},
    {"false northing", P::NORTHING_AT_FALSE_ORIGIN},
};
constexpr ParameterAlias FIRST_STANDARD_PARALLEL[] = {
    {"latitude of 1st standard parallel", P::LATITUDE_OF_1ST_STANDARD_PARALLEL},
    {"standard parallel 1", P::LATITUDE_OF_1ST_STANDARD_PARALLEL},
};
constexpr ParameterAlias SECOND_STANDARD_PARALLEL[] = {
    {"latitude of 2nd standard parallel", P::LATITUDE_OF_2ND_STANDARD_PARALLEL},
    {"standard parallel 2", P::LATITUDE_OF_2ND_STANDARD_PARALLEL},
};
// "scale factor" also stands in SCALE_AT_NATURAL_ORIGIN, with another code; the oblique Mercator
// variants use this group and leave that one out.
constexpr ParameterAlias PROJECTION_CENTRE[] = {
    {"latitude of projection center", P::LATITUDE_OF_PROJECTION_CENTRE},
    {"latitude of center", P::LATITUDE_OF_PROJECTION_CENTRE},
    {"longitude of projection center", P::LONGITUDE_OF_PROJECTION_CENTRE},
    {"longitude of center", P::LONGITUDE_OF_PROJECTION_CENTRE},
    {"azimuth of initial line", P::AZIMUTH_AT_PROJECTION_CENTRE},
    {"azimuth", P::AZIMUTH_AT_PROJECTION_CENTRE},
    {"angle from rectified to skew grid", P::ANGLE_FROM_RECTIFIED_TO_SKEW_GRID},
    {"rectified grid angle", P::ANGLE_FROM_RECTIFIED_TO_SKEW_GRID},
    {"xy plane rotation", P::ANGLE_FROM_RECTIFIED_TO_SKEW_GRID},
    {"scale factor on initial line", P::SCALE_FACTOR_AT_PROJECTION_CENTRE},
    {"scale factor", P::SCALE_FACTOR_AT_PROJECTION_CENTRE},
};
constexpr ParameterAlias EASTING_NORTHING_AT_PROJECTION_CENTRE[] = {
    {"easting at projection centre", P::EASTING_AT_PROJECTION_CENTRE},
    {"false easting", P::EASTING_AT_PROJECTION_CENTRE},
    {"northing at projection centre", P::NORTHING_AT_PROJECTION_CENTRE},
    {"false northing", P::NORTHING_AT_PROJECTION_CENTRE},
};
// "standard parallel 1" has a different code here than in FIRST_STANDARD_PARALLEL, so the two
// groups must not meet in one lookup.
constexpr ParameterAlias POLAR_STANDARD_PARALLEL[] = {
    {"latitude of standard parallel", P::LATITUDE_OF_STANDARD_PARALLEL},
    {"standard parallel 1", P::LATITUDE_OF_STANDARD_PARALLEL},
    {"longitude of origin", P::LONGITUDE_OF_ORIGIN},
    {"central meridian", P::LONGITUDE_OF_ORIGIN},
};

// The code of the first of a method's groups that knows the name; 0 for
// none. A method's groups share no name.
int lookUp(std::initializer_list<std::span<const ParameterAlias>> groups, const std::string& name)
{
    // Aliases are compared exactly, so the caller has to pass a normalised name.
    for (std::span<const ParameterAlias> group : groups) {
        for (const ParameterAlias& alias : group) {
            if (name == alias.name) {
                return alias.code;
            }
        }
    }
    return 0;
}

// The token rule: the text after key (at or after pos) up to the next ","
// or, without one, the next "]"; a final "]" and then a final quote are
// removed. pos moves to that separator. False when the key or separator is
// missing.
bool findToken(const std::string& text, const std::string& key, std::size_t& pos, std::string& token)
{
    const std::size_t at = text.find(key, pos);
    if (at == std::string::npos) {
        return false;
    }
    const std::size_t start = at + key.size();
    std::size_t end = text.find(',', start);
    if (end == std::string::npos) {
        end = text.find(']', start);
        if (end == std::string::npos) {
            return false;
        }
    }
    token = text.substr(start, end - start);
    // For the last number of an element the token still holds its bracket: ",297]," yields "297]"
    // and then "297". Only one bracket is removed; after "]]" one remains, and leadingNumber stops
    // in front of it.
    if (!token.empty() && token.back() == ']') token.pop_back();
    if (!token.empty() && token.back() == '"') token.pop_back();
    // Staying on the separator, not behind it, lets readNumber find the same comma as the start of
    // the next value. On failure neither pos nor token changes.
    pos = end;
    return true;
}

// The longest leading decimal number of the text; 0 when there is none.
double leadingNumber(const std::string& token)
{
    std::size_t i = 0;
    while (i < token.size() && (token[i] == ' ' || token[i] == '\t')) ++i;
    const std::size_t start = i;
    if (i < token.size() && (token[i] == '+' || token[i] == '-')) ++i;
    bool digits = false;
    while (i < token.size() && token[i] >= '0' && token[i] <= '9') { ++i; digits = true; }
    if (i < token.size() && token[i] == '.') {
        ++i;
        while (i < token.size() && token[i] >= '0' && token[i] <= '9') { ++i; digits = true; }
    }
    // An exponent counts only if a digit follows, so "1e" and "1e+" are read as 1 and not rejected
    // as a whole.
    if (digits && i < token.size() && (token[i] == 'e' || token[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < token.size() && (token[j] == '+' || token[j] == '-')) ++j;
        if (j < token.size() && token[j] >= '0' && token[j] <= '9') {
            while (j < token.size() && token[j] >= '0' && token[j] <= '9') ++j;
            i = j;
        }
    }
    // A sign or a point alone is no number, and neither is an empty token.
    if (!digits) {
        return 0.0;
    }
    return Utils::strToFloatDef(token.substr(start, i - start), 0.0);
}

// A name runs to its closing quote: GDAL writes names with commas in them
// ("International 1924 (Hayford 1909, 1910)"). Without a closing quote the
// token rule applies. pos moves past the closing quote.
bool readQuotedName(const std::string& text, const std::string& keyword, std::size_t& pos, std::string& name)
{
    // The search goes forward from pos, so elements must be asked for in the order in which they
    // stand in the text. When the key is missing pos stays put, and the caller can look for
    // something else from the same place.
    const std::string key = keyword + "[\"";
    const std::size_t at = text.find(key, pos);
    if (at == std::string::npos) {
        return false;
    }
    const std::size_t start = at + key.size();
    const std::size_t close = text.find('"', start);
    if (close == std::string::npos) {
        std::string token;
        if (!findToken(text, key, pos, token)) {
            return false;
        }
        name = Utils::fromAnsi(token);
        return true;
    }
    name = Utils::fromAnsi(text.substr(start, close - start));
    // Behind the quote, the next comma is the one that ends the name, even if the name itself
    // contains commas; readNumber depends on this.
    pos = close + 1;
    return true;
}

// The EPSG code an element gives itself, AUTHORITY["EPSG","4230"] among its
// own children (not among those of its children); 0 without one. open is
// the position of the element's "[".
int authorityCode(const std::string& text, std::size_t open)
{
    // The "[" at open raises the depth to 1, so depth 1 means directly inside the element. In
    // GEOGCS["ED50",DATUM["x",AUTHORITY["EPSG","6230"]],AUTHORITY["EPSG","4230"]] the 6230 stands
    // at depth 2 and is passed over, and 4230 is returned.
    int depth = 0;
    bool quoted = false;
    for (std::size_t i = open; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            // Brackets and keywords inside a name must not count. A doubled quote within a name
            // toggles twice and leaves the state as it was.
            quoted = !quoted;
        } else if (quoted) {
            continue;
        } else if (c == '[') {
            ++depth;
        } else if (c == ']') {
            if (--depth == 0) {
                // Depth 0 is the end of the element, so a code of a later sibling can't be taken
                // for its own.
                return 0;
            }
        } else if (depth == 1 && text.compare(i, 10, "AUTHORITY[") == 0) {
            const std::size_t authority = text.find('"', i);
            if (authority == std::string::npos || text.compare(authority, 6, "\"EPSG\"") != 0) {
                // An authority other than EPSG is walked over like any other child, and the search
                // goes on behind it.
                continue;
            }
            const std::size_t code = text.find('"', authority + 6);
            // Twelve characters are ample for a code, and leadingNumber stops at the closing
            // quote.
            return code == std::string::npos ? 0 : static_cast<int>(leadingNumber(text.substr(code + 1, 12)));
        }
    }
    return 0;
}

// The EPSG code of the first element of that keyword; 0 without one.
int elementCode(const std::string& text, const std::string& keyword)
{
    // The keyword's length added to its position is the position of the "[", where authorityCode
    // has to start counting.
    const std::size_t at = text.find(keyword + "[");
    return at == std::string::npos ? 0 : authorityCode(text, at + keyword.size());
}

// Takes the value after the next comma. With pos behind the name in SPHEROID["x",6378137,298.25],
// the first call gives 6378137 and the second 298.25. Without a separator value keeps what the
// caller put there; a token that is no number gives 0.
bool readNumber(const std::string& text, std::size_t& pos, double& value)
{
    std::string token;
    if (!findToken(text, ",", pos, token)) {
        return false;
    }
    value = leadingNumber(token);
    return true;
}

}  // namespace

// The ESRI dialect uses one name for two variants of Lambert and of Mercator, and the parameters
// tell them apart: a second standard parallel means Lambert 2SP, a standard parallel without a
// scale factor means Mercator variant B. The parameter names may be in any case, with blanks or
// underscores. 0 means an unknown method.
int methodCodeFromName(const std::string& name, const std::vector<std::string>& parameterNames)
{
    const std::string n = normalised(name);
    if (n == "lambert conformal conic") {
        return hasName(parameterNames, "standard parallel 2") ? M::LAMBERT_CONIC_CONFORMAL_2SP
                                                              : M::LAMBERT_CONIC_CONFORMAL_1SP;
    }
    if (n == "mercator") {
        return hasName(parameterNames, "standard parallel 1") && !hasName(parameterNames, "scale factor")
                   ? M::MERCATOR_VARIANT_B
                   : M::MERCATOR_VARIANT_A;
    }
    for (const MethodAlias& alias : METHODS) {
        if (n == alias.name) {
            return alias.code;
        }
    }
    return 0;
}

// The method picks the groups to search, which settles names with several meanings: "central
// meridian" is the longitude of natural origin for Transverse Mercator, of false origin for
// Lambert 2SP and of origin for polar variant B. An unknown method or name gives 0.
int parameterCodeFromName(int methodCode, const std::string& name)
{
    const std::string n = normalised(name);
    switch (methodCode) {
    case M::LAMBERT_CONIC_CONFORMAL_1SP:
    case M::MERCATOR_VARIANT_A:
    case M::TRANSVERSE_MERCATOR:
    case M::TRANSVERSE_MERCATOR_SOUTH_ORIENTATED:
    case M::POLAR_STEREOGRAPHIC_VARIANT_A:
        return lookUp({LATITUDE_OF_NATURAL_ORIGIN, LONGITUDE_OF_NATURAL_ORIGIN, SCALE_AT_NATURAL_ORIGIN,
                       FALSE_EASTING_NORTHING},
                      n);
    case M::LAMBERT_CONIC_CONFORMAL_2SP:
        return lookUp(
            {FALSE_ORIGIN, FIRST_STANDARD_PARALLEL, SECOND_STANDARD_PARALLEL, EASTING_NORTHING_AT_FALSE_ORIGIN}, n);
    case M::MERCATOR_VARIANT_B:
        return lookUp({LONGITUDE_OF_NATURAL_ORIGIN, FALSE_EASTING_NORTHING, FIRST_STANDARD_PARALLEL}, n);
    case M::CASSINI_SOLDNER:
    case M::NEW_ZEALAND_MAP_GRID:
    case M::AMERICAN_POLYCONIC:
        return lookUp({LATITUDE_OF_NATURAL_ORIGIN, LONGITUDE_OF_NATURAL_ORIGIN, FALSE_EASTING_NORTHING}, n);
    // The two variants accept the same names for the centre; "false easting" is the plain false
    // easting in variant A but the easting at the projection centre in variant B.
    case M::HOTINE_OBLIQUE_MERCATOR_VARIANT_A: return lookUp({FALSE_EASTING_NORTHING, PROJECTION_CENTRE}, n);
    case M::HOTINE_OBLIQUE_MERCATOR_VARIANT_B:
        return lookUp({PROJECTION_CENTRE, EASTING_NORTHING_AT_PROJECTION_CENTRE}, n);
    case M::POLAR_STEREOGRAPHIC_VARIANT_B: return lookUp({FALSE_EASTING_NORTHING, POLAR_STANDARD_PARALLEL}, n);
    case M::POLAR_STEREOGRAPHIC_VARIANT_C:
        return lookUp({EASTING_NORTHING_AT_FALSE_ORIGIN, POLAR_STANDARD_PARALLEL}, n);
    default: return 0;
    }
}

// The unit code that parseEsriWkt stores beside each value and that parameterValue later converts
// from. 0 for an unknown parameter keeps its value from being converted.
int parameterUnitCode(int code)
{
    switch (code) {
    case P::LATITUDE_OF_NATURAL_ORIGIN:
    case P::LONGITUDE_OF_NATURAL_ORIGIN:
    case P::LATITUDE_OF_PROJECTION_CENTRE:
    case P::LONGITUDE_OF_PROJECTION_CENTRE:
    case P::AZIMUTH_AT_PROJECTION_CENTRE:
    case P::ANGLE_FROM_RECTIFIED_TO_SKEW_GRID:
    case P::LATITUDE_OF_FALSE_ORIGIN:
    case P::LONGITUDE_OF_FALSE_ORIGIN:
    case P::LATITUDE_OF_1ST_STANDARD_PARALLEL:
    case P::LATITUDE_OF_2ND_STANDARD_PARALLEL:
    case P::LATITUDE_OF_STANDARD_PARALLEL:
    case P::LONGITUDE_OF_ORIGIN: return U::DEGREE;
    case P::SCALE_FACTOR_AT_NATURAL_ORIGIN: case P::SCALE_FACTOR_AT_PROJECTION_CENTRE: return U::UNITY;
    case P::FALSE_EASTING:
    case P::FALSE_NORTHING:
    case P::EASTING_AT_PROJECTION_CENTRE:
    case P::NORTHING_AT_PROJECTION_CENTRE:
    case P::EASTING_AT_FALSE_ORIGIN:
    case P::NORTHING_AT_FALSE_ORIGIN: return U::METRE;
    default: return 0;
    }
}

// Runs in two stages. The geographic part is mandatory, and a missing element ends the parse with
// a warning, leaving s partly filled and geographicRead not set here. The projected part follows
// if there is a PROJECTION. Parameters are appended to those s already holds, so a summary should
// come in empty. The angular factor is handed to the caller and not applied to the values.
void parseEsriWkt(const std::string& text, const std::string& path, Domain::ProjectionSummary& s,
                  double& angularUnitFactor, std::vector<std::string>& warnings)
{
    const auto warn = [&](const char* what) { warnings.push_back(path + "\n\nShape .prj file error: " + what); };
    angularUnitFactor = 1.0;
    std::size_t pos = 0;
    const bool projected = readQuotedName(text, "PROJCS", pos, s.crs.name);
    // The search starts over, so GEOGCS is found wherever it stands relative to PROJCS. From here
    // on pos only moves forward through DATUM, SPHEROID, PRIMEM and UNIT.
    pos = 0;
    if (!readQuotedName(text, "GEOGCS", pos, s.baseCrs.name)) {
        warn("No GEOGCS");
        return;
    }
    if (!readQuotedName(text, "DATUM", pos, s.datum.name)) {
        warn("No datum");
        return;
    }
    if (!readQuotedName(text, "SPHEROID", pos, s.spheroid.ellipsoid.name)) {
        warn("No spheroid");
        return;
    }
    double a = 0.0;
    // The range is that of an earth radius in metres. An unreadable number becomes 0 and fails the
    // same test, as does a radius given in kilometres.
    if (!readNumber(text, pos, a) || a < 6360000.0 || a > 6380000.0) {
        warn("No semi-major axis");
        return;
    }
    s.spheroid.semiMajorAxis = a;
    s.spheroid.metresPerUnit = 1.0;  // ESRI texts give metres
    double rf = 0.0;
    // Accepts the flattening of earth ellipsoids, such as 298.257223563; a sphere, written with 0,
    // is refused.
    if (!readNumber(text, pos, rf) || rf < 290.0 || rf > 310.0) {
        warn("No inverse flattening");
        return;
    }
    s.spheroid.inverseFlattening = rf;
    if (!readQuotedName(text, "PRIMEM", pos, s.primeMeridian.primeMeridian.name)) {
        warn("No prime meridian");
        return;
    }
    readNumber(text, pos, s.primeMeridian.longitude);
    std::string unitName;
    // The first UNIT behind the prime meridian is the angular one, as the linear unit comes after
    // the projection. It is optional: without it the factor stays 1.0.
    if (readQuotedName(text, "UNIT", pos, unitName)) {
        readNumber(text, pos, angularUnitFactor);
    }
    s.geographicRead = true;
    // GDAL's WKT 1 names the EPSG codes; the ESRI dialect does not.
    s.baseCrs.code = elementCode(text, "GEOGCS");
    if (projected) {
        s.crs.code = elementCode(text, "PROJCS");
    }

    const std::size_t shift = text.find("TOWGS84[");
    if (shift != std::string::npos) {
        const std::size_t start = shift + 8;
        // Without a closing bracket the list is taken to run to the end of the text.
        const std::size_t end = std::min(text.find(']', start), text.size());
        double* values[] = {&s.toWgs84.dX, &s.toWgs84.dY, &s.toWgs84.dZ, &s.toWgs84.rX,
                            &s.toWgs84.rY, &s.toWgs84.rZ, &s.toWgs84.dS};
        std::size_t p = start;
        // A list of three numbers ends the loop early, because p moves beyond end after the last
        // one; the remaining fields keep what they held.
        for (int i = 0; i < 7 && p < end; ++i) {
            const std::size_t comma = std::min(text.find(',', p), end);
            *values[i] = leadingNumber(text.substr(p, comma - p));
            p = comma + 1;
        }
        // The text gives rotations in arc seconds, the summary holds radians; esriWkt converts
        // back.
        s.toWgs84.rX *= ARCSEC_TO_RAD;
        s.toWgs84.rY *= ARCSEC_TO_RAD;
        s.toWgs84.rZ *= ARCSEC_TO_RAD;
    }

    pos = 0;
    std::string method;
    if (!readQuotedName(text, "PROJECTION", pos, method)) {
        if (projected) {
            warn("No projection");
        }
        // Both a geographic CRS and a projected one without PROJECTION end here, with
        // projectionRead not set.
        return;  // a geographic CRS
    }
    s.method.name = method;
    // Remembered because pos moves on through the parameters, while the search for the linear unit
    // must start no earlier than this.
    const std::size_t afterProjection = pos;

    // Names and values are parallel lists, collected in full first: the method code depends on
    // which names occur, and the code of each parameter depends on the method.
    std::vector<std::string> names;
    std::vector<double> values;
    std::string name;
    while (readQuotedName(text, "PARAMETER", pos, name)) {
        double value = 0.0;
        readNumber(text, pos, value);
        for (char& c : name) {
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        }
        names.push_back(name);
        values.push_back(value);
    }
    s.method.code = methodCodeFromName(method, names);
    // This name covers two variants, told apart by the latitude of origin: 90 or -90 is the pole
    // itself and gives variant A, while 71 gives variant B. Without that parameter the latitude
    // counts as 0, hence variant B.
    if (normalised(method) == "polar stereographic") {
        double latitude = 0.0;
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (normalised(names[i]) == "latitude of origin") latitude = values[i];
        }
        s.method.code = std::fabs(std::fabs(latitude) - 90.0) < 1e-9 ? M::POLAR_STEREOGRAPHIC_VARIANT_A
                                                                      : M::POLAR_STEREOGRAPHIC_VARIANT_B;
    }
    // Under this ESRI name the angle from the rectified to the skew grid may be left out and then
    // equals the azimuth: an azimuth of 30 adds a rectified_grid_angle of 30. Both lists must grow
    // together, since the loop below pairs them by index.
    if (s.method.code == M::HOTINE_OBLIQUE_MERCATOR_VARIANT_B
        && normalised(method) == "hotine oblique mercator azimuth center"
        && !hasName(names, "xy plane rotation") && !hasName(names, "rectified grid angle")) {
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (normalised(names[i]) == "azimuth") {
                names.push_back("rectified_grid_angle");
                values.push_back(values[i]);
                break;
            }
        }
    }
    for (std::size_t i = 0; i < names.size(); ++i) {
        Domain::ParmSummary parm;
        // A name the method does not know is kept with code 0 and unit 0, so that writing it out
        // again uses its own name and its value as stored.
        parm.parameter.code = parameterCodeFromName(s.method.code, names[i]);
        parm.parameter.name = names[i];
        parm.value = Utils::floatToStr(values[i]);
        parm.unitCode = parameterUnitCode(parm.parameter.code);
        s.parameters.push_back(parm);
    }

    s.gridUnitFactor = 1.0;
    std::size_t unitPos = afterProjection;
    // The linear unit follows the parameters.
    std::size_t lastParameter = text.rfind("PARAMETER[\"");
    // Starting at the last parameter skips the angular UNIT inside GEOGCS, which would otherwise
    // pass for the linear one. Without parameters the search starts behind the projection's name.
    if (lastParameter != std::string::npos && lastParameter > unitPos) unitPos = lastParameter;
    if (readQuotedName(text, "UNIT", unitPos, unitName)) {
        double factor = 1.0;
        // Only a positive factor is accepted, because parameterValue divides by it; otherwise the
        // grid unit stays the metre.
        if (readNumber(text, unitPos, factor) && factor > 0) {
            s.gridUnitFactor = factor;
        }
    }
    // Set for an unknown method too, so a caller that needs a known one has to look at the method
    // code.
    s.projectionRead = true;
}

// Warnings carry the shapefile's path, not that of the .prj file. If the file can't be opened or
// is empty, summary and angularUnitFactor stay as they came in, so the caller has to give them
// usable values beforehand.
void readEsriPrj(const std::string& shapefilePath, Domain::ProjectionSummary& summary, double& angularUnitFactor,
                 std::vector<std::string>& warnings)
{
    const std::string path = Utils::changeExtension(shapefilePath, "prj");
    std::FILE* f = Utils::openFile(path, "rb");
    if (f == nullptr) {
        warnings.push_back(shapefilePath + "\n\nShape .prj file error: Cannot open prj file");
        return;
    }
    std::string text(MAX_PRJ_BYTES, '\0');
    // Shrinks the buffer to the bytes really read, so no zero padding reaches the parser. At most
    // MAX_PRJ_BYTES are read, and a longer file is parsed only up to there.
    text.resize(std::fread(text.data(), 1, text.size(), f));
    std::fclose(f);
    if (text.empty()) {
        warnings.push_back(shapefilePath + "\n\nShape .prj file error: Empty prj file");
        return;
    }
    parseEsriWkt(text, shapefilePath, summary, angularUnitFactor, warnings);
}

}  // namespace App::Shapefiles
