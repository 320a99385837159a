/*
 * Shows the users of a multi-user database in one grid and the file locks of the selected user in
 * another, with buttons to add, rename and delete users and to remove a lock. Loading runs one
 * way: refreshUsers() fills the users and then calls refreshLocks(), which fills the locks and
 * sets the Force Unlock button. The users_ and locks_ vectors mirror the grids with item i in row
 * i + 1, so vector and grid must be refilled together. The change handlers end by loading
 * everything again, whether the change succeeded or failed.
 */
#include "gui/main/UserManagerForm.h"

#include "gui/common/AdvStringGridMediator.h"
#include "gui/common/InputDialogs.h"
#include "gui/common/MessageDialogs.h"
#include "gui/main/DialogParts.h"
#include "gui/common/WinParmsMediator.h"
#include "shellservices/UserManager.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>


namespace Gui {

namespace {

// Gives both grids the same shape: a header row, two read-only columns of equal starting width,
// and the first column taking the spare space.
std::unique_ptr<AdvStringGridMediator> gridMediator(QTableWidget* grid, const char* first, const char* second,
                                                    int width)
{
    auto m = std::make_unique<AdvStringGridMediator>(grid, 2);
    m->setFixed(0, 1);
    m->addColumn(first, width);
    m->addColumn(second, width);
    m->setStretchColumn(0);
    m->setReadOnly();
    m->hideFocusRect();
    return m;
}

}  // namespace

// The manager is created first from the folder, since the refreshUsers() at the end already
// queries it. Widgets, mediators and connections must likewise be in place by then.
TUserManagerForm::TUserManagerForm(QWidget* owner, const std::string& multiuserFolder)
    : QDialog(owner), manager_(std::make_unique<Domain::UserManager>(multiuserFolder))
{
    setObjectName(QStringLiteral("UserManagerForm"));
    setWindowTitle(QStringLiteral("Manage Users"));
    auto* layout = new QHBoxLayout(this);
    auto* lists = new QVBoxLayout();
    lists->addWidget(new QLabel(QStringLiteral("Users:"), this));
    UsersGrid = new QTableWidget(this);
    UsersGrid->setObjectName(QStringLiteral("UsersGrid"));
    lists->addWidget(UsersGrid, 1);
    lists->addWidget(new QLabel(QStringLiteral("File locks:"), this));
    FileLocksGrid = new QTableWidget(this);
    FileLocksGrid->setObjectName(QStringLiteral("FileLocksGrid"));
    lists->addWidget(FileLocksGrid, 1);
    layout->addLayout(lists, 1);

    auto* buttons = new QVBoxLayout();
    UserCreateButton = namedButton(this, "UserCreateButton", "New User", "Create a new user in the multiuser database");
    UserEditButton = namedButton(this, "UserEditButton", "Edit User", "Edit a user in the multiuser database");
    UserDeleteButton =
        namedButton(this, "UserDeleteButton", "Delete User", "Delete a user from the multiuser database");
    RefreshButton = namedButton(this, "RefreshButton", "Refresh", "Reload the display from the multiuser database");
    ForceUnlockButton = namedButton(this, "ForceUnlockButton", "Force Unlock",
                               "Force a file lock to be removed from the multiuser database");
    CloseButton = namedButton(this, "CloseButton", "Close");
    for (QPushButton* b : {UserCreateButton, UserEditButton, UserDeleteButton, RefreshButton, ForceUnlockButton})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(CloseButton);
    layout->addLayout(buttons);

    usersGrid_ = gridMediator(UsersGrid, "Name", "Has File Locks", 100);
    locksGrid_ = gridMediator(FileLocksGrid, "File Path", "Lock Time", 200);
    for (QTableWidget* g : {UsersGrid, FileLocksGrid}) {
        // Whole rows, one at a time: selectedUser() and selectedLock() turn a single selected row
        // into an index.
        g->setSelectionBehavior(QAbstractItemView::SelectRows);
        g->setSelectionMode(QAbstractItemView::SingleSelection);
    }

    connect(UserCreateButton, &QPushButton::clicked, this, &TUserManagerForm::UserCreateButtonClick);
    connect(UserEditButton, &QPushButton::clicked, this, &TUserManagerForm::UserEditButtonClick);
    connect(UserDeleteButton, &QPushButton::clicked, this, &TUserManagerForm::UserDeleteButtonClick);
    connect(RefreshButton, &QPushButton::clicked, this, &TUserManagerForm::refreshUsers);
    connect(ForceUnlockButton, &QPushButton::clicked, this, &TUserManagerForm::ForceUnlockButtonClick);
    // A selection set by code does not emit cellClicked, which is why refreshUsers() and
    // selectUser() call refreshLocks() themselves.
    connect(UsersGrid, &QTableWidget::cellClicked, this, [this] { refreshLocks(); });
    // May also fire while refreshLocks() is filling the grid. That is why locks_ is set before the
    // grid and selectedLock() checks its range.
    connect(FileLocksGrid, &QTableWidget::itemSelectionChanged, this, &TUserManagerForm::updateForceUnlock);
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::accept);

    resize(640, 420);
    placement_ = std::make_unique<WinParmsMediator>(this, "UserManager", "");
    refreshUsers();
}

TUserManagerForm::~TUserManagerForm() = default;

std::string TUserManagerForm::lockTimeText(double lockDate)
{
    return systemDateTimeText(lockDate, false);
}

