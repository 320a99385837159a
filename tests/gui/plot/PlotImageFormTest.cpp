#include "gui/plot/PlotImageForm.h"

#include "foundation/AngleConstants.h"
#include "graphics/GraphicsFileReaders.h"
#include "gui/common/ColourSelection.h"
#include "gui/common/FormPlacement.h"
#include "gui/common/HintWindowMediator.h"
#include "gui/common/StatusBarMediator.h"
#include "gui/plot/GraphicsPlotters.h"
#include "gui/plot/MarvolenPlotters.h"
#include "gui/plot/PlotImageFormObserver.h"
#include "gui/plot/PlotImageMouseHandlers.h"
#include "gui/plot/PlotImageSetup.h"
#include "gui/plot/PlotOptionsForm.h"
#include "gui/plot/PlotTreeViewMediator.h"
#include "gui/plot/PlotterCanvasQt.h"
#include "plotedit/PlotEditorOBN.h"
#include "preplot/InfillLineSets.h"
#include "project/PlotLayerFlags.h"

#include "../common/GuiTestSupport.h"
#include "PlotProjectFixture.h"
#include "PlotWindowFixture.h"
#include "PlotTestSupport.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QLabel>
#include <QPolygonF>
#include <QSplitter>
#include <QStatusBar>
#include <QTreeWidget>

#include <QFontMetrics>
#include <QStyleOptionViewItem>
#include <QToolButton>
#include <QTreeWidgetItemIterator>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <typeinfo>
#include <vector>

using namespace Gui;
using PlotTest::PlotProject;
using PlotTest::ProjectOptions;

namespace {

// One object at a fixed position, described by two lines.
class FixedFinder : public PlotObjectFinder {
public:
    FixedFinder(double e, double n) : e_(e), n_(n) {}
    void objectSummaryAt(const Domain::CommonModuleData&, double, double, const PlotObjectFilter&,
                         PlotObjectSummary& summary) override
    {
        summary.found = true;
        summary.E = e_;
        summary.N = n_;
        summary.textLines = {"Node 1001, 1004", "  E: 502000.0"};
        summary.csvLines = {" 1001,1004 ", "502000.0"};
    }

private:
    double e_;
    double n_;
};

struct Window : PlotTest::LoadedPlotWindow {
    using LoadedPlotWindow::LoadedPlotWindow;

    std::vector<std::string> treeNames() const
    {
        std::vector<std::string> names;
        for (const auto& parent : form->layerTree()->parents())
            names.push_back(parent.name);
        return names;
    }

    std::string captionOf(int top) const { return form->Layers->topLevelItem(top)->text(0).toStdString(); }

    int pixelsOf(int colour) const
    {
        const QImage image = form->frame()->picture().convertToFormat(QImage::Format_RGB32);
        const QRgb wanted = qRgb(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF) & 0xFFFFFF;
        int n = 0;
        for (int y = 0; y < image.height(); ++y) {
            const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            n += static_cast<int>(
                std::count_if(line, line + image.width(), [&](QRgb p) { return (p & 0xFFFFFF) == wanted; }));
        }
        return n;
    }

};

}  // namespace

TEST(PlotImageFormTest, ThreeDProjectLayersTreeAndLazyShotPoints)
{
    PLOT_REQUIRE_REFERENCE_DB();
    Window w;
    Domain::CommonModuleData& model = *w.project.model;
    EXPECT_EQ(w.form->windowTitle().toStdString(), "Marvolen Plot - survey Version 1");
    EXPECT_EQ(w.treeNames(), (std::vector<std::string>{"Perimeters", "Preplot", "Bin Grid", "Coastlines", "User Content"}));
    // Drawing order: coastlines, bin grid, perimeters, preplot, user
    // content, overlay.
    const std::vector<Plotter*> layers = w.form->frame()->plotters();
    ASSERT_EQ(layers.size(), 6u);
    EXPECT_NE(dynamic_cast<CoastlinesPlotter*>(layers[0]), nullptr);
    EXPECT_NE(dynamic_cast<BinGridPlotter*>(layers[1]), nullptr);
    EXPECT_NE(dynamic_cast<PolygonPlotter*>(layers[2]), nullptr);
    EXPECT_NE(dynamic_cast<PreplotPlotter*>(layers[3]), nullptr);
    EXPECT_NE(dynamic_cast<UserContentPlotter*>(layers[4]), nullptr);
    // Line names, beyond the lines' ends, are ringed to read across the
    // perimeters and the bin grid.
    EXPECT_TRUE(layers[3]->textHalo());
    EXPECT_FALSE(layers[1]->textHalo());
    EXPECT_EQ(layers[5], w.form->overlayPlotter());
    EXPECT_FALSE(layers[5]->isVisible());

    // Lines were read without their shot points: "SP" is off.
    ASSERT_EQ(model.sailLines.size(), 5u);
    EXPECT_TRUE(model.sailLines[0].points.empty());
    EXPECT_GT(w.pixelsOf(PlotOptions().colour_sail_lines), 100);
    EXPECT_GT(w.pixelsOf(PlotOptions().colour_bin_grid), 100);
    EXPECT_EQ(w.pixelsOf(PlotOptions().colour_shots), 0);

    w.form->layerTree()->setSubLayerChecked(PlotNames::PREPLOT, PlotNames::SP, true);
    EXPECT_TRUE(w.form->shotPointsLoaded());
    EXPECT_TRUE(model.project.plot_layers.sp);
    EXPECT_EQ(model.sailLines[0].points.size(), 41u);
    EXPECT_GT(w.pixelsOf(PlotOptions().colour_shots), 100);
    EXPECT_TRUE(w.form->plotData()->objectFilter[12]);

    // Flags of layers a 3D project does not show survive a store.
    PlotLayerFlags flags;
    flags.obn_nodes_orig = true;
    flags.obn_polygon_src = false;
    w.form->layerTree()->setSubLayerChecked(PlotNames::BIN_GRID, PlotNames::BIN_GRID_LINES, true);
    w.form->storeLayerVisibility(flags);
    EXPECT_TRUE(flags.obn_nodes_orig);
    EXPECT_FALSE(flags.obn_polygon_src);
    EXPECT_TRUE(flags.bin_grid_lines);
    EXPECT_TRUE(flags.sp);
}

