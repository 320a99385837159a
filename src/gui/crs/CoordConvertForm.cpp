/*
 * Shows two grids of coordinates side by side, one for each reference system, and converts rows
 * between them in either direction. The converter holds the chosen systems, degree format and
 * unit; updateControls and showCoordinates bring the window in line with it. A conversion reads
 * both grids into the converter, runs it, writes both grids back and then marks the cells with
 * problems. The flag filling_ is set around the code's own writes to the cells, so that they do
 * not count as edits by the user. Row n of one grid belongs to row n of the other, so both keep
 * the same number of rows.
 */
#include "gui/crs/CoordConvertForm.h"

#include "foundation/StringUtils.h"
#include "geodesy/converter/CoordConverter.h"
#include "gui/common/LogView.h"
#include "gui/common/MessageDialogs.h"
#include "gui/crs/CoordConvertReport.h"
#include "gui/crs/EPSGListMediators.h"
#include "reports/ReportWriter.h"
#include "reports/ReportWriterFactory.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTextEdit>
#include <QVariant>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace Gui {

namespace {

using Domain::CoordStr;

// Rows each grid starts with; pasting below the last one adds more.
constexpr int kDataRows = 32;
constexpr int kColumns = 4;
// Caption colours of the convert buttons: red while a conversion is due, green otherwise.
const QColor kPendingColour(Qt::red);
const QColor kDoneColour(0, 128, 0);

// A cell that was never filled has no item in a QTableWidget, so a null item reads as empty text.
QString cellText(const QTableWidget* grid, int row, int column)
{
    const QTableWidgetItem* item = grid->item(row, column);
    return item != nullptr ? item->text() : QString();
}

// Creates the item on first use, and the grid then owns it. Callers set filling_ first, or the
// write would reach the itemChanged handler as an edit.
void setCellText(QTableWidget* grid, int row, int column, const QString& text)
{
    if (QTableWidgetItem* item = grid->item(row, column))
        item->setText(text);
    else
        grid->setItem(row, column, new QTableWidgetItem(text));
}

// The selected block: the bounding box of the selection, or the current
// cell alone.
QTableWidgetSelectionRange selectedBlock(const QTableWidget* grid)
{
    const auto ranges = grid->selectedRanges();
    if (ranges.isEmpty()) {
        // Qt reports -1 when there is no current cell; raised to 0, the block becomes the top left
        // cell.
        const int row = std::max(grid->currentRow(), 0);
        const int column = std::max(grid->currentColumn(), 0);
        return {row, column, row, column};
    }
    int top = ranges[0].topRow();
    int left = ranges[0].leftColumn();
    int bottom = ranges[0].bottomRow();
    int right = ranges[0].rightColumn();
    // Ranges over rows 1 to 2 of column 0 and rows 1 to 4 of column 1 give one block, rows 1 to 4
    // and columns 0 to 1.
    for (const auto& r : ranges) {
        top = std::min(top, r.topRow());
        left = std::min(left, r.leftColumn());
        bottom = std::max(bottom, r.bottomRow());
        right = std::max(right, r.rightColumn());
    }
    return {top, left, bottom, right};
}

// The fields of one pasted line: at every tab when it holds one (two tabs
// in a row give an empty field), else at blanks.
std::vector<std::string> pastedFields(const std::string& line)
{
    std::vector<std::string> fields;
    if (line.find('\t') != std::string::npos) {
        std::size_t start = 0;
        for (;;) {
            const std::size_t tab = line.find('\t', start);
            // A tab at the end of the line yields one more, empty field, so the last cell of a
            // copied row is emptied on paste if it was empty in the source.
            fields.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
            if (tab == std::string::npos)
                break;
            start = tab + 1;
        }
        return fields;
    }
    Utils::splitToStrings(line, fields);
    return fields;
}

// Latitude and longitude cells are edited through the DMSH mask while that
// format is chosen; an edit left without a digit empties the cell.
class CellDelegate : public QStyledItemDelegate {
public:
    // Keeps a reference to the converter, not a copy of the format, so an editor opened after a
    // format change follows the new format. The converter must therefore stay the same object
    // while the grids are in use.
    CellDelegate(QObject* parent, const Domain::CoordConverter& converter)
        : QStyledItemDelegate(parent), converter_(converter)
    {
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        // The default editor for text is a line edit; for another kind of editor the cast gives
        // null and no mask is set.
        if (auto* line = qobject_cast<QLineEdit*>(editor); line && isMasked(index))
            line->setInputMask(QString::fromUtf8(TCoordConvertForm::DMSH_MASK));
        return editor;
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        auto* line = qobject_cast<QLineEdit*>(editor);
        if (line == nullptr || !isMasked(index)) {
            QStyledItemDelegate::setModelData(editor, model, index);
            return;
        }
        const QString text = line->text();
        // The mask's fixed characters remain in the text even when nothing was typed, so an
        // isEmpty test would not do; a digit is what tells a real entry from a blank mask.
        const bool hasDigit = std::any_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
        model->setData(index, hasDigit ? text : QString(), Qt::EditRole);
    }

private:
    // Columns 0 and 1 are latitude and longitude; eastings and northings are edited without a mask
    // in either format.
    bool isMasked(const QModelIndex& index) const { return converter_.degreeFormat != 0 && index.column() < 2; }

