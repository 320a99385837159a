#pragma once

// The update check of the shell: the scheduled and the manual check, and
// the "ZELK Web Update" dialog that shows the current and the new version
// with what is new and downloads the new version.
//
// The check runs on a worker thread; the window stays usable and the
// answer is shown when it arrives (once no other modal dialog is open).
// The download runs on a worker thread of the dialog, which reports
// progress and can be cancelled; files are checked against the SHA-256
// digests of the update description before they get their names (see
// UpdateDownload.h). The installer that the update brings is for Windows:
// it is never run here; the planner is offered its folder instead.

#include "shellservices/UpdateCheck.h"
#include "shellservices/UpdateDownload.h"

#include <QDialog>
#include <QObject>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

class QLabel;
class QProgressBar;
class QPushButton;
class QStatusBar;
class TLogViewFrame;

namespace Gui {

class ProgressBarMediator;

class TWebUpdateForm : public QDialog {
    Q_OBJECT

public:
    using DownloadFunction = std::function<App::UpdateDownloadResult(
        const std::vector<App::UpdateFile>& files, const std::string& folder, App::UpdateDownloadObserver& observer)>;

    TWebUpdateForm(QWidget* owner, const std::string& productName);
    // Cancels a running download and waits for it to stop.
    ~TWebUpdateForm() override;

    // Takes the check's outcome: versions, status and what's new.
    void setCheckResult(const App::UpdateCheckResult& result);
    void showVersionStatus();
    void showWhatsNew(const std::vector<std::string>& lines);
    bool newVersionAvailable() const { return result_.newVersion; }
    // A new version with files to download: Perform Update is offered.
    bool updateOffered() const;
    std::string whatsNewText() const;

    // Starts the download of the update's files (the Update button).
    void startUpdate();
    // The end of a download: buttons back, status bar empty.
    void updateFinished();
    bool isUpdating() const { return updating_; }
    // The download thread is still running (also after Cancel, until it
    // has stopped).
    bool isDownloading() const { return worker_.joinable(); }

    // Where downloads go: the user's download folder unless set.
    void setDownloadFolder(const std::string& folder) { downloadFolder_ = folder; }
    std::string downloadFolder() const;
    // What runs on the download thread (tests give their own).
    void setDownloadFunction(DownloadFunction fn) { download_ = std::move(fn); }

    QLabel* Logo = nullptr;
    QLabel* ProductName = nullptr;
    QLabel* CurrentVersionLabel = nullptr;
    QLabel* CurrentVersion = nullptr;
    QLabel* NewVersionStatus = nullptr;
    QLabel* NewVersion = nullptr;
    QLabel* WhatsNewLabel = nullptr;
    QWidget* WhatsNewPanel = nullptr;
    QPushButton* PerformUpdateButton = nullptr;
    QPushButton* CancelButton = nullptr;
    QPushButton* CloseButton = nullptr;
    QProgressBar* ProgressBar = nullptr;
    QStatusBar* StatusBar = nullptr;

public slots:
    void PerformUpdateButtonClick();
    void CancelButtonClick();
    void CloseButtonClick();
    // Closing waits while files are being downloaded.
    void reject() override;

private:
    struct Reporter;

    // Reports of the download thread, on the UI thread.
    void WebUpdateFileProgress(const std::string& fileName, std::int64_t position, std::int64_t size);
    void WebUpdateStatus(const std::string& statusText, App::UpdateDownloadResult::Failure failure,
                         long errorCode);
    void WebUpdateThreadUpdateDone(const App::UpdateDownloadResult& result);
    // After a verified download: the installer's folder, when the planner
    // wants it.
    void offerInstaller(const std::vector<std::string>& paths);

    App::UpdateCheckResult result_;
    TLogViewFrame* whatsNew_ = nullptr;
    std::unique_ptr<ProgressBarMediator> progress_;
    bool cancelRequested_ = false;
    bool updating_ = false;
    std::string downloadFolder_;
    DownloadFunction download_;
    std::shared_ptr<Reporter> reporter_;
    std::thread worker_;
};

class WebUpdateManager : public QObject {
    Q_OBJECT

public:
    // Runs the check on the worker; returns when the stop flag is set soon.
    using CheckFunction = std::function<App::UpdateCheckResult(const std::atomic<bool>& stop)>;

    // The web site of the update check (empty: no check). With an owner,
    // the manager is its child and goes with it.
    WebUpdateManager(QWidget* owner, std::string productName, std::string webSite);
    // Stops a running check and waits for it (about a second at most).
    ~WebUpdateManager() override;

    // At start-up: starts a check when the schedule says so (quiet when
    // nothing is new); the schedule's last check becomes now.
    void scheduledCheck(App::UpdateSchedule& schedule);
    // On the planner's demand: says so also when nothing is new.
    void manualCheck();
    // Starts the check and returns; the answer is shown when it arrives.
    void check(bool showNoUpdateMessage);
    bool isChecking() const { return worker_.joinable(); }

    // What the check runs on its worker (tests give their own).
    void setCheckFunction(CheckFunction fn) { check_ = std::move(fn); }
    // The manager deletes itself when its check has been answered, or at
    // once when no check was started.
    void setDeleteWhenDone(bool on) { deleteWhenDone_ = on; }

signals:
    // The answer has been shown (or there was nothing to show).
    void checkFinished();

private:
    void checkDone(const App::UpdateCheckResult& result, bool showNoUpdateMessage);
    void finish();

    QWidget* owner_;
    std::string productName_;
    CheckFunction check_;
    std::atomic<bool> stop_{false};
    std::thread worker_;
    bool deleteWhenDone_ = false;
    bool busyCursor_ = false;
};

// What every manager made afterwards runs as its check, given the web site
// and the product name; an empty function restores the real check. Returns
// the one set before. For tests.
using UpdateCheckRunner = std::function<App::UpdateCheckResult(const std::string& webSite,
                                                               const std::string& productName,
                                                               const std::atomic<bool>& stop)>;
UpdateCheckRunner setUpdateCheckRunner(UpdateCheckRunner runner);

}  // namespace Gui