TEST(PlotImageFormTest, StatusBarsPositionMeasureAndLengths)
{
    PLOT_REQUIRE_REFERENCE_DB();
    Window w;
    TPlotImageForm& form = *w.form;
    form.mouseMoved(10, 10, 503000.0, 6004000.0, false, false);
    const StatusText& texts = form.statusText();
    EXPECT_EQ(texts.easting, "E: 503000.0");
    EXPECT_EQ(texts.northing, "N: 6004000.0");
    // UTM 31N: about 54.19 N, 3.05 E.
    EXPECT_EQ(texts.latitude.substr(0, 3), "54 ");
    EXPECT_NE(texts.latitude.find('N'), std::string::npos);
    EXPECT_EQ(texts.longitude.substr(0, 4), "003 ");
    EXPECT_EQ(texts.binI.rfind("I: ", 0), 0u);
    EXPECT_EQ(texts.binJ.rfind("J: ", 0), 0u);
    EXPECT_TRUE(texts.lineNumber.empty());
    EXPECT_EQ(form.mainStatusBar()->panel(0)->text().toStdString(), "E: 503000.0");
    EXPECT_EQ(form.mainStatusBar()->panel(4)->text().toStdString(), texts.binI);
    EXPECT_EQ(form.mainStatusBar()->panel(6)->text().toStdString(), "Grid km: 45.000");

    // A run's new lines reach the totals with the refresh, before the mouse
    // moves again.
    Domain::CommonModuleData& model = *w.project.model;
    PreplotLineVec sail = model.sailLines;
    PreplotLineVec cmp = model.cmpLines;
    sail.pop_back();
    model.lineRepository->saveLines(model.project.current_version, sail, cmp);
    form.refreshPlot(false, true);
    EXPECT_EQ(form.mainStatusBar()->panel(6)->text().toStdString(), "Grid km: 36.000");
    EXPECT_EQ(form.mainStatusBar()->panel(0)->text().toStdString(), "E: 503000.0");

    // Both latitude formats.
    const std::string decimalMinutes = texts.latitude;
    w.project.model->project.output.dmm = !w.project.model->project.output.dmm;
    form.mouseMoved(10, 10, 503000.0, 6004000.0, false, false);
    EXPECT_NE(form.statusText().latitude, decimalMinutes);
    EXPECT_EQ(form.statusText().latitude.substr(0, 3), "54 ");

    form.rubberBand(503000.0, 503000.0, 6004000.0, 6004100.0);
    EXPECT_FALSE(form.StatusBarMeasure->isHidden());
    EXPECT_EQ(form.measureStatusBar()->panel(2)->text().toStdString(), "Dist: 100.0");
    EXPECT_EQ(form.measureStatusBar()->panel(3)->text().toStdString(), "Az: 0.0");
    form.rubberBand(503000.0, 503000.0, 6004000.0, 6004000.0);
    EXPECT_TRUE(form.StatusBarMeasure->isHidden());
    EXPECT_EQ(form.measureStatusBar()->panel(0)->text().toStdString(), "");
}

// On a grid in another unit each total names its own unit: the grid total
// in the grid's unit, the ellipsoidal one, in metres, as km.
TEST(PlotImageFormTest, LengthTotalsNameTheirUnitsOnAGridInFeet)
{
    PLOT_REQUIRE_REFERENCE_DB();
    struct Case {
        int crs;
        const char* grid;
    };
    const Case cases[] = {
        {2227, "Grid ftUS: 45000.0"},           // NAD83 / California zone 3 (ftUS)
        {2222, "Grid ft: 45000.0"},             // NAD83 / Arizona East (ft)
        {2314, "Grid Clarke's foot: 45000.0"},  // Trinidad 1903 / Trinidad Grid (ftCla)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.crs);
        ProjectOptions options;
        options.crsCode = c.crs;
        Window f(options);
        ASSERT_FALSE(f.project.model->hasUnitGridFactor());
        EXPECT_EQ(f.form->mainStatusBar()->panel(6)->text().toStdString(), c.grid);
        // No run yet: the ellipsoidal total is 0 until a run gives it.
        EXPECT_EQ(f.form->mainStatusBar()->panel(7)->text().toStdString(), "Ellip km: 0.000");
        f.project.model->sailLineEllipsoidalLength = 13716.0;
        f.form->mouseMoved(10, 10, 503000.0, 6004000.0, false, false);
        EXPECT_EQ(f.form->mainStatusBar()->panel(7)->text().toStdString(), "Ellip km: 13.716");
        EXPECT_EQ(f.form->statusText().easting, "E: 503000.0");
    }
}

TEST(PlotImageFormTest, TooltipCopyInfoAndPopup)
{
    PLOT_REQUIRE_REFERENCE_DB();
    Window w;
    TPlotImageForm& form = *w.form;
    const double e = 502000.0;
    const double n = 6004000.0;
    form.plotData()->setObjectFinder(std::make_unique<FixedFinder>(e, n));
    const double px = form.frame()->worldUnitsPerPixel();
    ASSERT_GT(px, 0.0);

    form.mouseMoving(0, 0, e + 9.0 * px, n);
    form.mouseMoved(100, 100, e + 9.0 * px, n - 9.0 * px, false, false);
    EXPECT_TRUE(form.tooltip()->isVisible());
    EXPECT_EQ(form.tooltip()->lines().size(), 2u);
    form.mouseMoved(100, 100, e + 11.0 * px, n, false, false);
    EXPECT_FALSE(form.tooltip()->isVisible());

    // A left click (a direction picked on an edge, a node moved) takes the
    // hint away until the mouse moves again; a right click keeps it.
    form.mouseMoved(100, 100, e, n, false, false);
    ASSERT_TRUE(form.tooltip()->isVisible());
    form.mouseDown(MOUSE_LEFT, 100, 100, e, n);
    EXPECT_FALSE(form.tooltip()->isVisible());
    form.mouseMoved(100, 100, e, n, false, false);
    ASSERT_TRUE(form.tooltip()->isVisible());
    form.mouseDown(MOUSE_RIGHT, 100, 100, e, n);
    ASSERT_TRUE(form.tooltip()->isVisible());
    form.imagePopupShowing();
    EXPECT_TRUE(form.CopyInfoItem->isVisible());
    EXPECT_TRUE(form.popupMenuOpen());
    form.mouseLeft();  // the menu is open: the tooltip stays
    EXPECT_TRUE(form.tooltip()->isVisible());
    form.copyInfo(false);
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "Node 1001, 1004\n  E: 502000.0");
    form.copyInfo(true);
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "1001,1004\n502000.0");
    form.imagePopupClosed();
    form.mouseLeft();
    EXPECT_FALSE(form.tooltip()->isVisible());
    form.imagePopupShowing();
    EXPECT_FALSE(form.CopyInfoItem->isVisible());
    EXPECT_FALSE(form.CopyInfoCsvItem->isVisible());

    // Never while nodes are dragged.
    form.plotData()->dragging = true;
    form.mouseMoved(100, 100, e, n, true, false);
    EXPECT_FALSE(form.tooltip()->isVisible());
}

