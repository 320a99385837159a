#pragma once

// The reusable plot view: shows its layers in an image three times the
// size of the visible area (so a pan drag moves an already drawn
// neighbourhood into view and redraws once at the release), with a button
// bar for PDF, print, true scale, pan, zoom window, zoom in, zoom out, zoom
// extents, orientation, hints and three buttons the owner gives meaning to.
// It owns the screen transform, its layers and the handler factory, turns
// the image's mouse events into handler and observer calls, zooms with the
// wheel (a turn away from the user zooms in) and returns home with the
// middle button. The PDF and Print buttons show only while a PDF or
// printer writer is installed (ReportWriter.h). UI thread only.

#include "foundation/DateTimeUtils.h"
#include "foundation/AppDefinitions.h"
#include "gui/plot/PlotImageMouseHandlers.h"
#include "gui/plot/PlotViewport.h"

#include <QIcon>
#include <QImage>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

class QMenu;
class QTimer;
class QToolButton;

namespace App {
class ReportWriter;
}

namespace Gui {

class PlotImageReport;
class PlotImageSetup;
class Plotter;
class TPlotScaleFrame;

struct PlotImageFrameButton {
    bool visible = false;
    std::string caption;
    std::string hint;
    bool useImage = false;
    int imageIndex = 0;
};

struct PlotImageFrameOptions {
    std::string pageHeaderText;
    std::string pageFooterText;
    std::string reportFolder;
    int renderMode = 0;  // 0 classic surface, 1 the second mode; others draw no layer
    bool showOrientationButtons = true;
    bool showPdfButton = true;
    bool showPrintButton = true;
    bool showTrueScaleButton = true;
    bool showHintsButton = true;
    bool hintsOn = false;
    PlotImageFrameButton extraButtons[3];
    bool groupExtraButtons = false;
    bool showScales = false;
    const std::vector<QIcon>* imageList = nullptr;  // not owned
    QMenu* imagePopupMenu = nullptr;                 // not owned
};

// X and Y are image pixels, E and N world coordinates; buttons 0 left,
// 1 right, 2 middle.
class PlotImageFrameObserver {
public:
    virtual ~PlotImageFrameObserver() = default;
    virtual void mouseDown(int button, int x, int y, double e, double n) = 0;
    virtual void mouseDownHandled(int button, int x, int y, double e, double n) = 0;
    virtual void mouseMoving(int x, int y, double e, double n) = 0;
    virtual void mouseMoved(int x, int y, double e, double n, bool buttonPressed, bool hoverHandled) = 0;
    virtual void rubberBand(double startE, double currentE, double startN, double currentN) = 0;
    virtual void mouseLeft() = 0;
    virtual void mouseDragEnded(int button, int x, int y, double e, double n) = 0;
    virtual void mouseClicked(int button, int x, int y, double e, double n) = 0;
    virtual void beforeRedraw() = 0;
    virtual void afterRedraw() = 0;
    virtual void rotationChanged(double rotation) = 0;
    virtual void extraButtonToggled(int number, bool down) = 0;
    // A report of the observer's own for the page transform, or none.
    virtual std::unique_ptr<PlotImageReport> customiseReport(PlotImageSetup* pageSetup) = 0;
};

// The file a PDF of the view goes to: ".pdf" appended unless the name ends
// in ".pdf" in any case.
std::string pdfFileName(const std::string& name);

class TPlotImageFrame : public QWidget, public PlotViewport {
    Q_OBJECT

public:
    // Fills the image panel; the button bar goes into the buttons panel,
    // or is hidden without one. Takes the factory (may be null).
    TPlotImageFrame(QWidget* owner, PlotImageFrameObserver* observer,
                    std::unique_ptr<PlotImageMouseHandlerFactory> factory, const PlotImageFrameOptions& options,
                    QWidget* buttonsPanel, QWidget* imagePanel);
    ~TPlotImageFrame() override;

    // Layers: the frame owns them and gives them its transform.
    Plotter* addPlotter(std::unique_ptr<Plotter> plotter);
    // Drawn only by drawMessage.
    Plotter* setDebugPlotter(std::unique_ptr<Plotter> plotter);
    void removePlotter(Plotter* plotter);
    void clearPlotters();
    std::vector<Plotter*> plotters() const;
    void setBackgroundColour(TColor colour);

    void redraw();
    // Draws the message layers with the text over the current picture.
    void drawMessage(const std::string& text);
    void setRenderMode(int mode) { renderMode_ = mode; }
    void setResizeRedraw(bool on) { resizeRedraw_ = on; }
    void fillBackground();

    void setWorldExtents(const App::MapExtent& extent, bool redrawNow);
    // Nothing for an extent of zero width or height.
    void setWorldWindow(const App::MapExtent& extent);
    App::MapExtent worldWindow() const;
    void setTrueScale(bool on);
    bool trueScale() const;
    // Sets the buttons and tells the observer the rotation; no redraw.
    void setOrientation(int type);
    int orientationType() const;
    double worldUnitsPerPixel() const;
    void showScales(bool show);

