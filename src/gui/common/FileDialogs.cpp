#include "gui/common/FileDialogs.h"

#include "gui/common/FileDialogPaths.h"
#include "gui/common/ModalRunner.h"

#include <QDir>
#include <QLineEdit>

#include <memory>

namespace Gui {
namespace {

QString toQ(const std::string& text)
{
    return QString::fromStdString(text);
}

// The file-name box of a non-native dialog.
QLineEdit* fileNameEdit(const QFileDialog& dialog)
{
    return dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
}

void setFileNameText(QFileDialog& dialog, const std::string& name)
{
    if (QLineEdit* edit = fileNameEdit(dialog))
        edit->setText(toQ(name));
    else
        dialog.selectFile(toQ(name));
}

bool runFileDialog(const FileDialogParms& parms, std::string& path, QFileDialog::AcceptMode mode)
{
    std::unique_ptr<QFileDialog> dialog(newFileDialog());
    dialog->setAcceptMode(mode);
    dialog->setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog->setOption(QFileDialog::DontConfirmOverwrite, true);
    prepareOpenDialog(*dialog, path, parms.defaultFolder);
    dialog->setWindowTitle(toQ(parms.title));
    setDialogFilter(*dialog, parms.filter);
    if (parms.proposeFileName)
        setFileNameText(*dialog, namePart(cutEntryName(path)));
    if (execModal(*dialog) != QDialog::Accepted)
        return false;
    const std::string chosen = selectedFile(*dialog);
    if (chosen.empty())
        return false;
    path = chosen;
    return true;
}

}  // namespace

QFileDialog* newFileDialog(QWidget* parent)
{
    auto* dialog = new QFileDialog(parent);
    dialog->setOption(QFileDialog::DontUseNativeDialog, true);
    return dialog;
}

void setDialogFilter(QFileDialog& dialog, const std::string& filter)
{
    QStringList filters;
    for (const std::string& entry : nameFilters(filter))
        filters << toQ(entry);
    dialog.setNameFilters(filters);
}

bool executeOpenDialog(const FileDialogParms& parms, std::string& path)
{
    return runFileDialog(parms, path, QFileDialog::AcceptOpen);
}

bool executeSaveDialog(const FileDialogParms& parms, std::string& path)
{
    return runFileDialog(parms, path, QFileDialog::AcceptSave);
}

void prepareOpenDialog(QFileDialog& dialog, const std::string& path, const std::string& defaultFolder)
{
    dialog.setDirectory(toQ(initialFolder(cutEntryName(path), defaultFolder)));
    setFileNameText(dialog, {});
}

void prepareFileDialog(QFileDialog& dialog, const std::string& title, const std::string& folder)
{
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    dialog.setWindowTitle(toQ(title));
    dialog.setDirectory(toQ(initialFolder({}, folder)));
    setFileNameText(dialog, {});
}

void prepareOpenDialogFromPath(QFileDialog& dialog, const std::string& path, const std::string& defaultFolder)
{
    const InitialPath initial = splitInitialPath(path, defaultFolder);
    dialog.setDirectory(toQ(initial.folder));
    setFileNameText(dialog, initial.fileName);
}

std::string dialogFolder(const QFileDialog& dialog)
{
    return dialog.directory().absolutePath().toStdString();
}

std::string dialogFileName(const QFileDialog& dialog)
{
    if (const QLineEdit* edit = fileNameEdit(dialog))
        return edit->text().toStdString();
    return {};
}

std::string selectedFile(const QFileDialog& dialog)
{
    // A full path typed into the name box stands as typed, also where its
    // folder does not exist (the dialog would take it as relative).
    if (const QLineEdit* edit = fileNameEdit(dialog); edit && edit->text().startsWith(QLatin1Char('/')))
        return QDir::cleanPath(edit->text()).toStdString();
    const QStringList files = dialog.selectedFiles();
    return files.isEmpty() ? std::string() : files.front().toStdString();
}

}  // namespace Gui
