/*
 * Classifies EPSG codes by fixed tables and ranges, without a database. The functions keep no
 * state, and parameterUnitCode reuses the latitude and longitude tests, so a code added to either
 * list also changes its default unit.
 */
#include "epsg/model/EPSGCodes.h"
#include "epsg/model/UnitCodes.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace Domain::EPSG {

namespace {

constexpr std::array<int, 16> WGS84_CRS_CODES = {
    4326, 8888, 9053, 9054, 9055, 9056, 9057, 9755,   // geographic 2D
    4979, 7657, 7659, 7661, 7663, 7665, 7816, 9754};  // geographic 3D

constexpr std::array<std::string_view, 6> WGS84_NAMES = {
    "WGS84", "WGS 84", "WGS-84", "WGS_84", "WGS/84", "WGS\\84"};

// A linear search, so the code tables need not be sorted.
template <std::size_t N>
bool contains(const std::array<int, N>& codes, int code)
{
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

// Expects text already in upper case, since the aliases are compared exactly.
bool isWGS84Name(std::string_view upper)
{
    for (std::string_view alias : WGS84_NAMES) {
        if (upper == alias) return true;
        // alias + " (d)"
        if (upper.size() == alias.size() + 4 && upper.substr(0, alias.size()) == alias) {
            // The size test leaves exactly four characters, which keeps the index reads in range:
            // "WGS 84 (3)" has 10 = 6 + 4 characters and leaves " (3)".
            const std::string_view suffix = upper.substr(alias.size());
            if (suffix[0] == ' ' && suffix[1] == '(' && suffix[2] >= '0' &&
                suffix[2] <= '9' && suffix[3] == ')')
                return true;
        }
    }
    return false;
}

}  // namespace

bool isEPSGCode(int code)
{
    // Both outer bounds are exclusive: 32999 and 60000001 pass, while 33000 and 60000000 do not.
    return code != 0 && (code <= 32999 || (code > 60000000 && code < 70000000));
}

bool isWGS84(int code, const std::string& name)
{
    // A known code decides alone; the name matters only for other codes.
    if (contains(WGS84_CRS_CODES, code)) return true;
    std::string upper = name;
    // Changes ASCII letters only, so the result does not depend on the locale.
    for (char& c : upper) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return isWGS84Name(upper);
}

bool isLatitudeParameterCode(int parameterCode)
{
    static constexpr std::array<int, 8> CODES = {8601, 8801, 8811, 8818,
                                                 8821, 8823, 8824, 8828};
    return contains(CODES, parameterCode);
}

bool isLongitudeParameterCode(int parameterCode)
{
    static constexpr std::array<int, 6> CODES = {8602, 8802, 8812, 8822, 8829, 8830};
    return contains(CODES, parameterCode);
}

int parameterUnitCode(int parameterCode)
{
    const int c = parameterCode;
    // These ranges are tested first and include their ends: 8653 is a coefficient, while 8654
    // reaches the switch and is a length.
    if ((c >= 1026 && c <= 1035) || (c >= 8623 && c <= 8653)) return UnitCode::COEFFICIENT;
    // Catches the hemisphere-marked angles before the switch: 8812 returns here, while its
    // neighbour 8813 gets the unit without hemisphere below.
    if (isLatitudeParameterCode(c) || isLongitudeParameterCode(c))
        return UnitCode::DEGREE_MINUTE_SECOND_HEMISPHERE;
    switch (c) {
    case 8603: case 8604: case 8605: case 8606: case 8607:
    case 8654: case 8655: case 8735: case 8736: case 8738: case 8739:
    case 8806: case 8807: case 8816: case 8817: case 8826: case 8827:
        return UnitCode::METRE;
    case 8608: case 8609: case 8610: case 8614: case 8615: case 8616:
        return UnitCode::ARC_SECOND;
    case 8611:
        return UnitCode::PARTS_PER_MILLION;
    case 8612: case 8613: case 8663: case 8737: case 8805: case 8815: case 8819:
        return UnitCode::UNITY;
    case 8733: case 8734: case 8741: case 8742:
        return UnitCode::BIN;
    case 8740:
        return UnitCode::DEGREE;
    case 8813: case 8814:
        return UnitCode::DEGREE_MINUTE_SECOND;
    default:
        // 0 is also the code that unitWord writes as no unit.
        return 0;
    }
}

}  // namespace Domain::EPSG
