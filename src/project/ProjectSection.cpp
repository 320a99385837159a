#include "project/ProjectSection.h"

#include <array>

namespace App {

namespace {

constexpr std::array<const char*, 15> kSectionNames = {
    "General",    "Geodetic",    "Binning Grid", "Vessel", "Geometry", "OBN", "Shot Points", "Survey Offset",
    "Line Name",  "Px Header",   "General Info", "Import", "Output",   "Map", "PlotEdit",
};

}  // namespace

std::string projectSectionName(ProjectSection section)
{
    const auto index = static_cast<std::int32_t>(section);
    if (index < 0 || index >= static_cast<std::int32_t>(kSectionNames.size()))
        return {};
    return kSectionNames[static_cast<std::size_t>(index)];
}

std::vector<ProjectSection> allProjectSections()
{
    std::vector<ProjectSection> sections;
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(kSectionNames.size()); ++i)
        sections.push_back(static_cast<ProjectSection>(i));
    return sections;
}

}  // namespace App
