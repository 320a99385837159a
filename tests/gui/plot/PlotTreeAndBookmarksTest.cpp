/*
 * Exercises two parts of the plot window against real Qt widgets: the layer tree, whose check
 * marks decide which layers and sub-layers are visible, and the bookmark list, which stores and
 * restores views of the plot. The tree tests act through the mediator or on the tree items and
 * then look at both sides. The bookmark tests call the frame's handlers directly, answer its
 * dialogs through guards, and count observer calls to see redraws and changes. The last test sends
 * the changes through the project database and back.
 */
#include "gui/plot/PlotBookmarksFrame.h"
#include "gui/plot/PlotImageFrame.h"
#include "gui/plot/PlotImageReport.h"
#include "gui/plot/PlotTreeViewMediator.h"
#include "gui/plot/Plotter.h"

#include "gui/common/AdvStringGridMediator.h"
#include "gui/common/GuiTestSupport.h"
#include "gui/common/InputDialogs.h"
#include "commondata/CommonModuleData.h"
#include "support/TempFolder.h"

#include <QApplication>
#include <QLineEdit>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace Gui;

namespace {

// Three layers, the last with two sub-layers. The tree and the layers are declared before the
// mediator, so they exist when it is built and are still there when it is destroyed.
struct TreeFixture {
    TreeFixture() : mediator(&tree)
    {
        // The layers start visible so that a test can see adding them to the tree hide them.
        for (Plotter* p : {&a, &b, &c})
            p->setVisible(true);
        mediator.beginUpdate();
        mediator.addPlotter("Preplot", &a, 3, "");
        mediator.addPlotter("Perimeters", &b, 4, "Survey perimeters");
        mediator.addPlotter("Bin Grid", &c, 5, "");
        // The parent layer has to be added first: a sub-layer for an unknown name is dropped.
        mediator.addSubLayer("Bin Grid", "Outline", "");
        mediator.addSubLayer("Bin Grid", "Grid Lines", "Lines");
        mediator.endUpdate();
    }
    QTreeWidget tree;
    Plotter a, b, c;
    PlotTreeViewMediator mediator;
};

}  // namespace

TEST(PlotTreeViewMediatorTest, NewLayersAreUncheckedAndHidden)
{
    TreeFixture f;
    ASSERT_EQ(f.tree.topLevelItemCount(), 3);
    EXPECT_EQ(f.tree.topLevelItem(0)->text(0), QStringLiteral("Preplot"));  // empty caption: the name
    EXPECT_EQ(f.tree.topLevelItem(1)->text(0), QStringLiteral("Survey perimeters"));
    EXPECT_EQ(PlotTreeViewMediator::imageIndexOf(f.tree.topLevelItem(1)), 4);
    EXPECT_EQ(f.tree.topLevelItem(2)->child(1)->text(0), QStringLiteral("Lines"));
    // A sub-layer node has no image, which reads back as -1.
    EXPECT_EQ(PlotTreeViewMediator::imageIndexOf(f.tree.topLevelItem(2)->child(0)), -1);
    // With auto-tristate on, Qt would derive the parent's check from its children and pass the
    // parent's check down to them; here the two must stay separate.
    EXPECT_FALSE(f.tree.topLevelItem(2)->flags() & Qt::ItemIsAutoTristate);
    EXPECT_TRUE(f.tree.topLevelItem(2)->isExpanded());
    EXPECT_FALSE(f.a.isVisible());
    EXPECT_FALSE(f.mediator.isPlotterChecked("Preplot"));
    EXPECT_FALSE(f.mediator.isPlotterChecked("Nothing"));
    EXPECT_FALSE(f.mediator.hasPlotter("Nothing"));
    EXPECT_TRUE(f.mediator.hasSubLayer("Bin Grid", "Grid Lines"));
    // Look-ups go by name: "Lines" is only the caption shown for "Grid Lines".
    EXPECT_FALSE(f.mediator.hasSubLayer("Bin Grid", "Lines"));

    f.mediator.setPlotterChecked("Preplot", true);
    EXPECT_TRUE(f.a.isVisible());
    EXPECT_TRUE(f.mediator.isPlotterChecked("Preplot"));
    // A check in the tree reaches the layer through applyChecks.
    f.tree.topLevelItem(1)->setCheckState(0, Qt::Checked);
    // Checking the item changes the tree alone; the layer stays hidden until applyChecks copies
    // the marks over. By contrast, setPlotterChecked above updates both at once.
    EXPECT_FALSE(f.b.isVisible());
    f.mediator.applyChecks();
    EXPECT_TRUE(f.b.isVisible());
}

