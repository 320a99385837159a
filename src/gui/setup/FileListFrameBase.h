#pragma once

// What the perimeter file list and the OBN receiver file list share: a grid
// filling the frame with a "+" button at its right, the "..." and "Revert"
// buttons on the row under the mouse, the pop-up menu with "Remove
// Selected" and "Remove All", the external-data form that picks a file, and
// the cell editors' reports (a choice made, each change of an edit's text,
// the editor closed). UI thread only.

#include "foundation/AppDefinitions.h"

#include <QWidget>

#include <memory>
#include <string>
#include <vector>

class QAction;
class QMenu;
class QPushButton;
class QTableWidget;

namespace Domain {
struct ExdatParms;
}

namespace Gui {

class AdvStringGridMediator;

class FileListFrameBase : public QWidget {
    Q_OBJECT

public:
    // Object names of the frame's components.
    struct Names {
        const char* grid;
        const char* addButton;
        const char* popupMenu;
        const char* removeSelected;
        const char* removeAll;
    };

    ~FileListFrameBase() override;

    AdvStringGridMediator& grid() const { return *grid_; }
    const std::string& caption() const { return caption_; }
    const std::string& folder() const { return folder_; }

    // The pop-up menu's enabling, as when it opens.
    void updatePopupMenu();

    QWidget* MainPanel = nullptr;
    QWidget* ButtonPanel = nullptr;

protected:
    FileListFrameBase(QWidget* owner, const std::string& caption, const std::string& frameName, const Names& names,
                      QWidget* parentPanel);

    // Binds the grid with the columns and the hover buttons; headerRow:
    // one fixed header row.
    void bindGrid(const std::vector<std::string>& headers, bool headerRow);
    // The file dialog of a row: Type becomes 1, then the external-data form
    // with the caption, the folder and the list filter; on OK the form's
    // description replaces the file's and the result is true.
    bool chooseFile(Domain::ExdatParms& parms);
    // File index of a grid row and back.
    int fileIndex(int row) const { return row - headerRows_; }
    int gridRow(int index) const { return index + headerRows_; }
    bool isFileIndex(int index) const { return index >= 0 && index < fileCount(); }
    // The file indexes whose rows are selected, ascending.
    std::vector<int> selectedFileIndexes() const;
    // Row count, hover-button enabling, pop-up enabling and repaint; the
    // texts and squares of the rows come from showRow.
    void refreshGrid();
    // Column 0 of a row: the file name, with the full path as its hint.
    void showFileCell(int row, const std::string& path);

    virtual int fileCount() const = 0;
    virtual void showRow(int index) = 0;
    virtual void addFile() = 0;
    virtual void editFile(int index) = 0;
    virtual void revertFile(int index, bool confirm) = 0;
    virtual void removeSelected() = 0;
    virtual void removeAll() = 0;
    // A cell editor of a file row: a choice made, its text changed, closed.
    virtual void cellChoiceMade(int, int, const std::string&) {}
    virtual void cellTextChanged(int, int, const std::string&) {}
    virtual void cellEditingDone() {}
    virtual void colourSelected(int, int, TColor) {}

    QWidget* owner_;
    std::string caption_;
    std::string folder_;
    std::unique_ptr<AdvStringGridMediator> grid_;
    QTableWidget* table_ = nullptr;
    QPushButton* addButton_ = nullptr;
    QMenu* popupMenu_ = nullptr;
    QAction* removeSelectedItem_ = nullptr;
    QAction* removeAllItem_ = nullptr;
    int headerRows_ = 0;

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void hoverButtonClicked(int row, int tag);
    void watchEditor(QWidget* editor);
};

// "This will revert <caption> <index + 1> to the original contents of the
// file" followed by the rest.
std::string revertQuestion(const std::string& caption, int index, const std::string& rest);

}  // namespace Gui
