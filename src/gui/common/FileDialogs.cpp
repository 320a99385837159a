#include "gui/common/FileDialogs.h"

#include "gui/common/FileDialogPaths.h"
#include "gui/common/ModalRunner.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QTreeView>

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
    // The detail columns (size, type, date) as wide as their texts ("CSV
    // document" whole), the name taking the rest.
    if (auto* details = dialog->findChild<QTreeView*>(QStringLiteral("treeView"))) {
        QHeaderView* header = details->header();
        header->setStretchLastSection(false);
        header->setSectionResizeMode(QHeaderView::ResizeToContents);
        header->setSectionResizeMode(0, QHeaderView::Stretch);
    }
    // Enter in the name box accepts the dialog before the completer has
    // closed its list.
    QObject::connect(dialog, &QDialog::finished, dialog, [dialog] {
        for (QLineEdit* edit : dialog->findChildren<QLineEdit*>())
            if (const QCompleter* completer = edit->completer(); completer && completer->popup())
                completer->popup()->hide();
    });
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

std::vector<std::string> selectedFiles(const QFileDialog& dialog)
{
    std::vector<std::string> result;
    const QLineEdit* edit = fileNameEdit(dialog);
    const QString typed = edit ? edit->text().trimmed() : QString();
    if (typed.isEmpty()) {
        for (const QString& file : dialog.selectedFiles())
            result.push_back(file.toStdString());
        return result;
    }
    // The names in the box: one, or several each in double quotes. A full
    // path stands as typed, also where its folder does not exist.
    QStringList names;
    if (typed.startsWith(QLatin1Char('"'))) {
        const QStringList parts = typed.split(QLatin1Char('"'));
        for (qsizetype i = 1; i < parts.size(); i += 2)
            if (!parts[i].isEmpty())
                names << parts[i];
    } else {
        names << typed;
    }
    const QDir folder = dialog.directory();
    for (const QString& name : names)
        result.push_back(QDir::cleanPath(QDir::isAbsolutePath(name) ? name : folder.absoluteFilePath(name))
                             .toStdString());
    return result;
}

std::string selectedFile(const QFileDialog& dialog)
{
    const std::vector<std::string> files = selectedFiles(dialog);
    return files.empty() ? std::string() : files.front();
}

}  // namespace Gui
