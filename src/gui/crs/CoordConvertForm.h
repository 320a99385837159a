#pragma once

// The window "Coordinate Conversions": two CRSs of the open project's
// geodetic parameter file side by side, a grid of points under each, and
// conversion of one grid's points into the other CRS in either direction,
// with a report of the last conversion. Reading, formatting and converting
// is the converter's (Domain::CoordConverter); the window keeps its
// settings and the controls in step and handles the clipboard.
//
// Grids: the headings are the header view; data rows are counted from 1
// ("Row 1" is the first data row), 32 at first, more when a paste runs past
// the last row (both grids grow together so that their rows stay side by
// side). The easting and northing columns are hidden, not removed, while a
// side's CRS is not projected, so their texts come back with the columns.
//
// Clipboard: Copy writes the selected block, cells joined by a tab, each
// line ending in CR LF. Paste cuts each line at tabs when it holds one,
// else at blanks, from the selection's top-left cell on; fields beyond the
// grid's last shown column are dropped.
//
// The convert buttons' text colour tells which conversion is pending:
// both green after a conversion, one red when an edit, paste or CRS choice
// has left the other grid out of date.
//
// A cell that cannot be read, and the input cells of a point that cannot
// be converted, are marked in red and listed in one message; the other
// rows are converted. Delete empties the selected cells (and their marks);
// an edited cell loses its mark.
//
// The window deletes itself when closed. UI thread only.

#include "geodesy/converter/CoordConverter.h"
#include "gui/common/LogView.h"

#include <QMainWindow>
#include <QPointer>

#include <memory>
#include <string>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QMenu;
class QPushButton;
class QStatusBar;
class QColor;
class QTableWidget;
class QTableWidgetItem;

namespace Gui {

class CRS_ColumnComboMediator;

class TCoordConvertForm : public QMainWindow {
    Q_OBJECT

public:
    // The edit mask of latitude and longitude cells in the DMSH format.
    static constexpr const char* DMSH_MASK = "999\u00B0 99' 99.999\"A";

    TCoordConvertForm(QWidget* owner, const std::string& projectName, const std::string& reportsFolder,
                      const std::string& geodeticFilePath, const std::string& dataFolder);
    ~TCoordConvertForm() override;

    bool hasInitError() const;
    Domain::CoordConverter& converter() const { return *converter_; }
    CRS_ColumnComboMediator& sourceCRSMediator() const { return *sourceCRSMediator_; }
    CRS_ColumnComboMediator& targetCRSMediator() const { return *targetCRSMediator_; }
    // The report window last shown; null when none is open.
    TLogView* reportView() const { return reportView_; }

    // The project's operation between its primary and secondary CRS.
    void setProjectOperation(const Domain::ProjectOperation& operation);
    // Which operation converts the chosen pair, as OperationLabel says it.
    std::string operationText() const;

    void updateControls();
    void setupGridColumns(QTableWidget* grid, bool projected);
    // The converter's points into the grids; the cells of keep (cells of
    // keepGrid that could not be read) keep the text typed in them.
    void showCoordinates(const QTableWidget* keepGrid = nullptr, const std::vector<Domain::CoordProblem>& keep = {});
    // False, with the converter's text, when a side has no CRS. Cells that
    // cannot be read are listed in the converter's problems of their side.
    bool readCoordinates(std::string& errorText);
    // Whether the cell is marked as one that could not be read or converted.
    bool isMarked(const QTableWidget* grid, int row, int column) const;

    static const QColor& problemColour();

    // Event handlers.
    void ConvertBtnClick(QPushButton* sender);
    void DegreeFormatOptionChange();
    void MetricClick();
    void CRS1Change();
    void CRS2Change();
    void MainMenuFileReportClick();
    void MainMenuFileExitClick();
    void PopupMenuCopyClick(QTableWidget* grid);
    void PopupMenuPasteClick(QTableWidget* grid);

    QMenu* MainMenuFile = nullptr;
    QAction* MainMenuFileReport = nullptr;
    QAction* MainMenuFileExit = nullptr;
    QWidget* ToolBar = nullptr;
    QPushButton* Convert12Btn = nullptr;
    QLabel* Label3 = nullptr;
    QComboBox* DegreeFormatOption = nullptr;
    QCheckBox* Metric = nullptr;
    QPushButton* Convert21Btn = nullptr;
    QWidget* CRSPanel = nullptr;
    QLabel* CRS1Label = nullptr;
    QLabel* CRS2Label = nullptr;
    QComboBox* CRS1 = nullptr;
    QComboBox* CRS2 = nullptr;
    QLabel* OperationLabel = nullptr;
    QTableWidget* Grid1 = nullptr;
    QTableWidget* Grid2 = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    QLabel* StatusText = nullptr;
    QMenu* PopupMenu = nullptr;
    QAction* PopupMenuCopy = nullptr;
    QAction* PopupMenuPaste = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Holds the two grids side by side, each widened by its column count.
    QHBoxLayout* gridsLayout_ = nullptr;
    void build();
    QTableWidget* makeGrid(const char* name);
    // Red for a pending conversion, green when done.
    static void markPending(QPushButton* button, bool pending);
    void gridEdited(int column);
    // Marks the problem cells of the grid (for a whole row, its filled
    // cells); the problem texts, one a line.
    std::string markProblems(QTableWidget* grid, const std::vector<Domain::CoordProblem>& problems);
    void clearMark(QTableWidgetItem* item);
    void clearMarks();
    // The number of columns shown by the grid (2 or 4).
    int shownColumns(const QTableWidget* grid) const;
    void appendRow();

    std::string projectName_;
    std::string reportsFolder_;
    std::unique_ptr<Domain::CoordConverter> converter_;
    std::unique_ptr<CRS_ColumnComboMediator> sourceCRSMediator_;
    std::unique_ptr<CRS_ColumnComboMediator> targetCRSMediator_;
    QPointer<TLogView> reportView_;
    QTableWidget* popupGrid_ = nullptr;
    // Set while the window writes cells, which are then no user edits.
    bool filling_ = false;
};

}  // namespace Gui
