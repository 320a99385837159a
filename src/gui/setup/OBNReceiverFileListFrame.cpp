/*
 * Shows a list of receiver files as grid rows and turns the user's adds, replacements, removals
 * and cell edits into changes of files_ and calls to the observer. Changes to the list itself end
 * in refresh(true), which redraws the grid and reports. A typed node value is stored at once but
 * acted on only when editing ends. Grid rows and file indexes are different numbers; gridRow and
 * fileIndex convert between them.
 */
#include "gui/setup/OBNReceiverFileListFrame.h"

#include "foundation/NumberFormat.h"
#include "gui/common/AdvStringGridMediator.h"
#include "gui/common/MessageDialogs.h"

#include <QTableWidget>

#include <algorithm>

namespace Gui {
namespace {

const FileListFrameBase::Names kNames{"FileList", "AddFileButton", "FileListPopupMenu",
                                      "FileListPopupMenuRemoveSelected", "FileListPopupMenuRemoveAll"};

std::string frameName(std::string caption)
{
    caption.erase(std::remove(caption.begin(), caption.end(), ' '), caption.end());
    return caption + "TOBNNodeFileListFrame";
}

// The node value a column edits.
double* nodeValue(OBNReceiverFileParms& file, int column)
{
    switch (column) {
    case TOBNReceiverFileListFrame::LineDirectionColumn:
        return &file.node_line_direction;
    case TOBNReceiverFileListFrame::InlineIntervalColumn:
        return &file.node_alongline_interval;
    case TOBNReceiverFileListFrame::CrosslineIntervalColumn:
        return &file.node_acrossline_interval;
    case TOBNReceiverFileListFrame::InlineOffsetColumn:
        return &file.node_alongline_adjacent_offset;
    default:
        // The file and colour columns hold no node value, so a caller must test for null or pass
        // only columns 1 to 4.
        return nullptr;
    }
}

}  // namespace

TOBNReceiverFileListFrame::TOBNReceiverFileListFrame(QWidget* owner, ReceiverFileListFrameObserver* observer,
                                                     const std::string& caption, QWidget* parentPanel)
    : FileListFrameBase(owner, caption, frameName(caption), kNames, parentPanel)
    , observer_(observer)
{
    FileList = table_;
    AddFileButton = addButton_;
    FileListPopupMenu = popupMenu_;
    FileListPopupMenuRemoveSelected = removeSelectedItem_;
    FileListPopupMenuRemoveAll = removeAllItem_;
    resize(640, 155);
    bindGrid({"File", "Line Dir.", "Inline Int.", "Xline Int.", "Inline Offset", "Colour"}, true);
    grid_->setColumnEditor(ColourColumn, GridEditor::Colour);
    // Column 0 stays closed to typing, because a file is replaced through editFile, and rows that
    // hold no file are refused.
    grid_->setCanEditCell([this](int column, int row) {
        return column >= LineDirectionColumn && column <= ColourColumn && isFileIndex(fileIndex(row));
    });
    refresh(false);
}

TOBNReceiverFileListFrame::~TOBNReceiverFileListFrame() = default;

void TOBNReceiverFileListFrame::setParms(const std::vector<OBNReceiverFileParms>& files, const std::string& folder)
{
    files_ = files;
    folder_ = folder;
    refresh(false);
}

void TOBNReceiverFileListFrame::showRow(int index)
{
    OBNReceiverFileParms& file = files_[static_cast<std::size_t>(index)];
    const int row = gridRow(index);
    showFileCell(row, file.DataFilePath);
    // Relies on the four node columns being consecutive, each with a case in nodeValue; a gap
    // would dereference null here.
    for (int column = LineDirectionColumn; column <= InlineOffsetColumn; ++column)
        grid_->setCell(column, row, Utils::floatToStr(*nodeValue(file, column)));
    grid_->addColourSquare(ColourColumn, row, file.plot_colour);
}

void TOBNReceiverFileListFrame::refresh(bool notify)
{
    refreshGrid();
    if (notify && observer_)
        observer_->receiverFilesChanged();
}

void TOBNReceiverFileListFrame::addFile()
{
    OBNReceiverFileParms file;
    if (!chooseFile(file))
        return;
    // The direction is taken once, when the file is added. A later setLineDirection leaves the
    // files already listed as they are.
    file.node_line_direction = lineDirection_;
    files_.push_back(file);
    if (observer_)
        observer_->receiverFileAdded(fileCount() - 1, file.DataFilePath);
    refresh(true);
}

void TOBNReceiverFileListFrame::editFile(int index)
{
    if (!isFileIndex(index))
        return;
    OBNReceiverFileParms& file = files_[static_cast<std::size_t>(index)];
    if (!chooseFile(file))
        return;
    if (observer_)
        observer_->receiverFileRemoved(index, file.DataFilePath);
    refresh(true);
}

void TOBNReceiverFileListFrame::revertFile(int index, bool confirm)
{
    if (confirm
        && showWarning(revertQuestion(caption_, index, ", all node edits will be lost, are you sure?"),
                       MessageButtons::YesNo) != MessageAnswer::Yes)
        return;
    if (observer_ && isFileIndex(index))
        observer_->reloadReceiverFile(index, files_[static_cast<std::size_t>(index)].DataFilePath);
}

void TOBNReceiverFileListFrame::removeSelected()
{
    if (grid_->selectedCellCount() == 0)
        return;
    const std::vector<int> indexes = selectedFileIndexes();
    // Every removal is announced while the list is still whole, so each index matches its file;
    // erasing inside this loop would shift the later ones.
    for (int index : indexes)
        if (observer_)
            observer_->receiverFileRemoved(index, files_[static_cast<std::size_t>(index)].DataFilePath);
    // Erased from the back so that the remaining indexes stay valid: with 1 and 3 selected, file 3
    // goes first and file 1 keeps its place. This needs the indexes in ascending order without
    // repeats.
    for (auto it = indexes.rbegin(); it != indexes.rend(); ++it)
        files_.erase(files_.begin() + *it);
    refresh(true);
}

void TOBNReceiverFileListFrame::removeAll()
{
    // Told before the clear, so getParms still returns the old list during this call.
    if (observer_)
        observer_->receiverFilesCleared();
    files_.clear();
    refresh(true);
}

void TOBNReceiverFileListFrame::FileListEditChange(int column, int index, const std::string& text)
{
    if (!isFileIndex(index) || column < LineDirectionColumn || column > ColourColumn)
        return;
    if (double* value = nodeValue(files_[static_cast<std::size_t>(index)], column))
        *value = Utils::strToFloatDef(text, 0.0);
    // Only remembers which file was edited. The reload waits for FileListEditingDone, so the nodes
    // are not recomputed at every keystroke.
    cellEdited_ = true;
    editedIndex_ = index;
}

void TOBNReceiverFileListFrame::FileListEditingDone()
{
    if (cellEdited_) {
        revertFile(editedIndex_, false);
        refresh(false);
    }
    cellEdited_ = false;
}

void TOBNReceiverFileListFrame::cellTextChanged(int column, int index, const std::string& text)
{
    FileListEditChange(column, index, text);
}

void TOBNReceiverFileListFrame::cellEditingDone()
{
    FileListEditingDone();
}

void TOBNReceiverFileListFrame::colourSelected(int column, int index, TColor colour)
{
    if (column != ColourColumn)
        return;
    files_[static_cast<std::size_t>(index)].plot_colour = colour;
    // A colour does not affect the nodes, so the change is reported without a reload.
    if (observer_)
        observer_->receiverFilesChanged();
}

}  // namespace Gui
