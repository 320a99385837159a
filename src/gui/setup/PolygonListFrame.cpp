/*
 * Shows perimeter files in one of two layouts chosen at construction, and turns the user's edits
 * into changes of files_ and calls to the observer. In the OBN layout a file takes effect through
 * its target and action together, so cell edits ask for a reload mainly once both are set.
 * Drop-down choices are handled at once, while a typed buffer waits until editing ends. Adds,
 * replacements and removals end in refresh(true), which redraws the grid and reports the change.
 */
#include "gui/setup/PolygonListFrame.h"

#include "foundation/NumberFormat.h"
#include "gui/common/AdvStringGridMediator.h"
#include "gui/common/MessageDialogs.h"

#include <QTableWidget>

#include <algorithm>

namespace Gui {
namespace {

std::string withoutBlanks(std::string text)
{
    text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
    return text;
}

const FileListFrameBase::Names kNames{"PolygonFiles", "AddPolygonButton", "PolygonFilesPopupMenu",
                                      "PolygonFilesPopupMenuRemoveSelected", "PolygonFilesPopupMenuRemoveAll"};

}  // namespace

TPolygonListFrame::TPolygonListFrame(QWidget* owner, PolygonListFrameObserver* observer, bool isOBN,
                                     const std::string& caption, QWidget* parentPanel)
    : FileListFrameBase(owner, caption, withoutBlanks(caption) + "_TPolygonListFrame", kNames, parentPanel)
    , isOBN_(isOBN)
    , observer_(observer)
{
    PolygonFiles = table_;
    AddPolygonButton = addButton_;
    PolygonFilesPopupMenu = popupMenu_;
    PolygonFilesPopupMenuRemoveSelected = removeSelectedItem_;
    PolygonFilesPopupMenuRemoveAll = removeAllItem_;
    resize(676, 155);
    if (isOBN_) {
        bindGrid({"File", "Target", "Action", "Buffer", "Colour"}, true);
        // The target can be set back to "<not set>" from the list, whereas the action list has no
        // such entry.
        grid_->setColumnEditor(TargetColumn, GridEditor::List, {"<not set>", "Source", "Receiver"});
        grid_->setColumnEditor(ActionColumn, GridEditor::List, {"Remove"});
        grid_->setColumnEditor(BufferColumn, GridEditor::Decimal);
        grid_->setColumnEditor(ColourColumn, GridEditor::Colour);
        grid_->setCanEditCell([this](int column, int row) {
            return column >= TargetColumn && column <= ColourColumn && isFileIndex(fileIndex(row));
        });
        // The action list offers "Move X/Y" only for receiver targets.
        connect(PolygonFiles, &QTableWidget::currentCellChanged, this,
                [this](int tableRow, int) { setActionItems(tableRow + headerRows_); });
    } else {
        bindGrid({"File"}, false);
        // The plain list has nothing to type; its files change only by adding, replacing or
        // removing them.
        grid_->setCanEditCell([](int, int) { return false; });
    }
    refresh(false);
}

TPolygonListFrame::~TPolygonListFrame() = default;

// PolygonFilesComboChange compares against these same words to get the number back, so a changed
// text must be changed there and in the editor lists too. An unknown number gives an empty cell.
std::string TPolygonListFrame::targetText(int target)
{
    switch (target) {
    case -1:
        return "<not set>";
    case 1:
        return "Source";
    case 2:
        return "Receiver";
    default:
        return {};
    }
}

std::string TPolygonListFrame::actionText(int action)
{
    switch (action) {
    case -1:
        return "<not set>";
    case 0:
        return "Remove";
    case 1:
        return "Move X/Y";
    default:
        return {};
    }
}

void TPolygonListFrame::setParms(const std::vector<PreplotPolygonParms>& files, const std::string& folder)
{
    files_ = files;
    folder_ = folder;
    refresh(false);
}

// The grid has one editor per column, not per cell, so the list has to be rebuilt for the row that
// becomes current and again after its target changes.
void TPolygonListFrame::setActionItems(int row)
{
    const int index = fileIndex(row);
    std::vector<std::string> items{"Remove"};
    if (isFileIndex(index) && files_[static_cast<std::size_t>(index)].target == 2)
        items.push_back("Move X/Y");
    grid_->setColumnEditor(ActionColumn, GridEditor::List, items);
}

void TPolygonListFrame::showRow(int index)
{
    const PreplotPolygonParms& file = files_[static_cast<std::size_t>(index)];
    const int row = gridRow(index);
    showFileCell(row, file.DataFilePath);
    // The plain layout has only the file column, so the cells below do not exist there.
    if (!isOBN_)
        return;
    grid_->setCell(TargetColumn, row, targetText(file.target));
    grid_->setCell(ActionColumn, row, actionText(file.action));
    grid_->setCell(BufferColumn, row, Utils::floatToStr(file.excl_dist));
    grid_->addColourSquare(ColourColumn, row, file.plot_colour);
}

void TPolygonListFrame::refresh(bool notify)
{
    refreshGrid();
    if (notify && observer_)
        observer_->polygonFilesChanged();
}

void TPolygonListFrame::addFile()
{
    PreplotPolygonParms file;
    if (!chooseFile(file))
        return;
    // Only the plain list refuses duplicates. The OBN list accepts the same path twice, for
    // instance once for sources and once for receivers.
    if (!isOBN_) {
        const bool listed = std::any_of(files_.begin(), files_.end(), [&](const PreplotPolygonParms& other) {
            return other.DataFilePath == file.DataFilePath;
        });
        if (listed) {
            showWarning("The new file is the same as an existing one, please choose a different file.");
            return;
        }
    }
    files_.push_back(file);
    refresh(true);
}

void TPolygonListFrame::editFile(int index)
{
    if (!isFileIndex(index))
        return;
    PreplotPolygonParms& file = files_[static_cast<std::size_t>(index)];
    // The observer drops what the row held before the replacement, so it
    // learns the old path.
    const std::string previousPath = file.DataFilePath;
    // If the dialog is cancelled, the method ends here with neither a report nor a redraw.
    if (!chooseFile(file))
        return;
    if (observer_)
        observer_->polygonFileRemoved(index, previousPath, isOBN_);
    refresh(true);
}

void TPolygonListFrame::revertFile(int index, bool confirm)
{
    if (confirm && showWarning(revertQuestion(caption_, index, ", are you sure?"),
                               MessageButtons::YesNo) != MessageAnswer::Yes)
        return;
    if (observer_ && isFileIndex(index))
        observer_->reloadPolygonFile(index, files_[static_cast<std::size_t>(index)].DataFilePath, isOBN_);
}

void TPolygonListFrame::removeSelected()
{
    if (grid_->selectedCellCount() == 0)
        return;
    const std::vector<int> indexes = selectedFileIndexes();
    // Reported before anything is erased, while each index still leads to its own path.
    for (int index : indexes)
        if (observer_)
            observer_->polygonFileRemoved(index, files_[static_cast<std::size_t>(index)].DataFilePath, isOBN_);
    // Back to front, so an erase never moves a file that is still to be erased; the indexes must
    // be ascending and unique.
    for (auto it = indexes.rbegin(); it != indexes.rend(); ++it)
        files_.erase(files_.begin() + *it);
    refresh(true);
}

void TPolygonListFrame::removeAll()
{
    if (observer_)
        observer_->polygonFilesCleared(isOBN_);
    files_.clear();
    refresh(true);
}

void TPolygonListFrame::PolygonFilesComboChange(int column, int index, const std::string& text)
{
    if (!isOBN_ || !isFileIndex(index))
        return;
    PreplotPolygonParms& file = files_[static_cast<std::size_t>(index)];
    bool reload = false;
    if (column == TargetColumn) {
        const int target = text == "Source" ? 1 : text == "Receiver" ? 2 : -1;
        // Choosing the value already set does nothing, which avoids a needless reload.
        if (target == file.target)
            return;
        file.type = 6;
        file.target = target;
        // "Move X/Y" exists for receivers alone. A file with target 2 and action 1 that is
        // switched to "Source" becomes target 1, action 0, and is reloaded because its effect has
        // changed.
        if (target != 2 && file.action == 1) {
            file.action = 0;
            reload = true;
        }
        // A half-configured file is not reloaded: with the target chosen and the action still -1,
        // only the stored value changes until the action is picked.
        if (file.target != -1 && file.action != -1)
            reload = true;
    } else if (column == ActionColumn) {
        const int action = text == "Remove" ? 0 : text == "Move X/Y" ? 1 : -1;
        if (action == file.action)
            return;
        file.type = 6;
        file.action = action;
        if (file.target != -1 && action != -1)
            reload = true;
    }
    // Runs after the new target is stored, because the list offered depends on it.
    setActionItems(gridRow(index));
    if (reload) {
        // No question is asked, since the user has just made the choice that calls for the reload.
        revertFile(index, false);
        refresh(false);
    }
}

void TPolygonListFrame::PolygonFilesEditChange(int column, int index, const std::string& text)
{
    if (!isOBN_ || column != BufferColumn || !isFileIndex(index))
        return;
    PreplotPolygonParms& file = files_[static_cast<std::size_t>(index)];
    file.excl_dist = Utils::strToFloatDef(text, 0.0);
    // The buffer is stored in any case, but a reload is scheduled only if target and action are
    // both set.
    if (file.target != -1 && file.action != -1) {
        cellEdited_ = true;
        editedIndex_ = index;
    }
}

void TPolygonListFrame::PolygonFilesEditingDone()
{
    // Ending an edit that changed nothing skips the reload, and clearing the flag afterwards keeps
    // one edit from causing two.
    if (cellEdited_) {
        revertFile(editedIndex_, false);
        refresh(false);
    }
    cellEdited_ = false;
}

void TPolygonListFrame::cellChoiceMade(int column, int index, const std::string& text)
{
    PolygonFilesComboChange(column, index, text);
}

void TPolygonListFrame::cellTextChanged(int column, int index, const std::string& text)
{
    PolygonFilesEditChange(column, index, text);
}

void TPolygonListFrame::cellEditingDone()
{
    PolygonFilesEditingDone();
}

void TPolygonListFrame::colourSelected(int column, int index, TColor colour)
{
    // The plain layout has no colour column, so a call for it is ignored.
    if (!isOBN_ || column != ColourColumn)
        return;
    files_[static_cast<std::size_t>(index)].plot_colour = colour;
    if (observer_)
        observer_->polygonFilesChanged();
}

}  // namespace Gui
