/*
 * Drives the setup frame as a user would, through its boxes, buttons and grids, and checks three
 * results: what the widgets show, what lands in the project, and which kinds the observer
 * recorded. A test first fills the project, then calls reopen or show to load it and empty the
 * records, so that kinds compared afterwards come from the test's own actions. Some actions write
 * to the project at once, while others need saveToProject before the project can be compared. The
 * first namespace tests the rules between controls and the checker's messages. The second compares
 * the binding tables with the keys of a saved project file and sends a changed project through a
 * load and a save.
 */
#include "SetupFrameFixture.h"

#include "foundation/DateTimeUtils.h"
#include "geodesy/moduledata/MultiCRSSelectionEPSGParms.h"
#include "gui/common/AdvStringGridMediator.h"
#include "project/MarvolenProjectChecker.h"

#include <QDateEdit>
#include <QImage>
#include <QScrollBar>

#include "project/MarvolenProjectManager.h"
#include "support/TestPaths.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <set>

namespace SetupFrameRulesTests {

using namespace SetupFrameFixture;
using Kinds = std::vector<int>;

// The checker reads a project through this interface. Both grid questions are answered with true,
// so the checker can run on a bare project without a geodetic model behind it.
class CheckModel : public App::ProjectCheckModel {
public:
    explicit CheckModel(const MarvolenProject& p) : p_(p) {}
    const MarvolenProject& project() const override { return p_; }
    bool hasBinGridCRS() const override { return true; }
    bool hasBinGridTransformation() const override { return true; }

private:
    // Held by reference, not copied: the project must outlive the CheckModel.
    const MarvolenProject& p_;
};

// Runs a fresh checker over the project and looks for the message as a substring of its whole
// text, so other messages in the same text don't matter. The project is checked as stored; values
// still sitting in the frame's boxes need saveToProject first.
bool hasMessage(const MarvolenProject& p, const std::string& message)
{
    App::MarvolenProjectChecker checker;
    // The temporary model ends with this statement, and the messages are then read from the
    // checker itself.
    checker.check(CheckModel(p));
    const std::string text = checker.messagesText();
    return text.find(message) != std::string::npos;
}

// Checks the state at the moment of the report, not only afterwards: a listener that saves the
// frame as soon as it hears of the new survey type must already get the record type and number
// source that belong to it.
TEST_F(SetupFrameTest, SurveyTypeSetsRecordTypeAndNumberSourceBeforeReporting)
{
    reopen(0);
    struct Case {
        int type, recordType, numberSource;
    };
    // The frame opens with type 0 and each case differs from the one before (0, then 2, 0, 1, 3),
    // so each choice is a real change of the box. Type 2 is the one case that expects number
    // source 0, and type 0 the one that expects record type 0.
    const Case cases[] = {{2, 1, 0}, {0, 0, 1}, {1, 1, 1}, {3, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        observer.kinds.clear();
        // No case expects -1, so a hook that never ran fails the comparisons below.
        int recordType = -1;
        int numberSource = -1;
        // HookObserver calls the hook before it records the kind, so this runs inside the report,
        // while chooseTag is still at work. The locals are captured by reference, so the values
        // remain readable after the choice.
        observer.hook = [&](int) {
            // What the main window does first.
            frame->saveToProject();
            recordType = project().shot_points.record_type;
            numberSource = project().shot_points.num_source;
        };
        chooseTag("ProjectSurveyType", c.type);
        // Exactly one report of kind 7, although the choice also moves the record type and the
        // number source.
        EXPECT_EQ(observer.kinds, Kinds{7});
        EXPECT_EQ(recordType, c.recordType);
        EXPECT_EQ(numberSource, c.numberSource);
        EXPECT_EQ(project().general.survey_type, c.type);
        // The binning grid page is hidden for type 1 alone.
        EXPECT_EQ(frame->isPageShown(Page::BinningGridPage), c.type != 1);
    }
    // The last hook still refers to locals of the finished loop. It must be gone before the next
    // choice reports, or it would write through dangling references.
    observer.hook = nullptr;

    // The record type sets the shooting point.
    observer.kinds.clear();
    // The last survey type left the record type at 1, so 2 is a change. It moves the shooting
    // point to tag 4, and going back to 1 moves it again. The shooting point sends no report of
    // its own: two choices give two reports.
    chooseTag("ShotPointRecord", 2);
    EXPECT_EQ(frame->comboMediator("ShotPointShootingPoint")->selectedTag(), 4);
    EXPECT_EQ(combo("ShotPointShootingPoint")->currentText().toStdString(), "Mean CMP");
    chooseTag("ShotPointRecord", 1);
    EXPECT_EQ(combo("ShotPointShootingPoint")->currentText().toStdString(), "Mean Gun Position (no skew correction)");
    EXPECT_EQ(observer.kinds, (Kinds{2, 2}));
}

TEST_F(SetupFrameTest, FourDBaselineFixesTheRecordTypeToSource)
{
    // Starts from 0 so that the 1 found after the click must come from the 4D box.
    project().shot_points.record_type = 0;
    reopen(0);
    EXPECT_TRUE(frame->ShotPointRecord->isEnabled());
    EXPECT_FALSE(visible(frame->LineNameIncludeDir));
    click("Base4D");
    EXPECT_EQ(observer.kinds, Kinds{2});
    EXPECT_FALSE(frame->ShotPointRecord->isEnabled());
    EXPECT_EQ(frame->comboMediator("ShotPointRecord")->selectedTag(), 1);
    EXPECT_TRUE(visible(frame->LineNameIncludeDir));
    frame->saveToProject();
    EXPECT_TRUE(project().general.is_4d_base);
    EXPECT_EQ(project().shot_points.record_type, 1);
    // Unticking gives the record type box back to the user.
    click("Base4D");
    EXPECT_TRUE(frame->ShotPointRecord->isEnabled());
}

TEST_F(SetupFrameTest, OutputAndMapRules)
{
    // Line length starts ticked, so ticking feather has to clear it. Each click reports once; the
    // box cleared by the rule adds no report.
    project().output.output_sail_lines_p190 = true;
    project().output.output_line_length_p190 = true;
    reopen(0);
    // Line length and feather exclude each other.
    click("OutputFeatherP190");
    EXPECT_FALSE(frame->checkBox("OutputLineLengthP190")->isChecked());
    click("OutputLineLengthP190");
    EXPECT_FALSE(frame->checkBox("OutputFeatherP190")->isChecked());
    EXPECT_TRUE(frame->checkBox("OutputLineLengthP190")->isChecked());
    EXPECT_EQ(observer.kinds, (Kinds{6, 6}));
    // P190 sail lines: reported, then the options follow.
    observer.kinds.clear();
    // Taken inside the report, to pin the order: when the observer hears of the click, the options
    // are still visible, and they are hidden only after it returns. A listener that reads their
    // visibility during the report sees the old state.
    bool optionsVisibleAtReport = false;
    observer.hook = [&](int) { optionsVisibleAtReport = visible(frame->OutputP190OptionsGroupBox); };
    click("OutputSailLinesP190");
    observer.hook = nullptr;
    EXPECT_EQ(observer.kinds, Kinds{6});
    EXPECT_TRUE(optionsVisibleAtReport);
    EXPECT_FALSE(visible(frame->OutputP190OptionsGroupBox));
    // Intervals follow their boxes.
    project().output.output_shapefile_pointM = false;
    // Both shapefile point outputs are off before the load. Ticking the CMP one alone must then be
    // enough to bring the interval box back.
    project().output.output_shapefile_pointM_cmp = false;
    project().output.output_kml = false;
    project().map.sp = false;
    project().map.tick = true;
    project().map.coastline_limits_mode = 0;
    // A load has to set the visibility as well; no box has been clicked since these values were
    // stored.
    show();
    EXPECT_FALSE(visible(frame->OutputShapefilePointInterval));
    EXPECT_FALSE(visible(frame->OutputKMLPointInterval));
    EXPECT_FALSE(visible(frame->checkBox("OutputKMLZip")));
    EXPECT_FALSE(visible(frame->MapSPInterval));
    EXPECT_FALSE(visible(frame->checkBox("MapSPUseModulusInterval")));
    EXPECT_TRUE(visible(frame->MapTickInterval));
    EXPECT_TRUE(visible(frame->CoastlineAutoLimitsPanel));
    EXPECT_FALSE(visible(frame->CoastlineManualLimitsPanel));
    click("OutputShapefilePointCMP");
    click("OutputKML");
    click("MapSP");
    EXPECT_TRUE(visible(frame->OutputShapefilePointInterval));
    EXPECT_TRUE(visible(frame->OutputKMLPointInterval));
    EXPECT_TRUE(visible(frame->checkBox("OutputKMLZip")));
    EXPECT_TRUE(visible(frame->MapSPInterval));
    EXPECT_EQ(observer.kinds, (Kinds{6, 6, 6}));

    // All and None report once.
    observer.kinds.clear();
    // One report for the button, not one per layer box it changes.
    frame->MapLayersNoneButton->click();
    EXPECT_EQ(observer.kinds, Kinds{6});
    EXPECT_FALSE(visible(frame->checkBox("SeparateSailLines")));
    frame->saveToProject();
    EXPECT_FALSE(project().map.hasAnyLayer());
    EXPECT_FALSE(project().map.separate_sail_lines);
    EXPECT_FALSE(project().map.separate_sail_line_shots);
    // The All button turns the layers on but leaves the two separate-line options off. They count
    // as options, not as layers: None clears them, while All only makes them available again,
    // visible and enabled.
    frame->MapLayersAllButton->click();
    EXPECT_EQ(observer.kinds, (Kinds{6, 6}));
    EXPECT_TRUE(visible(frame->checkBox("SeparateSailLines")));
    EXPECT_TRUE(frame->checkBox("SeparateSailLineShots")->isEnabled());
    frame->saveToProject();
    // A reference into the project, filled by the save just above; the comparisons read the stored
    // flags, not the boxes.
    const MapParms& map = project().map;
    for (bool layer : {map.layer_sail_lines, map.layer_cmp_lines, map.layer_obn, map.layer_binning_grid,
                       map.layer_geog_graticule, map.layer_proj_graticule, map.layer_polygon, map.layer_ff_polygon,
                       map.layer_coastline, map.layer_imported_graphics, map.layer_info})
        EXPECT_TRUE(layer);
    EXPECT_FALSE(map.separate_sail_lines);
    EXPECT_FALSE(map.separate_sail_line_shots);

    // Seisintel: the project CRS is WGS 84 based; a model without geodesy
    // cannot reach WGS 84.
    EXPECT_TRUE(frame->checkBox("OutputSeisintel")->isEnabled());
    // This model gets a copy of the same project, so the difference in the Seisintel box comes
    // from the model and not from the settings. The model, the host and the frame are destroyed in
    // reverse order of declaration, so the frame goes before the widget it sits on and the model
    // it uses.
    Domain::CommonModuleData bare(TestSupport::referenceDatabasesFolder());
    bare.project = project();
    QWidget host;
    TProjectSetupFrame other(&host, nullptr, TestSupport::referenceDatabasesFolder(), &bare, &host);
    other.loadFromProject();
    EXPECT_FALSE(other.checkBox("OutputSeisintel")->isEnabled());
}

TEST_F(SetupFrameTest, BinGridRules)
{
    // OBN: the width is saved from its box and its mode becomes manual.
    project().bin_grid.bin_wid_calc_mode = 0;
    // With survey type 2 the width mode box is hidden, so the user can't choose the mode; the save
    // itself turns the stored 0 into 1.
    reopen(2);
    EXPECT_FALSE(visible(frame->BinGridBinWidthMode));
    enter("BinGridBinWidth", "17.5");
    frame->saveToProject();
    EXPECT_DOUBLE_EQ(project().bin_grid.bin_wid, 17.5);
    EXPECT_EQ(project().bin_grid.bin_wid_calc_mode, 1);

    // 3D with an automatic width: the model's CMP separation, read-only, and
    // recomputed by the update pass.
    project().bin_grid.bin_wid_calc_mode = 0;
    // Two sources 50 apart and a single streamer put the CMP lines half the source separation
    // apart: 50 / 2 = 25. With the separation changed to 40 below, the width becomes 20.
    project().vessel.setSourceDefaults(2, 1, 50.0, 0.0);
    project().vessel.setStreamerDefaults(1, 1, 0, 100.0, 0.0);
    reopen(0);
    EXPECT_TRUE(edit("BinGridBinWidth")->isReadOnly());
    EXPECT_EQ(text("BinGridBinWidth"), "25");
    // setText changes the box without the Enter that enterText would press, so the new separation
    // is taken only when the Update button is clicked. The two reports expected below are the
    // button's and the extent choice's.
    edit("VesselSourceSep")->setText(QStringLiteral("40"));
    frame->VesselSourceSetupUpdateButton->click();
    chooseTag("BinGridExtent", 0);
    EXPECT_EQ(text("BinGridBinWidth"), "20");
    EXPECT_DOUBLE_EQ(project().bin_grid.bin_wid, 20.0);
    EXPECT_EQ(observer.kinds, (Kinds{2, 2}));

    // Origin and extent maxima are saved only when manual.
    project().bin_grid.definition_source = 0;
    // Everything is set to the derived modes, with 1000 and 50 stored as marks that a save must
    // leave alone.
    project().bin_grid.origin_coords_type = 1;
    project().bin_grid.extent_mode = 0;
    project().bin_grid.origin_E = 1000.0;
    project().bin_grid.i_max = 50.0;
    show();
    EXPECT_TRUE(edit("BinGridOriginEasting")->isReadOnly());
    EXPECT_FALSE(visible(frame->BinGridOriginCoordsType));
    EXPECT_TRUE(visible(frame->BinGridOriginDerivedValuesLabel));
    EXPECT_TRUE(visible(frame->BinGridBinOffsetI));
    EXPECT_FALSE(visible(frame->BinGridExtentIMax));
    // Read-only stops typing but not setText, so the boxes now differ from the project on purpose.
    // The save must skip both: 1000 and 50 stay, not 123 and 99.
    edit("BinGridOriginEasting")->setText(QStringLiteral("123"));
    edit("BinGridExtentIMax")->setText(QStringLiteral("99"));
    frame->saveToProject();
    EXPECT_DOUBLE_EQ(project().bin_grid.origin_E, 1000.0);
    EXPECT_DOUBLE_EQ(project().bin_grid.i_max, 50.0);
    // Manual definition and manual extent. The origin box can now be edited, and the same two
    // numbers entered again do reach the project.
    chooseTag("BinGridDefinitionSourceMode", 1);
    chooseTag("BinGridExtent", 1);
    EXPECT_FALSE(edit("BinGridOriginEasting")->isReadOnly());
    EXPECT_TRUE(visible(frame->BinGridOriginCoordsType));
    EXPECT_FALSE(visible(frame->BinGridBinOffsetI));
    EXPECT_TRUE(visible(frame->BinGridExtentIMax));
    EXPECT_TRUE(visible(frame->BinGridTargetAlignment));
    EXPECT_FALSE(visible(frame->BinGridPolygonAlignment));
    enter("BinGridOriginEasting", "123");
    enter("BinGridExtentIMax", "99");
    frame->saveToProject();
    EXPECT_DOUBLE_EQ(project().bin_grid.origin_E, 123.0);
    EXPECT_DOUBLE_EQ(project().bin_grid.i_max, 99.0);

    // The derived J bearing and scale factor of the model's definition.
    EXPECT_EQ(frame->BinGridJBearing->text().toStdString(), Utils::floatToStr(model()->binGridDefinition().bearingJ));
    EXPECT_EQ(frame->BinGridScaleFactor->text().toStdString(), "1");
}

// The Final box is ticked when the final version equals the current one. A click writes to the
// project without a save: unticking stores 0, ticking stores the current version, here 3.
TEST_F(SetupFrameTest, FinalAndMultiuser)
{
    project().current_version = 3;
    project().final_version = 3;
    project().multiuser = true;
    reopen(0);
    EXPECT_TRUE(frame->VersionFinal->isChecked());
    frame->VersionFinal->click();
    EXPECT_EQ(project().final_version, 0);
    frame->VersionFinal->click();
    EXPECT_EQ(project().final_version, 3);
    EXPECT_EQ(observer.kinds, (Kinds{6, 6}));

    struct Case {
        bool running, allowed;
        const char* message;
    };
    // In both rows the third argument is false, so they differ only in running. When the process
    // runs, its message is the one shown.
    const Case cases[] = {
        {true, false, "You cannot switch off the multiuser option while the process is running."},
        {false, false, "You cannot switch off the multiuser option while the project is in read only mode."},
    };
    owner.show();
    for (const Case& c : cases) {
        observer.kinds.clear();
        // The first argument decides whether the multiuser box is shown, as the last call of this
        // test proves with false. The other two decide whether it may be switched off.
        frame->setMultiuserState(true, c.running, c.allowed);
        // Must exist before the click, since it collects the messages shown during it. A new one
        // for each case starts with an empty list, so a count of one means one message per refused
        // click.
        GuiTest::MessageRecorder messages;
        frame->ProjectMultiuser->click();
        // A refused click leaves the box ticked and reports nothing.
        EXPECT_TRUE(frame->ProjectMultiuser->isChecked());
        ASSERT_EQ(messages.messages.size(), 1u);
        EXPECT_NE(messages.messages[0].find(c.message), std::string::npos) << messages.messages[0];
        EXPECT_TRUE(observer.kinds.empty());
    }
    // Not running and allowed: the box can be switched off and on again, with one report of kind 8
    // for each click.
    frame->setMultiuserState(true, false, true);
    frame->ProjectMultiuser->click();
    EXPECT_FALSE(frame->ProjectMultiuser->isChecked());
    frame->ProjectMultiuser->click();
    EXPECT_EQ(observer.kinds, (Kinds{8, 8}));
    frame->setMultiuserState(false, false, true);
    EXPECT_FALSE(visible(frame->ProjectMultiuser));
}

TEST_F(SetupFrameTest, GeodeticTabAndCrsSelection)
{
    // getCrsSelection passes the selection's own answer through.
    Domain::MultiCRSSelectionEPSGParms parms;
    Domain::MultiCRSSelectionEPSGParms other;
    std::string message;
    std::string expected;
    reopen(0);
    // No CRS is complete yet, so the selection refuses and fills expected with its reason. The
    // frame's own call must give the same text, which shows that it doesn't word the message
    // itself.
    EXPECT_FALSE(frame->crsFrame->buildEPSGParms(other, expected));
    EXPECT_FALSE(frame->getCrsSelection(parms, message));
    EXPECT_EQ(message, "Please select the new CRS.");
    EXPECT_EQ(message, expected);

    project().geodetic.crs_id_1 = "UTM31";
    project().geodetic.selected_crs_code_2 = 32631;
    project().geodetic.second_crs_active = true;
    project().geodetic.crs_id_2 = "OUT";
    reopen(0);
    owner.show();
    frame->PageControl->setCurrentIndex(Page::GeodeticPage);
    // The button has two roles. The first click opens the selection for editing, and the next one
    // saves it.
    frame->crsFrame->EditButtonClick();
    EXPECT_TRUE(frame->hasUnsavedGeodeticEdits());
    {
        GuiTest::MessageRecorder messages;
        // The change is refused while edits are open: the tab goes back to the geodetic page and
        // one message is shown. The recorder lives in its own block, so it is gone before the
        // edits are saved.
        frame->PageControl->setCurrentIndex(Page::VesselPage);
        EXPECT_EQ(frame->PageControl->currentIndex(), Page::GeodeticPage);
        ASSERT_EQ(messages.messages.size(), 1u);
        EXPECT_NE(messages.messages[0].find("Please save your geodetic edits before continuing."), std::string::npos);
    }
    // A saved selection is stored and reported with kind 2.
    frame->crsFrame->InputCRSId->setText(QStringLiteral("WGS31"));
    // The second click of the button. It stores the selection in the project directly, before any
    // saveToProject, and frees the page change.
    frame->crsFrame->EditButtonClick();
    EXPECT_FALSE(frame->hasUnsavedGeodeticEdits());
    EXPECT_EQ(observer.kinds, Kinds{2});
    EXPECT_EQ(project().geodetic.crs_id_1, "WGS31");
    EXPECT_EQ(project().geodetic.selected_crs_code, 32631);
    frame->PageControl->setCurrentIndex(Page::VesselPage);
    EXPECT_EQ(frame->PageControl->currentIndex(), Page::VesselPage);
    // After Cancel the page change works too.
    frame->PageControl->setCurrentIndex(Page::GeodeticPage);
    // Opens the edit again and drops it. Cancel must end the edit state just as saving does, or
    // the next page change would be refused.
    frame->crsFrame->EditButtonClick();
    frame->crsFrame->CancelButtonClick();
    frame->PageControl->setCurrentIndex(Page::MapPage);
    EXPECT_EQ(frame->PageControl->currentIndex(), Page::MapPage);
    // With the secondary CRS the selection builds.
    EXPECT_TRUE(frame->getCrsSelection(parms, message)) << message;
}

// However many rows the tab bar wraps into, the Px header table shows every
// row whole, without a scroll bar of its own.
TEST_F(SetupFrameTest, PxHeaderShowsEveryRow)
{
    reopen(0);
    // The window must be shown and the page current. A scroll bar inside a hidden widget counts as
    // not visible whatever its range, so the check below would pass without testing anything.
    owner.show();
    frame->PageControl->setCurrentIndex(Page::PxHeaderPage);
    QTableWidget* table = frame->PxHeader;
    for (const QSize size : {QSize(1400, 900), QSize(1000, 860), QSize(880, 700)}) {
        SCOPED_TRACE(size.width());
        owner.resize(size);
        // The fixture places the panel by hand and not by a layout, so it has to be resized along
        // with the owner.
        panel->setGeometry(QRect(QPoint(0, 0), size));
        // Lets the pending resize and layout events run, so that the measurements below belong to
        // the new size.
        QCoreApplication::processEvents();
        const int last = table->rowCount() - 1;
        EXPECT_FALSE(table->verticalScrollBar()->isVisible());
        // Position plus height is the lower edge of the last row. With a viewport 400 high, a row
        // of 20 may start at 380 at most.
        EXPECT_LE(table->rowViewportPosition(last) + table->rowHeight(last), table->viewport()->height());
    }
}

TEST_F(SetupFrameTest, PxHeaderAndGeneralInformation)
{
    project().info.start_date = Utils::encodeDate(2024, 3, 5);
    // Dates are day numbers with the time as a fraction: 0.5 is half a day, shown below as
    // 12:00:00.
    project().info.issue_date = Utils::encodeDate(2024, 4, 1) + 0.5;
    project().info.country_code_numeric = 826;
    project().info.header_client_comment = {"first", "second"};
    project().info.general_info = {{"A", "a"}};
    reopen(0);
    Gui::AdvStringGridMediator& px = frame->pxHeaderGrid();
    // Row 0 counts too. The mediator's cell takes the column first and then the row, while the Qt
    // index used further down takes the row first; tableRow turns a mediator row into a row of the
    // table widget.
    EXPECT_EQ(px.rowCount(), 20);
    EXPECT_EQ(px.cell(0, 14), "Receiver Groups per Shot");
    EXPECT_EQ(px.cell(1, 5), "826");
    EXPECT_EQ(px.cell(1, 7), "2024-03-05");
    EXPECT_EQ(px.cell(1, 8), "2024-04-01 12:00:00");
    EXPECT_EQ(frame->PxHeaderComments->toPlainText().toStdString(), "first\nsecond");

    // Only the second column is edited; the date rows through a date editor.
    owner.show();
    frame->PageControl->setCurrentIndex(Page::PxHeaderPage);
    QTableWidget* table = frame->PxHeader;
    // An open editor would be a child of the viewport, so finding no line edit there means the
    // label column refused it.
    table->edit(table->model()->index(px.tableRow(1), 0));
    EXPECT_TRUE(table->viewport()->findChildren<QLineEdit*>().isEmpty());
    table->edit(table->model()->index(px.tableRow(7), 1));
    EXPECT_NE(table->findChild<QDateEdit*>("PxHeaderDateEdit"), nullptr);
    // Moving to another cell makes Qt close the open date editor. This happens before the records
    // are cleared, so nothing it causes is counted below.
    table->setCurrentIndex(table->model()->index(px.tableRow(1), 1));

    observer.kinds.clear();
    px.setCell(1, 7, "2025-12-31");
    EXPECT_EQ(observer.kinds, Kinds{6});
    // Text that isn't a date must not destroy the stored one: after the save the issue date still
    // has its old value. The identifier in the next line loses its outer blanks on the way.
    px.setCell(1, 8, "no date");
    px.setCell(1, 1, "  NS24  ");
    // The empty line in the middle is a comment line of its own and must come back as an empty
    // string.
    frame->PxHeaderComments->setPlainText(QStringLiteral("one\n\nthree"));
    frame->saveToProject();
    EXPECT_DOUBLE_EQ(project().info.start_date, Utils::encodeDate(2025, 12, 31));
    EXPECT_DOUBLE_EQ(project().info.issue_date, Utils::encodeDate(2024, 4, 1) + 0.5);
    EXPECT_EQ(project().info.project_id, "NS24");
    EXPECT_EQ(project().info.header_client_comment, (std::vector<std::string>{"one", "", "three"}));

    // General information: rows 2 and 5 save two entries that reload into
    // rows 1 and 2; a description without item is kept.
    Gui::AdvStringGridMediator& info = frame->generalInformationGrid();
    EXPECT_EQ(info.rowCount(), 11);
    // Eleven rows are row 0 and ten for entries, so this empties the ones that can hold an entry.
    info.clearRows(1, 10);
    info.setRow2(2, "Vessel", "MV Explorer");
    info.setRow2(5, "", "Weather window");
    frame->saveToProject();
    ASSERT_EQ(project().info.general_info.size(), 2u);
    EXPECT_EQ(project().info.general_info[1].text, "Weather window");
    frame->loadFromProject();
    EXPECT_EQ(info.rowPair(1), (std::pair<std::string, std::string>{"Vessel", "MV Explorer"}));
    EXPECT_EQ(info.rowPair(2), (std::pair<std::string, std::string>{"", "Weather window"}));
    // The entry typed into row 5 has moved up to row 2, and nothing is left below it.
    EXPECT_EQ(info.cell(0, 3), "");

    // More than ten entries: as many rows, all saved.
    std::vector<App::GeneralInfo> many;
    // Twelve entries need 12 + 1 = 13 rows, above the usual eleven. Saving must return all of them
    // in the same order.
    for (int i = 1; i <= 12; ++i)
        many.push_back({"Item " + std::to_string(i), "Text " + std::to_string(i)});
    project().info.general_info = many;
    frame->loadFromProject();
    EXPECT_EQ(info.rowCount(), 13);
    frame->saveToProject();
    EXPECT_EQ(project().info.general_info, many);
}

TEST_F(SetupFrameTest, VesselTablesAndUpdateButtons)
{
    reopen(0);
    // Only the number of streamers takes effect when entered; the receivers and their interval are
    // entered after the table was refilled.
    enter("VesselNumStreamers", "10");
    enter("VesselStreamerNumRx", "480");
    enter("VesselStreamerRxInterval", "12.5");
    // The count refilled the table at once; the other defaults wait for
    // Update.
    EXPECT_EQ(observer.kinds, Kinds{2});
    EXPECT_EQ(frame->streamersGrid().rowCount(), 11);
    // The first streamer still has the receiver count that applied when the table was filled, not
    // the 480 entered since.
    EXPECT_EQ(frame->streamersGrid().cell(3, 1), "0");
    observer.kinds.clear();
    frame->VesselStreamerSetupUpdateButton->click();
    EXPECT_EQ(observer.kinds, Kinds{2});
    EXPECT_EQ(frame->streamersGrid().rowCount(), 11);
    // 10 streamers with 480 receivers each give 4800 groups per shot. The length is 480 * 12.5 =
    // 6000 for one streamer. Update writes the groups to the project too, without a separate save.
    EXPECT_EQ(frame->pxHeaderGrid().cell(1, 14), "4800");
    EXPECT_EQ(project().info.rx_groups_per_shot, 4800);
    EXPECT_EQ(frame->VesselStreamerLengthDerived->text().toStdString(), "6000");

    observer.kinds.clear();
    // Zero is accepted: only row 0 remains in the table and the project holds no sources.
    enter("VesselNumSources", "0");
    frame->VesselSourceSetupUpdateButton->click();
    EXPECT_EQ(observer.kinds, (Kinds{2, 2}));  // the count, then Update
    EXPECT_EQ(frame->sourcesGrid().rowCount(), 1);
    EXPECT_EQ(project().vessel.numSources(), 0);

    // A cell edit saves both tables and reports once.
    observer.kinds.clear();
    // Row 1 of the grid is the first streamer, so the edit lands in streamers[0].
    frame->streamersGrid().setCell(3, 1, "240");
    EXPECT_EQ(observer.kinds, Kinds{2});
    EXPECT_EQ(project().vessel.streamers[0].num_rx, 240);
    EXPECT_EQ(project().vessel.numStreamers(), 10);
}

// The source and streamer tables follow their "Number:" once it is taken,
// as Update would fill them, so that a save (and the run after it) never
// holds another count than the box shows.
TEST_F(SetupFrameTest, VesselTablesFollowTheirCount)
{
    // Two sources and four streamers, different from the first count entered for each below, so
    // each entry is a change.
    project().vessel.setSourceDefaults(2, 1, 50.0, -150.0);
    project().vessel.rx_interval = 12.5;
    project().vessel.setStreamerDefaults(4, 1, 480, 100.0, -250.0);
    reopen(0);
    ASSERT_EQ(frame->sourcesGrid().rowCount(), 3);

    struct Case {
        const char* typed;
        int count;
    };
    // An empty box counts as zero. The counts grow, fall to zero, jump to twelve and shrink to
    // one, so rows have to be both added and removed.
    for (const Case& c : {Case{"3", 3}, Case{"", 0}, Case{"12", 12}, Case{"1", 1}}) {
        SCOPED_TRACE(c.typed);
        observer.kinds.clear();
        enter("VesselNumSources", c.typed);
        EXPECT_EQ(frame->sourcesGrid().rowCount(), c.count + 1);
        EXPECT_EQ(observer.kinds, Kinds{2});
        frame->saveToProject();
        // A fresh set filled with the same defaults serves as the reference for the identifiers
        // and the X positions, so the test doesn't repeat the spacing rule.
        VesselParms updated;
        updated.setSourceDefaults(c.count, 1, 50.0, -150.0);
        // Must stop the test on failure, since the loop below indexes the sources up to the
        // expected count.
        ASSERT_EQ(project().vessel.numSources(), c.count);
        for (int i = 0; i < c.count; ++i) {
            const SourceDefinition& source = project().vessel.sources[static_cast<std::size_t>(i)];
            EXPECT_EQ(source.id, updated.sources[static_cast<std::size_t>(i)].id);
            EXPECT_DOUBLE_EQ(source.X, updated.sources[static_cast<std::size_t>(i)].X);
            EXPECT_DOUBLE_EQ(source.Y, -150.0);
        }
    }

    // The streamers likewise, with their receiver groups in the Px header.
    observer.kinds.clear();
    // From 4 to 6 streamers with 480 receivers each: 6 * 480 = 2880 groups. The length stays at
    // 6000, as it doesn't depend on the number of streamers.
    enter("VesselNumStreamers", "6");
    EXPECT_EQ(observer.kinds, Kinds{2});
    EXPECT_EQ(frame->streamersGrid().rowCount(), 7);
    frame->saveToProject();
    EXPECT_EQ(project().vessel.numStreamers(), 6);
    EXPECT_EQ(project().info.rx_groups_per_shot, 6 * 480);
    EXPECT_EQ(frame->VesselStreamerLengthDerived->text().toStdString(), "6000");

    // A load shows the stored tables as they are and reports nothing.
    project().vessel.dflt_num_sources = 5;
    show();
    EXPECT_EQ(frame->sourcesGrid().rowCount(), 2);
    EXPECT_TRUE(observer.kinds.empty());
}

TEST_F(SetupFrameTest, GraphicsFilesAndCoastlineLimits)
{
    // After the path and the colour come the plot flag and then the output flag. Here the file is
    // not plotted but is output.
    project().graphics.graphics_files = {GraphicsFileInfo("/g/a.dxf", 255, false, true)};
    // An extent without any size isn't valid, so the switch to manual limits below has to find its
    // own values.
    project().map.coastline_limits = App::MapExtent(0, 0, 0, 0);
    project().map.coastlines_auto_limit_border_deg = 1;
    reopen(0);
    // The list shows the output flag; the stored plot flag survives a save.
    std::vector<App::GraphicsFileAttributes> files = frame->graphicsFilesList->files();
    ASSERT_EQ(files.size(), 1u);
    files.push_back(App::GraphicsFileAttributes("/g/b.shp", true, 0xFF00, 0xFFFFFF));
    files[0].output = false;
    frame->graphicsFilesList->setFiles(files);
    // setFiles only fills the list; this call tells the frame about it, and the project is updated
    // at once. The known file keeps its plot flag false and takes the new output flag, while the
    // added file gets true for both.
    frame->graphicsFilesChanged();
    EXPECT_EQ(observer.kinds, Kinds{1});
    const std::vector<GraphicsFileInfo> expected{GraphicsFileInfo("/g/a.dxf", 255, false, false),
                                                 GraphicsFileInfo("/g/b.shp", 0xFF00, true, true)};
    EXPECT_EQ(project().graphics.graphics_files, expected);

    // Manual limits with an invalid stored extent: the model's automatic
    // window in whole degrees.
    App::Coastlines::parms_struct automatic;
    std::string error;
    // The model's own window is the reference. Without it the extent used below would mean
    // nothing, so a failure ends the test here.
    ASSERT_TRUE(model()->transformCoastlinesToSurveyCRS(automatic, error));
    observer.kinds.clear();
    chooseTag("CoastlinesLimit", 1);
    EXPECT_EQ(observer.kinds, Kinds{1});
    EXPECT_TRUE(visible(frame->CoastlineManualLimitsPanel));
    EXPECT_EQ(text("CoastlinesLimitMinLon"), Utils::floatToStr(Utils::roundTo(automatic.extent.Emin, 0)));
    EXPECT_EQ(text("CoastlinesLimitMaxLat"), Utils::floatToStr(Utils::roundTo(automatic.extent.Nmax, 0)));
    EXPECT_EQ(text("CoastlinesLimitMaxLat"), "55");
    frame->saveToProject();
    EXPECT_TRUE(project().map.coastline_limits.isValid());
    // Valid stored limits are kept.
    project().map.coastline_limits = App::MapExtent(1, 2, 50, 51);
    // Back to automatic before the load, so that choosing manual is a change again. This time the
    // extent is valid (1 to 2 in longitude, 50 to 51 in latitude) and must appear unaltered.
    project().map.coastline_limits_mode = 0;
    show();
    chooseTag("CoastlinesLimit", 1);
    EXPECT_EQ(text("CoastlinesLimitMinLon"), "1");
    EXPECT_EQ(text("CoastlinesLimitMaxLat"), "51");
}

TEST_F(SetupFrameTest, ReportLogos)
{
    const std::string logo = geodesy->folder.path("logo.png");
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(Qt::red);
    // A real image written into the project's temporary folder. If it can't be written, the first
    // logo would fail for a reason outside the frame.
    ASSERT_TRUE(picture.save(QString::fromStdString(logo)));
    project().output.logo_file_path_1 = logo;
    // A path without a file: the box keeps the text so that the user can see and correct it, and
    // only the picture stays empty.
    project().output.logo_file_path_2 = geodesy->folder.path("missing.png");
    reopen(0);
    EXPECT_FALSE(frame->OutputLogo1Image->pixmap().isNull());
    EXPECT_TRUE(frame->OutputLogo2Image->pixmap().isNull());
    EXPECT_EQ(text("OutputLogo2Path"), geodesy->folder.path("missing.png"));
    // The button empties the picture at once and reports; the stored path is compared after the
    // save.
    frame->OutputLogo1ClearButton->click();
    EXPECT_EQ(observer.kinds, Kinds{6});
    EXPECT_TRUE(frame->OutputLogo1Image->pixmap().isNull());
    frame->saveToProject();
    EXPECT_TRUE(project().output.logo_file_path_1.empty());
}

// Values the checker refuses, entered through the frame, give its messages.
TEST_F(SetupFrameTest, CheckerMessagesOfValuesEnteredHere)
{
    // One refused value per case: a name for the trace, the steps that enter it, and the text
    // expected from the checker. The steps get the fixture as a parameter because the lambdas
    // capture nothing.
    struct Case {
        const char* name;
        std::function<void(SetupFrameTest&)> enterValues;
        const char* message;
    };
    const Case cases[] = {
        {"interval", [](SetupFrameTest& t) { t.enter("ShotPointInterval", "0"); },
         "Shotpoints: SP distance interval must be a positive number"},
        {"increment",
         [](SetupFrameTest& t) {
             t.chooseTag("ShotPointNumberSource", 1);
             t.enter("ShotPointInc", "0");
         },
         "Shotpoints: SP Number Increment must be a positive number"},
        {"dither interval",
         [](SetupFrameTest& t) {
             t.click("ShotPointDithering");
             t.enter("ShotPointOutputInterval", "2");
         },
         "Shotpoints: Output SP interval must be 1 for dithering"},
        {"dither record",
         [](SetupFrameTest& t) {
             t.click("ShotPointDithering");
             t.chooseTag("ShotPointRecord", 0);
         },
         "Shotpoints: Record type must be 'Source' for dithering"},
        {"suffixes",
         [](SetupFrameTest& t) {
             t.enter("OutputSailLineSuffix", "X");
             t.enter("OutputCMPLineSuffix", "X");
         },
         "Output: You must specify different file name suffixes for sail lines and CMP lines."},
        {"instrument code",
         [](SetupFrameTest& t) {
             t.click("OutputSPS_S");
             t.enter("ShotPointInstrCodeSrc", "");
         },
         "Shotpoints: Instrument code source required."},
        {"bin width",
         [](SetupFrameTest& t) {
             t.chooseTag("BinGridBinWidthMode", 1);
             t.enter("BinGridBinWidth", "0");
         },
         "Binning Grid: Bin Width must be a positive number"},
        {"short names",
         [](SetupFrameTest& t) {
             // The first click opens the selection and the second saves it. The same short name in
             // both boxes gets through the frame, and it is the checker that objects.
             t.frame->crsFrame->EditButtonClick();
             t.frame->crsFrame->InputCRSId->setText(QStringLiteral("SAME"));
             t.frame->crsFrame->OutputCRSId->setText(QStringLiteral("SAME"));
             t.frame->crsFrame->EditButtonClick();
         },
         "Geodetic: You must specify a different short name for the secondary CRS."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts again from the fixture's prepared project, so that a value refused in one case
        // doesn't carry over to the next. The lines below then set what the rules under test
        // accept, for example output interval 1 and record type 1 for dithering, and two different
        // short names.
        project() = geodesy->project;
        project().shot_points.record_type = 1;
        project().shot_points.output_interval = 1;
        project().geodetic.selected_crs_code_2 = 32631;
        project().geodetic.second_crs_active = true;
        project().geodetic.crs_id_1 = "A";
        project().geodetic.crs_id_2 = "B";
        project().output.sail_line_file_name_suffix = "S";
        show();
        // A load and a save without any entry must not cause the message. This shows that the
        // values entered next are what brings it about.
        frame->saveToProject();
        EXPECT_FALSE(hasMessage(project(), c.message));
        c.enterValues(*this);
        // The checker sees only the project, so the entries have to be saved before the second
        // look.
        frame->saveToProject();
        EXPECT_TRUE(hasMessage(project(), c.message));
    }
}

}  // namespace SetupFrameRulesTests

namespace SetupFrameCoverageTests {

using namespace SetupFrameFixture;

// The project file's keys per section, as written for the project.
std::map<std::string, std::set<std::string>> savedKeys(const MarvolenProject& p)
{
    // Writes the project to its own file path and reads that file back as text. The result shows
    // which keys the manager really writes, not which ones it knows.
    MarvolenProjectManager manager;
    EXPECT_TRUE(manager.save(p));
    std::ifstream in(p.project_file_path);
    std::string line, section;
    std::map<std::string, std::set<std::string>> keys;
    while (std::getline(in, line)) {
        // With CRLF line ends, getline leaves the carriage return on platforms that don't
        // translate it. The section names would then not equal the ones the caller compares with.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // The section name keeps its brackets. The key is the text before the first equals sign,
        // so a line "a=b=c" gives "a".
        if (!line.empty() && line.front() == '[')
            section = line;
        else if (line.find('=') != std::string::npos)
            keys[section].insert(line.substr(0, line.find('=')));
    }
    return keys;
}

// Guards against a parameter that is saved but can't be set: a key newly written to the file fails
// here until it is bound in the frame or listed below with the place that sets it.
TEST_F(SetupFrameTest, EveryKeyOfTheProjectFileIsBoundOrSetElsewhere)
{
    // A copy, so the entries added here stay out of the model's project. They are needed because
    // an empty list has no entries whose keys could be checked.
    MarvolenProject p = project();
    p.vessel.setSourceDefaults(2, 1, 50.0, 0.0);
    p.vessel.setStreamerDefaults(2, 1, 10, 100.0, 0.0);
    p.info.general_info = {{"a", "b"}};
    p.info.header_client_comment = {"c"};
    p.graphics.graphics_files = {GraphicsFileInfo("/g/a.dxf", 1, true, true)};
    const auto keys = savedKeys(p);
    // Without keys the loops at the end would have nothing to compare, and the test would pass for
    // no reason.
    ASSERT_FALSE(keys.empty());

    std::set<std::string> bound;
    for (const Gui::SetupBinding& row : TProjectSetupFrame::bindings())
        bound.insert(row.key);
    bound.insert("origin_lat");  // the origin boxes in geographic mode
    bound.insert("origin_lon");
    for (const Gui::SetupCheckBinding& row : TProjectSetupFrame::checkBindings())
        bound.insert(row.key);
    for (const Gui::GeometryEditBinding& binding : Gui::TProjectSetupGeometryFrame::editBindings())
        bound.insert(binding.key);
    for (const char* key : {// Final box; the CRS selection frame; the Px header rows and comments.
                            "final_version", "selected_crs_code", "selected_crs_code_2", "selected_op_code",
                            "apply_wgs84_trans", "selected_op_wgs84_input_code", "selected_op_wgs84_output_code",
                            "second_crs_active", "crs_id_1", "crs_id_2", "project_id", "survey_area",
                            "survey_details", "survey_layout_description", "country_code_numeric",
                            "country_code_text", "start_date", "issue_date", "tape_version", "client",
                            "geophysical_contractor", "positioning_contractor", "position_processing_contractor",
                            "rx_groups_per_shot", "vertical_datum", "field_computer", "coordinate_position",
                            "offset_from_coordinate_position", "clock_time"})
        bound.insert(key);
    // Lists: the vessel tables, general information, comments and graphics.
    const std::vector<std::string> listPrefixes{"SourceDefinition", "StreamerDefinition", "Info",
                                                "header_client_comment", "GraphicsFile"};
    // Set elsewhere: version bookkeeping by the project manager, auto
    // refresh by the main window, plot editing by the plot window, segment
    // directions on the plot, first shot points by the line reader.
    const std::set<std::string> elsewhere{"current_version", "max_version", "version_date", "version_author",
                                          "parms_changed_date", "preplot_last_run_date", "auto_refresh",
                                          "segment_direction_nodes", "use_fsp_from_line_file",
                                          // No box of its own: the one legs box is the sail lines'.
                                          "legs_as_separate_lines_in_polylineM_cmp"};
    for (const auto& [section, names] : keys) {
        // The geometry frame's test covers its two sections; the PlotEdit
        // section and the plot-layer block belong to the plot window.
        if (section == "[GEOMETRY]" || section == "[OBN]" || section.find("PLOT") != std::string::npos)
            continue;
        for (const std::string& key : names) {
            // An exact match in either set is enough; only the list entries are matched by their
            // beginning, as their keys go on after the prefix.
            bool known = bound.count(key) > 0 || elsewhere.count(key) > 0;
            // rfind with position 0 looks at the start of the key alone, so the prefix must begin
            // the key and not merely occur in it.
            for (const std::string& prefix : listPrefixes)
                known = known || key.rfind(prefix, 0) == 0;
            EXPECT_TRUE(known) << section << " " << key;
        }
    }
}

// Every bound parameter away from its default survives a load and a save.
TEST_F(SetupFrameTest, NonDefaultProjectSurvivesLoadAndSave)
{
    using R = Gui::BindingRule;
    // A reference to the model's project, which is the one the frame loads from and saves to.
    MarvolenProject& p = project();
    // Makes the values differ from row to row, so that two bindings swapped by mistake would show.
    // In the first row a number becomes 3.5 + 1 = 4.5, an integer 5 + 1 = 6 and a text "Text 1".
    int n = 0;
    for (const Gui::SetupBinding& row : TProjectSetupFrame::bindings()) {
        ++n;
        // Choices come first, because an arbitrary number would select no item. A flag is turned
        // over; an integer takes the last item, by its tag or by its index, so three items without
        // tags give 2. Degrees and single characters come before the general types, since they
        // need values their boxes can show and read back.
        if (row.choice) {
            if (row.flag)
                *row.flag(p) = !*row.flag(p);
            else
                *row.integer(p) = row.rule == R::ByTag ? row.items.back().tag : static_cast<int>(row.items.size()) - 1;
        } else if (row.rule == R::Degrees) {
            *row.number(p) = 0.1234567891;
        } else if (row.rule == R::FirstChar) {
            *row.character(p) = 'Z';
        } else if (row.number) {
            *row.number(p) = 3.5 + n;
        } else if (row.integer) {
            *row.integer(p) = 5 + n;
        } else {
            *row.text(p) = "Text " + std::to_string(n);
        }
    }
    // Turned over and not just set to true, so that boxes already ticked are tested as well.
    for (const Gui::SetupCheckBinding& row : TProjectSetupFrame::checkBindings())
        *row.flag(p) = !*row.flag(p);
    // Identifiers and positions that don't follow a regular pattern: a load or save that refilled
    // the tables from the default counts would be noticed.
    p.vessel.sources = {{7, 12.5, -3.25}, {8, -12.5, -3.25}, {9, 0, 1}};
    p.vessel.streamers = {{4, 240, 50, -100}};
    p.info.project_id = "P";
    p.info.client = "C";
    p.info.country_code_numeric = 826;
    // Agrees with the single streamer of 240 receivers above, so a count derived from the table
    // gives the same number.
    p.info.rx_groups_per_shot = 240;
    p.info.start_date = Utils::encodeDate(2023, 1, 2);
    p.info.issue_date = Utils::encodeDate(2023, 2, 3) + 0.25;
    p.info.clock_time = "UTC+1";
    p.info.header_client_comment = {"one", "two"};
    p.info.general_info = {{"a", "b"}, {"", "c"}};
    p.graphics.graphics_files = {GraphicsFileInfo("/g/a.dxf", 255, false, true),
                                 GraphicsFileInfo("/g/b.csv", 0xFF00, true, false)};
    p.geometry.spiral_coil_spacing = 250.0;
    // A real copy, taken before the load. p refers to the project that the save writes to, so
    // comparing with p would compare the project with itself.
    const MarvolenProject original = p;
    // Loads directly and not through show, which would clear the records: the last line can then
    // prove that neither the load nor the save reported anything.
    frame->loadFromProject();
    frame->saveToProject();
    EXPECT_TRUE(project() == original);
    // The whole project was compared above; the separate comparisons tell which section differs
    // when that one fails.
    EXPECT_EQ(project().output, original.output);
    EXPECT_EQ(project().map, original.map);
    EXPECT_EQ(project().shot_points, original.shot_points);
    EXPECT_EQ(project().bin_grid, original.bin_grid);
    EXPECT_EQ(project().vessel, original.vessel);
    EXPECT_EQ(project().info, original.info);
    EXPECT_EQ(project().line_name, original.line_name);
    EXPECT_EQ(project().general, original.general);
    EXPECT_EQ(project().graphics, original.graphics);
    EXPECT_EQ(project().survey_offset, original.survey_offset);
    EXPECT_TRUE(observer.kinds.empty());
}

}  // namespace SetupFrameCoverageTests
