#pragma once

// The plot window: the open project version on the plot frame, with the
// layer tree and the bookmarks on the left, two status bars below, a
// tooltip describing the object under the mouse with "Copy Info", and the
// plot options. A top-level window created hidden by the main window;
// closing hides it and tells the owner. UI thread only.

#include "gui/plot/GraphicsPlotters.h"
#include "gui/plot/PlotBookmarksFrame.h"
#include "gui/plot/PlotData.h"
#include "gui/plot/PlotImageDefinitions.h"
#include "gui/plot/PlotImageFrame.h"
#include "plotedit/PlotEditorOBN.h"

#include <QWidget>

#include <memory>
#include <string>
#include <vector>

class QAction;
class QCheckBox;
class QMenu;
class QPushButton;
class QSplitter;
class QStatusBar;
class QTreeWidget;
class QTreeWidgetItem;
struct PlotLayerFlags;
struct simple_line_struct;

namespace Domain {
class CommonModuleData;
}

namespace Gui {

class CoastlinesPlotter;
class DebugPlotter;
class GraphicsFilePlotter;
class HintWindowMediator;
class InteractivePlotter;
class PlotEditModes;
class PlotImageFormObserver;
class PlotTreeViewMediator;
class StatusBarMediator;
class WinParmsMediator;

class TPlotImageForm : public QWidget,
                       public PlotImageFrameObserver,
                       public PlotBookmarksFrameObserver,
                       public Domain::PlotEditor_DebugObserver {
    Q_OBJECT

public:
    // Neither the observer nor the model is owned; an empty settings path
    // keeps no window placement.
    TPlotImageForm(QWidget* owner, PlotImageFormObserver* observer, const PlotOptions& options,
                   Domain::CommonModuleData* model, const std::string& settingsPath = "");
    ~TPlotImageForm() override;

    // Calls of the main window.
    void projectLoaded();
    void refreshPlot(bool zoomToExtent, bool reload);
    void processStarted();
    void processFinished();
    // Draws the debug layer with the text over the current picture.
    void showMessage(const std::string& text);
    void storeLayerVisibility(PlotLayerFlags& flags);
    PlotOptions plotOptions() const;
    void endEditMode(bool redraw);
    void setEditedFlag();
    // Direction definitions started and ended from the setup frame.
    void beginLineDirectionDefinition();
    void endLineDirectionDefinition();
    void beginSegmentDirectionDefinition();
    void endSegmentDirectionDefinition();

    void redraw();
    void buildPlotters();
    // The layer tree's least width: its widest name shown whole.
    void fitLayerTreeToNames();
    void applyPlotColours();
    void updateObjectFilter();
    void updateControls();
    void showStatusTexts();
    void updatePositionTexts(double E, double N);
    void setMeasureTexts(double E1, double E2, double N1, double N2);
    void updateObjectHint(int x, int y, double E, double N);
    void findObjectUnderMouse(double E, double N);

    // Events of the controls.
    void layersClicked();
    // False when the check is refused (Coastlines not available).
    bool layerCheckChanging(QTreeWidgetItem* item, bool checked);
    void copyInfo(bool csv);
    void imagePopupShowing();
    void imagePopupClosed();
    void plotOptionsButtonClick();
    void debugActiveClick();
    // The contour to trim lines to, picked at (E, N) from the visible
    // background graphics or coastlines (the coastlines first): the
    // segments of the object hit, selected in its layer. Without a hit the
    // graphics layer's (empty) selection; false when neither layer exists
    // to pick from.
    bool pickContour(double E, double N, std::vector<simple_line_struct>& contour);
    void clearContourSelection();

    // PlotImageFrameObserver.
    void mouseDown(int button, int x, int y, double e, double n) override;
    void mouseDownHandled(int button, int x, int y, double e, double n) override;
    void mouseMoving(int x, int y, double e, double n) override;
    void mouseMoved(int x, int y, double e, double n, bool buttonPressed, bool hoverHandled) override;
    void rubberBand(double startE, double currentE, double startN, double currentN) override;
    void mouseLeft() override;
    void mouseDragEnded(int button, int x, int y, double e, double n) override;
    void mouseClicked(int button, int x, int y, double e, double n) override;
    void beforeRedraw() override;
    void afterRedraw() override;
    void rotationChanged(double rotation) override;
    void extraButtonToggled(int number, bool down) override;
    std::unique_ptr<PlotImageReport> customiseReport(PlotImageSetup* pageSetup) override;
    // PlotBookmarksFrameObserver.
    void bookmarksChanged() override;
    // PlotEditor_DebugObserver: the OBN editor's texts while "Debug" is ticked.
    void debugMessage(const std::string& text) override;

    PlotData* plotData() const { return plotData_.get(); }
    TPlotImageFrame* frame() const { return frame_; }
    TPlotBookmarksFrame* bookmarksFrame() const { return bookmarks_; }
    PlotTreeViewMediator* layerTree() const { return tree_.get(); }
    HintWindowMediator* tooltip() const { return hint_.get(); }
    // A placement of the window is stored (it opens where it was left).
    bool hasStoredPlacement() const;
    StatusBarMediator* mainStatusBar() const { return statusBar_.get(); }
    StatusBarMediator* measureStatusBar() const { return measureBar_.get(); }
    const StatusText& statusText() const { return status_; }
    bool shotPointsLoaded() const { return shotPointsLoaded_; }
    bool coastlinesAvailable() const { return coastlinesAvailable_; }
    bool isProcessing() const { return processing_; }
    bool popupMenuOpen() const { return popupMenuOpen_; }
    InteractivePlotter* overlayPlotter() const { return overlay_; }
    DebugPlotter* debugPlotter() const { return debug_; }
    // The edit modes and tool buttons.
    PlotEditModes* editModes() const { return editModes_.get(); }

    QSplitter* Splitter1 = nullptr;
    QWidget* OptionsPanel = nullptr;
    QWidget* OptionsButtonsPanel = nullptr;
    QPushButton* PlotOptionsButton = nullptr;
    QCheckBox* DebugActive = nullptr;
    QWidget* LayersPanel = nullptr;
    QTreeWidget* Layers = nullptr;
    QWidget* PlotBookmarksPanel = nullptr;
    QWidget* PlotPanel = nullptr;
    QWidget* CustomButtonsFlowPanel = nullptr;
    QWidget* PlotButtonsPanel = nullptr;
    QWidget* PlotImagePanel = nullptr;
    QStatusBar* StatusBarMeasure = nullptr;
    QStatusBar* StatusBar = nullptr;
    QMenu* LayersPopupMenu = nullptr;
    QMenu* ImagePopupMenu = nullptr;
    QAction* CopyInfoItem = nullptr;
    QAction* CopyInfoCsvItem = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void treeItemChanged(QTreeWidgetItem* item);
    // Messages the debug and coastline layers queued while drawing.
    void showQueuedMessages();
    // The "Import" layer of the project's background graphics files, last
    // in the drawing order; none without files.
    void buildGraphicsFilesLayer();
    // The home view over everything the model holds.
    void zoomToDataExtent();
    // The home view only; the window stays.
    void homeToDataExtent();

    PlotImageFormObserver* observer_;
    // Kept over the rebuilds of the layers: each file told once a change.
    GraphicsFileNotices graphicsNotices_;
    Domain::CommonModuleData* model_;
    StatusText status_;
    bool firstShowPending_ = true;
    bool processing_ = false;
    bool shotPointsLoaded_ = false;
    bool coastlinesAvailable_ = false;
    std::string coastlinesError_;
    bool popupMenuOpen_ = false;
    bool treeUpdating_ = false;
    std::unique_ptr<PlotData> plotData_;
    std::unique_ptr<WinParmsMediator> placement_;
    std::unique_ptr<PlotTreeViewMediator> tree_;
    std::unique_ptr<StatusBarMediator> statusBar_;
    std::unique_ptr<StatusBarMediator> measureBar_;
    std::unique_ptr<HintWindowMediator> hint_;
    TPlotImageFrame* frame_ = nullptr;
    TPlotBookmarksFrame* bookmarks_ = nullptr;
    InteractivePlotter* overlay_ = nullptr;
    DebugPlotter* debug_ = nullptr;
    CoastlinesPlotter* coastlines_ = nullptr;
    GraphicsFilePlotter* graphics_ = nullptr;
    std::unique_ptr<PlotEditModes> editModes_;
};

}  // namespace Gui
