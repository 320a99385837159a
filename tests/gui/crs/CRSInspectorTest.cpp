/*
 * Drives the CRS inspector frame, and the window around it, through their widgets and compares the
 * outcome with the EPSG databases underneath. Tests build a frame on a read-only reference
 * database or on a small working database, call showCRS to fill the tree, then pick nodes to bring
 * up a detail form. The node list and the tree items share one index, and nearly every check rests
 * on that. Message boxes are answered by a script, so prompts can be tested without a user. The
 * last tests cover the window's own ways of picking a CRS and its ownership by the manager form.
 */
#include "gui/crs/CRSInspectorForm.h"
#include "gui/crs/CRSInspectorFrame.h"

#include "CrsTestSupport.h"
#include "DetailFormTestSupport.h"
#include "epsgdb/CoordRefSys_EPSG_DAO.h"
#include "epsg/model/CoordRefSys.h"
#include "crsservices/CRSManager.h"
#include "crsservices/EPSG_IntegrityChecker.h"
#include "gui/crs/CRSInspectorFrameObserver.h"
#include "gui/crs/CRSManagerForm.h"
#include "gui/crs/DBForm.h"
#include "gui/crs/EPSGListMediators.h"
#include "gui/crs/EntityIDFrame.h"
#include "gui/crs/EntitySearchDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

using CrsTest::EntityType;
using DetailFormTest::MessageScript;
using Gui::TCRSInspectorForm;
using Gui::TCRSInspectorFrame;

// The index of the first node with the text.
int inspectorNodeIndex(const TCRSInspectorFrame& frame, const std::string& text)
{
    // nodes() and item() are walked with the same index, so the number returned can go straight to
    // selectNode or showNode. A missing text gives -1; callers ask for more than 0, which rules
    // out both a miss and the root.
    const auto& nodes = frame.nodes();
    for (size_t k = 0; k < nodes.size(); ++k) {
        if (frame.item(static_cast<int>(k))->text(0).toStdString() == text)
            return static_cast<int>(k);
    }
    return -1;
}

int inspectorNodeOfType(const TCRSInspectorFrame& frame, EntityType type)
{
    const auto& nodes = frame.nodes();
    for (size_t k = 0; k < nodes.size(); ++k) {
        // Headings are passed over first, so whatever entityType a heading carries cannot match.
        if (!nodes[k].isHeading && nodes[k].entityType == static_cast<int>(type))
            return static_cast<int>(k);
    }
    return -1;
}

// Counts the frame's save notices, so a test can tell one save from none or two.
struct SavedCounter : Gui::CRSInspectorFrameObserver {
    void entitySaved() override { ++saves; }
    int saves = 0;
};

class CRSInspectorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The skip leaves SetUp before anything is opened. TearDown still runs after it, and copes
        // because frame and form are both null then.
        if (!data.prepare())
            GTEST_SKIP() << "no reference EPSG database (the test test_home_setup builds it)";
        reference = data.openReference();
        host.resize(1000, 700);
    }

    void TearDown() override
    {
        // The frame goes while the host widget and the databases it was built on still exist.
        // Deleting the form is harmless in tests that never open a window, as the pointer is null
        // there.
        frame.reset();
        delete form.data();
        DetailFormTest::flushDeletes();
    }

    CrsTest::DataFolder data;
    std::unique_ptr<Domain::EPSG::EPSG_DB> reference;
    std::unique_ptr<Domain::EPSG::EPSG_DB> working;
    QWidget host;
    std::unique_ptr<TCRSInspectorFrame> frame;
    // A QPointer turns null when its window is destroyed elsewhere, so TearDown cannot delete the
    // same window twice.
    QPointer<TCRSInspectorForm> form;
};

