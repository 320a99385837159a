/*
 * Compares a project with its stored state and writes each difference as a row keyed by section,
 * parameter name and version. The writes of one call share a transaction, and the two version
 * queries go through one private helper and differ in their filter.
 */
#include "projectdb/ChangeManager.h"

#include "db/SQLiteTransaction.h"
#include "foundation/DateTimeUtils.h"
#include "project/MarvolenProjectManager.h"
#include "projectdb/MainDB.h"

#include <exception>

namespace Domain {

bool ChangeManager::recordChanges(const MarvolenProject& project, const std::string& userName) const
{
    MarvolenProjectManager manager;
    const App::ProjectChange change = manager.compareWithStored(project);
    // Decided before the database is opened, so an unchanged project succeeds even when the
    // database cannot be reached.
    if (App::countParmChanges(change) == 0)
        return true;
    DB::MainDB db(database_path, DB::SQLite::ReadWrite);
    if (db.hasErrors())
        return false;
    const std::int32_t version = project.current_version;
    // Taken once, so the rows of one call carry the same time.
    const TDateTime now = Utils::now();
    bool all = true;
    // A row that cannot be written is passed over; the others still go in.
    const auto record = [&](App::ProjectSection section, const App::ProjectParmChange& parm) {
        const DB::ProjectParmChangeFilter key(static_cast<std::int32_t>(section), parm.parm_name, version);
        App::ProjectParmChange row;
        bool found = false;
        // A lookup that throws is treated like a missing row and leads on to the insert, which has
        // its own handler.
        try {
            found = db.projectParmChangeDao->selectOne(row, key);
        } catch (const std::exception&) {
            found = false;
        }
        try {
            // A parameter logged as 10 to 12 and then, in the same version, as 12 to 15 ends as
            // one row from 10 to 15.
            if (found) {
                // The first old value stays.
                row.new_val = parm.new_val;
                row.username = userName;
                row.dt = now;
                return db.projectParmChangeDao->update(row);
            }
            row = parm;
            row.project_section = section;
            row.version = version;
            row.username = userName;
            row.dt = now;
            return db.projectParmChangeDao->insert(row);
        } catch (const std::exception&) {
            return false;
        }
    };
    try {
        DB::SQLiteTransaction transaction(*db.connection());
        // record stands to the left of &&, so it still runs after an earlier row has failed; the
        // other way round, the first failure would skip the rest.
        for (const auto& [section, sectionChange] : change)
            for (const App::ProjectParmChange& parm : sectionChange.changes)
                all = record(section, parm) && all;
        // Reached with failed rows too: what could be written is kept, and the result is still
        // false.
        transaction.commit();
    } catch (const std::exception&) {
        return false;
    }
    return all;
}

std::vector<App::ProjectParmChange> ChangeManager::select(const DB::SQLiteDBFilter& filter) const
{
    std::vector<App::ProjectParmChange> result;
    DB::MainDB db(database_path, DB::SQLite::ReadOnly);
    // A database that cannot be opened gives an empty list, the same answer as a version without
    // rows.
    if (!db.hasErrors())
        db.projectParmChangeDao->selectAll(result, filter);
    return result;
}

std::vector<App::ProjectParmChange> ChangeManager::changesOfVersion(int version) const
{
    return select(DB::ProjectParmChangeVersionFilter(version));
}

std::vector<App::ProjectParmChange> ChangeManager::changesBetweenVersions(int first, int second) const
{
    return select(DB::ProjectParmChangeTwoVersionFilter(first, second));
}

bool ChangeManager::deleteChangesOfVersion(int version) const
{
    DB::MainDB db(database_path, DB::SQLite::ReadWrite);
    return !db.hasErrors() && db.projectParmChangeDao->deleteWhere(DB::PreplotVersionFilter(version));
}

}  // namespace Domain
