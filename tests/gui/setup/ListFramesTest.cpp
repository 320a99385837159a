/*
 * Drives the polygon and receiver file list frames through their buttons, menus, cell editors and
 * dialogs, then checks both the stored parameters and the observer calls. Recording observers turn
 * callbacks into strings, so one vector comparison covers which calls came, with what arguments
 * and in what order. The record grows until a test clears it, so later steps depend on earlier
 * ones. Table widget rows and observer indices count files from 0. The grid() helpers and
 * clickRowButton count a header as row 0 where the list has one, so in the OBN and receiver lists
 * file 0 is row 1.
 */
#include "SetupTestSupport.h"

#include "gui/common/MessageDialogs.h"
#include "gui/setup/OBNReceiverFileListFrame.h"
#include "gui/setup/PolygonListFrame.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QColorDialog>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

using Gui::TOBNReceiverFileListFrame;
using Gui::TPolygonListFrame;

namespace {

// Writes callbacks as text lines, for example "removed 1 /p/2", or "reload 1 /p/2 obn" when the
// OBN flag is set. The suffix lets one recorder serve a plain and an OBN list in the same test.
class PolygonEvents : public Gui::PolygonListFrameObserver {
public:
    void polygonFilesChanged() override { events.push_back("changed"); }
    void polygonFileRemoved(int index, const std::string& path, bool isOBN) override
    {
        events.push_back("removed " + std::to_string(index) + " " + path + (isOBN ? " obn" : ""));
    }
    void polygonFilesCleared(bool isOBN) override { events.push_back(isOBN ? "cleared obn" : "cleared"); }
    void reloadPolygonFile(int index, const std::string& path, bool isOBN) override
    {
        events.push_back("reload " + std::to_string(index) + " " + path + (isOBN ? " obn" : ""));
    }
    std::vector<std::string> events;
};

// Same scheme as PolygonEvents without the OBN suffix, and with a separate "added" line. A polygon
// list reports an added file only as "changed".
class ReceiverEvents : public Gui::ReceiverFileListFrameObserver {
public:
    void receiverFilesChanged() override { events.push_back("changed"); }
    void receiverFileAdded(int index, const std::string& path) override
    {
        events.push_back("added " + std::to_string(index) + " " + path);
    }
    void receiverFileRemoved(int index, const std::string& path) override
    {
        events.push_back("removed " + std::to_string(index) + " " + path);
    }
    void receiverFilesCleared() override { events.push_back("cleared"); }
    void reloadReceiverFile(int index, const std::string& path) override
    {
        events.push_back("reload " + std::to_string(index) + " " + path);
    }
    std::vector<std::string> events;
};

// Builds one entry per path, in order, setting only DataFilePath. Other fields keep what the Parms
// type gives them, so a test that depends on a particular target, action or Type sets it
// afterwards.
template <typename Parms>
std::vector<Parms> filesNamed(const std::vector<std::string>& paths)
{
    std::vector<Parms> files;
    for (const std::string& path : paths) {
        Parms file;
        file.DataFilePath = path;
        files.push_back(file);
    }
    return files;
}

using Strings = std::vector<std::string>;

class ListFrameTest : public ::testing::Test {
protected:
    // The owner stays hidden here. Tests that open real cell editors show it themselves.
    ListFrameTest()
    {
        owner.resize(700, 400);
        panel = new QWidget(&owner);
        panel->setGeometry(0, 0, 680, 200);
    }

    // The title passed here reappears in the object name, the button tool tip, the file prompt's
    // caption and the revert question, so the literals in the tests must change with it. Frames
    // from repeated calls all report to the same polygonEvents.
    TPolygonListFrame* polygonList(bool isOBN)
    {
        return new TPolygonListFrame(&owner, &polygonEvents, isOBN,
                                     isOBN ? "OBN Exclusion File" : "Exclusion Perimeter File", panel);
    }

