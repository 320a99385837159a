#include "gui/crs/CRSManagerForm.h"

#include "ManagerTestSupport.h"
#include "epsgdb/CoordRefSys_EPSG_DAO.h"
#include "epsgdb/Datum_EPSG_DAO.h"
#include "epsgdb/Ellipsoid_EPSG_DAO.h"
#include "epsgdb/PrimeMeridian_EPSG_DAO.h"
#include "epsg/model/CoordRefSys.h"
#include "epsg/model/Datum.h"
#include "epsg/model/Ellipsoid.h"
#include "epsg/model/PrimeMeridian.h"
#include "crsservices/CRSManager.h"
#include "gui/common/ComboMediators.h"
#include "gui/crs/CRSManagerFormObserver.h"
#include "gui/crs/DBChoiceGroup.h"
#include "gui/crs/EPSGListMediators.h"
#include "gui/crs/EntitySearchDialog.h"
#include "support/EPSGFixtures.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

#include <sqlite3.h>

#include <gtest/gtest.h>

namespace {

using CrsTest::EntityType;
using DetailFormTest::MessageScript;
using DetailFormTest::pick;
using Gui::TCRSManagerForm;

// Rows of a table with the code, read through a connection of its own.
int rowsWithCode(const std::string& path, const std::string& table, const std::string& field, int code)
{
    sqlite3* db = nullptr;
    // Stays -1 when the file does not open or the query fails, so a failed read differs from a
    // table without the code, which gives 0.
    int count = -1;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        // SQLite binds values but not identifiers, so the table and field names go into the text
        // itself; the callers pass literals. The code is bound as parameter 1, since bind indexes
        // start at 1.
        const std::string sql = "select count(*) from " + table + " where " + field + " = ?";
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK) {
            sqlite3_bind_int(statement, 1, code);
            if (sqlite3_step(statement) == SQLITE_ROW)
                count = sqlite3_column_int(statement, 0);
        }
        // Also reached when the prepare failed: the statement is then null, and finalizing null
        // does nothing.
        sqlite3_finalize(statement);
    }
    // Stands outside the success branch because sqlite3_open_v2 usually hands out a handle even
    // when it fails, and that handle has to be released too.
    sqlite3_close(db);
    return count;
}

// Counts the calls rather than setting a flag, so a form that reported its closing twice would
// show up as 2 where a test expects 1.
struct ClosedObserver : Gui::CRSManagerFormObserver {
    void crsManagerFormClosed() override { ++calls; }
    int calls = 0;
};

class CRSManagerFormTest : public CrsTest::ManagerFormTest {
protected:
    void SetUp() override
    {
        ManagerFormTest::SetUp();
        // A skip in the base SetUp returns from that function alone. Without this check the rest
        // of the setup would go on in a test that is not going to run.
        if (IsSkipped())
            return;
        user = data.makeUser({});
    }

    // Settles which databases exist before the form is made. A working database from an earlier
    // call or from the test itself is kept, so a second open(true) works on the same data;
    // open(false) drops it.
    TCRSManagerForm* open(bool withWorking)
    {
        // Two CRSs are named, but more arrive with them: the geographic CRS 4230, on which 23031
        // is built, is in the database as well, and the deletion tests rely on it.
        if (withWorking && !working)
            working = data.makeWorking({{4326, EntityType::CRS}, {23031, EntityType::CRS}});
        if (!withWorking)
            working.reset();
        return openForm(TCRSManagerForm::InspectPage);
    }

    // Keeps the order of the list, so comparing two results also notices rows that have merely
    // changed places.
    static std::vector<int> codes(const Gui::ListControlMediator& list)
    {
        std::vector<int> result;
        for (const auto& row : list.items())
            result.push_back(row.code);
        return result;
    }

    static bool listed(const Gui::ListControlMediator& list, int code)
    {
        // Held in a variable because begin and end must belong to the same vector; two calls of
        // codes() would give iterators into two different temporaries.
        const auto all = codes(list);
        return std::find(all.begin(), all.end(), code) != all.end();
    }

    // A projected CRS on a geographic CRS, datum, ellipsoid and prime
    // meridian that nothing else uses, in the working database.
    void addLocalProjectedCRS() { ASSERT_TRUE(TestSupport::storeLocalProjectedCRS(*working)); }

