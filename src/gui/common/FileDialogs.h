#pragma once

// One-shot open and save dialogs, and the preparation of dialogs that forms
// own. Dialogs are Qt's own (non-native) file dialogs run through execModal
// (ModalRunner.h). Filters are given in the bar form "Text files|*.txt|"
// (FileDialogPaths.h). UI thread only.

#include <QFileDialog>

#include <string>
#include <vector>

namespace Gui {

struct FileDialogParms {
    std::string title;
    // Where to start when the path gives no folder.
    std::string defaultFolder;
    std::string filter;
    // Put the path's name part into the dialog's file-name box.
    bool proposeFileName = false;
};

// A non-native file dialog without owner (or with the given parent). Its
// file-name completion list closes with the dialog, so that it never stays
// over the next window and takes its click.
QFileDialog* newFileDialog(QWidget* parent = nullptr);

// Sets a bar-form filter on the dialog.
void setDialogFilter(QFileDialog& dialog, const std::string& filter);

// Runs an open (existing file) or save dialog prepared from the path and the
// parameters; on confirmation the path becomes the chosen file and the
// result is true. A cancelled dialog leaves the path alone. The save dialog
// does not ask about overwriting: callers ask themselves.
bool executeOpenDialog(const FileDialogParms& parms, std::string& path);
bool executeSaveDialog(const FileDialogParms& parms, std::string& path);

// Cuts the path at " >", starts the dialog in initialFolder of the path and
// the default folder, and empties its file name.
void prepareOpenDialog(QFileDialog& dialog, const std::string& path, const std::string& defaultFolder);

// Makes the dialog a folder picker titled title that starts in
// initialFolder of an empty path and the folder, with no file name.
void prepareFileDialog(QFileDialog& dialog, const std::string& title, const std::string& folder);

// File name and starting folder from splitInitialPath.
void prepareOpenDialogFromPath(QFileDialog& dialog, const std::string& path, const std::string& defaultFolder);

// The folder the dialog starts in and the text of its file-name box.
std::string dialogFolder(const QFileDialog& dialog);
std::string dialogFileName(const QFileDialog& dialog);

// The chosen files: the names in the file-name box (one, or several in
// double quotes) taken in the dialog's folder, else the dialog's selection.
std::vector<std::string> selectedFiles(const QFileDialog& dialog);
// The first chosen file, "" when none.
std::string selectedFile(const QFileDialog& dialog);

}  // namespace Gui
