/*
 * Drives the coordinate conversion window and its text report end to end, on a project file cut
 * from a reference EPSG database. The first fixture builds a data folder, opens the window on it
 * and lets the tests type into the grids, pick from the lists and click the buttons; results are
 * read back from cells, labels, button colours and the recorded messages. The second fixture
 * leaves out the window: it sets up a converter, parses rows, converts them and compares the
 * report's plain text by line and column. In both, the folder must be prepared before the project
 * file is made and opened, and tests are skipped when that preparation fails.
 */
#include "gui/crs/CoordConvertForm.h"

#include "geodesy/converter/CoordConverter.h"
#include "gui/common/LogView.h"
#include "gui/crs/CoordConvertReport.h"
#include "gui/crs/EPSGListMediators.h"
#include "reports/ReportWriter.h"
#include "reports/ReportWriterFactory.h"

#include "CrsTestSupport.h"
#include "DetailFormTestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStatusBar>
#include <QTableWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using DetailFormTest::MessageScript;
using DetailFormTest::pick;
using Gui::TCoordConvertForm;
using Domain::EPSG::EntityType;

constexpr EntityType kCRS = EntityType::CRS;

// A cell without an item and a cell with an empty text both give an empty string, so an isEmpty()
// check on the result covers either state.
QString cell(const QTableWidget* grid, int row, int column)
{
    const QTableWidgetItem* item = grid->item(row, column);
    return item != nullptr ? item->text() : QString();
}

// Works for cells with and without an item. Setting a changed text and putting in a new item both
// make the table emit its change signals, so the window can react as it does to a user's edit. The
// table owns the new item.
void type(QTableWidget* grid, int row, int column, const QString& text)
{
    if (QTableWidgetItem* item = grid->item(row, column))
        item->setText(text);
    else
        grid->setItem(row, column, new QTableWidgetItem(text));
}

// Turns an EPSG code into the list position that pick() needs, by asking the mediator for the code
// behind each entry. Gives -1 when the code is not listed.
int indexOfCode(QComboBox* combo, Gui::CRS_ColumnComboMediator& mediator, int code)
{
    for (int i = 0; i < combo->count(); ++i) {
        if (mediator.codeAt(i) == code)
            return i;
    }
    return -1;
}

// Lists the visible columns only, so one comparison checks both the heading texts and which
// columns are hidden for the chosen CRS. Every visible column needs a header item, as its text is
// read without a null check.
QStringList headings(const QTableWidget* grid)
{
    QStringList list;
    for (int c = 0; c < grid->columnCount(); ++c) {
        if (!grid->isColumnHidden(c))
            list << grid->horizontalHeaderItem(c)->text();
    }
    return list;
}

// Reads the colour from the button's palette. Red on a conversion button means that direction is
// pending: its input or its CRS has changed since the results were made.
QColor textColour(const QPushButton* button)
{
    return button->palette().color(QPalette::ButtonText);
}

// The project's geodetic parameter file (WGS 84, UTM 31N on WGS 84 and
// ED50, and ED50 to WGS 84 (1)) in a data folder with the reference
// database, and the window opened on it.
class CoordConvertFormTest : public testing::Test {
protected:
    // The entities decide which CRSs and operations the window can offer. The order matters: the
    // folder is prepared first, then the project file is written into it, then the window reads
    // that file. False means there is no reference database, which callers turn into a skip.
    bool open(std::initializer_list<std::pair<int, EntityType>> entities)
    {
        if (!data.prepare())
            return false;
        data.makeWorking(entities, "project.gpf");
        // The window has no parent, so nothing but the fixture deletes it; see TearDown().
        form = new TCoordConvertForm(nullptr, "North Sea 3D", data.folder.path("reports"),
                                     data.folder.path("project.gpf"), data.path());
        return true;
    }
    bool openProject()
    {
        return open({{4326, kCRS}, {32631, kCRS}, {23031, kCRS}, {1133, EntityType::CoordOp}});
    }
    // Runs before the members are destroyed, so the window goes while its data folder still
    // exists. The pointer turns null if the window is already gone, and deleting null does
    // nothing. Deferred deletions are then flushed, so that none is carried over into the next
    // test.
    void TearDown() override
    {
        delete form.data();
        DetailFormTest::flushDeletes();
    }
    // Goes through the list box, as a user would, so the window's own reaction to a new target CRS
    // is part of what is tested.
    void chooseCRS2(int code)
    {
        pick(form->CRS2, indexOfCode(form->CRS2, form->targetCRSMediator(), code));
    }

    CrsTest::DataFolder data;
    QPointer<TCoordConvertForm> form;
};

// A macro because GTEST_SKIP() returns from the function it stands in: inside a helper function it
// would leave only the helper, and the test would go on with a null window.
#define OPEN_PROJECT()                                                                                             \
    if (!openProject())                                                                                             \
    GTEST_SKIP() << "no reference EPSG database (the test test_home_setup builds it)"

