/*
 * Checks the adapters over Qt tables and combo boxes, the colour selection set, the rule for
 * moving dragged rows and the height fit of a table. The grid adapter takes column before row and
 * counts the header as row 0, whereas QTableWidget takes row before column and keeps its header
 * apart, so the tests often write through one side and read through the other. Handlers append to
 * local vectors, which shows both that a call came and that none did. Colour numbers hold blue in
 * the high byte and red in the low one, unlike the argument order of QColor.
 */
#include "gui/common/AdvStringGridMediator.h"
#include "gui/common/ColourSelection.h"
#include "gui/common/ComboMediators.h"
#include "gui/common/FormPlacement.h"
#include "gui/common/ListMoves.h"

#include "GuiTestSupport.h"

#include <QColorDialog>
#include <QComboBox>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

namespace {

using GuiTest::RunnerGuard;

TEST(AdvStringGridMediator, NewGridAndColumns)
{
    QTableWidget table;
    Gui::AdvStringGridMediator grid(&table, 3);
    // The adapter counts the fixed header row, the table does not, so the same grid has two rows
    // here and one there.
    EXPECT_EQ(grid.rowCount(), 2);
    EXPECT_EQ(grid.fixedRows(), 1);
    EXPECT_EQ(table.rowCount(), 1);
    EXPECT_NE(table.editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(table.horizontalHeader()->sectionResizeMode(0), QHeaderView::Stretch);
    EXPECT_EQ(table.horizontalHeader()->sectionResizeMode(1), QHeaderView::Fixed);

    // The first three calls fill the columns 0 to 2 that the constructor made; only the fourth has
    // to add one.
    grid.addColumn("E", 70);
    grid.addColumn("N", 70);
    grid.addColumn("Name", 60);
    EXPECT_EQ(grid.cell(0, 0), "E");
    EXPECT_EQ(grid.cell(2, 0), "Name");
    EXPECT_EQ(table.horizontalHeaderItem(1)->text(), QStringLiteral("N"));
    EXPECT_EQ(table.columnWidth(2), 60);
    grid.addColumn("Extra", 50);  // column 3, whatever the count was
    EXPECT_EQ(grid.cell(3, 0), "Extra");

    grid.setReadOnly();
    EXPECT_EQ(table.editTriggers(), QAbstractItemView::NoEditTriggers);
    // Without a fixed row the header no longer takes row 0, so grid row 0 is now the table's first
    // item.
    grid.setFixed(0, 0);
    EXPECT_FALSE(table.horizontalHeader()->isVisible() && table.isVisible());
    grid.setCell(0, 0, "first data row");
    EXPECT_EQ(table.item(0, 0)->text(), QStringLiteral("first data row"));
}

TEST(AdvStringGridMediator, CellsRowsAndNumbers)
{
    QTableWidget table;
    Gui::AdvStringGridMediator grid(&table, 4);
    grid.setRowCount(4);
    EXPECT_EQ(table.rowCount(), 3);
    grid.setRow4(1, "12", "1.5", "12a", "x");
    grid.setRow2(2, "a", "b");
    EXPECT_EQ(table.item(0, 0)->text(), QStringLiteral("12"));  // row 1 is the table's first
    EXPECT_EQ(grid.cellInt(0, 1), 12);
    // The text 12a is refused as a whole, not read up to the letter, so the result is 0 and not
    // 12.
    EXPECT_EQ(grid.cellInt(2, 1), 0);
    EXPECT_DOUBLE_EQ(grid.cellFloat(1, 1), 1.5);
    EXPECT_EQ(grid.rowPair(2), std::make_pair(std::string("a"), std::string("b")));
    EXPECT_EQ(grid.cell(0, 9), "");  // outside
    grid.setCell(0, 9, "ignored");
    grid.clearRows(1, 2);
    EXPECT_EQ(grid.cell(1, 1), "");
    EXPECT_EQ(grid.cell(1, 2), "");

    // A decimal point whatever the user's locale.
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    // setlocale returns null if this locale is not installed. The block is then skipped, and the
    // QLocale check further down still runs.
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr) {
        QLocale::setDefault(QLocale(QLocale::German));
        grid.setCell(1, 1, "1.5");
        EXPECT_DOUBLE_EQ(grid.cellFloat(1, 1), 1.5);
        grid.setCell(1, 1, "1,5");
        // A decimal comma makes the text no number at all: 0.0 is expected, neither 1.5 nor the 1
        // before the comma.
        EXPECT_DOUBLE_EQ(grid.cellFloat(1, 1), 0.0);
        QLocale::setDefault(QLocale::c());
    }
    // The locale is global to the process, so leaving it changed would affect the tests that
    // follow. The old name was copied into a string because a later setlocale call may overwrite
    // the buffer it returned.
    std::setlocale(LC_NUMERIC, before.c_str());
    QLocale::setDefault(QLocale(QLocale::German));
    grid.setCell(1, 1, "1.5");
    EXPECT_DOUBLE_EQ(grid.cellFloat(1, 1), 1.5);
    QLocale::setDefault(QLocale::c());
}

TEST(AdvStringGridMediator, Selection)
{
    QTableWidget table;
    Gui::AdvStringGridMediator grid(&table, 2);
    // Row 0 is the header, which leaves 0 free to mean that no row is selected.
    EXPECT_EQ(grid.selectedRow(), 0);
    EXPECT_EQ(grid.selectedRowCount(), 0);
    grid.setRowCount(1);  // the header alone
    // There is no data row to select, and the call must not pick the header instead.
    grid.selectLastRow();
    EXPECT_EQ(grid.selectedRowCount(), 0);
    grid.setRowCount(5);
    grid.selectRow(3);
    EXPECT_EQ(grid.selectedRow(), 3);
    EXPECT_EQ(grid.selectedRowCount(), 1);
    // Whole rows are selected: one row of two columns makes two cells.
    EXPECT_EQ(grid.selectedCellCount(), 2);
    EXPECT_TRUE(grid.isRowSelected(3));
    EXPECT_FALSE(grid.isRowSelected(2));
    grid.selectLastRow();
    // Five rows counted from 0 with the header end at row 4.
    EXPECT_EQ(grid.selectedRow(), 4);
    grid.clearRowSelection();
    EXPECT_EQ(grid.selectedRow(), 0);
}

TEST(AdvStringGridMediator, CheckBoxesColourSquaresAndTheirHandlers)
{
    QTableWidget table;
    Gui::AdvStringGridMediator grid(&table, 3);
    grid.setRowCount(3);
    std::vector<std::string> clicks;
    // Set before the boxes are added, so that a call made while adding them would be recorded and
    // fail the empty check below.
    grid.setCheckBoxHandler([&](int column, int row, bool state) {
        clicks.push_back(std::to_string(column) + "," + std::to_string(row) + "," + (state ? "1" : "0"));
    });
    grid.addCheckBox(2, 1, true);
    grid.addCheckBox(2, 2, false);
    EXPECT_TRUE(grid.checkBoxState(2, 1));
    EXPECT_FALSE(grid.checkBoxState(2, 2));
    EXPECT_FALSE(grid.checkBoxState(1, 1));  // no box
    EXPECT_TRUE(clicks.empty());  // setting is no click
    // Table item (1, 2) is grid column 2, row 2. Changing the item directly goes round the
    // adapter, as a click does, and must reach the handler; setCheckBoxState further down goes
    // through the adapter and must not.
    table.item(1, 2)->setCheckState(Qt::Checked);  // the user ticks row 2
    EXPECT_EQ(clicks, std::vector<std::string>{"2,2,1"});
    grid.setCheckBoxState(2, 2, false);
    EXPECT_EQ(clicks.size(), 1u);

    grid.addColourSquare(1, 1, 0xFF0000);
    EXPECT_EQ(grid.colourSquare(1, 1), 0xFF0000);
    // A cell without a square gives -1, because 0 is a colour, black.
    EXPECT_EQ(grid.colourSquare(1, 2), -1);
    const QPixmap square = table.item(0, 1)->data(Qt::DecorationRole).value<QPixmap>();
    // 0xFF0000 has only its high byte set, which is blue. The pixel at the corner belongs to the
    // black border.
    EXPECT_EQ(square.toImage().pixelColor(5, 5), QColor(0, 0, 255));
    EXPECT_EQ(square.toImage().pixelColor(0, 0), QColor(0, 0, 0));

    grid.setColumnEditor(1, Gui::GridEditor::Colour);
    std::vector<TColor> chosen;
    grid.setColourHandler([&](int, int, TColor colour) { chosen.push_back(colour); });
    RunnerGuard guard([](QDialog& dialog) {
        static_cast<QColorDialog&>(dialog).setCurrentColor(QColor(0, 255, 0));
        return int(QDialog::Accepted);
    });
    // Runs the colour dialog, which the guard answers with green. Both the handler and the square
    // in the cell must get the new colour.
    grid.editColour(1, 1);
    EXPECT_EQ(chosen, std::vector<TColor>{0x00FF00});
    EXPECT_EQ(grid.colourSquare(1, 1), 0x00FF00);
}

TEST(AdvStringGridMediator, HoverButtonsAndRefusedDrops)
{
    QTableWidget table;
    table.resize(300, 200);
    Gui::AdvStringGridMediator grid(&table, 2);
    grid.setRowCount(4);
    grid.addHoverButton(0, "+", "Add", 1, 0);
    grid.addHoverButton(0, "-", "Remove", 2, 20);
    std::vector<std::pair<int, int>> pressed;
    grid.setHoverButtonHandler([&](int row, int tag) { pressed.emplace_back(row, tag); });
    // The handler gets the row the buttons were last shown for and the number of the pressed one,
    // here row 2 and button 2.
    grid.showHoverButtons(2);
    auto* remove = table.findChild<QToolButton*>(QStringLiteral("HoverButton2"));
    ASSERT_NE(remove, nullptr);
    remove->click();
    EXPECT_EQ(pressed, (std::vector<std::pair<int, int>>{{2, 2}}));
    // The row's buttons stand apart and inside their cell, each at least as
    // wide as its caption needs.
    table.show();
    grid.showHoverButtons(2);
    // The positions are read only after pending events are served, since showing the table can
    // still move its contents.
    QCoreApplication::processEvents();
    auto* add = table.findChild<QToolButton*>(QStringLiteral("HoverButton1"));
    ASSERT_NE(add, nullptr);
    const QWidget* panel = remove->parentWidget();
    // Button positions are relative to the panel, so the panel's own position is added below. The
    // panel's centre finds the cell it lies over.
    const QRect cell = table.visualRect(table.indexAt(panel->geometry().center()));
    EXPECT_GE(remove->x() - (add->x() + add->width()), 2);
    EXPECT_GE(panel->x() + add->x(), cell.left() + 1);
    // x plus width is one past the button's last pixel, while QRect::right() is the last pixel
    // itself, so this keeps one pixel of the cell free.
    EXPECT_LE(panel->x() + remove->x() + remove->width(), cell.right());
    EXPECT_GE(panel->y() + remove->y(), cell.top() + 1);
    EXPECT_LE(panel->y() + remove->y() + remove->height(), cell.bottom());
    EXPECT_GE(remove->width(), remove->sizeHint().width());

    grid.enableOleDragDrop();
    std::vector<int> drop;
    grid.setRowDropHandler([&](int first, int count, int target) { drop = {first, count, target}; });
    grid.selectRow(1);
    grid.dropSelectedRowsOn(3);
    // One row starting at row 1 was dropped on row 3.
    EXPECT_EQ(drop, (std::vector<int>{1, 1, 3}));
}

TEST(DragMoveRule, MovesTheDraggedBlockBeforeTheTarget)
{
    struct Case {
        int first, count, target;
        std::vector<int> expected;
    };
    // Rows count from 1. In the first case entries 1 and 2 are taken out and go before entry 4,
    // giving 3, 1, 2, 4, 5. The target is a row number from before the removal: entry 4 was at
    // index 3 and is at index 1 once the two are gone.
    const Case cases[] = {
        {1, 2, 4, {3, 1, 2, 4, 5}},
        {4, 1, 1, {4, 1, 2, 3, 5}},
        {2, 1, 2, {1, 2, 3, 4, 5}},  // onto itself: nothing
        {2, 0, 4, {1, 2, 3, 4, 5}},
        {2, 2, 9, {1, 4, 5, 2, 3}},  // past the end: to the end
        {1, 1, 0, {1, 2, 3, 4, 5}},  // the header row: nothing
    };
    for (const Case& c : cases) {
        // Each value equals its starting row, so the expected lists read as old row numbers.
        std::vector<int> entries{1, 2, 3, 4, 5};
        Gui::moveDraggedRows(entries, c.first, c.count, c.target);
        EXPECT_EQ(entries, c.expected) << c.first << " " << c.count << " " << c.target;
    }
}

TEST(ComboMediators, IndicesTagsAndYesNo)
{
    QComboBox box;
    Gui::SingleColumnComboMediator combo(&box);
    combo.setItems({"a", "b", "c"});
    EXPECT_EQ(combo.count(), 3);
    // An index out of range, 5 here and -2 below, becomes 0, while -1 is kept and means that
    // nothing is selected.
    combo.setItemIndex(5);
    EXPECT_EQ(combo.itemIndex(), 0);
    combo.setItemIndex(-1);
    EXPECT_EQ(combo.itemIndex(), -1);
    EXPECT_EQ(combo.selectedTag(), -1);
    combo.setItemIndex(2);
    EXPECT_EQ(combo.selectedTag(), 0);  // setItems tags 0
    combo.setItemIndex(-2);
    EXPECT_EQ(combo.itemIndex(), 0);

    combo.clear();
    combo.addItem("Always", 0);
    combo.addItem("Weekly", 2);
    combo.addItem("Never", 7);
    combo.addItem("Also 7", 7);
    // Tag 7 is on items 2 and 3, and the first is expected. No item has tag 9, so the next call
    // uses its second argument as the index.
    combo.selectTag(7, 2);
    EXPECT_EQ(combo.itemIndex(), 2);
    combo.selectTag(9, 1);
    EXPECT_EQ(combo.itemIndex(), 1);
    combo.clear();
    combo.addItem("x", 1);
    combo.selectTag(9, 2);  // fewer than three items: index 0
    EXPECT_EQ(combo.itemIndex(), 0);

    combo.setTwoItems("Left", "Right");
    EXPECT_EQ(combo.count(), 2);
    EXPECT_EQ(combo.itemIndex(), 0);
    EXPECT_EQ(box.maxVisibleItems(), 2);

    QComboBox yesNoBox;
    Gui::YesNoSingleColumnComboMediator yesNo(&yesNoBox);
    EXPECT_EQ(yesNoBox.itemText(0), QStringLiteral("No"));
    EXPECT_EQ(yesNoBox.itemText(1), QStringLiteral("Yes"));
    yesNo.setValue(true);
    EXPECT_TRUE(yesNo.value());
    yesNo.setValue(false);
    EXPECT_EQ(yesNoBox.currentText(), QStringLiteral("No"));
    EXPECT_FALSE(yesNo.value());
}

TEST(ColourSelectionSet, DefaultsDialogAndCustomColours)
{
    Gui::ColourSelectionSet set({"ColorA=0000FF"});
    Gui::ColourSelector line;
    Gui::ColourSelector node;
    set.addSelector(&line, 0x00FF00, 0x0000FF, 1);
    // Each selector comes with its present colour, its default and the id that colour() looks up;
    // true asks for the default. An unknown id such as 9 gives 0.
    set.addSelector(&node, 0x123456, 0xFFFFFF, 2);
    EXPECT_EQ(line.toolTip(), QStringLiteral("Click to change colour"));
    EXPECT_EQ(set.colour(1, false), 0x00FF00u);
    EXPECT_EQ(set.colour(1, true), 0x0000FFu);
    EXPECT_EQ(set.colour(9, false), 0u);

    line.choose(5);  // a palette colour
    // Choices count from 1 because 0 is automatic, so choice 5 is palette index 4.
    EXPECT_EQ(set.colour(1, false), Gui::ColourSelector::paletteColours()[4]);
    line.choose(0);  // automatic: the default
    EXPECT_EQ(set.colour(1, false), 0x0000FFu);

    // The dialog: cancelled changes nothing.
    QColor customSeen;
    {
        RunnerGuard guard([&](QDialog& dialog) {
            customSeen = QColorDialog::customColor(0);
            static_cast<QColorDialog&>(dialog).setCurrentColor(Qt::green);
            return int(QDialog::Rejected);
        });
        // This choice runs the colour dialog, so the runner has to be in place before it. The
        // inner scope restores the former runner before the next guard is made.
        node.choose(41);
    }
    EXPECT_EQ(customSeen, QColor(255, 0, 0));  // ColorA went in
    EXPECT_EQ(set.colour(2, false), 0x123456u);
    EXPECT_EQ(set.colours(), std::vector<std::string>{"ColorA=0000FF"});
    {
        RunnerGuard guard([&](QDialog& dialog) {
            // Custom colours are static data of QColorDialog, so this acts like a user filling the
            // second slot while the dialog is open.
            QColorDialog::setCustomColor(1, QColor(0, 0, 255));
            static_cast<QColorDialog&>(dialog).setCurrentColor(QColor(0, 255, 0));
            return int(QDialog::Accepted);
        });
        node.choose(41);
    }
    EXPECT_EQ(set.colour(2, false), 0x00FF00u);
    // Acceptance reads back every slot, not just the changed one. The assert guards the index
    // below, where slot 1 is ColorB and blue is written FF0000.
    ASSERT_EQ(set.colours().size(), static_cast<std::size_t>(QColorDialog::customCount()));
    EXPECT_EQ(set.colours()[1], "ColorB=FF0000");

    set.setColour(2, 0x111111);
    EXPECT_EQ(node.colour(), 0x111111u);
    // Goes back to the defaults, so the 0x111111 just set is lost.
    set.applyColours();
    EXPECT_EQ(node.colour(), 0xFFFFFFu);
    EXPECT_EQ(line.colour(), 0x0000FFu);
}

}  // namespace

