/*
 * Builds the application's main window and ties together the controller, the setup pages, the plot
 * window and the log window. Commands from the tool bar and menus go to the controller, and the
 * results come back through callbacks such as projectLoaded, processStarted and processFinished,
 * which refresh the pages and the plot. The setup pages hold edits of their own, so they are
 * written to the project before a save, a run or a close reads it. updateStatus derives the
 * captions, icons and enabled states afresh from the controller, and nearly every command ends
 * with it. Construction order matters: controls and menus come first, then the helpers that wrap
 * them, then the companion windows.
 */
#include "gui/main/MainForm.h"

#include "foundation/AppInfo.h"
#include "foundation/IniSettings.h"
#include "foundation/Logger.h"
#include "foundation/PathUtils.h"
#include "geodesy/moduledata/MultiCRSSelectionEPSGParms.h"
#include "gui/common/FileDialogs.h"
#include "gui/common/FormPlacement.h"
#include "gui/common/InputDialogs.h"
#include "gui/common/LogViewLogStream.h"
#include "gui/common/MessageDialogs.h"
#include "gui/common/ModalRunner.h"
#include "gui/common/StatusBarMediator.h"
#include "gui/common/WinParmsMediator.h"
#include "gui/common/WindowFit.h"
#include "gui/main/MainFormController.h"
#include "gui/main/WindowLayout.h"
#include "gui/plot/PlotImageForm.h"
#include "gui/setup/ProjectSetupFrame.h"
#include "commondata/CommonModuleData.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QMenu>
#include <QMenuBar>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

// Points at the first form constructed. The constructor fills it only while it is null, and the
// destructor clears it only if it still points at the form being destroyed, so a second form would
// not disturb it.
TMainForm* MainForm = nullptr;

namespace {


// The two faces of the edit-mode switch: border and the fill and mirror
// colours of each face (platform colours, blue-green-red).
QString editModeStyle()
{
    // The numbers carry blue in the high byte. For example 10921727 is hex a6a6ff, which reads as
    // blue a6, green a6 and red ff, so name() gives "#ffa6a6" for the style sheet.
    auto rgb = [](unsigned colour) { return Gui::toQColor(colour).name(); };
    // Colours 1 to 4 paint the unchecked face, Read Only, and 5 to 8 the checked one, Read Write.
    // The stops at 0.5 and 0.51 lie almost on each other, so the gradient breaks sharply halfway
    // down and the lower half looks like a reflection.
    return QStringLiteral(
               "QPushButton#ProjectEditModeSelection { border: 2px solid red; border-radius: 4px; padding: 4px 10px;"
               " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %1, stop:0.5 %2, stop:0.51 %3,"
               " stop:1 %4); }"
               "QPushButton#ProjectEditModeSelection:checked { border: 2px solid lime;"
               " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %5, stop:0.5 %6, stop:0.51 %7,"
               " stop:1 %8); }")
        .arg(rgb(10921727), rgb(5987327), rgb(395007), rgb(6447871), rgb(12648360), rgb(8257405), rgb(65280),
             rgb(8978312));
}

// Also the coordinate space of folderIcon: its points are written for a 32 by 32 pixmap and do not
// scale if this value changes.
constexpr int kToolIconSize = 32;

// The smallest window that still shows the tool bar, both rows of setup
// tabs, a few rows of a page and the status bar whole: it fits an 800 by
// 600 work area with its frame.
constexpr QSize kMinimumClientSize(640, 420);

// A folder drawn at the tool bar's size: the style's own comes at 16 px
// only, and would stand small and flat among the others.
QIcon folderIcon()
{
    QPixmap pixmap(kToolIconSize, kToolIconSize);
    // A new pixmap has undefined content, so it is cleared before anything is painted on it.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor outline(0x2f, 0x5f, 0x9e);
    painter.setPen(QPen(outline, 1.5));
    painter.setBrush(QColor(0x6f, 0x9f, 0xdc));
    // The back of the folder, with its tab at the upper left. It is drawn first because the
    // lighter front flap has to cover its lower part.
    QPainterPath back;
    back.moveTo(3, 8);
    back.lineTo(12, 8);
    back.lineTo(15, 11);
    back.lineTo(28, 11);
    back.lineTo(28, 26);
    back.lineTo(3, 26);
    back.closeSubpath();
    painter.drawPath(back);
    painter.setBrush(QColor(0x9c, 0xc2, 0xee));
    painter.drawPolygon(QPolygonF({QPointF(3, 26), QPointF(7, 15), QPointF(31, 15), QPointF(28, 26)}));
    return QIcon(pixmap);
}

// Makes one flat tool bar button with the style's own icon. The button belongs to the given
// parent, and the caller still has to add it to a layout and connect it.
QToolButton* toolButton(QWidget* parent, const char* name, const char* hint, QStyle::StandardPixmap icon)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(QString::fromLatin1(hint));
    const QIcon standard = parent->style()->standardIcon(icon);
    // actualSize reports what the icon can really deliver, at most the size asked for. A style
    // with only a 16 px version answers 16, which is below 32 and counts as small. Only the
    // open-folder icon has a drawn replacement; other small icons are used as they are.
    const bool small = standard.actualSize(QSize(kToolIconSize, kToolIconSize)).width() < kToolIconSize;
    button->setIcon(small && icon == QStyle::SP_DirOpenIcon ? folderIcon() : standard);
    button->setIconSize(QSize(kToolIconSize, kToolIconSize));
    button->setAutoRaise(true);
    return button;
}

// Returns the command line without its first entry, the program itself, so an empty result means
// the program was started without arguments. The constructor keeps the list and StartupTimerTimer
// hands it to the controller.
std::vector<std::string> programArguments()
{
    std::vector<std::string> arguments;
    const QStringList list = QCoreApplication::arguments();
    for (int i = 1; i < list.size(); ++i)
        arguments.push_back(list[i].toStdString());
    return arguments;
}

}  // namespace

