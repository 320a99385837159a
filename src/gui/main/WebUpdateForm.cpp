/*
 * Checks for a new program version, shows what it brings and downloads its files. The check and
 * the download run on worker threads that never touch widgets: they post their results as queued
 * calls to the UI thread, which joins the thread there. A joinable worker_ therefore means
 * "running, or finished but not yet handled", and it blocks a second start and the closing of the
 * dialog. WebUpdateManager runs the check and opens the dialog with the result; the dialog then
 * downloads on request and offers to open the folder. Cancelling and destruction set an atomic
 * flag that the work is given to poll.
 */
#include "gui/main/WebUpdateForm.h"

#include "foundation/AppInfo.h"
#include "foundation/DateTimeUtils.h"
#include "foundation/FileUtils.h"
#include "gui/common/DesktopDocumentOpener.h"
#include "gui/common/FormPlacement.h"
#include "gui/common/LogViewFrame.h"
#include "gui/common/MessageDialogs.h"
#include "gui/common/ModalRunner.h"
#include "gui/common/ProgressBarMediator.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardPaths>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace Gui {

namespace {

QLabel* label(QWidget* parent, const char* name, const QString& text = {})
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

// Progress is shown for the installer, the files named "...setup...".
bool isInstaller(const std::string& fileName)
{
    // Compared in lower case, so "ZelkSetup.exe" matches as well. The unsigned char parameter
    // keeps bytes above 127 from reaching tolower as negative values, which is undefined.
    std::string lower = fileName;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower.find("setup") != std::string::npos;
}

UpdateCheckRunner& checkRunner()
{
    // Created on first use and empty until setUpdateCheckRunner() fills it; an empty runner
    // selects the built-in check.
    static UpdateCheckRunner runner;
    return runner;
}

}  // namespace

// The download thread's observer: passes reports to the dialog on the UI
// thread (one per file and whole percent) and answers its cancel question.
struct TWebUpdateForm::Reporter : App::UpdateDownloadObserver {
    explicit Reporter(TWebUpdateForm* f) : form(f) {}

    // Runs on the download thread, so it may only compare, remember and post.
    void fileProgress(const std::string& fileName, std::int64_t position, std::int64_t size) override
    {
        // Whole percent, rounded down: 512 of 2048 bytes is 25. A size of zero or less counts as 0
        // percent instead of dividing by it.
        const int percent = size > 0 ? static_cast<int>(position * 100 / size) : 0;
        // These two fields are used by the download thread alone and need no lock. Starting at -1
        // lets the first report through even at 0 percent.
        if (fileName == lastName && percent == lastPercent)
            return;
        lastName = fileName;
        lastPercent = percent;
        // The dialog outlives its thread, and a report still queued when it
        // goes is dropped with it.
        TWebUpdateForm* f = form;
        // The values are captured by copy, since the caller's file name may be gone by the time
        // the UI thread runs the call.
        QMetaObject::invokeMethod(
            f, [f, fileName, position, size] { f->WebUpdateFileProgress(fileName, position, size); },
            Qt::QueuedConnection);
    }
    bool progressCancel() override { return cancel.load(); }

    TWebUpdateForm* form;
    // Atomic because the UI thread sets it while the download thread reads it.
    std::atomic<bool> cancel{false};
    std::string lastName;
    int lastPercent = -1;
};