TEST(PlotTreeViewMediatorTest, ChildChecksAreIndependentOfTheParent)
{
    TreeFixture f;
    f.mediator.setSubLayerChecked("Bin Grid", "Outline", true);
    EXPECT_TRUE(f.c.isSubLayerVisible("Outline"));
    EXPECT_TRUE(f.mediator.isSubLayerChecked("Bin Grid", "Outline"));
    EXPECT_FALSE(f.mediator.isPlotterChecked("Bin Grid"));
    f.tree.topLevelItem(2)->child(1)->setCheckState(0, Qt::Checked);
    f.mediator.applyChecks();
    EXPECT_TRUE(f.c.isSubLayerVisible("Grid Lines"));
    // The sub-layer's own flag is on while its layer stays hidden, so a sub-layer can be chosen
    // ahead of its parent.
    EXPECT_FALSE(f.c.isVisible());
    EXPECT_EQ(f.tree.topLevelItem(2)->checkState(0), Qt::Unchecked);

    f.mediator.addSubLayer("Nothing", "x", "");  // no such layer: nothing
    EXPECT_FALSE(f.mediator.hasSubLayer("Nothing", "x"));
    f.mediator.clearSubLayers("Bin Grid");
    EXPECT_EQ(f.tree.topLevelItem(2)->childCount(), 0);
    // Clearing removes the names as well as the nodes.
    EXPECT_FALSE(f.mediator.hasSubLayer("Bin Grid", "Outline"));
}

TEST(PlotTreeViewMediatorTest, RemovingTheMiddleLayerKeepsTheLastOnItsNode)
{
    TreeFixture f;
    f.mediator.removePlotter("Perimeters");
    ASSERT_EQ(f.tree.topLevelItemCount(), 2);
    EXPECT_FALSE(f.mediator.hasPlotter("Perimeters"));
    // After the removal this layer's node has moved from index 2 to 1. Checking by name must still
    // reach that node, not the one at the old position.
    f.mediator.setPlotterChecked("Bin Grid", true);
    EXPECT_EQ(f.tree.topLevelItem(1)->checkState(0), Qt::Checked);
    EXPECT_TRUE(f.mediator.isPlotterNode(f.tree.topLevelItem(1), "Bin Grid"));
    EXPECT_FALSE(f.mediator.isPlotterNode(f.tree.topLevelItem(1), "Preplot"));
    // A child node does not count as its parent layer's node.
    EXPECT_FALSE(f.mediator.isPlotterNode(f.tree.topLevelItem(1)->child(0), "Bin Grid"));
    f.mediator.collapseAll();
    EXPECT_FALSE(f.mediator.isExpanded("Bin Grid"));
    f.mediator.setExpanded("Bin Grid", true);
    EXPECT_TRUE(f.mediator.isExpanded("Bin Grid"));
    f.mediator.setPlotterColour("Preplot", 0x00FF00);
    EXPECT_EQ(f.a.foregroundColour(), 0x00FF00);
}

TEST(PlotTreeViewMediatorTest, GroupWithoutLayerIgnoresApplyChecks)
{
    QTreeWidget tree;
    PlotTreeViewMediator mediator(&tree);
    Plotter stray;
    // A null layer makes a plain group node. With nothing to show or hide, its checks live only in
    // the tree, and applyChecks must pass over it.
    mediator.addPlotter("Group", nullptr, 0, "");
    mediator.addSubLayer("Group", "Key", "");
    tree.topLevelItem(0)->setCheckState(0, Qt::Checked);
    tree.topLevelItem(0)->child(0)->setCheckState(0, Qt::Checked);
    mediator.applyChecks();
    mediator.setSubLayerChecked("Group", "Key", true);
    EXPECT_TRUE(mediator.isSubLayerChecked("Group", "Key"));
    mediator.clear();
    EXPECT_EQ(tree.topLevelItemCount(), 0);
    EXPECT_FALSE(mediator.hasPlotter("Group"));
}

// Bookmarks ------------------------------------------------------------------

