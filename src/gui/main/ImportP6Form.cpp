/*
 * Reads a P6 file and lets the user choose which parts of it to take over. importFile runs the
 * importer, fits the grid and perimeters to the project's frame, fills the options and only then
 * creates the dialog, whose constructor reads them. The dialog keeps a pointer to the same options
 * and writes the user's choices back into them, so they have to outlive it. Current and new values
 * stand side by side, and nothing here changes the project's own grid.
 */
#include "gui/main/ImportP6Form.h"

#include "foundation/NumberFormat.h"
#include "gui/common/AdvStringGridMediator.h"
#include "gui/common/FormPlacement.h"
#include "gui/common/MessageDialogs.h"
#include "gui/common/ModalRunner.h"
#include "gui/common/WaitCursor.h"
#include "ukooa/P6ImporterInterface.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace Gui {

namespace {

std::string number(double value)
{
    return Utils::floatToStr(value);
}

// Makes the grid tall enough for all its rows.
void fitRows(QTableWidget* grid, bool fixed)
{
    // The header, the rows at their default height and the frame's two edges add up to a grid that
    // needs no vertical scrolling.
    const int height = grid->horizontalHeader()->sizeHint().height() +
                       grid->rowCount() * grid->verticalHeader()->defaultSectionSize() + 2 * grid->frameWidth();
    if (fixed)
        grid->setFixedHeight(height);
    else
        grid->setMinimumHeight(height);
}

}  // namespace

// Builds the controls, sets them from what the file holds and then fills the grids. A group the
// file lacks is unticked and disabled, so the user cannot ask for it.
TImportP6Form::TImportP6Form(QWidget* owner, ImportP6Options& options) : QDialog(owner), options_(&options)
{
    setObjectName(QStringLiteral("ImportP6Form"));
    setWindowTitle(QStringLiteral("Import P6 File"));

    frameLabel_ = new QLabel(QString::fromStdString(options.frameNote), this);
    frameLabel_->setWordWrap(true);
    frameLabel_->setVisible(!options.frameNote.empty());
    auto* group = new QGroupBox(QStringLiteral("Select Items to Import"), this);
    binGridCheck_ = new QCheckBox(QStringLiteral("Bin grid transformation parameters"), group);
    binGridGrid_ = new QTableWidget(group);
    extentsCheck_ = new QCheckBox(QStringLiteral("Data extents (bin grid)"), group);
    extentsGrid_ = new QTableWidget(group);
    perimetersLabel_ = new QLabel(QStringLiteral("Perimeters:"), group);
    perimeterGrid_ = new QTableWidget(group);

    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(binGridCheck_);
    groupLayout->addWidget(binGridGrid_, 3);
    groupLayout->addWidget(extentsCheck_);
    groupLayout->addWidget(extentsGrid_);
    groupLayout->addWidget(perimetersLabel_);
    groupLayout->addWidget(perimeterGrid_, 2);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ok);
    buttons->addStretch(1);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frameLabel_);
    layout->addWidget(group, 1);
    layout->addLayout(buttons);

    binGridCheck_->setChecked(options.hasBinGrid);
    binGridCheck_->setEnabled(options.hasBinGrid);
    binGridGrid_->setEnabled(options.hasBinGrid);
    extentsCheck_->setChecked(options.hasExtents);
    extentsCheck_->setEnabled(options.hasExtents);
    extentsGrid_->setEnabled(options.hasExtents);
    perimeterGrid_->setEnabled(!options.perimeters.empty());
    // The clicked signal comes from the user only, not from setChecked, so code that sets a box
    // has to call updateGrids itself.
    connect(binGridCheck_, &QCheckBox::clicked, this, [this] { updateGrids(); });
    connect(extentsCheck_, &QCheckBox::clicked, this, [this] { updateGrids(); });

    fillBinGrid();
    fillExtents();
    fillPerimeters();
    // The heights depend on the row counts, so this has to follow the fills.
    fitRows(binGridGrid_, false);
    fitRows(extentsGrid_, true);
    // Room for the header and three perimeters; a longer list scrolls.
    perimeterGrid_->setMinimumHeight(perimeterGrid_->horizontalHeader()->sizeHint().height() +
                                     3 * perimeterGrid_->verticalHeader()->defaultSectionSize());
    resize(480, sizeHint().height());
}

