/*
 * Edits plot options in a dialog without touching the caller's options until storeOptions is
 * called. Colours live in five selection sets and the two code lists in vectors; loadOptions fills
 * both and storeOptions reads them back. The vectors hold the truth for the code tables: edits go
 * into them first, and the tables are rebuilt from them whenever a row or a colour changes. While
 * updating_ is set, signals caused by the form's own changes are ignored. Import and export go
 * through the same load and store pair.
 */
#include "gui/plot/PlotOptionsForm.h"

#include "foundation/StringUtils.h"
#include "gui/common/AdvStringGridMediator.h"
#include "gui/common/ColourSelection.h"
#include "gui/common/ComboMediators.h"
#include "gui/common/FileDialogs.h"
#include "gui/common/FittingScrollArea.h"
#include "gui/common/FormColumns.h"
#include "gui/common/FormPlacement.h"
#include "gui/common/MessageDialogs.h"
#include "gui/common/WinParmsMediator.h"
#include "project/MarvolenSettings.h"

#include <QColorDialog>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <charconv>
#include <filesystem>
#include <set>

namespace Gui {

namespace {

// Field, label, group and id of each colour, in the order of the groups.
struct ColourField {
    // A pointer to member lets one loop copy colours into the form and another copy them back.
    TColor PlotOptions::*field;
    const char* label;
    int group;
    int id;
};

// The id is the index into selectors_, so the ids 0 to 16 must each occur once. The group indexes
// groupTitles, groups_ and the reset handlers. Ids 5 and 6 are also used by number, to show or
// hide the two shot colours with the colour mode, so they cannot be renumbered here alone.
constexpr ColourField colourFields[] = {
    {&PlotOptions::colour_bin_grid, "Bin grid:", 0, 0},
    {&PlotOptions::colour_background, "Background:", 0, 14},
    {&PlotOptions::colour_poi, "Points of interest:", 0, 15},
    {&PlotOptions::colour_coastlines, "Coastlines:", 0, 16},
    {&PlotOptions::colour_sail_lines, "Sail lines:", 1, 1},
    {&PlotOptions::colour_sail_lines_adj, "Sail lines (adjusted):", 1, 2},
    {&PlotOptions::colour_cmp_lines, "CMP lines:", 1, 3},
    {&PlotOptions::colour_rx_lines, "Receiver lines:", 1, 4},
    {&PlotOptions::colour_polygon, "Polygon:", 2, 7},
    {&PlotOptions::colour_adj_polygon, "Polygon (adjusted):", 2, 8},
    {&PlotOptions::colour_ff_polygon, "Full fold polygon:", 2, 9},
    {&PlotOptions::colour_obn_nodes, "OBN Nodes:", 3, 10},
    {&PlotOptions::colour_obn_nodes_adj, "OBN Nodes (adjusted):", 3, 11},
    {&PlotOptions::colour_obn_nodes_moved, "OBN Nodes (moved):", 3, 12},
    {&PlotOptions::colour_obn_nodes_removed, "OBN Nodes (removed):", 3, 13},
    {&PlotOptions::colour_shots, "SP:", 4, 5},
    {&PlotOptions::colour_shots_infill, "SP Infill:", 4, 6},
};

constexpr const char* groupTitles[5] = {"General", "Lines", "Polygons", "OBN Nodes", "Shot Points"};
constexpr const char* iniFilter = "INI files|*.ini|";

// The whole trimmed text must be a number: " 12 " gives 12, while "12a", an empty text, a leading
// plus sign or a value too large for an int gives 0.
int parseIntOrZero(const std::string& text)
{
    const std::string t = Utils::trim(text);
    int value = 0;
    const auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), value);
    return error == std::errc() && end == t.data() + t.size() ? value : 0;
}

}  // namespace

// Joins the lists in order and keeps the first occurrence of each entry: {a, b} and {b, c} become
// a, b, c.
std::vector<std::string> mergeCustomColours(const std::vector<std::vector<std::string>>& lists)
{
    std::vector<std::string> merged;
    std::set<std::string> seen;
    for (const auto& list : lists)
        for (const std::string& entry : list)
            if (seen.insert(entry).second)
                merged.push_back(entry);
    return merged;
}

