/*
 * Keeps the list of graphics files in files_ and draws it into a table through the grid mediator.
 * Changes to the list itself alter files_ first and then rebuild the rows with refresh, while
 * check box and colour edits go straight to the entry behind the row. Grid rows count from 1, with
 * row 0 as the header, so row n shows files_[n - 1]. The observer may be null and is told after
 * files_ has changed, so it can read the new state through files().
 */
#include "gui/common/GraphicsFilesListFrame.h"

#include "foundation/PathUtils.h"
#include "gui/common/AdvStringGridMediator.h"
#include "gui/common/FileDialogPaths.h"
#include "gui/common/FileDialogs.h"
#include "gui/common/FormPlacement.h"
#include "gui/common/ListMoves.h"
#include "gui/common/LogTextOps.h"
#include "gui/common/MessageDialogs.h"
#include "gui/common/ModalRunner.h"

#include <QFileDialog>
#include <QHeaderView>
#include <QMenu>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

TGraphicsFilesListFrame::TGraphicsFilesListFrame(QWidget* owner, GraphicsFilesListFrameObserver* observer,
                                                 const GraphicsFilesListFrameOptions& options, QWidget* parentPanel)
    : QWidget(parentPanel ? parentPanel : owner)
    , options_(options)
    , observer_(observer)
{
    setObjectName(QStringLiteral("GraphicsFilesListFrame"));
    // 1.
    Gui::fillPanel(parentPanel, this);
    auto* fileListPanel = new QWidget(this);
    fileListPanel->setObjectName(QStringLiteral("FileListPanel"));
    GraphicsFileList = new QTableWidget(fileListPanel);
    GraphicsFileList->setObjectName(QStringLiteral("GraphicsFileList"));
    GraphicsFileList->verticalHeader()->setDefaultSectionSize(22);
    auto* panelLayout = new QVBoxLayout(fileListPanel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->addWidget(GraphicsFileList);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(fileListPanel);

    // 2.
    PopupMenu = new QMenu(this);
    PopupMenu->setObjectName(QStringLiteral("PopupMenu"));
    PopupMenuRemoveSelectedFile = Gui::addMenuItem(*PopupMenu, "PopupMenuRemoveSelectedFile", "Remove Selected File");
    PopupMenuRemoveAllFiles = Gui::addMenuItem(*PopupMenu, "PopupMenuRemoveAllFiles", "Remove All Files");
    connect(PopupMenuRemoveSelectedFile, &QAction::triggered, this, [this] { removeSelectedFiles(); });
    connect(PopupMenuRemoveAllFiles, &QAction::triggered, this, [this] { removeAllFiles(); });
    GraphicsFileList->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(GraphicsFileList, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // The selection may differ since the last opening, so the actions are brought up to date
        // before the menu shows.
        updatePopupMenu();
        PopupMenu->popup(GraphicsFileList->viewport()->mapToGlobal(at));
    });

    // 3.
    grid_ = std::make_unique<Gui::AdvStringGridMediator>(GraphicsFileList, options_.showTypeColumn ? 4 : 3);
    grid_->setReadOnly();
    // The columns are added in the order that fileColumn, colourColumn, typeColumn and checkColumn
    // assume, and their number must match the count given to the mediator. Without the type
    // column, the check box moves from index 3 to 2.
    grid_->addColumn("File", 70);
    grid_->addColumn("Colour", 70);
    if (options_.showTypeColumn)
        grid_->addColumn("Type", 70);
    grid_->addColumn(options_.checkColumnTitle, 60);
    grid_->setStretchColumn(fileColumn());
    grid_->enableOleDragDrop();
    grid_->setColumnEditor(colourColumn(), Gui::GridEditor::Colour);
    // Only colour and check cells of rows with a file behind them can be edited; the header, the
    // name and the type cannot.
    grid_->setCanEditCell([this](int column, int row) {
        return row >= 1 && row <= static_cast<int>(files_.size()) && (column == colourColumn() || column == checkColumn());
    });
    grid_->setCheckBoxHandler([this](int column, int row, bool state) {
        if (column == checkColumn())
            checkBoxClicked(row, state);
    });
    grid_->setColourHandler([this](int, int row, TColor colour) { colourSelected(row, colour); });
    grid_->setRowDropHandler([this](int first, int count, int target) { moveDraggedRows(first, count, target); });
    connect(GraphicsFileList, &QTableWidget::itemSelectionChanged, this, [this] { updatePopupMenu(); });

    // 4.
    OpenDialog = Gui::newFileDialog(this);
    OpenDialog->setObjectName(QStringLiteral("OpenDialog"));
    OpenDialog->setWindowTitle(QStringLiteral("Select Graphics Files"));
    OpenDialog->setFileMode(QFileDialog::ExistingFiles);
    Gui::setDialogFilter(*OpenDialog, "Graphics files|*.dxf;*.shp;|CSV files|*.csv|All files|*.*|");
    // Must come after the grid and the menu actions exist, as refresh uses both. The list is still
    // empty, so both actions start disabled.
    refresh();
}

TGraphicsFilesListFrame::~TGraphicsFilesListFrame()
{
    // Releases the mediator while the table it was given still exists; the table goes later, with
    // the child widgets.
    grid_.reset();
}

void TGraphicsFilesListFrame::setFiles(const std::vector<App::GraphicsFileAttributes>& files)
{
    files_ = files;
    refresh();
}