TEST_F(CRSInspectorTest, NodeTextsAndImages)
{
    struct Case {
        Domain::EPSG::TreeNode node;
        std::string text;
    };
    Domain::EPSG::TreeNode heading;
    heading.name = "Transformations";
    heading.isHeading = true;
    // The transformation and the projection have the same fourth value, 3, yet only the
    // transformation is shown with its code. The projection and the datum get their type name in
    // front, and the heading stands bare.
    Domain::EPSG::TreeNode transformation{2, 1133, "ED50 to WGS 84 (1)", 3, "Transformation", 0, false};
    Domain::EPSG::TreeNode projection{1, 16031, "UTM zone 31N", 3, "Projection", 0, false};
    Domain::EPSG::TreeNode datum{1, 6230, "European Datum 1950", 9, "Datum", 0, false};
    for (const Case& c : {Case{heading, "Transformations"}, Case{transformation, "1133: ED50 to WGS 84 (1)"},
                          Case{projection, "Projection: UTM zone 31N"}, Case{datum, "Datum: European Datum 1950"}})
        EXPECT_EQ(TCRSInspectorFrame::nodeText(c.node), c.text);
    // State 3 is the one a failed integrity check leaves on a node, and it maps to image 0. States
    // 0 and 2 share image 2, so the image alone does not tell them apart.
    EXPECT_EQ(TCRSInspectorFrame::nodeImage(3), 0);
    EXPECT_EQ(TCRSInspectorFrame::nodeImage(1), 1);
    EXPECT_EQ(TCRSInspectorFrame::nodeImage(0), 2);
    EXPECT_EQ(TCRSInspectorFrame::nodeImage(2), 2);
}

TEST_F(CRSInspectorTest, TreeOfAReferenceCRSIsReadOnly)
{
    frame = std::make_unique<TCRSInspectorFrame>(&host, &host, reference.get(), nullptr);
    frame->showCRS(23031, false);
    ASSERT_FALSE(frame->nodes().empty());
    EXPECT_EQ(frame->item(0)->text(0), "CRS: ED50 / UTM zone 31N");
    EXPECT_TRUE(frame->item(0)->isExpanded());
    // Filling the tree selects nothing; a detail form appears only once a node is picked.
    EXPECT_EQ(frame->selectedIndex(), -1);
    // Index 0 is the CRS itself, so its parts must be found from 1 on.
    EXPECT_GE(inspectorNodeIndex(*frame, "Projection: UTM zone 31N"), 1);
    EXPECT_GE(inspectorNodeOfType(*frame, EntityType::Ellipsoid), 1);
    // Items sit under their parents by depth.
    for (size_t k = 1; k < frame->nodes().size(); ++k) {
        const QTreeWidgetItem* item = frame->item(static_cast<int>(k));
        // The parents are counted up to the top: the root has none and gives 0, its direct child
        // gives 1. This must equal the level stored in the node list.
        int depth = 0;
        for (const QTreeWidgetItem* p = item->parent(); p != nullptr; p = p->parent())
            ++depth;
        EXPECT_EQ(depth, frame->nodes()[k].level) << k;
    }

    // Every node is visited, headings included, because one form that enabled Save would be enough
    // to let a user write to the reference database.
    for (size_t k = 0; k < frame->nodes().size(); ++k) {
        frame->selectNode(static_cast<int>(k));
        EXPECT_FALSE(frame->SaveButton->isEnabled()) << k;
    }
    frame->showNode(0);
    ASSERT_NE(frame->currentForm(), nullptr);
    EXPECT_EQ(frame->EntityName->text(), "ED50 / UTM zone 31N");
    EXPECT_EQ(frame->EntityType->text().right(1), ":");

    // A code the database lacks leaves an empty tree and the old code.
    frame->showCRS(999999, false);
    EXPECT_EQ(frame->CRSTree->topLevelItemCount(), 0);
    // The tree is cleared although the lookup failed, but the code stays at 23031, the last CRS
    // that was found.
    EXPECT_EQ(frame->currentCRSCode(), 23031);
}

TEST_F(CRSInspectorTest, TransformationsNodeListsItsOperations)
{
    // This working database holds only WGS 84 and what belongs to it, so its list of
    // transformations is empty, while the reference database supplies the filled one.
    working = data.makeWorking({{4326, EntityType::CRS}});
    for (auto* db : {reference.get(), working.get()}) {
        frame = std::make_unique<TCRSInspectorFrame>(&host, &host, db, nullptr);
        frame->showCRS(db == reference.get() ? 4230 : 4326, false);
        const int list = inspectorNodeIndex(*frame, "Transformations");
        ASSERT_GT(list, 0);
        // A real form is put up first, so the null currentForm below proves that the heading took
        // it down rather than that none was ever made.
        frame->showNode(0);
        frame->showNode(list);
        EXPECT_EQ(frame->currentForm(), nullptr);
        EXPECT_EQ(frame->EntityType->text(), "Transformations");
        EXPECT_EQ(frame->EntityName->text(), "");
        EXPECT_FALSE(frame->SaveButton->isEnabled());
        const QString text = frame->DetailsText->toPlainText();
        if (db == reference.get())
            EXPECT_TRUE(text.contains("1133: ED50 to WGS 84 (1)")) << text.toStdString();
        else
            EXPECT_EQ(text, "No transformations available.");
    }
}