TPlotOptionsForm::TPlotOptionsForm(QWidget* owner, const std::string& projectFolder,
                                   const std::vector<SeismicDatumCodeColour>& projectDatumCodes,
                                   const std::vector<InstrumentCodeColour>& projectInstrumentCodes,
                                   const PlotOptions& options, const std::string& settingsPath)
    : QDialog(owner),
      projectFolder_(projectFolder),
      projectInstrumentCodes_(projectInstrumentCodes),
      projectDatumCodes_(projectDatumCodes)
{
    setWindowTitle("Plot Options");
    buildControls(options);
    // Sized once the colour mode has hidden the code tables it does not use.
    loadOptions(options);
    resize(sizeHint());
    // Comes after the resize, so that a restored placement is not overwritten by the size hint.
    // With an empty path no placement is kept.
    if (!settingsPath.empty()) {
        placement_ = std::make_unique<WinParmsMediator>(this, "PlotOptionsForm", settingsPath);
        placement_->restore();
    }
}

// Defined here, where the mediator types are complete.
TPlotOptionsForm::~TPlotOptionsForm() = default;

void TPlotOptionsForm::buildControls(const PlotOptions& options)
{
    // A default-constructed PlotOptions supplies the default colour of each selector, handed over
    // beside its current one.
    const PlotOptions defaults;
    auto* layout = new QVBoxLayout(this);
    auto* groups = new QWidget;
    groups->setObjectName(QStringLiteral("PlotOptionsGroups"));
    auto* columns = new QHBoxLayout(groups);
    columns->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new FittingScrollArea(this, groups);
    scroll->setObjectName(QStringLiteral("PlotOptionsScroll"));
    layout->addWidget(scroll, 1);
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    columns->addLayout(left);
    columns->addLayout(right);
    QGridLayout* groupLayouts[5] = {};
    using ResetHandler = void (TPlotOptionsForm::*)();
    const ResetHandler resets[5] = {&TPlotOptionsForm::resetGeneral, &TPlotOptionsForm::resetLines,
                                    &TPlotOptionsForm::resetPolygons, &TPlotOptionsForm::resetOBNNodes,
                                    &TPlotOptionsForm::resetShotPoints};
    for (int g = 0; g < 5; ++g) {
        // All five sets start with the same custom colours and may then grow apart; storeOptions
        // merges them again.
        groups_[g] = std::make_unique<ColourSelectionSet>(options.custom_colours);
        auto* box = new QGroupBox(groupTitles[g], this);
        groupLayouts[g] = new QGridLayout(box);
        (g < 3 ? left : right)->addWidget(box);
    }
    for (const ColourField& f : colourFields) {
        auto* label = new QLabel(f.label, this);
        auto* selector = new ColourSelector(this);
        selectors_[f.id] = selector;
        // An empty QGridLayout already reports one row, so the first colour goes to row 1 and row
        // 0 stays free. The shot points group puts its colour mode box there.
        const int row = groupLayouts[f.group]->rowCount();
        groupLayouts[f.group]->addWidget(label, row, 0);
        groupLayouts[f.group]->addWidget(selector, row, 1);
        groups_[f.group]->addSelector(selector, options.*f.field, defaults.*f.field, f.id);
        if (f.id == 5)
            SPLabel = label;
        if (f.id == 6)
            SPInfillLabel = label;
    }
    // The shot points group is left out because its button has to follow the code tables, which
    // are added further down.
    for (int g = 0; g < 4; ++g) {
        auto* reset = new QPushButton("Reset to defaults", this);
        connect(reset, &QPushButton::clicked, this, resets[g]);
        groupLayouts[g]->addWidget(reset, groupLayouts[g]->rowCount(), 0, 1, 2);
    }
    QGridLayout* shots = groupLayouts[4];
    SPColourModeSelection = new QComboBox(this);
    shots->addWidget(SPColourModeSelection, 0, 0, 1, 2);
    spColourModeCombo_ = std::make_unique<SingleColumnComboMediator>(SPColourModeSelection);
    // Filled before the signal is connected: the first item changes the current index, and the
    // slot would then use tables that do not exist yet. The tags 0 to 2 are the values stored in
    // sp_colour_mode.
    spColourModeCombo_->addItem("Specify Colour", 0);
    spColourModeCombo_->addItem("Colour by instrument code", 1);
    spColourModeCombo_->addItem("Colour by seismic datum", 2);
    connect(SPColourModeSelection, &QComboBox::currentIndexChanged, this, [this] {
        if (!updating_)
            showColourModeControls();
    });

    // Creates one code table with its mediator and popup menu and sets the members passed in by
    // reference. The slots below capture grid and menu by value, so they hold the widget pointers
    // themselves and stay usable after this function returns.
    const auto makeGrid = [&](QTableWidget*& grid, std::unique_ptr<AdvStringGridMediator>& mediator,
                              const char* header, QMenu*& menu) {
        grid = new QTableWidget(this);
        mediator = std::make_unique<AdvStringGridMediator>(grid, 2);
        mediator->setFixed(0, 1);
        mediator->addColumn(header, 100);
        mediator->addColumn("Colour", 100);
        mediator->hideFocusRect();
        grid->setContextMenuPolicy(Qt::CustomContextMenu);
        menu = new QMenu(this);
        connect(grid, &QWidget::customContextMenuRequested, this,
                [grid, menu](const QPoint& at) { menu->popup(grid->viewport()->mapToGlobal(at)); });
        // Also fires while refreshCodeGrids fills the table; gridCellChanged ignores those calls
        // through updating_.
        connect(grid, &QTableWidget::cellChanged, this,
                [this, grid](int row, int column) { gridCellChanged(grid, row, column); });
        // Only the colour column opens the colour dialog; a double click on the code is left to
        // the table's own editing.
        connect(grid, &QTableWidget::cellDoubleClicked, this, [this, grid](int row, int column) {
            if (column == 1)
                pickColour(grid, row);
        });
        shots->addWidget(grid, shots->rowCount(), 0, 1, 2);
    };
    makeGrid(InstrumentCodeColours, instrumentCodeGrid_, "Instrument Code", InstrumentCodePopupMenu);
    InstrumentCodePopupMenu->addAction("Add New Instrument Code", this, [this] { addInstrumentCode(); });
    InstrumentCodePopupMenu->addAction("Remove Selected Instrument Code", this,
                                       [this] { removeSelectedInstrumentCode(); });
    InstrumentCodePopupMenu->addAction("Remove All Instrument Codes", this, [this] { removeAllInstrumentCodes(); });
    makeGrid(SeismicDatumColours, seismicDatumGrid_, "Seismic Datum", SeismicDatumPopupMenu);
    SeismicDatumPopupMenu->addAction("Add New Seismic Datum Code", this, [this] { addSeismicDatumCode(); });
    SeismicDatumPopupMenu->addAction("Remove Selected Seismic Datum Code", this,
                                     [this] { removeSelectedSeismicDatumCode(); });
    SeismicDatumPopupMenu->addAction("Remove All Seismic Datum Codes", this,
                                     [this] { removeAllSeismicDatumCodes(); });

    auto* resetShots = new QPushButton("Reset to defaults", this);
    connect(resetShots, &QPushButton::clicked, this, resets[4]);
    shots->addWidget(resetShots, shots->rowCount(), 0, 1, 2);
    // Groups at their own height, so that every group keeps one row pitch.
    left->addStretch();
    right->addStretch();
    shareLabelColumn(this);

    auto* bottom = new QHBoxLayout;
    layout->addLayout(bottom);
    auto* importButton = new QPushButton("Import from file", this);
    auto* exportButton = new QPushButton("Export to file", this);
    auto* resetAllButton = new QPushButton("Reset all to defaults", this);
    auto* ok = new QPushButton("OK", this);
    auto* cancel = new QPushButton("Cancel", this);
    ok->setDefault(true);
    for (QPushButton* button : {importButton, exportButton, resetAllButton})
        bottom->addWidget(button);
    bottom->addStretch();
    bottom->addWidget(ok);
    bottom->addWidget(cancel);
    connect(importButton, &QPushButton::clicked, this, [this] { importOptions(); });
    connect(exportButton, &QPushButton::clicked, this, [this] { exportOptions(); });
    connect(resetAllButton, &QPushButton::clicked, this, [this] { resetAll(); });
    // OK and Cancel are connected only to accept and reject, so this wiring writes no options;
    // storeOptions has to be called for that.
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// The form keeps ownership. The index must be 0 to 4 and is not checked.
ColourSelectionSet* TPlotOptionsForm::group(int index) const
{
    return groups_[index].get();
}

// Takes an id from colourFields, 0 to 16, not a position in that table.
ColourSelector* TPlotOptionsForm::selector(int id) const
{
    return selectors_[id];
}

// Used for the first fill and for imports. updating_ keeps the combo box signal quiet until the
// code lists are in place, after which both refreshes are made explicitly.
void TPlotOptionsForm::loadOptions(const PlotOptions& options)
{
    updating_ = true;
    for (const ColourField& f : colourFields)
        groups_[f.group]->setColour(f.id, options.*f.field);
    spColourModeCombo_->selectTag(options.sp_colour_mode, 0);
    editedInstrumentCodes_ = options.instrument_code_colours;
    // An empty list means that the project's own codes are offered; storeOptions then writes these
    // out as if they had been entered.
    if (editedInstrumentCodes_.empty())
        editedInstrumentCodes_ = projectInstrumentCodes_;
    editedDatumCodes_ = options.seismic_datum_code_colours;
    if (editedDatumCodes_.empty())
        editedDatumCodes_ = projectDatumCodes_;
    // Cleared before the refresh, because refreshCodeGrids sets and clears the flag itself and
    // does not nest.
    updating_ = false;
    refreshCodeGrids();
    showColourModeControls();
}

// Writes only the colours, the colour mode, the code lists and the custom colours; other members
// of options keep what the caller had in them.
void TPlotOptionsForm::storeOptions(PlotOptions& options) const
{
    for (const ColourField& f : colourFields)
        options.*f.field = groups_[f.group]->colour(f.id, false);
    options.sp_colour_mode = spColourModeCombo_->selectedTag();
    options.instrument_code_colours = editedInstrumentCodes_;
    options.seismic_datum_code_colours = editedDatumCodes_;
    std::vector<std::vector<std::string>> lists;
    for (const auto& g : groups_)
        lists.push_back(g->colours());
    options.custom_colours = mergeCustomColours(lists);
}

// Tag 0 shows the two fixed shot colours, 1 the instrument code table and 2 the seismic datum
// table. The hidden controls keep their values and are still stored.
void TPlotOptionsForm::showColourModeControls()
{
    const int tag = spColourModeCombo_->selectedTag();
    for (QWidget* w : {static_cast<QWidget*>(SPLabel), static_cast<QWidget*>(SPInfillLabel),
                       static_cast<QWidget*>(selectors_[5]), static_cast<QWidget*>(selectors_[6])})
        w->setVisible(tag == 0);
    InstrumentCodeColours->setVisible(tag == 1);
    SeismicDatumColours->setVisible(tag == 2);
}

// Rebuilds both tables from the edited lists. Two codes give a mediator row count of 3: the header
// is row 0 and the codes are rows 1 and 2, which are rows 0 and 1 of the table itself.
void TPlotOptionsForm::refreshCodeGrids()
{
    updating_ = true;
    // Rows of the mediators count the header row; the tables' own do not.
    const auto square = [](QTableWidget* grid, int row, TColor colour) {
        auto* item = new QTableWidgetItem;
        item->setBackground(toQColor(colour));
        // The table takes ownership of the item and deletes the one it replaces.
        grid->setItem(row - 1, 1, item);
    };
    instrumentCodeGrid_->setRowCount(static_cast<int>(editedInstrumentCodes_.size()) + 1);
    for (std::size_t k = 0; k < editedInstrumentCodes_.size(); ++k) {
        const int row = static_cast<int>(k) + 1;
        instrumentCodeGrid_->setCell(0, row, editedInstrumentCodes_[k].code);
        square(InstrumentCodeColours, row, editedInstrumentCodes_[k].colour);
    }
    seismicDatumGrid_->setRowCount(static_cast<int>(editedDatumCodes_.size()) + 1);
    for (std::size_t k = 0; k < editedDatumCodes_.size(); ++k) {
        const int row = static_cast<int>(k) + 1;
        seismicDatumGrid_->setCell(0, row, std::to_string(editedDatumCodes_[k].code));
        square(SeismicDatumColours, row, editedDatumCodes_[k].colour);
    }
    updating_ = false;
}

// Passes a typed code on to the list behind the table. The handlers count the header row, hence
// row + 1: table row 0 is passed as 1 and ends up at list index 0.
void TPlotOptionsForm::gridCellChanged(QTableWidget* grid, int row, int column)
{
    if (updating_ || column != 0)
        return;
    const QTableWidgetItem* item = grid->item(row, column);
    // A cell without an item counts as empty text.
    const std::string text = item ? item->text().toStdString() : std::string();
    if (grid == InstrumentCodeColours)
        instrumentCodeEdited(row + 1, text);
    else
        seismicDatumCodeEdited(row + 1, text);
}

void TPlotOptionsForm::pickColour(QTableWidget* grid, int row)
{
    // The dialog opens on yellow whatever colour the row has; cancelling returns an invalid colour
    // and leaves the row as it is.
    const QColor chosen = QColorDialog::getColor(Qt::yellow, this);
    if (!chosen.isValid())
        return;
    if (grid == InstrumentCodeColours)
        instrumentCodeColourSelected(row + 1, toTColor(chosen));
    else
        seismicDatumColourSelected(row + 1, toTColor(chosen));
}

bool TPlotOptionsForm::isInstrumentCodeIndex(int index) const
{
    return index >= 0 && index < static_cast<int>(editedInstrumentCodes_.size());
}

// Takes a list index, not a table row. An index out of range is ignored.
void TPlotOptionsForm::removeInstrumentCode(int index)
{
    if (!isInstrumentCodeIndex(index))
        return;
    editedInstrumentCodes_.erase(editedInstrumentCodes_.begin() + index);
    refreshCodeGrids();
}

bool TPlotOptionsForm::isSeismicDatumCodeIndex(int index) const
{
    return index >= 0 && index < static_cast<int>(editedDatumCodes_.size());
}

void TPlotOptionsForm::removeSeismicDatumCode(int index)
{
    if (!isSeismicDatumCodeIndex(index))
        return;
    editedDatumCodes_.erase(editedDatumCodes_.begin() + index);
    refreshCodeGrids();
}

// No refresh is needed, since the cell already shows the typed text.
void TPlotOptionsForm::instrumentCodeEdited(int row, const std::string& text)
{
    if (isInstrumentCodeIndex(row - 1))
        editedInstrumentCodes_[static_cast<std::size_t>(row - 1)].code = text;
}

// Unlike a typed code, a chosen colour is not in the table yet, so the tables are rebuilt to
// repaint the square.
void TPlotOptionsForm::instrumentCodeColourSelected(int row, TColor colour)
{
    if (!isInstrumentCodeIndex(row - 1))
        return;
    editedInstrumentCodes_[static_cast<std::size_t>(row - 1)].colour = colour;
    refreshCodeGrids();
}

void TPlotOptionsForm::seismicDatumCodeEdited(int row, const std::string& text)
{
    // Text that is not a whole number is stored as 0; the cell keeps the typed text until the
    // tables are next rebuilt.
    if (isSeismicDatumCodeIndex(row - 1))
        editedDatumCodes_[static_cast<std::size_t>(row - 1)].code = parseIntOrZero(text);
}

void TPlotOptionsForm::seismicDatumColourSelected(int row, TColor colour)
{
    if (!isSeismicDatumCodeIndex(row - 1))
        return;
    editedDatumCodes_[static_cast<std::size_t>(row - 1)].colour = colour;
    refreshCodeGrids();
}

void TPlotOptionsForm::addInstrumentCode()
{
    // Appended with an empty code, to be typed into the new last row. The datum counterpart starts
    // with code 0 instead.
    editedInstrumentCodes_.push_back(InstrumentCodeColour{"", 0x0000FFFF});
    refreshCodeGrids();
}

void TPlotOptionsForm::removeSelectedInstrumentCode()
{
    const int row = instrumentCodeGrid_->selectedRow();
    // Row 0 is the header, so only rows from 1 on stand for a code; row 1 removes list index 0.
    if (row >= 1)
        removeInstrumentCode(row - 1);
}

void TPlotOptionsForm::removeAllInstrumentCodes()
{
    // Leaves an empty list, which loadOptions would replace with the project's codes if it were
    // stored and loaded again.
    editedInstrumentCodes_.clear();
    refreshCodeGrids();
}

void TPlotOptionsForm::addSeismicDatumCode()
{
    editedDatumCodes_.push_back(SeismicDatumCodeColour{0, 0x0000FFFF});
    refreshCodeGrids();
}

void TPlotOptionsForm::removeSelectedSeismicDatumCode()
{
    const int row = seismicDatumGrid_->selectedRow();
    if (row >= 1)
        removeSeismicDatumCode(row - 1);
}

void TPlotOptionsForm::removeAllSeismicDatumCodes()
{
    editedDatumCodes_.clear();
    refreshCodeGrids();
}

// The number in each reset method is the group's index in groupTitles, and the resets array in
// buildControls follows the same order.
void TPlotOptionsForm::resetGeneral()
{
    groups_[0]->applyColours();
}

void TPlotOptionsForm::resetLines()
{
    groups_[1]->applyColours();
}

void TPlotOptionsForm::resetPolygons()
{
    groups_[2]->applyColours();
}

void TPlotOptionsForm::resetOBNNodes()
{
    groups_[3]->applyColours();
}

// The code lists go back to those of the project, not to empty lists. The selected colour mode
// stays as it is.
void TPlotOptionsForm::resetShotPoints()
{
    groups_[4]->applyColours();
    editedInstrumentCodes_ = projectInstrumentCodes_;
    editedDatumCodes_ = projectDatumCodes_;
    refreshCodeGrids();
}

// Does the work of the five group resets with a single rebuild of the tables, and like them leaves
// the colour mode alone.
void TPlotOptionsForm::resetAll()
{
    for (const auto& g : groups_)
        g->applyColours();
    editedInstrumentCodes_ = projectInstrumentCodes_;
    editedDatumCodes_ = projectDatumCodes_;
    refreshCodeGrids();
}

void TPlotOptionsForm::importOptions()
{
    FileDialogParms parms;
    parms.title = "Select file to import Plot Options";
    parms.defaultFolder = projectFolder_;
    parms.filter = iniFilter;
    std::string path;
    if (executeOpenDialog(parms, path))
        importFrom(path);
}

void TPlotOptionsForm::importFrom(const std::string& path)
{
    // Starts from defaults, not from the values now in the form, so an import replaces the current
    // edits instead of mixing with them.
    PlotOptions options;
    App::Settings().loadPlotOptions(path, options);
    loadOptions(options);
    showInformation("Plot options imported from file:\n\n    " + path);
}

void TPlotOptionsForm::exportOptions()
{
    FileDialogParms parms;
    parms.title = "Select file to export Plot Options";
    parms.defaultFolder = projectFolder_;
    parms.filter = iniFilter;
    parms.proposeFileName = true;
    // Goes in as the proposed file name and comes back as the chosen path.
    std::string path = "marvolen_plot_options.ini";
    if (executeSaveDialog(parms, path))
        exportTo(path);
}

// Writes what the form shows now, whether or not the dialog is accepted later. Returns true only
// after the file was written; a refused overwrite returns false without a further message.
bool TPlotOptionsForm::exportTo(const std::string& path)
{
    std::error_code ec;
    // The overload with an error code does not throw; if the check itself fails, the file counts
    // as not existing and the write is tried.
    if (std::filesystem::exists(path, ec) && showWarning("File already exists, overwrite?",
                                                         MessageButtons::YesNo) != MessageAnswer::Yes)
        return false;
    // Members that the form does not edit go into the file with their default values, since
    // storeOptions leaves them alone.
    PlotOptions options;
    storeOptions(options);
    if (!App::Settings().savePlotOptions(path, options)) {
        showError("Unable to write file:\n\n" + path);
        return false;
    }
    showInformation("Plot options exported to file:\n\n    " + path);
    return true;
}

}  // namespace Gui
