/*
 * Builds the options dialog, fills it from the given settings and the settings file, checks the
 * entries on OK and hands them back. The constructor lays out the groups in a scroll area and
 * connects the buttons. OK runs FormCloseQuery(), which shows failures and keeps the dialog open
 * until the checks pass; Cancel and the window's close button leave without them. Values go out by
 * two separate routes: readInto() copies paths and modes into the caller's settings, while
 * storeServiceSettings() writes the online services group straight to the file. Neither is called
 * from here.
 */
#include "gui/main/SettingsForm.h"

#include "foundation/IniSettings.h"
#include "foundation/PathUtils.h"
#include "foundation/StringUtils.h"
#include "foundation/UserFolders.h"
#include "gui/common/ApplicationSettingsFrame.h"
#include "gui/common/FileDialogs.h"
#include "gui/common/FittingScrollArea.h"
#include "gui/common/FormColumns.h"
#include "gui/common/MessageDialogs.h"
#include "gui/common/ModalRunner.h"
#include "gui/common/WinParmsMediator.h"
#include "gui/main/DialogParts.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

namespace Gui {

namespace {

bool folderExists(const std::string& folder)
{
    // With an error code, is_directory() returns false instead of throwing, so a malformed path or
    // a drive that cannot be reached counts as a missing folder.
    std::error_code ec;
    return !folder.empty() && std::filesystem::is_directory(folder, ec);
}

std::string text(const QLineEdit* edit) { return edit->text().toStdString(); }

// The edit belongs to parent and carries an object name by which findChild() can reach it. A later
// layout may reparent it, but the name stays.
QLineEdit* namedEdit(QWidget* parent, const char* name, const std::string& value)
{
    auto* edit = new QLineEdit(QString::fromStdString(value), parent);
    edit->setObjectName(QString::fromLatin1(name));
    // A path longer than the field shows from its start.
    edit->setCursorPosition(0);
    return edit;
}

}  // namespace

// The order matters here: the controls come first, then the settings frame, whose browse button
// sets the width of the others, then the shared label column, and last the size, which depends on
// which rows are visible. Signals are connected once the fields hold their values.
TSettingsForm::TSettingsForm(QWidget* owner, bool maySwitchOffMultiuser, const MarvolenSettings& settings,
                             const std::string& settingsPath)
    : QDialog(owner), maySwitchOffMultiuser_(maySwitchOffMultiuser), settingsPath_(settingsPath)
{
    setObjectName(QStringLiteral("SettingsForm"));
    setWindowTitle(QStringLiteral("Options"));
    // The groups scroll on a screen too low for them; the buttons stay below.
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("SettingsGroups"));
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);

    // An empty holder, placed first so that it stands at the top. It gets its contents further
    // down, when it is passed to TApplicationSettingsFrame.
    ApplicationSettingsPanel = new QWidget(this);
    ApplicationSettingsPanel->setObjectName(QStringLiteral("ApplicationSettingsPanel"));
    layout->addWidget(ApplicationSettingsPanel);

    ProjectSettingsGroupBox = new QGroupBox(QStringLiteral("Project Options"), this);
    ProjectSettingsGroupBox->setObjectName(QStringLiteral("ProjectSettingsGroupBox"));
    auto* projectGrid = new QGridLayout(ProjectSettingsGroupBox);
    MasterProjectDir = namedEdit(this, "MasterProjectDir", settings.MasterProjectsDir);
    BrowseMasterProjectDirButton = namedButton(this, "BrowseMasterProjectDirButton", "...");
    TemplatesDir = namedEdit(this, "TemplatesDir", settings.TemplatesDir);
    BrowseTemplatesDirButton = namedButton(this, "BrowseTemplatesDirButton", "...");
    projectGrid->addWidget(new QLabel(QStringLiteral("Master projects folder:"), this), 0, 0);
    projectGrid->addWidget(MasterProjectDir, 0, 1);
    projectGrid->addWidget(BrowseMasterProjectDirButton, 0, 2);
    projectGrid->addWidget(new QLabel(QStringLiteral("Project templates folder:"), this), 1, 0);
    projectGrid->addWidget(TemplatesDir, 1, 1);
    projectGrid->addWidget(BrowseTemplatesDirButton, 1, 2);
    layout->addWidget(ProjectSettingsGroupBox);

    MultiuserSettingsGroupBox = new QGroupBox(QStringLiteral("Multiuser Options"), this);
    MultiuserSettingsGroupBox->setObjectName(QStringLiteral("MultiuserSettingsGroupBox"));
    auto* multiGrid = new QGridLayout(MultiuserSettingsGroupBox);
    MultiuserMode = new QCheckBox(QStringLiteral("Enable multiuser features"), this);
    MultiuserMode->setObjectName(QStringLiteral("MultiuserMode"));
    MultiuserMode->setChecked(settings.MultiuserMode);
    MultiuserDBDirLabel = new QLabel(QStringLiteral("Multiuser database folder:"), this);
    MultiuserDBDir = namedEdit(this, "MultiuserDBDir", settings.MultiuserDBDir);
    BrowseMultiuserDBDirButton = namedButton(this, "BrowseMultiuserDBDirButton", "...");
    multiGrid->addWidget(MultiuserMode, 0, 0, 1, 3);
    multiGrid->addWidget(MultiuserDBDirLabel, 1, 0);
    multiGrid->addWidget(MultiuserDBDir, 1, 1);
    multiGrid->addWidget(BrowseMultiuserDBDirButton, 1, 2);
    layout->addWidget(MultiuserSettingsGroupBox);

    // The shell services' settings.
    account_ = App::readFileServerAccount(1, settingsPath_);
    ServicesGroupBox = new QGroupBox(QStringLiteral("Online Services"), this);
    ServicesGroupBox->setObjectName(QStringLiteral("ServicesGroupBox"));
    auto* services = new QFormLayout(ServicesGroupBox);
    ServerProtocol = new QComboBox(this);
    ServerProtocol->setObjectName(QStringLiteral("ServerProtocol"));
    ServerProtocol->addItems({QStringLiteral("FTP (TLS)"), QStringLiteral("SFTP")});
    // Any stored protocol other than 0 shows as SFTP: a stored 2 selects index 1, and
    // storeServiceSettings() then writes 1.
    ServerProtocol->setCurrentIndex(account_.protocol == 0 ? 0 : 1);
    ServerHost = namedEdit(this, "ServerHost", account_.host);
    ServerPort = new QSpinBox(this);
    ServerPort->setObjectName(QStringLiteral("ServerPort"));
    // The range must be set before the value. A new spin box stops at 99, so a stored port of 2222
    // would be cut to 99 if setValue() ran first.
    ServerPort->setRange(1, 65535);
    // A port of 0 or less counts as not set and shows as 22.
    ServerPort->setValue(account_.port > 0 ? account_.port : 22);
    ServerUser = namedEdit(this, "ServerUser", account_.user);
    ServerHostKey = namedEdit(this, "ServerHostKey", account_.hostKey);
    ServerHostKey->setToolTip(QStringLiteral("SFTP: the server's SHA-256 host key fingerprint"));
    SupportEmail = namedEdit(this, "SupportEmail", App::readSupportEmail(settingsPath_));
    {
        // The braces end the reader's life as soon as the one value has been taken.
        const App::IniSettings ini(settingsPath_, true);
        UpdateWebSite = namedEdit(this, "UpdateWebSite", ini.readString("APPLICATION", "UpdateWebSite", ""));
    }
    services->addRow(QStringLiteral("File server protocol:"), ServerProtocol);
    services->addRow(QStringLiteral("File server host:"), ServerHost);
    services->addRow(QStringLiteral("Port:"), ServerPort);
    services->addRow(QStringLiteral("User name:"), ServerUser);
    services->addRow(QStringLiteral("Host key:"), ServerHostKey);
    services->addRow(QStringLiteral("Support e-mail:"), SupportEmail);
    services->addRow(QStringLiteral("Update web site:"), UpdateWebSite);
    layout->addWidget(ServicesGroupBox);
    // Room to spare goes above the buttons, not into a group.
    layout->addStretch(1);

    auto* formLayout = new QVBoxLayout(this);
    auto* scroll = new FittingScrollArea(this, content);
    scroll->setObjectName(QStringLiteral("SettingsScroll"));
    formLayout->addWidget(scroll, 1);
    auto* buttons = new QHBoxLayout();
    buttons->addStretch();
    OKBtn = namedButton(this, "OKBtn", "OK");
    OKBtn->setDefault(true);
    CancelBtn = namedButton(this, "CancelBtn", "Cancel");
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    formLayout->addLayout(buttons);

    // One dialog serves the three browse buttons of this form; browseFolder() gives it a new title
    // and starting path before each use.
    FileOpenDialog = newFileDialog(this);
    FileOpenDialog->setObjectName(QStringLiteral("FileOpenDialog"));

    // The settings file location is offered; the databases folder is by
    // default.
    // The settings-file choice shows where the file lies now.
    App::ApplicationSettings application = settings;
    // These changes go to a local copy, so the caller's settings stay as they were until
    // readInto() is called.
    application.showAppDataPanel = true;
    application.useAppDataPath = App::settingsInUserFolder();
    settingsFrame = new TApplicationSettingsFrame(this, application, ApplicationSettingsPanel);
    // The baseline for OK: FormCloseQuery() moves the settings file only when the choice differs
    // from this value.
    useAppDataPathAtOpening_ = application.useAppDataPath;
    // Every browse button as wide as the databases folder's: the fields of
    // all groups end at one x.
    for (QPushButton* browse : {BrowseMasterProjectDirButton, BrowseTemplatesDirButton, BrowseMultiuserDBDirButton})
        browse->setFixedWidth(settingsFrame->BrowseDatabasesFolder->maximumWidth());

    // One field column for every group.
    shareLabelColumn(this);

    placement_ = std::make_unique<WinParmsMediator>(this, "Settings", "");
    setMinimumWidth(560);
    // The multiuser rows as they will show, before the first size is taken:
    // the dialog opens showing every group; it goes no narrower, and lower
    // only by scrolling them.
    updateMultiuserControls();
    resize(sizeHint());

    connect(BrowseMasterProjectDirButton, &QPushButton::clicked, this,
            &TSettingsForm::BrowseMasterProjectDirButtonClick);
    connect(BrowseTemplatesDirButton, &QPushButton::clicked, this, &TSettingsForm::BrowseTemplatesDirButtonClick);
    connect(BrowseMultiuserDBDirButton, &QPushButton::clicked, this,
            &TSettingsForm::BrowseMultiuserDBDirButtonClick);
    // Connected to clicked, not toggled, so that setChecked() from code does not call the handler.
    connect(MultiuserMode, &QCheckBox::clicked, this, &TSettingsForm::MultiuserModeClick);
    connect(OKBtn, &QPushButton::clicked, this, &TSettingsForm::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TSettingsForm::CancelBtnClick);

    initialising_ = false;
    updateMultiuserControls();
}

