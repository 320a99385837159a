// The Vessel, Shotpoints and Survey Offset tabs of the project setup frame.

#include "gui/setup/ProjectSetupFrame.h"

#include "foundation/NumberFormat.h"
#include "gui/common/AdvStringGridMediator.h"
#include "gui/common/ComboMediators.h"
#include "gui/common/ControlAccessors.h"
#include "gui/setup/ProjectSetupFrameObserver.h"
#include "gui/setup/ProjectSetupFrameWidgets.h"
#include "gui/setup/ProjectSetupTAdvEditMediator.h"
#include "commondata/CommonModuleData.h"

#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

#include <cmath>
#include <functional>

namespace Gui {

using namespace SetupWidgets;

namespace {

// Sign convention for the X and Y columns of both vessel tables: X grows to starboard and Y grows
// forward. Equipment 50 units astern of the vessel therefore has an inline offset of -50.
const char* const kOffsetsHint = "Offsets in grid units, across line starboard positive, along line forward positive";

QTableWidget* vesselTable(QWidget* parent, const char* name)
{
    auto* table = namedWidget<QTableWidget>(parent, name);
    table->setToolTip(QString::fromUtf8(kOffsetsHint));
    fitTableHeightToRows(table, 150, 12);
    return table;
}

// Wraps a table in a mediator whose columns follow the order of the list. That order is a
// contract: the load methods write and saveVessel reads cells by column index, with 0 the id, 1
// the crossline offset, 2 the inline offset and, for streamers, 3 the Rx groups. A column inserted
// in the list must be carried into those methods too.
std::unique_ptr<AdvStringGridMediator> vesselGrid(QTableWidget* table,
                                                  const std::vector<std::pair<const char*, int>>& columns)
{
    auto grid = std::make_unique<AdvStringGridMediator>(table, static_cast<int>(columns.size()));
    grid->setShowSelection(false);
    grid->setStretch(false);
    for (const auto& [title, width] : columns)
        grid->addColumn(title, width);
    grid->autoFitColumns(false);
    return grid;
}

// A decimal text truncated toward zero.
int truncatedInt(const ProjectSetupTAdvEditMediator& edit)
{
    // The text goes through a double first, so an entry with decimals still gives a count: 12.9
    // becomes 12 and -3.7 becomes -3.
    const double value = std::trunc(Utils::textToFloat(edit.getText(), 0.0));
    // Converting a double that does not fit an int is undefined in C++, so the size is tested
    // before the cast. Values from 2147483647 upwards, or equally far below zero, give 0, and so
    // does NaN, because a comparison with NaN is false.
    return std::abs(value) < 2147483647.0 ? static_cast<int>(value) : 0;
}

double decimal(const ProjectSetupTAdvEditMediator& edit)
{
    return Utils::textToFloat(edit.getText(), 0.0);
}

}  // namespace

// The names given to the edits double as keys: loadSources, loadStreamers and syncVesselCounts ask
// editMediator for the same strings. Renaming a control here means renaming it there as well.
QWidget* TProjectSetupFrame::buildVesselTab()
{
    QVBoxLayout* tab = nullptr;
    QWidget* panel = tabPanel("VesselTabPanel", tab);
    QGridLayout* grid = groupGrid(tab, namedGroup(panel, "VesselSourcesGroupBox", "Sources in Firing Sequence"));
    // The grid was installed on the group box, so its parentWidget() is that box, which the edits
    // below need as their parent.
    QWidget* group = grid->parentWidget();
    labelled(grid, 0, 0, "Number:", numberEdit(group, "VesselNumSources"));
    labelled(grid, 0, 2, "Start Id:", numberEdit(group, "VesselSourceStartId"));
    labelled(grid, 1, 0, "Separation:", numberEdit(group, "VesselSourceSep"));
    labelled(grid, 1, 2, "Inline offset:", numberEdit(group, "VesselSourceYOffset"));
    VesselSourceSetupUpdateButton = namedButton(group, "VesselSourceSetupUpdateButton", "Update");
    grid->addWidget(VesselSourceSetupUpdateButton, 1, 4);
    VesselSources = vesselTable(group, "VesselSources");
    // The table spans columns 0 to 8. groupGrid puts the stretch on column 8, so the table takes
    // the full width while the edits above it stay compact.
    grid->addWidget(VesselSources, 2, 0, 1, 9);

    // Kept in a member because updateVesselControls shows or hides this box together with the
    // derived values.
    VesselStreamersGroupBox = namedGroup(panel, "VesselStreamersGroupBox", "Streamers");
    grid = groupGrid(tab, VesselStreamersGroupBox);
    group = VesselStreamersGroupBox;
    labelled(grid, 0, 0, "Number:", numberEdit(group, "VesselNumStreamers"));
    labelled(grid, 0, 2, "Start Id:", numberEdit(group, "VesselStreamerStartId"));
    labelled(grid, 0, 4, "Rx groups:", numberEdit(group, "VesselStreamerNumRx"));
    labelled(grid, 1, 0, "Separation:", numberEdit(group, "VesselStreamerSep"));
    labelled(grid, 1, 2, "Inline offset:", numberEdit(group, "VesselStreamerYOffset"));
    labelled(grid, 1, 4, "Rx interval:", numberEdit(group, "VesselStreamerRxInterval"));
    VesselStreamerSetupUpdateButton = namedButton(group, "VesselStreamerSetupUpdateButton", "Update");
    grid->addWidget(VesselStreamerSetupUpdateButton, 1, 6);
    VesselStreamers = vesselTable(group, "VesselStreamers");
    grid->addWidget(VesselStreamers, 2, 0, 1, 9);

    VesselDerivedValuesGroupBox = namedGroup(panel, "VesselDerivedValuesGroupBox", "Derived Values");
    grid = groupGrid(tab, VesselDerivedValuesGroupBox);
    VesselStreamerLengthDerived =
        labelled(grid, 0, 0, "Streamer length:", numberEdit(VesselDerivedValuesGroupBox, "VesselStreamerLengthDerived"));
    VesselLaybackDerived = labelled(grid, 0, 2, "Layback:", numberEdit(VesselDerivedValuesGroupBox, "VesselLaybackDerived"));
    // Both edits only display results computed from the project. showVesselDerivedValues
    // overwrites them after each refill and cell change, so typed text could not last.
    Utils::setReadOnly(VesselStreamerLengthDerived, true);
    Utils::setReadOnly(VesselLaybackDerived, true);

    grid = groupGrid(tab, namedGroup(panel, "VesselDetailsGroupBox", "Details"));
    labelled(grid, 0, 0, "Vessel Id:", numberEdit(grid->parentWidget(), "VesselId"));
    tab->addStretch(1);

    // The grids wrap existing tables, so they are made once both tables stand. The titles fill row
    // 0, and data starts at row 1.
    sources_ = vesselGrid(VesselSources, {{"Source ID", 100},
                                          {"Crossline offset from vessel", 200},
                                          {"Inline offset from vessel", 200}});
    streamers_ = vesselGrid(VesselStreamers, {{"Streamer ID", 100},
                                              {"Crossline offset from vessel", 200},
                                              {"Inline offset from vessel", 200},
                                              {"Rx groups", 100}});
    connect(VesselSourceSetupUpdateButton, &QPushButton::clicked, this, [this] { VesselSourceSetupUpdateButtonClick(); });
    connect(VesselStreamerSetupUpdateButton, &QPushButton::clicked, this,
            [this] { VesselStreamerSetupUpdateButtonClick(); });
    // Connected after the grids have written their titles. Otherwise a change raised while the
    // columns are set up could run VesselCellsChanged, and its saveVessel would replace the
    // project's lists with the rows of a half-built table.
    connect(VesselSources, &QTableWidget::itemChanged, this, [this] { VesselCellsChanged(); });
    connect(VesselStreamers, &QTableWidget::itemChanged, this, [this] { VesselCellsChanged(); });
    return panel;
}

// Only controls that updateShotPointControls or ShotPointRecordChange must show, hide or enable
// need a member; the plain edits are reachable by their object names.
QWidget* TProjectSetupFrame::buildShotPointsTab()
{
    QVBoxLayout* tab = nullptr;
    QWidget* panel = tabPanel("ShotPointsTabPanel", tab);
    ShotPointSPSGroupBox = namedGroup(panel, "ShotPointSPSGroupBox", "SPS");
    QGridLayout* grid = groupGrid(tab, ShotPointSPSGroupBox);
    QWidget* group = ShotPointSPSGroupBox;
    grid->addWidget(namedLabel(group, "ShotPointInstrCodeLabel", "Instrument code:"), 0, 0);
    labelled(grid, 0, 1, "Source:", numberEdit(group, "ShotPointInstrCodeSrc"));
    labelled(grid, 0, 3, "Receiver:", numberEdit(group, "ShotPointInstrCodeRx"));
    grid->addWidget(namedLabel(group, "ShotPointApplySeismicDatumCodeLabel", "Apply seismic datum code:"), 1, 0);
    grid->addWidget(checkBox("ShotPointApplySeismicDatumCode"), 1, 1);
    ShotPointSeismicDatumCode = numberEdit(group, "ShotPointSeismicDatumCode");
    grid->addWidget(ShotPointSeismicDatumCode, 1, 2);

    ShotPointRunInOutGroupBox = namedGroup(panel, "ShotPointRunInOutGroupBox", "Run Ins / Outs");
    grid = groupGrid(tab, ShotPointRunInOutGroupBox);
    labelled(grid, 0, 0, "Run-in SPs:", numberEdit(ShotPointRunInOutGroupBox, "ShotPointRuninSP"));
    labelled(grid, 0, 2, "Run-out SPs:", numberEdit(ShotPointRunInOutGroupBox, "ShotPointRunoutSP"));

    grid = groupGrid(tab, namedGroup(panel, "ShotPointDitheringGroupBox", "SP Dithering"));
    group = grid->parentWidget();
    grid->addWidget(namedLabel(group, "ShotPointDitheringLabel", "Dithering:"), 0, 0);
    grid->addWidget(checkBox("ShotPointDithering"), 0, 1);
    ShotPointDitherRange = labelled(grid, 0, 2, "Dither range +/- :", numberEdit(group, "ShotPointDitherRange"));
    // labelled returns the control alone, so its label is fetched by the name labelled gave it,
    // the control's name plus "Label". Both pointers are needed to hide the pair together.
    ShotPointDitherRangeLabel = group->findChild<QLabel*>("ShotPointDitherRangeLabel");

    grid = groupGrid(tab, namedGroup(panel, "ShotPointNumberingGroupBox", "SP Numbering"));
    group = grid->parentWidget();
    ShotPointNumberSource = labelled(grid, 0, 0, "SP number source:", choiceBox(group, "ShotPointNumberSource"));
    // First number and increment share a panel of their own, so one setVisible call hides both
    // edits with their labels when the numbers are not set manually.
    ShotPointNumberPanel = namedWidget<QWidget>(group, "ShotPointNumberPanel");
    auto* numbers = new QGridLayout(ShotPointNumberPanel);
    numbers->setContentsMargins(0, 0, 0, 0);
    labelled(numbers, 0, 0, "First SP number:", numberEdit(ShotPointNumberPanel, "ShotPointFirstSP"));
    labelled(numbers, 0, 2, "Increment:", numberEdit(ShotPointNumberPanel, "ShotPointInc"));
    grid->addWidget(ShotPointNumberPanel, 0, 2, 1, 4, Qt::AlignLeft);
    labelled(grid, 1, 0, "Distance mode:", choiceBox(group, "ShotPointDistanceMode"));
    labelled(grid, 2, 0, "Distance interval:", numberEdit(group, "ShotPointInterval"));
    labelled(grid, 3, 0, "Output interval:", numberEdit(group, "ShotPointOutputInterval"));
    labelled(grid, 4, 0, "Precision (ndp):", choiceBox(group, "ShotPointNDP"));
    ShotPointRecord = labelled(grid, 5, 0, "Record:", choiceBox(group, "ShotPointRecord"));
    ShotPointShootingPoint = labelled(grid, 6, 0, "Shooting point:", choiceBox(group, "ShotPointShootingPoint"), 3);
    ShotPointShootingPoint->setFixedWidth(300);
    ShotPointAlignSP = captioned(checkBox("ShotPointAlignSP"), "Align SPs");
    grid->addWidget(ShotPointAlignSP, 7, 1);
    ShotPointMaxSPs = labelled(grid, 8, 0, "Max SPs per line:", numberEdit(group, "ShotPointMaxSPs"));
    ShotPointMaxSPsLabel = group->findChild<QLabel*>("ShotPointMaxSPsLabel");
    tab->addStretch(1);
    return panel;
}

// The page holding this panel is shown only for binned surveys; updateVesselControls switches the
// tab.
QWidget* TProjectSetupFrame::buildSurveyOffsetTab()
{
    QVBoxLayout* tab = nullptr;
    QWidget* panel = tabPanel("SurveyOffsetTabPanel", tab);
    QGridLayout* grid = groupGrid(tab, namedGroup(panel, "SurveyOffsetGroupBox", "SurveyOffset"));
    QWidget* group = grid->parentWidget();
    grid->addWidget(namedLabel(group, "SurveyOffsetApplyToSurveyPolygonLabel", "Apply to survey polygon:"), 0, 0);
    grid->addWidget(checkBox("SurveyOffsetApplyToSurveyPolygon"), 0, 1);
    grid->addWidget(namedLabel(group, "SurveyOffsetApplyToExclusionPolygonLabel", "Apply to exclusion polygons:"), 1, 0);
    grid->addWidget(checkBox("SurveyOffsetApplyToExclusionPolygon"), 1, 1);
    labelled(grid, 2, 0, "Range:", numberEdit(group, "SurveyOffsetRange"));
    labelled(grid, 3, 0, "Bearing:", numberEdit(group, "SurveyOffsetBearing"));
    tab->addStretch(1);
    return panel;
}

// Vessel tables -----------------------------------------------------------------

void TProjectSetupFrame::loadSources(bool applyDefaults)
{
    // With applyDefaults the project's sources are first rebuilt from the four edits above the
    // table; without it the table shows the sources as stored. Run it through refillVesselTable,
    // so that the cell writes are not taken for user edits.
    VesselParms& vessel = project().vessel;
    if (applyDefaults)
        vessel.setSourceDefaults(editMediator("VesselNumSources")->getInt(),
                                 editMediator("VesselSourceStartId")->getInt(),
                                 decimal(*editMediator("VesselSourceSep")),
                                 decimal(*editMediator("VesselSourceYOffset")));
    sources_->beginUpdate();
    // One row more than there are sources, for the titles: 2 sources make 3 rows, and source i
    // goes to row i + 1.
    sources_->setRowCount(vessel.numSources() + 1);
    for (int i = 0; i < vessel.numSources(); ++i) {
        const SourceDefinition& source = vessel.sources[static_cast<std::size_t>(i)];
        sources_->setRow3(i + 1, std::to_string(source.id), Utils::floatToStr(source.X), Utils::floatToStr(source.Y));
    }
    sources_->endUpdate();
    sources_->autoFitColumns(false);
    showVesselDerivedValues();
}

void TProjectSetupFrame::loadStreamers(bool applyDefaults)
{
    MarvolenProject& p = project();
    VesselParms& vessel = p.vessel;
    // A count its box refuses builds no table.
    if (applyDefaults && editMediator("VesselNumStreamers")->refusal().empty()) {
        // The interval has no column in the table, so it is stored straight in the vessel. It is
        // written before the derived values are shown at the end.
        vessel.rx_interval = decimal(*editMediator("VesselStreamerRxInterval"));
        vessel.setStreamerDefaults(editMediator("VesselNumStreamers")->getInt(),
                                   editMediator("VesselStreamerStartId")->getInt(),
                                   truncatedInt(*editMediator("VesselStreamerNumRx")),
                                   decimal(*editMediator("VesselStreamerSep")),
                                   decimal(*editMediator("VesselStreamerYOffset")));
        // The receiver total follows from the new streamers, so it is taken after
        // setStreamerDefaults. loadPxHeader then shows the header from the project again, which
        // also replaces header entries not yet saved.
        p.info.rx_groups_per_shot = vessel.totalReceivers();
        loadPxHeader();
    }
    streamers_->beginUpdate();
    // As for the sources, row 0 holds the titles, so no streamers still leaves one row.
    streamers_->setRowCount(vessel.numStreamers() + 1);
    for (int i = 0; i < vessel.numStreamers(); ++i) {
        const StreamerDefinition& streamer = vessel.streamers[static_cast<std::size_t>(i)];
        streamers_->setRow4(i + 1, std::to_string(streamer.id), Utils::floatToStr(streamer.X),
                            Utils::floatToStr(streamer.Y), std::to_string(streamer.num_rx));
    }
    streamers_->endUpdate();
    streamers_->autoFitColumns(false);
    showVesselDerivedValues();
}

void TProjectSetupFrame::saveVessel()
{
    // The tables are the source here: both lists are emptied and rebuilt from row 1 on. A table
    // that is only partly filled would therefore lose entries from the project.
    VesselParms& vessel = project().vessel;
    vessel.sources.clear();
    for (int row = 1; row < sources_->rowCount(); ++row)
        vessel.sources.emplace_back(sources_->cellInt(0, row), sources_->cellFloat(1, row), sources_->cellFloat(2, row));
    vessel.streamers.clear();
    // The streamer constructor takes the receiver count second, before the offsets, although it
    // stands in the last column. Hence the column order 0, 3, 1, 2.
    for (int row = 1; row < streamers_->rowCount(); ++row)
        vessel.streamers.emplace_back(streamers_->cellInt(0, row), streamers_->cellInt(3, row),
                                      streamers_->cellFloat(1, row), streamers_->cellFloat(2, row));
}

void TProjectSetupFrame::syncVesselCounts()
{
    // The count is then taken as typed: a later refusal puts it back.
    const auto pending = [this](const char* control, int rows) {
        ProjectSetupTAdvEditMediator* count = editMediator(control);
        // A rebuild is due only if the user has typed in the box, the entry is acceptable and it
        // differs from the rows shown. With 7 table rows, thus 6 sources, a typed 8 rebuilds the
        // table and a typed 6 leaves it, along with any cells edited by hand.
        if (!count->edit()->isModified() || !count->refusal().empty() || count->getInt() == rows)
            return false;
        count->setText(count->getText());
        return true;
    };
    // The title row is taken off before the comparison with the typed count.
    if (pending("VesselNumSources", sources_->rowCount() - 1))
        refillVesselTable([this] { loadSources(true); });
    if (pending("VesselNumStreamers", streamers_->rowCount() - 1)) {
        // The refill shows the Px header again from the project.
        savePxHeader();
        refillVesselTable([this] { loadStreamers(true); });
    }
}

void TProjectSetupFrame::showVesselDerivedValues()
{
    // Reads the project and not the table, so edited cells must be saved before this is called.
    const VesselParms& vessel = project().vessel;
    Utils::setControlText(VesselStreamerLengthDerived, Utils::floatToStr(vessel.maxStreamerLength()));
    Utils::setControlText(VesselLaybackDerived, Utils::floatToStr(vessel.layback()));
}

void TProjectSetupFrame::refillVesselTable(const std::function<void()>& load)
{
    // The former flag is restored instead of cleared, so a refill inside a wider suppressed
    // section does not lift that suppression early. Without the flag, a cell written by a load
    // could trigger saveVessel, which clears the very list the load is walking through.
    const bool suppressed = suppressNotifications_;
    suppressNotifications_ = true;
    load();
    suppressNotifications_ = suppressed;
}

void TProjectSetupFrame::VesselSourceSetupUpdateButtonClick()
{
    // The project is told once, after the whole table has been refilled, and not for each cell.
    refillVesselTable([this] { loadSources(true); });
    notifyChange(ChangeKind::Preplot);
}

void TProjectSetupFrame::VesselStreamerSetupUpdateButtonClick()
{
    refillVesselTable([this] { loadStreamers(true); });
    notifyChange(ChangeKind::Preplot);
}

void TProjectSetupFrame::VesselCellsChanged()
{
    // Cells written by a refill arrive here as well; they came from the project and need no
    // saving.
    if (suppressNotifications_)
        return;
    // Order matters: the derived values are computed from the project, so the cells must be stored
    // there first, and the observer hears of the change last.
    saveVessel();
    showVesselDerivedValues();
    notifyChange(ChangeKind::Preplot);
}

// Rules and handlers ------------------------------------------------------------

void TProjectSetupFrame::updateVesselControls()
{
    const MarvolenProject& p = project();
    Utils::setVisiblePair(VesselStreamersGroupBox, VesselDerivedValuesGroupBox, p.is3DOrSegmented());
    // The whole tab goes, not just its contents, as an offset applies to binned surveys alone.
    PageControl->setTabVisible(SurveyOffsetPage, p.isBinnedSurvey());
}

void TProjectSetupFrame::updateShotPointControls()
{
    // Not const, because the 4D base case below writes to the project. The other rules only read
    // it and set visibility, so the method can be run again after any change.
    MarvolenProject& p = project();
    const ShotPointParms& sp = p.shot_points;
    ShotPointNumberPanel->setVisible(sp.numberSource() == App::ShotPointNumberSource::Manual);
    Utils::setVisiblePair(ShotPointDitherRange, ShotPointDitherRangeLabel, sp.dithering);
    Utils::setVisiblePair(ShotPointMaxSPs, ShotPointMaxSPsLabel, p.isSpiral() || p.isCoil());
    ShotPointAlignSP->setVisible(p.is2D());
    ShotPointRunInOutGroupBox->setVisible(p.is3DOrSegmented());
    ShotPointSPSGroupBox->setVisible(p.isBinnedSurvey());
    ShotPointSeismicDatumCode->setVisible(sp.apply_seismic_datum_code);
    // A 4D base survey is fixed to recording by source. The box is locked, and both the box and
    // the stored value are set so that they agree. When the survey stops being a 4D base the box
    // is unlocked, but the record type stays at Source until it is chosen anew.
    if (p.is4DBase()) {
        ShotPointRecord->setEnabled(false);
        comboMediator("ShotPointRecord")->selectTag(1, 0);
        p.shot_points.record_type = App::stored(App::RecordType::Source);
    } else {
        ShotPointRecord->setEnabled(true);
    }
}

void TProjectSetupFrame::ShotPointRecordChange()
{
    const int recordType = comboMediator("ShotPointRecord")->selectedTag();
    // The shooting point follows the record type: tag 1 selects shooting point 1, any other tag
    // selects 4. This replaces an earlier choice of shooting point each time the record type is
    // changed, and the observer is told when both boxes are set.
    comboMediator("ShotPointShootingPoint")->selectTag(recordType == 1 ? 1 : 4, 0);
    notifyChange(ChangeKind::Preplot);
}

}  // namespace Gui