    const Domain::CoordConverter& converter_;
};

}  // namespace

// The order matters: the converter exists before build, because makeGrid hands it to the cell
// delegates, and build comes before the mediators, because they wrap the two combo boxes it
// creates. If the EPSG data cannot be read, the window still exists but its lists stay empty;
// hasInitError tells the caller.
TCoordConvertForm::TCoordConvertForm(QWidget* owner, const std::string& projectName,
                                     const std::string& reportsFolder, const std::string& geodeticFilePath,
                                     const std::string& dataFolder)
    : QMainWindow(owner, Qt::Window),
      projectName_(projectName),
      reportsFolder_(reportsFolder),
      converter_(std::make_unique<Domain::CoordConverter>(geodeticFilePath, dataFolder))
{
    // The window deletes itself when closed, so it must be created with new, and a plain pointer
    // to it is stale after that.
    setAttribute(Qt::WA_DeleteOnClose);
    build();
    sourceCRSMediator_ = std::make_unique<CRS_ColumnComboMediator>(CRS1);
    targetCRSMediator_ = std::make_unique<CRS_ColumnComboMediator>(CRS2);
    if (converter_->initError()) {
        showError("Unable to read EPSG at :\n\n" + geodeticFilePath);
        return;
    }
    sourceCRSMediator_->setItems(converter_->crsSummaries());
    targetCRSMediator_->setItems(converter_->crsSummaries());
    updateControls();
}

TCoordConvertForm::~TCoordConvertForm() = default;

bool TCoordConvertForm::hasInitError() const
{
    return converter_->initError();
}

