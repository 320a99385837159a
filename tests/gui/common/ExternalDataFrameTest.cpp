/*
 * Drives the form that describes an external data file, through its real widgets. A test fills the
 * parameters, builds the dialog around the frame, changes fields or clicks buttons, and then looks
 * at the preview, the marked field, the layout or the parameters read back. Message boxes and the
 * file dialog are caught by recorders and runners, so a modal window does not stop the run. The
 * files used are written to a temporary folder that belongs to the fixture.
 */
#include "gui/common/ExternalDataFrame.h"
#include "gui/common/FileDialogs.h"

#include "externaldata/ExdatHelpTexts.h"
#include "support/TempFolder.h"

#include "GuiTestSupport.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QApplication>
#include <QCompleter>
#include <QAbstractItemView>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using GuiTest::MessageRecorder;
using GuiTest::RunnerGuard;

// Sets the type and path and leaves the other members at their defaults; a test adds just what it
// is about.
Domain::ExdatParms parmsOf(int type, const std::string& path = {})
{
    Domain::ExdatParms parms;
    parms.Type = type;
    parms.DataFilePath = path;
    return parms;
}

// The blocks of the description that each type shows, by their number.
TEST(ExternalDataFrame, DescriptionBlocksByType)
{
    struct Case {
        int type;
        bool lineNames, pointNumbers;
        std::vector<int> blocks;
    };
    // Type 1 appears twice because its two options add blocks 5 and 6; type 2 has both options set
    // and shows neither block. Type 9 stands for an unknown type and gets the common blocks 7, 8
    // and 13.
    const Case cases[] = {
        {0, false, false, {2, 7, 8, 10, 13, 15}},
        {1, false, false, {3, 7, 8, 11, 13, 16}},
        {1, true, true, {3, 5, 6, 7, 8, 11, 13, 16}},
        {2, true, true, {1, 3, 7, 8, 9, 11, 13, 14, 16}},
        {3, false, false, {4, 7, 8, 12, 13, 17}},
        {9, false, false, {7, 8, 13}},
    };
    for (const Case& c : cases) {
        Domain::ExdatParms parms = parmsOf(c.type);
        parms.WithLineNames = c.lineNames;
        parms.WithPointNumbers = c.pointNumbers;
        std::string expected;
        // Blocks are numbered from 1 and the array from 0, hence the - 1. The texts are joined in
        // this order, so a block in the wrong place fails as well.
        for (const int block : c.blocks)
            expected += Domain::kExdatHelpTexts[static_cast<std::size_t>(block - 1)];
        EXPECT_EQ(TExternalDataFrame::descriptionText(parms), expected) << c.type;
    }
    // Two blocks word for word.
    EXPECT_EQ(Domain::kExdatHelpTexts[13],
              "  FSP example:\n  data:   1001,200,12345.6,34567.8\n          1001,,22345.6,44567.8\n  format: npxy\n"
              "  field delimiter: ,\n\n");
    EXPECT_EQ(Domain::kExdatHelpTexts[4], "USING LINE NAME:\nn = line name\n\n");
}

// Shared by the dialog tests. A new fixture is made for each test, so files of one test are not
// seen by the next.
class ExternalDataTest : public ::testing::Test {
protected:
    std::unique_ptr<TExternalDataForm> form(const Domain::ExdatParms& parms)
    {
        auto result = std::make_unique<TExternalDataForm>(nullptr, tmp.str(), parms, "Survey Polygon");
        return result;
    }
    // Puts the caret or a selection into an edit field and lets the frame know. Setting the
    // position in code is not enough: the frame updates its mark on the key release. A release
    // without a press does not move the caret any further, so the mark belongs to the position
    // given.
    static void caret(QLineEdit* edit, int position, int length = 0)
    {
        edit->setFocus();
        if (length > 0)
            edit->setSelection(position, length);
        else
            edit->setCursorPosition(position);
        QTest::keyRelease(edit, Qt::Key_Right);  // the caret moved
    }
    TestSupport::TempFolder tmp;
};