    // Opens the cell's editor as a double click would.
    static QWidget* openEditor(QTableWidget* table, int tableRow, int column)
    {
        // Takes a table row, so file 0 is row 0 even in a list with a header.
        table->setCurrentCell(tableRow, column);
        table->editItem(table->item(tableRow, column));
        QApplication::processEvents();
        // The editor is looked up as a child of the viewport, line edit first and combo box
        // second, and null comes back if neither exists. The search stops at the first match, so
        // an editor left open in another cell could be returned instead.
        return table->viewport()->findChild<QLineEdit*>() ? static_cast<QWidget*>(table->viewport()->findChild<QLineEdit*>())
                                                           : table->viewport()->findChild<QComboBox*>();
    }

    // Enter in the editor; the grid commits and closes it afterwards.
    static void closeEditor(QWidget* editor)
    {
        QTest::keyClick(editor, Qt::Key_Return);
        // The commit and close happen after the key press returns. Without this pass, a check made
        // right after closing could run before the reload is reported.
        QApplication::processEvents();
    }

    TestSupport::TempFolder tmp;
    PolygonEvents polygonEvents;
    ReceiverEvents receiverEvents;
    // Declared after the observers, so it is destroyed before them, and panel goes with it as its
    // child. Moving it above them would let widgets outlive the observers they were given.
    QWidget owner;
    QWidget* panel;
};

TEST_F(ListFrameTest, EmptyListsShowNoRowsNoButtonsAndNoMenu)
{
    TPolygonListFrame* plain = polygonList(false);
    EXPECT_EQ(plain->objectName(), QStringLiteral("ExclusionPerimeterFile_TPolygonListFrame"));
    EXPECT_EQ(plain->AddPolygonButton->toolTip(), QStringLiteral("Add Exclusion Perimeter File"));
    EXPECT_EQ(plain->PolygonFiles->rowCount(), 0);
    // Reports false when there is no such button. The plain list has no header, so row 0 would be
    // its first file.
    EXPECT_FALSE(SetupTest::clickRowButton(*plain, 0, 0));
    plain->updatePopupMenu();
    EXPECT_FALSE(plain->PolygonFilesPopupMenuRemoveSelected->isEnabled());
    EXPECT_FALSE(plain->PolygonFilesPopupMenuRemoveAll->isEnabled());

    TPolygonListFrame* obn = polygonList(true);
    EXPECT_EQ(obn->PolygonFiles->rowCount(), 0);
    // cell() takes the column first and then the row. Row 0 is the header, which is present
    // although the table widget itself has no rows.
    EXPECT_EQ(obn->grid().cell(2, 0), "Action");
    EXPECT_FALSE(SetupTest::clickRowButton(*obn, 1, 1));

    auto* receivers = new TOBNReceiverFileListFrame(&owner, &receiverEvents, "OBN Receiver File", panel);
    EXPECT_EQ(receivers->objectName(), QStringLiteral("OBNReceiverFileTOBNNodeFileListFrame"));
    // The single row is the header.
    EXPECT_EQ(receivers->grid().rowCount(), 1);
    EXPECT_EQ(receivers->grid().cell(4, 0), "Inline Offset");
    receivers->updatePopupMenu();
    EXPECT_FALSE(receivers->FileListPopupMenuRemoveAll->isEnabled());
    EXPECT_TRUE(polygonEvents.events.empty());
}

TEST_F(ListFrameTest, AddingFilesAndThePlainListsDuplicateWarning)
{
    const std::string a = tmp.file("a.csv", "1,2\n");
    TPolygonListFrame* plain = polygonList(false);
    plain->setParms({}, tmp.str());
    {
        // Answers the file prompt with this path while in scope and keeps the captions it was
        // shown with.
        SetupTest::FormAnswer answer(a);
        plain->AddPolygonButton->click();
        EXPECT_EQ(answer.captions, Strings{"Exclusion Perimeter File"});
    }
    ASSERT_EQ(plain->getParms().size(), 1u);
    const PreplotPolygonParms added = plain->getParms()[0];
    EXPECT_EQ(added.DataFilePath, a);
    // Type and type are two separate fields that differ only in case: a newly added file has 1 in
    // the first and -1 in the second.
    EXPECT_EQ(added.Type, 1);
    EXPECT_EQ(added.type, -1);
    EXPECT_EQ(added.plot_colour, 0x800080u);
    // The cell shows only the file name; the full path is in the tool tip.
    EXPECT_EQ(plain->grid().cell(0, 0), "a.csv");
    EXPECT_EQ(plain->PolygonFiles->item(0, 0)->toolTip().toStdString(), a);
    EXPECT_EQ(polygonEvents.events, Strings{"changed"});

    {
        SetupTest::FormAnswer answer(a);
        GuiTest::MessageRecorder messages;
        plain->AddPolygonButton->click();
        EXPECT_EQ(messages.messages,
                  Strings{"Warning|The new file is the same as an existing one, please choose a different file."});
    }
    EXPECT_EQ(plain->getParms().size(), 1u);
    {
        SetupTest::FormAnswer cancel("");
        plain->AddPolygonButton->click();
    }
    // Still the one event from the first add: neither the refused duplicate nor the cancelled
    // prompt notifies the observer.
    EXPECT_EQ(polygonEvents.events, Strings{"changed"});

    // The OBN list takes a file twice.
    TPolygonListFrame* obn = polygonList(true);
    SetupTest::FormAnswer answer(a);
    obn->AddPolygonButton->click();
    obn->AddPolygonButton->click();
    EXPECT_EQ(obn->getParms().size(), 2u);
    // Row 2 is the second file. A new OBN entry starts with no target but with Remove as its
    // action.
    EXPECT_EQ(obn->grid().cell(1, 2), "<not set>");
    EXPECT_EQ(obn->grid().cell(2, 2), "Remove");
    EXPECT_EQ(obn->grid().colourSquare(4, 1), 0x800080);
}

TEST_F(ListFrameTest, RemovingRowsOneAndThreeOfFive)
{
    for (bool isOBN : {false, true}) {
        // Both passes share one recorder, so the first list's events must go before the second
        // list is tested.
        polygonEvents.events.clear();
        TPolygonListFrame* list = polygonList(isOBN);
        list->setParms(filesNamed<PreplotPolygonParms>({"/p/1", "/p/2", "/p/3", "/p/4", "/p/5"}), "/p");
        // Loading through setParms is silent; only later edits reach the observer.
        EXPECT_TRUE(polygonEvents.events.empty());
        QTableWidget* table = list->PolygonFiles;
        // Selects table rows 0 and 2, which are the first and third files.
        table->setRangeSelected(QTableWidgetSelectionRange(0, 0, 0, 0), true);
        table->setRangeSelected(QTableWidgetSelectionRange(2, 0, 2, 0), true);
        list->updatePopupMenu();
        EXPECT_TRUE(list->PolygonFilesPopupMenuRemoveSelected->isEnabled());
        list->PolygonFilesPopupMenuRemoveSelected->trigger();
        const std::string obn = isOBN ? " obn" : "";
        // Indices are those from before the removal: /p/3 is reported as 2, although it would be 1
        // once /p/1 is gone. "changed" follows once, after both removals.
        EXPECT_EQ(polygonEvents.events, (Strings{"removed 0 /p/1" + obn, "removed 2 /p/3" + obn, "changed"}));
        const std::vector<PreplotPolygonParms> left = list->getParms();
        ASSERT_EQ(left.size(), 3u);
        EXPECT_EQ(left[0].DataFilePath, "/p/2");
        EXPECT_EQ(left[2].DataFilePath, "/p/5");

        table->clearSelection();
        list->updatePopupMenu();
        EXPECT_FALSE(list->PolygonFilesPopupMenuRemoveSelected->isEnabled());
        EXPECT_TRUE(list->PolygonFilesPopupMenuRemoveAll->isEnabled());
        polygonEvents.events.clear();
        list->PolygonFilesPopupMenuRemoveAll->trigger();
        // Clearing sends one call for the whole list rather than one per file.
        EXPECT_EQ(polygonEvents.events, (Strings{isOBN ? "cleared obn" : "cleared", "changed"}));
        EXPECT_TRUE(list->getParms().empty());
    }
}

TEST_F(ListFrameTest, ReplacingAFileReportsThePathTheRowHeld)
{
    const std::string b = tmp.file("b.csv", "1,2\n");
    TPolygonListFrame* list = polygonList(false);
    list->setParms(filesNamed<PreplotPolygonParms>({"/p/1", "/p/2"}), "/p");
    {
        SetupTest::FormAnswer answer(b);
        ASSERT_TRUE(SetupTest::clickRowButton(*list, 1, 0));
    }
    // The event carries the path being replaced, while the parameters already hold the new one.
    EXPECT_EQ(polygonEvents.events, (Strings{"removed 1 /p/2", "changed"}));
    EXPECT_EQ(list->getParms()[1].DataFilePath, b);

    polygonEvents.events.clear();
    std::vector<PreplotPolygonParms> files = filesNamed<PreplotPolygonParms>({"/p/1"});
    files[0].Type = 3;
    list->setParms(files, "/p");
    SetupTest::FormAnswer cancel("");
    ASSERT_TRUE(SetupTest::clickRowButton(*list, 0, 0));
    EXPECT_TRUE(polygonEvents.events.empty());
    EXPECT_EQ(list->getParms()[0].DataFilePath, "/p/1");
    // Type reads back as 1 although 3 was loaded, even with the replacement cancelled and no event
    // sent.
    EXPECT_EQ(list->getParms()[0].Type, 1);
}

TEST_F(ListFrameTest, RevertAsksWithTheFileNumber)
{
    TPolygonListFrame* list = polygonList(true);
    list->setParms(filesNamed<PreplotPolygonParms>({"/p/1", "/p/2"}), "/p");
    {
        GuiTest::MessageRecorder messages(Gui::MessageAnswer::No);
        // Row 2, button 1 is the revert button of the second file. The question counts files from
        // 1 and says "File 2", while the observer gets index 1.
        ASSERT_TRUE(SetupTest::clickRowButton(*list, 2, 1));
        EXPECT_EQ(messages.messages, Strings{"Warning|This will revert OBN Exclusion File 2 to the original contents "
                                             "of the file, are you sure?"});
    }
    EXPECT_TRUE(polygonEvents.events.empty());
    {
        GuiTest::MessageRecorder messages(Gui::MessageAnswer::Yes);
        ASSERT_TRUE(SetupTest::clickRowButton(*list, 2, 1));
    }
    // Reverting reports only the reload, with no "changed" after it.
    EXPECT_EQ(polygonEvents.events, Strings{"reload 1 /p/2 obn"});

    auto* receivers = new TOBNReceiverFileListFrame(&owner, &receiverEvents, "OBN Receiver File", panel);
    receivers->setParms(filesNamed<OBNReceiverFileParms>({"/r/1", "/r/2", "/r/3"}), "/r");
    GuiTest::MessageRecorder messages(Gui::MessageAnswer::Yes);
    // With the header as row 0, row 3 is the third file: number 3 in the question and index 2 in
    // the event.
    ASSERT_TRUE(SetupTest::clickRowButton(*receivers, 3, 1));
    EXPECT_EQ(messages.messages, Strings{"Warning|This will revert OBN Receiver File 3 to the original contents of the "
                                         "file, all node edits will be lost, are you sure?"});
    EXPECT_EQ(receiverEvents.events, Strings{"reload 2 /r/3"});
}

TEST_F(ListFrameTest, TargetAndActionRules)
{
    TPolygonListFrame* list = polygonList(true);
    std::vector<PreplotPolygonParms> files = filesNamed<PreplotPolygonParms>({"/p/1"});
    // -1 stands for a choice that is not set, for the action here and for the target further down.
    files[0].action = -1;
    list->setParms(files, "/p");
    // Reads the list again on each call, so every check sees the latest edit instead of an old
    // copy.
    auto file = [&] { return list->getParms()[0]; };

    // A target while the action is not set: type 6, no reload.
    list->PolygonFilesComboChange(TPolygonListFrame::TargetColumn, 0, "Receiver");
    EXPECT_EQ(file().type, 6);
    EXPECT_EQ(file().target, 2);
    EXPECT_TRUE(polygonEvents.events.empty());
    // Target and action are now both set, which is what brings the first reload.
    list->PolygonFilesComboChange(TPolygonListFrame::ActionColumn, 0, "Remove");
    EXPECT_EQ(polygonEvents.events, Strings{"reload 0 /p/1 obn"});
    list->PolygonFilesComboChange(TPolygonListFrame::ActionColumn, 0, "Remove");  // unchanged
    EXPECT_EQ(polygonEvents.events.size(), 1u);
    // Accepted because the target is still Receiver; it is stored as action 1.
    list->PolygonFilesComboChange(TPolygonListFrame::ActionColumn, 0, "Move X/Y");
    EXPECT_EQ(file().action, 1);
    polygonEvents.events.clear();
    // A source cannot be moved: back to Remove, and reloaded.
    list->PolygonFilesComboChange(TPolygonListFrame::TargetColumn, 0, "Source");
    EXPECT_EQ(file().target, 1);
    EXPECT_EQ(file().action, 0);
    EXPECT_EQ(list->grid().cell(2, 1), "Remove");
    EXPECT_EQ(polygonEvents.events, Strings{"reload 0 /p/1 obn"});
    // Clearing the target stores -1 and asks for no reload, so the count stays at 1.
    list->PolygonFilesComboChange(TPolygonListFrame::TargetColumn, 0, "<not set>");
    EXPECT_EQ(file().target, -1);
    EXPECT_EQ(polygonEvents.events.size(), 1u);

    // Buffer text that is no number is 0.
    list->PolygonFilesEditChange(TPolygonListFrame::BufferColumn, 0, "abc");
    EXPECT_EQ(file().excl_dist, 0.0);
    list->PolygonFilesEditingDone();  // target not set: no reload
    EXPECT_EQ(polygonEvents.events.size(), 1u);
}

TEST_F(ListFrameTest, CellEditorsOfTheOBNListOnTheGrid)
{
    // This test types into real in-place editors, so the window has to be visible.
    owner.show();
    TPolygonListFrame* list = polygonList(true);
    std::vector<PreplotPolygonParms> files = filesNamed<PreplotPolygonParms>({"/p/1", "/p/2"});
    files[1].target = 2;
    list->setParms(files, "/p");

    // The action list offers Move X/Y only for a receiver target.
    auto* combo = qobject_cast<QComboBox*>(openEditor(list->PolygonFiles, 0, TPolygonListFrame::ActionColumn));
    ASSERT_NE(combo, nullptr);
    // The first file has no receiver target, so one entry is left.
    EXPECT_EQ(combo->count(), 1);
    QTest::keyClick(combo, Qt::Key_Escape);
    QApplication::processEvents();
    combo = qobject_cast<QComboBox*>(openEditor(list->PolygonFiles, 1, TPolygonListFrame::ActionColumn));
    ASSERT_NE(combo, nullptr);
    ASSERT_EQ(combo->count(), 2);
    combo->setCurrentIndex(1);
    // setCurrentIndex does not emit activated, which Qt sends only for a user's choice, so the
    // signal is raised by hand. The new action is stored and reloaded at once, while the editor is
    // still open.
    emit combo->activated(1);
    EXPECT_EQ(list->getParms()[1].action, 1);
    EXPECT_EQ(polygonEvents.events, Strings{"reload 1 /p/2 obn"});
    closeEditor(combo);
    polygonEvents.events.clear();

    // The buffer is stored as typed; the reload waits for the editor to close.
    auto* edit = qobject_cast<QLineEdit*>(openEditor(list->PolygonFiles, 1, TPolygonListFrame::BufferColumn));
    ASSERT_NE(edit, nullptr);
    // Selecting the old text makes the typed digits replace it instead of adding to it.
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("12.5"));
    EXPECT_EQ(list->getParms()[1].excl_dist, 12.5);
    EXPECT_TRUE(polygonEvents.events.empty());
    closeEditor(edit);
    EXPECT_EQ(polygonEvents.events, Strings{"reload 1 /p/2 obn"});
    EXPECT_EQ(list->grid().cell(3, 2), "12.5");

