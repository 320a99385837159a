#pragma once

// The program's main window and the view of Gui::MainFormController: the
// run and report buttons, Auto refresh and the edit-mode switch, the docked
// project setup frame, the status bars and the menus; it owns the plot and
// log windows. Commands forward to the controller. Closing it ends the
// event loop and the program.

#include "gui/common/HelpMenuMediator.h"
#include "gui/common/LogView.h"
#include "gui/common/RecentMenuMediator.h"
#include "gui/main/MainFormView.h"
#include "gui/plot/PlotImageFormObserver.h"
#include "gui/setup/ProjectSetupFrameObserver.h"

#include <QMainWindow>

#include <memory>
#include <string>
#include <vector>

class QAction;
class QCheckBox;
class QCloseEvent;
class QMenu;
class QProgressBar;
class QPushButton;
class QStatusBar;
class QTimer;
class QToolButton;

namespace Domain {
class MultiCRSSelectionEPSGParms;
}

namespace Gui {
class MainFormController;
enum class ChangeStep;
class StatusBarMediator;
class TPlotImageForm;
class TProjectSetupFrame;
class WinParmsMediator;
}  // namespace Gui

class TMainForm : public QMainWindow,
                  public Gui::MainFormView,
                  public Gui::RecentMenuMediator::Observer,
                  public Gui::HelpMenuMediator::Observer,
                  public Gui::PlotImageFormObserver,
                  public Gui::ProjectSetupFrameObserver,
                  public TLogViewObserver {
    Q_OBJECT

public:
    explicit TMainForm(QWidget* parent = nullptr);
    ~TMainForm() override;

    Gui::MainFormController* controller() const { return controller_.get(); }
    Gui::TPlotImageForm* plotWindow() const { return plotWindow_; }
    TLogView* logWindow() const { return logWindow_; }
    Gui::StatusBarMediator* statusPanels() const { return statusPanels_.get(); }
    Gui::StatusBarMediator* gridUnitsPanel() const { return gridUnitsPanel_.get(); }
    Gui::TProjectSetupFrame* setupFrame() const { return setupFrame_; }
    Gui::RecentMenuMediator* recentMenu() const { return recentMenu_.get(); }
    bool started() const { return started_; }
    // The command-line parameters start-up uses (the program's own by
    // default).
    void setStartupArguments(std::vector<std::string> arguments) { arguments_ = std::move(arguments); }

    // Gui::MainFormView
    void projectLoaded() override;
    void geodeticsChanged() override;
    void processStarted() override;
    void processFinished() override;
    bool askProjectFileName(std::string& path) override;
    void userChanged() override;
    bool hasUnsavedGeodeticEdits() override;
    void showPlotMessage(const std::string& text) override;

    // Gui::RecentMenuMediator::Observer
    bool openRecent(const std::string& path) override;
    // Gui::HelpMenuMediator::Observer
    void showOnlineServices() override;
    void showAbout() override;
    void checkForUpdates() override;

    // Gui::PlotImageFormObserver
    void segmentDirectionsDefined() override;
    void lineDirectionDefined() override;
    void plotWindowClosed() override;
    void plotEdited() override;
    void nodesEdited() override;
    void linesEdited() override;
    void lastEditUndone() override;
    void plotOptionsChanged() override;
    void graphicsFileMessages(const std::vector<std::string>& messages) override;

    // Gui::ProjectSetupFrameObserver
    void beginLineDirectionDefinition() override;
    void endLineDirectionDefinition() override;
    void beginSegmentDirectionDefinition() override;
    void endSegmentDirectionDefinition() override;
    void projectChanged(int kind) override;
    void projectChanged(int kind, Gui::ChangeStep step);
    Gui::ChangeStep plotEditStep();

    // TLogViewObserver
    void logViewClosed() override;

    void updateStatus();
    void showUserState();
    void showRunning();
    void showIdle();
    void setEditModeSwitch(bool readWrite);
    void runPreplot(bool autorun);
    void rebuildVersionMenus();
    bool askNewProjectName(std::string& name, std::string& folder, const std::string& title = "New Marvolen Project");
    // The run button's picture: 0 up to date, 6 a run is needed or going.
    int runButtonImage() const { return runButtonImage_; }
    // The start-up step of the one-shot timer.
    void StartupTimerTimer();

    // Commands (the menu and button handlers).
    void RunButtonClick();
    void OpenOutputFolderButtonClick();
    void OpenPDFReportButtonClick();
    void OpenTextReportButtonClick();
    void EditFileButtonClick();
    void SaveFileButtonClick();
    void AutorunClick();
    void ProjectEditModeSelectionStateChanged(bool readWrite);
    void MainMenuFilePrinterSetupClick();
    void MainMenuFileExitClick();
    void MainMenuProjectNewClick();
    void MainMenuProjectOpenClick();
    void MainMenuProjectSaveClick();
    void MainMenuProjectSaveAsClick();
    void MainMenuProjectDeleteClick();
    void MainMenuViewPlotClick();
    void MainMenuViewLogClick();
    void MainMenuToolsImportP6FileClick();
    void MainMenuToolsImportKestineProjectClick();

    QWidget* MainPanel = nullptr;
    QWidget* ButtonsPanel = nullptr;
    QToolButton* RunButton = nullptr;
    QToolButton* OpenOutputFolderButton = nullptr;
    QToolButton* OpenPDFReportButton = nullptr;
    QToolButton* OpenTextReportButton = nullptr;
    QToolButton* EditFileButton = nullptr;
    QToolButton* SaveFileButton = nullptr;
    QCheckBox* Autorun = nullptr;
    QPushButton* ProjectEditModeSelection = nullptr;
    QWidget* ProjectSetupPanel = nullptr;
    QProgressBar* ProgressMarquee = nullptr;
    QStatusBar* StatusBar = nullptr;
    QStatusBar* GridUnitsStatusBar = nullptr;
    QTimer* StartupTimer = nullptr;

    QMenu* MainMenuFileMenu = nullptr;
    QMenu* MainMenuProjectMenu = nullptr;
    QMenu* MainMenuProjectRecent = nullptr;
    QMenu* MainMenuVersionMenu = nullptr;
    QMenu* MainMenuVersionOpenVersion = nullptr;
    QMenu* MainMenuVersionDeleteVersion = nullptr;
    QMenu* MainMenuUserMenu = nullptr;
    QMenu* MainMenuViewMenu = nullptr;
    QMenu* MainMenuToolsMenu = nullptr;
    QMenu* MainMenuHelpMenu = nullptr;
    QAction* MainMenuFileExit = nullptr;
    QAction* MainMenuProjectNew = nullptr;
    QAction* MainMenuProjectOpen = nullptr;
    QAction* MainMenuProjectSave = nullptr;
    QAction* MainMenuProjectSaveAs = nullptr;
    QAction* MainMenuProjectDelete = nullptr;
    QAction* MainMenuVersionNewVersion = nullptr;
    QAction* MainMenuViewPlot = nullptr;
    QAction* MainMenuViewLog = nullptr;
    QAction* MainMenuToolsImportP6File = nullptr;
    QAction* MainMenuToolsImportKestineProject = nullptr;
    QAction* MainMenuToolsCoordinateConversions = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void buildMenus();
    // A first start (no stored placement of the plot or log window): the
    // plot beside the main window, the log below it, all in view.
    void placeCompanionsWithoutPlacement();
    void loadSetupFrame();
    QAction* addCommand(QMenu* menu, const char* name, const char* caption, void (TMainForm::*handler)());
    QAction* addControllerCommand(QMenu* menu, const char* name, const char* caption,
                                  void (Gui::MainFormController::*operation)());
    bool closeQuery();

    bool started_ = false;
    bool undoingEdit_ = false;  // the next plot edit report is an undo
    int runButtonImage_ = 6;
    std::vector<std::string> arguments_;
    std::unique_ptr<Gui::MainFormController> controller_;
    Gui::TProjectSetupFrame* setupFrame_ = nullptr;
    Gui::TPlotImageForm* plotWindow_ = nullptr;
    TLogView* logWindow_ = nullptr;
    std::unique_ptr<Gui::RecentMenuMediator> recentMenu_;
    std::unique_ptr<Gui::HelpMenuMediator> helpMenu_;
    std::unique_ptr<Gui::WinParmsMediator> mainPlacement_;
    std::unique_ptr<Gui::WinParmsMediator> logPlacement_;
    std::unique_ptr<Gui::StatusBarMediator> statusPanels_;
    std::unique_ptr<Gui::StatusBarMediator> gridUnitsPanel_;
};

// The main window while it exists, else null.
extern TMainForm* MainForm;