// An OBN project's many tool groups wrap onto more rows instead of widening
// the window beyond a small screen, and the layer tree of a 3D or an OBN
// project keeps room for its names.
TEST(PlotImageFormTest, WindowStaysNarrowAndItsLayerNamesReadable)
{
    PLOT_REQUIRE_REFERENCE_DB();
    for (const int surveyType : {0, 2}) {
        SCOPED_TRACE(surveyType);
        ProjectOptions options;
        options.surveyType = surveyType;
        Window w(options);
        TPlotImageForm& form = *w.form;
        EXPECT_LE(form.minimumSizeHint().width(), 800);
        form.resize(800, 600);
        for (int k = 0; k < 3; ++k)
            QApplication::processEvents();
        EXPECT_EQ(form.width(), 800);
        // Every shown name, at its depth, within the tree's visible width.
        form.Layers->expandAll();
        EXPECT_GT(form.Layers->topLevelItemCount(), 3);
        QTreeWidget* tree = form.Layers;
        QStyleOptionViewItem option;
        option.initFrom(tree->viewport());
        option.font = tree->font();
        option.decorationSize = tree->iconSize().isValid() ? tree->iconSize() : QSize(16, 16);
        for (QTreeWidgetItemIterator it(tree); *it; ++it) {
            const QModelIndex index = tree->indexFromItem(*it);
            const int needed = tree->visualItemRect(*it).left() + tree->itemDelegate()->sizeHint(option, index).width();
            EXPECT_LE(needed, tree->viewport()->width()) << (*it)->text(0).toStdString();
        }
        // The plot keeps its buttons on screen: none lies beyond the window.
        for (const QToolButton* button : form.findChildren<QToolButton*>())
            if (button->isVisibleTo(&form)) {
                EXPECT_LE(button->mapTo(&form, QPoint(button->width(), 0)).x(), form.width())
                    << button->text().toStdString();
            }
    }
}

TEST(PlotImageFormTest, OBNProjectFileSubLayersAndNodes)
{
    PLOT_REQUIRE_REFERENCE_DB();
    ProjectOptions options;
    options.surveyType = 2;
    Window w(options);
    Domain::CommonModuleData& model = *w.project.model;
    ASSERT_FALSE(model.hasErrors()) << model.errorsText();
    EXPECT_EQ(w.treeNames(),
              (std::vector<std::string>{"Source Perimeters", "Source Exclusions", "Preplot", "Receiver Perimeters",
                                        "Receiver Exclusions", "Receivers", "Bin Grid", "Coastlines", "User Content"}));
    EXPECT_EQ(w.captionOf(2), "Sources");
    const PlotTreeViewMediator& tree = *w.form->layerTree();
    const std::string nodes2 = model.project.obn.receiver_file_parms[1].DataFilePath;
    EXPECT_TRUE(tree.hasSubLayer(PlotNames::RECEIVER_PERIMETERS, nodes2));
    EXPECT_TRUE(tree.isSubLayerChecked(PlotNames::RECEIVER_PERIMETERS, nodes2));
    const std::string rock = model.project.obn.excl_polyfile_parms_obn[0].DataFilePath;
    EXPECT_TRUE(tree.hasSubLayer(PlotNames::RECEIVER_EXCLUSIONS, rock));
    EXPECT_GT(w.pixelsOf(PlotOptions().colour_obn_nodes_adj), 50);

    // Unticking a receiver file and an exclusion file writes their switches.
    w.form->layerTree()->setSubLayerChecked(PlotNames::RECEIVER_PERIMETERS, nodes2, false);
    EXPECT_FALSE(model.project.obn.receiver_file_parms[1].plot);
    EXPECT_TRUE(model.project.obn.receiver_file_parms[0].plot);
    w.form->layerTree()->setSubLayerChecked(PlotNames::RECEIVER_EXCLUSIONS, rock, false);
    EXPECT_FALSE(model.project.obn.excl_polyfile_parms_obn[0].plot);
    ASSERT_GE(model.obnData->numExclusionSets(), 1);
    EXPECT_FALSE(model.obnData->exclusionSets[0].parms.plot);
    // and a refresh keeps them.
    w.form->refreshPlot(false, true);
    EXPECT_FALSE(w.form->layerTree()->isSubLayerChecked(PlotNames::RECEIVER_PERIMETERS, nodes2));
    EXPECT_FALSE(w.form->layerTree()->isSubLayerChecked(PlotNames::RECEIVER_EXCLUSIONS, rock));

    w.form->setEditedFlag();
    EXPECT_TRUE(model.project.plot_layers.obn_nodes_adj);
}

TEST(PlotImageFormTest, LineSurveysWithAndWithoutExclusions)
{
    PLOT_REQUIRE_REFERENCE_DB();
    for (const bool exclusion : {false, true}) {
        ProjectOptions options;
        options.surveyType = 1;
        options.exclusion = exclusion;
        Window w(options);
        const std::vector<std::string> names = w.treeNames();
        EXPECT_EQ(std::count(names.begin(), names.end(), "Perimeters"), exclusion ? 1 : 0);
        EXPECT_EQ(std::count(names.begin(), names.end(), "Bin Grid"), 0);
        // The as-read lines are drawn under "Sail Lines".
        EXPECT_EQ(w.project.model->inputLines.size(), 5u);
        EXPECT_GT(w.pixelsOf(PlotOptions().colour_sail_lines), 100);
        w.form->mouseMoved(10, 10, 500510.0, 6005000.0, false, false);
        EXPECT_EQ(w.form->statusText().lineNumber, "Line: 1001");
        EXPECT_EQ(w.form->statusText().spNumber, "SP: 1020");
    }
}