TEST_F(CoordConvertFormTest, OpensOnTheDefaultPairWithItsColumns)
{
    // Stands before the window is opened, so that messages shown by the window's constructor are
    // recorded too.
    MessageScript messages;
    OPEN_PROJECT();
    EXPECT_FALSE(form->hasInitError());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Coordinate Conversions"));
    EXPECT_LE(form->width(), 927);
    EXPECT_EQ(form->sourceCRSMediator().selectedCode(), 4326);
    EXPECT_EQ(form->targetCRSMediator().selectedCode(), 23031);
    EXPECT_EQ(form->CRS1->count(), 4);
    // Both CRS lists offer the same kind of entry, but the grids differ: a geographic CRS shows
    // two columns, a projected one shows the angles and the grid coordinates, with the unit in the
    // heading.
    EXPECT_EQ(headings(form->Grid1), (QStringList{"Latitude", "Longitude"}));
    EXPECT_EQ(headings(form->Grid2), (QStringList{"Latitude", "Longitude", "Easting (m)", "Northing (m)"}));
    EXPECT_EQ(form->Grid1->rowCount(), 32);
    EXPECT_EQ(form->DegreeFormatOption->currentText(), QStringLiteral("[-]Decimal degrees"));
    EXPECT_TRUE(form->Metric->isChecked());
    EXPECT_EQ(form->StatusText->text(), QStringLiteral("Row 1"));
    // Cell indices count from 0 and the status text from 1, so row index 4 reads "Row 5".
    form->Grid1->setCurrentCell(4, 1);
    EXPECT_EQ(form->StatusText->text(), QStringLiteral("Row 5"));
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(CoordConvertFormTest, AFileThatCannotBeReadIsReportedWithItsPath)
{
    MessageScript messages;
    if (!data.prepare())
        GTEST_SKIP() << "no reference EPSG database";
    // The folder exists but this file is never written, so the reading of the project file is what
    // fails, not the preparation.
    const std::string path = data.folder.path("missing.gpf");
    form = new TCoordConvertForm(nullptr, "P", "", path, data.path());
    // A failed read does not throw: the window object exists, keeps the error state and has shown
    // one message.
    EXPECT_TRUE(form->hasInitError());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, "Error");
    EXPECT_EQ(messages.shown[0].text, "Unable to read EPSG at :\n\n" + path);
}

// cs2cs references as in the converter's tests.
TEST_F(CoordConvertFormTest, ConvertsBothWaysAndMarksThePendingDirection)
{
    MessageScript messages;
    OPEN_PROJECT();
    type(form->Grid1, 0, 0, "52");
    type(form->Grid1, 0, 1, "3");
    // Only input has been typed so far; the red text says that grid 2 does not yet match grid 1.
    EXPECT_EQ(textColour(form->Convert12Btn), QColor(Qt::red));
    form->Convert12Btn->click();
    // Longitude 3 is the central meridian of zone 31, where the easting is 500000 exactly. The
    // extra 93.276 m comes from the datum change from WGS 84 to ED50, so this value shows that the
    // transformation was applied.
    EXPECT_EQ(cell(form->Grid2, 0, 2), QStringLiteral("500093.276"));
    EXPECT_EQ(cell(form->Grid2, 0, 3), QStringLiteral("5761248.661"));
    // A conversion also rewrites its own input in the output format: the typed "52" comes back
    // with seven decimals.
    EXPECT_EQ(cell(form->Grid1, 0, 0), QStringLiteral("52.0000000"));
    EXPECT_NE(textColour(form->Convert12Btn), QColor(Qt::red));
    EXPECT_NE(textColour(form->Convert21Btn), QColor(Qt::red));

    // Choosing another CRS makes the shown results outdated although no cell was edited, so the
    // forward direction becomes pending again.
    chooseCRS2(32631);
    EXPECT_EQ(form->converter().targetCRSCode(), 32631);
    EXPECT_EQ(textColour(form->Convert12Btn), QColor(Qt::red));
    form->Convert12Btn->click();
    // WGS 84 on both sides: no datum change, and the point on the central meridian gets the plain
    // false easting.
    EXPECT_EQ(cell(form->Grid2, 0, 2), QStringLiteral("500000.000"));
    EXPECT_EQ(cell(form->Grid2, 0, 3), QStringLiteral("5761038.213"));

    // An easting edit leaves grid 1 out of date; converting back rewrites it.
    type(form->Grid2, 0, 2, "500000");
    // The northing is the one just computed for latitude 52, so converting back must return 52 and
    // 3 to the last shown decimal.
    type(form->Grid2, 0, 3, "5761038.213");
    EXPECT_EQ(textColour(form->Convert21Btn), QColor(Qt::red));
    form->Convert21Btn->click();
    EXPECT_EQ(cell(form->Grid1, 0, 0), QStringLiteral("52.0000000"));
    EXPECT_EQ(cell(form->Grid1, 0, 1), QStringLiteral("3.0000000"));
    EXPECT_FALSE(form->converter().lastForward());
    EXPECT_TRUE(messages.shown.empty());
}

// The window says which operation converts the pair; with the project's
// transformation set, that one (1311) converts instead of the first listed.
TEST_F(CoordConvertFormTest, ShowsAndUsesTheProjectsOperation)
{
    MessageScript messages;
    // Two operations for the same datum pair, so that there is a choice: 1133 is taken by default
    // and 1311 only through the project's setting below.
    if (!open({{4326, kCRS}, {32631, kCRS}, {23031, kCRS}, {1133, EntityType::CoordOp}, {1311, EntityType::CoordOp}}))
        GTEST_SKIP() << "no reference EPSG database (the test test_home_setup builds it)";
    form->show();
    EXPECT_EQ(form->OperationLabel->text(), QStringLiteral("Operation: 1133 ED50 to WGS 84 (1)"));
    Domain::ProjectOperation project;
    // The project's pair is 23031 and 32631 while the window still shows 4326 and 23031. The
    // operation is used all the same: both pairs lead between ED50 and WGS 84.
    project.primaryCRS = 23031;
    project.secondaryCRS = 32631;
    project.transformation = 1311;
    form->setProjectOperation(project);
    EXPECT_EQ(form->OperationLabel->text(),
              QStringLiteral("Operation: 1311 ED50 to WGS 84 (18) (the project's transformation)"));
    // Now both sides are on WGS 84. The project's transformation must not be applied here, and an
    // easting of 500000.000 shows that no shift was made.
    chooseCRS2(32631);
    type(form->Grid1, 0, 0, "52");
    type(form->Grid1, 0, 1, "3");
    form->Convert12Btn->click();
    EXPECT_EQ(cell(form->Grid2, 0, 2), QStringLiteral("500000.000"));
    EXPECT_EQ(form->OperationLabel->text(),
              QStringLiteral("Operation: none needed, both coordinate reference systems are on the same datum"));
    // ED50 to WGS 84 again: the project's choice was kept while no operation was needed and
    // returns without being set anew.
    pick(form->CRS1, indexOfCode(form->CRS1, form->sourceCRSMediator(), 23031));
    EXPECT_EQ(form->OperationLabel->text(),
              QStringLiteral("Operation: 1311 ED50 to WGS 84 (18) (the project's transformation)"));
    EXPECT_TRUE(messages.shown.empty());
}

