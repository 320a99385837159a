#include "project/ProjectEnums.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <utility>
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

// The setup frame's choices come from the tables: their labels, numbers and
// order are what the frame showed before the tables existed.
using Choices = std::vector<std::pair<std::string, std::int32_t>>;

template <class E>
Choices choices(App::EnumTable<E> table)
{
    Choices items;
    for (const App::EnumEntry<E>& entry : table)
        items.emplace_back(entry.choiceLabel(), App::stored(entry.value));
    return items;
}

TEST(ProjectEnums, ChoiceLabelsNumbersAndOrder)
{
    const std::vector<std::pair<const char*, std::pair<Choices, Choices>>> cases = {
        {"survey type",
         {choices(App::kSurveyTypes),
          {{"3D", 0}, {"2D", 1}, {"OBN", 2}, {"3D Segmented", 3}, {"Spiral", 4}, {"Circle", 5}, {"Coil", 6}}}},
        {"bin grid method", {choices(App::kBinGridMethods), {{"I = J + 90°", 0}, {"I = J - 90°", 1}}}},
        {"auto or manual", {choices(App::kAutoManual), {{"Automatic", 0}, {"Manual", 1}}}},
        {"origin location", {choices(App::kBinGridOriginLocations), {{"Bin Corner", 0}, {"Bin Centre", 1}}}},
        {"alignment", {choices(App::kBinAlignments), {{"Bin Edge", 0}, {"Bin Centre", 1}}}},
        {"origin coordinates", {choices(App::kCoordSystemTypes), {{"Geographic Coords", 0}, {"Grid Coords", 1}}}},
        {"CMP for line numbers", {choices(App::kCMPForLineNumbering), {{"CMP High", 0}, {"CMP Low", 1}}}},
        {"line numbering",
         {choices(App::kLineNumberingModes),
          {{"Auto (from CMP)", 0}, {"CMP low-high", 1}, {"Nearest CMP", 3}, {"Manual", 2}}}},
        {"line name position", {choices(App::kLineNamePositions), {{"Prefix", 0}, {"Suffix", 1}}}},
        {"distance mode", {choices(App::kDistanceModes), {{"Ellipsoid", 0}, {"Grid", 1}}}},
        {"SP number source", {choices(App::kShotPointNumberSources), {{"From bin", 0}, {"Manual", 1}}}},
        {"record type", {choices(App::kRecordTypes), {{"CMP", 0}, {"Source", 1}, {"Vessel", 2}, {"Other", 3}}}},
        {"shooting point",
         {choices(App::kShootingPoints),
          {{"Vessel Reference", 0},
           {"Mean CMP", 4},
           {"Mean Gun Position (no skew correction)", 1},
           {"Mean Gun Position (with skew correction)", 5},
           {"Mean Receiver Position", 2}}}},
        {"SPS revision", {choices(App::kSPSFormatRevisions), {{"Revision 1.0", 0}, {"Revision 2.1", 1}}}},
        {"format version", {choices(App::kFormatVersions), {{"v1.1", 1}, {"v2.0", 2}}}},
        {"paper size", {choices(App::kPaperSizes), {{"A0", 0}, {"A1", 1}, {"A2", 2}, {"A3", 3}, {"A4", 4}}}},
        {"info panel", {choices(App::kInfoPanelPositions), {{"Automatic", 0}, {"Side", 1}, {"Bottom", 2}}}},
        {"coastline resolution", {choices(App::kCoastlineResolutions), {{"Low", 0}, {"Medium", 1}, {"High", 2}}}},
        // The geometry frame's two-choice lists: a choice's index is its number.
        {"segment borders",
         {choices(App::kSegmentBorderCalculationTypes), {{"Node angle bisection", 0}, {"Nearest opposite node", 1}}}},
        {"receiver files", {choices(App::kReceiverFileTypes), {{"Node", 0}, {"Perimeter", 1}}}},
        {"node numbering",
         {choices(App::kNodeNumberingModes), {{"Number by bin", 0}, {"Number consecutively", 1}}}},
        {"source perimeter", {choices(App::kSourcePolygonModes), {{"Compute", 0}, {"From File", 1}}}},
    };
    for (const auto& [name, pair] : cases) {
        EXPECT_EQ(pair.first, pair.second) << name;
        std::set<std::int32_t> numbers;
        for (const auto& item : pair.first)
            EXPECT_TRUE(numbers.insert(item.second).second) << name << " repeats " << item.second;
    }
}

// The foundation's names of the map enumerations agree with the tables.
TEST(ProjectEnums, MapTablesAgreeWithTheFoundationNames)
{
    for (const auto& entry : App::kPaperSizes)
        EXPECT_EQ(entry.text, App::paperSizeName(entry.value));
    for (const auto& entry : App::kInfoPanelPositions)
        EXPECT_EQ(entry.text, App::infoPanelPositionName(entry.value));
    for (const auto& entry : App::kCoastlineResolutions)
        EXPECT_EQ(entry.text, App::qualityName(entry.value));
}

}  // namespace
