#pragma once

// The line information window: in a two-column table the attributes of the
// sail line and segment under the mouse (shot-point range and count, grid
// and ellipsoid lengths, azimuths, end points in grid and bin
// coordinates). The plot window opens and closes it with its "Line
// Attributes" button and feeds it on every mouse move. Modeless; it frees
// itself when closed and tells the observer. UI thread only.

#include "gui/plot/PlotPopupBaseForm.h"

#include "projectdb/PreplotLine.h"

#include <memory>
#include <string>

class QTableWidget;
struct MarvolenProject;

namespace Gui {

class AdvStringGridMediator;
class LineInfoFormObserver;

class TLineInfoForm : public PlotPopupBaseForm {
public:
    TLineInfoForm(QWidget* owner, LineInfoFormObserver* observer);
    ~TLineInfoForm() override;

    // 20 rows, 21 for a 3D segmented survey ("Swath:" second), and their
    // titles. Ellipsoidal lengths are given in km ("(Km):"), and so are
    // grid lengths on a metre grid (gridUnit empty); on another grid they
    // are given in its unit ("Grid Length (ftUS):").
    void initRows(const MarvolenProject& project, const std::string& gridUnit);
    // Column 1 for the line and segment; nothing for an index outside the
    // lines or the line's segments (the lines may have been reloaded while
    // the window was open).
    void showLine(const MarvolenProject& project, const PreplotLineVec& lines, int lineIndex, int segmentIndex);

    QTableWidget* Info = nullptr;
    AdvStringGridMediator* grid() const { return grid_.get(); }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    LineInfoFormObserver* observer_;
    std::unique_ptr<AdvStringGridMediator> grid_;
    bool gridInKilometres_ = true;
};

}  // namespace Gui