    // Adds up one count for each of the five rows of the local projected CRS: 5 means untouched, 4
    // that the projected CRS alone has gone, 0 that all have gone. As the counts come through
    // separate connections, they show what has been committed to the file and not what a
    // transaction still holds.
    int localRows() const
    {
        const std::string path = working->path();
        return rowsWithCode(path, "epsg_coordinatereferencesystem", "coord_ref_sys_code", 40101) +
               rowsWithCode(path, "epsg_coordinatereferencesystem", "coord_ref_sys_code", 40100) +
               rowsWithCode(path, "epsg_datum", "datum_code", 42001) +
               rowsWithCode(path, "epsg_ellipsoid", "ellipsoid_code", 43000) +
               rowsWithCode(path, "epsg_primemeridian", "prime_meridian_code", 44000);
    }

};

// With no working database, kind 2 is disabled in the groups checked here, copying goes from the
// reference to the user database, and deleting starts on the user database.
TEST_F(CRSManagerFormTest, PagesAndStartWithoutAWorkingDatabase)
{
    open(false);
    EXPECT_EQ(form->windowTitle(), "CRS Manager");
    std::vector<std::string> tabs;
    for (int i = 0; i < form->MainPageControl->count(); ++i)
        tabs.push_back(form->MainPageControl->tabText(i).toStdString());
    EXPECT_EQ(tabs, (std::vector<std::string>{"View Databases", "Copy Data", "Delete Data", "Create CRS",
                                              "Create Transformation", "Import Geo File"}));
    EXPECT_EQ(form->currentPage(), 0);
    EXPECT_EQ(form->defaultDatabase(), user.get());

    EXPECT_FALSE(form->InspectWorkingDBButton->isEnabled());
    EXPECT_TRUE(form->InspectUserDBButton->isEnabled());
    EXPECT_TRUE(form->CopyFromRadioGroup->isKindEnabled(0));
    EXPECT_FALSE(form->CopyFromRadioGroup->isKindEnabled(1));
    EXPECT_FALSE(form->CopyFromRadioGroup->isKindEnabled(2));
    EXPECT_FALSE(form->CopyToRadioGroup->isKindEnabled(2));
    EXPECT_EQ(form->CopyFromRadioGroup->checkedKind(), 0);
    EXPECT_EQ(form->CopyToRadioGroup->checkedKind(), 1);
    EXPECT_EQ(form->DeleteFromRadioGroup->checkedKind(), 1);
    EXPECT_FALSE(form->DeleteFromRadioGroup->isKindEnabled(2));
    EXPECT_EQ(form->copySourceDatabase(), reference.get());
    EXPECT_EQ(form->copyTargetDatabase(), user.get());

    // The delete list is one type shorter than the copy list. The -1 from findText below shows
    // that coordinate operation methods are not offered for deletion.
    EXPECT_EQ(form->copyEntityTypeList().count(), 7);
    EXPECT_EQ(form->deleteEntityTypeList().count(), 6);
    EXPECT_EQ(form->copyEntityType(), EntityType::CRS);
    EXPECT_EQ(form->deleteEntityType(), EntityType::CRS);
    EXPECT_EQ(form->deleteEntityTypeList().combo()->findText("Coordinate Operation Method"), -1);

    form->showPage(4);
    EXPECT_EQ(form->currentPage(), 4);
    // The six tabs have the indexes 0 to 5, so 9 names no page and the form stays on page 4.
    form->showPage(9);
    EXPECT_EQ(form->currentPage(), 4);
}

