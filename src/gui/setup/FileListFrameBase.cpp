/*
 * Builds a file table with an add button and a pop-up menu, and turns clicks, hover buttons and
 * cell-editor signals into virtual calls that the derived list answers. The constructor leaves
 * grid_ empty, so bindGrid has to run before refreshGrid or selectedFileIndexes. Grid rows count
 * the header row while file indexes do not; fileIndex and gridRow convert between them. After the
 * list changes, refreshGrid brings the table into line, taking the row count from fileCount and
 * the contents from showRow.
 */
#include "gui/setup/FileListFrameBase.h"

#include "foundation/PathUtils.h"
#include "gui/common/AdvStringGridMediator.h"
#include "gui/common/ExternalDataFrame.h"
#include "gui/common/FormPlacement.h"
#include "gui/common/LogTextOps.h"
#include "gui/common/ModalRunner.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QChildEvent>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace Gui {
namespace {

const char* const kListFilter = "Shapefiles|*.shp|CSV files|*.csv|Text files|*.txt|All files|*.*|";

}  // namespace

std::string revertQuestion(const std::string& caption, int index, const std::string& rest)
{
    return "This will revert " + caption + " " + std::to_string(index + 1) + " to the original contents of the file"
           + rest;
}

FileListFrameBase::FileListFrameBase(QWidget* owner, const std::string& caption, const std::string& frameName,
                                     const Names& names, QWidget* parentPanel)
    : QWidget(parentPanel ? parentPanel : owner)
    , owner_(owner)
    , caption_(caption)
{
    if (parentPanel)
        parentPanel->setWindowTitle(QString());
    fillPanel(parentPanel, this);
    setObjectName(QString::fromStdString(frameName));

    MainPanel = new QWidget(this);
    MainPanel->setObjectName(QStringLiteral("MainPanel"));
    table_ = new QTableWidget(MainPanel);
    table_->setObjectName(QLatin1String(names.grid));
    table_->verticalHeader()->setDefaultSectionSize(22);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ButtonPanel = new QWidget(MainPanel);
    ButtonPanel->setObjectName(QStringLiteral("ButtonPanel"));
    // The button's 27 plus the layout's side margins of 4 each.
    ButtonPanel->setFixedWidth(35);
    addButton_ = new QPushButton(QStringLiteral("+"), ButtonPanel);
    addButton_->setObjectName(QLatin1String(names.addButton));
    addButton_->setFixedSize(27, 25);
    addButton_->setToolTip(QString::fromStdString("Add " + caption_));
    auto* buttonLayout = new QVBoxLayout(ButtonPanel);
    buttonLayout->setContentsMargins(4, 0, 4, 0);
    buttonLayout->addWidget(addButton_);
    buttonLayout->addStretch();
    auto* mainLayout = new QHBoxLayout(MainPanel);
    mainLayout->setContentsMargins(0, 0, 0, 0);
    mainLayout->setSpacing(0);
    mainLayout->addWidget(table_, 1);
    mainLayout->addWidget(ButtonPanel);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(MainPanel);
    // The virtual call is made at click time, when the derived object is complete; addFile is pure
    // virtual and cannot be called from this constructor.
    connect(addButton_, &QPushButton::clicked, this, [this] { addFile(); });

    popupMenu_ = new QMenu(this);
    popupMenu_->setObjectName(QLatin1String(names.popupMenu));
    removeSelectedItem_ = addMenuItem(*popupMenu_, names.removeSelected, "Remove Selected");
    removeAllItem_ = addMenuItem(*popupMenu_, names.removeAll, "Remove All");
    connect(removeSelectedItem_, &QAction::triggered, this, [this] { removeSelected(); });
    connect(removeAllItem_, &QAction::triggered, this, [this] { removeAll(); });
    connect(popupMenu_, &QMenu::aboutToShow, this, [this] { updatePopupMenu(); });
    connect(table_, &QTableWidget::itemSelectionChanged, this, [this] { updatePopupMenu(); });
    table_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(table_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        updatePopupMenu();
        // A scroll area reports this position in viewport coordinates, so mapping from the table
        // itself would be off by its headers.
        popupMenu_->popup(table_->viewport()->mapToGlobal(at));
    });
}

FileListFrameBase::~FileListFrameBase()
{
    if (table_) {
        // Closing an open editor now must not reach the parts already gone.
        disconnect(table_->itemDelegate(), nullptr, this, nullptr);
        table_->viewport()->removeEventFilter(this);
        table_->removeEventFilter(this);
    }
    // The mediator was built on table_, so it goes while the table exists; Qt deletes the child
    // widgets later, in QWidget's destructor.
    grid_.reset();
}

