/*
 * Tests the small windows that accompany work on the plot: how they are placed, how they end, and
 * how their fields exchange values with the program. The modeless ones are created with new,
 * delete themselves after closing and tell an observer once how they ended, so the fixture has to
 * let deferred deletes run before it looks at the outcome. Several write entries straight into the
 * shared PlotData or its handlers, where a popup opened later finds them. The extend and move
 * dialogs differ: they live on the stack and hand their values back as a struct.
 */
#include "gui/plot/ExclPolygonDialog.h"
#include "gui/plot/ExclPolygonDialogObserver.h"
#include "gui/plot/ExtendLineDialog.h"
#include "gui/plot/InfillLinesDialog.h"
#include "gui/plot/InfillLinesDialogObserver.h"
#include "gui/plot/LineInfoForm.h"
#include "gui/plot/LineInfoFormObserver.h"
#include "gui/plot/MoveObjectDialog.h"
#include "gui/plot/OBNNodeDetourDialog.h"
#include "gui/plot/OBNNodeDetourDialogObserver.h"
#include "gui/plot/OBNNodeOperationDialog.h"
#include "gui/plot/OBNNodeOperationDialogObserver.h"
#include "gui/plot/POIDialog.h"
#include "gui/plot/POIDialogObserver.h"
#include "gui/plot/PlotData.h"
#include "gui/plot/SegmentDirectionDialog.h"
#include "gui/plot/SegmentDirectionDialogObserver.h"
#include "gui/plot/TrimToContourDialog.h"
#include "gui/plot/TrimToContourDialogObserver.h"

#include "foundation/IniSettings.h"
#include "gui/common/AdvStringGridMediator.h"
#include "gui/common/GuiTestSupport.h"
#include "obn/OBNModuleData.h"
#include "plotedit/OBNNodeDetourOptionsHandler.h"
#include "plotedit/PlotEditor.h"
#include "plotedit/PlotEditorOBN.h"
#include "preplot/SegmentDirectionHandler.h"
#include "commondata/CommonModuleData.h"
#include "support/TempFolder.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace Gui;

namespace {

// Every popup observer at once, recording its calls.
struct PopupCalls : ExclPolygonDialogObserver,
                    POIDialogObserver,
                    InfillLinesDialogObserver,
                    TrimToContourDialogObserver,
                    LineInfoFormObserver,
                    OBNNodeDetourDialogObserver,
                    OBNNodeOperationDialogObserver,
                    SegmentDirectionDialogObserver {
    void exclPolygonDialogClosed() override { calls.push_back("exclClosed"); }
    void poiDialogClosed() override { calls.push_back("poiClosed"); }
    void refreshInfillParameters() override { calls.push_back("refresh"); }
    // Where a callback has an argument, the recorded word carries it, so comparing one list checks
    // the number of calls, their order and the values passed.
    void infillDialogClosed(bool accepted) override { calls.push_back(accepted ? "infill true" : "infill false"); }
    void trimDialogClosed(bool accepted) override { calls.push_back(accepted ? "trim true" : "trim false"); }
    void lineInfoClosed() override { calls.push_back("lineInfoClosed"); }
    void detourOptionsChanged() override { calls.push_back("detourChanged"); }
    void detourDialogClosed(bool apply) override { calls.push_back(apply ? "detour true" : "detour false"); }
    void applyNodeOperation() override { calls.push_back("apply"); }
    void nodeSelectionModeChanged() override { calls.push_back("selectionMode"); }
    void nodeOperationDialogClosed() override { calls.push_back("operationClosed"); }
    void segmentNodesChanged() override { calls.push_back("segmentNodes"); }
    void segmentDirectionDialogClosed(bool accepted) override
    {
        calls.push_back(accepted ? "segments true" : "segments false");
    }
    // Swapping hands out the calls and leaves the list empty, so each check sees only what
    // happened since the last one.
    std::vector<std::string> take()
    {
        std::vector<std::string> out;
        out.swap(calls);
        return out;
    }
    std::vector<std::string> calls;
};

using Calls = std::vector<std::string>;

// The popups' placements go to a file of the test's own.
class PlotPopupsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The file has to be set before a popup is built, since building one already stores its
        // placement. The owner's fixed geometry gives the centring checks their numbers.
        PlotPopupBaseForm::setPlacementFile(tmp.path("popups.ini"));
        owner.setGeometry(100, 100, 800, 600);
        owner.show();
    }
    // The placement file is a static setting; left alone, it would still point into this test's
    // temporary folder when the next test runs.
    void TearDown() override { PlotPopupBaseForm::setPlacementFile(""); }
    // Showing and resizing may post further layout events, hence several rounds. processEvents
    // does not carry out deferred deletes here, so they are sent by hand; without that a closed
    // popup would still be alive.
    static void settle()
    {
        for (int k = 0; k < 3; ++k)
            QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Opens the file anew on each call, so the answer is what a restarted program would find, not
    // a value held by a popup.
    App::WindowPlacement stored(const std::string& name) const
    {
        App::IniSettings ini(tmp.path("popups.ini"), true);
        return ini.readWindowPlacement("Window", name, -1, -1, -1, -1, -1, false);
    }

    TestSupport::TempFolder tmp;
    QWidget owner;
    Domain::CommonModuleData model{""};
    // data takes the address of model, so model has to stand before it: members are built in this
    // order and destroyed in reverse.
    PlotData data{&model, nullptr};
    PopupCalls observer;
};