TImportP6Form::~TImportP6Form() = default;

// Lists the project's and the file's bin grid side by side, one parameter to a row.
void TImportP6Form::fillBinGrid()
{
    binGridMediator_ = std::make_unique<AdvStringGridMediator>(binGridGrid_, 3);
    AdvStringGridMediator& m = *binGridMediator_;
    m.setReadOnly();
    m.setShowSelection(false);
    m.addColumn("Parameter Name", 100);
    m.addColumn("Current Value", 100);
    m.addColumn("New Value", 100);
    // The header, the method and ten values make 12 rows. They are set even when the file has no
    // bin grid, so the empty table keeps its height.
    m.setRowCount(12);
    if (!options_->hasBinGrid)
        return;
    const Domain::BinGridDefinitionEx& c = options_->currentBinGrid;
    const Domain::BinGridDefinitionEx& n = options_->importedBinGrid;
    m.setRow3(1, "Transformation Method", Domain::binGridMethodText(c), Domain::binGridMethodText(n));
    // Each row names its field once and reads it from both definitions, so the two value columns
    // cannot show different fields. A row added here needs a higher row count above.
    const struct {
        const char* name;
        double Domain::BinGridDefinition::*value;
    } rows[] = {
        {"Origin I", &Domain::BinGridDefinition::originI},
        {"Origin J", &Domain::BinGridDefinition::originJ},
        {"Origin E", &Domain::BinGridDefinition::originEasting},
        {"Origin N", &Domain::BinGridDefinition::originNorthing},
        {"Increment I", &Domain::BinGridDefinition::nodeIncrementI},
        {"Increment J", &Domain::BinGridDefinition::nodeIncrementJ},
        {"Bin width I", &Domain::BinGridDefinition::binWidthI},
        {"Bin width J", &Domain::BinGridDefinition::binWidthJ},
        {"Grid bearing J-axis", &Domain::BinGridDefinition::bearingJ},
        {"Scale factor", &Domain::BinGridDefinition::scaleFactor},
    };
    // Rows 0 and 1 are taken by the header and the method, so the ten values fill rows 2 to 11.
    int row = 2;
    for (const auto& r : rows)
        m.setRow3(row++, r.name, number(c.*r.value), number(n.*r.value));
}

// Shows only the upper limits, in rows 1 and 2 below the header; without extents in the file the
// rows stay empty.
void TImportP6Form::fillExtents()
{
    extentsMediator_ = std::make_unique<AdvStringGridMediator>(extentsGrid_, 3);
    AdvStringGridMediator& m = *extentsMediator_;
    m.setReadOnly();
    m.setShowSelection(false);
    m.addColumn("Parameter Name", 100);
    m.addColumn("Current Value", 100);
    m.addColumn("New Value", 100);
    m.setRowCount(3);
    if (!options_->hasExtents)
        return;
    m.setRow3(1, "Max I", number(options_->currentBinGrid.maxI), number(options_->importedBinGrid.maxI));
    m.setRow3(2, "Max J", number(options_->currentBinGrid.maxJ), number(options_->importedBinGrid.maxJ));
}