TWebUpdateForm::TWebUpdateForm(QWidget* owner, const std::string& productName) : QDialog(owner)
{
    setObjectName(QStringLiteral("WebUpdateForm"));
    setWindowTitle(QStringLiteral("ZELK Web Update"));
    auto* layout = new QVBoxLayout(this);
    auto* head = new QHBoxLayout();
    Logo = label(this, "Logo");
    Logo->setPixmap(QApplication::windowIcon().isNull()
                        ? style()->standardIcon(QStyle::SP_BrowserReload).pixmap(48, 48)
                        : QApplication::windowIcon().pixmap(48, 48));
    head->addWidget(Logo, 0, Qt::AlignTop);
    auto* info = new QGridLayout();
    ProductName = label(this, "ProductName", QString::fromStdString(productName));
    QFont big = ProductName->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.4);
    ProductName->setFont(big);
    info->addWidget(ProductName, 0, 0, 1, 2);
    CurrentVersionLabel = label(this, "CurrentVersionLabel", QStringLiteral("Current Version:"));
    CurrentVersion = label(this, "CurrentVersion", QString::fromStdString(Utils::versionText()));
    NewVersionStatus = label(this, "NewVersionStatus");
    NewVersion = label(this, "NewVersion");
    info->addWidget(CurrentVersionLabel, 1, 0);
    info->addWidget(CurrentVersion, 1, 1);
    info->addWidget(NewVersionStatus, 2, 0);
    info->addWidget(NewVersion, 2, 1);
    info->setColumnStretch(1, 1);
    head->addLayout(info, 1);
    layout->addLayout(head);

    WhatsNewLabel = label(this, "WhatsNewLabel", QStringLiteral("What's New:"));
    layout->addWidget(WhatsNewLabel);
    WhatsNewPanel = new QWidget(this);
    WhatsNewPanel->setObjectName(QStringLiteral("WhatsNewPanel"));
    WhatsNewPanel->setMinimumHeight(180);
    layout->addWidget(WhatsNewPanel, 1);
    whatsNew_ = new TLogViewFrame(this, "What's New", {}, WhatsNewPanel);
    whatsNew_->setWordWrap(true);

    ProgressBar = new QProgressBar(this);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setRange(0, 100);
    ProgressBar->setValue(0);
    layout->addWidget(ProgressBar);

    auto* buttons = new QHBoxLayout();
    buttons->addStretch();
    PerformUpdateButton = new QPushButton(QStringLiteral("Update"), this);
    PerformUpdateButton->setObjectName(QStringLiteral("PerformUpdateButton"));
    PerformUpdateButton->setToolTip(QStringLiteral("Download the new version"));
    CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    // Only startUpdate() enables Cancel, and updateFinished() disables it again.
    CancelButton->setEnabled(false);
    CloseButton = new QPushButton(QStringLiteral("Close"), this);
    CloseButton->setObjectName(QStringLiteral("CloseButton"));
    buttons->addWidget(PerformUpdateButton);
    buttons->addWidget(CancelButton);
    buttons->addWidget(CloseButton);
    layout->addLayout(buttons);

    StatusBar = new QStatusBar(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    StatusBar->setSizeGripEnabled(false);
    layout->addWidget(StatusBar);
    // No bottom margin, so the status bar sits on the dialog's lower edge.
    layout->setContentsMargins(layout->contentsMargins().left(), layout->contentsMargins().top(),
                               layout->contentsMargins().right(), 0);

    progress_ = std::make_unique<ProgressBarMediator>(ProgressBar, false);
    connect(PerformUpdateButton, &QPushButton::clicked, this, &TWebUpdateForm::PerformUpdateButtonClick);
    connect(CancelButton, &QPushButton::clicked, this, &TWebUpdateForm::CancelButtonClick);
    connect(CloseButton, &QPushButton::clicked, this, &TWebUpdateForm::CloseButtonClick);
    // The download is held as a function object, so startUpdate() does not depend on where the
    // files come from. A replacement is called on the worker thread and must poll the observer to
    // be cancellable.
    download_ = [](const std::vector<App::UpdateFile>& files, const std::string& folder,
                   App::UpdateDownloadObserver& observer) {
        return App::downloadUpdateFiles(files, folder, observer);
    };
    resize(500, 430);
    placeRelativeToMainForm(this, 0, 0);
    showVersionStatus();
}

// The flag is set before the join; the other way round the destructor would wait for the whole
// download. A std::thread destroyed while joinable ends the program, so the join cannot be left
// out.
TWebUpdateForm::~TWebUpdateForm()
{
    if (reporter_)
        reporter_->cancel = true;
    if (worker_.joinable())
        worker_.join();
}

