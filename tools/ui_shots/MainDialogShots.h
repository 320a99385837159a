#pragma once

#include <QString>

#include <functional>

class QWidget;

using ShotFunction = std::function<void(QWidget*, const char*)>;

// Shows the shell's service dialogs on fixture data in the folder.
void mainDialogShots(const ShotFunction& shot, const QString& dataFolder);