namespace {

// A table of a few rows shows them all where its page has room; a long one
// stops growing at the row limit and scrolls; a short one keeps its least
// height.
TEST(FitTableHeightToRows, ShowsEveryRowUpToTheLimit)
{
    QWidget page;
    auto* layout = new QVBoxLayout(&page);
    auto* table = new QTableWidget(0, 3);
    layout->addWidget(table);
    // The stretch takes up the spare height of the page, leaving the table at the height its own
    // limits give.
    layout->addStretch(1);
    Gui::fitTableHeightToRows(table, 150, 12);
    page.resize(600, 900);
    page.show();
    struct Case {
        int rows;
        bool scrolls;
    };
    // All cases use one table in turn, so the last one also checks that the height shrinks again,
    // from 30 rows to 1.
    for (const Case& c : {Case{6, false}, Case{12, false}, Case{30, true}, Case{1, false}}) {
        SCOPED_TRACE(c.rows);
        table->setRowCount(c.rows);
        // The new row count reaches the layout through posted events; without serving them the old
        // height would be read.
        QCoreApplication::processEvents();
        EXPECT_EQ(table->verticalScrollBar()->maximum() > 0, c.scrolls) << "rows beyond the view";
        EXPECT_LE(table->height(), 150 + 12 * table->rowHeight(0)) << "at most the row limit";
        EXPECT_GE(table->height(), 150);
    }
}

}  // namespace