TEST_F(CRSInspectorTest, IntegrityErrorsMarkTheirAncestors)
{
    working = data.makeWorking({{4326, EntityType::CRS}});
    // The statement changes the semi-major axis of the WGS 84 ellipsoid from 6378137 to 6378136,
    // one metre off the reference. It goes straight to the connection, past the DAOs, so the
    // observers are notified by hand before the checker runs.
    working->connection().executeStatement("update epsg_ellipsoid set semi_major_axis = 6378136 where ellipsoid_code = 7030");
    working->notifyObserversNow();
    Domain::EPSG::EPSG_IntegrityChecker checker(reference.get(), working.get());
    // The check has to come before showCRS, since the nodes carry the integrity state that the
    // tree is drawn from.
    checker.checkAll();
    frame = std::make_unique<TCRSInspectorFrame>(&host, &host, working.get(), nullptr);
    frame->showCRS(4326, false);
    const int ellipsoid = inspectorNodeOfType(*frame, EntityType::Ellipsoid);
    ASSERT_GT(ellipsoid, 0);
    ASSERT_EQ(frame->nodes()[static_cast<size_t>(ellipsoid)].integrityState, 3);
    std::set<int> marked;
    // Each item keeps its node index under Qt::UserRole. Climbing from the ellipsoid to the root
    // collects the indices that must show the error, the root's 0 among them.
    for (const QTreeWidgetItem* it = frame->item(ellipsoid); it != nullptr; it = it->parent())
        marked.insert(it->data(0, Qt::UserRole).toInt());
    for (size_t k = 0; k < frame->nodes().size(); ++k) {
        const int index = static_cast<int>(k);
        // On the marked path image 0 overrides a node's own state, so an error deep in a collapsed
        // tree can be seen from the top. Everywhere else the image must follow from the node's own
        // state, which catches marks that spread to siblings.
        if (marked.count(index) != 0)
            EXPECT_EQ(frame->itemImage(index), 0) << frame->item(index)->text(0).toStdString();
        else
            EXPECT_EQ(frame->itemImage(index), TCRSInspectorFrame::nodeImage(frame->nodes()[k].integrityState))
                << frame->item(index)->text(0).toStdString();
    }
}

// The extent's map fits the details pane: below the fields, not off to
// their right where only a scroll would show it.
TEST_F(CRSInspectorTest, TheExtentMapLiesInsideTheDetailsPane)
{
    frame = std::make_unique<TCRSInspectorFrame>(&host, &host, reference.get(), nullptr);
    // The host must be visible and its events processed, or the layout is not done and the scroll
    // bar's range says nothing about the real width.
    host.show();
    frame->showCRS(23031, false);
    const int extent = inspectorNodeOfType(*frame, EntityType::Extent);
    ASSERT_GT(extent, 0);
    frame->showNode(extent);
    QCoreApplication::processEvents();
    const auto* map = frame->DetailsScrollBox->findChild<QSplitter*>();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->orientation(), Qt::Vertical);
    // A maximum of 0 means the contents are no wider than the pane, so there is nothing to scroll
    // to sideways.
    EXPECT_EQ(frame->DetailsScrollBox->horizontalScrollBar()->maximum(), 0);
}