// Call once per frame: a second call would connect closeEditor again and report each closing
// twice.
void FileListFrameBase::bindGrid(const std::vector<std::string>& headers, bool headerRow)
{
    // Set first, as the row conversions depend on it.
    headerRows_ = headerRow ? 1 : 0;
    grid_ = std::make_unique<AdvStringGridMediator>(table_, static_cast<int>(headers.size()));
    grid_->setFixed(0, headerRows_);
    if (headerRow) {
        for (const std::string& header : headers)
            grid_->addColumn(header, 0);
        grid_->setStretchColumn(0);
        grid_->autoSizeColumns(true, 20);
    } else {
        // Here headers supplies only the number of columns; its texts are not shown.
        table_->horizontalHeader()->setVisible(false);
        grid_->setStretchColumn(0);
    }
    // Leaves one body row even with no files, until refreshGrid sets the real count.
    grid_->setRowCount(headerRows_ + 1);
    grid_->hideFocusRect();
    grid_->addHoverButton(0, "...", "Select " + caption_, 0, 0);
    // The 0 and 1 given to the two buttons come back as the tag in hoverButtonClicked.
    grid_->addHoverButton(0, "Revert", "Revert " + caption_ + " to the original contents of the file", 1, 70);
    grid_->setHoverButtonHandler([this](int row, int tag) { hoverButtonClicked(row, tag); });
    // With a header row, grid row 0 becomes index -1 and is dropped, so colourSelected receives
    // only indexes of existing files.
    grid_->setColourHandler([this](int column, int row, TColor colour) {
        if (isFileIndex(fileIndex(row)))
            colourSelected(column, fileIndex(row), colour);
    });
    // The cell editors are the grid's; their reports are caught as they
    // appear in the viewport, and their closing at the grid's delegate.
    table_->viewport()->installEventFilter(this);
    table_->installEventFilter(this);
    // Bound to the delegate in place now; one set on the table later would not report.
    connect(table_->itemDelegate(), &QAbstractItemDelegate::closeEditor, this, [this] { cellEditingDone(); });
}

void FileListFrameBase::hoverButtonClicked(int row, int tag)
{
    const int index = fileIndex(row);
    if (tag == 1)
        revertFile(index, true);
    else if (tag == 0)
        editFile(index);
}

bool FileListFrameBase::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == table_ && event->type() == QEvent::Enter) {
        // The grid takes the focus when the mouse enters it in the active form.
        if (owner_ && QApplication::activeWindow() == owner_->window())
            table_->setFocus();
    }
    // ChildPolished arrives once the child is fully built. At ChildAdded the casts to a combo box
    // or line edit could still fail.
    if (table_ && watched == table_->viewport() && event->type() == QEvent::ChildPolished) {
        if (auto* editor = qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child()))
            watchEditor(editor);
    }
    return QWidget::eventFilter(watched, event);
}

void FileListFrameBase::watchEditor(QWidget* editor)
{
    if (editor->property("fileListWatched").toBool())
        return;
    // Marks the editor so that a repeated event does not connect it twice.
    editor->setProperty("fileListWatched", true);
    const int column = table_->currentColumn();
    // The table's own rows leave out the header, so it is added before fileIndex takes it off:
    // table row 2 is grid row 3 and file index 2. The cell is captured now, and the handlers check
    // the index again because the list may have shrunk meanwhile.
    const int index = fileIndex(table_->currentRow() + headerRows_);
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        // activated, like textEdited below, fires for the user's actions only, so filling an
        // editor from code is not reported as a change.
        connect(combo, &QComboBox::activated, this, [this, combo, column, index](int) {
            if (isFileIndex(index))
                cellChoiceMade(column, index, combo->currentText().toStdString());
        });
    } else if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
        connect(edit, &QLineEdit::textEdited, this, [this, column, index](const QString& text) {
            if (isFileIndex(index))
                cellTextChanged(column, index, text.toStdString());
        });
    }
}

bool FileListFrameBase::chooseFile(Domain::ExdatParms& parms)
{
    // Written to the caller's object before the form opens, so Type stays 1 even when the form is
    // cancelled.
    parms.Type = 1;
    TExternalDataForm form(owner_, folder_, parms, caption_);
    form.setFilter(kListFilter);
    if (execModal(form) != QDialog::Accepted)
        return false;
    parms = form.readParms();
    return true;
}

std::vector<int> FileListFrameBase::selectedFileIndexes() const
{
    std::vector<int> result;
    if (grid_->selectedCellCount() == 0)
        return result;
    // Ascending order matters to a caller that erases by index: with 1 and 3 selected, erasing 1
    // first moves 3 to 2, so work from the back.
    for (int index = 0; index < fileCount(); ++index)
        if (grid_->isRowSelected(gridRow(index)))
            result.push_back(index);
    return result;
}

void FileListFrameBase::showFileCell(int row, const std::string& path)
{
    // The text is set first so that the cell has an item to carry the hint. tableRow turns the
    // grid row into the table's own row.
    grid_->setCell(0, row, Utils::fileName(path));
    if (QTableWidgetItem* item = table_->item(grid_->tableRow(row), 0))
        item->setToolTip(QString::fromStdString(path));
}

void FileListFrameBase::refreshGrid()
{
    grid_->beginUpdate();
    grid_->setRowCount(fileCount() + headerRows_);
    for (int index = 0; index < fileCount(); ++index)
        showRow(index);
    grid_->endUpdate();
    // Sizing comes after the rows are filled because it depends on their texts.
    if (headerRows_ > 0)
        grid_->autoSizeColumns(true, 20);
    // With no files there is no valid index for hoverButtonClicked to pass on, as it does not
    // check the range itself.
    grid_->setHoverButtonsEnabled(fileCount() > 0);
    grid_->refresh();
    updatePopupMenu();
}

void FileListFrameBase::updatePopupMenu()
{
    const bool any = fileCount() > 0;
    removeAllItem_->setEnabled(any);
    // With an empty list the grid is not asked at all, so a leftover selected row cannot enable
    // the item.
    removeSelectedItem_->setEnabled(any && grid_->selectedRowCount() > 0);
}

}  // namespace Gui