void TGraphicsFilesListFrame::setFolder(const std::string& folder)
{
    // Takes effect the next time addFiles prepares the dialog; the listed files stay as they are.
    options_.folder = folder;
}

bool TGraphicsFilesListFrame::addFiles()
{
    Gui::prepareOpenDialog(*OpenDialog, {}, options_.folder);
    if (Gui::execModal(*OpenDialog) != QDialog::Accepted)
        return false;
    for (const std::string& chosen : Gui::selectedFiles(*OpenDialog)) {
        const std::string path = Utils::fullPath(chosen);
        // Compares full paths exactly, including case. Files added earlier in this loop count too,
        // and a duplicate is skipped with a warning while the rest are still added.
        const bool listed = std::any_of(files_.begin(), files_.end(),
                                        [&](const App::GraphicsFileAttributes& file) { return file.fileName == path; });
        if (listed) {
            Gui::showWarning("The file \"" + Gui::namePart(path) + "\" is already in the list.");
            continue;
        }
        files_.emplace_back(path, true, 0xFF0000, 0xFFFFFF);
        refresh();
    }
    // Told once for the whole selection, even when every chosen file was already listed.
    if (observer_)
        observer_->graphicsFilesChanged();
    return true;
}

void TGraphicsFilesListFrame::removeAllFiles()
{
    files_.clear();
    refresh();
    if (observer_)
        observer_->graphicsFilesChanged();
}

void TGraphicsFilesListFrame::removeSelectedFiles()
{
    const int count = grid_->selectedRowCount();
    if (count == 0)
        return;
    // Treats the selection as one unbroken block starting at selectedRow. With selectedRow 2 and
    // count 2 in a list of five, start is 1 and end is 3, so the second and third files go. The
    // clamps keep the erase inside the list.
    const int start = std::max(grid_->selectedRow() - 1, 0);
    const int end = std::min(start + count, static_cast<int>(files_.size()));
    if (start < end)
        files_.erase(files_.begin() + start, files_.begin() + end);
    if (observer_)
        observer_->graphicsFilesChanged();
    refresh();
}

void TGraphicsFilesListFrame::moveDraggedRows(int first, int count, int target)
{
    // A false result ends the call with no notice to the observer and no redraw.
    if (!Gui::moveDraggedRows(files_, first, count, target))
        return;
    if (observer_)
        observer_->graphicsFilesChanged();
    refresh();
    // The selection is by row, and after the move those rows may hold other files.
    grid_->clearRowSelection();
}

App::GraphicsFileAttributes* TGraphicsFilesListFrame::entry(int row)
{
    // Null for the header row and for rows past the end. The pointer refers into files_, so it
    // must not be kept across a change of the list.
    return row >= 1 && row <= static_cast<int>(files_.size()) ? &files_[static_cast<std::size_t>(row - 1)] : nullptr;
}

void TGraphicsFilesListFrame::checkBoxClicked(int row, bool state)
{
    App::GraphicsFileAttributes* file = entry(row);
    if (file == nullptr)
        return;
    (options_.checkEditsSecondFlag ? file->output : file->plot) = state;
    // Reported as an attribute change, since the set of files and its order are the same.
    if (observer_)
        observer_->graphicsFileAttributesChanged();
}

void TGraphicsFilesListFrame::colourSelected(int row, TColor colour)
{
    App::GraphicsFileAttributes* file = entry(row);
    if (file == nullptr)
        return;
    file->colour = colour;
    if (observer_)
        observer_->graphicsFileAttributesChanged();
}

void TGraphicsFilesListFrame::refresh()
{
    grid_->beginUpdate();
    // One row more than there are files, for the header.
    grid_->setRowCount(static_cast<int>(files_.size()) + 1);
    for (int row = 1; row <= static_cast<int>(files_.size()); ++row) {
        const App::GraphicsFileAttributes& file = files_[static_cast<std::size_t>(row - 1)];
        grid_->setCell(fileColumn(), row, Gui::namePart(file.fileName));
        // The cell shows just the file name, so the tooltip carries the whole path. tableRow
        // converts the grid row to the table's own numbering.
        if (QTableWidgetItem* item = GraphicsFileList->item(grid_->tableRow(row), fileColumn()))
            item->setToolTip(QString::fromStdString(file.fileName));
        if (typeColumn() >= 0)
            grid_->setCell(typeColumn(), row, file.typeName());
        grid_->addColourSquare(colourColumn(), row, file.colour);
        // Reads the same flag that checkBoxClicked writes; the two choices must stay in step.
        grid_->addCheckBox(checkColumn(), row, options_.checkEditsSecondFlag ? file.output : file.plot);
    }
    grid_->endUpdate();
    grid_->refresh();
    // Removing the last file must disable the actions even if no selection signal arrives.
    updatePopupMenu();
}

void TGraphicsFilesListFrame::updatePopupMenu()
{
    if (files_.empty()) {
        PopupMenuRemoveSelectedFile->setEnabled(false);
        PopupMenuRemoveAllFiles->setEnabled(false);
        return;
    }
    const int selected = grid_->selectedRowCount();
    PopupMenuRemoveAllFiles->setEnabled(true);
    PopupMenuRemoveSelectedFile->setEnabled(selected > 0);
    // With nothing selected, the disabled action keeps its previous wording.
    if (selected > 0)
        PopupMenuRemoveSelectedFile->setText(QStringLiteral("Remove Selected ")
                                             + (selected == 1 ? QStringLiteral("File") : QStringLiteral("Files")));
}