// Defaulted here, where the included header makes WinParmsMediator a complete type, as its
// unique_ptr needs for deletion.
TSettingsForm::~TSettingsForm() = default;

// Hides or shows the folder row as a whole. The text of a hidden edit is kept, and readInto()
// still returns it.
void TSettingsForm::updateMultiuserControls()
{
    const bool on = MultiuserMode->isChecked();
    MultiuserDBDirLabel->setVisible(on);
    MultiuserDBDir->setVisible(on);
    BrowseMultiuserDBDirButton->setVisible(on);
}

// The box has already changed when clicked arrives, so isChecked() gives the new state. With
// maySwitchOffMultiuser_ false, clearing the box fails both tests, and the tick is put back with a
// warning; switching on is accepted either way.
void TSettingsForm::MultiuserModeClick()
{
    if (initialising_)
        return;
    if (MultiuserMode->isChecked() || maySwitchOffMultiuser_) {
        updateMultiuserControls();
        return;
    }
    // The folder row was not hidden on this path, so restoring the tick is enough.
    MultiuserMode->setChecked(true);
    showWarning("You cannot switch off multiuser mode while you have a multiuser project open.");
}

// Starts from the path now in the field. Cancelling, or a selection that comes back empty, leaves
// the field untouched.
void TSettingsForm::browseFolder(QLineEdit* edit, const char* title)
{
    prepareFileDialog(*FileOpenDialog, title, text(edit));
    if (execModal(*FileOpenDialog) == QDialog::Accepted) {
        const std::string folder = selectedFile(*FileOpenDialog);
        if (!folder.empty()) {
            edit->setText(QString::fromStdString(folder));
            // setText() puts the cursor at the end, which would show only the tail of a long path.
            edit->setCursorPosition(0);
        }
    }
}

