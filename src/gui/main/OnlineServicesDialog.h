#pragma once

// The modal "Online Services" dialog: packs the open project into a zip
// archive in its upload folder and uploads archives to the file-exchange
// server over SFTP, or unpacks a received archive into a folder for the
// caller to open. Packing and unpacking run on a worker thread while the
// dialog stays busy; uploads run on the transfer client's worker.

#include "foundation/ZipArchive.h"
#include "shellservices/FileTransfer.h"
#include "project/ProjectFiles.h"

#include <QDialog>

#include <memory>
#include <string>
#include <vector>

class QCheckBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTabBar;
class QWidget;
class TLogViewFrame;

namespace Gui {

class ProgressBarMediator;

struct OnlineServicesDialogParms {
    ProjectFiles projectFiles;
    std::string companyName;
    std::string uploadFolder;
    std::string masterProjectsFolder;
    std::vector<std::string> versionOutputFolders;
    // The settings file holding the file server account; empty: the
    // application settings file.
    std::string settingsPath;
};

class TOnlineServicesDialog : public QDialog, public App::ZlibObserver, public App::FTPObserver {
    Q_OBJECT

public:
    TOnlineServicesDialog(QWidget* owner, const OnlineServicesDialogParms& parms);
    ~TOnlineServicesDialog() override;

    // The company name as a file name, for the caller to keep.
    std::string companyFileName() const;
    // True with the path when an unpacked project is to be opened.
    bool projectToOpen(std::string& path) const;
    bool isBusy() const { return busy_; }
    // The log's text.
    std::string logText() const;
    // The client that uploads (tests give their own); null: made from the
    // file server account at the first upload.
    void setTransferClient(std::unique_ptr<App::FTP> client);

    void compressProject();
    // Uploads the files in order, as "Upload Files" does after its dialog.
    void uploadPaths(const std::vector<std::string>& paths);
    void uncompressProject();

    // App::ZlibObserver, from the packing worker.
    void progress(int percent) override;
    void finished() override;
    // App::FTPObserver.
    void transferProgress(int percent) override;
    void message(const std::string& text) override;
    void operationDone(int operation, int status) override;

    QTabBar* ModeTabSet = nullptr;
    QWidget* CompressPanel = nullptr;
    QWidget* UncompressPanel = nullptr;
    QLineEdit* CompanyName = nullptr;
    QPushButton* CompressProjectButton = nullptr;
    QCheckBox* AutoUpload = nullptr;
    QCheckBox* IncludeDBFile = nullptr;
    QCheckBox* IncludeOutputFiles = nullptr;
    QPushButton* UploadFilesButton = nullptr;
    QPushButton* OpenUploadDirButton = nullptr;
    QPushButton* AbortButton = nullptr;
    QLineEdit* CompressedProject = nullptr;
    QPushButton* SelectCompressedProjectButton = nullptr;
    QLineEdit* TargetDir = nullptr;
    QPushButton* SelectTargetDirButton = nullptr;
    QPushButton* UncompressButton = nullptr;
    QCheckBox* AutoOpen = nullptr;
    QPushButton* OpenTargetFolderButton = nullptr;
    QProgressBar* ProgressBar = nullptr;
    QPushButton* CloseButton = nullptr;

public slots:
    void reject() override;
    void abortTransfer();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void log(const std::string& text);
    void showProgress(int percent);
    void setBusy(bool abortable);
    void setIdle();
    bool ensureFolderOrReport(const std::string& folder);
    void uploadFiles();
    void uploadOneFile();
    bool ensureTransferClient();
    void selectCompressedProject();
    void selectTargetFolder();
    void showPanel();
    // Runs fn on this dialog's thread (now when already there).
    void onUiThread(std::function<void()> fn);

    OnlineServicesDialogParms parms_;
    std::string foundProjectFile_;
    bool targetFolderChosen_ = false;
    std::string lastZipFile_;
    std::vector<std::string> uploadList_;
    std::size_t uploadIndex_ = 0;
    bool aborted_ = false;
    bool busy_ = false;
    TLogViewFrame* logView_ = nullptr;
    std::unique_ptr<ProgressBarMediator> progress_;
    std::unique_ptr<App::FTP> client_;
};

// Asks for the file server's password with a masked edit; false when
// cancelled.
bool askFileServerPassword(QWidget* owner, const App::FTPConnectionDetails& account, std::string& password);

}  // namespace Gui
