#pragma once

// The IOGP code tables of the P1/11 family: the text of every coded value a
// header names (data types, time references, object and CRS types, the
// standard extension fields, attribute codes ...) with each table's own
// fallback text for a code it does not hold, and the predicates on codes.
// All functions are pure; two tables depend on the format revision code
// (every code but 0 and 1 is revision 2.0).

#include <cstdint>
#include <string>

namespace Domain::Px11 {

// The data type of a variant value; 0 is "not known", 13 is a number type
// without a name.
enum VariantDataType : std::int32_t {
    DT_NONE = 0,
    DT_INTEGER = 1,
    DT_FLOAT = 2,
    DT_ENGINEERING = 3,
    DT_TEXT = 4,
    DT_BOOLEAN = 5,
    DT_RELATIVE_TIME = 10,
    DT_DATE_TIME = 11,
    DT_JULIAN_DATE_TIME = 12,
    DT_FLOAT_2_TO_6 = 13,
    DT_DEGREE_HEMISPHERE = 20,
    DT_DEGREE_MINUTE = 21,
    DT_DEGREE_MINUTE_HEMISPHERE = 22,
    DT_DEGREE_MINUTE_SECOND = 23,
    DT_DEGREE_MINUTE_SECOND_HEMISPHERE = 24,
    DT_HEMISPHERE_DEGREE = 25,
    DT_HEMISPHERE_DEGREE_MINUTE = 26,
    DT_HEMISPHERE_DEGREE_MINUTE_SECOND = 27,
    DT_SEXAGESIMAL_DM = 28,
    DT_SEXAGESIMAL_DMS = 29,
    DT_SEXAGESIMAL_DMSS = 30,
};

// The coordinate system type (CSTYPEREF).
enum CSTypeRef : std::int32_t {
    CS_NONE = 0,
    CS_AFFINE = 1,
    CS_CARTESIAN = 2,
    CS_ELLIPSOIDAL = 3,
    CS_POLAR = 4,
    CS_VERTICAL = 5,
    CS_ORDINAL = 6,
};

// The CRS type (CRSTYPEREF); the derived, dynamic and projected 3D types
// only in revision 2.0.
enum CRSTypeRef : std::int32_t {
    CRS_PROJECTED = 1,  // "Projected 2D" in 2.0
    CRS_GEOGRAPHIC_2D = 2,
    CRS_GEOGRAPHIC_3D = 3,
    CRS_GEOCENTRIC = 4,
    CRS_VERTICAL = 5,
    CRS_ENGINEERING = 6,
    CRS_COMPOUND = 7,
    CRS_DERIVED = 8,
    CRS_DYNAMIC_GEOGRAPHIC_2D = 9,
    CRS_DYNAMIC_GEOGRAPHIC_3D = 10,
    CRS_DYNAMIC_GEOCENTRIC = 11,
    CRS_PROJECTED_3D = 12,
};

// "<unknown>" for 0, "<unknown data type>" for a code without a name.
std::string dataTypeName(std::int32_t code);
// OBJTYPEREF: 1 .. 53, 60 .. 62; 12 is "Mean Point" in 2.0, "Mid Point" before.
std::string objectTypeName(std::int32_t code, std::int32_t revision);
// CRSTYPEREF (CRSTypeRef): 1 .. 7 in every revision (1 "Projected" before
// 2.0), 8 .. 12 in 2.0; "<unknown crs type>" otherwise.
std::string crsTypeName(std::int32_t code, std::int32_t revision);
// TIMEREF: 1 .. 5; "<unknown time ref>" otherwise.
std::string timeReferenceName(std::int32_t code);
// OBJATTREF: 1 .. 42; "<unknown obj att ref>" otherwise.
std::string objectAttributeName(std::int32_t code);
// FORMATREF, the format family: 0 common header, 1, 2, 6 and 7; "<unknown format ref>" otherwise.
std::string formatReferenceName(std::int32_t code);
// CSTYPEREF (CSTypeRef): 1 .. 6; "<unknown cs type>" otherwise.
std::string csTypeName(std::int32_t code);
// PSATTREF: 1 .. 20; "<unknown PSATTREF>" otherwise.
std::string productionSystemAttributeName(std::int32_t code);
// RXATTREF: 1 .. 8; "<unknown RXATTREF>" otherwise.
std::string receiverAttributeName(std::int32_t code);
// OBSTYPEREF: 1, 2, 4, 6 .. 39; "<unknown obs type>" otherwise.
std::string observationTypeName(std::int32_t code);
// position data record extension fields: 1 .. 21; "<unknown pos obs ext ref>" otherwise.
std::string positionObservationExtensionName(std::int32_t code);
// ATTREF: 1 .. 8; "<unknown ATTREF type>" otherwise.
std::string attributeTypeName(std::int32_t code);
// PPTYPEATTREF: 1-8, 21-34, 41-62, 71-83, 91-108, 121-123; "<unknown PPTYPEATTREF>" otherwise.
std::string preplotAttributeName(std::int32_t code);
// P1/S1 position record extension fields: 1 .. 9; "<unknown position record ext ref>" otherwise.
std::string positionRecordExtensionName(std::int32_t code);
// preplot position record extension fields: 1, 2; "<unknown preplot position record ext ref>" otherwise.
std::string preplotPositionExtensionName(std::int32_t code);
// event attribute record extension fields: 1 .. 7; "<unknown shot event ext ref>" otherwise.
std::string eventAttributeExtensionName(std::int32_t code);
// observation data extension fields: 1, 2; "<unknown obs data record ext ref>" otherwise.
std::string observationDataExtensionName(std::int32_t code);
// perimeter types: 1 .. 6; "<unknown perimeter type>" otherwise.
std::string perimeterTypeName(std::int32_t code);
// bin node position record extension fields: 1 .. 4; "<unknown bin node pos ext ref>" otherwise.
std::string binNodePositionExtensionName(std::int32_t code);
// BINGRIDATTREF: 1 .. 6; "<unknown bin grid axis attribute type>" otherwise.
std::string binGridAxisAttributeName(std::int32_t code);
// PERIMATTREF: 1 .. 5; "<unknown perimeter attribute type>" otherwise.
std::string perimeterAttributeName(std::int32_t code);
// RXTYPEREF: 1 .. 12; "<unknown receiver type>" otherwise.
std::string receiverTypeName(std::int32_t code);
// The six shot event extension fields: the event attribute ones without 7.
std::string shotEventExtensionName(std::int32_t code);

// Integer, floating point and engineering format.
bool isNumericDataType(std::int32_t code);
// Sexagesimal DM, DMS and DMSS.
bool isSexagesimalDataType(std::int32_t code);
// Object types that are sources: 4 .. 8, and in 2.0 also 13, 14, 37, 41, 42.
bool isSourceObjectType(std::int32_t code, std::int32_t revision);
// The first code a file may define itself: 100 in 2.0, 21 before.
std::int32_t firstUserCode(std::int32_t revision);
bool isUserCode(std::int32_t code, std::int32_t revision);

}  // namespace Domain::Px11