void TWebUpdateForm::setCheckResult(const App::UpdateCheckResult& result)
{
    // Stored first, because showVersionStatus() reads result_ and not the parameter.
    result_ = result;
    showVersionStatus();
    showWhatsNew(App::whatsNewSelection(result.whatsNew, Utils::versionText()));
}

void TWebUpdateForm::showVersionStatus()
{
    if (result_.newVersion) {
        NewVersionStatus->setText(QStringLiteral("A new version is available:"));
        NewVersion->setText(QString::fromStdString(Utils::versionNumberText(result_.description.version)));
    } else {
        NewVersionStatus->setText(QStringLiteral("No new version is available"));
        NewVersion->clear();
    }
    // A version can be new and still have no files to download. The version is then shown with the
    // button disabled and the reason in the status bar.
    const bool offered = updateOffered();
    PerformUpdateButton->setEnabled(offered && !updating_);
    // Why a new version cannot be downloaded.
    if (result_.newVersion && !offered)
        StatusBar->showMessage(QString::fromStdString(result_.description.filesProblem));
}

bool TWebUpdateForm::updateOffered() const
{
    return result_.newVersion && !result_.description.files.empty();
}

void TWebUpdateForm::showWhatsNew(const std::vector<std::string>& lines)
{
    whatsNew_->clear();
    for (const std::string& line : lines)
        whatsNew_->appendLine(line);
    whatsNew_->scrollToTop();
}

std::string TWebUpdateForm::whatsNewText() const
{
    return whatsNew_->log()->toPlainText().toStdString();
}

std::string TWebUpdateForm::downloadFolder() const
{
    // A folder set on the dialog wins; otherwise the user's download folder of the platform is
    // used.
    if (!downloadFolder_.empty())
        return downloadFolder_;
    return QStandardPaths::writableLocation(QStandardPaths::DownloadLocation).toStdString();
}

void TWebUpdateForm::PerformUpdateButtonClick()
{
    startUpdate();
}

// Puts the dialog into its busy state and starts the download thread. WebUpdateThreadUpdateDone()
// is the counterpart that joins the thread and undoes this state.
void TWebUpdateForm::startUpdate()
{
    // After Cancel updating_ is already false while the thread may still run, so joinable() is
    // tested too: assigning to a joinable std::thread would end the program.
    if (updating_ || worker_.joinable() || !updateOffered())
        return;
    PerformUpdateButton->setEnabled(false);
    CancelButton->setEnabled(true);
    CloseButton->setEnabled(false);
    updating_ = true;
    // A new update starts uncancelled, also after an earlier Cancel.
    cancelRequested_ = false;
    progress_->reset();
    StatusBar->clearMessage();
    // Each download gets a fresh reporter with its cancel flag down and no remembered percentage.
    // Form and thread share ownership, so it lives until both have let go.
    reporter_ = std::make_shared<Reporter>(this);
    // Files, folder and function are copied into the thread, so a later change of the form's
    // fields cannot disturb a running download.
    worker_ = std::thread([this, reporter = reporter_, files = result_.description.files, folder = downloadFolder(),
                           download = download_] {
        App::UpdateDownloadResult result;
        // An exception leaving a thread's function would end the program; here it becomes a Failed
        // result and takes the normal way back.
        try {
            result = download(files, folder, *reporter);
        } catch (const std::exception& e) {
            result.outcome = App::UpdateDownloadResult::Outcome::Failed;
            result.failure = App::UpdateDownloadResult::Failure::Other;
            result.statusText = e.what();
        }
        TWebUpdateForm* form = this;
        // Queued, so that it runs on the UI thread after this function has handed over its result.
        // Called directly, it would make the thread try to join itself.
        QMetaObject::invokeMethod(
            form, [form, result] { form->WebUpdateThreadUpdateDone(result); }, Qt::QueuedConnection);
    });
}

