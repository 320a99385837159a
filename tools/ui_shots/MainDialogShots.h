#pragma once

#include <QString>

#include <functional>

class QWidget;

using ShotFunction = std::function<void(QWidget*, const char*)>;

// Shows the shell's service dialogs on fixture data in the folder.
void mainDialogShots(const ShotFunction& shot, const QString& dataFolder);
// The main window on a project after a run, its log, and the options dialog.
void mainWindowShots(const ShotFunction& shot, const QString& dataFolder);
// The screen passes: the main window is drawn on every setup page it
// shows, not on two of them, and the options dialog is left out.
bool everySetupPageShot();
