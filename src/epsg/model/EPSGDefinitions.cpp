/*
 * Translates between the integer values of the EPSG enumerations and their texts, and between
 * revision dates and text. Each public name function passes its table and count to one of three
 * shared helpers, nameOf, valueOf or namesOf, so range checks and case handling live in one place.
 * The position of a text in its table is its enumeration value, so table order and enumeration
 * order must change together. The tables are constant and the functions keep no state.
 */
#include "epsg/model/EPSGDefinitions.h"

#include <array>
#include <cmath>
#include <span>
#include <string_view>

#include "foundation/DateTimeUtils.h"
#include "foundation/NumberFormat.h"
#include "foundation/TextEncoding.h"

namespace Domain::EPSG {

namespace {

// Indexed by EntityType. The array size is fixed by ENTITY_TYPE_COUNT: a surplus text does not
// compile, but a forgotten one leaves a null pointer at the end, from which nameOf must not build
// a string.
constexpr std::array<const char*, ENTITY_TYPE_COUNT> ENTITY_SHORT_NAMES = {
    "Area",          "CoordAxis",      "CoordAxisName", "CoordOp",
    "CoordOpMethod", "CoordOpParm",    "CoordOpParmVal", "CRS",
    "CoordSys",      "Datum",          "DatumEnsembleMember", "Ellipsoid",
    "Extent",        "PM",             "Scope",         "UOM",
    "Usage"};

// Same order as the short names, as both are indexed by the same value.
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

// The limit is count, not the table size, which is how a table can hold a text that is not handed
// out: kind 8 gives empty text although "derived" is in the table.
std::string nameOf(NameTable table, int count, int value)
{
    if (value < 0 || value >= count) return {};
    return table[static_cast<std::size_t>(value)];
}

// Maps A to Z only, so matching does not vary with the locale and other bytes must be equal.
std::string lowerAscii(std::string_view text)
{
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

// Both sides are lowered because table texts may hold capitals: "GEOGRAPHIC 2d" matches
// "geographic 2D" and returns 3. Surrounding spaces prevent a match.
int valueOf(NameTable table, int count, const std::string& name)
{
    const std::string wanted = lowerAscii(name);
    for (int i = 0; i < count; ++i) {
        if (lowerAscii(table[static_cast<std::size_t>(i)]) == wanted) return i;
    }
    return -1;
}

// Position i in the list is enumeration value i. The count must not exceed the table size, or the
// range would run past its end.
std::vector<std::string> namesOf(NameTable table, int count)
{
    return std::vector<std::string>(table.begin(), table.begin() + count);
}

// A piece that is missing or not an integer counts as 1.
int pieceOrOne(const std::string& text, std::size_t first, std::size_t count)
{
    return Utils::strToIntDef(Utils::substrCodePoints(text, first, count), 1);
}

}  // namespace

std::string entityTypeShortName(int type)
{
    return nameOf(ENTITY_SHORT_NAMES, ENTITY_TYPE_COUNT, type);
}

std::string entityTypeShortName(EntityType type)
{
    // The cast selects the int overload; passing type itself would call this function again
    // without end.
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
    // "derived" returns -1, since the search stops at CRS_KIND_COUNT.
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

TDateTime parseRevisionDate(const std::string& text)
{
    // The pieces sit at fixed positions and the characters between them are not looked at, so
    // "2019/07/05" reads like "2019-07-05". Months and days need two digits: "2019-7-5" yields the
    // pieces "7-" and "", both counted as 1, and so becomes 2019-01-01.
    return Utils::encodeDate(pieceOrOne(text, 0, 4), pieceOrOne(text, 5, 2), pieceOrOne(text, 8, 2));
}

std::string formatRevisionDate(TDateTime date)
{
    // Days of 0001-01-01 and 9999-12-31.
    constexpr double FIRST_DAY = -693593.0;
    constexpr double LAST_DAY = 2958465.0;
    // The finite test is needed because NaN fails both comparisons and would pass as in range.
    // Comparing whole days lets a time on the last day through: 2958465.9 is still 9999-12-31.
    if (!std::isfinite(date) || std::trunc(date) < FIRST_DAY || std::trunc(date) > LAST_DAY) return {};
    // Truncation goes toward zero, which also suits days before 1899-12-30, where the fraction is
    // a time of day counted away from zero: -1.25 belongs to day -1.
    return Utils::formatDateTime("yyyy-mm-dd", std::trunc(date));
}

}  // namespace Domain::EPSG
