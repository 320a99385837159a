/*
 * Drives the CRS selection frame through its own widgets and checks what it then shows, returns
 * and reports. A typical test builds a frame on the fixture's data folder, loads a selection with
 * setParms, clicks EditButton to start editing and clicks the same button again to save. Results
 * are read from the lines, from getParms or buildEPSGParms, and from the observer that records the
 * frame's reports. Database kinds are numbers throughout: 0 is the reference database, 1 the user
 * database and 2 the working database of the project. The fixture's tests need the reference EPSG
 * database and are skipped without it.
 */
#include "gui/crs/MultiCRSSelectionFrame.h"

#include "CrsTestSupport.h"
#include "db/SQLite.h"
#include "epsgdb/CoordOp_EPSG_DAO.h"
#include "epsg/model/CoordOp.h"
#include "foundation/LogStream.h"
#include "foundation/Logger.h"
#include "geodesy/conversion/CustomConcatenatedOperation.h"
#include "geodesy/moduledata/EPSG_ModuleData.h"
#include "geodesy/moduledata/MultiCRSSelectionEPSGParms.h"
#include "gui/common/GuiTestSupport.h"
#include "gui/crs/CRSInspectorForm.h"
#include "gui/crs/CRSManagerForm.h"
#include "gui/crs/DBChoiceGroup.h"
#include "epsgdb/EPSGDataPaths.h"
#include "gui/crs/EPSGListMediators.h"
#include "gui/crs/EPSG_EntitySelectionFrame.h"
#include "gui/crs/EntitySearchDialog.h"
#include "gui/crs/MultiCRSSelectionFrameObserver.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <vector>

namespace {

using CrsTest::EntityType;
using Gui::MultiCRSSelectionFrameParms;
using Gui::TMultiCRSSelectionFrame;

// Keeps the flag of each report in order, so a test can check the number and the kind of reports
// at once: a keystroke in a short name adds false, a Save that succeeds adds true.
struct Observer : Gui::MultiCRSSelectionFrameObserver {
    void crsSelectionChanged(bool saved) override { calls.push_back(saved); }
    std::vector<bool> calls;
};

// With this configuration the first line is labelled "Primary CRS:" instead of the default "Input
// CRS:", and the output CRS is optional. It comes by value, so a test can change one field before
// it makes the frame.
Gui::MultiCRSSelectionGuiConfig projectSetupConfig()
{
    return Gui::MultiCRSSelectionGuiConfig::forProjectSetup();
}

// Tests that fill in only some fields rest on these defaults. A selection with nothing but
// inputCRSCode = 23031 is looked up in the working database and has its output CRS in use.
TEST(MultiCRSSelectionParmsTest, Defaults)
{
    const Gui::MultiCRSSelectionGuiConfig config;
    EXPECT_EQ(config.inputCRSCaption, "Input CRS:");
    EXPECT_EQ(config.outputCRSCaption, "Output CRS:");
    EXPECT_FALSE(config.editable || config.showShortNames || config.outputCRSOptional ||
                 config.importOnSave || config.alwaysShowTransformation);
    const MultiCRSSelectionFrameParms parms;
    EXPECT_TRUE(parms.useOutputCRS);
    // Code 0 means that nothing is chosen, so a sum of 0 stands for five lines without a choice.
    EXPECT_EQ(parms.inputCRSCode + parms.outputCRSCode + parms.transformationCode +
                  parms.inputWGS84OpCode + parms.outputWGS84OpCode,
              0);
    // Kind 2 is the working database: a code stored without a kind belongs to the project's own
    // file.
    for (const int kind : {parms.inputCRSDBKind, parms.outputCRSDBKind, parms.transformationDBKind,
                           parms.inputWGS84OpDBKind, parms.outputWGS84OpDBKind})
        EXPECT_EQ(kind, 2);
}

// Builds a selection with all five kinds at 0, so each code is looked up in the reference
// database; t = 0 leaves the transformation unchosen. The short names are fixed at "P" and "S" so
// that typed text can be told from loaded text: typing AB after "P" gives "PAB". A test that needs
// another source overwrites single fields afterwards.
MultiCRSSelectionFrameParms fromReference(int in, int out, int t = 0)
{
    MultiCRSSelectionFrameParms parms;
    parms.inputCRSCode = in;
    parms.inputCRSDBKind = 0;
    parms.outputCRSCode = out;
    parms.outputCRSDBKind = 0;
    parms.transformationCode = t;
    parms.transformationDBKind = 0;
    parms.inputWGS84OpDBKind = 0;
    parms.outputWGS84OpDBKind = 0;
    parms.inputCRSId = "P";
    parms.outputCRSId = "S";
    return parms;
}

// Holds what a frame points to: the data folder, the working database, the host widget and the
// observer. Frames are locals of the tests and not members, so they are gone before these members
// are destroyed.
class MultiCRSFrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!data.prepare())
            GTEST_SKIP() << "no reference EPSG database (the test test_home_setup builds it)";
        // The returned database is not kept. The frame is given only the folder's path and opens
        // the user database, here without entities, by itself.
        data.makeUser({});
        // With CRSs of its own the working database counts as one that offers a choice, so lines
        // without a code start on it and not on the reference database. 4326 also serves as the
        // WGS 84 of the project on the WGS 84 route.
        working = data.makeWorking({{4326, EntityType::CRS}, {23031, EntityType::CRS}});
        host.resize(900, 700);
    }

    // The frame gets no logger and no working database here; the latter comes with setParms. The
    // unique_ptr lets a test destroy the frame before the host that it is built on, or in the
    // middle of the test.
    std::unique_ptr<TMultiCRSSelectionFrame> makeFrame(
        const Gui::MultiCRSSelectionGuiConfig& config = projectSetupConfig())
    {
        return std::make_unique<TMultiCRSSelectionFrame>(&host, &host, config, data.path(),
                                                         nullptr, &observer);
    }

    // Tells whether the widget would be visible if the host were shown, so a test can check
    // visibility without opening a window. isVisible would be false for every widget of a host
    // that is not shown.
    bool shows(QWidget* w) const { return w->isVisibleTo(&host); }

    // Collects the source and target codes of all the listed operations in one set, which drops
    // both direction and repetition: 4230 to 4326 and 4326 to 4230 together give {4230, 4326}.
    // Comparing with that set therefore also proves that no listed operation touches a third CRS.
    // The rows must come from the line's present database, as the looked-up operation is used
    // without a null check.
    static std::set<int> endsOfListedOperations(Gui::TEPSG_EntitySelectionFrame* line)
    {
        std::set<int> ends;
        for (const auto& row : line->listMediator().items()) {
            const auto* op = line->database()->coordOpDAO().getByCode(row.code);
            ends.insert(op->sourceCRSCode);
            ends.insert(op->targetCRSCode);
        }
        return ends;
    }

    // Declared first and so destroyed last: the folder outlives the working database opened in it.
    CrsTest::DataFolder data;
    // Owned through a pointer so that a test can close the project with reset() while a frame
    // still has it selected.
    std::unique_ptr<Domain::EPSG::EPSG_DB> working;
    QWidget host;
    Observer observer;
};