// Only builds and places the windows. Start-up work that needs the arguments is left to
// StartupTimerTimer, which runs once the window is shown and the event loop is turning.
TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent), arguments_(programArguments())
{
    setObjectName(QStringLiteral("MainForm"));
    if (MainForm == nullptr)
        MainForm = this;
    if (Gui::mainForm() == nullptr)
        Gui::setMainForm(this);

    // Created before the controls because the settings and the model used further down are reached
    // through it. It keeps working against this form as its view, so callbacks that touch the
    // setup frame or the plot window rely on those having been built.
    controller_ = std::make_unique<Gui::MainFormController>(this, this);
    resize(880, 741);
    Gui::placeInWorkArea(this, 0, 0);
    setWindowTitle(QString::fromStdString(Utils::applicationTitle("")));
    mainPlacement_ = std::make_unique<Gui::WinParmsMediator>(this, "Main", "");

    buildControls();
    buildMenus();
    // The designed size is the first start's, not a minimum: on a small
    // screen the window goes down to what its bars and tab rows need, and
    // the setup pages scroll.
    setMinimumSize(kMinimumClientSize.expandedTo(minimumSizeHint()));

    Gui::MainFormController& c = *controller_;
    MarvolenSettings& settings = c.settings();
    // The status bar mediators wrap widgets made in buildControls, so they cannot be created
    // earlier. Panel 1 is the one showUserState uses for the user name.
    statusPanels_ = std::make_unique<Gui::StatusBarMediator>(StatusBar, 2);
    statusPanels_->setPanelWidth(0, 400);
    statusPanels_->setPanelWidth(1, 300);
    gridUnitsPanel_ = std::make_unique<Gui::StatusBarMediator>(GridUnitsStatusBar, 1);
    gridUnitsPanel_->setPanelColour(0, 16711680);
    // The panels give way to a narrow window instead of widening it.
    statusPanels_->letPanelsShrink();

    // Needs the Recent submenu from buildMenus. The destructor copies the list back into the
    // settings, so it survives to the next start.
    recentMenu_ = std::make_unique<Gui::RecentMenuMediator>(MainMenuProjectRecent, this, 10);
    recentMenu_->setFiles(settings.RecentProjects);

    // The frame scrolls when the window is lower than the frame.
    auto* scroll = new QScrollArea(ProjectSetupPanel);
    scroll->setObjectName(QStringLiteral("ProjectSetupScroll"));
    // Lets the frame grow with the panel when there is room; scroll bars appear only when the
    // panel is smaller than the frame's minimum.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    Gui::fillPanel(ProjectSetupPanel, scroll);
    setupFrame_ = new Gui::TProjectSetupFrame(this, this, settings.databasesPath, c.model(), scroll);
    scroll->setWidget(setupFrame_);
    // The pages stay hidden until startUp has finished, when StartupTimerTimer shows them.
    setupFrame_->hide();

    plotWindow_ = new Gui::TPlotImageForm(this, this, settings.plotOptions, c.model(), App::settingsFilePath());

    logWindow_ = new TLogView(this);
    logWindow_->setObjectName(QStringLiteral("LogView"));
    // The observer link lets the log report its own closing, which takes the tick off the View
    // menu. The destructor undoes this link.
    logWindow_->addObserver(this);
    logWindow_->setWindowTitle(QStringLiteral("Log"));
    logWindow_->resize(700, 400);
    // Save As writes a copy of the log, starting in the project's reports.
    logWindow_->setSavesCopies(true);
    // Asked at the time of saving rather than now, so the folder follows whichever project is open
    // then. With no project open the answer is an empty string.
    logWindow_->setSaveFolderSource([this] {
        const MarvolenProject& project = controller_->project();
        return project.project_file_path.empty() ? std::string() : project.reportsFolder();
    });
    logPlacement_ = std::make_unique<Gui::WinParmsMediator>(logWindow_, "Log", "");
    logPlacement_->restore();
    // The log window must exist by now because the logger writes into it. The destructor relies on
    // the reverse order and releases the controller while the window is still there.
    c.setLogger(App::newLogViewLogger(logWindow_, true));
    // Where the main window will be, so that the others open beside it.
    mainPlacement_->restore();
    placeCompanionsWithoutPlacement();

    // Shown after the placements are settled, so a window does not appear in one spot and then
    // jump. Setting the tick from code does not emit triggered, so the menu handler does not run
    // and the window has to be shown here explicitly.
    if (settings.LogShowing) {
        logWindow_->show();
        MainMenuViewLog->setChecked(true);
    }
    if (settings.PlotShowing) {
        plotWindow_->show();
        MainMenuViewPlot->setChecked(true);
    }
    // Puts the run button, its hint and the progress bar into the idle state. It also calls the
    // plot window, so it has to come after that window is created.
    showIdle();
}

// Collects the view state into the settings first and releases the controller next, because the
// controller writes those settings as it goes. The helpers follow, while the widgets they wrap
// still exist: Qt deletes the child widgets in the base class destructor, after this body.
TMainForm::~TMainForm()
{
    Gui::MainFormController& c = *controller_;
    MarvolenSettings& settings = c.settings();
    // The menu ticks are read instead of the windows' visibility, because closeEvent has already
    // hidden both windows by the time the form is destroyed.
    settings.PlotShowing = MainMenuViewPlot->isChecked();
    settings.LogShowing = MainMenuViewLog->isChecked();
    if (recentMenu_)
        settings.RecentProjects = recentMenu_->files();
    if (plotWindow_)
        settings.plotOptions = plotWindow_->plotOptions();
    // The controller closes the project, records it and writes the settings;
    // the windows it logs to still exist.
    controller_.reset();
    statusPanels_.reset();
    gridUnitsPanel_.reset();
    logPlacement_.reset();
    mainPlacement_.reset();
    helpMenu_.reset();
    recentMenu_.reset();
    // The log window is a child and outlives this body for a moment. Without this it could still
    // notify a form whose own part is already destroyed.
    if (logWindow_)
        logWindow_->removeObserver(this);
    if (MainForm == this)
        MainForm = nullptr;
    if (Gui::mainForm() == this)
        Gui::setMainForm(nullptr);
}

