/*
 * Drives the entity search dialog by its widgets against real EPSG databases, and the opener
 * functions that wrap it. A type choice, a filter text and an optional extent together decide the
 * result list; OK returns the selected code and stores it as recently used, which later dialogs on
 * the same database pick up. The dialog must also follow its database, refilling when that changes
 * and letting go when it is closed. The list helpers are tested at the end without a database.
 */
#include "gui/crs/EntitySearchDialog.h"

#include "CrsTestSupport.h"
#include "gui/common/GuiTestSupport.h"
#include "gui/crs/EPSGListMediators.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

using Domain::EPSG::EntitySummary;

// Skipping in SetUp keeps the test body from running, so the tests can use the reference database
// without a null check.
class EntitySearchDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!data.prepare())
            GTEST_SKIP() << "no reference EPSG database (the test test_home_setup builds it)";
        reference = data.openReference();
    }

    // Selects a type by its visible text, as a user would. The function returns void because
    // ASSERT_EQ needs that; a failed ASSERT_EQ leaves just this helper.
    static void choose(Gui::TEntitySearchDialog& dialog, const char* item)
    {
        const auto found = dialog.SelectionList->findItems(item, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        dialog.SelectionList->setCurrentItem(found.front());
    }

    CrsTest::DataFolder data;
    // Declared after the data folder and so destroyed before it: the database closes while the
    // folder object still exists.
    std::unique_ptr<Domain::EPSG::EPSG_DB> reference;
};

TEST_F(EntitySearchDialogTest, OpensOnRecentlyUsedAndRefusesOKWithoutAResult)
{
    Gui::TEntitySearchDialog dialog(nullptr, "Select", true, 2, reference.get(), false);
    EXPECT_EQ(dialog.windowTitle(), "Select");
    EXPECT_EQ(dialog.SelectionList->currentItem()->text(), "RECENTLY USED");
    EXPECT_EQ(dialog.resultList().itemCount(), 0);
    // The dialog is not shown here, so isVisible() would be false in any case; isVisibleTo asks
    // whether the panel would appear along with the dialog.
    EXPECT_FALSE(dialog.ExtentPanel->isVisibleTo(&dialog));
    // Must exist before the click to collect the message, which it records as caption and text
    // joined by "|".
    GuiTest::MessageRecorder messages;
    dialog.OkBtn->click();
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0], "Error|No Coordinate Reference System selected\n\n");
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(dialog.chosenCode(), 0);
}

TEST_F(EntitySearchDialogTest, OKRecordsTheChosenCodeAsRecentlyUsed)
{
    Gui::TEntitySearchDialog dialog(nullptr, "Select", true, 2, reference.get(), false);
    // The dialog starts on RECENTLY USED, which is still empty, so a text filter finds nothing
    // until ALL is chosen.
    choose(dialog, "ALL");
    dialog.EntityFilter->setText("utm zone 31n");
    ASSERT_GT(dialog.resultList().itemCount(), 1);
    EXPECT_EQ(dialog.resultList().itemIndex(), 0) << "the first result is selected";
    // Moves away from the preselected first row, so the accepted code follows the selection and
    // not just the top of the list.
    dialog.resultList().selectByCode(23031);
    dialog.OkBtn->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.chosenCode(), 23031);
    EXPECT_EQ(dialog.search().recentCodes(), (std::vector<int>{23031}));

    // A new dialog opens on the recent code.
    Gui::TEntitySearchDialog again(nullptr, "Select", true, 2, reference.get(), false);
    EXPECT_EQ(again.resultList().selectedCode(), 23031);
}

TEST_F(EntitySearchDialogTest, ExtentFilterComesAndGoesWithItsSelection)
{
    Gui::TEntitySearchDialog dialog(nullptr, "Select", true, 2, reference.get(), false);
    choose(dialog, "ALL");
    dialog.EntityFilter->setText("ED50 / UTM");
    // Baseline for the text filter alone; the later counts show when the extent narrows it and
    // when the restriction is lifted.
    const int all = dialog.resultList().itemCount();
    ASSERT_GT(all, 3);
    dialog.FilterByExtent->click();
    EXPECT_TRUE(dialog.ExtentPanel->isVisibleTo(&dialog));
    EXPECT_GT(dialog.extentList().itemCount(), 100);
    EXPECT_EQ(dialog.extentList().itemIndex(), -1);
    // Opening the extent panel restricts nothing by itself: with no extent row selected (index -1)
    // the results stay as they were.
    EXPECT_EQ(dialog.resultList().itemCount(), all) << "no extent chosen yet";

    dialog.ExtentFilter->setText("1634");
    dialog.extentList().selectByCode(1634);
    // Text and extent apply together: of the more than three "ED50 / UTM" matches, extent 1634
    // leaves 23031 alone.
    dialog.refreshResultList();
    EXPECT_EQ(dialog.resultList().itemCount(), 1);
    EXPECT_EQ(dialog.resultList().selectedCode(), 23031);

    // Hiding the panel lifts the restriction but keeps the selected extent, which is why the next
    // click brings back both 1634 and the single result.
    dialog.FilterByExtent->click();
    EXPECT_FALSE(dialog.ExtentPanel->isVisibleTo(&dialog));
    EXPECT_EQ(dialog.resultList().itemCount(), all);
    dialog.FilterByExtent->click();
    EXPECT_EQ(dialog.extentList().selectedCode(), 1634) << "the earlier extent comes back";
    EXPECT_EQ(dialog.resultList().itemCount(), 1);
    dialog.ClearExtentFilterButton->click();
    EXPECT_TRUE(dialog.ExtentFilter->text().isEmpty());
}