TEST_F(ExternalDataTest, ShowsAndReadsBackTheDescription)
{
    Domain::ExdatParms parms = parmsOf(2);
    // The text starts with a UTF-8 byte order mark. The literal is split because a hex escape
    // takes in all hex digits that follow, and \xBF would swallow the 1001.
    parms.DataFilePath = tmp.file("lines.txt", "\xEF\xBB\xBF" "1001,200,12345.6,34567.8\n");
    parms.Format = "npxy";
    parms.Delimited = true;
    // A tab cannot be seen in an edit field, so it is shown as ^t and has to come back as a real
    // tab.
    parms.Delimiter = "\t";
    parms.StartRecord = 1;
    parms.WithLineNames = true;
    auto dialog = form(parms);
    TExternalDataFrame* frame = dialog->frame();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Survey Polygon"));
    EXPECT_EQ(frame->Delimiter->text(), QStringLiteral("^t"));
    EXPECT_TRUE(frame->FormatTypeDelimited->isChecked());
    EXPECT_EQ(frame->DataPreview->toPlainText(), QStringLiteral("1001,200,12345.6,34567.8"));  // no mark
    Domain::ExdatParms back = frame->readParms();
    EXPECT_EQ(back.Delimiter, "\t");
    EXPECT_EQ(back.DataFilePath, parms.DataFilePath);
    EXPECT_TRUE(back.WithLineNames);
    EXPECT_EQ(back.Type, 2);
    // Shapefile rows of type 2: line name, first and last SP.
    EXPECT_FALSE(frame->DBFieldNameForLineName->isHidden());
    EXPECT_FALSE(frame->DBFieldNameForLSP->isHidden());
    EXPECT_TRUE(frame->DBFieldNameForSP->isHidden());

    frame->Delimiter->setText(QString());
    // A start record that is not a number reads as 0 and raises no error at this point.
    frame->StartRecord->setText(QStringLiteral(" x "));
    back = frame->readParms();
    EXPECT_EQ(back.StartRecord, 0);
    Domain::ExdatParms empty = parmsOf(1);
    // With no delimiter given, the form proposes a comma.
    empty.Delimiter.clear();
    auto other = form(empty);
    EXPECT_EQ(other->frame()->Delimiter->text(), QStringLiteral(","));
    // Type 1 shows the single SP row where type 2 has the line name with first and last SP.
    EXPECT_TRUE(other->frame()->DBFieldNameForLineName->isHidden());
    EXPECT_FALSE(other->frame()->DBFieldNameForSP->isHidden());
}

// At the form's first size the format rows sit right above the buttons and
// the data preview takes the room left.
TEST_F(ExternalDataTest, NoBlankBandAboveTheButtons)
{
    Domain::ExdatParms parms = parmsOf(2);
    parms.DataFilePath = tmp.file("lines.txt", "1001,200,12345.6,34567.8\n");
    parms.Format = "npxy";
    parms.Delimited = true;
    auto dialog = form(parms);
    dialog->show();
    // Sizes and positions are reliable after the window is shown and its layout events have run;
    // measured earlier, they would be meaningless.
    QCoreApplication::processEvents();
    TExternalDataFrame* frame = dialog->frame();
    const QWidget* last = frame->FormatDescriptionButton;
    // Both edges are taken in the dialog's coordinates, as the two widgets have different parents.
    // The gap between them may be 24 pixels at most.
    const int lastBottom = last->mapTo(dialog.get(), QPoint(0, last->height())).y();
    EXPECT_LE(dialog->OkButton->mapTo(dialog.get(), QPoint(0, 0)).y() - lastBottom, 24);
}

// A shapefile has no preview: its options sit right above the buttons, and
// a text file chosen next gets the room for its preview back.
TEST_F(ExternalDataTest, NoBlankBandAboveTheButtonsForAShapefile)
{
    // The extension .shp switches the form to the shapefile options.
    auto dialog = form(parmsOf(2, tmp.file("lines.shp")));
    dialog->show();
    QCoreApplication::processEvents();
    TExternalDataFrame* frame = dialog->frame();
    const QWidget* group = frame->ShapefileOptionsGroupBox;
    const int groupBottom = group->mapTo(dialog.get(), QPoint(0, group->height())).y();
    EXPECT_LE(dialog->OkButton->mapTo(dialog.get(), QPoint(0, 0)).y() - groupBottom, 24);
    // Kept from the shapefile state, so the check below shows that the window itself grows by more
    // than 200 pixels and the preview is not just squeezed in.
    const int shapefileHeight = dialog->height();
    frame->DataFile->setText(QString::fromStdString(tmp.file("lines.txt", "1001,200,12345.6,34567.8\n")));
    QCoreApplication::processEvents();
    EXPECT_GT(dialog->height(), shapefileHeight + 200);
    EXPECT_GE(frame->DataPreview->height(), 200);
}

