/*
 * Files parameter changes under their section and counts them across all sections.
 */
#include "project/ProjectChange.h"

#include <utility>

namespace App {

ProjectParmChange::ProjectParmChange(std::string parmName, std::string oldValue, std::string newValue)
    : parm_name(std::move(parmName)), old_val(std::move(oldValue)), new_val(std::move(newValue))
{
}

void ProjectChange::addChange(ProjectSection section, const std::string& parmName, const std::string& oldValue,
                              const std::string& newValue)
{
    // The first change of a section creates its entry here, with section still General, so the key
    // has to be copied into it; later calls write the same value again.
    ProjectSectionChange& entry = (*this)[section];
    entry.section = section;
    entry.changes.emplace_back(parmName, oldValue, newValue);
}

int countParmChanges(const ProjectChange& change)
{
    std::size_t count = 0;
    for (const auto& [section, sectionChange] : change)
        count += sectionChange.changes.size();
    return static_cast<int>(count);
}

}  // namespace App
