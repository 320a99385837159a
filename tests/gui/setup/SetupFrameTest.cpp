/*
 * Checks that the controls of the project setup frame, the fields of the project and the reported
 * change kinds agree. Each binding row ties a control to one project field and names the rule that
 * converts between them, so most checks walk the tables instead of naming controls. Values go from
 * control to field by saveToProject and back by loadFromProject, while the observer collects the
 * kinds reported on the way. The project and observer.kinds carry over from step to step within a
 * test, so kinds are cleared before a single edit is measured. The last two tests pin worked
 * conversions and the visibility per survey type.
 */
#include "SetupFrameFixture.h"

#include <gtest/gtest.h>

namespace SetupFrameTests {

using namespace SetupFrameFixture;

// Checks the shape of the tables before any load: one field per row, a mediator of the right sort
// behind each control, and the choice boxes on their first item. The later tests rely on this when
// they use a row without checking its control.
TEST_F(SetupFrameTest, TablesHoldEveryBoundControlOfTheFrame)
{
    int edits = 0;
    int choices = 0;
    for (const Gui::SetupBinding& row : TProjectSetupFrame::bindings()) {
        SCOPED_TRACE(row.control);
        // Adds up the non-null accessors as 0 or 1 each. The sum has to be 1, because the save and
        // load test picks the field by testing the accessors in turn and takes text when number
        // and integer are null.
        const int accessors = (row.number != nullptr) + (row.integer != nullptr) + (row.text != nullptr)
                              + (row.character != nullptr) + (row.flag != nullptr);
        EXPECT_EQ(accessors, 1);
        if (row.choice) {
            ++choices;
            // ASSERT leaves the test at once, so a null mediator is not used in the lines below.
            ASSERT_NE(frame->comboMediator(row.control), nullptr);
            EXPECT_EQ(combo(row.control)->count(), static_cast<int>(row.items.size()));
            EXPECT_EQ(combo(row.control)->currentIndex(), 0);
        } else {
            ++edits;
            ASSERT_NE(frame->editMediator(row.control), nullptr);
            EXPECT_EQ(frame->editMediator(row.control)->valueKind(), row.valueKind);
            EXPECT_EQ(frame->editMediator(row.control)->changeKind(), row.changeKind);
        }
    }
    // Fixed totals catch a row that vanishes from the table, which the loop alone would accept.
    // Adding or removing a row means changing these numbers: 63 edits and 28 choices make 91 rows.
    EXPECT_EQ(edits, 63);
    EXPECT_EQ(choices, 28);
    for (const Gui::SetupCheckBinding& row : TProjectSetupFrame::checkBindings())
        EXPECT_NE(frame->checkBox(row.control), nullptr) << row.control;
    // Pages in order, the Geodetic page at index 1.
    const char* captions[] = {"General",       "Geodetic",   "Bin Grid",   "Vessel",
                              "Geometry",      "Shotpoints", "Survey Offset", "Line Naming",
                              "Px Header",     "General Information", "Import", "Output", "Map"};
    // The count has to match before the loop asks for tab texts by index. The loop also indexes
    // captions up to PageCount, so a new page needs its caption at the same position in the array.
    ASSERT_EQ(frame->PageControl->count(), Page::PageCount);
    for (int page = 0; page < Page::PageCount; ++page)
        EXPECT_EQ(frame->PageControl->tabText(page).toStdString(), captions[page]);
    EXPECT_TRUE(frame->ProjectName->isReadOnly());
}

// Before the first load nothing reports and the update pass does nothing;
// loading reports nothing for any survey type.
TEST_F(SetupFrameTest, NothingReportsBeforeTheFirstLoadOrWhileLoading)
{
    // A known value in the project shows whether the update pass wrote anything back from controls
    // that have not been loaded yet.
    project().general.version_description = "Stored";
    frame->updateControls();
    EXPECT_EQ(project().general.version_description, "Stored");
    for (const Gui::SetupCheckBinding& row : TProjectSetupFrame::checkBindings())
        click(row.control);
    frame->VersionFinal->click();
    // The last item differs from the initial index 0 in a box with several items, so the choice is
    // a real change. Wrapping the name in std::string makes the comparison one of characters, not
    // of pointers.
    for (const Gui::SetupBinding& row : TProjectSetupFrame::bindings())
        if (row.choice && row.control != std::string("CoastlinesLimit"))
            SetupTest::choose(combo(row.control), combo(row.control)->count() - 1);
    for (QPushButton* button : {frame->VesselSourceSetupUpdateButton, frame->VesselStreamerSetupUpdateButton,
                                frame->MapLayersAllButton, frame->MapLayersNoneButton, frame->OutputLogo1ClearButton})
        button->click();
    // Nothing clears kinds before this point, so one check covers all the clicks and choices
    // above.
    EXPECT_TRUE(observer.kinds.empty());

    for (int type = 0; type <= 6; ++type) {
        SCOPED_TRACE(type);
        // Each round starts from the same base project, so settings from the previous survey type
        // cannot leak into this one.
        project() = geodesy->project;
        project().general.survey_type = type;
        project().general.is_4d_base = true;
        project().output.output_kml = true;
        project().map.layer_sail_lines = false;
        frame->loadFromProject();
        EXPECT_TRUE(observer.kinds.empty());
        // Compares the data attached to the chosen item with the type, so the check does not
        // depend on the order of the list.
        EXPECT_EQ(combo("ProjectSurveyType")->currentData().toInt(), type);
        // Suppression has to end with the load, or the user's next edit would go unreported.
        EXPECT_FALSE(frame->notificationsSuppressed());
    }
}

// Every row of the binding table: the user's edit or choice reports its kind
// once and saveToProject puts the value in the field; a field set in the
// project shows in the control after loadFromProject.
TEST_F(SetupFrameTest, EveryBindingReportsOnceSavesAndLoads)
{
    using R = Gui::BindingRule;
    project().bin_grid.definition_source = 1;
    project().bin_grid.origin_coords_type = 1;
    project().bin_grid.extent_mode = 1;
    project().bin_grid.bin_wid_calc_mode = 1;
    show();
    // The user's edits, in table order: a choice box takes its last item,
    // which the rows after it see.
    for (const Gui::SetupBinding& row : TProjectSetupFrame::bindings()) {
        SCOPED_TRACE(row.control);
        // Cleared for each row, so the comparison below proves exactly one report, with no
        // leftovers from the row before.
        observer.kinds.clear();
        MarvolenProject& p = project();
        if (row.choice) {
            QComboBox* box = combo(row.control);
            const int last = box->count() - 1;
            SetupTest::choose(box, last);
            // A choice row without a handler is expected to stay silent. Its value must still
            // reach the project on saving.
            const std::vector<int> expected =
                row.handler == Gui::BindingHandler::None ? std::vector<int>{} : std::vector<int>{row.changeKind};
            EXPECT_EQ(observer.kinds, expected);
            frame->saveToProject();
            if (row.flag) {
                // With the last item chosen, a flag under IndexIsOne must end up true and a flag
                // under any other rule false.
                EXPECT_EQ(*row.flag(p), row.rule == R::IndexIsOne);
            } else {
                // ByTag stores the tag carried by the item, which may differ from its position.
                // The other rules store the index itself.
                EXPECT_EQ(*row.integer(p), row.rule == R::ByTag ? row.items.back().tag : last);
            }
            continue;
        }
        // Integer fields read as whole numbers take whole-number text.
        const bool integer = row.valueKind == Gui::ProjectSetupTAdvEditMediator::UnsignedInt ||
                             (row.integer && row.rule == R::Plain);
        // The text is chosen to make the conversion visible: a fraction shows truncation, and the
        // negative number shows that the sign survives. "Abc" serves both whole strings and the
        // first-character rule.
        const std::string typed = row.valueKind == Gui::ProjectSetupTAdvEditMediator::Text
                                      ? "Abc"
                                      : (integer ? "7" : (row.valueKind == 2 ? "12.9" : "-3.25"));
        enter(row.control, typed);
        // A changeKind of 0 marks an edit that is saved but not reported.
        const std::vector<int> expected = row.changeKind == 0 ? std::vector<int>{} : std::vector<int>{row.changeKind};
        EXPECT_EQ(observer.kinds, expected);
        frame->saveToProject();
        const double number = Utils::textToFloat(typed, 0.0);
        switch (row.rule) {
        // The field holds radians rounded to ten decimals: -3.25 degrees would be stored as
        // -0.0567232007.
        case R::Degrees:
            EXPECT_DOUBLE_EQ(*row.number(p), Utils::roundTo(number * 0.017453292519943295, 10));
            break;
        case R::Truncate:
            // std::trunc cuts toward zero, so 12.9 gives 12 and -3.25 gives -3, not -4.
            EXPECT_EQ(*row.integer(p), static_cast<int>(std::trunc(number)));
            break;
        case R::FirstChar:
            EXPECT_EQ(*row.character(p), 'A');
            break;
        // The remaining rules store the value unconverted, so the accessor that is set decides the
        // comparison.
        default:
            if (row.number) {
                EXPECT_DOUBLE_EQ(*row.number(p), number);
            } else if (row.integer) {
                EXPECT_EQ(*row.integer(p), 7);
            } else {
                EXPECT_EQ(*row.text(p), "Abc");
            }
        }
    }

    // Fields set in the project show after one load (the origin stays grid,
    // the bin width manual).
    MarvolenProject& p = project();
    // Expected texts of the edit rows in table order. Each edit branch below must push exactly one
    // entry, because the checking loop takes them one by one with an iterator and would otherwise
    // go out of step.
    std::vector<std::string> shown;
    // These two boxes keep their setting because it affects other controls. With coordinate type
    // 0, for example, the easting box shows a latitude in degrees, as the next test checks, so it
    // would no longer match the text expected here.
    const auto kept = [](const Gui::SetupBinding& row) {
        return row.control == std::string("BinGridOriginCoordsType") || row.control == std::string("BinGridBinWidthMode");
    };
    for (const Gui::SetupBinding& row : TProjectSetupFrame::bindings()) {
        if (row.choice) {
            if (kept(row))
                continue;
            // Each value is picked so that the box must land on index 0: true under IndexIsZero,
            // false under IndexIsOne, the first item's tag under ByTag, otherwise 0. The edits
            // above left these boxes on their last item, so the load has to move them.
            if (row.flag)
                *row.flag(p) = row.rule == R::IndexIsZero;
            else
                *row.integer(p) = row.rule == R::ByTag ? row.items.front().tag : 0;
        } else if (row.rule == R::Degrees) {
            *row.number(p) = 0.5;
            shown.push_back(Utils::floatToStr(0.5 * 57.29577951308232));
        } else if (row.rule == R::FirstChar) {
            *row.character(p) = 'Q';
            shown.push_back("Q");
        } else if (row.number) {
            *row.number(p) = 2.75;
            shown.push_back("2.75");
        } else if (row.integer) {
            *row.integer(p) = 41;
            shown.push_back("41");
        } else {
            *row.text(p) = "Stored text";
            shown.push_back("Stored text");
        }
    }
    // A single load after all fields are written, so a row whose loading disturbs another control
    // shows up as a mismatch below.
    frame->loadFromProject();
    auto expected = shown.begin();
    for (const Gui::SetupBinding& row : TProjectSetupFrame::bindings()) {
        SCOPED_TRACE(row.control);
        if (!row.choice) {
            EXPECT_EQ(text(row.control), *expected++);
        } else if (!kept(row)) {
            EXPECT_EQ(combo(row.control)->currentIndex(), 0);
        }
    }
}

// Pins conversions with concrete numbers, including values that do not survive a save and load
// unchanged and stored values that no list item matches.
TEST_F(SetupFrameTest, ExamplesOfTheConversions)
{
    project().bin_grid.definition_source = 1;
    project().bin_grid.origin_coords_type = 0;
    show();
    // Degrees shown, radians stored.
    enter("BinGridOriginEasting", "51.5");
    EXPECT_EQ(observer.kinds, std::vector<int>{2});
    observer.kinds.clear();
    frame->saveToProject();
    // 51.5 degrees is 0.89884456477... radians and is rounded up to 0.8988445648. Converted back,
    // that gives 51.5000000013132, so the text shown after a load differs slightly from what was
    // typed.
    EXPECT_DOUBLE_EQ(project().bin_grid.origin_lat, 0.8988445648);
    frame->loadFromProject();
    EXPECT_EQ(text("BinGridOriginEasting"), "51.5000000013132");
    EXPECT_EQ(frame->BinGridOriginEastingLabel->text().toStdString(), "Latitude:");

    // Decimal text into integer fields: truncated toward zero where the
    // field is a length or offset, 0 where it counts whole things.
    struct Case {
        const char* control;
        const char* typed;
        std::function<std::int32_t(const MarvolenProject&)> field;
        int stored;
    };
    // The -1.5 row gives -1, which tells truncation from rounding down. "3" comes before "x" for
    // MapSize, so the 0 expected for "x" must overwrite a stored 3.
    const Case cases[] = {
        {"VesselSourceSep", "12.9", [](const MarvolenProject& p) { return p.vessel.dflt_source_sep; }, 12},
        {"CoastlinesAutoBorder", "2.7", [](const MarvolenProject& p) { return p.map.coastlines_auto_limit_border_deg; },
         2},
        {"ShotPointRuninSP", "2.5", [](const MarvolenProject& p) { return p.shot_points.run_in; }, 0},
        {"ShotPointRuninSP", "4", [](const MarvolenProject& p) { return p.shot_points.run_in; }, 4},
        {"ShotPointRunoutSP", "3.99", [](const MarvolenProject& p) { return p.shot_points.run_out; }, 0},
        {"MapSize", "2.5", [](const MarvolenProject& p) { return p.map.size; }, 0},
        {"MapSize", "3", [](const MarvolenProject& p) { return p.map.size; }, 3},
        {"BinGridBinOffsetI", "-1.5", [](const MarvolenProject& p) { return p.bin_grid.i_offset; }, -1},
        {"MapSize", "x", [](const MarvolenProject& p) { return p.map.size; }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        // Sets the text directly instead of through enter, so no user edit takes place and no
        // report is expected. The last line of the test checks this.
        edit(c.control)->setText(QString::fromLatin1(c.typed));
        frame->saveToProject();
        EXPECT_EQ(c.field(project()), c.stored);
        frame->loadFromProject();
        // After the load the box shows the stored number, not the typed text: "12.9" comes back as
        // "12".
        EXPECT_EQ(text(c.control), std::to_string(c.stored));
    }

    // A stored survey type outside the list shows "3D" and saves 0.
    project().general.survey_type = 9;
    frame->loadFromProject();
    EXPECT_EQ(combo("ProjectSurveyType")->currentText().toStdString(), "3D");
    // Saving reads the box, not the old field, so loading and saving alone turns the unknown 9
    // into 0.
    frame->saveToProject();
    EXPECT_EQ(project().general.survey_type, 0);
    // Numbering mode 3 is the third item.
    project().line_name.numbering_mode = 3;
    frame->loadFromProject();
    EXPECT_EQ(combo("LineNameNumberingMode")->currentText().toStdString(), "Nearest CMP");
    // Value 3 sits at index 2, so the item has to be found by its value. Using the value as an
    // index would pick another item.
    EXPECT_EQ(combo("LineNameNumberingMode")->currentIndex(), 2);
    // A format version no item carries shows "v1.1" and saves 1.
    project().output.output_sail_lines_p111_format_version = 7;
    frame->loadFromProject();
    EXPECT_EQ(combo("OutputSailLinesP111FormatVersion")->currentText().toStdString(), "v1.1");
    frame->saveToProject();
    EXPECT_EQ(project().output.output_sail_lines_p111_format_version, 1);
    // Instrument codes: the first character, a blank when empty.
    edit("ShotPointInstrCodeSrc")->setText(QStringLiteral("  xyz"));
    edit("ShotPointInstrCodeRx")->clear();
    frame->saveToProject();
    // Leading blanks are skipped before the first character is taken. Otherwise this code would be
    // a blank, just like the empty one below.
    EXPECT_EQ(project().shot_points.instrument_code_src, 'x');
    EXPECT_EQ(project().shot_points.instrument_code_rcvr, ' ');
    // The survey offset bearing in degrees as typed.
    edit("SurveyOffsetBearing")->setText(QStringLiteral("45.5"));
    frame->saveToProject();
    // No conversion to radians here, unlike the origin latitude above.
    EXPECT_DOUBLE_EQ(project().survey_offset.bearing, 45.5);
    // Covers everything since kinds was cleared after the first edit: direct text changes, saves
    // and loads must all stay silent.
    EXPECT_TRUE(observer.kinds.empty());
}

// What each survey type shows: the table of the update pass.
TEST_F(SetupFrameTest, VisibilityPerSurveyType)
{
    // In Qt a child widget does not count as visible until its window is shown, so the owner is
    // shown before any check.
    owner.show();
    // The flag is set, yet the Base4D box is expected for type 0 alone: the survey type decides
    // whether it shows, not the stored value.
    project().general.is_4d_base = true;
    project().output.output_sail_lines_p190 = true;
    struct Case {
        int type;
        // The rows below fill these members by position, so a new column must go in at the same
        // place in each row.
        bool base4D, includeDir, binTabs, streamers, numbering, runInOut, sps, orientationMode, obnOutputs,
            widthMode, alignSP, maxSPs;
    };
    const Case cases[] = {
        {0, true, true, true, true, true, true, true, false, false, true, false, false},
        {1, false, false, false, false, false, false, false, false, false, true, true, false},
        {2, false, false, true, false, false, false, true, false, true, false, false, false},
        {3, false, false, true, true, true, true, true, true, false, true, false, false},
        {4, false, false, false, false, false, false, false, false, false, true, false, true},
        {5, false, false, false, false, false, false, false, false, false, true, false, false},
        {6, false, false, false, false, false, false, false, false, false, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        reopen(c.type);
        EXPECT_EQ(visible(frame->Base4D), c.base4D);
        EXPECT_EQ(visible(frame->LineNameIncludeDir), c.includeDir);
        // This control is enabled or disabled, not hidden, and goes the opposite way to the
        // direction box: disabled for type 0, enabled for the others.
        EXPECT_EQ(frame->ShotPointRecord->isEnabled(), !c.includeDir);
        EXPECT_EQ(frame->isPageShown(Page::BinningGridPage), c.binTabs);
        EXPECT_EQ(frame->isPageShown(Page::SurveyOffsetPage), c.binTabs);
        // The casts give the braced list one element type, which the loop needs because group
        // boxes and check boxes are different classes.
        for (QWidget* w : {static_cast<QWidget*>(frame->ShotPointSPSGroupBox),
                           static_cast<QWidget*>(frame->OutputCMPLinesGroupBox),
                           static_cast<QWidget*>(frame->OutputBinDefinitionGroupBox),
                           static_cast<QWidget*>(frame->checkBox("OutputShapefilePolylineCMP")),
                           static_cast<QWidget*>(frame->checkBox("OutputShapefilePointCMP"))})
            EXPECT_EQ(visible(w), c.binTabs) << w->objectName().toStdString();
        EXPECT_EQ(visible(frame->VesselStreamersGroupBox), c.streamers);
        EXPECT_EQ(visible(frame->VesselDerivedValuesGroupBox), c.streamers);
        EXPECT_EQ(visible(frame->LineNumberingGroupBox), c.numbering);
        EXPECT_EQ(visible(frame->ShotPointRunInOutGroupBox), c.runInOut);
        // The same group box was already checked against binTabs, so the sps and binTabs columns
        // must agree in each row. Both are true for types 0, 2 and 3.
        EXPECT_EQ(visible(frame->ShotPointSPSGroupBox), c.sps);
        EXPECT_EQ(visible(frame->BinGridOrientationMode), c.orientationMode);
        for (const char* name : {"OutputSPS_R", "OutputSPS_PolyR", "OutputShapefileOBNSourcePolygon",
                                 "OutputShapefileOBNReceiverPolygon", "OutputShapefileOBNNodes",
                                 "OutputP190OBNSourcePolygon", "OutputP190OBNReceiverPolygon"})
            EXPECT_EQ(visible(frame->checkBox(name)), c.obnOutputs) << name;
        // Expected hidden for every type, even type 2, where the check boxes listed above appear.
        EXPECT_FALSE(visible(frame->checkBox("OutputSPS_NodeR")));
        EXPECT_EQ(visible(frame->BinGridBinWidthMode), c.widthMode);
        // Shares the widthMode column with the box above, so both are hidden for type 2 only.
        EXPECT_EQ(visible(frame->BinGridPolygonAlignment), c.widthMode);
        EXPECT_EQ(visible(frame->ShotPointAlignSP), c.alignSP);
        EXPECT_EQ(visible(frame->ShotPointMaxSPs), c.maxSPs);
        // Switching between survey types must not count as an edit by the user.
        EXPECT_TRUE(observer.kinds.empty());
    }
}

}  // namespace SetupFrameTests