void TUserManagerForm::refreshUsers()
{
    // Taken before the grid is resized, which may change the selection.
    const int selected = usersGrid_->selectedRow();
    users_ = manager_->users();
    if (users_.empty()) {
        // With no users the grid keeps the header and one blank row, for which selectedUser()
        // returns -1.
        usersGrid_->setRowCount(2);
        usersGrid_->clearRow(1);
    } else {
        usersGrid_->setRowCount(static_cast<int>(users_.size()) + 1);
        for (std::size_t i = 0; i < users_.size(); ++i) {
            const int row = static_cast<int>(i) + 1;
            usersGrid_->setCell(0, row, users_[i].name);
            // Asks the manager once per user. The mark is a snapshot and changes only when the
            // users are loaded again.
            usersGrid_->setCell(1, row, manager_->userHasLocks(users_[i]) ? "*" : "");
        }
    }
    // Keeps the row position, not the user: with five users and row 5 selected, deleting one
    // leaves a row count of 5, so 5 is out of range and row 1 is selected.
    usersGrid_->selectRow(selected > 0 && selected < usersGrid_->rowCount() ? selected : 1);
    refreshLocks();
}

void TUserManagerForm::refreshLocks()
{
    // Cleared first, so without a valid user the previous user's locks do not stay behind.
    locks_.clear();
    const int user = selectedUser();
    if (user >= 0)
        locks_ = manager_->locksOfUser(users_[user]);
    if (locks_.empty()) {
        locksGrid_->setRowCount(2);
        locksGrid_->clearRow(1);
    } else {
        locksGrid_->setRowCount(static_cast<int>(locks_.size()) + 1);
        for (std::size_t i = 0; i < locks_.size(); ++i) {
            const int row = static_cast<int>(i) + 1;
            locksGrid_->setCell(0, row, locks_[i].file_path);
            locksGrid_->setCell(1, row, lockTimeText(locks_[i].lock_date));
        }
    }
    // Preselects the first lock, so Force Unlock is enabled as soon as the user holds one. On the
    // blank row it stays disabled.
    locksGrid_->selectRow(1);
    // Called directly, because selecting row 1 when it is already selected need not emit a
    // selection signal.
    updateForceUnlock();
}

int TUserManagerForm::selectedUser() const
{
    // Nothing selected is told apart by the row count before the row number is used at all.
    if (usersGrid_->selectedRowCount() == 0)
        return -1;
    // Row 1 is index 0; the header gives -1, and the blank row of an empty list fails the size
    // test.
    const int index = usersGrid_->selectedRow() - 1;
    return index >= 0 && index < static_cast<int>(users_.size()) ? index : -1;
}

int TUserManagerForm::selectedLock() const
{
    if (locksGrid_->selectedRowCount() == 0)
        return -1;
    const int index = locksGrid_->selectedRow() - 1;
    return index >= 0 && index < static_cast<int>(locks_.size()) ? index : -1;
}

// Takes a grid row, 1 for the first user, and loads that user's locks at once.
void TUserManagerForm::selectUser(int row)
{
    usersGrid_->selectRow(row);
    refreshLocks();
}

void TUserManagerForm::updateForceUnlock()
{
    ForceUnlockButton->setEnabled(selectedLock() >= 0);
}

void TUserManagerForm::UserCreateButtonClick()
{
    const DialogResult result = inputText(this, "Create User", "User name: ", "");
    // Cancelling skips addUser through the short-circuit. The manager alone decides whether the
    // name can be used, and false covers both causes named in the message.
    if (result.accepted && !manager_->addUser(Domain::User(result.value1)))
        showWarning("Unable to create the user \"" + result.value1 + "\": the name is taken or the multiuser "
                    "database cannot be written.");
    refreshUsers();
}

void TUserManagerForm::UserEditButtonClick()
{
    const int index = selectedUser();
    if (index < 0)
        return;
    // A copy of the old record, which updateUser needs beside the new name and which does not
    // depend on users_ being reloaded.
    const Domain::User user = users_[index];
    const DialogResult result = inputText(this, "Edit User", "User name: ", user.name);
    if (result.accepted && !manager_->updateUser(user, Domain::User(result.value1)))
        showWarning("Unable to rename the user: the name \"" + result.value1 + "\" is taken or the multiuser "
                    "database cannot be written.");
    refreshUsers();
}

void TUserManagerForm::UserDeleteButtonClick()
{
    const int index = selectedUser();
    if (index < 0)
        return;
    const Domain::User user = users_[index];
    // Answering anything but Yes leaves before the refresh, since nothing has changed.
    if (showWarning("You are about to delete the user\n\n" + user.name + "\n\nAre you sure?",
                    MessageButtons::YesNo) != MessageAnswer::Yes)
        return;
    if (!manager_->deleteUser(user))
        showWarning("Unable to delete the user " + user.name +
                    ": a user who holds file locks stays until the locks are released.");
    refreshUsers();
}

void TUserManagerForm::ForceUnlockButtonClick()
{
    const int index = selectedLock();
    // The button is disabled without a lock, but this is a public slot and can be called directly,
    // so it checks again.
    if (index < 0) {
        showInformation("Please select a file to unlock.");
        return;
    }
    if (showWarning("You should only do this if you are certain that the file is not currently being edited by "
                    "another user, are you sure?", MessageButtons::YesNo) != MessageAnswer::Yes)
        return;
    if (!manager_->forceUnlock(locks_[index]))
        showWarning("Unable to unlock file.");
    // Reloads the users and not just the locks, because removing a user's last lock also changes
    // the "*" in the upper grid.
    refreshUsers();
}

}  // namespace Gui