namespace {

// Ignores the plot's events but counts the redraws, so a test can tell whether an action caused
// one, and how many.
struct NullObserver : PlotImageFrameObserver {
    void mouseDown(int, int, int, double, double) override {}
    void mouseDownHandled(int, int, int, double, double) override {}
    void mouseMoving(int, int, double, double) override {}
    void mouseMoved(int, int, double, double, bool, bool) override {}
    void rubberBand(double, double, double, double) override {}
    void mouseLeft() override {}
    void mouseDragEnded(int, int, int, double, double) override {}
    void mouseClicked(int, int, int, double, double) override {}
    void beforeRedraw() override { ++redraws; }
    void afterRedraw() override {}
    void rotationChanged(double) override {}
    void extraButtonToggled(int, bool) override {}
    std::unique_ptr<PlotImageReport> customiseReport(PlotImageSetup*) override { return nullptr; }
    int redraws = 0;
};

// Counts notifications; tests use it to separate commands that alter the list from those that only
// read it.
struct ChangeCounter : PlotBookmarksFrameObserver {
    void bookmarksChanged() override { ++changes; }
    int changes = 0;
};

// Answers the input dialog with a text, or cancels it.
GuiTest::RunnerGuard typing(const std::string& text, bool accept = true)
{
    // The text and the flag are captured by value because the lambda runs after this function has
    // returned, when a dialog opens.
    return GuiTest::RunnerGuard([text, accept](QDialog& dialog) {
        auto* input = dynamic_cast<TDialog*>(&dialog);
        // A dialog of any other type is rejected too, so an unexpected one ends as a cancel.
        if (!input || !accept)
            return static_cast<int>(QDialog::Rejected);
        input->Edit1->setText(QString::fromStdString(text));
        return static_cast<int>(QDialog::Accepted);
    });
}

// A view 500 units wide from the given easting. Different eastings let a test tell from the plot's
// window which bookmark was applied.
Domain::PlotBookmark bookmark(const std::string& name, double e)
{
    Domain::PlotBookmark b;
    b.name = name;
    b.view = App::MapExtent(e, e + 500.0, 0.0, 500.0);
    b.trueScale = false;
    b.orientation = 2;
    return b;
}

// A shown window holding a plot with a bookmark list beneath it. The steps depend on each other:
// the panels come before the frames placed in them, and the plot before the bookmark frame that
// refers to it.
struct BookmarksHost {
    explicit BookmarksHost(const std::vector<Domain::PlotBookmark>& list)
    {
        auto* layout = new QVBoxLayout(&window);
        imagePanel = new QWidget(&window);
        listPanel = new QWidget(&window);
        layout->addWidget(imagePanel, 1);
        layout->addWidget(listPanel);
        plot = new TPlotImageFrame(&window, &plotObserver, nullptr, {}, nullptr, imagePanel);
        window.resize(400, 500);
        window.show();
        // Lets Qt handle the show and layout events first, so the panels have their sizes when the
        // world extents are set.
        QApplication::processEvents();
        plot->setWorldExtents(App::MapExtent(0.0, 5000.0, 0.0, 5000.0), true);
        frame = new TPlotBookmarksFrame(&window, listPanel, plot, list, &changes);
        QApplication::processEvents();
    }
    // A press in the list over the row, as the mouse would.
    void pressOn(int row)
    {
        // Aims 2 pixels below the row's top edge. A row past the end has no position, so the last
        // pixel of the viewport is used instead.
        const int y = row < frame->BookmarksList->rowCount()
                          ? frame->BookmarksList->rowViewportPosition(row) + 2
                          : frame->BookmarksList->viewport()->height() - 1;
        frame->BookmarksListMouseDown(5, y);
    }

    QWidget window;
    QWidget* imagePanel = nullptr;
    QWidget* listPanel = nullptr;
    NullObserver plotObserver;
    ChangeCounter changes;
    TPlotImageFrame* plot = nullptr;
    TPlotBookmarksFrame* frame = nullptr;
};

}  // namespace

TEST(PlotBookmarksFrameTest, EmptyListShowsOneEmptyRowAndOnlyNew)
{
    BookmarksHost host({});
    EXPECT_EQ(host.frame->BookmarksList->rowCount(), 1);
    EXPECT_EQ(host.frame->grid()->cell(0, 0), "");
    host.pressOn(0);
    // The empty row can be pressed like any other although no bookmark stands behind it, so the
    // commands have to check the list and not just the row.
    EXPECT_EQ(host.frame->pressedRow(), 0);
    const int redraws = host.plotObserver.redraws;
    host.frame->BookmarksListClickCell(0);
    EXPECT_EQ(host.plotObserver.redraws, redraws);
    host.frame->PopupMenuPopup();
    EXPECT_TRUE(host.frame->PopupMenuNew->isEnabled());
    EXPECT_FALSE(host.frame->PopupMenuDelete->isEnabled());
    EXPECT_FALSE(host.frame->PopupMenuUpdate->isEnabled());
    EXPECT_FALSE(host.frame->PopupMenuRename->isEnabled());
    GuiTest::MessageRecorder messages(MessageAnswer::Yes);
    host.frame->PopupMenuDeleteClick();
    // Yes is ready as the answer, yet no question is asked: the command stops before its
    // confirmation.
    EXPECT_TRUE(messages.messages.empty());
    EXPECT_EQ(host.changes.changes, 0);
}

