#pragma once

// The fifteen sections into which the parameters of a project version are
// grouped. Their display names are shown to the user and are the source of
// the section names of the project file.

#include <cstdint>
#include <string>
#include <vector>

namespace App {

enum class ProjectSection : std::int32_t {
    General = 0,
    Geodetic = 1,
    BinningGrid = 2,
    Vessel = 3,
    Geometry = 4,
    OBN = 5,
    ShotPoints = 6,
    SurveyOffset = 7,
    LineName = 8,
    PxHeader = 9,
    GeneralInfo = 10,
    Import = 11,
    Output = 12,
    Map = 13,
    PlotEdit = 14,
};

// "General", "Geodetic", "Binning Grid", ..., "PlotEdit"; empty for a value
// outside 0..14.
std::string projectSectionName(ProjectSection section);

// The fifteen sections in ascending order: the one list every loop over the
// sections uses.
std::vector<ProjectSection> allProjectSections();

}  // namespace App
