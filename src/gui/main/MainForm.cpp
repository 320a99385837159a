#include "gui/main/MainForm.h"

#include "foundation/AppInfo.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>

TMainForm* MainForm = nullptr;

TMainForm::TMainForm(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QString::fromStdString(Utils::applicationTitle("")));
    resize(880, 741);

    menuBar()->setObjectName(QStringLiteral("MainMenu"));
    MainMenuFile = menuBar()->addMenu(QStringLiteral("File"));
    MainMenuFileExit = MainMenuFile->addAction(QStringLiteral("Exit"));
    MainMenuFileExit->setObjectName(QStringLiteral("MainMenuFileExit"));
    connect(MainMenuFileExit, &QAction::triggered, this, &TMainForm::MainMenuFileExitClick);

    statusBar()->setObjectName(QStringLiteral("StatusBar"));

    if (MainForm == nullptr)
        MainForm = this;
}

TMainForm::~TMainForm()
{
    if (MainForm == this)
        MainForm = nullptr;
}

void TMainForm::closeEvent(QCloseEvent* event)
{
    QMainWindow::closeEvent(event);
    // The main window's close ends the program, whatever other windows are
    // still open.
    if (event->isAccepted())
        QCoreApplication::quit();
}

void TMainForm::MainMenuFileExitClick()
{
    close();
}
