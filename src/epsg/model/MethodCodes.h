#pragma once

// EPSG codes of the operation methods the program names, after the EPSG
// dictionary; and the methods of transformations and of conversions, wider
// than the supported methods, that decide which methods an operation of
// each type may be given.

#include <vector>

namespace Domain::EPSG::MethodCode {

// map projections and conversions
inline constexpr int POPULAR_VISUALISATION_PSEUDO_MERCATOR = 1024;
inline constexpr int GEOGRAPHIC_GEOCENTRIC_CONVERSIONS = 9602;
inline constexpr int LAMBERT_CONIC_CONFORMAL_1SP = 9801;
inline constexpr int LAMBERT_CONIC_CONFORMAL_2SP = 9802;
inline constexpr int MERCATOR_VARIANT_A = 9804;
inline constexpr int MERCATOR_VARIANT_B = 9805;
inline constexpr int CASSINI_SOLDNER = 9806;
inline constexpr int TRANSVERSE_MERCATOR = 9807;
inline constexpr int TRANSVERSE_MERCATOR_SOUTH_ORIENTATED = 9808;
inline constexpr int OBLIQUE_STEREOGRAPHIC = 9809;
inline constexpr int POLAR_STEREOGRAPHIC_VARIANT_A = 9810;
inline constexpr int NEW_ZEALAND_MAP_GRID = 9811;
inline constexpr int HOTINE_OBLIQUE_MERCATOR_VARIANT_A = 9812;
inline constexpr int HOTINE_OBLIQUE_MERCATOR_VARIANT_B = 9815;
inline constexpr int AMERICAN_POLYCONIC = 9818;
inline constexpr int LAMBERT_AZIMUTHAL_EQUAL_AREA = 9820;
inline constexpr int ALBERS_EQUAL_AREA = 9822;
inline constexpr int POLAR_STEREOGRAPHIC_VARIANT_B = 9829;
inline constexpr int POLAR_STEREOGRAPHIC_VARIANT_C = 9830;

// transformations
inline constexpr int GEOCENTRIC_TRANSLATIONS_GEOCENTRIC = 1031;
inline constexpr int COORDINATE_FRAME_ROTATION_GEOCENTRIC = 1032;
inline constexpr int POSITION_VECTOR_TRANSFORMATION_GEOCENTRIC = 1033;
inline constexpr int MOLODENSKY_BADEKAS_CF_GEOCENTRIC = 1034;
inline constexpr int GEOCENTRIC_TRANSLATIONS_GEOG3D = 1035;
inline constexpr int POSITION_VECTOR_TRANSFORMATION_GEOG3D = 1037;
inline constexpr int COORDINATE_FRAME_ROTATION_GEOG3D = 1038;
inline constexpr int MOLODENSKY_BADEKAS_CF_GEOG3D = 1039;
// "P6 I=J-90 seismic bin grid coordinate operation"
inline constexpr int P6_I_EQUALS_J_MINUS_90 = 1049;
inline constexpr int TIME_DEPENDENT_POSITION_VECTOR_GEOCENTRIC = 1053;
inline constexpr int TIME_DEPENDENT_POSITION_VECTOR_GEOG2D = 1054;
inline constexpr int TIME_DEPENDENT_POSITION_VECTOR_GEOG3D = 1055;
inline constexpr int TIME_DEPENDENT_COORDINATE_FRAME_GEOCEN = 1056;
inline constexpr int TIME_DEPENDENT_COORDINATE_FRAME_GEOG2D = 1057;
inline constexpr int TIME_DEPENDENT_COORDINATE_FRAME_GEOG3D = 1058;
inline constexpr int MOLODENSKY_BADEKAS_PV_GEOCENTRIC = 1061;
inline constexpr int MOLODENSKY_BADEKAS_PV_GEOG3D = 1062;
inline constexpr int MOLODENSKY_BADEKAS_PV_GEOG2D = 1063;
inline constexpr int LONGITUDE_ROTATION = 9601;
inline constexpr int GEOCENTRIC_TRANSLATIONS_GEOG2D = 9603;
inline constexpr int POSITION_VECTOR_TRANSFORMATION_GEOG2D = 9606;
inline constexpr int COORDINATE_FRAME_ROTATION_GEOG2D = 9607;
inline constexpr int NADCON = 9613;
inline constexpr int NTV2 = 9615;
inline constexpr int GEOGRAPHIC2D_WITH_HEIGHT_OFFSETS = 9618;
inline constexpr int GEOGRAPHIC2D_OFFSETS = 9619;
inline constexpr int MOLODENSKY_BADEKAS_CF_GEOG2D = 9636;
inline constexpr int REVERSIBLE_POLYNOMIAL_OF_DEGREE_4 = 9651;
inline constexpr int GEOGRAPHIC3D_TO_2D_CONVERSION = 9659;
// "P6 I=J+90 seismic bin grid coordinate operation"
inline constexpr int P6_I_EQUALS_J_PLUS_90 = 9666;

}  // namespace Domain::EPSG::MethodCode

namespace Domain::EPSG {

// Both lists ascend, and no code is in both.

// 114 codes from 1025 to 9666. Method 9659 (Geographic3D to 2D conversion)
// counts as a transformation.
std::vector<int> allTransformationMethodCodes();

// 57 codes from 1024 to 9844.
std::vector<int> allConversionMethodCodes();

}  // namespace Domain::EPSG