// When perimeters are not wanted, the label and grid are hidden and perimeterMediator_ stays null.
void TImportP6Form::fillPerimeters()
{
    if (!options_->showPerimeters) {
        perimetersLabel_->hide();
        perimeterGrid_->hide();
        return;
    }
    perimeterMediator_ = std::make_unique<AdvStringGridMediator>(perimeterGrid_, 3);
    AdvStringGridMediator& m = *perimeterMediator_;
    m.setShowSelection(false);
    m.setFixed(0, 1);
    m.addColumn("Name", 100);
    m.addColumn("Type", 120);
    m.addColumn("Import", 80);
    const auto& perimeters = options_->perimeters;
    m.setRowCount(static_cast<int>(perimeters.size()) + 1);
    for (std::size_t i = 0; i < perimeters.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        m.setRow2(row, perimeters[i].name, Domain::surveyPerimeterKindName(perimeters[i].kind));
        m.addCheckBox(2, row, true);
    }
    // Only the Import boxes below the header can be changed; name and type are for reading.
    m.setCanEditCell([](int column, int row) { return column == 2 && row > 0; });
    // Row 1 belongs to perimeter 0. The flag is written to the options at once, not on OK, so
    // after a Cancel the caller has to go by the result and not by these flags.
    m.setCheckBoxHandler([this](int, int row, bool state) {
        auto& list = options_->perimeters;
        if (row >= 1 && row <= static_cast<int>(list.size()))
            list[static_cast<std::size_t>(row - 1)].import = state;
    });
}

// Greys out the values of a group that is not to be imported.
void TImportP6Form::updateGrids()
{
    binGridGrid_->setEnabled(binGridCheck_->isChecked());
    extentsGrid_->setEnabled(extentsCheck_->isChecked());
}

// Both accept and reject end here, so the two choices are stored on Cancel as well; the result
// alone tells whether they count.
void TImportP6Form::done(int result)
{
    options_->importBinGrid = binGridCheck_->isChecked();
    options_->importExtents = extentsCheck_->isChecked();
    QDialog::done(result);
}

// The caller fills currentBinGrid and projectFrame beforehand; the rest comes from the file.
bool TImportP6Form::importFile(ImportP6Options& options, const std::string& fileName)
{
    std::unique_ptr<Domain::P6ImporterInterface> importer = Domain::createP6Importer(fileName);
    bool imported = false;
    if (importer) {
        // The inner block ends the wait cursor's life before a message box or the dialog appears.
        TWaitCursor wait;
        imported = importer->importFile();
    }
    // A missing importer and a failed read give the same warning; only an existing importer can
    // add its reason.
    if (!imported) {
        const std::string why = importer ? importer->errorText() : std::string();
        showWarning("Unable to read file, this must be in P6/98 or P6/11 format:\n\n" + fileName +
                    (why.empty() ? "" : "\n\n" + why));
        return false;
    }
    options.hasBinGrid = importer->hasBinGrid();
    options.hasExtents = importer->hasNodeExtent();
    // The grid is a local copy, so a refused file leaves importedBinGrid as it was. The two
    // has-flags and the perimeters are already overwritten by then.
    Domain::BinGridDefinition grid = importer->getBinGridDefinition();
    options.perimeters = importer->getPerimeters();
    const Domain::P6GridFrame frame = importer->gridFrame();
    std::string converted;
    std::string why;
    if (!Domain::fitToProjectFrame(frame, options.projectFrame, grid, options.perimeters, converted, why)) {
        showWarning("The bin grid of this file cannot be imported:\n\n" + fileName + "\n\n" + why);
        return false;
    }
    // This assigns only the base part of the definition; the method code and the upper limits are
    // set separately below.
    static_cast<Domain::BinGridDefinition&>(options.importedBinGrid) = grid;
    options.importedBinGrid.methodCode = importer->binGridMethodCode();
    const std::array<double, 4> extent = importer->getNodeExtent();
    options.importedBinGrid.maxI = extent[1];
    options.importedBinGrid.maxJ = extent[3];
    // The unit is named only when its factor is above 0, and the conversion text follows only if
    // there is one.
    options.frameNote = "The file's grid: " + frame.crsText() +
                        (frame.unitFactor > 0.0 ? ", in " + frame.unitText() : std::string()) + "." +
                        (converted.empty() ? "" : " " + converted);

    TImportP6Form form(mainForm(), options);
    centreOver(&form, form.parentWidget(), 0, 0);
    const bool accepted = execModal(form) == QDialog::Accepted;
    options.importBinGrid = form.binGridCheckBox()->isChecked();
    options.importExtents = form.extentsCheckBox()->isChecked();
    return accepted;
}

}  // namespace Gui