TEST_F(MultiCRSFrameTest, StartsReadOnlyAndEditsOnEdit)
{
    auto frame = makeFrame();
    EXPECT_TRUE(frame->isNotEditing());
    EXPECT_TRUE(shows(frame->EditButton));
    EXPECT_FALSE(shows(frame->CancelButton));
    EXPECT_TRUE(frame->inputCRSLine->isReadOnly());
    EXPECT_FALSE(shows(frame->CRSDBImagePanel));
    EXPECT_EQ(frame->inputCRSLine->EntityLabel->text(), "Primary CRS:");
    EXPECT_TRUE(frame->outputCRSLine->isOptional());
    EXPECT_TRUE(frame->CRSManagerButton->isEnabled());

    frame->EditButton->click();
    EXPECT_FALSE(frame->isNotEditing());
    EXPECT_EQ(frame->EditButton->text(), "Save");
    EXPECT_TRUE(shows(frame->CancelButton));
    EXPECT_FALSE(frame->inputCRSLine->isReadOnly());
    EXPECT_TRUE(shows(frame->CRSDBImagePanel));
    // Starting to edit changes nothing in the selection, so it is not reported.
    EXPECT_TRUE(observer.calls.empty());
}

// A null working database makes setParms drop the codes, even those of kind 0. After the line is
// switched to the reference database its list holds more than 1000 CRSs, yet the code is still 0.
TEST_F(MultiCRSFrameTest, WithoutWorkingDatabaseNoStoredCodeIsSelected)
{
    auto frame = makeFrame();
    frame->setParms(fromReference(23031, 23032), nullptr);
    // The lines start on the (empty) user database.
    EXPECT_EQ(frame->inputCRSLine->databaseKind(), 1);
    // Item 2 is the working database, which cannot be chosen while there is none.
    EXPECT_FALSE(frame->inputCRSLine->EntityDB->isItemEnabled(2));
    frame->inputCRSLine->selectDatabaseKind(0);
    EXPECT_GT(frame->inputCRSLine->listMediator().itemCount(), 1000);
    EXPECT_EQ(frame->inputCRSLine->code(), 0);
    EXPECT_EQ(frame->workingDB(), nullptr);
}

// 23031 and 23032 both stand on ED50 (4230), so neither the identical pair nor the pair with a
// shared base requires a transformation. The frame then offers the route through WGS 84 as an
// option in place of the transformation group.
TEST_F(MultiCRSFrameTest, IdenticalAndSharedBaseCRSsOfferTheWGS84Route)
{
    auto frame = makeFrame();
    for (const int out : {23031, 23032}) {
        frame->setParms(fromReference(23031, out), working.get());
        EXPECT_EQ(frame->inputCRSLine->code(), 23031);
        EXPECT_EQ(frame->outputCRSLine->code(), out);
        EXPECT_FALSE(frame->transformationRequired());
        EXPECT_TRUE(frame->wgs84RouteAvailable());
        EXPECT_FALSE(shows(frame->TransformationGroupBox)) << out;
        EXPECT_TRUE(shows(frame->ApplyWGS84Transformation)) << out;
    }
    // Checking the box lists, on each WGS 84 line, the operations between
    // ED50 and WGS 84 in either direction.
    frame->EditButton->click();
    frame->ApplyWGS84Transformation->click();
    EXPECT_TRUE(shows(frame->TransformationGroupBox));
    EXPECT_FALSE(shows(frame->TransformationSelectionPanel));
    EXPECT_TRUE(shows(frame->TransformationWGS84InputSelectionPanel));
    EXPECT_TRUE(shows(frame->TransformationWGS84OutputSelectionPanel));
    // The frame still holds the pair of the last round, 23031 and 23032. Both have the base 4230,
    // so the two lines list operations between the same two ends.
    for (auto* line : {frame->inputWGS84Line, frame->outputWGS84Line}) {
        EXPECT_GT(line->listMediator().itemCount(), 5);
        EXPECT_EQ(endsOfListedOperations(line), (std::set<int>{4230, 4326}));
    }
    // One operation can serve both lines, as each lists the operations in either direction and
    // both bases are ED50.
    frame->inputWGS84Line->setCode(1133);
    frame->outputWGS84Line->setCode(1133);
    Domain::MultiCRSSelectionEPSGParms parms;
    std::string error;
    ASSERT_TRUE(frame->buildEPSGParms(parms, error)) << error;
    // One operation belongs to the way from the input CRS to WGS 84, the other to the way from
    // there to the output CRS.
    EXPECT_EQ(parms.operations.size(), 2u);
    EXPECT_TRUE(parms.applyWGS84Transformation);
    EXPECT_EQ(parms.inputWGS84CRS->code, 4326) << "WGS 84 of the working database";
}

