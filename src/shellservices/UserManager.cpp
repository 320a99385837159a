/*
 * Carries out each user or lock operation on a database handle of its own, opened by openDatabase
 * and closed when the method returns. Methods that take a user name turn it into an id with
 * findUser on that same handle, then let the database object or one of its DAOs do the work.
 * Conditions are chained with &&, so a null handle or an unknown user ends the call before
 * anything is changed.
 */
#include "shellservices/UserManager.h"

#include "foundation/PathUtils.h"
#include "projectdb/SQLiteDBFilter.h"

#include <exception>
#include <memory>

namespace Domain {

namespace {

// The database opened for one operation, or null when it cannot be.
std::unique_ptr<DB::MultiuserDB> openDatabase(const std::string& path, bool create)
{
    // A thrown exception, recorded errors and a missing DAO all become null, so callers test one
    // pointer and may then use both DAOs.
    try {
        auto db = std::make_unique<DB::MultiuserDB>(path, create ? DB::SQLite::ReadWrite : DB::SQLite::ReadOnly);
        if (db->hasErrors() || !db->userDao || !db->fileLockDao)
            return nullptr;
        return db;
    } catch (const std::exception&) {
        return nullptr;
    }
}

}  // namespace

UserManager::UserManager(const std::string& multiuserFolder)
    : database_path(Utils::combinePaths(multiuserFolder, DB::MultiuserDB::FILE_NAME))
{
    // The handle is dropped at once; opening is what counts. A failure stays silent here and shows
    // in the later calls.
    openDatabase(database_path, true);
}

bool UserManager::findUser(DB::MultiuserDB& db, const std::string& name, User& user) const
{
    return db.userDao->selectOne(user, DB::UserFilter(name));
}

std::vector<User> UserManager::users() const
{
    std::vector<User> list;
    if (auto db = openDatabase(database_path, false))
        db->userDao->selectAll(list, DB::OrderFilter(DB::OrderColumn::Name));
    return list;
}

bool UserManager::addUser(const User& user) const
{
    auto db = openDatabase(database_path, true);
    // Takes over the name alone; an id in the argument is not passed on.
    User stored(user.name);
    return db && db->addUser(stored);
}

bool UserManager::updateUser(const User& oldUser, const User& newUser) const
{
    auto db = openDatabase(database_path, true);
    if (!db)
        return false;
    // The row is chosen by the old id, the content comes from the new user: old id 7 and new name
    // "B" rename row 7, whatever id newUser carries.
    User renamed = newUser;
    renamed.id = oldUser.id;
    return db->renameUser(renamed);
}

bool UserManager::deleteUser(const User& user) const
{
    auto db = openDatabase(database_path, true);
    // A delete that matches no row still succeeds as a statement, so the change count decides.
    return db && db->userDao->deleteWhere(DB::UserFilter(user.name)) && db->userDao->changes() > 0;
}

bool UserManager::lockFile(const std::string& filePath, const std::string& userName) const
{
    auto db = openDatabase(database_path, true);
    User user;
    return db && findUser(*db, userName, user) && db->lockFile(filePath, user.id);
}

bool UserManager::unlockFile(const std::string& filePath, const std::string& userName) const
{
    auto db = openDatabase(database_path, true);
    User user;
    if (!db || !findUser(*db, userName, user))
        return false;
    // Goes straight to the DAO, so the path is turned into its key here. The change count is not
    // asked, which is why a lock not held gives true.
    return db->fileLockDao->deleteWhere(DB::FileLockFilter(DB::MultiuserDB::lockKey(filePath), user.id));
}

bool UserManager::handOverLock(const std::string& filePath, const std::string& fromUser,
                               const std::string& toUser) const
{
    auto db = openDatabase(database_path, true);
    User from;
    User to;
    return db && findUser(*db, fromUser, from) && findUser(*db, toUser, to) &&
           db->handOverLock(filePath, from.id, to.id);
}

bool UserManager::lockOwner(const std::string& filePath, std::string& userName) const
{
    auto db = openDatabase(database_path, false);
    if (!db)
        return false;
    FileLock lock;
    if (!db->fileLockDao->selectOne(lock, DB::FileLockFilter(DB::MultiuserDB::lockKey(filePath))))
        return false;
    User holder;
    // The lock alone decides the answer; a missing holder merely leaves userName untouched.
    if (db->userDao->selectOne(holder, DB::IdFilter(lock.lock_user_id)))
        userName = holder.name;
    return true;
}

// Matches by id, not by name, so the user must be one read from the database.
std::vector<FileLock> UserManager::locksOfUser(const User& user) const
{
    std::vector<FileLock> list;
    if (auto db = openDatabase(database_path, false))
        db->fileLockDao->selectAll(list, DB::FileLockUserFilter(user.id));
    return list;
}

bool UserManager::userHasLocks(const User& user) const
{
    auto db = openDatabase(database_path, false);
    // False also when the database cannot be opened.
    return db && db->fileLockDao->count(DB::FileLockUserFilter(user.id)) > 0;
}

bool UserManager::forceUnlock(const FileLock& lock) const
{
    auto db = openDatabase(database_path, true);
    // The path is used as it stands, without lockKey, so the lock should be one read from the
    // database, as locksOfUser gives them.
    return db && db->fileLockDao->deleteWhere(DB::FileLockFilter(lock.file_path, lock.lock_user_id));
}

}  // namespace Domain
