/*
 * Packs the current project into a zip archive, uploads archives to a file server and unpacks an
 * archive into a folder, with one log and one progress bar for all three. Packing and unpacking
 * run on detached threads that touch no widget: they get copies of their input and post progress
 * and results back to the UI thread. Uploads go one file at a time, each started by the completion
 * callback of the one before. setBusy and setIdle bracket every job, and the dialog ignores
 * attempts to close it in between. The caller collects the project to open once the dialog has
 * ended.
 */
#include "gui/main/OnlineServicesDialog.h"

#include "foundation/FileUtils.h"
#include "foundation/PathUtils.h"
#include "gui/common/DesktopDocumentOpener.h"
#include "gui/common/FileDialogs.h"
#include "gui/common/LogViewFrame.h"
#include "gui/common/MessageDialogs.h"
#include "gui/main/DialogParts.h"
#include "gui/common/ModalRunner.h"
#include "gui/common/ProgressBarMediator.h"
#include "gui/common/WaitCursor.h"
#include "shellservices/ProjectArchive.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QTimer>
#include <QPushButton>
#include <QTabBar>
#include <QTextEdit>
#include <QThread>
#include <QVBoxLayout>

#include <filesystem>
#include <thread>

namespace Gui {

namespace {

QCheckBox* checkBox(QWidget* parent, const char* name, const char* caption, bool ticked)
{
    auto* c = new QCheckBox(QString::fromUtf8(caption), parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setChecked(ticked);
    return c;
}

QLineEdit* edit(QWidget* parent, const char* name)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    return e;
}

// Forty dashes, logged as a rule between one job and the next.
const std::string kDashes(40, '-');

// Passes the progress of a packing worker to the dialog on its thread, and
// drops it once the dialog has gone.
class ProgressRelay : public App::ZlibObserver {
public:
    // The pointer is a QPointer because the worker holds the relay and may outlast the dialog; it
    // turns null when the dialog is destroyed.
    explicit ProgressRelay(QPointer<TOnlineServicesDialog> dialog) : dialog_(std::move(dialog)) {}
    void progress(int percent) override
    {
        // The percent is captured by value, as the worker has moved on by the time the posted
        // function runs.
        post([percent](TOnlineServicesDialog& d) { d.progress(percent); });
    }
    void finished() override
    {
        post([](TOnlineServicesDialog& d) { d.finished(); });
    }
    // Runs fn with the dialog on the UI thread, when it still exists.
    void post(std::function<void(TOnlineServicesDialog&)> fn)
    {
        // The call is posted to the application object and not to the dialog, because the worker
        // cannot know whether the dialog still exists. The queue preserves order, so the last
        // progress report arrives before the result that the worker posts after it.
        QMetaObject::invokeMethod(
            qApp,
            [dialog = dialog_, fn = std::move(fn)] {
                // The test runs on the UI thread, the one that also destroys the dialog, so the
                // dialog cannot vanish between the test and the call.
                if (dialog)
                    fn(*dialog);
            },
            Qt::QueuedConnection);
    }

private:
    QPointer<TOnlineServicesDialog> dialog_;
};

}  // namespace

bool askFileServerPassword(QWidget* owner, const App::FTPConnectionDetails& account, std::string& password)
{
    // A cancelled dialog gives false and leaves the caller's string untouched. An empty entry that
    // is confirmed still counts as an answer.
    QInputDialog dialog(owner);
    dialog.setObjectName(QStringLiteral("FileServerPasswordDialog"));
    dialog.setWindowTitle(QStringLiteral("File Server Password"));
    dialog.setLabelText(QString::fromStdString("Password of " + account.user + " on " + account.host + ":"));
    dialog.setTextEchoMode(QLineEdit::Password);
    if (execModal(dialog) != QDialog::Accepted)
        return false;
    password = dialog.textValue().toStdString();
    return true;
}

// The parameters are copied, so the caller's structure need not outlive the constructor. The
// widgets are built first, then the signals are connected, and the starting state is set last,
// since setIdle and showPanel use nearly all of them.
TOnlineServicesDialog::TOnlineServicesDialog(QWidget* owner, const OnlineServicesDialogParms& parms)
    : QDialog(owner), parms_(parms)
{
    setObjectName(QStringLiteral("OnlineServicesDialog"));
    setWindowTitle(QStringLiteral("Online Services"));
    auto* layout = new QVBoxLayout(this);
    ModeTabSet = new QTabBar(this);
    ModeTabSet->setObjectName(QStringLiteral("ModeTabSet"));
    ModeTabSet->addTab(QStringLiteral("Compress Project"));
    ModeTabSet->addTab(QStringLiteral("Uncompress Project"));
    layout->addWidget(ModeTabSet);

    CompressPanel = new QWidget(this);
    CompressPanel->setObjectName(QStringLiteral("CompressPanel"));
    auto* compress = new QGridLayout(CompressPanel);
    compress->addWidget(new QLabel(QStringLiteral("Company name:"), CompressPanel), 0, 0);
    CompanyName = edit(CompressPanel, "CompanyName");
    CompanyName->setToolTip(QStringLiteral("Helps to identify zip files on the server"));
    compress->addWidget(CompanyName, 0, 1, 1, 2);
    CompressProjectButton = namedButton(CompressPanel, "CompressProjectButton", "Compress Current Project");
    AutoUpload = checkBox(CompressPanel, "AutoUpload", "Auto upload", false);
    IncludeDBFile = checkBox(CompressPanel, "IncludeDBFile", "Include DB file", true);
    IncludeOutputFiles = checkBox(CompressPanel, "IncludeOutputFiles", "Include output files", false);
    UploadFilesButton = namedButton(CompressPanel, "UploadFilesButton", "Upload Files");
    OpenUploadDirButton = namedButton(CompressPanel, "OpenUploadDirButton", "Open Upload Folder");
    AbortButton = namedButton(CompressPanel, "AbortButton", "Abort File Transfer");
    compress->addWidget(CompressProjectButton, 1, 0);
    compress->addWidget(AutoUpload, 1, 1);
    compress->addWidget(IncludeDBFile, 2, 1);
    compress->addWidget(IncludeOutputFiles, 3, 1);
    compress->addWidget(UploadFilesButton, 4, 0);
    compress->addWidget(OpenUploadDirButton, 4, 1);
    compress->addWidget(AbortButton, 4, 2);
    compress->setColumnStretch(2, 1);
    layout->addWidget(CompressPanel);

    UncompressPanel = new QWidget(this);
    UncompressPanel->setObjectName(QStringLiteral("UncompressPanel"));
    auto* uncompress = new QGridLayout(UncompressPanel);
    uncompress->addWidget(new QLabel(QStringLiteral("Compressed project:"), UncompressPanel), 0, 0);
    CompressedProject = edit(UncompressPanel, "CompressedProject");
    SelectCompressedProjectButton = namedButton(UncompressPanel, "SelectCompressedProjectButton", "...");
    SelectCompressedProjectButton->setFixedWidth(32);
    uncompress->addWidget(CompressedProject, 0, 1);
    uncompress->addWidget(SelectCompressedProjectButton, 0, 2);
    uncompress->addWidget(new QLabel(QStringLiteral("Uncompress to:"), UncompressPanel), 1, 0);
    TargetDir = edit(UncompressPanel, "TargetDir");
    SelectTargetDirButton = namedButton(UncompressPanel, "SelectTargetDirButton", "...");
    SelectTargetDirButton->setFixedWidth(32);
    uncompress->addWidget(TargetDir, 1, 1);
    uncompress->addWidget(SelectTargetDirButton, 1, 2);
    UncompressButton = namedButton(UncompressPanel, "UncompressButton", "Uncompress Project");
    AutoOpen = checkBox(UncompressPanel, "AutoOpen", "Auto open", false);
    OpenTargetFolderButton = namedButton(UncompressPanel, "OpenTargetFolderButton", "Open Target Folder");
    auto* row = new QHBoxLayout();
    row->addWidget(UncompressButton);
    row->addWidget(AutoOpen);
    row->addStretch();
    row->addWidget(OpenTargetFolderButton);
    uncompress->addLayout(row, 2, 0, 1, 3);
    uncompress->setColumnStretch(1, 1);
    layout->addWidget(UncompressPanel);

    auto* logPanel = new QWidget(this);
    logPanel->setObjectName(QStringLiteral("LogPanel"));
    logPanel->setMinimumHeight(200);
    layout->addWidget(logPanel, 1);
    logView_ = new TLogViewFrame(this, "Online Services", {}, logPanel);
    ProgressBar = new QProgressBar(this);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    auto* bottom = new QHBoxLayout();
    bottom->addWidget(ProgressBar, 1);
    CloseButton = namedButton(this, "CloseButton", "Close");
    bottom->addWidget(CloseButton);
    layout->addLayout(bottom);
    // setIdle, called at the end of this constructor, dereferences the mediator, so it must be
    // made before that call.
    progress_ = std::make_unique<ProgressBarMediator>(ProgressBar, false);

    connect(ModeTabSet, &QTabBar::currentChanged, this, &TOnlineServicesDialog::showPanel);
    connect(CompressProjectButton, &QPushButton::clicked, this, &TOnlineServicesDialog::compressProject);
    connect(UploadFilesButton, &QPushButton::clicked, this, &TOnlineServicesDialog::uploadFiles);
    connect(AbortButton, &QPushButton::clicked, this, &TOnlineServicesDialog::abortTransfer);
    connect(OpenUploadDirButton, &QPushButton::clicked, this, [this] {
        if (ensureFolderOrReport(parms_.uploadFolder))
            openDocumentOrTell("upload folder", parms_.uploadFolder);
    });
    connect(SelectCompressedProjectButton, &QPushButton::clicked, this,
            &TOnlineServicesDialog::selectCompressedProject);
    connect(SelectTargetDirButton, &QPushButton::clicked, this, &TOnlineServicesDialog::selectTargetFolder);
    connect(UncompressButton, &QPushButton::clicked, this, &TOnlineServicesDialog::uncompressProject);
    connect(OpenTargetFolderButton, &QPushButton::clicked, this, [this] {
        const std::string folder = TargetDir->text().toStdString();
        if (ensureFolderOrReport(folder))
            openDocumentOrTell("target folder", folder);
    });
    // Close goes through reject, so the button follows the same busy rule as the Escape key.
    connect(CloseButton, &QPushButton::clicked, this, &TOnlineServicesDialog::reject);

    CompanyName->setText(QString::fromStdString(parms_.companyName));
    ModeTabSet->setCurrentIndex(0);
    setIdle();
    // setIdle has just completed the progress display; the bar is put back to 0 so that a fresh
    // dialog does not look like a finished job.
    ProgressBar->setValue(0);
    // Called by hand because the first tab became current before the signal was connected, and
    // setting index 0 again emits no change. Without this call both panels would be visible.
    showPanel();
    resize(620, 560);
}

TOnlineServicesDialog::~TOnlineServicesDialog()
{
    // The client is a member and is destroyed only after this body. It holds a plain pointer to
    // the dialog, so the link is cut first, and callbacks made during its destruction find no
    // observer.
    if (client_)
        client_->observer = nullptr;
}

void TOnlineServicesDialog::setTransferClient(std::unique_ptr<App::FTP> client)
{
    // The dialog takes ownership and becomes the observer. With a client in place
    // ensureTransferClient asks for neither account nor password; a null client brings that route
    // back.
    client_ = std::move(client);
    if (client_)
        client_->observer = this;
}

std::string TOnlineServicesDialog::companyFileName() const
{
    return App::companyFileName(CompanyName->text().toStdString());
}

bool TOnlineServicesDialog::projectToOpen(std::string& path) const
{
    // Needs both the ticked box and a project file found by the last unpacking. The path is
    // written only when the answer is true.
    if (!AutoOpen->isChecked() || foundProjectFile_.empty())
        return false;
    path = foundProjectFile_;
    return true;
}

std::string TOnlineServicesDialog::logText() const
{
    return logView_->log()->toPlainText().toStdString();
}

void TOnlineServicesDialog::onUiThread(std::function<void()> fn)
{
    // On the dialog's own thread the function runs before this call returns; from another thread
    // it is queued and runs later. Callers therefore capture a QPointer and test it inside the
    // function.
    if (QThread::currentThread() == thread())
        fn();
    else
        QMetaObject::invokeMethod(this, std::move(fn), Qt::QueuedConnection);
}

void TOnlineServicesDialog::log(const std::string& text)
{
    logView_->appendLine(text);
}

void TOnlineServicesDialog::showProgress(int percent)
{
    // The bar and the log get the same number: 45 moves the bar to 45 and writes "Progress: 45%".
    // The log line goes through replaceLastLine, not appendLine as in log().
    progress_->setPosition(percent);
    logView_->replaceLastLine("Progress: " + std::to_string(percent) + "%", 10, 0);
}

void TOnlineServicesDialog::showPanel()
{
    // Index 0 is the compress tab because the constructor adds it first; a change of tab order
    // there has to be matched here.
    const bool compress = ModeTabSet->currentIndex() == 0;
    CompressPanel->setVisible(compress);
    UncompressPanel->setVisible(!compress);
}

void TOnlineServicesDialog::setBusy(bool abortable)
{
    // Every call must be answered by setIdle on each way the job can end, or the dialog can no
    // longer be closed. Abort is enabled for uploads alone, as the packing threads have no means
    // to stop early. A leftover abort request is cleared here so that it does not end the new job.
    progress_->reset();
    ModeTabSet->setEnabled(false);
    CompressProjectButton->setEnabled(false);
    UploadFilesButton->setEnabled(false);
    CloseButton->setEnabled(false);
    UncompressButton->setEnabled(false);
    AbortButton->setEnabled(abortable);
    busy_ = true;
    aborted_ = false;
    logView_->scrollToEnd();
}

void TOnlineServicesDialog::setIdle()
{
    // Neither the abort flag nor the upload list is touched here; the next setBusy and uploadPaths
    // reset them.
    progress_->complete();
    ModeTabSet->setEnabled(true);
    CompressProjectButton->setEnabled(true);
    UploadFilesButton->setEnabled(true);
    CloseButton->setEnabled(true);
    UncompressButton->setEnabled(true);
    AbortButton->setEnabled(false);
    busy_ = false;
}

bool TOnlineServicesDialog::ensureFolderOrReport(const std::string& folder)
{
    // An empty name is refused without a message, so a caller that wants to say something must do
    // it itself.
    if (folder.empty())
        return false;
    Utils::ensureFolder(folder);
    std::error_code ec;
    // What is on disk decides, not the outcome of ensureFolder. This also catches a plain file
    // that already bears the folder's name. The error_code keeps the query from throwing.
    if (!std::filesystem::is_directory(folder, ec)) {
        showError("Unable to create directory:\n\n" + folder);
        return false;
    }
    return true;
}

void TOnlineServicesDialog::reject()
{
    // The Escape key and the Close button both arrive here. accept has no such guard, so a job
    // that ends in accept must call setIdle itself.
    if (!busy_)
        QDialog::reject();
}

void TOnlineServicesDialog::closeEvent(QCloseEvent* event)
{
    // The title bar's close button sends this event, so it needs the same test as reject.
    if (busy_)
        event->ignore();
    else
        QDialog::closeEvent(event);
}

// Packing -----------------------------------------------------------------------

void TOnlineServicesDialog::compressProject()
{
    // The name is tested in the form used for the archive, so an entry that this conversion
    // reduces to nothing is refused like an empty one.
    const std::string company = companyFileName();
    if (company.empty()) {
        showWarning("Please enter a company name.");
        return;
    }
    if (!ensureFolderOrReport(parms_.uploadFolder)) {
        showWarning("Unable to create upload directory:\n\n" + parms_.uploadFolder);
        return;
    }
    setBusy(false);
    const std::string archive = Utils::combinePaths(
        parms_.uploadFolder, App::projectArchiveName(company, parms_.projectFiles.projectName));
    log(kDashes);
    log("");
    log("Compressing project file to zip file:\n    " + archive);

    // Everything the worker needs is gathered here on the UI thread, check boxes included, because
    // widgets must not be read from another thread.
    App::ProjectArchiveParms work;
    work.files = parms_.projectFiles;
    work.uploadFolder = parms_.uploadFolder;
    work.versionOutputFolders = parms_.versionOutputFolders;
    work.includeDatabase = IncludeDBFile->isChecked();
    work.includeOutput = IncludeOutputFiles->isChecked();
    // The choice is fixed at the start; ticking the box while packing runs does not cause an
    // upload.
    const bool autoUpload = AutoUpload->isChecked();
    QPointer<TOnlineServicesDialog> self(this);
    // The thread is detached and nobody waits for it, so the lambda owns copies of all its data
    // and reaches the dialog only through the QPointer in the relay.
    std::thread([self, work, archive, autoUpload] {
        ProgressRelay relay(self);
        App::ProjectArchiver archiver;
        const bool ok = archiver.compress(work, archive, &relay);
        // The text is copied out because the archiver is local to this thread and may be gone when
        // the posted function reads it.
        const std::string errors = archiver.errorsText();
        relay.post([ok, errors, archive, autoUpload](TOnlineServicesDialog& dialog) {
            // The dialog is released before any message box appears and before a following upload
            // claims it again.
            dialog.setIdle();
            if (ok) {
                // Remembered so that uploadFiles can propose the new archive in its file dialog.
                dialog.lastZipFile_ = archive;
                dialog.log("Zip file successfully created.");
            } else {
                dialog.log(errors.empty() ? "Unable to create zipfile." : errors);
                showError(errors.empty() ? "Unable to create zipfile." : errors);
            }
            dialog.log("");
            if (ok && autoUpload) {
                dialog.setBusy(true);
                dialog.uploadPaths({archive});
            }
        });
    }).detach();
}

void TOnlineServicesDialog::progress(int percent)
{
    // The relay already calls this on the UI thread, so the function runs directly. The QPointer
    // matters for a call from another thread, which is queued.
    QPointer<TOnlineServicesDialog> self(this);
    onUiThread([self, percent] {
        if (self)
            self->showProgress(percent);
    });
}

void TOnlineServicesDialog::finished()
{
    // This completes the bar only. The dialog stays busy until the function posted by the worker
    // calls setIdle.
    QPointer<TOnlineServicesDialog> self(this);
    onUiThread([self] {
        if (self)
            self->progress_->complete();
    });
}

// Uploads -------------------------------------------------------------------------

void TOnlineServicesDialog::uploadFiles()
{
    if (!ensureFolderOrReport(parms_.uploadFolder))
        return;
    QFileDialog* dialog = newFileDialog(this);
    dialog->setFileMode(QFileDialog::ExistingFiles);
    setDialogFilter(*dialog, "Archives (*.zip)|*.zip");
    dialog->setDefaultSuffix(QStringLiteral("zip"));
    prepareOpenDialog(*dialog, lastZipFile_, parms_.uploadFolder);
    dialog->setWindowTitle(QStringLiteral("Upload Zip Files"));
    const bool chosen = execModal(*dialog) == QDialog::Accepted;
    // The names must be read before the dialog is deleted on the next line. A cancelled dialog
    // gives an empty list, and no upload starts.
    const std::vector<std::string> files = chosen ? selectedFiles(*dialog) : std::vector<std::string>();
    delete dialog;
    if (!files.empty())
        uploadPaths(files);
}

void TOnlineServicesDialog::uploadPaths(const std::vector<std::string>& paths)
{
    TWaitCursor wait;
    setBusy(true);
    // The list must not be empty, since uploadOneFile reads its first entry without a test. Both
    // callers see to that: one passes a single archive, the other checks first.
    uploadList_ = paths;
    uploadIndex_ = 0;
    aborted_ = false;
    uploadOneFile();
}

bool TOnlineServicesDialog::ensureTransferClient()
{
    // An existing client is kept for all further files and uploads, so account and password are
    // looked up just once. Otherwise the order is account, password, client, as the password
    // prompt names the account's user and host.
    if (client_)
        return true;
    App::FTPConnectionDetails account = App::readFileServerAccount(1, parms_.settingsPath);
    if (account.host.empty()) {
        showError("No file server is set up: enter its host, user name and host key in the options.");
        return false;
    }
    // The password is held for the session and asked for only when none is there. Cancelling the
    // prompt ends the upload without an error box; uploadOneFile logs it.
    if (App::sessionPassword(1).empty()) {
        std::string password;
        if (!askFileServerPassword(this, account, password))
            return false;
        App::setSessionPassword(1, password);
    }
    client_ = App::newBuiltInFileTransferClient(1, this, parms_.settingsPath);
    return client_ != nullptr;
}

void TOnlineServicesDialog::uploadOneFile()
{
    // Without a client the job ends here, so setIdle has to be called: no completion callback will
    // come to do it.
    if (!ensureTransferClient()) {
        log("Upload cancelled.");
        setIdle();
        return;
    }
    const std::string local = uploadList_[uploadIndex_];
    // Only the file name goes to the server, without the local folder: D:/up/acme.zip is sent as
    // acme.zip.
    const std::string remote = Utils::fileName(local);
    log(kDashes);
    log("");
    log("Uploading file:");
    log("    " + local);
    log("to:");
    log("    " + remote);
    // The outcome arrives in operationDone, which moves on to the next file or ends the job.
    client_->uploadFile(local, remote);
}

void TOnlineServicesDialog::transferProgress(int percent)
{
    QPointer<TOnlineServicesDialog> self(this);
    onUiThread([self, percent] {
        // The list is emptied after the last file, so a report that arrives late is dropped and
        // does not move the bar again.
        if (!self || self->uploadList_.empty())
            return;
        // The bar covers the whole list, not one file. Halfway through the second of four files
        // the arguments are 1, 4 and 50.
        self->showProgress(App::overallUploadProgress(self->uploadIndex_, self->uploadList_.size(), percent));
    });
}

void TOnlineServicesDialog::message(const std::string&)
{
    // The client's running commentary is not shown.
}

void TOnlineServicesDialog::operationDone(int, int status)
{
    QPointer<TOnlineServicesDialog> self(this);
    onUiThread([self, status] {
        if (!self)
            return;
        TOnlineServicesDialog& d = *self;
        // Tested before the status, because an aborted transfer may also report a failure, and the
        // user who asked for it should not see an error box.
        if (d.aborted_) {
            d.log("User aborted upload.");
            d.setIdle();
        } else if (status == App::FTPSucceeded) {
            d.log("Upload complete.");
            d.client_->disconnect();
            ++d.uploadIndex_;
            // With two files the index goes from 0 to 1 and the second upload starts; then it goes
            // from 1 to 2, which equals the size, and the job ends.
            if (d.uploadIndex_ < d.uploadList_.size()) {
                d.uploadOneFile();
            } else {
                d.setIdle();
                d.uploadList_.clear();
                d.activateWindow();
                showInformation("Please email " + App::readSupportEmail(d.parms_.settingsPath) +
                                " to advise of the file upload.\n\nInclude brief details of the issue and the name "
                                "of the project.");
            }
        } else {
            // The error text is fetched before abortTransfer is called on the client, so that the
            // message describes the failure itself. The remaining files are not tried.
            const std::string text = "Upload failed: " + d.client_->errorsText();
            d.log(text);
            showError(text);
            d.client_->abortTransfer();
            // A refused password is asked for again next time.
            if (d.client_->loginRefused())
                App::setSessionPassword(1, "");
            d.setIdle();
        }
        d.log("");
    });
}

void TOnlineServicesDialog::abortTransfer()
{
    if (showInformation("Abort file transfer?", MessageButtons::YesNo) != MessageAnswer::Yes)
        return;
    // The flag is set before the client is told, since operationDone may be called from within
    // abortTransfer and has to find it set. The dialog stays busy until that callback calls
    // setIdle.
    aborted_ = true;
    if (client_)
        client_->abortTransfer();
}

// Unpacking -----------------------------------------------------------------------

void TOnlineServicesDialog::selectCompressedProject()
{
    QFileDialog* dialog = newFileDialog(this);
    dialog->setFileMode(QFileDialog::ExistingFile);
    setDialogFilter(*dialog, "Archives (*.zip)|*.zip");
    prepareFileDialog(*dialog, "Select Compressed Project File", parms_.masterProjectsFolder);
    const bool chosen = execModal(*dialog) == QDialog::Accepted;
    // The name is copied before the dialog is deleted. An empty result, from a cancelled dialog,
    // leaves both fields unchanged.
    const std::string file = chosen ? selectedFile(*dialog) : std::string();
    delete dialog;
    if (file.empty())
        return;
    CompressedProject->setText(QString::fromStdString(file));
    // The target follows the archive until the user picks a folder in selectTargetFolder. With a
    // master folder of D:/Projects, acme.zip proposes D:/Projects/acme.
    if (!targetFolderChosen_)
        TargetDir->setText(QString::fromStdString(
            Utils::combinePaths(parms_.masterProjectsFolder, Utils::fileNameWithoutExtension(file))));
}

void TOnlineServicesDialog::selectTargetFolder()
{
    QFileDialog* dialog = newFileDialog(this);
    dialog->setFileMode(QFileDialog::Directory);
    dialog->setOption(QFileDialog::ShowDirsOnly, true);
    prepareFileDialog(*dialog, "Select Target Folder", parms_.masterProjectsFolder);
    const bool chosen = execModal(*dialog) == QDialog::Accepted;
    const std::string folder = chosen ? selectedFile(*dialog) : std::string();
    delete dialog;
    if (folder.empty())
        return;
    TargetDir->setText(QString::fromStdString(folder));
    // From now on, choosing another archive no longer overwrites the target folder.
    targetFolderChosen_ = true;
}

void TOnlineServicesDialog::uncompressProject()
{
    const std::string archive = CompressedProject->text().toStdString();
    const std::string target = TargetDir->text().toStdString();
    if (!ensureFolderOrReport(target))
        return;
    // The user is asked before the worker starts, as the thread itself cannot ask. With no file to
    // replace, the question is skipped.
    const std::vector<std::string> replaced = App::filesReplacedByArchive(archive, target);
    if (!replaced.empty() &&
        showWarning("Uncompressing will replace " + std::to_string(replaced.size()) +
                        (replaced.size() == 1 ? " file" : " files") + " in\n\n" + target +
                        "\n\nwith the files of the archive. Replace them?",
                        MessageButtons::YesNo) != MessageAnswer::Yes) {
        log("Nothing was uncompressed.");
        return;
    }
    // Cleared so that a failed run cannot offer the project of an earlier one. It stands after the
    // question, so a refusal keeps the earlier result.
    foundProjectFile_.clear();
    setBusy(false);
    log("Uncompressing:\n    " + archive + "\nTo:\n    " + target);
    QPointer<TOnlineServicesDialog> self(this);
    std::thread([self, archive, target] {
        ProgressRelay relay(self);
        // The result is returned by value and captured by the posted function, which does all
        // logging and messages on the UI thread.
        const App::UnpackedProject unpacked = App::unpackProjectArchive(archive, target, &relay);
        relay.post([unpacked](TOnlineServicesDialog& dialog) {
            for (const std::string& entry : unpacked.entries)
                dialog.log("Extracted file: " + entry);
            if (!unpacked.extracted) {
                const std::string refused =
                    "The archive cannot be unpacked (" + unpacked.error + "): nothing was extracted.";
                dialog.log(refused);
                showWarning(refused);
            }
            const std::vector<std::string> problems = App::unpackProblemLines(unpacked);
            for (const std::string& line : problems)
                dialog.log(line);
            // Stored before the dialog can be accepted, because projectToOpen reads it after the
            // dialog has ended.
            dialog.foundProjectFile_ = unpacked.projectFile;
            // Comes before the message boxes and before accept, so that the dialog is not left
            // marked as busy when it closes.
            dialog.setIdle();
            if (!problems.empty()) {
                std::string text = std::to_string(problems.size()) +
                                   (problems.size() == 1 ? " entry" : " entries") +
                                   " of the archive could not be extracted; files of the same name in the "
                                   "target folder were left as they were:\n";
                for (const std::string& line : problems)
                    text += "\n" + line;
                showWarning(text);
            }
            // The box is read when the work is done, so it can still be ticked or cleared during
            // unpacking, unlike the automatic upload, which is fixed at the start.
            if (dialog.AutoOpen->isChecked()) {
                if (!unpacked.projectFile.empty()) {
                    dialog.log("Opening project file:\n    " + unpacked.projectFile);
                    dialog.log("");
                    // This only ends the dialog. The project is opened by the code that ran it,
                    // after asking projectToOpen; the return keeps the closing log line from
                    // following.
                    dialog.accept();
                    return;
                }
                showWarning("Unable to find project file from contents of zip, project will not be opened.");
            }
            dialog.log("");
        });
    }).detach();
}

}  // namespace Gui
