/*
 * Drives the selection line through its widgets and setters against three databases: the full
 * reference one, a user one made from CRS 25831 and a working one made from 23031 and 23032. The
 * fixture opens them anew for each test and parents the line to a host widget that is never shown.
 * A recorder passed as observer turns each callback into a string, which separates reported
 * changes from silent ones: clicks and combo activations report, while setting a code, a database
 * set or a database kind does not. Without a reference database the tests are skipped.
 */
#include "gui/crs/EPSG_EntitySelectionFrame.h"

#include "CrsTestSupport.h"
#include "gui/crs/EPSGListMediators.h"
#include "gui/crs/EPSG_EntitySelectionFrameObserver.h"
#include "gui/crs/EntitySearchDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using CrsTest::EntityType;

// Keeps the callbacks in call order as text, so one vector comparison checks their number, order
// and arguments at once. Entity types are written as their integer value, which is why a CoordOp
// line yields "entity 3".
struct Recorder : Gui::EPSG_EntitySelectionFrameObserver {
    void entityChanged(EntityType type) override
    {
        calls.push_back("entity " + std::to_string(static_cast<int>(type)));
    }
    void useEntityChanged(bool used) override
    {
        calls.push_back(used ? "use on" : "use off");
    }
    std::vector<std::string> calls;
};

class SelectionLineTest : public ::testing::Test {
protected:
    // GTEST_SKIP returns from SetUp and keeps the test body from running, so no test meets the
    // null database pointers.
    void SetUp() override
    {
        if (!data.prepare())
            GTEST_SKIP() << "no reference EPSG database (the test test_home_setup builds it)";
        reference = data.openReference();
        user = data.makeUser({{25831, EntityType::CRS}});
        working = data.makeWorking({{23031, EntityType::CRS}, {23032, EntityType::CRS}});
        host.resize(700, 30);
    }

    // Visible within the host, which is never shown.
    bool shows(QWidget* w) const { return w->isVisibleTo(&host); }

    // Members are destroyed in reverse order, so the databases go before the folder helper they
    // came from. Each line is a local of its test and is gone before the host it is a child of and
    // the recorder it reports to.
    CrsTest::DataFolder data;
    std::unique_ptr<Domain::EPSG::EPSG_DB> reference, user, working;
    QWidget host;
    Recorder recorder;
};

TEST_F(SelectionLineTest, ListsNothingUntilItHasDatabases)
{
    Gui::TEPSG_EntitySelectionFrame line(&host, 140, "Input CRS:", EntityType::CRS, &recorder);
    // The filter is set while there is no database yet; the line must keep it and apply it once
    // databases arrive.
    line.setSimpleFilter(4);
    EXPECT_EQ(line.listMediator().itemCount(), 0);
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(line.EntityDB->isItemEnabled(i));
    EXPECT_EQ(line.code(), 0);
    // Kind 2, the working database, is the default even before any database is given.
    EXPECT_EQ(line.databaseKind(), 2);
    EXPECT_EQ(line.EntityLabel->text(), "Input CRS:");
    // The 140 passed to the constructor is the width of the panel around the label, not of the
    // label itself.
    EXPECT_EQ(line.EntityLabel->parentWidget()->width(), 140);

    // The argument order matches the kinds: 0 is reference, 1 is user, 2 is working.
    line.setDatabases(reference.get(), user.get(), working.get());
    EXPECT_EQ(line.database(), working.get());
    EXPECT_EQ(line.listMediator().itemCount(), 2);
    line.selectDatabaseKind(1);
    EXPECT_EQ(line.database(), user.get());
    ASSERT_EQ(line.listMediator().itemCount(), 1);
    EXPECT_EQ(line.listMediator().codeAt(0), 25831);
    line.selectDatabaseKind(0);
    EXPECT_GT(line.listMediator().itemCount(), 1000) << "the same projected-CRS filter";
    EXPECT_TRUE(recorder.calls.empty()) << "code changes report nothing";
}

TEST_F(SelectionLineTest, MissingCodesKeepTheSelectionAndTheReadOnlyPanelShowsIt)
{
    // The user database is null here and the line must cope with that.
    Gui::TEPSG_EntitySelectionFrame line(&host, 140, "CRS:", EntityType::CRS, &recorder);
    line.setSimpleFilter(4);
    line.setDatabases(reference.get(), nullptr, working.get());
    line.setReadOnly(true);
    EXPECT_TRUE(shows(line.EntitySavedPanel));
    EXPECT_FALSE(shows(line.Entity));
    EXPECT_FALSE(shows(line.EntityDB));
    EXPECT_FALSE(shows(line.EntitySelectButton));
    EXPECT_TRUE(line.EntityCodeLabel->text().isEmpty()) << "nothing selected";
    EXPECT_TRUE(line.EntityNameLabel->text().isEmpty());
    line.setCode(23032);
    // No list holds 99999, so the call is ignored and 23032 stays selected.
    line.setCode(99999);
    EXPECT_EQ(line.code(), 23032);
    EXPECT_EQ(line.EntityCodeLabel->text(), "23032");
    EXPECT_EQ(line.EntityNameLabel->text(), "ED50 / UTM zone 32N");
    // Unlike an unknown code, 0 is accepted and clears the selection.
    line.setCode(0);
    EXPECT_EQ(line.code(), 0);
    line.setReadOnly(false);
    EXPECT_TRUE(shows(line.Entity));
    EXPECT_TRUE(shows(line.EntitySelectButton));
    EXPECT_FALSE(shows(line.EntitySavedPanel));
}