void TSettingsForm::BrowseMasterProjectDirButtonClick()
{
    browseFolder(MasterProjectDir, "Select Master Project Folder");
}

void TSettingsForm::BrowseTemplatesDirButtonClick()
{
    browseFolder(TemplatesDir, "Select Project Templates Folder");
}

void TSettingsForm::BrowseMultiuserDBDirButtonClick()
{
    browseFolder(MultiuserDBDir, "Select Multiuser Database Folder");
}

void TSettingsForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // exchange() sets the flag and returns its earlier value, so showing the form again keeps the
    // size the user gave it.
    if (std::exchange(shownOnce_, true))
        return;
    // Once the groups are laid out as shown.
    QTimer::singleShot(0, this, [this] {
        // Grows to the size hint but never shrinks, then stays within the screen with the window
        // frame counted. For example, a 560x700 form with a hint of 560x900 wants 560x900; on a
        // 1366x728 work area with a 16x39 frame the limit is 1350x689, so it becomes 560x689.
        QSize wanted = sizeHint().expandedTo(size());
        if (const QScreen* where = screen())
            wanted = wanted.boundedTo(where->availableGeometry().size() - (frameGeometry().size() - size()));
        if (wanted != size())
            resize(wanted);
    });
}

// closingWithOK_ is what tells FormCloseQuery() to run its checks. If one fails, the dialog stays
// open with the entries as typed.
void TSettingsForm::OKBtnClick()
{
    closingWithOK_ = true;
    if (FormCloseQuery()) {
        accepted_ = true;
        accept();
    }
    // Must be cleared after a failed check too, or closing the window afterwards would run the
    // checks again and could be refused.
    closingWithOK_ = false;
}

