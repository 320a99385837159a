#pragma once

// A list of perimeter files of the project: the exclusion perimeter files
// (plain variant: one column, no header) or the OBN obstruction and
// exclusion files (OBN variant: file, target, action, buffer and colour
// under a header row). The frame keeps its own copy of the list and tells
// its observer of every change. UI thread only.

#include "gui/setup/FileListFrameBase.h"
#include "project/ProjectParms.h"

#include <string>
#include <vector>

namespace Gui {

class PolygonListFrameObserver {
public:
    virtual ~PolygonListFrameObserver() = default;
    // The list, or a file's attributes, changed; take it with getParms.
    virtual void polygonFilesChanged() = 0;
    // File index is about to leave the list or to be replaced; path is what
    // the row held until now.
    virtual void polygonFileRemoved(int index, const std::string& path, bool isOBN) = 0;
    virtual void polygonFilesCleared(bool isOBN) = 0;
    // File index must be read again from path.
    virtual void reloadPolygonFile(int index, const std::string& path, bool isOBN) = 0;
};

class TPolygonListFrame : public FileListFrameBase {
    Q_OBJECT

public:
    static constexpr int TargetColumn = 1;
    static constexpr int ActionColumn = 2;
    static constexpr int BufferColumn = 3;
    static constexpr int ColourColumn = 4;

    // caption: the list's name in hints and messages ("Exclusion Perimeter
    // File", "OBN Exclusion File").
    TPolygonListFrame(QWidget* owner, PolygonListFrameObserver* observer, bool isOBN, const std::string& caption,
                      QWidget* parentPanel);
    ~TPolygonListFrame() override;

    // Replaces the list and the dialog's start folder; nobody is told.
    void setParms(const std::vector<PreplotPolygonParms>& files, const std::string& folder);
    std::vector<PreplotPolygonParms> getParms() const { return files_; }
    bool isOBN() const { return isOBN_; }

    void addFile() override;
    void editFile(int index) override;
    void revertFile(int index, bool confirm) override;
    void removeSelected() override;
    void removeAll() override;
    // The handlers of the cell editors (OBN variant), by file index.
    void PolygonFilesComboChange(int column, int index, const std::string& text);
    void PolygonFilesEditChange(int column, int index, const std::string& text);
    void PolygonFilesEditingDone();

    QTableWidget* PolygonFiles = nullptr;
    QPushButton* AddPolygonButton = nullptr;
    QMenu* PolygonFilesPopupMenu = nullptr;
    QAction* PolygonFilesPopupMenuRemoveSelected = nullptr;
    QAction* PolygonFilesPopupMenuRemoveAll = nullptr;

    // The texts of the target and action cells.
    static std::string targetText(int target);
    static std::string actionText(int action);

protected:
    int fileCount() const override { return static_cast<int>(files_.size()); }
    void showRow(int index) override;
    void cellChoiceMade(int column, int index, const std::string& text) override;
    void cellTextChanged(int column, int index, const std::string& text) override;
    void cellEditingDone() override;
    void colourSelected(int column, int index, TColor colour) override;

private:
    void refresh(bool notify);
    void setActionItems(int row);

    bool isOBN_;
    PolygonListFrameObserver* observer_;
    std::vector<PreplotPolygonParms> files_;
    bool cellEdited_ = false;
    int editedIndex_ = 0;
};

}  // namespace Gui
