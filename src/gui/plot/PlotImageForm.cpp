/*
 * Runs the plot window: it builds the widgets and plotters and keeps the layer tree, the project's
 * layer flags and the drawn image in step. A refresh reloads stored data, ends any edit, rebuilds
 * the plotters and tree, and then draws. A layer click goes the other way, from the tree into the
 * flags and on to a redraw. Mouse events arrive from the frame, update texts and hints, and are
 * passed to the edit modes. plotData_ is shared by the plotters, mouse handlers and edit modes, so
 * it must outlive them. The layer pointers kept here are borrowed from the frame and end with
 * clearPlotters().
 */
#include "gui/plot/PlotImageForm.h"

#include "foundation/StringUtils.h"
#include "gui/common/HintWindowMediator.h"
#include "gui/common/MessageDialogs.h"
#include "gui/common/ModalRunner.h"
#include "gui/common/StatusBarMediator.h"
#include "gui/common/WaitCursor.h"
#include "gui/common/FlowLayout.h"
#include "gui/common/WinParmsMediator.h"
#include "foundation/PathUtils.h"
#include "foundation/SeriesStats.h"
#include "foundation/SimpleLine.h"
#include "graphicsbase/Coastlines.h"
#include "graphicsbase/GraphicsFileReader.h"
#include "gui/plot/EditorObjectFinder.h"
#include "gui/plot/GraphicsPlotters.h"
#include "gui/plot/MarvolenPlotters.h"
#include "gui/plot/PlotEditModes.h"
#include "gui/plot/PlotEditMouseHandlers.h"
#include "gui/plot/PlotImageFormObserver.h"
#include "gui/plot/PlotImageMouseHandlers.h"
#include "gui/plot/PlotImageReport.h"
#include "gui/plot/PlotImageSetup.h"
#include "gui/plot/PlotLayers.h"
#include "gui/plot/PlotOptionsForm.h"
#include "gui/plot/PlotStatusTexts.h"
#include "gui/plot/PlotterCanvasQt.h"
#include "gui/plot/PlotTreeViewMediator.h"
#include "obn/OBNModuleData.h"
#include "commondata/CommonModuleData.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

#include <algorithm>

#include <cmath>
#include <cstdio>
#include <map>

namespace Gui {

namespace {

// A project without a file path has no folder yet, which is reported as an empty string.
std::string reportsFolderOf(const Domain::CommonModuleData& model)
{
    return model.project.project_file_path.empty() ? std::string() : model.project.reportsFolder();
}


// The version's stored node sets, infill sets (with the next infill number)
// and detours. Nodes are never laid out anew here: that drops every node
// edit and detour of the version.
void reloadStoredOBNData(Domain::CommonModuleData& model)
{
    // The caller must have checked that obnData is set.
    Domain::OBNModuleData& obn = *model.obnData;
    const int version = model.project.current_version;
    PreplotOBNNodeVec initial;
    // If the version has no stored initial set, both node sets stay as they are. Infill sets and
    // detours are loaded in either case.
    if (obn.loadNodeSet(version, initial, OBN_NODE_SET_SUB_TYPE_0)) {
        PreplotOBNNodeVec working;
        // Without a stored working set the working nodes begin as a copy of the initial ones. This
        // must come before the next line, which moves the initial set away.
        obn.workingNodes = obn.loadNodeSet(version, working, OBN_NODE_SET_SUB_TYPE_1) ? std::move(working) : initial;
        obn.initialNodes = std::move(initial);
    }
    model.loadInfillLineSets();
    obn.loadDetourOptions();
}

}  // namespace

TPlotImageForm::TPlotImageForm(QWidget* owner, PlotImageFormObserver* observer, const PlotOptions& options,
                               Domain::CommonModuleData* model, const std::string& settingsPath)
    : QWidget(owner, Qt::Window), observer_(observer), model_(model)
{
    // Created first, because the handler factory and the edit modes below keep a plain pointer to
    // it.
    plotData_ = std::make_unique<PlotData>(model, observer);
    plotData_->options = options;
    plotData_->setObjectFinder(std::make_unique<EditorObjectFinder>());
    // The frame is given the popup menu and panels made here, so the controls must exist before
    // it.
    buildControls();

    PlotImageFrameOptions frameOptions;
    frameOptions.reportFolder = reportsFolderOf(*model_);
    frameOptions.imagePopupMenu = ImagePopupMenu;
    frameOptions.renderMode = 0;
    frameOptions.showOrientationButtons = false;
    frameOptions.showPdfButton = true;
    frameOptions.showPrintButton = true;
    frameOptions.showTrueScaleButton = false;
    frameOptions.showHintsButton = true;
    frameOptions.hintsOn = true;
    frame_ = new TPlotImageFrame(this, this, std::make_unique<MarvolenPlotImageMouseHandlerFactory>(plotData_.get()), frameOptions,
                                 PlotButtonsPanel, PlotImagePanel);
    // The plot's colour from the start, before any project is loaded.
    frame_->setBackgroundColour(options.colour_background);
    bookmarks_ = new TPlotBookmarksFrame(this, PlotBookmarksPanel, frame_, model_->loadPlotBookmarks(), this);
    editModes_ = std::make_unique<PlotEditModes>(this, plotData_.get(), model_, CustomButtonsFlowPanel);

    if (!settingsPath.empty()) {
        placement_ = std::make_unique<WinParmsMediator>(this, "Plot", settingsPath);
        placement_->restore();
    }
    // The eight panels match the loop in showStatusTexts, which takes eight texts from
    // mainPanelTexts.
    statusBar_ = std::make_unique<StatusBarMediator>(StatusBar, 8);
    const int widths[8] = {12, 12, 14, 14, 10, 10, 14, 14};
    for (int k = 0; k < 8; ++k)
        statusBar_->setPanelWidthChars(k, widths[k]);
    measureBar_ = std::make_unique<StatusBarMediator>(StatusBarMeasure, 4);
    for (int k = 0; k < 4; ++k)
        measureBar_->setPanelWidthChars(k, 12);
    measureBar_->setVisible(false);
    // One line's height whatever the texts, so the plot above never refits
    // for them; a narrow window leaves out the last panels, never cuts one.
    statusBar_->keepPanelsOnOneRow();
    measureBar_->keepPanelsOnOneRow();
    hint_ = std::make_unique<HintWindowMediator>(PlotImagePanel);
    Splitter1->setCollapsible(0, false);
    // The saved width is raised to the tree's minimum: a stored 50 with a minimum of 75 gives 75.
    Splitter1->setSizes({std::max(options.layers_panel_width, Layers->minimumWidth()), 1000});
    tree_ = std::make_unique<PlotTreeViewMediator>(Layers);
    DebugActive->hide();
    // The length totals show from the start (0.000 without lines).
    showStatusTexts();
    // Connected last, when the tree, the frame and the edit modes that treeItemChanged uses all
    // exist.
    connect(Layers, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int) { treeItemChanged(item); });
}