// 23031 stands on 4230 and 32631 on 4326. With different bases a transformation is required, so
// its group is shown and the box for the WGS 84 route is hidden.
TEST_F(MultiCRSFrameTest, DifferentBasesShowTheMatchingOrEveryTransformation)
{
    auto frame = makeFrame();
    frame->setParms(fromReference(23031, 32631, 1133), working.get());
    EXPECT_TRUE(frame->transformationRequired());
    EXPECT_TRUE(shows(frame->TransformationGroupBox));
    EXPECT_TRUE(shows(frame->TransformationSelectionPanel));
    EXPECT_FALSE(shows(frame->ApplyWGS84Transformation));
    EXPECT_FALSE(shows(frame->TransformationWGS84InputSelectionPanel));
    EXPECT_EQ(frame->transformationLine->code(), 1133);
    EXPECT_TRUE(frame->transformationLine->isReadOnly());
    EXPECT_EQ(endsOfListedOperations(frame->transformationLine), (std::set<int>{4230, 4326}));
    // Kept as the yardstick for the two list choices: Show All has to give more than ten times as
    // many rows, and Show Matching has to come back to exactly this count.
    const int matching = frame->transformationLine->listMediator().itemCount();
    // Read-only: nothing that would change the transformation is offered.
    const auto choiceEnabled = [&] {
        // Reads the widgets anew on each call, so the same lambda serves before and after the
        // switch to editing.
        return std::vector<bool>{frame->ShowMatchingTransformations->isEnabled(),
                                 frame->ShowAllTransformations->isEnabled(),
                                 frame->NewTransformationButton->isEnabled()};
    };
    EXPECT_EQ(choiceEnabled(), std::vector<bool>(3, false));

    frame->EditButton->click();
    EXPECT_EQ(choiceEnabled(), std::vector<bool>(3, true));
    frame->ShowAllTransformations->click();
    const int all = frame->transformationLine->listMediator().itemCount();
    EXPECT_GT(all, matching * 10);
    // Every row of the long list is looked up, since the list must hold transformations and
    // concatenated operations only, and none with the two method codes excluded below.
    for (const auto& row : frame->transformationLine->listMediator().items()) {
        const auto* op = frame->transformationLine->database()->coordOpDAO().getByCode(row.code);
        ASSERT_NE(op, nullptr);
        EXPECT_TRUE(op->isTransformation() || op->isConcatenated()) << row.code;
        EXPECT_NE(op->methodCode, 9666) << "no bin-grid method";
        EXPECT_NE(op->methodCode, 1049);
    }
    frame->ShowMatchingTransformations->click();
    EXPECT_EQ(frame->transformationLine->listMediator().itemCount(), matching);

    Domain::MultiCRSSelectionEPSGParms parms;
    std::string error;
    // Chosen again because the list has been switched twice, so the build does not depend on what
    // the refills left selected.
    frame->transformationLine->setCode(1133);
    ASSERT_TRUE(frame->buildEPSGParms(parms, error)) << error;
    // Both sides are pointers: the built selection refers to the very object that the line's
    // database returns for 1133, not to a copy of it.
    ASSERT_EQ(parms.transformation(), frame->transformationLine->database()->coordOpDAO().getByCode(1133));
    // The conversion works in place. The easting goes in as 432000 in ED50 / UTM zone 31N and
    // comes out as 431907.2173, about 92.8 m less, in the output CRS.
    double lat = 0, lon = 0, e = 432000, n = 5500000;
    ASSERT_TRUE(parms.conversion->convertPoint(lat, lon, e, n));
    EXPECT_NEAR(e, 431907.2173, 0.001);  // cs2cs, as in the builder's tests
}

// Show Matching with user-defined base CRSs: one user base lists every
// operation touching the other base; two list what Show All lists.
TEST_F(MultiCRSFrameTest, MatchingWithUserDefinedBaseCRSs)
{
    {
        // The inner block ends this database's life before the frame is made, so the frame opens
        // the file with the new rows already in it.
        auto user = data.makeUser({{23031, EntityType::CRS}});
        // 40000 and 40002 are two geographic CRSs on the same datum, 6230, under different codes;
        // 40001 and 40003 are the projected CRSs based on them. The pair 40001 and 40003 thus
        // shows that bases are compared by code and not by datum.
        user->connection().executeScript(R"SQL(
insert into epsg_coordinatereferencesystem values (40000, 'Site ED50', null, 'geographic 2D', 6422, 6230, null, null, null, null, null, null, null, 'USER', '2026-01-01', null, 0, 1);
insert into epsg_coordinatereferencesystem values (40001, 'Site ED50 / UTM zone 31N', null, 'projected', 4400, null, 40000, 16031, null, null, null, null, null, 'USER', '2026-01-01', null, 0, 1);
insert into epsg_coordinatereferencesystem values (40002, 'Site ED50 bis', null, 'geographic 2D', 6422, 6230, null, null, null, null, null, null, null, 'USER', '2026-01-01', null, 0, 1);
insert into epsg_coordinatereferencesystem values (40003, 'Site ED50 bis / UTM zone 31N', null, 'projected', 4400, null, 40002, 16031, null, null, null, null, null, 'USER', '2026-01-01', null, 0, 1);
)SQL");
    }
    auto frame = makeFrame();
    MultiCRSSelectionFrameParms parms = fromReference(40001, 32631);
    // fromReference has set kind 0, but 40001 exists in the user database only.
    parms.inputCRSDBKind = 1;
    frame->setParms(parms, working.get());
    ASSERT_EQ(frame->inputCRSLine->code(), 40001);
    ASSERT_TRUE(frame->transformationRequired());
    frame->EditButton->click();
    ASSERT_EQ(frame->transformationLine->databaseKind(), 0);
    // The user base 40000 gives nothing to match in the reference database, so the list is
    // narrowed by the other base, 4326, alone. The loop below confirms that each listed operation
    // has it at one end.
    const int touchingWGS84 = frame->transformationLine->listMediator().itemCount();
    EXPECT_GT(touchingWGS84, 100);
    for (const auto& row : frame->transformationLine->listMediator().items()) {
        const auto* op = frame->transformationLine->database()->coordOpDAO().getByCode(row.code);
        EXPECT_TRUE(op->sourceCRSCode == 4326 || op->targetCRSCode == 4326) << row.code;
    }

    frame->outputCRSLine->selectDatabaseKind(1);
    frame->outputCRSLine->setCode(40003);
    // The output CRS was set from code, so the test itself tells the frame of the change. The
    // checks below depend on the frame having taken up the new pair.
    frame->entityChanged(EntityType::CRS);
    ASSERT_TRUE(frame->transformationRequired()) << "two user bases of other codes";
    const int matching = frame->transformationLine->listMediator().itemCount();
    frame->ShowAllTransformations->click();
    EXPECT_EQ(frame->transformationLine->listMediator().itemCount(), matching);
    // The limit to operations touching 4326 is gone along with 32631, so the list must have grown.
    EXPECT_GT(matching, touchingWGS84);
}