// A cell that is no number leaves its row out, marked and listed; a point
// that cannot be converted stops the conversion with its error, the rows
// before it converted. Editing a marked cell takes its mark away.
TEST_F(CoordConvertFormTest, MarksTheCellsLeftOutAndStopsAtAPointThatFails)
{
    MessageScript messages;
    OPEN_PROJECT();
    chooseCRS2(32631);
    type(form->Grid1, 0, 0, "52");
    type(form->Grid1, 0, 1, "3");
    // Row index 2, which the message below names as row 3. Only the latitude is bad; the longitude
    // beside it is a proper number.
    type(form->Grid1, 2, 0, "abc");
    type(form->Grid1, 2, 1, "3");
    // A quarter turn from the zone's meridian the projection has no value.
    type(form->Grid1, 3, 0, "0");
    // Zone 31 has its meridian at 3 degrees, so 93 is 90 degrees away, and on the equator the
    // transverse Mercator easting goes to infinity there.
    type(form->Grid1, 3, 1, "93");
    type(form->Grid1, 4, 0, "53");
    type(form->Grid1, 4, 1, "3");
    // An old result in the row that will be left out. It must be cleared, or it would look like
    // the result of the unreadable input.
    type(form->Grid2, 2, 2, "stale");
    form->Convert12Btn->click();
    // Two messages in this order: first the error that stopped the run, then the list of rows left
    // out. The size is asserted first because the elements are read by index.
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[0].title, "Error");
    EXPECT_EQ(messages.shown[0].text,
              "Unable to perform coordinate conversion:\n\nUnable to compute coordinate transformation");
    EXPECT_EQ(messages.shown[1].title, "Warning");
    EXPECT_EQ(messages.shown[1].text, "These rows were not converted; their cells are marked:\n\n"
                                      "Coordinate Reference System 1, row 3, column Latitude: \"abc\" is not a number");
    EXPECT_EQ(cell(form->Grid2, 0, 2), QStringLiteral("500000.000"));
    EXPECT_TRUE(cell(form->Grid2, 2, 2).isEmpty());
    EXPECT_TRUE(cell(form->Grid2, 3, 2).isEmpty());
    // The point after the failing one is not reached.
    EXPECT_TRUE(cell(form->Grid2, 4, 3).isEmpty());
    // The unreadable text stays as typed for the user to correct, while the readable cells are
    // reformatted, even in the row left out and in the row whose point failed.
    EXPECT_EQ(cell(form->Grid1, 2, 0), QStringLiteral("abc"));
    EXPECT_EQ(cell(form->Grid1, 2, 1), QStringLiteral("3.0000000"));
    EXPECT_EQ(cell(form->Grid1, 3, 1), QStringLiteral("93.0000000"));
    // Only the unreadable cell carries a mark. The failing point in row index 3 has valid numbers
    // and is reported by the error alone.
    const std::vector<std::pair<int, int>> marked = {{2, 0}};
    for (int row = 0; row < 5; ++row)
        for (int column = 0; column < 2; ++column) {
            const bool expected = std::find(marked.begin(), marked.end(), std::pair{row, column}) != marked.end();
            EXPECT_EQ(form->isMarked(form->Grid1, row, column), expected) << row << "," << column;
        }
    EXPECT_EQ(form->Grid1->item(2, 0)->background().color(), TCoordConvertForm::problemColour());

    // An edit takes the mark away.
    type(form->Grid1, 2, 0, "");
    EXPECT_FALSE(form->isMarked(form->Grid1, 2, 0));
    EXPECT_EQ(textColour(form->Convert12Btn), QColor(Qt::red));
    // At latitude 54 the same longitude can be converted: the projection's limit needs
    // cos(latitude) times the sine of the longitude difference to reach 1, and cos(54) is about
    // 0.59. So this row gives a result in the second run.
    type(form->Grid1, 3, 0, "54");
    EXPECT_FALSE(form->isMarked(form->Grid1, 3, 0));
    // Drops the messages of the first run, so that the count below belongs to the second one.
    messages.shown.clear();
    form->Convert12Btn->click();
    // The emptied latitude leaves a longitude alone: marked where the
    // latitude is missing.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "These rows were not converted; their cells are marked:\n\n"
                                      "Coordinate Reference System 1, row 3: Latitude is missing");
    EXPECT_TRUE(form->isMarked(form->Grid1, 2, 0));
    EXPECT_FALSE(form->isMarked(form->Grid1, 3, 1));
    EXPECT_FALSE(cell(form->Grid2, 3, 2).isEmpty());
}