bool TPlotImageForm::hasStoredPlacement() const
{
    // False as well when the form was created without a settings path, since there is no
    // placement_ then.
    return placement_ && placement_->isStored();
}

// The order matters. The frame is a child widget, deleted by QWidget's destructor after this
// class's members, plotData_ among them, are gone. Clearing the plotters here ends them while the
// data they point to still exists, and the edit modes go before both.
TPlotImageForm::~TPlotImageForm()
{
    editModes_.reset();
    if (frame_)
        frame_->clearPlotters();
    overlay_ = nullptr;
    debug_ = nullptr;
}

void TPlotImageForm::buildControls()
{
    setWindowTitle("Marvolen Plot");
    resize(1200, 800);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    Splitter1 = new QSplitter(Qt::Horizontal, this);
    layout->addWidget(Splitter1, 1);

    OptionsPanel = new QWidget(Splitter1);
    auto* options = new QVBoxLayout(OptionsPanel);
    options->setContentsMargins(2, 2, 2, 2);
    OptionsButtonsPanel = new QWidget(OptionsPanel);
    auto* buttons = new QHBoxLayout(OptionsButtonsPanel);
    buttons->setContentsMargins(0, 0, 0, 0);
    PlotOptionsButton = new QPushButton("Plot Options", OptionsButtonsPanel);
    DebugActive = new QCheckBox("Debug", OptionsButtonsPanel);
    buttons->addWidget(PlotOptionsButton);
    buttons->addWidget(DebugActive);
    buttons->addStretch();
    options->addWidget(OptionsButtonsPanel);
    LayersPanel = new QWidget(OptionsPanel);
    auto* layers = new QVBoxLayout(LayersPanel);
    layers->setContentsMargins(0, 0, 0, 0);
    Layers = new QTreeWidget(LayersPanel);
    Layers->setHeaderHidden(true);
    Layers->setContextMenuPolicy(Qt::CustomContextMenu);
    layers->addWidget(Layers);
    options->addWidget(LayersPanel, 3);
    PlotBookmarksPanel = new QWidget(OptionsPanel);
    options->addWidget(PlotBookmarksPanel, 1);

    PlotPanel = new QWidget(Splitter1);
    auto* plot = new QVBoxLayout(PlotPanel);
    plot->setContentsMargins(0, 0, 0, 0);
    plot->setSpacing(0);
    // The button groups wrap onto more rows rather than widen the window.
    CustomButtonsFlowPanel = new QWidget(PlotPanel);
    auto* flow = new FlowLayout(CustomButtonsFlowPanel);
    PlotButtonsPanel = new QWidget(CustomButtonsFlowPanel);
    flow->addWidget(PlotButtonsPanel);
    plot->addWidget(CustomButtonsFlowPanel);
    PlotImagePanel = new QWidget(PlotPanel);
    plot->addWidget(PlotImagePanel, 1);
    // Extra width from enlarging the window goes to the plot and not to the layer tree.
    Splitter1->setStretchFactor(1, 1);
    // The status bars run under the layer tree too: the window's whole
    // width keeps the position texts and both length totals on one row.
    StatusBarMeasure = new QStatusBar(this);
    // The grip belongs to the bottom bar, and this one lies above it.
    StatusBarMeasure->setSizeGripEnabled(false);
    layout->addWidget(StatusBarMeasure);
    StatusBar = new QStatusBar(this);
    layout->addWidget(StatusBar);

    LayersPopupMenu = new QMenu(this);
    // tree_ doesn't exist yet at this point; the lambdas read it only when an entry is chosen.
    LayersPopupMenu->addAction("Expand All", this, [this] { tree_->expandAll(); });
    LayersPopupMenu->addAction("Collapse All", this, [this] { tree_->collapseAll(); });
    connect(Layers, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { LayersPopupMenu->popup(Layers->viewport()->mapToGlobal(at)); });
    ImagePopupMenu = new QMenu(this);
    CopyInfoItem = ImagePopupMenu->addAction("Copy Info", this, [this] { copyInfo(false); });
    CopyInfoCsvItem = ImagePopupMenu->addAction("Copy Info as CSV", this, [this] { copyInfo(true); });
    connect(ImagePopupMenu, &QMenu::aboutToShow, this, [this] { imagePopupShowing(); });
    connect(ImagePopupMenu, &QMenu::aboutToHide, this, [this] { imagePopupClosed(); });
    connect(PlotOptionsButton, &QPushButton::clicked, this, [this] { plotOptionsButtonClick(); });
    // Uses clicked, which Qt emits for the user's action but not for setChecked() called from
    // code.
    connect(DebugActive, &QCheckBox::clicked, this, [this] { debugActiveClick(); });
}

