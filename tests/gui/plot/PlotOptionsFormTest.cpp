/*
 * Drives the plot options dialog through its public members and checks it from both ends: the
 * PlotOptions it is opened with and the ones it writes back. The first four tests never show it
 * and work on colour selectors, code tables and the ini file of export and import; the last three
 * show it and measure its layout in pixels. The two project lists at the top are what the code
 * tables fall back to when the options bring none. Messages go to a recorder, which also supplies
 * the answer to the overwrite question.
 */
#include "gui/plot/PlotOptionsForm.h"

#include "gui/common/ColourSelection.h"
#include "support/InView.h"
#include "support/LabelColumns.h"
#include "support/TempFolder.h"

#include "../common/GuiTestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using namespace Gui;

namespace {

const std::vector<InstrumentCodeColour> projectInstruments = {{"A1", 0x0000FFFF}, {"A2", 0x0000FFFF}};
const std::vector<SeismicDatumCodeColour> projectDatums = {{7, 0x0000FFFF}};

// The dialog has no parent, so the unique_ptr is its one owner and frees it at the end of the
// scope.
std::unique_ptr<TPlotOptionsForm> dialogFor(const PlotOptions& options)
{
    return std::make_unique<TPlotOptionsForm>(nullptr, "", projectDatums, projectInstruments, options);
}

std::string readText(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

TEST(PlotOptionsFormTest, ShowsAndStoresColoursModesAndCodes)
{
    PlotOptions options;
    options.colour_cmp_lines = 0x00123456;
    options.sp_colour_mode = 7;  // unknown: the first mode
    auto dialog = dialogFor(options);
    EXPECT_EQ(dialog->selector(3)->colour(), 0x00123456);
    EXPECT_EQ(dialog->SPColourModeSelection->currentIndex(), 0);
    // isHidden tells of an explicit hide; isVisible would be false for every child here, since the
    // dialog is never shown.
    EXPECT_FALSE(dialog->selector(5)->isHidden());
    EXPECT_TRUE(dialog->InstrumentCodeColours->isHidden());
    // Empty lists show the project's codes.
    EXPECT_EQ(dialog->editedInstrumentCodes(), projectInstruments);
    EXPECT_EQ(dialog->editedSeismicDatumCodes(), projectDatums);
    EXPECT_EQ(dialog->InstrumentCodeColours->rowCount(), 2);  // the header apart

    PlotOptions stored;
    // The form does not edit these two fields. storeOptions has to leave them as they are in the
    // target, or OK would undo a panel width or radius that was changed elsewhere.
    stored.layers_panel_width = 321;
    stored.poi_radius = 55.0;
    dialog->storeOptions(stored);
    EXPECT_EQ(stored.sp_colour_mode, 0);
    EXPECT_EQ(stored.colour_cmp_lines, 0x00123456);
    EXPECT_EQ(stored.instrument_code_colours, projectInstruments);
    EXPECT_EQ(stored.seismic_datum_code_colours, projectDatums);
    EXPECT_EQ(stored.layers_panel_width, 321);
    EXPECT_EQ(stored.poi_radius, 55.0);

    // Mode 0 offers the single shot colour, mode 1 the instrument table and mode 2 the datum
    // table; changing the index is enough to switch them.
    dialog->SPColourModeSelection->setCurrentIndex(1);
    EXPECT_TRUE(dialog->selector(5)->isHidden());
    EXPECT_FALSE(dialog->InstrumentCodeColours->isHidden());
    EXPECT_TRUE(dialog->SeismicDatumColours->isHidden());
    dialog->SPColourModeSelection->setCurrentIndex(2);
    EXPECT_FALSE(dialog->SeismicDatumColours->isHidden());
}

TEST(PlotOptionsFormTest, CodeTablesEditRemoveAndReset)
{
    PlotOptions options;
    options.sp_colour_mode = 2;
    options.instrument_code_colours = {{"B3", 0x000000FF}};
    auto dialog = dialogFor(options);
    // The options bring no datum codes, so the table starts with the project's code 7 and the new
    // row makes two.
    dialog->addSeismicDatumCode();
    ASSERT_EQ(dialog->editedSeismicDatumCodes().size(), 2u);
    // These calls count the header as row 0, so row 2 is the second entry, index 1 of the edited
    // list. The whole text has to be a number: "12a" gives 0, not 12, while the blanks around " 12
    // " are dropped.
    dialog->seismicDatumCodeEdited(2, "12a");
    EXPECT_EQ(dialog->editedSeismicDatumCodes()[1].code, 0);
    dialog->seismicDatumCodeEdited(2, " 12 ");
    EXPECT_EQ(dialog->editedSeismicDatumCodes()[1].code, 12);
    // Through the grid's own edit as well.
    dialog->SeismicDatumColours->item(1, 0)->setText("31");
    // Row 1 of the table widget is the same entry as row 2 in the calls above, as the widget's own
    // rows leave the header out.
    EXPECT_EQ(dialog->editedSeismicDatumCodes()[1].code, 31);
    dialog->seismicDatumColourSelected(2, 0x00ABCDEF);
    EXPECT_EQ(dialog->editedSeismicDatumCodes()[1].colour, 0x00ABCDEF);
    dialog->seismicDatumCodeEdited(9, "5");  // no such row
    dialog->instrumentCodeEdited(1, "C4");
    EXPECT_EQ(dialog->editedInstrumentCodes()[0].code, "C4");

    // Only the header row selected: nothing removed.
    dialog->InstrumentCodeColours->clearSelection();
    dialog->removeSelectedInstrumentCode();
    EXPECT_EQ(dialog->editedInstrumentCodes().size(), 1u);
    // Table row 0 is the project's code 7; with it gone, 31 moves up to index 0.
    dialog->SeismicDatumColours->selectRow(0);
    dialog->removeSelectedSeismicDatumCode();
    ASSERT_EQ(dialog->editedSeismicDatumCodes().size(), 1u);
    EXPECT_EQ(dialog->editedSeismicDatumCodes()[0].code, 31);

    // "Reset to defaults" of the shot points: both lists back to the
    // project's, the mode unchanged.
    dialog->selector(5)->setColour(0x00010203);
    dialog->resetShotPoints();
    EXPECT_EQ(dialog->editedInstrumentCodes(), projectInstruments);
    EXPECT_EQ(dialog->editedSeismicDatumCodes(), projectDatums);
    EXPECT_EQ(dialog->selector(5)->colour(), PlotOptions().colour_shots);
    EXPECT_EQ(dialog->SPColourModeSelection->currentIndex(), 2);
    dialog->removeAllInstrumentCodes();
    EXPECT_TRUE(dialog->editedInstrumentCodes().empty());
    EXPECT_EQ(dialog->InstrumentCodeColours->rowCount(), 0);

    dialog->selector(0)->setColour(1);
    // selector(10), the OBN node colour, lies outside the general group: resetGeneral must keep
    // its 2, and resetAll puts it back.
    dialog->selector(10)->setColour(2);
    dialog->resetGeneral();
    EXPECT_EQ(dialog->selector(0)->colour(), PlotOptions().colour_bin_grid);
    EXPECT_EQ(dialog->selector(10)->colour(), 2);
    dialog->resetAll();
    EXPECT_EQ(dialog->selector(10)->colour(), PlotOptions().colour_obn_nodes);
    EXPECT_EQ(dialog->editedInstrumentCodes(), projectInstruments);
}

TEST(PlotOptionsFormTest, ExportImportRoundTripAndOverwriteQuestion)
{
    TestSupport::TempFolder folder;
    const std::string path = folder.path("marvolen_plot_options.ini");
    PlotOptions options;
    options.colour_polygon = 0x00445566;
    options.sp_colour_mode = 1;
    options.layers_panel_width = 345;
    options.poi_radius = 12.5;
    options.instrument_code_colours = {{"A1", 0x000000FF}};
    auto dialog = dialogFor(options);
    {
        GuiTest::MessageRecorder recorder;
        ASSERT_TRUE(dialog->exportTo(path));
        ASSERT_EQ(recorder.messages.size(), 1u);
        EXPECT_EQ(recorder.messages[0], "Information|Plot options exported to file:\n\n    " + path);
    }
    const std::string text = readText(path);
    EXPECT_NE(text.find("[PLOT]"), std::string::npos);
    // The dialog was opened with 345 and 12.5, but the file gets 200 and 100: the export does not
    // carry over the two fields that the form does not edit.
    EXPECT_NE(text.find("layers_panel_width=200"), std::string::npos);
    EXPECT_NE(text.find("poi_radius=100"), std::string::npos);
    {
        // Anything but Yes keeps the file.
        GuiTest::MessageRecorder recorder(MessageAnswer::No);
        // The changed colour would give a different file, so an unchanged text proves that nothing
        // was written after No.
        dialog->selector(7)->setColour(0x00000001);
        EXPECT_FALSE(dialog->exportTo(path));
        EXPECT_EQ(recorder.messages, std::vector<std::string>{"Warning|File already exists, overwrite?"});
        EXPECT_EQ(readText(path), text);
    }

    {
        // A file that cannot be written says so and tells of no export.
        const std::string blocked = folder.file("plain.txt", "x") + "/marvolen_plot_options.ini";
        // The path leads through plain.txt, a regular file, so opening it fails whatever rights
        // the tests run with.
        GuiTest::MessageRecorder recorder;
        EXPECT_FALSE(dialog->exportTo(blocked));
        EXPECT_EQ(recorder.messages, std::vector<std::string>{"Error|Unable to write file:\n\n" + blocked});
    }

    // A second dialog, opened on defaults, so the values checked below can only have come from the
    // file.
    auto other = dialogFor(PlotOptions());
    {
        GuiTest::MessageRecorder recorder;
        other->importFrom(path);
        EXPECT_EQ(recorder.messages, std::vector<std::string>{"Information|Plot options imported from file:\n\n    " + path});
    }
    PlotOptions imported;
    other->storeOptions(imported);
    EXPECT_EQ(imported.colour_polygon, 0x00445566);
    EXPECT_EQ(imported.sp_colour_mode, 1);
    EXPECT_EQ(imported.instrument_code_colours, options.instrument_code_colours);

    // A file without the section: defaults, the first mode, the project's
    // lists; the import is still reported.
    const std::string empty = folder.file("empty.ini", "[OTHER]\nx=1\n");
    GuiTest::MessageRecorder recorder;
    // The dialog still holds the values imported before, so the import has to put defaults in
    // place of the keys it does not find, not merely skip them.
    other->importFrom(empty);
    other->storeOptions(imported);
    EXPECT_EQ(imported.colour_polygon, PlotOptions().colour_polygon);
    EXPECT_EQ(imported.sp_colour_mode, 0);
    EXPECT_EQ(imported.instrument_code_colours, projectInstruments);
    EXPECT_EQ(recorder.messages.size(), 1u);
}

TEST(PlotOptionsFormTest, CustomColoursDoNotGrowOverRepeatedOk)
{
    // Merging keeps the first appearance of each entry and the order of those: ColorA and ColorB
    // come from the first list, ColorC from the second, and the empty list adds nothing.
    EXPECT_EQ(mergeCustomColours({{"ColorA=1", "ColorB=2"}, {"ColorA=1", "ColorC=3"}, {}, {"ColorB=2"}}),
              (std::vector<std::string>{"ColorA=1", "ColorB=2", "ColorC=3"}));
    PlotOptions options;
    options.custom_colours = {"ColorA=FF0000", "ColorB=00FF00"};
    // Each round opens the dialog on what the round before stored, so entries appended instead of
    // merged would make the list longer every time.
    for (int k = 0; k < 3; ++k) {
        auto dialog = dialogFor(options);
        dialog->storeOptions(options);
    }
    EXPECT_EQ(options.custom_colours, (std::vector<std::string>{"ColorA=FF0000", "ColorB=00FF00"}));
}

// On a screen of 600 pixels the dialog goes low enough to fit with its
// frame: the groups scroll, never sideways, and the buttons stay in view.
// Where the screen has room it opens as large as its groups.
TEST(PlotOptionsFormTest, ScrollsItsGroupsOnASmallScreenWithTheButtonsInView)
{
    for (int mode : {0, 1}) {
        SCOPED_TRACE("colour mode " + std::to_string(mode));
        PlotOptions options;
        options.sp_colour_mode = mode;
        auto dialog = dialogFor(options);
        auto* scroll = dialog->findChild<QScrollArea*>(QStringLiteral("PlotOptionsScroll"));
        ASSERT_NE(scroll, nullptr);
        dialog->show();
        QApplication::processEvents();
        EXPECT_GE(scroll->viewport()->height(), scroll->widget()->sizeHint().height());
        EXPECT_FALSE(scroll->verticalScrollBar()->isVisible());
        // The 36 and 4 pixels leave room for the window's title bar and borders, which
        // minimumSizeHint does not include.
        EXPECT_LE(dialog->minimumSizeHint().height() + 36, 600);
        EXPECT_LE(dialog->minimumSizeHint().width() + 4, 1024);
        // At its minimum size the viewport is shorter than the groups, which brings up the
        // vertical bar. The width still has to fit with that bar in place, so no horizontal one
        // may appear.
        dialog->resize(dialog->minimumSizeHint());
        QApplication::processEvents();
        EXPECT_LT(scroll->viewport()->height(), scroll->widget()->minimumSizeHint().height());
        EXPECT_TRUE(scroll->verticalScrollBar()->isVisible());
        EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible());
        for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
            if (button->text() == "OK" || button->text() == "Cancel") {
                EXPECT_TRUE(TestSupport::wholeInView(button)) << button->text().toStdString();
            }
        }
    }
}