// Covers the two settings that overrule the comparison of the bases: alwaysShowTransformation
// shows the group even for two identical CRSs, and an output CRS not in use hides it even for
// different bases.
TEST_F(MultiCRSFrameTest, AlwaysShowTransformationAndAnUnusedOutputCRS)
{
    auto config = projectSetupConfig();
    config.alwaysShowTransformation = true;
    {
        auto frame = makeFrame(config);
        frame->setParms(fromReference(23031, 23031), working.get());
        EXPECT_TRUE(shows(frame->TransformationGroupBox));
        Domain::MultiCRSSelectionEPSGParms parms;
        std::string error;
        // Code 0 takes away any choice. While the group is shown a transformation is demanded, so
        // the build fails with a message, although 23031 to 23031 would need none.
        frame->transformationLine->setCode(0);
        EXPECT_FALSE(frame->buildEPSGParms(parms, error));
        EXPECT_EQ(error, "Please select the transformation.");
    }
    // Made with the unchanged configuration, after the first frame has gone with its block.
    auto frame = makeFrame();
    MultiCRSSelectionFrameParms parms = fromReference(23031, 32631, 1133);
    parms.useOutputCRS = false;
    frame->setParms(parms, working.get());
    EXPECT_FALSE(frame->outputCRSLine->useEntity());
    EXPECT_FALSE(shows(frame->TransformationGroupBox));
    EXPECT_FALSE(shows(frame->ApplyWGS84Transformation));
    EXPECT_FALSE(shows(frame->outputCRSLine->EntitySavedPanel));
    EXPECT_FALSE(shows(frame->OutputCRSIdSavedPanel));
    frame->EditButton->click();
    // Takes the output CRS into use again. The transformation group returns with it, as 23031 and
    // 32631 have different bases.
    frame->outputCRSLine->UseEntity->click();
    EXPECT_TRUE(frame->getParms().useOutputCRS);
    EXPECT_TRUE(shows(frame->TransformationGroupBox));
}

TEST_F(MultiCRSFrameTest, ShortNameKeystrokesAreReportedAndReloadsAreNot)
{
    auto frame = makeFrame();
    // The host is shown because this test types into the edits with simulated key events.
    host.show();
    frame->setParms(fromReference(23031, 32631, 1133), working.get());
    EXPECT_EQ(frame->InputCRSIdSavedLabel->text(), "P");
    EXPECT_TRUE(observer.calls.empty());
    frame->EditButton->click();
    QTest::keyClicks(frame->InputCRSId, "AB");
    QTest::keyClicks(frame->OutputCRSId, "C");
    // One report for each keystroke, two in the first edit and one in the second. The flag is
    // false because nothing has been saved.
    EXPECT_EQ(observer.calls, (std::vector<bool>{false, false, false}));
    EXPECT_EQ(frame->getParms().inputCRSId, "PAB");
    EXPECT_EQ(frame->getParms().outputCRSId, "SC");
    frame->setParms(fromReference(23031, 32631, 1133), working.get());
    // The reload puts "P" and "S" back in place of "PAB" and "SC", and the count stays at 3:
    // typing is reported, text set by the frame is not.
    EXPECT_EQ(observer.calls.size(), 3u);
    host.hide();
}

// A new project's working database offers no CRS: the lines with nothing
// chosen start on the reference database, whose search the search button
// opens; a stored choice keeps its database.
TEST_F(MultiCRSFrameTest, ANewProjectChoosesFromTheReferenceDatabase)
{
    // A file name of its own keeps this database apart from the fixture's working database in the
    // same folder.
    auto fresh = data.makeWorking({}, "fresh.gpf");
    auto frame = makeFrame();
    frame->setParms(MultiCRSSelectionFrameParms(), fresh.get());
    for (auto* line : {frame->inputCRSLine, frame->outputCRSLine, frame->transformationLine,
                       frame->inputWGS84Line, frame->outputWGS84Line})
        EXPECT_EQ(line->databaseKind(), 0) << line->EntityLabel->text().toStdString();
    EXPECT_EQ(frame->inputCRSLine->code(), 0);
    EXPECT_GT(frame->inputCRSLine->listMediator().itemCount(), 1000);
    frame->EditButton->click();
    // -1 is no database kind, so the check for 0 below also proves that the opener was called.
    int searchedKind = -1;
    // Replaces the search dialog, which would wait for a user. The code that the opener returns,
    // 32631, is taken by the line as the one found.
    const auto previous = Gui::setSearchOpener([&searchedKind](const Gui::SearchRequest& request) {
        searchedKind = request.database->kind();
        return 32631;
    });
    frame->inputCRSLine->EntitySelectButton->click();
    // Put back at once, because the replacement refers to the local searchedKind and must not be
    // called after this test.
    Gui::setSearchOpener(previous);
    EXPECT_EQ(searchedKind, 0);
    EXPECT_EQ(frame->inputCRSLine->code(), 32631);

    MultiCRSSelectionFrameParms stored;
    // Only the code is given. The kind keeps its default of 2, and this time the working database
    // does hold 23031.
    stored.inputCRSCode = 23031;
    frame->setParms(stored, working.get());
    EXPECT_EQ(frame->inputCRSLine->databaseKind(), 2);
    EXPECT_EQ(frame->inputCRSLine->code(), 23031);
    EXPECT_EQ(frame->outputCRSLine->databaseKind(), 2) << "the working database offers CRSs";
}

// A transformation is chosen without the user only when the list has exactly one row. This working
// database holds just 1133 between the two bases, while the reference database used at the end
// holds several.
TEST_F(MultiCRSFrameTest, TheOnlyMatchingTransformationIsChosen)
{
    auto one = data.makeWorking({{23031, EntityType::CRS}, {32631, EntityType::CRS}, {1133, EntityType::CoordOp}},
                                "one.gpf");
    // The kinds stay at their default of 2, so all the lines read from the small database made
    // above.
    MultiCRSSelectionFrameParms parms;
    parms.inputCRSCode = 23031;
    parms.outputCRSCode = 32631;
    auto frame = makeFrame();
    frame->setParms(parms, one.get());
    ASSERT_TRUE(frame->transformationRequired());
    ASSERT_EQ(frame->transformationLine->listMediator().itemCount(), 1);
    EXPECT_EQ(frame->transformationLine->code(), 1133);
    // The frame is still read-only, so the automatic choice has to reach the label as well as the
    // code.
    EXPECT_EQ(frame->transformationLine->EntityCodeLabel->text(), "1133");
    // Among several nothing is chosen for the user.
    frame->setParms(fromReference(23031, 32631), working.get());
    EXPECT_GT(frame->transformationLine->listMediator().itemCount(), 1);
    EXPECT_EQ(frame->transformationLine->code(), 0);
}