// Main window's calls ---------------------------------------------------------

void TPlotImageForm::projectLoaded()
{
    TWaitCursor wait;
    // Reset before the refresh, which reads it; otherwise a new project would load its shot points
    // just because the last one had.
    shotPointsLoaded_ = false;
    refreshPlot(true, true);
    status_.clear();
    showStatusTexts();
}

// The steps depend on each other: data is loaded before the plotters are built on it, and the
// extent is set before the one redraw at the end. With zoomToExtent the view moves to the data;
// with a reload alone only the home extent does.
void TPlotImageForm::refreshPlot(bool zoomToExtent, bool reload)
{
    frame_->setReportFolder(reportsFolderOf(*model_));
    // A project that was never saved has nothing stored to read, so its data in memory is kept.
    const bool stored = !model_->project.project_file_path.empty();
    if (reload && stored) {
        const PlotLayerFlags& flags = model_->project.plot_layers;
        // Shot points are read when one of their layers is on, or when a layer click has loaded
        // them before, so that a reload doesn't drop them.
        model_->loadPreplotLines(flags.sp || flags.sp_infill || shotPointsLoaded_);
        model_->reloadFullFoldPolygons();
        model_->loadPointsOfInterest();
        if (model_->project.isOBN() && model_->obnData)
            reloadStoredOBNData(*model_);
        plotData_->linesReloaded();
    }
    // Ends the edit before its plotters are replaced, and asks for no redraw because one follows
    // below.
    endEditMode(false);
    buildPlotters();
    updateControls();
    if (zoomToExtent)
        zoomToDataExtent();
    else if (reload && stored)
        homeToDataExtent();
    bookmarks_->setBookmarks(model_->loadPlotBookmarks());
    // The totals follow the lines just loaded, not the last mouse move.
    showStatusTexts();
    redraw();
}

namespace {

// Returns false and leaves extent untouched when there is no data, so the callers then keep the
// present view.
bool dataWorldExtent(Domain::CommonModuleData& model, App::MapExtent& extent)
{
    const Utils::XYSeriesStats data = model.dataExtent();
    if (!data.hasValues())
        return false;
    // MapExtent takes both x limits first and then both y limits.
    extent = App::MapExtent(data.xStats.minimum(), data.xStats.maximum(), data.yStats.minimum(),
                            data.yStats.maximum());
    return true;
}

}  // namespace