TEST_F(CRSManagerFormTest, WithAWorkingDatabaseCopiesFromTheReferenceIntoIt)
{
    open(true);
    EXPECT_EQ(form->defaultDatabase(), working.get());
    EXPECT_TRUE(form->InspectWorkingDBButton->isEnabled());
    EXPECT_EQ(form->CopyFromRadioGroup->checkedKind(), 0);
    EXPECT_EQ(form->CopyToRadioGroup->checkedKind(), 2);
    EXPECT_EQ(form->DeleteFromRadioGroup->checkedKind(), 2);
    // Nothing has been clicked yet: the list of the Delete page is already filled from the working
    // database when the form opens.
    EXPECT_TRUE(listed(form->deleteEntityList(), 23031));
    EXPECT_EQ(form->inspectorTitle(1), "User Database");
    // The title carries the name of the folder that holds the database, not the name of the
    // database file.
    EXPECT_EQ(form->inspectorTitle(2), "Working Database - " + data.folder.folder().filename().string());
    // rfind with position 0 can match at the start alone, which makes it a prefix test. The
    // version after the prefix depends on the reference database, so the next check asks just that
    // something follows.
    EXPECT_EQ(form->inspectorTitle(0).rfind("EPSG Database version ", 0), 0u);
    EXPECT_GT(form->inspectorTitle(0).size(), std::string("EPSG Database version ").size());
}

// The Copy To group stands beside the taller Copy From group: its radio
// buttons keep Copy From's pitch from the same top, the spare room below.
TEST_F(CRSManagerFormTest, CopyRadiosKeepOnePitch)
{
    open(true);
    form->showPage(1);
    form->show();
    // Positions and heights are final once the layout events caused by show() have been handled;
    // read earlier, they could still be the values from before the layout.
    QCoreApplication::processEvents();
    const auto top = [](const Gui::TDBChoiceGroup* group, int kind) { return group->button(kind)->y(); };
    const Gui::TDBChoiceGroup* from = form->CopyFromRadioGroup;
    const Gui::TDBChoiceGroup* to = form->CopyToRadioGroup;
    // The comparison needs groups of equal height. If Copy To were simply shorter, equal distances
    // would not prove that its spare room is kept below the buttons.
    ASSERT_EQ(from->height(), to->height());
    // The first button of Copy To is kind 1 and that of Copy From is kind 0, so the step from 1 to
    // 2 is held against the step from 0 to 1.
    EXPECT_EQ(top(to, 2) - top(to, 1), top(from, 1) - top(from, 0));
    EXPECT_EQ(top(to, 1), top(from, 0));
}

// The steps build on each other, starting from source 0 and target 2. Source 1 leaves the target
// at 2; target 1 then takes the user database from the source, which moves to 2. Source 0 keeps
// target 1, targets 2 and 1 keep source 0, and source 2 keeps target 1. Reordering the rows would
// change the expected pairs.
TEST_F(CRSManagerFormTest, SourceAndTargetAreNeverTheSameDatabase)
{
    open(true);
    struct Step {
        bool source;  // a click in "Copy From:", else in "Copy To:"
        int kind;
        int from;
        int to;
    };
    // From the user database the target becomes the working one; a new
    // target then moves the source; from the reference any target stays.
    for (const Step s : {Step{true, 1, 1, 2}, Step{false, 1, 2, 1}, Step{true, 0, 0, 1}, Step{false, 2, 0, 2},
                         Step{false, 1, 0, 1}, Step{true, 2, 2, 1}}) {
        auto* group = s.source ? form->CopyFromRadioGroup : form->CopyToRadioGroup;
        group->button(s.kind)->click();
        EXPECT_EQ(form->CopyFromRadioGroup->checkedKind(), s.from) << s.source << s.kind;
        EXPECT_EQ(form->CopyToRadioGroup->checkedKind(), s.to) << s.source << s.kind;
        // Compares the databases themselves, so two different radio kinds that led to one database
        // would fail as well.
        EXPECT_NE(form->copySourceDatabase(), form->copyTargetDatabase());
    }
}

