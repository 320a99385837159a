/*
 * Exercises Domain::UserManager on a real database file in a temporary folder, with two managers
 * open on the same folder. Most tests write through one manager and read through the other, so a
 * pass shows that users and locks live in the file and not in one object's memory. A name has to
 * be added as a user before it can take, release or receive a lock; the lock can then be queried
 * by file or by user, handed over and released. GoogleTest builds a new fixture for each test, so
 * no user or lock carries over to the next.
 */
#include "shellservices/UserManager.h"

#include "foundation/DateTimeUtils.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using Domain::User;
using TestSupport::TempFolder;
namespace fs = std::filesystem;

// Keeps the order of the input, so a comparison with the result also checks the order in which
// users() returned them.
std::vector<std::string> namesOf(const std::vector<User>& users)
{
    std::vector<std::string> names;
    for (const User& u : users)
        names.push_back(u.name);
    return names;
}

// Two managers on one database file stand for two machines sharing the
// multi-user folder.
class UserManagerTest : public ::testing::Test {
protected:
    // Has to stay the first member: the managers and the project file take their paths from it,
    // and members are destroyed in reverse, so the folder outlives them.
    TempFolder temp;
    Domain::UserManager first{temp.path("shared")};
    Domain::UserManager second{temp.path("shared")};
    std::string project = temp.file("Alpha.mvprj", "x");

    // Fetches the stored record, id included. A miss marks the test as failed but does not stop
    // it, and the caller goes on with a default User.
    User userNamed(const Domain::UserManager& manager, const std::string& name)
    {
        for (const User& u : manager.users()) {
            if (u.name == name)
                return u;
        }
        ADD_FAILURE() << "no user " << name;
        return User();
    }
};

TEST_F(UserManagerTest, ConstructorCreatesTheDatabaseAndUsersAreSharedAndOrdered)
{
    // Nothing has been called yet, so the file comes from the fixture's two constructors.
    EXPECT_TRUE(fs::exists(temp.path("shared/marvolen_multiuser.db")));
    EXPECT_TRUE(first.users().empty());
    ASSERT_TRUE(first.addUser(User("zoe")));
    ASSERT_TRUE(second.addUser(User("O'Brien")));
    ASSERT_TRUE(first.addUser(User("anna")));
    EXPECT_FALSE(second.addUser(User("anna")));
    // Added as zoe, O'Brien, anna. The expected order is by character code: 'O' (79) comes before
    // 'a' (97) and 'z' (122).
    EXPECT_EQ(namesOf(second.users()), (std::vector<std::string>{"O'Brien", "anna", "zoe"}));
}

TEST_F(UserManagerTest, UsersOfAMissingDatabaseAreEmpty)
{
    Domain::UserManager manager(temp.path("other"));
    fs::remove(manager.databasePath());
    EXPECT_TRUE(manager.users().empty());
    EXPECT_FALSE(fs::exists(manager.databasePath()));
    // Filled beforehand to show that a false result leaves the output argument alone.
    std::string name = "unchanged";
    EXPECT_FALSE(manager.lockOwner(project, name));
    EXPECT_EQ(name, "unchanged");
}

TEST_F(UserManagerTest, ANameWithASingleQuoteIsStoredFoundRenamedAndDeleted)
{
    ASSERT_TRUE(first.addUser(User("O'Brien")));
    // Reads as a condition that is true for every row if it ends up unquoted in an SQL statement.
    // Deleting it below has to leave O'Neill in place.
    ASSERT_TRUE(first.addUser(User("x' or '1'='1")));
    ASSERT_TRUE(first.lockFile(project, "O'Brien"));
    std::string owner;
    ASSERT_TRUE(second.lockOwner(project, owner));
    EXPECT_EQ(owner, "O'Brien");
    EXPECT_TRUE(second.unlockFile(project, "O'Brien"));

    const User obrien = userNamed(first, "O'Brien");
    ASSERT_TRUE(first.updateUser(obrien, User("O'Neill")));
    // The id survives the rename, so locks that refer to the user by id keep their owner.
    EXPECT_EQ(userNamed(second, "O'Neill").id, obrien.id);
    // Renaming onto a taken name is refused.
    EXPECT_FALSE(first.updateUser(userNamed(first, "O'Neill"), User("x' or '1'='1")));

    ASSERT_TRUE(second.deleteUser(User("x' or '1'='1")));
    EXPECT_EQ(namesOf(first.users()), std::vector<std::string>{"O'Neill"});
}