void TPlotImageForm::zoomToDataExtent()
{
    App::MapExtent extent;
    if (dataWorldExtent(*model_, extent))
        frame_->setWorldExtents(extent, false);
}

// Lines reloaded after a run may lie elsewhere: Extents goes to them, and
// the view stays where the planner put it.
void TPlotImageForm::homeToDataExtent()
{
    App::MapExtent extent;
    if (dataWorldExtent(*model_, extent))
        frame_->plotImageSetup()->setHomeExtents(extent);
}

void TPlotImageForm::processStarted()
{
    processing_ = true;
    updateControls();
}

void TPlotImageForm::processFinished()
{
    processing_ = false;
    updateControls();
}

void TPlotImageForm::showMessage(const std::string& text)
{
    frame_->drawMessage(text);
    showQueuedMessages();
}

// Runs after drawing, so that messages queued by a plotter appear once the image is finished.
// Debug and coastline messages get a box each.
void TPlotImageForm::showQueuedMessages()
{
    if (debug_)
        for (const std::string& message : debug_->takeMessages())
            showInformation(message);
    if (coastlines_)
        for (const std::string& message : coastlines_->takeMessages())
            showWarning(message);
    if (graphics_) {
        // The files' messages of one drawing in one box, and in the log.
        const std::vector<std::string> messages = graphics_->takeMessages();
        if (!messages.empty()) {
            std::string text;
            // Joins the messages with a blank line between them and none before the first.
            for (const std::string& message : messages)
                text += (text.empty() ? "" : "\n\n") + message;
            // The observer is told before the warning box opens.
            if (observer_)
                observer_->graphicsFileMessages(messages);
            showWarning(text);
        }
    }
}

void TPlotImageForm::storeLayerVisibility(PlotLayerFlags& flags)
{
    // The qualifier is needed: the member of the same name would otherwise hide the free function.
    Gui::storeLayerVisibility(*tree_, flags, *model_);
}

PlotOptions TPlotImageForm::plotOptions() const
{
    // Works on a copy, so the panel's current width reaches the caller without changing the
    // options in use.
    PlotOptions options = plotData_->options;
    options.layers_panel_width = OptionsPanel->width();
    return options;
}

void TPlotImageForm::endEditMode(bool redrawAfter)
{
    editModes_->endEditMode(redrawAfter);
}

void TPlotImageForm::beginLineDirectionDefinition() { editModes_->beginLineDirectionDefinition(); }

void TPlotImageForm::endLineDirectionDefinition() { editModes_->endLineDirectionDefinition(); }

void TPlotImageForm::beginSegmentDirectionDefinition() { editModes_->beginSegmentDirectionDefinition(); }

void TPlotImageForm::endSegmentDirectionDefinition() { editModes_->endSegmentDirectionDefinition(); }

void TPlotImageForm::setEditedFlag()
{
    // Sets only the project's flag for the adjusted nodes layer; neither the tree nor the image is
    // changed here.
    model_->project.plot_layers.obn_nodes_adj = true;
}

void TPlotImageForm::redraw()
{
    // Until the window is first shown a redraw does nothing, so refreshes may be called before
    // that. showEvent clears the flag.
    if (firstShowPending_)
        return;
    // The tree's checks are passed to the plotters before the frame draws them.
    tree_->applyChecks();
    frame_->redraw();
    showQueuedMessages();
}

// Layers ----------------------------------------------------------------------

