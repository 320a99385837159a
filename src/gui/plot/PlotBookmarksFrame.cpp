#include "gui/plot/PlotBookmarksFrame.h"

#include "gui/common/AdvStringGridMediator.h"
#include "gui/common/FormPlacement.h"
#include "gui/common/InputDialogs.h"
#include "gui/common/MessageDialogs.h"
#include "gui/plot/PlotImageFrame.h"

#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QTableWidget>
#include <QVBoxLayout>

namespace Gui {

TPlotBookmarksFrame::TPlotBookmarksFrame(QWidget* owner, QWidget* parent, TPlotImageFrame* plotFrame,
                                         const std::vector<Domain::PlotBookmark>& bookmarks,
                                         PlotBookmarksFrameObserver* observer)
    : QWidget(parent ? parent : owner), observer_(observer), plotFrame_(plotFrame), bookmarks_(bookmarks)
{
    setObjectName(QStringLiteral("PlotBookmarksFrame"));
    if (parent) {
        parent->setWindowTitle(QString());
        fillPanel(parent, this);
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    TopPanel = new QWidget(this);
    auto* top = new QVBoxLayout(TopPanel);
    top->setContentsMargins(2, 2, 2, 2);
    BookmarksListLabel = new QLabel(QStringLiteral("Bookmarks:"), TopPanel);
    top->addWidget(BookmarksListLabel);
    layout->addWidget(TopPanel);
    MainPanel = new QWidget(this);
    auto* main = new QVBoxLayout(MainPanel);
    main->setContentsMargins(0, 0, 0, 0);
    BookmarksList = new QTableWidget(MainPanel);
    BookmarksList->setObjectName(QStringLiteral("BookmarksList"));
    main->addWidget(BookmarksList);
    layout->addWidget(MainPanel, 1);

    PopupMenu = new QMenu(this);
    PopupMenuNew = PopupMenu->addAction(QStringLiteral("New"));
    PopupMenuDelete = PopupMenu->addAction(QStringLiteral("Delete"));
    PopupMenuUpdate = PopupMenu->addAction(QStringLiteral("Update"));
    PopupMenuRename = PopupMenu->addAction(QStringLiteral("Rename"));
    connect(PopupMenu, &QMenu::aboutToShow, this, [this] { PopupMenuPopup(); });
    connect(PopupMenuNew, &QAction::triggered, this, [this] { PopupMenuNewClick(); });
    connect(PopupMenuDelete, &QAction::triggered, this, [this] { PopupMenuDeleteClick(); });
    connect(PopupMenuUpdate, &QAction::triggered, this, [this] { PopupMenuUpdateClick(); });
    connect(PopupMenuRename, &QAction::triggered, this, [this] { PopupMenuRenameClick(); });

    grid_ = std::make_unique<AdvStringGridMediator>(BookmarksList, 1);
    grid_->setFixed(0, 0);
    BookmarksList->horizontalHeader()->hide();
    BookmarksList->verticalHeader()->hide();
    BookmarksList->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(BookmarksList, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu->popup(BookmarksList->viewport()->mapToGlobal(at)); });
    BookmarksList->viewport()->installEventFilter(this);
    connect(BookmarksList, &QTableWidget::cellClicked, this, [this](int row, int) { BookmarksListClickCell(row); });
    connect(BookmarksList, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (!filling_)
            BookmarksListEditCellDone(item->row());
    });
    fill();
}

TPlotBookmarksFrame::~TPlotBookmarksFrame() = default;

bool TPlotBookmarksFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == BookmarksList->viewport() && event->type() == QEvent::MouseButtonPress) {
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        BookmarksListMouseDown(at.x(), at.y());
    }
    return QWidget::eventFilter(watched, event);
}

void TPlotBookmarksFrame::fill()
{
    filling_ = true;
    grid_->setRowCount(1);
    grid_->setCell(0, 0, "");
    grid_->setRowCount(std::max<int>(static_cast<int>(bookmarks_.size()), 1));
    for (std::size_t i = 0; i < bookmarks_.size(); ++i)
        grid_->setCell(0, static_cast<int>(i), bookmarks_[i].name);
    grid_->clearRowSelection();
    filling_ = false;
}

