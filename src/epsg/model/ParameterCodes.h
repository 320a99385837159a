/*
 * Gives names to the numeric keys under which the EPSG dataset files operation parameters, so that
 * code can ask for a value by meaning. The values are fixed by the dataset and must not be
 * renumbered. They ascend through the list but have gaps, so a new code belongs at its numeric
 * place, even when that separates it from related names.
 */
#pragma once

// EPSG codes of the operation parameters the supported methods read, named
// after the EPSG dictionary (the polynomial coefficients by their own
// names: A0, Au1v0 ...).

namespace Domain::EPSG::ParameterCode {

// The seven rates run parallel to the seven parameters from 8605 to 8611, in the same order: 1040
// is the rate of 8605, 1046 that of 8611. A rate is applied over the time elapsed since the epoch
// in 1047.
inline constexpr int RATE_OF_CHANGE_OF_X_AXIS_TRANSLATION = 1040;
inline constexpr int RATE_OF_CHANGE_OF_Y_AXIS_TRANSLATION = 1041;
inline constexpr int RATE_OF_CHANGE_OF_Z_AXIS_TRANSLATION = 1042;
inline constexpr int RATE_OF_CHANGE_OF_X_AXIS_ROTATION = 1043;
inline constexpr int RATE_OF_CHANGE_OF_Y_AXIS_ROTATION = 1044;
inline constexpr int RATE_OF_CHANGE_OF_Z_AXIS_ROTATION = 1045;
inline constexpr int RATE_OF_CHANGE_OF_SCALE_DIFFERENCE = 1046;
inline constexpr int PARAMETER_REFERENCE_EPOCH = 1047;

inline constexpr int LATITUDE_OFFSET = 8601;
inline constexpr int LONGITUDE_OFFSET = 8602;
inline constexpr int GEOID_HEIGHT = 8604;
inline constexpr int X_AXIS_TRANSLATION = 8605;
inline constexpr int Y_AXIS_TRANSLATION = 8606;
inline constexpr int Z_AXIS_TRANSLATION = 8607;
// Position vector and coordinate frame methods share these three rotation codes but take the
// angles with opposite signs, so a value means nothing without its method.
inline constexpr int X_AXIS_ROTATION = 8608;
inline constexpr int Y_AXIS_ROTATION = 8609;
inline constexpr int Z_AXIS_ROTATION = 8610;
inline constexpr int SCALE_DIFFERENCE = 8611;
// The third ordinate is not the next number; it is 8667, further down.
inline constexpr int ORDINATE_1_OF_EVALUATION_POINT = 8617;
inline constexpr int ORDINATE_2_OF_EVALUATION_POINT = 8618;
inline constexpr int A0 = 8623;
// The digits are the powers of u and v, so AU0V3 multiplies v cubed. Codes do not follow the
// powers: AU1V0 to AU1V2 are 8716 to 8723, so a coefficient's code cannot be counted up from A0.
inline constexpr int AU0V3 = 8632;
inline constexpr int AU4V0 = 8633;
inline constexpr int AU3V1 = 8634;
inline constexpr int AU2V2 = 8635;
inline constexpr int AU1V3 = 8636;
inline constexpr int AU0V4 = 8637;
inline constexpr int B0 = 8639;
// The B terms are split likewise: BU1V0, BU0V1 and BU2V0 are 8724 to 8726.
inline constexpr int BU1V1 = 8643;
inline constexpr int BU0V2 = 8644;
inline constexpr int BU3V0 = 8645;
inline constexpr int BU2V1 = 8646;
inline constexpr int BU1V2 = 8647;
inline constexpr int BU0V3 = 8648;
inline constexpr int BU4V0 = 8649;
inline constexpr int BU3V1 = 8650;
inline constexpr int BU2V2 = 8651;
inline constexpr int BU1V3 = 8652;
inline constexpr int BU0V4 = 8653;
// NTv2 keeps both differences in one file, named here; NADCON uses the separate pair that follows.
inline constexpr int LATITUDE_AND_LONGITUDE_DIFFERENCE_FILE = 8656;
inline constexpr int LATITUDE_DIFFERENCE_FILE = 8657;
inline constexpr int LONGITUDE_DIFFERENCE_FILE = 8658;
inline constexpr int ORDINATE_3_OF_EVALUATION_POINT = 8667;
inline constexpr int SCALING_FACTOR_FOR_COORD_DIFFERENCES = 8696;
inline constexpr int AU1V0 = 8716;
inline constexpr int AU0V1 = 8717;
inline constexpr int AU2V0 = 8718;
inline constexpr int AU1V1 = 8719;
inline constexpr int AU0V2 = 8720;
inline constexpr int AU3V0 = 8721;
inline constexpr int AU2V1 = 8722;
inline constexpr int AU1V2 = 8723;
inline constexpr int BU1V0 = 8724;
inline constexpr int BU0V1 = 8725;
inline constexpr int BU2V0 = 8726;
inline constexpr int BIN_GRID_ORIGIN_I = 8733;
inline constexpr int BIN_GRID_ORIGIN_J = 8734;
inline constexpr int BIN_GRID_ORIGIN_EASTING = 8735;
inline constexpr int BIN_GRID_ORIGIN_NORTHING = 8736;
inline constexpr int SCALE_FACTOR_OF_BIN_GRID = 8737;
inline constexpr int BIN_WIDTH_ON_I_AXIS = 8738;
inline constexpr int BIN_WIDTH_ON_J_AXIS = 8739;
inline constexpr int MAP_GRID_BEARING_OF_BIN_GRID_J_AXIS = 8740;
inline constexpr int BIN_NODE_INCREMENT_ON_I_AXIS = 8741;
inline constexpr int BIN_NODE_INCREMENT_ON_J_AXIS = 8742;
inline constexpr int LATITUDE_OF_NATURAL_ORIGIN = 8801;
inline constexpr int LONGITUDE_OF_NATURAL_ORIGIN = 8802;
inline constexpr int SCALE_FACTOR_AT_NATURAL_ORIGIN = 8805;
inline constexpr int FALSE_EASTING = 8806;
inline constexpr int FALSE_NORTHING = 8807;
// Hotine variant A takes its offsets from FALSE_EASTING and FALSE_NORTHING, variant B from 8816
// and 8817.
inline constexpr int LATITUDE_OF_PROJECTION_CENTRE = 8811;
inline constexpr int LONGITUDE_OF_PROJECTION_CENTRE = 8812;
inline constexpr int AZIMUTH_AT_PROJECTION_CENTRE = 8813;
inline constexpr int ANGLE_FROM_RECTIFIED_TO_SKEW_GRID = 8814;
inline constexpr int SCALE_FACTOR_AT_PROJECTION_CENTRE = 8815;
inline constexpr int EASTING_AT_PROJECTION_CENTRE = 8816;
inline constexpr int NORTHING_AT_PROJECTION_CENTRE = 8817;
inline constexpr int LATITUDE_OF_FALSE_ORIGIN = 8821;
inline constexpr int LONGITUDE_OF_FALSE_ORIGIN = 8822;
inline constexpr int LATITUDE_OF_1ST_STANDARD_PARALLEL = 8823;
inline constexpr int LATITUDE_OF_2ND_STANDARD_PARALLEL = 8824;
inline constexpr int EASTING_AT_FALSE_ORIGIN = 8826;
inline constexpr int NORTHING_AT_FALSE_ORIGIN = 8827;
inline constexpr int LATITUDE_OF_STANDARD_PARALLEL = 8832;
inline constexpr int LONGITUDE_OF_ORIGIN = 8833;

}  // namespace Domain::EPSG::ParameterCode