void TPlotImageForm::buildPlotters()
{
    // Filling the tree emits itemChanged; with this flag set treeItemChanged ignores it instead of
    // writing half-built checks into the project.
    treeUpdating_ = true;
    tree_->beginUpdate();
    tree_->clear();
    // These point to plotters that clearPlotters() destroys, so they are reset together with it.
    // graphics_ stays null when the project has no graphics files.
    overlay_ = nullptr;
    debug_ = nullptr;
    coastlines_ = nullptr;
    graphics_ = nullptr;
    frame_->clearPlotters();
    App::Coastlines::parms_struct coastParms;
    coastlinesError_.clear();
    // The result and the error text are kept for later, when the user tries to check the
    // coastlines layer.
    coastlinesAvailable_ = model_->transformCoastlinesToSurveyCRS(coastParms, coastlinesError_);

    const MarvolenProject& project = model_->project;
    PlotData* data = plotData_.get();
    std::map<std::string, Plotter*> byName;
    // The frame takes ownership and hands back the pointer it stored. byName only borrows it, and
    // the static casts below are sound because the object was created in the same statement.
    const auto add = [&](std::unique_ptr<Plotter> layer) { return frame_->addPlotter(std::move(layer)); };
    const PlotOptions& options = plotData_->options;
    coastlines_ = static_cast<CoastlinesPlotter*>(add(
        std::make_unique<CoastlinesPlotter>(coastParms, options.colour_coastlines, options.colour_background)));
    byName[PlotNames::COASTLINES] = coastlines_;
    const bool binGrid = project.isBinnedSurvey();
    int reserved = 0;
    if (binGrid) {
        auto* grid = static_cast<BinGridPlotter*>(add(std::make_unique<BinGridPlotter>(model_, data)));
        byName[PlotNames::BIN_GRID] = grid;
        // The bin numbers hang outside the grid: the view keeps room for
        // them about the survey, so that none is cut by the window's edge.
        QImage probe(1, 1, QImage::Format_RGB32);
        // The one-pixel image only supplies a canvas for working out the labels' reach; it is
        // never shown.
        reserved = grid->labelReach(*newPlotterCanvasNormal(&probe));
    }
    // Set even when it is 0, so the margin of a binned survey doesn't remain after changing to one
    // without a grid.
    frame_->plotImageSetup()->reservedMargin = reserved;
    const bool polygons = hasPolygonLayer(project);
    if (project.isOBN()) {
        byName[PlotNames::RECEIVERS] = add(std::make_unique<OBNNodesPlotter>(model_, data));
        for (const char* name : {PlotNames::SOURCE_PERIMETERS, PlotNames::RECEIVER_PERIMETERS,
                                 PlotNames::SOURCE_EXCLUSIONS, PlotNames::RECEIVER_EXCLUSIONS})
            byName[name] = add(std::make_unique<OBNPolygonPlotter>(model_, data));
    } else if (polygons) {
        byName[PlotNames::PERIMETERS] = add(std::make_unique<PolygonPlotter>(model_, data));
    }
    byName[PlotNames::PREPLOT] = add(std::make_unique<PreplotPlotter>(model_, data));
    byName[PlotNames::PREPLOT]->setTextHalo(true);
    byName[PlotNames::USER_CONTENT] = add(std::make_unique<UserContentPlotter>(model_, data));
    overlay_ = static_cast<InteractivePlotter*>(add(std::make_unique<InteractivePlotter>(model_, data)));
    overlay_->setVisible(false);
    debug_ = static_cast<DebugPlotter*>(frame_->setDebugPlotter(std::make_unique<DebugPlotter>(model_, data)));

    for (const LayerTreeNode& node : layerTreeNodes(*model_, binGrid, polygons, true)) {
        // operator[] gives a null plotter for a name not entered above, so the node list must be
        // built with the same binGrid and polygons values as the branches here.
        tree_->addPlotter(node.name, byName[node.name], node.imageIndex, node.caption);
        for (const LayerTreeChild& child : node.children)
            tree_->addSubLayer(node.name, child.key, child.caption);
    }
    // Comes before the visibility is applied, so the tree is complete by then.
    buildGraphicsFilesLayer();
    applyLayerVisibility(*tree_, *model_, coastlinesAvailable_);
    if (graphics_)
        graphics_->setShowLabels(project.plot_layers.import_labels);
    applyPlotColours();
    // The filter is read from the tree's checks, so it must follow applyLayerVisibility.
    updateObjectFilter();
    tree_->endUpdate();
    treeUpdating_ = false;
    fitLayerTreeToNames();
}

void TPlotImageForm::fitLayerTreeToNames()
{
    // Room for every name at its depth, its check box and image, up to a
    // limit that keeps the plot its room beside a long file name.
    constexpr int kMostWidth = 400;
    QStyleOptionViewItem option;
    option.initFrom(Layers->viewport());
    option.font = Layers->font();
    option.decorationSize = Layers->iconSize().isValid() ? Layers->iconSize() : QSize(16, 16);
    int widest = 0;
    // The iterator visits collapsed entries too, so opening a branch later needs no new fit. An
    // item at depth 2 with an indentation of 20 and a hint of 120 needs 2 * 20 + 120 = 160.
    for (QTreeWidgetItemIterator it(Layers); *it; ++it) {
        int depth = Layers->rootIsDecorated() ? 1 : 0;
        for (const QTreeWidgetItem* parent = (*it)->parent(); parent; parent = parent->parent())
            ++depth;
        const QModelIndex index = Layers->indexFromItem(*it);
        widest = std::max(widest, depth * Layers->indentation() + Layers->itemDelegate()->sizeHint(option, index).width());
    }
    // The scroll bar's width is included even if none is showing, so that its appearance doesn't
    // cover the names.
    const int width = widest + 2 * Layers->frameWidth() + Layers->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // Only the minimum is set; the user can still drag the panel wider.
    Layers->setMinimumWidth(std::min(width, kMostWidth));
}