// Before any project, shown from the View menu: the canvas in the plot's
// background colour (not an undrawn black image), the caption and the
// length totals; then refreshed and loaded.
TEST(PlotImageFormTest, EmptyModelCloseOptionsWidthAndMessages)
{
    PlotTest::RecordingObserver observer;
    Domain::CommonModuleData model("");
    PlotOptions options;
    options.layers_panel_width = 230;
    options.colour_background = 0x00F0E0D0;
    TPlotImageForm form(nullptr, &observer, options, &model);
    form.resize(1600, 600);
    form.show();
    for (int k = 0; k < 3; ++k)
        QApplication::processEvents();
    // The caption names the project's version, none as it is.
    EXPECT_EQ(form.windowTitle().toStdString(), "Marvolen Plot - " + model.project.versionTitle(false));
    const QImage& picture = form.frame()->picture();
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.width(), 3 * form.frame()->visibleWidth());
    const QColor expected = Gui::toQColor(options.colour_background);
    for (const QPoint at : {QPoint(picture.width() / 2, picture.height() / 2),
                            QPoint(picture.width() / 3 + 2, picture.height() / 3 + 2)})
        EXPECT_EQ(picture.pixelColor(at), expected) << at.x() << "," << at.y();
    EXPECT_EQ(form.mainStatusBar()->panel(6)->text().toStdString(), "Grid km: 0.000");
    EXPECT_EQ(form.mainStatusBar()->panel(7)->text().toStdString(), "Ellip km: 0.000");
    form.refreshPlot(true, true);
    form.projectLoaded();
    EXPECT_EQ(form.mainStatusBar()->panel(0)->text().toStdString(), "");
    EXPECT_EQ(form.mainStatusBar()->panel(6)->text().toStdString(), "Grid km: 0.000");
    EXPECT_EQ(form.plotOptions().layers_panel_width, form.OptionsPanel->width());
    form.Splitter1->setSizes({300, 1300});
    QApplication::processEvents();
    EXPECT_EQ(form.plotOptions().layers_panel_width, 300);

    // A debug message waits for the end of the drawing.
    GuiTest::MessageRecorder recorder;
    form.showMessage("DEBUG_OBN_NODES,no crossing,1,2");
    EXPECT_EQ(recorder.messages, std::vector<std::string>{"Information|DEBUG: no crossing"});

    form.close();
    EXPECT_TRUE(form.isHidden());
    EXPECT_EQ(observer.calls, std::vector<std::string>{"closed"});
    form.show();
    form.refreshPlot(true, true);
}

// Whatever the window's width, each status bar keeps one line's height (so
// the plot above never refits for it) and the window keeps its width: the
// panels close up to their texts, and a narrow window leaves out whole
// panels from the end rather than cut a text or run on to more rows.
TEST(PlotImageFormTest, StatusBarsKeepOneLineAndCutNoText)
{
    PLOT_REQUIRE_REFERENCE_DB();
    Window w;
    TPlotImageForm& form = *w.form;
    // Both lengths shown, as after a run.
    w.project.model->sailLineEllipsoidalLength = 171012.5;
    int mainHeight = 0;
    int measureHeight = 0;
    for (const int width : {1400, 900, 700, 600}) {
        form.resize(width, 700);
        for (int k = 0; k < 3; ++k)
            QApplication::processEvents();
        form.mouseMoved(10, 10, 503123.4, 6004567.8, false, false);
        form.rubberBand(503000.0, 503456.7, 6004000.0, 6004321.0);
        for (int k = 0; k < 3; ++k)
            QApplication::processEvents();
        EXPECT_EQ(form.width(), width);
        if (mainHeight == 0) {
            mainHeight = form.StatusBar->height();
            measureHeight = form.StatusBarMeasure->height();
        }
        EXPECT_EQ(form.StatusBar->height(), mainHeight) << width;
        EXPECT_EQ(form.StatusBarMeasure->height(), measureHeight) << width;
        for (const Gui::StatusBarMediator* bar : {form.mainStatusBar(), form.measureStatusBar()}) {
            bool leftOut = false;
            for (int k = 0; k < bar->panelCount(); ++k) {
                const QLabel* panel = bar->panel(k);
                if (panel->text().isEmpty())
                    continue;
                const std::string text = panel->text().toStdString();
                if (panel->width() == 0) {
                    EXPECT_NE(width, 1400) << text;
                    leftOut = true;
                    continue;
                }
                EXPECT_FALSE(leftOut) << width << " " << text << " shown after a panel left out";
                EXPECT_GE(panel->width(), panel->fontMetrics().horizontalAdvance(panel->text())) << width << " " << text;
                EXPECT_EQ(panel->y(), bar->panel(0)->y()) << width << " " << text;
                const QRect inForm(panel->mapTo(&form, QPoint(0, 0)), panel->size());
                EXPECT_TRUE(form.rect().contains(inForm)) << width << " " << text;
                const QWidget* row = panel->parentWidget();
                EXPECT_TRUE(row->rect().contains(panel->geometry())) << width << " " << text;
            }
        }
    }
    EXPECT_LT(mainHeight, 2 * form.mainStatusBar()->panel(0)->fontMetrics().height());
    EXPECT_FALSE(form.mainStatusBar()->panel(7)->text().isEmpty());
}

// The two length totals sit side by side, in order, on the row of the
// position texts: at the window's first size and in a smaller one, with
// the mouse over a binned survey (every position text shown).
TEST(PlotImageFormTest, LengthTotalsShareOneRowWithThePositionTexts)
{
    PLOT_REQUIRE_REFERENCE_DB();
    Window w;
    TPlotImageForm& form = *w.form;
    w.project.model->sailLineEllipsoidalLength = 171012.5;
    for (const int width : {1200, 900, 800}) {
        form.resize(width, 700);
        QApplication::processEvents();
        form.mouseMoved(10, 10, 503123.4, 6004567.8, false, false);
        for (int k = 0; k < 3; ++k)
            QApplication::processEvents();
        const Gui::StatusBarMediator& bar = *form.mainStatusBar();
        const QLabel* grid = nullptr;
        const QLabel* ellip = nullptr;
        for (int k = 0; k < bar.panelCount(); ++k) {
            EXPECT_GT(bar.panel(k)->width(), 0) << width << " panel " << k;
            if (bar.panel(k)->text().startsWith("Grid km: "))
                grid = bar.panel(k);
            if (bar.panel(k)->text().startsWith("Ellip km: "))
                ellip = bar.panel(k);
        }
        ASSERT_NE(grid, nullptr);
        ASSERT_NE(ellip, nullptr);
        EXPECT_FALSE(bar.panel(4)->text().isEmpty()) << width;  // I or line
        EXPECT_EQ(grid->y(), bar.panel(0)->y()) << width;
        EXPECT_EQ(ellip->y(), grid->y()) << width;
        EXPECT_GE(grid->width(), grid->fontMetrics().horizontalAdvance(grid->text())) << width;
        EXPECT_GE(ellip->width(), ellip->fontMetrics().horizontalAdvance(ellip->text())) << width;
        EXPECT_GT(ellip->x(), grid->x() + grid->width() - 1) << width;
        const QRect inForm(ellip->mapTo(&form, QPoint(0, 0)), ellip->size());
        EXPECT_TRUE(form.rect().contains(inForm)) << width;
    }
}