TEST_F(PlotPopupsTest, PlacementIsCentredFirstThenKeptPerPopupAcrossRestarts)
{
    // QPointer becomes null when the popup is deleted, which is how the test later sees that it
    // freed itself.
    QPointer<TPOIDialog> poi = new TPOIDialog(&owner, &data, &observer);
    const QSize built = poi->size();
    EXPECT_EQ(poi->minimumSize(), poi->sizeHint());
    // Only a close box in the title bar.
    EXPECT_TRUE(poi->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(poi->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(poi->windowFlags() & Qt::Tool);
    // First use: centred over the plot window, stored at once.
    const App::WindowPlacement first = stored("POI");
    // Half of the width that the popup leaves free goes to its left: a popup 300 wide gives 100 +
    // (800 - 300) / 2 = 350.
    EXPECT_NEAR(first.left, owner.x() + (owner.width() - built.width()) / 2, 3);
    EXPECT_NEAR(first.top, owner.y() + (owner.height() - built.height()) / 2, 3);
    // A position set before showing is replaced by the stored one.
    poi->move(5, 5);
    poi->show();
    settle();
    EXPECT_EQ(poi->geometry().topLeft(), QPoint(first.left, first.top));  // its own area, without the frame
    poi->move(150, 170);
    poi->resize(built.width() + 40, built.height() + 30);
    poi->close();
    settle();
    EXPECT_TRUE(poi.isNull());  // freed
    // The next one (also after a restart: the placement is in the file)
    // opens where and as large as it was left; another popup keeps its own.
    auto* again = new TPOIDialog(&owner, &data, nullptr);
    again->show();
    settle();
    // pos() counts the window frame and geometry() does not. The popup comes back at the pos() it
    // was left at, while the file holds the left edge inside the frame, so the last check of the
    // stored value adds frameLeft to 150.
    EXPECT_EQ(again->pos(), QPoint(150, 170));
    EXPECT_EQ(again->size(), QSize(built.width() + 40, built.height() + 30));
    const int frameLeft = again->geometry().left() - again->x();
    again->close();
    auto* excl = new TExclPolygonDialog(&owner, &data, nullptr);
    const App::WindowPlacement exclPlacement = stored("ExclPolygonDialog");
    // Placements are kept under each popup's own name, so a second kind of popup must not pick up
    // the 150 of the first.
    EXPECT_NE(exclPlacement.left, 150);
    excl->close();
    settle();
    EXPECT_EQ(stored("POI").left, 150 + frameLeft);
    // It cannot be made smaller than built.
    TExtendLineDialog extend(&owner, "1001", 1001.0, 90.0);
    extend.resize(10, 10);
    // Qt holds a resize to the minimum size, so asking for 10 by 10 stops at the size hint.
    EXPECT_GE(extend.width(), extend.minimumWidth());
    EXPECT_EQ(extend.minimumSize(), extend.sizeHint());
}

// The node operation popup leaves the nodes to pick free: on first use it
// opens at the plot window's top-left corner, not over its middle.
TEST_F(PlotPopupsTest, NodeOperationPopupFirstOpensAtThePlotWindowsCorner)
{
    QPointer<TOBNNodeOperationDialog> move = new TOBNNodeOperationDialog(&owner, &observer, 1, &data);
    const App::WindowPlacement first = stored("OBNNodeOperation");
    EXPECT_EQ(first.left, owner.x() + 20);
    EXPECT_EQ(first.top, owner.y() + 60);
    move->close();
    settle();
    EXPECT_TRUE(move.isNull());
}

TEST_F(PlotPopupsTest, ModelessPopupsReportTheirEndOnceInEveryPath)
{
    struct Path {
        const char* name;
        // A factory, not a finished popup: each one is built in its own turn of the loop, after
        // the one before has closed and freed itself.
        std::function<PlotPopupBaseForm*()> make;
        std::function<void(PlotPopupBaseForm*)> end;
        Calls expected;
    };
    const auto closeBox = [](PlotPopupBaseForm* p) { p->close(); };
    // The lambda keeps only the pointer, so the text must outlive the table of paths, as string
    // literals do. A button that is not found fails the test by name instead of leaving the popup
    // open unnoticed.
    const auto button = [](const char* text) {
        return [text](PlotPopupBaseForm* p) {
            for (QPushButton* b : p->findChildren<QPushButton*>())
                if (b->text() == text) {
                    // Returns right after the click, because the click may close the popup and the
                    // walk over its buttons has to end there.
                    b->click();
                    return;
                }
            ADD_FAILURE() << "no button " << text;
        };
    };
    const auto escape = [](PlotPopupBaseForm* p) { QTest::keyClick(p, Qt::Key_Escape); };
    // The trim popup follows the step held in the editor, so that step is set back before a popup
    // is opened on it.
    data.editor->resetTrim();
    const std::vector<Path> paths = {
        {"excl close box", [&] { return new TExclPolygonDialog(&owner, &data, &observer); }, closeBox, {"exclClosed"}},
        {"excl button", [&] { return new TExclPolygonDialog(&owner, &data, &observer); }, button("Close"),
         {"exclClosed"}},
        {"poi escape", [&] { return new TPOIDialog(&owner, &data, &observer); }, escape, {"poiClosed"}},
        {"infill ok", [&] { return new TInfillLinesDialog(&owner, &observer); }, button("OK"), {"infill true"}},
        {"infill cancel", [&] { return new TInfillLinesDialog(&owner, &observer); }, button("Cancel"),
         {"infill false"}},
        {"infill close box", [&] { return new TInfillLinesDialog(&owner, &observer); }, closeBox, {"infill false"}},
        {"trim cancel", [&] { return new TTrimToContourDialog(&owner, &data, &observer); }, button("Cancel"),
         {"trim false"}},
        {"line info", [&] { return new TLineInfoForm(&owner, &observer); }, closeBox, {"lineInfoClosed"}},
        {"detour ok", [&] { return new TOBNNodeDetourDialog(&owner, &observer, 2, &data); }, button("OK"),
         {"detour true"}},
        {"detour close box", [&] { return new TOBNNodeDetourDialog(&owner, &observer, 2, &data); }, closeBox,
         {"detour false"}},
        {"operation close", [&] { return new TOBNNodeOperationDialog(&owner, &observer, 2, &data); },
         button("Close"), {"operationClosed"}},
        {"segments ok", [&] { return new TSegmentDirectionDialog(&owner, &observer, data.segmentDirections.get()); },
         button("OK"), {"segments true"}},
        {"segments close box",
         [&] { return new TSegmentDirectionDialog(&owner, &observer, data.segmentDirections.get()); }, closeBox,
         {"segments false"}},
    };
    for (const Path& path : paths) {
        QPointer<PlotPopupBaseForm> popup = path.make();
        popup->show();
        settle();
        // Drops the calls made while opening, so that only the ending is compared.
        observer.take();
        path.end(popup);
        settle();
        EXPECT_TRUE(popup.isNull()) << path.name;
        // One entry is expected per path: an OK that closes the window must not be followed by the
        // false that the close box reports.
        EXPECT_EQ(observer.take(), path.expected) << path.name;
    }
}

TEST_F(PlotPopupsTest, CompanionPopupsWriteThePlotDataAndTheirValues)
{
    // The exclusion target stays in the plot data between uses.
    auto* excl = new TExclPolygonDialog(&owner, &data, &observer);
    EXPECT_TRUE(excl->SourceItem->isChecked());
    excl->ReceiverItem->click();
    EXPECT_EQ(data.exclusionTarget, 2);
    excl->close();
    excl = new TExclPolygonDialog(&owner, &data, nullptr);
    EXPECT_TRUE(excl->ReceiverItem->isChecked());
    // This dialog was built with a null observer and reports nothing, which is why exclClosed
    // appears once in the check further down although two dialogs were closed.
    excl->close();

    // Digits only: a stored 12.5 shows, typed points and signs are refused,
    // clearing gives 0.
    data.options.poi_radius = 12.5;
    auto* poi = new TPOIDialog(&owner, &data, &observer);
    poi->show();
    EXPECT_EQ(poi->Radius->text(), "12.5");
    poi->Radius->setFocus();
    poi->Radius->end(false);
    // Of the four keys only the 3 gets in, behind the 12.5. The cursor was put at the end without
    // selecting, as typing over a selection would replace the text.
    QTest::keyClicks(poi->Radius, "3.-a");
    EXPECT_EQ(poi->Radius->text(), "12.53");
    // The accepted digit is in the options already, while the popup is still open.
    EXPECT_DOUBLE_EQ(data.options.poi_radius, 12.53);
    poi->Radius->clear();
    EXPECT_DOUBLE_EQ(data.options.poi_radius, 0.0);
    poi->close();
    settle();
    EXPECT_EQ(observer.take(), (Calls{"exclClosed", "poiClosed"}));

    // Filling reports nothing; each typed change once; OK once.
    auto* infill = new TInfillLinesDialog(&owner, &observer);
    EXPECT_EQ(infill->InstructionsMemo->toPlainText().toStdString(), INFILL_INSTRUCTIONS);
    EXPECT_TRUE(infill->InstructionsMemo->isReadOnly());
    infill->setInfillLinesParms({30.5, 250.0});
    EXPECT_EQ(infill->LineAzimuth->text(), "30.5");
    EXPECT_TRUE(observer.take().empty());
    infill->show();
    infill->LineSeparation->setFocus();
    // The cursor stands behind the text that was set, so one Backspace turns 250 into 25 and
    // counts as one typed change.
    QTest::keyClick(infill->LineSeparation, Qt::Key_Backspace);
    EXPECT_EQ(observer.take(), Calls{"refresh"});
    EXPECT_DOUBLE_EQ(infill->infillLinesParms().line_separation, 25.0);
    // Text that is not a number reads as 0. The take() after it clears whatever this change
    // reported, so that the OK is checked on its own.
    infill->LineAzimuth->setText("x");
    EXPECT_DOUBLE_EQ(infill->infillLinesParms().line_azimuth_deg, 0.0);
    observer.take();
    infill->OkButton->click();
    settle();
    EXPECT_EQ(observer.take(), Calls{"infill true"});

    // Trim: OK advances; the close box at the second step finishes false.
    data.editor->resetTrim();
    auto* trim = new TTrimToContourDialog(&owner, &data, &observer);
    trim->show();
    EXPECT_TRUE(trim->Instruction1Label->isVisible());
    EXPECT_FALSE(trim->Instruction2Label->isVisible());
    // The first OK does not close the popup; it moves the editor to step 1 and swaps the
    // instructions.
    trim->OkButton->click();
    EXPECT_EQ(data.editor->trimState, 1);
    EXPECT_FALSE(trim->Instruction1Label->isVisible());
    EXPECT_TRUE(trim->Instruction2Label->isVisible());
    trim->close();
    settle();
    EXPECT_EQ(observer.take(), Calls{"trim false"});
    // Two OKs finish with true once, even though the window's trim resets
    // the editor's state while it is told.
    data.editor->resetTrim();
    // Acts as the plot window, which resets the trim from inside the callback. The dialog must
    // have settled its outcome before it calls the observer; reading trimState afterwards would
    // find the first step again.
    struct Resetting : TrimToContourDialogObserver {
        void trimDialogClosed(bool accepted) override
        {
            calls.push_back(accepted);
            editor->resetTrim();
        }
        Domain::PlotEditor* editor = nullptr;
        std::vector<bool> calls;
    } window;
    window.editor = data.editor.get();
    trim = new TTrimToContourDialog(&owner, &data, &window);
    trim->OkButton->click();
    trim->OkButton->click();
    settle();
    // The first OK only advanced, so it adds no entry; a second entry would mean that closing
    // after the last OK reported the end again.
    EXPECT_EQ(window.calls, std::vector<bool>{true});
}

TEST_F(PlotPopupsTest, ExtendLineAndMoveDialogsShowAndReturnTheirValues)
{
    TExtendLineDialog extend(&owner, "1005", 1001.23456, 123.456789012);
    EXPECT_EQ(extend.windowTitle(), "Extend Line");
    EXPECT_EQ(extend.Line->text(), "Line: 1005");
    EXPECT_EQ(extend.SP->text(), "SP: 1001.235");
    EXPECT_EQ(extend.Azimuth->text(), "123.456789012");
    // The azimuth box is open for typing only while MaintainAzimuth is off. The two clicks go
    // through both states and end with it on.
    EXPECT_FALSE(extend.Azimuth->isEnabled());
    extend.MaintainAzimuth->click();
    EXPECT_TRUE(extend.Azimuth->isEnabled());
    extend.MaintainAzimuth->click();
    EXPECT_FALSE(extend.Azimuth->isEnabled());
    ExtendLineParms parms = extend.extendLineParms();
    EXPECT_DOUBLE_EQ(parms.distance, 0.0);
    EXPECT_DOUBLE_EQ(parms.azimuth, 123.456789012);
    EXPECT_TRUE(parms.maintain_azimuth);
    // Blanks around a number are dropped, and text that is no number gives 0, as the "abc" further
    // down shows.
    extend.Distance->setText(" 250.5 ");
    EXPECT_DOUBLE_EQ(extend.extendLineParms().distance, 250.5);
    // A typed azimuth is read as typed.
    extend.Azimuth->setText("60.5");
    // setText works on a disabled box too, so the new value counts although MaintainAzimuth is on.
    EXPECT_DOUBLE_EQ(extend.extendLineParms().azimuth, 60.5);
    extend.Distance->setText("abc");
    EXPECT_DOUBLE_EQ(extend.extendLineParms().distance, 0.0);
    {
        // Escape gives Cancel.
        GuiTest::RunnerGuard runner([](QDialog& d) {
            // Takes the place of the modal event loop, which would wait for a user: it shows the
            // dialog, presses Escape and returns the result for execModal to pass on.
            d.show();
            QTest::keyClick(&d, Qt::Key_Escape);
            return d.result();
        });
        EXPECT_EQ(execModal(extend), QDialog::Rejected);
    }

    TMoveObjectDialog none(&owner, "7", 0, false);
    // A third argument of 0 leaves the title at the name alone; a 1 is appended to it.
    EXPECT_EQ(none.windowTitle(), "7");
    TMoveObjectDialog move(&owner, "7", 1, true);
    EXPECT_EQ(move.windowTitle(), "7 1");
    move.show();
    TMoveObjectParmsFrame& frame = *move.frame;
    EXPECT_EQ(frame.Parm1Label->text(), "Range");
    EXPECT_EQ(frame.Parm2Label->text(), "Bearing (degrees)");
    // Kinds 3 and 4 are off in a dialog built with true as its last argument and on in the one
    // built with false below.
    EXPECT_FALSE(frame.ParameterType[3]->isEnabled());
    EXPECT_FALSE(frame.ParameterType[4]->isEnabled());
    const char* labels[3][2] = {{"dE", "dN"}, {"dI", "dJ"}, {"Range", "Bearing (degrees)"}};
    // The dialog starts at kind 0, so 0 comes last to make each click a real change. The label
    // rows are stored for kinds 1, 2 and 0 in that order, so kind 1 reads row 0 and kind 0 reads
    // row 2.
    for (int k : {1, 2, 0}) {
        frame.ParameterType[k]->click();
        EXPECT_EQ(frame.Parm1Label->text(), labels[k == 0 ? 2 : k - 1][0]);
        EXPECT_EQ(frame.Parm2Label->text(), labels[k == 0 ? 2 : k - 1][1]);
    }
    frame.ParameterType[2]->click();
    frame.Parm1->setText("3");
    frame.Parm2->setText("-4.5");
    const Domain::MoveObjectParms answer = move.moveObjectParms();
    EXPECT_EQ(answer.kind, 2);
    EXPECT_DOUBLE_EQ(answer.value1, 3.0);
    EXPECT_DOUBLE_EQ(answer.value2, -4.5);
    TMoveObjectDialog absolute(&owner, "3", 2, false);
    EXPECT_TRUE(absolute.frame->ParameterType[3]->isEnabled());
    absolute.frame->ParameterType[4]->click();
    EXPECT_EQ(absolute.frame->Parm1Label->text(), "I");
    EXPECT_EQ(absolute.moveObjectParms().kind, 4);
}

// OK answers only when both values are numbers (and a bearing is within a
// turn): otherwise the value that does not read is named, with its field,
// and the dialog stays open for it.
TEST_F(PlotPopupsTest, MoveDialogRefusesValuesThatAreNoNumbers)
{
    struct Case {
        int kind;
        const char* first;
        const char* second;
        std::string message;  // empty: OK answers
        int field;            // the field given the focus
    };
    // 400 is refused as a bearing but accepted as dN, so the range check depends on the kind. A
    // decimal comma is not read, and 1e400 is too large for a double and counts as no number,
    // while blanks around a value and a bearing of -359.5 pass.
    const std::vector<Case> cases{
        {0, "abc", "45", "Range: \"abc\" is not a number.", 1},
        {0, "", "45", "Range: \"\" is not a number.", 1},
        {0, "100", "400", "Bearing (degrees): \"400\" is out of range: a direction is more than -360 and less than "
                          "360 degrees.", 2},
        {0, "100", " ", "Bearing (degrees): \" \" is not a number.", 2},
        {1, "10", "1,5", "dN: \"1,5\" is not a number.", 2},
        {3, "1e400", "0", "E: \"1e400\" is not a number.", 1},
        {1, "-10", "400", "", 0},
        {0, " 100 ", "-359.5", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.first) + " / " + c.second);
        // A new dialog for each case, so that an Accepted result cannot carry over into the next
        // one.
        TMoveObjectDialog move(&owner, "7", 0, false);
        move.show();
        move.frame->ParameterType[c.kind]->click();
        move.frame->Parm1->setText(c.first);
        move.frame->Parm2->setText(c.second);
        GuiTest::MessageRecorder messages;
        move.OkButton->click();
        if (c.message.empty()) {
            EXPECT_TRUE(messages.messages.empty());
            EXPECT_EQ(move.result(), QDialog::Accepted);
            continue;
        }
        EXPECT_EQ(messages.messages, std::vector<std::string>{"Warning|" + c.message});
        EXPECT_TRUE(move.isVisible());
        EXPECT_NE(move.result(), QDialog::Accepted);
        // focusWidget() gives the field that holds the focus within this dialog even when its
        // window is not the active one, so the check does not depend on the desktop.
        EXPECT_EQ(move.focusWidget(), c.field == 1 ? move.frame->Parm1 : move.frame->Parm2);
    }
}

// The SP at the clicked place is shown rounded to 3 decimals and the
// line's azimuth with every digit, both without trailing zeros and whole in
// their boxes; the azimuth read back is the one shown.
TEST_F(PlotPopupsTest, ExtendLineShowsSPToThreeDecimalsAndTheWholeAzimuth)
{
    struct Case {
        double sp;
        double azimuth;
        const char* spText;
        const char* azimuthText;
    };
    // Zeros are cut after rounding: 1001.9996 rounds to 1002.000 and shows as 1002. The azimuth
    // shows up to 15 significant digits, so the last one ends in 346 instead of 3456, a difference
    // of 4e-13 that the tolerance of 1e-12 further down allows.
    const Case cases[] = {
        {747.264, 57.9833288672393, "SP: 747.264", "57.9833288672393"},
        {1001.5, 359.9999994, "SP: 1001.5", "359.9999994"},
        {12.3456, 0.0, "SP: 12.346", "0"},
        {1001.0, 270.0, "SP: 1001", "270"},
        {1001.9996, 123.4567890123456, "SP: 1002", "123.456789012346"},
    };
    for (const Case& c : cases) {
        TExtendLineDialog extend(&owner, "1005", c.sp, c.azimuth);
        extend.show();
        // The widths compared below are real only after the window has been shown and laid out.
        QApplication::processEvents();
        EXPECT_EQ(extend.SP->text().toStdString(), c.spText);
        EXPECT_EQ(extend.Azimuth->text().toStdString(), c.azimuthText);
        const int textWidth = extend.Azimuth->fontMetrics().horizontalAdvance(extend.Azimuth->text());
        EXPECT_LT(textWidth, extend.Azimuth->contentsRect().width()) << c.azimuthText;
        EXPECT_GE(extend.SP->width(), extend.SP->sizeHint().width()) << c.spText;
        EXPECT_NEAR(extend.extendLineParms().azimuth, c.azimuth, 1e-12) << c.azimuthText;
        extend.close();
    }
}

TEST_F(PlotPopupsTest, LineInformationRowsAndValues)
{
    PreplotLine line;
    line.name = "1003";
    // Swaths are stored from 0 and shown from 1, so the swath row reads 5.
    line.swath_num = 4;
    const double shots[3] = {100, 120, 80};
    for (int k = 0; k < 3; ++k) {
        PreplotLineSegment s;
        // The three segments start at 1001.5, 1101.5 and 1201.5 and end at 1100.25, 1200.25 and
        // 1300.25. The line's own rows take the first start and the last end; the segment rows
        // take the values of the chosen one.
        s.fsp = 1001 + 100 * k + 0.5;
        s.lsp = 1100.25 + 100 * k;
        s.num_sp = static_cast<int>(shots[k]);
        s.grid_len = k == 1 ? 1234.5 : 1000.0;
        s.ellip_len = 1000.25;
        s.grid_az = M_PI / 2;
        s.for_az = M_PI / 2 + 0.001;
        s.E1 = 500000.12345;
        s.N1 = 6000000.5;
        s.E2 = 500100;
        s.N2 = 6000000;
        s.I1 = 10.125;
        s.J1 = 20;
        s.I2 = 30;
        s.J2 = 40.5;
        line.segments.push_back(s);
    }
    // The empty line in front gives the tested line index 1, so a form that took the first line,
    // or showed the index without adding 1, would be noticed.
    const PreplotLineVec lines = {PreplotLine(), line};
    const auto value = [](TLineInfoForm& f, int row) { return f.grid()->cell(1, row); };
    const auto title = [](TLineInfoForm& f, int row) { return f.grid()->cell(0, row); };

    MarvolenProject project;
    project.general.survey_type = 0;  // 3D: binned
    auto* form = new TLineInfoForm(&owner, &observer);
    form->initRows(project, "");
    EXPECT_EQ(form->grid()->rowCount(), 20);
    EXPECT_EQ(title(*form, 5), "Total Grid Length (Km):");
    // The last two arguments are the indices of the line and the segment, both from 0; they show
    // as 2 in row 0 and as 2 in row 8.
    form->showLine(project, lines, 1, 1);
    EXPECT_EQ(value(*form, 0), "2");
    EXPECT_EQ(value(*form, 1), "1003");
    EXPECT_EQ(value(*form, 2), "1001.500");
    EXPECT_EQ(value(*form, 3), "1300.250");
    EXPECT_EQ(value(*form, 4), "300");
    // 1000 + 1234.5 + 1000 = 3234.5 m, shown in km with six decimals; row 12 holds the chosen
    // segment's 1234.5 alone.
    EXPECT_EQ(value(*form, 5), "3.234500");
    EXPECT_EQ(value(*form, 7), "3");
    EXPECT_EQ(value(*form, 8), "2");
    EXPECT_EQ(value(*form, 9), "1101.5");
    EXPECT_EQ(value(*form, 11), "120");
    EXPECT_EQ(value(*form, 12), "1.234500");
    // pi/2 radians is 90 degrees. The bytes C2 B0 are the degree sign in UTF-8.
    EXPECT_EQ(value(*form, 14), "090\xC2\xB0 00' 0.0000\"");  // grid bearing
    EXPECT_EQ(value(*form, 16), "500000.123, 6000000.500");
    // 10.125 is exact in binary and lies halfway between two results; it is expected to go up to
    // 10.13, where a conversion that rounds halves to even would give 10.12.
    EXPECT_EQ(value(*form, 18), "10.13, 20.00");
    // Indices past the lines or the line's segments (lines reloaded while
    // the form was open) change nothing.
    form->showLine(project, lines, 2, 0);
    form->showLine(project, lines, 1, 3);
    form->showLine(project, lines, -1, 0);
    // Still the second segment, as shown before: segment indices run from 0 to 2, so 3 is past the
    // end, and a negative line index is refused as well.
    EXPECT_EQ(value(*form, 8), "2");
    project.bin_grid.iaxis_inline = true;
    form->showLine(project, lines, 1, 0);
    EXPECT_EQ(value(*form, 18), "20.00, 10.13");
    form->close();
    settle();
    EXPECT_EQ(observer.take(), Calls{"lineInfoClosed"});

    // 3D segmented: 21 rows with "Swath:" second. On a grid in US survey
    // feet the grid lengths are in feet, the ellipsoidal ones in km.
    project.general.survey_type = 3;
    form = new TLineInfoForm(&owner, nullptr);
    form->initRows(project, "ftUS");
    EXPECT_EQ(form->grid()->rowCount(), 21);
    EXPECT_EQ(title(*form, 1), "Swath:");
    // The swath row pushes the rows after it down by one, so the total grid length is now row 6
    // where it was row 5.
    EXPECT_EQ(title(*form, 6), "Total Grid Length (ftUS):");
    EXPECT_EQ(title(*form, 13), "Grid Length (ftUS):");
    EXPECT_EQ(title(*form, 7), "Total Ellip Length (Km):");
    EXPECT_EQ(title(*form, 14), "Ellip Length (Km):");
    form->showLine(project, lines, 1, 1);
    EXPECT_EQ(value(*form, 1), "5");
    // In feet the length is shown as stored, with three decimals and no division by 1000. The
    // ellipsoidal total, 3 * 1000.25 = 3000.75 m, still turns into km.
    EXPECT_EQ(value(*form, 6), "3234.500");
    EXPECT_EQ(value(*form, 7), "3.000750");
    EXPECT_EQ(value(*form, 13), "1234.500");
    EXPECT_EQ(value(*form, 14), "1.000250");
    form->close();

    // 2D: the I, J rows keep their titles and stay empty.
    project.general.survey_type = 1;
    form = new TLineInfoForm(&owner, nullptr);
    form->initRows(project, "");
    form->showLine(project, lines, 1, 2);
    EXPECT_EQ(title(*form, 19), "Endpoint (I, J):");
    EXPECT_EQ(value(*form, 19), "");
    EXPECT_EQ(value(*form, 11), "80");
    form->close();
    settle();
}

TEST_F(PlotPopupsTest, DetourDialogFollowsTheHandler)
{
    model.project.general.survey_type = 2;
    PreplotOBNNodeVec nodes;
    for (int k = 0; k < 5; ++k) {
        PreplotOBNNode n(100.0 * k, 0.0);
        n.line_num = 2001.5;
        // Node numbers run from 2001.5 to 2005.5 at eastings 0 to 400, so the pick at (100, 0)
        // further down hits the second node, 2002.50.
        n.num = 2001.5 + k;
        nodes.push_back(n);
    }
    model.obnData->workingNodes = nodes;
    Domain::OBNNodeDetourOptionsHandler& detour = *data.detourOptions;
    detour.setNodes(nodes, nodes);
    detour.setMode(0);
    auto* dialog = new TOBNNodeDetourDialog(&owner, &observer, 2, &data);
    dialog->show();
    const std::pair<QPlainTextEdit*, const char*> instructionTexts[] = {
        {dialog->FirstNodeInstructions, "Select the first node by\nclicking it on the plot."},
        {dialog->LastNodeInstructions, "Select the last node by\nclicking it on the plot."},
        {dialog->MoveoutCentreInstructions, "Select the moveout centre\nby dragging it on the plot."},
        {dialog->SelectLineInstructions, "Select the line and moveout\ndirection by clicking on the\nplot."},
        {dialog->MoveoutCentresInstructions, "Select the moveout centres\nby clicking on the plot."},
    };
    for (const auto& [edit, text] : instructionTexts)
        EXPECT_EQ(edit->toPlainText().toStdString(), text);
    EXPECT_TRUE(dialog->InlineIntervalPanel->isVisible());
    EXPECT_FALSE(dialog->RadialIntervalPanel->isVisible());
    EXPECT_FALSE(dialog->InlineBackButton->isEnabled());
    detour.pickNode(100, 0);
    // The pick went to the handler, not to the dialog; refresh is what brings the fields and the
    // Back button up to date.
    dialog->refresh();
    EXPECT_EQ(dialog->FirstNodeNum->text(), "2002.50");
    EXPECT_EQ(dialog->FirstNodeLineNum->text(), "2001.50");
    EXPECT_TRUE(dialog->InlineBackButton->isEnabled());
    // Refreshing writes radius and side without touching the handler.
    observer.take();
    detour.setTurnRadius(150.0);
    dialog->refresh();
    EXPECT_EQ(dialog->TurnRadius->text(), "150");
    EXPECT_TRUE(observer.take().empty());
    // A mode change discards the picks.
    dialog->SeparationMode->setCurrentIndex(1);
    // Setting the index from code is not a user's choice, so the mode handler is called directly.
    // One detourChanged is counted per mode change further down, so setting the index must report
    // nothing by itself.
    dialog->SeparationModeChange();
    EXPECT_TRUE(detour.isRadial());
    EXPECT_TRUE(dialog->RadialIntervalPanel->isVisible());
    // The shorter radial panel leaves no band above the buttons, and the
    // inline panel gets its height back.
    settle();
    // Distance from the lower edge of the given Back button to the top of OK. Both are mapped to
    // the dialog, since positions inside a panel are relative to that panel.
    const auto bandAboveOk = [dialog](QPushButton* back) {
        return dialog->OkButton->mapTo(dialog, QPoint(0, 0)).y() -
               back->mapTo(dialog, QPoint(0, back->height())).y();
    };
    EXPECT_LT(bandAboveOk(dialog->RadialBackButton), 2 * dialog->OkButton->height());
    // Kept for two later checks: the inline layout must be taller, and a dialog opened straight in
    // radial mode must have exactly this height.
    const int radialHeight = dialog->height();
    dialog->SeparationMode->setCurrentIndex(0);
    dialog->SeparationModeChange();
    // The node picked before the change to radial is gone after coming back, so picks do not
    // survive the round trip.
    EXPECT_TRUE(dialog->FirstNodeNum->text().isEmpty());
    settle();
    EXPECT_GT(dialog->height(), radialHeight);
    EXPECT_LT(bandAboveOk(dialog->InlineBackButton), 2 * dialog->OkButton->height());
    EXPECT_EQ(observer.take(), (Calls{"detourChanged", "detourChanged"}));
    dialog->SeparationMode->setCurrentIndex(1);
    dialog->SeparationModeChange();
    dialog->TurnRadius->setText("75");
    // Typing writes through to the handler, the opposite direction of refresh. refresh had to stay
    // silent, or filling a field would count as a user's change.
    EXPECT_DOUBLE_EQ(detour.turnRadius(), 75.0);
    dialog->LineSideLeft->click();
    EXPECT_TRUE(detour.options().isLeftSide());
    observer.take();
    dialog->close();
    settle();
    EXPECT_EQ(observer.take(), Calls{"detour false"});

    // Opened in radial mode after an inline one (whose size was saved), it
    // has the radial height at once.
    detour.setMode(0);
    auto* inlineFirst = new TOBNNodeDetourDialog(&owner, &observer, 2, &data);
    inlineFirst->show();
    settle();
    inlineFirst->close();
    settle();
    detour.setMode(1);
    auto* radial = new TOBNNodeDetourDialog(&owner, &observer, 2, &data);
    radial->show();
    settle();
    // The size saved by the inline dialog is taller. Taking it over would leave an empty band
    // above the buttons, so the height has to come from the panel in use.
    EXPECT_EQ(radial->height(), radialHeight);
    radial->close();
    settle();
    observer.take();
}

TEST_F(PlotPopupsTest, NodeOperationDialogTextsQuestionsAndLineSelection)
{
    auto* move = new TOBNNodeOperationDialog(&owner, &observer, 1, &data);
    move->show();
    EXPECT_EQ(move->windowTitle(), "Move OBN Nodes");
    // Operation 1 moves, 2 removes and 3 reverts nodes; of the two opened here with show, only the
    // reverting one offers an Apply button.
    EXPECT_FALSE(move->ApplyButton->isVisible());
    EXPECT_NE(move->Instructions->toPlainText().indexOf("right click"), -1);
    move->close();
    settle();
    observer.take();

    auto* revert = new TOBNNodeOperationDialog(&owner, &observer, 3, &data);
    revert->show();
    EXPECT_EQ(revert->ApplyButton->text(), "Revert Selected Nodes");
    revert->RevertSelectedLine->click();
    EXPECT_TRUE(data.selectWholeLines);
    EXPECT_EQ(revert->ApplyButton->text(), "Revert Selected Line");
    EXPECT_EQ(revert->Instructions->toPlainText(),
              "Select a line by clicking on it.\n\nThen click the button to revert all nodes in that line.");
    EXPECT_EQ(observer.take(), Calls{"selectionMode"});
    {
        // Cancel must stop the operation, so no apply may reach the observer. The question speaks
        // of selected nodes even while whole lines are selected.
        GuiTest::MessageRecorder answer(MessageAnswer::Cancel);
        revert->ApplyButton->click();
        EXPECT_EQ(answer.messages, std::vector<std::string>{"Information|Revert all selected nodes, are you sure?"});
    }
    EXPECT_TRUE(observer.take().empty());
    {
        GuiTest::MessageRecorder answer(MessageAnswer::Ok);
        revert->ApplyButton->click();
    }
    EXPECT_EQ(observer.take(), Calls{"apply"});
    revert->close();
    settle();
    // Closing turns whole-line selection off again, so it does not carry over to the next popup on
    // the same plot data.
    EXPECT_FALSE(data.selectWholeLines);
    EXPECT_EQ(observer.take(), Calls{"operationClosed"});

    auto* remove = new TOBNNodeOperationDialog(&owner, &observer, 2, &data);
    {
        GuiTest::MessageRecorder answer(MessageAnswer::Ok);
        remove->ApplyButton->click();
        EXPECT_EQ(answer.messages, std::vector<std::string>{"Information|Remove all selected nodes, are you sure?"});
    }
    EXPECT_EQ(remove->windowTitle(), "Remove OBN Nodes");
    remove->close();
    settle();
}

TEST_F(PlotPopupsTest, SegmentDirectionDialogSelectsTypedRuns)
{
    PreplotPolygon perimeter;
    // Ten nodes on the unit circle at steps of 0.6 radians; the last is at 5.4, short of the full
    // turn of 6.28, so the first and last node do not coincide.
    for (int k = 0; k < 10; ++k)
        perimeter.nodes.emplace_back(std::cos(k * 0.6), std::sin(k * 0.6));
    Domain::SegmentDirectionHandler& handler = *data.segmentDirections;
    handler.set(perimeter, {});
    auto* dialog = new TSegmentDirectionDialog(&owner, &observer, &handler);
    EXPECT_TRUE(dialog->Instructions->isReadOnly());
    struct Case {
        const char* first;
        const char* last;
        bool clockwise;
        std::vector<int> nodes;
    };
    // Typed numbers count from 1 and node indices from 0. Clockwise goes up the indices and past
    // the end to 0, so 9 to 2 selects 8, 9, 0, 1; anticlockwise goes down from 8 to 1. A blank, 0
    // or text selects nothing, and the first such case follows a full run, so its empty list shows
    // that the old run is cleared.
    const Case cases[] = {
        {"9", "2", true, {8, 9, 0, 1}},
        {"9", "2", false, {8, 7, 6, 5, 4, 3, 2, 1}},
        {"3", "", true, {}},
        {"0", "4", true, {}},
        {"x", "4", true, {}},
        {"2", "5", true, {1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        // The fields still hold the texts of the case before, so other runs may be selected on the
        // way; only the state after the click is compared.
        dialog->FirstNode->setText(c.first);
        dialog->LastNode->setText(c.last);
        (c.clockwise ? dialog->Clockwise : dialog->Anticlockwise)->click();
        EXPECT_EQ(handler.nodeList(), c.nodes) << c.first << " " << c.last;
        EXPECT_FALSE(observer.take().empty());
    }
    // Nodes clicked on the plot the short way down show anticlockwise, and
    // showing them selects nothing anew.
    handler.reset();
    handler.addNode(5);
    handler.addNode(4);
    handler.addNode(3);
    dialog->refresh();
    // The indices 5, 4, 3 fall, which reads as anticlockwise, and they show as 6 to 4. Filling the
    // fields must not be taken for typing, which would select the run anew and report it.
    EXPECT_TRUE(dialog->Anticlockwise->isChecked());
    EXPECT_EQ(dialog->FirstNode->text(), "6");
    EXPECT_EQ(dialog->LastNode->text(), "4");
    EXPECT_EQ(handler.nodeList(), (std::vector<int>{5, 4, 3}));
    EXPECT_TRUE(observer.take().empty());
    dialog->ClearButton->click();
    EXPECT_TRUE(handler.isEmpty());
    EXPECT_TRUE(dialog->FirstNode->text().isEmpty());
    // Clearing empties both fields, yet the observer hears of one change only.
    EXPECT_EQ(observer.take(), Calls{"segmentNodes"});
    dialog->CancelButton->click();
    settle();
    EXPECT_EQ(observer.take(), Calls{"segments false"});
}

}  // namespace