// The selection comes wholly from the reference database. After Save the codes must be the same
// while the kinds have gone from 0 to 2, and the entities must be found in the working database
// itself.
TEST_F(MultiCRSFrameTest, SaveImportsEveryLineIntoTheWorkingDatabase)
{
    auto frame = makeFrame();
    frame->setParms(fromReference(25831, 32631, 1149), working.get());
    frame->EditButton->click();
    // Makes sure that the line still reads from the reference database; otherwise a kind of 2
    // after Save would prove nothing.
    ASSERT_EQ(frame->inputCRSLine->databaseKind(), 0);
    ASSERT_EQ(frame->transformationLine->code(), 1149);
    frame->EditButton->click();  // Save
    EXPECT_TRUE(frame->isNotEditing());
    EXPECT_TRUE(frame->selectionSaved());
    // The whole Save gives a single report, however many entities it copies.
    EXPECT_EQ(observer.calls, (std::vector<bool>{true}));
    const MultiCRSSelectionFrameParms saved = frame->getParms();
    EXPECT_EQ(saved.inputCRSCode, 25831);
    EXPECT_EQ(saved.inputCRSDBKind, 2);
    EXPECT_EQ(saved.outputCRSCode, 32631);
    EXPECT_EQ(saved.outputCRSDBKind, 2);
    EXPECT_EQ(saved.transformationCode, 1149);
    EXPECT_EQ(saved.transformationDBKind, 2);
    EXPECT_TRUE(working->coordRefSysDAO().exists(25831));
    EXPECT_TRUE(working->coordOpDAO().exists(1149));
}

// The copies notify the working database's observers; lines refilled by
// list position must still end on the imported codes, hidden lines too.
TEST_F(MultiCRSFrameTest, SaveOnTheWGS84RouteKeepsEveryLinesCode)
{
    auto frame = makeFrame();
    // Both CRSs stand on 4230, so the selection can take the WGS 84 route and needs no direct
    // transformation.
    MultiCRSSelectionFrameParms parms = fromReference(23032, 23031);
    parms.applyWGS84Transformation = true;
    parms.inputWGS84OpCode = 1133;
    // Differs from the operation on the input side, so that codes swapped between the two lines
    // would be noticed.
    parms.outputWGS84OpCode = 1311;
    frame->setParms(parms, working.get());
    frame->EditButton->click();
    ASSERT_EQ(frame->inputWGS84Line->code(), 1133);
    ASSERT_EQ(frame->outputWGS84Line->code(), 1311);
    frame->EditButton->click();  // Save
    const MultiCRSSelectionFrameParms saved = frame->getParms();
    EXPECT_EQ(saved.inputCRSCode, 23032);
    EXPECT_EQ(saved.outputCRSCode, 23031);
    EXPECT_EQ(saved.inputWGS84OpCode, 1133);
    EXPECT_EQ(saved.outputWGS84OpCode, 1311);
    // The kind of the direct transformation is left out, as none is chosen on this route.
    for (const int kind : {saved.inputCRSDBKind, saved.outputCRSDBKind, saved.inputWGS84OpDBKind,
                           saved.outputWGS84OpDBKind})
        EXPECT_EQ(kind, 2);
    EXPECT_TRUE(saved.applyWGS84Transformation);
}

// Short names are optional: Save keeps empty ones as they are, without a
// question.
TEST_F(MultiCRSFrameTest, SaveKeepsEmptyShortNames)
{
    auto frame = makeFrame();
    MultiCRSSelectionFrameParms parms = fromReference(25831, 32631, 1149);
    parms.inputCRSId.clear();
    parms.outputCRSId.clear();
    frame->setParms(parms, working.get());
    frame->EditButton->click();
    // Created after the first click, so it records only the messages that Save brings up.
    GuiTest::MessageRecorder messages;
    frame->EditButton->click();  // Save
    // The text after the check is evaluated only when the check fails, and then the list has a
    // first message to print.
    EXPECT_TRUE(messages.messages.empty()) << messages.messages.front();
    EXPECT_TRUE(frame->isNotEditing());
    EXPECT_TRUE(frame->selectionSaved());
    EXPECT_EQ(frame->getParms().inputCRSId, "");
    EXPECT_EQ(frame->getParms().outputCRSId, "");
}

// A CRS in use whose projection method the program does not run (S-JTSK /
// Krovak East North) is refused at Save, naming the method and its code,
// before anything is copied into the project's EPSG file; a secondary CRS
// not in use is no matter.
TEST_F(MultiCRSFrameTest, SaveRefusesAProjectionMethodTheProgramDoesNotRun)
{
    // Begins with a space because it is joined to the label of the refused line: "Primary CRS:"
    // and this text make up the full message.
    const std::string krovak = " CRS 5514 S-JTSK / Krovak East North uses the projection method Krovak (North "
                               "Orientated) (EPSG method code 1041), which is not supported.\n\nThe selection "
                               "was not saved.";
    struct Case {
        int primary;
        int secondary;
        bool secondaryInUse;
        std::string message;  // empty: saved
    };
    // The case that saves comes last. All rounds share one working database, and the refused
    // rounds check that 5514 is not in it.
    const Case cases[] = {
        {5514, 23031, true, "Error|Primary CRS:" + krovak},
        {23031, 5514, true, "Error|Secondary CRS:" + krovak},
        {23031, 5514, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.primary) + " " + std::to_string(c.secondary));
        // The observer belongs to the fixture and outlives each round's frame, so the reports of
        // the round before must go.
        observer.calls.clear();
        auto frame = makeFrame();
        MultiCRSSelectionFrameParms parms = fromReference(c.primary, c.secondary);
        parms.useOutputCRS = c.secondaryInUse;
        frame->setParms(parms, working.get());
        frame->EditButton->click();
        GuiTest::MessageRecorder messages;
        frame->EditButton->click();  // Save
        if (!c.message.empty()) {
            // Compares the whole list: exactly one message, with exactly this text.
            EXPECT_EQ(messages.messages, std::vector<std::string>{c.message});
            EXPECT_FALSE(frame->isNotEditing()) << "still editing";
            EXPECT_FALSE(frame->selectionSaved());
            EXPECT_TRUE(observer.calls.empty());
            EXPECT_FALSE(working->coordRefSysDAO().exists(5514)) << "nothing copied";
        } else {
            EXPECT_TRUE(messages.messages.empty()) << messages.messages.front();
            EXPECT_TRUE(frame->isNotEditing());
            EXPECT_EQ(observer.calls, std::vector<bool>{true});
        }
    }
}