void TCoordConvertForm::build()
{
    setObjectName(QStringLiteral("CoordConvertForm"));
    setWindowTitle(QStringLiteral("Coordinate Conversions"));
    setMaximumWidth(927);
    resize(927, 640);

    MainMenuFile = menuBar()->addMenu(QStringLiteral("File"));
    MainMenuFileReport = MainMenuFile->addAction(QStringLiteral("Report"));
    MainMenuFileReport->setObjectName(QStringLiteral("MainMenuFileReport"));
    MainMenuFileExit = MainMenuFile->addAction(QStringLiteral("Exit"));
    MainMenuFileExit->setObjectName(QStringLiteral("MainMenuFileExit"));
    connect(MainMenuFileReport, &QAction::triggered, this, [this] { MainMenuFileReportClick(); });
    connect(MainMenuFileExit, &QAction::triggered, this, [this] { MainMenuFileExitClick(); });

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);

    ToolBar = new QWidget(central);
    ToolBar->setObjectName(QStringLiteral("ToolBar"));
    auto* tools = new QHBoxLayout(ToolBar);
    tools->setContentsMargins(0, 0, 0, 0);
    Convert12Btn = new QPushButton(QStringLiteral("Convert 1 to 2  >>"), ToolBar);
    Convert12Btn->setObjectName(QStringLiteral("Convert12Btn"));
    Label3 = new QLabel(QStringLiteral("Degree format:"), ToolBar);
    DegreeFormatOption = new QComboBox(ToolBar);
    DegreeFormatOption->setObjectName(QStringLiteral("DegreeFormatOption"));
    // The order is fixed: the index chosen here is stored as the converter's degreeFormat, 0 for
    // decimal degrees and 1 for DMSH.
    DegreeFormatOption->addItems({QStringLiteral("[-]Decimal degrees"), QStringLiteral("DMSH")});
    Metric = new QCheckBox(QStringLiteral("Metric"), ToolBar);
    Metric->setObjectName(QStringLiteral("Metric"));
    Metric->setChecked(true);
    Convert21Btn = new QPushButton(QStringLiteral("<<  Convert 2 to 1"), ToolBar);
    Convert21Btn->setObjectName(QStringLiteral("Convert21Btn"));
    markPending(Convert12Btn, false);
    markPending(Convert21Btn, false);
    tools->addWidget(Convert12Btn);
    tools->addSpacing(16);
    tools->addWidget(Label3);
    tools->addWidget(DegreeFormatOption);
    tools->addSpacing(16);
    tools->addWidget(Metric);
    tools->addStretch(1);
    tools->addWidget(Convert21Btn);
    layout->addWidget(ToolBar);
    connect(Convert12Btn, &QPushButton::clicked, this, [this] { ConvertBtnClick(Convert12Btn); });
    connect(Convert21Btn, &QPushButton::clicked, this, [this] { ConvertBtnClick(Convert21Btn); });
    // The activated signal comes only from a choice by the user. The handlers can thus set the
    // index back, and updateControls can select entries, without calling themselves again.
    connect(DegreeFormatOption, qOverload<int>(&QComboBox::activated), this, [this] { DegreeFormatOptionChange(); });
    connect(Metric, &QCheckBox::clicked, this, [this] { MetricClick(); });

    CRSPanel = new QWidget(central);
    CRSPanel->setObjectName(QStringLiteral("CRSPanel"));
    auto* crsLayout = new QGridLayout(CRSPanel);
    crsLayout->setContentsMargins(0, 0, 0, 0);
    CRS1Label = new QLabel(QStringLiteral("Coordinate Reference System 1"), CRSPanel);
    CRS2Label = new QLabel(QStringLiteral("Coordinate Reference System 2"), CRSPanel);
    CRS1 = new QComboBox(CRSPanel);
    CRS1->setObjectName(QStringLiteral("CRS1"));
    CRS2 = new QComboBox(CRSPanel);
    CRS2->setObjectName(QStringLiteral("CRS2"));
    crsLayout->addWidget(CRS1Label, 0, 0);
    crsLayout->addWidget(CRS2Label, 0, 1);
    crsLayout->addWidget(CRS1, 1, 0);
    crsLayout->addWidget(CRS2, 1, 1);
    OperationLabel = new QLabel(CRSPanel);
    OperationLabel->setObjectName(QStringLiteral("OperationLabel"));
    OperationLabel->setWordWrap(true);
    OperationLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    crsLayout->addWidget(OperationLabel, 2, 0, 1, 2);
    layout->addWidget(CRSPanel);
    connect(CRS1, qOverload<int>(&QComboBox::activated), this, [this] { CRS1Change(); });
    connect(CRS2, qOverload<int>(&QComboBox::activated), this, [this] { CRS2Change(); });

    PopupMenu = new QMenu(this);
    PopupMenuCopy = PopupMenu->addAction(QStringLiteral("Copy"));
    PopupMenuCopy->setObjectName(QStringLiteral("PopupMenuCopy"));
    PopupMenuPaste = PopupMenu->addAction(QStringLiteral("Paste"));
    PopupMenuPaste->setObjectName(QStringLiteral("PopupMenuPaste"));
    // The menu is shared by both grids; popupGrid_ names the one it was last opened on.
    connect(PopupMenuCopy, &QAction::triggered, this, [this] { PopupMenuCopyClick(popupGrid_); });
    connect(PopupMenuPaste, &QAction::triggered, this, [this] { PopupMenuPasteClick(popupGrid_); });

    auto* grids = new QHBoxLayout;
    gridsLayout_ = grids;
    Grid1 = makeGrid("Grid1");
    Grid2 = makeGrid("Grid2");
    // One visible scroll bar, that of the right grid, serves both, as their scroll positions are
    // linked below.
    Grid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Grid2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    grids->addWidget(Grid1);
    grids->addWidget(Grid2);
    layout->addLayout(grids, 1);
    // Rows of both grids stay side by side.
    connect(Grid1->verticalScrollBar(), &QScrollBar::valueChanged, Grid2->verticalScrollBar(), &QScrollBar::setValue);
    // The two links do not loop: a scroll bar emits valueChanged only when its value differs, so
    // the answer from the other bar ends the exchange.
    connect(Grid2->verticalScrollBar(), &QScrollBar::valueChanged, Grid1->verticalScrollBar(), &QScrollBar::setValue);
    setCentralWidget(central);

    StatusBar1 = statusBar();
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusText = new QLabel(QStringLiteral("Row 1"), StatusBar1);
    StatusBar1->addWidget(StatusText, 1);

    // Centred on the screen.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