TEST(PlotImageFormTest, PlotOptionsDialogOkAndCancel)
{
    PlotTest::RecordingObserver observer;
    Domain::CommonModuleData model("");
    TPlotImageForm form(nullptr, &observer, PlotOptions(), &model);
    form.show();
    QApplication::processEvents();
    form.refreshPlot(true, false);
    {
        GuiTest::RunnerGuard cancel([](QDialog&) { return QDialog::Rejected; });
        form.plotOptionsButtonClick();
    }
    EXPECT_TRUE(observer.calls.empty());
    EXPECT_EQ(form.plotData()->options, PlotOptions());
    {
        GuiTest::RunnerGuard ok([](QDialog& dialog) {
            auto* options = dynamic_cast<TPlotOptionsForm*>(&dialog);
            if (options)
                options->selector(14)->setColour(0x00102030);
            return QDialog::Accepted;
        });
        form.plotOptionsButtonClick();
    }
    EXPECT_EQ(form.plotData()->options.colour_background, 0x00102030);
    EXPECT_EQ(observer.calls, std::vector<std::string>{"options"});
    EXPECT_EQ(form.frame()->picture().pixel(5, 5) & 0xFFFFFF, qRgb(0x30, 0x20, 0x10) & 0xFFFFFFu);
}

TEST(BinGridPlotterTest, OutlineAxesAndHalfBinShift)
{
    PLOT_REQUIRE_REFERENCE_DB();
    PlotProject project;
    Domain::CommonModuleData& model = *project.model;
    PlotData data(&model, nullptr);
    PlotImageSetup setup(1000, 1000);
    const Utils::XYSeriesStats extent = model.dataExtent();
    setup.setWorldExtents(extent.xStats.minimum(), extent.xStats.maximum(), extent.yStats.minimum(),
                          extent.yStats.maximum());
    BinGridPlotter grid(&model, &data);
    grid.setPlotImageSetup(&setup);
    for (const char* name : {PlotNames::BIN_GRID_OUTLINE, PlotNames::BIN_GRID_LABELS})
        grid.setSubLayerVisible(name, true);
    PlotTest::RecordingCanvas canvas;
    grid.draw(&canvas);
    ASSERT_TRUE(grid.computeExtent());
    const double minI = grid.minI;
    const double maxJ = grid.maxJ;
    const auto has = [&](const std::string& text) {
        return std::any_of(canvas.calls.begin(), canvas.calls.end(), [&](const std::string& call) {
            return call.rfind("rotated", 0) == 0 && call.find(" " + text + " ") != std::string::npos;
        });
    };
    EXPECT_TRUE(has("I"));
    EXPECT_TRUE(has("J"));
    EXPECT_GE(std::count_if(canvas.calls.begin(), canvas.calls.end(),
                            [](const std::string& call) { return call.rfind("line", 0) == 0; }),
              8);  // two axes, two arrow heads, two far edges

    model.project.bin_grid.origin_location = 1;
    ASSERT_TRUE(grid.computeExtent());
    EXPECT_DOUBLE_EQ(grid.minI, minI - grid.incI / 2.0);
    EXPECT_DOUBLE_EQ(grid.maxJ, maxJ - grid.incJ / 2.0);

    // An increment of 0 draws no grid lines or labels, and ends.
    grid.setSubLayerVisible(PlotNames::BIN_GRID_LINES, true);
    grid.incI = 0.0;
    PlotTest::RecordingCanvas none;
    struct Probe : BinGridPlotter {
        using BinGridPlotter::BinGridPlotter;
        void drawPass2() override
        {
            incI = 0.0;
            drawGridLines();
            drawLabels();
        }
    } probe(&model, &data);
    probe.setPlotImageSetup(&setup);
    probe.draw(&none);
    EXPECT_EQ(std::count_if(none.calls.begin(), none.calls.end(),
                            [](const std::string& call) { return call.rfind("line", 0) == 0; }),
              0);

    // A 2D project draws no grid.
    model.project.general.survey_type = 1;
    EXPECT_FALSE(grid.computeExtent());
}

namespace {

// The real surface, noting the box of every turned text it is given.
class TextBoxCanvas : public PlotterCanvasQt {
public:
    explicit TextBoxCanvas(QImage* image) : PlotterCanvasQt(image, MODE_NORMAL) {}
    void textOutRotated(int x, int y, const std::string& text, double angle) override
    {
        // The letters' cell, without the blanks about them.
        const std::size_t from = std::min(text.find_first_not_of(' '), text.size());
        const std::string letters = text.substr(from, text.find_last_not_of(' ') + 1 - from);
        const double c = std::cos(angle * DEG_TO_RAD);
        const double s = std::sin(angle * DEG_TO_RAD);
        const double lead = textWidth(text.substr(0, from));
        const double w = textWidth(letters);
        const double h = textHeight(text);
        const double x0 = x + lead * c;
        const double y0 = y + lead * s;
        QPolygonF cell;
        cell << QPointF(x0, y0) << QPointF(x0 + w * c, y0 + w * s) << QPointF(x0 + w * c - h * s, y0 + w * s + h * c)
             << QPointF(x0 - h * s, y0 + h * c);
        boxes.emplace_back(letters, cell.boundingRect());
        PlotterCanvasQt::textOutRotated(x, y, text, angle);
    }
    std::vector<std::pair<std::string, QRectF>> boxes;
};

}  // namespace

