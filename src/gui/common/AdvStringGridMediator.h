#pragma once

// Drives a table widget as a string grid with a fixed header row.
//
// Rows and columns count from 0. With one fixed row (the default), row 0 is
// the header, shown in the table's horizontal header; data rows 1, 2, ...
// are the table's rows 0, 1, ...; callers never convert. With no fixed row,
// row 0 is the first data row. Cells outside the grid read as empty (0,
// false) and writes to them are ignored. The mediator does not own the
// table. UI thread only.

#include "foundation/AppDefinitions.h"

#include <QPointer>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class QTableWidget;
class QTableWidgetItem;

namespace Gui {

class GridEvents;

// Cell editors of a column.
enum class GridEditor { Text, List, Decimal, Date, Colour };

class AdvStringGridMediator {
public:
    // Column count columns, 2 rows (header and one data row), editing on,
    // column 0 stretched, no fixed column, one fixed row.
    AdvStringGridMediator(QTableWidget* grid, int columnCount);
    ~AdvStringGridMediator();
    AdvStringGridMediator(const AdvStringGridMediator&) = delete;
    AdvStringGridMediator& operator=(const AdvStringGridMediator&) = delete;

    QTableWidget* grid() const { return grid_; }

    void setReadOnly();
    void setShowSelection(bool show);
    void hideFocusRect();
    // Fixed rows: 0 or 1. Fixed columns are kept for the caller only.
    void setFixed(int fixedColumns, int fixedRows);
    int fixedRows() const { return fixedRows_; }
    // Header of the next column (counting calls) and its width.
    void addColumn(const std::string& title, int width);
    void setStretchColumn(int column);
    void setStretch(bool stretch);
    void stretchAll();
    void allowColumnSizing();
    void setRowCount(int count);
    int rowCount() const;
    void autoSizeColumns(bool includeFixed, int extraWidth);
    void autoFitColumns(bool includeFixed);
    void setColumnWidth(int column, int width);

    // Tool buttons shown at the right of the column's cell in the row under
    // the mouse; the handler receives the row and the button's tag.
    void addHoverButton(int column, const std::string& caption, const std::string& hint, int tag, int width);
    void setHoverButtonsEnabled(bool enabled);
    void setHoverButtonHandler(std::function<void(int row, int tag)> handler);
    // Shows the hover buttons on a row as the mouse would.
    void showHoverButtons(int row);
    void setEnhancedTextSize();

    void selectRow(int row);
    void clearRowSelection();
    void selectLastRow();
    int selectedRowCount() const;
    // The first selected row, 0 when none is.
    int selectedRow() const;
    bool isRowSelected(int row) const;
    int selectedCellCount() const;

    void setCell(int column, int row, const std::string& text);
    std::string cell(int column, int row) const;
    // 0 when the text is not an integer.
    int cellInt(int column, int row) const;
    // With a decimal point whatever the locale; 0 when not a number.
    double cellFloat(int column, int row) const;
    void setRowTitle(int row, const std::string& text);
    void setRow2(int row, const std::string& a, const std::string& b);
    void setRow3(int row, const std::string& a, const std::string& b, const std::string& c);
    void setRow4(int row, const std::string& a, const std::string& b, const std::string& c,
                 const std::string& d);
    std::pair<std::string, std::string> rowPair(int row) const;
    void clearRow(int row);
    void clearRows(int first, int last);

    void addCheckBox(int column, int row, bool state);
    void setCheckBoxState(int column, int row, bool state);
    // False when the cell has no check box.
    bool checkBoxState(int column, int row) const;
    // Called when the user ticks or unticks a box.
    void setCheckBoxHandler(std::function<void(int column, int row, bool state)> handler);

    // A square of the colour with a black outline before the cell's text.
    void addColourSquare(int column, int row, TColor colour);
    // The colour of the cell's square, -1 when it has none.
    std::int64_t colourSquare(int column, int row) const;

    // The editor of a column's cells: a list of items, a decimal number with
    // a point, a date ("yyyy-MM-dd") or a colour (the colour dialog, whose
    // choice goes to the colour handler).
    void setColumnEditor(int column, GridEditor editor, const std::vector<std::string>& items = {});
    void setColourHandler(std::function<void(int column, int row, TColor colour)> handler);
    // Opens the colour editor of a cell as a click on it would.
    void editColour(int column, int row);
    // Only cells for which the rule answers true can be edited (all when
    // none is set).
    void setCanEditCell(std::function<bool(int column, int row)> rule);

    // Whole rows can be dragged; a drop is refused to the grid and handed to
    // the handler with the first dragged row, their count and the target row.
    void enableOleDragDrop();
    void setRowDropHandler(std::function<void(int first, int count, int target)> handler);
    // What a drop of the selected rows on the target row does.
    void dropSelectedRowsOn(int target);

    void refresh();
    void beginUpdate();
    void endUpdate();

    // The table row of a grid row, -1 for the header or outside the table.
    int tableRow(int row) const;

private:
    friend class GridEvents;
    QTableWidgetItem* item(int column, int row, bool create) const;

    QPointer<QTableWidget> grid_;
    std::unique_ptr<GridEvents> events_;
    int addedColumns_ = 0;
    int fixedRows_ = 1;
    int fixedColumns_ = 0;
    int stretchColumn_ = 0;
    bool stretch_ = true;
    bool stretchAll_ = false;
    bool columnSizing_ = false;
    int updateDepth_ = 0;
};

// Keeps a table at least as high as its header and rows need, up to
// maxRows rows (further rows scroll), and never below minimumHeight: a table
// of a few rows then shows them all without a scroll bar where its page has
// room.
void fitTableHeightToRows(QTableWidget* table, int minimumHeight, int maxRows);

}  // namespace Gui
