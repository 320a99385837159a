#include "epsg/model/EPSGDefinitions.h"

#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <span>
#include <string_view>

#include "foundation/TextEncoding.h"

namespace Domain::EPSG {

namespace {

constexpr std::array<const char*, ENTITY_TYPE_COUNT> ENTITY_SHORT_NAMES = {
    "Area",          "CoordAxis",      "CoordAxisName", "CoordOp",
    "CoordOpMethod", "CoordOpParm",    "CoordOpParmVal", "CRS",
    "CoordSys",      "Datum",          "DatumEnsembleMember", "Ellipsoid",
    "Extent",        "PM",             "Scope",         "UOM",
    "Usage"};

constexpr std::array<const char*, ENTITY_TYPE_COUNT> ENTITY_DISPLAY_NAMES = {
    "Area",
    "Coordinate Axis",
    "Coordinate Axis Name",
    "Coordinate Operation",
    "Coordinate Operation Method",
    "Coordinate Operation Parameter",
    "Coordinate Operation Parameter Value",
    "Coordinate Reference System",
    "Coordinate System",
    "Datum",
    "DatumEnsembleMember",
    "Ellipsoid",
    "Extent",
    "Prime Meridian",
    "Scope",
    "Unit of Measure",
    "Usage"};

constexpr std::array<const char*, 3> COORD_OP_TYPE_NAMES = {
    "conversion", "transformation", "concatenated operation"};

constexpr std::array<const char*, 12> COORD_SYS_TYPE_NAMES = {
    "cartesian", "oblique cartesian", "projected", "ellipsoidal",
    "spherical", "gravity-related",   "polar",     "cylindrical",
    "multi-linear", "vertical",       "ordinal",   "affine"};

// Nine texts, of which the conversions use the first CRS_KIND_COUNT.
constexpr std::array<const char*, 9> CRS_KIND_NAMES = {
    "compound", "engineering", "geocentric", "geographic 2D", "geographic 3D",
    "image",    "projected",   "vertical",   "derived"};

constexpr std::array<const char*, 5> DATUM_TYPE_NAMES = {
    "geodetic", "vertical", "engineering", "ensemble", "dynamic geodetic"};

constexpr std::array<const char*, 5> UOM_TYPE_NAMES = {
    "length", "angle", "scale", "time", "other"};

// A table's first count texts take part in its conversions.
using NameTable = std::span<const char* const>;

std::string nameOf(NameTable table, int count, int value)
{
    if (value < 0 || value >= count) return {};
    return table[static_cast<std::size_t>(value)];
}

std::string lowerAscii(std::string_view text)
{
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

int valueOf(NameTable table, int count, const std::string& name)
{
    const std::string wanted = lowerAscii(name);
    for (int i = 0; i < count; ++i) {
        if (lowerAscii(table[static_cast<std::size_t>(i)]) == wanted) return i;
    }
    return -1;
}

std::vector<std::string> namesOf(NameTable table, int count)
{
    return std::vector<std::string>(table.begin(), table.begin() + count);
}

// An integer text: optional leading blanks, an optional sign, decimal digits,
// nothing after them, within 32 bits.
bool readInt(const std::string& text, int& value)
{
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    if (i == text.size()) return false;
    long long v = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        v = v * 10 + (text[i] - '0');
        if (v > 2147483648LL) return false;
    }
    if (negative) v = -v;
    if (v > 2147483647LL || v < -2147483648LL) return false;
    value = static_cast<int>(v);
    return true;
}

int pieceOrOne(const std::string& text, std::size_t first, std::size_t count)
{
    int value = 1;
    if (!readInt(Utils::substrCodePoints(text, first, count), value)) return 1;
    return value;
}

// 1899-12-30, day 0 of the stored date-time.
constexpr std::chrono::sys_days DATE_EPOCH =
    std::chrono::sys_days(std::chrono::year(1899) / 12 / 30);

}  // namespace

std::string entityTypeShortName(int type)
{
    return nameOf(ENTITY_SHORT_NAMES, ENTITY_TYPE_COUNT, type);
}

std::string entityTypeShortName(EntityType type)
{
    return entityTypeShortName(static_cast<int>(type));
}

std::string entityTypeDisplayName(int type)
{
    return nameOf(ENTITY_DISPLAY_NAMES, ENTITY_TYPE_COUNT, type);
}

std::string entityTypeDisplayName(EntityType type)
{
    return entityTypeDisplayName(static_cast<int>(type));
}

std::string coordOpTypeName(int type)
{
    return nameOf(COORD_OP_TYPE_NAMES, COORD_OP_TYPE_COUNT, type);
}

int coordOpTypeFromName(const std::string& name)
{
    return valueOf(COORD_OP_TYPE_NAMES, COORD_OP_TYPE_COUNT, name);
}

std::string coordSysTypeName(int type)
{
    return nameOf(COORD_SYS_TYPE_NAMES, COORD_SYS_TYPE_COUNT, type);
}

int coordSysTypeFromName(const std::string& name)
{
    return valueOf(COORD_SYS_TYPE_NAMES, COORD_SYS_TYPE_COUNT, name);
}

std::vector<std::string> coordSysTypeNames()
{
    return namesOf(COORD_SYS_TYPE_NAMES, COORD_SYS_TYPE_COUNT);
}

std::string crsKindName(int kind)
{
    return nameOf(CRS_KIND_NAMES, CRS_KIND_COUNT, kind);
}

int crsKindFromName(const std::string& name)
{
    return valueOf(CRS_KIND_NAMES, CRS_KIND_COUNT, name);
}

std::vector<std::string> crsKindNames()
{
    return namesOf(CRS_KIND_NAMES, CRS_KIND_COUNT);
}

std::string datumTypeName(int type)
{
    return nameOf(DATUM_TYPE_NAMES, DATUM_TYPE_COUNT, type);
}

int datumTypeFromName(const std::string& name)
{
    return valueOf(DATUM_TYPE_NAMES, DATUM_TYPE_COUNT, name);
}

std::vector<std::string> datumTypeNames()
{
    return namesOf(DATUM_TYPE_NAMES, DATUM_TYPE_COUNT);
}

std::string uomTypeName(int type)
{
    return nameOf(UOM_TYPE_NAMES, UOM_TYPE_COUNT, type);
}

int uomTypeFromName(const std::string& name)
{
    return valueOf(UOM_TYPE_NAMES, UOM_TYPE_COUNT, name);
}

std::vector<std::string> uomTypeNames()
{
    return namesOf(UOM_TYPE_NAMES, UOM_TYPE_COUNT);
}

double parseRevisionDate(const std::string& text, std::string* warning)
{
    const int year = pieceOrOne(text, 0, 4);
    const int month = pieceOrOne(text, 5, 2);
    const int day = pieceOrOne(text, 8, 2);
    const std::chrono::year_month_day ymd{std::chrono::year(year),
                                          std::chrono::month(static_cast<unsigned>(month)),
                                          std::chrono::day(static_cast<unsigned>(day))};
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31 ||
        !ymd.ok()) {
        if (warning) {
            *warning = "Invalid argument to date encode: revision date \"" + text + "\"";
        }
        return 0.0;
    }
    return static_cast<double>((std::chrono::sys_days(ymd) - DATE_EPOCH).count());
}

std::string formatRevisionDate(double date)
{
    // Days 1-01-01 and 9999-12-31 relative to 1899-12-30.
    constexpr double FIRST_DAY = -693593.0;
    constexpr double LAST_DAY = 2958465.0;
    if (!std::isfinite(date)) return {};
    const double day = std::trunc(date);
    if (day < FIRST_DAY || day > LAST_DAY) return {};
    const std::chrono::year_month_day ymd(
        DATE_EPOCH + std::chrono::days(static_cast<long long>(day)));
    const int y = static_cast<int>(ymd.year());
    const unsigned m = static_cast<unsigned>(ymd.month());
    const unsigned d = static_cast<unsigned>(ymd.day());
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02u", y, m, d);
    return buffer;
}

}  // namespace Domain::EPSG