TEST_F(MultiCRSFrameTest, AFailedImportIsReportedAndNothingIsSaved)
{
    // Opens the fixture's project file a second time, for reading only, so that the copy made at
    // Save must fail.
    auto readOnly = Domain::EPSG::EPSG_DB::openWorkingDB(data.folder.path("project.gpf"),
                                                        data.path(), true);
    ASSERT_FALSE(readOnly->hasError());
    auto frame = makeFrame();
    frame->setParms(fromReference(25831, 23031), readOnly.get());
    frame->EditButton->click();
    GuiTest::MessageRecorder messages;
    frame->EditButton->click();  // Save
    ASSERT_EQ(messages.messages.size(), 1u);
    // The message has to name the line and the code that could not be copied; the rest of its text
    // is not fixed here.
    EXPECT_NE(messages.messages[0].find("Primary CRS: code 25831"), std::string::npos)
        << messages.messages[0];
    EXPECT_FALSE(frame->isNotEditing()) << "still editing";
    EXPECT_FALSE(frame->selectionSaved());
    EXPECT_TRUE(observer.calls.empty());
}

// Cancel goes back to what the caller last handed to setParms. A Save in between does not move
// that point: the input CRS returns to 23031 although 25831 was saved.
TEST_F(MultiCRSFrameTest, CancelReturnsToTheLastSetParms)
{
    auto frame = makeFrame();
    frame->setParms(fromReference(23031, 32631, 1133), working.get());
    frame->EditButton->click();
    // 25831 is taken from the reference database, so the line has to be on it before the code is
    // set.
    frame->inputCRSLine->selectDatabaseKind(0);
    frame->inputCRSLine->setCode(25831);
    frame->InputCRSId->setText("X");
    frame->EditButton->click();  // Save
    EXPECT_TRUE(frame->selectionSaved());
    frame->EditButton->click();
    frame->outputCRSLine->setCode(23032);
    frame->CancelButton->click();
    // After Cancel the selection on show is no longer the saved one, so the flag that was true
    // after Save is false again.
    EXPECT_FALSE(frame->selectionSaved());
    EXPECT_TRUE(frame->isNotEditing());
    EXPECT_EQ(frame->inputCRSLine->code(), 23031) << "the last setParms, not the last Save";
    EXPECT_EQ(frame->outputCRSLine->code(), 32631);
    EXPECT_EQ(frame->InputCRSId->text(), "P");
    // The one report is that of Save. Setting the short name from code, starting to edit and
    // Cancel add none.
    EXPECT_EQ(observer.calls, (std::vector<bool>{true}));

    frame->clearParms();
    EXPECT_EQ(frame->workingDB(), nullptr);
    EXPECT_EQ(frame->getParms().inputCRSCode, 0);
}

// 1133 joins ED50 and WGS 84, while 25831 and 27700 stand on other bases. The user then has to say
// which end of the transformation belongs to which CRS of the selection.
TEST_F(MultiCRSFrameTest, LinkPanelForATransformationBetweenOtherCRSs)
{
    auto frame = makeFrame();
    frame->setParms(fromReference(25831, 27700), working.get());
    frame->EditButton->click();
    frame->ShowAllTransformations->click();
    EXPECT_FALSE(shows(frame->TransformationLinkPanel));
    frame->transformationLine->setCode(1133);
    // As the code was set from the test, the frame is told of it here, before the link panel is
    // checked.
    frame->entityChanged(EntityType::CoordOp);
    EXPECT_TRUE(frame->inputCRSNeedsLink());
    EXPECT_TRUE(frame->outputCRSNeedsLink());
    EXPECT_TRUE(shows(frame->TransformationLinkPanel));
    // The ends' values stand in the field column of the lines above.
    host.resize(900, 520);
    host.show();
    // Positions are compared next, so the layout must have been carried out for the size just
    // given.
    QCoreApplication::processEvents();
    // Gives the left edge in the host's coordinates, so that widgets under different parents can
    // be compared.
    const auto left = [this](const QWidget* w) { return w->mapTo(&host, QPoint(0, 0)).x(); };
    EXPECT_EQ(left(frame->SourceCRSCode->parentWidget()), left(frame->transformationLine->Entity));
    EXPECT_EQ(left(frame->TargetCRSCode->parentWidget()), left(frame->inputCRSLine->Entity));
    EXPECT_EQ(frame->SourceCRSCode->text(), "4230");
    EXPECT_EQ(frame->SourceCRSName->text(), "ED50");
    EXPECT_EQ(frame->TargetCRSCode->text(), "4326");
    EXPECT_EQ(frame->SourceCRSLink->currentIndex(), 0);
    EXPECT_EQ(frame->TargetCRSLink->currentIndex(), 1);
    // The two links exclude each other: index 0 stands for the input CRS and 1 for the output CRS,
    // and moving one end moves the other to the opposite index. The handlers are called directly
    // because the index is set from code.
    frame->SourceCRSLink->setCurrentIndex(1);
    frame->SourceCRSLinkChange();
    EXPECT_EQ(frame->TargetCRSLink->currentIndex(), 0);
    frame->TargetCRSLink->setCurrentIndex(1);
    frame->TargetCRSLinkChange();
    EXPECT_EQ(frame->SourceCRSLink->currentIndex(), 0);
    // Leaves the source end on the output CRS for the build below.
    frame->SourceCRSLink->setCurrentIndex(1);
    frame->SourceCRSLinkChange();

    Domain::MultiCRSSelectionEPSGParms parms;
    std::string error;
    ASSERT_TRUE(frame->buildEPSGParms(parms, error)) << error;
    ASSERT_NE(parms.transformation(), nullptr);
    // The name shows the chosen direction: the source end is linked to the base of 27700 and the
    // target end to the base of 25831.
    EXPECT_EQ(parms.transformation()->name, "From OSGB36 to ETRS89");
}

