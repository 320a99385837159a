#pragma once

// The modal "Options" dialog: the application options of the shared
// settings frame, the master projects and templates folders, multi-user
// mode with its database folder, and the shell services' settings (the
// file-exchange account, the support e-mail address, the update web site).
// OK checks the folders in a fixed order and stays open when one fails.

#include "shellservices/FileTransfer.h"
#include "project/MarvolenSettings.h"

#include <QDialog>

#include <memory>
#include <string>

class QCheckBox;
class QComboBox;
class QFileDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace Gui {

class TApplicationSettingsFrame;
class WinParmsMediator;

class TSettingsForm : public QDialog {
    Q_OBJECT

public:
    // maySwitchOffMultiuser: no multi-user project is open. settingsPath:
    // the file of the service settings (empty: the application settings
    // file).
    TSettingsForm(QWidget* owner, bool maySwitchOffMultiuser, const MarvolenSettings& settings,
                  const std::string& settingsPath = {});
    ~TSettingsForm() override;

    bool accepted() const { return accepted_; }
    // The dialog's values into the record.
    void readInto(MarvolenSettings& settings) const;
    // The account of kind 1, the support e-mail and the update web site
    // into the settings file.
    void storeServiceSettings() const;

    void BrowseMasterProjectDirButtonClick();
    void BrowseTemplatesDirButtonClick();
    void BrowseMultiuserDBDirButtonClick();
    void MultiuserModeClick();
    void OKBtnClick();
    void CancelBtnClick();
    // The checks of OK, in order; every failing one is shown. False when one
    // failed.
    bool FormCloseQuery();

    QWidget* ApplicationSettingsPanel = nullptr;
    TApplicationSettingsFrame* settingsFrame = nullptr;
    QGroupBox* ProjectSettingsGroupBox = nullptr;
    QLineEdit* MasterProjectDir = nullptr;
    QPushButton* BrowseMasterProjectDirButton = nullptr;
    QLineEdit* TemplatesDir = nullptr;
    QPushButton* BrowseTemplatesDirButton = nullptr;
    QGroupBox* MultiuserSettingsGroupBox = nullptr;
    QCheckBox* MultiuserMode = nullptr;
    QLabel* MultiuserDBDirLabel = nullptr;
    QLineEdit* MultiuserDBDir = nullptr;
    QPushButton* BrowseMultiuserDBDirButton = nullptr;
    QGroupBox* ServicesGroupBox = nullptr;
    QComboBox* ServerProtocol = nullptr;
    QLineEdit* ServerHost = nullptr;
    QSpinBox* ServerPort = nullptr;
    QLineEdit* ServerUser = nullptr;
    QLineEdit* ServerHostKey = nullptr;
    QLineEdit* SupportEmail = nullptr;
    QLineEdit* UpdateWebSite = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QFileDialog* FileOpenDialog = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    // The first show grows the dialog to its groups as laid out for the
    // screen, as far as the screen allows.
    void showEvent(QShowEvent* event) override;

private:
    bool shownOnce_ = false;
    void updateMultiuserControls();
    void browseFolder(QLineEdit* edit, const char* title);

    bool initialising_ = true;
    bool maySwitchOffMultiuser_;
    bool accepted_ = false;
    bool closingWithOK_ = false;
    bool useAppDataPathAtOpening_ = false;
    std::string settingsPath_;
    App::FTPConnectionDetails account_;
    std::unique_ptr<WinParmsMediator> placement_;
};

}  // namespace Gui
