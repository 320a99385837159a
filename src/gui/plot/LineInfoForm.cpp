/*
 * Fills a read-only two-column table with the attributes of one line segment and the totals of its
 * line. The constructor builds the empty table, initRows writes the titles and settles the unit of
 * the grid lengths, and showLine then writes the values beside them. Both number the rows from the
 * same list, shifted by one for a 3D segmented survey, so initRows has to run before showLine and
 * with the same kind of project.
 */
#include "gui/plot/LineInfoForm.h"

#include "foundation/AngleUtils.h"
#include "foundation/NumberFormat.h"
#include "gui/common/AdvStringGridMediator.h"
#include "gui/plot/LineInfoFormObserver.h"
#include "project/MarvolenProject.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace Gui {

namespace {

std::string pairText(double a, double b, int decimals)
{
    return Utils::formatFixed(a, decimals) + ", " + Utils::formatFixed(b, decimals);
}

}  // namespace

TLineInfoForm::TLineInfoForm(QWidget* owner, LineInfoFormObserver* observer)
    : PlotPopupBaseForm(owner, "LineInfo", true), observer_(observer)
{
    setWindowTitle("Line Attributes");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    Info = new QTableWidget(this);
    Info->setObjectName("Info");
    Info->verticalHeader()->hide();
    Info->horizontalHeader()->hide();
    const int rowHeight = Info->fontMetrics().height() + 6;
    Info->verticalHeader()->setDefaultSectionSize(rowHeight);
    // Sized for 21 rows, the larger of the two row counts that initRows sets.
    Info->setMinimumSize(340, 21 * rowHeight + 4);
    layout->addWidget(Info);
    grid_ = std::make_unique<AdvStringGridMediator>(Info, 2);
    grid_->setFixed(0, 0);
    grid_->setStretchColumn(1);
    Info->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Fixed);
    grid_->setColumnWidth(0, 170);
    grid_->setShowSelection(false);
    grid_->hideFocusRect();
    grid_->setReadOnly();
    finishPlacement();
}

// Defined here because the unique_ptr needs the complete AdvStringGridMediator, which the header
// only declares, to delete it.
TLineInfoForm::~TLineInfoForm() = default;

void TLineInfoForm::initRows(const MarvolenProject& project, const std::string& gridUnit)
{
    const int s = project.is3DSegmented() ? 1 : 0;
    // Remembered so that showLine writes the lengths in the unit named in the titles.
    gridInKilometres_ = gridUnit.empty();
    const std::string gridLength = gridInKilometres_ ? "(Km)" : "(" + gridUnit + ")";
    grid_->setRowCount(20 + s);
    // The null entries, 5, 6, 12 and 13, are skipped by the loop and filled in after it.
    const char* titles[20] = {"LINE", "Name:", "FSP:", "LSP:", "No. Shotpoints:", nullptr, nullptr,
                              "No. Segments:", "SEGMENT", "FSP:", "LSP:", "No. Shotpoints:", nullptr, nullptr,
                              "Grid Azimuth:", "Forward Azimuth:", "Startpoint (E, N):", "Endpoint (E, N):",
                              "Startpoint (I, J):", "Endpoint (I, J):"};
    grid_->setRowTitle(0, titles[0]);
    if (s)
        grid_->setRowTitle(1, "Swath:");
    for (int k = 1; k < 20; ++k)
        if (titles[k])
            grid_->setRowTitle(k + s, titles[k]);
    grid_->setRowTitle(5 + s, "Total Grid Length " + gridLength + ":");
    grid_->setRowTitle(6 + s, "Total Ellip Length (Km):");
    grid_->setRowTitle(12 + s, "Grid Length " + gridLength + ":");
    grid_->setRowTitle(13 + s, "Ellip Length (Km):");
}

void TLineInfoForm::showLine(const MarvolenProject& project, const PreplotLineVec& lines, int lineIndex,
                             int segmentIndex)
{
    // The sign is tested before the casts, as a negative index turned into size_t would become a
    // huge number. The table is left as it was when an index is refused.
    if (lineIndex < 0 || segmentIndex < 0 || static_cast<std::size_t>(lineIndex) >= lines.size())
        return;
    const PreplotLine& line = lines[static_cast<std::size_t>(lineIndex)];
    if (static_cast<std::size_t>(segmentIndex) >= line.segments.size())
        return;
    int shots = 0;
    double gridLength = 0.0;
    double ellipLength = 0.0;
    for (const PreplotLineSegment& segment : line.segments) {
        shots += segment.num_sp;
        gridLength += segment.grid_len;
        ellipLength += segment.ellip_len;
    }
    const PreplotLineSegment& seg = line.segments[static_cast<std::size_t>(segmentIndex)];
    // With a swath row, "Name:" moves from row 1 to row 2 and all later rows follow; s must equal
    // the shift used by initRows.
    const int s = project.is3DSegmented() ? 1 : 0;
    const auto set = [this](int row, const std::string& text) { grid_->setCell(1, row, text); };
    set(0, std::to_string(lineIndex + 1));
    if (s)
        set(1, std::to_string(line.swath_num + 1));
    set(1 + s, line.name);
    set(2 + s, Utils::formatFixed(line.segments.front().fsp, 3));
    set(3 + s, Utils::formatFixed(line.segments.back().lsp, 3));
    set(4 + s, std::to_string(shots));
    // Kilometres to 6 decimals, another grid unit to 3.
    const auto gridText = [this](double length) {
        // A length of 12345.678 reads 12.345678 on a metre grid and 12345.678 on another.
        return gridInKilometres_ ? Utils::formatFixed(length / 1000.0, 6) : Utils::formatFixed(length, 3);
    };
    set(5 + s, gridText(gridLength));
    set(6 + s, Utils::formatFixed(ellipLength / 1000.0, 6));
    set(7 + s, std::to_string(line.segments.size()));
    set(8 + s, std::to_string(segmentIndex + 1));
    set(9 + s, Utils::floatToStr(seg.fsp));
    set(10 + s, Utils::floatToStr(seg.lsp));
    set(11 + s, std::to_string(seg.num_sp));
    set(12 + s, gridText(seg.grid_len));
    set(13 + s, Utils::formatFixed(seg.ellip_len / 1000.0, 6));
    set(14 + s, Utils::bearingToDmsText(seg.grid_az));
    set(15 + s, Utils::bearingToDmsText(seg.for_az));
    set(16 + s, pairText(seg.E1, seg.N1, 3));
    set(17 + s, pairText(seg.E2, seg.N2, 3));
    // Without a bin grid the last two rows keep their titles and get no values.
    if (project.isBinnedSurvey()) {
        const bool swap = project.bin_grid.iaxis_inline;
        set(18 + s, swap ? pairText(seg.J1, seg.I1, 2) : pairText(seg.I1, seg.J1, 2));
        set(19 + s, swap ? pairText(seg.J2, seg.I2, 2) : pairText(seg.I2, seg.J2, 2));
    }
}

// The observer is told while the form still exists; it may be null, and then the form just closes.
void TLineInfoForm::closeEvent(QCloseEvent* event)
{
    event->accept();
    if (observer_)
        observer_->lineInfoClosed();
}

}  // namespace Gui