// A projected CRS gets the operations of the geographic CRS under it: 23031 lists those of 4230,
// just as 4230 itself does. For 5701 and 7405 the list stays empty and its combo is disabled.
TEST_F(CRSManagerFormTest, TransformationsOfTheChosenCRS)
{
    open(false);
    struct Case {
        int crs;
        int through;  // the geographic CRS whose operations are listed; 0 none
    };
    for (const Case c : {Case{23031, 4230}, Case{4230, 4230}, Case{5701, 0}, Case{7405, 0}}) {
        form->copyEntityList().selectByCode(c.crs);
        // Stops the test when the code is not in the list, since the checks below would otherwise
        // judge whichever CRS was selected before.
        ASSERT_EQ(form->copyEntityList().selectedCode(), c.crs);
        // Qt sends activated when a user picks an entry, not when code changes the index, so the
        // signal is sent by hand to make the form load the transformations.
        emit form->CopyEntityList->activated(form->CopyEntityList->currentIndex());
        EXPECT_EQ(form->CopyTransformations->isEnabled(), c.through != 0) << c.crs;
        if (c.through == 0) {
            EXPECT_EQ(form->copyTransformations().itemCount(), 0) << c.crs;
            continue;
        }
        EXPECT_TRUE(listed(form->copyTransformations(), 1133)) << c.crs;
        // The chosen CRS may stand at either end of an operation, so a match on source or on
        // target is enough.
        for (const auto& row : form->copyTransformations().items()) {
            const auto* op = reference->coordOpDAO().getByCode(row.code);
            EXPECT_TRUE(op->sourceCRSCode == c.through || op->targetCRSCode == c.through) << row.code;
        }
    }
    // Types other than CRS hide the transformation controls and the search
    // button goes for those without a search.
    pick(form->CopyEntityTypeList, form->CopyEntityTypeList->findText("Ellipsoid"));
    // isHidden reports that the widget itself was hidden, which works on a form that is not shown;
    // isVisible would be false here for each widget, whatever the form had done.
    EXPECT_TRUE(form->CopyTransformations->isHidden());
    EXPECT_TRUE(form->CopySelectEntityButton->isHidden());
    EXPECT_TRUE(listed(form->copyEntityList(), 7022));
}

TEST_F(CRSManagerFormTest, CopyingACRSReportsTheNewCodeAndLeavesThePageAsItWas)
{
    open(false);
    // Puts the Delete page on the user database, which is also the target of the copy, so the new
    // CRS has to turn up in that list.
    form->DeleteFromRadioGroup->setCheckedKind(1);
    // The state before the copy; without it, finding 23031 in the list afterwards would not show
    // that the copy put it there.
    EXPECT_FALSE(listed(form->deleteEntityList(), 23031));
    form->copyEntityList().selectByCode(23031);
    emit form->CopyEntityList->activated(form->CopyEntityList->currentIndex());
    form->copyTransformations().selectByCode(1133);
    // The index and the transformation codes are noted before the click, because the reload that
    // follows a copy must not move the user's selection or reorder the list.
    const int entityIndex = form->CopyEntityList->currentIndex();
    const auto transformations = codes(form->copyTransformations());

    MessageScript messages;
    form->CopyEntityButton->click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, "Information");
    EXPECT_EQ(messages.shown[0].text,
              "Successfully imported:\n\nCoordinate Reference System: \"ED50 / UTM zone 31N\" ( code 23031 )");
    EXPECT_TRUE(user->coordRefSysDAO().exists(23031));
    EXPECT_EQ(form->CopyEntityList->currentIndex(), entityIndex);
    EXPECT_EQ(codes(form->copyTransformations()), transformations);
    EXPECT_EQ(form->copyTransformations().selectedCode(), 1133);
    EXPECT_TRUE(listed(form->deleteEntityList(), 23031)) << "the Delete page shows the copy";

    form->CopyTransformationButton->click();
    // The script goes on collecting, so the second message is at index 1 and the size is 2.
    ASSERT_EQ(messages.shown.size(), 2u);
    // Compares the beginning of the text, which leaves open whether further imported items are
    // listed after the operation; the whole text is printed on a mismatch.
    EXPECT_EQ(messages.shown[1].text.rfind("Successfully imported:\n\nCoordinate Operation: \"ED50 to WGS 84 (1)\" ( code 1133 )", 0), 0u)
        << messages.shown[1].text;
    EXPECT_TRUE(user->coordOpDAO().exists(1133));
}

TEST_F(CRSManagerFormTest, FailedCopiesAndMissingDatabasesAreReported)
{
    // Built directly, with the reference as its one database: the copy then has a source but no
    // target, and the Delete page has nothing to list.
    form = new TCRSManagerForm(nullptr, reference.get(), nullptr, nullptr, &manager);
    MessageScript messages;
    form->CopyEntityButton->click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Error accessing EPSG databases");
    EXPECT_EQ(form->deleteEntityList().itemCount(), 0);
    // Clears away the first form before open() makes the next one. The pointer that holds it
    // becomes null by itself when the form is destroyed.
    delete form.data();

    open(false);
    form->copyEntityList().selectByCode(23031);
    // Breaks the target and leaves the source alone: the import fails, while the form can still
    // name the entity from the reference database.
    user->connection().executeStatement("drop table epsg_coordinatereferencesystem");
    form->CopyEntityButton->click();
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[1].title, "Error");
    EXPECT_EQ(messages.shown[1].text,
              "Unable to import:\n\nCoordinate Reference System: \"ED50 / UTM zone 31N\" ( code 23031 )");
}