// Arranges the plot and the log beside the main window on a first start. A companion with a stored
// placement is left where it was, so either one, both or neither may be moved. It must run after
// the main window's own placement is restored, since the layout is computed around that.
void TMainForm::placeCompanionsWithoutPlacement()
{
    const bool plotStored = plotWindow_->hasStoredPlacement();
    const bool logStored = logPlacement_->isStored();
    if (plotStored && logStored)
        return;
    const QScreen* screen = Gui::screenForWindow(this);
    if (screen == nullptr)
        return;
    // The window system may not have framed the window yet, in which case the margins are all zero
    // and assumed ones stand in. With zero margins the outer rectangles would come out too small
    // and the frames would overlap.
    QMargins frame = Gui::windowFrameMargins(this);
    if (frame.isNull())
        frame = Gui::assumedFrameMargins();
    // Before it is framed, a window restored from the settings has its own
    // area placed; one placed in the work area, its frame's corner.
    QRect mainFrame = frameGeometry();
    // With margins of 8 left, 31 top, 8 right and 8 bottom, an 880 by 741 window becomes 896 by
    // 780. If it was restored to an area at (100, 100), its frame starts at (92, 69); if it was
    // placed at (0, 0), the frame itself starts at (0, 0).
    if (mainFrame == geometry())
        mainFrame = mainPlacement_->isStored() ? geometry().marginsAdded(frame) : QRect(pos(), size().grownBy(frame));
    // An outer width, so the side margins are added to the larger of 600 and what the plot's
    // controls need. A hint of 520 with margins of 8 and 8 gives 600 + 16 = 616.
    const int minimumPlotWidth = std::max(600, plotWindow_->minimumSizeHint().width()) + frame.left() + frame.right();
    const Gui::CompanionLayout layout =
        Gui::companionLayout(screen->availableGeometry(), mainFrame, plotWindow_->size().grownBy(frame),
                             logWindow_->size().grownBy(frame), minimumPlotWidth, 180);
    // move() places the frame, resize() sizes the window's own area.
    const auto place = [&frame](QWidget* window, const QRect& outer) {
        window->resize(outer.size().shrunkBy(frame));
        window->move(outer.topLeft());
    };
    if (!plotStored)
        place(plotWindow_, layout.plot);
    if (!logStored)
        place(logWindow_, layout.log);
}

