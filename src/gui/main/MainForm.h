#pragma once

// The program's main window. Closing it ends the event loop and the
// program.

#include <QMainWindow>

class QAction;
class QCloseEvent;
class QMenu;

class TMainForm : public QMainWindow {
    Q_OBJECT

public:
    explicit TMainForm(QWidget* parent = nullptr);
    ~TMainForm() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private slots:
    void MainMenuFileExitClick();

private:
    QMenu* MainMenuFile = nullptr;
    QAction* MainMenuFileExit = nullptr;
};

// The main window while it exists, else null.
extern TMainForm* MainForm;