    // A colour is taken and reported without a reload.
    polygonEvents.events.clear();
    // Takes the place of running the dialog: it picks a colour and accepts. The cast holds only
    // while the colour dialog is the one opened under this guard.
    GuiTest::RunnerGuard guard([](QDialog& dialog) {
        static_cast<QColorDialog&>(dialog).setCurrentColor(QColor(0, 0, 255));
        return int(QDialog::Accepted);
    });
    list->grid().editColour(TPolygonListFrame::ColourColumn, 1);
    // Row 1 is file 0. Colours are stored with blue in the high byte and red in the low one, so
    // pure blue (0, 0, 255) becomes 0xFF0000.
    EXPECT_EQ(list->getParms()[0].plot_colour, 0xFF0000u);
    EXPECT_EQ(polygonEvents.events, Strings{"changed"});
}

TEST_F(ListFrameTest, ReceiverFileList)
{
    owner.show();
    const std::string nodes = tmp.file("area.csv", "1,2\n");
    auto* list = new TOBNReceiverFileListFrame(&owner, &receiverEvents, "OBN Receiver File", panel);
    list->setParms({}, tmp.str());
    // Set before the file is added, because the new entry takes its line direction from here.
    list->setLineDirection(30.0);
    {
        SetupTest::FormAnswer answer(nodes);
        list->AddFileButton->click();
        EXPECT_EQ(answer.captions, Strings{"OBN Receiver File"});
    }
    ASSERT_EQ(list->getParms().size(), 1u);
    EXPECT_EQ(list->getParms()[0].node_line_direction, 30.0);
    EXPECT_EQ(list->getParms()[0].plot_colour, 0xFFFFFFu);
    EXPECT_EQ(list->getParms()[0].node_alongline_interval, 0.0);
    EXPECT_EQ(list->getParms()[0].node_acrossline_interval, 0.0);
    EXPECT_EQ(list->grid().cell(1, 1), "30");
    // "added" comes before "changed" and carries the index the file received.
    EXPECT_EQ(receiverEvents.events, (Strings{"added 0 " + nodes, "changed"}));
    receiverEvents.events.clear();

    auto* edit = qobject_cast<QLineEdit*>(openEditor(list->FileList, 0, TOBNReceiverFileListFrame::InlineIntervalColumn));
    ASSERT_NE(edit, nullptr);
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("25"));
    // As with the polygon buffer, typing updates the value at once and the reload comes only when
    // the editor closes.
    EXPECT_EQ(list->getParms()[0].node_alongline_interval, 25.0);
    EXPECT_TRUE(receiverEvents.events.empty());
    closeEditor(edit);
    EXPECT_EQ(receiverEvents.events, Strings{"reload 0 " + nodes});
    list->FileListEditChange(TOBNReceiverFileListFrame::InlineOffsetColumn, 0, "x");
    // Text that is no number is stored as 0 here too.
    EXPECT_EQ(list->getParms()[0].node_alongline_adjacent_offset, 0.0);
    receiverEvents.events.clear();

    {
        GuiTest::RunnerGuard guard([](QDialog& dialog) {
            static_cast<QColorDialog&>(dialog).setCurrentColor(QColor(255, 0, 0));
            return int(QDialog::Accepted);
        });
        list->grid().editColour(TOBNReceiverFileListFrame::ColourColumn, 1);
    }
    // Red sits in the low byte, so (255, 0, 0) becomes 0x0000FF.
    EXPECT_EQ(list->getParms()[0].plot_colour, 0x0000FFu);
    EXPECT_EQ(receiverEvents.events, Strings{"changed"});
    receiverEvents.events.clear();

    // Replacing keeps the node values and reports the new path.
    const std::string other = tmp.file("other.csv", "1,2\n");
    {
        SetupTest::FormAnswer answer(other);
        ASSERT_TRUE(SetupTest::clickRowButton(*list, 1, 0));
    }
    EXPECT_EQ(receiverEvents.events, (Strings{"removed 0 " + other, "changed"}));
    EXPECT_EQ(list->getParms()[0].node_alongline_interval, 25.0);
    receiverEvents.events.clear();

    list->FileListPopupMenuRemoveAll->trigger();
    EXPECT_EQ(receiverEvents.events, (Strings{"cleared", "changed"}));
}

}  // namespace