// A saved transformation is taken over only if the user asked for a new one from this frame. The
// request holds for one transformation: taking it over ends it, and so does building the
// selection.
TEST_F(MultiCRSFrameTest, NewTransformationIsSelectedOnlyWhenArmed)
{
    auto frame = makeFrame();
    frame->setParms(fromReference(23031, 32631), working.get());
    // The arguments are the database kind and the code, here 1133 in the reference database.
    frame->newTransformationSaved(0, 1133);
    EXPECT_EQ(frame->transformationLine->code(), 0) << "not armed";
    frame->NewTransformationButtonClick();
    EXPECT_TRUE(frame->isNewTransformationArmed());
    frame->newTransformationSaved(0, 1133);
    EXPECT_EQ(frame->transformationLine->code(), 1133);
    EXPECT_FALSE(frame->isNewTransformationArmed());
    frame->NewTransformationButtonClick();
    Domain::MultiCRSSelectionEPSGParms parms;
    std::string error;
    // Whether the build succeeds is of no interest here, only that it ends the request.
    frame->buildEPSGParms(parms, error);
    EXPECT_FALSE(frame->isNewTransformationArmed()) << "building disarms it";
}

TEST_F(MultiCRSFrameTest, AClosedWorkingDatabaseLeavesTheSelectionOnShowReadOnly)
{
    auto frame = makeFrame();
    MultiCRSSelectionFrameParms parms = fromReference(23031, 32631, 1133);
    // 23031 is also in the working database. Taking it from there makes the input line the one
    // that loses its database below, while the other lines read from the reference database.
    parms.inputCRSDBKind = 2;
    frame->setParms(parms, working.get());
    frame->EditButton->click();
    ASSERT_EQ(frame->inputCRSLine->database(), working.get());
    // Closes the project while the frame is editing. The frame must let go of its pointers to the
    // database and leave edit mode by itself.
    working.reset();
    EXPECT_EQ(frame->workingDB(), nullptr);
    EXPECT_EQ(frame->inputCRSLine->database(), nullptr);
    EXPECT_EQ(frame->geodeticContext()->workingDB, nullptr);
    EXPECT_TRUE(frame->isNotEditing());
    EXPECT_FALSE(frame->EditButton->isEnabled());
    EXPECT_TRUE(frame->inputCRSLine->isReadOnly());
    EXPECT_EQ(frame->inputCRSLine->EntityCodeLabel->text(), "23031");
    Domain::MultiCRSSelectionEPSGParms built;
    std::string error;
    // The code is still on show but its database is gone, so the input CRS counts as not chosen
    // and the build fails on it first.
    EXPECT_FALSE(frame->buildEPSGParms(built, error));
    EXPECT_EQ(error, "Please select the existing CRS.");
    // A new selection ends the locked state, even one without a working database.
    frame->setParms(fromReference(23031, 32631, 1133), nullptr);
    EXPECT_TRUE(frame->EditButton->isEnabled());
}

TEST_F(MultiCRSFrameTest, ReloadsAreLogged)
{
    struct Lines : LogStream {
        void writeLine(const std::string& line) override { lines.push_back(line); }
        void clear() override { lines.clear(); }
        void updateLine(const std::string&, int, int, bool) override {}
        std::vector<std::string> lines;
    };
    Logger logger(false);
    // The logger takes ownership of the stream; this plain pointer is kept to read the lines and
    // is valid as long as the logger lives.
    auto* sink = new Lines;
    logger.addStream(std::unique_ptr<LogStream>(sink));
    // Declared after the logger that it points to and so destroyed before it. The frame also works
    // without an observer.
    TMultiCRSSelectionFrame frame(&host, &host, projectSetupConfig(), data.path(), &logger,
                                  nullptr);
    frame.setParms(fromReference(23031, 32631), working.get());
    // One line for each CRS that was loaded; the transformation, left at 0, adds none.
    ASSERT_EQ(sink->lines.size(), 2u);
    EXPECT_NE(sink->lines[0].find("Input CRS set to 23031 ED50 / UTM zone 31N"),
              std::string::npos)
        << sink->lines[0];
    EXPECT_NE(sink->lines[1].find("Output CRS set to 32631"), std::string::npos);
}

TEST_F(MultiCRSFrameTest, TheCRSManagerOpensOnceOnTheFramesDatabases)
{
    auto frame = makeFrame();
    frame->setParms(fromReference(23031, 4326), working.get());
    Gui::CRSManagerMediator& mediator = frame->crsManagerMediator();
    EXPECT_EQ(mediator.form(), nullptr);

    // A new transformation is chosen in edit mode only.
    frame->NewTransformationButton->click();
    EXPECT_EQ(mediator.form(), nullptr);
    frame->EditButton->click();
    frame->NewTransformationButton->click();
    // A QPointer turns null when the form is deleted, which is how the checks below tell a form
    // that is closed from one that is gone.
    QPointer<Gui::TCRSManagerForm> form = mediator.form();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->currentPage(), Gui::TCRSManagerForm::CreateTransformationPage);
    EXPECT_TRUE(frame->isNewTransformationArmed());
    EXPECT_EQ(form->database(2), working.get());
    EXPECT_EQ(form->database(0), frame->geodeticContext()->referenceDB.get());
    EXPECT_EQ(&form->crsManager(), &mediator.crsManager());

    // Another page than the one the form opened on, so the check below shows that the second click
    // leaves the open form where it was.
    form->showPage(1);
    frame->CRSManagerButton->click();
    EXPECT_EQ(mediator.form(), form.data()) << "an open form is reused as it is";
    EXPECT_EQ(form->currentPage(), 1);

    form->CloseButton->click();
    EXPECT_EQ(mediator.form(), nullptr);
    // The mediator lets go of the form at once, but the object is deleted later through an event.
    // No event loop runs in the test, so the event is delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull());

    // The selection shown again on the same working database (as Cancel
    // and the end of a run show it) keeps the form and what it has open;
    // the working database going (another project) closes it.
    frame->CRSManagerButton->click();
    form = mediator.form();
    ASSERT_NE(form, nullptr);
    form->InspectRefDBButton->click();
    // The inspector is found as a child of the manager form, so it stays and goes with that form.
    QPointer<Gui::TCRSInspectorForm> inspector = form->findChild<Gui::TCRSInspectorForm*>();
    ASSERT_FALSE(inspector.isNull());
    frame->setParms(fromReference(23031, 4326), working.get());
    frame->EditButton->click();
    frame->CancelButton->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(form.isNull());
    EXPECT_EQ(mediator.form(), form.data());
    EXPECT_FALSE(inspector.isNull());
    EXPECT_EQ(form->database(0), frame->geodeticContext()->referenceDB.get());
    // The frame moves to the new project's database first and the old one is closed after that, so
    // the form still rests on a database that the frame no longer uses.
    auto other = data.makeWorking({{4326, EntityType::CRS}}, "other.gpf");
    frame->setParms(fromReference(4326, 4326), other.get());
    working.reset();
    EXPECT_EQ(mediator.form(), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull());
    EXPECT_TRUE(inspector.isNull());

    // The frame takes an open form with it.
    frame->CRSManagerButton->click();
    form = mediator.form();
    // This also destroys the frame before the database it now shows, which was declared later and
    // would otherwise go first.
    frame.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull());
}