void TWebUpdateForm::WebUpdateFileProgress(const std::string& fileName, std::int64_t position, std::int64_t size)
{
    // Reports queued before the cancel can still arrive afterwards and would move the bar that
    // Cancel has just completed.
    if (cancelRequested_)
        return;
    // Other files download without moving the bar or changing the status text.
    if (!isInstaller(fileName))
        return;
    // The same rounding as in the reporter: 3 of 4 megabytes sets 75, and an unknown size sets 0.
    progress_->setPosition(size > 0 ? static_cast<int>(position * 100 / size) : 0);
    StatusBar->showMessage(QStringLiteral("Downloading file: ") +
                           QString::fromStdString(std::filesystem::path(fileName).filename().string()));
}

// Only asks the download to stop and does not wait. Close and Update stay disabled until the
// thread's result arrives and updateFinished() sets the buttons.
void TWebUpdateForm::CancelButtonClick()
{
    if (!updating_)
        return;
    cancelRequested_ = true;
    updating_ = false;
    if (reporter_)
        reporter_->cancel = true;
    progress_->complete();
}

void TWebUpdateForm::CloseButtonClick()
{
    close();
}

// Escape and the window's close button also end here, so the dialog stays open until the thread
// has been joined, even after Cancel.
void TWebUpdateForm::reject()
{
    if (worker_.joinable())
        return;
    QDialog::reject();
}

void TWebUpdateForm::WebUpdateStatus(const std::string& statusText, App::UpdateDownloadResult::Failure failure,
                                     long errorCode)
{
    if (failure != App::UpdateDownloadResult::Failure::None)
        showError(statusText + ", error code " + std::to_string(errorCode));
}

void TWebUpdateForm::WebUpdateThreadUpdateDone(const App::UpdateDownloadResult& result)
{
    // The thread posted this call as its last step, so the join returns almost at once. It also
    // makes worker_ ready for another update.
    if (worker_.joinable())
        worker_.join();
    const bool cancelled = cancelRequested_;
    using Outcome = App::UpdateDownloadResult::Outcome;
    // Only a failure or a wrong checksum shows a message; any other outcome, such as one after
    // Cancel, ends quietly.
    if (result.outcome == Outcome::Failed)
        WebUpdateStatus(result.statusText, result.failure, result.errorCode);
    else if (result.outcome == Outcome::ChecksumMismatch)
        showError(result.statusText);
    // Before the installer question, so the dialog is already idle while that is open.
    updateFinished();
    // A Cancel that came too late can still meet a finished download. The outcome is then Done,
    // but the installer is not offered.
    if (result.outcome == Outcome::Done && !cancelled && !result.paths.empty())
        offerInstaller(result.paths);
}

void TWebUpdateForm::updateFinished()
{
    // Goes by updateOffered(), so after a failure or a cancel the download can be started again.
    PerformUpdateButton->setEnabled(updateOffered());
    CancelButton->setEnabled(false);
    CloseButton->setEnabled(true);
    StatusBar->clearMessage();
    progress_->complete();
    updating_ = false;
}

void TWebUpdateForm::offerInstaller(const std::vector<std::string>& paths)
{
    // The first file stands in when none is named like an installer. The caller must pass at least
    // one path, as front() of an empty vector is undefined.
    std::string installer = paths.front();
    for (const std::string& path : paths) {
        // Tests the file name alone, so a folder called "setup" does not make every file in it
        // look like the installer.
        if (isInstaller(std::filesystem::path(path).filename().string())) {
            installer = path;
            break;
        }
    }
    // The installer is a Windows program: here it is shown, never run.
    if (showInformation("The new version was downloaded and its SHA-256 checksum verified:\n\n" + installer +
                            "\n\nThe installer runs on Windows only and is not started here. Would you like to "
                            "open the folder that holds it?", MessageButtons::YesNo) == MessageAnswer::Yes)
        openDocumentOrTell("download folder", std::filesystem::path(installer).parent_path().string());
}

// WebUpdateManager ---------------------------------------------------------------

UpdateCheckRunner setUpdateCheckRunner(UpdateCheckRunner runner)
{
    // Hands back the runner that was set before, so a caller can put it back later. Passing an
    // empty one restores the built-in check for managers created afterwards.
    UpdateCheckRunner previous = std::move(checkRunner());
    checkRunner() = std::move(runner);
    return previous;
}