TEST_F(UserManagerTest, ALockIsTakenOnceWhicheverMachineAsks)
{
    ASSERT_TRUE(first.addUser(User("anna")));
    ASSERT_TRUE(first.addUser(User("ben")));
    EXPECT_FALSE(first.lockFile(project, "nobody"));
    ASSERT_TRUE(first.lockFile(project, "anna"));
    // Even the holder cannot take the lock a second time; handOverLock with the same user on both
    // sides is the call that renews it.
    EXPECT_FALSE(first.lockFile(project, "anna"));
    EXPECT_FALSE(second.lockFile(project, "ben"));
    // Another spelling of the same file is the same lock.
    const std::string otherSpelling = temp.str() + "/./shared/../Alpha.mvprj";
    // The dots resolve to Alpha.mvprj in the temporary folder, which is the path in project.
    EXPECT_FALSE(second.lockFile(otherSpelling, "ben"));
    std::string owner;
    ASSERT_TRUE(second.lockOwner(otherSpelling, owner));
    EXPECT_EQ(owner, "anna");

    // Unlocking by a user who does not hold it deletes nothing, still true.
    EXPECT_TRUE(second.unlockFile(project, "ben"));
    EXPECT_TRUE(first.lockOwner(project, owner));
    // An unknown name gives false, unlike a known user who merely holds no lock.
    EXPECT_FALSE(second.unlockFile(project, "nobody"));

    EXPECT_TRUE(second.unlockFile(otherSpelling, "anna"));
    EXPECT_FALSE(first.lockOwner(project, owner));
    EXPECT_TRUE(second.lockFile(project, "ben"));
}

TEST_F(UserManagerTest, LocksOfAUserAndForcedUnlock)
{
    ASSERT_TRUE(first.addUser(User("anna")));
    ASSERT_TRUE(first.addUser(User("ben")));
    const std::string beta = temp.file("Beta.mvprj", "x");
    const double before = Utils::now();
    ASSERT_TRUE(first.lockFile(project, "anna"));
    ASSERT_TRUE(first.lockFile(beta, "anna"));
    const User anna = userNamed(second, "anna");
    const User ben = userNamed(second, "ben");

    EXPECT_TRUE(second.userHasLocks(anna));
    EXPECT_FALSE(second.userHasLocks(ben));
    const auto locks = second.locksOfUser(anna);
    ASSERT_EQ(locks.size(), 2u);
    EXPECT_EQ(locks[0].file_path, fs::canonical(project).string());
    EXPECT_EQ(locks[1].file_path, fs::canonical(beta).string());
    EXPECT_EQ(locks[0].lock_user_id, anna.id);
    // The date counts in days, so 1.0 / 86400 is one second and the tolerance is five seconds.
    EXPECT_NEAR(locks[0].lock_date, before, 1.0 / 86400 * 5);
    EXPECT_TRUE(second.locksOfUser(ben).empty());

    // Takes the lock record itself, with no user name to match against the holder.
    ASSERT_TRUE(second.forceUnlock(locks[0]));
    EXPECT_EQ(first.locksOfUser(anna).size(), 1u);
    std::string owner;
    EXPECT_FALSE(first.lockOwner(project, owner));
}

TEST_F(UserManagerTest, AUserHoldingALockStays)
{
    ASSERT_TRUE(first.addUser(User("anna")));
    ASSERT_TRUE(first.lockFile(project, "anna"));
    EXPECT_FALSE(second.deleteUser(User("anna")));
    EXPECT_EQ(namesOf(first.users()), std::vector<std::string>{"anna"});
    std::string owner;
    ASSERT_TRUE(first.lockOwner(project, owner));
    EXPECT_EQ(owner, "anna");

    // Without locks the user goes.
    ASSERT_TRUE(first.unlockFile(project, "anna"));
    EXPECT_TRUE(second.deleteUser(User("anna")));
    EXPECT_TRUE(first.users().empty());
    EXPECT_FALSE(first.deleteUser(User("anna")));
}

TEST_F(UserManagerTest, HandOverMovesOrRenewsTheLock)
{
    ASSERT_TRUE(first.addUser(User("anna")));
    ASSERT_TRUE(first.addUser(User("ben")));
    ASSERT_TRUE(first.lockFile(project, "anna"));
    // The second argument must name the present holder; anna holds the lock, so ben cannot give it
    // away.
    EXPECT_FALSE(second.handOverLock(project, "ben", "anna"));
    ASSERT_TRUE(second.handOverLock(project, "anna", "ben"));
    std::string owner;
    ASSERT_TRUE(first.lockOwner(project, owner));
    EXPECT_EQ(owner, "ben");
    EXPECT_TRUE(first.handOverLock(project, "ben", "ben"));
    EXPECT_FALSE(first.handOverLock(project, "ben", "nobody"));
}

}  // namespace