TEST(PlotBookmarksFrameTest, NewBookmarkTakesTheViewWidenedToWholeUnits)
{
    BookmarksHost host({});
    host.plot->setWorldWindow(App::MapExtent(1000.4, 2000.6, 300.2, 900.9));
    host.plot->setOrientation(1);
    {
        auto answer = typing("North");
        host.frame->PopupMenuNewClick();
    }
    {
        // The cancelled dialog must add nothing, so one bookmark and one notification are expected
        // below.
        auto answer = typing("ignored", false);
        host.frame->PopupMenuNewClick();
    }
    const std::vector<Domain::PlotBookmark> list = host.frame->bookmarks();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].name, "North");
    // A new bookmark has id 0 until it has been stored; the database test below finds ids above 0
    // after loading.
    EXPECT_EQ(list[0].id, 0);
    // The edges move outwards: 1000.4 to 1000 and 2000.6 to 2001, so the bookmark still covers the
    // whole window.
    EXPECT_EQ(list[0].view.Emin, 1000.0);
    EXPECT_EQ(list[0].view.Emax, 2001.0);
    EXPECT_EQ(list[0].view.Nmin, 300.0);
    EXPECT_EQ(list[0].view.Nmax, 901.0);
    EXPECT_TRUE(list[0].trueScale);
    EXPECT_EQ(list[0].orientation, 1);
    EXPECT_EQ(host.changes.changes, 1);
    EXPECT_TRUE(host.frame->grid()->isRowSelected(0));
}

TEST(PlotBookmarksFrameTest, ApplyingKeepsTheHighlightUntilTheNextRedraw)
{
    BookmarksHost host({bookmark("a", 0.0), bookmark("b", 1000.0)});
    host.frame->grid()->selectRow(1);
    host.plot->redraw();
    // With no bookmark just applied, clearing takes effect at once; this is the plain case to set
    // against the one below.
    host.frame->clearSelection();
    EXPECT_FALSE(host.frame->grid()->isRowSelected(1));

    // The redraw that applying causes keeps the highlight.
    struct Clearing : NullObserver {
        void afterRedraw() override
        {
            // Plays the part of an owner that drops the highlight after every redraw, and notes
            // whether row 1 kept it.
            frame->clearSelection();
            kept = frame->grid()->isRowSelected(1);
        }
        TPlotBookmarksFrame* frame = nullptr;
        bool kept = false;
    };
    // Declared after host and before the plot: the plot must be gone before its parent window, and
    // the observer must outlive the plot that calls it.
    Clearing clearing;
    // A redraw during the set-up below would call afterRedraw, which uses this pointer, so it
    // refers to an existing frame until the real one is built.
    clearing.frame = host.frame;
    TPlotImageFrame plot(&host.window, &clearing, nullptr, {}, nullptr, nullptr);
    plot.resize(300, 200);
    plot.setWorldExtents(App::MapExtent(0.0, 5000.0, 0.0, 5000.0), false);
    TPlotBookmarksFrame frame(&host.window, nullptr, &plot, {bookmark("a", 0.0), bookmark("b", 1000.0)}, nullptr);
    clearing.frame = &frame;
    frame.grid()->selectRow(1);
    frame.BookmarksListClickCell(1);
    // Set during the redraw inside the click: applying lets one clearSelection pass without
    // effect.
    EXPECT_TRUE(clearing.kept);
    plot.redraw();  // a later redraw clears it
    EXPECT_FALSE(clearing.kept);

    const int redraws = host.plotObserver.redraws;
    host.frame->BookmarksListClickCell(1);
    // View, scale and orientation all change, but the plot is redrawn once only.
    EXPECT_EQ(host.plotObserver.redraws, redraws + 1);
    EXPECT_EQ(host.plot->worldWindow().Emin, 1000.0);
    EXPECT_FALSE(host.plot->trueScale());
    EXPECT_EQ(host.plot->orientationType(), 2);
    // Applying a bookmark reads the list and so sends no notification.
    EXPECT_EQ(host.changes.changes, 0);
}

