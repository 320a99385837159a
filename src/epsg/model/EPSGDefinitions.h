#pragma once

// Enumerations of the EPSG entity model, the dataset texts of their values
// and the text form of revision dates.
//
// Only EntityType is used as a typed enumeration; the other kinds are stored
// as plain ints in the entities that carry them, with the values below.

#include <string>
#include <vector>

#include "foundation/AppDefinitions.h"

namespace Domain::EPSG {

// The 17 entity classes, in the order every per-type table, filter,
// data-access object and change notification uses.
enum class EntityType : int {
    Area = 0,
    CoordAxis = 1,
    CoordAxisName = 2,
    CoordOp = 3,
    CoordOpMethod = 4,
    CoordOpParm = 5,
    CoordOpParmVal = 6,
    CRS = 7,
    CoordSys = 8,
    Datum = 9,
    DatumEnsembleMember = 10,
    Ellipsoid = 11,
    Extent = 12,
    PM = 13,
    Scope = 14,
    UOM = 15,
    Usage = 16,
};
inline constexpr int ENTITY_TYPE_COUNT = 17;

// coord_op_type
enum class CoordOpType : int {
    Conversion = 0,
    Transformation = 1,
    ConcatenatedOperation = 2,
};
inline constexpr int COORD_OP_TYPE_COUNT = 3;

// coord_sys_type
enum class CoordSysType : int {
    Cartesian = 0,
    ObliqueCartesian = 1,
    Projected = 2,
    Ellipsoidal = 3,
    Spherical = 4,
    GravityRelated = 5,
    Polar = 6,
    Cylindrical = 7,
    MultiLinear = 8,
    Vertical = 9,
    Ordinal = 10,
    Affine = 11,
};
inline constexpr int COORD_SYS_TYPE_COUNT = 12;

// coord_ref_sys_kind. Derived has a text but takes no part in the
// conversions or the list, which stop at Vertical.
enum class CRSKind : int {
    Compound = 0,
    Engineering = 1,
    Geocentric = 2,
    Geographic2D = 3,
    Geographic3D = 4,
    Image = 5,
    Projected = 6,
    Vertical = 7,
    Derived = 8,
};
inline constexpr int CRS_KIND_COUNT = 8;

// datum_type
enum class DatumType : int {
    Geodetic = 0,
    Vertical = 1,
    Engineering = 2,
    Ensemble = 3,
    DynamicGeodetic = 4,
};
inline constexpr int DATUM_TYPE_COUNT = 5;

// unit_of_meas_type
enum class UOMType : int {
    Length = 0,
    Angle = 1,
    Scale = 2,
    Time = 3,
    Other = 4,
};
inline constexpr int UOM_TYPE_COUNT = 5;

// Value to text: the empty text for a value outside the table.
// Text to value: compared without regard to case but not trimmed; -1 when
// no text matches.

std::string entityTypeShortName(int type);  // "CRS"
std::string entityTypeShortName(EntityType type);
std::string entityTypeDisplayName(int type);  // "Coordinate Reference System"
std::string entityTypeDisplayName(EntityType type);

std::string coordOpTypeName(int type);
int coordOpTypeFromName(const std::string& name);

std::string coordSysTypeName(int type);
int coordSysTypeFromName(const std::string& name);
std::vector<std::string> coordSysTypeNames();

std::string crsKindName(int kind);
int crsKindFromName(const std::string& name);
std::vector<std::string> crsKindNames();  // compound .. vertical

std::string datumTypeName(int type);
int datumTypeFromName(const std::string& name);
std::vector<std::string> datumTypeNames();

std::string uomTypeName(int type);
int uomTypeFromName(const std::string& name);
std::vector<std::string> uomTypeNames();

// Revision dates ("yyyy-mm-dd") as date-times: days since 1899-12-30, time
// of day zero.
//
// The year is read from characters 1-4, the month from 6-7 and the day from
// 9-10; a piece that is missing or not an integer counts as 1, so "2019"
// reads as 2019-01-01. When the pieces form no calendar date (month 13,
// 31 April) std::invalid_argument "Invalid argument to date encode" is
// thrown: a row with such a date is not read as another date.
TDateTime parseRevisionDate(const std::string& text);

// "yyyy-mm-dd" of the date's day; the empty text for a value that is not a
// date of the years 1 to 9999.
std::string formatRevisionDate(TDateTime date);

}  // namespace Domain::EPSG
