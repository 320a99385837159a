#pragma once

// The OBN receiver perimeter files of a project with the node layout
// generated inside each (line direction, inline and crossline intervals,
// inline offset of adjacent lines) and its plot colour, under a header row.
// The frame keeps its own copy of the list and tells its observer of every
// change. UI thread only.

#include "gui/setup/FileListFrameBase.h"
#include "project/ProjectParms.h"

#include <string>
#include <vector>

namespace Gui {

class ReceiverFileListFrameObserver {
public:
    virtual ~ReceiverFileListFrameObserver() = default;
    // The list or a file's colour changed; take it with getParms.
    virtual void receiverFilesChanged() = 0;
    // A file was appended at index.
    virtual void receiverFileAdded(int index, const std::string& path) = 0;
    // File index is about to leave the list, or was just replaced by path.
    virtual void receiverFileRemoved(int index, const std::string& path) = 0;
    virtual void receiverFilesCleared() = 0;
    // File index must be read again from path and its nodes recomputed.
    virtual void reloadReceiverFile(int index, const std::string& path) = 0;
};

class TOBNReceiverFileListFrame : public FileListFrameBase {
    Q_OBJECT

public:
    static constexpr int LineDirectionColumn = 1;
    static constexpr int InlineIntervalColumn = 2;
    static constexpr int CrosslineIntervalColumn = 3;
    static constexpr int InlineOffsetColumn = 4;
    static constexpr int ColourColumn = 5;

    TOBNReceiverFileListFrame(QWidget* owner, ReceiverFileListFrameObserver* observer, const std::string& caption,
                              QWidget* parentPanel);
    ~TOBNReceiverFileListFrame() override;

    // Replaces the list and the dialog's start folder; nobody is told.
    void setParms(const std::vector<OBNReceiverFileParms>& files, const std::string& folder);
    std::vector<OBNReceiverFileParms> getParms() const { return files_; }
    // Degrees; a file added later takes it as its node line direction.
    void setLineDirection(double degrees) { lineDirection_ = degrees; }
    double lineDirection() const { return lineDirection_; }

    void addFile() override;
    void editFile(int index) override;
    void revertFile(int index, bool confirm) override;
    void removeSelected() override;
    void removeAll() override;
    // The handlers of the cell editors, by file index.
    void FileListEditChange(int column, int index, const std::string& text);
    void FileListEditingDone();

    QTableWidget* FileList = nullptr;
    QPushButton* AddFileButton = nullptr;
    QMenu* FileListPopupMenu = nullptr;
    QAction* FileListPopupMenuRemoveSelected = nullptr;
    QAction* FileListPopupMenuRemoveAll = nullptr;

protected:
    int fileCount() const override { return static_cast<int>(files_.size()); }
    void showRow(int index) override;
    void cellTextChanged(int column, int index, const std::string& text) override;
    void cellEditingDone() override;
    void colourSelected(int column, int index, TColor colour) override;

private:
    void refresh(bool notify);

    ReceiverFileListFrameObserver* observer_;
    std::vector<OBNReceiverFileParms> files_;
    bool cellEdited_ = false;
    int editedIndex_ = 0;
    double lineDirection_ = 0.0;
};

}  // namespace Gui
