/*
 * Drives the input dialog TDialog, the functions that wrap it and the list dialog TListDialog,
 * without calling show() on any of them. A kind number selects the rows and buttons of a TDialog,
 * a DialogParms gives its texts and rules, and result() reads the widgets back, even while the
 * dialog is still open or was never run. The wrapper functions run their dialog modally, so their
 * test first installs a runner that fills in the widgets like a user and accepts.
 */
#include "gui/common/InputDialogs.h"
#include "gui/common/ModalRunner.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "GuiTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using GuiTest::RunnerGuard;

// Visible means: would be shown with the dialog.
bool shown(const QWidget* widget)
{
    // isVisible() would be false for all these widgets, as their dialog is never shown; isHidden()
    // tells whether the widget itself was hidden. A hidden parent does not count: kinds 7 and 8
    // expect Edit1 as shown while Edit1Panel is hidden.
    return !widget->isHidden();
}

TEST(TDialog, KindsChooseRowsButtonsAndSizes)
{
    struct Case {
        int kind;
        int rows;
        bool edit1Panel, edit1, edit2Panel, combo, browse1, browse2, check;
        bool doubled;
    };
    // A second row raises the height from 121 to 187, and doubled kinds are 776 wide, twice 388.
    // The unknown kind 42 has to look exactly like kind 0.
    const Case cases[] = {
        {0, 1, true, true, false, false, false, false, false, false},
        {1, 1, true, true, false, false, true, false, false, true},
        {2, 1, true, false, false, false, false, false, true, false},
        {3, 1, true, true, false, false, false, false, true, false},
        {4, 2, true, true, true, false, false, true, false, true},
        {5, 2, true, true, true, false, false, false, false, false},
        {6, 2, true, true, true, false, false, false, true, false},
        {7, 1, false, true, false, true, false, false, false, false},
        {8, 1, false, true, false, true, false, false, false, true},
        {42, 1, true, true, false, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        DialogParms parms;
        // Kept short, because a long label would widen the dialog and upset the width check.
        parms.label1 = "Name:";
        TDialog dialog(nullptr, c.kind, parms);
        EXPECT_EQ(dialog.rowCount(), c.rows);
        EXPECT_EQ(shown(dialog.Edit1Panel), c.edit1Panel);
        EXPECT_EQ(shown(dialog.Edit1), c.edit1);
        EXPECT_EQ(shown(dialog.Edit2Panel), c.edit2Panel);
        EXPECT_EQ(shown(dialog.ComboPanel), c.combo);
        EXPECT_EQ(shown(dialog.OpenFileButton1), c.browse1);
        EXPECT_EQ(shown(dialog.OpenFileButton2), c.browse2);
        EXPECT_EQ(shown(dialog.CheckBox), c.check);
        EXPECT_EQ(dialog.height(), c.rows == 1 ? 121 : 187);
        EXPECT_EQ(dialog.width(), c.doubled ? 776 : 388);
    }
}

TEST(TDialog, HideCancelYesNoAndLabelWidth)
{
    DialogParms parms;
    parms.label1 = "Read-only project: changes are not saved.";
    parms.checkCaption = "Do not show again";
    parms.hideCancel = true;
    parms.yesNo = true;
    parms.okCaption = "Go";
    TDialog dialog(nullptr, 2, parms);
    EXPECT_TRUE(dialog.CancelButton->isHidden());
    // With Cancel hidden the check box takes over its space: it starts 88 further left, at 135,
    // and is 88 wider, 243, so its right edge stays at 378.
    EXPECT_EQ(dialog.CheckBox->x(), 223 - 88);
    EXPECT_EQ(dialog.CheckBox->width(), 155 + 88);
    // yesNo wins over okCaption, so "Go" is not shown.
    EXPECT_EQ(dialog.OkButton->text(), QStringLiteral("Yes"));
    EXPECT_EQ(dialog.CancelButton->text(), QStringLiteral("No"));

    DialogParms wide;
    wide.label1 = std::string(200, 'W');
    TDialog widened(nullptr, 0, wide);
    // The label asks for 8 plus 1.1 times its preferred width. For the single letter further down
    // that is less than 388, which then stays as the least width.
    EXPECT_GE(widened.width(), static_cast<int>(8 + 1.1 * widened.Label1->sizeHint().width()));
    DialogParms narrow;
    narrow.label1 = "x";
    TDialog kept(nullptr, 0, narrow);
    EXPECT_EQ(kept.width(), 388);
}

TEST(TDialog, ChoiceRowIndexAndText)
{
    struct Case {
        std::vector<std::string> items;
        int index;
        bool editable;
        int expectedIndex;
        std::string expectedText;
    };
    // Index 3 is one past the end of three items and becomes 0, while -1 stays as no choice. An
    // empty list gives -1 even for index 0.
    const Case cases[] = {
        {{"a", "b", "c"}, 1, false, 1, "b"},
        {{"a", "b", "c"}, 3, false, 0, "a"},
        {{"a", "b", "c"}, -1, false, -1, ""},
        {{}, 0, false, -1, ""},
        {{"anna", "bob"}, 1, true, 1, "bob"},
    };
    for (const Case& c : cases) {
        DialogParms parms;
        parms.items = c.items;
        parms.itemIndex = c.index;
        parms.comboEditable = c.editable;
        TDialog dialog(nullptr, 7, parms);
        const DialogResult result = dialog.result();
        EXPECT_EQ(result.itemIndex, c.expectedIndex);
        EXPECT_EQ(result.comboText, c.expectedText);
        EXPECT_EQ(dialog.ComboBox->toolTip().isEmpty(), !c.editable);
    }
    DialogParms parms;
    parms.items = {"anna", "bob"};
    parms.comboEditable = true;
    TDialog dialog(nullptr, 7, parms);
    dialog.ComboBox->setEditText(QStringLiteral("carl "));
    // Typed text need not match an item, and its trailing blank is kept, unlike the blanks at the
    // end of value1.
    EXPECT_EQ(dialog.result().comboText, "carl ");
}

TEST(TDialog, FollowRuleEndsAtTheFirstKeyInTheSecondEdit)
{
    DialogParms parms;
    // This is the base folder. As long as the rule holds, the second edit is the base, a slash and
    // the text of the first, so typing North gives /home/planner/Projects/North.
    parms.value2 = "/home/planner/Projects";
    parms.value2FollowsValue1 = true;
    TDialog dialog(nullptr, 4, parms);
    EXPECT_EQ(dialog.Edit2->text(), QStringLiteral("/home/planner/Projects"));
    QTest::keyClicks(dialog.Edit1, "North");
    EXPECT_EQ(dialog.Edit2->text(), QStringLiteral("/home/planner/Projects/North"));
    // The End key changes no text, yet as a key press in the second edit it ends the rule. The
    // first edit then becomes NorthSea while the folder stays at North.
    QTest::keyClick(dialog.Edit2, Qt::Key_End);
    QTest::keyClicks(dialog.Edit1, "Sea");
    EXPECT_EQ(dialog.Edit2->text(), QStringLiteral("/home/planner/Projects/North"));
}

TEST(TDialog, CheckBoxDisablesEditsAndTrailingBlanksAreCut)
{
    DialogParms parms;
    parms.checkDisablesEdits = true;
    parms.value1 = "  lead and trail \t ";
    TDialog dialog(nullptr, 6, parms);
    // click() toggles the box and sends its signals, as a user would; ticked disables both edits
    // and the second click enables them again.
    dialog.CheckBox->click();
    EXPECT_FALSE(dialog.Edit1->isEnabled());
    EXPECT_FALSE(dialog.Edit2->isEnabled());
    dialog.CheckBox->click();
    EXPECT_TRUE(dialog.Edit1->isEnabled());
    // Only the end is cut, tab included; the two leading blanks stay.
    EXPECT_EQ(dialog.result().value1, "  lead and trail");
    // The dialog was never accepted, so result() gives the values but not an acceptance.
    EXPECT_FALSE(dialog.result().accepted);
}

TEST(InputFunctions, FillTheKindAndReturnTheResult)
{
    int kindSeen = -1;
    QString captionSeen;
    // One runner answers every call below, so it uses Edit1 and CheckBox even in kinds that do not
    // show them.
    RunnerGuard guard([&](QDialog& dialog) {
        auto& input = static_cast<TDialog&>(dialog);
        kindSeen = input.kind();
        captionSeen = input.windowTitle();
        // The added text proves two things at once: b1 becomes b1x only if the start value was
        // filled in and the blanks at the end were cut.
        input.Edit1->setText(input.Edit1->text() + QStringLiteral("x  "));
        input.CheckBox->setChecked(true);
        return int(QDialog::Accepted);
    });
    DialogResult r = Gui::inputText(nullptr, "Bookmark", "Name:", "b1");
    EXPECT_EQ(kindSeen, 0);
    EXPECT_TRUE(r.accepted);
    EXPECT_EQ(r.value1, "b1x");
    r = Gui::inputFilterPhrase(nullptr, "Filter", "Type filter phrase (cancel to remove filter):", "", "Case sensitive",
                               false);
    EXPECT_EQ(kindSeen, 3);
    EXPECT_EQ(captionSeen, QStringLiteral("Filter"));
    EXPECT_TRUE(r.ticked);
    Gui::askWithCheckBox(nullptr, "Notice", "Read only", "Do not show again", true, false);
    EXPECT_EQ(kindSeen, 2);
    Gui::inputNameAndFolder(nullptr, "New Project", "Name:", "", "Folder:", "/tmp", true);
    EXPECT_EQ(kindSeen, 4);
    r = Gui::inputChoice(nullptr, "User", "Current user:", {"a", "b"}, 1, false);
    EXPECT_EQ(kindSeen, 7);
    // The runner leaves the combo box alone, so this index is the one passed in.
    EXPECT_EQ(r.itemIndex, 1);
}

TEST(TListDialog, OkDoubleClickAndNoSelection)
{
    TListDialog dialog(nullptr);
    dialog.ListBox->addItems({QStringLiteral("step 1"), QStringLiteral("step 2")});
    // Without a selection OK must not accept the dialog.
    dialog.OKBtn->click();
    EXPECT_EQ(dialog.selectedIndex(), -1);
    // The qualified name reads the code that QDialog itself keeps, whatever TListDialog may
    // declare under the same name.
    EXPECT_EQ(dialog.QDialog::result(), QDialog::Rejected);

    dialog.ListBox->setCurrentRow(1);
    dialog.OKBtn->click();
    EXPECT_EQ(dialog.selectedIndex(), 1);
    EXPECT_EQ(dialog.QDialog::result(), QDialog::Accepted);

    TListDialog other(nullptr);
    other.ListBox->addItems({QStringLiteral("a"), QStringLiteral("b")});
    other.ListBox->setCurrentRow(0);
    // Emitting the signal replaces a real double click, which would need the item's position in a
    // visible window.
    emit other.ListBox->itemDoubleClicked(other.ListBox->item(0));
    EXPECT_EQ(other.selectedIndex(), 0);
}

}  // namespace
