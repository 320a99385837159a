#pragma once

// Private copies of a project's database and EPSG database file, for a user
// who opened a multi-user project read-only: everything the model prepares,
// stores and computes then goes to the copies and the shared files stay as
// they are. The copies live in a private temporary folder that is removed
// when the last holder (the model, or a job sharing it) lets go.

#include <memory>
#include <string>

namespace Domain {

class WorkingCopy {
public:
    // Copies both files (a missing one is not copied) with SQLite's backup
    // interface into a new private folder; null with the reason in error
    // when that fails.
    static std::shared_ptr<WorkingCopy> create(const std::string& databasePath, const std::string& gpfPath,
                                               std::string& error);
    ~WorkingCopy();
    WorkingCopy(const WorkingCopy&) = delete;
    WorkingCopy& operator=(const WorkingCopy&) = delete;

    const std::string& databasePath() const { return databasePath_; }
    const std::string& gpfPath() const { return gpfPath_; }
    const std::string& folder() const { return folder_; }

private:
    WorkingCopy() = default;

    std::string folder_;
    std::string databasePath_;
    std::string gpfPath_;
};

// Copies an SQLite database file through the backup interface, which reads
// a consistent state even while others use the source. False with the
// reason in error.
bool backupDatabase(const std::string& source, const std::string& target, std::string& error);

}  // namespace Domain