// Shown at its own size: one label column in each column of groups, and
// one row pitch for the colour rows of every group.
TEST(PlotOptionsFormTest, GroupsShareTheLabelColumnAndTheRowPitch)
{
    auto dialog = dialogFor(PlotOptions());
    dialog->show();
    QApplication::processEvents();
    EXPECT_EQ(TestSupport::settledMisalignedLabelColumns(dialog.get()), "");
    std::set<int> pitches;
    for (auto* group : dialog->findChildren<QGroupBox*>()) {
        std::vector<int> tops;
        for (auto* selector : group->findChildren<ColourSelector*>())
            if (selector->isVisibleTo(dialog.get()))
                tops.push_back(selector->mapTo(dialog.get(), QPoint(0, 0)).y());
        // findChildren gives no order by position, so the tops are sorted before neighbours are
        // subtracted. Tops at 40, 70 and 100 add the pitch 30 once, as the set drops repeats; a
        // group with one visible selector adds nothing.
        std::sort(tops.begin(), tops.end());
        for (size_t i = 1; i < tops.size(); ++i)
            pitches.insert(tops[i] - tops[i - 1]);
    }
    EXPECT_EQ(pitches.size(), 1u) << *pitches.begin() << " to " << *pitches.rbegin();
}

// Shown at its own size, whatever the shot points' colour mode: the taller
// column of groups reaches down to the buttons, with no empty band between.
TEST(PlotOptionsFormTest, TallerColumnOfGroupsReachesTheButtons)
{
    for (int mode : {0, 1, 2}) {
        SCOPED_TRACE("colour mode " + std::to_string(mode));
        PlotOptions options;
        options.sp_colour_mode = mode;
        auto dialog = dialogFor(options);
        dialog->show();
        QApplication::processEvents();
        int groupsBottom = 0;
        for (auto* group : dialog->findChildren<QGroupBox*>())
            groupsBottom = std::max(groupsBottom, group->geometry().bottom());
        // Starts at the dialog's full height and comes down to the highest button placed directly
        // in the dialog; a button with another parent, such as one inside a group, is left out.
        int buttonsTop = dialog->height();
        for (auto* button : dialog->findChildren<QPushButton*>())
            if (button->parentWidget() == dialog.get())
                buttonsTop = std::min(buttonsTop, button->geometry().top());
        EXPECT_LT(buttonsTop - groupsBottom, 30);
    }
}