// Makes one grid with its delegate, context menu, key filter and edit tracking. Both grids go
// through here, so they behave alike; what differs between them is set by build and
// setupGridColumns.
QTableWidget* TCoordConvertForm::makeGrid(const char* name)
{
    auto* grid = new QTableWidget(kDataRows, kColumns, this);
    grid->setObjectName(QString::fromLatin1(name));
    grid->setHorizontalHeaderLabels(
        {QStringLiteral("Latitude"), QStringLiteral("Longitude"), QStringLiteral("Easting"), QStringLiteral("Northing")});
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    grid->setWordWrap(false);
    grid->setSelectionMode(QAbstractItemView::ContiguousSelection);
    grid->setTabKeyNavigation(true);
    // The delegate is a child of the grid, because setItemDelegate does not take ownership.
    grid->setItemDelegate(new CellDelegate(grid, *converter_));
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    grid->installEventFilter(this);
    connect(grid, &QWidget::customContextMenuRequested, this, [this, grid](const QPoint& at) {
        // Stored before the menu opens, since popup returns at once and the chosen action runs
        // later. The position arrives in viewport coordinates, hence the mapping through the
        // viewport.
        popupGrid_ = grid;
        PopupMenu->popup(grid->viewport()->mapToGlobal(at));
    });
    connect(grid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (filling_)
            return;
        // Typing in a marked cell removes the mark from that cell alone; other marked cells of the
        // row keep theirs.
        clearMark(item);
        gridEdited(item->column());
    });
    // Only the first argument, the new row, is used. Rows count from 1 for the user: row 0 shows
    // as Row 1, and so does -1, when no cell is current.
    connect(grid, &QTableWidget::currentCellChanged, this,
            [this](int row) { StatusText->setText(QStringLiteral("Row %1").arg(std::max(row, 0) + 1)); });
    return grid;
}

void TCoordConvertForm::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    Grid1->setFocus();
}