// A latitude beyond a pole or a longitude beyond the antimeridian is
// refused at its cell, in both formats and both directions, and not
// converted as the place it wraps to; the rows around it are converted.
TEST_F(CoordConvertFormTest, AnglesOutOfTheirRangeAreRefusedAtTheirCells)
{
    MessageScript messages;
    OPEN_PROJECT();
    chooseCRS2(32631);
    // One angle pair with the format it is written in. The problem text starts at the column, as
    // the part naming the CRS and the row is the same for all cases.
    struct Case {
        int degreeFormat;
        const char* latitude;
        const char* longitude;
        std::string problem;  // empty: converted
    };
    // The limits themselves are valid: longitude 180 is converted, while -182.44 is refused and
    // not taken as 177.56. In the DMSH cases the bytes C2 B0 are the degree sign in UTF-8.
    const std::vector<Case> cases{
        {0, "95", "3", "column Latitude: \"95\" is out of range: a latitude is from -90 to 90 degrees"},
        {0, "-90.5", "3", "column Latitude: \"-90.5\" is out of range: a latitude is from -90 to 90 degrees"},
        {0, "52", "-182.44", "column Longitude: \"-182.44\" is out of range: a longitude is from -180 to 180 degrees"},
        {0, "52", "180", ""},
        {0, "52.5", "3", ""},
        {1, "095\xC2\xB0 00' 00.000\"N", "003\xC2\xB0 00' 00.000\"E",
         "column Latitude: \"095\xC2\xB0 00' 00.000\"N\" is out of range: a latitude is from -90 to 90 degrees"},
        {1, "052\xC2\xB0 00' 00.000\"N", "181\xC2\xB0 00' 00.000\"W",
         "column Longitude: \"181\xC2\xB0 00' 00.000\"W\" is out of range: a longitude is from -180 to 180 degrees"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.latitude) + " " + c.longitude);
        // Sets the format directly and lets the window follow, instead of picking it from the
        // list, which would also read and rewrite the texts in the grids.
        form->converter().degreeFormat = c.degreeFormat;
        form->updateControls();
        // Removes the items with their texts and marks, so that a case cannot pass on what the
        // previous one left behind.
        for (QTableWidget* grid : {form->Grid1, form->Grid2})
            grid->clearContents();
        type(form->Grid1, 0, 0, c.latitude);
        type(form->Grid1, 0, 1, c.longitude);
        // A valid second row, written in the format of the case. It must be converted each time,
        // which shows that a refused row does not stop the run.
        type(form->Grid1, 1, 0, c.degreeFormat == 0 ? "53" : "053\xC2\xB0 00' 00.000\"N");
        type(form->Grid1, 1, 1, c.degreeFormat == 0 ? "3" : "003\xC2\xB0 00' 00.000\"E");
        messages.shown.clear();
        form->Convert12Btn->click();
        EXPECT_FALSE(cell(form->Grid2, 1, 2).isEmpty());
        if (c.problem.empty()) {
            EXPECT_TRUE(messages.shown.empty());
            EXPECT_FALSE(cell(form->Grid2, 0, 2).isEmpty());
            continue;
        }
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, "These rows were not converted; their cells are marked:\n\n"
                                          "Coordinate Reference System 1, row 1, " + c.problem);
        EXPECT_TRUE(cell(form->Grid2, 0, 2).isEmpty());
        // The expected column follows from the problem text: a text with "Latitude" means column
        // 0, anything else column 1.
        EXPECT_TRUE(form->isMarked(form->Grid1, 0, c.problem.find("Latitude") != std::string::npos ? 0 : 1));
    }

    // Backwards, into the geographic side.
    form->converter().degreeFormat = 0;
    form->updateControls();
    for (QTableWidget* grid : {form->Grid1, form->Grid2})
        grid->clearContents();
    chooseCRS2(4326);
    // The sides are now exchanged: projected ED50 in grid 1 and geographic WGS 84 in grid 2, so
    // the backward conversion reads angles from grid 2.
    pick(form->CRS1, indexOfCode(form->CRS1, form->sourceCRSMediator(), 23031));
    type(form->Grid2, 0, 0, "52");
    // A western longitude within the range, so the single message must list only the second row
    // with its latitude of -91.
    type(form->Grid2, 0, 1, "-177.56");
    type(form->Grid2, 1, 0, "-91");
    type(form->Grid2, 1, 1, "3");
    messages.shown.clear();
    form->Convert21Btn->click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              "These rows were not converted; their cells are marked:\n\n"
              "Coordinate Reference System 2, row 2, column Latitude: \"-91\" is out of range: a latitude is from -90 "
              "to 90 degrees");
    EXPECT_TRUE(cell(form->Grid1, 1, 2).isEmpty());
}

TEST_F(CoordConvertFormTest, RefusesConversionsThatCannotBeMade)
{
    MessageScript messages;
    OPEN_PROJECT();
    type(form->Grid1, 0, 0, "52");
    type(form->Grid1, 0, 1, "3");
    type(form->Grid1, 2, 0, "");
    // CRS 1 is 4326 from the start, so both sides now name the same CRS.
    chooseCRS2(4326);
    form->Convert12Btn->click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, "Information");
    EXPECT_EQ(messages.shown[0].text, "From and To coordinate systems are the same");
    // Still "52" and not "52.0000000": the refusal comes before any cell is reformatted.
    EXPECT_EQ(cell(form->Grid1, 0, 0), QStringLiteral("52"));
}

TEST_F(CoordConvertFormTest, WithOneCRSNothingIsConvertedOrReformatted)
{
    MessageScript messages;
    if (!open({{4326, kCRS}}))
        GTEST_SKIP() << "no reference EPSG database";
    // Code 0 stands for no selection: the only CRS went to side 1.
    EXPECT_EQ(form->targetCRSMediator().selectedCode(), 0);
    type(form->Grid1, 0, 0, "-33.5");
    // Both conversions and the format change need two CRSs. Each is refused with the same message
    // and must leave the text, the format list and the converter as they were, so the loop can run
    // them one after another on the same window.
    for (const auto& act : std::vector<std::function<void()>>{
             [&] { form->Convert12Btn->click(); }, [&] { form->Convert21Btn->click(); },
             [&] { pick(form->DegreeFormatOption, 1); }}) {
        messages.shown.clear();
        act();
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, "Please select both coordinate reference systems.");
        EXPECT_EQ(cell(form->Grid1, 0, 0), QStringLiteral("-33.5"));
        EXPECT_EQ(form->DegreeFormatOption->currentIndex(), 0);
        EXPECT_EQ(form->converter().degreeFormat, 0);
    }
}

