#pragma once

// The modal "Manage Users" dialog: the users of the multi-user database,
// the project files each has locked, and forced unlocking.

#include "projectdb/MultiuserDB.h"

#include <QDialog>

#include <memory>
#include <string>
#include <vector>

class QPushButton;
class QTableWidget;

namespace Domain {
class UserManager;
}

namespace Gui {

class AdvStringGridMediator;
class WinParmsMediator;

class TUserManagerForm : public QDialog {
    Q_OBJECT

public:
    TUserManagerForm(QWidget* owner, const std::string& multiuserFolder);
    ~TUserManagerForm() override;

    void refreshUsers();
    void refreshLocks();
    // -1 when no valid row is selected.
    int selectedUser() const;
    int selectedLock() const;
    void selectUser(int row);
    // "Lock Time": the date alone at midnight, the time alone below one day.
    static std::string lockTimeText(double lockDate);

    const std::vector<Domain::User>& users() const { return users_; }
    const std::vector<Domain::FileLock>& locks() const { return locks_; }

    QTableWidget* UsersGrid = nullptr;
    QTableWidget* FileLocksGrid = nullptr;
    QPushButton* UserCreateButton = nullptr;
    QPushButton* UserEditButton = nullptr;
    QPushButton* UserDeleteButton = nullptr;
    QPushButton* RefreshButton = nullptr;
    QPushButton* ForceUnlockButton = nullptr;
    QPushButton* CloseButton = nullptr;

public slots:
    void UserCreateButtonClick();
    void UserEditButtonClick();
    void UserDeleteButtonClick();
    void ForceUnlockButtonClick();

private:
    void updateForceUnlock();

    std::unique_ptr<Domain::UserManager> manager_;
    std::vector<Domain::User> users_;
    std::vector<Domain::FileLock> locks_;
    std::unique_ptr<AdvStringGridMediator> usersGrid_;
    std::unique_ptr<AdvStringGridMediator> locksGrid_;
    std::unique_ptr<WinParmsMediator> placement_;
};

}  // namespace Gui
