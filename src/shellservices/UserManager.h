#pragma once

// The one gateway to the multi-user database "marvolen_multiuser.db" of the
// multi-user folder: users, and the locks of project files per user.
//
// Nothing is kept open: every operation opens the database, works and
// closes it, so several program instances see each other's changes at once.
// Reads open an existing file only; changes open it creating it when
// missing. A database that cannot be opened gives false, an empty list or
// no effect; nothing throws or shows a message.
//
// Locks are keyed by the canonical absolute path of the file (two spellings
// of one file share one lock). They are advisory: the database names users
// but authenticates nobody. A user who holds a lock cannot be deleted.

#include "projectdb/MultiuserDB.h"

#include <string>
#include <vector>

namespace Domain {

class UserManager {
public:
    // Creates the database file and its tables when missing.
    explicit UserManager(const std::string& multiuserFolder);

    const std::string& databasePath() const { return database_path; }

    // All users by name.
    std::vector<User> users() const;
    // Stores a user under a name nobody has; false when the name is taken.
    bool addUser(const User& user) const;
    // Gives the old user's row the new user's name; false when another
    // user has that name.
    bool updateUser(const User& oldUser, const User& newUser) const;
    // Deletes the users of that name; false when none was deleted (also
    // when the user still holds a lock, which the database refuses).
    bool deleteUser(const User& user) const;

    // Locks the file for the named user; false when the user is unknown or
    // the file is locked already, by anybody.
    bool lockFile(const std::string& filePath, const std::string& userName) const;
    // Releases the named user's lock of the file; true also when the user
    // held none, false for an unknown user.
    bool unlockFile(const std::string& filePath, const std::string& userName) const;
    // Moves the file's lock from one named user to another (also the same
    // user: a renewed lock date) in one statement; false when the first did
    // not hold it or a user is unknown.
    bool handOverLock(const std::string& filePath, const std::string& fromUser, const std::string& toUser) const;
    // Whether the file is locked; userName becomes the holder's name when
    // that user still exists, else stays as given.
    bool lockOwner(const std::string& filePath, std::string& userName) const;
    // The locks the user holds, in database order.
    std::vector<FileLock> locksOfUser(const User& user) const;
    bool userHasLocks(const User& user) const;
    // Deletes that lock (its path and user); true also when it was gone.
    bool forceUnlock(const FileLock& lock) const;

private:
    bool findUser(DB::MultiuserDB& db, const std::string& name, User& user) const;

    std::string database_path;
};

}  // namespace Domain