void TSettingsForm::CancelBtnClick()
{
    accepted_ = false;
    reject();
}

// Returns whether the dialog may close. Besides checking, it acts: it can move the settings file
// and create folders, so it should run only when the user means to keep the entries.
bool TSettingsForm::FormCloseQuery()
{
    if (!closingWithOK_)
        return true;
    // Every check runs; each failure is shown, in this order.
    bool ok = true;
    const App::ApplicationSettings application = settingsFrame->applicationSettings();
    // This folder must exist already; unlike the two further down, it is not created. It is not
    // checked when its panel is not shown.
    if (application.showDatabasesPanel && !folderExists(application.databasesPath)) {
        showError("Unable to find databases folder:\n\n" + application.databasesPath);
        ok = false;
    }
    if (application.useAppDataPath != useAppDataPathAtOpening_) {
        bool moved = false;
        try {
            // A thrown std::exception is treated like a false result, so both end in the same
            // message.
            moved = App::moveSettingsFile(application.useAppDataPath);
        } catch (const std::exception&) {
            moved = false;
        }
        if (moved) {
            // The file stays moved even if a later check fails. Say it was true at opening and the
            // user chose false: the baseline is now false, so a second OK finds no difference and
            // does not move the file again.
            useAppDataPathAtOpening_ = application.useAppDataPath;
    // Every browse button as wide as the databases folder's: the fields of
    // all groups end at one x.
    for (QPushButton* browse : {BrowseMasterProjectDirButton, BrowseTemplatesDirButton, BrowseMultiuserDBDirButton})
        browse->setFixedWidth(settingsFrame->BrowseDatabasesFolder->maximumWidth());
        } else {
            // The folder itself rather than "app data" or "exe dir".
            showError("Unable to write INI file to\n\n" +
                      (application.useAppDataPath ? App::userFolder(App::UserFolder::Settings)
                                                  : Utils::programFolder()) +
                      "\n\nINI file location will not be changed.");
            ok = false;
        }
    }
    const std::string templates = Utils::trim(text(TemplatesDir));
    // Creation is tried first and the result judged by looking for the folder. An empty field
    // fails that test too.
    Utils::ensureFolder(templates);
    if (!folderExists(templates)) {
        showError("Unable to create project templates folder:\n\n" + templates);
        ok = false;
    }
    // With the mode off, an outdated or empty multiuser folder does not block OK.
    if (MultiuserMode->isChecked()) {
        const std::string multiuser = Utils::trim(text(MultiuserDBDir));
        Utils::ensureFolder(multiuser);
        if (!folderExists(multiuser)) {
            showError("Unable to find multiuser database folder:\n\n" + multiuser);
            ok = false;
        }
    }
    return ok;
}

// Reached when the window is closed other than by OK; closingWithOK_ is then false, so the query
// agrees at once.
void TSettingsForm::closeEvent(QCloseEvent* event)
{
    if (FormCloseQuery())
        event->accept();
    else
        event->ignore();
}

void TSettingsForm::readInto(MarvolenSettings& settings) const
{
    // The cast assigns just the base part, so members that MarvolenSettings adds keep their values
    // unless set below.
    static_cast<App::ApplicationSettings&>(settings) = settingsFrame->applicationSettings();
    settings.MasterProjectsDir = text(MasterProjectDir);
    settings.TemplatesDir = text(TemplatesDir);
    settings.MultiuserDBDir = text(MultiuserDBDir);
    settings.MultiuserMode = MultiuserMode->isChecked();
}

void TSettingsForm::storeServiceSettings() const
{
    // Starts from the account read at opening, so details without a field on this form are written
    // back unchanged.
    App::FTPConnectionDetails account = account_;
    account.accountKind = 1;
    account.protocol = ServerProtocol->currentIndex() == 0 ? 0 : 1;
    account.host = Utils::trim(text(ServerHost));
    account.port = ServerPort->value();
    account.user = Utils::trim(text(ServerUser));
    account.hostKey = Utils::trim(text(ServerHostKey));
    App::writeFileServerAccount(account, settingsPath_);
    // Opened only after the account has been written, so the two writers of this path do not
    // overlap.
    App::IniSettings ini(settingsPath_);
    ini.writeString("FILE_SERVER", "SupportEmail", Utils::trim(text(SupportEmail)));
    ini.writeString("APPLICATION", "UpdateWebSite", Utils::trim(text(UpdateWebSite)));
    ini.updateFile();
}

}  // namespace Gui