TEST_F(CRSInspectorTest, EditedFormsAskBeforeTheyAreLeft)
{
    working = data.makeWorking({{23031, EntityType::CRS}});
    SavedCounter saved;
    frame = std::make_unique<TCRSInspectorFrame>(&host, &host, working.get(), &saved);
    frame->showCRS(23031, false);
    // The base geographic CRS, a CRS node below the root.
    int base = -1;
    // The root is a CRS node too, so the search starts at 1 and also compares the code. It ends at
    // the first hit, since base is then no longer negative.
    for (size_t k = 1; k < frame->nodes().size() && base < 0; ++k) {
        if (frame->nodes()[k].entityType == static_cast<int>(EntityType::CRS) && frame->nodes()[k].code == 4230)
            base = static_cast<int>(k);
    }
    ASSERT_GT(base, 0);
    // The branch is closed now so that the check after the save can tell a kept expansion from one
    // reset to open.
    frame->item(base)->parent()->setExpanded(false);
    frame->CRSTree->setCurrentItem(frame->item(base));
    frame->selectNode(base);
    // This local name hides the fixture's window pointer, which stays null throughout this test.
    Gui::DBForm* form = frame->currentForm();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(frame->SaveButton->isEnabled());
    EXPECT_EQ(frame->EntityName->text(), "ED50");
    // Going away and back without an edit raises no question and must return the same object, not
    // an equal new one.
    frame->selectNode(0);
    frame->selectNode(base);
    EXPECT_EQ(frame->currentForm(), form) << "the cached form comes back";
    EXPECT_EQ(frame->cachedForm({EntityType::CRS, 4230}), form);

    form->idFrame()->Name->setText("ED50 edited");
    {
        // The answers are used up in the order given, and the boxes are recorded in shown. The
        // block ends this script before the save, and a fresh one serves the next question.
        MessageScript messages({Gui::MessageAnswer::Cancel});
        frame->selectNode(0);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_NE(messages.shown[0].text.find("has been edited and not saved"), std::string::npos);
        EXPECT_EQ(frame->currentForm(), form) << "Cancel keeps the edited form";
        EXPECT_EQ(form->idFrame()->Name->text(), "ED50 edited");
    }
    frame->save();
    // Saving tells the observer once and rebuilds the tree. The lines below check what must
    // survive that: the closed branch, the selected index and a form on show with the new name.
    EXPECT_EQ(saved.saves, 1);
    EXPECT_EQ(working->coordRefSysDAO().getByCode(4230)->name, "ED50 edited");
    EXPECT_FALSE(frame->item(base)->parent()->isExpanded()) << "the rebuilt tree keeps its expansion";
    EXPECT_EQ(frame->selectedIndex(), base);
    EXPECT_NE(frame->currentForm(), nullptr);
    EXPECT_EQ(frame->EntityName->text(), "ED50 edited");

    // Leaving an edited form with No drops it; the next visit makes a new one.
    QPointer<Gui::DBForm> edited = frame->currentForm();
    edited->idFrame()->Name->setText("Thrown away");
    MessageScript messages({Gui::MessageAnswer::No});
    frame->selectNode(0);
    EXPECT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(edited.isNull());
    EXPECT_EQ(frame->cachedForm({EntityType::CRS, 4230}), nullptr);
    // The database still has the name from the earlier save, so No wrote nothing of the second
    // edit.
    EXPECT_EQ(working->coordRefSysDAO().getByCode(4230)->name, "ED50 edited");

    // Saving the root leaves the rebuilt tree without a selection, the
    // form on show.
    frame->selectNode(0);
    Gui::DBForm* root = frame->currentForm();
    ASSERT_NE(root, nullptr);
    root->idFrame()->Name->setText("ED50 / UTM 31 edited");
    frame->save();
    // Unlike the child node above, a saved root is not selected again. Its form stays the current
    // one all the same, so selectedIndex and currentForm may disagree here.
    EXPECT_EQ(frame->selectedIndex(), -1);
    EXPECT_EQ(frame->currentForm(), root);
    EXPECT_EQ(frame->item(0)->text(0), "CRS: ED50 / UTM 31 edited");
}

TEST_F(CRSInspectorTest, AFormWhoseEntityWasDeletedIsForgotten)
{
    // The second CRS is there so that the frame has something to show after the first is deleted.
    working = data.makeWorking({{4326, EntityType::CRS}, {23031, EntityType::CRS}});
    frame = std::make_unique<TCRSInspectorFrame>(&host, &host, working.get(), nullptr);
    frame->showCRS(23031, false);
    frame->showNode(0);
    QPointer<Gui::DBForm> shown = frame->currentForm();
    ASSERT_FALSE(shown.isNull());
    Domain::EPSG::CRSManager manager;
    // The deletion is made by a manager of its own and not through the frame, so the frame has to
    // drop the form and its cache entry by itself. A form kept here would go on editing an entity
    // that no longer exists.
    ASSERT_TRUE(manager.deleteEntity(working.get(), EntityType::CRS, 23031));
    DetailFormTest::flushDeletes();
    EXPECT_EQ(frame->currentForm(), nullptr);
    EXPECT_EQ(frame->cachedForm({EntityType::CRS, 23031}), nullptr);
    frame->showNode(0);  // the old tree's rows are gone: nothing to touch
    frame->showCRS(4326, false);
    frame->showNode(0);
    EXPECT_NE(frame->currentForm(), nullptr);
}