void TPlotImageForm::buildGraphicsFilesLayer()
{
    const std::vector<GraphicsFileInfo>& entries = model_->project.graphics.graphics_files;
    // Leaves graphics_ null, which is why its other uses test it first.
    if (entries.empty())
        return;
    graphics_ = static_cast<GraphicsFilePlotter*>(
        frame_->addPlotter(std::make_unique<GraphicsFilePlotter>(std::vector<App::GraphicsFileAttributes>())));
    tree_->addPlotter(PlotNames::IMPORT, graphics_, 4, "");
    graphics_->setCoordConverter(model_->createGraphicsConverter());
    // The notices belong to the form and so survive the plotter, which is replaced at each
    // rebuild.
    graphics_->setNotices(&graphicsNotices_);
    tree_->addSubLayer(PlotNames::IMPORT, PlotNames::GRAPHICS_LABELS, "");
    std::vector<App::GraphicsFileAttributes> files;
    for (const GraphicsFileInfo& entry : entries) {
        // The full path is the key and only the file name is shown, so files of the same name in
        // different folders remain separate entries.
        tree_->addSubLayer(PlotNames::IMPORT, entry.path, Utils::fileName(entry.path));
        tree_->setSubLayerChecked(PlotNames::IMPORT, entry.path, entry.plot);
        files.emplace_back(entry.path, entry.plot, entry.colour, 0xFFFFFF);
    }
    graphics_->setFiles(files, false);
}

void TPlotImageForm::applyPlotColours()
{
    const PlotOptions& options = plotData_->options;
    frame_->setBackgroundColour(options.colour_background);
    tree_->setPlotterColour(PlotNames::BIN_GRID, options.colour_bin_grid);
    tree_->setPlotterColour(PlotNames::COASTLINES, options.colour_coastlines);
}

void TPlotImageForm::updateObjectFilter()
{
    // Uses temporary flags, so reading the tree for the filter doesn't alter the project's own.
    PlotLayerFlags flags;
    Gui::storeLayerVisibility(*tree_, flags, *model_);
    plotData_->objectFilter = objectFilterFromFlags(flags, model_->project);
}

void TPlotImageForm::updateControls()
{
    setWindowTitle(QString::fromStdString("Marvolen Plot - " + model_->project.versionTitle(false)));
    editModes_->updateControls();
}

void TPlotImageForm::treeItemChanged(QTreeWidgetItem* item)
{
    if (treeUpdating_)
        return;
    if (!layerCheckChanging(item, item->checkState(0) == Qt::Checked)) {
        // Taking the check back emits itemChanged again; the flag stops that second call, and
        // nothing is stored or redrawn.
        treeUpdating_ = true;
        item->setCheckState(0, Qt::Unchecked);
        treeUpdating_ = false;
        return;
    }
    layersClicked();
}

bool TPlotImageForm::layerCheckChanging(QTreeWidgetItem* item, bool checked)
{
    // Only switching the coastlines on can be refused; switching a layer off passes.
    if (checked && !coastlinesAvailable_ && tree_->isPlotterNode(item, PlotNames::COASTLINES)) {
        showWarning(coastlinesError_);
        return false;
    }
    return true;
}

void TPlotImageForm::layersClicked()
{
    // A reference, so the clicked checks go straight into the project's flags.
    PlotLayerFlags& flags = model_->project.plot_layers;
    Gui::storeLayerVisibility(*tree_, flags, *model_);
    if (graphics_)
        graphics_->setShowLabels(flags.import_labels);
    updateObjectFilter();
    // Shot points are left out until one of their layers is first switched on, and the flag stops
    // a second load on later clicks. A project without a file has nothing to load them from.
    if (!shotPointsLoaded_ && (flags.sp || flags.sp_infill) && !model_->project.project_file_path.empty()) {
        model_->loadPreplotLines(true);
        plotData_->linesReloaded();
        shotPointsLoaded_ = true;
    }
    updateControls();
    redraw();
}

// Status bars, tooltip and Copy Info ------------------------------------------

void TPlotImageForm::updatePositionTexts(double E, double N)
{
    Gui::updatePositionTexts(status_, *model_, E, N);
    showStatusTexts();
}

// Both eastings come before both northings, in the order in which rubberBand delivers them.
void TPlotImageForm::setMeasureTexts(double E1, double E2, double N1, double N2)
{
    Gui::setMeasureTexts(status_, E1, E2, N1, N2);
    showStatusTexts();
}