TEST_F(EntitySearchDialogTest, OpenersReturnTheChosenCodeOrZero)
{
    // Called before a runner is installed, so the answer 0 has to come without a dialog being run.
    EXPECT_EQ(Gui::searchCRS("Select", 2, nullptr, true), 0) << "no database";
    {
        // The guard has the lambda operate the dialog in place of a user, and the lambda's return
        // value serves as the dialog's result. The block limits it to one opener call.
        GuiTest::RunnerGuard runner([](QDialog& d) {
            // Casting to a reference throws std::bad_cast if the opener runs some other kind of
            // dialog.
            auto& dialog = dynamic_cast<Gui::TEntitySearchDialog&>(d);
            const auto all = dialog.SelectionList->findItems("ALL", Qt::MatchExactly);
            dialog.SelectionList->setCurrentItem(all.front());
            dialog.EntityFilter->setText("23032");
            dialog.OkBtn->click();
            return dialog.result();
        });
        EXPECT_EQ(Gui::searchCRS("Select", 2, reference.get(), true), 23032);
    }
    {
        GuiTest::RunnerGuard runner([](QDialog& d) {
            auto& dialog = dynamic_cast<Gui::TEntitySearchDialog&>(d);
            // Relies on the block before, whose OK stored 23032. A row is therefore available and
            // selected codes exist, yet Cancel must still give 0.
            EXPECT_GT(dialog.resultList().itemCount(), 0);  // the recent 23032
            dialog.CancelBtn->click();
            return dialog.result();
        });
        EXPECT_EQ(Gui::searchCRS("Select", 2, reference.get(), true), 0);
    }
    {
        EntitySummary candidate;
        candidate.code = 1133;
        candidate.name = "ED50 to WGS 84 (1)";
        GuiTest::RunnerGuard runner([](QDialog& d) {
            auto& dialog = dynamic_cast<Gui::TEntitySearchDialog&>(d);
            EXPECT_TRUE(dialog.search().showDeprecated());
            const auto all = dialog.SelectionList->findItems("ALL", Qt::MatchExactly);
            dialog.SelectionList->setCurrentItem(all.front());
            // Under ALL the list holds the one candidate passed in and not the database's
            // operations, so OK without a further choice returns 1133.
            EXPECT_EQ(dialog.resultList().itemCount(), 1);
            dialog.OkBtn->click();
            return dialog.result();
        });
        EXPECT_EQ(Gui::searchCoordOpInList("Select", 4, {candidate}, reference.get()), 1133);
    }
    // The opener is a global setting: the old one is kept and put back at the end, or later tests
    // would get this stub. It answers 0 to a CRS request and 1133 otherwise, so the 1133 below
    // also shows that the request was marked as an operation search.
    const auto previous = Gui::setSearchOpener([](const Gui::SearchRequest& request) {
        return request.crsSearch ? 0 : 1133;
    });
    EXPECT_EQ(Gui::searchCoordOp("Select", 4, reference.get(), true), 1133);
    Gui::setSearchOpener(previous);
}

TEST_F(EntitySearchDialogTest, AClosedDatabaseIsNeverTouchedAgain)
{
    auto user = data.makeUser({{23031, CrsTest::EntityType::CRS}});
    Gui::TEntitySearchDialog dialog(nullptr, "Select", true, 2, user.get(), false);
    choose(dialog, "ALL");
    // Shows that the dialog really was reading this database before it is closed underneath it.
    EXPECT_EQ(dialog.resultList().itemCount(), 1);
    // Destroys the database while the dialog lives on. The dialog's pointer must become null, and
    // the click and typing that follow must end in an empty list rather than a query.
    user.reset();
    EXPECT_EQ(dialog.database(), nullptr);
    dialog.FilterByExtent->click();
    dialog.EntityFilter->setText("utm");
    EXPECT_EQ(dialog.resultList().itemCount(), 0);
}

