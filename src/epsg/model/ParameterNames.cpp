/*
 * Finds the display name of an operation parameter by its code in a table fixed at compile time.
 * The table is kept in code order so that the lookup can use a binary search, and a compile-time
 * check stops the build when that order is broken. The caller receives its own copy of the text.
 */
#include "epsg/model/ParameterNames.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace Domain::EPSG {

namespace {

struct ParameterNameRow {
    int code;
    // Views a string literal, which lives as long as the program, so a row owns no text.
    std::string_view name;
};

// Ascending by code.
constexpr std::array<ParameterNameRow, 85> PARAMETER_NAMES = {{
    {1040, "Rate of change of X-axis translation"},
    {1041, "Rate of change of Y-axis translation"},
    {1042, "Rate of change of Z-axis translation"},
    {1043, "Rate of change of X-axis rotation"},
    {1044, "Rate of change of Y-axis rotation"},
    {1045, "Rate of change of Z-axis rotation"},
    {1046, "Rate of change of scale factor difference"},
    {1047, "Parameter reference epoch"},
    {8601, "Latitude offset"},
    {8602, "Longitude offset"},
    {8604, "Geoid undulation"},
    {8605, "X-axis translation"},
    {8606, "Y-axis translation"},
    {8607, "Z-axis translation"},
    {8608, "X-axis rotation"},
    {8609, "Y-axis rotation"},
    {8610, "Z-axis rotation"},
    {8611, "scale factor difference"},
    {8617, "Ordinate 1 of evaluation point"},
    {8618, "Ordinate 2 of evaluation point"},
    {8623, "A0"},
    {8632, "Au0v3"},
    {8633, "Au4v0"},
    {8634, "Au3v1"},
    {8635, "Au2v2"},
    {8636, "Au1v3"},
    {8637, "Au0v4"},
    {8639, "B0"},
    {8643, "Bu1v1"},
    {8644, "Bu0v2"},
    {8645, "Bu3v0"},
    {8646, "Bu2v1"},
    {8647, "Bu1v2"},
    {8648, "Bu0v3"},
    {8649, "Bu4v0"},
    {8650, "Bu3v1"},
    {8651, "Bu2v2"},
    {8652, "Bu1v3"},
    {8653, "Bu0v4"},
    {8656, "latitude and longitude difference file"},
    {8657, "latitude difference file"},
    {8658, "longitude difference  file"},
    {8667, "Ordinate 3 of evaluation point"},
    {8696, "Scaling factor for coord differences"},
    {8716, "Au1v0"},
    {8717, "Au0v1"},
    {8718, "Au2v0"},
    {8719, "Au1v1"},
    {8720, "Au0v2"},
    {8721, "Au3v0"},
    {8722, "Au2v1"},
    {8723, "Au1v2"},
    {8724, "Bu1v0"},
    {8725, "Bu0v1"},
    {8726, "Bu2v0"},
    {8733, "Bin grid origin I"},
    {8734, "Bin grid origin J"},
    {8735, "Bin grid origin Easting"},
    {8736, "Bin grid origin Northing"},
    {8737, "Scale factor of bin grid"},
    {8738, "Bin width on I-axis"},
    {8739, "Bin width on J-axis"},
    {8740, "Map grid bearing of bin grid J-axis"},
    {8741, "Bin node increment on I-axis"},
    {8742, "Bin node increment on J-axis"},
    {8801, "Latitude of natural origin"},
    {8802, "Longitude of natural origin"},
    {8805, "Scale factor at natural origin"},
    {8806, "False easting"},
    {8807, "False northing"},
    {8811, "Latitude of projection centre"},
    {8812, "Longitude of projection centre"},
    {8813, "Azimuth of initial line"},
    {8814, "Angle from Rectified to Skew Grid"},
    {8815, "Scale factor on initial line"},
    {8816, "Easting at projection centre"},
    {8817, "Northing at projection centre"},
    {8821, "Latitude of false origin"},
    {8822, "Longitude of false origin"},
    {8823, "Latitude of 1st standard parallel"},
    {8824, "Latitude of 2nd standard parallel"},
    {8826, "Easting at false origin"},
    {8827, "Northing at false origin"},
    {8832, "Latitude of standard parallel"},
    {8833, "Longitude of origin"},
}};

// The order must be strict: >= refuses a repeated code as well as a misplaced one, since the
// search would only ever reach the first of two equal codes.
constexpr bool ascending()
{
    for (std::size_t i = 1; i < PARAMETER_NAMES.size(); ++i) {
        if (PARAMETER_NAMES[i - 1].code >= PARAMETER_NAMES[i].code) return false;
    }
    return true;
}
// This also guards the array size. With a declared size above the number of rows, the remaining
// entries have code 0 and fail here; with one below it, the initialiser does not compile.
static_assert(ascending(), "the parameter names are looked up by binary search");

}  // namespace

std::string parameterName(int parameterCode)
{
    // Gives the first row whose code is not below the one asked for, which need not be a match:
    // 8603 lands on the row of 8604.
    const auto it = std::lower_bound(
        PARAMETER_NAMES.begin(), PARAMETER_NAMES.end(), parameterCode,
        [](const ParameterNameRow& row, int code) { return row.code < code; });
    // The end test must come first, because a code above 8833 yields the end iterator, which may
    // not be dereferenced. The comparison then turns a near miss such as 8603 into the empty
    // string.
    if (it == PARAMETER_NAMES.end() || it->code != parameterCode) return {};
    return std::string(it->name);
}

}  // namespace Domain::EPSG