void TPlotImageForm::showStatusTexts()
{
    // The lengths are updated at each display, so they also return after status_ has been cleared.
    updateLengthTexts(status_, *model_);
    const std::vector<std::string> panels = mainPanelTexts(status_, *model_);
    for (int k = 0; k < 8; ++k)
        statusBar_->setPanelText(k, panels[static_cast<std::size_t>(k)]);
    if (status_.hasMeasurement()) {
        measureBar_->setVisible(true);
        measureBar_->setPanelText(0, status_.deltaEasting);
        measureBar_->setPanelText(1, status_.deltaNorthing);
        measureBar_->setPanelText(2, status_.distance);
        measureBar_->setPanelText(3, status_.azimuth);
    } else {
        measureBar_->setVisible(false);
        measureBar_->setPanelText(0, "");
    }
}

void TPlotImageForm::findObjectUnderMouse(double E, double N)
{
    // The nearest vertex of the visible background graphics or coastlines
    // starts the search of the model's objects.
    PlotObjectSummary start;
    App::GR_ObjectSummary vertex;
    // A hit in the visible graphics files wins; the coastlines are asked only when there is none.
    const bool graphicsHit = graphics_ && graphics_->isVisible() && graphics_->describeHit(E, N, vertex);
    if (!graphicsHit && coastlines_ && coastlines_->isVisible())
        coastlines_->describeHit(E, N, vertex);
    if (vertex.found) {
        start.found = true;
        start.E = vertex.point.x;
        start.N = vertex.point.y;
        // Formats with one decimal: 1234.56 becomes "  E: 1234.6" for the hint, and with the empty
        // prefix "1234.6" for the CSV lines.
        const auto oneDecimal = [](const char* prefix, double value) {
            char text[64];
            std::snprintf(text, sizeof text, "%s%.1f", prefix, value);
            return std::string(text);
        };
        start.textLines = {vertex.description, oneDecimal("  E: ", vertex.point.x),
                           oneDecimal("  N: ", vertex.point.y)};
        start.csvLines = {vertex.description, oneDecimal("", vertex.point.x), oneDecimal("", vertex.point.y)};
    }
    // Called even when no vertex was found; start.found tells the search whether it has a
    // candidate to begin with.
    plotData_->findObjectAt(E, N, plotData_->objectFilter, start);
}

void TPlotImageForm::updateObjectHint(int x, int y, double E, double N)
{
    if (plotData_->dragging)
        return;
    const PlotObjectSummary& hit = plotData_->hitSummary;
    // Ten pixels in world units, tested separately along each axis, so the area is a square. At
    // 2.5 units per pixel a hit must lie less than 25 units away in both easting and northing.
    const double reach = 10.0 * frame_->worldUnitsPerPixel();
    if (hit.found && std::abs(E - hit.E) < reach && std::abs(N - hit.N) < reach) {
        hint_->setCsvLines(hit.csvLines);
        hint_->showAt(frame_->imageToScreen(x, y), hit.textLines);
    } else {
        hint_->hide();
    }
}

void TPlotImageForm::copyInfo(bool csv)
{
    // Takes the lines from the hint window and not from the last search, so what is copied is what
    // the hint was given.
    const std::string text = csv ? Utils::joinTrimmed(hint_->csvLines(), "\n", true)
                                 : Utils::joinTrimmed(hint_->lines(), "\n", false);
    QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}

void TPlotImageForm::imagePopupShowing()
{
    const bool visible = hint_->isVisible();
    CopyInfoItem->setVisible(visible);
    CopyInfoCsvItem->setVisible(visible);
    // Opening the menu can make the mouse leave the plot. While this is set mouseLeft keeps the
    // hint, whose lines the copy entries need.
    popupMenuOpen_ = visible;
}

void TPlotImageForm::imagePopupClosed()
{
    popupMenuOpen_ = false;
}

void TPlotImageForm::plotOptionsButtonClick()
{
    std::vector<InstrumentCodeColour> instrumentCodes;
    std::vector<SeismicDatumCodeColour> datumCodes;
    plotData_->buildCodeColourLists(instrumentCodes, datumCodes);
    TPlotOptionsForm dialog(this, model_->project.project_file_path.empty() ? "" : model_->project.folder(),
                            datumCodes, instrumentCodes, plotData_->options);
    // Cancelling returns before storeOptions, so the options in use stay unchanged.
    if (execModal(dialog) != QDialog::Accepted)
        return;
    dialog.storeOptions(plotData_->options);
    applyPlotColours();
    redraw();
    if (observer_)
        observer_->plotOptionsChanged();
}

