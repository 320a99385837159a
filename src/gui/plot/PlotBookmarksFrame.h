#pragma once

// The list of named plot views below the layer tree: a click on a row
// brings the plot to that view; the popup menu makes, deletes, updates and
// renames bookmarks, and a name can be edited in place. The frame keeps its
// own copy of the list and tells its observer after every change by the
// user; it never sets an id (a new bookmark has id 0 until stored and read
// again). UI thread only.

#include "project/DomainValueTypes.h"

#include <QWidget>

#include <memory>
#include <vector>

class QAction;
class QLabel;
class QMenu;
class QTableWidget;

namespace Gui {

class AdvStringGridMediator;
class TPlotImageFrame;

class PlotBookmarksFrameObserver {
public:
    virtual ~PlotBookmarksFrameObserver() = default;
    virtual void bookmarksChanged() = 0;
};

class TPlotBookmarksFrame : public QWidget {
    Q_OBJECT

public:
    // Fills the parent panel; neither the plot frame nor the observer is
    // owned.
    TPlotBookmarksFrame(QWidget* owner, QWidget* parent, TPlotImageFrame* plotFrame,
                        const std::vector<Domain::PlotBookmark>& bookmarks, PlotBookmarksFrameObserver* observer);
    ~TPlotBookmarksFrame() override;

    void setBookmarks(const std::vector<Domain::PlotBookmark>& bookmarks);
    std::vector<Domain::PlotBookmark> bookmarks() const { return bookmarks_; }
    // Removes the row highlight unless a bookmark is being applied.
    void clearSelection();
    AdvStringGridMediator* grid() const { return grid_.get(); }
    int pressedRow() const { return pressedRow_; }

    // Events of the list and the popup menu.
    void BookmarksListMouseDown(int x, int y);
    void BookmarksListClickCell(int row);
    void BookmarksListEditCellDone(int row);
    void PopupMenuPopup();
    void PopupMenuNewClick();
    void PopupMenuDeleteClick();
    void PopupMenuUpdateClick();
    void PopupMenuRenameClick();

    QWidget* TopPanel = nullptr;
    QLabel* BookmarksListLabel = nullptr;
    QWidget* MainPanel = nullptr;
    QTableWidget* BookmarksList = nullptr;
    QMenu* PopupMenu = nullptr;
    QAction* PopupMenuNew = nullptr;
    QAction* PopupMenuDelete = nullptr;
    QAction* PopupMenuUpdate = nullptr;
    QAction* PopupMenuRename = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fill();
    bool isBookmarkRow(int row) const;
    // The current view of the plot frame, widened to whole world units.
    void takeView(Domain::PlotBookmark& bookmark) const;
    void changed();

    PlotBookmarksFrameObserver* observer_;
    TPlotImageFrame* plotFrame_;
    std::vector<Domain::PlotBookmark> bookmarks_;
    std::unique_ptr<AdvStringGridMediator> grid_;
    bool applying_ = false;
    bool filling_ = false;
    int pressedRow_ = -1;
};

}  // namespace Gui