WebUpdateManager::WebUpdateManager(QWidget* owner, std::string productName, std::string webSite)
    : QObject(owner), owner_(owner), productName_(std::move(productName))
{
    // The runner is copied once, here; replacing it later does not affect this manager.
    if (UpdateCheckRunner runner = checkRunner()) {
        check_ = [runner, site = webSite, product = productName_](const std::atomic<bool>& stop) {
            return runner(site, product, stop);
        };
    } else {
        // The stop flag goes on by address, so the check can look at it while it runs.
        check_ = [site = std::move(webSite), product = productName_](const std::atomic<bool>& stop) {
            return App::checkForUpdate(site, product, Utils::versionText(), &stop);
        };
    }
}

WebUpdateManager::~WebUpdateManager()
{
    // Stop first, then join: the thread uses stop_ through this object, which must not go before
    // the thread has ended.
    stop_ = true;
    if (worker_.joinable())
        worker_.join();
    // Override cursors are stacked in Qt, so the one set by check() needs exactly one restore,
    // also when no answer was ever handled.
    if (busyCursor_)
        QApplication::restoreOverrideCursor();
}

void WebUpdateManager::scheduledCheck(App::UpdateSchedule& schedule)
{
    // When no check is due, finish() still runs, so checkFinished is emitted as it is after a real
    // check.
    if (App::scheduledCheckDue(schedule, Utils::now()))
        check(false);
    else
        finish();
}

void WebUpdateManager::manualCheck()
{
    check(true);
}

void WebUpdateManager::check(bool showNoUpdateMessage)
{
    // A check that is running, or whose answer is still waiting, is left alone, and the new
    // request is dropped without a signal of its own.
    if (worker_.joinable())
        return;
    stop_ = false;
    // On demand the planner waits for the answer; the window stays usable.
    if (showNoUpdateMessage && qobject_cast<QApplication*>(QCoreApplication::instance())) {
        QApplication::setOverrideCursor(Qt::BusyCursor);
        busyCursor_ = true;
    }
    worker_ = std::thread([this, fn = check_, showNoUpdateMessage] {
        App::UpdateCheckResult result;
        // A check that throws gives an empty result, so checkDone() still runs, joins the thread
        // and reaches finish().
        try {
            result = fn(stop_);
        } catch (...) {
            result = {};
        }
        // Dropped when the manager has gone meanwhile.
        WebUpdateManager* manager = this;
        QMetaObject::invokeMethod(
            manager, [manager, result, showNoUpdateMessage] { manager->checkDone(result, showNoUpdateMessage); },
            Qt::QueuedConnection);
    });
}

void WebUpdateManager::checkDone(const App::UpdateCheckResult& result, bool showNoUpdateMessage)
{
    // The answer waits for another dialog (the start-up questions, say).
    if (QApplication::activeModalWidget()) {
        // Tries again every 250 ms until no modal window is open. Meanwhile the worker stays
        // unjoined, so check() refuses a second run. The timer is bound to this object and lapses
        // with it.
        QTimer::singleShot(250, this, [this, result, showNoUpdateMessage] { checkDone(result, showNoUpdateMessage); });
        return;
    }
    if (worker_.joinable())
        worker_.join();
    // Before the questions below, so the busy cursor is not shown over them.
    if (busyCursor_) {
        QApplication::restoreOverrideCursor();
        busyCursor_ = false;
    }
    if (result.newVersion) {
        if (showInformation("There is a new version available, would you like to see what's new?",
                            MessageButtons::YesNo) == MessageAnswer::Yes) {
            // Lives on the stack and runs modally, so finish() is reached only after the user has
            // closed it.
            TWebUpdateForm form(owner_, productName_);
            form.setCheckResult(result);
            execModal(form);
        }
    } else if (showNoUpdateMessage) {
        showInformation("There are no updates available at the moment.");
    }
    finish();
}

// The common end of each check, due or not. The signal goes out first, and deletion is deferred
// with deleteLater() because the calling method is still running on this object.
void WebUpdateManager::finish()
{
    emit checkFinished();
    if (deleteWhenDone_)
        deleteLater();
}

}  // namespace Gui