TEST_F(CoordConvertFormTest, DegreeFormatRewritesBothGridsAndMasksTheirAngles)
{
    MessageScript messages;
    OPEN_PROJECT();
    type(form->Grid1, 0, 0, "-33.5");
    // 0.999999999 degrees is 59 minutes and 59.9999964 seconds, which becomes 60.000 at three
    // decimals. Without the carry the cell would read 010, 59 and 60.000.
    type(form->Grid1, 0, 1, "10.999999999");
    // A latitude without a longitude. The format change works cell by cell, so half a row is
    // rewritten too: 0.5074 degrees is 30.444 minutes, and 0.444 minutes is 26.640 seconds.
    type(form->Grid2, 1, 0, "51.5074");
    pick(form->DegreeFormatOption, 1);
    EXPECT_EQ(cell(form->Grid1, 0, 0), QString::fromUtf8("033\u00B0 30' 00.000\"S"));
    // Seconds rounding to 60 carry into the minutes and degrees.
    EXPECT_EQ(cell(form->Grid1, 0, 1), QString::fromUtf8("011\u00B0 00' 00.000\"E"));
    EXPECT_EQ(cell(form->Grid2, 1, 0), QString::fromUtf8("051\u00B0 30' 26.640\"N"));

    // Latitude and longitude cells are edited through the mask.
    form->show();
    form->Grid1->setCurrentCell(0, 0);
    form->Grid1->editItem(form->Grid1->item(0, 0));
    // The open editor is a child of the grid, found by its type.
    auto* editor = form->Grid1->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    // Qt may add a semicolon and the blank character to the mask it returns, so only the start is
    // compared.
    EXPECT_TRUE(editor->inputMask().startsWith(QString::fromUtf8("999\u00B0 99' 99.999\"A")));
    EXPECT_EQ(editor->text(), QString::fromUtf8("033\u00B0 30' 00.000\"S"));
    // Closes the editor without writing to the cell.
    QTest::keyClick(editor, Qt::Key_Escape);

    pick(form->DegreeFormatOption, 0);
    // The hemisphere letter turns back into a sign: S gives a negative latitude.
    EXPECT_EQ(cell(form->Grid1, 0, 0), QStringLiteral("-33.5000000"));
    EXPECT_EQ(cell(form->Grid1, 0, 1), QStringLiteral("11.0000000"));

    // A text the new format cannot come from stops the change.
    pick(form->DegreeFormatOption, 1);
    type(form->Grid2, 4, 1, "3 E");
    pick(form->DegreeFormatOption, 0);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Unable to change the degree format:\n\nCoordinate Reference System 2, row 5, "
                                      "column Longitude: \"3 E\" is not a DMSH text such as 002\u00B0 59' 55.109\"E");
    // After the refusal the list goes back to the format still in force. If the two differed, the
    // texts in the grids would be read in the wrong format.
    EXPECT_EQ(form->DegreeFormatOption->currentIndex(), 1);
    EXPECT_EQ(form->converter().degreeFormat, 1);
}

// At its default size, in either degree format and with the projected CRS
// on either side, every column shows whole without a sideways scroll.
TEST_F(CoordConvertFormTest, EveryColumnFitsTheDefaultWindow)
{
    MessageScript messages;
    OPEN_PROJECT();
    form->show();
    for (int format : {0, 1}) {
        pick(form->DegreeFormatOption, format);
        for (bool swapped : {false, true}) {
            // Names the format and the side in a failure, since the same check runs for four
            // combinations.
            SCOPED_TRACE(std::to_string(format) + (swapped ? " projected CRS 1" : " projected CRS 2"));
            const int code1 = swapped ? 23031 : 4326;
            const int code2 = swapped ? 4326 : 23031;
            pick(form->CRS1, indexOfCode(form->CRS1, form->sourceCRSMediator(), code1));
            chooseCRS2(code2);
            // Lets pending layout work finish, as the scroll bar's range is only up to date after
            // it.
            QCoreApplication::processEvents();
            // A maximum of 0 means there is nothing to scroll to, so all visible columns fit the
            // grid's width.
            for (QTableWidget* grid : {form->Grid1, form->Grid2})
                EXPECT_EQ(grid->horizontalScrollBar()->maximum(), 0) << grid->objectName().toStdString();
        }
    }
}

TEST_F(CoordConvertFormTest, MetricChangesTheHeadingsOnly)
{
    MessageScript messages;
    OPEN_PROJECT();
    type(form->Grid2, 0, 2, "500000.000");
    form->Metric->click();
    EXPECT_FALSE(form->converter().metric);
    EXPECT_EQ(headings(form->Grid2), (QStringList{"Latitude", "Longitude", "Easting", "Northing"}));
    // The number keeps its text: the switch takes the unit out of the headings and does not
    // recalculate.
    EXPECT_EQ(cell(form->Grid2, 0, 2), QStringLiteral("500000.000"));
}