TEST_F(SelectionLineTest, OptionalLineShowsItsControlsOnlyWhileChecked)
{
    Gui::TEPSG_EntitySelectionFrame line(&host, 140, "Output CRS:", EntityType::CRS, &recorder);
    line.setOptional();
    line.setReadOnly(true);
    // The casts give the braced list one element type; with mixed pointer types the range could
    // not be deduced.
    for (QWidget* w : {static_cast<QWidget*>(line.EntityLabel), static_cast<QWidget*>(line.UseEntity),
                       static_cast<QWidget*>(line.Entity), static_cast<QWidget*>(line.EntitySavedPanel),
                       static_cast<QWidget*>(line.EntityDisplayButton)})
        EXPECT_FALSE(shows(w)) << "read-only and unchecked: nothing at all";
    line.setReadOnly(false);
    EXPECT_TRUE(shows(line.EntityLabel));
    EXPECT_TRUE(shows(line.UseEntity));
    EXPECT_FALSE(shows(line.Entity));
    EXPECT_FALSE(shows(line.EntityDB));

    line.setUseEntity(true);
    // The repeated call must not add a second "use on".
    line.setUseEntity(true);
    EXPECT_TRUE(line.useEntity());
    EXPECT_TRUE(shows(line.Entity));
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"use on"})) << "only a change reports";
    // A click toggles the box off again and is reported in the same way as the setter.
    line.UseEntity->click();
    EXPECT_EQ(recorder.calls.back(), "use off");
}

TEST_F(SelectionLineTest, AnotherDatabaseKeepsTheChosenCodeOrChoosesNothing)
{
    Gui::TEPSG_EntitySelectionFrame line(&host, 140, "CRS:", EntityType::CRS, &recorder);
    line.setSimpleFilter(4);
    line.setDatabases(reference.get(), user.get(), working.get());
    line.setCode(23032);
    // click() on the button takes the same path as a user's click, so the handler runs, unlike
    // with selectDatabaseKind.
    line.EntityDB->item(0)->click();
    EXPECT_EQ(line.database(), reference.get());
    EXPECT_EQ(line.code(), 23032) << "not the first CRS of the reference database";
    EXPECT_EQ(line.EntityCodeLabel->text(), "23032");
    // 23031 is in both the reference and the working database, so the switch to item 2 can keep
    // it.
    line.setCode(23031);
    line.EntityDB->item(2)->click();
    EXPECT_EQ(line.code(), 23031);
    // The user database lacks it: nothing is chosen, not its one CRS.
    line.EntityDB->item(1)->click();
    EXPECT_EQ(line.code(), 0);
    EXPECT_TRUE(line.EntityCodeLabel->text().isEmpty());
    // Going back does not bring 23031 back: the selection was dropped, not remembered for the
    // working database.
    line.EntityDB->item(2)->click();
    EXPECT_EQ(line.code(), 0);
    // The four are the clicks on items 0, 2, 1 and 2; the two setCode calls add nothing.
    EXPECT_EQ(recorder.calls.size(), 4u) << "every click is reported";
}

TEST_F(SelectionLineTest, UserActionsReportTheEntityType)
{
    Gui::TEPSG_EntitySelectionFrame line(&host, 140, "Transformation:", EntityType::CoordOp,
                                         &recorder);
    line.setSimpleFilter(13);
    line.setDatabases(reference.get(), nullptr, nullptr);
    // With only a reference database given, the list is filled from it without choosing a kind.
    ASSERT_GT(line.listMediator().itemCount(), 10);
    // Qt emits activated only when a user picks an item, not when code sets the index, so the test
    // emits it by hand.
    emit line.Entity->activated(3);
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"entity 3"}));

    // The opener is shared beyond this one line, so the previous one is kept and put back at the
    // end; otherwise later tests would run this lambda.
    const auto previous = Gui::setSearchOpener([](const Gui::SearchRequest& request) {
        EXPECT_FALSE(request.crsSearch);
        EXPECT_EQ(request.title, "Select Transformation");
        EXPECT_EQ(request.kind, 4);
        EXPECT_TRUE(request.showDeprecated);
        return 1133;
    });
    // The title and the kind 4 must arrive unchanged in the request checked above.
    line.setCoordOpSearch("Select Transformation", 4);
    line.EntitySelectButton->click();
    EXPECT_EQ(line.code(), 1133);
    EXPECT_EQ(recorder.calls.size(), 2u);
    // An opener returning 0 stands for a dialog closed without a choice.
    Gui::setSearchOpener([](const Gui::SearchRequest&) { return 0; });
    line.EntitySelectButton->click();
    EXPECT_EQ(line.code(), 1133) << "a cancelled search changes nothing";
    EXPECT_EQ(recorder.calls.size(), 2u);
    Gui::setSearchOpener(previous);

    // The list already comes from this database, yet the click still counts as a user action and
    // is reported.
    line.EntityDB->item(0)->click();
    EXPECT_EQ(recorder.calls.size(), 3u);
}

TEST_F(SelectionLineTest, OtherTypesNeverOfferTheSearch)
{
    // The null observer checks that a line without a listener works as well.
    Gui::TEPSG_EntitySelectionFrame line(&host, 140, "Datum:", EntityType::Datum, nullptr);
    line.setDatabases(reference.get(), nullptr, nullptr);
    EXPECT_FALSE(line.isSearchAllowed());
    EXPECT_FALSE(shows(line.EntitySelectButton));
    EXPECT_GT(line.listMediator().itemCount(), 100);
    line.EntitySelectButtonClick();  // nothing happens, no observer
}

}  // namespace
