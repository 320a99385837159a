#pragma once

// The log of changed project parameters in the project database (table
// project_parm_change): per section, parameter and design version one row
// with the value before the first change in that version, the latest value,
// its user and its local time.
//
// Every operation opens its own connection. recordChanges passes over a row
// that cannot be written and writes the others.

#include "project/MarvolenProject.h"
#include "projectdb/SQLiteDBFilter.h"
#include "project/ProjectChange.h"

#include <string>
#include <vector>

namespace Domain {

class ChangeManager {
public:
    explicit ChangeManager(std::string databasePath) : database_path(std::move(databasePath)) {}

    // Logs every parameter in which the project differs from its stored
    // project file, under the project's current version. True when there was
    // nothing to log or everything was logged; false when the database
    // cannot be opened (nothing logged) or a row could not be written.
    bool recordChanges(const MarvolenProject& project, const std::string& userName) const;
    // The rows of the version, by section.
    std::vector<App::ProjectParmChange> changesOfVersion(int version) const;
    // The rows of the versions between the two (either order, both
    // included), the highest version first, each by section.
    std::vector<App::ProjectParmChange> changesBetweenVersions(int first, int second) const;
    bool deleteChangesOfVersion(int version) const;

private:
    std::vector<App::ProjectParmChange> select(const DB::SQLiteDBFilter& filter) const;

    std::string database_path;
};

}  // namespace Domain
