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
    if (App::countParmChanges(change) == 0)
        return true;
    DB::MainDB db(database_path, DB::SQLite::ReadWrite);
    if (db.hasErrors())
        return false;
    const std::int32_t version = project.current_version;
    const TDateTime now = Utils::now();
    try {
        DB::SQLiteTransaction transaction(*db.connection());
        for (const auto& [section, sectionChange] : change) {
            for (const App::ProjectParmChange& parm : sectionChange.changes) {
                const DB::ProjectParmChangeFilter key(static_cast<std::int32_t>(section), parm.parm_name, version);
                App::ProjectParmChange row;
                bool ok = false;
                if (db.projectParmChangeDao->selectOne(row, key)) {
                    // The first old value stays.
                    row.new_val = parm.new_val;
                    row.username = userName;
                    row.dt = now;
                    ok = db.projectParmChangeDao->update(row);
                } else {
                    row = parm;
                    row.project_section = section;
                    row.version = version;
                    row.username = userName;
                    row.dt = now;
                    ok = db.projectParmChangeDao->insert(row);
                }
                if (!ok)
                    return false;  // rolled back by the transaction
            }
        }
        transaction.commit();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

std::vector<App::ProjectParmChange> ChangeManager::select(const DB::SQLiteDBFilter& filter) const
{
    std::vector<App::ProjectParmChange> result;
    DB::MainDB db(database_path, DB::SQLite::ReadOnly);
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