bool TPlotBookmarksFrame::isBookmarkRow(int row) const
{
    return row >= 0 && row < static_cast<int>(bookmarks_.size());
}

void TPlotBookmarksFrame::setBookmarks(const std::vector<Domain::PlotBookmark>& bookmarks)
{
    bookmarks_ = bookmarks;
    fill();
}

void TPlotBookmarksFrame::clearSelection()
{
    if (!applying_)
        grid_->clearRowSelection();
}

void TPlotBookmarksFrame::changed()
{
    if (observer_)
        observer_->bookmarksChanged();
}

void TPlotBookmarksFrame::takeView(Domain::PlotBookmark& bookmark) const
{
    if (!plotFrame_)
        return;
    bookmark.view = plotFrame_->worldWindow();
    bookmark.view.snapOutward(1.0);
    bookmark.trueScale = plotFrame_->trueScale();
    bookmark.orientation = plotFrame_->orientationType();
}

void TPlotBookmarksFrame::BookmarksListMouseDown(int, int y)
{
    pressedRow_ = BookmarksList->rowAt(y);
}

void TPlotBookmarksFrame::BookmarksListClickCell(int row)
{
    if (!isBookmarkRow(row) || !plotFrame_)
        return;
    const Domain::PlotBookmark& bookmark = bookmarks_[static_cast<std::size_t>(row)];
    plotFrame_->setWorldWindow(bookmark.view);
    plotFrame_->setTrueScale(bookmark.trueScale);
    plotFrame_->setOrientation(bookmark.orientation);
    applying_ = true;
    plotFrame_->redraw();
    applying_ = false;
}

void TPlotBookmarksFrame::BookmarksListEditCellDone(int row)
{
    if (!isBookmarkRow(row))
        return;
    bookmarks_[static_cast<std::size_t>(row)].name = grid_->cell(0, row);
    changed();
}

void TPlotBookmarksFrame::PopupMenuPopup()
{
    const bool onBookmark = isBookmarkRow(pressedRow_);
    PopupMenuNew->setEnabled(true);
    PopupMenuDelete->setEnabled(onBookmark);
    PopupMenuUpdate->setEnabled(onBookmark);
    PopupMenuRename->setEnabled(onBookmark);
}

void TPlotBookmarksFrame::PopupMenuNewClick()
{
    const DialogResult answer = inputText(this, "New Bookmark", "Name", "new");
    if (!answer.accepted)
        return;
    Domain::PlotBookmark bookmark;
    bookmark.id = 0;
    bookmark.name = answer.value1;
    takeView(bookmark);
    bookmarks_.push_back(bookmark);
    fill();
    grid_->selectLastRow();
    changed();
}

void TPlotBookmarksFrame::PopupMenuDeleteClick()
{
    if (!isBookmarkRow(pressedRow_))
        return;
    const auto at = bookmarks_.begin() + pressedRow_;
    if (showWarning("Delete bookmark \"" + at->name + "\", are you sure?", MessageButtons::YesNo) != MessageAnswer::Yes)
        return;
    bookmarks_.erase(at);
    fill();
    changed();
}

void TPlotBookmarksFrame::PopupMenuUpdateClick()
{
    if (!isBookmarkRow(pressedRow_))
        return;
    Domain::PlotBookmark& bookmark = bookmarks_[static_cast<std::size_t>(pressedRow_)];
    if (showWarning("Update bookmark \"" + bookmark.name + "\", are you sure?",
                    MessageButtons::YesNo) != MessageAnswer::Yes)
        return;
    takeView(bookmark);
    changed();
}

void TPlotBookmarksFrame::PopupMenuRenameClick()
{
    if (!isBookmarkRow(pressedRow_))
        return;
    Domain::PlotBookmark& bookmark = bookmarks_[static_cast<std::size_t>(pressedRow_)];
    const DialogResult answer = inputText(this, "Rename Bookmark", "Name", bookmark.name);
    if (!answer.accepted)
        return;
    bookmark.name = answer.value1;
    fill();
    changed();
}

}  // namespace Gui