TEST_F(EntitySearchDialogTest, ADatabaseChangeRefillsTheDialog)
{
    auto user = data.makeUser({});
    Gui::TEntitySearchDialog dialog(nullptr, "Select", true, 2, user.get(), false);
    choose(dialog, "ALL");
    EXPECT_EQ(dialog.resultList().itemCount(), 0);
    {
        auto reference2 = data.openReference();
        Domain::EPSG::Importer importer(reference2.get(), user.get());
        EXPECT_EQ(importer.importEntity(23031, CrsTest::EntityType::CRS), 23031);
    }
    // Delivers the change at once, without waiting for an event loop. The refill also returns the
    // type to RECENTLY USED, so ALL has to be chosen again before the imported row shows.
    user->notifyObserversNow();
    EXPECT_EQ(dialog.SelectionList->currentItem()->text(), "RECENTLY USED");
    choose(dialog, "ALL");
    EXPECT_EQ(dialog.resultList().itemCount(), 1);
}

TEST(PlainListHelpersTest, FillSelectAndReadCodes)
{
    std::vector<EntitySummary> rows(3);
    for (int i = 0; i < 3; ++i) {
        rows[static_cast<size_t>(i)].code = 100 + i;
        rows[static_cast<size_t>(i)].name = "Row " + std::to_string(i);
    }
    QComboBox combo;
    for (int i = 0; i < 6; ++i)
        combo.addItem(QString::number(i), i);
    // Index 4 is valid among the six old items but not among the three new ones; the refill must
    // end with no selection instead of falling on another row.
    combo.setCurrentIndex(4);
    Gui::fillComboWithSummaries(&combo, rows);
    EXPECT_EQ(combo.count(), 3);
    EXPECT_EQ(combo.currentIndex(), -1) << "the fifth item no longer exists";
    EXPECT_EQ(combo.itemText(1), "101  Row 1");
    Gui::selectItemByCode(&combo, 102);
    EXPECT_EQ(Gui::selectedComboCode(&combo), 102);
    // An unknown code, and 0 as well, leaves the current selection alone, so 102 stays selected
    // through both calls.
    Gui::selectItemByCode(&combo, 999);
    EXPECT_EQ(Gui::selectedComboCode(&combo), 102);
    Gui::selectItemByCode(&combo, 0);
    EXPECT_EQ(Gui::selectedComboCode(&combo), 102);

    QListWidget list;
    // With false the code is left out of the text, but it is still kept with the item, as the read
    // of 102 below shows.
    Gui::fillStringsWithSummaries(&list, rows, false);
    EXPECT_EQ(list.item(0)->text(), "Row 0");
    // No current row reads as code 0.
    EXPECT_EQ(Gui::selectedListBoxCode(&list), 0);
    list.setCurrentRow(2);
    EXPECT_EQ(Gui::selectedListBoxCode(&list), 102);
}

// Both lists end on a row boundary: at the default size, with the extent
// list shown or hidden, and after any resize.
TEST_F(EntitySearchDialogTest, ListsShowWholeRows)
{
    Gui::TEntitySearchDialog dialog(nullptr, "Select", true, 2, reference.get(), false);
    choose(dialog, "ALL");
    dialog.EntityFilter->setText("UTM");
    dialog.FilterByExtent->click();
    dialog.ExtentFilter->setText("europe");
    // The lists get their real viewport heights from the layout once the dialog is shown and the
    // pending events have run.
    dialog.show();
    QCoreApplication::processEvents();
    // Returns the height of the partly shown row: with rows of 17 pixels a viewport of 170 gives 0
    // and one of 175 gives 5. An empty list gives -1, so it cannot pass as a whole number of rows.
    const auto cutPixels = [](const QTreeWidget* list) {
        const int row = list->sizeHintForRow(0);
        return row > 0 ? list->viewport()->height() % row : -1;
    };
    for (const int extra : {0, 7, 13, -9}) {
        // The steps add up, since each starts from the current size: 0, 7, 20 and then 11 pixels
        // above the first height if the dialog takes each size as asked. The last step covers
        // shrinking.
        dialog.resize(dialog.width(), dialog.height() + extra);
        QCoreApplication::processEvents();
        EXPECT_EQ(cutPixels(dialog.ExtentList), 0) << extra;
        EXPECT_EQ(cutPixels(dialog.EntityList), 0) << extra;
    }
    dialog.FilterByExtent->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(cutPixels(dialog.EntityList), 0) << "extent list hidden";
}

}  // namespace
