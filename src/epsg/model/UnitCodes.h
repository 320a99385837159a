#pragma once

// EPSG codes of the units of measure the program names, after the EPSG
// dictionary.

namespace Domain::EPSG::UnitCode {

// bin grid
inline constexpr int BIN = 1024;

// length
inline constexpr int MILLIMETRE = 1025;
inline constexpr int METRE = 9001;
inline constexpr int FOOT = 9002;
inline constexpr int US_SURVEY_FOOT = 9003;
inline constexpr int CLARKES_FOOT = 9005;
inline constexpr int GERMAN_LEGAL_METRE = 9031;
inline constexpr int KILOMETRE = 9036;
inline constexpr int CLARKES_YARD = 9037;
inline constexpr int CLARKES_LINK = 9039;
inline constexpr int BRITISH_YARD_SEARS_1922 = 9040;
inline constexpr int BRITISH_FOOT_SEARS_1922 = 9041;
inline constexpr int BRITISH_CHAIN_SEARS_1922 = 9042;
inline constexpr int BRITISH_CHAIN_BENOIT_1895_B = 9062;
inline constexpr int INDIAN_YARD = 9084;
inline constexpr int GOLD_COAST_FOOT = 9094;
inline constexpr int LINK = 9098;
inline constexpr int BRITISH_CHAIN_SEARS_1922_TRUNCATED = 9301;

// time and rates of change
inline constexpr int METRE_PER_SECOND = 1026;
inline constexpr int YEAR = 1029;
inline constexpr int RADIAN_PER_SECOND = 1035;
inline constexpr int UNITY_PER_SECOND = 1036;
inline constexpr int SECOND = 1040;
inline constexpr int PARTS_PER_MILLION_PER_YEAR = 1041;
inline constexpr int METRES_PER_YEAR = 1042;
inline constexpr int ARC_SECONDS_PER_YEAR = 1043;

// angle
inline constexpr int MILLIARC_SECOND = 1031;
inline constexpr int RADIAN = 9101;
inline constexpr int DEGREE = 9102;
inline constexpr int ARC_MINUTE = 9103;
inline constexpr int ARC_SECOND = 9104;
inline constexpr int GRAD = 9105;
inline constexpr int GON = 9106;
inline constexpr int DEGREE_MINUTE_SECOND = 9107;
inline constexpr int DEGREE_MINUTE_SECOND_HEMISPHERE = 9108;
inline constexpr int SEXAGESIMAL_DMS = 9110;  // DDD.MMSSsss
inline constexpr int SEXAGESIMAL_DM = 9111;   // DDD.MMmmm
inline constexpr int DEGREE_MINUTE = 9115;
inline constexpr int DEGREE_HEMISPHERE = 9116;
inline constexpr int HEMISPHERE_DEGREE = 9117;
inline constexpr int DEGREE_MINUTE_HEMISPHERE = 9118;
inline constexpr int HEMISPHERE_DEGREE_MINUTE = 9119;
inline constexpr int HEMISPHERE_DEGREE_MINUTE_SECOND = 9120;
inline constexpr int SEXAGESIMAL_DMS_S = 9121;  // DDDMM.SSsss
// "degree (supplier to define representation)"
inline constexpr int DEGREE_SUPPLIER_DEFINED = 9122;

// scale
inline constexpr int PARTS_PER_BILLION = 1028;
inline constexpr int UNITY = 9201;
inline constexpr int PARTS_PER_MILLION = 9202;
inline constexpr int COEFFICIENT = 9203;

// The degree representations: a value is decimal degrees, written and read
// as a text of degrees, minutes, seconds and hemisphere (9107, 9108, 9115 to
// 9120).
constexpr bool isDegreeRepresentation(int code)
{
    return code == DEGREE_MINUTE_SECOND || code == DEGREE_MINUTE_SECOND_HEMISPHERE ||
           (code >= DEGREE_MINUTE && code <= HEMISPHERE_DEGREE_MINUTE_SECOND);
}

}  // namespace Domain::EPSG::UnitCode