TEST_F(ExternalDataTest, PreviewCapAndGraphicsFiles)
{
    std::string text;
    // 1200 rows are more than the preview takes. It has to stop after row 1000, with no carriage
    // return left at the end of the text.
    for (int i = 1; i <= 1200; ++i)
        text += std::to_string(i) + " 500000.0 6000000.0\r\n";
    const std::string big = tmp.file("big.txt", text);
    auto dialog = form(parmsOf(1, big));
    TExternalDataFrame* frame = dialog->frame();
    EXPECT_EQ(frame->DataPreview->document()->blockCount(), 1000);
    EXPECT_EQ(frame->DataPreview->document()->lastBlock().text(), QStringLiteral("1000 500000.0 6000000.0"));

    frame->DataFile->setText(QString::fromStdString(tmp.file("area.shp")));
    EXPECT_TRUE(frame->DataPreview->isHidden());
    EXPECT_TRUE(frame->FormatOptionsPanel->isHidden());
    EXPECT_FALSE(frame->ShapeFileOptionsPanel->isHidden());
    // The old text is removed and not just hidden, so it cannot reappear for another file.
    EXPECT_TRUE(frame->DataPreview->document()->isEmpty());
    // The upper-case extension has to be recognised too. A drawing has neither a preview nor
    // shapefile options.
    frame->DataFile->setText(QString::fromStdString(tmp.file("coast.DXF")));
    EXPECT_TRUE(frame->DataPreview->isHidden());
    EXPECT_TRUE(frame->ShapeFileOptionsPanel->isHidden());
    // The path before the suffix is a readable text file, but with " >entry.txt" behind it the
    // preview is shown and stays empty.
    frame->DataFile->setText(QString::fromStdString(big) + QStringLiteral(" >entry.txt"));
    EXPECT_FALSE(frame->DataPreview->isHidden());
    EXPECT_TRUE(frame->DataPreview->document()->isEmpty());
}

TEST_F(ExternalDataTest, MarksFixedWidthAndDelimitedFields)
{
    // The first record suits a fixed-width format, the others a delimited one, so one file serves
    // both halves of the test.
    std::string text = "1001 12345.6 34567.8\n";
    for (int i = 2; i <= 40; ++i)
        text += "10" + std::to_string(10 + i) + ",200,12345.6,34567.8:12\n";
    Domain::ExdatParms parms = parmsOf(2, tmp.file("data.txt", text));
    parms.Format = "nnnn xxxxxxx yyyyyyy";
    auto dialog = form(parms);
    TExternalDataFrame* frame = dialog->frame();
    // In a fixed-width format the caret position is the column in the record: position 2 marks the
    // single character at column 2.
    caret(frame->Format, 2);  // before the third letter
    EXPECT_EQ(frame->mark().line, 0);
    EXPECT_EQ(frame->mark().start, 2);
    EXPECT_EQ(frame->mark().length, 1);
    // A selection marks as many columns as it has letters: columns 5 to 7 of "1001 12345.6
    // 34567.8" are "123".
    caret(frame->Format, 5, 3);
    EXPECT_EQ(frame->mark().start, 5);
    EXPECT_EQ(frame->mark().length, 3);
    const QList<QTextEdit::ExtraSelection> marks = frame->DataPreview->extraSelections();
    ASSERT_EQ(marks.size(), 1);
    EXPECT_EQ(marks[0].cursor.selectedText(), QStringLiteral("123"));
    EXPECT_EQ(marks[0].format.background().color(), QColor(0, 0, 128));
    EXPECT_EQ(marks[0].format.foreground().color(), QColor(Qt::white));

    // Changing the file does not move the mark; the next caret move does.
    frame->Format->setText(QStringLiteral("npxy"));
    frame->FormatTypeDelimited->click();
    frame->StartRecord->setText(QStringLiteral("5"));
    EXPECT_EQ(frame->mark().line, 4);
    EXPECT_EQ(frame->DataPreview->topLine(), 4);
    caret(frame->Format, 2);  // before "x": the third field
    EXPECT_EQ(frame->mark().start, 9);
    EXPECT_EQ(frame->mark().length, 7);
    caret(frame->Format, 3);
    EXPECT_EQ(frame->mark().length, 10);  // "34567.8:12"
    // With the colon as a delimiter the fourth field ends before ":12", leaving "34567.8". The
    // mark follows the click at once, without a caret move.
    frame->ColonAsDelimiter->click();
    EXPECT_EQ(frame->mark().length, 7);

    frame->StartRecord->setText(QStringLiteral("x"));
    // A start record that cannot be read leaves no line to mark: the line becomes -1 and the
    // highlight goes away.
    EXPECT_EQ(frame->mark().line, -1);
    EXPECT_TRUE(frame->DataPreview->extraSelections().isEmpty());
}

