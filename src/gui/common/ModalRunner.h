#pragma once

// Runs the program's modal dialogs (file, colour, print and input dialogs).
//
// Every modal dialog of the kit goes through execModal, so that a test can
// put a function in place of the user: it receives the prepared dialog, may
// fill or choose in it, and returns the result code (QDialog::Accepted or
// QDialog::Rejected) as exec() would. UI thread only.

#include <QDialog>

#include <functional>

namespace Gui {

using ModalRunner = std::function<int(QDialog& dialog)>;

// exec() of the dialog, or the installed runner's answer.
int execModal(QDialog& dialog);

// Installs the runner (an empty one restores exec()) and returns the one
// installed before.
ModalRunner setModalRunner(ModalRunner runner);

}  // namespace Gui