// Zoomed to the survey, every bin number of the I and J axes lies whole in
// the visible part of the plot, in the first window size and in smaller
// and wider ones.
TEST(PlotImageFormTest, BinNumbersLieWithinTheVisiblePlot)
{
    PLOT_REQUIRE_REFERENCE_DB();
    Window w;
    w.form->layerTree()->setSubLayerChecked(PlotNames::BIN_GRID, PlotNames::BIN_GRID_LABELS, true);
    for (const auto& [width, height] : {std::pair{1200, 800}, {900, 700}, {700, 450}, {1400, 500}}) {
        w.form->resize(width, height);
        QApplication::processEvents();
        w.form->refreshPlot(true, false);
        const PlotImageSetup& setup = *w.form->frame()->plotImageSetup();
        const QRectF visible(setup.viewWidth(), setup.viewHeight(), setup.viewWidth(), setup.viewHeight());
        BinGridPlotter grid(w.project.model.get(), w.form->plotData());
        grid.setSubLayerVisible(PlotNames::BIN_GRID_LABELS, true);
        grid.setPlotImageSetup(w.form->frame()->plotImageSetup());
        QImage picture(setup.width(), setup.height(), QImage::Format_RGB32);
        TextBoxCanvas canvas(&picture);
        grid.draw(&canvas);
        ASSERT_GT(canvas.boxes.size(), 10u) << width;
        for (const auto& [text, box] : canvas.boxes)
            EXPECT_TRUE(visible.contains(box)) << width << "x" << height << " " << text << " at " << box.x() << ","
                                               << box.y() << " in " << visible.x() << "," << visible.y() << " "
                                               << visible.width() << "x" << visible.height();
    }
}

TEST(PlotImageFormTest, ExtentsShowTheDataExtentWhateverTheWindowShape)
{
    PLOT_REQUIRE_REFERENCE_DB();
    Window w;
    for (const auto& [width, height] : {std::pair{1100, 750}, {700, 450}, {1400, 500}}) {
        w.form->resize(width, height);
        QApplication::processEvents();
        w.form->refreshPlot(true, false);
        PlotImageSetup& setup = *w.form->frame()->plotImageSetup();
        const Utils::XYSeriesStats data = w.project.model->dataExtent();
        ASSERT_TRUE(data.hasValues());
        // Zoomed in and back with the Extents button: the home view is the
        // model's data extent, no more and no less, on a bin-grid survey too.
        setup.zoomIn();
        w.form->frame()->ZoomExtentsButton->click();
        const App::MapExtent home = setup.worldWindow();
        EXPECT_DOUBLE_EQ(home.Emin, data.xStats.minimum()) << width;
        EXPECT_DOUBLE_EQ(home.Emax, data.xStats.maximum()) << width;
        EXPECT_DOUBLE_EQ(home.Nmin, data.yStats.minimum()) << width;
        EXPECT_DOUBLE_EQ(home.Nmax, data.yStats.maximum()) << width;
    }
}

// After a run the reloaded survey may lie far from the view: the view
// stays, and Extents goes to where the survey now is.
TEST(PlotImageFormTest, ExtentsFollowTheSurveyAReloadMoved)
{
    PLOT_REQUIRE_REFERENCE_DB();
    Window w;
    w.form->refreshPlot(true, false);
    PlotImageSetup& setup = *w.form->frame()->plotImageSetup();
    const App::MapExtent before = setup.worldWindow();
    Domain::CommonModuleData& model = *w.project.model;
    for (poly_node_struct& node : model.surveyPolygon.nodes)
        node.x += 100000.0;
    w.form->refreshPlot(false, true);
    EXPECT_TRUE(setup.worldWindow().equals(before));
    w.form->frame()->ZoomExtentsButton->click();
    const Utils::XYSeriesStats data = model.dataExtent();
    ASSERT_TRUE(data.hasValues());
    EXPECT_DOUBLE_EQ(setup.worldWindow().Emax, data.xStats.maximum());
    EXPECT_GT(setup.worldWindow().Emax, before.Emax + 50000.0);
}

TEST(PlotImageFormTest, TooltipDescribesTheNearestVertexThroughTheEditors)
{
    PLOT_REQUIRE_REFERENCE_DB();
    Window w;
    TPlotImageForm& form = *w.form;
    const double px = form.frame()->worldUnitsPerPixel();
    form.mouseMoving(0, 0, 500000.0 + 2.0 * px, 6000000.0 - px);
    const PlotObjectSummary& hit = form.plotData()->hitSummary;
    ASSERT_TRUE(hit.found);
    EXPECT_DOUBLE_EQ(hit.E, 500000.0);
    EXPECT_DOUBLE_EQ(hit.N, 6000000.0);
    ASSERT_EQ(hit.textLines.size(), 2u);
    EXPECT_NE(hit.textLines[1].find("E: 500000.000"), std::string::npos);
    form.mouseMoved(50, 50, 500000.0 + 2.0 * px, 6000000.0 - px, false, false);
    EXPECT_TRUE(form.tooltip()->isVisible());
    // The perimeter hidden in the tree is no longer found.
    w.form->layerTree()->setPlotterChecked(PlotNames::PERIMETERS, false);
    form.mouseMoving(0, 0, 500000.0 + 2.0 * px, 6000000.0 - px);
    EXPECT_FALSE(form.plotData()->hitSummary.found && form.plotData()->hitSummary.E == 500000.0 &&
                 form.plotData()->hitSummary.N == 6000000.0);
}

