#pragma once

// The multi-user database "marvolen_multiuser.db" in the shared multi-user
// folder: the users (table user) and the locks on project files (table
// file_lock, one lock per file), schema version 1.
//
// Locks are cooperative: they tell the program's users who edits which
// project, they do not protect the files from anyone. They rely on SQLite's
// file locking in the shared folder, which holds on local disks and on
// network shares whose file locking works. Lock keys are canonical absolute
// paths (lockKey), so two spellings of one file share one lock. User names
// are unique. A user who holds a lock cannot be deleted (foreign key).
//
// Open errors are texts in the error list (test hasErrors before using a
// DAO; the DAOs are null then); an open that SQLite itself refuses throws
// SQLiteException. A file of a newer schema version is refused, unchanged.
// Connections keep a rollback journal on disk with synchronous FULL, foreign
// keys on and a 60 s busy timeout. One object per operation and thread.

#include "db/SQLiteDB.h"
#include "foundation/DateTimeUtils.h"
#include "projectdb/EntityDao.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Domain {

struct User {
    std::int32_t id = 0;  // 0 until stored
    std::string name;

    User() = default;
    explicit User(std::string userName) : name(std::move(userName)) {}
};

struct FileLock {
    std::string file_path;
    TDateTime lock_date = 0.0;
    std::int32_t lock_user_id = 0;
};

}  // namespace Domain

namespace DB {

class UserDao : public EntityDao<Domain::User> {
public:
    UserDao();
};

class FileLockDao : public EntityDao<Domain::FileLock> {
public:
    FileLockDao();
};

class MultiuserDB : public SQLiteDB {
public:
    static constexpr int SCHEMA_VERSION = 1;
    static constexpr const char* FILE_NAME = "marvolen_multiuser.db";

    // mode: SQLite::ReadWrite (creates file and folder) or SQLite::ReadOnly.
    MultiuserDB(const std::string& path, int mode);

    UserDao* userDao = nullptr;
    FileLockDao* fileLockDao = nullptr;

    // The key of a project file's lock: its absolute path with ".", ".."
    // and symbolic links of the existing part resolved.
    static std::string lockKey(const std::string& filePath);

    // Stores a user under a name nobody has yet (checked and inserted in one
    // immediate transaction); the user gets the new id. False when the name
    // is taken or on a database error.
    bool addUser(Domain::User& user);
    // Renames the user unless another user has the name.
    bool renameUser(const Domain::User& user);
    // Takes the lock of the file for the user, stamped with the local time;
    // false when any user holds it already.
    bool lockFile(const std::string& filePath, std::int32_t userId);
    // True when the user's lock on the file was there and is gone.
    bool releaseLock(const std::string& filePath, std::int32_t userId);
    // Moves the lock from one user to another in one statement; false when
    // the first user did not hold it.
    bool handOverLock(const std::string& filePath, std::int32_t fromUserId, std::int32_t toUserId);
    // The holder of the file's lock; false when it is not locked.
    bool lockHolder(const std::string& filePath, Domain::User& holder) const;

private:
    // Runs work() -> bool in an immediate transaction; committed when true.
    template <class Work>
    bool runImmediate(Work&& work);
};

}  // namespace DB