// Creates the fixed layout from top to bottom: buttons, setup panel, progress bar and status line.
// It connects the signals at the end, once the senders all exist. The widgets have Qt parents, so
// the form deletes them without further code.
void TMainForm::buildControls()
{
    MainPanel = new QWidget(this);
    MainPanel->setObjectName(QStringLiteral("MainPanel"));
    setCentralWidget(MainPanel);
    auto* layout = new QVBoxLayout(MainPanel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    ButtonsPanel = new QWidget(MainPanel);
    ButtonsPanel->setObjectName(QStringLiteral("ButtonsPanel"));
    ButtonsPanel->setFixedHeight(51);
    auto* buttons = new QHBoxLayout(ButtonsPanel);
    buttons->setContentsMargins(4, 2, 4, 2);
    RunButton = toolButton(ButtonsPanel, "RunButton", "Run", QStyle::SP_MediaPlay);
    // Checkable so that it can stay pressed while a run is active. A click flips the state by
    // itself, which RunButtonClick corrects afterwards.
    RunButton->setCheckable(true);
    RunButton->setFixedSize(58, 41);
    OpenOutputFolderButton = toolButton(ButtonsPanel, "OpenOutputFolderButton", "Output Folder", QStyle::SP_DirOpenIcon);
    OpenPDFReportButton = toolButton(ButtonsPanel, "OpenPDFReportButton", "PDF Report", QStyle::SP_FileDialogDetailedView);
    OpenTextReportButton =
        toolButton(ButtonsPanel, "OpenTextReportButton", "Text Report", QStyle::SP_FileDialogContentsView);
    EditFileButton = toolButton(ButtonsPanel, "EditFileButton", "Edit File", QStyle::SP_FileIcon);
    SaveFileButton = toolButton(ButtonsPanel, "SaveFileButton", "Save File", QStyle::SP_DialogSaveButton);
    for (QToolButton* b : {RunButton, OpenOutputFolderButton, OpenPDFReportButton, OpenTextReportButton})
        buttons->addWidget(b);
    buttons->addSpacing(12);
    buttons->addWidget(EditFileButton);
    buttons->addWidget(SaveFileButton);
    buttons->addStretch();
    Autorun = new QCheckBox(QStringLiteral("Auto refresh"), ButtonsPanel);
    Autorun->setObjectName(QStringLiteral("Autorun"));
    ProjectEditModeSelection = new QPushButton(QStringLiteral("Read Only"), ButtonsPanel);
    // The style sheet selects the button by this object name. If the two differ, the red and green
    // faces are not applied.
    ProjectEditModeSelection->setObjectName(QStringLiteral("ProjectEditModeSelection"));
    ProjectEditModeSelection->setCheckable(true);
    // Clicking the switch leaves the keyboard focus in the field being edited.
    ProjectEditModeSelection->setFocusPolicy(Qt::NoFocus);
    ProjectEditModeSelection->setStyleSheet(editModeStyle());
    ProjectEditModeSelection->setMinimumWidth(90);
    // Hidden until showUserState finds a multiuser project.
    ProjectEditModeSelection->hide();
    buttons->addWidget(Autorun);
    buttons->addWidget(ProjectEditModeSelection);
    layout->addWidget(ButtonsPanel);

    ProjectSetupPanel = new QWidget(MainPanel);
    ProjectSetupPanel->setObjectName(QStringLiteral("ProjectSetupPanel"));
    // The only row with a stretch factor, so it takes the spare height while the rows around it
    // keep their fixed heights.
    layout->addWidget(ProjectSetupPanel, 1);
    ProgressMarquee = new QProgressBar(MainPanel);
    ProgressMarquee->setObjectName(QStringLiteral("ProgressMarquee"));
    ProgressMarquee->setFixedHeight(17);
    // An equal minimum and maximum of 0 makes Qt show a moving busy bar instead of a percentage,
    // since the length of a run is not known here. showRunning and showIdle only show and hide it.
    ProgressMarquee->setRange(0, 0);
    ProgressMarquee->setTextVisible(false);
    layout->addWidget(ProgressMarquee);

    // Two status bars share one line: the main one stretches and the grid units keep 200 px. They
    // sit in a panel of their own because a QMainWindow manages just one status bar.
    auto* statusPanel = new QWidget(MainPanel);
    statusPanel->setObjectName(QStringLiteral("StatusBarPanel"));
    statusPanel->setFixedHeight(22);
    auto* statusLayout = new QHBoxLayout(statusPanel);
    statusLayout->setContentsMargins(0, 0, 0, 0);
    statusLayout->setSpacing(0);
    StatusBar = new QStatusBar(statusPanel);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    StatusBar->setSizeGripEnabled(false);
    GridUnitsStatusBar = new QStatusBar(statusPanel);
    GridUnitsStatusBar->setObjectName(QStringLiteral("GridUnitsStatusBar"));
    GridUnitsStatusBar->setFixedWidth(200);
    statusLayout->addWidget(StatusBar, 1);
    statusLayout->addWidget(GridUnitsStatusBar);
    layout->addWidget(statusPanel);

    StartupTimer = new QTimer(this);
    StartupTimer->setObjectName(QStringLiteral("StartupTimer"));
    StartupTimer->setSingleShot(true);
    // A zero interval fires as soon as the event loop is free, which lets the window appear before
    // the start-up work begins.
    StartupTimer->setInterval(0);

    connect(RunButton, &QToolButton::clicked, this, [this] { RunButtonClick(); });
    connect(OpenOutputFolderButton, &QToolButton::clicked, this, [this] { OpenOutputFolderButtonClick(); });
    connect(OpenPDFReportButton, &QToolButton::clicked, this, [this] { OpenPDFReportButtonClick(); });
    connect(OpenTextReportButton, &QToolButton::clicked, this, [this] { OpenTextReportButtonClick(); });
    connect(EditFileButton, &QToolButton::clicked, this, [this] { EditFileButtonClick(); });
    connect(SaveFileButton, &QToolButton::clicked, this, [this] { SaveFileButtonClick(); });
    // clicked is emitted for the user's clicks only, not for setChecked. updateStatus can
    // therefore set the box from the project without AutorunClick writing the value back.
    connect(Autorun, &QCheckBox::clicked, this, [this] { AutorunClick(); });
    connect(ProjectEditModeSelection, &QPushButton::clicked, this,
            [this](bool checked) { ProjectEditModeSelectionStateChanged(checked); });
    connect(StartupTimer, &QTimer::timeout, this, [this] { StartupTimerTimer(); });
}

// Adds a menu entry that calls a method of this form. A null handler leaves the entry unconnected,
// which is how addControllerCommand gets a bare action to connect itself.
QAction* TMainForm::addCommand(QMenu* menu, const char* name, const char* caption, void (TMainForm::*handler)())
{
    QAction* action = menu->addAction(QString::fromLatin1(caption));
    action->setObjectName(QString::fromLatin1(name));
    if (handler != nullptr)
        connect(action, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
    return action;
}

// Adds an entry that goes straight to a controller operation and then refreshes the status, so the
// operation needs no handler in this form. The controller is looked up when the entry is chosen,
// not when the menu is built.
QAction* TMainForm::addControllerCommand(QMenu* menu, const char* name, const char* caption,
                                         void (Gui::MainFormController::*operation)())
{
    QAction* action = addCommand(menu, name, caption, nullptr);
    connect(action, &QAction::triggered, this, [this, operation] {
        ((*controller_).*operation)();
        updateStatus();
    });
    return action;
}

void TMainForm::buildMenus()
{
    menuBar()->setObjectName(QStringLiteral("MainMenu"));
    auto addMenu = [this](const char* name, const char* caption) {
        QMenu* menu = menuBar()->addMenu(QString::fromLatin1(caption));
        menu->setObjectName(QString::fromLatin1(name));
        // Qt menus do not show the tool tips of their actions unless told to.
        menu->setToolTipsVisible(true);
        return menu;
    };
    using C = Gui::MainFormController;
    MainMenuFileMenu = addMenu("MainMenuFileMenu", "File");
    addCommand(MainMenuFileMenu, "MainMenuFilePrinterSetup", "Printer Setup", &TMainForm::MainMenuFilePrinterSetupClick);
    MainMenuFileExit = addCommand(MainMenuFileMenu, "MainMenuFileExit", "Exit", &TMainForm::MainMenuFileExitClick);

    MainMenuProjectMenu = addMenu("MainMenuProjectMenu", "Project");
    QMenu* p = MainMenuProjectMenu;
    MainMenuProjectNew = addCommand(p, "MainMenuProjectNew", "New", &TMainForm::MainMenuProjectNewClick);
    MainMenuProjectOpen = addCommand(p, "MainMenuProjectOpen", "Open", &TMainForm::MainMenuProjectOpenClick);
    MainMenuProjectSave = addCommand(p, "MainMenuProjectSave", "Save", &TMainForm::MainMenuProjectSaveClick);
    MainMenuProjectSaveAs = addCommand(p, "MainMenuProjectSaveAs", "Save As", &TMainForm::MainMenuProjectSaveAsClick);
    // Left empty here: the recent menu mediator fills it, and the constructor can create that only
    // after this submenu exists.
    MainMenuProjectRecent = p->addMenu(QStringLiteral("Recent"));
    MainMenuProjectRecent->setObjectName(QStringLiteral("MainMenuProjectRecent"));
    MainMenuProjectDelete = addCommand(p, "MainMenuProjectDelete", "Delete", &TMainForm::MainMenuProjectDeleteClick);
    p->addSeparator()->setObjectName(QStringLiteral("N1"));
    addControllerCommand(p, "MainMenuProjectOpenProjectFolder", "Open Project Folder", &C::openProjectFolder);
    addControllerCommand(p, "MainMenuProjectOpenInputFolder", "Open Input Folder", &C::openInputFolder);
    addControllerCommand(p, "MainMenuProjectOpenOutputFolder", "Open Output Folder", &C::openOutputFolder);
    addControllerCommand(p, "MainMenuProjectOpenReportsFolder", "Open Reports Folder", &C::openReportsFolder);
    p->addSeparator()->setObjectName(QStringLiteral("N2"));
    addControllerCommand(p, "MainMenuProjectOpenChangeLog", "Open Change Log", &C::showChangeLog);

    MainMenuVersionMenu = addMenu("MainMenuVersionMenu", "Version");
    // This submenu and Delete Version get their entries from rebuildVersionMenus, since they
    // depend on the open project.
    MainMenuVersionOpenVersion = MainMenuVersionMenu->addMenu(QStringLiteral("Open Version"));
    MainMenuVersionOpenVersion->setObjectName(QStringLiteral("MainMenuVersionOpenVersion"));
    MainMenuVersionNewVersion =
        addControllerCommand(MainMenuVersionMenu, "MainMenuVersionNewVersion", "New Version", &C::newVersion);
    MainMenuVersionDeleteVersion = MainMenuVersionMenu->addMenu(QStringLiteral("Delete Version"));
    MainMenuVersionDeleteVersion->setObjectName(QStringLiteral("MainMenuVersionDeleteVersion"));

    MainMenuUserMenu = addMenu("MainMenuUserMenu", "User");
    addControllerCommand(MainMenuUserMenu, "MainMenuUserChange", "Change", &C::changeUser);
    addControllerCommand(MainMenuUserMenu, "MainMenuUserManage", "Manage", &C::manageUsers);

    MainMenuViewMenu = addMenu("MainMenuViewMenu", "View");
    MainMenuViewPlot = addCommand(MainMenuViewMenu, "MainMenuViewPlot", "Plot", &TMainForm::MainMenuViewPlotClick);
    MainMenuViewPlot->setCheckable(true);
    MainMenuViewLog = addCommand(MainMenuViewMenu, "MainMenuViewLog", "Log", &TMainForm::MainMenuViewLogClick);
    MainMenuViewLog->setCheckable(true);

    MainMenuToolsMenu = addMenu("MainMenuToolsMenu", "Tools");
    addControllerCommand(MainMenuToolsMenu, "MainMenuToolsOptions", "Options", &C::showOptions);
    addControllerCommand(MainMenuToolsMenu, "MainMenuToolsOpenTemplateManager", "Manage Templates",
                         &C::manageTemplates);
    MainMenuToolsImportP6File = addCommand(MainMenuToolsMenu, "MainMenuToolsImportP6File", "Import P6 File",
                                           &TMainForm::MainMenuToolsImportP6FileClick);
    MainMenuToolsImportKestineProject =
        addCommand(MainMenuToolsMenu, "MainMenuToolsImportKestineProject", "Import Kestine Preplot Project",
                   &TMainForm::MainMenuToolsImportKestineProjectClick);
    MainMenuToolsCoordinateConversions = addControllerCommand(
        MainMenuToolsMenu, "MainMenuToolsCoordinateConversions", "Coordinate Conversions", &C::showCoordinateConversions);

    MainMenuHelpMenu = addMenu("MainMenuHelpMenu", "Help");
    Gui::HelpMenuOptions help;
    help.onlineServices = true;
    help.manual = true;
    help.crsManual = true;
    helpMenu_ = std::make_unique<Gui::HelpMenuMediator>("Marvolen", MainMenuHelpMenu, this, help);
}

// Start-up and closing ------------------------------------------------------------

void TMainForm::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // A window can receive several show events, for instance when it is hidden and shown again.
    // Start-up is triggered only while it has neither run nor been scheduled.
    if (!started_ && !StartupTimer->isActive()) {
        StartupTimer->start();
        // Shown before it, the plot and the log would open under the main
        // window, which may cover them whole on a small screen.
        QTimer::singleShot(0, this, [this] {
            for (QWidget* companion : {static_cast<QWidget*>(plotWindow_), static_cast<QWidget*>(logWindow_)})
                if (companion != nullptr && companion->isVisible())
                    companion->raise();
        });
    }
}

// Runs the start-up work once. started_ is set before startUp, because a dialog opened from there
// may run an event loop in which another show event arrives; by then the guard already holds.
void TMainForm::StartupTimerTimer()
{
    StartupTimer->stop();
    if (started_)
        return;
    started_ = true;
    controller_->startUp(arguments_);
    setupFrame_->show();
    updateStatus();
}

// Decides whether the program may close. A run in progress refuses without a message, and unsaved
// geodetic edits refuse with one. The remaining page edits and the plot's layer choices then go
// into the project before the controller is asked, so that its decision takes them into account.
bool TMainForm::closeQuery()
{
    if (controller_->isRunning())
        return false;
    if (setupFrame_ && hasUnsavedGeodeticEdits()) {
        Gui::showWarning("Please save your changes in the Geodetic tab before closing the project.");
        return false;
    }
    if (setupFrame_)
        setupFrame_->saveToProject();
    if (plotWindow_)
        plotWindow_->storeLayerVisibility(controller_->project().plot_layers);
    return controller_->queryCloseProject(true);
}

void TMainForm::closeEvent(QCloseEvent* event)
{
    // Ignoring the event is what keeps the window open; returning alone would not, as a close
    // event starts out accepted.
    if (!closeQuery()) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
    // The main window's close ends the program, whatever other windows are
    // still open.
    if (event->isAccepted()) {
        if (plotWindow_)
            plotWindow_->hide();
        if (logWindow_)
            logWindow_->hide();
        // Quits explicitly because Qt's own rule waits for the last visible window, and a dialog
        // or another window may still be showing.
        QCoreApplication::quit();
    }
}

// The view -----------------------------------------------------------------------

void TMainForm::loadSetupFrame() { setupFrame_->loadFromProject(); }

// The pages are loaded first: projectChanged copies the pages into the project, so they must not
// go on showing the previous project's values.
void TMainForm::projectLoaded()
{
    loadSetupFrame();
    // Added before updateStatus, which counts the recent files to decide whether the Recent
    // submenu is enabled.
    recentMenu_->add(controller_->project().project_file_path);
    updateStatus();
    plotWindow_->projectLoaded();
}

void TMainForm::geodeticsChanged() { setupFrame_->loadGeodetics(); }

void TMainForm::processStarted()
{
    showRunning();
    updateStatus();
}

// showIdle sets the plain "Run" hint and updateStatus may replace it with the one about unsaved
// settings, so the status refresh has to come last. The pages are reloaded because a run may have
// changed project values they show.
void TMainForm::processFinished()
{
    showIdle();
    loadSetupFrame();
    plotWindow_->refreshPlot(false, true);
    updateStatus();
}

// path serves both ways: it prefills the dialog and receives the choice. On cancel it keeps its
// old value and the result is false; an accepted but empty name also counts as no choice.
bool TMainForm::askProjectFileName(std::string& path)
{
    QFileDialog* dialog = Gui::newFileDialog(this);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    Gui::prepareOpenDialogFromPath(*dialog, path, controller_->project().inputFolder());
    const bool chosen = Gui::execModal(*dialog) == QDialog::Accepted;
    if (chosen)
        path = Gui::selectedFile(*dialog);
    // Deleted only after the chosen file has been read from it.
    delete dialog;
    return chosen && !path.empty();
}

void TMainForm::userChanged() { showUserState(); }

bool TMainForm::hasUnsavedGeodeticEdits() { return setupFrame_ && setupFrame_->hasUnsavedGeodeticEdits(); }

void TMainForm::showPlotMessage(const std::string& text)
{
    if (plotWindow_)
        plotWindow_->showMessage(text);
}

bool TMainForm::openRecent(const std::string& path)
{
    std::error_code ec;
    // The error code overload does not throw. Folders and paths that cannot be examined give false
    // as well, so they are treated like a missing file.
    if (!std::filesystem::is_regular_file(path, ec)) {
        // Moved or deleted since it was listed: said, and no longer offered.
        recentMenu_->remove(path);
        Gui::showWarning("The project file \"" + path + "\" was not found and was removed from the recent list.");
        return false;
    }
    const bool opened = controller_->openProject(path);
    updateStatus();
    return opened;
}

void TMainForm::showOnlineServices()
{
    controller_->showOnlineServices();
    updateStatus();
}

void TMainForm::showAbout() { controller_->showAbout(); }

void TMainForm::checkForUpdates() { controller_->checkForUpdates(); }

// Plot window and setup frame ----------------------------------------------------

void TMainForm::segmentDirectionsDefined()
{
    setupFrame_->segmentDirectionsDefined();
    projectChanged(1);
}

void TMainForm::lineDirectionDefined()
{
    setupFrame_->lineDirectionDefined();
    projectChanged(7);
}

// Changing the tick from code does not emit triggered, so this does not call back into
// MainMenuViewPlotClick.
void TMainForm::plotWindowClosed() { MainMenuViewPlot->setChecked(false); }

// Kind 4 makes projectChanged redraw the plot and, with Auto refresh ticked, start a run. The step
// tells the controller whether this was a fresh edit or an undo.
void TMainForm::plotEdited()
{
    setupFrame_->plotEdited();
    plotWindow_->setEditedFlag();
    updateStatus();
    projectChanged(4, plotEditStep());
}

void TMainForm::nodesEdited() {}

void TMainForm::linesEdited()
{
    updateStatus();
    projectChanged(5, plotEditStep());
}

// Only leaves a mark. The undo's actual change arrives through plotEdited or linesEdited, where
// plotEditStep reads the mark, so this call has to come before that one.
void TMainForm::lastEditUndone()
{
    undoingEdit_ = true;
}

Gui::ChangeStep TMainForm::plotEditStep()
{
    using Step = Gui::ChangeStep;
    // Reads the mark and clears it in one go, so one undo labels exactly one change. After
    // lastEditUndone the first call gives PlotUndo and the next one PlotEdit.
    return std::exchange(undoingEdit_, false) ? Step::PlotUndo : Step::PlotEdit;
}

void TMainForm::plotOptionsChanged() { controller_->settings().plotOptions = plotWindow_->plotOptions(); }

// The messages are dropped when there is no logger.
void TMainForm::graphicsFileMessages(const std::vector<std::string>& messages)
{
    if (Logger* logger = controller_->logger())
        for (const std::string& message : messages)
            logger->log(message, 0);
}

void TMainForm::beginLineDirectionDefinition()
{
    if (plotWindow_)
        plotWindow_->beginLineDirectionDefinition();
}

void TMainForm::endLineDirectionDefinition()
{
    if (plotWindow_)
        plotWindow_->endLineDirectionDefinition();
}

void TMainForm::beginSegmentDirectionDefinition()
{
    if (plotWindow_)
        plotWindow_->beginSegmentDirectionDefinition();
}

void TMainForm::endSegmentDirectionDefinition()
{
    if (plotWindow_)
        plotWindow_->endSegmentDirectionDefinition();
}

void TMainForm::logViewClosed() { MainMenuViewLog->setChecked(false); }

// The form without a step is for changes that are neither a plot edit nor its undo.
void TMainForm::projectChanged(int kind)
{
    projectChanged(kind, Gui::ChangeStep::Other);
}

// The common path for changes to the project: pages into the project, controller told, status
// refreshed, plot redrawn if the kind calls for it, then perhaps an automatic run. The save comes
// first so that the controller and the run see the new values.
void TMainForm::projectChanged(int kind, Gui::ChangeStep step)
{
    setupFrame_->saveToProject();
    controller_->projectChanged(kind, step);
    updateStatus();
    // Kinds not listed, such as 7 for a line direction, leave the plot as it is. That kind can
    // still start a run below, while kind 1 is the opposite case: it redraws but starts none.
    switch (kind) {
    case 1:
    case 4:
        plotWindow_->refreshPlot(false, true);
        break;
    case 3:
        plotWindow_->refreshPlot(true, true);
        break;
    case 5:
        plotWindow_->refreshPlot(false, false);
        break;
    default:
        break;
    }
    // Kinds 1, 6 and 8 do not start a run, nor does a change made during one. A plot edit, kind 4,
    // with the box ticked and nothing running goes on to runPreplot(true).
    if (kind != 1 && kind != 6 && kind != 8 && Autorun->isChecked() && !controller_->isRunning())
        runPreplot(true);
}

// Status ---------------------------------------------------------------------

void TMainForm::updateStatus()
{
    Gui::MainFormController& c = *controller_;
    const MarvolenProject& project = c.project();
    // An empty file path means that no project is open; the panels are then blanked so that the
    // last project's title does not linger.
    if (!project.project_file_path.empty()) {
        std::string title = "Project: " + project.versionTitle(false);
        if (project.isFinalVersion())
            title += " (FINAL)";
        statusPanels_->setMainText(title);
        gridUnitsPanel_->setPanelText(0, "Grid Units: " + c.model()->gridUnitName());
    } else {
        statusPanels_->setMainText("");
        gridUnitsPanel_->setPanelText(0, "");
    }
    showUserState();
    Autorun->setChecked(project.auto_refresh);

    // Other kinds of survey have no input file to edit here, so both buttons disappear. Their
    // hints are left alone in that case, since a hidden button does not show them.
    const bool fileButtons = project.is2D() || project.is3DOrSegmented() || project.isNodeSurvey();
    EditFileButton->setVisible(fileButtons);
    SaveFileButton->setVisible(fileButtons);
    SaveFileButton->setEnabled(c.model()->polygonsChanged() || c.model()->linesChanged());
    if (project.is2D()) {
        EditFileButton->setToolTip(QStringLiteral("Edit Line File"));
        SaveFileButton->setToolTip(QStringLiteral("Save Line File"));
    } else if (project.is3DOrSegmented()) {
        EditFileButton->setToolTip(QStringLiteral("Edit Poly File"));
        SaveFileButton->setToolTip(QStringLiteral("Save Poly File"));
    } else if (project.isNodeSurvey()) {
        EditFileButton->setToolTip(QStringLiteral("Edit Source Poly File"));
        SaveFileButton->setToolTip(QStringLiteral("Save Source Poly File"));
    }

    const bool running = c.isRunning();
    // The condition groups as (up to date and not running) ? 0 : 6. The tick icon therefore
    // appears only when idle with current results; during a run the play icon is shown even if the
    // results were up to date.
    runButtonImage_ = c.isUpToDate() && !running ? 0 : 6;
    RunButton->setIcon(style()->standardIcon(runButtonImage_ == 0 ? QStyle::SP_DialogApplyButton
                                                                  : QStyle::SP_MediaPlay));
    // Idle, the button's hint says why a run is due when the plot shows a
    // preplot of settings that were not saved.
    if (!running)
        RunButton->setToolTip(c.storedPreplotIsOfUnsavedSettings()
                                  ? QStringLiteral("Run\n") +
                                        QString::fromStdString(Gui::MainFormController::STORED_PREPLOT_UNSAVED)
                                  : QStringLiteral("Run"));
    rebuildVersionMenus();

    const bool writable = c.stateFlags().notReadOnly;
    for (QAction* a : {MainMenuProjectNew, MainMenuProjectOpen, MainMenuProjectSaveAs})
        a->setEnabled(!running);
    // A list with a single entry leaves the submenu disabled.
    MainMenuProjectRecent->setEnabled(!running && recentMenu_->files().size() > 1);
    // The menu's own action is its title in the menu bar, so this greys the whole menu instead of
    // its entries one by one.
    for (QMenu* m : {MainMenuVersionMenu, MainMenuUserMenu, MainMenuToolsMenu})
        m->menuAction()->setEnabled(!running);
    MainMenuProjectSave->setEnabled(writable);
    MainMenuVersionNewVersion->setEnabled(!running && writable);
    // Has the last word over rebuildVersionMenus, which looked only at the number of versions.
    // Here a run in progress or a read-only project disables deletion as well.
    MainMenuVersionDeleteVersion->setEnabled(!running && writable && c.versionList().size() >= 2);
}

// Two flags act separately: multiuser mode governs the user name and the User menu, while a
// multiuser project governs the edit switch. It is also called alone when just the user changes.
void TMainForm::showUserState()
{
    Gui::MainFormController& c = *controller_;
    const App::ProjectStateFlags flags = c.stateFlags();
    statusPanels_->setPanelText(1, flags.multiuserMode ? "User: " + c.settings().CurrentUser : "");
    ProjectEditModeSelection->setVisible(flags.multiuserProject);
    setEditModeSwitch(flags.editMode);
    MainMenuUserMenu->menuAction()->setVisible(flags.multiuserMode);
    setupFrame_->setMultiuserState(flags.multiuserMode, flags.processing, flags.readWriteIdle);
}

void TMainForm::setEditModeSwitch(bool readWrite)
{
    // setChecked emits toggled when the state changes. The blocker keeps a state shown by the
    // program from being taken for a request by the user.
    const QSignalBlocker block(ProjectEditModeSelection);
    ProjectEditModeSelection->setChecked(readWrite);
    ProjectEditModeSelection->setText(readWrite ? QStringLiteral("Read Write") : QStringLiteral("Read Only"));
}

// Counterpart of showIdle. The two must set the same items, or something from one state would
// remain visible in the other.
void TMainForm::showRunning()
{
    RunButton->setChecked(true);
    RunButton->setToolTip(QStringLiteral("Stop"));
    ProgressMarquee->show();
    plotWindow_->processStarted();
}

void TMainForm::showIdle()
{
    RunButton->setChecked(false);
    RunButton->setToolTip(QStringLiteral("Run"));
    ProgressMarquee->hide();
    plotWindow_->processFinished();
}

void TMainForm::rebuildVersionMenus()
{
    // Clearing deletes the old actions the menus own, together with their connections, so repeated
    // rebuilding does not pile up entries or handlers.
    MainMenuVersionOpenVersion->clear();
    MainMenuVersionDeleteVersion->clear();
    if (controller_->project().project_file_path.empty()) {
        MainMenuVersionDeleteVersion->setEnabled(false);
        return;
    }
    const std::vector<int> versions = controller_->versionList();
    const int finalVersion = controller_->project().final_version;
    // With versions 1, 2 and 3 and version 2 final, the captions are "Version 1", "Version 2
    // (final)" and "Version 3".
    auto caption = [finalVersion](int n) {
        QString text = QStringLiteral("Version %1").arg(n);
        if (n == finalVersion)
            text += QStringLiteral(" (final)");
        return text;
    };
    for (int n : versions) {
        QAction* open = MainMenuVersionOpenVersion->addAction(caption(n));
        open->setData(n);
        // The number is captured by value, so each entry keeps its own version after the loop has
        // moved on.
        connect(open, &QAction::triggered, this, [this, n] {
            controller_->openVersion(n);
            updateStatus();
        });
    }
    MainMenuVersionDeleteVersion->setEnabled(versions.size() >= 2);
    // A project's only version gets no delete entry: with one version the Open menu has one entry
    // and the Delete menu stays empty and disabled.
    if (versions.size() < 2)
        return;
    for (int n : versions) {
        QAction* remove = MainMenuVersionDeleteVersion->addAction(caption(n));
        remove->setData(n);
        connect(remove, &QAction::triggered, this, [this, n] {
            controller_->deleteVersion(n);
            rebuildVersionMenus();
            updateStatus();
        });
    }
}

// Commands ---------------------------------------------------------------------

void TMainForm::runPreplot(bool autorun)
{
    setupFrame_->saveToProject();
    Domain::MultiCRSSelectionEPSGParms selection;
    // The secondary selection is read only when the project uses one; otherwise the
    // default-constructed selection is passed on. If reading fails, the user is told and no run
    // starts, also for an automatic run.
    if (controller_->project().geodetic.second_crs_active) {
        std::string error;
        if (!setupFrame_->getCrsSelection(selection, error)) {
            std::string text = "Error when reading secondary CRS:\n\n";
            if (!error.empty())
                text += error;
            Gui::showWarning(text);
            return;
        }
    }
    // Editing in the plot is ended before the run starts, and only once the selection has been
    // read, so a failed reading leaves the user's edit mode alone.
    plotWindow_->endEditMode(true);
    controller_->runPreplot(selection, autorun);
    updateStatus();
}

void TMainForm::RunButtonClick()
{
    // The same button starts and stops. If the run is still active after the abort request, the
    // button stays pressed below until processFinished releases it.
    if (controller_->isRunning())
        controller_->abortRun();
    else
        runPreplot(false);
    // The button shows the run state, not the click.
    RunButton->setChecked(controller_->isRunning());
}

void TMainForm::OpenOutputFolderButtonClick() { controller_->openOutputFolder(); }
void TMainForm::OpenPDFReportButtonClick() { controller_->openPdfReport(); }
void TMainForm::OpenTextReportButtonClick() { controller_->openTextReport(); }
void TMainForm::EditFileButtonClick() { controller_->editInputFile(); }

void TMainForm::SaveFileButtonClick()
{
    controller_->saveInputFile();
    // Saving may change which file names the project uses, so the pages read them again.
    // updateStatus then sets the Save button from the model's changed flags.
    setupFrame_->refreshInputFileNames();
    updateStatus();
}

// Stored in the project, from where updateStatus reads it back, so the setting changes with the
// project that is open.
void TMainForm::AutorunClick() { controller_->project().auto_refresh = Autorun->isChecked(); }

void TMainForm::ProjectEditModeSelectionStateChanged(bool readWrite)
{
    // A refused request puts the switch back to Read Only at once; updateStatus then sets it from
    // the controller's own edit flag, which decides what finally shows.
    if (!controller_->setEditMode(readWrite ? 1 : 0, true))
        setEditModeSwitch(false);
    updateStatus();
}

void TMainForm::MainMenuFilePrinterSetupClick()
{
    QPrinter printer;
    QPageSetupDialog dialog(&printer, this);
    Gui::execModal(dialog);
}

void TMainForm::MainMenuFileExitClick() { close(); }

// Asks for a project's name and folder, both passed in as suggestions and returned as the answer.
// After a cancel the name is unchanged, but an empty folder has already been filled with the
// default one, so callers must go by the result and not by the strings.
bool TMainForm::askNewProjectName(std::string& name, std::string& folder, const std::string& title)
{
    // A defaulted folder follows the typed name: one folder per new project.
    const bool defaulted = folder.empty();
    if (defaulted)
        folder = controller_->settings().MasterProjectsDir;
    // The name becomes the names of the project's files (".mvprj", ".db",
    // ".gpf" and the output files after it).
    const auto nameProblem = [](const std::string& typed) { return Utils::fileNameProblem(typed, 64); };
    const DialogResult answer = Gui::inputNameAndFolder(this, title, "Project name:", name,
                                                        "Project folder", folder, defaulted, nameProblem);
    if (!answer.accepted)
        return false;
    name = answer.value1;
    folder = answer.value2;
    return true;
}

// Both strings start empty, which makes the folder a defaulted one. The controller receives folder
// and name joined and without an extension: "/jobs/North" and "North" become "/jobs/North/North".
void TMainForm::MainMenuProjectNewClick()
{
    std::string name;
    std::string folder;
    if (askNewProjectName(name, folder))
        controller_->newProject(folder + "/" + name);
    updateStatus();
}

void TMainForm::MainMenuProjectOpenClick()
{
    Gui::FileDialogParms parms;
    parms.title = "Open Marvolen Project";
    parms.defaultFolder = controller_->settings().MasterProjectsDir;
    parms.filter = "Marvolen project files|*.mvprj|All files|*.*|";
    std::string path;
    if (Gui::executeOpenDialog(parms, path))
        controller_->openProject(path);
    updateStatus();
}

void TMainForm::MainMenuProjectSaveClick()
{
    // Without this, edits still on the pages would be missing from the saved file.
    setupFrame_->saveToProject();
    controller_->saveProject();
    updateStatus();
}

void TMainForm::MainMenuProjectSaveAsClick()
{
    setupFrame_->saveToProject();
    // The current name and folder are the suggestions. A folder that is not empty is taken as
    // given and does not follow the typed name.
    std::string name = controller_->project().name();
    std::string folder = controller_->project().folder();
    if (askNewProjectName(name, folder, "Save Project As"))
        controller_->saveProjectAs(folder + "/" + name);
    updateStatus();
}

void TMainForm::MainMenuProjectDeleteClick()
{
    Gui::FileDialogParms parms;
    parms.title = "Delete Marvolen Project";
    parms.defaultFolder = controller_->settings().MasterProjectsDir;
    parms.filter = "Marvolen project files|*.mvprj|All files|*.*|";
    std::string path;
    if (!Gui::executeOpenDialog(parms, path))
        return;
    // Anything but an explicit Yes ends here, including closing the message box.
    if (Gui::showWarning("You are about to delete the project:\n\n" + path + "\n\nAre you sure?",
                         Gui::MessageButtons::YesNo) != Gui::MessageAnswer::Yes)
        return;
    if (controller_->deleteProject(path))
        recentMenu_->rebuild(path);
}

void TMainForm::MainMenuViewPlotClick()
{
    if (!plotWindow_)
        return;
    // Qt flips a checkable action before it emits triggered, so the tick already shows the wanted
    // state. The plot is refreshed on showing because projects and settings may have changed while
    // it was hidden.
    if (MainMenuViewPlot->isChecked()) {
        plotWindow_->show();
        plotWindow_->refreshPlot(true, true);
    } else {
        plotWindow_->hide();
    }
}

void TMainForm::MainMenuViewLogClick()
{
    if (MainMenuViewLog->isChecked())
        logWindow_->show();
    else
        logWindow_->hide();
}

void TMainForm::MainMenuToolsImportP6FileClick()
{
    Gui::FileDialogParms parms;
    parms.title = "Import P6 File";
    parms.defaultFolder = controller_->project().inputFolder();
    parms.filter = "P6 files|*p6*|All files|*.*|";
    std::string path;
    if (Gui::executeOpenDialog(parms, path))
        controller_->importP6File(path);
    updateStatus();
}

// Imports into a newly created project. The questions come first, in order: the current project,
// the new name and folder, the source file. Cancelling at any of them returns before newProject is
// called, so no half-made project is left behind.
void TMainForm::MainMenuToolsImportKestineProjectClick()
{
    if (!controller_->queryCloseProject(true))
        return;
    std::string name;
    std::string folder;
    if (!askNewProjectName(name, folder))
        return;
    Gui::FileDialogParms parms;
    parms.title = "Select Kestine Preplot Project File";
    // Still refers to the project open before the import, because the new one is created only
    // further down.
    parms.defaultFolder = controller_->project().folder();
    parms.filter = "Kestine Preplot files|*.ppf|All files|*.*|";
    std::string path;
    if (!Gui::executeOpenDialog(parms, path))
        return;
    // The import writes into whichever project is open, so it runs only if the new one was really
    // created; otherwise it would go into the wrong project.
    if (controller_->newProject(folder + "/" + name))
        controller_->importKestineProject(path);
    updateStatus();
}
