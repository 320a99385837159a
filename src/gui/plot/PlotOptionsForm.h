#pragma once

// The "Plot Options" dialog: the seventeen plot colours in five groups, the
// way shot points are coloured (one colour, by instrument code, by seismic
// datum code) with the two code tables, and import and export of the
// options as an INI file. It shows a copy and changes nothing by itself:
// the caller stores the values after OK. UI thread only.

#include "project/PlotOptions.h"

#include <QDialog>

#include <memory>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QMenu;
class QTableWidget;

namespace Gui {

class AdvStringGridMediator;
class ColourSelectionSet;
class ColourSelector;
class SingleColumnComboMediator;
class WinParmsMediator;

// The custom colour lists joined without repeats, first occurrence first.
std::vector<std::string> mergeCustomColours(const std::vector<std::vector<std::string>>& lists);

class TPlotOptionsForm : public QDialog {
    Q_OBJECT

public:
    TPlotOptionsForm(QWidget* owner, const std::string& projectFolder,
                     const std::vector<SeismicDatumCodeColour>& projectDatumCodes,
                     const std::vector<InstrumentCodeColour>& projectInstrumentCodes, const PlotOptions& options,
                     const std::string& settingsPath = "");
    ~TPlotOptionsForm() override;

    void loadOptions(const PlotOptions& options);
    void storeOptions(PlotOptions& options) const;
    // The file buttons: a file dialog, then importFrom or exportTo.
    void importOptions();
    void exportOptions();
    void importFrom(const std::string& path);
    // Asks before overwriting an existing file; false when not written.
    bool exportTo(const std::string& path);

    // Events.
    void resetGeneral();
    void resetLines();
    void resetPolygons();
    void resetOBNNodes();
    void resetShotPoints();
    void resetAll();
    void addInstrumentCode();
    void removeSelectedInstrumentCode();
    void removeAllInstrumentCodes();
    void addSeismicDatumCode();
    void removeSelectedSeismicDatumCode();
    void removeAllSeismicDatumCodes();
    // An edit of column 0 or a colour picked for column 1 of a data row.
    void instrumentCodeEdited(int row, const std::string& text);
    void instrumentCodeColourSelected(int row, TColor colour);
    void seismicDatumCodeEdited(int row, const std::string& text);
    void seismicDatumColourSelected(int row, TColor colour);

    const std::vector<InstrumentCodeColour>& editedInstrumentCodes() const { return editedInstrumentCodes_; }
    const std::vector<SeismicDatumCodeColour>& editedSeismicDatumCodes() const { return editedDatumCodes_; }
    ColourSelectionSet* group(int index) const;
    // The selector of a colour by its id (0 to 16).
    ColourSelector* selector(int id) const;

    QComboBox* SPColourModeSelection = nullptr;
    QTableWidget* InstrumentCodeColours = nullptr;
    QTableWidget* SeismicDatumColours = nullptr;
    QLabel* SPLabel = nullptr;
    QLabel* SPInfillLabel = nullptr;
    QMenu* InstrumentCodePopupMenu = nullptr;
    QMenu* SeismicDatumPopupMenu = nullptr;

private:
    void buildControls(const PlotOptions& options);
    void showColourModeControls();
    void refreshCodeGrids();
    bool isInstrumentCodeIndex(int index) const;
    void removeInstrumentCode(int index);
    bool isSeismicDatumCodeIndex(int index) const;
    void removeSeismicDatumCode(int index);
    void gridCellChanged(QTableWidget* grid, int row, int column);
    void pickColour(QTableWidget* grid, int row);

    std::string projectFolder_;
    std::vector<InstrumentCodeColour> editedInstrumentCodes_;
    std::vector<InstrumentCodeColour> projectInstrumentCodes_;
    std::vector<SeismicDatumCodeColour> editedDatumCodes_;
    std::vector<SeismicDatumCodeColour> projectDatumCodes_;
    std::unique_ptr<ColourSelectionSet> groups_[5];
    ColourSelector* selectors_[17] = {};
    std::unique_ptr<SingleColumnComboMediator> spColourModeCombo_;
    std::unique_ptr<AdvStringGridMediator> instrumentCodeGrid_;
    std::unique_ptr<AdvStringGridMediator> seismicDatumGrid_;
    std::unique_ptr<WinParmsMediator> placement_;
    bool updating_ = false;
};

}  // namespace Gui