TEST(PlotImageFormTest, FourDBaseSegmentedAndSpiralProjects)
{
    PLOT_REQUIRE_REFERENCE_DB();
    const int sailColour = PlotOptions().colour_sail_lines;
    {
        // 4D base: forward and reverse lines each under their own switch.
        ProjectOptions options;
        options.fourDBase = true;
        Window w(options);
        const Domain::CommonModuleData& model = *w.project.model;
        EXPECT_EQ(w.treeNames(), (std::vector<std::string>{"Perimeters", "Preplot", "Bin Grid", "Coastlines", "User Content"}));
        EXPECT_TRUE(w.form->layerTree()->hasSubLayer(PlotNames::PREPLOT, PlotNames::SAIL_LINES_REVERSE));
        EXPECT_FALSE(w.form->layerTree()->hasSubLayer(PlotNames::PREPLOT, PlotNames::SAIL_LINES));
        EXPECT_EQ(model.forwardSailLines.size(), 3u);
        EXPECT_EQ(model.reverseSailLines.size(), 2u);
        const int both = w.pixelsOf(sailColour);
        w.form->layerTree()->setSubLayerChecked(PlotNames::PREPLOT, PlotNames::SAIL_LINES_REVERSE, false);
        const int forward = w.pixelsOf(sailColour);
        EXPECT_GT(forward, 100);
        EXPECT_LT(forward, both);
        EXPECT_FALSE(model.project.plot_layers.lines_sail_rev);
        w.form->layerTree()->setSubLayerChecked(PlotNames::PREPLOT, PlotNames::SAIL_LINES_FORWARD, false);
        EXPECT_EQ(w.pixelsOf(sailColour), 0);
    }
    {
        // 3D segmented: the 3D layers, grid and lines drawn.
        ProjectOptions options;
        options.surveyType = 3;
        Window w(options);
        EXPECT_EQ(w.treeNames(), (std::vector<std::string>{"Perimeters", "Preplot", "Bin Grid", "Coastlines", "User Content"}));
        EXPECT_GT(w.pixelsOf(sailColour), 100);
        EXPECT_GT(w.pixelsOf(PlotOptions().colour_bin_grid), 100);
        w.form->mouseMoved(10, 10, 505000.0, 6005000.0, false, false);
        EXPECT_EQ(w.form->statusText().binI.rfind("I: ", 0), 0u);
        EXPECT_TRUE(w.form->statusText().lineNumber.empty());
    }
    {
        // Spiral: a line survey without grid, no perimeter layer even with
        // an exclusion file, line and shot point along the turns.
        ProjectOptions options;
        options.surveyType = 4;
        Window w(options);
        const Domain::CommonModuleData& model = *w.project.model;
        ASSERT_EQ(model.sailLines.size(), 5u);
        EXPECT_EQ(model.sailLines[0].segments.size(), 9u);
        EXPECT_EQ(w.treeNames(), (std::vector<std::string>{"Preplot", "Coastlines", "User Content"}));
        EXPECT_GT(w.pixelsOf(sailColour), 100);
        // Half-way round line 1001 (radius 1000 m), in its fifth segment.
        const double d = 1000.0 * std::sqrt(0.5);
        w.form->mouseMoved(10, 10, 505000.0 - d, 6005000.0 - d, false, false);
        EXPECT_EQ(w.form->statusText().lineNumber, "Line: 1001");
        EXPECT_EQ(w.form->statusText().spNumber, "SP: 1045");
        EXPECT_TRUE(w.form->statusText().binI.empty());
    }
}

TEST(PlotImageFormTest, OBNInfillLinesSetsAndDetours)
{
    PLOT_REQUIRE_REFERENCE_DB();
    ProjectOptions options;
    options.surveyType = 2;
    options.infill = true;
    Window w(options);
    Domain::CommonModuleData& model = *w.project.model;
    ASSERT_FALSE(model.hasErrors()) << model.errorsText();
    // Infill sets and the detour came with the window's reload.
    ASSERT_EQ(model.obnData->infillSets.size(), 1u);
    EXPECT_EQ(model.obnData->nextInfillNumber, 10003);
    ASSERT_EQ(model.obnData->detourOptions.size(), 1u);
    EXPECT_DOUBLE_EQ(model.obnData->detourOptions[0].moveout_centre_E, 502500.0);
    // A refresh with reload takes the stored node edits, never a new
    // layout that would drop them and the detours.
    ASSERT_GT(model.obnData->workingNodes.size(), 3u);
    model.obnData->workingNodes[2].status = 1;
    model.obnData->saveWorkingNodes(model.project.current_version);
    model.obnData->workingNodes[2].status = 0;
    w.form->refreshPlot(false, true);
    EXPECT_EQ(model.obnData->workingNodes[2].status, 1);
    EXPECT_EQ(model.obnData->detourOptions.size(), 1u);
    const auto infillLines = std::count_if(model.sailLines.begin(), model.sailLines.end(),
                                           [](const PreplotLine& l) { return l.type == LINE_TYPE_INFILL; });
    EXPECT_EQ(infillLines, 2);

    const PlotOptions plotOptions;
    const int withInfill = w.pixelsOf(plotOptions.colour_sail_lines);
    w.form->layerTree()->setSubLayerChecked(PlotNames::PREPLOT, PlotNames::SAIL_LINES_INFILL, false);
    EXPECT_LT(w.pixelsOf(plotOptions.colour_sail_lines), withInfill);
    w.form->layerTree()->setSubLayerChecked(PlotNames::PREPLOT, PlotNames::SAIL_LINES_INFILL, true);

    // The infill set's polygon is drawn, dashed, with the adjusted source
    // perimeter.
    w.form->redraw();
    const int withSet = w.pixelsOf(plotOptions.colour_adj_polygon);
    const std::vector<InfillLinesSet> sets = model.obnData->infillSets;
    model.obnData->infillSets.clear();
    w.form->redraw();
    EXPECT_LT(w.pixelsOf(plotOptions.colour_adj_polygon), withSet);
    model.obnData->infillSets = sets;

    // "SP Infill" reads the shot points and draws the infill ones.
    const int infillShots = plotOptions.spColour(1, model.project.shot_points, true);
    EXPECT_EQ(w.pixelsOf(infillShots), 0);
    w.form->layerTree()->setSubLayerChecked(PlotNames::PREPLOT, PlotNames::SP_INFILL, true);
    EXPECT_TRUE(w.form->shotPointsLoaded());
    EXPECT_GT(w.pixelsOf(infillShots), 20);
}