TEST_F(CRSInspectorTest, WindowPicksCRSsByListSearchAndCode)
{
    // With 0 as the last argument the window starts on the first CRS of its list, as the next
    // checks show. It has no parent, so TearDown deletes it.
    form = new TCRSInspectorForm(nullptr, reference.get(), "EPSG Database version 10.076", 0);
    EXPECT_EQ(form->windowTitle(), "CRS Inspector - EPSG Database version 10.076");
    const int first = form->crsList().codeAt(0);
    EXPECT_EQ(form->crsList().selectedCode(), first);
    EXPECT_EQ(form->inspectorFrame()->currentCRSCode(), first);
    EXPECT_FALSE(form->inspectorFrame()->SaveButton->isEnabled());

    // The steps run in order on one window, and shown is the CRS on display after each. An unknown
    // code, a deprecated one and an empty field therefore all leave 4326 from the first step.
    struct Step {
        std::string typed;
        std::string warning;
        int shown;
    };
    MessageScript messages;
    for (const Step& s : {Step{"4326", "", 4326}, Step{"999999", "Unable to find CRS with code 999999", 4326},
                          Step{"4001", "CRS with code 4001 is deprecated.", 4326}, Step{"", "", 4326}}) {
        // Emptied for each step, so the count of one below means one warning for this code alone.
        messages.shown.clear();
        form->QuickCode->setText(QString::fromStdString(s.typed));
        form->QuickCodeGoButton->click();
        if (s.warning.empty()) {
            EXPECT_TRUE(messages.shown.empty()) << s.typed;
        } else {
            ASSERT_EQ(messages.shown.size(), 1u) << s.typed;
            EXPECT_EQ(messages.shown[0].title, "Warning");
            EXPECT_EQ(messages.shown[0].text, s.warning);
        }
        EXPECT_EQ(form->inspectorFrame()->currentCRSCode(), s.shown) << s.typed;
    }
    // With deprecated CRSs shown, the code 4001 refused above is accepted. Return in the field
    // does the same as the Go button.
    form->ShowDeprecated->click();
    form->QuickCode->setText("4001");
    QTest::keyClick(form->QuickCode, Qt::Key_Return);
    EXPECT_EQ(form->inspectorFrame()->currentCRSCode(), 4001);
    EXPECT_EQ(form->crsList().selectedCode(), 4001);

    // The replacement stands in for a search dialog that the user cancels: it returns 0 and opens
    // nothing. The previous opener is put back afterwards because the setting is global and would
    // leak into other tests.
    auto previous = Gui::setSearchOpener([](const Gui::SearchRequest&) { return 0; });
    form->SearchCRSButton->click();
    Gui::setSearchOpener(previous);
    EXPECT_EQ(form->inspectorFrame()->currentCRSCode(), form->crsList().codeAt(0)) << "cancel shows the first CRS";
}

TEST_F(CRSInspectorTest, TheManagerOpensOneWindowPerClick)
{
    working = data.makeWorking({{4326, EntityType::CRS}});
    auto user = data.makeUser({});
    auto* manager = new Gui::TCRSManagerForm(nullptr, reference.get(), user.get(), working.get(), nullptr);
    QPointer<Gui::TCRSManagerForm> guard(manager);
    // Kind 2 is the working database, as the title confirms.
    form = manager->inspectDatabase(2);
    ASSERT_FALSE(form.isNull());
    EXPECT_EQ(form->windowTitle().toStdString(),
              "CRS Inspector - Working Database - " + data.folder.folder().filename().string());
    EXPECT_EQ(form->inspectorFrame()->currentCRSCode(), 4326);
    EXPECT_TRUE(form->isVisible());
    manager->InspectRefDBButton->click();
    manager->InspectRefDBButton->click();
    // One window from inspectDatabase and one from each click make three; an open window is not
    // reused for the same database. They are found as children of the manager, so they are
    // destroyed along with it.
    EXPECT_EQ(manager->findChildren<TCRSInspectorForm*>().size(), 3);
    form = nullptr;
    // The manager must be deleted inside the test, since the user database it was given is a local
    // that ends with it.
    delete manager;
    DetailFormTest::flushDeletes();
    EXPECT_TRUE(guard.isNull());
}

}  // namespace
