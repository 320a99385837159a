#include "project/ProjectEnums.h"

#include <initializer_list>
#include <utility>

namespace App {

namespace {

using Table = std::initializer_list<std::pair<std::int32_t, const char*>>;

std::string lookUp(std::int32_t value, Table table)
{
    for (const auto& [key, text] : table) {
        if (key == value)
            return text;
    }
    return {};
}

}  // namespace

std::string definitionSourceText(std::int32_t value)
{
    return lookUp(value, {{0, "Auto"}, {1, "Manual"}});
}

std::string extentModeText(std::int32_t value)
{
    return lookUp(value, {{0, "Auto"}, {1, "Manual"}});
}

std::string binGridMethodText(std::int32_t value)
{
    return lookUp(value, {{0, "J + 90 deg"}, {1, "J - 90 deg"}});
}

std::string originLocationText(std::int32_t value)
{
    return lookUp(value, {{0, "Bin corner"}, {1, "Bin centre"}});
}

std::string binWidthModeText(std::int32_t value)
{
    return lookUp(value, {{0, "Auto"}, {1, "Manual"}});
}

std::string cmpForLineNumberingText(std::int32_t value)
{
    return lookUp(value, {{0, "High"}, {1, "Low"}});
}

std::string coastlineLimitsModeText(std::int32_t value)
{
    return lookUp(value, {{0, "Auto"}, {1, "Manual"}});
}

std::string originCoordsTypeText(std::int32_t value)
{
    return lookUp(value, {{0, "Geographic"}, {1, "Grid"}});
}

std::string distanceModeText(std::int32_t value)
{
    return lookUp(value, {{0, "Ellipsoid"}, {1, "Grid"}});
}

std::string lineNumberingModeText(std::int32_t value)
{
    return lookUp(value, {{0, "Auto from CMP"}, {1, "Cmp line LowHigh"}, {2, "Manual"}, {3, "Nearest bin"}});
}

std::string lineNamePosText(std::int32_t value)
{
    return lookUp(value, {{0, "Prefix"}, {1, "Suffix"}});
}

std::string sourcePolygonModeText(std::int32_t value)
{
    return lookUp(value, {{0, "Compute"}, {1, "From file"}});
}

std::string nodeNumberingModeText(std::int32_t value)
{
    return lookUp(value, {{0, "By Bin"}, {1, "Consecutive"}});
}

std::string polygonAlignmentText(std::int32_t value)
{
    return lookUp(value, {{0, "Bin edge"}, {1, "Bin centre"}});
}

std::string sailLineSeparationModeText(std::int32_t value)
{
    return lookUp(value, {{0, "Auto"}, {1, "Manual"}});
}

std::string shootingPointText(std::int32_t value)
{
    return lookUp(value, {{0, "Vessel Reference"},
                          {1, "Mean Gun Position (no skew correction)"},
                          {2, "Mean Receiver Position"},
                          {4, "Mean CMP"},
                          {5, "Mean Gun Position (with skew correction)"}});
}

std::string recordTypeText(std::int32_t value)
{
    return lookUp(value, {{0, "CMP"}, {1, "Source"}, {2, "Vessel"}, {3, "Other"}});
}

std::string surveyTypeText(std::int32_t value)
{
    return lookUp(value,
                  {{0, "3D"}, {1, "2D"}, {2, "OBN"}, {3, "3D Segmented"}, {4, "Spiral"}, {5, "Circle"}, {6, "Coil"}});
}

std::string targetAlignmentText(std::int32_t value)
{
    return lookUp(value, {{0, "Bin edge"}, {1, "Bin centre"}});
}

}  // namespace App