// A run holds the selection it was given, and the frame's databases with
// it, until it is freed; the selection shown again at its end keeps the
// CRS manager open on those databases.
TEST_F(MultiCRSFrameTest, TheCRSManagerStaysOpenThroughARun)
{
    auto frame = makeFrame();
    frame->setParms(fromReference(23031, 32631, 1133), working.get());
    frame->EditButton->click();
    frame->CRSManagerButton->click();
    QPointer<Gui::TCRSManagerForm> form = frame->crsManagerMediator().form();
    ASSERT_FALSE(form.isNull());
    // Held by pointer so that the run can end in the middle of the test. As long as it exists, it
    // keeps the frame's databases in use.
    auto run = std::make_unique<Domain::MultiCRSSelectionEPSGParms>();
    std::string error;
    ASSERT_TRUE(frame->buildEPSGParms(*run, error)) << error;
    const Domain::EPSG::EPSG_ModuleData* context = frame->geodeticContext();
    frame->setParms(fromReference(23031, 32631, 1133), working.get());
    EXPECT_EQ(frame->geodeticContext(), context) << "the run's context serves on";
    run.reset();
    // With the run gone the selection is shown once more. The form must still agree with the
    // frame's present context; the pointer taken earlier is not used again, as nothing here keeps
    // what it points to alive.
    frame->setParms(fromReference(23031, 32631, 1133), working.get());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(form.isNull());
    EXPECT_EQ(form->database(0), frame->geodeticContext()->referenceDB.get());
    EXPECT_EQ(frame->outputCRSLine->code(), 32631);
}

// Without a user database the CRS manager opens without one: no file is
// made and "User DB" is offered in no Copy To, Delete From or Create In.
TEST_F(MultiCRSFrameTest, TheCRSManagerWithoutAUserDatabaseMakesNone)
{
    // The fixture's folder already has a user database, so this test needs a folder of its own.
    CrsTest::DataFolder fresh;
    ASSERT_TRUE(fresh.prepare());
    const std::string path = Domain::EPSG::userDBPath(fresh.path());
    ASSERT_FALSE(std::filesystem::exists(path));
    auto project = fresh.makeWorking({{4230, EntityType::CRS}, {23031, EntityType::CRS}});
    TMultiCRSSelectionFrame frame(&host, &host, projectSetupConfig(), fresh.path(), nullptr, &observer);
    frame.setParms(fromReference(23031, 23031), project.get());
    frame.CRSManagerButton->click();
    QPointer<Gui::TCRSManagerForm> form = frame.crsManagerMediator().form();
    ASSERT_FALSE(form.isNull());
    // Neither the frame nor the opening of the manager may create the file.
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(form->database(1), nullptr);
    for (Gui::TDBChoiceGroup* group : {form->CopyToRadioGroup, form->DeleteFromRadioGroup,
                                       form->CRSCreationDBSelection, form->TransformationCreationDBSelection})
        EXPECT_FALSE(group->isKindEnabled(1)) << group->objectName().toStdString();
    // Deletes the form while the frame, the project database and the folder still exist; they go
    // at the end of the test.
    delete form.data();
}

// A copy into the working database inserts rows before the chosen ones: the
// lines keep their codes, not their rows, and the transformation stays.
TEST_F(MultiCRSFrameTest, ACopyIntoTheWorkingDatabaseKeepsEverySelection)
{
    auto project = data.makeWorking({{32631, EntityType::CRS}, {23031, EntityType::CRS}, {1133, EntityType::CoordOp}},
                                    "copy.gpf");
    MultiCRSSelectionFrameParms parms;
    parms.inputCRSCode = 32631;
    parms.outputCRSCode = 23031;
    parms.transformationCode = 1133;
    parms.inputCRSId = "P";
    parms.outputCRSId = "S";
    auto frame = makeFrame();
    frame->setParms(parms, project.get());
    ASSERT_EQ(frame->inputCRSLine->code(), 32631);
    ASSERT_EQ(frame->transformationLine->code(), 1133);
    {
        // The block commits the copy and frees the importer and its reference database before the
        // frame is used again. Both entities must keep their own codes in the project.
        auto reference = data.openReference();
        DB::SQLiteTransaction transaction(project->connection());
        Domain::EPSG::Importer importer(reference.get(), project.get());
        ASSERT_EQ(importer.importEntity(23032, EntityType::CRS), 23032);
        ASSERT_EQ(importer.importEntity(1311, EntityType::CoordOp), 1311);
        transaction.commit();
    }
    frame->EditButton->click();
    EXPECT_EQ(frame->inputCRSLine->code(), 32631);
    EXPECT_EQ(frame->outputCRSLine->code(), 23031);
    // 1133 was the only match, and with 1311 there are now two. A choice already made stands,
    // although among several matches none would be chosen anew.
    EXPECT_EQ(frame->transformationLine->code(), 1133);
    EXPECT_TRUE(shows(frame->TransformationGroupBox));
    // All the entities are already in the working database, so this Save must leave the three
    // codes as they are.
    frame->EditButton->click();  // Save
    const MultiCRSSelectionFrameParms saved = frame->getParms();
    EXPECT_EQ(saved.inputCRSCode, 32631);
    EXPECT_EQ(saved.outputCRSCode, 23031);
    EXPECT_EQ(saved.transformationCode, 1133);
}

}  // namespace