// Handles copy and paste keys for the grids: Ctrl+C or Ctrl+Insert copies, Ctrl+V or Shift+Insert
// pastes. Other keys and events go on to the base class.
bool TCoordConvertForm::eventFilter(QObject* watched, QEvent* event)
{
    auto* grid = qobject_cast<QTableWidget*>(watched);
    if (grid != nullptr && (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride)) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool ctrl = key->modifiers() & Qt::ControlModifier;
        const bool shift = key->modifiers() & Qt::ShiftModifier;
        const bool copy = ctrl && (key->key() == Qt::Key_C || key->key() == Qt::Key_Insert);
        const bool paste = (ctrl && key->key() == Qt::Key_V) || (shift && key->key() == Qt::Key_Insert);
        if (copy || paste) {
            // Taken before the grid's own copy of the current cell.
            if (event->type() == QEvent::ShortcutOverride) {
                // Accepting the override makes Qt deliver the key as an ordinary KeyPress instead
                // of matching it to a shortcut; the work is done when that second event arrives,
                // so it happens once.
                event->accept();
                return true;
            }
            if (copy)
                PopupMenuCopyClick(grid);
            else
                PopupMenuPasteClick(grid);
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// Changes only the caption colour. The button stays usable in both states, so the colour is a hint
// and not a lock.
void TCoordConvertForm::markPending(QPushButton* button, bool pending)
{
    QPalette palette = button->palette();
    palette.setColor(QPalette::ButtonText, pending ? kPendingColour : kDoneColour);
    button->setPalette(palette);
}

// The column alone picks the button: 0 and 1 give the forward one, 2 and 3 the backward one.
void TCoordConvertForm::gridEdited(int column)
{
    markPending(column < 2 ? Convert12Btn : Convert21Btn, true);
}

const QColor& TCoordConvertForm::problemColour()
{
    static const QColor colour(255, 190, 190);
    return colour;
}

// A mark has no record of its own; it is the background set on the item, so a valid background
// means marked.
bool TCoordConvertForm::isMarked(const QTableWidget* grid, int row, int column) const
{
    const QTableWidgetItem* item = grid->item(row, column);
    return item != nullptr && item->data(Qt::BackgroundRole).isValid();
}

void TCoordConvertForm::clearMark(QTableWidgetItem* item)
{
    if (item != nullptr && item->data(Qt::BackgroundRole).isValid()) {
        // Clearing the background is itself an item change and would call the itemChanged handler
        // again. The old value of the flag is put back rather than false, so a caller that is
        // already filling stays so.
        const bool filling = std::exchange(filling_, true);
        item->setData(Qt::BackgroundRole, QVariant());
        filling_ = filling;
    }
}

void TCoordConvertForm::clearMarks()
{
    for (QTableWidget* grid : {Grid1, Grid2})
        for (int row = 0; row < grid->rowCount(); ++row)
            for (int column = 0; column < kColumns; ++column)
                clearMark(grid->item(row, column));
}

// Colours the cells of the given problems and returns their texts, one to a line, for the caller's
// message. It does not remove older marks; callers run clearMarks first.
std::string TCoordConvertForm::markProblems(QTableWidget* grid, const std::vector<Domain::CoordProblem>& problems)
{
    const bool filling = std::exchange(filling_, true);
    std::string text;
    for (const Domain::CoordProblem& problem : problems) {
        // A problem in a row the grid does not have is left out of both the marks and the text.
        if (problem.row >= grid->rowCount())
            continue;
        for (int column = 0; column < shownColumns(grid); ++column) {
            // A problem with a column marks that cell, even an empty one. With a negative column
            // it concerns the whole row, and the shown cells that hold text are marked: with a
            // latitude but no longitude, only the latitude.
            if (problem.column >= 0 ? column != problem.column : cellText(grid, problem.row, column).isEmpty())
                continue;
            // An empty cell may have no item yet, and the colour needs one to sit on.
            if (grid->item(problem.row, column) == nullptr)
                grid->setItem(problem.row, column, new QTableWidgetItem());
            grid->item(problem.row, column)->setBackground(problemColour());
        }
        text += (text.empty() ? "" : "\n") + problem.text;
    }
    filling_ = filling;
    return text;
}

// Columns 2 and 3 are hidden and shown together by setupGridColumns, so testing column 2 is
// enough.
int TCoordConvertForm::shownColumns(const QTableWidget* grid) const
{
    return grid->isColumnHidden(2) ? 2 : kColumns;
}

// Sets the controls from the converter's state, not the other way round, so it must run after the
// converter has been changed. It leaves the texts in the cells as they are.
void TCoordConvertForm::updateControls()
{
    DegreeFormatOption->setCurrentIndex(converter_->degreeFormat != 0 ? 1 : 0);
    sourceCRSMediator_->selectByCode(converter_->sourceCRSCode());
    targetCRSMediator_->selectByCode(converter_->targetCRSCode());
    setupGridColumns(Grid1, converter_->isSourceProjected());
    setupGridColumns(Grid2, converter_->isTargetProjected());
    OperationLabel->setText(QString::fromStdString(operationText()));
}

// The operation can change what pairOperations finds, so the operation label has to be refreshed.
// After a failed start there is nothing to show, and the controls are left alone.
void TCoordConvertForm::setProjectOperation(const Domain::ProjectOperation& operation)
{
    converter_->setProjectOperation(operation);
    if (!converter_->initError())
        updateControls();
}

// Gives an empty text until both systems are chosen. Otherwise there are three outcomes: no link
// between the systems, with the reason; no step needed; or the steps in order.
std::string TCoordConvertForm::operationText() const
{
    if (converter_->initError() || converter_->sourceCRS() == nullptr || converter_->targetCRS() == nullptr)
        return {};
    std::vector<Domain::TransformationSummary> steps;
    bool projects = false;
    std::string error;
    if (!converter_->pairOperations(steps, projects, error))
        return "Operation: none links the two coordinate reference systems (" + error + ")";
    if (steps.empty())
        return "Operation: none needed, both coordinate reference systems are on the same datum";
    std::string text = "Operation: ";
    // Two steps with codes 10 and 20, named A and B, read as Operation: 10 A, then 20 B.
    for (std::size_t i = 0; i < steps.size(); ++i)
        text += (i == 0 ? "" : ", then ") + std::to_string(steps[i].operation.code) + " " + steps[i].operation.name;
    if (projects)
        text += " (the project's transformation)";
    return text;
}

// Fits one grid to its reference system, the unit and the degree format. It has to run after a
// change to any of these, which updateControls sees to for both grids.
void TCoordConvertForm::setupGridColumns(QTableWidget* grid, bool projected)
{
    const QString unit = converter_->metric ? QStringLiteral(" (m)") : QString();
    grid->setHorizontalHeaderLabels({QStringLiteral("Latitude"), QStringLiteral("Longitude"),
                                     QStringLiteral("Easting") + unit, QStringLiteral("Northing") + unit});
    // Hiding a column keeps its texts; readCoordinates skips them while the system is not
    // projected, and they are there again when the columns return.
    grid->setColumnHidden(2, !projected);
    grid->setColumnHidden(3, !projected);
    // Every text fits its cell on one line; a grid too narrow for its
    // columns scrolls sideways rather than cutting them.
    const QString widest = converter_->degreeFormat != 0 ? QString::fromUtf8("000\u00B0 00' 00.000\"W")
                                                         : QStringLiteral("-0000000.000");
    // The sample text stands for the longest expected entry; the 16 pixels leave room for the
    // cell's margins.
    grid->horizontalHeader()->setMinimumSectionSize(grid->fontMetrics().horizontalAdvance(widest) + 16);
    // The window's width is shared by columns, not by grids: a grid of four
    // columns beside one of two gets two thirds of it.
    gridsLayout_->setStretchFactor(grid, projected ? 4 : 2);
}

// Hands the texts of both grids to the converter and returns false only when a parse as a whole
// fails. Single bad cells do not fail it; they are found afterwards in sourceProblems and
// targetProblems.
bool TCoordConvertForm::readCoordinates(std::string& errorText)
{
    const auto rowsOf = [](const QTableWidget* grid, bool projected) {
        // Blank rows are passed on too, so that an index in this list is also the grid row;
        // markProblems depends on that.
        std::vector<CoordStr> rows(static_cast<std::size_t>(grid->rowCount()));
        for (int row = 0; row < grid->rowCount(); ++row) {
            CoordStr& r = rows[static_cast<std::size_t>(row)];
            r.latitude = cellText(grid, row, 0).trimmed().toStdString();
            r.longitude = cellText(grid, row, 1).trimmed().toStdString();
            if (projected) {
                r.easting = cellText(grid, row, 2).trimmed().toStdString();
                r.northing = cellText(grid, row, 3).trimmed().toStdString();
            }
        }
        return rows;
    };
    // If the source grid fails, the target grid is not parsed, and errorText keeps the source's
    // message.
    return converter_->parseSourceCoordinates(rowsOf(Grid1, converter_->isSourceProjected()), errorText) &&
           converter_->parseTargetCoordinates(rowsOf(Grid2, converter_->isTargetProjected()), errorText);
}

// Writes the converter's coordinates into both grids. Cells of keepGrid that are named in keep are
// skipped, so the user can correct a bad entry instead of typing it anew.
void TCoordConvertForm::showCoordinates(const QTableWidget* keepGrid, const std::vector<Domain::CoordProblem>& keep)
{
    const auto kept = [&](const QTableWidget* grid, int row, int column) {
        // Both row and column must match, so a problem for a whole row, with a negative column,
        // protects no cell.
        return grid == keepGrid && std::any_of(keep.begin(), keep.end(), [&](const Domain::CoordProblem& p) {
                   return p.row == row && p.column == column;
               });
    };
    const auto fill = [&](QTableWidget* grid, const std::vector<CoordStr>& rows, bool projected) {
        for (std::size_t i = 0; i < rows.size() && static_cast<int>(i) < grid->rowCount(); ++i) {
            const int row = static_cast<int>(i);
            const std::string* texts[4] = {&rows[i].latitude, &rows[i].longitude, &rows[i].easting,
                                           &rows[i].northing};
            // A system that is not projected has only latitude and longitude written; the hidden
            // columns stay untouched.
            for (int column = 0; column < (projected ? 4 : 2); ++column)
                if (!kept(grid, row, column))
                    setCellText(grid, row, column, QString::fromStdString(*texts[column]));
        }
    };
    // Set for the whole refill; otherwise each written cell would turn a convert button red again.
    filling_ = true;
    std::vector<CoordStr> rows;
    converter_->formatSourceCoordinates(rows);
    fill(Grid1, rows, converter_->isSourceProjected());
    converter_->formatTargetCoordinates(rows);
    fill(Grid2, rows, converter_->isTargetProjected());
    filling_ = false;
}

// Runs the conversion for the button pressed. Both grids are read whichever way it goes. The steps
// after it keep an order: refill the cells, clear the old marks, then set the new ones.
void TCoordConvertForm::ConvertBtnClick(QPushButton* sender)
{
    if (converter_->sourceCRS() == nullptr || converter_->targetCRS() == nullptr) {
        showInformation(Domain::CoordConverter::SELECT_BOTH_CRS);
        return;
    }
    // Equal codes leave nothing to convert, so the cells and the button colours are not touched.
    if (converter_->sourceCRSCode() == converter_->targetCRSCode()) {
        showInformation("From and To coordinate systems are the same");
        return;
    }
    std::string error;
    if (!readCoordinates(error)) {
        showError("Unable to perform coordinate conversion:\n\n" + error);
        return;
    }
    // Reached only once the grids were read, so a refused attempt leaves the red captions as a
    // reminder.
    markPending(Convert12Btn, false);
    markPending(Convert21Btn, false);
    const bool forward = sender != Convert21Btn;
    const bool ok = forward ? converter_->convertForward(error) : converter_->convertBackward(error);
    // There is no return here: after a failed conversion the cells are still refilled and the
    // reading problems still marked.
    if (!ok)
        showError("Unable to perform coordinate conversion:\n\n" + error);
    // The rows that could not be read or converted keep what was typed and
    // are marked; the others are converted.
    QTableWidget* input = forward ? Grid1 : Grid2;
    // Only the input side is asked for problems, as the other grid is the one to receive results.
    // This is a copy, since failed rows are added to it below.
    std::vector<Domain::CoordProblem> problems = forward ? converter_->sourceProblems() : converter_->targetProblems();
    showCoordinates(input, problems);
    // Rows that failed in the conversion join after the refill, so they affect the marks and the
    // message but not which cells are kept. After a general failure they are left out.
    if (ok)
        problems.insert(problems.end(), converter_->failedRows().begin(), converter_->failedRows().end());
    // Puts the message in row order. The sort is stable, so within a row the reading problems stay
    // ahead of the conversion ones.
    std::stable_sort(problems.begin(), problems.end(),
                     [](const Domain::CoordProblem& a, const Domain::CoordProblem& b) { return a.row < b.row; });
    clearMarks();
    const std::string text = markProblems(input, problems);
    if (!text.empty())
        showWarning("These rows were not converted; their cells are marked:\n\n" + text);
}

// Changes the notation of the angles without converting between systems: the cells are read in the
// old format and written in the new one. Any refusal must set the combo box back, because it
// already shows the new choice when this runs.
void TCoordConvertForm::DegreeFormatOptionChange()
{
    const int chosen = DegreeFormatOption->currentIndex();
    std::string error;
    if (converter_->sourceCRS() == nullptr || converter_->targetCRS() == nullptr) {
        error = Domain::CoordConverter::SELECT_BOTH_CRS;
        DegreeFormatOption->setCurrentIndex(converter_->degreeFormat != 0 ? 1 : 0);
        showInformation(error);
        return;
    }
    // Read while the converter still has the old degreeFormat, the one the texts were typed in.
    if (!readCoordinates(error)) {
        DegreeFormatOption->setCurrentIndex(converter_->degreeFormat != 0 ? 1 : 0);
        showError("Unable to change the degree format:\n\n" + error);
        return;
    }
    // A text the new format cannot come from stops the change; the cells
    // are marked.
    if (!converter_->sourceProblems().empty() || !converter_->targetProblems().empty()) {
        DegreeFormatOption->setCurrentIndex(converter_->degreeFormat != 0 ? 1 : 0);
        clearMarks();
        const std::string first = markProblems(Grid1, converter_->sourceProblems());
        const std::string second = markProblems(Grid2, converter_->targetProblems());
        showError("Unable to change the degree format:\n\n" + first + (first.empty() || second.empty() ? "" : "\n") +
                  second);
        return;
    }
    // The format changes only after both grids were read without a problem. From here on,
    // headings, column widths, cell texts and new editors use it.
    converter_->degreeFormat = chosen;
    updateControls();
    showCoordinates();
}

// The converter takes the unit from the check box, and the headings follow: Easting (m) when
// metric, plain Easting when not. The cells are not rewritten here.
void TCoordConvertForm::MetricClick()
{
    converter_->metric = Metric->isChecked();
    updateControls();
}

// With a new system 1, the contents of grid 1 have to be worked out again from grid 2, so the
// backward button turns red.
void TCoordConvertForm::CRS1Change()
{
    converter_->setSourceCRS(sourceCRSMediator_->selectedCode());
    markPending(Convert21Btn, true);
    updateControls();
}

// The mirror of CRS1Change: grid 2 is now due, so the forward button turns red.
void TCoordConvertForm::CRS2Change()
{
    converter_->setTargetCRS(targetCRSMediator_->selectedCode());
    markPending(Convert12Btn, true);
    updateControls();
}

// Writes the report straight into the document of a new log window, which is shown only if the
// writing succeeds.
void TCoordConvertForm::MainMenuFileReportClick()
{
    // Nothing converted yet: no window.
    if (!converter_->reportAvailable())
        return;
    auto* view = new TLogView(this, false, reportsFolder_);
    view->setWindowTitle(QStringLiteral("Coordinate Conversion"));
    view->resize(900, 700);
    auto writer = App::createRTFReportWriter(view->mainLog()->document(), "");
    if (!writeReport(*converter_, *writer, projectName_)) {
        // The window was never shown and does not yet delete itself on close, so it has to be
        // deleted here.
        delete view;
        return;
    }
    view->setAttribute(Qt::WA_DeleteOnClose);
    view->show();
    // The lines are wider than the window: show their beginnings.
    view->scrollToTop();
    reportView_ = view;
}

void TCoordConvertForm::MainMenuFileExitClick()
{
    close();
}

// Copies the block as tabs between cells and CR LF after each row, the form PopupMenuPasteClick
// reads back. Cells without an item are copied as empty, so the columns stay in place.
void TCoordConvertForm::PopupMenuCopyClick(QTableWidget* grid)
{
    if (grid == nullptr)
        return;
    const QTableWidgetSelectionRange block = selectedBlock(grid);
    QString text;
    for (int row = block.topRow(); row <= block.bottomRow(); ++row) {
        QStringList cells;
        for (int column = block.leftColumn(); column <= block.rightColumn(); ++column)
            cells << cellText(grid, row, column);
        text += cells.join(QLatin1Char('\t')) + QStringLiteral("\r\n");
    }
    QGuiApplication::clipboard()->setText(text);
}

// Adds the row to both grids, whichever one was pasted into, to keep their rows paired.
void TCoordConvertForm::appendRow()
{
    for (QTableWidget* grid : {Grid1, Grid2})
        grid->insertRow(grid->rowCount());
}

// Writes the clipboard's lines downwards from the top left cell of the selected block. The size of
// the selection does not limit the paste: new rows are added as needed, while fields beyond the
// last shown column are dropped.
void TCoordConvertForm::PopupMenuPasteClick(QTableWidget* grid)
{
    if (grid == nullptr)
        return;
    const QString text = QGuiApplication::clipboard()->text();
    if (text.isEmpty())
        return;
    // CR LF or LF; the break after the last line ends it.
    QStringList lines = text.split(QLatin1Char('\n'));
    // A copied block of two rows ends in a line break and splits into three parts; without this
    // the empty third part would count as another row.
    if (lines.last().isEmpty())
        lines.removeLast();
    if (lines.isEmpty())
        return;
    const QTableWidgetSelectionRange block = selectedBlock(grid);
    const int top = block.topRow();
    const int left = block.leftColumn();
    const int lastColumn = shownColumns(grid) - 1;
    int lastFields = 0;
    filling_ = true;
    for (int i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const int row = top + i;
        // Rows are visited one at a time, so the paste is never more than one row past the end and
        // one new row is enough.
        if (row == grid->rowCount())
            appendRow();
        const std::vector<std::string> fields = pastedFields(line.toStdString());
        // After the loop this holds the count of the last line, which alone sets the width of the
        // new selection.
        lastFields = static_cast<int>(fields.size());
        for (std::size_t j = 0; j < fields.size(); ++j) {
            const int column = left + static_cast<int>(j);
            if (column > lastColumn)
                break;
            setCellText(grid, row, column, QString::fromStdString(fields[j]));
        }
    }
    filling_ = false;
    // The last column written, kept within the grid: from column 1, five fields would end at 5 and
    // are cut to 3 when four columns are shown. A last line without fields would give a column
    // left of the start and is raised to it.
    const int right = std::clamp(left + lastFields - 1, left, lastColumn);
    grid->clearSelection();
    grid->setRangeSelected(QTableWidgetSelectionRange(top, left, top + static_cast<int>(lines.size()) - 1, right),
                           true);
    // The edit handler was silenced during the paste, so the buttons are marked here. A block that
    // spans both kinds of columns, such as 1 to 2, turns both red.
    if (left < 2)
        markPending(Convert12Btn, true);
    if (right > 1)
        markPending(Convert21Btn, true);
}

}  // namespace Gui