void TPlotImageForm::debugActiveClick()
{
    const bool active = DebugActive->isChecked();
    plotData_->debugActive = active;
    // Null switches the editor's debug messages off; otherwise they arrive in debugMessage below.
    plotData_->editorOBN->setDebugObserver(active ? this : nullptr);
    redraw();
}

void TPlotImageForm::debugMessage(const std::string& text)
{
    showMessage(text);
}

// Selects the contour under the point in one layer and returns its segments, after clearing the
// earlier selection in both.
bool TPlotImageForm::pickContour(double E, double N, std::vector<simple_line_struct>& contour)
{
    contour.clear();
    GraphicsPlotterBase* picked = nullptr;
    bool hit = false;
    // The coastlines are tested last so that their hit takes precedence.
    for (GraphicsPlotterBase* layer : {static_cast<GraphicsPlotterBase*>(graphics_),
                                       static_cast<GraphicsPlotterBase*>(coastlines_)}) {
        // Either layer can be missing, for example graphics_ in a project without graphics files.
        if (!layer)
            continue;
        layer->clearSelection();
        Utils::SeriesStats minimum;
        if (layer->isVisible() && layer->hitTest(E, N, minimum)) {
            picked = layer;
            hit = true;
        }
    }
    // Without a hit the graphics layer is still asked for its selection, so the result is true
    // whenever that layer exists. Callers should look at the contour and not only at the result.
    if (!picked)
        picked = graphics_;
    if (!picked)
        return false;
    if (hit)
        picked->selectHit();
    std::vector<App::simple_line_struct> segments;
    picked->collectSelectedSegments(segments);
    contour.reserve(segments.size());
    for (const App::simple_line_struct& s : segments)
        contour.push_back({coord_struct(s.x1, s.y1), coord_struct(s.x2, s.y2)});
    return true;
}

void TPlotImageForm::clearContourSelection()
{
    if (graphics_)
        graphics_->clearSelection();
    if (coastlines_)
        coastlines_->clearSelection();
}

// Frame events ----------------------------------------------------------------

void TPlotImageForm::mouseDown(int button, int, int, double e, double n)
{
    // A left click acts on the plot (a picked direction turns the grid): the
    // hint of what was under the mouse goes, and the next move shows it
    // again. A right click keeps it for the popup's Copy Info.
    if (button == MOUSE_LEFT)
        hint_->hide();
    editModes_->plotMouseDown(button, e, n);
}

void TPlotImageForm::mouseDownHandled(int, int, int, double, double) {}

void TPlotImageForm::mouseMoving(int, int, double e, double n)
{
    // Only searches; the hint is placed later by mouseMoved from the result kept in plotData_.
    findObjectUnderMouse(e, n);
}

void TPlotImageForm::mouseMoved(int x, int y, double e, double n, bool, bool)
{
    updatePositionTexts(e, n);
    editModes_->updateLineInfo(e, n);
    if (frame_->showHints())
        updateObjectHint(x, y, e, n);
    else
        hint_->hide();
}

void TPlotImageForm::rubberBand(double startE, double currentE, double startN, double currentN)
{
    setMeasureTexts(startE, currentE, startN, currentN);
}

void TPlotImageForm::mouseLeft()
{
    if (!popupMenuOpen_)
        hint_->hide();
}

void TPlotImageForm::mouseDragEnded(int button, int, int, double e, double n)
{
    editModes_->plotDragEnded(button, e, n);
}

void TPlotImageForm::mouseClicked(int button, int, int, double e, double n)
{
    editModes_->plotClicked(button, e, n);
}

void TPlotImageForm::beforeRedraw() {}

void TPlotImageForm::afterRedraw()
{
    // The frame is created before the bookmarks in the constructor, so a redraw at that stage
    // would find none.
    if (bookmarks_)
        bookmarks_->clearSelection();
}

void TPlotImageForm::rotationChanged(double) {}
void TPlotImageForm::extraButtonToggled(int, bool) {}

std::unique_ptr<PlotImageReport> TPlotImageForm::customiseReport(PlotImageSetup*)
{
    return nullptr;
}

void TPlotImageForm::bookmarksChanged()
{
    model_->savePlotBookmarks(bookmarks_->bookmarks());
}

void TPlotImageForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    updateControls();
    // The flag is copied and then cleared before redraw(), which returns at once while it is still
    // set.
    const bool first = firstShowPending_;
    firstShowPending_ = false;
    frame_->setResizeRedraw(true);
    // Before any layer exists the plot shows its own colour, not an
    // undrawn image; with layers the caller's refresh draws them.
    if (first && frame_->plotters().empty())
        redraw();
}

void TPlotImageForm::closeEvent(QCloseEvent* event)
{
    event->accept();
    if (observer_)
        observer_->plotWindowClosed();
}

}  // namespace Gui