// Without a user database no group offers it, whatever else is there.
TEST_F(CRSManagerFormTest, AnAbsentUserDatabaseIsNoChoice)
{
    working = data.makeWorking({{4326, EntityType::CRS}});
    // The user database made in SetUp still exists but is not handed over; the null in the third
    // place is what makes kind 1 unavailable.
    form = new TCRSManagerForm(nullptr, reference.get(), nullptr, working.get(), &manager);
    EXPECT_FALSE(form->CopyFromRadioGroup->isKindEnabled(1));
    EXPECT_TRUE(form->CopyFromRadioGroup->isKindEnabled(2));
    EXPECT_FALSE(form->CopyToRadioGroup->isKindEnabled(1));
    EXPECT_FALSE(form->DeleteFromRadioGroup->isKindEnabled(1));
    EXPECT_FALSE(form->CRSCreationDBSelection->isKindEnabled(1));
    EXPECT_FALSE(form->TransformationCreationDBSelection->isKindEnabled(1));
    EXPECT_FALSE(form->ImportGeoDB->isKindEnabled(1));
    EXPECT_FALSE(form->InspectUserDBButton->isEnabled());
    EXPECT_TRUE(form->InspectWorkingDBButton->isEnabled());
    // With kind 1 out of reach the defaults still form a valid pair, from the reference into the
    // working database.
    EXPECT_EQ(form->CopyFromRadioGroup->checkedKind(), 0);
    EXPECT_EQ(form->CopyToRadioGroup->checkedKind(), 2);
}

// A change of a database reads its entities afresh: the checks run again,
// so the states stay set, errors found included.
TEST_F(CRSManagerFormTest, IntegrityChecksFollowEveryChange)
{
    open(true);
    // The entity is fetched anew for each check in this test and no pointer is held across a
    // change, because a change makes the database read its entities again.
    EXPECT_EQ(working->coordRefSysDAO().getByCode(23031)->integrityState(), 1);

    form->copyEntityList().selectByCode(32631);
    {
        MessageScript messages;
        form->CopyEntityButton->click();
        ASSERT_EQ(messages.shown.size(), 1u);
    }
    // Lets work queued by the change run before the states are read.
    QCoreApplication::processEvents();
    EXPECT_EQ(working->coordRefSysDAO().getByCode(23031)->integrityState(), 1);
    EXPECT_EQ(working->coordRefSysDAO().getByCode(32631)->integrityState(), 1);

    // What another program wrote into the file.
    working->connection().executeStatement(
        "update epsg_ellipsoid set semi_major_axis = 6378388.5 where ellipsoid_code = 7022");
    // SQL sent straight over the connection bypasses the classes that report changes, so the
    // observers are told by hand.
    working->notifyObserversNow();
    QCoreApplication::processEvents();
    // The altered row is an ellipsoid, yet the state is read from CRS 4230, which rests on it
    // through its datum. The check therefore has to follow the chain down: an axis that is half a
    // metre off gives the CRS state 3.
    EXPECT_EQ(working->coordRefSysDAO().getByCode(4230)->integrityState(), 3);
}

// CRS 23031 is built on 4230, so the deletion is refused at once. One message in total shows that
// no question came first.
TEST_F(CRSManagerFormTest, AReferencedEntityIsNeverAskedAbout)
{
    open(true);
    form->deleteEntityList().selectByCode(4230);
    ASSERT_EQ(form->deleteEntityList().selectedCode(), 4230);
    MessageScript messages;
    form->DeleteEntityButton->click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, "Error");
    EXPECT_EQ(messages.shown[0].text,
              "Coordinate Reference System 4230 ED50 cannot be deleted because it is still used by the "
              "following:\n\nCoordinate Reference System: 23031 - ED50 / UTM zone 31N\n");
    EXPECT_TRUE(working->coordRefSysDAO().exists(4230));
}