TEST_F(CoordConvertFormTest, CopyAndPasteKeepCellsTogether)
{
    MessageScript messages;
    OPEN_PROJECT();
    QClipboard* clipboard = QGuiApplication::clipboard();
    pick(form->DegreeFormatOption, 1);
    type(form->Grid1, 0, 0, QString::fromUtf8("051\u00B0 30' 26.640\"N"));
    type(form->Grid1, 0, 1, QString::fromUtf8("000\u00B0 07' 40.080\"W"));
    // The longitude of this row stays empty, so the copy has to keep an empty field.
    type(form->Grid1, 1, 0, QString::fromUtf8("052\u00B0 00' 00.000\"N"));
    form->Grid1->setRangeSelected(QTableWidgetSelectionRange(0, 0, 1, 1), true);
    form->PopupMenuCopyClick(form->Grid1);
    // Tabs separate the columns and a line break ends each row, the last one included. The second
    // row keeps its tab before the empty field, without which a paste could not tell which column
    // is missing.
    EXPECT_EQ(clipboard->text(), QString::fromUtf8("051\u00B0 30' 26.640\"N\t000\u00B0 07' 40.080\"W\r\n"
                                                   "052\u00B0 00' 00.000\"N\t\r\n"));

    // DMSH texts with their blanks land in the same cells of the other grid.
    form->Grid2->setCurrentCell(3, 0);
    form->PopupMenuPasteClick(form->Grid2);
    EXPECT_EQ(cell(form->Grid2, 3, 0), cell(form->Grid1, 0, 0));
    EXPECT_EQ(cell(form->Grid2, 3, 1), cell(form->Grid1, 0, 1));
    EXPECT_EQ(cell(form->Grid2, 4, 0), cell(form->Grid1, 1, 0));
    EXPECT_EQ(cell(form->Grid2, 4, 1), QString());
    // Afterwards the filled block is the selection, from row 3 to row 4 and up to the second
    // column.
    const auto ranges = form->Grid2->selectedRanges();
    ASSERT_EQ(ranges.size(), 1);
    EXPECT_EQ(ranges[0].topRow(), 3);
    EXPECT_EQ(ranges[0].bottomRow(), 4);
    EXPECT_EQ(ranges[0].rightColumn(), 1);

    struct Case {
        const char* label;
        const char* text;
        QStringList row;  // the four cells of grid 2's row 10 afterwards
    };
    // Blanks separate fields only where the line has no tab; DMSH texts contain blanks themselves,
    // so a line with tabs is split at the tabs alone.
    const Case cases[] = {
        {"blanks without tab", "1 2 3\n", {"1", "2", "3", "x"}},
        {"an empty field between tabs", "1\t\t3\t4\r\n", {"1", "", "3", "4"}},
        {"fields beyond the last column", "1\t2\t3\t4\t5\t6", {"1", "2", "3", "4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Fills the row first, so that a cell the paste left alone ("x") differs from one it
        // emptied ("").
        for (int column = 0; column < 4; ++column)
            type(form->Grid2, 10, column, "x");
        clipboard->setText(QString::fromUtf8(c.text));
        form->Grid2->clearSelection();
        form->Grid2->setCurrentCell(10, 0);
        form->PopupMenuPasteClick(form->Grid2);
        QStringList row;
        for (int column = 0; column < 4; ++column)
            row << cell(form->Grid2, 10, column);
        EXPECT_EQ(row, c.row);
        // The line break at the end of a text does not count as another row, and the grid does not
        // grow while there is room.
        EXPECT_EQ(form->Grid2->rowCount(), 32);
    }
    // Grid 1 shows two columns: what lies beyond them is dropped.
    clipboard->setText("1\t2\t3\t4");
    form->Grid1->clearSelection();
    form->Grid1->setCurrentCell(10, 0);
    form->PopupMenuPasteClick(form->Grid1);
    EXPECT_EQ(cell(form->Grid1, 10, 1), QStringLiteral("2"));
    // Column index 2 is hidden in grid 1. A value put there would be invisible to the user, so it
    // must stay empty.
    EXPECT_EQ(cell(form->Grid1, 10, 2), QString());
}

TEST_F(CoordConvertFormTest, FortyPastedLinesGrowBothGridsWhichScrollTogether)
{
    MessageScript messages;
    OPEN_PROJECT();
    QString text;
    // Eight lines more than the 32 rows the grids start with. The last latitude is 50 + 39 * 0.1 =
    // 53.9, and arg() writes it in short form without rounding digits.
    for (int i = 0; i < 40; ++i)
        text += QStringLiteral("%1\t3\r\n").arg(50 + i * 0.1);
    QGuiApplication::clipboard()->setText(text);
    form->Grid1->setCurrentCell(0, 0);
    // Ctrl+V on the grid pastes.
    QTest::keyClick(form->Grid1, Qt::Key_V, Qt::ControlModifier);
    // Both grids must grow, although the text went into grid 1 only: a row in one grid holds the
    // result of the same row in the other.
    EXPECT_EQ(form->Grid1->rowCount(), 40);
    EXPECT_EQ(form->Grid2->rowCount(), 40);
    EXPECT_EQ(cell(form->Grid1, 39, 0), QStringLiteral("53.9"));
    form->Convert12Btn->click();
    EXPECT_EQ(cell(form->Grid1, 39, 0), QStringLiteral("53.9000000"));
    EXPECT_FALSE(cell(form->Grid2, 39, 2).isEmpty());

    form->show();
    // The scroll bars have a usable range only once the window is shown and laid out.
    QApplication::processEvents();
    form->Grid2->verticalScrollBar()->setValue(form->Grid2->verticalScrollBar()->maximum());
    EXPECT_GT(form->Grid1->verticalScrollBar()->value(), 0);
    // The row at the top edge is the same in both, so input and result stay side by side while
    // scrolling.
    EXPECT_EQ(form->Grid1->rowAt(0), form->Grid2->rowAt(0));
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(CoordConvertFormTest, AHeadingClickSelectsItsColumn)
{
    MessageScript messages;
    OPEN_PROJECT();
    form->show();
    QApplication::processEvents();
    QHeaderView* header = form->Grid1->horizontalHeader();
    // A point five pixels inside the second column's heading, in the coordinates of the header's
    // viewport, which is the widget that receives the click.
    const QPoint at(header->sectionViewportPosition(1) + 5, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    const auto ranges = form->Grid1->selectedRanges();
    ASSERT_EQ(ranges.size(), 1);
    EXPECT_EQ(ranges[0].leftColumn(), 1);
    EXPECT_EQ(ranges[0].rightColumn(), 1);
    EXPECT_EQ(ranges[0].topRow(), 0);
    EXPECT_EQ(ranges[0].bottomRow(), form->Grid1->rowCount() - 1);
    // Copying it gives the whole column.
    type(form->Grid1, 31, 1, "3");
    form->PopupMenuCopyClick(form->Grid1);
    EXPECT_EQ(QGuiApplication::clipboard()->text().count(QStringLiteral("\r\n")), 32);
    EXPECT_TRUE(QGuiApplication::clipboard()->text().endsWith(QStringLiteral("3\r\n")));
}

TEST_F(CoordConvertFormTest, TheReportOpensOnlyAfterAConversion)
{
    MessageScript messages;
    OPEN_PROJECT();
    // Nothing has been converted yet: no view is returned, and none is left behind as a child of
    // the window either.
    form->MainMenuFileReport->trigger();
    EXPECT_EQ(form->reportView(), nullptr);
    EXPECT_TRUE(form->findChildren<TLogView*>().isEmpty());

    type(form->Grid1, 0, 0, "52");
    type(form->Grid1, 0, 1, "3");
    form->Convert12Btn->click();
    form->MainMenuFileReport->trigger();
    TLogView* view = form->reportView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->windowTitle(), QStringLiteral("Coordinate Conversion"));
    EXPECT_EQ(view->size(), QSize(900, 700));
    EXPECT_TRUE(view->isVisible());
    const QString text = view->mainLog()->toPlainText();
    EXPECT_TRUE(text.contains(QStringLiteral("Project: North Sea 3D"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("500093.276"))) << text.toStdString();
    // The fixed-width lines, laid out for the style's narrow font, fit the
    // window whole: the TO column is not cut at its right.
    QCoreApplication::processEvents();
    QTextDocument* document = view->mainLog()->document();
    // The ideal width is what the longest line needs without wrapping.
    EXPECT_LE(document->idealWidth(), view->mainLog()->viewport()->width());
    // A saved report still names the style's font.
    const QTextBlock axis = document->find(QStringLiteral("Semi-major axis:")).block();
    ASSERT_TRUE(axis.isValid());
    EXPECT_EQ(axis.begin().fragment().charFormat().fontFamilies().toStringList().value(0), "Consolas");
    view->close();
}

// The report on its own, written into a text document.
class CoordConvertReportTest : public testing::Test {
protected:
    // Also false when the converter could not read the project file, so a test starts only with a
    // usable converter.
    bool open(std::initializer_list<std::pair<int, EntityType>> entities)
    {
        if (!data.prepare())
            return false;
        data.makeWorking(entities, "project.gpf");
        converter = std::make_unique<Domain::CoordConverter>(data.folder.path("project.gpf"), data.path());
        return !converter->initError();
    }

    // The report's lines, or none when it was refused.
    QStringList report(bool* written = nullptr)
    {
        // Declared before the writer, which works on it, so the writer is destroyed first. The
        // plain text has one line per block, which makes columns countable.
        QTextDocument document;
        auto writer = App::createRTFReportWriter(&document, "");
        const bool ok = Gui::writeReport(*converter, *writer, "North Sea 3D");
        if (written != nullptr)
            *written = ok;
        return document.toPlainText().split(QLatin1Char('\n'));
    }

    // Each row holds latitude, longitude, easting and northing in this order. The direction
    // decides which side the rows are read for. A failed assertion here leaves only this helper;
    // the test is marked as failed but goes on.
    void convert(int source, int target, std::vector<Domain::CoordStr> rows, bool forward = true)
    {
        converter->setSourceCRS(source);
        converter->setTargetCRS(target);
        std::string error;
        ASSERT_TRUE(forward ? converter->parseSourceCoordinates(rows, error)
                            : converter->parseTargetCoordinates(rows, error))
            << error;
        ASSERT_TRUE(forward ? converter->convertForward(error) : converter->convertBackward(error)) << error;
    }

    CrsTest::DataFolder data;
    std::unique_ptr<Domain::CoordConverter> converter;
};

#define OPEN_REPORT_PROJECT()                                                                                      \
    if (!open({{4326, kCRS}, {32631, kCRS}, {23031, kCRS}, {1133, EntityType::CoordOp}}))                          \
    GTEST_SKIP() << "no reference EPSG database (the test test_home_setup builds it)"

// The first line that starts with the text; -1 when none does.
int firstStarting(const QStringList& lines, const QString& text)
{
    for (int i = 0; i < lines.size(); ++i) {
        if (lines[i].startsWith(text))
            return i;
    }
    return -1;
}

// Counts characters and not UTF-8 bytes, so a degree sign takes one column. A text longer than the
// width is returned uncut; without the lower limit of 0 the negative count would become a huge
// size.
std::string pad(const std::string& text, int width)
{
    return text + std::string(static_cast<std::size_t>(std::max<int>(0, width - static_cast<int>(QString::fromStdString(text).size()))), ' ');
}

TEST_F(CoordConvertReportTest, GeographicToProjected)
{
    OPEN_REPORT_PROJECT();
    // Starts as true, so the false below must come from the refused report: without a conversion
    // there is nothing to write.
    bool written = true;
    report(&written);
    EXPECT_FALSE(written);

    // The second row is incomplete and gives no line: numbers count lines.
    convert(4326, 23031, {{"52", "3", "", ""}, {"52", "", "", ""}, {"53", "4", "", ""}});
    const QStringList lines = report(&written);
    ASSERT_TRUE(written);
    // The block is laid out in columns of 35, 30 and 30 characters, padded to full width. Trailing
    // blanks are therefore part of the comparison.
    const std::vector<std::string> expected = {
        "",  // heading, checked below
        "",  // date
        "",
        "Project: North Sea 3D",
        std::string(88, '_'),
        "",
        pad("", 35) + pad("FROM", 30) + pad("TO", 30),
        "",
        // Both CRSs by code and name.
        pad("Coordinate reference system:", 35) + pad("4326 WGS 84", 30) + pad("23031 ED50 / UTM zone 31N", 30),
        // A name too long for its column goes on below it, never into TO.
        pad("Datum:", 35) + pad("World Geodetic System 1984", 30) + pad("European Datum 1950", 30),
        pad("", 35) + pad("ensemble", 30) + pad("", 30),
        pad("Ellipsoid:", 35) + pad("WGS 84", 30) + pad("International 1924", 30),
        pad("Semi-major axis:", 35) + pad("6378137.000000", 30) + pad("6378388.000000", 30),
        pad("Inv. flattening:", 35) + pad("298.257223563", 30) + pad("297.000000000", 30),
        "",
        // The transformation the conversion ran.
        pad("Transformation:", 35) + "EPSG 1133 ED50 to WGS 84 (1)",
        "",
        pad("Projection:", 35) + pad("", 30) + pad("UTM zone 31N", 30),
    };
    ASSERT_GT(lines.size(), static_cast<int>(expected.size()));
    // Starts after the heading and the date, which contain changing parts and are checked by
    // pattern below.
    for (std::size_t i = 2; i < expected.size(); ++i)
        EXPECT_EQ(lines[static_cast<int>(i)].toStdString(), expected[i]) << "line " << i;
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("ZELK - Marvolen version ")));
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral("Coordinate Conversion")));
    // 24 is the length of the fixed start of the heading, so the title has a fixed place in the
    // line.
    EXPECT_EQ(lines[0].indexOf(QStringLiteral("Coordinate Conversion")), 24 + 107);
    // English names whatever the locale.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^(Monday|Tuesday|Wednesday|Thursday|Friday|Saturday|Sunday) "
                                                  "\\d\\d [A-Z][a-z]+ \\d{4} - \\d\\d:\\d\\d(am|pm)$"))
                    .match(lines[1])
                    .hasMatch())
        << lines[1].toStdString();

    const int parameters = firstStarting(lines, QStringLiteral("Latitude of natural origin"));
    // The first 65 characters are the label and the FROM column (35 + 30). Only the name may stand
    // there, because the geographic source has no projection parameters.
    ASSERT_GT(parameters, 0);
    // Its value in the TO column.
    EXPECT_EQ(lines[parameters].left(65).trimmed(), QStringLiteral("Latitude of natural origin"));
    EXPECT_FALSE(lines[parameters].mid(65).trimmed().isEmpty());
    const int metres = firstStarting(lines, QStringLiteral("Conversion to metres:"));
    ASSERT_GT(metres, 0);
    EXPECT_EQ(lines[metres].toStdString(), pad("Conversion to metres:", 65) + pad("1.000000", 30));

    // The same two words also head the block of CRS data further up; the last match is the one
    // above the coordinates.
    const int head = lines.lastIndexOf(QRegularExpression(QStringLiteral("^ +FROM +TO *$")));
    ASSERT_GT(head, 0);
    // Four characters for the line number, then 20 for each coordinate: two for the geographic
    // FROM side and four for the projected TO side.
    EXPECT_EQ(lines[head].toStdString(), pad("", 4) + pad("FROM", 40) + pad("TO", 80));
    EXPECT_EQ(lines[head + 1].toStdString(), pad("", 4) + pad("Latitude", 20) + pad("Longitude", 20) +
                                                 pad("Latitude", 20) + pad("Longitude", 20) + pad("Easting (m)", 20) +
                                                 pad("Northing (m)", 20));
    // cs2cs +proj=longlat +datum=WGS84 +to +proj=longlat +ellps=intl
    //   +towgs84=-87,-98,-121 gives 52.000815266, 3.001358663.
    EXPECT_EQ(lines[head + 2].toStdString(), pad("  1 ", 4) + pad("52.0000000", 20) + pad("3.0000000", 20) +
                                                 pad("52.0008153", 20) + pad("3.0013587", 20) +
                                                 pad("500093.276", 20) + pad("5761248.661", 20));
    // The third input row with number 2, as the incomplete one was dropped. The size check then
    // shows that nothing follows: the two heads and two lines of coordinates end the report.
    EXPECT_TRUE(lines[head + 3].startsWith(QStringLiteral("  2 53.0000000")));
    EXPECT_EQ(lines.size(), head + 4);
}