// The preview of an infill set being drawn names every line at both ends:
// a name that would cover a corner's handle, an OBN node on its line or
// another name is moved off them, never left out.
TEST(PlotImageFormTest, InfillPreviewNamesEveryLineClearOfHandlesAndNodes)
{
    PLOT_REQUIRE_REFERENCE_DB();
    ProjectOptions options;
    options.surveyType = 2;
    Window w(options);
    Domain::CommonModuleData& model = *w.project.model;
    PlotData& data = *w.form->plotData();
    ASSERT_NE(data.editorOBN, nullptr);
    ASSERT_NE(model.obnData, nullptr);
    // Corners half way between node columns and rows: the lines, half a
    // separation in from the edges, run along node rows, and their ends lie
    // among the nodes.
    const std::vector<std::pair<double, double>> corners = {
        {502300.0, 6004100.0}, {503100.0, 6004100.0}, {503100.0, 6004700.0}, {502300.0, 6004700.0}};
    for (const auto& [e, n] : corners)
        data.editorOBN->addInfillPolygonNode(e, n);
    data.editorOBN->current.infillSet.parms = {90.0, 200.0};
    w.form->frame()->setWorldWindow(App::MapExtent(501300.0, 504100.0, 6003500.0, 6005500.0));
    w.form->frame()->redraw();
    const PlotImageSetup& setup = *w.form->frame()->plotImageSetup();
    PreplotLineVec lines;
    ASSERT_TRUE(Domain::computeInfillLinesOfSet(model, data.editorOBN->current.infillSet, lines, false));
    ASSERT_GE(lines.size(), 3u);

    InteractivePlotter overlay(&model, &data);
    overlay.setSubLayerVisible(PlotNames::CREATING_INFILL_LINES, true);
    overlay.setPlotImageSetup(w.form->frame()->plotImageSetup());
    QImage picture(setup.width(), setup.height(), QImage::Format_RGB32);
    TextBoxCanvas canvas(&picture);
    overlay.draw(&canvas);

    std::vector<QRectF> kept;
    const auto keep = [&](double e, double n, double reach) {
        double px = 0.0, py = 0.0;
        setup.worldToPixel(e, n, px, py);
        kept.emplace_back(px - reach, py - reach, 2.0 * reach, 2.0 * reach);
    };
    for (const auto& [e, n] : corners)
        keep(e, n, 10.0);
    for (const PreplotOBNNode& node : model.obnData->workingNodes)
        keep(node.E, node.N, 3.0);
    for (const PreplotLine& line : lines) {
        const std::string name = model.lineName(line);
        EXPECT_EQ(std::count_if(canvas.boxes.begin(), canvas.boxes.end(),
                                [&](const auto& box) { return box.first == name; }),
                  2)
            << name;
    }
    for (std::size_t a = 0; a < canvas.boxes.size(); ++a) {
        const auto& [name, box] = canvas.boxes[a];
        for (const QRectF& mark : kept)
            EXPECT_FALSE(box.intersects(mark)) << name << " at " << box.x() << "," << box.y();
        for (std::size_t b = a + 1; b < canvas.boxes.size(); ++b)
            EXPECT_FALSE(box.intersects(canvas.boxes[b].second)) << name << " and " << canvas.boxes[b].first;
    }
}

// The plot window rebuilds its layers at every change of the project: the
// message of a background file that cannot be read comes once, in one box
// with the others, naming the file and the line, and goes into the log.
TEST(PlotImageFormTest, BackgroundFileMessagesToldOnceAndLogged)
{
    PLOT_REQUIRE_REFERENCE_DB();
    const PlotTest::GraphicsReaders readers;
    Window w;
    Domain::CommonModuleData& model = *w.project.model;
    const std::string named = w.project.folder.file("named.csv", "name,x,y\nP1,502000,6002000\n");
    const std::string good = w.project.folder.file("good.csv", "E,N\n502000,6002000\n504000,6002000\n504000,6004000\n");
    model.project.graphics.graphics_files = {GraphicsFileInfo(named, 0x0000FF, true, true),
                                             GraphicsFileInfo(good, 0x00123456, true, true)};
    w.observer.take();
    GuiTest::MessageRecorder recorder;
    w.form->refreshPlot(false, false);
    const std::string message = "Error reading CSV file \"" + named +
                                "\" at line 2: \"P1\" is not a number.\n\nEach line starts with the easting and the northing.";
    EXPECT_EQ(recorder.messages, std::vector<std::string>{"Warning|" + message});
    EXPECT_EQ(w.observer.take(), std::vector<std::string>{"log " + message});
    EXPECT_GT(w.pixelsOf(0x00123456), 50);  // the header line and three vertices

    for (int again = 0; again < 2; ++again)
        w.form->refreshPlot(false, false);
    EXPECT_EQ(recorder.messages.size(), 1u);
    EXPECT_TRUE(w.observer.take().empty());
}

TEST(PlotImageFormTest, ImportLayerOfGraphicsFilesDrawnLastAndSwitchedPerFile)
{
    PLOT_REQUIRE_REFERENCE_DB();
    const PlotTest::GraphicsReaders readers;
    Window w;
    Domain::CommonModuleData& model = *w.project.model;
    const std::string path = w.project.folder.file(
        "platforms.csv", "502000,6002000\n504000,6002000\n504000,6004000\n502000,6004000\n");
    constexpr int colour = 0x00123456;
    model.project.graphics.graphics_files = {GraphicsFileInfo(path, colour, true, true)};
    w.form->refreshPlot(false, false);

    EXPECT_EQ(w.treeNames().back(), "Import");
    const PlotTreeViewMediator& tree = *w.form->layerTree();
    EXPECT_TRUE(tree.hasSubLayer(PlotNames::IMPORT, PlotNames::GRAPHICS_LABELS));
    EXPECT_TRUE(tree.isSubLayerChecked(PlotNames::IMPORT, path));
    EXPECT_EQ(w.form->Layers->topLevelItem(w.form->Layers->topLevelItemCount() - 1)->child(1)->text(0).toStdString(),
              "platforms.csv");
    const std::vector<Plotter*> layers = w.form->frame()->plotters();
    ASSERT_FALSE(layers.empty());
    auto* graphics = dynamic_cast<GraphicsFilePlotter*>(layers.back());
    ASSERT_NE(graphics, nullptr);
    ASSERT_NE(graphics->reader(path), nullptr);
    EXPECT_GT(w.pixelsOf(colour), 100);

    // Unticking the file hides it and clears its entry's switch.
    w.form->layerTree()->setSubLayerChecked(PlotNames::IMPORT, path, false);
    EXPECT_FALSE(model.project.graphics.graphics_files[0].plot);
    EXPECT_EQ(w.pixelsOf(colour), 0);

    // Without files the layer is gone again.
    model.project.graphics.graphics_files.clear();
    w.form->refreshPlot(false, false);
    EXPECT_NE(w.treeNames().back(), "Import");
    EXPECT_EQ(dynamic_cast<GraphicsFilePlotter*>(w.form->frame()->plotters().back()), nullptr);
}

TEST(PlotImageFormTest, StatusBarKeepsItsRowsWhenThePositionTextsArrive)
{
    // The mouse entering the plot fills the position panels: the bar keeps
    // its rows and the plot its height, in a wide and in a narrow window.
    PLOT_REQUIRE_REFERENCE_DB();
    for (int width : {600, 1600}) {
        Window w;
        TPlotImageForm& form = *w.form;
        form.resize(width, 800);
        QApplication::processEvents();
        const int barBefore = form.StatusBar->height();
        const int plotBefore = form.PlotImagePanel->height();
        form.mouseMoved(10, 10, 503000.0, 6004000.0, false, false);
        QApplication::processEvents();
        EXPECT_EQ(form.StatusBar->height(), barBefore) << width;
        EXPECT_EQ(form.PlotImagePanel->height(), plotBefore) << width;
    }
}