TEST_F(CRSManagerFormTest, DeletingWithAndWithoutExclusiveDependencies)
{
    open(true);
    addLocalProjectedCRS();
    // All five rows must be there at the start, or the counts of 5 and 4 below would have no
    // meaning.
    ASSERT_EQ(localRows(), 5);
    struct Case {
        std::deque<Gui::MessageAnswer> answers;
        int questions;
        int rowsLeft;
    };
    // No stops before anything goes; No to the dependencies deletes the CRS
    // alone; Yes to both takes the five rows.
    for (const Case& c :
         {Case{{Gui::MessageAnswer::No}, 1, 5}, Case{{Gui::MessageAnswer::Yes, Gui::MessageAnswer::No}, 2, 4}}) {
        // Selects the CRS again in each round. The first round ends with No and leaves it in
        // place, so the second finds it still listed.
        form->deleteEntityList().selectByCode(40101);
        ASSERT_EQ(form->deleteEntityList().selectedCode(), 40101);
        MessageScript messages(c.answers);
        form->DeleteEntityButton->click();
        EXPECT_EQ(static_cast<int>(messages.shown.size()), c.questions);
        EXPECT_EQ(messages.shown[0].text,
                  "The Coordinate Reference System with code 40101 \"Local projected\" will be deleted, are you sure?");
        EXPECT_EQ(messages.shown[0].buttons, Gui::MessageButtons::YesNo);
        // The second message exists in the round with two questions alone; in the other round
        // index 1 would lie past the end.
        if (c.questions == 2) {
            EXPECT_EQ(messages.shown[1].text,
                      "The following items are used only by this Coordinate Reference System:\n\n"
                      "Coordinate Reference System: 40100 - Local geographic\nDatum: 42001 - North grid datum\n"
                      "Ellipsoid: 43000 - Local ellipsoid\nPrime Meridian: 44000 - Local meridian\n"
                      "\nDo you wish to delete these as well?");
        }
        EXPECT_EQ(localRows(), c.rowsLeft);
    }
    EXPECT_FALSE(listed(form->deleteEntityList(), 40101));
}

// Covers the answer Yes to both questions twice: first with a deletion that fails half way, then,
// once the obstacle is removed, with one that goes through.
TEST_F(CRSManagerFormTest, ExclusiveDependenciesGoTooAndAllStayWhenOneCannotGo)
{
    open(true);
    addLocalProjectedCRS();
    form->deleteEntityList().selectByCode(40101);
    {
        // Between the question and the answer something else starts to use
        // the ellipsoid: the whole delete is undone and the reason shown.
        std::vector<std::string> shown;
        // A presenter of its own is needed because it has to act between a question and its
        // answer. The text is stored first, so the size counts the current message: at 1 it
        // answers Yes, at 2 it changes the datum and answers Yes, and at 3, the error, it answers
        // Ok.
        auto previous = Gui::setMessagePresenter([&](const std::string&, const std::string& text, Gui::MessageButtons) {
            shown.push_back(text);
            if (shown.size() == 2)
                working->connection().executeStatement(
                    "update epsg_datum set ellipsoid_code = 43000 where datum_code = 6230");
            return shown.size() <= 2 ? Gui::MessageAnswer::Yes : Gui::MessageAnswer::Ok;
        });
        form->DeleteEntityButton->click();
        // Put back before the first ASSERT, which may leave the test early: the presenter refers
        // to the local vector and must not outlive it.
        Gui::setMessagePresenter(previous);
        ASSERT_EQ(shown.size(), 3u);
        EXPECT_EQ(shown[2].rfind("Ellipsoid code 43000 cannot be deleted because it is still used by the following:", 0),
                  0u)
            << shown[2];
        // The form shows the manager's error text unchanged, so both have to be the same string.
        EXPECT_EQ(shown[2], manager.getLastError());
        EXPECT_EQ(localRows(), 5);
        // Depth 0 means that the undone deletion has left no transaction open. With one still
        // open, the update further down would not be committed to the file.
        EXPECT_EQ(working->connection().transactionDepth(), 0);
        EXPECT_TRUE(working->coordRefSysDAO().exists(40101));
        EXPECT_TRUE(listed(form->deleteEntityList(), 40101));
    }
    // Moves datum 6230 back to its former ellipsoid. As long as it pointed to 43000, that
    // ellipsoid would not belong to the local CRS alone and could not go with it.
    working->connection().executeStatement("update epsg_datum set ellipsoid_code = 7022 where datum_code = 6230");
    form->deleteEntityList().selectByCode(40101);
    MessageScript messages({Gui::MessageAnswer::Yes, Gui::MessageAnswer::Yes});
    form->DeleteEntityButton->click();
    // Two messages are the two questions; a deletion that succeeds adds no third.
    EXPECT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(localRows(), 0);
    // Ellipsoid 7022 serves other datums, so it has to survive a deletion that takes the exclusive
    // dependencies.
    EXPECT_TRUE(working->ellipsoidDAO().exists(7022));
}