TEST_F(CoordConvertReportTest, LayoutFollowsTheProjectedSides)
{
    OPEN_REPORT_PROJECT();
    struct Case {
        const char* label;
        int source;
        int target;
        bool forward;
        bool metric;
        std::vector<Domain::CoordStr> rows;
        const char* fromHead;  // what the FROM column starts with
        int fromWidth;
        bool projectionBlock;
    };
    // A projected side takes 80 characters when it is FROM. With both sides projected, TO is kept
    // to 40 and shows no eastings, which is why the grid heads are counted once and not twice.
    const Case cases[] = {
        {"geographic to geographic", 4326, 4230, true, true, {{"52", "3", "", ""}}, "WGS 84", 40, false},
        {"both projected, TO keeps 40", 32631, 23031, true, true, {{"", "", "500000", "5761000"}}, "WGS 84 / UTM", 80,
         true},
        {"backward: side 2 is FROM", 4326, 23031, false, false, {{"", "", "500000", "5761000"}}, "", 80, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        converter->metric = c.metric;
        convert(c.source, c.target, c.rows, c.forward);
        const QStringList lines = report();
        EXPECT_EQ(firstStarting(lines, QStringLiteral("Projection:")) > 0, c.projectionBlock);
        // The line about metres needs both a projection and the metric setting; the backward case
        // has the setting off and must not show it.
        EXPECT_EQ(firstStarting(lines, QStringLiteral("Conversion to metres:")) > 0,
                  c.projectionBlock && c.metric);
        const int head = lines.lastIndexOf(QRegularExpression(QStringLiteral("^ +FROM +TO *$")));
        ASSERT_GT(head, 0);
        // TO starts after the line number and the whole FROM side: at 44 for a geographic side and
        // at 84 for a projected one.
        EXPECT_EQ(lines[head].indexOf(QStringLiteral("TO")), 4 + c.fromWidth);
        const QString gridHead = c.metric ? QStringLiteral("Easting (m)") : QStringLiteral("Easting");
        // Only a side with 80 characters shows its grid heads.
        EXPECT_EQ(lines[head + 1].count(gridHead), c.projectionBlock ? 1 : 0);
        ASSERT_EQ(lines.size(), head + 3);
        EXPECT_TRUE(lines[head + 2].startsWith(QStringLiteral("  1 ")));
    }
    // Backward: the FROM datum is side 2's.
    const QStringList lines = report();
    const int datum = firstStarting(lines, QStringLiteral("Datum:"));
    EXPECT_EQ(lines[datum].mid(35, 30).trimmed(), QStringLiteral("European Datum 1950"));
}

}  // namespace