TEST(PlotBookmarksFrameTest, MenuActsOnThePressedRow)
{
    BookmarksHost host({bookmark("a", 0.0), bookmark("b", 1000.0), bookmark("c", 2000.0)});
    host.frame->grid()->selectRow(0);  // highlighted: not what the menu acts on
    // The pressed row stays the target of the commands that follow, although row 0 is the
    // highlighted one.
    host.pressOn(1);
    host.frame->PopupMenuPopup();
    EXPECT_TRUE(host.frame->PopupMenuDelete->isEnabled());
    {
        GuiTest::MessageRecorder no(MessageAnswer::No);
        host.frame->PopupMenuDeleteClick();
        ASSERT_EQ(no.messages.size(), 1u);
        EXPECT_EQ(no.messages[0], "Warning|Delete bookmark \"b\", are you sure?");
    }
    // The question named the bookmark, and answering No left both the list and the change count as
    // they were.
    EXPECT_EQ(host.frame->bookmarks().size(), 3u);
    EXPECT_EQ(host.changes.changes, 0);
    {
        auto answer = typing("B2");
        host.frame->PopupMenuRenameClick();
    }
    EXPECT_EQ(host.frame->grid()->cell(0, 1), "B2");
    {
        GuiTest::MessageRecorder yes(MessageAnswer::Yes);
        host.plot->setWorldWindow(App::MapExtent(10.5, 20.5, 30.5, 40.5));
        host.frame->PopupMenuUpdateClick();
        // The question uses the new name, so the rename had already reached the list. The same
        // guard also answers the delete below.
        EXPECT_EQ(yes.messages[0], "Warning|Update bookmark \"B2\", are you sure?");
        host.frame->PopupMenuDeleteClick();
    }
    const auto list = host.frame->bookmarks();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1].name, "c");
    // One each for the rename, the update and the delete; the refused delete is not counted.
    EXPECT_EQ(host.changes.changes, 3);

    // In-place edit of a name.
    host.frame->BookmarksList->item(0, 0)->setText(QStringLiteral("first"));
    // Changing the cell's text is enough: the frame takes it into the list and notifies, with no
    // menu command involved.
    EXPECT_EQ(host.frame->bookmarks()[0].name, "first");
    EXPECT_EQ(host.changes.changes, 4);

    // A press below the rows: the commands do nothing.
    host.frame->BookmarksListMouseDown(5, -5);
    // With -1 as the pressed row the update returns before asking, even though Yes is waiting as
    // the answer.
    EXPECT_EQ(host.frame->pressedRow(), -1);
    GuiTest::MessageRecorder none(MessageAnswer::Yes);
    host.frame->PopupMenuUpdateClick();
    EXPECT_TRUE(none.messages.empty());
}

TEST(PlotBookmarksFrameTest, BookmarksLiveInTheProjectDatabase)
{
    // Declared before the model so that the folder is destroyed after it.
    TestSupport::TempFolder folder;
    Domain::CommonModuleData model("");
    model.project.project_file_path = folder.path("survey.mpr");
    // The project path was set after construction, so the repositories have to be pointed at it
    // before the first load.
    model.resetRepositoryPaths();

    // Saves the whole list on each change, as read from the frame. Both pointers must be set
    // before the first command runs.
    struct Saver : PlotBookmarksFrameObserver {
        void bookmarksChanged() override { model->savePlotBookmarks(frame->bookmarks()); }
        Domain::CommonModuleData* model = nullptr;
        TPlotBookmarksFrame* frame = nullptr;
    };
    BookmarksHost host(model.loadPlotBookmarks());
    Saver saver;
    saver.model = &model;
    TPlotBookmarksFrame frame(&host.window, nullptr, host.plot, model.loadPlotBookmarks(), &saver);
    saver.frame = &frame;
    host.plot->setWorldWindow(App::MapExtent(1000.4, 2000.6, 10.0, 20.0));
    for (const char* name : {"one", "two"}) {
        auto answer = typing(name);
        frame.PopupMenuNewClick();
    }
    const std::vector<Domain::PlotBookmark> stored = model.loadPlotBookmarks();
    // The second save passes "one" again together with "two"; a count of 2 shows that it is not
    // stored twice.
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[1].name, "two");
    EXPECT_GT(stored[0].id, 0);
    EXPECT_EQ(stored[0].view.Emin, 1000.0);
    EXPECT_EQ(stored[0].view.Emax, 2001.0);

    host.frame->setBookmarks(stored);
    EXPECT_EQ(host.frame->grid()->cell(0, 1), "two");
    // The stored id passes through the frame unchanged, so a bookmark keeps its identity between
    // loading and saving.
    EXPECT_EQ(host.frame->bookmarks()[0].id, stored[0].id);
}