TEST_F(CRSManagerFormTest, ShowDeprecatedReloadsTheListsFromTheFirstItem)
{
    open(false);
    const int before = form->copyEntityList().itemCount();
    // Moves away from the first item so that the return to index 0 can be seen; starting at 0, the
    // later check would prove nothing.
    form->copyEntityList().setItemIndex(5);
    form->ShowDeprecatedOption->click();
    EXPECT_GT(form->copyEntityList().itemCount(), before);
    EXPECT_EQ(form->copyEntityList().itemIndex(), 0);
    // The second click switches the option off again, and the count has to come back to exactly
    // what it was.
    form->ShowDeprecatedOption->click();
    EXPECT_EQ(form->copyEntityList().itemCount(), before);
}

TEST_F(CRSManagerFormTest, SearchButtonsSelectTheChosenEntity)
{
    open(true);
    std::vector<Gui::SearchRequest> requests;
    int answer = 23031;
    // The opener holds answer by reference, so setting it to 0 further down changes what the third
    // search returns without installing another opener.
    auto previous = Gui::setSearchOpener([&](const Gui::SearchRequest& r) {
        requests.push_back(r);
        return answer;
    });
    form->CopySelectEntityButton->click();
    form->DeleteEntitySearchButton->click();
    answer = 0;
    form->CopySelectTransformationButton->click();
    // Restored before the assertions, since a failing one would leave the test with an opener that
    // refers to its dead locals.
    Gui::setSearchOpener(previous);
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].title, "Select Coordinate Reference System to Copy");
    // Each search looks in the database of its own page: copying searches the source, deleting the
    // database chosen on the Delete page.
    EXPECT_EQ(requests[0].database, reference.get());
    EXPECT_EQ(requests[1].title, "Select Coordinate Reference System to Delete");
    EXPECT_EQ(requests[1].database, working.get());
    EXPECT_EQ(requests[2].title, "Select Transformation to Copy");
    ASSERT_NE(requests[2].candidates, nullptr);
    EXPECT_EQ(form->copyEntityList().selectedCode(), 23031);
    EXPECT_EQ(form->deleteEntityList().selectedCode(), 23031);
    // No activated signal is sent by hand here, so the search itself has to load the
    // transformations of the CRS it selected.
    EXPECT_TRUE(listed(form->copyTransformations(), 1133)) << "the CRS's transformations were reloaded";
}

TEST_F(CRSManagerFormTest, ClosingTellsTheObserverAndAClosedDatabaseClosesTheForm)
{
    // One observer serves both forms and is not reset, which is why the second closing is expected
    // to bring the count to 2.
    ClosedObserver observer;
    open(true);
    form->setObserver(&observer);
    form->show();
    form->CloseButton->click();
    EXPECT_EQ(observer.calls, 1);
    // The observer hears of the closing at once, but the form is destroyed later; the pending
    // deletion has to be carried out before the pointer can be null.
    DetailFormTest::flushDeletes();
    EXPECT_TRUE(form.isNull());

    open(true);
    form->setObserver(&observer);
    form->show();
    // Destroying a database that the form uses must close the form, with the same notice to the
    // observer as the Close button gives.
    user.reset();
    EXPECT_EQ(observer.calls, 2);
    DetailFormTest::flushDeletes();
    EXPECT_TRUE(form.isNull());
}

}  // namespace
