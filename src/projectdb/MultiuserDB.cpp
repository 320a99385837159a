/*
 * Opens the shared database of users and file locks, creates its tables where needed and answers
 * who holds which file. The constructor sets the two DAO pointers as its last step, so a null
 * pointer tells the other methods that the open failed. User changes read first and write
 * afterwards, and therefore run inside runImmediate. Lock changes are single statements that lean
 * on the primary key or on a where clause, with lockKey turning the path into its key first.
 */
#include "projectdb/MultiuserDB.h"

#include "db/SQLiteTransaction.h"

#include <exception>
#include <filesystem>
#include <memory>
#include <optional>

namespace DB {

namespace {

// The primary key on file_path limits a file to one lock. User names have no such constraint, so
// addUser and renameUser must check them.
constexpr const char* SCHEMA[] = {
    "create table if not exists user (id integer primary key, name text);",
    "create table if not exists file_lock (file_path text primary key, lock_date text, "
    "lock_user_id integer references user(id));",
};

// user -----------------------------------------------------------------------

constexpr TableColumn<Domain::User> USER_COLUMNS[] = {
    column<&Domain::User::id>("id"),
    column<&Domain::User::name>("name"),
};

// file_lock ------------------------------------------------------------------

constexpr TableColumn<Domain::FileLock> FILE_LOCK_COLUMNS[] = {
    column<&Domain::FileLock::file_path>("file_path"),
    dateTimeColumn<&Domain::FileLock::lock_date>("lock_date"),
    column<&Domain::FileLock::lock_user_id>("lock_user_id"),
};

}  // namespace

UserDao::UserDao() : EntityDao("user", idTable(USER_COLUMNS)) {}

FileLockDao::FileLockDao() : EntityDao("file_lock", keyedTable(1, FILE_LOCK_COLUMNS)) {}

// The database ----------------------------------------------------------------

MultiuserDB::MultiuserDB(const std::string& path, int mode) : SQLiteDB(path, mode)
{
    for (const char* text : SCHEMA)
        addSchemaPart(text);
    if (hasErrors() || !connection())
        return;
    const int version = readUserVersion();
    if (version > SCHEMA_VERSION) {
        addError("Multi-user database version " + std::to_string(version) + " is newer than " +
                 std::to_string(SCHEMA_VERSION) + ": " + path);
        return;
    }
    // A read-only open cannot create tables, so only an exact match will do; a file that was never
    // stamped reads as version 0 and is refused.
    if (isReadOnly()) {
        if (version != SCHEMA_VERSION) {
            addError("Multi-user database version " + std::to_string(version) + " cannot be read: " + path);
            return;
        }
    } else {
        // Has to come before the transaction, because SQLite does not change the synchronous level
        // inside one.
        tryExecute("pragma synchronous = full;");
        try {
            SQLiteTransaction transaction(*connection());
            for (const char* text : SCHEMA)
                connection()->executeScript(text);
            connection()->executeStatement("pragma user_version = " + std::to_string(SCHEMA_VERSION) + ";");
            transaction.commit();
        } catch (const std::exception& error) {
            addError(std::string("Unable to create schema (2): ") + error.what());
            return;
        }
    }
    userDao = registerDao(std::make_unique<UserDao>());
    fileLockDao = registerDao(std::make_unique<FileLockDao>());
}

std::string MultiuserDB::lockKey(const std::string& filePath)
{
    std::error_code ec;
    std::filesystem::path absolute = std::filesystem::absolute(filePath, ec);
    if (ec)
        return filePath;
    // Resolves the part of the path that exists and normalizes the rest, so a project not yet
    // written has a key too. If this fails, dots are removed from the text alone, without
    // following links.
    std::filesystem::path canonical = std::filesystem::weakly_canonical(absolute, ec);
    return ec ? absolute.lexically_normal().string() : canonical.string();
}

template <class Work>
bool MultiuserDB::runImmediate(Work&& work)
{
    if (!userDao)
        return false;
    // Declared outside the try block so that the transaction outlives it and spans the work below.
    std::optional<SQLiteTransaction> transaction;
    try {
        // Immediate: no other connection writes between the check and the
        // write.
        transaction.emplace(*connection(), SQLiteTransaction::Begin::Immediate);
    } catch (const std::exception&) {
        return false;
    }
    try {
        const bool ok = work();
        if (ok)
            transaction->commit();
        else
            transaction->rollback();
        return ok;
    } catch (const std::exception&) {
        return false;
    }
}

bool MultiuserDB::addUser(Domain::User& user)
{
    Domain::User stored = user;
    // When two programs add the same name at once, the second one's check runs after the first
    // one's commit and finds the name.
    const bool ok =
        runImmediate([&] { return !userDao->exists(UserFilter(user.name)) && userDao->insert(stored, true); });
    if (ok)
        user.id = stored.id;
    return ok;
}

bool MultiuserDB::renameUser(const Domain::User& user)
{
    return runImmediate([&] {
        Domain::User holder;
        // The holder may be the user itself: user 3 can keep its own name but cannot take one held
        // by user 5.
        if (userDao->selectOne(holder, UserFilter(user.name)) && holder.id != user.id)
            return false;
        // An update for an unknown id touches no row without being an error, hence the count.
        return userDao->update(user) && userDao->changes() == 1;
    });
}

bool MultiuserDB::lockFile(const std::string& filePath, std::int32_t userId)
{
    if (!fileLockDao)
        return false;
    Domain::FileLock lock;
    lock.file_path = lockKey(filePath);
    lock.lock_date = Utils::now();
    lock.lock_user_id = userId;
    // Needs no check beforehand: the insert fails on an existing key, even when the same user
    // holds the lock.
    return fileLockDao->insert(lock);
}

bool MultiuserDB::releaseLock(const std::string& filePath, std::int32_t userId)
{
    return fileLockDao && fileLockDao->deleteWhere(FileLockFilter(lockKey(filePath), userId)) &&
           fileLockDao->changes() > 0;
}

bool MultiuserDB::handOverLock(const std::string& filePath, std::int32_t fromUserId, std::int32_t toUserId)
{
    if (!fileLockDao)
        return false;
    try {
        // The where clause tests the old holder in the same statement that sets the new one, so
        // the file is never unlocked in between. Values are bound in the order of the question
        // marks.
        SQLiteQueryPtr query = connection()->prepare(
            "update file_lock set lock_user_id = ?, lock_date = ? where file_path = ? and lock_user_id = ?;");
        query->bindInt(toUserId);
        query->bindDateTime(Utils::now());
        query->bindText(lockKey(filePath));
        query->bindInt(fromUserId);
        connection()->executePrepared(*query);
        return fileLockDao->changes() == 1;
    } catch (const std::exception&) {
        return false;
    }
}

bool MultiuserDB::lockHolder(const std::string& filePath, Domain::User& holder) const
{
    if (!fileLockDao)
        return false;
    Domain::FileLock lock;
    if (!fileLockDao->selectOne(lock, FileLockFilter(lockKey(filePath))))
        return false;
    return userDao->selectOne(holder, IdFilter(lock.lock_user_id));
}

}  // namespace DB
