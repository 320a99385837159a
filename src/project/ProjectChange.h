#pragma once

// What changed between two states of a project: per section, the
// parameters whose texts differ, each with its old and new text. Filled by
// the version comparison of the project manager and stored by the project
// database's change log, one row per section, parameter and version.

#include "foundation/DateTimeUtils.h"
#include "project/ProjectSection.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace App {

// One changed parameter. The fields are the change log's columns.
struct ProjectParmChange {
    ProjectSection project_section = ProjectSection::General;
    std::int32_t version = 0;  // assigned by the change log
    std::string parm_name;     // display name, underscores shown as blanks
    std::string old_val;
    std::string new_val;
    std::string username;  // assigned by the change log
    TDateTime dt = 0.0;    // when recorded; 0 not recorded

    ProjectParmChange() = default;
    // The section stays General: the owning ProjectSectionChange carries it
    // until the change log stores the record.
    ProjectParmChange(std::string parmName, std::string oldValue, std::string newValue);

    bool operator==(const ProjectParmChange&) const = default;
};

// The changes of one section, in the order they were added.
struct ProjectSectionChange {
    ProjectSection section = ProjectSection::General;
    std::vector<ProjectParmChange> changes;

    bool operator==(const ProjectSectionChange&) const = default;
};

// The outcome of one comparison: an entry only for each section with at
// least one change, iterated by ascending section value whatever the order
// of adding.
class ProjectChange : public std::map<ProjectSection, ProjectSectionChange> {
public:
    // Appends a record under the section; nothing is merged, so the same
    // name added twice gives two records.
    void addChange(ProjectSection section, const std::string& parmName, const std::string& oldValue,
                   const std::string& newValue);
};

// The number of parameter records over all sections.
int countParmChanges(const ProjectChange& change);

}  // namespace App
