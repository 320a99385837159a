#pragma once

// The list of a project's background graphics files (DXF, shapefiles, CSV):
// one row per file with its name, colour, type and a check box (the plot
// flag, or the output flag), added through an open dialog, removed through
// the pop-up menu and reordered by dragging rows. The owner is told of
// every change. UI thread only.

#include "foundation/AppDefinitions.h"

#include <QWidget>

#include <memory>
#include <string>
#include <vector>

class QAction;
class QFileDialog;
class QMenu;
class QTableWidget;

namespace Gui {
class AdvStringGridMediator;
}

class GraphicsFilesListFrameObserver {
public:
    virtual ~GraphicsFilesListFrameObserver() = default;
    // Files were added, removed or reordered.
    virtual void graphicsFilesChanged() = 0;
    // An entry's colour or check box changed.
    virtual void graphicsFileAttributesChanged() = 0;
};

struct GraphicsFilesListFrameOptions {
    std::string folder;
    bool showTypeColumn = true;
    std::string checkColumnTitle = "Plot";
    // The check box shows and sets the output flag instead of the plot flag.
    bool checkEditsSecondFlag = false;
};

class TGraphicsFilesListFrame : public QWidget {
    Q_OBJECT

public:
    TGraphicsFilesListFrame(QWidget* owner, GraphicsFilesListFrameObserver* observer,
                            const GraphicsFilesListFrameOptions& options, QWidget* parentPanel);
    ~TGraphicsFilesListFrame() override;

    // Replaces the list; the observer is not told.
    void setFiles(const std::vector<App::GraphicsFileAttributes>& files);
    void setFolder(const std::string& folder);
    // Runs the open dialog and adds the chosen files; false when cancelled.
    bool addFiles();
    const std::vector<App::GraphicsFileAttributes>& files() const { return files_; }
    void removeAllFiles();
    void removeSelectedFiles();
    // Drops the selected rows on the target row (rows from 1).
    void moveDraggedRows(int first, int count, int target);

    int fileColumn() const { return 0; }
    int colourColumn() const { return 1; }
    int typeColumn() const { return options_.showTypeColumn ? 2 : -1; }
    int checkColumn() const { return options_.showTypeColumn ? 3 : 2; }

    Gui::AdvStringGridMediator& grid() const { return *grid_; }

    QTableWidget* GraphicsFileList = nullptr;
    QFileDialog* OpenDialog = nullptr;
    QMenu* PopupMenu = nullptr;
    QAction* PopupMenuRemoveSelectedFile = nullptr;
    QAction* PopupMenuRemoveAllFiles = nullptr;

private:
    void refresh();
    void updatePopupMenu();
    void checkBoxClicked(int row, bool state);
    void colourSelected(int row, TColor colour);
    App::GraphicsFileAttributes* entry(int row);

    GraphicsFilesListFrameOptions options_;
    std::vector<App::GraphicsFileAttributes> files_;
    GraphicsFilesListFrameObserver* observer_;
    std::unique_ptr<Gui::AdvStringGridMediator> grid_;
};
