#include "project/ProjectEnums.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

struct Case {
    const char* name;
    std::function<std::string(std::int32_t)> text;
    std::vector<std::string> texts;  // for 0, 1, 2, ...; an empty entry has no text
};

TEST(ProjectEnums, EveryTableAndTheValuesAroundIt)
{
    const std::vector<Case> cases = {
        {"definitionSource", App::definitionSourceText, {"Auto", "Manual"}},
        {"extentMode", App::extentModeText, {"Auto", "Manual"}},
        {"binGridMethod", App::binGridMethodText, {"J + 90 deg", "J - 90 deg"}},
        {"originLocation", App::originLocationText, {"Bin corner", "Bin centre"}},
        {"binWidthMode", App::binWidthModeText, {"Auto", "Manual"}},
        {"cmpForLineNumbering", App::cmpForLineNumberingText, {"High", "Low"}},
        {"coastlineLimitsMode", App::coastlineLimitsModeText, {"Auto", "Manual"}},
        {"originCoordsType", App::originCoordsTypeText, {"Geographic", "Grid"}},
        {"distanceMode", App::distanceModeText, {"Ellipsoid", "Grid"}},
        {"lineNumberingMode", App::lineNumberingModeText,
         {"Auto from CMP", "Cmp line LowHigh", "Manual", "Nearest bin"}},
        {"lineNamePos", App::lineNamePosText, {"Prefix", "Suffix"}},
        {"sourcePolygonMode", App::sourcePolygonModeText, {"Compute", "From file"}},
        {"nodeNumberingMode", App::nodeNumberingModeText, {"By Bin", "Consecutive"}},
        {"polygonAlignment", App::polygonAlignmentText, {"Bin edge", "Bin centre"}},
        {"sailLineSeparationMode", App::sailLineSeparationModeText, {"Auto", "Manual"}},
        {"shootingPoint", App::shootingPointText,
         {"Vessel Reference", "Mean Gun Position (no skew correction)", "Mean Receiver Position", "", "Mean CMP",
          "Mean Gun Position (with skew correction)"}},
        {"recordType", App::recordTypeText, {"CMP", "Source", "Vessel", "Other"}},
        {"surveyType", App::surveyTypeText, {"3D", "2D", "OBN", "3D Segmented", "Spiral", "Circle", "Coil"}},
        {"targetAlignment", App::targetAlignmentText, {"Bin edge", "Bin centre"}},
    };
    for (const Case& c : cases) {
        for (std::size_t i = 0; i < c.texts.size(); ++i)
            EXPECT_EQ(c.text(static_cast<std::int32_t>(i)), c.texts[i]) << c.name << " " << i;
        EXPECT_EQ(c.text(static_cast<std::int32_t>(c.texts.size())), "") << c.name;
        EXPECT_EQ(c.text(-1), "") << c.name;
        EXPECT_EQ(c.text(INT32_MIN), "") << c.name;
    }
}

}  // namespace
