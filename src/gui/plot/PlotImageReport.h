#pragma once

// Draws a list of plot layers through a transform onto the current page of
// a report writer. Vector output draws straight onto the page's painter,
// clipped to the transform's size; bitmap output draws into an image of
// that size and places it centred, scaled to the printable area times the
// bitmap scale factor. The report borrows the transform and the layers.
// UI thread only.

#include <vector>

namespace App {
class ReportWriter;
}

namespace Gui {

class PlotImageSetup;
class Plotter;
class PlotterCanvas;

class PlotImageReport {
public:
    PlotImageReport() = default;
    virtual ~PlotImageReport() = default;
    PlotImageReport(const PlotImageReport&) = delete;
    PlotImageReport& operator=(const PlotImageReport&) = delete;

    // Before drawOnReport; the list is copied.
    void setPlotters(PlotImageSetup* setup, const std::vector<Plotter*>& plotters, double bitmapScaleFactor);
    void setVectorOutput() { vectorOutput_ = true; }

    virtual void drawOnReport(App::ReportWriter& writer) = 0;

protected:
    // Before the layers in vector output.
    virtual void beforeDraw() {}
    // After the layers, with the surface still open.
    virtual void afterDraw(App::ReportWriter& writer, PlotterCanvas* canvas, int width, int height) = 0;

    PlotImageSetup* setup_ = nullptr;
    std::vector<Plotter*> plotters_;
    double bitmapScaleFactor_ = 1.0;
    bool vectorOutput_ = false;
};

class DefaultPlotImageReport : public PlotImageReport {
public:
    void drawOnReport(App::ReportWriter& writer) override;

protected:
    void afterDraw(App::ReportWriter&, PlotterCanvas*, int, int) override {}

private:
    void drawLayers(PlotterCanvas* canvas);
};

}  // namespace Gui