    void setReportFolder(const std::string& folder) { reportFolder_ = folder; }
    PlotFrameToggles toggles() const;
    bool showHints() const;
    QPoint imageToScreen(int x, int y) const;
    void createHoverHandler();
    void clearHoverHandler();

    // The PDF button's dialog, the file it writes and the print.
    void savePdfOfView();
    void writePdfOfView(const std::string& name, int paperSize);
    void printViewOnPrinter();
    // False when the writer could not end the document; true when there is
    // nothing to print.
    bool printView(App::ReportWriter* writer, double bitmapScaleFactor);

    // Mouse events of the image, in image pixels.
    void imageMouseDown(int button, int x, int y);
    void imageMouseMove(int x, int y);
    void imageMouseUp(int button, int x, int y);
    void imageMouseLeave();
    // The wheel at an image pixel; out for a turn towards the user.
    void zoomAtCursor(int x, int y, bool out);
    // A tick of the resize timer, seconds after the last resize started it.
    void resizeTimerElapsed(double seconds);
    // A tick of ResizeTimer: the time since the last resize decides.
    void resizeTimerTick();

    PlotImageSetup* plotImageSetup() const { return setup_.get(); }
    // The picture, sized in device pixels: its devicePixelRatio() times
    // the image's size in widget pixels.
    const QImage& picture() const { return image_; }
    // Device pixels per widget pixel of the picture: the screen's unless
    // set (0 follows the screen again). Takes effect at the next redraw.
    double pixelRatio() const;
    void setPixelRatio(double ratio);
    PlotImageMouseHandler* pressHandler() const { return pressHandler_.get(); }
    PlotImageMouseHandler* hoverHandler() const { return hoverHandler_.get(); }
    TPlotScaleFrame* scaleFrame(int index) const { return scaleFrames_[index]; }

    // PlotViewport.
    int visibleWidth() const override;
    int visibleHeight() const override;
    int imageLeft() const override;
    int imageTop() const override;
    int imageWidth() const override;
    int imageHeight() const override;
    void setImageBounds(int left, int top, int width, int height) override;
    QImage* image() override { return &image_; }
    void imageChanged() override;

    QWidget* ImagePanel = nullptr;
    QWidget* ImageBase = nullptr;
    QWidget* Image = nullptr;
    QWidget* ScalePanelTop = nullptr;
    QWidget* ScalePanelLeft = nullptr;
    QWidget* ScalePanelRight = nullptr;
    QWidget* ScalePanelBottom = nullptr;
    QWidget* ImageControlButtonsFlowPanel = nullptr;
    QWidget* OtherButtonsPanel = nullptr;
    QWidget* ZoomButtonsPanel = nullptr;
    QWidget* OrientationButtonsPanel = nullptr;
    QWidget* ExtraButtonsPanel = nullptr;
    QToolButton* PDFButton = nullptr;
    QToolButton* PrintButton = nullptr;
    QToolButton* TrueScaleButton = nullptr;
    QToolButton* PanButton = nullptr;
    QToolButton* ZoomWindowButton = nullptr;
    QToolButton* ZoomInButton = nullptr;
    QToolButton* ZoomOutButton = nullptr;
    QToolButton* ZoomExtentsButton = nullptr;
    QToolButton* OrientUpButton = nullptr;
    QToolButton* OrientRightButton = nullptr;
    QToolButton* ShowHintsButton = nullptr;
    QToolButton* ExtraButtons[3] = {nullptr, nullptr, nullptr};
    QTimer* ResizeTimer = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildControls();
    void setUpButtons(QWidget* buttonsPanel);
    void orientButtonClick(QToolButton* button, int type);
    void extraButtonClick(int index);
    std::unique_ptr<class PlotterCanvasQt> newSurface();

    PlotImageFrameObserver* observer_;
    std::unique_ptr<PlotImageMouseHandlerFactory> factory_;
    PlotImageFrameOptions options_;
    std::string pageHeaderText_;
    std::string pageFooterText_;
    std::string reportFolder_;
    int renderMode_ = 0;
    TPlotScaleFrame* scaleFrames_[4] = {nullptr, nullptr, nullptr, nullptr};  // top, left, right, bottom
    bool scalesExist_ = false;
    TColor background_ = 0;
    std::vector<std::unique_ptr<Plotter>> drawing_;
    std::vector<std::unique_ptr<Plotter>> messages_;
    std::unique_ptr<PlotImageMouseHandler> pressHandler_;
    std::unique_ptr<PlotImageMouseHandler> hoverHandler_;
    std::unique_ptr<PlotImageSetup> setup_;
    double orientationAzimuth_ = 0.0;
    int paperSize_ = 4;
    Utils::Stopwatch stopwatch_;
    bool resizeRedraw_ = false;
    int pressX_ = 0;
    int pressY_ = 0;
    bool buttonPressed_ = false;
    double pixelRatio_ = 0.0;
    QImage image_;
};

}  // namespace Gui