TEST_F(ExternalDataTest, ValidationOnOkAndCancelWithoutChecks)
{
    Domain::ExdatParms parms = parmsOf(0, tmp.file("tide.txt", "2001 306 6 24 09.3 294.5\n"));
    // There is no x in this format, so OK has to refuse it.
    parms.Format = "yyyy ddd";
    auto dialog = form(parms);
    MessageRecorder messages;
    dialog->show();
    dialog->OkButton->click();
    // A failed check keeps the dialog open, so the input can be corrected.
    EXPECT_TRUE(dialog->isVisible());
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0],
              "Error|Format must contain data value <x>.\n\nSee format description for details.");
    dialog->CancelButton->click();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    // Still one message: Cancel closes with the same faulty format and does not check it.
    EXPECT_EQ(messages.messages.size(), 1u);

    // The same dialog is shown again, so the earlier rejection must not stick to its result.
    dialog->show();
    dialog->frame()->Format->setText(QStringLiteral("yyyy ddd h m ssss xxxxx"));
    dialog->OkButton->click();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(dialog->readParms().Format, "yyyy ddd h m ssss xxxxx");
}

TEST_F(ExternalDataTest, DescriptionWindowAndBrowse)
{
    auto dialog = form(parmsOf(3));
    dialog->show();
    TExternalDataFrame* frame = dialog->frame();
    TLogView* window = frame->descriptionWindow();
    ASSERT_NE(window, nullptr);
    // The window exists from the start but is hidden until its button is pressed.
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Format Description"));
    frame->FormatDescriptionButton->click();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->width(), 450);
    // It stands right beside the dialog. The frame width is used because it includes the window
    // borders.
    EXPECT_EQ(window->x(), dialog->x() + dialog->frameGeometry().width());
    EXPECT_TRUE(window->mainLog()->toPlainText().startsWith(QStringLiteral("The following fields are mandatory:")));
    window->close();  // only hides; the button pops up
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(frame->FormatDescriptionButton->isChecked());
    frame->FormatDescriptionButton->click();
    EXPECT_TRUE(window->isVisible());

    const std::string chosen = tmp.file("depths.xyz", "1 2 3\n");
    std::string folderSeen;
    // Runs in place of the modal loop of the file dialog: it picks the file and returns the result
    // code. The cast relies on the file dialog being the one dialog run while the guard lives.
    RunnerGuard guard([&](QDialog& d) {
        auto& files = static_cast<QFileDialog&>(d);
        folderSeen = Gui::dialogFolder(files);
        files.selectFile(QString::fromStdString(chosen));
        return int(QDialog::Accepted);
    });
    frame->BrowseButtonClick();
    // With no data file entered yet, the dialog starts in the folder given to the form.
    EXPECT_EQ(folderSeen, tmp.str());
    EXPECT_EQ(frame->DataFile->text().toStdString(), chosen);
    EXPECT_EQ(frame->DataPreview->toPlainText(), QStringLiteral("1 2 3"));
}

// A file chosen by typing its name and Enter: the completion list of the
// Open dialog closes with it and does not stay over the form, where it
// would take the next click.
TEST_F(ExternalDataTest, TypedFileNameLeavesNoCompletionListOpen)
{
    // Two names with a common beginning give the completion list more than one candidate while the
    // name is typed.
    tmp.file("perimeter_north.csv", "1,2\n");
    tmp.file("perimeter_south.csv", "1,2\n");
    auto dialog = form(parmsOf(1));
    dialog->show();
    bool listShown = false;
    // Starts as true, so leaving the runner early cannot pass for a closed list.
    bool listLeftOpen = true;
    RunnerGuard runner([&](QDialog& d) {
        // open() returns at once, unlike exec(), so the runner can go on to send keys to the
        // dialog.
        d.open();
        QTest::qWait(200);
        // This is the name field of Qt's own file dialog. If it or its completer is not found,
        // listShown stays false and the test fails below instead of passing unproven.
        auto* edit = d.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (edit == nullptr || edit->completer() == nullptr)
            return int(QDialog::Rejected);
        edit->setFocus();
        QTest::keyClicks(edit, "perimeter_north.csv");
        listShown = GuiTest::waitUntil([&] { return edit->completer()->popup()->isVisible(); }, 5000);
        // The folder's files reach the list as they are read.
        QTest::qWait(500);
        // An open popup takes the keyboard, so Enter goes to it as it would for a user, and to the
        // field if the list has closed.
        QTest::keyClick(QApplication::activePopupWidget() ? QApplication::activePopupWidget() : edit, Qt::Key_Return);
        GuiTest::waitUntil([&] { return !d.isVisible(); }, 5000);
        // Leaves time for a late list to open again after the dialog has closed, which is the case
        // this test is about.
        QTest::qWait(300);
        listLeftOpen = QApplication::activePopupWidget() != nullptr || edit->completer()->popup()->isVisible();
        return d.result();
    });
    dialog->frame()->BrowseButton->click();
    ASSERT_TRUE(listShown);
    EXPECT_FALSE(listLeftOpen);
    QCoreApplication::processEvents();
    // Enter has to take the full name as typed, not another candidate from the list.
    EXPECT_EQ(dialog->frame()->DataFile->text().toStdString(), tmp.path("perimeter_north.csv"));
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

}  // namespace
